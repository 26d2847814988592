/*
 * Builds the base of report screens: a fixed-size dialog with tool-bar buttons to view and print,
 * plus export and send buttons that stay hidden. Each of the two visible clicks goes through
 * cliqueProtegido. It moves focus away, then marks the run in BotaoClicado and m_botao, calls the
 * virtual action, and clears both marks with a guard. Preview owns a fresh preview window for one
 * Execute and publishes it in F_Preview for that time only.
 */
#include "C_Print_Form5.h"

#include "Erros.h"
#include "Eventos.h"
#include "U_Preview.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QToolButton>

#include <memory>

namespace vorta {

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    B_Visualiza = visual::botaoBarra(barra(), QStringLiteral("B_Visualiza"), style(), QStyle::SP_FileDialogContentsView);
    B_Imprime = visual::botaoBarra(barra(), QStringLiteral("B_Imprime"), style(), QStyle::SP_DialogSaveButton);
    B_Exportar = visual::botaoBarra(barra(), QStringLiteral("B_Exportar"), style(), QStyle::SP_DriveFDIcon);
    B_Envia = visual::botaoBarra(barra(), QStringLiteral("B_Envia"), style(), QStyle::SP_ArrowForward);
    B_Exportar->hide();
    B_Envia->hide();
    // Only these two buttons are connected; Exportar and Envia get no handler here.
    connect(B_Visualiza, &QToolButton::clicked, this,
            [this] { cliqueProtegido(B_Visualiza, &TF_Print_Form5::B_VisualizaClick); });
    connect(B_Imprime, &QToolButton::clicked, this,
            [this] { cliqueProtegido(B_Imprime, &TF_Print_Form5::B_ImprimeClick); });
    traduzirPrint();
}

void TF_Print_Form5::cliqueProtegido(QToolButton* botao, void (TF_Print_Form5::*acao)())
{
    executarProtegido(this, [&] {
        // A value still being typed is finished before the report reads it.
        if (QWidget* foco = focusWidget())
            foco->clearFocus();
        // The check comes before the guard below is built, so if abortar leaves this lambda, the
        // flags of the run already in progress stay set.
        if (BotaoClicado)
            abortar();
        BotaoClicado = true;
        m_botao = botao;
        // Clears the flag and the current button when the action returns or throws.
        struct Liberar {
            TF_Print_Form5* f;
            ~Liberar()
            {
                f->BotaoClicado = false;
                f->m_botao = nullptr;
            }
        } liberar{this};
        (this->*acao)();
    });
}

void TF_Print_Form5::Preview(const GeradorRelatorio& relatorio, const QString& nome)
{
    // unique_ptr deletes the window once Execute returns, or if it throws.
    auto janela = std::make_unique<TF_Preview>(this);
    F_Preview = janela.get();
    // Declared after janela, so it is destroyed first: F_Preview becomes null before the window is
    // deleted.
    struct Esquecer {
        ~Esquecer() { F_Preview = nullptr; }
    } esquecer;
    janela->Execute(relatorio, nome);
}

void TF_Print_Form5::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzirPrint();
    TF_Single_Form5::changeEvent(e);
}

void TF_Print_Form5::traduzirPrint()
{
    setWindowTitle(tr("Relatorio"));
    B_Visualiza->setText(tr("&Visualiza"));
    B_Visualiza->setToolTip(tr("Exibir o relatório em vídeo"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    B_Exportar->setText(tr("E&xportar"));
    B_Envia->setText(tr("&Envia"));
    // Replaces the tooltip that TF_Single_Form5 gave B_Sair at construction.
    B_Sair->setToolTip(tr("Fechar a janela"));
}

} // namespace vorta
