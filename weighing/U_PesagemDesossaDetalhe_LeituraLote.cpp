// Racks and pallets read label by label: every box of a hook rack or a
// pallet goes through the box-label reading and its confirmation, and the
// whole rack or pallet is one transaction.

#include "U_PesagemDesossaDetalhe.h"

namespace vorta {

TF_PesagemDesossaDetalhe::LoteEmCurso::LoteEmCurso(TF_PesagemDesossaDetalhe& tela)
    : m_tela(tela)
{
    m_tela.m_loteEmCurso = true;
    m_tela.m_falhaLote = false;
    m_tela.m_recusaAdiada = nullptr;
}

TF_PesagemDesossaDetalhe::LoteEmCurso::~LoteEmCurso() { m_tela.m_loteEmCurso = false; }

bool TF_PesagemDesossaDetalhe::LoteEmCurso::falhou() const { return m_tela.m_falhaLote; }

void TF_PesagemDesossaDetalhe::LoteEmCurso::marcarFalha() { m_tela.m_falhaLote = true; }

void TF_PesagemDesossaDetalhe::mostrarRecusa(std::function<void()> caixa)
{
    if (m_loteEmCurso) {
        // A box inside a transaction would let the operator wait with rows
        // locked, and its event loop could start other work: keep the first
        // refusal for after the rollback.
        m_falhaLote = true;
        if (!m_recusaAdiada)
            m_recusaAdiada = std::move(caixa);
        return;
    }
    if (caixa)
        executarModal(caixa);
}

void TF_PesagemDesossaDetalhe::mostrarRecusaAdiada()
{
    auto caixa = std::exchange(m_recusaAdiada, nullptr);
    if (caixa)
        executarModal(caixa);
}

void TF_PesagemDesossaDetalhe::lerGancheira(const QString&)
{
    indisponivel(tr("Leitura de gancheiras ainda não disponível"));
}

void TF_PesagemDesossaDetalhe::lerPallet(const QString&)
{
    indisponivel(tr("Leitura de pallets ainda não disponível"));
}

} // namespace vorta
