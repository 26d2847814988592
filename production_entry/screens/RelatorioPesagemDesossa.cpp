/*
 * Builds the production-entry weighing report of one order, analytic or synthetic, from a main
 * query plus two per-band queries. `carregar` opens the main query, with one row per
 * species/product/quality (and tare pair in the analytic layout). `montar` then prepares the
 * weight and sum queries and hands a `relatorio::Definicao` to the report engine. The definition's
 * closures read rows through `campo`, run the per-band queries and keep running totals in shared
 * counters reset after group footers.
 */
#include "RelatorioPesagemDesossa.h"

#include "FormatoNumero.h"
#include "Query.h"

#include <QCoreApplication>

#include <array>
#include <memory>

namespace vorta::entrada {

namespace {

// Translates under the `TF_PesagemDesossaImpressao` context, so the report's captions share one
// translation catalogue.
QString tr(const char* t) { return QCoreApplication::translate("TF_PesagemDesossaImpressao", t); }

// Sources and conditions shared by both layouts. A weighing without quality
// or species still belongs to its order and product (outer joins).
const char* const kOrigem = R"SQL(
  FROM vorta_pec.pesagem_desossa p
  JOIN vorta_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao
  JOIN vorta_ven.produto pr ON pr.sequencial_produto = p.sequencial_produto
  JOIN vorta_pcp.procedencia pc ON pc.id_procedencia = o.id_procedencia
  LEFT JOIN vorta_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = p.id_qualidade_carcaca
  LEFT JOIN vorta_pec.especie_gado e ON e.id_especie_gado = p.id_especie_gado
 WHERE p.id_ordem_producao = :ORDEM_PRODUCAO
   AND o.codigo_empresa = :CODIGO_EMPRESA
   AND o.data = :DATA_DESOSSA)SQL";

// Columns 11 and 12 of the select list are the two CASE expressions. With the quality break off
// they collapse to 0 and '', so all qualities of a product merge into one row.
const char* const kColunasOrdem = R"SQL(
       o.id_ordem_producao, o.id_procedencia, o.codigo_empresa, o.quantidade, o.placa, o.numero_certificado,
       pr.codigo_produto, pr.descricao AS descricao_produto, pc.descricao AS descricao_procedencia,
       e.descricao AS descricao_especie_gado,
       CASE WHEN :QUEBRA_QUALIDADE::integer = 1 THEN p.id_qualidade_carcaca ELSE 0 END AS id_qualidade_carcaca,
       CASE WHEN :QUEBRA_QUALIDADE::integer = 1 THEN q.descricao ELSE '' END AS descricao_qualidade_carcaca,
       p.id_especie_gado, p.sequencial_produto)SQL";

// DISTINCT yields one row per combination of order columns, quality and tare pair. The ORDER BY
// follows the nesting species, product, quality, so each group's rows are adjacent. Rows without
// species sort last, and null tares come first inside a quality.
QString sqlAnalitico()
{
    // Weighings without quality are not listed (their weights never show
    // under a row), so they make no row either.
    return QStringLiteral("SELECT /*RELATORIOPESAGEMDESOSSA*/ DISTINCT") + QLatin1String(kColunasOrdem)
           + QStringLiteral(", p.tara_gancheira, p.tara_carretilha") + QLatin1String(kOrigem)
           + QStringLiteral(R"SQL(
   AND p.id_qualidade_carcaca IS NOT NULL
 ORDER BY descricao_especie_gado NULLS LAST, id_especie_gado NULLS LAST, codigo_produto, sequencial_produto,
          id_qualidade_carcaca, tara_gancheira NULLS FIRST, tara_carretilha NULLS FIRST)SQL");
}

// Unlike the analytic query, this keeps weighings without quality, grouping them under a null
// quality sorted last.
QString sqlSintetico()
{
    // Weights reach the client as integer grams (`peso` × 1000 cast to bigint), so totals add
    // exactly. `count(p.peso)` skips null weights. `GROUP BY 11, 12` names the CASE columns by
    // position.
    return QStringLiteral("SELECT /*RELATORIOPESAGEMDESOSSASINTETICO*/") + QLatin1String(kColunasOrdem)
           + QStringLiteral(R"SQL(,
       count(p.peso) AS total_pecas, (coalesce(sum(p.peso), 0) * 1000)::bigint AS total_peso_g)SQL")
           + QLatin1String(kOrigem) + QStringLiteral(R"SQL(
 GROUP BY o.id_ordem_producao, o.id_procedencia, o.codigo_empresa, o.quantidade, o.placa, o.numero_certificado,
          pr.codigo_produto, pr.descricao, pc.descricao, e.descricao, 11, 12, p.id_especie_gado, p.sequencial_produto
 ORDER BY descricao_especie_gado NULLS LAST, id_especie_gado NULLS LAST, codigo_produto, sequencial_produto,
          id_qualidade_carcaca NULLS LAST, descricao_qualidade_carcaca)SQL");
}

