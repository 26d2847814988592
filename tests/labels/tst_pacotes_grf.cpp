// Graphic packages against the private cluster and the virtual printer: the
// packages the caller's layouts use are preselected (also one that two
// layouts share); the port comes only from the port dialog's own file; each
// file goes to the printer byte for byte on the label worker and is logged
// once with port, station and user; a file that fails does not stop the
// others and is the only one the next "&Enviar" sends; GENERIC is refused.

#include "BancoTeste.h"
#include "Configuracao.h"
#include "SimuladorImpressora.h"
#include "DialogoTeste.h"
#include "PacotesGRF.h"
#include "TrabalhadorEtiquetas.h"
#include "U_ImpressaoEtiquetaInternaGRF.h"
#include "U_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "U_PortaImpressao.h"
#include "U_VORTA.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace vorta;
using vorta::teste::Simulador;
using vorta::teste::BancoTeste;

namespace {

// Three packages, three files (the second package has two), three layouts:
// the first package serves layouts 10 and 11, the second only 11, layout 12
// uses none. Graphic downloads hold bytes a text path would change: a
// control character, no line end at the end, a CR LF inside.
const char* const kDados = R"SQL(
insert into vorta_ven.layout_exp (id_layout_exp, descricao) values
 (10, 'Caixa desossa'), (11, 'Caixa exportação'), (12, 'Produção');
insert into vorta_pcp.pacote_grf (id_pacote_grf, descricao) values
 (1, 'Logotipo'), (2, 'Selos'), (3, 'Vazio');
insert into vorta_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) values
 (1, 1, 'LOGO.GRF', '~DGR:LOGO.GRF,8,1,FF818181818181FF'),
 (2, 2, 'SIF.GRF', E'~DGR:SIF.GRF,4,1,3C42423C\r\n^XA^IDR:TMP.GRF^FS^XZ'),
 (3, 2, 'SELO.GRF', E'~DGR:SELO.GRF,2,1,\x01FF');
insert into vorta_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) values (10, 1), (11, 1), (11, 2);
)SQL";

// Must match the seeded arquivo column byte for byte. Case 3 splits the literal so that \x01 stays
// one byte; written as one literal, the hex escape would go on to swallow the following F
// characters.
QByteArray bytesArquivo(int id)
{
    switch (id) {
    case 1: return "~DGR:LOGO.GRF,8,1,FF818181818181FF";
    case 2: return "~DGR:SIF.GRF,4,1,3C42423C\r\n^XA^IDR:TMP.GRF^FS^XZ";
    default: return "~DGR:SELO.GRF,2,1,\x01" "FF";
    }
}

// Empty lines are dropped, so a trailing newline in the memo does not add an entry.
QStringList linhasMemo(const TF_ImpressaoEtiquetaInternaGRF_Enviar& f)
{
    return f.memoLog->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Reads the status column of one file row; the row must exist, since item() is dereferenced.
QString status(const TF_ImpressaoEtiquetaInternaGRF_Enviar& f, int linha)
{
    return f.Q_GrfItem->item(linha, TF_ImpressaoEtiquetaInternaGRF_Enviar::ColStatus)->text();
}

// True only for a fully checked box in the selection column.
bool marcado(const TF_ImpressaoEtiquetaInternaGRF_Enviar& f, int linha)
{
    return f.Q_GrfItem->item(linha, TF_ImpressaoEtiquetaInternaGRF_Enviar::ColSelecionado)->checkState() == Qt::Checked;
}

} // namespace

