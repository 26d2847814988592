// libFuzzer target: the scale frame parser (processarString and
// geraStringLeitura) and the packet framer, with layouts taken from the
// input. Besides the sanitizers it checks what must always hold: the weight
// is a finite number, the frame cutter returns whole frames and keeps its
// buffer short, the framer's packets are whole and its memory bounded, and
// cutting the same stream in different chunks gives the same packets.

#include "EnquadradorPacotes.h"
#include "U_RotinaBalanca.h"

#include <QByteArray>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>

namespace {

// Fails through __builtin_trap so that libFuzzer records the input as a crash; unlike assert, the
// check is not removed by NDEBUG.
void verificar(bool condicao)
{
    if (!condicao)
        __builtin_trap();
}

void parser(FuzzedDataProvider& d)
{
    vorta::TBalanca b;
    // The ranges reach below zero and past the end of short frames, so negative, zero and
    // out-of-frame positions and sizes are all exercised along with ordinary ones.
    b.setPosicaoCaracterEstabilizacao(d.ConsumeIntegralInRange<qint16>(-2, 40));
    b.setCaracterPesoEstavel(QString::fromLatin1(d.ConsumeBytesAsString(d.ConsumeIntegralInRange(0, 2))));
    b.setPosicaoInicioPeso(d.ConsumeIntegralInRange<qint16>(-2, 40));
    b.setTamanhoPeso(d.ConsumeIntegralInRange<qint16>(-2, 40));
    // Decimal places take the whole qint16 range, so very large negative and positive scalings
    // occur; the isfinite check below must hold for them too.
    b.setCasasDecimaisPeso(d.ConsumeIntegral<qint16>());
    b.setUtilizaEstabilizacaoBalanca(d.ConsumeIntegralInRange<qint16>(-1, 2));
    b.setQuantidadeVerificacoesPeso(d.ConsumeIntegralInRange<qint16>(-1, 5));
    b.setUtilizaProtocoloPrt1(d.ConsumeBool());
    b.setProtocoloCapturaPeso(d.ConsumeIntegralInRange<qint16>(0, 3));
    b.setTamanhoBuffer(d.ConsumeIntegralInRange<qint16>(-1, 300));
    b.setFormaEnvioPeso(d.ConsumeIntegralInRange<qint16>(0, 2));
    b.setPosicaoInicioIndicadorPesagem(d.ConsumeIntegralInRange<qint16>(-2, 40));
    // Covers every Unicode code point, plus -1.
    b.setCaracterInicioString(d.ConsumeIntegralInRange<int>(-1, 0x10FFFF));
    const bool utf8 = d.ConsumeBool();

    // The cutter is allowed to keep at least 200 characters, or the frame length when that is
    // larger: TamanhoBuffer 300 gives 300, while TamanhoBuffer 0 (frame length 25) gives 200.
    const int limite = qMax<int>(b.TamanhoBuffer() > 0 ? b.TamanhoBuffer() : 25, 200);
    while (d.remaining_bytes() > 0) {
        const std::string bruto = d.ConsumeRandomLengthString(512);
        // Latin-1 maps one byte to one character; UTF-8 can merge bytes or produce replacement
        // characters, which shifts every later position in the frame.
        const QString quadro = utf8 ? QString::fromUtf8(bruto.data(), qsizetype(bruto.size()))
                                    : QString::fromLatin1(bruto.data(), qsizetype(bruto.size()));
        b.processarString(quadro);
        verificar(std::isfinite(b.Peso()));

        // The same chunk is also fed to the cutter, whose output is either empty or one whole
        // frame of l characters, with 25 when TamanhoBuffer is not positive.
        const QString cortado = b.geraStringLeitura(quadro);
        const int l = b.TamanhoBuffer() > 0 ? b.TamanhoBuffer() : 25;
        verificar(cortado.isEmpty() || cortado.size() == l);
        // One chunk can be appended before the cutter trims, so the bound also allows the frame
        // length plus this chunk: with l = 25 and a 512-character chunk, that is 537.
        verificar(b.caracteresAcumulados() <= qMax<qsizetype>(limite, l + quadro.size()));
    }
}

// Feeds the stream in the sizes listed in cortes and clips the last one to what remains. Cuts left
// over once the stream is used up are ignored, and bytes left after the cuts go in as one read.
// Every read is therefore non-empty.
QList<QByteArray> alimentar(vorta::EnquadradorPacotes& e, const QByteArray& fluxo, const std::vector<size_t>& cortes)
{
    QList<QByteArray> r;
    qsizetype i = 0;
    for (size_t c : cortes) {
        if (i >= fluxo.size())
            break;
        const qsizetype n = qMin<qsizetype>(qsizetype(c), fluxo.size() - i);
        r += e.receber(QByteArrayView(fluxo).sliced(i, n));
        i += n;
    }
    if (i < fluxo.size())
        r += e.receber(QByteArrayView(fluxo).sliced(i));
    return r;
}

void enquadrador(FuzzedDataProvider& d)
{
    const QByteArray inicio = QByteArray::fromStdString(d.ConsumeRandomLengthString(4));
    const QByteArray fim = QByteArray::fromStdString(d.ConsumeRandomLengthString(4));
    const int tamanho = d.ConsumeIntegralInRange(0, 64);
    const bool incluir = d.ConsumeBool();
    const bool reiniciar = d.ConsumeBool();
    const qsizetype maximo = d.ConsumeIntegralInRange<qsizetype>(1, 512);
    std::vector<size_t> cortes;
    const int n = d.ConsumeIntegralInRange(0, 16);
    for (int i = 0; i < n; ++i)
        cortes.push_back(d.ConsumeIntegralInRange<size_t>(1, 600));
    const QByteArray fluxo = QByteArray::fromStdString(d.ConsumeRemainingBytesAsString());

    auto criar = [&] {
        vorta::EnquadradorPacotes e;
        e.setInicio(inicio);
        e.setFim(fim);
        e.setTamanho(tamanho);
        e.setIncluirDelimitadores(incluir);
        e.setReinicioNoInicio(reiniciar);
        e.setTamanhoMaximo(maximo);
        return e;
    };
    // With no start, no stop and no size, each read comes back as a packet unchanged, so the size
    // and chunking checks do not apply.
    const bool passagem = inicio.isEmpty() && fim.isEmpty() && tamanho == 0;
    // The cap never drops below one full sized packet with both delimiters: maximo 16 with a
    // 1-byte start, size 64 and no stop gives 65.
    const qsizetype limite = qMax<qsizetype>(maximo, inicio.size() + tamanho + fim.size());

    vorta::EnquadradorPacotes e = criar();
    const QList<QByteArray> pedacos = alimentar(e, fluxo, cortes);
    // Pending bytes may reach twice the limit, not just the limit itself.
    verificar(e.bytesPendentes() <= 2 * limite);
    for (const QByteArray& p : pedacos) {
        verificar(!p.isEmpty());
        if (passagem)
            continue;
        // With delimiters included, each packet must also begin with the start text.
        verificar(p.size() <= limite);
        if (incluir && !inicio.isEmpty())
            verificar(p.startsWith(inicio));
    }
    if (passagem)
        return; // hands over reads as they come

    // The cut of the stream never changes the packets.
    vorta::EnquadradorPacotes inteiro = criar();
    // One read of the whole stream, and then one read per byte, must both give exactly the packets
    // produced by the fuzzed cuts.
    verificar(inteiro.receber(fluxo) == pedacos);
    vorta::EnquadradorPacotes umAUm = criar();
    QList<QByteArray> r;
    for (char c : fluxo)
        r += umAUm.receber(QByteArrayView(&c, 1));
    verificar(r == pedacos);
}

} // namespace

// The first byte chooses between the two targets; the value 0 is what libFuzzer expects back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    FuzzedDataProvider d(dados, tamanho);
    if (d.ConsumeBool())
        parser(d);
    else
        enquadrador(d);
    return 0;
}
