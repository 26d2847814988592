/*
 * Builds the widget tree of the boning weighing detail screen on top of the TF_DetailGrid5 base
 * form: the constructor hides the record form's new and save actions, adds four toolbar buttons,
 * then stacks everything on Panel_Cliente in a fixed top-to-bottom order. That order is the header
 * grid (order, entry mode, scale, product, lot, number, weight, classification panels), the weight
 * line, the tare and label line, the grid, the message panel, three totals panels and the
 * function-key bar. Builders create widgets only; every caption is set in traduzirLayout, which
 * runs last in the constructor and again on each language change. corLiquido and legendaF1 keep
 * their state in members, so the net weight colour and the F1 caption can be reapplied later.
 */
#include "C_PesagemDesossaDetalhe.h"

#include "DBControles.h"
#include "NumEdit.h"
#include "Visual.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

namespace {

// Each widget is created with a parent, so Qt deletes it with that parent. Its object name is the
// same as its member name, so look-ups by object name find the widget under that name.
template <class T>
T* criar(QWidget* pai, const char* nome)
{
    auto* w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

// A styled-panel QFrame; the boxes that group related controls are built with it.
QFrame* painel(QWidget* pai, const char* nome)
{
    auto* f = criar<QFrame>(pai, nome);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QLabel* rotulo(QWidget* pai, const char* nome) { return criar<QLabel>(pai, nome); }

// A function-bar button. NoFocus lets a mouse press on it leave the keyboard focus in the edit the
// operator was typing in. Its minimum size and bold font are shared by every function key and by
// b_parar.
QToolButton* botaoFuncao(QWidget* pai, const char* nome)
{
    auto* b = criar<QToolButton>(pai, nome);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(96, 44);
    b->setFont(visual::fonteNegrito(10));
    b->setAutoRaise(true);
    return b;
}

// The large weight display. autoFillBackground is what makes the palette's Window colour paint
// behind the text; corLiquido relies on it to colour Label22 green, yellow or red.
QLabel* rotuloPeso(QWidget* pai, const char* nome)
{
    auto* l = rotulo(pai, nome);
    l->setFont(visual::fonteNegrito(36));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(220);
    l->setAutoFillBackground(true);
    return l;
}

// A numeric edit with the caller's decimals: 0 for counts (nEdtQtdManual, edtVaras), 1 for the
// hook and rack tares, 3 for edtTaraBalancim.
TNumEdit* numEdit(QWidget* pai, const char* nome, int decimais)
{
    auto* e = criar<TNumEdit>(pai, nome);
    e->setDecimals(decimais);
    e->setMaximumWidth(120);
    return e;
}

// Lays out a 4-column totals grid. Row 0 is the title across all columns; row 1 holds the three
// column headers in columns 1 to 3; row 2 is the quantity row (unit, registered, to produce,
// remaining); row 3 is the same for weight. The header labels are not kept in PainelTotal. They
// are found again by name in traduzirPainelTotal.
void montarPainelTotal(PainelTotal& p, QWidget* pai, const char* nome)
{
    p.painel = painel(pai, nome);
    auto* g = new QGridLayout(p.painel);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(2);
    // The panel's own object name prefixes every child name. The three panels' children therefore
    // stay distinct, e.g. "pnlTotalOPCabRegistrado" and "pnlTotalDIACabRegistrado".
    const QString base = QLatin1String(nome);
    // Captures p and base by reference. It is used only while this function runs, so the
    // references stay valid.
    auto valor = [&](const QString& sufixo) {
        auto* l = new QLabel(p.painel);
        l->setObjectName(base + sufixo);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(visual::fonteNegrito(11));
        return l;
    };
    p.titulo = new QLabel(p.painel);
    p.titulo->setObjectName(base + QLatin1String("Titulo"));
    p.titulo->setFont(visual::fonteNegrito(12));
    g->addWidget(p.titulo, 0, 0, 1, 4);
    auto* cabReg = new QLabel(p.painel);
    cabReg->setObjectName(base + QLatin1String("CabRegistrado"));
    auto* cabProd = new QLabel(p.painel);
    cabProd->setObjectName(base + QLatin1String("CabProduzir"));
    auto* cabRest = new QLabel(p.painel);
    cabRest->setObjectName(base + QLatin1String("CabRestante"));
    g->addWidget(cabReg, 1, 1);
    g->addWidget(cabProd, 1, 2);
    g->addWidget(cabRest, 1, 3);
    p.lblUnidadeQtd = new QLabel(p.painel);
    p.lblUnidadeQtd->setObjectName(base + QLatin1String("UnidadeQtd"));
    p.lblQtdRegistrada = valor(QLatin1String("QtdRegistrada"));
    p.lblQtdProduzir = valor(QLatin1String("QtdProduzir"));
    p.lblQtdRestante = valor(QLatin1String("QtdRestante"));
    g->addWidget(p.lblUnidadeQtd, 2, 0);
    g->addWidget(p.lblQtdRegistrada, 2, 1);
    g->addWidget(p.lblQtdProduzir, 2, 2);
    g->addWidget(p.lblQtdRestante, 2, 3);
    // Keeps the quantity row's four labels together in one list, so they can be handled as a unit.
    p.linhaQuantidade = {p.lblUnidadeQtd, p.lblQtdRegistrada, p.lblQtdProduzir, p.lblQtdRestante};
    p.lblUnidadePeso = new QLabel(p.painel);
    p.lblUnidadePeso->setObjectName(base + QLatin1String("UnidadePeso"));
    p.lblPesoRegistrado = valor(QLatin1String("PesoRegistrado"));
    p.lblPesoProduzir = valor(QLatin1String("PesoProduzir"));
    p.lblPesoRestante = valor(QLatin1String("PesoRestante"));
    g->addWidget(p.lblUnidadePeso, 3, 0);
    g->addWidget(p.lblPesoRegistrado, 3, 1);
    g->addWidget(p.lblPesoProduzir, 3, 2);
    g->addWidget(p.lblPesoRestante, 3, 3);
}

// Sets the title and the three column headers. Headers are looked up by the same
// prefix-plus-suffix names montarPainelTotal gave them; a header that is not found keeps its text.
// The unit and value labels are not touched here.
void traduzirPainelTotal(PainelTotal& p, const QString& titulo)
{
    p.titulo->setText(titulo);
    const QString base = p.painel->objectName();
    if (auto* l = p.painel->findChild<QLabel*>(base + QLatin1String("CabRegistrado")))
        l->setText(TCF_PesagemDesossaDetalhe::tr("Registrado"));
    if (auto* l = p.painel->findChild<QLabel*>(base + QLatin1String("CabProduzir")))
        l->setText(TCF_PesagemDesossaDetalhe::tr("A Produzir"));
    if (auto* l = p.painel->findChild<QLabel*>(base + QLatin1String("CabRestante")))
        l->setText(TCF_PesagemDesossaDetalhe::tr("Restante"));
}

} // namespace

TCF_PesagemDesossaDetalhe::TCF_PesagemDesossaDetalhe(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));

