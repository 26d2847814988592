#pragma once
// Pallets weighed whole in mode Leitor e Balança: the tendal pallet (one
// scale weight shared over its boxes, one weighing row per box) and the
// pallet grouped by lot (`OP` production table / `RP` physical reception:
// the weighed quantity is taken from the group's boxes in production-date
// order, the consumed boxes are replaced by the weighed label and the
// remainder, and one weighing row is recorded for the weighed label).
//
// Widget-free: the loaders and the confirms take a named connection, the
// per-box recording is a callback the screen supplies (its per-box checks
// and gravarPesagem joining this transaction), and every call returns a
// record; nothing here shows anything. The arithmetic is AritmeticaPallet's.
//
// A confirm owns its transaction: it refuses to run inside somebody's, since
// it must be the one that commits or rolls back. Inside it, in this order:
//   0. the order the boxes record into (bloquearOrdensProducao), the first
//      lock of every recording path;
//   1. the listed labels are locked FOR UPDATE by ascending id (waiting at
//      most tempoEsperaBloqueioMs) and must be as loaded: the same boxes and
//      weights, none cancelled, shipped or weighed, and for a tendal pallet
//      no other unweighed box on it. A second station confirming the same
//      pallet or group waits here and is then refused: nothing doubled;
//   2. tendal: every box is re-validated and recorded with its share;
//      grouped: the plan, complete `OP` pallets dismantled, the split (our
//      own bound statements, the id list as one array), the re-validation
//      of the taken or new label, then its one weighing;
//   3. a refusal, an exception or a box that recorded nothing marks the
//      run failed (never cleared inside the loop) and rolls everything back;
//      only a run where every box produced its row commits.
// The gate (no new stable weight and no manual weighing: nothing is
// written) and the checks of the weighed quantity are decided once before
// the transaction opens, so a closed gate never splits nor dismantles.
//
// Weights are integer grams; ids are the database's whole numbers.

#include "AritmeticaPallet.h"
#include "ValidacaoEtiqueta.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace vorta::pesagem {

// One box of a tendal pallet or of a group, as loaded.
struct CaixaPallet {
    qint64 idLoteEntrada = 0;         // ID_ETIQUETA
    QString numeroCaixa;              // CODBAR_ETIQUETA
    QString codigoProduto;
    qint64 sequencialProduto = 0;
    qint64 pesoGramas = 0;            // PESO_LOTE_ENTRADA
    // Tendal: the pallet. Grouped: the box's pallet (`OP`, 0 when none) or
    // its reception (`RP`), whose boxes make PESO_TOTAL_PALLET.
    qint64 idPallet = 0;
    qint64 pesoTotalPalletGramas = 0; // grouped: PESO_TOTAL_PALLET
    QDate dataProducao;               // grouped: the order of consumption
};

// ---- loading ----------------------------------------------------------------

// Q_Pallet and Q_ValidaPalletTendal of one pallet.
struct PalletTendal {
    qint64 idPallet = 0;
    // The unweighed boxes, by product code (then id).
    QList<CaixaPallet> caixas;
    qint64 pesoTotalGramas = 0;       // PESO_TOTAL: the boxes' label weights
    bool bloqueado = false;           // the highest BLOQUEADO of the pallet is 1
    // EXISTE_PRODUTO_RENDIMENTO empty for a box: its product is outside the
    // order's family while yield control is on. Their product codes, once each.
    QStringList produtosForaDaFamilia;
    qint64 caixasTendal = 0;          // Q_ValidaPalletTendal's qtde

    // Every unweighed box is of tendal origin: weighed whole. Otherwise the
    // pallet is read label by label.
    bool tendal() const { return !caixas.isEmpty() && caixasTendal == caixas.size(); }
};

PalletTendal carregarPalletTendal(qint64 idPallet, qint64 idFamilia, const QString& conexao);

// The load-time refusal of a tendal pallet: no boxes "Pallet não
// Encontrado!" (20), a box of 0 g or less (the shares' division), as
// AritmeticaPallet's verificarPalletTendal. None when it can be weighed.
std::optional<Recusa> verificarCargaTendal(const PalletTendal& pallet);

