/*
 * Builds the SQL text of the deboning weighing screen and runs two of its small lookups. The
 * functions in namespace sql return a query as a list of lines with named parameters, for a
 * db::Query to take through setSql. sqlBuscaProduto assembles the product search from UNION ALL
 * arms chosen by the stock control version and the production flags, and lists only the parameters
 * its text uses; prepararComando then loads such a ComandoSql into a query. Weights, tares and
 * limits are also returned as integer thousandths computed by the server (mil), so the screen can
 * compare them as integers. colunaParametroProducao is the whitelist that lets a column name reach
 * SQL text.
 */
#include "ConsultasPesagem.h"

#include "Database.h"

#include <stdexcept>

namespace vorta::pesagem {

namespace {

// Every literal goes through UTF-8 because several of them hold accented text, such as 'Balança'
// or the "Número Lote" caption.
QString L(const char* s) { return QString::fromUtf8(s); }

// Grams (or thousandths) of a numeric expression, computed by the server.
QString mil(const QString& expr) { return QStringLiteral("CAST(ROUND((") + expr + QStringLiteral(") * 1000) AS bigint)"); }

// The scale items of a station with the key that names their connection:
// the serial port, or host:port for a network scale without one.
QStringList itensEstacao()
{
    // The text opens a WITH and closes only CTE I, so a caller must append either ", <next CTE>"
    // or a SELECT. CHAVE_PORTA is the serial port when PORTA is non-empty, else IP || ':' ||
    // IP_PORTA; a NULL in either part makes the concatenation NULL and the key falls to ''. For
    // example, PORTA '' with host H and port 4001 gives 'H:4001'. Items whose key ends up '' all
    // share that one key.
    return {
        L("WITH I AS ("),
        L("  SELECT /*ROTINASBALANCA*/ PBI.ID_PARAMETRO_BALANCA_ITEM, PBI.ID_BALANCA, PBI.PADRAO, PBI.COMUNICACAO,"),
        L("         PBI.PORTA, PBI.ID_PARAMETRO_BALANCA, B.DESCRICAO_BALANCA,"),
        L("         COALESCE(NULLIF(PBI.PORTA, ''), PBI.IP || ':' || PBI.IP_PORTA, '') AS CHAVE_PORTA"),
        L("    FROM VORTA_PCP.PARAMETRO_BALANCA PB"),
        L("    JOIN VORTA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA"),
        L("    LEFT JOIN VORTA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA"),
        L("   WHERE PB.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        L("     AND PB.ESTACAO = :NOME_ESTACAO)"),
    };
}

// This is the single column list of every product arm, so the UNION ALL arms of sqlBuscaProduto
// line up column for column, and the outer list there can name these columns.
const QString kColunasProduto = QStringLiteral(
    "P.FORMA_MOVIMENTACAO, P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.CODIGO_PRODUTO, P.TARA_CARRETILHA, "
    "P.TARA_GANCHEIRA, P.APURACAO_QUANTIDADE_EXPEDIDA, P.TARA_BALANCIM");

// The sequencial argument is spliced in as SQL text, so only column expressions may be passed
// here, never user input. existeOrdem("P.SEQUENCIAL_PRODUTO", true) gives "EXISTS (SELECT 1 FROM
// ... O WHERE O.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND O.ID_TABELA_PCP =
// CAST(:ID_TABELA_PCP AS numeric) AND O.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS
// numeric))".
QString existeOrdem(const QString& sequencial, bool comMateriaPrima)
{
    QString s = QStringLiteral("EXISTS (SELECT 1 FROM VORTA_PCP.ORDEM_PRODUCAO O WHERE O.SEQUENCIAL_PRODUTO = ")
                + sequencial + QStringLiteral(" AND O.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS numeric)");
    // With the raw-material condition, the product must be the order's own raw material
    // (:SEQUENCIAL_PRODUTO), and not merely any product with an order in the table.
    if (comMateriaPrima)
        s += QStringLiteral(" AND O.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS numeric)");
    // This closes the parenthesis opened after EXISTS; the optional condition must be added before
    // it.
    return s + QStringLiteral(")");
}

// The material expression is spliced as text, as in existeOrdem. It holds the row to materials
// that belong to family :ID_FAMILIA.
QString daFamilia(const QString& material)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM VORTA_PCP.FAMILIA_MATERIA_PRIMA FMP WHERE FMP.CODIGO_MATERIAL = ")
           + material + QStringLiteral(" AND FMP.ID_FAMILIA = CAST(:ID_FAMILIA AS numeric))");
}

// Offers every product that has an order in the PCP table :ID_TABELA_PCP.
QString selectProdutosOrdem()
{
    return QStringLiteral("SELECT ") + kColunasProduto + QStringLiteral(" FROM VORTA_VEN.PRODUTO P WHERE ")
           + existeOrdem(QStringLiteral("P.SEQUENCIAL_PRODUTO"), false);
}

// Offers only the raw-material product of the order, which needs both :ID_TABELA_PCP and
// :SEQUENCIAL_PRODUTO.
QString selectMateriaPrima()
{
    return QStringLiteral("SELECT ") + kColunasProduto + QStringLiteral(" FROM VORTA_VEN.PRODUTO P WHERE ")
           + existeOrdem(QStringLiteral("P.SEQUENCIAL_PRODUTO"), true);
}

// Offers the products of the family; with comMateriaPrima it also narrows them to the order's raw
// material, so the result is empty unless that product is in the family.
QString selectFamilia(bool comMateriaPrima)
{
    QString s = QStringLiteral("SELECT ") + kColunasProduto + QStringLiteral(" FROM VORTA_VEN.PRODUTO P WHERE ")
                + daFamilia(QStringLiteral("P.CODIGO_MATERIAL"));
    if (comMateriaPrima)
        s += QStringLiteral(" AND ") + existeOrdem(QStringLiteral("P.SEQUENCIAL_PRODUTO"), true);
    return s;
}

// Offers parent products flagged ROMANEIO_COMPOSICAO = 0 that have exactly one composition row,
// where that single child has an order in the table. The COUNT(*) = 1 subquery keeps the CP join
// at one row per parent.
QString selectComposicoes()
{
    return QStringLiteral("SELECT ") + kColunasProduto
           + QStringLiteral(" FROM VORTA_VEN.PRODUTO P"
                            " JOIN VORTA_VEN.COMPOSICAO CP ON CP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"
                            " JOIN VORTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO_FILHO"
                            " WHERE P.ROMANEIO_COMPOSICAO = 0"
                            " AND (SELECT COUNT(*) FROM VORTA_VEN.COMPOSICAO C2"
                            " WHERE C2.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO) = 1 AND ")
           + existeOrdem(QStringLiteral("CP.SEQUENCIAL_PRODUTO_FILHO"), false);
}

// Offers substitute materials of technical sheet items marked ALTERACAO_PRODUCAO = 1. The sheet
// must belong to a product listed in the PCP table, and the product of the item's main material
// must be the order's raw material. The P, PP and MP aliases all read VORTA_VEN.PRODUTO in
// different roles.
QString selectSubstitutos(bool daFamiliaDaOrdem)
{
    QString s = QStringLiteral("SELECT ") + kColunasProduto
                + QStringLiteral(
                    " FROM VORTA_VEN.PRODUTO P"
                    " JOIN VORTA_PCP.FICHA_TECNICA_ITEM_SUB FTIS ON FTIS.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
                    " JOIN VORTA_PCP.FICHA_TECNICA_ITEM FTI ON FTI.ID_FICHA_TECNICA_ITEM = FTIS.ID_FICHA_TECNICA_ITEM"
                    " AND FTI.ALTERACAO_PRODUCAO = 1"
                    " JOIN VORTA_VEN.PRODUTO PP ON PP.ID_FICHA_TECNICA = FTI.ID_FICHA_TECNICA"
                    " JOIN VORTA_PCP.ITEM_TABELA_PCP ITP ON ITP.SEQUENCIAL_PRODUTO = PP.SEQUENCIAL_PRODUTO"
                    " AND ITP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS numeric)"
                    " JOIN VORTA_VEN.PRODUTO MP ON MP.CODIGO_MATERIAL = FTI.CODIGO_MATERIAL"
                    " WHERE ")
                + existeOrdem(QStringLiteral("MP.SEQUENCIAL_PRODUTO"), true);
    // Only this branch ties the substitute itself to :ID_FAMILIA.
    if (daFamiliaDaOrdem)
        s += QStringLiteral(" AND ") + daFamilia(QStringLiteral("P.CODIGO_MATERIAL"));
    return s;
}

} // namespace

