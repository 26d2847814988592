#pragma once
// The library's main module behind the exported entries: load-time start-up,
// DBSync, the production-entry entry and LibExit, as C++ that throws.

#include <QObject>

struct pg_conn;

namespace vorta {

// Load-time start-up; runs once, on the first entry called.
void inicializarBiblioteca();
// Adopts the host's session, installs the error handler, reads the host's
// parameters and switches the language. Throws on failure.
void sincronizar(pg_conn* handle);
void abrirPesagemDesossa(bool modal);
void finalizarBiblioteca();

} // namespace vorta
