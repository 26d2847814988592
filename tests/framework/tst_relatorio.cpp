// The report engine, the display masks, the print form's guarded buttons and
// the preview's keys, without a database.

#include "ApoioTeste.h"
#include "C_Print_Form5.h"
#include "Erros.h"
#include "FormatoNumero.h"
#include "ImpressaoRelatorio.h"
#include "NumEdit.h"
#include "Relatorio.h"
#include "U_Preview.h"
#include "VisualizadorRelatorio.h"

#include <QLabel>
#include <QLocale>
#include <QDir>
#include <QPdfWriter>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

using namespace vorta;
using namespace vorta::teste;
namespace rel = vorta::relatorio;

namespace {

// Rows of (group key A, group key B, memo lines); every band records
// itself in the order it was filled.
struct Fixture {
    // Group keys per row. The row count is taken from a, so b must be at least as long.
    QStringList a, b;
    // Each band callback appends its tag here, so the test sees the exact order in which montar
    // filled the bands.
    QStringList log;
    // Lines per detail memo; 150 makes one memo taller than a page.
    int linhasMemo = 1;
    double alturaDetalhe = 12;

    // The callbacks capture this and run inside montar, so the Fixture must outlive that call. ga
    // is listed first and acts as the outer group.
    rel::Definicao definicao()
    {
        rel::Definicao d;
        d.linhas = int(a.size());
        // A 40-high page header whose "CAB" text is the first text of every page.
        d.cabecalhoPagina = [this](rel::Banda& bd, int) {
            bd.altura = 40;
            bd.texto(QRectF(0, 0, 300, 20), QStringLiteral("CAB"), rel::fonte(10));
        };
        rel::Grupo ga;
        // A group breaks when its key differs from the previous row's, as the expected band orders
        // show.
        ga.chave = [this](int l) { return a[l]; };
        ga.cabecalho = [this](rel::Banda& bd, int l) {
            bd.altura = 12;
            log << QStringLiteral("HA:") + a[l];
        };
        ga.rodape = [this](rel::Banda& bd, int l) {
            bd.altura = 12;
            log << QStringLiteral("FA:") + a[l];
        };
        rel::Grupo gb;
        gb.chave = [this](int l) { return b[l]; };
        gb.cabecalho = [this](rel::Banda& bd, int l) {
            bd.altura = 12;
            log << QStringLiteral("HB:") + b[l];
        };
        gb.rodape = [this](rel::Banda& bd, int l) {
            bd.altura = 12;
            log << QStringLiteral("FB:") + b[l];
        };
        d.grupos = {ga, gb};
        // The memo is given zero height, so its height comes from its lines and can stretch past
        // alturaDetalhe. Each line reads L<row>.<line>, so lines can be counted and ordered later.
        d.detalhe = [this](rel::Banda& bd, int l) {
            bd.altura = alturaDetalhe;
            log << QStringLiteral("D%1").arg(l);
            QStringList linhas;
            for (int i = 0; i < linhasMemo; ++i)
                linhas << QStringLiteral("L%1.%2").arg(l).arg(i);
            bd.memo(QRectF(0, 0, 400, 0), linhas.join(QLatin1Char('\n')), rel::fonte(8));
        };
        d.sumario = [this](rel::Banda& bd, int) {
            bd.altura = 12;
            log << QStringLiteral("S");
        };
        // Receives the page number and the total, so the total must be known by the time footers
        // are drawn.
        d.rodapePagina = [](rel::Banda& bd, int p, int n) {
            bd.altura = 14;
            bd.texto(QRectF(300, 0, 200, 12), QStringLiteral("página %1 de %2").arg(p).arg(n), rel::fonte(8));
        };
        return d;
    }
};

// Asks for 60 rows per page wanted, with constant keys forming a single group. It is only a rough
// size; callers read doc.paginas() for the real count.
rel::Documento documentoDePaginas(int paginas)
{
    Fixture f;
    for (int i = 0; i < paginas * 60; ++i) {
        f.a << QStringLiteral("x");
        f.b << QStringLiteral("y");
    }
    return rel::montar(f.definicao());
}

} // namespace

class TstRelatorio : public QObject {
    Q_OBJECT
private slots:
    // The C locale makes the masks print '.' for decimals and ',' for thousands, as the expected
    // strings do.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void cleanup() { limparDialogos(); }

