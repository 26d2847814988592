// The weighing screen's start-up reads on the demo plant with 2,000,000
// weighings (db/demo + db/bench/pesagem_bench.sql), on the private cluster
// (scripts/bench.sh): every statement the start-up runs for one order, and
// the grid, totals and next-number statements alone. Before timing, the
// plans of the statements that reach the weighing table are printed; the
// program fails when one reads that table whole or misses its indexes.

#include "BancoTeste.h"
#include "ConsultasPesagem.h"
#include "Database.h"
#include "InicioPesagem.h"
#include "TotaisPesagem.h"
#include "U_VORTA.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace vorta;
using namespace vorta::pesagem;

namespace {

// Times the weighing screen's start-up reads with Google Benchmark against a loaded test database.
// main loads and analyses that database, opens a connection and takes today's date from the server
// into g_hoje. It then checks the plans of four weighing-table statements and returns 1 if any
// fails, before any timing. Each benchmark rebuilds its context and filters from the fixed order,
// table and company constants, so its iterations share no state beyond the open connection and
// g_hoje.
constexpr double kOrdem = 10001;
constexpr double kTabela = 1001;
constexpr double kEmpresa = 1;
const QString kEstacao = QStringLiteral("BALANCA-DEMO");
// Stays an invalid date until main sets it, so contexto, filtroTotais and planosUsamIndices give
// correct filters only when called after that.
QDate g_hoje;

ContextoPesagem contexto()
{
    ContextoPesagem c;
    c.linha.ID_LINHA_PRODUCAO = 101;
    c.linha.CODIGO_EMPRESA = kEmpresa;
    c.linha.forma_entrada_padrao = QStringLiteral("B");
    c.linha.CODIGO_ALMOXARIFADO_PRODUCAO = 10.0;
    c.ordem.ID_ORDEM_PRODUCAO = kOrdem;
    c.ordem.ID_TABELA_PCP = kTabela;
    c.ordem.ORIGEM = QStringLiteral("PCP");
    c.ordem.ID_FAMILIA = 1.0;
    c.ordem.CODIGO_PRODUTO = QStringLiteral("1001");
    c.dataProducao = g_hoje;
    c.NomeTerminal = kEstacao;
    return c;
}

// Closes first so one Query can be reused for a new statement. Parameters are bound by name after
// setSql, then open runs the statement.
void abrir(db::Query& q, const QStringList& sql, const QList<QPair<QString, QVariant>>& parametros)
{
    q.close();
    q.setSql(sql);
    for (const auto& [nome, valor] : parametros)
        q.paramByName(nome).setValue(valor);
    q.open();
}

void principal(db::Query& q)
{
    abrir(q, sql::principal(), {{QStringLiteral("ID_ORDEM_PRODUCAO"), kOrdem}, {QStringLiteral("ID_LOCAL_PRODUCAO"), 0}});
}

FiltroTotais filtroTotais()
{
    FiltroTotais f;
    f.idTabelaPcp = kTabela;
    f.codigoProduto = QStringLiteral("1001");
    f.codigoProdutoPrincipal = QStringLiteral("1001");
    f.tipoLinha = QStringLiteral("PCP");
    f.dataProducao = g_hoje;
    return f;
}

// Everything the screen reads between being shown and being ready, in the
// start-up's order (the order list, configuration, station, parameters,
// addresses, permissions, tares, next number, lookups, the grid, totals and
// grid again twice as the start-up refreshes them, the product's tares and
// containers).
bool inicioCompleto()
{
    const ContextoPesagem c = contexto();
    const auto ordens = carregarOrdens(filtroOrdens(c));
    // A true result from verificarOrdem ends the start-up early with false, and BM_InicioCompleto
    // reports that as an error.
    if (verificarOrdem(ordens, kOrdem, kTabela))
        return false;
    const ConfiguracaoPesagem cfg = carregarConfiguracao(kEmpresa);
    const auto balancas = carregarBalancas(kEmpresa, kEstacao);
    carregarPortasBalanca(kEmpresa, kEstacao);
    const ParametrosProducao par = carregarParametros(kEmpresa);
    // One Query serves every read whose rows are not inspected. The grid keeps its own Query
    // because its row count decides the result.
    db::Query q;
    abrir(q, sql::parametrosVendas(), {{QStringLiteral("codigo_empresa"), kEmpresa}});
    abrir(q, sql::parametroNumeroEtiqueta(), {{QStringLiteral("codigo_empresa"), kEmpresa}});
    abrir(q, sql::parametroConfigVorta(), {});
    abrir(q, sql::enderecamento(), {{QStringLiteral("codigo_almoxarifado"), 10.0}});
    const PermissoesOperador p = carregarPermissoes();
    derivarModoEntrada(c.linha.forma_entrada_padrao, c.ordem.Data_Abate.isValid(), p, false);
    limitesGancheira(par.pecas_maxima_gancheira);
    carregarTarasEmpresa(kEmpresa);
    proximoNumeroCarcaca(kOrdem);
    abrir(q, sql::especie(), {{QStringLiteral("usuario"), QStringLiteral("OPERADOR")},
                              {QStringLiteral("codigo_empresa"), kEmpresa},
                              {QStringLiteral("familia"), 1.0},
                              {QStringLiteral("ORIGEM"), QStringLiteral("PCP")}});
    abrir(q, sql::siglaTipificacao(), {});
    abrir(q, sql::qualidadeCarcaca(), {});
    db::Query grade;
    principal(grade);
    verifica_habilitado_ue(db::nomeDataBase(), kEmpresa);
    // Two more totals-then-grid passes, so one start-up runs the grid statement three times and
    // the totals twice.
    for (int i = 0; i < 2; ++i) {
        carregarTotais(filtroTotais());
        principal(grade);
    }
    carregarTarasProduto(QStringLiteral("1001"));
    abrir(q, sql::recipienteIndustrial(), {});
    abrir(q, sql::sugestaoRecipiente(), {{QStringLiteral("id_linha_producao"), 101.0},
                                         {QStringLiteral("codigo_produto"), QStringLiteral("1001")}});
    // Succeeds only when at least one scale was found for the station, the stock-control version
    // is positive and the last grid open listed at least 2000 rows.
    return !balancas.isEmpty() && cfg.versaoControleEstoque > 0 && grade.recordCount() >= 2000;
}

void BM_InicioCompleto(benchmark::State& state)
{
    for (auto _ : state)
        if (!inicioCompleto())
            state.SkipWithError("the start-up reads did not find the demo order");
}

void BM_Principal(benchmark::State& state)
{
    db::Query q;
    // q is declared outside the loop, so each iteration closes and reopens the same Query. The
    // counter after the loop reports the last open's row count.
    for (auto _ : state) {
        principal(q);
        if (q.recordCount() < 2000)
            state.SkipWithError("the grid does not list the order's weighings");
    }
    state.counters["linhas"] = q.recordCount();
}

void BM_Total(benchmark::State& state)
{
    for (auto _ : state) {
        const TotaisPesagem t = carregarTotais(filtroTotais());
        if (t.produto.quantidadeRegistrada < 2000)
            state.SkipWithError("the totals miss the order's weighings");
    }
}

void BM_NumeroPesagem(benchmark::State& state)
{
    // Fails unless the next carcass number for the order is at least 3000.
    for (auto _ : state)
        if (proximoNumeroCarcaca(kOrdem) < 3000)
            state.SkipWithError("wrong next number");
}

// Prints the plan; false when the weighing table is read whole or the
// named index is not used.
bool plano(const char* titulo, const QStringList& sql, const QList<QPair<QString, QVariant>>& parametros,
           const char* indice)
{
    db::Query q;
    QStringList s = sql;
    // The EXPLAIN prefix becomes the first element of the SQL list. With ANALYZE the statement
    // really runs, so the printed plan shows actual rows and buffers.
    s.prepend(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS)"));
    abrir(q, s, parametros);
    bool semLeituraInteira = true;
    // With no index name, only the whole-table check can fail.
    bool usaIndice = indice == nullptr;
    std::printf("Plan of %s:\n", titulo);
    for (q.first(); !q.eof(); q.next()) {
        const QString linha = q.field(0).asString();
        std::printf("  %s\n", qPrintable(linha));
        if (linha.contains(QLatin1String("Seq Scan on pesagem_desossa")))
            semLeituraInteira = false;
        // This is a plain substring test. For example, "pesagem_desossa_ordem" is also found in a
        // line naming pesagem_desossa_ordem_numero_ix.
        if (indice && linha.contains(QLatin1String(indice)))
            usaIndice = true;
    }
    std::fflush(stdout);
    if (!semLeituraInteira || !usaIndice)
        std::fprintf(stderr, "%s: the weighing table is read whole or %s is not used\n", titulo, indice ? indice : "");
    return semLeituraInteira && usaIndice;
}

bool planosUsamIndices()
{
    const QDate d = g_hoje;
    bool ok = true;
    // &= does not stop at the first failure, so every plan is printed even after one fails.
    ok &= plano("Q_NumeroPesagem", sql::numeroPesagem(), {{QStringLiteral("ID_ORDEM_PRODUCAO"), kOrdem}},
                "pesagem_desossa_ordem_numero_ix");
    ok &= plano("Q_Principal", sql::principal(),
                {{QStringLiteral("ID_ORDEM_PRODUCAO"), kOrdem}, {QStringLiteral("ID_LOCAL_PRODUCAO"), 0}},
                "pesagem_desossa_ordem");
    ok &= plano("Q_Total", sql::total(),
                {{QStringLiteral("ID_TABELA_PCP"), kTabela},
                 {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("1001")},
                 {QStringLiteral("CODIGO_PRODUTO_PRINCIPAL"), QStringLiteral("1001")},
                 {QStringLiteral("TIPO_LINHA"), QStringLiteral("PCP")},
                 {QStringLiteral("DATA_PRODUCAO"), d}},
                "pesagem_desossa_ordem");
    ok &= plano("the container suggestion", sql::sugestaoRecipiente(),
                {{QStringLiteral("id_linha_producao"), 101.0}, {QStringLiteral("codigo_produto"), QStringLiteral("1001")}},
                "pesagem_desossa_produto_data_ix");
    return ok;
}

} // namespace

// Fixed counts make each benchmark's work the same from run to run. Here 20 iterations times 3
// repetitions gives 60 full start-ups.
BENCHMARK(BM_InicioCompleto)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(BM_Principal)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3);
BENCHMARK(BM_Total)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3);
BENCHMARK(BM_NumeroPesagem)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Initialize removes the benchmark flags from argc and argv before the database is loaded.
    benchmark::Initialize(&argc, argv);
    std::printf("Loading the demo plant with 2,000,000 weighings...\n");
    std::fflush(stdout);
    teste::BancoTeste banco({QStringLiteral("demo"), QStringLiteral("bench/pesagem_bench.sql")});
    // Refreshes planner statistics after the bulk load, so the plan checks see the loaded row
    // counts rather than an empty table's.
    banco.admin(QStringLiteral("VACUUM ANALYZE"));
    // The connection is held in con until main returns, and every Query here runs on it.
    auto con = banco.conectar();
    // Taking the server's date keeps the date filters in step with the database clock.
    g_hoje = dataHoraServidor().date();
    // A failed plan check exits with 1 without timing anything.
    if (!planosUsamIndices())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
