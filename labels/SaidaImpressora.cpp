/*
 * Sends raw label bytes to a printer named by a short word. The word is looked up in the
 * configuration as impressoras/<word>; if no entry exists, it is read as a conventional name (PRN,
 * GENERIC, COMn, LPTn, host:port). The word resolves to an AlvoImpressora, and enviarAlvo picks
 * the transport: a raw CUPS job, a TCP socket, a serial or other character device, or an appended
 * file. Each non-CUPS target is serialised by a per-target timed mutex keyed by its description,
 * and each blocking step runs on non-blocking descriptors under deadlines built from the
 * configured connection and write times. Internal failures are thrown as Falha and turned into
 * ErroImpressora at the public entry points.
 */
#include "SaidaImpressora.h"

#include "Configuracao.h"
#include "MapaPortas.h"
#include "U_EtiquetaZPL.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cups/cups.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <linux/sockios.h>
#include <map>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace vorta {

// The translated message names only the port word the caller gave; the technical cause is kept
// apart in m_detalhe.
ErroImpressora::ErroImpressora(const QString& porta, QString detalhe)
    : Erro(QCoreApplication::translate("vorta::SaidaImpressora", "Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta))
    , m_detalhe(std::move(detalhe))
{
}

QString AlvoImpressora::descricao() const
{
    switch (tipo) {
    case Tipo::Cups:
        if (!destino.isEmpty())
            return QStringLiteral("cups:") + destino;
        // With no named queue, the text shows either the default queue or the substring being
        // searched for, e.g. "cups:*generic*".
        return filaContendo.isEmpty() ? QStringLiteral("cups:(padrão)") : QStringLiteral("cups:*%1*").arg(filaContendo);
    case Tipo::Tcp: return QStringLiteral("tcp:%1:%2").arg(destino).arg(porta);
    case Tipo::Serial: return QStringLiteral("serial:") + destino;
    case Tipo::Dispositivo: return QStringLiteral("dispositivo:") + destino;
    case Tipo::Arquivo: return QStringLiteral("arquivo:") + destino;
    }
    return QString();
}

OpcoesSaidaImpressora opcoesSaidaImpressora()
{
    OpcoesSaidaImpressora o;
    // A configured value that is not a number, or is zero or negative, leaves the field at its
    // default.
    auto inteiro = [](const char* chave, int padrao) {
        bool ok = false;
        const int v = configuracao(QLatin1String(chave), padrao).toInt(&ok);
        return ok && v > 0 ? v : padrao;
    };
    o.tempoConexaoMs = inteiro("impressao/tempoConexaoMs", o.tempoConexaoMs);
    o.tempoEscritaMs = inteiro("impressao/tempoEscritaMs", o.tempoEscritaMs);
    o.permitirArquivo = configuracao(QStringLiteral("impressao/permitirArquivo"), false).toBool();
    o.inserirCI28 = configuracao(QStringLiteral("impressao/inserirCI28"), true).toBool();
    return o;
}

// Each byte counts as ten bit times on the line, and the deadline is 1.5 times that plus 5000 ms,
// capped at one hour and never below minimoMs. For 1000 bytes at 9600 baud: 10,000,000 / 9600 =
// 1041 ms, then 1041 + 520 + 5000 = 6561 ms. An unknown speed (0) or empty data gives minimoMs.
int prazoEscritaSerialMs(qint64 bytes, qint64 baud, int minimoMs)
{
    constexpr qint64 umaHora = 60LL * 60 * 1000;
    if (baud <= 0 || bytes <= 0)
        return minimoMs;
    // Capped before the sum, so a huge size can't overflow.
    const qint64 linhaMs = std::min(bytes, umaHora * 1000) * 10 * 1000 / baud;
    const qint64 prazo = std::min(linhaMs + linhaMs / 2 + 5000, umaHora);
    return int(std::max<qint64>(prazo, minimoMs));
}

namespace {

using Relogio = std::chrono::steady_clock;

// The technical cause of a failed send; the public functions turn it into
// the operator's message.
struct Falha {
    // Thrown through falhar by every internal step; each public function that can reach falhar
    // catches it and rethrows it as ErroImpressora.
    QString detalhe;
};

[[noreturn]] void falhar(const QString& detalhe)
{
    throw Falha{detalhe};
}

QString textoErrno(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}

// Splits at the first colon into scheme and rest; only the rest is trimmed, and the scheme
// comparison is case-sensitive. For tcp, the port defaults to 9100 and IPv6 literals lose their
// brackets: "tcp:[fe80::1]:9100" gives destino "fe80::1" and porta 9100, while port 0 or a
// six-digit port is refused.
AlvoImpressora alvoDoTexto(const QString& valor)
{
    AlvoImpressora a;
    const qsizetype dp = valor.indexOf(u':');
    const QString esquema = dp < 0 ? valor : valor.left(dp);
    const QString resto = dp < 0 ? QString() : valor.mid(dp + 1).trimmed();
    if (esquema == QLatin1String("cups")) {
        a.tipo = AlvoImpressora::Tipo::Cups;
        a.destino = resto;
        return a;
    }
    if (esquema == QLatin1String("tcp")) {
        static const QRegularExpression re(QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[^:\\s]+)(?::([0-9]{1,5}))?$"));
        const auto m = re.match(resto);
        const int porta = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : 9100;
        if (!m.hasMatch() || porta < 1 || porta > 65535)
            falhar(QStringLiteral("endereço TCP inválido \"%1\"").arg(resto));
        a.tipo = AlvoImpressora::Tipo::Tcp;
        a.destino = m.captured(1);
        if (a.destino.startsWith(u'['))
            a.destino = a.destino.mid(1, a.destino.size() - 2);
        a.porta = quint16(porta);
        return a;
    }
    // serial needs a non-empty rest, and dispositivo and arquivo need an absolute path; anything
    // else falls through to the error below.
    if (esquema == QLatin1String("serial") && !resto.isEmpty()) {
        a.tipo = AlvoImpressora::Tipo::Serial;
        a.destino = caminhoDispositivo(resto);
        return a;
    }
    if ((esquema == QLatin1String("dispositivo") || esquema == QLatin1String("arquivo")) && resto.startsWith(u'/')) {
        a.tipo = esquema == QLatin1String("arquivo") ? AlvoImpressora::Tipo::Arquivo : AlvoImpressora::Tipo::Dispositivo;
        a.destino = resto;
        return a;
    }
    falhar(QStringLiteral("destino de impressora inválido \"%1\" (use cups:, tcp:, serial:, dispositivo: ou arquivo:)").arg(valor));
}

// A configured entry wins over any built-in reading of the word, so an installation can remap even
// PRN or COM1.
AlvoImpressora resolver(const QString& palavraDada)
{
    const QString palavra = palavraDada.trimmed();
    if (palavra.isEmpty())
        falhar(QStringLiteral("nenhuma porta de impressora informada"));
    QString chave = palavra;
    // For example, "LPT/1" and "LPT\1" are both looked up as impressoras/LPT_1.
    chave.replace(u'/', u'_').replace(u'\\', u'_');
    const QString valor = configuracao(QStringLiteral("impressoras/") + chave).toString().trimmed();
    if (!valor.isEmpty())
        return alvoDoTexto(valor);

    AlvoImpressora a;
    if (palavra == QLatin1String("PRN") || palavra == QLatin1String("TSPRN"))
        return a;  // the CUPS default destination
    // GENERIC, in any letter case, means the first CUPS queue whose name contains "generic".
    if (palavra.compare(QLatin1String("GENERIC"), Qt::CaseInsensitive) == 0) {
        a.filaContendo = QStringLiteral("generic");
        return a;
    }
    static const QRegularExpression com(QStringLiteral("^COM[0-9]{1,3}$"), QRegularExpression::CaseInsensitiveOption);
    if (com.match(palavra).hasMatch()) {
        a.tipo = AlvoImpressora::Tipo::Serial;
        a.destino = caminhoDispositivo(palavra);
        return a;
    }
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9][0-9]?)$"), QRegularExpression::CaseInsensitiveOption);
    if (const auto m = lpt.match(palavra); m.hasMatch()) {
        a.tipo = AlvoImpressora::Tipo::Dispositivo;
        // LPTn maps to the USB printer node numbered from zero: LPT1 becomes /dev/usb/lp0, and
        // LPT12 becomes /dev/usb/lp11.
        a.destino = QStringLiteral("/dev/usb/lp%1").arg(m.captured(1).toInt() - 1);
        return a;
    }
    // Only a host name or bracketed IPv6 literal with an explicit port is taken as TCP here. A
    // bare host name reaches the error below, which names the configuration key to set.
    static const QRegularExpression hostPorta(QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9][A-Za-z0-9.-]*):[0-9]{1,5}$"));
    if (hostPorta.match(palavra).hasMatch())
        return alvoDoTexto(QStringLiteral("tcp:") + palavra);
    falhar(QStringLiteral("a porta \"%1\" não está configurada (impressoras/%2 em %3)")
               .arg(palavra, chave, arquivoConfiguracao()));
}