    void mascaras_data();
    void mascaras();
    void bandasEmOrdem_data();
    void bandasEmOrdem();
    void transbordaPaginaComRodapeNdeM();
    void memoEsticadoContinuaNaProximaPagina();
    void pdfDaImpressao();
    void pdfNaPastaDaEstacao_data();
    void pdfNaPastaDaEstacao();
    void duploCliqueAbreUmaPrevisualizacao();
    void paginasExistemSemFocoNoCampoDePagina();
    void teclasDePaginaDaPrevisualizacao();
};

// Examples: 0.0005 with three places rounds half up to 0.001, and -2.5 rounds away from zero to
// -3. 999.9996 carries through every digit into 1,000.000. Sections separated by ';' are
// positive;negative;zero. A negative section without its own '-' prints no sign, giving (7).
void TstRelatorio::mascaras_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("milhar 3 casas") << "1234567.8912" << "#,##0.000" << "1,234,567.891";
    QTest::newRow("arredonda metade para cima") << "0.0005" << "#,##0.000" << "0.001";
    QTest::newRow("arredonda negativo longe do zero") << "-2.5" << "0" << "-3";
    QTest::newRow("vai-um em cadeia") << "999.9996" << "#,##0.000" << "1,000.000";
    QTest::newRow("zero obrigatorio") << "0.2" << "#,##0.000" << "0.200";
    QTest::newRow("sem milhar") << "12345.6" << "###0.000" << "12345.600";
    QTest::newRow("secao negativa") << "-1234.5" << "#,0.000;-#,0.000" << "-1,234.500";
    QTest::newRow("secao negativa sem sinal proprio") << "-7" << "#,0;(#,0)" << "(7)";
    // 0.0001 rounds to 0.00 at two places and takes the zero section, so the zero section is
    // chosen after rounding.
    QTest::newRow("secao zero") << "0.0001" << "#,0.00;-#,0.00;'zero'" << "zero";
    QTest::newRow("grade quantidade") << "12345678" << "##,###,##0" << "12,345,678";
    QTest::newRow("grade peso") << "1234.5" << "##,###,##0.000" << "1,234.500";
    QTest::newRow("literal antes e depois") << "3.25" << "'Peso: '#,##0.00\" Kg\"" << "Peso: 3.25 Kg";
    QTest::newRow("casas opcionais") << "2.50" << "0.##" << "2.5";
    QTest::newRow("inteiro opcional") << "0.5" << "#.00" << ".50";
    // A value that rounds to zero prints with no minus sign.
    QTest::newRow("negativo arredondado a zero") << "-0.0004" << "0.000" << "0.000";
    QTest::newRow("pecas") << "12" << "#,##0.00" << "12.00";
    // Text that is not a number is returned unchanged.
    QTest::newRow("texto que nao e numero") << "abc" << "#,##0" << "abc";
}

void TstRelatorio::mascaras()
{
    QFETCH(QString, valor);
    QFETCH(QString, mascara);
    QFETCH(QString, esperado);
    QCOMPARE(formato::numero(valor, mascara), esperado);
}

// Rules traced: headers run outer then inner and footers inner then outer, the summary runs last,
// and with no rows only the summary is filled.
void TstRelatorio::bandasEmOrdem_data()
{
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("uma linha") << QStringList{"1"} << QStringList{"x"}
                               << QStringList{"HA:1", "HB:x", "D0", "FB:x", "FA:1", "S"};
    QTest::newRow("quebra interna") << QStringList{"1", "1"} << QStringList{"x", "y"}
                                    << QStringList{"HA:1", "HB:x", "D0", "FB:x", "HB:y", "D1", "FB:y", "FA:1", "S"};
    // The outer group breaks with the inner key unchanged: both break.
    QTest::newRow("quebra externa leva a interna") << QStringList{"1", "2"} << QStringList{"x", "x"}
        << QStringList{"HA:1", "HB:x", "D0", "FB:x", "FA:1", "HA:2", "HB:x", "D1", "FB:x", "FA:2", "S"};
    QTest::newRow("sem quebra") << QStringList{"1", "1"} << QStringList{"x", "x"}
                                << QStringList{"HA:1", "HB:x", "D0", "D1", "FB:x", "FA:1", "S"};
    QTest::newRow("sem linhas") << QStringList{} << QStringList{} << QStringList{"S"};
}

void TstRelatorio::bandasEmOrdem()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(QStringList, esperado);
    Fixture f;
    f.a = a;
    f.b = b;
    // Every case fits on one page, which the next line checks.
    const rel::Documento doc = rel::montar(f.definicao());
    QCOMPARE(f.log, esperado);
    QCOMPARE(doc.paginas(), 1);
}

