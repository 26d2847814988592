#pragma once
// The production-entry report of one order: its weighings by species,
// product and carcass quality, analytic (every weight) or synthetic (totals
// only). Reads with bound parameters on the connection given and lays the
// pages out with the report engine; no widget.
//
// Weights travel as integer grams from the server and are added as such.
// A weighing without a carcass quality counts in the product, species and
// grand totals but is not listed in the analytic detail.

#include "Relatorio.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <memory>

namespace vorta::db {
class Query;
}

namespace vorta::entrada {

struct ParametrosRelatorioDesossa {
    double codigoEmpresa = 0;
    double ordemProducao = 0;
    QDate dataDesossa;
    bool analitico = true;
    bool quebraQualidade = true;
};

class RelatorioPesagemDesossa {
public:
    explicit RelatorioPesagemDesossa(ParametrosRelatorioDesossa p, QString nomeBanco = QString());
    ~RelatorioPesagemDesossa();

    // Opens the report's query; false when the order has nothing to print.
    bool carregar();
    // Lays the pages out; runs the totals queries as the bands print.
    relatorio::Documento montar();

    // The header's logo (the company's; empty prints without it) and the
    // print time of the footer.
    QImage logotipo;
    QDateTime momentoImpressao;

    int linhas() const;

private:
    relatorio::Definicao definicaoAnalitica();
    relatorio::Definicao definicaoSintetica();
    void cabecalho(relatorio::Banda& b, const QString& titulo);
    void rodape(relatorio::Banda& b, int pagina, int paginas);
    QVariant campo(int linha, const char* nome) const;

    ParametrosRelatorioDesossa m_p;
    QString m_banco;
    std::unique_ptr<db::Query> m_dados;
    std::unique_ptr<db::Query> m_peso;
    std::unique_ptr<db::Query> m_soma;
};

} // namespace vorta::entrada