// The weights of one detail row: its species, product, quality (0: any
// quality, never none) and tares.
const char* const kSqlPeso = R"SQL(SELECT /*RELATORIOPESO*/ (p.peso * 1000)::bigint AS peso_g
  FROM vorta_pec.pesagem_desossa p
 WHERE p.id_ordem_producao = :ORDEM_PRODUCAO
   AND ((:QUALIDADE::numeric = 0 AND p.id_qualidade_carcaca IS NOT NULL)
        OR p.id_qualidade_carcaca = :QUALIDADE::numeric)
   AND p.id_especie_gado IS NOT DISTINCT FROM :ESPECIE::numeric
   AND p.sequencial_produto = :SEQ_PRODUTO
   AND p.tara_gancheira IS NOT DISTINCT FROM :TARA_GANCHEIRA::numeric
   AND p.tara_carretilha IS NOT DISTINCT FROM :TARA_CARRETILHA::numeric
 ORDER BY p.data_movimento, p.id_pesagem_desossa)SQL";

// Sums of the order, of a species or of a product of a species (:NIVEL 0,
// 1, 2). No division by a zero count.
const char* const kSqlSoma = R"SQL(SELECT /*RELATORIOSOMA*/ (coalesce(sum(p.peso), 0) * 1000)::bigint AS peso_g,
       count(*) AS quantidade,
       round(sum(coalesce(p.tara_gancheira, 0) + coalesce(p.tara_carretilha, 0) + coalesce(p.tara_balancim, 0))
             / nullif(count(*), 0), 3)::text AS tara_media
  FROM vorta_pec.pesagem_desossa p
 WHERE p.id_ordem_producao = :ORDEM_PRODUCAO
   AND (:NIVEL::integer < 1 OR p.id_especie_gado IS NOT DISTINCT FROM :ESPECIE::numeric)
   AND (:NIVEL::integer < 2 OR p.sequencial_produto = :SEQ_PRODUTO::numeric))SQL";

// The analytic masks: two decimals for pieces and kilograms, three for single weights, subtotals
// and mean tare. The synthetic masks carry a separate negative section.
const QString kFormatoPecas = QStringLiteral("#,##0.00");
const QString kFormatoKg2 = QStringLiteral("#,##0.00");
const QString kFormatoKg3 = QStringLiteral("#,##0.000");
const QString kPecasSint = QStringLiteral("#,0;-#,0");
const QString kKgSint = QStringLiteral("#,0.000;-#,0.000");

constexpr double kLargura = 539; // A4 width less the margins, in points

// Turns integer grams back into a decimal weight before formatting, so sums are kept in grams and
// only converted for display.
QString kg(qint64 gramas, const QString& mascara) { return formato::numero(formato::gramasParaDecimal(gramas), mascara); }

// A null field prints empty. A double goes through a mask with only optional decimals, so numeric
// ids print without a fixed decimal tail. Anything else uses its own string form.
QString texto(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return formato::numero(v.toDouble(), QStringLiteral("0.###"));
    return v.toString();
}

// Draws a bold label of the given width and, right after it on the same 13-point line, its value
// in the regular font.
void rotuloValor(relatorio::Banda& b, double x, double y, double larguraRotulo, const QString& rotulo,
                 const QString& valor, double larguraValor)
{
    b.texto(QRectF(x, y, larguraRotulo, 13), rotulo, relatorio::fonte(9, true));
    b.texto(QRectF(x + larguraRotulo, y, larguraValor, 13), valor, relatorio::fonte(9));
}

// One result of the sum query: grams, piece count and mean tare kept as the server's text.
struct Soma {
    qint64 gramas = 0;
    qint64 quantidade = 0;
    QString taraMedia;
};

} // namespace

// An empty connection name falls back to `db::nomeDataBase()`.
RelatorioPesagemDesossa::RelatorioPesagemDesossa(ParametrosRelatorioDesossa p, QString nomeBanco)
    : m_p(std::move(p)), m_banco(nomeBanco.isEmpty() ? db::nomeDataBase() : std::move(nomeBanco))
{
}

