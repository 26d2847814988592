/*
 * Gives each test a throwaway PostgreSQL database on a private cluster. The cluster's host and
 * port come from an env file, and the database is created from the vorta_modelo template, loaded
 * with extra SQL scripts, and dropped when the object is destroyed. Each admin helper opens its
 * own libpq connection as vorta_admin and finishes it before returning or throwing. Application
 * connections log in as a demo user listed in usuarios.conf, then set the role, NLS parameters and
 * company.
 */
#include "BancoTeste.h"

#include <libpq-fe.h>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

namespace vorta::teste {

namespace {

// Scans the file named by VORTA_TEST_CLUSTER_ENV for lines of the form export NAME='value' and
// returns the first value whose name matches. It returns an empty string when the variable, the
// file or the key is missing; for example, export PGPORT='5433' gives 5433 for PGPORT.
QString lerEnvCluster(const QString& chave)
{
    const QString arquivo = qEnvironmentVariable("VORTA_TEST_CLUSTER_ENV");
    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QRegularExpression re(QStringLiteral("^export (\\w+)='(.*)'$"));
    while (!f.atEnd()) {
        const auto m = re.match(QString::fromUtf8(f.readLine()).trimmed());
        if (m.hasMatch() && m.captured(1) == chave)
            return m.captured(2);
    }
    return QString();
}

// Quotes a value for a libpq conninfo string. Backslashes are escaped before quotes so that the
// backslashes added for quotes are not doubled again: a'b becomes 'a\'b'.
QString citar(const QString& v)
{
    QString s = v;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// The handle is finished even when the connection failed, because PQconnectdb returns an object in
// both cases.
PGconn* conectarOuFalhar(const QString& conninfo)
{
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        const QString msg = QString::fromUtf8(PQerrorMessage(c));
        PQfinish(c);
        throw Erro(QStringLiteral("test cluster: ") + msg);
    }
    return c;
}

void executar(PGconn* c, const QString& sql)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    // Both statuses are accepted so that a script whose last statement is a SELECT still passes;
    // the error message carries the first 400 characters of the SQL.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const QString msg = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        throw Erro(QStringLiteral("test SQL failed: ") + msg + QStringLiteral("\n") + sql.left(400));
    }
    PQclear(r);
}

// Counts databases created in this process, so several BancoTeste objects in one test binary get
// distinct names.
QAtomicInt g_contador;

} // namespace

QString pastaProjeto()
{
    const QString env = qEnvironmentVariable("VORTA_SOURCE_DIR");
    // The environment variable, when set, takes precedence over the path compiled in.
    return env.isEmpty() ? QStringLiteral(VORTA_SOURCE_DIR) : env;
}

QString pgHost() { return lerEnvCluster(QStringLiteral("PGHOST")); }
QString pgPort() { return lerEnvCluster(QStringLiteral("PGPORT")); }

