/*
 * Builds the weighing screen's printer-port dialog: an editable combo of port words inside a group
 * box, filled from palavrasPortaImpressora and preset from the PORT key of this form's section in
 * the data folder's PORT.INI. When the dialog closes, done writes the combo's text back under the
 * same section and key, and porta gives the caller that same text.
 */
#include "U_PesagemQuarteioImpressora.h"

#include "U_PortaImpressao.h"

#include "Aplicacao.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QVBoxLayout>

namespace vorta {

TF_PesagemQuarteioImpressora* F_PesagemQuarteioImpressora = nullptr;

namespace {
// Serves as both the object name and the INI section, so the constructor reads the same key that
// done writes.
const char* const kSecao = "F_PesagemQuarteioImpressora";
}

TF_PesagemQuarteioImpressora::TF_PesagemQuarteioImpressora(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QString::fromLatin1(kSecao));
    auto* layout = new QVBoxLayout(Panel_Cliente);
    GroupBox1 = new QGroupBox(Panel_Cliente);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grupo = new QVBoxLayout(GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // A typed word stays only as edit text and is never added to the list of words.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems(palavrasPortaImpressora());
    grupo->addWidget(ComboBox1);
    layout->addWidget(GroupBox1);
    // PRN until the station has chosen otherwise.
    ComboBox1->setCurrentIndex(0);
    // The value read from the file replaces the edit text. The first word, selected just above, is
    // passed as the value to use when the key is absent, so a station with no saved word shows
    // that word.
    ComboBox1->setEditText(lerChaveIni(arquivoPastaDados(QStringLiteral("PORT.INI")), QString::fromLatin1(kSecao),
                                       QStringLiteral("PORT"), ComboBox1->currentText()));
    traduzir();
}

QString TF_PesagemQuarteioImpressora::porta() const { return ComboBox1->currentText(); }

void TF_PesagemQuarteioImpressora::done(int resultado)
{
    TF_Single_Form5::done(resultado);
    // If the base's done left the dialog visible, nothing is saved; the word is written only once
    // the dialog is hidden.
    if (isVisible())
        return;
    try {
        gravarChaveIni(arquivoPastaDados(QStringLiteral("PORT.INI")), QString::fromLatin1(kSecao), QStringLiteral("PORT"),
                       ComboBox1->currentText());
    } catch (...) {
        // A failed write is reported through tratarExcecao and does not leave done.
        tratarExcecao(this, std::current_exception());
    }
}

void TF_PesagemQuarteioImpressora::changeEvent(QEvent* e)
{
    TF_Single_Form5::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        traduzir();
}

void TF_PesagemQuarteioImpressora::traduzir()
{
    setWindowTitle(tr("Impressora"));
    GroupBox1->setTitle(tr("Porta Impressora"));
}

} // namespace vorta
