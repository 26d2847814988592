#pragma once
// The label worker: one thread that prints label jobs one at a time, in the
// order they were submitted, on a database connection of its own.
//
// - The connection is opened from the options of the session it is given
//   (normally `Data_Base`, read on the submitting thread): same server, TLS
//   and timeouts, same user, never the session's password — the password
//   comes from the station's password file or environment as for any libpq
//   client. It gets the plug-in's session set-up (role, formats, company)
//   plus `statement_timeout` and `lock_timeout`, is checked before each job
//   and opened again when it was lost. A job whose connection cannot be
//   opened fails with the operator's message and prints nothing.
// - Jobs submitted inside a transaction are queued only once it committed
//   (enfileirarAposConfirmar); a rollback discards them.
// - Nothing here touches a widget: outcomes are signals of this object,
//   which lives on the submitting (user-interface) thread, so they arrive
//   there queued; a job's own callback runs there only while the object it
//   names still exists.
// - A job that raises (anything) fails alone: the next one prints.
// - parar() stops taking jobs, waits a bounded time for the queue and
//   reports the box numbers left unprinted.

#include "Conexao.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct pg_cancel;
typedef struct pg_cancel PGcancel;

namespace vorta {

using OpcoesConexao = std::vector<std::pair<QByteArray, QByteArray>>;

// Where the worker's session comes from: libpq options without any
// password, and the company the plug-in's session set-up selects.
struct SessaoEtiquetas {
    OpcoesConexao opcoes;
    double empresa = 1;
};

// The session of `referencia` as the worker opens it: every option of the
// open handle (PQconninfo), its password included, except the client-side
// names the worker sets itself; the company from its DEFAULT COMPANY
// parameter.
// Reads the handle: call it on the thread that owns `referencia`.
SessaoEtiquetas sessaoEtiquetasDe(const db::Conexao& referencia);

// The libpq connection string of these options, every value quoted.
QString conninfoDe(const OpcoesConexao& opcoes);

struct TrabalhoEtiqueta {
    QString descricao;       // for the log and the failure message
    QStringList caixas;      // box numbers it prints (reported when left unprinted)
    // Runs on the worker thread with the name of the worker's connection.
    // Raising means failure; the operator sees the message.
    std::function<void(const QString& nomeBanco)> executar;
    // Optional: runs on the user-interface thread when the job ended, with
    // an empty text on success, only while `destino` still exists.
    QPointer<QObject> destino;
    std::function<void(const QString& erro)> aoTerminar;

    // Labels this job stands for in "Aguardando impressão de N etiquetas".
    int etiquetas() const { return caixas.isEmpty() ? 1 : int(caixas.size()); }
};

class TrabalhadorEtiquetas : public QObject {
    Q_OBJECT
public:
    struct Opcoes {
        QString nomeBanco = QStringLiteral("Etiquetas");
        int statementTimeoutMs = 30000;
        int lockTimeoutMs = 5000;
        // Where the session comes from, asked on the submitting thread at
        // each submission. Default: the open `Data_Base`.
        std::function<SessaoEtiquetas()> sessao;
    };

    explicit TrabalhadorEtiquetas(QObject* parent = nullptr);
    explicit TrabalhadorEtiquetas(Opcoes opcoes, QObject* parent = nullptr);
    // Stops without waiting for the queue (see parar).
    ~TrabalhadorEtiquetas() override;

    // Queues a job now. False (and the job dropped) once parar() was called.
    bool enfileirar(TrabalhoEtiqueta trabalho);
    // Queues the job once the running transaction of `transacao` committed,
    // at once when none is running; a rollback discards it.
    void enfileirarAposConfirmar(db::Conexao& transacao, TrabalhoEtiqueta trabalho);

    // Stops taking jobs and waits up to `limite` for the queued ones, telling
    // `aviso` (on this thread) "Aguardando impressão de N etiquetas" while it
    // waits. At the limit the queued jobs are dropped, the running job's
    // statement is cancelled (its printer keeps its own time limits) and the
    // thread is joined. Returns, and logs, the box numbers left unprinted:
    // the dropped jobs' and the running job's if it failed.
    QStringList parar(std::chrono::milliseconds limite,
                      const std::function<void(const QString&)>& aviso = {});

    // Jobs queued or running.
    int pendentes() const;
    const QString& nomeBanco() const { return m_opcoes.nomeBanco; }

    // The process's worker (created on first use on the user-interface
    // thread) and its stop at LibExit; encerrarGlobal does nothing when none
    // was created.
    static TrabalhadorEtiquetas& global();
    static QStringList encerrarGlobal(std::chrono::milliseconds limite,
                                      const std::function<void(const QString&)>& aviso = {});

signals:
    void trabalhoConcluido(const QString& descricao);
    void trabalhoFalhou(const QString& descricao, const QStringList& caixas, const QString& mensagem);

private:
    struct Item {
        TrabalhoEtiqueta trabalho;
        SessaoEtiquetas sessao;
    };
    void laco();
    QString executar(Item& item, std::unique_ptr<db::Conexao>& conexao, QString& conninfoAtual);
    void terminar(Item& item, const QString& erro);
    void definirCancelamento(PGconn* conn);

    Opcoes m_opcoes;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Item> m_fila;
    QStringList m_caixasEmCurso;
    int m_etiquetasEmCurso = 0;
    bool m_emCurso = false;
    bool m_ultimoOk = true;   // the last job that ran printed
    PGcancel* m_cancelar = nullptr; // of the worker's session, for parar()
    bool m_aceitando = true;
    bool m_sair = false;
    std::thread m_thread;
};

} // namespace vorta
