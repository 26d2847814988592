// The analytic production-entry report of an order with 5,000 weighings in
// 100 detail rows (10 products x 2 species x 5 qualities), on the private
// cluster (scripts/bench.sh): the query, the per-row weight lists and
// totals, and the layout into pages. Prints the page count and the times
// (5 runs); fails when the median is above 2 s.

#include "BancoTeste.h"
#include "Database.h"
#include "RelatorioPesagemDesossa.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vorta;

// Seeds a plant whose first order has 5,000 weighings among 200,000, then builds, loads and lays
// out the report five times. It prints the page count and the minimum, median and maximum times.
// The exit code is 1 when the row count is not 100 or the median is above 2,000 ms.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    teste::BancoTeste banco;
    // Each generate_series row g from 1 to 5000 goes to order 1 and every later row to order 2.
    // Product is 1 + g % 10, species 1 + (g / 10) % 2 and quality 1 + (g / 20) % 5, with integer
    // division. For g = 37: product 8, species 2 (37 / 10 is 3, which is odd) and quality 2 (37 /
    // 20 is 1). Across 1..5000 this reaches all 10 × 2 × 5 = 100 combinations for order 1.
    banco.admin(QStringLiteral(R"SQL(
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Bench');
INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa)
VALUES (1, 1, 'Bench', 'D', 1);
INSERT INTO vorta_pcp.procedencia (id_procedencia, descricao) VALUES (1, 'Abate próprio');
INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao)
SELECT g, 'P' || g, 'Produto ' || g FROM generate_series(1, 10) g;
INSERT INTO vorta_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'Bovino'), (2, 'Bubalino');
INSERT INTO vorta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao)
SELECT g, 'Qualidade ' || g FROM generate_series(1, 5) g;
INSERT INTO vorta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, descricao, operacao,
                                  prioridade, situacao)
VALUES (1, 1, 1, DATE '2026-01-15', 'Bench', 'N', 1, 'I');
INSERT INTO vorta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, data,
                                      sequencial_produto, quantidade, situacao)
VALUES (1, 1, 1, 1, DATE '2026-01-15', 1, 5000, 'A'), (2, 1, 1, 1, DATE '2026-01-15', 1, 5000, 'A');
-- Other orders' weighings, so the per-row lists must find theirs by index.
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso, sequencial_produto, data_movimento,
                                       id_especie_gado, id_qualidade_carcaca, tara_gancheira, tara_carretilha)
SELECT g, CASE WHEN g <= 5000 THEN 1 ELSE 2 END, 20 + (g % 997) * 0.013, 1 + g % 10,
       TIMESTAMP '2026-01-15 06:00' + g * interval '1 second', 1 + (g / 10) % 2, 1 + (g / 20) % 5, 1.5, 0.5
  FROM generate_series(1, 200000) g;
ANALYZE;
)SQL"));
    auto con = banco.conectar();
    entrada::ParametrosRelatorioDesossa p;
    p.codigoEmpresa = 1;
    p.ordemProducao = 1;
    p.dataDesossa = QDate(2026, 1, 15);
    std::vector<qint64> tempos;
    int paginas = 0;
    int linhas = 0;
    // Each run builds a new report object, so every timing covers the query, the per-row lists and
    // totals, and the layout together.
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        entrada::RelatorioPesagemDesossa r(p);
        r.carregar();
        const relatorio::Documento d = r.montar();
        // The timer is read right after montar returns, so reading the page count and row count
        // stays outside the measured time.
        tempos.push_back(t.elapsed());
        paginas = d.paginas();
        linhas = r.linhas();
    }
    // After sorting, front is the fastest run, back the slowest, and index size / 2 is the median.
    // With 5 runs that is index 2, the third time.
    std::sort(tempos.begin(), tempos.end());
    std::printf("analytic report: %d detail rows, %d pages; layout min %lld ms, median %lld ms, max %lld ms\n", linhas,
                paginas, static_cast<long long>(tempos.front()), static_cast<long long>(tempos[tempos.size() / 2]),
                static_cast<long long>(tempos.back()));
    // 100 is the number of product, species and quality combinations the seed gives order 1. Any
    // other count means the report grouped or filtered the rows differently.
    if (linhas != 100) {
        std::fprintf(stderr, "expected 100 detail rows\n");
        return 1;
    }
    // QElapsedTimer::elapsed is in milliseconds, so 2000 here is the 2 s limit, checked against
    // the median only.
    if (tempos[tempos.size() / 2] > 2000) {
        std::fprintf(stderr, "the report takes longer than 2 s\n");
        return 1;
    }
    return 0;
}
