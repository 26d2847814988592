// The error dialog as the application-wide handler, against the private
// cluster: an error thrown in a button handler shows the database's wording,
// its copy action gives the five lines, and the application goes on; a
// silent abort shows nothing; without the database the technical text is
// shown; "CTB_ONLINE" errors open the accounting inconsistencies, which print
// to a PDF file on a station without a printer.

#include "ApoioTeste.h"
#include "BancoTeste.h"
#include "DBControles.h"
#include "U_Erro.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace vorta;
using namespace vorta::teste;

namespace {

// A button whose handler throws what the test asks for.
struct BotaoQueFalha {
    // The click's target; it is a top-level widget with no parent, so each test builds its own and
    // it goes when the test returns.
    QPushButton botao;
    // Read only when the button is clicked, so each test assigns it after construction and before
    // the click; an empty function at click time would throw std::bad_function_call from the
    // handler.
    std::function<void()> falha;
    BotaoQueFalha()
    {
        // The lambda captures this, so a BotaoQueFalha must stay where it was built: copying or
        // moving it would leave the connection pointing at the old object.
        QObject::connect(&botao, &QPushButton::clicked, [this] { falha(); });
        // Gives the parentless button a definite size before ativar shows it and the mouse click
        // lands in it.
        botao.resize(120, 40);
    }
};

// Shows the event loop still runs after an error: a zero-delay timer fires only from the loop, so
// this returns true once the loop takes it, or false after 2000 ms if the loop is stuck.
bool aplicacaoSegue()
{
    bool rodou = false;
    QTimer::singleShot(0, [&] { rodou = true; });
    return QTest::qWaitFor([&] { return rodou; }, 2000);
}

} // namespace

// One database and one connection serve every slot: initTestCase seeds a known error text and
// installs the dialog as handler, init reopens a connection a test closed, and cleanupTestCase
// undoes the handler.
class TstErro : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> banco;
    // Replaced in init when a test, such as semBancoMostraOTextoTecnico, leaves it closed.
    std::unique_ptr<db::Conexao> conexao;

    // Counts through the admin path, so it works even when conexao is closed; the table name goes
    // into the SQL unquoted.
    int contar(const QString& tabela)
    {
        return banco->adminValor(QStringLiteral("SELECT count(*) FROM %1").arg(tabela)).toInt();
    }

