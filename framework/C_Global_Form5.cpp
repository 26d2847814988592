#include "C_Global_Form5.h"

#include "Eventos.h"

#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>

namespace vorta {

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent)
{
    visual::aplicarFonteFormulario(this);
    m_barra = visual::criarBarraFerramentas(this);
    Panel_ToolBar = m_barra.Panel_ToolBar;
    Panel_TopToolBar = m_barra.Panel_TopToolBar;
    ToolBar1 = m_barra.ToolBar1;
    Bevel_Panel = m_barra.Bevel_Panel;
    Panel_Cliente = visual::montarBarraECliente(this, m_barra);
    traduzirGlobal();
}

void TF_Global_Form5::done(int resultado)
{
    bool fechar = false;
    executarProtegido(this, [&] { fechar = FormCloseQuery(); });
    // A close query that failed (an error while saving, say) keeps the form.
    if (!fechar)
        return;
    QDialog::done(resultado);
}

void TF_Global_Form5::reject() { done(mrCancel); }

void TF_Global_Form5::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzirGlobal();
    QDialog::changeEvent(e);
}

void TF_Global_Form5::traduzirGlobal()
{
    // Only the default caption follows the language here; descendants
    // translate their own.
    if (windowTitle().isEmpty() || windowTitle() == m_tituloPadrao) {
        m_tituloPadrao = tr("<Inserir um Título>");
        setWindowTitle(m_tituloPadrao);
    }
}

} // namespace vorta
