#pragma once
// The database side of reading a label on the weighing screen: what a box
// label, a traceability (`R`) label or a quartered piece is, and whether the
// order may take it. Widget-free: loaders run bound statements on a named
// connection and the decisions return records, so the screen applies them
// (fields, dialogs, sounds, clean-up) and the tests run them on a private
// database.
//
// Every code is cut by CodigosBarras.h before anything is looked up: a code
// that does not decode is refused there, never looked up by a half-read
// number. Nothing here writes: a refusal leaves the database as it was, and
// the automatic dismantle of a label's pallet is only reported
// (`EtiquetaAceita::desmontarPallet`) for the recording unit to do inside
// its own transaction.
//
// Weights are integer grams; ids are the database's whole numbers.

#include "CodigosBarras.h"
#include "EstadoPesagem.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace vorta::pesagem {

// ---------------------------------------------------------------------------
// Refusals.

// The three clean-ups a refused read leaves on the screen.
enum class LimpezaRecusa {
    // rejeitarLeitura: reader flag rule, rack flag rule; with manual reading
    // on, the label field is enabled and cleared, the code cleared and the
    // field focused; `v_erro`.
    Rejeicao,
    // The packet handler's own: the label field and the code cleared, the
    // field enabled, the entry fields cleared (LimpaDados), the product
    // cleared when read-only; `v_erro`. No error sound of its own.
    Manipulador,
    // The box/piece step's short one: the label field enabled, cleared and
    // focused, the code cleared; neither `v_erro` nor `erroUSB`.
    Curta,
    // Flags only, the fields left as they are: `v_erro`, and `erroUSB` when
    // `RecusaLeitura::erroUSB` says so.
    Sinalizadores,
};

// How a refusal is shown.
enum class FaceRecusa {
    Mensagem,     // the message form at the font size (plays its own error sound)
    Informacao,   // a plain information box (no sound)
    ErroDialogo,  // the application's error box (no sound)
};

struct RecusaLeitura {
    QString texto;              // line breaks are '\n'
    int tamanhoFonte = 0;       // 0 for faces without a size
    FaceRecusa face = FaceRecusa::Mensagem;
    // Error sounds heard in all: the message form's own plus the screen's
    // `TocarSom`(1) where the step plays it too.
    int sons = 0;
    LimpezaRecusa limpeza = LimpezaRecusa::Rejeicao;
    bool erroUSB = false;       // Sinalizadores: set the reader flag too
    // `v_erro` is set: every refusal but the short clean-up's (which the
    // product mismatch sets all the same).
    bool vErro = true;
    bool focoProduto = false;   // focus the product field afterwards
    // The step ends the whole processing of the code without further
    // messages (the silent aborts).
    bool abortar = false;
};

// ---------------------------------------------------------------------------
// What the screen knows when a code is read.

struct FatosLeitura {
    // Company and production line.
    qint64 codigoEmpresa = 0;
    qint64 idLinhaProducao = 0;
    bool bloqueiaMateriaPrimaVencida = false; // BLOQUEIA_MATERIA_PRIMA_VENCIDA = 1
    bool ativarValidacaoProcedencia = false;  // the line validates origins

    // Company parameters.
    int versaoControleEstoque = 1;
    bool reclassificaProduto = false;         // RECLAS_PRODUTOS_ENTR_DESOSSA <> 0
    bool localizaMateriaPrima = false;        // LOCALIZA_MATERIA_PRIMA_DESOSSA = 1
    bool controlaProducaoTerminal = false;    // CONTROLA_PRODUCAO_TERMINAL = 1
    QString nomeTerminal;
    bool utilizaQuebraFrio = false;           // utiliza_quebra_frio_desossa = 1
    // The pieces spin box's maximum (limitesGancheira), so both agree; none:
    // no limit.
    std::optional<qint64> pecasMaximaGancheira;
    bool utilizaControleProducao = false;

    // The main screen's current order.
    qint64 idTabelaPcp = 0;
    QString operacao;                         // OPERACAO
    QDate dataOrdem;                          // DATA of the table
    QDate dataAbateOrdem;                     // data_abate; null when empty
    bool loteAbateEtiqueta = false;           // LOTE_ABATE_ETIQUETA <> 0

    // The selected raw-material line (none selected: idOrdemProducao 0).
    qint64 idOrdemProducao = 0;
    qint64 idTabelaPcpLinha = 0;
    QString codigoProdutoLinha;
    qint64 idRecepcaoProduto = 0;             // 0: the line has none
    qint64 idRecepcaoItemRastreado = 0;       // 0: the line has none

