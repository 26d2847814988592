/*
 * Wires the weighing screen's raw-material return hook. The action checks that the button is
 * enabled and the screen is idle, then gathers the screen's context, peripheral parameter, total
 * tare and printer port into a ContextoRetorno. It releases the serial reader and the scale and
 * shows the return screen modally through executarModal. The scope guard reopens only the devices
 * that were open, also when showing throws.
 */
#include "LigacaoRetorno.h"

#include "LigacaoEstorno.h"
#include "TarasPesagem.h"
#include "U_PesagemDesossaDetalhe.h"
#include "U_PesagemDesossaRetorno.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QToolButton>

namespace vorta {

namespace {

QString tr(const char* s) { return QCoreApplication::translate("LigacaoRetorno", s); }

} // namespace

void retornarMateriaPrimaNaTela(TF_PesagemDesossaDetalhe& t, const std::function<void(TF_PesagemDesossaRetorno&)>& mostrar)
{
    // A disabled button makes the action a silent no-op, checked before the busy test and its
    // message.
    if (!t.btnRetornarMateriaPrima->isEnabled())
        return;
    if (pesagemOcupada(t)) {
        t.mensagemLeitura(tr("Retorno indisponível enquanto uma leitura ou gravação está em andamento."));
        return;
    }
    ContextoRetorno ctx;
    ctx.pesagem = t.contexto();
    ctx.parametroPeriferico = t.parametroPeriferico;
    // The tare total is computed now and passed as a value; changes to the screen's tares during
    // the return are not seen.
    ctx.taraGramas = pesagem::taraTotal(t.taras());
    ctx.portaImpressoraPesagem = t.portaImpressora();

    // The return screen opens the station's scale and reader itself: the
    // weighing screen lets go of them first and takes them back on every
    // way out.
    const bool leitorAberto = t.fecharLeitorSerial();
    const bool balancaAberta = t.fecharBalanca();
    const auto reabrir = qScopeGuard([&] {
        if (leitorAberto)
            t.reabrirLeitorSerial();
        if (balancaAberta)
            t.reabrirBalanca();
    });
    t.executarModal([&] {
        TF_PesagemDesossaRetorno retorno(ctx, &t);
        // A supplied mostrar replaces the modal loop; either way the guard restores the devices.
        if (mostrar)
            mostrar(retorno);
        else
            retorno.exec();
    });
}

void ligarRetorno(TF_PesagemDesossaDetalhe& tela)
{
    tela.ganchos.retornarMateriaPrima = [](TF_PesagemDesossaDetalhe& t) { retornarMateriaPrimaNaTela(t); };
}

} // namespace vorta