// Q_PalletAgrupadoPorLote of a decoded `OP`/`RP` code: the live boxes (not
// cancelled, not shipped) of the product in the production table or the
// physical reception, in stock rooms of the company, of the traceability
// origin when idRastreioOrigem is not 0; by production date, pallet, id.
struct PalletAgrupado {
    CodigoGrupo codigo;
    QList<CaixaPallet> caixas;
    qint64 pesoTotalGramas = 0;       // PESO_TOTAL

    QList<CaixaAgrupada> paraPlano() const;
};

PalletAgrupado carregarPalletAgrupado(const CodigoGrupo& codigo, qint64 idRastreioOrigem, qint64 codigoEmpresa,
                                      const QString& conexao);

// The load-time refusals of a group: "Pallet não Encontrado!" (20) without
// boxes, "Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por
// favor verifique!" (20) for a total of 0, a box weight a label cannot hold.
std::optional<Recusa> verificarCargaAgrupado(const PalletAgrupado& grupo);

// ---- the raw-material line ------------------------------------------------

// What the station rule and the date of the line look-ups need.
struct ConsultaOrdemPallet {
    qint64 sequencialProduto = 0;     // the first box's product
    QDate dataDesossa;                // the main screen's date
    bool controlaProducaoTerminal = false;
    QString nomeTerminal;
};

// The line of a tendal pallet: a line of the product on the date (and the
// station) while the slaughter record of the first box's `R` number exists.
std::optional<LinhaMateriaPrima> ordemPalletTendal(qint64 idRegistroAbate, const ConsultaOrdemPallet& c,
                                                   const QString& conexao);

// The line of an `OP` group: the production table's line of the product on
// the date (and the station). An `RP` key is a reception, never a table: no
// line is looked up for it.
std::optional<LinhaMateriaPrima> ordemPalletAgrupado(const CodigoGrupo& codigo, const ConsultaOrdemPallet& c,
                                                     const QString& conexao);

// The raw-material line's traced reception piece (ID_RECEPCAO_ITEM_RASTREADO,
// 0 when none): a grouped pallet then holds only that piece's boxes.
qint64 rastreioDaOrdem(qint64 idOrdemProducao, const QString& conexao);

// ---- weight limits ----------------------------------------------------------

// The product's range per box: PESO_BRUTO and the company's production
// limits (VerificacoesConfirmacao's pesoMinimoFaixa / pesoMaximoFaixa).
struct LimitesPeso {
    qint64 minimo = 0;
    qint64 maximo = 0;
};
LimitesPeso carregarLimitesPeso(const QString& codigoProduto, qint64 codigoEmpresa, const QString& conexao);

// A share outside its box's range, with the weight dialog's text ("Peso
// Inválido !!! " + share + " acima do peso máximo " + maximum, or "...
// abaixo do peso mínimo " + minimum, "##,##0.00") at font 16.
struct CotaForaDaFaixa {
    qint64 idLoteEntrada = 0;
    qint64 cota = 0;
    LimitesPeso limites;
    QString texto;
    int tamanhoFonte = 16;
};

// The shares of a loaded tendal pallet and those outside their range. The
// screen shows each of the latter before the confirm opens its transaction
// and passes the ones a supervisor released (cotasLiberadas).
struct PlanoTendal {
    Resultado<QList<qint64>> cotas;   // AritmeticaPallet's cotasPalletTendal
    QList<CotaForaDaFaixa> foraDaFaixa;
};
PlanoTendal planejarPalletTendal(const PalletTendal& pallet, qint64 pesoBalanca, qint64 codigoEmpresa,
                                 const QString& conexao);

// ---- the confirms -------------------------------------------------------------

// One box handed to the screen's recording, inside the confirm's
// transaction. `etiqueta` is the re-validated label (the product, ids and
// side the screen fields get for this box).
struct CaixaAGravar {
    CaixaPallet caixa;
    qint64 pesoGramas = 0;            // the share, or the weighed quantity
    int indice = 0;                   // 0-based, in the pallet's order
    bool ultima = false;
    EtiquetaAceita etiqueta;
};

