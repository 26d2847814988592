// Pallet feeding: a tendal pallet weighed whole and shared over its boxes,
// and a pallet grouped by lot from which the weighed quantity is taken.

#include "U_PesagemDesossaDetalhe.h"

namespace vorta {

bool TF_PesagemDesossaDetalhe::alimentarPalletTendal(const QString&) { return false; }

bool TF_PesagemDesossaDetalhe::alimentarPalletAgrupadoPorLote(const QString&)
{
    indisponivel(tr("Leitura de pallets ainda não disponível"));
    return false;
}

void TF_PesagemDesossaDetalhe::confirmarPalletTendal(const QString&, qint64)
{
    indisponivel(tr("Leitura de pallets ainda não disponível"));
}

void TF_PesagemDesossaDetalhe::confirmarPalletAgrupadoPorLote(const QString&, qint64)
{
    indisponivel(tr("Leitura de pallets ainda não disponível"));
}

void TF_PesagemDesossaDetalhe::btnOpClick() { indisponivel(tr("Leitura de pallets ainda não disponível")); }

} // namespace vorta
