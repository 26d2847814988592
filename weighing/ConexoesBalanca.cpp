/*
 * Keeps one connection per distinct scale port of a company and station, a serial port with its
 * frame packer or a TCP socket, and passes only the selected one's frames and state to the screen.
 * criarListaBalancas must run first: it reads the station's scale items in id order, loads each
 * record and builds one connection per port key. abrirBalancaSelecionada closes every other
 * connection and opens the selected one, serially at once or by TCP in the background with a
 * single-shot timer that gives up. Each signal handler compares its connection's key with
 * m_selecionada, so an unselected port never emits quadro or changes the state.
 */
#include "ConexoesBalanca.h"

#include "Database.h"

#include <QCoreApplication>

namespace vorta::pesagem {

// criarListaBalancas sets either porta with pacote or socket alone, never both.
struct ConexoesBalanca::Conexao {
    QString chave;
    TParametrizacaoPeriferico registro; // of the lowest scale item of this port
    std::unique_ptr<PortaSerial> porta;
    std::unique_ptr<PacoteDados> pacote;
    std::unique_ptr<ClienteSocket> socket;

    bool serial() const { return porta != nullptr; }
    // The object handed to fecharPorta and to conexao(): the serial port when there is one, else
    // the socket.
    QObject* componente() const { return porta ? static_cast<QObject*>(porta.get()) : socket.get(); }
    bool ativa() const { return porta ? porta->conectado() : socket && socket->ativo(); }
};

namespace {

QString avisoPortaIndisponivel(const QString& porta)
{
    // Same wording (and translation) as the station routines' port warning.
    return QCoreApplication::translate("Rotinas", "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.").arg(porta);
}

} // namespace

QString mensagemSemBalancas()
{
    return QCoreApplication::translate("ConexoesBalanca", "ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.");
}

QString mensagemDispositivoDesconhecido()
{
    return QCoreApplication::translate("Rotinas", "Dispositivo desconhecido.") + QLatin1Char('\r')
           + QCoreApplication::translate("Rotinas", "Entre em contato com o suporte técnico!");
}

QString textoSemComunicacao()
{
    return QCoreApplication::translate("ConexoesBalanca", "sem comunicação");
}

ConexoesBalanca::ConexoesBalanca(QObject* parent) : QObject(parent)
{
    // The timeout looks up the selection when it fires. A serial selection, no selection or an
    // already active socket leaves things as they are.
    m_esperaConexao.setSingleShot(true);
    connect(&m_esperaConexao, &QTimer::timeout, this, [this] {
        const auto c = m_porChave.value(m_selecionada);
        if (!c || !c->socket || c->socket->ativo())
            return;
        // Stop trying: the next selection or mode change connects anew.
        c->socket->fechar();
        mudarEstado(Estado::SemComunicacao);
        emit aviso(avisoPortaIndisponivel(c->socket->host() + QLatin1Char(':') + QString::number(c->socket->porta())));
    });
}

ConexoesBalanca::~ConexoesBalanca()
{
    // The timer stops first so its handler cannot run on a connection being closed.
    m_esperaConexao.stop();
    // Frames or disconnections while closing must not reach a half-destroyed
    // owner.
    for (const auto& c : std::as_const(m_conexoes)) {
        if (c->pacote)
            c->pacote->disconnect(this);
        if (c->porta)
            c->porta->disconnect(this);
        if (c->socket)
            c->socket->disconnect(this);
        fecharPorta(c->componente());
    }
}

// The type is trimmed and case-insensitive. `S` keys by port name, `I` by host and port joined by
// a colon, and any other type gives an empty key, which is skipped at load and unknown at open.
QString ConexoesBalanca::chavePorta(const TParametrizacaoPeriferico& r)
{
    const QString tipo = r.balancaComunicacao.trimmed().toUpper();
    if (tipo == QLatin1String("S"))
        return r.PortaComunicacao.trimmed();
    if (tipo == QLatin1String("I"))
        return r.balancaIP.trimmed() + QLatin1Char(':') + QString::number(r.balancaIpPorta);
    return QString();
}

QString ConexoesBalanca::criarListaBalancas(int codigoEmpresa, const QString& estacao)
{
    // Old connections are closed and forgotten before the query, so a station with no scales ends
    // with none listed and nothing selected.
    fecharTodas();
    m_conexoes.clear();
    m_porChave.clear();
    m_selecionada.clear();

    db::Query q(QString::fromLatin1(db::kDataBase));
    q.setSql(QStringList{
        QStringLiteral("SELECT /*CONEXOESBALANCA*/ PBI.ID_PARAMETRO_BALANCA_ITEM"),
        QStringLiteral("FROM vorta_pcp.PARAMETRO_BALANCA_ITEM PBI"),
        QStringLiteral("JOIN vorta_pcp.PARAMETRO_BALANCA P ON P.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA"),
        QStringLiteral("WHERE P.ESTACAO = :NOME_ESTACAO"),
        QStringLiteral("  AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("ORDER BY PBI.ID_PARAMETRO_BALANCA_ITEM"),
    });
    q.paramByName(QStringLiteral("NOME_ESTACAO")).setAsString(estacao);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(codigoEmpresa);
    q.open();
    // The result is a message to show, and an empty string means the scales were listed.
    if (q.isEmpty())
        return mensagemSemBalancas();

    QList<int> itens;
    for (q.first(); !q.eof(); q.next())
        itens << int(q.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).asInteger());

    for (int item : std::as_const(itens)) {
        // Each port's own record, in a local: the screen's record of the
        // selected scale is never replaced by the last port's.
        const TParametrizacaoPeriferico registro = carregarParametrizacaoPeriferico(codigoEmpresa, estacao, item);
        const QString chave = chavePorta(registro);
        // The lowest item id of a port builds its connection, and later items on the same port
        // share it.
        if (chave.isEmpty() || m_porChave.contains(chave))
            continue;
        auto c = std::make_shared<Conexao>();
        c->chave = chave;
        c->registro = registro;
        // The handlers use this raw pointer. Its senders are owned by the Conexao, so the handlers
        // go with it.
        Conexao* bruto = c.get();
        // Empty keys were skipped, so the other branch only ever builds an `I` connection.
        if (registro.balancaComunicacao.trimmed().toUpper() == QLatin1String("S")) {
            c->porta = std::make_unique<PortaSerial>();
            c->pacote = std::make_unique<PacoteDados>();
            connect(c->pacote.get(), &PacoteDados::pacote, this, [this, bruto](const QString& texto) {
                if (m_selecionada == bruto->chave)
                    emit quadro(texto);
            });
            connect(c->porta.get(), &PortaSerial::desconectado, this, [this, bruto] {
                if (m_selecionada == bruto->chave)
                    mudarEstado(Estado::SemComunicacao);
            });
        } else {
            c->socket = std::make_unique<ClienteSocket>();
            connect(c->socket.get(), &ClienteSocket::pacote, this, [this, bruto](const QString& texto) {
                if (m_selecionada == bruto->chave)
                    emit quadro(texto);
            });
            connect(c->socket.get(), &ClienteSocket::conectado, this, [this, bruto] {
                if (m_selecionada != bruto->chave)
                    return;
                m_esperaConexao.stop();
                mudarEstado(Estado::Conectada);
            });
            connect(c->socket.get(), &ClienteSocket::desconectado, this, [this, bruto] {
                if (m_selecionada == bruto->chave)
                    mudarEstado(Estado::SemComunicacao);
            });
        }
        m_conexoes << c;
        m_porChave.insert(chave, c);
    }
    return QString();
}

ConexoesBalanca::Abertura ConexoesBalanca::abrirBalancaSelecionada(const TParametrizacaoPeriferico& registro)
{
    const QString chave = chavePorta(registro);
    const auto c = m_porChave.value(chave);
    const QString tipo = registro.balancaComunicacao.trimmed().toUpper();
    // A key alone is not enough: the record's type must match the kind built for that key, or
    // every connection is closed and the device reported unknown.
    const bool tipoConfere = c && ((tipo == QLatin1String("S") && c->serial()) || (tipo == QLatin1String("I") && c->socket));
    if (!tipoConfere) {
        fecharExceto(QString());
        m_selecionada.clear();
        mudarEstado(Estado::Fechada);
        Abertura a;
        a.avisos << mensagemDispositivoDesconhecido();
        return a;
    }
    // Closing the others before selecting leaves at most one open connection.
    fecharExceto(chave);
    m_selecionada = chave;
    return c->serial() ? abrirSerial(*c, registro) : abrirSocket(*c, registro);
}

ConexoesBalanca::Abertura ConexoesBalanca::abrirSerial(Conexao& c, const TParametrizacaoPeriferico& registro)
{
    Abertura a;
    m_esperaConexao.stop();
    c.registro = registro;
    // The packer reads from no port while the port is reopened and detected.
    c.pacote->setPorta(nullptr);
    configurarEnquadradorBalanca(c.pacote->enquadrador(), registro);
    {
        // Warnings raised while opening and detecting are collected in this scope and returned as
        // avisos.
        AdvertenciasRetidas retidas;
        a.serialAberta = abrirPortaBalanca(c.porta.get(), registro);
        if (a.serialAberta)
            detectarPortaSerialBalanca(registro, c.porta.get());
        a.avisos = retidas.textos();
    }
    // Detection may leave the port open on another name; frames count only
    // from a port that is open now.
    a.serialAberta = c.porta->conectado();
    if (a.serialAberta)
        c.pacote->setPorta(c.porta.get());
    mudarEstado(a.serialAberta ? Estado::Conectada : Estado::SemComunicacao);
    return a;
}

ConexoesBalanca::Abertura ConexoesBalanca::abrirSocket(Conexao& c, const TParametrizacaoPeriferico& registro)
{
    Abertura a;
    ClienteSocket& s = *c.socket;
    c.registro = registro;
    // Kept only when it is connected to this very scale.
    if (s.ativo() && s.host() == registro.balancaIP && s.porta() == registro.balancaIpPorta) {
        a.reutilizada = true;
        mudarEstado(Estado::Conectada);
        return a;
    }
    // An earlier attempt is stopped before host and port change.
    s.cancelarResolucao();
    s.fechar();
    s.setHost(registro.balancaIP);
    s.setPorta(registro.balancaIpPorta);
    // A port of 0 or above 65535, or an empty host, is reported without an attempt and without
    // starting the timer.
    if (registro.balancaIpPorta < 1 || registro.balancaIpPorta > 65535 || registro.balancaIP.trimmed().isEmpty()) {
        a.avisos << QCoreApplication::translate("Rotinas", "Não foi possível abrir a porta de comunicação \"%1:%2")
                            .arg(registro.balancaIP, QString::number(registro.balancaIpPorta))
                        + QLatin1Char('\r') + QCoreApplication::translate("Rotinas", "Porta TCP inválida.");
        mudarEstado(Estado::SemComunicacao);
        return a;
    }
    configurarEnquadradorBalanca(s.enquadrador(), registro);
    // Connects in the background: no sleep and no nested event loop here;
    // the answer comes as conectado() or, after the wait, as aviso().
    s.ativar();
    a.conectando = true;
    mudarEstado(Estado::Conectando);
    // Started only after ativar. If conectado comes first, its handler stops the timer; otherwise
    // the timeout closes the socket and warns.
    m_esperaConexao.start(m_esperaConexaoMs);
    return a;
}

void ConexoesBalanca::fecharExceto(const QString& chave)
{
    // An empty key closes every connection, since no stored key is empty.
    for (const auto& c : std::as_const(m_conexoes)) {
        if (c->chave == chave)
            continue;
        if (c->pacote)
            c->pacote->setPorta(nullptr);
        fecharPorta(c->componente());
    }
}

void ConexoesBalanca::fecharTodas()
{
    m_esperaConexao.stop();
    fecharExceto(QString());
    m_selecionada.clear();
    mudarEstado(Estado::Fechada);
}

bool ConexoesBalanca::escrever(const QByteArray& dados)
{
    const auto c = m_porChave.value(m_selecionada);
    if (!c || !c->ativa())
        return false;
    // A partial write counts as a failure: success needs the whole buffer written.
    return (c->porta ? c->porta->escrever(dados) : c->socket->escrever(dados)) == dados.size();
}

bool ConexoesBalanca::conectada() const
{
    const auto c = m_porChave.value(m_selecionada);
    return c && c->ativa();
}

QStringList ConexoesBalanca::chaves() const
{
    QStringList r;
    // Keys come out in creation order, that is, by lowest item id.
    for (const auto& c : m_conexoes)
        r << c->chave;
    return r;
}

QObject* ConexoesBalanca::conexao(const QString& chave) const
{
    const auto c = m_porChave.value(chave);
    return c ? c->componente() : nullptr;
}

void ConexoesBalanca::mudarEstado(Estado e)
{
    // The signal goes out only on change, so a timeout and a disconnection that both report
    // SemComunicacao emit once.
    if (m_estado == e)
        return;
    m_estado = e;
    emit estadoMudou(e);
}

} // namespace vorta::pesagem
