/*
 * Builds a plain dialog with an order table and an exit button that rejects it, and rewrites its
 * captions whenever the application language changes.
 */
#include "U_PesagemDesossa.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vorta {

TF_PesagemDesossa* F_PesagemDesossa = nullptr;

TF_PesagemDesossa::TF_PesagemDesossa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    auto* layout = new QVBoxLayout(this);
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(cxGrid1);
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    B_Sair = new QPushButton(this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    connect(B_Sair, &QPushButton::clicked, this, &QDialog::reject);
    barra->addWidget(B_Sair);
    layout->addLayout(barra);
    resize(1024, 700);
    // Captions are written only in traduzir, here once and again on each LanguageChange.
    traduzir();
}

void TF_PesagemDesossa::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    // The base class still receives every change event, the language change included.
    QDialog::changeEvent(e);
}

void TF_PesagemDesossa::traduzir()
{
    setWindowTitle(tr("Entrada Produção"));
    B_Sair->setText(tr("&Sair"));
}

} // namespace vorta
