/*
 * Converts between kilogram texts and integer grams, and computes the screen's tares. The parsers
 * collect digits into one qint64 and count the decimals, then escalar brings the value to
 * thousandths of a kilogram, rounding when there are more than three decimals. textoKg goes the
 * other way by splitting grams into whole kilograms and a three-digit remainder. The tare
 * functions are pure choices over the values the screen passes in.
 */
#include "TarasPesagem.h"

#include <QCoreApplication>

namespace vorta::pesagem {

namespace {

// More digits than this are not a weight (and would overflow qint64 grams).
constexpr int kMaximoDigitos = 15;

// Multiplies by ten n times; a zero or negative n gives 1, so escalar with exactly three decimals
// scales by 1.
qint64 potencia10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// value / 10^n rounded half away from zero.
qint64 dividirArredondando(qint64 valor, int n)
{
    // Example: 123456 with n = 2 gives d = 100, q = 1234 and r = 56; since 2×56 ≥ 100 the result
    // is 1235. For -123456 the remainder is -56 and the result is -1235, because C++ division
    // truncates toward zero.
    const qint64 d = potencia10(n);
    const qint64 q = valor / d;
    const qint64 r = valor % d;
    if (2 * (r < 0 ? -r : r) >= d)
        return valor < 0 ? q - 1 : q + 1;
    return q;
}

// Integer digits and up to three decimals, as grams.
qint64 escalar(qint64 inteiro, int decimais)
{
    // Example: 123 with 1 decimal (12.3 kg) becomes 123 × 100 = 12300 g, and 123456 with 5
    // decimals (1.23456 kg) becomes 1235 g.
    if (decimais <= 3)
        return inteiro * potencia10(3 - decimais);
    return dividirArredondando(inteiro, decimais - 3);
}

QString agrupar(const QString& digitos)
{
    QString r;
    const qsizetype n = digitos.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes before each position whose remaining digit count is a multiple of three, so
        // "1234567" becomes "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char(',');
        r += digitos[i];
    }
    return r;
}

} // namespace

QString textoKg(qint64 gramas, FormatoKg formato)
{
    const bool negativo = gramas < 0;
    // Magnitude without overflowing on the most negative value.
    const quint64 abs = negativo ? quint64(-(gramas + 1)) + 1 : quint64(gramas);
    QString inteiro = QString::number(abs / 1000);
    const QString fracao = QStringLiteral("%1").arg(abs % 1000, 3, 10, QLatin1Char('0'));
    switch (formato) {
    case FormatoKg::Simples:
    case FormatoKg::Compacto:
        break;
    case FormatoKg::Quatro:
        // The padding is applied to the magnitude before the sign is added, so -3300 g gives
        // "-0003.300".
        inteiro = inteiro.rightJustified(4, QLatin1Char('0'));
        break;
    case FormatoKg::Milhares:
        inteiro = agrupar(inteiro);
        break;
    }
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char('.') + fracao;
}

std::optional<qint64> gramasDeTexto(QStringView texto)
{
    const QStringView t = texto.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negativo = t[i] == QLatin1Char('-');
        ++i;
    }
    qint64 valor = 0;
    int digitos = 0;
    int decimais = 0;
    bool ponto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            // Either "." or "," counts as the point, but only once, so "1,234.5" is refused rather
            // than read as a thousands separator.
            if (ponto)
                return std::nullopt;
            ponto = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // The count covers digits on both sides of the point, which keeps the value below 10^15 so
        // that escalar's multiplication by at most 1000 fits in qint64.
        if (++digitos > kMaximoDigitos)
            return std::nullopt;
        valor = valor * 10 + (c.unicode() - '0');
        if (ponto)
            ++decimais;
    }
    // A sign or point with no digits is refused, while "12." is accepted as 12000 g.
    if (digitos == 0)
        return std::nullopt;
    const qint64 g = escalar(valor, decimais);
    return negativo ? -g : g;
}

