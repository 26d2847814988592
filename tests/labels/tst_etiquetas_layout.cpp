// The weighing screen's labels through export layouts. The pure pieces (the
// sub-select body, the lines, the printer's bytes) alone; the rendering
// against the private cluster: each layout of the table is rendered by the
// server from the expressions we build (quotes, the server's column names,
// int8, D and G, the plant's RPAD), the label's parameters are exactly the
// query's, a missing or inactive layout is a note, any error rolls the
// caller's transaction back, and a label queued inside a transaction reaches
// the virtual printer only when the transaction committed.

#include "BancoTeste.h"
#include "Configuracao.h"
#include "Database.h"
#include "EtiquetasLayout.h"
#include "SaidaImpressora.h"
#include "SimuladorImpressora.h"
#include "TrabalhadorEtiquetas.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace vorta;
using vorta::teste::BancoTeste;
using vorta::teste::Simulador;

namespace {

// One field of a layout in the table: its register (order), FIXO, TIPO,
// FORMATO (null = NULL), TAMANHO (null = NULL) and CONTEUDO.
struct Campo {
    // Register number of the field; every field with the same number belongs to one register row,
    // whose id criarLayout derives as layout id * 100 + registro (layout 101, register 2 gives
    // 10102).
    int registro = 1;
    // Written to the register row as 1 or 0, but only the first field of each register sets it,
    // because the register row is inserted once per distinct registro.
    bool fixo = false;
    QString tipo;
    // Passed through literal, so a null QVariant becomes SQL NULL and any text is quoted.
    QVariant formato;
    // Written unquoted into TAMANHO; a null QVariant becomes NULL, which is what livre always
    // leaves here.
    QVariant tamanho;
    QString conteudo;
};
using Campos = QList<Campo>;

// Builds a field of a fixed register, the only kind that carries a width.
Campo fixo(const QString& tipo, const QVariant& formato, const QVariant& tamanho, const QString& conteudo, int reg = 1)
{
    return {reg, true, tipo, formato, tamanho, conteudo};
}
// Builds a field of a free register: FIXO 0 and no width, so TAMANHO goes in as NULL.
Campo livre(const QString& tipo, const QVariant& formato, const QString& conteudo, int reg = 1)
{
    return {reg, false, tipo, formato, QVariant(), conteudo};
}

// Turns a value into an SQL literal for the admin script. Null gives NULL; anything else is
// single-quoted with inner quotes doubled, so D'Ávila becomes 'D''Ávila' and cannot end the string
// early.
QString literal(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    QString t = v.toString();
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The port the tests configure in init and expect back on every rendered label.
const QString kPorta = QStringLiteral("ZEBRA_DESOSSA");
// Null QVariant used wherever a field has no FORMATO or TAMANHO.
const QVariant nulo;

} // namespace

// Lets Campos be a QTest data column in the _data functions.
Q_DECLARE_METATYPE(Campos)

class TstEtiquetasLayout : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Admin side of the test cluster; it is reset after m_con in cleanupTestCase.
    std::unique_ptr<BancoTeste> m_banco;
    // Connection the code under test is given; its database name is passed to every rendering
    // call.
    std::unique_ptr<db::Conexao> m_con;
    // Layout ids start at 100 and grow by one per layout for the whole run; layouts are never
    // deleted, so each test's layouts get fresh ids. Register and field ids are id * 100 + n,
    // which keeps each layout's ids apart while it has fewer than 100 fields.
    int m_proximoLayout = 100;

    // A layout as the office would register it; returns its id.
    qint64 criarLayout(const QString& sql, const Campos& campos, int ativo = 1)
    {
        // The id is taken and the counter advanced before any SQL runs, so a failed script still
        // never reuses the id.
        const int id = m_proximoLayout++;
        // One script holds the layout row, then one register row per distinct registro, then one
        // row per field.
        QString s = QStringLiteral("insert into vorta_ven.layout_exp (id_layout_exp, descricao, ativo, sql) values (%1, %2, %3, %4);\n")
                        .arg(id)
                        .arg(literal(QStringLiteral("Layout %1").arg(id)))
                        .arg(ativo)
                        .arg(literal(sql));
        // Register numbers already inserted, so several fields of one register add only one
        // register row.
        QList<int> registros;
        for (const Campo& c : campos)
            if (!registros.contains(c.registro)) {
                registros << c.registro;
                // Inserted without a column list, so the values follow the table's column order:
                // row id, layout id, register number, FIXO.
                s += QStringLiteral("insert into vorta_ven.layout_exp_registro values (%1, %2, %3, %4);\n")
                         .arg(id * 100 + c.registro)
                         .arg(id)
                         .arg(c.registro)
                         .arg(c.fixo ? 1 : 0);
            }
        // Counts across all fields, not per register, so the list's order is the table's ORDEM. In
        // the two-register rendering row, T (register 2) gets ordem 1 and the register-1 fields
        // get 2 and 3.
        int ordem = 0;
        for (const Campo& c : campos) {
            ++ordem;
            // TAMANHO is written raw because it is a number; only the text columns go through
            // literal.
            s += QStringLiteral("insert into vorta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, "
                                "ordem, tipo, formato, tamanho, conteudo) values (%1, %2, %3, %4, %5, %6, %7);\n")
                     .arg(id * 100 + ordem)
                     .arg(id * 100 + c.registro)
                     .arg(ordem)
                     .arg(literal(c.tipo), literal(c.formato), c.tamanho.isNull() ? QStringLiteral("NULL") : c.tamanho.toString(),
                          literal(c.conteudo));
        }
        // The whole layout is inserted by a single admin call.
        m_banco->admin(s);
        return id;
    }

    // Counts rows through the admin connection; the argument may carry a WHERE clause, as the
    // data_utilizacao check uses.
    int linhas(const QString& tabela) const
    {
        return m_banco->adminValor(QStringLiteral("select count(*) from ") + tabela).toInt();
    }

