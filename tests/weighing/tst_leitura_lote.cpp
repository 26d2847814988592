// A hook rack or a pallet read label by label, as one transaction, against
// the private cluster. Each box goes through the real box-label check and
// the real recording unit joined to the run's transaction, as the screen
// does it. A table of runs: a whole rack or pallet commits with one row per
// box and its labels printed after the commit; a refusal, a failing
// statement, a changed box or an expired box leave the database as it was
// and print nothing. Then two stations on the same rack, the rack's own
// refusals and the family list of a pallet.

#include "BancoTeste.h"
#include "GravacaoPesagem.h"
#include "LeituraLote.h"
#include "PlantaPesagem.h"
#include "Query.h"
#include "ValidacaoEtiqueta.h"

#include <QTest>

#include <libpq-fe.h>

#include <barrier>
#include <memory>
#include <mutex>
#include <thread>

using namespace vorta;
using namespace vorta::pesagem;
using vorta::teste::BancoTeste;

// Registering both enums as metatypes lets them serve as QTest data columns and be read back with
// QFETCH in lote().
Q_DECLARE_METATYPE(vorta::pesagem::TipoLote)
Q_DECLARE_METATYPE(vorta::pesagem::DesfechoLote)

namespace {

// A production stock room, a six-character box layout; rack 7 with boxes
// 700001-700003 (20, 21, 22 kg of product 100), rack 8 dismantled, pallet
// 9 with boxes 900001-900003 (10, 11, 12 kg), all valid ten days. The line
// blocks expired raw material. A statement fails on demand: inserting the
// weighing of the box named by vorta_teste.falhar_lote.
const char* const kLote = R"SQL(
INSERT INTO vorta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, devolucao) VALUES (1, 1, 'Produção', 0);
INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) VALUES (1, 'Caixa', 6);
INSERT INTO vorta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras,
  coluna_relacionada, posicao, qtd_digitos) VALUES (1, 1, 'NUMERO_CAIXA', 1, 6);
UPDATE vorta_pcp.linha_producao SET bloqueia_materia_prima_vencida = 1;
INSERT INTO vorta_pcp.gancheira (id_gancheira, sequencial_produto) VALUES (7, 1), (8, 1);
UPDATE vorta_pcp.gancheira SET data_desmontagem = '2026-12-01 10:30:00', usuario_desmontagem = 'MARIA'
 WHERE id_gancheira = 8;
INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa) VALUES (9, 1), (19, 1);
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, codigo_almoxarifado,
  quantidade, data_validade, id_gancheira, id_pallet) VALUES
 (71, '700001', 1, 20, 1, 1, vorta.sysdate()::date + 10, 7, NULL),
 (72, '700002', 1, 21, 1, 1, vorta.sysdate()::date + 10, 7, NULL),
 (73, '700003', 1, 22, 1, 1, vorta.sysdate()::date + 10, 7, NULL),
 (91, '900001', 1, 10, 1, 1, vorta.sysdate()::date + 10, NULL, 9),
 (92, '900002', 1, 11, 1, 1, vorta.sysdate()::date + 10, NULL, 9),
 (93, '900003', 1, 12, 1, 1, vorta.sysdate()::date + 10, NULL, 9),
 (191, '190001', 2, 10, 1, 1, vorta.sysdate()::date + 10, NULL, 19),
 (192, '190002', 5, 10, 1, 1, vorta.sysdate()::date + 10, NULL, 19),
 (193, '190003', 2, 10, 1, 1, vorta.sysdate()::date + 10, NULL, 19),
 (194, '190004', 1, 10, 1, 1, vorta.sysdate()::date + 10, NULL, 19);
SELECT setval('vorta_pec.sq_pesagem_desossa', 1000);

CREATE SCHEMA vorta_teste;
GRANT USAGE ON SCHEMA vorta_teste TO "VORTA_USER";
CREATE FUNCTION vorta_teste.falhar() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.id_lote_entrada::text = coalesce(current_setting('vorta_teste.falhar_lote', true), '') THEN
    RAISE EXCEPTION 'falha de teste na caixa %', NEW.id_lote_entrada;
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER t_falhar BEFORE INSERT ON vorta_pec.pesagem_desossa FOR EACH ROW EXECUTE FUNCTION vorta_teste.falhar();
)SQL";

