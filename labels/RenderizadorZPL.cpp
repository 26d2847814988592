/*
 * Turns a ZPL byte stream into grayscale label images for preview, one image per `^XA`…`^XZ`
 * format, together with copy counts, warnings and the names of commands it does not handle.
 * `renderizar` normalises the options, `tokenizar` splits the bytes into commands, and
 * `Renderizador` replays them. Each label gets a fresh `Tela` and fresh label-scope state.
 * Field-scope state (position, font, block, barcode, data) builds up until `^FS` draws the field
 * and clears it. Graphics, boxes, circles and diagonals are drawn as soon as their command
 * arrives. Graphics stored with `~DG` stay in the renderer for the rest of the call, so later
 * labels can recall them. `gravarPng` writes the finished images to disk.
 */
#include "RenderizadorZPL.h"
#include "ZplHex.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QTransform>

#include <zint.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>

namespace vorta::zpl {

namespace {

// Upper clamp for every position read through `numero` and for most element sizes, so coordinate
// sums stay well inside `int`.
constexpr int kCoordenadaMaxima = 32000;
// Commands past this count in one label are not executed; `etiqueta` warns once and draws the
// rest.
constexpr int kComandosPorEtiqueta = 20000;
// Total decoded bytes that `~DG` may keep stored at once, summed over all names.
constexpr qint64 kGraficosGuardadosMaximo = 64 * 1024 * 1024;
constexpr int kDadosCampoMaximo = 3072;   // a printer's own limit for ^FD

// One parsed command: the prefix plus two upper-cased letters, except `^A`, whose font character
// goes to `fonte` so that `params` starts at the orientation.
struct Comando {
    QByteArray nome;     // "^FO", "~DG", "^A" (font in `fonte`)
    QByteArray params;   // CR and LF removed, except binary graphic data
    char fonte = 0;
};

bool ehPrefixo(char c) { return c == '^' || c == '~'; }

// Splits the stream into commands. Field data and parameters run up to the
// next prefix; a binary ^GF carries exactly the byte count it declares.
QList<Comando> tokenizar(const QByteArray& z)
{
    QList<Comando> r;
    const qsizetype n = z.size();
    qsizetype i = 0;
    while (i < n) {
        // Bytes before the first prefix, or between commands, carry nothing and are skipped.
        if (!ehPrefixo(z[i])) {
            ++i;
            continue;
        }
        const char prefixo = z[i];
        if (i + 1 >= n)
            break;
        Comando c;
        qsizetype p = i + 1;
        // `^A` followed by `@` or a letter or digit is the font command; that character is the
        // font and is not part of the name. `^ADN,36,20` gives font `D` and params `N,36,20`.
        if (prefixo == '^' && (z[p] == 'A' || z[p] == 'a') && p + 1 < n && !ehPrefixo(z[p + 1])
            && (z[p + 1] == '@' || std::isalnum(static_cast<unsigned char>(z[p + 1])))) {
            c.nome = "^A";
            c.fonte = static_cast<char>(std::toupper(static_cast<unsigned char>(z[p + 1])));
            p += 2;
        } else {
            // With fewer than two name characters before the next prefix or the end, nothing is
            // emitted. Scanning resumes at `p`, so a prefix found there is parsed as a new
            // command.
            if (p + 1 >= n || ehPrefixo(z[p]) || ehPrefixo(z[p + 1])) {
                i = p;
                continue;
            }
            // Names are upper-cased, so `~dg` and `~DG` reach the same branch.
            c.nome = QByteArray(1, prefixo) + QByteArray(z.constData() + p, 2).toUpper();
            p += 2;
        }
        qsizetype fim = p;
        if (c.nome == "^GF") {
            // Binary data may contain the prefixes: take its declared length.
            qsizetype q = p;
            int virgulas = 0;
            while (q < n && virgulas < 4 && !ehPrefixo(z[q]))
                if (z[q++] == ',')
                    ++virgulas;
            const QList<QByteArray> cab = z.mid(p, q - p).split(',');
            // Only format `B` declares a raw byte count (field 1). Other formats, or a count that
            // does not fit the remaining input, fall through to the ordinary scan below.
            if (virgulas == 4 && !cab.isEmpty() && cab[0].trimmed().toUpper() == "B") {
                bool ok = false;
                const qint64 b = cab.value(1).trimmed().toLongLong(&ok);
                if (ok && b >= 0 && b <= kBytesGraficoMaximo && b <= n - q) {
                    // `params` keeps the header up to the fourth comma plus exactly `b` raw bytes,
                    // CR and LF included, and parsing resumes right after them.
                    c.params = z.mid(p, q - p + b);
                    r.append(c);
                    i = q + b;
                    continue;
                }
            }
        }
        // Ordinary parameters run to the next `^` or `~` or to the end of the input.
        while (fim < n && !ehPrefixo(z[fim]))
            ++fim;
        c.params = z.mid(p, fim - p);
        c.params.replace('\r', QByteArray()).replace('\n', QByteArray());
        r.append(std::move(c));
        i = fim;
    }
    return r;
}

// Reads field `i` as a number. Empty, missing or unparsable fields give `padrao`; out-of-range
// values are clamped; fractions truncate toward zero. With min 0 and max 10, `"12.7"` gives 10,
// `"-3"` gives 0 and `"3.9"` gives 3.
int numero(const QList<QByteArray>& p, int i, int padrao, int minimo, int maximo)
{
    if (i >= p.size())
        return padrao;
    const QByteArray t = p[i].trimmed();
    if (t.isEmpty())
        return padrao;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // `v != v` is true only for NaN, which the clamps below would otherwise let through.
    if (!ok || v != v)
        return padrao;
    if (v < minimo)
        return minimo;
    if (v > maximo)
        return maximo;
    return static_cast<int>(v);
}

// First character of the trimmed field, upper-cased; `padrao` when the field is missing or empty.
char letra(const QList<QByteArray>& p, int i, char padrao)
{
    if (i >= p.size())
        return padrao;
    const QByteArray t = p[i].trimmed();
    return t.isEmpty() ? padrao : static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
}

// Dots per mm to dots per inch, used only for the default label size. Any value other than 6, 12
// or 24 (8 after `renderizar` normalises it) gives 203.
int dpiDe(int pontosPorMm)
{
    switch (pontosPorMm) {
    case 6: return 152;
    case 12: return 300;
    case 24: return 600;
    default: return 203;
    }
}


// --- drawing ---------------------------------------------------------------

enum class Tinta { Preta, Branca, Inverte };

// The label: one byte per dot, 0 black, 255 white. Everything is clipped.
// It also keeps a budget of dots written, some times the label's area: a
// stream of full-label inversions would otherwise keep a printer's picture
// busy for minutes.
class Tela {
public:
    // Starts all white. The budget is sixteen label areas plus a fixed 4,000,000. At 812 x 609
    // dots that is 16 × 494,508 + 4,000,000 = 11,912,128 dots.
    Tela(int w, int h) : img(w, h, QImage::Format_Grayscale8), orcamento(16LL * w * h + 4'000'000) { img.fill(255); }

