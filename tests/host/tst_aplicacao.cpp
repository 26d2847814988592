// Errors escaping event handlers reach the application-wide handler and the
// application lives on; a silent abort reaches nobody.

#include "Aplicacao.h"
#include "Erros.h"

#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace vorta;

// Checks how exceptions thrown from slots and queued calls travel to the handler registered with
// instalarTratadorExcecao. It also checks that the event loop keeps working afterwards.
class TstAplicacao : public QObject {
    Q_OBJECT
private slots:
    // A single slot throws three different ways depending on `tipo`. An Erro reaches the handler
    // with its message. abortar() adds nothing to the list. A thrown int is not a std::exception,
    // so the handler cannot receive it either, and the count stays at one.
    void excecaoNoCliqueChegaAoTratador()
    {
        QStringList recebidos;
        instalarTratadorExcecao([&](QObject*, const std::exception& e) { recebidos << QString::fromUtf8(e.what()); });
        QPushButton botao;
        int tipo = 0;
        connect(&botao, &QPushButton::clicked, [&] {
            if (tipo == 0)
                throw Erro(QStringLiteral("Falha no botão"));
            if (tipo == 1)
                abortar();
            throw 42; // not even a std::exception
        });
        botao.show();
        QTest::mouseClick(&botao, Qt::LeftButton);
        QCOMPARE(recebidos, QStringList{QStringLiteral("Falha no botão")});
        tipo = 1;
        QTest::mouseClick(&botao, Qt::LeftButton);
        QCOMPARE(recebidos.size(), 1);
        tipo = 2;
        QTest::mouseClick(&botao, Qt::LeftButton);
        QCOMPARE(recebidos.size(), 1);

        // The event loop keeps running after all of that.
        bool rodou = false;
        // A zero-delay timer firing proves that events are still being dispatched after the three
        // escaped throws.
        QTimer::singleShot(0, [&] { rodou = true; });
        QTRY_VERIFY(rodou);
        // The handler captures `recebidos` by reference. It is cleared here so later tests never
        // write into a list that has gone out of scope.
        instalarTratadorExcecao({});
    }

    // The two rows differ only in how the error leaves the worker thread: either thrown out of a
    // queued lambda that runs in that thread's event loop, or handed straight to tratarExcecao
    // from that thread.
    void erroEmOutraThreadETratadoNaThreadDaInterface_data()
    {
        QTest::addColumn<bool>("peloLacoDeEventos");
        QTest::newRow("slot de um objeto da thread") << true;
        QTest::newRow("chamada direta na thread") << false;
    }
    void erroEmOutraThreadETratadoNaThreadDaInterface()
    {
        QFETCH(bool, peloLacoDeEventos);
        QThread* threadDoTratador = nullptr;
        QStringList recebidos;
        instalarTratadorExcecao([&](QObject*, const std::exception& e) {
            threadDoTratador = QThread::currentThread();
            recebidos << QString::fromUtf8(e.what());
        });
        QThread trabalhadora;
        auto* objeto = new QObject;
        // The object lives in the worker thread, so the queued lambdas below run there. It is
        // deleted once the worker's loop finishes.
        objeto->moveToThread(&trabalhadora);
        connect(&trabalhadora, &QThread::finished, objeto, &QObject::deleteLater);
        trabalhadora.start();
        if (peloLacoDeEventos) {
            QMetaObject::invokeMethod(objeto, [] { throw Erro(QStringLiteral("falha na etiqueta")); }, Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(objeto, [objeto] {
                tratarExcecao(objeto, std::make_exception_ptr(Erro(QStringLiteral("falha na etiqueta"))));
            }, Qt::QueuedConnection);
        }
        // The handler is reached asynchronously, so the test polls for the message. It then checks
        // that the handler ran in the application's main thread, not in the worker.
        QTRY_COMPARE(recebidos, QStringList{QStringLiteral("falha na etiqueta")});
        QCOMPARE(threadDoTratador, QThread::currentThread());
        QCOMPARE(threadDoTratador, QCoreApplication::instance()->thread());
        // Stopping and joining the worker before the handler is reset keeps the QThread from being
        // destroyed while it is still running.
        trabalhadora.quit();
        trabalhadora.wait();
        instalarTratadorExcecao({});
    }

    // The handler itself throws while it is handling the timer's error. After 50 ms for the timer
    // to fire, the event loop must still deliver a fresh single-shot timer.
    void tratadorQueFalhaNaoDerrubaNada()
    {
        instalarTratadorExcecao([](QObject*, const std::exception&) { throw Erro(QStringLiteral("sem conexão")); });
        QTimer t;
        t.setSingleShot(true);
        connect(&t, &QTimer::timeout, [] { throw Erro(QStringLiteral("original")); });
        t.start(0);
        QTest::qWait(50);
        instalarTratadorExcecao({});
        bool rodou = false;
        QTimer::singleShot(0, [&] { rodou = true; });
        QTRY_VERIFY(rodou);
    }
};

int main(int argc, char** argv)
{
    // Defaults the Qt platform plugin to offscreen when the variable is unset, so the button can
    // be shown without a display. A value that is already set is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The tests run under AplicacaoVorta, the application object whose event dispatch is expected
    // to route escaped errors to the installed handler.
    AplicacaoVorta app(argc, argv);
    TstAplicacao t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_aplicacao.moc"
