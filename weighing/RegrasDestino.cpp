/*
 * Decides whether a label or carcass may be weighed into a production order, judged against the
 * slaughter destinations of that order's sales orders, and picks how the order's entry screen
 * starts. The sql namespace builds the statements. The loaders run them through db::Query and fill
 * DadosDestino, reading only what the requirements in ExigenciasDestino will check.
 * validarExigenciasDestino then walks the checks in a fixed order and returns at the first
 * refusal, with its message, font size, dialog and sound flags. verificarDestino chains loading
 * and deciding, while the tendal-order and entry-form helpers answer separate questions for the
 * screen from queries of their own.
 */
#include "RegrasDestino.h"

#include "Database.h"

#include <QCoreApplication>

namespace vorta::pesagem {

namespace {

// Wraps UTF-8 literals (the SQL text and the accented fixed strings) as QString, so non-ASCII
// characters are kept.
QString L(const char* s) { return QString::fromUtf8(s); }
// Messages shown to the user go through Qt translation under the "RegrasDestino" context, with the
// Portuguese source text as the key.
QString tr(const char* s) { return QCoreApplication::translate("RegrasDestino", s); }

// Line break placed between the parts of a refusal message; aspas quotes names and values inside
// those messages.
const QChar quebra = QLatin1Char('\r');
const QChar aspas = QLatin1Char('"');

// The order's destinations, as the origin pairs and the disqualification
// see them: the sales orders of the table's items, and the internal market
// (MERCADO_INTERNO = 1, TIPO_DESTINO 'D'). With internoSoSemVenda the
// internal market counts only when an item has no sales order.
QStringList destinosDaOrdem(const char* coluna, bool internoSoSemVenda)
{
    // The fragment starts with the column name and leaves its subquery open, so it can be spliced
    // into a WHERE. Callers prefix it with "   AND <alias>." and join the lines with '\n', so it
    // reads "AND DP.ID_DESTINO_ABATE IN (...)". It carries :id_ordem_producao, which every
    // statement using it must bind. UNION removes duplicate ids, so a destination named by several
    // items appears once.
    QStringList s{
        L("%1 IN (SELECT OV.ID_DESTINO_ABATE").arg(L(coluna)),
        L("         FROM VORTA_PCP.ORDEM_PRODUCAO O"),
        L("         JOIN VORTA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = O.ID_TABELA_PCP"),
        L("         JOIN VORTA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"),
        L("        WHERE O.ID_ORDEM_PRODUCAO = :id_ordem_producao"),
        L("       UNION"),
        L("       SELECT DI.ID_DESTINO_ABATE"),
        L("         FROM VORTA_PEC.DESTINO_ABATE DI"),
        L("        WHERE DI.MERCADO_INTERNO = 1 AND DI.TIPO_DESTINO = 'D'"),
    };
    // The EXISTS attaches only to the internal-market branch. The internal market joins the list
    // only if at least one table item of the order has no sales order; the sales-order
    // destinations stay either way.
    if (internoSoSemVenda) {
        s << L("          AND EXISTS (SELECT 1")
          << L("                        FROM VORTA_PCP.ORDEM_PRODUCAO O2")
          << L("                        JOIN VORTA_PCP.ITEM_TABELA_PCP I2 ON I2.ID_TABELA_PCP = O2.ID_TABELA_PCP")
          << L("                       WHERE O2.ID_ORDEM_PRODUCAO = :id_ordem_producao")
          << L("                         AND I2.ID_ORDEM_VENDA IS NULL)");
    }
    // Closes the IN list opened by the first line.
    s << L("      )");
    return s;
}

// Decimal text of a value in hundredths, in its shortest form ("5.6",
// "6", "-0.05").
QString centesimos(qint64 v)
{
    const bool negativo = v < 0;
    // Taking the magnitude as -(v + 1) + 1 keeps the negation inside qint64 range, so even the
    // smallest qint64 gets its magnitude without overflow. Example: v = -5 gives -(-4) = 4, plus 1
    // = 5.
    const quint64 a = negativo ? quint64(-(v + 1)) + 1 : quint64(v);
    // Whole part only. The sign is added back at the return, so -5 gives "0" here and "-0.05" at
    // the end.
    QString s = QString::number(a / 100);
    const quint64 f = a % 100;
    // A zero fraction writes no dot at all, so 600 prints "6" rather than "6.00".
    if (f != 0) {
        // Two zero-padded digits, then trailing zeros removed: 560 gives "5.60" and then "5.6",
        // while 505 gives "5.05" and stays. Because f is not zero, the fraction holds a nonzero
        // digit, so the chop never reaches the dot or the whole part.
        s += QLatin1Char('.') + QStringLiteral("%1").arg(f, 2, 10, QLatin1Char('0'));
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
    }
    return negativo ? QLatin1Char('-') + s : s;
}

// An invalid or null date prints as empty text; this is how a missing order date appears inside
// the date refusal.
QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Reads an integer column by name without telling SQL NULL apart; opcionalDe is used where NULL
// matters.
qint64 inteiroDe(db::Query& q, const char* coluna) { return q.fieldByName(QString::fromLatin1(coluna)).asInteger(); }

// For integer columns where NULL carries meaning (no layout, no hours, no pH value): nullopt on
// NULL, the value otherwise.
std::optional<qint64> opcionalDe(db::Query& q, const char* coluna)
{
    const db::Campo c = q.fieldByName(QString::fromLatin1(coluna));
    if (c.isNull())
        return std::nullopt;
    return c.asInteger();
}

QString textoDe(db::Query& q, const char* coluna) { return q.fieldByName(QString::fromLatin1(coluna)).asString(); }

// Builds every refusal. aprovado is false, and stage, text, font size, dialog use and error sound
// come from the caller. The carcass ids are stamped afterwards by validarExigenciasDestino.
ResultadoDestino recusa(EtapaDestino etapa, QString mensagem, int fonte, bool dialogo, bool som)
{
    ResultadoDestino r;
    r.aprovado = false;
    r.etapa = etapa;
    r.mensagem = std::move(mensagem);
    r.tamanhoFonte = fonte;
    r.dialogo = dialogo;
    r.somErro = som;
    return r;
}

} // namespace

// ---- statements ------------------------------------------------------------

namespace sql {

// Folds the requirements of every destination reached through the order's table items and their
// sales orders into one row. Flags take MAX, so one demanding destination imposes its rule on the
// whole order. Ranges intersect: lower bounds take MAX and upper bounds take MIN, while
// destinations without the requirement contribute 0 and 99 and so do not narrow it. pH bounds
// become integer hundredths (5.4 gives 540), the scale VALOR_PH uses in verificaPH. As an
// aggregate without GROUP BY, it returns one row even when the order has no destinations: zeros, a
// null layout and an ORDEM_EXPORTACAO count of 0.
QStringList verificaDestino()
{
    // The traceability model maps S, B and N to 3, 2 and 1, so MAX prefers S over B over N;
    // validarExigenciasDestino tests these numbers.
    return {
        L("WITH DESTINOS AS ("),
        L("  SELECT /*VERIFICADESTINO*/ D.DATA_ABATE, D.PH, D.TEMPO_MATURACAO, D.CLASSIFICADO_ABATE,"),
        L("         D.IMPRIME_ETIQUETA, D.LAYOUT_ETIQUETA, D.QUANTIDADE_TEMPO, D.MODELO_RASTREABILIDADE,"),
        L("         D.EXIGENCIA_CRONOLOGIA, D.MES_MININO_CRONOLOGIA, D.MES_MAXIMO_CRONOLOGIA,"),
        L("         D.MINIMO_PH, D.LIMITE_PH, D.MINIMO_PH_MATURADO, D.LIMITE_PH_MATURADO,"),
        L("         O.DATA_ABATE AS DATA_ABATE_ORDEM"),
        L("    FROM VORTA_PCP.ORDEM_PRODUCAO O"),
        L("    JOIN VORTA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = O.ID_TABELA_PCP"),
        L("    JOIN VORTA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"),
        L("    JOIN VORTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE"),
        L("   WHERE O.ID_ORDEM_PRODUCAO = :id_ordem_producao"),
        L("), A AS ("),
        L("  SELECT CAST(COALESCE(MAX(DATA_ABATE), 0) AS integer) AS DATA_ABATE,"),
        L("         CAST(COALESCE(MAX(PH), 0) AS integer) AS PH,"),
        L("         CAST(COALESCE(MAX(TEMPO_MATURACAO), 0) AS integer) AS TEMPO_MATURACAO,"),
        L("         CAST(COALESCE(MAX(CLASSIFICADO_ABATE), 0) AS integer) AS CLASSIFICADO_ABATE,"),
        L("         CAST(COALESCE(MAX(IMPRIME_ETIQUETA), 0) AS integer) AS IMPRIME_ETIQUETA,"),
        L("         COALESCE(MAX(DATA_ABATE_ORDEM), DATE '1900-01-01') AS DATA_ABATE_OP,"),
        L("         CAST(MAX(LAYOUT_ETIQUETA) AS bigint) AS LAYOUT,"),
        L("         CAST(COALESCE(MAX(QUANTIDADE_TEMPO), 0) AS bigint) AS QTDE_TEMPO_MATURACAO,"),
        L("         CAST(COALESCE(MAX(CASE MODELO_RASTREABILIDADE WHEN 'S' THEN 3 WHEN 'B' THEN 2 WHEN 'N' THEN 1 END), 0)"),
        L("              AS integer) AS MODELO_RASTREABILIDADE,"),
        L("         CAST(COALESCE(MAX(EXIGENCIA_CRONOLOGIA), 0) AS integer) AS EXIGENCIA_CRONOLOGIA,"),
        L("         CAST(COALESCE(MAX(CASE WHEN COALESCE(EXIGENCIA_CRONOLOGIA, 0) = 0 THEN 0"),
        L("                                ELSE MES_MININO_CRONOLOGIA END), 0) AS bigint) AS MES_MININO_CRONOLOGIA,"),
        L("         CAST(COALESCE(MIN(CASE WHEN COALESCE(EXIGENCIA_CRONOLOGIA, 0) = 0 THEN 99"),
        L("                                ELSE MES_MAXIMO_CRONOLOGIA END), 0) AS bigint) AS MES_MAXIMO_CRONOLOGIA,"),
        L("         CAST(ROUND(COALESCE(MAX(CASE WHEN COALESCE(PH, 0) = 0 THEN 0 ELSE MINIMO_PH_MATURADO END), 0) * 100)"),
        L("              AS bigint) AS MINIMO_PH_MATURADO,"),
        L("         CAST(ROUND(COALESCE(MIN(CASE WHEN COALESCE(PH, 0) = 0 THEN 99 ELSE LIMITE_PH_MATURADO END), 0) * 100)"),
        L("              AS bigint) AS MAXIMO_PH_MATURADO,"),
        L("         CAST(ROUND(COALESCE(MAX(CASE WHEN COALESCE(PH, 0) = 0 THEN 0 ELSE MINIMO_PH END), 0) * 100)"),
        L("              AS bigint) AS MINIMO_PH,"),
        L("         CAST(ROUND(COALESCE(MIN(CASE WHEN COALESCE(PH, 0) = 0 THEN 99 ELSE LIMITE_PH END), 0) * 100)"),
        L("              AS bigint) AS MAXIMO_PH,"),
        L("         COUNT(1) AS ORDEM_EXPORTACAO"),
        L("    FROM DESTINOS"),
        L(")"),
        // The active flag is the chosen layout's own, not the highest of all
        // the destinations' layouts.
        L("SELECT A.*, CAST(COALESCE(LE.ATIVO, 0) AS integer) AS ATIVO"),
        L("  FROM A"),
        L("  LEFT JOIN VORTA_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = A.LAYOUT"),
    };
}

// Columns of one carcass record with its day, age class and lot; the
// origin market is chosen by the branch.
static QStringList colunasRegistro()
{
    // Shared by both branches of registroAbate, so the UNION ALL columns line up one to one. DIA
    // falls back to the ear tag number when the record has no day row, and missing age bounds read
    // as 0 months.
    return {
        L("       CAST(R.ID_REGISTRO_ABATE AS bigint) AS ID_REGISTRO_ABATE,"),
        L("       CAST(R.ID_CARCACA_PESAGEM AS bigint) AS ID_CARCACA_PESAGEM,"),
        L("       CAST(R.ID_LOTE_ABATE AS bigint) AS ID_LOTE_ABATE, R.DATA_ABATE,"),
        L("       CAST(R.SEQUENCIA_ABATE AS bigint) AS SEQUENCIA_ABATE,"),
        L("       TO_CHAR(R.SEQUENCIA_ABATE, '0000') AS LOTE_ETIQUETA,"),
        L("       COALESCE(CAST(DI.NUMERO_DIA AS varchar), R.NUMERO_BRINCO) AS DIA,"),
        L("       CAST(COALESCE(ID.MESES_INICIO, 0) AS bigint) AS IDADE_MINIMA,"),
        L("       CAST(COALESCE(ID.MESES_FIM, 0) AS bigint) AS IDADE_MAXIMA,"),
        L("       LA.NUMERO_LOTE, CAST(LA.SEQUENCIA AS bigint) AS SEQUENCIA,"),
        L("       R.CLASSIFICACAO_CHILE_A, R.CLASSIFICACAO_CHILE_B, R.RESULTADO_CLASSIFICACAO,"),
        L("       CAST(R.ID_ESPECIE AS bigint) AS ID_ESPECIE, CAST(R.ID_TIPIFICACAO AS bigint) AS ID_TIPIFICACAO,"),
        L("       CAST(R.ID_QUALIDADE AS bigint) AS ID_QUALIDADE,"),
        L("       CAST(R.ID_ENDERECO_ALMOXARIFADO AS bigint) AS ID_ENDERECO_ALMOXARIFADO,"),
    };
}

// Finds a carcass record in one of two ways. Branch 1 looks it up directly by its weighing id;
// branch 2 goes through the quarters of an entry lot. The weighing id goes through NULLIF, so 0
// matches nothing, and a null entry lot leaves branch 2 empty. With both missing, the result is
// empty.
QStringList registroAbate()
{
    // The side: "B" takes the second side's origin; null counts as "A".
    const QString porLado = L("CASE WHEN COALESCE(:banda::varchar, 'A') = 'B' THEN R.PROCEDENCIA_FINAL_B"
                              " ELSE R.PROCEDENCIA_FINAL END");
    QStringList s{L("SELECT /*REGISTROABATE*/ X.* FROM (")};
    s << L("SELECT 1 AS RAMO, CAST(NULL AS bigint) AS ID_QUARTEIO,");
    s << colunasRegistro();
    // Branch 1 origin: the entry lot's own origin when a lot is given, else the final origin of
    // the requested side, else the slaughter lot's destination.
    s << L("       CAST(COALESCE((SELECT LE.PROCEDENCIA FROM VORTA_PCP.LOTE_ENTRADA LE"
           " WHERE LE.ID_LOTE_ENTRADA = :id_lote_entrada::numeric),")
      << L("                     %1, LA.ID_DESTINO_ABATE) AS bigint) AS ID_DESTINO_PROCEDENCIA").arg(porLado)
      << L("  FROM VORTA_PEC.REGISTRO_ABATE R")
      << L("  LEFT JOIN VORTA_PEC.DIA DI ON DI.ID_DIA = R.ID_DIA")
      << L("  LEFT JOIN VORTA_PEC.IDADE ID ON ID.ID_IDADE = R.ID_IDADE")
      << L("  LEFT JOIN VORTA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = R.ID_LOTE_ABATE")
      << L(" WHERE R.ID_CARCACA_PESAGEM = NULLIF(:id_carcaca_pesagem::numeric, 0)")
      << L("UNION ALL")
      << L("SELECT 2 AS RAMO, CAST(Q.ID_QUARTEIO AS bigint),");
    s << colunasRegistro();
    // Branch 2 origin tries, in turn: the entry lot's origin, the side's final origin, the
    // slaughter lot's destination, and last the receipt destination reached through the
    // lowest-numbered tracked receipt item.
    s << L("       CAST(COALESCE(LQ.PROCEDENCIA, %1, LA.ID_DESTINO_ABATE,").arg(porLado)
      << L("                     (SELECT RP.ID_DESTINO_ABATE")
      << L("                        FROM VORTA_VEN.ITEM_RECEPCAO_PRODUTO IRP")
      << L("                        JOIN VORTA_PCP.RECEPCAO_ITEM_RASTREADO RIR")
      << L("                          ON RIR.ID_ITEM_RECEPCAO_PRODUTO = IRP.ID_ITEM_RECEPCAO_PRODUTO")
      << L("                        JOIN VORTA_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IRP.ID_RECEPCAO_PRODUTO")
      << L("                       WHERE IRP.ID_ITEM_RECEPCAO_PRODUTO = LQ.ID_ITEM_RECEPCAO_PRODUTO")
      << L("                         AND RP.ID_DESTINO_ABATE IS NOT NULL")
      << L("                       ORDER BY RIR.ID_RECEPCAO_ITEM_RASTREADO LIMIT 1)) AS bigint) AS ID_DESTINO_PROCEDENCIA")
      << L("  FROM VORTA_PCP.QUARTEIO Q")
      << L("  JOIN VORTA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE")
      << L("  JOIN VORTA_PCP.LOTE_ENTRADA LQ ON LQ.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA")
      << L("  LEFT JOIN VORTA_PEC.DIA DI ON DI.ID_DIA = R.ID_DIA")
      << L("  LEFT JOIN VORTA_PEC.IDADE ID ON ID.ID_IDADE = R.ID_IDADE")
      << L("  LEFT JOIN VORTA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = R.ID_LOTE_ABATE")
      << L(" WHERE Q.ID_LOTE_ENTRADA = :id_lote_entrada::numeric")
      << L(") X")
      << L("ORDER BY X.RAMO, X.ID_QUARTEIO DESC");
    // Rows come in branch order, with the newest quarter first inside branch 2, so a carcass found
    // by its weighing id comes before any quarter row.
    return s;
}

// Recovers the carcass ids from the newest quarter of an entry lot. carregarDadosDestino uses it
// only when a carcass is required and none is known yet.
QStringList registroAbatePorQuarteio()
{
    return {
        L("SELECT /*REGISTROQUARTEIO*/ CAST(Q.ID_REGISTRO_ABATE AS bigint) AS ID_REGISTRO_ABATE,"),
        L("       CAST(R.ID_CARCACA_PESAGEM AS bigint) AS ID_CARCACA_PESAGEM"),
        L("  FROM VORTA_PCP.LOTE_ENTRADA L"),
        L("  JOIN VORTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA"),
        L("  JOIN VORTA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE"),
        L(" WHERE L.ID_LOTE_ENTRADA = :id_lote_entrada"),
        L(" ORDER BY Q.ID_QUARTEIO DESC"),
        L(" LIMIT 1"),
    };
}

// Permission pairs from the carcass's origin to each destination the order serves. The destination
// filter counts the internal market only when some item lacks a sales order (true is passed to
// destinosDaOrdem). The pairs are ordered by destination id, so refusals report the lowest
// destination id first.
QStringList procedenciasDestino()
{
    QStringList s{
        L("SELECT /*PROCEDENCIADESTINO*/ PO.SIGLA AS SIGLA_PROCEDENCIA, PO.DESCRICAO AS DESCRICAO_PROCEDENCIA,"),
        L("       D.SIGLA AS SIGLA_DESTINO, D.DESCRICAO AS DESCRICAO_DESTINO,"),
        L("       CAST(DP.PERMITIR AS integer) AS PERMITIR,"),
        L("       CAST(DP.EXIGE_CLASSIFICACAO_CHILE AS integer) AS EXIGE_CLASSIFICACAO_CHILE,"),
        L("       CAST(DP.ID_DESTINO_PROCEDENCIA AS bigint) AS ID_DESTINO_PROCEDENCIA,"),
        L("       CAST(DP.ID_DESTINO_ABATE AS bigint) AS ID_DESTINO_ABATE"),
        L("  FROM VORTA_PEC.DESTINO_ABATE_PROCEDENCIA DP"),
        L("  JOIN VORTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = DP.ID_DESTINO_ABATE"),
        L("  JOIN VORTA_PEC.DESTINO_ABATE PO ON PO.ID_DESTINO_ABATE = DP.ID_DESTINO_PROCEDENCIA"),
        L(" WHERE DP.ID_DESTINO_PROCEDENCIA = :id_destino_procedencia"),
    };
    // The DP prefix plus the fragment give "AND DP.ID_DESTINO_ABATE IN (...)". This adds
    // :id_ordem_producao, which carregarDadosDestino binds beside :id_destino_procedencia.
    s << L("   AND DP.") + destinosDaOrdem("ID_DESTINO_ABATE", true).join(QLatin1Char('\n'));
    s << L(" ORDER BY DP.ID_DESTINO_ABATE");
    return s;
}

// A pair's allowed Chile classifications are one ';'-separated text. It is split into rows and
// each entry trimmed, so a list "A; B" accepts "B". Any row returned means the classification is
// allowed.
QStringList classificacaoChile()
{
    return {
        L("SELECT /*CLASSIFICACAOCHILE*/ TRIM(C.CLASSIFICACAO) AS CLASSIFICACAO"),
        L("  FROM VORTA_PEC.DESTINO_ABATE_PROCEDENCIA DP,"),
        L("       REGEXP_SPLIT_TO_TABLE(DP.CLASSIFICACOES_PERMITIDAS, ';') AS C(CLASSIFICACAO)"),
        L(" WHERE DP.ID_DESTINO_PROCEDENCIA = :ID_DESTINO_PROCEDENCIA"),
        L("   AND DP.ID_DESTINO_ABATE = :ID_DESTINO_ABATE"),
        L("   AND TRIM(C.CLASSIFICACAO) = :CLASSIFICACAO"),
    };
}

// pH readings for one carcass record come from two sources. Branch 1 reads chamber opening history
// items; branch 2 reads tracked items of received pieces through the quarters. HORAS is whole
// hours between chamber closing and opening, truncated. For received pieces it is the sanitary
// maturation figure, and MATURACAO is 1 when that figure exists. VALOR_PH is in hundredths, like
// the destination bounds.
QStringList verificaPH()
{
    return {
        L("SELECT /*VERIFICAPH*/ X.* FROM ("),
        L("SELECT 1 AS RAMO, H.DATA_FECHAMENTO_CAMARA, H.DATA_ABERTURA_CAMARA,"),
        L("       C.NUMERO_CAMARA || ' - ' || C.DESCRICAO AS CAMARA, R.DATA_ABATE, I.RESULTADO_CLASSIFICACAO,"),
        L("       CAST(TRUNC(VORTA.HORAS(VORTA.DIFERENCA_DATA_HORA(H.DATA_ABERTURA_CAMARA, H.DATA_FECHAMENTO_CAMARA)))"),
        L("            AS bigint) AS HORAS,"),
        L("       CAST(H.MATURACAO AS integer) AS MATURACAO,"),
        L("       CAST(ROUND(I.VALOR_PH * 100) AS bigint) AS VALOR_PH"),
        L("  FROM VORTA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I"),
        L("  JOIN VORTA_PEC.HISTORICO_ABERTURA_CAMARA H"),
        L("    ON H.ID_HISTORICO_ABERTURA_CAMARA = I.ID_HISTORICO_ABERTURA_CAMARA"),
        L("  JOIN VORTA_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA"),
        L("  JOIN VORTA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE"),
        L(" WHERE I.ID_REGISTRO_ABATE = :id_registro_abate"),
        L("UNION ALL"),
        L("SELECT 2, NULL, NULL, NULL, R.DATA_ABATE, R.RESULTADO_CLASSIFICACAO,"),
        L("       CAST(RIR.MATURACAO_SANITARIA AS bigint),"),
        L("       CASE WHEN RIR.MATURACAO_SANITARIA IS NOT NULL THEN 1 ELSE 0 END,"),
        L("       CAST(ROUND(RIR.VALOR_PH * 100) AS bigint)"),
        L("  FROM VORTA_PCP.QUARTEIO Q"),
        L("  JOIN VORTA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE"),
        L("  JOIN VORTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA"),
        L("  JOIN VORTA_PCP.RECEPCAO_ITEM_RASTREADO RIR ON RIR.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO"),
        L(" WHERE Q.ID_REGISTRO_ABATE = :id_registro_abate"),
        L(") X"),
        // The newest chamber closing is the carcass's current state and
        // comes first; received pieces follow.
        L("ORDER BY X.RAMO, X.DATA_FECHAMENTO_CAMARA DESC NULLS LAST"),
    };
}

// Disqualification reasons recorded for this carcass's anomalies, on both sides ("AB") or on the
// given one, limited to destinations the order serves. Here the internal market always counts
// (false is passed to destinosDaOrdem). DISTINCT drops repeats of the same reason and destination.
QStringList verificaDesclassificacao()
{
    QStringList s{
        L("SELECT /*VERIFICADESCLASSIFICACAO*/ DISTINCT M.MOTIVO_DESCLASSIFICACAO, D.SIGLA AS SIGLA_MERCADO,"),
        L("       D.ID_DESTINO_ABATE"),
        L("  FROM VORTA_PEC.DESTINO_ABATE_MOTIVO M"),
        L("  JOIN VORTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = M.ID_DESTINO_ABATE"),
        L("  JOIN VORTA_PEC.HISTORICO_ANOMALIA HA ON HA.ID_ANOMALIA = M.ID_ANOMALIA"),
        L(" WHERE M.DESCLASSIFICA = 1"),
        L("   AND HA.ID_REGISTRO_ABATE = :id_registro_abate"),
        L("   AND HA.BANDA IN ('AB', :banda)"),
    };
    s << L("   AND M.") + destinosDaOrdem("ID_DESTINO_ABATE", false).join(QLatin1Char('\n'));
    // Ordering by destination id makes the last row's destination the one named in the refusal
    // text.
    s << L(" ORDER BY D.ID_DESTINO_ABATE, M.MOTIVO_DESCLASSIFICACAO");
    return s;
}

// The server function makes the decision. Any non-empty text it returns means the lot is
// disqualified, and that text is placed after the destination-market phrase of the refusal.
QStringList loteDesclassificado()
{
    return {L("SELECT /*LOTEDESCLASSIFICADO*/ VORTA_PEC.DESCLASSIFICA_DESTINO_ABATE(:ID_LOTE_ABATE, :ID_ORDEM_PRODUCAO)"
              " AS DESCLASSIFICA_LOTE")};
}

// Selects open (DATA_FIM null) active ('A') hour-history entries for tables of origin 'T' on the
// company's production lines. ORDER BY 1 DESC puts the highest table id first, which is the one
// existeOrdemTendalAtiva keeps.
QStringList ordemTendalAtiva()
{
    return {
        L("SELECT /*ORDEMTENDAL*/ DISTINCT CAST(H.ID_TABELA_PCP AS bigint) AS ID_TABELA_PCP"),
        L("  FROM VORTA_PCP.HISTORICO_HORAS_TABELA_PCP H"),
        L("  JOIN VORTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP"),
        L("  JOIN VORTA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
        L(" WHERE T.ORIGEM = 'T'"),
        L("   AND H.SITUACAO = 'A'"),
        L("   AND H.DATA_FIM IS NULL"),
        L("   AND L.CODIGO_EMPRESA = :codigo_empresa"),
        L(" ORDER BY 1 DESC"),
    };
}

// Input flags of the table's lowest-numbered order for the product. The product code is trimmed
// before comparing, and missing flags read as 0.
QStringList formaEntradaOrdem()
{
    return {
        L("SELECT /*FORMAENTRADAORDEM*/ CAST(COALESCE(OP.IGNORA_PESAGEM_CONFERENCIA, 0) AS integer) AS IGNORA_PESAGEM_CONFERENCIA,"),
        L("       CAST(COALESCE(OP.IGNORA_LEITURA_ETIQUETA, 0) AS integer) AS IGNORA_LEITURA_ETIQUETA"),
        L("  FROM VORTA_PCP.ORDEM_PRODUCAO OP"),
        L("  JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO"),
        L(" WHERE OP.ID_TABELA_PCP = :id_tabela_pcp"),
        L("   AND P.CODIGO_PRODUTO = TRIM(:codigo_produto::varchar)"),
        L(" ORDER BY OP.ID_ORDEM_PRODUCAO"),
        L(" LIMIT 1"),
    };
}

} // namespace sql

// ---- pure decision -----------------------------------------------------------

QString ladoDestino(const QString& banda)
{
    // Side codes "1" and "2" become "A" and "B"; any other value, including "A", "B" or empty,
    // passes unchanged.
    if (banda == QLatin1String("1"))
        return QStringLiteral("A");
    if (banda == QLatin1String("2"))
        return QStringLiteral("B");
    return banda;
}

// Exempt entries skip every destination check. Operation "R" or movement form "S" exempts
// outright. Otherwise only a label is exempt, and only if it belongs to a table item or a product
// receipt, has a box number not starting with "R", and has no quarter. No label means not exempt.
bool isentoDestino(const EntradaDestino& e)
{
    if (e.operacaoOrdem == QLatin1String("R") || e.vFormaMovimentacao == QLatin1String("S"))
        return true;
    if (!e.etiqueta)
        return false;
    const EtiquetaDestino& l = *e.etiqueta;
    return (l.temItemTabelaPcp || l.temItemRecepcao) && !l.numero_caixa.startsWith(QLatin1Char('R')) && !l.temQuarteio;
}

ResultadoDestino validarExigenciasDestino(const EntradaDestino& e, const DadosDestino& d)
{
    // The side decides which Chile classification, A or B, the refusal message quotes.
    const QString lado = ladoDestino(e.banda);
    const ExigenciasDestino& x = d.exigencias;

    // Approval carries the ids resolved by the loader, which the quarter lookup may have found;
    // the exempt path instead returns the ids exactly as the entry gave them.
    ResultadoDestino ok;
    ok.id_registro_abate = d.id_registro_abate;
    ok.id_carcaca_pesagem = d.id_carcaca_pesagem;
    if (isentoDestino(e)) {
        ok.isento = true;
        ok.id_registro_abate = e.id_registro_abate;
        ok.id_carcaca_pesagem = e.id_carcaca_pesagem;
        return ok;
    }

    // Every refusal is stamped with the loader's ids, so the caller sees which carcass was judged
    // even when a check failed.
    auto com = [&](ResultadoDestino r) {
        r.id_registro_abate = d.id_registro_abate;
        r.id_carcaca_pesagem = d.id_carcaca_pesagem;
        return r;
    };

    // Carcass, when a requirement needs it.
    if (x.exigeCarcaca() && d.id_registro_abate == 0) {
        // A requirement needs a carcass, and neither the entry nor the quarter lookup found one.
        // carregarDadosDestino stopped loading at this same condition, so nothing later can be
        // checked.
        return com(recusa(EtapaDestino::Carcaca,
                          tr("A etiqueta lida não foi gerada pela pesagem de Quarteio!") + quebra
                              + tr("Não é possível obter dados necessários para validação de exigências do destino "
                                   "informado nos Itens da Ordem de Venda desta O.P. !")
                              + quebra + tr("Esta etiqueta não pode ser lida nesta O.P.!"),
                          16, true, true));
    }

    // Disqualified slaughter lot.
    if (!d.loteDesclassificado.isEmpty()) {
        // Any non-empty text from the lot function refuses. This check comes before the origin
        // check, and the refusal is quiet: no dialog and no sound.
        return com(recusa(EtapaDestino::Lote,
                          tr("Operação não permitida!") + quebra
                              + tr("Esta carcaça pertence a um lote desclassificado para o Mercado de Destino ")
                              + d.loteDesclassificado + QLatin1Char('!'),
                          18, false, false));
    }

    // Origin, only with a carcass record.
    if (d.registro) {
        // With no permission pairs from this origin to the order's destinations, an EU-enabled
        // carcass is refused and flagged regraGancheira for the caller. A carcass that is not
        // EU-enabled skips this refusal.
        if (d.pares.isEmpty() && e.habilitadoUE) {
            ResultadoDestino r = recusa(
                EtapaDestino::Procedencia,
                tr("Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de "
                   "Produção.")
                    + quebra
                    + tr("Acesse o cadastro de \"Destino Abate\" e informe as procedências permitidas!!!"),
                18, false, false);
            r.regraGancheira = true;
            return com(r);
        }
        for (const ParProcedencia& p : d.pares) {
            // Pairs are checked in destination-id order, and a forbidden pair refuses only
            // EU-enabled carcasses.
            if (p.permitir == 0 && e.habilitadoUE) {
                return com(recusa(EtapaDestino::Procedencia,
                                  tr("O Mercado Destino ") + aspas + p.sigla_destino + aspas + QStringLiteral(" - ")
                                      + p.descricao_destino + tr(" da O.V. não permite carcaças habilitada para ")
                                      + aspas + p.sigla_procedencia + aspas + QStringLiteral(" - ")
                                      + p.descricao_procedencia,
                                  18, false, false));
            }
            // This Chile classification check is not gated on EU enablement. The loader set
            // classificacaoChilePermitida from the same side's classification that is quoted here.
            if (p.exige_classificacao_chile == 1 && !p.classificacaoChilePermitida) {
                const QString classe = lado == QLatin1String("A") ? d.registro->classificacao_chile_a
                                                                   : d.registro->classificacao_chile_b;
                return com(recusa(EtapaDestino::Procedencia,
                                  tr("O Mercado Destino ") + aspas + p.descricao_destino + aspas
                                      + tr(" da O.V. não permite a Classificação Chile ") + aspas + classe + aspas,
                                  18, false, false));
            }
        }
    }

    // Slaughter date.
    if (x.data_abate == 1) {
        // Under the date requirement, an order without a slaughter date is refused before any
        // carcass comparison.
        if (e.dataAbateOrdem.isNull()) {
            return com(recusa(EtapaDestino::DataAbate,
                              tr("Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de "
                                 "Produção na Aba \"Lote Matéria-Prima\"."),
                              20, false, true));
        }
        const QDate carcaca = d.registro ? d.registro->data_abate : QDate();
        // A missing carcass record counts as a mismatch, and its date then prints empty in the
        // message. Example: an order dated 10/03 and a carcass dated 09/03 are refused.
        if (!d.registro || carcaca != e.dataAbateOrdem) {
            return com(recusa(EtapaDestino::DataAbate,
                              tr("A data de abate da ordem de produção (") + data(e.dataAbateOrdem) + QStringLiteral(") ")
                                  + tr("não é a mesma do abate da carcaça (") + data(carcaca) + QStringLiteral("). ")
                                  + quebra
                                  + tr("E o destino informado na Ordem de Venda exige que essas datas sejam iguais.!"),
                              20, false, true));
        }
    }

    // pH and maturation.
    if (x.ph == 1 || x.tempo_maturacao == 1) {
        // Either the pH requirement or the maturation requirement needs at least one reading.
        if (d.leituras.isEmpty()) {
            return com(recusa(EtapaDestino::PH,
                              tr("PH não informado para esta Carcaça!") + quebra + tr("Data Abate: ")
                                  + (d.registro ? data(d.registro->data_abate) : QString()) + quebra
                                  + tr("Sequência: ")
                                  + (d.registro ? QString::number(d.registro->sequencia_abate) : QString()),
                              22, false, true));
        }
        // The first row is the newest chamber closing, or the first received piece when there is
        // no chamber history. Maturation and the non-EU result are read from this row alone.
        const LeituraPH& primeira = d.leituras.first();
        if (x.ph == 1) {
            // For EU-enabled carcasses, every reading must lie within the bounds, in hundredths.
            // Which pair of bounds applies depends on whether the first reading is matured.
            if (e.habilitadoUE) {
                const bool maturada = primeira.maturacao == 1;
                const qint64 minimo = maturada ? x.minimo_ph_maturado : x.minimo_ph;
                const qint64 maximo = maturada ? x.maximo_ph_maturado : x.maximo_ph;
                // Example: with non-matured bounds 540 to 580, a reading of 600 refuses with "PH
                // Carcaça = 6" and "PH Mercado Destino = 5.4 a 5.8". The first reading outside the
                // range ends the loop.
                for (const LeituraPH& l : d.leituras) {
                    // A reading without a value is not within any range.
                    if (l.valor_ph && *l.valor_ph >= minimo && *l.valor_ph <= maximo)
                        continue;
                    return com(recusa(EtapaDestino::PH,
                                      tr("Esta carcaça não está classificada por PH!") + quebra + tr("PH Carcaça = ")
                                          + (l.valor_ph ? centesimos(*l.valor_ph) : QString()) + quebra
                                          + tr("PH Mercado Destino = ") + centesimos(minimo) + tr(" a ")
                                          + centesimos(maximo),
                                      22, false, true));
                }
            } else {
                // Outside the EU, only the first reading's classification result counts, tested
                // against the traceability model number from verificaDestino.
                const QString resultado = primeira.resultado_classificacao;
                // Models 2 and 3 accept only "EX".
                if ((x.modelo_rastreabilidade == 2 || x.modelo_rastreabilidade == 3)
                    && resultado != QLatin1String("EX")) {
                    return com(recusa(EtapaDestino::PH,
                                      tr("Esta carcaça não está classificada como \"EX\" - Exportável na Digitação "
                                         "de PH. ")
                                          + quebra
                                          + tr("E o destino informado na Ordem de Venda exige que o PH seja "
                                               "verificado.!!"),
                                      20, true, true));
                }
                // Model 1 refuses only "NE", so any other result passes, including an empty one.
                // Model 0, which no destination set, checks nothing here.
                if (x.modelo_rastreabilidade == 1 && resultado == QLatin1String("NE")) {
                    return com(recusa(EtapaDestino::PH,
                                      tr("Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou "
                                         "Não Exportável na Digitação de PH. ")
                                          + quebra
                                          + tr("E o destino informado na Ordem de Venda exige que o PH seja "
                                               "verificado.!!"),
                                      20, true, true));
                }
            }
        }
        // Maturation: the first reading must come from a matured chamber and must have lasted at
        // least the required hours.
        if (x.tempo_maturacao == 1) {
            if (primeira.maturacao == 0) {
                return com(recusa(EtapaDestino::Maturacao,
                                  tr("A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na "
                                     "Digitação de PH!!"),
                                  22, false, true));
            }
            // A chamber not opened yet has matured no whole hour to count.
            const qint64 horas = primeira.horas.value_or(0);
            // Example: 24 required hours and a chamber closed for 20 refuse. Exactly 24 passes,
            // since only fewer hours than required refuse.
            if (horas < x.qtde_tempo_maturacao) {
                return com(recusa(EtapaDestino::Maturacao,
                                  tr("A quantidade de tempo de maturação - ") + QString::number(x.qtde_tempo_maturacao)
                                      + tr(" hora(s) -  é maior que o intervalo entre o fechamento e a abertura da "
                                           "câmara (")
                                      + primeira.camara + QStringLiteral(") - ") + QString::number(horas)
                                      + tr(" hora(s) -. ") + quebra
                                      + tr("E o destino informado na Ordem de Venda exige que seja maior ou igual.!!"),
                                  20, false, true));
            }
        }
    }

    // Disqualifying anomalies.
    if ((x.classificado_abate == 1 || e.habilitadoUE) && !d.motivos.isEmpty()) {
        // Reasons were loaded only under this same condition, so an empty list here means none
        // apply.
        QStringList motivos;
        for (const MotivoDesclassificacao& m : d.motivos)
            motivos << m.motivo;
        // All reasons are listed, but the market named is the last row's, the one with the highest
        // destination id.
        ResultadoDestino r = recusa(EtapaDestino::Desclassificacao,
                                    tr("Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino ")
                                        + d.motivos.last().sigla_mercado + quebra + tr("Motivo(s) :")
                                        + motivos.join(QStringLiteral(" , ")),
                                    18, false, false);
        // The joined reasons are also returned on their own for the caller.
        r.v_mensagens_motivos = motivos.join(QStringLiteral(" , "));
        return com(r);
    }

    // Chronology: the carcass's age range inside the destinations'.
    if (x.exigencia_cronologia == 1
        && (x.mes_minimo_cronologia > e.minimoMesesCronologia || x.mes_maximo_cronologia < e.maximoMesesCronologia)) {
        // The carcass's month range must sit inside the order's: its minimum not below the
        // destinations' minimum and its maximum not above theirs. Example: an order range of 0 to
        // 30 and a carcass of 24 to 36 refuse because 30 < 36, while a carcass of 12 to 24 passes.
        return com(recusa(EtapaDestino::Cronologia,
                          tr("Esta carcaça possui uma cronologia(") + QString::number(e.minimoMesesCronologia)
                              + QStringLiteral(" - ") + QString::number(e.maximoMesesCronologia)
                              + tr(") não válida para o Destino da Ordem de Venda ") + tr("que prevê Cronologia de ")
                              + aspas + QString::number(x.mes_minimo_cronologia) + tr(" à ")
                              + QString::number(x.mes_maximo_cronologia) + aspas + QStringLiteral(". ") + quebra
                              + tr("O destino informado na Ordem de Venda exige que a Cronologia seja válida!!"),
                          18, true, true));
    }
    // Reaching here means every applicable check passed.
    return ok;
}

// ---- loaders -------------------------------------------------------------------

ExigenciasDestino carregarExigenciasDestino(qint64 idOrdemProducao, const QString& conexao)
{
    // The aggregate always yields one row, so its fields are read without an emptiness check. The
    // layout stays nullopt when no destination names one.
    db::Query q(conexao);
    q.setSql(sql::verificaDestino());
    q.paramByName(QStringLiteral("id_ordem_producao")).setAsInteger(idOrdemProducao);
    q.open();
    ExigenciasDestino x;
    x.data_abate = int(inteiroDe(q, "DATA_ABATE"));
    x.ph = int(inteiroDe(q, "PH"));
    x.tempo_maturacao = int(inteiroDe(q, "TEMPO_MATURACAO"));
    x.classificado_abate = int(inteiroDe(q, "CLASSIFICADO_ABATE"));
    x.imprime_etiqueta = int(inteiroDe(q, "IMPRIME_ETIQUETA"));
    x.data_abate_op = q.fieldByName(QStringLiteral("DATA_ABATE_OP")).asDate();
    x.layout = opcionalDe(q, "LAYOUT");
    x.ativo = int(inteiroDe(q, "ATIVO"));
    x.qtde_tempo_maturacao = inteiroDe(q, "QTDE_TEMPO_MATURACAO");
    x.modelo_rastreabilidade = int(inteiroDe(q, "MODELO_RASTREABILIDADE"));
    x.exigencia_cronologia = int(inteiroDe(q, "EXIGENCIA_CRONOLOGIA"));
    x.mes_minimo_cronologia = inteiroDe(q, "MES_MININO_CRONOLOGIA");
    x.mes_maximo_cronologia = inteiroDe(q, "MES_MAXIMO_CRONOLOGIA");
    x.minimo_ph_maturado = inteiroDe(q, "MINIMO_PH_MATURADO");
    x.maximo_ph_maturado = inteiroDe(q, "MAXIMO_PH_MATURADO");
    x.minimo_ph = inteiroDe(q, "MINIMO_PH");
    x.maximo_ph = inteiroDe(q, "MAXIMO_PH");
    x.ordem_exportacao = inteiroDe(q, "ORDEM_EXPORTACAO");
    return x;
}

// Binds three parameters. The entry lot is cleared to NULL when absent, which empties the quarter
// branch. The side is NULL when empty, which the statement treats as "A". Returns nullopt when
// neither branch finds a row.
std::optional<RegistroAbateDestino> carregarRegistroAbate(qint64 idCarcacaPesagem, std::optional<qint64> idLoteEntrada,
                                                          const QString& lado, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::registroAbate());
    q.paramByName(QStringLiteral("id_carcaca_pesagem")).setAsInteger(idCarcacaPesagem);
    db::Parametro& lote = q.paramByName(QStringLiteral("id_lote_entrada"));
    if (idLoteEntrada)
        lote.setAsInteger(*idLoteEntrada);
    else
        lote.clear();
    db::Parametro& banda = q.paramByName(QStringLiteral("banda"));
    if (lado.isEmpty())
        banda.clear();
    else
        banda.setAsString(lado);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    RegistroAbateDestino r;
    r.id_registro_abate = inteiroDe(q, "ID_REGISTRO_ABATE");
    r.id_carcaca_pesagem = inteiroDe(q, "ID_CARCACA_PESAGEM");
    r.id_lote_abate = inteiroDe(q, "ID_LOTE_ABATE");
    r.data_abate = q.fieldByName(QStringLiteral("DATA_ABATE")).asDate();
    r.sequencia_abate = inteiroDe(q, "SEQUENCIA_ABATE");
    r.lote_etiqueta = textoDe(q, "LOTE_ETIQUETA");
    r.dia = textoDe(q, "DIA");
    r.idade_minima = inteiroDe(q, "IDADE_MINIMA");
    r.idade_maxima = inteiroDe(q, "IDADE_MAXIMA");
    r.numero_lote = textoDe(q, "NUMERO_LOTE");
    r.sequencia = opcionalDe(q, "SEQUENCIA");
    r.id_destino_procedencia = opcionalDe(q, "ID_DESTINO_PROCEDENCIA");
    r.classificacao_chile_a = textoDe(q, "CLASSIFICACAO_CHILE_A");
    r.classificacao_chile_b = textoDe(q, "CLASSIFICACAO_CHILE_B");
    r.resultado_classificacao = textoDe(q, "RESULTADO_CLASSIFICACAO");
    r.id_especie = inteiroDe(q, "ID_ESPECIE");
    r.id_tipificacao = inteiroDe(q, "ID_TIPIFICACAO");
    r.id_qualidade = inteiroDe(q, "ID_QUALIDADE");
    r.id_endereco_almoxarifado = inteiroDe(q, "ID_ENDERECO_ALMOXARIFADO");
    return r;
}

// Collects every reading row in the statement's order. NULL hours and pH values stay nullopt, so a
// missing pH fails every range check.
QList<LeituraPH> carregarLeiturasPH(qint64 idRegistroAbate, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::verificaPH());
    q.paramByName(QStringLiteral("id_registro_abate")).setAsInteger(idRegistroAbate);
    q.open();
    QList<LeituraPH> leituras;
    for (q.first(); !q.eof(); q.next()) {
        LeituraPH l;
        l.data_fechamento_camara = q.fieldByName(QStringLiteral("DATA_FECHAMENTO_CAMARA")).asDateTime();
        l.data_abertura_camara = q.fieldByName(QStringLiteral("DATA_ABERTURA_CAMARA")).asDateTime();
        l.camara = textoDe(q, "CAMARA");
        l.data_abate = q.fieldByName(QStringLiteral("DATA_ABATE")).asDate();
        l.resultado_classificacao = textoDe(q, "RESULTADO_CLASSIFICACAO");
        l.horas = opcionalDe(q, "HORAS");
        l.maturacao = int(inteiroDe(q, "MATURACAO"));
        l.valor_ph = opcionalDe(q, "VALOR_PH");
        leituras << l;
    }
    return leituras;
}

