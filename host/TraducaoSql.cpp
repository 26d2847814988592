/*
 * Rewrites :NAME placeholders into the server's positional $1, $2 markers, copying quoted text,
 * quoted identifiers, comments and dollar-quoted bodies unchanged so a colon inside them is never
 * taken as a parameter. Names are upper-cased and numbered in order of first appearance, and a
 * repeated name reuses its number. The rewritten text is returned as UTF-8 together with the list
 * of names.
 */
#include "TraducaoSql.h"

namespace vorta::db {

namespace {
// Any Unicode letter or digit counts, plus underscore.
bool identificador(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
} // namespace

SqlTraduzido traduzirParametros(const QString& sql)
{
    SqlTraduzido t;
    QString saida;
    saida.reserve(sql.size() + 8);
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // Quoted text and identifiers.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int ini = i++;
            // Backslash escapes apply only in E'...' strings whose E stands alone: in E'it\'s' the
            // \' is skipped, but in ABE'x' the E ends an identifier and the string is ordinary.
            const bool escapes = c == QLatin1Char('\'') && ini > 0
                && (sql[ini - 1] == QLatin1Char('E') || sql[ini - 1] == QLatin1Char('e'))
                && (ini < 2 || !identificador(sql[ini - 2]));
            while (i < n) {
                if (escapes && sql[i] == QLatin1Char('\\')) {
                    i += 2;
                    continue;
                }
                if (sql[i] == c) {
                    // A doubled quote is an embedded quote, so scanning goes on.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            // An unterminated string copies to the end; qMin covers an escape skip that ran past
            // the end.
            saida += QStringView(sql).mid(ini, qMin(i, n) - ini);
            continue;
        }
        // Line comment.
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const int ini = i;
            // The newline itself is left for the main loop to copy.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            saida += QStringView(sql).mid(ini, i - ini);
            continue;
        }
        // Block comment (nested, as the server reads them).
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int ini = i;
            int nivel = 0;
            while (i < n) {
                if (sql[i] == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
                    ++nivel;
                    i += 2;
                } else if (sql[i] == QLatin1Char('*') && i + 1 < n && sql[i + 1] == QLatin1Char('/')) {
                    i += 2;
                    if (--nivel == 0)
                        break;
                } else {
                    ++i;
                }
            }
            saida += QStringView(sql).mid(ini, qMin(i, n) - ini);
            continue;
        }
        // Dollar-quoted text: $$...$$ or $tag$...$tag$.
        if (c == QLatin1Char('$') && (i == 0 || !identificador(sql[i - 1]))) {
            int j = i + 1;
            // Digits are allowed only after the first tag character, so "$1" is not taken as a tag
            // and its '$' is copied as a plain character.
            while (j < n && (sql[j].isLetter() || sql[j] == QLatin1Char('_') || (j > i + 1 && sql[j].isDigit())))
                ++j;
            if (j < n && sql[j] == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                // With no closing tag, the rest of the text is copied as quoted.
                const int fim = sql.indexOf(tag, j + 1);
                const int ate = fim < 0 ? n : fim + int(tag.size());
                saida += QStringView(sql).mid(i, ate - i);
                i = ate;
                continue;
            }
        }
        if (c == QLatin1Char(':')) {
            // "::" casts and ":=" assignments stay as they are.
            if (i + 1 < n && (sql[i + 1] == QLatin1Char(':') || sql[i + 1] == QLatin1Char('='))) {
                saida += sql[i];
                saida += sql[i + 1];
                i += 2;
                continue;
            }
            if (i + 1 < n && identificador(sql[i + 1]) && (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
                int j = i + 1;
                while (j < n && identificador(sql[j]))
                    ++j;
                const QString nome = sql.mid(i + 1, j - i - 1).toUpper();
                // "a = :cod OR b = :COD" gives $1 twice and the single name COD.
                int idx = int(t.nomes.indexOf(nome));
                if (idx < 0) {
                    t.nomes.append(nome);
                    idx = int(t.nomes.size()) - 1;
                }
                saida += QLatin1Char('$');
                saida += QString::number(idx + 1);
                i = j;
                continue;
            }
        }
        // Anything else, including a ':' not followed by an identifier character, is copied as it
        // is.
        saida += c;
        ++i;
    }
    t.texto = saida.toUtf8();
    return t;
}

} // namespace vorta::db
