#pragma once
// Undoing what the weighing screen recorded: a consumed label (or every
// label of a hook rack) reversed, the last weighing of the order reversed,
// and a raw-material return reversed.
//
// Each undo is one transaction that the call owns: it locks what it is about
// to change, checks again under the lock what the operator was shown, and
// either changes everything or nothing. A call made while the connection
// already has a transaction running is refused (it would otherwise commit
// somebody else's pending work, or be committed by them). Nothing here shows
// a dialog; results are records, and the screen's own work (grids, the
// product field, messages) comes after the call returned, that is after the
// commit.
//
// Weights are integer grams. Texts in the results are the operator's
// messages, exactly as the screens show them.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace vorta::pesagem {

// ---- the reversal record ----------------------------------------------------

// Where a reversal request came from.
enum class TTipoEstorno { ETIQUETA, ULTIMA_PESAGEM };

// The label to reverse as the reversal dialog and F10 describe it. The
// reversal reads the label, the weighing and the quartering again under its
// locks; the record says which ones and what the operator was shown.
struct TEtiqueta {
    TTipoEstorno tipoEstorno = TTipoEstorno::ETIQUETA;
    QString CodigoBarras;          // etiqueta_rastreabilidade of the weighing
    int flagProdutoComposto = 0;   // the label's reception item has an origin product
    double idLoteEntrada = 0;      // the consumed stock label
    QString especieMovimento;
    QString numeroCaixa;
    QString tipoMovimento;
    qint64 peso = 0;               // the label's weight, grams
    double idParametroLote = 0;
    double quantidade = 0;
    double idLinhaProducao = 0;
    double codigoAlmoxarifado = 0;
    double sequencialProduto = 0;
    int flagDesossa = 0;
    double idQuarteio = 0;
    double idPesagemDesossa = 0;   // the weighing to reverse
    QString codigoProduto;
    QString descricaoProduto;
    QString numeroLote;
    QDate dataProducao;
    qint64 pesoBruto = 0;          // grams: weight + total tare
    qint64 taraTotal = 0;          // grams
    bool ConfimadoEstorno = false; // nothing is reversed while false
};

// Every field back to its empty value, ConfimadoEstorno false.
void LimparEtiqueta(TEtiqueta& etiqueta);

// ---- results ------------------------------------------------------------------

enum class DesfechoEstorno {
    Estornado,      // committed
    Recusado,       // nothing changed; mensagem says why
    JaEstornado,    // the weighing (or return) was already gone: nothing changed
    NaoConfirmado,  // the record was not confirmed: nothing was attempted
};

struct ResultadoEstorno {
    DesfechoEstorno desfecho = DesfechoEstorno::NaoConfirmado;
    QString mensagem;                 // the operator's text for a refusal
    QList<double> pesagensEstornadas; // weighing ids deleted
    QStringList caixasEstornadas;     // box numbers back in stock
    // When the reversed label's product is quartered automatically: its code,
    // for the screen's product field and its exit check (after the commit).
    QString produtoQuarteioAutomatico;
    bool estornado() const { return desfecho == DesfechoEstorno::Estornado; }
};

// Messages of the reversals, exactly as shown.
namespace mensagens {
QString etiquetaNaoEncontrada();       // "Etiqueta não Encontrada !"
QString etiquetaGancheiraNaoEncontrada(); // "Etiqueta de Gancheira não encontrada nessa Pesagem !"
QString etiquetaNaGancheira(const QString& idGancheira); // "A Etiqueta lida pertence à Gancheira ..."
QString existeRetorno();               // "Operação não permitida! Existe retorno de matéria-prima ..."
QString transacaoAberta();             // a reversal asked inside another transaction
QString jaEstornada();                 // the weighing is already gone
QString retornoEtiquetaNaoInformada(); // "Operação não permitida! Etiqueta não informada!"
QString retornoExpedido();             // "Operação não permitida! Esta Etiqueta já foi baixada no estoque!"
QString retornoCancelado();            // "... foi Cancelada ou Utilizada na Entada Desossa!"
QString retornoSemRetornos();          // "Número de Etiqueta inexistente ou não foi lida ..."
QString retornoEstornado();            // "Estorno realizado com sucesso!"
} // namespace mensagens

// What the reversal needs of the screen it runs for.
struct ContextoEstorno {
    QString conexao = QStringLiteral("Data_Base");
    double codigoEmpresa = 0;      // the line's company
    double idOrdemProducao = 0;    // the order open on production entry
    int versaoControleEstoque = 0; // the installation's stock-control version
};

// ---- label reversal -----------------------------------------------------------

// One label: locks the weighing and the label; the weighing gone → rolled
// back, JaEstornado. Refused when the label has returns. Deletes every
// weighing of the label with the stock movements that point back at them,
// writes the composed product's stock entry only when the label really goes
// from consumed to in stock, takes the label back into stock and reverses
// the automatic quartering. Nothing happens unless ConfimadoEstorno.
ResultadoEstorno estornarEtiquetas(const TEtiqueta& etiqueta, const ContextoEstorno& ctx);

