#pragma once
// Destination requirements of a carcass and the order rules of the weighing
// screen, widget-free. The production table of an order may serve sales
// orders whose destination markets ask for the carcass's slaughter date, pH,
// maturation, age, origin market and Chile class, and refuse disqualified
// lots and carcasses with disqualifying anomalies. The checks run when a
// label is read, for every box of a pallet and before a weighing is
// recorded.
//
// Three layers, so the decision is tested without a database:
//   - sql::…     the statements, SQL with :NAME parameters;
//   - carregar…  loaders that run them on a named connection and return
//                plain records (weights and pH exact: pH in hundredths);
//   - validarExigenciasDestino / decidirFormaEntradaOrdem: pure decisions
//     over those records and the screen's facts.
// verificarDestino() = load + decide, for the screen's checks.
//
// Nothing here writes to the database, shows a dialog or plays a sound; the
// result says which message, at which font size, with which sound and which
// flags the screen applies.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorta::pesagem {

namespace sql {
// Q_VerificaDestino (:id_ordem_producao): one aggregated row of the order's
// sales-order destinations. ATIVO is the active flag of the chosen layout
// (LAYOUT) itself. pH limits come back in hundredths.
QStringList verificaDestino();
// Q_RegistroAbate (:id_carcaca_pesagem, :id_lote_entrada, :banda): the
// carcass record by its carcass weighing, else through the quartering of the
// stock label; the first branch that finds it comes first.
QStringList registroAbate();
// The carcass record of a stock label through its quartering
// (:id_lote_entrada).
QStringList registroAbatePorQuarteio();
// Origin pairs (:id_destino_procedencia, :id_ordem_producao): the accepted
// origins of the order's destinations (sales orders, plus the internal
// market when a table item has no sales order).
QStringList procedenciasDestino();
// Q_ClassificacaoChile (:ID_DESTINO_PROCEDENCIA, :ID_DESTINO_ABATE,
// :CLASSIFICACAO): the pair's allowed classes equal to the given one.
QStringList classificacaoChile();
// Q_VerificaPH (:id_registro_abate): chamber readings and received traced
// pieces, newest chamber closing first. pH in hundredths.
QStringList verificaPH();
// Q_VerificaDesclassificacao (:id_ordem_producao, :id_registro_abate,
// :banda): disqualifying motives of the order's destinations found among the
// carcass's anomalies for the side or both sides.
QStringList verificaDesclassificacao();
// loteDesclassificadoDestino (:ID_LOTE_ABATE, :ID_ORDEM_PRODUCAO).
QStringList loteDesclassificado();
// existeOrdemTendalAtiva (:codigo_empresa): active tendal tables, highest first.
QStringList ordemTendalAtiva();
// definirFormaEntradaOrdem (:id_tabela_pcp, :codigo_produto).
QStringList formaEntradaOrdem();
} // namespace sql

// ---- records -------------------------------------------------------------

// Q_VerificaDestino. Flags are 0/1; months whole; hours whole; pH in
// hundredths (5.40 is 540).
struct ExigenciasDestino {
    int data_abate = 0;
    int ph = 0;
    int tempo_maturacao = 0;
    int classificado_abate = 0;
    int imprime_etiqueta = 0;
    QDate data_abate_op;                 // 01/01/1900 without destinations
    std::optional<qint64> layout;        // destination label layout
    int ativo = 0;                       // that layout's own active flag
    qint64 qtde_tempo_maturacao = 0;     // hours
    int modelo_rastreabilidade = 0;      // 3 'S', 2 'B', 1 'N', 0 none
    int exigencia_cronologia = 0;
    qint64 mes_minimo_cronologia = 0;
    qint64 mes_maximo_cronologia = 0;
    qint64 minimo_ph_maturado = 0;
    qint64 maximo_ph_maturado = 0;
    qint64 minimo_ph = 0;
    qint64 maximo_ph = 0;
    qint64 ordem_exportacao = 0;         // number of destination rows

    // The carcass is looked up only when one of these is required.
    bool exigeCarcaca() const { return data_abate == 1 || ph == 1 || tempo_maturacao == 1 || exigencia_cronologia == 1; }
};