// Each test gets its own temporary config file and station data folder, plus a freshly seeded
// database.
class TstPacotesGrf : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<db::Conexao> m_con;

    // "&Enviar" and the summary box it ends with; returns the box's text.
    // `naFila`: the files go on the worker, so the click returns at once
    // with the screen waiting for them and "&Enviar" and "&Sair" held.
    QString enviar(TF_ImpressaoEtiquetaInternaGRF_Enviar& f, bool naFila = true)
    {
        // The answer is queued before the click because the summary box is modal and would
        // otherwise block.
        QString resumo;
        teste::responderDialogo(teste::capturarTexto(&resumo));
        // The spy is attached before the click, so the signal is still seen when the send finishes
        // inside the click itself (naFila false).
        QSignalSpy fim(&f, &TF_ImpressaoEtiquetaInternaGRF_Enviar::envioConcluido);
        f.show();
        f.btnConfirmarClick();
        if (naFila) {
            // QVERIFY and QTRY_* return from the enclosing function on failure, so they sit in
            // void lambdas to be usable in a function that returns QString.
            [&] {
                QVERIFY(f.enviando());
                QVERIFY(!f.btnConfirmar->isEnabled() && !f.B_Sair->isEnabled());
                // Leaving is ignored while files are still being sent: the screen stays visible.
                f.B_SairClick();
                QVERIFY(f.isVisible());
            }();
        }
        // The send must finish exactly once within 20 seconds.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(fim.size(), 1, 20000); }();
        // Waits for the summary box to be answered, so resumo is filled before it is returned.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(teste::dialogosPendentes(), 0, 5000); }();
        return resumo;
    }
    // The filter is pasted into the SQL as is; the default "true" counts every log row.
    int linhasLog(const QString& filtro = QStringLiteral("true")) const
    {
        return m_banco->adminValor(QStringLiteral("select count(*) from vorta_pcp.arquivos_grf_impressao where ") + filtro).toInt();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Points the application's configuration at a file in the temporary folder, so no real
        // settings are read or written.
        qputenv("VORTA_CONFIG", m_dir->filePath(QStringLiteral("vorta.ini")).toLocal8Bit());
        QSettings(arquivoConfiguracao(), QSettings::IniFormat)
            .setValue(QStringLiteral("estacao/pastaDados"), m_dir->filePath(QStringLiteral("estacao")));
        // PORT.INI is read and written through arquivoPastaDados, so this folder must exist first.
        QDir(m_dir->path()).mkpath(QStringLiteral("estacao"));
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(QString::fromUtf8(kDados));
        m_con = m_banco->conectar();
        // Sets the session's company for the screens' queries.
        m_con->parametros() = QStringList{QStringLiteral("DEFAULT COMPANY=1")};
    }
    void cleanup()
    {
        // Each queued answer must have been used, and any left are dropped before the next test.
        QCOMPARE(teste::dialogosPendentes(), 0);
        teste::limparDialogos();
        m_con.reset();
        m_banco.reset();
        qunsetenv("VORTA_CONFIG");
        m_dir.reset();
    }

    void preselecaoESelecao_data();
    void preselecaoESelecao();
    void portaDoArquivo_data();
    void portaDoArquivo();
    void arquivosSemPortaValidaNaoAbreArquivos();
    void arquivoQueFalhaNaoParaOsOutrosESoEleVolta_data();
    void arquivoQueFalhaNaoParaOsOutrosESoEleVolta();
    void genericRecusada_data();
    void genericRecusada();
};

void TstPacotesGrf::preselecaoESelecao_data()
{
    QTest::addColumn<QList<int>>("layouts");
    QTest::addColumn<QList<qint64>>("preselecionados");
    QTest::addColumn<int>("layoutsMostrados");

    // With no layouts, nothing is preselected and the layout grid is empty.
    QTest::newRow("nenhum layout") << QList<int>{} << QList<qint64>{} << 0;
    QTest::newRow("um layout") << QList<int>{10} << QList<qint64>{1} << 1;
    // Package 1 comes once per layout: the package after it still counts.
    QTest::newRow("pacote de dois layouts") << QList<int>{10, 11} << QList<qint64>{1, 2} << 2;
    // Order and repeats in the caller's list do not matter: packages come back once each, in id
    // order.
    QTest::newRow("listados fora de ordem e repetidos") << QList<int>{11, 10, 11} << QList<qint64>{1, 2} << 2;
    // A layout without packages is still listed but preselects nothing.
    QTest::newRow("layout sem pacote") << QList<int>{12} << QList<qint64>{} << 1;
    // An unknown id shows no layout row at all.
    QTest::newRow("layout inexistente") << QList<int>{99} << QList<qint64>{} << 0;
}

