// The library's entries as a host calls them: DBSync over a libpq handle,
// the production-entry entry with its clock check, and LibExit; and the host
// stand-in's side: its hand-over rows and its command line carry no password.

#include "BancoTeste.h"
#include "Biblioteca.h"
#include "DialogoTeste.h"
#include "EntregaSessao.h"
#include "U_Datamodule_Library.h"
#include "U_PesagemDesossa.h"
#include "vorta_pesagem_desossa.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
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

// The rows of a two-column result.
QList<QPair<QString, QString>> linhas2(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    QList<QPair<QString, QString>> linhas;
    for (int i = 0; i < PQntuples(r); ++i)
        linhas.append({QString::fromUtf8(PQgetvalue(r, i, 0)), QString::fromUtf8(PQgetvalue(r, i, 1))});
    PQclear(r);
    return linhas;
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
        // A second DBSync finds no rows: the list is empty and the language
        // falls back to Portuguese.
        QCOMPARE(DBSync(0, m_host, 0), 0);
        QVERIFY(DataModule_Library->Database1.parametros().isEmpty());
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.idiomaAtivo(), 1);
        // The host's session is shared, not closed.
        QCOMPARE(PQstatus(m_host), CONNECTION_OK);
    }

    // The host stand-in's hand-over writer, over a session opened with its
    // password in the connection string: the rows describe the session and
    // none carries the password, by name or by value.
    void entregaDoAnfitriaoNuncaLevaASenha()
    {
        const QString senha = usuarioDemo(QStringLiteral("operador")).senha;
        QCOMPARE(QString::fromUtf8(PQpass(m_host)), senha); // the session knows it
        QCOMPARE(QString::fromStdString(anfitriao::entregarSessao(m_host, "3", "1")), QString());
        const QList<QPair<QString, QString>> linhas =
            linhas2(m_host, "select name, c_value from vorta.vorta_session where name like '*BDE*%' order by n_value");
        QStringList nomes;
        for (const auto& [nome, valor] : linhas) {
            nomes << nome;
            QVERIFY2(!nome.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive), qPrintable(nome));
            QVERIFY2(!valor.contains(senha), qPrintable(nome));
        }
        QCOMPARE(nomes, (QStringList{"*BDE*SERVER NAME", "*BDE*PORT", "*BDE*DATABASE NAME", "*BDE*USER NAME",
                                     "*BDE*LANGUAGE", "*BDE*DEFAULT COMPANY"}));
        QCOMPARE(DBSync(0, m_host, 0), 0);
        const db::Conexao& db = DataModule_Library->Database1;
        QCOMPARE(db.parametro(QStringLiteral("SERVER NAME")), pgHost());
        QCOMPARE(db.parametro(QStringLiteral("PORT")), pgPort());
        QCOMPARE(db.parametro(QStringLiteral("DATABASE NAME")), m_banco->nome());
        QCOMPARE(db.parametro(QStringLiteral("USER NAME")), QStringLiteral("OPERADOR"));
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.idiomaAtivo(), 3);
        // Written again, the rows replace the earlier ones.
        QCOMPARE(QString::fromStdString(anfitriao::entregarSessao(m_host, "2", "1")), QString());
        QCOMPARE(QString::fromStdString(anfitriao::entregarSessao(m_host, "2", "1")), QString());
        QCOMPARE(valor(m_host, "select count(*) from vorta.vorta_session where name like '*BDE*%'"), QStringLiteral("6"));
    }

    // What the stand-in takes on its command line shows in the process list.
    void conninfoDoAnfitriao_data()
    {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<bool>("recusada");
        QTest::newRow("vazia") << "" << false;
        QTest::newRow("palavras-chave") << "host=db.plant.local port=5432 dbname=vorta user=OPERADOR" << false;
        QTest::newRow("URI sem senha") << "postgresql://OPERADOR@db.plant.local/vorta" << false;
        QTest::newRow("a palavra em outro valor") << "dbname=password_teste user=OPERADOR" << false;
        QTest::newRow("password=") << "host=db.plant.local password=segredo" << true;
        QTest::newRow("password vazia") << "host=db.plant.local password=''" << true;
        QTest::newRow("URI com usuário:senha") << "postgresql://OPERADOR:segredo@db.plant.local/vorta" << true;
        QTest::newRow("URI com ?password=") << "postgres://db.plant.local/vorta?password=segredo" << true;
        QTest::newRow("senha da chave TLS") << "host=db.plant.local sslpassword=segredo" << true;
        QTest::newRow("URI inválida") << "postgresql://OPERADOR:segredo@[::1/vorta" << true;
        QTest::newRow("palavra-chave desconhecida") << "host=db.plant.local segredo" << true;
    }
    void conninfoDoAnfitriao()
    {
        QFETCH(QString, conninfo);
        QFETCH(bool, recusada);
        const QString recusa = QString::fromStdString(anfitriao::recusaConninfo(conninfo.toStdString()));
        QCOMPARE(!recusa.isEmpty(), recusada);
        QVERIFY2(!recusa.contains(QStringLiteral("segredo")), qPrintable(recusa));
    }

    // The stand-in itself refuses before it connects anywhere.
    void anfitriaoRecusaSenhaNaLinhaDeComando()
    {
        QProcess processo;
        processo.start(QStringLiteral(VORTA_HOST),
                        {QStringLiteral("--conninfo"), QStringLiteral("postgresql://OPERADOR:segredo@db.plant.local/vorta")});
        QVERIFY(processo.waitForFinished(30000));
        QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(processo.exitCode(), 2);
        const QString saida = QString::fromUtf8(processo.readAllStandardError() + processo.readAllStandardOutput());
        QVERIFY2(saida.contains(QStringLiteral("PGPASSWORD")), qPrintable(saida));
        QVERIFY(!saida.contains(QStringLiteral("segredo")));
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

    // One modeless screen: a second call brings it forward instead of
    // leaving the first one behind, visible and never freed.
    void segundaChamadaSemModalTrazATelaAberta()
    {
        auto telas = [] {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                n += qobject_cast<TF_PesagemDesossa*>(w) ? 1 : 0;
            return n;
        };
        entregarParametros(m_host, QString());
        QCOMPARE(DBSync(0, m_host, 0), 0);
        Ex_F_PesagemDesossa(0, false);
        QPointer<TF_PesagemDesossa> primeira = F_PesagemDesossa;
        QVERIFY(primeira && primeira->isVisible());
        primeira->close(); // only hides it
        Ex_F_PesagemDesossa(0, false);
        QCOMPARE(F_PesagemDesossa, primeira.data());
        QVERIFY(primeira->isVisible());
        QCOMPARE(telas(), 1);
        // A modal call meanwhile has a screen of its own; afterwards the
        // modeless one is the current screen again.
        QString aviso;
        QCOMPARE(abrirModal(&aviso), QStringLiteral("Entrada Produção"));
        QCOMPARE(F_PesagemDesossa, primeira.data());
        QCOMPARE(telas(), 1);
        Ex_F_PesagemDesossa(0, false);
        QCOMPARE(telas(), 1);
        LibExit();
        QVERIFY(!primeira);
        QCOMPARE(telas(), 0);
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
