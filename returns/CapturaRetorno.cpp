#include "CapturaRetorno.h"

#include "TarasPesagem.h"

namespace vorta::retorno {

QuadroRetorno CapturaRetorno::interpretar(const QString& quadro, qint64 taraGramas, bool automatica)
{
    QuadroRetorno r;
    if (!m_pesando)
        return r;
    // The station's scale with its own routine: a Toledo item on the fixed
    // routine weighs here as it does on the weighing screen.
    const auto peso = m_leitura.lerQuadro(quadro);
    if (!peso)
        return r;
    r.ignorado = false;
    r.bruto = peso->bruto;
    r.liquido = peso->bruto - taraGramas;
    m_ultimoBruto = peso->bruto;
    r.textoBruto = pesagem::textoKg(r.bruto, pesagem::FormatoKg::Simples);
    r.textoLiquido = pesagem::textoKg(r.liquido, pesagem::FormatoKg::Simples);
    r.textoTara = QLatin1Char('-') + pesagem::textoKg(taraGramas, pesagem::FormatoKg::Simples);
    r.confirmaHabilitado = confirmaEmEspera();
    r.lampada = confirmaEmEspera();
    if (peso->estavel) {
        if (!m_novaPesagem && r.bruto <= 0)
            m_novaPesagem = true;
        if (r.bruto > 0 && m_novaPesagem) {
            r.confirmaHabilitado = true;
            r.lampada = true;
            r.pressionar = automatica;
        }
    } else if (!m_novaPesagem && r.bruto < 0) {
        m_novaPesagem = true;
    }
    return r;
}

} // namespace vorta::retorno