std::optional<qint64> gramasDeDigitos(QStringView digitos, int decimais)
{
    qsizetype i = 0;
    bool negativo = false;
    // Unlike gramasDeTexto, no "+", blank or decimal point is accepted here.
    if (!digitos.isEmpty() && digitos[0] == QLatin1Char('-')) {
        negativo = true;
        i = 1;
    }
    qint64 valor = 0;
    int n = 0;
    for (; i < digitos.size(); ++i) {
        const QChar c = digitos[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        if (++n > kMaximoDigitos)
            return std::nullopt;
        valor = valor * 10 + (c.unicode() - '0');
    }
    if (n == 0)
        return std::nullopt;
    // decimais is clamped to 0..15, so a negative count reads the digits as whole kilograms.
    const qint64 g = escalar(valor, qBound(0, decimais, kMaximoDigitos));
    return negativo ? -g : g;
}

qint64 arredondarCentesimos(qint64 gramas)
{
    return dividirArredondando(gramas, 1) * 10;
}

qint64 taraTotal(const Taras& t)
{
    return t.carretilha + t.gancheira + t.recipienteEVaras + t.balancim;
}

qint64 taraSemRecipiente(const Taras& t)
{
    return t.carretilha + t.gancheira + t.balancim;
}

TaraRecipiente calcularTaraRecipiente(bool recipienteAtivo, std::optional<qint64> pesoRecipiente, int quantidadeVaras,
                                      qint64 taraVara)
{
    TaraRecipiente r;
    // Without an active container every field stays zero, including quantidadeVaras and the flag
    // that clears the trolley and hook rack.
    if (!recipienteAtivo)
        return r;
    r.quantidadeVaras = quantidadeVaras;
    r.recipiente = pesoRecipiente.value_or(0);
    r.varas = qint64(quantidadeVaras) * taraVara;
    r.total = r.recipiente + r.varas;
    r.zerarCarretilhaEGancheira = true;
    return r;
}

QString DecisaoTaraGancheira::mensagem() const
{
    switch (aviso) {
    case Aviso::Nenhum:
        return QString();
    case Aviso::Produto:
        return QCoreApplication::translate("TarasPesagem", "A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!");
    case Aviso::Empresa:
        return QCoreApplication::translate("TarasPesagem", "A tara da Gancheira foi fixada nos parâmetros com o valor atual!");
    }
    return QString();
}

DecisaoTaraGancheira decidirTaraGancheiraF8(std::optional<qint64> taraGancheiraProduto, bool taraFixa,
                                            bool doBotaoOuTecla, qint64 taraGancheiraEmpresa)
{
    DecisaoTaraGancheira d;
    // A positive product tare wins even when the company tares are fixed; when neither rule
    // applies, the tare is 0 and there is no notice.
    if (taraGancheiraProduto && *taraGancheiraProduto > 0) {
        d.tara = *taraGancheiraProduto;
        d.aviso = DecisaoTaraGancheira::Aviso::Produto;
    } else if (taraFixa && doBotaoOuTecla) {
        d.tara = taraGancheiraEmpresa;
        d.aviso = DecisaoTaraGancheira::Aviso::Empresa;
    }
    return d;
}

qint64 taraGancheiraDoCheckbox(bool marcado, std::optional<qint64> taraGancheiraProduto, bool taraFixa,
                               qint64 taraGancheiraEmpresa, qint64 taraAtual)
{
    if (!marcado)
        return 0;
    if (taraGancheiraProduto && *taraGancheiraProduto > 0)
        return *taraGancheiraProduto;
    return taraFixa ? taraGancheiraEmpresa : taraAtual;
}

QString mensagemTaraCarretilhaNegativa()
{
    return QCoreApplication::translate("TarasPesagem", "Valor da tara carretilha não pode ser menor que zero!");
}

QString mensagemTaraGancheiraNegativa()
{
    return QCoreApplication::translate("TarasPesagem", "Valor da tara gancheira não pode ser menor que zero!");
}

} // namespace vorta::pesagem
