#include "Eventos.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QWidget>

namespace vorta {

PreVisualizacaoTeclado::PreVisualizacaoTeclado(QWidget* formulario, Tratador tratador)
    : QObject(formulario), m_formulario(formulario), m_tratador(std::move(tratador))
{
    qApp->installEventFilter(this);
}

PreVisualizacaoTeclado::~PreVisualizacaoTeclado()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool PreVisualizacaoTeclado::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress || !m_formulario || !objeto->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(objeto);
    if (w->window() != m_formulario)
        return false;
    // A key a control ignores travels on to its parents; the form looks at
    // it once, on its first stop.
    QWidget* foco = m_formulario->focusWidget();
    if (foco && foco->window() != m_formulario)
        foco = nullptr;
    if (w != (foco ? foco : m_formulario.data()))
        return false;
    bool engolir = false;
    executarProtegido(m_formulario, [&] { engolir = m_tratador(static_cast<QKeyEvent*>(evento), foco); });
    return engolir;
}

CursorOcupado::CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
CursorOcupado::~CursorOcupado() { QApplication::restoreOverrideCursor(); }

bool teclaEnter(const QKeyEvent* tecla)
{
    const auto mods = tecla->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

bool teclaEsc(const QKeyEvent* tecla)
{
    return tecla->key() == Qt::Key_Escape && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void processarSemEntrada()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    // Input left waiting must not wait for the next window-system event to
    // be looked at again.
    if (QAbstractEventDispatcher* despachante = QAbstractEventDispatcher::instance())
        despachante->wakeUp();
}

} // namespace vorta
