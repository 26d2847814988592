// The scale frame parser: tables of frames and the weight, verdict and
// StringProcessada they leave, the frame cutter, and the simulators' frames
// read back with the layout a station would configure for them.

#include "EnquadradorPacotes.h"
#include "SimProtocolos.h"
#include "U_RotinaBalanca.h"

#include <QTest>

#include <cmath>

using vorta::TBalanca;
namespace sim = vorta::sim;

namespace {

// "pos=2 tam=6 dec=3 estab=1 car=E util=1 qtd=3 prt1=1 proto=2 buffer=7 forma=1 seq=1"
TBalanca configurar(const QString& config)
{
    // Reads space-separated key=value pairs into setters, so each table row can state a layout on
    // one line.
    TBalanca b;
    for (const QString& par : config.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString chave = par.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first '=', so a value that contains '=' stays whole.
        const QString valor = par.section(QLatin1Char('='), 1);
        // toInt gives 0 for text that is not a number, so n is 0 for car=E; car uses the raw text
        // instead.
        const qint16 n = qint16(valor.toInt());
        // prt1 is on only for exactly 1, and an unknown key aborts the run through qFatal rather
        // than being ignored.
        if (chave == QLatin1String("pos")) b.setPosicaoInicioPeso(n);
        else if (chave == QLatin1String("tam")) b.setTamanhoPeso(n);
        else if (chave == QLatin1String("dec")) b.setCasasDecimaisPeso(n);
        else if (chave == QLatin1String("estab")) b.setPosicaoCaracterEstabilizacao(n);
        else if (chave == QLatin1String("car")) b.setCaracterPesoEstavel(valor);
        else if (chave == QLatin1String("util")) b.setUtilizaEstabilizacaoBalanca(n);
        else if (chave == QLatin1String("qtd")) b.setQuantidadeVerificacoesPeso(n);
        else if (chave == QLatin1String("prt1")) b.setUtilizaProtocoloPrt1(n == 1);
        else if (chave == QLatin1String("proto")) b.setProtocoloCapturaPeso(n);
        else if (chave == QLatin1String("buffer")) b.setTamanhoBuffer(n);
        else if (chave == QLatin1String("forma")) b.setFormaEnvioPeso(n);
        else if (chave == QLatin1String("seq")) b.setPosicaoInicioIndicadorPesagem(n);
        else if (chave == QLatin1String("inicio")) b.setCaracterInicioString(n);
        else qFatal("unknown setting %s", qPrintable(chave));
    }
    // Settings not named in the string keep TBalanca's defaults.
    return b;
}

// Builds n copies of one frame, for the rows where stability or confirmation depends on repeated
// equal readings.
QStringList vezes(const QString& quadro, int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << quadro;
    return r;
}

// The base fixed-position layout; rows append settings such as " buffer=7" or " prt1=1" to it.
const QString kFixo = QStringLiteral("pos=2 tam=6 dec=3 estab=1 car=E util=1");

} // namespace

class TesteBalanca : public QObject {
    Q_OBJECT
private slots:
    void quadros_data();
    void quadros();
    void quadroRecusadoMantemPesoEVeredito_data();
    void quadroRecusadoMantemPesoEVeredito();
    void nuncaLancaComTextoQualquer();
    void geraStringLeitura_data();
    void geraStringLeitura();
    void quadrosDosSimuladores_data();
    void quadrosDosSimuladores();
    void bytesDoDispositivoUmPorCaractere_data();
    void bytesDoDispositivoUmPorCaractere();
    void toledoComTaraPeloEnquadrador_data();
    void toledoComTaraPeloEnquadrador();
};

