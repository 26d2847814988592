#pragma once
// The weighing screen's two reversals (Alt+F10 "Alt+F10-Et&iq." and F10
// "F10-&Ultima"), wired to its hooks: the reversal dialog of the returns
// subsystem and the widget-free reversal unit of the weighing core. Each
// runs one committed reversal; the screen's grids, product field and
// messages are refreshed only after it returned.

namespace vorta {

class TF_PesagemDesossaDetalhe;

// Sets ganchos.estornarEtiquetas and ganchos.estornarUltima of the screen.
void ligarEstornos(TF_PesagemDesossaDetalhe& tela);

// No undo or return starts while a rack, a pallet or a code is being
// processed (a key can arrive inside their event processing) or while a
// confirmation, a frame or a dialog of the screen runs.
bool pesagemOcupada(TF_PesagemDesossaDetalhe& tela);

// The two actions, as the hooks run them.
void estornarEtiquetasNaTela(TF_PesagemDesossaDetalhe& tela);
void estornarUltimaNaTela(TF_PesagemDesossaDetalhe& tela);

} // namespace vorta
