#pragma once
// The weighing screen's "&Retornar Matéria-Prima", wired to its hook: the
// return screen of the returns subsystem, shown modally with the weighing
// screen's own devices (its scale connections and serial reader) closed
// around it, so the return screen can open the same ports, and opened again
// on every way out, also when the return screen ends by an exception.

#include <functional>

namespace vorta {

class TF_PesagemDesossaDetalhe;
class TF_PesagemDesossaRetorno;

// Sets ganchos.retornarMateriaPrima of the screen.
void ligarRetorno(TF_PesagemDesossaDetalhe& tela);

// The action, as the hook runs it. `mostrar` shows the return screen
// (default: its modal loop); whatever it throws leaves the weighing
// screen's devices reopened.
void retornarMateriaPrimaNaTela(TF_PesagemDesossaDetalhe& tela,
                                const std::function<void(TF_PesagemDesossaRetorno&)>& mostrar = {});

} // namespace vorta