void TesteBalanca::quadros_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("quadros");
    QTest::addColumn<double>("peso");
    QTest::addColumn<bool>("estavel");
    QTest::addColumn<bool>("processada");

    // Fixed-position frames: stability character at 1, weight at 2..7.
    QTest::newRow("stable by its character") << kFixo << QStringList{"E012345"} << 12.345 << true << true;
    // 'O' at position 1 differs from car=E, so the reading is moving, but the field "012345" with
    // dec=3 still gives 12.345.
    QTest::newRow("moving by its character") << kFixo << QStringList{"O012345"} << 12.345 << false << true;
    QTest::newRow("CR and LF removed before counting") << kFixo << QStringList{"\r\nE01\r2345\n"} << 12.345 << true << true;
    QTest::newRow("minus sign keeps the previous weight") << kFixo << QStringList{"E012345", "E-01234"} << 12.345 << true << true;
    // The six-character field " 1,234" reads as 1.234, so a leading blank is accepted and the
    // comma acts as the decimal point.
    QTest::newRow("blank and comma: ' 1,234' is 1.234") << kFixo << QStringList{"E 1,234"} << 1.234 << true << true;
    QTest::newRow("letter keeps the previous weight") << kFixo << QStringList{"E012345", "E01A345"} << 12.345 << true << true;
    QTest::newRow("blank between digits keeps the previous weight") << kFixo << QStringList{"E012345", "O01 345"} << 12.345 << false << true;
    // The field "1.2.34" becomes 12.34 after the first point is dropped, and dec=3 still shifts
    // that value three places, giving 0.01234.
    QTest::newRow("first point dropped, second is the decimal point") << kFixo << QStringList{"E1.2.34"} << 0.01234 << true << true;
    QTest::newRow("a third point keeps the previous weight") << kFixo << QStringList{"E012345", "E1.2.3."} << 12.345 << true << true;
    // The field is cut short at "0123", which reads as 123 and then 0.123 with three decimals.
    QTest::newRow("short frame reads the shorter field") << kFixo << QStringList{"E0123"} << 0.123 << true << true;
    QTest::newRow("frame without the field keeps the previous weight") << kFixo << QStringList{"E012345", "E"} << 12.345 << true << true;
    // With dec=0, "000125" reads as 125.
    QTest::newRow("no decimals") << QStringLiteral("pos=2 tam=6 dec=0 estab=1 car=E util=1") << QStringList{"E000125"} << 125.0 << true << true;

    // Stability by repetition.
    const QString rep = QStringLiteral("pos=2 tam=6 dec=3 estab=1 car=E util=0 qtd=3");
    // With util=0 and qtd=3, the first frame sets the weight and three more equal readings are
    // needed. Three frames in all give only two repeats, so the reading is not yet stable.
    QTest::newRow("repetition: three equal frames are not stable") << rep << vezes("O012345", 3) << 12.345 << false << true;
    QTest::newRow("repetition: the fourth equal frame is stable") << rep << vezes("O012345", 4) << 12.345 << true << true;
    // The fifth frame changes the weight to 12.346, which resets the repetition count.
    QTest::newRow("repetition: a different weight is unstable again")
        << rep << (vezes("O012345", 4) << "O012346") << 12.346 << false << true;
    // "O01X345" is rejected, but it still counts as a repeat of 12.345, so the fourth frame
    // completes the three repeats.
    QTest::newRow("repetition: an unreadable frame counts as the same weight")
        << rep << (vezes("O012345", 3) << "O01X345") << 12.345 << true << true;
    // With util=0 and qtd=0 there is no way to become stable, even after ten equal frames.
    QTest::newRow("neither method: never stable")
        << QStringLiteral("pos=2 tam=6 dec=3 estab=1 car=E util=0 qtd=0") << vezes("E012345", 10) << 12.345 << false << true;
    // prt1=1 makes every reading stable, whatever the character at the stability position.
    QTest::newRow("Prix protocol: always stable")
        << QStringLiteral("pos=2 tam=6 dec=3 estab=1 car=E util=0 qtd=0 prt1=1") << QStringList{"O012345"} << 12.345 << true << true;
    QTest::newRow("Prix protocol overrides a moving character")
        << (kFixo + QStringLiteral(" prt1=1")) << QStringList{"O012345"} << 12.345 << true << true;

    // Length filter.
    QTest::newRow("length filter rejects a longer frame")
        << (kFixo + QStringLiteral(" buffer=7")) << QStringList{"E012345", "O0123456"} << 12.345 << true << false;

    // Sequence-numbered frames: number at 1, weight after the first blank.
    const QString seq = QStringLiteral("tam=6 dec=3 forma=1 seq=1 util=1");
    // forma=1 with seq=1 reads a sequence number from position 1 and the weight after the first
    // blank. The first frame with a new number reports zero and is stable.
    QTest::newRow("sequence: a new number resets to zero, stable") << seq << QStringList{"0001 012345"} << 0.0 << true << true;
    QTest::newRow("sequence: the same number reads the weight") << seq << vezes("0001 012345", 2) << 12.345 << true << true;
    // A new number, 0002, resets the weight to zero again, even though the frame carries 000500.
    QTest::newRow("sequence: the next weighing starts at zero")
        << seq << (vezes("0001 012345", 2) << "0002 000500") << 0.0 << true << true;
    // Its second frame then reads 000500 as 0.5.
    QTest::newRow("sequence: then its weight") << seq << (vezes("0001 012345", 2) << vezes("0002 000500", 2)) << 0.5 << true << true;

    // Bracketed frames, confirmed by three equal weights.
    const QString col = QStringLiteral("proto=2 util=1");
    // proto=2 reports a weight only after three equal frames. Until then the weight stays 0,
    // StringProcessada is false, and PesoEstavel stays true.
    QTest::newRow("bracketed: one frame is not reported") << col << QStringList{"[12.5]"} << 0.0 << true << false;
    QTest::newRow("bracketed: two frames are not reported") << col << vezes("[12.5]", 2) << 0.0 << true << false;
    QTest::newRow("bracketed: the third equal frame is reported") << col << vezes("[12.5]", 3) << 12.5 << true << true;
    // A 'U' right after the bracket marks the reading unstable, but it is still confirmed and
    // reported.
    QTest::newRow("bracketed: U means unstable") << col << vezes("[U12.5]", 3) << 12.5 << false << true;
    QTest::newRow("bracketed: CR LF after the bracket") << col << vezes("[7.25]\r\n", 3) << 7.25 << true << true;
    QTest::newRow("bracketed: negative weight is stable") << col << vezes("[-1.5]", 3) << -1.5 << true << true;
    // After 12.5 is confirmed, one frame of 12.6 starts a new confirmation. The weight stays 12.5
    // and is not reported.
    QTest::newRow("bracketed: a different weight restarts the confirmation")
        << col << (vezes("[12.5]", 3) << "[12.6]") << 12.5 << true << false;
    // A rejected frame after a confirmed reading: that reading stays, not reported.
    QTest::newRow("bracketed: [1.2.5] is rejected") << col << (vezes("[12.5]", 3) << "[1.2.5]") << 12.5 << true << false;
    // A doubled opening bracket is rejected in the same way as the extra point above.
    QTest::newRow("bracketed: [[12.5] is rejected") << col << (vezes("[12.5]", 3) << "[[12.5]") << 12.5 << true << false;
    // 'U' is only accepted right after the bracket, so "[12.5U]" is rejected and the unstable 7.5
    // stays.
    QTest::newRow("bracketed: U after the first character is rejected")
        << col << (vezes("[U7.5]", 3) << "[12.5U]") << 7.5 << false << false;
    // With util=0 and qtd=5, four frames are enough for the bracket confirmation to report 12.5,
    // but not enough repeats for stability.
    QTest::newRow("bracketed: repetition without the scale's stability")
        << QStringLiteral("proto=2 util=0 qtd=5") << vezes("[12.5]", 4) << 12.5 << false << true;
}