    // The record form's "Novo" and "Grava" have no use here: a weighing is
    // recorded by its confirmation, never by the record form's save.
    B_Novo->hide();
    B_Grava->hide();
    Novo1->setVisible(false);
    Novo1->setEnabled(false);
    Grava1->setVisible(false);
    Grava1->setEnabled(false);

    // The toolbar buttons below are appended after the base form's own, in this order.
    const auto& barra = this->barra();
    B_ConfLeitor = visual::botaoBarra(barra, QStringLiteral("B_ConfLeitor"), style(), QStyle::SP_ComputerIcon);
    b_Impressora = visual::botaoBarra(barra, QStringLiteral("b_Impressora"), style(), QStyle::SP_DriveNetIcon);
    btnRetornarMateriaPrima =
        visual::botaoBarra(barra, QStringLiteral("btnRetornarMateriaPrima"), style(), QStyle::SP_ArrowBack);
    btnRetornarMateriaPrima->setMinimumWidth(190);
    B_CarregarGRF = visual::botaoBarra(barra, QStringLiteral("B_CarregarGRF"), style(), QStyle::SP_DialogOpenButton);
    // The base form's exit stays last.
    if (auto* l = barra.botoes) {
        l->removeWidget(B_Sair);
        l->addWidget(B_Sair);
    }

    // Each builder below appends to this layout, so the call order is the screen's top-to-bottom
    // order.
    auto* raiz = new QVBoxLayout(Panel_Cliente);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(4);
    montarCabecalho(Panel_Cliente, raiz);

    auto* linhaPeso = new QHBoxLayout;
    montarPeso(Panel_Cliente, linhaPeso);
    raiz->addLayout(linhaPeso);

    auto* linhaTaras = new QHBoxLayout;
    montarTaras(Panel_Cliente, linhaTaras);
    raiz->addLayout(linhaTaras);

