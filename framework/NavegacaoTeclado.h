#pragma once
// Enter walks the fields: the shared rules of the base forms.

class QAbstractItemView;
class QWidget;

namespace vorta {

enum class RegraEnter {
    // List and record screens: a multi-line text keeps its Enter (new line);
    // with nothing focused the walk starts at the first field.
    Formulario,
    // Small dialogs: multi-line texts walk on too; with nothing focused
    // nothing happens; an error while leaving a field is ignored.
    Filtro,
};

// Applies the Enter rule of a form to the focused control. Returns true when
// the key is used up; on a data grid the column moves and the key goes on.
bool tratarEnter(QWidget* formulario, QWidget* foco, RegraEnter regra);

// The data grid a control belongs to (the grid itself or its cell editor).
QAbstractItemView* gradeDe(QWidget* controle, QWidget* formulario);

// Moves the grid's current column one to the right, from the last visible
// column back to the first; the row stays.
void proximaColuna(QAbstractItemView* grade);

// Focuses the control after this one in the form's tab order (wrapping),
// or the first one when none is given.
void focarProximo(QWidget* formulario, QWidget* controle);

} // namespace vorta
