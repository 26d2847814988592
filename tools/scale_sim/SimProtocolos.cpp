/*
 * Builds the bytes that simulated scales send for one reading, plus the text a simulated barcode
 * reader writes. layoutPadrao gives each protocol its delimiters, field positions, widths and
 * stability characters; quadro then dispatches on the protocol to a builder that combines that
 * Layout with a Leitura (weight, tare, stability, sequence). Builders share helpers that turn a
 * weight into an unsigned fixed-width digit field, a signed one, or decimal text, and that place a
 * field at a 1-based position in the frame. Protocol names map both ways, and interpretarEscapes
 * turns command-line texts with escapes into raw bytes.
 */
#include "SimProtocolos.h"

#include <cctype>
#include <cmath>

namespace vorta::sim {

namespace {

// The sign is dropped and callers add it themselves; e.g. 12.3456 with 3 decimals gives
// round(12345.6) = 12346.
qint64 unidades(double peso, int decimais)
{
    return qint64(std::llround(std::fabs(peso) * std::pow(10.0, decimais)));
}

// Right-aligned, zero-padded digits in exactly `largura` characters; values
// too large for the field show as all nines, like an overloaded display.
QByteArray digitos(qint64 valor, int largura)
{
    // A width of zero or less yields an empty field.
    if (largura <= 0)
        return QByteArray();
    QByteArray s = QByteArray::number(valor);
    // Examples: 42 in width 5 gives "00042"; 123456 in width 5 gives "99999".
    if (s.size() > largura)
        return QByteArray(largura, '9');
    return QByteArray(largura - s.size(), '0') + s;
}

QByteArray pesoComSinal(const Leitura& r, int largura, int decimais)
{
    // The minus sign takes one character of the width: -1.5 with width 6 and 3 decimals gives "-"
    // + "01500". With width 1 there is no room, so a negative weight shows unsigned.
    if (r.peso < 0 && largura > 1)
        return '-' + digitos(unidades(r.peso, decimais), largura - 1);
    return digitos(unidades(r.peso, decimais), largura);
}

QByteArray pesoDecimal(double peso, int decimais, char separador)
{
    // The absolute value is formatted first and the sign prepended last; e.g. -2.5 with 2 decimals
    // and ',' gives "-2,50". Negative decimals count as zero.
    QByteArray s = QByteArray::number(std::fabs(peso), 'f', qMax(0, decimais));
    if (separador != '.')
        s.replace('.', separador);
    if (peso < 0)
        s.prepend('-');
    return s;
}

void colocar(QByteArray& quadro, int posicao, const QByteArray& texto)
{
    // Positions are 1-based and zero or less means the field is absent; a short frame is padded
    // with spaces, so placing "X" at 3 in an empty frame gives "  X", and existing bytes at the
    // spot are overwritten.
    if (posicao < 1)
        return;
    const qsizetype fim = posicao - 1 + texto.size();
    if (quadro.size() < fim)
        quadro.append(QByteArray(fim - quadro.size(), ' '));
    quadro.replace(posicao - 1, texto.size(), texto);
}

void delimitar(QByteArray& quadro, const Layout& l)
{
    // The start character overwrites byte 0, which quadroFixo reserves as a blank; the end
    // character is appended. Zero means none for either.
    if (l.caracterInicio > 0)
        quadro[0] = char(l.caracterInicio);
    if (l.caracterFim > 0)
        quadro.append(char(l.caracterFim));
}

} // namespace

Layout layoutPadrao(Protocolo p)
{
    // Fields a case does not set keep the Layout's own defaults, so Fixa is exactly those
    // defaults.
    Layout l;
    switch (p) {
    case Protocolo::Fixa:
        break;
    case Protocolo::Toledo:
        l.caracterInicio = 2;
        l.caracterFim = 13;
        l.decimais = 3;
        l.caracterEstavel = '0';
        l.caracterOscilando = '8';
        l.posicaoEstab = 3;
        l.posicaoPeso = 5;
        break;
    case Protocolo::Lider:
        l.caracterInicio = 2;
        l.caracterFim = 3;
        l.tamanhoPeso = 8;
        l.caracterEstavel = 'E';
        l.caracterOscilando = 'I';
        break;
    case Protocolo::Digitron:
        l.caracterInicio = 0;
        l.caracterFim = 13;
        l.posicaoEstab = 1;
        l.posicaoPeso = 3;
        l.tamanhoPeso = 7;
        l.caracterEstavel = 'E';
        l.caracterOscilando = 'M';
        break;
    case Protocolo::Colchete:
        l.caracterInicio = 0;
        l.caracterFim = 0;
        break;
    case Protocolo::Sequencia:
        // STX, 4-digit number at 2, blank at 6, weight at 7..12, ETX.
        l.posicaoPeso = 7;
        break;
    case Protocolo::Prix:
        l.posicaoPeso = 2;
        l.posicaoEstab = 0;
        break;
    }
    return l;
}

bool protocoloDoNome(const QString& nome, Protocolo& p)
{
    // Matching ignores surrounding spaces and case, so " Toledo " is accepted; an unknown name
    // returns false and leaves p unchanged.
    const QString n = nome.trimmed().toLower();
    if (n == QLatin1String("fixa")) p = Protocolo::Fixa;
    else if (n == QLatin1String("toledo")) p = Protocolo::Toledo;
    else if (n == QLatin1String("lider")) p = Protocolo::Lider;
    else if (n == QLatin1String("digitron")) p = Protocolo::Digitron;
    else if (n == QLatin1String("colchete")) p = Protocolo::Colchete;
    else if (n == QLatin1String("sequencia")) p = Protocolo::Sequencia;
    else if (n == QLatin1String("prix")) p = Protocolo::Prix;
    else return false;
    return true;
}

QString nomeProtocolo(Protocolo p)
{
    switch (p) {
    case Protocolo::Fixa: return QStringLiteral("fixa");
    case Protocolo::Toledo: return QStringLiteral("toledo");
    case Protocolo::Lider: return QStringLiteral("lider");
    case Protocolo::Digitron: return QStringLiteral("digitron");
    case Protocolo::Colchete: return QStringLiteral("colchete");
    case Protocolo::Sequencia: return QStringLiteral("sequencia");
    case Protocolo::Prix: return QStringLiteral("prix");
    }
    return QString();
}

QByteArray quadroFixo(const Layout& l, const Leitura& r)
{
    // The frame starts with one placeholder byte only when a start character exists, so that
    // delimitar can overwrite it.
    QByteArray q(l.caracterInicio > 0 ? 1 : 0, ' ');
    if (l.posicaoEstab > 0)
        colocar(q, l.posicaoEstab, QByteArray(1, r.estavel ? l.caracterEstavel : l.caracterOscilando));
    colocar(q, l.posicaoPeso, pesoComSinal(r, l.tamanhoPeso, l.decimais));
    delimitar(q, l);
    return q;
}

char checksumToledo(QByteArrayView dados)
{
    // Adds the low 7 bits of every byte and returns the 7-bit two's complement, so data plus
    // checksum sum to 0 modulo 128; e.g. a sum of 0x85 gives 0x7B, and 0x85 + 0x7B = 0x100.
    unsigned soma = 0;
    for (char c : dados)
        soma += unsigned(uchar(c)) & 0x7Fu;
    return char((0u - soma) & 0x7Fu);
}

QByteArray quadroToledo(const Layout& l, const Leitura& r)
{
    // Decimals are clamped to 0..5, so the code is 2..7 and fits the low three bits; with 3
    // decimals swa is 0x20|0x08|5 = 0x2D.
    const int codigoDecimais = qBound(0, l.decimais, 5) + 2; // XXXXXX = 2, XXXXX.X = 3, ...
    const char swa = char(0x20 | 0x08 | codigoDecimais);
    char swb = 0x20 | 0x10;
    // The field digits are unsigned, so a negative weight is carried only by bit 0x02 of swb;
    // instability sets bit 0x08.
    if (r.peso < 0)
        swb |= 0x02;
    if (!r.estavel)
        swb |= 0x08;
    const char swc = 0x20;
    QByteArray q;
    q.append('\x02');
    q.append(swa);
    q.append(swb);
    q.append(swc);
    // Weight and tare each take six digits; values over 999999 units show as nines.
    q.append(digitos(unidades(r.peso, l.decimais), 6));
    q.append(digitos(unidades(r.tara, l.decimais), 6));
    q.append('\r');
    // The checksum covers every byte from STX through the carriage return.
    q.append(checksumToledo(q));
    return q;
}

QByteArray quadroLider(const Layout& l, const Leitura& r)
{
    // With a separator set the weight is decimal text, otherwise implied-decimal digits; it is
    // left-padded with zeros to tamanhoPeso and never cut when longer.
    QByteArray peso = l.separadorDecimal ? pesoDecimal(r.peso, l.decimais, l.separadorDecimal)
                                         : pesoComSinal(r, l.tamanhoPeso, l.decimais);
    if (peso.size() < l.tamanhoPeso)
        peso.prepend(QByteArray(l.tamanhoPeso - peso.size(), '0'));
    QByteArray q;
    if (l.caracterInicio > 0)
        q.append(char(l.caracterInicio));
    q.append(peso);
    q.append(r.estavel ? l.caracterEstavel : l.caracterOscilando);
    if (l.caracterFim > 0)
        q.append(char(l.caracterFim));
    return q;
}

QByteArray quadroDigitron(const Layout& l, const Leitura& r)
{
    // The decimal text is zero-padded to tamanhoPeso; with the default layout the stability
    // character sits at 1 and the weight at 3, leaving byte 2 as colocar's padding space, and "kg"
    // follows the weight.
    QByteArray campo = pesoDecimal(r.peso, l.decimais, '.');
    if (campo.size() < l.tamanhoPeso)
        campo.prepend(QByteArray(l.tamanhoPeso - campo.size(), '0'));
    QByteArray q;
    if (l.caracterInicio > 0)
        q.append(char(l.caracterInicio));
    colocar(q, l.posicaoEstab, QByteArray(1, r.estavel ? l.caracterEstavel : l.caracterOscilando));
    colocar(q, l.posicaoPeso, campo);
    q.append("kg");
    if (l.caracterFim > 0)
        q.append(char(l.caracterFim));
    return q;
}

QByteArray quadroColchete(const Layout& l, const Leitura& r)
{
    // This frame ignores the layout's delimiters: "[", a 'U' when unstable, the decimal weight,
    // then "]\r\n".
    QByteArray q("[");
    if (!r.estavel)
        q.append('U');
    q.append(pesoDecimal(r.peso, l.decimais, '.'));
    q.append("]\r\n");
    return q;
}

QByteArray quadroSequencia(const Layout& l, const Leitura& r)
{
    QByteArray q;
    if (l.caracterInicio > 0)
        q.append(char(l.caracterInicio));
    // A negative sequence number is sent as zero and, like any number too wide for
    // larguraSequencia, padded or filled with nines by digitos.
    q.append(digitos(qMax(0, r.sequencia), l.larguraSequencia));
    q.append(' ');
    q.append(pesoComSinal(r, l.tamanhoPeso, l.decimais));
    if (l.caracterFim > 0)
        q.append(char(l.caracterFim));
    return q;
}

QByteArray respostaPrix(const Layout& l, const Leitura& r)
{
    // Instability wins over sign: an unstable negative reading fills the field with 'I', not 'N';
    // only a stable non-negative weight sends digits.
    QByteArray campo;
    if (!r.estavel)
        campo = QByteArray(l.tamanhoPeso, 'I');
    else if (r.peso < 0)
        campo = QByteArray(l.tamanhoPeso, 'N');
    else
        campo = digitos(unidades(r.peso, l.decimais), l.tamanhoPeso);
    QByteArray q;
    if (l.caracterInicio > 0)
        q.append(char(l.caracterInicio));
    q.append(campo);
    if (l.caracterFim > 0)
        q.append(char(l.caracterFim));
    return q;
}

QByteArray quadro(Protocolo p, const Layout& l, const Leitura& r)
{
    switch (p) {
    case Protocolo::Fixa: return quadroFixo(l, r);
    case Protocolo::Toledo: return quadroToledo(l, r);
    case Protocolo::Lider: return quadroLider(l, r);
    case Protocolo::Digitron: return quadroDigitron(l, r);
    case Protocolo::Colchete: return quadroColchete(l, r);
    case Protocolo::Sequencia: return quadroSequencia(l, r);
    case Protocolo::Prix: return respostaPrix(l, r);
    }
    // Reached only for a value outside the enumeration.
    return QByteArray();
}

QByteArray codigoLeitor(const QByteArray& inicio, const QByteArray& codigo, const QByteArray& fim)
{
    // Plain concatenation; the start and stop texts are expected already unescaped.
    return inicio + codigo + fim;
}

QByteArray interpretarEscapes(const QString& texto)
{
    // Latin-1 keeps each character as one byte, so escapes produce exactly the bytes written.
    const QByteArray t = texto.toLatin1();
    QByteArray r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char c = t[i];
        // A caret before '@' through '_' gives that character minus 64: "^B" is 2 and "^M" is 13;
        // a caret before anything else stays literal.
        if (c == '^' && i + 1 < t.size() && t[i + 1] >= '@' && t[i + 1] <= '_') {
            r.append(char(t[++i] - '@'));
            continue;
        }
        // A backslash as the last character is kept as is.
        if (c != '\\' || i + 1 >= t.size()) {
            r.append(c);
            continue;
        }
        const char e = t[++i];
        switch (e) {
        case 'r': r.append('\r'); break;
        case 'n': r.append('\n'); break;
        case 't': r.append('\t'); break;
        case '\\': r.append('\\'); break;
        case 'x': {
            int v = 0, n = 0;
            // Reads at most two hex digits: "\x41" gives 'A', "\x414" gives 'A' then '4', and "\x"
            // with no digit gives byte 0.
            while (n < 2 && i + 1 < t.size() && std::isxdigit(uchar(t[i + 1]))) {
                const char h = t[++i];
                // OR-ing with 0x20 lowercases A-F so one formula handles both cases.
                v = v * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                ++n;
            }
            r.append(char(v));
            break;
        }
        // An unknown escape is kept with its backslash, so "\q" stays two bytes.
        default: r.append('\\'); r.append(e); break;
        }
    }
    return r;
}

} // namespace vorta::sim