    // The grid is read-only with whole-row selection. NoFocus keeps a click on a row from taking
    // the keyboard focus away from the product, weight and label edits.
    DBGrid1 = criar<TDBGrid>(Panel_Cliente, "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Column widths from the first rows: an order's grid holds thousands.
    DBGrid1->horizontalHeader()->setResizeContentsPrecision(30);
    // Stretch factor 1: the grid takes all spare vertical space, and the other rows keep their
    // natural height.
    raiz->addWidget(DBGrid1, 1);

    // A small title next to a wrapping red message text. The message takes the rest of the row
    // through its stretch of 1.
    pnlMensagem = painel(Panel_Cliente, "pnlMensagem");
    {
        auto* l = new QHBoxLayout(pnlMensagem);
        lblTituloMensagem = rotulo(pnlMensagem, "lblTituloMensagem");
        lblTituloMensagem->setFont(visual::fonteNegrito(11));
        lblMensagem = rotulo(pnlMensagem, "lblMensagem");
        lblMensagem->setFont(visual::fonteNegrito(14));
        lblMensagem->setWordWrap(true);
        QPalette pal = lblMensagem->palette();
        pal.setColor(QPalette::WindowText, visual::kVermelhoMensagem);
        lblMensagem->setPalette(pal);
        l->addWidget(lblTituloMensagem);
        l->addWidget(lblMensagem, 1);
    }
    raiz->addWidget(pnlMensagem);

    montarTotais(Panel_Cliente, raiz);
    montarBarraFuncoes(Panel_Cliente, raiz);

    // Repeats every 3000 ms. It is neither connected nor started here.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    Timer1->setSingleShot(false);

    // traduzirLayout must come after every builder: it dereferences every captioned member,
    // including SpeedButton10 through legendaF1, and that button is created only in
    // montarBarraFuncoes.
    resize(1280, 860);
    traduzirLayout();
}

TCF_PesagemDesossaDetalhe::~TCF_PesagemDesossaDetalhe() = default;

// A six-column grid. Row 0 holds the order; row 1 the entry mode and the scale; row 2 the product
// and the number; row 3 the lot and the weight; row 4 the classification panels across all
// columns. Column 3 absorbs the extra width.
void TCF_PesagemDesossaDetalhe::montarCabecalho(QWidget* pai, QVBoxLayout* raiz)
{
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);

    lblOrdemProducao = rotulo(pai, "lblOrdemProducao");
    cmbOrdemProducao = criar<QComboBox>(pai, "cmbOrdemProducao");
    cmbOrdemProducao->setMinimumWidth(420);
    txtOrdemProducao = criar<QLineEdit>(pai, "txtOrdemProducao");
    txtOrdemProducao->setReadOnly(true);
    txtOrdemProducao->setFocusPolicy(Qt::NoFocus);
    txtOrdemProducao->setMaximumWidth(110);
    lblTerminal = rotulo(pai, "lblTerminal");
    txtTerminal = criar<QLineEdit>(pai, "txtTerminal");
    txtTerminal->setReadOnly(true);
    txtTerminal->setFocusPolicy(Qt::NoFocus);
    txtTerminal->setMaximumWidth(160);
    auto* linhaOrdem = new QHBoxLayout;
    linhaOrdem->addWidget(txtOrdemProducao);
    linhaOrdem->addWidget(cmbOrdemProducao, 1);
    linhaOrdem->addWidget(lblTerminal);
    linhaOrdem->addWidget(txtTerminal);
    g->addWidget(lblOrdemProducao, 0, 0);
    g->addLayout(linhaOrdem, 0, 1, 1, 5);

    Label24 = rotulo(pai, "Label24");
    cxRadioGroup1 = criar<QGroupBox>(pai, "cxRadioGroup1");
    // Each radio button's id is its index 0..3, so checkedId in formaEntrada gives the entry mode
    // directly. While no button is checked, the exclusive group answers -1, the same "none
    // selected" value FatosConfirmacao::modo uses.
    grupoFormaEntrada = new QButtonGroup(this);
    grupoFormaEntrada->setObjectName(QStringLiteral("grupoFormaEntrada"));
    {
        auto* l = new QHBoxLayout(cxRadioGroup1);
        l->setContentsMargins(6, 2, 6, 2);
        static const char* nomes[4] = {"rbFormaEntradaBalanca", "rbFormaEntradaManual", "rbFormaEntradaLeitor",
                                       "rbFormaEntradaLeitorBalanca"};
        for (int i = 0; i < 4; ++i) {
            rbFormaEntrada[i] = criar<QRadioButton>(cxRadioGroup1, nomes[i]);
            grupoFormaEntrada->addButton(rbFormaEntrada[i], i);
            l->addWidget(rbFormaEntrada[i]);
        }
    }
    lblBalanca = rotulo(pai, "lblBalanca");
    cmbBalanca = criar<QComboBox>(pai, "cmbBalanca");
    cmbBalanca->setMinimumWidth(220);
    g->addWidget(Label24, 1, 0);
    g->addWidget(cxRadioGroup1, 1, 1, 1, 3);
    g->addWidget(lblBalanca, 1, 4);
    g->addWidget(cmbBalanca, 1, 5);