    // The screen.
    int modoEntrada = ModoLeitor;             // ModoEntrada
    QString produtoInformado;                 // Edit3 before the read
    QString textoEtiqueta;                    // Edit6
    QString vFormaMovimentacao;
    bool lendoGancheira = false;              // lendo_gancheira
    bool lendoPallet = false;                 // vLendoPallet
    bool validandoPallet = false;             // ValidandoPallet
    bool processoEtiqueta = false;            // ProcessoEtiqueta
    bool erroUSB = false;                     // erroUSB already set
};

// ---------------------------------------------------------------------------
// The stock label row as read (Q_LoteEntrada): the newest row of the box
// number that is not cancelled, not shipped, not reserved for a sales
// order, in a stock room of the company.

struct EtiquetaEstoque {
    qint64 idLoteEntrada = 0;
    QString numeroCaixa;
    qint64 sequencialProduto = 0;
    QString codigoProduto;
    QString descricaoProduto;
    qint64 pesoGramas = 0;
    qint64 quantidade = 1;                    // pieces (1 unless counted by piece)
    qint64 codigoAlmoxarifado = 0;
    qint64 idEnderecoAlmoxarifado = 0;
    QString especieMovimento;
    int liberado = 0;
    qint64 idRastreioOrigem = 0;
    QString codigoSif;
    QDate dataValidade;
    QDate dataAbate;
    bool bloqueado = false;
    bool temItemTabelaPcp = false;
    bool temItemRecepcao = false;
    qint64 idRecepcaoProduto = 0;             // 0: no physical reception
    qint64 idGancheira = 0;                   // 0: on no rack
    qint64 idPallet = 0;
    bool desmontarAutomatico = false;
    qint64 idQuarteio = 0;
    int apuracaoQuantidadeExpedida = 0;
    QString tipoClassificacao;
    bool produtoComposto = false;
    QString formaMovimentacao;
    QString movimentacaoProducao;
};

std::optional<EtiquetaEstoque> carregarEtiqueta(const QString& numeroCaixa, qint64 codigoEmpresa,
                                                const QString& conexao);
// The same row by its id (none when it is not live in a stock room of the
// company).
std::optional<EtiquetaEstoque> carregarEtiquetaPorId(qint64 idLoteEntrada, qint64 codigoEmpresa,
                                                     const QString& conexao);

// The barcode layout of a code length and the company's factory-code flag,
// for extrairNumeroCaixa.
LayoutCodigoBarras carregarLayoutCodigoBarras(qint64 comprimento, const QString& conexao);
bool imprimeEmpresa(qint64 codigoEmpresa, const QString& conexao);

// The box number of a code by the one extraction rule (layout of its
// length, factory code when the company prints it).
Resultado<QString> numeroCaixaDoCodigo(const QString& codigo, qint64 codigoEmpresa, const QString& conexao);

// ---------------------------------------------------------------------------
// An accepted label: what the screen state and fields get.

enum class AcaoAposLeitura {
    Nenhuma,        // accumulated reading / re-validation: nothing to press
    AbrirPesagem,   // mode Leitor e Balança: run the product exit, open the weighing
    Confirmar,      // other modes: press the confirm button
};

struct EtiquetaAceita {
    QString codBarra;                         // the box number (or the R code) now in CodBarra
    qint64 idLoteEntrada = 0;
    qint64 idEnderecoAlmoxarifado = 0;
    qint64 idCarcacaPesagem = 0;
    qint64 idRegistroAbate = 0;
    int banda = 0;
    int sobraProducao = 0;
    qint64 minimoMesesCronologia = 0;
    qint64 maximoMesesCronologia = 0;
    int tipoPeca = 0;
    QString produto;                          // Edit3 after the keep rule
    QString descricaoProduto;                 // Label13
    std::optional<qint64> pesoGramas;         // Edit2 (not in Leitor e Balança)
    qint64 pecas = 1;                         // SpinGancheira (cbGancheira above 1)
    bool ajustaPecas = true;                  // false: SpinGancheira left alone
    QString tipoRecepcao;                     // v_tipo_recepcao
    int apuracaoQuantidadeExpedida = 0;
    QString tipoClassificacao;
    bool produtoComposto = false;             // LeuProdutoCompostoBalanca
    bool rastreabilidade = false;             // LeuEtiquetaRastreabilidade
    // Espécie, tipificação, qualidade of the carcass: filled and disabled.
    std::optional<qint64> idEspecie;
    std::optional<qint64> idTipificacao;
    std::optional<qint64> idQualidade;
    bool direta = false;                      // direct acceptance (no carcass look-up)
    // The label's pallet is dismantled automatically: the recording unit
    // does it with the weighing.
    qint64 desmontarPallet = 0;
    AcaoAposLeitura acao = AcaoAposLeitura::Nenhuma;
};

// Exactly one of the two is set.
struct ResultadoLeitura {
    std::optional<EtiquetaAceita> aceita;
    std::optional<RecusaLeitura> recusa;
    bool ok() const { return aceita.has_value(); }
};

