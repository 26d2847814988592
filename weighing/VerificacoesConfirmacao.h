#pragma once
// The checks a confirmation passes before anything is written: the product,
// the order, the label, the entry mode, the destination, the weight and its
// pieces, the lot, the weight range and the recording gate, in their fixed
// order. Widget-free: the screen hands over a plain record of its facts and
// the look-ups the checks may need (each called only when its check is
// reached, so a refused confirmation asks the database nothing more), and
// applies the decision: the first refusal with its exact text, font size,
// sound, the flags to set and where the confirmation goes next.
//
// A refusal writes nothing. The only row a refusal leaves is the weighing
// log row of the weight dialog's cancel, written by the screen.
//
// Weights are integer grams; no weight is ever a double here.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace vorta::pesagem {

// A message one of the checks shows.
struct MensagemVerificacao {
    QString texto;
    int tamanhoFonte = 27;
    bool som = true;       // the error sound
    bool formulario = false; // the single face of TF_Mensagem rather than its lines
};

// Where the confirmation goes after the checks.
enum class Seguimento {
    Gravar,          // every check passed and the gate is open: record
    ProximaPesagem,  // nothing to record; prepare the next weighing (no success sound)
    Final,           // refused: only the final step
    PalletTendal,    // hand the code over to the tendal pallet confirmation
    PalletAgrupado,  // hand the code over to the grouped-by-lot pallet feeding
};

// Which check decided; for the screen's log and the tests.
enum class Verificacao {
    Nenhuma,
    ProdutoRecepcao,      // the product was not received for the order's reception
    ProdutoFamilia,       // the product is not of the order's family
    OrdemConcluida,       // the production table is concluded
    EtiquetaObrigatoria,  // a label must be read first
    RastreabilidadeObrigatoria, // mode 3 without a traceability label
    CompostoForaDoModo,   // a composed-product label outside mode 3
    ProdutoVazio,         // no product
    ConfirmaDesabilitado, // B_Confirma disabled: silently nothing
    SemModo,              // no entry mode selected
    Destino,              // destination requirements or slaughter date of the label
    PecasEsgotadas,       // the order's pieces are exhausted
    LoteVazio,            // yield control without a lot
    LoteNaoPermitido,     // the lot is not allowed to the user, species or family
    FaixaPeso,            // the weight is outside the product's range
    Portao,               // the gate: no new weight, or a piece of 0 g or less
};

// How a refusal is shown.
enum class FormaMensagem {
    Nenhuma,
    Mensagem,         // the lines face of TF_Mensagem (exibirMensagem), modal
    FormularioModal,  // TF_Mensagem's single face, OK only, modal
    DialogoPeso,      // TF_MensagensPesagemDesossa, release hidden; its cancel writes the log row
};

enum class FocoConfirmacao { Nenhum, Lote /* Edit4 */, Etiqueta /* Edit6 */ };

// The facts of the screen's controls and state at the press.
struct FatosConfirmacao {
    // Product, order, label and mode.
    QString codigoProduto;             // Edit3, trimmed
    int modo = -1;                     // entry mode 0..3; -1 when none is selected
    bool confirmaHabilitado = true;    // B_Confirma enabled
    bool painelEtiquetaVisivel = false; // Panel_Etiqueta
    bool etiquetaAceitaFoco = true;    // Edit6 can take the focus
    QString codigoEtiqueta;            // Edit6
    bool leitor_usb = false;
    bool leituraManualEtiqueta = false; // CheckBox2 checked
    QString tipoLeitor;                // TipoLeitor: "L" keyboard, "S" serial
    bool lendo_gancheira = false;
    bool vLendoPalletTendal = false;
    bool vLendoPalletAgrupadoPorLote = false;
    bool LeuEtiquetaRastreabilidade = false;
    bool LeuProdutoCompostoBalanca = false;
    int utilizaQuebraFrioDesossa = 0;  // the company's UTILIZA_QUEBRA_FRIO_DESOSSA
    bool temTabelaPcp = false;         // the order row has a production table

    // Weight and pieces.
    bool pesagemManual = false;        // "Pesagem Manual" checked
    qint64 pesoDigitado = 0;           // Edit2, grams
    qint64 pesoBalanca = 0;            // the weight the scale routine stored (Peso_Gravar)
    bool gancheiraMarcada = false;     // the hook rack is checked
    int pecasGancheira = 1;            // SpinGancheira
    bool painelQuantidadeVisivel = false; // the manual quantity panel
    qint64 quantidadeManualMil = 1000; // nEdtQtdManual, thousandths
    qint64 qtdeRestanteProdutoMil = 0; // the totals' QTDE_RESTANTE_PRODUTO, thousandths of a piece
    qint64 restantes = 0;              // the totals' RESTANTES, grams
    QString origemOrdem;               // the order row's ORIGEM (line type)
    int exigeProdutoMateriaPrimaOp = 0;
    int versaoControleEstoque = 0;

