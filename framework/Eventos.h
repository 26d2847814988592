#pragma once
// Event plumbing of the forms: handlers whose errors go to the
// application-wide handler instead of unwinding through the toolkit, the
// keyboard preview (a form sees its keys before its controls) and the busy
// cursor.

#include "Aplicacao.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace vorta {

// Runs an event handler. Whatever it throws reaches the application-wide
// handler (the error dialog); a silent abort reaches nobody.
template <class F>
void executarProtegido(QObject* origem, F&& f) noexcept
{
    try {
        f();
    } catch (...) {
        tratarExcecao(origem, std::current_exception());
    }
}

// Connects a signal to a handler that runs protected (see above). The
// signal's arguments are not passed on.
template <class Emissor, class Sinal>
QMetaObject::Connection ligar(Emissor* emissor, Sinal sinal, QObject* contexto, std::function<void()> tratador)
{
    return QObject::connect(emissor, sinal, contexto,
                            [contexto, t = std::move(tratador)] { executarProtegido(contexto, t); });
}

// Hands a form every key press aimed at its focused control (or at the form
// itself when nothing has the focus) before the control sees it. The handler
// returns true to swallow the key.
class PreVisualizacaoTeclado : public QObject {
    Q_OBJECT
public:
    using Tratador = std::function<bool(QKeyEvent* tecla, QWidget* alvo)>;
    PreVisualizacaoTeclado(QWidget* formulario, Tratador tratador);
    ~PreVisualizacaoTeclado() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPointer<QWidget> m_formulario;
    Tratador m_tratador;
};

// The busy (hour-glass) cursor while it lives, also when an error unwinds.
class CursorOcupado {
public:
    CursorOcupado();
    ~CursorOcupado();
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;
};

// Lets pending paints and posted work run while a form or dialog is being
// put up, and nothing an operator or a device sent: keys and clicks wait in
// the window system's queue, serial and socket reads in theirs. A queued F5,
// a barcode or a scale packet so cannot start a second action in the screen
// underneath before the new one is in front; afterwards they go to whatever
// is in front then (a modal dialog blocks them from the screens behind it).
void processarSemEntrada();

// True for Enter or Return without Ctrl, Alt or Meta.
bool teclaEnter(const QKeyEvent* tecla);
bool teclaEsc(const QKeyEvent* tecla);

} // namespace vorta
