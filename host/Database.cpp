/*
 * Connects to PostgreSQL through libpq and turns statement results into in-memory datasets. Each
 * Conexao registers itself under its upper-cased name in a process-wide registry behind a mutex,
 * and procurar keeps each thread's last lookup until a generation counter changes. A Query
 * rewrites ":NAME" parameters into "$n" placeholders (cached per thread), binds each Parametro as
 * text and runs it through Conexao::executarPreparado, which prepares each distinct text and type
 * list once per connection. Query::open converts every cell by its type OID and hands fields and
 * rows to DataSet. DataSet keeps the rows, an index of visible rows and an edit buffer; cached
 * changes go to the server through applyUpdates and are then settled with commitUpdates or
 * cancelUpdates.
 */
#include "Database.h"

#include <libpq-fe.h>

#include <QMutex>
#include <QMutexLocker>
#include <QTimeZone>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vorta::db {

namespace {

// A function-local static, so it exists on first use whatever the static initialisation order. The
// constructor, the destructor and the slow path of procurar all take it before touching
// registro().
QMutex& mutexRegistro()
{
    static QMutex m;
    return m;
}

// Maps an upper-cased database name to its connection. QHash::insert overwrites, so a later
// Conexao with the same name replaces the earlier entry.
QHash<QString, Conexao*>& registro()
{
    static QHash<QString, Conexao*> r;
    return r;
}

// Gives each Conexao a distinct serial, which goes into its prepared-statement names so that names
// created by different Conexao objects differ.
std::atomic<unsigned> g_serie{0};
// Bumped whenever a name is registered or removed, so that a thread's last
// lookup can be reused without taking the lock.
std::atomic<quint64> g_geracaoRegistro{1};

// Type OIDs of the built-in types we convert (pg_type.h is not installed
// with the client headers).
enum : unsigned {
    OID_BOOL = 16, OID_BYTEA = 17, OID_CHAR = 18, OID_NAME = 19, OID_INT8 = 20, OID_INT2 = 21,
    OID_INT4 = 23, OID_TEXT = 25, OID_OID = 26, OID_FLOAT4 = 700, OID_FLOAT8 = 701,
    OID_BPCHAR = 1042, OID_VARCHAR = 1043, OID_DATE = 1082, OID_TIME = 1083,
    OID_TIMESTAMP = 1114, OID_TIMESTAMPTZ = 1184, OID_NUMERIC = 1700
};

// Field type for a result column. Anything not listed (char, name, text, varchar, bpchar, time and
// unknown OIDs) becomes String, and an oid column counts as Integer.
TipoCampo tipoDoOid(unsigned oid)
{
    switch (oid) {
    case OID_BOOL: return TipoCampo::Boolean;
    case OID_BYTEA: return TipoCampo::Blob;
    case OID_INT8: return TipoCampo::LargeInt;
    case OID_INT2:
    case OID_INT4:
    case OID_OID: return TipoCampo::Integer;
    case OID_FLOAT4:
    case OID_FLOAT8:
    case OID_NUMERIC: return TipoCampo::Float;
    case OID_DATE: return TipoCampo::Date;
    case OID_TIMESTAMP:
    case OID_TIMESTAMPTZ: return TipoCampo::DateTime;
    default: return TipoCampo::String;
    }
}

// Reads exactly n decimal digits; "07" gives 7. Any non-digit gives -1, which then makes the QDate
// or QTime built from it invalid.
int digitos(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// Accepts "yyyy-mm-dd" or "dd/mm/yyyy" in the first ten characters and ignores the rest, so
// timestamp text can pass through here too. Shorter text, such as the server's "infinity", gives a
// null QDate.
QDate lerData(const char* s, int len)
{
    if (len >= 10 && s[4] == '-' && s[7] == '-')
        return QDate(digitos(s, 4), digitos(s + 5, 2), digitos(s + 8, 2));
    if (len >= 10 && s[2] == '/' && s[5] == '/')
        return QDate(digitos(s + 6, 4), digitos(s + 3, 2), digitos(s, 2));
    return QDate();
}

// The date comes from lerData. A time is read only when a ' ' or 'T' follows the date. Fractional
// seconds keep at most three digits and are padded to three: ".5" gives 500 ms, ".123456" gives
// 123 and skips the rest.
QDateTime lerDataHora(const char* s, int len, bool comFuso)
{
    const QDate d = lerData(s, len);
    if (!d.isValid())
        return QDateTime();
    int h = 0, mi = 0, se = 0, ms = 0;
    // p ends where a UTC offset would start: 19 after a time, and past any fraction.
    int p = 10;
    if (len >= 19 && (s[10] == ' ' || s[10] == 'T')) {
        h = digitos(s + 11, 2);
        mi = digitos(s + 14, 2);
        se = digitos(s + 17, 2);
        p = 19;
        if (p < len && s[p] == '.') {
            ++p;
            int casas = 0, frac = 0;
            while (p < len && s[p] >= '0' && s[p] <= '9') {
                if (casas < 3) {
                    frac = frac * 10 + (s[p] - '0');
                    ++casas;
                }
                ++p;
            }
            while (casas < 3) {
                frac *= 10;
                ++casas;
            }
            ms = frac;
        }
    }
    // Without an offset (plain timestamp, or nothing after the time), the fields are taken as
    // local clock time.
    if (!comFuso || p >= len)
        return QDateTime(d, QTime(h, mi, se, ms));
    // Offset such as +00, -03:30
    const int sinal = s[p] == '-' ? -1 : 1;
    ++p;
    int oh = digitos(s + p, 2), om = 0;
    if (p + 5 <= len && s[p + 2] == ':')
        om = digitos(s + p + 3, 2);
    // Builds the instant in the fixed offset the server sent, then converts it to local time so it
    // matches the plain timestamps above.
    QDateTime utc(d, QTime(h, mi, se, ms), QTimeZone(sinal * (oh * 3600 + om * 60)));
    return utc.toLocalTime();
}

// Turns one text-format cell into a QVariant by its column OID. Every integer kind becomes qint64
// and every float or numeric becomes double.
QVariant converter(const char* s, int len, unsigned oid)
{
    switch (oid) {
    // The server writes booleans in text form as 't' or 'f'.
    case OID_BOOL: return QVariant(s[0] == 't');
    case OID_INT2:
    case OID_INT4:
    case OID_INT8:
    case OID_OID: {
        qint64 v = 0;
        // If from_chars rejects the text, v stays 0.
        std::from_chars(s, s + len, v);
        return QVariant(v);
    }
    case OID_FLOAT4:
    case OID_FLOAT8:
    case OID_NUMERIC: {
        double v = 0;
        auto r = std::from_chars(s, s + len, v);
        if (r.ec != std::errc())
            v = QByteArray(s, len).toDouble();
        return QVariant(v);
    }
    case OID_DATE: {
        QDate d = lerData(s, len);
        // An unreadable date becomes a null variant rather than an invalid QDate.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case OID_TIMESTAMP:
    case OID_TIMESTAMPTZ: {
        QDateTime d = lerDataHora(s, len, oid == OID_TIMESTAMPTZ);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case OID_BYTEA: {
        size_t n = 0;
        // bytea arrives in its text escape form. PQunescapeBytea allocates a decoded copy, which
        // is copied into the QByteArray and then released with PQfreemem.
        unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s), &n);
        QByteArray a(reinterpret_cast<const char*>(b), qsizetype(n));
        PQfreemem(b);
        return QVariant(a);
    }
    // Text, varchar, time and any other type stay text, decoded as UTF-8 to match the client
    // encoding set in abrir and adotar.
    default: return QVariant(QString::fromUtf8(s, len));
    }
}

// Letters, digits and underscore. Used to tell whether a quote or '$' is attached to a preceding
// word, and to end a :NAME parameter.
bool identificador(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// to_chars writes the shortest text that reads back to the same double, with no locale separators:
// 0.1 gives "0.1" and 1e20 gives "1e+20". NaN and infinities use the spellings the server's float
// input accepts.
QString formatarFloat(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

// Text of a value in the process's short formats (dates "dd/mm/yyyy"),
// as values converted to text are everywhere else in the program.
QString textoCurto(const QVariant& v)
{
    // Booleans become "1"/"0" and doubles go through formatarFloat. Everything else uses
    // QVariant::toString.
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: return formatarFloat(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return v.toString();
    }
}

// Equality used by locate and post. A null equals only another null. Two numbers compare as
// doubles, so int 2 equals 2.0. A number against text needs the text to parse: "2" matches 2,
// "abc" does not. If either side is a date or date-time, both go through toDateTime. Otherwise the
// strings compare, optionally ignoring case.
bool comparar(const QVariant& a, const QVariant& b, bool ignorarCaixa)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const int ta = a.typeId(), tb = b.typeId();
    auto numerico = [](int t) {
        return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Float
            || t == QMetaType::UInt || t == QMetaType::ULongLong;
    };
    if (numerico(ta) && numerico(tb))
        return a.toDouble() == b.toDouble();
    if (numerico(ta) || numerico(tb)) {
        bool ok1 = false, ok2 = false;
        const double x = a.toDouble(&ok1), y = b.toDouble(&ok2);
        return ok1 && ok2 && x == y;
    }
    if (ta == QMetaType::QDate || tb == QMetaType::QDate || ta == QMetaType::QDateTime || tb == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    return QString::compare(a.toString(), b.toString(), ignorarCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

} // namespace

// The server folds unquoted identifiers to lower case. An all-lower name such as "codigo" becomes
// "CODIGO", while a name with any capital, such as "NomeX", is kept as written.
QString nomeColunaServidor(const char* nome)
{
    QString s = QString::fromUtf8(nome);
    for (QChar c : std::as_const(s))
        if (c.isUpper())
            return s;
    return s.toUpper();
}

// ===========================================================================
// Conexao

Conexao::Conexao(QString nomeBanco) : m_nome(std::move(nomeBanco)), m_serie(++g_serie)
{
    // Registering under the upper-cased name makes lookups case-insensitive. Bumping the
    // generation makes every thread's cached procurar result stale.
    QMutexLocker l(&mutexRegistro());
    registro().insert(m_nome.toUpper(), this);
    ++g_geracaoRegistro;
}

Conexao::~Conexao()
{
    // Closes first, so an owned libpq connection is finished before the object leaves the
    // registry.
    fechar();
    QMutexLocker l(&mutexRegistro());
    auto it = registro().find(m_nome.toUpper());
    // Erases only when this object is still the registered one. A later Conexao with the same name
    // may have replaced it, and that entry must stay.
    if (it != registro().end() && it.value() == this)
        registro().erase(it);
    ++g_geracaoRegistro;
}

// Keeps a per-thread memo of the last lookup, reused while the generation is unchanged and the
// name matches ignoring case. A miss (nullptr) is memoised too, until something registers.
Conexao* Conexao::procurar(const QString& nomeBanco)
{
    thread_local struct {
        QString nome;
        Conexao* conexao = nullptr;
        quint64 geracao = 0;
    } ultima;
    // The stored generation is the one read before the locked lookup, so a registration racing
    // with this call only causes one more locked lookup next time.
    const quint64 geracao = g_geracaoRegistro.load(std::memory_order_acquire);
    if (ultima.geracao == geracao && ultima.nome.compare(nomeBanco, Qt::CaseInsensitive) == 0)
        return ultima.conexao;
    QMutexLocker l(&mutexRegistro());
    Conexao* c = registro().value(nomeBanco.toUpper(), nullptr);
    ultima.nome = nomeBanco;
    ultima.conexao = c;
    ultima.geracao = geracao;
    return c;
}

Conexao& Conexao::porNome(const QString& nomeBanco)
{
    if (Conexao* c = procurar(nomeBanco))
        return *c;
    // Unknown names raise Erro. Callers that can cope with absence use procurar, which returns
    // nullptr.
    throw Erro(QStringLiteral("Unknown database name: %1").arg(nomeBanco));
}

// m_parametros holds "key=value" lines. The key is trimmed and matched ignoring case, the first
// match wins and its value comes back untrimmed. Lines with no '=' or with '=' first are skipped,
// and no match gives a null QString.
QString Conexao::parametro(const QString& nome) const
{
    for (const QString& l : m_parametros) {
        const int i = l.indexOf(QLatin1Char('='));
        if (i > 0 && l.left(i).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return l.mid(i + 1);
    }
    return QString();
}

void Conexao::abrir(const QString& conninfo)
{
    // Closes any previous connection first.
    fechar();
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    // PQconnectdb returns null only when it cannot allocate. In either failure the handle is
    // finished and ErroBanco carries SQLSTATE 08001.
    if (!c || PQstatus(c) != CONNECTION_OK) {
        const QString msg = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QStringLiteral("out of memory");
        if (c)
            PQfinish(c);
        throw ErroBanco(msg, QStringLiteral("08001"));
    }
    // Forces UTF8 so that converter's fromUtf8 and the parameters' toUtf8 hold.
    PQsetClientEncoding(c, "UTF8");
    m_conn = c;
    m_propria = true;
    // Prepared statements belong to the server session, so names from an earlier session must not
    // be reused.
    m_preparados.clear();
    // If the hook throws, the connection is closed before rethrowing, so the object is never left
    // half set up.
    if (aposConectar) {
        try {
            aposConectar(*this);
        } catch (...) {
            fechar();
            throw;
        }
    }
}

// Uses an existing handle without taking ownership; fechar will not PQfinish it. The encoding is
// switched to UTF8 only when it differs, and a null handle leaves the object disconnected.
void Conexao::adotar(PGconn* handle)
{
    fechar();
    m_conn = handle;
    m_propria = false;
    m_preparados.clear();
    if (m_conn && PQclientEncoding(m_conn) != pg_char_to_encoding("UTF8"))
        PQsetClientEncoding(m_conn, "UTF8");
}

// Finishes only handles this object opened, and always forgets the handle and the prepared names.
void Conexao::fechar()
{
    if (m_conn && m_propria)
        PQfinish(m_conn);
    m_conn = nullptr;
    m_propria = false;
    m_preparados.clear();
}

bool Conexao::emTransacao() const
{
    if (!m_conn)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(m_conn);
    // ACTIVE (a command running) and INERROR (a failed transaction waiting for ROLLBACK) also
    // count. IDLE and UNKNOWN do not.
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Conexao::executarDireto(const char* sql)
{
    if (!m_conn)
        throw ErroBanco(QStringLiteral("Database %1 is not connected").arg(m_nome), QStringLiteral("08003"));
    // Uses the simple query protocol, with no parameters and no prepared statement.
    PGresult* r = PQexec(m_conn, sql);
    const ExecStatusType st = PQresultStatus(r);
    // lancarErro clears the result and throws, so the PQclear below runs only on success.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        lancarErro(r);
    PQclear(r);
}

// Each sends one simple command. Nesting is not tracked here, so BEGIN inside an open transaction
// reaches the server as it stands.
void Conexao::iniciarTransacao() { executarDireto("BEGIN"); }
void Conexao::confirmar() { executarDireto("COMMIT"); }
void Conexao::desfazer() { executarDireto("ROLLBACK"); }

// Takes ownership of res and clears it. The message comes from the result, then from the
// connection, then a generic text. With no SQLSTATE and a broken connection it uses 08006, so
// callers can tell a lost link. It always throws.
void Conexao::lancarErro(PGresult* res) const
{
    QString msg, estado;
    if (res) {
        msg = QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
        if (const char* s = PQresultErrorField(res, PG_DIAG_SQLSTATE))
            estado = QString::fromLatin1(s);
        PQclear(res);
    }
    if (msg.isEmpty() && m_conn)
        msg = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    if (msg.isEmpty())
        msg = QStringLiteral("Unknown database error");
    if (estado.isEmpty() && m_conn && PQstatus(m_conn) == CONNECTION_BAD)
        estado = QStringLiteral("08006");
    throw ErroBanco(msg, estado);
}

// Prepares each SQL text once per list of parameter types, so the same text bound with different
// types gets separate statements named "vq<serial>_<n>". On success the caller owns the returned
// result and must PQclear it.
PGresult* Conexao::executarPreparado(const QByteArray& sql, int nParams, const unsigned* tipos,
                                     const char* const* valores, const int* tamanhos, const int* formatos)
{
    if (!m_conn)
        throw ErroBanco(QStringLiteral("Database %1 is not connected").arg(m_nome), QStringLiteral("08003"));
    // The key is the raw bytes of the OID array, compared byte by byte. Two parameters with OIDs 0
    // and 1082 give eight bytes.
    const QByteArray tiposChave(reinterpret_cast<const char*>(tipos), qsizetype(sizeof(unsigned) * size_t(nParams)));

    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        QByteArray nome;
        // operator[] creates an empty list for text not seen before.
        QList<Preparado>& variantes = m_preparados[sql];
        for (const Preparado& p : std::as_const(variantes))
            if (p.tipos == tiposChave)
                nome = p.nome;
        if (nome.isEmpty()) {
            nome = "vq" + QByteArray::number(m_serie) + '_' + QByteArray::number(++m_contador);
            PGresult* p = PQprepare(m_conn, nome.constData(), sql.constData(), nParams,
                                    reinterpret_cast<const Oid*>(tipos));
            if (PQresultStatus(p) != PGRES_COMMAND_OK)
                lancarErro(p);
            PQclear(p);
            variantes.append({tiposChave, nome});
        }
        // Result format 0 asks for text results, which converter expects. Null lengths and formats
        // mean every parameter is sent as text.
        PGresult* r = PQexecPrepared(m_conn, nome.constData(), nParams, valores, tamanhos, formatos, 0);
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK)
            return r;
        const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        // Somebody else (the host, a DISCARD ALL) dropped our prepared
        // statement: prepare it again once.
        if (tentativa == 0 && estado && std::strcmp(estado, "26000") == 0) {
            PQclear(r);
            // Drops every variant of this text, so the retry prepares again. Other variants are
            // prepared again when next used. A second 26000 goes on to lancarErro.
            m_preparados.remove(sql);
            continue;
        }
        lancarErro(r);
    }
    throw ErroBanco(QStringLiteral("Prepared statement lost"), QStringLiteral("26000"));
}

// ===========================================================================
// Parameters

SqlTraduzido traduzirParametros(const QString& sql)
{
    // Rewrites ":NAME" into "$n". Quoted strings, quoted identifiers, comments and dollar-quoted
    // bodies are copied untouched, so colons inside them are not parameters. Names are
    // upper-cased, and a repeated name reuses its number: "a = :x OR b = :X AND c = :y" becomes "a
    // = $1 OR b = $1 AND c = $2" with nomes ["X","Y"].
    SqlTraduzido t;
    QString saida;
    saida.reserve(sql.size() + 8);
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // Quoted text and identifiers.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int ini = i++;
            // Backslash escapes apply only to E'...' strings whose E is not the end of a longer
            // word, so in E'a\'b' the escaped quote does not end the string.
            const bool escapes = c == QLatin1Char('\'') && ini > 0
                && (sql[ini - 1] == QLatin1Char('E') || sql[ini - 1] == QLatin1Char('e'))
                && (ini < 2 || !identificador(sql[ini - 2]));
            while (i < n) {
                if (escapes && sql[i] == QLatin1Char('\\')) {
                    i += 2;
                    continue;
                }
                if (sql[i] == c) {
                    // A doubled quote ('' or "") stays inside the literal.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            // qMin covers a trailing backslash that pushed i past n. An unterminated quote copies
            // the rest of the text.
            saida += QStringView(sql).mid(ini, qMin(i, n) - ini);
            continue;
        }
        // Line comment.
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const int ini = i;
            // Stops before the newline, which the main loop then copies.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            saida += QStringView(sql).mid(ini, i - ini);
            continue;
        }
        // Block comment (nested, as the server reads them).
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int ini = i;
            int nivel = 0;
            while (i < n) {
                if (sql[i] == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
                    ++nivel;
                    i += 2;
                } else if (sql[i] == QLatin1Char('*') && i + 1 < n && sql[i + 1] == QLatin1Char('/')) {
                    i += 2;
                    if (--nivel == 0)
                        break;
                } else {
                    ++i;
                }
            }
            saida += QStringView(sql).mid(ini, qMin(i, n) - ini);
            continue;
        }
        // Dollar-quoted text: $$...$$ or $tag$...$tag$.
        if (c == QLatin1Char('$') && (i == 0 || !identificador(sql[i - 1]))) {
            int j = i + 1;
            // A tag is letters or underscores, with digits only after its first character. "$1"
            // therefore is not a tag and is copied as plain text.
            while (j < n && (sql[j].isLetter() || sql[j] == QLatin1Char('_') || (j > i + 1 && sql[j].isDigit())))
                ++j;
            if (j < n && sql[j] == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                const int fim = sql.indexOf(tag, j + 1);
                // A body with no closing tag is copied to the end of the text.
                const int ate = fim < 0 ? n : fim + int(tag.size());
                saida += QStringView(sql).mid(i, ate - i);
                i = ate;
                continue;
            }
        }
        if (c == QLatin1Char(':')) {
            // "::" casts and ":=" assignments stay as they are.
            if (i + 1 < n && (sql[i + 1] == QLatin1Char(':') || sql[i + 1] == QLatin1Char('='))) {
                saida += sql[i];
                saida += sql[i + 1];
                i += 2;
                continue;
            }
            // A colon right after another colon never starts a parameter.
            if (i + 1 < n && identificador(sql[i + 1]) && (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
                int j = i + 1;
                while (j < n && identificador(sql[j]))
                    ++j;
                const QString nome = sql.mid(i + 1, j - i - 1).toUpper();
                int idx = int(t.nomes.indexOf(nome));
                if (idx < 0) {
                    t.nomes.append(nome);
                    idx = int(t.nomes.size()) - 1;
                }
                saida += QLatin1Char('$');
                saida += QString::number(idx + 1);
                i = j;
                continue;
            }
        }
        saida += c;
        ++i;
    }
    // libpq takes the statement as UTF-8 bytes.
    t.texto = saida.toUtf8();
    return t;
}

// The type is inferred only from the first non-null value set while no type is known, and later
// values keep it. After setValue(3), setValue("x") stays Integer, so textoServidor throws.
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

// Only dates, timestamps and bytea carry an explicit OID. Every other type sends 0, so the server
// infers it from where "$n" is used. Date-times always go as timestamp, without a zone.
unsigned Parametro::oidServidor() const
{
    switch (m_tipo) {
    case TipoCampo::Date: return OID_DATE;
    case TipoCampo::DateTime: return OID_TIMESTAMP;
    case TipoCampo::Blob: return OID_BYTEA;
    default: return 0; // the server infers the type from where it is used
    }
}

// Returning false leaves the caller's value pointer null, which libpq sends as SQL NULL.
// Conversion errors throw Erro before anything reaches the server.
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
            // A double bound as an integer is rounded half away from zero: 2.5 gives 3, -2.5 gives
            // -3.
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
        // Accepts a QDate, the date part of a QDateTime, or text in "dd/MM/yyyy", and sends ISO
        // "yyyy-MM-dd".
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
        // Sent with millisecond precision as local clock time, with no offset.
        saida = d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        return true;
    }
    // The server's boolean input accepts '1' and '0'.
    case TipoCampo::Boolean: saida = m_valor.toBool() ? "1" : "0"; return true;
    case TipoCampo::Blob: {
        const QByteArray b = m_valor.toByteArray();
        // Uses bytea hex input: bytes 0x01 0xFF become "\x01ff".
        saida = "\\x" + b.toHex();
        return true;
    }
    default: saida = textoCurto(m_valor).toUtf8(); return true;
    }
}

// ===========================================================================
// Campo

const QString& Campo::nome() const { return m_ds->definicao(m_indice).nome; }
// Each accessor goes back through the dataset when called, so a Campo means field i of whatever
// row or edit buffer is current, not a fixed row.
TipoCampo Campo::tipo() const { return m_ds->definicao(m_indice).tipo; }
QVariant Campo::value() const { return m_ds->valorCorrente(m_indice); }
QVariant Campo::oldValue() const { return m_ds->valorAntigoCorrente(m_indice); }
void Campo::setValue(const QVariant& v) { m_ds->definirValorCorrente(m_indice, v); }

// Null gives an empty QString. Dates come out as "dd/MM/yyyy" and doubles without locale
// separators.
QString Campo::asString() const
{
    const QVariant v = value();
    return v.isNull() ? QString() : textoCurto(v);
}

// Null reads as 0. Non-numeric text throws rather than returning 0.
double Campo::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw Erro(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    return d;
}

// Null reads as 0. A double is rounded half away from zero (2.5 gives 3), and text that does not
// parse throws.
qint64 Campo::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (!ok)
        throw Erro(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return i;
}

// A date-time yields its date part. Null yields an invalid QDate.
QDate Campo::asDate() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

// A date becomes midnight local time.
QDateTime Campo::asDateTime() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

bool Campo::asBoolean() const
{
    const QVariant v = value();
    // Integers and doubles are true when nonzero. Other types use QVariant's own conversion.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
        return v.toDouble() != 0;
    return v.toBool();
}

// ===========================================================================
// DataSet

DataSet::DataSet(QObject* parent) : QObject(parent) {}
DataSet::~DataSet() = default;

// Linear and case-insensitive. With duplicate names the first one wins.
int DataSet::indiceCampo(const QString& nome) const
{
    for (size_t i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Campo DataSet::fieldByName(const QString& nome)
{
    const int i = indiceCampo(nome);
    if (i < 0)
        throw Erro(QStringLiteral("Field '%1' not found").arg(nome));
    return Campo(this, i);
}

// Must run before m_campos is replaced, because indiceCampo looks the names up in the old list.
// close keeps m_campos for exactly this.
void DataSet::definirCampos(std::vector<DefinicaoCampo> campos)
{
    // Keep labels, formats and visibility that a screen set for fields that
    // come back under the same name.
    for (auto& c : campos) {
        const int i = indiceCampo(c.nome);
        if (i >= 0) {
            c.rotulo = m_campos[size_t(i)].rotulo;
            c.visivel = m_campos[size_t(i)].visivel;
            c.formato = m_campos[size_t(i)].formato;
        }
        if (c.rotulo.isEmpty())
            c.rotulo = c.nome;
    }
    m_campos = std::move(campos);
}

// Replaces the rows and rebuilds the visible index. Cursor and state are left for ativar.
void DataSet::carregar(std::vector<Linha> linhas)
{
    m_linhas = std::move(linhas);
    reconstruirVisiveis();
}

// Puts the cursor on the first row, or -1 when empty. bof is always set, eof only when there are
// no rows.
void DataSet::ativar()
{
    m_estado = EstadoDataSet::Navegando;
    m_cursor = m_visiveis.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visiveis.empty();
    emit aberto();
    emit estadoMudou();
    emit cursorMudou(m_cursor);
}

// Lists every row not marked Apagada, in storage order. Statuses [Inalterada, Apagada, Inserida]
// give [0, 2]. Any stored cursor is a position in this list.
void DataSet::reconstruirVisiveis()
{
    m_visiveis.clear();
    m_visiveis.reserve(m_linhas.size());
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].status != StatusLinha::Apagada)
            m_visiveis.push_back(int(i));
}

void DataSet::close()
{
    if (m_estado == EstadoDataSet::Inativo)
        return;
    // Going straight to Inativo drops any pending edit or insert. Field definitions stay, so
    // labels carry over to the next open.
    m_estado = EstadoDataSet::Inativo;
    m_linhas.clear();
    m_visiveis.clear();
    m_cursor = -1;
    m_eof = m_bof = true;
    emit fechado();
    emit estadoMudou();
}

void DataSet::first()
{
    // Every move posts a pending edit or insert first. If antesDeGravar throws, the cursor does
    // not move.
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    m_cursor = m_visiveis.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visiveis.empty();
    emit cursorMudou(m_cursor);
}

void DataSet::next()
{
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    m_bof = false;
    // At the last row only eof is set, with no move and no signal.
    if (m_cursor + 1 < int(m_visiveis.size())) {
        ++m_cursor;
        emit cursorMudou(m_cursor);
    } else {
        m_eof = true;
    }
}

void DataSet::prior()
{
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    m_eof = false;
    if (m_cursor > 0) {
        --m_cursor;
        emit cursorMudou(m_cursor);
    } else {
        m_bof = true;
    }
    // An empty dataset keeps eof set even after prior.
    if (m_visiveis.empty())
        m_eof = true;
}

void DataSet::last()
{
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    // Gives -1 when empty.
    m_cursor = int(m_visiveis.size()) - 1;
    m_eof = true;
    m_bof = m_visiveis.empty();
    emit cursorMudou(m_cursor);
}

void DataSet::moverPara(int linha)
{
    // An out-of-range or unchanged row does nothing, not even posting.
    if (linha < 0 || linha >= int(m_visiveis.size()) || linha == m_cursor)
        return;
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    m_cursor = linha;
    m_bof = m_eof = false;
    emit cursorMudou(m_cursor);
}

// Moves to the first visible row whose stored value matches under comparar; a pending edit buffer
// is not searched. An unknown field throws, and no match leaves the cursor where it was.
bool DataSet::locate(const QString& nomeCampo, const QVariant& valor, bool ignorarCaixa)
{
    const int c = indiceCampo(nomeCampo);
    if (c < 0)
        throw Erro(QStringLiteral("Field '%1' not found").arg(nomeCampo));
    for (size_t i = 0; i < m_visiveis.size(); ++i) {
        if (comparar(m_linhas[size_t(m_visiveis[i])].valores[size_t(c)], valor, ignorarCaixa)) {
            moverPara(int(i));
            // moverPara returns early when the match is already current, so the flags are cleared
            // here as well.
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

QVariant DataSet::valor(int linha, int campo) const
{
    // While editing, the current row reads from the buffer, so views show values not yet posted.
    if (linha == m_cursor && (m_estado == EstadoDataSet::Editando))
        return m_buffer.valores[size_t(campo)];
    if (linha < 0 || linha >= int(m_visiveis.size()) || campo < 0 || campo >= int(m_campos.size()))
        return QVariant();
    return m_linhas[size_t(m_visiveis[size_t(linha)])].valores[size_t(campo)];
}

// originais is filled only at a row's first change, so an unchanged row gives null here.
QVariant DataSet::valorAntigo(int linha, int campo) const
{
    if (linha < 0 || linha >= int(m_visiveis.size()) || campo < 0 || campo >= int(m_campos.size()))
        return QVariant();
    const Linha& l = m_linhas[size_t(m_visiveis[size_t(linha)])];
    return l.originais.empty() ? QVariant() : l.originais[size_t(campo)];
}

DataSet::StatusLinha DataSet::statusLinha(int linha) const
{
    if (linha < 0 || linha >= int(m_visiveis.size()))
        return StatusLinha::Inalterada;
    return m_linhas[size_t(m_visiveis[size_t(linha)])].status;
}

QVariant DataSet::valorCorrente(int campo) const
{
    if (campo < 0 || campo >= int(m_campos.size()))
        return QVariant();
    // During an edit or insert the buffer is the current row; for an insert it is the new row.
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        return m_buffer.valores[size_t(campo)];
    if (m_cursor < 0 || m_cursor >= int(m_visiveis.size()))
        return QVariant();
    return m_linhas[size_t(m_visiveis[size_t(m_cursor)])].valores[size_t(campo)];
}

QVariant DataSet::valorAntigoCorrente(int campo) const
{
    if (campo < 0 || campo >= int(m_campos.size()))
        return QVariant();
    // A row being inserted has no earlier value.
    if (m_estado == EstadoDataSet::Inserindo)
        return QVariant();
    if (m_cursor < 0 || m_cursor >= int(m_visiveis.size()))
        return QVariant();
    // The value before the current edit began.
    return m_linhas[size_t(m_visiveis[size_t(m_cursor)])].valores[size_t(campo)];
}

// Assigning while browsing starts an edit, which on an empty dataset becomes an insert. A closed
// dataset throws.
void DataSet::definirValorCorrente(int campo, const QVariant& v)
{
    if (m_estado == EstadoDataSet::Navegando)
        edit();
    if (m_estado != EstadoDataSet::Editando && m_estado != EstadoDataSet::Inserindo)
        throw Erro(QStringLiteral("Dataset not in edit or insert mode"));
    m_buffer.valores[size_t(campo)] = v;
    emit linhaAlterada(m_cursor);
}

void DataSet::edit()
{
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        return;
    if (m_estado == EstadoDataSet::Inativo)
        throw Erro(QStringLiteral("Cannot perform this operation on a closed dataset"));
    // With no current row, editing means inserting.
    if (m_cursor < 0) {
        insert();
        return;
    }
    // The whole row goes into the buffer, status and originais included, so post can keep both.
    m_buffer = m_linhas[size_t(m_visiveis[size_t(m_cursor)])];
    m_estado = EstadoDataSet::Editando;
    emit estadoMudou();
}

void DataSet::insert()
{
    if (m_estado == EstadoDataSet::Inativo)
        throw Erro(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    // The new row starts with every field null.
    m_buffer = Linha{};
    m_buffer.valores.assign(m_campos.size(), QVariant());
    m_buffer.status = StatusLinha::Inserida;
    // post places the new row at this visible index, in front of the row that was current; 0 when
    // empty.
    m_posicaoInsercao = m_cursor < 0 ? 0 : m_cursor;
    m_estado = EstadoDataSet::Inserindo;
    emit estadoMudou();
}

void DataSet::append()
{
    insert();
    // A position past every visible row makes post put the row at the end of m_linhas.
    m_posicaoInsercao = int(m_visiveis.size());
}

void DataSet::post()
{
    if (m_estado != EstadoDataSet::Editando && m_estado != EstadoDataSet::Inserindo)
        return;
    // The hook may throw to refuse the post; state and buffer stay as they were.
    if (antesDeGravar)
        antesDeGravar(*this);
    if (m_estado == EstadoDataSet::Editando) {
        Linha& atual = m_linhas[size_t(m_visiveis[size_t(m_cursor)])];
        bool mudou = false;
        for (size_t i = 0; i < m_campos.size(); ++i)
            if (!comparar(atual.valores[i], m_buffer.valores[i], false) || atual.valores[i].isNull() != m_buffer.valores[i].isNull())
                mudou = true;
        // Only a real change touches the row. An Inserida row stays Inserida, and originais are
        // taken only once, so several edits keep the values as loaded.
        if (mudou) {
            Linha nova = m_buffer;
            if (nova.status == StatusLinha::Inalterada)
                nova.status = StatusLinha::Modificada;
            if (nova.originais.empty())
                nova.originais = atual.valores;
            atual = std::move(nova);
        }
        m_estado = EstadoDataSet::Navegando;
        emit linhaAlterada(m_cursor);
    } else {
        // Visible [0,2] (row 1 deleted) and m_posicaoInsercao 1 give pos 2. The new row goes in at
        // m_linhas[2], the visible list becomes [0,2,3] and the cursor lands on index 1.
        Linha nova = m_buffer;
        nova.status = StatusLinha::Inserida;
        // Position in m_linhas: before the visible row at m_posicaoInsercao.
        size_t pos = m_linhas.size();
        if (m_posicaoInsercao >= 0 && m_posicaoInsercao < int(m_visiveis.size()))
            pos = size_t(m_visiveis[size_t(m_posicaoInsercao)]);
        m_linhas.insert(m_linhas.begin() + qsizetype(pos), std::move(nova));
        reconstruirVisiveis();
        m_cursor = 0;
        for (size_t i = 0; i < m_visiveis.size(); ++i)
            if (size_t(m_visiveis[i]) == pos)
                m_cursor = int(i);
        m_estado = EstadoDataSet::Navegando;
        m_eof = m_bof = false;
        emit linhasMudaram();
        emit cursorMudou(m_cursor);
    }
    m_buffer = Linha{};
    emit estadoMudou();
}

// Nothing entered m_linhas during an insert, so cancelling leaves the cursor on the row that was
// current.
void DataSet::cancel()
{
    if (m_estado != EstadoDataSet::Editando && m_estado != EstadoDataSet::Inserindo)
        return;
    m_estado = EstadoDataSet::Navegando;
    m_buffer = Linha{};
    emit linhaAlterada(m_cursor);
    emit estadoMudou();
}

// Deletes the current row. Rows that are Inserida, or any row when updates are not cached, are
// removed outright. Otherwise the row is marked Apagada, keeping its loaded values for OLD_
// parameters in the delete SQL.
void DataSet::apagar()
{
    if (m_estado == EstadoDataSet::Inserindo) {
        cancel();
        return;
    }
    if (m_estado == EstadoDataSet::Editando)
        cancel();
    if (m_cursor < 0)
        throw Erro(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const size_t idx = size_t(m_visiveis[size_t(m_cursor)]);
    Linha& l = m_linhas[idx];
    if (l.status == StatusLinha::Inserida || !m_cached) {
        m_linhas.erase(m_linhas.begin() + qsizetype(idx));
    } else {
        if (l.originais.empty())
            l.originais = l.valores;
        l.status = StatusLinha::Apagada;
    }
    reconstruirVisiveis();
    // The cursor falls back to the new last row, or -1 when none remain.
    if (m_cursor >= int(m_visiveis.size()))
        m_cursor = int(m_visiveis.size()) - 1;
    m_eof = m_visiveis.empty();
    emit linhasMudaram();
    emit cursorMudou(m_cursor);
}

// Counts rows marked Apagada too, though they are not visible.
bool DataSet::atualizacoesPendentes() const
{
    for (const auto& l : m_linhas)
        if (l.status != StatusLinha::Inalterada)
            return true;
    return false;
}

bool DataSet::modificado() const
{
    return m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo || atualizacoesPendentes();
}

// Settles cached changes: drops deleted rows, marks the rest Inalterada and forgets their
// originals. cursorMudou is not emitted here.
void DataSet::commitUpdates()
{
    std::vector<Linha> restantes;
    restantes.reserve(m_linhas.size());
    for (auto& l : m_linhas) {
        if (l.status == StatusLinha::Apagada)
            continue;
        l.status = StatusLinha::Inalterada;
        l.originais.clear();
        restantes.push_back(std::move(l));
    }
    m_linhas = std::move(restantes);
    reconstruirVisiveis();
    if (m_cursor >= int(m_visiveis.size()))
        m_cursor = int(m_visiveis.size()) - 1;
    emit linhasMudaram();
}

// Undoes cached changes: drops inserted rows and restores the loaded values of modified and
// deleted rows, so deleted rows become visible again.
void DataSet::cancelUpdates()
{
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        cancel();
    std::vector<Linha> restantes;
    for (auto& l : m_linhas) {
        if (l.status == StatusLinha::Inserida)
            continue;
        if (!l.originais.empty())
            l.valores = l.originais;
        l.originais.clear();
        l.status = StatusLinha::Inalterada;
        restantes.push_back(std::move(l));
    }
    m_linhas = std::move(restantes);
    reconstruirVisiveis();
    if (m_cursor >= int(m_visiveis.size()))
        m_cursor = int(m_visiveis.size()) - 1;
    // Rows that reappear on an emptied view put the cursor back on the first one.
    if (m_cursor < 0 && !m_visiveis.empty())
        m_cursor = 0;
    m_eof = m_visiveis.empty();
    emit linhasMudaram();
    emit cursorMudou(m_cursor);
}

// ===========================================================================
// ClientDataSet

void ClientDataSet::adicionarCampo(const QString& nome, TipoCampo tipo)
{
    // Appends a definition, normally before criar. Duplicate names are allowed, but lookups find
    // the first.
    DefinicaoCampo d;
    d.nome = nome;
    d.rotulo = nome;
    d.tipo = tipo;
    m_campos.push_back(d);
}

void ClientDataSet::criar()
{
    // close keeps the field definitions, so the dataset opens with the declared fields, no rows
    // and the cursor at -1.
    close();
    carregar({});
    ativar();
}

// ===========================================================================
// Query

Query::Query(QString nomeBanco, QObject* parent) : DataSet(parent), m_nomeBanco(std::move(nomeBanco)) {}
Query::~Query() = default;

// Resolved by name on every call, so it follows re-registration; throws when the name is unknown.
Conexao& Query::conexao() const { return Conexao::porNome(m_nomeBanco); }

void Query::setSql(const QStringList& linhas)
{
    // Closes the open result and marks the translation stale. Parameter values survive by name at
    // the next traduzir.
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
    // Per-thread translations keyed by the whole text, cleared wholesale at 2048 entries to bound
    // memory. A later insert or clear on the thread can invalidate the returned reference, so
    // callers copy it at once.
    thread_local QHash<QString, SqlTraduzido> cache;
    auto it = cache.constFind(sql);
    if (it != cache.cend())
        return *it;
    if (cache.size() >= 2048)
        cache.clear();
    return *cache.insert(sql, traduzirParametros(sql));
}
} // namespace

// Rebuilds the parameter list in order of first appearance. A parameter with the same name from
// the last list keeps its value and type.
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
    // Translating here makes parameters exist right after setSql, before any execution.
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

// Collects each parameter's OID and text. Null values stay nullptr and go as SQL NULL.
// textoServidor may throw before anything is sent, and the caller owns the returned result.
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
    // Needs a result with rows; a command such as UPDATE without RETURNING throws here.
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
                v[size_t(j)] = converter(PQgetvalue(r, i, j), PQgetlength(r, i, j), oids[size_t(j)]);
    }
    PQclear(r);
    // Runs before carregar and ativar so screen settings for matching field names carry over; the
    // close above kept the old definitions.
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
    // PQcmdTuples is empty for commands without a row count, giving 0.
    m_afetadas = (t && *t) ? std::atoi(t) : 0;
    PQclear(r);
}

// Reopens and returns to the same visible index, clamped to the new row count. A cursor of 0 or -1
// stays on the first row that ativar chose.
void Query::refresh()
{
    const int pos = m_cursor;
    open();
    if (pos > 0)
        moverPara(qMin(pos, recordCount() - 1));
}

// Runs one update statement in a temporary Query on the same database. Each parameter named after
// a field gets that field's type and value. An "OLD_" prefix takes the loaded value, falling back
// to current values when the row has none, as with inserted rows. Parameters matching no field
// stay null. Example: "UPDATE t SET NOME = :NOME WHERE ID = :OLD_ID".
void Query::executarAtualizacao(const QStringList& sql, const Linha& linha)
{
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
        if (c < 0)
            continue;
        const auto& origem = antigo && !linha.originais.empty() ? linha.originais : linha.valores;
        p.setTipo(m_campos[size_t(c)].tipo);
        p.setValue(origem[size_t(c)]);
    }
    q.execSql();
}

// Posts any pending edit, then runs the modify, insert or delete SQL for each changed row in
// storage order. Statuses are left alone; the owner follows with commitUpdates or cancelUpdates. A
// throw stops partway, after earlier statements have run.
void Query::applyUpdates()
{
    if (!m_update)
        throw Erro(QStringLiteral("No update object for cached updates"));
    if (m_estado == EstadoDataSet::Editando || m_estado == EstadoDataSet::Inserindo)
        post();
    for (const auto& l : m_linhas) {
        switch (l.status) {
        case StatusLinha::Inalterada: break;
        case StatusLinha::Modificada: executarAtualizacao(m_update->modifySql, l); break;
        case StatusLinha::Inserida: executarAtualizacao(m_update->insertSql, l); break;
        case StatusLinha::Apagada: executarAtualizacao(m_update->deleteSql, l); break;
        }
    }
}

// Runs each command list as its own Query inside emTransacao on the named connection. The optional
// vincular gets each query and its index to bind parameters before it runs.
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
