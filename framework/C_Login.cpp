/*
 * Supplies the password-edit setup and the login dialog's layout. configurarCampoSenha gives an
 * edit its own style proxy, which changes only the mask character, then turns on password echo and
 * removes its context menu. TCF_Login stacks a bold instruction above a form with the user and
 * password edits. Both edits share one size and font, and its texts are set once at construction
 * and again on each language change.
 */
#include "C_Login.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QVBoxLayout>

namespace vorta {

namespace {

// Style proxy whose only change is the password mask character; every other hint goes to the
// proxied style.
class EstiloSenha : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override
    {
        if (h == QStyle::SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(h, o, w, r);
    }
};

} // namespace

void configurarCampoSenha(QLineEdit* edit)
{
    auto* estilo = new EstiloSenha;
    // QWidget::setStyle does not take ownership, so parenting the style to the edit frees it along
    // with the edit.
    estilo->setParent(edit);
    edit->setStyle(estilo);
    edit->setEchoMode(QLineEdit::Password);
    // With no context menu, nothing can be copied from the edit through a menu.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
}

TCF_Login::TCF_Login(QWidget* parent) : TFilter5(parent)
{
    auto* v = new QVBoxLayout(Panel_Cliente);
    v->setContentsMargins(24, 18, 24, 18);
    v->setSpacing(14);
    Label3 = new QLabel(Panel_Cliente);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(visual::fonteNegrito(14));
    v->addWidget(Label3);

    auto* f = new QFormLayout;
    f->setSpacing(12);
    Label1 = new QLabel(Panel_Cliente);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(Panel_Cliente);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label2 = new QLabel(Panel_Cliente);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(Panel_Cliente);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    configurarCampoSenha(Edit2);
    // Gives the user and password edits the same minimum height and width and the same 16-point
    // font, so the two match.
    for (QLineEdit* e : {Edit1, Edit2}) {
        e->setMinimumHeight(44);
        e->setMinimumWidth(280);
        visual::definirTamanhoFonte(e, 16);
    }
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    f->addRow(Label1, Edit1);
    f->addRow(Label2, Edit2);
    v->addLayout(f);
    v->addStretch(1);
    // Tab goes from the user edit to the password edit.
    setTabOrder(Edit1, Edit2);
    traduzirLogin();
}

void TCF_Login::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzirLogin();
    TFilter5::changeEvent(e);
}

void TCF_Login::traduzirLogin()
{
    Label3->setText(tr("Digite o nome e a Senha do Usuário"));
    Label1->setText(tr("Usuário"));
    Label2->setText(tr("Senha"));
}

} // namespace vorta
