/*
 * Opens a pseudo-terminal pair, sets the slave side raw and keeps both descriptors, then writes to
 * and reads from the master without blocking. escrever and ler need a successful abrir first: with
 * the master closed they return -1 or an empty array. fechar runs at the start of abrir, on every
 * failure inside it and in the destructor, so a second abrir replaces the old pair instead of
 * leaking it.
 */
#include "SimPty.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace vorta::sim {

PseudoTerminal::~PseudoTerminal()
{
    fechar();
}

bool PseudoTerminal::abrir(QString* erro)
{
    // Closing first lets abrir be called again on an open terminal; both descriptors go back to -1
    // before the new pair is made.
    fechar();
    // The error text is built from errno before fechar runs, because close can change errno.
    auto falhar = [&](const char* onde) {
        if (erro)
            *erro = QStringLiteral("%1: %2").arg(QLatin1String(onde), QString::fromLocal8Bit(std::strerror(errno)));
        fechar();
        return false;
    };
    m_mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_mestre < 0)
        return falhar("posix_openpt");
    if (::grantpt(m_mestre) != 0 || ::unlockpt(m_mestre) != 0)
        return falhar("grantpt/unlockpt");
    char nome[128] = {};
    if (::ptsname_r(m_mestre, nome, sizeof nome) != 0)
        return falhar("ptsname");
    m_caminho = QString::fromLocal8Bit(nome);
    // Opened non-blocking so the open itself cannot wait on the terminal.
    m_escravo = ::open(nome, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_escravo < 0)
        return falhar("open slave");
    termios t {};
    if (::tcgetattr(m_escravo, &t) != 0)
        return falhar("tcgetattr");
    ::cfmakeraw(&t);
    if (::tcsetattr(m_escravo, TCSANOW, &t) != 0)
        return falhar("tcsetattr");
    // A non-blocking master lets escrever drop what does not fit and lets ler return when nothing
    // is pending; close-on-exec keeps both descriptors out of any program started from this
    // process.
    const int flags = ::fcntl(m_mestre, F_GETFL);
    ::fcntl(m_mestre, F_SETFL, flags | O_NONBLOCK);
    ::fcntl(m_mestre, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_escravo, F_SETFD, FD_CLOEXEC);
    return true;
}

void PseudoTerminal::fechar()
{
    if (m_escravo >= 0)
        ::close(m_escravo);
    if (m_mestre >= 0)
        ::close(m_mestre);
    m_escravo = m_mestre = -1;
}

qint64 PseudoTerminal::escrever(QByteArrayView dados)
{
    if (m_mestre < 0)
        return -1;
    qint64 total = 0;
    while (total < dados.size()) {
        // Loops over partial writes; a full terminal buffer ends the loop with the short count
        // written so far.
        const ssize_t n = ::write(m_mestre, dados.data() + total, size_t(dados.size() - total));
        if (n > 0) {
            total += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    return total;
}

QByteArray PseudoTerminal::ler()
{
    QByteArray r;
    if (m_mestre < 0)
        return r;
    char buf[1024];
    for (;;) {
        // Drains everything pending; the loop ends when read returns 0 or an error other than
        // EINTR, such as nothing left to read.
        const ssize_t n = ::read(m_mestre, buf, sizeof buf);
        if (n > 0) {
            r.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    return r;
}

} // namespace vorta::sim
