#include "Conexao.h"

#include <libpq-fe.h>

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstring>

namespace vorta::db {

namespace {

QMutex& mutexRegistro()
{
    static QMutex m;
    return m;
}

QHash<QString, Conexao*>& registro()
{
    static QHash<QString, Conexao*> r;
    return r;
}

std::atomic<unsigned> g_serie{0};
// Bumped whenever a name is registered or removed, so that a thread's last
// lookup can be reused without taking the lock.
std::atomic<quint64> g_geracaoRegistro{1};

} // namespace

// ===========================================================================
// Conexao

Conexao::Conexao(QString nomeBanco) : m_nome(std::move(nomeBanco)), m_serie(++g_serie)
{
    QMutexLocker l(&mutexRegistro());
    registro().insert(m_nome.toUpper(), this);
    ++g_geracaoRegistro;
}

Conexao::~Conexao()
{
    fechar();
    QMutexLocker l(&mutexRegistro());
    auto it = registro().find(m_nome.toUpper());
    if (it != registro().end() && it.value() == this)
        registro().erase(it);
    ++g_geracaoRegistro;
}

Conexao* Conexao::procurar(const QString& nomeBanco)
{
    thread_local struct {
        QString nome;
        Conexao* conexao = nullptr;
        quint64 geracao = 0;
    } ultima;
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
    throw Erro(QStringLiteral("Unknown database name: %1").arg(nomeBanco));
}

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
    fechar();
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    if (!c || PQstatus(c) != CONNECTION_OK) {
        const QString msg = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QStringLiteral("out of memory");
        if (c)
            PQfinish(c);
        throw ErroBanco(msg, QStringLiteral("08001"));
    }
    PQsetClientEncoding(c, "UTF8");
    m_conn = c;
    m_propria = true;
    m_preparados.clear();
    if (aposConectar) {
        try {
            aposConectar(*this);
        } catch (...) {
            fechar();
            throw;
        }
    }
}

void Conexao::adotar(PGconn* handle)
{
    fechar();
    m_conn = handle;
    m_propria = false;
    m_preparados.clear();
    if (m_conn && PQclientEncoding(m_conn) != pg_char_to_encoding("UTF8"))
        PQsetClientEncoding(m_conn, "UTF8");
}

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
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Conexao::executarDireto(const char* sql)
{
    if (!m_conn)
        throw ErroBanco(QStringLiteral("Database %1 is not connected").arg(m_nome), QStringLiteral("08003"));
    PGresult* r = PQexec(m_conn, sql);
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        lancarErro(r);
    PQclear(r);
}

void Conexao::iniciarTransacao() { executarDireto("BEGIN"); }
void Conexao::confirmar() { executarDireto("COMMIT"); }
void Conexao::desfazer() { executarDireto("ROLLBACK"); }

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

PGresult* Conexao::executarPreparado(const QByteArray& sql, int nParams, const unsigned* tipos,
                                     const char* const* valores, const int* tamanhos, const int* formatos)
{
    if (!m_conn)
        throw ErroBanco(QStringLiteral("Database %1 is not connected").arg(m_nome), QStringLiteral("08003"));
    const QByteArray tiposChave(reinterpret_cast<const char*>(tipos), qsizetype(sizeof(unsigned) * size_t(nParams)));

    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        QByteArray nome;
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
        PGresult* r = PQexecPrepared(m_conn, nome.constData(), nParams, valores, tamanhos, formatos, 0);
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK)
            return r;
        const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        // Somebody else (the host, a DISCARD ALL) dropped our prepared
        // statement: prepare it again once.
        if (tentativa == 0 && estado && std::strcmp(estado, "26000") == 0) {
            PQclear(r);
            m_preparados.remove(sql);
            continue;
        }
        lancarErro(r);
    }
    throw ErroBanco(QStringLiteral("Prepared statement lost"), QStringLiteral("26000"));
}

} // namespace vorta::db
