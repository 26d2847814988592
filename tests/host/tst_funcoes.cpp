// Pure functions of the host layer: parameter translation, value texts,
// datasets, and the session helpers that need no database.

#include "Database.h"
#include "U_Datamodule_Library.h"
#include "U_VORTA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace vorta;
using namespace vorta::db;

// Qt Test fixture whose slots each exercise one host-layer function with no database connection; a
// slot paired with a _data slot runs once per row added there with QTest::newRow, reading the
// columns by name with QFETCH.
class TstFuncoes : public QObject {
    Q_OBJECT
private slots:
    void traduzirParametros_data();
    void traduzirParametros();
    void nomesDeColuna_data();
    void nomesDeColuna();
    void textoDeParametro_data();
    void textoDeParametro();
    void nomeTerminal_data();
    void nomeTerminal();
    void hexParaTexto_data();
    void hexParaTexto();
    void substituirTexto_data();
    void substituirTexto();
    void relogio_data();
    void relogio();
    void dataSetEdicaoECache();
    void registroAlteradoEstados();
    void habilitarControlesGuardaEstadoPorTipo();
    void funcoesQueNaoTocamOBanco();
    void tradutorDoToolkit();
};

// Rows pin down how named :PARAM markers become $n placeholders. Names match regardless of case
// and enter the name list upper-cased, and a repeated name reuses its first number. Colons inside
// quoted text, quoted identifiers, comments, dollar-quoted bodies, :: casts and := assignments are
// left alone. Example from "repetido e caixa": :Id becomes $1 with name ID, and :ID then maps to
// the same $1, so the list holds one entry.
void TstFuncoes::traduzirParametros_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QStringList>("nomes");
    QTest::newRow("simples") << "select * from t where a = :A and b = :b" << "select * from t where a = $1 and b = $2"
                             << QStringList{"A", "B"};
    QTest::newRow("repetido e caixa") << "where x = :Id or y = :ID" << "where x = $1 or y = $1" << QStringList{"ID"};
    QTest::newRow("numerico") << "WHERE k = :1" << "WHERE k = $1" << QStringList{"1"};
    QTest::newRow("texto entre aspas") << "where a = ':nao' and b = :sim" << "where a = ':nao' and b = $1"
                                       << QStringList{"SIM"};
    QTest::newRow("aspas dobradas") << "where a = 'it''s :x' and b = :y" << "where a = 'it''s :x' and b = $1"
                                    << QStringList{"Y"};
    QTest::newRow("identificador citado") << "select 1 \":nome\", :v" << "select 1 \":nome\", $1" << QStringList{"V"};
    QTest::newRow("comentario de linha") << "select :a -- :b\n, :c" << "select $1 -- :b\n, $2" << QStringList{"A", "C"};
    QTest::newRow("comentario de bloco") << "select /* Clausula WHERE :x */ :a" << "select /* Clausula WHERE :x */ $1"
                                         << QStringList{"A"};
    QTest::newRow("conversao ::") << "select :a::numeric, x::text" << "select $1::numeric, x::text" << QStringList{"A"};
    QTest::newRow("atribuicao :=") << "v := :a" << "v := $1" << QStringList{"A"};
    QTest::newRow("dolar") << "do $$ begin x := :nao; end $$; select :sim" << "do $$ begin x := :nao; end $$; select $1"
                           << QStringList{"SIM"};
    QTest::newRow("dolar com rotulo") << "select $f$ :x $f$, :y" << "select $f$ :x $f$, $1" << QStringList{"Y"};
    // An existing positional $1 is neither renumbered nor counted, so the name list stays empty.
    QTest::newRow("posicional intacto") << "select $1" << "select $1" << QStringList{};
    // In an E-string the backslash escapes the quote after it, so the literal runs on past it and
    // :x stays inside; only :y is translated.
    QTest::newRow("E-string com barra") << "select E'a\\':x', :y" << "select E'a\\':x', $1" << QStringList{"Y"};
    QTest::newRow("acentuado") << "where CÓDIGO = :CÓDIGO" << "where CÓDIGO = $1" << QStringList{"CÓDIGO"};
    // An unterminated quote swallows the rest of the text, so nothing after it is translated and
    // no name is collected.
    QTest::newRow("texto nao terminado") << "select ':a" << "select ':a" << QStringList{};
}