private slots:
    void initTestCase()
    {
        banco = std::make_unique<BancoTeste>();
        // Seeds the wording for ESTOQUE_NEGATIVO. erroNoBotaoMostraAPalavraDoBanco expects exactly
        // this two-line text in place of the technical one.
        banco->admin(QStringLiteral("INSERT INTO vorta.erro_conhecido (padrao, mensagem) VALUES "
                                    "('ESTOQUE_NEGATIVO', 'O estoque da etiqueta ficaria negativo.\nConfira a pesagem.')"));
        conexao = banco->conectar();
        // The handler shows this global dialog, so it is created before the handler is installed.
        F_Erro = new TF_Erro();
        instalarTratadorErro();
    }

    void cleanupTestCase()
    {
        // The handler is removed before F_Erro is deleted, so an error raised in between finds no
        // dialog that is already gone.
        instalarTratadorExcecao({});
        delete F_Erro;
        F_Erro = nullptr;
    }

    void init()
    {
        // Only a dropped connection is replaced; an open one is kept across tests.
        if (!conexao->conectado())
            conexao = banco->conectar();
    }

    void cleanup()
    {
        // dialogosPendentes also counts responses registered but never used, as
        // abortoSilenciosoNaoMostraNada shows with its count of 1. Reading it before clearing lets
        // such a test fail, while the next one still starts clean.
        const int pendentes = dialogosPendentes();
        limparDialogos();
        QCOMPARE(pendentes, 0);
    }

    void erroNoBotaoMostraAPalavraDoBanco()
    {
        BotaoQueFalha b;
        const QString tecnica =
            QStringLiteral("ERROR:  ESTOQUE_NEGATIVO: etiqueta 123\nCONTEXT:  PL/pgSQL function baixa_estoque() line 7");
        // P0001 is the SQLSTATE PostgreSQL gives to RAISE EXCEPTION, so this error looks like one
        // raised by a database function.
        b.falha = [&] { throw ErroBanco(tecnica, QStringLiteral("P0001")); };
        QString mostrada, copiada;
        // Runs while the dialog is open. It reads the shown text, then the copy action, then
        // presses Return, so the clipboard holds this error's text before the dialog closes.
        responder([&](QWidget* w) {
            QCOMPARE(w, static_cast<QWidget*>(F_Erro));
            mostrada = F_Erro->Memo1->toPlainText();
            F_Erro->Copiarinformaestcnicas1->trigger();
            copiada = QGuiApplication::clipboard()->text();
            QTest::keyClick(foco(w), Qt::Key_Return); // "Fechar"
        });
        QVERIFY(ativar(&b.botao));
        QTest::mouseClick(&b.botao, Qt::LeftButton);
        QCOMPARE(mostrada, QStringLiteral("O estoque da etiqueta ficaria negativo.\nConfira a pesagem."));
        QCOMPARE(F_Erro->sMensagemTecnica, tecnica);
        // Seven lines here: header, the two shown lines, a blank line, header, and the two
        // technical lines.
        QCOMPARE(copiada.split(QLatin1Char('\n')),
                 (QStringList{QStringLiteral("****** Mensagem Exibida ******"),
                              QStringLiteral("O estoque da etiqueta ficaria negativo."), QStringLiteral("Confira a pesagem."),
                              QString(), QStringLiteral("****** Mensagem Técnica ******"),
                              QStringLiteral("ERROR:  ESTOQUE_NEGATIVO: etiqueta 123"),
                              QStringLiteral("CONTEXT:  PL/pgSQL function baixa_estoque() line 7")}));
        QVERIFY(!F_Erro->isVisible());
        QVERIFY(aplicacaoSegue());
    }

    void copiaDeUmaLinhaTemCincoLinhas()
    {
        // Clearing first keeps text left by an earlier test from passing the count check.
        QGuiApplication::clipboard()->clear();
        // No seeded pattern matches this text, so shown and technical text are the same single
        // line: header, message, blank, header, message makes five lines.
        F_Erro->prepararMensagem(QStringLiteral("valor fora da faixa"));
        F_Erro->copiarInformacoesTecnicas();
        const QStringList linhas = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(linhas.size(), 5);
        QCOMPARE(linhas[1], QStringLiteral("valor fora da faixa"));
        QCOMPARE(linhas[2], QString());
        QCOMPARE(linhas[4], QStringLiteral("valor fora da faixa"));
    }

    void abortoSilenciosoNaoMostraNada()
    {
        BotaoQueFalha b;
        b.falha = [] { abortar(); };
        bool mostrou = false;
        responder([&](QWidget* w) {
            mostrou = true;
            QTest::keyClick(foco(w), Qt::Key_Return);
        });
        QVERIFY(ativar(&b.botao));
        QTest::mouseClick(&b.botao, Qt::LeftButton);
        // Gives a dialog 100 ms to appear. Because none does, the response stays unused, so it is
        // counted as 1 and then cleared, otherwise cleanup would fail.
        QTest::qWait(100);
        QVERIFY(!mostrou);
        QCOMPARE(dialogosPendentes(), 1);
        limparDialogos();
        QVERIFY(aplicacaoSegue());
    }

    void semBancoMostraOTextoTecnico()
    {
        BotaoQueFalha b;
        b.falha = [] { throw Erro(QStringLiteral("ESTOQUE_NEGATIVO: sem conexão para traduzir")); };
        // The translation query cannot run now, so the test expects the thrown text unchanged.
        conexao->fechar(); // the connection is what failed
        QString mostrada;
        responder([&](QWidget* w) {
            mostrada = F_Erro->Memo1->toPlainText();
            QTest::mouseClick(F_Erro->SpeedButton1, Qt::LeftButton);
            QVERIFY(!w->isVisible());
        });
        QVERIFY(ativar(&b.botao));
        QTest::mouseClick(&b.botao, Qt::LeftButton);
        QCOMPARE(mostrada, QStringLiteral("ESTOQUE_NEGATIVO: sem conexão para traduzir"));
        QVERIFY(aplicacaoSegue());
    }

    void contabilidade_data()
    {
        QTest::addColumn<int>("pendentes");
        QTest::addColumn<bool>("mostraLista");
        QTest::newRow("com inconsistências") << 2 << true;
        QTest::newRow("sem inconsistências") << 0 << false;
    }

    void contabilidade()
    {
        QFETCH(int, pendentes);
        QFETCH(bool, mostraLista);
        // Row i gets i+1 in each text field, so the rows stay distinct: with pendentes 2 that
        // gives 1 and 2.
        for (int i = 0; i < pendentes; ++i)
            banco->admin(QStringLiteral("INSERT INTO vorta_fis.inconsistencia_contabil_pendente VALUES "
                                        "(1, '2026-03-0%1', 'NF-%1', 'NFE', '00%1', 'Conta <débito> sem rateio %1')")
                             .arg(i + 1));
        // Left over from an earlier failure: listed, and cleared too.
        if (pendentes)
            banco->admin(QStringLiteral("INSERT INTO vorta_fis.inconsistencia_contabilizacao (chave) VALUES ('ANTIGA')"));
        BotaoQueFalha b;
        b.falha = [] { throw ErroBanco(QStringLiteral("ERROR:  falha na contabilização: CTB_ONLINE"), QStringLiteral("P0001")); };
        int linhas = -1;
        QString titulo, cabecalho;
        bool mostrou = false;
        responder([&](QWidget* w) {
            mostrou = true;
            auto* lista = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w);
            QVERIFY(lista);
            titulo = lista->windowTitle();
            linhas = lista->DBGrid1->model()->rowCount();
            cabecalho = lista->sEmpresaContabil + QLatin1Char('|') + lista->sPeriodoContabil;
            QTest::keyClick(foco(w), Qt::Key_Escape);
        });
        QVERIFY(ativar(&b.botao));
        QTest::mouseClick(&b.botao, Qt::LeftButton);
        // With nothing to list, no dialog shows, so the unused response is given time and then
        // cleared, as in the silent abort.
        if (!mostraLista) {
            QTest::qWait(100);
            limparDialogos();
        }
        QCOMPARE(mostrou, mostraLista);
        if (mostraLista) {
            QCOMPARE(titulo, QStringLiteral("Inconsistências Contábeis"));
            // The pending rows plus the ANTIGA row: with pendentes 2, the grid has 3 rows.
            QCOMPARE(linhas, pendentes + 1);
            const QString hoje = banco->adminValor(QStringLiteral("SELECT to_char(vorta.sysdate(), 'DD/MM/YYYY')")).toString();
            QVERIFY2(cabecalho.endsWith(QLatin1Char('|') + hoje + QStringLiteral(" a ") + hoje), qPrintable(cabecalho));
        }
        // Cleared again, whatever was shown.
        QCOMPARE(contar(QStringLiteral("vorta_fis.inconsistencia_contabilizacao")), 0);
        QCOMPARE(contar(QStringLiteral("vorta_fis.inconsistencia_contabil_pendente")), 0);
        QVERIFY(!F_Erro->isVisible());
        QVERIFY(aplicacaoSegue());
    }

    void relatorioSemImpressoraVaiParaPdf()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this station has a printer");
        // An empty configuration used only to get a path for the PDF.
        ConfiguracaoTeste cfg({});
        const QString pdf = cfg.caminho(QStringLiteral("inconsistencias.pdf"));
        {
            // Set only inside this block; the list is destroyed at its end, before the file is
            // read.
            ConfiguracaoTeste comArquivo({{QStringLiteral("relatorios/pdfInconsistenciasContabeis"), pdf}});
            banco->admin(QStringLiteral("INSERT INTO vorta_fis.inconsistencia_contabilizacao VALUES "
                                        "(1, '2026-03-01', 'NF-9', 'NFE', '009', 'Conta <sem> centro & custo')"));
            TF_ProcessarContabilizacaoInconsistencia lista;
            lista.lerCabecalho();
            lista.Q_Inconsistencia->open();
            const auto doc = lista.Relatorio(*lista.Q_Inconsistencia);
            const QString texto = doc->toPlainText();
            // The angle brackets and ampersand have to come out as literal text in the report.
            QVERIFY(texto.contains(QStringLiteral("Conta <sem> centro & custo")));
            QVERIFY(texto.contains(QStringLiteral("NF-9")));
            QVERIFY(texto.contains(lista.sPeriodoContabil));
            QVERIFY(ativar(&lista));
            QTest::mouseClick(lista.B_Imprime, Qt::LeftButton);
            // Emptied so later counts on this table start at zero.
            banco->admin(QStringLiteral("DELETE FROM vorta_fis.inconsistencia_contabilizacao"));
        }
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Checks the file starts with the PDF signature and is over 1000 bytes.
        QVERIFY(f.read(5) == "%PDF-");
        QVERIFY(f.size() > 1000);
    }
};

int main(int argc, char** argv)
{
    // An environment value that is already set wins, so the test can still run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The library's own application object: what a handler throws reaches
    // the error dialog instead of ending the process.
    AplicacaoVorta app(argc, argv);
    TstErro t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_erro.moc"
