#pragma once
// The recording unit of the weighing screen: turns a checked weight into
// weighing rows, one per piece, all in one transaction, with everything the
// rows bring along (automatic quartering and its stock label, the composed
// product's stock movement, the hook-rack tare, the consumed raw-material
// label, the capote row) and the destination and entry labels.
//
// The screen runs its checks (entry mode, product, lot, weight range, the
// gate) and then hands over one complete request. The unit
//   1. splits the weight into pieces in grams and refuses pieces that would
//      come out at 0 g or less;
//   2. runs the per-piece checks that need no transaction (lot and species
//      of each rack label, product families, a shipped label, tares, the
//      label code's length, the rack dialog holding exactly N rows): a
//      refusal writes nothing;
//   3. takes the weighing ids from their sequence, then writes every piece in
//      one transaction (or inside the rack/pallet reading's transaction when
//      the request says one runs). Locks, always in this order: the order
//      row (so two stations never get the same NUMERO), the read label's
//      pallet when it is dismantled automatically (dismantled there, with
//      its labels), the consumed stock labels in ascending id (re-checked
//      not consumed and not shipped under the lock), the carcass piece of a
//      traceability label (re-checked not weighed yet). A lock that can't
//      be had in time is refused with
//      "O registro está em uso por outro terminal. Tente novamente.";
//   4. renders the labels inside the transaction (a layout error rolls the
//      weighing back) and sends them only after the verified commit; a send
//      that fails then is a note with the bytes kept for a reprint, never a
//      failure of the weighing.
// It never shows anything: the result says what the screen must show, and
// the screen shows it once no transaction is open.
//
// Weights are integer grams; ids are the database's whole numbers (0 = none).

#include "EstadoPesagem.h"
#include "EtiquetasGancheira.h"
#include "EtiquetasLayout.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace vorta::pesagem {

// ---- pieces ---------------------------------------------------------------

// The weight of each of n pieces, grams: total / n rounded half to even to
// the gram for pieces 1 … n−1, and the last piece whatever is left, so the
// pieces always add up to the total. Empty when n < 1 or when any piece
// would be 0 g or less (0.005 kg over 7 pieces, 0.001 kg over 2).
QList<qint64> planejarPecas(qint64 totalGramas, int n);

// W: total / n rounded half to even to the gram (0 when n < 1). A weighing
// whose W is 0 g records nothing; one whose last piece would be 0 g or less
// while W is not is refused.
qint64 pesoPorPeca(qint64 totalGramas, int n);

// DATA_MOVIMENTO from the server time of the confirmation: with yield
// control, before the company's day start ("HH24:MI", compared as text)
// the weighing belongs to the previous day at the same time.
QDateTime dataMovimento(const QDateTime& agoraServidor, const QString& horaInicioDia, bool utilizaRendimento);

// ---- the request ----------------------------------------------------------

// The raw material's stock label as the screen's label query holds it
// (Q_LoteEntrada's current row): the composed product's data and the yield
// family exemption come from it.
struct LoteEntradaLido {
    qint64 idLoteEntrada = 0;
    QString especieMovimento;
    QString numeroCaixa;
    QString tipoMovimento;
    qint64 pesoGramas = 0;
    qint64 idParametroLote = 0;
    qint64 quantidade = 0;
    qint64 idLinhaProducao = 0;
    qint64 codigoAlmoxarifado = 0;
    qint64 idItemTabelaPcp = 0;       // 0: not made for a planning item
};

// A label rendered inside the transaction, to be sent after the commit.
struct EtiquetaRenderizada {
    QString descricao;                // "destino" or "entrada", for the messages
    QString porta;                    // the port word
    QByteArray bytes;
};

// What became of a label sent after the commit.
struct EnvioEtiqueta {
    EtiquetaRenderizada etiqueta;
    bool enviada = false;
    QString erro;                     // the printer path's message when not
};

// The labels of a weighing: the destination label first, then the entry
// label. Each is rendered inside the transaction on the request's
// connection: a layout that fails raises and the weighing rolls back; a
// missing or inactive layout is a note for the operator and the weighing
// stays recorded. enviar runs after the commit and raises when the printer
// did not take the label.
struct PedidoEtiquetas {
    // The export layouts (labels/EtiquetasLayout.h). carcacaDestino, when
    // given, fills the destination label's LOTE and DIA from the carcass
    // record read inside the transaction, so the label describes the
    // carcass the weighing keeps.
    std::optional<PedidoEtiquetaDestino> layoutDestino;
    std::function<void(const QString& conexao, PedidoEtiquetaDestino&)> carcacaDestino;
    std::optional<PedidoEtiquetaEntrada> layoutEntrada;

