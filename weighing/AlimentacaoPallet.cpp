/*
 * Loads the boxes of a pallet or of a stock group for weighing, plans the weight each box gets,
 * and confirms the weighing inside one database transaction that the run owns. Loading and
 * planning only read, outside any transaction. Each confirm first refuses on the plan or when
 * there is no new weighing. It then, inside executarComoDono, calls bloquearOrdensProducao for the
 * order, locks and rereads the labels, and records boxes through the caller's gravar callback. A
 * pallet gets one record per box and is dismantled; a group either records one exact box or
 * replaces the consumed labels by a weighed label and a remainder, moving their weighing links and
 * stock balances over. Refusals inside the run are thrown as RecusaRun and come out as results
 * only after the rollback.
 */
#include "AlimentacaoPallet.h"

#include "GravacaoPesagem.h"
#include "VerificacoesConfirmacao.h"

#include "Conexao.h"
#include "Query.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace vorta::pesagem {

namespace {

// Every user-facing text here is translated under the one context "AlimentacaoPallet".
QString tr(const char* s) { return QCoreApplication::translate("AlimentacaoPallet", s); }

// Reads the named column of the current row as an integer; the column names are plain ASCII, hence
// Latin-1.
qint64 inteiro(db::Query& q, const char* coluna) { return q.fieldByName(QString::fromLatin1(coluna)).asInteger(); }
// The same as text; box numbers are trimmed by the callers that load them.
QString texto(db::Query& q, const char* coluna) { return q.fieldByName(QString::fromLatin1(coluna)).asString(); }
QDate dataDe(db::Query& q, const char* coluna)
{
    const db::Campo c = q.fieldByName(QString::fromLatin1(coluna));
    // A null column yields a default, invalid QDate; asDate is only called on a present value.
    return c.isNull() ? QDate() : c.asDate();
}

// An id or weight list as one bound array literal ({1,2,3}): whole numbers
// only, so nothing but digits, signs and commas ever reaches the server.
QString arrayInteiros(const QList<qint64>& v)
{
    // Example: {7, 12, 30} gives "{7,12,30}"; an empty list gives "{}", which ANY(...) matches
    // against no row.
    QString s = QStringLiteral("{");
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (i)
            s += QLatin1Char(',');
        s += QString::number(v[i]);
    }
    return s + QLatin1Char('}');
}

// Box numbers come from the database's generators, but are text: each is
// quoted with its quotes and backslashes escaped.
QString arrayTextos(const QStringList& v)
{
    // Example: A1 and x"y give {"A1","x\"y"}; quoting every element also keeps commas, braces or
    // spaces inside a number from splitting it.
    QString s = QStringLiteral("{");
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (i)
            s += QLatin1Char(',');
        QString e = v[i];
        e.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        s += QLatin1Char('"') + e + QLatin1Char('"');
    }
    return s + QLatin1Char('}');
}

// Keeps the boxes' order, so id i belongs to box i.
QList<qint64> idsDe(const QList<CaixaPallet>& caixas)
{
    QList<qint64> ids;
    ids.reserve(caixas.size());
    for (const CaixaPallet& c : caixas)
        ids << c.idLoteEntrada;
    return ids;
}

// Builds a Recusado result with the text and font size; the error sound is on unless som is false.
ResultadoPallet recusado(QString texto, int fonte, bool som = true)
{
    ResultadoPallet r;
    r.desfecho = DesfechoPallet::Recusado;
    r.mensagem = std::move(texto);
    r.tamanhoFonte = fonte;
    r.somErro = som;
    return r;
}

// A refusal raised inside the run: everything written so far is rolled back
// by the owner before the result goes out.
struct RecusaRun {
    // The finished refusal, returned unchanged by executarComoDono.
    ResultadoPallet resultado;
};

// Only executarComoDono catches RecusaRun, so this may only be reached from inside a run's body;
// the box number, when given, lets the screen point at the box that caused the refusal.
[[noreturn]] void recusar(QString texto, int fonte, QString numeroCaixa = {})
{
    RecusaRun x{recusado(std::move(texto), fonte)};
    x.resultado.numeroCaixa = std::move(numeroCaixa);
    throw x;
}

bool emUso(const ErroBanco& e)
{
    // PostgreSQL's lock_not_available (raised when lock_timeout runs out) and deadlock_detected:
    // both mean another session holds the rows, so they become an in-use refusal rather than an
    // error.
    return e.sqlState() == QLatin1String("55P03") || e.sqlState() == QLatin1String("40P01");
}

// The run owns its transaction: it begins it, and only a body that returns
// normally is committed. Refusals and errors roll back first, so the screen
// never shows anything while rows are written or locked.
template <class F>
ResultadoPallet executarComoDono(const QString& conexao, F&& corpo)
{
    db::Conexao& c = db::Conexao::porNome(conexao);
    // An open transaction would be the caller's, and this run would commit or roll it back
    // together with its own, so it refuses with nothing touched.
    if (c.emTransacao())
        return recusado(textosPallet::transacaoAberta(), 20);
    ResultadoPallet r;
    // The inner try rolls back on any exception and rethrows, so each outer handler sees the
    // transaction already undone; the outer handlers also cover iniciarTransacao and confirmar,
    // hence their emTransacao checks before rolling back.
    try {
        c.iniciarTransacao();
        try {
            corpo(r);
        } catch (...) {
            c.desfazerAposErro();
            throw;
        }
        c.confirmar();
        // Confirmado is set only after confirmar succeeded; the body fills the other fields of r.
        r.desfecho = DesfechoPallet::Confirmado;
        return r;
    } catch (const RecusaRun& x) {
        // The refusal was built before the throw and the inner handler has rolled back, so it goes
        // out as it is.
        return x.resultado;
    } catch (const ErroBanco& e) {
        if (c.emTransacao())
            c.desfazerAposErro();
        // Lock timeouts and deadlocks stay Recusado with the in-use text at size 20; any other
        // database error becomes Erro with the driver's message at size 0. The SQLSTATE is kept in
        // both cases.
        ResultadoPallet rr = emUso(e) ? recusado(textos::registroEmUso(), 20) : recusado(QString::fromUtf8(e.what()), 0);
        if (!emUso(e))
            rr.desfecho = DesfechoPallet::Erro;
        rr.sqlstate = e.sqlState();
        return rr;
    } catch (const std::exception& e) {
        if (c.emTransacao())
            c.desfazerAposErro();
        ResultadoPallet rr = recusado(QString::fromUtf8(e.what()), 0);
        rr.desfecho = DesfechoPallet::Erro;
        return rr;
    }
}

void esperaBloqueio(const QString& conexao, int ms)
{
    db::Query t(conexao);
    // set_config with true as its third argument sets lock_timeout for the current transaction
    // only, so the wait ends with the run's commit or rollback.
    t.setSql(QStringLiteral("SELECT set_config('lock_timeout', :ms, true) AS espera"));
    // Clamped to at least 1 ms because a lock_timeout of 0 means waiting without limit; the value
    // goes as text because set_config takes text. Example: ms of 0 or -5 gives "1".
    t.paramByName(QStringLiteral("ms")).setAsString(QString::number(std::max(1, ms)));
    t.open();
}

