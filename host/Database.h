#pragma once
// Database access over libpq: named connections, queries with typed :NAME
// parameters, explicit transactions, in-memory datasets with cached updates.
//
// Every screen reaches the database through a Query that names a connection
// ("Data_Base" for the user-interface thread). Result column names come back
// as the plant's server spells them: unquoted names in upper case, quoted
// mixed-case aliases as written; field lookups ignore case.
//
// The pieces, each readable alone:
//   Valores.h      field types and value conversion to and from the server
//   Conexao.h      named connections and explicit transactions
//   TraducaoSql.h  :NAME parameters translated to $n
//   DataSet.h      in-memory datasets with cached updates
//   Query.h        parameters, queries, cached-update statements

#include "Conexao.h"
#include "DataSet.h"
#include "Query.h"
#include "TraducaoSql.h"
#include "Valores.h"
