#pragma once
// TF_Single_Form5: the base of most screens. Adds the exit button, Esc as
// its short-cut, and Enter walking the fields.

#include "C_Global_Form5.h"

class QAction;
class QKeyEvent;
class QMenu;
class QToolButton;

namespace vorta {

class PreVisualizacaoTeclado;

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

    // Closes the form. Descendants may redefine it; Esc follows.
    virtual void B_SairClick();
    // Esc: clicks B_Sair, whatever that does in the descendant.
    void Sair1Click();

protected:
    // Keys reach the form before its controls. Enter moves to the next
    // field, except in a data grid (next column, wrapping; the grid still
    // gets the key) and in a multi-line text (new line). Returns true to
    // swallow the key.
    virtual bool FormKeyPress(QKeyEvent* tecla, QWidget* foco);
    void changeEvent(QEvent* e) override;

private:
    void traduzirSingle();
    PreVisualizacaoTeclado* m_teclado = nullptr;
};

} // namespace vorta
