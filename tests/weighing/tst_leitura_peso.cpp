// The weighing screen's capture core without a screen: grams and tares, the
// fixed and the parameterised frame routines, the one-loading-one-recording
// rule, the Prix read request, and the pending-frame slot fed by a real
// pseudo-terminal.

#include "FilaQuadros.h"
#include "LeituraPeso.h"
#include "TarasPesagem.h"

#include "PacoteDados.h"
#include "PortaSerial.h"
#include "Rotinas.h"
#include "SimProtocolos.h"
#include "SimPty.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace vorta;
using namespace vorta::pesagem;

namespace {

// A Toledo frame with a status word B of our choice: STX, A, B, C, six
// weight digits, six tare digits, CR, checksum.
QByteArray toledo(char statusB, const char* digitos)
{
    QByteArray q;
    q.append('\x02');
    // Status word A is the same byte in every frame built here; only B varies between rows.
    q.append(char(0x20 | 0x08 | 0x05));
    q.append(statusB);
    q.append(' ');
    q.append(digitos);
    // The six tare digits are all zero, so every tare in these tests comes from FatosTela rather
    // than from the frame.
    q.append("000000");
    q.append('\r');
    // The checksum is computed last, over every byte appended before it, so any change to the
    // frame must come above this call.
    q.append(sim::checksumToledo(q));
    return q;
}

// Builds the fixed-routine settings for a named model. The decimal count and stability character
// are copied as given; only the position fields depend on the model.
ConfiguracaoCaptura configuracaoFixa(const QString& modelo, int decimais, const QString& estab)
{
    ConfiguracaoCaptura c;
    c.balanca = modelo;
    c.rotinaGenerica = false;
    c.numeroDecimais = decimais;
    c.caracterEstab = estab;
    // TOLEDO and LIDER set only start and end characters; their other position fields keep
    // ConfiguracaoCaptura's defaults. The values match the first and closing bytes of the test
    // frames: 0x02 and CR for Toledo, 0x02 and 0x03 for Lider.
    if (modelo == QLatin1String("TOLEDO")) {
        c.caracterInicio = 2;
        c.caracterFim = 13;
    } else if (modelo == QLatin1String("LIDER")) {
        c.caracterInicio = 2;
        c.caracterFim = 3;
    } else { // DIGITRON and the unknown ones
        // Any model other than TOLEDO and LIDER gets this layout. That is why the "modelo
        // desconhecido" row, fed Toledo frames, expects nothing shown.
        c.caracterInicio = 0;
        c.caracterFim = 13;
        c.posicoesEstab = 1;
        c.posicoesPeso = 3;
        c.tamanhoString = 7;
    }
    return c;
}

// The simulator's fixed-position layout: STX, stability at 2, six digits at
// 3 with 3 implied decimals, ETX.
ConfiguracaoCaptura configuracaoGenerica()
{
    // rotinaGenerica is true here and false in configuracaoFixa; rotinaGenerica and rotinaFixa
    // exercise the two paths.
    ConfiguracaoCaptura c;
    c.balanca = QStringLiteral("SIMULADOR");
    c.rotinaGenerica = true;
    c.caracterInicio = 2;
    c.caracterFim = 3;
    c.posicoesEstab = 2;
    c.posicoesPeso = 3;
    c.tamanhoString = 6;
    c.numeroDecimais = 3;
    c.caracterEstab = QStringLiteral("E");
    c.utilizaEstabilizacaoBalanca = 1;
    return c;
}

// Turns kilograms into one frame of the simulator's fixed layout; estavel sets the stability field
// that the frame carries.
QByteArray fixo(double kg, bool estavel)
{
    return sim::quadroFixo(sim::layoutPadrao(sim::Protocolo::Fixa), sim::Leitura{kg, estavel, 0, 0});
}

// Bit flags combined with | in the test rows. Fechada clears setPesando, Desligada clears
// FatosTela::ligado, Desarmada clears setNovaPesagem, and Automatica sets FatosTela::automatica.
enum Sinal { Fechada = 1, Desligada = 2, Desarmada = 4, Automatica = 8 };

// Totals from one run of frames. ultimo is only meaningful when exibiu is true.
struct Resumo {
    ResultadoQuadro ultimo;       // last frame that showed a weight
    bool exibiu = false;
    // Counts every frame whose result asked for a Confirma press, so 2 means the run confirmed
    // twice.
    int confirmacoes = 0;
    bool habilitou = false;       // B_Confirma enabled by some frame
    int ignorados = 0;
};

// Feeds the frames in order to one LeituraPeso with the same FatosTela, so stored samples carry
// over from frame to frame. Latin-1 keeps bytes such as 0x02 as single characters.
Resumo passar(LeituraPeso& l, const QList<QByteArray>& quadros, const FatosTela& fatos)
{
    Resumo s;
    for (const QByteArray& q : quadros) {
        const ResultadoQuadro r = l.interpretar(QString::fromLatin1(q), fatos);
        if (r.exibir) {
            s.ultimo = r;
            s.exibiu = true;
        }
        if (r.pressionarConfirma)
            ++s.confirmacoes;
        // confirmaHabilitado is optional. An absent value leaves the button as it was and does not
        // count as enabling it.
        if (r.confirmaHabilitado.value_or(false))
            s.habilitou = true;
        if (r.ignorado)
            ++s.ignorados;
    }
    return s;
}

} // namespace

// Each *_data slot builds the rows its namesake reads with QFETCH, and QtTest runs that test once
// per row.
class TstLeituraPeso : public QObject {
    Q_OBJECT

private slots:
    void textoKg_data();
    void textoKg();
    void gramas_data();
    void gramas();
    void taras();
    void taraGancheira_data();
    void taraGancheira();

    void rotinaFixa_data();
    void rotinaFixa();
    void rotinaGenerica_data();
    void rotinaGenerica();
    void umaCargaUmaPressao_data();
    void umaCargaUmaPressao();
    void umaGravacaoPorCarga_data();
    void umaGravacaoPorCarga();
    void leitorTeclado();
    void desligarESemComunicacao();
    void prix_data();
    void prix();

    void filaSoOMaisNovo();
    void filaIdadeNoPty();
    void filaRajadaDuranteConfirmacaoLenta();
};

void TstLeituraPeso::textoKg_data()
{
    // The format column holds FormatoKg cast to int; textoKg casts it back.
    QTest::addColumn<qint64>("gramas");
    QTest::addColumn<int>("formato");
    QTest::addColumn<QString>("texto");
    QTest::newRow("zero") << qint64(0) << int(FormatoKg::Simples) << "0.000";
    QTest::newRow("simples") << qint64(12345) << int(FormatoKg::Simples) << "12.345";
    QTest::newRow("menos de um grama inteiro") << qint64(5) << int(FormatoKg::Compacto) << "0.005";
    QTest::newRow("negativo") << qint64(-3300) << int(FormatoKg::Simples) << "-3.300";
    QTest::newRow("negativo abaixo de 1 kg") << qint64(-500) << int(FormatoKg::Compacto) << "-0.500";
    // Quatro pads the integer part to four digits (12 kg → "0012") but never truncates: 123456 kg
    // stays "123456.789". The sign goes before the padding, so -3300 g → "-0003.300".
    QTest::newRow("quatro inteiros") << qint64(12345) << int(FormatoKg::Quatro) << "0012.345";
    QTest::newRow("quatro negativo") << qint64(-3300) << int(FormatoKg::Quatro) << "-0003.300";
    QTest::newRow("quatro sem preencher") << qint64(123456789) << int(FormatoKg::Quatro) << "123456.789";
    QTest::newRow("milhares") << qint64(1234500) << int(FormatoKg::Milhares) << "1,234.500";
    QTest::newRow("milhoes") << qint64(1234567890) << int(FormatoKg::Milhares) << "1,234,567.890";
    QTest::newRow("milhares negativo") << qint64(-1234567) << int(FormatoKg::Milhares) << "-1,234.567";
    QTest::newRow("abaixo de mil") << qint64(999999) << int(FormatoKg::Milhares) << "999.999";
    // The most negative qint64 has no positive counterpart. The expected text is that value split
    // into kilograms and three gram digits, so textoKg must format it without overflow.
    QTest::newRow("extremo") << std::numeric_limits<qint64>::min() << int(FormatoKg::Simples) << "-9223372036854775.808";
}

