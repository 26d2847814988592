// The station record read from the database, and the search for the scale's
// serial port with the simulated scale on a pseudo-terminal mapped to a COM
// name.

#include "ApoioDispositivos.h"
#include "BancoTeste.h"
#include "Rotinas.h"
#include "SimProtocolos.h"
#include "SimPty.h"
#include "U_RotinaBalanca.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTest>

using namespace vorta;
using namespace vorta::teste;

namespace {

// Seed rows, loaded once by initTestCase. There are two scale models (10 and 11), and three
// station records: 100 has no items, 200 has two items (201 and 202), and 300 owns item 301.
// QtTest runs the slots in declaration order, so estacaoSemItens sees record 100 before
// colunasDaLinhaSerial rewrites its columns in place.
const char* const kEstacoes = R"SQL(
INSERT INTO vorta_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem, tamanho_seq_pesagem)
VALUES (10, 'toledo', 'f', 0, NULL, NULL), (11, 'simulador', NULL, 1, 2, 4);

INSERT INTO vorta_pcp.parametro_balanca
  (id_parametro_balanca, codigo_empresa, estacao, balanca, porta, sleep, caracter_estab, utiliza_estabilizacao_balanca,
   tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab,
   bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo, variacao_verificacao_peso,
   porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor, terminal_sem_porta_serial)
VALUES
  (100, 1, 'EST-SEM-ITENS', 'lider', 'com5', 40, 'EST', 0, 6, 3, 2, 3, 3, 2, 9600, 8, 1, 'PAR', 'hardware', 2.7,
   '/dev/pts/Leitor', 'S', chr(2), chr(13), 0),
  (200, 1, 'EST-A', 'modelo da estacao', 'COM1', 40, 'E', 1, 6, 3, 2, 3, 3, 2, 9600, 8, 1, 'NENHUM', 'NENHUM', NULL,
   NULL, 'L', NULL, NULL, 0),
  (300, 1, 'EST-B', NULL, 'COM2', 0, 'E', 1, 6, 3, 2, 3, 3, 2, 9600, 8, 1, 'NENHUM', 'NENHUM', NULL,
   NULL, 'L', NULL, NULL, 0);

INSERT INTO vorta_pcp.parametro_balanca_item
  (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao, porta, sleep, paridade,
   ip, ip_porta, detectar_porta_serial, protocolo_captura_peso, comando_leitura_balanca, posicao_inicio_seq_pesagem)
VALUES
  (201, 200, 11, 1, 'S', 'COM3', NULL, NULL, NULL, NULL, 1, 0, NULL, 7),
  (202, 200, 10, 0, 'I', NULL, 150, 'marca', '127.0.0.1', 40001, 0, 1, 5, NULL),
  (301, 300, 10, NULL, 'S', 'COM4', NULL, NULL, NULL, NULL, 0, 0, NULL, NULL);
)SQL";

// Expected warning for a configured port name that cannot be opened, in the form avisosDe returns,
// so it can be compared directly.
QString avisoPorta(const QString& porta)
{
    return textoAviso(QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.").arg(porta));
}

} // namespace

// Checks how carregarParametrizacaoPeriferico merges a station record with its model row and its
// item rows, and how the scale port is opened and searched for from that result.
class TesteEstacao : public QObject {
    Q_OBJECT
    AmbienteIsolado m_ambiente;
    // Collects dialogs. cleanup requires it to be empty after every test.
    GuardaDialogos m_guarda;
    std::unique_ptr<BancoTeste> m_banco;
    // Stays open for the whole test case. estacaoDaDemonstracao drops it and reconnects it at the
    // end.
    std::unique_ptr<db::Conexao> m_conexao;

private slots:
    void initTestCase();
    void cleanup();
    void estacaoSemItens();
    void itemDeOutraEstacaoOuEmpresa();
    void itemSobrepoeEstacao();
    void colunasDaLinhaSerial_data();
    void colunasDaLinhaSerial();
    void deteccaoDaPorta_data();
    void deteccaoDaPorta();
    void estacaoDaDemonstracao();
};

// Creates the test database, connects to it and runs the seed SQL once for the whole class. The
// connection is kept in m_conexao for the loader calls that follow.
void TesteEstacao::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_conexao = m_banco->conectar();
    m_banco->admin(QString::fromUtf8(kEstacoes));
}