// Locks the listed labels in ascending id (the order every writer of stock
// labels takes them in), then reads them again in a statement of its own:
// its snapshot is taken after the locks, so what another station committed
// while this one waited is seen. Refused unless every box is there with its
// loaded weight, live and unweighed.
void bloquearEConferir(const QString& conexao, const QList<CaixaPallet>& caixas, int esperaMs)
{
    // The timeout must be in place before the FOR UPDATE below, the first statement here that
    // waits for locks.
    esperaBloqueio(conexao, esperaMs);
    const QString ids = arrayInteiros(idsDe(caixas));
    db::Query l(conexao);
    // Takes the locks only; its rows are never read. Sorting by id makes two stations locking
    // overlapping boxes queue behind each other instead of deadlocking.
    l.setSql(QStringLiteral("SELECT id_lote_entrada FROM vorta_pcp.lote_entrada"
                            " WHERE id_lote_entrada = ANY(CAST(:ids AS bigint[]))"
                            " ORDER BY id_lote_entrada FOR UPDATE"));
    l.paramByName(QStringLiteral("ids")).setAsString(ids);
    l.open();

    // Weights are rounded to grams the same way the boxes were loaded: 12.3456 kg gives 12346.
    db::Query q(conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT le.id_lote_entrada, CAST(ROUND(coalesce(le.peso, 0) * 1000) AS bigint) AS peso_g,"),
        QStringLiteral("       coalesce(le.cancelado, 0) AS cancelado, coalesce(le.expedido, 0) AS expedido,"),
        QStringLiteral("       CASE WHEN EXISTS (SELECT 1 FROM vorta_pec.pesagem_desossa pd"),
        QStringLiteral("                          WHERE pd.id_lote_entrada = le.id_lote_entrada)"),
        QStringLiteral("            THEN 1 ELSE 0 END AS pesada"),
        QStringLiteral("  FROM vorta_pcp.lote_entrada le"),
        QStringLiteral(" WHERE le.id_lote_entrada = ANY(CAST(:ids AS bigint[]))"),
    });
    q.paramByName(QStringLiteral("ids")).setAsString(ids);
    q.open();
    // Only live, unshipped, unweighed labels enter the map, so a cancelled, shipped or already
    // weighed box is missing from it just like a deleted one.
    QHash<qint64, qint64> pesos;
    for (q.first(); !q.eof(); q.next()) {
        if (inteiro(q, "cancelado") != 0 || inteiro(q, "expedido") != 0 || inteiro(q, "pesada") != 0)
            continue;
        pesos.insert(inteiro(q, "id_lote_entrada"), inteiro(q, "peso_g"));
    }
    // The first box that is missing or whose weight changed refuses the run and names that box.
    for (const CaixaPallet& c : caixas) {
        const auto it = pesos.constFind(c.idLoteEntrada);
        if (it == pesos.constEnd() || *it != c.pesoGramas)
            recusar(textosPallet::alterado(), 20, c.numeroCaixa);
    }
}

// The one weighing of a box through the screen's recording, after its
// re-validation; anything but a written row fails the run.
void gravarCaixa(const std::function<DesfechoCaixaPallet(const CaixaAGravar&)>& gravar, const FatosLeitura& fatos,
                 const QString& conexao, CaixaAGravar caixa)
{
    // The label is read again inside the transaction, with the same facts the screen used.
    const ResultadoLeitura v = revalidarEtiqueta(caixa.caixa.numeroCaixa, fatos, conexao);
    if (!v.ok())
        recusar(v.recusa->texto, v.recusa->tamanhoFonte, caixa.caixa.numeroCaixa);
    // From here the recording uses the accepted reading, not what the screen had.
    caixa.etiqueta = *v.aceita;
    // Without a callback, a default-constructed outcome is checked instead.
    const DesfechoCaixaPallet d = gravar ? gravar(caixa) : DesfechoCaixaPallet{};
    // An outcome without its own text is reported as the boxes having changed.
    if (!d.gravada)
        recusar(d.recusa.isEmpty() ? textosPallet::alterado() : d.recusa, d.tamanhoFonte, caixa.caixa.numeroCaixa);
}

// Appended to both order queries, whose order is aliased o: with controla_terminal 0 any order
// qualifies, otherwise only one linked through a scale parameter to this station's name.
const char* const kStationRule =
    "   AND (CAST(:controla_terminal AS numeric) = 0"
    "        OR EXISTS (SELECT 1 FROM vorta_pcp.ordem_producao_terminal opt"
    "                     JOIN vorta_pcp.parametro_balanca pb ON pb.id_parametro_balanca = opt.id_parametro_balanca"
    "                    WHERE opt.id_ordem_producao = o.id_ordem_producao AND pb.estacao = :terminal))";

// Reads the first row of an opened query; an empty result means no order.
std::optional<LinhaMateriaPrima> linhaDe(db::Query& q)
{
    if (q.isEmpty())
        return std::nullopt;
    return LinhaMateriaPrima{inteiro(q, "id_ordem_producao"), inteiro(q, "id_tabela_pcp"), texto(q, "codigo_produto")};
}

// Binds the four parameters both order queries share; each query's text must contain all four, two
// of them through kStationRule.
void ligarConsulta(db::Query& q, const ConsultaOrdemPallet& c)
{
    q.paramByName(QStringLiteral("sequencial_produto")).setAsInteger(c.sequencialProduto);
    q.paramByName(QStringLiteral("data")).setAsDate(c.dataDesossa);
    q.paramByName(QStringLiteral("controla_terminal")).setAsInteger(c.controlaProducaoTerminal ? 1 : 0);
    q.paramByName(QStringLiteral("terminal")).setAsString(c.nomeTerminal);
}

// ---- the group split ---------------------------------------------------------

struct EtiquetaNova {
    // Id of the new stock label row.
    qint64 id = 0;
    // Box number the database gave the new label.
    QString numero;
    // Weight in grams the label was made with; the caller compares the first label's weight with
    // the plan.
    qint64 pesoGramas = 0;
};

