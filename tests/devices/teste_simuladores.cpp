// The device simulators as the demo and the tests use them: the load
// script, the scale program as a TCP server read through the station's
// socket and parser, the Prix scale answering its read command, and the
// barcode reader program read through the station's serial reader.

#include "ApoioDispositivos.h"
#include "BancoTeste.h"
#include "Rotinas.h"
#include "SimRoteiro.h"
#include "U_RotinaBalanca.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace vorta;
using namespace vorta::teste;
namespace sim = vorta::sim;

namespace {

// Starts a simulator and returns the first line it prints (where to reach it).
QString iniciar(QProcess& p, const QString& programa, const QStringList& argumentos)
{
    // Waits for the start with the default timeout and then up to 5000 ms for the first output. If
    // either wait fails, an empty string comes back, so each caller's startsWith check fails
    // instead of the test hanging.
    p.start(programa, argumentos);
    if (!p.waitForStarted() || !p.waitForReadyRead(5000))
        return QString();
    // Only the first line is read, with its line end trimmed off; any later output is left in the
    // process buffer.
    return QString::fromLocal8Bit(p.readLine()).trimmed();
}

// Asks the simulator to stop and kills it if it has not ended within 3000 ms, so no simulator
// outlives the test function that started it.
void parar(QProcess& p)
{
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished();
    }
}

} // namespace

// Each private slot is one test function run by QTEST_MAIN. The two members are built with the
// test object and stay for the whole run.
class TesteSimuladores : public QObject {
    Q_OBJECT
    AmbienteIsolado m_ambiente;
    GuardaDialogos m_guarda;

private slots:
    // Runs after every test function: queued dialog answers are discarded, and the test fails if
    // m_guarda.tomar() returns any text.
    void cleanup()
    {
        limparDialogos();
        QCOMPARE(m_guarda.tomar(), QStringList());
    }
    void roteiro_data();
    void roteiro();
    void roteiroInvalido();
    void roteiroDaDemonstracao();
    void balancaTcpLidaPelaEstacao();
    void balancaToledoComTara();
    void balancaPrixRespondeAoComando();
    void leitorSerial();
};

// Each row reads one script at one moment. The rows for r fit a rise over 0–1000 ms, a hold to
// 3000 ms, an unload over 3000–3500 ms and a zero hold to 4500 ms. At 500 ms, half the rise, the
// weight is 5.0 and moving; at 3250 ms, half the unload, it is 5.0 again.
void TesteSimuladores::roteiro_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("repetir");
    QTest::addColumn<int>("ms");
    QTest::addColumn<double>("peso");
    QTest::addColumn<bool>("estavel");
    QTest::addColumn<int>("sequencia");
    QTest::addColumn<double>("tara");

    const QString r = QStringLiteral("carga 10 1000 2000; descarga 500 1000");
    QTest::newRow("settling: moving, half way") << r << false << 500 << 5.0 << false << 0 << 0.0;
    QTest::newRow("settled: stable, one weighing") << r << false << 1500 << 10.0 << true << 1 << 0.0;
    QTest::newRow("unloading: moving down") << r << false << 3250 << 5.0 << false << 1 << 0.0;
    QTest::newRow("unloaded: zero stable") << r << false << 3700 << 0.0 << true << 1 << 0.0;
    QTest::newRow("after the end the last state stays") << r << false << 99000 << 0.0 << true << 1 << 0.0;
    // With repetir the script starts over after its 4500 ms, so 4500 + 1500 falls on the settled
    // point of the second round, and the sequence is 2 instead of 1.
    QTest::newRow("repeating: second round") << r << true << 4500 + 1500 << 10.0 << true << 2 << 0.0;
    // Oscillation keeps the reading a few grams off the load and never stable: at 50 ms it is
    // expected at 10.004.
    QTest::newRow("oscillating: a few grams off, moving")
        << QStringLiteral("carga 10 0 5000 oscilando") << false << 50 << 10.004 << false << 1 << 0.0;
    // A pause after the load, here from 100 ms, keeps the last weight stable: at 600 ms it still
    // reads 7.0.
    QTest::newRow("pause keeps the load") << QStringLiteral("carga 7 0 100; pausa 1000") << false << 600 << 7.0 << true << 1 << 0.0;
    // Text after '#' up to the line end is ignored, and the newline separates commands just as ';'
    // does. The dip starts where the 500 ms load ends: at 650 ms, 150 ms into its 300 ms, it reads
    // 15.0 and moving; at 900 ms the 22.099 is back and stable.
    const QString m = QStringLiteral("carga 22.099 0 500 # a box; a hand on it next\nmergulho 15 300; pausa 1000");
    QTest::newRow("dip: moving at its weight") << m << false << 650 << 15.0 << false << 1 << 0.0;
    QTest::newRow("after the dip the load is back") << m << false << 900 << 22.099 << true << 1 << 0.0;
    // The tare 1.998 is already reported at 0 ms, while the weight is still 0.0 and moving. At
    // 2000 ms, once the unload has ended, the tare is 0 as well.
    const QString t = QStringLiteral("carga 0.689 400 1000 tara 1.998; descarga 500 1000");
    QTest::newRow("tare from the moment the load goes on") << t << false << 0 << 0.0 << false << 0 << 1.998;
    QTest::newRow("tare with the load on") << t << false << 900 << 0.689 << true << 1 << 1.998;
    QTest::newRow("no tare once unloaded") << t << false << 2000 << 0.0 << true << 1 << 0.0;
}

