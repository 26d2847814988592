#pragma once
// Frames of the simulated devices: what a scale or a barcode reader puts on
// the wire for a given reading. The simulators send them, and the device
// tests drive real pseudo-terminals and sockets with the same bytes.

#include <QByteArray>
#include <QString>

namespace vorta::sim {

// One reading of the scale.
struct Leitura {
    double peso = 0;     // kg
    bool estavel = true;
    double tara = 0;     // kg
    int sequencia = 0;   // weighing-sequence number (sequence-numbered frames)
};

enum class Protocolo { Fixa, Toledo, Lider, Digitron, Colchete, Sequencia, Prix };

// Layout of the frames. Positions are 1-based and count from the frame's
// first character, start character included, as the station's framer
// delivers it. A character code of 0 means "none".
struct Layout {
    int caracterInicio = 2;   // STX
    int caracterFim = 3;      // ETX
    int posicaoEstab = 2;
    int posicaoPeso = 3;
    int tamanhoPeso = 6;
    int decimais = 3;
    char caracterEstavel = 'E';
    char caracterOscilando = 'O';
    int larguraSequencia = 4; // digits of the sequence number
    char separadorDecimal = ',';  // LIDER only; '\0' = implied decimals
    int comandoPrix = 5;      // ENQ: the byte a Prix scale answers
};

// The default layout of each protocol (what `vorta-scale-sim --protocolo X`
// sends without layout options).
Layout layoutPadrao(Protocolo p);
bool protocoloDoNome(const QString& nome, Protocolo& p);
QString nomeProtocolo(Protocolo p);

// Fixed-position frame: start character, stability character at its
// position, the weight as digits (implied decimals, zero padded, "-" first
// when negative) at its position, blanks elsewhere, stop character.
QByteArray quadroFixo(const Layout& l, const Leitura& r);
// Toledo continuous output: STX, status words A, B and C, six digits of
// weight, six of tare, CR and the checksum (two's complement of the 7-bit
// sum of everything before it). Status word B: bit 1 negative, bit 3 in
// motion, bit 4 kg; so a stable positive gross weight in kg has "0" as its
// second status character and a moving one "8".
QByteArray quadroToledo(const Layout& l, const Leitura& r);
// LIDER: start character, the weight with the decimal separator, the
// stability character, stop character.
QByteArray quadroLider(const Layout& l, const Leitura& r);
// DIGITRON: no start character; stability character at its position, the
// weight with a decimal point in a field of tamanhoPeso characters at its
// position, "kg", CR.
QByteArray quadroDigitron(const Layout& l, const Leitura& r);
// Bracketed: "[" + "U" when moving + the weight with "." + "]" + CR LF.
QByteArray quadroColchete(const Layout& l, const Leitura& r);
// Sequence-numbered: start character, the sequence number, a blank, the
// weight digits (implied decimals), stop character.
QByteArray quadroSequencia(const Layout& l, const Leitura& r);
// Prix answer to its read command: STX, the weight digits (implied
// decimals), ETX; "I" digits while moving, "N" digits when negative.
QByteArray respostaPrix(const Layout& l, const Leitura& r);

QByteArray quadro(Protocolo p, const Layout& l, const Leitura& r);

// Checksum of a Toledo frame's bytes before the checksum.
char checksumToledo(QByteArrayView dados);

// A barcode reader's packet.
QByteArray codigoLeitor(const QByteArray& inicio, const QByteArray& codigo, const QByteArray& fim);

// "\x02", "\r", "\n", "\t", "\\" and "^B" (control character) escapes of
// command-line texts, as bytes.
QByteArray interpretarEscapes(const QString& texto);

} // namespace vorta::sim