// First row of Q_RegistroAbate.
struct RegistroAbateDestino {
    qint64 id_registro_abate = 0;
    qint64 id_carcaca_pesagem = 0;
    qint64 id_lote_abate = 0;            // 0 when the record has no lot
    QDate data_abate;                    // null when not set
    qint64 sequencia_abate = 0;
    QString lote_etiqueta;               // to_char(sequencia_abate, '0000')
    QString dia;                         // day number, else the ear tag
    qint64 idade_minima = 0;             // months
    qint64 idade_maxima = 0;
    QString numero_lote;
    std::optional<qint64> sequencia;     // the slaughter lot's
    std::optional<qint64> id_destino_procedencia;
    QString classificacao_chile_a;
    QString classificacao_chile_b;
    QString resultado_classificacao;
    qint64 id_especie = 0;
    qint64 id_tipificacao = 0;
    qint64 id_qualidade = 0;
    qint64 id_endereco_almoxarifado = 0;
};

// One origin pair; classificacaoChilePermitida is Q_ClassificacaoChile's
// verdict for the carcass's class of the side, read only when the pair
// requires it.
struct ParProcedencia {
    QString sigla_procedencia;
    QString descricao_procedencia;
    QString sigla_destino;
    QString descricao_destino;
    int permitir = 0;
    int exige_classificacao_chile = 0;
    qint64 id_destino_procedencia = 0;
    qint64 id_destino_abate = 0;
    bool classificacaoChilePermitida = false;
};

// One row of Q_VerificaPH.
struct LeituraPH {
    QDateTime data_fechamento_camara;
    QDateTime data_abertura_camara;
    QString camara;                      // "numero - descricao", empty for received pieces
    QDate data_abate;
    QString resultado_classificacao;
    std::optional<qint64> horas;         // whole hours; none while the chamber is closed
    int maturacao = 0;
    std::optional<qint64> valor_ph;      // hundredths
};

struct MotivoDesclassificacao {
    QString motivo;
    QString sigla_mercado;
};

// The stock label row of the read code (the screen's Q_LoteEntrada), when
// one is open.
struct EtiquetaDestino {
    qint64 id_lote_entrada = 0;
    QString numero_caixa;
    bool temItemTabelaPcp = false;       // ID_ITEM_TABELA_PCP not null
    bool temItemRecepcao = false;        // ID_ITEM_RECEPCAO_PRODUTO not null
    bool temQuarteio = false;            // the label's id_quarteio not null
};

// The screen's facts the check reads.
struct EntradaDestino {
    qint64 id_ordem_producao = 0;        // the selected raw-material line
    QString banda;                       // "1", "2", "A", "B" or other text
    qint64 id_registro_abate = 0;
    qint64 id_carcaca_pesagem = 0;
    qint64 minimoMesesCronologia = 0;
    qint64 maximoMesesCronologia = 0;
    bool habilitadoUE = false;
    QString operacaoOrdem;               // the order row's OPERACAO
    QString vFormaMovimentacao;
    QDate dataAbateOrdem;                // the order row's data_abate; null when empty
    std::optional<EtiquetaDestino> etiqueta;
};

// Everything the decision reads, loaded in the check's order.
struct DadosDestino {
    ExigenciasDestino exigencias;
    qint64 id_registro_abate = 0;        // after the look-up through the quartering
    qint64 id_carcaca_pesagem = 0;
    std::optional<RegistroAbateDestino> registro;
    QString loteDesclassificado;         // empty when not disqualified
    QList<ParProcedencia> pares;
    QList<LeituraPH> leituras;
    QList<MotivoDesclassificacao> motivos;
};

// The steps of the check, in their fixed order.
enum class EtapaDestino {
    Nenhuma,          // passed
    Carcaca,          // the carcass cannot be found
    Lote,             // disqualified slaughter lot
    Procedencia,      // origin pairs and Chile classes
    DataAbate,
    PH,
    Maturacao,
    Desclassificacao,
    Cronologia,
};