    // Destination request with fixed values; the expected text "0042 3 16/12/2026 14/12/2026" is
    // built from exactly these.
    PedidoEtiquetaDestino destino(qint64 layout) const
    {
        PedidoEtiquetaDestino p;
        p.idLayout = layout;
        p.lote = QStringLiteral("0042");
        p.dataProducao = QDate(2026, 12, 16);
        p.dataAbate = QDate(2026, 12, 14);
        p.dia = QStringLiteral("3");
        p.porta = kPorta;
        return p;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Points the configuration file at the temporary directory before the database and
        // connection are created, so the QSettings writes in init and the tests stay out of any
        // real configuration.
        qputenv("VORTA_CONFIG", m_dir.filePath(QStringLiteral("vorta.ini")).toLocal8Bit());
        m_banco = std::make_unique<BancoTeste>();
        // pesagem_teste stands in for the weighing's own writes; the grants let the application
        // user insert, read and delete it.
        m_banco->admin(QStringLiteral(
            "create sequence public.execucoes;"
            "create table public.pesagem_teste (id integer);"
            "grant usage on sequence public.execucoes to \"VORTA_USER\";"
            "grant insert, select, delete on public.pesagem_teste to \"VORTA_USER\";"));
        m_con = m_banco->conectar();
        // Session parameters of the connection the code under test uses.
        m_con->parametros() = QStringList{QStringLiteral("DEFAULT COMPANY=1")};
    }
    void cleanupTestCase()
    {
        // The connection is released before the database it belongs to.
        m_con.reset();
        m_banco.reset();
        qunsetenv("VORTA_CONFIG");
    }
    void init()
    {
        // An empty installation: only the port a test configures exists.
        QSettings s(arquivoConfiguracao(), QSettings::IniFormat);
        // Every setting is dropped before each test, so no port or timeout carries over between
        // tests.
        s.clear();
        // Only kPorta is mapped, so rendering for it finds a printer entry while any other port
        // name, such as NAO_CONFIGURADA, does not.
        s.setValue(QStringLiteral("impressoras/") + kPorta, QStringLiteral("tcp:127.0.0.1:9"));
    }

    // Each _data function feeds the test slot of the same name; bytesDaImpressora,
    // consultaDescritaNaoExecutadaDuasVezes and impressoraSoDepoisDoCommit run once without data.
    void corpoSubconsulta_data();
    void corpoSubconsulta();
    void linhasDosRegistros_data();
    void linhasDosRegistros();
    void bytesDaImpressora();

    void renderizar_data();
    void renderizar();
    void parametrosExatos_data();
    void parametrosExatos();
    void ativo_data();
    void ativo();
    void notas_data();
    void notas();
    void consultaDescritaNaoExecutadaDuasVezes();
    void consultaDoLayoutNaoGrava_data();
    void consultaDoLayoutNaoGrava();
    void erroDesfazATransacaoDoChamador_data();
    void erroDesfazATransacaoDoChamador();
    void impressoraSoDepoisDoCommit();
};

// ---------------------------------------------------------------------------
// Pure pieces

void TstEtiquetasLayout::corpoSubconsulta_data()
{
    // The layout's SQL as registered, and the body expected once trailing semicolons, blanks and
    // comments are removed.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("corpo");
    QTest::newRow("nada a tirar") << "SELECT 1 AS n" << "SELECT 1 AS n";
    QTest::newRow("ponto e vírgula") << "SELECT 1 AS n;" << "SELECT 1 AS n";
    QTest::newRow("vários e brancos") << "SELECT 1 AS n ; ;\r\n\t" << "SELECT 1 AS n";
    QTest::newRow("comentário de linha") << "SELECT 1 AS n -- fim" << "SELECT 1 AS n";
    QTest::newRow("; e comentário") << "SELECT 1 AS n; -- fim\n" << "SELECT 1 AS n";
    QTest::newRow("comentário e ; na linha seguinte") << "SELECT 1 AS n -- a\n;" << "SELECT 1 AS n";
    QTest::newRow("comentário de bloco aninhado") << "SELECT 1 AS n /* a ; /* b */ c */ ;" << "SELECT 1 AS n";
    QTest::newRow("; e -- dentro de texto") << "SELECT ';--' AS a;" << "SELECT ';--' AS a";
    QTest::newRow("aspas dobradas") << "SELECT 'a'';' AS a ;" << "SELECT 'a'';' AS a";
    // E-string: the backslash escapes the quote, so the ; after it is still inside the text and is
    // kept.
    QTest::newRow("texto E com barra") << "SELECT E'\\';' AS a;" << "SELECT E'\\';' AS a";
    QTest::newRow("identificador com ;") << "SELECT 1 AS \"a;\";" << "SELECT 1 AS \"a;\"";
    // Dollar-quoted text: the ;-- between the $x$ tags is content, and only the final ; and
    // comment are stripped.
    QTest::newRow("cifrão") << "SELECT $x$;--$x$ AS a; -- c" << "SELECT $x$;--$x$ AS a";
    // A $ right after identifier characters opens no dollar quote, so the trailing ; is still
    // removed.
    QTest::newRow("$ dentro de um nome") << "SELECT 1 AS a$b$;" << "SELECT 1 AS a$b$";
    // A :name parameter at the very end survives the stripping.
    QTest::newRow("parâmetro no fim") << "SELECT 1 WHERE 1 = :ID;" << "SELECT 1 WHERE 1 = :ID";
    // A body that is only a comment comes out empty.
    QTest::newRow("só comentário") << "-- nada" << "";
}

void TstEtiquetasLayout::corpoSubconsulta()
{
    QFETCH(QString, sql);
    QFETCH(QString, corpo);
    QCOMPARE(vorta::corpoSubconsulta(sql), corpo);
}