void TstLeituraPeso::textoKg()
{
    QFETCH(qint64, gramas);
    QFETCH(int, formato);
    QFETCH(QString, texto);
    QCOMPARE(pesagem::textoKg(gramas, FormatoKg(formato)), texto);
}

void TstLeituraPeso::gramas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("decimais"); // -1: typed text (gramasDeTexto)
    QTest::addColumn<bool>("valido");
    QTest::addColumn<qint64>("esperado");
    // Typed text without a decimal part is kilograms: "7" → 7000 g. A comma is accepted as
    // separator ("0,5" → 500 g), and surrounding blanks are trimmed.
    QTest::newRow("digitado") << "12.345" << -1 << true << qint64(12345);
    QTest::newRow("digitado com virgula") << "0,5" << -1 << true << qint64(500);
    QTest::newRow("digitado brancos") << "  -3.3 " << -1 << true << qint64(-3300);
    QTest::newRow("digitado inteiro") << "7" << -1 << true << qint64(7000);
    // 0.1 + 0.2 style values must land on the gram, never one below.
    QTest::newRow("digitado sem erro binario") << "4.35" << -1 << true << qint64(4350);
    // Past three decimals the value is rounded to the gram, half away from zero: 1.2345 kg is
    // 1234.5 g → 1235, and -1.2345 → -1235.
    QTest::newRow("quatro decimais arredonda") << "1.2345" << -1 << true << qint64(1235);
    QTest::newRow("quatro decimais negativo") << "-1.2345" << -1 << true << qint64(-1235);
    QTest::newRow("vazio") << "" << -1 << false << qint64(0);
    QTest::newRow("so ponto") << "." << -1 << false << qint64(0);
    QTest::newRow("dois pontos") << "1.2.3" << -1 << false << qint64(0);
    QTest::newRow("letra") << "12a" << -1 << false << qint64(0);
    QTest::newRow("branco no meio") << "1 2" << -1 << false << qint64(0);
    // Seventeen digits are refused rather than parsed into a huge value.
    QTest::newRow("longo demais") << "12345678901234567" << -1 << false << qint64(0);
    // Frame digits carry implied decimals. "001234" with 2 decimals is 12.34 kg → 12340 g, and
    // "123456" with 4 decimals is 12345.6 g → 12346. A dot among frame digits is refused.
    QTest::newRow("quadro 2 decimais") << "001234" << 2 << true << qint64(12340);
    QTest::newRow("quadro 3 decimais") << "012345" << 3 << true << qint64(12345);
    QTest::newRow("quadro sem decimais") << "12" << 0 << true << qint64(12000);
    QTest::newRow("quadro 4 decimais") << "123456" << 4 << true << qint64(12346);
    QTest::newRow("quadro negativo") << "-01500" << 3 << true << qint64(-1500);
    QTest::newRow("quadro com ponto") << "12.345" << 3 << false << qint64(0);
    QTest::newRow("quadro vazio") << "" << 3 << false << qint64(0);
}

void TstLeituraPeso::gramas()
{
    QFETCH(QString, texto);
    QFETCH(int, decimais);
    QFETCH(bool, valido);
    QFETCH(qint64, esperado);
    // A decimal count of -1 selects gramasDeTexto; any other value is the implied decimal count
    // for gramasDeDigitos. Both return an optional that is empty for refused text, so it is only
    // dereferenced when the row expects success.
    const auto g = decimais < 0 ? gramasDeTexto(texto) : gramasDeDigitos(texto, decimais);
    QCOMPARE(g.has_value(), valido);
    if (valido)
        QCOMPARE(*g, esperado);
}

void TstLeituraPeso::taras()
{
    // One total for the display, the weight to record and the recorded tares.
    const Taras t{3300, 1200, 4500, 750};
    // taraTotal adds all four values: 3300+1200+4500+750 = 9750. taraSemRecipiente leaves out the
    // third one, 4500, giving 5250.
    QCOMPARE(taraTotal(t), qint64(9750));
    QCOMPARE(taraSemRecipiente(t), qint64(5250));

    // With the feature on, the container tare is kept and the rods add count times unit weight: 4
    // × 350 = 1400, for a total of 2500 + 1400 = 3900. zerarCarretilhaEGancheira comes back set.
    const TaraRecipiente r = calcularTaraRecipiente(true, 2500, 4, 350);
    QCOMPARE(r.recipiente, qint64(2500));
    QCOMPARE(r.varas, qint64(1400));
    QCOMPARE(r.total, qint64(3900));
    QVERIFY(r.zerarCarretilhaEGancheira);
    // With no container selected only the rods count: 2 × 350 = 700.
    const TaraRecipiente semSelecao = calcularTaraRecipiente(true, std::nullopt, 2, 350);
    QCOMPARE(semSelecao.total, qint64(700));
    // With the first argument false, every value is zero, rod count included, and nothing is
    // flagged for zeroing.
    const TaraRecipiente desligado = calcularTaraRecipiente(false, 2500, 4, 350);
    QCOMPARE(desligado.total, qint64(0));
    QCOMPARE(desligado.quantidadeVaras, 0);
    QVERIFY(!desligado.zerarCarretilhaEGancheira);

    // Zero is an accepted tare and -1 is not. The two messages are the texts for a negative
    // trolley tare and a negative hook tare.
    QVERIFY(taraAceita(0));
    QVERIFY(!taraAceita(-1));
    QCOMPARE(mensagemTaraCarretilhaNegativa(), QStringLiteral("Valor da tara carretilha não pode ser menor que zero!"));
    QCOMPARE(mensagemTaraGancheiraNegativa(), QStringLiteral("Valor da tara gancheira não pode ser menor que zero!"));
}

void TstLeituraPeso::taraGancheira_data()
{
    QTest::addColumn<qint64>("produto"); // -1: the product has no row
    QTest::addColumn<bool>("taraFixa");
    QTest::addColumn<bool>("doBotao");
    QTest::addColumn<qint64>("taraF8");
    QTest::addColumn<int>("aviso");
    QTest::addColumn<qint64>("taraCaixa"); // what the box keeps after F8 checked it
    const qint64 empresa = 2800;
    Q_UNUSED(empresa);
    // A product tare, when present, is what F8 sets and warns about, even with the company's fixed
    // tare on. With a zero product tare, the fixed 2800 is applied by F8 only when it comes from
    // the button. From code, F8 sets 0 but the box still ends at 2800. With no product row and no
    // fixed tare, both are 0.
    QTest::newRow("produto") << qint64(1500) << false << true << qint64(1500) << int(DecisaoTaraGancheira::Aviso::Produto) << qint64(1500);
    QTest::newRow("produto vence fixa") << qint64(1500) << true << true << qint64(1500) << int(DecisaoTaraGancheira::Aviso::Produto) << qint64(1500);
    QTest::newRow("fixa pelo botao") << qint64(0) << true << true << qint64(2800) << int(DecisaoTaraGancheira::Aviso::Empresa) << qint64(2800);
    QTest::newRow("fixa por codigo") << qint64(0) << true << false << qint64(0) << int(DecisaoTaraGancheira::Aviso::Nenhum) << qint64(2800);
    QTest::newRow("sem tara") << qint64(-1) << false << true << qint64(0) << int(DecisaoTaraGancheira::Aviso::Nenhum) << qint64(0);
}

void TstLeituraPeso::taraGancheira()
{
    QFETCH(qint64, produto);
    QFETCH(bool, taraFixa);
    QFETCH(bool, doBotao);
    QFETCH(qint64, taraF8);
    QFETCH(int, aviso);
    QFETCH(qint64, taraCaixa);
    const qint64 empresa = 2800;
    const qint64 carretilha = 3300;
    // A negative column value stands for "no product row" and becomes an empty optional.
    const std::optional<qint64> p = produto < 0 ? std::nullopt : std::optional<qint64>(produto);
    const DecisaoTaraGancheira d = decidirTaraGancheiraF8(p, taraFixa, doBotao, empresa);
    QCOMPARE(d.tara, taraF8);
    QCOMPARE(int(d.aviso), aviso);
    // mensagem() is expected to be empty exactly when the decision carries no warning.
    QCOMPARE(d.mensagem().isEmpty(), aviso == int(DecisaoTaraGancheira::Aviso::Nenhum));
    // F8 ends by running the box's handler: the box keeps what F8 set (or
    // the company's fixed tare), never the trolley tare.
    const qint64 caixa = taraGancheiraDoCheckbox(true, p, taraFixa, empresa, d.tara);
    QCOMPARE(caixa, taraCaixa);
    QVERIFY(caixa != carretilha);
    // An unchecked box yields zero whatever F8 decided.
    QCOMPARE(taraGancheiraDoCheckbox(false, p, taraFixa, empresa, d.tara), qint64(0));
}

