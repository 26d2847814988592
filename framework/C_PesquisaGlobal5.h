#pragma once
// TF_PesquisaGlobal5: the shared search dialog ("Pesquisa "). A screen hands
// it a SELECT of its own; the operator filters the rows by one column (the
// typed text always travels as a bound parameter), sorts them by a column
// title and picks one; the dialog returns one column of the chosen row.

#include "C_Global_Form5.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace vorta {

namespace db {
class Query;
}
class TDBGrid;

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Localiza = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QComboBox* ComboBox1 = nullptr; // columns
    QComboBox* ComboBox2 = nullptr; // operators
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    db::Query* Query = nullptr;
    QMenu* PopupMenu1 = nullptr; // the grid's
    QAction* Localizar1 = nullptr; // F3
    QAction* OK1 = nullptr;        // Enter
    QAction* Cancela1 = nullptr;   // Esc
    QMenu* PopupMenu2 = nullptr;   // the search text's
    QAction* Localizar2 = nullptr; // Enter

    // Shows the rows of the statement and returns, in `resultado`, the value
    // of column `colunaResultado` (1-based) of the chosen row, or null.
    // `colunaOrdem` (as the server spells it) orders the first list;
    // `operadorPadrao` and `colunaPadrao` are 1-based.
    void Open(const QString& comando, int colunaResultado, QVariant& resultado, const QString& colunaOrdem = QString(),
              pgStyle estilo = pgWordSearch, int operadorPadrao = 1, int colunaPadrao = 1);
    // The same for a statement with :NAME parameters: each value is bound
    // (and stays bound while the operator filters and sorts). The name
    // PESQUISA is the dialog's own.
    void Open(const QString& comando, const QList<QPair<QString, QVariant>>& parametros, int colunaResultado,
              QVariant& resultado, const QString& colunaOrdem = QString(), pgStyle estilo = pgWordSearch,
              int operadorPadrao = 1, int colunaPadrao = 1);

    // Shows or hides the search panel and fills its lists.
    void configurarPainel(pgStyle estilo, const QStringList& campos, int operadorPadrao, int colunaPadrao);

    void B_LocalizaClick();
    void B_OKClick();
    void B_CancelaClick();
    void CliqueTitulo(int coluna);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
    bool m_painelEmUso = false;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

} // namespace vorta
