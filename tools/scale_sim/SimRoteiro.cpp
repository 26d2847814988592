/*
 * Parses the load script into steps and computes the scale's reading at any instant by walking
 * those steps in time order. lerTexto strips comments and splits text into steps by line and ";",
 * then hands them to ler, which builds each step into a local vector and replaces m_passos only
 * when every line parses. em uses duracaoMs to wrap the time when repetir is set, then finds the
 * step the time falls in, carrying the weight the previous load settled to so ramps start from it.
 */
#include "SimRoteiro.h"

#include <QRegularExpression>

#include <cmath>

namespace vorta::sim {

namespace {

// Pauses and dips have no settling phase. A default carga lasts 800 + 3000 = 3800 ms.
qint64 duracao(const Passo& p)
{
    return p.tipo == Passo::Tipo::Pausa || p.tipo == Passo::Tipo::Mergulho ? p.permanenciaMs
                                                                            : p.estabilizacaoMs + p.permanenciaMs;
}

// Rounds to grams: 1.23456 becomes 1.235.
double arredondar(double v)
{
    return std::round(v * 1000.0) / 1000.0;
}

} // namespace

bool Roteiro::lerTexto(const QString& texto, QString* erro)
{
    // A comment runs to the end of its line, ";" and all.
    QStringList passos;
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        const qsizetype comentario = linha.indexOf(QLatin1Char('#'));
        if (comentario >= 0)
            linha.truncate(comentario);
        passos << linha.split(QLatin1Char(';'));
    }
    return ler(passos, erro);
}

bool Roteiro::ler(const QStringList& linhas, QString* erro)
{
    std::vector<Passo> passos;
    for (const QString& bruta : linhas) {
        QString linha = bruta;
        const qsizetype comentario = linha.indexOf(QLatin1Char('#'));
        if (comentario >= 0)
            linha.truncate(comentario);
        // simplified collapses runs of whitespace, so splitting on one blank gives the tokens;
        // blank and comment-only lines are skipped.
        const QStringList p = linha.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (p.isEmpty())
            continue;
        auto falhar = [&] {
            if (erro)
                *erro = QStringLiteral("invalid script step: %1").arg(bruta.trimmed());
            return false;
        };
        Passo passo;
        QStringList numeros;
        bool taraLida = true;
        // Keywords may come anywhere after the step type; every other token is a positional
        // number. "carga 10 oscilando 500" gives the numbers 10 and 500.
        for (int i = 1; i < p.size(); ++i) {
            if (p[i] == QLatin1String("tara")) {
                // "tara" needs a following number that parses and is not negative; otherwise the
                // step is rejected after the type is known.
                taraLida = i + 1 < p.size();
                if (taraLida)
                    passo.tara = p[++i].toDouble(&taraLida);
                taraLida = taraLida && passo.tara >= 0;
            } else if (p[i] == QLatin1String("oscilando"))
                passo.oscilando = true;
            else if (p[i] == QLatin1String("estavel"))
                passo.oscilando = false;
            else
                numeros << p[i];
        }
        bool ok = true;
        // An absent number takes its default; a non-numeric or negative one clears ok but is still
        // returned, and the step is rejected below.
        auto numero = [&](int i, qint64 padrao) -> qint64 {
            if (i >= numeros.size())
                return padrao;
            bool bom = false;
            const qint64 v = numeros[i].toLongLong(&bom);
            if (!bom || v < 0)
                ok = false;
            return v;
        };
        const QString tipo = p[0].toLower();
        if (tipo == QLatin1String("carga")) {
            if (numeros.isEmpty())
                return falhar();
            passo.tipo = Passo::Tipo::Carga;
            // The weight is taken off the list so the remaining numbers are the settling and dwell
            // times; carga does not check the weight's sign.
            passo.peso = numeros[0].toDouble(&ok);
            numeros.removeFirst();
            if (ok) {
                passo.estabilizacaoMs = numero(0, 800);
                passo.permanenciaMs = numero(1, 3000);
            }
        } else if (tipo == QLatin1String("descarga")) {
            passo.tipo = Passo::Tipo::Descarga;
            passo.peso = 0;
            passo.estabilizacaoMs = numero(0, 500);
            passo.permanenciaMs = numero(1, 2000);
        } else if (tipo == QLatin1String("mergulho")) {
            // A dip needs exactly its weight and its duration.
            if (numeros.size() != 2)
                return falhar();
            passo.tipo = Passo::Tipo::Mergulho;
            passo.peso = numeros[0].toDouble(&ok);
            numeros.removeFirst();
            passo.estabilizacaoMs = 0;
            if (ok)
                passo.permanenciaMs = numero(0, 300);
            ok = ok && passo.peso >= 0;
        } else if (tipo == QLatin1String("pausa")) {
            passo.tipo = Passo::Tipo::Pausa;
            passo.estabilizacaoMs = 0;
            passo.permanenciaMs = numero(0, 1000);
        } else {
            return falhar();
        }
        // Rejects bad numbers, more than two numbers left after the weight, and a tare on any step
        // but carga.
        if (!ok || !taraLida || numeros.size() > 2 || (passo.tara != 0 && passo.tipo != Passo::Tipo::Carga))
            return falhar();
        passos.push_back(passo);
    }
    // The old script stays in place when any line fails.
    m_passos = std::move(passos);
    return true;
}

