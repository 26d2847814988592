// The packet framer alone: packets come out whole and once, whatever the
// chunking of the stream, and its memory stays bounded on streams that
// never complete a packet.

#include "EnquadradorPacotes.h"
#include "SimProtocolos.h"

#include <QRandomGenerator>
#include <QTest>

using vorta::EnquadradorPacotes;

namespace {

// The defaults mean no delimiters, no fixed size, delimiters dropped, no restart and the default
// cap. Brace lists such as {inicio, fim, tamanho, incluir} set the leading members in order and
// leave the rest at these defaults.
struct Config {
    QByteArray inicio, fim;
    int tamanho = 0;
    bool incluir = false;
    bool reiniciar = false;
    qsizetype maximo = EnquadradorPacotes::kTamanhoMaximoPadrao;
};

// Returns the configured framer by value, one fresh instance per run, so no run sees bytes left
// pending by another.
EnquadradorPacotes criar(const Config& c)
{
    EnquadradorPacotes e;
    e.setInicio(c.inicio);
    e.setFim(c.fim);
    e.setTamanho(c.tamanho);
    e.setIncluirDelimitadores(c.incluir);
    e.setReinicioNoInicio(c.reiniciar);
    e.setTamanhoMaximo(c.maximo);
    return e;
}

// Feeds the stream in equal chunks with a shorter last one: 10 bytes in chunks of 4 go in as 4, 4
// and 2. A chunk size of 0 would never advance, so callers start at 1.
QList<QByteArray> alimentar(EnquadradorPacotes& e, const QByteArray& fluxo, qsizetype pedaco)
{
    QList<QByteArray> r;
    for (qsizetype i = 0; i < fluxo.size(); i += pedaco)
        r += e.receber(QByteArrayView(fluxo).sliced(i, qMin(pedaco, fluxo.size() - i)));
    return r;
}

} // namespace

class TesteEnquadrador : public QObject {
    Q_OBJECT
private slots:
    void pacotesIndependemDosPedacos_data();
    void pacotesIndependemDosPedacos();
    void semDelimitadoresCadaLeituraEhUmPacote();
    void fluxoSemInicioNaoGuardaNada();
    void pacoteSemFimEhDescartadoNoLimite();
    void pacoteSemInicioLongoDemaisNaoViraPacote();
    void limiteNuncaMenorQueUmPacoteDoTamanho();
    void reinicioNoInicio_data();
    void reinicioNoInicio();
    void pedacosAleatoriosDaoOsMesmosPacotes();
};