// Closes any dialog left open, then fails the test if the guard caught a warning that was not
// collected through avisosDe.
void TesteEstacao::cleanup()
{
    limparDialogos();
    QCOMPARE(m_guarda.tomar(), QStringList());
}

// Record 100 has no item rows, so every value comes from parametro_balanca, with the model name
// 'lider' matching no row of balanca.
void TesteEstacao::estacaoSemItens()
{
    const TParametrizacaoPeriferico r = carregarParametrizacaoPeriferico(1, QStringLiteral("EST-SEM-ITENS"));
    QVERIFY(r.Parametrizado);
    // Text columns come back upper-cased: 'lider' becomes LIDER, and 'com5' below becomes COM5.
    // With no matching model row the routine type is G.
    QCOMPARE(r.Balanca, QStringLiteral("LIDER"));
    QCOMPARE(r.TipoRotinaBalanca, QStringLiteral("G"));
    QCOMPARE(r.PortaComunicacao, QStringLiteral("COM5"));
    QCOMPARE(r.TempoEspera, 40);
    // caracter_estab 'EST' keeps only its first character.
    QCOMPARE(r.CaracterEstab, QStringLiteral("E"));
    QCOMPARE(r.UtilizaEstabilizacaoBalanca, 0);
    QCOMPARE(r.TamanhoBuffer, 0);
    QCOMPARE(r.CaracterInicio, 2);
    QCOMPARE(r.CaracterFim, 3);
    QCOMPARE(r.PosicoesInicioPeso, 3);
    QCOMPARE(r.VariacaoVerificacaoPeso, 3.0); // read as a whole number
    QCOMPARE(r.Paridade, ppPar);
    // 'hardware' in lower case still maps to cfHardware.
    QCOMPARE(r.ControleFluxo, cfHardware);
    QCOMPARE(r.PortaComunicacaoLeitor, QStringLiteral("/dev/pts/Leitor"));
    QCOMPARE(r.TipoLeitor, QStringLiteral("S"));
    // chr(2) and chr(13) in the row arrive as the single control characters.
    QCOMPARE(r.StringInicioLeitor, QStringLiteral("\x02"));
    QCOMPARE(r.StringFimLeitor, QStringLiteral("\r"));
    // With no item row, the item-only fields stay empty and the item id is null, while the record
    // id is still filled.
    QVERIFY(r.balancaComunicacao.isEmpty());
    QVERIFY(r.id_parametro_balanca_item.isNull());
    QCOMPARE(r.id_parametro_balanca.toInt(), 100);
}

void TesteEstacao::itemDeOutraEstacaoOuEmpresa()
{
    // Each tuple must find nothing. Item 301 exists but belongs to EST-B's record, company 2 has
    // no rows, NAO-EXISTE is unknown, and 'est-a' does not match 'EST-A'.
    for (const auto& [empresa, estacao, item] : {std::tuple{1, "EST-A", 301}, std::tuple{2, "EST-A", 0},
                                                 std::tuple{1, "NAO-EXISTE", 0}, std::tuple{1, "est-a", 0}}) {
        const TParametrizacaoPeriferico r = carregarParametrizacaoPeriferico(empresa, QLatin1String(estacao), item);
        QVERIFY2(!r.Parametrizado, estacao);
        // A failed lookup still returns defaults: 1 for both stabilization flags, item id 0 and an
        // empty port.
        QCOMPARE(r.UtilizaEstabilizacaoBalanca, 1);
        QCOMPARE(r.UtilizaEstabilizacaoBalancao, 1);
        QCOMPARE(r.id_parametro_balanca_item.toInt(), 0);
        QVERIFY(r.PortaComunicacao.isEmpty());
    }
}

