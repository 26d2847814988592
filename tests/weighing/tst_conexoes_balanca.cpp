// The station's scale connections against the private cluster: the shapes
// a station can have (none, no items, serial and network, two network
// scales), a busy port, a refused socket, and a connection that drops and
// comes back. Nothing here may show a dialog: warnings come back to the
// caller.

#include "ApoioDispositivos.h"
#include "BancoTeste.h"
#include "ConexoesBalanca.h"
#include "LeituraPeso.h"
#include "Rotinas.h"
#include "SimProtocolos.h"
#include "SimPty.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace vorta;
using namespace vorta::pesagem;
using namespace vorta::teste;

namespace {

// A network scale: accepts the station and sends it frames.
class ServidorBalanca {
public:
    // Listens on a localhost port the system picks. One newConnection signal may stand for several
    // pending sockets, so the loop drains all of them into m_clientes.
    ServidorBalanca()
    {
        m_servidor.listen(QHostAddress::LocalHost);
        QObject::connect(&m_servidor, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_servidor.nextPendingConnection())
                m_clientes << s;
        });
    }
    // The port the system chose; initTestCase writes it into the item rows, and chaveA/chaveB
    // build the station's keys from it.
    int porta() const { return m_servidor.serverPort(); }
    // Counts only sockets still in ConnectedState. Sockets that dropped stay in m_clientes, so
    // tests poll this count with QTRY instead of using the list size.
    int clientes()
    {
        int n = 0;
        // The bool comparison adds 1 for each connected socket and 0 otherwise.
        for (QTcpSocket* s : std::as_const(m_clientes))
            n += s->state() == QAbstractSocket::ConnectedState;
        return n;
    }
    // Writes to every connected client and flushes, so each frame is sent at once rather than
    // waiting for the event loop.
    void enviar(const QByteArray& dados)
    {
        for (QTcpSocket* s : std::as_const(m_clientes))
            if (s->state() == QAbstractSocket::ConnectedState) {
                s->write(dados);
                s->flush();
            }
    }
    // Closes the scale side of every accepted socket. The station notices the drop asynchronously,
    // which is why tests follow this with QTRY.
    void derrubar()
    {
        for (QTcpSocket* s : std::as_const(m_clientes))
            s->disconnectFromHost();
    }

private:
    QTcpServer m_servidor;
    QList<QTcpSocket*> m_clientes;
};

// Builds a fixed-protocol frame with the default layout in which only the weight varies, so frames
// for different weights can be told apart.
QByteArray quadro(double kg)
{
    return sim::quadroFixo(sim::layoutPadrao(sim::Protocolo::Fixa), sim::Leitura{kg, true, 0, 0});
}

// The exact warning the connections return for a port that is missing or busy. %1 takes either a
// serial key such as COM21 or a host:port key.
QString avisoPorta(const QString& porta)
{
    return QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.").arg(porta);
}

} // namespace

namespace {

// What the weighing screen shows of a Toledo frame whose six weight digits
// are 001234, read with the given scale's layout.
ResultadoQuadro quadroToledo1234(const ConfiguracaoCaptura& toledo)
{
    // The reader is configured with the given layout and put in weighing mode before the frame is
    // interpreted. The screen facts are default-constructed.
    LeituraPeso l;
    l.configurar(toledo);
    l.setPesando(true);
    return l.interpretar(QString::fromLatin1(sim::quadroToledo(sim::layoutPadrao(sim::Protocolo::Toledo),
                                                               sim::Leitura{1.234, true, 0, 0})),
                         FatosTela());
}

} // namespace

// The servers, the pseudo terminal and the database live for the whole test object. Their ports
// and paths, fixed in initTestCase, therefore stay valid for every test function.
class TstConexoesBalanca : public QObject {
    Q_OBJECT
    AmbienteIsolado m_ambiente;
    // Collects any dialog that appears; cleanup requires it to be empty after each test.
    GuardaDialogos m_guarda;
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<db::Conexao> m_conexao;
    // initTestCase maps COM21 to this terminal's slave path.
    sim::PseudoTerminal m_pty;
    ServidorBalanca m_a;
    ServidorBalanca m_b;
    // A port that was listening and then closed, so connecting to it is refused.
    int m_portaRecusada = 0;

