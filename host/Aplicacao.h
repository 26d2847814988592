#pragma once
// The library's application object and the application-wide handler of
// errors that escape an event handler. Nothing that a slot throws may end
// the host's process: it reaches the installed handler, and a silent abort
// (vorta::Abortar) is dropped without a word.

#include <QApplication>
#include <exception>
#include <functional>

namespace vorta {

using TratadorExcecao = std::function<void(QObject* origem, const std::exception& erro)>;

// Installs the handler; an empty one restores the default (log only).
void instalarTratadorExcecao(TratadorExcecao tratador);
// Hands an escaped exception to the handler. Never throws. Called on another
// thread, it queues the exception for the application's (user-interface)
// thread and returns at once; the handler always runs there.
void tratarExcecao(QObject* origem, std::exception_ptr erro) noexcept;

class AplicacaoVorta : public QApplication {
    Q_OBJECT
public:
    AplicacaoVorta(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

// Creates the library's application object when the host has none; returns
// false when the process already has a non-widget application object.
bool garantirAplicacao();

} // namespace vorta
