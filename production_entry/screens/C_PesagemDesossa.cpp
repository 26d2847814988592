/*
 * Lays out the production-entry screen inside the consultation base form. Coloured Iniciar and
 * Parar panels and two extra tool buttons join the base tool bar, and a filter grid holds line,
 * terminal, status boxes and optional process and date rows. The order tree, a read-only remarks
 * box and a hidden legend follow below. The widgets are public so that other code can fill and
 * connect them; protected helpers reorder the tool bar and switch the process row on or off.
 * traduzir rewrites every caption on creation and on each language change.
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
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

namespace {

// Wraps a flat button in a frame painted with the given colour and hands the button back through
// botao. The style sheet selects the frame by object name, so the background does not cascade to
// the button.
QFrame* painelBotao(QWidget* pai, const char* nome, const char* cor, QPushButton** botao, const char* nomeBotao)
{
    auto* p = new QFrame(pai);
    p->setObjectName(QString::fromLatin1(nome));
    p->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; }").arg(QString::fromLatin1(nome),
                                                                              QString::fromLatin1(cor)));
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(2, 2, 2, 2);
    *botao = new QPushButton(p);
    (*botao)->setObjectName(QString::fromLatin1(nomeBotao));
    (*botao)->setFlat(true);
    (*botao)->setAutoDefault(false);
    (*botao)->setMinimumSize(visual::kLarguraBotaoBarra, visual::kAlturaBotaoBarra - 4);
    (*botao)->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; }"));
    l->addWidget(*botao);
    return p;
}

} // namespace

TCF_PesagemDesossa::TCF_PesagemDesossa(QWidget* parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    auto* raiz = new QVBoxLayout(Panel_Cliente);
    // All content goes into Panel_Cliente with no margins or spacing, so the filter panel, grid,
    // remarks and legend sit edge to edge.
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    m_raiz = raiz;

    m_barra = barra().botoes;
    pnlIniciar = painelBotao(ToolBar1, "pnlIniciar", "#008000", &btnIniciar, "btnIniciar");
    pnlParar = painelBotao(ToolBar1, "pnlParar", "#C00000", &btnParar, "btnParar");
    // Each insert goes before the bar layout's last item, so Iniciar ends up ahead of Parar and
    // both stay ahead of whatever the base keeps last.
    m_barra->insertWidget(m_barra->count() - 1, pnlIniciar);
    m_barra->insertWidget(m_barra->count() - 1, pnlParar);
    visual::adicionarDivisor(barra(), QStringLiteral("divisor1"));
    // The divider is looked up by name after it is created; if no such child exists the member
    // stays null.
    divisor1 = ToolBar1->findChild<QWidget*>(QStringLiteral("divisor1"));
    // The consultation base's divider between "Sair" and "Localizar".
    divisor2 = ToolBar1->findChild<QWidget*>(QStringLiteral("ToolButton1"));
    B_Encerra = visual::botaoBarra(barra(), QStringLiteral("B_Encerra"), style(), QStyle::SP_DialogApplyButton);
    B_EncerrarOP = visual::botaoBarra(barra(), QStringLiteral("B_EncerrarOP"), style(), QStyle::SP_MediaStop);

    pnlFiltro = new QFrame(Panel_Cliente);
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
    // Ativa and Desativada start checked, Programada unchecked.
    chkIniciado->setChecked(true);
    chkEncerrada = new QCheckBox(pnlFiltraSituacao);
    chkEncerrada->setObjectName(QStringLiteral("chkEncerrada"));
    chkEncerrada->setChecked(true);
    situacao->addWidget(lblSituacao);
    situacao->addWidget(chkProgramada);
    situacao->addWidget(chkIniciado);
    situacao->addWidget(chkEncerrada);
    m_filtros->addWidget(lblLinha, 0, 0);
    m_filtros->addWidget(DBLookupComboBox2, 0, 1);
    m_filtros->addWidget(lblTerminal, 0, 2);
    m_filtros->addWidget(txtTerminal, 0, 3);
    m_filtros->addWidget(pnlFiltraSituacao, 0, 4);
    // Column 5 takes all spare width, keeping the filter columns packed at the left.
    m_filtros->setColumnStretch(5, 1);
    // Starts without the process row: the date goes on row 1 and the panel is 52 pixels high until
    // disporFiltros(true) is called.
    disporFiltros(false);
    raiz->addWidget(pnlFiltro);

    // This view paints group rows as one bar across the full width when its model is grouped.
    cxGrid1 = new entrada::GradeOrdensView(Panel_Cliente);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setRootIsDecorated(false);
    cxGrid1->setUniformRowHeights(true);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Double-clicking a group row therefore never collapses or expands it.
    cxGrid1->setExpandsOnDoubleClick(false);
    cxGrid1->setAllColumnsShowFocus(true);
    // Selected row: white text on dark blue (6956042).
    QPalette pal = cxGrid1->palette();
    pal.setColor(QPalette::Highlight, QColor(10, 36, 106));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    // The inactive group gets the same colours, so the selected row keeps its look when the grid
    // loses focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(10, 36, 106));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    cxGrid1->setPalette(pal);
    raiz->addWidget(cxGrid1, 1);

    DBMemo1 = new QPlainTextEdit(Panel_Cliente);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    // Remarks are capped at 60 pixels, so the grid, added with stretch 1, takes the rest of the
    // height.
    DBMemo1->setMaximumHeight(60);
    raiz->addWidget(DBMemo1);

    pnlLegenda = new QFrame(Panel_Cliente);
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
    pnlLegenda->hide();
    raiz->addWidget(pnlLegenda);

    resize(1100, 700);
    traduzir();
}

void TCF_PesagemDesossa::disporFiltros(bool comProcesso)
{
    // Widgets are detached first so that re-adding never leaves one in two cells; removeWidget
    // only takes them out of the layout, and their parent stays pnlFiltro.
    for (QWidget* w : QList<QWidget*>{lblProcesso, cmbProcessos, lblData, AdrockDateTimeEdit1})
        m_filtros->removeWidget(w);
    if (comProcesso) {
        m_filtros->addWidget(lblProcesso, 1, 0);
        m_filtros->addWidget(cmbProcessos, 1, 1);
        m_filtros->addWidget(lblData, 2, 0);
        m_filtros->addWidget(AdrockDateTimeEdit1, 2, 1, Qt::AlignLeft);
    } else {
        m_filtros->addWidget(lblData, 1, 0);
        m_filtros->addWidget(AdrockDateTimeEdit1, 1, 1, Qt::AlignLeft);
    }
    lblProcesso->setVisible(comProcesso);
    cmbProcessos->setVisible(comProcesso);
    // Three rows need 78 pixels, while two rows need 52.
    pnlFiltro->setFixedHeight(comProcesso ? 78 : 52);
}

void TCF_PesagemDesossa::ordenarBarra(const QList<QWidget*>& primeiros)
{
    // Example: with a current order A B C D and primeiros {C, A}, the result is C A B D.
    QList<QWidget*> atuais = ordemBarra();
    QList<QWidget*> nova = primeiros;
    for (QWidget* w : atuais)
        if (!nova.contains(w))
            nova << w;
    for (QWidget* w : atuais)
        m_barra->removeWidget(w);
    // Each widget is reinserted at its index; non-widget items such as stretches, which ordemBarra
    // skips, are pushed after all widgets.
    for (int i = 0; i < nova.size(); ++i)
        m_barra->insertWidget(i, nova[i]);
}

QList<QWidget*> TCF_PesagemDesossa::ordemBarra() const
{
    QList<QWidget*> r;
    // Spacers and nested layouts are skipped; only items that hold a widget are listed.
    for (int i = 0; i < m_barra->count(); ++i)
        if (QWidget* w = m_barra->itemAt(i)->widget())
            r << w;
    return r;
}

void TCF_PesagemDesossa::changeEvent(QEvent* e)
{
    // The base handles the event first, then this form's captions are rewritten.
    TF_Consult_Form5::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        traduzir();
}

void TCF_PesagemDesossa::traduzir()
{
    // tr() looks each caption up at call time, so a newly installed translator takes effect on the
    // next LanguageChange.
    setWindowTitle(tr("Entrada Produção"));
    btnIniciar->setText(tr("I&niciar"));
    btnParar->setText(tr("&Parar"));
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
