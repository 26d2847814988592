#pragma once
// The arithmetic of the two pallets weighed whole, in integer grams: the
// tendal pallet's shares of one scale weight and the grouped pallet's
// consumption plan. Pure (no database, no widget): the screen loads the
// boxes, asks for the shares or the plan, and records what comes back.
//
// Both keep stock exact: the tendal shares add up to the scale weight to the
// gram, and a grouped split replaces the consumed boxes by the weighed label
// and the remainder, which add up to the consumed boxes to the gram.

#include "CodigosBarras.h"

#include <QList>
#include <QtGlobal>

#include <span>

namespace vorta::pesagem {

// Heaviest label weight the stock label keeps (numeric(12,3) kg), in grams.
inline constexpr qint64 pesoMaximoEtiquetaGramas = 999'999'999'999;

// ---------------------------------------------------------------------------
// Tendal pallet.

// The load-time check of a tendal pallet's boxes (label weights in grams,
// in the pallet's order): no boxes "Pallet não Encontrado!" (20); a box
// weighing 0 or less, or more than a label can hold, "Atenção, peso do
// produto não pode ser menor ou igual a zero! Verifique!" (20). None when
// the pallet can be shared.
std::optional<Recusa> verificarPalletTendal(std::span<const qint64> pesosCaixas);

// The share of each box of `pesoBalanca` (grams), in the boxes' order:
// box weight / pallet weight x scale weight, rounded to the gram half to
// even; the last box takes the scale weight less the others' shares, so the
// shares add up to `pesoBalanca` exactly. The pallet weight is the sum of
// the given boxes. Refused as `verificarPalletTendal`, and with "O Peso deve
// ser maior que zero!" (20) for a scale weight of 0 or less; a share that
// comes out at 0 or less (a box too light for the weight to reach it) is
// refused with the box-weight message rather than recorded or skipped.
Resultado<QList<qint64>> cotasPalletTendal(std::span<const qint64> pesosCaixas, qint64 pesoBalanca);

// Rounds numerador / denominador (denominador > 0) to the nearest integer,
// half to even; exact for any qint64 operands.
qint64 dividirArredondandoPar(__int128 numerador, __int128 denominador);

// ---------------------------------------------------------------------------
// Grouped-by-lot pallet (`OP` / `RP`).

// One box of a group, in the group's order (production date, pallet, label).
struct CaixaAgrupada {
    qint64 peso = 0;     // label weight, grams
    qint64 idPallet = 0; // its pallet (OP) or reception (RP); 0 = none
};

// What one grouped weighing consumes.
struct PlanoConsumo {
    // A box whose weight equals the weighed quantity (the first one in the
    // group's order): taken as it is, nothing is split.
    std::optional<qsizetype> caixaExata;
    // Otherwise the boxes consumed by the split: always the group's first
    // `consumidas` boxes, the fewest whose weights reach the weighed
    // quantity.
    qsizetype consumidas = 0;
    qint64 pesoConsumido = 0; // sum of the consumed boxes (the exact box's weight)
    qint64 pesoNovo = 0;      // the weighed label (the weighed quantity)
    qint64 resto = 0;         // the remainder label, 0 = none;
                              // pesoNovo + resto == pesoConsumido
    // `OP` groups: pallets (id > 0) whose boxes in the group are all among
    // the consumed ones, in the order they completed; each is dismantled
    // in the same transaction. Always empty for `RP` and for an exact match.
    // Counted by boxes, not by weight, so a pallet with a box of 0 left on
    // it, or with boxes further down the group's order, is not complete.
    QList<qint64> palletsCompletos;

    bool divide() const { return !caixaExata.has_value(); }
};

// Load-time check of a group: no boxes "Pallet não Encontrado!" (20); a
// total of 0 "Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta
// O.P. Por favor verifique!" (20); a box weighing less than 0 or more than
// a label can hold "Atenção, peso do produto não pode ser menor ou igual a
// zero! Verifique!" (20). Boxes of 0 are part of the group.
std::optional<Recusa> verificarPalletAgrupado(std::span<const CaixaAgrupada> caixas);

// The plan for weighing `pesoPesado` grams of a group. Refused: the load
// check above; 0 or less "O Peso deve ser maior que zero!" (20); above the
// group's total "O Peso da Etiqueta informada é menor do que o peso
// informadado na pesagem!" (16), also above what one label can hold.
Resultado<PlanoConsumo> planoConsumoPalletAgrupado(std::span<const CaixaAgrupada> caixas,
                                                   qint64 pesoPesado, TipoGrupo tipo);

} // namespace vorta::pesagem