void TstEtiquetasLayout::linhasDosRegistros_data()
{
    // nomes are the result's column aliases, valores one list per result row, and linhas the lines
    // each row gives.
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<QList<QVariantList>>("valores");
    QTest::addColumn<QList<QStringList>>("linhas");

    // Columns with the same alias form one register, concatenated in column order.
    QTest::newRow("alias repetido é um registro")
        << QStringList{"X1", "X1", "X2"} << QList<QVariantList>{{"A", "B", "C"}}
        << QList<QStringList>{{"AB", "C"}};
    // X1_1 and X1_2 count as X1, so three columns make the line ABC.
    QTest::newRow("sufixo _n é ignorado")
        << QStringList{"X1", "X1_1", "X1_2", "X2"} << QList<QVariantList>{{"A", "B", "C", "D"}}
        << QList<QStringList>{{"ABC", "D"}};
    // Only the ends of the whole line are trimmed: " 12,50   " + "KG " gives "12,50   KG", and the
    // inner blanks stay.
    QTest::newRow("aparada só nas pontas")
        << QStringList{"X1", "X1"} << QList<QVariantList>{{" 12,50   ", "KG "}} << QList<QStringList>{{"12,50   KG"}};
    // A null value adds nothing to its register's line.
    QTest::newRow("nulo não escreve nada")
        << QStringList{"X1", "X1", "X1"} << QList<QVariantList>{{"A", QVariant(), "B"}} << QList<QStringList>{{"AB"}};
    // One all-null column still gives one empty line per result row.
    QTest::newRow("SELECT NULL LINHA: uma linha vazia por linha")
        << QStringList{"linha"} << QList<QVariantList>{{QVariant()}, {QVariant()}} << QList<QStringList>{{""}, {""}};
    // Each result row produces its own lines, register X1 before X2.
    QTest::newRow("cada linha recomeça")
        << QStringList{"X1", "X2"} << QList<QVariantList>{{"a", "b"}, {"c", "d"}}
        << QList<QStringList>{{"a", "b"}, {"c", "d"}};
}

void TstEtiquetasLayout::linhasDosRegistros()
{
    QFETCH(QStringList, nomes);
    QFETCH(QList<QVariantList>, valores);
    QFETCH(QList<QStringList>, linhas);
    QCOMPARE(linhasLayout(nomes, valores), linhas);
}

void TstEtiquetasLayout::bytesDaImpressora()
{
    // Windows-1252, CR LF after every line, the empty ones too; what the
    // code page lacks is "?".
    QCOMPARE(bytesLinhasLayout({QStringLiteral("Maçã €"), QString(), QStringLiteral("ok ✓")}),
             QByteArray("Ma\xe7\xe3 \x80\r\n\r\nok ?\r\n"));
    // No lines give no bytes, with no CR LF either.
    QCOMPARE(bytesLinhasLayout({}), QByteArray());
}

// ---------------------------------------------------------------------------
// Rendering on the server

