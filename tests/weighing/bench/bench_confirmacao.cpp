// The recording unit on the demo plant with 2,000,000 weighings
// (db/demo + db/bench/pesagem_bench.sql, the day's order topped up to 5,000
// weighings), on the private cluster (scripts/bench.sh). Figures printed:
//   - request handed over -> COMMIT returned, median and p95, one station,
//     without labels and with both labels (rendered in the transaction,
//     handed to an in-memory printer after the commit);
//   - a bare transaction doing the same writes (the order's next number, the
//     weighing row, the capote call), and the ratio of the two medians;
//   - four stations on one order at once: confirmations per second in
//     total, p95, and duplicate numbers (must be none).
// Before timing, the plans of the look-ups the unit makes under its locks
// are printed; the program fails when one reads the weighing table whole.

#include "BancoTeste.h"
#include "Database.h"
#include "GravacaoPesagem.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using namespace vorta;
using namespace vorta::pesagem;

namespace {

// The order every timed request writes to and the plan look-ups filter on; the single-station
// series run kRodadas requests each, and the concurrent phase runs kEstacoes threads of
// kPorEstacao, 4 × 60 = 240 confirmations.
constexpr qint64 kOrdem = 10001;
constexpr int kRodadas = 200;
constexpr int kEstacoes = 4;
constexpr int kPorEstacao = 60;

struct Figuras {
    double mediana = 0;
    double p95 = 0;
};

// Takes the times by value, so sorting leaves the caller's vector in timing order. The median is
// the upper middle element; the p95 index is floor(n × 0.95), capped at n − 1. For 200 samples:
// median ms[100], p95 ms[190]. An empty series gives zeros.
Figuras figuras(std::vector<double> ms)
{
    Figuras f;
    if (ms.empty())
        return f;
    std::sort(ms.begin(), ms.end());
    f.mediana = ms[ms.size() / 2];
    f.p95 = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))];
    return f;
}

PedidoGravacao pedido(const QString& conexao, const QString& estacao)
{
    PedidoGravacao p;
    p.conexao = conexao;
    p.idOrdemProducao = kOrdem;
    p.codigoEmpresa = 1;
    p.codigoProduto = QStringLiteral("1001");
    p.sequencialProduto = 1;
    p.modo = ModoBalanca;
    p.formaEntrada = QStringLiteral("B");
    p.usuario = QStringLiteral("OPERADOR");
    p.nomeTerminal = estacao;
    p.pesoGramas = 96400;
    p.pecas = 1;
    return p;
}

// Both labels as small layouts would give them: a query on the order inside
// the transaction, the bytes kept in memory after the commit.
void comEtiquetas(PedidoGravacao& p)
{
    // Builds one renderer per label. Its query uses the connection name handed in by the recording
    // unit, so it runs inside that recording's transaction.
    auto renderizar = [](const QString& descricao) {
        return [descricao](const QString& conexao, QString&) -> std::optional<EtiquetaRenderizada> {
            db::Query q(conexao);
            q.setSql(QStringLiteral("SELECT o.id_ordem_producao || ' ' || to_char(o.data, 'DD/MM/YYYY') AS linha"
                                    "  FROM vorta_pcp.ordem_producao o WHERE o.id_ordem_producao = :id"));
            q.paramByName(QStringLiteral("id")).setAsInteger(kOrdem);
            q.open();
            return EtiquetaRenderizada{descricao, QStringLiteral("MEMORIA"),
                                       q.fieldByName(QStringLiteral("LINHA")).asString().toLatin1() + "\r\n"};
        };
    };
    p.etiquetas.destino = renderizar(QStringLiteral("destino"));
    p.etiquetas.entrada = renderizar(QStringLiteral("entrada"));
    // Every call shares one static buffer, and the mutex serialises the writes. Only the bytes of
    // the last label sent are kept.
    p.etiquetas.enviar = [](const EtiquetaRenderizada& e) {
        static std::mutex m;
        static QByteArray impressora;
        std::lock_guard<std::mutex> l(m);
        impressora = e.bytes;
    };
}

// Plans the statement with EXPLAIN without running it, printing each plan line. A line containing
// "Seq Scan on pesagem_desossa" fails this check. Because ok is combined with &=, one failure
// stays recorded for the caller.
bool plano(const char* titulo, const QString& sql, bool& ok)
{
    db::Query q;
    q.setSql(QStringLiteral("EXPLAIN ") + sql);
    q.open();
    bool inteira = false;
    std::printf("Plan of %s:\n", titulo);
    for (q.first(); !q.eof(); q.next()) {
        const QString linha = q.field(0).asString();
        std::printf("  %s\n", qPrintable(linha));
        if (linha.contains(QLatin1String("Seq Scan on pesagem_desossa")))
            inteira = true;
    }
    if (inteira)
        std::fprintf(stderr, "%s reads the weighing table whole\n", titulo);
    ok &= !inteira;
    return !inteira;
}