void TesteSimuladores::roteiro()
{
    QFETCH(QString, texto);
    QFETCH(bool, repetir);
    QFETCH(int, ms);
    QFETCH(double, peso);
    QFETCH(bool, estavel);
    QFETCH(int, sequencia);
    QFETCH(double, tara);

    sim::Roteiro r;
    QVERIFY(r.lerTexto(texto));
    r.repetir = repetir;
    // The reading at ms milliseconds from the start of the parsed script. repetir is set before
    // this call so that the repeating row sees the second round.
    const sim::Leitura l = r.em(ms);
    QCOMPARE(l.peso, peso);
    QCOMPARE(l.estavel, estavel);
    QCOMPARE(l.sequencia, sequencia);
    QCOMPARE(l.tara, tara);
}

void TesteSimuladores::roteiroInvalido()
{
    // Each text breaks one rule: a load without a weight or with a non-numeric one, an unknown
    // command, a negative time, too many arguments, a tare without a value, a non-numeric or
    // negative tare, a tare on an unload, a dip without a duration or with an extra argument, and
    // a negative dip weight.
    for (const QString& t : {QStringLiteral("carga"), QStringLiteral("carga x"), QStringLiteral("pesar 10"),
                             QStringLiteral("carga 10 -5"), QStringLiteral("descarga 1 2 3"),
                             QStringLiteral("carga 10 tara"), QStringLiteral("carga 10 tara x"),
                             QStringLiteral("carga 10 tara -1"), QStringLiteral("descarga tara 1"),
                             QStringLiteral("mergulho 15"), QStringLiteral("mergulho 15 300 2"), QStringLiteral("mergulho -1 300")}) {
        sim::Roteiro r;
        QString erro;
        // The rejected text goes into the failure message, so a failing case names itself.
        QVERIFY2(!r.lerTexto(t, &erro), qPrintable(t));
        // The error text must quote the rejected script, so the message points at what broke.
        QVERIFY(erro.contains(t));
    }
}

