/*
 * The raw-material return screen. Once the weighing is opened with F1, the operator reads or types
 * the label of a consumed box; the screen checks the label against the open order and shows its
 * dates and weight, while scale frames pass through the queue into m_captura. A confirmation from
 * the button, F5 or the scale builds a PedidoRetorno for gravarRetorno, whose commit queues the
 * new label job. Guard flags tie the handlers together: m_dialogo while any box of the screen is
 * up, m_confirmando during a confirmation, m_lendo during a code or product lookup, and
 * m_encerrado after closing. The reversal and second-copy dialogs close the reader and weighing
 * around themselves and restore both afterwards.
 */
#include "U_PesagemDesossaRetorno.h"

#include "ArquivosPorta.h"
#include "C_PesquisaGlobal5.h"
#include "CodigosBarras.h"
#include "ConexoesBalanca.h"
#include "Database.h"
#include "Eventos.h"
#include "FilaQuadros.h"
#include "GravacaoRetorno.h"
#include "LeitorCodigos.h"
#include "ServicoSom.h"
#include "TarasPesagem.h"
#include "TrabalhadorEtiquetas.h"
#include "U_GeraEtiquetaProducao.h"
#include "U_Impressao2Via.h"
#include "U_Mensagem.h"
#include "U_MensagemPadrao.h"
#include "U_PesagemDesossaRetornoEstorno.h"
#include "U_QuarteioImpressora.h"
#include "U_VORTA.h"
#include "Visual.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

using namespace pesagem;
using namespace retorno;

namespace {

// The form's object name, which is also the key under which the return printer dialog's port is
// read in iniciar and stored in encerrar.
const char* const kNomeFormulario = "F_PesagemDesossaRetorno";

QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Switches an edit between editable and read-only, using a white or button-coloured background as
// the operator's cue.
void fundo(QLineEdit* e, bool editavel)
{
    e->setReadOnly(!editavel);
    e->setStyleSheet(editavel ? QStringLiteral("background-color: white;")
                              : QStringLiteral("background-color: palette(button);"));
}

} // namespace

TF_PesagemDesossaRetorno::TF_PesagemDesossaRetorno(ContextoRetorno contexto, QWidget* parent)
    : TF_Single_Form5(parent), m_ctx(std::move(contexto))
{
    setObjectName(QLatin1String(kNomeFormulario));
    // The widgets are built before traduzir sets their texts. changeEvent checks btnAbrirPesagem,
    // so a language change that arrives before criar has run reaches no widget that does not exist
    // yet.
    criar();
    traduzir();
}

