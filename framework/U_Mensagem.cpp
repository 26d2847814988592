/*
 * Message dialog for the weighing screens, with two faces chosen at each show. A non-blank Panel1
 * caption shows the Sim / Ok / Não row; a blank caption shows the text label in pnlMsgLinhas with
 * its own Ok. Sim, Ok and btnOkMsg all close with mrOk, while Não, Esc and any other way of
 * closing give mrCancel. exibirMensagem builds a fresh dialog for the lines face and makes it the
 * F_Mensagem global while its modal run lasts. It hands the global back afterwards.
 */
#include "U_Mensagem.h"

#include "Eventos.h"
#include "ServicoSom.h"
#include "Visual.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace vorta {

TF_Mensagem* F_Mensagem = nullptr;

namespace {

// Red message text on the button background colour; both faces use it so they look alike.
void pintarMensagem(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, visual::kVermelhoMensagem);
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    w->setPalette(p);
}

} // namespace

TF_Mensagem::TF_Mensagem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setMinimumSize(760, 222);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFont(visual::fonteNegrito(20));
    pintarMensagem(Panel1);
    SpeedButton2 = visual::botaoGrande(Panel1, QStringLiteral("SpeedButton2"), 200, 58);
    SpeedButton1 = visual::botaoGrande(Panel1, QStringLiteral("SpeedButton1"), 200, 58);
    SpeedButton3 = visual::botaoGrande(Panel1, QStringLiteral("SpeedButton3"), 200, 58);
    // Each button is inserted before the row's last item, which stays at the end; the visible
    // order is Sim, Ok, Não.
    for (QPushButton* b : {SpeedButton2, SpeedButton1, SpeedButton3})
        Panel1->linhaBotoes()->insertWidget(Panel1->linhaBotoes()->count() - 1, b);
    v->addWidget(Panel1, 1);

    pnlMsgLinhas = new QFrame(this);
    pnlMsgLinhas->setObjectName(QStringLiteral("pnlMsgLinhas"));
    pnlMsgLinhas->setFrameShape(QFrame::Panel);
    pnlMsgLinhas->setFrameShadow(QFrame::Raised);
    pnlMsgLinhas->setAutoFillBackground(true);
    pintarMensagem(pnlMsgLinhas);
    auto* lv = new QVBoxLayout(pnlMsgLinhas);
    lv->setContentsMargins(6, 6, 6, 12);
    lblPnlMsg = new QLabel(pnlMsgLinhas);
    lblPnlMsg->setObjectName(QStringLiteral("lblPnlMsg"));
    lblPnlMsg->setTextFormat(Qt::PlainText);
    lblPnlMsg->setAlignment(Qt::AlignCenter);
    lblPnlMsg->setWordWrap(true);
    lblPnlMsg->setMinimumSize(748, 171);
    lblPnlMsg->setFont(visual::fonteNegrito(20));
    lv->addWidget(lblPnlMsg, 1);
    auto* lh = new QHBoxLayout;
    lh->addStretch(1);
    btnOkMsg = visual::botaoGrande(pnlMsgLinhas, QStringLiteral("btnOkMsg"), 200, 58);
    lh->addWidget(btnOkMsg);
    lh->addStretch(1);
    lv->addLayout(lh);
    v->addWidget(pnlMsgLinhas, 1);

    // "&Sim" and "&Não" take the focus away first, so a pending entry ends.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        if (QWidget* f = focusWidget())
            f->clearFocus();
        done(mrOk);
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnOkMsg, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] {
        if (QWidget* f = focusWidget())
            f->clearFocus();
        done(mrCancel);
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = new QAction(this);
    N1->setObjectName(QStringLiteral("N1"));
    N1->setShortcut(QKeySequence(Qt::Key_Escape));
    N1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu1->addAction(N1);
    addAction(N1);
    // Esc clicks Não instead of calling done itself, so it also clears the focus first.
    connect(N1, &QAction::triggered, SpeedButton3, &QPushButton::click);
    F51 = new QAction(this);
    F51->setObjectName(QStringLiteral("F51"));
    F51->setShortcut(QKeySequence(Qt::Key_F5));
    F51->setShortcutContext(Qt::WindowShortcut);
    addAction(F51);
    connect(F51, &QAction::triggered, SpeedButton1, &QPushButton::click);
    traduzir();
}

void TF_Mensagem::reject()
{
    // Closed some other way: the same as "&Não".
    done(mrCancel);
}

void TF_Mensagem::SomErro() { tocarSom(ServicoSom::Som::Erro); }

void TF_Mensagem::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // An empty or all-blank caption means the lines face; for example, a caption of only spaces
    // still shows pnlMsgLinhas.
    const bool umaMensagem = !Panel1->caption().trimmed().isEmpty();
    Panel1->setVisible(umaMensagem);
    pnlMsgLinhas->setVisible(!umaMensagem);
    if (umaMensagem) {
        // Ok is preferred, then Sim, then Não, skipping any button the caller hid.
        for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
            if (b->isVisibleTo(this)) {
                b->setFocus();
                break;
            }
    } else {
        btnOkMsg->setFocus();
    }
    SomErro();
}

void TF_Mensagem::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    QDialog::changeEvent(e);
}

void TF_Mensagem::traduzir()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton2->setText(tr("&Sim"));
    SpeedButton1->setText(tr("&Ok <F5>"));
    SpeedButton3->setText(tr("&Não"));
    btnOkMsg->setText(tr("&Ok <F5>"));
    N1->setText(tr("&Não"));
}

void exibirMensagem(const QString& texto, int tamanhoFonte)
{
    TF_Mensagem* anterior = F_Mensagem;
    auto f = std::make_unique<TF_Mensagem>();
    // F_Mensagem points at this dialog only while it runs; the previous value is kept so it can be
    // put back.
    F_Mensagem = f.get();
    struct Restaurar {
        TF_Mensagem* anterior;
        TF_Mensagem* meu;
        // Restores the previous pointer only if F_Mensagem still names this dialog, so a later
        // dialog that took the global over is not undone. Declared after f, it is destroyed first,
        // so the global is reset before the dialog is deleted, also when an exception leaves the
        // function.
        ~Restaurar()
        {
            if (F_Mensagem == meu)
                F_Mensagem = anterior;
        }
    } restaurar{anterior, f.get()};
    // A blank caption selects the lines face in showEvent; the hide and show set that same state
    // ahead of it.
    f->Panel1->setCaption(QString());
    f->Panel1->hide();
    f->pnlMsgLinhas->show();
    visual::definirTamanhoFonte(f->lblPnlMsg, tamanhoFonte);
    f->lblPnlMsg->setText(texto);
    // Lets pending events run, with input excluded, before the modal loop starts.
    processarSemEntrada();
    f->exec();
}

} // namespace vorta
