/*
 * Enter-key navigation shared by the base forms. tratarEnter picks per rule between moving a data
 * grid's column, leaving Enter to a multi-line editor, and moving the focus with focarProximo.
 * gradeDe finds the grid a control sits in.
 */
#include "NavegacaoTeclado.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace vorta {

QAbstractItemView* gradeDe(QWidget* controle, QWidget* formulario)
{
    // The walk stops at the form, so a grid enclosing the form is never returned.
    for (QWidget* w = controle; w && w != formulario; w = w->parentWidget())
        if (auto* v = qobject_cast<QAbstractItemView*>(w))
            return v;
    return nullptr;
}

void proximaColuna(QAbstractItemView* grade)
{
    QAbstractItemModel* m = grade->model();
    if (!m || m->rowCount() == 0 || m->columnCount() == 0)
        return;
    auto* tabela = qobject_cast<QTableView*>(grade);
    const QModelIndex atual = grade->currentIndex();
    const int linha = atual.isValid() ? atual.row() : 0;
    const int n = m->columnCount();
    // -1 makes the first step land on column 0 when there is no current index.
    int coluna = atual.isValid() ? atual.column() : -1;
    // At most n steps; with 3 columns, current column 2 and column 0 hidden, the walk goes 2→0
    // (hidden)→1 and stops.
    for (int i = 0; i < n; ++i) {
        coluna = (coluna + 1) % n;
        if (!tabela || !tabela->isColumnHidden(coluna))
            break;
    }
    grade->setCurrentIndex(m->index(linha, coluna));
}

void focarProximo(QWidget* formulario, QWidget* controle)
{
    QWidget* inicio = controle ? controle : formulario;
    QWidget* w = inicio;
    do {
        // The focus chain wraps around; the loop ends when it is back at its start.
        w = w->nextInFocusChain();
        if (w != formulario && formulario->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
            && w->isVisibleTo(formulario) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    } while (w && w != inicio);
}

bool tratarEnter(QWidget* formulario, QWidget* foco, RegraEnter regra)
{
    if (!foco) {
        if (regra == RegraEnter::Filtro)
            return false;
        focarProximo(formulario, nullptr);
        return true;
    }
    if (QAbstractItemView* grade = gradeDe(foco, formulario)) {
        proximaColuna(grade);
        // The key is not used up, so the grid still receives Enter.
        return false;
    }
    if (regra == RegraEnter::Formulario && (qobject_cast<QTextEdit*>(foco) || qobject_cast<QPlainTextEdit*>(foco)))
        return false;
    if (regra == RegraEnter::Filtro) {
        try {
            // Leaving a field can throw from its focus-out handling; under this rule the error is
            // swallowed.
            focarProximo(formulario, foco);
        } catch (...) {
            // A field that refuses its value keeps the focus; Enter says no more.
        }
        return true;
    }
    focarProximo(formulario, foco);
    return true;
}

} // namespace vorta
