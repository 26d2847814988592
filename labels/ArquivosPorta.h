#pragma once
// The printer words and the workstation files that keep them: the port
// dialog's PORT.INI ("[PORTA] <word>") and the keyed INI files the weighing
// and return screens keep their words in. The files live in the station data
// folder (installation setting "estacao/pastaDados"), never in whatever
// folder the process happens to run in. No widget here, so the screens'
// label output and the worker can use it.
//
// Every write goes to a new file that replaces the old one only once it is
// complete: a failed write (full disk, no right) leaves the old words and is
// raised, never reported as saved.

#include <QString>
#include <QStringList>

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

// Replaces the port dialog's PORT.INI with its one line "[PORTA] <word>";
// a word with a line break is refused (raises) and nothing is written.
void gravarLinhaPorta(const QString& porta);

// The word after "[PORTA] " on the first line of a port file's text.
QString portaDaLinha(const QString& primeiraLinha);

} // namespace vorta