// close() comes first so a query that is still open can take new text. Parameters are set by name
// in list order, so each name must occur in c.texto; sqlBuscaProduto only lists names whose
// placeholders are present.
void prepararComando(db::Query& q, const ComandoSql& c)
{
    q.close();
    q.setSql(c.texto);
    for (const auto& [nome, valor] : c.parametros)
        q.paramByName(nome).setValue(valor);
}

namespace sql {

// FROM (SELECT 1) with LEFT JOIN ... ON TRUE yields a row even when CONFIG_VORTA is empty or the
// company has no PARAMETROS row; the missing columns are then NULL, and UTILIZA_RENDIMENTO becomes
// 0.
QStringList configuracao()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ C.VERSAO_CONTROLE_ESTOQUE, COALESCE(C.UTILIZA_RENDIMENTO, 0) AS UTILIZA_RENDIMENTO,"),
        L("       C.ARQUIVO_BALANCA_DESOSSA, C.IMPRIMIR_ETQ_QUARTEIO,"),
        L("       P.EXIGE_PRODUTO_MATERIA_PRIMA_OP, P.UTILIZA_CONTROLE_PRODUCAO"),
        L("  FROM (SELECT 1) X"),
        L("  LEFT JOIN VORTA.CONFIG_VORTA C ON TRUE"),
        L("  LEFT JOIN VORTA_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = :codigo_empresa"),
    };
}

// Lists the orders of a production line for one date. An :ID_PROCESSO of 0 accepts any process,
// and a NULL process on the order counts as 0. With :CONTROLA_PRODUCAO_TERMINAL non-zero, only
// orders linked through ORDEM_PRODUCAO_TERMINAL to a scale parameter of station :TERMINAL remain.
// For table 57 and product 1001 'X', DESCRICAO_OP is 'OP: 57 -  Produto: 1001 - X', cut to 200
// characters; an order without a product shows the table's description instead.
QStringList ordemProducao()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/"),
        L("       SUBSTR('OP: ' || TP.ID_TABELA_PCP || ' - ' ||"),
        L("              CASE WHEN P.SEQUENCIAL_PRODUTO IS NULL THEN TP.DESCRICAO"),
        L("                   ELSE ' Produto: ' || P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO END, 1, 200) AS DESCRICAO_OP,"),
        L("       TP.ID_TABELA_PCP, O.SEQUENCIAL_PRODUTO, O.ID_ORDEM_PRODUCAO, P.CODIGO_PRODUTO,"),
        L("       O.ID_RECEPCAO_PRODUTO, O.CODIGO_UNIDADE_MEDIDA, P.FORMA_MOVIMENTACAO, O.IGNORA_LEITURA_ETIQUETA,"),
        L("       O.ID_RECEPCAO_ITEM_RASTREADO, O.SITUACAO,"),
        L("       SUBSTR(S.SITUACAO_TABELA_PCP, 1, 30) AS SITUACAO_TABELA_PCP,"),
        L("       SUBSTR(S.SITUACAO_HISTORICO, 1, 1) AS SITUACAO_HISTORICO"),
        L("  FROM VORTA_PCP.TABELA_PCP TP"),
        L("  JOIN VORTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO"),
        L("  JOIN VORTA_PCP.ORDEM_PRODUCAO O ON O.ID_TABELA_PCP = TP.ID_TABELA_PCP"),
        L("  LEFT JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"),
        L("  LEFT JOIN VORTA_PCP.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = TP.CODIGO_EMPRESA"),
        L("  LEFT JOIN LATERAL PKG_HISTORICO_HORAS_TABELA_PCP.SITUACOES(TP.ID_TABELA_PCP) S ON TRUE"),
        L(" WHERE TP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        L("   AND O.DATA = :DATA_DESOSSA"),
        L("   AND (CAST(:ID_PROCESSO AS numeric) = 0 OR COALESCE(O.ID_PROCESSO, 0) = CAST(:ID_PROCESSO AS numeric))"),
        L("   AND (CAST(:CONTROLA_PRODUCAO_TERMINAL AS numeric) = 0"),
        L("        OR EXISTS (SELECT 1"),
        L("                     FROM VORTA_PCP.ORDEM_PRODUCAO_TERMINAL OPT"),
        L("                     JOIN VORTA_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA"),
        L("                    WHERE OPT.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO"),
        L("                      AND PB.ESTACAO = :TERMINAL))"),
        L(" ORDER BY TP.PRIORIDADE, TP.ID_TABELA_PCP, P.CODIGO_PRODUTO, O.ID_ORDEM_PRODUCAO"),
    };
}

