/*
 * Formats decimal text through a spreadsheet-style mask of up to three ';'-separated sections:
 * positive, negative, zero. numero parses the text into sign, integer digits and fraction digits,
 * picks a section, rounds in decimal text to that section's maximum decimals and assembles prefix,
 * grouped integers, fraction and suffix. All arithmetic stays on digit strings, so no precision is
 * lost to floating point. The overloads for double and qint64 first turn the value into plain
 * decimal text. gramasParaDecimal turns a gram count into kilogram text with three decimals.
 */
#include "FormatoNumero.h"

#include <QLocale>
#include <QStringList>

namespace vorta::formato {

namespace {

// One mask section reduced to counts. Literal text before the first digit placeholder becomes the
// prefix, and literal text after it becomes the suffix.
struct Secao {
    QString prefixo;
    QString sufixo;
    int inteirosMinimos = 0; // '0' before the point
    int decimaisMinimos = 0; // '0' after the point
    int decimaisMaximos = 0; // '0' and '#' after the point
    bool milhar = false;
    bool temDigito = false;
};

// Splits a mask into its sections, honouring quotes.
QStringList secoes(const QString& mascara)
{
    // Quote characters stay in each section's text so that analisar still treats the quoted text
    // as literal. A ';' inside quotes does not split the mask.
    QStringList r;
    QString atual;
    QChar aspas;
    for (const QChar c : mascara) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char(';')) {
            r << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    r << atual;
    return r;
}

// A ',' only turns on grouping before the point. A second '.' is kept as literal text. The quote
// marks themselves are dropped.
Secao analisar(const QString& s)
{
    Secao r;
    bool posPonto = false;
    QChar aspas;
    for (const QChar c : s) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            else
                (r.temDigito ? r.sufixo : r.prefixo) += c;
            continue;
        }
        switch (c.unicode()) {
        case '\'':
        case '"': aspas = c; break;
        case '0':
            r.temDigito = true;
            if (posPonto) {
                ++r.decimaisMaximos;
                // A '0' after the point raises the minimum up to its own position, so "0.#0" has
                // both minimum and maximum 2.
                r.decimaisMinimos = r.decimaisMaximos;
            } else {
                ++r.inteirosMinimos;
            }
            break;
        case '#':
            r.temDigito = true;
            if (posPonto)
                ++r.decimaisMaximos;
            break;
        case '.':
            if (posPonto)
                (r.temDigito ? r.sufixo : r.prefixo) += c;
            posPonto = true;
            break;
        case ',':
            if (!posPonto)
                r.milhar = true;
            break;
        default: (r.temDigito ? r.sufixo : r.prefixo) += c; break;
        }
    }
    return r;
}

struct Decimal {
    bool negativo = false;
    QString inteiros; // without leading zeros, may be empty
    QString fracao;
};

// Only ASCII digits, one optional leading sign and one point are accepted. Text such as "1e5",
// "1,5" or "-" returns false, and numero then returns the input unchanged.
bool lerDecimal(const QString& texto, Decimal& d)
{
    const QString t = texto.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        d.negativo = t[i++] == QLatin1Char('-');
    bool digito = false;
    bool ponto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            digito = true;
            (ponto ? d.fracao : d.inteiros) += c;
        } else if (c == QLatin1Char('.') && !ponto) {
            ponto = true;
        } else {
            return false;
        }
    }
    while (d.inteiros.size() > 0 && d.inteiros[0] == QLatin1Char('0'))
        d.inteiros.remove(0, 1);
    return digito;
}

