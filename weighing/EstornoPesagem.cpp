/*
 * Reverses what the weighing screen recorded: one weighing with its consumed label, every label of
 * a rack, the order's last weighing, or a raw-material return. It also answers the reversal
 * dialog's lookups: what kind of code was read, which label, rack or last weighing it names. Each
 * reversal runs in a transaction of its own through emTransacaoPropria. A refusal found inside
 * throws Desfazer, so the whole transaction rolls back and the refusal becomes the result. Inside,
 * the order row is locked first, then the label, then the weighings. estornarNaTransacao deletes
 * the weighings' movements, automatic exits and rows, may reverse an automatic quartering, and
 * puts the label back into stock; the lookups only read and open no transaction.
 */
#include "EstornoPesagem.h"

#include "CodigosBarras.h"
#include "ConsultasPesagem.h"
#include "Database.h"

#include <QCoreApplication>

namespace vorta::pesagem {

namespace {

// Every message of this file is translated under the one fixed context "vorta::pesagem", whatever
// function builds it.
QString tr(const char* s) { return QCoreApplication::translate("vorta::pesagem", s); }
// The statement lines are UTF-8 literals (some hold accented text); L turns each one into the
// QString that db::Query takes.
QString L(const char* s) { return QString::fromUtf8(s); }

// Another station holds a row we must lock: wait this long, then refuse
// rather than freeze the operator's screen.
constexpr const char* kEsperaBloqueio = "3000ms";

// Reads a column as text; the name must be one the open statement selects, since it is looked up
// by name on the current row.
QString textoDe(db::Query& q, const char* coluna) { return q.fieldByName(QString::fromLatin1(coluna)).asString(); }
double numeroDe(db::Query& q, const char* coluna)
{
    // A null numeric column reads as 0, which every caller here takes as "none": no label, no
    // quartering, no carcass, no side.
    const db::Campo c = q.fieldByName(QString::fromLatin1(coluna));
    return c.isNull() ? 0 : c.asFloat();
}
qint64 inteiroDe(db::Query& q, const char* coluna)
{
    // Integers go through the QVariant as qint64, so the gram values the statements cast to bigint
    // arrive exact; null reads as 0.
    const db::Campo c = q.fieldByName(QString::fromLatin1(coluna));
    return c.isNull() ? 0 : c.value().toLongLong();
}
QDate dataDe(db::Query& q, const char* coluna)
{
    // A null date gives an invalid QDate, which is how "no date" reaches the dialog's records.
    const db::Campo c = q.fieldByName(QString::fromLatin1(coluna));
    return c.isNull() ? QDate() : c.asDate();
}

// Whole-number ids as the server's numeric text; a list for `= ANY(...)`.
QString idTexto(double id) { return QString::number(qint64(id)); }
QString listaIds(const QList<double>& ids)
{
    // idTexto truncates through qint64; ids are whole numbers, so 1234.0 gives "1234". The ids {5,
    // 12} give "{5,12}", a numeric[] literal for the ANY(CAST(:IDS AS numeric[])) statements. An
    // empty list gives "{}", which matches no row.
    QStringList partes;
    for (double id : ids)
        partes << idTexto(id);
    return QLatin1Char('{') + partes.join(QLatin1Char(',')) + QLatin1Char('}');
}

// A refusal found inside the transaction: thrown so that the transaction
// rolls back, caught by the call that owns it.
struct Desfazer {
    // The outcome carried out of the transaction by the throw: a refusal or "already reversed",
    // each with its message.
    ResultadoEstorno resultado;
};

ResultadoEstorno recusa(const QString& mensagem)
{
    // Only the outcome and the message are set; the lists stay as constructed, so a refusal
    // reports no weighing and no box as reversed.
    ResultadoEstorno r;
    r.desfecho = DesfechoEstorno::Recusado;
    r.mensagem = mensagem;
    return r;
}

ResultadoEstorno jaEstornado()
{
    // The outcome for a weighing another station, or an earlier press, removed before this
    // reversal obtained its locks.
    ResultadoEstorno r;
    r.desfecho = DesfechoEstorno::JaEstornado;
    r.mensagem = mensagens::jaEstornada();
    return r;
}

void executar(const QString& conexao, const QStringList& sql, const std::function<void(db::Query&)>& vincular = {})
{
    // Runs a statement that returns no rows on a fresh query of the named connection. vincular,
    // when given, binds the parameters of the text that setSql has just set.
    db::Query q(conexao);
    q.setSql(sql);
    if (vincular)
        vincular(q);
    q.execSql();
}

// Runs corpo as a transaction of its own on the connection: refused when
// one is already running there, a refusal inside rolls everything back, and
// a lock another station holds past the wait is a refusal, not an error.
ResultadoEstorno emTransacaoPropria(const QString& conexao, const std::function<ResultadoEstorno()>& corpo)
{
    // The connection is taken by name. A transaction already open there belongs to another
    // operation, so this one is refused instead of nesting inside it and sharing its commit or
    // rollback.
    db::Conexao& c = db::Conexao::porNome(conexao);
    if (c.emTransacao())
        return recusa(mensagens::transacaoAberta());
    ResultadoEstorno resultado;
    try {
        db::emTransacao(c, [&] {
            // The third argument true makes lock_timeout local to this transaction. The 3000ms
            // wait therefore ends with the commit or rollback, and later work on the connection
            // keeps its own setting.
            executar(conexao, {L("SELECT set_config('lock_timeout', :espera, true)")},
                     [](db::Query& q) { q.paramByName(QStringLiteral("espera")).setAsString(QLatin1String(kEsperaBloqueio)); });
            // The body's result is kept in the outer variable, so it is still available once
            // db::emTransacao has ended the transaction.
            resultado = corpo();
        });
    } catch (const Desfazer& d) {
        // The refusal or "already reversed" thrown from inside the body is returned as the outcome
        // instead of propagating.
        return d.resultado;
    } catch (const ErroBanco& e) {
        // 55P03: lock not available in time; 40P01: deadlock victim.
        if (e.sqlState() == QLatin1String("55P03") || e.sqlState() == QLatin1String("40P01"))
            return recusa(tr("O registro está em uso por outro terminal. Tente novamente."));
        // Any other database error is not a refusal and goes to the caller unchanged.
        throw;
    }
    return resultado;
}

// ---- statements ----------------------------------------------------------------

// The weighing to reverse (read without a lock: its order never changes).
QStringList sqlPesagem()
{
    // Read without FOR UPDATE. The weighing rows are locked later by sqlConjuntoPesagens, which
    // also shows whether this row still exists once the lock is held.
    return {
        L("SELECT /*ESTORNOPESAGEM*/ PD.ID_PESAGEM_DESOSSA, PD.ID_ORDEM_PRODUCAO, PD.ID_LOTE_ENTRADA,"),
        L("       PD.ETIQUETA_RASTREABILIDADE, PD.ID_REGISTRO_ABATE, PD.BANDA"),
        L("  FROM VORTA_PEC.PESAGEM_DESOSSA PD"),
        L(" WHERE PD.ID_PESAGEM_DESOSSA = :ID_PESAGEM_DESOSSA"),
    };
}

// Locks in the order the recording takes them (order row, stock labels by
// ascending id, then the weighings), so a reversal and a recording never
// wait for each other in a circle.
QStringList sqlBloqueiaOrdem()
{
    // Every reversal takes this lock first, either through bloquearOrdem or at the start of
    // estornarGancheiraNaTransacao, so two reversals of the same order run one after the other.
    return {L("SELECT /*ESTORNOPESAGEM*/ ID_ORDEM_PRODUCAO FROM VORTA_PCP.ORDEM_PRODUCAO"),
            L(" WHERE ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO FOR UPDATE")};
}

// The consumed label under its lock, with what the composed product's
// stock entry needs.
QStringList sqlBloqueiaLote()
{
    // Carries what sqlEntradaComposto passes on, plus CANCELADO (1 = consumed) and DESOSSA.
    // DESOSSA is one of the conditions under which the automatic quartering is reversed.
    return {
        L("SELECT /*ESTORNOPESAGEM*/ L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.CANCELADO, L.ESPECIE_MOVIMENTO,"),
        L("       L.TIPO_MOVIMENTO, L.PESO, L.SEQUENCIAL_PRODUTO, L.ID_PARAMETRO_LOTE, L.QUANTIDADE,"),
        L("       L.ID_LINHA_PRODUCAO, L.CODIGO_ALMOXARIFADO, L.DESOSSA, L.ID_ITEM_RECEPCAO_PRODUTO"),
        L("  FROM VORTA_PCP.LOTE_ENTRADA L"),
        L(" WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"),
        L("   FOR UPDATE"),
    };
}

// The label's reception item has an origin product: a composed product.
QStringList sqlProdutoComposto()
{
    // Only the presence of a row is read: a row means the label's product is composed.
    return {L("SELECT /*ESTORNOPESAGEM*/ 1 FROM VORTA_VEN.ITEM_RECEPCAO_PRODUTO IRP"),
            L(" WHERE IRP.ID_ITEM_RECEPCAO_PRODUTO = :ID_ITEM_RECEPCAO_PRODUTO"),
            L("   AND IRP.SEQUENCIAL_PRODUTO_ORIGEM IS NOT NULL")};
}

// Every weighing that the reversal removes: the one asked for and every
// weighing of its label, locked.
QStringList sqlConjuntoPesagens()
{
    // With a label id of 0 the cast test is false, so only the asked weighing is selected.
    // Otherwise every weighing of the same label comes with it. Ordering by id takes the row locks
    // in ascending order.
    return {
        L("SELECT /*ESTORNOPESAGEM*/ PD.ID_PESAGEM_DESOSSA"),
        L("  FROM VORTA_PEC.PESAGEM_DESOSSA PD"),
        L(" WHERE PD.ID_PESAGEM_DESOSSA = :ID_PESAGEM_DESOSSA"),
        L("    OR (CAST(:ID_LOTE_ENTRADA AS numeric) <> 0 AND PD.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA)"),
        L(" ORDER BY PD.ID_PESAGEM_DESOSSA"),
        L("   FOR UPDATE"),
    };
}

QStringList sqlTemRetorno()
{
    // One return that read this label is enough to refuse the reversal.
    return {L("SELECT /*ESTORNOPESAGEM*/ 1 FROM VORTA_PEC.ENTRADA_DESOSSA_RETORNO"),
            L(" WHERE ID_LOTE_ENTRADA_LIDO = :ID_LOTE_ENTRADA LIMIT 1")};
}

QStringList sqlLimpaVinculos()
{
    // Clears the weighings' references to their stock movements before those movements are
    // deleted, so no weighing row still points at a deleted movement. Rows with neither reference
    // set are left untouched.
    return {
        L("UPDATE /*ESTORNOPESAGEM*/ VORTA_PEC.PESAGEM_DESOSSA"),
        L("   SET SQ_CONTA_CORRENTE_ENTRADA = NULL, SQ_CONTA_CORRENTE_SAIDA = NULL"),
        L(" WHERE ID_PESAGEM_DESOSSA = ANY(CAST(:IDS AS numeric[]))"),
        L("   AND (SQ_CONTA_CORRENTE_ENTRADA IS NOT NULL OR SQ_CONTA_CORRENTE_SAIDA IS NOT NULL)"),
    };
}

// The movements the weighings wrote, found by their back-reference.
QStringList sqlApagaMovimentos()
{
    // Run twice, once with 'S' and once with 'E', so only the exit and entry movements that point
    // back at these weighings go.
    return {L("DELETE /*ESTORNOPESAGEM*/ FROM VORTA_VEN.CONTA_CORRENTE_PRODUTO"),
            L(" WHERE ID_PESAGEM_DESOSSA = ANY(CAST(:IDS AS numeric[]))"),
            L("   AND OPERACAO = :OPERACAO")};
}

// A weighing's automatic-exit links (a production-table group's label it
// consumed) go with it.
QStringList sqlApagaSaidasAutomaticas()
{
    // Keyed by weighing id like the other deletions, so it removes exactly the links of the locked
    // set.
    return {L("DELETE /*ESTORNOPESAGEM*/ FROM VORTA_PEC.PESAGEM_DESOSSA_SAIDA_AUTO"),
            L(" WHERE ID_PESAGEM_DESOSSA = ANY(CAST(:IDS AS numeric[]))")};
}

QStringList sqlApagaPesagens()
{
    // The weighing rows go last, after the movements and automatic exits that refer to them by
    // ID_PESAGEM_DESOSSA.
    return {L("DELETE /*ESTORNOPESAGEM*/ FROM VORTA_PEC.PESAGEM_DESOSSA"),
            L(" WHERE ID_PESAGEM_DESOSSA = ANY(CAST(:IDS AS numeric[]))")};
}

QStringList sqlEntradaComposto()
{
    // Writes one entry ('E') for the label through the stock routine, dated by VORTA.SYSDATE() and
    // with the company from PKG_VORTA.GET_EMPRESA(). Every other value comes from the locked label
    // row.
    return {
        L("SELECT /*ESTORNOPESAGEM*/ PKG_LOTE_ENTRADA.INCLUIR_CONTA_CORRENTE("),
        L("  VORTA.SYSDATE(), :ESPECIE_MOVIMENTO, :ID_LOTE_ENTRADA, :PESO, :SEQUENCIAL_PRODUTO,"),
        L("  :TIPO_MOVIMENTO, :NUMERO_CAIXA, 0, 0, 0, PKG_VORTA.GET_EMPRESA(), :ID_PARAMETRO_LOTE,"),
        L("  :QUANTIDADE, :ID_LINHA_PRODUCAO, :CODIGO_ALMOXARIFADO, 0, 0, 'E', NULL)"),
    };
}

QStringList sqlVoltaAoEstoque()
{
    // Puts the label back into stock: no longer cancelled, with its cancellation date and user
    // cleared.
    return {L("UPDATE /*ESTORNOPESAGEM*/ VORTA_PCP.LOTE_ENTRADA"),
            L("   SET CANCELADO = 0, DATA_CANCELAMENTO = NULL, USUARIO_CANCELAMENTO = NULL"),
            L(" WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA")};
}

QStringList sqlQuarteioAutomatico()
{
    // QUARTEIO_AUTOMATICO is 1 for a product quartered automatically. The CONFIG_VORTA condition
    // yields no row unless GERAR_ESTOQUE_ABATE is 'X', and no row means no quartering to reverse.
    return {
        L("SELECT /*ESTORNOPESAGEM*/ PKG_REGRA_QUARTEIO_AUTOMATICO.PRODUTO_QUARTEIO_AUTOMATICO("),
        L("         P.SEQUENCIAL_PRODUTO) AS QUARTEIO_AUTOMATICO, P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO"),
        L("  FROM VORTA_VEN.PRODUTO P, VORTA.CONFIG_VORTA C"),
        L(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        L("   AND C.GERAR_ESTOQUE_ABATE = 'X'"),
    };
}

// The quartering whose own label the weighing consumed: the piece that
// weighing quartered (or the quartered piece it took out of stock).
QStringList sqlQuarteioDaEtiqueta()
{
    // When the label has several quarterings, the one with the highest id is taken.
    return {L("SELECT /*ESTORNOPESAGEM*/ ID_QUARTEIO, ID_LOTE_ENTRADA FROM VORTA_PCP.QUARTEIO"),
            L(" WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA ORDER BY ID_QUARTEIO DESC LIMIT 1")};
}

QStringList sqlQuarteioPorId()
{
    // The fallback when the label finds none: the quartering id that the read label itself
    // carried.
    return {L("SELECT /*ESTORNOPESAGEM*/ ID_QUARTEIO, ID_LOTE_ENTRADA FROM VORTA_PCP.QUARTEIO"),
            L(" WHERE ID_QUARTEIO = :ID_QUARTEIO")};
}

// That one quartering, never another piece of the carcass side: the
// routine marks it, clears its piece's flag and takes its own label out of
// stock. A record or side of 0 is one the weighing did not have.
QStringList sqlEstornaQuarteioAutomatico()
{
    // NULLIF sends a carcass or side of 0 to the routine as null. ESTORNADOS is read as a count,
    // and only 1 keeps the quartered piece's label out of stock afterwards.
    return {L("SELECT /*ESTORNOPESAGEM*/ PKG_QUARTEIO.ESTORNAR_QUARTEIO_AUTOMATICO("),
            L("         CAST(NULLIF(:ID_REGISTRO_ABATE, '0') AS numeric), CAST(NULLIF(:BANDA, '0') AS numeric),"),
            L("         CAST(:ID_QUARTEIO AS numeric)) AS ESTORNADOS")};
}

// Q_Etiqueta: the weighing of a label in the order. Kind R by the stored
// traceability code, kind C by the box number (only weighings that stored
// a traceability code, as the plant's statement finds them).
QStringList sqlEtiqueta()
{
    // Weights are integer grams; the gross weight is net plus total tare, with a null read as 0.
    // The stock place falls back to the material's. A label already shipped or on an order item is
    // never found, so it cannot be reversed. When several weighings match, the lowest id wins.
    return {
        L("SELECT /*ESTORNOPESAGEM*/ L.NUMERO_CAIXA, PD.ETIQUETA_RASTREABILIDADE,"),
        L("       CASE WHEN IRP.SEQUENCIAL_PRODUTO_ORIGEM IS NOT NULL THEN 1 ELSE 0 END AS PRODUTO_COMPOSTO,"),
        L("       L.ID_LOTE_ENTRADA, L.ESPECIE_MOVIMENTO, L.TIPO_MOVIMENTO,"),
        L("       CAST(ROUND(L.PESO * 1000) AS bigint) AS PESO_G, L.ID_PARAMETRO_LOTE, L.QUANTIDADE,"),
        L("       L.ID_LINHA_PRODUCAO, COALESCE(L.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) AS CODIGO_ALMOXARIFADO,"),
        L("       L.SEQUENCIAL_PRODUTO, L.DESOSSA, Q.ID_QUARTEIO, PD.ID_PESAGEM_DESOSSA, P.CODIGO_PRODUTO,"),
        L("       P.DESCRICAO AS DESCRICAO_PRODUTO, PL.NUMERO_LOTE, L.DATA_PRODUCAO, L.DATA_VALIDADE,"),
        L("       CAST(ROUND((COALESCE(L.PESO, 0) + COALESCE(L.TARA_TOTAL, 0)) * 1000) AS bigint) AS PESO_BRUTO_G,"),
        L("       CAST(ROUND(COALESCE(L.TARA_TOTAL, 0) * 1000) AS bigint) AS TARA_TOTAL_G, L.ID_GANCHEIRA"),
        L("  FROM VORTA_PCP.LOTE_ENTRADA L"),
        L("  JOIN VORTA_PEC.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA"),
        L("  JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
        L("  JOIN VORTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        L("  LEFT JOIN VORTA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE"),
        L("  LEFT JOIN VORTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA"),
        L("  LEFT JOIN VORTA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO"),
        L(" WHERE PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
        L("   AND ((:TIPO_ETIQUETA = 'R' AND PD.ETIQUETA_RASTREABILIDADE = :ETIQUETA)"),
        L("     OR (:TIPO_ETIQUETA = 'C' AND L.NUMERO_CAIXA = :ETIQUETA"),
        L("         AND PD.ETIQUETA_RASTREABILIDADE = PD.ETIQUETA_RASTREABILIDADE))"),
        L("   AND L.EXPEDIDO = 0"),
        L("   AND L.ID_ITEM_PEDIDO_LOTE IS NULL"),
        L(" ORDER BY PD.ID_PESAGEM_DESOSSA"),
        L(" LIMIT 1"),
    };
}

QStringList sqlGancheiraDaCaixa()
{
    // Of the labels with this box number that hang on a rack, the newest (highest id) gives the
    // rack.
    return {L("SELECT /*ESTORNOPESAGEM*/ ID_GANCHEIRA FROM VORTA_PCP.LOTE_ENTRADA"),
            L(" WHERE NUMERO_CAIXA = :NUMERO_CAIXA AND ID_GANCHEIRA IS NOT NULL"),
            L(" ORDER BY ID_LOTE_ENTRADA DESC LIMIT 1")};
}

// Q_EtiquetaGancheira: the rack with its product and the totals of its
// labels still in stock for sale (not shipped, not on an order item).
QStringList sqlTotaisGancheira()
{
    // Totals cover only labels still in stock for sale. When no such label is left, the inner join
    // leaves no group and the rack is reported as not found. Weights are grams, each null sum read
    // as 0.
    return {
        L("SELECT /*ESTORNOPESAGEM*/ G.ID_GANCHEIRA, P.CODIGO_PRODUTO, P.DESCRICAO, G.DATA_CRIACAO,"),
        L("       COALESCE(SUM(L.QUANTIDADE), 0) AS QUANTIDADE,"),
        L("       CAST(ROUND((COALESCE(SUM(L.PESO), 0) + COALESCE(SUM(L.TARA_TOTAL), 0)) * 1000) AS bigint) AS PESO_BRUTO_G,"),
        L("       CAST(ROUND(COALESCE(SUM(L.TARA_TOTAL), 0) * 1000) AS bigint) AS TARA_TOTAL_G,"),
        L("       CAST(ROUND(COALESCE(SUM(L.PESO), 0) * 1000) AS bigint) AS PESO_LIQUIDO_G,"),
        L("       G.USUARIO_CRIACAO"),
        L("  FROM VORTA_PCP.GANCHEIRA G"),
        L("  JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = G.SEQUENCIAL_PRODUTO"),
        L("  JOIN VORTA_PCP.LOTE_ENTRADA L ON L.ID_GANCHEIRA = G.ID_GANCHEIRA"),
        L(" WHERE G.ID_GANCHEIRA = :ID_GANCHEIRA"),
        L("   AND L.EXPEDIDO = 0"),
        L("   AND L.ID_ITEM_PEDIDO_LOTE IS NULL"),
        L(" GROUP BY G.ID_GANCHEIRA, P.CODIGO_PRODUTO, P.DESCRICAO, G.DATA_CRIACAO, G.USUARIO_CRIACAO"),
    };
}

QStringList sqlEtiquetasGancheira()
{
    // Locked in ascending id, the order in which the recording locks stock labels.
    return {L("SELECT /*ESTORNOPESAGEM*/ ID_LOTE_ENTRADA, NUMERO_CAIXA FROM VORTA_PCP.LOTE_ENTRADA"),
            L(" WHERE ID_GANCHEIRA = :ID_GANCHEIRA ORDER BY ID_LOTE_ENTRADA FOR UPDATE")};
}

// Q_UltimoPeso: the weighing with the order's highest number at the place;
// of two with the same number, the newest.
QStringList sqlUltimoPeso()
{
    // ID_QUARTEIO is the highest quartering of the weighing's label. A weighing without a number
    // sorts last. A null place counts as 0, so a place of 0 finds the weighings made without one.
    return {
        L("SELECT /*ESTORNOPESAGEM*/ PD.ID_PESAGEM_DESOSSA, PD.NUMERO, PD.ID_LOTE_ENTRADA,"),
        L("       PD.ETIQUETA_RASTREABILIDADE, LE.NUMERO_CAIXA, LE.ID_GANCHEIRA,"),
        L("       (SELECT MAX(Q.ID_QUARTEIO) FROM VORTA_PCP.QUARTEIO Q"),
        L("         WHERE Q.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA) AS ID_QUARTEIO"),
        L("  FROM VORTA_PEC.PESAGEM_DESOSSA PD"),
        L("  LEFT JOIN VORTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA"),
        L(" WHERE PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
        L("   AND COALESCE(PD.ID_LOCAL_PRODUCAO, 0) = :ID_LOCAL_PRODUCAO"),
        L(" ORDER BY PD.NUMERO DESC NULLS LAST, PD.ID_PESAGEM_DESOSSA DESC"),
        L(" LIMIT 1"),
    };
}

// A weighing's label may hang on a rack under a stored code that is its
// box number (Q_VerificaEtqGancheira).
QStringList sqlGancheiraPorCodigo()
{
    // Any one label with this box number on a rack is enough; which one is not ordered.
    return {L("SELECT /*ESTORNOPESAGEM*/ ID_GANCHEIRA FROM VORTA_PCP.LOTE_ENTRADA"),
            L(" WHERE NUMERO_CAIXA = :NUMERO_CAIXA AND ID_GANCHEIRA IS NOT NULL LIMIT 1")};
}

QStringList sqlRetornos()
{
    // Returns newest first, with the description cut to 250 characters. A return whose label row
    // is gone is not listed (inner join); a label without a product has a null description.
    return {
        L("SELECT /*ESTORNOPESAGEMRETORNO*/ R.ID_ENTRADA_DESOSSA_RETORNO, R.ID_ORDEM_PRODUCAO,"),
        L("       CAST(ROUND(R.PESO_RETORNO * 1000) AS bigint) AS PESO_RETORNO_G, R.QTDE_PECAS_RETORNO,"),
        L("       R.ID_LOTE_ENTRADA_RETORNO,"),
        L("       SUBSTR(P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO, 1, 250) AS DESCRICAO_PRODUTO,"),
        L("       LE.NUMERO_CAIXA, CAST(ROUND(LE.PESO * 1000) AS bigint) AS PESO_G, LE.DATA_PRODUCAO,"),
        L("       LE.DATA_VALIDADE, LE.QUANTIDADE, LE.EXPEDIDO, LE.CANCELADO"),
        L("  FROM VORTA_PEC.ENTRADA_DESOSSA_RETORNO R"),
        L("  JOIN VORTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = R.ID_LOTE_ENTRADA_RETORNO"),
        L("  LEFT JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO"),
        L(" WHERE R.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
        L(" ORDER BY R.ID_ENTRADA_DESOSSA_RETORNO DESC"),
    };
}

// Entries minus exits of a stock label.
qint64 saldoMovimentos(const QString& conexao, double idLote)
{
    // Each 'E' counts +1 and every other operation -1, whatever its quantity; a label with no
    // movements gives 0. Example: one entry and two exits give -1, so the label is still counted
    // out of stock.
    db::Query q(conexao);
    q.setSql({L("SELECT /*ESTORNOPESAGEM*/ COALESCE(SUM(CASE WHEN OPERACAO = 'E' THEN 1 ELSE -1 END), 0) AS SALDO"),
              L("  FROM VORTA_VEN.CONTA_CORRENTE_PRODUTO WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA")});
    q.paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setAsString(idTexto(idLote));
    q.open();
    return inteiroDe(q, "SALDO");
}

// ---- the reversal of one label, inside a transaction -------------------------

struct PesagemLida {
    // A weighing as sqlPesagem reads it, with null columns as 0 or empty text.
    double id = 0;
    double idOrdemProducao = 0;
    double idLoteEntrada = 0;
    QString etiquetaRastreabilidade;
    double idRegistroAbate = 0;
    double banda = 0;
};

std::optional<PesagemLida> lerPesagem(const QString& conexao, double idPesagem)
{
    db::Query q(conexao);
    q.setSql(sqlPesagem());
    q.paramByName(QStringLiteral("ID_PESAGEM_DESOSSA")).setAsString(idTexto(idPesagem));
    q.open();
    // nullopt when the row no longer exists; the callers turn that into "already reversed" or a
    // refusal.
    if (q.isEmpty())
        return std::nullopt;
    PesagemLida p;
    p.id = numeroDe(q, "ID_PESAGEM_DESOSSA");
    p.idOrdemProducao = numeroDe(q, "ID_ORDEM_PRODUCAO");
    p.idLoteEntrada = numeroDe(q, "ID_LOTE_ENTRADA");
    p.etiquetaRastreabilidade = textoDe(q, "ETIQUETA_RASTREABILIDADE");
    p.idRegistroAbate = numeroDe(q, "ID_REGISTRO_ABATE");
    p.banda = numeroDe(q, "BANDA");
    return p;
}

void bloquearOrdem(const QString& conexao, double idOrdem)
{
    // The FOR UPDATE row is held until the transaction ends. An order id that matches no row locks
    // nothing and raises no error.
    executar(conexao, sqlBloqueiaOrdem(),
             [&](db::Query& q) { q.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsString(idTexto(idOrdem)); });
}

// Carcass and side of the quartered piece: from its 16-character code when
// it decodes, else from what the weighing stored.
std::pair<double, double> carcacaEBanda(const QString& codigo, const PesagemLida& pesagem)
{
    // A traceability code that decodes wins over what the weighing stored. Anything else (a box
    // number, an empty code) falls back to the stored carcass and side, which are 0 when the
    // weighing had none.
    const Resultado<CodigoRastreabilidade> r = decodificarRastreabilidade(codigo);
    if (r.ok())
        return {double(r->idRegistroAbate), double(r->banda)};
    return {pesagem.idRegistroAbate, pesagem.banda};
}

// Reverses one label inside the running transaction. The order row is
// locked by the caller.
ResultadoEstorno estornarNaTransacao(const TEtiqueta& etiqueta, const PesagemLida& pesagemSemBloqueio,
                                     const ContextoEstorno& ctx)
{
    const QString& cx = ctx.conexao;
    ResultadoEstorno resultado;

    // The label first (the recording's order), then the weighings.
    const double idLote = pesagemSemBloqueio.idLoteEntrada;
    // consumido is the label's state at the moment it was locked. Only a label consumed then can
    // receive the composed product's stock entry further down.
    bool consumido = false;
    bool composto = false;
    // The query stays open for the whole reversal, because the stock entry and the reported box
    // number read its row later. It stays empty when the weighing had no label or the label row is
    // gone.
    db::Query lote(cx);
    if (idLote != 0) {
        lote.setSql(sqlBloqueiaLote());
        lote.paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setAsString(idTexto(idLote));
        lote.open();
        if (!lote.isEmpty()) {
            consumido = inteiroDe(lote, "CANCELADO") == 1;
            const double item = numeroDe(lote, "ID_ITEM_RECEPCAO_PRODUTO");
            // A label without a reception item cannot be a composed product, so the extra query is
            // skipped.
            if (item != 0) {
                db::Query c(cx);
                c.setSql(sqlProdutoComposto());
                c.paramByName(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO")).setAsString(idTexto(item));
                c.open();
                composto = !c.isEmpty();
            }
        }
    }

    db::Query conjunto(cx);
    conjunto.setSql(sqlConjuntoPesagens());
    conjunto.paramByName(QStringLiteral("ID_PESAGEM_DESOSSA")).setAsString(idTexto(pesagemSemBloqueio.id));
    conjunto.paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setAsString(idTexto(idLote));
    conjunto.open();
    QList<double> ids;
    bool pedidaPresente = false;
    // Collects every locked id. pedidaPresente records whether the asked weighing itself was still
    // there once its lock was obtained.
    for (conjunto.first(); !conjunto.eof(); conjunto.next()) {
        const double id = numeroDe(conjunto, "ID_PESAGEM_DESOSSA");
        ids << id;
        pedidaPresente = pedidaPresente || id == pesagemSemBloqueio.id;
    }
    // Gone while we waited for the locks: another station (or an earlier
    // press) reversed it.
    if (!pedidaPresente)
        throw Desfazer{jaEstornado()};

    if (idLote != 0) {
        db::Query r(cx);
        r.setSql(sqlTemRetorno());
        r.paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setAsString(idTexto(idLote));
        r.open();
        if (!r.isEmpty())
            throw Desfazer{recusa(mensagens::existeRetorno())};
    }

    // Every deletion below binds the same array literal, so all of them act on exactly the set
    // that was locked.
    const QString lista = listaIds(ids);
    auto comIds = [&](db::Query& q) { q.paramByName(QStringLiteral("IDS")).setAsString(lista); };
    executar(cx, sqlLimpaVinculos(), comIds);
    // Exits first, then entries; both belong to the deleted weighings and go in the same
    // transaction.
    for (const char* operacao : {"S", "E"})
        executar(cx, sqlApagaMovimentos(), [&](db::Query& q) {
            comIds(q);
            q.paramByName(QStringLiteral("OPERACAO")).setAsString(QLatin1String(operacao));
        });
    executar(cx, sqlApagaSaidasAutomaticas(), comIds);
    executar(cx, sqlApagaPesagens(), comIds);
    // The report includes the label's other weighings, not just the one asked for.
    resultado.pesagensEstornadas = ids;

    // Only a code starting with 'R' counts as traceability; a box number or an empty code does
    // not.
    const bool rastreabilidade = etiqueta.CodigoBarras.startsWith(QLatin1Char('R'));

    // The automatic quartering, before the label goes back into stock: the
    // quartering the weighing made is reversed alone (never a sibling piece
    // of the carcass side) and its own label stays out of stock, so the
    // piece read again is quartered anew instead of finding a second box.
    // Without a product code (the last weighing's reversal) there is
    // nothing to look up.
    double loteDoQuarteioEstornado = 0;
    const QString codigoProduto = etiqueta.codigoProduto.trimmed();
    if (!codigoProduto.isEmpty()) {
        db::Query qa(cx);
        qa.setSql(sqlQuarteioAutomatico());
        qa.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigoProduto);
        qa.open();
        if (!qa.isEmpty() && inteiroDe(qa, "QUARTEIO_AUTOMATICO") == 1) {
            resultado.produtoQuarteioAutomatico = textoDe(qa, "CODIGO_PRODUTO");
            // Without a label row the flag comes from the read label. Example: a traceability code
            // with stock control version 1 reverses the quartering whatever DESOSSA holds.
            const int desossa = lote.isEmpty() ? etiqueta.flagDesossa : int(inteiroDe(lote, "DESOSSA"));
            if (ctx.versaoControleEstoque == 1 && (rastreabilidade || composto || desossa == 1)) {
                double idQuarteio = 0;
                double loteDoQuarteio = 0;
                // Fills idQuarteio and loteDoQuarteio from the first lookup that finds a row; a
                // lookup that finds none leaves both as they were.
                auto ler = [&](const QStringList& sql, const QString& parametro, double valor) {
                    db::Query q(cx);
                    q.setSql(sql);
                    q.paramByName(parametro).setAsString(idTexto(valor));
                    q.open();
                    if (!q.isEmpty()) {
                        idQuarteio = numeroDe(q, "ID_QUARTEIO");
                        loteDoQuarteio = numeroDe(q, "ID_LOTE_ENTRADA");
                    }
                };
                // The label's own quartering is looked up first; the id the read label carried is
                // tried only when that finds nothing.
                if (idLote != 0)
                    ler(sqlQuarteioDaEtiqueta(), QStringLiteral("ID_LOTE_ENTRADA"), idLote);
                if (idQuarteio == 0 && etiqueta.idQuarteio != 0)
                    ler(sqlQuarteioPorId(), QStringLiteral("ID_QUARTEIO"), etiqueta.idQuarteio);
                // No quartering found means nothing to reverse, and the label returns to stock as
                // usual.
                if (idQuarteio != 0) {
                    const auto [carcaca, banda] = carcacaEBanda(etiqueta.CodigoBarras, pesagemSemBloqueio);
                    db::Query e(cx);
                    e.setSql(sqlEstornaQuarteioAutomatico());
                    e.paramByName(QStringLiteral("ID_REGISTRO_ABATE")).setAsString(idTexto(carcaca));
                    e.paramByName(QStringLiteral("BANDA")).setAsString(idTexto(banda));
                    e.paramByName(QStringLiteral("ID_QUARTEIO")).setAsString(idTexto(idQuarteio));
                    e.open();
                    // Only when exactly one quartering was reversed is its label remembered, so
                    // that label stays out of stock below.
                    if (inteiroDe(e, "ESTORNADOS") == 1)
                        loteDoQuarteioEstornado = loteDoQuarteio;
                }
            }
        }
    }

    // Skipped when there is no label row, or when the label is the quartered piece's own label
    // just reversed, which must stay out of stock.
    if (idLote != 0 && !lote.isEmpty() && idLote != loteDoQuarteioEstornado) {
        // The composed product's label goes back into stock with an entry
        // only when it really leaves the consumed state here, and only when
        // its stock account still shows it out once the weighings' own
        // movements are gone: the exit our recording writes points back at
        // its weighing and has just been deleted, and an entry on top of
        // that would count the box twice.
        if (consumido && composto && !rastreabilidade && saldoMovimentos(cx, idLote) < 0) {
            // Values are bound with their own types, straight from the locked row rather than from
            // the read label.
            executar(cx, sqlEntradaComposto(), [&](db::Query& q) {
                q.paramByName(QStringLiteral("ESPECIE_MOVIMENTO")).setValue(lote.fieldByName(QStringLiteral("ESPECIE_MOVIMENTO")).value());
                q.paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setAsString(idTexto(idLote));
                q.paramByName(QStringLiteral("PESO")).setValue(lote.fieldByName(QStringLiteral("PESO")).value());
                q.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(lote.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value());
                q.paramByName(QStringLiteral("TIPO_MOVIMENTO")).setValue(lote.fieldByName(QStringLiteral("TIPO_MOVIMENTO")).value());
                q.paramByName(QStringLiteral("NUMERO_CAIXA")).setValue(lote.fieldByName(QStringLiteral("NUMERO_CAIXA")).value());
                q.paramByName(QStringLiteral("ID_PARAMETRO_LOTE")).setValue(lote.fieldByName(QStringLiteral("ID_PARAMETRO_LOTE")).value());
                q.paramByName(QStringLiteral("QUANTIDADE")).setValue(lote.fieldByName(QStringLiteral("QUANTIDADE")).value());
                q.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(lote.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value());
                q.paramByName(QStringLiteral("CODIGO_ALMOXARIFADO")).setValue(lote.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).value());
            });
        }
        executar(cx, sqlVoltaAoEstoque(),
                 [&](db::Query& q) { q.paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setAsString(idTexto(idLote)); });
        // The reported box is the one read under the lock.
        resultado.caixasEstornadas << textoDe(lote, "NUMERO_CAIXA");
    }

    resultado.desfecho = DesfechoEstorno::Estornado;
    return resultado;
}

void acumular(ResultadoEstorno& total, const ResultadoEstorno& parte)
{
    // Lists are appended in the order the labels were reversed. The first non-empty automatically
    // quartered product is kept, and later ones are ignored.
    total.pesagensEstornadas << parte.pesagensEstornadas;
    total.caixasEstornadas << parte.caixasEstornadas;
    if (total.produtoQuarteioAutomatico.isEmpty())
        total.produtoQuarteioAutomatico = parte.produtoQuarteioAutomatico;
}

TEtiqueta etiquetaDaConsulta(db::Query& q)
{
    // Builds the label for a reversal from a sqlEtiqueta row, with its kind, the stored
    // traceability code as the barcode, and weights in grams. It is not marked as confirmed here;
    // the caller decides that.
    TEtiqueta e;
    e.tipoEstorno = TTipoEstorno::ETIQUETA;
    e.CodigoBarras = textoDe(q, "ETIQUETA_RASTREABILIDADE");
    e.flagProdutoComposto = int(inteiroDe(q, "PRODUTO_COMPOSTO"));
    e.idLoteEntrada = numeroDe(q, "ID_LOTE_ENTRADA");
    e.especieMovimento = textoDe(q, "ESPECIE_MOVIMENTO");
    e.numeroCaixa = textoDe(q, "NUMERO_CAIXA");
    e.tipoMovimento = textoDe(q, "TIPO_MOVIMENTO");
    e.peso = inteiroDe(q, "PESO_G");
    e.idParametroLote = numeroDe(q, "ID_PARAMETRO_LOTE");
    e.quantidade = numeroDe(q, "QUANTIDADE");
    e.idLinhaProducao = numeroDe(q, "ID_LINHA_PRODUCAO");
    e.codigoAlmoxarifado = numeroDe(q, "CODIGO_ALMOXARIFADO");
    e.sequencialProduto = numeroDe(q, "SEQUENCIAL_PRODUTO");
    e.flagDesossa = int(inteiroDe(q, "DESOSSA"));
    e.idQuarteio = numeroDe(q, "ID_QUARTEIO");
    e.idPesagemDesossa = numeroDe(q, "ID_PESAGEM_DESOSSA");
    e.codigoProduto = textoDe(q, "CODIGO_PRODUTO");
    e.descricaoProduto = textoDe(q, "DESCRICAO_PRODUTO");
    e.numeroLote = textoDe(q, "NUMERO_LOTE");
    e.dataProducao = dataDe(q, "DATA_PRODUCAO");
    e.pesoBruto = inteiroDe(q, "PESO_BRUTO_G");
    e.taraTotal = inteiroDe(q, "TARA_TOTAL_G");
    return e;
}

std::optional<TEtiqueta> consultarEtiqueta(const QString& tipo, const QString& chave, double idOrdem,
                                           const QString& conexao)
{
    // tipo decides which branch of the statement can match: 'R' compares the stored traceability
    // code, 'C' the box number.
    db::Query q(conexao);
    q.setSql(sqlEtiqueta());
    q.paramByName(QStringLiteral("TIPO_ETIQUETA")).setAsString(tipo);
    q.paramByName(QStringLiteral("ETIQUETA")).setAsString(chave);
    q.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsString(idTexto(idOrdem));
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return etiquetaDaConsulta(q);
}

// Every label of the rack inside the running transaction: all of them are
// checked first (each must have its weighing in the order), then reversed.
ResultadoEstorno estornarGancheiraNaTransacao(const QString& idGancheira, const ContextoEstorno& ctx)
{
    const QString& cx = ctx.conexao;
    // The order is locked once for the whole rack, before the rack's labels are locked in
    // ascending id.
    bloquearOrdem(cx, ctx.idOrdemProducao);
    db::Query etiquetas(cx);
    etiquetas.setSql(sqlEtiquetasGancheira());
    etiquetas.paramByName(QStringLiteral("ID_GANCHEIRA")).setAsString(idGancheira);
    etiquetas.open();
    QList<TEtiqueta> registros;
    // All labels are checked before any is reversed. One label without its weighing in the order
    // (or already shipped) refuses the whole rack.
    for (etiquetas.first(); !etiquetas.eof(); etiquetas.next()) {
        // The stored box number as it is: no layout rule applies to it.
        std::optional<TEtiqueta> e =
            consultarEtiqueta(QStringLiteral("C"), textoDe(etiquetas, "NUMERO_CAIXA"), ctx.idOrdemProducao, cx);
        if (!e)
            throw Desfazer{recusa(mensagens::etiquetaGancheiraNaoEncontrada())};
        e->ConfimadoEstorno = true;
        registros << *e;
    }
    // A rack with no labels is refused instead of being reported as an empty reversal.
    if (registros.isEmpty())
        throw Desfazer{recusa(mensagens::etiquetaNaoEncontrada())};
    ResultadoEstorno total;
    for (const TEtiqueta& e : registros) {
        // Each weighing is read again inside the transaction; the order lock was taken above, so
        // estornarNaTransacao is called without another.
        const std::optional<PesagemLida> p = lerPesagem(cx, e.idPesagemDesossa);
        if (!p)
            throw Desfazer{recusa(mensagens::etiquetaGancheiraNaoEncontrada())};
        const ResultadoEstorno parte = estornarNaTransacao(e, *p, ctx);
        acumular(total, parte);
    }
    // The outcome is set only after every label was reversed; any refusal on the way has thrown
    // instead.
    total.desfecho = DesfechoEstorno::Estornado;
    return total;
}

} // namespace

// ---- messages ---------------------------------------------------------------

namespace mensagens {
QString etiquetaNaoEncontrada() { return tr("Etiqueta não Encontrada !"); }
QString etiquetaGancheiraNaoEncontrada() { return tr("Etiqueta de Gancheira não encontrada nessa Pesagem !"); }
QString etiquetaNaGancheira(const QString& idGancheira)
{
    // %1 is the rack id; the \r breaks the message into two lines.
    return tr("A Etiqueta lida pertence à Gancheira %1.\rPara estornar informe a etiqueta da Gancheira!")
        .arg(idGancheira);
}
QString existeRetorno()
{
    return tr("Operação não permitida! Existe retorno de matéria-prima para esta etiqueta. Estorne o retorno "
              "primeiro!");
}
QString transacaoAberta()
{
    return tr("Estorno não realizado: outra operação está gravando nesta estação. Tente novamente.");
}
QString jaEstornada() { return tr("Esta pesagem já foi estornada."); }
QString retornoEtiquetaNaoInformada() { return tr("Operação não permitida! Etiqueta não informada!"); }
QString retornoExpedido() { return tr("Operação não permitida! Esta Etiqueta já foi baixada no estoque!"); }
QString retornoCancelado()
{
    return tr("Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!");
}
QString retornoSemRetornos()
{
    return tr("Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !");
}
QString retornoEstornado() { return tr("Estorno realizado com sucesso!"); }
} // namespace mensagens

// Every field goes back to what a default-constructed TEtiqueta holds.
void LimparEtiqueta(TEtiqueta& etiqueta) { etiqueta = TEtiqueta{}; }

// ---- label reversal ----------------------------------------------------------------

ResultadoEstorno estornarEtiquetas(const TEtiqueta& etiqueta, const ContextoEstorno& ctx)
{
    // An unconfirmed label does nothing and returns the result as constructed.
    if (!etiqueta.ConfimadoEstorno)
        return ResultadoEstorno{};
    // A label with no weighing id counts as already reversed, and no transaction is opened.
    if (etiqueta.idPesagemDesossa == 0)
        return jaEstornado();
    return emTransacaoPropria(ctx.conexao, [&] {
        // The weighing is read inside the transaction, so one removed in the meantime becomes
        // "already reversed". The weighing's own order is the one locked.
        const std::optional<PesagemLida> p = lerPesagem(ctx.conexao, etiqueta.idPesagemDesossa);
        if (!p)
            throw Desfazer{jaEstornado()};
        bloquearOrdem(ctx.conexao, p->idOrdemProducao);
        return estornarNaTransacao(etiqueta, *p, ctx);
    });
}

ResultadoEstorno estornarGancheira(const QString& idGancheira, const ContextoEstorno& ctx)
{
    // The typed id is checked by decoding it as a rack code with a 'G' put in front. The decoded
    // number, as text, is what the rack statements bind.
    const Resultado<qint64> g = decodificarGancheira(QStringLiteral("G") + idGancheira.trimmed());
    if (!g.ok())
        return recusa(mensagens::etiquetaNaoEncontrada());
    return emTransacaoPropria(ctx.conexao,
                              [&] { return estornarGancheiraNaTransacao(QString::number(*g), ctx); });
}

QString verificarGancheira(const QString& idGancheira, const ContextoEstorno& ctx)
{
    const Resultado<qint64> g = decodificarGancheira(QStringLiteral("G") + idGancheira.trimmed());
    if (!g.ok())
        return mensagens::etiquetaNaoEncontrada();
    // The same check the rack reversal makes, but without transaction or locks. An empty return
    // means every label of the rack has its weighing in the order.
    db::Query etiquetas(ctx.conexao);
    etiquetas.setSql({L("SELECT /*ESTORNOPESAGEM*/ NUMERO_CAIXA FROM VORTA_PCP.LOTE_ENTRADA"),
                      L(" WHERE ID_GANCHEIRA = :ID_GANCHEIRA ORDER BY ID_LOTE_ENTRADA")});
    etiquetas.paramByName(QStringLiteral("ID_GANCHEIRA")).setAsString(QString::number(*g));
    etiquetas.open();
    if (etiquetas.isEmpty())
        return mensagens::etiquetaNaoEncontrada();
    for (etiquetas.first(); !etiquetas.eof(); etiquetas.next())
        if (!consultarEtiqueta(QStringLiteral("C"), textoDe(etiquetas, "NUMERO_CAIXA"), ctx.idOrdemProducao, ctx.conexao))
            return mensagens::etiquetaGancheiraNaoEncontrada();
    return QString();
}

// ---- what the reversal dialog reads -------------------------------------------------

CodigoEstorno classificarCodigoEstorno(const QString& lido, const ContextoEstorno& ctx)
{
    CodigoEstorno c;
    // The read text is cleaned first; an empty code leaves the CodigoEstorno as constructed.
    const QString codigo = limparCodigo(lido);
    if (codigo.isEmpty())
        return c;
    // Rack codes are decided by decoding alone, with no barcode layout.
    if (codigo.startsWith(QLatin1Char('G'))) {
        const Resultado<qint64> g = decodificarGancheira(codigo);
        c.tipo = g.ok() ? CodigoEstorno::Tipo::Gancheira : CodigoEstorno::Tipo::Invalido;
        if (g.ok())
            c.chave = QString::number(*g);
        return c;
    }
    // Other codes only when a barcode layout exists for their length.
    db::Query layout(ctx.conexao);
    layout.setSql(sql::parametroCodigoBarras());
    // Layouts are keyed by the code's length; an empty COLUNA_RELACIONADA asks for every item of
    // that layout.
    layout.paramByName(QStringLiteral("CAMPO_CHAVE")).setAsInteger(codigo.size());
    layout.paramByName(QStringLiteral("COLUNA_RELACIONADA")).setAsString(QString());
    layout.open();
    // No layout for this length: the code is not classified.
    if (layout.isEmpty())
        return c;
    // A traceability code keeps the whole cleaned code as its key.
    if (codigo.startsWith(QLatin1Char('R'))) {
        c.tipo = CodigoEstorno::Tipo::Rastreabilidade;
        c.chave = codigo;
        return c;
    }
    LayoutCodigoBarras l;
    l.campoChave = codigo.size();
    // Only the NUMERO_CAIXA and CODIGO_FABRICA items are kept, with column names compared trimmed
    // and upper case; other items are ignored.
    for (layout.first(); !layout.eof(); layout.next()) {
        const QString coluna = textoDe(layout, "COLUNA_RELACIONADA").trimmed().toUpper();
        ItemLayoutCodigoBarras item{inteiroDe(layout, "POSICAO"), inteiroDe(layout, "QTD_DIGITOS")};
        if (coluna == QLatin1String("NUMERO_CAIXA"))
            l.numeroCaixa = item;
        else if (coluna == QLatin1String("CODIGO_FABRICA"))
            l.codigoFabrica = item;
    }
    db::Query imprime(ctx.conexao);
    imprime.setSql({L("SELECT /*ESTORNOPESAGEM*/ IMPRIME_EMPRESA FROM VORTA_PCP.PARAMETRO_NUMERO_ETIQUETA"),
                    L(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    imprime.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsString(idTexto(ctx.codigoEmpresa));
    imprime.open();
    // A company without a label-number parameter row counts as not printing the company in the
    // code.
    const bool imprimeEmpresa = !imprime.isEmpty() && inteiroDe(imprime, "IMPRIME_EMPRESA") == 1;
    const Resultado<QString> numero = extrairNumeroCaixa(codigo, l, imprimeEmpresa);
    // A number shorter than the layout asks is dropped without a message.
    if (!numero.ok())
        return c;
    c.tipo = CodigoEstorno::Tipo::Caixa;
    c.chave = *numero;
    return c;
}

std::optional<QString> gancheiraDaCaixa(const QString& numeroCaixa, const ContextoEstorno& ctx)
{
    // nullopt when no label of this box number hangs on a rack.
    db::Query q(ctx.conexao);
    q.setSql(sqlGancheiraDaCaixa());
    q.paramByName(QStringLiteral("NUMERO_CAIXA")).setAsString(numeroCaixa);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return textoDe(q, "ID_GANCHEIRA");
}

std::optional<TEtiqueta> localizarEtiqueta(CodigoEstorno::Tipo tipo, const QString& chave, const ContextoEstorno& ctx)
{
    // An empty key finds nothing, whatever the kind.
    if (chave.isEmpty())
        return std::nullopt;
    if (tipo == CodigoEstorno::Tipo::Rastreabilidade)
        return consultarEtiqueta(QStringLiteral("R"), chave, ctx.idOrdemProducao, ctx.conexao);
    if (tipo == CodigoEstorno::Tipo::Caixa)
        return consultarEtiqueta(QStringLiteral("C"), chave, ctx.idOrdemProducao, ctx.conexao);
    // Rack, invalid and unclassified kinds find no label here.
    return std::nullopt;
}

std::optional<TotaisGancheira> localizarGancheira(const QString& idGancheira, const ContextoEstorno& ctx)
{
    // The rack id is decoded the same way as for the reversal, and the decoded number is what the
    // statement binds.
    const Resultado<qint64> g = decodificarGancheira(QStringLiteral("G") + idGancheira.trimmed());
    if (!g.ok())
        return std::nullopt;
    db::Query q(ctx.conexao);
    q.setSql(sqlTotaisGancheira());
    q.paramByName(QStringLiteral("ID_GANCHEIRA")).setAsString(QString::number(*g));
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    TotaisGancheira t;
    t.idGancheira = textoDe(q, "ID_GANCHEIRA");
    t.codigoProduto = textoDe(q, "CODIGO_PRODUTO");
    t.descricao = textoDe(q, "DESCRICAO");
    t.dataCriacao = dataDe(q, "DATA_CRIACAO");
    t.quantidade = inteiroDe(q, "QUANTIDADE");
    t.pesoBruto = inteiroDe(q, "PESO_BRUTO_G");
    t.taraTotal = inteiroDe(q, "TARA_TOTAL_G");
    t.pesoLiquido = inteiroDe(q, "PESO_LIQUIDO_G");
    t.usuarioCriacao = textoDe(q, "USUARIO_CRIACAO");
    return t;
}

// ---- the last weighing -----------------------------------------------------------------

UltimaPesagem identificarUltimaPesagem(int idLocalProducao, const ContextoEstorno& ctx)
{
    UltimaPesagem u;
    db::Query q(ctx.conexao);
    q.setSql(sqlUltimoPeso());
    q.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsString(idTexto(ctx.idOrdemProducao));
    // The place is compared with the weighing's place read as 0 when null, so 0 finds the
    // weighings made without one.
    q.paramByName(QStringLiteral("ID_LOCAL_PRODUCAO")).setAsInteger(idLocalProducao);
    q.open();
    // No weighing: u is returned as constructed, with encontrada not set.
    if (q.isEmpty())
        return u;
    u.encontrada = true;
    u.idPesagemDesossa = numeroDe(q, "ID_PESAGEM_DESOSSA");
    u.numero = inteiroDe(q, "NUMERO");
    u.idLoteEntrada = numeroDe(q, "ID_LOTE_ENTRADA");
    u.etiquetaRastreabilidade = textoDe(q, "ETIQUETA_RASTREABILIDADE");
    u.numeroCaixa = textoDe(q, "NUMERO_CAIXA");
    u.idQuarteio = numeroDe(q, "ID_QUARTEIO");
    u.idGancheira = textoDe(q, "ID_GANCHEIRA");
    // When the label join gave no rack and the weighing stored a code, that code is tried as a box
    // number hung on a rack.
    if (u.idGancheira.isEmpty() && !u.etiquetaRastreabilidade.isEmpty()) {
        db::Query g(ctx.conexao);
        g.setSql(sqlGancheiraPorCodigo());
        g.paramByName(QStringLiteral("NUMERO_CAIXA")).setAsString(u.etiquetaRastreabilidade);
        g.open();
        if (!g.isEmpty())
            u.idGancheira = textoDe(g, "ID_GANCHEIRA");
    }
    return u;
}

ResultadoEstorno estornarUltimaPesagem(const UltimaPesagem& identificada, const ContextoEstorno& ctx)
{
    // Nothing identified: the result is returned as constructed, with no transaction.
    if (!identificada.encontrada || identificada.idPesagemDesossa == 0)
        return ResultadoEstorno{};
    return emTransacaoPropria(ctx.conexao, [&] {
        const std::optional<PesagemLida> p = lerPesagem(ctx.conexao, identificada.idPesagemDesossa);
        if (!p)
            throw Desfazer{jaEstornado()};
        if (!identificada.idGancheira.isEmpty()) {
            // The copy carries the weighing's own order, so the rack's labels are looked up and
            // locked in that order.
            ContextoEstorno daPesagem = ctx;
            daPesagem.idOrdemProducao = p->idOrdemProducao;
            ResultadoEstorno r = estornarGancheiraNaTransacao(identificada.idGancheira, daPesagem);
            // The rack's reversal must include the weighing that was asked about.
            if (!r.pesagensEstornadas.contains(identificada.idPesagemDesossa))
                throw Desfazer{recusa(mensagens::etiquetaGancheiraNaoEncontrada())};
            return r;
        }
        // The label is built from the weighing, with no product code, flagDesossa or layout data.
        // It is marked as confirmed because the caller already chose to reverse this weighing.
        TEtiqueta e;
        e.tipoEstorno = TTipoEstorno::ULTIMA_PESAGEM;
        e.CodigoBarras = p->etiquetaRastreabilidade;
        e.idLoteEntrada = p->idLoteEntrada;
        e.numeroCaixa = identificada.numeroCaixa;
        e.idQuarteio = identificada.idQuarteio;
        e.idPesagemDesossa = p->id;
        e.ConfimadoEstorno = true;
        bloquearOrdem(ctx.conexao, p->idOrdemProducao);
        return estornarNaTransacao(e, *p, ctx);
    });
}

// ---- return reversal -------------------------------------------------------------------

QList<RetornoOrdem> carregarRetornos(double idOrdemProducao, const ContextoEstorno& ctx)
{
    db::Query q(ctx.conexao);
    q.setSql(sqlRetornos());
    q.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsString(idTexto(idOrdemProducao));
    q.open();
    QList<RetornoOrdem> lista;
    // One record per return, in the statement's newest-first order; an order without returns gives
    // an empty list.
    for (q.first(); !q.eof(); q.next()) {
        RetornoOrdem r;
        r.idEntradaDesossaRetorno = numeroDe(q, "ID_ENTRADA_DESOSSA_RETORNO");
        r.idOrdemProducao = numeroDe(q, "ID_ORDEM_PRODUCAO");
        r.pesoRetorno = inteiroDe(q, "PESO_RETORNO_G");
        r.qtdePecasRetorno = inteiroDe(q, "QTDE_PECAS_RETORNO");
        r.idLoteEntradaRetorno = numeroDe(q, "ID_LOTE_ENTRADA_RETORNO");
        r.descricaoProduto = textoDe(q, "DESCRICAO_PRODUTO");
        r.numeroCaixa = textoDe(q, "NUMERO_CAIXA");
        r.peso = inteiroDe(q, "PESO_G");
        r.dataProducao = dataDe(q, "DATA_PRODUCAO");
        r.dataValidade = dataDe(q, "DATA_VALIDADE");
        r.quantidade = inteiroDe(q, "QUANTIDADE");
        r.expedido = int(inteiroDe(q, "EXPEDIDO"));
        r.cancelado = int(inteiroDe(q, "CANCELADO"));
        lista << r;
    }
    return lista;
}

ResultadoEstorno estornarRetorno(double idEntradaDesossaRetorno, const ContextoEstorno& ctx)
{
    // An id of 0 returns the result as constructed, with no transaction.
    if (idEntradaDesossaRetorno == 0)
        return ResultadoEstorno{};
    const QString& cx = ctx.conexao;
    return emTransacaoPropria(cx, [&] {
        // The return row is locked first; if it is gone, it was already reversed.
        db::Query r(cx);
        r.setSql({L("SELECT /*ESTORNOPESAGEMRETORNO*/ ID_LOTE_ENTRADA_RETORNO"),
                  L("  FROM VORTA_PEC.ENTRADA_DESOSSA_RETORNO"),
                  L(" WHERE ID_ENTRADA_DESOSSA_RETORNO = :ID FOR UPDATE")});
        r.paramByName(QStringLiteral("ID")).setAsString(idTexto(idEntradaDesossaRetorno));
        r.open();
        if (r.isEmpty())
            throw Desfazer{jaEstornado()};
        const double idLote = numeroDe(r, "ID_LOTE_ENTRADA_RETORNO");

        // The return's label is locked next, together with whether any weighing consumed it and
        // whether any return read it.
        db::Query l(cx);
        l.setSql({L("SELECT /*ESTORNOPESAGEMRETORNO*/ EXPEDIDO, CANCELADO,"),
                  L("       EXISTS (SELECT 1 FROM VORTA_PEC.PESAGEM_DESOSSA PD"),
                  L("                WHERE PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA) AS PESADA,"),
                  L("       EXISTS (SELECT 1 FROM VORTA_PEC.ENTRADA_DESOSSA_RETORNO R"),
                  L("                WHERE R.ID_LOTE_ENTRADA_LIDO = L.ID_LOTE_ENTRADA) AS RETORNADA"),
                  L("  FROM VORTA_PCP.LOTE_ENTRADA L"),
                  L(" WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA FOR UPDATE")});
        l.paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setAsString(idTexto(idLote));
        l.open();
        // When the label row no longer exists the checks are skipped. The label deletion below
        // then affects no row and the whole step rolls back as already reversed.
        if (!l.isEmpty()) {
            // A shipped label is refused first, with its own message; cancelled, weighed or read
            // labels share the other one.
            if (inteiroDe(l, "EXPEDIDO") == 1)
                throw Desfazer{recusa(mensagens::retornoExpedido())};
            if (inteiroDe(l, "CANCELADO") == 1 || l.fieldByName(QStringLiteral("PESADA")).asBoolean()
                || l.fieldByName(QStringLiteral("RETORNADA")).asBoolean())
                throw Desfazer{recusa(mensagens::retornoCancelado())};
        }
        // The company for this transaction only: it ends with the commit.
        executar(cx, {L("SELECT set_config('pkg_vorta.empresa', :EMPRESA, true)")},
                 [&](db::Query& q) { q.paramByName(QStringLiteral("EMPRESA")).setAsString(idTexto(ctx.codigoEmpresa)); });
        // The return goes before its label, both under the locks taken above.
        db::Query apagaRetorno(cx);
        apagaRetorno.setSql({L("DELETE /*ESTORNOPESAGEMRETORNO*/ FROM VORTA_PEC.ENTRADA_DESOSSA_RETORNO"),
                             L(" WHERE ID_ENTRADA_DESOSSA_RETORNO = :ID")});
        apagaRetorno.paramByName(QStringLiteral("ID")).setAsString(idTexto(idEntradaDesossaRetorno));
        apagaRetorno.execSql();
        db::Query apagaLote(cx);
        apagaLote.setSql({L("DELETE /*ESTORNOPESAGEMRETORNO*/ FROM VORTA_PCP.LOTE_ENTRADA"),
                          L(" WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA")});
        apagaLote.paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setAsString(idTexto(idLote));
        apagaLote.execSql();
        // Success means one return and one label gone, nothing else.
        if (apagaRetorno.rowsAffected() != 1 || apagaLote.rowsAffected() != 1)
            throw Desfazer{jaEstornado()};
        ResultadoEstorno ok;
        ok.desfecho = DesfechoEstorno::Estornado;
        ok.mensagem = mensagens::retornoEstornado();
        return ok;
    });
}

// ---- codes typed on the return screens -------------------------------------------------

QString normalizarCodigoDigitado(const QString& codigo, qint64 qtdDigitosLayout)
{
    const qsizetype n = codigo.size();
    // Codes that are empty, 16 characters or longer, or exactly the layout's number of digits come
    // back unchanged.
    if (n == 0 || n >= 16 || qtdDigitosLayout == n)
        return codigo;
    const qsizetype zeros = 16 - n;
    const QChar primeiro = codigo.front();
    // An 'R' or 'A' code keeps its letter and is padded with zeros after it to 16 characters.
    // Example: "R123" gives 'R', 12 zeros and "123".
    if (primeiro == QLatin1Char('R') || primeiro == QLatin1Char('A'))
        return primeiro + QString(zeros, QLatin1Char('0')) + codigo.mid(1);
    // Any other code gets an 'R' in front plus zeros to 16 characters. Example: "123" gives 'R',
    // 12 zeros and "123".
    return QLatin1Char('R') + QString(zeros - 1, QLatin1Char('0')) + codigo;
}

qint64 digitosNumeroCaixa(int comprimento, const ContextoEstorno& ctx)
{
    db::Query q(ctx.conexao);
    q.setSql(sql::parametroCodigoBarras());
    q.paramByName(QStringLiteral("CAMPO_CHAVE")).setAsInteger(comprimento);
    q.paramByName(QStringLiteral("COLUNA_RELACIONADA")).setAsString(QStringLiteral("NUMERO_CAIXA"));
    q.open();
    // 0 when no layout of this length has a NUMERO_CAIXA item; otherwise the number of digits that
    // item declares.
    return q.isEmpty() ? 0 : inteiroDe(q, "QTD_DIGITOS");
}

} // namespace vorta::pesagem