// The weighings that had automatically consumed the replaced labels are
// linked to the new labels instead (each to every new label, in order), and
// the replaced labels' stock movements go to the new labels: per product and
// stock account, the balance the replaced labels held (entries minus exits)
// is written on the new labels, filling each up to its weight in order (the
// last takes what is left; an exit balance goes to the first), with the
// kinds and dates of that account's newest movement. The written movements
// are summed against the removed ones inside the transaction before these
// are deleted: false, and nothing may be committed, when any account
// differs.
bool moverVinculosEMovimentos(const QString& conexao, const QString& ids, const QList<EtiquetaNova>& novas)
{
    // Three parallel lists in the order of novas, so the first new label is position 1 in every
    // unnest below.
    QList<qint64> idsNovos, pesos;
    QStringList numeros;
    for (const EtiquetaNova& n : novas) {
        idsNovos << n.id;
        pesos << n.pesoGramas;
        numeros << n.numero;
    }
    // Moves the automatic-consumption links in one statement: each deleted link becomes one row
    // per new label. Example: two weighings linked to the old labels and two new labels give four
    // rows, ordered by old link and then by new label.
    db::Query v(conexao);
    v.setSql(QStringList{
        QStringLiteral("WITH antigos AS (DELETE FROM vorta_pec.pesagem_desossa_saida_auto"),
        QStringLiteral("                  WHERE id_lote_entrada = ANY(CAST(:ids AS bigint[]))"),
        QStringLiteral("                  RETURNING id_pesagem_desossa_saida_auto, id_pesagem_desossa)"),
        QStringLiteral("INSERT INTO vorta_pec.pesagem_desossa_saida_auto (id_pesagem_desossa, id_lote_entrada)"),
        QStringLiteral("SELECT a.id_pesagem_desossa, n.id"),
        QStringLiteral("  FROM antigos a CROSS JOIN unnest(CAST(:novos AS bigint[])) WITH ORDINALITY n(id, ordem)"),
        QStringLiteral(" ORDER BY a.id_pesagem_desossa_saida_auto, n.ordem"),
    });
    v.paramByName(QStringLiteral("ids")).setAsString(ids);
    v.paramByName(QStringLiteral("novos")).setAsString(arrayInteiros(idsNovos));
    v.execSql();

    // Example for one account with a balance of 30 kg and new labels of 20 kg and 15 kg: the first
    // gets least(30,20)-least(30,0) = 20, the last 30-least(30,20) = 10. With a balance of 50 the
    // last takes 50-20 = 30, more than its own weight. With -5 the first gets an exit of 5 and the
    // others 0; zero parts are not written.
    db::Query m(conexao);
    m.setSql(QStringList{
        QStringLiteral("WITH contas AS ("),
        QStringLiteral("  SELECT DISTINCT ON (c.codigo_empresa, c.sequencial_produto, c.codigo_almoxarifado)"),
        QStringLiteral("         c.codigo_empresa, c.sequencial_produto, c.codigo_almoxarifado, c.data_movimento,"),
        QStringLiteral("         c.especie_movimento, c.tipo_movimento, c.id_parametro_lote, c.id_linha_producao,"),
        QStringLiteral("         sum(CASE WHEN c.operacao = 'E' THEN c.quantidade ELSE -c.quantidade END)"),
        QStringLiteral("           OVER (PARTITION BY c.codigo_empresa, c.sequencial_produto, c.codigo_almoxarifado) AS saldo"),
        QStringLiteral("    FROM vorta_ven.conta_corrente_produto c"),
        QStringLiteral("   WHERE c.id_lote_entrada = ANY(CAST(:ids AS bigint[]))"),
        QStringLiteral("   ORDER BY c.codigo_empresa, c.sequencial_produto, c.codigo_almoxarifado,"),
        QStringLiteral("            c.sq_conta_corrente_produto DESC),"),
        QStringLiteral("novas AS ("),
        QStringLiteral("  SELECT u.id, u.numero, u.ordem, CAST(u.peso AS numeric) / 1000 AS kg,"),
        QStringLiteral("         coalesce(sum(CAST(u.peso AS numeric) / 1000) OVER (ORDER BY u.ordem"),
        QStringLiteral("                  ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS antes,"),
        QStringLiteral("         u.ordem = count(*) OVER () AS ultima"),
        QStringLiteral("    FROM unnest(CAST(:novos AS bigint[]), CAST(:pesos AS bigint[]), CAST(:numeros AS text[]))"),
        QStringLiteral("         WITH ORDINALITY u(id, peso, numero, ordem)),"),
        QStringLiteral("partes AS ("),
        QStringLiteral("  SELECT c.*, n.id, n.numero, n.ordem,"),
        QStringLiteral("         CASE WHEN c.saldo < 0 THEN CASE WHEN n.ordem = 1 THEN c.saldo ELSE 0 END"),
        QStringLiteral("              WHEN n.ultima THEN c.saldo - least(c.saldo, n.antes)"),
        QStringLiteral("              ELSE least(c.saldo, n.antes + n.kg) - least(c.saldo, n.antes) END AS parte"),
        QStringLiteral("    FROM contas c CROSS JOIN novas n)"),
        QStringLiteral("INSERT INTO vorta_ven.conta_corrente_produto"),
        QStringLiteral("       (codigo_empresa, data_movimento, operacao, especie_movimento, tipo_movimento, id_lote_entrada,"),
        QStringLiteral("        sequencial_produto, quantidade, quantidade2, historico, id_parametro_lote, id_linha_producao,"),
        QStringLiteral("        codigo_almoxarifado, usuario)"),
        QStringLiteral("SELECT p.codigo_empresa, p.data_movimento, CASE WHEN p.parte > 0 THEN 'E' ELSE 'S' END,"),
        QStringLiteral("       p.especie_movimento, p.tipo_movimento, p.id, p.sequencial_produto, abs(p.parte), 1, p.numero,"),
        QStringLiteral("       p.id_parametro_lote, p.id_linha_producao, p.codigo_almoxarifado, session_user"),
        QStringLiteral("  FROM partes p"),
        QStringLiteral(" WHERE p.parte <> 0"),
        QStringLiteral(" ORDER BY p.codigo_empresa, p.sequencial_produto, p.codigo_almoxarifado, p.ordem"),
    });
    // The window sum runs over all of an account's rows before DISTINCT ON keeps only its
    // highest-sequence row, so the balance counts every movement while kinds, dates, lot parameter
    // and line come from the newest.
    m.paramByName(QStringLiteral("ids")).setAsString(ids);
    m.paramByName(QStringLiteral("novos")).setAsString(arrayInteiros(idsNovos));
    m.paramByName(QStringLiteral("pesos")).setAsString(arrayInteiros(pesos));
    m.paramByName(QStringLiteral("numeros")).setAsString(arrayTextos(numeros));
    // Each written movement carries quantidade2 1, the new box number as history and the session
    // user; a negative part is written as operation S with its absolute value.
    m.execSql();

    // What the stock accounts hold must not change with the split.
    db::Query c(conexao);
    // Per account, old rows count positively and new rows negatively: an old balance of 30 against
    // new parts of 20 and 10 gives 0. Every account with a nonzero difference is counted.
    c.setSql(QStringList{
        QStringLiteral("SELECT count(*) AS diferentes FROM ("),
        QStringLiteral("  SELECT sum(CASE WHEN id_lote_entrada = ANY(CAST(:ids AS bigint[])) THEN 1 ELSE -1 END"),
        QStringLiteral("             * CASE WHEN operacao = 'E' THEN quantidade ELSE -quantidade END) AS diferenca"),
        QStringLiteral("    FROM vorta_ven.conta_corrente_produto"),
        QStringLiteral("   WHERE id_lote_entrada = ANY(CAST(:ids AS bigint[])) OR id_lote_entrada = ANY(CAST(:novos AS bigint[]))"),
        QStringLiteral("   GROUP BY codigo_empresa, sequencial_produto, codigo_almoxarifado) x"),
        QStringLiteral(" WHERE diferenca <> 0"),
    });
    c.paramByName(QStringLiteral("ids")).setAsString(ids);
    c.paramByName(QStringLiteral("novos")).setAsString(arrayInteiros(idsNovos));
    c.open();
    // The inserted rows are left in place; the caller returns no labels and the run's refusal
    // rolls them back.
    if (inteiro(c, "diferentes") != 0)
        return false;

    // The old movements are deleted only after the check, which needs them.
    db::Query d(conexao);
    d.setSql(QStringLiteral("DELETE FROM vorta_ven.conta_corrente_produto WHERE id_lote_entrada = ANY(CAST(:ids AS bigint[]))"));
    d.paramByName(QStringLiteral("ids")).setAsString(ids);
    d.execSql();
    return true;
}

// The ids of the new rows (the weighed label's first, then the
// remainder's, when there is one) from the kind's own sequence; the name is
// one of the two below, never anything read or typed.
QList<qint64> reservarIds(const QString& conexao, const char* sequencia, qsizetype quantas)
{
    db::Query s(conexao);
    // Both values come from one statement; the second nextval runs only when outra is 1, so a
    // single label takes one sequence number. Casting the name to regclass resolves it to the
    // sequence.
    s.setSql(QStringLiteral("SELECT nextval(CAST(:sequencia AS regclass)) AS novo,"
                            " CASE WHEN CAST(:outra AS integer) = 1 THEN nextval(CAST(:sequencia AS regclass)) ELSE 0 END"
                            " AS resto"));
    s.paramByName(QStringLiteral("sequencia")).setAsString(QString::fromLatin1(sequencia));
    s.paramByName(QStringLiteral("outra")).setAsInteger(quantas > 1 ? 1 : 0);
    s.open();
    // At most two ids are ever returned, whatever quantas is.
    QList<qint64> ids{inteiro(s, "novo")};
    if (quantas > 1)
        ids << inteiro(s, "resto");
    return ids;
}

