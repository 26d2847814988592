#pragma once
// SQL translation: the layer's :NAME parameters become the server's $n.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vorta::db {

struct SqlTraduzido {
    QByteArray texto;          // with $1..$n
    QStringList nomes;         // parameter names in upper case, index = n-1
};

// Replaces :NAME by $n; strings, quoted names, comments, dollar quotes and
// :: casts are left alone. A name used twice gets the same number.
SqlTraduzido traduzirParametros(const QString& sql);


} // namespace vorta::db