void TesteEnquadrador::pacotesIndependemDosPedacos_data()
{
    QTest::addColumn<QByteArray>("inicio");
    QTest::addColumn<QByteArray>("fim");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<bool>("incluir");
    QTest::addColumn<QByteArray>("fluxo");
    QTest::addColumn<QList<QByteArray>>("esperado");

    // "lixo" and the stop byte before the first start are dropped, since a stop without a start
    // opens no packet.
    QTest::newRow("STX-ETX, delimiters kept, noise dropped")
        << QByteArray("\x02") << QByteArray("\x03") << 0 << true
        << QByteArray("lixo\x03\x02" "E012345\x03\x02" "O000100\x03")
        << QList<QByteArray>{"\x02" "E012345\x03", "\x02" "O000100\x03"};
    // Bytes between a stop and the next start ("xx") are discarded as well.
    QTest::newRow("STX-ETX, delimiters dropped")
        << QByteArray("\x02") << QByteArray("\x03") << 0 << false
        << QByteArray("\x02" "E012345\x03xx\x02" "O000100\x03")
        << QList<QByteArray>{"E012345", "O000100"};
    // The lone '>' inside the second packet does not end it, because only the whole ">>" counts as
    // the stop text.
    QTest::newRow("multi-byte start and stop")
        << QByteArray("<<") << QByteArray(">>") << 0 << true
        << QByteArray("x<<12>>y<<3>4>>") << QList<QByteArray>{"<<12>>", "<<3>4>>"};
    // The trailing "GH" has no stop yet, so it stays pending and is not delivered.
    QTest::newRow("stop text only")
        << QByteArray() << QByteArray("\r\n") << 0 << false
        << QByteArray("ABC\r\nDEF\r\nGH") << QList<QByteArray>{"ABC", "DEF"};
    // Each start closes the packet before it; the final start opens a packet that is still
    // pending.
    QTest::newRow("start text only: a packet ends at the next start")
        << QByteArray("\x02") << QByteArray() << 0 << false
        << QByteArray("\x02" "AB\x02" "CD\x02") << QList<QByteArray>{"AB", "CD"};
    // Five bytes after the start complete a packet; "KL" is short and stays pending.
    QTest::newRow("size after the start text")
        << QByteArray("\x02") << QByteArray() << 5 << true
        << QByteArray("\x02" "ABCDE\x02" "FGHIJ\x02" "KL") << QList<QByteArray>{"\x02" "ABCDE", "\x02" "FGHIJ"};
    // The size ends the packet at "ABC"; "DEF" and its stop before the next start are dropped.
    QTest::newRow("size reached before the stop text")
        << QByteArray("\x02") << QByteArray("\x03") << 3 << false
        << QByteArray("\x02" "ABCDEF\x03\x02" "XY\x03") << QList<QByteArray>{"ABC", "XY"};
    // With size 4, "ABC\r" fills the packet before the "\n" arrives, so the stop text is not
    // matched and the packet keeps the "\r". The second packet, "AB", ends at its "\r\n" within
    // the size.
    QTest::newRow("stop text ending past the size does not count")
        << QByteArray("\x02") << QByteArray("\r\n") << 4 << false
        << QByteArray("\x02" "ABC\r\n\x02" "AB\r\n") << QList<QByteArray>{"ABC\r", "AB"};
    // Start followed at once by stop yields nothing, and only "A" comes out.
    QTest::newRow("empty packet is not delivered")
        << QByteArray("\x02") << QByteArray("\x03") << 0 << false
        << QByteArray("\x02\x03\x02" "A\x03") << QList<QByteArray>{"A"};

    // Toledo frames framed STX..CR: the checksum after CR is noise before
    // the next STX.
    namespace sim = vorta::sim;
    const sim::Layout l = sim::layoutPadrao(sim::Protocolo::Toledo);
    const QByteArray t1 = sim::quadroToledo(l, {12.345, true, 0.5, 0});
    const QByteArray t2 = sim::quadroToledo(l, {0.82, false, 0, 0});
    // Each packet is one frame minus its checksum byte, which falls between CR and the next STX.
    QTest::newRow("Toledo continuous output")
        << QByteArray("\x02") << QByteArray("\r") << 0 << true << (t1 + t2 + t1)
        << QList<QByteArray>{t1.chopped(1), t2.chopped(1), t1.chopped(1)};
}

void TesteEnquadrador::pacotesIndependemDosPedacos()
{
    QFETCH(QByteArray, inicio);
    QFETCH(QByteArray, fim);
    QFETCH(int, tamanho);
    QFETCH(bool, incluir);
    QFETCH(QByteArray, fluxo);
    QFETCH(QList<QByteArray>, esperado);

    // Every chunk size from one byte up to the whole stream must give the same packets.
    for (qsizetype pedaco = 1; pedaco <= fluxo.size(); ++pedaco) {
        EnquadradorPacotes e = criar({inicio, fim, tamanho, incluir});
        const QList<QByteArray> obtido = alimentar(e, fluxo, pedaco);
        if (obtido != esperado)
            QFAIL(qPrintable(QStringLiteral("chunks of %1 bytes gave %2 packets").arg(pedaco).arg(obtido.size())));
    }
}

