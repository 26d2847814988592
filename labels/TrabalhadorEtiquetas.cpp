#include "TrabalhadorEtiquetas.h"

#include "Query.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

#include <algorithm>
#include <cstring>

namespace vorta {

namespace {

// Options of the reference session the worker sets itself. The password is
// copied: the worker logs in as the same user to the same server, and a
// station whose host was given a typed password has no password file, so
// without it no label would ever print. It stays in memory, handed straight
// to libpq, and is never logged or shown.
bool naoCopiada(const char* chave)
{
    for (const char* c : {"application_name", "fallback_application_name", "client_encoding"})
        if (std::strcmp(chave, c) == 0)
            return true;
    return false;
}

// The plug-in's session set-up (as the data module's after-connect step),
// plus the time limits a worker must have so that a lock held by a screen
// can't keep it, and LibExit behind it, waiting for ever.
void configurarSessao(db::Conexao& c, double empresa, int statementTimeoutMs, int lockTimeoutMs)
{
    c.executarDireto("SET ROLE \"VORTA_USER\"");
    c.executarDireto("select vorta.set_nls_parameters()");
    {
        db::Query q(c.nomeBanco());
        q.setSql(QStringLiteral("select pkg_vorta.set_empresa(:empresa)"));
        q.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
        q.open();
    }
    db::Query q(c.nomeBanco());
    q.setSql(QStringLiteral("select set_config('statement_timeout', :st, false), set_config('lock_timeout', :lt, false)"));
    q.paramByName(QStringLiteral("st")).setAsString(QString::number(statementTimeoutMs));
    q.paramByName(QStringLiteral("lt")).setAsString(QString::number(lockTimeoutMs));
    q.open();
}

bool vivo(db::Conexao& c)
{
    if (!c.conectado() || PQstatus(c.handle()) != CONNECTION_OK)
        return false;
    try {
        c.executarDireto("select 1");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString mensagemDe(std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const Erro& e) {
        return e.mensagem();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return TrabalhadorEtiquetas::tr("Erro desconhecido na impressão de etiquetas.");
}

TrabalhadorEtiquetas* g_global = nullptr;

} // namespace

SessaoEtiquetas sessaoEtiquetasDe(const db::Conexao& referencia)
{
    SessaoEtiquetas s;
    bool ok = false;
    s.empresa = referencia.parametro(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        s.empresa = 1;
    if (PGconn* c = referencia.handle()) {
        if (PQconninfoOption* lista = PQconninfo(c)) {
            for (PQconninfoOption* o = lista; o->keyword; ++o)
                if (o->val && *o->val && !naoCopiada(o->keyword))
                    s.opcoes.emplace_back(QByteArray(o->keyword), QByteArray(o->val));
            PQconninfoFree(lista);
        }
    } else {
        const struct { const char* parametro; const char* chave; } mapa[] = {
            {"SERVER NAME", "host"}, {"PORT", "port"}, {"DATABASE NAME", "dbname"}, {"USER NAME", "user"}};
        for (const auto& m : mapa) {
            const QByteArray v = referencia.parametro(QString::fromLatin1(m.parametro)).trimmed().toUtf8();
            if (!v.isEmpty())
                s.opcoes.emplace_back(QByteArray(m.chave), v);
        }
    }
    if (s.opcoes.empty())
        return s; // no session to copy: the job fails, nothing guessed
    if (std::none_of(s.opcoes.begin(), s.opcoes.end(), [](const auto& o) { return o.first == "connect_timeout"; }))
        s.opcoes.emplace_back(QByteArray("connect_timeout"), QByteArray("10"));
    s.opcoes.emplace_back(QByteArray("application_name"), QByteArray("vorta-etiquetas"));
    s.opcoes.emplace_back(QByteArray("client_encoding"), QByteArray("UTF8"));
    return s;
}

QString conninfoDe(const OpcoesConexao& opcoes)
{
    QStringList partes;
    for (const auto& [chave, valor] : opcoes) {
        QString v = QString::fromUtf8(valor);
        v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
        partes << QString::fromLatin1(chave) + QStringLiteral("='") + v + QLatin1Char('\'');
    }
    return partes.join(QLatin1Char(' '));
}

// ===========================================================================

TrabalhadorEtiquetas::TrabalhadorEtiquetas(QObject* parent) : TrabalhadorEtiquetas(Opcoes{}, parent) {}

TrabalhadorEtiquetas::TrabalhadorEtiquetas(Opcoes opcoes, QObject* parent)
    : QObject(parent), m_opcoes(std::move(opcoes))
{
    if (!m_opcoes.sessao)
        m_opcoes.sessao = [] {
            const db::Conexao* c = db::Conexao::procurar(QString::fromLatin1(db::kDataBase));
            return c ? sessaoEtiquetasDe(*c) : SessaoEtiquetas{};
        };
    m_thread = std::thread([this] { laco(); });
}

TrabalhadorEtiquetas::~TrabalhadorEtiquetas()
{
    {
        std::lock_guard l(m_mutex);
        m_aceitando = false;
        m_sair = true;
        m_fila.clear();
    }
    m_cv.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    if (m_cancelar)
        PQfreeCancel(m_cancelar);
    if (g_global == this)
        g_global = nullptr;
}

bool TrabalhadorEtiquetas::enfileirar(TrabalhoEtiqueta trabalho)
{
    Item item{std::move(trabalho), m_opcoes.sessao()};
    {
        std::lock_guard l(m_mutex);
        if (!m_aceitando) {
            qWarning("Label worker stopped: job \"%s\" not printed (boxes: %s)", qPrintable(item.trabalho.descricao),
                     qPrintable(item.trabalho.caixas.join(QStringLiteral(", "))));
            return false;
        }
        m_fila.push_back(std::move(item));
    }
    m_cv.notify_all();
    return true;
}

void TrabalhadorEtiquetas::enfileirarAposConfirmar(db::Conexao& transacao, TrabalhoEtiqueta trabalho)
{
    QPointer<TrabalhadorEtiquetas> eu(this);
    // std::function needs a copyable callable: the job travels in a shared
    // holder and is moved out once.
    auto guardado = std::make_shared<TrabalhoEtiqueta>(std::move(trabalho));
    db::aposConfirmar(transacao, [eu, guardado] {
        if (eu)
            eu->enfileirar(std::move(*guardado));
    });
}

int TrabalhadorEtiquetas::pendentes() const
{
    std::lock_guard l(m_mutex);
    return int(m_fila.size()) + (m_emCurso ? 1 : 0);
}

void TrabalhadorEtiquetas::laco()
{
    std::unique_ptr<db::Conexao> conexao;
    QString conninfoAtual;
    for (;;) {
        Item item;
        {
            std::unique_lock l(m_mutex);
            m_cv.wait(l, [this] { return m_sair || !m_fila.empty(); });
            if (m_fila.empty())
                break;
            item = std::move(m_fila.front());
            m_fila.pop_front();
            m_emCurso = true;
            m_caixasEmCurso = item.trabalho.caixas;
            m_etiquetasEmCurso = item.trabalho.etiquetas();
        }
        const QString erro = executar(item, conexao, conninfoAtual);
        terminar(item, erro);
        {
            std::lock_guard l(m_mutex);
            m_emCurso = false;
            m_ultimoOk = erro.isEmpty();
            m_caixasEmCurso.clear();
            m_etiquetasEmCurso = 0;
        }
        m_cv.notify_all();
    }
    // The connection belongs to this thread: it is closed here.
    definirCancelamento(nullptr);
    conexao.reset();
}

QString TrabalhadorEtiquetas::executar(Item& item, std::unique_ptr<db::Conexao>& conexao, QString& conninfoAtual)
{
    // Everything is caught: a failing job must never end the thread or leave
    // the next job without its turn.
    try {
        if (item.sessao.opcoes.empty())
            return tr("Não há sessão do banco de dados para imprimir as etiquetas; nada foi impresso.");
        const QString conninfo = conninfoDe(item.sessao.opcoes);
        if (!conexao || conninfo != conninfoAtual || !vivo(*conexao)) {
            definirCancelamento(nullptr);
            conexao.reset();
            conninfoAtual.clear();
            auto nova = std::make_unique<db::Conexao>(m_opcoes.nomeBanco);
            const double empresa = item.sessao.empresa;
            const int st = m_opcoes.statementTimeoutMs, lt = m_opcoes.lockTimeoutMs;
            nova->aposConectar = [empresa, st, lt](db::Conexao& c) { configurarSessao(c, empresa, st, lt); };
            try {
                nova->abrir(conninfo);
            } catch (const Erro& e) {
                return tr("Não foi possível conectar ao banco de dados para imprimir as etiquetas; nada foi impresso.")
                       + QLatin1Char('\n') + e.mensagem();
            }
            conexao = std::move(nova);
            definirCancelamento(conexao->handle());
            conninfoAtual = conninfo;
        }
        if (item.trabalho.executar)
            item.trabalho.executar(m_opcoes.nomeBanco);
        // A job must leave no transaction behind for the next one.
        if (conexao->emTransacao()) {
            conexao->desfazerAposErro();
            return tr("O trabalho de etiquetas deixou uma transação aberta; ela foi desfeita.");
        }
        return QString();
    } catch (...) {
        const QString msg = mensagemDe(std::current_exception());
        if (conexao) {
            conexao->desfazerAposErro();
            // A session lost in the middle is opened again for the next job.
            if (PQstatus(conexao->handle()) != CONNECTION_OK) {
                definirCancelamento(nullptr);
                conexao.reset();
                conninfoAtual.clear();
            }
        }
        return msg.isEmpty() ? tr("Erro desconhecido na impressão de etiquetas.") : msg;
    }
}

void TrabalhadorEtiquetas::definirCancelamento(PGconn* conn)
{
    // Made on the thread that owns the connection; used by parar() from
    // the other one, which libpq allows for a cancel object.
    PGcancel* novo = conn ? PQgetCancel(conn) : nullptr;
    std::lock_guard l(m_mutex);
    if (m_cancelar)
        PQfreeCancel(m_cancelar);
    m_cancelar = novo;
}

void TrabalhadorEtiquetas::terminar(Item& item, const QString& erro)
{
    try {
        if (erro.isEmpty()) {
            emit trabalhoConcluido(item.trabalho.descricao);
        } else {
            qWarning("Label job \"%s\" failed (boxes: %s): %s", qPrintable(item.trabalho.descricao),
                     qPrintable(item.trabalho.caixas.join(QStringLiteral(", "))), qPrintable(erro));
            emit trabalhoFalhou(item.trabalho.descricao, item.trabalho.caixas, erro);
        }
        if (item.trabalho.aoTerminar) {
            // The check of destino happens on its own thread, when the call
            // runs: a screen closed meanwhile is not touched.
            QMetaObject::invokeMethod(
                this,
                [destino = std::move(item.trabalho.destino), cb = std::move(item.trabalho.aoTerminar), erro] {
                    if (destino)
                        cb(erro);
                },
                Qt::QueuedConnection);
        }
    } catch (...) {
        qCritical("Label worker: could not report the end of job \"%s\"", qPrintable(item.trabalho.descricao));
    }
}

QStringList TrabalhadorEtiquetas::parar(std::chrono::milliseconds limite,
                                        const std::function<void(const QString&)>& aviso)
{
    const auto prazo = std::chrono::steady_clock::now() + limite;
    std::unique_lock l(m_mutex);
    m_aceitando = false;
    int avisadas = -1;
    for (;;) {
        int n = m_emCurso ? m_etiquetasEmCurso : 0;
        for (const Item& i : m_fila)
            n += i.trabalho.etiquetas();
        if (n == 0 && !m_emCurso)
            break;
        const auto agora = std::chrono::steady_clock::now();
        if (agora >= prazo)
            break;
        if (n != avisadas) {
            avisadas = n;
            const QString texto = tr("Aguardando impressão de %1 etiquetas").arg(n);
            l.unlock();
            qInfo("%s", qPrintable(texto));
            if (aviso)
                aviso(texto);
            l.lock();
            continue;
        }
        m_cv.wait_until(l, std::min(prazo, agora + std::chrono::milliseconds(200)));
    }
    // Queued jobs are dropped. A job still running has its statement
    // cancelled (a printer being written to keeps its own time limits) and
    // counts only if it did not finish.
    const bool emCurso = m_emCurso;
    if (emCurso && m_cancelar) {
        char erro[256];
        PQcancel(m_cancelar, erro, sizeof erro);
    }
    const QStringList caixasEmCurso = m_caixasEmCurso;
    QStringList restantes;
    for (const Item& i : m_fila)
        restantes += i.trabalho.caixas;
    const bool descartou = !m_fila.empty();
    m_fila.clear();
    m_sair = true;
    l.unlock();
    m_cv.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    bool emCursoFalhou = false;
    {
        std::lock_guard g(m_mutex);
        emCursoFalhou = emCurso && !m_ultimoOk;
    }
    if (emCursoFalhou)
        restantes = caixasEmCurso + restantes;
    if (descartou || emCursoFalhou)
        qWarning("Label worker stopped with labels unprinted; boxes: %s",
                 qPrintable(restantes.isEmpty() ? QStringLiteral("-") : restantes.join(QStringLiteral(", "))));
    return restantes;
}

TrabalhadorEtiquetas& TrabalhadorEtiquetas::global()
{
    if (!g_global)
        g_global = new TrabalhadorEtiquetas();
    return *g_global;
}

QStringList TrabalhadorEtiquetas::encerrarGlobal(std::chrono::milliseconds limite,
                                                 const std::function<void(const QString&)>& aviso)
{
    if (!g_global)
        return {};
    TrabalhadorEtiquetas* t = g_global;
    QStringList restantes = t->parar(limite, aviso);
    delete t;
    return restantes;
}

} // namespace vorta
