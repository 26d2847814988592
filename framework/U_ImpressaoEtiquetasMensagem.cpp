/*
 * Label-printing question in a borderless dialog with Sim, Não and OK buttons. Each button stores
 * its answer in resultado before closing. Sim and OK both close with mrOk, so callers tell them
 * apart only by resultado. Não, Esc and every other way of closing go through nao and end with
 * mrCancel. When shown, the dialog focuses the first visible button and plays the error sound; a
 * language change retranslates the captions.
 */
#include "U_ImpressaoEtiquetasMensagem.h"

#include "ServicoSom.h"
#include "Visual.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorta {

TF_ImpressaoEtiquetasMensagem* F_ImpressaoEtiquetasMensagem = nullptr;

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setMinimumSize(896, 130);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFont(visual::fonteNegrito(18));
    QPalette p = Panel1->palette();
    p.setColor(QPalette::WindowText, visual::kVermelhoMensagem);
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    Panel1->setPalette(p);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    static_cast<QVBoxLayout*>(Panel1->layout())->insertWidget(1, Label1);
    SpeedButton2 = visual::botaoGrande(Panel1, QStringLiteral("SpeedButton2"), 180, 58);
    SpeedButton3 = visual::botaoGrande(Panel1, QStringLiteral("SpeedButton3"), 180, 58);
    SpeedButton1 = visual::botaoGrande(Panel1, QStringLiteral("SpeedButton1"), 180, 58);
    // Each button goes in just before the row's last item, so that item stays at the end and the
    // buttons keep the order Sim, Não, OK.
    for (QPushButton* b : {SpeedButton2, SpeedButton3, SpeedButton1})
        Panel1->linhaBotoes()->insertWidget(Panel1->linhaBotoes()->count() - 1, b);
    v->addWidget(Panel1);

    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        // Clearing the focus first lets whatever widget held it finish its entry before the dialog
        // closes.
        if (QWidget* f = focusWidget())
            f->clearFocus();
        resultado = mrYes;
        done(mrOk);
    });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { nao(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        resultado = mrOk;
        done(mrOk);
    });
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = new QAction(this);
    N1->setObjectName(QStringLiteral("N1"));
    N1->setShortcut(QKeySequence(Qt::Key_Escape));
    N1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu1->addAction(N1);
    // The action is added to the dialog as well as to the menu, so Esc works whenever the dialog
    // window is active, not only from the popup.
    addAction(N1);
    connect(N1, &QAction::triggered, this, [this] { nao(); });
    traduzir();
}

void TF_ImpressaoEtiquetasMensagem::nao()
{
    if (QWidget* f = focusWidget())
        f->clearFocus();
    resultado = mrNo;
    QDialog::done(mrCancel);
}

// Routing reject through nao makes a window close, or any other reject, report Não just like the
// button.
void TF_ImpressaoEtiquetasMensagem::reject() { nao(); }

void TF_ImpressaoEtiquetasMensagem::SomErro() { tocarSom(ServicoSom::Som::Erro); }

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The focus goes to Sim, then OK, then Não, whichever comes first; isVisibleTo skips buttons
    // the caller hid, even before the dialog is on screen.
    for (QPushButton* b : {SpeedButton2, SpeedButton1, SpeedButton3})
        if (b->isVisibleTo(this)) {
            b->setFocus();
            break;
        }
    SomErro();
}

void TF_ImpressaoEtiquetasMensagem::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    QDialog::changeEvent(e);
}

void TF_ImpressaoEtiquetasMensagem::traduzir()
{
    SpeedButton2->setText(tr("&Sim"));
    SpeedButton3->setText(tr("&Não"));
    SpeedButton1->setText(tr("&OK"));
    N1->setText(tr("&Não"));
}

} // namespace vorta
