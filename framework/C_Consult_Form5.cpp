/*
 * Builds the list-screen base on top of TF_Single_Form5. The constructor adds the search, details,
 * print and chart buttons to the inherited tool bar and connects only the search button.
 * traduzirConsult sets their captions, at creation and again on each language change. The print
 * dialog is made on first request and kept in m_printDialog. A grid gets title sorting only once
 * ligarCliqueTitulo is called on it; header clicks then run CliqueTitulo inside executarProtegido.
 */
#include "C_Consult_Form5.h"

#include "DBControles.h"
#include "Eventos.h"

#include <QEvent>
#include <QHeaderView>
#include <QPrintDialog>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace vorta {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    visual::adicionarDivisor(barra(), QStringLiteral("ToolButton1"));
    B_Localiza = visual::botaoBarra(barra(), QStringLiteral("B_Localiza"), style(), QStyle::SP_FileDialogContentsView);
    b_detalhe = visual::botaoBarra(barra(), QStringLiteral("b_detalhe"), style(), QStyle::SP_FileDialogDetailedView);
    b_imprime = visual::botaoBarra(barra(), QStringLiteral("b_imprime"), style(), QStyle::SP_DialogSaveButton);
    b_grafico = visual::botaoBarra(barra(), QStringLiteral("b_grafico"), style(), QStyle::SP_FileDialogInfoView);
    // Hidden from the start, but still created, because traduzirConsult sets its caption along
    // with the others.
    b_grafico->hide();
    ligar(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    // Must come after all four buttons exist, since traduzirConsult uses each of them.
    traduzirConsult();
}

QPrintDialog* TF_Consult_Form5::PrintDialog1()
{
    // Parented to the form, so it is deleted with it; every later call returns this same dialog.
    if (!m_printDialog) {
        m_printDialog = new QPrintDialog(this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return m_printDialog;
}

void TF_Consult_Form5::B_LocalizaClick()
{
    if (QWidget* f = focusWidget())
        f->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(QTableView* grade, int coluna) { ordenarGradePorTitulo(grade, coluna); }

void TF_Consult_Form5::ligarCliqueTitulo(QTableView* grade)
{
    // A header whose sections are not clickable does not emit sectionClicked, so the connection
    // below would never fire.
    grade->horizontalHeader()->setSectionsClickable(true);
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, grade](int coluna) { executarProtegido(this, [&] { CliqueTitulo(grade, coluna); }); });
}

void TF_Consult_Form5::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzirConsult();
    TF_Single_Form5::changeEvent(e);
}

void TF_Consult_Form5::traduzirConsult()
{
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    b_detalhe->setText(tr("&Detalhes"));
    b_detalhe->setToolTip(tr("Exibir detalhes do item selecionado"));
    b_imprime->setText(tr("&Imprime"));
    b_imprime->setToolTip(tr("Imprimir os dados da consulta"));
    b_grafico->setText(tr("&Gráfico"));
    b_grafico->setToolTip(tr("Exibir o gráfico da consulta"));
}

} // namespace vorta