RelatorioPesagemDesossa::~RelatorioPesagemDesossa() = default;

// Each call replaces the main query. The company and order are bound as floats. The quality break
// is bound as 1 or 0 to match the `::integer = 1` test in the CASE columns.
bool RelatorioPesagemDesossa::carregar()
{
    m_dados = std::make_unique<db::Query>(m_banco);
    m_dados->setSql(m_p.analitico ? sqlAnalitico() : sqlSintetico());
    m_dados->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(m_p.codigoEmpresa);
    m_dados->paramByName(QStringLiteral("ORDEM_PRODUCAO")).setAsFloat(m_p.ordemProducao);
    m_dados->paramByName(QStringLiteral("DATA_DESOSSA")).setAsDate(m_p.dataDesossa);
    m_dados->paramByName(QStringLiteral("QUEBRA_QUALIDADE")).setAsFloat(m_p.quebraQualidade ? 1 : 0);
    m_dados->open();
    return !m_dados->isEmpty();
}

int RelatorioPesagemDesossa::linhas() const { return m_dados ? m_dados->recordCount() : 0; }

// An unknown field name or a negative row gives a null `QVariant`, which `texto` prints as empty.
QVariant RelatorioPesagemDesossa::campo(int linha, const char* nome) const
{
    const int i = m_dados->indiceCampo(QString::fromLatin1(nome));
    return i < 0 || linha < 0 ? QVariant() : m_dados->valor(linha, i);
}

// Order, origin, plate, estimated total and certificate come from row 0, since every row of the
// main query carries the same order columns.
void RelatorioPesagemDesossa::cabecalho(relatorio::Banda& b, const QString& titulo)
{
    b.altura = 80;
    if (!logotipo.isNull())
        b.imagem(QRectF(0, 0, 90, 40), logotipo);
    b.texto(QRectF(100, 4, kLargura - 100, 20), titulo, relatorio::fonte(13, true));
    b.linha(0, 44, kLargura);
    const QDate data = m_p.dataDesossa;
    rotuloValor(b, 0, 48, 100, tr("Ordem de Produção:"), texto(campo(0, "ID_ORDEM_PRODUCAO")), 160);
    rotuloValor(b, 280, 48, 80, tr("Data:"), data.toString(QStringLiteral("dd/MM/yyyy")), 179);
    rotuloValor(b, 0, 61, 100, tr("Procedência:"), texto(campo(0, "DESCRICAO_PROCEDENCIA")), 180);
    rotuloValor(b, 280, 61, 80, tr("Placa:"), texto(campo(0, "PLACA")), 179);
    rotuloValor(b, 0, 74 - 0, 100, tr("Total Estimado:"), texto(campo(0, "QUANTIDADE")), 180);
    rotuloValor(b, 280, 74 - 0, 80, tr("N. Certificado:"), texto(campo(0, "NUMERO_CERTIFICADO")), 179);
    // The final height of 92 is what the band keeps, leaving room for the closing line at 89.
    b.altura = 92;
    b.linha(0, 89, kLargura);
}

// The footer carries the `momentoImpressao` set in `montar`, so every page shows the same time.
void RelatorioPesagemDesossa::rodape(relatorio::Banda& b, int pagina, int paginas)
{
    b.altura = 18;
    b.linha(0, 1, kLargura);
    b.texto(QRectF(0, 4, 200, 12), tr("Vorta - Sistemas Corporativos"), relatorio::fonte(8));
    b.texto(QRectF(180, 4, 180, 12), momentoImpressao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
            relatorio::fonte(8), Qt::AlignHCenter | Qt::AlignVCenter);
    b.texto(QRectF(kLargura - 160, 4, 160, 12), tr("página %1 de %2").arg(pagina).arg(paginas), relatorio::fonte(8),
            Qt::AlignRight | Qt::AlignVCenter);
}

// Loads the data if `carregar` was not called. It fixes the print time only once, so a time set
// beforehand is kept.
relatorio::Documento RelatorioPesagemDesossa::montar()
{
    if (!m_dados)
        carregar();
    if (!momentoImpressao.isValid())
        momentoImpressao = QDateTime::currentDateTime();
    // The weight and sum queries are built here, before the definition's closures dereference
    // `m_peso` and `m_soma` through `this`.
    m_peso = std::make_unique<db::Query>(m_banco);
    m_peso->setSql(QString::fromLatin1(kSqlPeso));
    m_soma = std::make_unique<db::Query>(m_banco);
    m_soma->setSql(QString::fromLatin1(kSqlSoma));
    return relatorio::montar(m_p.analitico ? definicaoAnalitica() : definicaoSintetica());
}

