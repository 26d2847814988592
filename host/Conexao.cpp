#include "Conexao.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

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

// The host may unload the library and load it again into the same session;
// the counters above then start over, so every load draws its own mark for
// the names of the statements it prepares.
const QByteArray& prefixoCarga()
{
    static const QByteArray prefixo =
        "vq" + QByteArray::number(QRandomGenerator::system()->generate64() & 0xffffffffffffULL, 36) + '_';
    return prefixo;
}

// The statement a thread ran last, by connection, text and parameter types,
// with its prepared name: a lookup repeated in a loop finds it without
// hashing the text. Any change to any connection's statements (a new
// generation) makes it stale. The text kept here holds its data, so equal
// data pointers mean equal text.
std::atomic<quint64> g_geracaoPreparados{1};
struct UltimoPreparado {
    const void* conexao = nullptr;
    quint64 geracao = 0;
    QByteArray sql;
    QByteArray tipos;
    QByteArray nome;
};
thread_local UltimoPreparado t_ultimoPreparado;

bool estadoSql(const PGresult* r, const char* estado)
{
    const char* s = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return s && std::strcmp(s, estado) == 0;
}

} // namespace

// ===========================================================================
// Conexao

Conexao::Conexao(QString nomeBanco)
    : m_nome(std::move(nomeBanco)), m_prefixo(prefixoCarga() + QByteArray::number(++g_serie) + '_')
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
    // Queries mostly carry the very same shared name string.
    if (ultima.geracao == geracao
        && ((ultima.nome.constData() == nomeBanco.constData() && ultima.nome.size() == nomeBanco.size())
            || ultima.nome.compare(nomeBanco, Qt::CaseInsensitive) == 0))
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
    trocarCodificacao(c, "UTF8");
    m_conn = c;
    m_propria = true;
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
    if (!handle)
        return;
    m_conn = handle;
    m_propria = false;
    m_codificacaoHost = PQclientEncoding(handle);
    if (m_codificacaoHost != pg_char_to_encoding("UTF8"))
        trocarCodificacao(handle, "UTF8");
}

void Conexao::fechar()
{
    if (m_conn && m_propria)
        PQfinish(m_conn);
    else if (m_conn)
        devolverSessaoAdotada();
    m_conn = nullptr;
    m_propria = false;
    m_codificacaoHost = -1;
    m_preparados.clear();
    ++g_geracaoPreparados;
    esquecerTransacao();
}

void Conexao::devolverSessaoAdotada() noexcept
{
    // The session is the host's: leave it as it was handed over. Nothing here
    // may fail the host's own open transaction, so only the statements we
    // prepared that are still there are dropped (DEALLOCATE itself is not
    // transactional); a name of the host's that clashed with ours is not
    // touched, as we never prepared under it.
    if (PQstatus(m_conn) != CONNECTION_OK)
        return;
    const PGTransactionStatusType st = PQtransactionStatus(m_conn);
    if (st != PQTRANS_IDLE && st != PQTRANS_INTRANS)
        return; // a failed transaction refuses every command but ROLLBACK
    QByteArrayList nossos;
    for (const QList<Preparado>& variantes : std::as_const(m_preparados))
        for (const Preparado& p : variantes)
            nossos << p.nome;
    if (!nossos.isEmpty()) {
        // Our names are letters, digits and underscores: safe in an array
        // literal, which still travels as a bound value.
        const QByteArray lista = '{' + nossos.join(',') + '}';
        const char* valores[] = {lista.constData()};
        ++m_comandosEnviados;
        PGresult* r = PQexecParams(m_conn, "select name from pg_prepared_statements where name = any($1::text[])", 1,
                                   nullptr, valores, nullptr, nullptr, 0);
        if (PQresultStatus(r) == PGRES_TUPLES_OK) {
            for (int i = 0; i < PQntuples(r); ++i) {
                char* nome = PQescapeIdentifier(m_conn, PQgetvalue(r, i, 0), size_t(PQgetlength(r, i, 0)));
                if (!nome)
                    continue;
                PQclear(enviar((QByteArray("DEALLOCATE ") + nome).constData()));
                PQfreemem(nome);
            }
        }
        PQclear(r);
    }
    if (m_codificacaoHost >= 0 && PQclientEncoding(m_conn) != m_codificacaoHost)
        trocarCodificacao(m_conn, pg_encoding_to_char(m_codificacaoHost));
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
    executarComandos(sql, 1);
}

void Conexao::executarComandos(const char* sql, unsigned comandos)
{
    PGresult* r = enviar(sql, comandos);
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        lancarErro(r);
    PQclear(r);
}

PGresult* Conexao::enviar(const char* sql, unsigned comandos)
{
    m_comandosEnviados += comandos;
    return PQexec(m_conn, sql);
}

void Conexao::trocarCodificacao(PGconn* c, const char* codificacao)
{
    // libpq runs a SET for it.
    ++m_comandosEnviados;
    PQsetClientEncoding(c, codificacao);
}

