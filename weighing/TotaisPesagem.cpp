/*
 * Loads the three total blocks from one query row and turns them into display texts.
 * carregarTotais binds the filter that filtroTotais builds and reads each block's fields by prefix
 * through bloco. textosBloco then formats counts as four-digit quantities and grams as two-decimal
 * weights, and paineisTotais decides which panels show from the line type.
 */
#include "TotaisPesagem.h"

#include "ConsultasPesagem.h"
#include "Database.h"

namespace vorta::pesagem {

namespace {

// Halves away from zero, as the screen's number formats round.
qint64 arredondar(qint64 valor, qint64 divisor)
{
    // Example: 15 over 10 gives (15+5)/10 = 2 and -15 gives -2, so halves move away from zero.
    return valor >= 0 ? (valor + divisor / 2) / divisor : -((-valor + divisor / 2) / divisor);
}

QString milhares(qint64 inteiro)
{
    QString s = QString::number(inteiro);
    // Inserting from the right keeps the earlier positions valid: "1234567" gets a comma at index
    // 4 and then at index 1.
    for (int i = s.size() - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char(','));
    return s;
}

BlocoTotal bloco(db::Query& q, const QString& prefixo)
{
    auto g = [&](const char* sufixo) {
        const db::Campo c = q.fieldByName(prefixo + QString::fromLatin1(sufixo));
        // A null field counts as 0, so a block with no weighings shows zeros.
        return c.isNull() ? qint64(0) : c.value().toLongLong();
    };
    BlocoTotal b;
    b.quantidadeRegistrada = g("_QTD_REG");
    b.pesoRegistrado = g("_PESO_REG_G");
    b.quantidadeProduzirMil = g("_QTD_PROD_MIL");
    b.pesoProduzir = g("_PESO_PROD_G");
    b.unidade = q.fieldByName(prefixo + QStringLiteral("_UNIDADE")).asString();
    return b;
}

} // namespace

QString formatarQuantidade(qint64 milesimos)
{
    // Example: 2500 thousandths round to 3 and show as "0003", and -2500 shows as "-0003".
    const qint64 n = arredondar(milesimos, 1000);
    const QString digitos = QString::number(n < 0 ? -n : n).rightJustified(4, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digitos : digitos;
}

QString formatarPeso(qint64 gramas)
{
    // Grams are rounded to hundredths of a kilogram first, so 1234567 g becomes 123457 and then
    // "1,234.57".
    const qint64 centesimos = arredondar(gramas, 10);
    const qint64 a = centesimos < 0 ? -centesimos : centesimos;
    const QString texto = milhares(a / 100) + QLatin1Char('.') + QString::number(a % 100).rightJustified(2, QLatin1Char('0'));
    return centesimos < 0 ? QLatin1Char('-') + texto : texto;
}

TextosBloco textosBloco(const BlocoTotal& b)
{
    TextosBloco t;
    // Registered quantities are whole weighings, so they are scaled to thousandths to share the
    // quantity formatter.
    t.quantidadeRegistrada = formatarQuantidade(b.quantidadeRegistrada * 1000);
    t.pesoRegistrado = formatarPeso(b.pesoRegistrado);
    t.quantidadeProduzir = formatarQuantidade(b.quantidadeProduzirMil);
    t.pesoProduzir = formatarPeso(b.pesoProduzir);
    t.quantidadeRestante = formatarQuantidade(b.quantidadeRestanteMil());
    t.pesoRestante = formatarPeso(b.pesoRestante());
    return t;
}

QString TotaisPesagem::textoRestantes() const { return formatarQuantidade(restantes); }

FiltroTotais filtroTotais(double idTabelaPcp, const QString& textoProduto, const QString& codigoProdutoOrdem,
                          const QString& origem, const QDate& dataProducao)
{
    FiltroTotais f;
    f.idTabelaPcp = idTabelaPcp;
    // A blank typed product falls back to the order's product; a kept text is trimmed only when it
    // is bound in carregarTotais.
    f.codigoProduto = textoProduto.trimmed().isEmpty() ? codigoProdutoOrdem : textoProduto;
    f.codigoProdutoPrincipal = codigoProdutoOrdem;
    f.tipoLinha = origem;
    f.dataProducao = dataProducao;
    return f;
}

TotaisPesagem carregarTotais(const FiltroTotais& f, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::total());
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(f.idTabelaPcp);
    q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(f.codigoProduto.trimmed());
    q.paramByName(QStringLiteral("CODIGO_PRODUTO_PRINCIPAL")).setAsString(f.codigoProdutoPrincipal.trimmed());
    q.paramByName(QStringLiteral("TIPO_LINHA")).setAsString(f.tipoLinha.trimmed());
    q.paramByName(QStringLiteral("DATA_PRODUCAO")).setAsDate(f.dataProducao);
    q.open();
    TotaisPesagem t;
    t.produto = bloco(q, QStringLiteral("PROD"));
    t.op = bloco(q, QStringLiteral("OP"));
    t.dia = bloco(q, QStringLiteral("DIA"));
    t.restantes = q.fieldByName(QStringLiteral("RESTANTES_G")).value().toLongLong();
    return t;
}

PaineisTotais paineisTotais(const QString& origem, const TotaisPesagem& t)
{
    PaineisTotais p;
    p.unidadeProduto = QStringLiteral("KG");
    const QString o = origem.trimmed();
    // Line type "I" hides the O.P. and day panels and the product quantity, and takes the unit
    // from the product block. "P" keeps every panel, and any other type hides only the day panel.
    if (o == QLatin1String("I")) {
        p.op = false;
        p.dia = false;
        p.quantidadeProduto = false;
        p.unidadeProduto = t.produto.unidade;
    } else if (o != QLatin1String("P")) {
        p.dia = false;
    }
    return p;
}

} // namespace vorta::pesagem
