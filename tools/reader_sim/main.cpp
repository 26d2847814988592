// vorta-reader-sim: a simulated serial barcode reader on a pseudo-terminal.
// Each code is written between the configured start and stop texts.
//
//   vorta-reader-sim [--inicio TEXT] [--fim TEXT] [--intervalo MS]
//                    [--atraso MS] [--arquivo FILE] [--sair] [CODE ...]
//
// Codes come from the arguments, from a file (one per line) or, when there
// are neither, from standard input as they are typed. The first line written
// to standard output is the pseudo-terminal's device path.

#include "SimProtocolos.h"
#include "SimPty.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace vorta::sim;

namespace {
// Set only by the SIGINT/SIGTERM handler and read by the vigia timer in main, so the handler
// itself does nothing but store a flag and the quit happens from the event loop.
volatile std::sig_atomic_t g_parar = 0;
void aoSinal(int) { g_parar = 1; }
} // namespace

// Opens the pseudo-terminal, prints its slave path, then sends each code framed by the start and
// stop texts, either on a timer chain (codes from arguments or file) or as lines arrive on
// standard input; it runs until a signal, or until --sair once the codes are done.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("vorta-reader-sim"));

    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral("Simulated serial barcode reader. Texts accept \\xNN, \\r, \\n, \\t and ^X escapes."));
    cl.addHelpOption();
    cl.addOptions({
        {QStringLiteral("inicio"), QStringLiteral("Text before each code."), QStringLiteral("TEXT"), QString()},
        {QStringLiteral("fim"), QStringLiteral("Text after each code (default \\r)."), QStringLiteral("TEXT"), QStringLiteral("\\r")},
        {QStringLiteral("intervalo"), QStringLiteral("Milliseconds between codes (default 1000)."), QStringLiteral("MS"), QStringLiteral("1000")},
        {QStringLiteral("atraso"), QStringLiteral("Milliseconds before the first code (default 1000)."), QStringLiteral("MS"), QStringLiteral("1000")},
        {QStringLiteral("arquivo"), QStringLiteral("File with one code per line."), QStringLiteral("FILE")},
        {QStringLiteral("link"), QStringLiteral("Also make a symbolic link PATH to the pseudo-terminal."), QStringLiteral("PATH")},
        {QStringLiteral("sair"), QStringLiteral("Exit once every code was sent (default: stay until stopped).")},
    });
    cl.addPositionalArgument(QStringLiteral("codes"), QStringLiteral("Codes to send."), QStringLiteral("[CODE...]"));
    cl.process(app);

    // Both texts go through the escape parser, so the default "\r" for --fim becomes the single
    // byte 13.
    const QByteArray inicio = interpretarEscapes(cl.value(QStringLiteral("inicio")));
    const QByteArray fim = interpretarEscapes(cl.value(QStringLiteral("fim")));
    QStringList codigos = cl.positionalArguments();
    if (cl.isSet(QStringLiteral("arquivo"))) {
        QFile f(cl.value(QStringLiteral("arquivo")));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "vorta-reader-sim: cannot read %s\n", qPrintable(f.fileName()));
            return 2;
        }
        // File codes are trimmed, blank lines skipped, and they are appended after any positional
        // codes.
        for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                codigos << l.trimmed();
    }
    // Standard input is used only when neither the arguments nor the file gave a code.
    const bool daEntrada = codigos.isEmpty();

    PseudoTerminal pty;
    QString erro;
    if (!pty.abrir(&erro)) {
        std::fprintf(stderr, "vorta-reader-sim: %s\n", qPrintable(erro));
        return 2;
    }
    QString link;
    if (cl.isSet(QStringLiteral("link"))) {
        link = cl.value(QStringLiteral("link"));
        // An existing file at the link path is removed first, since QFile::link does not replace
        // one.
        QFile::remove(link);
        if (!QFile::link(pty.caminhoEscravo(), link)) {
            std::fprintf(stderr, "vorta-reader-sim: cannot create link %s\n", qPrintable(link));
            return 2;
        }
    }
    // The path is printed only after the link exists, and stdout is flushed so a parent reading
    // through a pipe gets it at once.
    std::printf("%s\n", qPrintable(pty.caminhoEscravo()));
    std::fflush(stdout);

    std::signal(SIGINT, aoSinal);
    std::signal(SIGTERM, aoSinal);

    auto enviar = [&](const QString& codigo) { pty.escrever(codigoLeitor(inicio, codigo.toLatin1(), fim)); };
    // The terminal's echo of what the station writes back (feedback) is read
    // and dropped so the buffer never fills.
    QSocketNotifier retorno(pty.mestre(), QSocketNotifier::Read);
    // Reading drains the master side; without it the echo would pile up until writes to the
    // terminal block.
    QObject::connect(&retorno, &QSocketNotifier::activated, [&] { pty.ler(); });

    QTimer envio;
    int proximo = 0;
    QSocketNotifier* entrada = nullptr;
    QByteArray linhaEntrada;
    if (!daEntrada) {
        // Each timeout sends one code and restarts the single-shot timer with --intervalo (at
        // least 1 ms). Example with the defaults and three codes: sent at 1 s, 2 s and 3 s; the
        // timeout at 4 s finds none left and, with --sair, quits at 4.5 s; without it the timer is
        // not restarted and the program waits for a signal.
        QObject::connect(&envio, &QTimer::timeout, [&] {
            if (proximo < codigos.size()) {
                enviar(codigos[proximo++]);
                envio.start(qMax(1, cl.value(QStringLiteral("intervalo")).toInt()));
            } else if (cl.isSet(QStringLiteral("sair"))) {
                // Let the station read the last code before the device goes.
                QTimer::singleShot(500, &app, &QCoreApplication::quit);
            }
        });
        envio.setSingleShot(true);
        // The first timeout uses --atraso, clamped to zero or more.
        envio.start(qMax(0, cl.value(QStringLiteral("atraso")).toInt()));
    } else {
        // Parented to the application, so it is deleted along with it.
        entrada = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
        QObject::connect(entrada, &QSocketNotifier::activated, [&] {
            char buf[512];
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            // At end of input or on error the notifier is disabled, otherwise it would keep firing
            // on the closed descriptor.
            if (n <= 0) {
                entrada->setEnabled(false);
                if (cl.isSet(QStringLiteral("sair")))
                    QTimer::singleShot(500, &app, &QCoreApplication::quit);
                return;
            }
            // Bytes accumulate until a newline, so a code split across two reads is still sent
            // whole, and each complete line is removed from the buffer once handled.
            linhaEntrada.append(buf, n);
            qsizetype nl;
            while ((nl = linhaEntrada.indexOf('\n')) >= 0) {
                // Trimming also removes the carriage return of a CRLF line, and empty lines send
                // nothing.
                const QString codigo = QString::fromLocal8Bit(linhaEntrada.left(nl)).trimmed();
                linhaEntrada.remove(0, nl + 1);
                if (!codigo.isEmpty())
                    enviar(codigo);
            }
        });
    }

    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (g_parar)
            app.quit();
    });
    // The stop flag is polled every 50 ms.
    vigia.start(50);
    const int rc = app.exec();
    // The symbolic link is removed only after the event loop returns.
    if (!link.isEmpty())
        QFile::remove(link);
    return rc;
}
