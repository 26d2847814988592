// The production-entry report against the private cluster: what it lists,
// its totals against the server's sums, page numbering, and its output to
// the preview and to a PDF file on a station without a printer.

#include "BancoTeste.h"
#include "DialogoTeste.h"
#include "FormatoNumero.h"
#include "ImpressaoRelatorio.h"
#include "PlantaTeste.h"
#include "RelatorioPesagemDesossa.h"
#include "U_PesagemDesossaImpressao.h"
#include "U_Preview.h"

#include <QFile>
#include <QRadioButton>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace vorta;
using namespace vorta::teste;
using entrada::ParametrosRelatorioDesossa;
using entrada::RelatorioPesagemDesossa;

namespace {

// Order 103: two species (one unknown), two products, two qualities, two
// hook tares under one product and quality, and a weighing without quality.
const char* const kPesagens = R"SQL(
INSERT INTO vorta_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'Bovino');
INSERT INTO vorta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (1, 'Primeira'), (2, 'Segunda');
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso, sequencial_produto, data_movimento,
                                       id_especie_gado, id_qualidade_carcaca, tara_gancheira, tara_carretilha, tara_balancim) VALUES
 (1001, 103, 100.100, 1, vorta.sysdate() - interval '60 minutes', 1, 1, 1.0, 0.5, NULL),
 (1002, 103, 100.200, 1, vorta.sysdate() - interval '59 minutes', 1, 1, 1.0, 0.5, NULL),
 (1003, 103, 50.005,  1, vorta.sysdate() - interval '58 minutes', 1, 1, 2.0, 0.5, NULL),
 (1004, 103, 80.000,  1, vorta.sysdate() - interval '57 minutes', 1, 2, 1.0, 0.5, 0.25),
 (1005, 103, 7.777,   1, vorta.sysdate() - interval '56 minutes', 1, NULL, NULL, NULL, NULL),
 (1006, 103, 30.333,  2, vorta.sysdate() - interval '55 minutes', NULL, 1, NULL, NULL, NULL);
)SQL";

// Banco seeds a new test database in a fixed order: the plant fixture, then kPesagens, then any
// extra SQL. The extra SQL therefore runs after the six fixed weighings and can add more rows to
// order 103, as paginaNdeMEmTodasAsPaginas does.
struct Banco {
    BancoTeste banco;
    std::unique_ptr<db::Conexao> conexao;
    explicit Banco(const QString& extra = QString())
    {
        banco.admin(sqlPlantaTeste());
        banco.admin(QString::fromUtf8(kPesagens));
        if (!extra.isEmpty())
            banco.admin(extra);
        // The connection is opened only after all seeding has run, and it stays open for as long
        // as the Banco lives.
        conexao = banco.conectar();
    }
    // Builds report parameters for company 1 and the given order. Both flags default to true,
    // which selects the analytic layout with the quality break.
    ParametrosRelatorioDesossa ordem(double id, bool analitico = true, bool quebra = true) const
    {
        ParametrosRelatorioDesossa p;
        p.codigoEmpresa = 1;
        p.ordemProducao = id;
        // The report date comes from the server's vorta.sysdate(), the same clock the fixture uses
        // for data_movimento (55 to 60 minutes before it), so it does not depend on the test
        // machine's clock.
        p.dataDesossa = banco.adminValor(QStringLiteral("SELECT vorta.sysdate()::date")).toDate();
        p.analitico = analitico;
        p.quebraQualidade = quebra;
        return p;
    }
};

// Joins every page's texts in page order, so indexOf and count checks cover the whole report. A
// document with no pages gives an empty list.
QStringList todosTextos(const relatorio::Documento& d)
{
    QStringList r;
    for (int i = 0; i < d.paginas(); ++i)
        r << d.textos(i);
    return r;
}

// The texts after the first one equal to 'rotulo' on the same band.
QStringList apos(const QStringList& textos, const QString& rotulo, int n)
{
    // For example, with {"Subtotal", "3.00", "250.305", ...} and n = 2 this returns {"3.00",
    // "250.305"}. A missing label gives an empty list, so the QCOMPARE that uses it fails instead
    // of reading past the end, and mid returns fewer than n texts when fewer follow.
    const qsizetype i = textos.indexOf(rotulo);
    return i < 0 ? QStringList() : textos.mid(i + 1, n);
}

} // namespace

