#include "U_PesagemDesossaDetalhe.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorta {

TF_PesagemDesossaDetalhe* F_PesagemDesossaDetalhe = nullptr;

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    B_Sair = new QPushButton(this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setAutoDefault(false);
    connect(B_Sair, &QPushButton::clicked, this, &QDialog::reject);
    barra->addWidget(B_Sair);
    barra->addStretch();
    layout->addLayout(barra);
    lblOrdem = new QLabel(this);
    lblOrdem->setObjectName(QStringLiteral("lblOrdem"));
    layout->addWidget(lblOrdem);
    layout->addStretch();
    resize(900, 600);
    traduzir();
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe()
{
    if (F_PesagemDesossaDetalhe == this)
        F_PesagemDesossaDetalhe = nullptr;
}

void TF_PesagemDesossaDetalhe::mostrarOrdem(const QString& texto) { lblOrdem->setText(texto); }

void TF_PesagemDesossaDetalhe::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    QDialog::changeEvent(e);
}

void TF_PesagemDesossaDetalhe::traduzir()
{
    setWindowTitle(tr("Detalhes Entrada Produção"));
    B_Sair->setText(tr("&Sair"));
}

} // namespace vorta
