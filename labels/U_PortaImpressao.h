#pragma once
// Printer port choice: the port dialog of the graphic-package upload, which
// keeps its word in the workstation's PORT.INI as one line "[PORTA] <word>",
// and the keyed INI files that the weighing and return screens keep their
// printer words in. The files live in the station data folder
// (installation setting "estacao/pastaDados"), never in whatever folder the
// process happens to run in.
//
// Every write goes to a new file that replaces the old one only once it is
// complete: a failed write (full disk, no right) leaves the old words and is
// raised, never reported as saved.

#include "C_Form5.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace vorta {

// Port words the output routines know.
QStringList palavrasPortaCompletas();   // PRN, TSPRN, GENERIC, LPT1-LPT4, COM1-COM4
QStringList palavrasPortaImpressora();  // PRN, TSPRN, LPT1-LPT3, COM1-COM3

// A file of the station data folder.
QString arquivoPastaDados(const QString& nome);

// Keyed INI files (Windows conventions: "[section]" lines and "key=value"
// lines; sections and keys ignore case). Reading gives the default for a
// missing or unreadable file. Writing changes or adds the one key
// and keeps every other line of the file as it was; it raises, writing
// nothing, when the file is there but cannot be read (the other keys would
// be lost) and when a value would break the line it goes in.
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
