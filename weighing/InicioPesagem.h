#pragma once
// The weighing screen's start-up and its order, product and lot choices as
// testable pieces: loaders that run the start-up reads on a named connection
// and return plain records, and pure rules that say what the screen shows.
// The screen applies them to its widgets in its own order and stays thin.
// Weights are integer grams.

#include "ConsultasPesagem.h"
#include "ContextoPesagem.h"
#include "EstadoPesagem.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace vorta::pesagem {

// ---- records read at start-up --------------------------------------------

// Installation configuration and company flags of the start-up (steps 4, 6, 12).
struct ConfiguracaoPesagem {
    int versaoControleEstoque = 0;
    int utiliza_rendimento = 0;
    int exigeMateriaPrimaOP = 0;
    int utiliza_controle_producao = 0; // 0 when empty or missing
    bool ProcessoEtiqueta = true;      // imprimir_etq_quarteio null or non-zero
    QString arquivo_balanca;
};
ConfiguracaoPesagem carregarConfiguracao(double codigoEmpresa, const QString& conexao = QStringLiteral("Data_Base"));

// Q_Parametros: the company's production parameters.
struct ParametrosProducao {
    bool encontrado = false;
    QString hora_inicio_dia;
    QString hora_atual;                 // "HH24:MI" of the server
    qint64 limite_peso_minimo_mil = 0;  // percent, thousandths
    qint64 limite_peso_maximo_mil = 0;
    QVariant pecas_maxima_gancheira;    // null when not set
    QString tipo_mov_quarteio_entrada;
    QString especie_relacionada_quarteio;
    int utiliza_quebra_frio_desossa = 0;
    int data_abate_mercado_destino = 0;
    int exige_produto_materia_prima_op = 0;
};
ParametrosProducao carregarParametros(double codigoEmpresa, const QString& conexao = QStringLiteral("Data_Base"));

// Q_Funcionario: the operator's permissions (all 0 when the login has no row).
struct PermissoesOperador {
    bool encontrado = false;
    int PERMITE_PESAGEM_DESOSSA_MANUAL = 0;
    int PERMITIR_PESAGEM_DESOSSA_AUT = 0;
    int PESAGEM_DESOSSA_MANUAL = 0;
    int PESAGEM_DESOSSA_LEITOR = 0;
};
PermissoesOperador carregarPermissoes(const QString& conexao = QStringLiteral("Data_Base"));

// Company fixed tares.
struct TarasEmpresa {
    bool encontrado = false;
    bool tara_fixa = false;             // TARA_FIXA_DESOSSA = 1
    qint64 tara_carretilha = 0;         // grams
    qint64 tara_gancheira = 0;
};
TarasEmpresa carregarTarasEmpresa(double codigoEmpresa, const QString& conexao = QStringLiteral("Data_Base"));

// Product tares and gross weight, grams.
struct TarasProduto {
    bool encontrado = false;
    qint64 tara_carretilha = 0;
    qint64 tara_gancheira = 0;
    qint64 tara_balancim = 0;
    qint64 tara_vara = 0;
    int utiliza_recipiente_industrial = 0;
    qint64 peso_bruto = 0;
};
TarasProduto carregarTarasProduto(const QString& codigoProduto, const QString& conexao = QStringLiteral("Data_Base"));

// One scale of the station (qryBalanca).
struct ItemBalanca {
    QString DESCRICAO_BALANCA;
    double ID_BALANCA = 0;
    double ID_PARAMETRO_BALANCA_ITEM = 0;
    QString PORTA;
    QString chavePorta;       // PORTA, or IP:IP_PORTA for a network scale without one
    QString COMUNICACAO;      // S or I
    double ID_PARAMETRO_BALANCA = 0;
    int PADRAO = 0;
    int INDICE = -1;          // rank of chavePorta among the station's ports
};
QList<ItemBalanca> carregarBalancas(double codigoEmpresa, const QString& estacao,
                                    const QString& conexao = QStringLiteral("Data_Base"));
// One connection per distinct port key of the station (the scale-ports statement).
struct PortaBalanca {
    int INDICE = 0;
    QString chavePorta;
    double ID_PARAMETRO_BALANCA_ITEM = 0; // the port's lowest item
    QString COMUNICACAO;
};
QList<PortaBalanca> carregarPortasBalanca(double codigoEmpresa, const QString& estacao,
                                          const QString& conexao = QStringLiteral("Data_Base"));

// AtualizaNumeroCarcaca: highest NUMERO of the order + 1, or 1.
qint64 proximoNumeroCarcaca(double idOrdemProducao, const QString& conexao = QStringLiteral("Data_Base"));

