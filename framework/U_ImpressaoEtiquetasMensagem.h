#pragma once
// TF_ImpressaoEtiquetasMensagem: the label-printing question. The message is
// the caption of Panel1; `resultado` tells which button closed it: 6 "&Sim",
// 7 "&Não" (also Esc, or any other way of closing), 1 "&OK".

#include "Painel.h"
#include "ResultadoModal.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace vorta {

class TF_ImpressaoEtiquetasMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget* parent = nullptr);

    TPanel* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* SpeedButton2 = nullptr; // "&Sim"
    QPushButton* SpeedButton3 = nullptr; // "&Não"
    QPushButton* SpeedButton1 = nullptr; // "&OK"
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr; // "&Não", Esc

    int resultado = 0;

    // Plays the error sound.
    void SomErro();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
    void nao();
};

extern TF_ImpressaoEtiquetasMensagem* F_ImpressaoEtiquetasMensagem;

} // namespace vorta
