#include "ConexaoLogin.h"

#include <libpq-fe.h>

#include <QByteArray>

#include <cstring>

namespace vorta {

namespace {

// Overwrites a buffer that held a secret before it is freed.
void apagar(QByteArray& b)
{
    if (!b.isEmpty()) {
        volatile char* p = b.data();
        for (qsizetype i = 0; i < b.size(); ++i)
            p[i] = 0;
    }
    b.clear();
}

} // namespace

ConexaoLogin::~ConexaoLogin() { desconectar(); }

void ConexaoLogin::desconectar()
{
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
}

bool ConexaoLogin::conectar(const db::Conexao& referencia, const QString& usuario, const QString& senha)
{
    desconectar();
    // Without a password libpq would fall back on the station's own password
    // file and environment: the typed credentials alone must decide.
    if (usuario.trimmed().isEmpty() || senha.isEmpty())
        return false;

    QByteArray host, porta, banco;
    if (PGconn* c = referencia.handle()) {
        host = PQhost(c);
        porta = PQport(c);
        banco = PQdb(c);
    } else {
        host = referencia.parametro(QStringLiteral("SERVER NAME")).trimmed().toUtf8();
        porta = referencia.parametro(QStringLiteral("PORT")).trimmed().toUtf8();
        banco = referencia.parametro(QStringLiteral("DATABASE NAME")).trimmed().toUtf8();
    }
    QByteArray usuarioUtf8 = usuario.trimmed().toUtf8();
    QByteArray senhaUtf8 = senha.toUtf8();

    const char* chaves[16];
    const char* valores[16];
    int n = 0;
    auto por = [&](const char* chave, const QByteArray& valor) {
        if (valor.isEmpty())
            return;
        chaves[n] = chave;
        valores[n] = valor.constData();
        ++n;
    };
    por("host", host);
    por("port", porta);
    por("dbname", banco);
    por("user", usuarioUtf8);
    por("password", senhaUtf8);
    const QByteArray semArquivo("/dev/null"), espera("10"), aplicacao("vorta-verificacao-senha"), utf8("UTF8");
    por("passfile", semArquivo);
    por("connect_timeout", espera);
    por("application_name", aplicacao);
    por("client_encoding", utf8);
    chaves[n] = nullptr;
    valores[n] = nullptr;

    PGconn* c = PQconnectdbParams(chaves, valores, 0);
    apagar(senhaUtf8);
    if (c && PQstatus(c) == CONNECTION_OK) {
        m_conn = c;
        return true;
    }
    if (c)
        PQfinish(c);
    return false;
}

} // namespace vorta
