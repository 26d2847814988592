// vorta-scale-sim: a simulated industrial scale on a pseudo-terminal or as a
// TCP server, sending frames of one protocol from a script of loads.
//
//   vorta-scale-sim [--pty | --tcp PORT] [--protocolo NAME] [--intervalo MS]
//                   [--roteiro FILE | --carga STEP ...] [--repetir] ...
//
// The first line written to standard output is where the station reaches the
// scale: the pseudo-terminal's device path, or HOST:PORT of the server.

#include "SimProtocolos.h"
#include "SimPty.h"
#include "SimRoteiro.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace vorta::sim;

namespace {

// The signal handler only sets this flag; the vigia timer polls it and quits the event loop.
volatile std::sig_atomic_t g_parar = 0;
void aoSinal(int) { g_parar = 1; }

// Every setup error prints its message and ends the program with exit status 2.
int falhar(const QString& msg)
{
    std::fprintf(stderr, "vorta-scale-sim: %s\n", qPrintable(msg));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("vorta-scale-sim"));

    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral(
        "Simulated scale. Protocols: fixa, toledo, lider, digitron, colchete, sequencia, prix.\n"
        "Script steps: 'carga PESO [ESTAB_MS [PERM_MS]] [estavel|oscilando] [tara TARA]', "
        "'descarga [ESTAB_MS [PERM_MS]]', 'pausa MS', 'mergulho PESO MS'."));
    cl.addHelpOption();
    cl.addOptions({
        {QStringLiteral("pty"), QStringLiteral("Serve on a new pseudo-terminal (default).")},
        {QStringLiteral("tcp"), QStringLiteral("Serve as a TCP server on PORT (0 = any free port)."), QStringLiteral("PORT")},
        {QStringLiteral("host"), QStringLiteral("Address of the TCP server (default 127.0.0.1)."), QStringLiteral("ADDR"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("link"), QStringLiteral("Also make a symbolic link PATH to the pseudo-terminal."), QStringLiteral("PATH")},
        {QStringLiteral("protocolo"), QStringLiteral("Frame protocol (default fixa)."), QStringLiteral("NAME"), QStringLiteral("fixa")},
        {QStringLiteral("intervalo"), QStringLiteral("Milliseconds between frames (default 100)."), QStringLiteral("MS"), QStringLiteral("100")},
        {QStringLiteral("roteiro"), QStringLiteral("Script of loads, one step per line."), QStringLiteral("FILE")},
        {QStringLiteral("carga"), QStringLiteral("A script step (repeatable; ';' separates steps)."), QStringLiteral("STEP")},
        {QStringLiteral("repetir"), QStringLiteral("Start the script over when it ends.")},
        {QStringLiteral("pedaco"), QStringLiteral("Write each frame in pieces of at most N bytes."), QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("inicio"), QStringLiteral("Start character code (0 = none)."), QStringLiteral("CODE")},
        {QStringLiteral("fim"), QStringLiteral("Stop character code (0 = none)."), QStringLiteral("CODE")},
        {QStringLiteral("posicao-peso"), QStringLiteral("1-based position of the weight."), QStringLiteral("N")},
        {QStringLiteral("tamanho"), QStringLiteral("Length of the weight field."), QStringLiteral("N")},
        {QStringLiteral("decimais"), QStringLiteral("Decimal places of the weight."), QStringLiteral("N")},
        {QStringLiteral("posicao-estab"), QStringLiteral("1-based position of the stability character."), QStringLiteral("N")},
        {QStringLiteral("estavel"), QStringLiteral("Stability character of a stable weight."), QStringLiteral("C")},
        {QStringLiteral("oscilando"), QStringLiteral("Stability character of a moving weight."), QStringLiteral("C")},
        {QStringLiteral("separador"), QStringLiteral("LIDER decimal separator ('nenhum' = implied decimals)."), QStringLiteral("C")},
        {QStringLiteral("largura-sequencia"), QStringLiteral("Digits of the sequence number."), QStringLiteral("N")},
        {QStringLiteral("comando-prix"), QStringLiteral("Byte code a Prix scale answers (default 5, ENQ)."), QStringLiteral("CODE")},
    });
    cl.process(app);

    // An unknown protocol name ends the program before any port is opened.
    Protocolo protocolo;
    if (!protocoloDoNome(cl.value(QStringLiteral("protocolo")), protocolo))
        return falhar(QStringLiteral("unknown protocol ") + cl.value(QStringLiteral("protocolo")));
    // Each layout option overrides the protocol's default only when given; text that is not a
    // number gives 0, which for inicio and fim means no character.
    Layout layout = layoutPadrao(protocolo);
    auto inteiro = [&](const char* opcao, int& destino) {
        if (cl.isSet(QLatin1String(opcao)))
            destino = cl.value(QLatin1String(opcao)).toInt();
    };
    inteiro("inicio", layout.caracterInicio);
    inteiro("fim", layout.caracterFim);
    inteiro("posicao-peso", layout.posicaoPeso);
    inteiro("tamanho", layout.tamanhoPeso);
    inteiro("decimais", layout.decimais);
    inteiro("posicao-estab", layout.posicaoEstab);
    inteiro("largura-sequencia", layout.larguraSequencia);
    inteiro("comando-prix", layout.comandoPrix);
    // The first byte after escapes is used, so "\x02" or "^B" give a control character; an empty
    // result keeps the default.
    auto caractere = [&](const char* opcao, char& destino) {
        if (cl.isSet(QLatin1String(opcao))) {
            const QByteArray b = interpretarEscapes(cl.value(QLatin1String(opcao)));
            if (!b.isEmpty())
                destino = b.front();
        }
    };
    caractere("estavel", layout.caracterEstavel);
    caractere("oscilando", layout.caracterOscilando);
    // "nenhum" selects implied decimals for LIDER instead of a separator character.
    if (cl.value(QStringLiteral("separador")) == QLatin1String("nenhum"))
        layout.separadorDecimal = '\0';
    else
        caractere("separador", layout.separadorDecimal);

    Roteiro roteiro;
    roteiro.repetir = cl.isSet(QStringLiteral("repetir"));
    QString erro;
    QStringList passos;
    // File lines come first and are taken whole; only --carga values are split on ';'.
    if (cl.isSet(QStringLiteral("roteiro"))) {
        QFile f(cl.value(QStringLiteral("roteiro")));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return falhar(QStringLiteral("cannot read ") + f.fileName());
        passos = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }
    for (const QString& c : cl.values(QStringLiteral("carga")))
        passos += c.split(QLatin1Char(';'));
    // Without any step, a repeating script loads 12.345 kg (800 ms settling, 4000 ms held) and
    // unloads (500, 2000): a 7300 ms cycle.
    if (passos.isEmpty()) {
        passos = QStringList{QStringLiteral("carga 12.345 800 4000"), QStringLiteral("descarga 500 2000")};
        roteiro.repetir = true;
    }
    if (!roteiro.ler(passos, &erro))
        return falhar(erro);

    // The interval is at least 1 ms; a piece size of 0 means whole frames.
    const int intervalo = qMax(1, cl.value(QStringLiteral("intervalo")).toInt());
    const int pedaco = qMax(0, cl.value(QStringLiteral("pedaco")).toInt());
    const char comando = char(layout.comandoPrix);

    std::signal(SIGINT, aoSinal);
    std::signal(SIGTERM, aoSinal);
    // Ignored so writing to a client that has closed its connection cannot end the process.
    std::signal(SIGPIPE, SIG_IGN);

    QElapsedTimer relogio;
    relogio.start();
    // Readings come from elapsed time, not from the number of frames sent, so timer delays do not
    // shift the script.
    auto leituraAtual = [&] { return roteiro.em(relogio.elapsed()); };

    PseudoTerminal pty;
    QTcpServer servidor;
    QList<QPointer<QTcpSocket>> clientes;
    QString link;

    // Writes one frame, in pieces when asked, to the pseudo-terminal or to
    // one client (or every client when none is given).
    auto enviar = [&](const QByteArray& q, QTcpSocket* so = nullptr) {
        // Without pieces the step is the whole frame and the loop runs once; an 18-byte frame with
        // --pedaco 5 goes as 5, 5, 5 and 3 bytes.
        const qsizetype passo = pedaco > 0 ? pedaco : q.size();
        for (qsizetype i = 0; i < q.size(); i += passo) {
            const QByteArrayView parte = QByteArrayView(q).sliced(i, qMin(passo, q.size() - i));
            // Only one of the two transports is ever set up, so an open pseudo-terminal means
            // pseudo-terminal mode.
            if (pty.aberto()) {
                pty.escrever(parte);
            } else {
                // A disconnected client's QPointer becomes null once its deleteLater runs, and it
                // is skipped.
                for (const auto& c : clientes)
                    if (c && (!so || c == so)) {
                        c->write(parte.data(), parte.size());
                        c->flush();
                    }
            }
            // When a frame is split, the event loop is blocked 1.5 ms after each piece, the last
            // one included.
            if (passo < q.size())
                QThread::usleep(1500);
        }
    };
    // Only Prix answers what it receives; every other protocol ignores incoming bytes. The answer
    // goes only to the client that asked, or to the pseudo-terminal.
    auto atenderComando = [&](const QByteArray& recebido, QTcpSocket* so) {
        if (protocolo == Protocolo::Prix && recebido.contains(comando))
            enviar(respostaPrix(layout, leituraAtual()), so);
    };

    if (cl.isSet(QStringLiteral("tcp"))) {
        // Port 0 lets the system pick one; the printed line uses the port actually bound.
        const quint16 porta = quint16(cl.value(QStringLiteral("tcp")).toUInt());
        if (!servidor.listen(QHostAddress(cl.value(QStringLiteral("host"))), porta))
            return falhar(QStringLiteral("cannot listen: ") + servidor.errorString());
        QObject::connect(&servidor, &QTcpServer::newConnection, [&] {
            // One signal may stand for several connections, so all pending ones are taken.
            while (QTcpSocket* c = servidor.nextPendingConnection()) {
                clientes.append(c);
                QObject::connect(c, &QTcpSocket::disconnected, c, &QObject::deleteLater);
                // The connection is tied to the socket's lifetime, and the socket is captured by
                // value so each client answers its own requests.
                QObject::connect(c, &QTcpSocket::readyRead, c, [&, c] { atenderComando(c->readAll(), c); });
            }
        });
        // This first line of standard output is where the station connects.
        std::printf("%s:%u\n", qPrintable(servidor.serverAddress().toString()), unsigned(servidor.serverPort()));
    } else {
        if (!pty.abrir(&erro))
            return falhar(erro);
        if (cl.isSet(QStringLiteral("link"))) {
            link = cl.value(QStringLiteral("link"));
            // Any existing file at the link path is removed first so the new link can be created.
            QFile::remove(link);
            if (!QFile::link(pty.caminhoEscravo(), link))
                return falhar(QStringLiteral("cannot create link ") + link);
        }
        // Fires when the station writes to the slave side; owned by the application.
        auto* notificador = new QSocketNotifier(pty.mestre(), QSocketNotifier::Read, &app);
        QObject::connect(notificador, &QSocketNotifier::activated, [&] { atenderComando(pty.ler(), nullptr); });
        std::printf("%s\n", qPrintable(pty.caminhoEscravo()));
    }
    std::fflush(stdout);

    QTimer quadros;
    // A Prix scale sends only in answer to its command, so it gets no periodic frames.
    if (protocolo != Protocolo::Prix) {
        QObject::connect(&quadros, &QTimer::timeout, [&] {
            const Leitura r = leituraAtual();
            // A scale with sequence numbers reports the weighings it recorded.
            if (protocolo == Protocolo::Sequencia && !r.estavel)
                return;
            enviar(quadro(protocolo, layout, r));
        });
        quadros.start(intervalo);
    }
    // Polls the signal flag every 50 ms; quitting returns from exec so the link below is still
    // removed.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (g_parar)
            app.quit();
    });
    vigia.start(50);

    const int rc = app.exec();
    if (!link.isEmpty())
        QFile::remove(link);
    return rc;
}
