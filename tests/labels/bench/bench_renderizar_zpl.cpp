// bench_renderizar_zpl: how long one label takes from ZPL to a PNG (what the
// virtual printer and the second-copy preview do per label). Prints the
// figures per resolution and exits 1 when the median at 203 dpi is above
// 20 ms. A program, not a test: run it on a quiet machine.
//
//   bench_renderizar_zpl [REPETITIONS]

#include "RenderizadorZPL.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <vector>

namespace {

// The demo's box label (layout 10) filled, plus a QR code and a small logo:
// text, a Code 128, a 2-D symbol and a graphic, scaled per resolution.
QByteArray etiqueta(double f)
{
    const auto n = [f](int v) { return QByteArray::number(qRound(v * f)); };
    QByteArray z = "^XA^CI28^PW" + n(812) + "^LL" + n(609) + "\r\n";
    z += "^FO" + n(30) + "," + n(30) + "^A0N," + n(36) + "," + n(36) + "^FDFrigorífico Demonstração Ltda^FS\r\n";
    z += "^FO" + n(30) + "," + n(75) + "^A0N," + n(28) + "," + n(28) + "^FDSIF 4507^FS\r\n";
    z += "^FO" + n(30) + "," + n(125) + "^A0N," + n(48) + "," + n(48) + "^FD1001 - Contrafilé resfriado^FS\r\n";
    z += "^FO" + n(30) + "," + n(190) + "^A0N," + n(30) + "," + n(30) + "^FDLote: L2026-350^FS\r\n";
    z += "^FO" + n(30) + "," + n(230) + "^A0N," + n(30) + "," + n(30) + "^FDProdução: 16/12/2026   Validade: 30/01/2027^FS\r\n";
    z += "^FO" + n(30) + "," + n(280) + "^A0N," + n(40) + "," + n(40) + "^FDPeso líquido: 18,450 kg^FS\r\n";
    z += "^FO" + n(30) + "," + n(330) + "^A0N," + n(30) + "," + n(30) + "^FDPeso bruto: 19,150 kg   Tara: 0,700 kg^FS\r\n";
    z += "^FO" + n(30) + "," + n(390) + "^BY" + n(3) + "^BCN," + n(120) + ",Y,N,N^FD0450700001234^FS\r\n";
    z += "^FO" + n(600) + "," + n(380) + "^BQN,2," + n(4) + "^FDQA,0450700001234 L2026-350^FS\r\n";
    z += "^FO" + n(600) + "," + n(30) + "^GB" + n(180) + "," + n(80) + "," + n(4) + "^FS\r\n";
    z += "^FO" + n(620) + "," + n(45) + "^GFA,128,128,8,";
    for (int i = 0; i < 16; ++i)
        z += i % 2 ? "F0F0F0F0F0F0F0F0" : "0F0F0F0F0F0F0F0F";
    z += "^FS\r\n^PQ1^XZ\r\n";
    return z;
}

struct Figuras {
    double minimo, mediana, p95;
    qint64 bytesPng;
};

Figuras medir(int pontosPorMm, double fator, int repeticoes)
{
    const QByteArray zpl = etiqueta(fator);
    std::vector<double> ms;
    ms.reserve(repeticoes);
    qint64 tamanho = 0;
    for (int i = 0; i < repeticoes; ++i) {
        QElapsedTimer t;
        t.start();
        const vorta::zpl::ResultadoRenderizacao r =
            vorta::zpl::renderizar(zpl, vorta::zpl::OpcoesRenderizacao{pontosPorMm, 0, 0});
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        if (r.etiquetas.isEmpty() || !r.etiquetas.first().imagem.save(&b, "PNG") || !r.desconhecidos.isEmpty()
            || !r.avisos.isEmpty()) {
            std::fprintf(stderr, "label did not render cleanly at %d dots/mm: %s\n", pontosPorMm,
                         qPrintable((r.desconhecidos + r.avisos).join(QLatin1String("; "))));
            std::exit(2);
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        tamanho = png.size();
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], tamanho};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int repeticoes = argc > 1 ? std::max(5, std::atoi(argv[1])) : 100;
    const double limite203 = 20.0;
    std::printf("ZPL label to PNG, %d repetitions each\n", repeticoes);
    std::printf("%-8s %10s %10s %10s %10s\n", "dpi", "min ms", "median ms", "p95 ms", "PNG bytes");
    bool ok = true;
    const struct {
        int dpmm;
        double fator;
        const char* dpi;
    } casos[] = {{8, 1.0, "203"}, {12, 1.5, "300"}, {24, 3.0, "600"}};
    for (const auto& c : casos) {
        // A first run warms the font cache, as a long-running printer would be.
        medir(c.dpmm, c.fator, 1);
        const Figuras f = medir(c.dpmm, c.fator, repeticoes);
        std::printf("%-8s %10.2f %10.2f %10.2f %10lld\n", c.dpi, f.minimo, f.mediana, f.p95,
                    static_cast<long long>(f.bytesPng));
        if (c.dpmm == 8 && f.mediana > limite203)
            ok = false;
    }
    if (!ok) {
        std::printf("FAIL: median at 203 dpi above %.0f ms\n", limite203);
        return 1;
    }
    std::printf("ok: median at 203 dpi within %.0f ms\n", limite203);
    return 0;
}