// Lists the weighings of an order, newest number first, with ties broken by the newest id. An
// :ID_LOCAL_PRODUCAO of 0 means every location. A NULL FORMA_ENTRADA reads as 'B' ('Balança').
// PESO_G is mil(PESO): 12.3456 kg becomes ROUND(12345.6) = 12346.
QStringList principal()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ PD.ID_PESAGEM_DESOSSA, PR.DESCRICAO AS DESCRICAO_PRODUTO,"),
        L("       E.DESCRICAO AS ESPECIE, PD.NUMERO, PD.PESO, ") + mil(L("PD.PESO")) + L(" AS PESO_G,"),
        L("       T.DESCRICAO AS TIPIFICACAO, Q.DESCRICAO AS QUALIDADE, PL.DESCRICAO AS DESCRICAO_LOTE,"),
        L("       PD.FORMA_ENTRADA,"),
        L("       CASE COALESCE(PD.FORMA_ENTRADA, 'B') WHEN 'B' THEN 'Balança' WHEN 'M' THEN 'Manual'"),
        L("            WHEN 'L' THEN 'Leitor' WHEN 'A' THEN 'Leitor/Bal' END AS ENTRADA,"),
        L("       PD.ETIQUETA_RASTREABILIDADE, PD.ID_LOTE_ENTRADA, PD.DATA_MOVIMENTO"),
        L("  FROM VORTA_PEC.PESAGEM_DESOSSA PD"),
        L("  LEFT JOIN VORTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = PD.ID_ESPECIE_GADO"),
        L("  LEFT JOIN VORTA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = PD.ID_PARAMETRO_LOTE"),
        L("  LEFT JOIN VORTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO"),
        L("  LEFT JOIN VORTA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = PD.ID_TIPIFICACAO_GADO"),
        L("  LEFT JOIN VORTA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = PD.ID_QUALIDADE_CARCACA"),
        L(" WHERE PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
        L("   AND (CAST(:ID_LOCAL_PRODUCAO AS integer) = 0 OR PD.ID_LOCAL_PRODUCAO = CAST(:ID_LOCAL_PRODUCAO AS integer))"),
        L(" ORDER BY PD.NUMERO DESC, PD.ID_PESAGEM_DESOSSA DESC"),
    };
}

