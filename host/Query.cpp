#include "Query.h"

#include <libpq-fe.h>

#include <QCoreApplication>

#include <cmath>
#include <cstdlib>

namespace vorta::db {

// ===========================================================================
// Parameters

namespace {
// A value sent as text: dates and times in ISO form, which the server reads
// the same under every DateStyle (a host's session may run "ISO, MDY", and
// 05/03 would then be the third of May).
QString textoParaServidor(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    default: return textoCurto(v);
    }
}
} // namespace

void Parametro::setValue(const QVariant& v)
{
    m_valor = v;
    if (m_tipo != TipoCampo::Desconhecido || v.isNull())
        return;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: m_tipo = TipoCampo::Float; break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: m_tipo = TipoCampo::Integer; break;
    case QMetaType::QDate: m_tipo = TipoCampo::Date; break;
    case QMetaType::QDateTime: m_tipo = TipoCampo::DateTime; break;
    case QMetaType::Bool: m_tipo = TipoCampo::Boolean; break;
    case QMetaType::QByteArray: m_tipo = TipoCampo::Blob; break;
    default: m_tipo = TipoCampo::String; break;
    }
}

unsigned Parametro::oidServidor() const
{
    switch (m_tipo) {
    case TipoCampo::Date: return OID_DATE;
    case TipoCampo::DateTime: return OID_TIMESTAMP;
    case TipoCampo::Blob: return OID_BYTEA;
    default: return 0; // the server infers the type from where it is used
    }
}