TF_PesagemDesossaRetorno::~TF_PesagemDesossaRetorno()
{
    // encerrar returns at once once m_encerrado is set, so after a close that already ran it this
    // call does nothing.
    encerrar();
    // The base dialog hides the window after this destructor: the focus
    // leaving a field then must not reach a handler of a screen that is gone.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

void TF_PesagemDesossaRetorno::criar()
{
    const visual::BarraFerramentas& barraFerramentas = barra();
    // The four toolbar buttons get standard style icons and, below, a common minimum width.
    btnAbrirPesagem = visual::botaoBarra(barraFerramentas, QStringLiteral("btnAbrirPesagem"), style(), QStyle::SP_MediaPlay);
    btnEstorno = visual::botaoBarra(barraFerramentas, QStringLiteral("btnEstorno"), style(), QStyle::SP_BrowserReload);
    btnSegundaViaGarrao =
        visual::botaoBarra(barraFerramentas, QStringLiteral("btnSegundaViaGarrao"), style(), QStyle::SP_FileIcon);
    btnImpressora = visual::botaoBarra(barraFerramentas, QStringLiteral("btnImpressora"), style(), QStyle::SP_DriveHDIcon);
    for (QToolButton* b : {btnAbrirPesagem, btnEstorno, btnSegundaViaGarrao, btnImpressora})
        b->setMinimumWidth(150);

    auto* v = new QVBoxLayout(Panel_Cliente);
    auto* topo = new QHBoxLayout;
    v->addLayout(topo);

    gbPesagem = new QGroupBox(Panel_Cliente);
    gbPesagem->setObjectName(QStringLiteral("gbPesagem"));
    auto* gp = new QGridLayout(gbPesagem);
    auto* display = new QFrame(gbPesagem);
    display->setStyleSheet(QStringLiteral("background-color: black;"));
    auto* gd = new QGridLayout(display);
    // Display layout: captions in white on row 0 and large lime values on row 1. The disabled
    // banner covers both rows, and the waiting line sits on row 2.
    auto rotuloDisplay = [&](const char* nome, int coluna) {
        auto* r = new QLabel(display);
        r->setObjectName(QLatin1String(nome));
        r->setStyleSheet(QStringLiteral("color: white;"));
        gd->addWidget(r, 0, coluna);
        return r;
    };
    auto valorDisplay = [&](const char* nome, int coluna) {
        auto* r = new QLabel(display);
        r->setObjectName(QLatin1String(nome));
        r->setStyleSheet(QStringLiteral("color: lime;"));
        visual::definirTamanhoFonte(r, 28);
        gd->addWidget(r, 1, coluna);
        return r;
    };
    lblPesoBruto = rotuloDisplay("lblPesoBruto", 0);
    lblTaraDisplay = rotuloDisplay("lblTaraDisplay", 1);
    lblPesoLiquido = rotuloDisplay("lblPesoLiquido", 2);
    txtPesoBruto = valorDisplay("txtPesoBruto", 0);
    txtTara = valorDisplay("txtTara", 1);
    txtPesoLiquido = valorDisplay("txtPesoLiquido", 2);
    lblPesagemDesativada = new QLabel(display);
    lblPesagemDesativada->setObjectName(QStringLiteral("lblPesagemDesativada"));
    lblPesagemDesativada->setStyleSheet(QStringLiteral("color: red;"));
    lblPesagemDesativada->setAlignment(Qt::AlignCenter);
    visual::definirTamanhoFonte(lblPesagemDesativada, 24);
    // Spans two rows and three columns over the captions and values. estadoFechado shows it;
    // opening the weighing hides it.
    gd->addWidget(lblPesagemDesativada, 0, 0, 2, 3);
    lblAguardandoPesagem = new QLabel(display);
    lblAguardandoPesagem->setObjectName(QStringLiteral("lblAguardandoPesagem"));
    lblAguardandoPesagem->setStyleSheet(QStringLiteral("color: yellow;"));
    gd->addWidget(lblAguardandoPesagem, 2, 0, 1, 3);
    gp->addWidget(display, 0, 0, 1, 4);

    lblPecas = new QLabel(gbPesagem);
    edtPecas = new QSpinBox(gbPesagem);
    edtPecas->setObjectName(QStringLiteral("edtPecas"));
    // Pieces per return, from 1 to 9999, starting at 1. The value is sent as PedidoRetorno::pecas.
    edtPecas->setRange(1, 9999);
    edtPecas->setValue(1);
    chkPesagemAuto = new QCheckBox(gbPesagem);
    chkPesagemAuto->setObjectName(QStringLiteral("chkPesagemAuto"));
    auto* lblTara = new QLabel(gbPesagem);
    // m_rotulos collects the captions in creation order (tare, product, production date, expiry
    // date, label weight). That is the order of the name list in traduzir.
    m_rotulos << lblTara;
    edtTara = new QLineEdit(gbPesagem);
    edtTara->setObjectName(QStringLiteral("edtTara"));
    btnConfirma = new QToolButton(gbPesagem);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setFocusPolicy(Qt::NoFocus);
    LedConfirma = new QLabel(gbPesagem);
    LedConfirma->setObjectName(QStringLiteral("LedConfirma"));
    LedConfirma->setFixedSize(18, 18);
    gp->addWidget(lblPecas, 1, 0);
    gp->addWidget(edtPecas, 1, 1);
    gp->addWidget(chkPesagemAuto, 1, 2, 1, 2);
    gp->addWidget(lblTara, 2, 0);
    gp->addWidget(edtTara, 2, 1);
    gp->addWidget(btnConfirma, 2, 2);
    gp->addWidget(LedConfirma, 2, 3);
    topo->addWidget(gbPesagem, 1);

    gbEtiqueta = new QGroupBox(Panel_Cliente);
    gbEtiqueta->setObjectName(QStringLiteral("gbEtiqueta"));
    auto* ge = new QGridLayout(gbEtiqueta);
    auto* lblProduto = new QLabel(gbEtiqueta);
    m_rotulos << lblProduto;
    edtProduto = new QLineEdit(gbEtiqueta);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    btnProduto = new QToolButton(gbEtiqueta);
    btnProduto->setObjectName(QStringLiteral("btnProduto"));
    btnProduto->setText(QStringLiteral("..."));
    btnProduto->setFocusPolicy(Qt::NoFocus);
    lblDescricaoProduto = new QLabel(gbEtiqueta);
    lblDescricaoProduto->setObjectName(QStringLiteral("lblDescricaoProduto"));
    chkManual = new QCheckBox(gbEtiqueta);
    chkManual->setObjectName(QStringLiteral("chkManual"));
    edtManualID = new QLineEdit(gbEtiqueta);
    edtManualID->setObjectName(QStringLiteral("edtManualID"));
    btnEtiqueta = new QToolButton(gbEtiqueta);
    btnEtiqueta->setObjectName(QStringLiteral("btnEtiqueta"));
    btnEtiqueta->setText(QStringLiteral("..."));
    btnEtiqueta->setFocusPolicy(Qt::NoFocus);
    ge->addWidget(lblProduto, 0, 0);
    ge->addWidget(edtProduto, 0, 1);
    ge->addWidget(btnProduto, 0, 2);
    ge->addWidget(lblDescricaoProduto, 0, 3);
    ge->addWidget(chkManual, 1, 0);
    ge->addWidget(edtManualID, 1, 1);
    ge->addWidget(btnEtiqueta, 1, 2);
    // Each data row has a caption, added to m_rotulos, and a value label spanning three columns.
    auto linhaDado = [&](int linha, QLabel*& valor, const char* nome) {
        auto* r = new QLabel(gbEtiqueta);
        m_rotulos << r;
        valor = new QLabel(gbEtiqueta);
        valor->setObjectName(QLatin1String(nome));
        ge->addWidget(r, linha, 0);
        ge->addWidget(valor, linha, 1, 1, 3);
    };
    linhaDado(2, lblDataProducao, "lblDataProducao");
    linhaDado(3, lblDataValidade, "lblDataValidade");
    linhaDado(4, lblPesoEtiqueta, "lblPesoEtiqueta");
    topo->addWidget(gbEtiqueta, 1);

    lblMensagem = new QLabel(Panel_Cliente);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    visual::definirTamanhoFonte(lblMensagem, 14);
    v->addWidget(lblMensagem);

    // Six read-only columns, one row per return of the order, with single-row selection. The
    // selected row chooses the lot for the second copy.
    grdRetornos = new QTableWidget(0, 6, Panel_Cliente);
    grdRetornos->setObjectName(QStringLiteral("grdRetornos"));
    grdRetornos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRetornos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRetornos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRetornos->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grdRetornos, 1);

    // The return printer dialog is created once. Its port combo is loaded in iniciar, read by
    // portaImpressoraRetorno and stored in encerrar.
    F_QuarteioImpressora = new TF_QuarteioImpressora(this);

    m_conexoes = new ConexoesBalanca(this);
    m_fila = new FilaQuadros(this);
    // Scale frames go through the queue before being interpreted. Each ready frame reaches
    // interpretarQuadro inside executarProtegido, so an exception goes to the screen's handler.
    connect(m_conexoes, &ConexoesBalanca::quadro, m_fila, &FilaQuadros::receber);
    connect(m_fila, &FilaQuadros::quadroPronto, this,
            [this](const QString& q, qint64) { executarProtegido(this, [&] { interpretarQuadro(q); }); });
    // The reader's port and framer are named ComPortLeitor and DataPacketLeitor and also exposed
    // under those names. Each cleaned code goes to pacoteLeitor.
    m_leitor = new LeitorCodigos(this, QStringLiteral("ComPortLeitor"), QStringLiteral("DataPacketLeitor"));
    ComPortLeitor = m_leitor->porta();
    DataPacketLeitor = m_leitor->pacote();
    m_leitor->aoLer = [this](const QString& c) { pacoteLeitor(c); };

    ligar(btnAbrirPesagem, &QToolButton::clicked, this, [this] { btnAbrirPesagemClick(); });
    ligar(btnEstorno, &QToolButton::clicked, this, [this] { btnEstornoClick(); });
    ligar(btnSegundaViaGarrao, &QToolButton::clicked, this, [this] { btnSegundaViaGarraoClick(); });
    ligar(btnImpressora, &QToolButton::clicked, this, [this] { F_QuarteioImpressora->exec(); });
    ligar(btnConfirma, &QToolButton::clicked, this, [this] { btnConfirmaClick(Origem::Botao); });
    ligar(btnProduto, &QToolButton::clicked, this, [this] { btnProdutoClick(); });
    ligar(btnEtiqueta, &QToolButton::clicked, this, [this] { btnEtiquetaClick(); });
    ligar(chkManual, &QCheckBox::clicked, this, [this] { chkManualClick(); });
    // A box of the screen takes the focus away from the field whose exit
    // showed it: that is not the operator leaving the field again.
    connect(edtProduto, &QLineEdit::editingFinished, this, [this] {
        // A read-only product field (weighing closed) is not looked up when the focus leaves it.
        if (!edtProduto->isReadOnly() && !m_encerrado && !m_confirmando && !m_dialogo && !m_lendo)
            executarProtegido(this, [this] { edtProdutoExit(); });
    });
    connect(edtManualID, &QLineEdit::editingFinished, this, [this] {
        if (!edtManualID->isReadOnly() && !m_encerrado && !m_confirmando && !m_dialogo && !m_lendo)
            executarProtegido(this, [this] { edtManualIDExit(); });
    });
    // After the pieces, the focus moves to the label code, but only if that edit can take it.
    connect(edtPecas, &QSpinBox::editingFinished, this, [this] {
        if (edtManualID->isEnabled() && edtManualID->isVisible())
            edtManualID->setFocus();
    });
}

