#pragma once
// TF_Preview: the report on screen. The viewer, the page buttons and the
// page box, the zoom list and the context menu (Imprime Ctrl+P, Ir para
// página Ctrl+G, Zoom Ctrl+Z, Sair Esc). The pages are produced as the
// window shows, so they exist wherever the focus lands.

#include "C_Form5.h"
#include "C_Print_Form5.h"
#include "Relatorio.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace vorta {

class TNumEdit;
class VisualizadorRelatorio;

class TF_Preview : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);

    VisualizadorRelatorio* ppViewer1 = nullptr;
    QLabel* L_Status = nullptr;
    QToolButton* B_Imprime = nullptr;
    QGroupBox* GB_Paginacao = nullptr;
    QToolButton* B_Primeira = nullptr;
    QToolButton* B_Anterior = nullptr;
    QToolButton* B_Proxima = nullptr;
    QToolButton* B_Ultima = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    QGroupBox* GB_Zoom = nullptr;
    QComboBox* AdrockComboBox1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* IrParaPagina1 = nullptr;
    QAction* Zoom1 = nullptr;

    // The report's pages have been produced.
    bool Executed = false;
    const relatorio::Documento& documento() const { return m_doc; }

    // Attaches the report and shows the window modally; the name is the
    // printed document's (and its PDF file's).
    void Execute(const GeradorRelatorio& relatorio, const QString& nome = QStringLiteral("Relatorio"));
    // Attaches the report only; its pages are produced when the window shows.
    void anexar(const GeradorRelatorio& relatorio, const QString& nome = QStringLiteral("Relatorio"));

    void Imprimir();
    void IrParaPaginaDoCampo();
    void aplicarZoom(int indice);

protected:
    bool FormKeyPress(QKeyEvent* tecla, QWidget* foco) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* e) override;

private:
    void produzirPaginas();
    void traduzirPreview();
    GeradorRelatorio m_gerador;
    QString m_nome;
    relatorio::Documento m_doc;
};

// The preview being shown, if any.
extern TF_Preview* F_Preview;

} // namespace vorta
