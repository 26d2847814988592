/*
 * Lays a report definition out into pages of positioned drawings and paints them. montar hands the
 * definition to Montador, which walks the rows once. On each row it closes groups whose key
 * changed (inner footers first), reopens headers from the outermost changed group inward, and
 * places the detail band. A band that would cross the bottom limit starts a new page. The summary
 * follows, and page footers are added last, once the page count is known. Documento then draws a
 * page at any scale, prints a page range or lists a page's texts.
 */
#include "Relatorio.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

namespace vorta::relatorio {

Elemento& Banda::texto(const QRectF& area, const QString& t, const QFont& f, Qt::Alignment a)
{
    Elemento e;
    e.area = area;
    e.texto = t;
    e.fonte = f;
    e.alinhamento = a;
    elementos.push_back(std::move(e));
    // The reference stays valid only until the next element is added, since the vector may
    // reallocate.
    return elementos.back();
}

Elemento& Banda::memo(const QRectF& area, const QString& t, const QFont& f)
{
    Elemento& e = texto(area, t, f, Qt::AlignLeft | Qt::AlignTop);
    e.esticar = true;
    return e;
}

Elemento& Banda::linha(double x1, double y, double x2)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Linha;
    // A line is stored as a zero-height rectangle from (x1, y) to (x2, y).
    e.area = QRectF(QPointF(x1, y), QPointF(x2, y));
    elementos.push_back(std::move(e));
    return elementos.back();
}

Elemento& Banda::imagem(const QRectF& area, const QImage& img)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Imagem;
    e.area = area;
    e.imagem = img;
    elementos.push_back(std::move(e));
    return elementos.back();
}

QFont fonte(double pontos, bool negrito, const QString& familia)
{
    QFont f(familia);
    // Pixel size in page units: the world transform scales it to any device,
    // so the layout measured here is the one drawn everywhere.
    f.setPixelSize(qMax(1, qRound(pontos)));
    // fonte(10) gets pixel size 10, that is 10 page points; 0.4 rounds to 0 and is raised to 1.
    f.setBold(negrito);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::ForceOutline);
    return f;
}