void TstPacotesGrf::preselecaoESelecao()
{
    QFETCH(QList<int>, layouts);
    QFETCH(QList<qint64>, preselecionados);
    QFETCH(int, layoutsMostrados);

    // The list is cleared first, so ids from an earlier row cannot add to this one.
    limparClausulaIn(grf::kListaLayouts);
    for (int l : layouts)
        inserirClausulaIn(grf::kListaLayouts, double(l));

    TF_ImpressaoEtiquetaInternaGRF f;
    f.abrir();
    // All three packages are listed whatever the preselection; only their check state differs.
    QCOMPARE(f.Q_Grf->rowCount(), 3);
    QCOMPARE(f.pacotesSelecionados(), preselecionados);
    QCOMPARE(f.Q_Layout->rowCount(), layoutsMostrados);
    QVERIFY(f.btnConfirmar->isEnabled());

    // The expected inversion is the complement within ids 1 to 3; for example, preselection {1}
    // inverts to {2, 3}.
    QList<qint64> inverso;
    for (qint64 id : {1, 2, 3})
        if (!preselecionados.contains(id))
            inverso << id;
    f.btnInverterSelecao->click();
    QCOMPARE(f.pacotesSelecionados(), inverso);
    f.btnSelecionarTodos->click();
    QCOMPARE(f.pacotesSelecionados(), (QList<qint64>{1, 2, 3}));
    // Inverting an all-checked grid leaves nothing checked.
    f.btnInverterSelecao->click();
    QCOMPARE(f.pacotesSelecionados(), QList<qint64>{});
    f.btnSelecionarTodos->click();
    f.btnDesmarcarTodos->click();
    QCOMPARE(f.pacotesSelecionados(), QList<qint64>{});

    // Leaving clears the caller's list.
    f.B_SairClick();
    // After leaving, no rows under key 99 remain in vorta.clausula_in.
    db::Query q;
    q.setSql(QStringLiteral("select count(*) as n from vorta.clausula_in where chave = 99"));
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("N")).asInteger(), 0);
}

void TstPacotesGrf::portaDoArquivo_data()
{
    QTest::addColumn<QByteArray>("conteudo");  // empty: no file
    QTest::addColumn<QString>("porta");        // empty: refused
    QTest::addColumn<QString>("erro");         // start of the refusal

    // The dialog's line gives the text after "[PORTA] " as the port.
    QTest::newRow("do dialogo") << QByteArray("[PORTA] COM7") << "COM7" << "";
    // Spaces around the name are trimmed, and only the first line counts.
    QTest::newRow("com fim de linha e espacos") << QByteArray("[PORTA]   ZEBRA_DOCA \r\nresto") << "ZEBRA_DOCA" << "";
    // A typed network path is returned as written, backslashes included.
    QTest::newRow("caminho digitado") << QByteArray("[PORTA] \\\\SRV\\ZEBRA") << "\\\\SRV\\ZEBRA" << "";
    // The weighing printer dialog's keyed file of the same name.
    QTest::newRow("secao de outro dialogo") << QByteArray("[F_PesagemQuarteioImpressora]\r\nPORT=COM1\r\n") << ""
                                            << "O arquivo ";
    // An empty port after the tag and a missing file give the same refusal.
    QTest::newRow("sem porta") << QByteArray("[PORTA] ") << "" << "A porta de impressão não foi selecionada!";
    // A line too short to hold the tag is rejected with the file-format message.
    QTest::newRow("linha curta") << QByteArray("PRN") << "" << "O arquivo ";
    QTest::newRow("sem arquivo") << QByteArray() << "" << "A porta de impressão não foi selecionada!";
}

void TstPacotesGrf::portaDoArquivo()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, porta);
    QFETCH(QString, erro);

    const QString arquivo = arquivoPastaDados(QStringLiteral("PORT.INI"));
    // Empty content means the file is not written at all, which tests the missing-file case.
    if (!conteudo.isEmpty()) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QString lida, recusa;
    try {
        lida = grf::portaDoArquivo(arquivo);
    } catch (const Erro& e) {
        recusa = e.mensagem();
    }
    // On refusal lida keeps its empty value, which matches the empty expected port.
    QCOMPARE(lida, porta);
    if (erro.isEmpty())
        QVERIFY2(recusa.isEmpty(), qPrintable(recusa));
    else
        QVERIFY2(recusa.startsWith(erro), qPrintable(recusa));
}

