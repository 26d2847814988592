// Shots of the graphic-package upload: the package screen with the packages
// of the order's layouts preselected and its layouts tab, and the file
// screen after an "&Enviar" in which one file failed.

#include "Galeria.h"

#include "U_ImpressaoEtiquetaInternaGRF.h"
#include "U_ImpressaoEtiquetaInternaGRF_Enviar.h"

#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTabWidget>

using namespace vorta;
using vorta::galeria::Registro;

namespace {

// Used by both package shots, so they show the same data. The first list's entries carry an id, a
// name and a flag, which is true for two of them and false for the third; the second list has an
// id and a name.
TF_ImpressaoEtiquetaInternaGRF* telaPacotes()
{
    auto* f = new TF_ImpressaoEtiquetaInternaGRF;
    f->carregar({{1, QStringLiteral("Logotipo Vale Verde"), true},
                 {2, QStringLiteral("Selo inspeção federal"), true},
                 {3, QStringLiteral("Selos exportação (vazio)"), false}},
                {{1, QStringLiteral("Etiqueta caixa desossa")},
                 {10, QStringLiteral("Caixa desossa (ZPL)")},
                 {11, QStringLiteral("Caixa exportação (ZPL, nome em Unicode)")}});
    return f;
}

Registro pacotes(QStringLiteral("labels/TF_ImpressaoEtiquetaInternaGRF_pacotes"), [] { return telaPacotes(); });

// The same screen, switched after it is shown to PageControl1's second tab.
Registro layouts(QStringLiteral("labels/TF_ImpressaoEtiquetaInternaGRF_layouts"), [] { return telaPacotes(); },
                 [](QWidget* w) { static_cast<TF_ImpressaoEtiquetaInternaGRF*>(w)->PageControl1->setCurrentIndex(1); });

Registro arquivos(QStringLiteral("labels/TF_ImpressaoEtiquetaInternaGRF_Enviar_falha"), [] {
    auto* f = new TF_ImpressaoEtiquetaInternaGRF_Enviar;
    // The port is set before carregar. It is the same name that appears in the log's failure line.
    f->sPorta = QStringLiteral("ZEBRA_DOCA");
    f->carregar({{1, QStringLiteral("LOGO.GRF"), QStringLiteral("Logotipo Vale Verde")},
                 {2, QStringLiteral("SIF.GRF"), QStringLiteral("Selo inspeção federal")},
                 {4, QStringLiteral("SIF_300DPI.GRF"), QStringLiteral("Selo inspeção federal")}});
    // What the screen shows after the printer refused the second file.
    using C = TF_ImpressaoEtiquetaInternaGRF_Enviar;
    // item() on a cell that does not exist returns null, so this relies on carregar having filled
    // all three rows. Rows 0 and 2 are unchecked and marked as sent, while row 1 stays checked.
    for (int linha : {0, 2}) {
        f->Q_GrfItem->item(linha, C::ColSelecionado)->setCheckState(Qt::Unchecked);
        f->Q_GrfItem->item(linha, C::ColStatus)->setText(QStringLiteral("Enviado com sucesso!"));
    }
    f->Q_GrfItem->item(1, C::ColStatus)->setText(QStringLiteral("Falhou"));
    // One log line per file, in row order, matching the status written into each row.
    f->memoLog->setPlainText(QStringLiteral(
        "SUCESSO: Arquivo LOGO.GRF OK!\n"
        "FALHA: Problemas ao abrir conexão com a porta ZEBRA_DOCA da impressora !. Arquivo SIF.GRF\n"
        "SUCESSO: Arquivo SIF_300DPI.GRF OK!"));
    return f;
});

} // namespace