// All three plans are printed even after one fails, since each result is folded into ok rather
// than returned early.
bool planos()
{
    bool ok = true;
    plano("the order's next number",
          QStringLiteral("SELECT coalesce(max(numero), 0) FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = 10001"),
          ok);
    plano("the consumed-label check",
          QStringLiteral("SELECT l.id_lote_entrada, EXISTS (SELECT 1 FROM vorta_pec.pesagem_desossa pd"
                         " WHERE pd.id_lote_entrada = l.id_lote_entrada) FROM vorta_pcp.lote_entrada l"
                         " WHERE l.id_lote_entrada = ANY ('{1,2,3}'::numeric[]) ORDER BY 1 FOR UPDATE OF l"),
          ok);
    plano("the traceability look-up",
          QStringLiteral("SELECT 1 FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = 10001"
                         " AND etiqueta_rastreabilidade = 'X1234' LIMIT 1"),
          ok);
    std::fflush(stdout);
    return ok;
}

// The elapsed time is recorded for every attempt, failed ones included. An attempt counts as
// failed when it was not recorded or came back with a label warning; only the first message is
// printed, so a systematic error does not flood stderr.
int medirGravacoes(const PedidoGravacao& p, int n, std::vector<double>& ms)
{
    QElapsedTimer t;
    int falhas = 0;
    for (int i = 0; i < n; ++i) {
        t.start();
        const ResultadoGravacao r = gravarPesagem(p);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!r.gravada() || !r.avisoEtiqueta.isEmpty()) {
            if (++falhas == 1)
                std::fprintf(stderr, "not recorded: %s\n", qPrintable(r.mensagem));
        }
    }
    return falhas;
}

