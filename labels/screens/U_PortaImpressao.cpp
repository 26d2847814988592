/*
 * Builds the dialog for the port word of the graphic-package upload: an OK button on the form's
 * bar, a label, and an editable combo of palavrasPortaCompletas that starts blank. Each time the
 * dialog is shown, it reads the first line of the data folder's PORT.INI and puts the word that
 * portaDaLinha extracts into the combo. OK refuses a blank word; otherwise it passes the word to
 * gravarLinhaPorta and accepts.
 */
#include "U_PortaImpressao.h"

#include "Aplicacao.h"
#include "Configuracao.h"
#include "Erros.h"
#include "Visual.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

TF_PortaImpressao* F_PortaImpressao = nullptr;

// ---------------------------------------------------------------------------

TF_PortaImpressao::TF_PortaImpressao(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PortaImpressao"));
    b_OK = visual::botaoBarra(barra(), QStringLiteral("b_OK"), style(), QStyle::SP_DialogOkButton);
    auto* layout = new QHBoxLayout(Panel_Cliente);
    lblPorta = new QLabel(Panel_Cliente);
    ComboBox1 = new QComboBox(Panel_Cliente);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems(palavrasPortaCompletas());
    // No item is selected and the text is empty, so when PORT.INI cannot be opened the combo stays
    // blank and OK refuses it.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    ComboBox1->setMinimumWidth(200);
    layout->addWidget(lblPorta);
    layout->addWidget(ComboBox1, 1);
    // A throw from gravarLinhaPorta skips accept, so the dialog stays open and the error goes to
    // tratarExcecao instead of leaving the slot.
    connect(b_OK, &QToolButton::clicked, this, [this] {
        try {
            b_OKClick();
        } catch (...) {
            tratarExcecao(this, std::current_exception());
        }
    });
    traduzir();
}

void TF_PortaImpressao::showEvent(QShowEvent* e)
{
    TF_Single_Form5::showEvent(e);
    // The file is read on every show rather than once, so reopening the dialog reflects the file
    // as it is now; a file that cannot be opened leaves the combo's text unchanged.
    QFile f(arquivoPastaDados(QStringLiteral("PORT.INI")));
    if (f.open(QIODevice::ReadOnly)) {
        QString linha = QString::fromUtf8(f.readLine());
        // Strips every trailing CR and LF, so a line ending in "\r\n" loses both characters before
        // it is parsed.
        while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        ComboBox1->setEditText(portaDaLinha(linha));
    }
}

void TF_PortaImpressao::b_OKClick()
{
    const QString porta = ComboBox1->currentText();
    // A word of only spaces counts as empty, but an accepted word is stored untrimmed.
    if (porta.trimmed().isEmpty()) {
        QMessageBox::critical(this, tr("Erro"), tr("A porta de impressão não foi selecionada!"));
        return;
    }
    gravarLinhaPorta(porta);
    accept();
}

void TF_PortaImpressao::changeEvent(QEvent* e)
{
    TF_Single_Form5::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        traduzir();
}

void TF_PortaImpressao::traduzir()
{
    setWindowTitle(tr("Porta Impressão"));
    lblPorta->setText(tr("Porta"));
    b_OK->setText(tr("&OK"));
    b_OK->setToolTip(tr("Confirma a Porta de Impressão"));
}

} // namespace vorta
