#pragma once
// A second, separate database session opened only to let the server check a
// person's credentials: the server's own login decides. The password goes to
// the server and nowhere else: it is not kept, compared or written anywhere.

#include "Database.h"

#include <QString>

namespace vorta {

class ConexaoLogin {
public:
    ConexaoLogin() = default;
    ~ConexaoLogin();
    ConexaoLogin(const ConexaoLogin&) = delete;
    ConexaoLogin& operator=(const ConexaoLogin&) = delete;

    // Logs in as the user, on the server, port and database that the given
    // connection uses. Any failure (wrong credentials, a locked account, an
    // unreachable server, an empty password) leaves it disconnected; no
    // error is raised.
    bool conectar(const db::Conexao& referencia, const QString& usuario, const QString& senha);
    void desconectar();
    bool conectado() const { return m_conn != nullptr; }

private:
    PGconn* m_conn = nullptr;
};

} // namespace vorta