// Returns the function's text unchanged; an empty result means the lot is not disqualified.
QString loteDesclassificadoDestino(qint64 idLoteAbate, qint64 idOrdemProducao, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::loteDesclassificado());
    q.paramByName(QStringLiteral("ID_LOTE_ABATE")).setAsInteger(idLoteAbate);
    q.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsInteger(idOrdemProducao);
    q.open();
    return textoDe(q, "DESCLASSIFICA_LOTE");
}

// Loads only what the checks in validarExigenciasDestino will use, in their order: requirements,
// carcass, lot, origin pairs, pH readings and disqualification reasons. Ids start from the entry
// and may be replaced by the quarter lookup.
DadosDestino carregarDadosDestino(const EntradaDestino& e, const QString& conexao)
{
    DadosDestino d;
    d.id_registro_abate = e.id_registro_abate;
    d.id_carcaca_pesagem = e.id_carcaca_pesagem;
    d.exigencias = carregarExigenciasDestino(e.id_ordem_producao, conexao);
    // Exempt entries need nothing beyond the requirements.
    if (isentoDestino(e))
        return d;
    const QString lado = ladoDestino(e.banda);
    const ExigenciasDestino& x = d.exigencias;

    // A label not produced by carcass weighing may still reach a carcass through its entry lot's
    // newest quarter.
    if (x.exigeCarcaca() && d.id_registro_abate == 0 && e.etiqueta) {
        db::Query q(conexao);
        q.setSql(sql::registroAbatePorQuarteio());
        q.paramByName(QStringLiteral("id_lote_entrada")).setAsInteger(e.etiqueta->id_lote_entrada);
        q.open();
        if (!q.isEmpty()) {
            d.id_registro_abate = inteiroDe(q, "ID_REGISTRO_ABATE");
            d.id_carcaca_pesagem = inteiroDe(q, "ID_CARCACA_PESAGEM");
        }
    }
    if (x.exigeCarcaca() && d.id_registro_abate == 0)
        return d; // refused before anything else is read

    // The record is looked up by the carcass weighing id, possibly replaced above, and by the
    // label's entry lot.
    d.registro = carregarRegistroAbate(d.id_carcaca_pesagem,
                                       e.etiqueta ? std::optional<qint64>(e.etiqueta->id_lote_entrada) : std::nullopt,
                                       lado, conexao);
    if (d.registro) {
        // The lot check needs the record's slaughter lot, so without a record it is skipped, along
        // with everything about the origin.
        d.loteDesclassificado = loteDesclassificadoDestino(d.registro->id_lote_abate, e.id_ordem_producao, conexao);
        if (d.registro->id_destino_procedencia) {
            db::Query q(conexao);
            q.setSql(sql::procedenciasDestino());
            q.paramByName(QStringLiteral("id_destino_procedencia")).setAsInteger(*d.registro->id_destino_procedencia);
            q.paramByName(QStringLiteral("id_ordem_producao")).setAsInteger(e.id_ordem_producao);
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                ParProcedencia p;
                p.sigla_procedencia = textoDe(q, "SIGLA_PROCEDENCIA");
                p.descricao_procedencia = textoDe(q, "DESCRICAO_PROCEDENCIA");
                p.sigla_destino = textoDe(q, "SIGLA_DESTINO");
                p.descricao_destino = textoDe(q, "DESCRICAO_DESTINO");
                p.permitir = int(inteiroDe(q, "PERMITIR"));
                p.exige_classificacao_chile = int(inteiroDe(q, "EXIGE_CLASSIFICACAO_CHILE"));
                p.id_destino_procedencia = inteiroDe(q, "ID_DESTINO_PROCEDENCIA");
                p.id_destino_abate = inteiroDe(q, "ID_DESTINO_ABATE");
                d.pares << p;
            }
            // Classification A or B is picked by the same side rule the refusal message uses.
            const QString classe = lado == QLatin1String("A") ? d.registro->classificacao_chile_a
                                                               : d.registro->classificacao_chile_b;
            // One lookup runs for each pair that demands a Chile classification; the other pairs
            // keep the struct's default.
            for (ParProcedencia& p : d.pares) {
                if (p.exige_classificacao_chile != 1)
                    continue;
                db::Query c(conexao);
                c.setSql(sql::classificacaoChile());
                c.paramByName(QStringLiteral("ID_DESTINO_PROCEDENCIA")).setAsInteger(p.id_destino_procedencia);
                c.paramByName(QStringLiteral("ID_DESTINO_ABATE")).setAsInteger(p.id_destino_abate);
                c.paramByName(QStringLiteral("CLASSIFICACAO")).setAsString(classe);
                c.open();
                p.classificacaoChilePermitida = !c.isEmpty();
            }
        }
    }
    // Readings are loaded only when pH or maturation is required, the same condition under which
    // they are checked.
    if (x.ph == 1 || x.tempo_maturacao == 1)
        d.leituras = carregarLeiturasPH(d.id_registro_abate, conexao);
    // Reasons are loaded under the same condition the check uses, with the side code that
    // HISTORICO_ANOMALIA's BANDA is matched against beside "AB".
    if (x.classificado_abate == 1 || e.habilitadoUE) {
        db::Query q(conexao);
        q.setSql(sql::verificaDesclassificacao());
        q.paramByName(QStringLiteral("id_ordem_producao")).setAsInteger(e.id_ordem_producao);
        q.paramByName(QStringLiteral("id_registro_abate")).setAsInteger(d.id_registro_abate);
        q.paramByName(QStringLiteral("banda")).setAsString(lado);
        q.open();
        for (q.first(); !q.eof(); q.next())
            d.motivos << MotivoDesclassificacao{textoDe(q, "MOTIVO_DESCLASSIFICACAO"), textoDe(q, "SIGLA_MERCADO")};
    }
    return d;
}

