/*
 * Builds the common base of screens: a resizable window with an exit button in the tool bar and an
 * Esc action, also offered in a right-click menu, that clicks that button. A keyboard preview sees
 * keys before the focused control so that Enter can walk the fields. Because Esc goes through
 * B_Sair's click, a descendant that redefines B_SairClick changes both ways of leaving.
 */
#include "C_Form5.h"

#include "Eventos.h"
#include "NavegacaoTeclado.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace vorta {

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    B_Sair = visual::botaoBarra(barra(), QStringLiteral("B_Sair"), style(), QStyle::SP_DialogCloseButton);
    // The lambda calls the virtual B_SairClick, so a descendant's redefinition runs on the
    // button's click.
    ligar(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = new QAction(this);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu3->addAction(Sair1);
    // The action is added to the window itself as well as to the menu, so its Esc short-cut works
    // while the menu is closed.
    addAction(Sair1);
    ligar(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu3->popup(mapToGlobal(p)); });

    // The lambda forwards to the virtual FormKeyPress, so descendants that override it get every
    // key first; a true return swallows the key.
    m_teclado = new PreVisualizacaoTeclado(this, [this](QKeyEvent* e, QWidget* foco) { return FormKeyPress(e, foco); });
    // Runs after B_Sair and Sair1 exist, because it writes their texts.
    traduzirSingle();

    // The screen that opens this one repaints before this one is built;
    // input waits (see processarSemEntrada).
    processarSemEntrada();
}

void TF_Single_Form5::B_SairClick() { close(); }

// click() emits clicked, so Esc reaches whatever B_SairClick a descendant defines.
void TF_Single_Form5::Sair1Click() { B_Sair->click(); }

bool TF_Single_Form5::FormKeyPress(QKeyEvent* tecla, QWidget* foco)
{
    // Keys other than Enter return false and go on to the focused control untouched.
    if (!teclaEnter(tecla))
        return false;
    return tratarEnter(this, foco, RegraEnter::Formulario);
}

void TF_Single_Form5::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzirSingle();
    TF_Global_Form5::changeEvent(e);
}

// Called from the constructor and again on every LanguageChange.
void TF_Single_Form5::traduzirSingle()
{
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

} // namespace vorta