void TstPacotesGrf::arquivosSemPortaValidaNaoAbreArquivos()
{
    // The weighing printer dialog wrote the file last: "&Arquivos" says so
    // and opens no file screen (a second modal would find no answer here).
    gravarChaveIni(arquivoPastaDados(QStringLiteral("PORT.INI")), QStringLiteral("F_PesagemQuarteioImpressora"),
                   QStringLiteral("PORT"), QStringLiteral("COM1"));
    limparClausulaIn(grf::kListaLayouts);
    inserirClausulaIn(grf::kListaLayouts, 10.0);
    TF_ImpressaoEtiquetaInternaGRF f;
    f.abrir();
    QString texto;
    teste::responderDialogo(teste::capturarTexto(&texto));
    // The refusal is a single message box; with no answer queued for a second modal, any file
    // screen would block.
    f.btnConfirmar->click();
    QCOMPARE(teste::dialogosPendentes(), 0);
    QVERIFY2(texto.contains(QStringLiteral("não contém a porta de impressão")), qPrintable(texto));
    QCOMPARE(linhasLog(), 0);

    // With the dialog's own line and no package with files checked.
    QFile p(arquivoPastaDados(QStringLiteral("PORT.INI")));
    // Truncate replaces the keyed section written above with the dialog's one line.
    QVERIFY(p.open(QIODevice::WriteOnly | QIODevice::Truncate));
    p.write("[PORTA] COM7");
    p.close();
    f.btnDesmarcarTodos->click();
    // Row 2 is package 3, which has no files, so the refusal moves on to the package check.
    f.Q_Grf->item(2, TF_ImpressaoEtiquetaInternaGRF::ColSelecionado)->setCheckState(Qt::Checked); // "Vazio"
    teste::responderDialogo(teste::capturarTexto(&texto));
    f.btnConfirmar->click();
    QVERIFY2(texto.contains(QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!")), qPrintable(texto));
}

void TstPacotesGrf::arquivoQueFalhaNaoParaOsOutrosESoEleVolta_data()
{
    QTest::addColumn<QString>("alvo");
    QTest::newRow("pty") << "pty";
    QTest::newRow("tcp") << "tcp";
}

void TstPacotesGrf::arquivoQueFalhaNaoParaOsOutrosESoEleVolta()
{
    QFETCH(QString, alvo);
    const QString pasta = m_dir->filePath(QStringLiteral("impressas"));
    Simulador sim;
    // The simulator listens either on a pseudo-terminal or on TCP, and stores what it receives in
    // pasta.
    QStringList args = alvo == QLatin1String("pty") ? QStringList{QStringLiteral("--pty")}
                                                    : QStringList{QStringLiteral("--tcp"), QStringLiteral("0")};
    QVERIFY(sim.iniciar(args << QStringLiteral("--pasta") << pasta));
    QString palavra;
    {
        // The settings are scoped so they are written out on destruction, before the screen reads
        // them.
        QSettings s(arquivoConfiguracao(), QSettings::IniFormat);
        if (alvo == QLatin1String("pty")) {
            palavra = QStringLiteral("COM7");
            // The port word COM7 maps to the simulator's pty device.
            s.setValue(QStringLiteral("portas/COM7"), sim.pty);
        } else {
            palavra = QStringLiteral("ZEBRA_DOCA");
            // The printer name maps to the simulator's TCP address.
            s.setValue(QStringLiteral("impressoras/ZEBRA_DOCA"), QStringLiteral("tcp:") + sim.tcp);
        }
    }

    // The worker is declared before the screen, so it outlives the screen that points to it.
    TrabalhadorEtiquetas trab;
    TF_ImpressaoEtiquetaInternaGRF_Enviar f;
    f.sPorta = palavra;
    f.trabalhador = &trab;
    // Packages 1 and 2 give three files: LOGO.GRF, then SIF.GRF and SELO.GRF.
    f.carregar(grf::lerArquivos({1, 2}));
    QCOMPARE(f.Q_GrfItem->rowCount(), 3);
    // The office removed the seal after the station listed it.
    m_banco->admin(QStringLiteral("delete from vorta_pcp.arquivos_grf where id_arquivos_grf = 2"));

    QString resumo = enviar(f);
    // File 2 fails when its row is reread, yet SELO.GRF after it is still sent.
    QCOMPARE(linhasMemo(f), (QStringList{QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!"),
                                         QStringLiteral("FALHA: O arquivo GRF 2 não existe mais. Arquivo SIF.GRF"),
                                         QStringLiteral("SUCESSO: Arquivo SELO.GRF OK!")}));
    QCOMPARE(status(f, 0), QStringLiteral("Enviado com sucesso!"));
    QCOMPARE(status(f, 1), QStringLiteral("Falhou"));
    QCOMPARE(status(f, 2), QStringLiteral("Enviado com sucesso!"));
    // Only the failed file stays checked, so the next "&Enviar" resends just that one.
    QVERIFY(!marcado(f, 0) && marcado(f, 1) && !marcado(f, 2));
    QVERIFY2(resumo.contains(QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!")),
             qPrintable(resumo));
    // The printer got files 1 and 3 exactly, including the control byte and no added line end.
    QTRY_COMPARE_WITH_TIMEOUT(sim.recebido(pasta), bytesArquivo(1) + bytesArquivo(3), 5000);

    // One row per file sent, with port, station and the session's user.
    const QString usuario = teste::usuarioDemo(QStringLiteral("operador")).nome;
    // Each log row must carry the port word, the terminal name and the demo operator's name.
    const QString filtro = QStringLiteral("porta_impressao = '%1' and estacao_trabalho = '%2' and usuario_impressao = '%3'")
                               .arg(palavra, nomeTerminal(), usuario);
    // Only the two sent files are logged; the failure leaves no row.
    QCOMPARE(linhasLog(), 2);
    QCOMPARE(linhasLog(filtro + QStringLiteral(" and id_arquivos_grf = 1 and nome_arquivo = 'LOGO.GRF' and descricao_pacote = 'Logotipo'")), 1);
    QCOMPARE(linhasLog(filtro + QStringLiteral(" and id_arquivos_grf = 3 and nome_arquivo = 'SELO.GRF' and descricao_pacote = 'Selos'")), 1);

    // The seal is back: the next "&Enviar" sends it, and only it.
    m_banco->admin(QStringLiteral("insert into vorta_pcp.arquivos_grf values (2, 2, 'SIF.GRF', E'~DGR:SIF.GRF,4,1,3C42423C\\r\\n^XA^IDR:TMP.GRF^FS^XZ')"));
    resumo = enviar(f);
    // The memo holds only this run's lines; the earlier run's lines are gone.
    QCOMPARE(linhasMemo(f), QStringList{QStringLiteral("SUCESSO: Arquivo SIF.GRF OK!")});
    QVERIFY2(resumo.contains(QStringLiteral("Procedimento de Envio concluído!")), qPrintable(resumo));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(status(f, i), QStringLiteral("Enviado com sucesso!"));
        QVERIFY(!marcado(f, i));
    }
    // The new bytes follow the earlier ones, so SIF.GRF is received once, last.
    QTRY_COMPARE_WITH_TIMEOUT(sim.recebido(pasta), bytesArquivo(1) + bytesArquivo(3) + bytesArquivo(2), 5000);
    QCOMPARE(linhasLog(), 3);
    QCOMPARE(linhasLog(filtro + QStringLiteral(" and id_arquivos_grf = 2")), 1);

    // Nothing checked any more.
    QString aviso;
    teste::responderDialogo(teste::capturarTexto(&aviso));
    // With no row checked, "&Enviar" only warns, and no log row is added.
    f.btnConfirmarClick();
    QVERIFY2(aviso.contains(QStringLiteral("É Necessário selecionar ao menos um arquivo!")), qPrintable(aviso));
    QCOMPARE(linhasLog(), 3);
}

void TstPacotesGrf::genericRecusada_data()
{
    QTest::addColumn<QString>("porta");
    // The refusal applies whatever the case of GENERIC.
    QTest::newRow("GENERIC") << "GENERIC";
    QTest::newRow("generic") << "generic";
}

void TstPacotesGrf::genericRecusada()
{
    QFETCH(QString, porta);
    TrabalhadorEtiquetas trab;
    TF_ImpressaoEtiquetaInternaGRF_Enviar f;
    f.sPorta = porta;
    f.trabalhador = &trab;
    f.carregar(grf::lerArquivos({1, 2}));
    // naFila is false because these files are refused without being queued on the worker, which
    // ends with nothing pending.
    const QString resumo = enviar(f, false);
    const QString falha = QStringLiteral("FALHA: Porta inválida! (%1). Arquivo ").arg(porta);
    // Each file gets its own failure line, naming the port as given.
    QCOMPARE(linhasMemo(f), (QStringList{falha + QStringLiteral("LOGO.GRF"), falha + QStringLiteral("SIF.GRF"),
                                         falha + QStringLiteral("SELO.GRF")}));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(status(f, i), QStringLiteral("Falhou"));
        // Every refused file stays checked for the next attempt.
        QVERIFY(marcado(f, i));
    }
    QVERIFY2(resumo.contains(QStringLiteral("concluído com falhas")), qPrintable(resumo));
    QCOMPARE(trab.pendentes(), 0);
    QCOMPARE(linhasLog(), 0);
}

// QTEST_MAIN supplies the QApplication that the screens need.
QTEST_MAIN(TstPacotesGrf)
#include "tst_pacotes_grf.moc"
