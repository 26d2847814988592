#pragma once
// The serial-port component of the station: a port named the station's way
// ("COM3", mapped to a device by MapaPortas) over QSerialPort, with its line
// settings, exclusive opening and its basic settings kept in an INI file.
//
// Opening is exclusive, as the stations expect: besides Qt's own lock file
// the open descriptor holds an flock(2) lock, so another component of this
// program, or another program that locks the device, finds the port busy.
//
// When the device goes away while open (USB unplugged, the pseudo-terminal's
// other side closed) the port closes itself and emits desconectado(); the
// partial data it held is dropped.

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

namespace vorta {

class PortaSerial : public QObject {
    Q_OBJECT
public:
    enum class BitsParada { Um, UmEMeio, Dois };
    Q_ENUM(BitsParada)

    explicit PortaSerial(QObject* parent = nullptr);
    ~PortaSerial() override;

    // The station's name of the port ("COM3", or a device path).
    QString nomePorta() const { return m_nome; }
    void setNomePorta(const QString& nome);
    QString caminho() const;

    int bitsSegundos() const { return m_bitsSegundos; }
    void setBitsSegundos(int bits);
    int bitsDados() const { return m_bitsDados; }
    void setBitsDados(int bits); // 5 to 8; others are ignored
    BitsParada bitsParada() const { return m_bitsParada; }
    void setBitsParada(BitsParada bits);
    QSerialPort::Parity paridade() const { return m_paridade; }
    void setParidade(QSerialPort::Parity paridade);
    QSerialPort::FlowControl controleFluxo() const { return m_controleFluxo; }
    void setControleFluxo(QSerialPort::FlowControl controle);

    // Opens for reading and writing; false (with ultimoErro()) when the
    // device is missing, busy or refuses the settings.
    bool abrir();
    void fechar();
    bool conectado() const;
    void limparBuffers();
    // Reads what the device has sent by now and delivers it to
    // dadosRecebidos at once, without waiting: for a caller that kept the
    // port's read event from running (it was running in it).
    void entregarDisponivel();
    qint64 escrever(const QByteArray& dados);
    // Waits up to esperaMs for data and reads at most `maximo` bytes, for
    // probing a port; data read here is not delivered to dadosRecebidos.
    QByteArray lerDireto(int esperaMs, qint64 maximo);
    QString ultimoErro() const { return m_erro; }

    // Basic settings (port name, baud rate, data bits, stop bits, parity,
    // flow control) in an INI file, group [PortaSerial].
    bool gravarConfiguracao(const QString& arquivo) const;
    bool carregarConfiguracao(const QString& arquivo);

signals:
    void dadosRecebidos(const QByteArray& dados);
    void desconectado();

private:
    void aplicarLinha();
    void aoLer();
    void aoErro(QSerialPort::SerialPortError erro);

    QSerialPort m_porta;
    QString m_nome;
    int m_bitsSegundos = 9600;
    int m_bitsDados = 8;
    BitsParada m_bitsParada = BitsParada::Um;
    QSerialPort::Parity m_paridade = QSerialPort::NoParity;
    QSerialPort::FlowControl m_controleFluxo = QSerialPort::NoFlowControl;
    bool m_leituraDireta = false;
    bool m_fechamentoPendente = false;
    QString m_erro;
};

} // namespace vorta
