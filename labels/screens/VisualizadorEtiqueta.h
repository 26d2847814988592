#pragma once
// TF_VisualizarEtiqueta ("Visualizar etiqueta"): a label as the renderer
// draws it, for an operator who wants to see what a box's label looks like.
// The picture is scaled to the screen, never above its printed size in dots;
// what the picture could not show (commands not drawn, warnings) is listed
// under it, so the picture never claims to be more than it is.

#include <QByteArray>
#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace vorta {

class TF_VisualizarEtiqueta : public QDialog {
    Q_OBJECT
public:
    // `zpl`: the bytes sent to the printer; `pontosPorMm`: 8, 12 or 24.
    TF_VisualizarEtiqueta(const QByteArray& zpl, int pontosPorMm, QWidget* parent = nullptr);

    QLabel* imagem = nullptr;
    QPlainTextEdit* observacoes = nullptr;   // hidden when there is nothing to say
};

// The dots per millimetre of a printer resolution code ("1", "2", "3").
int pontosPorMmDaResolucao(const QString& codigo);

} // namespace vorta
