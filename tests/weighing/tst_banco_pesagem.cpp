// The database ground of the weighing screen: what the keys and checks
// refuse, what an operator may read and write, whose permissions the
// session's login finds, and that the two look-ups the screen runs on every
// weighing (the order's next number, today's newest weighing of a product)
// go through their indexes on a table of realistic size.

#include "BancoTeste.h"

#include <libpq-fe.h>

#include <QTest>

using vorta::teste::BancoTeste;

namespace {

// Runs one statement; returns its SQLSTATE, empty when it succeeded.
QString estadoSql(PGconn* c, const QString& sql)
{
    // PQexec runs the whole text, so a row may hold one statement or several; only the final
    // result's state is read.
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    QString estado;
    const ExecStatusType s = PQresultStatus(r);
    // Queries end as TUPLES_OK and commands as COMMAND_OK; both count as accepted, so SELECT,
    // INSERT and UPDATE rows share one empty expected state.
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
        const char* e = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        // Without an SQLSTATE field the state is "?", still non-empty, so such a statement never
        // passes as accepted.
        estado = e ? QString::fromLatin1(e) : QStringLiteral("?");
    }
    // The result is freed on both paths, success and error.
    PQclear(r);
    return estado;
}

// Rows of a query as text, one line per row.
QString texto(PGconn* c, const QString& sql)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    QStringList linhas;
    // Only the first column of each row is read; a failed query yields one line starting with
    // "ERRO: " and its message, so a comparison fails showing why.
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
        for (int i = 0; i < PQntuples(r); ++i)
            linhas << QString::fromUtf8(PQgetvalue(r, i, 0));
    else
        linhas << QStringLiteral("ERRO: ") + QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    return linhas.join(QLatin1Char('\n'));
}

// A small plant whose rows all carry id 1, the ids the complete weighing row points at; the test
// rows use id 9 for a row that does not exist and repeat 'CX', 'L1' or key 12 to hit unique keys.
const char* const kPlanta = R"SQL(
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Teste');
INSERT INTO vorta_rh.funcionario (id_funcionario, nome, username, permite_pesagem_desossa_manual,
                                  pesagem_desossa_manual) VALUES (1, 'Operador', 'OPERADOR', 1, 1);
INSERT INTO vorta_pcp.parametros (id_parametros, codigo_empresa, tara_fixa_desossa, tara_carretilha)
VALUES (1, 1, 0, 3.3);
INSERT INTO vorta_pcp.procedencia (id_procedencia, descricao) VALUES (1, 'Abate próprio');
INSERT INTO vorta_pcp.familia (id_familia, descricao) VALUES (1, 'Traseiro');
INSERT INTO vorta_mat.material (codigo_material, descricao) VALUES (1, 'Traseiro');
INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, peso_bruto,
                               tara_carretilha, tara_gancheira)
VALUES (1, '1001', 'Traseiro bovino', 1, 95, 3.3, 1.2);
INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
VALUES (1, 1, 'Desossa', 'D');
INSERT INTO vorta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, descricao,
                                  situacao) VALUES (1, 1, 1, current_date, 'OP', 'I');
INSERT INTO vorta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, data,
                                      sequencial_produto, quantidade) VALUES (1, 1, 1, 1, current_date, 1, 1000);
INSERT INTO vorta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao)
VALUES (1, 1, 'L1', 'Lote um');
INSERT INTO vorta_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'Bovino');
INSERT INTO vorta_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) VALUES (1, 'Macho', 'M');
INSERT INTO vorta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (1, 'Normal');
INSERT INTO vorta_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso)
VALUES (1, 'CX', 'Caixa', 1.8);
INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (1, 12);
)SQL";

} // namespace

// QTest runs init and cleanup around every test function and each of its data rows, so every row
// starts on a freshly planted database and no row sees another's writes; that lets several rows
// reuse id 1 or id 2.
class TstBancoPesagem : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    // The admin connection goes around the operator's privileges, so only keys and checks can
    // refuse its statements.
    PGconn* m_admin = nullptr;
    PGconn* m_operador = nullptr;

