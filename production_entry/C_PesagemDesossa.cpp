/*
 * Lays out the production-entry screen's base dialog: a white toolbar of flat buttons, green and
 * red start and stop panels, and sunken dividers; a filter panel with line, process, date,
 * terminal and status checkboxes; an order grid; a read-only memo; and a hidden legend. The
 * helpers in the anonymous namespace build the repeated toolbar pieces, each owned by its parent
 * widget. disporFiltros rearranges the process and date rows, and ordenarBarra and ordemBarra let
 * a derived screen reorder the toolbar after construction. All texts are set in traduzir, which
 * runs again on every language change.
 */
#include "C_PesagemDesossa.h"

#include "GradeOrdens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vorta {

namespace {

QPushButton* botaoBarra(QWidget* pai, const char* nome)
{
    auto* b = new QPushButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFlat(true);
    // In a QDialog, a focused auto-default button becomes the default; turning this off keeps
    // Enter in the filters from pressing a toolbar button.
    b->setAutoDefault(false);
    b->setMinimumSize(70, 26);
    b->setStyleSheet(QStringLiteral("QPushButton { color: navy; font-weight: bold; }"));
    return b;
}

QFrame* divisor(QWidget* pai, const char* nome)
{
    auto* f = new QFrame(pai);
    f->setObjectName(QString::fromLatin1(nome));
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// Returns the coloured frame and hands back the button through botao; the caller must pass a valid
// pointer to receive it.
QFrame* painelBotao(QWidget* pai, const char* nome, const char* cor, QPushButton** botao, const char* nomeBotao)
{
    auto* p = new QFrame(pai);
    p->setObjectName(QString::fromLatin1(nome));
    // The #name selector confines the colour to this one frame, so child frames keep their own
    // background. Example: "pnlIniciar" with "#008000" gives "QFrame#pnlIniciar {
    // background-color: #008000; }".
    p->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; }").arg(QString::fromLatin1(nome),
                                                                              QString::fromLatin1(cor)));
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(2, 2, 2, 2);
    *botao = new QPushButton(p);
    (*botao)->setObjectName(QString::fromLatin1(nomeBotao));
    (*botao)->setFlat(true);
    (*botao)->setAutoDefault(false);
    (*botao)->setMinimumSize(90, 26);
    (*botao)->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; }"));
    l->addWidget(*botao);
    return p;
}

} // namespace

