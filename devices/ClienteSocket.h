#pragma once
// The asynchronous TCP client of a network scale. Connection errors are
// kept (ultimoErro) but never raised or shown: the station routines decide
// what the operator sees. Received bytes go through a packet framer; with
// no start, stop or size set every read is one packet, otherwise frames
// split or joined by the network still arrive one per packet.

#include "EnquadradorPacotes.h"

#include <QObject>
#include <QString>
#include <QTcpSocket>

namespace vorta {

class ClienteSocket : public QObject {
    Q_OBJECT
public:
    explicit ClienteSocket(QObject* parent = nullptr);
    ~ClienteSocket() override;

    QString host() const { return m_host; }
    void setHost(const QString& host) { m_host = host; }
    int porta() const { return m_porta; }
    void setPorta(int porta) { m_porta = porta; }

    // Starts connecting (returns at once).
    void ativar();
    // True once the connection is established and until it drops.
    bool ativo() const;
    bool resolvendoNome() const;
    void cancelarResolucao();
    void fechar();
    qint64 escrever(const QByteArray& dados);
    QString ultimoErro() const { return m_erro; }

    QString textoInicio() const { return QString::fromLatin1(m_enquadrador.inicio()); }
    void setTextoInicio(const QString& texto) { m_enquadrador.setInicio(texto.toLatin1()); }
    QString textoFim() const { return QString::fromLatin1(m_enquadrador.fim()); }
    void setTextoFim(const QString& texto) { m_enquadrador.setFim(texto.toLatin1()); }
    void setIncluirTextos(bool incluir) { m_enquadrador.setIncluirDelimitadores(incluir); }
    EnquadradorPacotes& enquadrador() { return m_enquadrador; }

signals:
    void pacote(const QString& texto);
    void conectado();
    void desconectado();

private:
    QTcpSocket m_socket;
    QString m_host;
    int m_porta = 0;
    QString m_erro;
    EnquadradorPacotes m_enquadrador;
};

} // namespace vorta