// Both halves of the translation are checked: the UTF-8 text for the server, and the ordered names
// whose position gives each $n its number.
void TstFuncoes::traduzirParametros()
{
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    QFETCH(QStringList, nomes);
    const SqlTraduzido t = db::traduzirParametros(sql);
    QCOMPARE(QString::fromUtf8(t.texto), esperado);
    QCOMPARE(t.nomes, nomes);
}

// In these rows, a name with no capital letter is upper-cased, accented letters included, while a
// name that already has a capital comes back exactly as the server gave it.
void TstFuncoes::nomesDeColuna_data()
{
    QTest::addColumn<QByteArray>("servidor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sem aspas") << QByteArray("razao_social") << "RAZAO_SOCIAL";
    QTest::newRow("citado misto") << QByteArray("C\xc3\xb3" "digo") << QString::fromUtf8("C\xc3\xb3" "digo");
    QTest::newRow("citado maiusculo") << QByteArray("USER") << "USER";
    QTest::newRow("acento minusculo") << QByteArray("descri\xc3\xa7\xc3\xa3o") << QString::fromUtf8("DESCRI\xc3\x87\xc3\x83O");
}

void TstFuncoes::nomesDeColuna()
{
    QFETCH(QByteArray, servidor);
    QFETCH(QString, esperado);
    // nomeColunaServidor takes a C string, so the raw bytes are passed through constData.
    QCOMPARE(nomeColunaServidor(servidor.constData()), esperado);
}

// Each row binds one value to a parameter of the given field type and checks the text sent to the
// server. Floats take their shortest form: 0.1 stays 0.1 and 3.0 becomes 3. An Integer parameter
// rounds a double, so 2.6 gives 3. Strings pass through unchanged, quotes and semicolons included.
void TstFuncoes::textoDeParametro_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("esperado"); // "<null>" for NULL
    QTest::newRow("float curto") << int(TipoCampo::Float) << QVariant(0.1) << "0.1";
    QTest::newRow("float inteiro") << int(TipoCampo::Float) << QVariant(3.0) << "3";
    QTest::newRow("float de texto") << int(TipoCampo::Float) << QVariant(QStringLiteral("2.5")) << "2.5";
    QTest::newRow("integer de double arredonda") << int(TipoCampo::Integer) << QVariant(2.6) << "3";
    QTest::newRow("string com aspas") << int(TipoCampo::String) << QVariant(QStringLiteral("O'Brien; --")) << "O'Brien; --";
    // A date bound to a text parameter is read by the session's DateStyle:
    // only ISO reads the same under every one of them.
    QTest::newRow("string de data vai em ISO") << int(TipoCampo::String) << QVariant(QDate(2026, 3, 4)) << "2026-03-04";
    QTest::newRow("string de data e hora vai em ISO")
        << int(TipoCampo::String) << QVariant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 8))) << "2026-03-04 05:06:07.008";
    QTest::newRow("date iso") << int(TipoCampo::Date) << QVariant(QDate(2026, 12, 16)) << "2026-12-16";
    // A day/month/year text given to a Date parameter is reordered into year-month-day.
    QTest::newRow("date de texto curto") << int(TipoCampo::Date) << QVariant(QStringLiteral("16/12/2026")) << "2026-12-16";
    QTest::newRow("datetime") << int(TipoCampo::DateTime) << QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)))
                              << "2026-01-02 03:04:05.006";
    // A default QVariant is null, so the field type makes no difference and textoServidor reports
    // no value.
    QTest::newRow("nulo") << int(TipoCampo::Float) << QVariant() << "<null>";
    // With an unknown field type the value's own type decides the text, here a plain integer.
    QTest::newRow("desconhecido inteiro") << int(TipoCampo::Desconhecido) << QVariant(42) << "42";
}

