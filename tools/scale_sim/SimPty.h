#pragma once
// A pseudo-terminal for a simulated serial device: the simulator writes to
// the master side, the station opens the slave path (/dev/pts/N) as its
// serial port. The slave is set raw (no echo, no CR/LF translation) and one
// slave descriptor stays open here, so frames written before the station
// opens the port are kept by the terminal and the master never sees a
// hang-up while the station reopens its port. Closing the master takes the
// device away: the station's port then reports the device as gone.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vorta::sim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool abrir(QString* erro = nullptr);
    void fechar();
    bool aberto() const { return m_mestre >= 0; }

    int mestre() const { return m_mestre; }
    const QString& caminhoEscravo() const { return m_caminho; }

    // Non-blocking: bytes that do not fit in the terminal's buffer (nobody
    // reading) are dropped, as a real device's would be. Returns the bytes
    // written.
    qint64 escrever(QByteArrayView dados);
    // What the station wrote to the device (non-blocking, may be empty).
    QByteArray ler();

private:
    int m_mestre = -1;
    int m_escravo = -1;
    QString m_caminho;
};

} // namespace vorta::sim
