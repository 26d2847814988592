// A typical single-row lookup through our database layer against the same
// statement through raw libpq, on the private cluster (scripts/bench.sh).

#include "BancoTeste.h"
#include "Database.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCoreApplication>

using namespace vorta;

namespace {

// Globals that main fills in before it runs the benchmarks. g_con points into the connection that
// main's local `con` owns, so it is valid only while main is running. Of the three, only g_raw is
// read by the benchmark bodies.
teste::BancoTeste* g_banco = nullptr;
db::Conexao* g_con = nullptr;
PGconn* g_raw = nullptr;

// Each iteration builds a fresh Query, binds the code, opens it and reads the field by name, so
// all of that is inside the timed cost. The code alternates between the two rows that main
// inserts, so consecutive lookups never ask for the same key twice.
void BM_CamadaVorta(benchmark::State& state)
{
    double codigo = 1;
    for (auto _ : state) {
        db::Query q;
        q.setSql(QStringLiteral("select RAZAO_SOCIAL NOME from VORTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
        q.paramByName(QStringLiteral("empresa")).setAsFloat(codigo);
        q.open();
        QString nome = q.fieldByName(QStringLiteral("NOME")).asString();
        benchmark::DoNotOptimize(nome);
        // 1 becomes 2 and 2 becomes 1, so each pair of iterations reads both seeded rows once.
        codigo = codigo == 1 ? 2 : 1;
    }
}

// PQexecParams sends text parameters through the unnamed statement, so every iteration is parsed
// and planned again by the server. This is the baseline with no statement reuse.
void BM_LibpqBruto(benchmark::State& state)
{
    int codigo = 1;
    for (auto _ : state) {
        const std::string p = std::to_string(codigo);
        const char* valores[] = {p.c_str()};
        PGresult* r = PQexecParams(g_raw, "select RAZAO_SOCIAL NOME from VORTA_FIS.EMPRESA WHERE Codigo_Empresa=$1", 1,
                                   nullptr, valores, nullptr, nullptr, 0);
        // A lookup counts as good only when it returns exactly one row. SkipWithError marks the
        // run as failed in the report.
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1)
            state.SkipWithError("lookup failed");
        // The unquoted alias NOME reaches libpq folded to lowercase by the server, so the field
        // has to be looked up as "nome".
        QString nome = QString::fromUtf8(PQgetvalue(r, 0, PQfnumber(r, "nome")));
        benchmark::DoNotOptimize(nome);
        PQclear(r);
        codigo = codigo == 1 ? 2 : 1;
    }
}

// The statement is prepared once, outside the timed loop, so the loop measures only execution.
void BM_LibpqPreparado(benchmark::State& state)
{
    PGresult* p = PQprepare(g_raw, "bench_emp", "select RAZAO_SOCIAL NOME from VORTA_FIS.EMPRESA WHERE Codigo_Empresa=$1", 1,
                            nullptr);
    PQclear(p);
    int codigo = 1;
    for (auto _ : state) {
        const std::string s = std::to_string(codigo);
        const char* valores[] = {s.c_str()};
        PGresult* r = PQexecPrepared(g_raw, "bench_emp", 1, valores, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1)
            state.SkipWithError("lookup failed");
        // The single column is read by index 0, which skips the name lookup that the other two
        // benchmarks pay for.
        QString nome = QString::fromUtf8(PQgetvalue(r, 0, 0));
        benchmark::DoNotOptimize(nome);
        PQclear(r);
        codigo = codigo == 1 ? 2 : 1;
    }
    // The statement name lives on the shared g_raw session. Each of the three repetitions calls
    // this function again, and PQprepare under the same name would fail unless it is deallocated
    // here.
    PQclear(PQexec(g_raw, "DEALLOCATE bench_emp"));
}

} // namespace

// Every variant runs exactly 10000 iterations, repeated 3 times. The layer's benchmark also
// reports each repetition alongside the aggregates.
BENCHMARK(BM_CamadaVorta)->Iterations(10000)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(BM_LibpqBruto)->Iterations(10000)->Repetitions(3);
BENCHMARK(BM_LibpqPreparado)->Iterations(10000)->Repetitions(3);

// The Qt application object exists before any Qt-based database code runs. Benchmark flags are
// consumed by Initialize before the test database is set up and seeded with the two companies the
// lookups alternate between.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    teste::BancoTeste banco;
    banco.admin(QStringLiteral("insert into vorta_fis.empresa (codigo_empresa, razao_social) values "
                               "(1, 'Frigorífico Vale Verde Ltda'), (2, 'Frigorífico Vale Verde - Unidade Serra')"));
    g_banco = &banco;
    auto con = banco.conectar();
    g_con = con.get();
    g_raw = banco.conectarLibpq();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // g_raw is a plain libpq session from conectarLibpq, so it is closed here by hand. `con` and
    // `banco` are released when main returns.
    PQfinish(g_raw);
    return 0;
}
