/* Entries of the production-entry plug-in, for hosts written in C or C++.
 *
 * Call order: DBSync, then Ex_F_PesagemDesossa (any number of times), then
 * LibExit before unloading the library.
 *
 * Failures: no exception ever leaves the library. DBSync returns 0 on success
 * and -1 on failure; LibUltimoErro then gives the reason (UTF-8, valid until
 * the next call into the library). Errors inside the screens are shown to the
 * operator by the library's error dialog and never reach the host.
 */
#ifndef VORTA_PESAGEM_DESOSSA_H
#define VORTA_PESAGEM_DESOSSA_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* handle: the host's open libpq connection (PGconn*). The library shares it
 * and never closes it. The other two arguments are not used. */
int DBSync(intptr_t reservado1, void* handle, intptr_t reservado2);

/* Opens the production-entry screen. Modal: returns when the operator
 * closes it (or at once, after a warning, when the server clock is more than
 * three hours away from the local clock). Modeless: returns at once. */
void Ex_F_PesagemDesossa(intptr_t reservado, bool modal);

/* Frees the library's process-wide objects. */
void LibExit(void);

/* The reason of the last failed entry, or "" when the last call succeeded. */
const char* LibUltimoErro(void);

/* Runs the library's event loop until its last window closes. A host without
 * an event loop of its own calls it after a modeless Ex_F_PesagemDesossa. */
int LibLacoMensagens(void);

#ifdef __cplusplus
}
#endif

#endif