void TstLeituraPeso::rotinaFixa_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QByteArrayList>("quadros");
    QTest::addColumn<int>("decimais");
    QTest::addColumn<qint64>("tara");
    QTest::addColumn<int>("sinais");
    QTest::addColumn<QString>("bruto");   // last weight shown; empty = none
    QTest::addColumn<QString>("liquido");
    // cor is -1 in rows that show nothing; it is only compared when something was shown.
    QTest::addColumn<int>("cor");
    QTest::addColumn<int>("confirmacoes");
    QTest::addColumn<qint64>("pesoGravar");
    // Whether the loading is still armed after the run; a confirmation disarms it.
    QTest::addColumn<bool>("novaPesagem");

    // t12 is 12.345 kg with status B '0', and m12 is the same weight with B '8', which the
    // oscillating row uses. t2 is exactly 2 kg, and zero is an unloaded scale.
    const QByteArray t12 = toledo('0', "012345");
    const QByteArray m12 = toledo('8', "012345");
    const QByteArray t2 = toledo('0', "002000");
    const QByteArray zero = toledo('0', "000000");
    const int verde = int(CorPeso::Verde), amarelo = int(CorPeso::Amarelo), vermelho = int(CorPeso::Vermelho);
    const int aut = Automatica;

    // In automatic mode one sample shows the weight and stores it to record, but the press needs a
    // second equal sample. In the next row, the 3300 g trolley tare makes the net 12345 − 3300 =
    // 9045.
    QTest::newRow("toledo uma amostra nao basta") << "TOLEDO" << QByteArrayList{t12} << 3 << qint64(0) << aut
        << "12.345" << "12.345" << verde << 0 << qint64(12345) << true;
    QTest::newRow("toledo duas amostras iguais") << "TOLEDO" << QByteArrayList{t12, t12} << 3 << qint64(3300) << aut
        << "12.345" << "9.045" << verde << 1 << qint64(9045) << false;
    QTest::newRow("toledo 2 kg exatos pede duas amostras") << "TOLEDO" << QByteArrayList{t2} << 3 << qint64(0) << aut
        << "2.000" << "2.000" << verde << 0 << qint64(2000) << true;
    QTest::newRow("toledo 2 kg exatos duas amostras") << "TOLEDO" << QByteArrayList{t2, t2} << 3 << qint64(0) << aut
        << "2.000" << "2.000" << verde << 1 << qint64(2000) << false;
    // The zero frame is not a sample, so the 2 kg frame after it is only the first of a pair and
    // nothing is pressed.
    QTest::newRow("toledo 2 kg depois de descarregar") << "TOLEDO" << QByteArrayList{zero, t2} << 3 << qint64(0) << aut
        << "2.000" << "2.000" << verde << 0 << qint64(2000) << true;
    // Samples must be equal back to back. 12.345, 12.350, 12.345 never forms a pair, and neither
    // does an unstable frame between two equal ones.
    QTest::newRow("toledo amostras diferentes") << "TOLEDO" << QByteArrayList{t12, toledo('0', "012350"), t12} << 3 << qint64(0) << aut
        << "12.345" << "12.345" << verde << 0 << qint64(12345) << true;
    QTest::newRow("toledo oscilando entre amostras") << "TOLEDO" << QByteArrayList{t12, m12, t12} << 3 << qint64(0) << aut
        << "12.345" << "12.345" << verde << 0 << qint64(12345) << true;
    // Without automatic weighing, the pair does not press and the loading stays armed.
    QTest::newRow("toledo nao automatica habilita sem apertar") << "TOLEDO" << QByteArrayList{t12, t12} << 3 << qint64(0) << 0
        << "12.345" << "12.345" << verde << 0 << qint64(12345) << true;
    // Below 1 kg nothing is confirmed or stored to record (pesoGravar stays 0), however many equal
    // samples arrive.
    QTest::newRow("abaixo de 1 kg nunca confirma") << "TOLEDO" << QByteArrayList{toledo('0', "000800"), toledo('0', "000800"), toledo('0', "000800")}
        << 3 << qint64(0) << aut << "0.800" << "0.800" << verde << 0 << qint64(0) << true;
    // The net weight is what counts here. 3500 gross less the 3300 tare is 200 g, under 1 kg, so
    // there is no press and the disarmed station is armed again, as unloading would do.
    QTest::newRow("liquido abaixo de 1 kg rearma") << "TOLEDO" << QByteArrayList{toledo('0', "003500"), toledo('0', "003500")}
        << 3 << qint64(3300) << (aut | Desarmada) << "3.500" << "0.200" << verde << 0 << qint64(0) << true;
    QTest::newRow("toledo 2 decimais") << "TOLEDO" << QByteArrayList{toledo('0', "001234"), toledo('0', "001234")} << 2 << qint64(0) << aut
        << "12.340" << "12.340" << verde << 1 << qint64(12340) << false;
    QTest::newRow("toledo liquido status 1 estavel") << "TOLEDO" << QByteArrayList{toledo('1', "012345"), toledo('1', "012345")} << 3 << qint64(0) << aut
        << "12.345" << "12.345" << verde << 1 << qint64(12345) << false;
    QTest::newRow("toledo fora de faixa nao estavel") << "TOLEDO" << QByteArrayList{toledo('4', "012345"), toledo('4', "012345")} << 3 << qint64(0) << aut
        << "12.345" << "12.345" << amarelo << 0 << qint64(0) << true;
    QTest::newRow("toledo negativo") << "TOLEDO" << QByteArrayList{toledo('2', "001500"), toledo('2', "001500")} << 3 << qint64(0) << aut
        << "-1.500" << "-1.500" << vermelho << 0 << qint64(0) << true;
    // Stray STX bytes ahead of a frame do not hide it.
    QTest::newRow("toledo STX solto antes do quadro") << "TOLEDO" << QByteArrayList{QByteArray("\x02") + t12, QByteArray("\x02\x02") + t12} << 3 << qint64(0) << aut
        << "12.345" << "12.345" << verde << 1 << qint64(12345) << false;
    // Empty, truncated and non-digit frames show nothing and store nothing.
    QTest::newRow("toledo quadros curtos") << "TOLEDO" << QByteArrayList{"", "\x02", "\x02\r", "\x02\x30\x30 01\r", QByteArray("\x02\x30\x30 0x2345\r")} << 3 << qint64(0) << aut
        << "" << "" << -1 << 0 << qint64(0) << true;
    // A short frame between two equal samples changes nothing.
    QTest::newRow("quadro curto entre amostras") << "TOLEDO" << QByteArrayList{t12, "\x02\r", t12} << 3 << qint64(0) << aut
        << "12.345" << "12.345" << verde << 1 << qint64(12345) << false;
    // Closed weighing shows nothing at all. Switched off (Desligada), the weight is shown but
    // never confirmed, and the button is never enabled.
    QTest::newRow("pesagem fechada") << "TOLEDO" << QByteArrayList{t12, t12, t12} << 3 << qint64(0) << (aut | Fechada)
        << "" << "" << -1 << 0 << qint64(0) << true;
    QTest::newRow("b_Liga desligado mostra sem confirmar") << "TOLEDO" << QByteArrayList{t12, t12, t12} << 3 << qint64(0) << (aut | Desligada)
        << "12.345" << "12.345" << verde << 0 << qint64(0) << true;
    // A disarmed station still stores the weight to record but does not press. Unloading to zero
    // rearms it, and the next equal pair presses once.
    QTest::newRow("desarmada nao confirma") << "TOLEDO" << QByteArrayList{t12, t12, t12} << 3 << qint64(0) << (aut | Desarmada)
        << "12.345" << "12.345" << verde << 0 << qint64(12345) << false;
    QTest::newRow("desarmada rearma descarregando") << "TOLEDO" << QByteArrayList{t12, t12, zero, t12, t12} << 3 << qint64(0) << (aut | Desarmada)
        << "12.345" << "12.345" << verde << 1 << qint64(12345) << false;
    QTest::newRow("lider virgula decimal") << "LIDER" << QByteArrayList{"\x02" "12,345E\x03", "\x02" "12,345E\x03"} << 3 << qint64(0) << aut
        << "12.345" << "12.345" << verde << 1 << qint64(12345) << false;
    QTest::newRow("lider pares juntos") << "LIDER" << QByteArrayList{"\x02" "10,000I\x03\x02" "12,345E\x03\x02" "99", "\x02" "12,345E\x03"} << 3 << qint64(0) << aut
        << "12.345" << "12.345" << verde << 1 << qint64(12345) << false;
    QTest::newRow("lider digitos implicitos") << "LIDER" << QByteArrayList{"\x02" "012345E\x03", "\x02" "012345E\x03"} << 3 << qint64(0) << aut
        << "12.345" << "12.345" << verde << 1 << qint64(12345) << false;
    QTest::newRow("lider oscilando") << "LIDER" << QByteArrayList{"\x02" "12,345I\x03", "\x02" "12,345I\x03"} << 3 << qint64(0) << aut
        << "12.345" << "12.345" << amarelo << 0 << qint64(0) << true;
    QTest::newRow("lider sem par completo") << "LIDER" << QByteArrayList{"\x02" "12,345E", "12,345E\x03"} << 3 << qint64(0) << aut
        << "" << "" << -1 << 0 << qint64(0) << true;
    // Digitron frames carry the stability letter first and the weight with its own point and sign.
    // A negative reading shows red and never confirms.
    QTest::newRow("digitron") << "DIGITRON" << QByteArrayList{"E 012.345kg\r", "E 012.345kg\r"} << 3 << qint64(0) << aut
        << "12.345" << "12.345" << verde << 1 << qint64(12345) << false;
    QTest::newRow("digitron negativo") << "DIGITRON" << QByteArrayList{"E -01.500kg\r", "E -01.500kg\r"} << 3 << qint64(0) << aut
        << "-1.500" << "-1.500" << vermelho << 0 << qint64(0) << true;
    QTest::newRow("digitron curto") << "DIGITRON" << QByteArrayList{"E\r", "\r", "E      "} << 3 << qint64(0) << aut
        << "" << "" << -1 << 0 << qint64(0) << true;
    QTest::newRow("modelo desconhecido") << "MARTE" << QByteArrayList{t12, t12} << 3 << qint64(0) << aut
        << "" << "" << -1 << 0 << qint64(0) << true;
}