class TstRelatorioDesossa : public QObject {
    Q_OBJECT
private slots:
    // Sets the C locale as the default so number texts use '.' for decimals, matching expected
    // strings such as "100.100".
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    // Drops any dialog responders still queued and puts the printer hook back to "no printer", so
    // a test that changes either one cannot affect the next test.
    void cleanup()
    {
        limparDialogos();
        estacaoTemImpressora = [] { return false; };
    }

    void ordemSemPesagensNaoImprime();
    void analiticoListaSoSeusPesos();
    void totaisIguaisAsSomasDoServidor_data();
    void totaisIguaisAsSomasDoServidor();
    void paginaNdeMEmTodasAsPaginas();
    void imprimeEmPdfSemImpressora();
    void visualizaNaPrevisualizacao();
    void ordemFechadaDaDemonstracao();
};

// Order 302 has no rows in kPesagens. The responder is registered before the click because the
// message box opens during click().
void TstRelatorioDesossa::ordemSemPesagensNaoImprime()
{
    Banco b;
    TF_PesagemDesossaImpressao tela;
    tela.ordemSelecionada = [&] { return b.ordem(302); };
    tela.show();
    QString texto;
    responderDialogo(capturarTexto(&texto));
    tela.B_Visualiza->click();
    QVERIFY2(texto.contains(QStringLiteral("Não há nada a ser impresso!!!")), qPrintable(texto));
    // After the refusal, no preview may exist and no queued responder may be left unused.
    QVERIFY(!F_Preview);
    QCOMPARE(dialogosPendentes(), 0);
}

void TstRelatorioDesossa::analiticoListaSoSeusPesos()
{
    Banco b;
    RelatorioPesagemDesossa r(b.ordem(103));
    QVERIFY(r.carregar());
    const QStringList t = todosTextos(r.montar());
    // Each tare's row lists its own weights only.
    QVERIFY2(t.contains(QStringLiteral("100.100 - 100.200 -")), qPrintable(t.join(QLatin1Char('|'))));
    QVERIFY(t.contains(QStringLiteral("50.005 -")));
    QVERIFY(t.contains(QStringLiteral("80.000 -")));
    // The unknown species prints, with its weighing.
    QVERIFY(t.contains(QStringLiteral("30.333 -")));
    // The label appears twice: once for species 1 and once for weighing 1006, whose species is
    // NULL.
    QCOMPARE(t.count(QStringLiteral("Espécie:")), 2);
    // Without quality: counted, not listed.
    QVERIFY(!t.join(QLatin1Char(' ')).contains(QStringLiteral("7.777")));
    // The quality subtotal adds both tare rows of "Primeira" under product 1.
    QCOMPARE(apos(t, QStringLiteral("Subtotal"), 2), (QStringList{QStringLiteral("3.00"), QStringLiteral("250.305")}));
    // The product's mean tare: (1.5 + 1.5 + 2.5 + 1.75 + 0) / 5.
    QCOMPARE(apos(t, QStringLiteral("Tara Média"), 1), QStringList{QStringLiteral("1.450")});

    // Without the break: no subtotal, weights still split by tare.
    RelatorioPesagemDesossa semQuebra(b.ordem(103, true, false));
    QVERIFY(semQuebra.carregar());
    const QStringList s = todosTextos(semQuebra.montar());
    QVERIFY(!s.contains(QStringLiteral("Subtotal")));
    QVERIFY(s.contains(QStringLiteral("50.005 -")));
}

