/*
 * Builds the pieces every base form shares. criarBarraFerramentas makes the white tool bar panel
 * and returns its parts in a BarraFerramentas; botaoBarra and adicionarDivisor then add to that
 * bar's button row, so the bar has to be created before either is called. montarBarraECliente
 * stacks the bar above a client panel that takes the rest of the form. The remaining helpers set
 * fonts and maximise a form.
 */
#include "Visual.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta::visual {

BarraFerramentas criarBarraFerramentas(QWidget* formulario)
{
    BarraFerramentas b;
    b.Panel_ToolBar = new QFrame(formulario);
    b.Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    // Without auto-fill the white Window colour of the palette would not be painted behind the
    // bar.
    b.Panel_ToolBar->setAutoFillBackground(true);
    QPalette p = b.Panel_ToolBar->palette();
    p.setColor(QPalette::Window, Qt::white);
    b.Panel_ToolBar->setPalette(p);
    // 72 pixels less the 5-pixel top strip and the 3-pixel bottom line leave 64 for the button
    // row, enough for the 58-pixel buttons.
    b.Panel_ToolBar->setFixedHeight(kAlturaBarra);

    auto* v = new QVBoxLayout(b.Panel_ToolBar);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    b.Panel_TopToolBar = new QFrame(b.Panel_ToolBar);
    b.Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    b.Panel_TopToolBar->setFixedHeight(5);
    v->addWidget(b.Panel_TopToolBar);

    b.ToolBar1 = new QWidget(b.Panel_ToolBar);
    b.ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* h = new QHBoxLayout(b.ToolBar1);
    h->setContentsMargins(4, 0, 4, 0);
    h->setSpacing(2);
    // This stretch is the row's last item from here on; the inserts below rely on it.
    h->addStretch(1);
    b.botoes = h;
    // Stretch factor 1 gives the button row all the height the fixed strip and line do not take.
    v->addWidget(b.ToolBar1, 1);

    b.Bevel_Panel = new QFrame(b.Panel_ToolBar);
    b.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    b.Bevel_Panel->setFrameShape(QFrame::HLine);
    b.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    b.Bevel_Panel->setFixedHeight(3);
    v->addWidget(b.Bevel_Panel);
    return b;
}

QToolButton* botaoBarra(const BarraFerramentas& barra, const QString& nome, QStyle* estilo, int icone)
{
    auto* bt = new QToolButton(barra.ToolBar1);
    bt->setObjectName(nome);
    bt->setAutoRaise(true);
    bt->setFocusPolicy(Qt::NoFocus);
    bt->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The int is cast to QStyle::StandardPixmap, so callers pass one of that enum's values.
    bt->setIcon(estilo->standardIcon(QStyle::StandardPixmap(icone)));
    bt->setIconSize(QSize(24, 24));
    bt->setMinimumSize(kLarguraBotaoBarra, kAlturaBotaoBarra);
    bt->setFont(fonteNegrito(11));
    QPalette p = bt->palette();
    p.setColor(QPalette::ButtonText, kAzulMarinho);
    p.setColor(QPalette::WindowText, kAzulMarinho);
    bt->setPalette(p);
    // Before the stretch that keeps the buttons on the left.
    barra.botoes->insertWidget(barra.botoes->count() - 1, bt);
    return bt;
}

void adicionarDivisor(const BarraFerramentas& barra, const QString& nome)
{
    auto* d = new QFrame(barra.ToolBar1);
    d->setObjectName(nome);
    d->setFrameShape(QFrame::VLine);
    d->setFrameShadow(QFrame::Sunken);
    d->setFixedWidth(8);
    // Same position rule as the buttons, so a divider sits between whatever was added before and
    // after it.
    barra.botoes->insertWidget(barra.botoes->count() - 1, d);
}

QPushButton* botaoGrande(QWidget* pai, const QString& nome, int largura, int altura)
{
    auto* b = new QPushButton(pai);
    b->setObjectName(nome);
    // With autoDefault off, the button does not become the dialog's default just by taking the
    // focus, so Enter does not press it unless it is set as default elsewhere.
    b->setAutoDefault(false);
    b->setMinimumSize(largura, altura);
    b->setFont(fonteNegrito(16));
    return b;
}

QFont fonteNegrito(int pontos)
{
    // A default-constructed QFont starts from the application font, so only the size and weight
    // differ.
    QFont f;
    f.setPointSize(pontos);
    f.setBold(true);
    return f;
}

void definirTamanhoFonte(QWidget* w, int pontos)
{
    // A null widget or a size of zero or less leaves the font as it was.
    if (!w || pontos <= 0)
        return;
    QFont f = w->font();
    f.setPointSize(pontos);
    w->setFont(f);
}

void aplicarFonteFormulario(QWidget* formulario)
{
    QFont f = formulario->font();
    // Only the size changes; child widgets that set no font of their own inherit it through Qt's
    // font propagation.
    f.setPointSize(kFonteFormulario);
    formulario->setFont(f);
}

QWidget* montarBarraECliente(QWidget* formulario, const BarraFerramentas& barra)
{
    // The layout is installed on the form itself, so the form must not already have one.
    auto* v = new QVBoxLayout(formulario);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(barra.Panel_ToolBar);
    auto* cliente = new QWidget(formulario);
    cliente->setObjectName(QStringLiteral("Panel_Cliente"));
    // Stretch factor 1 gives the client panel all the height below the fixed 72-pixel bar.
    v->addWidget(cliente, 1);
    return cliente;
}

void maximizar(QWidget* formulario)
{
    // A form that is not yet on a screen has no screen; it then skips the geometry step and only
    // gets the maximised flag.
    if (QScreen* monitor = formulario->screen())
        formulario->setGeometry(monitor->availableGeometry());
    // OR-ing keeps whatever other state flags the window already has.
    formulario->setWindowState(formulario->windowState() | Qt::WindowMaximized);
}

} // namespace vorta::visual
