#pragma once
// The weighing screen of one order. It reads the production-entry screen's
// selected line, order, date, terminal and place through F_PesagemDesossa
// while it is shown modally.

#include "C_DetailGrid5.h"

class QLabel;

namespace vorta {

class TF_PesagemDesossaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_PesagemDesossaDetalhe(QWidget* parent = nullptr);
    ~TF_PesagemDesossaDetalhe() override;

    QLabel* lblOrdem = nullptr;

    // The order being weighed, as the production-entry screen selected it.
    void mostrarOrdem(const QString& texto);

protected:
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
};

extern TF_PesagemDesossaDetalhe* F_PesagemDesossaDetalhe;

} // namespace vorta