// The analytic and synthetic layouts label the grand total differently ("Total Geral" against
// "Total Geral:") and format it with different masks, so each row brings its own label and masks.
void TstRelatorioDesossa::totaisIguaisAsSomasDoServidor_data()
{
    QTest::addColumn<bool>("analitico");
    QTest::addColumn<bool>("quebra");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QString>("mascaraPecas");
    QTest::addColumn<QString>("mascaraPeso");
    QTest::newRow("analitico com quebra") << true << true << "Total Geral" << "#,##0.00" << "#,##0.000";
    QTest::newRow("analitico sem quebra") << true << false << "Total Geral" << "#,##0.00" << "#,##0.000";
    QTest::newRow("sintetico com quebra") << false << true << "Total Geral:" << "#,0;-#,0" << "#,0.000;-#,0.000";
    QTest::newRow("sintetico sem quebra") << false << false << "Total Geral:" << "#,0;-#,0" << "#,0.000;-#,0.000";
}

void TstRelatorioDesossa::totaisIguaisAsSomasDoServidor()
{
    QFETCH(bool, analitico);
    QFETCH(bool, quebra);
    QFETCH(QString, rotulo);
    QFETCH(QString, mascaraPecas);
    QFETCH(QString, mascaraPeso);
    Banco b;
    RelatorioPesagemDesossa r(b.ordem(103, analitico, quebra));
    QVERIFY(r.carregar());
    const QStringList t = todosTextos(r.montar());
    // The count and the sum come from the server as text, so the expected values are formatted
    // from exact numerics: 6 pieces and 100.100 + 100.200 + 50.005 + 80.000 + 7.777 + 30.333 =
    // 368.415.
    const QString pecas = b.banco.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = 103")).toString();
    const QString peso = b.banco.adminValor(QStringLiteral("SELECT sum(peso)::text FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = 103")).toString();
    QCOMPARE(apos(t, rotulo, 2), (QStringList{formato::numero(pecas, mascaraPecas), formato::numero(peso, mascaraPeso)}));
    // Species totals: the known species and the unknown one.
    const QString especieRotulo = analitico ? QStringLiteral("Total da Espécie: ") : QStringLiteral("Total Espécie:");
    const qsizetype primeira = t.indexOf(especieRotulo);
    QVERIFY(primeira >= 0);
    const QString pesoBovino = b.banco.adminValor(QStringLiteral(
        "SELECT sum(peso)::text FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = 103 AND id_especie_gado = 1")).toString();
    // Species 1 has five weighings (1001 to 1005) weighing 338.082 in total. In the analytic
    // layout the species weight is expected with the two-decimal mask, not the weight mask.
    QCOMPARE(t.at(primeira + 1), formato::numero(QStringLiteral("5"), mascaraPecas));
    QCOMPARE(t.at(primeira + 2), formato::numero(pesoBovino, analitico ? QStringLiteral("#,##0.00") : mascaraPeso));
    QCOMPARE(t.count(especieRotulo), 2);
}

// Adds 4000 weighings to order 103. One in three has a NULL species (g % 3 = 0), product and
// quality alternate with g % 2, and the hook tare cycles through 0 to 4. This is enough data to
// fill at least five pages.
void TstRelatorioDesossa::paginaNdeMEmTodasAsPaginas()
{
    Banco b(QStringLiteral(R"SQL(
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso, sequencial_produto, data_movimento,
                                       id_especie_gado, id_qualidade_carcaca, tara_gancheira)
SELECT 5000 + g, 103, 10 + g % 97 * 0.125, 1 + g % 2, vorta.sysdate() - interval '1 day' + g * interval '1 second',
       CASE WHEN g % 3 = 0 THEN NULL ELSE 1 END, 1 + g % 2, g % 5
  FROM generate_series(1, 4000) g;)SQL"));
    RelatorioPesagemDesossa r(b.ordem(103));
    QVERIFY(r.carregar());
    const relatorio::Documento d = r.montar();
    QVERIFY2(d.paginas() >= 5, qPrintable(QString::number(d.paginas())));
    for (int p = 0; p < d.paginas(); ++p) {
        const QStringList t = d.textos(p);
        // The last text of every page must be its "página N de M" footer, and the title must
        // appear exactly once on each page.
        QCOMPARE(t.last(), QStringLiteral("página %1 de %2").arg(p + 1).arg(d.paginas()));
        QCOMPARE(t.count(QStringLiteral("Resumo de Pesagem para Desossa - Analítico")), 1);
    }
}