relatorio::Definicao RelatorioPesagemDesossa::definicaoAnalitica()
{
    relatorio::Definicao d;
    d.linhas = linhas();
    d.cabecalhoPagina = [this](relatorio::Banda& b, int) {
        cabecalho(b, tr("Resumo de Pesagem para Desossa - Analítico"));
    };
    d.rodapePagina = [this](relatorio::Banda& b, int p, int n) { rodape(b, p, n); };

    // The sum query filters by level: 0 takes the whole order, 1 adds the species test and 2 adds
    // the product test as well. Its mean tare divides the three tares' sum by `nullif(count, 0)`,
    // so an empty set gives null instead of a division by zero.
    auto somar = [this](int nivel, int linha) {
        db::Query& q = *m_soma;
        q.paramByName(QStringLiteral("ORDEM_PRODUCAO")).setAsFloat(m_p.ordemProducao);
        q.paramByName(QStringLiteral("NIVEL")).setAsInteger(nivel);
        q.paramByName(QStringLiteral("ESPECIE")).setValue(campo(linha, "ID_ESPECIE_GADO"));
        q.paramByName(QStringLiteral("SEQ_PRODUTO")).setValue(campo(linha, "SEQUENCIAL_PRODUTO"));
        q.close();
        q.open();
        Soma s;
        // Piece count and weight come from the server's aggregates, not from the listed weights.
        // They therefore include weighings without quality that the detail never lists.
        s.gramas = q.fieldByName(QStringLiteral("PESO_G")).asInteger();
        s.quantidade = q.fieldByName(QStringLiteral("QUANTIDADE")).asInteger();
        s.taraMedia = q.fieldByName(QStringLiteral("TARA_MEDIA")).asString();
        return s;
    };
    // Lays out one totals line: label from x up to 200, pieces right-aligned at 200, weight
    // right-aligned at 300 and a "Kg" suffix.
    auto totais = [](relatorio::Banda& b, double x, const QString& rotulo, qint64 pecas, const QString& peso) {
        b.texto(QRectF(x, 2, 200 - x, 13), rotulo, relatorio::fonte(9, true));
        b.texto(QRectF(200, 2, 90, 13), formato::numero(pecas, kFormatoPecas), relatorio::fonte(9, true),
                Qt::AlignRight | Qt::AlignVCenter);
        b.texto(QRectF(300, 2, 100, 13), peso, relatorio::fonte(9, true), Qt::AlignRight | Qt::AlignVCenter);
        b.texto(QRectF(404, 2, 20, 13), tr("Kg"), relatorio::fonte(9, true));
    };

    // Species, product, then quality (its "Subtotal" only with the break).
    relatorio::Grupo especie;
    // The id and description are joined with '|', so a null species (empty id) and each named
    // species give distinct keys.
    especie.chave = [this](int l) { return texto(campo(l, "ID_ESPECIE_GADO")) + QLatin1Char('|') + texto(campo(l, "DESCRICAO_ESPECIE_GADO")); };
    especie.cabecalho = [this](relatorio::Banda& b, int l) {
        b.altura = 18;
        rotuloValor(b, 0, 3, 55, tr("Espécie:"), texto(campo(l, "DESCRICAO_ESPECIE_GADO")), 400);
    };
    // Species footer: level-1 sums for the species of the row `l`.
    especie.rodape = [=](relatorio::Banda& b, int l) {
        b.altura = 20;
        const Soma s = somar(1, l);
        totais(b, 0, tr("Total da Espécie: "), s.quantidade, kg(s.gramas, kFormatoKg2));
    };
    relatorio::Grupo produto;
    produto.chave = [this](int l) { return texto(campo(l, "SEQUENCIAL_PRODUTO")); };
    produto.cabecalho = [this](relatorio::Banda& b, int l) {
        b.altura = 16;
        rotuloValor(b, 10, 2, 55, tr("Produto:"),
                    texto(campo(l, "CODIGO_PRODUTO")) + QStringLiteral(" - ") + texto(campo(l, "DESCRICAO_PRODUTO")), 440);
    };
    // Product footer: level-2 sums, plus the mean tare returned by the same query.
    produto.rodape = [=](relatorio::Banda& b, int l) {
        b.altura = 18;
        const Soma s = somar(2, l);
        totais(b, 10, tr("Total do Produto: "), s.quantidade, kg(s.gramas, kFormatoKg2));
        b.texto(QRectF(430, 2, 55, 13), tr("Tara Média"), relatorio::fonte(9, true));
        // An empty mean-tare text prints nothing instead of going through the numeric mask.
        b.texto(QRectF(480, 2, 40, 13),
                s.taraMedia.isEmpty() ? QString() : formato::numero(s.taraMedia, kFormatoKg3), relatorio::fonte(9),
                Qt::AlignRight | Qt::AlignVCenter);
        b.texto(QRectF(522, 2, 17, 13), tr("Kg"), relatorio::fonte(9, true));
    };
    // The subtotal of a quality adds every detail row under it (rows that
    // differ by tare each list their own weights).
    auto subtotal = std::make_shared<std::pair<qint64, qint64>>(0, 0);
    // Quality is the innermost group. Its footer carries the running subtotal built by the detail
    // band.
    relatorio::Grupo qualidade;
    qualidade.chave = [this](int l) { return texto(campo(l, "ID_QUALIDADE_CARCACA")); };
    qualidade.rodape = [=, this](relatorio::Banda& b, int l) {
        b.altura = 16;
        // The quality footer's visibility follows the quality break, so without it only the
        // product and species totals show.
        b.visivel = m_p.quebraQualidade;
        rotuloValor(b, 20, 1, 55, tr("Qualidade:"), texto(campo(l, "DESCRICAO_QUALIDADE_CARCACA")), 120);
        // Starts the label at x = 150 instead of 200, leaving the totals columns where the other
        // footers put them.
        totais(b, 200 - 50, tr("Subtotal"), subtotal->first, kg(subtotal->second, kFormatoKg3));
    };
    // `subtotal` is a `shared_ptr` captured by copy. Every copied closure then works on the same
    // counter, and it outlives `definicaoAnalitica`'s stack. It is reset after each quality
    // footer.
    qualidade.aposRodape = [subtotal](int) { *subtotal = {0, 0}; };
    d.grupos = {especie, produto, qualidade};

    // For one detail row, fetches its single weights in movement order. `IS NOT DISTINCT FROM`
    // matches null species and null tares as equal to null parameters.
    d.detalhe = [=, this](relatorio::Banda& b, int l) {
        db::Query& q = *m_peso;
        q.paramByName(QStringLiteral("ORDEM_PRODUCAO")).setAsFloat(m_p.ordemProducao);
        // With the quality break off, the row's quality is 0, and the query then takes any
        // weighing whose quality is not null. Example: weights of 12500 g and 8250 g give " 12,500
        // - 8,250 -" in the mask's digits, and the subtotal gains 2 pieces and 20750 g.
        q.paramByName(QStringLiteral("QUALIDADE")).setValue(campo(l, "ID_QUALIDADE_CARCACA"));
        q.paramByName(QStringLiteral("ESPECIE")).setValue(campo(l, "ID_ESPECIE_GADO"));
        q.paramByName(QStringLiteral("SEQ_PRODUTO")).setValue(campo(l, "SEQUENCIAL_PRODUTO"));
        q.paramByName(QStringLiteral("TARA_GANCHEIRA")).setValue(campo(l, "TARA_GANCHEIRA"));
        q.paramByName(QStringLiteral("TARA_CARRETILHA")).setValue(campo(l, "TARA_CARRETILHA"));
        q.close();
        q.open();
        QString pesos;
        const int campoPeso = q.indiceCampo(QStringLiteral("PESO_G"));
        for (int i = 0; i < q.recordCount(); ++i) {
            const qint64 g = q.valor(i, campoPeso).toLongLong();
            pesos += QLatin1Char(' ') + kg(g, kFormatoKg3) + QStringLiteral(" -");
            subtotal->second += g;
        }
        // Pieces count one per fetched weight.
        subtotal->first += q.recordCount();
        b.altura = 4;
        b.memo(QRectF(30, 1, kLargura - 30, 0), pesos, relatorio::fonte(8));
    };
    // Grand total at level 0: every weighing of the order, with or without quality or species.
    d.sumario = [=](relatorio::Banda& b, int l) {
        b.altura = 22;
        b.linha(0, 1, kLargura);
        const Soma s = somar(0, l);
        totais(b, 0, tr("Total Geral"), s.quantidade, kg(s.gramas, kFormatoKg3));
    };
    return d;
}

