#pragma once
// Printing a template layout: the layout's data query (vorta_ven.layout_exp
// with NOVO_LAYOUT = 1) is bound to the caller's parameters and run on the
// connection the caller names, and every result row fills a fresh copy of
// the layout's ZPL for the printer's resolution and goes to the printer.
//
// Nothing is sent unless the whole layout is usable: the resolution is 1, 2
// or 3 (a blank or missing station setting counts as 1), the ZPL for it is
// there, every parameter of the query is supplied and binds, and every
// placeholder of the template is filled by a column of the query. Rows sent
// before a failed send stay printed; the failure is raised.
//
// Widget-free and safe on a worker thread that owns `nomeBanco`.

#include "U_EtiquetaZPL.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace vorta::db {
class Query;
}

namespace vorta {

struct PedidoEtiquetaModelo {
    TParametrosEtiquetaList parametros;
    QString porta;          // printer word (see SaidaImpressora.h)
    QString sqlFixa;        // replaces the layout's query when not blank
    QString resolucao;      // "1" 203 dpi, "2" 300 dpi, "3" 600 dpi; blank: the station's
    double idLayout = 0;    // ID_LAYOUT_EXP
    QString nomeBanco;      // connection the statements run on
};

// Prints one label per row of the layout's query and returns how many were
// sent (0 when the query returned no row). Raises vorta::Erro (ErroBanco,
// ErroImpressora) on any problem, with the operator's message.
int imprimirEtiquetasModelo(const PedidoEtiquetaModelo& pedido);

// The labels exactly as `imprimirEtiquetasModelo` would send them, with the
// same checks, but nothing sent and no use recorded (a preview). `resolucao`
// is the code the labels were made for.
struct EtiquetasMontadas {
    QList<QByteArray> etiquetas;
    QString resolucao;
};
EtiquetasMontadas montarEtiquetasModelo(const PedidoEtiquetaModelo& pedido);

// The plant's entry: true when every row was printed, also when there was
// none; raises on any problem.
bool imprimirEtiqueta(const TParametrosEtiquetaList& parametros, const QString& porta, const QString& sqlFixa,
                      const QString& resolucao, double idLayout, const QString& nomeBanco);

// Binds every parameter of `q` from `parametros` (by name, ignoring case,
// with the entry's data type); raises with the layout's id in the message
// when one is missing or its value does not convert. Nothing is bound
// unless all are there.
void vincularParametrosEtiqueta(db::Query& q, const TParametrosEtiquetaList& parametros, double idLayout);

// Opens `q`, a layout's data or formatting query, on `nomeBanco` so that it
// cannot write: a layout's text is the administrator's, and it runs in every
// station's session. Outside a transaction it runs in a read-only one of its
// own; inside the caller's (the weighing renders its labels in the
// recording's) it runs read-only under a savepoint that is rolled back
// afterwards, which gives the caller's transaction back its writes and leaves
// it usable when the query failed. The rows stay in `q`.
void abrirConsultaLayout(db::Query& q, const QString& nomeBanco);

// The station's resolution code on `nomeBanco`: RESOLUCAO_IMPRESSORA_ZEBRA of
// its vorta_pcp.parametro_balanca row for the session's company (the station
// name compared ignoring case, an exact spelling first), "1" when
// there is no row or the value is blank.
QString resolucaoImpressoraEstacao(const QString& nomeBanco);

} // namespace vorta