QStringList total()
{
    // Per raw-material line: what was weighed (from the order index alone)
    // and what is to be produced. A product without a gross weight counts
    // as 1 kg per piece, also when its gross weight is 0 (a division by it
    // would fail the whole screen).
    auto linhas = [](const QString& filtro) {
        // An example for an order of 10 in unit 'UN' with PESO_BRUTO 2.5: PESO_PROD 25.000 and
        // QTD_PROD 10. For 30 in 'KG' with the same product: PESO_PROD 30 and QTD_PROD 12.000. QTD
        // and PESO come from the LATERAL count and sum of the order's weighings, which give 0 and
        // 0 when the order has none.
        return QStringList{
            L("  SELECT TP.ORIGEM, COALESCE(LP.PERMITIR_SUBST_MP_ENT_PROD, 0) AS SUBST, PR.CODIGO_PRODUTO,"),
            L("         UPPER(COALESCE(O.CODIGO_UNIDADE_MEDIDA, 'UN')) AS UNIDADE, O.QUANTIDADE, W.QTD, W.PESO,"),
            L("         ROUND(CASE WHEN UPPER(COALESCE(O.CODIGO_UNIDADE_MEDIDA, 'UN')) = 'KG' THEN O.QUANTIDADE"),
            L("                    ELSE O.QUANTIDADE * COALESCE(PR.PESO_BRUTO, 1) END, 3) AS PESO_PROD,"),
            L("         ROUND(CASE WHEN UPPER(COALESCE(O.CODIGO_UNIDADE_MEDIDA, 'UN')) = 'KG'"),
            L("                    THEN O.QUANTIDADE / COALESCE(NULLIF(PR.PESO_BRUTO, 0), 1)"),
            L("                    ELSE O.QUANTIDADE END, 3) AS QTD_PROD"),
            L("    FROM VORTA_PCP.TABELA_PCP TP"),
            L("    JOIN VORTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO"),
            L("    JOIN VORTA_PCP.ORDEM_PRODUCAO O ON O.ID_TABELA_PCP = TP.ID_TABELA_PCP"),
            L("    LEFT JOIN VORTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"),
            L("    CROSS JOIN LATERAL (SELECT COUNT(*) AS QTD, COALESCE(SUM(P.PESO), 0) AS PESO"),
            L("                          FROM VORTA_PEC.PESAGEM_DESOSSA P"),
            L("                         WHERE P.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO) W"),
            L("   WHERE ") + filtro,
        };
    };
    // C holds the lines of the selected PCP table. MATERIALIZED makes the server compute it once,
    // although BP and BO both read it.
    QStringList s{L("WITH C AS MATERIALIZED (")};
    s << linhas(L("TP.ID_TABELA_PCP = :ID_TABELA_PCP"));
    s << L("), D AS MATERIALIZED (");
    // D holds every planned ('P') table of the production date, and is empty when :TIPO_LINHA is
    // 'I'; a NULL :TIPO_LINHA counts as ''.
    s << linhas(L("TP.DATA_PROGRAMACAO = :DATA_PRODUCAO AND TP.ORIGEM = 'P'"
                  " AND COALESCE(CAST(:TIPO_LINHA AS varchar), '') <> 'I'"));
    // BP matches the lines of :CODIGO_PRODUTO when substitution is off. When it is on, it matches
    // the lines of :CODIGO_PRODUTO_PRINCIPAL, or every line when that is NULL, '0' or ''. Origin
    // 'I' lines add their raw QUANTIDADE to PESO_PROD and nothing to QTD_PROD. Grouping by unit,
    // HAVING and LIMIT 1 keep the first unit in sort order that has anything to produce. BO and BD
    // aggregate without GROUP BY, so each gives at most one row, and none when its HAVING fails.
    s << L("), BP AS (")
      << L("  SELECT UNIDADE, SUM(QTD) AS QTD_REG, SUM(PESO) AS PESO_REG,")
      << L("         SUM(CASE WHEN ORIGEM = 'I' THEN 0 ELSE COALESCE(QTD_PROD, 0) END) AS QTD_PROD,")
      << L("         SUM(CASE WHEN ORIGEM = 'I' THEN COALESCE(QUANTIDADE, 0) ELSE COALESCE(PESO_PROD, 0) END) AS PESO_PROD")
      << L("    FROM C")
      << L("   WHERE (SUBST = 0 AND CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar))")
      << L("      OR (SUBST = 1 AND (COALESCE(CAST(:CODIGO_PRODUTO_PRINCIPAL AS varchar), '0') IN ('0', '')")
      << L("                         OR CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO_PRINCIPAL AS varchar)))")
      << L("   GROUP BY UNIDADE")
      << L("  HAVING SUM(CASE WHEN ORIGEM = 'I' THEN COALESCE(QUANTIDADE, 0) ELSE COALESCE(PESO_PROD, 0) END) > 0")
      << L("   ORDER BY UNIDADE")
      << L("   LIMIT 1")
      << L("), BO AS (")
      << L("  SELECT SUM(QTD) AS QTD_REG, SUM(PESO) AS PESO_REG, SUM(COALESCE(QTD_PROD, 0)) AS QTD_PROD,")
      << L("         SUM(COALESCE(PESO_PROD, 0)) AS PESO_PROD")
      << L("    FROM C WHERE COALESCE(ORIGEM, '') <> 'I'")
      << L("  HAVING SUM(COALESCE(QTD_PROD, 0)) > 0")
      << L("), BD AS (")
      << L("  SELECT SUM(QTD) AS QTD_REG, SUM(PESO) AS PESO_REG, SUM(COALESCE(QTD_PROD, 0)) AS QTD_PROD,")
      << L("         SUM(COALESCE(PESO_PROD, 0)) AS PESO_PROD")
      << L("    FROM D")
      << L("  HAVING SUM(COALESCE(PESO_PROD, 0)) > 0")
      << L(")")
      << L("SELECT /*PESAGEMDESOSSADETALHE*/");
    // Four columns are written for each block, with prefix PROD reading BP, OP reading BO and DIA
    // reading BD. For OP this gives "COALESCE(CAST(ROUND((BO.PESO_REG) * 1000) AS bigint), 0) AS
    // OP_PESO_REG_G,". The trailing comma is followed by the columns written below.
    for (const char* b : {"PROD", "OP", "DIA"}) {
        const QString a = QString::fromLatin1(b);
        const QString t = a == QLatin1String("PROD") ? L("BP") : a == QLatin1String("OP") ? L("BO") : L("BD");
        s << L("       COALESCE(") + t + L(".QTD_REG, 0) AS ") + a + L("_QTD_REG,")
          << L("       COALESCE(") + mil(t + L(".PESO_REG")) + L(", 0) AS ") + a + L("_PESO_REG_G,")
          << L("       COALESCE(") + mil(t + L(".QTD_PROD")) + L(", 0) AS ") + a + L("_QTD_PROD_MIL,")
          << L("       COALESCE(") + mil(t + L(".PESO_PROD")) + L(", 0) AS ") + a + L("_PESO_PROD_G,");
    }
    // Joining the three blocks to the single row X ON TRUE always returns one row, with 0 for a
    // block that has no row. RESTANTES_G is BP's weight to produce minus the weight already
    // weighed, in thousandths: for 25 kg planned and 7.5 kg weighed it is 17500.
    s << L("       COALESCE(BP.UNIDADE, '') AS PROD_UNIDADE, 'PC' AS OP_UNIDADE, 'PC' AS DIA_UNIDADE,")
      << L("       COALESCE(") + mil(L("BP.PESO_PROD - BP.PESO_REG")) + L(", 0) AS RESTANTES_G")
      << L("  FROM (SELECT 1) X")
      << L("  LEFT JOIN BP ON TRUE")
      << L("  LEFT JOIN BO ON TRUE")
      << L("  LEFT JOIN BD ON TRUE");
    return s;
}

// MAX over no rows still returns one row, so an order with no weighing gives NUMERO NULL rather
// than an empty result.
QStringList numeroPesagem()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ MAX(NUMERO) AS NUMERO"),
        L("  FROM VORTA_PEC.PESAGEM_DESOSSA"),
        L(" WHERE ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
    };
}

// Lists the species reachable through a lot parameter of the company that :usuario matches with
// LIKE. The family condition applies only when CONFIG_VORTA has UTILIZA_RENDIMENTO set and :ORIGEM
// is not 'T'; a missing config row counts as 0.
QStringList especie()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ E.ID_ESPECIE_GADO, E.DESCRICAO"),
        L("  FROM VORTA_PEC.ESPECIE_GADO E"),
        L(" WHERE EXISTS (SELECT 1"),
        L("                 FROM VORTA_PCP.PARAMETRO_LOTE PL"),
        L("                 JOIN VORTA_PCP.PARAMETRO_LOTE_USUARIO PLU ON PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"),
        L("                 JOIN VORTA_PCP.PARAMETRO_LOTE_ESPECIE PLE ON PLE.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"),
        L("                WHERE PLE.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO"),
        L("                  AND PL.CODIGO_EMPRESA = :codigo_empresa"),
        L("                  AND PLU.USUARIO LIKE CAST(:usuario AS varchar)"),
        L("                  AND (COALESCE((SELECT C.UTILIZA_RENDIMENTO FROM VORTA.CONFIG_VORTA C), 0) = 0"),
        L("                       OR COALESCE(CAST(:ORIGEM AS varchar), '') = 'T'"),
        L("                       OR EXISTS (SELECT 1 FROM VORTA_PCP.FAMILIA_LOTE FL"),
        L("                                   WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"),
        L("                                     AND FL.ID_FAMILIA = CAST(:familia AS numeric))))"),
        L(" ORDER BY E.ID_ESPECIE_GADO"),
    };
}

