/*
 * Builds the return screen's printer dialog: a group box holding an editable combo of
 * palavrasPortaImpressora words, where typed words stay as edit text only. Unlike the weighing
 * screen's variant, it reads and writes no file; the caller loads and reads the public combo
 * itself.
 */
#include "U_QuarteioImpressora.h"

#include "U_PortaImpressao.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QVBoxLayout>

namespace vorta {

TF_QuarteioImpressora::TF_QuarteioImpressora(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_QuarteioImpressora"));
    auto* layout = new QVBoxLayout(Panel_Cliente);
    gbPortaImpressora = new QGroupBox(Panel_Cliente);
    gbPortaImpressora->setObjectName(QStringLiteral("gbPortaImpressora"));
    auto* grupo = new QVBoxLayout(gbPortaImpressora);
    cmbPortaImpressora = new QComboBox(gbPortaImpressora);
    cmbPortaImpressora->setObjectName(QStringLiteral("cmbPortaImpressora"));
    cmbPortaImpressora->setEditable(true);
    cmbPortaImpressora->setInsertPolicy(QComboBox::NoInsert);
    cmbPortaImpressora->addItems(palavrasPortaImpressora());
    grupo->addWidget(cmbPortaImpressora);
    layout->addWidget(gbPortaImpressora);
    // Texts are set once here; changeEvent sets them again on each language change.
    traduzir();
}

void TF_QuarteioImpressora::changeEvent(QEvent* e)
{
    TF_Single_Form5::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        traduzir();
}

void TF_QuarteioImpressora::traduzir()
{
    setWindowTitle(tr("Impressora"));
    gbPortaImpressora->setTitle(tr("Porta Impressora"));
}

} // namespace vorta
