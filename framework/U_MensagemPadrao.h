#pragma once
// TF_MensagemPadrao: the standard message ("Mensagem"): big bold red text,
// Yes / OK / No, the error sound when asked for.

#include "ResultadoModal.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace vorta {

class TF_MensagemPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* lblMsg = nullptr;
    QPushButton* btnSim = nullptr; // result Yes
    QPushButton* btnOk = nullptr;  // default button, result OK
    QPushButton* btnNao = nullptr; // result No

    bool DisparaSomErro = false; // play the error sound when shown

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
};

// Shows the text (trimmed) at the font size with only the OK button, modally;
// plays the error sound when asked to.
void exibirMensagemPadrao(const QString& texto, int tamanhoFonte, bool disparaSomErro);

} // namespace vorta