// Everything a run could write to.
const char* const kImpressao = R"SQL(
SELECT md5(coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.lote_entrada t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pec.pesagem_desossa t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.pallet t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.gancheira t), ''))
)SQL";

// Mode Leitor on the raw-material line 101 (product 100).
FatosLeitura fatos(TipoLote tipo)
{
    FatosLeitura f;
    f.codigoEmpresa = 1;
    f.idLinhaProducao = 1;
    f.bloqueiaMateriaPrimaVencida = true;
    f.versaoControleEstoque = 1;
    f.pecasMaximaGancheira = 6;
    f.idTabelaPcp = 10;
    f.operacao = QStringLiteral("N");
    // The order date follows the current date, just as the validity dates in kLote follow
    // vorta.sysdate(), so the boxes stay valid whenever the test runs.
    f.dataOrdem = QDate::currentDate();
    f.idOrdemProducao = 101;
    f.idTabelaPcpLinha = 10;
    f.codigoProdutoLinha = QStringLiteral("100");
    f.produtoInformado = QStringLiteral("100");
    f.modoEntrada = ModoLeitor;
    f.lendoGancheira = tipo == TipoLote::Gancheira;
    f.lendoPallet = tipo == TipoLote::Pallet;
    return f;
}

// Labels the recordings sent, and whether any went out before its run ended.
struct Envios {
    // Guards both fields because the lambdas write to them from whichever thread runs lerLote;
    // duasEstacoes runs two at once.
    std::mutex m;
    QStringList caixas;
    // Set when a box's recording returns and some label has already been sent; lote() requires it
    // false, so labels must wait until the whole run has ended.
    bool antesDoFim = false;
};

// The screen's work for one box: its label checked as a box label, then
// recorded in mode Leitor with its own weight, joining the run.
std::function<DesfechoCaixa(const CaixaLote&)> processarCaixa(const QString& conexao, TipoLote tipo, Envios& envios)
{
    // conexao and tipo are captured by value but envios by reference, so the Envios must outlive
    // every call of the returned function; each test keeps it on its stack for the whole run.
    return [conexao, tipo, &envios](const CaixaLote& c) {
        const ResultadoLeitura lido = validarEtiquetaCaixa(c.numeroCaixa, fatos(tipo), conexao);
        // A refused label ends this box with the refusal's text and writes nothing; lerLote then
        // refuses the whole run.
        if (!lido.ok())
            return DesfechoCaixa{false, lido.recusa->texto};
        PedidoGravacao p;
        p.conexao = conexao;
        // The recording joins the run's transaction, as the table shows: in "comando falha na
        // segunda" box 71 is recorded first, yet no row is left once box 72 fails.
        p.transacaoDoDono = true;
        p.idOrdemProducao = 101;
        p.codigoEmpresa = 1;
        p.codigoProduto = QStringLiteral("100");
        p.sequencialProduto = 1;
        p.modo = ModoLeitor;
        p.formaEntrada = QStringLiteral("L");
        p.usuario = QStringLiteral("OPERADOR");
        p.nomeTerminal = QStringLiteral("EST-1");
        // The weight comes from the label check, not a scale: rack 7's 20, 21 and 22 kg add up to
        // the 63000 g checked after a confirmed run. A check without a weight records 0.
        p.pesoGramas = lido.aceita->pesoGramas.value_or(0);
        p.idLoteEntrada = lido.aceita->idLoteEntrada;
        p.codBarra = lido.aceita->codBarra;
        p.etiquetaRastreabilidade = c.numeroCaixa;
        // The box number is copied so the destino lambda does not depend on c staying alive.
        const QString caixa = c.numeroCaixa;
        // The rendered bytes are just the box number, so enviar can record which box printed.
        p.etiquetas.destino = [caixa](const QString&, QString&) -> std::optional<EtiquetaRenderizada> {
            return EtiquetaRenderizada{QStringLiteral("destino"), QStringLiteral("TESTE"), caixa.toUtf8()};
        };
        p.etiquetas.enviar = [&envios](const EtiquetaRenderizada& e) {
            std::lock_guard<std::mutex> trava(envios.m);
            envios.caixas << QString::fromUtf8(e.bytes);
        };
        // Once this box's recording has returned, any label already in envios went out before the
        // run could end and commit.
        const ResultadoGravacao g = gravarPesagem(p);
        {
            std::lock_guard<std::mutex> trava(envios.m);
            if (!envios.caixas.isEmpty())
                envios.antesDoFim = true;
        }
        // The third field is set only when the recording ended in DesfechoGravacao::Erro, so a
        // failing statement can be told apart from a refusal; the failing-statement row expects
        // DesfechoLote::Erro for the run.
        return DesfechoCaixa{g.gravada(), g.mensagem, g.desfecho == DesfechoGravacao::Erro};
    };
}