// One row of Q_OrdemProducao.
struct OrdemLista {
    double ID_ORDEM_PRODUCAO = 0;
    double ID_TABELA_PCP = 0;
    QVariant SEQUENCIAL_PRODUTO;
    QString CODIGO_PRODUTO;
    QString DESCRICAO_OP;
    QString FORMA_MOVIMENTACAO;
    QString SITUACAO;
};
struct FiltroOrdens {
    double idLinhaProducao = 0;
    QDate dataDesossa;
    double idProcesso = 0;       // 0 = any
    QString terminal;
    int controlaProducaoTerminal = 0;
};
// The filter of step 2 from the context (process only when the line has steps).
FiltroOrdens filtroOrdens(const ContextoPesagem& c);
QList<OrdemLista> carregarOrdens(const FiltroOrdens& f, const QString& conexao = QStringLiteral("Data_Base"));
// The candidate filter of the selected order: T and S from its row of the
// order list, F from production entry's order row, the configuration, the
// company's reclassification flag and the line's substitute flag.
FiltroProdutos filtroProdutos(const ContextoPesagem& c, const OrdemLista& atual, const ConfiguracaoPesagem& cfg,
                              int permitirSubstMpEntProd);
// PERMITIR_SUBST_MP_ENT_PROD of the line (0 when unset); production entry
// does not hand it over with the line row.
int permitirSubstituicao(double idLinhaProducao, const QString& conexao = QStringLiteral("Data_Base"));

// With stock-control version 2 the product chooses the raw-material line of
// the table: the listed order of that table with that product, if any.
std::optional<OrdemLista> ordemDoProduto(const QList<OrdemLista>& ordens, double idTabelaPcp, const QString& codigo);

// B_CarregarGRF's IN list 99, in its order: the destination's layout, the
// layouts of the materials consumed by the order's weighings, the line's
// entry label layout (null values left out).
QList<double> layoutsPacoteGrafico(double fpLayout, double idOrdemProducao, const QVariant& layoutLinha,
                                   const QString& conexao = QStringLiteral("Data_Base"));

// ---- start-up rules --------------------------------------------------------

// Step 8: the mode from the line's default and the order's slaughter date;
// `atual` stays for an unknown default.
int modoEntradaPadrao(const QString& formaEntradaPadrao, bool temDataAbate, int atual = ModoBalanca);

// Steps 8 and 10 together.
struct ModoEntradaInicial {
    int modo = ModoBalanca;
    bool manualHabilitado = false;   // the "Manual" item of the radio group
    bool automaticaVisivel = false;  // "&Pesagem Automática" shown (and checked)
};
ModoEntradaInicial derivarModoEntrada(const QString& formaEntradaPadrao, bool temDataAbate,
                                      const PermissoesOperador& p, bool prix, int atual = ModoBalanca);

// Product and lot fields by stock-control version (step 22).
struct RegrasProduto {
    bool grupoModoVisivel = true;       // cxRadioGroup1 and Label24
    bool loteSomenteLeitura = false;    // Edit4 read-only, SpeedButton12 disabled
    bool alterarProduto = false;        // apply produtoEditavel to Edit3/SpeedButton1
    bool produtoEditavel = false;
    bool desmarcarAutomatica = false;   // uncheck CheckBox1
    bool habilitarAutomatica = false;   // enable CheckBox1 (when visible)
};
RegrasProduto regrasProdutoInicio(int versaoControleEstoque, const QString& operacao,
                                  const QString& formaMovimentacao, int reclasProdutos);

// Choosing another order (the combo).
struct RegrasTrocaOrdem {
    bool limparProduto = false;
    bool alterarProduto = false;        // apply produtoEditavel
    bool produtoEditavel = false;
    bool mostrarPanelEtiqueta = false;
    bool desmarcarAutomatica = false;   // when CheckBox1 is visible
};
RegrasTrocaOrdem regrasTrocaOrdem(int versaoControleEstoque, const QString& operacao,
                                  const QString& formaMovimentacao, int reclasProdutos);

// Step 25.
struct VisibilidadePaineis {
    bool retornarMateriaPrima = false;  // btnRetornarMateriaPrima visible and enabled
    bool parar = false;                 // pnlParar
    bool dadosEspecie = false;          // pnlDadosEspecie
};
VisibilidadePaineis visibilidadePaineis(const LinhaContexto& l, const OrdemContexto& o,
                                        const ParametrosContexto& p);

// Step 17.
struct RegrasLote {
    bool habilitado = false;            // Edit4, SpeedButton12, SpeedButton13
    bool focoNoLote = false;            // else Edit3 gets the focus
    bool copiarLoteDaOrdem = false;
    QString numero;                     // Edit4 when copied
    QString descricao;                  // Label16 when copied
    double id_parametro_lote = 0;
};
RegrasLote regrasLote(int utilizaRendimento, const OrdemContexto& o);

// SpinGancheira limits: 1..pecas_maxima_gancheira, or the form's own 1..12
// when the parameter is null or not positive; value 1. The maximum is also
// the label check's most pieces a label may carry.
struct LimitesGancheira {
    int minimo = 1;
    int maximo = 12;
    int valor = 1;
};
LimitesGancheira limitesGancheira(const QVariant& pecasMaximaGancheira);

