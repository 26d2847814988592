#include "EstadoPesagem.h"

namespace vorta::pesagem {

void EstadoPesagem::definirMensagem(const QString& texto)
{
    // The weighing log column takes the incident text as the plant's short
    // string held it: longer texts are cut, never refused.
    m_mensagem = texto.left(kTamanhoMensagem);
}

void EstadoPesagem::reiniciarAbertura()
{
    vTaraCarretilha = 0;
    ValidandoPallet = false;
    vLendoPallet = false;
    codigoProdutoOld.clear();
    vTaraBalancim = 0;
    v_apuracao_quantidade_expedida = 0;
    v_tipo_classificacao = QStringLiteral("CSO");
    indexFormaEntradaAntigo = -1;
    AtualizouOrdem = false;
}

} // namespace vorta::pesagem
