#pragma once
// Test databases on the private cluster that the test run starts itself
// (ctest fixture "cluster"). Each BancoTeste is a new database cloned from
// the template "vorta_modelo", dropped again when the object goes away.

#include "Database.h"

#include <QString>
#include <memory>

namespace vorta::teste {

struct UsuarioDemo {
    QString nome;
    QString senha;
    QString papel; // "operador" or "supervisor"
};

// Demo users as configured in db/demo/usuarios.conf.
QList<UsuarioDemo> usuariosDemo();
UsuarioDemo usuarioDemo(const QString& papel);

// Socket folder and port of the private cluster; skips (QSKIP) when absent.
QString pgHost();
QString pgPort();

class BancoTeste {
public:
    // Creates the database; extra SQL files (relative to the project's db/
    // folder) are loaded into it, e.g. "demo" loads the demo plant's data.
    explicit BancoTeste(const QStringList& scriptsExtras = {});
    ~BancoTeste();
    BancoTeste(const BancoTeste&) = delete;
    BancoTeste& operator=(const BancoTeste&) = delete;

    const QString& nome() const { return m_nome; }
    QString conninfoAdmin() const;
    QString conninfo(const QString& usuario) const; // password from PGPASSWORD-free keyword

    // Runs SQL as the administrator (test set-up); throws on error.
    void admin(const QString& sql) const;
    QVariant adminValor(const QString& sql) const;

    // Opens a connection registered under nomeBanco as the demo operator,
    // with the session set-up of the plant (role, formats, company).
    std::unique_ptr<db::Conexao> conectar(const QString& nomeBanco = QStringLiteral("Data_Base"),
                                          int empresa = 1, const QString& papel = QStringLiteral("operador")) const;
    // Raw libpq connection as the demo operator (the caller owns it).
    struct pg_conn* conectarLibpq(int empresa = 1) const;

    // Moves the server clock of this database.
    void moverRelogio(qint64 segundos) const;

private:
    QString m_nome;
};

QString pastaProjeto();

} // namespace vorta::teste
