// Weighing screen figures. A program with sections, not a test: it prints
// what it measures and exits non-zero when a figure misses its target.
//
//   bench_pesagem              capture throughput (widget-free core)
//   bench_pesagem idade [s]    age of the delivered frame with TempoEspera
//                              100 ms at 100 frames/s over a pseudo-terminal
//                              (60 s unless given)

#include "FilaQuadros.h"
#include "LeituraPeso.h"

#include "PacoteDados.h"
#include "PortaSerial.h"
#include "Rotinas.h"
#include "SimProtocolos.h"
#include "SimPty.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace vorta;
using namespace vorta::pesagem;

namespace {

// Capture rate, in frames per second, that both parsing routines must reach; secaoCaptura returns
// 1 if either measures below it.
constexpr double kMetaQuadrosPorSegundo = 200000;
// Largest allowed age, in milliseconds, of a delivered frame; secaoIdade compares the single worst
// age against it, not a percentile.
constexpr qint64 kMetaIdadeMs = 150;

// Builds one Toledo frame for a weight in grams, divided by 1000 into kilograms, so 12345 g
// becomes 12.345.
QByteArray toledo(qint64 gramas, bool estavel)
{
    sim::Layout l = sim::layoutPadrao(sim::Protocolo::Toledo);
    return sim::quadroToledo(l, sim::Leitura{double(gramas) / 1000.0, estavel, 0, 0});
}

// Builds the same reading in the fixed layout that the parameterised routine is set up to parse in
// secaoCaptura.
QByteArray generico(qint64 gramas, bool estavel)
{
    return sim::quadroFixo(sim::layoutPadrao(sim::Protocolo::Fixa), sim::Leitura{double(gramas) / 1000.0, estavel, 0, 0});
}

// A shift's worth of frames: boxes put on, settling, wobbling, taken off.
std::vector<QString> turno(QByteArray (*quadro)(qint64, bool))
{
    // Conversion to QString happens here, once, so medirCaptura's timed loop covers only
    // interpretar.
    std::vector<QString> r;
    // Fixed seed: every run replays the same shift, so figures from different runs are comparable.
    quint32 x = 12345;
    for (int c = 0; c < 200; ++c) {
        // Linear congruential step; the unsigned product wraps modulo 2^32 by definition.
        x = x * 1103515245u + 12345u;
        // Box weights range from 2000 to 31999 g.
        const qint64 peso = 2000 + qint64(x % 30000);
        // Each box is 15 frames: four unstable rising quarters, six stable, four unstable falling
        // quarters down to 0, and one stable zero. Over 200 boxes that gives 3000 frames. With
        // peso 10000 the rise is 2500, 5000, 7500 and 10000, using integer division.
        for (int i = 1; i <= 4; ++i)
            r.push_back(QString::fromLatin1(quadro(peso * i / 4, false)));
        for (int i = 0; i < 6; ++i)
            r.push_back(QString::fromLatin1(quadro(peso, true)));
        for (int i = 3; i >= 0; --i)
            r.push_back(QString::fromLatin1(quadro(peso * i / 4, false)));
        r.push_back(QString::fromLatin1(quadro(0, true)));
    }
    return r;
}

// Runs a fresh reader over the shift 2,000,000 times and returns the rate. The confirmation count
// is printed as a sanity figure but never checked.
double medirCaptura(const char* nome, const ConfiguracaoCaptura& cfg, const std::vector<QString>& quadros)
{
    LeituraPeso l;
    l.configurar(cfg);
    l.setPesando(true);
    l.setNovaPesagem(true);
    // The screen facts stay fixed for the whole loop, so every frame is judged under the same
    // conditions.
    FatosTela f;
    f.automatica = true;
    f.taras.carretilha = 300;
    f.pesoMinimoBalanca = 500;
    const qint64 total = 2000000;
    qint64 confirmacoes = 0;
    QElapsedTimer t;
    t.start();
    for (qint64 i = 0; i < total; ++i)
        confirmacoes += l.interpretar(quadros[size_t(i) % quadros.size()], f).pressionarConfirma;
    const double s = double(t.nsecsElapsed()) / 1e9;
    // Rate is frames divided by seconds: 2,000,000 frames in 4 s gives 500,000 frames/s.
    const double taxa = double(total) / s;
    std::printf("  %-28s %10.0f frames/s  (%lld frames in %.2f s, %lld confirmations)\n", nome, taxa,
                static_cast<long long>(total), s, static_cast<long long>(confirmacoes));
    return taxa;
}

int secaoCaptura()
{
    std::printf("capture (widget-free LeituraPeso), target >= %.0f frames/s\n", kMetaQuadrosPorSegundo);
    ConfiguracaoCaptura toledoCfg;
    toledoCfg.balanca = QStringLiteral("TOLEDO");
    toledoCfg.rotinaGenerica = false;
    toledoCfg.caracterInicio = 2;
    toledoCfg.caracterFim = 13;
    toledoCfg.numeroDecimais = 3;
    ConfiguracaoCaptura genericaCfg;
    genericaCfg.rotinaGenerica = true;
    genericaCfg.caracterInicio = 2;
    genericaCfg.caracterFim = 3;
    genericaCfg.posicoesEstab = 2;
    genericaCfg.posicoesPeso = 3;
    genericaCfg.tamanhoString = 6;
    genericaCfg.numeroDecimais = 3;
    genericaCfg.caracterEstab = QStringLiteral("E");
    // Each configuration is timed on frames of its own protocol.
    const double a = medirCaptura("fixed routine, Toledo", toledoCfg, turno(&toledo));
    const double b = medirCaptura("parameterised routine", genericaCfg, turno(&generico));
    const bool ok = a >= kMetaQuadrosPorSegundo && b >= kMetaQuadrosPorSegundo;
    std::printf("  %s\n", ok ? "OK" : "BELOW TARGET");
    return ok ? 0 : 1;
}

int secaoIdade(int segundos)
{
    std::printf("frame age: TempoEspera 100 ms, 100 frames/s over a pseudo-terminal, %d s, target <= %lld ms\n", segundos,
                static_cast<long long>(kMetaIdadeMs));
    // Without a pseudo-terminal nothing can be measured, so the section fails rather than
    // reporting an empty result.
    sim::PseudoTerminal pty;
    QString erro;
    if (!pty.abrir(&erro)) {
        std::printf("  no pseudo-terminal: %s\n", qPrintable(erro));
        return 1;
    }
    PortaSerial porta;
    PacoteDados pacote;
    // The port reads the slave end, and the writer thread below writes to the master.
    porta.setNomePorta(pty.caminhoEscravo());
    TParametrizacaoPeriferico p;
    p.CaracterInicio = 2;
    p.CaracterFim = 3;
    // The framer is configured before the port opens and before it is attached to the packet
    // source.
    configurarEnquadradorBalanca(pacote.enquadrador(), p);
    if (!porta.abrir()) {
        std::printf("  cannot open %s: %s\n", qPrintable(pty.caminhoEscravo()), qPrintable(porta.ultimoErro()));
        return 1;
    }
    pacote.setPorta(&porta);
    FilaQuadros fila;
    fila.setTempoEspera(100);
    // Data path: writer thread, pseudo-terminal, port, PacoteDados, then FilaQuadros::receber. The
    // queue holds each frame for 100 ms and counts the frames it replaces.
    QObject::connect(&pacote, &PacoteDados::pacote, &fila, &FilaQuadros::receber);

    ConfiguracaoCaptura cfg;
    cfg.rotinaGenerica = true;
    cfg.posicoesEstab = 2;
    cfg.posicoesPeso = 3;
    cfg.tamanhoString = 6;
    cfg.numeroDecimais = 3;
    cfg.caracterEstab = QStringLiteral("E");
    LeituraPeso leitura;
    leitura.configurar(cfg);
    leitura.setPesando(true);
    FatosTela fatos;

    // The scale sends on its own clock, whatever the screen is doing.
    using Relogio = std::chrono::steady_clock;
    // 100 frames a second: 60 s gives 6000 frames, one slot each.
    const size_t quadros = size_t(segundos) * 100;
    // One atomic per frame, because the writer thread stores the times and the event-loop thread
    // reads them. The release/acquire pair makes a stored time visible to the reader.
    std::vector<std::atomic<qint64>> escritoEm(quadros);
    const Relogio::time_point inicio = Relogio::now();
    auto ms = [inicio] { return std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - inicio).count(); };
    const sim::Layout layout = sim::layoutPadrao(sim::Protocolo::Fixa);
    std::thread escritor([&] {
        for (size_t i = 0; i < quadros; ++i) {
            // The time is taken before the write, so the age includes the write itself.
            escritoEm[i].store(ms(), std::memory_order_release);
            // Weights 1.000 kg and up, one per frame: the weight names the frame.
            pty.escrever(sim::quadroFixo(layout, sim::Leitura{double(1000 + qint64(i)) / 1000.0, true, 0, 0}));
            // Sleeping until an absolute deadline of (i+1)*10 ms keeps late wake-ups from piling
            // up: frame 1 goes out at 10 ms even if frame 0 was slow.
            std::this_thread::sleep_until(inicio + std::chrono::milliseconds(10 * qint64(i + 1)));
        }
    });
    std::vector<qint64> idades;
    QObject::connect(&fila, &FilaQuadros::quadroPronto, [&](const QString& q, qint64) {
        const ResultadoQuadro r = leitura.interpretar(q, fatos);
        // The weight names the frame: 1.234 kg is read back as 1234, which is frame 234. Frames
        // not shown, or outside the range, are skipped.
        const qint64 i = r.bruto - 1000;
        if (r.exibir && i >= 0 && size_t(i) < quadros)
            idades.push_back(ms() - escritoEm[size_t(i)].load(std::memory_order_acquire));
    });
    // The extra 300 ms after the last write lets the final frames pass the 100 ms wait before the
    // loop quits.
    QTimer::singleShot(segundos * 1000 + 300, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    escritor.join();
    // Every frame is written, so proximo - 1000 equals quadros.
    const qint64 proximo = 1000 + qint64(quadros);

    if (idades.empty()) {
        std::printf("  no frame delivered\n");
        return 1;
    }
    std::sort(idades.begin(), idades.end());
    // Percentile index is floor(q*n), clamped to n-1: for 6000 ages, p99 is element 5940.
    auto pct = [&idades](double q) { return idades[std::min(idades.size() - 1, size_t(q * double(idades.size())))]; };
    std::printf("  frames written %lld, delivered %zu, replaced %lld\n", static_cast<long long>(proximo - 1000), idades.size(),
                static_cast<long long>(fila.substituidos()));
    std::printf("  age of the delivered frame: p50 %lld ms, p99 %lld ms, max %lld ms\n", static_cast<long long>(pct(0.5)),
                static_cast<long long>(pct(0.99)), static_cast<long long>(idades.back()));
    const bool ok = idades.back() <= kMetaIdadeMs;
    std::printf("  %s\n", ok ? "OK" : "ABOVE TARGET");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String("idade"))
        return secaoIdade(args.size() > 1 ? qMax(1, args.at(1).toInt()) : 60);
    return secaoCaptura();
}