// Production-table group: the newest consumed label (fonte) supplies every
// column of the new ones (so a column added to the table later is copied
// too, the traceability origin among them); the box numbers come from the
// numbering of the table's production line.
QList<EtiquetaNova> inserirEtiquetasProducao(const QString& conexao, qint64 fonte, const QList<qint64>& idsNovos,
                                             const QList<qint64>& pesos)
{
    db::Query i(conexao);
    // to_jsonb turns the source row into an object, || replaces the listed columns, and
    // jsonb_populate_record turns it back into a lote_entrada row, one per entry of novos, with
    // gera_numero_caixa run for each. Through the LEFT JOIN, a label without a table passes a null
    // production line.
    i.setSql(QStringList{
        QStringLiteral("INSERT INTO vorta_pcp.lote_entrada"),
        QStringLiteral("SELECT (jsonb_populate_record(NULL::vorta_pcp.lote_entrada, to_jsonb(le) || jsonb_build_object("),
        QStringLiteral("          'id_lote_entrada', n.id,"),
        QStringLiteral("          'numero_caixa', pkg_lote_entrada.gera_numero_caixa(t.id_linha_producao),"),
        QStringLiteral("          'peso', CAST(n.peso AS numeric) / 1000, 'quantidade', 1,"),
        QStringLiteral("          'usuario_criacao', session_user, 'cancelado', 0, 'expedido', 0))).*"),
        QStringLiteral("  FROM vorta_pcp.lote_entrada le"),
        QStringLiteral("  LEFT JOIN vorta_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp"),
        QStringLiteral(" CROSS JOIN unnest(CAST(:novos AS bigint[]), CAST(:pesos AS bigint[])) WITH ORDINALITY n(id, peso, ordem)"),
        QStringLiteral(" WHERE le.id_lote_entrada = :fonte"),
        QStringLiteral(" ORDER BY n.ordem"),
        QStringLiteral("RETURNING id_lote_entrada, numero_caixa"),
    });
    i.paramByName(QStringLiteral("novos")).setAsString(arrayInteiros(idsNovos));
    i.paramByName(QStringLiteral("pesos")).setAsString(arrayInteiros(pesos));
    i.paramByName(QStringLiteral("fonte")).setAsInteger(fonte);
    // Opened rather than executed, to read the RETURNING rows.
    i.open();
    QList<EtiquetaNova> novas;
    // Looking each id up keeps the order of idsNovos whatever order the rows came back in; an id
    // not found is skipped, so a shorter list tells the caller a label was not made, as when no
    // fonte row exists.
    for (qsizetype k = 0; k < idsNovos.size(); ++k) {
        if (i.locate(QStringLiteral("id_lote_entrada"), QVariant(idsNovos[k])))
            novas << EtiquetaNova{idsNovos[k], texto(i, "numero_caixa"), pesos[k]};
    }
    return novas;
}

// Reception group: the new reception items copy the oldest consumed item
// (box numbers from the company's reception numbering), and the database
// makes their stock labels from the item. The traceability origin is the
// label's own, not the item's, so the trigger leaves it empty: the new
// labels take the newest consumed label's (fonte), as a production split's
// labels do with every column.
QList<EtiquetaNova> inserirItensRecepcao(const QString& conexao, const QString& ids, qint64 fonte,
                                         const QList<qint64>& itensNovos, const QList<qint64>& pesos)
{
    db::Query i(conexao);
    // The source item is the lowest-id item among those behind the consumed labels; its reception
    // supplies the company for the numbering. Weight and gross weight are both set to the new
    // weight.
    i.setSql(QStringList{
        QStringLiteral("INSERT INTO vorta_ven.item_recepcao_produto"),
        QStringLiteral("SELECT (jsonb_populate_record(NULL::vorta_ven.item_recepcao_produto, to_jsonb(it) || jsonb_build_object("),
        QStringLiteral("          'id_item_recepcao_produto', n.id,"),
        QStringLiteral("          'numero_caixa', pkg_item_recepcao_produto.gera_numero_caixa(r.codigo_empresa),"),
        QStringLiteral("          'peso', CAST(n.peso AS numeric) / 1000, 'peso_bruto', CAST(n.peso AS numeric) / 1000,"),
        QStringLiteral("          'quantidade', 1, 'usuario', session_user))).*"),
        QStringLiteral("  FROM (SELECT it.* FROM vorta_ven.item_recepcao_produto it"),
        QStringLiteral("          JOIN vorta_pcp.lote_entrada le ON le.id_item_recepcao_produto = it.id_item_recepcao_produto"),
        QStringLiteral("         WHERE le.id_lote_entrada = ANY(CAST(:ids AS bigint[]))"),
        QStringLiteral("         ORDER BY it.id_item_recepcao_produto LIMIT 1) it"),
        QStringLiteral("  JOIN vorta_ven.recepcao_produto r ON r.id_recepcao_produto = it.id_recepcao_produto"),
        QStringLiteral(" CROSS JOIN unnest(CAST(:novos AS bigint[]), CAST(:pesos AS bigint[])) WITH ORDINALITY n(id, peso, ordem)"),
        QStringLiteral(" ORDER BY n.ordem"),
    });
    i.paramByName(QStringLiteral("ids")).setAsString(ids);
    i.paramByName(QStringLiteral("novos")).setAsString(arrayInteiros(itensNovos));
    i.paramByName(QStringLiteral("pesos")).setAsString(arrayInteiros(pesos));
    // Nothing is returned here: the labels the database makes from the items are found next
    // through their item ids.
    i.execSql();

    // Every label made from a new item gets fonte's traceability origin; a fonte without one, or
    // no fonte row, leaves it null.
    db::Query n(conexao);
    n.setSql(QStringList{
        QStringLiteral("UPDATE vorta_pcp.lote_entrada le"),
        QStringLiteral("   SET id_rastreio_origem = (SELECT f.id_rastreio_origem FROM vorta_pcp.lote_entrada f"),
        QStringLiteral("                              WHERE f.id_lote_entrada = :fonte)"),
        QStringLiteral(" WHERE le.id_item_recepcao_produto = ANY(CAST(:itens AS bigint[]))"),
        QStringLiteral("RETURNING le.id_lote_entrada, le.numero_caixa, le.id_item_recepcao_produto"),
    });
    n.paramByName(QStringLiteral("fonte")).setAsInteger(fonte);
    n.paramByName(QStringLiteral("itens")).setAsString(arrayInteiros(itensNovos));
    n.open();
    QList<EtiquetaNova> novas;
    // In item order, the label of each new item; an item without a label is skipped, and the
    // shorter list makes the caller give up.
    for (qsizetype k = 0; k < itensNovos.size(); ++k) {
        if (n.locate(QStringLiteral("id_item_recepcao_produto"), QVariant(itensNovos[k])))
            novas << EtiquetaNova{inteiro(n, "id_lote_entrada"), texto(n, "numero_caixa"), pesos[k]};
    }
    return novas;
}

// Deletes the consumed labels, once their links and stock movements were moved to the new labels.
void removerEtiquetasProducao(const QString& conexao, const QString& ids)
{
    db::Query d(conexao);
    d.setSql(QStringLiteral("DELETE FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = ANY(CAST(:ids AS bigint[]))"));
    d.paramByName(QStringLiteral("ids")).setAsString(ids);
    d.execSql();
}

