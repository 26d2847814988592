// libFuzzer target: the ZPL renderer on whatever a printer may receive.
// Besides the sanitizers it checks what must always hold: the labels and
// their pictures stay within the caps, every picture is white and black
// only, and the graphic decoder never returns more than it was asked for.
// Small label sizes by default keep each run cheap; the input picks the
// resolution.

#include "RenderizadorZPL.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {

void verificar(bool condicao)
{
    if (!condicao)
        __builtin_trap();
}

} // namespace

// fontconfig keeps what Qt's font fallback asks it for (a character the
// face lacks) in memory nobody points to; that is its own, not the
// renderer's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);   // fonts for the text
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 1)
        return 0;
    static const int resolucoes[] = {8, 12, 24, 6};
    const QByteArray zpl(reinterpret_cast<const char*>(dados) + 1, static_cast<qsizetype>(tamanho - 1));
    const vorta::zpl::OpcoesRenderizacao o{resolucoes[dados[0] & 3], 200, 150};
    const vorta::zpl::ResultadoRenderizacao r = vorta::zpl::renderizar(zpl, o);
    verificar(r.etiquetas.size() <= vorta::zpl::kEtiquetasMaximas);
    for (const auto& e : r.etiquetas) {
        verificar(e.imagem.format() == QImage::Format_Grayscale8);
        verificar(e.imagem.width() <= vorta::zpl::kLadoMaximo && e.imagem.height() <= vorta::zpl::kLadoMaximo);
        verificar(static_cast<qint64>(e.imagem.width()) * e.imagem.height() <= vorta::zpl::kPixelsMaximos);
        verificar(e.copias >= 1);
        for (int y = 0; y < e.imagem.height(); y += 7) {
            const uchar* l = e.imagem.constScanLine(y);
            for (int x = 0; x < e.imagem.width(); ++x)
                verificar(l[x] == 0 || l[x] == 255);
        }
    }
    // The graphic decoder alone, with the sizes taken from the input.
    const qint64 total = 1 + (dados[0] >> 2) * 3;
    const int porLinha = 1 + (dados[0] & 3);
    for (const char formato : {'A', 'B'}) {
        QString erro;
        const QByteArray g = vorta::zpl::decodificarGrafico(zpl, formato, total, porLinha, &erro);
        verificar(g.size() <= total);
    }
    return 0;
}