// Lists every classification, ordered by id, with its discount and abbreviation.
QStringList siglaTipificacao()
{
    return {L("SELECT /*PESAGEMDESOSSADETALHE*/ ID_TIPIFICACAO_GADO, DESCRICAO, DESCONTO, SIGLA"),
            L("  FROM VORTA_PEC.TIPIFICACAO_GADO ORDER BY ID_TIPIFICACAO_GADO")};
}

// Lists every carcass quality, ordered by id.
QStringList qualidadeCarcaca()
{
    return {L("SELECT /*PESAGEMDESOSSADETALHE*/ ID_QUALIDADE_CARCACA, DESCRICAO"),
            L("  FROM VORTA_PEC.QUALIDADE_CARCACA ORDER BY ID_QUALIDADE_CARCACA")};
}

// HORA_ATUAL comes from the server clock as HH24:MI. The weight limits come both raw and in
// thousandths, so a gross 12.346 kg can be checked as 12346 against them. There is no row when the
// company has no PARAMETROS.
QStringList parametros()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ P.HORA_INICIO_DIA, TO_CHAR(VORTA.SYSDATE(), 'HH24:MI') AS HORA_ATUAL,"),
        L("       P.LIMITE_PESO_MINIMO, P.LIMITE_PESO_MAXIMO,"),
        L("       ") + mil(L("P.LIMITE_PESO_MINIMO")) + L(" AS LIMITE_PESO_MINIMO_MIL,"),
        L("       ") + mil(L("P.LIMITE_PESO_MAXIMO")) + L(" AS LIMITE_PESO_MAXIMO_MIL,"),
        L("       P.PECAS_MAXIMA_GANCHEIRA, P.TIPO_MOV_QUARTEIO_ENTRADA,"),
        L("       TM.ESPECIE_RELACIONADA AS ESPECIE_RELACIONADA_QUARTEIO,"),
        L("       P.UTILIZA_QUEBRA_FRIO_DESOSSA, P.DATA_ABATE_MERCADO_DESTINO, P.EXIGE_PRODUTO_MATERIA_PRIMA_OP"),
        L("  FROM VORTA_PCP.PARAMETROS P"),
        L("  LEFT JOIN VORTA_MAT.TIPO_MOVIMENTACAO TM ON TM.TIPO_MOVIMENTO = P.TIPO_MOV_QUARTEIO_ENTRADA"),
        L(" WHERE P.CODIGO_EMPRESA = :codigo_empresa"),
    };
}

// Returns the company's returns warehouse; its description and flag are NULL when the warehouse
// code matches nothing.
QStringList parametrosVendas()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ V.ALMOXARIFADO_DEVOLUCAO, A.DESCRICAO AS DESCRICAO_ALMOXARIFADO, A.DEVOLUCAO"),
        L("  FROM VORTA_VEN.PARAMETROS V"),
        L("  LEFT JOIN VORTA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = V.ALMOXARIFADO_DEVOLUCAO"),
        L(" WHERE V.CODIGO_EMPRESA = :codigo_empresa"),
    };
}

// PNE.* returns every column of the label numbering parameter. The inner join to EMPRESA adds SIF
// and drops the row when the company is missing there.
QStringList parametroNumeroEtiqueta()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ PNE.*, E.SIF"),
        L("  FROM VORTA_PCP.PARAMETRO_NUMERO_ETIQUETA PNE"),
        L("  JOIN VORTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PNE.CODIGO_EMPRESA"),
        L(" WHERE PNE.CODIGO_EMPRESA = :codigo_empresa"),
    };
}

// There is no WHERE here, so this returns one row per CONFIG_VORTA row, and none when that table
// is empty.
QStringList parametroConfigVorta()
{
    return {L("SELECT /*PESAGEMDESOSSADETALHE*/ IMPRIMIR_ETQ_QUARTEIO FROM VORTA.CONFIG_VORTA")};
}

// Lists the addresses of one warehouse in their BUSCA order.
QStringList enderecamento()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ ID_ENDERECO_ALMOXARIFADO, DESCRICAO"),
        L("  FROM VORTA_MAT.ENDERECO_ALMOXARIFADO"),
        L(" WHERE CODIGO_ALMOXARIFADO = :codigo_almoxarifado"),
        L(" ORDER BY BUSCA"),
    };
}

// For example, login 'op_1' as a LIKE pattern also matches 'opx1'; the ORDER BY puts the exact
// 'op_1' row first, and LIMIT 1 keeps just that row.
QStringList funcionario()
{
    // The login's own row first: a login spelled with "_" would otherwise
    // take the rights of whichever employee its pattern matches first.
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ PERMITE_PESAGEM_DESOSSA_MANUAL, PERMITIR_PESAGEM_DESOSSA_AUT,"),
        L("       PESAGEM_DESOSSA_MANUAL, PESAGEM_DESOSSA_LEITOR"),
        L("  FROM VORTA_RH.FUNCIONARIO"),
        L(" WHERE USERNAME LIKE TRIM(SESSION_USER)"),
        L(" ORDER BY CASE WHEN USERNAME = TRIM(SESSION_USER) THEN 0 ELSE 1 END, ID_FUNCIONARIO"),
        L(" LIMIT 1"),
    };
}