// ---- the lock of each target -------------------------------------------

std::timed_mutex& travaDoAlvo(const QString& chave)
{
    // Entries are created on first use and never removed, so the returned reference stays valid
    // after guarda is released. guarda protects only the map, not the send itself.
    static std::mutex guarda;
    static std::map<QString, std::unique_ptr<std::timed_mutex>> travas;
    std::lock_guard g(guarda);
    auto& t = travas[chave];
    if (!t)
        t = std::make_unique<std::timed_mutex>();
    return *t;
}

// ---- descriptors with deadlines ------------------------------------------

class Descritor {
public:
    // Owns one file descriptor and closes it on destruction, so each throw in the senders closes
    // whatever was opened.
    explicit Descritor(int fd = -1) : m_fd(fd) {}
    ~Descritor() { fechar(); }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int fd() const { return m_fd; }
    // Closes the current descriptor before taking the new one.
    void trocar(int fd)
    {
        fechar();
        m_fd = fd;
    }
    // Hands the descriptor out without closing it; enviarTcp uses this to move a connected socket
    // from the per-address attempt into the one it keeps.
    int liberar()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Returns the error of close(), 0 when it went well.
    int fechar()
    {
        int e = 0;
        // m_fd is reset even when close() fails, so the same descriptor is never closed twice.
        if (m_fd >= 0 && ::close(m_fd) != 0)
            e = errno;
        m_fd = -1;
        return e;
    }

private:
    int m_fd;
};