    // Loads the parametrization for company 1, the given station and item id. Item 0 is read as
    // the station's default row, named padrao in capturaDoRegistroSelecionado.
    TParametrizacaoPeriferico registro(const char* estacao, int item)
    {
        return carregarParametrizacaoPeriferico(1, QLatin1String(estacao), item);
    }
    // Network scales are keyed as ip:port, matching the ip and ip_porta columns of their item
    // rows.
    QString chaveA() const { return QStringLiteral("127.0.0.1:%1").arg(m_a.porta()); }
    QString chaveB() const { return QStringLiteral("127.0.0.1:%1").arg(m_b.porta()); }

private slots:
    void initTestCase();
    void cleanup();
    void semBalancas_data();
    void semBalancas();
    void serialETcp();
    void capturaDoRegistroSelecionado();
    void decimaisNulos_data();
    void decimaisNulos();
    void dispositivoDesconhecido();
    void duasTcp();
    void portaOcupada();
    void socketRecusado();
    void quedaEReconexao();
};

// Order matters here. COM21 is mapped before any list is built, and m_a/m_b are already listening
// as members, so their ports can go into the SQL as %1 and %2.
void TstConexoesBalanca::initTestCase()
{
    QVERIFY(m_pty.abrir());
    m_ambiente.mapearPortas({{QStringLiteral("COM21"), m_pty.caminhoEscravo()}});
    {
        // A port nobody listens on: the station's connection is refused.
        QTcpServer livre;
        // The temporary server is destroyed at the end of this block, so nothing listens on
        // m_portaRecusada afterwards.
        QVERIFY(livre.listen(QHostAddress::LocalHost));
        m_portaRecusada = livre.serverPort();
    }
    m_banco = std::make_unique<BancoTeste>();
    m_conexao = m_banco->conectar();
    // EST-VAZIA has no items. EST-MISTA has two serial items on com21/COM21 and one network item
    // to m_a. EST-DUAS-TCP points at m_a and m_b, and EST-RECUSADA points at the refused port.
    // Scale 20 has routine F; scale 21 has none.
    m_banco->admin(QStringLiteral(R"SQL(
INSERT INTO vorta_pcp.balanca (id_balanca, nome_modelo_balanca, rotina) VALUES (20, 'toledo', 'F'), (21, 'simulador', NULL);
INSERT INTO vorta_pcp.parametro_balanca
  (id_parametro_balanca, codigo_empresa, estacao, porta, caracter_estab, utiliza_estabilizacao_balanca,
   tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab, bits_segundos, bits_dados, bits_parada)
VALUES (500, 1, 'EST-VAZIA', 'COM21', 'E', 1, 6, 3, 2, 3, 3, 2, 9600, 8, 1),
       (510, 1, 'EST-MISTA', NULL, 'E', 1, 6, 3, 2, 3, 3, 2, 9600, 8, 1),
       (520, 1, 'EST-DUAS-TCP', NULL, 'E', 1, 6, 3, 2, 3, 3, 2, 9600, 8, 1),
       (530, 1, 'EST-RECUSADA', NULL, 'E', 1, 6, 3, 2, 3, 3, 2, 9600, 8, 1);
INSERT INTO vorta_pcp.parametro_balanca_item
  (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao, porta, ip, ip_porta, detectar_porta_serial)
VALUES (511, 510, 21, 1, 'S', 'com21', NULL, NULL, 0),
       (512, 510, 21, 0, 'I', NULL, '127.0.0.1', %1, 0),
       (513, 510, 20, 0, 'S', 'COM21', NULL, NULL, 0),
       (521, 520, 21, 1, 'I', NULL, '127.0.0.1', %1, 0),
       (522, 520, 21, 0, 'I', NULL, '127.0.0.1', %2, 0),
       (531, 530, 21, 1, 'I', NULL, '127.0.0.1', %3, 0);
)SQL").arg(m_a.porta()).arg(m_b.porta()).arg(m_portaRecusada));
}

// Runs after every test. Pending dialogs are closed, and any dialog the guard took fails the test.
void TstConexoesBalanca::cleanup()
{
    limparDialogos();
    QCOMPARE(m_guarda.tomar(), QStringList());
}

// The two ways a station has no scales: it has no row, or its row has no items.
void TstConexoesBalanca::semBalancas_data()
{
    QTest::addColumn<QString>("estacao");
    QTest::newRow("nenhuma") << "NAO-EXISTE";
    QTest::newRow("sem itens") << "EST-VAZIA";
}

// The warning comes back as the return value, and no keys are created. A later selection is then
// only an unknown device, and the state stays Fechada.
void TstConexoesBalanca::semBalancas()
{
    QFETCH(QString, estacao);
    ConexoesBalanca c;
    QCOMPARE(c.criarListaBalancas(1, estacao), QStringLiteral("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
    QVERIFY(c.chaves().isEmpty());
    // Selecting anything on such a station is an unknown device, not a crash.
    const ConexoesBalanca::Abertura a = c.abrirBalancaSelecionada(carregarParametrizacaoPeriferico(1, estacao));
    QCOMPARE(a.avisos, QStringList{mensagemDispositivoDesconhecido()});
    QCOMPARE(c.estado(), ConexoesBalanca::Estado::Fechada);
}

void TstConexoesBalanca::serialETcp()
{
    ConexoesBalanca c;
    QCOMPARE(c.criarListaBalancas(1, QStringLiteral("EST-MISTA")), QString());
    // Two items on COM21 are one port; the network scale is one more.
    QCOMPARE(c.chaves(), (QStringList{QStringLiteral("COM21"), chaveA()}));
    QVERIFY(qobject_cast<PortaSerial*>(c.conexao(QStringLiteral("COM21"))));
    QVERIFY(qobject_cast<ClienteSocket*>(c.conexao(chaveA())));
    QSignalSpy quadros(&c, &ConexoesBalanca::quadro);

    const ConexoesBalanca::Abertura s = c.abrirBalancaSelecionada(registro("EST-MISTA", 513));
    QVERIFY2(s.serialAberta, qPrintable(s.avisos.join(QLatin1Char('|'))));
    QVERIFY(s.avisos.isEmpty());
    QCOMPARE(c.estado(), ConexoesBalanca::Estado::Conectada);
    QVERIFY(c.conectada());
    // Garbage bytes sit before the frame, yet the one signal carries exactly the frame text, so
    // leading noise is dropped.
    m_pty.escrever(QByteArray("lixo") + quadro(12.345));
    QTRY_COMPARE(quadros.size(), 1);
    QCOMPARE(quadros.at(0).at(0).toString(), QString::fromLatin1(quadro(12.345)));
    QVERIFY(c.escrever("\x05"));
    QByteArray escrito;
    // Reads are accumulated because the byte may reach the terminal side in a later read than the
    // first poll.
    QTRY_VERIFY((escrito += m_pty.ler()) == QByteArray("\x05"));

    // Switching to the network scale closes the serial port: its frames no
    // longer come.
    QSignalSpy estados(&c, &ConexoesBalanca::estadoMudou);
    // A TCP connect is asynchronous, so the result reports conectando. The serial port is already
    // closed when the call returns.
    const ConexoesBalanca::Abertura t = c.abrirBalancaSelecionada(registro("EST-MISTA", 512));
    QVERIFY(t.conectando);
    QVERIFY(t.avisos.isEmpty());
    QVERIFY(!static_cast<PortaSerial*>(c.conexao(QStringLiteral("COM21")))->conectado());
    QTRY_COMPARE(c.estado(), ConexoesBalanca::Estado::Conectada);
    QTRY_COMPARE(m_a.clientes(), 1);
    // Nothing written to the terminal arrives after the switch. The count goes from 1 to 3 only
    // through the two network frames, which were sent in one write and arrive as two signals.
    m_pty.escrever(quadro(1.0));
    m_a.enviar(quadro(7.5) + quadro(7.6));
    QTRY_COMPARE(quadros.size(), 3);
    QCOMPARE(quadros.at(1).at(0).toString(), QString::fromLatin1(quadro(7.5)));
    QCOMPARE(quadros.at(2).at(0).toString(), QString::fromLatin1(quadro(7.6)));
    // Closing sets the state to Fechada at once. The server sees its client leave only later.
    c.fecharTodas();
    QCOMPARE(c.estado(), ConexoesBalanca::Estado::Fechada);
    QTRY_COMPARE(m_a.clientes(), 0);
}

void TstConexoesBalanca::capturaDoRegistroSelecionado()
{
    // Two scales on one port with different routines: the capture takes the
    // layout of the scale selected, not of the station's default row.
    TParametrizacaoPeriferico padrao = registro("EST-MISTA", 0);
    // Item 513 is given its own layout only long enough to read the two configurations. It is
    // reset to NULL right after, so the other tests see the rows inserted in initTestCase.
    m_banco->admin(QStringLiteral("UPDATE vorta_pcp.parametro_balanca_item SET numero_decimais = 2, caracter_estab = '0',"
                                  " inicio_string = 2, fim_string = 13 WHERE id_parametro_balanca_item = 513"));
    const ConfiguracaoCaptura toledo = ConfiguracaoCaptura::doRegistro(registro("EST-MISTA", 513));
    const ConfiguracaoCaptura simulador = ConfiguracaoCaptura::doRegistro(padrao);
    m_banco->admin(QStringLiteral("UPDATE vorta_pcp.parametro_balanca_item SET numero_decimais = NULL, caracter_estab = NULL,"
                                  " inicio_string = NULL, fim_string = NULL WHERE id_parametro_balanca_item = 513"));
    // The default row takes scale 21, whose routine is NULL, and the station's 3 decimals. Item
    // 513 takes scale 20, with routine F, and its own 2 decimals.
    QCOMPARE(simulador.balanca, QStringLiteral("SIMULADOR"));
    QVERIFY(simulador.rotinaGenerica);
    QCOMPARE(simulador.numeroDecimais, 3);
    QCOMPARE(toledo.balanca, QStringLiteral("TOLEDO"));
    QVERIFY(!toledo.rotinaGenerica);
    QCOMPARE(toledo.numeroDecimais, 2);
    QCOMPARE(toledo.caracterEstab, QStringLiteral("0"));
    QCOMPARE(toledo.caracterFim, 13);

    // The frame is built with the default Toledo layout but read with the selected item's layout.
    const ResultadoQuadro r = quadroToledo1234(toledo);
    QVERIFY(r.exibir);
    QCOMPARE(r.textoBruto, QStringLiteral("12.340")); // the six digits read with this scale's 2 decimals
}

// Each row gives the item's decimals, the station's decimals, the expected decimals and the raw
// text. For the digits 001234: 1 decimal gives 123.4, 3 gives 1.234, none set falls back to 2 for
// 12.34, and an explicit 0 from the item is kept, giving 1234.
void TstConexoesBalanca::decimaisNulos_data()
{
    QTest::addColumn<QString>("doItem");
    QTest::addColumn<QString>("daEstacao");
    QTest::addColumn<int>("decimais");
    QTest::addColumn<QString>("bruto");
    QTest::newRow("do item") << "1" << "NULL" << 1 << "123.400";
    QTest::newRow("da estacao") << "NULL" << "3" << 3 << "1.234";
    QTest::newRow("nenhum: duas") << "NULL" << "NULL" << 2 << "12.340";
    QTest::newRow("zero escrito") << "0" << "NULL" << 0 << "1234.000";
}

void TstConexoesBalanca::decimaisNulos()
{
    // Decimals left empty on the item and the station mean two, as the
    // production entry reads them: a Toledo sending "001234" weighs 12.34
    // kg, not 1,234 kg (a hook rack of several pieces skips the range
    // check and would record it).
    QFETCH(QString, doItem);
    QFETCH(QString, daEstacao);
    QFETCH(int, decimais);
    QFETCH(QString, bruto);
    // The strings are pasted into the SQL as they are, so the text NULL clears the column.
    m_banco->admin(QStringLiteral("UPDATE vorta_pcp.parametro_balanca_item SET numero_decimais = %1, caracter_estab = '0',"
                                  " inicio_string = 2, fim_string = 13 WHERE id_parametro_balanca_item = 513;"
                                  "UPDATE vorta_pcp.parametro_balanca SET numero_decimais = %2 WHERE id_parametro_balanca = 510")
                       .arg(doItem, daEstacao));
    const ConfiguracaoCaptura toledo = ConfiguracaoCaptura::doRegistro(registro("EST-MISTA", 513));
    // Restores item 513 to NULL and the station back to the 3 decimals inserted in initTestCase.
    m_banco->admin(QStringLiteral("UPDATE vorta_pcp.parametro_balanca_item SET numero_decimais = NULL, caracter_estab = NULL,"
                                  " inicio_string = NULL, fim_string = NULL WHERE id_parametro_balanca_item = 513;"
                                  "UPDATE vorta_pcp.parametro_balanca SET numero_decimais = 3 WHERE id_parametro_balanca = 510"));
    QCOMPARE(toledo.numeroDecimais, decimais);
    const ResultadoQuadro r = quadroToledo1234(toledo);
    QVERIFY(r.exibir);
    QCOMPARE(r.textoBruto, bruto);
}

// Three bad records taken from item 511. The first names port COM99, which has no key. The second
// is a serial record whose port is the network key. The third has an unknown communication type.
void TstConexoesBalanca::dispositivoDesconhecido()
{
    ConexoesBalanca c;
    QCOMPARE(c.criarListaBalancas(1, QStringLiteral("EST-MISTA")), QString());
    // A port the list does not have, and a serial record whose key is the
    // network scale's: warnings, nothing opened, no out-of-range access.
    TParametrizacaoPeriferico outra = registro("EST-MISTA", 511);
    outra.PortaComunicacao = QStringLiteral("COM99");
    TParametrizacaoPeriferico trocada = registro("EST-MISTA", 511);
    trocada.PortaComunicacao = chaveA();
    TParametrizacaoPeriferico semTipo = registro("EST-MISTA", 511);
    semTipo.balancaComunicacao = QStringLiteral("X");
    // The same connections object handles all three records, and after each one it must still hold
    // nothing open.
    for (const TParametrizacaoPeriferico& r : {outra, trocada, semTipo}) {
        const ConexoesBalanca::Abertura a = c.abrirBalancaSelecionada(r);
        QCOMPARE(a.avisos, QStringList{QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!")});
        QVERIFY(!a.serialAberta && !a.conectando);
        QVERIFY(!c.conectada());
    }
}

// Switching from A to B opens a new socket and closes A's. A's client count falling to 0 shows the
// old socket was closed.
void TstConexoesBalanca::duasTcp()
{
    ConexoesBalanca c;
    QCOMPARE(c.criarListaBalancas(1, QStringLiteral("EST-DUAS-TCP")), QString());
    QCOMPARE(c.chaves(), (QStringList{chaveA(), chaveB()}));
    QSignalSpy quadros(&c, &ConexoesBalanca::quadro);

    QVERIFY(c.abrirBalancaSelecionada(registro("EST-DUAS-TCP", 521)).conectando);
    QTRY_COMPARE(c.estado(), ConexoesBalanca::Estado::Conectada);
    QTRY_COMPARE(m_a.clientes(), 1);
    m_a.enviar(quadro(1.111));
    QTRY_COMPARE(quadros.size(), 1);

    // The second scale is read after switching, not the first.
    const ConexoesBalanca::Abertura b = c.abrirBalancaSelecionada(registro("EST-DUAS-TCP", 522));
    QVERIFY(b.conectando && !b.reutilizada);
    QTRY_COMPARE(c.estado(), ConexoesBalanca::Estado::Conectada);
    QTRY_COMPARE(m_b.clientes(), 1);
    QTRY_COMPARE(m_a.clientes(), 0);
    m_a.enviar(quadro(1.111));
    m_b.enviar(quadro(2.222));
    QTRY_COMPARE(quadros.size(), 2);
    // The pause gives any late frame from A time to arrive; the count staying at 2 shows none
    // came.
    QTest::qWait(100);
    QCOMPARE(quadros.size(), 2);
    QCOMPARE(quadros.at(1).at(0).toString(), QString::fromLatin1(quadro(2.222)));

    // Selecting the connected scale again keeps its socket.
    const ConexoesBalanca::Abertura de_novo = c.abrirBalancaSelecionada(registro("EST-DUAS-TCP", 522));
    QVERIFY(de_novo.reutilizada && !de_novo.conectando);
    QCOMPARE(m_b.clientes(), 1);
}

// Another PortaSerial holds the terminal first. The warning names the key COM21, not the com21
// spelling of item 511, and the state is SemComunicacao rather than Fechada.
void TstConexoesBalanca::portaOcupada()
{
    PortaSerial outro;
    outro.setNomePorta(m_pty.caminhoEscravo());
    QVERIFY(outro.abrir());
    ConexoesBalanca c;
    QCOMPARE(c.criarListaBalancas(1, QStringLiteral("EST-MISTA")), QString());
    const ConexoesBalanca::Abertura a = c.abrirBalancaSelecionada(registro("EST-MISTA", 511));
    QVERIFY(!a.serialAberta);
    QCOMPARE(a.avisos, QStringList{avisoPorta(QStringLiteral("COM21"))});
    QCOMPARE(c.estado(), ConexoesBalanca::Estado::SemComunicacao);
    outro.fechar();
    // Free again: the next selection opens it.
    QVERIFY(c.abrirBalancaSelecionada(registro("EST-MISTA", 511)).serialAberta);
    QCOMPARE(c.estado(), ConexoesBalanca::Estado::Conectada);
}

// A refused connection gives no warning at first. It reports later through the aviso signal, using
// the host:port key.
void TstConexoesBalanca::socketRecusado()
{
    ConexoesBalanca c;
    QCOMPARE(c.criarListaBalancas(1, QStringLiteral("EST-RECUSADA")), QString());
    QSignalSpy avisos(&c, &ConexoesBalanca::aviso);
    const ConexoesBalanca::Abertura a = c.abrirBalancaSelecionada(registro("EST-RECUSADA", 531));
    QVERIFY(a.conectando);
    QVERIFY(a.avisos.isEmpty());
    QTRY_COMPARE(avisos.size(), 1);
    QCOMPARE(avisos.at(0).at(0).toString(), avisoPorta(QStringLiteral("127.0.0.1:%1").arg(m_portaRecusada)));
    QCOMPARE(c.estado(), ConexoesBalanca::Estado::SemComunicacao);
    // Writing fails while there is no communication.
    QVERIFY(!c.escrever("\x05"));
    // After 700 ms there is still one warning, so the refusal was not reported again in that time.
    QTest::qWait(700);
    QCOMPARE(avisos.size(), 1);
}

void TstConexoesBalanca::quedaEReconexao()
{
    ConexoesBalanca c;
    QCOMPARE(c.criarListaBalancas(1, QStringLiteral("EST-DUAS-TCP")), QString());
    QSignalSpy quadros(&c, &ConexoesBalanca::quadro);
    QSignalSpy estados(&c, &ConexoesBalanca::estadoMudou);
    c.abrirBalancaSelecionada(registro("EST-DUAS-TCP", 521));
    QTRY_COMPARE(c.estado(), ConexoesBalanca::Estado::Conectada);
    QTRY_COMPARE(m_a.clientes(), 1);

    // Dropping the server side moves the station to SemComunicacao, and the last estadoMudou
    // signal carries that state.
    m_a.derrubar();
    QTRY_COMPARE(c.estado(), ConexoesBalanca::Estado::SemComunicacao);
    QCOMPARE(estados.last().at(0).value<ConexoesBalanca::Estado>(), ConexoesBalanca::Estado::SemComunicacao);
    QVERIFY(!c.conectada());
    QCOMPARE(textoSemComunicacao(), QStringLiteral("sem comunicação"));

    // The next selection connects again.
    const ConexoesBalanca::Abertura a = c.abrirBalancaSelecionada(registro("EST-DUAS-TCP", 521));
    QVERIFY(a.conectando && !a.reutilizada);
    QTRY_COMPARE(c.estado(), ConexoesBalanca::Estado::Conectada);
    QTRY_COMPARE(m_a.clientes(), 1);
    m_a.enviar(quadro(3.0));
    QTRY_COMPARE(quadros.size(), 1);

    // A serial scale whose device goes away says so too.
    ConexoesBalanca s;
    QCOMPARE(s.criarListaBalancas(1, QStringLiteral("EST-MISTA")), QString());
    QVERIFY(s.abrirBalancaSelecionada(registro("EST-MISTA", 511)).serialAberta);
    // Closing the terminal makes the serial device go away under the open port.
    m_pty.fechar();
    QTRY_COMPARE(s.estado(), ConexoesBalanca::Estado::SemComunicacao);
    QVERIFY(m_pty.abrir());
    // The mapping is set again after reopening, using the slave path read anew. This also leaves
    // COM21 valid once this test ends.
    m_ambiente.mapearPortas({{QStringLiteral("COM21"), m_pty.caminhoEscravo()}});
    QVERIFY(s.abrirBalancaSelecionada(registro("EST-MISTA", 511)).serialAberta);
    QCOMPARE(s.estado(), ConexoesBalanca::Estado::Conectada);
}

// Builds the application and runs the private slots. initTestCase runs first, and cleanup runs
// after each test.
QTEST_MAIN(TstConexoesBalanca)
#include "tst_conexoes_balanca.moc"
