#pragma once
// RenderizadorZPL: draws the ZPL our layouts and graphic packages send into
// pictures, so that "what exactly did we print?" has an answer one can look
// at. Widget-free (Qt Gui for QImage/QPainter, libzint for the symbols),
// safe on any thread that has a QGuiApplication in the process.
//
// It reads what a printer received, so it trusts nothing: every number is
// clamped, every picture and graphic has a size cap, decoding errors become
// warnings, and a command it does not draw is listed in `desconhecidos`,
// never skipped in silence. It is a picture of the label, not a printer: the
// scalable font is a sans-serif of the same height and width, and the
// barcodes come from libzint with the module widths and heights the label
// asks for.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace vorta::zpl {

struct OpcoesRenderizacao {
    // 8 (203 dpi), 12 (300 dpi) or 24 (600 dpi) dots per millimetre (6 too).
    int pontosPorMm = 8;
    // The label's size in dots when it sets no ^PW / ^LL; 0: 4 x 3 inches.
    int larguraPadrao = 0;
    int alturaPadrao = 0;
};

struct EtiquetaRenderizada {
    QImage imagem;      // Format_Grayscale8, white label, black ink
    int copias = 1;     // ^PQ
};

struct ResultadoRenderizacao {
    QList<EtiquetaRenderizada> etiquetas;   // one per ^XA ... ^XZ
    QStringList desconhecidos;              // commands not drawn ("^XB"), each once, in order met
    QStringList avisos;                     // what was drawn differently or not at all, and why
};

// Caps that keep hostile input from taking the process's memory or time.
inline constexpr int kLadoMaximo = 12000;              // dots per side of a label
inline constexpr qint64 kPixelsMaximos = 40'000'000;   // dots per label
inline constexpr int kEtiquetasMaximas = 200;          // labels drawn from one stream
inline constexpr qint64 kBytesGraficoMaximo = 16 * 1024 * 1024;  // one decoded graphic

ResultadoRenderizacao renderizar(const QByteArray& zpl, const OpcoesRenderizacao& opcoes = {});

// The rendered labels as PNG files: `base`.png for one label, `base`-N.png for
// several. Returns the paths written; raises nothing (a failed write is left
// out of the list).
QStringList gravarPng(const ResultadoRenderizacao& r, const QString& base);

// Graphic decoding, public for tests and the graphic package screens: the
// data of ^GF (format 'A' hex with ZPL's compression letters, ':Z64:' and
// ':B64:' forms; 'B' raw) into `totalBytes` bytes of rows of `bytesPorLinha`.
// Returns an empty array and sets `erro` when the data can't be decoded.
QByteArray decodificarGrafico(const QByteArray& dados, char formato, qint64 totalBytes, int bytesPorLinha,
                              QString* erro);

} // namespace vorta::zpl
