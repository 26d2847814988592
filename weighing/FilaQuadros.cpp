#include "FilaQuadros.h"

#include <utility>

namespace vorta::pesagem {

FilaQuadros::FilaQuadros(QObject* parent) : QObject(parent)
{
    m_relogio.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FilaQuadros::entregar);
}

void FilaQuadros::setTempoEspera(int ms)
{
    m_tempoEspera = qMax(0, ms);
}

void FilaQuadros::limpar()
{
    m_temPendente = false;
    m_pendente.clear();
    m_timer.stop();
}

void FilaQuadros::receber(const QString& quadro)
{
    ++m_recebidos;
    if (m_temPendente)
        ++m_substituidos;
    m_chegada = m_relogio.elapsed();
    if (!m_temPendente)
        m_espera = m_chegada;
    m_pendente = quadro;
    m_temPendente = true;
    agendar();
}

void FilaQuadros::sair(bool exclusiva)
{
    m_exclusivas -= exclusiva;
    if (--m_profundidade == 0 && m_temPendente)
        agendar();
}

void FilaQuadros::agendar()
{
    if (m_timer.isActive() || ocupado())
        return;
    // The slot waits TempoEspera from the moment it filled; whatever came
    // meanwhile replaced the frame, so a steady stream is sampled (the
    // newest frame each time) instead of queued.
    const qint64 espera = qMax<qint64>(0, m_tempoEspera - (m_relogio.elapsed() - m_espera));
    m_timer.start(int(espera));
}

void FilaQuadros::entregar()
{
    if (!m_temPendente || ocupado())
        return; // sair() schedules again when the guard is released
    const QString quadro = std::exchange(m_pendente, QString());
    m_temPendente = false;
    const qint64 agora = m_relogio.elapsed();
    GuardaPesagem guarda(*this);
    emit quadroPronto(quadro, agora - m_chegada);
}

} // namespace vorta::pesagem
