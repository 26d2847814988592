// Labels rendered per second from a 203 dpi template with 30 placeholders
// (goal: 20,000 a second, so rendering costs nothing beside the printer).
// Each label is a row of 30 columns of the kinds a layout query returns,
// filled into the template compiled once per layout, escaped where a value
// sits in field data, and turned into the bytes that go to the printer.
// The program fails when a label comes out wrong.

#include "U_EtiquetaZPL.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <cstdio>
#include <cstdlib>

using namespace vorta;

namespace {

QString modelo()
{
    QString z = QStringLiteral("^XA^PW812^LL1218^LH0,0^CI28\r\n");
    for (int i = 0; i < 30; ++i)
        z += QStringLiteral("^FO%1,%2^A0N,28,28^FB780,1,0,L^FD%3: <<COLUNA_%4>>^FS\r\n")
                 .arg(10 + (i % 2) * 400).arg(20 + i * 38).arg(QStringLiteral("Campo %1").arg(i)).arg(i);
    z += QStringLiteral("^FO50,1150^BY3^BCN,80,Y,N,N^FD<<COLUNA_0>>^FS^PQ1,0,1,Y^XZ");
    return z;
}

QList<ColunaEtiqueta> linha(int n)
{
    QList<ColunaEtiqueta> c;
    for (int i = 0; i < 30; ++i) {
        QVariant v;
        switch (i % 5) {
        case 0: v = qlonglong(100000 + n + i); break;
        case 1: v = 12.345 + n; break;
        case 2: v = QStringLiteral("Picanha bovina resfriada ç %1").arg(n); break;
        case 3: v = QDateTime(QDate(2026, 12, 16), QTime(n % 2 ? 13 : 0, 5)); break;
        default: v = QStringLiteral("Lote_%1^XZ").arg(n); break;  // needs ^FH escapes
        }
        c.append({QStringLiteral("COLUNA_%1").arg(i), v});
    }
    return c;
}

void conferir(const QString& texto)
{
    if (texto.contains(QLatin1String("<<")) || !texto.contains(QLatin1String("_5EXZ")) || texto.count(QLatin1String("^XZ")) != 1) {
        std::fprintf(stderr, "bench_etiquetas: wrong label:\n%s\n", qPrintable(texto));
        std::exit(1);
    }
}

void BM_EtiquetaModeloCompilado(benchmark::State& state)
{
    const ModeloEtiqueta m(modelo());
    std::vector<QList<ColunaEtiqueta>> linhas;
    for (int i = 0; i < 64; ++i)
        linhas.push_back(linha(i));
    conferir(m.preencher(linhas[0]).texto);
    size_t i = 0;
    for (auto _ : state) {
        const EtiquetaPreenchida e = m.preencher(linhas[i++ % linhas.size()]);
        benchmark::DoNotOptimize(bytesEtiquetaModelo(e.texto, true));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EtiquetaModeloCompilado);

// The same with the template parsed again for every label.
void BM_EtiquetaModeloPorLinha(benchmark::State& state)
{
    const QString z = modelo();
    const QList<ColunaEtiqueta> l = linha(1);
    conferir(preencherModelo(z, l).texto);
    for (auto _ : state)
        benchmark::DoNotOptimize(bytesEtiquetaModelo(preencherModelo(z, l).texto, true));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EtiquetaModeloPorLinha);

} // namespace

BENCHMARK_MAIN();
