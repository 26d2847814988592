#pragma once
// Named connections over libpq and explicit transactions.
//
// A connection either owns its PGconn (abrir) or shares one that somebody
// else opened and keeps (adotar, the host's session). Every statement runs as
// a prepared statement of its connection.

#include "Erros.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <vector>

struct pg_conn;
typedef struct pg_conn PGconn;
struct pg_result;
typedef struct pg_result PGresult;

namespace vorta::db {

inline constexpr const char* kDataBase = "Data_Base";

class Conexao {
public:
    explicit Conexao(QString nomeBanco);
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    // The connection registered under this name (case-insensitive); throws
    // when none is.
    static Conexao& porNome(const QString& nomeBanco);
    static Conexao* procurar(const QString& nomeBanco);

    const QString& nomeBanco() const { return m_nome; }

    // Opens a connection of its own from a libpq connection string, then runs
    // aposConectar on it.
    void abrir(const QString& conninfo);
    // Shares an open session owned by somebody else; aposConectar does not run.
    // The session's client encoding is switched to UTF8 for as long as it is
    // held.
    void adotar(PGconn* handle);
    // Closes a session of its own. An adopted one is handed back as it came:
    // the statements prepared on it are dropped and its client encoding is
    // restored, and the handle stays open.
    void fechar();
    bool conectado() const { return m_conn != nullptr; }
    bool adotada() const { return m_conn && !m_propria; }
    PGconn* handle() const { return m_conn; }

    // The parameter list, one "NAME=VALUE" per line.
    QStringList& parametros() { return m_parametros; }
    const QStringList& parametros() const { return m_parametros; }
    QString parametro(const QString& nome) const;

    std::function<void(Conexao&)> aposConectar;

    // Explicit transactions. Use emTransacao() rather than these.
    bool emTransacao() const;
    void iniciarTransacao();
    // Commits, or raises when nothing was committed: a transaction in which a
    // statement failed (or a joined block raised) is rolled back and raises;
    // so does a COMMIT that the server answers with anything but COMMIT.
    void confirmar();
    // Rolls back without raising: the error that led here is the one that
    // travels on.
    void desfazerAposErro() noexcept;
    // A block that joined the running transaction failed; whoever owns the
    // transaction may no longer commit it, even if its code went on.
    void condenarTransacao(std::exception_ptr erro) noexcept;

    // Work that must wait until the running transaction committed (see
    // aposConfirmar below). A rollback, a failed commit or closing the
    // connection drops it unrun.
    void registrarAposConfirmar(std::function<void()> acao);

    // Savepoints for helpers that tolerate a failing statement inside
    // somebody's transaction (see emPontoDeSalvamento).
    struct PontoDeSalvamento {
        QByteArray nome;
        bool condenada = false;
        QString causa;
        size_t aposConfirmar = 0; // hooks registered before it
    };
    PontoDeSalvamento criarPontoDeSalvamento();
    void liberarPontoDeSalvamento(const PontoDeSalvamento& p);
    void voltarAoPontoDeSalvamento(const PontoDeSalvamento& p) noexcept;

    // Runs a statement with text parameters (already translated to $n) as a
    // prepared statement of this connection. The caller owns the result.
    PGresult* executarPreparado(const QByteArray& sql, int nParams, const unsigned* tipos,
                                const char* const* valores, const int* tamanhos, const int* formatos);
    // Runs one plain statement without parameters.
    void executarDireto(const char* sql);

    // The columns a statement would return, from the server's description
    // of it prepared as the unnamed statement (so none of ours or of a
    // host's is replaced); it is not run. The caller owns the result.
    PGresult* descrever(const QByteArray& sql, int nParams, const unsigned* tipos);

    // Requests this connection object has sent to the server and waited
    // for, since it was made: every statement run (prepared or plain, BEGIN,
    // COMMIT, ROLLBACK, savepoints), every PREPARE, description and
    // DEALLOCATE, and the client-encoding switches. A text that holds two
    // commands counts two. It only grows, across fechar and abrir: callers
    // compare two readings. Read it on the thread that uses the connection.
    quint64 comandosEnviados() const { return m_comandosEnviados; }

