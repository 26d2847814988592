// The output path to printers, against the virtual printer on a
// pseudo-terminal (COMn through portas/COMn), over TCP, and through a raw
// queue of a private CUPS scheduler whose device is the virtual printer's
// TCP port: exact bytes, a dead printer, a slow one, a stalled one, a port
// another program holds; and the words that name no printer.

#include "Configuracao.h"
#include "SimuladorImpressora.h"
#include "SaidaImpressora.h"
#include "U_EtiquetaZPL.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <limits>
#include <memory>
#include <thread>

using namespace vorta;
using vorta::teste::Simulador;

namespace {


// A private CUPS scheduler on a socket in a temporary folder, with one raw
// queue (the server's default) whose device is a TCP printer. Started only
// where cupsd exists and may run its backends (as root); otherwise the CUPS
// cases are skipped.
class CupsPrivado {
public:
    ~CupsPrivado()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.terminate();
            if (!m_p.waitForFinished(5000))
                m_p.kill();
            m_p.waitForFinished(3000);
        }
    }
    // Empty when it runs; otherwise why not.
    QString iniciar(const QString& enderecoTcp, const QString& fila = QStringLiteral("Zebra-Generic-Raw"))
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        if (cupsd.isEmpty() || lpadmin.isEmpty())
            return QStringLiteral("cupsd and lpadmin are not installed (packages cups-daemon, cups-client)");
        if (::geteuid() != 0)
            return QStringLiteral("a private cupsd runs its backends only when started as root");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        const QDir d(m_dir.path());
        for (const char* sub : {"spool", "tmp", "cache", "state", "log", "bin/backend"})
            d.mkpath(QLatin1String(sub));
        QFile::link(QStringLiteral("/usr/lib/cups/daemon"), d.filePath(QStringLiteral("bin/daemon")));
        // The standard socket backend when the system has it; else a minimal
        // one with the same contract (job bytes unchanged to HOST:PORT).
        QString uri;
        if (QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/socket"))) {
            QFile::link(QStringLiteral("/usr/lib/cups/backend/socket"), d.filePath(QStringLiteral("bin/backend/socket")));
            uri = QStringLiteral("socket://") + enderecoTcp;
        } else {
            QFile b(d.filePath(QStringLiteral("bin/backend/vortatcp")));
            if (!b.open(QIODevice::WriteOnly))
                return QStringLiteral("cannot write the test backend");
            b.write("#!/bin/bash\n"
                    "[ $# -eq 0 ] && { echo 'network vortatcp \"Unknown\" \"Vorta test\"'; exit 0; }\n"
                    "a=${DEVICE_URI#vortatcp://}\n"
                    "exec 3<>/dev/tcp/${a%:*}/${a##*:} || exit 1\n"
                    "if [ -n \"$6\" ]; then cat \"$6\" >&3; else cat >&3; fi\n");
            b.close();
            b.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            uri = QStringLiteral("vortatcp://") + enderecoTcp;
        }
        socket = d.filePath(QStringLiteral("cups.sock"));
        auto escrever = [&](const char* nome, const QString& texto) {
            QFile f(d.filePath(QLatin1String(nome)));
            return f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) > 0;
        };
        const QString raiz = d.path();
        escrever("cups-files.conf", QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                                   "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                                   "PageLog %1/log/page_log\nServerBin %1/bin\nDataDir /usr/share/cups\n"
                                                   "User lp\nGroup lp\nSystemGroup root\n").arg(raiz));
        escrever("cupsd.conf", QStringLiteral("Listen %1\nBrowsing Off\nDefaultAuthType None\nWebInterface No\n"
                                              "<Location />\n Order allow,deny\n Allow all\n</Location>\n"
                                              "<Location /admin>\n Order allow,deny\n Allow all\n</Location>\n").arg(socket));
        m_p.setProgram(cupsd);
        m_p.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), d.filePath(QStringLiteral("cupsd.conf")),
                          QStringLiteral("-s"), d.filePath(QStringLiteral("cups-files.conf"))});
        m_p.start();
        if (!m_p.waitForStarted(5000))
            return QStringLiteral("cupsd did not start");
        for (int i = 0; i < 100 && !QFileInfo::exists(socket); ++i)
            QTest::qWait(50);
        auto admin = [&](const QStringList& a) {
            QProcess p;
            p.start(lpadmin, QStringList{QStringLiteral("-h"), socket} + a);
            return p.waitForFinished(10000) && p.exitCode() == 0;
        };
        if (!admin({QStringLiteral("-p"), fila, QStringLiteral("-v"), uri, QStringLiteral("-E")})
            || !admin({QStringLiteral("-d"), fila}))
            return QStringLiteral("lpadmin could not add a raw queue to the private cupsd");
        return QString();
    }
    QString socket;

