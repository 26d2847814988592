// The global search against the private cluster, through its widgets and
// the keyboard: every operator and case option, a typed text with quotes
// (a bound parameter, never statement text), one row closing the dialog at
// once, sorting by title, hidden ROWID columns, the list-only style.

#include "ApoioTeste.h"
#include "BancoTeste.h"
#include "C_Consult_Form5.h"
#include "C_PesquisaGlobal5.h"
#include "DBControles.h"
#include "Database.h"
#include "SqlDinamico.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace vorta;
using namespace vorta::teste;

namespace {

// Fixture SQL that admin runs once. It creates the table, grants reading to the application role
// and inserts six rows. The descriptions mix upper, lower and mixed case, accents, an apostrophe
// (doubled inside the literal) and double quotes. Row 2 'Costela Minga' is the only description
// that starts with "Cost" in that exact case, and row 1 'COSTELA' differs from it only by case.
const char* kTabela = R"(
CREATE TABLE vorta.teste_produto (
  codigo    integer PRIMARY KEY,
  descricao varchar(60) NOT NULL,
  producao  date
);
GRANT SELECT ON vorta.teste_produto TO "VORTA_USER";
INSERT INTO vorta.teste_produto VALUES
  (1, 'COSTELA', '2026-01-05'),
  (2, 'Costela Minga', '2026-01-06'),
  (3, 'ACÉM', '2026-01-07'),
  (4, 'PEÇA D''ÁGUA', '2026-02-01'),
  (5, 'fraldinha', '2026-02-02'),
  (6, 'Picanha "Premium"', '2026-02-03');
)";

// The first two columns get quoted, accented titles, while producao keeps its bare name. The tests
// pass "Código" as the key column and expect the statement to end up ordered by that quoted title.
const QString kComando = QStringLiteral("SELECT codigo \"Código\", descricao \"Descrição\", producao FROM vorta.teste_produto");

// 1-based positions that match Busca::coluna, so Descricao picks the second entry of ComboBox1.
enum Coluna { Codigo = 1, Descricao = 2, Producao = 3 };

struct Busca {
    int coluna;     // 1-based, as the column list shows them
    int operador;   // 1-based index of the operator list
    QString caixa;  // name of the case option
    QString texto;
};

// Types the search in the dialog's fields and presses Enter in the text.
void buscar(TF_PesquisaGlobal5* f, const Busca& b)
{
    // The combo boxes are 0-based, so coluna 2 selects index 1.
    f->ComboBox1->setCurrentIndex(b.coluna - 1);
    f->ComboBox2->setCurrentIndex(b.operador - 1);
    // The case option is looked up by object name, so caixa must be exactly one of the
    // RadioMaiuscula, RadioMinuscula or RadioIdentico names used in the data.
    f->findChild<QRadioButton*>(b.caixa)->setChecked(true);
    f->Word_Search->setFocus();
    // Ctrl+A selects whatever a previous search left in the field, so the typed text replaces it
    // instead of being appended. filtrosSeguidosTrocamOFiltro runs two searches in the same dialog
    // and depends on this.
    QTest::keyClick(f->Word_Search, Qt::Key_A, Qt::ControlModifier);
    digitar(f->Word_Search, b.texto);
    QTest::keyClick(f->Word_Search, Qt::Key_Return);
}

// Reads column 0 of every grid row through EditRole, which is codigo in every statement used here.
// The result is the row codes in the order the grid shows them.
QList<int> codigosNaGrade(TF_PesquisaGlobal5* f)
{
    QList<int> r;
    for (int i = 0; i < f->DBGrid1->model()->rowCount(); ++i)
        r << f->DBGrid1->model()->index(i, 0).data(Qt::EditRole).toInt();
    return r;
}

} // namespace

// Registers QList<int> so it can serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(QList<int>)

class TstPesquisa : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco;
    // Kept open for the whole run. Each test function gets a fresh dialog in init, and cleanup
    // destroys it.
    std::unique_ptr<db::Conexao> conexao;
    std::unique_ptr<TF_PesquisaGlobal5> f;