void TesteEstacao::itemSobrepoeEstacao()
{
    // Without an item id the loader takes EST-A's item with padrao = 1, which is 201.
    const TParametrizacaoPeriferico padrao = carregarParametrizacaoPeriferico(1, QStringLiteral("EST-A"));
    QVERIFY(padrao.Parametrizado);
    QCOMPARE(padrao.id_parametro_balanca_item.toInt(), 201);
    // Item 201's porta COM3 replaces the station's COM1.
    QCOMPARE(padrao.PortaComunicacao, QStringLiteral("COM3"));
    QCOMPARE(padrao.Balanca, QStringLiteral("SIMULADOR"));
    QCOMPARE(padrao.TipoRotinaBalanca, QStringLiteral("G"));
    // Item 201 has NULL sleep, so the station's 40 stays.
    QCOMPARE(padrao.TempoEspera, 40);
    QCOMPARE(padrao.FormaEnvioPeso, 1);
    // The item's posicao_inicio_seq_pesagem 7 wins over model 11's 2, while the size 4 still comes
    // from the model.
    QCOMPARE(padrao.PosicaoInicioIndicadorPesagem, 7);
    QCOMPARE(padrao.TamanhoIndicadorPesagem, 4);
    QCOMPARE(padrao.detectar_porta_serial, qint16(1));

    // Asking for item 202 explicitly selects it even though its padrao is 0.
    const TParametrizacaoPeriferico rede = carregarParametrizacaoPeriferico(1, QStringLiteral("EST-A"), 202);
    QVERIFY(rede.Parametrizado);
    QCOMPARE(rede.balancaComunicacao, QStringLiteral("I"));
    QCOMPARE(rede.balancaIP, QStringLiteral("127.0.0.1"));
    QCOMPARE(rede.balancaIpPorta, 40001);
    // The item's sleep 150 overrides the station's 40.
    QCOMPARE(rede.TempoEspera, 150);
    // Item 202's porta is NULL, so the station's COM1 stays.
    QCOMPARE(rede.PortaComunicacao, QStringLiteral("COM1"));
    QCOMPARE(rede.Balanca, QStringLiteral("TOLEDO"));
    // Model 10 (toledo) brings rotina 'f', upper-cased to F, and forma_envio_peso 0.
    QCOMPARE(rede.TipoRotinaBalanca, QStringLiteral("F"));
    QCOMPARE(rede.Paridade, ppMarca);
    // protocolo_captura_peso 1 fills both protocol fields.
    QCOMPARE(rede.protocoloBalancaPrix, qint16(1));
    QCOMPARE(rede.protocoloCapturaPeso, qint16(1));
    QCOMPARE(rede.ComandoLeituraPrix, qint16(5));
    QCOMPARE(rede.FormaEnvioPeso, 0);
}

void TesteEstacao::colunasDaLinhaSerial_data()
{
    // Each row names one SET clause applied to record 100 after the baseline reset. It also gives
    // the expected Paridade enum, the QSerialPort parity, the stop bits and the rate the port ends
    // up with.
    QTest::addColumn<QString>("colunas");
    QTest::addColumn<int>("paridade");
    QTest::addColumn<int>("paridadeSerial");
    QTest::addColumn<int>("parada");
    QTest::addColumn<int>("bps");

    using P = PortaSerial::BitsParada;
    // 'IMPAR' without the accent does not match odd and falls through to space.
    QTest::newRow("parity spelled without the accent is space")
        << "paridade = 'IMPAR'" << int(ppEspaco) << int(QSerialPort::SpaceParity) << int(P::Um) << 9600;
    QTest::newRow("parity with the accent, any case, is odd")
        << "paridade = 'ímpar'" << int(ppImpar) << int(QSerialPort::OddParity) << int(P::Um) << 9600;
    QTest::newRow("null stop bits give two")
        << "bits_parada = NULL" << int(ppPar) << int(QSerialPort::EvenParity) << int(P::Dois) << 9600;
    QTest::newRow("1.5 stop bits")
        << "bits_parada = 1.5" << int(ppPar) << int(QSerialPort::EvenParity) << int(P::UmEMeio) << 9600;
    // 1000 is not taken, so the port keeps the 4800 set on it before opening.
    QTest::newRow("unsupported baud rate leaves the port's")
        << "bits_segundos = 1000" << int(ppPar) << int(QSerialPort::EvenParity) << int(P::Um) << 4800;
}

