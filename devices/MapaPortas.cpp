/*
 * Maps a station's port name to a device path: a name starting with '/' passes through trimmed;
 * any other name is looked up under the setting portas/<NAME>, then read as COMn, and otherwise
 * taken as a name under /dev.
 */
#include "MapaPortas.h"

#include "Configuracao.h"

#include <QRegularExpression>

namespace vorta {

bool ehCaminhoDispositivo(const QString& nomePorta)
{
    return nomePorta.trimmed().startsWith(QLatin1Char('/'));
}

QString normalizarNomePorta(const QString& nomePorta)
{
    return ehCaminhoDispositivo(nomePorta) ? nomePorta.trimmed() : nomePorta.toUpper();
}

QString caminhoDispositivo(const QString& nomePorta)
{
    const QString nome = nomePorta.trimmed();
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')))
        return nome;
    const QString mapeado = configuracao(QStringLiteral("portas/") + nome.toUpper()).toString().trimmed();
    if (!mapeado.isEmpty())
        return mapeado;
    static const QRegularExpression com(QStringLiteral("^COM([0-9]{1,3})$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = com.match(nome);
    if (m.hasMatch()) {
        // COM0 matches the pattern but fails the n >= 1 test, so it becomes /dev/COM0, while an
        // unmapped com12 becomes /dev/ttyS11.
        const int n = m.captured(1).toInt();
        if (n >= 1)
            return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    }
    return QStringLiteral("/dev/") + nome;
}

} // namespace vorta
