// Serial ports over real pseudo-terminals and the scale socket over loopback
// TCP: packets whatever the chunking, busy and missing ports, the socket
// check, the line settings taken from the station record, PORT.INI across
// a close and a reopen, and the peer going away in the middle of a frame.

#include "ApoioDispositivos.h"
#include "Rotinas.h"
#include "SimProtocolos.h"
#include "SimPty.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

using namespace vorta;
using namespace vorta::teste;
namespace sim = vorta::sim;

namespace {

// Minimal serial record: only the port name varies, with 9600 bps, 8 data bits, 1 stop bit, start
// 2 and end 3.
TParametrizacaoPeriferico registroSerial(const QString& porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("S");
    p.PortaComunicacao = porta;
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.CaracterInicio = 2;
    p.CaracterFim = 3;
    return p;
}

// TCP record aimed at loopback on the given port, with the same start and end characters as the
// serial one.
TParametrizacaoPeriferico registroTcp(quint16 porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = porta;
    p.CaracterInicio = 2;
    p.CaracterFim = 3;
    return p;
}

QString avisoPorta(const QString& porta)
{
    return textoAviso(QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.").arg(porta));
}

// Five frames of the simulated scale with noise between them.
QByteArray fluxoDeQuadros(QStringList& esperados)
{
    // The leading 0x03 and "ruido" come before any start character. The expected list holds only
    // the frames, so these bytes must yield no packet.
    const sim::Layout l = sim::layoutPadrao(sim::Protocolo::Fixa);
    QByteArray fluxo("\x03ruido");
    esperados.clear();
    for (int i = 0; i < 5; ++i) {
        // Weights 0, 1.25, 2.5, 3.75 and 5.0, stable when i is even.
        const QByteArray q = sim::quadroFixo(l, {1.25 * i, i % 2 == 0, 0, 0});
        fluxo += q;
        // Garbage after the third frame, which must not reach any packet.
        if (i == 2)
            fluxo += "lixo entre quadros";
        esperados << QString::fromLatin1(q);
    }
    return fluxo;
}

// Scale port and its framer, set from the station record as the weighing
// screen binds them.
struct BalancaSerial {
    PortaSerial porta;
    PacoteDados pacote;
    QStringList recebidos;
    BalancaSerial()
    {
        // The framer reads from this port.
        pacote.setPorta(&porta);
        // Only the framing fields of the record matter here, so the port name is left empty.
        configurarEnquadradorBalanca(pacote.enquadrador(), registroSerial(QString()));
        QObject::connect(&pacote, &PacoteDados::pacote, [this](const QString& s) { recebidos << s; });
    }
};

struct BalancaTcp {
    QTcpServer servidor;
    // QPointer turns null if the server-side socket is deleted. It stays null until a connection
    // is accepted, which is what conectar waits for.
    QPointer<QTcpSocket> par;
    ClienteSocket socket;
    QStringList recebidos;
    BalancaTcp()
    {
        // Keeps the server's end of the accepted connection so escrever can write to it.
        QObject::connect(&servidor, &QTcpServer::newConnection, [this] { par = servidor.nextPendingConnection(); });
        QObject::connect(&socket, &ClienteSocket::pacote, [this](const QString& s) { recebidos << s; });
    }
    // Listens only the first time (port 0 picks a free one), so a reconnect can reuse the port. It
    // then opens and checks the socket.
    bool conectar(quint16 porta = 0)
    {
        if (!servidor.isListening() && !servidor.listen(QHostAddress::LocalHost, porta))
            return false;
        bool aberto = true;
        const QStringList avisos = avisosDe([&] {
            aberto = abrirPortaBalanca(&socket, registroTcp(servidor.serverPort()));
            // Either call reporting success counts as open.
            aberto = verificarConexaoSocket(&socket) || aberto;
        }, 0);
        // Succeeds only with no warnings, an open result and the server having accepted the
        // connection.
        return avisos.isEmpty() && aberto && esperarAte([this] { return !par.isNull(); });
    }
    void escrever(const QByteArray& dados)
    {
        // Requires conectar to have succeeded, since par is null before that.
        par->write(dados);
        // Flush pushes the bytes out at once rather than leaving them to the event loop.
        par->flush();
    }
};

// Writes the stream in slices of pedaco bytes with a 2 ms pause between them, so the reader gets
// frames split at every position.
void escreverEmPedacos(const std::function<void(const QByteArray&)>& escrever, const QByteArray& fluxo, int pedaco)
{
    for (qsizetype i = 0; i < fluxo.size(); i += pedaco) {
        escrever(fluxo.mid(i, pedaco));
        QTest::qWait(2);
    }
}

} // namespace

// Serial ports over pseudo-terminals and the scale socket over loopback TCP, driven through the
// same open, close and packet routines the station uses.
class TestePortas : public QObject {
    Q_OBJECT
    AmbienteIsolado m_ambiente;
    GuardaDialogos m_guarda;

private slots:
    // Any warning not collected through avisosDe fails the test here.
    void cleanup()
    {
        limparDialogos();
        QCOMPARE(m_guarda.tomar(), QStringList());
    }
    void mapaDePortas_data();
    void mapaDePortas();
    void pacotesPelaPty_data() { pedacos(); }
    void pacotesPelaPty();
    void pacotesPeloTcp_data() { pedacos(); }
    void pacotesPeloTcp();
    void portaOcupadaOuInexistente_data();
    void portaOcupadaOuInexistente();
    void socketParaPortaFechada();
    void socketComPortaInvalida();
    void dispositivoDesconhecido();
    void configuracaoDaLinha_data();
    void configuracaoDaLinha();
    void portIniSobreviveAFecharEReabrir();
    void pastaTemporariaSoDaConta_data();
    void pastaTemporariaSoDaConta();
    void ptyRetiradaNoMeioDoQuadro();
    void servidorTcpRetiradoNoMeioDoQuadro();

private:
    void pedacos();
};

// Chunk sizes shared by the serial and TCP packet tests, from single bytes up to 4096.
void TestePortas::pedacos()
{
    QTest::addColumn<int>("pedaco");
    for (int n : {1, 2, 3, 5, 9, 13, 4096})
        QTest::newRow(qPrintable(QStringLiteral("%1 bytes").arg(n))) << n;
}

void TestePortas::mapaDePortas_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("caminho");
    // By default COMn maps to /dev/ttyS(n-1): COM3 becomes ttyS2 and com1 becomes ttyS0,
    // regardless of case.
    QTest::newRow("COMn by default") << QStringLiteral("COM3") << QStringLiteral("/dev/ttyS2");
    QTest::newRow("lower case") << QStringLiteral("com1") << QStringLiteral("/dev/ttyS0");
    // An installation mapping overrides the default for that name.
    QTest::newRow("mapped by the installation") << QStringLiteral("COM4") << QStringLiteral("/dev/ttyUSB0");
    QTest::newRow("device path as it stands") << QStringLiteral("/dev/pts/7") << QStringLiteral("/dev/pts/7");
    // Bare names get /dev/ in front.
    QTest::newRow("other names under /dev") << QStringLiteral("ttyACM0") << QStringLiteral("/dev/ttyACM0");
}