void TF_PesagemDesossaRetorno::traduzir()
{
    setWindowTitle(tr("Pesagem Retorno de Matéria-Prima"));
    // The F1 caption follows m_aberta, so a language change keeps offering the right action (open
    // or close).
    btnAbrirPesagem->setText(m_aberta ? tr("F1-E&ncerrar Pesagem") : tr("F1-&Abrir Pesagem"));
    btnAbrirPesagem->setToolTip(tr("Inicia Leitura de Pesos da Balança"));
    btnEstorno->setText(tr("Ctrl+F2-&E&storno"));
    btnEstorno->setToolTip(tr("Estorna última Pesagem"));
    btnSegundaViaGarrao->setText(tr("F10-2ª Via"));
    btnSegundaViaGarrao->setToolTip(tr("Imprimir Segunda Via Etiqueta Garrão"));
    btnImpressora->setText(tr("&Impressora"));
    gbPesagem->setTitle(tr("Pesagem"));
    lblPesagemDesativada->setText(tr("Pesagem Desativada"));
    lblAguardandoPesagem->setText(tr("Aguardando Pesagem..."));
    lblPecas->setText(tr("Peças"));
    chkPesagemAuto->setText(tr("Pesagem Automática"));
    btnConfirma->setText(tr("<F5> - &Confirma"));
    btnConfirma->setToolTip(tr("Confirma Pesagem"));
    gbEtiqueta->setTitle(tr("Etiqueta"));
    chkManual->setText(tr("<F6>Etiqueta:"));
    // Five names, assigned by index to the captions in m_rotulos.
    const QStringList nomes{tr("Tara <F8>:"), tr("Produto:"), tr("Data Produção:"), tr("Data Validade:"),
                            tr("Peso Etiqueta:")};
    for (int i = 0; i < m_rotulos.size() && i < nomes.size(); ++i)
        m_rotulos[i]->setText(nomes[i]);
    grdRetornos->setHorizontalHeaderLabels({tr("Número Caixa"), tr("Produto"), tr("Produção"), tr("Validade"),
                                            tr("Peso Retornado"), tr("Peças")});
    grdRetornos->setToolTip(tr("Pesagem Retorno Produção"));
}

void TF_PesagemDesossaRetorno::changeEvent(QEvent* e)
{
    // The base handles the event first. btnAbrirPesagem stays null until criar has run, which
    // keeps traduzir away from unbuilt widgets.
    TF_Single_Form5::changeEvent(e);
    if (e->type() == QEvent::LanguageChange && btnAbrirPesagem)
        traduzir();
}

// ---------------------------------------------------------------------------
// Showing and closing

void TF_PesagemDesossaRetorno::showEvent(QShowEvent* e)
{
    TF_Single_Form5::showEvent(e);
    // Set-up runs on the first showing only. Later showings skip it.
    if (m_iniciado)
        return;
    m_iniciado = true;
    executarProtegido(this, [this] { iniciar(); });
}

void TF_PesagemDesossaRetorno::iniciar()
{
    // Nothing the scale sends is interpreted while the screen sets up.
    GuardaPesagem guarda(*m_fila, GuardaPesagem::Atividade::Inicio);
    // The tare comes from the context in grams and is shown in kilograms. taraGramas() reads it
    // back from this edit for each frame and confirmation.
    edtTara->setText(textoKg(m_ctx.taraGramas));
    parametroPeriferico = m_ctx.parametroPeriferico;
    // The line record provides the movement type and species that every PedidoRetorno of this
    // screen carries.
    m_linha = carregarLinhaRetorno(m_ctx.conexao, m_ctx.pesagem.linha.ID_LINHA_PRODUCAO);
    Atualiza_Grids();
    // Capture settings come from the station record, and the queue's wait time comes from the same
    // settings.
    const ConfiguracaoCaptura cfg = ConfiguracaoCaptura::doRegistro(parametroPeriferico);
    m_captura.configurar(cfg);
    m_fila->setTempoEspera(cfg.tempoEspera);

    lblMensagem->clear();
    m_captura.setNovaPesagem(true);
    btnConfirma->setEnabled(false);
    chkPesagemAuto->setEnabled(false);
    edtTara->setEnabled(false);
    m_captura.setPesando(false);

    QStringList avisos;
    // Scales are listed and opened only for a terminal with a serial port (TerminalSemPortaSerial
    // 0). A non-empty list result is itself the warning, and then no scale is opened. All warnings
    // are collected and shown at the end of the set-up.
    if (parametroPeriferico.TerminalSemPortaSerial == 0) {
        const QString semBalanca =
            m_conexoes->criarListaBalancas(int(m_ctx.pesagem.linha.CODIGO_EMPRESA), m_ctx.pesagem.NomeTerminal);
        if (!semBalanca.isEmpty())
            avisos << semBalanca;
        else
            avisos << m_conexoes->abrirBalancaSelecionada(parametroPeriferico).avisos;
    }
    // Warnings the connections raise later are shown as they come, except while a confirmation or
    // another box of the screen is running.
    connect(m_conexoes, &ConexoesBalanca::aviso, this, [this](const QString& t) {
        if (!m_confirmando && !m_dialogo)
            aviso(t);
    });

    // Reader type L starts in manual mode. chkManualClick then sets the code edit and the reader
    // to match. A serial reader that is still closed afterwards is opened here.
    chkManual->setChecked(parametroPeriferico.TipoLeitor == QLatin1String("L"));
    chkManualClick();
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && !m_leitor->aberto())
        m_leitor->abrir(parametroPeriferico);

    // The return printer dialog keeps its own word; the return labels print
    // to the weighing screen's (see ContextoRetorno).
    QComboBox* cmb = F_QuarteioImpressora->cmbPortaImpressora;
    // The stored port is read with the combo's current text as the default.
    cmb->setCurrentText(lerPortaImpressora(QLatin1String(kNomeFormulario), cmb->currentText()));

    // The reset followed by estadoFechado leaves the screen with the weighing closed and the grid
    // loaded.
    reiniciarPesagemRetorno();
    m_nomeTerminal = m_ctx.pesagem.NomeTerminal;
    estadoFechado();
    for (const QString& a : avisos)
        QMessageBox::warning(this, tr("Aviso"), a);
}