relatorio::Definicao RelatorioPesagemDesossa::definicaoSintetica()
{
    relatorio::Definicao d;
    d.linhas = linhas();
    d.cabecalhoPagina = [this](relatorio::Banda& b, int) {
        cabecalho(b, tr("Resumo de Pesagem para Desossa - Sintético"));
    };
    d.rodapePagina = [this](relatorio::Banda& b, int p, int n) { rodape(b, p, n); };
    // Sums per level: species, product, all.
    auto somas = std::make_shared<std::array<std::pair<qint64, qint64>, 3>>();
    // `somas` holds pairs of pieces and grams per level: index 0 species, 1 product, 2 the whole
    // report.
    auto totais = [](relatorio::Banda& b, double x, const QString& rotulo, std::pair<qint64, qint64> s) {
        b.texto(QRectF(x, 2, 200 - x, 13), rotulo, relatorio::fonte(9, true));
        b.texto(QRectF(200, 2, 90, 13), formato::numero(s.first, kPecasSint), relatorio::fonte(9, true),
                Qt::AlignRight | Qt::AlignVCenter);
        b.texto(QRectF(300, 2, 100, 13), kg(s.second, kKgSint), relatorio::fonte(9, true),
                Qt::AlignRight | Qt::AlignVCenter);
        b.texto(QRectF(404, 2, 20, 13), tr("Kg"), relatorio::fonte(9, true));
    };
    relatorio::Grupo especie;
    especie.chave = [this](int l) { return texto(campo(l, "ID_ESPECIE_GADO")) + QLatin1Char('|') + texto(campo(l, "DESCRICAO_ESPECIE_GADO")); };
    especie.cabecalho = [this](relatorio::Banda& b, int l) {
        b.altura = 18;
        rotuloValor(b, 0, 3, 55, tr("Espécie:"), texto(campo(l, "DESCRICAO_ESPECIE_GADO")), 400);
    };
    // Prints the species counter, which `aposRodape` then zeroes for the next species.
    especie.rodape = [=](relatorio::Banda& b, int) {
        b.altura = 20;
        totais(b, 0, tr("Total Espécie:"), (*somas)[0]);
    };
    especie.aposRodape = [somas](int) { (*somas)[0] = {0, 0}; };
    relatorio::Grupo produto;
    produto.chave = [this](int l) { return texto(campo(l, "SEQUENCIAL_PRODUTO")); };
    produto.cabecalho = [this](relatorio::Banda& b, int l) {
        b.altura = 16;
        rotuloValor(b, 10, 2, 55, tr("Produto:"),
                    texto(campo(l, "CODIGO_PRODUTO")) + QStringLiteral(" - ") + texto(campo(l, "DESCRICAO_PRODUTO")), 440);
    };
    produto.rodape = [=](relatorio::Banda& b, int) {
        b.altura = 18;
        totais(b, 10, tr("Total Produto:"), (*somas)[1]);
    };
    produto.aposRodape = [somas](int) { (*somas)[1] = {0, 0}; };
    d.grupos = {especie, produto};
    d.detalhe = [=, this](relatorio::Banda& b, int l) {
        b.altura = 15;
        // Quality rows are printed only with the break. Without it they still feed the totals
        // through `aposDetalhe`.
        b.visivel = m_p.quebraQualidade;
        rotuloValor(b, 20, 1, 55, tr("Qualidade:"), texto(campo(l, "DESCRICAO_QUALIDADE_CARCACA")), 120);
        // The empty label starts at x = 200, so the quality caption to its left stays readable.
        totais(b, 200, QString(), {campo(l, "TOTAL_PECAS").toLongLong(), campo(l, "TOTAL_PESO_G").toLongLong()});
    };
    // Adds each row to all three levels. Example: products of 3 and 5 pieces under one species
    // print 3 and 5 (each reset after its footer), the species prints 8, and level 2 keeps growing
    // until the summary.
    d.aposDetalhe = [=, this](int l) {
        const qint64 pecas = campo(l, "TOTAL_PECAS").toLongLong();
        const qint64 gramas = campo(l, "TOTAL_PESO_G").toLongLong();
        for (auto& s : *somas) {
            s.first += pecas;
            s.second += gramas;
        }
    };
    // Level 2 is never reset, so the summary shows the sum of every detail row.
    d.sumario = [=](relatorio::Banda& b, int) {
        b.altura = 22;
        b.linha(0, 1, kLargura);
        totais(b, 0, tr("Total Geral:"), (*somas)[2]);
    };
    return d;
}

} // namespace vorta::entrada