qint64 Roteiro::duracaoMs() const
{
    qint64 total = 0;
    for (const Passo& p : m_passos)
        total += duracao(p);
    return total;
}

Leitura Roteiro::em(qint64 ms) const
{
    Leitura r;
    r.peso = 0;
    r.estavel = true;
    const qint64 total = duracaoMs();
    if (m_passos.empty() || total <= 0)
        return r;

    // Time only wraps when repeating; otherwise a time past the end is handled by the last step's
    // branches. With steps of 3800 and 2500 ms (total 6300) and ms 13000: two laps, ms becomes
    // 400.
    qint64 voltas = 0;
    if (ms >= total && repetir) {
        voltas = ms / total;
        ms %= total;
    }
    int cargasPorVolta = 0;
    for (const Passo& p : m_passos)
        cargasPorVolta += p.tipo == Passo::Tipo::Carga ? 1 : 0;
    // Each full lap adds every carga's weighing; one carga per lap and two laps start the count at
    // 2.
    r.sequencia = int(voltas * cargasPorVolta);

    // Weight the last carga or descarga settled to; pauses and dips leave it unchanged.
    double anterior = 0;
    qint64 t0 = 0;
    for (const Passo& p : m_passos) {
        const qint64 d = duracao(p);
        const bool ultimo = &p == &m_passos.back();
        if (p.tipo == Passo::Tipo::Pausa) {
            // A pause returns the state left in r by the step before it, or zero when it comes
            // first.
            if (ms < t0 + d || ultimo)
                return r;
            t0 += d;
            continue;
        }
        if (p.tipo == Passo::Tipo::Mergulho) {
            // The last step holds its state when the time is past the end of a non-repeating
            // script.
            if (ms < t0 + d || ultimo) {
                r.peso = p.peso;
                r.estavel = false;
                return r;
            }
            // The load is back as it was.
            r.peso = anterior;
            r.estavel = true;
            t0 += d;
            continue;
        }
        const qint64 dentro = ms - t0;
        r.tara = p.tara;
        if (dentro < p.estabilizacaoMs) {
            // Linear ramp from the previous weight: from 0 to 12.345 over 800 ms, at 200 ms f =
            // 0.25 and the weight is 3.086.
            const double f = double(dentro) / double(p.estabilizacaoMs);
            r.peso = arredondar(anterior + (p.peso - anterior) * f);
            r.estavel = false;
            return r;
        }
        // Counted once the load has settled, so the number already includes this weighing;
        // descarga never counts.
        if (p.tipo == Passo::Tipo::Carga)
            ++r.sequencia;
        r.peso = p.peso;
        r.estavel = true;
        if (dentro < d || ultimo) {
            if (p.oscilando) {
                // A few grams up and down, never twice the same in a row.
                static const double desvio[] = {0.004, -0.003, 0.002, -0.005};
                // The offset changes every 100 ms, cycling through four values: at 250 ms into the
                // step the index is 2, giving PESO + 0.002.
                r.peso = arredondar(p.peso + desvio[(qMax<qint64>(0, dentro) / 100) % 4]);
                r.estavel = false;
            }
            return r;
        }
        // This step is over; the next ramp starts from its weight.
        anterior = p.peso;
        t0 += d;
    }
    return r;
}

} // namespace vorta::sim