void TstLeituraPeso::rotinaFixa()
{
    QFETCH(QString, modelo);
    QFETCH(QByteArrayList, quadros);
    QFETCH(int, decimais);
    QFETCH(qint64, tara);
    QFETCH(int, sinais);
    QFETCH(QString, bruto);
    QFETCH(QString, liquido);
    QFETCH(int, cor);
    QFETCH(int, confirmacoes);
    QFETCH(qint64, pesoGravar);
    QFETCH(bool, novaPesagem);

    // A station configured with "0" as the stability character reads Toledo
    // the same as one with "E": the status bits decide.
    for (const QString& estab : {QStringLiteral("E"), QStringLiteral("0")}) {
        LeituraPeso l;
        l.configurar(configuracaoFixa(modelo, decimais, estab));
        l.resetarEstabilidade(); // as switching the display on does
        // A fresh LeituraPeso per pass, with its flags taken from the row's sinais bits.
        l.setPesando(!(sinais & Fechada));
        l.setNovaPesagem(!(sinais & Desarmada));
        FatosTela f;
        f.taras.carretilha = tara;
        f.automatica = sinais & Automatica;
        f.ligado = !(sinais & Desligada);
        // The trolley tare is the only tare set, so the net text is the gross less tara.
        const Resumo s = passar(l, quadros, f);
        QCOMPARE(s.exibiu, !bruto.isEmpty());
        if (s.exibiu) {
            QCOMPARE(s.ultimo.textoBruto, bruto);
            QCOMPARE(s.ultimo.textoLiquido, liquido);
            QCOMPARE(int(s.ultimo.cor), cor);
        }
        QCOMPARE(s.confirmacoes, confirmacoes);
        // pesoGravar can be set without a press, as in the single-sample and disarmed rows.
        QCOMPARE(l.pesoGravar(), pesoGravar);
        QCOMPARE(l.novaPesagem(), novaPesagem);
        if (sinais & Desligada)
            QVERIFY(!s.habilitou);
        // After every run linha() is expected to be empty, whatever the frames were.
        QVERIFY(l.linha().isEmpty());
        // Only Toledo runs a second pass with the "0" stability character; the other models stop
        // after "E".
        if (modelo != QLatin1String("TOLEDO"))
            break;
    }
}

void TstLeituraPeso::rotinaGenerica_data()
{
    QTest::addColumn<QByteArrayList>("quadros");
    QTest::addColumn<int>("sinais");
    QTest::addColumn<int>("versao");        // versaoControleEstoque; 20 = 2 with the message strip shown
    QTest::addColumn<qint64>("ultimaGrade"); // -1: empty grid; -2: no label read (no validation)
    QTest::addColumn<int>("confirmacoes");
    QTest::addColumn<QString>("liquido");
    QTest::addColumn<int>("cor");
    QTest::addColumn<bool>("novaPesagem");

    // e12 and o12 are the same 12.345 kg reading, stable and unstable.
    const QByteArray e12 = fixo(12.345, true);
    const QByteArray o12 = fixo(12.345, false);
    const int aut = Automatica;
    const int verde = int(CorPeso::Verde), amarelo = int(CorPeso::Amarelo), vermelho = int(CorPeso::Vermelho);
    // The parameterised routine presses on the first stable frame rather than on a pair. Repeats
    // of that frame press no more, because the loading is then disarmed.
    QTest::newRow("estavel confirma") << QByteArrayList{e12} << aut << 1 << qint64(-2) << 1 << "12.345" << verde << false;
    QTest::newRow("estavel repetido uma vez") << QByteArrayList{e12, e12, e12} << aut << 1 << qint64(-2) << 1 << "12.345" << verde << false;
    QTest::newRow("oscilando") << QByteArrayList{o12, o12} << aut << 1 << qint64(-2) << 0 << "12.345" << amarelo << true;
    // With label validation on, a last grid weight of 12349 counts as the same box as a 12345
    // reading: no press, but still disarmed. 12360 counts as another box and presses, and an empty
    // grid presses.
    QTest::newRow("mesma caixa da etiqueta") << QByteArrayList{e12} << aut << 1 << qint64(12349) << 0 << "12.345" << verde << false;
    QTest::newRow("outra caixa da etiqueta") << QByteArrayList{e12} << aut << 1 << qint64(12360) << 1 << "12.345" << verde << false;
    QTest::newRow("grade vazia") << QByteArrayList{e12} << aut << 1 << qint64(-1) << 1 << "12.345" << verde << false;
    // Stock-control version 2 presses only with the message strip visible; without it the loading
    // stays armed.
    QTest::newRow("versao 2 sem mensagem") << QByteArrayList{e12} << aut << 2 << qint64(-2) << 0 << "12.345" << verde << true;
    QTest::newRow("versao 2 com mensagem") << QByteArrayList{e12} << aut << 20 << qint64(-2) << 1 << "12.345" << verde << false;
    QTest::newRow("negativo") << QByteArrayList{fixo(-1.5, true), fixo(-1.5, true)} << aut << 1 << qint64(-2) << 0 << "-1.500" << vermelho << true;
    // Short, empty or non-digit frames show nothing.
    QTest::newRow("curtos e vazios") << QByteArrayList{"", "\x02", "\x02" "E", "\x02" "E  \x03", "\x02" "Eab1234\x03"} << aut << 1 << qint64(-2) << 0 << "" << -1 << true;
    QTest::newRow("fechada") << QByteArrayList{e12, e12} << (aut | Fechada) << 1 << qint64(-2) << 0 << "" << -1 << true;
    // Closed weighing shows nothing. Still, an unloaded reading rearms a disarmed station, while a
    // loaded one does not.
    QTest::newRow("fechada descarregando rearma") << QByteArrayList{e12, fixo(0, true)} << (aut | Fechada | Desarmada) << 1 << qint64(-2) << 0 << "" << -1 << true;
    QTest::newRow("fechada carregada nao rearma") << QByteArrayList{e12, e12} << (aut | Fechada | Desarmada) << 1 << qint64(-2) << 0 << "" << -1 << false;
    QTest::newRow("desligada") << QByteArrayList{e12, e12} << (aut | Desligada) << 1 << qint64(-2) << 0 << "12.345" << verde << true;
}

