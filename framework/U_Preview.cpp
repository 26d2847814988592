/*
 * Report preview window. A report generator and a name are attached through anexar or Execute; the
 * pages are produced on the first show and handed to the VisualizadorRelatorio. The toolbar adds
 * printing, page navigation and zoom. NumEdit1 is both the page indicator and the navigation
 * field: the viewer's page changes are written into it, and leaving it or pressing Enter jumps to
 * the typed page. While it has the focus, the paging and scrolling keys drive the viewer. Executed
 * marks that pages exist; it stops page production on later shows and enables the jump on focus
 * loss.
 */
#include "U_Preview.h"

#include "Eventos.h"
#include "ImpressaoRelatorio.h"
#include "NumEdit.h"
#include "Visual.h"
#include "VisualizadorRelatorio.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace vorta {

TF_Preview* F_Preview = nullptr;

namespace {

// Paging buttons never take the focus, so clicking them leaves NumEdit1 focused and fires no
// focus-out jump.
QToolButton* botaoPagina(QWidget* pai, const QString& nome, QStyle::StandardPixmap icone)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setIcon(pai->style()->standardIcon(icone));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setMinimumSize(40, 36);
    return b;
}

} // namespace

TF_Preview::TF_Preview(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    B_Imprime = visual::botaoBarra(barra(), QStringLiteral("B_Imprime"), style(), QStyle::SP_DialogSaveButton);
    ligar(B_Imprime, &QToolButton::clicked, this, [this] { Imprimir(); });
    visual::adicionarDivisor(barra(), QStringLiteral("Divisor1"));

    GB_Paginacao = new QGroupBox(ToolBar1);
    GB_Paginacao->setObjectName(QStringLiteral("GB_Paginacao"));
    auto* lp = new QHBoxLayout(GB_Paginacao);
    B_Primeira = botaoPagina(GB_Paginacao, QStringLiteral("B_Primeira"), QStyle::SP_MediaSkipBackward);
    B_Anterior = botaoPagina(GB_Paginacao, QStringLiteral("B_Anterior"), QStyle::SP_MediaSeekBackward);
    NumEdit1 = new TNumEdit(GB_Paginacao);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setAlignmentNum(Qt::AlignCenter);
    NumEdit1->setFont(visual::fonteNegrito(12));
    NumEdit1->setFixedWidth(80);
    NumEdit1->setValue(1);
    B_Proxima = botaoPagina(GB_Paginacao, QStringLiteral("B_Proxima"), QStyle::SP_MediaSeekForward);
    B_Ultima = botaoPagina(GB_Paginacao, QStringLiteral("B_Ultima"), QStyle::SP_MediaSkipForward);
    // The group's order is first, previous, page field, next, last.
    for (QWidget* w : {static_cast<QWidget*>(B_Primeira), static_cast<QWidget*>(B_Anterior),
                       static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(B_Proxima),
                       static_cast<QWidget*>(B_Ultima)})
        lp->addWidget(w);
    barra().botoes->addWidget(GB_Paginacao);

    GB_Zoom = new QGroupBox(ToolBar1);
    GB_Zoom->setObjectName(QStringLiteral("GB_Zoom"));
    auto* lz = new QHBoxLayout(GB_Zoom);
    AdrockComboBox1 = new QComboBox(GB_Zoom);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setMinimumWidth(160);
    lz->addWidget(AdrockComboBox1);
    barra().botoes->addWidget(GB_Zoom);
    barra().botoes->addStretch(1);

    ppViewer1 = new VisualizadorRelatorio(Panel_Cliente);
    L_Status = new QLabel(Panel_Cliente);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFont(visual::fonteNegrito(10));
    auto* lc = new QVBoxLayout(Panel_Cliente);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(ppViewer1, 1);
    lc->addWidget(L_Status);

    // Keeps the page field in step with whatever page the viewer shows.
    connect(ppViewer1, &VisualizadorRelatorio::paginaMudou, this, [this](int p) { NumEdit1->setValue(p); });
    connect(ppViewer1, &VisualizadorRelatorio::statusMudou, L_Status, &QLabel::setText);
    ligar(B_Primeira, &QToolButton::clicked, this, [this] { ppViewer1->primeiraPagina(); });
    ligar(B_Anterior, &QToolButton::clicked, this, [this] { ppViewer1->paginaAnterior(); });
    ligar(B_Proxima, &QToolButton::clicked, this, [this] { ppViewer1->proximaPagina(); });
    ligar(B_Ultima, &QToolButton::clicked, this, [this] { ppViewer1->ultimaPagina(); });
    // activated fires only on a user's choice, so the setCurrentIndex calls in showEvent and
    // traduzirPreview apply no zoom of their own.
    connect(AdrockComboBox1, &QComboBox::activated, this,
            [this](int i) { executarProtegido(this, [&] { aplicarZoom(i); }); });
    NumEdit1->installEventFilter(this);

    Imprime1 = new QAction(this);
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    IrParaPagina1 = new QAction(this);
    IrParaPagina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = new QAction(this);
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    for (QAction* a : {Imprime1, IrParaPagina1, Zoom1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // The shortcuts also appear in the inherited popup menu, just above Sair1.
    PopupMenu3->insertActions(Sair1, {Imprime1, IrParaPagina1, Zoom1});
    ligar(Imprime1, &QAction::triggered, this, [this] { Imprimir(); });
    connect(IrParaPagina1, &QAction::triggered, this, [this] {
        NumEdit1->setFocus(Qt::ShortcutFocusReason);
        NumEdit1->selectAll();
    });
    connect(Zoom1, &QAction::triggered, this, [this] {
        AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
        AdrockComboBox1->showPopup();
    });
    traduzirPreview();
}

void TF_Preview::anexar(const GeradorRelatorio& relatorio, const QString& nome)
{
    // Only stored here; the pages are generated later, on show or on printing.
    m_gerador = relatorio;
    m_nome = nome;
}

void TF_Preview::Execute(const GeradorRelatorio& relatorio, const QString& nome)
{
    anexar(relatorio, nome);
    visual::maximizar(this);
    exec();
}

void TF_Preview::showEvent(QShowEvent* e)
{
    TF_Single_Form5::showEvent(e);
    // Once pages exist, later shows keep them and the current zoom.
    if (Executed)
        return;
    // The first show starts at page width, matching combo item 0.
    AdrockComboBox1->setCurrentIndex(0);
    ppViewer1->setZoom(VisualizadorRelatorio::Zoom::LarguraPagina);
    executarProtegido(this, [this] { produzirPaginas(); });
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::produzirPaginas()
{
    // Without a generator nothing is produced and Executed stays false, so the next show or print
    // tries again.
    if (!m_gerador)
        return;
    {
        // The busy cursor covers only the generator call.
        CursorOcupado ocupado;
        m_doc = m_gerador();
    }
    Executed = true;
    ppViewer1->setDocumento(&m_doc);
    // A document with no pages still gets the range 1 to 1: for 0 pages, the maximum is qMax(1, 0)
    // = 1.
    NumEdit1->setMaxValue(qMax(1, m_doc.paginas()));
    NumEdit1->setMinValue(1);
    L_Status->setText(ppViewer1->status());
}

void TF_Preview::Imprimir()
{
    // Printing before any show produces the pages first.
    if (!Executed)
        produzirPaginas();
    const DestinoImpressao d = imprimirRelatorio(this, m_doc, m_nome);
    // A station without a printer gets a file: say where it went.
    if (d.impresso && d.pdf)
        L_Status->setText(tr("Relatório gravado em %1").arg(d.destino));
}

void TF_Preview::IrParaPaginaDoCampo()
{
    // After the jump, the field is rewritten with the page the viewer actually shows, so it always
    // ends up showing the current page.
    ppViewer1->irPara(qRound(NumEdit1->Value()));
    NumEdit1->setValue(ppViewer1->paginaAtual());
}

void TF_Preview::aplicarZoom(int indice)
{
    static const int percentuais[] = {10, 25, 50, 75, 100, 150};
    // Combo items map as follows: 0 is page width, 1 is whole page, 2 is 100%, and 3 to 8 come
    // from the table. For example, index 5 gives percentuais[2] = 50%. Any other index changes no
    // zoom but still returns the focus.
    if (indice == 0)
        ppViewer1->setZoom(VisualizadorRelatorio::Zoom::LarguraPagina);
    else if (indice == 1)
        ppViewer1->setZoom(VisualizadorRelatorio::Zoom::PaginaInteira);
    else if (indice == 2)
        ppViewer1->setZoom(VisualizadorRelatorio::Zoom::Percentual, 100);
    else if (indice >= 3 && indice < 9)
        ppViewer1->setZoom(VisualizadorRelatorio::Zoom::Percentual, percentuais[indice - 3]);
    // The focus goes back to the page field so the navigation keys work again after choosing a
    // zoom.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

bool TF_Preview::eventFilter(QObject* objeto, QEvent* evento)
{
    // Every event still goes on to the base filter; the jump on leaving the field happens only
    // once pages exist.
    if (objeto == NumEdit1 && evento->type() == QEvent::FocusOut && Executed)
        executarProtegido(this, [this] { IrParaPaginaDoCampo(); });
    return TF_Single_Form5::eventFilter(objeto, evento);
}

bool TF_Preview::FormKeyPress(QKeyEvent* tecla, QWidget* foco)
{
    // Navigation keys act only while the page field has the focus; elsewhere the base form handles
    // them.
    if (foco != NumEdit1)
        return TF_Single_Form5::FormKeyPress(tecla, foco);
    const bool ctrl = tecla->modifiers() & Qt::ControlModifier;
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: IrParaPaginaDoCampo(); return true;
    case Qt::Key_PageUp: ppViewer1->paginaAcima(); return true;
    case Qt::Key_PageDown: ppViewer1->paginaAbaixo(); return true;
    case Qt::Key_Home:
        // Ctrl+Home moves to the first page; with or without Ctrl, the view then goes to the top.
        if (ctrl)
            ppViewer1->primeiraPagina();
        ppViewer1->topo();
        return true;
    case Qt::Key_End:
        // The last page from its top, as a page change shows any page.
        if (ctrl) {
            ppViewer1->ultimaPagina();
            ppViewer1->topo();
        } else {
            ppViewer1->fundo();
        }
        return true;
    case Qt::Key_Up: ppViewer1->rolar(-1); return true;
    case Qt::Key_Down: ppViewer1->rolar(1); return true;
    case Qt::Key_Left: ppViewer1->rolar(0, -1); return true;
    case Qt::Key_Right: ppViewer1->rolar(0, 1); return true;
    // Other keys, digits among them, are left for the field to handle.
    default: return false;
    }
}

void TF_Preview::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzirPreview();
    TF_Single_Form5::changeEvent(e);
}

void TF_Preview::traduzirPreview()
{
    setWindowTitle(tr("Visualização"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    GB_Paginacao->setTitle(tr("Paginação"));
    B_Primeira->setToolTip(tr("Primeira página"));
    B_Anterior->setToolTip(tr("Página anterior"));
    B_Proxima->setToolTip(tr("Próxima página"));
    B_Ultima->setToolTip(tr("Última página"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    GB_Zoom->setTitle(tr("Zoom"));
    // Keeps the zoom item across the rebuild of the list. On the first call the list is empty, so
    // currentIndex is -1 and qMax turns it into 0.
    const int atual = qMax(0, AdrockComboBox1->currentIndex());
    AdrockComboBox1->clear();
    // The item order must match aplicarZoom's index mapping; the percentages are not translated.
    AdrockComboBox1->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"), QStringLiteral("10%"),
                               QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    AdrockComboBox1->setCurrentIndex(atual);
    Imprime1->setText(tr("Imprime"));
    IrParaPagina1->setText(tr("Ir para página ..."));
    Zoom1->setText(tr("Zoom"));
    Sair1->setText(tr("Sair"));
}

} // namespace vorta
