/*
 * Fills a label layout's ZPL template with the rows of its data query and sends each filled label
 * to the printer, or collects the label bytes without sending them. lerLayout reads the layout row
 * and picks the ZPL column from the resolution code. vincularParametrosEtiqueta binds the caller's
 * parameters, and abrirConsultaLayout opens the query read-only. percorrerEtiquetasModelo runs
 * these steps in that order, refuses a template placeholder that no column fills, and hands each
 * filled row to a callback. imprimirEtiquetasModelo and montarEtiquetasModelo differ only in that
 * callback.
 */
#include "ImpressaoEtiqueta.h"

#include "Database.h"
#include "SaidaImpressora.h"
#include "U_VORTA.h"

#include <QCoreApplication>

namespace vorta {

namespace {

QString tr(const char* texto)
{
    return QCoreApplication::translate("vorta::ImpressaoEtiqueta", texto);
}

QString textoId(double id)
{
    return db::formatarFloat(id);
}

// Maps the Qt type of a caller's value to the field type the parameter binds with. Any type not
// listed, such as QString or QTime, binds as String.
db::TipoCampo tipoCampo(QMetaType::Type t)
{
    switch (t) {
    case QMetaType::Double:
    case QMetaType::Float: return db::TipoCampo::Float;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return db::TipoCampo::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return db::TipoCampo::LargeInt;
    case QMetaType::QDate: return db::TipoCampo::Date;
    case QMetaType::QDateTime: return db::TipoCampo::DateTime;
    case QMetaType::Bool: return db::TipoCampo::Boolean;
    case QMetaType::QByteArray: return db::TipoCampo::Blob;
    default: return db::TipoCampo::String;
    }
}

struct Layout {
    QString sql;
    QString zpl;
    QString rotuloZpl;  // "Código ZPL 203 dpi", for the messages
};

// A single query fetches the SQL and all three ZPL columns, and the resolution code then chooses
// one of them. For example, code "2" takes LAYOUT_ETIQUETA_300DPI and the label "Código ZPL 300
// dpi". A missing row or a blank SQL or ZPL raises Erro with the layout id.
Layout lerLayout(const PedidoEtiquetaModelo& p, const QString& resolucao)
{
    const QString id = textoId(p.idLayout);
    db::Query q(p.nomeBanco);
    q.setSql(QStringList{
        QStringLiteral("SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi"),
        QStringLiteral("  FROM vorta_ven.LAYOUT_EXP L"),
        QStringLiteral(" WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP AND L.NOVO_LAYOUT = 1"),
    });
    q.paramByName(QStringLiteral("ID_LAYOUT_EXP")).setAsFloat(p.idLayout);
    q.open();
    if (q.isEmpty())
        throw Erro(tr("Layout Etiqueta (%1) não localizado. Por favor verifique.").arg(id));
    Layout l;
    l.sql = q.fieldByName(QStringLiteral("SQL")).asString();
    if (l.sql.trimmed().isEmpty())
        throw Erro(tr("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.").arg(id));

    static const struct {
        const char* codigo;
        const char* coluna;
        const char* dpi;
    } resolucoes[] = {{"1", "LAYOUT_ETIQUETA", "203"},
                      {"2", "LAYOUT_ETIQUETA_300DPI", "300"},
                      {"3", "LAYOUT_ETIQUETA_600DPI", "600"}};
    for (const auto& r : resolucoes) {
        // The match is exact text, so "02" or "2 " matches no entry and falls through to the error
        // below; the caller trims the code first.
        if (resolucao != QLatin1String(r.codigo))
            continue;
        l.zpl = q.fieldByName(QLatin1String(r.coluna)).asString();
        l.rotuloZpl = tr("Código ZPL %1 dpi").arg(QLatin1String(r.dpi));
        if (l.zpl.trimmed().isEmpty())
            throw Erro(tr("O campo %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.").arg(l.rotuloZpl, id));
        return l;
    }
    // The plant's routine printed nothing for another code and said nothing,
    // so a mistyped station setting lost every label without a trace.
    throw Erro(tr("Resolução da impressora (%1) inválida para o Layout Etiqueta (%2): use 1 (203 dpi), 2 (300 dpi) "
                  "ou 3 (600 dpi). Por favor verifique.")
                   .arg(resolucao, id));
}

} // namespace

// Works in two passes over the query's parameters. The first only checks that each name has an
// entry, and the second sets the type and value of each.
void vincularParametrosEtiqueta(db::Query& q, const TParametrosEtiquetaList& parametros, double idLayout)
{
    const int n = q.quantidadeParametros();
    // Every parameter is checked before any is bound, so a layout that asks
    // for more than the caller knows fails naming the first one it lacks.
    for (int i = 0; i < n; ++i) {
        const QString& nome = q.parametro(i).nome();
        if (!parametros.GetParam(nome))
            throw Erro(tr("Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de "
                          "Impressão")
                           .arg(nome, textoId(idLayout)));
    }
    for (int i = 0; i < n; ++i) {
        db::Parametro& par = q.parametro(i);
        const TParametrosEtiqueta* e = parametros.GetParam(par.nome());
        // The entry's own Qt type decides the field type, so the value 7 stored as an int binds as
        // Integer and as a double binds as Float.
        par.setTipo(tipoCampo(e->tipoDados));
        par.setValue(e->valor);
        try {
            QByteArray texto;
            // Forces the value's conversion now, so a value that does not convert fails here with
            // its name, value and type in the message, not later when the query opens.
            par.textoServidor(texto);  // the conversion the query will make
        } catch (const std::exception&) {
            throw Erro(tr("Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3")
                           .arg(par.nome(), valorComoTexto(e->valor))
                           .arg(int(e->tipoDados)));
        }
    }
}

void abrirConsultaLayout(db::Query& q, const QString& nomeBanco)
{
    db::Conexao& c = db::Conexao::porNome(nomeBanco);
    // Outside a transaction the query gets a read-only transaction of its own. Inside the
    // caller's, it runs under a savepoint, so the caller's transaction is never committed or ended
    // here.
    if (!c.emTransacao()) {
        c.iniciarTransacao();
        try {
            c.executarDireto("SET TRANSACTION READ ONLY");
            q.open();
        } catch (...) {
            // On failure the own transaction is undone and the original exception is rethrown
            // unchanged.
            c.desfazerAposErro();
            throw;
        }
        c.confirmar();
        return;
    }
    // Read-only can be switched on at any point of a transaction, and a
    // savepoint's end switches it back; the rollback undoes nothing else, as
    // nothing could be written under it.
    const db::Conexao::PontoDeSalvamento ponto = c.criarPontoDeSalvamento();
    try {
        c.executarDireto("SET LOCAL transaction_read_only = on");
        q.open();
    } catch (...) {
        c.voltarAoPontoDeSalvamento(ponto);
        throw;
    }
    c.voltarAoPontoDeSalvamento(ponto);
}

// The ordering puts an exact spelling of the station name first, then the lowest id. For example,
// with rows "Bal1" and "BAL1" and terminal "BAL1", both match ignoring case and "BAL1" is taken.
QString resolucaoImpressoraEstacao(const QString& nomeBanco)
{
    db::Query q(nomeBanco);
    q.setSql(QStringList{
        QStringLiteral("select B.RESOLUCAO_IMPRESSORA_ZEBRA from vorta_pcp.parametro_balanca b"),
        QStringLiteral(" where b.codigo_empresa = pkg_vorta.get_empresa() and upper(b.estacao) = upper(:estacao)"),
        QStringLiteral(" order by (b.estacao = :estacao) desc, b.id_parametro_balanca limit 1"),
    });
    q.paramByName(QStringLiteral("estacao")).setAsString(nomeTerminal());
    q.open();
    const QString r = q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA")).asString().trimmed();
    // A missing row and a blank value both give "1", which is 203 dpi.
    return r.isEmpty() ? QStringLiteral("1") : r;
}

namespace {

// The checks and the filling both entries share; `porEtiqueta` gets each
// filled label in row order.
template <typename Fn>
QString percorrerEtiquetasModelo(const PedidoEtiquetaModelo& p, Fn porEtiqueta)
{
    // A blank resolution in the request falls back to the station's setting.
    QString resolucao = p.resolucao.trimmed();
    if (resolucao.isEmpty())
        resolucao = resolucaoImpressoraEstacao(p.nomeBanco);
    const Layout layout = lerLayout(p, resolucao);

    db::Query q(p.nomeBanco);
    // A non-blank sqlFixa replaces the layout's SQL, but the layout's ZPL is still used.
    q.setSql(p.sqlFixa.trimmed().isEmpty() ? layout.sql : p.sqlFixa);
    vincularParametrosEtiqueta(q, p.parametros, p.idLayout);
    abrirConsultaLayout(q, p.nomeBanco);

    QStringList nomes;
    nomes.reserve(q.quantidadeCampos());
    for (int c = 0; c < q.quantidadeCampos(); ++c)
        nomes << q.definicao(c).nome;
    const ModeloEtiqueta modelo(layout.zpl);
    // A placeholder no column fills would print as "<<LOTE>>" on every label:
    // refuse the layout before the first label leaves.
    if (const QStringList faltam = modelo.marcadoresSemColuna(nomes); !faltam.isEmpty())
        throw Erro(tr("O marcador <<%1>> do %2 do Layout Etiqueta (%3) não corresponde a nenhuma coluna do Comando "
                      "SQL. Por favor verifique.")
                       .arg(faltam.first(), layout.rotuloZpl, textoId(p.idLayout)));

    // Sized once and overwritten for every row, so each label sees only its own row's values.
    QList<ColunaEtiqueta> colunas(nomes.size());
    for (q.first(); !q.eof(); q.next()) {
        for (int c = 0; c < nomes.size(); ++c)
            colunas[c] = ColunaEtiqueta{nomes[c], q.field(c).value()};
        // Labels are produced in the query's row order. An exception from the callback stops the
        // walk and leaves later rows unprocessed.
        porEtiqueta(modelo.preencher(colunas));
    }
    // Returns the resolution code actually used, including one taken from the station.
    return resolucao;
}

} // namespace

int imprimirEtiquetasModelo(const PedidoEtiquetaModelo& p)
{
    int enviadas = 0;
    percorrerEtiquetasModelo(p, [&](const EtiquetaPreenchida& etiqueta) {
        enviarImpressora(etiqueta.texto, p.porta, etiqueta.unicode);
        ++enviadas;
        // Usage is recorded once per label, after its send succeeds. A failing send throws before
        // the count and the record, so that label is not counted.
        registrarUsoLayout(p.nomeBanco, p.idLayout);
    });
    return enviadas;
}

EtiquetasMontadas montarEtiquetasModelo(const PedidoEtiquetaModelo& p)
{
    EtiquetasMontadas r;
    // The option is read once, before the walk, so every label in one call uses the same setting.
    const bool inserirCI28 = opcoesSaidaImpressora().inserirCI28;
    r.resolucao = percorrerEtiquetasModelo(p, [&](const EtiquetaPreenchida& etiqueta) {
        // The bytes the output path would send (an empty label sends none).
        if (!etiqueta.texto.trimmed().isEmpty())
            r.etiquetas << bytesEtiquetaModelo(etiqueta.texto, inserirCI28);
    });
    return r;
}

bool imprimirEtiqueta(const TParametrosEtiquetaList& parametros, const QString& porta, const QString& sqlFixa,
                      const QString& resolucao, double idLayout, const QString& nomeBanco)
{
    // Returns true whenever no exception is raised, including when the query returns no row.
    imprimirEtiquetasModelo(PedidoEtiquetaModelo{parametros, porta, sqlFixa, resolucao, idLayout, nomeBanco});
    return true;
}

} // namespace vorta