    // Charges the clipped area of one drawing. An area larger than what remains is refused and
    // marks the canvas exhausted, and `etiqueta` stops at the next command. Off-label parts cost
    // nothing because callers pass clipped bounds.
    bool gastar(qint64 x0, qint64 y0, qint64 x1, qint64 y1)
    {
        const qint64 area = std::max<qint64>(0, x1 - x0) * std::max<qint64>(0, y1 - y0);
        if (area > orcamento) {
            esgotado = true;
            return false;
        }
        orcamento -= area;
        return true;
    }

    // Rectangle clipped to the label. `Inverte` flips every dot once (255 − v), so drawing the
    // same area twice restores it; the other inks overwrite with memset.
    void retangulo(qint64 x, qint64 y, qint64 w, qint64 h, Tinta t)
    {
        const qint64 x0 = std::max<qint64>(0, x), y0 = std::max<qint64>(0, y);
        const qint64 x1 = std::min<qint64>(img.width(), x + w), y1 = std::min<qint64>(img.height(), y + h);
        if (!gastar(x0, y0, x1, y1))
            return;
        for (qint64 yy = y0; yy < y1; ++yy) {
            uchar* l = img.scanLine(static_cast<int>(yy));
            if (t == Tinta::Inverte)
                for (qint64 xx = x0; xx < x1; ++xx)
                    l[xx] = static_cast<uchar>(255 - l[xx]);
            else if (x1 > x0)
                std::memset(l + x0, t == Tinta::Preta ? 0 : 255, static_cast<size_t>(x1 - x0));
        }
    }

    // An Alpha8 mask whose top-left lands on (x, y): alpha >= 128 is ink.
    void mascara(const QImage& m, qint64 x, qint64 y, Tinta t)
    {
        // Clipping happens before the charge, so a mask that is mostly off the label pays only for
        // its visible part.
        const qint64 y0 = std::max<qint64>(0, y), y1 = std::min<qint64>(img.height(), y + m.height());
        const qint64 x0 = std::max<qint64>(0, x), x1 = std::min<qint64>(img.width(), x + m.width());
        if (!gastar(x0, y0, x1, y1))
            return;
        for (qint64 yy = y0; yy < y1; ++yy) {
            // Mask rows and columns are offset by `(x, y)`. `yy - y` and `xx - x` index the mask
            // only inside the clipped range, where they lie within it.
            const uchar* ml = m.constScanLine(static_cast<int>(yy - y));
            uchar* l = img.scanLine(static_cast<int>(yy));
            for (qint64 xx = x0; xx < x1; ++xx)
                if (ml[xx - x] >= 128)
                    l[xx] = t == Tinta::Inverte ? static_cast<uchar>(255 - l[xx]) : (t == Tinta::Preta ? 0 : 255);
        }
    }

    // A 1-bit graphic (rows of `bytesPorLinha`, 1 = black), magnified.
    void bitmap(const QByteArray& bits, int bytesPorLinha, qint64 x, qint64 y, int mx, int my, Tinta t)
    {
        // Trailing bytes that do not fill a whole row are ignored. `bytesPorLinha` must be
        // positive; `lerGrafico` checks this for every graphic that reaches here.
        const qint64 linhas = bits.size() / bytesPorLinha;
        for (qint64 r = 0; r < linhas; ++r) {
            const qint64 yy = y + r * my;
            // Rows start at increasing y, so the first row below the label ends the loop. Rows
            // entirely above it are skipped.
            if (yy >= img.height())
                break;
            if (yy + my <= 0)
                continue;
            const uchar* b = reinterpret_cast<const uchar*>(bits.constData()) + r * bytesPorLinha;
            for (qint64 c = 0; c < bytesPorLinha * 8LL; ++c) {
                const qint64 xx = x + c * mx;
                if (xx >= img.width())
                    break;
                // Bits are read most significant first: column 9 is byte 1, mask 0x40. Each set
                // bit becomes an `mx` x `my` rectangle, and every one of them is charged to the
                // budget.
                if (b[c >> 3] & (0x80 >> (c & 7)))
                    retangulo(xx, yy, mx, my, t);
            }
        }
    }

    QImage img;
    qint64 orcamento;
    bool esgotado = false;
};

QImage novaMascara(qint64 w, qint64 h)
{
    // At least 1 x 1 and fully transparent, so an empty element still yields a valid mask that
    // paints nothing.
    QImage m(static_cast<int>(std::max<qint64>(1, w)), static_cast<int>(std::max<qint64>(1, h)), QImage::Format_Alpha8);
    m.fill(0);
    return m;
}

// Clockwise turns of 90, 180 and 270 degrees for `R`, `I` and `B`; anything else is returned
// upright.
QImage girar(const QImage& m, char orientacao)
{
    switch (orientacao) {
    case 'R': return m.transformed(QTransform().rotate(90));
    case 'I': return m.transformed(QTransform().rotate(180));
    case 'B': return m.transformed(QTransform().rotate(270));
    default: return m;
    }
}

// Defaults equal font `A`'s cell size, upright.
struct Fonte {
    char nome = 'A';
    int altura = 9;
    int largura = 5;
    char orientacao = 'N';
};

// The bitmap fonts' cell sizes in dots; '0' is the scalable one.
void tamanhoBase(char f, int& h, int& w)
{
    // Font `0`, any other digit and any letter not listed get the 15 x 12 cell.
    switch (f) {
    case 'A': h = 9; w = 5; break;
    case 'B': h = 11; w = 7; break;
    case 'C': case 'D': h = 18; w = 10; break;
    case 'E': h = 28; w = 15; break;
    case 'F': h = 26; w = 13; break;
    case 'G': h = 60; w = 40; break;
    case 'H': h = 21; w = 13; break;
    default: h = 15; w = 12; break;
    }
}

// `^FB` settings for the current field. A width of 0 means no wrapping, and `espaco` may be
// negative to tighten lines.
struct Bloco {
    int largura = 0;
    int linhas = 1;
    int espaco = 0;
    char justificar = 'L';
};

// Barcode settings kept from its `^B` command until `^FS`, when the field data is encoded with
// them.
struct CodigoBarras {
    QByteArray tipo;      // "^BC", "^B2", "^BE", "^BQ", "^BX"
    char orientacao = 'N';
    int altura = 10;
    bool linhaTexto = true;
    bool textoAcima = false;
    bool digitoVerificador = false;
    char modo = 'N';
    int ampliacao = 2;
    int qualidade = 200;
    bool tamanhoPedido = false;
};

// A decoded 1-bit graphic, padded or cut to its declared size.
struct Grafico {
    QByteArray bits;
    int bytesPorLinha = 1;
};

// One instance per `renderizar` call. Label-scope state is reset for each `^XA` and field-scope
// state after each `^FS`, while stored graphics, warnings and the skipped-label count last for the
// whole call.
class Renderizador {
public:
    Renderizador(const OpcoesRenderizacao& o, ResultadoRenderizacao& r) : m_opcoes(o), m_r(r) {}

