#pragma once
// Every statement the weighing screen runs for its model, start-up, capture
// and tares. Each function returns the SQL text (lines for db::Query) with
// :NAME parameters; values are always bound, never put into the text.
// Weights come back as integer grams (columns suffixed _G, computed by the
// server from numeric, so no double round trip), next to the plain numeric
// column where the screen shows it.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vorta::db {
class Query;
}

namespace vorta::pesagem {

// A statement built at run time with the values it binds.
struct ComandoSql {
    QString texto;                              // empty: nothing to run
    QList<QPair<QString, QVariant>> parametros; // name (without ':') and value
    bool vazio() const { return texto.isEmpty(); }
};
// Sets the text and binds every value of a built statement on the query.
void prepararComando(db::Query& q, const ComandoSql& c);

namespace sql {

// The installation configuration and the company flags of the start-up:
// VERSAO_CONTROLE_ESTOQUE, UTILIZA_RENDIMENTO, ARQUIVO_BALANCA_DESOSSA,
// IMPRIMIR_ETQ_QUARTEIO, EXIGE_PRODUTO_MATERIA_PRIMA_OP, UTILIZA_CONTROLE_PRODUCAO
// (one row even without configuration or parameters). Parameter codigo_empresa.
QStringList configuracao();

// Raw-material lines offered in the order combo. Parameters ID_LINHA_PRODUCAO,
// DATA_DESOSSA (date), ID_PROCESSO (0 = any), TERMINAL, CONTROLA_PRODUCAO_TERMINAL.
// Columns DESCRICAO_OP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, ID_ORDEM_PRODUCAO,
// CODIGO_PRODUTO, ID_RECEPCAO_PRODUTO, CODIGO_UNIDADE_MEDIDA, FORMA_MOVIMENTACAO,
// IGNORA_LEITURA_ETIQUETA, ID_RECEPCAO_ITEM_RASTREADO, SITUACAO, SITUACAO_TABELA_PCP,
// SITUACAO_HISTORICO.
QStringList ordemProducao();

// Weighings of the order for the grid, newest first. Parameters
// ID_ORDEM_PRODUCAO, ID_LOCAL_PRODUCAO (0 = any place). Columns
// ID_PESAGEM_DESOSSA, DESCRICAO_PRODUTO, ESPECIE, NUMERO, PESO, PESO_G,
// TIPIFICACAO, QUALIDADE, DESCRICAO_LOTE, FORMA_ENTRADA, ENTRADA (decoded),
// ETIQUETA_RASTREABILIDADE, ID_LOTE_ENTRADA, DATA_MOVIMENTO.
QStringList principal();

// The three totals blocks in one row. Parameters ID_TABELA_PCP,
// CODIGO_PRODUTO, CODIGO_PRODUTO_PRINCIPAL (0 = any), TIPO_LINHA,
// DATA_PRODUCAO (date). Per block X in PROD, OP, DIA: X_QTD_REG (count),
// X_PESO_REG_G, X_QTD_PROD_MIL (thousandths), X_PESO_PROD_G, X_UNIDADE; a
// block that is not kept gives zeros. RESTANTES_G.
QStringList total();

// MAX(NUMERO) of the order, as NUMERO (null when none). Parameter ID_ORDEM_PRODUCAO.
QStringList numeroPesagem();

// Species released to the user. Parameters usuario, codigo_empresa, familia, ORIGEM.
QStringList especie();
QStringList siglaTipificacao();
QStringList qualidadeCarcaca();

// Company production parameters. Parameter codigo_empresa.
// LIMITE_PESO_MINIMO_MIL / LIMITE_PESO_MAXIMO_MIL are the percentages in thousandths.
QStringList parametros();
QStringList parametrosVendas();          // codigo_empresa
QStringList parametroNumeroEtiqueta();   // codigo_empresa
QStringList parametroConfigVorta();      // IMPRIMIR_ETQ_QUARTEIO
QStringList enderecamento();             // codigo_almoxarifado
// The operator's permissions: the row whose USERNAME matches the login
// (session_user). No parameter.
QStringList funcionario();

// Scales of the station: DESCRICAO_BALANCA, ID_BALANCA, ID_PARAMETRO_BALANCA_ITEM,
// PORTA, CHAVE_PORTA, COMUNICACAO, ID_PARAMETRO_BALANCA, PADRAO, INDICE, ordered by
// PADRAO descending. CHAVE_PORTA is the item's port (PORTA, or IP:IP_PORTA
// without one) and INDICE its 0-based rank among the station's distinct
// port keys sorted as the scale-ports statement sorts them, so both name a
// connection the same way. Parameters CODIGO_EMPRESA, NOME_ESTACAO.
QStringList balanca();
// One row per distinct port key of the station: INDICE, PORTA (the key),
// CHAVE_PORTA, ID_PARAMETRO_BALANCA_ITEM (the port's lowest item), COMUNICACAO.
QStringList portasBalanca();

// Company tares: TARA_FIXA_DESOSSA, TARA_CARRETILHA_G, TARA_GANCHEIRA_G. codigo_empresa.
QStringList tarasEmpresa();
// Product tares by CODIGO_PRODUTO: TARA_CARRETILHA_G, TARA_GANCHEIRA_G,
// TARA_BALANCIM_G, UTILIZA_RECIPIENTE_INDUSTRIAL, TARA_VARA_G.
QStringList tarasProduto();
// Containers: CODIGO, DESCRICAO, PESO, PESO_G, ID_RECIPIENTE_INDUSTRIAL by CODIGO.
QStringList recipienteIndustrial();
// Today's newest weighing of the line and product: ID_RECIPIENTE_INDUSTRIAL,
// CODIGO (of the container), QTDE_VARA. Parameters id_linha_producao, codigo_produto.
QStringList sugestaoRecipiente();
// PESO_BRUTO_G of a product. Parameter CODIGO_PRODUTO.
QStringList pesoBruto();

// Lot of the company by number with a family link: ID_PARAMETRO_LOTE,
// DESCRICAO. Parameters codigo_empresa, numero_lote, id_familia.
QStringList loteDaFamilia();
// Lot of the company by number: ID_PARAMETRO_LOTE, DESCRICAO. codigo_empresa, numero_lote.
QStringList loteDaEmpresa();
// Description of a product by code; with id_familia not null only products
// whose material belongs to the family. Parameters codigo_produto, id_familia.
QStringList descricaoProduto();

// The lot search of the search dialog: "Número Lote", "Descrição", "Empresa",
// "Origem", "Operação". Parameters codigo_empresa, usuario, id_especie_gado,
// id_familia (null = no family restriction).
QStringList pesquisaLote();

// Distinct ID_LAYOUT_EXP of the materials consumed by the order's weighings.
// Parameter ID_ORDEM_PRODUCAO.
QStringList etiquetasMaterial();
// Items of the barcode layout of a length: COLUNA_RELACIONADA, POSICAO,
// QTD_DIGITOS, ID_ITEM_PARAMETRO_CODIGO_BARRAS. Parameters CAMPO_CHAVE,
// COLUNA_RELACIONADA (empty = every item).
QStringList parametroCodigoBarras();
// PERMITIR_SUBST_MP_ENT_PROD of a line (ID_LINHA_PRODUCAO).
QStringList permitirSubstituicao();
// HABILITADO_UE of the company (codigo_empresa).
QStringList habilitadoUe();

// One column of the company's production parameters; `coluna` must come
// from colunaParametroProducao. Parameter codigo_empresa; column VALOR.
QStringList valorParametroProducao(const QString& coluna);

} // namespace sql

// The columns of vorta_pcp.parametros the screen may read one at a time,
// spelled as in the table; nullopt for anything else (the name never comes
// from outside the program, and anything not listed is refused).
std::optional<QString> colunaParametroProducao(const QString& nome);

// What decides the product candidates.
struct FiltroProdutos {
    double idTabelaPcp = 0;          // T: of the current order row
    QVariant sequencialProduto;      // S: of the current order row
    QVariant idFamilia;              // F: of the order row; null when none
    int versaoControleEstoque = 0;
    int utilizaRendimento = 0;
    int exigeMateriaPrimaOP = 0;
    int reclasProdutosEntrDesossa = 0;
    int permitirSubstMpEntProd = 0;  // of the line
};

// The product candidates: in the search form (FiltroPesquisa) the columns
// "Código" and "Descrição", otherwise forma_movimentacao, sequencial_produto,
// descricao, codigo_produto, tara_carretilha, tara_gancheira,
// apuracao_quantidade_expedida, tara_balancim (and their _G grams). Empty when
// the order's configuration offers no candidate list.
// Without a family, the substitutes of the raw-material case are left out
// (a substitute is only admissible within the order's family).
ComandoSql sqlBuscaProduto(const FiltroProdutos& f, bool FiltroPesquisa);

// 0 when absent or the statement fails. Throws std::invalid_argument for a
// column not in the allow-list.
double valorParametroProducao(const QString& conexao, double codigoEmpresa, const QString& coluna);
// habilitado_ue = 1 for the company.
bool verifica_habilitado_ue(const QString& conexao, double codigoEmpresa);

} // namespace vorta::pesagem