void TestePortas::mapaDePortas()
{
    QFETCH(QString, nome);
    QFETCH(QString, caminho);
    m_ambiente.mapearPortas({{QStringLiteral("COM4"), QStringLiteral("/dev/ttyUSB0")}});
    QCOMPARE(caminhoDispositivo(nome), caminho);
}

void TestePortas::pacotesPelaPty()
{
    QFETCH(int, pedaco);
    sim::PseudoTerminal pty;
    QVERIFY(pty.abrir());
    BalancaSerial b;
    QVERIFY(abrirPortaBalanca(&b.porta, registroSerial(pty.caminhoEscravo())));

    QStringList esperados;
    const QByteArray fluxo = fluxoDeQuadros(esperados);
    escreverEmPedacos([&](const QByteArray& d) { pty.escrever(d); }, fluxo, pedaco);
    // Waits until enough packets arrived, then 20 ms more so that any extra packet would show up
    // in the comparison.
    QVERIFY(esperarAte([&] { return b.recebidos.size() >= esperados.size(); }));
    QTest::qWait(20);
    QCOMPARE(b.recebidos, esperados);
    fecharPorta(&b.porta);
}

void TestePortas::pacotesPeloTcp()
{
    QFETCH(int, pedaco);
    BalancaTcp b;
    QVERIFY(b.conectar());
    QStringList esperados;
    const QByteArray fluxo = fluxoDeQuadros(esperados);
    escreverEmPedacos([&](const QByteArray& d) { b.escrever(d); }, fluxo, pedaco);
    QVERIFY(esperarAte([&] { return b.recebidos.size() >= esperados.size(); }));
    QTest::qWait(20);
    QCOMPARE(b.recebidos, esperados);
}