// ---------------------------------------------------------------------------
// The screen state.

// The per-label ids (and the pallet flag, and the pallet to dismantle) as
// each code starts: the packet handler calls it before anything of the new
// code is checked, so the origin check of one label can never read the
// carcass of the label before.
void reiniciarEtiquetaLida(EstadoPesagem& estado);

// An accepted label into the screen state (ids, side, piece type, the
// product's counting and classification, the composed-product and
// traceability flags, the pallet the weighing dismantles); the fields are
// the screen's to fill.
void aplicarEtiquetaAceita(EstadoPesagem& estado, const EtiquetaAceita& aceita);

// ---------------------------------------------------------------------------
// The readings.

// Box label (processarEtiquetaCaixa): the checks in their order, then the
// direct acceptance or the carcass look-up. `tipoPeca` is the code's piece
// type (tipoPecaEtiquetaCaixa). idLoteEntrada: the row a rack or pallet run
// listed and holds locked; it is the row checked and accepted, instead of
// the newest live row of the code's box number (0).
ResultadoLeitura validarEtiquetaCaixa(const QString& codigo, const FatosLeitura& fatos,
                                      const QString& conexao, qint64 idLoteEntrada = 0);

// The box or piece path of a code that is not lettered: the box/piece
// step's own checks (label not in stock, expiry, blocking, quality-control
// stock room, product of another raw material) with their short clean-up,
// then the traceability or the box label step by the routing.
ResultadoLeitura lerEtiquetaCaixaOuPeca(const QString& codigo, const FatosLeitura& fatos,
                                        const QString& conexao);

// Traceability label (processarEtiquetaRastreabilidade). In Leitor e
// Balança with the label process, or in modes Balança and Manual, the
// carcass is read and returned; in modes Leitor and Leitor e Balança
// otherwise the piece's quartering is looked up and its box label checked.
ResultadoLeitura validarEtiquetaRastreabilidade(const QString& codigo, const FatosLeitura& fatos,
                                                const QString& conexao);

// The confirm-time re-validation (validarEtiqueta) of a box number: the
// box label checks without the rack, traceability-origin, expiry, blocking
// and physical-reception checks; presses nothing.
ResultadoLeitura revalidarEtiqueta(const QString& codigo, const FatosLeitura& fatos,
                                   const QString& conexao);

// ---------------------------------------------------------------------------
// Supporting checks.

// A raw-material line the reading selects.
struct LinhaMateriaPrima {
    qint64 idOrdemProducao = 0;
    qint64 idTabelaPcp = 0;
    QString codigoProduto;
};

// Either a line to select, nothing to do, or a refusal.
struct ResultadoOrdem {
    std::optional<LinhaMateriaPrima> linha;
    std::optional<RecusaLeitura> recusa;
};

// localizarOrdemMateriaPrima: with LOCALIZA_MATERIA_PRIMA_DESOSSA the one
// started raw-material line of the label's product; two or more refuse.
ResultadoOrdem localizarOrdemMateriaPrima(qint64 sequencialProduto, const FatosLeitura& fatos,
                                          const QString& conexao);

// validarLoteAbateOrdem: the order whose slaughter lots hold the record's.
ResultadoOrdem validarLoteAbateOrdem(qint64 sequencialProduto, qint64 idRegistroAbate,
                                     const FatosLeitura& fatos, const QString& conexao);

// verificarProcedenciaEtiqueta: the origin market of the carcass of the
// label just read against the origins the raw-material line allows. Pass
// the ids of the code being read (after reiniciarEtiquetaLida: carcass 0 and
// the label's own row, whose quartering gives the carcass), never an
// earlier label's. A refusal is the error box, then a silent abort.
std::optional<RecusaLeitura> verificarProcedenciaEtiqueta(qint64 idCarcacaPesagem,
                                                          std::optional<qint64> idLoteEntrada,
                                                          const FatosLeitura& fatos,
                                                          const QString& conexao);

// exigeMesmaDataAbate: equal slaughter dates demanded for the line.
bool exigeMesmaDataAbate(const FatosLeitura& fatos, const QString& conexao);

// validarDataAbateEtiqueta: the label's slaughter date against the
// order's; none when it passes.
std::optional<RecusaLeitura> validarDataAbateEtiqueta(const QString& numeroCaixa, const FatosLeitura& fatos,
                                                      const QString& conexao);

// materiaPrimaDeOrdemAtiva / ordemExigeSobra for the product in Edit3.
bool materiaPrimaDeOrdemAtiva(const QString& codigoProduto, const FatosLeitura& fatos, const QString& conexao);
bool ordemExigeSobra(const QString& codigoProduto, const FatosLeitura& fatos, const QString& conexao);

} // namespace vorta::pesagem
