#pragma once
// The codes a barcode reader, the label field or the group picker hand to
// the weighing screen, cut into their fields before anything looks them up.
//
// Every function here is pure (no database, no widget) and total: any text
// decodes or is refused with the operator's message, never an out-of-range
// access and never a number read from a field that was not checked first.
// A code is cleaned once (`limparCodigo`) and every decoder cleans again, so
// a NUL from the reader can never cut a bound value short and match another
// label. Case is kept: the serial reader does not upper-case, and a code in
// lower case is not one of the lettered kinds.
//
// Formats (positions 1-based on the cleaned code):
// - box label: the stock label's `numero_caixa`, cut out of the code by the
//   barcode layout keyed by the code's length (`extrairNumeroCaixa`);
// - `R` traceability label: 16 characters, `R`, the slaughter record
//   (13 digits), the side (`A`/`1` = 1, `B`/`2` = 2), the origin (`1`..`3`);
// - `G` hook rack: `G` and the rack id (at most 15 characters, digits);
// - `P` pallet: `P` and the pallet id (digits);
// - `OP` / `RP` grouped pallet: exactly 19 characters, the type, the key
//   (production table or physical reception, 9 digits) and the product code
//   (8 digits), also what the group picker writes (`codigoGrupo`).

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <utility>

namespace vorta::pesagem {

// Why a code was refused; the screen's step picks its own wording where the
// Part gives the same fault different texts (`Recusa::texto` carries the
// decoder's default).
enum class MotivoRecusa {
    Nenhum,
    Vazio,            // nothing left after cleaning
    Formato,          // wrong kind, wrong length or a non-digit where digits go
    SemLayout,        // no barcode layout (or no box-number item) for the length
    LayoutInvalido,   // a layout position or length that cannot be cut out
    RegistroAbate,    // `R`: characters 2-14 are not 13 digits
    Banda,            // `R`: 15th character is not A, B, 1 or 2
    Origem,           // `R`: 16th character is not 1, 2 or 3
    // The pallet arithmetic (AritmeticaPallet.h):
    SemCaixas,        // no box to weigh
    PesoCaixa,        // a box weight that cannot be shared or consumed
    PesoPesado,       // a weighed quantity of 0 or less, or above what is there
};

// The message shown for a refusal and its font size (the message dialog's).
struct Recusa {
    MotivoRecusa motivo = MotivoRecusa::Nenhum;
    QString texto;
    int tamanhoFonte = 0;
};

// A decoded value or the refusal: exactly one of the two is set.
template <typename T>
struct Resultado {
    std::optional<T> valor;
    Recusa recusa;

