// The pallet arithmetic in integer grams: the tendal pallet's shares of one
// scale weight (half to even, the last box takes the rest) and the grouped
// pallet's consumption plan (exact match, walk, split and remainder, the
// pallets it empties). Every accepted row also shows that nothing is lost
// or made: shares add up to the scale weight, and the weighed label and the
// remainder add up to the boxes consumed.

#include "AritmeticaPallet.h"

#include <QTest>

#include <limits>
#include <numeric>

using namespace vorta::pesagem;

namespace {

using Pesos = QList<qint64>;

// "12000@1 15000@1 20000@2": box weights in grams, each with its pallet
// (no "@": no pallet).
QList<CaixaAgrupada> caixas(const QString& lista)
{
    QList<CaixaAgrupada> r;
    // Boxes are split on spaces with empty parts skipped, so an empty list gives no boxes; a box
    // written without "@" has an empty second section, which toLongLong reads as pallet 0.
    for (const QString& c : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        r.append(CaixaAgrupada{c.section(QLatin1Char('@'), 0, 0).toLongLong(), c.section(QLatin1Char('@'), 1).toLongLong()});
    return r;
}

// Same form as the k constants below, so each expected refusal checks the tamanhoFonte and the
// message together.
QString recusa(const Recusa& r) { return QStringLiteral("recusa(%1): %2").arg(r.tamanhoFonte).arg(r.texto); }

// Grams joined by single spaces, the form of the expected share texts; an empty list gives an
// empty string.
QString texto(const Pesos& p)
{
    QStringList s;
    for (qint64 v : p)
        s << QString::number(v);
    return s.join(QLatin1Char(' '));
}

// The plan written out: "exata 2" or "consome 2 novo 25000 resto 2000",
// then "desmonta 1 2" for the pallets it empties.
QString texto(const PlanoConsumo& p)
{
    // An exact plan shows only the index of the box taken whole, since it has no walk; any other
    // plan shows boxes consumed, new label weight and remainder.
    QString s = p.caixaExata ? QStringLiteral("exata %1").arg(*p.caixaExata)
                             : QStringLiteral("consome %1 novo %2 resto %3").arg(p.consumidas).arg(p.pesoNovo).arg(p.resto);
    if (!p.palletsCompletos.isEmpty())
        s += QStringLiteral(" desmonta ") + texto(p.palletsCompletos);
    return s;
}

const QString kZero = QStringLiteral("recusa(20): O Peso deve ser maior que zero!");
const QString kPesoCaixa = QStringLiteral("recusa(20): Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!");
const QString kNaoEncontrado = QStringLiteral("recusa(20): Pallet não Encontrado!");
const QString kAcima = QStringLiteral("recusa(16): O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!");
const QString kVazio = QStringLiteral("recusa(20): Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!");

} // namespace

class TesteAritmeticaPallet : public QObject {
    Q_OBJECT
private slots:
    void arredondamentoParExato_data();
    void arredondamentoParExato();
    void cotasTendal_data();
    void cotasTendal();
    void planoAgrupado_data();
    void planoAgrupado();
};

void TesteAritmeticaPallet::arredondamentoParExato_data()
{
    QTest::addColumn<qint64>("numerador");
    QTest::addColumn<qint64>("denominador");
    QTest::addColumn<qint64>("esperado");
    // 4/3 = 1.33 gives 1 and 5/3 = 1.67 gives 2; only exact halves go to the even neighbour, so
    // 5/2 = 2.5 gives 2 and 7/2 = 3.5 gives 4.
    QTest::newRow("abaixo da metade") << qint64(4) << qint64(3) << qint64(1);
    QTest::newRow("acima da metade") << qint64(5) << qint64(3) << qint64(2);
    QTest::newRow("metade para par abaixo") << qint64(5) << qint64(2) << qint64(2);
    QTest::newRow("metade para par acima") << qint64(7) << qint64(2) << qint64(4);
    // A negative half also goes to even: -2.5 gives -2, not -3; -5/3 = -1.67 rounds to the nearer
    // -2.
    QTest::newRow("negativo metade") << qint64(-5) << qint64(2) << qint64(-2);
    QTest::newRow("negativo acima da metade") << qint64(-5) << qint64(3) << qint64(-2);
    QTest::newRow("zero") << qint64(0) << qint64(7) << qint64(0);
    QTest::newRow("maximo") << std::numeric_limits<qint64>::max() << qint64(1) << std::numeric_limits<qint64>::max();
    // The qint64 maximum is odd, so halving it leaves exactly .5 over an odd quotient, and the
    // even neighbour is one above the truncated quotient, at the top of the range.
    QTest::newRow("maximo / 2") << std::numeric_limits<qint64>::max() << qint64(2)
                                << qint64(std::numeric_limits<qint64>::max() / 2 + 1);
}

void TesteAritmeticaPallet::arredondamentoParExato()
{
    QFETCH(qint64, numerador);
    QFETCH(qint64, denominador);
    QFETCH(qint64, esperado);
    QCOMPARE(dividirArredondandoPar(numerador, denominador), esperado);
}

void TesteAritmeticaPallet::cotasTendal_data()
{
    QTest::addColumn<Pesos>("caixas");
    QTest::addColumn<qint64>("balanca");
    QTest::addColumn<QString>("esperado");

    // Shares follow each box's part of the 60000 g total: 10000 × 59000 / 60000 = 9833.33 gives
    // 9833, 19666.67 gives 19667, and the last box takes 59000 − 9833 − 19667 = 29500.
    QTest::newRow("10/20/30 kg a 59 kg") << Pesos{10000, 20000, 30000} << qint64(59000) << "9833 19667 29500";
    QTest::newRow("uma caixa leva tudo") << Pesos{25000} << qint64(24137) << "24137";
    QTest::newRow("mesmo peso") << Pesos{30000, 20000, 10000} << qint64(60000) << "30000 20000 10000";
    // Ties go to the even gram; the last box takes the rest either way.
    QTest::newRow("empate para par abaixo") << Pesos{1000, 1000} << qint64(1001) << "500 501";
    // In the row above 1001 / 2 = 500.5 goes to 500 and the last box gets 501; here 1003 / 2 =
    // 501.5 goes to 502 and the last gets 501.
    QTest::newRow("empate para par acima") << Pesos{1000, 1000} << qint64(1003) << "502 501";
    // 1000 / 3 = 333.33 gives 333 twice, and the rest, 1000 − 666 = 334, falls on the last box.
    QTest::newRow("tres iguais") << Pesos{1000, 1000, 1000} << qint64(1000) << "333 333 334";
    // With equal boxes each share is 2999999999990 / 3 = 999999999996.67, rounded to 999999999997;
    // the last takes 2999999999990 − 1999999999994 = 999999999996, at the largest box a label
    // allows.
    QTest::newRow("caixas no limite de uma etiqueta")
        << Pesos{pesoMaximoEtiquetaGramas, pesoMaximoEtiquetaGramas, pesoMaximoEtiquetaGramas}
        << qint64(2'999'999'999'990) << "999999999997 999999999997 999999999996";
    QTest::newRow("sem caixas") << Pesos{} << qint64(59000) << kNaoEncontrado;
    // A single box at zero or below, or above pesoMaximoEtiquetaGramas, refuses the whole pallet
    // even when the other boxes are valid.
    QTest::newRow("caixa de peso zero") << Pesos{10000, 0, 30000} << qint64(40000) << kPesoCaixa;
    QTest::newRow("todas de peso zero") << Pesos{0, 0} << qint64(40000) << kPesoCaixa;
    QTest::newRow("caixa negativa") << Pesos{10000, -10000, 30000} << qint64(30000) << kPesoCaixa;
    QTest::newRow("caixa acima de uma etiqueta") << Pesos{pesoMaximoEtiquetaGramas + 1} << qint64(1000) << kPesoCaixa;
    QTest::newRow("balanca zero") << Pesos{10000, 20000} << qint64(0) << kZero;
    QTest::newRow("balanca negativa") << Pesos{10000, 20000} << qint64(-5) << kZero;
    // A box so light that its share rounds to nothing would be skipped:
    // the pallet is refused instead.
    QTest::newRow("cota que arredonda a zero") << Pesos{1, 1000000} << qint64(1000) << kPesoCaixa;
    QTest::newRow("cotas que arredondam a zero") << Pesos{3, 3, 3, 1} << qint64(1) << kPesoCaixa;
    // Total 22 g and scale 2 g: each 7 g box gets 0.64, rounded to 1, so three shares take 3 g and
    // the last box would be left 2 − 3 = −1.
    QTest::newRow("ultima cota negativa") << Pesos{7, 7, 7, 1} << qint64(2) << kPesoCaixa;
}

void TesteAritmeticaPallet::cotasTendal()
{
    QFETCH(Pesos, caixas);
    QFETCH(qint64, balanca);
    QFETCH(QString, esperado);
    const auto r = cotasPalletTendal(caixas, balanca);
    // A result that converts to false carries its refusal in recusa, so one expected column covers
    // accepted and refused rows.
    QCOMPARE(r ? texto(*r) : recusa(r.recusa), esperado);
    if (!r)
        return;
    // Accepted shares must be one per box and add up to the scale weight exactly, so no gram is
    // lost to rounding.
    QCOMPARE(r->size(), caixas.size());
    QCOMPARE(std::accumulate(r->cbegin(), r->cend(), qint64(0)), balanca);
}

void TesteAritmeticaPallet::planoAgrupado_data()
{
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<bool>("rp");
    QTest::addColumn<qint64>("pesado");
    QTest::addColumn<QString>("esperado");

    const QString g = QStringLiteral("12000 15000 20000");
    // Group total is 47000 g. A weight equal to one box takes that box whole, here box 2, rather
    // than walking from box 0.
    QTest::newRow("20 kg: a caixa de 20 inteira") << g << false << qint64(20000) << "exata 2";
    // The walk adds boxes from the front until the weight is reached: 12000 is short of 25000,
    // 12000 + 15000 = 27000 covers it, leaving 2000 as remainder.
    QTest::newRow("25 kg: 12 + 15 viram 25 e 2") << g << false << qint64(25000) << "consome 2 novo 25000 resto 2000";
    QTest::newRow("27 kg: 12 + 15 sem resto") << g << false << qint64(27000) << "consome 2 novo 27000 resto 0";
    QTest::newRow("5 kg: parte da primeira") << g << false << qint64(5000) << "consome 1 novo 5000 resto 7000";
    QTest::newRow("47 kg: o grupo inteiro") << g << false << qint64(47000) << "consome 3 novo 47000 resto 0";
    QTest::newRow("47,001 kg: acima do grupo") << g << false << qint64(47001) << kAcima;
    QTest::newRow("0 kg") << g << false << qint64(0) << kZero;
    QTest::newRow("negativo") << g << false << qint64(-1) << kZero;
    // Two boxes equal the weight; the earlier one, index 0, is the exact box.
    QTest::newRow("exata ganha da primeira na ordem") << "15000 12000 15000" << false << qint64(15000) << "exata 0";
    QTest::newRow("um grama") << g << true << qint64(1) << "consome 1 novo 1 resto 11999";

    // Pallets emptied by the walk (OP only; counted by boxes).
    QTest::newRow("OP esvazia o pallet 1") << "12000@1 15000@1 20000@2" << false << qint64(25000)
                                           << "consome 2 novo 25000 resto 2000 desmonta 1";
    QTest::newRow("OP esvazia os dois") << "12000@1 15000@1 20000@2" << false << qint64(46000)
                                        << "consome 3 novo 46000 resto 1000 desmonta 1 2";
    QTest::newRow("RP nao desmonta") << "12000@7 15000@7 20000@7" << true << qint64(46000)
                                     << "consome 3 novo 46000 resto 1000";
    QTest::newRow("OP pallet com caixa mais adiante") << "12000@1 15000@2 20000@1" << false << qint64(26000)
                                                      << "consome 2 novo 26000 resto 1000 desmonta 2";
    // The unconsumed 0 g box keeps pallet 1 from being emptied, although all of its grams were
    // consumed.
    QTest::newRow("OP pallet com caixa de zero que fica") << "12000@1 15000@2 0@1" << false << qint64(26000)
                                                          << "consome 2 novo 26000 resto 1000 desmonta 2";
    QTest::newRow("OP exata nao desmonta") << "12000@1 15000@2" << false << qint64(12000) << "exata 0";
    // The first box has pallet 0 and is consumed without being listed; only pallet 3 is emptied.
    QTest::newRow("OP caixa sem pallet") << "12000 15000@3" << false << qint64(20000)
                                         << "consome 2 novo 20000 resto 7000 desmonta 3";
    // A 0 g box on the way is counted among the consumed boxes: 0 + 10000 covers 5000 with 5000
    // left.
    QTest::newRow("caixa de zero no caminho") << "0 10000" << false << qint64(5000) << "consome 2 novo 5000 resto 5000";

    QTest::newRow("grupo vazio") << "" << false << qint64(1000) << kNaoEncontrado;
    QTest::newRow("grupo sem peso") << "0 0" << false << qint64(1000) << kVazio;
    // The negative box is refused although a 1000 g walk would stop at the first box, so every box
    // is checked before the walk.
    QTest::newRow("caixa negativa") << "12000 -1 15000" << false << qint64(1000) << kPesoCaixa;
    // A weight above pesoMaximoEtiquetaGramas is refused with kAcima even though the two boxes
    // together hold more.
    QTest::newRow("acima de uma etiqueta")
        << QStringLiteral("%1 %1").arg(pesoMaximoEtiquetaGramas) << false << qint64(pesoMaximoEtiquetaGramas + 1)
        << kAcima;
}

void TesteAritmeticaPallet::planoAgrupado()
{
    QFETCH(QString, grupo);
    QFETCH(bool, rp);
    QFETCH(qint64, pesado);
    QFETCH(QString, esperado);
    const QList<CaixaAgrupada> cx = caixas(grupo);
    const auto r = planoConsumoPalletAgrupado(cx, pesado, rp ? TipoGrupo::RecepcaoRP : TipoGrupo::ProducaoOP);
    QCOMPARE(r ? texto(*r) : recusa(r.recusa), esperado);
    if (!r)
        return;
    // Stock is conserved: the new labels add up to what they replace.
    QCOMPARE(r->pesoNovo, pesado);
    QCOMPARE(r->pesoNovo + r->resto, r->pesoConsumido);
    if (r->caixaExata) {
        QCOMPARE(cx.at(*r->caixaExata).peso, pesado);
        QCOMPARE(r->resto, qint64(0));
        return;
    }
    // Consumed grams must equal the sum of the first consumidas boxes, so the walk starts at box 0
    // and takes boxes in list order.
    qint64 prefixo = 0;
    for (qsizetype i = 0; i < r->consumidas; ++i)
        prefixo += cx.at(i).peso;
    QCOMPARE(r->pesoConsumido, prefixo);
    // The fewest boxes: without the last one the quantity is not reached.
    QVERIFY(prefixo - cx.at(r->consumidas - 1).peso < pesado);
}

QTEST_GUILESS_MAIN(TesteAritmeticaPallet)
#include "tst_aritmetica_pallet.moc"
