/*
 * Wraps a QTcpSocket for a network scale: connecting and dropping both reset the packet framer and
 * are re-emitted as conectado() and desconectado(). Socket errors are only stored as text, and
 * each readyRead is read whole, fed to the framer, and each completed packet is emitted as a
 * Latin-1 pacote(). ativar() connects to the host and port set beforehand, and fechar() aborts and
 * drops any partial frame.
 */
#include "ClienteSocket.h"

namespace vorta {

ClienteSocket::ClienteSocket(QObject* parent) : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        m_enquadrador.limpar();
        emit conectado();
    });
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
        m_enquadrador.limpar();
        emit desconectado();
    });
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        m_erro = m_socket.errorString();
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
        const QByteArray dados = m_socket.readAll();
        for (const QByteArray& p : m_enquadrador.receber(dados))
            emit pacote(QString::fromLatin1(p));
    });
}

ClienteSocket::~ClienteSocket()
{
    m_socket.abort();
}

void ClienteSocket::ativar()
{
    m_erro.clear();
    m_enquadrador.limpar();
    m_socket.connectToHost(m_host, quint16(m_porta));
}

bool ClienteSocket::ativo() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

bool ClienteSocket::resolvendoNome() const
{
    return m_socket.state() == QAbstractSocket::HostLookupState;
}

void ClienteSocket::cancelarResolucao()
{
    if (resolvendoNome())
        m_socket.abort();
}

void ClienteSocket::fechar()
{
    m_socket.abort();
    m_enquadrador.limpar();
}

qint64 ClienteSocket::escrever(const QByteArray& dados)
{
    // Writing is refused with -1 unless connected, so nothing is queued while the host is being
    // looked up or the connection is still being made.
    if (!ativo())
        return -1;
    return m_socket.write(dados);
}

} // namespace vorta
