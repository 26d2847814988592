/*
 * Reads the return screen's data through `db::Query` on a named connection, binding every value as
 * text. `lerEtiquetaRetorno` accepts a read label only when it has a weighing in the given order
 * and that order's production table is still active. On refusal it returns only the messages to
 * show, in order. The `busca*` functions execute nothing: they return a statement and its
 * parameters for the caller to run. `normalizarCodigoRetorno` cleans a typed code and may widen
 * short ones to the box-number layout.
 */
#include "ConsultasRetorno.h"

#include "CodigosBarras.h"
#include "Database.h"
#include "EstornoPesagem.h"

#include <QCoreApplication>

namespace vorta::retorno {

namespace {

// Translation context shared with the other return-screen files.
QString tr(const char* s) { return QCoreApplication::translate("vorta::retorno", s); }
QString L(const char* s) { return QString::fromUtf8(s); }
// Ids travel as doubles; binding them as integer text drops any fraction, so 123.0 binds as "123".
QString idTexto(double id) { return QString::number(qint64(id)); }

// A NULL column reads as 0, which callers use as "none".
double numeroDe(db::Query& q, const char* coluna)
{
    const db::Campo c = q.fieldByName(QString::fromLatin1(coluna));
    return c.isNull() ? 0 : c.asFloat();
}

} // namespace

// The LATERAL subquery aggregates without GROUP BY, which alone would give one row even with no
// weighings. `HAVING count(*) > 0` removes that row, so a label with no weighing in this order
// yields no result at all. The weight is summed in kilograms, then rounded to grams on the server,
// e.g. 1.2345 + 0.5 kg gives 1735 g. The inner join on `ORDEM_PRODUCAO` also yields nothing when
// the order does not exist. Among several labels with the same box number, the highest id wins.
LeituraRetorno lerEtiquetaRetorno(const QString& conexao, const QString& codigo, double idOrdemProducao)
{
    LeituraRetorno r;
    // The weighed weight is the sum of the label's weighings in the order
    // (a label of several pieces has one row per piece), as the recording
    // caps it.
    db::Query q(conexao);
    q.setSql({
        L("SELECT /*RETORNO*/ L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.DATA_PRODUCAO, L.DATA_VALIDADE,"),
        L("       P.CODIGO_PRODUTO, P.DESCRICAO, M.ID_LAYOUT_EXP, LI.DESCRICAO AS DESCRICAO_LINHA, T.DATA_PROGRAMACAO,"),
        L("       T.ID_TABELA_PCP AS ID_TABELA_PCP_PRODUCAO, PD.PESO_G AS PESO_DESOSSA_G,"),
        L("       COALESCE(L.ID_IDIOMA, (SELECT MIN(IT.ID_IDIOMA) FROM VORTA_PCP.ITEM_TABELA_PCP IT"),
        L("                               WHERE IT.ID_TABELA_PCP = T.ID_TABELA_PCP)) AS ID_IDIOMA"),
        L("  FROM VORTA_PCP.LOTE_ENTRADA L"),
        L("  JOIN LATERAL (SELECT CAST(ROUND(SUM(X.PESO) * 1000) AS bigint) AS PESO_G"),
        L("                  FROM VORTA_PEC.PESAGEM_DESOSSA X"),
        L("                 WHERE X.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA AND X.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
        L("                HAVING count(*) > 0) PD ON true"),
        L("  JOIN VORTA_PCP.ORDEM_PRODUCAO O ON O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
        L("  LEFT JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
        L("  LEFT JOIN VORTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        L("  LEFT JOIN VORTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP"),
        L("  LEFT JOIN VORTA_PCP.LINHA_PRODUCAO LI ON LI.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
        L(" WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA"),
        L(" ORDER BY L.ID_LOTE_ENTRADA DESC LIMIT 1"),
    });
    // Cleaned as every code is: a NUL would cut the bound box number short.
    q.paramByName(QStringLiteral("NUMERO_CAIXA")).setAsString(pesagem::limparCodigo(codigo));
    // The same named parameter is used twice in the statement, in the lateral filter and in the
    // order join.
    q.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsString(idTexto(idOrdemProducao));
    q.open();
    // Carriage returns start a new line in the shown message.
    const QString semOrdem = QLatin1Char('\r') + tr("Não foi encontrada a Ordem de Produção para a Etiqueta Lida!");
    // No row gets two messages in turn: the invalid-label one, then the missing-order one.
    if (q.isEmpty()) {
        r.mensagens << MensagemRetorno{QLatin1Char('\r') + tr("Etiqueta inválida, ou não Efetuada a Entrada na Desossa!"), 16}
                    << MensagemRetorno{semOrdem, 16};
        return r;
    }
    const double tabela = numeroDe(q, "ID_TABELA_PCP_PRODUCAO");
    // The production table is LEFT JOINed, so an order without a table reads as 0 here and gets
    // only the missing-order message.
    if (tabela == 0) {
        r.mensagens << MensagemRetorno{semOrdem, 16};
        return r;
    }
    // The table counts as active when it has a history row with situation A or E and no end date.
    db::Query ativa(conexao);
    ativa.setSql({
        L("SELECT /*RETORNO*/ 1 FROM VORTA_PCP.HISTORICO_HORAS_TABELA_PCP H"),
        L("  JOIN VORTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP"),
        L(" WHERE H.SITUACAO IN ('A', 'E') AND H.DATA_FIM IS NULL AND H.ID_TABELA_PCP = :ID_TABELA_PCP"),
    });
    ativa.paramByName(QStringLiteral("ID_TABELA_PCP")).setAsString(idTexto(tabela));
    ativa.open();
    if (ativa.isEmpty()) {
        // This refusal is shown at font size 24, carrying the table id, the line description and
        // the programming date as dd/MM/yyyy.
        r.mensagens << MensagemRetorno{
            tr("Atenção! ") + QLatin1Char('\r') + tr("A Ordem de Produção ") + idTexto(tabela) + tr(" Linha: ")
                + q.fieldByName(QStringLiteral("DESCRICAO_LINHA")).asString() + tr(" Data: ")
                + q.fieldByName(QStringLiteral("DATA_PROGRAMACAO")).value().toDate().toString(QStringLiteral("dd/MM/yyyy"))
                + QLatin1Char('\r') + tr(" , não esta ativa no Controle de Produção!"),
            24};
        return r;
    }
    EtiquetaRetorno e;
    e.idLoteEntrada = numeroDe(q, "ID_LOTE_ENTRADA");
    e.numeroCaixa = q.fieldByName(QStringLiteral("NUMERO_CAIXA")).asString();
    e.dataProducao = q.fieldByName(QStringLiteral("DATA_PRODUCAO")).value().toDate();
    e.dataValidade = q.fieldByName(QStringLiteral("DATA_VALIDADE")).value().toDate();
    // Already integer grams from the server; no rounding happens on the client.
    e.pesoDesossaGramas = q.fieldByName(QStringLiteral("PESO_DESOSSA_G")).value().toLongLong();
    e.codigoProduto = q.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
    e.descricao = q.fieldByName(QStringLiteral("DESCRICAO")).asString();
    e.idLayoutExp = numeroDe(q, "ID_LAYOUT_EXP");
    const db::Campo idioma = q.fieldByName(QStringLiteral("ID_IDIOMA"));
    // A NULL language stays an invalid `QVariant` rather than becoming 0.
    e.idIdioma = idioma.isNull() ? QVariant() : idioma.value();
    e.idTabelaPcpProducao = tabela;
    r.etiqueta = e;
    return r;
}

// Picks the product's newest weighing order within the production table (highest order id), or
// nothing when the product was never weighed in any order of that table. The product code is
// trimmed before binding.
std::optional<ProdutoRetorno> localizarProdutoRetorno(const QString& conexao, double idTabelaPcp,
                                                      const QString& codigoProduto)
{
    db::Query q(conexao);
    q.setSql({
        L("SELECT /*RETORNO*/ PR.CODIGO_PRODUTO, PR.DESCRICAO, PD.ID_ORDEM_PRODUCAO"),
        L("  FROM VORTA_PEC.PESAGEM_DESOSSA PD"),
        L("  JOIN VORTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO"),
        L("  JOIN VORTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO"),
        L(" WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        L(" ORDER BY PD.ID_ORDEM_PRODUCAO DESC LIMIT 1"),
    });
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setAsString(idTexto(idTabelaPcp));
    q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigoProduto.trimmed());
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return ProdutoRetorno{q.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString(),
                          q.fieldByName(QStringLiteral("DESCRICAO")).asString(), numeroDe(q, "ID_ORDEM_PRODUCAO")};
}

// `DISTINCT` because a product appears once per weighing; the column aliases are the captions the
// search shows.
ConsultaBusca buscaProdutosRetorno(double idTabelaPcp)
{
    ConsultaBusca c;
    c.sql = L("SELECT /*RETORNO*/ DISTINCT PR.CODIGO_PRODUTO AS \"Código\", PR.DESCRICAO AS \"Descrição\"\n"
              "  FROM VORTA_PEC.PESAGEM_DESOSSA PD\n"
              "  JOIN VORTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
              "  JOIN VORTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO\n"
              " WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP");
    c.parametros << qMakePair(QStringLiteral("ID_TABELA_PCP"), QVariant(idTexto(idTabelaPcp)));
    return c;
}

// Lists each label of the product weighed in the order, with its weighing's weight and the total
// already returned from it. `COALESCE` makes a label with no returns show 0 rather than NULL.
ConsultaBusca buscaEtiquetasRetorno(double idOrdemProducao, const QString& codigoProduto)
{
    ConsultaBusca c;
    c.sql = L("SELECT /*RETORNO*/ L.NUMERO_CAIXA AS \"Serial\", L.DATA_PRODUCAO AS \"Data Produção\",\n"
              "       L.DATA_VALIDADE AS \"Data Validade\", PD.PESO AS \"Peso\",\n"
              "       COALESCE((SELECT SUM(R.PESO_RETORNO) FROM VORTA_PEC.ENTRADA_DESOSSA_RETORNO R\n"
              "                  WHERE R.ID_LOTE_ENTRADA_LIDO = L.ID_LOTE_ENTRADA), 0) AS \"Peso Retornado\"\n"
              "  FROM VORTA_PEC.PESAGEM_DESOSSA PD\n"
              "  JOIN VORTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
              "  JOIN VORTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
              " WHERE PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO");
    c.parametros << qMakePair(QStringLiteral("ID_ORDEM_PRODUCAO"), QVariant(idTexto(idOrdemProducao)))
                 << qMakePair(QStringLiteral("CODIGO_PRODUTO"), QVariant(codigoProduto.trimmed()));
    return c;
}

bool imprimeEtiquetaProducao(const QString& conexao, const QString& codigoProduto)
{
    db::Query q(conexao);
    q.setSql(L("SELECT /*RETORNO*/ IMPRIMIR_ETIQUETA_PRODUCAO FROM VORTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigoProduto.trimmed());
    q.open();
    // A product that is not found counts as "do not print"; only the exact text "1" enables
    // printing.
    return !q.isEmpty() && q.fieldByName(QStringLiteral("IMPRIMIR_ETIQUETA_PRODUCAO")).asString() == QLatin1String("1");
}

// An unknown line leaves both settings empty. The movement type is LEFT JOINed, so an unknown type
// still yields the line's own column.
LinhaRetorno carregarLinhaRetorno(const QString& conexao, double idLinhaProducao)
{
    db::Query q(conexao);
    q.setSql({
        L("SELECT /*RETORNO*/ LI.TP_MOV_ENTRADA_RETORNO_DES, TM.ESPECIE_RELACIONADA"),
        L("  FROM VORTA_PCP.LINHA_PRODUCAO LI"),
        L("  LEFT JOIN VORTA_MAT.TIPO_MOVIMENTACAO TM ON TM.TIPO_MOVIMENTO = LI.TP_MOV_ENTRADA_RETORNO_DES"),
        L(" WHERE LI.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
    });
    q.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsString(idTexto(idLinhaProducao));
    q.open();
    LinhaRetorno l;
    if (!q.isEmpty()) {
        l.tipoMovimento = q.fieldByName(QStringLiteral("TP_MOV_ENTRADA_RETORNO_DES")).asString();
        l.especieMovimento = q.fieldByName(QStringLiteral("ESPECIE_RELACIONADA")).asString();
    }
    return l;
}

// Codes that are empty, or 16 characters or longer, come back only cleaned. Shorter ones go
// through `normalizarCodigoDigitado` with the box-number digit count found for their length, e.g.
// a 10-character code looks up `digitosNumeroCaixa(10, ctx)`.
QString normalizarCodigoRetorno(const QString& conexao, const QString& digitado)
{
    const QString codigo = pesagem::limparCodigo(digitado);
    if (codigo.isEmpty() || codigo.size() >= 16)
        return codigo;
    // The context carries only the connection name; nothing else of it is set here.
    pesagem::ContextoEstorno ctx;
    ctx.conexao = conexao;
    return pesagem::normalizarCodigoDigitado(codigo, pesagem::digitosNumeroCaixa(int(codigo.size()), ctx));
}

} // namespace vorta::retorno
