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

} // namespace vorta