TCF_PesagemDesossa::TCF_PesagemDesossa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    // Adds minimize and maximize buttons to the dialog's title bar, keeping the other flags.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    m_raiz = raiz;

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setStyleSheet(QStringLiteral("QFrame#Panel_ToolBar { background-color: white; }"));
    Panel_ToolBar->setMinimumHeight(37);
    m_barra = new QHBoxLayout(Panel_ToolBar);
    m_barra->setContentsMargins(4, 5, 4, 3);
    pnlIniciar = painelBotao(Panel_ToolBar, "pnlIniciar", "#008000", &btnIniciar, "btnIniciar");
    pnlParar = painelBotao(Panel_ToolBar, "pnlParar", "#C00000", &btnParar, "btnParar");
    divisor1 = divisor(Panel_ToolBar, "divisor1");
    divisor2 = divisor(Panel_ToolBar, "divisor2");
    B_Sair = botaoBarra(Panel_ToolBar, "B_Sair");
    B_Localiza = botaoBarra(Panel_ToolBar, "B_Localiza");
    b_detalhe = botaoBarra(Panel_ToolBar, "b_detalhe");
    b_imprime = botaoBarra(Panel_ToolBar, "b_imprime");
    b_grafico = botaoBarra(Panel_ToolBar, "b_grafico");
    // Created and placed on the bar but hidden; ordenarBarra still moves it, because it stays in
    // the layout.
    b_grafico->hide();
    B_Encerra = botaoBarra(Panel_ToolBar, "B_Encerra");
    B_EncerrarOP = botaoBarra(Panel_ToolBar, "B_EncerrarOP");
    // Order of the consultation base; the screen reorders it when shown.
    for (QWidget* w : QList<QWidget*>{B_Sair, divisor1, B_Localiza, b_detalhe, b_imprime, b_grafico, pnlIniciar,
                                      pnlParar, divisor2, B_Encerra, B_EncerrarOP})
        m_barra->addWidget(w);
    // The stretch is a spacer, not a widget: ordemBarra skips it and ordenarBarra inserts before
    // it, so it stays last and keeps the buttons packed to the left.
    m_barra->addStretch();
    raiz->addWidget(Panel_ToolBar);

    pnlFiltro = new QFrame(this);
    pnlFiltro->setObjectName(QStringLiteral("pnlFiltro"));
    m_filtros = new QGridLayout(pnlFiltro);
    m_filtros->setContentsMargins(8, 2, 8, 2);
    m_filtros->setVerticalSpacing(2);
    lblLinha = new QLabel(pnlFiltro);
    DBLookupComboBox2 = new QComboBox(pnlFiltro);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setMinimumWidth(320);
    lblProcesso = new QLabel(pnlFiltro);
    cmbProcessos = new QComboBox(pnlFiltro);
    cmbProcessos->setObjectName(QStringLiteral("cmbProcessos"));
    cmbProcessos->setMinimumWidth(320);
    lblData = new QLabel(pnlFiltro);
    AdrockDateTimeEdit1 = new QDateEdit(pnlFiltro);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDateTimeEdit1->setCalendarPopup(true);
    lblTerminal = new QLabel(pnlFiltro);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    txtTerminal = new QLabel(pnlFiltro);
    txtTerminal->setObjectName(QStringLiteral("txtTerminal"));
    txtTerminal->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    pnlFiltraSituacao = new QFrame(pnlFiltro);
    pnlFiltraSituacao->setObjectName(QStringLiteral("pnlFiltraSituacao"));
    auto* situacao = new QHBoxLayout(pnlFiltraSituacao);
    situacao->setContentsMargins(0, 0, 0, 0);
    lblSituacao = new QLabel(pnlFiltraSituacao);
    chkProgramada = new QCheckBox(pnlFiltraSituacao);
    chkProgramada->setObjectName(QStringLiteral("chkProgramada"));
    chkIniciado = new QCheckBox(pnlFiltraSituacao);
    chkIniciado->setObjectName(QStringLiteral("chkIniciado"));
    // The status filter starts with active and deactivated orders checked and programmed orders
    // unchecked.
    chkIniciado->setChecked(true);
    chkEncerrada = new QCheckBox(pnlFiltraSituacao);
    chkEncerrada->setObjectName(QStringLiteral("chkEncerrada"));
    chkEncerrada->setChecked(true);
    situacao->addWidget(lblSituacao);
    situacao->addWidget(chkProgramada);
    situacao->addWidget(chkIniciado);
    situacao->addWidget(chkEncerrada);
    // Row 0 is fixed. The stretch on column 5 absorbs extra width, so columns 0 to 4 keep their
    // natural width.
    m_filtros->addWidget(lblLinha, 0, 0);
    m_filtros->addWidget(DBLookupComboBox2, 0, 1);
    m_filtros->addWidget(lblTerminal, 0, 2);
    m_filtros->addWidget(txtTerminal, 0, 3);
    m_filtros->addWidget(pnlFiltraSituacao, 0, 4);
    m_filtros->setColumnStretch(5, 1);
    // The screen starts without the process row; a derived screen can call disporFiltros(true) to
    // add it.
    disporFiltros(false);
    raiz->addWidget(pnlFiltro);

    cxGrid1 = new QTreeView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setRootIsDecorated(false);
    cxGrid1->setUniformRowHeights(true);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setExpandsOnDoubleClick(false);
    cxGrid1->setAllColumnsShowFocus(true);
    // Selected row: white text on dark blue (6956042).
    QPalette pal = cxGrid1->palette();
    pal.setColor(QPalette::Highlight, QColor(10, 36, 106));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    // The Inactive group is set too, so the selected row keeps its colours when the grid loses
    // focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(10, 36, 106));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    cxGrid1->setPalette(pal);
    // Stretch 1 gives the grid all spare height; the memo is capped at 60 px.
    raiz->addWidget(cxGrid1, 1);

    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(60);
    raiz->addWidget(DBMemo1);

    pnlLegenda = new QFrame(this);
    pnlLegenda->setObjectName(QStringLiteral("pnlLegenda"));
    auto* legenda = new QHBoxLayout(pnlLegenda);
    lblLegenda = new QLabel(pnlLegenda);
    lblLegendaProgramada = new QLabel(pnlLegenda);
    lblLegendaIniciada = new QLabel(pnlLegenda);
    lblLegendaIniciada->setStyleSheet(QStringLiteral("color: green;"));
    lblLegendaFinalizada = new QLabel(pnlLegenda);
    lblLegendaFinalizada->setStyleSheet(QStringLiteral("color: gray;"));
    legenda->addWidget(lblLegenda);
    legenda->addWidget(lblLegendaProgramada);
    legenda->addWidget(lblLegendaIniciada);
    legenda->addWidget(lblLegendaFinalizada);
    legenda->addStretch();
    // Hidden here; nothing in this file shows the legend.
    pnlLegenda->hide();
    raiz->addWidget(pnlLegenda);

    resize(1100, 700);
    traduzir();
}

