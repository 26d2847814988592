#include "Query.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QHash>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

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
        if (!std::isfinite(d)) {
            saida = formatarFloat(d).toLatin1();
            return true;
        }
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, d);
        saida = QByteArray(buf, qsizetype(r.ptr - buf));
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

namespace {
// The text of a number parameter written into saida, as textoServidor
// would write it; false when the parameter is anything else.
bool textoNumerico(const Parametro& p, char* saida, size_t tamanho)
{
    const QVariant& valor = p.value();
    const int t = valor.typeId();
    if (p.tipo() == TipoCampo::Float && t == QMetaType::Double) {
        const double d = valor.toDouble();
        if (!std::isfinite(d))
            return false;
        const auto r = std::to_chars(saida, saida + tamanho - 1, d);
        if (r.ec != std::errc())
            return false;
        *r.ptr = '\0';
        return true;
    }
    if ((p.tipo() == TipoCampo::Integer || p.tipo() == TipoCampo::LargeInt)
        && (t == QMetaType::LongLong || t == QMetaType::Int)) {
        const auto r = std::to_chars(saida, saida + tamanho - 1, valor.toLongLong());
        if (r.ec != std::errc())
            return false;
        *r.ptr = '\0';
        return true;
    }
    return false;
}

// The result columns of a statement, as fields. A statement's results come
// back with the same columns each time; building the field definitions
// (names decoded and upper-cased) once and reusing them while the server's
// names and types match keeps a repeated lookup cheap. The key is only a
// hint: what is reused always matches the result at hand.
struct ColunasConhecidas {
    std::vector<QByteArray> nomesServidor;
    std::vector<unsigned> oids;
    std::vector<DefinicaoCampo> campos;
};

const ColunasConhecidas& colunasDoResultado(const PGresult* r, const void* chave)
{
    thread_local QHash<const void*, ColunasConhecidas> cache;
    thread_local const void* ultimaChave = nullptr;
    thread_local const ColunasConhecidas* ultimas = nullptr;
    const int nc = PQnfields(r);
    auto conferem = [&](const ColunasConhecidas& c) {
        if (int(c.oids.size()) != nc)
            return false;
        for (int j = 0; j < nc; ++j)
            if (c.oids[size_t(j)] != PQftype(r, j) || std::strcmp(c.nomesServidor[size_t(j)].constData(), PQfname(r, j)) != 0)
                return false;
        return true;
    };
    if (ultimas && ultimaChave == chave && conferem(*ultimas))
        return *ultimas;
    auto it = cache.find(chave);
    if (it != cache.end() && conferem(*it)) {
        ultimaChave = chave;
        ultimas = &*it;
        return *it;
    }
    ultimas = nullptr; // the insert below may move the entries
    if (cache.size() >= 2048)
        cache.clear();
    ColunasConhecidas c;
    c.nomesServidor.reserve(size_t(nc));
    c.oids.reserve(size_t(nc));
    c.campos.resize(size_t(nc));
    for (int j = 0; j < nc; ++j) {
        c.nomesServidor.emplace_back(PQfname(r, j));
        c.oids.push_back(PQftype(r, j));
        DefinicaoCampo& d = c.campos[size_t(j)];
        d.nomeServidor = QString::fromUtf8(PQfname(r, j));
        d.nome = nomeColunaServidor(PQfname(r, j));
        d.rotulo = d.nome;
        d.tipo = tipoDoOid(c.oids.back());
    }
    it = cache.insert(chave, std::move(c));
    ultimaChave = chave;
    ultimas = &*it;
    return *it;
}
} // namespace

const QString& nomeDataBase()
{
    static const QString nome = QString::fromLatin1(kDataBase);
    return nome;
}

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
// A statement written as a literal arrives as the very same string each
// time; the last one is recognised by its data without hashing it. The copy
// kept here holds that data (or it is a literal's, which lives as long as the
// program), so the same data pointer means the same text. Statements are
// never handed over as QString::fromRawData views of a reused buffer.
const SqlTraduzido& traducaoEmCache(const QString& sql)
{
    thread_local struct {
        QString texto;
        SqlTraduzido traducao;
    } ultima;
    if (sql.constData() == ultima.texto.constData() && sql.size() == ultima.texto.size() && !sql.isNull())
        return ultima.traducao;
    thread_local QHash<QString, SqlTraduzido> cache;
    auto it = cache.constFind(sql);
    if (it == cache.cend()) {
        if (cache.size() >= 2048)
            cache.clear();
        it = cache.insert(sql, traduzirParametros(sql));
    }
    ultima.texto = sql;
    ultima.traducao = *it;
    return ultima.traducao;
}
} // namespace

void Query::traduzir()
{
    if (m_traduzidoValido)
        return;
    m_traduzidoValido = true;
    m_traduzido = traducaoEmCache(m_sql.size() == 1 ? m_sql.first() : textoSql());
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
        if (mesmoNome(p.nome(), nome))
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
    const qsizetype n = qsizetype(m_parametros.size());
    QVarLengthArray<QByteArray, 8> textos(n);
    QVarLengthArray<const char*, 8> valores(n);
    QVarLengthArray<unsigned, 8> tipos(n);
    // Numbers, the common case (identifiers, codes), are written straight
    // into a buffer on the stack.
    struct Numero {
        char texto[32];
    };
    QVarLengthArray<Numero, 8> numeros(n);
    for (qsizetype i = 0; i < n; ++i) {
        const Parametro& p = m_parametros[size_t(i)];
        tipos[i] = p.oidServidor();
        if (textoNumerico(p, numeros[i].texto, sizeof numeros[i].texto))
            valores[i] = numeros[i].texto;
        else
            valores[i] = p.textoServidor(textos[i]) ? textos[i].constData() : nullptr;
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
    const ColunasConhecidas& colunas = colunasDoResultado(r, m_traduzido.texto.constData());
    std::vector<DefinicaoCampo> campos = colunas.campos;
    const std::vector<unsigned>& oids = colunas.oids;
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
