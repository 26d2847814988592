// Production stops against the private cluster, through the production-entry
// screen and the stop form: idle stops dated back by the idle interval,
// manual stops, a stop left open from before, leaving only with a reason,
// and the logoff.

#include "Aplicacao.h"
#include "BancoTeste.h"
#include "DialogoTeste.h"
#include "GradeOrdens.h"
#include "PlantaTeste.h"
#include "U_ControleParadaProducao.h"
#include "U_PesagemDesossa.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <unistd.h>

using namespace vorta;
using namespace vorta::teste;

namespace {

// Collects the text of every exception the application's handler reports. init empties it and
// cleanup fails the test when it is not empty. A test that expects errors must therefore clear it
// itself before it ends.
QStringList g_erros;

// Builds a fresh database for each test, with the test plant, stop control on, a 2-minute idle
// time, a scale alias for the test terminal and today's weighings. It then connects and creates
// the production-entry screen, which stays hidden until mostrar.
struct Tela {
    explicit Tela(const QString& extra = QString())
    {
        banco.admin(sqlPlantaTeste());
        // The weighings are moved to midnight of the server's day plus as many seconds as their
        // id. For example, id 7 lands at 00:00:07 of the server's date, so they always count as
        // today's.
        banco.admin(QStringLiteral("UPDATE vorta_pcp.parametros SET utiliza_controle_paradas = 1,"
                                   " tempo_ocioso_ctrl_paradas = 2 WHERE codigo_empresa = 1;"
                                   " INSERT INTO vorta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao,"
                                   " nome_alias) VALUES (1, 1, 'TERM-TESTE', 'Balança de teste');"
                                   // Today's weighings, whatever the time of day the test runs.
                                   " UPDATE vorta_pec.pesagem_desossa SET data_movimento = date_trunc('day', vorta.sysdate())"
                                   "  + id_pesagem_desossa * interval '1 second'"));
        // The extra SQL runs after the standard setup, so it can override it. The idle-time rows,
        // for example, replace the 2 minutes set above.
        if (!extra.isEmpty())
            banco.admin(extra);
        conexao = banco.conectar();
        tela = std::make_unique<TF_PesagemDesossa>();
    }
    // The screen is destroyed before the pending dialog answers are cleared. Destroying the screen
    // also removes the stop form, as ganchosSaemComATela checks.
    ~Tela()
    {
        tela.reset();
        limparDialogos();
    }
    void mostrar()
    {
        tela->show();
        // Waits until the global stop form exists and reports its hooks installed. Tests that call
        // F_ControleParadaProducao directly rely on this having happened.
        QTRY_VERIFY(F_ControleParadaProducao && F_ControleParadaProducao->ganchosInstalados());
    }
    QVariant valor(const QString& sql) const { return banco.adminValor(sql); }
    // Seconds between the server's clock now and a stop's start.
    qint64 idadeParada(qint64 id) const
    {
        // The difference is taken on the server's clock and truncated to whole seconds. A stop
        // dated back by a 2-minute interval therefore reads about 120.
        return valor(QStringLiteral("SELECT extract(epoch FROM vorta.sysdate() - data_hora_inicio)::bigint"
                                    " FROM vorta_pcp.controle_parada_producao WHERE id_controle_parada_producao = %1")
                         .arg(id))
            .toLongLong();
    }