    lblProduto = rotulo(pai, "lblProduto");
    // Edit3 is the product code, the field FatosConfirmacao reads trimmed as codigoProduto.
    Edit3 = criar<QLineEdit>(pai, "Edit3");
    Edit3->setMaximumWidth(140);
    SpeedButton1 = criar<QToolButton>(pai, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    Label13 = rotulo(pai, "Label13");
    Label13->setFont(visual::fonteNegrito(12));
    auto* linhaProduto = new QHBoxLayout;
    linhaProduto->addWidget(Edit3);
    linhaProduto->addWidget(SpeedButton1);
    linhaProduto->addWidget(Label13, 1);
    g->addWidget(lblProduto, 2, 0);
    g->addLayout(linhaProduto, 2, 1, 1, 3);

    lblLote = rotulo(pai, "lblLote");
    Edit4 = criar<QLineEdit>(pai, "Edit4");
    Edit4->setMaximumWidth(140);
    SpeedButton12 = criar<QToolButton>(pai, "SpeedButton12");
    SpeedButton12->setText(QStringLiteral("..."));
    SpeedButton12->setFocusPolicy(Qt::NoFocus);
    Label16 = rotulo(pai, "Label16");
    auto* linhaLote = new QHBoxLayout;
    linhaLote->addWidget(Edit4);
    linhaLote->addWidget(SpeedButton12);
    linhaLote->addWidget(Label16, 1);
    g->addWidget(lblLote, 3, 0);
    g->addLayout(linhaLote, 3, 1, 1, 3);

    // The number is display only: read-only and never focused.
    lblNumero = rotulo(pai, "lblNumero");
    Edit1 = criar<QLineEdit>(pai, "Edit1");
    Edit1->setReadOnly(true);
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit1->setMaximumWidth(100);
    lblPeso = rotulo(pai, "lblPeso");
    Edit2 = criar<QLineEdit>(pai, "Edit2");
    Edit2->setMaximumWidth(140);
    Edit2->setAlignment(Qt::AlignRight);
    Edit2->setFont(visual::fonteNegrito(14));
    // A weight and nothing else: a product code typed with the focus here
    // must not end up in the weight.
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,9}([.,]\\d{0,3})?")), Edit2));
    g->addWidget(lblNumero, 2, 4);
    g->addWidget(Edit1, 2, 5);
    g->addWidget(lblPeso, 3, 4);
    g->addWidget(Edit2, 3, 5);

