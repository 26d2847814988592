// Rules of production entry that need no database: row colours, the date
// check, the binding of the list's filters, what counts as activity, the idle
// interval, the chronometer and the processes a logoff ends.

#include "RegrasEntradaProducao.h"
#include "RegrasParadaProducao.h"
#include "U_ControleParadaProducao.h"
#include "U_Datamodule_Library.h"
#include "U_PesagemDesossa.h"
#include "U_PesagemDesossaDetalhe.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <unistd.h>

using namespace vorta;
using namespace vorta::entrada;
using namespace vorta::parada;

// Q_DECLARE_METATYPE lets these two enums be held in a QVariant, which QTest::addColumn and QFETCH
// need for the colour and input-type columns below.
Q_DECLARE_METATYPE(vorta::entrada::CorTexto)
Q_DECLARE_METATYPE(vorta::parada::TipoEntrada)

class TstRegrasEntrada : public QObject {
    Q_OBJECT
private slots:
    // Rows for corTextoOrdem(situacao, situacaoTabela, rendimento). State "A" gives grey whatever
    // the table text or yield. State "P" with yield 1 gives black for Programada, green for
    // Iniciada and the default colour for Finalizada. "P" with yield 0 or a null yield gives black
    // even when Iniciada. Any other state, such as "X", gives the default colour.
    void corDasLinhas_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("situacaoTabela");
        QTest::addColumn<QVariant>("rendimento");
        QTest::addColumn<CorTexto>("cor");
        QTest::newRow("closed, yield") << "A" << "Iniciada" << QVariant(1) << CorTexto::Cinza;
        QTest::newRow("closed, no yield") << "A" << "Programada" << QVariant(0) << CorTexto::Cinza;
        QTest::newRow("open programmed, yield") << "P" << "Programada" << QVariant(1) << CorTexto::Preta;
        QTest::newRow("open started, yield") << "P" << "Iniciada" << QVariant(1) << CorTexto::Verde;
        QTest::newRow("open finished, yield") << "P" << "Finalizada" << QVariant(1) << CorTexto::Padrao;
        QTest::newRow("open started, no yield") << "P" << "Iniciada" << QVariant(0) << CorTexto::Preta;
        QTest::newRow("open, yield not configured") << "P" << "Iniciada" << QVariant() << CorTexto::Preta;
        QTest::newRow("other state") << "X" << "Iniciada" << QVariant(1) << CorTexto::Padrao;
    }
    // Each data row runs this once; the colour returned for the row's three inputs must equal the
    // expected CorTexto.
    void corDasLinhas()
    {
        QFETCH(QString, situacao);
        QFETCH(QString, situacaoTabela);
        QFETCH(QVariant, rendimento);
        QFETCH(CorTexto, cor);
        QCOMPARE(corTextoOrdem(situacao, situacaoTabela, rendimento), cor);
    }

    // The server clock is 00:05 on the 10th. The rows show that only the calendar day counts: the
    // 9th and the 10th are accepted, and the 11th is refused even when the server reads 23:59:59
    // on the 10th.
    void dataContraServidor_data()
    {
        QTest::addColumn<QDate>("escolhida");
        QTest::addColumn<QDateTime>("servidor");
        QTest::addColumn<bool>("recusada");
        const QDateTime servidor(QDate(2026, 3, 10), QTime(0, 5));
        QTest::newRow("same day, any hour") << QDate(2026, 3, 10) << servidor << false;
        QTest::newRow("day before") << QDate(2026, 3, 9) << servidor << false;
        QTest::newRow("day after") << QDate(2026, 3, 11) << servidor << true;
        QTest::newRow("server late in the day") << QDate(2026, 3, 11) << QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59))
                                                << true;
    }
    void dataContraServidor()
    {
        QFETCH(QDate, escolhida);
        QFETCH(QDateTime, servidor);
        QFETCH(bool, recusada);
        // dataPosteriorAoServidor returns true when the chosen date must be refused.
        QCOMPARE(dataPosteriorAoServidor(escolhida, servidor), recusada);
    }

    // caixas is a bit mask decoded in filtrosDaLista. For example, 6 = 2|4 ticks Ativa and
    // Desativada and leaves Programada off. A ticked box binds its own name and an unticked one
    // binds "X". With filtra false, all three bind "X" even when every box is ticked (7).
    void filtrosDaLista_data()
    {
        QTest::addColumn<bool>("filtra");
        QTest::addColumn<int>("caixas"); // 1 Programada, 2 Ativa, 4 Desativada
        QTest::addColumn<QStringList>("valores");
        QTest::newRow("status panel hidden") << false << 7 << QStringList{"X", "X", "X"};
        QTest::newRow("default boxes") << true << 6 << QStringList{"X", "Ativa", "Desativada"};
        QTest::newRow("all boxes") << true << 7 << QStringList{"Programada", "Ativa", "Desativada"};
        QTest::newRow("no box") << true << 0 << QStringList{"X", "X", "X"};
    }
    void filtrosDaLista()
    {
        QFETCH(bool, filtra);
        QFETCH(int, caixas);
        QFETCH(QStringList, valores);
        db::Query q;
        // The statement comes from sqlOrdens so that its named parameters exist before
        // vincularOrdens binds them.
        q.setSql(sqlOrdens());
        FiltroOrdens f;
        f.idLinha = 7.0;
        f.data = QDate(2026, 1, 15);
        f.filtraSituacao = filtra;
        // Each bool takes the masked bit, so any nonzero result counts as ticked.
        f.programada = caixas & 1;
        f.ativa = caixas & 2;
        f.desativada = caixas & 4;
        vincularOrdens(q, f);
        // The situation filter is bound as an integer flag, 1 or 0, not as a bool.
        QCOMPARE(q.paramByName(QStringLiteral("FILTRA_SITUACAO")).value().toInt(), filtra ? 1 : 0);
        QCOMPARE((QStringList{q.paramByName(QStringLiteral("PROGRAMADA")).value().toString(),
                              q.paramByName(QStringLiteral("ATIVA")).value().toString(),
                              q.paramByName(QStringLiteral("DESATIVADA")).value().toString()}),
                 valores);
        // Every parameter of the statement is bound.
        for (int i = 0; i < q.quantidadeParametros(); ++i)
            QVERIFY2(q.parametro(i).tipo() != db::TipoCampo::Desconhecido, qPrintable(q.parametro(i).nome()));
    }

    // Only the date is set, so the line id and the per-terminal parameter keep their FiltroOrdens
    // defaults.
    void filtrosSemLinhaNemParametro()
    {
        db::Query q;
        q.setSql(sqlOrdens());
        FiltroOrdens f;
        f.data = QDate(2026, 1, 15);
        vincularOrdens(q, f);
        // With no line chosen, ID_LINHA_PRODUCAO is left null rather than bound to zero.
        QVERIFY(q.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).isNull());
        // A company without the parameter controls nothing per terminal.
        QCOMPARE(q.paramByName(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).value().toDouble(), 0.0);
    }

    // caso picks which event atividade() builds. The expected rows count key presses, left and
    // right presses, EventoAtividade and menu selection changes as activity. Key releases, middle
    // presses, mouse moves and timer events do not count.
    void atividade_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<TipoEntrada>("tipo");
        QTest::addColumn<bool>("conta");
        QTest::newRow("key press") << 0 << TipoEntrada::Tecla << true;
        QTest::newRow("key release") << 1 << TipoEntrada::Outro << false;
        QTest::newRow("left button") << 2 << TipoEntrada::BotaoEsquerdo << true;
        QTest::newRow("right button") << 3 << TipoEntrada::BotaoDireito << true;
        QTest::newRow("middle button") << 4 << TipoEntrada::OutroBotao << false;
        QTest::newRow("mouse move") << 5 << TipoEntrada::MovimentoMouse << false;
        QTest::newRow("timer") << 6 << TipoEntrada::Temporizador << false;
        QTest::newRow("activity event") << 7 << TipoEntrada::Atividade << true;
        QTest::newRow("moving onto another menu item") << 8 << TipoEntrada::SelecaoMenu << true;
        QTest::newRow("moving over a menu's empty area") << 9 << TipoEntrada::MovimentoMouse << false;
    }
    void atividade()
    {
        QFETCH(int, caso);
        QFETCH(TipoEntrada, tipo);
        QFETCH(bool, conta);
        // A real menu is shown because cases 8 and 9 depend on its geometry: a move onto an action
        // is SelecaoMenu, while a move over an empty area stays MovimentoMouse.
        QWidget w;
        QMenu menu;
        menu.addAction(QStringLiteral("Primeiro"));
        menu.addAction(QStringLiteral("Segundo"));
        menu.popup(QPoint(0, 0));
        // The menu must be exposed before actionGeometry is read, so that case 8 aims at real
        // coordinates.
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QPointF p(5, 5);
        std::unique_ptr<QEvent> e;
        // The receiver is a plain widget except in the two menu cases, which send the event to the
        // menu itself.
        QObject* receptor = &w;
        switch (caso) {
        case 0: e = std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier); break;
        case 1: e = std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier); break;
        case 2: e = std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier); break;
        case 3: e = std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, p, p, Qt::RightButton, Qt::RightButton, Qt::NoModifier); break;
        case 4: e = std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, p, p, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier); break;
        case 5: e = std::make_unique<QMouseEvent>(QEvent::MouseMove, p, p, Qt::NoButton, Qt::NoButton, Qt::NoModifier); break;
        // A QTimerEvent for id 1 is built by hand; no timer is ever started.
        case 6: e = std::make_unique<QTimerEvent>(1); break;
        case 7: e = std::make_unique<QEvent>(EventoAtividade); break;
        case 8: {
            // This is the centre of the second action. The global position is mapped from it, so
            // both coordinates point at the same item.
            const QPointF alvo = menu.actionGeometry(menu.actions().at(1)).center();
            e = std::make_unique<QMouseEvent>(QEvent::MouseMove, alvo, menu.mapToGlobal(alvo), Qt::NoButton,
                                              Qt::NoButton, Qt::NoModifier);
            receptor = &menu;
            break;
        }
        case 9: {
            // (-50, -50) lies outside every action's rectangle.
            const QPointF fora(-50, -50);
            e = std::make_unique<QMouseEvent>(QEvent::MouseMove, fora, fora, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            receptor = &menu;
            break;
        }
        }
        // classificar needs both receiver and event, while contaComoAtividade decides from the
        // type alone.
        const TipoEntrada t = RegrasOciosidade::classificar(receptor, e.get());
        QCOMPARE(t, tipo);
        QCOMPARE(RegrasOciosidade::contaComoAtividade(t), conta);
    }

    // intervaloMs turns minutes into milliseconds: 2 gives 2 × 60000 = 120000 and 0.5 gives 30000.
    // Null, zero, negative and non-numeric values fall back to 30000. 1e9 minutes is clamped to
    // 2147483647, the largest int.
    void intervalo_data()
    {
        QTest::addColumn<QVariant>("minutos");
        QTest::addColumn<int>("ms");
        QTest::newRow("2 minutes") << QVariant(2) << 120000;
        QTest::newRow("fraction") << QVariant(0.5) << 30000;
        QTest::newRow("null") << QVariant() << 30000;
        QTest::newRow("zero") << QVariant(0) << 30000;
        QTest::newRow("negative") << QVariant(-3) << 30000;
        QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << 30000;
        QTest::newRow("beyond the timer's range") << QVariant(1e9) << 2147483647;
    }
    void intervalo()
    {
        QFETCH(QVariant, minutos);
        QFETCH(int, ms);
        QCOMPARE(RegrasOciosidade::intervaloMs(minutos), ms);
    }

    void inicioDaParadaOciosa()
    {
        const QDateTime servidor(QDate(2026, 1, 15), QTime(10, 0, 0));
        // The idle stop is dated back by the interval: 10:00:00 minus 120000 ms (2 minutes) is
        // 09:58:00.
        QCOMPARE(RegrasOciosidade::inicioParadaOciosa(servidor, 120000), QDateTime(QDate(2026, 1, 15), QTime(9, 58, 0)));
    }

    // cronometro shows hh:mm:ss without wrapping hours at 24. For example, 25 × 3600 + 61 = 90061
    // s gives 25:01:01, and 3725 s = 1 h 2 min 5 s gives 01:02:05. An end before the start shows
    // zero.
    void cronometro_data()
    {
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("start") << qint64(0) << "00:00:00";
        QTest::newRow("an hour and some") << qint64(3725) << "01:02:05";
        QTest::newRow("past a day") << qint64(25 * 3600 + 61) << "25:01:01";
        QTest::newRow("start after now") << qint64(-30) << "00:00:00";
    }
    void cronometro()
    {
        QFETCH(qint64, segundos);
        QFETCH(QString, texto);
        const QDateTime inicio(QDate(2026, 1, 15), QTime(8, 0));
        QCOMPARE(RegrasOciosidade::cronometro(inicio, inicio.addSecs(segundos)), texto);
    }

    // idioma 1, 2 and 3 are the Portuguese, Spanish and English rows. The texts are, in order:
    // entry window title, start button, finish button, stop-control window title, its exit button
    // and the detail window title.
    void idiomas_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("Portuguese") << 1
                                    << QStringList{"Entrada Produção", "I&niciar", "Finalizar", "Controle Parada Produção",
                                                   "&Voltar", "Detalhes Entrada Produção"};
        QTest::newRow("Spanish") << 2
                                 << QStringList{"Entrada Producción", "I&niciar", "Finalizar", "Control Parada Producción",
                                                "&Volver", "Detalles Entrada Producción"};
        QTest::newRow("English") << 3
                                 << QStringList{"Production Entry", "S&tart", "Finish", "Production Stop Control", "&Back",
                                                "Production Entry Details"};
    }
    void idiomas()
    {
        QFETCH(int, idioma);
        QFETCH(QStringList, textos);
        TF_PesagemDesossa tela;
        TF_PesagemDesossaDetalhe detalhe;
        DespachanteIdiomas despachante;
        despachante.setIdiomaAtivo(idioma);
        // This delivers any pending events before the texts are read.
        QCoreApplication::processEvents();
        // F_ControleParadaProducao is used here without being created in this test.
        QCOMPARE((QStringList{tela.windowTitle(), tela.btnIniciar->text(), tela.B_EncerrarOP->text(),
                              F_ControleParadaProducao->windowTitle(), F_ControleParadaProducao->B_Sair->text(),
                              detalhe.windowTitle()}),
                 textos);
        // Resetting to idioma 1 leaves later tests with the Portuguese texts.
        despachante.setIdiomaAtivo(1);
    }

    // processosParaEncerrar(path, uid) lists the pids of that user's processes that run the same
    // file as path. The copies and the link of /bin/sleep below exercise matching by file rather
    // than by name or content.
    void processosDoLogoff()
    {
        // Two programs of ours under the same name in different folders,
        // and a hard link to the first under another name.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a")) && QDir(dir.path()).mkpath(QStringLiteral("b")));
        const QString exeA = dir.filePath(QStringLiteral("a/vorta-logoff-teste"));
        const QString exeB = dir.filePath(QStringLiteral("b/vorta-logoff-teste"));
        const QString ligacao = dir.filePath(QStringLiteral("b/outro-nome"));
        // Both copies have identical content and name but are separate files, which the later
        // checks show are told apart.
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), exeA));
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), exeB));
        // The hard link shares the first copy's inode, so it is the same file under another name.
        QVERIFY(::link(QFile::encodeName(exeA).constData(), QFile::encodeName(ligacao).constData()) == 0);
        // The owner read and execute bits set on exeA also apply to the link, since both name one
        // file.
        for (const QString& e : {exeA, exeB})
            QFile::setPermissions(e, QFile::ExeOwner | QFile::ReadOwner);
        QProcess a, b, c;
        // A 30-second sleep keeps each process alive while the checks run.
        a.start(exeA, {QStringLiteral("30")});
        b.start(exeB, {QStringLiteral("30")});
        c.start(ligacao, {QStringLiteral("30")});
        QVERIFY(a.waitForStarted() && b.waitForStarted() && c.waitForStarted());
        const uint eu = uint(::getuid());
        // QTRY_COMPARE retries until its timeout, because a process just started may not yet show
        // its executable.
        QTRY_COMPARE(processosParaEncerrar(exeA, eu).size(), 2);
        // The same file under any name is the program; the same name on
        // another file is not.
        QList<qint64> achados = processosParaEncerrar(exeA, eu);
        // Both lists are sorted because the order in which processes are found is not part of the
        // rule.
        std::sort(achados.begin(), achados.end());
        QList<qint64> esperados{a.processId(), c.processId()};
        std::sort(esperados.begin(), esperados.end());
        QCOMPARE(achados, esperados);
        QCOMPARE(processosParaEncerrar(exeB, eu), QList<qint64>{b.processId()});
        // Another user's processes are left alone; so is everything when the
        // file cannot be read.
        QVERIFY(processosParaEncerrar(exeA, eu + 1).isEmpty());
        // A path that does not exist matches nothing.
        QVERIFY(processosParaEncerrar(dir.filePath(QStringLiteral("nao-existe")), eu).isEmpty());
        // The calling process through its own link.
        QCOMPARE(processosParaEncerrar(QStringLiteral("/proc/self/exe"), eu), QList<qint64>{qint64(::getpid())});
        // Each sleep is killed and awaited before the QProcess objects and the temporary directory
        // go out of scope.
        for (QProcess* p : {&a, &b, &c}) {
            p->kill();
            p->waitForFinished();
        }
    }
};

QTEST_MAIN(TstRegrasEntrada)
#include "tst_regras_entrada.moc"
