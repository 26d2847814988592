// The production-entry order list of a line with 2,000 orders for the day
// and 2,000,000 weighings in the weighing table (db/bench/ordens_bench.sql),
// on the private cluster (scripts/bench.sh): the screen's refresh and the
// statement alone. Before timing, the statement's plan is printed and must
// reach the planning tables, orders and weighings through their indexes.

#include "BancoTeste.h"
#include "Database.h"
#include "RegrasEntradaProducao.h"
#include "U_PesagemDesossa.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <cstdio>

using namespace vorta;

namespace {

TF_PesagemDesossa* g_tela = nullptr;

entrada::FiltroOrdens filtro()
{
    entrada::FiltroOrdens f;
    f.idLinha = 9001.0;
    f.data = QDate::currentDate();
    f.terminal = QStringLiteral("BENCH");
    f.controlaProducaoTerminal = 0;
    return f;
}

void BM_AtualizarListaNaTela(benchmark::State& state)
{
    for (auto _ : state) {
        g_tela->B_LocalizaClick();
        if (g_tela->Q_PesagemDesossa.recordCount() != 2000)
            state.SkipWithError("the list does not have the day's 2,000 orders");
    }
    state.counters["pedidos"] = g_tela->Q_PesagemDesossa.recordCount();
}

void BM_ConsultaOrdens(benchmark::State& state)
{
    db::Query q;
    q.setSql(entrada::sqlOrdens());
    for (auto _ : state) {
        entrada::vincularOrdens(q, filtro());
        q.open();
        if (q.recordCount() != 2000)
            state.SkipWithError("the statement does not return the day's 2,000 orders");
        q.close();
    }
}

// Prints the plan; false when one of the big tables is read whole.
bool planoUsaIndices()
{
    db::Query q;
    QStringList sql = entrada::sqlOrdens();
    sql.prepend(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS)"));
    q.setSql(sql);
    entrada::vincularOrdens(q, filtro());
    q.open();
    bool ok = true;
    std::printf("Plan of the order list:\n");
    for (q.first(); !q.eof(); q.next()) {
        const QString linha = q.field(0).asString();
        std::printf("  %s\n", qPrintable(linha));
        for (const char* tabela : {"pesagem_desossa", "ordem_producao", "tabela_pcp"})
            if (linha.contains(QStringLiteral("Seq Scan on ") + QLatin1String(tabela)))
                ok = false;
    }
    std::fflush(stdout);
    return ok;
}

} // namespace

BENCHMARK(BM_AtualizarListaNaTela)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3);
BENCHMARK(BM_ConsultaOrdens)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ClientName", "BENCH");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    teste::BancoTeste banco;
    std::printf("Loading the benchmark plant (2,000,000 weighings)...\n");
    std::fflush(stdout);
    QFile f(teste::pastaProjeto() + QStringLiteral("/db/bench/ordens_bench.sql"));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read db/bench/ordens_bench.sql\n");
        return 1;
    }
    banco.admin(QString::fromUtf8(f.readAll()));
    banco.admin(QStringLiteral("VACUUM ANALYZE"));
    auto con = banco.conectar();
    if (!planoUsaIndices()) {
        std::fprintf(stderr, "the order list reads a big table whole\n");
        return 1;
    }
    TF_PesagemDesossa tela;
    g_tela = &tela;
    tela.show();
    QApplication::processEvents();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