    BancoTeste banco;
    std::unique_ptr<db::Conexao> conexao;
    std::unique_ptr<TF_PesagemDesossa> tela;
};

void clicar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// Looks the panel up by object name and warns when it is absent, so a renamed panel shows up in
// the test log.
QLabel* rotulo(QWidget* form, const QString& nome)
{
    QLabel* l = form->findChild<QLabel*>(nome);
    if (!l)
        qWarning("no panel %s", qPrintable(nome));
    return l;
}

// Chooses a category and a reason on the stop form and leaves it.
AcaoDialogo escolherESair(double categoria, double motivo, std::function<void(QWidget*)> antes = {})
{
    // The antes step runs first, while the form still shows what it opened with. Category 1 and
    // reason 12 then click lblCategoria1 and lblMotivo12. The ids are converted to integers before
    // the names are built.
    return [=](QWidget* w) {
        if (antes)
            antes(w);
        clicar(rotulo(w, QStringLiteral("lblCategoria%1").arg(qint64(categoria))));
        clicar(rotulo(w, QStringLiteral("lblMotivo%1").arg(qint64(motivo))));
        w->findChild<QAbstractButton*>(QStringLiteral("B_Sair"))->click();
    };
}

// Runs the steps after the helper that found the dialog has returned, so
// that dialogs the steps open in turn can be answered too.
AcaoDialogo adiado(std::function<void(QWidget*)> passos)
{
    // The form is the timer's context, so the steps are dropped if the form is destroyed before
    // the zero-delay timer fires.
    return [passos](QWidget* w) { QTimer::singleShot(0, w, [passos, w] { passos(w); }); };
}

// Lets the event loop wait for events, as the application's does: idle
// moments happen only then.
void rodarLaco(int ms, const std::function<bool()>& ate = {})
{
    // Unlike a busy wait, the local loop blocks until events arrive, so the application's idle
    // detection can see the idle moments.
    QEventLoop laco;
    QTimer fim;
    fim.setSingleShot(true);
    QObject::connect(&fim, &QTimer::timeout, &laco, &QEventLoop::quit);
    fim.start(ms);
    QTimer verificar;
    // The condition is polled every 20 ms. The loop may therefore end up to 20 ms after the
    // condition becomes true, or at the deadline when it never does. Both timers are locals and
    // stop when the function returns.
    if (ate) {
        QObject::connect(&verificar, &QTimer::timeout, &laco, [&] {
            if (ate())
                laco.quit();
        });
        verificar.start(20);
    }
    laco.exec();
}

} // namespace

