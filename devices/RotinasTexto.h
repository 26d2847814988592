#pragma once
// Small text and value helpers of the station routines. Pure functions: no
// port, no database, no widget.

#include <QChar>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace vorta {

// The characters "0" to "9" of the text, in their order.
QString somenteNumeros(QStringView texto);
// The text with every occurrence of one character replaced by another.
QString substituirCaracter(const QString& texto, QChar procurado, QChar substituto);
// The value unless it is Null, else the default.
QVariant valorOuPadrao(const QVariant& valor, const QVariant& padrao);

} // namespace vorta