// Every frame of a row goes through one parser in order; only the state left by the last frame is
// compared.
void TesteBalanca::quadros()
{
    QFETCH(QString, config);
    QFETCH(QStringList, quadros);
    QFETCH(double, peso);
    QFETCH(bool, estavel);
    QFETCH(bool, processada);

    TBalanca b = configurar(config);
    for (const QString& q : quadros)
        b.processarString(q);
    QCOMPARE(b.Peso(), peso);
    QCOMPARE(b.PesoEstavel(), estavel);
    QCOMPARE(b.StringProcessada(), processada);
}

void TesteBalanca::quadroRecusadoMantemPesoEVeredito_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("antes");
    QTest::addColumn<QString>("recusado");

    // "E0" is shorter than buffer=7, so it is rejected; the unstable 12.345 from "O012345" must
    // survive.
    QTest::newRow("length filter") << (kFixo + QStringLiteral(" buffer=7")) << QStringList{"O012345"} << QStringLiteral("E0");
    // Here the earlier frames leave a confirmed, stable 12.5.
    QTest::newRow("malformed bracketed frame after a confirmed reading")
        << QStringLiteral("proto=2 util=1") << vezes("[12.5]", 3) << QStringLiteral("[1.2.5]");
    // buffer=11 rejects the 10-character "0002 00070" right after "0002 000700" has reset the
    // weight to zero.
    QTest::newRow("rejected frame right after a new weighing sequence")
        << QStringLiteral("tam=6 dec=3 forma=1 seq=1 util=1 buffer=11") << (vezes("0001 012345", 2) << "0002 000700")
        << QStringLiteral("0002 00070");
}

