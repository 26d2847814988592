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

    // How long a frame waits before it is delivered, in ms (0 = as soon as
    // the event loop is free); frames that come meanwhile replace it.
    void setTempoEspera(int ms);
    int tempoEspera() const { return m_tempoEspera; }

    // True while any GuardaPesagem is held.
    bool ocupado() const { return m_profundidade > 0; }
    // True while a confirmation or the start-up holds its guard.
    bool confirmando() const { return m_exclusivas > 0; }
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
    void entrar(bool exclusiva)
    {
        ++m_profundidade;
        m_exclusivas += exclusiva;
    }
    void sair(bool exclusiva);
    void agendar();
    void entregar();

    QTimer m_timer;
    QElapsedTimer m_relogio;
    int m_tempoEspera = 0;
    int m_profundidade = 0;
    int m_exclusivas = 0;
    bool m_temPendente = false;
    QString m_pendente;
    qint64 m_chegada = 0;      // m_relogio ms of the pending frame
    qint64 m_espera = 0;       // m_relogio ms when the slot filled
    qint64 m_recebidos = 0;
    qint64 m_substituidos = 0;
};

// Held by the screen around frame interpretation (the queue holds one while
// it delivers), confirmation and start-up. While one is held, frames only
// replace the pending slot. A confirmation may start from inside a frame's
// interpretation (the automatic press), but not while another confirmation
// or the start-up runs: such a guard is recusada() and the caller must do
// nothing (a key pressed while a confirmation's dialog is up).
class GuardaPesagem {
public:
    enum class Atividade { Quadro, Confirmacao, Inicio };

    explicit GuardaPesagem(FilaQuadros& fila, Atividade atividade = Atividade::Quadro)
        : m_fila(fila), m_aninhada(fila.ocupado()),
          m_recusada(atividade == Atividade::Confirmacao && fila.confirmando()),
          m_exclusiva(atividade != Atividade::Quadro && !m_recusada)
    {
        m_fila.entrar(m_exclusiva);
    }
    ~GuardaPesagem() { m_fila.sair(m_exclusiva); }
    GuardaPesagem(const GuardaPesagem&) = delete;
    GuardaPesagem& operator=(const GuardaPesagem&) = delete;

    // Another guard was already held when this one was taken.
    bool aninhada() const { return m_aninhada; }
    // A confirmation asked while a confirmation or the start-up runs.
    bool recusada() const { return m_recusada; }

private:
    FilaQuadros& m_fila;
    bool m_aninhada;
    bool m_recusada;
    bool m_exclusiva;
};

} // namespace vorta::pesagem