// The same writes with nothing around them: one transaction, the next
// number read inline, the weighing row and the capote call.
void transacaoCrua(std::vector<double>& ms, int n)
{
    // The baseline reads the next number as max + 1 inside the INSERT … SELECT itself. It takes no
    // lock of its own around that read.
    db::Conexao& c = db::Conexao::porNome(db::nomeDataBase());
    QElapsedTimer t;
    for (int i = 0; i < n; ++i) {
        t.start();
        db::emTransacao(c, [&] {
            db::Query id;
            id.setSql(QStringLiteral("SELECT nextval('vorta_pec.sq_pesagem_desossa') AS id"));
            id.open();
            const qint64 novo = id.fieldByName(QStringLiteral("ID")).value().toLongLong();
            db::Query ins;
            ins.setSql(QStringList{
                QStringLiteral("INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, numero, peso, id_ordem_producao,"),
                QStringLiteral("  usuario, sequencial_produto, data_movimento, forma_entrada, nome_terminal)"),
                QStringLiteral("SELECT :id, coalesce(max(numero), 0) + 1, 96.4, :ordem, 'OPERADOR', 1, vorta.sysdate(), 'B', 'CRUA'"),
                QStringLiteral("  FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = :ordem"),
            });
            ins.paramByName(QStringLiteral("id")).setAsInteger(novo);
            ins.paramByName(QStringLiteral("ordem")).setAsInteger(kOrdem);
            ins.execSql();
            db::Query cap;
            cap.setSql(QStringLiteral("SELECT pkg_pesagem_desossa.inserir_registro_capote(:id)"));
            cap.paramByName(QStringLiteral("id")).setAsInteger(novo);
            cap.open();
        });
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Loading the demo plant with 2,000,000 weighings...\n");
    std::fflush(stdout);
    // The database is cloned and loaded before anything else; both scripts run as the
    // administrator.
    teste::BancoTeste banco({QStringLiteral("demo"), QStringLiteral("bench/pesagem_bench.sql")});
    // The day's order up to 5,000 weighings.
    banco.admin(QStringLiteral(
        "INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,"
        "  usuario, data_movimento, nome_terminal, forma_entrada)"
        " SELECT 90000000 + n, 10001, 100000 + n, 90 + (n % 11) * 0.5, 1, 'OPERADOR', vorta.sysdate(), 'BALANCA-DEMO', 'B'"
        "   FROM generate_series(1, 5000 - (SELECT count(*) FROM vorta_pec.pesagem_desossa"
        "                                   WHERE id_ordem_producao = 10001)) n"));
    // The inserted rows use ids 90000001 to 90005000, so the sequence is moved past them. Without
    // this, the recording unit's new ids could collide with those rows.
    banco.admin(QStringLiteral("SELECT setval('vorta_pec.sq_pesagem_desossa', 100000000)"));
    // Refreshes the statistics after the bulk load, so the plans printed next reflect the
    // 2,000,000 rows.
    banco.admin(QStringLiteral("VACUUM ANALYZE"));
    auto con = banco.conectar();
    std::printf("Order %lld: %s weighings\n", kOrdem,
                qPrintable(banco.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa"
                                                           " WHERE id_ordem_producao = 10001")).toString()));
    // Nothing is timed when any look-up would read the weighing table whole.
    if (!planos())
        return 1;

    bool ok = true;
    // Warm-up: the statements are prepared once per connection.
    std::vector<double> aquecimento;
    medirGravacoes(pedido(db::nomeDataBase(), QStringLiteral("BENCH-0")), 10, aquecimento);

    std::vector<double> sem, com, crua;
    ok &= medirGravacoes(pedido(db::nomeDataBase(), QStringLiteral("BENCH-0")), kRodadas, sem) == 0;
    PedidoGravacao p = pedido(db::nomeDataBase(), QStringLiteral("BENCH-0"));
    comEtiquetas(p);
    ok &= medirGravacoes(p, kRodadas, com) == 0;
    transacaoCrua(aquecimento, 10);
    transacaoCrua(crua, kRodadas);

    const Figuras fs = figuras(sem), fc = figuras(com), fr = figuras(crua);
    std::printf("one station, no label:     median %.2f ms, p95 %.2f ms (goal: median <= 15, p95 <= 40)\n",
                fs.mediana, fs.p95);
    std::printf("one station, both labels:  median %.2f ms, p95 %.2f ms (goal: p95 <= 60)\n", fc.mediana, fc.p95);
    std::printf("bare transaction:          median %.2f ms, p95 %.2f ms\n", fr.mediana, fr.p95);
    // The ratio is guarded against a zero bare median, which an empty series would give.
    std::printf("ratio recording / bare:    %.2fx (goal <= 1.5x)\n", fr.mediana > 0 ? fs.mediana / fr.mediana : 0.0);

    // Four stations on one order.
    const qint64 antes = banco.adminValor(QStringLiteral("SELECT coalesce(max(id_pesagem_desossa), 0)"
                                                         " FROM vorta_pec.pesagem_desossa")).toLongLong();
    std::vector<std::unique_ptr<db::Conexao>> conexoes;
    // Each station gets its own named connection, Estacao0 to Estacao3, and reports as terminal
    // BENCH-1 to BENCH-4.
    for (int e = 0; e < kEstacoes; ++e)
        conexoes.push_back(banco.conectar(QStringLiteral("Estacao%1").arg(e)));
    std::vector<std::vector<double>> tempos(kEstacoes);
    std::atomic<int> falhas{0};
    // The barrier counts kEstacoes + 1 because the main thread also arrives. The clock starts only
    // once all five parties are released together.
    std::barrier inicio(kEstacoes + 1);
    std::vector<std::thread> estacoes;
    for (int e = 0; e < kEstacoes; ++e) {
        estacoes.emplace_back([&, e] {
            const PedidoGravacao pe = pedido(QStringLiteral("Estacao%1").arg(e), QStringLiteral("BENCH-%1").arg(e + 1));
            inicio.arrive_and_wait();
            // falhas is atomic because all threads add to it. Each thread writes only its own
            // tempos slot, so those vectors need no lock.
            falhas += medirGravacoes(pe, kPorEstacao, tempos[size_t(e)]);
        });
    }
    QElapsedTimer total;
    inicio.arrive_and_wait();
    total.start();
    for (auto& t : estacoes)
        t.join();
    const double segundos = double(total.nsecsElapsed()) / 1e9;
    std::vector<double> todos;
    for (const auto& t : tempos)
        todos.insert(todos.end(), t.begin(), t.end());
    const Figuras f4 = figuras(todos);
    // count(*) − count(DISTINCT numero) counts repeated numbers. For example, 240 rows with 239
    // distinct numbers gives 1.
    const qint64 duplicados =
        banco
            .adminValor(QStringLiteral("SELECT count(*) - count(DISTINCT numero) FROM vorta_pec.pesagem_desossa"
                                       " WHERE id_ordem_producao = 10001 AND id_pesagem_desossa > %1")
                            .arg(antes))
            .toLongLong();
    // Throughput is every timed confirmation over the wall time of the whole phase. For example,
    // 240 in 4 s gives 60/s.
    const double porSegundo = segundos > 0 ? double(todos.size()) / segundos : 0;
    std::printf("%d stations on one order:  %.1f confirmations/s, median %.2f ms, p95 %.2f ms, %lld duplicate numbers"
                " (goal: >= 40/s, p95 <= 100, none)\n",
                kEstacoes, porSegundo, f4.mediana, f4.p95, duplicados);
    // The exit code depends only on failures and duplicates. The printed median and p95 goals are
    // reported but not checked.
    ok &= falhas == 0 && duplicados == 0;
    // The station connections and the operator connection are released before main returns.
    conexoes.clear();
    con.reset();
    std::fflush(stdout);
    return ok ? 0 : 1;
}