private slots:
    void initTestCase()
    {
        // Set before the dialog is built. The date rows type day first, so "07/01/2026" must
        // select row 3 (2026-01-07).
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        banco = std::make_unique<BancoTeste>();
        banco->admin(QString::fromUtf8(kTabela));
        conexao = banco->conectar();
    }

    void init() { f = std::make_unique<TF_PesquisaGlobal5>(); }

    // The pending count is read before the answers are cleared, so the next test never consumes a
    // leftover. Only then is the count compared, so an answer that was never used still fails this
    // test.
    void cleanup()
    {
        const int pendentes = dialogosPendentes();
        limparDialogos();
        QCOMPARE(pendentes, 0);
        f.reset();
    }

    // Operators by index, as the row names show: 1 starts with, 2 ends with, 3 contains, 4 =, 5 <,
    // 6 <=, 7 >, 8 >=, 9 <>. A list with exactly one code means the dialog should close by itself
    // and return that code.
    void filtro_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("operador");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<int>>("codigos"); // rows left; one row closes the dialog

        const QString mai = QStringLiteral("RadioMaiuscula"), min = QStringLiteral("RadioMinuscula"),
                      ide = QStringLiteral("RadioIdentico");
        // In upper-case mode "cost" matches both COSTELA and Costela Minga. In exact mode "Cost"
        // matches only row 2, because row 1 is all capitals.
        QTest::newRow("Iniciado, maiúsculas") << int(Descricao) << 1 << mai << "cost" << QList<int>{1, 2};
        QTest::newRow("Iniciado, idêntico") << int(Descricao) << 1 << ide << "Cost" << QList<int>{2};
        QTest::newRow("Finalizado, minúsculas") << int(Descricao) << 2 << min << "MINGA" << QList<int>{2};
        QTest::newRow("Contendo, maiúsculas") << int(Descricao) << 3 << mai << "ela" << QList<int>{1, 2};
        // In exact mode "ela" is found in Costela Minga but not in COSTELA.
        QTest::newRow("Contendo, idêntico") << int(Descricao) << 3 << ide << "ela" << QList<int>{2};
        // Matching PEÇA D'ÁGUA requires the accented letters to be upper-cased as well, and the
        // apostrophe to reach the server as data.
        QTest::newRow("aspa simples no texto") << int(Descricao) << 3 << mai << "d'água" << QList<int>{4};
        QTest::newRow("aspas duplas no texto") << int(Descricao) << 3 << ide << "\"Premium\"" << QList<int>{6};
        // Text shaped like a statement fragment is matched literally, so no description contains
        // it and the grid is empty.
        QTest::newRow("texto que tenta mudar o comando") << int(Descricao) << 3 << mai << "x' OR '1'='1"
                                                         << QList<int>{};
        // The typed text is trimmed before comparing. "  acém  " therefore equals ACÉM, and the
        // SQL check below also trims.
        QTest::newRow("texto aparado") << int(Descricao) << 4 << mai << "  acém  " << QList<int>{3};
        QTest::newRow("= em número") << int(Codigo) << 4 << ide << "5" << QList<int>{5};
        // Code values compare as numbers: < 3 leaves codes 1 and 2.
        QTest::newRow("< em número") << int(Codigo) << 5 << ide << "3" << QList<int>{1, 2};
        QTest::newRow("<= em número") << int(Codigo) << 6 << ide << "3" << QList<int>{1, 2, 3};
        QTest::newRow("> em número") << int(Codigo) << 7 << ide << "4" << QList<int>{5, 6};
        QTest::newRow(">= em número") << int(Codigo) << 8 << ide << "5" << QList<int>{5, 6};
        QTest::newRow("<> em número") << int(Codigo) << 9 << ide << "1" << QList<int>{2, 3, 4, 5, 6};
        // A "starts with" on the date column matches the date as it is displayed, day first. The
        // prefix 06/01 therefore fits only 2026-01-06.
        QTest::newRow("data como o operador a lê") << int(Producao) << 1 << mai << "06/01" << QList<int>{2};
        QTest::newRow("data com =") << int(Producao) << 4 << ide << "07/01/2026" << QList<int>{3};
        QTest::newRow("nada encontrado") << int(Descricao) << 1 << mai << "zzz" << QList<int>{};
    }

    void filtro()
    {
        QFETCH(int, coluna);
        QFETCH(int, operador);
        QFETCH(QString, caixa);
        QFETCH(QString, texto);
        QFETCH(QList<int>, codigos);
        QList<int> naGrade;
        QString sqlDepois;
        bool fechou = false;
        // The answer is queued before Open shows the dialog. Everything it observes is stored in
        // locals, and the checks run only after Open returns.
        responder([&](QWidget* w) {
            buscar(f.get(), {coluna, operador, caixa, texto});
            // Read right after the search: a single found row closes the dialog with no further
            // key.
            fechou = !w->isVisible();
            sqlDepois = f->Query->textoSql();
            if (!fechou) {
                naGrade = codigosNaGrade(f.get());
                // Escape leaves without choosing a row, which is why resultado must stay null in
                // the many-row case.
                QTest::keyClick(foco(w), Qt::Key_Escape);
            }
        });
        QVariant resultado;
        // The second argument is the 1-based statement column whose value is returned. Here it is
        // 1 (codigo). filtrosSeguidosTrocamOFiltro passes 2 and gets the description, and
        // colunaRowidFicaEscondida passes 1 and gets its rowid text.
        f->Open(kComando, 1, resultado, QStringLiteral("Código"), pgWordSearch, 1, 2);
        // The typed text is a bound parameter; the statement names the
        // column and nothing else of what was typed.
        QVERIFY2(!sqlDepois.contains(texto.trimmed()), qPrintable(sqlDepois));
        // The filter goes in at a single WHERE marker and is not appended a second time.
        QCOMPARE(sqlDepois.count(sql::kMarcadorWhere), 1);
        // Ordering follows the key column passed to Open.
        QVERIFY(sqlDepois.contains(QStringLiteral("ORDER BY \"Código\"")));
        if (codigos.size() == 1) {
            QVERIFY(fechou);
            QCOMPARE(resultado.toInt(), codigos.first());
        } else {
            QVERIFY(!fechou);
            QCOMPARE(naGrade, codigos);
            QVERIFY(resultado.isNull());
        }
    }

    void filtrosSeguidosTrocamOFiltro()
    {
        responder([&](QWidget* w) {
            // "COST" as a prefix leaves two rows, so the dialog stays open for the second search.
            buscar(f.get(), {Descricao, 1, QStringLiteral("RadioMaiuscula"), QStringLiteral("COST")});
            // Every one of the six descriptions contains an A, so only a replaced filter gives all
            // six rows; stacked filters would leave rows 1 and 2.
            buscar(f.get(), {Descricao, 3, QStringLiteral("RadioMaiuscula"), QStringLiteral("A")});
            // One marker, one filter: the second search replaced the first.
            QCOMPARE(f->Query->sql().filter(QRegularExpression(QStringLiteral("^WHERE "))).size(), 1);
            QCOMPARE(f->Query->sql().filter(sql::kMarcadorWhere).size(), 1);
            QCOMPARE(codigosNaGrade(f.get()), (QList<int>{1, 2, 3, 4, 5, 6}));
            // The grid stands on its first row, waiting for the operator.
            QCOMPARE(f->DBGrid1->currentIndex().row(), 0);
            // In code order, Down reaches row 1 (code 2). Return chooses it, and with column 2
            // requested, Open returns "Costela Minga".
            QTest::keyClick(f->DBGrid1, Qt::Key_Down);
            f->DBGrid1->setFocus();
            QTest::keyClick(f->DBGrid1, Qt::Key_Return);
            QVERIFY(!w->isVisible());
        });
        QVariant resultado;
        f->Open(kComando, 2, resultado, QStringLiteral("Código"), pgWordSearch, 1, 2);
        QCOMPARE(resultado.toString(), QStringLiteral("Costela Minga"));
    }

    // A statement with its own parameters: the values stay bound while the
    // operator filters and sorts, and a value with quotes is data.
    void parametrosDoComando()
    {
        // Snapshots taken in order: before any search, after filtering, and after clicking the
        // first column's title.
        QList<int> inicial, filtrada, ordenada;
        responder([&](QWidget* w) {
            inicial = codigosNaGrade(f.get());
            buscar(f.get(), {Descricao, 1, QStringLiteral("RadioMaiuscula"), QStringLiteral("C")});
            filtrada = codigosNaGrade(f.get());
            QHeaderView* h = f->DBGrid1->horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, 5));
            ordenada = codigosNaGrade(f.get());
            QTest::keyClick(foco(w), Qt::Key_Escape);
        });
        QVariant resultado;
        // The statement's own parameters are passed by name. NOME holds quote-and-comment text
        // that must be compared as a value, so it matches no description and does not widen the
        // OR.
        f->Open(QStringLiteral("SELECT codigo \"Código\", descricao \"Descrição\" FROM vorta.teste_produto"
                               " WHERE codigo <= CAST(:MAXIMO AS integer) OR descricao = :NOME"),
                {{QStringLiteral("MAXIMO"), 3}, {QStringLiteral("NOME"), QStringLiteral("x' OR 1=1 --")}}, 1,
                resultado, QStringLiteral("Código"), pgWordSearch, 1, 2);
        // Only codigo <= 3 passes; NOME contributed nothing.
        QCOMPARE(inicial, (QList<int>{1, 2, 3}));
        // The prefix "C" in upper-case mode keeps COSTELA and Costela Minga but drops ACÉM, and
        // MAXIMO stays applied.
        QCOMPARE(filtrada, (QList<int>{1, 2}));
        QCOMPARE(ordenada.size(), 2);
        QVERIFY(resultado.isNull());
    }

    void localizarPrecisaDeTexto()
    {
        QList<int> antes, depois;
        bool habilitadoVazio = true, habilitadoComTexto = false;
        responder([&](QWidget* w) {
            // The search button starts disabled while the text field is empty.
            habilitadoVazio = f->B_Localiza->isEnabled();
            antes = codigosNaGrade(f.get());
            QCOMPARE(w->focusWidget(), static_cast<QWidget*>(f->Word_Search));
            // Return and F3 with an empty field must leave all six rows as they were.
            QTest::keyClick(f->Word_Search, Qt::Key_Return);
            QTest::keyClick(f->Word_Search, Qt::Key_F3);
            depois = codigosNaGrade(f.get());
            QTest::keyClicks(f->Word_Search, QStringLiteral("x"));
            habilitadoComTexto = f->B_Localiza->isEnabled();
            // Escape in the text field closes the dialog without a choice.
            QTest::keyClick(f->Word_Search, Qt::Key_Escape);
        });
        // Starts non-null, so a null result proves Open cleared it on cancel.
        QVariant resultado = 99;
        f->Open(kComando, 1, resultado, QString(), pgWordSearch, 1, 2);
        QVERIFY(!habilitadoVazio);
        QVERIFY(habilitadoComTexto);
        QCOMPARE(antes.size(), 6);
        QCOMPARE(depois, antes);
        QVERIFY(resultado.isNull());
    }

    void ordenacaoPorTitulo()
    {
        QStringList sqlFinal;
        QList<int> ordem;
        responder([&](QWidget* w) {
            QHeaderView* h = f->DBGrid1->horizontalHeader();
            // Clicks the third title (producao) and then the second (Descrição). Only the last
            // ordering may remain.
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, 5));
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
            sqlFinal = f->Query->sql();
            ordem = codigosNaGrade(f.get());
            QTest::keyClick(foco(w), Qt::Key_Escape);
        });
        QVariant resultado;
        f->Open(kComando, 1, resultado, QStringLiteral("Código"), pgWordSearch, 1, 2);
        QCOMPARE(sqlFinal.filter(QStringLiteral("ORDER BY")).size(), 2); // the marker and one ordering
        QCOMPARE(sqlFinal.last(), QStringLiteral("ORDER BY \"Descrição\""));
        // In the server's own collation.
        QList<int> esperada;
        // The expected order comes from the server itself, ordering by descricao under its
        // collation, so accents and case sort the way the grid's ORDER BY does.
        for (const QString& c : banco->adminValor(QStringLiteral(
                                        "SELECT string_agg(codigo::text, ',' ORDER BY descricao) FROM vorta.teste_produto"))
                                    .toString()
                                    .split(QLatin1Char(',')))
            esperada << c.toInt();
        QCOMPARE(ordem, esperada);
    }

    void colunaRowidFicaEscondida()
    {
        QStringList colunas;
        bool rowidVisivel = true;
        responder([&](QWidget* w) {
            for (int i = 0; i < f->ComboBox1->count(); ++i)
                colunas << f->ComboBox1->itemText(i);
            auto* modelo = f->DBGrid1->modelo();
            // A negative position means the model exposes no ROWID column to the grid.
            rowidVisivel = modelo->colunaDoCampo(QStringLiteral("ROWID")) >= 0;
            // The default column (the 2nd) stays the chosen one.
            QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("Código"));
            // The first row found is returned with its hidden column.
            buscar(f.get(), {1, 4, QStringLiteral("RadioIdentico"), QStringLiteral("4")});
            QVERIFY(!w->isVisible());
        });
        QVariant resultado;
        // The rowid column comes first in the statement but is absent from the column list and the
        // grid.
        f->Open(QStringLiteral("SELECT 'L' || codigo AS rowid, codigo \"Código\", descricao \"Descrição\" FROM vorta.teste_produto"),
                1, resultado, QStringLiteral("Código"), pgWordSearch, 1, 2);
        QCOMPARE(colunas, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição")}));
        QVERIFY(!rowidVisivel);
        QCOMPARE(resultado.toString(), QStringLiteral("L4"));
    }

    // The list screens' title click: the server keeps unquoted column names
    // in lower case while the grid shows them in upper case; the ordering
    // must name the server's column, and a second click replaces the first.
    void cliqueNoTituloDaConsulta()
    {
        // A local form that shadows the member f; the member built by init goes unused here.
        TF_Consult_Form5 f;
        db::Query q;
        // The statement is held as two lines. The ordering is expected to become the last line.
        q.setSql(QStringList{QStringLiteral("SELECT codigo, descricao, producao \"Produção\" FROM vorta.teste_produto"),
                             QStringLiteral(" WHERE codigo >= :MINIMO")});
        // With MINIMO 2, rows 2 to 6 are listed.
        q.paramByName(QStringLiteral("MINIMO")).setAsFloat(2);
        q.open();
        // Parented to the form's client panel, so the form owns the grid.
        auto* grade = new TDBGrid(f.Panel_Cliente);
        grade->setDataSet(&q);
        f.ligarCliqueTitulo(grade);
        QVERIFY(ativar(&f));
        QHeaderView* h = grade->horizontalHeader();
        auto clicar = [&](int coluna) {
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + 5, 5));
        };
        // The quoted alias keeps its case, so the ordering names "Produção" exactly.
        clicar(2);
        QCOMPARE(q.sql().last(), QStringLiteral("ORDER BY \"Produção\""));
        // The unquoted column is named in the server's lower case, "descricao", and it replaces
        // the previous ordering.
        clicar(1);
        QCOMPARE(q.sql().last(), QStringLiteral("ORDER BY \"descricao\""));
        QCOMPARE(q.sql().filter(QRegularExpression(QStringLiteral("^ORDER BY "))).size(), 1);
        QCOMPARE(q.sql().filter(sql::kMarcadorOrderBy).size(), 1);
        QList<int> ordem;
        for (q.first(); !q.eof(); q.next())
            ordem << int(q.fieldByName(QStringLiteral("CODIGO")).asInteger());
        QList<int> esperada;
        // Same filter as the query, ordered by the server, so the check does not depend on local
        // string comparison.
        for (const QString& c : banco->adminValor(QStringLiteral("SELECT string_agg(codigo::text, ',' ORDER BY descricao) "
                                                                 "FROM vorta.teste_produto WHERE codigo >= 2"))
                                    .toString()
                                    .split(QLatin1Char(',')))
            esperada << c.toInt();
        QCOMPARE(ordem, esperada);
    }

    void somenteLista()
    {
        bool painel = true, localiza = true;
        QWidget* focado = nullptr;
        responder([&](QWidget* w) {
            // The list-only style hides the search panel and the search button and puts focus on
            // the grid.
            painel = f->Panel1->isVisible();
            localiza = f->B_Localiza->isVisible();
            focado = w->focusWidget();
            // Ctrl+End moves to the last row in code order (code 6), and Return chooses it.
            QTest::keyClick(f->DBGrid1, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(f->DBGrid1, Qt::Key_Return);
        });
        QVariant resultado;
        f->Open(kComando, 1, resultado, QStringLiteral("Código"), pgSingle, 1, 1);
        QVERIFY(!painel);
        QVERIFY(!localiza);
        QCOMPARE(focado, static_cast<QWidget*>(f->DBGrid1));
        QCOMPARE(resultado.toInt(), 6);
    }
};

// Creates the application and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstPesquisa)
#include "tst_pesquisa.moc"
