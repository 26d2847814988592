#pragma once
// Weights of the weighing screen as integer grams, and the tare arithmetic.
//
// Every weight the screen keeps (gross, tares, net, the weight to record,
// the scale minimum) is a qint64 number of grams: a scale frame or a typed
// weight becomes grams exactly, texts are made from grams by textoKg, and
// no weight is ever compared as a double. Widget-free; the screen reads the
// tare fields, calls these and writes the labels.

#include <QString>
#include <QStringView>

#include <optional>

namespace vorta::pesagem {

// The display formats of the screen's weights.
enum class FormatoKg {
    Simples,   // "0.000"           -> "-3.300", "12.345"
    Compacto,  // "###0.000"        -> same digits as Simples
    Quatro,    // "0000.000"        -> "0012.345", "-0003.300"
    Milhares,  // "##,###,##0.000"  -> "1,234.500"
};

// Kilograms with three decimals from grams; "." decimal point and ","
// thousands separator, as the screen sets the number format.
QString textoKg(qint64 gramas, FormatoKg formato = FormatoKg::Simples);

// A weight typed or shown in kilograms ("12.345", " -3.3 ", "0,500"; one
// "." or "," as decimal point, an optional sign, blanks around it) in grams.
// More than three decimals are rounded half away from zero. nullopt when the
// text is not a number (empty, letters, blanks inside, a second point, more
// digits than a weight can have).
std::optional<qint64> gramasDeTexto(QStringView texto);

// A frame's digits with implied decimals ("001234" with 2 decimals is
// 12.34 kg = 12340 g). Only digits (and an optional leading "-"); more than
// three implied decimals are rounded half away from zero. nullopt when there
// is no digit or anything else is in the text.
std::optional<qint64> gramasDeDigitos(QStringView digitos, int decimais);

// Rounds grams to two decimals of a kilogram (to 10 g, half away from zero):
// the precision at which a new reading is compared with the last recorded
// weighing.
qint64 arredondarCentesimos(qint64 gramas);

// The tares that make up the total tare subtracted from the gross weight.
struct Taras {
    qint64 carretilha = 0;          // trolley (NumEdit1)
    qint64 gancheira = 0;           // hook rack (edtTaraGancheira)
    qint64 recipienteEVaras = 0;    // industrial container plus rods (vTaraTotalRecipiente)
    qint64 balancim = 0;            // balance beam (edtTaraBalancim)
};

// The one total tare: what Label19 shows, what is subtracted for Peso_Gravar
// and what is recorded with the weighing all come from here.
qint64 taraTotal(const Taras& taras);
// The tare the parameterised routine subtracts while the weighing is closed
// (trolley + hook rack + balance beam: a container stays on the scale).
qint64 taraSemRecipiente(const Taras& taras);

// The container tare (setTaraRecipiente).
struct TaraRecipiente {
    qint64 recipiente = 0;   // C: the selected container's weight
    qint64 varas = 0;        // vTaraTotalVara: rods x tare of one rod
    qint64 total = 0;        // vTaraTotalRecipiente: C + rods
    int quantidadeVaras = 0; // what edtVaras keeps (0 when the panel is off)
    bool zerarCarretilhaEGancheira = false; // a container replaces trolley and hook rack
};
// recipienteAtivo: the container list is open and its panel shown; the
// container weight is nullopt when none is selected (counts as 0).
TaraRecipiente calcularTaraRecipiente(bool recipienteAtivo, std::optional<qint64> pesoRecipiente, int quantidadeVaras,
                                      qint64 taraVara);

// What F8 does to the hook-rack tare once the box is checked.
struct DecisaoTaraGancheira {
    enum class Aviso { Nenhum, Produto, Empresa };
    qint64 tara = 0;
    Aviso aviso = Aviso::Nenhum;
    // The information box text for the aviso (empty for Nenhum).
    QString mensagem() const;
};
// The product's tara_gancheira when positive (announced); else, with the
// company's tares fixed and F8 from its button or key, the company's
// TARA_GANCHEIRA (announced); else 0.
DecisaoTaraGancheira decidirTaraGancheiraF8(std::optional<qint64> taraGancheiraProduto, bool taraFixa,
                                            bool doBotaoOuTecla, qint64 taraGancheiraEmpresa);

// The hook-rack tare the box sets when clicked (also at the end of F8):
// checked -> the product's tara_gancheira when positive, else the company's
// with fixed tares, else the field's current value; unchecked -> 0. The
// trolley tare is never copied into it, so the box agrees with what F8
// just set and announced.
qint64 taraGancheiraDoCheckbox(bool marcado, std::optional<qint64> taraGancheiraProduto, bool taraFixa,
                               qint64 taraGancheiraEmpresa, qint64 taraAtual);

// Messages of the refused negative tares (shown in the modal message form,
// font 20).
QString mensagemTaraCarretilhaNegativa();
QString mensagemTaraGancheiraNegativa();
inline bool taraAceita(qint64 gramas) { return gramas >= 0; }

} // namespace vorta::pesagem