    pnlDadosEspecie = painel(pai, "pnlDadosEspecie");
    {
        auto* l = new QHBoxLayout(pnlDadosEspecie);
        l->setContentsMargins(4, 2, 4, 2);
        lblEspecie = rotulo(pnlDadosEspecie, "lblEspecie");
        DBLookupComboBox1 = criar<QComboBox>(pnlDadosEspecie, "DBLookupComboBox1");
        lblTipificacao = rotulo(pnlDadosEspecie, "lblTipificacao");
        DBLookupComboBox2 = criar<QComboBox>(pnlDadosEspecie, "DBLookupComboBox2");
        lblQualidade = rotulo(pnlDadosEspecie, "lblQualidade");
        DBLookupComboBox3 = criar<QComboBox>(pnlDadosEspecie, "DBLookupComboBox3");
        // The casts give the braced list one element type. Without them the mixed QLabel and
        // QComboBox pointers could not form a single initializer_list.
        for (QWidget* w : {static_cast<QWidget*>(lblEspecie), static_cast<QWidget*>(DBLookupComboBox1),
                           static_cast<QWidget*>(lblTipificacao), static_cast<QWidget*>(DBLookupComboBox2),
                           static_cast<QWidget*>(lblQualidade), static_cast<QWidget*>(DBLookupComboBox3)})
            l->addWidget(w);
        for (QComboBox* c : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
            c->setMinimumWidth(170);
    }
    Panel_Enderecamento = painel(pai, "Panel_Enderecamento");
    {
        auto* l = new QHBoxLayout(Panel_Enderecamento);
        l->setContentsMargins(4, 2, 4, 2);
        lblEnderecamento = rotulo(Panel_Enderecamento, "lblEnderecamento");
        DBLookupComboBox4 = criar<QComboBox>(Panel_Enderecamento, "DBLookupComboBox4");
        DBLookupComboBox4->setMinimumWidth(200);
        l->addWidget(lblEnderecamento);
        l->addWidget(DBLookupComboBox4, 1);
    }
    pnlQtdManual = painel(pai, "pnlQtdManual");
    {
        auto* l = new QHBoxLayout(pnlQtdManual);
        l->setContentsMargins(4, 2, 4, 2);
        lblQtdManual = rotulo(pnlQtdManual, "lblQtdManual");
        // Zero decimals, starting at 1. This matches the single piece that pecasConfirmacao falls
        // back to when the manual quantity is not positive.
        nEdtQtdManual = numEdit(pnlQtdManual, "nEdtQtdManual", 0);
        nEdtQtdManual->setValue(1);
        l->addWidget(lblQtdManual);
        l->addWidget(nEdtQtdManual);
    }
    auto* linhaClassificacao = new QHBoxLayout;
    linhaClassificacao->addWidget(pnlDadosEspecie);
    linhaClassificacao->addWidget(Panel_Enderecamento);
    linhaClassificacao->addWidget(pnlQtdManual);
    linhaClassificacao->addStretch();
    g->addLayout(linhaClassificacao, 4, 0, 1, 6);
    g->setColumnStretch(3, 1);
    raiz->addLayout(g);
}

// The top row holds the captions gross, tare and net; the row below holds the large displays
// Label8, Label19 and Label22 in that order. Label22, the net, is the one corLiquido colours. The
// confirm button and the weighing switches go in a column to the right.
void TCF_PesagemDesossaDetalhe::montarPeso(QWidget* pai, QHBoxLayout* linha)
{
    Panel9 = painel(pai, "Panel9");
    auto* g = new QGridLayout(Panel9);
    g->setContentsMargins(8, 4, 8, 4);
    lblBruto = rotulo(Panel9, "lblBruto");
    lblTara = rotulo(Panel9, "lblTara");
    lblLiquido = rotulo(Panel9, "lblLiquido");
    Label8 = rotuloPeso(Panel9, "Label8");
    Label19 = rotuloPeso(Panel9, "Label19");
    Label22 = rotuloPeso(Panel9, "Label22");
    g->addWidget(lblBruto, 0, 0);
    g->addWidget(lblTara, 0, 1);
    g->addWidget(lblLiquido, 0, 2);
    g->addWidget(Label8, 1, 0);
    g->addWidget(Label19, 1, 1);
    g->addWidget(Label22, 1, 2);
    linha->addWidget(Panel9, 1);

    auto* coluna = new QVBoxLayout;
    lblAguardandoPesagem = rotulo(pai, "lblAguardandoPesagem");
    lblAguardandoPesagem->setFont(visual::fonteNegrito(14));
    lblAguardandoPesagem->hide(); // only while a Prix scale is asked for its weight
    B_Confirma = criar<QToolButton>(pai, "B_Confirma");
    B_Confirma->setMinimumSize(200, 58);
    B_Confirma->setFont(visual::fonteNegrito(14));
    // NoFocus on B_Confirma means pressing it never moves the focus out of the edit the operator
    // is using.
    B_Confirma->setFocusPolicy(Qt::NoFocus);
    b_Liga = criar<QCheckBox>(pai, "b_Liga");
    // Disabled from the start: the operator cannot toggle it.
    b_Liga->setEnabled(false);
    CheckBox1 = criar<QCheckBox>(pai, "CheckBox1");
    // Automatic weighing starts checked. The manual weighing switch below starts hidden.
    CheckBox1->setChecked(true);
    ChkPesagemManual = criar<QCheckBox>(pai, "ChkPesagemManual");
    ChkPesagemManual->hide();
    // A green "Peso Confirmado!" notice that starts hidden.
    Label28 = rotulo(pai, "Label28");
    Label28->setFont(visual::fonteNegrito(16));
    QPalette pal = Label28->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 128, 0));
    Label28->setPalette(pal);
    Label28->hide();
    coluna->addWidget(B_Confirma);
    coluna->addWidget(lblAguardandoPesagem);
    coluna->addWidget(Label28);
    auto* chaves = new QHBoxLayout;
    chaves->addWidget(b_Liga);
    chaves->addWidget(CheckBox1);
    chaves->addWidget(ChkPesagemManual);
    coluna->addLayout(chaves);
    linha->addLayout(coluna);
}