void TstFuncoes::textoDeParametro()
{
    QFETCH(int, tipo);
    QFETCH(QVariant, valor);
    QFETCH(QString, esperado);
    // The parameter is built with the name P and the row's type; textoServidor fills saida and
    // returns whether there is a value to send.
    Parametro p(QStringLiteral("P"), TipoCampo(tipo));
    p.setValue(valor);
    QByteArray saida;
    const bool temValor = p.textoServidor(saida);
    QCOMPARE(temValor ? QString::fromUtf8(saida) : QStringLiteral("<null>"), esperado);
}

// The terminal name comes from the client name when that is usable, otherwise from the computer
// name upper-cased and cut to 15 characters. For example, estacao-desossa-01 gives
// ESTACAO-DESOSSA. Rejected client names include: empty, Console, MS Sans Serif, a three-letter
// name, names containing ? or the character of the y com trema row, and names of only spaces.
void TstFuncoes::nomeTerminal_data()
{
    QTest::addColumn<QString>("clientName");
    QTest::addColumn<QString>("esperado");
    const QString pc = QStringLiteral("estacao-desossa-01"); // longer than 15
    QTest::newRow("vazio") << "" << "ESTACAO-DESOSSA";
    QTest::newRow("Console") << "Console" << "ESTACAO-DESOSSA";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "ESTACAO-DESOSSA";
    QTest::newRow("tres letras") << "abc" << "ESTACAO-DESOSSA";
    QTest::newRow("interrogacao") << "bal?nca" << "ESTACAO-DESOSSA";
    QTest::newRow("y com trema") << QString::fromUtf8("bal\xc3\xbf" "nca") << "ESTACAO-DESOSSA";
    QTest::newRow("so espacos") << "    " << "ESTACAO-DESOSSA";
    // An accepted client name is only upper-cased: six letters are enough, and surrounding spaces
    // are kept, as the next row shows.
    QTest::newRow("seis letras") << "linha1" << "LINHA1";
    QTest::newRow("nao aparado") << " linha2 " << " LINHA2 ";
}

void TstFuncoes::nomeTerminal()
{
    QFETCH(QString, clientName);
    QFETCH(QString, esperado);
    QCOMPARE(escolherNomeTerminal(clientName, QStringLiteral("estacao-desossa-01")), esperado);
}

// Every four hex digits are read as one 16-bit character, low byte first: 4100 gives A and 4200
// gives B, so 41004200 is AB. A trailing incomplete unit, whether a whole byte or a single digit,
// is dropped. A C0 control, DEL or C1 control makes the call throw vorta::Erro instead.
void TstFuncoes::hexParaTexto_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("recusado");
    QTest::newRow("vazio") << QByteArray() << QString() << false;
    QTest::newRow("AB") << QByteArray("41004200") << "AB" << false;
    QTest::newRow("byte impar descartado") << QByteArray("410042") << "A" << false;
    QTest::newRow("digito solto") << QByteArray("4100420") << "A" << false;
    QTest::newRow("minusculas e acento") << QByteArray("e900") << QString::fromUtf8("\xc3\xa9") << false;
    QTest::newRow("NBSP e euro") << QByteArray("a000ac20") << QString::fromUtf8("\xc2\xa0\xe2\x82\xac") << false;
    // A control character would reach the printer as a command byte (a
    // NUL ends the printer's field data early): the value is refused.
    QTest::newRow("NUL") << QByteArray("410000004200") << QString() << true;
    QTest::newRow("NUL sozinho") << QByteArray("0000") << QString() << true;
    QTest::newRow("ESC") << QByteArray("41001b00") << QString() << true;
    QTest::newRow("CR") << QByteArray("0d00") << QString() << true;
    QTest::newRow("DEL") << QByteArray("7f00") << QString() << true;
    QTest::newRow("C1 0x85") << QByteArray("8500") << QString() << true;
    // Decoding ends at the first pair that is not hex, so the NUL after zz is never reached and A
    // comes back without an error.
    QTest::newRow("NUL depois de par invalido") << QByteArray("4100zz0000") << "A" << false;
}