    // Other renderers (used where no layout is given): the label, or
    // nothing with a note.
    using Renderizador = std::function<std::optional<EtiquetaRenderizada>(const QString& conexao, QString& nota)>;
    Renderizador destino;
    Renderizador entrada;
    // Empty: the port word through the printer output path (SaidaImpressora).
    std::function<void(const EtiquetaRenderizada&)> enviar;
    // Optional: told, on the committing thread, what became of the labels
    // once they were sent. Needed inside an owner's transaction, where the
    // sending waits for the owner's commit and the result can't say it.
    std::function<void(const QList<EnvioEtiqueta>&)> aposEnvio;
};

struct PedidoGravacao {
    // Connection the unit runs on (the screen's, or a test's).
    QString conexao = QStringLiteral("Data_Base");
    // A hook rack or pallet reading owns the running transaction: the unit
    // joins it and neither commits nor rolls back; a failure marks it failed.
    // It must match the connection: a transaction open without this flag,
    // or this flag without one, is refused and nothing is written.
    bool transacaoDoDono = false;

    // Order, product, station.
    qint64 idOrdemProducao = 0;
    qint64 codigoEmpresa = 0;
    QString codigoProduto;            // Edit3, trimmed
    QString descricaoProduto;         // for the yield family messages
    qint64 sequencialProduto = 0;     // 0 when the code names no product
    int modo = ModoBalanca;           // entry mode 0…3
    QString formaEntrada;             // "B", "M", "L", "A"; empty = "B"
    QString usuario;                  // Usuario_conectado
    QString nomeTerminal;
    qint64 idLocalProducao = 0;       // 0: the screen uses no places

    // Weight and pieces.
    qint64 pesoGramas = 0;            // Peso_Gravar
    int pecas = 1;                    // N
    qint64 numeroCarcaca = 0;         // numero_carcaca, for the incident text only

    // Tares, grams (null tares as 0). taraTotalExibida is the value of the
    // total-tare label with its minus sign: the quartering row's TARA.
    qint64 taraGancheira = 0;
    qint64 taraCarretilha = 0;
    qint64 taraBalancim = 0;
    qint64 taraGancheiraProduto = 0;
    qint64 taraCarretilhaProduto = 0;
    qint64 taraTotalExibida = 0;

    // Classification (only with the classification panel shown).
    bool classificacaoVisivel = false;
    qint64 idQualidadeCarcaca = 0;
    qint64 idTipificacaoGado = 0;
    qint64 idEspecieGado = 0;

    // Raw material and traceability (modes 2 and 3).
    qint64 idLoteEntrada = 0;         // id_lote_entrada of the screen
    std::optional<LoteEntradaLido> loteEntrada; // Q_LoteEntrada when open
    QString codBarra;                 // CodBarra: box number of the quartering look-up
    QString etiquetaRastreabilidade;  // Edit6
    qint64 idRegistroAbate = 0;
    int banda = 0;
    int tipoPeca = 0;
    qint64 idCarcacaPesagem = 0;
    qint64 idEnderecoAlmoxarifado = 0;       // the read label's address
    qint64 idEnderecoEscolhido = 0;          // DBLookupComboBox4; 0 = none
    bool leuProdutoComposto = false;         // LeuProdutoCompostoBalanca
    // The read label's pallet, dismantled automatically with the weighing
    // (0 = none): inside the transaction, before anything is consumed, so a
    // refusal, a failure or the owner's rollback leaves it assembled.
    qint64 idPalletDesmontar = 0;

    // Hook rack read label by label (mode 3, N > 1, the dialog open): the
    // dialog's rows as values; exactly one per piece.
    bool gancheiraPorEtiqueta = false;
    // Piece i is the row whose idEtiqueta is i; a value the row lacks is
    // the request's.
    QList<EtiquetaGancheira> linhasGancheira;

    // Automatic quartering.
    bool produtoQuarteioAutomatico = false;  // Q_VerificaQuarteioAutomatico
    QString formaMovimentacao;               // vFormaMovimentacao ("S": none)
    qint64 idLinhaProducao = 0;
    qint64 codigoAlmoxarifadoProducao = 0;   // the line's
    qint64 idEnderecoAlmoxarifadoLinha = 0;  // the line's address
    QString tipoMovQuarteioEntrada;          // company parameter
    QString especieRelacionadaQuarteio;      // company parameter
    QString codigoSif;                       // company's sif
    QDate dataProducao;                      // production-entry date
    qint64 idTabelaPcpTendal = 0;

    // Yield control and the order's family.
    bool utilizaRendimento = false;
    qint64 idParametroLote = 0;
    qint64 idFamiliaOrdem = 0;               // 0: the order row has no family
    QString descFamilia;
    QString operacaoOrdem;                   // OPERACAO of the order row
    QString horaInicioDia;                   // "HH24:MI" or empty