void TF_PesagemDesossaRetorno::estadoFechado()
{
    // The closed state: capture flags off, pieces hidden, display cleared, and the product cleared
    // and read-only. Automatic weighing is unchecked and disabled for a Prix scale, which weighs
    // only when asked.
    m_aberta = false;
    btnAbrirPesagem->setText(tr("F1-&Abrir Pesagem"));
    btnAbrirPesagem->setStyleSheet(QStringLiteral("color: green;"));
    m_captura.setNovaPesagem(false);
    m_captura.setPesando(false);
    lblPecas->hide();
    edtPecas->hide();
    lblPesagemDesativada->show();
    for (QLabel* l : {lblPesoBruto, lblTaraDisplay, lblPesoLiquido, txtPesoBruto, txtTara, txtPesoLiquido})
        l->clear();
    edtProduto->clear();
    lblDescricaoProduto->clear();
    fundo(edtProduto, false);
    btnProduto->setEnabled(false);
    if (m_captura.prix()) {
        chkPesagemAuto->setChecked(false);
        chkPesagemAuto->setEnabled(false);
    } else {
        chkPesagemAuto->setEnabled(true);
    }
}

void TF_PesagemDesossaRetorno::closeEvent(QCloseEvent* e)
{
    // Devices and the printer word are handled before the base closes the window.
    encerrar();
    TF_Single_Form5::closeEvent(e);
}

void TF_PesagemDesossaRetorno::encerrar()
{
    // Runs once; the destructor and closeEvent may both call it.
    if (m_encerrado)
        return;
    m_encerrado = true;
    m_captura.setPesando(false);
    if (m_conexoes)
        m_conexoes->fecharTodas();
    if (m_fila)
        m_fila->limpar();
    if (m_leitor)
        m_leitor->fechar();
    // The port is stored only if iniciar ran, so a screen that was never shown does not write its
    // combo's untouched text.
    if (m_iniciado && F_QuarteioImpressora) {
        try {
            gravarPortaImpressora(QLatin1String(kNomeFormulario), F_QuarteioImpressora->cmbPortaImpressora->currentText());
        } catch (const std::exception&) {
            // The word stays as it was on the workstation; closing goes on.
        }
    }
}

QString TF_PesagemDesossaRetorno::portaImpressoraRetorno() const
{
    // The return printer dialog's port, trimmed. Return labels themselves print to the weighing
    // screen's port.
    return F_QuarteioImpressora->cmbPortaImpressora->currentText().trimmed();
}

// ---------------------------------------------------------------------------
// Weighing open / closed, input mode

void TF_PesagemDesossaRetorno::btnAbrirPesagemClick()
{
    // A press of a disabled button, or an F1 that reaches here, does nothing.
    if (!btnAbrirPesagem->isEnabled())
        return;
    // Opening and closing both enable the tare and automatic weighing (automatic only for a scale
    // other than Prix) and clear the code and the product.
    chkPesagemAuto->setEnabled(!m_captura.prix());
    edtTara->setEnabled(true);
    edtManualID->clear();
    edtProduto->clear();
    if (m_aberta) {
        estadoFechado();
        btnEtiqueta->setEnabled(false);
    } else {
        m_aberta = true;
        btnAbrirPesagem->setText(tr("F1-E&ncerrar Pesagem"));
        btnAbrirPesagem->setStyleSheet(QStringLiteral("color: red;"));
        m_captura.setNovaPesagem(true);
        m_captura.setPesando(false);
        lblPesagemDesativada->hide();
        lblPecas->show();
        edtPecas->show();
        lblPesoBruto->setText(tr("Peso Bruto"));
        lblTaraDisplay->setText(tr("Tara"));
        lblPesoLiquido->setText(tr("Líquido"));
        for (QLabel* l : {txtPesoBruto, txtTara, txtPesoLiquido})
            l->setText(QStringLiteral("0.000"));
        // On opening, the product field gets the order's product and is looked up at once. That
        // lookup can move the screen to another order (see edtProdutoExit).
        edtProduto->setText(m_ctx.pesagem.ordem.CODIGO_PRODUTO.toString());
        edtProdutoExit();
        fundo(edtProduto, true);
        btnProduto->setEnabled(true);
        btnEtiqueta->setEnabled(true);
    }
    // Both branches end in chkManualClick, so whether the code edit is editable follows the new
    // value of m_aberta.
    chkManualClick();
}

void TF_PesagemDesossaRetorno::chkManualClick()
{
    const bool serial = parametroPeriferico.TipoLeitor == QLatin1String("S");
    // In manual mode the code edit is editable only while the weighing is open, and a serial
    // reader is closed. In reader mode the edit is read-only, and a closed serial reader is
    // reopened if the screen is visible.
    if (chkManual->isChecked()) {
        fundo(edtManualID, m_aberta);
        edtManualID->clear();
        if (serial)
            m_leitor->fechar();
    } else {
        fundo(edtManualID, false);
        if (serial && !m_leitor->aberto() && isVisible())
            m_leitor->abrir(parametroPeriferico);
    }
    edtManualID->setFocus();
    lblMensagem->clear();
}

// ---------------------------------------------------------------------------
// Reading a label

void TF_PesagemDesossaRetorno::pacoteLeitor(const QString& codigo)
{
    // A code that comes while a confirmation or a dialog of the screen runs
    // is dropped, as the reader's buffers are.
    if (m_confirmando || m_dialogo || limparCodigo(codigo).isEmpty())
        return;
    // The cleaned code fills the edit and follows the same path as a typed code. In reader mode
    // chkManual is off, so the code is never widened to 16 characters.
    CodBarra = limparCodigo(codigo);
    edtManualID->setText(CodBarra);
    edtManualIDExit();
    focusNextChild();
    lblMensagem->clear();
}