// The tare line: a stretch first, so the container and hook rack panels sit at the right of
// Panel3. The label panel is added after Panel3 on the same line.
void TCF_PesagemDesossaDetalhe::montarTaras(QWidget* pai, QHBoxLayout* linha)
{
    Panel3 = painel(pai, "Panel3");
    auto* l = new QHBoxLayout(Panel3);
    l->setContentsMargins(4, 2, 4, 2);

    pnlTaraGancheira = painel(Panel3, "pnlTaraGancheira");
    {
        auto* g = new QHBoxLayout(pnlTaraGancheira);
        g->setContentsMargins(4, 2, 4, 2);
        Label25 = rotulo(pnlTaraGancheira, "Label25");
        NumEdit1 = numEdit(pnlTaraGancheira, "NumEdit1", 1);
        cbGancheira = criar<QCheckBox>(pnlTaraGancheira, "cbGancheira");
        lblTaraGancho = rotulo(pnlTaraGancheira, "lblTaraGancho");
        edtTaraGancheira = numEdit(pnlTaraGancheira, "edtTaraGancheira", 1);
        SpinGancheira = criar<QSpinBox>(pnlTaraGancheira, "SpinGancheira");
        // The range 1..12 bounds the hook rack's piece count, which pecasConfirmacao takes from
        // this spin when the rack is checked.
        SpinGancheira->setRange(1, 12);
        SpinGancheira->setValue(1);
        chkBalancim = criar<QCheckBox>(pnlTaraGancheira, "chkBalancim");
        edtTaraBalancim = numEdit(pnlTaraGancheira, "edtTaraBalancim", 3);
        // The rocker tare cannot be typed and starts hidden.
        edtTaraBalancim->setReadOnly(true);
        edtTaraBalancim->hide();
        for (QWidget* w : {static_cast<QWidget*>(Label25), static_cast<QWidget*>(NumEdit1),
                           static_cast<QWidget*>(cbGancheira), static_cast<QWidget*>(SpinGancheira),
                           static_cast<QWidget*>(lblTaraGancho), static_cast<QWidget*>(edtTaraGancheira),
                           static_cast<QWidget*>(chkBalancim), static_cast<QWidget*>(edtTaraBalancim)})
            g->addWidget(w);
    }
    pnlRecipienteIndustrial = painel(Panel3, "pnlRecipienteIndustrial");
    {
        auto* g = new QHBoxLayout(pnlRecipienteIndustrial);
        g->setContentsMargins(4, 2, 4, 2);
        lblRecipiente = rotulo(pnlRecipienteIndustrial, "lblRecipiente");
        cmbRecipienteIndustrial = criar<QComboBox>(pnlRecipienteIndustrial, "cmbRecipienteIndustrial");
        cmbRecipienteIndustrial->setMinimumWidth(180);
        lblVaras = rotulo(pnlRecipienteIndustrial, "lblVaras");
        edtVaras = numEdit(pnlRecipienteIndustrial, "edtVaras", 0);
        lblTaraCarrinho = rotulo(pnlRecipienteIndustrial, "lblTaraCarrinho");
        lblTaraVara = rotulo(pnlRecipienteIndustrial, "lblTaraVara");
        lblTaraTotalRecipiente = rotulo(pnlRecipienteIndustrial, "lblTaraTotalRecipiente");
        lblTaraTotalRecipiente->setFont(visual::fonteNegrito(12));
        for (QWidget* w : {static_cast<QWidget*>(lblRecipiente), static_cast<QWidget*>(cmbRecipienteIndustrial),
                           static_cast<QWidget*>(lblVaras), static_cast<QWidget*>(edtVaras),
                           static_cast<QWidget*>(lblTaraCarrinho), static_cast<QWidget*>(lblTaraVara),
                           static_cast<QWidget*>(lblTaraTotalRecipiente)})
            g->addWidget(w);
    }
    // The industrial container panel starts hidden; the hook rack panel is the one shown.
    pnlRecipienteIndustrial->hide();
    l->addStretch();
    l->addWidget(pnlRecipienteIndustrial);
    l->addWidget(pnlTaraGancheira);
    linha->addWidget(Panel3, 1);

    // Starts hidden, with Edit6 disabled. This matches FatosConfirmacao's painelEtiquetaVisivel
    // default of false. A decision with limparEtiqueta is what enables and clears Edit6 again.
    Panel_Etiqueta = criar<QGroupBox>(pai, "Panel_Etiqueta");
    {
        auto* g = new QHBoxLayout(Panel_Etiqueta);
        g->setContentsMargins(4, 2, 4, 2);
        Edit6 = criar<QLineEdit>(Panel_Etiqueta, "Edit6");
        Edit6->setMinimumWidth(260);
        Edit6->setEnabled(false);
        CheckBox2 = criar<QCheckBox>(Panel_Etiqueta, "CheckBox2");
        btnOp = criar<QToolButton>(Panel_Etiqueta, "btnOp");
        btnOp->setFocusPolicy(Qt::NoFocus);
        btnOp->hide();
        g->addWidget(Edit6, 1);
        g->addWidget(CheckBox2);
        g->addWidget(btnOp);
    }
    Panel_Etiqueta->hide();
    linha->addWidget(Panel_Etiqueta);
}

