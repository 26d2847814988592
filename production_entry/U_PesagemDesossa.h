#pragma once
// The production-entry screen: the orders of a line and date.

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace vorta {

class TF_PesagemDesossa : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget* parent = nullptr);

    QTableView* cxGrid1 = nullptr;
    QPushButton* B_Sair = nullptr;

protected:
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
};

// The most recently created production-entry screen.
extern TF_PesagemDesossa* F_PesagemDesossa;

} // namespace vorta
