/*
 * Finds the station's settings file, reads values from it, and checks whether a folder may hold
 * the station's data. arquivoConfiguracao picks the path, and configuracao reopens that file on
 * every call, so a value edited on disk is seen on the next read. pastaDadosEstacao reads its
 * folder through configuracao. motivoPastaInsegura tests a folder and returns a reason, and
 * verificarPastaDados turns a non-empty reason into an Erro that names the folder and the settings
 * file.
 */
#include "Configuracao.h"

#include "Erros.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vorta {

namespace {
QString pastaExecutavel()
{
    // applicationDirPath needs a QCoreApplication, so before one exists the folder of the resolved
    // /proc/self/exe link is used instead.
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
    // When the file is absent the default comes back at once, and no QSettings is built on that
    // path.
    if (!QFileInfo::exists(arquivo))
        return padrao;
    QSettings s(arquivo, QSettings::IniFormat);
    return s.value(chave, padrao);
}

QString pastaDadosEstacao()
{
    return configuracao(QStringLiteral("estacao/pastaDados"), pastaExecutavel()).toString();
}

QString motivoPastaInsegura(const QString& pasta)
{
    const QByteArray caminho = QFile::encodeName(pasta);
    struct stat st {};
    // lstat, not stat, is used so that a symbolic link is not followed: it fails the S_ISDIR test
    // below. An empty path never reaches lstat and is reported with ENOENT's text, because errno
    // was not set.
    if (caminho.isEmpty() || ::lstat(caminho.constData(), &st) != 0)
        return QCoreApplication::translate("vorta::Configuracao", "a pasta não existe (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(caminho.isEmpty() ? ENOENT : errno)));
    if (!S_ISDIR(st.st_mode))
        return QCoreApplication::translate("vorta::Configuracao", "não é uma pasta (um atalho ou um arquivo)");
    // The folder may belong to the effective user or to root (uid 0), and to no one else.
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return QCoreApplication::translate("vorta::Configuracao", "a pasta pertence a outro usuário (uid %1)").arg(st.st_uid);
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QCoreApplication::translate("vorta::Configuracao", "outros usuários podem gravar na pasta (permissões %1)")
            .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return QString();
}

void verificarPastaDados(const QString& pasta)
{
    const QString motivo = motivoPastaInsegura(pasta);
    if (!motivo.isEmpty())
        throw Erro(QCoreApplication::translate("vorta::Configuracao",
                                               "A pasta de dados da estação %1 não pode ser usada: %2. "
                                               "Peça ao suporte que a corrija (estacao/pastaDados em %3).")
                       .arg(pasta, motivo, arquivoConfiguracao()));
}

} // namespace vorta