// One call for the screen: load the data, then decide.
ResultadoDestino verificarDestino(const QString& conexao, const EntradaDestino& e)
{
    return validarExigenciasDestino(e, carregarDadosDestino(e, conexao));
}

// ---- order rules -----------------------------------------------------------------

ResultadoOrdemTendal existeOrdemTendalAtiva(qint64 codigoEmpresa, const QString& conexao)
{
    // The highest active table id of origin 'T' becomes id_tabela_pcp_tendal. Without one, the
    // result carries the refusal text, a font size of 27 and the error sound.
    db::Query q(conexao);
    q.setSql(sql::ordemTendalAtiva());
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(codigoEmpresa);
    q.open();
    ResultadoOrdemTendal r;
    if (!q.isEmpty()) {
        r.existe = true;
        r.id_tabela_pcp_tendal = inteiroDe(q, "ID_TABELA_PCP");
        return r;
    }
    r.mensagem = tr("Não é possível iniciar/estornar a pesagem! ") + quebra
                 + tr("Não existe Ordem de Produção Tendal ativa  para a empresa ") + QString::number(codigoEmpresa)
                 + tr(" !");
    r.tamanhoFonte = 27;
    r.somErro = true;
    return r;
}

FlagsFormaEntrada carregarFlagsFormaEntrada(qint64 idTabelaPcp, const QString& codigoProduto, const QString& conexao)
{
    // Without a matching order, the flags keep the struct's defaults.
    db::Query q(conexao);
    q.setSql(sql::formaEntradaOrdem());
    q.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(idTabelaPcp);
    q.paramByName(QStringLiteral("codigo_produto")).setAsString(codigoProduto);
    q.open();
    FlagsFormaEntrada f;
    if (!q.isEmpty()) {
        f.ignora_pesagem_conferencia = int(inteiroDe(q, "IGNORA_PESAGEM_CONFERENCIA"));
        f.ignora_leitura_etiqueta = int(inteiroDe(q, "IGNORA_LEITURA_ETIQUETA"));
    }
    return f;
}