bool Parametro::textoServidor(QByteArray& saida) const
{
    if (m_valor.isNull())
        return false;
    switch (m_tipo) {
    case TipoCampo::Float: {
        bool ok = false;
        const double d = m_valor.toDouble(&ok);
        if (!ok)
            throw Erro(QStringLiteral("'%1' is not a valid floating point value").arg(m_valor.toString()));
        saida = formatarFloat(d).toLatin1();
        return true;
    }
    case TipoCampo::Integer:
    case TipoCampo::LargeInt: {
        if (m_valor.typeId() == QMetaType::Double) {
            saida = QByteArray::number(qint64(std::llround(m_valor.toDouble())));
            return true;
        }
        bool ok = false;
        const qint64 i = m_valor.toLongLong(&ok);
        if (!ok)
            throw Erro(QStringLiteral("'%1' is not a valid integer value").arg(m_valor.toString()));
        saida = QByteArray::number(i);
        return true;
    }
    case TipoCampo::Date: {
        QDate d = m_valor.typeId() == QMetaType::QDateTime ? m_valor.toDateTime().date() : m_valor.toDate();
        if (!d.isValid() && m_valor.typeId() == QMetaType::QString)
            d = QDate::fromString(m_valor.toString(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw Erro(QStringLiteral("'%1' is not a valid date").arg(m_valor.toString()));
        saida = d.toString(Qt::ISODate).toLatin1();
        return true;
    }
    case TipoCampo::DateTime: {
        QDateTime d = m_valor.typeId() == QMetaType::QDate ? QDateTime(m_valor.toDate(), QTime(0, 0)) : m_valor.toDateTime();
        if (!d.isValid() && m_valor.typeId() == QMetaType::QString)
            d = QDateTime::fromString(m_valor.toString(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!d.isValid())
            throw Erro(QStringLiteral("'%1' is not a valid date and time").arg(m_valor.toString()));
        saida = d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        return true;
    }
    case TipoCampo::Boolean: saida = m_valor.toBool() ? "1" : "0"; return true;
    case TipoCampo::Blob: {
        const QByteArray b = m_valor.toByteArray();
        saida = "\\x" + b.toHex();
        return true;
    }
    default: saida = textoParaServidor(m_valor).toUtf8(); return true;
    }
}

// ===========================================================================
// Query

Query::Query(QString nomeBanco, QObject* parent) : DataSet(parent), m_nomeBanco(std::move(nomeBanco)) {}
Query::~Query() = default;

Conexao& Query::conexao() const { return Conexao::porNome(m_nomeBanco); }

void Query::setSql(const QStringList& linhas)
{
    close();
    m_sql = linhas;
    m_traduzidoValido = false;
}

void Query::adicionarLinha(const QString& linha)
{
    close();
    m_sql.append(linha);
    m_traduzidoValido = false;
}

namespace {
// Screens build the same statements over and over (an ad-hoc query per
// lookup); translating each text once per thread keeps that cheap.
const SqlTraduzido& traducaoEmCache(const QString& sql)
{
    thread_local QHash<QString, SqlTraduzido> cache;
    auto it = cache.constFind(sql);
    if (it != cache.cend())
        return *it;
    if (cache.size() >= 2048)
        cache.clear();
    return *cache.insert(sql, traduzirParametros(sql));
}
} // namespace

void Query::traduzir()
{
    if (m_traduzidoValido)
        return;
    m_traduzidoValido = true;
    m_traduzido = traducaoEmCache(textoSql());
    std::vector<Parametro> novos;
    novos.reserve(size_t(m_traduzido.nomes.size()));
    for (const QString& nome : std::as_const(m_traduzido.nomes)) {
        Parametro p(nome, TipoCampo::Desconhecido);
        for (const auto& antigo : m_parametros)
            if (antigo.nome() == nome)
                p = antigo;
        novos.push_back(std::move(p));
    }
    m_parametros = std::move(novos);
}

Parametro* Query::procurarParametro(const QString& nome)
{
    traduzir();
    for (auto& p : m_parametros)
        if (p.nome().compare(nome, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Parametro& Query::paramByName(const QString& nome)
{
    if (Parametro* p = procurarParametro(nome))
        return *p;
    throw Erro(QStringLiteral("Parameter '%1' not found").arg(nome));
}

PGresult* Query::executar()
{
    traduzir();
    Conexao& c = conexao();
    const size_t n = m_parametros.size();
    std::vector<QByteArray> textos(n);
    std::vector<const char*> valores(n, nullptr);
    std::vector<unsigned> tipos(n, 0);
    for (size_t i = 0; i < n; ++i) {
        tipos[i] = m_parametros[i].oidServidor();
        if (m_parametros[i].textoServidor(textos[i]))
            valores[i] = textos[i].constData();
    }
    return c.executarPreparado(m_traduzido.texto, int(n), tipos.data(), valores.data(), nullptr, nullptr);
}

void Query::open()
{
    close();
    PGresult* r = executar();
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        PQclear(r);
        throw Erro(QStringLiteral("The statement returned no result set"));
    }
    const int nc = PQnfields(r), nl = PQntuples(r);
    std::vector<DefinicaoCampo> campos(static_cast<size_t>(nc));
    std::vector<unsigned> oids(static_cast<size_t>(nc));
    for (int j = 0; j < nc; ++j) {
        oids[size_t(j)] = PQftype(r, j);
        campos[size_t(j)].nomeServidor = QString::fromUtf8(PQfname(r, j));
        campos[size_t(j)].nome = nomeColunaServidor(PQfname(r, j));
        campos[size_t(j)].tipo = tipoDoOid(oids[size_t(j)]);
    }
    std::vector<Linha> linhas(static_cast<size_t>(nl));
    for (int i = 0; i < nl; ++i) {
        auto& v = linhas[size_t(i)].valores;
        v.resize(size_t(nc));
        for (int j = 0; j < nc; ++j)
            if (!PQgetisnull(r, i, j))
                v[size_t(j)] = valorDoServidor(PQgetvalue(r, i, j), PQgetlength(r, i, j), oids[size_t(j)]);
    }
    PQclear(r);
    definirCampos(std::move(campos));
    carregar(std::move(linhas));
    m_afetadas = nl;
    ativar();
}

void Query::execSql()
{
    close();
    PGresult* r = executar();
    const char* t = PQcmdTuples(r);
    m_afetadas = (t && *t) ? std::atoi(t) : 0;
    PQclear(r);
}

void Query::refresh()
{
    const int pos = m_cursor;
    open();
    if (pos > 0)
        moverPara(qMin(pos, recordCount() - 1));
}

void Query::executarAtualizacao(const QStringList& sql, const Linha& linha, bool umaLinha)
{
    if (sql.isEmpty())
        throw Erro(QStringLiteral("No update statement for this kind of cached change"));
    Query q(m_nomeBanco);
    q.setSql(sql);
    for (int i = 0; i < q.quantidadeParametros(); ++i) {
        Parametro& p = q.parametro(i);
        QString nome = p.nome();
        bool antigo = false;
        if (nome.startsWith(QLatin1String("OLD_"))) {
            nome = nome.mid(4);
            antigo = true;
        }
        const int c = indiceCampo(nome);
        // A misspelt name would write NULL over the operator's value.
        if (c < 0)
            throw Erro(QStringLiteral("Update parameter '%1' names no field of the dataset").arg(p.nome()));
        const auto& origem = antigo && !linha.originais.empty() ? linha.originais : linha.valores;
        p.setTipo(m_campos[size_t(c)].tipo);
        p.setValue(origem[size_t(c)]);
    }
    q.execSql();
    // The OLD_ values find the row as it was read; no row means another
    // terminal changed or deleted it meanwhile, and writing on would lose
    // one of the two edits.
    if (umaLinha && q.rowsAffected() == 0)
        throw Erro(QCoreApplication::translate("vorta::db::Query", "O registro foi alterado por outro terminal."));
    if (umaLinha && q.rowsAffected() != 1)
        throw Erro(QCoreApplication::translate("vorta::db::Query",
                                               "A gravação alcançaria %1 registros em vez de um; nada foi gravado.")
                       .arg(q.rowsAffected()));
}

void Query::applyUpdates()
{
    if (!m_update)
        throw Erro(QStringLiteral("No update object for cached updates"));
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    for (const auto& l : m_linhas) {
        switch (l.status) {
        case StatusLinha::Inalterada: break;
        case StatusLinha::Modificada: executarAtualizacao(m_update->modifySql, l, true); break;
        case StatusLinha::Inserida: executarAtualizacao(m_update->insertSql, l, false); break;
        case StatusLinha::Apagada: executarAtualizacao(m_update->deleteSql, l, true); break;
        }
    }
}

void executarBloco(const QString& nomeBanco, const QList<QStringList>& comandos,
                   const std::function<void(Query&, int)>& vincular)
{
    emTransacao(Conexao::porNome(nomeBanco), [&] {
        for (int i = 0; i < comandos.size(); ++i) {
            Query q(nomeBanco);
            q.setSql(comandos[i]);
            if (vincular)
                vincular(q, i);
            q.execSql();
        }
    });
}

} // namespace vorta::db