// The box list is loaded here, before lote() applies depoisDeListar, so those rows test boxes that
// changed after the listing.
PedidoLote pedidoDe(const QString& conexao, TipoLote tipo, Envios& envios)
{
    PedidoLote p;
    p.conexao = conexao;
    p.tipo = tipo;
    p.id = tipo == TipoLote::Gancheira ? 7 : 9;
    p.idFamilia = 1;
    p.caixas = tipo == TipoLote::Gancheira ? carregarEtiquetasGancheira(7, conexao) : carregarPallet(9, 1, conexao);
    p.processar = processarCaixa(conexao, tipo, envios);
    p.tempoEsperaBloqueioMs = 2000;
    return p;
}

} // namespace

// cleanup() drops the connection and database after every test and every data row, so each one
// starts from novoBanco() with fresh fixtures.
class TstLeituraLote : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> m_banco;
    // Declared after m_banco so it is destroyed before the database it connects to; novoBanco and
    // cleanup also reset it first.
    std::unique_ptr<db::Conexao> m_conexao;

    // The old connection goes first, then the plant schema and kLote are loaded as administrator;
    // the connection is opened last, once all fixtures exist.
    void novoBanco()
    {
        m_conexao.reset();
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(teste::sqlPlantaPesagem());
        m_banco->admin(QString::fromUtf8(kLote));
        m_conexao = m_banco->conectar();
    }
    // A digest of every row of the four tables a run can write to; equal digests before and after
    // mean the run left them as they were.
    QString impressao() const { return m_banco->adminValor(QString::fromUtf8(kImpressao)).toString(); }
    // Runs sql as administrator and reads its single result as an integer.
    qint64 valor(const QString& sql) const { return m_banco->adminValor(sql).toLongLong(); }

