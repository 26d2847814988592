/*
 * Returns the server's spelling of a field: its reported server name, otherwise the name itself,
 * lower-cased only when it has no lower-case letter ("CODIGO" becomes "codigo", "Codigo" stays).
 */
#include "ColunasServidor.h"

namespace vorta {

QString colunaServidor(const db::DataSet& dataset, int campo)
{
    const db::DefinicaoCampo& d = dataset.definicao(campo);
    if (!d.nomeServidor.isEmpty())
        return d.nomeServidor;
    for (QChar ch : d.nome)
        if (ch.isLower())
            return d.nome;
    return d.nome.toLower();
}

} // namespace vorta
