#include "LeituraLote.h"

#include "AlimentacaoPallet.h"
#include "Conexao.h"
#include "Erros.h"
#include "GravacaoPesagem.h"
#include "Query.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace vorta::pesagem {

namespace {

QString tr(const char* s) { return QCoreApplication::translate("LeituraLote", s); }

qint64 inteiro(db::Query& q, const char* coluna)
{
    const db::Campo c = q.fieldByName(QString::fromLatin1(coluna));
    return c.isNull() ? 0 : c.value().toLongLong();
}

QString texto(db::Query& q, const char* coluna) { return q.fieldByName(QString::fromLatin1(coluna)).asString(); }

bool logico(db::Query& q, const char* coluna) { return q.fieldByName(QString::fromLatin1(coluna)).asBoolean(); }

QString listaIds(const QList<qint64>& ids)
{
    QStringList t;
    for (qint64 id : ids)
        t << QString::number(id);
    return QLatin1Char('{') + t.join(QLatin1Char(',')) + QLatin1Char('}');
}

RecusaLeitura recusaGancheira(QString t, int fonte)
{
    // The rack's own refusals stop the code and set v_erro like every other
    // refusal of the reading: the message form and the screen's error sound.
    RecusaLeitura r;
    r.texto = std::move(t);
    r.tamanhoFonte = fonte;
    r.sons = 2;
    r.limpeza = LimpezaRecusa::Rejeicao;
    r.vErro = true;
    return r;
}

// The listing's columns, shared by the rack and the pallet statements and
// by the re-listing under the lock.
const char* const kColunas =
    "SELECT le.id_lote_entrada, le.numero_caixa,"
    "       CAST(ROUND(coalesce(le.peso, 0) * 1000) AS bigint) AS peso_g,"
    "       coalesce(le.cancelado, 0) AS cancelado, coalesce(le.expedido, 0) AS expedido,"
    "       EXISTS (SELECT 1 FROM vorta_pec.pesagem_desossa pd"
    "                WHERE pd.id_lote_entrada = le.id_lote_entrada) AS pesada,"
    "       pr.codigo_produto";

CaixaLote caixaDe(db::Query& q)
{
    CaixaLote c;
    c.idLoteEntrada = inteiro(q, "ID_LOTE_ENTRADA");
    c.numeroCaixa = texto(q, "NUMERO_CAIXA");
    c.pesoGramas = inteiro(q, "PESO_G");
    c.cancelada = inteiro(q, "CANCELADO") != 0;
    c.expedida = inteiro(q, "EXPEDIDO") != 0;
    c.pesada = logico(q, "PESADA");
    c.codigoProduto = texto(q, "CODIGO_PRODUTO");
    return c;
}

QStringList sqlGancheira()
{
    return {
        QString::fromLatin1(kColunas),
        QStringLiteral("  FROM vorta_pcp.lote_entrada le"),
        QStringLiteral("  LEFT JOIN vorta_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto"),
        QStringLiteral(" WHERE le.id_gancheira = :id_gancheira"),
        QStringLiteral(" ORDER BY le.id_lote_entrada"),
    };
}

QStringList sqlPallet()
{
    return {
        QString::fromLatin1(kColunas) + QStringLiteral(","),
        QStringLiteral("       CASE WHEN coalesce(c.utiliza_rendimento, 0) <> 1 THEN 1"),
        QStringLiteral("            WHEN EXISTS (SELECT 1 FROM vorta_pcp.familia_materia_prima f"),
        QStringLiteral("                          WHERE f.id_familia = :id_familia"),
        QStringLiteral("                            AND f.codigo_material = pr.codigo_material) THEN 1"),
        QStringLiteral("            ELSE 0 END AS existe_produto_rendimento"),
        QStringLiteral("  FROM vorta_pcp.lote_entrada le"),
        QStringLiteral("  JOIN vorta_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto"),
        QStringLiteral("  LEFT JOIN vorta.config_vorta c ON true"),
        QStringLiteral(" WHERE le.id_pallet = :id_pallet"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM vorta_pec.pesagem_desossa pd"),
        QStringLiteral("                    WHERE pd.id_lote_entrada = le.id_lote_entrada)"),
        QStringLiteral(" ORDER BY pr.codigo_produto, le.id_lote_entrada"),
    };
}

// A refusal found under the locks: nothing was written yet.
struct RecusaLote {
    QString texto;
};

bool emUso(const ErroBanco& e)
{
    return e.sqlState() == QLatin1String("55P03") || e.sqlState() == QLatin1String("40P01");
}

// The orders first, as every recording takes them, so a box of this rack or
// pallet recorded alone elsewhere (order, then pallet, then label) never
// waits for this run while it waits for that box's order. Then the rack or
// pallet row, so two stations on the same one queue there before either
// touches a label; then the labels in ascending id. Each label
// must still be as listed, and the rack or pallet must hold no box the list
// lacks: another station may have read, cancelled, shipped or re-weighed one
// since the screen listed them.
void travar(const PedidoLote& p)
{
    db::Query t(p.conexao);
    t.setSql(QStringLiteral("SELECT set_config('lock_timeout', :ms, true) AS espera"));
    t.paramByName(QStringLiteral("ms")).setAsString(QString::number(std::max(1, p.tempoEsperaBloqueioMs)));
    t.open();
    bloquearOrdensProducao(p.conexao, p.idsOrdem, p.tempoEsperaBloqueioMs);

    db::Query g(p.conexao);
    g.setSql(p.tipo == TipoLote::Gancheira
                 ? QStringLiteral("SELECT id_gancheira FROM vorta_pcp.gancheira WHERE id_gancheira = :id FOR UPDATE")
                 : QStringLiteral("SELECT id_pallet FROM vorta_pcp.pallet WHERE id_pallet = :id FOR UPDATE"));
    g.paramByName(QStringLiteral("id")).setAsInteger(p.id);
    g.open();
    if (g.isEmpty())
        throw RecusaLote{textos::loteAlterado()};

    QList<qint64> ids;
    for (const CaixaLote& c : p.caixas)
        ids << c.idLoteEntrada;
    std::sort(ids.begin(), ids.end());

    db::Query l(p.conexao);
    l.setSql(QStringList{
        QString::fromLatin1(kColunas) + QStringLiteral(", le.id_gancheira, le.id_pallet"),
        QStringLiteral("  FROM vorta_pcp.lote_entrada le"),
        QStringLiteral("  LEFT JOIN vorta_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto"),
        QStringLiteral(" WHERE le.id_lote_entrada = ANY (CAST(:ids AS numeric[]))"),
        QStringLiteral(" ORDER BY le.id_lote_entrada"),
        QStringLiteral("   FOR UPDATE OF le"),
    });
    l.paramByName(QStringLiteral("ids")).setAsString(listaIds(ids));
    l.open();
    QHash<qint64, CaixaLote> travadas;
    for (l.first(); !l.eof(); l.next()) {
        const qint64 grupo = p.tipo == TipoLote::Gancheira ? inteiro(l, "ID_GANCHEIRA") : inteiro(l, "ID_PALLET");
        if (grupo != p.id)
            throw RecusaLote{textos::loteAlterado()};
        const CaixaLote c = caixaDe(l);
        travadas.insert(c.idLoteEntrada, c);
    }
    for (const CaixaLote& c : p.caixas) {
        const auto it = travadas.constFind(c.idLoteEntrada);
        if (it == travadas.constEnd() || it->numeroCaixa != c.numeroCaixa || it->pesoGramas != c.pesoGramas
            || it->cancelada != c.cancelada || it->expedida != c.expedida || it->pesada != c.pesada)
            throw RecusaLote{textos::loteAlterado()};
    }

    // Now the labels are held: the group's present list must be the one read.
    const QList<CaixaLote> agora = p.tipo == TipoLote::Gancheira ? carregarEtiquetasGancheira(p.id, p.conexao)
                                                                 : carregarPallet(p.id, p.idFamilia, p.conexao);
    QSet<qint64> listados(ids.begin(), ids.end());
    QSet<qint64> presentes;
    for (const CaixaLote& c : agora)
        presentes.insert(c.idLoteEntrada);
    if (presentes != listados)
        throw RecusaLote{textos::loteAlterado()};
}

} // namespace

// ---- loaders --------------------------------------------------------------

std::optional<RecusaLeitura> verificarGancheira(qint64 idGancheira, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(QStringLiteral("SELECT data_desmontagem, usuario_desmontagem FROM vorta_pcp.gancheira"
                            " WHERE id_gancheira = :id_gancheira"));
    q.paramByName(QStringLiteral("id_gancheira")).setAsInteger(idGancheira);
    q.open();
    if (q.isEmpty())
        return recusaGancheira(textos::gancheiraNaoEncontrada(), 20);
    const db::Campo quando = q.fieldByName(QStringLiteral("DATA_DESMONTAGEM"));
    if (!quando.isNull())
        return recusaGancheira(textos::gancheiraDesmontada(quando.asDateTime(), texto(q, "USUARIO_DESMONTAGEM")), 18);
    return std::nullopt;
}

QList<CaixaLote> carregarEtiquetasGancheira(qint64 idGancheira, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sqlGancheira());
    q.paramByName(QStringLiteral("id_gancheira")).setAsInteger(idGancheira);
    q.open();
    QList<CaixaLote> r;
    for (q.first(); !q.eof(); q.next())
        r << caixaDe(q);
    return r;
}