void TstFuncoes::hexParaTexto()
{
    QFETCH(QByteArray, hex);
    QFETCH(QString, esperado);
    QFETCH(bool, recusado);
    // Refused rows only check that the call throws; their expected text is not compared.
    if (recusado) {
        QVERIFY_THROWS_EXCEPTION(vorta::Erro, vorta::hexParaTexto(hex));
        return;
    }
    QCOMPARE(vorta::hexParaTexto(hex), esperado);
}

// Replacement is literal, case-sensitive and applied to every occurrence. Scanning resumes after
// each inserted text, so a replacement containing the search text is not expanded again: aa with a
// replaced by aa gives aaaa. An empty search text leaves the input unchanged.
void TstFuncoes::substituirTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("procurado");
    QTest::addColumn<QString>("substituto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("marcador") << "a /* ClausulaIN */ b" << "/* ClausulaIN */" << "1,2" << "a 1,2 b";
    QTest::newRow("varias") << "xAxAx" << "A" << "BB" << "xBBxBBx";
    QTest::newRow("nao reexamina") << "aa" << "a" << "aa" << "aaaa";
    QTest::newRow("sensivel a caixa") << "Aa" << "a" << "b" << "Ab";
    QTest::newRow("procurado vazio") << "abc" << "" << "x" << "abc";
    QTest::newRow("ausente") << "abc" << "z" << "x" << "abc";
}

void TstFuncoes::substituirTexto()
{
    QFETCH(QString, texto);
    QFETCH(QString, procurado);
    QFETCH(QString, substituto);
    QFETCH(QString, esperado);
    QCOMPARE(vorta::substituirTexto(texto, procurado, substituto), esperado);
}

// The server clock may differ from the local one by up to exactly three hours either way. At 3 h
// the clocks still agree, while 3 h plus a single millisecond is divergent, so the limit is
// inclusive and measured in milliseconds.
void TstFuncoes::relogio_data()
{
    QTest::addColumn<qint64>("deslocamentoMs");
    QTest::addColumn<bool>("divergente");
    const qint64 h3 = 3LL * 3600 * 1000;
    QTest::newRow("igual") << qint64(0) << false;
    QTest::newRow("+3h exatas") << h3 << false;
    QTest::newRow("-3h exatas") << -h3 << false;
    QTest::newRow("+3h1s") << h3 + 1000 << true;
    QTest::newRow("-3h1s") << -h3 - 1000 << true;
    QTest::newRow("+3h e 1ms") << h3 + 1 << true;
}

void TstFuncoes::relogio()
{
    QFETCH(qint64, deslocamentoMs);
    QFETCH(bool, divergente);
    // The server time is the fixed local time moved by the row's offset, so only the difference
    // decides the result.
    const QDateTime local(QDate(2026, 12, 16), QTime(23, 30));
    QCOMPARE(relogioServidorDivergente(local.addMSecs(deslocamentoMs), local), divergente);
}