    // Names of the statements this connection prepares start with this; it
    // is unique to this load of the library and this connection object, so a
    // session that outlives a load never holds one of ours by chance.
    const QByteArray& prefixoPreparados() const { return m_prefixo; }

    // Throws ErroBanco with the server's message of this result.
    [[noreturn]] void lancarErro(PGresult* res) const;

private:
    QByteArray preparar(const QByteArray& sql, int nParams, const unsigned* tipos);
    void devolverSessaoAdotada() noexcept;
    void esquecerTransacao();
    void executarAposConfirmar(std::vector<std::function<void()>> acoes) noexcept;
    // The plain requests go through these and count themselves; prepares,
    // prepared executions and descriptions count where they are sent.
    PGresult* enviar(const char* sql, unsigned comandos = 1);
    void executarComandos(const char* sql, unsigned comandos);
    void trocarCodificacao(PGconn* c, const char* codificacao);

    QString m_nome;
    PGconn* m_conn = nullptr;
    bool m_propria = false;
    QStringList m_parametros;
    struct Preparado {
        QByteArray tipos; // parameter type OIDs as prepared
        QByteArray nome;
    };
    QHash<QByteArray, QList<Preparado>> m_preparados; // by statement text
    QByteArray m_prefixo;
    unsigned m_contador = 0;
    unsigned m_pontos = 0;
    int m_codificacaoHost = -1; // the adopted session's client encoding
    // The running transaction may not be committed (a joined block failed),
    // and the first failure seen inside it, for the message.
    bool m_condenada = false;
    mutable QString m_causaFalha;
    std::vector<std::function<void()>> m_aposConfirmar;
    quint64 m_comandosEnviados = 0;
};

// Runs acao once the work of the running transaction is committed: at once
// when no transaction is running, else right after the owner's successful
// COMMIT (in the order registered, on the thread that committed). It never
// runs when the transaction rolls back, fails to commit, or when the
// savepoint it was registered under is rolled back. What must not see
// uncommitted rows, or must not happen for rows that were never written
// (a label job, a message to another session), goes through here. The
// action must not throw: the commit has already happened, so an exception
// is logged, never reported as the transaction's failure.
void aposConfirmar(Conexao& c, std::function<void()> acao);

// ---------------------------------------------------------------------------
// Transactions: one is started only when none is running, and only the code
// that started it (the owner) ends it: it commits at the end, and any error
// rolls back once and is raised again. A nested call joins the running
// transaction; when its block fails it raises and marks the transaction so
// that the owner cannot commit it, even if the owner's code catches the
// error. A statement that failed and was swallowed makes the commit roll
// back and raise. When the call returns, the work is committed.

template <class F>
void emTransacao(Conexao& c, F&& corpo)
{
    if (c.emTransacao()) {
        try {
            corpo();
        } catch (...) {
            c.condenarTransacao(std::current_exception());
            throw;
        }
        return;
    }
    c.iniciarTransacao();
    try {
        corpo();
    } catch (...) {
        c.desfazerAposErro();
        throw;
    }
    c.confirmar();
}

// Runs corpo so that a failure inside it undoes only its own statements and
// leaves the running transaction usable; the error still reaches the caller,
// who may catch it and go on. Outside a transaction each statement commits
// on its own and corpo simply runs.
template <class F>
void emPontoDeSalvamento(Conexao& c, F&& corpo)
{
    if (!c.emTransacao()) {
        corpo();
        return;
    }
    const Conexao::PontoDeSalvamento ponto = c.criarPontoDeSalvamento();
    try {
        corpo();
    } catch (...) {
        c.voltarAoPontoDeSalvamento(ponto);
        throw;
    }
    c.liberarPontoDeSalvamento(ponto);
}

} // namespace vorta::db
