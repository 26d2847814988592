#pragma once
// TFilter5: the small modal dialogs. A tool bar with OK and Cancel, and
// Enter walking the fields.

#include "ResultadoModal.h"
#include "Visual.h"

#include <QDialog>

class QFrame;
class QKeyEvent;
class QToolButton;

namespace vorta {

class PreVisualizacaoTeclado;

class TFilter5 : public QDialog {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QToolButton* SpeedButton2 = nullptr; // "&OK"
    QToolButton* SpeedButton1 = nullptr; // "&Cancela"
    QWidget* Panel_Cliente = nullptr;

    // Finish a pending entry (take the focus away), then close with OK.
    virtual void SpeedButton2Click();
    // The same, closing with Cancel.
    virtual void SpeedButton1Click();

    void reject() override;

    // Enter moves to the next control (any control but a data grid, which
    // moves its column); an error while leaving a field is ignored; with no
    // focused control nothing happens. Returns true to swallow the key.
    // Descendants also call it for single edits of their own.
    virtual bool FormKeyPress(QKeyEvent* tecla, QWidget* foco);

protected:
    void removerFoco();
    void changeEvent(QEvent* e) override;

private:
    void traduzirFilter();
    visual::BarraFerramentas m_barra;
    PreVisualizacaoTeclado* m_teclado = nullptr;
};

} // namespace vorta
