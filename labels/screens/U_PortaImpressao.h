#pragma once
// "Porta Impressão": the port word of the graphic-package upload, kept in the
// workstation's PORT.INI as one line "[PORTA] <word>" (the files and words
// are in ArquivosPorta.h).

#include "ArquivosPorta.h"
#include "C_Form5.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace vorta {

// "Porta Impressão": the port word of the graphic-package upload.
class TF_PortaImpressao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget* parent = nullptr);

    QLabel* lblPorta = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QToolButton* b_OK = nullptr;

    // Refuses an empty or blank word; otherwise replaces PORT.INI and
    // closes (stays open when the file could not be written).
    void b_OKClick();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
};

extern TF_PortaImpressao* F_PortaImpressao;

} // namespace vorta