// Milliseconds left until limite, clamped to 0..3,600,000 so the value fits poll()'s int timeout.
// A result of 0 means the deadline has passed.
int msAte(Relogio::time_point limite)
{
    const auto r = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Relogio::now()).count();
    return r <= 0 ? 0 : int(std::min<long long>(r, 1000 * 60 * 60));
}

// Writes all bytes to a non-blocking descriptor before the deadline, and
// gives up sooner when the target takes nothing for `paradoMs` (0: only the
// deadline counts), so a long deadline never keeps a stalled printer.
void escreverTudo(int fd, const QByteArray& bytes, Relogio::time_point limite, int tempoMs, bool socket,
                  int paradoMs = 0)
{
    // A partial write advances feito, EINTR retries at once, EAGAIN waits in poll for room, and
    // any other errno fails. MSG_NOSIGNAL makes a closed socket peer show up as an error instead
    // of a SIGPIPE.
    qsizetype feito = 0;
    auto ultimoAvanco = Relogio::now();
    while (feito < bytes.size()) {
        const size_t resta = size_t(bytes.size() - feito);
        const ssize_t n = socket ? ::send(fd, bytes.constData() + feito, resta, MSG_NOSIGNAL)
                                 : ::write(fd, bytes.constData() + feito, resta);
        if (n > 0) {
            feito += n;
            ultimoAvanco = Relogio::now();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            falhar(QStringLiteral("erro ao enviar dados: %1").arg(textoErrno(errno)));
        pollfd p{fd, POLLOUT, 0};
        int espera = msAte(limite);
        // Example: with the deadline 60 s away, paradoMs 5000 and the last progress 1 s ago, the
        // wait is 4000 ms, and a timeout then reports 5000 ms rather than tempoMs.
        const bool paradaPrimeiro = paradoMs > 0 && msAte(ultimoAvanco + std::chrono::milliseconds(paradoMs)) < espera;
        if (paradaPrimeiro)
            espera = msAte(ultimoAvanco + std::chrono::milliseconds(paradoMs));
        if (espera == 0 || ::poll(&p, 1, espera) == 0)
            falhar(QStringLiteral("a impressora não recebeu os dados em %1 ms (%2 de %3 bytes enviados)")
                       .arg(paradaPrimeiro ? paradoMs : tempoMs).arg(feito).arg(bytes.size()));
        // An error, hang-up or invalid descriptor reported by poll stops the send at once, with
        // the count sent so far.
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
            falhar(QStringLiteral("a impressora fechou a conexão (%1 de %2 bytes enviados)").arg(feito).arg(bytes.size()));
    }
}

// Waits until what the kernel still holds for the peer (ioctl `pedido`:
// SIOCOUTQ for a socket, TIOCOUTQ for a terminal) has left, before the
// deadline; and, with `paradoMs`, while it keeps going down at least that often.
bool esvaziar(int fd, unsigned long pedido, Relogio::time_point limite, int paradoMs = 0)
{
    // anterior starts at -1 so the first reading counts as progress. Later readings count only
    // when the queue shrank, so a queue stuck at the same size runs into paradoMs.
    int anterior = -1;
    auto ultimoAvanco = Relogio::now();
    for (;;) {
        int pendente = 0;
        // A failed ioctl counts as drained, just like an empty queue, so the function returns
        // false only when a deadline passes.
        if (::ioctl(fd, pedido, &pendente) != 0 || pendente <= 0)
            return true;
        if (anterior < 0 || pendente < anterior) {
            anterior = pendente;
            ultimoAvanco = Relogio::now();
        }
        if (msAte(limite) == 0)
            return false;
        if (paradoMs > 0 && msAte(ultimoAvanco + std::chrono::milliseconds(paradoMs)) == 0)
            return false;
        ::poll(nullptr, 0, 5);
    }
}

// Resolves the host with getaddrinfo, then tries each address in turn with a non-blocking connect.
// All attempts share one connection deadline, so a slow first address uses up time from the next.
// The last error seen is the one the failure message reports.
void enviarTcp(const AlvoImpressora& a, const QByteArray& bytes, const OpcoesSaidaImpressora& o)
{
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    dica.ai_flags = AI_NUMERICSERV;
    addrinfo* lista = nullptr;
    const QByteArray host = a.destino.toUtf8(), servico = QByteArray::number(a.porta);
    if (const int e = ::getaddrinfo(host.constData(), servico.constData(), &dica, &lista); e != 0)
        falhar(QStringLiteral("endereço %1 desconhecido: %2").arg(a.destino, QString::fromLocal8Bit(::gai_strerror(e))));
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> guardaLista(lista, &::freeaddrinfo);

    const auto limiteConexao = Relogio::now() + std::chrono::milliseconds(o.tempoConexaoMs);
    Descritor s;
    QString ultimo = QStringLiteral("sem endereço");
    // The loop stops at the first address that connects, because s then holds a descriptor.
    for (addrinfo* ai = lista; ai && s.fd() < 0; ai = ai->ai_next) {
        Descritor c(::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol));
        if (c.fd() < 0) {
            ultimo = textoErrno(errno);
            continue;
        }
        if (::connect(c.fd(), ai->ai_addr, ai->ai_addrlen) != 0) {
            if (errno != EINPROGRESS) {
                ultimo = textoErrno(errno);
                continue;
            }
            pollfd p{c.fd(), POLLOUT, 0};
            const int espera = msAte(limiteConexao);
            if (espera == 0 || ::poll(&p, 1, espera) == 0) {
                ultimo = QStringLiteral("sem resposta em %1 ms").arg(o.tempoConexaoMs);
                continue;
            }
            // Once poll reports the socket writable, SO_ERROR tells whether the pending connect
            // succeeded.
            int erro = 0;
            socklen_t tam = sizeof erro;
            ::getsockopt(c.fd(), SOL_SOCKET, SO_ERROR, &erro, &tam);
            if (erro != 0) {
                ultimo = textoErrno(erro);
                continue;
            }
        }
        // c hands its descriptor to s, so c's destructor does not close it.
        s.trocar(c.liberar());
    }
    if (s.fd() < 0)
        falhar(QStringLiteral("sem conexão com %1:%2: %3").arg(a.destino).arg(a.porta).arg(ultimo));

    // Writing and draining share one deadline of tempoEscritaMs, counted from the end of the
    // connect. shutdown(SHUT_WR) between them ends the stream, then SIOCOUTQ is polled until no
    // unacknowledged bytes remain.
    const auto limite = Relogio::now() + std::chrono::milliseconds(o.tempoEscritaMs);
    escreverTudo(s.fd(), bytes, limite, o.tempoEscritaMs, true);
    ::shutdown(s.fd(), SHUT_WR);
    // Sent is not printed: wait until the printer has acknowledged every byte.
    if (!esvaziar(s.fd(), SIOCOUTQ, limite))
        falhar(QStringLiteral("a impressora não confirmou o recebimento em %1 ms").arg(o.tempoEscritaMs));
    s.fechar();
}

