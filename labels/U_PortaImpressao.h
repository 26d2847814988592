#pragma once
// Printer port choice: the port dialog of the graphic-package upload, which
// keeps its word in the workstation's PORT.INI as one line "[PORTA] <word>",
// and the keyed INI files in the process's current folder that the weighing
// and return screens keep their printer words in.

#include "C_Form5.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace vorta {

// Port words the output routines know.
QStringList palavrasPortaCompletas();   // PRN, TSPRN, GENERIC, LPT1-LPT4, COM1-COM4
QStringList palavrasPortaImpressora();  // PRN, TSPRN, LPT1-LPT3, COM1-COM3

// A file of the process's current folder.
QString arquivoPastaAtual(const QString& nome);

// Keyed INI files (Windows conventions: "[section]" lines and "key=value"
// lines; sections and keys ignore case). Writing changes or adds the one key
// and keeps every other line of the file as it was.
QString lerChaveIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao);
void gravarChaveIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor);

// The printer word a screen keeps in .\PORTIMPRESSORA.INI (section = the
// screen's form name, key PORTIMPRESSORA).
QString lerPortaImpressora(const QString& nomeFormulario, const QString& padrao = QString());
void gravarPortaImpressora(const QString& nomeFormulario, const QString& porta);

// The word after "[PORTA] " on the first line of a port file's text.
QString portaDaLinha(const QString& primeiraLinha);

// "Porta Impressão": the port word of the graphic-package upload.
class TF_PortaImpressao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget* parent = nullptr);

    QLabel* lblPorta = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QToolButton* b_OK = nullptr;

    // Refuses an empty word; otherwise replaces .\PORT.INI and closes.
    void b_OKClick();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
};

extern TF_PortaImpressao* F_PortaImpressao;

} // namespace vorta