void TstRelatorio::transbordaPaginaComRodapeNdeM()
{
    Fixture f;
    // a changes every 50 rows (4 outer groups) and b every 10 (20 inner groups), so breaks fall on
    // and between pages.
    for (int i = 0; i < 200; ++i) {
        f.a << QString::number(i / 50);
        f.b << QString::number(i / 10);
    }
    const rel::Documento doc = rel::montar(f.definicao());
    QVERIFY2(doc.paginas() > 3, qPrintable(QString::number(doc.paginas())));
    int detalhes = 0;
    for (int p = 0; p < doc.paginas(); ++p) {
        const QStringList t = doc.textos(p);
        QCOMPARE(t.first(), QStringLiteral("CAB"));
        QCOMPARE(t.last(), QStringLiteral("página %1 de %2").arg(p + 1).arg(doc.paginas()));
        // Nothing runs into the footer.
        const double fundo = doc.tamanho().height() - 28 - 14;
        for (const rel::Desenho& d : doc.pagina(p).desenhos) {
            if (d.texto.startsWith(QStringLiteral("página")))
                continue;
            QVERIFY2(d.area.bottom() <= fundo + 0.01, qPrintable(d.texto));
            // With one memo line per row, each detail draws exactly one text starting with 'L'
            // ("CAB" and "página" do not). 200 therefore means no row was lost or drawn twice
            // across page breaks.
            detalhes += d.texto.startsWith(QLatin1Char('L')) ? 1 : 0;
        }
    }
    QCOMPARE(detalhes, 200);
}

void TstRelatorio::memoEsticadoContinuaNaProximaPagina()
{
    Fixture f;
    f.a = {"1", "1"};
    f.b = {"x", "x"};
    // Two rows of 150 lines each. Index 150 being L1.0 shows row 1 starts only after all of row
    // 0's lines, even though they spilled over pages.
    f.linhasMemo = 150; // more lines than a page holds
    const rel::Documento doc = rel::montar(f.definicao());
    QVERIFY(doc.paginas() >= 3);
    QStringList linhas;
    for (int p = 0; p < doc.paginas(); ++p)
        for (const QString& t : doc.textos(p))
            if (t.startsWith(QLatin1Char('L')))
                linhas << t;
    QCOMPARE(linhas.size(), 300);
    QCOMPARE(linhas.first(), QStringLiteral("L0.0"));
    QCOMPARE(linhas.at(150), QStringLiteral("L1.0"));
    QCOMPARE(linhas.last(), QStringLiteral("L1.149"));
}

