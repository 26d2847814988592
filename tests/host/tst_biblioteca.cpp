// The library's entries as a host calls them: DBSync over a libpq handle,
// the production-entry entry with its clock check, and LibExit.

#include "BancoTeste.h"
#include "Biblioteca.h"
#include "DialogoTeste.h"
#include "U_Datamodule_Library.h"
#include "U_PesagemDesossa.h"
#include "vorta_pesagem_desossa.h"

#include <libpq-fe.h>

#include <QMessageBox>
#include <QTest>

using namespace vorta;
using namespace vorta::teste;

namespace {

void exec(PGconn* c, const QString& sql)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const QString msg = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    if (!ok)
        throw Erro(msg);
}

QString valor(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    const QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return v;
}

// Writes the hand-over rows as the ERP does; a null value leaves the row out.
void entregarParametros(PGconn* c, const QString& idioma)
{
    exec(c, QStringLiteral("insert into vorta.vorta_session (name, c_value, n_value) values "
                           "('*BDE*SERVER NAME', 'servidor', 1), ('*BDE*USER NAME', 'OPERADOR', 2), "
                           "('*BDE*DEFAULT COMPANY', '1', 3)"));
    if (!idioma.isNull())
        exec(c, QStringLiteral("insert into vorta.vorta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '%1', 4)")
                    .arg(idioma));
}

} // namespace

class TstBiblioteca : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    PGconn* m_host = nullptr;

    // Opens the screen modally and returns its caption (empty when it did
    // not open); a warning box, if any, is captured into *aviso.
    QString abrirModal(QString* aviso)
    {
        QString titulo;
        responderDialogo([&](QWidget* w) {
            if (qobject_cast<QMessageBox*>(w)) {
                *aviso = static_cast<QMessageBox*>(w)->text();
                clicarBotao(QStringLiteral("OK"))(w);
                return;
            }
            titulo = w->windowTitle();
            QVERIFY(w == F_PesagemDesossa);
            rejeitar()(w);
        });
        Ex_F_PesagemDesossa(0, true);
        if (dialogosPendentes() > 0) {
            limparDialogos();
            return QStringLiteral("<nothing shown>");
        }
        return titulo;
    }