void TestePortas::portaOcupadaOuInexistente_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("held by another component of this program") << QStringLiteral("componente");
    QTest::newRow("held by another program") << QStringLiteral("programa");
    QTest::newRow("device does not exist") << QStringLiteral("inexistente");
}

void TestePortas::portaOcupadaOuInexistente()
{
    QFETCH(QString, caso);
    sim::PseudoTerminal pty;
    QVERIFY(pty.abrir());
    // Replaced with COM9 in the missing-device case.
    QString nome = pty.caminhoEscravo();

    PortaSerial outro;
    QProcess programa;
    if (caso == QLatin1String("componente")) {
        // A second PortaSerial in the same process holds the device.
        outro.setNomePorta(nome);
        QVERIFY(outro.abrir());
    } else if (caso == QLatin1String("programa")) {
        // One process holds the lock; killing it lets go of the port.
        programa.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 9<>\"$0\" && flock -x 9 && exec sleep 30"), nome});
        QVERIFY(programa.waitForStarted());
        // Waits until the lock is visible to portaSerialDisponivel before trying.
        QVERIFY(esperarAte([&] { return !portaSerialDisponivel(nome); }));
    } else {
        // COM9 is mapped to a missing path, and the warning names COM9 as given, not the path.
        nome = QStringLiteral("COM9");
        m_ambiente.mapearPortas({{QStringLiteral("COM9"), QStringLiteral("/nonexistent/ttyVORTA9")}});
    }

    // Each case must fail to open with exactly one warning naming the port.
    BalancaSerial b;
    bool aberta = true;
    const QStringList avisos = avisosDe([&] { aberta = abrirPortaBalanca(&b.porta, registroSerial(nome)); });
    QVERIFY(!aberta);
    QVERIFY(!b.porta.conectado());
    QCOMPARE(avisos, QStringList{avisoPorta(nome)});

    if (caso == QLatin1String("inexistente"))
        return;
    // Once the holder lets go the port opens.
    outro.fechar();
    programa.kill();
    programa.waitForFinished();
    // The same port opens once it is released.
    QVERIFY(abrirPortaBalanca(&b.porta, registroSerial(nome)));
    // And while it is open here, it is busy for everybody else.
    QVERIFY(!portaSerialDisponivel(nome));
    fecharPorta(&b.porta);
}

void TestePortas::socketParaPortaFechada()
{
    // Binding and then closing a server yields a loopback port with nothing listening on it.
    quint16 livre = 0;
    {
        QTcpServer s;
        QVERIFY(s.listen(QHostAddress::LocalHost, 0));
        livre = s.serverPort();
    }
    ClienteSocket socket;
    bool aberta = true;
    // Opening gives no warning and returns false. The warning comes only from the check that
    // follows.
    QVERIFY(avisosDe([&] { aberta = abrirPortaBalanca(&socket, registroTcp(livre)); }, 0).isEmpty());
    QVERIFY(!aberta);

    QElapsedTimer t;
    t.start();
    bool conectada = true;
    const QStringList avisos = avisosDe([&] { conectada = verificarConexaoSocket(&socket); });
    const qint64 ms = t.elapsed();
    QVERIFY(!conectada);
    QCOMPARE(avisos, QStringList{avisoPorta(QStringLiteral("127.0.0.1:%1").arg(livre))});
    // The check takes at least about 590 ms and less than 3 s before it gives up.
    QVERIFY2(ms >= 590 && ms < 3000, qPrintable(QString::number(ms)));
}

void TestePortas::socketComPortaInvalida()
{
    ClienteSocket socket;
    // Port 0 is refused at open time with its own message.
    const QStringList avisos = avisosDe([&] { QVERIFY(!abrirPortaBalanca(&socket, registroTcp(0))); });
    QCOMPARE(avisos, QStringList{textoAviso(QStringLiteral("Não foi possível abrir a porta de comunicação \"127.0.0.1:0\rPorta TCP inválida."))});
}

