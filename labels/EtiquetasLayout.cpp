/*
 * Turns a label request into printer bytes inside the caller's transaction, and sends them only
 * after it commits. Rendering reads the layout row and checks that it exists and is active. It
 * binds the label's parameters to the layout's SQL, asks the server to describe that query's
 * columns, then builds and runs the formatting query once and converts its rows into lines and
 * bytes. The finished EtiquetaLayout is a plain value that the send step, or the worker job that
 * captures it, uses without touching the database again.
 */
#include "EtiquetasLayout.h"

#include "Database.h"
#include "ImpressaoEtiqueta.h"
#include "SaidaImpressora.h"
#include "U_EtiquetaZPL.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QSet>

#include <vector>

namespace vorta {

namespace {

// Looks texts up under the context "vorta::EtiquetasLayout", since these free functions have no
// class to supply one.
QString tr(const char* texto)
{
    return QCoreApplication::translate("vorta::EtiquetasLayout", texto);
}

QString textoId(qint64 id) { return QString::number(id); }

struct LayoutLido {
    bool existe = false;
    bool ativo = false;
    QString sql;
};

} // namespace

// Null counts as active, a number is active unless it is 0, and anything that does not parse as a
// number counts as active: "0" gives false, while "1" and "S" give true.
bool layoutAtivo(const QVariant& ativo)
{
    if (ativo.isNull())
        return true;
    bool numero = false;
    const qint64 v = ativo.toLongLong(&numero);
    return !numero || v != 0;
}

namespace {

// With no row, existe and ativo both stay false, so callers cannot tell a missing layout from an
// inactive one by ativo alone.
LayoutLido lerLayout(const QString& nomeBanco, qint64 idLayout)
{
    db::Query q(nomeBanco);
    q.setSql(QStringLiteral("SELECT L.SQL, L.ATIVO FROM vorta_ven.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP"));
    q.paramByName(QStringLiteral("ID_LAYOUT_EXP")).setAsInteger(idLayout);
    q.open();
    LayoutLido l;
    if (q.isEmpty())
        return l;
    l.existe = true;
    l.ativo = layoutAtivo(q.fieldByName(QStringLiteral("ATIVO")).value());
    l.sql = q.fieldByName(QStringLiteral("SQL")).asString();
    return l;
}

// Q_Campos: every field of the layout with its register's order and FIXO,
// in register order and then field order.
QList<CampoLayoutAntigo> lerCampos(const QString& nomeBanco, qint64 idLayout)
{
    db::Query q(nomeBanco);
    q.setSql(QStringList{
        QStringLiteral("SELECT r.ordem ordem_registro, r.FIXO, c.ORDEM, c.TIPO, c.FORMATO, c.TAMANHO, c.CONTEUDO"),
        QStringLiteral("  FROM VORTA_VEN.LAYOUT_EXP_CAMPO c"),
        QStringLiteral("  JOIN vorta_ven.layout_exp_registro r ON r.id_layout_exp_registro = c.ID_LAYOUT_EXP_REGISTRO"),
        QStringLiteral(" WHERE r.id_layout_exp = :id_layout_exp"),
        QStringLiteral(" ORDER BY r.ordem, c.ORDEM"),
    });
    q.paramByName(QStringLiteral("id_layout_exp")).setAsInteger(idLayout);
    q.open();
    QList<CampoLayoutAntigo> campos;
    for (q.first(); !q.eof(); q.next()) {
        // A NULL TAMANHO leaves this empty rather than 0, so "no size" stays distinct from a size
        // of zero.
        std::optional<int> tamanho;
        if (!q.fieldByName(QStringLiteral("TAMANHO")).isNull())
            tamanho = q.fieldByName(QStringLiteral("TAMANHO")).value().toInt();
        // FIXO counts as fixed only when its text is exactly "1"; "S", " 1" and NULL are all not
        // fixed.
        campos << campoLayoutExportacao(q.fieldByName(QStringLiteral("ORDEM_REGISTRO")).value().toInt(),
                                        q.fieldByName(QStringLiteral("FIXO")).asString() == QLatin1String("1"),
                                        q.fieldByName(QStringLiteral("TIPO")).asString(),
                                        q.fieldByName(QStringLiteral("FORMATO")).asString(), tamanho,
                                        q.fieldByName(QStringLiteral("CONTEUDO")).asString());
    }
    return campos;
}

// The layout's query must declare exactly the label's parameters: one it
// lacks would be left unset, one the label does not know would run as NULL.
void vincular(db::Query& q, const QList<ParametroLayout>& parametros, qint64 idLayout)
{
    // First pass: every parameter the label gives must be declared by the query. Names are
    // compared in upper case.
    QSet<QString> daConsulta;
    for (int i = 0; i < q.quantidadeParametros(); ++i)
        daConsulta.insert(q.parametro(i).nome().toUpper());
    for (const ParametroLayout& p : parametros)
        if (!daConsulta.contains(p.nome.toUpper()))
            throw Erro(tr("O parâmetro %1 não está declarado no SQL do Layout de Etiqueta (%2). Por favor verifique.")
                           .arg(p.nome, textoId(idLayout)));
    // Second pass: every parameter the query declares must be among those given. If two given
    // entries share a name, the loop keeps the last one.
    for (int i = 0; i < q.quantidadeParametros(); ++i) {
        db::Parametro& par = q.parametro(i);
        const ParametroLayout* dado = nullptr;
        for (const ParametroLayout& p : parametros)
            if (p.nome.compare(par.nome(), Qt::CaseInsensitive) == 0)
                dado = &p;
        if (!dado)
            throw Erro(tr("Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de "
                          "Impressão")
                           .arg(par.nome(), textoId(idLayout)));
        // The type is set before the value, and descrever later reads it as the server type of
        // each parameter.
        par.setTipo(dado->tipo);
        par.setValue(dado->valor);
    }
}

// The columns the query would return, from the server's description of it
// prepared with the same parameter types it runs with; it is not run.
QList<ColunaDados> descrever(const QString& nomeBanco, db::Query& q)
{
    // Must run after vincular, because the parameter types it sends come from the types vincular
    // set.
    db::Conexao& c = db::Conexao::porNome(nomeBanco);
    const db::SqlTraduzido t = db::traduzirParametros(q.textoSql());
    std::vector<unsigned> tipos(size_t(q.quantidadeParametros()));
    for (int i = 0; i < q.quantidadeParametros(); ++i)
        tipos[size_t(i)] = q.parametro(i).oidServidor();
    // The result is freed with PQclear once each column's name and type has been copied out.
    PGresult* r = c.descrever(t.texto, int(tipos.size()), tipos.data());
    QList<ColunaDados> colunas;
    for (int j = 0; j < PQnfields(r); ++j)
        colunas << ColunaDados{QString::fromUtf8(PQfname(r, j)), db::tipoDoOid(PQftype(r, j))};
    PQclear(r);
    return colunas;
}

// An invalid date, such as a default-constructed QDate, binds as NULL instead of as a date.
QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
// Only a null string becomes NULL; an empty but non-null string binds as empty text.
QVariant textoOuNulo(const QString& s) { return s.isNull() ? QVariant() : QVariant(s); }

EtiquetaLayout renderizar(const QString& nomeBanco, qint64 idLayout, const QString& porta,
                          const QList<ParametroLayout>& parametros)
{
    // The port word is checked before anything else runs, as the plant's
    // routine opened its channel first: a word that names no printer is
    // the recording's error, not a label lost after the commit.
    resolverPortaImpressora(porta);
    EtiquetaLayout e;
    e.situacao = EtiquetaLayout::Situacao::Pronta;
    e.idLayout = idLayout;
    e.porta = porta;
    // The bytes are derived from these same lines, so linhas always matches what is printed.
    e.linhas = linhasLayoutExportacao(nomeBanco, idLayout, parametros);
    e.bytes = bytesLinhasLayout(e.linhas);
    return e;
}

} // namespace

CampoLayoutAntigo campoLayoutExportacao(int ordemRegistro, bool fixo, const QString& tipo, const QString& formato,
                                        std::optional<int> tamanho, const QString& conteudo)
{
    CampoLayoutAntigo c;
    c.ordemRegistro = ordemRegistro;
    c.fixo = fixo;
    // Only "V" names a column here; "U" and anything else are constants.
    c.tipo = tipo.trimmed().compare(QLatin1String("V"), Qt::CaseInsensitive) == 0 ? QStringLiteral("V") : QString();
    c.formato = formato;
    c.tamanho = tamanho;
    c.conteudo = conteudo;
    // No field has spaces removed, whatever its content.
    c.eliminaEspaco = false;
    return c;
}

// Concatenates each line's converted bytes in order; an empty list gives empty bytes.
QByteArray bytesLinhasLayout(const QStringList& linhas)
{
    QByteArray b;
    for (const QString& l : linhas)
        b += bytesLayoutAntigo(l);
    return b;
}

QStringList linhasLayoutExportacao(const QString& nomeBanco, qint64 idLayout, const QList<ParametroLayout>& parametros)
{
    const LayoutLido layout = lerLayout(nomeBanco, idLayout);
    if (!layout.existe)
        throw Erro(tr("O Layout de Etiqueta (%1) não está cadastrado. Por favor verifique.").arg(textoId(idLayout)));
    // A body that is empty or only whitespace is refused here, before any statement is prepared.
    const QString sql = corpoSubconsulta(layout.sql);
    if (sql.trimmed().isEmpty())
        throw Erro(tr("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.").arg(textoId(idLayout)));

    // The column types come from the server's description of the query;
    // it runs once, inside the formatting query.
    db::Query dados(nomeBanco);
    dados.setSql(sql);
    vincular(dados, parametros, idLayout);
    // The description must come before the formatting query is built, because consultaLayoutAntigo
    // needs the column types; the data query itself is never opened.
    const QList<ColunaDados> colunas = descrever(nomeBanco, dados);

    db::Query formatacao(nomeBanco);
    // The formatting query embeds the layout's SQL with the same named parameters, so it is bound
    // again with the same values.
    formatacao.setSql(consultaLayoutAntigo(lerCampos(nomeBanco, idLayout), colunas, sql));
    vincular(formatacao, parametros, idLayout);
    abrirConsultaLayout(formatacao, nomeBanco);

    QStringList nomes;
    // Column names come from the server's field definitions, in order, and each row's values are
    // read by position to match them.
    for (int c = 0; c < formatacao.quantidadeCampos(); ++c)
        nomes << formatacao.definicao(c).nomeServidor;
    QList<QVariantList> linhas;
    for (formatacao.first(); !formatacao.eof(); formatacao.next()) {
        QVariantList v;
        v.reserve(nomes.size());
        for (int c = 0; c < nomes.size(); ++c)
            v << formatacao.field(c).value();
        linhas << v;
    }
    QStringList saida;
    // linhasLayout gives a list of lines for each row, flattened here into one list in row order.
    for (const QStringList& daLinha : linhasLayout(nomes, linhas))
        saida << daLinha;
    return saida;
}

EtiquetaLayout renderizarEtiquetaDestino(const QString& nomeBanco, const PedidoEtiquetaDestino& pedido)
{
    EtiquetaLayout e;
    e.porta = pedido.porta;
    // Without a layout the result carries only the port and the note; situacao is SemLayout, so
    // sending does nothing.
    if (!pedido.idLayout) {
        e.situacao = EtiquetaLayout::Situacao::SemLayout;
        e.nota = tr("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!");
        return e;
    }
    e.idLayout = *pedido.idLayout;
    // The chosen layout's own flag: another destination's active layout
    // does not make this one printable.
    const LayoutLido layout = lerLayout(nomeBanco, *pedido.idLayout);
    // A layout id with no matching row is treated the same as ATIVO = 0.
    if (!layout.existe || !layout.ativo) {
        e.situacao = EtiquetaLayout::Situacao::Inativa;
        e.nota = tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(textoId(*pedido.idLayout));
        return e;
    }
    // The destination layout's SQL must declare exactly these four parameters; any missing or
    // extra one raises in vincular.
    return renderizar(nomeBanco, *pedido.idLayout, pedido.porta,
                      {
                          {QStringLiteral("LOTE"), textoOuNulo(pedido.lote), db::TipoCampo::String},
                          {QStringLiteral("DATA_PRODUCAO"), dataOuNulo(pedido.dataProducao), db::TipoCampo::Date},
                          {QStringLiteral("DATA_ABATE"), dataOuNulo(pedido.dataAbate), db::TipoCampo::Date},
                          {QStringLiteral("DIA"), textoOuNulo(pedido.dia), db::TipoCampo::String},
                      });
}

EtiquetaLayout renderizarEtiquetaEntrada(const QString& nomeBanco, const PedidoEtiquetaEntrada& pedido)
{
    EtiquetaLayout e;
    e.porta = pedido.porta;
    if (!pedido.idLayout) {
        e.situacao = EtiquetaLayout::Situacao::SemLayout;
        e.nota = tr("É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!");
        return e;
    }
    e.idLayout = *pedido.idLayout;
    // Activeness here comes from the caller's flag for the line, not from the layout row, which is
    // not read unless rendering goes ahead.
    if (!pedido.etiquetaAtiva) {
        e.situacao = EtiquetaLayout::Situacao::Inativa;
        e.nota = tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(pedido.descricaoEtiqueta);
        return e;
    }
    // The entry layout's SQL must declare ID_ORDEM_PRODUCAO and nothing else.
    return renderizar(nomeBanco, *pedido.idLayout, pedido.porta,
                      {{QStringLiteral("ID_ORDEM_PRODUCAO"), pedido.idOrdemProducao, db::TipoCampo::Integer}});
}

void enviarEtiquetaLayout(const EtiquetaLayout& etiqueta)
{
    // SemLayout and Inativa labels return quietly, so a caller can pass any rendered label here.
    if (!etiqueta.pronta())
        return;
    enviarBytesImpressora(etiqueta.porta, etiqueta.bytes);
}

TrabalhoEtiqueta trabalhoEtiquetaLayout(const EtiquetaLayout& etiqueta, QPointer<QObject> destino,
                                        std::function<void(const QString& erro)> aoTerminar)
{
    TrabalhoEtiqueta t;
    t.descricao = tr("Etiqueta do layout %1").arg(textoId(etiqueta.idLayout));
    // The lambda captures the label by value, so the job owns its own bytes and port after the
    // caller's label is gone; the text argument is ignored.
    t.executar = [etiqueta](const QString&) { enviarEtiquetaLayout(etiqueta); };
    t.destino = std::move(destino);
    t.aoTerminar = std::move(aoTerminar);
    return t;
}

void enfileirarEtiquetaLayout(TrabalhadorEtiquetas& trabalhador, db::Conexao& transacao, const EtiquetaLayout& etiqueta,
                              QPointer<QObject> destino, std::function<void(const QString& erro)> aoTerminar)
{
    // Handing the job over only after the commit keeps a rolled-back weighing from printing.
    trabalhador.enfileirarAposConfirmar(transacao,
                                        trabalhoEtiquetaLayout(etiqueta, std::move(destino), std::move(aoTerminar)));
}

} // namespace vorta