    void executar(const QList<Comando>& comandos)
    {
        qsizetype i = 0;
        while (i < comandos.size()) {
            const Comando& c = comandos[i];
            if (c.nome == "^XA") {
                qsizetype fim = i + 1;
                // A format runs to the next `^XZ`. If there is none, it takes every remaining
                // command and the loop ends after it.
                while (fim < comandos.size() && comandos[fim].nome != "^XZ")
                    ++fim;
                if (fim == comandos.size())
                    aviso(QStringLiteral("etiqueta sem ^XZ: desenhada até o fim dos dados"));
                // Formats past `kEtiquetasMaximas` are only counted, so at most that many images
                // are produced; one summary warning reports the count after the loop.
                if (m_r.etiquetas.size() >= kEtiquetasMaximas) {
                    ++m_ignoradas;
                } else {
                    etiqueta(comandos.mid(i + 1, fim - i - 1));
                }
                i = fim + 1;
                continue;
            }
            // Outside a format only downloads mean anything.
            if (c.nome == "~DG")
                baixarGrafico(c);
            else if (c.nome != "^XZ")
                desconhecido(c.nome);
            ++i;
        }
        if (m_ignoradas)
            aviso(QStringLiteral("%1 etiquetas além de %2 não foram desenhadas").arg(m_ignoradas).arg(kEtiquetasMaximas));
    }

private:
    // Warnings are deduplicated, so a problem that repeats in every field or label is reported
    // once.
    void aviso(const QString& t)
    {
        if (!m_r.avisos.contains(t))
            m_r.avisos.append(t);
    }
    // Each unknown command name is listed once, in the order first seen.
    void desconhecido(const QByteArray& nome)
    {
        const QString n = QString::fromLatin1(nome);
        if (!m_r.desconhecidos.contains(n))
            m_r.desconhecidos.append(n);
    }

    void etiqueta(const QList<Comando>& cmds)
    {
        const int dpi = dpiDe(m_opcoes.pontosPorMm);
        // With no caller default the label is 4 x 3 inches. At 8 dots/mm (203 dpi) that is 812 x
        // 609 dots.
        int largura = m_opcoes.larguraPadrao > 0 ? m_opcoes.larguraPadrao : 4 * dpi;
        int altura = m_opcoes.alturaPadrao > 0 ? m_opcoes.alturaPadrao : 3 * dpi;
        // The size is settled before drawing. With several `^PW` or `^LL` commands the last of
        // each wins, wherever it sits in the format.
        for (const Comando& c : cmds) {
            if (c.nome == "^PW")
                largura = numero(c.params.split(','), 0, largura, 2, kLadoMaximo);
            else if (c.nome == "^LL")
                altura = numero(c.params.split(','), 0, altura, 1, kLadoMaximo);
        }
        largura = std::clamp(largura, 1, kLadoMaximo);
        altura = std::clamp(altura, 1, kLadoMaximo);
        // A label over the pixel cap keeps its width and loses height: `kPixelsMaximos / largura`
        // rows, rounded down.
        if (static_cast<qint64>(largura) * altura > kPixelsMaximos) {
            altura = static_cast<int>(kPixelsMaximos / largura);
            aviso(QStringLiteral("etiqueta grande demais: cortada em %1 x %2 pontos").arg(largura).arg(altura));
        }
        Tela tela(largura, altura);
        // `m_tela` points at this stack canvas only while the format runs and is cleared before
        // returning, so drawing helpers must not be called outside `etiqueta`.
        m_tela = &tela;
        // Label-scope settings start from their defaults for every format. Nothing from `^LH`,
        // `^CF`, `^BY`, `^CI` or `^PQ` carries over to the next label.
        m_lh = QPoint(0, 0);
        m_fontePadrao = Fonte{};
        m_byModulo = 2;
        m_byAltura = 10;
        m_ci = 0;
        m_copias = 1;
        limparCampo();
        if (cmds.size() > kComandosPorEtiqueta)
            aviso(QStringLiteral("etiqueta com mais de %1 comandos: o resto não foi desenhado").arg(kComandosPorEtiqueta));
        const qsizetype n = std::min<qsizetype>(cmds.size(), kComandosPorEtiqueta);
        for (qsizetype k = 0; k < n; ++k) {
            if (tela.esgotado) {
                aviso(QStringLiteral("etiqueta com desenho demais: o resto não foi desenhado"));
                break;
            }
            comando(cmds[k]);
        }
        // A field still open at the end of the format is dropped, not drawn.
        if (m_temDados || m_codigo)
            aviso(QStringLiteral("campo sem ^FS no fim da etiqueta: não desenhado"));
        m_tela = nullptr;
        // The copy count is the last `^PQ` of the format, 1 when there was none.
        m_r.etiquetas.append(EtiquetaRenderizada{tela.img, m_copias});
    }

    // Resets everything that belongs to one field, so `^FO`, `^FT`, `^FR`, `^FH`, `^FB`, `^A` and
    // a barcode command apply only until the next `^FS`.
    void limparCampo()
    {
        m_pos = QPoint(0, 0);
        m_ft = false;
        m_fr = false;
        m_fh = false;
        m_fhIndicador = '_';
        m_bloco.reset();
        m_codigo.reset();
        m_fonteCampo.reset();
        m_dados.clear();
        m_temDados = false;
    }

    void comando(const Comando& c)
    {
        const QList<QByteArray> p = c.params.split(',');
        const QByteArray& n = c.nome;
        if (n == "^FO" || n == "^FT") {
            // `^FO` and `^FT` share the position. `m_ft` records that it names the element's
            // baseline or bottom rather than its top.
            m_pos = QPoint(numero(p, 0, 0, 0, kCoordenadaMaxima), numero(p, 1, 0, 0, kCoordenadaMaxima));
            m_ft = n == "^FT";
        } else if (n == "^LH") {
            m_lh = QPoint(numero(p, 0, 0, 0, kCoordenadaMaxima), numero(p, 1, 0, 0, kCoordenadaMaxima));
        } else if (n == "^PW" || n == "^LL" || n == "^FX") {
            // size read before drawing; ^FX is a comment
        } else if (n == "^A") {
            m_fonteCampo = lerFonte(c.fonte, p, m_fontePadrao.orientacao);
        } else if (n == "^CF") {
            // `^CF` has no orientation field. It puts the current default orientation in front of
            // height and width so that `lerFonte` reads them at indices 1 and 2 like `^A`:
            // `^CF0,30` becomes `N,30`.
            QList<QByteArray> q = p;
            const char f = letra(q, 0, m_fontePadrao.nome);
            q.removeFirst();
            q.prepend(QByteArray(1, m_fontePadrao.orientacao));
            m_fontePadrao = lerFonte(f, q, 'N');
        } else if (n == "^FB") {
            // Lines are kept between 1 and 9999, and spacing may range from −9999 to 9999.
            Bloco b;
            b.largura = numero(p, 0, 0, 0, kCoordenadaMaxima);
            b.linhas = numero(p, 1, 1, 1, 9999);
            b.espaco = numero(p, 2, 0, -9999, 9999);
            b.justificar = letra(p, 3, 'L');
            m_bloco = b;
        } else if (n == "^FD" || n == "^FV") {
            // A later `^FD` or `^FV` in the same field replaces the earlier data. Data over 3072
            // bytes keeps its first 3072.
            m_dados = c.params;
            if (m_dados.size() > kDadosCampoMaximo) {
                m_dados.truncate(kDadosCampoMaximo);
                aviso(QStringLiteral("dados de campo acima de %1 bytes: cortados").arg(kDadosCampoMaximo));
            }
            m_temDados = true;
        } else if (n == "^FH") {
            m_fh = true;
            const QByteArray t = c.params.trimmed();
            // The hex indicator is the first parameter character, `_` when none is given.
            m_fhIndicador = t.isEmpty() ? '_' : t[0];
        } else if (n == "^FR") {
            m_fr = true;
        } else if (n == "^FS") {
            fecharCampo();
        } else if (n == "^GB") {
            caixa(p);
        } else if (n == "^GC") {
            circulo(p);
        } else if (n == "^GD") {
            diagonal(p);
        } else if (n == "^GF") {
            graficoCampo(c);
        } else if (n == "~DG") {
            baixarGrafico(c);
        } else if (n == "^XG") {
            chamarGrafico(p);
        } else if (n == "^BY") {
            // Module width comes from field 0 and bar height from field 2; field 1 is not read.
            // Missing fields keep the label's current values.
            m_byModulo = numero(p, 0, m_byModulo, 1, 10);
            m_byAltura = numero(p, 2, m_byAltura, 1, kCoordenadaMaxima);
        } else if (n == "^BC" || n == "^B2" || n == "^BE" || n == "^BQ" || n == "^BX") {
            lerCodigo(n, p);
        } else if (n == "^CI") {
            // Any value from 0 to 36 is stored, but only 27 and 28 change how `texto` decodes
            // field data.
            m_ci = numero(p, 0, 0, 0, 36);
        } else if (n == "^PQ") {
            m_copias = numero(p, 0, 1, 1, 99999999);
        } else {
            desconhecido(n);
        }
    }