void TstLeituraPeso::rotinaGenerica()
{
    QFETCH(QByteArrayList, quadros);
    QFETCH(int, sinais);
    QFETCH(int, versao);
    QFETCH(qint64, ultimaGrade);
    QFETCH(int, confirmacoes);
    QFETCH(QString, liquido);
    QFETCH(int, cor);
    QFETCH(bool, novaPesagem);

    LeituraPeso l;
    l.configurar(configuracaoGenerica());
    l.setPesando(!(sinais & Fechada));
    l.setNovaPesagem(!(sinais & Desarmada));
    FatosTela f;
    f.automatica = sinais & Automatica;
    f.ligado = !(sinais & Desligada);
    // Version 20 in the row is split into version 2 plus a visible message strip.
    f.versaoControleEstoque = versao == 20 ? 2 : versao;
    f.mensagemVisivel = versao == 20;
    // -2 leaves label validation off. Any other value turns it on, and only a non-negative one
    // sets pesoUltimaPesagem, so -1 leaves it at its default.
    if (ultimaGrade != -2) {
        l.setValidarNovaPesagem(true);
        if (ultimaGrade >= 0)
            f.pesoUltimaPesagem = ultimaGrade;
    }
    const Resumo s = passar(l, quadros, f);
    QCOMPARE(s.confirmacoes, confirmacoes);
    QCOMPARE(s.exibiu, !liquido.isEmpty());
    if (s.exibiu) {
        QCOMPARE(s.ultimo.textoLiquido, liquido);
        QCOMPARE(int(s.ultimo.cor), cor);
    }
    QCOMPARE(l.novaPesagem(), novaPesagem);
    // With validation on and weighing open, validarNovaPesagem is expected to be cleared by the
    // end of the run.
    if (ultimaGrade != -2 && !(sinais & Fechada))
        QVERIFY(!l.validarNovaPesagem());
    if (sinais & Desligada)
        QVERIFY(!s.habilitou);
}

namespace {

// A scale's frames over time: each step holds one reading for a while,
// sent every 100 ms as a real indicator does.
struct Trecho {
    // gramas is the gross reading, and ms is how long the step lasts.
    qint64 gramas;
    bool estavel;
    int ms;
};
using Trechos = QList<Trecho>;

// In generic mode the simulator builds the frame from kilograms.
QByteArray quadroDe(bool generica, qint64 gramas, bool estavel)
{
    if (generica)
        return fixo(double(gramas) / 1000.0, estavel);
    // Toledo form: six zero-padded digits of the absolute weight, with status B '0' when stable or
    // '8' when not, ORed with 0x02 when negative.
    const QByteArray d = QByteArray::number(qAbs(gramas)).rightJustified(6, '0');
    return toledo(char((estavel ? '0' : '8') | (gramas < 0 ? 0x02 : 0)), d.constData());
}

// The presses a run of frames gives with "Pesagem Automática" on, and the
// weights they offered.
QList<qint64> pressoes(LeituraPeso& l, bool generica, const Trechos& trechos, FatosTela f, qint64 inicioMs = 0)
{
    // Each step gives one frame per started 100 ms (250 ms gives three). instanteMs advances 100
    // per frame from inicioMs, so timing rules follow the frames' clock, not wall time. f is a
    // copy, so the caller's facts are not stamped. Each press records pesoGravar, the weight it
    // offered.
    QList<qint64> r;
    qint64 agora = inicioMs;
    for (const Trecho& t : trechos) {
        for (int ms = 0; ms < t.ms; ms += 100) {
            f.instanteMs = agora;
            agora += 100;
            if (l.interpretar(QString::fromLatin1(quadroDe(generica, t.gramas, t.estavel)), f).pressionarConfirma)
                r << l.pesoGravar();
        }
    }
    return r;
}

// Open and armed, with Toledo read through the "0" stability character.
LeituraPeso capturaAutomatica(bool generica)
{
    LeituraPeso l;
    l.configurar(generica ? configuracaoGenerica() : configuracaoFixa(QStringLiteral("TOLEDO"), 3, QStringLiteral("0")));
    l.setPesando(true);
    l.setNovaPesagem(true);
    return l;
}

} // namespace

// Registers Trechos with QMetaType so QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Trechos)

namespace {

// A box of the demo's A-77 (22 kg gross, minimum 17.6 kg) put on, left and
// taken off: rising through the light readings, settling, and going.
Trechos caixa(qint64 g, int msEstavel = 600)
{
    // For g = 22099: 7366, 14732 and 22099 unstable for 100 ms each, then 22099 stable for
    // msEstavel, six frames at the default 600.
    return {{g / 3, false, 100}, {g * 2 / 3, false, 100}, {g, false, 100}, {g, true, msEstavel}};
}

} // namespace

void TstLeituraPeso::umaCargaUmaPressao_data()
{
    QTest::addColumn<Trechos>("trechos");
    QTest::addColumn<qint64>("minimo");
    QTest::addColumn<QList<qint64>>("esperadas");

    // Passed as pesoMinimoBalanca; the loadings below compare against it.
    const qint64 minimoA77 = 17600;
    // vazia is 300 ms of stable zero. mergulho is 300 ms of unstable 15 kg, under the minimum.
    const Trecho vazia{0, true, 300};
    const Trecho mergulho{15000, false, 300};
    // Joins two step lists; a is taken by value so the shared pieces can be reused across rows.
    auto mais = [](Trechos a, const Trechos& b) { return a << b; };

    // A hand presses on the box (or a quarter swings) for 0.3 s: the box
    // is still the same loading.
    QTest::newRow("mergulho de 0,3 s em duas caixas")
        << mais(mais(mais(mais(Trechos{vazia}, caixa(22099)), Trechos{mergulho, {22099, true, 600}, vazia}), caixa(22099)),
                Trechos{mergulho, {22099, true, 600}, vazia})
        << minimoA77 << QList<qint64>{22099, 22099};
    // A stable 15 kg reading for half a second is still the same loading, so there is one press.
    QTest::newRow("mergulho estavel de 0,5 s")
        << mais(mais(Trechos{vazia}, caixa(22099)), Trechos{{15000, true, 500}, {22099, true, 600}})
        << minimoA77 << QList<qint64>{22099};
    // The box taken off and the next put on within half a second.
    QTest::newRow("troca em meio segundo")
        << mais(mais(mais(Trechos{vazia}, caixa(22099)), Trechos{{11000, false, 100}, {400, false, 100}, {9000, false, 100}}),
                caixa(21500))
        << minimoA77 << QList<qint64>{22099, 21500};
    // Something light stays (a hand, an empty hook) while boxes change.
    QTest::newRow("mao de 3 kg por 1,5 s")
        << mais(mais(mais(Trechos{vazia}, caixa(22099)), Trechos{{9000, false, 100}, {3000, false, 700}, {3000, true, 800}}),
                caixa(21500))
        << minimoA77 << QList<qint64>{22099, 21500};
    // 3 kg for 0.5 s followed by the same box gives one press. In the 1.5 s case above, the box
    // after the hand is a new loading.
    QTest::newRow("mao de 3 kg por 0,5 s e a mesma caixa")
        << mais(mais(Trechos{vazia}, caixa(22099)), Trechos{{3000, false, 500}, {22099, false, 100}, {22099, true, 600}})
        << minimoA77 << QList<qint64>{22099};
    // A box under the minimum is offered once, so the weight-range check
    // refuses it; it stays on, wobbling, and is not offered again.
    QTest::newRow("caixa leve oferecida uma vez")
        << mais(Trechos{vazia}, Trechos{{6000, false, 100}, {13000, false, 100}, {13000, true, 1500}, {12800, false, 300},
                                        {13200, true, 1500}, {13000, true, 1500}})
        << minimoA77 << QList<qint64>{13000};
    // An empty scale between them makes the second 13 kg box a new loading, offered again.
    QTest::newRow("caixa leve depois de descarregar")
        << mais(mais(Trechos{vazia, {13000, false, 100}, {13000, true, 600}}, Trechos{vazia}),
                Trechos{{13000, false, 100}, {13000, true, 600}})
        << minimoA77 << QList<qint64>{13000, 13000};
    // A 95 kg quarter swinging on its hook dips under its 76 kg minimum
    // again and again, never for a second.
    QTest::newRow("quarto balancando")
        << Trechos{vazia, {50000, false, 100}, {95000, false, 200}, {95000, true, 400}, {70000, false, 300}, {110000, false, 200},
                   {72000, false, 400}, {100000, false, 200}, {74000, false, 700}, {95000, true, 800}}
        << qint64(76000) << QList<qint64>{95000};
    // A light reading that lasts, but not under the last box by a kilo, is
    // still that box.
    QTest::newRow("leve perto da tentativa")
        << Trechos{vazia, {17000, false, 100}, {17500, true, 600}, {17000, false, 1500}, {17500, true, 600}}
        << minimoA77 << QList<qint64>{17500};
}

