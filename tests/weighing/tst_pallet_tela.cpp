// A tendal pallet on the real weighing screen, end to end on the demo plant
// (private cluster, offscreen) with the simulated network scale: the `P`
// code is loaded in mode "Leitor e Balança", the scale's stable weight is
// confirmed with F5, every box gets its share in one commit, the pallet is
// dismantled and the success sound plays once; the same with the code from
// the station's serial reader through the packet handler. The same pallet changed by
// another station between the load and the press records nothing and says
// so after the rollback. F3 in the label field reaches the group picker.

#include "AlimentacaoPallet.h"
#include "ApoioDispositivos.h"
#include "BancoTeste.h"
#include "TelaDemo.h"
#include "DialogoTeste.h"
#include "ServicoSom.h"
#include "TarasPesagem.h"
#include "U_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <optional>

using namespace vorta;
using namespace vorta::pesagem;
using namespace vorta::teste;

namespace {

// Order 10001 of the demo (product 1001) as preparoDemo() leaves it (no
// slaughter date, stock version 1 without yield control, a keyboard reader)
// but with the station's ports in use: the test points the network scale at
// the simulator. Product 1001 is of a tendal line; pallet 77 holds three of
// its boxes of 10, 20 and 30 kg in the production stock room; box numbers of
// 8 characters have the demo's layout.
const char* kPreparo = R"SQL(
UPDATE vorta_pcp.parametro_balanca SET terminal_sem_porta_serial = 0
 WHERE estacao = 'BALANCA-DEMO' AND codigo_empresa = 1;
UPDATE vorta_pcp.linha_producao SET localiza_op_said_prod_codbarra = 0 WHERE id_linha_producao = 101;
UPDATE vorta_pcp.parametros SET limite_peso_minimo = 0, limite_peso_maximo = 1000 WHERE codigo_empresa = 1;
INSERT INTO vorta_ven.linha (sequencial_linha, descricao, origem) VALUES (77, 'Tendal', 'T');
UPDATE vorta_ven.produto SET sequencial_linha = 77 WHERE codigo_produto = '1001';
INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa) VALUES (77, 1);
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, codigo_almoxarifado,
  quantidade, data_validade, id_pallet)
SELECT 770000 + g, '7700000' || g, 1, 10 * g, 10, 1, vorta.sysdate()::date + 10, 77 FROM generate_series(1, 3) g;
INSERT INTO vorta_pcp.quarteio (id_quarteio, codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto,
  id_carcaca_pesagem, data_movimentacao, peso, usuario_criacao, id_linha_producao, forma_pesagem, tipo_peca,
  id_registro_abate, banda, origem, nome_terminal, id_lote_entrada)
VALUES (77002, 10, 1003, 1, 5001, vorta.sysdate(), 20, 'OPERADOR', 101, 'Q', 1, 1001, 1, 'H', 'BALANCA-DEMO', 770002);
)SQL";

} // namespace

class TstPalletTela : public QObject {
    Q_OBJECT
    AmbienteIsolado m_ambiente;
    GuardaDialogos m_guarda;

private slots:
    void cleanup() { encerrarCaixas(m_guarda); }

