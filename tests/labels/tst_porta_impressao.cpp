// Printer port choice: the port dialog's one-line PORT.INI, the weighing
// printer dialog's key in the same file, and the keyed INI files.

#include "DialogoTeste.h"
#include "U_PesagemQuarteioImpressora.h"
#include "U_PortaImpressao.h"
#include "U_QuarteioImpressora.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace vorta;
using namespace vorta::teste;

namespace {

QByteArray ler(const QString& nome)
{
    QFile f(QDir::current().filePath(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void escrever(const QString& nome, const QByteArray& conteudo)
{
    QFile f(QDir::current().filePath(nome));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// Shows the port dialog modally; `passos` run on it while it is open.
int mostrarPortaImpressao(const std::function<void(TF_PortaImpressao*)>& passos)
{
    TF_PortaImpressao d;
    responderDialogo([&](QWidget*) { passos(&d); });
    return d.exec();
}

} // namespace

class TstPortaImpressao : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(m_dir->path()));
    }
    void cleanup()
    {
        QDir::setCurrent(QDir::tempPath());
        m_dir.reset();
        QCOMPARE(dialogosPendentes(), 0);
    }

    void dialogoDePorta_data()
    {
        QTest::addColumn<QByteArray>("arquivo"); // "" = no PORT.INI
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("no file") << QByteArray() << "";
        QTest::newRow("a word") << QByteArray("[PORTA] LPT3") << "LPT3";
        QTest::newRow("line end and blanks") << QByteArray("[PORTA]   COM4  \r\nmore\r\n") << "COM4";
        QTest::newRow("line shorter than eight characters") << QByteArray("[PORT") << "";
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
            d->reject();
        });
        QVERIFY(r != int(QDialog::Accepted));
        QCOMPARE(texto, mostrada);
        // Leaving without OK changes nothing.
        QCOMPARE(ler(QStringLiteral("PORT.INI")), arquivo.isEmpty() ? QByteArray("<missing>") : arquivo);
    }

    void okSemPortaRecusa()
    {
        QString erro;
        bool aberto = false;
        const int r = mostrarPortaImpressao([&](TF_PortaImpressao* d) {
            QTimer::singleShot(0, d, [&, d] {
                responderDialogo(capturarTexto(&erro));
                d->b_OK->click();
                aberto = d->isVisible();
                d->ComboBox1->setEditText(QStringLiteral("COM2"));
                d->b_OK->click();
            });
        });
        QVERIFY(erro.contains(QStringLiteral("A porta de impressão não foi selecionada!")));
        QVERIFY(aberto);
        QCOMPARE(r, int(QDialog::Accepted));
        QCOMPARE(ler(QStringLiteral("PORT.INI")), QByteArray("[PORTA] COM2"));
    }

    void okSubstituiOArquivo_data()
    {
        QTest::addColumn<QString>("palavra");
        QTest::newRow("listed word") << "GENERIC";
        QTest::newRow("typed path of a shared printer") << "\\\\SERVIDOR\\ZEBRA01";
    }
    void okSubstituiOArquivo()
    {
        QFETCH(QString, palavra);
        escrever(QStringLiteral("PORT.INI"), "[PORTA] LPT1\r\n[F_PesagemQuarteioImpressora]\r\nPORT=COM3\r\n");
        mostrarPortaImpressao([&](TF_PortaImpressao* d) {
            d->ComboBox1->setEditText(palavra);
            d->b_OK->click();
        });
        QCOMPARE(ler(QStringLiteral("PORT.INI")), (QStringLiteral("[PORTA] ") + palavra).toUtf8());
        // The printer dialog's word went with the old file.
        TF_PesagemQuarteioImpressora impressora;
        QCOMPARE(impressora.porta(), QStringLiteral("PRN"));
        QString lida;
        mostrarPortaImpressao([&](TF_PortaImpressao* d) {
            lida = d->ComboBox1->currentText();
            d->reject();
        });
        QCOMPARE(lida, palavra);
    }

    void dialogoDaImpressora()
    {
        {
            TF_PesagemQuarteioImpressora d;
            QCOMPARE(d.windowTitle(), QStringLiteral("Impressora"));
            QCOMPARE(d.GroupBox1->title(), QStringLiteral("Porta Impressora"));
            QCOMPARE(d.ComboBox1->count(), 8);
            QCOMPARE(d.porta(), QStringLiteral("PRN"));
            d.show();
            d.ComboBox1->setEditText(QStringLiteral("COM3"));
            d.close();
        }
        QCOMPARE(lerChaveIni(QDir::current().filePath(QStringLiteral("PORT.INI")),
                             QStringLiteral("F_PesagemQuarteioImpressora"), QStringLiteral("PORT"), QString()),
                 QStringLiteral("COM3"));
        TF_PesagemQuarteioImpressora outra;
        QCOMPARE(outra.porta(), QStringLiteral("COM3"));
    }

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
        const QString arq = QDir::current().filePath(QStringLiteral("PORTIMPRESSORA.INI"));
        QCOMPARE(lerPortaImpressora(QStringLiteral("F_PesagemDesossaDetalhe"), QStringLiteral("PRN")), QStringLiteral("PRN"));
        gravarPortaImpressora(QStringLiteral("F_PesagemDesossaDetalhe"), QStringLiteral("LPT1"));
        gravarPortaImpressora(QStringLiteral("F_PesagemDesossaRetorno"), QStringLiteral("COM2"));
        gravarPortaImpressora(QStringLiteral("f_pesagemdesossadetalhe"), QStringLiteral("TSPRN"));
        QCOMPARE(lerPortaImpressora(QStringLiteral("F_PesagemDesossaDetalhe")), QStringLiteral("TSPRN"));
        QCOMPARE(lerPortaImpressora(QStringLiteral("F_PesagemDesossaRetorno")), QStringLiteral("COM2"));
        QCOMPARE(ler(QStringLiteral("PORTIMPRESSORA.INI")),
                 QByteArray("[F_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=TSPRN\r\n"
                            "[F_PesagemDesossaRetorno]\r\nPORTIMPRESSORA=COM2\r\n"));
        QCOMPARE(lerChaveIni(arq, QStringLiteral("Outra"), QStringLiteral("PORTIMPRESSORA"), QStringLiteral("x")),
                 QStringLiteral("x"));
    }

    void dialogoDoRetorno()
    {
        TF_QuarteioImpressora d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Impressora"));
        QCOMPARE(d.gbPortaImpressora->title(), QStringLiteral("Porta Impressora"));
        QStringList itens;
        for (int i = 0; i < d.cmbPortaImpressora->count(); ++i)
            itens << d.cmbPortaImpressora->itemText(i);
        QCOMPARE(itens, palavrasPortaImpressora());
        QVERIFY(d.cmbPortaImpressora->isEditable());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(TstPortaImpressao)
#include "tst_porta_impressao.moc"
