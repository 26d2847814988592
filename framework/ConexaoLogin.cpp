/*
 * Builds the libpq options for a login that only checks a person's credentials, and opens a second
 * libpq connection with them. opcoesConexaoLogin copies the live reference connection's non-empty
 * options, or, when the reference has no handle, its host, port and database name parameters. It
 * then appends a default timeout, the typed user, an empty password file, an application name and
 * the encoding. conectar turns these into the null-terminated key and value arrays libpq reads and
 * adds the typed password last. It keeps the handle only when the connection reached
 * CONNECTION_OK; desconectar finishes it, and the destructor calls desconectar.
 */
#include "ConexaoLogin.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstring>

namespace vorta {

namespace {

// Overwrites a buffer that held a secret before it is freed.
void apagar(QByteArray& b)
{
    if (!b.isEmpty()) {
        // Writes through a volatile pointer cannot be dropped as dead stores, so the zeroing
        // really happens before clear() releases the buffer.
        volatile char* p = b.data();
        for (qsizetype i = 0; i < b.size(); ++i)
            p[i] = 0;
    }
    b.clear();
}

// Options of the reference session that the check sets itself.
bool substituida(const char* chave)
{
    // Keys in this list are left out of the copy because opcoesConexaoLogin appends them
    // afterwards with the check's own values, so each of them appears once.
    for (const char* c : {"user", "password", "passfile", "application_name", "fallback_application_name",
                          "client_encoding"})
        if (std::strcmp(chave, c) == 0)
            return true;
    return false;
}

} // namespace

std::vector<std::pair<QByteArray, QByteArray>> opcoesConexaoLogin(const db::Conexao& referencia,
                                                                  const QString& usuario)
{
    std::vector<std::pair<QByteArray, QByteArray>> opcoes;
    // A live handle gives the options libpq actually used for the reference session; without one
    // only the configured server, port and database are known.
    if (PGconn* c = referencia.handle()) {
        if (PQconninfoOption* lista = PQconninfo(c)) {
            // libpq ends the array with an entry whose keyword is null; options with no value or
            // an empty value are skipped, so libpq's defaults apply to them.
            for (PQconninfoOption* o = lista; o->keyword; ++o)
                if (o->val && *o->val && !substituida(o->keyword))
                    opcoes.emplace_back(QByteArray(o->keyword), QByteArray(o->val));
            // The list is allocated by libpq and must go back through PQconninfoFree; the
            // QByteArrays above already hold their own copies of the strings.
            PQconninfoFree(lista);
        }
    } else {
        auto por = [&](const char* chave, const QString& parametro) {
            // A parameter that is blank after trimming adds no option.
            const QByteArray v = referencia.parametro(parametro).trimmed().toUtf8();
            if (!v.isEmpty())
                opcoes.emplace_back(QByteArray(chave), v);
        };
        por("host", QStringLiteral("SERVER NAME"));
        por("port", QStringLiteral("PORT"));
        por("dbname", QStringLiteral("DATABASE NAME"));
    }
    // A connect_timeout taken from the reference session wins; otherwise 10 seconds bounds how
    // long the check waits for an unreachable server.
    const bool temEspera = std::any_of(opcoes.begin(), opcoes.end(),
                                       [](const auto& o) { return o.first == "connect_timeout"; });
    if (!temEspera)
        opcoes.emplace_back(QByteArray("connect_timeout"), QByteArray("10"));
    // Trimmed the same way conectar tests the user for emptiness.
    opcoes.emplace_back(QByteArray("user"), usuario.trimmed().toUtf8());
    // Without a password libpq would fall back on the station's own password
    // file: the typed credentials alone must decide.
    opcoes.emplace_back(QByteArray("passfile"), QByteArray("/dev/null"));
    opcoes.emplace_back(QByteArray("application_name"), QByteArray("vorta-verificacao-senha"));
    opcoes.emplace_back(QByteArray("client_encoding"), QByteArray("UTF8"));
    return opcoes;
}

ConexaoLogin::~ConexaoLogin() { desconectar(); }

void ConexaoLogin::desconectar()
{
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
}

bool ConexaoLogin::conectar(const db::Conexao& referencia, const QString& usuario, const QString& senha)
{
    // Any earlier session is closed first, so a failed attempt never leaves an older login
    // connected.
    desconectar();
    // An empty password is refused here, before anything is sent.
    if (usuario.trimmed().isEmpty() || senha.isEmpty())
        return false;

    const auto opcoes = opcoesConexaoLogin(referencia, usuario);
    // The password gets its own buffer so that exactly these bytes can be wiped after the call.
    QByteArray senhaUtf8 = senha.toUtf8();
    std::vector<const char*> chaves, valores;
    // Two extra slots: the password pair and the null terminators.
    chaves.reserve(opcoes.size() + 2);
    valores.reserve(opcoes.size() + 2);
    // The pointers point into opcoes' buffers, which live until the end of this function and so
    // outlast PQconnectdbParams.
    for (const auto& [chave, valor] : opcoes) {
        chaves.push_back(chave.constData());
        valores.push_back(valor.constData());
    }
    chaves.push_back("password");
    valores.push_back(senhaUtf8.constData());
    // libpq reads the arrays up to the null keyword.
    chaves.push_back(nullptr);
    valores.push_back(nullptr);

    // dbname is taken as a name, never expanded as a connection string.
    PGconn* c = PQconnectdbParams(chaves.data(), valores.data(), 0);
    // Wiped right after the call, on success and on failure alike.
    apagar(senhaUtf8);
    // A non-null handle in a failed state still owns resources and has to be finished, hence the
    // separate branch below.
    if (c && PQstatus(c) == CONNECTION_OK) {
        m_conn = c;
        return true;
    }
    if (c)
        PQfinish(c);
    return false;
}

} // namespace vorta
