#include "U_RotinaBalanca.h"

#include <QVarLengthArray>

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace vorta {

namespace {

bool ehDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Frames come with CR/LF where the scale ends its lines; positions are
// counted without them.
QString semQuebras(const QString& t)
{
    if (!t.contains(QLatin1Char('\r')) && !t.contains(QLatin1Char('\n')))
        return t;
    QString r;
    r.reserve(t.size());
    for (QChar c : t)
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            r.append(c);
    return r;
}

// Up to `tamanho` characters from the 1-based position; fewer when the text
// is shorter, none for a position before the first character.
QStringView trecho(const QString& t, int posicao, int tamanho)
{
    if (posicao < 1 || tamanho <= 0 || posicao > t.size())
        return {};
    return QStringView(t).mid(posicao - 1, qMin<qsizetype>(tamanho, t.size() - (posicao - 1)));
}

void removerPrimeiro(QString& s, QChar c)
{
    const qsizetype i = s.indexOf(c);
    if (i >= 0)
        s.remove(i, 1);
}

using Campo = QVarLengthArray<QChar, 64>;

void removerPrimeiro(Campo& s, QChar c)
{
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s[i] == c) {
            s.remove(i);
            return;
        }
}

// A weight field without its first "," and first ".": only digits, blanks
// and at most one further "." make a number.
bool campoNumericoValido(const Campo& f)
{
    int pontos = 0;
    for (QChar c : f) {
        if (ehDigito(c) || c == QLatin1Char(' '))
            continue;
        if (c == QLatin1Char('.') && ++pontos <= 1)
            continue;
        return false;
    }
    return true;
}

// Reads a numeric field of the frame: drops its first "," and first ".",
// checks it and converts it; false when it is not a number.
bool lerCampoNumerico(QStringView bruto, double& valor)
{
    Campo f(bruto.begin(), bruto.end());
    removerPrimeiro(f, QLatin1Char(','));
    removerPrimeiro(f, QLatin1Char('.'));
    if (!campoNumericoValido(f))
        return false;
    return converterDecimal(QStringView(f.constData(), f.size()), valor);
}

void incrementar(int& contador)
{
    // An idle scale repeats the same weight for as long as it is on; the
    // counter only needs to stay above the configured number of checks.
    if (contador < INT_MAX)
        ++contador;
}

} // namespace

