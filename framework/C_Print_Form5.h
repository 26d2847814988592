#pragma once
// TF_Print_Form5: the base of report screens. The report's options above,
// "&Visualiza" (the report on screen, in the preview) and "&Imprime"
// (straight to the printer) in the tool bar. A report action runs at most
// once at a time: a click that arrives while one runs (a double click, a
// click delivered inside the preview's event loop) is dropped.

#include "C_Form5.h"
#include "Relatorio.h"

#include <functional>

class QToolButton;

namespace vorta {

using GeradorRelatorio = std::function<relatorio::Documento()>;

class TF_Print_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);

    QToolButton* B_Visualiza = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Exportar = nullptr; // hidden
    QToolButton* B_Envia = nullptr;    // hidden

    // A report action is running.
    bool BotaoClicado = false;
    // The button whose click runs now (descendants tell the two apart).
    QToolButton* botaoEmExecucao() const { return m_botao; }

    // The descendants' work; empty here.
    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}

    // Shows a report in a new preview window and frees it afterwards.
    void Preview(const GeradorRelatorio& relatorio, const QString& nome = QStringLiteral("Relatorio"));

protected:
    void changeEvent(QEvent* e) override;

private:
    void cliqueProtegido(QToolButton* botao, void (TF_Print_Form5::*acao)());
    void traduzirPrint();
    QToolButton* m_botao = nullptr;
};

} // namespace vorta
