#pragma once
// Old layouts (NOVO_LAYOUT other than 1): registers of fields turned into a
// select list over the layout's data query, whose rows become the printer's
// text. Pure pieces, without a database; the label job runs them.
//
// Every text that comes from the layout's definition enters the statement
// as a quoted literal or a quoted identifier of a column the data query
// really returns, never as SQL of its own.

#include "Valores.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vorta {

struct CampoLayoutAntigo {
    int ordemRegistro = 0;       // the register's ORDEM: the alias X<n>
    bool fixo = false;           // the register's FIXO = 1
    QString tipo;                // "V" column, "U" column as UTF-16 hexadecimal, else constant
    QString formato;             // FORMATO
    std::optional<int> tamanho;  // TAMANHO
    QString conteudo;            // CONTEUDO: the column's name or the constant text
    bool eliminaEspaco = false;  // ELIMINA_ESPACO_VAZIO = 1
};

// One column the data query returns.
struct ColunaDados {
    QString nome;                // as returned by the server
    db::TipoCampo tipo = db::TipoCampo::Desconhecido;
};

// The select expression of one field (with its leading blank where the
// plant's rule has one), or empty when the column's type gives none.
// Raises Erro when a column field names a column the data query lacks.
QString expressaoCampoAntigo(const CampoLayoutAntigo& campo, const QList<ColunaDados>& colunas);

// The statement that renders the layout over the data query (the fields'
// expressions, or "SELECT NULL LINHA" when none gives one, FROM the data
// query as an aliased sub-select). Fixed-width fields pad through
// pkg_layout_exp.rpad, which gives NULL for an empty text as the plant's
// server does.
QString consultaLayoutAntigo(const QList<CampoLayoutAntigo>& campos, const QList<ColunaDados>& colunas,
                             const QString& sqlDados);

// The data query as the body of a sub-select: blanks, comments and ";" after
// its last token are dropped, so a query ending in "-- note" or ";" can't
// swallow or stand before the closing parenthesis.
QString corpoSubconsulta(const QString& sql);

// The lines of the rendered rows, per row: the values of consecutive columns
// of one register (the column's name up to the first "_", so a repeated
// alias X1, X1_1 stays one register) joined without separator, each line
// trimmed. A row of one column gives one line.
QList<QStringList> linhasLayout(const QStringList& nomes, const QList<QVariantList>& linhas);

// The text of the rendered rows: per row, the values of the columns of one
// group (the name up to the first "_") form one line, written trimmed;
// lines are joined without separators, as the plant's work file was read.
// A Unicode layout instead concatenates every value, decoding the columns
// whose name holds "UNICODE" from UTF-16 hexadecimal.
QString textoLayoutAntigo(const QStringList& nomes, const QList<QVariantList>& linhas, bool unicode);

// SQL literals of the rendering.
QString literalSql(const QString& texto);
QString identificadorSql(const QString& nome);

} // namespace vorta