void TesteSimuladores::roteiroDaDemonstracao()
{
    // Loads the script shipped with the scale simulator from the project folder. It must parse
    // without error and last more than 10000 ms.
    QFile f(pastaProjeto() + QStringLiteral("/tools/scale_sim/roteiro_demo.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    sim::Roteiro r;
    QString erro;
    QVERIFY2(r.lerTexto(QString::fromUtf8(f.readAll()), &erro), qPrintable(erro));
    QVERIFY(r.duracaoMs() > 10000);
}

// The station record of a network scale at the simulator's "HOST:PORT",
// framed by the given start and stop characters.
static TParametrizacaoPeriferico balancaDeRede(const QString& endereco, int inicio, int fim)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = endereco.section(QLatin1Char(':'), 0, 0);
    p.balancaIpPorta = endereco.section(QLatin1Char(':'), 1).toInt();
    p.CaracterInicio = inicio;
    p.CaracterFim = fim;
    return p;
}

// The demo's scale: the simulator as a TCP server, opened as the weighing
// screen opens a network scale, its frames read by the parameterised routine.
void TesteSimuladores::balancaTcpLidaPelaEstacao()
{
    QProcess simulador;
    const QString endereco = iniciar(simulador, QStringLiteral(VORTA_SCALE_SIM),
                                     {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--intervalo"), QStringLiteral("20"),
                                      QStringLiteral("--pedaco"), QStringLiteral("3"),
                                      QStringLiteral("--carga"), QStringLiteral("carga 12.345 200 60000")});
    QVERIFY2(endereco.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(endereco));

    const TParametrizacaoPeriferico p = balancaDeRede(endereco, 2, 3);
    ClienteSocket socket;
    TBalanca balanca;
    // The weight is six characters from position 3 with three decimals, and the character at
    // position 2 must be "E" for the weight to count as stable.
    balanca.setPosicaoInicioPeso(3);
    balanca.setTamanhoPeso(6);
    balanca.setCasasDecimaisPeso(3);
    balanca.setPosicaoCaracterEstabilizacao(2);
    balanca.setCaracterPesoEstavel(QStringLiteral("E"));
    balanca.setUtilizaEstabilizacaoBalanca(1);
    int quadros = 0;
    // Counts every frame the socket splits out and parses each one with the scale routine.
    connect(&socket, &ClienteSocket::pacote, [&](const QString& q) {
        ++quadros;
        balanca.processarString(q);
    });
    abrirPortaBalanca(&socket, p);
    QVERIFY(verificarConexaoSocket(&socket));
    // The load rises to 12.345 over 200 ms, so the wait ends once a stable frame with that weight
    // has been parsed; 5000 ms bounds it.
    QVERIFY(esperarAte([&] { return balanca.PesoEstavel() && balanca.Peso() == 12.345; }, 5000));
    // More than one frame shows the reading came from the repeated stream rather than from a
    // single send.
    QVERIFY(quadros > 1);
    // The socket is closed before the simulator is stopped.
    fecharPorta(&socket);
    parar(simulador);
}

// A network Toledo scale holding 0.689 kg on a tare of 1.998 kg, whose
// frames end with a checksum equal to the start character, read through the
// station's socket with stability by repetition: every frame reads 0.689.
void TesteSimuladores::balancaToledoComTara()
{
    QProcess simulador;
    const QString endereco = iniciar(simulador, QStringLiteral(VORTA_SCALE_SIM),
                                     {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--protocolo"),
                                      QStringLiteral("toledo"), QStringLiteral("--intervalo"), QStringLiteral("10"),
                                      QStringLiteral("--pedaco"), QStringLiteral("5"), QStringLiteral("--carga"),
                                      QStringLiteral("carga 0.689 0 60000 tara 1.998")});
    QVERIFY2(endereco.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(endereco));

    const TParametrizacaoPeriferico p = balancaDeRede(endereco, 2, 13);
    ClienteSocket socket;
    TBalanca balanca;
    // The weight is read from position 5, six characters with three decimals, and no stability
    // character is checked.
    balanca.setPosicaoInicioPeso(5);
    balanca.setTamanhoPeso(6);
    balanca.setCasasDecimaisPeso(3);
    balanca.setUtilizaEstabilizacaoBalanca(0);
    balanca.setQuantidadeVerificacoesPeso(3);
    QList<double> pesos;
    connect(&socket, &ClienteSocket::pacote, [&](const QString& q) {
        balanca.processarString(q);
        // Records the weight after every frame, so the comparison below sees every reading, not
        // only the last one.
        pesos << balanca.Peso();
    });
    abrirPortaBalanca(&socket, p);
    QVERIFY(verificarConexaoSocket(&socket));
    // Waits for ten readings at a 10 ms interval, bounded by 5000 ms.
    QVERIFY(esperarAte([&] { return pesos.size() >= 10; }, 5000));
    fecharPorta(&socket);
    parar(simulador);
    // The load has no rise time, so every recorded reading, the first included, must be 0.689; the
    // tare 1.998 never appears as the weight.
    QCOMPARE(pesos, QList<double>(pesos.size(), 0.689));
    QVERIFY(balanca.PesoEstavel());
}

void TesteSimuladores::balancaPrixRespondeAoComando()
{
    QProcess simulador;
    const QString pty = iniciar(simulador, QStringLiteral(VORTA_SCALE_SIM),
                                {QStringLiteral("--protocolo"), QStringLiteral("prix"),
                                 QStringLiteral("--carga"), QStringLiteral("carga 4.5 0 60000")});
    // Without --tcp the first printed line is expected to be an absolute path, which is the name
    // the serial port opens.
    QVERIFY(pty.startsWith(QLatin1Char('/')));
    PortaSerial porta;
    PacoteDados pacote;
    pacote.setPorta(&porta);
    pacote.setTextoInicio(QStringLiteral("\x02"));
    pacote.setTextoFim(QStringLiteral("\x03"));
    pacote.setIncluirTextos(true);
    // The spy keeps the arguments of each emitted packet for the waits and the read below.
    QSignalSpy pacotes(&pacote, &PacoteDados::pacote);
    porta.setNomePorta(pty);
    QVERIFY(porta.abrir());

    // Silent until asked.
    QVERIFY(!pacotes.wait(300));
    // Writing one byte asks the scale for a reading. The packet must then arrive within 2000 ms,
    // while the 300 ms wait before it got nothing.
    porta.escrever(QByteArray(1, '\x05'));
    QVERIFY(pacotes.wait(2000));
    TBalanca balanca;
    balanca.setPosicaoInicioPeso(2);
    balanca.setTamanhoPeso(6);
    balanca.setCasasDecimaisPeso(3);
    // The reply is parsed with the PRT1 flag on, taking six characters from position 2 with three
    // decimals.
    balanca.setUtilizaProtocoloPrt1(true);
    // The first argument of the first packet the spy caught.
    balanca.processarString(pacotes.at(0).at(0));
    QCOMPARE(balanca.Peso(), 4.5);
    QVERIFY(balanca.PesoEstavel());
    porta.fechar();
    parar(simulador);
}

void TesteSimuladores::leitorSerial()
{
    QProcess simulador;
    // The double backslashes in the C++ literals make the simulator receive backslash escapes as
    // text. The last two arguments are the codes expected back, in that order.
    const QString pty = iniciar(simulador, QStringLiteral(VORTA_READER_SIM),
                                {QStringLiteral("--inicio"), QStringLiteral("\\x02"), QStringLiteral("--fim"), QStringLiteral("\\r\\n"),
                                 QStringLiteral("--atraso"), QStringLiteral("500"), QStringLiteral("--intervalo"), QStringLiteral("50"),
                                 QStringLiteral("7891000100103"), QStringLiteral("R000123456")});
    QVERIFY(pty.startsWith(QLatin1Char('/')));
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    // The record the reader port is opened from: the simulator's path, type "S", the same start
    // and end texts, 9600 baud, 8 data bits and 1 stop bit.
    p.PortaComunicacaoLeitor = pty;
    p.TipoLeitor = QStringLiteral("S");
    p.StringInicioLeitor = QStringLiteral("\x02");
    p.StringFimLeitor = QStringLiteral("\r\n");
    p.BitsSegundosLeitor = 9600;
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;
    PortaSerial porta;
    PacoteDados pacote;
    QStringList codigos;
    connect(&pacote, &PacoteDados::pacote, [&](const QString& c) { codigos << c; });
    // abrirPortaLeitor opens the port and wires it to the packet from this record; it must report
    // success.
    QVERIFY(abrirPortaLeitor(&porta, &pacote, p));
    QVERIFY(esperarAte([&] { return codigos.size() == 2; }, 5000));
    // Both codes must arrive in the order sent, without the start and end texts around them.
    QCOMPARE(codigos, (QStringList{QStringLiteral("7891000100103"), QStringLiteral("R000123456")}));
    fecharPorta(&porta);
    parar(simulador);
}

QTEST_MAIN(TesteSimuladores)
#include "teste_simuladores.moc"