void TstRelatorio::pdfDaImpressao()
{
    QTemporaryDir dir;
    const rel::Documento doc = documentoDePaginas(2);
    QPdfWriter pdf(dir.filePath(QStringLiteral("r.pdf")));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(doc.imprimir(pdf));
    QFile f(dir.filePath(QStringLiteral("r.pdf")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // "/Type /Page" followed by a newline, carriage return or space matches page objects but not
    // "/Type /Pages", which continues with 's'. The PDF must contain one page object per document
    // page.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), qsizetype(doc.paginas()));
}

// A station without printer writes the report's PDF into its data folder:
// only into a folder that is its own and no one else can write, and never
// through a link planted at the PDF's name.
void TstRelatorio::pdfNaPastaDaEstacao_data()
{
    QTest::addColumn<QString>("caso");
    // A non-empty value is the text the refusal message must contain.
    QTest::addColumn<QString>("erro");   // empty: the PDF is written
    QTest::newRow("pasta propria") << "propria" << "";
    // A link at the PDF's name pointing at alvo must be replaced and not written through, so this
    // case succeeds.
    QTest::newRow("link no nome do PDF") << "link" << "";
    QTest::newRow("pasta de outro usuario") << "alheia" << "pertence a outro usuário";
    QTest::newRow("pasta gravavel pelo grupo") << "grupo" << "outros usuários podem gravar";
    QTest::newRow("pasta gravavel por todos") << "todos" << "outros usuários podem gravar";
    QTest::newRow("pasta que e um link") << "pastaLink" << "não é uma pasta";
}

void TstRelatorio::pdfNaPastaDaEstacao()
{
    QFETCH(QString, caso);
    QFETCH(QString, erro);
    QTemporaryDir raiz;
    const QString real = raiz.filePath(QStringLiteral("dados"));
    QVERIFY(QDir().mkdir(real));
    const QByteArray c = QFile::encodeName(real);
    // Starts as an owner-only folder; each case then loosens or replaces it.
    QCOMPARE(::chmod(c.constData(), 0700), 0);
    QString pasta = real;
    // A file outside the folder whose content every case checks is still "intacto".
    const QString alvo = raiz.filePath(QStringLiteral("alvo.txt"));
    {
        QFile f(alvo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("intacto");
    }
    if (caso == QLatin1String("link"))
        QVERIFY(QFile::link(alvo, QDir(real).filePath(QStringLiteral("Conferencia.pdf"))));
    else if (caso == QLatin1String("alheia") && ::chown(c.constData(), 65534, 65534) != 0)
        QSKIP("only root can give a folder to another account");
    else if (caso == QLatin1String("grupo"))
        QCOMPARE(::chmod(c.constData(), 0770), 0);
    else if (caso == QLatin1String("todos"))
        QCOMPARE(::chmod(c.constData(), 01777), 0);
    else if (caso == QLatin1String("pastaLink")) {
        pasta = raiz.filePath(QStringLiteral("atalho"));
        QVERIFY(QFile::link(real, pasta));
    }
    ConfiguracaoTeste cfg({{QStringLiteral("estacao/pastaDados"), pasta}});
    // A global hook is replaced to force the PDF path. It is restored before any check, because a
    // failing QVERIFY returns at once and would leave it replaced.
    const std::function<bool()> anterior = estacaoTemImpressora;
    estacaoTemImpressora = [] { return false; };
    // System also lists special files and broken links, so the folder's contents before and after
    // can be compared exactly.
    const QStringList antes = QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    const rel::Documento doc = documentoDePaginas(1);
    QString mensagem;
    DestinoImpressao d;
    // A refusal arrives as an Erro, and its message is kept for the checks below.
    try {
        d = imprimirRelatorio(nullptr, doc, QStringLiteral("Conferencia"));
    } catch (const Erro& x) {
        mensagem = x.mensagem();
    }
    estacaoTemImpressora = anterior;

    QFile a(alvo);
    QVERIFY(a.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), QByteArray("intacto"));
    if (!erro.isEmpty()) {
        QVERIFY2(mensagem.contains(erro), qPrintable(mensagem));
        // The message names the folder as configured, which in the pastaLink case is the link
        // path, not the real folder.
        QVERIFY2(mensagem.contains(pasta), qPrintable(mensagem));
        QVERIFY(!d.impresso);
        QCOMPARE(QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), antes);
        return;
    }
    QVERIFY2(mensagem.isEmpty(), qPrintable(mensagem));
    QVERIFY(d.impresso && d.pdf);
    // The name is the report title plus .pdf, inside the configured folder.
    QCOMPARE(d.destino, QDir(pasta).filePath(QStringLiteral("Conferencia.pdf")));
    const QFileInfo pdf(d.destino);
    QVERIFY(!pdf.isSymLink());
    QFile f(d.destino);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("%PDF"));
    // The work file became the PDF; nothing else is left behind.
    QCOMPARE(QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{QStringLiteral("Conferencia.pdf")});
}

void TstRelatorio::duploCliqueAbreUmaPrevisualizacao()
{
    int previas = 0;
    // The descendant's work: one preview per click that gets through.
    class Relatorio : public TF_Print_Form5 {
    public:
        // Points at the test's local counter, so each click that gets through is counted.
        int* contador = nullptr;
        void B_VisualizaClick() override
        {
            ++*contador;
            Preview([] { return documentoDePaginas(1); });
        }
    } tela;
    tela.contador = &previas;
    tela.show();
    // While the first preview is up, the rest of the double click reaches
    // the button (as a click queued before the window went modal would).
    // Previews that should not open are closed by the spare answers, so an
    // unguarded button fails here instead of hanging.
    responderDialogo([&](QWidget* w) {
        QVERIFY(qobject_cast<TF_Preview*>(w));
        QTest::mouseDClick(tela.B_Visualiza, Qt::LeftButton);
        tela.B_Visualiza->click();
        static_cast<QDialog*>(w)->reject();
    });
    // Spare answers that close any extra previews. Each one left unused proves a preview did not
    // open.
    for (int i = 0; i < 3; ++i)
        responderDialogo(rejeitar());
    QTest::mouseClick(tela.B_Visualiza, Qt::LeftButton);
    QCOMPARE(previas, 1);
    // All three spares are still pending, so only the first click opened a preview.
    QCOMPARE(dialogosPendentes(), 3);
    QVERIFY(!tela.BotaoClicado);
    // Once it is closed the button works again.
    tela.B_Visualiza->click();
    // One spare was consumed by this second preview, which leaves two for cleanup to clear.
    QCOMPARE(previas, 2);
    QCOMPARE(dialogosPendentes(), 2);
}