// The consumed labels go, and with them the reception items no other label
// uses: an item may also stand behind a label that was weighed, and that
// one (with its item) stays. An export reception's order lots of those
// labels go first, and the order items they belonged to are recomputed.
void removerItensRecepcao(const QString& conexao, const QString& ids)
{
    db::Query p(conexao);
    // Only order lots of labels from receptions of type 'X' are deleted; atualiza_item_pedido then
    // runs once per distinct order item they pointed at. Opened because the statement ends in a
    // SELECT.
    p.setSql(QStringList{
        QStringLiteral("WITH lotes AS (DELETE FROM vorta_ven.item_pedido_lote ipl"),
        QStringLiteral("                USING vorta_pcp.lote_entrada le, vorta_ven.item_recepcao_produto it,"),
        QStringLiteral("                      vorta_ven.recepcao_produto r"),
        QStringLiteral("               WHERE ipl.id_lote_entrada = le.id_lote_entrada"),
        QStringLiteral("                 AND le.id_lote_entrada = ANY(CAST(:ids AS bigint[]))"),
        QStringLiteral("                 AND it.id_item_recepcao_produto = le.id_item_recepcao_produto"),
        QStringLiteral("                 AND r.id_recepcao_produto = it.id_recepcao_produto AND r.tipo_recepcao = 'X'"),
        QStringLiteral("               RETURNING ipl.id_item_pedido)"),
        QStringLiteral("SELECT pkg_item_pedido_lote.atualiza_item_pedido(id_item_pedido)"),
        QStringLiteral("  FROM (SELECT DISTINCT id_item_pedido FROM lotes) x"),
    });
    p.paramByName(QStringLiteral("ids")).setAsString(ids);
    p.open();

    // The labels are deleted and their reception item ids returned, so the next statement knows
    // which items to consider.
    db::Query e(conexao);
    e.setSql(QStringList{
        QStringLiteral("DELETE FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = ANY(CAST(:ids AS bigint[]))"),
        QStringLiteral("RETURNING id_item_recepcao_produto"),
    });
    e.paramByName(QStringLiteral("ids")).setAsString(ids);
    e.open();
    QList<qint64> itens;
    // Labels without a reception item add nothing.
    for (e.first(); !e.eof(); e.next())
        if (!e.fieldByName(QStringLiteral("id_item_recepcao_produto")).isNull())
            itens << inteiro(e, "id_item_recepcao_produto");

    // An item is deleted only when no label still uses it, so an item also behind a weighed label
    // stays.
    db::Query d(conexao);
    d.setSql(QStringList{
        QStringLiteral("DELETE FROM vorta_ven.item_recepcao_produto it"),
        QStringLiteral(" WHERE it.id_item_recepcao_produto = ANY(CAST(:itens AS bigint[]))"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM vorta_pcp.lote_entrada le"),
        QStringLiteral("                    WHERE le.id_item_recepcao_produto = it.id_item_recepcao_produto)"),
    });
    d.paramByName(QStringLiteral("itens")).setAsString(arrayInteiros(itens));
    d.execSql();
}

// Replaces the consumed boxes by the weighed label and, when something is
// left, the remainder, in that order (empty when the new labels could not
// all be made). Both kinds take the same steps; only where the new rows come
// from and what goes with the consumed ones differ.
QList<EtiquetaNova> dividirGrupo(const QString& conexao, TipoGrupo tipo, const QList<qint64>& consumidas,
                                 qint64 pesoNovo, qint64 resto)
{
    const bool producao = tipo == TipoGrupo::ProducaoOP;
    const QString ids = arrayInteiros(consumidas);
    // The newest consumed label: for a table, every column of the new
    // labels is copied from it.
    const qint64 fonte = *std::max_element(consumidas.begin(), consumidas.end());
    // Example: a new weight of 18000 g with 4000 g left gives {18000, 4000}; with nothing left
    // only one label is made.
    QList<qint64> pesos{pesoNovo};
    if (resto > 0)
        pesos << resto;
    // Production ids come from the label sequence; reception ids from the item sequence, and the
    // labels' ids then come from the database.
    const QList<qint64> chaves =
        reservarIds(conexao, producao ? "vorta_pcp.sq_lote_entrada" : "vorta_ven.sq_item_recepcao_produto", pesos.size());
    const QList<EtiquetaNova> novas = producao ? inserirEtiquetasProducao(conexao, fonte, chaves, pesos)
                                               : inserirItensRecepcao(conexao, ids, fonte, chaves, pesos);
    // A count short of the reserved ids means a row was not made; nothing is moved or removed, and
    // the caller's refusal rolls back what was inserted.
    if (novas.size() != chaves.size())
        return {};

    // A changed balance also returns empty, before the consumed rows are removed.
    if (!moverVinculosEMovimentos(conexao, ids, novas))
        return {};
    if (producao)
        removerEtiquetasProducao(conexao, ids);
    else
        removerItensRecepcao(conexao, ids);
    return novas;
}

} // namespace

// ---- loading ------------------------------------------------------------------

PalletTendal carregarPalletTendal(qint64 idPallet, qint64 idFamilia, const QString& conexao)
{
    // Only boxes without a weighing are loaded, by product code and then id; that order is the
    // order shares are made and recorded in.
    PalletTendal p;
    p.idPallet = idPallet;
    db::Query q(conexao);
    // da_familia is 1 for every product when config_vorta's utiliza_rendimento is not 1, otherwise
    // only for products whose material belongs to the family.
    q.setSql(QStringList{
        QStringLiteral("SELECT le.id_lote_entrada, le.numero_caixa, pr.codigo_produto, pr.sequencial_produto,"),
        QStringLiteral("       CAST(ROUND(coalesce(le.peso, 0) * 1000) AS bigint) AS peso_g, coalesce(le.bloqueado, 0) AS bloqueado,"),
        QStringLiteral("       CASE WHEN coalesce((SELECT cv.utiliza_rendimento FROM vorta.config_vorta cv), 0) <> 1 THEN 1"),
        QStringLiteral("            WHEN EXISTS (SELECT 1 FROM vorta_pcp.familia_materia_prima f"),
        QStringLiteral("                          WHERE f.id_familia = :id_familia AND f.codigo_material = pr.codigo_material)"),
        QStringLiteral("            THEN 1 ELSE 0 END AS da_familia"),
        QStringLiteral("  FROM vorta_pcp.lote_entrada le"),
        QStringLiteral("  JOIN vorta_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto"),
        QStringLiteral(" WHERE le.id_pallet = :id_pallet"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM vorta_pec.pesagem_desossa pd WHERE pd.id_lote_entrada = le.id_lote_entrada)"),
        QStringLiteral(" ORDER BY pr.codigo_produto, le.id_lote_entrada"),
    });
    q.paramByName(QStringLiteral("id_pallet")).setAsInteger(idPallet);
    q.paramByName(QStringLiteral("id_familia")).setAsInteger(idFamilia);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        CaixaPallet c;
        c.idLoteEntrada = inteiro(q, "id_lote_entrada");
        c.numeroCaixa = texto(q, "numero_caixa").trimmed();
        c.codigoProduto = texto(q, "codigo_produto");
        c.sequencialProduto = inteiro(q, "sequencial_produto");
        c.pesoGramas = inteiro(q, "peso_g");
        c.idPallet = idPallet;
        // The total covers the loaded, unweighed boxes only.
        p.pesoTotalGramas += c.pesoGramas;
        // One blocked box marks the whole pallet blocked.
        p.bloqueado = p.bloqueado || inteiro(q, "bloqueado") == 1;
        // Each out-of-family product code is listed once, in first-seen order.
        if (inteiro(q, "da_familia") != 1 && !p.produtosForaDaFamilia.contains(c.codigoProduto))
            p.produtosForaDaFamilia << c.codigoProduto;
        p.caixas << c;
    }

    // Counts every label on the pallet whose product line has origin 'T', weighed or not, unlike
    // the list above.
    db::Query t(conexao);
    t.setSql(QStringList{
        QStringLiteral("SELECT count(*) AS qtde FROM vorta_pcp.lote_entrada le"),
        QStringLiteral("  JOIN vorta_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto"),
        QStringLiteral("  JOIN vorta_ven.linha li ON li.sequencial_linha = pr.sequencial_linha"),
        QStringLiteral(" WHERE le.id_pallet = :id_pallet AND li.origem = 'T'"),
    });
    t.paramByName(QStringLiteral("id_pallet")).setAsInteger(idPallet);
    t.open();
    p.caixasTendal = inteiro(t, "qtde");
    return p;
}

std::optional<Recusa> verificarCargaTendal(const PalletTendal& pallet)
{
    // The weights go in box order.
    QList<qint64> pesos;
    for (const CaixaPallet& c : pallet.caixas)
        pesos << c.pesoGramas;
    return verificarPalletTendal(pesos);
}