// Returns every scale item of the station with INDICE, the 0-based rank of its port key among the
// distinct keys in byte order (COLLATE "C"). This is the same numbering portasBalanca gives, so an
// item's INDICE names its port row: keys 'COM1', 'COM3' and 'H:4001' get 0, 1 and 2. Default items
// come first, with a NULL PADRAO counted as 1, then items in id order.
QStringList balanca()
{
    QStringList s = itensEstacao();
    s << L(", P AS (SELECT CHAVE_PORTA, CAST(ROW_NUMBER() OVER (ORDER BY CHAVE_PORTA COLLATE \"C\") - 1 AS integer) AS INDICE")
      << L("          FROM I GROUP BY CHAVE_PORTA)")
      << L("SELECT I.DESCRICAO_BALANCA, I.ID_BALANCA, I.ID_PARAMETRO_BALANCA_ITEM, I.PORTA, I.CHAVE_PORTA, I.COMUNICACAO,")
      << L("       I.ID_PARAMETRO_BALANCA, COALESCE(I.PADRAO, 1) AS PADRAO, P.INDICE")
      << L("  FROM I JOIN P ON P.CHAVE_PORTA = I.CHAVE_PORTA")
      << L(" ORDER BY COALESCE(I.PADRAO, 1) DESC, I.ID_PARAMETRO_BALANCA_ITEM");
    return s;
}

// Returns one row per distinct port key, in the same byte order as INDICE. The lowest item id
// stands for the key, and ARRAY_AGG ordered by id with [1] takes the COMUNICACAO of that same
// item. PORTA repeats the key, so a network scale's PORTA reads 'IP:PORT'.
QStringList portasBalanca()
{
    QStringList s = itensEstacao();
    s << L("SELECT CAST(ROW_NUMBER() OVER (ORDER BY CHAVE_PORTA COLLATE \"C\") - 1 AS integer) AS INDICE,")
      << L("       CHAVE_PORTA AS PORTA, CHAVE_PORTA, MIN(ID_PARAMETRO_BALANCA_ITEM) AS ID_PARAMETRO_BALANCA_ITEM,")
      << L("       (ARRAY_AGG(COMUNICACAO ORDER BY ID_PARAMETRO_BALANCA_ITEM))[1] AS COMUNICACAO")
      << L("  FROM I")
      << L(" GROUP BY CHAVE_PORTA")
      << L(" ORDER BY CHAVE_PORTA COLLATE \"C\"");
    return s;
}

// TARA_FIXA_DESOSSA comes raw; the two tares come in thousandths, with NULL read as 0.
QStringList tarasEmpresa()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ TARA_FIXA_DESOSSA,"),
        L("       ") + mil(L("COALESCE(TARA_CARRETILHA, 0)")) + L(" AS TARA_CARRETILHA_G,"),
        L("       ") + mil(L("COALESCE(TARA_GANCHEIRA, 0)")) + L(" AS TARA_GANCHEIRA_G"),
        L("  FROM VORTA_PCP.PARAMETROS"),
        L(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    };
}

// Looks up by product code, so an unknown code returns no row; each tare and the gross weight come
// in thousandths, with NULL as 0.
QStringList tarasProduto()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/"),
        L("       ") + mil(L("COALESCE(TARA_CARRETILHA, 0)")) + L(" AS TARA_CARRETILHA_G,"),
        L("       ") + mil(L("COALESCE(TARA_GANCHEIRA, 0)")) + L(" AS TARA_GANCHEIRA_G,"),
        L("       ") + mil(L("COALESCE(TARA_BALANCIM, 0)")) + L(" AS TARA_BALANCIM_G,"),
        L("       ") + mil(L("COALESCE(TARA_VARA, 0)")) + L(" AS TARA_VARA_G,"),
        L("       ") + mil(L("COALESCE(PESO_BRUTO, 0)")) + L(" AS PESO_BRUTO_G,"),
        L("       UTILIZA_RECIPIENTE_INDUSTRIAL"),
        L("  FROM VORTA_VEN.PRODUTO"),
        L(" WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"),
    };
}

// Each container's weight comes raw and in thousandths, ordered by code.
QStringList recipienteIndustrial()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ CODIGO, DESCRICAO, PESO, ") + mil(L("PESO")) + L(" AS PESO_G,"),
        L("       ID_RECIPIENTE_INDUSTRIAL"),
        L("  FROM VORTA_PCP.RECIPIENTE_INDUSTRIAL"),
        L(" ORDER BY CODIGO"),
    };
}

// Finds the container and rod count of the latest weighing of this product on this line since the
// start of the server's current day, to suggest them. CODIGO is NULL when that weighing had no
// container.
QStringList sugestaoRecipiente()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ PD.ID_RECIPIENTE_INDUSTRIAL, RI.CODIGO, PD.QTDE_VARA"),
        L("  FROM VORTA_VEN.PRODUTO P"),
        L("  JOIN VORTA_PEC.PESAGEM_DESOSSA PD ON PD.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
        L("  JOIN VORTA_PCP.ORDEM_PRODUCAO O ON O.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO"),
        L("  JOIN VORTA_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = O.ID_TABELA_PCP"),
        L("  LEFT JOIN VORTA_PCP.RECIPIENTE_INDUSTRIAL RI ON RI.ID_RECIPIENTE_INDUSTRIAL = PD.ID_RECIPIENTE_INDUSTRIAL"),
        L(" WHERE P.CODIGO_PRODUTO = :codigo_produto"),
        L("   AND TP.ID_LINHA_PRODUCAO = :id_linha_producao"),
        L("   AND PD.DATA_MOVIMENTO >= CAST(VORTA.SYSDATE() AS date)"),
        L(" ORDER BY PD.ID_PESAGEM_DESOSSA DESC"),
        L(" LIMIT 1"),
    };
}

// PESO_BRUTO keeps NULL, so the caller can tell a missing gross weight apart from zero;
// PESO_BRUTO_G turns NULL into 0.
QStringList pesoBruto()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ PESO_BRUTO, ") + mil(L("COALESCE(PESO_BRUTO, 0)")) + L(" AS PESO_BRUTO_G"),
        L("  FROM VORTA_VEN.PRODUTO"),
        L(" WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"),
    };
}

// Same lookup as loteDaEmpresa, but the lot must also be linked to family :id_familia.
QStringList loteDaFamilia()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ PL.ID_PARAMETRO_LOTE, PL.DESCRICAO"),
        L("  FROM VORTA_PCP.PARAMETRO_LOTE PL"),
        L(" WHERE PL.CODIGO_EMPRESA = :codigo_empresa"),
        L("   AND PL.NUMERO_LOTE = :numero_lote"),
        L("   AND EXISTS (SELECT 1 FROM VORTA_PCP.FAMILIA_LOTE FL"),
        L("                WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"),
        L("                  AND FL.ID_FAMILIA = CAST(:id_familia AS numeric))"),
    };
}