QList<UsuarioDemo> usuariosDemo()
{
    QList<UsuarioDemo> r;
    QFile f(pastaProjeto() + QStringLiteral("/db/demo/usuarios.conf"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return r;
    while (!f.atEnd()) {
        const QString linha = QString::fromUtf8(f.readLine()).trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        // Fields are split on runs of whitespace; lines with fewer than three fields are skipped.
        const QStringList p = linha.split(QRegularExpression(QStringLiteral("\\s+")));
        if (p.size() >= 3)
            r.append({p[0], p[1], p[2]});
    }
    return r;
}

UsuarioDemo usuarioDemo(const QString& papel)
{
    // The first user with the role wins. Throws when there is none, which includes an unreadable
    // file, since that yields an empty list.
    for (const auto& u : usuariosDemo())
        if (u.papel == papel)
            return u;
    throw Erro(QStringLiteral("no demo user with role ") + papel);
}

BancoTeste::BancoTeste(const QStringList& scriptsExtras)
{
    if (pgHost().isEmpty())
        throw Erro(QStringLiteral("the private test cluster is not running (run the tests through ctest)"));
    QString base = QCoreApplication::applicationName().toLower();
    // Non-alphanumerics become underscores and the base keeps at most 30 characters, so an
    // application tst_tela_retorno with pid 4242 and counter 0 gives t_tst_tela_retorno_4242_0.
    base.replace(QRegularExpression(QStringLiteral("[^a-z0-9]")), QStringLiteral("_"));
    m_nome = QStringLiteral("t_%1_%2_%3").arg(base.left(30)).arg(QCoreApplication::applicationPid()).arg(g_contador.fetchAndAddRelaxed(1));
    // The new database does not exist yet, so this connects to postgres by swapping the dbname.
    // The replaced text has to match what citar produced for m_nome.
    PGconn* c = conectarOuFalhar(conninfoAdmin().replace(QStringLiteral("dbname='") + m_nome + QLatin1Char('\''),
                                                         QStringLiteral("dbname='postgres'")));
    try {
        executar(c, QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE vorta_modelo").arg(m_nome));
    } catch (...) {
        PQfinish(c);
        throw;
    }
    PQfinish(c);
    // Each extra is either a folder under db/, whose *.sql files run in name order, or a single
    // file path. Each file runs as one admin call.
    for (const QString& extra : scriptsExtras) {
        QDir dir(pastaProjeto() + QStringLiteral("/db/") + extra);
        QStringList arquivos;
        if (dir.exists())
            for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
                arquivos << dir.filePath(f);
        else
            arquivos << pastaProjeto() + QStringLiteral("/db/") + extra;
        for (const QString& arq : arquivos) {
            QFile f(arq);
            if (!f.open(QIODevice::ReadOnly))
                throw Erro(QStringLiteral("cannot read ") + arq);
            admin(QString::fromUtf8(f.readAll()));
        }
    }
}

BancoTeste::~BancoTeste()
{
    // Errors are swallowed because a destructor must not throw; WITH (FORCE) ends any sessions
    // still attached, and a failed connection just skips the drop.
    try {
        PGconn* c = PQconnectdb(QStringLiteral("host=%1 port=%2 dbname=postgres user=vorta_admin")
                                    .arg(citar(pgHost()), citar(pgPort()))
                                    .toUtf8()
                                    .constData());
        if (PQstatus(c) == CONNECTION_OK)
            PQclear(PQexec(c, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_nome).toUtf8().constData()));
        PQfinish(c);
    } catch (...) {
    }
}

QString BancoTeste::conninfoAdmin() const
{
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=vorta_admin")
        .arg(citar(pgHost()), citar(pgPort()), citar(m_nome));
}

QString BancoTeste::conninfo(const QString& usuario) const
{
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
        .arg(citar(pgHost()), citar(pgPort()), citar(m_nome), citar(usuario));
}

void BancoTeste::admin(const QString& sql) const
{
    PGconn* c = conectarOuFalhar(conninfoAdmin());
    try {
        executar(c, sql);
    } catch (...) {
        PQfinish(c);
        throw;
    }
    PQfinish(c);
}

QVariant BancoTeste::adminValor(const QString& sql) const
{
    PGconn* c = conectarOuFalhar(conninfoAdmin());
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    QVariant v;
    // Only the first column of the first row is read, as text. NULL or no rows give an invalid
    // QVariant, which toLongLong reads as 0; any status other than rows returned throws.
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        v = QString::fromUtf8(PQgetvalue(r, 0, 0));
    const bool erro = PQresultStatus(r) != PGRES_TUPLES_OK;
    const QString msg = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    PQfinish(c);
    if (erro)
        throw Erro(QStringLiteral("test SQL failed: ") + msg);
    return v;
}

PGconn* BancoTeste::conectarLibpq(int empresa) const
{
    // Always logs in as the operator demo user, whereas conectar takes the role as a parameter.
    const UsuarioDemo u = usuarioDemo(QStringLiteral("operador"));
    PGconn* c = conectarOuFalhar(conninfo(u.nome) + QStringLiteral(" password=") + citar(u.senha));
    PQsetClientEncoding(c, "UTF8");
    executar(c, QStringLiteral("SET ROLE \"VORTA_USER\""));
    executar(c, QStringLiteral("select vorta.set_nls_parameters()"));
    executar(c, QStringLiteral("select pkg_vorta.set_empresa(%1)").arg(empresa));
    return c;
}

std::unique_ptr<db::Conexao> BancoTeste::conectar(const QString& nomeBanco, int empresa, const QString& papel) const
{
    const UsuarioDemo u = usuarioDemo(papel);
    auto c = std::make_unique<db::Conexao>(nomeBanco);
    // The lambda captures empresa by value, because the connection keeps the hook after this call
    // returns.
    c->aposConectar = [empresa](db::Conexao& cx) {
        cx.executarDireto("SET ROLE \"VORTA_USER\"");
        cx.executarDireto("select vorta.set_nls_parameters()");
        cx.executarDireto(QStringLiteral("select pkg_vorta.set_empresa(%1)").arg(empresa).toLatin1().constData());
    };
    c->abrir(conninfo(u.nome) + QStringLiteral(" password=") + citar(u.senha));
    return c;
}

void BancoTeste::moverRelogio(qint64 segundos) const
{
    // Shifts the server clock by the given offset; a negative count moves it back.
    admin(QStringLiteral("UPDATE vorta.relogio_servidor SET deslocamento = make_interval(secs => %1)").arg(segundos));
}

} // namespace vorta::teste
