/*
 * Standard message dialog: bold red text in a sunken panel above Sim, Ok and Não, which close with
 * mrYes, mrOk and mrNo. Closing it any other way gives mrCancel. exibirMensagemPadrao shows it
 * with only Ok, owns it for the length of the modal run and deletes it on return.
 */
#include "U_MensagemPadrao.h"

#include "Eventos.h"
#include "ServicoSom.h"
#include "Visual.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace vorta {

TF_MensagemPadrao::TF_MensagemPadrao(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setMinimumSize(710, 295);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 14, 14, 14);
    v->setSpacing(14);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    auto* pv = new QVBoxLayout(Panel1);
    lblMsg = new QLabel(Panel1);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    lblMsg->setMinimumSize(682, 200);
    lblMsg->setFont(visual::fonteNegrito(20));
    QPalette p = lblMsg->palette();
    p.setColor(QPalette::WindowText, visual::kVermelho);
    lblMsg->setPalette(p);
    pv->addWidget(lblMsg);
    v->addWidget(Panel1, 1);

    auto* h = new QHBoxLayout;
    h->setSpacing(20);
    h->addStretch(1);
    btnSim = visual::botaoGrande(this, QStringLiteral("btnSim"), 180, 58);
    btnOk = visual::botaoGrande(this, QStringLiteral("btnOk"), 180, 58);
    btnNao = visual::botaoGrande(this, QStringLiteral("btnNao"), 180, 58);
    // Ok is the default button, so Enter in the dialog closes it with mrOk.
    btnOk->setDefault(true);
    btnOk->setAutoDefault(true);
    for (QPushButton* b : {btnSim, btnOk, btnNao})
        h->addWidget(b);
    h->addStretch(1);
    v->addLayout(h);
    connect(btnSim, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(mrNo); });
    traduzir();
}

// Esc or the title-bar close give mrCancel, which differs from Não's mrNo.
void TF_MensagemPadrao::reject() { done(mrCancel); }

void TF_MensagemPadrao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The sound plays on every show while DisparaSomErro is true, so the flag must be set before
    // exec.
    if (DisparaSomErro)
        tocarSom(ServicoSom::Som::Erro);
    // Not yet modal here: input queued now would reach the screen behind.
    processarSemEntrada();
}

void TF_MensagemPadrao::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    QDialog::changeEvent(e);
}

void TF_MensagemPadrao::traduzir()
{
    setWindowTitle(tr("Mensagem"));
    btnSim->setText(tr("&Sim"));
    btnOk->setText(tr("Ok"));
    btnNao->setText(tr("&Não"));
}

void exibirMensagemPadrao(const QString& texto, int tamanhoFonte, bool disparaSomErro)
{
    auto f = std::make_unique<TF_MensagemPadrao>();
    visual::definirTamanhoFonte(f->lblMsg, tamanhoFonte);
    // Trimmed so that leading or trailing blanks do not shift the centred text.
    f->lblMsg->setText(texto.trimmed());
    f->DisparaSomErro = disparaSomErro;
    // Only Ok stays, so the dialog ends with mrOk from the button or Enter, or with mrCancel from
    // Esc; the result is not returned to the caller.
    f->btnSim->hide();
    f->btnNao->hide();
    f->btnOk->show();
    // Focus set before the window is shown goes to the button once the window becomes active.
    f->btnOk->setFocus();
    f->exec();
}

} // namespace vorta