// Chooses the entry mode. When label reading is kept and the movement form is not "S", the reader
// button shows, and the mode is 3 or 2. Mode 3 waits for weighing with automatic weighing enabled;
// mode 2 applies when conference weighing is skipped. Otherwise the mode is 0.
FormaEntradaOrdem decidirFormaEntradaOrdem(const FlagsFormaEntrada& f, const QString& vFormaMovimentacao,
                                           bool balancaPrix)
{
    FormaEntradaOrdem r;
    if (f.ignora_leitura_etiqueta != 1 && vFormaMovimentacao != QLatin1String("S")) {
        r.mostrarBotaoLeitor = true;
        if (f.ignora_pesagem_conferencia != 1) {
            r.modo = 3;
            r.lblMensagem = tr("Aguardando Pesagem");
            r.pesagemAutomatica = AcaoPesagemAutomatica::Habilitar;
        } else {
            r.modo = 2;
            // Mode 2 (label only) checks and disables automatic weighing, except on a Prix scale,
            // where the control is left alone.
            r.pesagemAutomatica = balancaPrix ? AcaoPesagemAutomatica::Nada : AcaoPesagemAutomatica::MarcarEDesabilitar;
        }
        return r;
    }
    r.modo = 0;
    // Mode 0 enables and checks automatic weighing, except on a Prix scale, where the control is
    // left alone.
    r.pesagemAutomatica = balancaPrix ? AcaoPesagemAutomatica::Nada : AcaoPesagemAutomatica::HabilitarEMarcar;
    return r;
}

} // namespace vorta::pesagem
