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

#include <functional>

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
    void adotar(PGconn* handle);
    // Forgets the handle without closing it (adopted) or closes it (owned).
    void fechar();
    bool conectado() const { return m_conn != nullptr; }
    bool adotada() const { return m_conn && !m_propria; }
    PGconn* handle() const { return m_conn; }

    // The parameter list, one "NAME=VALUE" per line.
    QStringList& parametros() { return m_parametros; }
    const QStringList& parametros() const { return m_parametros; }
    QString parametro(const QString& nome) const;

    std::function<void(Conexao&)> aposConectar;

    // Explicit transactions.
    bool emTransacao() const;
    void iniciarTransacao();
    void confirmar();
    void desfazer();

    // Runs a statement with text parameters (already translated to $n) as a
    // prepared statement of this connection. The caller owns the result.
    PGresult* executarPreparado(const QByteArray& sql, int nParams, const unsigned* tipos,
                                const char* const* valores, const int* tamanhos, const int* formatos);
    // Runs a plain statement without parameters.
    void executarDireto(const char* sql);

    // Throws ErroBanco with the server's message of this result.
    [[noreturn]] void lancarErro(PGresult* res) const;

private:
    QString m_nome;
    PGconn* m_conn = nullptr;
    bool m_propria = false;
    QStringList m_parametros;
    struct Preparado {
        QByteArray tipos; // parameter type OIDs as prepared
        QByteArray nome;
    };
    QHash<QByteArray, QList<Preparado>> m_preparados; // by statement text
    unsigned m_serie;
    unsigned m_contador = 0;
};

// ---------------------------------------------------------------------------
// Transactions: start one only when none is running; the owner commits; any
// error rolls back and is raised again.

template <class F>
void emTransacao(Conexao& c, F&& corpo)
{
    const bool dono = !c.emTransacao();
    if (dono)
        c.iniciarTransacao();
    try {
        corpo();
        if (dono && c.emTransacao())
            c.confirmar();
    } catch (...) {
        if (c.emTransacao())
            c.desfazer();
        throw;
    }
}

} // namespace vorta::db