void TesteEstacao::colunasDaLinhaSerial()
{
    QFETCH(QString, colunas);
    QFETCH(int, paridade);
    QFETCH(int, paridadeSerial);
    QFETCH(int, parada);
    QFETCH(int, bps);

    // A pseudo-terminal gives abrirPortaBalanca a real device to open.
    vorta::sim::PseudoTerminal pty;
    QVERIFY(pty.abrir());
    // Resets record 100 to a baseline before each row. Every row changes a different column, and
    // without the reset an earlier row's change would still be in force.
    m_banco->admin(QStringLiteral("UPDATE vorta_pcp.parametro_balanca SET paridade = 'PAR', bits_parada = 1, bits_segundos = 9600, "
                                  "controle_fluxo = 'NENHUM', porta = '%1' WHERE id_parametro_balanca = 100")
                       .arg(pty.caminhoEscravo()));
    m_banco->admin(QStringLiteral("UPDATE vorta_pcp.parametro_balanca SET %1 WHERE id_parametro_balanca = 100").arg(colunas));

    const TParametrizacaoPeriferico r = carregarParametrizacaoPeriferico(1, QStringLiteral("EST-SEM-ITENS"));
    QCOMPARE(int(r.Paridade), paridade);
    QCOMPARE(r.PortaComunicacao, pty.caminhoEscravo());
    PortaSerial porta;
    // Preset so the unsupported-rate row can show the rate is left as it was.
    porta.setBitsSegundos(4800);
    QVERIFY(abrirPortaBalanca(&porta, r));
    QCOMPARE(int(porta.paridade()), paridadeSerial);
    QCOMPARE(int(porta.bitsParada()), parada);
    QCOMPARE(porta.bitsSegundos(), bps);
    fecharPorta(&porta);
}

void TesteEstacao::deteccaoDaPorta_data()
{
    // Whether COM3 and COM7 lead to the simulator, the port item 201 must hold afterwards, and the
    // warnings expected, in order.
    QTest::addColumn<bool>("com3NaBalanca");
    QTest::addColumn<bool>("com7NaBalanca");
    QTest::addColumn<QString>("portaGravada");
    QTest::addColumn<QStringList>("avisos");

    QTest::newRow("found on COM7 while the record says COM3: COM7 is stored")
        << false << true << QStringLiteral("COM7") << QStringList{avisoPorta(QStringLiteral("COM3"))};
    QTest::newRow("found on COM3 itself: nothing is stored")
        << true << true << QStringLiteral("COM3") << QStringList{};
    QTest::newRow("found nowhere: the scale-not-found warning")
        << false << false << QStringLiteral("COM3")
        << QStringList{avisoPorta(QStringLiteral("COM3")),
                       textoAviso(QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está ligada e "
                                                 "conectada na Estação de Trabalho!!"))};
}

void TesteEstacao::deteccaoDaPorta()
{
    QFETCH(bool, com3NaBalanca);
    QFETCH(bool, com7NaBalanca);
    QFETCH(QString, portaGravada);
    QFETCH(QStringList, avisos);

    // Runs the external scale simulator in pseudo-terminal mode. Its first output line is the
    // slave path, checked to be absolute.
    QProcess simulador;
    simulador.start(QStringLiteral(VORTA_SCALE_SIM), {QStringLiteral("--pty"), QStringLiteral("--intervalo"), QStringLiteral("20")});
    QVERIFY(simulador.waitForStarted());
    QVERIFY(simulador.waitForReadyRead(5000));
    const QString pty = QString::fromLocal8Bit(simulador.readLine()).trimmed();
    QVERIFY(pty.startsWith(QLatin1Char('/')));

    // COM1 to COM20 all point to missing paths, so the search finds the scale only where the row
    // maps COM3 or COM7 to the simulator.
    QMap<QString, QString> mapa;
    for (int n = 1; n <= 20; ++n)
        mapa[QStringLiteral("COM%1").arg(n)] = QStringLiteral("/nonexistent/ttyVORTA%1").arg(n);
    if (com3NaBalanca)
        mapa[QStringLiteral("COM3")] = pty;
    if (com7NaBalanca)
        mapa[QStringLiteral("COM7")] = pty;
    m_ambiente.mapearPortas(mapa);
    // Puts item 201 back on COM3, because an earlier row may have stored COM7.
    m_banco->admin(QStringLiteral("UPDATE vorta_pcp.parametro_balanca_item SET porta = 'COM3' WHERE id_parametro_balanca_item = 201"));

    // The weighing screen's order: open the scale, then look for it.
    const TParametrizacaoPeriferico r = carregarParametrizacaoPeriferico(1, QStringLiteral("EST-A"));
    QCOMPARE(r.PortaComunicacao, QStringLiteral("COM3"));
    PortaSerial porta;
    // Collects the warnings raised while opening COM3 and then searching for the scale.
    const QStringList obtidos = avisosDe([&] {
        abrirPortaBalanca(&porta, r);
        detectarPortaSerialBalanca(r, &porta);
    }, avisos.size());
    QCOMPARE(obtidos, avisos);
    // When the scale answers on another name, that name is written to item 201. When it answers on
    // COM3, the row is left as it was.
    QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT porta FROM vorta_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 201"))
                 .toString(),
             portaGravada);
    // The port stays open on the name it was found on.
    if (com3NaBalanca || com7NaBalanca) {
        QVERIFY(porta.conectado());
        QCOMPARE(porta.nomePorta(), portaGravada);
    }
    fecharPorta(&porta);
    // Stops the simulator and waits, so it does not outlive the row.
    simulador.terminate();
    QVERIFY(simulador.waitForFinished(5000));
}

