/*
 * Drives a QSerialPort under the station's port name, keeping the line settings in members that
 * aplarLinha pushes to the port after every change, on construction, before opening and after
 * loading. abrir resolves the name through caminhoDispositivo, opens read-write and takes an
 * exclusive flock on the descriptor. Incoming bytes go out through dadosRecebidos, except while
 * lerDireto is reading on its own. A resource or read error schedules one close for the next
 * event-loop turn, which emits desconectado. The settings round-trip through an INI group using
 * the texts below.
 */
#include "PortaSerial.h"

#include "MapaPortas.h"

#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include <sys/file.h>

namespace vorta {

namespace {

// Texts written to the INI file. paridadeDoTexto reads them back, so both functions must use the
// same spellings.
const char* textoParidade(QSerialPort::Parity p)
{
    switch (p) {
    case QSerialPort::EvenParity: return "Par";
    case QSerialPort::OddParity: return "Impar";
    case QSerialPort::MarkParity: return "Marca";
    case QSerialPort::SpaceParity: return "Espaco";
    default: return "Nenhum";
    }
}

// Any unknown text, empty included, gives NoParity.
QSerialPort::Parity paridadeDoTexto(const QString& t)
{
    if (t == QLatin1String("Par")) return QSerialPort::EvenParity;
    if (t == QLatin1String("Impar")) return QSerialPort::OddParity;
    if (t == QLatin1String("Marca")) return QSerialPort::MarkParity;
    if (t == QLatin1String("Espaco")) return QSerialPort::SpaceParity;
    return QSerialPort::NoParity;
}

const char* textoFluxo(QSerialPort::FlowControl f)
{
    switch (f) {
    case QSerialPort::HardwareControl: return "Hardware";
    case QSerialPort::SoftwareControl: return "Software";
    default: return "Nenhum";
    }
}

QSerialPort::FlowControl fluxoDoTexto(const QString& t)
{
    if (t == QLatin1String("Hardware")) return QSerialPort::HardwareControl;
    if (t == QLatin1String("Software")) return QSerialPort::SoftwareControl;
    return QSerialPort::NoFlowControl;
}

} // namespace

PortaSerial::PortaSerial(QObject* parent) : QObject(parent)
{
    connect(&m_porta, &QSerialPort::readyRead, this, &PortaSerial::aoLer);
    connect(&m_porta, &QSerialPort::errorOccurred, this, &PortaSerial::aoErro);
    // Applied at construction so the port already carries 9600 8N1 with no flow control before any
    // setter runs.
    aplicarLinha();
}

PortaSerial::~PortaSerial()
{
    if (m_porta.isOpen())
        m_porta.close();
}

void PortaSerial::setNomePorta(const QString& nome)
{
    m_nome = nome;
}

QString PortaSerial::caminho() const
{
    return caminhoDispositivo(m_nome);
}

void PortaSerial::setBitsSegundos(int bits)
{
    m_bitsSegundos = bits;
    aplicarLinha();
}

void PortaSerial::setBitsDados(int bits)
{
    // Values outside 5 to 8 leave both the member and the port unchanged.
    if (bits < 5 || bits > 8)
        return;
    m_bitsDados = bits;
    aplicarLinha();
}

void PortaSerial::setBitsParada(BitsParada bits)
{
    m_bitsParada = bits;
    aplicarLinha();
}

void PortaSerial::setParidade(QSerialPort::Parity paridade)
{
    m_paridade = paridade;
    aplicarLinha();
}

void PortaSerial::setControleFluxo(QSerialPort::FlowControl controle)
{
    m_controleFluxo = controle;
    aplicarLinha();
}

void PortaSerial::aplicarLinha()
{
    m_porta.setBaudRate(m_bitsSegundos);
    m_porta.setDataBits(QSerialPort::DataBits(m_bitsDados));
    // POSIX terminals have no 1.5 stop bits: a UART given two stop bits with
    // five data bits sends one and a half, and two otherwise, which is what
    // the devices configured for 1.5 accept. The setting itself is kept.
    m_porta.setStopBits(m_bitsParada == BitsParada::Um ? QSerialPort::OneStop : QSerialPort::TwoStop);
    m_porta.setParity(m_paridade);
    m_porta.setFlowControl(m_controleFluxo);
}

bool PortaSerial::abrir()
{
    m_erro.clear();
    // An already open port counts as success, with the error cleared.
    if (m_porta.isOpen())
        return true;
    const QString dispositivo = caminho();
    // A missing device is reported without asking QSerialPort to open it.
    if (dispositivo.isEmpty() || !QFileInfo::exists(dispositivo)) {
        m_erro = tr("Dispositivo inexistente");
        return false;
    }
    m_porta.setPortName(dispositivo);
    // The settings are applied again after setPortName, so the port opens with the current line
    // settings.
    aplicarLinha();
    if (!m_porta.open(QIODevice::ReadWrite)) {
        m_erro = m_porta.errorString();
        return false;
    }
    // LOCK_NB makes the call fail at once when another open descriptor holds the lock. The port is
    // then closed again, so a busy device never stays open.
    if (::flock(int(m_porta.handle()), LOCK_EX | LOCK_NB) != 0) {
        m_porta.close();
        m_erro = tr("Dispositivo em uso");
        return false;
    }
    return true;
}

void PortaSerial::fechar()
{
    if (m_porta.isOpen())
        m_porta.close();
}

bool PortaSerial::conectado() const
{
    return m_porta.isOpen();
}

void PortaSerial::limparBuffers()
{
    if (m_porta.isOpen())
        m_porta.clear(QSerialPort::AllDirections);
}

qint64 PortaSerial::escrever(const QByteArray& dados)
{
    if (!m_porta.isOpen())
        return -1;
    return m_porta.write(dados);
}

QByteArray PortaSerial::lerDireto(int esperaMs, qint64 maximo)
{
    if (!m_porta.isOpen())
        return QByteArray();
    // While this flag is set, aoLer ignores readyRead, so bytes read here never reach
    // dadosRecebidos.
    m_leituraDireta = true;
    // Waits only when nothing is buffered, so buffered data returns immediately and an idle port
    // costs at most esperaMs.
    if (m_porta.bytesAvailable() == 0)
        m_porta.waitForReadyRead(esperaMs);
    // isOpen is checked again after the wait, and an empty array is returned if the port has
    // closed.
    QByteArray dados = m_porta.isOpen() ? m_porta.read(maximo) : QByteArray();
    m_leituraDireta = false;
    return dados;
}

void PortaSerial::entregarDisponivel()
{
    // Does nothing during lerDireto, so the two readers never split one stream between them.
    if (!m_porta.isOpen() || m_leituraDireta)
        return;
    // A zero wait polls the device once; what it has lands in the port's
    // buffer (and readyRead, connected to aoLer, may deliver it already).
    m_porta.waitForReadyRead(0);
    aoLer();
}

void PortaSerial::aoLer()
{
    if (m_leituraDireta)
        return;
    const QByteArray dados = m_porta.readAll();
    // Empty reads emit nothing.
    if (!dados.isEmpty())
        emit dadosRecebidos(dados);
}

void PortaSerial::aoErro(QSerialPort::SerialPortError erro)
{
    // Every error other than NoError updates the text given by ultimoErro().
    if (erro == QSerialPort::NoError)
        return;
    m_erro = m_porta.errorString();
    // A device that goes away (unplugged, the other side of a pseudo-terminal
    // closed) shows as a resource error or as end of file on read, which
    // QSerialPort reports as a read error on every turn of the event loop.
    if (erro != QSerialPort::ResourceError && erro != QSerialPort::ReadError)
        return;
    // The error can repeat on each event-loop turn, so only one close is queued at a time.
    if (m_fechamentoPendente)
        return;
    m_fechamentoPendente = true;
    // Closing from inside QSerialPort's own notification is unsafe; the port
    // closes as soon as control is back in the event loop.
    QTimer::singleShot(0, this, [this] {
        m_fechamentoPendente = false;
        // The port may already have been closed by fechar() in the meantime; desconectado is
        // emitted only when this code closes it.
        if (m_porta.isOpen()) {
            m_porta.close();
            emit desconectado();
        }
    });
}

bool PortaSerial::gravarConfiguracao(const QString& arquivo) const
{
    QSettings s(arquivo, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("PortaSerial"));
    s.setValue(QStringLiteral("Porta"), m_nome);
    s.setValue(QStringLiteral("BitsSegundos"), m_bitsSegundos);
    s.setValue(QStringLiteral("BitsDados"), m_bitsDados);
    // UmEMeio is stored as "1.5" even though the line itself is driven with two stop bits, so the
    // setting survives a save and load.
    s.setValue(QStringLiteral("BitsParada"),
               m_bitsParada == BitsParada::Um ? QStringLiteral("1")
               : m_bitsParada == BitsParada::UmEMeio ? QStringLiteral("1.5") : QStringLiteral("2"));
    s.setValue(QStringLiteral("Paridade"), QString::fromLatin1(textoParidade(m_paridade)));
    s.setValue(QStringLiteral("ControleFluxo"), QString::fromLatin1(textoFluxo(m_controleFluxo)));
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
}

bool PortaSerial::carregarConfiguracao(const QString& arquivo)
{
    // A missing file returns false and changes nothing, so an empty path from the caller leaves
    // the current settings in place.
    if (!QFileInfo::exists(arquivo))
        return false;
    QSettings s(arquivo, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return false;
    s.beginGroup(QStringLiteral("PortaSerial"));
    // A missing Porta key keeps the current name.
    m_nome = s.value(QStringLiteral("Porta"), m_nome).toString();
    bool ok = false;
    // A baud rate that is missing, not a number, or not positive is ignored. Data bits outside 5
    // to 8 are ignored the same way.
    const int bps = s.value(QStringLiteral("BitsSegundos")).toInt(&ok);
    if (ok && bps > 0)
        m_bitsSegundos = bps;
    const int dados = s.value(QStringLiteral("BitsDados")).toInt(&ok);
    if (ok && dados >= 5 && dados <= 8)
        m_bitsDados = dados;
    // Any stop-bit text other than "1", "1.5" or "2" leaves the current value.
    const QString parada = s.value(QStringLiteral("BitsParada")).toString();
    if (parada == QLatin1String("1"))
        m_bitsParada = BitsParada::Um;
    else if (parada == QLatin1String("1.5"))
        m_bitsParada = BitsParada::UmEMeio;
    else if (parada == QLatin1String("2"))
        m_bitsParada = BitsParada::Dois;
    // Parity and flow control are checked with contains(), because their parsers would turn a
    // missing key into NoParity or NoFlowControl.
    if (s.contains(QStringLiteral("Paridade")))
        m_paridade = paridadeDoTexto(s.value(QStringLiteral("Paridade")).toString());
    if (s.contains(QStringLiteral("ControleFluxo")))
        m_controleFluxo = fluxoDoTexto(s.value(QStringLiteral("ControleFluxo")).toString());
    s.endGroup();
    aplicarLinha();
    return true;
}

} // namespace vorta