private:
    QTemporaryDir m_dir;
    QProcess m_p;
};

QByteArray etiquetaGrande(int bytes)
{
    return "^XA^FO10,10^FD" + QByteArray(bytes, 'x') + "^FS^XZ\r\n";
}

} // namespace

class TstSaidaImpressora : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void alvos_data();
    void alvos();
    void enviosSimultaneos();
    void arquivoPermitido();
    void pastaReaproveitada();
    void imagemAoLadoDaEtiqueta();
    void palavrasRecusadas_data();
    void palavrasRecusadas();
    void resolucao_data();
    void resolucao();
    void prazoEscritaSerial_data();
    void prazoEscritaSerial();

private:
    void configurar(const QMap<QString, QString>& chaves);
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_pastaAnterior;
};

void TstSaidaImpressora::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("VORTA_CONFIG", m_dir->filePath(QStringLiteral("vorta.ini")).toLocal8Bit());
    // The current folder is where the plant's platform would have created a
    // file for an unknown word: it must stay empty.
    m_pastaAnterior = QDir::currentPath();
    QDir::setCurrent(m_dir->filePath(QString()));
}

void TstSaidaImpressora::cleanup()
{
    QDir::setCurrent(m_pastaAnterior);
    qunsetenv("VORTA_CONFIG");
    m_dir.reset();
}

void TstSaidaImpressora::configurar(const QMap<QString, QString>& chaves)
{
    QSettings s(arquivoConfiguracao(), QSettings::IniFormat);
    for (auto it = chaves.begin(); it != chaves.end(); ++it)
        s.setValue(it.key(), it.value());
}

void TstSaidaImpressora::alvos_data()
{
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("caso");
    for (const char* alvo : {"pty", "tcp", "cups"})
        for (const char* caso : {"exatos", "offline", "lento", "parado", "ocupada", "generic", "semGeneric"}) {
            const QByteArray a(alvo), c(caso);
            // The spooler takes the job; a slow or stalled printer behind it
            // is the spooler's to wait for, and CUPS targets take no lock.
            if (a == "cups" && (c == "lento" || c == "parado" || c == "ocupada"))
                continue;
            // Only a device is held by another program.
            if (a == "tcp" && c == "ocupada")
                continue;
            // GENERIC is a word of the spooler.
            if (a != "cups" && (c == "generic" || c == "semGeneric"))
                continue;
            QTest::newRow(a + " " + c) << QString::fromLatin1(a) << QString::fromLatin1(c);
        }
}