    // Builds a field font. A character that is not an uppercase letter or a digit, and `@`, falls
    // back to font `0` with a warning.
    Fonte lerFonte(char f, const QList<QByteArray>& p, char orientacaoPadrao)
    {
        Fonte r;
        r.nome = f;
        if (f == '@' || !(std::isdigit(static_cast<unsigned char>(f)) || (f >= 'A' && f <= 'Z'))) {
            aviso(QStringLiteral("fonte '%1' desenhada como a fonte 0").arg(QLatin1Char(f)));
            r.nome = '0';
        }
        r.orientacao = letra(p, 0, orientacaoPadrao);
        if (!QByteArrayView("NRIB").contains(r.orientacao))
            r.orientacao = 'N';
        int hb = 0, wb = 0;
        tamanhoBase(r.nome, hb, wb);
        // Font `0` with no height inherits the size of a `^CF0` default, not font `0`'s own base
        // cell.
        if (r.nome == '0' && m_fontePadrao.nome == '0') {
            hb = m_fontePadrao.altura;
            wb = m_fontePadrao.largura;
        }
        r.altura = numero(p, 1, hb, 1, 2000);
        // Without an explicit width, bitmap fonts keep their cell's proportion and font `0` is
        // square. Font `D` (18 x 10) at height 36 gives width 10 × 36 / 18 = 20.
        const int wPadrao = r.nome == '0' ? r.altura : std::max(1, wb * r.altura / std::max(1, hb));
        r.largura = numero(p, 2, wPadrao, 1, 2000);
        return r;
    }

    // `^FR` wins over any colour: the element flips whatever lies under it.
    Tinta tinta(char cor) const
    {
        if (m_fr)
            return Tinta::Inverte;
        return cor == 'W' ? Tinta::Branca : Tinta::Preta;
    }

    // Where an element goes whose baseline (or bottom) is `base` below its top.
    QPoint origem(int base) const
    {
        // `^LH` is added to every field position. With `^FT100,200`, an element 50 high has its
        // top at y 150.
        const QPoint o = m_lh + m_pos;
        return m_ft ? QPoint(o.x(), o.y() - base) : o;
    }

    // The largest side of the label. Masks that cannot be clipped exactly (turned text, barcodes)
    // are capped at this plus 8 dots.
    int ladoMaximo() const { return std::max(m_tela->img.width(), m_tela->img.height()); }

    // The part of a w x h element at `o` that lands on the label: a mask of
    // just that part (a huge shape costs no more than the label) and where
    // it goes. Null when nothing of it shows.
    struct Recorte {
        QImage mascara;
        QPoint topo;
        QPoint deslocamento;   // paint at this offset: the element's (0, 0)
    };
    std::optional<Recorte> recorte(QPoint o, qint64 w, qint64 h) const
    {
        // Sizes are capped at four coordinate maxima before the `int` casts, then cut to the label
        // rectangle.
        const QRect r = QRect(o, QSize(static_cast<int>(std::min<qint64>(w, 4 * kCoordenadaMaxima)),
                                       static_cast<int>(std::min<qint64>(h, 4 * kCoordenadaMaxima))))
                            .intersected(m_tela->img.rect());
        if (r.isEmpty())
            return std::nullopt;
        // The offset is where the element's origin falls in the mask, zero or negative. A 30 x 20
        // element at (−10, 5) on a 100 x 100 label gets a 20 x 20 mask at (0, 5) with offset (−10,
        // 0).
        return Recorte{novaMascara(r.width(), r.height()), r.topLeft(), o - r.topLeft()};
    }

    void pintarRecortado(QPoint o, qint64 w, qint64 h, const QPainterPath& caminho, Tinta k)
    {
        auto c = recorte(o, w, h);
        if (!c)
            return;
        {
            QPainter pt(&c->mascara);
            // Without antialiasing every mask dot is either 0 or full alpha, so the 128 threshold
            // in `Tela::mascara` decides nothing in between.
            pt.setRenderHint(QPainter::Antialiasing, false);
            pt.setPen(Qt::NoPen);
            pt.setBrush(Qt::black);
            pt.translate(c->deslocamento);
            pt.drawPath(caminho);
        }
        m_tela->mascara(c->mascara, c->topo.x(), c->topo.y(), k);
    }

    void caixa(const QList<QByteArray>& p)
    {
        // Width and height are never smaller than the line thickness; all three default to the
        // thickness, which defaults to 1.
        const int t = numero(p, 2, 1, 1, kCoordenadaMaxima);
        const int w = std::max(t, numero(p, 0, t, 1, kCoordenadaMaxima));
        const int h = std::max(t, numero(p, 1, t, 1, kCoordenadaMaxima));
        const Tinta k = tinta(letra(p, 3, 'B'));
        const int arred = numero(p, 4, 0, 0, 8);
        const QPoint o = origem(h);
        if (arred == 0) {
            // A border at least half of either side fills the whole box.
            if (2 * t >= w || 2 * t >= h) {
                m_tela->retangulo(o.x(), o.y(), w, h, k);
            } else {
                // Four pieces that do not overlap, so ^FR inverts each dot once.
                m_tela->retangulo(o.x(), o.y(), w, t, k);
                m_tela->retangulo(o.x(), o.y() + h - t, w, t, k);
                m_tela->retangulo(o.x(), o.y() + t, t, h - 2 * t, k);
                m_tela->retangulo(o.x() + w - t, o.y() + t, t, h - 2 * t, k);
            }
            return;
        }
        // Rounding 0–8 gives a radius of rounding/16 of the shorter side: `^GB100,40,3,B,8` gives
        // 8 × 40 / 16 = 20.
        const qreal raio = arred * std::min(w, h) / 16.0;
        QPainterPath caminho;
        // Odd-even filling makes the inner rounded rectangle a hole, so only the border is inked.
        caminho.setFillRule(Qt::OddEvenFill);
        caminho.addRoundedRect(QRectF(0, 0, w, h), raio, raio);
        if (2 * t < w && 2 * t < h)
            caminho.addRoundedRect(QRectF(t, t, w - 2 * t, h - 2 * t), std::max<qreal>(0, raio - t),
                                   std::max<qreal>(0, raio - t));
        pintarRecortado(o, w, h, caminho, k);
    }