// Box order is kept, so index i of the plan is box i of the group.
QList<CaixaAgrupada> PalletAgrupado::paraPlano() const
{
    QList<CaixaAgrupada> v;
    v.reserve(caixas.size());
    for (const CaixaPallet& c : caixas)
        v << CaixaAgrupada{c.pesoGramas, c.idPallet};
    return v;
}

PalletAgrupado carregarPalletAgrupado(const CodigoGrupo& codigo, qint64 idRastreioOrigem, qint64 codigoEmpresa,
                                      const QString& conexao)
{
    PalletAgrupado g;
    g.codigo = codigo;
    // For a production group id_pallet is the label's pallet (0 when none); for a reception group
    // the reception id fills it.
    const bool op = codigo.tipo == TipoGrupo::ProducaoOP;
    db::Query q(conexao);
    // Each kind its own statement, so each uses its own index: the table's
    // (id_tabela_pcp, sequencial_produto) or the reception's items.
    QStringList sql{
        QStringLiteral("SELECT x.*, sum(x.peso_g) OVER (PARTITION BY x.id_pallet) AS peso_total_pallet_g"),
        QStringLiteral("  FROM (SELECT le.id_lote_entrada, le.numero_caixa, le.data_producao, pr.codigo_produto,"),
        QStringLiteral("               pr.sequencial_produto, CAST(ROUND(coalesce(le.peso, 0) * 1000) AS bigint) AS peso_g,"),
        op ? QStringLiteral("               coalesce(le.id_pallet, 0) AS id_pallet")
           : QStringLiteral("               irp.id_recepcao_produto AS id_pallet"),
        QStringLiteral("          FROM vorta_pcp.lote_entrada le"),
        QStringLiteral("          JOIN vorta_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto"),
    };
    if (op) {
        sql << QStringLiteral("         WHERE le.id_tabela_pcp = :id_chave AND le.sequencial_produto = pr.sequencial_produto");
    } else {
        sql << QStringLiteral("          JOIN vorta_ven.item_recepcao_produto irp ON irp.id_item_recepcao_produto = le.id_item_recepcao_produto")
            << QStringLiteral("         WHERE irp.id_recepcao_produto = :id_chave");
    }
    // An origin of 0 drops the traceability filter; only uncancelled, unshipped labels in the
    // company's stock places count.
    sql << QStringLiteral("           AND pr.codigo_produto = :codigo_produto")
        << QStringLiteral("           AND (CAST(:id_rastreio AS numeric) = 0 OR coalesce(le.id_rastreio_origem, 0) = :id_rastreio)")
        << QStringLiteral("           AND coalesce(le.expedido, 0) = 0 AND coalesce(le.cancelado, 0) = 0")
        << QStringLiteral("           AND le.codigo_almoxarifado IN (SELECT a.codigo_almoxarifado FROM vorta_mat.almoxarifado a")
        << QStringLiteral("                                           WHERE a.codigo_empresa = :codigo_empresa)) x")
        << QStringLiteral(" ORDER BY x.data_producao NULLS LAST, x.id_pallet, x.id_lote_entrada");
    // The window sum gives each box its pallet's total over the loaded rows; the ordering puts the
    // oldest production date first and undated boxes last, so a plan consuming from the front
    // takes the oldest boxes.
    q.setSql(sql);
    q.paramByName(QStringLiteral("id_chave")).setAsInteger(codigo.chave);
    q.paramByName(QStringLiteral("codigo_produto")).setAsString(codigo.codigoProduto);
    q.paramByName(QStringLiteral("id_rastreio")).setAsInteger(idRastreioOrigem);
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(codigoEmpresa);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        CaixaPallet c;
        c.idLoteEntrada = inteiro(q, "id_lote_entrada");
        c.numeroCaixa = texto(q, "numero_caixa").trimmed();
        c.codigoProduto = texto(q, "codigo_produto");
        c.sequencialProduto = inteiro(q, "sequencial_produto");
        c.pesoGramas = inteiro(q, "peso_g");
        c.idPallet = inteiro(q, "id_pallet");
        c.pesoTotalPalletGramas = inteiro(q, "peso_total_pallet_g");
        c.dataProducao = dataDe(q, "data_producao");
        g.pesoTotalGramas += c.pesoGramas;
        g.caixas << c;
    }
    return g;
}

std::optional<Recusa> verificarCargaAgrupado(const PalletAgrupado& grupo)
{
    const QList<CaixaAgrupada> caixas = grupo.paraPlano();
    return verificarPalletAgrupado(caixas);
}

// ---- the raw-material line -------------------------------------------------------

std::optional<LinhaMateriaPrima> ordemPalletTendal(qint64 idRegistroAbate, const ConsultaOrdemPallet& c,
                                                   const QString& conexao)
{
    // The slaughter record only has to exist; the order is the lowest-id one for the product and
    // date that passes the station rule.
    db::Query q(conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT o.id_ordem_producao, o.id_tabela_pcp, p.codigo_produto"),
        QStringLiteral("  FROM vorta_pcp.ordem_producao o"),
        QStringLiteral("  JOIN vorta_ven.produto p ON p.sequencial_produto = o.sequencial_produto"),
        QStringLiteral(" WHERE EXISTS (SELECT 1 FROM vorta_pec.registro_abate ra WHERE ra.id_registro_abate = :id_registro_abate)"),
        QStringLiteral("   AND o.sequencial_produto = :sequencial_produto AND o.data = :data"),
        QString::fromLatin1(kStationRule),
        QStringLiteral(" ORDER BY o.id_ordem_producao LIMIT 1"),
    });
    q.paramByName(QStringLiteral("id_registro_abate")).setAsInteger(idRegistroAbate);
    ligarConsulta(q, c);
    q.open();
    return linhaDe(q);
}

std::optional<LinhaMateriaPrima> ordemPalletAgrupado(const CodigoGrupo& codigo, const ConsultaOrdemPallet& c,
                                                     const QString& conexao)
{
    // Reception groups have no production order.
    if (codigo.tipo != TipoGrupo::ProducaoOP)
        return std::nullopt;
    db::Query q(conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT o.id_ordem_producao, o.id_tabela_pcp, p.codigo_produto"),
        QStringLiteral("  FROM vorta_pcp.ordem_producao o"),
        QStringLiteral("  JOIN vorta_ven.produto p ON p.sequencial_produto = o.sequencial_produto"),
        QStringLiteral(" WHERE o.id_tabela_pcp = :id_tabela_pcp"),
        QStringLiteral("   AND o.sequencial_produto = :sequencial_produto AND o.data = :data"),
        QString::fromLatin1(kStationRule),
        QStringLiteral(" ORDER BY o.id_ordem_producao LIMIT 1"),
    });
    q.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(codigo.chave);
    ligarConsulta(q, c);
    q.open();
    return linhaDe(q);
}

qint64 rastreioDaOrdem(qint64 idOrdemProducao, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(QStringLiteral("SELECT coalesce(id_recepcao_item_rastreado, 0) AS rastreio FROM vorta_pcp.ordem_producao"
                            " WHERE id_ordem_producao = :id_ordem_producao"));
    q.paramByName(QStringLiteral("id_ordem_producao")).setAsInteger(idOrdemProducao);
    q.open();
    // 0 both for an unknown order and for one without a tracked item.
    return q.isEmpty() ? 0 : inteiro(q, "rastreio");
}

// ---- weight limits -----------------------------------------------------------------

