#pragma once
// The weighing screen's two labels through export layouts: the destination
// label (the layout of the order's destination market, describing the
// carcass) and the production-entry label (the line's layout, describing
// the order).
//
// A label is made in two halves, so that nothing reaches a printer for a
// weighing that was never committed:
//
// - render (renderizarEtiquetaDestino / renderizarEtiquetaEntrada) runs on
//   the caller's connection, inside the recording's open transaction. It
//   reads the layout, describes its query (the column types come from the
//   server's description of the prepared statement; the query is not run
//   for that), builds the formatting query over it and runs it once. Every
//   problem raises, so the recording rolls back: a query that fails, a
//   parameter the query does not declare or one it asks for that the label
//   does not give, a field naming no column of the query, a port word that
//   names no printer. A layout that is not configured or is inactive is not
//   an error: the result carries the note the screen shows after the commit
//   and nothing to send.
// - send (enviarEtiquetaLayout, or the job of trabalhoEtiquetaLayout on the
//   label worker, queued by enfileirarEtiquetaLayout after the commit)
//   writes the rendered bytes to the port word through SaidaImpressora.
//
// The lines: per row of the formatting query, the columns of one register
// (alias X<n>; a repeated alias counts by its name up to the first "_")
// joined without separator; each line trimmed and ended by CR LF; a layout
// without fields one empty line per row. The text goes out in Windows-1252.
//
// Widget-free; the statements run on the connection the caller names.

#include "LayoutAntigo.h"
#include "TrabalhadorEtiquetas.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace vorta {

namespace db {
class Conexao;
}

// The destination label. The values come from the destination requirements
// and the carcass record of the piece being recorded (read in the same
// transaction, so they are the ones the weighing keeps).
struct PedidoEtiquetaDestino {
    // LAYOUT of the order's destination requirements; none: not configured.
    std::optional<qint64> idLayout;
    QString lote;         // LOTE: LOTE_ETIQUETA of the carcass record (null text = NULL)
    QDate dataProducao;   // DATA_PRODUCAO: the date of the production-entry screen
    QDate dataAbate;      // DATA_ABATE: the order's slaughter date (invalid = NULL)
    QString dia;          // DIA: DIA of the carcass record (null text = NULL)
    QString porta;        // the weighing printer dialog's port word
};

// The production-entry label.
struct PedidoEtiquetaEntrada {
    // ID_LAYOUT_ETQ_ENTRADA_DESOSSA of the line; none: not configured.
    std::optional<qint64> idLayout;
    bool etiquetaAtiva = false;      // layoutAtivo() of the line's ETIQUETA_ATIVA
    QString descricaoEtiqueta;       // the line's DESCRICAO_ETIQUETA (named by the inactive note)
    qint64 idOrdemProducao = 0;      // ID_ORDEM_PRODUCAO: the selected order
    QString porta;                   // the weighing printer dialog's port word
};

// A rendered label, ready to send after the commit.
struct EtiquetaLayout {
    enum class Situacao {
        Pronta,      // bytes to send to `porta`
        SemLayout,   // no layout configured: `nota`, nothing to send
        Inativa,     // the layout is inactive: `nota`, nothing to send
    };
    Situacao situacao = Situacao::SemLayout;
    QString nota;          // the operator's message for SemLayout and Inativa
    qint64 idLayout = 0;
    QString porta;
    QStringList linhas;    // the lines as printed (trimmed, without CR LF)
    QByteArray bytes;      // Windows-1252, every line followed by CR LF

    bool pronta() const { return situacao == Situacao::Pronta; }
};

// A layout's ATIVO as both labels read it: only 0 makes it inactive; a
// flag left empty counts as active.
bool layoutAtivo(const QVariant& ativo);

// Destination label. The active flag is the chosen layout's own ATIVO (a
// layout id that names no layout row counts as inactive).
EtiquetaLayout renderizarEtiquetaDestino(const QString& nomeBanco, const PedidoEtiquetaDestino& pedido);
// Production-entry label. The active flag is the line's ETIQUETA_ATIVA.
EtiquetaLayout renderizarEtiquetaEntrada(const QString& nomeBanco, const PedidoEtiquetaEntrada& pedido);

// One parameter given to a layout's query.
struct ParametroLayout {
    QString nome;
    QVariant valor;                              // null = NULL
    db::TipoCampo tipo = db::TipoCampo::String;  // String, Integer, Float, Date, DateTime
};

// The lines of layout `idLayout` over its query run with exactly these
// parameters (compared ignoring case): the query must declare every one and
// ask for no other. Raises Erro (ErroBanco from the server) on any problem.
QStringList linhasLayoutExportacao(const QString& nomeBanco, qint64 idLayout,
                                   const QList<ParametroLayout>& parametros);

// Sends a ready label now; raises ErroImpressora. Does nothing for a note.
void enviarEtiquetaLayout(const EtiquetaLayout& etiqueta);

// The label worker's job that sends it (a note gives a job that does
// nothing). `aoTerminar` runs on the user-interface thread while `destino`
// exists, with an empty text on success or the printer's message.
TrabalhoEtiqueta trabalhoEtiquetaLayout(const EtiquetaLayout& etiqueta, QPointer<QObject> destino = {},
                                        std::function<void(const QString& erro)> aoTerminar = {});
// Queues that job once the running transaction of `transacao` committed (a
// rollback drops it; at once when none is running).
void enfileirarEtiquetaLayout(TrabalhadorEtiquetas& trabalhador, db::Conexao& transacao,
                              const EtiquetaLayout& etiqueta, QPointer<QObject> destino = {},
                              std::function<void(const QString& erro)> aoTerminar = {});

// ---------------------------------------------------------------------------
// Pure pieces. The field expressions, the formatting query and the lines
// are the old layouts' of the production label job (LayoutAntigo.h).

// The layout's fields as Part of this rendering reads them: TIPO "V" is a
// column, anything else constant text; no field is trimmed.
CampoLayoutAntigo campoLayoutExportacao(int ordemRegistro, bool fixo, const QString& tipo, const QString& formato,
                                        std::optional<int> tamanho, const QString& conteudo);

// The printer's bytes: every line in Windows-1252 followed by CR LF.
QByteArray bytesLinhasLayout(const QStringList& linhas);

} // namespace vorta