// A default framer has no delimiters and no size, so each read comes back unchanged and nothing is
// kept.
void TesteEnquadrador::semDelimitadoresCadaLeituraEhUmPacote()
{
    EnquadradorPacotes e;
    QCOMPARE(e.receber("E01"), QList<QByteArray>{"E01"});
    QCOMPARE(e.receber("2345\r"), QList<QByteArray>{"2345\r"});
    QCOMPARE(e.bytesPendentes(), 0);
}

void TesteEnquadrador::fluxoSemInicioNaoGuardaNada()
{
    // The start text is five bytes, so at most four bytes can be the beginning of a start split
    // across reads; nothing else may be kept.
    EnquadradorPacotes e = criar({QByteArray("<STX>"), QByteArray("\x03"), 0, false});
    const QByteArray lixo(4096, 'A');
    for (int i = 0; i < 2000; ++i) {
        QVERIFY(e.receber(lixo).isEmpty());
        QVERIFY(e.bytesPendentes() <= 4);
    }
    // A start text split across reads is still recognised.
    QVERIFY(e.receber("<ST").isEmpty());
    QCOMPARE(e.receber("X>ok\x03"), QList<QByteArray>{"ok"});
}

// A start with no stop keeps growing the packet. The test expects pending bytes to stay within
// twice the default cap, at least one packet counted as discarded, and the buffer's capacity not
// to follow a 3 MiB read. After all this, a normal packet must still come through.
void TesteEnquadrador::pacoteSemFimEhDescartadoNoLimite()
{
    EnquadradorPacotes e = criar({QByteArray("\x02"), QByteArray("\x03"), 0, false});
    QVERIFY(e.receber("\x02").isEmpty());
    const QByteArray lixo(1000, 'A');
    for (int i = 0; i < 10000; ++i) {
        QVERIFY(e.receber(lixo).isEmpty());
        QVERIFY(e.bytesPendentes() <= 2 * EnquadradorPacotes::kTamanhoMaximoPadrao);
    }
    QVERIFY(e.pacotesDescartados() >= 1);
    // One huge read is handled the same way.
    QVERIFY(e.receber(QByteArray(3 * 1024 * 1024, 'B')).isEmpty());
    QVERIFY(e.bytesPendentes() <= 2 * EnquadradorPacotes::kTamanhoMaximoPadrao);
    QVERIFY(e.capacidadeBuffer() <= 8 * EnquadradorPacotes::kTamanhoMaximoPadrao);
    QCOMPARE(e.receber("\x02" "E012345\x03"), QList<QByteArray>{"E012345"});
}

// With no start, the packet begins at the first byte. The 1000 bytes exceed the cap of 64, and the
// test expects that packet's remainder, up to its CR, to be dropped, so only "OK" is delivered.
void TesteEnquadrador::pacoteSemInicioLongoDemaisNaoViraPacote()
{
    EnquadradorPacotes e = criar({QByteArray(), QByteArray("\r"), 0, false});
    e.setTamanhoMaximo(64);
    QVERIFY(e.receber(QByteArray(1000, 'A')).isEmpty());
    QVERIFY(e.bytesPendentes() <= 128);
    // The end of the over-long packet is not taken for a packet of its own.
    QCOMPARE(e.receber("AAAA\rOK\r"), QList<QByteArray>{"OK"});
}

// The cap of 16 is below the fixed size of 100, yet the whole 100-byte body still comes out as one
// packet.
void TesteEnquadrador::limiteNuncaMenorQueUmPacoteDoTamanho()
{
    EnquadradorPacotes e = criar({QByteArray("\x02"), QByteArray(), 100, false});
    e.setTamanhoMaximo(16);
    const QByteArray corpo(100, 'x');
    QCOMPARE(e.receber("\x02" + corpo), QList<QByteArray>{corpo});
}