// Rounds to 'casas' decimals, half away from zero, in decimal text.
void arredondar(Decimal& d, int casas)
{
    // Example: "9.96" to one decimal. '6' rounds up, the digits "99" carry to "00", and a '1' is
    // prepended, giving "100". This splits into integers "10" and fraction "0".
    if (d.fracao.size() <= casas)
        return;
    const bool sobe = d.fracao[casas].unicode() >= '5';
    QString digitos = d.inteiros + d.fracao.left(casas);
    if (sobe) {
        int i = int(digitos.size()) - 1;
        for (; i >= 0; --i) {
            if (digitos[i] == QLatin1Char('9')) {
                digitos[i] = QLatin1Char('0');
            } else {
                digitos[i] = QChar(digitos[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digitos.prepend(QLatin1Char('1'));
    }
    d.inteiros = digitos.left(digitos.size() - casas);
    d.fracao = digitos.right(casas);
    while (d.inteiros.size() > 0 && d.inteiros[0] == QLatin1Char('0'))
        d.inteiros.remove(0, 1);
}

bool zero(const Decimal& d)
{
    for (const QChar c : d.inteiros + d.fracao)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

QString montar(const Decimal& d, const Secao& s, QChar sepDecimal, QChar sepMilhar)
{
    QString inteiros = d.inteiros;
    while (inteiros.size() < s.inteirosMinimos)
        inteiros.prepend(QLatin1Char('0'));
    // Separators go before each position whose remaining digit count is a multiple of three.
    // "1234567" becomes "1,234,567".
    if (s.milhar && inteiros.size() > 3) {
        QString agrupado;
        const int n = int(inteiros.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                agrupado += sepMilhar;
            agrupado += inteiros[i];
        }
        inteiros = agrupado;
    }
    QString fracao = d.fracao.left(s.decimaisMaximos);
    while (fracao.size() < s.decimaisMaximos)
        fracao += QLatin1Char('0');
    // The fraction is padded to the maximum, then trailing zeros are trimmed back to the minimum.
    // With "0.0#", ".5" shows as ".5" and ".50" stays ".5".
    while (fracao.size() > s.decimaisMinimos && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    QString r = inteiros;
    if (!fracao.isEmpty())
        r += sepDecimal + fracao;
    return r;
}

} // namespace

QString numero(const QString& decimal, const QString& mascara, QChar separadorDecimal, QChar separadorMilhar)
{
    Decimal d;
    if (!lerDecimal(decimal, d))
        return decimal;
    const QStringList partes = secoes(mascara);
    Secao s = analisar(partes.value(0));
    if (!s.temDigito && s.prefixo.isEmpty() && s.sufixo.isEmpty())
        return decimal; // an empty mask shows the value as it came
    arredondar(d, s.decimaisMaximos);
    // The zero test follows rounding with the first section. With "0.0", a value of -0.04 counts
    // as zero and prints without a minus sign.
    bool usarSinal = d.negativo && !zero(d);
    if (d.negativo && !zero(d) && partes.size() > 1 && !partes[1].isEmpty()) {
        s = analisar(partes[1]);
        d = Decimal{};
        // The text is parsed again so that rounding uses this section's decimals rather than the
        // first section's. The sign is dropped because the negative section supplies its own
        // literals.
        lerDecimal(decimal, d);
        d.negativo = false;
        arredondar(d, s.decimaisMaximos);
        usarSinal = false;
    } else if (zero(d) && partes.size() > 2 && !partes[2].isEmpty()) {
        s = analisar(partes[2]);
        d = Decimal{};
        lerDecimal(decimal, d);
        arredondar(d, s.decimaisMaximos);
        usarSinal = false;
    }
    // A section without placeholders prints only its literal text, as in a zero section such as
    // "'-'".
    if (!s.temDigito)
        return s.prefixo + s.sufixo;
    const QString corpo = montar(d, s, separadorDecimal, separadorMilhar);
    return (usarSinal ? QStringLiteral("-") : QString()) + s.prefixo + corpo + s.sufixo;
}

QString numero(const QString& decimal, const QString& mascara)
{
    const QLocale l;
    // The separators come from the default QLocale, so the output changes with the application's
    // locale.
    return numero(decimal, mascara, l.decimalPoint().at(0), l.groupSeparator().at(0));
}

QString numero(double valor, const QString& mascara)
{
    // The shortest text that reads back as the same double: 0.1 stays 0.1.
    return numero(QString::number(valor, 'f', QLocale::FloatingPointShortest), mascara);
}

QString numero(qint64 valor, const QString& mascara) { return numero(QString::number(valor), mascara); }

QString gramasParaDecimal(qint64 gramas)
{
    const bool negativo = gramas < 0;
    // Through unsigned so the most negative value has a magnitude too.
    const quint64 m = negativo ? quint64(0) - quint64(gramas) : quint64(gramas);
    // -1500 becomes "-1.500" and 5 becomes "0.005". The remainder is always zero-padded to three
    // digits, and the decimal point is always '.'.
    return QStringLiteral("%1%2.%3")
        .arg(negativo ? QStringLiteral("-") : QString())
        .arg(m / 1000)
        .arg(m % 1000, 3, 10, QLatin1Char('0'));
}

} // namespace vorta::formato
