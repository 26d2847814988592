#pragma once
// TF_Consult_Form5: list screens. Adds the search, details, print and chart
// buttons, and sorting a data grid by clicking a column title.

#include "C_Form5.h"

class QPrintDialog;
class QTableView;

namespace vorta {

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QToolButton* B_Localiza = nullptr;
    QToolButton* b_detalhe = nullptr;
    QToolButton* b_imprime = nullptr;
    QToolButton* b_grafico = nullptr;
    // The printer dialog, made the first time it is asked for.
    QPrintDialog* PrintDialog1();

    // Takes the focus from every control so that a pending entry is
    // finished before a descendant searches.
    virtual void B_LocalizaClick();
    // Sorts the grid's query by the clicked column.
    void CliqueTitulo(QTableView* grade, int coluna);
    // Makes the grid's titles sort it.
    void ligarCliqueTitulo(QTableView* grade);

protected:
    void changeEvent(QEvent* e) override;

private:
    void traduzirConsult();
    QPrintDialog* m_printDialog = nullptr;
};

} // namespace vorta
