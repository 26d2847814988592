/*
 * Builds and rewrites SQL held as a list of lines, where marker lines split a statement into its
 * source, its filter and its ordering. sqlPesquisa wraps a command in a sub-select carrying both
 * markers. aplicarFiltroPesquisa replaces what lies between them with one filter line from
 * montarFiltroPesquisa. ordenarPorTitulo and ordenarPesquisa cut everything from the last ordering
 * marker and append a new ORDER BY. Column names go through citarIdentificador.
 */
#include "SqlDinamico.h"

namespace vorta::sql {

namespace {

// Searches from the end and matches the marker anywhere in a line; -1 when absent.
int ultimaLinhaCom(const QStringList& sql, const QString& marcador)
{
    for (int i = int(sql.size()) - 1; i >= 0; --i)
        if (sql[i].contains(marcador))
            return i;
    return -1;
}

QString linhaOrdem(const QString& coluna) { return QStringLiteral("ORDER BY ") + citarIdentificador(coluna); }

// The three pattern operators fall through to LIKE.
QString simbolo(OperadorPesquisa op)
{
    switch (op) {
    case OperadorPesquisa::Igual: return QStringLiteral("=");
    case OperadorPesquisa::Menor: return QStringLiteral("<");
    case OperadorPesquisa::MenorIgual: return QStringLiteral("<=");
    case OperadorPesquisa::Maior: return QStringLiteral(">");
    case OperadorPesquisa::MaiorIgual: return QStringLiteral(">=");
    case OperadorPesquisa::Diferente: return QStringLiteral("<>");
    default: return QStringLiteral("LIKE");
    }
}

} // namespace

QString citarIdentificador(const QString& nome)
{
    QString s = nome;
    // a"b becomes "a""b".
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QStringList ordenarPorTitulo(QStringList sql, const QString& colunaServidor)
{
    const int i = ultimaLinhaCom(sql, kMarcadorOrderBy);
    if (i > 0)
        sql.erase(sql.begin() + i, sql.end());
    else
        sql << kMarcadorWhere;
    sql << kMarcadorOrderBy << linhaOrdem(colunaServidor);
    return sql;
}

QStringList operadoresPesquisa()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QStringList sqlPesquisa(const QString& comando, const QString& colunaOrdem)
{
    // The server wants a name for a sub-select; nothing refers to it.
    QStringList sql{QStringLiteral("SELECT * FROM ("), comando, QStringLiteral(") PESQUISA"), kMarcadorWhere,
                    kMarcadorOrderBy};
    // A blank column leaves only the ordering marker, with no ORDER BY.
    if (!colunaOrdem.trimmed().isEmpty())
        sql << linhaOrdem(colunaOrdem.trimmed());
    return sql;
}

FiltroPesquisa montarFiltroPesquisa(const QString& colunaServidor, db::TipoCampo tipo, OperadorPesquisa operador,
                                    CaixaPesquisa caixa, const QString& texto, const QString& parametro)
{
    const QString coluna = citarIdentificador(colunaServidor);
    QString comoTexto;
    switch (tipo) {
    // Dates compare as DD/MM/YYYY text, so patterns match dates typed that way.
    case db::TipoCampo::Date: comoTexto = QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(coluna); break;
    case db::TipoCampo::DateTime: comoTexto = QStringLiteral("to_char(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(coluna); break;
    default: comoTexto = QStringLiteral("CAST(%1 AS text)").arg(coluna); break;
    }
    // Parameter "v" gives placeholder ":v"; the typed text travels as its bound value, never
    // inside the SQL.
    const QString p = QLatin1Char(':') + parametro;
    const bool padrao = operador == OperadorPesquisa::Iniciado || operador == OperadorPesquisa::Finalizado
        || operador == OperadorPesquisa::Contendo;

    FiltroPesquisa f;
    f.valor = texto.trimmed();
    // Iniciado on "abc" gives "abc%", Finalizado gives "%abc", and Contendo gives "%abc%".
    if (operador == OperadorPesquisa::Iniciado)
        f.valor = f.valor + QLatin1Char('%');
    else if (operador == OperadorPesquisa::Finalizado)
        f.valor = QLatin1Char('%') + f.valor;
    else if (operador == OperadorPesquisa::Contendo)
        f.valor = QLatin1Char('%') + f.valor + QLatin1Char('%');

    QString esquerda, direita;
    switch (caixa) {
    case CaixaPesquisa::Maiusculas:
        esquerda = QStringLiteral("UPPER(%1)").arg(comoTexto);
        direita = QStringLiteral("UPPER(%1)").arg(p);
        break;
    case CaixaPesquisa::Minusculas:
        esquerda = QStringLiteral("LOWER(%1)").arg(comoTexto);
        direita = QStringLiteral("LOWER(%1)").arg(p);
        break;
    case CaixaPesquisa::Identico:
        // Patterns need text; a comparison lets the server read the typed
        // text as the column's own type (a number compares as a number).
        esquerda = padrao ? comoTexto : coluna;
        direita = p;
        break;
    }
    // Column Nome, a text type, Contendo and Maiusculas give: WHERE UPPER(CAST("Nome" AS text))
    // LIKE UPPER(:v).
    f.linha = QStringLiteral("WHERE %1 %2 %3").arg(esquerda, simbolo(operador), direita);
    return f;
}

QStringList aplicarFiltroPesquisa(QStringList sql, const QString& linhaFiltro)
{
    const int w = ultimaLinhaCom(sql, kMarcadorWhere);
    int o = ultimaLinhaCom(sql, kMarcadorOrderBy);
    // The old filter lines between the markers are replaced. For [.., W, O, ORDER BY x], W is
    // erased, then the filter and W are reinserted at its index, giving [.., W, filter, O, ORDER
    // BY x].
    if (w >= 0 && o > w) {
        sql.erase(sql.begin() + w, sql.begin() + o);
        sql.insert(w, linhaFiltro);
        // Inserted second at the same index, so the marker ends up above the filter.
        sql.insert(w, kMarcadorWhere);
        return sql;
    }
    // A statement without its markers in order: the filter goes before the
    // ordering, or at the end.
    if (o < 0)
        o = int(sql.size());
    sql.insert(o, linhaFiltro);
    sql.insert(o, kMarcadorWhere);
    return sql;
}

QStringList ordenarPesquisa(QStringList sql, const QString& colunaServidor)
{
    const int o = ultimaLinhaCom(sql, kMarcadorOrderBy);
    // Everything from the last ordering marker on is dropped; unlike ordenarPorTitulo, no where
    // marker is added.
    if (o >= 0)
        sql.erase(sql.begin() + o, sql.end());
    sql << kMarcadorOrderBy << linhaOrdem(colunaServidor);
    return sql;
}

} // namespace vorta::sql