class TstParadaProducao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The terminal name is set before any screen reads it. The stop rows and the scale alias
        // both use this name.
        qputenv("ClientName", kTerminalTeste);
        instalarTratadorExcecao([](QObject*, const std::exception& e) { g_erros << QString::fromUtf8(e.what()); });
    }
    void init() { g_erros.clear(); }
    void cleanup()
    {
        QVERIFY2(g_erros.isEmpty(), qPrintable(g_erros.join(QLatin1Char('\n'))));
        QCOMPARE(dialogosPendentes(), 0);
    }

    // Minutes from the parameters become the timer interval in milliseconds: 2 gives 120000. Null,
    // zero and negative values all fall back to 30000.
    void intervaloOcioso_data()
    {
        QTest::addColumn<QString>("minutos");
        QTest::addColumn<int>("intervalo");
        QTest::newRow("2 minutes") << "2" << 120000;
        QTest::newRow("null") << "NULL" << 30000;
        QTest::newRow("zero") << "0" << 30000;
        QTest::newRow("negative") << "-5" << 30000;
    }
    void intervaloOcioso()
    {
        QFETCH(QString, minutos);
        QFETCH(int, intervalo);
        // The extra UPDATE runs after the fixture's value of 2, so the data row's value is the one
        // the screen reads.
        Tela t(QStringLiteral("UPDATE vorta_pcp.parametros SET tempo_ocioso_ctrl_paradas = %1").arg(minutos));
        t.mostrar();
        // The stop panel shows because the fixture turned stop control on, whatever the idle time.
        QVERIFY(!t.tela->pnlParar->isHidden());
        QCOMPARE(F_ControleParadaProducao->TimerOcioso->interval(), intervalo);
    }

    void paradaOciosaDatadaPeloIntervalo()
    {
        Tela t;
        t.mostrar();
        auto* c = F_ControleParadaProducao;
        QCOMPARE(c->TimerOcioso->interval(), 120000);
        qint64 id = 0;
        QString cronometro, linha, estacao;
        // The answer reads the newest stop id and the labels while the form is open, before it
        // chooses category 1 and reason 12 and leaves.
        responderDialogo(escolherESair(1, 12, [&](QWidget* w) {
            id = t.valor(QStringLiteral("SELECT max(id_controle_parada_producao) FROM vorta_pcp.controle_parada_producao"))
                     .toLongLong();
            cronometro = w->findChild<QLabel*>(QStringLiteral("lblCronometro"))->text();
            linha = w->findChild<QLabel*>(QStringLiteral("lblLinhaProducao"))->text();
            estacao = w->findChild<QLabel*>(QStringLiteral("lblEstacaoTrabalho"))->text();
        }));
        // The idle timer runs out: the stop began a whole interval ago.
        c->TimerOciosoTimer();
        QVERIFY(id > 0);
        // About 120 seconds old, because the stop is dated back by the whole 2-minute interval.
        // The 3 seconds of slack cover the test's own running time.
        QVERIFY2(qAbs(t.idadeParada(id) - 120) <= 3, qPrintable(QString::number(t.idadeParada(id))));
        // The clock label is shown on its first tick, so it reads 00:02:0x or, just before the
        // full two minutes, 00:01:59.
        QVERIFY(cronometro.startsWith(QStringLiteral("00:02:0")) || cronometro == QStringLiteral("00:01:59"));
        QCOMPARE(linha, QStringLiteral("A Desossa"));
        QCOMPARE(estacao, QStringLiteral("Balança de teste"));
        // format joins line, planning table, terminal, operator and origin with bars. Origin 0 is
        // what an idle stop records here.
        QCOMPARE(t.valor(QStringLiteral("SELECT format('%s|%s|%s|%s|%s', id_linha_producao, id_tabela_pcp, estacao_trabalho,"
                                        " operador, origem_parada) FROM vorta_pcp.controle_parada_producao"))
                     .toString(),
                 QStringLiteral("1|11|TERM-TESTE|OPERADOR|0"));
        // Only the stop closed by leaving the form has an end time, and it carries reason 12.
        QCOMPARE(t.valor(QStringLiteral("SELECT id_categoria_parada_motivo FROM vorta_pcp.controle_parada_producao"
                                        " WHERE data_hora_final IS NOT NULL"))
                     .toInt(),
                 12);
    }

    void ociosidadeSemOrdemAtivaNaoRegistra()
    {
        // No weighing of this terminal today on the line.
        Tela t(QStringLiteral("UPDATE vorta_pec.pesagem_desossa SET nome_terminal = 'OUTRO'"));
        // With no weighing of this terminal today there is no active order. An expired idle timer
        // then records nothing and leaves the form hidden.
        t.mostrar();
        F_ControleParadaProducao->TimerOciosoTimer();
        QCOMPARE(t.valor(QStringLiteral("SELECT count(*) FROM vorta_pcp.controle_parada_producao")).toInt(), 0);
        QVERIFY(!F_ControleParadaProducao->isVisible());
    }

    void teclasImpedemParadaMovimentoNao()
    {
        Tela t;
        t.mostrar();
        auto* c = F_ControleParadaProducao;
        // 400 ms makes the idle timer fire several times within the 1.5 s loop unless key presses
        // reset it.
        c->TimerOcioso->setInterval(400);
        const QString contar = QStringLiteral("SELECT count(*) FROM vorta_pcp.controle_parada_producao");

        // Key presses keep the terminal working.
        QTimer teclas;
        // A Down key every 100 ms, well under the 400 ms interval, keeps the terminal busy the
        // whole time.
        QObject::connect(&teclas, &QTimer::timeout, t.tela.get(), [&] { QTest::keyClick(t.tela->cxGrid1, Qt::Key_Down); });
        teclas.start(100);
        rodarLaco(1500);
        teclas.stop();
        QCOMPARE(t.valor(contar).toInt(), 0);

        // Moving the mouse does not.
        QTimer mouse;
        // The pointer alternates between x = 5 and x = 40, so every tick is a real move and not a
        // repeat of the same position.
        int x = 5;
        QObject::connect(&mouse, &QTimer::timeout, t.tela.get(), [&] {
            x = x == 5 ? 40 : 5;
            QTest::mouseMove(t.tela->cxGrid1->viewport(), QPoint(x, 10));
        });
        bool apareceu = false;
        responderDialogo(escolherESair(2, 21, [&](QWidget*) {
            apareceu = true;
            // No second idle stop while the test finishes.
            c->TimerOcioso->setInterval(3600000);
        }));
        mouse.start(100);
        // Waits up to 5 s until the form has both appeared and closed again after the answer left
        // it.
        rodarLaco(5000, [&] { return apareceu && !c->isVisible(); });
        mouse.stop();
        QVERIFY(apareceu);
        // Exactly one stop: the 1-hour interval set inside the answer prevents a second one.
        QCOMPARE(t.valor(contar).toInt(), 1);
    }

    void paradaManual()
    {
        Tela t;
        t.mostrar();
        // The server's clock runs an hour ahead of this machine's.
        t.banco.moverRelogio(3600);
        // The first grid row gives the stop button an order, and therefore planning table 11.
        t.tela->cxGrid1->setCurrentIndex(t.tela->modeloOrdens()->indiceDaLinha(0));
        qint64 id = 0;
        responderDialogo(escolherESair(1, 11, [&](QWidget*) {
            id = t.valor(QStringLiteral("SELECT max(id_controle_parada_producao) FROM vorta_pcp.controle_parada_producao"))
                     .toLongLong();
        }));
        t.tela->btnParar->click();
        QVERIFY(id > 0);
        // The age is near zero although this machine is an hour behind. The stop's start comes
        // from the server's clock, not from the local one.
        QVERIFY(qAbs(t.idadeParada(id)) <= 3);
        QCOMPARE(t.valor(QStringLiteral("SELECT id_tabela_pcp FROM vorta_pcp.controle_parada_producao")).toInt(), 11);
    }

    void paradaManualSemOrdemAtiva()
    {
        Tela t;
        t.mostrar();
        // Table 12 has no weighing made at this terminal.
        QTreeView* g = t.tela->cxGrid1;
        // Looks for a row of planning table 12 and selects it. If there are several, the last
        // match stays selected.
        for (int i = 0; i < t.tela->Q_PesagemDesossa.recordCount(); ++i)
            if (t.tela->Q_PesagemDesossa.valor(i, t.tela->Q_PesagemDesossa.indiceCampo(QStringLiteral("ID_TABELA_PCP")))
                    .toInt()
                == 12)
                g->setCurrentIndex(t.tela->modeloOrdens()->indiceDaLinha(i));
        QString texto;
        // Captures the message box text, so the warning can be checked once the click returns.
        responderDialogo(capturarTexto(&texto));
        t.tela->btnParar->click();
        QVERIFY(texto.contains(QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa.")));
        // A refused stop leaves the table empty.
        QCOMPARE(t.valor(QStringLiteral("SELECT count(*) FROM vorta_pcp.controle_parada_producao")).toInt(), 0);
    }

    void paradaAbertaNaAbertura()
    {
        // Stop 500 is left open by another operator, started 1 hour 5 minutes before the server's
        // now. Showing the screen opens the stop form by itself, without ativaParadaProducao.
        Tela t(QStringLiteral("INSERT INTO vorta_pcp.controle_parada_producao (id_controle_parada_producao,"
                              " id_linha_producao, id_tabela_pcp, estacao_trabalho, data_hora_inicio, operador, origem_parada)"
                              " VALUES (500, 1, 11, 'TERM-TESTE', vorta.sysdate() - interval '1 hour 5 minutes', 'MARIA', 0)"));
        QString primeiro, depois, inicio, operador;
        responderDialogo(escolherESair(1, 11, [&](QWidget* w) {
            auto* crono = w->findChild<QLabel*>(QStringLiteral("lblCronometro"));
            primeiro = crono->text();
            // Waits 2.2 s so that the label ticks at least twice.
            QTest::qWait(2200);
            depois = crono->text();
            inicio = w->findChild<QLabel*>(QStringLiteral("lblDataHoraInicio"))->text();
            operador = t.valor(QStringLiteral("SELECT operador FROM vorta_pcp.controle_parada_producao"
                                              " WHERE id_controle_parada_producao = 500"))
                           .toString();
        }));
        t.tela->show();
        // QTRY waits until the answer has run and the form has closed, because the form opens from
        // the show and not from a blocking call.
        QTRY_COMPARE(dialogosPendentes(), 0);
        QTRY_VERIFY(!F_ControleParadaProducao->isVisible());
        QVERIFY2(primeiro.startsWith(QStringLiteral("01:05:0")), qPrintable(primeiro));
        // Both texts share the 01:05:0 prefix and the same width, so comparing them as strings
        // compares the times.
        QVERIFY2(depois.startsWith(QStringLiteral("01:05:0")) && depois > primeiro, qPrintable(depois));
        QCOMPARE(inicio, t.valor(QStringLiteral("SELECT to_char(data_hora_inicio, 'DD/MM/YYYY HH24:MI:SS')"
                                                " FROM vorta_pcp.controle_parada_producao"))
                             .toString());
        // The operator now at the terminal takes the open stop over.
        QCOMPARE(operador, QStringLiteral("OPERADOR"));
        // PostgreSQL returns a boolean as the text t, here meaning the reused stop now has a
        // reason and an end time.
        QCOMPARE(t.valor(QStringLiteral("SELECT id_categoria_parada_motivo IS NOT NULL AND data_hora_final IS NOT NULL"
                                        " FROM vorta_pcp.controle_parada_producao WHERE id_controle_parada_producao = 500"))
                     .toString(),
                 QStringLiteral("t"));
    }

    // The server-clock table is renamed away while the form is open. The clock label must keep
    // ticking without reading the database and without raising errors.
    void cronometroNaoConsultaOBanco()
    {
        Tela t;
        t.mostrar();
        QString antes, depois;
        int errosDuranteAQueda = -1;
        responderDialogo(escolherESair(1, 11, [&](QWidget* w) {
            auto* crono = w->findChild<QLabel*>(QStringLiteral("lblCronometro"));
            antes = crono->text();
            // The server's clock stops answering for a while.
            t.banco.admin(QStringLiteral("ALTER TABLE vorta.relogio_servidor RENAME TO relogio_fora"));
            // 3.3 s allows about three ticks. The 00:00:02 to 00:00:04 range leaves room for timer
            // jitter, and fixed-width HH:MM:SS strings compare correctly as text.
            QTest::qWait(3300);
            depois = crono->text();
            errosDuranteAQueda = g_erros.size();
            t.banco.admin(QStringLiteral("ALTER TABLE vorta.relogio_fora RENAME TO relogio_servidor"));
        }));
        // Opens the stop form directly. The answer registered above runs while the form is shown,
        // so the values it captured are set by the time the checks run.
        F_ControleParadaProducao->ativaParadaProducao();
        QCOMPARE(errosDuranteAQueda, 0);
        // It kept counting from the server's time read when the stop showed.
        QCOMPARE(antes, QStringLiteral("00:00:00"));
        QVERIFY2(depois >= QStringLiteral("00:00:02") && depois <= QStringLiteral("00:00:04"), qPrintable(depois));
    }

    void ociosidadeSemBancoMostraUmErro()
    {
        // Idle stops find no active order, so a working database shows nothing.
        Tela t(QStringLiteral("UPDATE vorta_pec.pesagem_desossa SET nome_terminal = 'OUTRO'"));
        t.mostrar();
        auto* c = F_ControleParadaProducao;
        // With a 100 ms interval, several idle rounds fall inside each 1.2 s outage. Expecting a
        // single error means one outage is reported once and not once per round.
        c->TimerOcioso->setInterval(100);
        auto queda = [&] {
            t.banco.admin(QStringLiteral("ALTER TABLE vorta.relogio_servidor RENAME TO relogio_fora"));
            rodarLaco(1200);
            t.banco.admin(QStringLiteral("ALTER TABLE vorta.relogio_fora RENAME TO relogio_servidor"));
        };
        queda();
        // One outage gives one error.
        QCOMPARE(g_erros.size(), 1);
        // The database answers again (an idle round passes without error):
        // the next outage is reported once more, once.
        rodarLaco(1200);
        // A full round with the database answering produces no new error, and it re-arms the
        // report for the next outage.
        QCOMPARE(g_erros.size(), 1);
        queda();
        QCOMPARE(g_erros.size(), 2);
        // Cleared so cleanup passes. The 1-hour interval stops more idle rounds before the final
        // count.
        g_erros.clear();
        c->TimerOcioso->setInterval(3600000);
        QCOMPARE(t.valor(QStringLiteral("SELECT count(*) FROM vorta_pcp.controle_parada_producao")).toInt(), 0);
    }

    void sairSomenteComMotivo()
    {
        Tela t;
        t.mostrar();
        QStringList avisos;
        bool aindaAberto1 = false, aindaAberto2 = false;
        // adiado lets the warnings opened by each click on B_Sair be answered by the captures
        // registered just before them.
        responderDialogo(adiado([&](QWidget* w) {
            auto* voltar = w->findChild<QAbstractButton*>(QStringLiteral("B_Sair"));
            QString aviso;
            // Nothing chosen.
            responderDialogo(capturarTexto(&aviso));
            // Each click on B_Sair without a reason shows the warning, so a capture is registered
            // before every click.
            voltar->click();
            avisos << aviso;
            aindaAberto1 = w->isVisible();
            // A category but no reason.
            clicar(rotulo(w, QStringLiteral("lblCategoria1")));
            responderDialogo(capturarTexto(&aviso));
            voltar->click();
            avisos << aviso;
            aindaAberto2 = w->isVisible();
            // A reason of the first category, then another category: the
            // reason shown before is forgotten with it.
            clicar(rotulo(w, QStringLiteral("lblMotivo11")));
            clicar(rotulo(w, QStringLiteral("lblCategoria2")));
            responderDialogo(capturarTexto(&aviso));
            voltar->click();
            avisos << aviso;
            clicar(rotulo(w, QStringLiteral("lblMotivo21")));
            voltar->click();
        }));
        F_ControleParadaProducao->ativaParadaProducao();
        // Three refusals: nothing chosen, a category without a reason, and a reason whose category
        // was replaced.
        QCOMPARE(avisos.size(), 3);
        for (const QString& a : avisos)
            QVERIFY(a.contains(QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!")));
        QVERIFY(aindaAberto1);
        QVERIFY(aindaAberto2);
        QVERIFY(!F_ControleParadaProducao->isVisible());
        // The only reason accepted is 21, chosen after category 2.
        QCOMPARE(t.valor(QStringLiteral("SELECT id_categoria_parada_motivo FROM vorta_pcp.controle_parada_producao")).toInt(),
                 21);
    }

    void efeitoDoCliqueNaoTravaATela()
    {
        Tela t;
        t.mostrar();
        qint64 duracao = -1;
        QString estilo;
        // The click is timed on its own. The change of style is then waited for with QTRY, so any
        // visual effect may finish after the click returns.
        responderDialogo([&](QWidget* w) {
            QElapsedTimer relogio;
            relogio.start();
            clicar(rotulo(w, QStringLiteral("lblCategoria1")));
            duracao = relogio.elapsed();
            QTRY_COMPARE(rotulo(w, QStringLiteral("lblCategoria1"))->styleSheet(), GradeRotulos::estiloSelecionado());
            estilo = rotulo(w, QStringLiteral("lblCategoria2"))->styleSheet();
            clicar(rotulo(w, QStringLiteral("lblMotivo11")));
            w->findChild<QAbstractButton*>(QStringLiteral("B_Sair"))->click();
        });
        F_ControleParadaProducao->ativaParadaProducao();
        // Under 100 ms shows that the click's effect does not block the form while it runs.
        QVERIFY2(duracao >= 0 && duracao < 100, qPrintable(QString::number(duracao)));
        // Selecting category 1 leaves category 2 with the normal style.
        QCOMPARE(estilo, GradeRotulos::estiloNormal());
    }

    void logoff()
    {
        Tela t;
        t.mostrar();
        QList<std::pair<qint64, bool>> encerrados;
        // The action is replaced so that the processes to end, with the flag, are recorded instead
        // of being ended.
        F_ControleParadaProducao->acaoEncerrar = [&](qint64 pid, bool proprio) { encerrados.append({pid, proprio}); };
        QString pergunta;
        responderDialogo(adiado([&](QWidget* w) {
            // Declined first, then confirmed.
            responderDialogo(clicarBotao(QStringLiteral("No")));
            // The answer No declines the logoff, so no process is recorded.
            w->findChild<QAbstractButton*>(QStringLiteral("B_Logoff"))->click();
            QVERIFY(encerrados.isEmpty());
            // capturarTexto records the question and then hands the box to clicarBotao, which
            // answers Yes.
            responderDialogo(capturarTexto(&pergunta, clicarBotao(QStringLiteral("Yes"))));
            w->findChild<QAbstractButton*>(QStringLiteral("B_Logoff"))->click();
            // The application would have ended here; the test goes on.
            clicar(rotulo(w, QStringLiteral("lblCategoria1")));
            clicar(rotulo(w, QStringLiteral("lblMotivo11")));
            w->findChild<QAbstractButton*>(QStringLiteral("B_Sair"))->click();
        }));
        F_ControleParadaProducao->ativaParadaProducao();
        QVERIFY(pergunta.contains(QStringLiteral("Confirma o Logoff da Aplicação?")));
        QVERIFY(!encerrados.isEmpty());
        // This process goes last.
        QCOMPARE(encerrados.last().first, qint64(::getpid()));
        // The flag is true for the test's own process, the one listed last.
        QVERIFY(encerrados.last().second);
    }

    void ganchosSaemComATela()
    {
        Tela t;
        t.mostrar();
        // QPointer becomes null when the object it tracks is deleted, so it can show that
        // destroying the screen deletes the stop form.
        QPointer<TF_ControleParadaProducao> c = F_ControleParadaProducao;
        t.tela.reset();
        QVERIFY(c.isNull());
        // The global is reset too, so no later code can reach a deleted form through it.
        QVERIFY(!F_ControleParadaProducao);
    }
};

QTEST_MAIN(TstParadaProducao)
#include "tst_parada_producao.moc"
