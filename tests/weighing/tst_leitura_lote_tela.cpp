// A hook rack read on the real weighing screen in mode Leitor, end to end on
// the demo plant (private cluster, offscreen): every label of the rack is
// recorded in one commit with one success sound; a refused label shows its
// box only after the rollback, with no transaction open, and nothing stays;
// a press of the confirmation that does not come from the rack (F5, the
// button) records nothing while the rack runs.

#include "ApoioDispositivos.h"
#include "BancoTeste.h"
#include "DialogoTeste.h"
#include "ServicoSom.h"
#include "TelaDemo.h"
#include "U_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <libpq-fe.h>

using namespace vorta;
using namespace vorta::pesagem;
using namespace vorta::teste;

namespace {

// Order 10001 of the demo (product 1001) as preparoDemo() leaves it (no
// slaughter date, stock control version 1, a keyboard reader); OPERADOR may
// read labels. Rack 77 holds three boxes of product 1001 (95, 96 and
// 97 kg), read by a seven-character box layout.
const char* kPreparo = R"SQL(
UPDATE vorta_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1, pesagem_desossa_leitor = 1;
UPDATE vorta_pcp.linha_producao SET localiza_op_said_prod_codbarra = 0 WHERE id_linha_producao = 101;
INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) VALUES (77, 'Gancheira', 7);
INSERT INTO vorta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras,
  coluna_relacionada, posicao, qtd_digitos) VALUES (77, 77, 'NUMERO_CAIXA', 1, 7);
INSERT INTO vorta_pcp.gancheira (id_gancheira, sequencial_produto)
SELECT 77, sequencial_produto FROM vorta_ven.produto WHERE codigo_produto = '1001';
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, codigo_almoxarifado,
  quantidade, data_validade, id_gancheira)
SELECT 7700000 + g, '770000' || g, p.sequencial_produto, 94 + g, 10, 1, vorta.sysdate()::date + 10, 77
  FROM vorta_ven.produto p, generate_series(1, 3) g WHERE p.codigo_produto = '1001';
)SQL";

// Pallet 78 holds two boxes of product 1001 (95 and 96 kg).
const char* kPallet78 = R"SQL(
INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa) VALUES (78, 1);
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, codigo_almoxarifado,
  quantidade, data_validade, id_pallet)
SELECT 7800000 + g, '780000' || g, p.sequencial_produto, 94 + g, 10, 1, vorta.sysdate()::date + 10, 78
  FROM vorta_ven.produto p, generate_series(1, 2) g WHERE p.codigo_produto = '1001';
)SQL";

struct Tela : TelaDemo {
    explicit Tela(const QString& extra = QString())
        : TelaDemo(preparoDemo() + QString::fromUtf8(kPreparo), extra)
    {
        digitarProduto(QStringLiteral("1001"));
        modo(feLeitor);
    }
    qint64 linhasDaGancheira() const
    {
        return banco.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa "
                                               "WHERE id_lote_entrada BETWEEN 7700001 AND 7700003")).toLongLong();
    }
    PGTransactionStatusType transacao() const { return PQtransactionStatus(conexao->handle()); }
};

} // namespace

class TstLeituraLoteTela : public QObject {
    Q_OBJECT
    AmbienteIsolado m_ambiente;
    GuardaDialogos m_guarda;

private slots:
    void cleanup() { encerrarCaixas(m_guarda); }

    // The rack's three labels become three weighings of one commit, with
    // their own weights, and the success sound plays once.
    void gancheiraGravaTudo()
    {
        Tela t;
        QCOMPARE(t.tela->formaEntrada(), int(feLeitor));
        Sons sons(m_ambiente);
        int gravacoes = 0;
        const auto gravar = t.tela->gravacao;
        t.tela->gravacao = [&](const PedidoGravacao& p) {
            ++gravacoes;
            // Each box joins the rack's transaction; none commits alone.
            [&] { QVERIFY(p.transacaoDoDono); }();
            [&] { QCOMPARE(t.transacao(), PQTRANS_INTRANS); }();
            return gravar(p);
        };
        t.tela->lerGancheira(QStringLiteral("G77"));
        QCOMPARE(gravacoes, 3);
        QCOMPARE(t.linhasDaGancheira(), qint64(3));
        QCOMPARE(t.banco.adminValor(QStringLiteral("SELECT string_agg(peso::text || forma_entrada, ',' ORDER BY id_lote_entrada)"
                                                   " FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada >= 7700001"))
                     .toString(),
                 QStringLiteral("95.000L,96.000L,97.000L"));
        QCOMPARE(t.transacao(), PQTRANS_IDLE);
        QCOMPARE(sons.ok, 1);
        QCOMPARE(sons.erro, 0);
        QVERIFY(!t.tela->loteEmCurso());
        QVERIFY(!t.tela->estado().lendo_gancheira);
        QVERIFY(!t.tela->estado().v_erro);
    }