void TstRelatorioDesossa::imprimeEmPdfSemImpressora()
{
    Banco b;
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("vorta.ini"));
    const QString pdf = dir.filePath(QStringLiteral("saida.pdf"));
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("relatorios/PesagemDesossa"), pdf);
    }
    const QByteArray anterior = qgetenv("VORTA_CONFIG");
    qputenv("VORTA_CONFIG", ini.toLocal8Bit());
    // Forces the path for a station without a printer, where the report goes to the file
    // configured in the ini.
    estacaoTemImpressora = [] { return false; };
    TF_PesagemDesossaImpressao tela;
    tela.ordemSelecionada = [&] { return b.ordem(103); };
    tela.RB_Sintetico->setChecked(true);
    tela.show();
    QString aviso;
    // The responder records the visible text of the notice and accepts it, so the modal notice
    // does not block click().
    responderDialogo([&](QWidget* w) {
        aviso = textoVisivel(w);
        if (auto* d = qobject_cast<QDialog*>(w))
            d->accept();
    });
    tela.B_Imprime->click();
    // Puts the previous VORTA_CONFIG value back right after the click, before the checks that can
    // return early.
    qputenv("VORTA_CONFIG", anterior);
    QCOMPARE(tela.ultimoDestino, pdf);
    // The operator is told where the report went.
    QVERIFY2(aviso.contains(QStringLiteral("Relatório gravado em ") + pdf), qPrintable(aviso));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Checks the "%PDF" signature at the start of the written file.
    QVERIFY(f.readAll().startsWith("%PDF"));
    QVERIFY(!tela.BotaoClicado);
}

void TstRelatorioDesossa::visualizaNaPrevisualizacao()
{
    Banco b;
    TF_PesagemDesossaImpressao tela;
    tela.ordemSelecionada = [&] { return b.ordem(103); };
    tela.show();
    int paginas = 0;
    QStringList textos;
    // The preview is modal, so it is inspected from inside the responder and then rejected. If
    // ppViewer1 is null the page count stays 0 and the comparison below fails.
    responderDialogo([&](QWidget* w) {
        auto* p = qobject_cast<TF_Preview*>(w);
        QVERIFY(p);
        paginas = p->ppViewer1 ? p->documento().paginas() : 0;
        textos = p->documento().textos(0);
        p->reject();
    });
    tela.B_Visualiza->click();
    QCOMPARE(paginas, 1);
    QVERIFY(textos.contains(QStringLiteral("Resumo de Pesagem para Desossa - Analítico")));
    // Once the preview is closed, F_Preview must be null again.
    QVERIFY(!F_Preview);
}

// Runs against the "demo" database instead of the fixture, with the report date taken from order
// 10009's own date. Before building the report, it checks that the order's situacao is 'A'.
void TstRelatorioDesossa::ordemFechadaDaDemonstracao()
{
    BancoTeste demo({QStringLiteral("demo")});
    auto conexao = demo.conectar();
    ParametrosRelatorioDesossa p;
    p.codigoEmpresa = 1;
    p.ordemProducao = 10009;
    p.dataDesossa = demo.adminValor(QStringLiteral("SELECT data FROM vorta_pcp.ordem_producao WHERE id_ordem_producao = 10009")).toDate();
    QCOMPARE(demo.adminValor(QStringLiteral("SELECT situacao FROM vorta_pcp.ordem_producao WHERE id_ordem_producao = 10009")).toString(),
             QStringLiteral("A"));
    RelatorioPesagemDesossa r(p);
    QVERIFY(r.carregar());
    const QStringList t = todosTextos(r.montar());
    QCOMPARE(t.count(QStringLiteral("Espécie:")), 3);
    const QString peso = demo.adminValor(QStringLiteral(
        "SELECT sum(peso)::text FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = 10009")).toString();
    // The demo order is expected to have three species blocks and 40 pieces, and its total weight
    // must match the server's sum formatted with three decimals.
    QCOMPARE(apos(t, QStringLiteral("Total Geral"), 2), (QStringList{QStringLiteral("40.00"), formato::numero(peso, QStringLiteral("#,##0.000"))}));
}

// QTEST_MAIN supplies main() and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstRelatorioDesossa)
#include "tst_relatorio_desossa.moc"