PGresult* Conexao::descrever(const QByteArray& sql, int nParams, const unsigned* tipos)
{
    if (!m_conn)
        throw ErroBanco(QStringLiteral("Database %1 is not connected").arg(m_nome), QStringLiteral("08003"));
    ++m_comandosEnviados;
    PGresult* r = PQprepare(m_conn, "", sql.constData(), nParams, reinterpret_cast<const Oid*>(tipos));
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        lancarErro(r);
    PQclear(r);
    ++m_comandosEnviados;
    r = PQdescribePrepared(m_conn, "");
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        lancarErro(r);
    return r;
}

void Conexao::esquecerTransacao()
{
    m_condenada = false;
    m_causaFalha.clear();
    m_pontos = 0;
    m_aposConfirmar.clear();
}

void Conexao::registrarAposConfirmar(std::function<void()> acao)
{
    if (acao)
        m_aposConfirmar.push_back(std::move(acao));
}

void Conexao::executarAposConfirmar(std::vector<std::function<void()>> acoes) noexcept
{
    for (auto& acao : acoes) {
        try {
            acao();
        } catch (const std::exception& e) {
            qCritical("%s: an after-commit action failed: %s", qPrintable(m_nome), e.what());
        } catch (...) {
            qCritical("%s: an after-commit action failed", qPrintable(m_nome));
        }
    }
}

void aposConfirmar(Conexao& c, std::function<void()> acao)
{
    if (!acao)
        return;
    if (c.emTransacao())
        c.registrarAposConfirmar(std::move(acao));
    else
        acao();
}

void Conexao::iniciarTransacao()
{
    executarDireto("BEGIN");
    esquecerTransacao();
}

void Conexao::confirmar()
{
    if (!m_conn)
        throw ErroBanco(QStringLiteral("Database %1 is not connected").arg(m_nome), QStringLiteral("08003"));
    if (PQstatus(m_conn) != CONNECTION_OK) {
        esquecerTransacao();
        throw ErroBanco(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(), QStringLiteral("08006"));
    }
    if (!emTransacao())
        throw ErroBanco(QCoreApplication::translate("vorta::db::Conexao",
                                                    "Não há transação em andamento para confirmar; nada foi gravado."),
                        QStringLiteral("25P01"));
    if (m_condenada || PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
        // The server would answer COMMIT with ROLLBACK and no error.
        const QString causa = m_causaFalha;
        desfazerAposErro();
        QString msg = QCoreApplication::translate(
            "vorta::db::Conexao", "A transação foi desfeita porque um comando dentro dela falhou; nada foi gravado.");
        if (!causa.isEmpty())
            msg += QLatin1Char('\n') + causa;
        throw ErroBanco(msg, QStringLiteral("25P02"));
    }
    std::vector<std::function<void()>> acoes = std::move(m_aposConfirmar);
    m_aposConfirmar.clear();
    PGresult* r = enviar("COMMIT");
    esquecerTransacao();
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        lancarErro(r);
    const bool confirmada = std::strcmp(PQcmdStatus(r), "COMMIT") == 0;
    PQclear(r);
    if (!confirmada)
        throw ErroBanco(
            QCoreApplication::translate("vorta::db::Conexao", "O servidor desfez a transação; nada foi gravado."),
            QStringLiteral("40000"));
    executarAposConfirmar(std::move(acoes));
}

void Conexao::desfazerAposErro() noexcept
{
    esquecerTransacao();
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK || PQtransactionStatus(m_conn) == PQTRANS_IDLE)
        return;
    PQclear(enviar("ROLLBACK"));
}

void Conexao::condenarTransacao(std::exception_ptr erro) noexcept
{
    m_condenada = true;
    if (!m_causaFalha.isEmpty())
        return;
    try {
        std::rethrow_exception(erro);
    } catch (const Erro& e) {
        m_causaFalha = e.mensagem();
    } catch (const std::exception& e) {
        m_causaFalha = QString::fromUtf8(e.what());
    } catch (...) {
    }
}

Conexao::PontoDeSalvamento Conexao::criarPontoDeSalvamento()
{
    PontoDeSalvamento p;
    p.nome = "vorta_ponto_" + QByteArray::number(++m_pontos);
    p.condenada = m_condenada;
    p.causa = m_causaFalha;
    p.aposConfirmar = m_aposConfirmar.size();
    executarDireto(("SAVEPOINT " + p.nome).constData());
    return p;
}

void Conexao::liberarPontoDeSalvamento(const PontoDeSalvamento& p)
{
    if (m_conn && PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
        // A statement failed and was swallowed inside: undo just that part,
        // and say so.
        const QString causa = m_causaFalha;
        voltarAoPontoDeSalvamento(p);
        throw ErroBanco(causa.isEmpty() ? QCoreApplication::translate("vorta::db::Conexao",
                                                                      "Um comando falhou; nada dele foi gravado.")
                                        : causa,
                        QStringLiteral("25P02"));
    }
    executarDireto(("RELEASE SAVEPOINT " + p.nome).constData());
}

