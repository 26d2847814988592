// The supervisor release and the password check against the private
// cluster: only members of the release role release, and the server's own
// login decides their password; a right password of another supervisor
// releases for that one; a wrong one is refused; the check connects as
// securely as the session; no password shows up in any log line or error
// text; the weighing warning's Cancelou after each way of closing it.

#include "ApoioTeste.h"
#include "BancoTeste.h"
#include "ConexaoLogin.h"
#include "U_LoginLiberacaoPesagemDesossa.h"
#include "U_MensagensPesagemDesossa.h"
#include "U_VerificaSenha.h"

#include <libpq-fe.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vorta;
using namespace vorta::teste;

namespace {

// Types user and password into the release dialog and confirms with Enter.
void preencherLogin(QWidget* w, const QString& usuario, const QString& senha)
{
    auto* login = qobject_cast<TF_LoginLiberacaoPesagemDesossa*>(w);
    QVERIFY(login);
    QCOMPARE(login->focusWidget(), static_cast<QWidget*>(login->Edit2));
    login->Edit1->setFocus();
    QTest::keyClick(login->Edit1, Qt::Key_A, Qt::ControlModifier);
    digitar(login->Edit1, usuario);
    login->Edit2->setFocus();
    digitar(login->Edit2, senha);
    QTest::keyClick(login->Edit2, Qt::Key_Return);
}

} // namespace

class TstLiberacao : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco;
    std::unique_ptr<db::Conexao> conexao;

    // Password-check sessions of the user on the test database.
    int sessoesDe(const QString& usuario)
    {
        return banco
            ->adminValor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = '%1' AND datname = '%2'"
                                        " AND application_name = 'vorta-verificacao-senha'")
                             .arg(usuario, banco->nome()))
            .toInt();
    }

