#pragma once
// AtualizaGrids' totals: the three blocks of Q_Total ("Produto", "O.P.",
// "Dia") with their formatted texts and which panels show by line type.

#include <QDate>
#include <QString>
#include <QVariant>

namespace vorta::pesagem {

struct BlocoTotal {
    qint64 quantidadeRegistrada = 0;     // weighings
    qint64 pesoRegistrado = 0;           // grams
    qint64 quantidadeProduzirMil = 0;    // thousandths of a piece
    qint64 pesoProduzir = 0;             // grams
    QString unidade;
    qint64 quantidadeRestanteMil() const { return quantidadeProduzirMil - quantidadeRegistrada * 1000; }
    qint64 pesoRestante() const { return pesoProduzir - pesoRegistrado; }
};

// Texts of one block: quantities "0000", weights "##,###,##0.00".
struct TextosBloco {
    QString quantidadeRegistrada, pesoRegistrado, quantidadeProduzir, pesoProduzir,
        quantidadeRestante, pesoRestante;
};
TextosBloco textosBloco(const BlocoTotal& b);

struct TotaisPesagem {
    BlocoTotal produto, op, dia;
    qint64 restantes = 0; // grams: product block's weight to produce - registered
    QString textoRestantes() const; // "0000" of the kilograms
};

struct FiltroTotais {
    double idTabelaPcp = 0;
    QString codigoProduto;          // Edit3, or the order's product when empty
    QString codigoProdutoPrincipal; // the order's product; "0" or empty = any
    QString tipoLinha;              // ORIGEM of the order row
    QDate dataProducao;
};
// AtualizaGrids' filter: the product typed (Edit3), or the order's product
// when the field is empty.
FiltroTotais filtroTotais(double idTabelaPcp, const QString& textoProduto, const QString& codigoProdutoOrdem,
                          const QString& origem, const QDate& dataProducao);
TotaisPesagem carregarTotais(const FiltroTotais& f, const QString& conexao = QStringLiteral("Data_Base"));

// Panels by the order's ORIGEM.
struct PaineisTotais {
    bool op = true;                  // pnlTotalOP
    bool dia = true;                 // pnlTotalDIA
    bool quantidadeProduto = true;   // product panel's quantity and unit texts
    QString unidadeProduto;          // product panel's unit captions
};
PaineisTotais paineisTotais(const QString& origem, const TotaisPesagem& t);

// "0000" and "##,###,##0.00" as the screen formats them (decimal ".",
// thousands ","), from exact values; halves round away from zero.
QString formatarQuantidade(qint64 milesimos);
QString formatarPeso(qint64 gramas);

} // namespace vorta::pesagem
