/*
 * Shows ZPL bytes as the zpl renderer draws them. pontosPorMmDaResolucao turns a resolution code
 * into dots per millimetre, and the dialog renders at that density and shows the first label,
 * shrunk to fit 80% of the primary screen. Below the label it lists the renderer's warnings, the
 * commands left undrawn and the number of labels. The notes box is hidden when the list is empty,
 * and the window is sized from the pixmap.
 */
#include "VisualizadorEtiqueta.h"

#include "RenderizadorZPL.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorta {

// Surrounding spaces are ignored, so " 3 " gives 24; any other code, including an empty one, gives
// 8.
int pontosPorMmDaResolucao(const QString& codigo)
{
    const QString c = codigo.trimmed();
    if (c == QLatin1String("2"))
        return 12;
    if (c == QLatin1String("3"))
        return 24;
    return 8;
}

TF_VisualizarEtiqueta::TF_VisualizarEtiqueta(const QByteArray& zpl, int pontosPorMm, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_VisualizarEtiqueta"));
    setWindowTitle(tr("Visualizar etiqueta"));
    const zpl::ResultadoRenderizacao r = zpl::renderizar(zpl, zpl::OpcoesRenderizacao{pontosPorMm, 0, 0});

    auto* v = new QVBoxLayout(this);
    imagem = new QLabel(this);
    imagem->setObjectName(QStringLiteral("imagem"));
    imagem->setAlignment(Qt::AlignCenter);
    QStringList notas = r.avisos;
    if (!r.desconhecidos.isEmpty())
        notas.prepend(tr("Comandos não desenhados: %1").arg(r.desconhecidos.join(QLatin1Char(' '))));
    if (r.etiquetas.isEmpty()) {
        imagem->setText(tr("Não há etiqueta para mostrar."));
    } else {
        QImage img = r.etiquetas.first().imagem;
        // Fit a 600-dpi label on the station's screen; a small one stays dot for dot.
        const QScreen* tela = QGuiApplication::primaryScreen();
        // With no primary screen, a fixed 1000x700 area is used. Example: a 1920x1080 screen gives
        // about 1536x864, and a 2400x3600 image is scaled by the smaller ratio, 864/3600 = 0.24,
        // to about 576x864.
        const QSize livre = tela ? tela->availableSize() * 0.8 : QSize(1000, 700);
        // Only shrinks: an image that already fits is shown dot for dot and never enlarged.
        if (img.width() > livre.width() || img.height() > livre.height())
            img = img.scaled(livre, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        imagem->setPixmap(QPixmap::fromImage(img));
        if (r.etiquetas.size() > 1)
            notas.prepend(tr("%1 etiquetas: mostrada a primeira.").arg(r.etiquetas.size()));
    }
    auto* rolagem = new QScrollArea(this);
    rolagem->setWidget(imagem);
    rolagem->setWidgetResizable(true);
    v->addWidget(rolagem, 1);
    observacoes = new QPlainTextEdit(this);
    observacoes->setObjectName(QStringLiteral("observacoes"));
    observacoes->setReadOnly(true);
    observacoes->setPlainText(notas.join(QLatin1Char('\n')));
    observacoes->setMaximumHeight(80);
    observacoes->setVisible(!notas.isEmpty());
    v->addWidget(observacoes);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(botoes);
    // Adds 40 px of width, 120 px of height for margins and the button box, and 80 px more when
    // the notes box (maximum height 80) is shown. When no label was drawn, the pixmap is null and
    // the default size is kept.
    if (const QPixmap p = imagem->pixmap(); !p.isNull())
        resize(p.width() + 40, p.height() + 120 + (notas.isEmpty() ? 0 : 80));
}

} // namespace vorta