// A frame the parser rejects leaves the weight and verdict the caller saw.
void TesteBalanca::quadroRecusadoMantemPesoEVeredito()
{
    QFETCH(QString, config);
    QFETCH(QStringList, antes);
    QFETCH(QString, recusado);

    TBalanca b = configurar(config);
    for (const QString& q : antes)
        b.processarString(q);
    const double peso = b.Peso();
    const bool estavel = b.PesoEstavel();
    b.processarString(recusado);
    QVERIFY(!b.StringProcessada());
    QCOMPARE(b.Peso(), peso);
    QCOMPARE(b.PesoEstavel(), estavel);
}

void TesteBalanca::nuncaLancaComTextoQualquer()
{
    // The last two layouts use negative positions and decimals, a stability position past any
    // frame, and a field and scaling of 400.
    const QStringList configs{kFixo, QStringLiteral("proto=2 util=0 qtd=1"), QStringLiteral("tam=6 dec=3 forma=1 seq=1"),
                              QStringLiteral("pos=-3 tam=-1 dec=-400 estab=32767"), QStringLiteral("pos=1 tam=400 dec=400")};
    // The texts cover empty input, brackets with no number, a number that overflows a double, very
    // long digit runs, non-ASCII characters, blanks and points only, and a sequence number with no
    // weight.
    const QStringList textos{QString(), QStringLiteral("[]"), QStringLiteral("[U]"), QStringLiteral("[1e999]"),
                             QStringLiteral("E99999999999999999999"), QString(5000, QLatin1Char('9')),
                             QStringLiteral("\xff\xfe\x01"), QStringLiteral("  .  "), QStringLiteral("0001")};
    for (const QString& c : configs) {
        TBalanca b = configurar(c);
        for (const QString& t : textos) {
            b.processarString(t);
            b.geraStringLeitura(t);
        }
        // A null QVariant is also fed in. Beyond not throwing, the only check is that the weight
        // is not NaN.
        b.processarString(QVariant());
        QVERIFY(!std::isnan(b.Peso()));
    }
}

void TesteBalanca::geraStringLeitura_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QStringList>("saidas");
    QTest::addColumn<int>("acumulado");

    // Frames default to 25 characters after the start character; inicio=2 is that character's
    // code.
    const QString v25 = QString(25, QLatin1Char('1'));
    // Ten characters after the start are not enough; the next fifteen complete the frame. The
    // output excludes the start character, and the buffer is left empty.
    QTest::newRow("waits for 25 characters after the start")
        << QStringLiteral("inicio=2") << QStringList{"\x02" + v25.left(10), v25.mid(10)}
        << QStringList{QString(), v25} << 0;
    // The 24 characters before the start are discarded. "abc" plus 22 more characters make up the
    // 25.
    QTest::newRow("noise before the start is dropped")
        << QStringLiteral("inicio=2") << QStringList{QString(24, QLatin1Char('x')) + "\x02" "abc", v25.left(22)}
        << QStringList{QString(), QStringLiteral("abc") + v25.left(22)} << 0;
    // Without a start character nothing is cut, and all 30 characters stay buffered.
    QTest::newRow("no start character: nothing cut, buffer kept")
        << QStringLiteral("inicio=2") << QStringList{QString(30, QLatin1Char('x'))} << QStringList{QString()} << 30;
    // Of 300 characters with no start, only the last 200 are kept.
    QTest::newRow("more than 200 unframed characters keep the last 200")
        << QStringLiteral("inicio=2") << QStringList{QString(300, QLatin1Char('x'))} << QStringList{QString()} << 200;
    // buffer=5 sets the frame length to five. After "ABCDE" is cut, the start character and "FG"
    // stay buffered, which is three characters: the count includes the start character.
    QTest::newRow("frame length from TamanhoBuffer")
        << QStringLiteral("inicio=2 buffer=5") << QStringList{"\x02" "ABCDE" "\x02" "FG"}
        << QStringList{QStringLiteral("ABCDE")} << 3;
}