void TstEtiquetasLayout::renderizar_data()
{
    // Each row builds a layout from sql and campos, renders it on the server and expects either
    // these lines or an error containing erro.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Campos>("campos");
    QTest::addColumn<QStringList>("esperadas");
    QTest::addColumn<QString>("erro");  // part of the error; empty: success

    // peso is a numeric PESO column. milhao's column is lowercase valor, which the fields still
    // name as VALOR.
    const QString peso = QStringLiteral("SELECT CAST(12.5 AS numeric) AS PESO");
    const QString milhao = QStringLiteral("select cast(1234567.891 as numeric) as valor");

    // The layout administrators' example: 12,50, three blanks (the number's width) and KG,
    // whose own padding the trimming cuts.
    QTest::newRow("registro fixo: 12,50   KG")
        << peso << Campos{fixo("V", "990D00", 8, "PESO"), fixo("C", nulo, 3, "KG")} << QStringList{"12,50   KG"} << "";
    // In a free register the TO_CHAR output is not padded to a width, so its leading blanks stay
    // between "[" and the digits; only the line's ends are trimmed.
    QTest::newRow("livre: TO_CHAR mantém o branco do sinal")
        << peso << Campos{livre("C", nulo, "["), livre("V", "990D00", "PESO")} << QStringList{"[  12,50"} << "";
    // D and G render as comma decimal and dot thousands; 1234567.891 with 9G999G990D00 gives
    // 1.234.567,89, rounded to the two decimals.
    QTest::newRow("D e G: vírgula decimal, ponto de milhar")
        << milhao << Campos{livre("V", "9G999G990D00", "VALOR")} << QStringList{"1.234.567,89"} << "";
    // Lowercase d and g are treated like D and G.
    QTest::newRow("d e g minúsculos") << milhao << Campos{livre("V", "9g999g990d00", "VALOR")}
                                      << QStringList{"1.234.567,89"} << "";
    // Literal , and . in the format stay as written, giving 1,234,567.89.
    QTest::newRow("ponto e vírgula fixos ficam como escritos")
        << milhao << Campos{livre("V", "9,999,990.00", "VALOR")} << QStringList{"1,234,567.89"} << "";
    // Mixing a literal , with D is refused, and no lines come out.
    QTest::newRow("fixos misturados com D recusados")
        << milhao << Campos{livre("V", "9,999,990D00", "VALOR")} << QStringList{} << "Formato numérico inválido";
    // Double-quoted text in the format is copied as written, including the . , and single quote
    // that the SQL quoting must preserve.
    QTest::newRow("texto do formato entre aspas fica como escrito")
        << peso << Campos{livre("V", "990D00\" k.g,'\"", "PESO")} << QStringList{"12,50 k.g,'"} << "";
    // bigint and int8 columns go through the same formatting: 7 with 000 gives 007, and 1234 with
    // 9G999 gives 1.234.
    QTest::newRow("int8") << "SELECT CAST(7 AS bigint) AS qtd, CAST(1234 AS int8) AS grande"
                          << Campos{fixo("V", "000", 4, "QTD"), fixo("V", "9G999", 6, "GRANDE")}
                          << QStringList{"007 1.234"} << "";
    // The server reports the unquoted alias in lowercase; the field's NOME_PRODUTO still finds it.
    QTest::newRow("coluna em minúsculas pelo nome do servidor")
        << "select 'abc'::text as nome_produto" << Campos{livre("V", nulo, "NOME_PRODUTO")} << QStringList{"abc"} << "";
    // When two columns differ only in case, the field's exact name wins over a case-insensitive
    // match.
    QTest::newRow("nome exato vence o que só difere na caixa")
        << "SELECT 'a' AS \"NOME\", 'b' AS nome" << Campos{livre("V", nulo, "nome")} << QStringList{"b"} << "";
    // The field holds the name as the server reports it (Peso "B"), with no SQL quoting of its
    // own.
    QTest::newRow("nome com aspas e espaço")
        << "SELECT 'x' AS \"Peso \"\"B\"\"\"" << Campos{livre("V", nulo, "Peso \"B\"")} << QStringList{"x"} << "";
    // Constants are quoted into the built expression, so a quote, ; or -- in them neither ends the
    // text nor starts a comment; the two constants join into one line.
    QTest::newRow("constante com aspas, ; e --")
        << peso << Campos{livre("C", nulo, "D'Ávila ; -- fim"), livre("C", nulo, "')")} << QStringList{"D'Ávila ; -- fim')"}
        << "";
    // The empty constant adds no blanks despite width 3, so the line is AB, not A followed by
    // three blanks and B.
    QTest::newRow("RPAD de constante vazia é NULL")
        << peso << Campos{fixo("C", nulo, 1, "A"), fixo("C", nulo, 3, ""), fixo("C", nulo, 1, "B")} << QStringList{"AB"}
        << "";
    // An empty column value behaves like the empty constant: nothing is added, whatever the width.
    QTest::newRow("RPAD de coluna vazia é NULL")
        << "SELECT ''::text AS obs" << Campos{fixo("C", nulo, 1, "A"), fixo("V", nulo, 3, "OBS"), fixo("C", nulo, 1, "B")}
        << QStringList{"AB"} << "";
    // A value longer than the width is cut: abcdef at width 3 gives abc.
    QTest::newRow("RPAD corta na largura")
        << "SELECT 'abcdef'::text AS t" << Campos{fixo("V", nulo, 3, "T"), fixo("C", nulo, 2, "|")}
        << QStringList{"abc|"} << "";
    // Time and uuid are rendered as text and cut to width: 07:05:00 to 07:05: (6 characters) and
    // the uuid to its first 8 characters.
    QTest::newRow("hora e uuid como texto")
        << "SELECT TIME '07:05' AS hora, CAST('00000000-0000-0000-0000-00000000000a' AS uuid) AS id"
        << Campos{fixo("V", nulo, 6, "HORA"), fixo("V", nulo, 8, "ID")} << QStringList{"07:05:00000000"} << "";
    // Date and timestamp take their FORMATO as a to-text pattern; DD/MM/YYYY at width 11 leaves
    // the single blank before 07:05.
    QTest::newRow("data e hora")
        << "SELECT DATE '2026-12-16' AS data_abate, TIMESTAMP '2026-12-16 07:05:00' AS hora"
        << Campos{fixo("V", "DD/MM/YYYY", 11, "DATA_ABATE"), fixo("V", "HH24:MI", 5, "HORA")}
        << QStringList{"16/12/2026 07:05"} << "";
    // With no fields, each query row still gives one empty line.
    QTest::newRow("sem campos: uma linha vazia por linha")
        << "SELECT n FROM generate_series(1, 2) n" << Campos{} << QStringList{"", ""} << "";
    // For every query row, register 1's line comes before register 2's, even though the register-2
    // field is listed first; FM0 drops the sign blank, so N=1 has none.
    QTest::newRow("registros 1 e 2: duas linhas por linha, o 1 primeiro")
        << "SELECT n, 'L' || n AS t FROM generate_series(1, 2) n ORDER BY n"
        << Campos{livre("V", nulo, "T", 2), livre("C", nulo, "N=", 1), livre("V", "FM0", "N", 1)}
        << QStringList{"N=1", "L1", "N=2", "L2"} << "";
    // A trailing ; and comment must be stripped before the query is embedded as a subquery, or the
    // enclosing query would not parse.
    QTest::newRow("; e comentário no fim da consulta")
        << "SELECT 5 AS n;  -- fim da consulta" << Campos{livre("V", "0", "N")} << QStringList{"5"} << "";
    QTest::newRow("comentário no fim da consulta")
        << "SELECT 5 AS n -- sem ponto e vírgula" << Campos{livre("V", "0", "N")} << QStringList{"5"} << "";
    // A boolean column contributes nothing to the line.
    QTest::newRow("coluna booleana não escreve nada")
        << "SELECT true AS ok, 'x' AS t" << Campos{livre("V", nulo, "OK"), livre("V", nulo, "T")} << QStringList{"x"}
        << "";
    // Type U is copied as a constant here; its content is not decoded.
    QTest::newRow("tipo U é constante aqui")
        << peso << Campos{livre("U", nulo, "00410042")} << QStringList{"00410042"} << "";
    // A field naming a column the query lacks fails with a message that names the column.
    QTest::newRow("coluna que a consulta não tem")
        << peso << Campos{livre("V", nulo, "NAO_EXISTE")} << QStringList{} << "A coluna NAO_EXISTE";
    // A server error during execution reaches the caller with the server's text.
    QTest::newRow("consulta com erro") << "SELECT 1 / 0 AS n" << Campos{livre("V", "0", "N")} << QStringList{}
                                       << "division by zero";
}

// Renders with no parameters. A row expecting an error fails on the first check if rendering
// succeeds, showing the lines it got; any Erro must contain the expected text, and is itself a
// failure when none was expected.
void TstEtiquetasLayout::renderizar()
{
    QFETCH(QString, sql);
    QFETCH(Campos, campos);
    QFETCH(QStringList, esperadas);
    QFETCH(QString, erro);

    const qint64 id = criarLayout(sql, campos);
    try {
        const QStringList l = linhasLayoutExportacao(m_con->nomeBanco(), id, {});
        QVERIFY2(erro.isEmpty(), qPrintable(QStringLiteral("rendered %1").arg(l.join(QLatin1Char('|')))));
        QCOMPARE(l, esperadas);
    } catch (const Erro& e) {
        QVERIFY2(!erro.isEmpty() && e.mensagem().contains(erro), qPrintable(e.mensagem()));
    }
}

