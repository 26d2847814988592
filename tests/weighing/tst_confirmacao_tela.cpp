// The confirmation on the real weighing screen, end to end on the demo
// plant (private cluster, offscreen): the simulated scale loads a box and
// F5 records it once, rows, grid and totals show it and the success sound
// plays once; a second F5, or one that comes while the first records, adds
// nothing; a manual weighing records with its mode; a refusal shows its
// text and writes nothing (the weight dialog's cancel writes only its log
// row); a failed recording, a label lost after the commit and a commit
// whose outcome is unknown each say what happened and never sound like a
// success.

#include "ApoioDispositivos.h"
#include "BancoTeste.h"
#include "TelaDemo.h"
#include "DialogoTeste.h"
#include "NumEdit.h"
#include "ServicoSom.h"
#include "SimuladorImpressora.h"
#include "TarasPesagem.h"
#include "U_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

using namespace vorta;
using namespace vorta::pesagem;
using namespace vorta::teste;

namespace {

// Order 10001 of the demo ("Desossa Traseiro", product 1001: 95 kg gross,
// limits 80 % and 120 %, trolley 3.3 kg and hook rack 1.2 kg) as
// preparoDemo() leaves it: no slaughter date, so the line's default mode
// "Balança" holds; no port opened unless a test points the network scale at
// the simulator; no label printed. OPERADOR may weigh manually.
const char* kPreparo = R"SQL(
UPDATE vorta_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1;
UPDATE vorta_pcp.linha_producao SET localiza_op_said_prod_codbarra = 0 WHERE id_linha_producao = 101;
)SQL";

struct Tela : TelaDemo {
    explicit Tela(const QString& extra = QString())
        : TelaDemo(preparoDemo() + QString::fromUtf8(kPreparo), extra)
    {
        digitarProduto(QStringLiteral("1001"));
    }
    qint64 contar(const QString& tabela = QStringLiteral("vorta_pec.pesagem_desossa")) const
    {
        return banco.adminValor(QStringLiteral("SELECT count(*) FROM ") + tabela).toLongLong();
    }
    qint64 maiorNumero() const
    {
        return banco.adminValor(QStringLiteral("SELECT coalesce(max(numero), 0) FROM vorta_pec.pesagem_desossa "
                                               "WHERE id_ordem_producao = 10001")).toLongLong();
    }
    void f5()
    {
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : tela.get();
        QTest::keyClick(alvo, Qt::Key_F5);
        QTest::qWait(5);
    }
    // A weight as the scale routine hands it over: stable and new.
    void pesoDaBalanca(qint64 gramas)
    {
        tela->leitura().setPesoGravar(gramas);
        tela->leitura().setNovaPesagem(true);
        tela->B_Confirma->setEnabled(true);
    }
};

} // namespace

class TstConfirmacaoTela : public QObject {
    Q_OBJECT
    AmbienteIsolado m_ambiente;
    GuardaDialogos m_guarda;

private slots:
    void cleanup() { encerrarCaixas(m_guarda); }