// Every label of a hook rack, in one transaction: each label must have its
// weighing in the order (else "Etiqueta de Gancheira não encontrada nessa
// Pesagem !" and nothing reversed), then all are reversed.
ResultadoEstorno estornarGancheira(const QString& idGancheira, const ContextoEstorno& ctx);

// The rack check of the reversal dialog, read-only: the refusal text when a
// rack label has no weighing in the order (or the rack none at all), else
// empty. estornarGancheira makes the same check again under its locks.
QString verificarGancheira(const QString& idGancheira, const ContextoEstorno& ctx);

// ---- what the reversal dialog reads ---------------------------------------------

// A code read or typed in the reversal dialog, classified.
struct CodigoEstorno {
    enum class Tipo {
        Ignorado,       // no layout for its length and not a rack: no message
        Caixa,          // a box label; chave = the box number
        Rastreabilidade,// an R code; chave = the whole code
        Gancheira,      // a G code; chave = the rack id (characters 2–16, trimmed)
        Invalido,       // cannot name anything (e.g. "G", "GABC"): not found
    };
    Tipo tipo = Tipo::Ignorado;
    QString chave;
};
CodigoEstorno classificarCodigoEstorno(const QString& codigo, const ContextoEstorno& ctx);

// The rack a box label hangs on, if any.
std::optional<QString> gancheiraDaCaixa(const QString& numeroCaixa, const ContextoEstorno& ctx);

// The weighing of a label in the order (kind 'R' by traceability code, 'C'
// by box number): the record as the dialog fills it, not yet confirmed.
std::optional<TEtiqueta> localizarEtiqueta(CodigoEstorno::Tipo tipo, const QString& chave,
                                            const ContextoEstorno& ctx);

// A hook rack with the totals the dialog shows.
struct TotaisGancheira {
    QString idGancheira;
    QString codigoProduto;
    QString descricao;
    QDate dataCriacao;
    qint64 quantidade = 0;
    qint64 pesoBruto = 0;   // grams
    qint64 taraTotal = 0;   // grams
    qint64 pesoLiquido = 0; // grams
    QString usuarioCriacao;
};
std::optional<TotaisGancheira> localizarGancheira(const QString& idGancheira, const ContextoEstorno& ctx);

// ---- the last weighing (F10) --------------------------------------------------

// What F10 found before it asks: the last weighing of the order and place
// and, when its label hangs on a rack, the rack.
struct UltimaPesagem {
    bool encontrada = false;
    double idPesagemDesossa = 0;
    qint64 numero = 0;
    double idLoteEntrada = 0;
    QString etiquetaRastreabilidade;
    QString numeroCaixa;
    double idQuarteio = 0;
    QString idGancheira; // empty when not on a rack
};
// idLocalProducao: the production place when production entry uses places, else 0.
UltimaPesagem identificarUltimaPesagem(int idLocalProducao, const ContextoEstorno& ctx);
// Reverses exactly what was identified (the weighing's own label, or the
// whole rack), checked again under the lock: a weighing another station
// recorded meanwhile is never the one reversed, and a second run finds it
// already reversed.
ResultadoEstorno estornarUltimaPesagem(const UltimaPesagem& identificada, const ContextoEstorno& ctx);

// ---- return reversal ------------------------------------------------------------

// A return of the order as the return-reversal dialog lists it.
struct RetornoOrdem {
    double idEntradaDesossaRetorno = 0;
    double idOrdemProducao = 0;
    qint64 pesoRetorno = 0;   // grams
    qint64 qtdePecasRetorno = 0;
    double idLoteEntradaRetorno = 0;
    QString descricaoProduto; // code + " - " + description, at most 250 characters
    QString numeroCaixa;
    qint64 peso = 0;          // grams, the return label's
    QDate dataProducao;
    QDate dataValidade;
    qint64 quantidade = 0;
    int expedido = 0;
    int cancelado = 0;
};
// The order's returns, newest first.
QList<RetornoOrdem> carregarRetornos(double idOrdemProducao, const ContextoEstorno& ctx);

// Locks the return and its label, checks again that the label is neither
// shipped nor consumed and that no weighing references it, deletes exactly
// that return row and that label; the company switch lasts for the
// transaction only. Estornado only when both rows were deleted.
ResultadoEstorno estornarRetorno(double idEntradaDesossaRetorno, const ContextoEstorno& ctx);

// ---- codes typed on the return screens ------------------------------------------

// A code typed shorter than 16 characters whose length has no box-number
// layout of exactly that many digits (qtdDigitosLayout: the NUMERO_CAIXA
// item's qtd_digitos for the code's length, 0 when none) is widened to a
// 16-character traceability code: "R" + zeros + the code, or, for a code
// that starts with R or A, that letter + zeros + the rest. Other codes are
// returned as they are.
QString normalizarCodigoDigitado(const QString& codigo, qint64 qtdDigitosLayout);
// qtd_digitos of the NUMERO_CAIXA layout item for codes of this length; 0
// when there is none.
qint64 digitosNumeroCaixa(int comprimento, const ContextoEstorno& ctx);

} // namespace vorta::pesagem
