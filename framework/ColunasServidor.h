#pragma once
// Column names as the server spells them. A dataset reports an unquoted
// column in upper case (the plant's convention) while the server keeps it in
// lower case; SQL that quotes a column name must repeat the server's own
// spelling.

#include "Database.h"

#include <QStringList>

namespace vorta {

// The result columns of the query's current statement, in order, asked of
// the server without running it. Empty when the server cannot describe it
// (no connection, a failed transaction).
QStringList colunasServidor(const db::Query& query);

// The server's spelling of a dataset field: from the described columns when
// they match the dataset, otherwise by the naming rule (a name without lower
// case letters came from an unquoted, so lower case, column).
QString colunaServidor(const db::DataSet& dataset, int campo, const QStringList& descritas = {});

} // namespace vorta