// One parser handles all the reads of a row, so the characters kept from one read carry into the
// next.
void TesteBalanca::geraStringLeitura()
{
    QFETCH(QString, config);
    QFETCH(QStringList, entradas);
    QFETCH(QStringList, saidas);
    QFETCH(int, acumulado);

    TBalanca b = configurar(config);
    QStringList obtidas;
    for (const QString& e : entradas)
        obtidas << b.geraStringLeitura(e);
    QCOMPARE(obtidas, saidas);
    QCOMPARE(int(b.caracteresAcumulados()), acumulado);
}

void TesteBalanca::quadrosDosSimuladores_data()
{
    QTest::addColumn<int>("protocolo");
    QTest::addColumn<QString>("config");
    QTest::addColumn<int>("repeticoes");

    // The layout a station configures for each simulated scale, read by the
    // parameterised routine (positions count from the framer's packet, start
    // character included).
    QTest::newRow("fixa") << int(sim::Protocolo::Fixa) << QStringLiteral("pos=3 tam=6 dec=3 estab=2 car=E util=1") << 1;
    // Each row lists the repetitions its protocol needs. The bracketed protocol confirms on the
    // third equal frame, and the sequence protocol resets to zero on the first frame of a new
    // number.
    QTest::newRow("toledo") << int(sim::Protocolo::Toledo) << QStringLiteral("pos=5 tam=6 dec=3 estab=3 car=0 util=1") << 1;
    QTest::newRow("lider") << int(sim::Protocolo::Lider) << QStringLiteral("pos=2 tam=8 dec=3 estab=10 car=E util=1") << 1;
    QTest::newRow("digitron") << int(sim::Protocolo::Digitron) << QStringLiteral("pos=3 tam=7 dec=3 estab=1 car=E util=1") << 1;
    QTest::newRow("colchete") << int(sim::Protocolo::Colchete) << QStringLiteral("proto=2 util=1") << 3;
    QTest::newRow("sequencia") << int(sim::Protocolo::Sequencia) << QStringLiteral("tam=6 dec=3 forma=1 seq=2 util=1") << 2;
    QTest::newRow("prix") << int(sim::Protocolo::Prix) << QStringLiteral("pos=2 tam=6 dec=3 util=0 prt1=1") << 1;
}

void TesteBalanca::quadrosDosSimuladores()
{
    QFETCH(int, protocolo);
    QFETCH(QString, config);
    QFETCH(int, repeticoes);

    const auto p = sim::Protocolo(protocolo);
    const sim::Layout l = sim::layoutPadrao(p);
    TBalanca b = configurar(config);
    for (int i = 0; i < repeticoes; ++i)
        b.processarString(QString::fromLatin1(sim::quadro(p, l, {12.345, true, 0, 7})));
    QCOMPARE(b.Peso(), 12.345);
    QVERIFY(b.PesoEstavel());
    QVERIFY(b.StringProcessada());

    if (p == sim::Protocolo::Sequencia || p == sim::Protocolo::Prix || p == sim::Protocolo::Colchete)
        return; // stable by construction, or not reported while moving
    // A moving 3.5 must be read at once and flagged unstable, for the protocols that report moving
    // frames.
    b.processarString(QString::fromLatin1(sim::quadro(p, l, {3.5, false, 0, 7})));
    QCOMPARE(b.Peso(), 3.5);
    QVERIFY(!b.PesoEstavel());
}

