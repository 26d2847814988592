#pragma once
// The return screen's reads, widget-free: the read label (its weighing in
// the open order, its production table still active), the product choice,
// the print switch and the line's movement settings. Each runs on a named
// connection with bound values and returns plain records; the screen shows
// what comes back. Weights are integer grams computed by the server.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

namespace vorta::retorno {

// A label read on the return screen (the consumed raw material).
struct EtiquetaRetorno {
    double idLoteEntrada = 0;
    QString numeroCaixa;
    QDate dataProducao;
    QDate dataValidade;
    qint64 pesoDesossaGramas = 0;   // what its weighings in the order weighed
    QString codigoProduto;
    QString descricao;
    double idLayoutExp = 0;         // the material's label layout, 0 = none
    QVariant idIdioma;              // the label's, else the production table's lowest
    double idTabelaPcpProducao = 0;
};

// One message of a reading, in the order it is shown.
struct MensagemRetorno {
    QString texto;
    int tamanhoFonte = 16;
    bool operator==(const MensagemRetorno& o) const { return texto == o.texto && tamanhoFonte == o.tamanhoFonte; }
};

struct LeituraRetorno {
    std::optional<EtiquetaRetorno> etiqueta; // set only when accepted
    QList<MensagemRetorno> mensagens;        // refusals, shown in turn
    bool recusada() const { return !etiqueta.has_value(); }
};

// carregarEtiquetaRetorno: the newest label with that box number (the code
// cleaned by pesagem::limparCodigo, so a NUL never cuts it short) that has
// a weighing in the order; refused when there is none (the invalid-label
// message, then the missing-order one) or when the weighing's production
// table is no longer active.
LeituraRetorno lerEtiquetaRetorno(const QString& conexao, const QString& codigo, double idOrdemProducao);

// A product weighed in an order of the production table: the order it
// was weighed in (the newest), or nothing.
struct ProdutoRetorno {
    QString codigoProduto;
    QString descricao;
    double idOrdemProducao = 0;
};
std::optional<ProdutoRetorno> localizarProdutoRetorno(const QString& conexao, double idTabelaPcp,
                                                      const QString& codigoProduto);
// The search statements (products of the table; labels of a product in the
// order, with what was returned of each) with the values they bind.
struct ConsultaBusca {
    QString sql;
    QList<QPair<QString, QVariant>> parametros;
};
ConsultaBusca buscaProdutosRetorno(double idTabelaPcp);
ConsultaBusca buscaEtiquetasRetorno(double idOrdemProducao, const QString& codigoProduto);

// IMPRIMIR_ETIQUETA_PRODUCAO of the product = 1.
bool imprimeEtiquetaProducao(const QString& conexao, const QString& codigoProduto);

// The line's settings a return writes with.
struct LinhaRetorno {
    QString tipoMovimento;       // tp_mov_entrada_retorno_des
    QString especieMovimento;    // its especie_relacionada
};
LinhaRetorno carregarLinhaRetorno(const QString& conexao, double idLinhaProducao);

// The typed-code rule of the return screens: the code cleaned as every
// code is (pesagem::limparCodigo); then, with manual entry, a code
// shorter than 16 characters whose length has no box-number layout of
// that many digits is widened to 16 ("R" + zeros + code; R/A + zeros +
// the rest). Other codes are returned as they are.
QString normalizarCodigoRetorno(const QString& conexao, const QString& codigo);

} // namespace vorta::retorno
