#pragma once
// Display masks of the plant's reports and grids ("#,##0.000",
// "#,0.000;-#,0.000", "##,###,##0.000", quoted literals): one formatter for
// all of them. Values arrive as decimal text (as the server sends numeric)
// so a weight is rounded once, exactly, and never passes through a double.
//
// Mask rules: up to three sections (positive;negative;zero); a negative
// value formatted by a negative section gets no minus of its own. '0' is a
// digit always shown, '#' one shown when significant; the first '.' places
// the decimal separator; a ',' anywhere in the integer part turns on
// thousands grouping. Text in single or double quotes is copied as is, before
// or after the number. Rounding is half away from zero. Separators are the
// process's number format (the default locale).

#include <QChar>
#include <QString>

namespace vorta::formato {

// decimal: "-1234.5", "0.125", "17" (a leading '+' or spaces are accepted).
// Text that is no number comes back unchanged.
QString numero(const QString& decimal, const QString& mascara);
QString numero(double valor, const QString& mascara);
QString numero(qint64 valor, const QString& mascara);
// Integer grams as kilograms ("1234567" g -> "1234.567").
QString gramasParaDecimal(qint64 gramas);

// The same with explicit separators (tests, fixed-format output).
QString numero(const QString& decimal, const QString& mascara, QChar separadorDecimal, QChar separadorMilhar);

} // namespace vorta::formato