// Three totals panels side by side. Their titles, set in traduzirLayout, are product, order and
// day.
void TCF_PesagemDesossaDetalhe::montarTotais(QWidget* pai, QVBoxLayout* raiz)
{
    auto* l = new QHBoxLayout;
    montarPainelTotal(pnlTotalProduto, pai, "pnlTotalProduto");
    montarPainelTotal(pnlTotalOP, pai, "pnlTotalOP");
    montarPainelTotal(pnlTotalDIA, pai, "pnlTotalDIA");
    l->addWidget(pnlTotalProduto.painel);
    l->addWidget(pnlTotalOP.painel);
    l->addWidget(pnlTotalDIA.painel);
    raiz->addLayout(l);
}

// Eleven function keys in the order of their F-key captions, then a stretch. The stop button sits
// alone at the right edge inside a red frame.
void TCF_PesagemDesossaDetalhe::montarBarraFuncoes(QWidget* pai, QVBoxLayout* raiz)
{
    ToolBar2 = criar<QWidget>(pai, "ToolBar2");
    auto* l = new QHBoxLayout(ToolBar2);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    SpeedButton10 = botaoFuncao(ToolBar2, "SpeedButton10");
    SpeedButton9 = botaoFuncao(ToolBar2, "SpeedButton9");
    SpeedButton8 = botaoFuncao(ToolBar2, "SpeedButton8");
    SpeedButton7 = botaoFuncao(ToolBar2, "SpeedButton7");
    SpeedButton6 = botaoFuncao(ToolBar2, "SpeedButton6");
    SpeedButton5 = botaoFuncao(ToolBar2, "SpeedButton5");
    SpeedButton4 = botaoFuncao(ToolBar2, "SpeedButton4");
    SpeedButton2 = botaoFuncao(ToolBar2, "SpeedButton2");
    SpeedButton11 = botaoFuncao(ToolBar2, "SpeedButton11");
    btnEstornarEtiquetas = botaoFuncao(ToolBar2, "btnEstornarEtiquetas");
    SpeedButton13 = botaoFuncao(ToolBar2, "SpeedButton13");
    for (QToolButton* b : {SpeedButton10, SpeedButton9, SpeedButton8, SpeedButton7, SpeedButton6, SpeedButton5,
                           SpeedButton4, SpeedButton2, SpeedButton11, btnEstornarEtiquetas, SpeedButton13})
        l->addWidget(b);
    l->addStretch();
    pnlParar = criar<QFrame>(ToolBar2, "pnlParar");
    // Without autoFillBackground, the red Window colour would not be painted around b_parar.
    pnlParar->setAutoFillBackground(true);
    QPalette pal = pnlParar->palette();
    pal.setColor(QPalette::Window, visual::kVermelho);
    pnlParar->setPalette(pal);
    auto* lp = new QHBoxLayout(pnlParar);
    lp->setContentsMargins(3, 3, 3, 3);
    b_parar = botaoFuncao(pnlParar, "b_parar");
    lp->addWidget(b_parar);
    l->addWidget(pnlParar);
    raiz->addWidget(ToolBar2);
}

// Returns -1 while no entry mode is checked.
int TCF_PesagemDesossaDetalhe::formaEntrada() const { return grupoFormaEntrada->checkedId(); }

// An index outside 0..3, including -1, is ignored. So this can select a mode but never clear the
// selection.
void TCF_PesagemDesossaDetalhe::setFormaEntrada(int indice)
{
    if (indice >= 0 && indice < 4)
        rbFormaEntrada[indice]->setChecked(true);
}

// Green and yellow are picked explicitly, and any other value falls to red. The text is black on
// yellow for contrast and white on the other two. The value is kept in m_corLiquido.
void TCF_PesagemDesossaDetalhe::corLiquido(CorPeso cor)
{
    m_corLiquido = cor;
    QPalette pal = Label22->palette();
    const QColor fundo = cor == CorPeso::Verde ? QColor(0, 160, 0)
                       : cor == CorPeso::Amarelo ? QColor(230, 200, 0)
                                                 : QColor(220, 0, 0);
    pal.setColor(QPalette::Window, fundo);
    pal.setColor(QPalette::WindowText, cor == CorPeso::Amarelo ? Qt::black : Qt::white);
    Label22->setPalette(pal);
}