    // The simulated scale loads a box; F5 records it once, with the order's
    // next number, the net weight, the mode and the workstation's name; the grid and
    // the totals show it; the success sound plays once. F5 again, and an F5
    // that arrives while the first one records, add nothing.
    void balancaGravaUmaVez()
    {
        const SimuladorAtivo balanca(QStringLiteral(VORTA_SCALE_SIM),
                                     {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--intervalo"),
                                      QStringLiteral("20"), QStringLiteral("--carga"), QStringLiteral("pausa 10000"),
                                      QStringLiteral("--carga"), QStringLiteral("carga 100.000 300 60000")});
        QVERIFY2(balanca.endereco.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(balanca.endereco));
        Tela t(balanca.sqlBalancaDaEstacao());
        Sons sons(m_ambiente);
        QVERIFY(esperarAte([&] { return t.tela->conexoesBalanca()->conectada(); }, 3000));
        t.tela->CheckBox1->setChecked(false); // F5 by hand
        // Choosing the product opened the weighing already.
        if (!t.tela->Pesando())
            t.tela->SpeedButton10->click();
        QVERIFY(t.tela->Pesando());
        QVERIFY(esperarAte([&] { return t.tela->B_Confirma->isEnabled() && t.tela->Nova_Pesagem(); }, 25000));
        const qint64 tara = taraTotal(t.tela->taras());
        QVERIFY(tara > 0);

        const qint64 antes = t.contar();
        const qint64 numero = t.maiorNumero() + 1;
        const int linhasGrade = t.tela->Q_Principal.recordCount();
        const QString registradas = t.tela->pnlTotalProduto.lblQtdRegistrada->text();

        // A second press while the first is recording is dropped.
        int dentro = 0;
        const auto gravar = t.tela->gravacao;
        t.tela->gravacao = [&](const PedidoGravacao& p) {
            ++dentro;
            t.tela->confirmar(TF_PesagemDesossaDetalhe::OrigemConfirmacao::Tecla);
            return gravar(p);
        };
        t.f5();
        t.f5();
        QCOMPARE(dentro, 1);
        QCOMPARE(t.contar(), antes + 1);
        const QString linha =
            t.banco.adminValor(QStringLiteral("SELECT numero || '|' || peso || '|' || forma_entrada || '|' || nome_terminal "
                                              "|| '|' || sequencial_produto FROM vorta_pec.pesagem_desossa "
                                              "WHERE id_ordem_producao = 10001 ORDER BY id_pesagem_desossa DESC LIMIT 1"))
                .toString();
        QCOMPARE(linha, QStringLiteral("%1|%2|B|%3|1").arg(numero).arg(kgDe(100000 - tara), t.tela->estado().nomeTerminal));
        QVERIFY(t.tela->ultimaGravacao().gravada());
        QCOMPARE(t.tela->Q_Principal.recordCount(), linhasGrade + 1);
        QCOMPARE(t.tela->pnlTotalProduto.lblQtdRegistrada->text().toInt(), registradas.toInt() + 1);
        QCOMPARE(t.tela->Edit1->text(), QString::number(numero + 1));
        QVERIFY(t.tela->Label28->isVisible());
        QCOMPARE(t.tela->Label28->text(), QStringLiteral("Peso Confirmado!"));
        QCOMPARE(sons.ok, 1);
        QCOMPARE(sons.erro, 0);
    }

    // A manual weighing records the typed weight in mode "M".
    void manualGrava()
    {
        Tela t;
        Sons sons(m_ambiente);
        t.modo(feManual);
        const qint64 antes = t.contar();
        t.tela->Edit2->setText(QStringLiteral("95.250"));
        t.tela->B_Confirma->click();
        QCOMPARE(t.contar(), antes + 1);
        QCOMPARE(t.banco.adminValor(QStringLiteral("SELECT peso || '|' || forma_entrada FROM vorta_pec.pesagem_desossa "
                                                   "WHERE id_ordem_producao = 10001 ORDER BY id_pesagem_desossa DESC LIMIT 1"))
                     .toString(),
                 QStringLiteral("95.250|M"));
        QCOMPARE(sons.ok, 1);
        // The weight stays for the next box, selected: what is typed next
        // replaces it instead of being appended to it.
        QCOMPARE(t.tela->Edit2->selectedText(), QStringLiteral("95.250"));
        QTest::keyClicks(t.tela->Edit2, QStringLiteral("90,1"));
        t.tela->B_Confirma->click();
        QCOMPARE(t.banco.adminValor(QStringLiteral("SELECT peso FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = 10001 "
                                                   "ORDER BY id_pesagem_desossa DESC LIMIT 1"))
                     .toString(),
                 QStringLiteral("90.100"));
    }