private slots:
    void cleanup()
    {
        m_conexao.reset();
        m_banco.reset();
    }

    // One run per row. `depoisDeListar` runs as the administrator between
    // the listing and the run (another station at work); `falhar` names the
    // box whose weighing statement fails.
    void lote_data()
    {
        QTest::addColumn<TipoLote>("tipo");
        QTest::addColumn<QString>("antesDeListar");
        QTest::addColumn<QString>("depoisDeListar");
        QTest::addColumn<QString>("falhar");
        QTest::addColumn<DesfechoLote>("desfecho");
        QTest::addColumn<QString>("mensagem"); // contained in the result's text
        QTest::addColumn<int>("linhas");       // weighing rows of the run's boxes afterwards

        const auto G = TipoLote::Gancheira;
        const auto P = TipoLote::Pallet;
        const auto ok = DesfechoLote::Confirmado;
        const auto recusado = DesfechoLote::Recusado;
        // The refusal expected whenever a listed box changed between the listing and the run.
        const QString alterado = QStringLiteral("O registro foi alterado por outro terminal.");
        // Yesterday's date in dd/MM/yyyy, matching the antesDeListar row that moves box 92's
        // validity to one day before sysdate.
        const QString vencida = QStringLiteral("Operação não permitida! Produto com data validade vencida (%1) dentro "
                                               "deste Pallet! Verifique!")
                                    .arg(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));

        QTest::newRow("gancheira inteira") << G << QString() << QString() << QString() << ok << QString() << 3;
        // Box 73 is weighed before the listing; the run is refused at 73, and the one row left is
        // that earlier weighing, so 71 and 72 were rolled back.
        QTest::newRow("terceira já pesada")
            << G
            << "INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
               " sequencial_produto, data_movimento, id_lote_entrada) VALUES (900, 101, 90, 22, 1, vorta.sysdate(), 73)"
            << QString() << QString() << recusado << QStringLiteral("Etiqueta já lida na Desossa!") << 1;
        // The trigger fails on box 72; the second box's failure also undoes the first, leaving 0
        // rows.
        QTest::newRow("comando falha na segunda")
            << G << QString() << QString() << QStringLiteral("72") << DesfechoLote::Erro
            << QStringLiteral("falha de teste na caixa 72") << 0;
        QTest::newRow("peso alterado depois da lista")
            << G << QString() << QStringLiteral("UPDATE vorta_pcp.lote_entrada SET peso = 20.5 WHERE id_lote_entrada = 72")
            << QString() << recusado << alterado << 0;
        QTest::newRow("cancelada depois da lista")
            << G << QString() << QStringLiteral("UPDATE vorta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 73")
            << QString() << recusado << alterado << 0;
        // Box 71 is weighed by the administrator after the listing; the single row left is that
        // weighing, and the run adds none.
        QTest::newRow("pesada por outra estação depois da lista")
            << G << QString()
            << "INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
               " sequencial_produto, data_movimento, id_lote_entrada) VALUES (901, 101, 91, 20, 1, vorta.sysdate(), 71)"
            << QString() << recusado << alterado << 1;
        // A fourth box joins rack 7 after three were listed; the run sees the rack changed and
        // refuses it.
        QTest::newRow("caixa nova na gancheira depois da lista")
            << G << QString()
            << "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,"
               " codigo_almoxarifado, quantidade, id_gancheira) VALUES (74, '700004', 1, 23, 1, 1, 7)"
            << QString() << recusado << alterado << 0;
        QTest::newRow("pallet inteiro") << P << QString() << QString() << QString() << ok << QString() << 3;
        // The expired box is set before listing, so the refusal comes from the pallet's validity
        // rule, not from a change.
        QTest::newRow("pallet com caixa vencida")
            << P << QStringLiteral("UPDATE vorta_pcp.lote_entrada SET data_validade = vorta.sysdate()::date - 1"
                                   " WHERE id_lote_entrada = 92")
            << QString() << QString() << recusado << vencida << 0;
        QTest::newRow("pallet com caixa expedida depois da lista")
            << P << QString() << QStringLiteral("UPDATE vorta_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 93")
            << QString() << recusado << alterado << 0;
    }
    void lote()
    {
        QFETCH(TipoLote, tipo);
        QFETCH(QString, antesDeListar);
        QFETCH(QString, depoisDeListar);
        QFETCH(QString, falhar);
        QFETCH(DesfechoLote, desfecho);
        QFETCH(QString, mensagem);
        QFETCH(int, linhas);

        novoBanco();
        // This change precedes the listing, so the box list and the check both see it.
        if (!antesDeListar.isEmpty())
            m_banco->admin(antesDeListar);
        // ALTER DATABASE applies only to sessions opened afterwards, hence the new connection
        // below. Unset, current_setting(..., true) gives NULL, coalesced to an empty string that
        // matches no id.
        if (!falhar.isEmpty())
            m_banco->admin(QStringLiteral("ALTER DATABASE \"%1\" SET vorta_teste.falhar_lote = '%2'")
                               .arg(m_banco->nome(), falhar));
        m_conexao.reset();
        m_conexao = m_banco->conectar(); // picks the setting up
        Envios envios;
        const PedidoLote p = pedidoDe(QStringLiteral("Data_Base"), tipo, envios);
        QCOMPARE(p.caixas.size(), 3);
        if (!depoisDeListar.isEmpty())
            m_banco->admin(depoisDeListar);
        // Taken after depoisDeListar, so the administrator's own change is not held against the
        // run.
        const QString antes = impressao();

        const ResultadoLote r = lerLote(p);

        QVERIFY2(r.desfecho == desfecho, qPrintable(r.mensagem));
        QVERIFY2(r.mensagem.contains(mensagem), qPrintable(r.mensagem));
        // Whatever the outcome, the test's connection is left outside any transaction: committed
        // or rolled back.
        QCOMPARE(PQtransactionStatus(m_conexao->handle()), PQTRANS_IDLE);
        QVERIFY(!envios.antesDoFim);
        const QString ids = tipo == TipoLote::Gancheira ? QStringLiteral("71, 72, 73") : QStringLiteral("91, 92, 93");
        // Counts only the run's three boxes, so rows written by the administrator for them are
        // counted too, as in the rows expecting 1.
        QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada IN (%1)")
                           .arg(ids)),
                 qint64(linhas));
        if (desfecho == DesfechoLote::Confirmado) {
            QCOMPARE(r.caixasProcessadas, 3);
            // Each box once, with its own weight, and its label after the commit.
            QCOMPARE(valor(QStringLiteral("SELECT count(DISTINCT id_lote_entrada) FROM vorta_pec.pesagem_desossa"
                                          " WHERE id_lote_entrada IN (%1)").arg(ids)), qint64(3));
            // Weights are stored in kilograms, so times 1000 gives grams: 20+21+22 = 63 kg gives
            // 63000, 10+11+12 = 33 kg gives 33000.
            QCOMPARE(valor(QStringLiteral("SELECT CAST(sum(peso * 1000) AS bigint) FROM vorta_pec.pesagem_desossa"
                                          " WHERE id_lote_entrada IN (%1)").arg(ids)),
                     tipo == TipoLote::Gancheira ? qint64(63000) : qint64(33000));
            // Sorted because nothing here fixes the order in which labels are sent.
            envios.caixas.sort();
            const QStringList esperadas = tipo == TipoLote::Gancheira
                                              ? QStringList{"700001", "700002", "700003"}
                                              : QStringList{"900001", "900002", "900003"};
            QCOMPARE(envios.caixas, esperadas);
            if (tipo == TipoLote::Pallet) {
                // A confirmed pallet run marks pallet 9 as dismantled and leaves no box pointing
                // to it.
                QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM vorta_pcp.pallet WHERE id_pallet = 9"
                                              " AND data_desmontagem IS NOT NULL")), qint64(1));
                QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM vorta_pcp.lote_entrada WHERE id_pallet = 9")), qint64(0));
            }
        } else {
            // Nothing of the run stayed, and no label went out.
            QCOMPARE(impressao(), antes);
            QVERIFY(envios.caixas.isEmpty());
        }
    }

    // Two stations read the same rack at the same moment: one records it,
    // the other is refused before writing, and no box is weighed twice.
    void duasEstacoes()
    {
        // Each station has its own named connection and its own Envios, so their labels can be
        // told apart.
        novoBanco();
        auto c1 = m_banco->conectar(QStringLiteral("Estacao1"));
        auto c2 = m_banco->conectar(QStringLiteral("Estacao2"));
        Envios e1, e2;
        const PedidoLote p1 = pedidoDe(QStringLiteral("Estacao1"), TipoLote::Gancheira, e1);
        const PedidoLote p2 = pedidoDe(QStringLiteral("Estacao2"), TipoLote::Gancheira, e2);
        // Both threads wait here and start lerLote together, so the two runs overlap on rack 7.
        std::barrier largada(2);
        ResultadoLote r1, r2;
        std::thread t1([&] {
            largada.arrive_and_wait();
            r1 = lerLote(p1);
        });
        std::thread t2([&] {
            largada.arrive_and_wait();
            r2 = lerLote(p2);
        });
        t1.join();
        t2.join();
        // Exactly one run may confirm; the message pair is printed when both or neither did.
        QVERIFY2(r1.confirmado() != r2.confirmado(), qPrintable(r1.mensagem + QStringLiteral(" | ") + r2.mensagem));
        const ResultadoLote& recusado = r1.confirmado() ? r2 : r1;
        QCOMPARE(recusado.desfecho, DesfechoLote::Recusado);
        // The loser is refused either as changed, when the winner committed first, or as in use,
        // when it met the winner's lock.
        QVERIFY2(recusado.mensagem == QStringLiteral("O registro foi alterado por outro terminal.")
                     || recusado.mensagem == QStringLiteral("O registro está em uso por outro terminal. Tente novamente."),
                 qPrintable(recusado.mensagem));
        // Exactly three rows for the rack's three boxes: none was weighed twice.
        QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada IN (71, 72, 73)")),
                 qint64(3));
        // The refused station printed nothing.
        QCOMPARE((r1.confirmado() ? e2 : e1).caixas.size(), 0);
    }

    // The run never joins somebody else's transaction: it could not roll it
    // back when a box refuses.
    void transacaoAberta()
    {
        novoBanco();
        Envios envios;
        const PedidoLote p = pedidoDe(QStringLiteral("Data_Base"), TipoLote::Gancheira, envios);
        ResultadoLote r;
        // emTransacao opens a transaction around the call, so lerLote finds one already open and
        // must refuse with Erro instead of running inside it.
        db::emTransacao(*m_conexao, [&] { r = lerLote(p); });
        QCOMPARE(r.desfecho, DesfechoLote::Erro);
        QCOMPARE(r.mensagem, textos::transacaoAberta());
        // The refusal wrote nothing.
        QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada IN (71, 72, 73)")),
                 qint64(0));
    }

    // The rack's own refusals.
    void gancheira_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("texto"); // empty: may be read
        // Expected font size of the refusal; 0 when the rack may be read.
        QTest::addColumn<int>("fonte");
        QTest::newRow("montada") << qint64(7) << QString() << 0;
        QTest::newRow("inexistente") << qint64(77) << QStringLiteral("A Etiqueta de Gancheira não Encontrada no Sistema! ")
                                     << 20;
        QTest::newRow("desmontada")
            << qint64(8) << QStringLiteral("Etiqueta da Gancheira já foi desmontada em 01/12/2026 10:30:00 pelo usuário MARIA! ")
            << 18;
    }
    void gancheira()
    {
        QFETCH(qint64, id);
        QFETCH(QString, texto);
        QFETCH(int, fonte);
        // Builds the database only when none exists for this row.
        if (!m_banco)
            novoBanco();
        // Empty when the rack may be read; otherwise its text, font size and error flag are
        // compared.
        const std::optional<RecusaLeitura> r = verificarGancheira(id, QStringLiteral("Data_Base"));
        QCOMPARE(r.has_value(), !texto.isEmpty());
        if (r) {
            QCOMPARE(r->texto, texto);
            QCOMPARE(r->tamanhoFonte, fonte);
            // Every refusal listed here carries the error flag.
            QVERIFY(r->vErro);
        }
    }

    // The pallet's boxes in product-code order, and the family refusal's
    // list: each product outside the order's family once, in code order.
    void familiaDoPallet_data()
    {
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<QString>("fora");
        QTest::newRow("com rendimento") << 1 << QStringLiteral("200, 500");
        QTest::newRow("sem rendimento") << 0 << QString();
    }
    void familiaDoPallet()
    {
        QFETCH(int, rendimento);
        QFETCH(QString, fora);
        novoBanco();
        // Turns the yield option on or off in the configuration before the pallet is loaded.
        m_banco->admin(QStringLiteral("UPDATE vorta.config_vorta SET utiliza_rendimento = %1").arg(rendimento));
        const QList<CaixaLote> caixas = carregarPallet(19, 1, QStringLiteral("Data_Base"));
        QStringList ordem;
        for (const CaixaLote& c : caixas)
            ordem << c.codigoProduto + QLatin1Char('/') + c.numeroCaixa;
        // Ordered by product code, then box number: the two boxes of product 200 come as 190001
        // before 190003.
        const QStringList esperada{"100/190004", "200/190001", "200/190003", "500/190002"};
        QCOMPARE(ordem, esperada);
        // With yield on, products 200 and 500 fall outside the family, and 200 is listed once
        // despite two boxes; with it off the list is empty.
        QCOMPARE(produtosForaDaFamilia(caixas), fora);
        // A weighed box is no longer the pallet's to read.
        m_banco->admin(QStringLiteral("INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao,"
                                      " numero, peso, sequencial_produto, data_movimento, id_lote_entrada)"
                                      " VALUES (902, 101, 92, 10, 1, vorta.sysdate(), 194)"));
        // Box 194 now has a weighing, so loading pallet 19 gives only the other three.
        QCOMPARE(carregarPallet(19, 1, QStringLiteral("Data_Base")).size(), 3);
    }
};

// A GUI-less main, since these tests use no widgets.
QTEST_GUILESS_MAIN(TstLeituraLote)
#include "tst_leitura_lote.moc"