void TCF_PesagemDesossa::disporFiltros(bool comProcesso)
{
    // The widgets are detached first, so repeated calls never place a widget twice. removeWidget
    // does not delete them.
    for (QWidget* w : QList<QWidget*>{lblProcesso, cmbProcessos, lblData, AdrockDateTimeEdit1})
        m_filtros->removeWidget(w);
    if (comProcesso) {
        m_filtros->addWidget(lblProcesso, 1, 0);
        m_filtros->addWidget(cmbProcessos, 1, 1);
        m_filtros->addWidget(lblData, 2, 0);
        // The date moves to row 2 when the process row is shown and stays on row 1 otherwise.
        m_filtros->addWidget(AdrockDateTimeEdit1, 2, 1, Qt::AlignLeft);
    } else {
        m_filtros->addWidget(lblData, 1, 0);
        m_filtros->addWidget(AdrockDateTimeEdit1, 1, 1, Qt::AlignLeft);
    }
    // A widget removed from a layout stays visible where it was, so the process label and combo
    // must also be hidden.
    lblProcesso->setVisible(comProcesso);
    cmbProcessos->setVisible(comProcesso);
    // Fixed at 78 px for three filter rows and 52 px for two.
    pnlFiltro->setFixedHeight(comProcesso ? 78 : 52);
}

// Widgets in primeiros go first, in that order, and the rest keep their current order. Example: a
// bar [A, B, C, D] with primeiros [C, A] becomes [C, A, B, D].
void TCF_PesagemDesossa::ordenarBarra(const QList<QWidget*>& primeiros)
{
    QList<QWidget*> atuais = ordemBarra();
    QList<QWidget*> nova = primeiros;
    for (QWidget* w : atuais)
        if (!nova.contains(w))
            nova << w;
    // Every widget is removed, then reinserted at index 0, 1, 2..., which places them all before
    // the trailing stretch.
    for (QWidget* w : atuais)
        m_barra->removeWidget(w);
    for (int i = 0; i < nova.size(); ++i)
        m_barra->insertWidget(i, nova[i]);
}

QList<QWidget*> TCF_PesagemDesossa::ordemBarra() const
{
    QList<QWidget*> r;
    // Spacers and stretches have no widget and are skipped, so the list holds only the toolbar's
    // widgets.
    for (int i = 0; i < m_barra->count(); ++i)
        if (QWidget* w = m_barra->itemAt(i)->widget())
            r << w;
    return r;
}

void TCF_PesagemDesossa::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    QDialog::changeEvent(e);
}

void TCF_PesagemDesossa::traduzir()
{
    setWindowTitle(tr("Entrada Produção"));
    // The ampersand marks the mnemonic, so Alt+N presses Iniciar; the other labels follow the same
    // rule.
    btnIniciar->setText(tr("I&niciar"));
    btnParar->setText(tr("&Parar"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    b_detalhe->setText(tr("&Detalhes"));
    b_detalhe->setToolTip(tr("Exibir detalhes do item selecionado"));
    b_imprime->setText(tr("&Imprime"));
    b_imprime->setToolTip(tr("Imprimir os dados da consulta"));
    b_grafico->setText(tr("&Gráfico"));
    b_grafico->setToolTip(tr("Exibir o gráfico da consulta"));
    B_Encerra->setText(tr("Encerrar Ordem"));
    B_EncerrarOP->setText(tr("Finalizar"));
    lblLinha->setText(tr("Linha"));
    lblProcesso->setText(tr("Processo"));
    lblData->setText(tr("Data"));
    lblTerminal->setText(tr("Terminal"));
    lblSituacao->setText(tr("Situação"));
    chkProgramada->setText(tr("Programada"));
    chkIniciado->setText(tr("Ativa"));
    chkEncerrada->setText(tr("Desativada"));
    lblLegenda->setText(tr("Legenda:"));
    lblLegendaFinalizada->setText(tr("Finalizada"));
}

} // namespace vorta
