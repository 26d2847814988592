// What the plant's operators may do with the label tables: read the
// employees' rights but not change them, add second-copy records but not
// alter or remove them, and no second copy without a known box and reason;
// read graphic packages, their files and layout links without changing
// them, and add send-log rows that nobody alters or removes.

#include "BancoTeste.h"
#include "Database.h"

#include <QTest>

using namespace vorta;
using vorta::teste::BancoTeste;

// Data-driven check of what the connected account may do with the label tables. Each row of
// direitos runs one statement and compares the SQLSTATE it raises with the expected one: 42501 is
// PostgreSQL's insufficient_privilege and 23503 its foreign_key_violation. init and cleanup run
// around every test function and every data row, so each statement meets the same freshly seeded
// tables.
class TstBancoEtiquetas : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    // Opened by conectar() with no name and kept open until cleanup. The Query in direitos is also
    // built with no name.
    std::unique_ptr<db::Conexao> m_con;

private slots:
    void init()
    {
        m_banco = std::make_unique<BancoTeste>();
        // The seed goes through admin() so the rows exist regardless of the rights being tested.
        // Box 10, motive 1, layout 5 and GRF file 1 are the ids the allowed rows use; 99 and 7 are
        // chosen to be absent. The seeded segunda_via, layout link and send-log rows give the
        // refused updates and deletes something to touch.
        m_banco->admin(QStringLiteral(
            "insert into vorta_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste');"
            "insert into vorta_rh.funcionario (id_funcionario, nome, username, permite_impressao_2_via) values"
            " (1, 'Operador', 'OPERADOR', 0);"
            "insert into vorta_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) values (1, 'Danificada');"
            "insert into vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa) values (10, '00000010');"
            "insert into vorta_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, estacao) values (10, 1, 'B1');"
            "insert into vorta_ven.layout_exp (id_layout_exp, descricao) values (5, 'Caixa');"
            "insert into vorta_pcp.pacote_grf (id_pacote_grf, descricao) values (1, 'Logo');"
            "insert into vorta_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo)"
            " values (1, 1, 'LOGO.GRF', '~DGR:LOGO.GRF,1,1,FF');"
            "insert into vorta_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) values (5, 1);"
            "insert into vorta_pcp.arquivos_grf_impressao (id_arquivos_grf, nome_arquivo, data_impressao,"
            " usuario_impressao, porta_impressao) values (1, 'LOGO.GRF', now(), 'OPERADOR', 'PRN');"));
        // Opened only after seeding. Statements on this connection are expected to be refused
        // where admin() succeeds, as the 42501 rows show.
        m_con = m_banco->conectar();
    }
    void cleanup()
    {
        // The connection is closed before the BancoTeste that opened it is destroyed.
        m_con.reset();
        m_banco.reset();
    }

    void direitos_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlState");  // empty: allowed
        QTest::newRow("le direitos") << "select permite_impressao_2_via from vorta_rh.funcionario" << "";
        QTest::newRow("concede a si 2a via")
            << "update vorta_rh.funcionario set permite_impressao_2_via = 1 where username = 'OPERADOR'" << "42501";
        QTest::newRow("cria funcionario")
            << "insert into vorta_rh.funcionario (id_funcionario, nome, username) values (2, 'X', 'X')" << "42501";
        // Allowed: box 10 and motive 1 both exist, and operators may add second-copy records.
        QTest::newRow("registra 2a via")
            << "insert into vorta_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, estacao, usuario_autorizacao)"
               " values (10, 1, 'B1', 'SUPERVISOR')"
            << "";
        // No WHERE clause, so the seeded row would be hit; the refusal comes from the missing
        // privilege.
        QTest::newRow("altera 2a via") << "update vorta_pcp.segunda_via set usuario_autorizacao = 'X'" << "42501";
        QTest::newRow("apaga 2a via") << "delete from vorta_pcp.segunda_via" << "42501";
        // Box 99 does not exist. The expected 23503 also shows that the insert right itself passed
        // and only the foreign key stopped the row.
        QTest::newRow("2a via de caixa inexistente")
            << "insert into vorta_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via) values (99, 1)" << "23503";
        // Box 10 exists but motive 7 does not, so only the motive's foreign key fails.
        QTest::newRow("2a via sem motivo conhecido")
            << "insert into vorta_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via) values (10, 7)" << "23503";
        // Reads LOGO.GRF by joining through the link to layout 5, so reading all three tables must
        // be allowed.
        QTest::newRow("le pacotes grf")
            << "select a.arquivo from vorta_pcp.arquivos_grf a join vorta_pcp.pacote_grf p using (id_pacote_grf)"
               " join vorta_ven.layout_exp_grf l using (id_pacote_grf)"
            << "";
        // No column list, so the values fill pacote_grf in column order.
        QTest::newRow("cria pacote grf") << "insert into vorta_pcp.pacote_grf values (2, 'Selo')" << "42501";
        QTest::newRow("troca arquivo grf") << "update vorta_pcp.arquivos_grf set arquivo = '^XA^XZ'" << "42501";
        // Removing a layout's package link is refused like any other change to the links.
        QTest::newRow("liga pacote a layout") << "delete from vorta_ven.layout_exp_grf" << "42501";
        // Allowed: file 1 exists, and the user column takes session_user.
        QTest::newRow("registra envio grf")
            << "insert into vorta_pcp.arquivos_grf_impressao (id_arquivos_grf, nome_arquivo, data_impressao,"
               " usuario_impressao, estacao_trabalho, porta_impressao)"
               " values (1, 'LOGO.GRF', vorta.sysdate(), session_user, 'B1', 'COM1')"
            << "";
        QTest::newRow("altera envio grf") << "update vorta_pcp.arquivos_grf_impressao set porta_impressao = 'X'" << "42501";
        QTest::newRow("apaga envio grf") << "delete from vorta_pcp.arquivos_grf_impressao" << "42501";
        // File 99 does not exist, so the foreign key rejects the row even though the insert itself
        // is allowed.
        QTest::newRow("envio de arquivo inexistente")
            << "insert into vorta_pcp.arquivos_grf_impressao (id_arquivos_grf, nome_arquivo, data_impressao,"
               " usuario_impressao, porta_impressao) values (99, 'X.GRF', vorta.sysdate(), session_user, 'COM1')"
            << "23503";
        // Layouts are the administrator's: their query runs in every
        // station's session.
        QTest::newRow("cria layout")
            << "insert into vorta_ven.layout_exp (id_layout_exp, descricao, ativo) values (1, 'Caixa', 1)" << "42501";
        QTest::newRow("reescreve layout") << "update vorta_ven.layout_exp set sql = 'SELECT 1'" << "42501";
        QTest::newRow("apaga campo de layout") << "delete from vorta_ven.layout_exp_campo" << "42501";
        // Recording a layout's use works through this function, even though direct updates of
        // layout_exp are refused two rows above.
        QTest::newRow("registra uso do layout") << "select pkg_layout_exp.setar_data_utilizacao(5)" << "";
    }
    // The administrator's own insert still meets the flag's check.
    void layoutComAtivo2()
    {
        // ativo = 2 makes even the administrator's insert throw.
        QVERIFY_THROWS_EXCEPTION(Erro, m_banco->admin(QStringLiteral(
                                           "insert into vorta_ven.layout_exp (id_layout_exp, descricao, ativo) "
                                           "values (1, 'Caixa', 2)")));
        // A count of 0 proves the failed insert left no row with id 1.
        QCOMPARE(m_banco->adminValor(QStringLiteral("select count(*) from vorta_ven.layout_exp where id_layout_exp = 1"))
                     .toInt(),
                 0);
    }
    void direitos()
    {
        // An empty sqlState means the statement must succeed.
        QFETCH(QString, sql);
        QFETCH(QString, sqlState);
        // Stays empty when execSql does not throw. Exceptions other than ErroBanco are not caught
        // and fail the test.
        QString estado;
        try {
            db::Query q;
            q.setSql(sql);
            q.execSql();
        } catch (const ErroBanco& e) {
            estado = e.sqlState();
        }
        QCOMPARE(estado, sqlState);
    }
};

// Runs the test on a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstBancoEtiquetas)
#include "tst_banco_etiquetas.moc"