bool converterDecimal(QStringView s, double& valor) noexcept
{
    qsizetype i = 0, n = s.size();
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    while (n > i && s[n - 1] == QLatin1Char(' '))
        --n;
    if (i >= n)
        return false;

    QVarLengthArray<char, 64> b;
    if (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')) {
        if (s[i] == QLatin1Char('-'))
            b.append('-');
        ++i;
    }
    int digitos = 0;
    bool ponto = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (ehDigito(c)) {
            b.append(char(c.unicode()));
            ++digitos;
        } else if (c == QLatin1Char('.') && !ponto) {
            b.append('.');
            ponto = true;
        } else {
            break;
        }
    }
    if (digitos == 0)
        return false;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        b.append('e');
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
            b.append(char(s[i].unicode()));
            ++i;
        }
        int digitosExpoente = 0;
        for (; i < n && ehDigito(s[i]); ++i) {
            b.append(char(s[i].unicode()));
            ++digitosExpoente;
        }
        if (digitosExpoente == 0)
            return false;
    }
    if (i != n)
        return false;

    double v = 0;
    const char* fim = b.constData() + b.size();
    const auto r = std::from_chars(b.constData(), fim, v);
    if (r.ec != std::errc() || r.ptr != fim || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

// A rejected frame leaves the weight and verdict the caller last saw. They
// are restored from what they were when the frame came in, not from
// FPesoAnterior/FPesoEstavelAnterior: those lag behind after a new weighing
// sequence (the previous weighing's weight would come back) and after a
// confirmed bracketed reading (the weight from before the confirmation,
// usually zero, would come back).
void TBalanca::restaurar(double peso, bool estavel)
{
    FPeso = peso;
    FPesoEstavel = estavel;
}

QString TBalanca::lerCaracterEstabilidade(const QString& t) const
{
    const QString s = semQuebras(t);
    const int p = FPosicaoCaracterEstabilizacao;
    if (p < 1 || p > s.size())
        return QString();
    return QString(s.at(p - 1));
}

double TBalanca::fatorDecimal() const
{
    return FCasasDecimaisPeso == 0 ? 1.0 : std::pow(10.0, double(FCasasDecimaisPeso));
}

double TBalanca::extrairPeso(const QString& t) const
{
    const QString s = semQuebras(t);
    double v = 0;
    if (!lerCampoNumerico(trecho(s, FPosicaoInicioPeso, FTamanhoPeso), v))
        return FPesoAnterior;
    const double peso = v / fatorDecimal();
    // A decimal count far out of range gives no usable weight.
    return std::isfinite(peso) ? peso : FPesoAnterior;
}

double TBalanca::extrairSequenciaPesagem(const QString& t)
{
    const QString s = semQuebras(t);
    const int inicio = FPosicaoInicioIndicadorPesagem;
    qsizetype branco = -1;
    if (inicio >= 1 && inicio <= s.size())
        branco = QStringView(s).mid(inicio - 1).indexOf(QLatin1Char(' '));
    FTamanhoIndicadorPesagem = qint16(branco >= 0 ? branco + 1 : 0);
    FPosicaoInicioPeso = qint16(FPosicaoInicioIndicadorPesagem + FTamanhoIndicadorPesagem);
    double v = 0;
    if (!lerCampoNumerico(trecho(s, inicio, FTamanhoIndicadorPesagem), v))
        return vSeqPesagemAnterior;
    return v;
}

double TBalanca::extrairPesoProtocolo2(const QString& t)
{
    QString s = semQuebras(t);
    removerPrimeiro(s, QLatin1Char('['));
    removerPrimeiro(s, QLatin1Char(']'));
    // "." is already the decimal point of the conversion.
    if (!s.isEmpty()) {
        const QChar primeiro = s.at(0);
        FPesoEstavel = primeiro == QLatin1Char('-') || ehDigito(primeiro);
        if (primeiro == QLatin1Char('U'))
            s.remove(0, 1);
    } else {
        FPesoEstavel = false;
    }
    double x = 0;
    if (!converterDecimal(s, x))
        return FPesoAnterior;
    if (x == FPesoAnterior)
        incrementar(QuantidadeVezesPesoVerificado);
    else
        QuantidadeVezesPesoVerificado = 0;
    if (FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado < FQuantidadeVerificacoesPeso)
        FPesoEstavel = false;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    FPesoAnterior = FPeso;
    return x;
}

void TBalanca::processarString(const QVariant& stringBalanca) noexcept
{
    const double pesoAntes = FPeso;
    const bool estavelAntes = FPesoEstavel;
    QString t;
    try {
        FStringProcessada = false;
        // Device bytes are one character each: decoded as UTF-8, a byte of
        // 0x80 or more would join its neighbours and shift every position.
        t = stringBalanca.typeId() == QMetaType::QByteArray ? QString::fromLatin1(stringBalanca.toByteArray())
                                                             : stringBalanca.toString();

        if (FTamanhoBuffer > 0 && t.size() != FTamanhoBuffer) {
            restaurar(pesoAntes, estavelAntes);
            return;
        }

        if (FFormaEnvioPeso == 1) {
            const double seq = extrairSequenciaPesagem(t);
            if (seq != vSeqPesagemAnterior) {
                FPesoAnterior = FPeso;
                FPesoEstavel = true;
                FPeso = 0;
                QuantidadeVezesPesoVerificado = 0;
                FStringProcessada = true;
                vSeqPesagemAnterior = seq;
                return;
            }
        }

        if (FProtocoloCapturaPeso == 2) {
            QString c = t;
            removerPrimeiro(c, QLatin1Char('['));
            removerPrimeiro(c, QLatin1Char(']'));
            if (c.contains(QLatin1Char('[')) || c.contains(QLatin1Char(']'))) {
                restaurar(pesoAntes, estavelAntes);
                return;
            }
            removerPrimeiro(c, QLatin1Char('.'));
            if (c.contains(QLatin1Char('.')) || c.indexOf(QLatin1Char('U')) > 0) {
                restaurar(pesoAntes, estavelAntes);
                return;
            }
            removerPrimeiro(c, QLatin1Char('U'));
            if (c.contains(QLatin1Char('U'))) {
                restaurar(pesoAntes, estavelAntes);
                return;
            }
            FStringProcessada = true;
        }
    } catch (...) {
        restaurar(pesoAntes, estavelAntes);
        return;
    }

    try {
        if (FProtocoloCapturaPeso == 2) {
            FPeso = extrairPesoProtocolo2(t);
        } else {
            FPeso = extrairPeso(t);
            if (FPeso == FPesoAnterior)
                incrementar(QuantidadeVezesPesoVerificado);
            else
                QuantidadeVezesPesoVerificado = 0;

            if (FFormaEnvioPeso == 1)
                FPesoEstavel = true;
            else if (FUtilizaEstabilizacaoBalanca == 1 && lerCaracterEstabilidade(t) == FCaracterPesoEstavel)
                FPesoEstavel = true;
            else if (FUtilizaEstabilizacaoBalanca != 0)
                FPesoEstavel = false;
            else
                FPesoEstavel = QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
            // A scale configured with neither method is never stable.
            if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
                FPesoEstavel = false;
            if (FUtilizaProtocoloPrt1)
                FPesoEstavel = true;
            FPesoAnterior = FPeso;
            FPesoEstavelAnterior = FPesoEstavel;
        }
    } catch (...) {
        restaurar(pesoAntes, estavelAntes);
        return;
    }

    if (FProtocoloCapturaPeso == 2) {
        if (FPeso == FPesoAnteriorChecagem)
            incrementar(QuantidadeChecagemPeso);
        else
            QuantidadeChecagemPeso = 0;
        FPesoAnteriorChecagem = FPeso;
        if (QuantidadeChecagemPeso >= 2) {
            FStringProcessada = true;
        } else {
            FPeso = FPesoAnterior;
            FPesoEstavelAnterior = FPesoEstavel;
            FStringProcessada = false;
        }
    } else {
        FStringProcessada = true;
    }
}

QString TBalanca::geraStringLeitura(const QString& str) noexcept
{
    try {
        const int l = FTamanhoBuffer > 0 ? FTamanhoBuffer : 25;
        FStringSerial.append(str);
        if (FStringSerial.size() < l)
            return QString();
        QString resultado;
        const int codigo = FCaracterInicioString;
        const qsizetype a = (codigo >= 0 && codigo <= 0xFFFF) ? FStringSerial.indexOf(QChar(char16_t(codigo))) : -1;
        if (a >= 0) {
            if (FStringSerial.size() - (a + 1) >= l) {
                resultado = FStringSerial.mid(a + 1, l);
                FStringSerial.remove(0, a + 1 + l);
            } else {
                FStringSerial.remove(0, a);
            }
        }
        if (FStringSerial.size() > 200)
            FStringSerial = FStringSerial.right(200);
        return resultado;
    } catch (...) {
        FStringSerial.clear();
        return QString();
    }
}

} // namespace vorta