// The line speed termios reports, in bits per second; 0 when unknown.
qint64 bitsPorSegundo(speed_t v)
{
    // Linear search over the speed constants termios defines. A speed not in the table gives 0,
    // which makes prazoEscritaSerialMs fall back to the configured write time.
    static const std::pair<speed_t, qint64> tabela[] = {
        {B50, 50},         {B75, 75},         {B110, 110},       {B134, 134},       {B150, 150},
        {B200, 200},       {B300, 300},       {B600, 600},       {B1200, 1200},     {B1800, 1800},
        {B2400, 2400},     {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
        {B57600, 57600},   {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600},
    };
    for (const auto& [codigo, bps] : tabela)
        if (codigo == v)
            return bps;
    return 0;
}

// Opens the path write-only and non-blocking, requires a character device and an exclusive flock,
// and for serial targets also takes exclusive terminal mode and sets raw mode before writing.
void enviarDispositivo(const AlvoImpressora& a, const QByteArray& bytes, const OpcoesSaidaImpressora& o)
{
    const bool serial = a.tipo == AlvoImpressora::Tipo::Serial;
    const QByteArray caminho = a.destino.toLocal8Bit();
    // No O_CREAT: a device that is not there is an error, never a new file.
    Descritor d(::open(caminho.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    // EBUSY from open is reported as a busy port; any other error carries the system text.
    if (d.fd() < 0) {
        if (errno == EBUSY)
            falhar(QStringLiteral("porta %1 ocupada por outro programa").arg(a.destino));
        falhar(QStringLiteral("não foi possível abrir %1: %2").arg(a.destino, textoErrno(errno)));
    }
    struct stat st {};
    // A regular file or directory at the path is refused, so a device target never writes into a
    // file.
    if (::fstat(d.fd(), &st) != 0 || !S_ISCHR(st.st_mode))
        falhar(QStringLiteral("%1 não é um dispositivo de caracteres").arg(a.destino));
    // A non-blocking exclusive flock makes a second flock user of the same device fail at once
    // instead of interleaving bytes.
    if (::flock(d.fd(), LOCK_EX | LOCK_NB) != 0)
        falhar(QStringLiteral("porta %1 ocupada por outro programa").arg(a.destino));
    int prazoMs = o.tempoEscritaMs;
    if (serial) {
        // TIOCEXCL makes further opens of the terminal fail until TIOCNXCL below; only EBUSY from
        // this call is treated as an error.
        if (::ioctl(d.fd(), TIOCEXCL) != 0 && errno == EBUSY)
            falhar(QStringLiteral("porta %1 ocupada por outro programa").arg(a.destino));
        termios t {};
        if (::tcgetattr(d.fd(), &t) != 0)
            falhar(QStringLiteral("%1 não é uma porta serial: %2").arg(a.destino, textoErrno(errno)));
        ::cfmakeraw(&t);  // the line's speed is the installation's; bytes go unchanged
        // CLOCAL makes the port ignore modem control lines, and CREAD keeps the receiver enabled.
        t.c_cflag |= CLOCAL | CREAD;
        if (::tcsetattr(d.fd(), TCSANOW, &t) != 0)
            falhar(QStringLiteral("não foi possível configurar %1: %2").arg(a.destino, textoErrno(errno)));
        // The serial deadline grows with the data size and line speed, while o.tempoEscritaMs
        // becomes the allowed stall between moves.
        prazoMs = prazoEscritaSerialMs(bytes.size(), bitsPorSegundo(::cfgetospeed(&t)), o.tempoEscritaMs);
    }
    const auto limite = Relogio::now() + std::chrono::milliseconds(prazoMs);
    try {
        // A line that moves may take its time; one that stops is given up
        // on after the installation's write deadline.
        escreverTudo(d.fd(), bytes, limite, prazoMs, false, o.tempoEscritaMs);
        // For serial lines, the TIOCOUTQ queue must also drain, so success means the bytes left
        // the port, not just the process.
        if (serial && !esvaziar(d.fd(), TIOCOUTQ, limite, o.tempoEscritaMs))
            falhar(QStringLiteral("a porta %1 parou de transmitir os dados (prazo %2 ms, parada de %3 ms)")
                       .arg(a.destino).arg(prazoMs).arg(o.tempoEscritaMs));
    } catch (...) {
        // Whatever is left would make close() wait for a line that does not move.
        if (serial)
            ::tcflush(d.fd(), TCOFLUSH);
        // The original failure is rethrown after the flush, so the caller sees the timeout rather
        // than anything from the flush.
        throw;
    }
    // TIOCNXCL lifts exclusive mode before close; the flock ends with the descriptor.
    if (serial)
        ::ioctl(d.fd(), TIOCNXCL);
    // An error from close() is reported as a failed send.
    if (const int e = d.fechar(); e != 0)
        falhar(QStringLiteral("erro ao fechar %1: %2").arg(a.destino, textoErrno(e)));
}

// Works only with impressao/permitirArquivo set. A missing file is created with mode 0600, and an
// existing one is appended to. O_NOFOLLOW refuses a symbolic link as the last path component.
void enviarArquivo(const AlvoImpressora& a, const QByteArray& bytes, const OpcoesSaidaImpressora& o)
{
    if (!o.permitirArquivo)
        falhar(QStringLiteral("impressão em arquivo não permitida nesta instalação (impressao/permitirArquivo)"));
    const QByteArray caminho = a.destino.toLocal8Bit();
    Descritor d(::open(caminho.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (d.fd() < 0)
        falhar(QStringLiteral("não foi possível abrir %1: %2").arg(a.destino, textoErrno(errno)));
    escreverTudo(d.fd(), bytes, Relogio::now() + std::chrono::milliseconds(o.tempoEscritaMs), o.tempoEscritaMs, false);
    if (const int e = d.fechar(); e != 0)
        falhar(QStringLiteral("erro ao fechar %1: %2").arg(a.destino, textoErrno(e)));
}

// ---- CUPS ------------------------------------------------------------------

int desistir(http_t*, void*)
{
    return 0;  // a request that timed out is not retried
}

QString erroCups()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// Connects to the configured CUPS server within the connection timeout and picks a queue. It then
// creates a job and streams the bytes as one raw document, cancelling the job if any step fails.
void enviarCups(const AlvoImpressora& a, const QByteArray& bytes, const OpcoesSaidaImpressora& o)
{
    // A connection of our own per job: libcups' default connection belongs
    // to the thread, and this one carries the time limits.
    std::unique_ptr<http_t, decltype(&::httpClose)> http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, o.tempoConexaoMs, nullptr),
        &::httpClose);
    if (!http)
        falhar(QStringLiteral("servidor de impressão CUPS %1 inacessível: %2").arg(QString::fromUtf8(cupsServer()), erroCups()));
    // httpSetTimeout takes seconds, so 10000 ms becomes 10.0. With desistir returning 0, a
    // timed-out request fails instead of waiting again.
    httpSetTimeout(http.get(), o.tempoEscritaMs / 1000.0, desistir, nullptr);

    QByteArray fila = a.destino.toUtf8();
    // An explicit destino is used as given. Otherwise filaContendo picks the first queue, not an
    // instance, whose name contains it in any letter case. Failing both, the server's default
    // destination is used.
    if (fila.isEmpty() && !a.filaContendo.isEmpty()) {
        cups_dest_t* dests = nullptr;
        const int n = cupsGetDests2(http.get(), &dests);
        for (int i = 0; i < n && fila.isEmpty(); ++i)
            if (!dests[i].instance && QString::fromUtf8(dests[i].name).contains(a.filaContendo, Qt::CaseInsensitive))
                fila = dests[i].name;
        cupsFreeDests(n, dests);
        if (fila.isEmpty())
            falhar(QStringLiteral("nenhuma fila do CUPS tem \"%1\" no nome").arg(a.filaContendo));
    } else if (fila.isEmpty()) {
        // A null name asks for the default destination; its name is copied into fila before the
        // dest is freed.
        cups_dest_t* padrao = cupsGetNamedDest(http.get(), nullptr, nullptr);
        if (!padrao)
            falhar(QStringLiteral("o CUPS não tem impressora padrão: %1").arg(erroCups()));
        fila = padrao->name;
        cupsFreeDests(1, padrao);
    }

    const int job = cupsCreateJob(http.get(), fila.constData(), "Vorta etiqueta", 0, nullptr);
    if (job <= 0)
        falhar(QStringLiteral("a fila %1 recusou o trabalho: %2").arg(QString::fromUtf8(fila), erroCups()));
    // cupsFinishDocument runs even after an earlier failure. The job counts as sent only when
    // start and write returned HTTP_STATUS_CONTINUE and finish returned no status above
    // IPP_STATUS_OK_CONFLICTING.
    bool ok = cupsStartDocument(http.get(), fila.constData(), job, "etiqueta", CUPS_FORMAT_RAW, 1) == HTTP_STATUS_CONTINUE;
    ok = ok && cupsWriteRequestData(http.get(), bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
    const ipp_status_t fim = cupsFinishDocument(http.get(), fila.constData());
    if (!ok || fim > IPP_STATUS_OK_CONFLICTING) {
        // The error text is taken before cupsCancelJob2 makes its own request.
        const QString erro = erroCups();
        cupsCancelJob2(http.get(), fila.constData(), job, 0);
        falhar(QStringLiteral("a fila %1 não recebeu a etiqueta: %2").arg(QString::fromUtf8(fila), erro));
    }
}

// CUPS jobs skip the local lock. Each other target waits for its lock at most tempoConexaoMs +
// tempoEscritaMs + 1000 ms (e.g. 16,000 ms for 5000 and 10000), then fails as busy. The lock is
// held until the send returns or throws.
void enviarAlvo(const AlvoImpressora& a, const QByteArray& bytes, const OpcoesSaidaImpressora& o)
{
    if (a.tipo == AlvoImpressora::Tipo::Cups)
        return enviarCups(a, bytes, o);  // the spooler orders its own jobs
    std::timed_mutex& trava = travaDoAlvo(a.descricao());
    const auto espera = std::chrono::milliseconds(o.tempoConexaoMs + o.tempoEscritaMs + 1000);
    std::unique_lock guarda(trava, std::defer_lock);
    if (!guarda.try_lock_for(espera))
        falhar(QStringLiteral("porta ocupada: outro envio a %1 não terminou").arg(a.descricao()));
    switch (a.tipo) {
    case AlvoImpressora::Tipo::Tcp: return enviarTcp(a, bytes, o);
    case AlvoImpressora::Tipo::Serial:
    case AlvoImpressora::Tipo::Dispositivo: return enviarDispositivo(a, bytes, o);
    case AlvoImpressora::Tipo::Arquivo: return enviarArquivo(a, bytes, o);
    // A CUPS target returned above; this case only keeps the switch complete.
    case AlvoImpressora::Tipo::Cups: break;
    }
}

} // namespace

// Resolves without sending, turning a Falha into ErroImpressora for the given word.
AlvoImpressora resolverPortaImpressora(const QString& palavra)
{
    try {
        return resolver(palavra);
    } catch (const Falha& f) {
        throw ErroImpressora(palavra, f.detalhe);
    }
}

void enviarBytesImpressora(const QString& palavra, const QByteArray& bytes, const OpcoesSaidaImpressora& opcoes)
{
    QString onde;
    try {
        const AlvoImpressora alvo = resolver(palavra);
        onde = alvo.descricao();
        enviarAlvo(alvo, bytes, opcoes);
    } catch (const Falha& f) {
        throw ErroImpressora(palavra, onde.isEmpty() ? f.detalhe : onde + QStringLiteral(": ") + f.detalhe);
    } catch (const ErroImpressora&) {
        // An ErroImpressora passes through unchanged; other standard exceptions are wrapped with
        // their what() text.
        throw;
    } catch (const std::exception& e) {
        throw ErroImpressora(palavra, QString::fromLocal8Bit(e.what()));
    }
}

// Reads the options from the configuration on every call.
void enviarBytesImpressora(const QString& palavra, const QByteArray& bytes)
{
    enviarBytesImpressora(palavra, bytes, opcoesSaidaImpressora());
}

// Whitespace-only ZPL sends nothing. The third parameter is ignored, and inserirCI28 comes from
// the configuration.
void enviarImpressora(const QString& zpl, const QString& porta, bool /*unicode*/)
{
    if (zpl.trimmed().isEmpty())
        return;
    const OpcoesSaidaImpressora o = opcoesSaidaImpressora();
    enviarBytesImpressora(porta, bytesEtiquetaModelo(zpl, o.inserirCI28), o);
}

// Sends bytesLayoutAntigo's bytes with the options read from the configuration.
void enviarImpressoraLayoutAntigo(const QString& texto, const QString& porta)
{
    enviarBytesImpressora(porta, bytesLayoutAntigo(texto));
}

// Always goes through CUPS, choosing the first queue whose name contains parteNome. A blank name
// is checked inside the try, so it too fails as an ErroImpressora before any connection is made.
void imprimirSpoolerRaw(const QString& parteNome, const QByteArray& bytes)
{
    AlvoImpressora a;
    a.filaContendo = parteNome;
    const OpcoesSaidaImpressora o = opcoesSaidaImpressora();
    try {
        if (parteNome.trimmed().isEmpty())
            falhar(QStringLiteral("nenhum nome de impressora informado"));
        enviarCups(a, bytes, o);
    } catch (const Falha& f) {
        throw ErroImpressora(parteNome, f.detalhe);
    }
}

} // namespace vorta
