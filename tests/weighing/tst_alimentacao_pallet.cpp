// Pallets weighed whole, on the private cluster: the tendal pallet's shares,
// gate, weight range and a box weighed meanwhile; the grouped pallet's plan
// carried out (exact box, split with new and remainder labels, complete
// pallets dismantled, refusals), its stock kept to the gram, the new labels'
// traceability origin, the reception
// version through the reception items, and two stations confirming one
// group at once. Every refusal must leave the database as it was.

#include "AlimentacaoPallet.h"
#include "BancoTeste.h"
#include "GravacaoPesagem.h"
#include "PlantaPesagem.h"
#include "Query.h"

#include <QTest>

#include <barrier>
#include <thread>

using namespace vorta;
using namespace vorta::pesagem;
using vorta::teste::BancoTeste;

namespace {

// Company 1's production stock room; box layouts of 6 characters (the
// fixture's numbers) and of 8 (the numbers the generators give new labels);
// product 100 of a tendal line, moved by lot; the range 0..1045 kg so that
// only the rows that narrow it meet it.
// Tendal pallet 7: boxes 71, 72, 73 of 10, 20, 30 kg.
// Group of table 10, product 100, by production date: box 81 (12 kg) and 82
// (15 kg) on pallet 8, box 83 (20 kg) on pallet 9; box 83, the newest, has
// its entry movement; box 84 of another company's stock room is not part of
// the group.
const char* const kBase = R"SQL(
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Outra empresa');
INSERT INTO vorta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, devolucao) VALUES
 (1, 1, 'Produção', 0), (3, 2, 'Produção da outra', 0);
INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) VALUES
 (1, 'Caixa', 6), (2, 'Caixa nova', 8);
INSERT INTO vorta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras,
  coluna_relacionada, posicao, qtd_digitos) VALUES (1, 1, 'NUMERO_CAIXA', 1, 6), (2, 2, 'NUMERO_CAIXA', 1, 8);
INSERT INTO vorta_ven.linha (sequencial_linha, descricao, origem) VALUES (1, 'Tendal', 'T'), (2, 'Comum', 'C');
UPDATE vorta_ven.produto SET sequencial_linha = 1, forma_movimentacao = 'L' WHERE sequencial_produto = 1;
UPDATE vorta_ven.produto SET sequencial_linha = 2 WHERE sequencial_produto = 3;
UPDATE vorta_pcp.parametros SET limite_peso_minimo = 0, limite_peso_maximo = 1000 WHERE codigo_empresa = 1;
INSERT INTO vorta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_hora_inicio) VALUES
 (10, 'A', vorta.sysdate() - interval '1 hour');
INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa) VALUES (7, 1), (8, 1), (9, 1);
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, codigo_almoxarifado,
  quantidade, data_validade, id_pallet, id_tabela_pcp, data_producao) VALUES
 (71, '100071', 1, 10, 1, 1, vorta.sysdate()::date + 10, 7, NULL, NULL),
 (72, '100072', 1, 20, 1, 1, vorta.sysdate()::date + 10, 7, NULL, NULL),
 (73, '100073', 1, 30, 1, 1, vorta.sysdate()::date + 10, 7, NULL, NULL),
 (81, '100081', 1, 12, 1, 1, vorta.sysdate()::date + 10, 8, 10, vorta.sysdate()::date - 3),
 (82, '100082', 1, 15, 1, 1, vorta.sysdate()::date + 10, 8, 10, vorta.sysdate()::date - 2),
 (83, '100083', 1, 20, 1, 1, vorta.sysdate()::date + 10, 9, 10, vorta.sysdate()::date - 1),
 (84, '100084', 1, 50, 3, 1, vorta.sysdate()::date + 10, NULL, 10, vorta.sysdate()::date - 4);
INSERT INTO vorta_ven.conta_corrente_produto (codigo_empresa, data_movimento, operacao, especie_movimento,
  tipo_movimento, id_lote_entrada, sequencial_produto, quantidade, quantidade2, historico, codigo_almoxarifado)
VALUES (1, vorta.sysdate(), 'E', 'PRD', 'ENT', 83, 1, 20, 1, '100083', 1);
SELECT setval('vorta_pcp.sq_lote_entrada', 1000);
SELECT setval('vorta_pec.sq_pesagem_desossa', 100);
)SQL";

// Reception 500: three received boxes of product 100, 12, 15 and 20 kg by
// production date (their labels made by the reception-item trigger).
const char* const kRecepcao = R"SQL(
INSERT INTO vorta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, tipo_recepcao, data_recepcao)
VALUES (500, 1, 'E', vorta.sysdate()::date);
INSERT INTO vorta_ven.item_recepcao_produto (id_recepcao_produto, sequencial_produto, numero_caixa, peso,
  peso_bruto, quantidade, data_producao, data_validade, codigo_almoxarifado) VALUES
 (500, 1, '200001', 12, 12, 1, vorta.sysdate()::date - 3, vorta.sysdate()::date + 10, 1),
 (500, 1, '200002', 15, 15, 1, vorta.sysdate()::date - 2, vorta.sysdate()::date + 10, 1),
 (500, 1, '200003', 20, 20, 1, vorta.sysdate()::date - 1, vorta.sysdate()::date + 10, 1);
)SQL";

// Two traced reception pieces (1 and 2) a box may come from; their item is
// of reception 600, outside every group the tests weigh.
const char* const kRastreios = R"SQL(
INSERT INTO vorta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, tipo_recepcao, data_recepcao)
VALUES (600, 1, 'E', vorta.sysdate()::date);
INSERT INTO vorta_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto,
  numero_caixa, peso, quantidade) VALUES (6001, 600, 1, '600001', 1, 1);