void TesteEnquadrador::reinicioNoInicio_data()
{
    QTest::addColumn<QByteArray>("inicio");
    QTest::addColumn<QByteArray>("fim");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QByteArray>("fluxo");
    QTest::addColumn<QList<QByteArray>>("semReinicio");
    QTest::addColumn<QList<QByteArray>>("comReinicio");

    // Toledo continuous output of 0.689 kg with a tare of 1.998 kg: the
    // checksum byte after CR is STX.
    namespace sim = vorta::sim;
    const QByteArray t = sim::quadroToledo(sim::layoutPadrao(sim::Protocolo::Toledo), {0.689, true, 1.998, 0});
    // Without a restart, the STX checksum opens the next packet. That packet then holds the
    // checksum byte and the next frame up to CR, but not the frame's own leading STX, and ends at
    // that frame's CR.
    const QByteArray cedo = "\x02" + t.chopped(1); // one byte early: the checksum first
    QTest::newRow("Toledo frame whose checksum is STX")
        << QByteArray("\x02") << QByteArray("\r") << 0 << (t + t + t)
        << QList<QByteArray>{t.chopped(1), cedo, cedo} << QList<QByteArray>{t.chopped(1), t.chopped(1), t.chopped(1)};
    // Without a restart, the inner STX is just data inside the first packet.
    QTest::newRow("start again before the stop: the later one counts")
        << QByteArray("\x02") << QByteArray("\x03") << 0 << QByteArray("\x02" "AB\x02" "CD\x03")
        << QList<QByteArray>{"\x02" "AB\x02" "CD\x03"} << QList<QByteArray>{"\x02" "CD\x03"};
    QTest::newRow("multi-byte start text")
        << QByteArray("<<") << QByteArray(">>") << 0 << QByteArray("<<1<<23>>")
        << QList<QByteArray>{"<<1<<23>>"} << QList<QByteArray>{"<<23>>"};
    // In "ABxABCx" the second "AB" shares its 'B' with the stop "BC". It is therefore not taken as
    // a new start, and both modes give "ABxABC".
    QTest::newRow("a start text overlapping the stop text does not count")
        << QByteArray("AB") << QByteArray("BC") << 0 << QByteArray("ABxABCx")
        << QList<QByteArray>{"ABxABC"} << QList<QByteArray>{"ABxABC"};
    // With size 4, an STX within the first four bytes restarts the packet, which becomes
    // "\x02BCDE". Without the restart, the STX is counted as one of the four bytes.
    QTest::newRow("with a size: a start within the size restarts")
        << QByteArray("\x02") << QByteArray() << 4 << QByteArray("\x02" "A\x02" "BCDE")
        << QList<QByteArray>{"\x02" "A\x02" "BC"} << QList<QByteArray>{"\x02" "BCDE"};
    // With size 2, "AB" completes before the next STX, so both modes agree.
    QTest::newRow("with a size: a start past the size is the next packet")
        << QByteArray("\x02") << QByteArray() << 2 << QByteArray("\x02" "AB\x02" "CD")
        << QList<QByteArray>{"\x02" "AB", "\x02" "CD"} << QList<QByteArray>{"\x02" "AB", "\x02" "CD"};
    // With a start text and no stop, each start already ends the previous packet, so the restart
    // option changes nothing.
    QTest::newRow("start text alone: unchanged")
        << QByteArray("\x02") << QByteArray() << 0 << QByteArray("\x02" "AB\x02" "CD\x02")
        << QList<QByteArray>{"\x02" "AB", "\x02" "CD"} << QList<QByteArray>{"\x02" "AB", "\x02" "CD"};
}