struct ResultadoDestino {
    bool aprovado = true;
    bool isento = false;                 // exempt: nothing checked
    EtapaDestino etapa = EtapaDestino::Nenhuma;
    QString mensagem;                    // line breaks are '\r'
    int tamanhoFonte = 0;
    // true: the screen's own dialog face (no sound of its own); false: the
    // message box, which plays the error sound when shown.
    bool dialogo = false;
    bool somErro = false;                // play the error sound as well
    bool regraGancheira = false;         // rack flag rule (the reader flag rule
                                         // and v_erro go with every refusal)
    QString v_mensagens_motivos;
    // What the screen keeps: the carcass found through the quartering.
    qint64 id_registro_abate = 0;
    qint64 id_carcaca_pesagem = 0;
};

// Side letter: "1" → "A", "2" → "B", other text kept.
QString ladoDestino(const QString& banda);

// Exempt from every check: a reprocessing order, movement form "S", or a box
// produced or received as such (label with a planning-table or reception
// item, a box number not beginning with "R", no quartering).
bool isentoDestino(const EntradaDestino& e);

// The pure decision: "passed", or the first failing step's message.
ResultadoDestino validarExigenciasDestino(const EntradaDestino& e, const DadosDestino& d);

// ---- loaders -------------------------------------------------------------

ExigenciasDestino carregarExigenciasDestino(qint64 idOrdemProducao, const QString& conexao = QStringLiteral("Data_Base"));
// The carcass record of Q_RegistroAbate, when there is one.
std::optional<RegistroAbateDestino> carregarRegistroAbate(qint64 idCarcacaPesagem, std::optional<qint64> idLoteEntrada,
                                                          const QString& lado,
                                                          const QString& conexao = QStringLiteral("Data_Base"));
QList<LeituraPH> carregarLeiturasPH(qint64 idRegistroAbate, const QString& conexao = QStringLiteral("Data_Base"));
// loteDesclassificadoDestino: the destination the slaughter lot is
// disqualified for, empty when none.
QString loteDesclassificadoDestino(qint64 idLoteAbate, qint64 idOrdemProducao,
                                   const QString& conexao = QStringLiteral("Data_Base"));
// Reads what the check needs for the screen's facts, skipping what the
// requirements make unnecessary.
DadosDestino carregarDadosDestino(const EntradaDestino& e, const QString& conexao = QStringLiteral("Data_Base"));

// The check as the screen runs it: carregarDadosDestino + validarExigenciasDestino.
ResultadoDestino verificarDestino(const QString& conexao, const EntradaDestino& e);

// ---- order rules ---------------------------------------------------------

// existeOrdemTendalAtiva: the company's active tendal table (highest id), or
// a refusal (message 27 with the error sound) and id 0.
struct ResultadoOrdemTendal {
    bool existe = false;
    qint64 id_tabela_pcp_tendal = 0;
    QString mensagem;
    int tamanhoFonte = 0;
    bool somErro = false;
};
ResultadoOrdemTendal existeOrdemTendalAtiva(qint64 codigoEmpresa, const QString& conexao = QStringLiteral("Data_Base"));

// definirFormaEntradaOrdem. The order's flags (both 0 when no order of the
// table has the product):
struct FlagsFormaEntrada {
    int ignora_pesagem_conferencia = 0;
    int ignora_leitura_etiqueta = 0;
};
// The product code is compared as text: codes need not be numbers.
FlagsFormaEntrada carregarFlagsFormaEntrada(qint64 idTabelaPcp, const QString& codigoProduto,
                                            const QString& conexao = QStringLiteral("Data_Base"));

// What "&Pesagem Automática" does when it is visible.
enum class AcaoPesagemAutomatica {
    Nada,
    Habilitar,            // enable it
    MarcarEDesabilitar,   // check and disable it (not on a Prix scale)
    HabilitarEMarcar,     // enable and check it (not on a Prix scale)
};
struct FormaEntradaOrdem {
    int modo = 0;                        // entry-mode index: 0 Balança, 2 Leitor, 3 Leitor e Balança
    bool mostrarBotaoLeitor = false;     // B_ConfLeitor
    QString lblMensagem;
    AcaoPesagemAutomatica pesagemAutomatica = AcaoPesagemAutomatica::Nada;
};
FormaEntradaOrdem decidirFormaEntradaOrdem(const FlagsFormaEntrada& f, const QString& vFormaMovimentacao,
                                           bool balancaPrix);

} // namespace vorta::pesagem
