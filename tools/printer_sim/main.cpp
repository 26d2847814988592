// vorta-printer-sim: a virtual ZPL label printer. It listens on a TCP port
// (like a network printer's 9100) and/or serves a pseudo-terminal (a serial
// or parallel printer), saves each label it receives (the bytes from ^XA to
// ^XZ; one connection may carry several) as a numbered .zpl file, and keeps
// every byte received in "recebido.bin" of the same folder.
//
//   vorta-printer-sim [--tcp PORT] [--pty] [--pasta DIR] [--dpmm 8|12|24]
//                     [--modo normal|lento|parado|offline]
//
// Modes, also accepted one per line on standard input while it runs:
//   normal   reads at once;
//   lento    reads 256 bytes every 20 ms (about 12 KB/s);
//   parado   accepts but never reads (a printer with its buffer full);
//   offline  accepts no new TCP connection (they wait unanswered) and takes
//            the pseudo-terminal away; "normal" brings a new one.
//
// Each saved label is also drawn into N.png beside N.zpl (at --dpmm dots per
// millimetre, 8 by default), with the graphics downloaded (~DG) before it, so
// one can see what was printed.
//
// Standard output: "tcp HOST:PORT", "pty PATH", "pasta DIR", then "pronto";
// then "etiqueta N FILE" for each label saved (its picture is there by then),
// and "nao-desenhado N CMD..." when the picture lacks commands it does not
// know.

#include "RenderizadorZPL.h"
#include "SimPty.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

using namespace vorta::sim;
namespace zpl = vorta::zpl;

namespace {

enum class Modo { Normal, Lento, Parado, Offline };

bool modoDoNome(const QString& nome, Modo& m)
{
    static const QHash<QString, Modo> nomes{{QStringLiteral("normal"), Modo::Normal},
                                            {QStringLiteral("lento"), Modo::Lento},
                                            {QStringLiteral("parado"), Modo::Parado},
                                            {QStringLiteral("offline"), Modo::Offline}};
    const auto it = nomes.find(nome.trimmed().toLower());
    if (it == nomes.end())
        return false;
    m = *it;
    return true;
}

void linha(const QString& s)
{
    std::printf("%s\n", qPrintable(s));
    std::fflush(stdout);
}

class Impressora : public QObject {
public:
    Impressora(QString pasta, int pontosPorMm)
        : m_pasta(std::move(pasta)), m_pontosPorMm(pontosPorMm), m_bruto(QDir(m_pasta).filePath(QStringLiteral("recebido.bin")))
    {
        m_bruto.open(QIODevice::WriteOnly | QIODevice::Append);
        // A folder kept from an earlier run (the demo's) goes on numbering
        // after its last label instead of writing over it.
        for (const QString& f : QDir(m_pasta).entryList({QStringLiteral("*.zpl")}, QDir::Files)) {
            bool ok = false;
            const int n = f.chopped(4).toInt(&ok);
            if (ok && n > m_numero)
                m_numero = n;
        }
        m_lento.setInterval(20);
        connect(&m_lento, &QTimer::timeout, this, &Impressora::lerLento);
    }

    bool ouvir(const QHostAddress& host, quint16 porta)
    {
        m_host = host;
        if (!m_servidor.listen(host, porta))
            return false;
        m_porta = m_servidor.serverPort();
        connect(&m_servidor, &QTcpServer::newConnection, this, &Impressora::aceitar);
        ajustarBufferRecepcao();
        return true;
    }
    quint16 porta() const { return m_porta; }

    bool abrirPty(QString* erro)
    {
        m_pty = std::make_unique<PseudoTerminal>();
        if (!m_pty->abrir(erro))
            return false;
        m_notificador = std::make_unique<QSocketNotifier>(m_pty->mestre(), QSocketNotifier::Read);
        connect(m_notificador.get(), &QSocketNotifier::activated, this, [this] { lerPty(1 << 16); });
        m_notificador->setEnabled(m_modo == Modo::Normal);
        return true;
    }
    QString caminhoPty() const { return m_pty ? m_pty->caminhoEscravo() : QString(); }
    bool usaPty() const { return m_usaPty; }
    void setUsaPty(bool s) { m_usaPty = s; }

