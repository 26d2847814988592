#pragma once
// The latest-pending-frame slot between the scale connection and the frame
// interpreter, with the station's TempoEspera as a non-blocking delay.
//
// Scales send faster than a screen needs (and a confirmation takes time):
// a frame that arrives while the delay runs, or while the screen is busy
// interpreting a frame, confirming or starting up, only replaces the one
// pending frame. At most one frame is delivered at a time, never inside
// receber() and never while a GuardaPesagem is held, so what is delivered
// is always the newest weight on the scale, never a backlog. No sleep, no
// nested event processing: a QTimer paces the deliveries.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

namespace vorta::pesagem {

class GuardaPesagem;

class FilaQuadros : public QObject {
    Q_OBJECT
public:
    explicit FilaQuadros(QObject* parent = nullptr);

    // Minimum spacing of deliveries, in ms (0 = as soon as the event loop
    // is free). The first frame after a pause waits this long too.
    void setTempoEspera(int ms);
    int tempoEspera() const { return m_tempoEspera; }

    // True while any GuardaPesagem is held.
    bool ocupado() const { return m_profundidade > 0; }
    bool temPendente() const { return m_temPendente; }
    // Drops the pending frame (scale switched, connection lost).
    void limpar();

    // Frames received, and frames replaced before they were delivered.
    qint64 recebidos() const { return m_recebidos; }
    qint64 substituidos() const { return m_substituidos; }

public slots:
    // A frame as it arrives from the scale.
    void receber(const QString& quadro);

signals:
    // One frame to interpret; emitted with the guard held, so whatever the
    // slot starts (interpretation, confirmation) is covered by it.
    // idadeMs: how long the frame waited here.
    void quadroPronto(const QString& quadro, qint64 idadeMs);

private:
    friend class GuardaPesagem;
    void entrar() { ++m_profundidade; }
    void sair();
    void agendar();
    void entregar();

    QTimer m_timer;
    QElapsedTimer m_relogio;
    int m_tempoEspera = 0;
    int m_profundidade = 0;
    bool m_temPendente = false;
    QString m_pendente;
    qint64 m_chegada = 0;      // m_relogio ms of the pending frame
    qint64 m_ultimaEntrega = -1;
    qint64 m_recebidos = 0;
    qint64 m_substituidos = 0;
};

// Held by the screen around frame interpretation, confirmation and
// start-up. While one is held, frames only replace the pending slot. A
// guard taken while another is held is nested: the caller must not start a
// second confirmation then (check aninhada()).
class GuardaPesagem {
public:
    explicit GuardaPesagem(FilaQuadros& fila) : m_fila(fila), m_aninhada(fila.ocupado()) { m_fila.entrar(); }
    ~GuardaPesagem() { m_fila.sair(); }
    GuardaPesagem(const GuardaPesagem&) = delete;
    GuardaPesagem& operator=(const GuardaPesagem&) = delete;

    // Another guard was already held when this one was taken.
    bool aninhada() const { return m_aninhada; }

private:
    FilaQuadros& m_fila;
    bool m_aninhada;
};

} // namespace vorta::pesagem
