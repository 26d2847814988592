// Reading labels and feeding pallets on the demo plant with 2,000,000
// weighings, 5,000,000 stock labels and 200,000 quarterings (db/demo +
// db/bench/pesagem_bench.sql + db/bench/leitura_bench.sql), on the private
// cluster (scripts/bench.sh). Figures printed:
//   - a 12-character box code read in mode "Leitor e Balança" -> validated
//     (validarEtiquetaCaixa), median and p95 over labels spread over the
//     table;
//   - a tendal pallet of 50 boxes confirmed (load, shares, 50 re-validated
//     boxes and weighing rows, dismantle, COMMIT), and its statements per
//     box;
//   - a group of 2,000 boxes loaded, median and p95;
//   - a grouped confirm that consumes 200 boxes (split with new and
//     remainder labels, complete pallets dismantled, the weighing, COMMIT);
//   - an ordinary pallet of 50 boxes read label by label (LeituraLote: each
//     box's label check and weighing in one transaction), and its statements
//     per box.
// Before timing, the plans of the look-ups are printed; the program fails
// when one reads lote_entrada, pesagem_desossa or quarteio whole.
//
// Statements are counted by the connection (every request it sends: the
// statements, BEGIN/COMMIT, savepoints, PREPAREs). A pallet kind runs at
// 10 and at 50 boxes, after a 2-box pallet of the same kind has prepared
// the statements of its path. Within a run, the statements from the start
// of one box to the start of the next are the per-box count; every such
// interval must be the same, and so must the per-box count and the rest
// (the fixed part: listing, locks, dismantle, COMMIT) at both sizes, or the
// program fails: the cost of a pallet must grow by a constant number of
// statements per box.

#include "AlimentacaoPallet.h"
#include "BancoTeste.h"
#include "Database.h"
#include "GravacaoPesagem.h"
#include "LeituraLote.h"
#include "ValidacaoEtiqueta.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <vector>

using namespace vorta;
using namespace vorta::pesagem;

namespace {

constexpr int kLeituras = 300;
constexpr int kCargas = 30;
constexpr int kConfirmacoesGrupo = 5;

struct Figuras {
    double mediana = 0;
    double p95 = 0;
    double maximo = 0;
};

Figuras figuras(std::vector<double> ms)
{
    Figuras f;
    if (ms.empty())
        return f;
    std::sort(ms.begin(), ms.end());
    f.mediana = ms[ms.size() / 2];
    f.p95 = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))];
    f.maximo = ms.back();
    return f;
}