INSERT INTO vorta_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_item_recepcao_produto) VALUES
 (1, 6001), (2, 6001);
)SQL";

// Everything a confirm could write to.
const char* const kImpressao = R"SQL(
SELECT md5(coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.lote_entrada t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pec.pesagem_desossa t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_ven.conta_corrente_produto t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_ven.item_recepcao_produto t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.pallet t), ''))
)SQL";

// Mode Leitor e Balança on the raw-material line 101 (table 10, product 100).
FatosLeitura fatos()
{
    // Facts shared by every confirm here. Table 10, order 101 and product "100" match the
    // fixture's group and the weighing rows that gravacao writes.
    FatosLeitura f;
    f.codigoEmpresa = 1;
    f.idLinhaProducao = 1;
    f.versaoControleEstoque = 1;
    f.pecasMaximaGancheira = 6;
    f.idTabelaPcp = 10;
    f.operacao = QStringLiteral("N");
    f.dataOrdem = QDate::currentDate();
    f.idOrdemProducao = 101;
    f.idTabelaPcpLinha = 10;
    f.codigoProdutoLinha = QStringLiteral("100");
    f.produtoInformado = QStringLiteral("100");
    f.modoEntrada = ModoLeitorBalanca;
    f.validandoPallet = true;
    return f;
}

// The screen's recording of one box, as the pallet confirms hand it over:
// one weighing row of the box's weight, joining the confirm's transaction.
std::function<DesfechoCaixaPallet(const CaixaAGravar&)> gravacao(const QString& conexao)
{
    // The connection name is captured by value, so the callback stays valid after the caller's
    // string is gone. Each call writes one weighing of the box's grams. The recording's outcome,
    // message and font size are passed back to the confirm unchanged.
    return [conexao](const CaixaAGravar& c) {
        PedidoGravacao p;
        p.conexao = conexao;
        p.transacaoDoDono = true;
        p.idOrdemProducao = 101;
        p.codigoEmpresa = 1;
        // A label without its own product falls back to the product of the box it was read from.
        p.codigoProduto = c.etiqueta.produto.isEmpty() ? c.caixa.codigoProduto : c.etiqueta.produto;
        p.sequencialProduto = c.caixa.sequencialProduto;
        p.modo = ModoLeitorBalanca;
        p.formaEntrada = QStringLiteral("A");
        p.usuario = QStringLiteral("OPERADOR");
        p.nomeTerminal = conexao;
        p.pesoGramas = c.pesoGramas;
        p.idLoteEntrada = c.caixa.idLoteEntrada;
        p.codBarra = c.caixa.numeroCaixa;
        p.etiquetaRastreabilidade = c.caixa.numeroCaixa;
        p.tempoEsperaBloqueioMs = 10000;
        const ResultadoGravacao r = gravarPesagem(p);
        return DesfechoCaixaPallet{r.gravada(), r.mensagem, r.tamanhoFonte};
    };
}

// A grouped confirm of the group as it is loaded now, weighed at pesoGramas
// with a new stable weight and recorded through the screen's recording.
PedidoPalletAgrupado pedidoAgrupado(const CodigoGrupo& codigo, qint64 pesoGramas,
                                    const QString& conexao = QStringLiteral("Data_Base"))
{
    PedidoPalletAgrupado p;
    p.conexao = conexao;
    // The group is loaded when the request is built. Changes made after this point are not in
    // p.grupo, which is what lets duasEstacoes hand both stations the same snapshot.
    p.grupo = carregarPalletAgrupado(codigo, 0, 1, conexao);
    p.pesoGramas = pesoGramas;
    p.novaPesagem = true;
    p.fatos = fatos();
    p.gravar = gravacao(conexao);
    return p;
}

// Splits a comma-joined string_agg result into numbers; a NULL aggregate reads as empty and gives
// an empty list, so "no rows" compares equal to QList{}. For example, "9833,19667,29500" gives
// three values.
QList<qint64> listaGramas(BancoTeste& b, const QString& sql)
{
    const QString v = b.adminValor(sql).toString();
    QList<qint64> r;
    if (v.isEmpty())
        return r;
    for (const QString& s : v.split(QLatin1Char(',')))
        r << s.toLongLong();
    return r;
}

} // namespace

// Each test builds its own database through novoBanco, and cleanup drops it, so no test sees
// another's writes.
class TstAlimentacaoPallet : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> m_banco;
    // Opened on the current m_banco; it is always reset before the database it points at is
    // replaced or dropped.
    std::unique_ptr<db::Conexao> m_conexao;

    // Order matters: plant schema first, then kBase, then the test's fixture, which can rely on
    // the base rows (pallet 9, box 83). The connection is opened last, on the finished data.
    void novoBanco(const QString& fixture = {})
    {
        m_conexao.reset();
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(teste::sqlPlantaPesagem());
        m_banco->admin(QString::fromUtf8(kBase));
        if (!fixture.isEmpty())
            m_banco->admin(fixture);
        m_conexao = m_banco->conectar();
    }
    // md5 over every row of the five tables a confirm may write; equal fingerprints before and
    // after prove that a refusal wrote nothing.
    QString impressao() const { return m_banco->adminValor(QString::fromUtf8(kImpressao)).toString(); }
    QList<qint64> pesosPallet() const
    {
        // ROUND(peso * 1000) turns the recorded kilograms into grams, so 9.833 becomes 9833; the
        // list is ordered by box, 71 to 73.
        return listaGramas(*m_banco, QStringLiteral(
            "SELECT string_agg(CAST(ROUND(peso * 1000) AS bigint)::text, ',' ORDER BY id_lote_entrada)"
            "  FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada IN (71, 72, 73)"));
    }

