#pragma once
// The station's scale connections: one serial port or TCP client per
// distinct scale port of the station, the one of the selected scale opened,
// and its frames handed on as signals.
//
// Connections are found by their port key (the serial port name, or
// "IP:PORT" for a network scale), so two network scales are two
// connections. Nothing here shows a dialog: warnings are returned or
// signalled and the screen decides when to show them (never from inside a
// device event while the weighing guard is held). A network scale connects
// without blocking: its port warning comes by signal when it has not
// connected within 600 ms.

#include "Rotinas.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace vorta::pesagem {

class ConexoesBalanca : public QObject {
    Q_OBJECT
public:
    enum class Estado { Fechada, Conectando, Conectada, SemComunicacao };
    Q_ENUM(Estado)

    explicit ConexoesBalanca(QObject* parent = nullptr);
    ~ConexoesBalanca() override; // closes every port and socket

    // The port key of a scale record: "S" -> the serial port name (upper
    // case, or the device path as written), "I" -> "IP:PORT"; empty for
    // any other kind.
    static QString chavePorta(const TParametrizacaoPeriferico& registro);

    // criarListaBalancas: one connection per distinct port key of the
    // station's scale items (the lowest item id of each key), each built
    // from its own record; the caller's record is never touched. Returns
    // the warning to show ("ATENÇÃO! Não existem balanças parametrizadas.
    // Por favor verifique.") when the station has no scale item, else empty.
    // Database errors reach the caller. Runs once; a second call rebuilds.
    QString criarListaBalancas(int codigoEmpresa, const QString& estacao);

    // What opening the selected scale gave.
    struct Abertura {
        bool serialAberta = false;  // a serial port was opened
        bool conectando = false;    // a socket is connecting (answer by signal)
        bool reutilizada = false;   // the socket was already connected to this scale
        QStringList avisos;         // warnings for the screen to show, in order
    };
    // abrirBalancaSelecionada for the record of the selected scale: the
    // connection of its port key (missing, or of the other kind: the
    // "Dispositivo desconhecido." warning, nothing opened); every other
    // connection is closed first, so only the selected scale's frames come.
    // A socket already connected to the same host and port is kept.
    Abertura abrirBalancaSelecionada(const TParametrizacaoPeriferico& registro);

    // Closes every connection (the state becomes Fechada).
    void fecharTodas();

    // Writes to the open scale (the Prix read command); false when it is
    // not connected.
    bool escrever(const QByteArray& dados);
    bool conectada() const;
    Estado estado() const { return m_estado; }
    QString chaveSelecionada() const { return m_selecionada; }

    QStringList chaves() const;
    // The connection of a key (PortaSerial or ClienteSocket), nullptr when
    // none; for the tests and the screen's diagnostics.
    QObject* conexao(const QString& chave) const;

    // Time a socket may take to connect before its port warning.
    void setEsperaConexaoMs(int ms) { m_esperaConexaoMs = ms; }

signals:
    // A frame of the selected scale (a framer packet of the serial port, a
    // packet of the socket).
    void quadro(const QString& texto);
    void estadoMudou(vorta::pesagem::ConexoesBalanca::Estado estado);
    // A warning that came after abrirBalancaSelecionada returned (a socket
    // that did not connect in time).
    void aviso(const QString& texto);

private:
    struct Conexao;
    void mudarEstado(Estado e);
    void fecharExceto(const QString& chave);
    Abertura abrirSerial(Conexao& c, const TParametrizacaoPeriferico& registro);
    Abertura abrirSocket(Conexao& c, const TParametrizacaoPeriferico& registro);

    QList<std::shared_ptr<Conexao>> m_conexoes;
    QHash<QString, std::shared_ptr<Conexao>> m_porChave;
    QString m_selecionada;
    Estado m_estado = Estado::Fechada;
    QTimer m_esperaConexao;
    int m_esperaConexaoMs = 600;
};

// The message shown when the station has no scale item.
QString mensagemSemBalancas();
// "Dispositivo desconhecido." + CR + "Entre em contato com o suporte técnico!"
QString mensagemDispositivoDesconhecido();
// The "sem comunicação" state text of the weight display.
QString textoSemComunicacao();

} // namespace vorta::pesagem