void TstEtiquetasLayout::parametrosExatos_data()
{
    // ehDestino selects the destination label, whose query must use exactly LOTE, DIA,
    // DATA_PRODUCAO and DATA_ABATE, or the entry label, whose query must use exactly
    // ID_ORDEM_PRODUCAO.
    QTest::addColumn<bool>("ehDestino");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("esperadas");
    QTest::addColumn<QString>("erro");

    // Parameter names are matched regardless of case, as :dia and :Data_Abate show.
    const QString todos = QStringLiteral(
        "SELECT CAST(:LOTE AS text) AS lote, CAST(:dia AS text) AS dia, :DATA_PRODUCAO AS producao, :Data_Abate AS abate");
    QTest::newRow("destino com os quatro") << true << todos << QStringList{"0042 3 16/12/2026 14/12/2026"} << "";
    // Leaving out a required parameter is an error that names it.
    QTest::newRow("destino sem DIA")
        << true << "SELECT CAST(:LOTE AS text) AS lote, :DATA_PRODUCAO AS producao, :DATA_ABATE AS abate" << QStringList{}
        << "O parâmetro DIA não está declarado no SQL do Layout de Etiqueta";
    // A parameter the label does not supply is refused, even when all required ones are present.
    QTest::newRow("destino com parâmetro desconhecido")
        << true << todos + QStringLiteral(", CAST(:ID_ORDEM_PRODUCAO AS text) AS op") << QStringList{}
        << "Parâmetro (ID_ORDEM_PRODUCAO) informado no SQL do Layout de Etiqueta";
    // The entry label binds the production order id, 77 here, giving OP 77.
    QTest::newRow("entrada") << false << "SELECT 'OP ' || CAST(:ID_ORDEM_PRODUCAO AS text) AS lote" << QStringList{"OP 77"}
                             << "";
    QTest::newRow("entrada sem o parâmetro") << false << "SELECT 'OP' AS lote" << QStringList{}
                                             << "O parâmetro ID_ORDEM_PRODUCAO não está declarado";
    // LOTE belongs to the destination label and is refused on the entry label.
    QTest::newRow("entrada com LOTE")
        << false << "SELECT CAST(:ID_ORDEM_PRODUCAO AS text) || CAST(:LOTE AS text) AS lote" << QStringList{}
        << "Parâmetro (LOTE) informado no SQL do Layout de Etiqueta";
}

void TstEtiquetasLayout::parametrosExatos()
{
    QFETCH(bool, ehDestino);
    QFETCH(QString, sql);
    QFETCH(QStringList, esperadas);
    QFETCH(QString, erro);

    // Destination fields print the four values separated by constant blanks, dates as DD/MM/YYYY;
    // the entry label prints only LOTE.
    const Campos campos = ehDestino ? Campos{livre("V", nulo, "LOTE"), livre("C", nulo, " "), livre("V", nulo, "DIA"),
                                             livre("C", nulo, " "), livre("V", "DD/MM/YYYY", "PRODUCAO"),
                                             livre("C", nulo, " "), livre("V", "DD/MM/YYYY", "ABATE")}
                                    : Campos{livre("V", nulo, "LOTE")};
    const qint64 id = criarLayout(sql, campos);
    try {
        EtiquetaLayout e;
        if (ehDestino) {
            e = renderizarEtiquetaDestino(m_con->nomeBanco(), destino(id));
        } else {
            PedidoEtiquetaEntrada p;
            p.idLayout = id;
            // The line's flag must be set, or the entry label comes back as inactive instead of
            // rendered.
            p.etiquetaAtiva = true;
            p.idOrdemProducao = 77;
            p.porta = kPorta;
            e = renderizarEtiquetaEntrada(m_con->nomeBanco(), p);
        }
        QVERIFY2(erro.isEmpty(), qPrintable(e.linhas.join(QLatin1Char('|'))));
        // A rendered label must be ready, keep the layout id and port, and carry the bytes that
        // bytesLinhasLayout gives for its lines.
        QVERIFY(e.pronta());
        QCOMPARE(e.idLayout, id);
        QCOMPARE(e.porta, kPorta);
        QCOMPARE(e.linhas, esperadas);
        QCOMPARE(e.bytes, bytesLinhasLayout(esperadas));
    } catch (const Erro& x) {
        QVERIFY2(!erro.isEmpty() && x.mensagem().contains(erro), qPrintable(x.mensagem()));
    }
}

void TstEtiquetasLayout::notas_data()
{
    QTest::addColumn<bool>("ehDestino");
    // layout 0 leaves the request without a layout; -1 gives an id that has no layout row.
    QTest::addColumn<int>("layout");        // 0: none; -1: an id with no layout row
    QTest::addColumn<int>("ativo");         // the layout's ATIVO (destination) or the line's flag (entry)
    QTest::addColumn<int>("situacao");
    QTest::addColumn<QString>("nota");      // %1: the layout's id

    // The enum values are stored as ints so they fit a data column.
    const int sem = int(EtiquetaLayout::Situacao::SemLayout), inativa = int(EtiquetaLayout::Situacao::Inativa);
    QTest::newRow("destino sem layout") << true << 0 << 1 << sem
                                        << "É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!";
    QTest::newRow("destino com o layout escolhido inativo")
        << true << 1 << 0 << inativa << "O Layout (%1) encontra-se inativo! Por favor, verifique! ";
    // An id with no layout row gets the same inactive note as an inactive layout, with the id in
    // it.
    QTest::newRow("destino com layout que não existe")
        << true << -1 << 1 << inativa << "O Layout (%1) encontra-se inativo! Por favor, verifique! ";
    QTest::newRow("entrada sem layout")
        << false << 0 << 1 << sem << "É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!";
    // The entry label's note names the label's description, not the layout id.
    QTest::newRow("entrada inativa na linha")
        << false << 1 << 0 << inativa << "O Layout (Etiqueta entrada OP) encontra-se inativo! Por favor, verifique! ";
}

