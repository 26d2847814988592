/*
 * Shows one page of a relatorio::Documento at a time in a scroll area. setDocumento points the
 * viewer at a document, which is never deleted here and so must outlive its use, and moves to page
 * 1. irPara clamps the page and emits paginaMudou and statusMudou only when the page changes.
 * escala turns the zoom mode and the viewport size into pixels per point; atualizarBarras derives
 * the scroll ranges from it after every document, zoom or size change. paintEvent draws the page
 * offset by the scroll bars' values.
 */
#include "VisualizadorRelatorio.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>

namespace vorta {

VisualizadorRelatorio::VisualizadorRelatorio(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ppViewer1"));
    // The viewer never takes the keyboard focus, so keys reach it only through a form calling its
    // paging and scrolling methods.
    setFocusPolicy(Qt::NoFocus);
    // No background auto-fill is needed because paintEvent fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    // Every scroll bar change repaints, since paintEvent places the page from the bars' current
    // values.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void VisualizadorRelatorio::setDocumento(const relatorio::Documento* doc)
{
    m_doc = doc;
    // Resetting to 0 makes irPara(1) see a change and emit both signals even if the previous
    // document was on page 1; a document with no pages gives 0 again and emits nothing.
    m_pagina = 0;
    atualizarBarras();
    irPara(1);
}

void VisualizadorRelatorio::irPara(int pagina)
{
    const int n = paginas();
    // With 5 pages, a request for 7 gives 5 and a request for 0 gives 1.
    const int alvo = n == 0 ? 0 : qBound(1, pagina, n);
    if (alvo == m_pagina)
        return;
    m_pagina = alvo;
    viewport()->update();
    emit paginaMudou(m_pagina);
    emit statusMudou(status());
}

void VisualizadorRelatorio::setZoom(Zoom z, int percentual)
{
    m_zoom = z;
    // A request for 500 percent is stored as 400.
    m_percentual = qBound(10, percentual, 400);
    atualizarBarras();
    viewport()->update();
}

double VisualizadorRelatorio::escala() const
{
    // With no document or an empty page size the scale is 1, so nothing divides by zero.
    if (!m_doc || m_doc->tamanho().isEmpty())
        return 1;
    const QSizeF pontos = m_doc->tamanho();
    // The 50-pixel floor keeps the scale positive in a tiny viewport: 80 pixels less 60 of border
    // would give 20, so 50 is used.
    const double livreL = qMax(50, viewport()->width() - 2 * kBorda);
    const double livreA = qMax(50, viewport()->height() - 2 * kBorda);
    switch (m_zoom) {
    // A page 595 points wide in a 655-pixel viewport gets (655 - 60) / 595 = 1.0 pixel per point.
    case Zoom::LarguraPagina: return livreL / pontos.width();
    // The smaller ratio makes both the width and the height fit.
    case Zoom::PaginaInteira: return qMin(livreL / pontos.width(), livreA / pontos.height());
    case Zoom::Percentual: break;
    }
    // At 100 percent and 96 logical dpi this gives 96 / 72, about 1.33 pixels per point.
    return m_percentual / 100.0 * logicalDpiX() / 72.0;
}

QSizeF VisualizadorRelatorio::tamanhoPagina() const
{
    return m_doc ? m_doc->tamanho() * escala() : QSizeF();
}

void VisualizadorRelatorio::atualizarBarras()
{
    const QSizeF p = tamanhoPagina();
    const int largura = int(p.width()) + 2 * kBorda;
    const int altura = int(p.height()) + 2 * kBorda;
    horizontalScrollBar()->setRange(0, qMax(0, largura - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    // A page 1190 pixels high gives 1250 with borders; in a 700-pixel viewport the bar runs from 0
    // to 550, and to 0 when the page fits.
    verticalScrollBar()->setRange(0, qMax(0, altura - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void VisualizadorRelatorio::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The ranges, and the width and whole-page scales, depend on the viewport size, so they are
    // recomputed on every resize.
    atualizarBarras();
}

void VisualizadorRelatorio::paginaAbaixo()
{
    if (!noFundo()) {
        // Ten single steps of 20 pixels move 200 pixels.
        rolar(10);
    } else if (m_pagina < paginas()) {
        irPara(m_pagina + 1);
        topo();
    }
}

void VisualizadorRelatorio::paginaAcima()
{
    if (!noTopo()) {
        rolar(-10);
    } else if (m_pagina > 1) {
        irPara(m_pagina - 1);
        fundo();
    }
}

void VisualizadorRelatorio::rolar(int passosVerticais, int passosHorizontais)
{
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    // The scroll bars clamp to their range, so scrolling past either end stops there.
    v->setValue(v->value() + passosVerticais * v->singleStep());
    h->setValue(h->value() + passosHorizontais * h->singleStep());
}

void VisualizadorRelatorio::topo() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }
void VisualizadorRelatorio::fundo() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }
bool VisualizadorRelatorio::noTopo() const { return verticalScrollBar()->value() <= verticalScrollBar()->minimum(); }
bool VisualizadorRelatorio::noFundo() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }
int VisualizadorRelatorio::posicaoVertical() const { return verticalScrollBar()->value(); }

QString VisualizadorRelatorio::status() const
{
    // Translated under the TF_Preview context, so these texts come from the preview's
    // translations.
    if (paginas() == 0)
        return QCoreApplication::translate("TF_Preview", "Nenhuma página");
    return QCoreApplication::translate("TF_Preview", "Página %1 de %2").arg(m_pagina).arg(paginas());
}

void VisualizadorRelatorio::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(64, 64, 64));
    // Without a document or a page, only the dark background is drawn.
    if (!m_doc || m_pagina < 1)
        return;
    const QSizeF tam = tamanhoPagina();
    // The page starts one border in, less the scroll: at a vertical scroll of 550 its top is at 30
    // - 550 = -520.
    const QRectF pagina(QPointF(kBorda - horizontalScrollBar()->value(), kBorda - verticalScrollBar()->value()), tam);
    p.fillRect(pagina, Qt::white);
    // desenhar counts pages from 0, while m_pagina counts from 1.
    m_doc->desenhar(p, m_pagina - 1, pagina);
}

} // namespace vorta
