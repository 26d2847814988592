// Printer port choice: the port dialog's one-line PORT.INI, the weighing
// printer dialog's key in the same file, and the keyed INI files, all in
// the station data folder; writes that fail keep the old file and say so.

#include "Aplicacao.h"
#include "DialogoTeste.h"
#include "Erros.h"
#include "U_PesagemQuarteioImpressora.h"
#include "U_PortaImpressao.h"
#include "U_QuarteioImpressora.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vorta;
using namespace vorta::teste;

namespace {

// The station data folder of the test (installation setting
// "estacao/pastaDados").
QString g_pastaDados;

// Every data file a test touches is joined onto g_pastaDados, which init sets afresh for each
// test, so these helpers only make sense after init has run.
QString caminho(const QString& nome) { return QDir(g_pastaDados).filePath(nome); }

QByteArray ler(const QString& nome)
{
    QFile f(caminho(nome));
    // A file that cannot be opened reads as the marker "<missing>", so a comparison can tell a
    // file never written from one that was written empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void escrever(const QString& nome, const QByteArray& conteudo)
{
    QFile f(caminho(nome));
    // The file is truncated before writing. A failing QVERIFY here only returns from this helper;
    // the failure is still recorded, but the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// Files this process writes may not grow past `bytes` while it lives: a
// full disk, as far as the writer can tell (root included).
class LimiteArquivo {
public:
    // SIGXFSZ is ignored before the limit is lowered, so a write past the limit fails with an
    // error the code under test can see instead of killing the test process. Only the soft limit
    // changes; the hard limit is copied as it was.
    explicit LimiteArquivo(rlim_t bytes)
    {
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_anterior);
        rlimit novo = m_anterior;
        novo.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &novo);
    }
    // Restores the previous limit first and only then the old signal handler, so no write in
    // between can meet the lowered limit with the default action back in place.
    ~LimiteArquivo()
    {
        setrlimit(RLIMIT_FSIZE, &m_anterior);
        std::signal(SIGXFSZ, m_sinal);
    }
    // Copying is deleted because each copy's destructor would restore the limit and handler again,
    // possibly after another limiter had changed them.
    LimiteArquivo(const LimiteArquivo&) = delete;
    LimiteArquivo& operator=(const LimiteArquivo&) = delete;

private:
    // The limits in force before construction, written back by the destructor.
    rlimit m_anterior {};
    // The SIGXFSZ handler in force before construction.
    void (*m_sinal)(int) = nullptr;
};

// The words a station can choose in the printer dialogs of the weighing and
// return screens.
const QStringList kOitoPalavras{"PRN", "TSPRN", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3"};

// Lists the texts of the combo box items in order, so a dialog's whole offer can be compared with
// one QCOMPARE.
QStringList itens(const QComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

// Shows the port dialog modally; `passos` run on it while it is open.
int mostrarPortaImpressao(const std::function<void(TF_PortaImpressao*)>& passos)
{
    TF_PortaImpressao d;
    // The responder is registered before exec because exec blocks until the dialog closes. The
    // callback ignores the widget it receives and uses d, captured by reference, which lives until
    // this function returns.
    responderDialogo([&](QWidget*) { passos(&d); });
    return d.exec();
}

} // namespace

// Each slot runs between init and cleanup, so every test and every data row gets its own data
// folder, configuration file and working folder.
class TstPortaImpressao : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A new temporary folder per test, so files written by one row never reach the next.
        m_dir = std::make_unique<QTemporaryDir>();
        g_pastaDados = m_dir->filePath(QStringLiteral("dados"));
        QVERIFY(QDir().mkpath(g_pastaDados));
        const QString ini = m_dir->filePath(QStringLiteral("vorta.ini"));
        {
            // The scope ends before VORTA_CONFIG is set, so QSettings is destroyed and its value
            // written to disk before anything reads the file.
            QSettings s(ini, QSettings::IniFormat);
            s.setValue(QStringLiteral("estacao/pastaDados"), g_pastaDados);
        }
        qputenv("VORTA_CONFIG", ini.toLocal8Bit());
        // The process runs in another folder, which must stay untouched.
        m_atual = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(m_atual->path()));
    }
    void cleanup()
    {
        // Hidden entries are included, so even a dot-file written relative to the working folder
        // fails the test.
        QCOMPARE(QDir(m_atual->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // The process leaves the working folder before the folder object is destroyed below.
        QDir::setCurrent(QDir::tempPath());
        qunsetenv("VORTA_CONFIG");
        // Clears the exception handler that a test may have installed, so it cannot capture
        // variables of a test that has ended.
        instalarTratadorExcecao({});
        m_atual.reset();
        m_dir.reset();
        // dialogosPendentes must be back to zero once each test ends.
        QCOMPARE(dialogosPendentes(), 0);
    }

    void dialogoDePorta_data()
    {
        // An empty value means the test writes no PORT.INI at all.
        QTest::addColumn<QByteArray>("arquivo"); // "" = no PORT.INI
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("no file") << QByteArray() << "";
        QTest::newRow("a word") << QByteArray("[PORTA] LPT3") << "LPT3";
        QTest::newRow("line end and blanks") << QByteArray("[PORTA]   COM4  \r\nmore\r\n") << "COM4";
        // The shown word is the first line from its eighth character on, trimmed. "[PORTA] LPT3"
        // drops "[PORTA]" and the blank, leaving "LPT3"; "[PORT" is too short and gives nothing.
        QTest::newRow("line shorter than eight characters") << QByteArray("[PORT") << "";
        // The same rule applied to a keyed file drops "[F_Pesa" and shows the rest of the section
        // header, "gemQuarteioImpressora]".
        QTest::newRow("a keyed file written by the printer dialog")
            << QByteArray("[F_PesagemQuarteioImpressora]\r\nPORT=COM2\r\n") << "gemQuarteioImpressora]";
    }
    void dialogoDePorta()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QString, mostrada);
        if (!arquivo.isEmpty())
            escrever(QStringLiteral("PORT.INI"), arquivo);
        QString texto;
        const int r = mostrarPortaImpressao([&](TF_PortaImpressao* d) {
            texto = d->ComboBox1->currentText();
            // Rejecting closes the dialog so exec returns, and it takes the path that must leave
            // the file untouched.
            d->reject();
        });
        QVERIFY(r != int(QDialog::Accepted));
        QCOMPARE(texto, mostrada);
        // Leaving without OK changes nothing.
        QCOMPARE(ler(QStringLiteral("PORT.INI")), arquivo.isEmpty() ? QByteArray("<missing>") : arquivo);
    }

    void okSemPortaRecusa_data()
    {
        QTest::addColumn<QString>("vazia");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks only") << "   ";
    }
    void okSemPortaRecusa()
    {
        QFETCH(QString, vazia);
        QString erro;
        bool aberto = false;
        QByteArray arquivo;
        const int r = mostrarPortaImpressao([&](TF_PortaImpressao* d) {
            // The steps are deferred into the dialog's own event loop. The capturing responder is
            // queued before the first click, so the message shown for the empty port is answered
            // and its text lands in erro.
            QTimer::singleShot(0, d, [&, d] {
                responderDialogo(capturarTexto(&erro));
                d->ComboBox1->setEditText(vazia);
                d->b_OK->click();
                // Read right after the refused OK: the dialog must still be open and no PORT.INI
                // may exist yet.
                aberto = d->isVisible();
                arquivo = ler(QStringLiteral("PORT.INI"));
                d->ComboBox1->setEditText(QStringLiteral("COM2"));
                d->b_OK->click();
            });
        });
        QVERIFY(erro.contains(QStringLiteral("A porta de impressão não foi selecionada!")));
        QVERIFY(aberto);
        QCOMPARE(arquivo, QByteArray("<missing>"));
        QCOMPARE(r, int(QDialog::Accepted));
        // The accepted word is written as a single line with no line end.
        QCOMPARE(ler(QStringLiteral("PORT.INI")), QByteArray("[PORTA] COM2"));
    }

    void okSubstituiOArquivo_data()
    {
        QTest::addColumn<QString>("palavra");
        QTest::newRow("listed word") << "GENERIC";
        // A typed network path must be stored as it was typed, just like a word from the list.
        QTest::newRow("typed path of a shared printer") << "\\\\SERVIDOR\\ZEBRA01";
    }
    void okSubstituiOArquivo()
    {
        QFETCH(QString, palavra);
        // The seeded file also holds the weighing printer dialog's section, so the test can show
        // that OK rewrites the whole file.
        escrever(QStringLiteral("PORT.INI"), "[PORTA] LPT1\r\n[F_PesagemQuarteioImpressora]\r\nPORT=COM3\r\n");
        mostrarPortaImpressao([&](TF_PortaImpressao* d) {
            d->ComboBox1->setEditText(palavra);
            d->b_OK->click();
        });
        QCOMPARE(ler(QStringLiteral("PORT.INI")), (QStringLiteral("[PORTA] ") + palavra).toUtf8());
        // The printer dialog's word went with the old file.
        TF_PesagemQuarteioImpressora impressora;
        // With its section gone, the printer dialog falls back to PRN.
        QCOMPARE(impressora.porta(), QStringLiteral("PRN"));
        QString lida;
        mostrarPortaImpressao([&](TF_PortaImpressao* d) {
            lida = d->ComboBox1->currentText();
            d->reject();
        });
        QCOMPARE(lida, palavra);
    }

    // The dialog has no OK here: closing it alone stores the edited word under section
    // F_PesagemQuarteioImpressora, key PORT, in PORT.INI. The scope makes sure the dialog is gone
    // before the file is read and a second dialog reads the word back.
    void dialogoDaImpressora()
    {
        {
            TF_PesagemQuarteioImpressora d;
            QCOMPARE(d.windowTitle(), QStringLiteral("Impressora"));
            QCOMPARE(d.GroupBox1->title(), QStringLiteral("Porta Impressora"));
            QCOMPARE(itens(d.ComboBox1), kOitoPalavras);
            QCOMPARE(d.porta(), QStringLiteral("PRN"));
            d.show();
            d.ComboBox1->setEditText(QStringLiteral("COM3"));
            d.close();
        }
        QCOMPARE(lerChaveIni(caminho(QStringLiteral("PORT.INI")),
                             QStringLiteral("F_PesagemQuarteioImpressora"), QStringLiteral("PORT"), QString()),
                 QStringLiteral("COM3"));
        TF_PesagemQuarteioImpressora outra;
        QCOMPARE(outra.porta(), QStringLiteral("COM3"));
    }

    // Writing the keyed section must keep the first line "[PORTA] COM1", so the port dialog still
    // shows COM1 while the printer dialog shows LPT2.
    void impressoraPreservaALinhaDaPorta()
    {
        escrever(QStringLiteral("PORT.INI"), "[PORTA] COM1");
        {
            TF_PesagemQuarteioImpressora d;
            d.show();
            d.ComboBox1->setEditText(QStringLiteral("LPT2"));
            d.close();
        }
        QString lida;
        mostrarPortaImpressao([&](TF_PortaImpressao* d) {
            lida = d->ComboBox1->currentText();
            d->reject();
        });
        QCOMPARE(lida, QStringLiteral("COM1"));
        TF_PesagemQuarteioImpressora outra;
        QCOMPARE(outra.porta(), QStringLiteral("LPT2"));
    }

    void chavesIni()
    {
        const QString arq = caminho(QStringLiteral("PORTIMPRESSORA.INI"));
        // With no PORTIMPRESSORA.INI yet, the reader returns the default it is given.
        QCOMPARE(lerPortaImpressora(QStringLiteral("F_PesagemDesossaDetalhe"), QStringLiteral("PRN")), QStringLiteral("PRN"));
        gravarPortaImpressora(QStringLiteral("F_PesagemDesossaDetalhe"), QStringLiteral("LPT1"));
        gravarPortaImpressora(QStringLiteral("F_PesagemDesossaRetorno"), QStringLiteral("COM2"));
        // Section names match without regard to case: this lower-case write replaces the Detalhe
        // value, and the section keeps its first spelling in the file.
        gravarPortaImpressora(QStringLiteral("f_pesagemdesossadetalhe"), QStringLiteral("TSPRN"));
        QCOMPARE(lerPortaImpressora(QStringLiteral("F_PesagemDesossaDetalhe")), QStringLiteral("TSPRN"));
        QCOMPARE(lerPortaImpressora(QStringLiteral("F_PesagemDesossaRetorno")), QStringLiteral("COM2"));
        // The file holds one section per screen in first-write order, each with a single
        // PORTIMPRESSORA key and CRLF line ends.
        QCOMPARE(ler(QStringLiteral("PORTIMPRESSORA.INI")),
                 QByteArray("[F_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=TSPRN\r\n"
                            "[F_PesagemDesossaRetorno]\r\nPORTIMPRESSORA=COM2\r\n"));
        // A section absent from the file yields the caller's default, here "x".
        QCOMPARE(lerChaveIni(arq, QStringLiteral("Outra"), QStringLiteral("PORTIMPRESSORA"), QStringLiteral("x")),
                 QStringLiteral("x"));
    }

    // The return screen offers the same eight words as the weighing screen, and its box is
    // editable, so other ports can be typed.
    void dialogoDoRetorno()
    {
        TF_QuarteioImpressora d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Impressora"));
        QCOMPARE(d.gbPortaImpressora->title(), QStringLiteral("Porta Impressora"));
        QCOMPARE(itens(d.cmbPortaImpressora), kOitoPalavras);
        QVERIFY(d.cmbPortaImpressora->isEditable());
    }

    void dialogoDePortaOfereceTodasAsPalavras()
    {
        TF_PortaImpressao d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Porta Impressão"));
        // The port dialog offers eleven words, more than the printer dialogs, and is editable so
        // paths can be typed.
        QCOMPARE(itens(d.ComboBox1), (QStringList{"PRN", "TSPRN", "GENERIC", "LPT1", "LPT2", "LPT3", "LPT4", "COM1", "COM2",
                                                 "COM3", "COM4"}));
        QVERIFY(d.ComboBox1->isEditable());
    }

    // A write that cannot complete (here: the disk is full) raises and
    // leaves the file as it was, both screens' words included.
    void gravacaoQueFalhaGuardaOArquivo_data()
    {
        QTest::addColumn<QString>("gravador");
        QTest::newRow("port dialog") << "porta";
        QTest::newRow("weighing printer dialog closing") << "impressora";
        QTest::newRow("a screen's printer word") << "tela";
    }
    void gravacaoQueFalhaGuardaOArquivo()
    {
        // The row picks which writer meets the full disk. Both files are seeded first, so any
        // change to either one, or any stray file, shows up afterwards.
        QFETCH(QString, gravador);
        const QByteArray porta = "[PORTA] LPT1\r\n[F_PesagemQuarteioImpressora]\r\nPORT=COM3\r\n";
        const QByteArray telas = "[F_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=TSPRN\r\n"
                                 "[F_PesagemDesossaRetorno]\r\nPORTIMPRESSORA=COM2\r\n";
        escrever(QStringLiteral("PORT.INI"), porta);
        escrever(QStringLiteral("PORTIMPRESSORA.INI"), telas);
        QStringList erros;
        // The dialog rows raise inside event handling, where the installed handler collects the
        // message; the direct call in the last row is caught locally instead.
        instalarTratadorExcecao([&](QObject*, const std::exception& e) { erros << QString::fromUtf8(e.what()); });

        if (gravador == QLatin1String("porta")) {
            bool aberto = false;
            mostrarPortaImpressao([&](TF_PortaImpressao* d) {
                d->ComboBox1->setEditText(QStringLiteral("\\\\SERVIDOR\\ZEBRA01"));
                {
                    // The eight-byte limit lives only during the click, so the reads and the
                    // framework's own writes after it are not affected. Eight bytes is less than
                    // the new line needs.
                    LimiteArquivo cheio(8);
                    d->b_OK->click();
                }
                aberto = d->isVisible();
                d->reject();
            });
            // A write that fails must leave the port dialog open.
            QVERIFY(aberto);
        } else if (gravador == QLatin1String("impressora")) {
            TF_PesagemQuarteioImpressora d;
            QCOMPARE(d.porta(), QStringLiteral("COM3"));
            d.show();
            d.ComboBox1->setEditText(QStringLiteral("LPT2"));
            // The limiter is created after show and the edit, so only the write made by close runs
            // into it.
            LimiteArquivo cheio(8);
            d.close();
        } else {
            LimiteArquivo cheio(8);
            try {
                gravarPortaImpressora(QStringLiteral("F_PesagemDesossaRetorno"), QStringLiteral("LPT3"));
            } catch (const std::exception& e) {
                erros << QString::fromUtf8(e.what());
            }
        }
        // Each failed write reports exactly once.
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo ")), qPrintable(erros[0]));
        QCOMPARE(ler(QStringLiteral("PORT.INI")), porta);
        QCOMPARE(ler(QStringLiteral("PORTIMPRESSORA.INI")), telas);
        // Only the two seeded files remain, hidden files included, so the failed write left
        // nothing else behind.
        QCOMPARE(QDir(g_pastaDados).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"PORT.INI", "PORTIMPRESSORA.INI"}));
    }

    // What the keyed writer refuses, writing nothing: a file it cannot read
    // (its other words would be lost) and values that would break their line.
    void chaveIniRecusada_data()
    {
        QTest::addColumn<QString>("secao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("ilegivel");
        QTest::newRow("file that cannot be read") << "F_PesagemDesossaRetorno" << "LPT3" << true;
        QTest::newRow("line break in the value") << "F_PesagemDesossaRetorno" << "LPT3\r\n[F_PesagemDesossaDetalhe]" << false;
        QTest::newRow("line break in the section") << "F\nX" << "LPT3" << false;
    }
    void chaveIniRecusada()
    {
        QFETCH(QString, secao);
        QFETCH(QString, valor);
        QFETCH(bool, ilegivel);
        // A folder in the file's place cannot be read as a file, not even by root.
        const QString arquivo = ilegivel ? g_pastaDados : caminho(QStringLiteral("PORTIMPRESSORA.INI"));
        const QByteArray telas = "[F_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=TSPRN\r\n";
        if (!ilegivel)
            escrever(QStringLiteral("PORTIMPRESSORA.INI"), telas);
        // The refusal must be an Erro, thrown by gravarChaveIni itself.
        QVERIFY_THROWS_EXCEPTION(Erro, gravarChaveIni(arquivo, secao, QStringLiteral("PORTIMPRESSORA"), valor));
        if (!ilegivel)
            QCOMPARE(ler(QStringLiteral("PORTIMPRESSORA.INI")), telas);
        else // a reader takes its default instead
            QCOMPARE(lerChaveIni(arquivo, secao, QStringLiteral("PORTIMPRESSORA"), QStringLiteral("PRN")), QStringLiteral("PRN"));
        // The refused write must not have removed or replaced the folder.
        QVERIFY(QFileInfo(g_pastaDados).isDir());
    }

    // The printer words are written only into a data folder that is this
    // account's and no one else can write: elsewhere another account could
    // have planted the words or links in their place.
    void pastaInseguraRecusada_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("folder of another account") << "alheia" << "pertence a outro usuário";
        QTest::newRow("group-writable folder") << "grupo" << "outros usuários podem gravar";
        QTest::newRow("world-writable folder") << "todos" << "outros usuários podem gravar";
    }
    void pastaInseguraRecusada()
    {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        const QByteArray c = QFile::encodeName(g_pastaDados);
        // Handing the folder to another uid succeeds only as root; any other account skips this
        // row.
        if (caso == QLatin1String("alheia") && ::chown(c.constData(), 65534, 65534) != 0)
            QSKIP("only root can give a folder to another account");
        if (caso != QLatin1String("alheia"))
            QCOMPARE(::chmod(c.constData(), caso == QLatin1String("grupo") ? 0770 : 0777), 0);
        // Both writers, the keyed one and the port line, must refuse, each with a message that
        // names the reason and the folder.
        for (const auto& gravar : std::initializer_list<std::function<void()>>{
                 [] { gravarPortaImpressora(QStringLiteral("F_PesagemDesossaRetorno"), QStringLiteral("LPT3")); },
                 [] { gravarLinhaPorta(QStringLiteral("LPT1")); }}) {
            QString mensagem;
            try {
                gravar();
            } catch (const Erro& e) {
                mensagem = e.mensagem();
            }
            QVERIFY2(mensagem.contains(motivo) && mensagem.contains(g_pastaDados), qPrintable(mensagem));
        }
        // Neither refused write created anything in the folder.
        QCOMPARE(QDir(g_pastaDados).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_atual;
};

QTEST_MAIN(TstPortaImpressao)
#include "tst_porta_impressao.moc"