private slots:
    void initTestCase()
    {
        banco = std::make_unique<BancoTeste>();
        conexao = banco->conectar(); // the session of the demo operator
    }

    void cleanup()
    {
        const int pendentes = dialogosPendentes();
        limparDialogos();
        QCOMPARE(pendentes, 0);
    }

    void liberacao_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("papel");    // "liberacao/papel"; empty: not set
        QTest::addColumn<QString>("liberou");  // the releasing user; empty: refused
        const UsuarioDemo sup = usuarioDemo(QStringLiteral("supervisor"));
        const UsuarioDemo op = usuarioDemo(QStringLiteral("operador"));
        UsuarioDemo outro;
        for (const UsuarioDemo& u : usuariosDemo())
            if (u.papel == QLatin1String("operador") && u.nome != op.nome)
                outro = u;
        QVERIFY(!outro.nome.isEmpty());
        QTest::newRow("supervisor, senha certa") << sup.nome << sup.senha << QString() << sup.nome;
        QTest::newRow("supervisor digitado em minúsculas") << sup.nome.toLower() << sup.senha << QString() << sup.nome;
        // The name the dialog shows is the operator's own: his password
        // must not release.
        QTest::newRow("o próprio operador, senha certa") << op.nome << op.senha << QString() << QString();
        QTest::newRow("outro operador, senha certa") << outro.nome << outro.senha << QString() << QString();
        QTest::newRow("senha errada") << sup.nome << sup.senha + QStringLiteral("x") << QString() << QString();
        QTest::newRow("senha em minúsculas não é a senha") << sup.nome << sup.senha.toLower() << QString() << QString();
        QTest::newRow("senha vazia") << sup.nome << QString() << QString() << QString();
        QTest::newRow("usuário que não existe") << "NINGUEM" << sup.senha << QString() << QString();
        // The installation names the role.
        QTest::newRow("papel configurado inclui o operador") << op.nome << op.senha << "VORTA_USER" << op.nome;
        QTest::newRow("papel configurado não existe") << sup.nome << sup.senha << "NAO_EXISTE" << QString();
        QTest::newRow("papel configurado em branco vale o padrão") << sup.nome << sup.senha << "  " << sup.nome;
    }

    void liberacao()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QString, papel);
        QFETCH(QString, liberou);
        const bool liberado = !liberou.isEmpty();
        std::unique_ptr<ConfiguracaoTeste> configuracao;
        if (!papel.isEmpty())
            configuracao = std::make_unique<ConfiguracaoTeste>(QMap<QString, QString>{{"liberacao/papel", papel}});
        CapturaLog log;
        GravadorErros erros;
        auto login = std::make_unique<TF_LoginLiberacaoPesagemDesossa>();
        QString usuarioMostrado;
        responder([&](QWidget* w) {
            usuarioMostrado = login->Edit1->text();
            preencherLogin(w, usuario, senha);
        });
        login->exec();
        QCOMPARE(usuarioMostrado, usuarioDemo(QStringLiteral("operador")).nome);
        QCOMPARE(erros.erros, QStringList());
        QCOMPARE(login->Conected, liberado);
        if (liberado) {
            QCOMPARE(login->Username, liberou);
            const qint64 id = banco->adminValor(QStringLiteral("SELECT oid FROM pg_roles WHERE rolname = '%1'").arg(liberou))
                                  .toLongLong();
            QVERIFY(id > 0);
            QCOMPARE(login->UserCode, id);
            // The second session lives as long as the dialog.
            QCOMPARE(sessoesDe(liberou), 1);
            login.reset();
            QTRY_COMPARE(sessoesDe(liberou), 0);
        } else {
            QVERIFY(login->Username.isEmpty());
            QCOMPARE(login->UserCode, qint64(0));
            QCOMPARE(sessoesDe(usuario.toUpper()), 0);
        }
        QVERIFY(!login || login->Edit2->text().isEmpty());
        if (!senha.isEmpty()) {
            for (const QString& l : CapturaLog::linhas())
                QVERIFY2(!l.contains(senha), "a log line carries the password");
            for (const QString& e : erros.erros)
                QVERIFY2(!e.contains(senha), "an error text carries the password");
        }
    }

    // The check reaches the server exactly as securely as the session it
    // starts from: TLS mode, root certificate and peer check come along;
    // the session's own password and password file do not.
    void verificacaoUsaASegurancaDaSessao()
    {
        const UsuarioDemo op = usuarioDemo(QStringLiteral("operador"));
        const UsuarioDemo sup = usuarioDemo(QStringLiteral("supervisor"));
        const QString donoServidor =
            QFileInfo(QDir(pgHost()).filePath(QStringLiteral(".s.PGSQL.") + pgPort())).owner();
        QVERIFY(!donoServidor.isEmpty());
        QTemporaryDir pasta;
        const QString raiz = pasta.filePath(QStringLiteral("raiz.crt"));
        const QString conninfo = banco->conninfo(op.nome)
            + QStringLiteral(" password='%1' sslmode=verify-full sslrootcert='%2' requirepeer='%3'"
                             " passfile='%4' keepalives_idle=17")
                  .arg(op.senha, raiz, donoServidor, pasta.filePath(QStringLiteral("pgpass")));
        PGconn* principal = PQconnectdb(conninfo.toUtf8().constData());
        QCOMPARE(PQstatus(principal), CONNECTION_OK); // over the socket, where TLS does not apply
        db::Conexao referencia(QStringLiteral("Referencia_Login"));
        referencia.adotar(principal);

        QMap<QByteArray, QByteArray> opcoes;
        QList<QByteArray> chaves;
        for (const auto& [chave, valor] : opcoesConexaoLogin(referencia, sup.nome.toLower() + QStringLiteral(" "))) {
            opcoes.insert(chave, valor);
            chaves << chave;
            QVERIFY2(!valor.contains(op.senha.toUtf8()), chave.constData());
        }
        QCOMPARE(chaves.count("user"), 1);
        QCOMPARE(chaves.count("passfile"), 1);
        QVERIFY(!chaves.contains("password"));
        QCOMPARE(opcoes.value("user"), sup.nome.toLower().toUtf8()); // the caller upper-cases
        QCOMPARE(opcoes.value("passfile"), QByteArray("/dev/null"));
        QCOMPARE(opcoes.value("sslmode"), QByteArray("verify-full"));
        QCOMPARE(opcoes.value("sslrootcert"), raiz.toUtf8());
        QCOMPARE(opcoes.value("requirepeer"), donoServidor.toUtf8());
        QCOMPARE(opcoes.value("keepalives_idle"), QByteArray("17"));
        QCOMPARE(opcoes.value("host"), pgHost().toUtf8());
        QCOMPARE(opcoes.value("port"), pgPort().toUtf8());
        QCOMPARE(opcoes.value("dbname"), banco->nome().toUtf8());

        // And a login over them works.
        ConexaoLogin login;
        QVERIFY(login.conectar(referencia, sup.nome, sup.senha));
        QVERIFY(!login.conectar(referencia, sup.nome, op.senha));
        referencia.fechar();
        PQfinish(principal);
    }

    void escCancela()
    {
        TF_LoginLiberacaoPesagemDesossa login;
        responder([&](QWidget* w) {
            digitar(login.Edit2, usuarioDemo(QStringLiteral("supervisor")).senha);
            QTest::keyClick(foco(w), Qt::Key_Escape);
        });
        QCOMPARE(login.exec(), int(mrCancel));
        QVERIFY(!login.Conected);
    }

    void cancelouDoAvisoDePeso_data()
    {
        QTest::addColumn<QString>("maneira");
        QTest::addColumn<bool>("cancelou");
        QTest::addColumn<int>("registros");
        QTest::newRow("Cancelar") << "B_Cancelar" << true << 1;
        QTest::newRow("Esc") << "Esc" << true << 0;
        QTest::newRow("fechar a janela") << "fechar" << true << 0;
        QTest::newRow("liberação recusada, depois Esc") << "recusada" << true << 0;
        QTest::newRow("liberação concedida") << "concedida" << false << 1;
    }

    void cancelouDoAvisoDePeso()
    {
        QFETCH(QString, maneira);
        QFETCH(bool, cancelou);
        QFETCH(int, registros);
        const UsuarioDemo sup = usuarioDemo(QStringLiteral("supervisor"));
        CapturaLog log;
        bool cancelouDaTela = !cancelou; // the weighing screen's own flag
        int gravacoes = 0;
        TF_MensagensPesagemDesossa aviso;
        aviso.setCancelou(&cancelouDaTela);
        aviso.GravaLog = [&] { ++gravacoes; };
        aviso.Label1->setText(QStringLiteral("Peso Inválido !!! 31,50 acima do peso máximo 30,00"));
        bool abertoDepoisDaRecusa = false;
        bool respondido = false;
        responder([&](QWidget* w) {
            QCOMPARE(cancelouDaTela, false); // showing clears it
            if (maneira == QLatin1String("Esc")) {
                QTest::keyClick(foco(w), Qt::Key_Escape);
            } else if (maneira == QLatin1String("fechar")) {
                w->close();
            } else if (maneira == QLatin1String("B_Cancelar")) {
                QTest::mouseClick(aviso.B_Cancelar, Qt::LeftButton);
            } else {
                const bool certa = maneira == QLatin1String("concedida");
                responder([&, certa](QWidget* l) {
                    respondido = true;
                    preencherLogin(l, sup.nome, certa ? sup.senha : QStringLiteral("errada"));
                });
                // "&Continuar": a mnemonic clicks a moment later.
                QTest::keyClick(foco(w), Qt::Key_C, Qt::AltModifier);
                QTRY_VERIFY(respondido);
                QTest::qWait(20);
                abertoDepoisDaRecusa = w->isVisible();
                if (w->isVisible())
                    QTest::keyClick(foco(w), Qt::Key_Escape);
            }
        });
        aviso.exec();
        QCOMPARE(cancelouDaTela, cancelou);
        QCOMPARE(aviso.Cancelou(), cancelou);
        QCOMPARE(gravacoes, registros);
        if (maneira == QLatin1String("recusada"))
            QVERIFY(abertoDepoisDaRecusa);
        if (maneira == QLatin1String("concedida"))
            QCOMPARE(aviso.usuarioLiberacao, sup.nome);
        for (const QString& l : CapturaLog::linhas())
            QVERIFY2(!l.contains(sup.senha), "a log line carries the password");
        // The release dialog went away with the call that showed it.
        QVERIFY(!aviso.findChild<TF_LoginLiberacaoPesagemDesossa*>());
        QVERIFY(!F_LoginLiberacaoPesagemDesossa);
    }

    void verificaSenha()
    {
        const UsuarioDemo sup = usuarioDemo(QStringLiteral("supervisor"));
        CapturaLog log;
        TF_VerificaSenha f;
        QString aviso;
        bool abertoDepoisDoErro = false;
        responder([&](QWidget* w) {
            QCOMPARE(f.Usuario->text(), usuarioDemo(QStringLiteral("operador")).nome);
            QCOMPARE(w->focusWidget(), static_cast<QWidget*>(f.Senha));
            // Esc in the password field checks, it does not cancel.
            digitar(f.Senha, QStringLiteral("errada"));
            responder(capturarTexto(&aviso));
            QTest::keyClick(f.Senha, Qt::Key_Escape);
            abertoDepoisDoErro = w->isVisible();
            QVERIFY(!f.Conectou);
            // The window manager gives the dialog back its activation
            // when the message goes; the offscreen platform does not.
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            QVERIFY(f.Senha->hasFocus());
            // A user typed in lower case is the plant's upper-case one;
            // Esc in the user field checks too.
            f.Usuario->setFocus();
            QTest::keyClick(f.Usuario, Qt::Key_A, Qt::ControlModifier);
            digitar(f.Usuario, sup.nome.toLower());
            QTest::keyClick(f.Usuario, Qt::Key_Return);
            QVERIFY(f.Senha->hasFocus());
            QTest::keyClick(f.Senha, Qt::Key_A, Qt::ControlModifier);
            digitar(f.Senha, sup.senha);
            f.Usuario->setFocus();
            QTest::keyClick(f.Usuario, Qt::Key_Escape);
        });
        QCOMPARE(f.exec(), int(mrOk));
        QVERIFY(abertoDepoisDoErro);
        QVERIFY(aviso.contains(QStringLiteral("Senha e usuário não combinam !")));
        QVERIFY(f.Conectou);
        QCOMPARE(f.Usuario->text(), sup.nome);
        for (const QString& l : CapturaLog::linhas())
            QVERIFY2(!l.contains(sup.senha), "a log line carries the password");
    }
};

QTEST_MAIN(TstLiberacao)
#include "tst_liberacao.moc"