private slots:
    void cleanup()
    {
        // Connection before database, the same order novoBanco keeps.
        m_conexao.reset();
        m_banco.reset();
    }

    void cargaTendal()
    {
        // Box 91 (product 1, tendal line) and box 92 (product 3, common line) join box 83 on
        // pallet 9.
        novoBanco(QStringLiteral(
            "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,"
            " codigo_almoxarifado, id_pallet) VALUES (91, '100091', 1, 5, 1, 9), (92, '100092', 3, 5, 1, 9)"));
        const PalletTendal p = carregarPalletTendal(7, 1, QStringLiteral("Data_Base"));
        QVERIFY(p.tendal());
        QCOMPARE(p.caixas.size(), 3);
        // 60000 g is 10 + 20 + 30 kg.
        QCOMPARE(p.pesoTotalGramas, qint64(60000));
        // An empty result means the load is accepted; a value carries the refusal.
        QVERIFY(!verificarCargaTendal(p));
        // Pallet 9 holds a box of another line: read label by label.
        const PalletTendal outro = carregarPalletTendal(9, 1, QStringLiteral("Data_Base"));
        // Boxes 83, 91 and 92 are all loaded even though the pallet is not tendal.
        QCOMPARE(outro.caixas.size(), 3);
        QVERIFY(!outro.tendal());
        // A box of 0 kg cannot take a share: refused at load.
        m_banco->admin(QStringLiteral("UPDATE vorta_pcp.lote_entrada SET peso = 0 WHERE id_lote_entrada = 72"));
        const auto r = verificarCargaTendal(carregarPalletTendal(7, 1, QStringLiteral("Data_Base")));
        QVERIFY(r);
        // The zero-weight refusal uses font size 20.
        QCOMPARE(r->tamanhoFonte, 20);
        // An empty PalletTendal, with no boxes, is reported as a pallet that was not found.
        QCOMPARE(verificarCargaTendal(PalletTendal{})->texto, textosPallet::palletNaoEncontrado());
    }

    void tendal_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<qint64>("peso");
        QTest::addColumn<bool>("novaPesagem");
        QTest::addColumn<bool>("liberar");
        QTest::addColumn<int>("desfecho");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<qint64>>("gravados");

        const QString nada;
        // Shares are proportional to box weight: 59000*10/60 = 9833.3 becomes 9833, 59000*20/60 =
        // 19666.7 becomes 19667, and 59000*30/60 = 29500. Together they sum to exactly 59000.
        QTest::newRow("10/20/30 kg at 59 kg") << nada << qint64(59000) << true << false << int(DesfechoPallet::Confirmado)
                                              << nada << QList<qint64>{9833, 19667, 29500};
        // With novaPesagem false the confirm writes nothing and reports NadaGravado, not a
        // refusal.
        QTest::newRow("gate closed: nothing written")
            << nada << qint64(59000) << false << false << int(DesfechoPallet::NadaGravado) << nada << QList<qint64>{};
        // The raised minimum leaves the 9833 g share of box 71 under the range and the other two
        // above it.
        const QString faixa = QStringLiteral("UPDATE vorta_pcp.parametros SET limite_peso_minimo = 15 WHERE codigo_empresa = 1");
        QTest::newRow("a share below the minimum: nothing")
            << faixa << qint64(59000) << true << false << int(DesfechoPallet::Recusado)
            << QStringLiteral("Peso Inválido !!! 9.83 abaixo do peso mínimo 14.25") << QList<qint64>{};
        // The same raised minimum, but the out-of-range share's lot is released in the test body,
        // so all three shares are written.
        QTest::newRow("a share a supervisor released is recorded")
            << faixa << qint64(59000) << true << true << int(DesfechoPallet::Confirmado) << nada
            << QList<qint64>{9833, 19667, 29500};
        // A weighing already on box 72 makes the pallet count as changed; pesosPallet then shows
        // only that earlier 20 kg row.
        QTest::newRow("a box weighed by another station meanwhile")
            << QStringLiteral("INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
                              " sequencial_produto, data_movimento, id_lote_entrada)"
                              " VALUES (50, 101, 50, 20, 1, vorta.sysdate(), 72)")
            << qint64(59000) << true << false << int(DesfechoPallet::Recusado) << textosPallet::alterado()
            << QList<qint64>{20000};
        QTest::newRow("a box added to the pallet meanwhile")
            << QStringLiteral("INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,"
                              " codigo_almoxarifado, id_pallet) VALUES (74, '100074', 1, 5, 1, 7)")
            << qint64(59000) << true << false << int(DesfechoPallet::Recusado) << textosPallet::alterado()
            << QList<qint64>{};
        QTest::newRow("a box cancelled meanwhile")
            << QStringLiteral("UPDATE vorta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 73")
            << qint64(59000) << true << false << int(DesfechoPallet::Recusado) << textosPallet::alterado()
            << QList<qint64>{};
    }
    void tendal()
    {
        QFETCH(QString, fixture);
        QFETCH(qint64, peso);
        QFETCH(bool, novaPesagem);
        QFETCH(bool, liberar);
        QFETCH(int, desfecho);
        QFETCH(QString, texto);
        QFETCH(QList<qint64>, gravados);

        novoBanco();
        PedidoPalletTendal p;
        p.pallet = carregarPalletTendal(7, 1, QStringLiteral("Data_Base"));
        // The pallet is loaded before the fixture runs, so the fixture is a change the confirm
        // must detect at write time.
        QVERIFY(p.pallet.tendal());
        // What changes after the load: the range, or another station.
        if (!fixture.isEmpty())
            m_banco->admin(fixture);
        // Taken after the fixture, so a refusal is checked against the state the confirm met.
        const QString antes = impressao();
        p.pesoBalanca = peso;
        p.novaPesagem = novaPesagem;
        p.codigoEmpresa = 1;
        p.fatos = fatos();
        p.gravar = gravacao(QStringLiteral("Data_Base"));
        if (liberar) {
            // Planning finds the single share below the minimum; its lot id goes into
            // cotasLiberadas, the set of shares a supervisor released.
            const PlanoTendal plano = planejarPalletTendal(p.pallet, peso, 1, QStringLiteral("Data_Base"));
            QCOMPARE(plano.foraDaFaixa.size(), 1); // 9.833 under 14.25
            for (const CotaForaDaFaixa& f : plano.foraDaFaixa)
                p.cotasLiberadas.insert(f.idLoteEntrada);
        }
        const ResultadoPallet r = confirmarPalletTendal(p);
        QVERIFY2(int(r.desfecho) == desfecho, qPrintable(r.mensagem));
        QCOMPARE(r.mensagem, texto);
        QCOMPARE(pesosPallet(), gravados);
        // Whatever the outcome, the confirm must not leave its transaction open on the connection.
        QVERIFY(!m_conexao->emTransacao());
        if (r.confirmado()) {
            // On success the shares add up to the scale's 59 kg and pallet 7 is marked as
            // dismantled.
            QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT sum(peso) = 59 FROM vorta_pec.pesagem_desossa"
                                                        " WHERE id_lote_entrada IN (71, 72, 73)")).toBool(), true);
            QVERIFY(m_banco->adminValor(QStringLiteral("SELECT data_desmontagem IS NOT NULL FROM vorta_pcp.pallet"
                                                       " WHERE id_pallet = 7")).toBool());
        } else {
            QCOMPARE(impressao(), antes);
        }
    }

    void agrupado_data()
    {
        QTest::addColumn<qint64>("peso");
        QTest::addColumn<bool>("novaPesagem");
        QTest::addColumn<int>("desfecho");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("fonte");
        QTest::addColumn<QList<qint64>>("restantes");   // the group's original boxes still there
        QTest::addColumn<QList<qint64>>("novas");       // weights of the new labels (weighed, remainder)
        QTest::addColumn<qint64>("pesado");             // the weighed label: an original id, or -1 = the new one
        QTest::addColumn<QList<qint64>>("desmontados"); // pallets dismantled

        using L = QList<qint64>;
        const QString nada;
        const int C = int(DesfechoPallet::Confirmado);
        const int R = int(DesfechoPallet::Recusado);
        // Box 83 is the group's first box weighing exactly 20 kg, so it is weighed as it is, with
        // no new labels and no pallet dismantled.
        QTest::newRow("20 kg: the 20 kg box as it is") << qint64(20000) << true << C << nada << 0 << L{81, 82, 83} << L{}
                                                       << qint64(83) << L{};
        // The consumed prefix is the fewest boxes that reach the weight: 12 < 25 but 12 + 15 = 27,
        // so boxes 81 and 82 become 25 kg plus a 2 kg remainder. Pallet 8 is then empty and is
        // dismantled.
        QTest::newRow("25 kg: 12 + 15 into 25 and 2") << qint64(25000) << true << C << nada << 0 << L{83}
                                                      << L{25000, 2000} << qint64(-1) << L{8};
        // 12 + 15 matches 27 exactly, so no remainder label is made.
        QTest::newRow("27 kg: 12 + 15 into 27, no remainder") << qint64(27000) << true << C << nada << 0 << L{83}
                                                              << L{27000} << qint64(-1) << L{8};
        // 12 ≥ 5, so only box 81 is consumed; pallet 8 still holds box 82 and is not dismantled.
        QTest::newRow("5 kg: 12 into 5 and 7") << qint64(5000) << true << C << nada << 0 << L{82, 83} << L{5000, 7000}
                                               << qint64(-1) << L{};
        QTest::newRow("47 kg: the whole group") << qint64(47000) << true << C << nada << 0 << L{} << L{47000}
                                                << qint64(-1) << L{8, 9};
        // One gram above the 47 kg group total is refused with font size 16.
        QTest::newRow("47.001 kg: more than the group")
            << qint64(47001) << true << R << textosPallet::pesoAcimaDoGrupo() << 16 << L{81, 82, 83} << L{} << qint64(0)
            << L{};
        QTest::newRow("0 kg") << qint64(0) << true << R << textosPallet::pesoMaiorQueZero() << 20 << L{81, 82, 83} << L{}
                              << qint64(0) << L{};
        // Gate closed: NadaGravado, still with font size 20 and an unchanged fingerprint.
        QTest::newRow("gate closed: no split") << qint64(25000) << false << int(DesfechoPallet::NadaGravado) << nada
                                               << 20 << L{81, 82, 83} << L{} << qint64(0) << L{};
    }
    void agrupado()
    {
        QFETCH(qint64, peso);
        QFETCH(bool, novaPesagem);
        QFETCH(int, desfecho);
        QFETCH(QString, texto);
        QFETCH(int, fonte);
        QFETCH(QList<qint64>, restantes);
        QFETCH(QList<qint64>, novas);
        QFETCH(qint64, pesado);
        QFETCH(QList<qint64>, desmontados);

        novoBanco();
        // The fixture's group: table 10, product 100.
        const auto codigo = decodificarGrupo(QStringLiteral("OP00000001000000100"));
        QVERIFY(codigo.ok());
        PedidoPalletAgrupado p = pedidoAgrupado(*codigo, peso);
        p.novaPesagem = novaPesagem;
        QCOMPARE(p.grupo.caixas.size(), 3);
        QCOMPARE(p.grupo.pesoTotalGramas, qint64(47000));
        // The first box reports its pallet's total: pallet 8 holds 12 + 15 = 27 kg.
        QCOMPARE(p.grupo.caixas[0].pesoTotalPalletGramas, qint64(27000));
        const QString antes = impressao();
        const QString estoque = QStringLiteral(
            "SELECT sum(peso) FROM vorta_pcp.lote_entrada WHERE id_tabela_pcp = 10 AND codigo_almoxarifado = 1");
        const QString movimentos = QStringLiteral(
            "SELECT coalesce(sum(quantidade), 0) FROM vorta_ven.conta_corrente_produto");
        const QString estoqueAntes = m_banco->adminValor(estoque).toString();
        const QString movimentosAntes = m_banco->adminValor(movimentos).toString();

        const ResultadoPallet r = confirmarPalletAgrupado(p);
        QVERIFY2(int(r.desfecho) == desfecho, qPrintable(r.mensagem));
        QCOMPARE(r.mensagem, texto);
        QVERIFY(!m_conexao->emTransacao());
        if (!r.confirmado()) {
            QCOMPARE(r.tamanhoFonte, fonte);
            QCOMPARE(impressao(), antes);
            return;
        }
        QCOMPARE(listaGramas(*m_banco, QStringLiteral("SELECT string_agg(id_lote_entrada::text, ',' ORDER BY id_lote_entrada)"
                                                      "  FROM vorta_pcp.lote_entrada WHERE id_lote_entrada IN (81, 82, 83)")),
                 restantes);
        // New labels take ids above 1000, because kBase moves the lot sequence to 1000.
        QCOMPARE(listaGramas(*m_banco, QStringLiteral("SELECT string_agg(CAST(ROUND(peso * 1000) AS bigint)::text, ','"
                                                      " ORDER BY id_lote_entrada)"
                                                      "  FROM vorta_pcp.lote_entrada WHERE id_lote_entrada > 1000")),
                 novas);
        // One weighing row, of the weighed label, with the weighed quantity.
        QCOMPARE(listaGramas(*m_banco, QStringLiteral("SELECT string_agg(CAST(ROUND(peso * 1000) AS bigint)::text, ',')"
                                                      "  FROM vorta_pec.pesagem_desossa WHERE id_pesagem_desossa > 6")),
                 QList<qint64>{peso});
        const qint64 idPesado = m_banco->adminValor(QStringLiteral(
            "SELECT id_lote_entrada FROM vorta_pec.pesagem_desossa WHERE id_pesagem_desossa > 6")).toLongLong();
        QCOMPARE(r.idLoteEntradaPesado, idPesado);
        // A positive expected id means an original box was weighed as it is; otherwise the weighed
        // label is a new one with an 8-character number from layout 2.
        if (pesado > 0) {
            QCOMPARE(idPesado, pesado);
        } else {
            QVERIFY(idPesado > 1000);
            QCOMPARE(r.numeroCaixaPesado.size(), 8);
            // The new labels are the group's: same table, product, stock room.
            QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta_pcp.lote_entrada WHERE id_lote_entrada > 1000"
                                                        " AND id_tabela_pcp = 10 AND sequencial_produto = 1"
                                                        " AND codigo_almoxarifado = 1 AND quantidade = 1")).toInt(),
                     int(novas.size()));
        }
        // Stock kept to the gram: labels and their movements.
        QCOMPARE(m_banco->adminValor(estoque).toString(), estoqueAntes);
        // Movements are compared only on splits that left box 83 in place; 83 holds the group's
        // one movement.
        if (pesado < 0 && restantes.contains(83))
            QCOMPARE(m_banco->adminValor(movimentos).toString(), movimentosAntes);
        QList<qint64> feitos = r.palletsDesmontados;
        // Sorted first, so the order in which the confirm reports pallets does not matter.
        std::sort(feitos.begin(), feitos.end());
        QCOMPARE(feitos, desmontados);
        QCOMPARE(listaGramas(*m_banco, QStringLiteral("SELECT string_agg(id_pallet::text, ',' ORDER BY id_pallet)"
                                                      "  FROM vorta_pcp.pallet WHERE data_desmontagem IS NOT NULL")),
                 desmontados);
    }

    // The consumed boxes' stock movements go to the new labels without
    // changing what any stock account holds. Mixed movements: entries and an
    // exit on stock room 1 (12 + 15 - 4 + 20 = 43 kg), an entry of box 83 on
    // stock room 4 that is its newest movement (2 kg), and an exit alone on
    // stock room 5 (1 kg). A 40 kg confirm makes a 40 kg and a 7 kg label:
    // room 1's 43 kg fill the weighed label and leave 3 kg on the remainder,
    // room 4's entry and room 5's exit go to the weighed label. A write
    // that does not add up to the removed movements (here a trigger that
    // alters what is written) is refused and leaves nothing behind.
    void movimentosDaDivisao_data()
    {
        QTest::addColumn<bool>("escritaAlterada");
        QTest::newRow("the accounts keep their balances") << false;
        QTest::newRow("a write that does not add up is refused") << true;
    }
    void movimentosDaDivisao()
    {
        QFETCH(bool, escritaAlterada);
        novoBanco(QStringLiteral(R"SQL(
INSERT INTO vorta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, devolucao) VALUES
 (4, 1, 'Câmara', 0), (5, 1, 'Expedição', 0);
INSERT INTO vorta_ven.conta_corrente_produto (codigo_empresa, data_movimento, operacao, especie_movimento,
  tipo_movimento, id_lote_entrada, sequencial_produto, quantidade, quantidade2, historico, codigo_almoxarifado)
VALUES (1, vorta.sysdate(), 'E', 'PRD', 'ENT', 81, 1, 12, 1, '100081', 1),
       (1, vorta.sysdate(), 'E', 'PRD', 'ENT', 82, 1, 15, 1, '100082', 1),
       (1, vorta.sysdate(), 'S', 'AMO', 'SAI', 82, 1, 4, 1, '100082', 1),
       (1, vorta.sysdate(), 'S', 'TRF', 'SAI', 81, 1, 1, 1, '100081', 5),
       (1, vorta.sysdate(), 'E', 'TRF', 'ENT', 83, 1, 2, 1, '100083', 4);
)SQL"));
        // The trigger adds 0.001 to each movement written for a new label (id above 1000), so the
        // rewritten movements no longer add up to the removed ones.
        if (escritaAlterada)
            m_banco->admin(QStringLiteral(R"SQL(
CREATE FUNCTION public.alterar_escrita() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.quantidade := NEW.quantidade + 0.001;
  RETURN NEW;
END $$;
CREATE TRIGGER alterar_escrita BEFORE INSERT ON vorta_ven.conta_corrente_produto
  FOR EACH ROW WHEN (NEW.id_lote_entrada > 1000) EXECUTE FUNCTION public.alterar_escrita();
)SQL"));
        // Balance per product and stock room, with entries added and exits subtracted.
        const QString saldos = QStringLiteral(
            "SELECT string_agg(format('%s/%s: %s', sequencial_produto, codigo_almoxarifado, saldo), '; '"
            "                  ORDER BY sequencial_produto, codigo_almoxarifado)"
            "  FROM (SELECT sequencial_produto, codigo_almoxarifado,"
            "               sum(CASE WHEN operacao = 'E' THEN quantidade ELSE -quantidade END) AS saldo"
            "          FROM vorta_ven.conta_corrente_produto GROUP BY 1, 2) x");
        // Room 1 holds 20 (kBase's entry for 83) + 12 + 15 - 4 = 43; room 4 holds 2; room 5 holds
        // -1.
        QCOMPARE(m_banco->adminValor(saldos).toString(), QStringLiteral("1/1: 43.000; 1/4: 2.000; 1/5: -1.000"));
        const QString antes = impressao();

        // 40 kg: 12 + 15 = 27 < 40, and 27 + 20 = 47 ≥ 40, so all three boxes are consumed and
        // leave a 7 kg remainder.
        const PedidoPalletAgrupado p = pedidoAgrupado(*decodificarGrupo(QStringLiteral("OP00000001000000100")), 40000);
        const ResultadoPallet r = confirmarPalletAgrupado(p);
        if (escritaAlterada) {
            QVERIFY(!r.confirmado());
            QCOMPARE(r.mensagem, textosPallet::falhaNovaPesagem());
            QCOMPARE(impressao(), antes);
            return;
        }
        QVERIFY2(r.confirmado(), qPrintable(r.mensagem));
        QCOMPARE(m_banco->adminValor(saldos).toString(), QStringLiteral("1/1: 43.000; 1/4: 2.000; 1/5: -1.000"));
        // Room 1's 43 kg is split as 40 on the weighed label and 3 on the remainder; the room 4
        // entry and the room 5 exit both go to the weighed label.
        QCOMPARE(m_banco->adminValor(QStringLiteral(
                     "SELECT string_agg(concat_ws(' ', historico, operacao, quantidade, codigo_almoxarifado), ';'"
                     "                  ORDER BY codigo_almoxarifado, id_lote_entrada)"
                     "  FROM vorta_ven.conta_corrente_produto")).toString(),
                 QStringLiteral("%1 E 40.000 1;%2 E 3.000 1;%1 E 2.000 4;%1 S 1.000 5")
                     .arg(r.numeroCaixaPesado, r.numeroCaixaResto));
    }

    void recepcao()
    {
        novoBanco(QString::fromUtf8(kRecepcao));
        const auto codigo = decodificarGrupo(QStringLiteral("RP00000050000000100"));
        QVERIFY(codigo.ok());
        // A reception key is no planning table: no line is looked up by it.
        QVERIFY(!ordemPalletAgrupado(*codigo, ConsultaOrdemPallet{1, QDate::currentDate(), false, {}},
                                     QStringLiteral("Data_Base")));
        const PedidoPalletAgrupado p = pedidoAgrupado(*codigo, 25000);
        QCOMPARE(p.grupo.caixas.size(), 3);
        // For a reception group, each box's pallet id is the reception's id, 500.
        QCOMPARE(p.grupo.caixas[0].idPallet, qint64(500));
        // The last box reports the reception's total: 12 + 15 + 20 = 47 kg.
        QCOMPARE(p.grupo.caixas[2].pesoTotalPalletGramas, qint64(47000));
        const ResultadoPallet r = confirmarPalletAgrupado(p);
        QVERIFY2(r.confirmado(), qPrintable(r.mensagem));
        // 25 kg consumes 200001 and 200002. 200003 keeps its item, and each new label has an item
        // numbered like itself, carrying its weight.
        QCOMPARE(m_banco->adminValor(QStringLiteral(
                     "SELECT string_agg(i.numero_caixa || '=' || le.numero_caixa || ':' || i.peso::text, ';'"
                     "                  ORDER BY i.id_item_recepcao_produto)"
                     "  FROM vorta_ven.item_recepcao_produto i"
                     "  JOIN vorta_pcp.lote_entrada le ON le.id_item_recepcao_produto = i.id_item_recepcao_produto"))
                     .toString(),
                 QStringLiteral("200003=200003:20.000;%1=%1:25.000;%2=%2:2.000").arg(r.numeroCaixaPesado, r.numeroCaixaResto));
        // The weighing row belongs to the new weighed label and records 25 kg.
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa"
                                                    " WHERE id_lote_entrada = %1 AND peso = 25").arg(r.idLoteEntradaPesado))
                     .toInt(),
                 1);
    }

    // A consumed box whose reception item also stands behind a label that
    // was weighed: the split deletes the consumed labels themselves and only
    // the items no other label uses, so the weighed label, its weighing and
    // its item stay.
    void recepcaoComItemDeEtiquetaPesada()
    {
        // Label 90, cancelled but weighed, shares the reception item of box 200001.
        novoBanco(QString::fromUtf8(kRecepcao) + QStringLiteral(R"SQL(
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, codigo_almoxarifado,
  quantidade, cancelado, id_item_recepcao_produto)
SELECT 90, '200090', 1, 12, 1, 1, 1, id_item_recepcao_produto FROM vorta_ven.item_recepcao_produto
 WHERE numero_caixa = '200001';
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
  data_movimento, id_lote_entrada) VALUES (90, 101, 90, 12, 1, vorta.sysdate(), 90);
)SQL"));
        const PedidoPalletAgrupado p = pedidoAgrupado(*decodificarGrupo(QStringLiteral("RP00000050000000100")), 25000);
        QCOMPARE(p.grupo.caixas.size(), 3);
        const ResultadoPallet r = confirmarPalletAgrupado(p);
        QVERIFY2(r.confirmado(), qPrintable(r.mensagem));
        // The item of 200001 survives only because label 90 still uses it; 200002's item is gone.
        QCOMPARE(m_banco->adminValor(QStringLiteral(
                     "SELECT string_agg(i.numero_caixa || '=' || le.numero_caixa, ';' ORDER BY le.id_lote_entrada)"
                     "  FROM vorta_ven.item_recepcao_produto i"
                     "  JOIN vorta_pcp.lote_entrada le ON le.id_item_recepcao_produto = i.id_item_recepcao_produto"))
                     .toString(),
                 QStringLiteral("200001=200090;200003=200003;%1=%1;%2=%2").arg(r.numeroCaixaPesado, r.numeroCaixaResto));
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa"
                                                    " WHERE id_lote_entrada = 90")).toInt(),
                 1);
        // Both consumed labels are deleted, including 200001 whose item stayed.
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta_pcp.lote_entrada"
                                                    " WHERE numero_caixa IN ('200001', '200002')")).toInt(),
                 0);
    }

    // The labels a split makes stand for the boxes they replace, so they
    // keep their traceability origin: the one the consumed boxes share, or,
    // when they differ, the newest consumed box's. 25 kg consumes the group's first two
    // boxes (12 + 15 kg) into a weighed label and a 2 kg remainder.
    void origemDaDivisao_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QList<qint64>>("origens"); // of the group's boxes, in its order; 0 = none
        QTest::addColumn<qint64>("esperada");       // of both new labels

        using L = QList<qint64>;
        const QString op = QStringLiteral("OP00000001000000100");
        const QString rp = QStringLiteral("RP00000050000000100");
        // The first two boxes are consumed, and both carry origin 1.
        QTest::newRow("table: shared origin") << op << L{1, 1, 2} << qint64(1);
        // The consumed origins differ; the second box, with the later production date, carries
        // origin 1.
        QTest::newRow("table: the newest consumed box's") << op << L{2, 1, 0} << qint64(1);
        // Neither consumed box has an origin, so the new labels get none; box 3's origin 2 is not
        // consumed.
        QTest::newRow("table: none") << op << L{0, 0, 2} << qint64(0);
        QTest::newRow("reception: shared origin") << rp << L{1, 1, 2} << qint64(1);
        QTest::newRow("reception: the newest consumed box's") << rp << L{2, 1, 0} << qint64(1);
        QTest::newRow("reception: none") << rp << L{0, 0, 2} << qint64(0);
    }
    void origemDaDivisao()
    {
        QFETCH(QString, codigo);
        QFETCH(QList<qint64>, origens);
        QFETCH(qint64, esperada);

        // kRastreios adds traced pieces 1 and 2, which id_rastreio_origem can then point at.
        novoBanco(QString::fromUtf8(kRecepcao) + QString::fromUtf8(kRastreios));
        const auto grupo = decodificarGrupo(codigo);
        QVERIFY(grupo.ok());
        const PedidoPalletAgrupado p = pedidoAgrupado(*grupo, 25000);
        QCOMPARE(p.grupo.caixas.size(), origens.size());
        // nullif turns 0 into NULL, so a row with 0 leaves that box with no origin.
        for (qsizetype i = 0; i < origens.size(); ++i)
            m_banco->admin(QStringLiteral("UPDATE vorta_pcp.lote_entrada SET id_rastreio_origem = nullif(%1, 0)"
                                          " WHERE id_lote_entrada = %2")
                               .arg(origens[i])
                               .arg(p.grupo.caixas[i].idLoteEntrada));
        const ResultadoPallet r = confirmarPalletAgrupado(p);
        QVERIFY2(r.confirmado(), qPrintable(r.mensagem));
        // A 25 kg confirm on this group always makes both a weighed label and a 2 kg remainder.
        QVERIFY(r.idLoteEntradaPesado > 0);
        QVERIFY(r.idLoteEntradaResto > 0);
        // coalesce reads NULL back as 0, matching the "none" rows.
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT string_agg(coalesce(id_rastreio_origem, 0)::text, ','"
                                                    "                  ORDER BY id_lote_entrada)"
                                                    "  FROM vorta_pcp.lote_entrada WHERE id_lote_entrada IN (%1, %2)")
                                         .arg(r.idLoteEntradaPesado)
                                         .arg(r.idLoteEntradaResto))
                     .toString(),
                 QStringLiteral("%1,%1").arg(esperada));
    }

    // Two stations confirm the same group at once: one takes it, the other
    // waits on the labels' locks and is refused; nothing consumed twice.
    void duasEstacoes()
    {
        novoBanco();
        // Each station uses its own named connection, so the two confirms run in separate
        // sessions.
        auto c1 = m_banco->conectar(QStringLiteral("Estacao1"));
        auto c2 = m_banco->conectar(QStringLiteral("Estacao2"));
        const CodigoGrupo codigo = *decodificarGrupo(QStringLiteral("OP00000001000000100"));
        auto pedido = [&](const QString& conexao) {
            PedidoPalletAgrupado p = pedidoAgrupado(codigo, 25000, conexao);
            p.tempoEsperaBloqueioMs = 10000;
            return p;
        };
        const PedidoPalletAgrupado p1 = pedido(QStringLiteral("Estacao1"));
        const PedidoPalletAgrupado p2 = pedido(QStringLiteral("Estacao2"));
        // Both requests were loaded before the threads start; the barrier releases the two
        // confirms at the same moment.
        std::barrier largada(2);
        ResultadoPallet r1, r2;
        std::thread t1([&] {
            largada.arrive_and_wait();
            r1 = confirmarPalletAgrupado(p1);
        });
        std::thread t2([&] {
            largada.arrive_and_wait();
            r2 = confirmarPalletAgrupado(p2);
        });
        t1.join();
        t2.join();
        // Exactly one station confirms.
        QVERIFY2(r1.confirmado() != r2.confirmado(), qPrintable(r1.mensagem + QLatin1String(" | ") + r2.mensagem));
        const ResultadoPallet& recusado = r1.confirmado() ? r2 : r1;
        QCOMPARE(recusado.desfecho, DesfechoPallet::Recusado);
        QCOMPARE(recusado.mensagem, textosPallet::alterado());
        // One weighing row in total; the refused station wrote none.
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa"
                                                    " WHERE id_pesagem_desossa > 6")).toInt(), 1);
        // The table's stock is still 12 + 15 + 20 = 47 kg: the split kept the total and nothing
        // was consumed twice.
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT sum(peso) FROM vorta_pcp.lote_entrada"
                                                    " WHERE id_tabela_pcp = 10 AND codigo_almoxarifado = 1")).toString(),
                 QStringLiteral("47.000"));
    }

    // A confirm must own its transaction: inside somebody's it refuses and
    // writes nothing.
    void dentroDeOutraTransacao()
    {
        novoBanco();
        PedidoPalletTendal p;
        p.pallet = carregarPalletTendal(7, 1, QStringLiteral("Data_Base"));
        p.pesoBalanca = 59000;
        p.novaPesagem = true;
        p.codigoEmpresa = 1;
        p.fatos = fatos();
        p.gravar = gravacao(QStringLiteral("Data_Base"));
        // The test opens a transaction on its own connection before the confirm starts.
        m_conexao->iniciarTransacao();
        const ResultadoPallet r = confirmarPalletTendal(p);
        // The transaction is rolled back before the checks, so the open transaction is not left
        // behind.
        m_conexao->desfazerAposErro();
        QCOMPARE(r.desfecho, DesfechoPallet::Recusado);
        QCOMPARE(r.mensagem, textosPallet::transacaoAberta());
        QCOMPARE(pesosPallet(), QList<qint64>{});
    }

    // The picker offers both kinds of group, each with a code that decodes
    // back to it, and leaves out groups whose code could not be written.
    void seletor()
    {
        // Reception 500 has a 12.5 kg box, and table 1000000000 has box 85, which the picker is
        // expected to leave out.
        novoBanco(QStringLiteral(
            "INSERT INTO vorta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, tipo_recepcao)"
            " VALUES (500, 1, 'E');"
            "INSERT INTO vorta_ven.item_recepcao_produto (id_recepcao_produto, sequencial_produto, numero_caixa, peso,"
            " quantidade, data_producao, codigo_almoxarifado) VALUES (500, 1, '200001', 12.5, 1, DATE '2026-12-01', 1);"
            "INSERT INTO vorta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, descricao,"
            " id_familia, operacao, origem, situacao) VALUES (1000000000, 1, 1, vorta.sysdate()::date, 'Grande', 1, 'N', 'PCP', 'I');"
            "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, codigo_almoxarifado,"
            " id_tabela_pcp) VALUES (85, '100085', 1, 3, 1, 1000000000)"));
        db::Query q(QStringLiteral("Data_Base"));
        q.setSql(sqlSeletorGrupos());
        q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(QStringLiteral("100"));
        q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(1);
        q.open();
        QStringList etiquetas;
        // Every row's label must decode, and its key must equal the row's OP/RP column.
        for (q.first(); !q.eof(); q.next()) {
            const QString e = q.fieldByName(QStringLiteral("Etiqueta")).asString();
            const auto g = decodificarGrupo(e);
            QVERIFY2(g.ok(), qPrintable(e));
            QCOMPARE(q.fieldByName(QStringLiteral("OP/RP")).asInteger(), g->chave);
            // The weight is appended so that each production date shows as its own row.
            etiquetas << e + QLatin1Char(' ') + q.fieldByName(QStringLiteral("Peso")).asString();
        }
        // Table 10: three production dates of company 1's stock (box 84 is
        // the other company's); reception 500; table 1000000000 left out.
        QCOMPARE(etiquetas, (QStringList{QStringLiteral("OP00000001000000100 12.000"),
                                         QStringLiteral("OP00000001000000100 15.000"),
                                         QStringLiteral("OP00000001000000100 20.000"),
                                         QStringLiteral("RP00000050000000100 12.500")}));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TstAlimentacaoPallet)
#include "tst_alimentacao_pallet.moc"
