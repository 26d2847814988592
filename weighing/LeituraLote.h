#pragma once
// A hook rack (`G`) or an ordinary pallet (`P`) read label by label: every
// box goes through the box-label reading and the confirmation, and the
// whole rack or pallet is one transaction that commits only when every box
// produced its weighing row(s). Widget-free: the loaders and the run take a
// named connection, the per-box work is a callback the screen supplies, and
// the run returns a record; nothing here shows anything.
//
// The run (lerLote):
//   1. starts its own transaction (it refuses to run inside somebody's: it
//      must be the one that commits or rolls back);
//   2. locks the orders the boxes record into (bloquearOrdensProducao:
//      the order row first, as a single recording takes it), then the rack
//      or pallet row, then the listed labels FOR UPDATE in ascending id,
//      waiting at most
//      tempoEsperaBloqueioMs (lock_timeout local to the transaction), and
//      requires them as listed: the same boxes and weights, none cancelled,
//      shipped or weighed, and the rack or pallet holding no other
//      unweighed box. Another station reading the same rack or pallet is
//      therefore refused here, before anything is written;
//   3. hands each box to processar, which validates the box's label and
//      records it through the confirmation, joining the transaction; a
//      refusal, an exception or a box that recorded nothing marks the run
//      failed, and nothing inside the loop clears that mark;
//   4. for a pallet without failure, dismantles it;
//   5. commits only without failure, otherwise rolls back.
// Labels a recording sends are registered with aposConfirmar, so they go out
// after this commit and are dropped by the rollback.
//
// Weights are integer grams; ids are the database's whole numbers.

#include "ValidacaoEtiqueta.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace vorta::pesagem {

enum class TipoLote {
    Gancheira,  // a hook rack: all its labels
    Pallet,     // an ordinary pallet: its unweighed boxes
};

// One box of a rack or pallet as listed before the run.
struct CaixaLote {
    qint64 idLoteEntrada = 0;
    QString numeroCaixa;
    qint64 pesoGramas = 0;
    QString codigoProduto;            // pallets: PR.CODIGO_PRODUTO
    // Pallets: the product belongs to the order's family (or yield control
    // is off): EXISTE_PRODUTO_RENDIMENTO not empty.
    bool produtoDaFamilia = true;
    // The label's state when listed: the run requires it unchanged under
    // its lock (a rack may list a weighed label: its own reading refuses it).
    bool cancelada = false;
    bool expedida = false;
    bool pesada = false;
};

// ---- loaders --------------------------------------------------------------

// Q_VerificaGancheira: the rack's state. A refusal for an unknown rack or a
// rack already dismantled (the texts of the reading), none when it may be
// read.
std::optional<RecusaLeitura> verificarGancheira(qint64 idGancheira, const QString& conexao);

// Q_EtiquetasGancheira: every label hung on the rack, by ascending id.
QList<CaixaLote> carregarEtiquetasGancheira(qint64 idGancheira, const QString& conexao);

// Q_Pallet: the pallet's boxes that have no weighing yet, ordered by product
// code (then id), with the family test against idFamilia.
QList<CaixaLote> carregarPallet(qint64 idPallet, qint64 idFamilia, const QString& conexao);

// The family refusal's list: each product code outside the family once, in
// product-code order, joined by ", "; empty when every box is of the family.
QString produtosForaDaFamilia(const QList<CaixaLote>& caixas);

// ---- the run ----------------------------------------------------------------

// What became of one box.
struct DesfechoCaixa {
    bool gravada = false;             // the box produced its weighing row(s)
    // The refusal as the operator will read it, when the box was refused,
    // or the error's text.
    QString recusa;
    bool erro = false;                // a statement failed: the run is an error
};

struct PedidoLote {
    QString conexao = QStringLiteral("Data_Base");
    TipoLote tipo = TipoLote::Gancheira;
    qint64 id = 0;                    // ID_GANCHEIRA or ID_PALLET
    QList<CaixaLote> caixas;          // as listed by the loaders, in reading order
    // Pallets: the family the listing was made for (re-listed under the lock).
    qint64 idFamilia = 0;
    // The production orders the boxes are recorded into (the raw-material
    // lines the screen selected): locked before the rack or pallet and its
    // labels.
    QList<qint64> idsOrdem;
    // Per box, inside the run's transaction. May throw: the run is then
    // failed and the exception's text returned.
    std::function<DesfechoCaixa(const CaixaLote&)> processar;
    // Between two boxes (the screen lets pending work run with user input
    // excluded); optional.
    std::function<void()> entreCaixas;
    int tempoEsperaBloqueioMs = 3000;
};

enum class DesfechoLote {
    Confirmado,  // every box recorded and committed
    Recusado,    // a box or the lock check refused; rolled back
    Erro,        // an exception; rolled back
};

struct ResultadoLote {
    DesfechoLote desfecho = DesfechoLote::Recusado;
    // The first refusal (Recusado) or the exception's text (Erro).
    QString mensagem;
    QString sqlstate;                 // of a database error
    // The box that refused or failed (empty when the lock check refused).
    QString numeroCaixa;
    // Boxes processed before the end (all of them when committed).
    int caixasProcessadas = 0;
    bool confirmado() const { return desfecho == DesfechoLote::Confirmado; }
};

// Runs the rack or pallet. Never throws for a refusal or a database error:
// the result carries it. An empty list is refused (nothing to record).
ResultadoLote lerLote(const PedidoLote& pedido);

namespace textos {
QString gancheiraNaoEncontrada();  // "A Etiqueta de Gancheira não Encontrada no Sistema! "
QString gancheiraDesmontada(const QDateTime& quando, const QString& usuario);
QString loteAlterado();            // "O registro foi alterado por outro terminal."
QString loteVazio();               // nothing to read on the rack or pallet
QString transacaoAberta();         // the run was asked inside another transaction
} // namespace textos

} // namespace vorta::pesagem