QList<CaixaLote> carregarPallet(qint64 idPallet, qint64 idFamilia, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sqlPallet());
    q.paramByName(QStringLiteral("id_pallet")).setAsInteger(idPallet);
    q.paramByName(QStringLiteral("id_familia")).setAsInteger(idFamilia);
    q.open();
    QList<CaixaLote> r;
    for (q.first(); !q.eof(); q.next()) {
        CaixaLote c = caixaDe(q);
        c.produtoDaFamilia = inteiro(q, "EXISTE_PRODUTO_RENDIMENTO") == 1;
        r << c;
    }
    return r;
}

QString produtosForaDaFamilia(const QList<CaixaLote>& caixas)
{
    QStringList fora;
    for (const CaixaLote& c : caixas)
        if (!c.produtoDaFamilia && !fora.contains(c.codigoProduto))
            fora << c.codigoProduto;
    // The listing is already in product-code order; sorting again keeps the
    // text right for any caller's order, the server's collation aside.
    std::sort(fora.begin(), fora.end());
    return fora.join(QStringLiteral(", "));
}

// ---- the run ----------------------------------------------------------------

ResultadoLote lerLote(const PedidoLote& p)
{
    ResultadoLote r;
    db::Conexao& c = db::Conexao::porNome(p.conexao);
    if (c.emTransacao()) {
        // Joining would leave the commit to somebody who does not know that
        // a box refused: the run must own its transaction.
        r.desfecho = DesfechoLote::Erro;
        r.mensagem = textos::transacaoAberta();
        return r;
    }
    if (p.caixas.isEmpty() || !p.processar) {
        r.desfecho = DesfechoLote::Recusado;
        r.mensagem = textos::loteVazio();
        return r;
    }

    // Set by any refusal, exception or box without its rows; nothing below
    // clears it, whatever the per-box work does to the screen's flags.
    bool falhou = false;
    auto falhar = [&](DesfechoLote d, QString mensagem, const QString& caixa, QString sqlstate = {}) {
        if (!falhou) {
            r.desfecho = d;
            r.mensagem = std::move(mensagem);
            r.numeroCaixa = caixa;
            r.sqlstate = std::move(sqlstate);
        }
        falhou = true;
    };

    c.iniciarTransacao();
    try {
        travar(p);
        for (const CaixaLote& cx : p.caixas) {
            DesfechoCaixa d;
            try {
                d = p.processar(cx);
            } catch (const Abortar&) {
                // A silent abort: the operator was told already (or is told
                // after the rollback by the screen).
                falhar(DesfechoLote::Recusado, {}, cx.numeroCaixa);
                break;
            } catch (const ErroBanco& e) {
                falhar(DesfechoLote::Erro, e.mensagem(), cx.numeroCaixa, e.sqlState());
                break;
            } catch (const Erro& e) {
                falhar(DesfechoLote::Erro, e.mensagem(), cx.numeroCaixa);
                break;
            } catch (const std::exception& e) {
                falhar(DesfechoLote::Erro, QString::fromUtf8(e.what()), cx.numeroCaixa);
                break;
            }
            ++r.caixasProcessadas;
            if (!d.recusa.isEmpty() || !d.gravada || d.erro) {
                falhar(d.erro ? DesfechoLote::Erro : DesfechoLote::Recusado, d.recusa, cx.numeroCaixa);
                break;
            }
            if (p.entreCaixas)
                p.entreCaixas();
        }
        if (!falhou && p.tipo == TipoLote::Pallet)
            desmontarPallet(p.id, p.conexao);
    } catch (const RecusaLote& x) {
        falhar(DesfechoLote::Recusado, x.texto, {});
    } catch (const ErroBanco& e) {
        if (emUso(e))
            falhar(DesfechoLote::Recusado, textos::registroEmUso(), {}, e.sqlState());
        else
            falhar(DesfechoLote::Erro, e.mensagem(), {}, e.sqlState());
    } catch (const std::exception& e) {
        falhar(DesfechoLote::Erro, QString::fromUtf8(e.what()), {});
    } catch (...) {
        c.desfazerAposErro();
        throw;
    }

    if (falhou) {
        c.desfazerAposErro();
        return r;
    }
    try {
        // Refuses (and rolls back) a transaction a joined block condemned,
        // also when the per-box work caught that block's error and went on.
        c.confirmar();
    } catch (const ErroBanco& e) {
        falhar(DesfechoLote::Erro, e.mensagem(), {}, e.sqlState());
        return r;
    } catch (const std::exception& e) {
        falhar(DesfechoLote::Erro, QString::fromUtf8(e.what()), {});
        return r;
    }
    r.desfecho = DesfechoLote::Confirmado;
    return r;
}

namespace textos {
QString gancheiraNaoEncontrada() { return tr("A Etiqueta de Gancheira não Encontrada no Sistema! "); }
QString gancheiraDesmontada(const QDateTime& quando, const QString& usuario)
{
    return tr("Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! ")
        .arg(quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), usuario);
}
QString loteAlterado() { return QCoreApplication::translate("vorta::db::Query", "O registro foi alterado por outro terminal."); }
QString loteVazio() { return tr("Não há etiquetas para ler."); }
QString transacaoAberta() { return tr("Já existe uma transação em andamento; a leitura não foi iniciada."); }
} // namespace textos

} // namespace vorta::pesagem