// The value is kept in m_f1Abrir so traduzirLayout can rebuild the caption in a new language. true
// shows a green "F1-Abrir"; false shows a red "F1-Encerrar".
void TCF_PesagemDesossaDetalhe::legendaF1(bool abrir)
{
    m_f1Abrir = abrir;
    SpeedButton10->setText(abrir ? tr("F1-&Abrir") : tr("F1-E&ncerrar"));
    QPalette pal = SpeedButton10->palette();
    pal.setColor(QPalette::ButtonText, abrir ? QColor(0, 128, 0) : visual::kVermelho);
    SpeedButton10->setPalette(pal);
}

// The base form handles the event first; then, on a language change, every caption here is set
// again.
void TCF_PesagemDesossaDetalhe::changeEvent(QEvent* e)
{
    TF_DetailGrid5::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        traduzirLayout();
}

// Sets the only captions the screen's widgets get. An "&" in a text makes the following letter the
// Alt shortcut.
void TCF_PesagemDesossaDetalhe::traduzirLayout()
{
    setWindowTitle(tr("Detalhes Entrada Produção"));
    B_ConfLeitor->setText(tr("&Leitor"));
    b_Impressora->setText(tr("&Impressora"));
    btnRetornarMateriaPrima->setText(tr("&Retornar Matéria-Prima"));
    B_CarregarGRF->setText(tr("&Carregar GRF"));

    lblOrdemProducao->setText(tr("O.P."));
    lblTerminal->setText(tr("Terminal"));
    Label24->setText(tr("Forma Entrada"));
    cxRadioGroup1->setTitle(tr("Forma Entrada"));
    rbFormaEntrada[feBalanca]->setText(tr("Balança"));
    rbFormaEntrada[feManual]->setText(tr("Manual"));
    rbFormaEntrada[feLeitor]->setText(tr("Leitor"));
    rbFormaEntrada[feLeitorBalanca]->setText(tr("Leitor e Balança"));
    lblBalanca->setText(tr("Balança"));
    lblProduto->setText(tr("Produto <Ctrl+F3>"));
    lblLote->setText(tr("Lote<Ctrl+F2>"));
    lblEspecie->setText(tr("Espécie"));
    lblTipificacao->setText(tr("Tipificação"));
    lblQualidade->setText(tr("Qualidade"));
    lblEnderecamento->setText(tr("Endereçamento"));
    lblNumero->setText(tr("Número"));
    lblPeso->setText(tr("Peso"));
    lblQtdManual->setText(tr("Quantidade"));
    lblBruto->setText(tr("Bruto"));
    lblTara->setText(tr("Tara"));
    lblLiquido->setText(tr("Líquido"));
    lblAguardandoPesagem->setText(tr("Aguardando Pesagem ..."));
    B_Confirma->setText(tr("F5 - &Confirma"));
    b_Liga->setText(tr("Leitura da Balança"));
    CheckBox1->setText(tr("&Pesagem Automática"));
    ChkPesagemManual->setText(tr("Pesagem Manual"));
    Label25->setText(tr("Tara Carretilha"));
    lblTaraGancho->setText(tr("Tara Gancheira"));
    cbGancheira->setText(tr("Gancheira"));
    chkBalancim->setText(tr("Balancim"));
    lblRecipiente->setText(tr("Recipiente"));
    lblVaras->setText(tr("Varas"));
    Panel_Etiqueta->setTitle(tr("Etiqueta"));
    CheckBox2->setText(tr("F12 - Manual "));
    btnOp->setText(tr("OP"));
    lblTituloMensagem->setText(tr("Mensagem de Leitura"));
    Label28->setText(tr("Peso Confirmado!"));
    // Each panel gets its title here, and traduzirPainelTotal also sets its three column headers.
    traduzirPainelTotal(pnlTotalProduto, tr("Produto"));
    traduzirPainelTotal(pnlTotalOP, tr("O.P."));
    traduzirPainelTotal(pnlTotalDIA, tr("Dia"));

    // Rebuilds the F1 caption and colour from the stored state, rather than picking one, so a
    // language change keeps the current open or close wording.
    legendaF1(m_f1Abrir);
    SpeedButton9->setText(tr("F2-P&roduto"));
    SpeedButton8->setText(tr("F3-&Espécie"));
    SpeedButton7->setText(tr("F4-&Tipif."));
    SpeedButton6->setText(tr("F6-&Qual."));
    SpeedButton5->setText(tr("F7-Pe&so"));
    SpeedButton4->setText(tr("F8-&Gancheira"));
    SpeedButton2->setText(tr("F9-&Tara"));
    SpeedButton11->setText(tr("F10-&Ultima"));
    btnEstornarEtiquetas->setText(tr("Alt+F10-Et&iq."));
    SpeedButton13->setText(tr("F11-&Lote"));
    b_parar->setText(tr("Alt+F12-Parar"));
}

} // namespace vorta