void TF_PesagemDesossaRetorno::edtManualIDExit()
{
    const QString texto = limparCodigo(edtManualID->text());
    // Empty codes are ignored. m_lendo, held until this method returns, refuses a nested call from
    // a box that took the focus during the lookup.
    if (texto.isEmpty() || m_lendo)
        return;
    const QScopedValueRollback<bool> lendo(m_lendo, true);
    CodBarra = texto;
    // Only a typed code whose length is not 16 is widened by normalizarCodigoManual, and the edit
    // shows the result. A typed 16-character code is used as it is.
    if (chkManual->isChecked() && texto.size() != 16) {
        CodBarra = normalizarCodigoManual(m_ctx.conexao, texto);
        edtManualID->setText(CodBarra);
    }
    carregarEtiquetaRetorno(CodBarra);
}

void TF_PesagemDesossaRetorno::carregarEtiquetaRetorno(const QString& codigo)
{
    // Each read starts with no label and with weighing off, so the previous label is gone even if
    // this read is refused.
    erroLeituraRetorno = false;
    m_captura.setPesando(false);
    m_etiqueta.reset();
    const LeituraRetorno leitura = lerEtiquetaRetorno(m_ctx.conexao, codigo, m_ctx.pesagem.ordem.ID_ORDEM_PRODUCAO);
    // The reading's messages are shown in order: size 16 in the screen's own message box, any
    // other size in the standard box.
    for (const MensagemRetorno& m : leitura.mensagens) {
        if (m.tamanhoFonte == 16)
            mensagem16(m.texto);
        else
            mensagemPadrao(m.texto, m.tamanhoFonte);
    }
    if (leitura.etiqueta) {
        m_etiqueta = leitura.etiqueta;
    } else {
        erroLeituraRetorno = true;
    }
    // Weighing resumes when no confirmation error is pending. For a refused reading,
    // reiniciarPesagemRetorno below turns it off again.
    if (!erro)
        m_captura.setPesando(true);
    // A refused reading resets the screen and returns the focus to the code edit for the next
    // code.
    if (erroLeituraRetorno) {
        reiniciarPesagemRetorno();
        if (edtManualID->isEnabled() && edtManualID->isVisible())
            edtManualID->setFocus();
        return;
    }
    mostrarEtiqueta();
}

void TF_PesagemDesossaRetorno::mostrarEtiqueta()
{
    const bool tem = m_etiqueta.has_value();
    // All three label fields are blank when no label is held.
    lblDataProducao->setText(tem ? textoData(m_etiqueta->dataProducao) : QString());
    lblDataValidade->setText(tem ? textoData(m_etiqueta->dataValidade) : QString());
    // The label's deboning weight, in the thousands format the grid also uses.
    lblPesoEtiqueta->setText(tem ? textoKg(m_etiqueta->pesoDesossaGramas, FormatoKg::Milhares) : QString());
}

// ---------------------------------------------------------------------------
// Product

void TF_PesagemDesossaRetorno::edtProdutoExit()
{
    // m_lendo is shared with edtManualIDExit, so a product lookup never starts inside a code
    // lookup, and the reverse holds too.
    if (m_lendo)
        return;
    const QScopedValueRollback<bool> lendo(m_lendo, true);
    const QString codigo = edtProduto->text().trimmed();
    // An empty product clears the description without a lookup.
    if (codigo.isEmpty()) {
        lblDescricaoProduto->clear();
        return;
    }
    // The product is searched in the order's PCP table.
    const std::optional<ProdutoRetorno> p =
        localizarProdutoRetorno(m_ctx.conexao, m_ctx.pesagem.ordem.ID_TABELA_PCP, codigo);
    if (!p) {
        aviso(tr("Produto não Localizado!"));
        lblDescricaoProduto->clear();
        return;
    }
    lblDescricaoProduto->setText(p->descricao);
    // When the product belongs to another order and a locator was handed in, m_ctx's order is
    // replaced, so later reads, grids and recordings use that order. If the locator finds nothing,
    // the order stays as it was.
    if (p->idOrdemProducao != m_ctx.pesagem.ordem.ID_ORDEM_PRODUCAO && m_ctx.pesagem.localizarOrdem) {
        // The production-entry screen moves to the order the product was
        // weighed in; this screen follows it.
        if (const std::optional<OrdemContexto> o = m_ctx.pesagem.localizarOrdem(p->idOrdemProducao))
            m_ctx.pesagem.ordem = *o;
    }
    // The grid is reloaded, possibly for the new order.
    Atualiza_Grids();
}

void TF_PesagemDesossaRetorno::btnProdutoClick()
{
    // The search needs an enabled button and the global search form.
    if (!btnProduto->isEnabled() || !F_PesquisaGlobal5)
        return;
    const QVariant escolhido = pesquisar(buscaProdutosRetorno(m_ctx.pesagem.ordem.ID_TABELA_PCP));
    if (escolhido.isNull())
        return;
    edtProduto->setText(escolhido.toString());
    edtProdutoExit();
}

void TF_PesagemDesossaRetorno::btnEtiquetaClick()
{
    if (!btnEtiqueta->isEnabled())
        return;
    // The label search lists the order's labels of the typed product, so a product must be entered
    // first.
    if (edtProduto->text().trimmed().isEmpty()) {
        aviso(tr("É Necessário Informar o Produto!"));
        return;
    }
    if (!F_PesquisaGlobal5)
        return;
    const QVariant escolhido =
        pesquisar(buscaEtiquetasRetorno(m_ctx.pesagem.ordem.ID_ORDEM_PRODUCAO, edtProduto->text()));
    if (escolhido.isNull())
        return;
    // The chosen label goes through the same read as a typed code, including widening in manual
    // mode.
    edtManualID->setText(escolhido.toString());
    edtManualIDExit();
}

// ---------------------------------------------------------------------------
// Scale frames and confirmation

qint64 TF_PesagemDesossaRetorno::taraGramas() const
{
    // The tare in grams from the edit's text, or 0 when the text cannot be read.
    return gramasDeTexto(edtTara->text()).value_or(0);
}

void TF_PesagemDesossaRetorno::estadoConfirmacao()
{
    // The button and the lamp follow whether the capture has a confirmation waiting.
    const bool espera = m_captura.confirmaEmEspera();
    btnConfirma->setEnabled(espera);
    LedConfirma->setStyleSheet(espera ? QStringLiteral("background-color: lime;") : QStringLiteral("background-color: gray;"));
}

