#pragma once
// The production-entry report screen: analytic or synthetic, with or
// without the carcass-quality break, to the preview or to paper (a PDF file
// on a station without a printer). Reads the order, company and date from
// the production-entry screen unless given its own.

#include "C_Print_Form5.h"
#include "RelatorioPesagemDesossa.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace vorta {

class TF_PesagemDesossaImpressao : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_PesagemDesossaImpressao(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* RB_Analitico = nullptr;
    QRadioButton* RB_Sintetico = nullptr;
    QCheckBox* ckBoxQuebra = nullptr;

    // The selected order; by default the production-entry screen's.
    std::function<entrada::ParametrosRelatorioDesossa()> ordemSelecionada;
    // What the last print went to (printer or PDF file).
    QString ultimoDestino;

    entrada::ParametrosRelatorioDesossa parametros() const;

    void B_VisualizaClick() override;
    void B_ImprimeClick() override { B_VisualizaClick(); }

protected:
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
};

} // namespace vorta