// Finds the lot parameters of the company with this lot number, with no family check.
QStringList loteDaEmpresa()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ PL.ID_PARAMETRO_LOTE, PL.DESCRICAO"),
        L("  FROM VORTA_PCP.PARAMETRO_LOTE PL"),
        L(" WHERE PL.CODIGO_EMPRESA = :codigo_empresa"),
        L("   AND PL.NUMERO_LOTE = :numero_lote"),
    };
}

// A NULL :id_familia skips the family check and finds any product with the code. Otherwise the
// product's material must be in that family, or no row comes back.
QStringList descricaoProduto()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ P.DESCRICAO"),
        L("  FROM VORTA_VEN.PRODUTO P"),
        L(" WHERE P.CODIGO_PRODUTO = :codigo_produto"),
        L("   AND (CAST(:id_familia AS numeric) IS NULL"),
        L("        OR EXISTS (SELECT 1 FROM VORTA_PCP.FAMILIA_MATERIA_PRIMA FMP"),
        L("                    WHERE FMP.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        L("                      AND FMP.ID_FAMILIA = CAST(:id_familia AS numeric)))"),
    };
}

// The quoted aliases are display captions for a search grid. Lots must be granted to :usuario
// through LIKE and carry the species; a NULL family skips the family check.
QStringList pesquisaLote()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ PL.NUMERO_LOTE AS \"Número Lote\", PL.DESCRICAO AS \"Descrição\","),
        L("       PL.CODIGO_EMPRESA AS \"Empresa\", PL.ORIGEM AS \"Origem\", PL.OPERACAO AS \"Operação\""),
        L("  FROM VORTA_PCP.PARAMETRO_LOTE PL"),
        L(" WHERE PL.CODIGO_EMPRESA = :codigo_empresa"),
        L("   AND EXISTS (SELECT 1 FROM VORTA_PCP.PARAMETRO_LOTE_USUARIO U"),
        L("                WHERE U.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE AND U.USUARIO LIKE CAST(:usuario AS varchar))"),
        L("   AND EXISTS (SELECT 1 FROM VORTA_PCP.PARAMETRO_LOTE_ESPECIE E"),
        L("                WHERE E.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"),
        L("                  AND E.ID_ESPECIE_GADO = CAST(:id_especie_gado AS numeric))"),
        L("   AND (CAST(:id_familia AS numeric) IS NULL"),
        L("        OR EXISTS (SELECT 1 FROM VORTA_PCP.FAMILIA_LOTE FL"),
        L("                    WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"),
        L("                      AND FL.ID_FAMILIA = CAST(:id_familia AS numeric)))"),
    };
}

// Lists the distinct export layouts of the materials of the entry lots used in the order's
// weighings, leaving out materials without a layout.
QStringList etiquetasMaterial()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ DISTINCT M.ID_LAYOUT_EXP"),
        L("  FROM VORTA_PEC.PESAGEM_DESOSSA PD"),
        L("  JOIN VORTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA"),
        L("  JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO"),
        L("  JOIN VORTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        L(" WHERE PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
        L("   AND M.ID_LAYOUT_EXP IS NOT NULL"),
        L(" ORDER BY M.ID_LAYOUT_EXP"),
    };
}

// A NULL or empty :COLUNA_RELACIONADA returns every item of the barcode parameter. Otherwise the
// column is matched without regard to case; items come in POSICAO order.
QStringList parametroCodigoBarras()
{
    return {
        L("SELECT /*PESAGEMDESOSSADETALHE*/ I.COLUNA_RELACIONADA, I.POSICAO, I.QTD_DIGITOS,"),
        L("       I.ID_ITEM_PARAMETRO_CODIGO_BARRAS, P.CAMPO_CHAVE"),
        L("  FROM VORTA_PCP.PARAMETRO_CODIGO_BARRAS P"),
        L("  JOIN VORTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS I ON I.ID_PARAMETRO_CODIGO_BARRAS = P.ID_PARAMETRO_CODIGO_BARRAS"),
        L(" WHERE P.CAMPO_CHAVE = :CAMPO_CHAVE"),
        L("   AND (COALESCE(CAST(:COLUNA_RELACIONADA AS varchar), '') = ''"),
        L("        OR UPPER(I.COLUNA_RELACIONADA) = UPPER(CAST(:COLUNA_RELACIONADA AS varchar)))"),
        L(" ORDER BY I.POSICAO"),
    };
}

// Returns whether the line lets raw-material substitution into production; total() reads the same
// flag as SUBST.
QStringList permitirSubstituicao()
{
    return {L("SELECT /*PESAGEMDESOSSADETALHE*/ PERMITIR_SUBST_MP_ENT_PROD FROM VORTA_PCP.LINHA_PRODUCAO"),
            L(" WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO")};
}

QStringList habilitadoUe()
{
    return {L("SELECT /*PESAGEMDESOSSADETALHE*/ HABILITADO_UE FROM VORTA_PEC.PARAMETROS"),
            L(" WHERE CODIGO_EMPRESA = :codigo_empresa")};
}

// The column name becomes SQL text, so it is only spliced after colunaParametroProducao returns
// it; any other name throws std::invalid_argument and no query is built.
QStringList valorParametroProducao(const QString& coluna)
{
    const auto c = colunaParametroProducao(coluna);
    if (!c)
        throw std::invalid_argument("valorParametroProducao: column not allowed");
    // The value is cast to numeric so the caller reads every whitelisted column through the same
    // VALOR field.
    return {L("SELECT /*PESAGEMDESOSSADETALHE*/ CAST(") + *c + L(" AS numeric) AS VALOR"),
            L("  FROM VORTA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa")};
}

} // namespace sql