void TstLeituraPeso::umaCargaUmaPressao()
{
    QFETCH(Trechos, trechos);
    QFETCH(qint64, minimo);
    QFETCH(QList<qint64>, esperadas);
    // Both routines run every row with tare 0, so the offered weights are gross and must match the
    // row's list exactly, in order.
    for (bool generica : {false, true}) {
        LeituraPeso l = capturaAutomatica(generica);
        FatosTela f;
        f.automatica = true;
        f.pesoMinimoBalanca = minimo;
        QCOMPARE(pressoes(l, generica, trechos, f), esperadas);
    }
}

void TstLeituraPeso::umaGravacaoPorCarga_data()
{
    QTest::addColumn<bool>("generica");
    QTest::addColumn<quint32>("semente");
    for (quint32 semente : {1u, 7u, 42u, 2024u}) {
        QTest::addRow("fixa toledo %u", semente) << false << semente;
        QTest::addRow("generica %u", semente) << true << semente;
    }
}

void TstLeituraPeso::umaGravacaoPorCarga()
{
    QFETCH(bool, generica);
    QFETCH(quint32, semente);
    QRandomGenerator aleatorio(semente);

    // A shift of loadings of boxes of 18 to 30 kg on a trolley, with the
    // product's minimum at 17.6 kg: each box rises, settles, is knocked
    // while it sits there (a hand on it, down to 12 to 17 kg for up to
    // 0.6 s, and stable readings a little off), settles again and is taken
    // off; now and then something light (a hand, an empty hook) stays on
    // the scale for 1.2 to 2 s before the next box.
    LeituraPeso l = capturaAutomatica(generica);
    FatosTela f;
    f.automatica = true;
    f.taras.carretilha = 300;
    f.pesoMinimoBalanca = 17600;

    // Forty loadings in one continuous run of frames on one LeituraPeso.
    const int cargas = 40;
    Trechos trechos;
    QList<qint64> caixas;
    for (int c = 0; c < cargas; ++c) {
        // Net weight is 18500..29999 g, always above the 17600 minimum. The gross adds the 300 g
        // trolley tare, so each offered pesoGravar, net of that tare, equals the value in caixas.
        const qint64 liquido = 18500 + qint64(aleatorio.bounded(11500));
        const qint64 peso = liquido + 300;
        caixas << liquido;
        // Rise: half weight unstable, then full weight unstable, then 300 ms stable, i.e. three
        // stable frames.
        trechos << Trecho{peso / 2, false, 100} << Trecho{peso, false, 100} << Trecho{peso, true, 300};
        for (int w = 0; w < 2 + int(aleatorio.bounded(4)); ++w) {
            // Each knock is a gross 12300..17299 g unstable for 100..600 ms, then a stable reading
            // −200..+199 g off the box for 200 ms, then the exact box weight stable for 300 ms.
            // None of it may press again.
            const qint64 d = qint64(aleatorio.bounded(400)) - 200;
            trechos << Trecho{12300 + qint64(aleatorio.bounded(5000)), false, 100 * (1 + int(aleatorio.bounded(6)))}
                    << Trecho{peso + d, true, 200} << Trecho{peso, true, 300};
        }
        // Taking off: one unstable half-weight frame, then either 3300 g gross (3 kg over the
        // tare) for 1.2 to 2 s, stable or not, or a single frame at 0 or at the tare.
        trechos << Trecho{peso / 2, false, 100};
        if (aleatorio.bounded(3) == 0)
            trechos << Trecho{300 + 3000, aleatorio.bounded(2) == 0, 1200 + 100 * int(aleatorio.bounded(9))};
        else
            trechos << Trecho{aleatorio.bounded(2) ? 0 : 300, true, 100};
    }
    // One press per box, with its own net weight, in order; a missed or extra press fails the
    // comparison.
    QCOMPARE(pressoes(l, generica, trechos, f), caixas);
}

void TstLeituraPeso::leitorTeclado()
{
    // Reader on the keyboard in mode 3, manual label reading checked, no
    // automatic press: a stable new weight arms leitor_usb and checks
    // CheckBox2 instead of pressing.
    LeituraPeso l;
    l.configurar(configuracaoGenerica());
    l.setPesando(true);
    l.setNovaPesagem(true);
    FatosTela f;
    f.automatica = false;
    f.leituraManualEtiqueta = true;
    f.modo = 3;
    f.tipoLeitor = QStringLiteral("L");
    const ResultadoQuadro r = l.interpretar(QString::fromLatin1(fixo(12.345, true)), f);
    QVERIFY(!r.pressionarConfirma);
    QCOMPARE(r.confirmaHabilitado, std::optional<bool>(true));
    // Edit2 receives the weight text even though nothing is pressed.
    QCOMPARE(r.textoEdit2, std::optional<QString>(QStringLiteral("12.345")));
    QCOMPARE(r.checkBox2, std::optional<bool>(true));
    QVERIFY(l.leitorUsb());

    // A serial reader never arms it.
    LeituraPeso s;
    s.configurar(configuracaoGenerica());
    s.setPesando(true);
    s.setNovaPesagem(true);
    f.tipoLeitor = QStringLiteral("S");
    const ResultadoQuadro rs = s.interpretar(QString::fromLatin1(fixo(12.345, true)), f);
    QCOMPARE(rs.checkBox2, std::optional<bool>(false));
    QVERIFY(!s.leitorUsb());
}

void TstLeituraPeso::desligarESemComunicacao()
{
    LeituraPeso l;
    l.configurar(configuracaoFixa(QStringLiteral("TOLEDO"), 3, QStringLiteral("0")));
    l.setPesando(true);
    l.setNovaPesagem(true);
    FatosTela f;
    f.automatica = true;
    f.taras.carretilha = 3300;
    // Switching off with a 3300 g trolley tare shows gross 0.000 and net −3.300 in red, disables
    // Confirma and disarms the loading.
    const ResultadoQuadro d = l.desligar(f);
    QCOMPARE(d.textoEdit2, std::optional<QString>(QStringLiteral("-3.300")));
    QCOMPARE(d.textoBruto, QStringLiteral("0.000"));
    QCOMPARE(d.textoLiquido, QStringLiteral("-3.300"));
    QCOMPARE(d.cor, CorPeso::Vermelho);
    QCOMPARE(d.confirmaHabilitado, std::optional<bool>(false));
    QVERIFY(!l.novaPesagem());

    // One sample stored, then the connection drops: the sample is gone, so
    // the first frame after the reconnection alone does not confirm, and
    // nothing is armed until the scale is unloaded.
    l.setNovaPesagem(true);
    // This frame stores a sample; without semComunicacao the next equal frame would form a pair.
    l.interpretar(QString::fromLatin1(toledo('0', "012345")), f);
    l.semComunicacao();
    QVERIFY(!l.novaPesagem());
    // nPeso1 false: the stored sample is gone.
    QVERIFY(!l.nPeso1());
    const ResultadoQuadro depois = l.interpretar(QString::fromLatin1(toledo('0', "012345")), f);
    const ResultadoQuadro depois2 = l.interpretar(QString::fromLatin1(toledo('0', "012345")), f);
    QVERIFY(!depois.pressionarConfirma && !depois2.pressionarConfirma);
}

