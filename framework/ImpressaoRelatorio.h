#pragma once
// Sends a laid-out report to paper: through the print dialog (page range
// offered) to the chosen printer, or, on a station without a printer, to a
// PDF file (setting "relatorios/<chave>", by default <name>.pdf in the
// station's data folder). Never runs inside a transaction: the dialog is
// modal.

#include "Relatorio.h"

#include <QString>

#include <functional>

class QWidget;

namespace vorta {

struct DestinoImpressao {
    bool impresso = false; // false: the operator cancelled the dialog
    QString destino;       // printer name or PDF file
    bool pdf = false;
};

// Where a report goes when the station has no printer.
QString arquivoPdfRelatorio(const QString& nome);

// Raises when the output could not be written.
DestinoImpressao imprimirRelatorio(QWidget* dono, const relatorio::Documento& doc, const QString& nome);

// Whether the station has a printer; tests replace it.
extern std::function<bool()> estacaoTemImpressora;

} // namespace vorta
