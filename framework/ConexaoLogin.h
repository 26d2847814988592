#pragma once
// A second, separate database session opened only to let the server check a
// person's credentials: the server's own login decides. The password goes to
// the server and nowhere else: it is not kept, compared or written anywhere.

#include "Database.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace vorta {

// How the check reaches the server: every option the reference session was
// opened with (server, TLS mode and certificates, peer check, timeouts), so
// that a password never travels over a weaker connection than the session's
// own, with the user replaced by the typed one and the password file by
// none. The password itself is not among them (the caller adds the typed
// one); the reference session's password never is.
std::vector<std::pair<QByteArray, QByteArray>> opcoesConexaoLogin(const db::Conexao& referencia,
                                                                  const QString& usuario);

class ConexaoLogin {
public:
    ConexaoLogin() = default;
    ~ConexaoLogin();
    ConexaoLogin(const ConexaoLogin&) = delete;
    ConexaoLogin& operator=(const ConexaoLogin&) = delete;

    // Logs in as the user over the options above. Any failure (wrong
    // credentials, a locked account, an unreachable server, a certificate
    // that does not verify, an empty password) leaves it disconnected; no
    // error is raised.
    bool conectar(const db::Conexao& referencia, const QString& usuario, const QString& senha);
    void desconectar();
    bool conectado() const { return m_conn != nullptr; }

private:
    PGconn* m_conn = nullptr;
};

} // namespace vorta
