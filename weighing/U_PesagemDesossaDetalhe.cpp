/*
 * Builds the order detail window: a label in the client panel above a stretch, and a title from tr
 * that is set at construction and again on each language change. It also keeps a global pointer,
 * which the destructor clears only while that pointer still names this window.
 */
#include "U_PesagemDesossaDetalhe.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vorta {

TF_PesagemDesossaDetalhe* F_PesagemDesossaDetalhe = nullptr;

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    auto* layout = new QVBoxLayout(Panel_Cliente);
    lblOrdem = new QLabel(Panel_Cliente);
    lblOrdem->setObjectName(QStringLiteral("lblOrdem"));
    layout->addWidget(lblOrdem);
    layout->addStretch();
    resize(900, 600);
    traduzir();
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe()
{
    // Another instance may have replaced the global by now, and in that case it is left alone.
    if (F_PesagemDesossaDetalhe == this)
        F_PesagemDesossaDetalhe = nullptr;
}

void TF_PesagemDesossaDetalhe::mostrarOrdem(const QString& texto) { lblOrdem->setText(texto); }

void TF_PesagemDesossaDetalhe::changeEvent(QEvent* e)
{
    TF_DetailGrid5::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        traduzir();
}

void TF_PesagemDesossaDetalhe::traduzir()
{
    setWindowTitle(tr("Detalhes Entrada Produção"));
}

} // namespace vorta