    void circulo(const QList<QByteArray>& p)
    {
        // Diameter is kept between 3 and 4095. A thickness of at least half the diameter draws a
        // filled disc.
        const int d = numero(p, 0, 3, 3, 4095);
        const int t = numero(p, 1, 1, 1, 4095);
        const QPoint o = origem(d);
        QPainterPath caminho;
        caminho.setFillRule(Qt::OddEvenFill);
        caminho.addEllipse(QRectF(0, 0, d, d));
        if (2 * t < d)
            caminho.addEllipse(QRectF(t, t, d - 2 * t, d - 2 * t));
        pintarRecortado(o, d, d, caminho, tinta(letra(p, 2, 'B')));
    }

    void diagonal(const QList<QByteArray>& p)
    {
        const int t = numero(p, 2, 1, 1, kCoordenadaMaxima);
        const int w = std::max(t, numero(p, 0, t, 1, kCoordenadaMaxima));
        const int h = std::max(t, numero(p, 1, t, 1, kCoordenadaMaxima));
        const char sentido = letra(p, 4, 'R');
        const QPoint o = origem(h);
        QPainterPath caminho;
        // `L` or a backslash runs from the top-left to the bottom-right. Anything else runs from
        // the bottom-left to the top-right. Either way the line is `t` dots wide, measured
        // horizontally.
        if (sentido == 'L' || sentido == '\\')
            caminho.addPolygon(QPolygonF({QPointF(0, 0), QPointF(t, 0), QPointF(w, h), QPointF(w - t, h)}));
        else
            caminho.addPolygon(QPolygonF({QPointF(0, h), QPointF(t, h), QPointF(w, 0), QPointF(w - t, 0)}));
        caminho.closeSubpath();
        pintarRecortado(o, w, h, caminho, tinta(letra(p, 3, 'B')));
    }

    std::optional<Grafico> lerGrafico(const QByteArray& dados, char formato, qint64 total, qint64 porLinha,
                                      const QString& onde)
    {
        // A row longer than the whole graphic, or any size over the cap, is refused before
        // decoding.
        if (total <= 0 || porLinha <= 0 || porLinha > total || total > kBytesGraficoMaximo) {
            aviso(QStringLiteral("%1: tamanho inválido (%2 bytes, %3 por linha)").arg(onde).arg(total).arg(porLinha));
            return std::nullopt;
        }
        QString erro;
        QByteArray bits = decodificarGrafico(dados, formato, total, static_cast<int>(porLinha), &erro);
        if (!erro.isEmpty()) {
            aviso(onde + QStringLiteral(": ") + erro);
            return std::nullopt;
        }
        // Decoded data shorter than the declared total is padded with white (zero) bytes, and
        // longer data is cut, so the rows computed later match `total`.
        bits.resize(total, '\0');
        return Grafico{bits, static_cast<int>(porLinha)};
    }

    void graficoCampo(const Comando& c)
    {
        // ^GFa,b,c,d,data: the data starts after the fourth comma.
        qsizetype pos = 0;
        // The data begins after the fourth comma. With fewer commas `pos` ends at −1 and the
        // command is refused.
        for (int k = 0; k < 4 && pos >= 0; ++k) {
            pos = c.params.indexOf(',', pos);
            if (pos >= 0)
                ++pos;
        }
        if (pos < 0) {
            aviso(QStringLiteral("^GF sem dados"));
            return;
        }
        const QList<QByteArray> p = c.params.left(pos).split(',');
        const char formato = letra(p, 0, 'A');
        bool ok1 = false, ok2 = false;
        // Field 1 (the binary byte count) is used only by `tokenizar`; here the total is field 2
        // and the row length field 3.
        const qint64 total = p.value(2).trimmed().toLongLong(&ok1);
        const qint64 porLinha = p.value(3).trimmed().toLongLong(&ok2);
        if (!ok1 || !ok2) {
            aviso(QStringLiteral("^GF com tamanho ilegível"));
            return;
        }
        const auto g = lerGrafico(c.params.mid(pos), formato, total, porLinha, QStringLiteral("^GF"));
        if (!g)
            return;
        // For `^FT` the graphic's bottom is its row count, `total / porLinha`, below its top. It
        // is drawn immediately, not at `^FS`.
        const QPoint o = origem(static_cast<int>(total / porLinha));
        m_tela->bitmap(g->bits, g->bytesPorLinha, o.x(), o.y(), 1, 1, tinta('B'));
    }

    // Normalises stored and recalled names alike, so `logo` and `R:LOGO.GRF` are the same graphic.
    static QByteArray nomeGrafico(QByteArray n)
    {
        n = n.trimmed().toUpper();
        if (!n.contains(':'))
            n.prepend("R:");
        if (!n.contains('.'))
            n.append(".GRF");
        return n;
    }

    void baixarGrafico(const Comando& c)
    {
        // ~DGd:o.x,t,w,data
        const QList<QByteArray> p = c.params.split(',');
        if (p.size() < 4) {
            aviso(QStringLiteral("~DG incompleto"));
            return;
        }
        const QByteArray nome = nomeGrafico(p[0]);
        bool ok1 = false, ok2 = false;
        const qint64 total = p[1].trimmed().toLongLong(&ok1);
        const qint64 porLinha = p[2].trimmed().toLongLong(&ok2);
        if (!ok1 || !ok2) {
            aviso(QStringLiteral("~DG com tamanho ilegível"));
            return;
        }
        // Data starts after the third comma. The split fields are untrimmed, so their lengths plus
        // three commas give its offset within `params`.
        const qsizetype inicio = p[0].size() + p[1].size() + p[2].size() + 3;
        // `~DG` data is always read as format `A`.
        const auto g = lerGrafico(c.params.mid(inicio), 'A', total, porLinha, QStringLiteral("~DG ") + QString::fromLatin1(nome));
        if (!g)
            return;
        qint64 guardado = 0;
        for (const Grafico& x : std::as_const(m_graficos))
            guardado += x.bits.size();
        // Replacing an already stored name is allowed even over the cap; only a new name is
        // refused.
        if (guardado + g->bits.size() > kGraficosGuardadosMaximo && !m_graficos.contains(nome)) {
            aviso(QStringLiteral("memória de gráficos cheia: %1 não guardado").arg(QString::fromLatin1(nome)));
            return;
        }
        m_graficos.insert(nome, *g);
    }

    void chamarGrafico(const QList<QByteArray>& p)
    {
        const QByteArray nome = nomeGrafico(p.value(0));
        const auto it = m_graficos.constFind(nome);
        if (it == m_graficos.constEnd()) {
            aviso(QStringLiteral("^XG: gráfico %1 não carregado").arg(QString::fromLatin1(nome)));
            return;
        }
        // Magnification is kept between 1 and 10 on each axis. For `^FT` the bottom is rows ×
        // vertical magnification.
        const int mx = numero(p, 1, 1, 1, 10), my = numero(p, 2, 1, 1, 10);
        const int linhas = static_cast<int>(it->bits.size() / it->bytesPorLinha);
        const QPoint o = origem(linhas * my);
        m_tela->bitmap(it->bits, it->bytesPorLinha, o.x(), o.y(), mx, my, tinta('B'));
    }