double msDesde(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

bool plano(const char* titulo, const QString& sql)
{
    db::Query q;
    q.setSql(QStringLiteral("EXPLAIN ") + sql);
    q.open();
    bool inteira = false;
    std::printf("Plan of %s:\n", titulo);
    for (q.first(); !q.eof(); q.next()) {
        const QString linha = q.field(0).asString();
        std::printf("  %s\n", qPrintable(linha));
        for (const char* tabela : {"Seq Scan on lote_entrada", "Seq Scan on pesagem_desossa", "Seq Scan on quarteio"})
            if (linha.contains(QLatin1String(tabela)))
                inteira = true;
    }
    if (inteira)
        std::fprintf(stderr, "%s reads a large table whole\n", titulo);
    return !inteira;
}

bool planos()
{
    bool ok = true;
    ok &= plano("the label by box number",
                QStringLiteral("SELECT * FROM vorta_pcp.lote_entrada WHERE numero_caixa = '12345678'"
                               " AND coalesce(cancelado, 0) = 0 AND coalesce(expedido, 0) = 0"
                               " ORDER BY id_lote_entrada DESC LIMIT 1"));
    ok &= plano("the label already weighed",
                QStringLiteral("SELECT 1 FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada = 12345678 LIMIT 1"));
    ok &= plano("a traceability code weighed in the order",
                QStringLiteral("SELECT 1 FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = 10001"
                               " AND etiqueta_rastreabilidade = 'R123456789012311' LIMIT 1"));
    ok &= plano("the quartering of a label",
                QStringLiteral("SELECT * FROM vorta_pcp.quarteio WHERE id_lote_entrada = 12000001"));
    ok &= plano("the unweighed boxes of a pallet",
                QStringLiteral("SELECT le.id_lote_entrada FROM vorta_pcp.lote_entrada le WHERE le.id_pallet = 900001"
                               " AND NOT EXISTS (SELECT 1 FROM vorta_pec.pesagem_desossa pd"
                               " WHERE pd.id_lote_entrada = le.id_lote_entrada)"));
    ok &= plano("the boxes of a production-table group",
                QStringLiteral("SELECT le.id_lote_entrada FROM vorta_pcp.lote_entrada le"
                               " JOIN vorta_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto"
                               " WHERE le.id_tabela_pcp = 1001 AND le.sequencial_produto = pr.sequencial_produto"
                               " AND pr.codigo_produto = '1001' AND coalesce(le.expedido, 0) = 0"
                               " AND coalesce(le.cancelado, 0) = 0"));
    ok &= plano("the listed labels locked",
                QStringLiteral("SELECT id_lote_entrada FROM vorta_pcp.lote_entrada"
                               " WHERE id_lote_entrada = ANY(CAST('{17000001,17000002}' AS bigint[]))"
                               " ORDER BY id_lote_entrada FOR UPDATE"));
    std::fflush(stdout);
    return ok;
}

quint64 comandosEnviados() { return db::Conexao::porNome(db::nomeDataBase()).comandosEnviados(); }

// One pallet run: its time, outcome and statements.
struct Execucao {
    qint64 caixas = 0;
    double ms = 0;
    bool confirmado = false;
    QString mensagem;
    quint64 comandos = 0;              // listing to COMMIT
    std::vector<quint64> inicioCaixa; // the counter as each box began

    // The statements from one box's start to the next's, when every pair
    // of consecutive boxes gives the same count.
    std::optional<quint64> porCaixa() const
    {
        std::set<quint64> intervalos;
        for (size_t i = 1; i < inicioCaixa.size(); ++i)
            intervalos.insert(inicioCaixa[i] - inicioCaixa[i - 1]);
        if (intervalos.size() != 1 || qint64(inicioCaixa.size()) != caixas)
            return std::nullopt;
        return *intervalos.begin();
    }
    qint64 fixo() const { return qint64(comandos) - caixas * qint64(porCaixa().value_or(0)); }

    QString intervalos() const
    {
        QStringList l;
        for (size_t i = 1; i < inicioCaixa.size(); ++i)
            l << QString::number(inicioCaixa[i] - inicioCaixa[i - 1]);
        return l.join(QLatin1Char(' '));
    }
};

// Prints each run's split and the verdict: one per-box count in each run,
// the same at every size, and the same fixed part.
bool comandosConstantes(const char* titulo, const std::vector<Execucao>& execucoes)
{
    bool ok = true;
    std::set<quint64> porCaixa;
    std::set<qint64> fixos;
    for (const Execucao& e : execucoes) {
        if (const auto b = e.porCaixa()) {
            std::printf("  %s, %lld boxes: %llu statements = %lld fixed + %lld x %llu per box\n", titulo, e.caixas,
                        static_cast<unsigned long long>(e.comandos), e.fixo(), e.caixas,
                        static_cast<unsigned long long>(*b));
            porCaixa.insert(*b);
            fixos.insert(e.fixo());
        } else {
            std::printf("  %s, %lld boxes: %llu statements; between box starts: %s\n", titulo, e.caixas,
                        static_cast<unsigned long long>(e.comandos), qPrintable(e.intervalos()));
            ok = false;
        }
    }
    ok &= porCaixa.size() == 1 && fixos.size() == 1;
    if (ok)
        std::printf("statements per box of the %s: %llu at every size, fixed part %lld\n", titulo,
                    static_cast<unsigned long long>(*porCaixa.begin()), *fixos.begin());
    else
        std::fprintf(stderr, "the %s's statements per box are not constant\n", titulo);
    return ok;
}

// A pallet kind at three sizes on one connection: a 2-box pallet first (its
// statements prepared), then 10 and 50 boxes, the 50 within goalMs, with
// the same statements per box at both sizes.
bool medirTamanhos(const char* titulo, const char* feito, const std::function<Execucao(qint64)>& executar,
                   const std::array<qint64, 3>& pallets, double metaMs)
{
    const Execucao primeiro = executar(pallets[0]);
    std::printf("first %s on the connection (%lld boxes, its statements prepared): %llu statements, %s\n", titulo,
                primeiro.caixas, static_cast<unsigned long long>(primeiro.comandos),
                primeiro.confirmado ? "committed" : qPrintable(primeiro.mensagem));
    bool ok = primeiro.confirmado && primeiro.caixas == 2;
    const std::vector<Execucao> execucoes{executar(pallets[1]), executar(pallets[2])};
    for (const Execucao& e : execucoes)
        std::printf("%s of %lld boxes %s: %.1f ms, %s%s\n", titulo, e.caixas, feito, e.ms,
                    e.confirmado ? "committed" : qPrintable(e.mensagem),
                    e.caixas == 50 ? qPrintable(QStringLiteral(" (goal: <= %1 ms)").arg(metaMs)) : "");
    ok &= execucoes[0].confirmado && execucoes[0].caixas == 10;
    ok &= execucoes[1].confirmado && execucoes[1].caixas == 50 && execucoes[1].ms <= metaMs;
    return comandosConstantes(titulo, execucoes) && ok;
}

// Mode Leitor e Balança on today's order 10001 (table 1001, product 1001).
FatosLeitura fatos()
{
    FatosLeitura f;
    f.codigoEmpresa = 1;
    f.idLinhaProducao = 101;
    f.versaoControleEstoque = 1;
    f.idTabelaPcp = 1001;
    f.operacao = QStringLiteral("N");
    f.dataOrdem = QDate::currentDate();
    f.idOrdemProducao = 10001;
    f.idTabelaPcpLinha = 1001;
    f.codigoProdutoLinha = QStringLiteral("1001");
    f.produtoInformado = QStringLiteral("1001");
    f.modoEntrada = ModoLeitorBalanca;
    f.validandoPallet = true;
    return f;
}

std::function<DesfechoCaixaPallet(const CaixaAGravar&)> gravacao()
{
    return [](const CaixaAGravar& c) {
        PedidoGravacao p;
        p.conexao = db::nomeDataBase();
        p.transacaoDoDono = true;
        p.idOrdemProducao = 10001;
        p.codigoEmpresa = 1;
        p.codigoProduto = QStringLiteral("1001");
        p.sequencialProduto = 1;
        p.modo = ModoLeitorBalanca;
        p.formaEntrada = QStringLiteral("A");
        p.usuario = QStringLiteral("OPERADOR");
        p.nomeTerminal = QStringLiteral("BENCH");
        p.pesoGramas = c.pesoGramas;
        p.idLoteEntrada = c.caixa.idLoteEntrada;
        p.codBarra = c.caixa.numeroCaixa;
        p.etiquetaRastreabilidade = c.caixa.numeroCaixa;
        const ResultadoGravacao r = gravarPesagem(p);
        return DesfechoCaixaPallet{r.gravada(), r.mensagem, r.tamanhoFonte};
    };
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Loading the demo plant with 2,000,000 weighings, 5,000,000 labels, 200,000 quarterings...\n");
    std::fflush(stdout);
    QElapsedTimer carga;
    carga.start();
    teste::BancoTeste banco(
        {QStringLiteral("demo"), QStringLiteral("bench/pesagem_bench.sql"), QStringLiteral("bench/leitura_bench.sql")});
    banco.admin(QStringLiteral("UPDATE vorta.config_vorta SET versao_controle_estoque = 1, utiliza_rendimento = 0"));
    banco.admin(QStringLiteral("UPDATE vorta_pcp.parametros SET limite_peso_minimo = 0, limite_peso_maximo = 1000"));
    banco.admin(QStringLiteral("UPDATE vorta_pcp.ordem_producao SET data = vorta.sysdate()::date, data_abate = NULL"
                               " WHERE id_ordem_producao = 10001"));
    banco.admin(QStringLiteral("VACUUM ANALYZE"));
    std::printf("loaded in %.0f s\n", double(carga.elapsed()) / 1000.0);
    auto con = banco.conectar();
    if (!planos())
        return 1;
    bool ok = true;

    // Code -> validated: labels spread over the 5 M, none weighed.
    const FatosLeitura f = fatos();
    std::vector<double> leituras;
    int aceitas = 0;
    for (int i = 0; i < kLeituras + 20; ++i) {
        const qint64 numero = 10000000 + 1000001 + qint64(i) * 13331;
        const QString codigo = QStringLiteral("0001") + QString::number(numero);
        QElapsedTimer t;
        t.start();
        const ResultadoLeitura r = validarEtiquetaCaixa(codigo, f, db::nomeDataBase());
        if (i < 20)
            continue; // warm-up: statements prepared once per connection
        leituras.push_back(msDesde(t));
        if (r.ok())
            ++aceitas;
    }
    const Figuras fl = figuras(leituras);
    std::printf("code -> validated (mode 3, box label): median %.2f ms, p95 %.2f ms over %d codes, %d accepted"
                " (goal: median <= 30, p95 <= 80)\n",
                fl.mediana, fl.p95, kLeituras, aceitas);
    ok &= fl.mediana <= 30 && fl.p95 <= 80;

    // Tendal pallets, load to COMMIT: 2 boxes to prepare the path's
    // statements, then 10 and 50.
    auto tendal = [&](qint64 idPallet) {
        Execucao e;
        const quint64 antes = comandosEnviados();
        QElapsedTimer t;
        t.start();
        PedidoPalletTendal p;
        p.conexao = db::nomeDataBase();
        p.pallet = carregarPalletTendal(idPallet, 1, db::nomeDataBase());
        p.pesoBalanca = p.pallet.pesoTotalGramas - 1234;
        p.novaPesagem = true;
        p.codigoEmpresa = 1;
        p.fatos = f;
        const auto gravar = gravacao();
        // A box's re-validation runs just before its recording: the
        // recordings' starts are a period of the loop.
        p.gravar = [&](const CaixaAGravar& c) {
            e.inicioCaixa.push_back(comandosEnviados());
            return gravar(c);
        };
        const ResultadoPallet r = confirmarPalletTendal(p);
        e.ms = msDesde(t);
        e.comandos = comandosEnviados() - antes;
        e.caixas = p.pallet.caixas.size();
        e.confirmado = r.confirmado();
        e.mensagem = r.mensagem;
        return e;
    };
    ok &= medirTamanhos("tendal pallet", "confirmed", tendal, {990006, 990005, 990001}, 1000);

    // The group of 2,000 boxes loaded.
    const CodigoGrupo grupo = *decodificarGrupo(QStringLiteral("OP00000100100001001"));
    std::vector<double> cargas;
    qsizetype caixasGrupo = 0;
    for (int i = 0; i < kCargas + 3; ++i) {
        QElapsedTimer t;
        t.start();
        const PalletAgrupado g = carregarPalletAgrupado(grupo, 0, 1, db::nomeDataBase());
        if (i >= 3)
            cargas.push_back(msDesde(t));
        caixasGrupo = g.caixas.size();
    }
    const Figuras fc = figuras(cargas);
    std::printf("group of %lld boxes loaded: median %.2f ms, p95 %.2f ms (goal: <= 150 ms)\n", qint64(caixasGrupo),
                fc.mediana, fc.p95);
    ok &= caixasGrupo == 2000 && fc.p95 <= 150;

    // Grouped confirms consuming 200 boxes of 10 kg each (1,995 kg: 199 whole
    // boxes and one split into the weighed label and a 5 kg remainder).
    std::vector<double> confirmacoes;
    int falhas = 0;
    for (int i = 0; i < kConfirmacoesGrupo; ++i) {
        PedidoPalletAgrupado p;
        p.conexao = db::nomeDataBase();
        p.grupo = carregarPalletAgrupado(grupo, 0, 1, db::nomeDataBase());
        p.pesoGramas = 1995000;
        p.novaPesagem = true;
        p.fatos = f;
        p.gravar = gravacao();
        QElapsedTimer t;
        t.start();
        const ResultadoPallet r = confirmarPalletAgrupado(p);
        confirmacoes.push_back(msDesde(t));
        if (!r.confirmado() && ++falhas == 1)
            std::fprintf(stderr, "grouped confirm not committed: %s\n", qPrintable(r.mensagem));
    }
    const Figuras fg = figuras(confirmacoes);
    std::printf("grouped confirm consuming 200 boxes with its split: median %.1f ms, max %.1f ms over %d"
                " (goal: <= 500 ms)\n",
                fg.mediana, fg.maximo, kConfirmacoesGrupo);
    ok &= falhas == 0 && fg.maximo <= 500;
    const QString estoque =
        banco.adminValor(QStringLiteral("SELECT sum(peso) FROM vorta_pcp.lote_entrada WHERE id_tabela_pcp = 1001"
                                        " AND sequencial_produto = 1")).toString();
    std::printf("group stock after the confirms: %s kg of labels (20000.000 before)\n", qPrintable(estoque));
    ok &= estoque == QLatin1String("20000.000");

    // Ordinary pallets read label by label, listing to COMMIT: 2 boxes to
    // prepare the path's statements, then 10 and 50.
    auto porEtiqueta = [&](qint64 idPallet) {
        Execucao e;
        const quint64 antes = comandosEnviados();
        QElapsedTimer t;
        t.start();
        PedidoLote p;
        p.conexao = db::nomeDataBase();
        p.tipo = TipoLote::Pallet;
        p.id = idPallet;
        p.idFamilia = 1;
        p.caixas = carregarPallet(idPallet, 1, db::nomeDataBase());
        const auto gravar = gravacao();
        p.processar = [&](const CaixaLote& c) {
            e.inicioCaixa.push_back(comandosEnviados());
            const ResultadoLeitura v = validarEtiquetaCaixa(c.numeroCaixa, f, db::nomeDataBase());
            if (!v.ok())
                return DesfechoCaixa{false, v.recusa->texto};
            CaixaAGravar caixa;
            caixa.caixa.idLoteEntrada = c.idLoteEntrada;
            caixa.caixa.numeroCaixa = c.numeroCaixa;
            caixa.pesoGramas = c.pesoGramas;
            const DesfechoCaixaPallet d = gravar(caixa);
            return DesfechoCaixa{d.gravada, d.recusa};
        };
        const ResultadoLote r = lerLote(p);
        e.ms = msDesde(t);
        e.comandos = comandosEnviados() - antes;
        e.caixas = p.caixas.size();
        e.confirmado = r.confirmado();
        e.mensagem = r.mensagem;
        return e;
    };
    ok &= medirTamanhos("pallet read label by label", "recorded", porEtiqueta, {990004, 990003, 990002}, 2500);
    con.reset();
    std::fflush(stdout);
    return ok ? 0 : 1;
}