    void tendal_data()
    {
        QTest::addColumn<bool>("outraEstacao");
        QTest::addColumn<bool>("leitorSerial"); // the code from the station's serial reader
        QTest::newRow("confirmed") << false << false;
        QTest::newRow("a box weighed elsewhere meanwhile") << true << false;
        // The label field is not editable and keeps the code the reader sent
        // until the pallet's weight is confirmed.
        QTest::newRow("read by the serial reader, confirmed") << false << true;
    }
    void tendal()
    {
        QFETCH(bool, outraEstacao);
        QFETCH(bool, leitorSerial);
        const SimuladorAtivo balanca(QStringLiteral(VORTA_SCALE_SIM),
                                     {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--intervalo"),
                                      QStringLiteral("20"), QStringLiteral("--carga"), QStringLiteral("pausa 8000"),
                                      QStringLiteral("--carga"), QStringLiteral("carga 59.000 300 60000")});
        QVERIFY2(balanca.endereco.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(balanca.endereco));
        QString extra = balanca.sqlBalancaDaEstacao();
        std::optional<SimuladorAtivo> leitor;
        if (leitorSerial) {
            leitor.emplace(QStringLiteral(VORTA_READER_SIM),
                           QStringList{QStringLiteral("--inicio"), QStringLiteral("\\x02"), QStringLiteral("--fim"),
                                       QStringLiteral("\\r")});
            QVERIFY2(leitor->endereco.startsWith(QStringLiteral("/dev/")), qPrintable(leitor->endereco));
            extra += QStringLiteral(";UPDATE vorta_pcp.parametro_balanca SET tipo_leitor = 'S', porta_leitor = '%1'"
                                    " WHERE estacao = 'BALANCA-DEMO' AND codigo_empresa = 1")
                         .arg(leitor->endereco);
        }
        TelaDemo t(preparoDemo() + QString::fromUtf8(kPreparo), extra);
        BancoTeste& banco = t.banco;
        std::unique_ptr<TF_PesagemDesossaDetalhe>& tela = t.tela;
        const std::unique_ptr<db::Conexao>& conexao = t.conexao;
        Sons sons(m_ambiente);
        QVERIFY(esperarAte([&] { return tela->conexoesBalanca()->conectada(); }, 3000));
        tela->rbFormaEntrada[feLeitorBalanca]->click();
        QTest::qWait(5);
        tela->CheckBox1->setChecked(false); // F5 by hand

        if (leitorSerial) {
            // The whole reading: the packet handler dispatches the P code.
            QVERIFY(!tela->CheckBox2->isChecked());
            tela->DataPacketLeitorPacket(QStringLiteral("P77"));
            QTest::qWait(5);
            QCOMPARE(dialogosPendentes(), 0);
            QCOMPARE(tela->Edit6->text(), QStringLiteral("P77"));
        } else {
            // The reader's P code, as the reading hands it over.
            tela->Edit6->setText(QStringLiteral("P77"));
            QVERIFY(tela->alimentarPalletTendal(QStringLiteral("P77")));
        }
        QVERIFY(tela->estado().vLendoPalletTendal);
        QCOMPARE(tela->Edit3->text(), QStringLiteral("1001"));
        QCOMPARE(tela->palletTendalCarregado().caixas.size(), 3);
        QVERIFY(tela->Pesando());
        QVERIFY(esperarAte([&] { return tela->B_Confirma->isEnabled() && tela->Nova_Pesagem(); }, 25000));
        const qint64 liquido = tela->Peso_Gravar();
        QVERIFY(liquido > 0);
        const QList<qint64> pesos{10000, 20000, 30000};
        const auto cotas = cotasPalletTendal(pesos, liquido);
        QVERIFY(cotas.ok());

        if (outraEstacao)
            banco.admin(QStringLiteral("INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero,"
                                       " peso, sequencial_produto, data_movimento, id_lote_entrada)"
                                       " VALUES (nextval('vorta_pec.sq_pesagem_desossa'), 10002, 999, 20, 1,"
                                       " vorta.sysdate(), 770002)"));
        QString visto;
        if (outraEstacao)
            responderDialogo(capturarTexto(&visto));
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : tela.get();
        QTest::keyClick(alvo, Qt::Key_F5);
        QTest::qWait(5);
        QCOMPARE(dialogosPendentes(), 0);

        const QString linhas = banco.adminValor(QStringLiteral(
            "SELECT string_agg(CAST(ROUND(peso * 1000) AS bigint)::text || '/' || forma_entrada, ','"
            "                  ORDER BY id_lote_entrada)"
            "  FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada IN (770001, 770003)")).toString();
        if (outraEstacao) {
            QCOMPARE(tela->ultimoPallet().desfecho, DesfechoPallet::Recusado);
            QVERIFY2(visto.contains(textosPallet::alterado()), qPrintable(visto));
            QCOMPARE(linhas, QString());
            QCOMPARE(sons.ok, 0);
            QVERIFY(banco.adminValor(QStringLiteral("SELECT data_desmontagem IS NULL FROM vorta_pcp.pallet"
                                                    " WHERE id_pallet = 77")).toBool());
        } else {
            QVERIFY2(tela->ultimoPallet().confirmado(), qPrintable(tela->ultimoPallet().mensagem));
            QCOMPARE(tela->ultimoPallet().pesosGravados, *cotas);
            QCOMPARE(linhas, QStringLiteral("%1/A,%2/A").arg((*cotas)[0]).arg((*cotas)[2]));
            QCOMPARE(banco.adminValor(QStringLiteral("SELECT CAST(ROUND(sum(peso) * 1000) AS bigint) FROM"
                                                     " vorta_pec.pesagem_desossa WHERE id_lote_entrada BETWEEN 770001 AND 770003"))
                         .toLongLong(),
                     liquido);
            QVERIFY(banco.adminValor(QStringLiteral("SELECT data_desmontagem IS NOT NULL FROM vorta_pcp.pallet"
                                                    " WHERE id_pallet = 77")).toBool());
            QCOMPARE(sons.ok, 1);
            QCOMPARE(tela->Label28->text(), QStringLiteral("Peso Confirmado!"));
            // The middle box comes from a quartered carcass: its row has
            // that carcass's classes, the others the operator's.
            const QString carcaca = banco.adminValor(QStringLiteral(
                "SELECT concat_ws('/', id_especie, id_tipificacao, id_qualidade) FROM vorta_pec.registro_abate"
                " WHERE id_registro_abate = 1001")).toString();
            const QStringList classes = banco.adminValor(QStringLiteral(
                "SELECT string_agg(concat_ws('/', id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca), ','"
                "                  ORDER BY id_lote_entrada)"
                "  FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada BETWEEN 770001 AND 770003"))
                                            .toString()
                                            .split(QLatin1Char(','));
            QCOMPARE(classes.size(), 3);
            QCOMPARE(classes[1], carcaca);
            QCOMPARE(classes[0], classes[2]);
            QVERIFY2(classes[0] != carcaca, qPrintable(classes.join(QLatin1Char(' '))));
        }
        // Either way the pallet is done with and the screen waits for a code.
        QVERIFY(!tela->estado().vLendoPalletTendal);
        QVERIFY(tela->palletTendalCarregado().caixas.isEmpty());
        QVERIFY(tela->Edit6->text().isEmpty());
        QVERIFY(!conexao->emTransacao());
        tela.reset();
    }

