// The weighing screen end to end (a program that prints figures, not a
// test), offscreen on the private cluster (scripts/bench.sh):
//
//   bench_tela_pesagem [SECONDS]
//
// 1. Start-up: the screen of order 10001 on the demo plant with 2,000,000
//    weighings (db/demo + db/bench/pesagem_bench.sql), from show to ready,
//    ten openings (the station opens no port: device waits are not counted).
// 2. Display latency: a network scale on loopback sends 50 frames a second,
//    each with its own weight; for every frame the time from its write to
//    the moment the screen shows its weight (labels repainted). SECONDS
//    defaults to 10 (60 is the plant's measure).

#include "BancoTeste.h"
#include "ConexoesBalanca.h"
#include "Database.h"
#include "SimProtocolos.h"
#include "TarasPesagem.h"
#include "U_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace vorta;
using namespace vorta::pesagem;
using Relogio = std::chrono::steady_clock;

namespace {

ContextoPesagem contexto(const teste::BancoTeste& banco)
{
    ContextoPesagem c;
    c.linha.ID_LINHA_PRODUCAO = 101;
    c.linha.CODIGO_EMPRESA = 1;
    c.linha.forma_entrada_padrao = QStringLiteral("B");
    c.linha.CODIGO_ALMOXARIFADO_PRODUCAO = 10;
    c.linha.id_endereco_almoxarifado = 1001;
    c.ordem.ID_ORDEM_PRODUCAO = 10001;
    c.ordem.ID_TABELA_PCP = 1001;
    c.ordem.SITUACAO = QStringLiteral("P");
    c.ordem.SITUACAO_TABELA_PCP = QStringLiteral("Iniciada");
    c.ordem.ORIGEM = QStringLiteral("PCP");
    c.ordem.OPERACAO = QStringLiteral("N");
    c.ordem.FORMA_MOVIMENTACAO = QStringLiteral("P");
    c.ordem.ID_FAMILIA = 1;
    c.ordem.CODIGO_PRODUTO = QStringLiteral("1001");
    c.dataProducao = banco.adminValor(QStringLiteral("SELECT data FROM vorta_pcp.ordem_producao WHERE id_ordem_producao = 10001")).toDate();
    c.NomeTerminal = QStringLiteral("BALANCA-DEMO");
    c.numero_decimais = 3;
    c.localizarOrdem = [](double) { return std::nullopt; };
    c.definirTabelaParada = [](double) {};
    c.iniciarParada = [](double) {};
    c.registrarAtividade = [] {};
    return c;
}

double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p / 100.0 * double(v.size())));
    return v[i];
}

bool esperar(const std::function<bool()>& c, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!c()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int segundos = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    std::printf("Loading the demo plant with 2,000,000 weighings...\n");
    std::fflush(stdout);
    teste::BancoTeste banco({QStringLiteral("demo"), QStringLiteral("bench/pesagem_bench.sql")});
    banco.admin(QStringLiteral(
        "UPDATE vorta_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao = 10001;"
        "UPDATE vorta.config_vorta SET versao_controle_estoque = 1, utiliza_rendimento = 0;"
        "UPDATE vorta_pcp.parametro_balanca SET tipo_leitor = 'L', porta_leitor = NULL, terminal_sem_porta_serial = 1"
        " WHERE estacao = 'BALANCA-DEMO' AND codigo_empresa = 1;"));
    banco.admin(QStringLiteral("VACUUM ANALYZE"));
    auto conexao = banco.conectar();

    // 1. Start-up, show to ready.
    std::vector<double> inicio;
    for (int i = 0; i < 10; ++i) {
        TF_PesagemDesossaDetalhe tela(contexto(banco));
        tela.show();
        if (!esperar([&] { return tela.iniciada(); }, 10000)) {
            std::fprintf(stderr, "the screen did not start\n");
            return 1;
        }
        inicio.push_back(double(tela.tempoInicioMs()));
        tela.hide();
    }
    std::printf("start-up, show to ready (10 openings, ms): p50 %.0f, max %.0f\n", percentil(inicio, 50),
                *std::max_element(inicio.begin(), inicio.end()));

    // 2. Frame written -> weight shown, 50 frames a second.
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost);
    banco.admin(QStringLiteral("UPDATE vorta_pcp.parametro_balanca SET terminal_sem_porta_serial = 0, sleep = 0"
                               " WHERE estacao = 'BALANCA-DEMO' AND codigo_empresa = 1;"
                               "UPDATE vorta_pcp.parametro_balanca_item SET ip_porta = %1 WHERE id_parametro_balanca_item = 1")
                    .arg(servidor.serverPort()));
    TF_PesagemDesossaDetalhe tela(contexto(banco));
    tela.show();
    QTcpSocket* cliente = nullptr;
    if (!esperar([&] { return tela.iniciada() && (cliente = servidor.nextPendingConnection()) != nullptr; }, 10000)
        || !esperar([&] { return tela.conexoesBalanca()->conectada(); }, 5000)) {
        std::fprintf(stderr, "the screen did not connect to the scale\n");
        return 1;
    }
    tela.SpeedButton10->click(); // the weighing opens
    const int total = segundos * 50;
    std::vector<Relogio::time_point> escrito(size_t(total) + 1);
    std::vector<double> latencias;
    latencias.reserve(size_t(total));
    std::atomic<int> escritos{0};
    QObject::connect(&tela, &TF_PesagemDesossaDetalhe::quadroExibido, [&](qint64) {
        const auto agora = Relogio::now();
        const std::optional<qint64> g = gramasDeTexto(tela.Label8->text());
        if (!g)
            return;
        const qint64 seq = *g - 10000;
        if (seq >= 1 && seq <= escritos.load())
            latencias.push_back(std::chrono::duration<double, std::milli>(agora - escrito[size_t(seq)]).count());
    });
    // Written from a thread of its own on the socket's descriptor, so the
    // write times do not depend on the screen's event loop.
    const int fd = int(cliente->socketDescriptor());
    const sim::Layout layout = sim::layoutPadrao(sim::Protocolo::Fixa);
    std::thread escritor([&] {
        auto proximo = Relogio::now();
        for (int seq = 1; seq <= total; ++seq) {
            proximo += std::chrono::milliseconds(20);
            std::this_thread::sleep_until(proximo);
            const QByteArray q = sim::quadroFixo(layout, sim::Leitura{(10000.0 + seq) / 1000.0, true, 0, 0});
            escrito[size_t(seq)] = Relogio::now();
            escritos.store(seq);
            if (::write(fd, q.constData(), size_t(q.size())) != q.size())
                return;
        }
    });
    std::printf("Display latency at 50 frames/s for %d s...\n", segundos);
    std::fflush(stdout);
    // The real event loop, as the station runs it (QTest::qWait sleeps
    // between its rounds and would add its own delay to every frame).
    QEventLoop laco;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (escritos.load() >= total)
            QTimer::singleShot(200, &laco, &QEventLoop::quit);
    });
    vigia.start(100);
    QTimer::singleShot((segundos + 5) * 1000, &laco, &QEventLoop::quit);
    laco.exec();
    escritor.join();
    std::printf("frame written -> shown: %zu of %d frames shown, p50 %.2f ms, p99 %.2f ms, max %.2f ms"
                " (goal p50 <= 5 ms, p99 <= 30 ms)\n",
                latencias.size(), total, percentil(latencias, 50), percentil(latencias, 99),
                latencias.empty() ? 0.0 : *std::max_element(latencias.begin(), latencias.end()));
    return latencias.empty() ? 1 : 0;
}
