// The database layer against the private cluster: transactions, binding,
// column names, types, cached updates and prepared statements.

#include "BancoTeste.h"
#include "Database.h"
#include "ModeloDataSet.h"

#include <libpq-fe.h>

#include <QTest>

#include <cstdio>

using namespace vorta;
using namespace vorta::db;
using vorta::teste::BancoTeste;

namespace {

// Each test recreates this table through the admin session. It has one column per type the
// round-trip test needs: numeric key, text, numeric(12,3), timestamp, date and bytea. The GRANT
// gives "VORTA_USER" read and write rights on it.
const char* kTabela = R"(
CREATE TABLE public.item_teste (
  id        numeric(10) PRIMARY KEY,
  descricao varchar(200),
  peso      numeric(12,3),
  quando    timestamp,
  dia       date,
  foto      bytea
);
GRANT SELECT, INSERT, UPDATE, DELETE ON public.item_teste TO "VORTA_USER";
)";

// Counts through adminValor, a separate admin session, so it sees only committed rows. That is how
// the tests tell committed work from work still inside a transaction. With the default filter
// "true" it counts every row.
qint64 contar(const BancoTeste& b, const QString& where = QStringLiteral("true"))
{
    return b.adminValor(QStringLiteral("select count(*) from public.item_teste where ") + where).toLongLong();
}

// Uses a fresh Query with no connection name on every call. The tests catch ErroBanco around it,
// for example the 23505 unique violation on a duplicate id.
void inserir(double id, const QString& descricao)
{
    Query q;
    q.setSql(QStringLiteral("insert into public.item_teste (id, descricao) values (:ID, :DESCRICAO)"));
    q.paramByName(QStringLiteral("ID")).setAsFloat(id);
    q.paramByName(QStringLiteral("DESCRICAO")).setAsString(descricao);
    q.execSql();
}


// What a session sent to the server, read from libpq's own trace of the
// wire: each simple query (one per command its text holds) and each
// extended-protocol request (prepare, execute, describe: one Sync each).
class Fio {
public:
    // Traces every message on the given session into an anonymous temporary file. Without
    // timestamps, each trace line begins with the direction field, which is what comandos() splits
    // on.
    explicit Fio(PGconn* c) : m_conn(c), m_arquivo(std::tmpfile())
    {
        PQtrace(m_conn, m_arquivo);
        PQsetTraceFlags(m_conn, PQTRACE_SUPPRESS_TIMESTAMPS);
    }
    // Tracing stops before the file is closed, so libpq never writes to a closed FILE. The traced
    // session is not owned here and stays open.
    ~Fio()
    {
        PQuntrace(m_conn);
        std::fclose(m_arquivo);
    }
    Fio(const Fio&) = delete;
    Fio& operator=(const Fio&) = delete;

    // The requests sent so far, and the trace's lines for a failure message.
    int comandos(QString* linhas = nullptr) const
    {
        // The flush pushes libpq's buffered trace lines into the file before the whole file is
        // read from the start.
        std::fflush(m_arquivo);
        std::rewind(m_arquivo);
        QByteArray todo;
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, m_arquivo)) > 0;)
            todo.append(buf, qsizetype(n));
        // Repositioning to the end after reading lets libpq's next writes append. The C standard
        // also requires a positioning call between reading and writing on the same stream.
        std::fseek(m_arquivo, 0, SEEK_END);
        int total = 0;
        // Only lines sent by the client ("F") count. Each Sync ends one extended-protocol request.
        // A simple Query counts one per ';'-separated part of its quoted text, skipping empty
        // parts and a lone closing quote. Example: a text `"A; B;"` splits into `"A`, ` B` and
        // `"`, which gives 2.
        for (const QByteArray& linha : todo.split('\n')) {
            const QList<QByteArray> campos = linha.split('\t');
            if (campos.size() < 3 || campos.at(0) != "F")
                continue;
            if (linhas)
                *linhas += QString::fromUtf8(linha) + QLatin1Char('\n');
            if (campos.at(2) == "Sync")
                ++total;
            else if (campos.at(2) == "Query" && campos.size() > 3)
                for (const QByteArray& parte : campos.at(3).split(';'))
                    total += parte.trimmed() == "\"" || parte.trimmed().isEmpty() ? 0 : 1;
        }
        return total;
    }

private:
    // The session being traced. It is not owned, and it must outlive this object because the
    // destructor calls PQuntrace on it.
    PGconn* m_conn;
    // Owned temporary file that holds the trace; it is closed in the destructor.
    FILE* m_arquivo;
};

} // namespace

// Every test function gets a new BancoTeste, a freshly created item_teste table and a new
// connection from init(). cleanup() tears them down.
class TstBanco : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<Conexao> m_con;