    // F3 in the label field opens the group picker while its button shows;
    // without a product the picker only says so.
    void seletorSemProduto()
    {
        TelaDemo t(preparoDemo() + QString::fromUtf8(kPreparo));
        std::unique_ptr<TF_PesagemDesossaDetalhe>& tela = t.tela;
        t.modo(feLeitorBalanca);
        tela->btnOp->show();
        tela->Edit3->clear();
        tela->Edit6->setEnabled(true);
        tela->Edit6->setFocus();
        QString visto;
        responderDialogo(capturarTexto(&visto));
        QTest::keyClick(tela->Edit6, Qt::Key_F3);
        QTest::qWait(5);
        QCOMPARE(dialogosPendentes(), 0);
        QVERIFY2(visto.contains(textosPallet::informarProduto()), qPrintable(visto));
        tela.reset();
    }

    // A group of another product read on the demo's A-77 order: the screen
    // moves to that product's raw-material line and keeps the group's
    // product in the product field (moving to a line clears the entry
    // fields, which refused the weighing with "informe o produto"). 25 kg
    // typed by manual weighing: the 12 and 15 kg boxes become a weighed
    // 25 kg label and a 2 kg remainder, one weighing row, one commit.
    void grupoDeOutroProduto()
    {
        // An empty simulated scale: the station reaches it, the weight is typed.
        const SimuladorAtivo balanca(QStringLiteral(VORTA_SCALE_SIM),
                                     {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--intervalo"),
                                      QStringLiteral("200")});
        QVERIFY2(balanca.endereco.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(balanca.endereco));
        BancoTeste banco({QStringLiteral("demo")});
        banco.admin(QStringLiteral("UPDATE vorta_pcp.parametro_balanca SET tipo_leitor = 'L', porta_leitor = NULL"
                                   " WHERE estacao = 'BALANCA-DEMO' AND codigo_empresa = 1;")
                    + balanca.sqlBalancaDaEstacao());
        auto conexao = banco.conectar();
        auto tela = std::make_unique<TF_PesagemDesossaDetalhe>(contextoDe(banco, 10003));
        tela->show();
        QApplication::setActiveWindow(tela.get());
        QTest::qWait(30);
        Sons sons(m_ambiente);
        tela->rbFormaEntrada[feLeitorBalanca]->click();
        QTest::qWait(5);
        tela->CheckBox1->setChecked(false);

        tela->DataPacketLeitorPacket(QStringLiteral("OP00000100100001001"));
        QTest::qWait(5);
        QCOMPARE(dialogosPendentes(), 0);
        QVERIFY(tela->estado().vLendoPalletAgrupadoPorLote);
        QCOMPARE(tela->Edit3->text(), QStringLiteral("1001"));
        QCOMPARE(qint64(tela->contexto().ordem.ID_ORDEM_PRODUCAO), qint64(10001));

        QVERIFY(tela->ChkPesagemManual->isVisible());
        tela->ChkPesagemManual->click();
        tela->Edit2->setText(QStringLiteral("25"));
        QString visto;
        responderDialogo(capturarTexto(&visto));
        tela->Edit2->setFocus();
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : tela.get();
        QTest::keyClick(alvo, Qt::Key_F5);
        QTest::qWait(5);
        limparDialogos();
        QVERIFY2(visto.isEmpty(), qPrintable(visto));

        QCOMPARE(banco.adminValor(QStringLiteral(
                     "SELECT string_agg(CAST(ROUND(p.peso * 1000) AS bigint)::text || '/' || p.id_ordem_producao, ',')"
                     "  FROM vorta_pec.pesagem_desossa p JOIN vorta_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada"
                     " WHERE l.numero_caixa = p.etiqueta_rastreabilidade AND l.id_lote_entrada NOT IN (720051, 720052, 720053)"
                     "   AND CAST(ROUND(l.peso * 1000) AS bigint) = 25000")).toString(),
                 QStringLiteral("25000/10001"));
        QCOMPARE(banco.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pcp.lote_entrada WHERE id_lote_entrada IN (720051, 720052)"))
                     .toLongLong(),
                 qint64(0));
        QCOMPARE(sons.ok, 1);
        QVERIFY(!tela->estado().vLendoPalletAgrupadoPorLote);
        QVERIFY(!conexao->emTransacao());
        tela.reset();
    }
};

QTEST_MAIN(TstPalletTela)
#include "tst_pallet_tela.moc"
