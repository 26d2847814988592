/*
 * Lays out the weighing warning. It hides the inherited tool bar, so only the Esc action of the
 * base remains. The client area holds a word-wrapped, centred red label over a row of two large
 * buttons kept in the middle by stretches on both sides. The texts are set at construction and
 * again on each language change.
 */
#include "C_MensagensPesagemDesossa.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorta {

TCF_MensagensPesagemDesossa::TCF_MensagensPesagemDesossa(QWidget* parent) : TF_Single_Form5(parent)
{
    // With the tool bar hidden, the base's B_Sair is not shown; Esc still clicks it through Sair1.
    Panel_ToolBar->hide();
    setMinimumSize(640, 300);
    auto* v = new QVBoxLayout(Panel_Cliente);
    v->setContentsMargins(18, 18, 18, 18);
    v->setSpacing(18);
    Label1 = new QLabel(Panel_Cliente);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The message is shown literally, so a text that contains markup is not rendered as rich text.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(visual::fonteNegrito(20));
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, visual::kVermelho);
    Label1->setPalette(p);
    // Stretch factor 1 lets the label take the spare height, so the buttons stay at the bottom.
    v->addWidget(Label1, 1);
    auto* h = new QHBoxLayout;
    h->setSpacing(24);
    // Stretches on both sides keep the two 217×58 buttons centred together.
    h->addStretch(1);
    B_Continuar = visual::botaoGrande(Panel_Cliente, QStringLiteral("B_Continuar"), 217, 58);
    B_Cancelar = visual::botaoGrande(Panel_Cliente, QStringLiteral("B_Cancelar"), 217, 58);
    h->addWidget(B_Continuar);
    h->addWidget(B_Cancelar);
    h->addStretch(1);
    v->addLayout(h);
    traduzirLayout();
}

void TCF_MensagensPesagemDesossa::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzirLayout();
    TF_Single_Form5::changeEvent(e);
}

void TCF_MensagensPesagemDesossa::traduzirLayout()
{
    // The caption is set here, so it replaces the base's default caption.
    setWindowTitle(tr("Mensagem"));
    B_Continuar->setText(tr("&Continuar"));
    B_Continuar->setToolTip(tr("Liberação para Aceitar o Peso"));
    B_Cancelar->setText(tr("Cancela&r"));
    B_Cancelar->setToolTip(tr("Fecha a Janela"));
}

} // namespace vorta
