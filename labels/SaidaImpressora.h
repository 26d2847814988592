#pragma once
// The one output path to label printers. A port word (PRN, TSPRN, GENERIC,
// LPTn, COMn, a spooler printer name, a share path, host:port) resolves to a
// target through the installation setting "impressoras/<WORD>" in vorta.ini:
//
//   cups:QUEUE         raw job to a CUPS queue ("cups:" alone = the default)
//   tcp:HOST:PORT      raw TCP, one connection per job (port 9100 by default)
//   serial:DEVICE      serial line (COMn names go through portas/COMn)
//   dispositivo:PATH   character device such as /dev/usb/lp0
//   arquivo:PATH       appended to a file; only with impressao/permitirArquivo
//
// Without a setting PRN and TSPRN print raw to the CUPS default destination,
// GENERIC (any case) to the first CUPS queue whose name contains "generic",
// COMn to its serial device, LPTn to /dev/usb/lp(n-1), and a typed
// HOST:PORT over TCP. Anything else is an error: a word is never taken as a
// file name, so a typo can't "print" labels into a file nobody reads. Words
// match exactly ("tsprn" is not TSPRN); only GENERIC, LPTn and COMn, which
// the plant's platform spells in any case, ignore it. In a setting's key a
// word's "/" and "\" are written "_" (\\SRV\ZEBRA is impressoras/__SRV_ZEBRA).
//
// Every failure is an ErroImpressora with the operator's single message and
// the technical cause in `detalhe()`. Connecting, writing and draining have
// time limits (impressao/tempoConexaoMs, impressao/tempoEscritaMs; on a
// serial line the whole write may take as long as the size needs at the
// line's speed, so a large graphic can reach a slow printer, while a line
// that stops moving for the write limit is given up on), so a dead printer
// never holds the caller for good. The functions are thread-safe and
// touch no widget; a target other than CUPS is used by one writer at a time
// (a lock per target held only from open to close), and a device another
// program holds is reported "ocupada".

#include "Erros.h"

#include <QByteArray>
#include <QString>

namespace vorta {

class ErroImpressora : public Erro {
public:
    ErroImpressora(const QString& porta, QString detalhe);
    const QString& detalhe() const noexcept { return m_detalhe; }

private:
    QString m_detalhe;
};

struct AlvoImpressora {
    enum class Tipo { Cups, Tcp, Serial, Dispositivo, Arquivo };
    Tipo tipo = Tipo::Cups;
    // Cups: the queue, empty for the default destination. Tcp: the host.
    // Serial, Dispositivo, Arquivo: the path.
    QString destino;
    // Cups without a queue: the first queue whose name holds this text
    // (any case); empty for the default destination.
    QString filaContendo;
    quint16 porta = 0;  // Tcp

    QString descricao() const;
};

struct OpcoesSaidaImpressora {
    int tempoConexaoMs = 5000;
    int tempoEscritaMs = 30000;
    bool permitirArquivo = false;
    bool inserirCI28 = true;
};
// The installation's settings (impressao/...).
OpcoesSaidaImpressora opcoesSaidaImpressora();

// The write deadline for `bytes` over a serial line of `baud` bits per
// second: the time the line needs at 10 bits per byte, plus half of it and
// 5 s for the printer's pauses, never below `minimoMs` (the installation's
// write deadline) nor above an hour. An unknown speed (0) gives `minimoMs`.
int prazoEscritaSerialMs(qint64 bytes, qint64 baud, int minimoMs);

// Raises ErroImpressora for a word that names no target.
AlvoImpressora resolverPortaImpressora(const QString& palavra);

// Sends the bytes unchanged to the word's target; returns when the target
// has taken them all (queued by CUPS, acknowledged by the TCP peer, drained
// by the serial line).
void enviarBytesImpressora(const QString& palavra, const QByteArray& bytes);
void enviarBytesImpressora(const QString& palavra, const QByteArray& bytes, const OpcoesSaidaImpressora& opcoes);

// A template label: nothing happens for blank text; otherwise UTF-8 + CR LF
// (with ^CI28 where the label needs it, see bytesEtiquetaModelo) to the port.
// `unicode` is the label's flag; the bytes are the same either way.
void enviarImpressora(const QString& zpl, const QString& porta, bool unicode = false);
// An old-style layout's text: Windows-1252 + CR LF.
void enviarImpressoraLayoutAntigo(const QString& texto, const QString& porta);
// Raw job to the first CUPS queue whose name holds `parteNome` (any case);
// none is an error, never the default printer.
void imprimirSpoolerRaw(const QString& parteNome, const QByteArray& bytes);

} // namespace vorta
