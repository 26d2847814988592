#include "Aplicacao.h"

#include "Erros.h"

#include <QDebug>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

namespace vorta {

namespace {
TratadorExcecao& tratadorAtual()
{
    static TratadorExcecao t;
    return t;
}
} // namespace

void instalarTratadorExcecao(TratadorExcecao tratador) { tratadorAtual() = std::move(tratador); }

void tratarExcecao(QObject* origem, std::exception_ptr erro) noexcept
{
    // The handler shows a dialog and asks the database for the wording over
    // the user-interface thread's connection: an error raised on a worker
    // thread (a label job) travels to that thread and is handled there, in
    // order, while the worker goes on.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        try {
            QPointer<QObject> guardada(origem);
            const bool postado = QMetaObject::invokeMethod(
                app, [guardada, erro] { tratarExcecao(guardada.data(), erro); }, Qt::QueuedConnection);
            if (postado)
                return;
        } catch (...) {
        }
        qWarning() << "vorta: could not hand a worker thread's error to the user-interface thread";
        return;
    }
    try {
        std::rethrow_exception(erro);
    } catch (const Abortar&) {
        // The operator has already been told.
    } catch (const std::exception& e) {
        try {
            if (tratadorAtual())
                tratadorAtual()(origem, e);
            else
                qWarning().noquote() << "vorta: unhandled error:" << QString::fromUtf8(e.what());
        } catch (...) {
            // The handler itself failed (no connection, say): log and go on.
            qWarning().noquote() << "vorta: error handler failed for:" << QString::fromUtf8(e.what());
        }
    } catch (...) {
        qWarning() << "vorta: unhandled non-standard exception";
    }
}

AplicacaoVorta::AplicacaoVorta(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoVorta::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        tratarExcecao(receptor, std::current_exception());
        return false;
    }
}

bool garantirAplicacao()
{
    if (QCoreApplication::instance())
        return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    static int argc = 1;
    static char nome[] = "vorta-pesagem-desossa";
    static char* argv[] = {nome, nullptr};
    new AplicacaoVorta(argc, argv);
    return true;
}

} // namespace vorta