    void lerCodigo(const QByteArray& n, const QList<QByteArray>& p)
    {
        CodigoBarras c;
        c.tipo = n;
        c.orientacao = letra(p, 0, 'N');
        if (!QByteArrayView("NRIB").contains(c.orientacao))
            c.orientacao = 'N';
        if (n == "^BQ") {
            // Only model 2 is drawn; asking for model 1 produces a warning.
            if (numero(p, 1, 2, 1, 2) == 1)
                aviso(QStringLiteral("^BQ modelo 1 desenhado como modelo 2"));
            // Default QR module size depends on resolution: 6 dots at 24/mm, 3 at 12/mm, 2
            // otherwise.
            const int padrao = m_opcoes.pontosPorMm >= 24 ? 6 : m_opcoes.pontosPorMm >= 12 ? 3 : 2;
            c.ampliacao = numero(p, 2, padrao, 1, 10);
        } else if (n == "^BX") {
            // `^BX` field 1 is the module size, defaulting to the `^BY` module width. Explicit
            // columns or rows only trigger a warning in `codigoDeBarras`.
            c.ampliacao = numero(p, 1, m_byModulo, 1, 100);
            c.qualidade = numero(p, 2, 0, 0, 200);
            c.tamanhoPedido = numero(p, 3, 0, 0, 144) > 0 || numero(p, 4, 0, 0, 144) > 0;
        } else {
            // Linear codes: height defaults to the `^BY` height. The text line defaults to on,
            // except for `^B2`, where it defaults to off.
            c.altura = numero(p, 1, m_byAltura, 1, kCoordenadaMaxima);
            c.linhaTexto = letra(p, 2, n == "^B2" ? 'N' : 'Y') == 'Y';
            c.textoAcima = letra(p, 3, 'N') == 'Y';
            if (n == "^B2")
                c.digitoVerificador = letra(p, 4, 'N') == 'Y';
            if (n == "^BC")
                c.modo = letra(p, 5, 'N');
        }
        m_codigo = c;
    }

    // Applies `^FH` hex escapes. The indicator followed by two hex digits becomes one byte: `_41`
    // with indicator `_` gives `A`.
    QByteArray dadosCampo() const
    {
        if (!m_fh)
            return m_dados;
        QByteArray r;
        r.reserve(m_dados.size());
        for (qsizetype i = 0; i < m_dados.size(); ++i) {
            // An indicator without two hex digits after it, including one at the end of the data,
            // is kept as a literal byte.
            if (m_dados[i] == m_fhIndicador && i + 2 < m_dados.size() && valorHex(m_dados[i + 1]) >= 0
                && valorHex(m_dados[i + 2]) >= 0) {
                r.append(static_cast<char>(valorHex(m_dados[i + 1]) * 16 + valorHex(m_dados[i + 2])));
                i += 2;
            } else {
                r.append(m_dados[i]);
            }
        }
        return r;
    }

    QString texto(const QByteArray& b) const
    {
        // `^CI28` decodes UTF-8 and `^CI27` Windows-1252. Every other value decodes Latin-1.
        if (m_ci == 28)
            return QString::fromUtf8(b);
        if (m_ci == 27) {
            // Windows-1252's 0x80..0x9F; the rest is Latin-1.
            static const char16_t w1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                               0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
            QString s;
            s.reserve(b.size());
            for (const char ch : b) {
                const auto u = static_cast<unsigned char>(ch);
                s.append(u >= 0x80 && u < 0xA0 ? QChar(w1252[u - 0x80]) : QChar(u));
            }
            return s;
        }
        return QString::fromLatin1(b);
    }

    void fecharCampo()
    {
        // A pending barcode takes the field data, and text is drawn only when no barcode command
        // was given. Either way, the field state is cleared afterwards.
        if (m_codigo) {
            if (m_temDados)
                codigoDeBarras(*m_codigo, dadosCampo());
            else
                aviso(QStringLiteral("%1 sem ^FD").arg(QString::fromLatin1(m_codigo->tipo)));
        } else if (m_temDados) {
            textoCampo(texto(dadosCampo()));
        }
        limparCampo();
    }

    // --- text ---

    struct FonteQt {
        QFont fonte;
        qreal escalaX = 1;
        qreal ascendente = 0;
    };

