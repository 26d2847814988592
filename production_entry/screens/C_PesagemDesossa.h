#pragma once
// Layout of the production-entry screen: tool bar, line/process/date
// filters, status boxes, the banded order grid and the order's remarks.
// The behaviour is TF_PesagemDesossa's.

#include "C_Consult_Form5.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class QVBoxLayout;

namespace vorta {

namespace entrada {
class CabecalhoBandas;
class RodapeSomas;
} // namespace entrada

class TCF_PesagemDesossa : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TCF_PesagemDesossa(QWidget* parent = nullptr);

    // Tool bar (B_Sair, B_Localiza, b_detalhe, b_imprime and b_grafico come
    // from the consultation base).
    QFrame* pnlIniciar = nullptr;
    QPushButton* btnIniciar = nullptr;
    QFrame* pnlParar = nullptr;
    QPushButton* btnParar = nullptr;
    QWidget* divisor1 = nullptr;
    QWidget* divisor2 = nullptr;
    QToolButton* B_Encerra = nullptr;
    QToolButton* B_EncerrarOP = nullptr;

    // Filters.
    QFrame* pnlFiltro = nullptr;
    QLabel* lblLinha = nullptr;
    QComboBox* DBLookupComboBox2 = nullptr;
    QLabel* lblProcesso = nullptr;
    QComboBox* cmbProcessos = nullptr;
    QLabel* lblData = nullptr;
    QDateEdit* AdrockDateTimeEdit1 = nullptr;
    QLabel* lblTerminal = nullptr;
    QLabel* txtTerminal = nullptr;
    QFrame* pnlFiltraSituacao = nullptr;
    QLabel* lblSituacao = nullptr;
    QCheckBox* chkProgramada = nullptr;
    QCheckBox* chkIniciado = nullptr;
    QCheckBox* chkEncerrada = nullptr;

    // Grid and remarks.
    QTreeView* cxGrid1 = nullptr;
    entrada::CabecalhoBandas* cxGrid1Bandas = nullptr;
    entrada::RodapeSomas* cxGrid1Rodape = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;

    // Colour legend (kept hidden).
    QFrame* pnlLegenda = nullptr;
    QLabel* lblLegenda = nullptr;
    QLabel* lblLegendaProgramada = nullptr;
    QLabel* lblLegendaIniciada = nullptr;
    QLabel* lblLegendaFinalizada = nullptr;

    // Tool bar controls in their current order, left to right.
    QList<QWidget*> ordemBarra() const;

protected:
    void changeEvent(QEvent* e) override;
    // Puts the tool bar's controls in this order; controls not named follow
    // in their current order.
    void ordenarBarra(const QList<QWidget*>& primeiros);
    // Filter rows: the process row is shown or not; the date follows it.
    void disporFiltros(bool comProcesso);
    QGridLayout* m_filtros = nullptr;
    QBoxLayout* m_barra = nullptr;
    QVBoxLayout* m_raiz = nullptr;

private:
    void traduzir();
};

} // namespace vorta
