#pragma once
// "Impressora" of the raw-material return screen: the combo of printer port
// words. The return screen loads and saves its text in PORTIMPRESSORA.INI.

#include "C_Form5.h"

class QComboBox;
class QGroupBox;

namespace vorta {

class TF_QuarteioImpressora : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_QuarteioImpressora(QWidget* parent = nullptr);

    QGroupBox* gbPortaImpressora = nullptr;
    QComboBox* cmbPortaImpressora = nullptr;

protected:
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
};

} // namespace vorta