// The result is the list's own spelling, so the text spliced into SQL never comes from the caller.
// "  LIMITE_PESO_MINIMO " trims and lowers to "limite_peso_minimo" and is accepted; any name
// outside the list gives nullopt.
std::optional<QString> colunaParametroProducao(const QString& nome)
{
    static const char* const kPermitidas[] = {
        "controla_producao_terminal", "reclas_produtos_entr_desossa", "localiza_materia_prima_desossa",
        "utiliza_controle_paradas",   "tempo_ocioso_ctrl_paradas",    "producao_por_local",
        "limite_peso_minimo",         "limite_peso_maximo",           "pecas_maxima_gancheira",
        "utiliza_quebra_frio_desossa", "data_abate_mercado_destino",  "exige_produto_materia_prima_op",
        "utiliza_controle_producao",  "tara_fixa_desossa",            "tara_carretilha",
        "tara_gancheira",
    };
    const QString n = nome.trimmed().toLower();
    for (const char* c : kPermitidas)
        if (n == QLatin1String(c))
            return QString::fromLatin1(c);
    return std::nullopt;
}

// The arms are chosen as follows. Version 2 offers products with an order. Otherwise, with
// UTILIZA_RENDIMENTO and a family, it offers the family's products, narrowed to the order's raw
// material when version 1 requires it. Otherwise, when version 1 requires the raw material, it
// offers just that product. Each path adds compositions when reclassification is on; only the two
// version 1 paths can add substitutes. Any other setting returns an empty ComandoSql with no text
// and no parameters.
ComandoSql sqlBuscaProduto(const FiltroProdutos& f, bool FiltroPesquisa)
{
    QStringList selects;
    // A family counts only when the QVariant holds a value that is not null; an invalid or null
    // variant means no family.
    const bool temFamilia = f.idFamilia.isValid() && !f.idFamilia.isNull();
    const bool v1ExigeMp = f.versaoControleEstoque == 1 && f.exigeMateriaPrimaOP == 1;
    if (f.versaoControleEstoque == 2) {
        selects << selectProdutosOrdem();
        if (f.reclasProdutosEntrDesossa == 1)
            selects << selectComposicoes();
    } else if (f.utilizaRendimento == 1 && temFamilia) {
        selects << selectFamilia(v1ExigeMp);
        if (f.reclasProdutosEntrDesossa == 1)
            selects << selectComposicoes();
        if (v1ExigeMp && f.permitirSubstMpEntProd == 1)
            selects << selectSubstitutos(false);
    } else if (v1ExigeMp) {
        selects << selectMateriaPrima();
        if (f.reclasProdutosEntrDesossa == 1)
            selects << selectComposicoes();
        // Substitutes are admitted here only within the order's family; an
        // order without a family has no family to hold them to, so none is
        // offered rather than every substitute of the table.
        if (f.permitirSubstMpEntProd == 1 && temFamilia)
            selects << selectSubstitutos(true);
    }
    ComandoSql c;
    if (selects.isEmpty())
        return c;
    // With FiltroPesquisa the outer list is just code and description, with captions; otherwise it
    // is the full product columns plus the three tares in thousandths. DISTINCT removes a product
    // offered by more than one arm.
    const QString lista =
        FiltroPesquisa
            ? QStringLiteral("CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\" ")
            : QStringLiteral("FORMA_MOVIMENTACAO, SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_PRODUTO, TARA_CARRETILHA, "
                             "TARA_GANCHEIRA, APURACAO_QUANTIDADE_EXPEDIDA, TARA_BALANCIM, ")
                  + mil(QStringLiteral("COALESCE(TARA_CARRETILHA, 0)")) + QStringLiteral(" AS TARA_CARRETILHA_G, ")
                  + mil(QStringLiteral("COALESCE(TARA_GANCHEIRA, 0)")) + QStringLiteral(" AS TARA_GANCHEIRA_G, ")
                  + mil(QStringLiteral("COALESCE(TARA_BALANCIM, 0)")) + QStringLiteral(" AS TARA_BALANCIM_G ");
    c.texto = QStringLiteral("SELECT /*BUSCAPRODUTO*/ DISTINCT ") + lista + QStringLiteral("FROM(")
              + selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") TMP");
    // Parameters are listed only when their placeholder appears. For version 1 with the raw
    // material required, substitution on and no family, only selectMateriaPrima is used, which
    // gives ID_TABELA_PCP and SEQUENCIAL_PRODUTO but no ID_FAMILIA.
    if (c.texto.contains(QLatin1String(":ID_TABELA_PCP")))
        c.parametros.append({QStringLiteral("ID_TABELA_PCP"), f.idTabelaPcp});
    if (c.texto.contains(QLatin1String(":SEQUENCIAL_PRODUTO")))
        c.parametros.append({QStringLiteral("SEQUENCIAL_PRODUTO"), f.sequencialProduto});
    if (c.texto.contains(QLatin1String(":ID_FAMILIA")))
        c.parametros.append({QStringLiteral("ID_FAMILIA"), f.idFamilia});
    return c;
}

double valorParametroProducao(const QString& conexao, double codigoEmpresa, const QString& coluna)
{
    // This call sits outside the try, so a column outside the list raises std::invalid_argument to
    // the caller rather than giving 0.
    const QStringList texto = sql::valorParametroProducao(coluna); // an unlisted column throws here
    try {
        double valor = 0;
        // The query runs inside db::emPontoDeSalvamento on the connection looked up by name, and
        // valor is captured by reference so the lambda's result survives it.
        db::emPontoDeSalvamento(db::Conexao::porNome(conexao), [&] {
            db::Query q(conexao);
            q.setSql(texto);
            q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
            q.open();
            // No row or a NULL value leaves valor at 0, as an ErroBanco does below, so a result of
            // 0 does not tell a stored zero apart from a missing one.
            if (!q.isEmpty() && !q.fieldByName(QStringLiteral("VALOR")).isNull())
                valor = q.fieldByName(QStringLiteral("VALOR")).asFloat();
        });
        return valor;
    } catch (const ErroBanco&) {
        return 0;
    }
}

// This returns true only when the company's row exists and its first field is non-null and equal
// to 1. Nothing is caught here, so whatever open() throws reaches the caller.
bool verifica_habilitado_ue(const QString& conexao, double codigoEmpresa)
{
    db::Query q(conexao);
    q.setSql(sql::habilitadoUe());
    q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
    q.open();
    return !q.isEmpty() && !q.field(0).isNull() && q.field(0).asFloat() == 1;
}

} // namespace vorta::pesagem
