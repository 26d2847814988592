#pragma once
// A small banded-report engine over QPainter. A report is a page header
// (on every page), groups nested outer to inner (each with an optional
// header and footer band, breaking when its key or an outer key changes),
// a detail band per row, a summary after the last row and a page footer
// filled after layout, when the page count is known ("página N de M").
//
// The engine knows nothing of the content: bands are filled by callbacks
// with the row being printed. Layout happens once (montar) into pages of
// positioned drawings in points (1/72 inch); the pages are then drawn on any
// device (the preview's widget, a printer, a PDF writer) at any scale.
// Widget-free: it needs a QGuiApplication for fonts only.

#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace vorta::relatorio {

// Something placed on a band, in points relative to the band's top left.
struct Elemento {
    enum class Tipo { Texto, Linha, Imagem };
    Tipo tipo = Tipo::Texto;
    QRectF area;
    QString texto;
    QFont fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    // A stretching text wraps inside its width and grows downwards; a band
    // taller than what is left of the page continues on the next one, line
    // by line.
    bool esticar = false;
    QImage imagem;
};

// A band's contents for one printing. Callbacks fill it; an invisible band
// takes no space.
struct Banda {
    double altura = 0; // points; stretching texts may make it taller
    bool visivel = true;
    std::vector<Elemento> elementos;

    Elemento& texto(const QRectF& area, const QString& t, const QFont& f,
                    Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter);
    Elemento& memo(const QRectF& area, const QString& t, const QFont& f);
    Elemento& linha(double x1, double y, double x2);
    Elemento& imagem(const QRectF& area, const QImage& img);
};

// Fills a band for the row given (-1 where no row applies).
using Preencher = std::function<void(Banda& banda, int linha)>;
// Runs after a band was placed (the "after print" event).
using AposImprimir = std::function<void(int linha)>;

struct Grupo {
    // The group breaks when this changes from one row to the next.
    std::function<QString(int linha)> chave;
    Preencher cabecalho;
    Preencher rodape;
    AposImprimir aposRodape;
    // The header printed again on a page that starts inside the group.
    bool repetirCabecalho = false;
};

struct Definicao {
    QPageSize tamanho = QPageSize(QPageSize::A4);
    double margem = 28; // points, all around
    int linhas = 0;
    Preencher cabecalhoPagina;
    std::vector<Grupo> grupos; // outermost first
    Preencher detalhe;
    AposImprimir aposDetalhe;
    Preencher sumario;
    // Filled per page after layout.
    std::function<void(Banda& banda, int pagina, int paginas)> rodapePagina;
};

// One laid-out drawing, in page points.
struct Desenho {
    Elemento::Tipo tipo = Elemento::Tipo::Texto;
    QRectF area;
    QString texto;
    QFont fonte;
    int alinhamento = 0;
    QImage imagem;
};

struct Pagina {
    std::vector<Desenho> desenhos;
};

class Documento {
public:
    Documento() = default;
    explicit Documento(QSizeF tamanhoPontos) : m_tamanho(tamanhoPontos) {}

    int paginas() const { return int(m_paginas.size()); }
    const Pagina& pagina(int i) const { return m_paginas[size_t(i)]; }
    QSizeF tamanho() const { return m_tamanho; } // points
    bool vazio() const { return m_paginas.empty(); }

    // Draws page i (0-based) into the target rectangle of the painter's
    // device, scaled to fit its width.
    void desenhar(QPainter& p, int i, const QRectF& alvo) const;
    // Pages de..ate (1-based, inclusive; 0 = all) on a printer or PDF writer.
    // False when the device could not be painted on (a file not writable).
    bool imprimir(QPagedPaintDevice& dispositivo, int de = 0, int ate = 0) const;
    // Every text on a page, in drawing order (tests, search).
    QStringList textos(int i) const;

    std::vector<Pagina>& paginasEditaveis() { return m_paginas; }

private:
    QSizeF m_tamanho;
    std::vector<Pagina> m_paginas;
};

// Lays the report out: runs every callback in print order and returns the
// pages. Fonts are sized in points (pixel size in page units) so that layout
// does not depend on the screen.
Documento montar(const Definicao& d);

// A font for report bands: the family, the size in points, bold or not.
QFont fonte(double pontos, bool negrito = false, const QString& familia = QStringLiteral("DejaVu Sans"));

} // namespace vorta::relatorio