void TF_PesagemDesossaRetorno::interpretarQuadro(const QString& quadro)
{
    // No frame counts while a box of the screen is up: its press would
    // start a confirmation inside the box's event loop.
    if (m_encerrado || m_dialogo || !m_captura.pesando())
        return;
    // The frame is interpreted with the current tare and the automatic flag. An ignored frame
    // leaves the display and the button unchanged.
    const QuadroRetorno r = m_captura.interpretar(quadro, taraGramas(), chkPesagemAuto->isChecked());
    if (r.ignorado)
        return;
    txtPesoBruto->setText(r.textoBruto);
    txtTara->setText(r.textoTara);
    txtPesoLiquido->setText(r.textoLiquido);
    btnConfirma->setEnabled(r.confirmaHabilitado);
    LedConfirma->setStyleSheet(r.lampada ? QStringLiteral("background-color: lime;")
                                         : QStringLiteral("background-color: gray;"));
    // A Prix scale sends only when asked: its answer is the confirmation.
    if (r.pressionar || m_captura.prix())
        btnConfirmaClick(Origem::Balanca);
}

void TF_PesagemDesossaRetorno::btnConfirmaClick(Origem origem)
{
    // One confirmation at a time: a press that comes while one records (a
    // double click, the scale's automatic press) is dropped.
    // A press of a button that is off is no press (a second press after a
    // recording, before the scale was unloaded).
    if (m_confirmando || m_encerrado || !btnConfirma->isEnabled())
        return;
    // The guard on the frame queue can refuse a confirmation; nothing then happens.
    GuardaPesagem guarda(*m_fila, GuardaPesagem::Atividade::Confirmacao);
    if (guarda.recusada())
        return;
    // m_confirmando stays set until return. Frames, codes, warnings and field exits all check it.
    const QScopedValueRollback<bool> confirmando(m_confirmando, true);
    erro = false;
    erro_codigo_barras = false;

    // With a Prix scale, a press by the operator only sends the station's read command, if the
    // scale is connected. The scale's answer returns as a frame and confirms with Origem::Balanca.
    // With the weighing closed, the press is refused and both error flags are set.
    if (m_captura.prix() && origem != Origem::Balanca) {
        // The operator asks the scale for a weight; its answer confirms.
        if (m_aberta) {
            m_captura.setNovaPesagem(true);
            m_captura.setPesando(true);
            if (m_conexoes->conectada())
                m_conexoes->escrever(QByteArray(1, char(parametroPeriferico.ComandoLeituraPrix)));
        } else {
            mensagemPadrao(tr("É Necessário abrir a pesagem! "), 27);
            erro = erro_codigo_barras = true;
        }
        return;
    }
    if (m_captura.prix())
        lblAguardandoPesagem->hide();

    // The button state read here decides both the recording and the follow-up steps. Estorno,
    // which is set while the reversal dialog runs, stops recording.
    const bool habilitado = btnConfirma->isEnabled();
    bool gravou = false;
    if (habilitado && !Estorno) {
        PedidoRetorno p;
        p.conexao = m_ctx.conexao;
        p.idOrdemProducao = m_ctx.pesagem.ordem.ID_ORDEM_PRODUCAO;
        // The label that was read and accepted; without one, the typed code
        // is looked up again under the lock and refused there.
        p.codigoLido = m_etiqueta ? m_etiqueta->numeroCaixa : limparCodigo(edtManualID->text());
        // The product field is always sent, so an empty one is refused by gravarRetorno.
        p.codigoProduto = edtProduto->text();
        // The net weight is taken now: the last gross the scale sent, the
        // tare in force at this press.
        p.pesoBrutoGramas = m_captura.ultimoBruto();
        p.taraGramas = taraGramas();
        p.pecas = edtPecas->value();
        p.codigoEmpresa = m_ctx.pesagem.linha.CODIGO_EMPRESA;
        p.idLinhaProducao = m_ctx.pesagem.linha.ID_LINHA_PRODUCAO;
        p.tipoMovimento = m_linha.tipoMovimento;
        p.especieMovimento = m_linha.especieMovimento;
        p.codigoAlmoxarifado = m_ctx.pesagem.linha.CODIGO_ALMOXARIFADO_PRODUCAO.toDouble();
        p.idEnderecoAlmoxarifado = m_ctx.pesagem.linha.id_endereco_almoxarifado.toDouble();
        p.nomeTerminal = m_nomeTerminal;

        // The label job, filled from what the operator was shown; queued
        // only once the return committed.
        vorta::TEtiqueta etq;
        etq.qtdEtiquetas = 1;
        etq.nomeTerminal = m_nomeTerminal;
        // The new label prints to the weighing screen's printer, not to this screen's dialog.
        etq.portaImpressora = m_ctx.portaImpressoraPesagem.trimmed();
        etq.idLinhaProducao = m_ctx.pesagem.linha.ID_LINHA_PRODUCAO;
        etq.codigoEmpresa = m_ctx.pesagem.linha.CODIGO_EMPRESA;
        // Front label, layout, language and product are set only when a label was read. Otherwise
        // they keep TEtiqueta's defaults.
        if (m_etiqueta) {
            etq.imprimeTesteira = imprimeEtiquetaProducao(m_ctx.conexao, m_etiqueta->codigoProduto);
            etq.idLayoutImpressao = m_etiqueta->idLayoutExp;
            etq.idIdioma = m_etiqueta->idIdioma;
            etq.codigoProduto = m_etiqueta->codigoProduto;
        }
        // The warnings object is created once and shared by every queued job and the second copy.
        if (!m_avisos)
            m_avisos = AvisosEtiquetaProducao::criar();
        // The callback captures copies of the job, the connection name and the warnings object,
        // not this screen.
        const QString conexao = m_ctx.conexao;
        const auto avisos = m_avisos;
        ResultadoRetorno r;
        try {
            // After the commit, the job takes the new box number, lot and net weight from the
            // result and is queued on the global label worker.
            r = gravarRetorno(p, [etq, conexao, avisos](const ResultadoRetorno& gravado) {
                vorta::TEtiqueta e = etq;
                e.numeroCaixa = gravado.numeroCaixa;
                e.idLoteEntrada = gravado.idLoteEntradaRetorno;
                e.pesoLiquidoGramas = gravado.pesoLiquidoGramas;
                enfileirarEtiquetaProducao(TrabalhadorEtiquetas::global(), db::Conexao::porNome(conexao), e, avisos);
            });
        } catch (const std::exception& ex) {
            // Rolled back: nothing was recorded, and nothing sounds like it.
            mensagemPadrao(QString::fromUtf8(ex.what()), 12);
            reiniciarPesagemRetorno();
            m_captura.setPesando(false);
            Atualiza_Grids();
            return;
        }
        // When recorded, the success line is shown and retornoGravado carries the new entry id and
        // box number.
        if (r.gravado()) {
            gravou = true;
            lblMensagem->setText(r.mensagem);
            emit retornoGravado(r.idEntradaDesossaRetorno, r.numeroCaixa);
        } else {
            erro = true;
            // A weight refusal keeps the label; the others need a new code.
            erro_codigo_barras = !r.mensagem.startsWith(QCoreApplication::translate("vorta::retorno", "Peso Zerado(0)!"));
            // A message starting with CR goes to the 16-point box; any other goes to the standard
            // box at size 24.
            if (r.mensagem.startsWith(QLatin1Char('\r')))
                mensagem16(r.mensagem);
            else
                mensagemPadrao(r.mensagem, 24);
        }
    }
    if (habilitado && !Estorno) {
        estadoConfirmacao();
        m_captura.setNovaPesagem(false);
        // As the plant's screen does, the confirmation's sound plays after
        // a refusal too.
        somOk();
        edtManualID->clear();
        // The focus returns to the code edit after a refusal that needs a new code, or when the
        // reader type is L and the edit is editable.
        if (erro_codigo_barras
            || (edtManualID->isVisible() && edtManualID->isEnabled() && !edtManualID->isReadOnly()
                && parametroPeriferico.TipoLeitor == QLatin1String("L")))
            edtManualID->setFocus();
    }
    // The success line stays under the scale until the next label.
    const QString linhaMensagem = lblMensagem->text();
    // The reset clears lblMensagem, so a success line is put back afterwards.
    reiniciarPesagemRetorno();
    if (gravou)
        lblMensagem->setText(linhaMensagem);
    m_captura.setPesando(false);
}