void TesteBalanca::bytesDoDispositivoUmPorCaractere_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QByteArray>("quadro");
    QTest::addColumn<double>("peso");
    QTest::addColumn<bool>("estavel");

    // Bytes of 0x80 and above before the fields: as UTF-8 the two bytes
    // C3 A9 would be one character and every position one to the left.
    QTest::newRow("bytes that would form one UTF-8 character")
        << QStringLiteral("pos=4 tam=6 dec=3 estab=3 car=E util=1") << QByteArray("\xC3\xA9" "E123456") << 123.456 << true;
    // The stability character is U+00B0, which matches the byte 0xB0 at position 2 when bytes map
    // one to one. Then "000750" with three decimals gives 0.75.
    QTest::newRow("stability byte above 0x7F")
        << QStringLiteral("pos=3 tam=6 dec=3 estab=2 util=1") + QStringLiteral(" car=") + QChar(0xB0)
        << QByteArray("\x02\xB0" "000750\x03") << 0.75 << true;
}

// A frame handed over as the device's bytes is read one character per byte.
void TesteBalanca::bytesDoDispositivoUmPorCaractere()
{
    QFETCH(QString, config);
    QFETCH(QByteArray, quadro);
    QFETCH(double, peso);
    QFETCH(bool, estavel);

    TBalanca b = configurar(config);
    // The raw QByteArray goes in inside a QVariant, so the parser itself turns bytes into
    // characters, and the test expects one character per byte.
    b.processarString(QVariant(quadro));
    QCOMPARE(b.Peso(), peso);
    QCOMPARE(b.PesoEstavel(), estavel);
}

void TesteBalanca::toledoComTaraPeloEnquadrador_data()
{
    QTest::addColumn<QString>("config");
    // Stability comes from the character '0' at position 3 of the packet.
    QTest::newRow("stability from the scale") << QStringLiteral("pos=5 tam=6 dec=3 estab=3 car=0 util=1");
    // Stability comes from three repeated equal readings instead.
    QTest::newRow("stability by repetition") << QStringLiteral("pos=5 tam=6 dec=3 util=0 qtd=3");
}

// Toledo continuous output of a stable 0.689 kg with a tare of 1.998 kg: the
// checksum after CR is STX itself. Framed as a scale port is framed, every
// frame reads 0.689 and the weight becomes stable; no frame starts at the
// checksum.
void TesteBalanca::toledoComTaraPeloEnquadrador()
{
    QFETCH(QString, config);
    const sim::Layout l = sim::layoutPadrao(sim::Protocolo::Toledo);
    const QByteArray quadro = sim::quadroToledo(l, {0.689, true, 1.998, 0});
    // The frame's last byte, the checksum, equals the start byte, which is what makes this framing
    // case hard.
    QCOMPARE(quadro.back(), '\x02');

    // The framer is set up STX..CR with delimiters kept and a restart at each start. An STX
    // checksum followed by the next frame's STX therefore begins the packet at the later STX.
    vorta::EnquadradorPacotes enquadrador;
    enquadrador.setInicio("\x02");
    enquadrador.setFim("\r");
    enquadrador.setIncluirDelimitadores(true);
    enquadrador.setReinicioNoInicio(true);
    TBalanca b = configurar(config);
    // Eight frames: with qtd=3, stability by repetition needs the first frame plus three more.
    const int n = 8;
    QByteArray fluxo;
    for (int i = 0; i < n; ++i)
        fluxo += quadro;
    QList<double> pesos;
    // Three bytes at a time, as a slow serial line hands them over.
    for (qsizetype i = 0; i < fluxo.size(); i += 3)
        for (const QByteArray& pacote : enquadrador.receber(QByteArrayView(fluxo).sliced(i, qMin<qsizetype>(3, fluxo.size() - i)))) {
            // Every packet is exactly one frame without its trailing checksum byte.
            QCOMPARE(pacote, quadro.chopped(1));
            b.processarString(QString::fromLatin1(pacote));
            pesos << b.Peso();
        }
    // Exactly n packets, all reading 0.689, so no frame was lost, merged or split.
    QCOMPARE(pesos, QList<double>(n, 0.689));
    QVERIFY(b.PesoEstavel());
}

QTEST_GUILESS_MAIN(TesteBalanca)
#include "teste_balanca.moc"
