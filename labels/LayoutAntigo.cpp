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
            return QStringLiteral(" pkg_layout_exp.rpad(%1, %2) AS %3").arg(c, tam, alias);
        return QStringLiteral("%1 AS %2").arg(c, alias);
    }

    // The column as the data query returns it: the layout names it in the
    // plant's spelling (upper case), the server returns an unquoted name in
    // lower case; the identifier must be the server's. A name written exactly
    // as returned wins over one that differs only in case.
    const QString nome = campo.conteudo.trimmed();
    const ColunaDados* achada = nullptr;
    for (const ColunaDados& d : colunas)
        if (d.nome == nome) {
            achada = &d;
            break;
        }
    for (const ColunaDados& d : colunas)
        if (!achada && d.nome.compare(nome, Qt::CaseInsensitive) == 0)
            achada = &d;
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
                        : QStringLiteral(" pkg_layout_exp.rpad(TRIM(%1), %2) AS %3").arg(valor, tam, alias);
        return trim ? QStringLiteral(" TRIM( %1) AS %2").arg(valor, alias) : QStringLiteral(" %1 AS %2").arg(valor, alias);
    case db::TipoCampo::Date:
    case db::TipoCampo::DateTime:
        valor = QStringLiteral("TO_CHAR(%1 , %2)").arg(c, fmt);
        if (campo.fixo)
            return trim ? QStringLiteral(" TRIM(%1) AS %2").arg(valor, alias)
                        : QStringLiteral(" pkg_layout_exp.rpad(%1, %2) AS %3").arg(valor, tam, alias);
        return trim ? QStringLiteral(" TRIM( %1) AS %2").arg(valor, alias) : QStringLiteral(" %1 AS %2").arg(valor, alias);
    case db::TipoCampo::String: {
        // Any other type the server has (time, uuid, ...) reads as its text.
        const QString t = QStringLiteral("CAST(%1 AS text)").arg(c);
        if (campo.fixo)
            return trim ? QStringLiteral(" TRIM(%1) AS %2").arg(t, alias)
                        : QStringLiteral(" pkg_layout_exp.rpad(%1, %2) AS %3").arg(t, tam, alias);
        return trim ? QStringLiteral(" TRIM(%1) AS %2").arg(t, alias) : QStringLiteral(" %1 AS %2").arg(c, alias);
    }
    default:
        return QString();
    }
}

QString corpoSubconsulta(const QString& sql)
{
    // Walks the text as the server's lexer would, keeping where the last
    // character that is not blank, not inside a comment and not a ";" ends.
    // Everything after it (blanks, comments, semicolons) is dropped, so the
    // closing parenthesis that follows can't land in a comment or after the
    // end of a statement.
    const qsizetype n = sql.size();
    qsizetype fim = 0;
    qsizetype i = 0;
    auto em = [&](qsizetype k) { return k < n ? sql[k] : QChar(); };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('-') && em(i + 1) == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && em(i + 1) == QLatin1Char('*')) {
            int nivel = 1;  // the server's block comments nest
            i += 2;
            while (i < n && nivel > 0) {
                if (sql[i] == QLatin1Char('/') && em(i + 1) == QLatin1Char('*')) {
                    ++nivel;
                    i += 2;
                } else if (sql[i] == QLatin1Char('*') && em(i + 1) == QLatin1Char('/')) {
                    --nivel;
                    i += 2;
                } else {
                    ++i;
                }
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // E'...' takes backslash escapes.
            const bool escapes = c == QLatin1Char('\'') && i > 0
                                 && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e'))
                                 && (i < 2 || !(sql[i - 2].isLetterOrNumber() || sql[i - 2] == QLatin1Char('_')));
            ++i;
            while (i < n) {
                if (escapes && sql[i] == QLatin1Char('\\')) {
                    i += 2;
                    continue;
                }
                if (sql[i] == c) {
                    if (em(i + 1) == c) {  // a doubled quote stays inside
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
            fim = qMin(i, n);
            continue;
        }
        if (c == QLatin1Char('$')) {
            // A dollar quote $tag$...$tag$ (a tag never starts with a digit).
            qsizetype k = i + 1;
            while (k < n && (sql[k].isLetterOrNumber() || sql[k] == QLatin1Char('_')))
                ++k;
            if (k < n && sql[k] == QLatin1Char('$') && !(k > i + 1 && sql[i + 1].isDigit())) {
                const QString tag = sql.mid(i, k - i + 1);
                const qsizetype fecha = sql.indexOf(tag, k + 1);
                i = fecha < 0 ? n : fecha + tag.size();
                fim = i;
                continue;
            }
        }
        if (!c.isSpace() && c != QLatin1Char(';'))
            fim = i + 1;
        ++i;
    }
    return sql.left(fim);
}

QString consultaLayoutAntigo(const QList<CampoLayoutAntigo>& campos, const QList<ColunaDados>& colunas,
                             const QString& sqlDados)
{
    QStringList expressoes;
    for (const CampoLayoutAntigo& c : campos)
        if (const QString e = expressaoCampoAntigo(c, colunas); !e.isEmpty())
            expressoes << e;
    // PostgreSQL needs a name for a query in FROM; the closing parenthesis
    // goes on a line of its own.
    const QString de = QStringLiteral("FROM (\n") + corpoSubconsulta(sqlDados) + QStringLiteral("\n) dados");
    if (expressoes.isEmpty())
        return QStringLiteral("SELECT NULL LINHA ") + de;
    return QStringLiteral("SELECT ") + expressoes.join(QStringLiteral(", \r")) + QStringLiteral("   ") + de;
}

QList<QStringList> linhasLayout(const QStringList& nomes, const QList<QVariantList>& linhas)
{
    QList<QStringList> saida;
    saida.reserve(linhas.size());
    for (const QVariantList& linha : linhas) {
        // Each row starts a line of its own.
        QStringList daLinha;
        QString grupo, atual;
        for (int c = 0; c < nomes.size() && c < linha.size(); ++c) {
            const QString g = nomes[c].section(QLatin1Char('_'), 0, 0);
            if (c > 0 && g != grupo) {
                daLinha << atual.trimmed();
                atual.clear();
            }
            grupo = g;
            atual += valorComoTexto(linha[c]);
        }
        daLinha << atual.trimmed();
        saida << daLinha;
    }
    return saida;
}

QString textoLayoutAntigo(const QStringList& nomes, const QList<QVariantList>& linhas, bool unicode)
{
    QString saida;
    if (!unicode) {
        for (const QStringList& l : linhasLayout(nomes, linhas))
            saida += l.join(QString());
        return saida;
    }
    for (const QVariantList& linha : linhas)
        for (int c = 0; c < nomes.size() && c < linha.size(); ++c)
            saida += nomes[c].contains(QLatin1String("UNICODE"), Qt::CaseInsensitive)
                         ? hexParaTexto(valorComoTexto(linha[c]).toLatin1())
                         : valorComoTexto(linha[c]);
    return saida;
}

} // namespace vorta