    static FonteQt fonteQt(const Fonte& f)
    {
        FonteQt r;
        // Font `0` is drawn with bold proportional DejaVu Sans and the bitmap fonts with
        // monospaced DejaVu Sans Mono, both without antialiasing or hinting so dots stay crisp.
        r.fonte = QFont(f.nome == '0' ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Sans Mono"));
        r.fonte.setBold(f.nome == '0');
        r.fonte.setStyleStrategy(QFont::NoAntialias);
        r.fonte.setHintingPreference(QFont::PreferNoHinting);
        // Size the face so that its cell (ascent + descent) is the height asked.
        r.fonte.setPixelSize(std::max(1, f.altura));
        QFontMetricsF fm(r.fonte);
        const qreal celula = fm.ascent() + fm.descent();
        if (celula > 0)
            r.fonte.setPixelSize(std::max(1, qRound(f.altura * f.altura / celula)));
        QFontMetricsF fm2(r.fonte);
        r.ascendente = fm2.ascent();
        // The width: the bitmap fonts' cell, the scalable one's as a ratio.
        if (f.nome == '0') {
            // Font `0` stretches horizontally by width/height. Bitmap fonts stretch so that one
            // `M` advance equals the requested cell width.
            r.escalaX = static_cast<qreal>(f.largura) / std::max(1, f.altura);
        } else {
            const qreal adv = fm2.horizontalAdvance(QLatin1Char('M'));
            r.escalaX = adv > 0 ? f.largura / adv : 1;
        }
        return r;
    }

    // Greedy word wrap on spaces, measured with the horizontal stretch applied. A single word
    // wider than the block stays alone on its line, and an empty paragraph still yields an empty
    // line.
    static QStringList quebrar(const QString& texto, const QFontMetricsF& fm, qreal escala, int largura)
    {
        QStringList linhas;
        // "\&" is a forced line break inside a field block.
        for (const QString& paragrafo : texto.split(QStringLiteral("\\&"))) {
            QString atual;
            for (const QString& palavra : paragrafo.split(QLatin1Char(' '))) {
                const QString tentativa = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
                if (!atual.isEmpty() && fm.horizontalAdvance(tentativa) * escala > largura) {
                    linhas << atual;
                    atual = palavra;
                } else {
                    atual = tentativa;
                }
            }
            linhas << atual;
        }
        return linhas;
    }

    void textoCampo(const QString& t)
    {
        const Fonte f = m_fonteCampo.value_or(m_fontePadrao);
        const FonteQt fq = fonteQt(f);
        const QFontMetricsF fm(fq.fonte);
        QStringList linhas;
        qreal larguraMascara = 0;
        // Turned text has no exact clip, so its mask is capped at the label's longest side plus 8.
        const int limite = ladoMaximo() + 8;
        if (m_bloco && m_bloco->largura > 0) {
            linhas = quebrar(t, fm, fq.escalaX, m_bloco->largura);
            if (linhas.size() > m_bloco->linhas) {
                // The printer writes the rest over the last line; the
                // picture shows the lines that fit and says so.
                aviso(QStringLiteral("^FB: texto além de %1 linhas não desenhado").arg(m_bloco->linhas));
                linhas = linhas.mid(0, m_bloco->linhas);
            }
            larguraMascara = m_bloco->largura;
        } else {
            linhas << t;
            larguraMascara = fm.horizontalAdvance(t) * fq.escalaX + 1;
        }
        // Line step is the font height plus the `^FB` spacing, never below 1. Three lines of
        // height 30 and no spacing give a step of 30 and a mask 90 high.
        const int passo = std::max(1, f.altura + (m_bloco ? m_bloco->espaco : 0));
        const qint64 alturaMascara = static_cast<qint64>(passo) * (linhas.size() - 1) + f.altura;
        // `base` is the last line's baseline, so `^FT` anchors the final line of a block: with
        // three lines it is 60 plus the ascent.
        const int base = qRound(static_cast<qreal>(passo) * (linhas.size() - 1) + fq.ascendente);
        // Draws every line into a mask at an offset, so the same code serves the clipped upright
        // mask and the full mask that is turned afterwards.
        const auto escrever = [&](QImage& m, QPoint deslocamento) {
            QPainter pt(&m);
            pt.setRenderHint(QPainter::TextAntialiasing, false);
            pt.setFont(fq.fonte);
            pt.setPen(Qt::black);
            pt.translate(deslocamento);
            pt.scale(fq.escalaX, 1);
            for (qsizetype k = 0; k < linhas.size(); ++k) {
                const qreal y = static_cast<qreal>(passo) * k + fq.ascendente;
                // Lines wholly below or above the mask are not drawn, so a clipped mask does not
                // pay for unseen lines.
                if (y - fq.ascendente + deslocamento.y() > m.height())
                    break;
                if (y + f.altura + deslocamento.y() < 0)
                    continue;
                qreal x = 0;
                if (m_bloco && m_bloco->largura > 0) {
                    const qreal w = fm.horizontalAdvance(linhas[k]) * fq.escalaX;
                    if (m_bloco->justificar == 'C')
                        x = (m_bloco->largura - w) / 2;
                    else if (m_bloco->justificar == 'R')
                        x = m_bloco->largura - w;
                }
                // The painter is already scaled horizontally, so the justification offset is
                // divided by the stretch to land at the intended dot.
                pt.drawText(QPointF(x / fq.escalaX, y), linhas[k]);
            }
        };
        // Upright text needs no turning and is clipped exactly like the shapes.
        if (f.orientacao == 'N') {
            // Upright: only the part that lands on the label is drawn.
            const QPoint o = origem(base);
            auto c = recorte(o, qCeil(larguraMascara), alturaMascara);
            if (!c)
                return;
            escrever(c->mascara, c->deslocamento);
            m_tela->mascara(c->mascara, c->topo.x(), c->topo.y(), tinta('B'));
            return;
        }
        QImage m = novaMascara(std::min<qint64>(qCeil(larguraMascara), limite), std::min<qint64>(alturaMascara, limite));
        escrever(m, QPoint(0, 0));
        // The turned mask is placed by its bottom-left corner through `colocar`.
        colocar(girar(m, f.orientacao), f.orientacao, base, tinta('B'));
    }

    void colocar(const QImage& m, char orientacao, int base, Tinta k)
    {
        // ^FT names the baseline (text) or the bottom (the rest) of an
        // upright element; a turned one is placed by its bottom-left corner.
        const int b = orientacao == 'N' ? base : m.height();
        const QPoint o = origem(b);
        // The mask is stamped at the computed corner with the field's ink.
        m_tela->mascara(m, o.x(), o.y(), k);
    }

    // --- barcodes ---

    void codigoDeBarras(const CodigoBarras& c, QByteArray dados)
    {
        // The symbol is released by `ZBarcode_Delete` on every return path.
        std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> s(ZBarcode_Create(), &ZBarcode_Delete);
        if (!s) {
            aviso(QStringLiteral("sem memória para o código de barras"));
            return;
        }
        // Field bytes are passed to libzint unconverted, in its raw data mode.
        s->input_mode = DATA_MODE;
        const QString tipo = QString::fromLatin1(c.tipo);
        bool linear = true;
        if (c.tipo == "^BC") {
            s->symbology = BARCODE_CODE128;
            // `^BC` mode `D`, or data starting with `>8`, turns the code into GS1-128.
            bool gs1 = c.modo == 'D';
            // Subset invocations at the start pick a code set: libzint picks
            // its own. >8 is FNC1, which makes the data GS1.
            if (dados.startsWith(">:") || dados.startsWith(">;") || dados.startsWith(">9"))
                dados.remove(0, 2);
            if (dados.startsWith(">8")) {
                gs1 = true;
                dados.remove(0, 2);
            }
            // After the leading invocations are removed, `>>` stands for one literal `>`.
            dados.replace(">>", ">");
            if (c.modo == 'U')
                aviso(QStringLiteral("^BC modo U desenhado como Code 128 simples"));
            if (gs1) {
                s->symbology = BARCODE_GS1_128;
                s->input_mode = GS1_MODE;
                // GS1 mode in libzint takes application identifiers in square brackets, so
                // parentheses in the data are turned into brackets.
                dados.replace('(', '[').replace(')', ']');
            }
        } else if (c.tipo == "^B2") {
            s->symbology = BARCODE_C25INTER;
            s->option_2 = c.digitoVerificador ? 1 : 0;
        } else if (c.tipo == "^BE") {
            s->symbology = BARCODE_EANX;
        } else if (c.tipo == "^BQ") {
            linear = false;
            s->symbology = BARCODE_QRCODE;
            // "QA,data": error correction, input mode, then the data.
            const qsizetype virgula = dados.indexOf(',');
            char ecc = 'Q';
            // A comma at index 1 or 2 closes the prefix; its first character picks error
            // correction. `QM,B0005hello` is manual mode with byte input, and the `B` plus the
            // four count digits are removed, leaving `hello`.
            if (virgula >= 1 && virgula <= 2) {
                ecc = static_cast<char>(std::toupper(static_cast<unsigned char>(dados[0])));
                const bool manual = virgula == 2 && std::toupper(static_cast<unsigned char>(dados[1])) == 'M';
                dados.remove(0, virgula + 1);
                if (manual && !dados.isEmpty()) {
                    const char modo = static_cast<char>(std::toupper(static_cast<unsigned char>(dados[0])));
                    dados.remove(0, 1);
                    if (modo == 'B')
                        dados.remove(0, 4);
                }
            } else {
                aviso(QStringLiteral("^BQ: dados sem o prefixo de correção (\"QA,\")"));
            }
            // Error-correction letters map to libzint's QR levels: L 1, M 2, H 4, anything else 3.
            s->option_1 = ecc == 'L' ? 1 : ecc == 'M' ? 2 : ecc == 'H' ? 4 : 3;
        } else {
            linear = false;
            s->symbology = BARCODE_DATAMATRIX;
            if (c.qualidade != 200)
                aviso(QStringLiteral("^BX qualidade %1 desenhada como ECC 200").arg(c.qualidade));
            if (c.tamanhoPedido)
                aviso(QStringLiteral("^BX: colunas e linhas escolhidas pela libzint"));
        }
        // Checked after prefixes and invocations are removed, so data made only of those counts as
        // empty.
        if (dados.isEmpty()) {
            aviso(QStringLiteral("%1 sem dados").arg(tipo));
            return;
        }
        const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
                                       static_cast<int>(dados.size()));
        // libzint warnings below `ZINT_ERROR` still produce a symbol and are drawn.
        if (rc >= ZINT_ERROR) {
            aviso(QStringLiteral("%1 não desenhado: %2").arg(tipo, QString::fromLatin1(s->errtxt)));
            return;
        }
        const auto modulo = [&](int linha, int coluna) {
            // Module (row, column) is bit (column mod 8) of byte column/8 of that row, counting
            // from the low bit.
            return (s->encoded_data[linha][coluna >> 3] >> (coluna & 7)) & 1;
        };
        const int limite = ladoMaximo() + 8;
        if (!linear) {
            // 2D codes draw each dark module as an `a` x `a` square, and the mask is capped at the
            // label's longest side plus 8.
            const int a = c.ampliacao;
            QImage m = novaMascara(std::min<qint64>(static_cast<qint64>(s->width) * a, limite),
                                   std::min<qint64>(static_cast<qint64>(s->rows) * a, limite));
            for (int r = 0; r < s->rows && r * a < m.height(); ++r)
                for (int k = 0; k < s->width && k * a < m.width(); ++k)
                    if (modulo(r, k))
                        for (int yy = r * a; yy < std::min(m.height(), (r + 1) * a); ++yy)
                            std::memset(m.scanLine(yy) + k * a, 255, static_cast<size_t>(std::min(a, m.width() - k * a)));
            // For 2D codes `^FT` anchors the bottom of the symbol.
            colocar(girar(m, c.orientacao), c.orientacao, m.height(), tinta('B'));
            return;
        }
        const int mw = m_byModulo;
        // Linear codes draw only row 0 of the symbol, stretched to the bar height; each module is
        // `^BY` width dots.
        const int barras = std::min(c.altura, limite);
        const QString legenda = QString::fromUtf8(reinterpret_cast<const char*>(s->text));
        // The text line uses font `0` sized from the module: a 2-dot module gives 18 high and 14
        // wide; a 1-dot module gives 10 and 8.
        Fonte fl{'0', std::max(10, 9 * mw), std::max(8, 7 * mw), 'N'};
        const int folga = 2 * mw;
        const bool comTexto = c.linhaTexto && !legenda.isEmpty();
        const int alturaTexto = comTexto ? fl.altura + folga : 0;
        // With text above, the bars start below the text and its gap. Otherwise they start at the
        // top and the text goes under them.
        const int topoBarras = c.textoAcima ? alturaTexto : 0;
        QImage m = novaMascara(std::min<qint64>(static_cast<qint64>(s->width) * mw, limite),
                               std::min<qint64>(barras + alturaTexto, limite));
        for (int k = 0; k < s->width && k * mw < m.width(); ++k)
            if (modulo(0, k))
                for (int yy = topoBarras; yy < std::min(m.height(), topoBarras + barras); ++yy)
                    std::memset(m.scanLine(yy) + k * mw, 255, static_cast<size_t>(std::min(mw, m.width() - k * mw)));
        if (comTexto) {
            const FonteQt fq = fonteQt(fl);
            QPainter pt(&m);
            pt.setFont(fq.fonte);
            pt.setPen(Qt::black);
            pt.scale(fq.escalaX, 1);
            const qreal w = QFontMetricsF(fq.fonte).horizontalAdvance(legenda) * fq.escalaX;
            const qreal y = (c.textoAcima ? 0 : barras + folga) + fq.ascendente;
            // The human-readable line is centred on the mask width, divided by the stretch because
            // the painter is scaled.
            pt.drawText(QPointF((m.width() - w) / 2 / fq.escalaX, y), legenda);
        }
        // `^FT` anchors the bottom of the bars, not the text under them.
        colocar(girar(m, c.orientacao), c.orientacao, topoBarras + barras, tinta('B'));
    }

