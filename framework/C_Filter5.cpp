/*
 * Implements the small OK/Cancel dialog. The constructor builds the shared tool bar layout with
 * two buttons and installs a key preview that sends keys to FormKeyPress. traduzirFilter sets the
 * captions, at creation and on each language change. Both buttons take focus from the focused
 * control before ending the dialog with mrOk or mrCancel. reject, reached by Escape and the
 * window's close button, ends with mrCancel without clearing focus.
 */
#include "C_Filter5.h"

#include "Eventos.h"
#include "NavegacaoTeclado.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

TFilter5::TFilter5(QWidget* parent) : QDialog(parent)
{
    visual::aplicarFonteFormulario(this);
    m_barra = visual::criarBarraFerramentas(this);
    Panel_ToolBar = m_barra.Panel_ToolBar;
    Panel_TopToolBar = m_barra.Panel_TopToolBar;
    ToolBar1 = m_barra.ToolBar1;
    Bevel_Panel = m_barra.Bevel_Panel;
    Panel_Cliente = visual::montarBarraECliente(this, m_barra);

    SpeedButton2 = visual::botaoBarra(m_barra, QStringLiteral("SpeedButton2"), style(), QStyle::SP_DialogOkButton);
    SpeedButton1 = visual::botaoBarra(m_barra, QStringLiteral("SpeedButton1"), style(), QStyle::SP_DialogCancelButton);
    ligar(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    ligar(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    m_teclado = new PreVisualizacaoTeclado(this, [this](QKeyEvent* e, QWidget* foco) { return FormKeyPress(e, foco); });
    traduzirFilter();
}

void TFilter5::removerFoco()
{
    // With no focused control nothing happens.
    if (QWidget* f = focusWidget())
        f->clearFocus();
}

void TFilter5::SpeedButton2Click()
{
    // Focus is removed before done, so the last field's focus-out handling runs before the caller
    // reads the result.
    removerFoco();
    done(mrOk);
}

void TFilter5::SpeedButton1Click()
{
    removerFoco();
    done(mrCancel);
}

void TFilter5::reject() { done(mrCancel); }

bool TFilter5::FormKeyPress(QKeyEvent* tecla, QWidget* foco)
{
    if (!teclaEnter(tecla))
        return false;
    return tratarEnter(this, foco, RegraEnter::Filtro);
}

void TFilter5::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzirFilter();
    QDialog::changeEvent(e);
}

void TFilter5::traduzirFilter()
{
    SpeedButton2->setText(tr("&OK"));
    SpeedButton1->setText(tr("&Cancela"));
}

} // namespace vorta