LimitesPeso carregarLimitesPeso(const QString& codigoProduto, qint64 codigoEmpresa, const QString& conexao)
{
    db::Query q(conexao);
    // Weights in grams; a company without parameters gets 0 limits through the LEFT JOIN.
    q.setSql(QStringList{
        QStringLiteral("SELECT CAST(ROUND(coalesce(pr.peso_bruto, 0) * 1000) AS bigint) AS peso_bruto_g,"),
        QStringLiteral("       CAST(ROUND(coalesce(pa.limite_peso_minimo, 0) * 1000) AS bigint) AS minimo_mil,"),
        QStringLiteral("       CAST(ROUND(coalesce(pa.limite_peso_maximo, 0) * 1000) AS bigint) AS maximo_mil"),
        QStringLiteral("  FROM vorta_ven.produto pr"),
        QStringLiteral("  LEFT JOIN vorta_pcp.parametros pa ON pa.codigo_empresa = :codigo_empresa"),
        QStringLiteral(" WHERE pr.codigo_produto = :codigo_produto"),
    });
    q.paramByName(QStringLiteral("codigo_produto")).setAsString(codigoProduto);
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(codigoEmpresa);
    q.open();
    // An unknown product gives default limits.
    if (q.isEmpty())
        return {};
    const qint64 bruto = inteiro(q, "peso_bruto_g");
    return LimitesPeso{pesoMinimoFaixa(bruto, inteiro(q, "minimo_mil")), pesoMaximoFaixa(bruto, inteiro(q, "maximo_mil"))};
}

PlanoTendal planejarPalletTendal(const PalletTendal& pallet, qint64 pesoBalanca, qint64 codigoEmpresa,
                                 const QString& conexao)
{
    QList<qint64> pesos;
    for (const CaixaPallet& c : pallet.caixas)
        pesos << c.pesoGramas;
    // Shares in box order; a failed share plan is returned without any range check.
    PlanoTendal p{cotasPalletTendal(pesos, pesoBalanca), {}};
    if (!p.cotas)
        return p;
    // Limits are loaded once per product code.
    QHash<QString, LimitesPeso> porProduto;
    for (qsizetype i = 0; i < pallet.caixas.size(); ++i) {
        const CaixaPallet& c = pallet.caixas[i];
        if (!porProduto.contains(c.codigoProduto))
            porProduto.insert(c.codigoProduto, carregarLimitesPeso(c.codigoProduto, codigoEmpresa, conexao));
        const LimitesPeso l = porProduto.value(c.codigoProduto);
        const qint64 cota = (*p.cotas)[i];
        // A share above the maximum is reported as such; only otherwise is the minimum checked.
        // Both messages use font size 16.
        if (cota > l.maximo)
            p.foraDaFaixa << CotaForaDaFaixa{c.idLoteEntrada, cota, l,
                                             tr("Peso Inválido !!! ") + formatarPesoFaixa(cota) + tr(" acima do peso máximo ")
                                                 + formatarPesoFaixa(l.maximo),
                                             16};
        else if (cota < l.minimo)
            p.foraDaFaixa << CotaForaDaFaixa{c.idLoteEntrada, cota, l,
                                             tr("Peso Inválido !!! ") + formatarPesoFaixa(cota) + tr(" abaixo do peso mínimo ")
                                                 + formatarPesoFaixa(l.minimo),
                                             16};
    }
    return p;
}

// ---- the confirms ---------------------------------------------------------------------

ResultadoPallet confirmarPalletTendal(const PedidoPalletTendal& pedido)
{
    const PalletTendal& pallet = pedido.pallet;
    // A failing load check refuses before anything else.
    if (auto r = verificarCargaTendal(pallet))
        return recusado(r->texto, r->tamanhoFonte);
    // The gate once, before anything is locked or written.
    if (!pedido.novaPesagem && !pedido.pesagemManual) {
        ResultadoPallet r;
        r.desfecho = DesfechoPallet::NadaGravado;
        return r;
    }
    // The shares are made outside the transaction from the weights loaded on screen; the run
    // checks that those weights are still current.
    const PlanoTendal plano = planejarPalletTendal(pallet, pedido.pesoBalanca, pedido.codigoEmpresa, pedido.conexao);
    if (!plano.cotas)
        return recusado(plano.cotas.recusa.texto, plano.cotas.recusa.tamanhoFonte);
    // Only the first out-of-range box the operator did not release refuses, and the refusal names
    // that box.
    if (pedido.verificarFaixa) {
        for (const CotaForaDaFaixa& f : plano.foraDaFaixa) {
            if (!pedido.cotasLiberadas.contains(f.idLoteEntrada)) {
                ResultadoPallet r = recusado(f.texto, f.tamanhoFonte);
                for (const CaixaPallet& c : pallet.caixas)
                    if (c.idLoteEntrada == f.idLoteEntrada)
                        r.numeroCaixa = c.numeroCaixa;
                return r;
            }
        }
    }
    const QList<qint64>& cotas = *plano.cotas;

    return executarComoDono(pedido.conexao, [&](ResultadoPallet& r) {
        // The order before the labels, as every recording takes them.
        bloquearOrdensProducao(pedido.conexao, {pedido.fatos.idOrdemProducao}, pedido.tempoEsperaBloqueioMs);
        // The pallet's boxes, each still expected at its loaded weight.
        bloquearEConferir(pedido.conexao, pallet.caixas, pedido.tempoEsperaBloqueioMs);
        // Nor may another unweighed box have come onto the pallet: the
        // shares were made for these boxes only.
        db::Query o(pedido.conexao);
        o.setSql(QStringList{
            QStringLiteral("SELECT count(*) AS outras FROM vorta_pcp.lote_entrada le"),
            QStringLiteral(" WHERE le.id_pallet = :id_pallet AND NOT le.id_lote_entrada = ANY(CAST(:ids AS bigint[]))"),
            QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM vorta_pec.pesagem_desossa pd WHERE pd.id_lote_entrada = le.id_lote_entrada)"),
        });
        o.paramByName(QStringLiteral("id_pallet")).setAsInteger(pallet.idPallet);
        o.paramByName(QStringLiteral("ids")).setAsString(arrayInteiros(idsDe(pallet.caixas)));
        o.open();
        // A box added since loading would get no share, so the run refuses.
        if (inteiro(o, "outras") != 0)
            recusar(textosPallet::alterado(), 20);

        // Each box is recorded with its share; ultima marks the last, and entreCaixas runs between
        // boxes but not after the last. pesosGravados grows as boxes are recorded, but a later
        // refusal returns its own result instead of r.
        for (qsizetype i = 0; i < pallet.caixas.size(); ++i) {
            CaixaAGravar caixa;
            caixa.caixa = pallet.caixas[i];
            caixa.pesoGramas = cotas[i];
            caixa.indice = int(i);
            caixa.ultima = i + 1 == pallet.caixas.size();
            gravarCaixa(pedido.gravar, pedido.fatos, pedido.conexao, std::move(caixa));
            r.pesosGravados << cotas[i];
            if (pedido.entreCaixas && i + 1 < pallet.caixas.size())
                pedido.entreCaixas();
        }
        // Dismantled only after every box was recorded, within the same transaction.
        desmontarPallet(pallet.idPallet, pedido.conexao);
        r.palletsDesmontados << pallet.idPallet;
    });
}

