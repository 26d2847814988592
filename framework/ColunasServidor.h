#pragma once
// Column names as the server spells them. A dataset reports an unquoted
// column in upper case (the plant's convention) while the server keeps it in
// lower case; SQL that quotes a column name must repeat the server's own
// spelling.

#include "Database.h"

#include <QString>

namespace vorta {

// The server's spelling of a dataset field: as the server returned it for a
// query, otherwise by the naming rule (a name without lower-case letters
// came from an unquoted, so lower-case, column).
QString colunaServidor(const db::DataSet& dataset, int campo);

} // namespace vorta