void TestePortas::dispositivoDesconhecido()
{
    const QString aviso = textoAviso(QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
    QObject qualquer;
    // An object that is neither a serial port nor a socket is reported as an unknown device.
    QCOMPARE(avisosDe([&] { QVERIFY(!abrirPortaBalanca(&qualquer, registroSerial(QStringLiteral("COM1")))); }),
             QStringList{aviso});
    ClienteSocket socket;
    PacoteDados pacote;
    // The same message appears when a socket is handed to the reader open together with a serial
    // record.
    QCOMPARE(avisosDe([&] { QVERIFY(!abrirPortaLeitor(&socket, &pacote, registroSerial(QStringLiteral("COM1")))); }),
             QStringList{aviso});
}

void TestePortas::configuracaoDaLinha_data()
{
    // leitor selects the reader fields instead of the scale fields.
    QTest::addColumn<bool>("leitor");
    QTest::addColumn<int>("bps");
    QTest::addColumn<double>("parada");
    QTest::addColumn<QString>("paridade");
    QTest::addColumn<QString>("fluxo");
    QTest::addColumn<int>("bpsEsperado");
    QTest::addColumn<int>("paradaEsperada");
    QTest::addColumn<int>("paridadeEsperada");
    QTest::addColumn<int>("fluxoEsperado");

    using P = PortaSerial::BitsParada;
    QTest::newRow("scale 19200, one stop bit, even") << false << 19200 << 1.0 << "PAR" << "NENHUM"
        << 19200 << int(P::Um) << int(QSerialPort::EvenParity) << int(QSerialPort::NoFlowControl);
    QTest::newRow("stop bits 1.5") << false << 9600 << 1.5 << "ímpar" << "hardware"
        << 9600 << int(P::UmEMeio) << int(QSerialPort::OddParity) << int(QSerialPort::HardwareControl);
    // 0.0 stop bits gives two, like NULL in the database.
    QTest::newRow("stop bits null give two") << false << 9600 << 0.0 << "MARCA" << "SOFTWARE"
        << 9600 << int(P::Dois) << int(QSerialPort::MarkParity) << int(QSerialPort::SoftwareControl);
    // An unknown flow-control text gives no flow control.
    QTest::newRow("parity without the accent is space") << false << 9600 << 1.0 << "IMPAR" << "xyz"
        << 9600 << int(P::Um) << int(QSerialPort::SpaceParity) << int(QSerialPort::NoFlowControl);
    QTest::newRow("empty parity is space") << false << 9600 << 1.0 << "" << ""
        << 9600 << int(P::Um) << int(QSerialPort::SpaceParity) << int(QSerialPort::NoFlowControl);
    // 1000 is not applied, so the port keeps the 4800 preset.
    QTest::newRow("scale rate 1000 leaves the previous rate") << false << 1000 << 1.0 << "NENHUM" << "NENHUM"
        << 4800 << int(P::Um) << int(QSerialPort::NoParity) << int(QSerialPort::NoFlowControl);
    QTest::newRow("reader 38400") << true << 38400 << 1.0 << "NENHUM" << "NENHUM"
        << 38400 << int(P::Um) << int(QSerialPort::NoParity) << int(QSerialPort::NoFlowControl);
    // The reader accepts 38400 but not 115200, which leaves the preset 4800.
    QTest::newRow("reader rate 115200 leaves the previous rate") << true << 115200 << 2.0 << "NENHUM" << "NENHUM"
        << 4800 << int(P::Dois) << int(QSerialPort::NoParity) << int(QSerialPort::NoFlowControl);
}

void TestePortas::configuracaoDaLinha()
{
    QFETCH(bool, leitor);
    QFETCH(int, bps);
    QFETCH(double, parada);
    QFETCH(QString, paridade);
    QFETCH(QString, fluxo);
    QFETCH(int, bpsEsperado);
    QFETCH(int, paradaEsperada);
    QFETCH(int, paridadeEsperada);
    QFETCH(int, fluxoEsperado);

    sim::PseudoTerminal pty;
    QVERIFY(pty.abrir());
    PortaSerial porta;
    // Preset so the rows whose rate is not applied can show the old rate staying.
    porta.setBitsSegundos(4800);
    TParametrizacaoPeriferico p = registroSerial(pty.caminhoEscravo());
    PacoteDados pacote;
    if (leitor) {
        // The reader opens on PortaComunicacaoLeitor, so the pty path is copied there.
        p.PortaComunicacaoLeitor = p.PortaComunicacao;
        p.BitsSegundosLeitor = bps;
        // 7 data bits, different from the record's default 8, shows that the data-bit setting is
        // applied.
        p.BitsDadosLeitor = 7;
        p.BitsParadaLeitor = parada;
        p.ParidadeLeitor = paridadePeriferico(paridade);
        p.ControleFluxoLeitor = controleFluxoPeriferico(fluxo);
        QVERIFY(abrirPortaLeitor(&porta, &pacote, p));
    } else {
        p.BitsSegundos = bps;
        p.BitsDados = 7;
        p.BitsParada = parada;
        p.Paridade = paridadePeriferico(paridade);
        p.ControleFluxo = controleFluxoPeriferico(fluxo);
        QVERIFY(abrirPortaBalanca(&porta, p));
    }
    QVERIFY(porta.conectado());
    QCOMPARE(porta.bitsSegundos(), bpsEsperado);
    QCOMPARE(porta.bitsDados(), 7);
    QCOMPARE(int(porta.bitsParada()), paradaEsperada);
    QCOMPARE(int(porta.paridade()), paridadeEsperada);
    QCOMPARE(int(porta.controleFluxo()), fluxoEsperado);
    fecharPorta(&porta);
}

void TestePortas::portIniSobreviveAFecharEReabrir()
{
    sim::PseudoTerminal pty;
    QVERIFY(pty.abrir());
    TParametrizacaoPeriferico p = registroSerial(pty.caminhoEscravo());
    p.BitsSegundos = 19200;
    p.BitsDados = 7;
    p.BitsParada = 2;
    p.Paridade = ppPar;
    p.ControleFluxo = cfSoftware;
    {
        PortaSerial porta;
        // Opening and closing the port writes its settings to PORT.INI in pastaTemporaria, as the
        // next check shows.
        QVERIFY(abrirPortaBalanca(&porta, p));
        fecharPorta(&porta);
    }
    QVERIFY(QFile::exists(pastaTemporaria() + QStringLiteral("PORT.INI")));
    // The folder lies inside the isolated environment, not in a shared location.
    QVERIFY(pastaTemporaria().startsWith(m_ambiente.pasta()));

    auto conferir = [&](const PortaSerial& porta) {
        QCOMPARE(porta.nomePorta(), pty.caminhoEscravo());
        QCOMPARE(porta.bitsSegundos(), 19200);
        QCOMPARE(porta.bitsDados(), 7);
        QCOMPARE(porta.bitsParada(), PortaSerial::BitsParada::Dois);
        QCOMPARE(porta.paridade(), QSerialPort::EvenParity);
        QCOMPARE(porta.controleFluxo(), QSerialPort::SoftwareControl);
    };

    // Without a configuration row the scale is configured from PORT.INI but
    // not opened, silently.
    const TParametrizacaoPeriferico semRegistro;
    PortaSerial balanca;
    bool aberta = true;
    // Passing 0 to avisosDe here, and requiring an empty list, shows this path raises no warning.
    QVERIFY(avisosDe([&] { aberta = abrirPortaBalanca(&balanca, semRegistro); }, 0).isEmpty());
    QVERIFY(!aberta);
    QVERIFY(!balanca.conectado());
    conferir(balanca);

    // The serial reader is opened on PORT.INI's port with empty packet texts.
    PortaSerial leitor;
    PacoteDados pacote;
    pacote.setTextoInicio(QStringLiteral("<"));
    pacote.setTextoFim(QStringLiteral(">"));
    // The reader takes PORT.INI's port and settings, and clears the packet start and end texts set
    // just before.
    QVERIFY(abrirPortaLeitor(&leitor, &pacote, semRegistro));
    QVERIFY(leitor.conectado());
    conferir(leitor);
    QVERIFY(pacote.textoInicio().isEmpty());
    QVERIFY(pacote.textoFim().isEmpty());
    QSignalSpy pacotes(&pacote, &PacoteDados::pacote);
    // Bytes with no delimiters, such as a barcode, arrive as one packet.
    pty.escrever("7891234567895");
    QVERIFY(pacotes.wait(2000));
    QCOMPARE(pacotes.at(0).at(0).toString(), QStringLiteral("7891234567895"));
    fecharPorta(&leitor);
}

void TestePortas::pastaTemporariaSoDaConta_data()
{
    QTest::addColumn<QString>("encontrada"); // what is at the folder's path before the call
    QTest::addColumn<bool>("usada");
    QTest::newRow("nothing yet: made private") << "nada" << true;
    QTest::newRow("own folder open to others: made private") << "aberta" << true;
    QTest::newRow("another account's folder: refused") << "alheia" << false;
    QTest::newRow("a link to a folder: refused") << "link" << false;
    QTest::newRow("a file: refused") << "arquivo" << false;
}

// The folder another local account could make first, with a PORT.INI that
// names the port it wants the station to open.
void TestePortas::pastaTemporariaSoDaConta()
{
    QFETCH(QString, encontrada);
    QFETCH(bool, usada);

    // The per-account folder path, TALVENOR followed by the effective uid, inside the environment
    // folder. The accepted rows expect pastaTemporaria to return exactly this path.
    const QString caminho = QDir(m_ambiente.pasta()).filePath(QStringLiteral("TALVENOR-%1").arg(uint(::geteuid())));
    // Removes whatever an earlier row left at the path, whether a file or a folder.
    QFile::remove(caminho);
    QDir(caminho).removeRecursively();
    QDir(m_ambiente.pasta()).mkpath(QStringLiteral("alvo"));
    const QString alvo = QDir(m_ambiente.pasta()).filePath(QStringLiteral("alvo"));
    const QByteArray c = QFile::encodeName(caminho);
    if (encontrada == QLatin1String("aberta") || encontrada == QLatin1String("alheia")) {
        QVERIFY(QDir().mkdir(caminho));
        // World-writable, to test whether an own folder that is open to others gets tightened.
        QCOMPARE(::chmod(c.constData(), 0777), 0);
        // Handing the folder to uid 65534 needs root, so otherwise the row is skipped.
        if (encontrada == QLatin1String("alheia") && ::chown(c.constData(), 65534, 65534) != 0)
            QSKIP("only root can give a folder to another account");
    } else if (encontrada == QLatin1String("link")) {
        QVERIFY(QFile::link(alvo, caminho));
    } else if (encontrada == QLatin1String("arquivo")) {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    sim::PseudoTerminal pty;
    QVERIFY(pty.abrir());
    // For the link row, PORT.INI is planted in the folder the link points to.
    const QString plantado = QDir(encontrada == QLatin1String("link") ? alvo : caminho).filePath(QStringLiteral("PORT.INI"));
    const auto conteudo = [&] {
        QFile f(plantado);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // For refused folders and links, plants a PORT.INI naming the pty at 1200 bps.
    if (!usada && encontrada != QLatin1String("arquivo")) {
        PortaSerial plantada;
        plantada.setNomePorta(pty.caminhoEscravo());
        plantada.setBitsSegundos(1200);
        QVERIFY(plantada.gravarConfiguracao(plantado));
    }
    // Snapshot of the planted file, used to prove that closing a port leaves it unchanged.
    const QByteArray antes = conteudo();

    const QString pasta = pastaTemporaria();
    if (!usada) {
        // A refused location makes pastaTemporaria return an empty string.
        QCOMPARE(pasta, QString());
        // The reader without a configuration row does not open the planted port.
        PortaSerial leitor;
        PacoteDados pacote;
        const QStringList avisos = avisosDe([&] { QVERIFY(!abrirPortaLeitor(&leitor, &pacote, TParametrizacaoPeriferico())); });
        // With no configuration row and no usable PORT.INI, the warning carries an empty port
        // name.
        QCOMPARE(avisos, QStringList{avisoPorta(QString())});
        QVERIFY(!leitor.conectado());
        // Closing a port writes no settings there either.
        PortaSerial balanca;
        QVERIFY(abrirPortaBalanca(&balanca, registroSerial(pty.caminhoEscravo())));
        fecharPorta(&balanca);
        // Opening and closing a port leaves the planted file byte for byte as it was.
        QCOMPARE(conteudo(), antes);
        QFile::remove(caminho);
        QDir(caminho).removeRecursively();
        return;
    }
    // An accepted folder comes back with a trailing slash.
    QCOMPARE(pasta, caminho + QLatin1Char('/'));
    struct stat st {};
    // lstat is used so a link is examined itself rather than followed.
    QCOMPARE(::lstat(c.constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_uid, ::geteuid());
    // Only the owner may enter, so the 0777 folder of the "aberta" row was made private.
    QCOMPARE(st.st_mode & 0777, mode_t(0700));
}

void TestePortas::ptyRetiradaNoMeioDoQuadro()
{
    sim::PseudoTerminal pty;
    QVERIFY(pty.abrir());
    const QString caminho = pty.caminhoEscravo();
    BalancaSerial b;
    // The spy is attached before opening, so it counts every disconnect signal.
    QSignalSpy caiu(&b.porta, &PortaSerial::desconectado);
    QVERIFY(abrirPortaBalanca(&b.porta, registroSerial(caminho)));

    const QByteArray quadro = sim::quadroFixo(sim::layoutPadrao(sim::Protocolo::Fixa), {8.5, true, 0, 0});
    pty.escrever(quadro);
    QVERIFY(esperarAte([&] { return b.recebidos.size() == 1; }));
    // Half a second frame, then the master closes, so the port loses its device mid-frame.
    pty.escrever(quadro.left(4));
    QTest::qWait(20);
    pty.fechar();

    // The screen keeps running: a 10 ms timer keeps firing while the port
    // notices the device is gone.
    int batidas = 0;
    // The timer shows the event loop keeps running while the loss is detected. Over more than 200
    // ms a 10 ms timer should fire well past 10 times.
    QTimer relogio;
    connect(&relogio, &QTimer::timeout, [&] { ++batidas; });
    relogio.start(10);
    QVERIFY(esperarAte([&] { return !b.porta.conectado(); }, 2000));
    QTest::qWait(200);
    relogio.stop();
    QVERIFY2(batidas >= 10, qPrintable(QString::number(batidas)));
    // The disconnect signal fires exactly once, and the half frame is never delivered as a packet.
    QCOMPARE(caiu.count(), 1);
    QCOMPARE(b.recebidos.size(), 1);

    // Closing a port that is already gone does nothing, and the next open
    // reports the port.
    fecharPorta(&b.porta);
    bool aberta = true;
    QElapsedTimer t;
    t.start();
    // Reopening the vanished path fails within 2 s and warns with the path.
    const QStringList avisos = avisosDe([&] { aberta = abrirPortaBalanca(&b.porta, registroSerial(caminho)); });
    QVERIFY(!aberta);
    QCOMPARE(avisos, QStringList{avisoPorta(caminho)});
    QVERIFY(t.elapsed() < 2000);
}

void TestePortas::servidorTcpRetiradoNoMeioDoQuadro()
{
    BalancaTcp b;
    QVERIFY(b.conectar());
    const quint16 porta = b.servidor.serverPort();
    QSignalSpy caiu(&b.socket, &ClienteSocket::desconectado);
    // A full frame at the start character, followed by part of a second frame.
    b.escrever("\x02" "E012345\x03");
    QVERIFY(esperarAte([&] { return b.recebidos.size() == 1; }));
    b.escrever("\x02" "E01");
    QTest::qWait(20);
    // Drops the connection and stops listening, so the next connection attempt is refused.
    b.par->abort();
    b.servidor.close();
    QVERIFY(caiu.wait(2000));
    QVERIFY(!b.socket.ativo());
    QCOMPARE(b.recebidos.size(), 1);

    // With the scale gone the next open reports host and port.
    bool conectada = true;
    // The warning names host and port.
    const QStringList avisos = avisosDe([&] {
        abrirPortaBalanca(&b.socket, registroTcp(porta));
        conectada = verificarConexaoSocket(&b.socket);
    });
    QVERIFY(!conectada);
    QCOMPARE(avisos, QStringList{avisoPorta(QStringLiteral("127.0.0.1:%1").arg(porta))});

    // When it comes back, the half frame from before is not glued to the
    // first frame after it.
    QVERIFY(b.conectar(porta));
    // The tail "2345\x03" would complete the old half frame. Only "\x02E000500\x03" may become the
    // second packet.
    b.escrever("2345\x03\x02" "E000500\x03");
    QVERIFY(esperarAte([&] { return b.recebidos.size() == 2; }));
    QCOMPARE(b.recebidos.last(), QStringLiteral("\x02" "E000500\x03"));
}

QTEST_MAIN(TestePortas)
#include "teste_portas.moc"