void TstRelatorio::paginasExistemSemFocoNoCampoDePagina()
{
    TF_Print_Form5 tela;
    tela.show();
    int geradas = 0;
    bool focoAntes = true;
    int paginas = 0;
    responderDialogo([&](QWidget* w) {
        auto* p = qobject_cast<TF_Preview*>(w);
        QVERIFY(p);
        // The dialog is already executed when answered, and its viewer already holds every page.
        QVERIFY(p->Executed);
        paginas = p->ppViewer1->paginas();
        p->reject();
    });
    tela.Preview([&] {
        ++geradas;
        // If a preview form exists while the document is built, its page field must not have
        // focus. If none exists yet, the value is false.
        focoAntes = F_Preview && F_Preview->NumEdit1->hasFocus();
        return documentoDePaginas(3);
    });
    QCOMPARE(geradas, 1);
    QVERIFY(!focoAntes);
    QCOMPARE(paginas, documentoDePaginas(3).paginas());
    QVERIFY(paginas > 1);
    // The global preview pointer is cleared once the dialog closes.
    QVERIFY(!F_Preview);
}

void TstRelatorio::teclasDePaginaDaPrevisualizacao()
{
    TF_Print_Form5 tela;
    tela.show();
    QStringList falhas;
    // Built separately from the same input, so it has the same page count as the one previewed.
    const int total = documentoDePaginas(3).paginas();
    responderDialogo([&](QWidget* w) {
        auto* p = qobject_cast<TF_Preview*>(w);
        VisualizadorRelatorio* v = p->ppViewer1;
        // A window smaller than the page at 100% zoom makes top, bottom and scroll position
        // meaningful.
        p->resize(900, 700);
        p->aplicarZoom(7); // 100%: the page is taller than the window
        // Every key goes to the page field, which must pass navigation keys on to the viewer.
        p->NumEdit1->setFocus();
        auto tecla = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(p->NumEdit1, Qt::Key(k), m); };
        // Failures are collected instead of asserted, because a QVERIFY would return from this
        // lambda and skip the reject that closes the dialog.
        auto checar = [&](bool ok, const char* o) {
            if (!ok)
                falhas << QString::fromLatin1(o);
        };
        checar(v->paginaAtual() == 1 && v->noTopo(), "starts on page 1 at the top");
        tecla(Qt::Key_PageDown);
        // One scroll step is 20, so Page Down moves 200 while staying on the page.
        checar(v->paginaAtual() == 1 && v->posicaoVertical() == 10 * 20, "Page Down scrolls ten steps");
        tecla(Qt::Key_End);
        checar(v->noFundo(), "End goes to the bottom");
        tecla(Qt::Key_PageDown);
        checar(v->paginaAtual() == 2 && v->noTopo(), "Page Down at the bottom: next page from the top");
        tecla(Qt::Key_PageUp);
        checar(v->paginaAtual() == 1 && v->noFundo(), "Page Up at the top: previous page at its bottom");
        // Ctrl+End selects the last page, and End then goes to its bottom.
        tecla(Qt::Key_End, Qt::ControlModifier);
        tecla(Qt::Key_End);
        checar(v->paginaAtual() == total && v->noFundo(), "Ctrl+End: last page");
        const int pos = v->posicaoVertical();
        tecla(Qt::Key_PageDown);
        checar(v->paginaAtual() == total && v->posicaoVertical() == pos, "Page Down at the bottom of the last page stays");
        tecla(Qt::Key_Home, Qt::ControlModifier);
        checar(v->paginaAtual() == 1, "Ctrl+Home: first page");
        tecla(Qt::Key_Down);
        checar(v->posicaoVertical() == 20, "Down: one step");
        p->NumEdit1->setValue(3);
        tecla(Qt::Key_Return);
        checar(v->paginaAtual() == 3 && p->NumEdit1->Value() == 3, "Enter goes to the page typed");
        // A page past the end goes to the last page and rewrites the field to the total.
        p->NumEdit1->setValue(99);
        tecla(Qt::Key_Return);
        checar(v->paginaAtual() == total && p->NumEdit1->Value() == total, "a page past the end: the last");
        checar(p->L_Status->text() == QStringLiteral("Página %1 de %1").arg(total), "status line");
        p->reject();
    });
    tela.Preview([] { return documentoDePaginas(3); });
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QStringLiteral("; "))));
}

// Creates the application and runs the slots in declaration order; the moc include is needed for
// the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TstRelatorio)
#include "tst_relatorio.moc"