// Builds an in-memory dataset, fills it through append and post, then checks that cached updates
// can be committed and later cancelled back to the committed rows.
void TstFuncoes::dataSetEdicaoECache()
{
    ClientDataSet ds;
    // Fields are declared before criar opens the dataset; fieldByName later finds them in any
    // case, as id and nome show.
    ds.adicionarCampo(QStringLiteral("ID"), TipoCampo::Float);
    ds.adicionarCampo(QStringLiteral("NOME"), TipoCampo::String);
    // With cached updates on, each post stays a pending change until commitUpdates or
    // cancelUpdates.
    ds.setCachedUpdates(true);
    ds.criar();
    QVERIFY(ds.isEmpty());
    for (int i = 1; i <= 3; ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("id")).setValue(double(i));
        ds.fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("n%1").arg(i));
        ds.post();
    }
    QCOMPARE(ds.recordCount(), 3);
    // commitUpdates makes the three inserted rows the baseline that cancelUpdates later returns
    // to.
    ds.commitUpdates();
    QVERIFY(!ds.atualizacoesPendentes());

    // Edit, delete and insert, then cancel: everything as loaded.
    QVERIFY(ds.locate(QStringLiteral("ID"), 2));
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("mudado"));
    // During the edit, oldValue still gives the value from before it.
    QCOMPARE(ds.fieldByName(QStringLiteral("NOME")).oldValue().toString(), QStringLiteral("n2"));
    ds.post();
    // After post the row is marked as modified, and valorAntigo keeps the old value by row number
    // and field index, NOME being index 1.
    QCOMPARE(ds.statusLinha(ds.recNo()), DataSet::StatusLinha::Modificada);
    QCOMPARE(ds.valorAntigo(ds.recNo(), 1).toString(), QStringLiteral("n2"));
    QVERIFY(ds.locate(QStringLiteral("ID"), 1));
    ds.apagar();
    QCOMPARE(ds.recordCount(), 2);
    ds.append();
    ds.fieldByName(QStringLiteral("ID")).setValue(9.0);
    ds.post();
    QVERIFY(ds.atualizacoesPendentes());
    // cancelUpdates undoes the edit, the delete and the insert together, giving three rows again
    // in their original order.
    ds.cancelUpdates();
    QCOMPARE(ds.recordCount(), 3);
    QStringList nomes;
    for (ds.first(); !ds.eof(); ds.next())
        nomes << ds.fieldByName(QStringLiteral("NOME")).asString();
    QCOMPARE(nomes, (QStringList{"n1", "n2", "n3"}));

    // Navigation edges.
    ds.last();
    QVERIFY(ds.eof());
    ds.next();
    QVERIFY(ds.eof());
    ds.first();
    ds.prior();
    QVERIFY(ds.bof());
    QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    // An unknown field name throws Erro rather than returning an empty field.
    QVERIFY_THROWS_EXCEPTION(Erro, ds.fieldByName(QStringLiteral("NAO_EXISTE")));
}

// registroAlterado is false for null, for a closed or empty dataset, for an insert whose fields
// are all null, in browse state, and for an edit that reassigns the same values. It becomes true
// once a value differs from the old one, binary content included.
void TstFuncoes::registroAlteradoEstados()
{
    QVERIFY(!registroAlterado(nullptr));
    ClientDataSet ds;
    ds.adicionarCampo(QStringLiteral("ID"), TipoCampo::Float);
    ds.adicionarCampo(QStringLiteral("DATA"), TipoCampo::Date);
    ds.adicionarCampo(QStringLiteral("FOTO"), TipoCampo::Blob);
    QVERIFY(!registroAlterado(&ds)); // closed
    ds.criar();
    QVERIFY(!registroAlterado(&ds)); // empty
    ds.append();
    QVERIFY(!registroAlterado(&ds)); // insert with every field null
    ds.fieldByName(QStringLiteral("ID")).setValue(1.0);
    QVERIFY(registroAlterado(&ds));
    ds.fieldByName(QStringLiteral("DATA")).setValue(QDate(2026, 12, 16));
    ds.post();
    QVERIFY(!registroAlterado(&ds)); // browse

    ds.edit();
    ds.fieldByName(QStringLiteral("ID")).setValue(1.0);
    ds.fieldByName(QStringLiteral("DATA")).setValue(QDate(2026, 12, 16));
    QVERIFY(!registroAlterado(&ds)); // old values re-assigned
    ds.fieldByName(QStringLiteral("DATA")).setValue(QDate(2026, 12, 17));
    QVERIFY(registroAlterado(&ds));
    // cancel drops the changed date, so the next edit starts again from the posted values.
    ds.cancel();
    ds.edit();
    ds.fieldByName(QStringLiteral("FOTO")).setValue(QByteArray("\x01\x02", 2));
    QVERIFY(registroAlterado(&ds)); // binary content modified
}