void TstLeituraPeso::prix_data()
{
    QTest::addColumn<bool>("aberta");
    QTest::addColumn<bool>("conectada");
    QTest::addColumn<QByteArrayList>("antes");    // frames before F5
    QTest::addColumn<QByteArrayList>("respostas"); // frames after F5
    QTest::addColumn<int>("confirmacoes");
    QTest::addColumn<bool>("somErro");
    QTest::addColumn<qint64>("pesoGravar");

    sim::Layout prix = sim::layoutPadrao(sim::Protocolo::Prix);
    // Builds a Prix reply through the simulator's Prix layout for a given reading.
    auto resposta = [&prix](double kg, bool estavel) { return sim::respostaPrix(prix, sim::Leitura{kg, estavel, 0, 0}); };
    // 12.345 less the 300 g tare gives 12045 recorded. The reply before the request does not
    // press.
    QTest::newRow("resposta e o peso a gravar") << true << true << QByteArrayList{resposta(5.0, true)} << QByteArrayList{resposta(12.345, true)}
        << 1 << false << qint64(12045);
    // Only the first reply after a request presses. The second still moves pesoGravar, to 13000 −
    // 300 = 12700.
    QTest::newRow("so a primeira resposta confirma") << true << true << QByteArrayList{} << QByteArrayList{resposta(12.345, true), resposta(13.0, true)}
        << 1 << false << qint64(12700);
    // -1 means pesoGravar must stay at whatever it was before the request.
    QTest::newRow("sem pedido nao confirma") << true << true << QByteArrayList{resposta(12.345, true), resposta(12.345, true)} << QByteArrayList{}
        << 0 << false << qint64(-1);
    // Unstable, negative or empty replies to a request press nothing and sound the error.
    QTest::newRow("resposta oscilando recusada") << true << true << QByteArrayList{resposta(5.0, true)} << QByteArrayList{resposta(12.345, false)}
        << 0 << true << qint64(-1);
    QTest::newRow("resposta negativa recusada") << true << true << QByteArrayList{} << QByteArrayList{resposta(-1.0, true)}
        << 0 << true << qint64(-1);
    QTest::newRow("resposta vazia recusada") << true << true << QByteArrayList{} << QByteArrayList{"\x02\x03"}
        << 0 << true << qint64(-1);
    // Not asked, so the frame is only shown (a Prix scale is never pressed
    // by a frame alone, even with automatic weighing on).
    QTest::newRow("porta desconectada") << true << false << QByteArrayList{} << QByteArrayList{resposta(12.345, true)}
        << 0 << false << qint64(12045);
}

void TstLeituraPeso::prix()
{
    QFETCH(bool, aberta);
    QFETCH(bool, conectada);
    QFETCH(QByteArrayList, antes);
    QFETCH(QByteArrayList, respostas);
    QFETCH(int, confirmacoes);
    QFETCH(bool, somErro);
    QFETCH(qint64, pesoGravar);

    const sim::Layout prix = sim::layoutPadrao(sim::Protocolo::Prix);
    // Generic settings with the Prix layout's weight position, width and decimals, no stability
    // position, and the Prix read command byte.
    ConfiguracaoCaptura c = configuracaoGenerica();
    c.posicoesPeso = prix.posicaoPeso;
    c.tamanhoString = prix.tamanhoPeso;
    c.numeroDecimais = prix.decimais;
    c.posicoesEstab = 0;
    c.prix = true;
    c.comandoLeituraPrix = prix.comandoPrix;
    LeituraPeso l;
    l.configurar(c);
    l.setPesando(aberta);
    l.setNovaPesagem(true);
    FatosTela f;
    f.taras.carretilha = 300;
    f.automatica = true;
    // Frames before any request are fed first and are expected to press nothing.
    const Resumo s0 = passar(l, antes, f);
    QCOMPARE(s0.confirmacoes, 0);
    const qint64 gravarAntes = l.pesoGravar();

    // The command byte is returned only when the port is connected; the request is then pending
    // until a reply is interpreted.
    const LeituraPeso::PedidoPrix pedido = l.pedirPesoPrix(conectada);
    QVERIFY(l.novaPesagem());
    QCOMPARE(pedido.byte.has_value(), conectada);
    if (conectada)
        QCOMPARE(int(*pedido.byte), prix.comandoPrix);
    QCOMPARE(l.pedidoPrixPendente(), conectada);

    int confirmou = 0;
    bool erro = false;
    for (const QByteArray& q : respostas) {
        const ResultadoQuadro r = l.interpretar(QString::fromLatin1(q), f);
        confirmou += r.pressionarConfirma;
        erro = erro || r.somErro;
    }
    QCOMPARE(confirmou, confirmacoes);
    QCOMPARE(erro, somErro);
    QCOMPARE(l.pesoGravar(), pesoGravar == -1 ? gravarAntes : pesoGravar);
    // Still pending only if it was sent and no reply followed.
    QCOMPARE(l.pedidoPrixPendente(), conectada && respostas.isEmpty());

    // Closed weighing: nothing is asked, the operator is told to open it.
    LeituraPeso fechada;
    fechada.configurar(c);
    // A fresh instance with setPesando never called; its request is refused, sends no byte and
    // leaves the loading disarmed.
    const LeituraPeso::PedidoPrix recusado = fechada.pedirPesoPrix(true);
    QVERIFY(!recusado.byte);
    QCOMPARE(recusado.mensagem, QStringLiteral("É Necessário abrir a pesagem! "));
    QVERIFY(!fechada.novaPesagem());
}

void TstLeituraPeso::filaSoOMaisNovo()
{
    FilaQuadros fila;
    fila.setTempoEspera(20);
    QStringList entregues;
    // The qint64 that quadroPronto also carries is ignored here.
    connect(&fila, &FilaQuadros::quadroPronto, this, [&](const QString& q, qint64) { entregues << q; });

    // Never delivered inside receber(), and a burst is one delivery of its
    // newest frame.
    for (int i = 0; i < 50; ++i)
        fila.receber(QString::number(i));
    QVERIFY(entregues.isEmpty());
    // QTRY_COMPARE spins the event loop until the delayed delivery arrives or its timeout passes.
    QTRY_COMPARE(entregues, QStringList{QStringLiteral("49")});
    // 49 of the 50 frames were replaced by a newer one before delivery.
    QCOMPARE(fila.substituidos(), qint64(49));

    // While the guard is held nothing is delivered, whatever the wait; on
    // release the newest frame comes, once.
    {
        GuardaPesagem guarda(fila, GuardaPesagem::Atividade::Inicio);
        QVERIFY(!guarda.aninhada());
        QVERIFY(!guarda.recusada());
        {
            GuardaPesagem dentro(fila, GuardaPesagem::Atividade::Confirmacao);
            QVERIFY(dentro.aninhada());
            QVERIFY(dentro.recusada()); // no confirmation during start-up
        }
        {
            // A guard with no activity, as a frame delivery takes, is allowed during start-up.
            GuardaPesagem quadro(fila);
            QVERIFY(!quadro.recusada());
        }
        QVERIFY(fila.ocupado());
        fila.receber(QStringLiteral("a"));
        fila.receber(QStringLiteral("b"));
        // 80 ms is four times the 20 ms wait, so it is the held guard, not timing, that blocks
        // delivery.
        QTest::qWait(80);
        QCOMPARE(entregues.size(), 1);
    }
    QVERIFY(!fila.ocupado());
    QTRY_COMPARE(entregues.size(), 2);
    QCOMPARE(entregues.last(), QStringLiteral("b"));
    // "b" is not delivered a second time later.
    QTest::qWait(50);
    QCOMPARE(entregues.size(), 2);

    // limpar() drops the pending frame.
    fila.receber(QStringLiteral("c"));
    fila.limpar();
    QTest::qWait(60);
    QCOMPARE(entregues.size(), 2);
}

