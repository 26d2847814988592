#pragma once
// Answers modal dialogs from a test: each handler registered runs once, on
// the next modal widget that becomes active after it was registered, while
// that widget's exec() is running.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace vorta::teste {

using AcaoDialogo = std::function<void(QWidget* dialogo)>;

// Queues a handler for the next modal dialog. Handlers run in order.
void responderDialogo(AcaoDialogo acao);
// Handlers still waiting (a test asserts zero at its end).
int dialogosPendentes();
// Drops every waiting handler.
void limparDialogos();

// Common answers.
AcaoDialogo clicarBotao(const QString& textoOuNome);   // a button by text (without '&') or object name
AcaoDialogo aceitar();                                // QDialog::accept
AcaoDialogo rejeitar();                               // QDialog::reject / Esc
// Stores the dialog's visible text (title + labels) for later assertions.
AcaoDialogo capturarTexto(QString* destino, AcaoDialogo depois = aceitar());

// All label texts of a widget, joined by newlines.
QString textoVisivel(QWidget* w);

} // namespace vorta::teste