    // Lot.
    int utiliza_rendimento = 0;
    QString numeroLote;                // Edit4

    // Range.
    qint64 limitePesoMinimoMil = 0;    // percent, thousandths
    qint64 limitePesoMaximoMil = 0;
    qint64 numero_carcaca = 0;

    // The gate: the press is backed by a weight the scale has not yet
    // offered to a confirmation (Nova_Pesagem when the press came).
    bool novaPesagem = false;
};

// What the checks read from the database, asked only when the check is
// reached. A check that is not given passes (the screen's seams for the
// features not yet built).
struct ConsultasConfirmacao {
    // The product reception check: the refusal, or nullopt when it passes.
    std::function<std::optional<MensagemVerificacao>()> produtoRecepcao;
    // The product family check: the refusal, or nullopt.
    std::function<std::optional<MensagemVerificacao>()> produtoFamilia;
    // SITUACAO of the order's production table ("C" = concluded).
    std::function<QString()> situacaoTabelaPcp;
    // The carcass destination requirements and the label's slaughter date
    // (modes 2 and 3): the refusal, or nullopt.
    std::function<std::optional<MensagemVerificacao>()> destino;
    // How many lots Q_Lote allows the user for the species and family.
    std::function<int()> lotesPermitidos;
    // The product's gross weight (PESO_BRUTO), grams.
    std::function<qint64()> pesoBrutoProduto;
    // The weighing id the incident text names (next value of the weighing
    // sequence); taken only when the range is checked.
    std::function<qint64()> proximoIdPesagem;
};

// The decision.
struct DecisaoConfirmacao {
    Seguimento seguimento = Seguimento::Final;
    Verificacao verificacao = Verificacao::Nenhuma;

    // The message, when one is shown.
    FormaMensagem forma = FormaMensagem::Nenhuma;
    MensagemVerificacao mensagem;
    // The incident text the weight dialog's cancel writes to the log.
    QString textoIncidente;

    // Flags and actions the screen applies.
    bool v_erro = false;
    bool erroUSB = false;              // the reader flag rule
    bool erroEtqGancheira = false;     // the rack flag rule
    bool pressionarF1 = false;
    FocoConfirmacao foco = FocoConfirmacao::Nenhum;
    bool limparEtiqueta = false;       // enable and clear Edit6, clear CodBarra, focus Edit6
    bool pararPesagem = false;         // Pesando := false
    bool ultimoCodigoConfirmado = false; // vUltimoCodigoBarraConfirmado := CodBarra
    // A weight dialog of the range: a granted release (Cancelou false after
    // the dialog) lets the recording go on to the gate.
    bool liberavel = false;

    // The weight: total to record, pieces, the piece weight and the id the
    // range check took (0 when none).
    qint64 pesoGravar = 0;
    int pecas = 1;
    qint64 pesoPeca = 0;
    qint64 idPesagem = 0;
    qint64 pesoMinimo = 0;
    qint64 pesoMaximo = 0;

    bool recusada() const { return seguimento != Seguimento::Gravar; }
};

// Runs the checks in their order and returns the first refusal, or the
// decision to record.
DecisaoConfirmacao verificarConfirmacao(const FatosConfirmacao& fatos, const ConsultasConfirmacao& consultas);

// After a weight dialog of the range that a supervisor released (Cancelou
// false), the gate decides with PermiteGravar true.
DecisaoConfirmacao aposLiberacao(DecisaoConfirmacao decisao, const FatosConfirmacao& fatos);

// ---- rules the checks share -------------------------------------------------

// The reader flag rule: manual label reading checked, mode 2 or 3, keyboard reader.
bool regraLeitor(const FatosConfirmacao& f);
// The weight to record: the typed weight in modes 1 and 2 and with manual
// weighing, else the scale's.
qint64 pesoAGravar(const FatosConfirmacao& f);
// Pieces N: the hook rack's spin, the manual quantity's whole part in mode 1
// with its panel shown (1 when not positive), else 1.
int pecasConfirmacao(const FatosConfirmacao& f);
// W is the recording unit's pesoPorPeca (GravacaoPesagem.h): one rule for
// the check and the write.
// The range: minimum and maximum from the gross weight and the limits
// (percent thousandths), grams rounded half up.
qint64 pesoMinimoFaixa(qint64 pesoBruto, qint64 limiteMinimoMil);
qint64 pesoMaximoFaixa(qint64 pesoBruto, qint64 limiteMaximoMil);
// "##,##0.00" of grams (halves away from zero).
QString formatarPesoFaixa(qint64 gramas);
// The incident text: " ID_PESAGEM: id NÚMERO: n PESO: w " (numbers in their
// shortest form), cut to the log's 250 characters.
QString textoIncidente(qint64 idPesagem, qint64 numero, qint64 pesoGramas);
// Grams in the shortest decimal form of kilograms ("12.5", "3", "0.005").
QString kgCurto(qint64 gramas);