    void definirModo(Modo m)
    {
        const Modo antes = m_modo;
        m_modo = m;
        if (m_servidor.isListening() || m_porta) {
            if (m == Modo::Offline)
                ficarOffline();
            else if (antes == Modo::Offline)
                voltarOnline();
            ajustarBufferRecepcao();
        }
        if (m_usaPty) {
            if (m == Modo::Offline) {
                m_notificador.reset();
                m_pty.reset();
            } else if (!m_pty) {
                QString erro;
                if (abrirPty(&erro))
                    linha(QStringLiteral("pty ") + caminhoPty());
            }
            if (m_notificador)
                m_notificador->setEnabled(m == Modo::Normal);
        }
        for (const auto& c : m_clientes)
            if (c)
                c->setReadBufferSize(m == Modo::Normal ? 0 : 256);
        if (m == Modo::Lento)
            m_lento.start();
        else
            m_lento.stop();
        if (m == Modo::Normal)
            for (const auto& c : m_clientes)
                if (c)
                    receber(c.get(), c->readAll());
        linha(QStringLiteral("modo ") + nomeModo());
    }

private:
    QString nomeModo() const
    {
        switch (m_modo) {
        case Modo::Normal: return QStringLiteral("normal");
        case Modo::Lento: return QStringLiteral("lento");
        case Modo::Parado: return QStringLiteral("parado");
        case Modo::Offline: return QStringLiteral("offline");
        }
        return QString();
    }

