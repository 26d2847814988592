#pragma once
// The look shared by every screen: the white tool bar across the top with
// flat bold navy buttons, and sizes an operator wearing gloves can hit.

#include <QColor>
#include <QFont>
#include <QString>

class QBoxLayout;
class QFrame;
class QPushButton;
class QStyle;
class QToolButton;
class QWidget;

namespace vorta::visual {

inline const QColor kAzulMarinho{0, 0, 128};     // buttons and tool bar texts
inline const QColor kVermelhoMensagem{191, 0, 0}; // the message dialogs' text colour
inline const QColor kVermelho{255, 0, 0};

// Glove-sized targets: a tool bar button is never smaller than this.
inline constexpr int kLarguraBotaoBarra = 96;
inline constexpr int kAlturaBotaoBarra = 58;
inline constexpr int kAlturaBarra = 72;
inline constexpr int kFonteFormulario = 12; // points, for fields and labels

// The tool bar of the base forms: a white panel (Panel_ToolBar) made of a
// thin top strip (Panel_TopToolBar), the button row (ToolBar1) and a bottom
// line (Bevel_Panel). Buttons are added to the layout of ToolBar1.
struct BarraFerramentas {
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QBoxLayout* botoes = nullptr;
};
BarraFerramentas criarBarraFerramentas(QWidget* formulario);

// Lays a base form out as its tool bar over the client panel, which it
// returns; every base form shares this frame.
QWidget* montarBarraECliente(QWidget* formulario, const BarraFerramentas& barra);

// A tool bar button: flat, bold, navy, glyph above the caption. Tool bar
// buttons never take the focus, so Enter walks the fields only.
QToolButton* botaoBarra(const BarraFerramentas& barra, const QString& nome, QStyle* estilo, int icone);
void adicionarDivisor(const BarraFerramentas& barra, const QString& nome);

// A large push button of the message dialogs.
QPushButton* botaoGrande(QWidget* pai, const QString& nome, int largura = 217, int altura = 58);

// Bold font of the given point size.
QFont fonteNegrito(int pontos);
// Sets only the point size of a widget's font.
void definirTamanhoFonte(QWidget* w, int pontos);

// The font the forms use for their fields.
void aplicarFonteFormulario(QWidget* formulario);

// Maximises a form. A line PC's kiosk session may run without a window
// manager, which leaves "maximised" unapplied (and a screen's function bar
// below the edge): the form takes its screen's area first.
void maximizar(QWidget* formulario);

} // namespace vorta::visual
