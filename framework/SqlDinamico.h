#pragma once
// SQL texts rewritten by the forms: ordering by a clicked column title and
// the search dialog's filter line. Statements are lists of lines; the marker
// comments "/* Clausula WHERE */" and "/* Clausula ORDER BY */" tell where
// the filter and the ordering go. Whatever an operator types travels as a
// bound parameter: these functions only ever put column names (quoted) and
// fixed keywords into the text.

#include "Database.h"

#include <QString>
#include <QStringList>

namespace vorta::sql {

inline const QString kMarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// A column name as a quoted identifier, inner double quotes doubled.
QString citarIdentificador(const QString& nome);

// Title click of the list and record screens: drops the previous ordering
// (from the last ORDER BY marker on, unless that marker is on the first
// line), then appends the markers and the new ORDER BY line.
QStringList ordenarPorTitulo(QStringList sql, const QString& colunaServidor);

// ---------------------------------------------------------------------------
// Global search

enum class OperadorPesquisa { Iniciado, Finalizado, Contendo, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };
enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };

// The operator list as the dialog offers it, in this order.
QStringList operadoresPesquisa();

// The search statement around the caller's: "SELECT * FROM (", the
// statement, the closing line, the WHERE marker, the ORDER BY marker and,
// when a column is given, its ORDER BY line.
QStringList sqlPesquisa(const QString& comando, const QString& colunaOrdem);

struct FiltroPesquisa {
    QString linha; // the WHERE line, with the parameter
    QString valor; // what to bind to the parameter
};
// The filter line comparing one column with the typed text. Dates compare
// as the operator reads them in the grid ("dd/mm/yyyy").
FiltroPesquisa montarFiltroPesquisa(const QString& colunaServidor, db::TipoCampo tipo, OperadorPesquisa operador,
                                    CaixaPesquisa caixa, const QString& texto,
                                    const QString& parametro = QStringLiteral("PESQUISA"));

// Replaces whatever stands between the last WHERE marker and the last
// ORDER BY marker by the marker and the filter line.
QStringList aplicarFiltroPesquisa(QStringList sql, const QString& linhaFiltro);

// Replaces the ordering after the last ORDER BY marker.
QStringList ordenarPesquisa(QStringList sql, const QString& colunaServidor);

} // namespace vorta::sql
