#pragma once
// The packet framer component: bound to a serial port (or fed by hand), it
// cuts the port's byte stream into packets with EnquadradorPacotes and emits
// one pacote() per packet. Texts travel as Latin-1, one character per byte,
// so control characters and checksum bytes of scale frames survive.

#include "EnquadradorPacotes.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace vorta {

class PortaSerial;

class PacoteDados : public QObject {
    Q_OBJECT
public:
    explicit PacoteDados(QObject* parent = nullptr);

    // Binds the framer to a port (nullptr detaches it); whatever was pending
    // is dropped.
    void setPorta(PortaSerial* porta);
    PortaSerial* porta() const { return m_porta; }

    QString textoInicio() const { return QString::fromLatin1(m_enquadrador.inicio()); }
    void setTextoInicio(const QString& texto);
    QString textoFim() const { return QString::fromLatin1(m_enquadrador.fim()); }
    void setTextoFim(const QString& texto);
    int tamanho() const { return m_enquadrador.tamanho(); }
    void setTamanho(int tamanho) { m_enquadrador.setTamanho(tamanho); }
    bool incluirTextos() const { return m_enquadrador.incluirDelimitadores(); }
    void setIncluirTextos(bool incluir) { m_enquadrador.setIncluirDelimitadores(incluir); }

    const EnquadradorPacotes& enquadrador() const { return m_enquadrador; }
    EnquadradorPacotes& enquadrador() { return m_enquadrador; }

    void receber(const QByteArray& dados);
    void limpar() { m_enquadrador.limpar(); }

signals:
    void pacote(const QString& texto);

private:
    QPointer<PortaSerial> m_porta;
    QMetaObject::Connection m_conexaoDados;
    QMetaObject::Connection m_conexaoQueda;
    EnquadradorPacotes m_enquadrador;
};

} // namespace vorta
