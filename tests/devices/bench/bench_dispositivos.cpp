// Throughput of the scale frame parser (frames a second) and of the packet
// framer, and the framer's memory on an endless stream without its start or
// stop characters (reported as counters: bytes pending at most, buffer
// capacity at most, growth of the process's peak resident memory).

#include "EnquadradorPacotes.h"
#include "SimProtocolos.h"
#include "U_RotinaBalanca.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QVariant>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace sim = vorta::sim;

namespace {

// Frames of a scale that loads and settles: 64 different weights, stable and
// moving, as the framer hands them over.
std::vector<QVariant> quadros(sim::Protocolo p)
{
    const sim::Layout l = sim::layoutPadrao(p);
    std::vector<QVariant> r;
    for (int i = 0; i < 64; ++i)
        r.emplace_back(QString::fromLatin1(sim::quadro(p, l, {0.5 + i * 0.731, i % 3 != 0, 0, 1 + i / 16})));
    return r;
}

void configurar(vorta::TBalanca& b, const char* config)
{
    if (std::string_view(config) == "fixa") {
        b.setPosicaoInicioPeso(3); b.setTamanhoPeso(6); b.setCasasDecimaisPeso(3);
        b.setPosicaoCaracterEstabilizacao(2); b.setCaracterPesoEstavel(QStringLiteral("E"));
        b.setUtilizaEstabilizacaoBalanca(1);
    } else if (std::string_view(config) == "toledo") {
        b.setPosicaoInicioPeso(5); b.setTamanhoPeso(6); b.setCasasDecimaisPeso(3);
        b.setPosicaoCaracterEstabilizacao(3); b.setCaracterPesoEstavel(QStringLiteral("0"));
        b.setUtilizaEstabilizacaoBalanca(1);
    } else if (std::string_view(config) == "repeticao") {
        b.setPosicaoInicioPeso(3); b.setTamanhoPeso(6); b.setCasasDecimaisPeso(3);
        b.setUtilizaEstabilizacaoBalanca(0); b.setQuantidadeVerificacoesPeso(3);
    } else if (std::string_view(config) == "colchete") {
        b.setProtocoloCapturaPeso(2); b.setUtilizaEstabilizacaoBalanca(1);
    } else if (std::string_view(config) == "sequencia") {
        b.setFormaEnvioPeso(1); b.setPosicaoInicioIndicadorPesagem(2); b.setTamanhoPeso(6); b.setCasasDecimaisPeso(3);
    }
}

void BM_processarString(benchmark::State& state, sim::Protocolo protocolo, const char* config)
{
    const auto fs = quadros(protocolo);
    vorta::TBalanca b;
    configurar(b, config);
    size_t i = 0;
    for (auto _ : state) {
        b.processarString(fs[i++ & 63]);
        benchmark::DoNotOptimize(b.Peso());
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_processarString, fixa, sim::Protocolo::Fixa, "fixa");
BENCHMARK_CAPTURE(BM_processarString, fixa_repeticao, sim::Protocolo::Fixa, "repeticao");
BENCHMARK_CAPTURE(BM_processarString, toledo_com_cr, sim::Protocolo::Toledo, "toledo");
BENCHMARK_CAPTURE(BM_processarString, sequencia, sim::Protocolo::Sequencia, "sequencia");
BENCHMARK_CAPTURE(BM_processarString, colchete, sim::Protocolo::Colchete, "colchete");

void BM_geraStringLeitura(benchmark::State& state)
{
    vorta::TBalanca b;
    b.setCaracterInicioString(2);
    const QString pedaco = QStringLiteral("\x02") + QString(24, QLatin1Char('1'));
    for (auto _ : state)
        benchmark::DoNotOptimize(b.geraStringLeitura(pedaco));
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_geraStringLeitura);

// Toledo continuous output in reads of state.range(0) bytes; state.range(1)
// = 1 frames it as a scale port does (restart at a start character seen
// again before the stop). Every other frame carries a tare, and some of
// their checksums equal STX.
void BM_enquadradorToledo(benchmark::State& state)
{
    const sim::Layout l = sim::layoutPadrao(sim::Protocolo::Toledo);
    QByteArray fluxo;
    QList<QByteArray> quadros;
    for (int i = 0; i < 64; ++i) {
        quadros << sim::quadroToledo(l, {i % 4 == 0 ? 0.689 : i * 0.5, i % 2 == 0, i % 2 == 0 ? 1.998 : 0, 0});
        fluxo += quadros.back();
    }
    vorta::EnquadradorPacotes e;
    e.setInicio("\x02");
    e.setFim("\r");
    e.setIncluirDelimitadores(true);
    e.setReinicioNoInicio(state.range(1) == 1);
    if (state.range(1) == 1) {
        // As a scale port: every frame whole, none cut at a checksum.
        vorta::EnquadradorPacotes prova = e;
        const QList<QByteArray> pacotes = prova.receber(fluxo);
        bool certos = pacotes.size() == quadros.size();
        for (qsizetype i = 0; certos && i < pacotes.size(); ++i)
            certos = pacotes[i] == quadros[i].chopped(1);
        if (!certos) {
            std::fprintf(stderr, "bench_dispositivos: scale port framing cut a frame wrongly\n");
            std::exit(1);
        }
    }
    const qsizetype pedaco = state.range(0);
    int64_t pacotes = 0;
    for (auto _ : state)
        for (qsizetype i = 0; i < fluxo.size(); i += pedaco)
            pacotes += e.receber(QByteArrayView(fluxo).sliced(i, qMin(pedaco, fluxo.size() - i))).size();
    state.SetBytesProcessed(int64_t(state.iterations()) * fluxo.size());
    state.counters["packets_per_second"] = benchmark::Counter(double(pacotes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_enquadradorToledo)->ArgsProduct({{1, 7, 64, 4096}, {0, 1}});

long picoResidenteKb()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// An endless stream without the start (state.range(0) == 0) or, after one
// start character, without the stop (== 1); state.range(1) = 1 with the
// restart at a start character.
void BM_enquadradorFluxoSemFim(benchmark::State& state)
{
    vorta::EnquadradorPacotes e;
    e.setInicio("\x02");
    e.setFim("\x03");
    e.setReinicioNoInicio(state.range(1) == 1);
    if (state.range(0) == 1)
        e.receber("\x02");
    const QByteArray lixo(4096, 'A');
    const long rssAntes = picoResidenteKb();
    qsizetype pendentesMax = 0, capacidadeMax = 0;
    for (auto _ : state) {
        e.receber(lixo);
        pendentesMax = qMax(pendentesMax, e.bytesPendentes());
        capacidadeMax = qMax(capacidadeMax, e.capacidadeBuffer());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * lixo.size());
    state.counters["stream_MiB"] = double(state.iterations()) * lixo.size() / (1024.0 * 1024.0);
    state.counters["pending_bytes_max"] = double(pendentesMax);
    state.counters["buffer_capacity_max"] = double(capacidadeMax);
    state.counters["peak_rss_growth_KiB"] = double(picoResidenteKb() - rssAntes);
}
BENCHMARK(BM_enquadradorFluxoSemFim)->ArgsProduct({{0, 1}, {0, 1}})->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
