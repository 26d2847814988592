#include "EnquadradorPacotes.h"

#include <QtGlobal>

namespace vorta {

void EnquadradorPacotes::setInicio(const QByteArray& texto)
{
    m_inicio = texto;
    limpar();
}

void EnquadradorPacotes::setFim(const QByteArray& texto)
{
    m_fim = texto;
    limpar();
}

void EnquadradorPacotes::setTamanho(int tamanho)
{
    m_tamanho = qMax(0, tamanho);
    limpar();
}

void EnquadradorPacotes::setReinicioNoInicio(bool reiniciar)
{
    m_reiniciar = reiniciar;
    limpar();
}

void EnquadradorPacotes::setTamanhoMaximo(qsizetype bytes)
{
    m_tamanhoMaximo = qMax<qsizetype>(1, bytes);
}

void EnquadradorPacotes::limpar()
{
    m_buffer.clear();
    m_emPacote = false;
    m_descartando = false;
    m_varrido = 0;
    m_inicioVarrido = 0;
    m_descartados = 0;
}

qsizetype EnquadradorPacotes::limiteEfetivo() const
{
    return qMax(m_tamanhoMaximo, m_inicio.size() + qsizetype(m_tamanho) + m_fim.size());
}

QList<QByteArray> EnquadradorPacotes::receber(QByteArrayView dados)
{
    QList<QByteArray> saida;
    if (dados.isEmpty())
        return saida;
    if (m_inicio.isEmpty() && m_fim.isEmpty() && m_tamanho <= 0) {
        saida.append(dados.toByteArray());
        return saida;
    }
    // Slices no longer than the cap keep the buffer within twice the cap
    // even when a single read hands over megabytes.
    const qsizetype fatia = limiteEfetivo();
    for (qsizetype i = 0; i < dados.size(); i += fatia) {
        m_buffer.append(dados.sliced(i, qMin(fatia, dados.size() - i)));
        processar(saida);
    }
    if (m_buffer.capacity() > 4 * fatia)
        m_buffer.squeeze();
    return saida;
}

// A packet that ends at `fim` (bytes from the buffer's start) but is longer
// than the cap: with a start text the search starts again right after it
// (the next start may lie inside the dropped bytes); without one everything
// up to its end goes.
void EnquadradorPacotes::descartarLongo(qsizetype fim)
{
    ++m_descartados;
    m_buffer.remove(0, m_inicio.isEmpty() ? fim : m_inicio.size());
    m_emPacote = false;
    m_varrido = 0;
    m_inicioVarrido = 0;
}

// With the buffer holding a packet's start, moves the packet to a later start
// text that lies wholly before the packet's end. `fimPos` is where the stop
// text was found (-1: not yet). The decision is taken only once the bytes
// held settle it, so how the stream was cut into reads never changes it: a
// start text counts when no stop text can begin inside it any more, and when
// it ends within the size.
bool EnquadradorPacotes::reiniciar(qsizetype fimPos)
{
    const qsizetype nI = m_inicio.size();
    const qsizetype nF = m_fim.size();
    const bool fimValido = fimPos >= 0 && (m_tamanho <= 0 || fimPos - nI + nF <= m_tamanho);
    // A start text at p counts when p + nI <= horizonte.
    qsizetype horizonte;
    if (fimValido)
        horizonte = fimPos;
    else if (m_tamanho > 0 && m_buffer.size() - nI >= m_tamanho)
        horizonte = nI + m_tamanho; // the size ends it: no stop text can come first any more
    else {
        horizonte = nF > 0 ? m_buffer.size() - (nF - 1) : m_buffer.size();
        if (m_tamanho > 0)
            horizonte = qMin(horizonte, nI + qsizetype(m_tamanho));
    }
    const qsizetype de = qMax(nI, m_inicioVarrido);
    if (horizonte - nI < de)
        return false;
    const qsizetype p = m_buffer.indexOf(m_inicio, de);
    if (p < 0 || p + nI > horizonte) {
        m_inicioVarrido = horizonte - nI + 1;
        return false;
    }
    m_buffer.remove(0, p);
    m_varrido = nI;
    m_inicioVarrido = 0;
    return true;
}

void EnquadradorPacotes::processar(QList<QByteArray>& saida)
{
    const qsizetype nI = m_inicio.size();
    const qsizetype nF = m_fim.size();
    auto entregar = [&saida](QByteArray pacote) {
        if (!pacote.isEmpty())
            saida.append(std::move(pacote));
    };

    for (;;) {
        if (!m_emPacote) {
            if (nI == 0) {
                m_emPacote = true;
                m_varrido = 0;
                m_inicioVarrido = 0;
            } else {
                const qsizetype idx = m_buffer.indexOf(m_inicio);
                if (idx < 0) {
                    // Only a tail that may be the beginning of a start text is worth keeping.
                    const qsizetype manter = qMin(m_buffer.size(), nI - 1);
                    m_buffer.remove(0, m_buffer.size() - manter);
                    return;
                }
                m_buffer.remove(0, idx);
                m_emPacote = true;
                m_varrido = nI;
                m_inicioVarrido = 0;
            }
        }

        qsizetype fimPos = -1;
        if (nF > 0)
            fimPos = m_buffer.indexOf(m_fim, qMax(nI, m_varrido - (nF - 1)));

        if (m_descartando) {
            // Stop text alone: the rest of an over-long packet runs up to the next stop.
            if (fimPos < 0) {
                const qsizetype manter = qMin(m_buffer.size(), qMax<qsizetype>(0, nF - 1));
                m_buffer.remove(0, m_buffer.size() - manter);
                m_varrido = 0;
                return;
            }
            m_buffer.remove(0, fimPos + nF);
            m_descartando = false;
            m_emPacote = false;
            m_varrido = 0;
            continue;
        }

        if (m_reiniciar && nI > 0 && (nF > 0 || m_tamanho > 0) && reiniciar(fimPos))
            continue;

        // With a size as well, the stop text counts only when it is complete
        // within the size: whichever ends first in the stream ends the packet,
        // so the outcome does not depend on how the stream was chunked.
        if (fimPos >= 0 && (m_tamanho <= 0 || fimPos - nI + nF <= m_tamanho)) {
            const qsizetype fimTotal = fimPos + nF;
            if (fimTotal > limiteEfetivo()) {
                // Longer than the cap: dropped, as it would have been had it
                // arrived a byte at a time.
                descartarLongo(fimTotal);
                continue;
            }
            entregar(m_incluir ? m_buffer.left(fimTotal) : m_buffer.mid(nI, fimPos - nI));
            m_buffer.remove(0, fimTotal);
            m_emPacote = false;
            m_varrido = 0;
            continue;
        }
        if (m_tamanho > 0 && m_buffer.size() - nI >= m_tamanho) {
            entregar(m_incluir ? m_buffer.left(nI + m_tamanho) : m_buffer.mid(nI, m_tamanho));
            m_buffer.remove(0, nI + m_tamanho);
            m_emPacote = false;
            m_varrido = 0;
            continue;
        }
        if (nF == 0 && m_tamanho <= 0) {
            // Start text alone: a packet ends where the next one starts.
            const qsizetype prox = m_buffer.indexOf(m_inicio, qMax(nI, m_varrido - (nI - 1)));
            if (prox > limiteEfetivo()) {
                descartarLongo(prox);
                continue;
            }
            if (prox >= 0) {
                entregar(m_incluir ? m_buffer.left(prox) : m_buffer.mid(nI, prox - nI));
                m_buffer.remove(0, prox);
                m_varrido = nI;
                continue;
            }
        }

        // Drop the packet only once it certainly ends past the cap: with a
        // start text alone, the end is where a next start text begins, and
        // one may have begun in the last bytes held.
        const qsizetype espera = limiteEfetivo() + (nF == 0 && m_tamanho <= 0 ? nI - 1 : 0);
        if (m_buffer.size() > espera) {
            ++m_descartados;
            if (nI > 0) {
                // Drop the unfinished packet's start and look for the next one.
                m_buffer.remove(0, nI);
                m_emPacote = false;
                m_varrido = 0;
                continue;
            }
            m_descartando = true;
            const qsizetype manter = qMin(m_buffer.size(), qMax<qsizetype>(0, nF - 1));
            m_buffer.remove(0, m_buffer.size() - manter);
            m_varrido = 0;
            return;
        }
        m_varrido = m_buffer.size();
        return;
    }
}

} // namespace vorta
