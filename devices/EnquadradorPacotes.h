#pragma once
// Cuts a byte stream into packets: between a start text and a stop text, or
// of a fixed size after the start text. Pure logic, no port: the serial and
// socket components feed it, and the tests and the fuzz target drive it
// directly.
//
// Rules:
//  - no start, no stop and no size: every chunk received is one packet;
//  - bytes before the start text are noise and are dropped;
//  - a packet ends at the stop text, or when the bytes after the start text
//    reach the size, whichever comes first in the stream (a stop text that
//    would end past the size does not count); with a start text alone it
//    ends where the next start text begins;
//  - with reinicioNoInicio, a start text that appears again before the
//    packet's end (its stop text, or its size) begins the packet anew there:
//    the bytes before it are dropped. A scale's frame can end with a
//    checksum that happens to equal the start character; without this the
//    framer would take the checksum for the start of the next frame and cut
//    every later frame one byte early;
//  - start and stop texts are kept in the packet when asked;
//  - empty packets are not delivered.
//
// Memory: a stream that never completes a packet would otherwise grow the
// buffer without end (a device sending garbage, a lost stop byte). The
// pending bytes are capped (tamanhoMaximo, 4096 bytes by default, and never
// less than one whole packet of the configured size): a packet longer than
// the cap, delimiters included, is dropped, and the search starts again
// after its start text. Bytes that cannot begin a start text are never kept.
// Held bytes stay below twice the cap whatever the size of the reads.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace vorta {

class EnquadradorPacotes {
public:
    static constexpr qsizetype kTamanhoMaximoPadrao = 4096;

    const QByteArray& inicio() const { return m_inicio; }
    void setInicio(const QByteArray& texto);
    const QByteArray& fim() const { return m_fim; }
    void setFim(const QByteArray& texto);
    // Packet body size, 0 = not limited by size.
    int tamanho() const { return m_tamanho; }
    void setTamanho(int tamanho);
    bool incluirDelimitadores() const { return m_incluir; }
    void setIncluirDelimitadores(bool incluir) { m_incluir = incluir; }
    // Only with a start text and a stop text or size; see the rules above.
    bool reinicioNoInicio() const { return m_reiniciar; }
    void setReinicioNoInicio(bool reiniciar);
    qsizetype tamanhoMaximo() const { return m_tamanhoMaximo; }
    void setTamanhoMaximo(qsizetype bytes);

    // Feeds received bytes; returns the packets they complete, in order.
    QList<QByteArray> receber(QByteArrayView dados);
    // Drops whatever is pending (port closed, peer gone).
    void limpar();

    // Bytes held while waiting for the rest of a packet.
    qsizetype bytesPendentes() const { return m_buffer.size(); }
    qsizetype capacidadeBuffer() const { return m_buffer.capacity(); }
    // Unfinished packets dropped at the cap since the last limpar().
    qint64 pacotesDescartados() const { return m_descartados; }

private:
    qsizetype limiteEfetivo() const;
    void processar(QList<QByteArray>& saida);
    void descartarLongo(qsizetype fim);
    bool reiniciar(qsizetype fimPos);

    QByteArray m_inicio;
    QByteArray m_fim;
    int m_tamanho = 0;
    bool m_incluir = false;
    bool m_reiniciar = false;
    qsizetype m_tamanhoMaximo = kTamanhoMaximoPadrao;

    QByteArray m_buffer;
    bool m_emPacote = false;   // the buffer starts with the start text
    bool m_descartando = false; // skipping the rest of an over-long packet
    qsizetype m_varrido = 0;   // bytes already searched for the end
    qsizetype m_inicioVarrido = 0; // positions already searched for a new start
    qint64 m_descartados = 0;
};

} // namespace vorta