ResultadoPallet confirmarPalletAgrupado(const PedidoPalletAgrupado& pedido)
{
    const PalletAgrupado& grupo = pedido.grupo;
    const QList<CaixaAgrupada> caixas = grupo.paraPlano();
    // The weighed quantity's refusals come first, before any transaction.
    const Resultado<PlanoConsumo> plano = planoConsumoPalletAgrupado(caixas, pedido.pesoGramas, grupo.codigo.tipo);
    if (!plano)
        return recusado(plano.recusa.texto, plano.recusa.tamanhoFonte);
    // The gate: without a new weight nothing is split, dismantled or written.
    if (!pedido.novaPesagem && !pedido.pesagemManual) {
        ResultadoPallet r;
        r.desfecho = DesfechoPallet::NadaGravado;
        return r;
    }

    return executarComoDono(pedido.conexao, [&](ResultadoPallet& r) {
        // The order before the labels, as every recording takes them.
        bloquearOrdensProducao(pedido.conexao, {pedido.fatos.idOrdemProducao}, pedido.tempoEsperaBloqueioMs);
        // Either the one box whose weight matches exactly or the first plano->consumidas boxes in
        // load order.
        const QList<CaixaPallet> envolvidas =
            plano->caixaExata ? QList<CaixaPallet>{grupo.caixas[*plano->caixaExata]}
                              : grupo.caixas.mid(0, plano->consumidas);
        bloquearEConferir(pedido.conexao, envolvidas, pedido.tempoEsperaBloqueioMs);

        CaixaAGravar caixa;
        caixa.pesoGramas = pedido.pesoGramas;
        caixa.ultima = true;
        // An exact box is recorded as it is, with nothing split.
        if (plano->caixaExata) {
            caixa.caixa = grupo.caixas[*plano->caixaExata];
            caixa.indice = int(*plano->caixaExata);
        } else {
            // Complete pallets are dismantled before their labels are split.
            for (qint64 idPallet : plano->palletsCompletos) {
                desmontarPallet(idPallet, pedido.conexao);
                r.palletsDesmontados << idPallet;
            }
            QList<qint64> consumidas;
            for (const CaixaPallet& c : envolvidas)
                consumidas << c.idLoteEntrada;
            const QList<EtiquetaNova> novas =
                dividirGrupo(pedido.conexao, grupo.codigo.tipo, consumidas, plano->pesoNovo, plano->resto);
            // No labels, or a first label not of the planned weight, refuses and rolls the split
            // back.
            if (novas.isEmpty() || novas.first().pesoGramas != plano->pesoNovo)
                recusar(textosPallet::falhaNovaPesagem(), 20);
            // The last consumed box supplies the product and the other fields; id, number and
            // weight are the new label's, and it belongs to no pallet.
            caixa.caixa = envolvidas.last();
            caixa.caixa.idLoteEntrada = novas.first().id;
            caixa.caixa.numeroCaixa = novas.first().numero;
            caixa.caixa.pesoGramas = novas.first().pesoGramas;
            caixa.caixa.idPallet = 0;
            // A second label is the remainder, reported back to the screen.
            if (novas.size() > 1) {
                r.idLoteEntradaResto = novas[1].id;
                r.numeroCaixaResto = novas[1].numero;
            }
        }
        r.idLoteEntradaPesado = caixa.caixa.idLoteEntrada;
        r.numeroCaixaPesado = caixa.caixa.numeroCaixa;
        gravarCaixa(pedido.gravar, pedido.fatos, pedido.conexao, caixa);
        r.pesosGravados << pedido.pesoGramas;
    });
}

// ---- dismantling and the picker ---------------------------------------------------------

void desmontarPallet(qint64 idPallet, const QString& conexao)
{
    db::Query q(conexao);
    // Runs on the caller's connection, so inside a run the dismantling is committed or rolled back
    // with the recording.
    q.setSql(QStringLiteral("SELECT pkg_pallet.desmontar_pallet(:id_pallet, 1)"));
    q.paramByName(QStringLiteral("id_pallet")).setAsInteger(idPallet);
    q.open();
}

// Lists production groups (table labels not in an order lot and not weighed) and reception groups,
// each per production date, leaving :CODIGO_PRODUTO and :CODIGO_EMPRESA for the picker to bind.
// Etiqueta joins kind, key padded to 9 digits and product code padded to 8: OP, 42 and 123 give
// OP00000004200000123. padraoProdutoGrupo is pasted into the regular expression literal.
QString sqlSeletorGrupos()
{
    // The key and the product code are written the way codigoGrupo writes
    // them and only where it can (keys 1..999999999, product codes of the
    // picker's pattern), so every row the picker offers decodes to its group.
    return QStringList{
        QStringLiteral("SELECT g.chave AS \"OP/RP\", to_char(g.data_producao, 'DD/MM/YYYY') AS \"Data Produção\","),
        QStringLiteral("       trim(to_char(g.peso, 'FM999G999D000')) AS \"Peso\","),
        QStringLiteral("       g.tipo || lpad(CAST(g.chave AS text), 9, '0') || lpad(g.codigo_produto, 8, '0') AS \"Etiqueta\""),
        QStringLiteral("  FROM (SELECT 'OP' AS tipo, le.id_tabela_pcp AS chave, le.data_producao, pr.codigo_produto,"),
        QStringLiteral("               sum(le.peso) AS peso"),
        QStringLiteral("          FROM vorta_pcp.lote_entrada le"),
        QStringLiteral("          JOIN vorta_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto"),
        QStringLiteral("         WHERE pr.codigo_produto = :CODIGO_PRODUTO AND pr.forma_movimentacao = 'L'"),
        QStringLiteral("           AND le.id_tabela_pcp IS NOT NULL"),
        QStringLiteral("           AND coalesce(le.cancelado, 0) = 0 AND coalesce(le.expedido, 0) = 0"),
        QStringLiteral("           AND NOT EXISTS (SELECT 1 FROM vorta_ven.item_pedido_lote ipl WHERE ipl.id_lote_entrada = le.id_lote_entrada)"),
        QStringLiteral("           AND NOT EXISTS (SELECT 1 FROM vorta_pec.pesagem_desossa pd WHERE pd.id_lote_entrada = le.id_lote_entrada)"),
        QStringLiteral("           AND le.codigo_almoxarifado IN (SELECT a.codigo_almoxarifado FROM vorta_mat.almoxarifado a"),
        QStringLiteral("                                           WHERE a.codigo_empresa = :CODIGO_EMPRESA)"),
        QStringLiteral("         GROUP BY le.id_tabela_pcp, le.data_producao, pr.codigo_produto"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT 'RP', irp.id_recepcao_produto, le.data_producao, pr.codigo_produto, sum(le.peso)"),
        QStringLiteral("          FROM vorta_pcp.lote_entrada le"),
        QStringLiteral("          JOIN vorta_ven.item_recepcao_produto irp ON irp.id_item_recepcao_produto = le.id_item_recepcao_produto"),
        QStringLiteral("          JOIN vorta_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto"),
        QStringLiteral("         WHERE pr.codigo_produto = :CODIGO_PRODUTO"),
        QStringLiteral("           AND coalesce(le.cancelado, 0) = 0 AND coalesce(le.expedido, 0) = 0"),
        QStringLiteral("           AND le.codigo_almoxarifado IN (SELECT a.codigo_almoxarifado FROM vorta_mat.almoxarifado a"),
        QStringLiteral("                                           WHERE a.codigo_empresa = :CODIGO_EMPRESA)"),
        QStringLiteral("         GROUP BY irp.id_recepcao_produto, le.data_producao, pr.codigo_produto) g"),
        QStringLiteral(" WHERE g.chave BETWEEN 1 AND 999999999 AND g.codigo_produto ~ '") + QLatin1String(padraoProdutoGrupo)
            + QStringLiteral("'"),
        QStringLiteral(" ORDER BY 1, g.data_producao"),
    }.join(QLatin1Char('\n'));
}

namespace textosPallet {
// Each message is looked up under the AlimentacaoPallet translation context.
QString palletNaoEncontrado() { return tr("Pallet não Encontrado!"); }
QString pesoMaiorQueZero() { return tr("O Peso deve ser maior que zero!"); }
QString pesoAcimaDoGrupo() { return tr("O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!"); }
QString falhaNovaPesagem() { return tr("Falha na geração da nova pesagem!"); }
// Shown when a rereading finds the boxes changed, and when a recording fails without a text of its
// own.
QString alterado() { return tr("As etiquetas do pallet foram alteradas por outro terminal. Leia o pallet novamente."); }
QString transacaoAberta() { return tr("Há uma transação em andamento: o pallet não pode ser confirmado dentro dela."); }
QString erroConfirmacao() { return tr("Problemas ao confirmar processo. Processo cancelado!"); }
QString informarProduto() { return tr("Atenção! É necessário informar o produto. "); }
} // namespace textosPallet

} // namespace vorta::pesagem