private slots:
    void init()
    {
        m_banco = std::make_unique<BancoTeste>();
        m_host = m_banco->conectarLibpq();
    }
    void cleanup()
    {
        LibExit();
        QVERIFY(!DataModule_Library);
        QVERIFY(!F_PesagemDesossa);
        if (m_host)
            PQfinish(m_host);
        m_host = nullptr;
        m_banco.reset();
    }

    void idiomaDoHost_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("ausente") << QString() << 1 << QStringLiteral("Entrada Produção");
        QTest::newRow("nao numerico") << QStringLiteral("EN") << 1 << QStringLiteral("Entrada Produção");
        QTest::newRow("portugues") << QStringLiteral("1") << 1 << QStringLiteral("Entrada Produção");
        QTest::newRow("espanhol") << QStringLiteral("2") << 2 << QStringLiteral("Entrada Producción");
        QTest::newRow("ingles") << QStringLiteral("3") << 3 << QStringLiteral("Production Entry");
    }
    void idiomaDoHost()
    {
        QFETCH(QString, idioma);
        QFETCH(int, numero);
        QFETCH(QString, titulo);
        entregarParametros(m_host, idioma);
        QCOMPARE(DBSync(0, m_host, 0), 0);
        QCOMPARE(QString::fromUtf8(LibUltimoErro()), QString());
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.idiomaAtivo(), numero);
        QString aviso;
        QCOMPARE(abrirModal(&aviso), titulo);
        QVERIFY(aviso.isEmpty());
        QVERIFY(!F_PesagemDesossa); // freed after the modal call
    }

    void parametrosLidosUmaVezEApagados()
    {
        entregarParametros(m_host, QStringLiteral("3"));
        QCOMPARE(DBSync(0, m_host, 0), 0);
        QCOMPARE(valor(m_host, "select count(*) from vorta.vorta_session where name like '*BDE*%'"), QStringLiteral("0"));
        const db::Conexao& db = DataModule_Library->Database1;
        QVERIFY(db.adotada());
        QCOMPARE(db.parametro(QStringLiteral("LANGUAGE")), QStringLiteral("3"));
        QCOMPARE(db.parametro(QStringLiteral("USER NAME")), QStringLiteral("OPERADOR"));
        for (const QString& l : db.parametros())
            QVERIFY2(!l.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive), qPrintable(l));
        // A second DBSync finds no rows: the list is empty and the language
        // falls back to Portuguese.
        QCOMPARE(DBSync(0, m_host, 0), 0);
        QVERIFY(DataModule_Library->Database1.parametros().isEmpty());
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.idiomaAtivo(), 1);
        // The host's session is shared, not closed.
        QCOMPARE(PQstatus(m_host), CONNECTION_OK);
    }

    void relogioDoServidor_data()
    {
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<bool>("abre");
        QTest::newRow("3h adiantado") << qint64(3 * 3600) << true;
        QTest::newRow("3h1s adiantado") << qint64(3 * 3600 + 1) << false;
        QTest::newRow("3h1s atrasado") << qint64(-3 * 3600 - 1) << false;
        QTest::newRow("1h atrasado") << qint64(-3600) << true;
    }
    void relogioDoServidor()
    {
        QFETCH(qint64, segundos);
        QFETCH(bool, abre);
        entregarParametros(m_host, QString());
        QCOMPARE(DBSync(0, m_host, 0), 0);
        m_banco->moverRelogio(segundos);
        QString aviso;
        const QString titulo = abrirModal(&aviso);
        if (abre) {
            QCOMPARE(titulo, QStringLiteral("Entrada Produção"));
            QVERIFY(aviso.isEmpty());
        } else {
            QCOMPARE(aviso, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
            QVERIFY(titulo.isEmpty());
        }
        QVERIFY(!F_PesagemDesossa);
    }

    void semModalNaoVerificaORelogio()
    {
        entregarParametros(m_host, QString());
        QCOMPARE(DBSync(0, m_host, 0), 0);
        m_banco->moverRelogio(5 * 3600);
        Ex_F_PesagemDesossa(0, false);
        QVERIFY(F_PesagemDesossa);
        QVERIFY(F_PesagemDesossa->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        F_PesagemDesossa->close(); // only hides it
        QVERIFY(F_PesagemDesossa);
    }

    void nomesDeComandosJaUsadosNaSessao()
    {
        // The host unloaded the library and loaded it again (or names its own
        // statements like ours): the names this load would choose are taken.
        inicializarBiblioteca();
        const QByteArray prefixo = DataModule_Library->Database1.prefixoPreparados();
        for (int n = 1; n <= 12; ++n)
            exec(m_host, QString::fromLatin1("PREPARE " + prefixo + QByteArray::number(n) + " AS select 1"));
        QCOMPARE(PQsetClientEncoding(m_host, "LATIN1"), 0);
        entregarParametros(m_host, QStringLiteral("3"));
        QCOMPARE(DBSync(0, m_host, 0), 0);
        QCOMPARE(QString::fromUtf8(LibUltimoErro()), QString());
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.idiomaAtivo(), 3);
        QCOMPARE(PQclientEncoding(m_host), pg_char_to_encoding("UTF8"));

        // LibExit hands the session back as it came: the host's encoding, and
        // only the host's own statements left.
        LibExit();
        QCOMPARE(PQstatus(m_host), CONNECTION_OK);
        QCOMPARE(PQclientEncoding(m_host), pg_char_to_encoding("LATIN1"));
        QCOMPARE(valor(m_host, "show client_encoding"), QStringLiteral("LATIN1"));
        QCOMPARE(valor(m_host, "select count(*) from pg_prepared_statements"), QStringLiteral("12"));
    }

    void falhasDoDBSyncChegamAoHost()
    {
        QCOMPARE(DBSync(0, nullptr, 0), -1);
        QVERIFY(QString::fromUtf8(LibUltimoErro()).contains(QStringLiteral("handle")));
        // A session that the server ended: the hand-over table can't be read.
        const QString pid = valor(m_host, "select pg_backend_pid()");
        m_banco->admin(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
        QCOMPARE(DBSync(0, m_host, 0), -1);
        QVERIFY(!QString::fromUtf8(LibUltimoErro()).isEmpty());
        // Nothing crashed: a healthy session synchronises again.
        PQfinish(m_host);
        m_host = m_banco->conectarLibpq();
        QCOMPARE(DBSync(0, m_host, 0), 0);
        QCOMPARE(QString::fromUtf8(LibUltimoErro()), QString());
    }
};

QTEST_MAIN(TstBiblioteca)
#include "tst_biblioteca.moc"
