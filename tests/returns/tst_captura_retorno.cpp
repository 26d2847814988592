// The return screen's capture rules on frame sequences: one loading gives
// one press; the scale re-arms only through a stable weight at or below
// zero or an unstable negative one (a loaded box that wobbles never
// re-arms); frames count only while a label is accepted; a Prix scale keeps
// its button on; the net is gross minus the tare, in exact grams.

#include "CapturaRetorno.h"

#include <QTest>

using namespace vorta;
using namespace vorta::pesagem;
using namespace vorta::retorno;

namespace {

// The demo scale: STX, stability E/O, six digits with three decimals, ETX;
// a weight is stable at once (no repeated readings asked).
ConfiguracaoCaptura configuracao(bool prix = false)
{
    ConfiguracaoCaptura c;
    c.balanca = QStringLiteral("SIMULADOR");
    c.rotinaGenerica = true;
    c.caracterInicio = 2;
    c.caracterFim = 3;
    c.posicoesEstab = 2;
    c.posicoesPeso = 3;
    c.tamanhoString = 6;
    c.caracterEstab = QStringLiteral("E");
    c.numeroDecimais = 3;
    c.utilizaEstabilizacaoBalanca = 1;
    c.quantidadeVerificacaoPeso = 0;
    c.prix = prix;
    return c;
}

// "+7250" stable 7.250 kg, "~7250" the same unstable, "-500" stable -0.500.
QString quadro(const QString& passo)
{
    const bool instavel = passo.startsWith(QLatin1Char('~'));
    const qint64 g = QStringView(passo).mid(instavel || passo.startsWith(QLatin1Char('+')) ? 1 : 0).toLongLong();
    const QString digitos = QStringLiteral("%1").arg(qAbs(g), g < 0 ? 5 : 6, 10, QLatin1Char('0'));
    return QChar(2) + QString(instavel ? QStringLiteral("O") : QStringLiteral("E")) + (g < 0 ? QStringLiteral("-") : QString())
         + digitos + QChar(3);
}

} // namespace

class TstCapturaRetorno : public QObject {
    Q_OBJECT
private slots:
    // Steps of frames after a label was accepted on an opened weighing
    // (Nova_Pesagem set); "P" marks where a confirmation ran (the screen
    // clears Nova_Pesagem after it). Expected: the presses, in step order.
    void rearme_data()
    {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QString>("pressionados"); // one character per step: 1 pressed, 0 not
        QTest::newRow("uma carga, uma gravação") << QStringList{"+7250", "P", "+7250", "+7250"} << "1000";
        QTest::newRow("balança zerada rearma") << QStringList{"+7250", "P", "+0", "+5100"} << "1001";
        QTest::newRow("caixa balançando não rearma")
            << QStringList{"+7250", "P", "~7100", "~7400", "+7250"} << "10000";
        QTest::newRow("negativo instável rearma") << QStringList{"+7250", "P", "~-500", "+6000"} << "1001";
        QTest::newRow("zero não pressiona") << QStringList{"+0", "+0"} << "00";
    }
    void rearme()
    {
        QFETCH(QStringList, passos);
        QFETCH(QString, pressionados);
        CapturaRetorno c;
        c.configurar(configuracao());
        c.setPesando(true);
        c.setNovaPesagem(true);
        QString visto;
        for (const QString& p : passos) {
            if (p == QLatin1String("P")) {
                c.setNovaPesagem(false);
                visto += QLatin1Char('0');
                continue;
            }
            const QuadroRetorno r = c.interpretar(quadro(p), 0, true);
            QVERIFY2(!r.ignorado, qPrintable(p));
            visto += r.pressionar ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(visto, pressionados);
    }

    // The station's default scale a Toledo item on the fixed routine
    // (start STX, end CR, three decimals): the return screen reads its
    // frames as the weighing screen does, not through the parameterised
    // routine that finds no weight in them.
    void toledoRotinaFixa()
    {
        ConfiguracaoCaptura t;
        t.balanca = QStringLiteral("TOLEDO");
        t.rotinaGenerica = false;
        t.caracterInicio = 2;
        t.caracterFim = 13;
        t.caracterEstab = QStringLiteral("0");
        t.numeroDecimais = 3;
        auto toledo = [](char status, const char* digitos) {
            return QString::fromLatin1(QByteArray("\x02\x2d") + status + ' ' + digitos + "000000\r" + 'x');
        };
        CapturaRetorno c;
        c.configurar(t);
        c.setPesando(true);
        c.setNovaPesagem(true);
        const QuadroRetorno movendo = c.interpretar(toledo('8', "022099"), 0, true);
        QVERIFY(!movendo.ignorado);
        QCOMPARE(movendo.textoBruto, QStringLiteral("22.099"));
        QVERIFY(!movendo.pressionar);
        const QuadroRetorno estavel = c.interpretar(toledo('0', "022099"), 0, true);
        QVERIFY(!estavel.ignorado);
        QCOMPARE(estavel.bruto, qint64(22099));
        QVERIFY(estavel.confirmaHabilitado);
        QVERIFY(estavel.pressionar);
    }

    // Net and texts in grams, the tare subtracted; without an accepted label
    // nothing counts; a Prix scale's button stays on between weights, others
    // wait for a positive re-armed weight.
    void exibicao()
    {
        CapturaRetorno c;
        c.configurar(configuracao());
        QVERIFY(c.interpretar(quadro(QStringLiteral("+7250")), 650, false).ignorado);
        c.setPesando(true);
        c.setNovaPesagem(true);
        QuadroRetorno r = c.interpretar(quadro(QStringLiteral("+7250")), 650, false);
        QCOMPARE(r.bruto, qint64(7250));
        QCOMPARE(r.liquido, qint64(6600));
        QCOMPARE(r.textoBruto, QStringLiteral("7.250"));
        QCOMPARE(r.textoLiquido, QStringLiteral("6.600"));
        QCOMPARE(r.textoTara, QStringLiteral("-0.650"));
        QVERIFY(r.confirmaHabilitado);
        QVERIFY(!r.pressionar); // automatic weighing off
        QCOMPARE(c.ultimoBruto(), qint64(7250));
        c.setNovaPesagem(false);
        QVERIFY(!c.interpretar(quadro(QStringLiteral("+7250")), 650, false).confirmaHabilitado);
        QVERIFY(c.interpretar(QStringLiteral("lixo"), 0, false).ignorado);

        CapturaRetorno prix;
        prix.configurar(configuracao(true));
        prix.setPesando(true);
        QVERIFY(prix.interpretar(quadro(QStringLiteral("~3000")), 0, false).confirmaHabilitado);
    }
};

QTEST_MAIN(TstCapturaRetorno)
#include "tst_captura_retorno.moc"