    // A printer with a full buffer takes no more: the kernel must not take
    // megabytes on its behalf either.
    void ajustarBufferRecepcao()
    {
        if (m_modo == Modo::Parado && m_servidor.isListening()) {
            const int tamanho = 4096;
            ::setsockopt(int(m_servidor.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &tamanho, sizeof tamanho);
        }
    }

    // No accept, a backlog of none and the queue filled by our own
    // connections: the kernel drops the next SYNs, so a client's connect
    // waits unanswered, as with a printer that is switched off.
    void ficarOffline()
    {
        m_servidor.close();
        for (auto& c : m_clientes)
            if (c)
                c->abort();
        m_clientes.clear();
        m_surdo = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int um = 1;
        ::setsockopt(m_surdo, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(m_porta);
        a.sin_addr.s_addr = htonl(m_host.toIPv4Address());
        if (::bind(m_surdo, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_surdo, 0) != 0) {
            linha(QStringLiteral("erro offline"));
            return;
        }
        for (int i = 0; i < 2; ++i) {
            const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
            m_enchimento.push_back(s);
        }
    }

    void voltarOnline()
    {
        for (int s : m_enchimento)
            ::close(s);
        m_enchimento.clear();
        if (m_surdo >= 0)
            ::close(m_surdo);
        m_surdo = -1;
        if (!m_servidor.listen(m_host, m_porta))
            linha(QStringLiteral("erro ") + m_servidor.errorString());
    }

    void aceitar()
    {
        while (QTcpSocket* c = m_servidor.nextPendingConnection()) {
            m_clientes.append(c);
            if (m_modo != Modo::Normal)
                c->setReadBufferSize(256);
            connect(c, &QTcpSocket::readyRead, this, [this, c] {
                if (m_modo == Modo::Normal)
                    receber(c, c->readAll());
            });
            connect(c, &QTcpSocket::disconnected, this, [this, c] {
                receber(c, c->readAll());  // what had arrived before the end
                // A download sent on a connection of its own ends with it.
                guardarDownloads(m_pendente.value(c));
                m_pendente.remove(c);
                m_clientes.removeAll(c);
                c->deleteLater();
            });
        }
    }

    void lerLento()
    {
        for (const auto& c : m_clientes)
            if (c && c->bytesAvailable() > 0)
                receber(c.get(), c->read(256));
        if (m_pty)
            lerPty(256);
    }

    void lerPty(int maximo)
    {
        QByteArray b(maximo, Qt::Uninitialized);
        const ssize_t n = ::read(m_pty->mestre(), b.data(), size_t(maximo));
        if (n > 0) {
            b.resize(n);
            receber(m_pty.get(), b);
        }
    }

    // Saves every complete label of this source's stream.
    void receber(const void* origem, const QByteArray& dados)
    {
        if (dados.isEmpty())
            return;
        m_bruto.write(dados);
        m_bruto.flush();
        QByteArray& b = m_pendente[origem];
        b += dados;
        for (;;) {
            const qsizetype ini = indice(b, "^XA", 0);
            if (ini < 0) {
                // A graphic download (~DG) waits whole for the label that uses it.
                const qsizetype dg = indiceDownload(b);
                if (dg >= 0 && b.size() - dg <= kDownloadsMaximo)
                    b.remove(0, dg);
                else
                    b = b.right(2);  // may be the start of the next ^XA
                return;
            }
            guardarDownloads(b.left(ini));
            const qsizetype fim = indice(b, "^XZ", ini + 3);
            if (fim < 0) {
                b.remove(0, ini);
                return;
            }
            salvar(b.mid(ini, fim + 3 - ini));
            b.remove(0, fim + 3);
        }
    }

    static constexpr qsizetype kDownloadsMaximo = 16 * 1024 * 1024;

    static qsizetype indiceDownload(const QByteArray& b)
    {
        for (qsizetype i = b.indexOf('~'); i >= 0 && i + 2 < b.size(); i = b.indexOf('~', i + 1))
            if (qstrnicmp(b.constData() + i, "~DG", 3) == 0)
                return i;
        return -1;
    }

    // The printer's graphic memory: downloads are kept (the newest when it
    // overflows) and drawn before each label's picture.
    void guardarDownloads(const QByteArray& antes)
    {
        const qsizetype dg = indiceDownload(antes);
        if (dg < 0)
            return;
        if (m_downloads.size() + antes.size() - dg > kDownloadsMaximo)
            m_downloads.clear();
        m_downloads += antes.mid(dg);
    }

    void desenhar(const QByteArray& etiqueta, const QString& base)
    {
        const zpl::ResultadoRenderizacao r =
            zpl::renderizar(m_downloads + etiqueta, zpl::OpcoesRenderizacao{m_pontosPorMm, 0, 0});
        if (zpl::gravarPng(r, base).isEmpty())
            linha(QStringLiteral("erro gravando ") + base + QStringLiteral(".png"));
        if (!r.desconhecidos.isEmpty())
            linha(QStringLiteral("nao-desenhado %1 %2").arg(m_numero).arg(r.desconhecidos.join(QLatin1Char(' '))));
    }

    static qsizetype indice(const QByteArray& b, const char* comando, qsizetype de)
    {
        for (qsizetype i = b.indexOf('^', de); i >= 0 && i + 2 < b.size(); i = b.indexOf('^', i + 1))
            if (qstrnicmp(b.constData() + i, comando, 3) == 0)
                return i;
        return -1;
    }

    void salvar(const QByteArray& etiqueta)
    {
        ++m_numero;
        const QString nome = QDir(m_pasta).filePath(QStringLiteral("%1.zpl").arg(m_numero, 4, 10, QLatin1Char('0')));
        QFile f(nome + QStringLiteral(".parcial"));
        bool ok = f.open(QIODevice::WriteOnly) && f.write(etiqueta) == etiqueta.size() && f.flush();
        f.close();
        // The picture first: whoever finds the .zpl finds its picture too.
        if (ok)
            desenhar(etiqueta, nome.chopped(4));
        ok = ok && QFile::rename(f.fileName(), nome);  // a reader never sees half a label
        if (ok) {
            linha(QStringLiteral("etiqueta %1 %2").arg(m_numero).arg(nome));
        } else {
            linha(QStringLiteral("erro gravando ") + nome);
        }
    }

    QString m_pasta;
    int m_pontosPorMm = 8;
    QByteArray m_downloads;
    QFile m_bruto;
    Modo m_modo = Modo::Normal;
    QHostAddress m_host;
    quint16 m_porta = 0;
    QTcpServer m_servidor;
    QList<QPointer<QTcpSocket>> m_clientes;
    QHash<const void*, QByteArray> m_pendente;
    std::unique_ptr<PseudoTerminal> m_pty;
    std::unique_ptr<QSocketNotifier> m_notificador;
    bool m_usaPty = false;
    QTimer m_lento;
    int m_surdo = -1;
    std::vector<int> m_enchimento;
    int m_numero = 0;
};

volatile std::sig_atomic_t g_parar = 0;
void aoSinal(int) { g_parar = 1; }

int falhar(const QString& msg)
{
    std::fprintf(stderr, "vorta-printer-sim: %s\n", qPrintable(msg));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures need Qt Gui but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("vorta-printer-sim"));
    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral("Virtual ZPL label printer."));
    cl.addHelpOption();
    cl.addOptions({
        {QStringLiteral("tcp"), QStringLiteral("Listen on TCP PORT (0 = any free port)."), QStringLiteral("PORT")},
        {QStringLiteral("host"), QStringLiteral("Address to listen on (default 127.0.0.1)."), QStringLiteral("ADDR"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("pty"), QStringLiteral("Serve a pseudo-terminal.")},
        {QStringLiteral("pasta"), QStringLiteral("Folder for the received labels (default: a new temporary folder)."), QStringLiteral("DIR")},
        {QStringLiteral("modo"), QStringLiteral("normal, lento, parado or offline."), QStringLiteral("MODE"), QStringLiteral("normal")},
        {QStringLiteral("dpmm"), QStringLiteral("Dots per millimetre of the label pictures: 8, 12 or 24 (default 8)."), QStringLiteral("N"), QStringLiteral("8")},
    });
    cl.process(app);
    if (!cl.isSet(QStringLiteral("tcp")) && !cl.isSet(QStringLiteral("pty")))
        return falhar(QStringLiteral("give --tcp PORT and/or --pty"));
    Modo modo;
    if (!modoDoNome(cl.value(QStringLiteral("modo")), modo))
        return falhar(QStringLiteral("unknown mode ") + cl.value(QStringLiteral("modo")));

    QString pasta = cl.value(QStringLiteral("pasta"));
    if (pasta.isEmpty()) {
        QTemporaryDir t(QDir::temp().filePath(QStringLiteral("vorta-etiquetas-XXXXXX")));
        if (!t.isValid())
            return falhar(QStringLiteral("cannot create a folder"));
        t.setAutoRemove(false);  // the labels are the point
        pasta = t.path();
    } else if (!QDir().mkpath(pasta)) {
        return falhar(QStringLiteral("cannot create ") + pasta);
    }
    pasta = QDir(pasta).absolutePath();

    std::signal(SIGINT, aoSinal);
    std::signal(SIGTERM, aoSinal);
    std::signal(SIGPIPE, SIG_IGN);

    const int dpmm = cl.value(QStringLiteral("dpmm")).toInt();
    if (dpmm != 8 && dpmm != 12 && dpmm != 24)
        return falhar(QStringLiteral("--dpmm must be 8, 12 or 24"));
    Impressora impressora(pasta, dpmm);
    if (cl.isSet(QStringLiteral("tcp"))) {
        if (!impressora.ouvir(QHostAddress(cl.value(QStringLiteral("host"))), quint16(cl.value(QStringLiteral("tcp")).toUInt())))
            return falhar(QStringLiteral("cannot listen on port ") + cl.value(QStringLiteral("tcp")));
        linha(QStringLiteral("tcp %1:%2").arg(cl.value(QStringLiteral("host"))).arg(impressora.porta()));
    }
    if (cl.isSet(QStringLiteral("pty"))) {
        impressora.setUsaPty(true);
        QString erro;
        if (!impressora.abrirPty(&erro))
            return falhar(erro);
        linha(QStringLiteral("pty ") + impressora.caminhoPty());
    }
    linha(QStringLiteral("pasta ") + pasta);
    if (modo != Modo::Normal)
        impressora.definirModo(modo);
    linha(QStringLiteral("pronto"));

    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, [&] {
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            entrada.setEnabled(false);  // no more commands; keep printing
            return;
        }
        for (const QByteArray& l : QByteArray(buf, int(n)).split('\n')) {
            Modo m;
            if (!l.trimmed().isEmpty() && modoDoNome(QString::fromLatin1(l), m))
                impressora.definirModo(m);
        }
    });
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (g_parar)
            app.quit();
    });
    vigia.start(100);
    return app.exec();
}