void TstEtiquetasLayout::ativo_data()
{
    QTest::addColumn<QVariant>("ativo");
    QTest::addColumn<bool>("esperado");
    // Only a value equal to 0 is inactive; an empty flag counts as active.
    QTest::newRow("vazio") << QVariant() << true;
    QTest::newRow("zero") << QVariant(0) << false;
    QTest::newRow("zero em texto") << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("um") << QVariant(1) << true;
    // A numeric such as 1.000, as the server may return it, counts as active.
    QTest::newRow("numeric 1.000") << QVariant(QStringLiteral("1.000")) << true;
}

void TstEtiquetasLayout::ativo()
{
    // One rule for the destination and the production-entry label: only 0
    // is inactive. Both read it from the layout row as the server has it.
    QFETCH(QVariant, ativo);
    QFETCH(bool, esperado);
    // First the pure rule, then the same value through a layout row on the server.
    QCOMPARE(layoutAtivo(ativo), esperado);
    // Our schema keeps the flag NOT NULL; another plant's may not.
    if (ativo.isNull())
        return;
    // The query declares all four destination parameters, so only the ATIVO flag can decide the
    // outcome.
    const qint64 id = criarLayout(QStringLiteral("SELECT CAST(:LOTE AS text) AS lote, CAST(:dia AS text) AS dia, "
                                                 ":DATA_PRODUCAO AS producao, :Data_Abate AS abate"),
                                  {livre("V", nulo, "LOTE")}, 1);
    // The value goes into the UPDATE unquoted, so 0, 1 and 1.000 reach the column as numbers.
    m_banco->admin(QStringLiteral("UPDATE vorta_ven.layout_exp SET ativo = %1 WHERE id_layout_exp = %2")
                       .arg(ativo.toString())
                       .arg(id));
    PedidoEtiquetaDestino p = destino(0);
    p.idLayout = id;
    const EtiquetaLayout e = renderizarEtiquetaDestino(m_con->nomeBanco(), p);
    // The rendered label is inactive exactly when the rule says inactive.
    QCOMPARE(e.situacao == EtiquetaLayout::Situacao::Inativa, !esperado);
}

void TstEtiquetasLayout::notas()
{
    QFETCH(bool, ehDestino);
    QFETCH(int, layout);
    QFETCH(int, ativo);
    QFETCH(int, situacao);
    QFETCH(QString, nota);

    // Another destination's active layout, as the order's other sales
    // orders may have: it does not make the chosen one printable.
    criarLayout(QStringLiteral("SELECT 1 AS n"), {});
    std::optional<qint64> id;
    // For the destination, ATIVO carries the row's flag; for the entry, the layout stays active
    // and the request's etiquetaAtiva carries it.
    if (layout > 0)
        id = criarLayout(QStringLiteral("SELECT CAST(:ID_ORDEM_PRODUCAO AS text) AS n"), {livre("V", nulo, "N")},
                         ehDestino ? ativo : 1);
    else if (layout < 0)
        id = 99999;
    // No port is configured: a note never looks at the printer.
    QSettings(arquivoConfiguracao(), QSettings::IniFormat).clear();

    EtiquetaLayout e;
    if (ehDestino) {
        PedidoEtiquetaDestino p = destino(0);
        // An empty optional means no layout was chosen.
        p.idLayout = id;
        e = renderizarEtiquetaDestino(m_con->nomeBanco(), p);
    } else {
        PedidoEtiquetaEntrada p;
        p.idLayout = id;
        // The entry label's active flag comes from the request, not from the layout row.
        p.etiquetaAtiva = ativo == 1;
        p.descricaoEtiqueta = QStringLiteral("Etiqueta entrada OP");
        p.idOrdemProducao = 77;
        p.porta = kPorta;
        e = renderizarEtiquetaEntrada(m_con->nomeBanco(), p);
    }
    QCOMPARE(int(e.situacao), situacao);
    QVERIFY(!e.pronta());
    // Only the rows with a layout id contain %1, so id is set whenever it is dereferenced.
    QCOMPARE(e.nota, nota.contains(QLatin1String("%1")) ? nota.arg(*id) : nota);
    QVERIFY(e.bytes.isEmpty());
    QVERIFY(e.linhas.isEmpty());
    // Sending a note sends nothing and can't fail.
    enviarEtiquetaLayout(e);
}

void TstEtiquetasLayout::consultaDescritaNaoExecutadaDuasVezes()
{
    // The column types come from the server's description: the layout's
    // query runs once, inside the formatting query. It runs read-only, so
    // the counter is the one thing it may write: a temporary table of the
    // session's own.
    db::Query t(m_con->nomeBanco());
    // Temporary table in m_con's session, so the layout's query, which runs in the same session,
    // can write to it.
    t.setSql(QStringLiteral("CREATE TEMP TABLE execucoes (n integer)"));
    t.execSql();
    // Each call inserts a row and returns the count so far, so the value shown is the number of
    // times the query ran.
    t.setSql(QStringLiteral("CREATE FUNCTION pg_temp.contar() RETURNS bigint LANGUAGE sql AS "
                            "'INSERT INTO pg_temp.execucoes VALUES (1); SELECT count(*) FROM pg_temp.execucoes'"));
    t.execSql();
    // FM0 prints the count with no sign blank.
    const qint64 id = criarLayout(QStringLiteral("SELECT pg_temp.contar() AS n"), {livre("V", "FM0", "N")});
    // The label shows 1: the query had run once when it was formatted.
    QCOMPARE(linhasLayoutExportacao(m_con->nomeBanco(), id, {}), QStringList{QStringLiteral("1")});
    db::Query c(m_con->nomeBanco());
    c.setSql(QStringLiteral("SELECT count(*) AS n FROM pg_temp.execucoes"));
    c.open();
    // Still one row after rendering, so no other run of the query happened, for description or
    // otherwise.
    QCOMPARE(c.fieldByName(QStringLiteral("N")).value().toInt(), 1);
}

