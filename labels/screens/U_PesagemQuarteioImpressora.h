#pragma once
// "Impressora" of the weighing screen: the label printer's port word, kept in
// .\PORT.INI under [F_PesagemQuarteioImpressora] PORT. The weighing and
// return screens read the word from the combo's text when they print.

#include "C_Form5.h"

class QComboBox;
class QGroupBox;

namespace vorta {

class TF_PesagemQuarteioImpressora : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PesagemQuarteioImpressora(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;

    // The chosen word (the combo's text).
    QString porta() const;

    // Every way of closing stores the word.
    void done(int resultado) override;

protected:
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
};

extern TF_PesagemQuarteioImpressora* F_PesagemQuarteioImpressora;

} // namespace vorta