void Conexao::voltarAoPontoDeSalvamento(const PontoDeSalvamento& p) noexcept
{
    if (!m_conn)
        return;
    PGresult* r = enviar(("ROLLBACK TO SAVEPOINT " + p.nome + "; RELEASE SAVEPOINT " + p.nome).constData(), 2);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    // What was to follow the undone statements goes with them.
    if (m_aposConfirmar.size() > p.aposConfirmar)
        m_aposConfirmar.resize(p.aposConfirmar);
    if (ok) {
        m_condenada = p.condenada;
        m_causaFalha = p.causa;
    } else {
        // Could not go back: the transaction as a whole must not commit.
        m_condenada = true;
    }
}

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
    // Kept for the message of a commit that this failure will refuse, in
    // case somebody catches this and goes on.
    if (m_causaFalha.isEmpty() && m_conn && PQtransactionStatus(m_conn) == PQTRANS_INERROR)
        m_causaFalha = msg;
    throw ErroBanco(msg, estado);
}

QByteArray Conexao::preparar(const QByteArray& sql, int nParams, const unsigned* tipos)
{
    // Inside a transaction a failed PREPARE would abort it; a name that is
    // taken (42P05: a session that outlived an earlier load, or a host that
    // uses names like ours) is then retried under a savepoint.
    const bool emBloco = PQtransactionStatus(m_conn) == PQTRANS_INTRANS;
    for (int tentativa = 0;; ++tentativa) {
        const QByteArray nome = m_prefixo + QByteArray::number(++m_contador);
        if (emBloco)
            executarDireto("SAVEPOINT vorta_preparo");
        ++m_comandosEnviados;
        PGresult* p = PQprepare(m_conn, nome.constData(), sql.constData(), nParams, reinterpret_cast<const Oid*>(tipos));
        if (PQresultStatus(p) == PGRES_COMMAND_OK) {
            PQclear(p);
            if (emBloco)
                executarDireto("RELEASE SAVEPOINT vorta_preparo");
            return nome;
        }
        if (tentativa < 64 && estadoSql(p, "42P05")) {
            PQclear(p);
            if (emBloco)
                executarComandos("ROLLBACK TO SAVEPOINT vorta_preparo; RELEASE SAVEPOINT vorta_preparo", 2);
            continue;
        }
        lancarErro(p);
    }
}

PGresult* Conexao::executarPreparado(const QByteArray& sql, int nParams, const unsigned* tipos,
                                     const char* const* valores, const int* tamanhos, const int* formatos)
{
    if (!m_conn)
        throw ErroBanco(QStringLiteral("Database %1 is not connected").arg(m_nome), QStringLiteral("08003"));
    const qsizetype bytesTipos = qsizetype(sizeof(unsigned) * size_t(nParams));

    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        QByteArray nome;
        UltimoPreparado& ultimo = t_ultimoPreparado;
        const quint64 geracao = g_geracaoPreparados.load(std::memory_order_acquire);
        if (ultimo.conexao == this && ultimo.geracao == geracao && ultimo.sql.constData() == sql.constData()
            && ultimo.sql.size() == sql.size() && ultimo.tipos.size() == bytesTipos
            && std::memcmp(ultimo.tipos.constData(), tipos, size_t(bytesTipos)) == 0) {
            nome = ultimo.nome;
        } else {
            QList<Preparado>& variantes = m_preparados[sql];
            for (const Preparado& p : std::as_const(variantes))
                if (p.tipos.size() == bytesTipos && std::memcmp(p.tipos.constData(), tipos, size_t(bytesTipos)) == 0)
                    nome = p.nome;
            if (nome.isEmpty()) {
                nome = preparar(sql, nParams, tipos);
                m_preparados[sql].append({QByteArray(reinterpret_cast<const char*>(tipos), bytesTipos), nome});
                ++g_geracaoPreparados;
            }
            ultimo.conexao = this;
            ultimo.geracao = g_geracaoPreparados.load(std::memory_order_acquire);
            ultimo.sql = sql;
            ultimo.tipos = QByteArray(reinterpret_cast<const char*>(tipos), bytesTipos);
            ultimo.nome = nome;
        }
        ++m_comandosEnviados;
        PGresult* r = PQexecPrepared(m_conn, nome.constData(), nParams, valores, tamanhos, formatos, 0);
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK)
            return r;
        // Somebody else (the host, a DISCARD ALL) dropped our prepared
        // statement: prepare it again once. Inside a transaction the failure
        // has already aborted it, and the error must stand.
        if (tentativa == 0 && estadoSql(r, "26000") && PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
            PQclear(r);
            m_preparados.remove(sql);
            ++g_geracaoPreparados;
            continue;
        }
        lancarErro(r);
    }
    throw ErroBanco(QStringLiteral("Prepared statement lost"), QStringLiteral("26000"));
}

} // namespace vorta::db
