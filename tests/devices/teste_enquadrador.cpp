// The packet framer alone: packets come out whole and once, whatever the
// chunking of the stream, and its memory stays bounded on streams that
// never complete a packet.

#include "EnquadradorPacotes.h"
#include "SimProtocolos.h"

#include <QTest>

using vorta::EnquadradorPacotes;

namespace {

struct Config {
    QByteArray inicio, fim;
    int tamanho = 0;
    bool incluir = false;
};

EnquadradorPacotes criar(const Config& c)
{
    EnquadradorPacotes e;
    e.setInicio(c.inicio);
    e.setFim(c.fim);
    e.setTamanho(c.tamanho);
    e.setIncluirDelimitadores(c.incluir);
    return e;
}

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
};

void TesteEnquadrador::pacotesIndependemDosPedacos_data()
{
    QTest::addColumn<QByteArray>("inicio");
    QTest::addColumn<QByteArray>("fim");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<bool>("incluir");
    QTest::addColumn<QByteArray>("fluxo");
    QTest::addColumn<QList<QByteArray>>("esperado");

    QTest::newRow("STX-ETX, delimiters kept, noise dropped")
        << QByteArray("\x02") << QByteArray("\x03") << 0 << true
        << QByteArray("lixo\x03\x02" "E012345\x03\x02" "O000100\x03")
        << QList<QByteArray>{"\x02" "E012345\x03", "\x02" "O000100\x03"};
    QTest::newRow("STX-ETX, delimiters dropped")
        << QByteArray("\x02") << QByteArray("\x03") << 0 << false
        << QByteArray("\x02" "E012345\x03xx\x02" "O000100\x03")
        << QList<QByteArray>{"E012345", "O000100"};
    QTest::newRow("multi-byte start and stop")
        << QByteArray("<<") << QByteArray(">>") << 0 << true
        << QByteArray("x<<12>>y<<3>4>>") << QList<QByteArray>{"<<12>>", "<<3>4>>"};
    QTest::newRow("stop text only")
        << QByteArray() << QByteArray("\r\n") << 0 << false
        << QByteArray("ABC\r\nDEF\r\nGH") << QList<QByteArray>{"ABC", "DEF"};
    QTest::newRow("start text only: a packet ends at the next start")
        << QByteArray("\x02") << QByteArray() << 0 << false
        << QByteArray("\x02" "AB\x02" "CD\x02") << QList<QByteArray>{"AB", "CD"};
    QTest::newRow("size after the start text")
        << QByteArray("\x02") << QByteArray() << 5 << true
        << QByteArray("\x02" "ABCDE\x02" "FGHIJ\x02" "KL") << QList<QByteArray>{"\x02" "ABCDE", "\x02" "FGHIJ"};
    QTest::newRow("size reached before the stop text")
        << QByteArray("\x02") << QByteArray("\x03") << 3 << false
        << QByteArray("\x02" "ABCDEF\x03\x02" "XY\x03") << QList<QByteArray>{"ABC", "XY"};
    QTest::newRow("stop text ending past the size does not count")
        << QByteArray("\x02") << QByteArray("\r\n") << 4 << false
        << QByteArray("\x02" "ABC\r\n\x02" "AB\r\n") << QList<QByteArray>{"ABC\r", "AB"};
    QTest::newRow("empty packet is not delivered")
        << QByteArray("\x02") << QByteArray("\x03") << 0 << false
        << QByteArray("\x02\x03\x02" "A\x03") << QList<QByteArray>{"A"};

    // Toledo frames framed STX..CR: the checksum after CR is noise before
    // the next STX.
    namespace sim = vorta::sim;
    const sim::Layout l = sim::layoutPadrao(sim::Protocolo::Toledo);
    const QByteArray t1 = sim::quadroToledo(l, {12.345, true, 0.5, 0});
    const QByteArray t2 = sim::quadroToledo(l, {0.82, false, 0, 0});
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

    for (qsizetype pedaco = 1; pedaco <= fluxo.size(); ++pedaco) {
        EnquadradorPacotes e = criar({inicio, fim, tamanho, incluir});
        const QList<QByteArray> obtido = alimentar(e, fluxo, pedaco);
        if (obtido != esperado)
            QFAIL(qPrintable(QStringLiteral("chunks of %1 bytes gave %2 packets").arg(pedaco).arg(obtido.size())));
    }
}

void TesteEnquadrador::semDelimitadoresCadaLeituraEhUmPacote()
{
    EnquadradorPacotes e;
    QCOMPARE(e.receber("E01"), QList<QByteArray>{"E01"});
    QCOMPARE(e.receber("2345\r"), QList<QByteArray>{"2345\r"});
    QCOMPARE(e.bytesPendentes(), 0);
}

void TesteEnquadrador::fluxoSemInicioNaoGuardaNada()
{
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

void TesteEnquadrador::pacoteSemInicioLongoDemaisNaoViraPacote()
{
    EnquadradorPacotes e = criar({QByteArray(), QByteArray("\r"), 0, false});
    e.setTamanhoMaximo(64);
    QVERIFY(e.receber(QByteArray(1000, 'A')).isEmpty());
    QVERIFY(e.bytesPendentes() <= 128);
    // The end of the over-long packet is not taken for a packet of its own.
    QCOMPARE(e.receber("AAAA\rOK\r"), QList<QByteArray>{"OK"});
}

void TesteEnquadrador::limiteNuncaMenorQueUmPacoteDoTamanho()
{
    EnquadradorPacotes e = criar({QByteArray("\x02"), QByteArray(), 100, false});
    e.setTamanhoMaximo(16);
    const QByteArray corpo(100, 'x');
    QCOMPARE(e.receber("\x02" + corpo), QList<QByteArray>{corpo});
}

QTEST_GUILESS_MAIN(TesteEnquadrador)
#include "teste_enquadrador.moc"
