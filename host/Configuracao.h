#pragma once
// Installation settings of the station: things that are the plant's and not
// the program's (role password, sound files, PDF output, port name mapping).
// They live in an INI file: $VORTA_CONFIG when set, otherwise "vorta.ini"
// beside the host executable. A missing file or key gives the default.

#include <QString>
#include <QVariant>

namespace vorta {

QString arquivoConfiguracao();
QVariant configuracao(const QString& chave, const QVariant& padrao = QVariant());
// The station's data folder (sound files and work files): setting
// "estacao/pastaDados", by default the folder of the host executable.
QString pastaDadosEstacao();
// Why `pasta` may not hold the station's files, empty when it may: it must be
// a folder itself (not a link), owned by this account or by the system
// (root), and writable by no one else, or another account could plant a
// PORT.INI, a printer word or a link where a file is written.
QString motivoPastaInsegura(const QString& pasta);
// Raises Erro with the operator's message when motivoPastaInsegura says so.
void verificarPastaDados(const QString& pasta);

} // namespace vorta