    // A refusal shows its own text and writes nothing, and no success sound.
    void recusa_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sem produto") << QString() << QString() << QStringLiteral("É necessário informar o produto!");
        QTest::newRow("ordem concluída")
            << QStringLiteral("UPDATE vorta_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 1001") << "1001"
            << QStringLiteral("Operação não Permitida! Ordem de Produção já conclúida! ");
        QTest::newRow("produto de outra família") << QString() << "1002"
                                                  << QStringLiteral("O Produto 1002 não pertence à Família ");
    }
    void recusa()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, produto);
        QFETCH(QString, texto);
        Tela t(preparo);
        t.modo(feManual);
        t.tela->Edit3->setText(produto);
        Sons sons(m_ambiente);
        const qint64 antes = t.contar();
        const qint64 logs = t.contar(QStringLiteral("vorta_pec.pesagem_desossa_log"));
        QString visto;
        responderDialogo(capturarTexto(&visto));
        t.tela->Edit2->setText(QStringLiteral("95.000"));
        t.tela->B_Confirma->click();
        QCOMPARE(dialogosPendentes(), 0);
        QVERIFY2(visto.contains(texto), qPrintable(visto));
        QCOMPARE(t.contar(), antes);
        QCOMPARE(t.contar(QStringLiteral("vorta_pec.pesagem_desossa_log")), logs);
        QCOMPARE(sons.ok, 0);
        QVERIFY(t.tela->estado().v_erro);
    }

    // A box at 60 % of the gross weight with a minimum of 70 %, put on the
    // simulated scale with "Pesagem Automática" on: the scale presses it
    // once, the weight dialog says it is light, its cancel writes one log
    // row, nothing is recorded and the number stays. The box stays on the
    // scale, settled: it is not offered again.
    void faixaComLog()
    {
        const SimuladorAtivo balanca(QStringLiteral(VORTA_SCALE_SIM),
                                     {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--intervalo"),
                                      QStringLiteral("50"), QStringLiteral("--carga"), QStringLiteral("pausa 5000"),
                                      QStringLiteral("--carga"), QStringLiteral("carga 60.300 300 60000")});
        QVERIFY2(balanca.endereco.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(balanca.endereco));
        Tela t(balanca.sqlBalancaDaEstacao()
               + QStringLiteral(";UPDATE vorta_pcp.parametros SET limite_peso_minimo = 70 WHERE codigo_empresa = 1"));
        Sons sons(m_ambiente);
        QVERIFY(esperarAte([&] { return t.tela->conexoesBalanca()->conectada(); }, 3000));
        QVERIFY(t.tela->CheckBox1->isChecked());
        QCOMPARE(taraTotal(t.tela->taras()), qint64(3300));
        const qint64 antes = t.contar();
        const qint64 logs = t.contar(QStringLiteral("vorta_pec.pesagem_desossa_log"));
        const QString numero = t.tela->Edit1->text();
        QString visto;
        responderDialogo(capturarTexto(&visto, clicarBotao(QStringLiteral("B_Cancelar"))));
        // Typing the product switched the reading off: F1 switches it on.
        if (t.tela->f1LeAbrir())
            t.tela->SpeedButton10->click();
        QVERIFY(t.tela->Pesando() && t.tela->b_Liga->isChecked());
        QVERIFY(esperarAte([&] { return dialogosPendentes() == 0; }, 15000));
        QVERIFY2(visto.contains(QStringLiteral("Peso Inválido !!! 57.00 abaixo do peso mínimo 66.50")), qPrintable(visto));
        // The box sits there for two more seconds: no second dialog (the
        // guard would fail the test on it) and no second log row.
        if (t.tela->f1LeAbrir())
            t.tela->SpeedButton10->click();
        QTest::qWait(2500);
        QCOMPARE(t.contar(), antes);
        QCOMPARE(t.contar(QStringLiteral("vorta_pec.pesagem_desossa_log")), logs + 1);
        QVERIFY(t.banco.adminValor(QStringLiteral("SELECT descricao FROM vorta_pec.pesagem_desossa_log "
                                                  "ORDER BY id_pesagem_desossa_log DESC LIMIT 1"))
                    .toString()
                    .startsWith(QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: ")));
        QCOMPARE(t.tela->Edit1->text(), numero);
        QCOMPARE(sons.ok, 0);
        QVERIFY(sons.erro >= 1);
    }

    // F5 without the scale moving since the last attempt records nothing
    // and plays no success sound.
    void semPesoNovoNadaGrava()
    {
        Tela t;
        Sons sons(m_ambiente);
        const qint64 antes = t.contar();
        t.tela->leitura().setPesoGravar(95000);
        t.tela->leitura().setNovaPesagem(false);
        t.tela->B_Confirma->setEnabled(true);
        t.f5();
        QCOMPARE(t.contar(), antes);
        QCOMPARE(sons.ok, 0);
        QCOMPARE(sons.erro, 0);
    }

    // A recording that failed says so with the error box, and nothing else:
    // no success caption, no success sound.
    void erroNaGravacao()
    {
        Tela t;
        Sons sons(m_ambiente);
        t.tela->gravacao = [](const PedidoGravacao&) {
            ResultadoGravacao r;
            r.desfecho = DesfechoGravacao::Erro;
            r.mensagem = QStringLiteral("falha simulada");
            return r;
        };
        QString visto;
        responderDialogo(capturarTexto(&visto));
        t.pesoDaBalanca(95000);
        t.f5();
        QCOMPARE(dialogosPendentes(), 0);
        QCOMPARE(visto, QStringLiteral(".:: Erro ::.\nfalha simulada\nProblemas ao confirmar processo. Processo cancelado!"));
        QVERIFY(!t.tela->Label28->isVisible());
        QCOMPARE(sons.ok, 0);
    }

    // A label lost after the commit: the weighing stays, the operator is
    // told the label did not print and is offered a reprint; never
    // "Processo cancelado!".
    void etiquetaPerdidaAposGravar()
    {
        Tela t;
        Sons sons(m_ambiente);
        const auto gravar = t.tela->gravacao;
        t.tela->gravacao = [&](const PedidoGravacao& p) {
            ResultadoGravacao r = gravar(p);
            EnvioEtiqueta e;
            e.etiqueta.descricao = QStringLiteral("destino");
            e.erro = QStringLiteral("impressora desligada");
            r.etiquetas << e;
            r.avisoEtiqueta = QStringLiteral("Pesagem gravada — etiqueta NÃO impressa");
            return r;
        };
        QString visto;
        responderDialogo(capturarTexto(&visto, clicarBotao(QStringLiteral("No"))));
        const qint64 antes = t.contar();
        t.pesoDaBalanca(95000);
        t.f5();
        QCOMPARE(dialogosPendentes(), 0);
        QCOMPARE(t.contar(), antes + 1);
        QVERIFY2(visto.contains(QStringLiteral("Pesagem gravada — etiqueta NÃO impressa")), qPrintable(visto));
        QVERIFY(!visto.contains(QStringLiteral("Processo cancelado")));
        QCOMPARE(sons.ok, 1);
    }

    // The demo plant as shipped (its own stock-control settings, not this
    // test's): a manual weighing and a box from the scale record, and the
    // line's production-entry label of each reaches the virtual printer.
    void demoGravaEImprime()
    {
        Simulador impressora;
        const QString pasta = m_ambiente.pasta() + QStringLiteral("/impressas");
        QVERIFY(impressora.iniciar({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--pasta"), pasta}));
        {
            QSettings s(m_ambiente.arquivoConfiguracao(), QSettings::IniFormat);
            s.setValue(QStringLiteral("impressoras/PRN"), QStringLiteral("tcp:") + impressora.tcp);
        }
        BancoTeste banco({QStringLiteral("demo")});
        // Only the station's devices are kept away; stock control and the
        // line's label are the demo's own.
        banco.admin(QStringLiteral(
            "UPDATE vorta_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao = 10001;"
            "UPDATE vorta_pcp.parametro_balanca SET tipo_leitor = 'L', porta_leitor = NULL, terminal_sem_porta_serial = 1"
            " WHERE estacao = 'BALANCA-DEMO' AND codigo_empresa = 1"));
        auto conexao = banco.conectar();
        TF_PesagemDesossaDetalhe tela(contextoDe(banco, 10001));
        tela.show();
        QApplication::setActiveWindow(&tela);
        QTest::qWait(30);
        QCOMPARE(tela.estado().versaoControleEstoque, 1);
        tela.Edit3->setFocus();
        tela.Edit3->setText(QStringLiteral("1001"));
        emit tela.Edit3->editingFinished();
        const qint64 antes = banco.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa")).toLongLong();

        // "Balança": a stable new box as the scale routine hands it over.
        tela.leitura().setPesoGravar(95500);
        tela.leitura().setNovaPesagem(true);
        tela.B_Confirma->setEnabled(true);
        tela.B_Confirma->click();
        QVERIFY(tela.ultimaGravacao().gravada());
        // "Manual": the typed weight.
        tela.rbFormaEntrada[feManual]->click();
        tela.Edit2->setText(QStringLiteral("90.000"));
        tela.B_Confirma->click();
        QVERIFY(tela.ultimaGravacao().gravada());

        QCOMPARE(banco.adminValor(QStringLiteral("SELECT string_agg(forma_entrada || ':' || peso, ',' ORDER BY id_pesagem_desossa) "
                                                 "FROM (SELECT * FROM vorta_pec.pesagem_desossa ORDER BY id_pesagem_desossa "
                                                 "DESC LIMIT 2) u"))
                     .toString(),
                 QStringLiteral("B:95.500,M:90.000"));
        QCOMPARE(banco.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa")).toLongLong(), antes + 2);
        // The old layout is plain text: the printer keeps its bytes as received.
        QVERIFY(esperarAte([&] { return impressora.recebido().count("ORDEM") >= 2; }, 5000));
        const QByteArray recebido = impressora.recebido();
        QCOMPARE(recebido.count("ORDEM"), 2);
        QVERIFY2(recebido.startsWith("ORDEM") && recebido.contains("10001") && recebido.contains("Entrada em")
                     && recebido.contains("\r\n"),
                 recebido.constData());
    }

    // A COMMIT that never answered: the screen says the weighing's state is
    // unknown and refuses new confirmations until the look-up answers.
    void commitIncertoBloqueia()
    {
        Tela t;
        Sons sons(m_ambiente);
        t.tela->gravacao = [](const PedidoGravacao&) {
            ResultadoGravacao r;
            r.desfecho = DesfechoGravacao::Incerta;
            r.primeiroId = 987654;
            return r;
        };
        bool bancoResponde = false;
        int perguntas = 0;
        t.tela->resolucaoIncerta = [&](const QString&, qint64 id, const QList<qint64>&) {
            ++perguntas;
            if (!bancoResponde)
                throw std::runtime_error("sem conexão");
            ResultadoGravacao r;
            r.desfecho = DesfechoGravacao::Gravada;
            r.idsPesagem = {id};
            return r;
        };
        t.pesoDaBalanca(95000);
        t.f5();
        QCOMPARE(t.tela->pesagemIncerta(), qint64(987654));
        QVERIFY(t.tela->pnlMensagem->isVisible());
        QVERIFY(t.tela->lblMensagem->text().contains(QStringLiteral("987654")));
        QCOMPARE(sons.ok, 0);

        // Refused while the database does not answer; nothing is recorded.
        int gravacoes = 0;
        t.tela->gravacao = [&](const PedidoGravacao&) {
            ++gravacoes;
            return ResultadoGravacao{};
        };
        t.pesoDaBalanca(95000);
        t.f5();
        QCOMPARE(perguntas, 1);
        QCOMPARE(gravacoes, 0);
        QCOMPARE(t.tela->pesagemIncerta(), qint64(987654));

        // Once it answers, the operator learns the weighing was kept, and
        // the next confirmation goes on.
        bancoResponde = true;
        QString visto;
        responderDialogo(capturarTexto(&visto));
        t.pesoDaBalanca(95000);
        t.f5();
        QCOMPARE(dialogosPendentes(), 0);
        QVERIFY2(visto.contains(QStringLiteral("A pesagem anterior foi gravada.")), qPrintable(visto));
        QCOMPARE(t.tela->pesagemIncerta(), qint64(0));
        QCOMPARE(gravacoes, 1);
    }

    // On a Prix scale the end of a recording waits 3 s before the next
    // request: a timer, so the confirmation returns at once and the screen
    // keeps running; the button stays off until the wait is over.
    void prixEsperaSemBloquear()
    {
        Tela t;
        t.tela->parametroPeriferico.protocoloBalancaPrix = 1;
        t.tela->gravacao = [](const PedidoGravacao&) {
            ResultadoGravacao r;
            r.desfecho = DesfechoGravacao::Gravada;
            return r;
        };
        t.pesoDaBalanca(95000);
        QElapsedTimer relogio;
        relogio.start();
        t.tela->confirmar(TF_PesagemDesossaDetalhe::OrigemConfirmacao::Prix);
        QVERIFY(relogio.elapsed() < 2500);
        QVERIFY(!t.tela->B_Confirma->isEnabled());
        QVERIFY(!t.tela->lblAguardandoPesagem->isVisible());
        // The scale lost meanwhile does not let a request go out early.
        emit t.tela->conexoesBalanca()->estadoMudou(ConexoesBalanca::Estado::SemComunicacao);
        QVERIFY(!t.tela->B_Confirma->isEnabled());
        QVERIFY(esperarAte([&] { return t.tela->B_Confirma->isEnabled(); }, 5000));
        QVERIFY(relogio.elapsed() >= 2900);
        QVERIFY(t.tela->lblAguardandoPesagem->isVisible());
    }

    // The order becomes produced ('P') once per opening when nothing of its
    // product remains.
    void ordemProduzidaUmaVez()
    {
        // What remains of the order after this weighing: exactly 95.000 kg.
        Tela t(QStringLiteral(
            "UPDATE vorta_pcp.ordem_producao SET quantidade = 95 + coalesce((SELECT sum(peso) FROM "
            "vorta_pec.pesagem_desossa WHERE id_ordem_producao = 10001), 0) WHERE id_ordem_producao = 10001"));
        t.modo(feManual);
        t.tela->Edit2->setText(QStringLiteral("95.000"));
        t.tela->B_Confirma->click();
        QVERIFY(t.tela->ultimaGravacao().gravada());
        QCOMPARE(t.banco.adminValor(QStringLiteral("SELECT situacao FROM vorta_pcp.ordem_producao WHERE id_ordem_producao = 10001"))
                     .toString(),
                 QStringLiteral("P"));
        QVERIFY(t.tela->estado().AtualizouOrdem);
        // Set back by hand: this opening does not mark it again.
        t.banco.admin(QStringLiteral("UPDATE vorta_pcp.ordem_producao SET situacao = 'X' WHERE id_ordem_producao = 10001"));
        t.tela->TestaNumeracaoPecas();
        QCOMPARE(t.banco.adminValor(QStringLiteral("SELECT situacao FROM vorta_pcp.ordem_producao WHERE id_ordem_producao = 10001"))
                     .toString(),
                 QStringLiteral("X"));
    }

private:
    static QString kgDe(qint64 gramas)
    {
        return QString::number(gramas / 1000) + QLatin1Char('.')
               + QString::number(gramas % 1000).rightJustified(3, QLatin1Char('0'));
    }
};

QTEST_MAIN(TstConfirmacaoTela)
#include "tst_confirmacao_tela.moc"