// When disabling, line edits stay enabled but become read-only, including one nested in a group
// box. Check boxes, group boxes, buttons and combo boxes are disabled instead, and a plain QWidget
// keeps its state. Enabling reverses both effects.
void TstFuncoes::habilitarControlesGuardaEstadoPorTipo()
{
    // Every control has janela or the group as its parent, so destroying janela frees them all.
    QWidget janela;
    auto* edit = new QLineEdit(&janela);
    auto* grupo = new QGroupBox(&janela);
    auto* check = new QCheckBox(grupo);
    auto* dentro = new QLineEdit(grupo);
    auto* botao = new QPushButton(&janela);
    auto* combo = new QComboBox(&janela);
    auto* outro = new QWidget(&janela); // not an input control
    habilitarControles(&janela, false);
    QVERIFY(edit->isEnabled());
    QVERIFY(edit->isReadOnly());
    QVERIFY(dentro->isReadOnly());
    QVERIFY(!check->isEnabled());
    QVERIFY(!grupo->isEnabled());
    QVERIFY(!botao->isEnabled());
    QVERIFY(!combo->isEnabled());
    QVERIFY(outro->isEnabled());
    habilitarControles(&janela, true);
    QVERIFY(!edit->isReadOnly());
    QVERIFY(check->isEnabled());
    QVERIFY(botao->isEnabled());
    QVERIFY(combo->isEnabled());
}

void TstFuncoes::funcoesQueNaoTocamOBanco()
{
    // No connection is registered in this test: these must not need one.
    QVERIFY(!Conexao::procurar(QStringLiteral("Data_Base")));
    // Code 0 and negative codes both name every company with <Todas>, without a query.
    QCOMPARE(nomeEmpresa(0), QStringLiteral("<Todas>"));
    QCOMPARE(nomeEmpresa(-1), QStringLiteral("<Todas>"));
    // Booleans, 64-bit integers, null and string lists are each rejected by inserirClausulaIn with
    // the same message, with no connection needed to reach that check.
    for (const QVariant& v : {QVariant(true), QVariant(qint64(5)), QVariant(), QVariant(QStringList{"a"})}) {
        try {
            inserirClausulaIn(3, v);
            QFAIL("an unsupported type was accepted");
        } catch (const Erro& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Tipo de dado inválido!"));
        }
    }
    QVERIFY(logotipoEmpresa().isNull()); // failure becomes "none"
}

// With no translation file in the folder no translator is installed, and Qt strings keep their
// source text. With a file of language sections, the data module installs a translator on language
// 1, so Cancel becomes Cancelar. Destroying the module removes it again.
void TstFuncoes::tradutorDoToolkit()
{
    QTemporaryDir dir;
    TDataModule_Library semArquivo;
    // DataModuleCreate looks for the translation file in the folder it is given, here an empty
    // temporary one.
    semArquivo.DataModuleCreate(dir.path());
    QVERIFY(!semArquivo.cxLocalizerAtivo());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

    QFile f(dir.filePath(QStringLiteral("traducaodevexpress.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[English]\nQPlatformTheme::Cancel=Cancel\n[Portugu\xc3\xaas]\nQPlatformTheme::Cancel=Cancelar\n");
    f.close();
    {
        TDataModule_Library dm;
        dm.DataModuleCreate(dir.path());
        QVERIFY(dm.cxLocalizerAtivo());
        // Language numbers are zero-based section positions, so 1 is the second section written
        // above.
        QCOMPARE(dm.cxLocalizer.idiomaSelecionado(), 1);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    }
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

    // A file with one language: number 1 is clamped to it.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Espanol]\nQPlatformTheme::Cancel=Cancelar (es)\n");
    f.close();
    // Loaded from a file with one section, a request for language 1 is clamped to 0, and translate
    // then returns that section's text; the -1 count asks for no plural form.
    TradutorToolkit t;
    QVERIFY(t.carregar(f.fileName()));
    t.selecionarIdioma(1);
    QCOMPARE(t.idiomaSelecionado(), 0);
    QCOMPARE(t.translate("QPlatformTheme", "Cancel", nullptr, -1), QStringLiteral("Cancelar (es)"));
}

QTEST_MAIN(TstFuncoes)
#include "tst_funcoes.moc"
