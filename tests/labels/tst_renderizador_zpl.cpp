// ZPL drawn into pictures: small labels against the dots they must set,
// every barcode read back by a decoder (zbarimg), the three graphic
// encodings giving one bitmap, unknown commands listed, and hostile input
// that must stay bounded.

#include "RenderizadorZPL.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

using namespace vorta::zpl;

using Retangulos = QList<QRect>;

namespace {

QImage desenhar(const QByteArray& zpl, int pontosPorMm = 8, ResultadoRenderizacao* saida = nullptr)
{
    // The renderer gets the dot density plus two zero options; the zeros are passed here as they
    // stand.
    const ResultadoRenderizacao r = renderizar(zpl, OpcoesRenderizacao{pontosPorMm, 0, 0});
    if (saida)
        *saida = r;
    // A result with no label yields a null image, so a test on such input fails on the size or on
    // the dots.
    return r.etiquetas.isEmpty() ? QImage() : r.etiquetas.first().imagem;
}

int pretos(const QImage& img, const QRect& area)
{
    int n = 0;
    // Only the part of the area inside the image is counted, so a whole-black check on a rectangle
    // that sticks out of the image falls short of width times height and fails.
    const QRect a = area.intersected(img.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            n += img.pixelColor(x, y).value() < 128;
    return n;
}

QString texto(const QRect& r)
{
    // Formats a rectangle as "(x,y wxh)" for failure messages.
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// CRC-16/XMODEM, written here apart from the renderer's on purpose.
quint16 crc16(const QByteArray& d)
{
    quint16 crc = 0;
    for (const char c : d)
        for (int b = 7; b >= 0; --b) {
            const bool topo = crc & 0x8000;
            const bool bit = (static_cast<unsigned char>(c) >> b) & 1;
            crc = static_cast<quint16>(crc << 1);
            if (topo != bit)
                crc ^= 0x1021;
        }
    return crc;
}

QByteArray z64(const QByteArray& bruto)
{
    // The buffer is sized by compressBound, then cut down to the length compress reports.
    uLongf n = compressBound(static_cast<uLong>(bruto.size()));
    QByteArray z(static_cast<qsizetype>(n), '\0');
    compress(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(bruto.constData()),
             static_cast<uLong>(bruto.size()));
    z.truncate(static_cast<qsizetype>(n));
    const QByteArray b64 = z.toBase64();
    // The CRC is computed over the base64 text, not over the raw bytes, and written as four
    // upper-case hex digits padded with zeros.
    return ":Z64:" + b64 + ":" + QByteArray::number(crc16(b64), 16).toUpper().rightJustified(4, '0');
}

// A 16 x 5 bitmap: frame top, sides, frame bottom, then a half row.
const QByteArray kBitmap = QByteArray::fromHex("FFFF80018001FFFFF000");

} // namespace

class TstRenderizadorZPL : public QObject {
    Q_OBJECT
private slots:
    void pixels_data();
    void pixels();
    void tamanho_data();
    void tamanho();
    void codigos_data();
    void codigos();
    void dataMatrix();
    void graficos_data();
    void graficos();
    void contagemLonga();
    void graficoRecusado_data();
    void graficoRecusado();
    void desconhecidos_data();
    void desconhecidos();
    void hostil_data();
    void hostil();
};

void TstRenderizadorZPL::pixels_data()
{
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<Retangulos>("todoPreto");
    QTest::addColumn<Retangulos>("algumPreto");
    QTest::addColumn<Retangulos>("todoBranco");

    // Every pixel row draws on a 300 x 200 label.
    const QByteArray ini = "^XA^PW300^LL200";
    // A 50 x 30 box with a 3-dot line at (10,20) fills its corners and top edge. The inside, from
    // (13,23) to (56,46), stays white, and so does a one-dot band right outside the box.
    QTest::newRow("caixa: cantos e espessura")
        << ini + "^FO10,20^GB50,30,3^FS^XZ"
        << Retangulos{{10, 20, 3, 3}, {57, 20, 3, 3}, {10, 47, 3, 3}, {57, 47, 3, 3}, {10, 20, 50, 3}}
        << Retangulos{} << Retangulos{{13, 23, 44, 24}, {9, 20, 1, 30}, {60, 20, 1, 30}, {10, 19, 50, 1}, {10, 50, 50, 1}};
    // A line thickness of 20 on a 20 x 20 box reaches the middle from every side, so the whole box
    // is filled and nothing falls outside it.
    QTest::newRow("caixa cheia quando a espessura passa da metade")
        << ini + "^FO10,10^GB20,20,20^FS^XZ" << Retangulos{{10, 10, 20, 20}} << Retangulos{}
        << Retangulos{{30, 10, 5, 20}, {10, 30, 20, 5}};
    // The W box paints white over the black square beneath it.
    QTest::newRow("caixa branca apaga")
        << ini + "^FO10,10^GB40,40,40^FS^FO20,20^GB10,10,10,W^FS^XZ" << Retangulos{{10, 10, 10, 10}} << Retangulos{}
        << Retangulos{{20, 20, 10, 10}};
    QTest::newRow("^LH desloca a origem")
        << ini + "^LH40,30^FO10,20^GB5,5,5^FS^XZ" << Retangulos{{50, 50, 5, 5}} << Retangulos{}
        << Retangulos{{10, 20, 30, 30}, {55, 50, 5, 5}, {50, 55, 5, 5}};
    // The two 40-dot squares overlap from (30,30) to (49,49); reversing turns that overlap white
    // and leaves the rest of both squares black.
    QTest::newRow("^FR inverte o que está embaixo")
        << ini + "^FO10,10^GB40,40,40^FS^FO30,30^FR^GB40,40,40^FS^XZ"
        << Retangulos{{10, 10, 20, 20}, {50, 50, 20, 20}} << Retangulos{} << Retangulos{{30, 30, 20, 20}};
    // The four edges of the reversed frame share their corners, but each dot is flipped only once:
    // the whole 4-dot band turns white and the 32 x 32 inside stays black.
    QTest::newRow("^FR em moldura inverte cada ponto uma vez")
        << ini + "^FO10,10^GB40,40,40^FS^FO10,10^FR^GB40,40,4^FS^XZ" << Retangulos{{14, 14, 32, 32}}
        << Retangulos{} << Retangulos{{10, 10, 40, 4}, {10, 46, 40, 4}, {10, 14, 4, 32}, {46, 14, 4, 32}};
    // A reverse on a field with no drawing must not carry over to the next field, so the small box
    // inside the black square adds nothing white.
    QTest::newRow("^FR vale só para o campo")
        << ini + "^FO10,10^GB40,40,40^FS^FO10,10^FR^FS^FO20,20^GB10,10,10^FS^XZ" << Retangulos{{10, 10, 40, 40}}
        << Retangulos{} << Retangulos{};
    // With ^FO the 40-dot text starts at its top-left corner (50,40), so nothing is drawn above
    // row 40 or from row 81 down.
    QTest::newRow("texto em ^FO começa no canto") << ini + "^FO50,40^A0N,40,40^FDHH^FS^XZ" << Retangulos{}
                                                  << Retangulos{{50, 40, 60, 40}}
                                                  << Retangulos{{0, 0, 300, 40}, {0, 0, 50, 200}, {0, 81, 300, 119}};
    // With ^FT the y is the baseline: the glyphs sit over rows up to 80, not below them.
    QTest::newRow("texto em ^FT fica sobre a linha de base")
        << ini + "^FT50,80^A0N,40,40^FDHH^FS^XZ" << Retangulos{} << Retangulos{{50, 72, 60, 8}, {50, 50, 60, 10}}
        << Retangulos{{0, 81, 300, 119}, {0, 0, 50, 200}};
    // Reversed text on a black box turns white, so the box rows above the text (0 to 28) stay
    // fully black.
    QTest::newRow("texto com ^FR sobre caixa fica branco")
        << ini + "^FO0,0^GB300,100,100^FS^FO50,30^FR^A0N,40,40^FDHH^FS^XZ" << Retangulos{{0, 0, 300, 29}} << Retangulos{}
        << Retangulos{} ;
    // At 20 dots a letter, two four-letter words and a space do not fit in 100 dots, so the four
    // words wrap over the three allowed lines.
    QTest::newRow("^FB quebra por palavra dentro da largura")
        << ini + "^FO10,10^A0N,20,20^FB100,3,0,L^FDAAAA BBBB CCCC DDDD^FS^XZ" << Retangulos{}
        << Retangulos{{10, 10, 100, 20}, {10, 30, 100, 20}, {10, 50, 100, 20}}
        << Retangulos{{110, 0, 190, 200}, {0, 71, 300, 129}};
    QTest::newRow("^FB \\& força a quebra")
        << ini + "^FO10,10^A0N,20,20^FB280,2,0,L^FDA\\&B^FS^XZ" << Retangulos{} << Retangulos{{10, 10, 20, 20}, {10, 30, 20, 20}}
        << Retangulos{{40, 0, 260, 200}};
    // Two 20-dot letters centred in 300 dots land around x 130 to 170, leaving both margins white.
    QTest::newRow("^FB centraliza")
        << ini + "^FO0,10^A0N,20,20^FB300,1,0,C^FDII^FS^XZ" << Retangulos{} << Retangulos{{130, 10, 40, 20}}
        << Retangulos{{0, 0, 120, 200}, {180, 0, 120, 200}};
    // ^CF0,60 makes later text 60 dots tall with no ^A of its own.
    QTest::newRow("^CF muda a fonte padrão") << ini + "^CF0,60^FO10,10^FDH^FS^XZ" << Retangulos{}
                                             << Retangulos{{10, 50, 60, 15}} << Retangulos{{0, 75, 300, 125}};
    // Text rotated R runs down the column, staying within x 10 to 40.
    QTest::newRow("texto girado ^A0R desce pela coluna")
        << ini + "^FO10,10^A0R,30,30^FDHHHH^FS^XZ" << Retangulos{} << Retangulos{{10, 70, 30, 10}}
        << Retangulos{{41, 0, 259, 200}, {0, 0, 10, 200}};
    // A 50-dot circle at (10,10) has its top edge at x 34 and 35, row 10; its middle and the
    // corner of its bounding square stay white.
    QTest::newRow("círculo: borda preta, centro branco")
        << ini + "^FO10,10^GC50,3^FS^XZ" << Retangulos{{34, 10, 2, 2}} << Retangulos{}
        << Retangulos{{25, 25, 20, 20}, {10, 10, 3, 3}};
    // L runs from the top-left to the bottom-right, so the other two corners of the 40 x 40 square
    // stay white.
    QTest::newRow("diagonal para a esquerda")
        << ini + "^FO10,10^GD40,40,3,B,L^FS^XZ" << Retangulos{{11, 11, 1, 1}, {28, 28, 1, 1}} << Retangulos{}
        << Retangulos{{40, 10, 10, 10}, {10, 40, 10, 10}};
    // R runs from the bottom-left to the top-right, so the top-left and bottom-right corners stay
    // white.
    QTest::newRow("diagonal para a direita")
        << ini + "^FO10,10^GD40,40,3,B,R^FS^XZ" << Retangulos{{28, 30, 1, 1}, {11, 48, 1, 1}} << Retangulos{}
        << Retangulos{{10, 10, 10, 10}, {40, 40, 10, 10}};
    QTest::newRow("^FH: o texto sai do hexadecimal")
        << ini + "^FO10,10^A0N,40,40^FH^FD_48^FS^XZ" << Retangulos{} << Retangulos{{10, 10, 40, 40}} << Retangulos{};
    // A field is only drawn when ^FS closes it; ^XZ alone leaves the label blank.
    QTest::newRow("campo sem ^FS não desenha") << ini + "^FO10,10^A0N,40,40^FDHH^XZ" << Retangulos{} << Retangulos{}
                                               << Retangulos{{0, 0, 300, 200}};
}

void TstRenderizadorZPL::pixels()
{
    QFETCH(QByteArray, zpl);
    QFETCH(Retangulos, todoPreto);
    QFETCH(Retangulos, algumPreto);
    QFETCH(Retangulos, todoBranco);
    const QImage img = desenhar(zpl);
    // The size comes from ^PW and ^LL.
    QCOMPARE(img.size(), QSize(300, 200));
    for (const QRect& r : todoPreto)
        QVERIFY2(pretos(img, r) == r.width() * r.height(), qPrintable(QStringLiteral("branco em ") + texto(r)));
    for (const QRect& r : algumPreto)
        QVERIFY2(pretos(img, r) > 0, qPrintable(QStringLiteral("nada em ") + texto(r)));
    for (const QRect& r : todoBranco)
        QVERIFY2(pretos(img, r) == 0, qPrintable(QStringLiteral("tinta em ") + texto(r)));
}

void TstRenderizadorZPL::tamanho_data()
{
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<int>("pontosPorMm");
    QTest::addColumn<QSize>("esperado");
    QTest::addColumn<int>("copias");
    // With no ^PW or ^LL the label is 4 x 3 inches: 812 x 609 dots at 8 dots per mm, 1200 x 900 at
    // 12, 2400 x 1800 at 24.
    QTest::newRow("203 dpi sem ^PW: 4 x 3 polegadas") << QByteArray("^XA^XZ") << 8 << QSize(812, 609) << 1;
    QTest::newRow("300 dpi sem ^PW") << QByteArray("^XA^XZ") << 12 << QSize(1200, 900) << 1;
    QTest::newRow("600 dpi sem ^PW") << QByteArray("^XA^XZ") << 24 << QSize(2400, 1800) << 1;
    // ^PQ3 appears as the copy count of the single label, not as three labels.
    QTest::newRow("^PW ^LL valem") << QByteArray("^XA^PW1218^LL913^PQ3^XZ") << 12 << QSize(1218, 913) << 3;
    // The width is clamped to kLadoMaximo and the height to kPixelsMaximos / kLadoMaximo (integer
    // division), so the area stays within the pixel budget.
    QTest::newRow("^PW ^LL limitados") << QByteArray("^XA^PW99999^LL99999^XZ") << 8
                                       << QSize(kLadoMaximo, static_cast<int>(kPixelsMaximos / kLadoMaximo)) << 1;
}

void TstRenderizadorZPL::tamanho()
{
    QFETCH(QByteArray, zpl);
    QFETCH(int, pontosPorMm);
    QFETCH(QSize, esperado);
    QFETCH(int, copias);
    const ResultadoRenderizacao r = renderizar(zpl, OpcoesRenderizacao{pontosPorMm, 0, 0});
    QCOMPARE(r.etiquetas.size(), 1);
    QCOMPARE(r.etiquetas[0].imagem.size(), esperado);
    QCOMPARE(r.etiquetas[0].copias, copias);
}

void TstRenderizadorZPL::codigos_data()
{
    QTest::addColumn<QByteArray>("campo");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("pontosPorMm");

    QTest::newRow("Code 128") << QByteArray("^FO60,60^BY2^BCN,100,Y,N,N^FD0001234567^FS") << "0001234567" << 8;
    QTest::newRow("Code 128 texto") << QByteArray("^FO60,60^BY2^BCN,100,N,N,N^FDVORTA-42 cx^FS") << "VORTA-42 cx" << 8;
    // The expected text is the field once its _ escapes are resolved.
    QTest::newRow("Code 128 com ^FH") << QByteArray("^FO60,60^BY2^BCN,100,Y,N,N^FH^FD_5Ecx_7E_41^FS") << "^cx~A" << 8;
    QTest::newRow("Code 128 com subconjunto C no início")
        << QByteArray("^FO60,60^BY2^BCN,100,Y,N,N^FD>;12345678^FS") << "12345678" << 8;
    QTest::newRow("Code 128 girado") << QByteArray("^FO60,60^BY2^BCR,100,N,N,N^FD4711^FS") << "4711" << 8;
    QTest::newRow("Code 128 em ^FT") << QByteArray("^FT60,300^BY2^BCN,100,Y,N,N^FD555^FS") << "555" << 8;
    QTest::newRow("Code 128 a 300 dpi") << QByteArray("^FO90,90^BY3^BCN,150,Y,N,N^FD0001234567^FS") << "0001234567" << 12;
    QTest::newRow("Code 128 a 600 dpi") << QByteArray("^FO180,180^BY6^BCN,300,Y,N,N^FD0001234567^FS") << "0001234567" << 24;
    // The parentheses are dropped, and a 0x1d byte follows the variable-length lot value before AI
    // 21.
    QTest::newRow("GS1-128 (modo D)") << QByteArray("^FO60,60^BY2^BCN,100,Y,N,N,D^FD(01)07891234567895(10)L42(21)77^FS")
                                      << "010789123456789510L42\x1d" "2177" << 8;
    QTest::newRow("Interleaved 2 of 5") << QByteArray("^FO60,60^BY2^B2N,100,Y,N,N^FD1234567890^FS") << "1234567890" << 8;
    // With the check-digit flag set, nine data digits are decoded as ten: the renderer adds the
    // check digit 5.
    QTest::newRow("Interleaved 2 of 5 com dígito")
        << QByteArray("^FO60,60^BY2^B2N,100,Y,N,Y^FD123456789^FS") << "1234567895" << 8;
    // Twelve digits are given; the decoder reports thirteen, the last one being the check digit
    // the renderer computed.
    QTest::newRow("EAN-13") << QByteArray("^FO60,60^BY2^BEN,100,Y,N^FD590123412345^FS") << "5901234123457" << 8;
    QTest::newRow("QR") << QByteArray("^FO60,60^BQN,2,4^FDQA,CAIXA 000123 LOTE 42^FS") << "CAIXA 000123 LOTE 42" << 8;
    // Manual byte mode gives the length as four digits, 0005, before the five data bytes.
    QTest::newRow("QR manual, bytes") << QByteArray("^FO60,60^BQN,2,4^FDHM,B0005ABCDE^FS") << "ABCDE" << 8;
    QTest::newRow("QR a 600 dpi") << QByteArray("^FO120,120^BQN,2,10^FDQA,0001234567^FS") << "0001234567" << 24;
}

void TstRenderizadorZPL::codigos()
{
    QFETCH(QByteArray, campo);
    QFETCH(QString, esperado);
    QFETCH(int, pontosPorMm);
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        QFAIL("zbarimg (zbar-tools) is not installed: run scripts/setup.sh");
    ResultadoRenderizacao r;
    const QImage img = desenhar("^XA" + campo + "^XZ", pontosPorMm, &r);
    // Any warning fails the row, even when the barcode still decodes.
    QVERIFY2(r.avisos.isEmpty(), qPrintable(r.avisos.join(QLatin1Char('\n'))));
    QVERIFY(pretos(img, img.rect()) > 0);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("c.png"));
    QVERIFY(img.save(png));
    QProcess p;
    // --raw prints only the decoded data and -q drops the summary, so each output line is one
    // symbol.
    p.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    QVERIFY(p.waitForFinished(20000));
    const QStringList lidos = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exactly one line must come back, so an extra or duplicated symbol fails as well.
    QCOMPARE(lidos, QStringList{esperado});
}

// zbar reads no Data Matrix: the structure is checked instead. The finder
// (solid left column and bottom row, alternating top row and right column)
// must sit on the module grid of the size asked for, a square ECC 200 size.
void TstRenderizadorZPL::dataMatrix()
{
    // The module size is the 6 given to ^BX.
    const int modulo = 6;
    const QImage img = desenhar("^XA^PW400^LL400^FO50,50^BXN,6,200^FDVORTA123^FS^XZ");
    // Find the symbol's extent.
    QRect caixa;
    // caixa grows to enclose every black dot, giving the symbol's extent.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).value() < 128)
                caixa |= QRect(x, y, 1, 1);
    QCOMPARE(caixa.topLeft(), QPoint(50, 50));
    QCOMPARE(caixa.width() % modulo, 0);
    QCOMPARE(caixa.width(), caixa.height());
    const int n = caixa.width() / modulo;
    const QList<int> tamanhos{10, 12, 14, 16, 18, 20, 22, 24, 26};
    QVERIFY2(tamanhos.contains(n), qPrintable(QString::number(n)));
    const auto preto = [&](int linha, int coluna) {
        // Each module is sampled at its centre, three dots in, which tolerates edges off by a dot
        // or two.
        return img.pixelColor(50 + coluna * modulo + modulo / 2, 50 + linha * modulo + modulo / 2).value() < 128;
    };
    for (int k = 0; k < n; ++k) {
        QVERIFY(preto(k, 0));
        QVERIFY(preto(n - 1, k));
        // The top row is black at even columns and the right column black at odd rows. Since every
        // listed size is even, the last row counts as odd, which agrees with the solid bottom row.
        QCOMPARE(preto(0, k), k % 2 == 0);
        QCOMPARE(preto(k, n - 1), k % 2 == 1);
    }
}

void TstRenderizadorZPL::graficos_data()
{
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<int>("ampliacao");
    // Every row must draw the same bitmap at (10,10); the ^GF parameters are 10 bytes in all and 2
    // bytes per row.
    const QByteArray campo = "^XA^PW100^LL60^FO10,10";
    QTest::newRow("hexadecimal") << campo + "^GFA,10,10,2," + kBitmap.toHex().toUpper() + "^FS^XZ" << 1;
    // Line breaks between hex rows are ignored.
    QTest::newRow("hexadecimal em linhas") << campo + "^GFA,10,10,2,FFFF\r\n8001\r\n8001\r\nFFFF\r\nF000^FS^XZ" << 1;
    // J = 4 repeats, H = 2; ':' repeats the row, '!' fills with 1, ',' with 0.
    QTest::newRow("comprimido") << campo + "^GFA,10,10,2,JF\n8H01\n:\n!\nF,^FS^XZ" << 1;
    QTest::newRow("comprimido sem quebras") << campo + "^GFA,10,10,2,JF8H01:!F,^FS^XZ" << 1;
    QTest::newRow("Z64") << campo + "^GFA,10,10,2," + z64(kBitmap) + "^FS^XZ" << 1;
    // B64 data carries no CRC, unlike Z64.
    QTest::newRow("B64") << campo + "^GFA,10,10,2,:B64:" + kBitmap.toBase64() + "^FS^XZ" << 1;
    // ^GFB takes the ten bytes raw, with no hex text.
    QTest::newRow("binário com ^ nos dados")
        << campo + "^GFB,10,10,2," + QByteArray::fromHex("FFFF80018001FFFFF000") + "^FS^XZ" << 1;
    // ~DG stores the graphic with 10 bytes in all and 2 per row; ^XG draws it at magnification
    // 1,1.
    QTest::newRow("~DG e ^XG") << "~DGR:LOGO.GRF,10,2," + kBitmap.toHex() + "\r\n^XA^PW100^LL60^FO10,10^XGR:LOGO.GRF,1,1^FS^XZ" << 1;
    // Stored with no device and no extension, yet recalled as LOGO.GRF: both names must refer to
    // the same graphic.
    QTest::newRow("~DG Z64 e ^XG sem dispositivo") << "~DGLOGO,10,2," + z64(kBitmap) + "^XA^PW100^LL60^FO10,10^XGLOGO.GRF^FS^XZ" << 1;
    // Magnification 2,2 draws each bit as a 2 x 2 block, which the expected image mirrors.
    QTest::newRow("^XG ampliado") << "~DGR:LOGO.GRF,10,2," + kBitmap.toHex() + "^XA^PW100^LL60^FO10,10^XGR:LOGO.GRF,2,2^FS^XZ" << 2;
}

void TstRenderizadorZPL::graficos()
{
    QFETCH(QByteArray, zpl);
    QFETCH(int, ampliacao);
    ResultadoRenderizacao r;
    const QImage img = desenhar(zpl, 8, &r);
    QVERIFY2(r.avisos.isEmpty(), qPrintable(r.avisos.join(QLatin1Char('\n'))));
    // The expected picture, dot by dot from the bitmap.
    QImage esperado(100, 60, QImage::Format_Grayscale8);
    esperado.fill(255);
    for (int linha = 0; linha < 5; ++linha)
        for (int c = 0; c < 16; ++c)
            if (static_cast<unsigned char>(kBitmap[linha * 2 + c / 8]) & (0x80 >> (c % 8)))
                for (int dy = 0; dy < ampliacao; ++dy)
                    for (int dx = 0; dx < ampliacao; ++dx)
                        esperado.setPixel(10 + c * ampliacao + dx, 10 + linha * ampliacao + dy, qRgb(0, 0, 0));
    // The whole image must match, so a dot out of place anywhere on the label fails.
    QCOMPARE(img, esperado);
}

// g..z count in twenties and add up with G..Y: h (40) + J (4) = 44 nibbles.
void TstRenderizadorZPL::contagemLonga()
{
    QString erro;
    // For 24 x 24, "hJF" gives 44 F nibbles, or 22 0xFF bytes, and "J0" four zero nibbles, or 2
    // zero bytes: 24 bytes in all.
    const QByteArray bits = decodificarGrafico("hJFJ0", 'A', 24, 24, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(bits, QByteArray(22, '\xff') + QByteArray(2, '\0'));
}

void TstRenderizadorZPL::graficoRecusado_data()
{
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<QString>("aviso");
    // The last four characters, the CRC, are replaced with 0000.
    QByteArray crcErrado = z64(kBitmap);
    crcErrado.chop(4);
    crcErrado += "0000";
    QTest::newRow("CRC errado") << crcErrado << "CRC";
    // The CRC is valid, so the refusal has to come from zlib itself.
    QByteArray zlibRuim = QByteArray("garbage-not-zlib").toBase64();
    QTest::newRow("zlib corrompido")
        << ":Z64:" + zlibRuim + ":" + QByteArray::number(crc16(zlibRuim), 16).toUpper().rightJustified(4, '0') << "zlib";
    QTest::newRow("base64 inválido") << QByteArray(":B64:@@@@") << "base64";
    QTest::newRow("caractere estranho") << QByteArray("FF#F") << "caractere";
}

void TstRenderizadorZPL::graficoRecusado()
{
    QFETCH(QByteArray, dados);
    QFETCH(QString, aviso);
    ResultadoRenderizacao r;
    const QImage img = desenhar("^XA^PW100^LL60^FO10,10^GFA,10,10,2," + dados + "^FS^XZ", 8, &r);
    // Refused data draws nothing, and the warning names the cause.
    QCOMPARE(pretos(img, img.rect()), 0);
    QVERIFY2(r.avisos.join(QLatin1Char('\n')).contains(aviso), qPrintable(r.avisos.join(QLatin1Char('\n'))));
}

void TstRenderizadorZPL::desconhecidos_data()
{
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<int>("etiquetas");
    QTest::newRow("nenhum") << QByteArray("^XA^FO1,1^FDa^FS^XZ") << QStringList{} << 1;
    // An unknown command is listed once, in order of first appearance, however often it is
    // repeated.
    QTest::newRow("comando desconhecido, cada um uma vez")
        << QByteArray("^XA^MMT^FO10,10^IMR:X.PNG^FS^MMT^XZ") << QStringList{"^MM", "^IM"} << 1;
    // Commands outside ^XA and ^XZ are listed too, and the input still yields one label.
    QTest::newRow("fora do formato") << QByteArray("~JA^XA^XZ~TA000") << QStringList{"~JA", "~TA"} << 1;
    QTest::newRow("em várias etiquetas") << QByteArray("^XA^JUS^XZ^XA^FWR^XZ") << QStringList{"^JU", "^FW"} << 2;
}

void TstRenderizadorZPL::desconhecidos()
{
    QFETCH(QByteArray, zpl);
    QFETCH(QStringList, esperado);
    QFETCH(int, etiquetas);
    const ResultadoRenderizacao r = renderizar(zpl);
    QCOMPARE(r.desconhecidos, esperado);
    QCOMPARE(r.etiquetas.size(), etiquetas);
}

void TstRenderizadorZPL::hostil_data()
{
    QTest::addColumn<QByteArray>("zpl");
    // Every row is also checked against the label-count, side and pixel bounds.
    QTest::addColumn<QString>("aviso");   // empty: only "no crash, bounded"
    QTest::newRow("vazio") << QByteArray() << QString();
    QTest::newRow("prefixos soltos") << QByteArray("^", 1) << QString();
    // The length is given explicitly, so the NUL bytes stay part of the input.
    QTest::newRow("lixo binário") << QByteArray("\x00\xff^^^~~^X\x01", 10) << QString();
    QTest::newRow("sem ^XZ") << QByteArray("^XA^FO10,10^GB10,10,10^FS") << "sem ^XZ";
    QTest::newRow("caixa gigante") << QByteArray("^XA^FO-5,-5^GB99999,99999,99999^FS^XZ") << QString();
    QTest::newRow("caixa arredondada gigante") << QByteArray("^XA^FO5,5^GB99999,99999,3,B,8^FS^XZ") << QString();
    QTest::newRow("fonte gigante") << QByteArray("^XA^FO10,10^A0N,99999,99999^FDXY^FS^XZ") << QString();
    QTest::newRow("texto acima do topo (^FT)") << QByteArray("^XA^FT10,5^A0N,100,100^FDHj^FS^FT5,5^GC400,5^FS^XZ") << QString();
    QTest::newRow("fonte gigante girada") << QByteArray("^XA^FO10,10^A0R,99999,99999^FDXY^FS^XZ") << QString();
    QTest::newRow("campo longo") << "^XA^FO0,0^A0N,20,20^FD" + QByteArray(100000, 'W') + "^FS^XZ" << "cortados";
    QTest::newRow("^FB sem largura") << QByteArray("^XA^FB0,0,-99999^FDa b c^FS^XZ") << QString();
    QTest::newRow("UTF-8 inválido") << QByteArray("^XA^CI28^FO10,10^FD\xff\xfe\xc3^FS^XZ") << QString();
    QTest::newRow("^GF maior que o limite") << QByteArray("^XA^GFA,999999999,999999999,1,FF^FS^XZ") << "tamanho";
    QTest::newRow("^GF sem bytes por linha") << QByteArray("^XA^GFA,100,100,0,FF^FS^XZ") << "tamanho";
    QTest::newRow("^GF negativo") << QByteArray("^XA^GFA,-4,-4,2,FF^FS^XZ") << "tamanho";
    QTest::newRow("^GF contagem enorme") << QByteArray("^XA^GFA,4,4,2,zzzzzzzzzzzzzzzzzzzzzzzzzzzF^FS^XZ") << QString();
    QTest::newRow("^GF binário mais longo que os dados") << QByteArray("^XA^GFB,50,4,1,AB^XZ") << QString();
    QTest::newRow("^GF sem dados") << QByteArray("^XA^GFA,4^FS^XZ") << "sem dados";
    QTest::newRow("~DG incompleto") << QByteArray("~DGR:X.GRF,4^XA^XZ") << "incompleto";
    QTest::newRow("^XG de gráfico ausente") << QByteArray("^XA^XGR:NADA.GRF^FS^XZ") << "não carregado";
    QTest::newRow("EAN com letras") << QByteArray("^XA^BEN,100^FDABC^FS^XZ") << "^BE";
    QTest::newRow("QR longo demais") << "^XA^BQN,2,10^FDQA," + QByteArray(3072, '\xa5') + "^FS^XZ" << "^BQ";
    QTest::newRow("código sem dados") << QByteArray("^XA^BCN,10^FS^XZ") << "sem ^FD";
    QTest::newRow("GS1 sem AI") << QByteArray("^XA^BCN,50,Y,N,N,D^FD1234^FS^XZ") << "^BC";
    // Five thousand full-label reversals must be cut off with a warning rather than all drawn.
    QTest::newRow("inversões sem fim") << "^XA^PW2000^LL2000" + QByteArray("^FO0,0^FR^GB2000,2000,2000^FS").repeated(5000) + "^XZ"
                                       << "desenho demais";
    // Five more labels than kEtiquetasMaximas: the extras are dropped and reported.
    QTest::newRow("etiquetas demais") << QByteArray("^XA^XZ").repeated(kEtiquetasMaximas + 5) << "não foram desenhadas";
    QTest::newRow("fonte por nome") << QByteArray("^XA^FO1,1^A@N,20,20,E:X.TTF^FDa^FS^XZ") << "fonte";
    {
        // A zlib bomb: 16 MB of zeros in a few KB, claiming 100 bytes.
        QByteArray zeros(16 * 1024 * 1024, '\0');
        // The graphic claims 100 bytes, so decompression must stop near that size instead of
        // expanding all 16 MB.
        QTest::newRow("bomba zlib") << "^XA^GFA,100,100,10," + z64(zeros) + "^FS^XZ" << QString();
    }
}

void TstRenderizadorZPL::hostil()
{
    QFETCH(QByteArray, zpl);
    QFETCH(QString, aviso);
    const ResultadoRenderizacao r = renderizar(zpl);
    // These bounds hold for every row, including rows that expect no warning.
    QVERIFY(r.etiquetas.size() <= kEtiquetasMaximas);
    for (const EtiquetaRenderizada& e : r.etiquetas) {
        QVERIFY(e.imagem.width() <= kLadoMaximo && e.imagem.height() <= kLadoMaximo);
        QVERIFY(static_cast<qint64>(e.imagem.width()) * e.imagem.height() <= kPixelsMaximos);
    }
    if (!aviso.isEmpty())
        QVERIFY2(r.avisos.join(QLatin1Char('\n')).contains(aviso), qPrintable(r.avisos.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstRenderizadorZPL)
#include "tst_renderizador_zpl.moc"