private slots:
    void init()
    {
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(QString::fromUtf8(kPlanta));
        m_admin = PQconnectdb(m_banco->conninfoAdmin().toUtf8().constData());
        // QVERIFY here stops the test before any row runs on a connection that failed.
        QVERIFY(PQstatus(m_admin) == CONNECTION_OK);
        m_operador = m_banco->conectarLibpq();
    }
    void cleanup()
    {
        // Both connections are closed before m_banco is reset, and the pointers are cleared so no
        // finished connection is reused.
        PQfinish(m_operador);
        PQfinish(m_admin);
        m_operador = m_admin = nullptr;
        m_banco.reset();
    }

    // What the office may not store either: the screen trusts these rows.
    void cadastro_data()
    {
        // SQLSTATE codes used: 23514 check violation, 23503 foreign key violation, 23505 unique
        // violation, 42501 insufficient privilege.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlState"); // empty: accepted
        // 'A' and 'C' pass the situation check; 'X' falls outside it.
        QTest::newRow("OP ativa") << "UPDATE vorta_pcp.tabela_pcp SET situacao = 'A'" << "";
        QTest::newRow("OP concluída") << "UPDATE vorta_pcp.tabela_pcp SET situacao = 'C'" << "";
        QTest::newRow("OP em situação desconhecida") << "UPDATE vorta_pcp.tabela_pcp SET situacao = 'X'" << "23514";
        QTest::newRow("tara de produto negativa")
            << "UPDATE vorta_ven.produto SET tara_gancheira = -0.5" << "23514";
        QTest::newRow("tara fixa da empresa negativa")
            << "UPDATE vorta_pcp.parametros SET tara_carretilha = -1" << "23514";
        // The hour check refuses '24:00' and accepts '05:30'.
        QTest::newRow("hora de início do dia inválida")
            << "UPDATE vorta_pcp.parametros SET hora_inicio_dia = '24:00'" << "23514";
        QTest::newRow("hora de início do dia válida")
            << "UPDATE vorta_pcp.parametros SET hora_inicio_dia = '05:30'" << "";
        QTest::newRow("tipo de movimento de quarteio inexistente")
            << "UPDATE vorta_pcp.parametros SET tipo_mov_quarteio_entrada = 'XX'" << "23503";
        QTest::newRow("recipiente de peso negativo")
            << "INSERT INTO vorta_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso)"
               " VALUES (2, 'T', 'Tina', -6)"
            << "23514";
        // 'CX' is the code of the planted container, so a second one breaks the unique key.
        QTest::newRow("código de recipiente repetido")
            << "INSERT INTO vorta_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso)"
               " VALUES (2, 'CX', 'Outra caixa', 2)"
            << "23505";
        QTest::newRow("número de lote repetido na empresa")
            << "INSERT INTO vorta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote)"
               " VALUES (2, 1, 'L1')"
            << "23505";
        // Species 9 and lot 9 do not exist; the lot permission and family tables only take rows
        // that point at existing ones.
        QTest::newRow("lote liberado a espécie inexistente")
            << "INSERT INTO vorta_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado) VALUES (1, 9)"
            << "23503";
        QTest::newRow("lote inexistente liberado a usuário")
            << "INSERT INTO vorta_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES (9, 'OPERADOR')"
            << "23503";
        QTest::newRow("família de lote inexistente")
            << "INSERT INTO vorta_pcp.familia_lote (id_familia, id_parametro_lote) VALUES (9, 1)" << "23503";
        // Key length 12 already has the planted layout, so each length can have only one layout.
        QTest::newRow("dois leiautes para o mesmo comprimento")
            << "INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (2, 12)"
            << "23505";
        QTest::newRow("item de código de barras na posição zero")
            << "INSERT INTO vorta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras,"
               " id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos)"
               " VALUES (1, 1, 'NUMERO_CAIXA', 0, 8)"
            << "23514";
        // habilitado_ue takes only 0 or 1.
        QTest::newRow("habilitação UE fora de 0/1")
            << "INSERT INTO vorta_pec.parametros (codigo_empresa, habilitado_ue) VALUES (1, 2)" << "23514";
    }
    void cadastro()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sqlState);
        QCOMPARE(estadoSql(m_admin, sql), sqlState);
    }

    // The operator, through the plant's role: reads every configuration row
    // the screen needs, writes weighings, changes no configuration, and a
    // weighing that points at nothing is refused.
    void operador_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlState");
        // Every weighing row is this insert with id 1, order 1 and product 1; %1 adds columns and
        // %2 their values, and each failing row sets exactly one foreign column to the missing id
        // 9.
        const QString pesagem = QStringLiteral(
            "INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
            " sequencial_produto, data_movimento, %1) VALUES (1, 1, 1, 90.5, 1, localtimestamp, %2)");
        // Each configuration table gets its own read row, named after the table; count(*) needs
        // SELECT privilege, so an empty state means the operator can read it.
        for (const char* t : {"vorta_pcp.parametros", "vorta_ven.produto", "vorta_mat.material",
                              "vorta_pcp.parametro_lote", "vorta_pcp.parametro_lote_usuario",
                              "vorta_pcp.parametro_lote_especie", "vorta_pcp.familia_lote",
                              "vorta_pcp.familia_materia_prima", "vorta_pec.especie_gado",
                              "vorta_pec.tipificacao_gado", "vorta_pec.qualidade_carcaca",
                              "vorta_pcp.recipiente_industrial", "vorta_mat.endereco_almoxarifado",
                              "vorta_pcp.parametro_codigo_barras", "vorta_pcp.item_parametro_codigo_barras",
                              "vorta_pec.parametros", "vorta_ven.parametros", "vorta_ven.composicao"})
            QTest::newRow(qPrintable(QStringLiteral("lê %1").arg(QLatin1String(t))))
                << QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t)) << "";
        // With every foreign column pointing at a planted row the insert is accepted, so each
        // refusal below comes from its single bad column.
        QTest::newRow("grava pesagem completa")
            << pesagem.arg(QStringLiteral("id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca,"
                                          " id_recipiente_industrial, id_parametro_lote"),
                           QStringLiteral("1, 1, 1, 1, 1"))
            << "";
        // A foreign key state rather than 42501 shows the operator may insert the weighing and the
        // key itself refuses it.
        QTest::newRow("pesagem de espécie inexistente")
            << pesagem.arg(QStringLiteral("id_especie_gado"), QStringLiteral("9")) << "23503";
        QTest::newRow("pesagem de tipificação inexistente")
            << pesagem.arg(QStringLiteral("id_tipificacao_gado"), QStringLiteral("9")) << "23503";
        QTest::newRow("pesagem de qualidade inexistente")
            << pesagem.arg(QStringLiteral("id_qualidade_carcaca"), QStringLiteral("9")) << "23503";
        QTest::newRow("pesagem em recipiente inexistente")
            << pesagem.arg(QStringLiteral("id_recipiente_industrial"), QStringLiteral("9")) << "23503";
        QTest::newRow("pesagem de etiqueta inexistente")
            << pesagem.arg(QStringLiteral("id_lote_entrada"), QStringLiteral("9")) << "23503";
        QTest::newRow("pesagem em endereço inexistente")
            << pesagem.arg(QStringLiteral("id_endereco_almoxarifado"), QStringLiteral("9")) << "23503";
        // The negative tare check applies to the operator's own weighings too.
        QTest::newRow("pesagem com tara negativa")
            << pesagem.arg(QStringLiteral("tara_gancheira"), QStringLiteral("-1.2")) << "23514";
        // The label table also keeps its address key against the operator's inserts.
        QTest::newRow("etiqueta em endereço inexistente")
            << "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, id_endereco_almoxarifado)"
               " VALUES (1, '00000001', 9)"
            << "23503";
        // Configuration changes end in 42501: the operator's role reads these tables but may not
        // change them.
        QTest::newRow("alarga limite de peso")
            << "UPDATE vorta_pcp.parametros SET limite_peso_minimo = 0" << "42501";
        QTest::newRow("alivia tara do produto") << "UPDATE vorta_ven.produto SET tara_carretilha = 0" << "42501";
        // Granting a lot to itself is a write to the lot permission table, refused like every
        // other configuration write.
        QTest::newRow("libera lote a si mesmo")
            << "INSERT INTO vorta_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES (1, 'OPERADOR')"
            << "42501";
        QTest::newRow("cria lote")
            << "INSERT INTO vorta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote)"
               " VALUES (2, 1, 'L2')"
            << "42501";
        QTest::newRow("alivia recipiente") << "UPDATE vorta_pcp.recipiente_industrial SET peso = 0" << "42501";
        QTest::newRow("apaga espécie") << "DELETE FROM vorta_pec.especie_gado" << "42501";
        QTest::newRow("habilita UE")
            << "INSERT INTO vorta_pec.parametros (codigo_empresa, habilitado_ue) VALUES (1, 1)" << "42501";
        QTest::newRow("muda leiaute de código de barras")
            << "UPDATE vorta_pcp.parametro_codigo_barras SET campo_chave = 13" << "42501";
    }
    void operador()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sqlState);
        QCOMPARE(estadoSql(m_operador, sql), sqlState);
    }

    // The session runs under the plant's role: the user in the screen's
    // statements is the login, which finds the operator's permissions; the
    // current role would find nobody.
    void usuarioDaSessao()
    {
        QCOMPARE(texto(m_operador, QStringLiteral("SELECT current_user")), QStringLiteral("VORTA_USER"));
        // The plant has one employee row, OPERADOR with both flags 1, so "1/1" shows that
        // TRIM(session_user) matched it with LIKE.
        QCOMPARE(texto(m_operador, QStringLiteral("SELECT permite_pesagem_desossa_manual || '/' ||"
                                                  " pesagem_desossa_manual FROM vorta_rh.funcionario"
                                                  " WHERE username LIKE TRIM(session_user)")),
                 QStringLiteral("1/1"));
    }

    // The two look-ups of every weighing, on 200,000 weighings over 400 days
    // of 50 orders and 40 products: each must use its own index.
    void consultasUsamIndices_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("indice");
        // Orders are 1 + g % 50, so order 17 holds the 4000 weighings with g % 50 = 16, one
        // fiftieth of the table.
        QTest::newRow("próximo número da ordem")
            << "SELECT MAX(numero) FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = 17"
            << "pesagem_desossa_ordem_numero_ix";
        QTest::newRow("última pesagem do produto hoje")
            << "SELECT pd.id_recipiente_industrial, pd.qtde_vara"
               "  FROM vorta_pec.pesagem_desossa pd"
               "  JOIN vorta_pcp.ordem_producao o ON o.id_ordem_producao = pd.id_ordem_producao"
               "  JOIN vorta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp"
               "  JOIN vorta_ven.produto p ON p.sequencial_produto = pd.sequencial_produto"
               " WHERE t.id_linha_producao = 1 AND p.codigo_produto = '1007'"
               "   AND pd.data_movimento >= vorta.sysdate()::date"
               " ORDER BY pd.id_pesagem_desossa DESC"
            << "pesagem_desossa_produto_data_ix";
    }
    void consultasUsamIndices()
    {
        QFETCH(QString, sql);
        QFETCH(QString, indice);
        // Products 2 to 40, orders 2 to 50 on table 1, and 200,000 weighings spread over 50
        // orders, 40 products and 400 days back from now; ANALYZE gives the planner the new row
        // counts, without which it would plan as for the small planted tables.
        m_banco->admin(QStringLiteral(
            "INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao)"
            " SELECT g, (1000 + g)::text, 'Produto ' || g FROM generate_series(2, 40) g;"
            "INSERT INTO vorta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia,"
            " data, sequencial_produto) SELECT g, 1, 1, 1, current_date, 1 + g % 40 FROM generate_series(2, 50) g;"
            "INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
            " sequencial_produto, data_movimento)"
            " SELECT g, 1 + g % 50, g / 50, 90, 1 + g % 40, localtimestamp - (g % 400) * interval '1 day'"
            "   FROM generate_series(1, 200000) g;"
            "ANALYZE vorta_pec.pesagem_desossa; ANALYZE vorta_pcp.ordem_producao;"
            "ANALYZE vorta_ven.produto; ANALYZE vorta_pcp.tabela_pcp;"));
        // EXPLAIN runs on the operator's connection, the session the screen uses, and the plan
        // only has to name the index somewhere.
        const QString plano = texto(m_operador, QStringLiteral("EXPLAIN ") + sql);
        // On failure the whole plan is printed.
        QVERIFY2(plano.contains(indice), qPrintable(plano));
    }
};

QTEST_GUILESS_MAIN(TstBancoPesagem)
#include "tst_banco_pesagem.moc"