void TF_PesagemDesossaRetorno::somOk()
{
    try {
        tocarSom(ServicoSom::Som::Ok);
    } catch (...) {
        // A sound that cannot play must not stop the return.
    }
}

void TF_PesagemDesossaRetorno::reiniciarPesagemRetorno()
{
    // The grid is reloaded before the label is dropped, so each reset also shows any return just
    // recorded.
    Atualiza_Grids();
    m_etiqueta.reset();
    mostrarEtiqueta();
    edtProduto->setFocus();
    erro = false;
    m_captura.setPesando(false);
    m_captura.setNovaPesagem(false);
    if (m_aberta) {
        lblPesagemDesativada->hide();
        lblPesoBruto->setText(tr("Peso Bruto"));
        lblTaraDisplay->setText(tr("Tara"));
        lblPesoLiquido->setText(tr("Líquido"));
        for (QLabel* l : {txtPesoBruto, txtTara, txtPesoLiquido})
            l->setText(QStringLiteral("0.000"));
    }
    txtPesoLiquido->setStyleSheet(QStringLiteral("color: lime;"));
    if (m_captura.prix()) {
        // The plant's screen waits 3 s for the Prix scale here; the button
        // is on and the request goes when the operator asks, so no wait.
        btnConfirma->setEnabled(true);
        LedConfirma->setStyleSheet(QStringLiteral("background-color: lime;"));
        lblAguardandoPesagem->show();
    } else {
        btnConfirma->setEnabled(false);
        LedConfirma->setStyleSheet(QStringLiteral("background-color: gray;"));
        lblAguardandoPesagem->hide();
    }
    lblMensagem->clear();
}

void TF_PesagemDesossaRetorno::Atualiza_Grids()
{
    // Only the connection, company and order are filled in; carregarRetornos reads the order's
    // returns with them.
    ContextoEstorno ctx;
    ctx.conexao = m_ctx.conexao;
    ctx.codigoEmpresa = m_ctx.pesagem.linha.CODIGO_EMPRESA;
    ctx.idOrdemProducao = m_ctx.pesagem.ordem.ID_ORDEM_PRODUCAO;
    m_retornos = carregarRetornos(ctx.idOrdemProducao, ctx);
    grdRetornos->setRowCount(int(m_retornos.size()));
    // Piece counts use the English locale, so 1234 shows as 1,234.
    const QLocale en(QLocale::English);
    for (int i = 0; i < m_retornos.size(); ++i) {
        const RetornoOrdem& r = m_retornos[i];
        const QStringList celulas{r.numeroCaixa,          r.descricaoProduto,
                                  textoData(r.dataProducao), textoData(r.dataValidade),
                                  textoKg(r.pesoRetorno, FormatoKg::Milhares), en.toString(r.qtdePecasRetorno)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            // Columns 4 and 5 (weight and pieces) are right-aligned.
            if (c >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdRetornos->setItem(i, c, item);
        }
    }
    // The first row is selected only when no row is current, so the operator's selection survives
    // a reload.
    if (!m_retornos.isEmpty() && grdRetornos->currentRow() < 0)
        grdRetornos->selectRow(0);
}

// ---------------------------------------------------------------------------
// Reversal and second copy

void TF_PesagemDesossaRetorno::fecharDispositivosDialogo(bool& estavaAberta)
{
    // m_dialogo is set before the devices close, so nothing reacts underneath. An open weighing is
    // closed through the F1 path, and estavaAberta records whether to reopen it.
    m_dialogo = true;
    m_leitor->fechar();
    estavaAberta = m_aberta;
    if (m_aberta)
        btnAbrirPesagemClick();
}

void TF_PesagemDesossaRetorno::reabrirDispositivosDialogo(bool estavaAberta)
{
    m_dialogo = false;
    // After encerrar nothing is reopened.
    if (m_encerrado)
        return;
    // The reader is reopened only for a serial station in reader mode. The weighing is reopened
    // only if it was open before and is still closed.
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && !chkManual->isChecked())
        m_leitor->abrir(parametroPeriferico);
    reiniciarPesagemRetorno();
    if (estavaAberta && !m_aberta)
        btnAbrirPesagemClick();
}