// A start text seen again before the packet's end begins the packet anew,
// when asked, whatever the chunking of the stream.
void TesteEnquadrador::reinicioNoInicio()
{
    QFETCH(QByteArray, inicio);
    QFETCH(QByteArray, fim);
    QFETCH(int, tamanho);
    QFETCH(QByteArray, fluxo);
    QFETCH(QList<QByteArray>, semReinicio);
    QFETCH(QList<QByteArray>, comReinicio);

    // Both restart modes run with delimiters included, over every chunk size.
    for (bool reiniciar : {false, true}) {
        const QList<QByteArray>& esperado = reiniciar ? comReinicio : semReinicio;
        for (qsizetype pedaco = 1; pedaco <= fluxo.size(); ++pedaco) {
            EnquadradorPacotes e = criar({inicio, fim, tamanho, true, reiniciar});
            const QList<QByteArray> obtido = alimentar(e, fluxo, pedaco);
            // The packets are joined and percent-encoded so that control bytes show up readably in
            // the failure message.
            if (obtido != esperado)
                QFAIL(qPrintable(QStringLiteral("restart %1, chunks of %2 bytes: %3")
                                     .arg(reiniciar)
                                     .arg(pedaco)
                                     .arg(QString::fromLatin1(obtido.join('|').toPercentEncoding()))));
        }
    }
}

// Random streams over a small alphabet, so that start and stop texts,
// partial ones and over-long packets are common: a whole read, reads of
// random sizes and single bytes give the same packets, with and without
// restarting at a start text.
void TesteEnquadrador::pedacosAleatoriosDaoOsMesmosPacotes()
{
    // A fixed seed makes every case repeat identically when it fails.
    QRandomGenerator gerador(20261216);
    const auto texto = [&](int maximo) {
        QByteArray t;
        const int n = int(gerador.bounded(maximo + 1));
        for (int i = 0; i < n; ++i)
            t.append(char('A' + gerador.bounded(3)));
        return t;
    };
    for (int caso = 0; caso < 3000; ++caso) {
        Config c;
        c.inicio = texto(2);
        c.fim = texto(2);
        // Half the cases use no size; the others use 1 to 7, since the upper bound of bounded(low,
        // high) is excluded.
        c.tamanho = gerador.bounded(2) ? 0 : int(gerador.bounded(1, 8));
        c.incluir = gerador.bounded(2);
        c.reiniciar = gerador.bounded(2);
        // Caps of 1 to 23 bytes are small next to streams of up to 120 bytes, so over-long packets
        // are frequent.
        c.maximo = gerador.bounded(1, 24);
        if (c.inicio.isEmpty() && c.fim.isEmpty() && c.tamanho == 0)
            continue; // every read is a packet
        const QByteArray fluxo = texto(120);

        EnquadradorPacotes inteiro = criar(c);
        const QList<QByteArray> esperado = inteiro.receber(fluxo);
        EnquadradorPacotes umAUm = criar(c);
        QList<QByteArray> bytes = alimentar(umAUm, fluxo, 1);
        EnquadradorPacotes aleatorio = criar(c);
        QList<QByteArray> pedacos;
        for (qsizetype i = 0; i < fluxo.size();) {
            // Chunks of 1 to 8 bytes, with the last one clipped to what remains.
            const qsizetype n = qMin<qsizetype>(gerador.bounded(1, 9), fluxo.size() - i);
            pedacos += aleatorio.receber(QByteArrayView(fluxo).sliced(i, n));
            i += n;
        }
        // Both the single-byte run and the random-chunk run are compared against the single
        // whole-stream read.
        if (bytes != esperado || pedacos != esperado)
            QFAIL(qPrintable(QStringLiteral("start %1 stop %2 size %3 include %4 restart %5 cap %6 stream %7")
                                 .arg(QString::fromLatin1(c.inicio), QString::fromLatin1(c.fim))
                                 .arg(c.tamanho)
                                 .arg(c.incluir)
                                 .arg(c.reiniciar)
                                 .arg(c.maximo)
                                 .arg(QString::fromLatin1(fluxo))));
    }
}

QTEST_GUILESS_MAIN(TesteEnquadrador)
#include "teste_enquadrador.moc"