void TstSaidaImpressora::alvos()
{
    QFETCH(QString, alvo);
    QFETCH(QString, caso);

    QStringList args;
    if (alvo == QLatin1String("pty"))
        args << QStringLiteral("--pty");
    else
        args << QStringLiteral("--tcp") << QStringLiteral("0");
    args << QStringLiteral("--pasta") << m_dir->filePath(QStringLiteral("impressas"));
    if (caso == QLatin1String("lento") || caso == QLatin1String("parado") || (caso == QLatin1String("offline") && alvo == QLatin1String("tcp")))
        args << QStringLiteral("--modo") << caso;
    Simulador sim;
    QVERIFY(sim.iniciar(args));

    OpcoesSaidaImpressora o;
    o.tempoConexaoMs = 700;
    o.tempoEscritaMs = caso == QLatin1String("lento") ? 20000 : 1500;

    QString palavra;
    CupsPrivado cups;
    if (alvo == QLatin1String("pty")) {
        // No printer setting: the serial port of portas/COM7. An unplugged
        // device is a path that is not there.
        QVERIFY(!sim.pty.isEmpty());
        palavra = QStringLiteral("COM7");
        configurar({{QStringLiteral("portas/COM7"), caso == QLatin1String("offline") ? m_dir->filePath(QStringLiteral("ttyUSB9")) : sim.pty}});
    } else if (alvo == QLatin1String("tcp")) {
        palavra = QStringLiteral("ZEBRA_DOCA");
        configurar({{QStringLiteral("impressoras/ZEBRA_DOCA"), QStringLiteral("tcp:") + sim.tcp}});
    } else {
        if (caso == QLatin1String("offline")) {
            // No scheduler behind the socket: the print server is down.
            cupsSetServer(qPrintable(m_dir->filePath(QStringLiteral("sem-cups.sock"))));
        } else {
            // The only queue is the default one; without "generic" in its
            // name GENERIC must still not print there.
            const QString porque = cups.iniciar(sim.tcp, caso == QLatin1String("semGeneric") ? QStringLiteral("Zebra-Raw") : QStringLiteral("Zebra-Generic-Raw"));
            if (!porque.isEmpty())
                QSKIP(qPrintable(QStringLiteral("private CUPS scheduler unavailable: ") + porque));
            cupsSetServer(qPrintable(cups.socket));
        }
        // No setting: PRN is the CUPS default destination, GENERIC (any case)
        // the first queue with "generic" in its name.
        palavra = caso == QLatin1String("generic") ? QStringLiteral("gEnErIc")
                : caso == QLatin1String("semGeneric") ? QStringLiteral("GENERIC") : QStringLiteral("PRN");
    }

    if (caso == QLatin1String("exatos") || caso == QLatin1String("generic")) {
        // Two labels in one job, accented text, as the template path makes them.
        const QByteArray bytes = bytesEtiquetaModelo(QStringLiteral("^XA^FO10,10^FDAçúcar 1,5 kg^FS^XZ^XA^FDLote_7^FS^PQ1^XZ"), true);
        enviarBytesImpressora(palavra, bytes, o);
        QCOMPARE(sim.esperarEtiquetas(2, 15000), 2);
        QTRY_COMPARE_WITH_TIMEOUT(sim.recebido(), bytes, 5000);
        QCOMPARE(sim.etiqueta(1), QByteArray("^XA^CI28^FO10,10^FDA\xc3\xa7\xc3\xba" "car 1,5 kg^FS^XZ"));
        QCOMPARE(sim.etiqueta(2), QByteArray("^XA^CI28^FDLote_7^FS^PQ1^XZ"));
        return;
    }
    if (caso == QLatin1String("lento")) {
        const QByteArray bytes = etiquetaGrande(24 * 1024);  // about two seconds at the printer's pace
        enviarBytesImpressora(palavra, bytes, o);
        QCOMPARE(sim.esperarEtiquetas(1, 15000), 1);
        QTRY_COMPARE_WITH_TIMEOUT(sim.recebido(), bytes, 5000);
        return;
    }

    int travado = -1;
    if (caso == QLatin1String("ocupada")) {
        travado = ::open(qPrintable(sim.pty), O_WRONLY | O_NOCTTY | O_NONBLOCK);
        QVERIFY(travado >= 0);
        QCOMPARE(::flock(travado, LOCK_EX | LOCK_NB), 0);
    }
    // Stalled: a label with a graphic, more than the printer's buffer takes
    // but far less than the kernel queues for a TCP peer, so only waiting
    // for the printer's acknowledgement shows that it never arrived.
    const QByteArray bytes = caso == QLatin1String("parado") ? etiquetaGrande(64 * 1024) : etiquetaGrande(100);
    QElapsedTimer t;
    t.start();
    QString detalhe;
    try {
        enviarBytesImpressora(palavra, bytes, o);
        QFAIL("the send reported success");
    } catch (const ErroImpressora& e) {
        QCOMPARE(e.mensagem(), QStringLiteral("Problemas ao abrir conexão com a porta ") + palavra + QStringLiteral(" da impressora !"));
        detalhe = e.detalhe();
    }
    const qint64 ms = t.elapsed();
    if (travado >= 0)
        ::close(travado);
    qInfo("%s: %lld ms: %s", qPrintable(caso), ms, qPrintable(detalhe));
    QVERIFY(!detalhe.isEmpty());
    if (caso == QLatin1String("offline")) {
        QVERIFY2(ms < o.tempoConexaoMs + 1000, "a dead printer held the caller past the connect time limit");
        if (alvo == QLatin1String("tcp"))
            QVERIFY2(ms >= o.tempoConexaoMs - 100, "the virtual printer did not keep the connection waiting");
    } else if (caso == QLatin1String("parado")) {
        QVERIFY2(ms >= o.tempoEscritaMs - 100 && ms < o.tempoEscritaMs + 2000, "a stalled printer was not given up on at the write time limit");
    } else if (caso == QLatin1String("ocupada")) {
        QVERIFY(detalhe.contains(QLatin1String("ocupada")));
    } else if (caso == QLatin1String("semGeneric")) {
        QVERIFY(detalhe.contains(QLatin1String("generic")));
    }
    // Nothing of the failed label counts as printed.
    QCOMPARE(sim.esperarEtiquetas(1, 300), 0);
}