// A layout's query is the administrator's text, run in every station's
// session: whatever it holds, it cannot write, on its own or inside the
// weighing's transaction, and the weighing's transaction writes on after it.
void TstEtiquetasLayout::consultaDoLayoutNaoGrava_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("naTransacao");
    QTest::addColumn<QString>("erro");
    // Declares all four parameters, so the parameter check passes and only the data-modifying WITH
    // can stop it.
    const QString apaga = QStringLiteral(
        "WITH x AS (DELETE FROM public.pesagem_teste RETURNING id) "
        "SELECT CAST(count(*) AS text) AS a, CAST(:LOTE AS text) AS l, CAST(:DIA AS text) AS d, "
        ":DATA_PRODUCAO AS p, :DATA_ABATE AS b FROM x");
    // Calls a function that sets data_utilizacao, which the test then checks stayed null.
    const QString funcao = QStringLiteral(
        "SELECT CAST(pkg_layout_exp.setar_data_utilizacao(100) AS text) AS a, CAST(:LOTE AS text) AS l, "
        "CAST(:DIA AS text) AS d, :DATA_PRODUCAO AS p, :DATA_ABATE AS b");
    // The formatting query holds the layout's as a subquery, where the
    // server refuses a data-modifying WITH before anything runs.
    QTest::newRow("CTE que apaga") << apaga << false << "data-modifying";
    // Each kind of write is tried both alone and inside the caller's transaction; the expected
    // text is the server's refusal.
    QTest::newRow("CTE que apaga, na transação") << apaga << true << "data-modifying";
    QTest::newRow("função que grava") << funcao << false << "read-only";
    QTest::newRow("função que grava, na transação") << funcao << true << "read-only";
}

void TstEtiquetasLayout::consultaDoLayoutNaoGrava()
{
    QFETCH(QString, sql);
    QFETCH(bool, naTransacao);
    QFETCH(QString, erro);
    // Known start: one row 7 in pesagem_teste and no data_utilizacao set.
    m_banco->admin(QStringLiteral("delete from public.pesagem_teste; insert into public.pesagem_teste values (7);"
                                  "update vorta_ven.layout_exp set data_utilizacao = null"));
    const qint64 id = criarLayout(sql, {livre("V", nulo, "A")});
    auto renderizar = [&] { renderizarEtiquetaDestino(m_con->nomeBanco(), destino(id)); };
    try {
        // The same rendering runs inside db::emTransacao or on its own.
        if (naTransacao)
            db::emTransacao(*m_con, renderizar);
        else
            renderizar();
        // Reached only if rendering did not throw.
        QFAIL("a layout that writes was run");
    } catch (const Erro& x) {
        QVERIFY2(x.mensagem().contains(erro), qPrintable(x.mensagem()));
    }
    // After the refusal no transaction is left open, row 7 was not deleted, and no data_utilizacao
    // was written.
    QVERIFY(!m_con->emTransacao());
    QCOMPARE(linhas(QStringLiteral("public.pesagem_teste")), 1);
    QCOMPARE(linhas(QStringLiteral("vorta_ven.layout_exp where data_utilizacao is not null")), 0);

    // A harmless layout inside the weighing's transaction: the writes
    // before and after it are committed.
    const qint64 ok = criarLayout(QStringLiteral("SELECT CAST(:LOTE AS text) AS a, CAST(:DIA AS text) AS d, "
                                                 ":DATA_PRODUCAO AS p, :DATA_ABATE AS b"),
                                  {livre("V", nulo, "A")});
    // Writes before and after a successful rendering share one transaction; 574 expects the lot
    // 0042 from destino.
    db::emTransacao(*m_con, [&] {
        db::Query q(m_con->nomeBanco());
        q.setSql(QStringLiteral("insert into public.pesagem_teste values (8)"));
        q.execSql();
        QCOMPARE(renderizarEtiquetaDestino(m_con->nomeBanco(), destino(ok)).linhas, QStringList{QStringLiteral("0042")});
        q.setSql(QStringLiteral("insert into public.pesagem_teste values (9)"));
        q.execSql();
    });
    // 7, 8 and 9 all present: the rendering neither aborted the transaction nor kept the later
    // insert from committing.
    QCOMPARE(m_banco->adminValor(QStringLiteral("select string_agg(id::text, ',' order by id) from public.pesagem_teste"))
                 .toString(),
             QStringLiteral("7,8,9"));
}

void TstEtiquetasLayout::erroDesfazATransacaoDoChamador_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QString>("erro");
    const QString ok =
        QStringLiteral("SELECT CAST(:LOTE AS text) AS a, CAST(:DIA AS text) AS b, :DATA_PRODUCAO AS c, :DATA_ABATE AS d");
    // Three ways to fail: a missing parameter, a query that fails on the server, and a port with
    // no printer entry, whose error names the port.
    QTest::newRow("parâmetro não declarado") << "SELECT CAST(:LOTE AS text) AS a" << kPorta << "não está declarado";
    QTest::newRow("consulta que falha") << ok + QStringLiteral(" WHERE 1 / 0 = 1") << kPorta << "division by zero";
    QTest::newRow("porta que não é impressora") << ok << "NAO_CONFIGURADA" << "NAO_CONFIGURADA";
}

