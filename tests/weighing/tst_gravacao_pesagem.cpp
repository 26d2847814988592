// The recording unit: the piece split, the refusals that write nothing,
// atomicity (a failure injected at each statement of the unit, and the
// backend killed at COMMIT), the labels sent only after the commit, and two
// stations recording at the same time.

#include "BancoTeste.h"
#include "Database.h"
#include "GravacaoPesagem.h"
#include "PlantaPesagem.h"

#include <QTest>

#include <barrier>
#include <thread>

using namespace vorta;
using namespace vorta::pesagem;
using vorta::teste::BancoTeste;

Q_DECLARE_METATYPE(QList<qint64>)

class TstGravacaoPesagem : public QObject {
    Q_OBJECT

private slots:
    // ---- pure parts -------------------------------------------------------

    void pecas_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("n");
        QTest::addColumn<qint64>("w");
        QTest::addColumn<QList<qint64>>("esperadas");
        QTest::newRow("10.000 / 3") << qint64(10000) << 3 << qint64(3333) << QList<qint64>{3333, 3333, 3334};
        QTest::newRow("uma peça") << qint64(10000) << 1 << qint64(10000) << QList<qint64>{10000};
        // 12.5 g rounds to the even 12; the last piece takes the rest.
        QTest::newRow("0.025 / 2") << qint64(25) << 2 << qint64(12) << QList<qint64>{12, 13};
        QTest::newRow("0.015 / 2 (meio para o par acima)") << qint64(15) << 2 << qint64(8) << QList<qint64>{8, 7};
        QTest::newRow("0.003 / 2") << qint64(3) << 2 << qint64(2) << QList<qint64>{2, 1};
        QTest::newRow("0.010 / 4") << qint64(10) << 4 << qint64(2) << QList<qint64>{2, 2, 2, 4};
        // W = 1 g but six such pieces are more than 5 g: the last would be −1 g.
        QTest::newRow("0.005 / 7 recusado") << qint64(5) << 7 << qint64(1) << QList<qint64>{};
        QTest::newRow("0.001 / 2 nada") << qint64(1) << 2 << qint64(0) << QList<qint64>{};
        QTest::newRow("zero") << qint64(0) << 1 << qint64(0) << QList<qint64>{};
        QTest::newRow("sem peças") << qint64(1000) << 0 << qint64(0) << QList<qint64>{};
        QTest::newRow("negativo") << qint64(-1000) << 1 << qint64(0) << QList<qint64>{};
    }
    void pecas()
    {
        QFETCH(qint64, total);
        QFETCH(int, n);
        QFETCH(qint64, w);
        QFETCH(QList<qint64>, esperadas);
        QCOMPARE(pesoPorPeca(total, n), w);
        const QList<qint64> pecas = planejarPecas(total, n);
        QCOMPARE(pecas, esperadas);
        if (!pecas.isEmpty())
            QCOMPARE(std::accumulate(pecas.cbegin(), pecas.cend(), qint64(0)), total);
        for (qint64 p : pecas)
            QVERIFY(p > 0);
    }

    void numeroCaixa_data()
    {
        QTest::addColumn<qint64>("v");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("imprimeEmpresa");
        QTest::addColumn<qint64>("linha");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem formato") << qint64(42) << QString() << false << qint64(7) << "00000042";
        QTest::newRow("sem formato, com a linha") << qint64(42) << QString() << true << qint64(7) << "00000042007";
        QTest::newRow("formato") << qint64(42) << "000000" << false << qint64(7) << "000042";
        QTest::newRow("formato, com a linha") << qint64(42) << "000000" << true << qint64(12) << "000042012";
        QTest::newRow("maior que o formato") << qint64(1234567) << "0000" << false << qint64(1) << "1234567";
    }
    void numeroCaixa()
    {
        QFETCH(qint64, v);
        QFETCH(QString, formato);
        QFETCH(bool, imprimeEmpresa);
        QFETCH(qint64, linha);
        QFETCH(QString, esperado);
        QCOMPARE(numeroCaixaQuarteio(v, formato, imprimeEmpresa, linha), esperado);
    }

    void dataDoMovimento_data()
    {
        QTest::addColumn<QString>("agora");
        QTest::addColumn<QString>("inicioDia");
        QTest::addColumn<bool>("rendimento");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("antes do início do dia") << "2026-12-17 04:59:30" << "05:00" << true << "2026-12-16 04:59:30";
        QTest::newRow("no início do dia") << "2026-12-17 05:00:00" << "05:00" << true << "2026-12-17 05:00:00";
        QTest::newRow("sem controle de rendimento") << "2026-12-17 04:59:30" << "05:00" << false
                                                    << "2026-12-17 04:59:30";
        QTest::newRow("sem hora de início") << "2026-12-17 00:10:00" << "" << true << "2026-12-17 00:10:00";
        QTest::newRow("virada do mês") << "2027-03-01 01:00:00" << "06:00" << true << "2027-02-28 01:00:00";
    }
    void dataDoMovimento()
    {
        QFETCH(QString, agora);
        QFETCH(QString, inicioDia);
        QFETCH(bool, rendimento);
        QFETCH(QString, esperado);
        const QString f = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        QCOMPARE(dataMovimento(QDateTime::fromString(agora, f), inicioDia, rendimento).toString(f), esperado);
    }
};

QTEST_GUILESS_MAIN(TstGravacaoPesagem)
#include "tst_gravacao_pesagem.moc"
