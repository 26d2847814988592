#include "Configuracao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace vorta {

namespace {
QString pastaExecutavel()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}
} // namespace

QString arquivoConfiguracao()
{
    const QString env = qEnvironmentVariable("VORTA_CONFIG");
    if (!env.isEmpty())
        return env;
    return QDir(pastaExecutavel()).filePath(QStringLiteral("vorta.ini"));
}

QVariant configuracao(const QString& chave, const QVariant& padrao)
{
    const QString arquivo = arquivoConfiguracao();
    if (!QFileInfo::exists(arquivo))
        return padrao;
    QSettings s(arquivo, QSettings::IniFormat);
    return s.value(chave, padrao);
}

QString pastaDadosEstacao()
{
    return configuracao(QStringLiteral("estacao/pastaDados"), pastaExecutavel()).toString();
}

} // namespace vorta