    // The caller's options after `renderizar` normalised them, and the result being filled; both
    // must outlive the renderer.
    const OpcoesRenderizacao& m_opcoes;
    ResultadoRenderizacao& m_r;
    Tela* m_tela = nullptr;
    // Graphics stored by `~DG`, keyed by normalised name. They are never cleared during a call, so
    // any later label can recall them.
    QHash<QByteArray, Grafico> m_graficos;
    // Formats past the label limit, reported once at the end of `executar`.
    int m_ignoradas = 0;

    // Label-scope state, reset at the start of each format.
    QPoint m_lh;
    Fonte m_fontePadrao;
    int m_byModulo = 2;
    int m_byAltura = 10;
    int m_ci = 0;
    int m_copias = 1;

    // Field-scope state, cleared by `limparCampo` after each `^FS` and at each new format.
    QPoint m_pos;
    bool m_ft = false;
    bool m_fr = false;
    bool m_fh = false;
    char m_fhIndicador = '_';
    std::optional<Bloco> m_bloco;
    std::optional<CodigoBarras> m_codigo;
    std::optional<Fonte> m_fonteCampo;
    QByteArray m_dados;
    bool m_temDados = false;
};

} // namespace

ResultadoRenderizacao renderizar(const QByteArray& zpl, const OpcoesRenderizacao& opcoes)
{
    ResultadoRenderizacao r;
    OpcoesRenderizacao o = opcoes;
    // Resolutions other than 6, 8, 12 and 24 dots/mm are replaced by 8, with a warning.
    if (o.pontosPorMm != 6 && o.pontosPorMm != 8 && o.pontosPorMm != 12 && o.pontosPorMm != 24) {
        r.avisos << QStringLiteral("resolução de %1 pontos/mm desconhecida: usada 8").arg(o.pontosPorMm);
        o.pontosPorMm = 8;
    }
    // Default sizes are clamped to 0 up to `kLadoMaximo`; 0 means the 4 x 3 inch default.
    o.larguraPadrao = std::clamp(o.larguraPadrao, 0, kLadoMaximo);
    o.alturaPadrao = std::clamp(o.alturaPadrao, 0, kLadoMaximo);
    Renderizador(o, r).executar(tokenizar(zpl));
    return r;
}

// Writes each label as a PNG and returns the names that were written. A file that fails to open,
// encode or commit is left out of the list without any other report.
QStringList gravarPng(const ResultadoRenderizacao& r, const QString& base)
{
    QStringList gravados;
    for (qsizetype i = 0; i < r.etiquetas.size(); ++i) {
        // One label is written as `base.png`. Several are numbered from 1: with three labels and
        // base `saida`, the names are `saida-1.png`, `saida-2.png` and `saida-3.png`.
        const QString nome = r.etiquetas.size() == 1 ? base + QStringLiteral(".png")
                                                     : QStringLiteral("%1-%2.png").arg(base).arg(i + 1);
        QSaveFile f(nome);
        // `QSaveFile` writes to a temporary file and renames it only on `commit`, so a failed
        // write does not leave a partial PNG under the final name.
        if (f.open(QIODevice::WriteOnly) && r.etiquetas[i].imagem.save(&f, "PNG") && f.commit())
            gravados << nome;
    }
    return gravados;
}

} // namespace vorta::zpl