namespace {

// The simulated scale on a pseudo-terminal and the station's port and
// framer on its other side, as the weighing screen reads a serial scale.
struct BalancaPty {
    sim::PseudoTerminal pty;
    PortaSerial porta;
    PacoteDados pacote;
    sim::Layout layout = sim::layoutPadrao(sim::Protocolo::Fixa);

    // Returns false if the pseudo-terminal or the port fails to open, so callers can skip. The
    // framer gets the layout's start and end characters, and pacote is attached to the port last.
    bool abrir()
    {
        if (!pty.abrir())
            return false;
        porta.setNomePorta(pty.caminhoEscravo());
        porta.setBitsSegundos(115200);
        TParametrizacaoPeriferico p;
        p.CaracterInicio = layout.caracterInicio;
        p.CaracterFim = layout.caracterFim;
        configurarEnquadradorBalanca(pacote.enquadrador(), p);
        if (!porta.abrir())
            return false;
        pacote.setPorta(&porta);
        return true;
    }
    // The frame for a reading; its weight in grams identifies it.
    void enviar(qint64 gramas, bool estavel = true)
    {
        // Weight in kilograms for the simulator; stability comes from estavel.
        pty.escrever(sim::quadroFixo(layout, sim::Leitura{double(gramas) / 1000.0, estavel, 0, 0}));
    }
};

} // namespace

void TstLeituraPeso::filaIdadeNoPty()
{
    BalancaPty balanca;
    if (!balanca.abrir())
        QSKIP("no pseudo-terminal available");
    FilaQuadros fila;
    // Deliveries at most about every 100 ms, each of the newest pending frame.
    fila.setTempoEspera(100);
    // Every framed packet read from the port goes to the queue, which keeps only the newest.
    connect(&balanca.pacote, &PacoteDados::pacote, &fila, &FilaQuadros::receber);

    LeituraPeso leitura;
    leitura.configurar(configuracaoGenerica());
    leitura.setPesando(true);
    FatosTela fatos;

    // The scale sends on its own clock, 100 frames per second for 5 s, each
    // a different weight (1000 + i grams), whatever the screen is doing.
    using Relogio = std::chrono::steady_clock;
    constexpr int kQuadros = 500;
    // One write time per frame index. The writer thread stores and the delivery handler loads, so
    // the slots are atomics.
    std::vector<std::atomic<qint64>> escritoEm(kQuadros);
    const Relogio::time_point inicio = Relogio::now();
    auto ms = [inicio] { return std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - inicio).count(); };
    std::thread escritor([&] {
        for (int i = 0; i < kQuadros; ++i) {
            escritoEm[size_t(i)].store(ms(), std::memory_order_release);
            balanca.enviar(1000 + i);
            // Sleeping until an absolute point on the start clock keeps a 10 ms pace with no drift
            // from slow writes.
            std::this_thread::sleep_until(inicio + std::chrono::milliseconds(10 * (i + 1)));
        }
    });

    qint64 piorIdade = 0;
    int acimaDe150 = 0;
    int entregas = 0;
    qint64 ultimo = 0;
    connect(&fila, &FilaQuadros::quadroPronto, this, [&](const QString& q, qint64) {
        const ResultadoQuadro r = leitura.interpretar(q, fatos);
        // The weight in grams less 1000 gives back the frame's index, and the age is now minus
        // that frame's write time.
        const qint64 i = r.bruto - 1000;
        QVERIFY(r.exibir && i >= 0 && i < kQuadros);
        const qint64 idade = ms() - escritoEm[size_t(i)].load(std::memory_order_acquire);
        piorIdade = qMax(piorIdade, idade);
        acimaDe150 += idade > 150;
        QVERIFY(r.bruto > ultimo); // never an older frame after a newer one
        ultimo = r.bruto;
        ++entregas;
    });
    // The event loop runs for the whole 5 s so deliveries happen while the writer sends; the final
    // 200 ms lets the last pending frame go out.
    QTest::qWait(5000);
    escritor.join();
    QTest::qWait(200);

    qInfo("frames written %d, delivered %d, worst age %lld ms", kQuadros, entregas, static_cast<long long>(piorIdade));
    // The machine is shared: one scheduling hiccup may delay one delivery,
    // a backlog delays them all and without bound.
    QVERIFY2(acimaDe150 <= 1 && piorIdade <= 300, qPrintable(QString::number(piorIdade)));
    // About one delivery per TempoEspera; a backlog would deliver far more
    // (or far fewer while sleeping).
    QVERIFY(entregas >= 30 && entregas <= 55);
    // With at most 55 of 500 frames delivered, most must have been replaced.
    QVERIFY(fila.substituidos() > 300);
}

void TstLeituraPeso::filaRajadaDuranteConfirmacaoLenta()
{
    BalancaPty balanca;
    if (!balanca.abrir())
        QSKIP("no pseudo-terminal available");
    FilaQuadros fila;
    // Zero wait: a pending frame is delivered as soon as the event loop runs.
    fila.setTempoEspera(0);
    connect(&balanca.pacote, &PacoteDados::pacote, &fila, &FilaQuadros::receber);

    LeituraPeso leitura;
    leitura.configurar(configuracaoGenerica());
    leitura.setPesando(true);
    leitura.setNovaPesagem(true);
    FatosTela fatos;
    fatos.automatica = true;

    int confirmacoes = 0;
    int dentro = 0;
    int reentradas = 0;
    int recusadas = 0;
    // dentro is the handler's nesting depth. A delivery arriving while another runs counts as a
    // reentrada.
    connect(&fila, &FilaQuadros::quadroPronto, this, [&](const QString& q, qint64) {
        if (dentro > 0)
            ++reentradas;
        ++dentro;
        const ResultadoQuadro r = leitura.interpretar(q, fatos);
        if (r.pressionarConfirma) {
            // The confirmation: it takes the guard itself (a press from the
            // button goes the same way), and while it runs the scale keeps
            // sending. A refusal message is a modal dialog with its own event
            // loop, and the commit blocks the thread: both are here.
            GuardaPesagem guarda(fila, GuardaPesagem::Atividade::Confirmacao);
            QVERIFY(guarda.aninhada()); // inside the delivery's guard
            QVERIFY(!guarda.recusada());
            ++confirmacoes;
            QEventLoop dialogo;
            // The operator presses F5 while the dialog is up: refused.
            QTimer::singleShot(100, &dialogo, [&] {
                GuardaPesagem outra(fila, GuardaPesagem::Atividade::Confirmacao);
                recusadas += outra.recusada();
            });
            // The nested loop processes events for 300 ms, including port reads, so frames keep
            // arriving during the confirmation.
            QTimer::singleShot(300, &dialogo, &QEventLoop::quit);
            dialogo.exec();
            // Then the thread blocks for 200 ms more, with no event processing.
            QThread::msleep(200);
        }
        --dentro;
    });

    // The box is put on the scale and stays there for 1.5 s, the scale
    // sending 100 stable frames per second of the same weight on its own
    // clock: while the confirmation blocks, they pile up and arrive as one
    // burst.
    std::thread escritor([&balanca] {
        const auto inicio = std::chrono::steady_clock::now();
        for (int i = 0; i < 150; ++i) {
            balanca.enviar(12345);
            // Same absolute 10 ms pacing as in filaIdadeNoPty: 150 frames over 1.5 s.
            std::this_thread::sleep_until(inicio + std::chrono::milliseconds(10 * (i + 1)));
        }
    });
    QTest::qWait(1500);
    escritor.join();
    QTest::qWait(100);

    // One confirmation for the whole loading, no delivery inside another, the F5 inside the dialog
    // refused once, many frames replaced, and the loading disarmed after its press.
    QCOMPARE(confirmacoes, 1);
    QCOMPARE(reentradas, 0);
    QCOMPARE(recusadas, 1);
    QVERIFY(fila.substituidos() > 10);
    QVERIFY(!leitura.novaPesagem());
}

// QTEST_MAIN creates the application object and runs every private slot. The .moc include brings
// in the meta-object that moc generates for the class in this .cpp file.
QTEST_MAIN(TstLeituraPeso)
#include "tst_leitura_peso.moc"