    static Resultado aceito(T v) { return Resultado{std::move(v), {}}; }
    static Resultado recusado(Recusa r) { return Resultado{std::nullopt, std::move(r)}; }
    bool ok() const { return valor.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *valor; }
    const T* operator->() const { return &*valor; }
};

// "Código de Barras Inválido!" (24): the refusal of a code that does not
// have its kind's form.
Recusa recusaCodigoInvalido(MotivoRecusa motivo = MotivoRecusa::Formato);

// The read text without NUL and other control characters (anywhere in it),
// then trimmed. Every decoder starts from this; the barcode layout is chosen
// by the length of this text.
QString limparCodigo(QStringView lido);

// ---------------------------------------------------------------------------
// Kind of code, by its first characters (case-sensitive).

enum class TipoCodigo {
    Vazio,
    Caixa,            // anything not lettered below: a box label
    Rastreabilidade,  // `R` but not `RP`
    Gancheira,        // `G`
    Pallet,           // `P`
    PalletAgrupado,   // `OP` or `RP`
};

TipoCodigo classificarCodigo(QStringView codigo);

// ---------------------------------------------------------------------------
// Box label through the barcode layout.

// One item of `vorta_pcp.item_parametro_codigo_barras` as read: a missing
// item (or a null column) is 0, as the layout look-up gives it.
struct ItemLayoutCodigoBarras {
    qint64 posicao = 0;    // 1-based start in the code
    qint64 qtdDigitos = 0; // number of characters
};

// The layout of one barcode length (`vorta_pcp.parametro_codigo_barras`):
// `campoChave` is the length it was looked up for (0 = no layout for that
// length), with its `NUMERO_CAIXA` and `CODIGO_FABRICA` items.
struct LayoutCodigoBarras {
    qint64 campoChave = 0;
    ItemLayoutCodigoBarras numeroCaixa;
    ItemLayoutCodigoBarras codigoFabrica;
};

// The box number of a box label: `qtdDigitos` of the `NUMERO_CAIXA` item
// from its position, plus the factory code's `qtdDigitos` when the company
// prints its code into the stored number (`imprime_empresa` = 1). The one
// extraction of every path that reads a box label (the box/piece step, the
// box label checks, racks, pallets and the confirm-time re-validation).
// Refused with "Código de Barras Inválido!" when the layout is not the
// code's length, an item is missing, a position or length is 0, negative or
// past the end, or the number would be shorter than the layout says.
Resultado<QString> extrairNumeroCaixa(QStringView codigo, const LayoutCodigoBarras& layout,
                                      bool imprimeEmpresa);

// ---------------------------------------------------------------------------
// `R` traceability label.

struct CodigoRastreabilidade {
    qint64 idRegistroAbate = 0; // characters 2-14
    int banda = 0;              // 1 or 2 (15th character A/1 or B/2)
    int tipoPeca = 0;           // 1..3 (16th character)
    // The code with its side as a digit (`A` -> `1`, `B` -> `2`): the
    // spelling the traceability step keeps in `CodBarra`.
    QString normalizado;
    // The code with its side as a letter; with `normalizado`, the two
    // spellings one piece can have been read and stored under.
    QString comLetra;
};

// The 16-character form. Refusals, checked in the plant's order: wrong
// length or kind "Código de Barras Inválido!" + line break + "CodBar deve
// ter 16 posições!" (27); origin "Código de Barras com Origem (c) Inválida!"
// (23); side "Código de Barras com Banda (c) Inválida!" (23); record
// "Registro Abate(text) Inválido!" (20). `A1` and `11` decode equal.
Resultado<CodigoRastreabilidade> decodificarRastreabilidade(QStringView codigo);

// The fields of an `R` code that other steps read alone (the slaughter
// lot check before the dispatch, the tendal pallet's order, the side of a
// pallet's box for the destination check): characters 2-14 when they are 13
// digits, the side of the 15th character (A/1 = 1, B/2 = 2); none when the
// code does not start with `R`, is too short or the field is not one.
std::optional<qint64> registroAbateDoCodigo(QStringView codigo);
std::optional<int> bandaDoCodigo(QStringView codigo);

// The read-pieces flag column of a side (1 = A, 2 = B) and an origin
// digit: one of "A1", "A2", "A3", "B1", "B2", "B3", always taken from this
// fixed list, never built from the code's text; none for anything else
// (a composition's `referencia_rastreabilidade` may be any text).
std::optional<QString> campoFlagPeca(int banda, QStringView origem);
std::optional<QString> campoFlagPeca(int banda, int origem);

// ---------------------------------------------------------------------------
// `G` hook rack and `P` pallet.

// `G` and 1..15 digits (blanks between the letter and the id are allowed:
// the id is trimmed). More than 15 characters after the `G` is refused
// rather than cut to another rack's id.
Resultado<qint64> decodificarGancheira(QStringView codigo);

// `P` and 1..18 digits (an id beyond the key's range is refused, never
// wrapped).
Resultado<qint64> decodificarPallet(QStringView codigo);

// ---------------------------------------------------------------------------
// `OP` / `RP` grouped pallet and the group picker's format.

enum class TipoGrupo { ProducaoOP, RecepcaoRP };

struct CodigoGrupo {
    TipoGrupo tipo = TipoGrupo::ProducaoOP;
    qint64 chave = 0;      // id_tabela_pcp (OP) or id_recepcao_produto (RP), 1..999999999
    QString codigoProduto; // the product code without the padding zeros
};

// Exactly 19 characters: `OP`/`RP`, 9 digits of a non-zero key, 8 digits
// of a non-zero product code. Anything else, longer codes included, is
// "Código de Barras Inválido!".
Resultado<CodigoGrupo> decodificarGrupo(QStringView codigo);

// The picker's "Etiqueta": the type, the key as 9 digits and the product
// code as 8 digits, both with leading zeros. None when the group cannot be
// written so that it decodes back to itself (key outside 1..999999999, a
// product code that is not 1..8 digits or starts with 0): such groups are
// left out of the picker.
std::optional<QString> codigoGrupo(TipoGrupo tipo, qint64 chave, QStringView codigoProduto);

// The product codes the picker can offer, as a POSIX regular expression for
// the picker's statement (`codigo_produto ~ padraoProdutoGrupo`), the same
// rule `codigoGrupo` applies.
inline constexpr const char* padraoProdutoGrupo = "^[1-9][0-9]{0,7}$";

// ---------------------------------------------------------------------------
// Routing of a read code to the step that processes it.

enum class EtapaLeitura {
    Nenhuma,                    // empty code: nothing to do
    Gancheira,                  // `G` in mode Leitor: the rack
    GancheiraForaDoModo,        // `G` in another mode: refused
    Pallet,                     // `P`: tendal or label by label
    PalletAgrupado,             // `OP`/`RP` in mode Leitor e Balança
    PalletAgrupadoForaDoModo,   // `OP`/`RP` in another mode: refused
    EtiquetaRastreabilidade,    // the traceability step
    EtiquetaCaixa,              // the box label step
    RastreabilidadeInvalida,    // stock version 2: an `R` code that is not
                                // 16 characters, "Etiqueta Inválida!" (16)
};

// The step a code takes by its kind, the entry mode (ModoEntrada), the
// stock control version, the order's `OPERACAO` and the code's 15th
// character. Version 1: an `R` code whose side is A/1 or B/2 is a
// traceability label, any other code a box label. Other versions: an `R`
// code must have 16 characters; in mode Leitor a box label; otherwise with
// `OPERACAO` = R a box label; in mode Leitor e Balança an `R` code whose
// 15th character is not `0` is a traceability label and any other code a
// box label; in modes Balança and Manual a traceability label.
EtapaLeitura rotearCodigo(QStringView codigo, int modoEntrada, int versaoControleEstoque,
                          QStringView operacao);

// The piece type a box label carries into the box step: the 16th character
// of an `R` code read in modes Leitor and Leitor e Balança when it is a
// digit, else 0.
int tipoPecaEtiquetaCaixa(QStringView codigo, int modoEntrada);

} // namespace vorta::pesagem
