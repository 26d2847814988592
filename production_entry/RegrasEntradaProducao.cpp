/*
 * Builds the SQL text of the production-entry screen as lists of lines, and runs the few
 * statements that change or read a single record. The two CASE builders hold the state rule of a
 * planning table; both the order list and the single-table query use them, so a table's state
 * reads the same in both places. vincularOrdens fills every parameter of the order list from a
 * FiltroOrdens. corTextoOrdem and dataPosteriorAoServidor decide only from values already read.
 * encerrarOrdemManual, situacaoAtualTabela and desativarEntradaProducao each build a Query, bind
 * it and run it on the spot.
 */
#include "RegrasEntradaProducao.h"

namespace vorta::entrada {

using db::Query;

namespace {

// Reads the literal as UTF-8, so accented text such as Automática reaches the query intact.
QString L(const char* s) { return QString::fromUtf8(s); }

// SITUACAO_TABELA_PCP and SITUACAO_OP from the table's state text (D) and
// the letter of its hours history (H). A null letter falls through to the
// state text, as the comparisons with it are unknown.
QString casoSituacaoTabela(const QString& d, const QString& h)
{
    // %1 appears twice and is filled with the same D each time. Example: D 'Iniciada' with H 'P'
    // yields 'Programada'. With H 'A' or 'E' it stays 'Iniciada', and any other D is returned as
    // it is, whatever H holds.
    return QStringLiteral("CASE WHEN %1 = 'Iniciada' AND %2 NOT IN ('A', 'E') THEN 'Programada' ELSE %1 END")
        .arg(d, h);
}

QString casoSituacaoOp(const QString& d, const QString& h)
{
    // The branches are tried in order, and the first one that holds wins. Examples: D 'Programada'
    // with H 'P' gives 'Programada'; any D with H 'A' gives 'Ativa'. D 'Programada' with H 'S'
    // fails the first branch and gives 'Desativada', as does D 'Iniciada' with H 'P'.
    return QStringLiteral("CASE WHEN %1 = 'Programada' AND %2 NOT IN ('A', 'E', 'S') THEN 'Programada'"
                          " WHEN %2 IN ('A', 'E') THEN 'Ativa'"
                          " WHEN %2 NOT IN ('A', 'E') THEN 'Desativada'"
                          " ELSE %1 END")
        .arg(d, h);
}

} // namespace

QStringList sqlLinhas()
{
    return {
        L("SELECT /*LINHAPRODUCAO*/ LP.ID_LINHA_PRODUCAO, LP.CODIGO_EMPRESA, LP.DESCRICAO,"),
        L("       LP.CODIGO_ALMOXARIFADO_PRODUCAO, LP.ID_ENDERECO_ALMOXARIFADO, LP.FORMA_ENTRADA_PADRAO,"),
        L("       LP.CODIGO_FABRICA, LP.UTILIZA_RETORNO_MATERIA_PRIMA, LP.TP_MOV_ENTRADA_RETORNO_DES,"),
        L("       TM.ESPECIE_RELACIONADA, LP.POSSUI_ETAPAS_PRODUCAO, LP.LOCALIZA_OP_SAID_PROD_CODBARRA,"),
        L("       LP.ID_LAYOUT_ETQ_ENTRADA_DESOSSA, LE.DESCRICAO AS DESCRICAO_ETIQUETA, LE.ATIVO AS ETIQUETA_ATIVA,"),
        L("       LP.GERA_MATERIA_PRIMA_PRODUTO, LP.EXIBIR_QNTD_PROG_ENT_PROD, LP.PERMITIR_SUBST_MP_ENT_PROD,"),
        L("       LP.TIPO_PROCESSO, LP.BLOQUEIA_MATERIA_PRIMA_VENCIDA"),
        L("  FROM VORTA_PCP.LINHA_PRODUCAO LP"),
        L("  JOIN VORTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = LP.CODIGO_EMPRESA"),
        L("  JOIN VORTA_PCP.USUARIO_LINHA_PRODUCAO ULP ON ULP.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO"),
        L("  LEFT JOIN VORTA_MAT.TIPO_MOVIMENTACAO TM ON TM.TIPO_MOVIMENTO = LP.TP_MOV_ENTRADA_RETORNO_DES"),
        L("  LEFT JOIN VORTA_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = LP.ID_LAYOUT_ETQ_ENTRADA_DESOSSA"),
        L(" WHERE VORTA.PERMISSAO_EMPRESA(LP.CODIGO_EMPRESA) = 1"),
        L("   AND LP.TIPO_PROCESSO IN ('D', 'T', 'I', 'M')"),
        L("   AND LP.ATIVA = 1"),
        L("   AND ULP.USUARIO = TRIM(SESSION_USER)"),
        L("   AND (CAST(:VERSAO_CONTROLE_ESTOQUE AS numeric) = 1"),
        L("        OR (CAST(:VERSAO_CONTROLE_ESTOQUE AS numeric) = 2 AND COALESCE(LP.FORMA_ENTRADA_PADRAO, 'X') <> 'M'))"),
        L(" ORDER BY LP.DESCRICAO"),
    };
}

QStringList sqlLinhaPadrao()
{
    // Sorted by id, so the first row is the lowest-numbered deboning line ('D'). An empty result
    // means the company has no permitted line of that type.
    return {
        L("SELECT /*LINHAPADRAO*/ ID_LINHA_PRODUCAO"),
        L("  FROM VORTA_PCP.LINHA_PRODUCAO"),
        L(" WHERE CODIGO_EMPRESA = :codigo_empresa"),
        L("   AND VORTA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"),
        L("   AND TIPO_PROCESSO = 'D'"),
        L(" ORDER BY ID_LINHA_PRODUCAO"),
    };
}

QStringList sqlParametros()
{
    // Returns no row for a company that has no production parameters.
    return {
        L("SELECT /*PARAMETROSPCP*/ CONTROLA_PRODUCAO_TERMINAL, RECLAS_PRODUTOS_ENTR_DESOSSA,"),
        L("       LOCALIZA_MATERIA_PRIMA_DESOSSA, UTILIZA_CONTROLE_PARADAS"),
        L("  FROM VORTA_PCP.PARAMETROS"),
        L(" WHERE CODIGO_EMPRESA = :codigo_empresa"),
    };
}

QStringList sqlProcessos()
{
    // Any weighing mode other than 'A', null included, is described as Manual. Steps come back in
    // their SEQUENCIA order.
    return {
        L("SELECT /*PROCESSOLINHA*/ LPP.ID_LINHA_PRODUCAO_PROCESSO, LPP.ID_LINHA_PRODUCAO, LPP.ID_PROCESSO,"),
        L("       P.DESCRICAO AS DESCRICAO_PROCESSO, LPP.SEQUENCIA, LPP.PESAGEM_ENTRADA,"),
        L("       CASE WHEN LPP.PESAGEM_ENTRADA = 'A' THEN 'Automática' ELSE 'Manual' END AS DESCRICAO_ENTRADA,"),
        L("       LPP.PESAGEM_SAIDA,"),
        L("       CASE WHEN LPP.PESAGEM_SAIDA = 'A' THEN 'Automática' ELSE 'Manual' END AS DESCRICAO_SAIDA,"),
        L("       LPP.AGRUPAR, LPP.IMPRIMIR_ETIQUETA"),
        L("  FROM VORTA_PCP.LINHA_PRODUCAO_PROCESSO LPP"),
        L("  JOIN VORTA_PCP.PROCESSO P ON P.ID_PROCESSO = LPP.ID_PROCESSO"),
        L(" WHERE LPP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        L(" ORDER BY LPP.SEQUENCIA"),
    };
}

QStringList sqlParametroBalanca()
{
    // The left joins keep a station that has no scale item, returning ID_PARAMETRO_BALANCA_ITEM 0
    // and ROTINA 'F'. The PADRAO test keeps default items and that itemless row, so a station
    // whose items are all non-default returns nothing. Several default items come back in item-id
    // order.
    return {
        L("SELECT /*PARAMETROBALANCA*/ P.*, B.NOME_MODELO_BALANCA, COALESCE(B.ROTINA, 'F') AS ROTINA,"),
        L("       COALESCE(PBI.ID_PARAMETRO_BALANCA_ITEM, 0) AS ID_PARAMETRO_BALANCA_ITEM"),
        L("  FROM VORTA_PCP.PARAMETRO_BALANCA P"),
        L("  LEFT JOIN VORTA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA"),
        L("  LEFT JOIN VORTA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA"),
        L(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        L("   AND P.ESTACAO = :ESTACAO"),
        L("   AND (PBI.PADRAO = 1 OR PBI.PADRAO IS NULL)"),
        L(" ORDER BY PBI.ID_PARAMETRO_BALANCA_ITEM"),
    };
}

QStringList sqlProducaoPorLocal()
{
    // A null setting reads as 0, while a company without parameters gives no row at all.
    return {
        L("SELECT /*PRODUCAOPORLOCAL*/ COALESCE(PRODUCAO_POR_LOCAL, 0) AS PRODUCAO_POR_LOCAL"),
        L("  FROM VORTA_PCP.PARAMETROS"),
        L(" WHERE CODIGO_EMPRESA = :codigo_empresa"),
    };
}

QStringList sqlLocalProducaoUsuario()
{
    // The user is matched without regard to case.
    return {
        L("SELECT /*LOCALPRODUCAOUSUARIO*/ T.ID_LOCAL_PRODUCAO"),
        L("  FROM VORTA_PCP.LOCAL_PRODUCAO_USUARIO T"),
        L("  JOIN VORTA_PCP.PARAMETROS P ON P.ID_PARAMETROS = T.ID_PARAMETROS"),
        L(" WHERE P.CODIGO_EMPRESA = :codigo_empresa"),
        L("   AND UPPER(T.USUARIO) = UPPER(:usuario)"),
    };
}

// Rows are the orders of the line's tables planned for :DATA_DESOSSA. A T line shows only
// operation 'R' tables and an M line shows 'R' or 'C', while other types show all. A table hidden
// by the shift rule drops out, unless that rule gives no answer. PESADAS is the weight counted
// here when the unit is KG and the count otherwise, so an order without weighings shows 0.
// :ID_PROCESSO 0 and :CONTROLA_PRODUCAO_TERMINAL 0 each turn their filter off.
QStringList sqlOrdens()
{
    // The planning tables of the line and day are read first, each with its
    // state and shift rule from the table forms of the routines, which the
    // planner folds into this plan (no routine called per table); an order's
    // weighings are summed from the weighing table's order index.
    return {
        L("WITH T AS MATERIALIZED ("),
        L("  SELECT /*PESAGEMDESOSSA*/ TP.ID_TABELA_PCP, TP.ID_FAMILIA, TP.DESCRICAO, TP.OPERACAO, TP.ORIGEM,"),
        L("         TP.LOTE_ABATE_ETIQUETA, TP.PRIORIDADE, S.D_SITUACAO_TABELA_PCP, S.SITUACAO_HISTORICO,"),
        L("         ") + casoSituacaoTabela(L("S.D_SITUACAO_TABELA_PCP"), L("S.SITUACAO_HISTORICO"))
            + L(" AS SITUACAO_TABELA_PCP,"),
        L("         ") + casoSituacaoOp(L("S.D_SITUACAO_TABELA_PCP"), L("S.SITUACAO_HISTORICO")) + L(" AS SITUACAO_OP,"),
        L("         (SELECT COUNT(*) FROM VORTA_PCP.ITEM_TABELA_PCP IT"),
        L("           WHERE IT.ID_TABELA_PCP = TP.ID_TABELA_PCP AND IT.ID_PEDIDO IS NOT NULL) AS OP_EXPORTACAO"),
        L("    FROM VORTA_PCP.TABELA_PCP TP"),
        L("    JOIN VORTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO"),
        L("    LEFT JOIN LATERAL (SELECT SUBSTR(X.SITUACAO_TABELA_PCP, 1, 30) AS D_SITUACAO_TABELA_PCP,"),
        L("                              SUBSTR(X.SITUACAO_HISTORICO, 1, 1) AS SITUACAO_HISTORICO"),
        L("                         FROM PKG_HISTORICO_HORAS_TABELA_PCP.SITUACOES(TP.ID_TABELA_PCP) X) S ON TRUE"),
        L("    LEFT JOIN LATERAL PKG_LINHA_PRODUCAO.VISUALIZA_OP_TURNO(TP.ID_TABELA_PCP, TP.ID_LINHA_PRODUCAO, 'M') V"),
        L("      ON TRUE"),
        L("   WHERE TP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        L("     AND TP.DATA_PROGRAMACAO = :DATA_DESOSSA"),
        L("     AND (LP.TIPO_PROCESSO NOT IN ('T', 'M')"),
        L("          OR (LP.TIPO_PROCESSO = 'T' AND TP.OPERACAO = 'R')"),
        L("          OR (LP.TIPO_PROCESSO = 'M' AND TP.OPERACAO IN ('R', 'C')))"),
        L("     AND COALESCE(V.VISUALIZA, 1) = 1"),
        L(")"),
        L("SELECT CASE WHEN COALESCE(ORDP.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG' THEN COALESCE(W.PESO_CONTA, 0)"),
        L("            ELSE W.QTDE_CONTA END AS PESADAS,"),
        L("       CAST(:ID_LOCAL_PRODUCAO AS integer) AS ID_LOCAL_PRODUCAO,"),
        L("       CASE WHEN COALESCE(PAR.PRODUCAO_POR_LOCAL, 0) = 1"),
        L("            THEN LOC.ID_LOCAL_PRODUCAO || ' - ' || LOC.DESCRICAO"),
        L("            ELSE PR.DESCRICAO END AS DESCRICAO_LOCAL,"),
        L("       ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.DATA, ORDP.DATA_ABATE,"),
        L("       ORDP.QUANTIDADE, ORDP.SITUACAO, ORDP.PLACA, ORDP.CODIGO_UNIDADE_MEDIDA,"),
        L("       ORDP.OBSERVACAO_ORDEM_PRODUCAO, ORDP.ID_TABELA_PCP,"),
        L("       PR.DESCRICAO AS DESCRICAO_PROCEDENCIA,"),
        L("       T.D_SITUACAO_TABELA_PCP, T.SITUACAO_HISTORICO,"),
        L("       T.ID_FAMILIA, F.DESCRICAO AS DESC_FAMILIA, T.DESCRICAO AS DESCRICAO_TABELA_PCP, T.OPERACAO,"),
        L("       T.ORIGEM, T.LOTE_ABATE_ETIQUETA, T.PRIORIDADE, T.OP_EXPORTACAO,"),
        L("       P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO, P.FORMA_MOVIMENTACAO,"),
        L("       PL.NUMERO_LOTE, PL.DESCRICAO AS DESCRICAO_LOTE, PL.ID_PARAMETRO_LOTE,"),
        L("       CAST(NULL AS varchar) AS LOTE_ABATE,"),
        L("       T.ID_TABELA_PCP || ' - ' || T.DESCRICAO AS DESC_QUEBRA,"),
        L("       T.SITUACAO_TABELA_PCP, T.SITUACAO_OP"),
        L("  FROM T"),
        L("  JOIN VORTA_PCP.ORDEM_PRODUCAO ORDP ON ORDP.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        L("  JOIN VORTA_PCP.PROCEDENCIA PR ON PR.ID_PROCEDENCIA = ORDP.ID_PROCEDENCIA"),
        L("  LEFT JOIN VORTA_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA"),
        L("  LEFT JOIN VORTA_PCP.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = ORDP.CODIGO_EMPRESA"),
        L("  LEFT JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO"),
        L("  LEFT JOIN VORTA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = ORDP.ID_PARAMETRO_LOTE"),
        L("  LEFT JOIN VORTA_PCP.LOCAL_PRODUCAO LOC ON LOC.ID_LOCAL_PRODUCAO = CAST(:ID_LOCAL_PRODUCAO AS integer)"),
        // Only the weighings of this place (or of none) count.
        L("  CROSS JOIN LATERAL ("),
        L("       SELECT COUNT(*) AS QTDE_TOTAL,"),
        L("              COUNT(*) FILTER (WHERE PD.ID_LOCAL_PRODUCAO = CAST(:ID_LOCAL_PRODUCAO AS integer)"),
        L("                                  OR PD.ID_LOCAL_PRODUCAO IS NULL) AS QTDE_CONTA,"),
        L("              SUM(PD.PESO) FILTER (WHERE PD.ID_LOCAL_PRODUCAO = CAST(:ID_LOCAL_PRODUCAO AS integer)"),
        L("                                  OR PD.ID_LOCAL_PRODUCAO IS NULL) AS PESO_CONTA"),
        L("         FROM VORTA_PEC.PESAGEM_DESOSSA PD"),
        L("        WHERE PD.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO) W"),
        // An order weighed only at other places is not listed; one without
        // weighings is.
        L(" WHERE (W.QTDE_TOTAL = 0 OR W.QTDE_CONTA > 0)"),
        L("   AND (COALESCE(ORDP.ID_PROCESSO, 0) = CAST(:ID_PROCESSO AS numeric) OR CAST(:ID_PROCESSO AS numeric) = 0)"),
        L("   AND (CAST(:CONTROLA_PRODUCAO_TERMINAL AS numeric) = 0"),
        L("        OR EXISTS (SELECT 1"),
        L("                     FROM VORTA_PCP.ORDEM_PRODUCAO_TERMINAL OPT"),
        L("                     JOIN VORTA_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA"),
        L("                    WHERE OPT.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO"),
        L("                      AND PB.ESTACAO = :TERMINAL))"),
        L("   AND (CAST(:FILTRA_SITUACAO AS integer) = 0"),
        L("        OR T.SITUACAO_OP IN (CAST(:PROGRAMADA AS varchar), CAST(:ATIVA AS varchar), CAST(:DESATIVADA AS varchar)))"),
        // Product codes are compared as numbers; a code that is not a number
        // sorts after them instead of failing the whole list.
        L(" ORDER BY T.PRIORIDADE, T.ID_TABELA_PCP,"),
        L("          CASE WHEN P.CODIGO_PRODUTO ~ '^ *[0-9]+([.][0-9]+)? *$' THEN CAST(P.CODIGO_PRODUTO AS numeric) END,"),
        L("          P.CODIGO_PRODUTO, ORDP.ID_ORDEM_PRODUCAO"),
    };
}

void vincularOrdens(Query& q, const FiltroOrdens& f)
{
    auto& linha = q.paramByName(QStringLiteral("ID_LINHA_PRODUCAO"));
    // A missing line leaves :ID_LINHA_PRODUCAO null. Because equality with null never holds, the
    // list then comes back empty rather than showing every line.
    if (f.idLinha.isNull() || !f.idLinha.isValid()) {
        linha.setAsFloat(0);
        linha.clear();
    } else {
        linha.setAsFloat(f.idLinha.toDouble());
    }
    q.paramByName(QStringLiteral("DATA_DESOSSA")).setAsDate(f.data);
    q.paramByName(QStringLiteral("ID_LOCAL_PRODUCAO")).setAsInteger(f.idLocalProducao);
    q.paramByName(QStringLiteral("TERMINAL")).setAsString(f.terminal);
    // A company without the parameter controls nothing per terminal.
    q.paramByName(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"))
        .setAsFloat(f.controlaProducaoTerminal.isNull() ? 0.0 : f.controlaProducaoTerminal.toDouble());
    q.paramByName(QStringLiteral("ID_PROCESSO")).setAsFloat(f.idProcesso);
    q.paramByName(QStringLiteral("FILTRA_SITUACAO")).setAsInteger(f.filtraSituacao ? 1 : 0);
    const QString x = QStringLiteral("X");
    auto& programada = q.paramByName(QStringLiteral("PROGRAMADA"));
    auto& ativa = q.paramByName(QStringLiteral("ATIVA"));
    auto& desativada = q.paramByName(QStringLiteral("DESATIVADA"));
    // Example: with the panel shown and only Ativa and Desativada checked, the three values are
    // 'X', 'Ativa' and 'Desativada', so orders in state 'Programada' drop out. With the panel
    // hidden, :FILTRA_SITUACAO is 0, which already lets every state through; the 'X' values only
    // fill the parameters.
    if (f.filtraSituacao) {
        programada.setAsString(f.programada ? QStringLiteral("Programada") : x);
        ativa.setAsString(f.ativa ? QStringLiteral("Ativa") : x);
        desativada.setAsString(f.desativada ? QStringLiteral("Desativada") : x);
    } else {
        programada.setAsString(x);
        ativa.setAsString(x);
        desativada.setAsString(x);
    }
}

QStringList sqlSituacaoTabela()
{
    // Applies the list's rule to the state text and history letter of one table, trimmed to the
    // same 30 and 1 characters, so both places agree. OFFSET 0 keeps the inner select as a
    // separate step in PostgreSQL instead of letting it merge into the outer query.
    return {
        L("SELECT /*SITUACAOOP*/ ") + casoSituacaoTabela(L("S.D"), L("S.H")) + L(" AS SITUACAO_TABELA_PCP"),
        L("  FROM (SELECT SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(:ID_TABELA_PCP), 1, 30) AS D,"),
        L("               SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(:ID_TABELA_PCP), 1, 1) AS H"),
        L("        OFFSET 0) S"),
    };
}

QStringList sqlEncerramento()
{
    // Sets whatever state is bound to :SITUACAO; the manual close binds 'A'.
    return {
        L("UPDATE /*ENCERRAMENTO*/ VORTA_PCP.ORDEM_PRODUCAO"),
        L("   SET SITUACAO = :SITUACAO"),
        L(" WHERE ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
    };
}

QStringList sqlGravaLogEncerramento()
{
    // The log id comes from the sequence SQ_PESAGEM_DESOSSA_LOG, so the caller binds every column
    // except that one.
    return {
        L("INSERT /*GRAVALOGENCERRAMENTO*/ INTO VORTA_PEC.PESAGEM_DESOSSA_LOG"),
        L("  (ID_PESAGEM_DESOSSA_LOG, ID_PESAGEM_DESOSSA, DATA, USERNAME, DESCRICAO, LIBERACAO, ID_ORDEM_PRODUCAO)"),
        L("VALUES (NEXTVAL('VORTA_PEC.SQ_PESAGEM_DESOSSA_LOG'), :ID_PESAGEM_DESOSSA, :DATA, :USERNAME, :DESCRICAO,"),
        L("        :LIBERACAO, :ID_ORDEM_PRODUCAO)"),
    };
}

QString descricaoEncerramentoManual(const QString& situacaoAnterior)
{
    // Example: a previous state 'P' gives 'ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P ', trailing
    // space included.
    return QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: ") + situacaoAnterior + QStringLiteral(" ");
}

QStringList sqlDesativaEntradaProducao()
{
    // Calls ATIVA_DESATIVA with the table, the stop reason as varchar and the fixed flag 'E'. The
    // routine's result comes back as the only column.
    return {
        L("SELECT /*PRG# 7994*/"),
        L("       PKG_HISTORICO_HORAS_TABELA_PCP.ATIVA_DESATIVA(:p_id_tabela_pcp, CAST(:p_motivo_parada AS varchar), 'E')"),
    };
}

bool dataPosteriorAoServidor(const QDate& escolhida, const QDateTime& servidor)
{
    // Only calendar days are compared, so the server's clock time plays no part. A chosen day
    // equal to the server's day is false, the next day is true, and an invalid value on either
    // side is false.
    return escolhida.isValid() && servidor.isValid() && escolhida > servidor.date();
}

CorTexto corTextoOrdem(const QString& situacao, const QString& situacaoTabelaPcp, const QVariant& utilizaRendimento)
{
    // Null, invalid or zero means no yield control; any other number, such as 1, turns it on.
    const bool rendimento = !utilizaRendimento.isNull() && utilizaRendimento.isValid() && utilizaRendimento.toDouble() != 0;
    // State 'A' is grey whatever the table's state or the yield flag.
    if (situacao == QLatin1String("A"))
        return CorTexto::Cinza;
    // Example: state 'P' with yield on and table 'Iniciada' is green. With table 'Programada', or
    // with yield off, it is black. With any other table state it falls to the default, as do all
    // states other than 'A' and 'P'.
    if (situacao == QLatin1String("P")) {
        if (!rendimento)
            return CorTexto::Preta;
        if (situacaoTabelaPcp == QLatin1String("Programada"))
            return CorTexto::Preta;
        if (situacaoTabelaPcp == QLatin1String("Iniciada"))
            return CorTexto::Verde;
    }
    return CorTexto::Padrao;
}

bool encerrarOrdemManual(double idOrdemProducao, const QString& situacaoAtual, const QString& usuario,
                         const QDateTime& momento)
{
    // The check uses the state the caller passes, not one read here. When that value is 'A',
    // nothing is written and false is returned.
    if (situacaoAtual == QLatin1String("A"))
        return false;
    Query log;
    log.setSql(sqlGravaLogEncerramento());
    // ID_PESAGEM_DESOSSA and LIBERACAO are written as 0 for every manual close; the order is
    // identified through ID_ORDEM_PRODUCAO.
    log.paramByName(QStringLiteral("ID_PESAGEM_DESOSSA")).setAsFloat(0);
    log.paramByName(QStringLiteral("DATA")).setAsDateTime(momento);
    log.paramByName(QStringLiteral("USERNAME")).setAsString(usuario);
    log.paramByName(QStringLiteral("DESCRICAO")).setAsString(descricaoEncerramentoManual(situacaoAtual));
    log.paramByName(QStringLiteral("LIBERACAO")).setAsFloat(0);
    log.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsFloat(idOrdemProducao);
    // Both statements are fully bound before the transaction starts, so the transaction holds only
    // the two executions, with the log first.
    Query enc;
    enc.setSql(sqlEncerramento());
    enc.paramByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("A"));
    enc.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsFloat(idOrdemProducao);
    // A log row "ENCERRAMENTO MANUAL" must never stand for an order that
    // stayed open: the row and the new state commit together or not at all.
    db::emTransacao(log.conexao(), [&] {
        log.execSql();
        enc.execSql();
    });
    return true;
}

QString situacaoAtualTabela(double idTabelaPcp)
{
    Query q;
    q.setSql(sqlSituacaoTabela());
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(idTabelaPcp);
    q.open();
    // An empty result yields an empty string; otherwise the state comes from the first row.
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("SITUACAO_TABELA_PCP")).asString();
}

void desativarEntradaProducao(double idTabelaPcp)
{
    Query q;
    q.setSql(sqlDesativaEntradaProducao());
    q.paramByName(QStringLiteral("p_id_tabela_pcp")).setAsFloat(idTabelaPcp);
    // The stop reason is always the fixed text Produção Finalizada.
    q.paramByName(QStringLiteral("p_motivo_parada")).setAsString(QStringLiteral("Produção Finalizada"));
    q.execSql();
}

} // namespace vorta::entrada