void TstEtiquetasLayout::erroDesfazATransacaoDoChamador()
{
    QFETCH(QString, sql);
    QFETCH(QString, porta);
    QFETCH(QString, erro);

    const qint64 id = criarLayout(sql, {livre("V", nulo, "A")});
    // The worker is watched through its failure and completion signals, so a queued label that
    // escaped the rollback would show up.
    TrabalhadorEtiquetas trabalhador;
    QSignalSpy falhou(&trabalhador, &TrabalhadorEtiquetas::trabalhoFalhou);
    QSignalSpy concluido(&trabalhador, &TrabalhadorEtiquetas::trabalhoConcluido);
    m_banco->admin(QStringLiteral("delete from public.pesagem_teste"));
    try {
        // The insert, the rendering and the queueing share one transaction; whichever step throws
        // must undo the insert.
        db::emTransacao(*m_con, [&] {
            db::Query q(m_con->nomeBanco());
            q.setSql(QStringLiteral("insert into public.pesagem_teste values (1)"));
            q.execSql();
            PedidoEtiquetaDestino p = destino(id);
            p.porta = porta;
            enfileirarEtiquetaLayout(trabalhador, *m_con, renderizarEtiquetaDestino(m_con->nomeBanco(), p));
        });
        // Reached only if nothing threw.
        QFAIL("the rendering did not fail");
    } catch (const Erro& x) {
        QVERIFY2(x.mensagem().contains(erro), qPrintable(x.mensagem()));
    }
    // Rolled back: no open transaction, the insert is gone and nothing is pending.
    QVERIFY(!m_con->emTransacao());
    QCOMPARE(linhas(QStringLiteral("public.pesagem_teste")), 0);
    QCOMPARE(trabalhador.pendentes(), 0);
    // Gives queued signals 50 ms to arrive; neither may have been emitted.
    QTest::qWait(50);
    QCOMPARE(falhou.size() + concluido.size(), 0);
}

void TstEtiquetasLayout::impressoraSoDepoisDoCommit()
{
    // Folder where the simulator keeps what it receives; recebido reads it back.
    const QString pasta = m_dir.filePath(QStringLiteral("impressas"));
    // Held in an optional so the printer can be stopped partway through the test.
    std::optional<Simulador> sim;
    sim.emplace();
    // The simulator listens on TCP; the address it got is read back from tcp for the port setting.
    QVERIFY(sim->iniciar({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--pasta"), pasta}));
    // The test's port now points at the simulator instead of the address set in init.
    QSettings(arquivoConfiguracao(), QSettings::IniFormat)
        .setValue(QStringLiteral("impressoras/") + kPorta, QStringLiteral("tcp:") + sim->tcp);

    // Register 1 is fixed: "LOTE " at width 5, the lot at width 6, then weight and KG as in the
    // rendering test. Register 2 is free: name, a blank and the slaughter date.
    const qint64 id = criarLayout(
        QStringLiteral("SELECT CAST(:LOTE AS text) AS lote, CAST(:DIA AS text) AS dia, :DATA_PRODUCAO AS producao, "
                       ":DATA_ABATE AS abate, CAST(12.5 AS numeric) AS peso, 'Maçã' AS nome"),
        {fixo("C", nulo, 5, "LOTE"), fixo("V", nulo, 6, "LOTE"), fixo("V", "990D00", 8, "PESO"), fixo("C", nulo, 3, "KG"),
         livre("V", nulo, "NOME", 2), livre("C", nulo, " ", 2), livre("V", "DD/MM/YYYY", "ABATE", 2)});
    // Two lines in Windows-1252 with CR LF each; Maçã is sent as the code page's bytes.
    const QByteArray esperado("LOTE 0042  12,50   KG\r\nMa\xe7\xe3 14/12/2026\r\n");

    TrabalhadorEtiquetas trabalhador;
    QObject tela;
    QStringList respostas;
    // One weighing: inserts its lot into pesagem_teste, renders and queues the label inside the
    // transaction, and throws when confirmar is false so the whole transaction rolls back.
    auto gravar = [&](int lote, bool confirmar) {
        db::emTransacao(*m_con, [&] {
            db::Query q(m_con->nomeBanco());
            q.setSql(QStringLiteral("insert into public.pesagem_teste values (:ID)"));
            q.paramByName(QStringLiteral("ID")).setAsInteger(lote);
            q.execSql();
            const EtiquetaLayout e = renderizarEtiquetaDestino(m_con->nomeBanco(), destino(id));
            QVERIFY(e.pronta());
            QCOMPARE(e.bytes, esperado);
            // tela is the context for the callback, which collects one string per queued label; an
            // empty string means it printed.
            enfileirarEtiquetaLayout(trabalhador, *m_con, e, &tela, [&](const QString& erro) { respostas << erro; });
            // Rendered, queued: nothing has left while the transaction runs.
            QCOMPARE(trabalhador.pendentes(), 0);
            if (!confirmar)
                throw Erro(QStringLiteral("pesagem recusada"));
        });
    };

    // Empty table, so the final contents show which weighings committed.
    m_banco->admin(QStringLiteral("delete from public.pesagem_teste"));
    // The refused weighing throws, rolling back its row and its queued label.
    QVERIFY_THROWS_EXCEPTION(Erro, gravar(1, false));
    // Only this weighing commits, so only its label should reach the printer.
    gravar(2, true);
    // Exactly one answer within 10 s, and it reports success.
    QTRY_COMPARE_WITH_TIMEOUT(respostas.size(), 1, 10000);
    QCOMPARE(respostas.first(), QString());
    // Only the committed weighing's label, once.
    QTRY_COMPARE_WITH_TIMEOUT(sim->recebido(pasta), esperado, 5000);
    // Only row 2 remains; row 1 was rolled back.
    QCOMPARE(m_banco->adminValor(QStringLiteral("select string_agg(id::text, ',') from public.pesagem_teste")).toString(),
             QStringLiteral("2"));

    // A printer that is gone after the commit: the weighing stays and the
    // screen is told the label did not print.
    sim.reset();
    // With the simulator gone, a 500 ms connection timeout lets the failure be reported well
    // within the 15 s wait.
    QSettings(arquivoConfiguracao(), QSettings::IniFormat)
        .setValue(QStringLiteral("impressao/tempoConexaoMs"), 500);
    // The weighing commits even though its label cannot be sent.
    gravar(3, true);
    QTRY_COMPARE_WITH_TIMEOUT(respostas.size(), 2, 15000);
    // The second answer must carry an error text; rows 2 and 3 both remain.
    QVERIFY2(!respostas.last().isEmpty(), "a failed send reported as printed");
    QCOMPARE(linhas(QStringLiteral("public.pesagem_teste")), 2);
}

QTEST_MAIN(TstEtiquetasLayout)
#include "tst_etiquetas_layout.moc"