void TF_PesagemDesossaRetorno::btnEstornoClick()
{
    if (!btnEstorno->isEnabled() || m_confirmando || m_dialogo)
        return;
    // An order with no returns has nothing to reverse: a message is shown and no dialog opens.
    if (m_retornos.isEmpty()) {
        mensagemPadrao(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24);
        return;
    }
    bool estavaAberta = false;
    fecharDispositivosDialogo(estavaAberta);
    // Reabrir's destructor runs on every way out of this method, including an exception from the
    // dialog. It clears Estorno and then reopens the devices.
    struct Reabrir {
        TF_PesagemDesossaRetorno* t;
        bool aberta;
        ~Reabrir()
        {
            t->Estorno = false;
            t->reabrirDispositivosDialogo(aberta);
        }
    } reabrir{this, estavaAberta};
    ContextoEstorno ctx;
    ctx.conexao = m_ctx.conexao;
    ctx.codigoEmpresa = m_ctx.pesagem.linha.CODIGO_EMPRESA;
    ctx.idOrdemProducao = m_ctx.pesagem.ordem.ID_ORDEM_PRODUCAO;
    // While the reversal runs nothing is recorded and no frame counts.
    Estorno = true;
    m_captura.setPesando(false);
    // The dialog gets its own context, and each reversal it makes reloads this screen's grid.
    TF_PesagemDesossaRetornoEstorno dialogo(ctx, parametroPeriferico, this);
    dialogo.aposEstorno = [this] { Atualiza_Grids(); };
    // A handed-in opener replaces exec.
    if (abrirEstorno)
        abrirEstorno(dialogo);
    else
        dialogo.exec();
}

void TF_PesagemDesossaRetorno::btnSegundaViaGarraoClick()
{
    if (!btnSegundaViaGarrao->isVisible() || m_confirmando || m_dialogo)
        return;
    if (m_retornos.isEmpty()) {
        mensagemPadrao(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24);
        return;
    }
    // Uses row 0 when no row is current. value() gives a default entry for a row out of range.
    const int linha = qMax(0, grdRetornos->currentRow());
    const double idLote = m_retornos.value(linha).idLoteEntradaRetorno;
    bool estavaAberta = false;
    fecharDispositivosDialogo(estavaAberta);
    // Same close-and-restore pattern as the reversal, without Estorno.
    struct Reabrir {
        TF_PesagemDesossaRetorno* t;
        bool aberta;
        ~Reabrir() { t->reabrirDispositivosDialogo(aberta); }
    } reabrir{this, estavaAberta};
    // The second-copy dialog asks for the authorising user's password (the
    // server's login decides) and refuses a user without
    // PERMITE_IMPRESSAO_2_VIA; the copy is queued after it closed.
    const QString porta = m_ctx.portaImpressoraPesagem.trimmed();
    // A handed-in function replaces the standard second-copy dialog. The standard dialog reuses
    // m_avisos, creating it if needed.
    if (solicitarSegundaVia)
        solicitarSegundaVia(this, idLote, porta);
    else
        TF_Impressao2Via::solicitar(this, idLote, porta, m_avisos ? m_avisos : (m_avisos = AvisosEtiquetaProducao::criar()));
}

// ---------------------------------------------------------------------------
// Messages and keys

void TF_PesagemDesossaRetorno::mensagem16(const QString& texto)
{
    // m_dialogo stays set while the modal box is up.
    const QScopedValueRollback<bool> dialogo(m_dialogo, true);
    TF_Mensagem m(this);
    m.Panel1->setCaption(QString());
    visual::definirTamanhoFonte(m.Panel1, 10);
    m.lblPnlMsg->setText(texto);
    visual::definirTamanhoFonte(m.lblPnlMsg, 16);
    m.SpeedButton2->hide();
    m.SpeedButton3->hide();
    m.SpeedButton1->show();
    // The error sound plays, then the box runs modally until closed.
    m.SomErro();
    m.exec();
}

void TF_PesagemDesossaRetorno::mensagemPadrao(const QString& texto, int tamanhoFonte)
{
    const QScopedValueRollback<bool> dialogo(m_dialogo, true);
    exibirMensagemPadrao(texto, tamanhoFonte, true);
}

// While a box of the screen is up, no frame, code or press starts anything
// underneath it.
void TF_PesagemDesossaRetorno::aviso(const QString& texto)
{
    const QScopedValueRollback<bool> dialogo(m_dialogo, true);
    QMessageBox::warning(this, tr("Aviso"), texto);
}

// The global search over the statement; the chosen row's value, or null.
QVariant TF_PesagemDesossaRetorno::pesquisar(const ConsultaBusca& consulta)
{
    const QScopedValueRollback<bool> dialogo(m_dialogo, true);
    QVariant escolhido;
    F_PesquisaGlobal5->Open(consulta.sql, consulta.parametros, 1, escolhido);
    return escolhido;
}

bool TF_PesagemDesossaRetorno::FormKeyPress(QKeyEvent* tecla, QWidget* foco)
{
    // The keypad modifier is dropped, so keypad keys count as plain keys.
    const Qt::KeyboardModifiers mod = tecla->modifiers() & ~Qt::KeypadModifier;
    // Ctrl+F2 starts the reversal. A plain F2 only moves the focus to the manual checkbox.
    if (mod == Qt::ControlModifier && tecla->key() == Qt::Key_F2) {
        executarProtegido(this, [this] { btnEstornoClick(); });
        return true;
    }
    if (mod == Qt::NoModifier) {
        switch (tecla->key()) {
        case Qt::Key_F1:
            executarProtegido(this, [this] { btnAbrirPesagemClick(); });
            return true;
        case Qt::Key_F2:
            chkManual->setFocus();
            return true;
        case Qt::Key_F3:
            if (foco == edtProduto)
                executarProtegido(this, [this] { btnProdutoClick(); });
            else if (foco == edtManualID && btnEtiqueta->isEnabled())
                executarProtegido(this, [this] { btnEtiquetaClick(); });
            return true;
        case Qt::Key_F5:
            // F5 and the button both go through btnConfirmaClick, which checks its own guards
            // again.
            if (btnConfirma->isEnabled())
                executarProtegido(this, [this] { btnConfirmaClick(Origem::Tecla); });
            return true;
        case Qt::Key_F6:
            // F6 flips the checkbox and then applies it as a click would.
            chkManual->setChecked(!chkManual->isChecked());
            executarProtegido(this, [this] { chkManualClick(); });
            return true;
        case Qt::Key_F8:
            edtTara->setFocus();
            return true;
        case Qt::Key_F10:
            if (btnSegundaViaGarrao->isVisible())
                executarProtegido(this, [this] { btnSegundaViaGarraoClick(); });
            return true;
        default:
            break;
        }
    }
    return TF_Single_Form5::FormKeyPress(tecla, foco);
}

} // namespace vorta
