/*
 * Records one confirmed weighing as one or more piece rows, all in a single transaction.
 * gravarPesagem splits the weight into pieces. Before the transaction opens, it runs the checks
 * and draws the ids and box numbers. Inside the transaction it locks the order row, then the stock
 * labels, then the traceability codes, and re-checks each under its lock. Per piece it writes the
 * composed-product cancellation, the automatic quartering or rack tare, the weighing row and the
 * label consumption. Labels are rendered inside the transaction but sent only after the commit. A
 * commit whose answer was lost is reported as uncertain, with the ids that
 * resolverResultadoIncerto later looks up.
 */
#include "GravacaoPesagem.h"

#include "AlimentacaoPallet.h"
#include "CodigosBarras.h"
#include "Database.h"
#include "SaidaImpressora.h"
#include "U_GeraEtiquetaProducao.h"

#include <QCoreApplication>
#include <QSet>

#include <libpq-fe.h>

#include <algorithm>
#include <memory>

namespace vorta::pesagem {

namespace {

// Every refusal text of this file is translated in the "vorta::pesagem" context. The one exception
// is registroAlterado, which uses the query layer's context.
QString tr(const char* s) { return QCoreApplication::translate("vorta::pesagem", s); }

// The column ETIQUETA_RASTREABILIDADE holds this many characters; the
// schema test keeps the two in step.
constexpr int kTamanhoEtiquetaRastreabilidade = 40;

// Grams as the shortest decimal kilogram text ("3.333", "10", "0.5").
QString kgCurto(qint64 g)
{
    // Splits the grams into whole kilograms and three fraction digits, then drops trailing zeros.
    // For example, 3333 gives "3.333", 10000 gives "10", 500 gives "0.5" and -1500 gives "-1.5".
    const bool negativo = g < 0;
    const qint64 a = negativo ? -g : g;
    QString t = QString::number(a / 1000);
    QString frac = QStringLiteral("%1").arg(a % 1000, 3, 10, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    if (!frac.isEmpty())
        t += QLatin1Char('.') + frac;
    return negativo ? QLatin1Char('-') + t : t;
}

void ligar(db::Query& q, const QString& nome, qint64 v)
{
    q.paramByName(nome).setAsInteger(v);
}

// 0 is the screen's "none": the column gets NULL.
void ligarId(db::Query& q, const QString& nome, qint64 v)
{
    // A zero id binds as NULL, so an absent address, band or label never becomes a reference to
    // row 0.
    db::Parametro& p = q.paramByName(nome);
    if (v == 0)
        p.clear();
    else
        p.setAsInteger(v);
}

void ligarTexto(db::Query& q, const QString& nome, const QString& v, bool vazioNulo = true)
{
    // By default an empty text binds as NULL. Callers pass vazioNulo false where the SQL compares
    // or casts the text and an empty string must stay a string.
    db::Parametro& p = q.paramByName(nome);
    if (vazioNulo && v.isEmpty())
        p.clear();
    else
        p.setAsString(v);
}

qint64 inteiro(db::Query& q, const char* coluna)
{
    // A NULL column reads as 0. This matches the screen's "none" convention for ids and gives zero
    // tares for missing packaging.
    const db::Campo c = q.fieldByName(QString::fromLatin1(coluna));
    return c.isNull() ? 0 : c.value().toLongLong();
}

// A traceability code has two spellings for one piece (side A/1, B/2):
// stored, locked and looked up by the one with the side as a digit, so the
// two can never pass for two pieces. Other codes stay as read.
QString grafiaEtiqueta(const QString& codigo)
{
    // When the code decodes as a traceability code, its normalized spelling (side as a digit) is
    // stored and locked. Any other code is kept unchanged.
    const Resultado<CodigoRastreabilidade> r = decodificarRastreabilidade(codigo);
    return r ? r->normalizado : codigo;
}

// Both spellings a piece's code may have been stored under (one, for a
// code that is not a traceability code).
QStringList grafiasEtiqueta(const QString& codigo)
{
    const Resultado<CodigoRastreabilidade> r = decodificarRastreabilidade(codigo);
    // Yields both spellings for a traceability code and just the code itself otherwise. Callers
    // take first() and last(), which are the same text in the single case.
    return r ? QStringList{r->normalizado, r->comLetra} : QStringList{codigo};
}

QString listaIds(const QList<qint64>& ids)
{
    // Builds a PostgreSQL array literal, for example {12,15,40}, which the statements cast to
    // numeric[]. An empty list gives "{}".
    QStringList t;
    for (qint64 id : ids)
        t << QString::number(id);
    return QLatin1Char('{') + t.join(QLatin1Char(',')) + QLatin1Char('}');
}

// A refusal found under the transaction's locks: thrown out of the
// transaction body so that it rolls back (or condemns the owner's).
struct RecusaNaTransacao {
    // Carries a finished refusal out of the transaction body. gravarPesagem catches it only after
    // the rollback (or the owner's handling) has run, and returns it with primeiroId filled in.
    ResultadoGravacao resultado;
};

ResultadoGravacao recusa(const QString& texto, int fonte, bool som = true)
{
    // somErro defaults to true. tamanhoFonte is the size the screen shows the message in, and each
    // caller picks it per refusal.
    ResultadoGravacao r;
    r.desfecho = DesfechoGravacao::Recusada;
    r.mensagem = texto;
    r.tamanhoFonte = fonte;
    r.somErro = som;
    return r;
}

// Everything one piece writes, decided before the transaction opens, so
// that no value of a piece can leak into the next one.
struct Peca {
    // i is the 1-based piece number, matching ID_ETIQUETA of the rack rows.
    int i = 0;
    qint64 id = 0;
    qint64 pesoGramas = 0;
    qint64 idOrdem = 0;
    qint64 sequencialProduto = 0;
    qint64 idQualidade = 0;
    qint64 idTipificacao = 0;
    qint64 idEspecie = 0;
    QString etiqueta;              // ETIQUETA_RASTREABILIDADE; empty = NULL
    qint64 idCarcacaPesagem = 0;
    qint64 idRegistroAbate = 0;
    int banda = 0;                 // 1 or 2, else NULL
    qint64 idEndereco = 0;
    // Between prepararPecas and alocarIds this holds -1 for a quartered piece. That marks the new
    // label whose id is not drawn yet. Zero means the piece consumes nothing.
    qint64 idLoteConsumido = 0;    // ID_LOTE_ENTRADA of the row
    qint64 idLoteMateriaPrima = 0; // the raw material's label
    qint64 idLoteLido = 0;         // the label read for the piece, for the shipped check (0: any)
    int tipoPeca = 0;
    // Only rack pieces read label by label set this. It is cleared again when the piece is
    // quartered or consumes no existing label.
    bool atualizaTaraGancheira = false;
    qint64 taraGancheira = 0;      // TARA_GANCHEIRA written

    // Automatic quartering.
    bool quarteio = false;
    qint64 idQuarteio = 0;
    qint64 idLoteNovo = 0;
    QString numeroCaixa;
    bool composto = false;
};

// The product's packaging (Q_Tara) for one piece and one box, grams.
struct TaraProduto {
    // Each value is converted from kilograms to grams and rounded in SQL. A product missing from
    // the table leaves all three at zero.
    qint64 taraTotal = 0;
    qint64 taraEmbalagem = 0;
    qint64 pesoEmbalagem = 0;
};

TaraProduto lerTaraProduto(const QString& conexao, qint64 sequencialProduto, int pecas)
{
    // The individual packaging is multiplied by the piece count and the collective packaging is
    // added once. For example, 0.05 kg per piece over 3 pieces plus 0.2 kg gives 350 g of
    // packaging tare.
    db::Query q(conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT CAST(ROUND(coalesce(vorta_ven.peso_bruto_produto(p.sequencial_produto, 0, 1, 1), 0)"
                       " * 1000) AS bigint) AS tara_total,"),
        QStringLiteral("       CAST(ROUND((coalesce(p.embalagem_individual, 0) * :pecas::numeric"
                       " + coalesce(p.embalagem_coletiva, 0)) * 1000) AS bigint) AS tara_embalagem,"),
        QStringLiteral("       CAST(ROUND(coalesce(e.peso, 0) * 1000) AS bigint) AS peso_embalagem"),
        QStringLiteral("  FROM vorta_ven.produto p"),
        QStringLiteral("  LEFT JOIN vorta_ven.embalagem e ON e.id_embalagem = p.id_embalagem"),
        QStringLiteral(" WHERE p.sequencial_produto = :sequencial_produto"),
    });
    ligar(q, QStringLiteral("pecas"), pecas);
    ligar(q, QStringLiteral("sequencial_produto"), sequencialProduto);
    q.open();
    TaraProduto t;
    if (!q.eof()) {
        t.taraTotal = inteiro(q, "TARA_TOTAL");
        t.taraEmbalagem = inteiro(q, "TARA_EMBALAGEM");
        t.pesoEmbalagem = inteiro(q, "PESO_EMBALAGEM");
    }
    return t;
}

// Q_RegistroQuarteio: the stock label in stock of the carcass piece's
// quartering (by record, piece type and side), or of a quartering without
// piece type whose label carries the box number; 0 when none.
qint64 loteDoQuarteio(const QString& conexao, qint64 idRegistroAbate, int tipoPeca, int banda,
                      const QString& numeroCaixa)
{
    // With neither a slaughter record nor a box number there is nothing to search, so no query is
    // made.
    if (idRegistroAbate == 0 && numeroCaixa.isEmpty())
        return 0;
    db::Query q(conexao);
    // The first branch matches the carcass side's quartering and takes any in-stock label sharing
    // its box number. The second matches a quartering without a piece type through the label's own
    // box number. min() picks one id when both match, and returns NULL, read as 0, when none does.
    q.setSql(QStringList{
        QStringLiteral("SELECT min(id_lote_entrada) AS id_lote_entrada FROM ("),
        QStringLiteral("  SELECT le.id_lote_entrada"),
        QStringLiteral("    FROM vorta_pcp.quarteio q"),
        QStringLiteral("    JOIN vorta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada"),
        QStringLiteral("    JOIN vorta_pcp.lote_entrada le ON le.numero_caixa = l.numero_caixa"),
        QStringLiteral("   WHERE q.id_registro_abate = :id_registro_abate AND q.tipo_peca = :tipo_peca"),
        QStringLiteral("     AND q.banda = :banda AND q.data_estorno IS NULL"),
        QStringLiteral("     AND coalesce(le.expedido, 0) = 0 AND coalesce(le.cancelado, 0) = 0"),
        QStringLiteral("  UNION ALL"),
        QStringLiteral("  SELECT l.id_lote_entrada"),
        QStringLiteral("    FROM vorta_pcp.lote_entrada l"),
        QStringLiteral("    JOIN vorta_pcp.quarteio q ON q.id_lote_entrada = l.id_lote_entrada"),
        QStringLiteral("   WHERE l.numero_caixa = :numero_caixa AND q.tipo_peca IS NULL AND q.data_estorno IS NULL"),
        QStringLiteral("     AND coalesce(l.expedido, 0) = 0 AND coalesce(l.cancelado, 0) = 0"),
        QStringLiteral(") x"),
    });
    ligar(q, QStringLiteral("id_registro_abate"), idRegistroAbate);
    ligar(q, QStringLiteral("tipo_peca"), tipoPeca);
    ligar(q, QStringLiteral("banda"), banda);
    // The box number stays an empty string rather than NULL when absent, so the second branch
    // simply finds no row.
    ligarTexto(q, QStringLiteral("numero_caixa"), numeroCaixa, false);
    q.open();
    return q.eof() ? 0 : inteiro(q, "ID_LOTE_ENTRADA");
}

// Shipped label (step 16): a quartering of the carcass side and piece type,
// not reversed, whose stock label of a warehouse of the company has been
// shipped and not cancelled; restricted to the raw material's label when
// there is one.
bool etiquetaExpedida(const QString& conexao, qint64 empresa, qint64 idRegistroAbate, int banda, int tipoPeca,
                      qint64 idLote)
{
    db::Query q(conexao);
    // Only quarterings not reversed count, and only labels still marked shipped and not cancelled,
    // in a warehouse of the given company.
    q.setSql(QStringList{
        QStringLiteral("SELECT 1 FROM vorta_pcp.quarteio q"),
        QStringLiteral("  JOIN vorta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada"),
        QStringLiteral("  JOIN vorta_mat.almoxarifado a ON a.codigo_almoxarifado = l.codigo_almoxarifado"),
        QStringLiteral(" WHERE q.id_registro_abate = :id_registro_abate AND q.banda = :banda AND q.tipo_peca = :tipo_peca"),
        QStringLiteral("   AND a.codigo_empresa = :codigo_empresa"),
        QStringLiteral("   AND l.expedido = 1 AND coalesce(l.cancelado, 0) = 0"),
        QStringLiteral("   AND q.data_estorno IS NULL AND q.usuario_estorno IS NULL"),
        QStringLiteral("   AND (:id_lote_entrada::numeric IS NULL OR l.id_lote_entrada = :id_lote_entrada::numeric)"),
        QStringLiteral(" LIMIT 1"),
    });
    ligar(q, QStringLiteral("id_registro_abate"), idRegistroAbate);
    ligar(q, QStringLiteral("banda"), banda);
    ligar(q, QStringLiteral("tipo_peca"), tipoPeca);
    ligar(q, QStringLiteral("codigo_empresa"), empresa);
    // A label id of 0 binds as NULL, which makes the last condition true, so any label of that
    // carcass side counts.
    ligarId(q, QStringLiteral("id_lote_entrada"), idLote);
    q.open();
    return !q.eof();
}

// Q_Lote for one species: is the lot allowed to the user for it?
bool lotePermitido(const PedidoGravacao& p, qint64 idEspecie)
{
    db::Query q(p.conexao);
    // A lot parameter id of 0 accepts every lot of the company. A NULL order family skips the
    // family test. The user and species must both be linked to the lot.
    q.setSql(QStringList{
        QStringLiteral("SELECT count(*) AS n FROM vorta_pcp.parametro_lote pl"),
        QStringLiteral(" WHERE pl.codigo_empresa = :codigo_empresa"),
        QStringLiteral("   AND (:id_parametro_lote::numeric = 0 OR pl.id_parametro_lote = :id_parametro_lote::numeric)"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM vorta_pcp.parametro_lote_usuario u"),
        QStringLiteral("                WHERE u.id_parametro_lote = pl.id_parametro_lote AND u.usuario LIKE :usuario)"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM vorta_pcp.parametro_lote_especie e"),
        QStringLiteral("                WHERE e.id_parametro_lote = pl.id_parametro_lote"),
        QStringLiteral("                  AND e.id_especie_gado = :id_especie_gado)"),
        QStringLiteral("   AND (:id_familia::numeric IS NULL OR EXISTS (SELECT 1 FROM vorta_pcp.familia_lote f"),
        QStringLiteral("                WHERE f.id_parametro_lote = pl.id_parametro_lote"),
        QStringLiteral("                  AND f.id_familia = :id_familia::numeric))"),
    });
    ligar(q, QStringLiteral("codigo_empresa"), p.codigoEmpresa);
    ligar(q, QStringLiteral("id_parametro_lote"), p.idParametroLote);
    // The user name is matched with LIKE as given, so any wildcard characters in it take part in
    // the match.
    ligarTexto(q, QStringLiteral("usuario"), p.usuario, false);
    ligar(q, QStringLiteral("id_especie_gado"), idEspecie);
    ligarId(q, QStringLiteral("id_familia"), p.idFamiliaOrdem);
    q.open();
    return inteiro(q, "N") > 0;
}

QString textoIncidente(qint64 id, qint64 numero, qint64 pesoGramas)
{
    // For example, id 10, number 5 and 3333 g give " ID_PESAGEM: 10 NÚMERO: 5 PESO: 3.333 ", with
    // the surrounding spaces kept.
    return QStringLiteral(" ID_PESAGEM: %1 NÚMERO: %2 PESO: %3 ").arg(id).arg(numero).arg(kgCurto(pesoGramas));
}

// Yield control's families (step 14). An empty result passes.
std::optional<ResultadoGravacao> verificarFamilias(const PedidoGravacao& p, qint64 primeiroId, qint64 pesoPeca)
{
    // Both checks apply only when the installation uses yield control. Otherwise every product
    // passes.
    if (!p.utilizaRendimento)
        return std::nullopt;
    // In scale-reader mode with a known piece type, the product must belong to a family whose
    // traceability reference is that type.
    if (p.modo == ModoLeitorBalanca && p.tipoPeca != 0) {
        db::Query q(p.conexao);
        q.setSql(QStringList{
            QStringLiteral("SELECT 1 FROM vorta_pcp.familia_materia_prima fmp"),
            QStringLiteral("  JOIN vorta_pcp.familia f ON f.id_familia = fmp.id_familia"),
            QStringLiteral("  JOIN vorta_ven.produto pr ON pr.codigo_material = fmp.codigo_material"),
            QStringLiteral(" WHERE f.referencia_rastreabilidade = :referencia AND pr.codigo_produto = :codigo_produto"),
            QStringLiteral(" LIMIT 1"),
        });
        // Piece type 9 is looked up under reference 2. Types 1 and 3 name their own family in the
        // message, and any other type is reported as the PA family.
        ligar(q, QStringLiteral("referencia"), p.tipoPeca == 9 ? 2 : p.tipoPeca);
        ligarTexto(q, QStringLiteral("codigo_produto"), p.codigoProduto, false);
        q.open();
        if (q.eof()) {
            const char* sufixo = p.tipoPeca == 1   ? " não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!"
                                 : p.tipoPeca == 3 ? " não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!"
                                                   : " não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!";
            ResultadoGravacao r = recusa(QStringLiteral("O produto ") + p.codigoProduto + QStringLiteral(" - ")
                                             + p.descricaoProduto + tr(sufixo),
                                         14);
            // This refusal asks for the weight dialog and incident text, and applies to the reader
            // flow only, not the rack flow.
            r.dialogoPeso = true;
            r.textoIncidente = textoIncidente(primeiroId, p.numeroCarcaca, pesoPeca);
            r.regraLeitor = true;
            return r;
        }
        return std::nullopt;
    }
    const bool semItemPcp = !p.loteEntrada || p.loteEntrada->idItemTabelaPcp == 0;
    // The order-family check is skipped for orders with operation R, for movement form S, and when
    // the read label carries a PCP table item.
    if (p.idFamiliaOrdem != 0 && p.operacaoOrdem != QLatin1String("R") && p.formaMovimentacao != QLatin1String("S")
        && semItemPcp) {
        db::Query q(p.conexao);
        q.setSql(QStringList{
            QStringLiteral("SELECT fmp.codigo_material FROM vorta_pcp.familia_materia_prima fmp"),
            QStringLiteral("  JOIN vorta_ven.produto pr ON pr.codigo_material = fmp.codigo_material"),
            QStringLiteral(" WHERE fmp.id_familia = :id_familia AND pr.codigo_produto = :codigo_produto"),
            QStringLiteral(" LIMIT 1"),
        });
        ligar(q, QStringLiteral("id_familia"), p.idFamiliaOrdem);
        ligarTexto(q, QStringLiteral("codigo_produto"), p.codigoProduto, false);
        q.open();
        if (q.eof()) {
            ResultadoGravacao r = recusa(tr("Produto não permitido porque não pertence à Família ") + p.descFamilia
                                             + QLatin1Char('!'),
                                         12);
            r.dialogoPeso = true;
            // Unlike the reader-mode family refusal, this one also asks the screen to press F1 and
            // applies to the rack flow too.
            r.pressionarF1 = true;
            r.textoIncidente = textoIncidente(primeiroId, p.numeroCarcaca, pesoPeca);
            r.regraLeitor = true;
            r.regraGancheira = true;
            return r;
        }
    }
    return std::nullopt;
}

QList<qint64> proximosValores(const QString& conexao, const QString& sequencia, int n)
{
    QList<qint64> v;
    // A count below 1 returns an empty list without touching the database, which alocarIds relies
    // on when no piece is quartered.
    if (n < 1)
        return v;
    db::Query q(conexao);
    // Draws all n values in one statement through generate_series. PostgreSQL never gives sequence
    // values back on rollback, so a refused or failed recording leaves gaps.
    q.setSql(QStringLiteral("SELECT nextval(CAST(:sequencia AS regclass)) AS v FROM generate_series(1, :n::integer)"));
    ligarTexto(q, QStringLiteral("sequencia"), sequencia, false);
    ligar(q, QStringLiteral("n"), n);
    q.open();
    for (q.first(); !q.eof(); q.next())
        v << inteiro(q, "V");
    return v;
}

// Used around the commit: a connection that was alive before and not after tells a lost answer
// apart from a refused commit.
bool conexaoViva(const db::Conexao& c) { return c.handle() && PQstatus(c.handle()) == CONNECTION_OK; }

bool emUso(const ErroBanco& e)
{
    // These are PostgreSQL's lock_not_available and deadlock_detected states. The lock_timeout set
    // in bloquearOrdem produces the first. Both become the "record in use" refusal rather than an
    // error.
    return e.sqlState() == QLatin1String("55P03") || e.sqlState() == QLatin1String("40P01");
}

// ---- the statements of one piece, in the recording statement's order ----

void cancelarComposto(const PedidoGravacao& p, const Peca& k)
{
    // Only reached when k.composto is set, which prepararPecas allows only with p.loteEntrada
    // present, so the dereference has a label to read.
    const LoteEntradaLido& le = *p.loteEntrada;
    db::Query u(p.conexao);
    // The read composed-product label is marked cancelled before its movement is posted. The
    // movement carries the label's own data plus this piece's weighing id.
    u.setSql(QStringLiteral("UPDATE vorta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = :id"));
    ligar(u, QStringLiteral("id"), le.idLoteEntrada);
    u.execSql();

    db::Query c(p.conexao);
    c.setSql(QStringList{
        QStringLiteral("SELECT pkg_lote_entrada.incluir_conta_corrente(vorta.sysdate(), :especie, :id_lote_entrada,"),
        QStringLiteral("  :peso::numeric / 1000, :sequencial_produto, :tipo_movimento, :numero_caixa, 0, 0, 0,"),
        QStringLiteral("  pkg_vorta.get_empresa(), :id_parametro_lote, :quantidade, :id_linha_producao,"),
        QStringLiteral("  :codigo_almoxarifado, 0, 0, 'S', NULL, :id_pesagem_desossa)"),
    });
    ligarTexto(c, QStringLiteral("especie"), le.especieMovimento);
    ligar(c, QStringLiteral("id_lote_entrada"), le.idLoteEntrada);
    ligar(c, QStringLiteral("peso"), le.pesoGramas);
    ligarId(c, QStringLiteral("sequencial_produto"), k.sequencialProduto);
    ligarTexto(c, QStringLiteral("tipo_movimento"), le.tipoMovimento);
    ligarTexto(c, QStringLiteral("numero_caixa"), le.numeroCaixa);
    ligarId(c, QStringLiteral("id_parametro_lote"), le.idParametroLote);
    ligar(c, QStringLiteral("quantidade"), le.quantidade);
    ligarId(c, QStringLiteral("id_linha_producao"), le.idLinhaProducao);
    ligarId(c, QStringLiteral("codigo_almoxarifado"), le.codigoAlmoxarifado);
    ligar(c, QStringLiteral("id_pesagem_desossa"), k.id);
    c.open();
}

void gravarQuarteio(const PedidoGravacao& p, const Peca& k, const TaraProduto& tara)
{
    db::Query q(p.conexao);
    // Weight and tare are bound in grams and divided by 1000 in SQL. The quartering's tare is the
    // total tare the screen showed, not the product packaging tare read in lerTaraProduto.
    q.setSql(QStringList{
        QStringLiteral("INSERT INTO vorta_pcp.quarteio (id_quarteio, codigo_almoxarifado, id_endereco_almoxarifado,"),
        QStringLiteral("  sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao,"),
        QStringLiteral("  id_linha_producao, forma_pesagem, tipo_peca, id_registro_abate, banda, origem, nome_terminal,"),
        QStringLiteral("  id_tabela_pcp)"),
        QStringLiteral("VALUES (:id_quarteio, :codigo_almoxarifado, :id_endereco_almoxarifado, :sequencial_produto,"),
        QStringLiteral("  :id_carcaca_pesagem, vorta.sysdate(), :peso::numeric / 1000, :tara::numeric / 1000, trim(:usuario),"),
        QStringLiteral("  :id_linha_producao, 'Q', :tipo_peca, :id_registro_abate, :banda, 'D', :nome_terminal,"),
        QStringLiteral("  :id_tabela_pcp)"),
    });
    ligar(q, QStringLiteral("id_quarteio"), k.idQuarteio);
    ligarId(q, QStringLiteral("codigo_almoxarifado"), p.codigoAlmoxarifadoProducao);
    ligarId(q, QStringLiteral("id_endereco_almoxarifado"), k.idEndereco);
    ligarId(q, QStringLiteral("sequencial_produto"), k.sequencialProduto);
    ligarId(q, QStringLiteral("id_carcaca_pesagem"), k.idCarcacaPesagem);
    ligar(q, QStringLiteral("peso"), k.pesoGramas);
    ligar(q, QStringLiteral("tara"), p.taraTotalExibida);
    ligarTexto(q, QStringLiteral("usuario"), p.usuario, false);
    ligarId(q, QStringLiteral("id_linha_producao"), p.idLinhaProducao);
    ligarId(q, QStringLiteral("tipo_peca"), p.tipoPeca);
    ligarId(q, QStringLiteral("id_registro_abate"), k.idRegistroAbate);
    ligarId(q, QStringLiteral("banda"), k.banda);
    ligarTexto(q, QStringLiteral("nome_terminal"), p.nomeTerminal);
    ligarId(q, QStringLiteral("id_tabela_pcp"), p.idTabelaPcpTendal);
    q.execSql();

    db::Query l(p.conexao);
    // The new stock label's validity is today plus the product's dias_validade, or today when the
    // product has none. Its tares come from the packaging read for the whole weighing.
    l.setSql(QStringList{
        QStringLiteral("INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao,"),
        QStringLiteral("  sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade,"),
        QStringLiteral("  tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, tara_embalagem, tara_caixa,"),
        QStringLiteral("  data_impressa, codigo_sif, codigo_almoxarifado, id_endereco_almoxarifado, quarteio, desossa,"),
        QStringLiteral("  origem, data_etiqueta, nome_terminal, id_tabela_pcp, liberado)"),
        QStringLiteral("SELECT :id_lote_entrada, :numero_caixa, vorta.sysdate()::date, :sequencial_produto,"),
        QStringLiteral("  :peso::numeric / 1000, :tipo_movimento, :especie_movimento,"),
        QStringLiteral("  vorta.sysdate()::date + coalesce((SELECT pr.dias_validade FROM vorta_ven.produto pr"),
        QStringLiteral("                                    WHERE pr.sequencial_produto = :sequencial_produto), 0)::integer,"),
        QStringLiteral("  1, 1, :tara_total::numeric / 1000, 0, 1, 0, :tara_embalagem::numeric / 1000,"),
        QStringLiteral("  :tara_caixa::numeric / 1000, vorta.sysdate()::date, :codigo_sif, :codigo_almoxarifado,"),
        QStringLiteral("  :id_endereco_almoxarifado, 1, 1, 'QA', vorta.sysdate(), :nome_terminal, :id_tabela_pcp, 0"),
    });
    ligar(l, QStringLiteral("id_lote_entrada"), k.idLoteNovo);
    ligarTexto(l, QStringLiteral("numero_caixa"), k.numeroCaixa);
    ligarId(l, QStringLiteral("sequencial_produto"), k.sequencialProduto);
    ligar(l, QStringLiteral("peso"), k.pesoGramas);
    ligarTexto(l, QStringLiteral("tipo_movimento"), p.tipoMovQuarteioEntrada);
    ligarTexto(l, QStringLiteral("especie_movimento"), p.especieRelacionadaQuarteio);
    ligar(l, QStringLiteral("tara_total"), tara.taraTotal);
    ligar(l, QStringLiteral("tara_embalagem"), tara.taraEmbalagem);
    ligar(l, QStringLiteral("tara_caixa"), tara.pesoEmbalagem);
    ligarTexto(l, QStringLiteral("codigo_sif"), p.codigoSif);
    ligarId(l, QStringLiteral("codigo_almoxarifado"), p.codigoAlmoxarifadoProducao);
    ligarId(l, QStringLiteral("id_endereco_almoxarifado"), k.idEndereco);
    ligarTexto(l, QStringLiteral("nome_terminal"), p.nomeTerminal);
    ligarId(l, QStringLiteral("id_tabela_pcp"), p.idTabelaPcpTendal);
    l.execSql();

    db::Query v(p.conexao);
    // The quartering row is written before its label exists, so the link to the new label is set
    // by this separate update once both rows are there.
    v.setSql(QStringLiteral("UPDATE vorta_pcp.quarteio SET id_lote_entrada = :id_lote_entrada WHERE id_quarteio = :id_quarteio"));
    ligar(v, QStringLiteral("id_lote_entrada"), k.idLoteNovo);
    ligar(v, QStringLiteral("id_quarteio"), k.idQuarteio);
    v.execSql();

    // Runs last for the piece, after the quartering and its label are both in place and linked.
    db::Query g(p.conexao);
    g.setSql(QStringLiteral("SELECT pkg_quarteio.gerar_quarteio_automatico(:id_registro_abate, :banda, :id_quarteio,"
                            " :sequencial_produto)"));
    ligarId(g, QStringLiteral("id_registro_abate"), k.idRegistroAbate);
    ligarId(g, QStringLiteral("banda"), k.banda);
    ligar(g, QStringLiteral("id_quarteio"), k.idQuarteio);
    ligarId(g, QStringLiteral("sequencial_produto"), k.sequencialProduto);
    g.open();
}

void atualizarTaraGancheira(const PedidoGravacao& p, const Peca& k)
{
    db::Query q(p.conexao);
    // Writes this piece's share of the rack tare on the consumed label. For example, 3000 g over 4
    // pieces gives 750 g each.
    q.setSql(QStringLiteral("UPDATE vorta_pcp.lote_entrada SET tara_total = :tara::numeric / 1000"
                            " WHERE id_lote_entrada = :id_lote_entrada"));
    ligar(q, QStringLiteral("tara"), k.taraGancheira);
    ligarId(q, QStringLiteral("id_lote_entrada"), k.idLoteConsumido);
    q.execSql();
}

// NUMERO is the selected order's highest + 1 read in the insert itself,
// after the order row's lock (also for a rack piece of another order). The
// number written comes back.
qint64 inserirPesagem(const PedidoGravacao& p, const Peca& k, const QDateTime& dataMovimento)
{
    // The number is computed inside the insert, after bloquearOrdem's lock on the order row. Two
    // stations on one order therefore wait for each other and never read the same highest number.
    db::Query q(p.conexao);
    q.setSql(QStringList{
        QStringLiteral("INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, numero, peso, id_ordem_producao,"),
        QStringLiteral("  id_qualidade_carcaca, id_tipificacao_gado, id_especie_gado, usuario, sequencial_produto,"),
        QStringLiteral("  id_parametro_lote, data_movimento, id_local_producao, forma_entrada, id_lote_entrada,"),
        QStringLiteral("  id_endereco_almoxarifado, id_registro_abate, etiqueta_rastreabilidade, banda, tara_gancheira,"),
        QStringLiteral("  tara_carretilha, tara_gancheira_produto, tara_carretilha_produto, tara_balancim, nome_terminal,"),
        QStringLiteral("  id_recipiente_industrial, peso_recipiente, qtde_vara, tara_total_vara)"),
        QStringLiteral("VALUES (:id_pesagem_desossa, (SELECT coalesce(max(n.numero), 0) + 1 FROM vorta_pec.pesagem_desossa n"),
        QStringLiteral("                               WHERE n.id_ordem_producao = :ordem_numeracao),"),
        QStringLiteral("  :peso::numeric / 1000, :id_ordem_producao,"),
        QStringLiteral("  :id_qualidade_carcaca, :id_tipificacao_gado, :id_especie_gado, :usuario, :sequencial_produto,"),
        QStringLiteral("  :id_parametro_lote, :data_movimento, :id_local_producao, :forma_entrada, :id_lote_entrada,"),
        QStringLiteral("  :id_endereco_almoxarifado, :id_registro_abate, :etiqueta_rastreabilidade, :banda,"),
        QStringLiteral("  :tara_gancheira::numeric / 1000, :tara_carretilha::numeric / 1000,"),
        QStringLiteral("  :tara_gancheira_produto::numeric / 1000, :tara_carretilha_produto::numeric / 1000,"),
        QStringLiteral("  :tara_balancim::numeric / 1000, :nome_terminal, :id_recipiente_industrial,"),
        QStringLiteral("  :peso_recipiente::numeric / 1000, :qtde_vara, :tara_total_vara::numeric / 1000)"),
        QStringLiteral("RETURNING numero"),
    });
    ligar(q, QStringLiteral("id_pesagem_desossa"), k.id);
    // Numbering always follows the selected order. A rack piece of another order is still stored
    // under k.idOrdem.
    ligar(q, QStringLiteral("ordem_numeracao"), p.idOrdemProducao);
    ligar(q, QStringLiteral("peso"), k.pesoGramas);
    ligar(q, QStringLiteral("id_ordem_producao"), k.idOrdem);
    ligarId(q, QStringLiteral("id_qualidade_carcaca"), k.idQualidade);
    ligarId(q, QStringLiteral("id_tipificacao_gado"), k.idTipificacao);
    ligarId(q, QStringLiteral("id_especie_gado"), k.idEspecie);
    ligarTexto(q, QStringLiteral("usuario"), p.usuario);
    ligarId(q, QStringLiteral("sequencial_produto"), k.sequencialProduto);
    ligarId(q, QStringLiteral("id_parametro_lote"), p.utilizaRendimento ? p.idParametroLote : 0);
    q.paramByName(QStringLiteral("data_movimento")).setAsDateTime(dataMovimento);
    ligarId(q, QStringLiteral("id_local_producao"), p.idLocalProducao);
    // An empty entry form is stored as "B".
    ligarTexto(q, QStringLiteral("forma_entrada"), p.formaEntrada.isEmpty() ? QStringLiteral("B") : p.formaEntrada);
    ligarId(q, QStringLiteral("id_lote_entrada"), k.idLoteConsumido);
    ligarId(q, QStringLiteral("id_endereco_almoxarifado"), k.idEndereco);
    ligarId(q, QStringLiteral("id_registro_abate"), k.idRegistroAbate);
    ligarTexto(q, QStringLiteral("etiqueta_rastreabilidade"), k.etiqueta);
    ligarId(q, QStringLiteral("banda"), k.banda);
    ligar(q, QStringLiteral("tara_gancheira"), k.taraGancheira);
    ligar(q, QStringLiteral("tara_carretilha"), p.taraCarretilha);
    ligar(q, QStringLiteral("tara_gancheira_produto"), p.taraGancheiraProduto);
    ligar(q, QStringLiteral("tara_carretilha_produto"), p.taraCarretilhaProduto);
    ligar(q, QStringLiteral("tara_balancim"), p.taraBalancim);
    ligarTexto(q, QStringLiteral("nome_terminal"), p.nomeTerminal);
    // Without a recipient in use, both recipient columns are NULL, whatever ids the request still
    // holds.
    if (p.recipienteEmUso) {
        ligarId(q, QStringLiteral("id_recipiente_industrial"), p.idRecipienteIndustrial);
        ligar(q, QStringLiteral("peso_recipiente"), p.pesoRecipienteGramas);
    } else {
        q.paramByName(QStringLiteral("id_recipiente_industrial")).clear();
        q.paramByName(QStringLiteral("peso_recipiente")).clear();
    }
    ligar(q, QStringLiteral("qtde_vara"), p.qtdeVara);
    ligar(q, QStringLiteral("tara_total_vara"), p.taraTotalVaraGramas);
    q.open();
    // The number comes back through RETURNING, so the caller learns exactly the number the row
    // got.
    return inteiro(q, "NUMERO");
}

// Consumes the raw material's label, then ends the replication mode and the
// package variable and runs the capote call (one statement: the settings
// go back before the call, as in the recording statement). The settings are
// local to the transaction: a failing update can't leave them set for the
// session's next statement.
void consumirEtiqueta(const PedidoGravacao& p, const Peca& k, bool consumir)
{
    // The transaction-local settings are set by the CTE. The EXISTS on it in the WHERE clause
    // makes PostgreSQL evaluate the CTE, so they are in force for the update.
    if (consumir) {
        db::Query q(p.conexao);
        q.setSql(QStringList{
            QStringLiteral("WITH modo AS (SELECT set_config('pkg_rpl.replication_mode', '1', true),"),
            QStringLiteral("                     set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '1', true))"),
            QStringLiteral("UPDATE vorta_pcp.lote_entrada"),
            QStringLiteral("   SET data_cancelamento = vorta.sysdate()::date, usuario_cancelamento = trim(:usuario), cancelado = 1"),
            QStringLiteral(" WHERE id_lote_entrada = :id_lote_entrada AND EXISTS (SELECT 1 FROM modo)"),
        });
        ligarTexto(q, QStringLiteral("usuario"), p.usuario, false);
        ligar(q, QStringLiteral("id_lote_entrada"), k.idLoteConsumido);
        q.execSql();
    }
    db::Query c(p.conexao);
    // With consumption, both settings go back to '0' in the same statement that calls the capote
    // function. Without consumption, only the call runs.
    c.setSql(consumir ? QStringLiteral("SELECT set_config('pkg_rpl.replication_mode', '0', true),"
                                       " set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '0', true),"
                                       " pkg_pesagem_desossa.inserir_registro_capote(:p_id_pesagem_desossa)")
                      : QStringLiteral("SELECT pkg_pesagem_desossa.inserir_registro_capote(:p_id_pesagem_desossa)"));
    ligar(c, QStringLiteral("p_id_pesagem_desossa"), k.id);
    c.open();
}

// ---- the locks --------------------------------------------------------

// The order row first: every writer of NUMERO takes it, so the highest
// number read after it (in a later statement, with a fresh snapshot) is the
// one this weighing follows. Returns the server time of the confirmation
// (the transaction's, the same for every piece).
QDateTime bloquearOrdem(const PedidoGravacao& p)
{
    // Inside a rack or pallet run the order is held already (its first
    // lock); this takes it again at no cost, or first of all alone.
    db::Query t(p.conexao);
    // The third set_config argument makes lock_timeout last only for this transaction. The value
    // is at least 1 ms, because PostgreSQL treats 0 as waiting forever. The server time is read
    // once here and shared by every piece.
    t.setSql(QStringLiteral("SELECT set_config('lock_timeout', :ms, true) AS espera, vorta.sysdate() AS agora"));
    ligarTexto(t, QStringLiteral("ms"), QString::number(std::max(1, p.tempoEsperaBloqueioMs)), false);
    t.open();
    const QDateTime agora = t.fieldByName(QStringLiteral("AGORA")).asDateTime();

    db::Query o(p.conexao);
    o.setSql(QStringLiteral("SELECT id_ordem_producao FROM vorta_pcp.ordem_producao"
                            " WHERE id_ordem_producao = :id_ordem_producao FOR NO KEY UPDATE"));
    ligar(o, QStringLiteral("id_ordem_producao"), p.idOrdemProducao);
    o.open();
    // An order deleted since the screen opened aborts the body with Erro, which rolls the
    // transaction back.
    if (o.eof())
        throw Erro(tr("A Ordem de Produção %1 não existe mais.").arg(p.idOrdemProducao));
    return agora;
}

// Then the stock labels this weighing consumes or changes, in ascending id
// (two stations lock a shared pair in the same order), each re-checked
// under its lock: another station may have weighed or shipped it since the
// screen read it.
void bloquearEtiquetas(const PedidoGravacao& p, const QList<Peca>& pecas)
{
    QSet<qint64> ids;
    for (const Peca& k : pecas) {
        // The new quartering label is left out, since it does not exist yet at lock time. For a
        // composed piece the read label is added, because cancelarComposto changes it.
        if (k.idLoteConsumido != 0 && k.idLoteConsumido != k.idLoteNovo)
            ids.insert(k.idLoteConsumido);
        if (k.composto)
            ids.insert(p.loteEntrada->idLoteEntrada);
    }
    if (ids.isEmpty())
        return;
    // Sorting the ids makes two stations lock a shared pair in the same order, rather than each
    // holding one and waiting for the other.
    QList<qint64> ordenados(ids.begin(), ids.end());
    std::sort(ordenados.begin(), ordenados.end());
    db::Query q(p.conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT l.id_lote_entrada, coalesce(l.cancelado, 0) AS cancelado, coalesce(l.expedido, 0) AS expedido,"),
        QStringLiteral("       EXISTS (SELECT 1 FROM vorta_pec.pesagem_desossa pd"),
        QStringLiteral("                WHERE pd.id_lote_entrada = l.id_lote_entrada) AS pesada"),
        QStringLiteral("  FROM vorta_pcp.lote_entrada l"),
        QStringLiteral(" WHERE l.id_lote_entrada = ANY (CAST(:ids AS numeric[]))"),
        QStringLiteral(" ORDER BY l.id_lote_entrada"),
        QStringLiteral("   FOR UPDATE OF l"),
    });
    ligarTexto(q, QStringLiteral("ids"), listaIds(ordenados), false);
    q.open();
    // A label deleted since the screen read it is gone from the lock's
    // rows: the weighing would point at nothing.
    if (q.recordCount() != ordenados.size()) {
        ResultadoGravacao r = recusa(textos::registroAlterado(), 20);
        r.regraLeitor = r.regraGancheira = r.limparEtiqueta = true;
        throw RecusaNaTransacao{r};
    }
    for (q.first(); !q.eof(); q.next()) {
        if (inteiro(q, "EXPEDIDO") == 1) {
            ResultadoGravacao r = recusa(textos::etiquetaExpedida(), 20);
            r.regraLeitor = r.regraGancheira = r.limparEtiqueta = true;
            throw RecusaNaTransacao{r};
        }
        // A label already cancelled, or referenced by any weighing, was consumed by another
        // station since the screen read it.
        if (inteiro(q, "CANCELADO") == 1 || q.fieldByName(QStringLiteral("PESADA")).asBoolean()) {
            ResultadoGravacao r = recusa(tr("Etiqueta já lida na Desossa!"), 24);
            r.regraLeitor = r.regraGancheira = r.limparEtiqueta = true;
            throw RecusaNaTransacao{r};
        }
    }
}

// Last the carcass pieces of the traceability labels: one transaction lock
// per code, then "already weighed" under it.
void bloquearRastreabilidade(const PedidoGravacao& p, const QList<Peca>& pecas)
{
    // Pairs are deduplicated and sorted so each code is locked once and in a fixed order. Because
    // the code is already in its stored spelling, both spellings of a piece meet at one lock.
    QList<QPair<qint64, QString>> codigos;
    for (const Peca& k : pecas)
        if (!k.etiqueta.isEmpty() && !codigos.contains({k.idOrdem, k.etiqueta}))
            codigos << qMakePair(k.idOrdem, k.etiqueta);
    std::sort(codigos.begin(), codigos.end());
    for (const auto& [ordem, codigo] : codigos) {
        db::Query l(p.conexao);
        // The advisory lock is transaction-scoped, so it is released by the commit or rollback and
        // needs no unlock. It serializes stations weighing the same code even when no row exists
        // yet to lock.
        l.setSql(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended('vorta.pesagem.' || :codigo, 0))"));
        ligarTexto(l, QStringLiteral("codigo"), codigo, false);
        l.open();
        db::Query q(p.conexao);
        // Rows stored before the spelling was one may hold the other.
        const QStringList grafias = grafiasEtiqueta(codigo);
        q.setSql(QStringLiteral("SELECT 1 FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = :id_ordem_producao"
                                " AND etiqueta_rastreabilidade IN (:codigo, :outra) LIMIT 1"));
        ligar(q, QStringLiteral("id_ordem_producao"), ordem);
        ligarTexto(q, QStringLiteral("codigo"), grafias.first(), false);
        ligarTexto(q, QStringLiteral("outra"), grafias.last(), false);
        q.open();
        if (!q.eof()) {
            ResultadoGravacao r = recusa(tr("Etiqueta já Lida!"), 30);
            r.regraLeitor = r.regraGancheira = r.limparEtiqueta = true;
            throw RecusaNaTransacao{r};
        }
    }
}

} // namespace

// ---- pure parts ---------------------------------------------------------------

qint64 pesoPorPeca(qint64 totalGramas, int n)
{
    // A count below 1 or a weight of zero or less gives 0, which gravarPesagem treats as nothing
    // to record.
    if (n < 1 || totalGramas <= 0)
        return 0;
    const qint64 q = totalGramas / n;
    const qint64 resto = totalGramas % n;
    // Rounds the quotient to nearest, with ties going to the even quotient. 1000 g over 3 gives
    // 333. 1001 over 2 gives 500 (even quotient kept). 1003 over 2 gives 502 (odd 501 rounded up).
    if (2 * resto > n || (2 * resto == n && (q % 2) == 1))
        return q + 1;
    return q;
}

QList<qint64> planejarPecas(qint64 totalGramas, int n)
{
    const qint64 w = pesoPorPeca(totalGramas, n);
    if (w <= 0)
        return {};
    QList<qint64> pecas;
    pecas.reserve(n);
    for (int i = 1; i < n; ++i)
        pecas << w;
    // The last piece takes whatever the others leave. For example, 1000 g over 3 pieces gives 333,
    // 333 and 334.
    const qint64 ultima = totalGramas - w * (n - 1);
    // When rounding up leaves the last piece with nothing, the plan is empty. For example, 2 g
    // over 3 pieces gives 1 each and 0 left, which gravarPesagem refuses.
    if (ultima <= 0)
        return {};
    pecas << ultima;
    return pecas;
}

QDateTime dataMovimento(const QDateTime& agoraServidor, const QString& horaInicioDia, bool utilizaRendimento)
{
    // Before the trimmed start-of-day time, the movement belongs to the previous day. For example,
    // 05:30 against "06:00" gives yesterday. The times are compared as text.
    if (utilizaRendimento && !horaInicioDia.trimmed().isEmpty()
        && agoraServidor.toString(QStringLiteral("HH:mm")) < horaInicioDia.trimmed())
        return agoraServidor.addDays(-1);
    return agoraServidor;
}

QString numeroCaixaQuarteio(qint64 v, const QString& formato, bool imprimeEmpresa, qint64 idLinhaProducao)
{
    QString n = formatarNumeroCaixa(v, formato.trimmed().isEmpty() ? QStringLiteral("00000000") : formato.trimmed());
    if (imprimeEmpresa)
        n += QStringLiteral("%1").arg(idLinhaProducao, 3, 10, QLatin1Char('0'));
    return n;
}

namespace textos {
QString registroEmUso() { return tr("O registro está em uso por outro terminal. Tente novamente."); }
QString etiquetaNaoImpressa() { return tr("Pesagem gravada — etiqueta NÃO impressa"); }
QString etiquetaExpedida() { return tr("Esta etiqueta ja foi expedida no sistema!!"); }
QString registroAlterado()
{
    return QCoreApplication::translate("vorta::db::Query", "O registro foi alterado por outro terminal.");
}
QString transacaoAlheia()
{
    return tr("Já existe uma transação em andamento nesta conexão; a pesagem não foi gravada.");
}
QString semTransacaoDoDono()
{
    return tr("A leitura da gancheira ou do pallet não tem transação aberta; a pesagem não foi gravada.");
}
} // namespace textos

void bloquearOrdensProducao(const QString& conexao, QList<qint64> idsOrdem, int esperaMs)
{
    // Drops the 0 ids, sorts, and removes duplicates, so each order row is locked once in
    // ascending order, the same order every caller uses.
    idsOrdem.removeAll(0);
    std::sort(idsOrdem.begin(), idsOrdem.end());
    idsOrdem.erase(std::unique(idsOrdem.begin(), idsOrdem.end()), idsOrdem.end());
    if (idsOrdem.isEmpty())
        return;
    db::Query t(conexao);
    t.setSql(QStringLiteral("SELECT set_config('lock_timeout', :ms, true) AS espera"));
    ligarTexto(t, QStringLiteral("ms"), QString::number(std::max(1, esperaMs)), false);
    t.open();
    db::Query o(conexao);
    o.setSql(QStringLiteral("SELECT id_ordem_producao FROM vorta_pcp.ordem_producao"
                            " WHERE id_ordem_producao = ANY (CAST(:ids AS numeric[]))"
                            " ORDER BY id_ordem_producao FOR NO KEY UPDATE"));
    ligarTexto(o, QStringLiteral("ids"), listaIds(idsOrdem), false);
    o.open();
}

void reenviarEtiqueta(const EtiquetaRenderizada& etiqueta, const std::function<void(const EtiquetaRenderizada&)>& enviar)
{
    // A sender given by the screen takes precedence. Without one, the rendered bytes go straight
    // to the label's printer port.
    if (enviar)
        enviar(etiqueta);
    else
        enviarBytesImpressora(etiqueta.porta, etiqueta.bytes);
}

// ---- the unit ---------------------------------------------------------------

namespace {

// Checks and values that need no transaction. Returns a refusal, or fills
// the pieces.
std::optional<ResultadoGravacao> prepararPecas(const PedidoGravacao& p, const QList<qint64>& pesos,
                                               QList<Peca>& pecas, TaraProduto& tara)
{
    const int n = int(pesos.size());
    // porEtiqueta marks a rack whose pieces are read label by label, where each piece takes its
    // data from its own row.
    const bool porEtiqueta = p.gancheiraPorEtiqueta;
    if (porEtiqueta) {
        QSet<int> vistas;
        // Only ids in 1..n count, and duplicates collapse. For example, 3 pieces with rows 1, 1, 3
        // leave 2 ids seen and are refused. Passing this check guarantees etiquetaDaPeca finds a
        // row for every piece below.
        for (const EtiquetaGancheira& l : p.linhasGancheira)
            if (l.idEtiqueta >= 1 && l.idEtiqueta <= n)
                vistas.insert(l.idEtiqueta);
        if (p.linhasGancheira.size() != n || vistas.size() != n) {
            ResultadoGravacao r = recusa(tr("A gancheira tem %1 peças, mas a leitura tem %2 etiquetas. "
                                            "Leia as etiquetas da gancheira novamente.")
                                             .arg(n)
                                             .arg(p.linhasGancheira.size()),
                                         20);
            r.regraGancheira = true;
            return r;
        }
    }
    if (p.taraGancheira < 0) {
        ResultadoGravacao r = recusa(tr("Valor da tara gancheira não pode ser menor que zero!"), 20);
        return r;
    }
    if (p.taraCarretilha < 0) {
        ResultadoGravacao r = recusa(tr("Valor da tara carretilha não pode ser menor que zero!"), 20);
        return r;
    }
    // Both reader modes carry a traceability code and a slaughter record. Scale and manual modes
    // do not.
    const bool modoEtiqueta = p.modo == ModoLeitor || p.modo == ModoLeitorBalanca;
    auto etiquetaLonga = [](const QString& c) { return c.size() > kTamanhoEtiquetaRastreabilidade; };
    // Codes longer than the column are refused instead of being cut short. Each rack label is
    // checked, then the screen's code in reader modes.
    for (const EtiquetaGancheira& l : p.linhasGancheira)
        if (porEtiqueta && etiquetaLonga(l.codbarEtiqueta))
            return recusa(tr("A etiqueta lida tem %1 caracteres; o máximo é %2. Verifique a etiqueta.")
                              .arg(l.codbarEtiqueta.size())
                              .arg(kTamanhoEtiquetaRastreabilidade),
                          20);
    if (modoEtiqueta && etiquetaLonga(p.etiquetaRastreabilidade))
        return recusa(tr("A etiqueta lida tem %1 caracteres; o máximo é %2. Verifique a etiqueta.")
                          .arg(p.etiquetaRastreabilidade.size())
                          .arg(kTamanhoEtiquetaRastreabilidade),
                      20);

    // Lot and species of every rack label.
    if (porEtiqueta && p.utilizaRendimento) {
        for (const EtiquetaGancheira& l : p.linhasGancheira) {
            // A label without a species is checked as species 0.
            const qint64 especie = l.idEspecie.value_or(0);
            if (!lotePermitido(p, especie))
                return recusa(tr("Lote Informado não permitido para o usuário ou Espécie de Gado código ")
                                  + QString::number(especie)
                                  + tr(". Checar Cadastro de permissões do Lote e Espécies de Gado!!!"),
                              20);
        }
    }

    // In scale mode the screen's label is never consumed directly.
    const qint64 idLoteTela = p.modo == ModoBalanca ? 0 : p.idLoteEntrada;
    bool precisaTara = false;
    for (int i = 1; i <= n; ++i) {
        Peca k;
        k.i = i;
        k.pesoGramas = pesos[i - 1];
        k.idOrdem = p.idOrdemProducao;
        k.sequencialProduto = p.sequencialProduto;
        if (p.classificacaoVisivel) {
            k.idQualidade = p.idQualidadeCarcaca;
            k.idTipificacao = p.idTipificacaoGado;
            k.idEspecie = p.idEspecieGado;
        }
        k.idRegistroAbate = modoEtiqueta && p.idRegistroAbate > 0 ? p.idRegistroAbate : 0;
        k.banda = (p.banda == 1 || p.banda == 2) ? p.banda : 0;
        k.idCarcacaPesagem = p.idCarcacaPesagem;
        // A single piece takes the whole rack tare. Several pieces of a non-rack weighing write
        // none per piece.
        k.taraGancheira = n <= 1 ? p.taraGancheira : 0;
        if (modoEtiqueta)
            k.etiqueta = grafiaEtiqueta(p.etiquetaRastreabilidade);
        // Scale and manual modes prefer the address the operator chose. Reader modes prefer the
        // label's address. Either falls back to the chosen one.
        if ((p.modo == ModoBalanca || p.modo == ModoManual) && p.idEnderecoEscolhido != 0)
            k.idEndereco = p.idEnderecoEscolhido;
        else if (modoEtiqueta && p.idEnderecoAlmoxarifado != 0)
            k.idEndereco = p.idEnderecoAlmoxarifado;
        else
            k.idEndereco = p.idEnderecoEscolhido;

        // The quartering of the piece: the rack label's own carcass side for
        // a rack read label by label (row i, whatever row the dialog shows).
        // Such a piece starts from no label: the screen's is the last one
        // read, another piece's.
        qint64 loteQuarteio = 0;
        // A rack piece starts from no label rather than the screen's, because the screen's label
        // belongs to the last piece read.
        qint64 idLote = porEtiqueta ? 0 : idLoteTela;
        k.tipoPeca = p.tipoPeca;
        k.idLoteLido = modoEtiqueta && p.loteEntrada ? p.loteEntrada->idLoteEntrada : 0;
        if (porEtiqueta) {
            const EtiquetaGancheira* linha = etiquetaDaPeca(p.linhasGancheira, i);
            // Each rack row overrides the product, order, classification, code, carcass, address,
            // side and piece type. Fields the row lacks fall back to the request's values.
            k.sequencialProduto = linha->sequencialProduto.value_or(p.sequencialProduto);
            k.idOrdem = linha->idOrdemProducao.value_or(0) != 0 ? *linha->idOrdemProducao : p.idOrdemProducao;
            if (p.classificacaoVisivel) {
                k.idQualidade = linha->idQualidade.value_or(0);
                k.idTipificacao = linha->idTipificacao.value_or(0);
                k.idEspecie = linha->idEspecie.value_or(0);
            }
            k.etiqueta = grafiaEtiqueta(linha->codbarEtiqueta);
            k.idCarcacaPesagem = linha->idCarcacaPesagem.value_or(0);
            if (linha->idEnderecoAlmoxarifado.value_or(0) != 0)
                k.idEndereco = *linha->idEnderecoAlmoxarifado;
            const qint64 registro = linha->idRegistroAbate.value_or(0);
            const int banda = linha->banda.value_or(0);
            k.idRegistroAbate = registro > 0 ? registro : 0;
            k.banda = (banda == 1 || banda == 2) ? banda : 0;
            k.atualizaTaraGancheira = true;
            k.taraGancheira = pesoPorPeca(p.taraGancheira, n);
            k.tipoPeca = int(linha->tipoPeca.value_or(p.tipoPeca));
            k.idLoteLido = linha->idLoteEntrada;
            loteQuarteio = loteDoQuarteio(p.conexao, registro, k.tipoPeca, banda, linha->codbarEtiqueta);
            // A stock label found through the quartering takes precedence over the label the
            // reading accepted for the row.
            idLote = loteQuarteio != 0 ? loteQuarteio : linha->idLoteEntrada;
        } else {
            loteQuarteio = loteDoQuarteio(p.conexao, p.idRegistroAbate, p.tipoPeca, p.banda, p.codBarra);
            if (loteQuarteio != 0 && idLote == 0)
                idLote = loteQuarteio;
            // Outside scale mode, a piece with no other label falls back to the label read on the
            // screen.
            if (idLote == 0 && p.loteEntrada && p.modo != ModoBalanca)
                idLote = p.loteEntrada->idLoteEntrada;
        }

        // A piece is quartered automatically only when no existing quartering label was found, the
        // product is marked for automatic quartering, and the movement form is not S.
        k.quarteio = loteQuarteio == 0 && p.produtoQuarteioAutomatico && p.formaMovimentacao != QLatin1String("S");
        if (k.quarteio) {
            k.composto = p.leuProdutoComposto && p.loteEntrada && p.loteEntrada->idLoteEntrada != 0;
            // A quartered piece always uses the line's warehouse address, replacing the one chosen
            // above.
            k.idEndereco = p.idEnderecoAlmoxarifadoLinha;
            precisaTara = true;
            k.atualizaTaraGancheira = false;
        }
        k.idLoteMateriaPrima = idLote;
        // In reader modes an existing label is consumed. A quartered piece without one consumes
        // its own new label, marked -1 until alocarIds draws the id.
        if (modoEtiqueta && idLote != 0)
            k.idLoteConsumido = idLote;
        else if (k.quarteio)
            k.idLoteConsumido = -1; // the new label, id taken below
        else
            k.idLoteConsumido = idLote;
        // With no real consumed label, the rack tare has no label to be written on.
        if (k.atualizaTaraGancheira && k.idLoteConsumido <= 0)
            k.atualizaTaraGancheira = false;
        pecas << k;
    }

    // One stock label consumed by two pieces of one rack would be weighed
    // twice and its tare written twice.
    if (porEtiqueta) {
        QSet<qint64> consumidas;
        for (const Peca& k : std::as_const(pecas)) {
            if (k.idLoteConsumido <= 0)
                continue;
            if (consumidas.contains(k.idLoteConsumido)) {
                ResultadoGravacao r = recusa(tr("A etiqueta de estoque %1 seria consumida por mais de uma peça da "
                                                "gancheira. Leia as etiquetas da gancheira novamente.")
                                                 .arg(k.idLoteConsumido),
                                             20);
                r.regraGancheira = true;
                return r;
            }
            consumidas.insert(k.idLoteConsumido);
        }
    }

    // Packaging is read once for the whole weighing with the piece count, and only when some piece
    // is quartered.
    if (precisaTara) {
        tara = lerTaraProduto(p.conexao, p.sequencialProduto, n);
        if (tara.taraTotal < 0)
            return recusa(tr("Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto "
                             "as embalagens cadastradas, embalagem individual e coletiva!"),
                          20);
    }

    // A shipped label (step 16), per piece's carcass side and its own read
    // label.
    for (const Peca& k : pecas) {
        // Pieces without a slaughter record cannot match a shipped quartering and are not checked.
        if (k.idRegistroAbate == 0)
            continue;
        // Each piece is checked with its own side, piece type and read label, so one rack piece's
        // shipped label refuses the whole weighing.
        if (etiquetaExpedida(p.conexao, p.codigoEmpresa, k.idRegistroAbate, k.banda, k.tipoPeca, k.idLoteLido)) {
            ResultadoGravacao r = recusa(textos::etiquetaExpedida(), 20);
            r.regraLeitor = r.regraGancheira = r.limparEtiqueta = true;
            return r;
        }
    }
    return std::nullopt;
}

// Ids and box numbers from their sequences, before the transaction: the
// first weighing id names the weighing should the commit's outcome be lost.
void alocarIds(const PedidoGravacao& p, QList<Peca>& pecas)
{
    // One weighing id per piece, in piece order. The first id is reported as primeiroId even when
    // the recording is refused later.
    const QList<qint64> ids = proximosValores(p.conexao, QStringLiteral("vorta_pec.sq_pesagem_desossa"), int(pecas.size()));
    int quarteios = 0;
    for (int i = 0; i < pecas.size(); ++i) {
        // j counts quartered pieces only, so the n-th quartered piece takes the n-th quartering
        // id, label id and box number.
        pecas[i].id = ids.value(i);
        if (pecas[i].quarteio)
            ++quarteios;
    }
    if (quarteios == 0)
        return;
    const QList<qint64> idsQuarteio = proximosValores(p.conexao, QStringLiteral("vorta_pcp.sq_quarteio"), quarteios);
    const QList<qint64> idsLote = proximosValores(p.conexao, QStringLiteral("vorta_pcp.sq_lote_entrada"), quarteios);
    const QList<qint64> caixas = proximosValores(p.conexao, QStringLiteral("vorta_pcp.sq_numero_caixa"), quarteios);

    db::Query f(p.conexao);
    f.setSql(QStringLiteral("SELECT formato_numero_caixa, imprime_empresa FROM vorta_pcp.parametro_numero_etiqueta"
                            " WHERE codigo_empresa = :codigo_empresa"));
    ligar(f, QStringLiteral("codigo_empresa"), p.codigoEmpresa);
    f.open();
    // A company without a numbering row gets the default format and no line suffix.
    const QString formato = f.eof() ? QString() : f.fieldByName(QStringLiteral("FORMATO_NUMERO_CAIXA")).asString();
    const bool imprimeEmpresa = !f.eof() && inteiro(f, "IMPRIME_EMPRESA") == 1;

    int j = 0;
    for (Peca& k : pecas) {
        if (!k.quarteio)
            continue;
        k.idQuarteio = idsQuarteio.value(j);
        k.idLoteNovo = idsLote.value(j);
        k.numeroCaixa = numeroCaixaQuarteio(caixas.value(j), formato, imprimeEmpresa, p.idLinhaProducao);
        // Replaces the -1 marker, so the piece consumes and later references the label it creates.
        if (k.idLoteConsumido == -1)
            k.idLoteConsumido = k.idLoteNovo;
        ++j;
    }
}

ResultadoGravacao erroDe(const std::exception& e, const QString& sqlstate)
{
    ResultadoGravacao r;
    r.desfecho = DesfechoGravacao::Erro;
    // The exception's text becomes the message as is. The SQL state is kept for database errors
    // and left empty otherwise.
    r.mensagem = QString::fromUtf8(e.what());
    r.sqlstate = sqlstate;
    r.somErro = true;
    return r;
}

} // namespace

ResultadoGravacao gravarPesagem(const PedidoGravacao& p)
{
    ResultadoGravacao r;
    // With no pieces, nothing is checked or written.
    if (p.pecas < 1)
        return r;
    const QList<qint64> pesos = planejarPecas(p.pesoGramas, p.pecas);
    if (pesos.isEmpty()) {
        // A zero weight returns silently. A weight that cannot be split without leaving an empty
        // last piece is refused. For example, 2 g over 3 pieces is refused.
        if (pesoPorPeca(p.pesoGramas, p.pecas) <= 0)
            return r; // W = 0: nothing to record, and nothing to say
        return recusa(tr("O peso de %1 kg não pode ser dividido em %2 peças: a última peça ficaria sem peso.")
                          .arg(kgCurto(p.pesoGramas))
                          .arg(p.pecas),
                      20);
    }

    db::Conexao* conexao = nullptr;
    QList<Peca> pecas;
    TaraProduto tara;
    try {
        // Everything up to the transaction is inside this try, so database errors while preparing
        // become Erro results rather than escaping.
        conexao = &db::Conexao::porNome(p.conexao);
        // Joining is only for the owner of the open transaction (a rack or
        // pallet reading), who commits or rolls back knowing this outcome.
        // Anyone else's open transaction may never commit, so "recorded"
        // would be a promise nobody keeps; and an owner without a
        // transaction would have its pieces committed here, outside the
        // rack or pallet it rolls back.
        if (conexao->emTransacao() != p.transacaoDoDono)
            return recusa(conexao->emTransacao() ? textos::transacaoAlheia() : textos::semTransacaoDoDono(), 20);
        // These checks run before the transaction opens. Their queries hold no locks, so they are
        // repeated under the locks where it matters.
        if (auto recusada = prepararPecas(p, pesos, pecas, tara))
            return *recusada;
        alocarIds(p, pecas);
        r.primeiroId = pecas.first().id;
        // The family check needs the first id for its incident text, so it runs after the ids are
        // drawn.
        if (auto recusada = verificarFamilias(p, r.primeiroId, pesos.first())) {
            recusada->primeiroId = r.primeiroId;
            return *recusada;
        }
    } catch (const ErroBanco& e) {
        return erroDe(e, e.sqlState());
    } catch (const std::exception& e) {
        return erroDe(e, {});
    }
    db::Conexao& c = *conexao;

    // What the labels came to: filled after the commit by the hook below.
    auto envios = std::make_shared<QList<EnvioEtiqueta>>();
    QStringList notas;
    QList<qint64> numeros;

    // The body takes its locks in a fixed order: order row, pallet, stock labels, traceability
    // codes. Stations therefore queue at the same first lock rather than crossing each other's.
    auto corpo = [&] {
        const QDateTime agora = bloquearOrdem(p);
        // The read label's pallet before its labels: the label is consumed
        // off the pallet, and two stations weighing boxes of one pallet meet
        // at the pallet row instead of each holding a label the other's
        // dismantle would wait for. A pallet dismantled already is left as
        // it is (a box of a pallet read label by label, whose run dismantles
        // it again at the end).
        if (p.idPalletDesmontar != 0)
            desmontarPallet(p.idPalletDesmontar, p.conexao);
        bloquearEtiquetas(p, pecas);
        bloquearRastreabilidade(p, pecas);
        const QDateTime movimento = dataMovimento(agora, p.horaInicioDia, p.utilizaRendimento);
        // The number list starts empty each time the body runs, so it holds exactly the numbers
        // this run wrote.
        numeros.clear();
        // Per piece, in this order: composed-label cancellation, then quartering or rack tare,
        // then the weighing row, then label consumption and the capote call.
        for (const Peca& k : pecas) {
            if (k.composto)
                cancelarComposto(p, k);
            if (k.quarteio)
                gravarQuarteio(p, k, tara);
            else if (k.atualizaTaraGancheira)
                atualizarTaraGancheira(p, k);
            numeros << inserirPesagem(p, k, movimento);
            // A consumed label of 0 runs only the capote call. Any other id, including a new
            // quartering label, is marked cancelled first.
            consumirEtiqueta(p, k, k.idLoteConsumido != 0);
        }

        QList<EtiquetaRenderizada> renderizadas;
        // A ready layout label is queued for sending. One that is not ready contributes its note,
        // if any, to the result.
        auto anotar = [&](const EtiquetaLayout& e, const QString& descricao) {
            if (e.pronta())
                renderizadas << EtiquetaRenderizada{descricao, e.porta, e.bytes};
            else if (!e.nota.isEmpty())
                notas << e.nota;
        };
        auto renderizarCom = [&](const PedidoEtiquetas::Renderizador& renderizar) {
            QString nota;
            if (auto e = renderizar(p.conexao, nota))
                renderizadas << *e;
            if (!nota.isEmpty())
                notas << nota;
        };
        // A layout request takes precedence over a custom renderer for each of the two labels. The
        // carcass callback fills the request copy before it is rendered.
        if (p.etiquetas.layoutDestino) {
            PedidoEtiquetaDestino d = *p.etiquetas.layoutDestino;
            if (p.etiquetas.carcacaDestino)
                p.etiquetas.carcacaDestino(p.conexao, d);
            anotar(renderizarEtiquetaDestino(p.conexao, d), QStringLiteral("destino"));
        } else if (p.etiquetas.destino) {
            renderizarCom(p.etiquetas.destino);
        }
        if (p.etiquetas.layoutEntrada)
            anotar(renderizarEtiquetaEntrada(p.conexao, *p.etiquetas.layoutEntrada), QStringLiteral("entrada"));
        else if (p.etiquetas.entrada)
            renderizarCom(p.etiquetas.entrada);
        // With nothing rendered, no hook is registered and the result has no label sends.
        if (renderizadas.isEmpty())
            return;
        const auto enviar = p.etiquetas.enviar;
        const auto aposEnvio = p.etiquetas.aposEnvio;
        // The hook holds copies of the labels and callbacks and shares the send list, so it does
        // not depend on this body's locals. Labels are sent only once the rows are committed.
        db::aposConfirmar(c, [renderizadas, enviar, aposEnvio, envios] {
            for (const EtiquetaRenderizada& e : renderizadas) {
                EnvioEtiqueta env;
                env.etiqueta = e;
                // Each label's failure is caught on its own, so one printer error neither stops
                // the other labels nor undoes the committed weighing.
                try {
                    reenviarEtiqueta(e, enviar);
                    env.enviada = true;
                } catch (const std::exception& x) {
                    env.erro = QString::fromUtf8(x.what());
                }
                *envios << env;
            }
            if (aposEnvio)
                aposEnvio(*envios);
        });
    };

    // Inside the owner's transaction, the body runs through db::emTransacao. Otherwise this
    // function begins, rolls back on any exception, and commits itself.
    const bool juntar = c.emTransacao();
    try {
        if (juntar) {
            db::emTransacao(c, corpo);
        } else {
            c.iniciarTransacao();
            try {
                corpo();
            } catch (...) {
                // Any exception from the body, including a refusal, rolls back here before it is
                // rethrown to the handlers below.
                c.desfazerAposErro();
                throw;
            }
            const bool vivaAntes = conexaoViva(c);
            try {
                c.confirmar();
            } catch (const ErroBanco& e) {
                // A commit error with the connection lost after being alive means the COMMIT went
                // out unanswered. All ids are returned as uncertain, and resolverResultadoIncerto
                // can settle them later.
                if (vivaAntes && !conexaoViva(c)) {
                    // COMMIT went out and no answer came back: the rows may
                    // or may not be there.
                    r.desfecho = DesfechoGravacao::Incerta;
                    r.mensagem = QString::fromUtf8(e.what());
                    r.sqlstate = e.sqlState();
                    for (const Peca& k : pecas)
                        r.idsPesagem << k.id;
                    return r;
                }
                // A commit that failed with the connection still alive was answered, so it is
                // reported like any other error.
                throw;
            }
        }
    } catch (const RecusaNaTransacao& x) {
        ResultadoGravacao rr = x.resultado;
        rr.primeiroId = r.primeiroId;
        return rr;
    } catch (const ErroBanco& e) {
        // Lock timeouts and deadlocks are shown as the retryable "record in use" refusal, keeping
        // the SQL state.
        if (emUso(e)) {
            ResultadoGravacao rr = recusa(textos::registroEmUso(), 20);
            rr.sqlstate = e.sqlState();
            rr.primeiroId = r.primeiroId;
            return rr;
        }
        ResultadoGravacao rr = erroDe(e, e.sqlState());
        rr.primeiroId = r.primeiroId;
        return rr;
    } catch (const std::exception& e) {
        ResultadoGravacao rr = erroDe(e, {});
        rr.primeiroId = r.primeiroId;
        return rr;
    }

    r.desfecho = DesfechoGravacao::Gravada;
    for (int i = 0; i < pecas.size(); ++i) {
        r.idsPesagem << pecas[i].id;
        r.pesosGramas << pecas[i].pesoGramas;
    }
    r.numeros = numeros;
    r.notas = notas;
    // Holds what the after-commit hook had recorded by the time this returns.
    r.etiquetas = *envios;
    // Any single label that failed to send sets the warning that the weighing was recorded but its
    // label not printed.
    for (const EnvioEtiqueta& e : r.etiquetas)
        if (!e.enviada)
            r.avisoEtiqueta = textos::etiquetaNaoImpressa();
    return r;
}

ResultadoGravacao resolverResultadoIncerto(const QString& conexao, qint64 primeiroId, const QList<qint64>& idsPesagem)
{
    QList<qint64> ids = idsPesagem;
    // The first id is always looked up, even when the list passed in lacks it.
    if (!ids.contains(primeiroId))
        ids.prepend(primeiroId);
    db::Query q(conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT id_pesagem_desossa, numero, CAST(ROUND(peso * 1000) AS bigint) AS peso"),
        QStringLiteral("  FROM vorta_pec.pesagem_desossa WHERE id_pesagem_desossa = ANY (CAST(:ids AS numeric[]))"),
        QStringLiteral(" ORDER BY id_pesagem_desossa"),
    });
    ligarTexto(q, QStringLiteral("ids"), listaIds(ids), false);
    q.open();
    ResultadoGravacao r;
    r.primeiroId = primeiroId;
    // Weights are read back in grams, rounded from the stored kilograms, in id order.
    for (q.first(); !q.eof(); q.next()) {
        r.idsPesagem << inteiro(q, "ID_PESAGEM_DESOSSA");
        r.numeros << inteiro(q, "NUMERO");
        r.pesosGramas << inteiro(q, "PESO");
    }
    // The pieces commit together: the first one there means all are.
    r.desfecho = r.idsPesagem.contains(primeiroId) ? DesfechoGravacao::Gravada : DesfechoGravacao::NadaGravado;
    return r;
}

} // namespace vorta::pesagem