namespace {

// The lines a stretching text wraps into at the given width.
QStringList quebrarLinhas(const QString& texto, const QFont& f, double largura)
{
    QStringList linhas;
    // Each explicit newline starts a paragraph; an empty one still yields an empty line, so blank
    // lines keep their height.
    const QStringList paragrafos = texto.split(QLatin1Char('\n'));
    for (const QString& par : paragrafos) {
        if (par.isEmpty()) {
            linhas << QString();
            continue;
        }
        QTextLayout layout(par, f);
        QTextOption opcao;
        // A word wider than the column is broken inside it instead of overflowing.
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(largura);
            // Trimmed, so the space at each wrap point is not drawn.
            linhas << par.mid(l.textStart(), l.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return linhas;
}

class Montador {
public:
    explicit Montador(const Definicao& d)
        : m_d(d), m_doc(d.tamanho.size(QPageSize::Point))
    {
        // The footer is filled once as page 1 of 1 only to learn its height. On A4 (842 pt tall)
        // with margin 28 and footer 20, body bands stop at 794.
        if (d.rodapePagina) {
            Banda b;
            d.rodapePagina(b, 1, 1);
            m_alturaRodape = b.visivel ? b.altura : 0;
        }
        m_fundo = m_doc.tamanho().height() - d.margem - m_alturaRodape;
    }

    Documento executar()
    {
        // The first page header gets row 0, or -1 when there are no rows.
        novaPagina(m_d.linhas > 0 ? 0 : -1);
        const int nGrupos = int(m_d.grupos.size());
        std::vector<QString> chaves(static_cast<size_t>(nGrupos));
        for (int linha = 0; linha < m_d.linhas; ++linha) {
            // quebra ends as the outermost group whose key changed, or nGrupos when none did. With
            // groups (A, B) going from keys (x, 1) to (x, 2), quebra is 1: only B's footer and
            // header run.
            int quebra = 0;
            if (linha > 0) {
                quebra = nGrupos;
                for (int g = 0; g < nGrupos; ++g) {
                    if (m_d.grupos[size_t(g)].chave(linha) != chaves[size_t(g)]) {
                        quebra = g;
                        break;
                    }
                }
                // Footers close with the previous row's index, which is the row they summarise.
                rodapes(quebra, linha - 1);
            }
            // On row 0 quebra is 0, so every group header is placed.
            for (int g = quebra; g < nGrupos; ++g) {
                chaves[size_t(g)] = m_d.grupos[size_t(g)].chave(linha);
                colocar(m_d.grupos[size_t(g)].cabecalho, linha);
            }
            colocar(m_d.detalhe, linha);
            if (m_d.aposDetalhe)
                m_d.aposDetalhe(linha);
        }
        if (m_d.linhas > 0)
            rodapes(0, m_d.linhas - 1);
        // The summary gets the last row, -1 for an empty report.
        colocar(m_d.sumario, m_d.linhas - 1);
        // Last, because footers need the final page count.
        rodapesDePagina();
        return std::move(m_doc);
    }

private:
    // Innermost group first, outward to 'ate'.
    void rodapes(int ate, int linha)
    {
        for (int g = int(m_d.grupos.size()) - 1; g >= ate; --g) {
            const Grupo& grupo = m_d.grupos[size_t(g)];
            colocar(grupo.rodape, linha);
            if (grupo.aposRodape)
                grupo.aposRodape(linha);
        }
    }

    void novaPagina(int linha)
    {
        m_doc.paginasEditaveis().emplace_back();
        m_y = m_d.margem;
        if (m_d.cabecalhoPagina) {
            Banda b;
            m_d.cabecalhoPagina(b, linha);
            if (b.visivel)
                emitir(b, m_y, 0, b.altura);
        }
        // Body bands start below the page header; this also marks whether the page holds any body
        // yet.
        m_topoCorpo = m_y;
    }

    Pagina& pagina() { return m_doc.paginasEditaveis().back(); }

    // Static elements of a band at the given top; only those that start
    // above 'limite' (the stretching part is placed apart).
    void emitir(const Banda& b, double topo, double de, double ate)
    {
        for (const Elemento& e : b.elementos) {
            // Only non-stretching elements whose top lies in [de, ate) are placed. They are
            // shifted right by the margin and so that 'de' lands on 'topo'.
            if (e.esticar || e.area.top() < de || e.area.top() >= ate)
                continue;
            Desenho d;
            d.tipo = e.tipo;
            d.area = e.area.translated(m_d.margem, topo - de);
            d.texto = e.texto;
            d.fonte = e.fonte;
            d.alinhamento = int(e.alinhamento);
            d.imagem = e.imagem;
            pagina().desenhos.push_back(std::move(d));
        }
        // m_y only moves down, to the end of the placed slice.
        m_y = qMax(m_y, topo + (ate - de));
    }

    void colocar(const Preencher& preencher, int linha)
    {
        if (!preencher)
            return;
        Banda b;
        preencher(b, linha);
        if (!b.visivel)
            return;
        // With several stretching texts, memo ends on the last one.
        const Elemento* memo = nullptr;
        for (const Elemento& e : b.elementos)
            if (e.esticar && e.tipo == Elemento::Tipo::Texto)
                memo = &e;
        if (!memo) {
            // A band moves on only if the page already holds body content. A band taller than a
            // page therefore stays on a fresh one instead of breaking the page forever.
            if (m_y + b.altura > m_fundo && m_y > topoCorpo())
                novaPagina(linha);
            emitir(b, m_y, 0, b.altura);
            return;
        }
        const QStringList linhas = quebrarLinhas(memo->texto, memo->fonte, memo->area.width());
        const double alturaLinha = QFontMetricsF(memo->fonte).lineSpacing();
        // Memo top 10, spacing 12 and 3 lines give fimMemo 46; with band height 30 the band
        // becomes 46 tall.
        const double fimMemo = memo->area.top() + alturaLinha * double(linhas.size());
        const double altura = qMax(b.altura, fimMemo);
        // The band starts on a new page unless its fixed part and a first
        // line fit here.
        const double minimo = qMax(memo->area.top() + alturaLinha, qMin(altura, b.altura));
        if (m_y + minimo > m_fundo && m_y > topoCorpo())
            novaPagina(linha);
        const double topo = m_y;
        // Fixed elements cover the whole stretched height. m_y goes back to topo because the memo
        // lines are placed from there.
        emitir(b, topo, 0, altura);
        m_y = topo;
        double yLinha = topo + memo->area.top();
        bool dividiu = false;
        for (const QString& l : linhas) {
            // The 0.01 tolerance keeps a line that ends on the bottom limit, give or take
            // rounding, on this page.
            if (yLinha + alturaLinha > m_fundo + 0.01) {
                novaPagina(linha);
                // Continued lines start below the new page's header.
                yLinha = m_y;
                dividiu = true;
            }
            Desenho d;
            d.area = QRectF(m_d.margem + memo->area.left(), yLinha, memo->area.width(), alturaLinha);
            d.texto = l;
            d.fonte = memo->fonte;
            d.alinhamento = int(Qt::AlignLeft | Qt::AlignTop);
            pagina().desenhos.push_back(std::move(d));
            yLinha += alturaLinha;
        }
        // A band that went on to other pages ends after its last line.
        m_y = dividiu ? yLinha : qMax(yLinha, topo + altura);
    }

    double topoCorpo() const { return m_topoCorpo; }

    void rodapesDePagina()
    {
        if (!m_d.rodapePagina)
            return;
        const int total = m_doc.paginas();
        for (int i = 0; i < total; ++i) {
            Banda b;
            m_d.rodapePagina(b, i + 1, total);
            if (!b.visivel)
                continue;
            // The height measured in the constructor is used, not this call's, so every footer
            // sits where the body limit was computed.
            const double topo = m_doc.tamanho().height() - m_d.margem - m_alturaRodape;
            for (const Elemento& e : b.elementos) {
                Desenho d;
                d.tipo = e.tipo;
                d.area = e.area.translated(m_d.margem, topo);
                d.texto = e.texto;
                d.fonte = e.fonte;
                d.alinhamento = int(e.alinhamento);
                d.imagem = e.imagem;
                m_doc.paginasEditaveis()[size_t(i)].desenhos.push_back(std::move(d));
            }
        }
    }

    const Definicao& m_d;
    Documento m_doc;
    double m_alturaRodape = 0;
    double m_fundo = 0;
    double m_y = 0;
    double m_topoCorpo = 0;
};

} // namespace

Documento montar(const Definicao& d)
{
    return Montador(d).executar();
}

void Documento::desenhar(QPainter& p, int i, const QRectF& alvo) const
{
    // An out-of-range page or an empty page size draws nothing.
    if (i < 0 || i >= paginas() || m_tamanho.isEmpty())
        return;
    p.save();
    p.translate(alvo.topLeft());
    // Scale comes from the widths only; height follows the page's proportion. A 595 pt page into a
    // 1190-wide target gives scale 2.
    const double escala = alvo.width() / m_tamanho.width();
    p.scale(escala, escala);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const Desenho& d : m_paginas[size_t(i)].desenhos) {
        switch (d.tipo) {
        case Elemento::Tipo::Texto:
            p.setFont(d.fonte);
            p.setPen(Qt::black);
            // One line per drawing; stretching texts were already split into lines.
            p.drawText(d.area, d.alinhamento | Qt::TextSingleLine, d.texto);
            break;
        case Elemento::Tipo::Linha:
            // The 0.5 pt pen scales with the page like everything else.
            p.setPen(QPen(Qt::black, 0.5));
            p.drawLine(d.area.topLeft(), d.area.bottomRight());
            break;
        case Elemento::Tipo::Imagem:
            if (!d.imagem.isNull()) {
                // The image fits its area keeping its aspect ratio, anchored at the top left.
                const QSizeF s = QSizeF(d.imagem.size()).scaled(d.area.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(d.area.topLeft(), s), d.imagem);
            }
            break;
        }
    }
    p.restore();
}

bool Documento::imprimir(QPagedPaintDevice& dispositivo, int de, int ate) const
{
    // With 5 pages, 0..0 prints 1..5 and 3..9 prints 3..5.
    const int primeira = de > 0 ? qMin(de, paginas()) : 1;
    const int ultima = ate > 0 ? qMin(ate, paginas()) : paginas();
    // Zero device margins make the painter's area the whole sheet.
    dispositivo.setPageMargins(QMarginsF(), QPageLayout::Point);
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    // The device's full page, margins are the report's own.
    const QRectF alvo(QPointF(0, 0), QSizeF(dispositivo.width(), dispositivo.width() * m_tamanho.height() / m_tamanho.width()));
    for (int i = primeira; i <= ultima; ++i) {
        // A new sheet only between pages, never before the first.
        if (i > primeira)
            dispositivo.newPage();
        desenhar(p, i - 1, alvo);
    }
    return p.end();
}

QStringList Documento::textos(int i) const
{
    QStringList r;
    // An out-of-range page gives an empty list; only text drawings are listed.
    if (i < 0 || i >= paginas())
        return r;
    for (const Desenho& d : m_paginas[size_t(i)].desenhos)
        if (d.tipo == Elemento::Tipo::Texto)
            r << d.texto;
    return r;
}

} // namespace vorta::relatorio