// Label jobs on several threads to one serial printer: each label is sent
// whole, one after the other, and none is refused because another thread of
// this process had the port open.
void TstSaidaImpressora::enviosSimultaneos()
{
    Simulador sim;
    QVERIFY(sim.iniciar({QStringLiteral("--pty"), QStringLiteral("--pasta"), m_dir->filePath(QStringLiteral("impressas"))}));
    configurar({{QStringLiteral("portas/COM4"), sim.pty}});
    OpcoesSaidaImpressora o;
    o.tempoEscritaMs = 20000;
    constexpr int n = 4;
    QList<QByteArray> etiquetas;
    for (int i = 0; i < n; ++i)
        etiquetas << "^XA^FD" + QByteArray(16 * 1024, char('a' + i)) + "^FS^XZ\r\n";
    std::atomic<int> falhas{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            try {
                enviarBytesImpressora(QStringLiteral("COM4"), etiquetas[i], o);
            } catch (const ErroImpressora& e) {
                qWarning("%s", qPrintable(e.detalhe()));
                ++falhas;
            }
        });
    for (auto& t : threads)
        t.join();
    QCOMPARE(falhas.load(), 0);
    QCOMPARE(sim.esperarEtiquetas(n, 15000), n);
    QSet<QByteArray> recebidas, enviadas;
    for (int i = 0; i < n; ++i) {
        recebidas << sim.etiqueta(i + 1) + "\r\n";
        enviadas << etiquetas[i];
    }
    QCOMPARE(recebidas, enviadas);
}

// Where the installation allows it, a file target collects labels in order;
// a blank label sends nothing.
void TstSaidaImpressora::arquivoPermitido()
{
    const QString saida = m_dir->filePath(QStringLiteral("etiquetas.prn"));
    configurar({{QStringLiteral("impressoras/DEMO"), QStringLiteral("arquivo:") + saida},
                {QStringLiteral("impressao/permitirArquivo"), QStringLiteral("true")},
                {QStringLiteral("impressao/inserirCI28"), QStringLiteral("false")}});
    enviarImpressora(QStringLiteral("^XA^FDé^FS^XZ"), QStringLiteral("DEMO"));
    enviarImpressora(QStringLiteral("  \r\n "), QStringLiteral("DEMO"));
    enviarImpressoraLayoutAntigo(QStringLiteral("CAIXA Nº 1"), QStringLiteral("DEMO"));
    QCOMPARE(Simulador::ler(saida), QByteArray("^XA^FD\xc3\xa9^FS^XZ\r\nCAIXA N\xba 1\r\n"));
}