    // A box refused inside the rack: by its label check (the third label was
    // weighed already), by the confirmation (the recording refuses the
    // second box) or by a failed recording (".:: Erro ::."). Its box shows
    // only after the rack rolled back (no transaction open when it is up),
    // once, and none of the rack's weighings stays.
    void recusaDepoisDoRollback_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<int>("gravacaoDaSegunda"); // 0 real, 1 refused, 2 failed, 3 weight dialog
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("linhas");
        QTest::newRow("etiqueta já pesada")
            << QStringLiteral("INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
                              " sequencial_produto, data_movimento, id_lote_entrada)"
                              " SELECT 990001, 10001, 9999, 97, sequencial_produto, vorta.sysdate(), 7700003"
                              "   FROM vorta_ven.produto WHERE codigo_produto = '1001'")
            << 0 << QStringLiteral("Etiqueta já lida na Desossa!") << qint64(1);
        QTest::newRow("confirmação recusa a segunda")
            << QString() << 1 << QStringLiteral("O registro está em uso por outro terminal. Tente novamente.") << qint64(0);
        QTest::newRow("gravação falha na segunda")
            << QString() << 2 << QStringLiteral("Problemas ao confirmar processo. Processo cancelado!") << qint64(0);
        QTest::newRow("peso da segunda fora da faixa")
            << QString() << 3 << QStringLiteral("Peso Inválido !!! 96,00 acima do peso máximo 95,00") << qint64(0);
    }
    void recusaDepoisDoRollback()
    {
        QFETCH(QString, preparo);
        QFETCH(int, gravacaoDaSegunda);
        QFETCH(QString, texto);
        QFETCH(qint64, linhas);
        Tela t(preparo);
        Sons sons(m_ambiente);
        int gravacoes = 0;
        const auto gravar = t.tela->gravacao;
        t.tela->gravacao = [&](const PedidoGravacao& p) {
            if (++gravacoes != 2 || gravacaoDaSegunda == 0)
                return gravar(p);
            ResultadoGravacao r;
            r.desfecho = gravacaoDaSegunda == 2 ? DesfechoGravacao::Erro : DesfechoGravacao::Recusada;
            r.mensagem = gravacaoDaSegunda == 1   ? textos::registroEmUso()
                         : gravacaoDaSegunda == 2 ? QStringLiteral("falha de teste")
                                                  : QStringLiteral("Peso Inválido !!! 96,00 acima do peso máximo 95,00");
            // The weight dialog can't wait inside the rack: it comes after
            // the rollback like any refusal.
            r.dialogoPeso = gravacaoDaSegunda == 3;
            r.tamanhoFonte = 20;
            r.somErro = true;
            return r;
        };
        QString visto;
        PGTransactionStatusType naCaixa = PQTRANS_UNKNOWN;
        bool loteNaCaixa = true;
        responderDialogo([&](QWidget* d) {
            naCaixa = t.transacao();
            loteNaCaixa = t.tela->loteEmCurso();
            capturarTexto(&visto)(d);
        });
        t.tela->lerGancheira(QStringLiteral("G77"));
        QCOMPARE(dialogosPendentes(), 0);
        QVERIFY2(visto.contains(texto), qPrintable(visto));
        QCOMPARE(naCaixa, PQTRANS_IDLE);
        QVERIFY(!loteNaCaixa);
        QCOMPARE(t.linhasDaGancheira(), linhas); // only what was there before
        QCOMPARE(sons.ok, 0);
        QVERIFY(t.tela->estado().v_erro);
        QVERIFY(t.tela->estado().erroEtqGancheira);
        QVERIFY(!t.tela->estado().lendo_gancheira);
    }

    // A pallet read label by label in mode Leitor: its two boxes recorded in
    // one commit and the pallet dismantled with them, one success sound; a
    // pallet with a product outside the order's family is refused with the
    // list before anything is written.
    void pallet_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("texto"); // empty: recorded
        QTest::newRow("inteiro") << QString() << QString();
        QTest::newRow("fora da família")
            << QStringLiteral("UPDATE vorta.config_vorta SET utiliza_rendimento = 1;"
                              "DELETE FROM vorta_pcp.familia_materia_prima WHERE id_familia = 1 AND codigo_material = 1;")
            << QStringLiteral("O(s) Produto(s) 1001 não pertence à Família Traseiro");
    }
    void pallet()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, texto);
        Tela t(QString::fromUtf8(kPallet78));
        // After the start-up, which chose the product under the old rules.
        if (!preparo.isEmpty())
            t.banco.admin(preparo);
        Sons sons(m_ambiente);
        QString visto;
        if (!texto.isEmpty())
            responderDialogo(capturarTexto(&visto));
        t.tela->lerPallet(QStringLiteral("P78"));
        QCOMPARE(dialogosPendentes(), 0);
        const qint64 linhas = t.banco.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa"
                                                                " WHERE id_lote_entrada BETWEEN 7800001 AND 7800002"))
                                  .toLongLong();
        const qint64 desmontado = t.banco.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pcp.pallet WHERE id_pallet = 78"
                                                                    " AND data_desmontagem IS NOT NULL"))
                                      .toLongLong();
        QCOMPARE(t.transacao(), PQTRANS_IDLE);
        QVERIFY(!t.tela->estado().lendo_pallet);
        QVERIFY(!t.tela->estado().ValidandoPallet);
        if (texto.isEmpty()) {
            QCOMPARE(linhas, qint64(2));
            QCOMPARE(desmontado, qint64(1));
            QCOMPARE(sons.ok, 1);
        } else {
            QVERIFY2(visto.contains(texto), qPrintable(visto));
            QCOMPARE(linhas, qint64(0));
            QCOMPARE(desmontado, qint64(0));
            QCOMPARE(sons.ok, 0);
            QVERIFY(t.tela->estado().v_erro);
            QCOMPARE(t.tela->contexto().ordem.ID_ORDEM_PRODUCAO, 10001.0);
        }
    }

    // The first box's number is shared by a newer live label on no rack or
    // pallet: the run checks and records the rows it listed and locked, and
    // the twin stays in stock.
    void caixaTravada_data()
    {
        QTest::addColumn<bool>("pallet");
        QTest::addColumn<QString>("pesadas");
        QTest::newRow("gancheira") << false << "7700001,7700002,7700003";
        QTest::newRow("pallet") << true << "7800001,7800002";
    }
    void caixaTravada()
    {
        QFETCH(bool, pallet);
        QFETCH(QString, pesadas);
        Tela t(pallet ? QString::fromUtf8(kPallet78) : QString());
        t.banco.admin(QStringLiteral("INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto,"
                                     " peso, codigo_almoxarifado, quantidade, data_validade)"
                                     " SELECT 7990001, numero_caixa, sequencial_produto, peso, codigo_almoxarifado,"
                                     " quantidade, data_validade FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = %1")
                          .arg(pallet ? 7800001 : 7700001));
        Sons sons(m_ambiente);
        if (pallet)
            t.tela->lerPallet(QStringLiteral("P78"));
        else
            t.tela->lerGancheira(QStringLiteral("G77"));
        QCOMPARE(dialogosPendentes(), 0);
        QCOMPARE(t.transacao(), PQTRANS_IDLE);
        QCOMPARE(t.banco.adminValor(QStringLiteral("SELECT string_agg(id_lote_entrada::text, ',' ORDER BY id_lote_entrada)"
                                                   " FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada >= 7700001"))
                     .toString(),
                 pesadas);
        QCOMPARE(t.banco.adminValor(QStringLiteral("SELECT coalesce(cancelado, 0) FROM vorta_pcp.lote_entrada"
                                                   " WHERE id_lote_entrada = 7990001")).toInt(),
                 0);
        QCOMPARE(sons.ok, 1);
    }

    // Another station holds the order (it is recording a weighing of it):
    // the rack or pallet waits for the order before its rack or pallet and
    // its labels, as a single recording does, so the two never hold what
    // the other waits for. It is refused without processing a box.
    void ordemAntesDasEtiquetas_data()
    {
        QTest::addColumn<bool>("pallet");
        QTest::newRow("gancheira") << false;
        QTest::newRow("pallet") << true;
    }
    void ordemAntesDasEtiquetas()
    {
        QFETCH(bool, pallet);
        Tela t(pallet ? QString::fromUtf8(kPallet78) : QString());
        PGconn* outra = t.banco.conectarLibpq();
        const auto fechar = qScopeGuard([outra] { PQfinish(outra); });
        PQclear(PQexec(outra, "BEGIN"));
        PGresult* trava = PQexec(outra, "SELECT 1 FROM vorta_pcp.ordem_producao WHERE id_ordem_producao = 10001"
                                        " FOR NO KEY UPDATE");
        const ExecStatusType estado = PQresultStatus(trava);
        PQclear(trava);
        QCOMPARE(estado, PGRES_TUPLES_OK);
        int gravacoes = 0;
        const auto gravar = t.tela->gravacao;
        t.tela->gravacao = [&](const PedidoGravacao& p) {
            ++gravacoes;
            return gravar(p);
        };
        QString visto;
        responderDialogo(capturarTexto(&visto));
        if (pallet)
            t.tela->lerPallet(QStringLiteral("P78"));
        else
            t.tela->lerGancheira(QStringLiteral("G77"));
        PQclear(PQexec(outra, "ROLLBACK"));
        QCOMPARE(dialogosPendentes(), 0);
        QCOMPARE(gravacoes, 0);
        QVERIFY2(visto.contains(QStringLiteral("O registro está em uso por outro terminal.")), qPrintable(visto));
        QCOMPARE(t.banco.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa"
                                                   " WHERE id_lote_entrada >= 7700001")).toLongLong(),
                 qint64(0));
        QCOMPARE(t.transacao(), PQTRANS_IDLE);
    }

    // pecas_maxima_gancheira not positive or not set: the label check takes
    // the pieces spin box's fallback maximum, so the rack's one-piece boxes
    // are read instead of each being refused.
    void pecasMaximaSemValor_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::newRow("zero") << "0";
        QTest::newRow("negativo") << "-3";
        QTest::newRow("nulo") << "NULL";
    }
    void pecasMaximaSemValor()
    {
        QFETCH(QString, valor);
        Tela t(QStringLiteral("UPDATE vorta_pcp.parametros SET pecas_maxima_gancheira = %1").arg(valor));
        QCOMPARE(t.tela->SpinGancheira->maximum(), 12);
        QString visto;
        responderDialogo(capturarTexto(&visto));
        t.tela->lerGancheira(QStringLiteral("G77"));
        QVERIFY2(visto.isEmpty(), qPrintable(visto));
        QCOMPARE(t.linhasDaGancheira(), qint64(3));
    }

    // F5 and the button pressed while the rack runs (they reach the screen
    // between two boxes) record nothing: the rack records its three boxes.
    void confirmacaoDeForaRecusada()
    {
        Tela t;
        Sons sons(m_ambiente);
        bool disparou = false;
        bool duranteLote = false;
        int gravacoes = 0;
        const auto gravar = t.tela->gravacao;
        t.tela->gravacao = [&](const PedidoGravacao& p) {
            if (++gravacoes == 1) {
                QTimer::singleShot(0, t.tela.get(), [&] {
                    disparou = true;
                    duranteLote = t.tela->loteEmCurso();
                    // Everything a press needs is there: a code in the
                    // label field, a weight, the button enabled.
                    t.tela->Edit6->setText(QStringLiteral("7700001"));
                    t.tela->B_Confirma->setEnabled(true);
                    QTest::keyClick(t.tela->Edit2, Qt::Key_F5);
                    t.tela->confirmar(TF_PesagemDesossaDetalhe::OrigemConfirmacao::Tecla);
                    t.tela->confirmar(TF_PesagemDesossaDetalhe::OrigemConfirmacao::Botao);
                    t.tela->confirmar(TF_PesagemDesossaDetalhe::OrigemConfirmacao::Automatica);
                });
            }
            return gravar(p);
        };
        t.tela->lerGancheira(QStringLiteral("G77"));
        QVERIFY(disparou);
        QVERIFY(duranteLote);
        QCOMPARE(gravacoes, 3);
        QCOMPARE(t.banco.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa "
                                                   "WHERE id_ordem_producao = 10001 AND forma_entrada = 'L'")).toLongLong(),
                 qint64(3));
        QCOMPARE(t.linhasDaGancheira(), qint64(3));
        QCOMPARE(sons.ok, 1);
    }
};

QTEST_MAIN(TstLeituraLoteTela)
#include "tst_leitura_lote_tela.moc"