// ---- product checks ------------------------------------------------------------

// validarProdutoRecepcao: the order row's receptions (id_recepcao_produto,
// none when empty) and whether the product is among the received materials
// or products of those receptions. The refusal when not.
struct RecepcaoOrdem {
    QList<qint64> recepcoes;          // id_recepcao_produto of the order and table
    bool produtoRecebido = false;
};
RecepcaoOrdem carregarRecepcaoOrdem(const QString& codigoProduto, double idOrdemProducao, double idTabelaPcp,
                                    const QString& conexao = QStringLiteral("Data_Base"));
std::optional<MensagemVerificacao> decidirProdutoRecepcao(const RecepcaoOrdem& r, double idOrdemProducao,
                                                         double idTabelaPcp);
// Both together: true when the product may be weighed; `recusa` gets the message.
bool validarProdutoRecepcao(const QString& codigoProduto, double idOrdemProducao, double idTabelaPcp,
                            MensagemVerificacao* recusa = nullptr,
                            const QString& conexao = QStringLiteral("Data_Base"));

// validarProdutoFamilia: applies only with stock-control version 1, and then
// when yield control is on and the order has a family, or when the order's
// raw material is not of the leftover type. An order without a family passes.
struct FamiliaOrdem {
    int versaoControleEstoque = 0;
    int utiliza_rendimento = 0;
    QVariant idFamilia;               // null when the order has none
    QString descFamilia;
    int ordemExigeSobra = 0;          // the order's raw material is of the leftover type
};
bool familiaAplica(const FamiliaOrdem& f);
// Whether the product exists with a material of the family.
bool produtoNaFamilia(const QString& codigoProduto, const QVariant& idFamilia,
                      const QString& conexao = QStringLiteral("Data_Base"));
std::optional<MensagemVerificacao> decidirProdutoFamilia(const FamiliaOrdem& f, const QString& codigoProduto,
                                                        bool naFamilia);
bool validarProdutoFamilia(const QString& codigoProduto, const FamiliaOrdem& f, MensagemVerificacao* recusa = nullptr,
                           const QString& conexao = QStringLiteral("Data_Base"));

// ---- statements the checks read ------------------------------------------------

// SITUACAO of the production table; empty when there is none.
QString situacaoTabelaPcp(double idTabelaPcp, const QString& conexao = QStringLiteral("Data_Base"));
// Q_Lote's row count for the user, species, lot and family.
struct FiltroLote {
    double codigoEmpresa = 0;
    QString usuario;
    QVariant idEspecie;
    double idParametroLote = 0;       // 0 = any
    QVariant idFamilia;               // with yield control; null = any
};
int lotesPermitidos(const FiltroLote& f, const QString& conexao = QStringLiteral("Data_Base"));
// PESO_BRUTO of the product by code, grams (0 when none).
qint64 pesoBrutoProduto(const QString& codigoProduto, const QString& conexao = QStringLiteral("Data_Base"));
// Next value of the weighing sequence.
qint64 proximoIdPesagem(const QString& conexao = QStringLiteral("Data_Base"));
// SEQUENCIAL_PRODUTO of the product by code, 0 when not found.
qint64 sequencialProduto(const QString& codigoProduto, const QString& conexao = QStringLiteral("Data_Base"));
// Whether the product is under automatic quartering: only when the
// configuration's GERAR_ESTOQUE_ABATE is 'X', then the quartering rules'
// answer for the product.
bool produtoQuarteioAutomatico(const QString& codigoProduto, const QString& conexao = QStringLiteral("Data_Base"));

// ---- the log and the order ------------------------------------------------------

// GravaLog: one weighing log row.
struct LinhaLog {
    QVariant idPesagem;               // the weighing on the grid's current row; null when none
    QString usuario;
    QString descricao;                // the incident text
    double idOrdemProducao = 0;
};
// Returns the new log row's id.
qint64 gravarLog(const LinhaLog& l, const QString& conexao = QStringLiteral("Data_Base"));

// TestaNumeracaoPecas: whether the order is to be marked produced ('P') now,
// and the statement that marks it.
bool marcarOrdemProduzida(qint64 restantes, bool atualizouOrdem);
void atualizarSituacaoOrdem(double idOrdemProducao, const QString& situacao,
                            const QString& conexao = QStringLiteral("Data_Base"));

} // namespace vorta::pesagem