// The virtual printer started again on the folder of an earlier run (as the
// demo does) numbers on after the labels already there and never reports a
// label it did not keep.
void TstSaidaImpressora::pastaReaproveitada()
{
    const QString pasta = m_dir->filePath(QStringLiteral("etiquetas"));
    const QByteArray rotulos[] = {"^XA^FDprimeira^FS^XZ", "^XA^FDsegunda^FS^XZ"};
    for (const QByteArray& rotulo : rotulos) {
        Simulador sim;
        QVERIFY(sim.iniciar({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--pasta"), pasta}));
        configurar({{QStringLiteral("impressoras/ZEBRA"), QStringLiteral("tcp:") + sim.tcp}});
        enviarBytesImpressora(QStringLiteral("ZEBRA"), rotulo);
        QCOMPARE(sim.esperarEtiquetas(int(&rotulo - rotulos) + 1, 5000), int(&rotulo - rotulos) + 1);
    }
    QCOMPARE(Simulador::ler(QDir(pasta).filePath(QStringLiteral("0001.zpl"))), rotulos[0]);
    QCOMPARE(Simulador::ler(QDir(pasta).filePath(QStringLiteral("0002.zpl"))), rotulos[1]);
}

// Each saved label has its picture beside it by the time the .zpl is there,
// drawn with a graphic downloaded before the label, and a command the
// picture lacks is reported, not dropped in silence.
void TstSaidaImpressora::imagemAoLadoDaEtiqueta()
{
    Simulador sim;
    QVERIFY(sim.iniciar({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--pasta"), m_dir->filePath(QStringLiteral("impressas"))}));
    configurar({{QStringLiteral("impressoras/ZEBRA"), QStringLiteral("tcp:") + sim.tcp}});
    enviarBytesImpressora(QStringLiteral("ZEBRA"), "~DGR:LOGO.GRF,2,1,FF80\r\n");
    enviarBytesImpressora(QStringLiteral("ZEBRA"),
                          "^XA^PW100^LL50^FO10,10^GB20,20,20^FS^FO50,10^XGR:LOGO.GRF,4,4^FS^MMT^XZ\r\n");
    QCOMPARE(sim.esperarEtiquetas(1, 5000), 1);
    const QImage img(QDir(sim.pasta).filePath(QStringLiteral("0001.png")));
    QCOMPARE(img.size(), QSize(100, 50));
    QCOMPARE(qGray(img.pixel(15, 15)), 0);     // the box
    QCOMPARE(qGray(img.pixel(50, 10)), 0);     // the downloaded graphic, 4x
    QCOMPARE(qGray(img.pixel(81, 10)), 0);
    QCOMPARE(qGray(img.pixel(52, 15)), 0);     // second row: 0x80, the first dot only
    QCOMPARE(qGray(img.pixel(58, 15)), 255);
    QStringList saida;
    QTRY_VERIFY((saida += sim.linhas()).contains(QStringLiteral("nao-desenhado 1 ^MM")));
}

void TstSaidaImpressora::palavrasRecusadas_data()
{
    QTest::addColumn<QString>("palavra");
    QTest::addColumn<QString>("arquivoPermitido");
    QTest::addColumn<QString>("detalheContem");
    QTest::newRow("palavra desconhecida") << "ZEBRA1" << "false" << "não está configurada";
    QTest::newRow("tsprn minusculo") << "tsprn" << "false" << "não está configurada";
    QTest::newRow("prn com espaco no meio") << "P RN" << "false" << "não está configurada";
    QTest::newRow("caminho de compartilhamento sem configuracao") << "\\\\SRV\\ZEBRA" << "false" << "impressoras/__SRV_ZEBRA";
    QTest::newRow("destino com esquema desconhecido") << "MAL" << "false" << "destino de impressora inválido";
    QTest::newRow("arquivo sem permissao da instalacao") << "ARQ" << "false" << "não permitida";
    QTest::newRow("dispositivo que e arquivo comum") << "REG" << "false" << "não é um dispositivo";
    QTest::newRow("dispositivo inexistente nao e criado") << "LPT9" << "false" << "não foi possível abrir";
    QTest::newRow("vazia") << "  " << "false" << "nenhuma porta";
}

void TstSaidaImpressora::palavrasRecusadas()
{
    QFETCH(QString, palavra);
    QFETCH(QString, arquivoPermitido);
    QFETCH(QString, detalheContem);
    const QString regular = m_dir->filePath(QStringLiteral("regular.txt"));
    {
        QFile f(regular);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    configurar({{QStringLiteral("impressoras/MAL"), QStringLiteral("lpt:1")},
                {QStringLiteral("impressoras/ARQ"), QStringLiteral("arquivo:") + m_dir->filePath(QStringLiteral("saida.prn"))},
                {QStringLiteral("impressoras/REG"), QStringLiteral("dispositivo:") + regular},
                {QStringLiteral("impressoras/LPT9"), QStringLiteral("dispositivo:") + m_dir->filePath(QStringLiteral("lp8"))},
                {QStringLiteral("impressao/permitirArquivo"), arquivoPermitido}});
    const QStringList antes = QDir(m_dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    try {
        enviarImpressora(QStringLiteral("^XA^FDx^FS^XZ"), palavra);
        QFAIL("the send reported success");
    } catch (const ErroImpressora& e) {
        QCOMPARE(e.mensagem(), QStringLiteral("Problemas ao abrir conexão com a porta ") + palavra + QStringLiteral(" da impressora !"));
        QVERIFY2(e.detalhe().contains(detalheContem), qPrintable(e.detalhe()));
    }
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), antes);
    QCOMPARE(QFileInfo(regular).size(), 0);
}

void TstSaidaImpressora::resolucao_data()
{
    QTest::addColumn<QString>("palavra");
    QTest::addColumn<QString>("alvo");
    QTest::newRow("PRN sem configuracao") << "PRN" << "cups:(padrão)";
    QTest::newRow("TSPRN sem configuracao") << "TSPRN" << "cups:(padrão)";
    QTest::newRow("GENERIC em qualquer caixa") << "gEnErIc" << "cups:*generic*";
    QTest::newRow("COM pelo mapa de portas") << "com3" << "serial:/dev/ttyUSB7";
    QTest::newRow("COM sem mapa") << "COM2" << "serial:/dev/ttyS1";
    QTest::newRow("LPT") << "LPT1" << "dispositivo:/dev/usb/lp0";
    QTest::newRow("host:porta digitado") << "10.0.0.5:9100" << "tcp:10.0.0.5:9100";
    QTest::newRow("PRN configurada") << "PRN2" << "tcp:zebra-3:9100";
    QTest::newRow("fila CUPS configurada") << "ZT230" << "cups:Zebra_ZT230";
    QTest::newRow("caminho de compartilhamento") << "\\\\SRV\\ZEBRA" << "tcp:192.168.1.9:6101";
    QTest::newRow("serial configurada pelo nome") << "SERIAL_DOCA" << "serial:/dev/ttyUSB7";
}

void TstSaidaImpressora::resolucao()
{
    QFETCH(QString, palavra);
    QFETCH(QString, alvo);
    configurar({{QStringLiteral("portas/COM3"), QStringLiteral("/dev/ttyUSB7")},
                {QStringLiteral("impressoras/PRN2"), QStringLiteral("tcp:zebra-3")},
                {QStringLiteral("impressoras/ZT230"), QStringLiteral("cups:Zebra_ZT230")},
                {QStringLiteral("impressoras/__SRV_ZEBRA"), QStringLiteral("tcp:192.168.1.9:6101")},
                {QStringLiteral("impressoras/SERIAL_DOCA"), QStringLiteral("serial:COM3")}});
    QCOMPARE(resolverPortaImpressora(palavra).descricao(), alvo);
}

// A serial line takes 10 bits per byte: a graphic of tens of KB needs more
// than the flat write deadline at 9600 baud, and never less than it.
void TstSaidaImpressora::prazoEscritaSerial_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("baud");
    QTest::addColumn<int>("minimoMs");
    QTest::addColumn<int>("prazoMs");
    QTest::newRow("etiqueta pequena a 9600") << qint64(1000) << qint64(9600) << 30000 << 30000;
    QTest::newRow("GRF de 28 KB a 9600") << qint64(28000) << qint64(9600) << 30000 << 48749;
    QTest::newRow("GRF de 40 KB a 9600") << qint64(40000) << qint64(9600) << 30000 << 67499;
    QTest::newRow("GRF de 200 KB a 9600") << qint64(200000) << qint64(9600) << 30000 << 317499;
    QTest::newRow("GRF de 200 KB a 115200") << qint64(200000) << qint64(115200) << 30000 << 31041;
    QTest::newRow("velocidade desconhecida") << qint64(200000) << qint64(0) << 30000 << 30000;
    QTest::newRow("prazo da instalacao maior") << qint64(28000) << qint64(9600) << 60000 << 60000;
    QTest::newRow("nada a enviar") << qint64(0) << qint64(9600) << 30000 << 30000;
    QTest::newRow("no maximo uma hora") << qint64(10'000'000) << qint64(9600) << 30000 << 3'600'000;
    QTest::newRow("tamanho maximo a 50") << std::numeric_limits<qint64>::max() << qint64(50) << 30000 << 3'600'000;
}

void TstSaidaImpressora::prazoEscritaSerial()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, baud);
    QFETCH(int, minimoMs);
    QFETCH(int, prazoMs);
    QCOMPARE(prazoEscritaSerialMs(bytes, baud, minimoMs), prazoMs);
}

QTEST_GUILESS_MAIN(TstSaidaImpressora)
#include "tst_saida_impressora.moc"
