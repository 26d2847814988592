#pragma once
// TF_Global_Form5: the layout every list screen starts from. A window with
// the white tool bar across the top and a client area below it; no
// behaviour of its own.

#include "ResultadoModal.h"
#include "Visual.h"

#include <QDialog>

class QFrame;

namespace vorta {

class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    // Where descendants lay out their controls.
    QWidget* Panel_Cliente = nullptr;

    // Every way of closing passes here; a form that answers false stays open.
    void done(int resultado) override;
    // Esc and the window's close command end with Cancel.
    void reject() override;

protected:
    // Asked before the form closes (the close query of the plant's forms).
    virtual bool FormCloseQuery() { return true; }
    void changeEvent(QEvent* e) override;
    const visual::BarraFerramentas& barra() const { return m_barra; }

private:
    void traduzirGlobal();
    visual::BarraFerramentas m_barra;
    QString m_tituloPadrao;
};

} // namespace vorta
