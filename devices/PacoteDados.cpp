#include "PacoteDados.h"

#include "PortaSerial.h"

namespace vorta {

PacoteDados::PacoteDados(QObject* parent) : QObject(parent) {}

void PacoteDados::setPorta(PortaSerial* porta)
{
    disconnect(m_conexaoDados);
    disconnect(m_conexaoQueda);
    m_enquadrador.limpar();
    m_porta = porta;
    if (!porta)
        return;
    m_conexaoDados = connect(porta, &PortaSerial::dadosRecebidos, this, &PacoteDados::receber);
    // Half a frame from a device that went away must not prefix the first
    // frame after it comes back.
    m_conexaoQueda = connect(porta, &PortaSerial::desconectado, this, &PacoteDados::limpar);
}

void PacoteDados::setTextoInicio(const QString& texto)
{
    m_enquadrador.setInicio(texto.toLatin1());
}

void PacoteDados::setTextoFim(const QString& texto)
{
    m_enquadrador.setFim(texto.toLatin1());
}

void PacoteDados::receber(const QByteArray& dados)
{
    const QList<QByteArray> pacotes = m_enquadrador.receber(dados);
    for (const QByteArray& p : pacotes)
        emit pacote(QString::fromLatin1(p));
}

} // namespace vorta