    // Container and rods.
    bool recipienteEmUso = false;
    qint64 idRecipienteIndustrial = 0;
    qint64 pesoRecipienteGramas = 0;
    qint64 qtdeVara = 0;
    qint64 taraTotalVaraGramas = 0;

    PedidoEtiquetas etiquetas;

    // Waits this long for a row another station holds before refusing.
    int tempoEsperaBloqueioMs = 3000;
};

// ---- the result -----------------------------------------------------------

enum class DesfechoGravacao {
    Gravada,      // committed (or written into the owner's transaction)
    NadaGravado,  // nothing to record (no piece): no sound, no message
    Recusada,     // a check refused; nothing written
    Erro,         // an error while writing; rolled back
    Incerta,      // the connection was lost during COMMIT: look the first id up
};

struct ResultadoGravacao {
    DesfechoGravacao desfecho = DesfechoGravacao::NadaGravado;

    // Recorded pieces, in order.
    QList<qint64> idsPesagem;
    QList<qint64> numeros;
    QList<qint64> pesosGramas;
    // The first pre-allocated weighing id: identifies the weighing when the
    // commit's outcome is unknown (resolverResultadoIncerto).
    qint64 primeiroId = 0;

    // A refusal or error: the text and how to show it.
    QString mensagem;
    int tamanhoFonte = 0;
    bool somErro = false;
    bool dialogoPeso = false;          // the weight dialog (its cancel logs textoIncidente)
    QString textoIncidente;            // " ID_PESAGEM: … NÚMERO: … PESO: … "
    bool regraLeitor = false;          // set erroUSB (reader flag rule)
    bool regraGancheira = false;       // set erroEtqGancheira (rack flag rule)
    bool pressionarF1 = false;
    bool limparEtiqueta = false;       // enable and clear Edit6, clear CodBarra, focus Edit6
    QString sqlstate;                  // of a database error

    // After the commit: notes to show (missing or inactive layouts) and the
    // labels' fate. A label that failed keeps its bytes for a reprint.
    QStringList notas;
    QList<EnvioEtiqueta> etiquetas;
    // "Pesagem gravada — etiqueta NÃO impressa" when any label failed after
    // the commit; empty otherwise.
    QString avisoEtiqueta;

    bool gravada() const { return desfecho == DesfechoGravacao::Gravada; }
};

// Records the weighing. Never throws for a refusal or a database error: the
// result carries it. Inside the owner's transaction (transacaoDoDono) an
// error marks that transaction failed and is reported in the result; the
// labels then go out after the owner's commit.
ResultadoGravacao gravarPesagem(const PedidoGravacao& pedido);

// Sends a label again (the reprint a failed send offers). Raises when the
// printer did not take it.
void reenviarEtiqueta(const EtiquetaRenderizada& etiqueta,
                      const std::function<void(const EtiquetaRenderizada&)>& enviar = {});

// After a commit whose outcome was unknown: on a connection that works
// again, whether the weighing whose first id is primeiroId was recorded,
// with its pieces' ids, numbers and weights (Gravada), or not (NadaGravado).
// Raises when the database can't answer yet.
// idsPesagem: every id the weighing had taken (the result's idsPesagem);
// empty looks up the first one only.
ResultadoGravacao resolverResultadoIncerto(const QString& conexao, qint64 primeiroId,
                                           const QList<qint64>& idsPesagem = {});

// The production order rows FOR NO KEY UPDATE in ascending id (0s and
// repeats ignored), waiting at most esperaMs (lock_timeout local to the
// running transaction). The first lock of every path that records
// weighings: a single recording, a rack or pallet read label by label and
// a pallet weighed whole all take the order before any pallet, rack or
// label, so no two of them wait for each other's rows. An order that
// no longer exists is left to the recording to refuse. Raises ErroBanco
// (55P03) when a row can't be had in time.
void bloquearOrdensProducao(const QString& conexao, QList<qint64> idsOrdem, int esperaMs);

// Box number of a stock label made by automatic quartering: v in the
// company's format ("00000000" when blank), followed by the line formatted
// "000" when the company prints it.
QString numeroCaixaQuarteio(qint64 v, const QString& formato, bool imprimeEmpresa, qint64 idLinhaProducao);

// The texts the unit returns, for the screen and the tests.
namespace textos {
QString registroEmUso();         // "O registro está em uso por outro terminal. Tente novamente."
QString etiquetaNaoImpressa();   // "Pesagem gravada — etiqueta NÃO impressa"
QString etiquetaExpedida();      // "Esta etiqueta ja foi expedida no sistema!!"
QString registroAlterado();      // "O registro foi alterado por outro terminal."
QString transacaoAlheia();       // a transaction is open and the request does not own it
QString semTransacaoDoDono();    // the request says it owns a transaction that is not open
} // namespace textos

} // namespace vorta::pesagem