// The demo terminal's station reaches the simulators the demo starts: the
// TCP scale on 127.0.0.1:4001 with the layout of the simulator's default
// frames, and a serial reader.
void TesteEstacao::estacaoDaDemonstracao()
{
    // A second test database built from the demo script.
    BancoTeste demo({QStringLiteral("demo/200_estacao_demo.sql")});
    // "Data_Base" points at the demo database for this test only.
    m_conexao.reset();
    // The demo connection takes the name "Data_Base".
    auto conexao = demo.conectar(QStringLiteral("Data_Base"));
    // QTest failure macros return from the function early, so restoring the main connection is
    // done by a scope guard. The demo connection is dropped first, then m_conexao is rebuilt.
    auto restaurar = qScopeGuard([&] {
        conexao.reset();
        m_conexao = m_banco->conectar();
    });
    const TParametrizacaoPeriferico r = carregarParametrizacaoPeriferico(1, QStringLiteral("BALANCA-DEMO"));
    QVERIFY(r.Parametrizado);
    QCOMPARE(r.balancaComunicacao, QStringLiteral("I"));
    QCOMPARE(r.balancaIP, QStringLiteral("127.0.0.1"));
    QCOMPARE(r.balancaIpPorta, 4001);
    QCOMPARE(r.TipoLeitor, QStringLiteral("S"));
    QCOMPARE(r.TerminalSemPortaSerial, 0);
    QCOMPARE(r.TipoRotinaBalanca, QStringLiteral("G"));

    // Sets up a TBalanca parser from the record's fields the way the weighing routine would, then
    // feeds it frames in the simulator's default fixed layout.
    TBalanca b;
    b.setPosicaoCaracterEstabilizacao(qint16(r.PosicoesInicioEstab));
    b.setCaracterPesoEstavel(r.CaracterEstab);
    b.setPosicaoInicioPeso(qint16(r.PosicoesInicioPeso));
    b.setTamanhoPeso(qint16(r.TamanhoString));
    b.setCasasDecimaisPeso(qint16(r.NumeroDecimais));
    b.setUtilizaEstabilizacaoBalanca(qint16(r.UtilizaEstabilizacaoBalanca));
    b.setQuantidadeVerificacoesPeso(qint16(r.QuantidadeVerificacaoPeso));
    const auto l = vorta::sim::layoutPadrao(vorta::sim::Protocolo::Fixa);
    // The station's start and end characters must equal the simulator's, or the frames below would
    // not be recognized.
    QCOMPARE(r.CaracterInicio, l.caracterInicio);
    QCOMPARE(r.CaracterFim, l.caracterFim);
    b.processarString(QString::fromLatin1(vorta::sim::quadroFixo(l, {12.345, true, 0, 0})));
    QCOMPARE(b.Peso(), 12.345);
    QVERIFY(b.PesoEstavel());
    // The second frame is unstable, showing that the stability flag follows each frame rather than
    // sticking.
    b.processarString(QString::fromLatin1(vorta::sim::quadroFixo(l, {3.2, false, 0, 0})));
    QCOMPARE(b.Peso(), 3.2);
    QVERIFY(!b.PesoEstavel());
}

QTEST_MAIN(TesteEstacao)
#include "teste_estacao.moc"
