// Session functions against the private cluster.

#include "BancoTeste.h"
#include "U_VORTA.h"

#include <QTest>

using namespace vorta;
using namespace vorta::db;
using vorta::teste::BancoTeste;

// Qt Test fixture that runs each slot against a fresh test database. init creates it through
// BancoTeste, seeds two companies and one layout with admin, then connects the operator session.
// cleanup closes that connection before the database object is destroyed.
class TstSessao : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    // Reset before m_banco in cleanup, so the connection closes before the database it uses goes
    // away.
    std::unique_ptr<Conexao> m_con;

private slots:
    void init()
    {
        m_banco = std::make_unique<BancoTeste>();
        // The seed SQL runs through admin, apart from the operator session opened next.
        m_banco->admin(QStringLiteral(
            "insert into vorta_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste'), (2, 'Outra');"
            "insert into vorta_ven.layout_exp (id_layout_exp, descricao) values (5, 'Caixa');"));
        m_con = m_banco->conectar();
    }
    void cleanup()
    {
        m_con.reset();
        m_banco.reset();
    }

    // Company names come back upper-cased and an unknown code gives an empty string; the session's
    // company is 1 and its user is the demo operator.
    void empresaEUsuario()
    {
        QCOMPARE(nomeEmpresa(1), QStringLiteral("FRIGORÍFICO TESTE"));
        QCOMPARE(nomeEmpresa(99), QString());
        QCOMPARE(codigoEmpresa().toInt(), 1);
        QCOMPARE(usuarioAtual(), vorta::teste::usuarioDemo(QStringLiteral("operador")).nome);
        QVERIFY(logotipoEmpresa().isNull());
    }

    // buscarValor selects one column by a key value and returns null when no row matches.
    void buscarValorLigaAChaveComoTexto()
    {
        QCOMPARE(buscarValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("razao_social"),
                             QStringLiteral("codigo_empresa"), 2)
                     .toString(),
                 QStringLiteral("Outra"));
        // Extra condition on a second line, wrapped in AND ( ).
        QVERIFY(buscarValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("razao_social"),
                            QStringLiteral("codigo_empresa"), 2, QStringLiteral("razao_social like 'X%'"))
                    .isNull());
        // A key full of quotes must match nothing: it is compared as a value, so its or '1'='1
        // part never becomes SQL.
        QVERIFY(buscarValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("razao_social"),
                            QStringLiteral("razao_social"), QStringLiteral("x' or '1'='1"))
                    .isNull());
    }

    // valorConfiguracao reads a column name in any case, or an expression such as coalesce(...),
    // from the configuration row. A null column, or a table emptied by admin, gives a null value.
    void configuracao()
    {
        QCOMPARE(valorConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt(), 2);
        QCOMPARE(valorConfiguracao(QStringLiteral("coalesce(utiliza_rendimento,0)")).toInt(), 0);
        QVERIFY(valorConfiguracao(QStringLiteral("arquivo_balanca_desossa")).isNull());
        m_banco->admin(QStringLiteral("delete from vorta.config_vorta"));
        QVERIFY(valorConfiguracao(QStringLiteral("CSO")).isNull());
    }

    // dataHoraServidor is checked against the machine within 5 seconds, then must follow
    // moverRelogio by the same 3 h 1 s shift, again within 5 seconds.
    void relogioDoServidorSegueODeslocamento()
    {
        const QDateTime antes = dataHoraServidor();
        QVERIFY(qAbs(antes.secsTo(QDateTime::currentDateTime())) < 5);
        m_banco->moverRelogio(3 * 3600 + 1);
        const QDateTime depois = dataHoraServidor();
        QVERIFY(qAbs(antes.secsTo(depois) - (3 * 3600 + 1)) < 5);
    }

    // Sequence names are trimmed and matched regardless of case, so both calls draw from one
    // sequence and b is a plus one. An unknown sequence throws Erro naming it trimmed and in lower
    // case.
    void sequencias()
    {
        const double a = proximoValorSequencia(QStringLiteral(" VORTA_PEC.SQ_PESAGEM_DESOSSA "));
        const double b = proximoValorSequencia(QStringLiteral("vorta_pec.sq_pesagem_desossa"));
        QCOMPARE(b, a + 1);
        try {
            proximoValorSequencia(QStringLiteral(" vorta_pec.nao_existe "));
            QFAIL("an unknown sequence gave a value");
        } catch (const Erro& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Sequence vorta_pec.nao_existe não existe!"));
        }
    }

    // IN-clause lists are kept per key. Key 3 gets a double and an int, both read back as numbers;
    // key 33 gets a text and a date.
    void clausulaInPorSessao()
    {
        limparClausulaIn(3);
        inserirClausulaIn(3, 10.0);
        inserirClausulaIn(3, 11);
        inserirClausulaIn(33, QStringLiteral("O'Reilly"));
        inserirClausulaIn(33, QDate(2026, 3, 4));
        Query q;
        // Under key 33 the text row comes last because its data is null, and PostgreSQL sorts
        // nulls last in ascending order.
        q.setSql(QStringLiteral("select numero, data, caracter from vorta.clausula_in where chave in (3, 33) order by chave, numero, data"));
        q.open();
        QCOMPARE(q.recordCount(), 4);
        QCOMPARE(q.fieldByName(QStringLiteral("NUMERO")).asFloat(), 10.0);
        q.next();
        QCOMPARE(q.fieldByName(QStringLiteral("NUMERO")).asFloat(), 11.0);
        q.next();
        QCOMPARE(q.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2026, 3, 4));
        q.next();
        QCOMPARE(q.fieldByName(QStringLiteral("CARACTER")).asString(), QStringLiteral("O'Reilly"));

        // Another station's session sees none of these rows and can't clear them.
        {
            // A second connection named Outra is another session: it counts none of these rows,
            // and its delete of key 3 removes nothing from this session's list.
            auto outra = m_banco->conectar(QStringLiteral("Outra"));
            Query o(QStringLiteral("Outra"));
            o.setSql(QStringLiteral("select count(*) N from vorta.clausula_in"));
            o.open();
            QCOMPARE(o.fieldByName(QStringLiteral("N")).asInteger(), 0);
            Query d(QStringLiteral("Outra"));
            d.setSql(QStringLiteral("DELETE FROM VORTA.CLAUSULA_IN WHERE CHAVE = 3"));
            d.execSql();
        }
        // Clearing key 33 leaves the two numbers of key 3, which also shows the other session's
        // delete never reached them.
        limparClausulaIn(33);
        q.open();
        QCOMPARE(q.recordCount(), 2);
    }

    // Days above and below 12 separate month-first from day-first readings of the same date.
    void datasDaClausulaInEmQualquerDateStyle_data()
    {
        // The host's own session may read dates month first.
        QTest::addColumn<QString>("datestyle");
        QTest::addColumn<QDate>("data");
        QTest::newRow("ISO, MDY dia <= 12") << QStringLiteral("ISO, MDY") << QDate(2026, 3, 4);
        QTest::newRow("ISO, MDY dia > 12") << QStringLiteral("ISO, MDY") << QDate(2026, 12, 31);
        QTest::newRow("ISO, DMY dia <= 12") << QStringLiteral("ISO, DMY") << QDate(2026, 3, 4);
        QTest::newRow("ISO, YMD") << QStringLiteral("ISO, YMD") << QDate(2026, 11, 2);
    }
    // A date and a date-time must land on the same calendar day under every DateStyle, and a
    // text-typed parameter holding that date must still match both rows.
    void datasDaClausulaInEmQualquerDateStyle()
    {
        QFETCH(QString, datestyle);
        QFETCH(QDate, data);
        // The SET runs directly on this connection, so the statements that follow read dates under
        // the row's DateStyle.
        m_con->executarDireto(("SET datestyle = '" + datestyle.toLatin1() + "'").constData());
        limparClausulaIn(33);
        inserirClausulaIn(33, data);
        inserirClausulaIn(33, QDateTime(data, QTime(6, 30)));
        Query q;
        q.setSql(QStringLiteral("select to_char(data, 'YYYY-MM-DD') D from vorta.clausula_in where chave = 33"));
        q.open();
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.fieldByName(QStringLiteral("D")).asString(), data.toString(Qt::ISODate));
        q.next();
        QCOMPARE(q.fieldByName(QStringLiteral("D")).asString(), data.toString(Qt::ISODate));
        // A date parameter declared as text reaches a date column the same way.
        Query p;
        p.setSql(QStringLiteral("select count(*) N from vorta.clausula_in where chave = 33 and data = :DIA"));
        // setAsString makes the parameter a text one before setValue gives it a QDate, the case
        // textoServidor writes in ISO.
        p.paramByName(QStringLiteral("DIA")).setAsString(QString());
        p.paramByName(QStringLiteral("DIA")).setValue(data);
        p.open();
        QCOMPARE(p.fieldByName(QStringLiteral("N")).asInteger(), 2);
    }

    // lerParametrosSessao returns this session's *BDE* rows as NAME=value lines with the prefix
    // removed, and deletes them, so a second call returns empty. Rows without the prefix stay in
    // the table.
    void parametrosDaSessaoLidosUmaVez()
    {
        Query w;
        w.setSql(QStringLiteral("insert into vorta.vorta_session (name, c_value, n_value) values (:N, :V, :O)"));
        const QList<QPair<QString, QString>> linhas = {{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3")},
                                                       {QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("2")},
                                                       {QStringLiteral("OUTRA"), QStringLiteral("fica")}};
        int ordem = 0;
        for (const auto& [n, v] : linhas) {
            w.paramByName(QStringLiteral("N")).setAsString(n);
            w.paramByName(QStringLiteral("V")).setAsString(v);
            // n_value receives the running count 1, 2, 3 through setAsFloat.
            w.paramByName(QStringLiteral("O")).setAsFloat(++ordem);
            w.execSql();
        }
        QCOMPARE(lerParametrosSessao(), QStringLiteral("LANGUAGE=3\nDEFAULT COMPANY=2"));
        QCOMPARE(lerParametrosSessao(), QString());
        Query r;
        r.setSql(QStringLiteral("select name from vorta.vorta_session"));
        r.open();
        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(r.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("OUTRA"));
    }

    void usoDeLayoutRegistrado()
    {
        // With the server clock a day behind, the recorded use date must be yesterday, so
        // registrarUsoLayout takes the server's date rather than the machine's.
        m_banco->moverRelogio(-86400);
        registrarUsoLayout(QStringLiteral("Data_Base"), 5);
        const QString dia = m_banco->adminValor(
            QStringLiteral("select to_char(data_utilizacao, 'YYYY-MM-DD') from vorta_ven.layout_exp where id_layout_exp = 5")).toString();
        QCOMPARE(dia, QDate::currentDate().addDays(-1).toString(Qt::ISODate));
    }

    // What an operator's session may do to tables other sessions share.
    void direitosDoOperador_data()
    {
        // Each statement either touches the shared tables behind the per-session views or changes
        // view rows in place. Every one must fail with SQLSTATE 42501, insufficient privilege.
        QTest::addColumn<QString>("sql");
        QTest::newRow("mover o relogio") << "update vorta.relogio_servidor set deslocamento = interval '1 hour'";
        QTest::newRow("apagar o relogio") << "delete from vorta.relogio_servidor";
        QTest::newRow("ler listas de todas as sessoes") << "select count(*) from vorta.clausula_in_sessao";
        QTest::newRow("gravar lista em outra sessao")
            << "insert into vorta.clausula_in_sessao (sessao, chave, numero) values (1, 3, 1)";
        QTest::newRow("apagar listas de todas as sessoes") << "delete from vorta.clausula_in_sessao";
        QTest::newRow("ler parametros de todas as sessoes") << "select count(*) from vorta.vorta_session_dados";
        QTest::newRow("trocar parametros de outra sessao") << "update vorta.vorta_session_dados set c_value = 'x'";
        QTest::newRow("gravar parametro em outra sessao")
            << "insert into vorta.vorta_session_dados (sessao, name, c_value) values (1, '*BDE*LANGUAGE', '3')";
        // Lists and the hand-over are cleared and filled, never changed in place.
        QTest::newRow("alterar a propria lista") << "update vorta.clausula_in set numero = 8";
        QTest::newRow("alterar os proprios parametros") << "update vorta.vorta_session set c_value = 'x'";
    }
    void direitosDoOperador()
    {
        QFETCH(QString, sql);
        Query q;
        q.setSql(sql);
        try {
            q.execSql();
            QFAIL("the operator's statement ran");
        } catch (const ErroBanco& e) {
            // A different SQLSTATE fails the row, and an exception of another type escapes and
            // fails it too.
            QCOMPARE(e.sqlState(), QStringLiteral("42501"));
        }
        // The operator still reads the clock.
        QVERIFY(qAbs(dataHoraServidor().secsTo(QDateTime::currentDateTime())) < 5);
    }

    // Rows of another session, and rows a crashed session left under the
    // same process id, are neither seen nor changed through the views.
    void linhasDeOutraSessaoInvisiveis()
    {
        // This session gets one list row and one parameter row of its own.
        limparClausulaIn(3);
        inserirClausulaIn(3, 7.0);
        Query w;
        w.setSql(QStringLiteral("insert into vorta.vorta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)"));
        w.execSql();

        Query pid;
        pid.setSql(QStringLiteral("select pg_backend_pid() P"));
        pid.open();
        // The sessao column takes the backend process id. The rows inserted next reuse it with a
        // start a day earlier, as a dead session would have left them.
        const int meuPid = pid.fieldByName(QStringLiteral("P")).asInteger();
        // What a session that had this process id before, and died, left behind.
        m_banco->admin(QStringLiteral(
            "insert into vorta.clausula_in_sessao (sessao, inicio, chave, numero) values (%1, now() - interval '1 day', 3, 99);"
            "insert into vorta.vorta_session_dados (sessao, inicio, name, c_value, n_value)"
            " values (%1, now() - interval '1 day', '*BDE*DEFAULT COMPANY', '9', 0);")
                           .arg(meuPid));

        auto outra = m_banco->conectar(QStringLiteral("Outra"));
        // Both lambdas open a Query on the named connection; one returns the first column, the
        // other the affected-row count.
        const auto contar = [](const QString& banco, const QString& sql) {
            Query c(banco);
            c.setSql(sql);
            c.open();
            return c.field(0).asInteger();
        };
        const auto executar = [](const QString& banco, const QString& sql) {
            Query c(banco);
            c.setSql(sql);
            c.execSql();
            return c.rowsAffected();
        };
        const QString outraSessao = QStringLiteral("Outra");
        // The other session sees none of this session's rows, and its deletes affect none.
        QCOMPARE(contar(outraSessao, QStringLiteral("select count(*) from vorta.clausula_in")), 0);
        QCOMPARE(contar(outraSessao, QStringLiteral("select count(*) from vorta.vorta_session")), 0);
        QCOMPARE(executar(outraSessao, QStringLiteral("delete from vorta.clausula_in")), 0);
        QCOMPARE(executar(outraSessao, QStringLiteral("delete from vorta.vorta_session")), 0);

        const QString minha = QStringLiteral("Data_Base");
        Query l(minha);
        l.setSql(QStringLiteral("select numero from vorta.clausula_in"));
        l.open();
        QCOMPARE(l.recordCount(), 1);
        QCOMPARE(l.fieldByName(QStringLiteral("NUMERO")).asFloat(), 7.0);
        // Only row 7 and the language parameter are visible, not the leftover company parameter,
        // so a matching process id alone does not make a row visible.
        QCOMPARE(lerParametrosSessao(), QStringLiteral("LANGUAGE=3"));
        // The dead session's rows are still there, untouched and unseen.
        QCOMPARE(m_banco->adminValor(QStringLiteral("select count(*) from vorta.clausula_in_sessao where numero = 99"))
                     .toInt(),
                 1);
        // The single row left is the leftover, since lerParametrosSessao removed this session's
        // own parameter.
        QCOMPARE(m_banco->adminValor(QStringLiteral("select count(*) from vorta.vorta_session_dados")).toInt(), 1);
    }

    void substituirNoSqlTrocaOMarcador()
    {
        // The two strings form one statement. substituirNoSql swaps the marker for a subquery
        // bringing its own :CHAVE, which then takes a value. Key 99 holds only 2, so exactly one
        // company matches.
        Query q;
        q.setSql(QStringList{QStringLiteral("select count(*) N from vorta_fis.empresa"),
                             QStringLiteral(" where codigo_empresa in (/* ClausulaIN */)")});
        substituirNoSql(q, QStringLiteral("/* ClausulaIN */"),
                        QStringLiteral("select numero from vorta.clausula_in where chave = :CHAVE"));
        limparClausulaIn(99);
        inserirClausulaIn(99, 2.0);
        q.paramByName(QStringLiteral("CHAVE")).setAsInteger(99);
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("N")).asInteger(), 1);
    }
};

QTEST_MAIN(TstSessao)
#include "tst_sessao.moc"
