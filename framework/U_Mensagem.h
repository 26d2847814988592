#pragma once
// TF_Mensagem: the weighing screens' message. Two faces: one message as the
// caption of Panel1 with Yes / "Ok <F5>" / No, or lines of text in
// pnlMsgLinhas with its own "Ok <F5>". Plays the error sound when shown; F5
// is OK from anywhere in the dialog, Esc is No.

#include "Painel.h"
#include "ResultadoModal.h"

#include <QDialog>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace vorta {

class TF_Mensagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_Mensagem(QWidget* parent = nullptr);

    TPanel* Panel1 = nullptr;
    QPushButton* SpeedButton2 = nullptr; // "&Sim"
    QPushButton* SpeedButton1 = nullptr; // "&Ok <F5>"
    QPushButton* SpeedButton3 = nullptr; // "&Não"
    QFrame* pnlMsgLinhas = nullptr;
    QLabel* lblPnlMsg = nullptr;
    QPushButton* btnOkMsg = nullptr; // "&Ok <F5>"
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr; // "&Não", Esc
    QAction* F51 = nullptr; // F5

    // Plays the error sound.
    void SomErro();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
};

extern TF_Mensagem* F_Mensagem;

// The lines face with the text at the font size and its OK button, modal.
void exibirMensagem(const QString& texto, int tamanhoFonte);

} // namespace vorta