private slots:
    void init()
    {
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(QString::fromLatin1(kTabela));
        m_con = m_banco->conectar();
    }
    void cleanup()
    {
        // The connection is released before the test database object, so the session closes while
        // its database still exists.
        m_con.reset();
        m_banco.reset();
    }

    // A statement run outside any transaction is committed on its own. The admin session counts
    // the row immediately, and the connection reports no open transaction.
    void comandoAvulsoConfirmaSozinho()
    {
        inserir(1, QStringLiteral("avulso"));
        QVERIFY(!m_con->emTransacao());
        QCOMPARE(contar(*m_banco), 1); // seen from another session at once
    }

    // Rows 2 and 3 were inserted in the same transaction as the duplicate, so they must vanish
    // with it. The error carries the server's SQLSTATE 23505 and the name of the violated
    // primary-key constraint.
    void erroNaTransacaoNaoDeixaNada()
    {
        inserir(1, QStringLiteral("existente"));
        try {
            emTransacao(*m_con, [] {
                inserir(2, QStringLiteral("primeiro"));
                inserir(3, QStringLiteral("segundo"));
                inserir(1, QStringLiteral("duplicado")); // unique violation
            });
            QFAIL("the duplicate key was accepted");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.sqlState(), QStringLiteral("23505"));
            QVERIFY(e.mensagem().contains(QStringLiteral("item_teste_pkey")));
        }
        QVERIFY(!m_con->emTransacao());
        QCOMPARE(contar(*m_banco), 1);
        // The connection is usable again after the rollback.
        inserir(4, QStringLiteral("depois"));
        QCOMPARE(contar(*m_banco), 2);
    }

    // A nested emTransacao joins the outer one instead of committing. Both rows stay invisible to
    // the admin session until the outer body returns. In the second half, an inner throw undoes
    // the outer row 3 as well.
    void transacaoAninhadaEntraNaDoDono()
    {
        emTransacao(*m_con, [&] {
            inserir(1, QStringLiteral("externo"));
            emTransacao(*m_con, [] { inserir(2, QStringLiteral("interno")); });
            QVERIFY(m_con->emTransacao()); // the inner call did not commit
            QCOMPARE(contar(*m_banco), 0);
        });
        QCOMPARE(contar(*m_banco), 2);

        QVERIFY_THROWS_EXCEPTION(Erro, emTransacao(*m_con, [&] {
            inserir(3, QStringLiteral("externo"));
            emTransacao(*m_con, [] { throw Erro(QStringLiteral("falha no meio")); });
        }));
        QCOMPARE(contar(*m_banco), 2);
        QVERIFY(!m_con->emTransacao());
    }

    // Whatever goes wrong inside a transaction, the caller either hears of
    // it or finds all of it committed: never a "success" that saved part of
    // the work or none of it.
    void sucessoSignificaConfirmado_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("comando falho engolido no corpo") << 0;
        QTest::newRow("emTransacao interno lanca e o externo captura") << 1;
        QTest::newRow("comando falho no interno capturado pelo externo") << 2;
        QTest::newRow("modificacao em cache de linha que outra conexao alterou") << 3;
        QTest::newRow("exclusao em cache de linha ja apagada") << 4;
    }
    // Rows 1 and 2 exist, and the cache is opened on row 2. Cases 3 and 4 stage a cached modify or
    // delete, then change or remove row 2 from the admin session. The staged statement then
    // matches no row: the modify's WHERE checks the old description, the delete targets a row
    // already gone. `antes` is counted after that interference.
    void sucessoSignificaConfirmado()
    {
        QFETCH(int, caso);
        inserir(1, QStringLiteral("um"));
        inserir(2, QStringLiteral("dois"));
        UpdateSql u;
        u.modifySql = QStringList{QStringLiteral("update public.item_teste set descricao = :DESCRICAO"),
                                  QStringLiteral(" where id = :OLD_ID and descricao = :OLD_DESCRICAO")};
        u.deleteSql = QStringList{QStringLiteral("delete from public.item_teste where id = :OLD_ID")};
        Query cache;
        cache.setSql(QStringLiteral("select id, descricao from public.item_teste order by id"));
        cache.setCachedUpdates(true);
        cache.setUpdateObject(&u);
        cache.open();
        QVERIFY(cache.locate(QStringLiteral("ID"), 2));
        if (caso == 3) {
            cache.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("editado aqui"));
            cache.post();
            m_banco->admin(QStringLiteral("update public.item_teste set descricao = 'editado em outro terminal' where id = 2"));
        } else if (caso == 4) {
            cache.apagar();
            m_banco->admin(QStringLiteral("delete from public.item_teste where id = 2"));
        }
        const qint64 antes = contar(*m_banco);

        // Every case must surface an error. Rows with id 10 and above must all be gone, and row 2
        // in case 3 must keep the other session's text.
        bool levantou = false;
        try {
            emTransacao(*m_con, [&] {
                inserir(10, QStringLiteral("antes"));
                switch (caso) {
                case 0:
                    try {
                        inserir(1, QStringLiteral("duplicado"));
                    } catch (const ErroBanco&) {
                    }
                    break;
                case 1:
                    try {
                        emTransacao(*m_con, [] {
                            inserir(11, QStringLiteral("interno"));
                            throw Erro(QStringLiteral("recusado no meio"));
                        });
                    } catch (const Erro&) {
                    }
                    break;
                case 2:
                    try {
                        emTransacao(*m_con, [] {
                            inserir(11, QStringLiteral("interno"));
                            inserir(1, QStringLiteral("duplicado"));
                        });
                    } catch (const ErroBanco&) {
                    }
                    break;
                // Cases 3 and 4 apply the staged change inside the transaction. It must fail with
                // the "altered by another terminal" message instead of silently updating nothing.
                default: cache.applyUpdates(); break;
                }
                // The swallowed failure is the body's last word: nothing
                // after it trips over the aborted transaction.
                if (caso != 0)
                    inserir(12, QStringLiteral("depois"));
            });
        } catch (const Erro& e) {
            levantou = true;
            if (caso == 3 || caso == 4)
                QCOMPARE(e.mensagem(), QStringLiteral("O registro foi alterado por outro terminal."));
        }
        // A body that returned normally must not count as a commit in any of the five cases.
        QVERIFY2(levantou, "reported as committed");
        QCOMPARE(contar(*m_banco, QStringLiteral("id >= 10")), 0);
        QCOMPARE(contar(*m_banco), antes);
        if (caso == 3)
            QCOMPARE(m_banco->adminValor(QStringLiteral("select descricao from public.item_teste where id = 2")).toString(),
                     QStringLiteral("editado em outro terminal"));
        QVERIFY(!m_con->emTransacao());
        // The connection goes on normally.
        emTransacao(*m_con, [] { inserir(20, QStringLiteral("seguinte")); });
        QCOMPARE(contar(*m_banco, QStringLiteral("id = 20")), 1);
    }

    // Work queued to follow a transaction (a label job) runs only once the
    // rows it reads are committed and visible to other sessions, and never
    // for a transaction, or the part of it, that was undone.
    void aposConfirmarSoDepoisDoCommit_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QStringList>("esperado"); // hooks run, in order
        QTest::newRow("fora de transacao: na hora") << 0 << QStringList{QStringLiteral("a")};
        QTest::newRow("confirmada: depois do commit, na ordem")
            << 1 << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("corpo lanca: nada") << 2 << QStringList{};
        QTest::newRow("comando falho engolido: commit recusado, nada") << 3 << QStringList{};
        QTest::newRow("bloco interno lanca e o dono segue: nada") << 4 << QStringList{};
        QTest::newRow("ponto de salvamento desfeito leva so o seu")
            << 5 << QStringList{QStringLiteral("a"), QStringLiteral("c")};
    }
    // aposConfirmar defers a hook until the enclosing transaction commits, or runs it at once
    // outside a transaction (case 0). In case 5 the rolled-back savepoint drops only "b", queued
    // inside it, while "a" and "c" run after the commit. In cases 2, 3 and 4 nothing runs, because
    // the owning transaction never commits.
    void aposConfirmarSoDepoisDoCommit()
    {
        QFETCH(int, caso);
        QFETCH(QStringList, esperado);
        inserir(1, QStringLiteral("um"));
        QStringList executados;
        // Each hook records whether another session already sees row 10.
        auto gancho = [&](const QString& nome) {
            // `nome` is captured by value because the hook runs after `gancho`'s argument has
            // gone. The rest is captured by reference. Each hook also checks from the admin
            // session that row 10 is already committed.
            aposConfirmar(*m_con, [&, nome] {
                executados << nome;
                QVERIFY(!m_con->emTransacao());
                if (caso != 0)
                    QCOMPARE(contar(*m_banco, QStringLiteral("id = 10")), 1);
            });
        };
        if (caso == 0) {
            gancho(QStringLiteral("a"));
            QCOMPARE(executados, esperado);
            return;
        }
        try {
            emTransacao(*m_con, [&] {
                inserir(10, QStringLiteral("dez"));
                gancho(QStringLiteral("a"));
                // Hook "a" was queued inside the transaction, so it must not have run yet.
                QVERIFY(executados.isEmpty());
                switch (caso) {
                case 1: gancho(QStringLiteral("b")); break;
                case 2: throw Erro(QStringLiteral("recusado"));
                case 3:
                    try {
                        inserir(1, QStringLiteral("duplicado"));
                    } catch (const ErroBanco&) {
                    }
                    break;
                case 4:
                    try {
                        emTransacao(*m_con, [&] {
                            gancho(QStringLiteral("b"));
                            throw Erro(QStringLiteral("recusado no meio"));
                        });
                    } catch (const Erro&) {
                    }
                    break;
                case 5:
                    try {
                        emPontoDeSalvamento(*m_con, [&] {
                            gancho(QStringLiteral("b"));
                            inserir(1, QStringLiteral("duplicado"));
                        });
                    } catch (const ErroBanco&) {
                    }
                    gancho(QStringLiteral("c"));
                    break;
                }
                QVERIFY(executados.isEmpty());
            });
        } catch (const Erro&) {
        }
        QCOMPARE(executados, esperado);
        // Nothing of a dropped transaction is left to run with the next one.
        executados.clear();
        emTransacao(*m_con, [&] { inserir(20, QStringLiteral("seguinte")); });
        QVERIFY(executados.isEmpty());
    }

    // Rows 1 and 3 commit while row 2, written inside the failed savepoint, is undone, so the
    // count is 2. In the next block, a failure caught inside the savepoint body still makes the
    // enclosing emTransacao throw. Outside a transaction, emPontoDeSalvamento simply runs and
    // commits row 4, which brings the total to 3.
    void pontoDeSalvamentoDesfazSoOProprioTrecho()
    {
        QString falha;
        emTransacao(*m_con, [&] {
            inserir(1, QStringLiteral("antes"));
            try {
                emPontoDeSalvamento(*m_con, [] {
                    inserir(2, QStringLiteral("dentro"));
                    inserir(1, QStringLiteral("duplicado"));
                });
            } catch (const ErroBanco& e) {
                falha = e.sqlState();
            }
            inserir(3, QStringLiteral("depois"));
        });
        QCOMPARE(falha, QStringLiteral("23505"));
        QCOMPARE(contar(*m_banco), 2);
        QCOMPARE(contar(*m_banco, QStringLiteral("id = 2")), 0);

        // A swallowed failure inside the savepoint still reaches its caller.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, emTransacao(*m_con, [&] {
            emPontoDeSalvamento(*m_con, [] {
                try {
                    inserir(1, QStringLiteral("duplicado"));
                } catch (const ErroBanco&) {
                }
            });
        }));
        // Outside a transaction the body runs and commits as usual.
        emPontoDeSalvamento(*m_con, [] { inserir(4, QStringLiteral("avulso")); });
        QCOMPARE(contar(*m_banco), 3);
    }

    void rollbackQueFalhaNaoEncobreOErroOriginal()
    {
        // The server ends the session in the middle of the transaction: the
        // statement's error is what the caller hears, not the failed ROLLBACK.
        try {
            emTransacao(*m_con, [&] {
                inserir(1, QStringLiteral("um"));
                // Terminates every other backend on this database, including m_con's session. The
                // admin session itself is spared by the pid filter.
                m_banco->admin(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                              "where datname = current_database() and pid <> pg_backend_pid()"));
                inserir(2, QStringLiteral("dois"));
            });
            QFAIL("a lost session was reported as committed");
        } catch (const ErroBanco& e) {
            QVERIFY2(!e.mensagem().contains(QStringLiteral("ROLLBACK")), qPrintable(e.mensagem()));
            // 57P01 and 08006 are the standard SQLSTATEs for a terminated backend and a broken
            // connection. Which one appears depends on when libpq notices the loss.
            QVERIFY2(e.sqlState() == QStringLiteral("57P01") || e.sqlState() == QStringLiteral("08006"),
                     qPrintable(e.sqlState() + QLatin1Char(' ') + e.mensagem()));
        }
        // Row 1 was never committed, so nothing survives the lost session.
        QCOMPARE(contar(*m_banco), 0);
    }

    // The modify statement names :PESO_ERRADO, which matches no field of the query. applyUpdates
    // must raise an error naming that parameter. The row keeps its old description and the cached
    // change stays pending.
    void parametroDeAtualizacaoSemCampoELevantado()
    {
        inserir(1, QStringLiteral("um"));
        UpdateSql u;
        u.modifySql = QStringList{QStringLiteral("update public.item_teste set descricao = :DESCRICAO, peso = :PESO_ERRADO"),
                                  QStringLiteral(" where id = :OLD_ID")};
        Query q;
        q.setSql(QStringLiteral("select id, descricao, peso from public.item_teste"));
        q.setCachedUpdates(true);
        q.setUpdateObject(&u);
        q.open();
        q.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("novo"));
        q.post();
        try {
            emTransacao(*m_con, [&] { q.applyUpdates(); });
            QFAIL("a parameter that names no field was bound as NULL");
        } catch (const Erro& e) {
            QVERIFY2(e.mensagem().contains(QStringLiteral("PESO_ERRADO")), qPrintable(e.mensagem()));
        }
        QCOMPARE(contar(*m_banco, QStringLiteral("descricao = 'um'")), 1);
        QVERIFY(q.atualizacoesPendentes());
    }

    void valoresPerigososSaoGuardadosComoDigitados_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::newRow("aspas") << QStringLiteral("x'); delete from public.item_teste; --");
        QTest::newRow("comentario") << QStringLiteral("-- nada /* */");
        QTest::newRow("ponto e virgula") << QStringLiteral("a; drop table public.item_teste;");
        QTest::newRow("marcador de parametro") << QStringLiteral(":ID $1 ::text");
        QTest::newRow("barra e aspas duplas") << QStringLiteral("\\' \" \\\\");
        QTest::newRow("acentos") << QStringLiteral("Paleta suína c/ osso — 1ª");
    }
    // Row 1 is a witness. Any value spliced into the SQL text could delete it or run extra
    // commands, so the count of 2 shows only the intended insert ran. The WHERE matching exactly
    // one row shows the value went to the server unchanged. setSql also takes the statement as a
    // list of lines here.
    void valoresPerigososSaoGuardadosComoDigitados()
    {
        QFETCH(QString, valor);
        inserir(1, QStringLiteral("testemunha"));
        inserir(2, valor);
        Query q;
        q.setSql(QStringList{QStringLiteral("select descricao from public.item_teste"),
                             QStringLiteral(" where descricao = :D")});
        q.paramByName(QStringLiteral("D")).setAsString(valor);
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO")).asString(), valor);
        QCOMPARE(contar(*m_banco), 2);
    }

    // Unquoted aliases come back from the server in lowercase and are reported in uppercase
    // (codigo to CODIGO, Mixed to MIXED). Quoted names keep their exact spelling. fieldByName
    // ignores letter case but not accents: "código" finds the quoted "Código", while "Codigo"
    // finds CODIGO in column 0, whose value is 1.
    void nomesDeColunaComoOServidorDaPlanta()
    {
        Query q;
        q.setSql(QStringLiteral("select 1 as codigo, 'x' as \"Código\", 2 AS Mixed, now() \"Data\""));
        q.open();
        QCOMPARE(q.definicao(0).nome, QStringLiteral("CODIGO"));
        QCOMPARE(q.definicao(1).nome, QStringLiteral("Código"));
        QCOMPARE(q.definicao(2).nome, QStringLiteral("MIXED"));
        QCOMPARE(q.definicao(3).nome, QStringLiteral("Data"));
        QCOMPARE(q.fieldByName(QStringLiteral("código")).asString(), QStringLiteral("x"));
        QCOMPARE(q.fieldByName(QStringLiteral("Codigo")).asInteger(), 1);
    }

    // Writes one value of each column type and reads it back. The numeric(12,3) column comes back
    // as TipoCampo::Float with 12.345 intact. The timestamp keeps its 250 ms. The date formats as
    // dd/MM/yyyy, giving "28/02/2026".
    void tiposIdaEVolta()
    {
        const QDateTime quando(QDate(2026, 12, 16), QTime(7, 45, 30, 250));
        Query w;
        w.setSql(QStringLiteral("insert into public.item_teste (id, descricao, peso, quando, dia, foto) "
                                "values (:ID, :DESCRICAO, :PESO, :QUANDO, :DIA, :FOTO)"));
        w.paramByName(QStringLiteral("ID")).setAsFloat(7);
        w.paramByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Acém"));
        w.paramByName(QStringLiteral("PESO")).setAsFloat(12.345);
        w.paramByName(QStringLiteral("QUANDO")).setAsDateTime(quando);
        w.paramByName(QStringLiteral("DIA")).setAsDate(QDate(2026, 2, 28));
        // The explicit length of 3 is needed because the bytes start with a NUL, which a plain
        // C-string constructor would stop at.
        w.paramByName(QStringLiteral("FOTO")).setValue(QByteArray("\x00\xff\x10", 3));
        w.execSql();
        QCOMPARE(w.rowsAffected(), 1);

        Query q;
        q.setSql(QStringLiteral("select * from public.item_teste where id = :ID"));
        q.paramByName(QStringLiteral("ID")).setAsInteger(7);
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Acém"));
        QCOMPARE(q.fieldByName(QStringLiteral("PESO")).asFloat(), 12.345);
        QCOMPARE(q.fieldByName(QStringLiteral("PESO")).tipo(), TipoCampo::Float);
        QCOMPARE(q.fieldByName(QStringLiteral("QUANDO")).asDateTime(), quando);
        QCOMPARE(q.fieldByName(QStringLiteral("DIA")).asDate(), QDate(2026, 2, 28));
        QCOMPARE(q.fieldByName(QStringLiteral("DIA")).asString(), QStringLiteral("28/02/2026"));
        QCOMPARE(q.fieldByName(QStringLiteral("FOTO")).value().toByteArray(), QByteArray("\x00\xff\x10", 3));

        // NULL parameters and NULL values.
        Query n;
        n.setSql(QStringLiteral("update public.item_teste set peso = :PESO where id = 7"));
        // A parameter given only a type and no value is sent as a typed NULL. Reading the NULL
        // back gives isNull(), 0.0 from asFloat and an empty string from asString.
        n.paramByName(QStringLiteral("PESO")).setTipo(TipoCampo::Float);
        n.execSql();
        q.open();
        QVERIFY(q.fieldByName(QStringLiteral("PESO")).isNull());
        QCOMPARE(q.fieldByName(QStringLiteral("PESO")).asFloat(), 0.0);
        QCOMPARE(q.fieldByName(QStringLiteral("PESO")).asString(), QString());
    }

    // Row 2 is edited so that its key becomes 20, row 3 is deleted, and row 4 is appended. All of
    // this stays in the cache, so the count is still 3. The modify and delete statements locate
    // rows through :OLD_ID, the key as it was read. That is how the update finds row 2 even though
    // the field now holds 20.
    void atualizacoesEmCacheUsamValoresAntigos()
    {
        inserir(1, QStringLiteral("um"));
        inserir(2, QStringLiteral("dois"));
        inserir(3, QStringLiteral("tres"));
        UpdateSql u;
        u.insertSql = QStringList{QStringLiteral("insert into public.item_teste (id, descricao) values (:ID, :DESCRICAO)")};
        u.modifySql = QStringList{QStringLiteral("update public.item_teste set id = :ID, descricao = :DESCRICAO"),
                                  QStringLiteral(" where id = :OLD_ID")};
        u.deleteSql = QStringList{QStringLiteral("delete from public.item_teste where id = :OLD_ID")};
        Query q;
        q.setSql(QStringLiteral("select id, descricao from public.item_teste order by id"));
        q.setCachedUpdates(true);
        q.setUpdateObject(&u);
        q.open();
        QVERIFY(q.locate(QStringLiteral("ID"), 2));
        q.edit();
        q.fieldByName(QStringLiteral("ID")).setValue(20.0); // the key itself changes
        q.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("vinte"));
        q.post();
        QVERIFY(q.locate(QStringLiteral("ID"), 3));
        q.apagar();
        q.append();
        q.fieldByName(QStringLiteral("ID")).setValue(4.0);
        q.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("quatro"));
        q.post();
        QCOMPARE(contar(*m_banco), 3); // nothing written yet
        emTransacao(*m_con, [&] { q.applyUpdates(); });
        // Called once the transaction has returned. Afterwards the cache must report no pending
        // updates, and the table must hold rows 1, 20 and 4.
        q.commitUpdates();
        QVERIFY(!q.atualizacoesPendentes());
        QCOMPARE(contar(*m_banco, QStringLiteral("id = 20 and descricao = 'vinte'")), 1);
        QCOMPARE(contar(*m_banco, QStringLiteral("id in (2, 3)")), 0);
        QCOMPARE(contar(*m_banco, QStringLiteral("id = 4")), 1);
    }

    // Appends id 5 and then id 1, which duplicates an existing row. Applying both in one
    // transaction fails, so id 5 is rolled back too and the count stays 1. The cache keeps both
    // appended rows pending, so it still shows 3 records: 1 read plus 2 appended.
    void falhaAoAplicarDesfazTudoEMantemOCache()
    {
        inserir(1, QStringLiteral("um"));
        UpdateSql u;
        u.insertSql = QStringList{QStringLiteral("insert into public.item_teste (id, descricao) values (:ID, :DESCRICAO)")};
        Query q;
        q.setSql(QStringLiteral("select id, descricao from public.item_teste"));
        q.setCachedUpdates(true);
        q.setUpdateObject(&u);
        q.open();
        q.append();
        q.fieldByName(QStringLiteral("ID")).setValue(5.0);
        q.post();
        q.append();
        q.fieldByName(QStringLiteral("ID")).setValue(1.0); // duplicate
        q.post();
        QVERIFY_THROWS_EXCEPTION(ErroBanco, emTransacao(*m_con, [&] { q.applyUpdates(); }));
        QCOMPARE(contar(*m_banco), 1);
        QVERIFY(q.atualizacoesPendentes()); // the operator's rows are still there
        QCOMPARE(q.recordCount(), 3);
    }

    // pg_prepared_statements lists only the current session's statements. Five opens of the same
    // text with different ids must leave exactly one of them there. The counting query is prepared
    // too, but its text does not match the LIKE pattern.
    void comandoRepetidoEPreparadoUmaVez()
    {
        auto preparados = [&] {
            Query p;
            p.setSql(QStringLiteral("select count(*) N from pg_prepared_statements where statement like 'select descricao from public.item_teste where id%'"));
            p.open();
            return p.fieldByName(QStringLiteral("N")).asInteger();
        };
        for (int i = 0; i < 5; ++i) {
            Query q;
            q.setSql(QStringLiteral("select descricao from public.item_teste where id = :ID"));
            q.paramByName(QStringLiteral("ID")).setAsFloat(i);
            q.open();
        }
        QCOMPARE(preparados(), 1);
        // Somebody drops every prepared statement of the session: the next
        // run prepares again instead of failing.
        m_con->executarDireto("DEALLOCATE ALL");
        inserir(1, QStringLiteral("volta"));
        Query q;
        q.setSql(QStringLiteral("select descricao from public.item_teste where id = :ID"));
        q.paramByName(QStringLiteral("ID")).setAsFloat(1);
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("volta"));
    }

    // The statement counter is what the benchmarks judge a recording by: it
    // must count every request, also the bookkeeping around prepared
    // statements and the ones that fail. Each case is counted against the
    // number it must give and against what libpq saw go over the wire.
    void contadorContaCadaComandoEnviado_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<int>("esperado");
        QTest::newRow("comando novo: preparo e execucao") << 0 << 2;
        QTest::newRow("comando repetido: so a execucao") << 1 << 1;
        QTest::newRow("comando direto") << 2 << 1;
        QTest::newRow("transacao: BEGIN, dois comandos, COMMIT") << 3 << 4;
        QTest::newRow("preparo na transacao sob ponto de salvamento") << 4 << 6;
        QTest::newRow("comando que falha sozinho") << 5 << 1;
        QTest::newRow("comando que falha na transacao: ROLLBACK") << 6 << 4;
        QTest::newRow("falha engolida: ROLLBACK no lugar do COMMIT") << 7 << 4;
        QTest::newRow("ponto de salvamento desfeito: dois comandos num envio") << 8 << 7;
        QTest::newRow("comando que o servidor esqueceu: falha, preparo, execucao") << 9 << 3;
        QTest::newRow("nome tomado na transacao: o preparo tenta de novo") << 10 << 10;
        QTest::newRow("descricao de uma consulta sem executa-la") << 11 << 2;
        QTest::newRow("sessao adotada: codificacao, comando, devolucao") << 12 << 6;
    }
    void contadorContaCadaComandoEnviado()
    {
        QFETCH(int, caso);
        QFETCH(int, esperado);
        // The insert's statement is prepared before anything is counted.
        inserir(1, QStringLiteral("um"));
        auto ler = [](const QString& sql) {
            Query q;
            q.setSql(sql);
            q.paramByName(QStringLiteral("ID")).setAsFloat(1);
            q.open();
        };
        const QString consulta = QStringLiteral("select descricao from public.item_teste where id = :ID");
        // Case 1 runs the read once before counting, so only its execution is left to count.
        if (caso == 1)
            ler(consulta);
        if (caso == 9)
            m_con->executarDireto("DEALLOCATE ALL");
        // This PQexec on the raw handle bypasses the connection's counter and happens before
        // `antes` is read and tracing starts, so none of it is counted.
        if (caso == 10) {
            // The next name this connection will prepare under is taken.
            PGresult* r = PQexec(m_con->handle(), "PREPARE " + m_con->prefixoPreparados() + "2 AS select 'alheio'");
            QCOMPARE(PQresultStatus(r), PGRES_COMMAND_OK);
            PQclear(r);
        }
        // Case 12 uses a separate raw session switched to LATIN1. Adopting it, running one query
        // and handing it back, encoding change and restore included, must be counted as well.
        PGconn* adotado = caso == 12 ? m_banco->conectarLibpq() : nullptr;
        if (adotado)
            QCOMPARE(PQsetClientEncoding(adotado, "LATIN1"), 0);
        std::unique_ptr<Conexao> outra = adotado ? std::make_unique<Conexao>(QStringLiteral("Adotada")) : nullptr;

        // Read by name, as the benchmarks reach a connection.
        Conexao& alvo = Conexao::porNome(adotado ? QStringLiteral("adotada") : QStringLiteral("data_base"));
        // Connection names are looked up regardless of case: "data_base", "Data_Base" and
        // "adotada" reach connections registered under other spellings. The counter's value is
        // read before tracing starts, and the difference is compared after the block.
        const quint64 antes = alvo.comandosEnviados();
        QString falha;
        {
            // The trace lives in its own scope, so PQuntrace runs before the adopted session is
            // finished below. Both the wire count and the counter must equal `esperado`.
            Fio fio(adotado ? adotado : m_con->handle());
            try {
                switch (caso) {
                case 0:
                case 1: ler(consulta); break;
                case 2: m_con->executarDireto("select 1"); break;
                case 3:
                    emTransacao(*m_con, [] {
                        inserir(2, QStringLiteral("dois"));
                        inserir(3, QStringLiteral("tres"));
                    });
                    break;
                case 4: emTransacao(*m_con, [&] { ler(consulta); }); break;
                case 5: inserir(1, QStringLiteral("duplicado")); break;
                case 6:
                    emTransacao(*m_con, [] {
                        inserir(2, QStringLiteral("dois"));
                        inserir(1, QStringLiteral("duplicado"));
                    });
                    break;
                case 7:
                    emTransacao(*m_con, [] {
                        inserir(2, QStringLiteral("dois"));
                        try {
                            inserir(1, QStringLiteral("duplicado"));
                        } catch (const ErroBanco&) {
                        }
                    });
                    break;
                case 8:
                    emTransacao(*m_con, [] {
                        inserir(2, QStringLiteral("dois"));
                        try {
                            // The savepoint is opened through the connection found by name, in a
                            // different case from its registered name. Its failure is caught
                            // inside the body, so the outer transaction commits and case 8 reports
                            // no error.
                            emPontoDeSalvamento(Conexao::porNome(QStringLiteral("Data_Base")),
                                                [] { inserir(1, QStringLiteral("duplicado")); });
                        } catch (const ErroBanco&) {
                        }
                    });
                    break;
                case 9: inserir(2, QStringLiteral("dois")); break;
                case 10: emTransacao(*m_con, [&] { ler(consulta); }); break;
                case 11: {
                    const unsigned tipos[] = {0};
                    // Describes the statement without executing it. Type 0 for the one parameter
                    // lets the server infer it. The returned result belongs to the caller and is
                    // cleared here.
                    PQclear(m_con->descrever("select descricao from public.item_teste where id = $1", 1, tipos));
                    break;
                }
                case 12:
                    // Adopting, the query and fechar() all happen inside the counted window, so
                    // the encoding switch and its restore are part of the 6.
                    outra->adotar(adotado);
                    {
                        Query q(QStringLiteral("Adotada"));
                        q.setSql(consulta);
                        q.paramByName(QStringLiteral("ID")).setAsFloat(1);
                        q.open();
                        QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("um"));
                    }
                    outra->fechar();
                    break;
                }
            } catch (const ErroBanco& e) {
                falha = e.sqlState();
            }
            QString linhas;
            const int noFio = fio.comandos(&linhas);
            QVERIFY2(noFio == esperado, qPrintable(QStringLiteral("%1 on the wire:\n").arg(noFio) + linhas));
        }
        QCOMPARE(alvo.comandosEnviados() - antes, quint64(esperado));
        // The failing cases failed, and only they did.
        const QStringList falham{QStringLiteral("23505"), QStringLiteral("25P02")};
        QCOMPARE(!falha.isEmpty(), caso == 5 || caso == 6 || caso == 7);
        if (!falha.isEmpty())
            QVERIFY2(falham.contains(falha), qPrintable(falha));
        // The Conexao is destroyed before PQfinish, because an adopted session is left open by its
        // Conexao and is closed here by its owner.
        if (adotado) {
            outra.reset();
            PQfinish(adotado);
        }
    }

    // executarBloco runs the listed statements on the named connection as one unit. The callback
    // binds :A to 1 in both inserts, so the second one collides and neither row remains. The
    // second call needs no callback, and its update sees the row inserted just before it.
    void blocoAnonimoEmUmaTransacao()
    {
        QVERIFY_THROWS_EXCEPTION(ErroBanco,
                                 executarBloco(QStringLiteral("Data_Base"),
                                               {QStringList{QStringLiteral("insert into public.item_teste (id) values (:A)")},
                                                QStringList{QStringLiteral("insert into public.item_teste (id) values (:A)")}},
                                               [](Query& q, int) { q.paramByName(QStringLiteral("A")).setAsFloat(1); }));
        QCOMPARE(contar(*m_banco), 0);
        executarBloco(QStringLiteral("Data_Base"),
                      {QStringList{QStringLiteral("insert into public.item_teste (id) values (1)")},
                       QStringList{QStringLiteral("update public.item_teste set descricao = 'ok' where id = 1")}});
        QCOMPARE(contar(*m_banco, QStringLiteral("descricao = 'ok'")), 1);
    }

    // A rejected password must produce the server's authentication message without echoing the
    // password from the connection string. The failed connection stays disconnected. A Query on it
    // raises ErroBanco, while a Query naming a connection nobody registered raises Erro.
    void errosDeConexaoNaoMostramSenha()
    {
        const auto u = vorta::teste::usuarioDemo(QStringLiteral("operador"));
        Conexao c(QStringLiteral("Errada"));
        try {
            c.abrir(m_banco->conninfo(u.nome) + QStringLiteral(" password='senha-errada-123'"));
            QFAIL("a wrong password was accepted");
        } catch (const ErroBanco& e) {
            QVERIFY(e.mensagem().contains(QStringLiteral("password authentication failed")));
            QVERIFY(!e.mensagem().contains(QStringLiteral("senha-errada-123")));
        }
        QVERIFY(!c.conectado());
        Query q(QStringLiteral("Errada"));
        q.setSql(QStringLiteral("select 1"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, q.open());
        Query semNome(QStringLiteral("Nenhum"));
        semNome.setSql(QStringLiteral("select 1"));
        QVERIFY_THROWS_EXCEPTION(Erro, semNome.open());
    }

    // Destroying a Conexao that adopted a libpq session leaves that session open and usable.
    // Closing it remains the caller's job.
    void conexaoAdotadaNaoEFechada()
    {
        PGconn* raw = m_banco->conectarLibpq();
        {
            Conexao c(QStringLiteral("Adotada"));
            c.adotar(raw);
            Query q(QStringLiteral("adotada"));
            q.setSql(QStringLiteral("select pkg_vorta.get_empresa() E"));
            q.open();
            QCOMPARE(q.fieldByName(QStringLiteral("E")).asInteger(), 1);
        }
        QCOMPARE(PQstatus(raw), CONNECTION_OK);
        PGresult* r = PQexec(raw, "select 1");
        QCOMPARE(PQresultStatus(r), PGRES_TUPLES_OK);
        PQclear(r);
        PQfinish(raw);
    }

    // Before adoption the session uses LATIN1 and holds statements 1, 2 and 4 under this
    // connection's own "vq" prefix. While adopted, the encoding is UTF8 and the writes succeed
    // despite the name clashes. After fechar() the encoding is LATIN1 again, and the session's
    // prepared statements are exactly the host's three: every statement the connection prepared
    // for itself has been removed.
    void conexaoAdotadaDevolvidaComoVeio()
    {
        // The host's session comes in LATIN1 and already holds statements
        // under the names this connection would choose.
        PGconn* raw = m_banco->conectarLibpq();
        QCOMPARE(PQsetClientEncoding(raw, "LATIN1"), 0);
        Conexao c(QStringLiteral("Adotada"));
        const QByteArray prefixo = c.prefixoPreparados();
        QVERIFY(prefixo.startsWith("vq"));
        for (int n : {1, 2, 4}) {
            PGresult* r = PQexec(raw, "PREPARE " + prefixo + QByteArray::number(n) + " AS select 'do host'");
            QCOMPARE(PQresultStatus(r), PGRES_COMMAND_OK);
            PQclear(r);
        }
        c.adotar(raw);
        QCOMPARE(PQclientEncoding(raw), pg_char_to_encoding("UTF8"));
        auto gravar = [](double id) {
            Query w(QStringLiteral("Adotada"));
            w.setSql(QStringLiteral("insert into public.item_teste (id, descricao) values (:ID, 'Acém')"));
            w.paramByName(QStringLiteral("ID")).setAsFloat(id);
            w.execSql();
        };
        // Inside a transaction (the names clash twice) and outside it.
        emTransacao(c, [&] { gravar(1); });
        Query q(QStringLiteral("Adotada"));
        q.setSql(QStringLiteral("select descricao from public.item_teste where id = :ID"));
        q.paramByName(QStringLiteral("ID")).setAsFloat(1);
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Acém"));
        QCOMPARE(contar(*m_banco), 1);

        c.fechar();
        QCOMPARE(PQstatus(raw), CONNECTION_OK);
        QCOMPARE(PQclientEncoding(raw), pg_char_to_encoding("LATIN1"));
        PGresult* r = PQexec(raw, "select name from pg_prepared_statements order by name");
        QStringList nomes;
        for (int i = 0; i < PQntuples(r); ++i)
            nomes << QString::fromLatin1(PQgetvalue(r, i, 0));
        PQclear(r);
        const QString p = QString::fromLatin1(prefixo);
        QCOMPARE(nomes, (QStringList{p + QLatin1Char('1'), p + QLatin1Char('2'), p + QLatin1Char('4')}));
        PQfinish(raw);
    }

    void modeloMostraRotulosEFormatos()
    {
        inserir(1, QStringLiteral("um"));
        Query w;
        w.setSql(QStringLiteral("update public.item_teste set peso = 1234.5, dia = date '2026-12-16' where id = 1"));
        w.execSql();
        Query q;
        q.setSql(QStringLiteral("select id, descricao, peso, dia from public.item_teste"));
        q.open();
        // The mask, label and visibility are set on the field definitions, which the model reads.
        // With ID hidden the model shows 3 columns, starting with DESCRICAO.
        q.definicao(q.indiceCampo(QStringLiteral("PESO"))).formato = QStringLiteral("#,##0.000");
        q.definicao(q.indiceCampo(QStringLiteral("DESCRICAO"))).rotulo = QStringLiteral("Descrição");
        q.definicao(q.indiceCampo(QStringLiteral("ID"))).visivel = false;
        ModeloDataSet m(&q);
        // Opening the query again must keep the screen's settings: the header still reads
        // "Descrição" and the date column shows 16/12/2026.
        q.open(); // reopening keeps what the screen set
        QCOMPARE(m.columnCount(), 3);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
        QCOMPARE(m.data(m.index(0, 2)).toString(), QStringLiteral("16/12/2026"));
        // Numbers follow the process-wide number format.
        const QLocale antes;
        // The same 1234.5 under the mask "#,##0.000" gives "1,234.500" in the C locale and
        // "1.234,500" in pt_BR. Grouping and decimal marks come from the default QLocale, which is
        // restored afterwards.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(m.data(m.index(0, 1)).toString(), QStringLiteral("1,234.500"));
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QCOMPARE(m.data(m.index(0, 1)).toString(), QStringLiteral("1.234,500"));
        QLocale::setDefault(antes);
    }

    // The grid shows numbers through the reports' mask formatter: sections,
    // quoted literals and rounding of the decimal value, not of a double.
    void formatosDaGrade_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("milhar") << QVariant(1234.5) << QStringLiteral("#,##0.000") << QStringLiteral("1,234.500");
        QTest::newRow("meio acima") << QVariant(2.0005) << QStringLiteral("0.000") << QStringLiteral("2.001");
        QTest::newRow("secao negativa") << QVariant(-1234.5) << QStringLiteral("#,0.000;-#,0.000")
                                        << QStringLiteral("-1,234.500");
        QTest::newRow("literal") << QVariant(12.5) << QStringLiteral("0.00' kg'") << QStringLiteral("12.50 kg");
        QTest::newRow("grande") << QVariant(12345678.9) << QStringLiteral("##,###,##0.000")
                                << QStringLiteral("12,345,678.900");
        QTest::newRow("inteiro") << QVariant(qlonglong(1500)) << QStringLiteral("#,##0.00") << QStringLiteral("1,500.00");
        QTest::newRow("sem mascara") << QVariant(0.1) << QString() << QStringLiteral("0.1");
        QTest::newRow("nulo") << QVariant(QMetaType(QMetaType::Double)) << QStringLiteral("0.000") << QString();
    }
    // Each row is formatted under the C locale so the separators are fixed. For example, 2.0005
    // with "0.000" rounds up to 2.001 as written. -1234.5 takes the second section of the mask. A
    // quoted ' kg' is copied literally. A null double gives an empty string, and an empty mask
    // falls back to plain text such as "0.1".
    void formatosDaGrade()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, mascara);
        QFETCH(QString, esperado);
        const QLocale antes;
        QLocale::setDefault(QLocale::c());
        const QString texto = ModeloDataSet::formatar(valor, mascara);
        // The default locale is restored before the comparison, so a failing QCOMPARE cannot leave
        // the C locale behind for later tests.
        QLocale::setDefault(antes);
        QCOMPARE(texto, esperado);
    }
};

QTEST_MAIN(TstBanco)
#include "tst_banco.moc"