// The order the screen opens with (or the combo chose) must be one the
// order list offers; otherwise the refusal text (the screen closes at
// start-up, or the combo goes back).
std::optional<QString> verificarOrdem(const QList<OrdemLista>& ordens, double idOrdemProducao, double idTabelaPcp);
QString textoOrdemIndisponivel(double idTabelaPcp);

// LimpaDados: in the reader modes the next label must be read first (the
// capture flags are cleared) unless the order is reprocessing or moves its
// product freely ("S"); outside version 1 the weight and quantity fields
// return to 0 and 1.
struct RegrasLimpeza {
    bool fecharCaptura = false;        // Nova_Pesagem, PermiteGravar, Pesando := false
    bool zerarPesoEQuantidade = false; // Edit2 := 0, nEdtQtdManual := 1
};
RegrasLimpeza regrasLimpaDados(int modo, const QString& operacao, const QString& vFormaMovimentacao,
                               int versaoControleEstoque);

// F1 on an order whose raw-material lot is closed ('A') in a company without
// production control: the warning text (all controls but B_Sair then go
// disabled); nullopt when the weighing may open. Manual mode is not checked.
std::optional<QString> recusaAbrirPesagem(bool verificaFormaEntrada, int utilizaControleProducao,
                                          const QString& situacaoOrdem);
// The function keys act only while the order's lot is not closed.
bool teclasAtivas(const QString& situacaoOrdem);

// ---- product and lot fields --------------------------------------------------

// A product candidate (the candidate form of sqlBuscaProduto).
struct ProdutoCandidato {
    QString codigo_produto;
    QString descricao;
    QString forma_movimentacao;
    double sequencial_produto = 0;
    qint64 tara_carretilha = 0;  // grams
    qint64 tara_gancheira = 0;
    qint64 tara_balancim = 0;
    int apuracao_quantidade_expedida = 0;
};
// Runs sqlBuscaProduto's candidate form; empty when the statement is empty.
// `temLista` tells the two empties apart.
QList<ProdutoCandidato> carregarCandidatos(const FiltroProdutos& f, bool* temLista = nullptr,
                                           const QString& conexao = QStringLiteral("Data_Base"));

// Edit3Exit's decision.
struct DecisaoProduto {
    enum Tipo {
        Nada,               // empty or "0": only the last step
        Encontrado,         // the code is a candidate
        NaoCandidato,       // candidates exist, the code is not one: refuse
        SemCandidatosV2,    // no candidate list, version 2: refuse
        SemCandidatosV1,    // no candidate list, version 1: refuse, focus Edit3
        SemCandidatosOutra  // no candidate list, other versions: Label13 := "-"
    };
    Tipo tipo = Nada;
    QString mensagem;            // message (20) to show; empty for none
    bool parar = false;          // the handler stops here (the totals are not refreshed)
    bool copiarLote = false;     // step 2: Edit4/Label16 := the order's lot
    QString codigoProdutoOld;    // new value
    bool limpar = false;         // clean-up: Edit6, CodBarra, LimpaDados, Edit3 when read-only
    bool v_erro = false;
    bool novaPesagem = false;    // Nova_Pesagem := true, ValidandoPallet := false
    bool desabilitarF1 = false;
    std::optional<ProdutoCandidato> produto;
};
DecisaoProduto decidirProduto(const QString& codigo, const QList<ProdutoCandidato>& candidatos, bool temLista,
                              int versaoControleEstoque, bool erroUSB, const QString& codigoProdutoOld,
                              const OrdemContexto& ordem);

// Edit4Exit.
struct DecisaoLote {
    bool executar = false;        // only a typed lot with stock-control version 1
    double id_parametro_lote = 0;
    QString descricao;            // Label16
    bool habilitarF1 = false;
    bool desabilitarF1 = false;
    QString erro;                 // error box text; empty for none
};
DecisaoLote decidirLote(const QString& numeroLote, int versaoControleEstoque, int utilizaRendimento,
                        int modo, double codigoEmpresa, const OrdemContexto& ordem,
                        const QString& conexao = QStringLiteral("Data_Base"));

// The tares a found product brings (Edit3Exit, container panel hidden): the
// product's trolley and hook-rack tares when positive, else the company's
// when it fixes its tares, else the field keeps its value (nullopt). The
// balance-beam tare is always the product's. Grams.
struct TarasProdutoEscolhido {
    std::optional<qint64> carretilha;
    std::optional<qint64> gancheira;
    qint64 balancim = 0;
};
TarasProdutoEscolhido tarasProdutoEscolhido(const ProdutoCandidato& p, const TarasEmpresa& empresa, bool tara_fixa);

// PesoMinimo from the product's gross weight and the company's percentage
// (thousandths), grams rounded half up.
qint64 pesoMinimo(qint64 pesoBruto, qint64 limitePesoMinimoMil);

} // namespace vorta::pesagem
