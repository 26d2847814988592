#pragma once
// TCF_MensagensPesagemDesossa: the layout of the weighing warning
// ("Mensagem"): a big red text and two big buttons, no tool bar.

#include "C_Form5.h"

class QLabel;
class QPushButton;

namespace vorta {

class TCF_MensagensPesagemDesossa : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_MensagensPesagemDesossa(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QPushButton* B_Continuar = nullptr; // "&Continuar"
    QPushButton* B_Cancelar = nullptr;  // "Cancela&r"

protected:
    void changeEvent(QEvent* e) override;

private:
    void traduzirLayout();
};

} // namespace vorta
