#include "LayoutAntigo.h"

#include "Erros.h"
#include "U_EtiquetaZPL.h"
#include "U_VORTA.h"

#include <QCoreApplication>

namespace vorta {

namespace {

QString tr(const char* texto)
{
    return QCoreApplication::translate("vorta::LayoutAntigo", texto);
}

} // namespace

QString literalSql(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString identificadorSql(const QString& nome)
{
    QString t = nome;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString expressaoCampoAntigo(const CampoLayoutAntigo& campo, const QList<ColunaDados>& colunas)
{
    const QString t = campo.tipo.trimmed().toUpper();
    const bool unicode = t == QLatin1String("U");
    const bool coluna = unicode || t == QLatin1String("V");
    const QString alias = identificadorSql(QStringLiteral("X%1%2").arg(campo.ordemRegistro).arg(
        unicode ? QStringLiteral("UNICODE") : QString()));
    const QString tam = campo.tamanho ? QString::number(*campo.tamanho) : QStringLiteral("NULL");
    const QString fmt = campo.formato.isEmpty() ? QStringLiteral("NULL") : literalSql(campo.formato);
    const bool trim = campo.eliminaEspaco;

    if (!coluna) {
        const QString c = literalSql(campo.conteudo);
        if (trim)
            return QStringLiteral(" TRIM(%1) AS %2").arg(c, alias);
        if (campo.fixo)
            return QStringLiteral(" RPAD(%1, %2) AS %3").arg(c, tam, alias);
        return QStringLiteral("%1 AS %2").arg(c, alias);
    }

    // The column as the data query returns it: the layout names it in the
    // plant's spelling, the server may return another case.
    const ColunaDados* achada = nullptr;
    for (const ColunaDados& d : colunas)
        if (d.nome.compare(campo.conteudo.trimmed(), Qt::CaseInsensitive) == 0) {
            achada = &d;
            break;
        }
    if (!achada)
        throw Erro(tr("A coluna %1 do layout não existe no Comando SQL do layout.").arg(campo.conteudo));
    const QString c = identificadorSql(achada->nome);
    QString valor;
    switch (achada->tipo) {
    case db::TipoCampo::Float:
    case db::TipoCampo::Integer:
    case db::TipoCampo::LargeInt:
        valor = QStringLiteral("pkg_layout_exp.to_char_nls(CAST(%1 AS numeric), %2)").arg(c, fmt);
        if (campo.fixo)
            return trim ? QStringLiteral(" TRIM(%1) AS %2").arg(valor, alias)
                        : QStringLiteral(" RPAD(TRIM(%1), %2) AS %3").arg(valor, tam, alias);
        return trim ? QStringLiteral(" TRIM( %1) AS %2").arg(valor, alias) : QStringLiteral(" %1 AS %2").arg(valor, alias);
    case db::TipoCampo::Date:
    case db::TipoCampo::DateTime:
        valor = QStringLiteral("TO_CHAR(%1 , %2)").arg(c, fmt);
        if (campo.fixo)
            return trim ? QStringLiteral(" TRIM(%1) AS %2").arg(valor, alias)
                        : QStringLiteral(" RPAD(%1, %2) AS %3").arg(valor, tam, alias);
        return trim ? QStringLiteral(" TRIM( %1) AS %2").arg(valor, alias) : QStringLiteral(" %1 AS %2").arg(valor, alias);
    case db::TipoCampo::String:
        if (campo.fixo)
            return trim ? QStringLiteral(" TRIM(%1) AS %2").arg(c, alias)
                        : QStringLiteral(" RPAD(%1, %2) AS %3").arg(c, tam, alias);
        return trim ? QStringLiteral(" TRIM(%1) AS %2").arg(c, alias) : QStringLiteral(" %1 AS %2").arg(c, alias);
    default:
        return QString();
    }
}

QString consultaLayoutAntigo(const QList<CampoLayoutAntigo>& campos, const QList<ColunaDados>& colunas,
                             const QString& sqlDados)
{
    QStringList expressoes;
    for (const CampoLayoutAntigo& c : campos)
        if (const QString e = expressaoCampoAntigo(c, colunas); !e.isEmpty())
            expressoes << e;
    // PostgreSQL needs a name for a query in FROM.
    if (expressoes.isEmpty())
        return QStringLiteral("SELECT NULL LINHA FROM (") + sqlDados + QStringLiteral("\n) dados");
    return QStringLiteral("SELECT ") + expressoes.join(QStringLiteral(", \r")) + QStringLiteral("   FROM (") + sqlDados
           + QStringLiteral("\n) dados");
}

QString textoLayoutAntigo(const QStringList& nomes, const QList<QVariantList>& linhas, bool unicode)
{
    QString saida;
    for (const QVariantList& linha : linhas) {
        if (unicode) {
            for (int c = 0; c < nomes.size() && c < linha.size(); ++c)
                saida += nomes[c].contains(QLatin1String("UNICODE"), Qt::CaseInsensitive)
                             ? hexParaTexto(valorComoTexto(linha[c]).toLatin1())
                             : valorComoTexto(linha[c]);
            continue;
        }
        // Each row starts a line of its own.
        QString grupo, atual;
        for (int c = 0; c < nomes.size() && c < linha.size(); ++c) {
            const QString g = nomes[c].section(QLatin1Char('_'), 0, 0);
            if (c > 0 && g != grupo) {
                saida += atual.trimmed();
                atual.clear();
            }
            grupo = g;
            atual += valorComoTexto(linha[c]);
        }
        saida += atual.trimmed();
    }
    return saida;
}

} // namespace vorta
