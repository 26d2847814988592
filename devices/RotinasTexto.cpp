/*
 * Three pure helpers: keep only the ASCII digits of a text, replace one character everywhere in a
 * copy, and fall back to a default for a Null variant.
 */
#include "RotinasTexto.h"

namespace vorta {

QString somenteNumeros(QStringView texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r.append(c);
    return r;
}

QString substituirCaracter(const QString& texto, QChar procurado, QChar substituto)
{
    QString r = texto;
    r.replace(procurado, substituto);
    return r;
}

QVariant valorOuPadrao(const QVariant& valor, const QVariant& padrao)
{
    return valor.isNull() ? padrao : valor;
}

} // namespace vorta