// What the screen's recording made of a box.
struct DesfechoCaixaPallet {
    bool gravada = false;             // its weighing row was written
    QString recusa;                   // the operator's text when refused
    int tamanhoFonte = 20;
};

// Where the confirm's outcome leaves the screen.
enum class DesfechoPallet {
    Confirmado,   // every row committed
    NadaGravado,  // the gate was closed: nothing written, nothing to say
    Recusado,     // a check refused; rolled back (or nothing begun)
    Erro,         // an exception; rolled back
};

struct ResultadoPallet {
    DesfechoPallet desfecho = DesfechoPallet::Recusado;
    QString mensagem;                 // the refusal or the error's text
    int tamanhoFonte = 20;
    bool somErro = false;             // the error sound goes with it
    QString sqlstate;                 // of a database error
    QString numeroCaixa;              // the box that refused, when one did
    // The shares recorded (tendal) or the weighed quantity (grouped).
    QList<qint64> pesosGravados;
    // Grouped: the label weighed (the taken box or the split's new one) and
    // the remainder (0 when none).
    qint64 idLoteEntradaPesado = 0;
    QString numeroCaixaPesado;
    qint64 idLoteEntradaResto = 0;
    QString numeroCaixaResto;
    QList<qint64> palletsDesmontados;
    bool confirmado() const { return desfecho == DesfechoPallet::Confirmado; }
};

struct PedidoPalletTendal {
    QString conexao = QStringLiteral("Data_Base");
    PalletTendal pallet;              // as loaded
    qint64 pesoBalanca = 0;           // Peso_Gravar, grams
    // The gate: a new stable weight, or manual weighing.
    bool novaPesagem = false;
    bool pesagemManual = false;
    // False in modes Balança and Leitor and for a rack of more than one
    // piece: every share is accepted.
    bool verificarFaixa = true;
    // Boxes whose out-of-range share a supervisor released before the run.
    QSet<qint64> cotasLiberadas;
    qint64 codigoEmpresa = 0;
    // The re-validation of each box (revalidarEtiqueta).
    FatosLeitura fatos;
    std::function<DesfechoCaixaPallet(const CaixaAGravar&)> gravar;
    // Between two boxes (the screen lets pending work run with user input
    // excluded); optional.
    std::function<void()> entreCaixas;
    int tempoEsperaBloqueioMs = 3000;
};

ResultadoPallet confirmarPalletTendal(const PedidoPalletTendal& pedido);

struct PedidoPalletAgrupado {
    QString conexao = QStringLiteral("Data_Base");
    PalletAgrupado grupo;             // as loaded
    qint64 pesoGramas = 0;            // the weighed quantity v
    bool novaPesagem = false;
    bool pesagemManual = false;
    FatosLeitura fatos;
    std::function<DesfechoCaixaPallet(const CaixaAGravar&)> gravar;
    int tempoEsperaBloqueioMs = 3000;
};

ResultadoPallet confirmarPalletAgrupado(const PedidoPalletAgrupado& pedido);

// ---- dismantling and the picker ------------------------------------------------

// pkg_pallet.desmontar_pallet(id, 1) on the connection, inside the running
// transaction when there is one.
void desmontarPallet(qint64 idPallet, const QString& conexao);

// The group picker's statement over the product `:CODIGO_PRODUTO` and the
// company `:CODIGO_EMPRESA` (both bound): production-table groups and
// reception groups with their columns "OP/RP", "Data Produção", "Peso",
// "Etiqueta", ordered by the first two; groups whose code `codigoGrupo`
// could not write are left out.
QString sqlSeletorGrupos();

namespace textosPallet {
QString palletNaoEncontrado();   // "Pallet não Encontrado!"
QString pesoMaiorQueZero();      // "O Peso deve ser maior que zero!"
QString pesoAcimaDoGrupo();      // "O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!"
QString falhaNovaPesagem();      // "Falha na geração da nova pesagem!"
QString alterado();              // another station changed the boxes meanwhile
QString transacaoAberta();       // a confirm asked inside another transaction
QString erroConfirmacao();       // "Problemas ao confirmar processo. Processo cancelado!"
QString informarProduto();       // "Atenção! É necessário informar o produto. "
} // namespace textosPallet

} // namespace vorta::pesagem
