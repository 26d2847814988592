/*
 * The boning-entry weighing screen: it binds its queries to one connection, installs replaceable
 * hooks and wires its controls when built, then runs a numbered start-up sequence once, on the
 * first show. That sequence loads the orders, configuration, scales, tares, class look-ups, totals
 * and panel visibility. After start-up, operator input drives the screen: leaving the product and
 * lot fields, choosing an order, pressing tool buttons or function keys. Every confirmation goes
 * through confirmar, which lets one press run at a time and hands it to the acaoConfirmar hook.
 * The shared state is m_estado, the context m_ctx (its order is replaced when the operator changes
 * order) and the capture flags in m_leitura. The flags m_iniciando and m_fechando keep field-exit
 * handlers quiet during start-up and closing.
 */
#include "U_PesagemDesossaDetalhe.h"

#include "ArquivosPorta.h"

#include "C_PesquisaGlobal5.h"
#include "ConexoesBalanca.h"
#include "ConsultasPesagem.h"
#include "DBControles.h"
#include "Eventos.h"
#include "FilaQuadros.h"
#include "ModeloDataSet.h"
#include "NumEdit.h"
#include "PacoteDados.h"
#include "PortaSerial.h"
#include "ServicoSom.h"
#include "TotaisPesagem.h"
#include "Visual.h"
#include "U_Mensagem.h"
#include "U_VORTA.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace vorta {

using namespace pesagem;

// Global handle to the live screen; the destructor clears it only while it still points at this
// instance, so a newer screen's handle survives an older one's destruction.
TF_PesagemDesossaDetalhe* F_PesagemDesossaDetalhe = nullptr;

namespace {

// Connection name shared by every query this screen opens and by verifica_habilitado_ue.
const QString kConexao = QStringLiteral("Data_Base");

// The line's company code narrowed by int(), which truncates any fractional part, for the loaders
// that take an int.
int empresa(const ContextoPesagem& c) { return int(c.linha.CODIGO_EMPRESA); }

} // namespace

// ---------------------------------------------------------------------------
// Creation

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(QWidget* parent) : TCF_PesagemDesossaDetalhe(parent) { criar(); }

// Only this constructor sets m_temContexto, and showEvent starts the screen up only when it is
// set, so a screen built with the parent-only constructor shows without loading anything.
TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(ContextoPesagem contexto, QWidget* parent)
    : TCF_PesagemDesossaDetalhe(parent), m_ctx(std::move(contexto)), m_temContexto(true)
{
    criar();
}

// Set-up shared by both constructors: each query gets the connection name and its SQL, each query
// gets a model over it, then capture starts, the default hooks are installed and the controls are
// wired.
void TF_PesagemDesossaDetalhe::criar()
{
    // The scale frames and every numeric text of this screen are read with
    // "." as the decimal separator and "," for thousands, process-wide, as
    // the plant's stations have always run.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_estado.vUltimoCodigoBarraConfirmado.clear();
    m_estado.PastaTemp = pastaTemporaria();
    m_estado.id_tabela_pcp_tendal = 0;
    Label8->setText(QStringLiteral("0"));

    // A query left out of this list would never get kConexao as its database name.
    for (db::Query* q : {&Q_Principal, &Q_Especie, &Q_SiglaTipificacao, &Q_QualidadeCarcaca, &Q_Enderecamento,
                         &Q_RecipienteIndustrial})
        q->setNomeBanco(kConexao);
    Q_Principal.setSql(sql::principal());
    Q_Especie.setSql(sql::especie());
    Q_SiglaTipificacao.setSql(sql::siglaTipificacao());
    Q_QualidadeCarcaca.setSql(sql::qualidadeCarcaca());
    Q_Enderecamento.setSql(sql::enderecamento());
    Q_RecipienteIndustrial.setSql(sql::recipienteIndustrial());

    // configurarGrade reruns every time Q_Principal signals that it opened, so column visibility,
    // titles and formats are reapplied after each reopen; abrirPrincipal reopens it often.
    m_modeloPrincipal = std::make_unique<db::ModeloDataSet>(&Q_Principal);
    DBGrid1->setModel(m_modeloPrincipal.get());
    connect(&Q_Principal, &db::DataSet::aberto, this, [this] { configurarGrade(); });
    // These look-up models are attached to their combos later, in passosIniciais steps 7 and 14,
    // after their queries have their parameters and are open.
    m_modeloEspecie = std::make_unique<db::ModeloDataSet>(&Q_Especie);
    m_modeloTipificacao = std::make_unique<db::ModeloDataSet>(&Q_SiglaTipificacao);
    m_modeloQualidade = std::make_unique<db::ModeloDataSet>(&Q_QualidadeCarcaca);
    m_modeloEnderecamento = std::make_unique<db::ModeloDataSet>(&Q_Enderecamento);
    m_modeloRecipiente = std::make_unique<db::ModeloDataSet>(&Q_RecipienteIndustrial);

    iniciarCaptura();
    ganchosPadrao();
    ligarControles();
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe()
{
    // Hiding a window takes the focus from its field, and a field's exit
    // handler must not run on a screen that is being taken apart.
    m_fechando = true;
    // Every child-to-this connection is cut, not only those of the edit fields, so no combo, timer
    // or button signal reaches a lambda while the capture ends and the members go away.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
    // Capture ends only after the disconnects, so nothing it emits while ending can call back into
    // this screen.
    encerrarCaptura();
    if (F_PesagemDesossaDetalhe == this)
        F_PesagemDesossaDetalhe = nullptr;
}

// Installs the default for each hook. They are members, so a caller may replace any of them after
// construction; the buttons and keys look them up at the moment they are pressed. Several defaults
// only show a "not yet available" message through indisponivel.
void TF_PesagemDesossaDetalhe::ganchosPadrao()
{
    // The default confirmation is confirmacaoGravacao; confirmacaoIndisponivel has the same
    // signature and can be installed here in its place.
    acaoConfirmar = &TF_PesagemDesossaDetalhe::confirmacaoGravacao;
    gravacao = &pesagem::gravarPesagem;
    verificarDestino = &TF_PesagemDesossaDetalhe::destinoPadrao;
    etiquetasGravacao = &TF_PesagemDesossaDetalhe::etiquetasPadrao;
    resolucaoIncerta = [](const QString& c, qint64 primeiro, const QList<qint64>& ids) {
        return pesagem::resolverResultadoIncerto(c, primeiro, ids);
    };
    ganchos.lerEtiqueta = [](TF_PesagemDesossaDetalhe& t, const QString& codigo) { t.DataPacketLeitorPacket(codigo); };
    ganchos.pallets = [](TF_PesagemDesossaDetalhe& t) { t.btnOpClick(); };
    palletTendal = [](TF_PesagemDesossaDetalhe& t, const QString& texto, qint64 peso) {
        t.confirmarPalletTendal(texto, peso);
    };
    palletAgrupado = [](TF_PesagemDesossaDetalhe& t, const QString& texto, qint64 peso) {
        t.confirmarPalletAgrupadoPorLote(texto, peso);
    };
    // The default destination rule gives 0.0; step 27 of start-up stores it in m_estado.FpLayout,
    // which B_CarregarGRFClick passes to layoutsPacoteGrafico.
    ganchos.regrasDestino = [](TF_PesagemDesossaDetalhe&) { return 0.0; };
    ganchos.leituraEtiquetas = [](TF_PesagemDesossaDetalhe& t) { t.abrirLeituraEtiquetas(); };
    fecharLeituraEtiquetas = [](TF_PesagemDesossaDetalhe& t) { t.liberarLeituraEtiquetas(); };
    ganchos.retornarMateriaPrima = [](TF_PesagemDesossaDetalhe& t) {
        t.indisponivel(tr("Retorno de matéria-prima ainda não disponível"));
    };
    ganchos.estornarEtiquetas = [](TF_PesagemDesossaDetalhe& t) {
        t.indisponivel(tr("Estorno de etiquetas ainda não disponível"));
    };
    ganchos.estornarUltima = [](TF_PesagemDesossaDetalhe& t) {
        t.indisponivel(tr("Estorno da última pesagem ainda não disponível"));
    };
    ganchos.pacotesGrf = [](TF_PesagemDesossaDetalhe& t) {
        t.indisponivel(tr("Envio de pacotes gráficos ainda não disponível"));
    };
    ganchos.impressora = [](TF_PesagemDesossaDetalhe& t) {
        t.indisponivel(tr("Escolha da impressora de quarteio ainda não disponível"));
    };
}

// Shows the text in the message panel only, with no sound and no change to capture state.
void TF_PesagemDesossaDetalhe::confirmacaoIndisponivel(TF_PesagemDesossaDetalhe& tela, OrigemConfirmacao)
{
    // Nothing is recorded, so nothing may sound or look like a success.
    tela.mensagemLeitura(tr("Gravação de pesagem ainda não disponível"));
}

// The message panel stays visible until something hides it; start-up step 23 hides it.
void TF_PesagemDesossaDetalhe::mensagemLeitura(const QString& texto)
{
    lblMensagem->setText(texto);
    pnlMensagem->show();
}

void TF_PesagemDesossaDetalhe::indisponivel(const QString& texto) { mensagemLeitura(texto); }

// Each lambda reads its hook from ganchos when clicked, not when connected, so a hook replaced
// after this call still takes effect.
void TF_PesagemDesossaDetalhe::ligarControles()
{
    ligar(B_Confirma, &QToolButton::clicked, this, [this] { B_ConfirmaClick(); });
    ligar(B_ConfLeitor, &QToolButton::clicked, this, [this] { B_ConfLeitorClick(); });
    ligar(B_CarregarGRF, &QToolButton::clicked, this, [this] { B_CarregarGRFClick(); });
    ligar(b_Impressora, &QToolButton::clicked, this, [this] { ganchos.impressora(*this); });
    ligar(btnRetornarMateriaPrima, &QToolButton::clicked, this, [this] { ganchos.retornarMateriaPrima(*this); });
    ligar(btnEstornarEtiquetas, &QToolButton::clicked, this, [this] { ganchos.estornarEtiquetas(*this); });
    ligar(SpeedButton11, &QToolButton::clicked, this, [this] { ganchos.estornarUltima(*this); });
    ligar(btnOp, &QToolButton::clicked, this, [this] { ganchos.pallets(*this); });
    ligar(b_parar, &QToolButton::clicked, this, [this] { b_pararClick(); });
    ligar(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    ligar(SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });

    // SpeedButton9, 8, 7, 6 and 13 first call desligarLeitura and then move the focus to their
    // field; the F2, F3, F4, F6 and F11 keys click them.
    ligar(SpeedButton9, &QToolButton::clicked, this, [this] {
        desligarLeitura();
        if (Edit3->isEnabled())
            Edit3->setFocus();
    });
    ligar(SpeedButton8, &QToolButton::clicked, this, [this] {
        desligarLeitura();
        DBLookupComboBox1->setFocus();
    });
    ligar(SpeedButton7, &QToolButton::clicked, this, [this] {
        desligarLeitura();
        DBLookupComboBox2->setFocus();
    });
    ligar(SpeedButton6, &QToolButton::clicked, this, [this] {
        desligarLeitura();
        DBLookupComboBox3->setFocus();
    });
    // Unlike its neighbours, this button does not call desligarLeitura; F7 clicks it.
    ligar(SpeedButton5, &QToolButton::clicked, this, [this] {
        // Also when the field has the focus already: what it shows is
        // replaced by what is typed next.
        Edit2->setFocus();
        if (!Edit2->isReadOnly())
            Edit2->selectAll();
    });
    ligar(SpeedButton13, &QToolButton::clicked, this, [this] {
        desligarLeitura();
        if (Edit4->isEnabled())
            Edit4->setFocus();
    });

    // QComboBox::activated fires only on a user choice, not on setCurrentIndex, so
    // selecionarOrdemNaCombo and abrirOrdens never start an order change.
    connect(cmbOrdemProducao, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { executarProtegido(this, [&] { cmbOrdemProducaoClick(i); }); });
    // Exit handlers run only after start-up has finished and before closing, because start-up
    // moves the focus (step 17) and closing takes it away, and both emit editingFinished.
    connect(Edit3, &QLineEdit::editingFinished, this, [this] {
        if (m_iniciada && !m_iniciando && !m_fechando)
            executarProtegido(this, [&] { Edit3Exit(); });
    });
    connect(Edit4, &QLineEdit::editingFinished, this, [this] {
        if (m_iniciada && !m_iniciando && !m_fechando)
            executarProtegido(this, [&] { Edit4Exit(); });
    });
    // The key events of these four fields reach this object's eventFilter before the fields get
    // them.
    Edit3->installEventFilter(this);
    Edit2->installEventFilter(this);
    NumEdit1->installEventFilter(this);
    edtTaraGancheira->installEventFilter(this);
    // The operator's choice of a class moves its query's current row; a
    // label's carcass fills the combo only (selecionarPorChave), so the
    // clean-ups can go back to what the operator chose.
    const std::pair<QComboBox*, db::DataSet*> classes[] = {
        {DBLookupComboBox1, &Q_Especie}, {DBLookupComboBox2, &Q_SiglaTipificacao}, {DBLookupComboBox3, &Q_QualidadeCarcaca}};
    // A combo row is the same as its query's row, because each combo's model is the ModeloDataSet
    // over that query. Moving the query here is what selecionarClassificacaoAtual later restores.
    for (const auto& [combo, ds] : classes)
        connect(combo, qOverload<int>(&QComboBox::activated), this, [ds](int i) { ds->moverPara(i); });
    // Label28 is hidden on the first timeout, and the timer stops itself so that it does not fire
    // again.
    connect(Timer1, &QTimer::timeout, this, [this] {
        Label28->hide();
        Timer1->stop();
    });
}

// ---------------------------------------------------------------------------
// Confirmation

void TF_PesagemDesossaDetalhe::confirmar(OrigemConfirmacao origem)
{
    // One at a time, and never while the screen starts up: a press that
    // comes inside a running one (a frame, a key typed ahead) is dropped.
    if (m_confirmando || m_iniciando)
        return;
    // While a rack or pallet is read, only the reading presses: any other
    // press (F5, the button, the scale, a reader code) would record into
    // the reading's transaction a weighing that is not one of its boxes.
    if (m_loteEmCurso && !m_confirmacaoDoLote)
        return;
    // The guard on m_fila is held until confirmar returns; when it refuses, the press is dropped
    // before any flag changes.
    GuardaPesagem guarda(*m_fila, GuardaPesagem::Atividade::Confirmacao);
    if (guarda.recusada())
        return;
    // Set only after the guard has accepted. The Fim object clears it again on every way out,
    // including an exception thrown by the hook.
    m_confirmando = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_confirmando};
    // Whether this press carries a weight the scale has not offered yet:
    // an automatic or Prix press does (the capture asked for it), a key or
    // button press only while Nova_Pesagem still stands.
    m_novaNaConfirmacao = origem == OrigemConfirmacao::Automatica || origem == OrigemConfirmacao::Prix
                          || m_leitura.novaPesagem();
    // Every attempt needs the scale unloaded before the next automatic press.
    m_leitura.tentativaConfirmacao();
    // Activity is reported only when the stop panel is shown and the context supplies a callback.
    if (m_ctx.registrarAtividade && pnlParar->isVisible())
        m_ctx.registrarAtividade();
    // The hook may be empty; in that case the press only updates the capture flags above.
    if (acaoConfirmar)
        acaoConfirmar(*this, origem);
}

// ---------------------------------------------------------------------------
// Showing and start-up

void TF_PesagemDesossaDetalhe::showEvent(QShowEvent* e)
{
    // The base handler runs first, so the window is already shown when the start-up below
    // maximises it.
    TCF_PesagemDesossaDetalhe::showEvent(e);
    // Qt shows a window again after it was minimised: the start-up belongs
    // to the opening, not to every show.
    if (!m_iniciada && m_temContexto) {
        // The flag is set before iniciar so that a show event arriving during start-up, for
        // example around one of its modal warnings, cannot start it a second time.
        m_iniciada = true;
        visual::maximizar(this);
        iniciar();
    }
}

// Runs passosIniciais under the Inicio guard with m_iniciando raised, which confirmar and the
// field exits check. On success it emits pronta. On failure it closes the devices, reports an
// unexpected exception and rejects the dialog. m_msInicio keeps the start-up time in milliseconds
// either way.
void TF_PesagemDesossaDetalhe::iniciar()
{
    QElapsedTimer relogio;
    relogio.start();
    m_iniciando = true;
    bool ok = false;
    std::exception_ptr erro;
    QString recusa;
    {
        // The inner scope releases the guard before m_iniciando is cleared and before any report
        // or close.
        GuardaPesagem guarda(*m_fila, GuardaPesagem::Atividade::Inicio);
        try {
            passosIniciais();
            ok = true;
        } catch (const Abortar&) {
            // A refusal already shown (the order is not offered here).
            recusa = QStringLiteral("abort");
        } catch (...) {
            // The exception is kept and reported only after the guard is released, so the error
            // dialog does not open while the guard is still held.
            erro = std::current_exception();
        }
    }
    m_iniciando = false;
    m_msInicio = relogio.elapsed();
    if (ok) {
        emit pronta();
        return;
    }
    // A half-started screen must not take weighings: the ports close and
    // the screen goes, after the operator has seen why.
    encerrarDispositivos();
    if (erro)
        tratarExcecao(this, erro);
    // Queued, so the rejection runs after showEvent has returned rather than inside it.
    QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
}

// Start-up steps in a fixed order: later steps use what earlier ones loaded (m_config from step 4
// is used in steps 6 and 12, m_permissoes from step 7 in step 8), and any step may throw, which
// iniciar handles.
void TF_PesagemDesossaDetalhe::passosIniciais()
{
    // The company code is read once and reused by every loader below.
    const int codEmpresa = empresa(m_ctx);
    // 1
    m_estado.reiniciarAbertura();
    m_estado.vTaraCarretilha = 0;
    btnOp->hide();
    m_estado.ValidandoPallet = false;
    m_estado.vLendoPallet = false;

    // 2: the orders of the line and date; the one production entry chose
    // must be among them, or the screen would work on another order.
    abrirOrdens();
    const bool terminal = m_ctx.parametros.CONTROLA_PRODUCAO_TERMINAL != 0;
    lblTerminal->setVisible(terminal);
    txtTerminal->setVisible(terminal);
    txtTerminal->setText(m_ctx.AliasTerminal);
    // When verificarOrdem returns a text, the operator sees it and abortar is called; iniciar's
    // Abortar branch is the path for a refusal already shown, and it then closes the screen.
    if (const auto recusa = verificarOrdem(m_ordens, m_ctx.ordem.ID_ORDEM_PRODUCAO, m_ctx.ordem.ID_TABELA_PCP)) {
        executarModal([&] { QMessageBox::warning(this, tr("Aviso"), *recusa); });
        abortar();
    }

    // 3
    Label28->hide();
    Timer1->stop();
    Panel_Etiqueta->hide();
    m_estado.codigoProdutoOld = 0;

    // 4
    m_config = carregarConfiguracao(codEmpresa);
    // Several flags are copied from the loaded configuration into m_estado, where the rest of the
    // screen reads them.
    m_estado.versaoControleEstoque = m_config.versaoControleEstoque;
    m_estado.vTaraBalancim = 0;
    m_estado.v_apuracao_quantidade_expedida = 0;
    m_estado.v_tipo_classificacao = QStringLiteral("CSO");
    m_estado.utiliza_rendimento = m_config.utiliza_rendimento;
    m_estado.exigeMateriaPrimaOP = m_config.exigeMateriaPrimaOP;
    m_estado.utiliza_controle_producao = m_config.utiliza_controle_producao;
    // Decided per production line; atualizarFiltroProdutos passes it into the product filter.
    m_permitirSubstituicao = permitirSubstituicao(m_ctx.linha.ID_LINHA_PRODUCAO);

    // 5
    iniciarBalancas();

    // 6
    m_parametros = carregarParametros(codEmpresa);
    m_estado.ProcessoEtiqueta = m_config.ProcessoEtiqueta;

    // 7
    Q_Enderecamento.close();
    // The address list depends on the line's production warehouse, so the query is closed, gets
    // its parameter and is reopened before the combo is attached.
    Q_Enderecamento.paramByName(QStringLiteral("codigo_almoxarifado")).setValue(m_ctx.linha.CODIGO_ALMOXARIFADO_PRODUCAO);
    Q_Enderecamento.open();
    DBLookupComboBox4->setModel(m_modeloEnderecamento.get());
    // qMax turns a missing DESCRICAO field (index -1) into column 0.
    DBLookupComboBox4->setModelColumn(qMax(0, m_modeloEnderecamento->colunaDoCampo(QStringLiteral("DESCRICAO"))));
    m_permissoes = carregarPermissoes();

    // 8 and 10: the entry mode and what the operator may do.
    m_estado.indexFormaEntradaAntigo = -1;
    // When no entry-mode radio is chosen yet, formaEntrada() is negative and ModoBalanca is passed
    // as the current mode instead.
    const ModoEntradaInicial modo =
        derivarModoEntrada(m_ctx.linha.forma_entrada_padrao, m_ctx.ordem.Data_Abate.isValid(), m_permissoes,
                           parametroPeriferico.protocoloBalancaPrix == 1, formaEntrada() < 0 ? ModoBalanca : formaEntrada());
    {
        // The group's signals are blocked while the mode is set; the mode's effects are applied
        // later by aplicarModoEntrada in step 21.
        QSignalBlocker b(grupoFormaEntrada);
        setFormaEntrada(modo.modo);
    }
    rbFormaEntrada[feManual]->setEnabled(modo.manualHabilitado);
    CheckBox1->setVisible(modo.automaticaVisivel);
    // The automatic box is checked exactly when it is visible.
    CheckBox1->setChecked(modo.automaticaVisivel);

    // 9: the printer dialog's first word.
    m_portaImpressora = palavrasPortaImpressora().value(0);

    // 11
    const LimitesGancheira limites = limitesGancheira(m_parametros.pecas_maxima_gancheira);
    // The range is set before the value, so QSpinBox clamps the value into the range.
    SpinGancheira->setRange(limites.minimo, limites.maximo);
    SpinGancheira->setValue(limites.valor);
    // The line's default address is preselected; a null key or no matching row leaves the combo
    // with no selection.
    selecionarPorChave(DBLookupComboBox4, Q_Enderecamento, QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
                       m_ctx.linha.id_endereco_almoxarifado);
    m_estado.Usuario_conectado = usuarioAtual();
    m_estado.AtualizouOrdem = false;
    SpeedButton10->setEnabled(false);

    // 12
    iniciarTaras();
    // Confirmation starts disabled.
    B_Confirma->setEnabled(false);
    m_estado.arquivo_balanca = m_config.arquivo_balanca;

    // 13
    AtualizaNumeroCarcaca();
    SpeedButton4Click(false);

    // 14
    Q_Especie.close();
    // Only the species query takes parameters here; the typification and quality queries are
    // reopened as they are.
    Q_Especie.paramByName(QStringLiteral("usuario")).setValue(usuarioAtual());
    Q_Especie.paramByName(QStringLiteral("codigo_empresa")).setValue(codEmpresa);
    Q_Especie.paramByName(QStringLiteral("familia")).setValue(m_ctx.ordem.ID_FAMILIA);
    Q_Especie.paramByName(QStringLiteral("ORIGEM")).setValue(m_ctx.ordem.ORIGEM);
    Q_Especie.open();
    Q_SiglaTipificacao.close();
    Q_SiglaTipificacao.open();
    Q_QualidadeCarcaca.close();
    Q_QualidadeCarcaca.open();
    const std::pair<QComboBox*, db::ModeloDataSet*> lookups[] = {{DBLookupComboBox1, m_modeloEspecie.get()},
                                                                 {DBLookupComboBox2, m_modeloTipificacao.get()},
                                                                 {DBLookupComboBox3, m_modeloQualidade.get()}};
    for (const auto& [combo, modelo] : lookups) {
        combo->setModel(modelo);
        combo->setModelColumn(qMax(0, modelo->colunaDoCampo(QStringLiteral("DESCRICAO"))));
        // The first row is selected, or none when the query came back empty.
        combo->setCurrentIndex(modelo->rowCount() > 0 ? 0 : -1);
    }

    // 15: the sound service plays the files that exist and beeps otherwise.

    // 16
    abrirPrincipal();
    for (QComboBox* c : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
        c->setEnabled(true);

    // 17
    const RegrasLote lote = regrasLote(m_estado.utiliza_rendimento, m_ctx.ordem);
    for (QWidget* w : {static_cast<QWidget*>(Edit4), static_cast<QWidget*>(SpeedButton12),
                       static_cast<QWidget*>(SpeedButton13)})
        w->setEnabled(lote.habilitado);
    (lote.focoNoLote ? Edit4 : Edit3)->setFocus();
    if (lote.copiarLoteDaOrdem) {
        Edit4->setText(lote.numero);
        Label16->setText(lote.descricao);
        m_estado.id_parametro_lote = lote.id_parametro_lote;
    }

    // 18: the station's printer word for this screen, if it keeps one.
    m_portaImpressora = lerPortaImpressora(objectName(), m_portaImpressora);

    // 19
    m_estado.habilitadoUE = verifica_habilitado_ue();

    // 20
    AtualizaGrids();

    // 21
    SpeedButton4Click(false);
    aplicarModoEntrada();

    // 22
    aplicarRegrasProduto();

    // 23
    pnlMensagem->hide();
    // The grid's traceability column title depends on the order's operation and is renamed here.
    tituloColunaEtiqueta();

    // 24
    selecionarOrdemNaCombo(m_ctx.ordem.ID_ORDEM_PRODUCAO);
    txtOrdemProducao->setText(textoId(m_ctx.ordem.ID_TABELA_PCP));
    m_estado.nomeTerminal = nomeTerminal();
    AtualizaGrids();

    // 25
    const VisibilidadePaineis vis = visibilidadePaineis(m_ctx.linha, m_ctx.ordem, m_ctx.parametros);
    btnRetornarMateriaPrima->setVisible(vis.retornarMateriaPrima);
    btnRetornarMateriaPrima->setEnabled(vis.retornarMateriaPrima);
    pnlParar->setVisible(vis.parar);
    pnlDadosEspecie->setVisible(vis.dadosEspecie);

    // 26
    habilitaPaineisTara(Edit3->text().trimmed());
    sugerirRecipiente();
    setTaraRecipiente();

    // 27
    m_estado.FpLayout = ganchos.regrasDestino ? ganchos.regrasDestino(*this) : 0;

    // 28
    cbGancheiraClick();
}

// The cast truncates toward zero and drops the decimals: 1234567.0 becomes "1234567", where
// QString::number(double) would give "1.23457e+06".
QString TF_PesagemDesossaDetalhe::textoId(double id) { return QString::number(qint64(id)); }

// Combo rows match m_ordens one to one, with the order id as item data; signals are blocked so
// that refilling the combo raises no index-change handlers.
void TF_PesagemDesossaDetalhe::abrirOrdens()
{
    m_ordens = carregarOrdens(filtroOrdens(m_ctx));
    QSignalBlocker b(cmbOrdemProducao);
    cmbOrdemProducao->clear();
    for (const OrdemLista& o : m_ordens)
        cmbOrdemProducao->addItem(o.DESCRICAO_OP, o.ID_ORDEM_PRODUCAO);
}

// Linear search by exact equality of the ids; gives nullopt when the order is not in the loaded
// list.
std::optional<OrdemLista> TF_PesagemDesossaDetalhe::ordemDaLista(double idOrdem) const
{
    for (const OrdemLista& o : m_ordens)
        if (o.ID_ORDEM_PRODUCAO == idOrdem)
            return o;
    return std::nullopt;
}

// When the id is not in the list, nothing changes, and both the combo and m_indiceOrdemCombo keep
// their previous values.
void TF_PesagemDesossaDetalhe::selecionarOrdemNaCombo(double idOrdem)
{
    QSignalBlocker b(cmbOrdemProducao);
    for (int i = 0; i < m_ordens.size(); ++i)
        if (m_ordens[i].ID_ORDEM_PRODUCAO == idOrdem) {
            cmbOrdemProducao->setCurrentIndex(i);
            m_indiceOrdemCombo = i;
            return;
        }
}

void TF_PesagemDesossaDetalhe::selecionarPorChave(QComboBox* combo, db::DataSet& ds, const QString& campo,
                                                 const QVariant& valor)
{
    if (valor.isNull() || !ds.ativo()) {
        combo->setCurrentIndex(-1);
        return;
    }
    const int c = ds.indiceCampo(campo);
    for (int i = 0; c >= 0 && i < ds.recordCount(); ++i)
        if (ds.valor(i, c).toString() == valor.toString()) {
            combo->setCurrentIndex(i);
            return;
        }
    combo->setCurrentIndex(-1);
}

// headerDataChanged is emitted over every column so that the grid rereads the renamed title at
// once; configurarGrade calls this too.
void TF_PesagemDesossaDetalhe::tituloColunaEtiqueta()
{
    if (!Q_Principal.ativo())
        return;
    const int i = Q_Principal.indiceCampo(QStringLiteral("ETIQUETA_RASTREABILIDADE"));
    if (i >= 0)
        Q_Principal.definicao(i).rotulo = m_ctx.ordem.OPERACAO == QLatin1String("R") ? tr("Etiqueta Reprocesso")
                                                                                      : tr("Etiqueta Rastreabilidade");
    if (m_modeloPrincipal)
        emit m_modeloPrincipal->headerDataChanged(Qt::Horizontal, 0, qMax(0, m_modeloPrincipal->columnCount() - 1));
}

// Every field is hidden first; only the listed ones that exist in the opened query are shown, with
// their title and display format. A listed field missing from the query is skipped.
void TF_PesagemDesossaDetalhe::configurarGrade()
{
    // Only what the operator reads; keys and raw codes stay hidden.
    struct Coluna {
        const char* campo;
        QString titulo;
        const char* formato;
    };
    const Coluna visiveis[] = {
        {"DESCRICAO_PRODUTO", tr("Produto"), ""},
        {"ESPECIE", tr("Espécie"), ""},
        {"NUMERO", tr("Número"), "0000"},
        {"PESO", tr("Peso"), "##,###,##0.000"},
        {"TIPIFICACAO", tr("Tipificação"), ""},
        {"QUALIDADE", tr("Qualidade"), ""},
        {"DESCRICAO_LOTE", tr("Lote"), ""},
        {"ENTRADA", tr("Entrada"), ""},
        {"ETIQUETA_RASTREABILIDADE", tr("Etiqueta Rastreabilidade"), ""},
    };
    for (int i = 0; i < Q_Principal.quantidadeCampos(); ++i)
        Q_Principal.definicao(i).visivel = false;
    for (const Coluna& c : visiveis) {
        const int i = Q_Principal.indiceCampo(QLatin1String(c.campo));
        if (i < 0)
            continue;
        auto& d = Q_Principal.definicao(i);
        d.visivel = true;
        d.rotulo = c.titulo;
        d.formato = QLatin1String(c.formato);
    }
    tituloColunaEtiqueta();
    DBGrid1->resizeColumnsToContents();
}

// A local production of zero or less is sent as 0. SpeedButton11 (F10, undo last weighing) is
// enabled only while the grid has rows.
void TF_PesagemDesossaDetalhe::abrirPrincipal()
{
    Q_Principal.close();
    Q_Principal.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setValue(m_ctx.ordem.ID_ORDEM_PRODUCAO);
    Q_Principal.paramByName(QStringLiteral("ID_LOCAL_PRODUCAO")).setValue(m_ctx.LocalProducao > 0 ? m_ctx.LocalProducao : 0);
    Q_Principal.open();
    SpeedButton11->setEnabled(!Q_Principal.isEmpty());
}

// A read-only product field takes the palette's button colour as its background, and the search
// button SpeedButton1 follows its state.
void TF_PesagemDesossaDetalhe::definirProdutoEditavel(bool editavel)
{
    Edit3->setReadOnly(!editavel);
    QPalette pal = Edit3->palette();
    pal.setColor(QPalette::Base, editavel ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    Edit3->setPalette(pal);
    SpeedButton1->setEnabled(editavel);
}

// These rules only ever lock the lot field, never unlock it; the automatic box is enabled only
// when it is not hidden.
void TF_PesagemDesossaDetalhe::aplicarRegrasProduto()
{
    const RegrasProduto r = regrasProdutoInicio(m_estado.versaoControleEstoque, m_ctx.ordem.OPERACAO,
                                                m_ctx.ordem.FORMA_MOVIMENTACAO,
                                                m_ctx.parametros.RECLAS_PRODUTOS_ENTR_DESOSSA);
    cxRadioGroup1->setVisible(r.grupoModoVisivel);
    Label24->setVisible(r.grupoModoVisivel);
    if (r.loteSomenteLeitura) {
        Edit4->setReadOnly(true);
        QPalette pal = Edit4->palette();
        pal.setColor(QPalette::Base, palette().color(QPalette::Button));
        Edit4->setPalette(pal);
        SpeedButton12->setEnabled(false);
    }
    if (r.alterarProduto)
        definirProdutoEditavel(r.produtoEditavel);
    if (r.habilitarAutomatica && !CheckBox1->isHidden())
        CheckBox1->setEnabled(true);
    if (r.desmarcarAutomatica)
        CheckBox1->setChecked(false);
}

// ---------------------------------------------------------------------------
// Order, product and lot

void TF_PesagemDesossaDetalhe::cmbOrdemProducaoClick(int indice)
{
    if (indice < 0 || indice >= m_ordens.size())
        return;
    const OrdemLista escolhida = m_ordens[indice];
    const std::optional<OrdemContexto> linha =
        m_ctx.localizarOrdem ? m_ctx.localizarOrdem(escolhida.ID_ORDEM_PRODUCAO) : std::nullopt;
    if (!linha) {
        // Production entry does not list it: working on would weigh into
        // whatever order its cursor is on. The choice goes back.
        selecionarOrdemNaCombo(m_ctx.ordem.ID_ORDEM_PRODUCAO);
        executarModal([&] { QMessageBox::warning(this, tr("Aviso"), textoOrdemIndisponivel(escolhida.ID_TABELA_PCP)); });
        return;
    }
    m_ctx.ordem = *linha;
    m_indiceOrdemCombo = indice;
    AtualizaGrids();
    AtualizaNumeroCarcaca();
    const RegrasTrocaOrdem r = regrasTrocaOrdem(m_estado.versaoControleEstoque, m_ctx.ordem.OPERACAO,
                                                m_ctx.ordem.FORMA_MOVIMENTACAO,
                                                m_ctx.parametros.RECLAS_PRODUTOS_ENTR_DESOSSA);
    if (r.limparProduto)
        Edit3->clear();
    if (r.alterarProduto)
        definirProdutoEditavel(r.produtoEditavel);
    if (r.mostrarPanelEtiqueta)
        Panel_Etiqueta->show();
    if (r.desmarcarAutomatica && !CheckBox1->isHidden())
        CheckBox1->setChecked(false);
    // An order with an empty movement form keeps the previous one in m_estado.
    if (!m_ctx.ordem.FORMA_MOVIMENTACAO.isEmpty())
        m_estado.vFormaMovimentacao = m_ctx.ordem.FORMA_MOVIMENTACAO;
}

// When the current order is missing from the list, the filter gets a default entry with only
// ID_TABELA_PCP filled in.
void TF_PesagemDesossaDetalhe::atualizarFiltroProdutos(FiltroProdutos& f) const
{
    OrdemLista atual;
    if (const auto ordem = ordemDaLista(m_ctx.ordem.ID_ORDEM_PRODUCAO))
        atual = *ordem;
    else
        atual.ID_TABELA_PCP = m_ctx.ordem.ID_TABELA_PCP;
    f = filtroProdutos(m_ctx, atual, m_config, m_permitirSubstituicao);
}

// An empty product or "0" only refreshes tares and totals. Otherwise, under stock control version
// 2, the first order of the same PCP table with this product becomes the context order when
// localizarOrdem finds it. For example, typing a product that belongs to a sibling order moves the
// combo to that order. Candidates are loaded and decidirProduto picks the branch.
void TF_PesagemDesossaDetalhe::Edit3Exit()
{
    const QString codigo = Edit3->text().trimmed();
    auto ultimoPasso = [this] {
        m_estado.tara_carretilha_produto = taraCarretilha();
        m_estado.tara_gancheira_produto = taraGancheira();
        AtualizaGrids();
    };
    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        ultimoPasso();
        return;
    }
    // 1
    m_estado.vTaraBalancim = 0;
    m_estado.v_erro = false;

    // 4 (with version 2 the product chooses the raw-material line)
    if (m_estado.versaoControleEstoque == 2) {
        for (const OrdemLista& o : m_ordens)
            if (o.ID_TABELA_PCP == m_ctx.ordem.ID_TABELA_PCP && o.CODIGO_PRODUTO == codigo) {
                if (o.ID_ORDEM_PRODUCAO != m_ctx.ordem.ID_ORDEM_PRODUCAO && m_ctx.localizarOrdem)
                    if (const auto linha = m_ctx.localizarOrdem(o.ID_ORDEM_PRODUCAO))
                        m_ctx.ordem = *linha;
                selecionarOrdemNaCombo(m_ctx.ordem.ID_ORDEM_PRODUCAO);
                break;
            }
    }
    FiltroProdutos filtro;
    atualizarFiltroProdutos(filtro);
    bool temLista = false;
    const QList<ProdutoCandidato> candidatos = carregarCandidatos(filtro, &temLista);
    const DecisaoProduto d = decidirProduto(codigo, candidatos, temLista, m_estado.versaoControleEstoque,
                                            m_estado.erroUSB, m_estado.codigoProdutoOld, m_ctx.ordem);
    // 2
    if (d.copiarLote) {
        m_estado.codigoProdutoOld = d.codigoProdutoOld;
        Edit4->setText(m_ctx.ordem.NUMERO_LOTE);
        Label16->setText(m_ctx.ordem.DESCRICAO_LOTE);
    }
    // 3
    habilitaPaineisTara(codigo);
    sugerirRecipiente();
    setTaraRecipiente();

    if (d.desabilitarF1)
        SpeedButton10->setEnabled(false);
    // Resets the label field, the barcode and the read data; a read-only product field is emptied
    // too, since the operator cannot retype it.
    auto limpar = [&] {
        Edit6->clear();
        m_estado.CodBarra.clear();
        Edit6->setEnabled(true);
        LimpaDados();
        if (Edit3->isReadOnly())
            Edit3->clear();
    };
    switch (d.tipo) {
    case DecisaoProduto::Nada:
        break;
    // Both branches show the message for 20 units, then clear the data and may flag the error or
    // reopen capture for a new weighing.
    case DecisaoProduto::NaoCandidato:
    case DecisaoProduto::SemCandidatosV2:
        executarModal([&] { exibirMensagem(d.mensagem, 20); });
        limpar();
        if (d.v_erro)
            m_estado.v_erro = true;
        if (d.novaPesagem) {
            m_estado.ValidandoPallet = false;
            m_leitura.setNovaPesagem(true);
        }
        return;
    // The focus goes back to the product field and the error flag stays set.
    case DecisaoProduto::SemCandidatosV1:
        executarModal([&] { exibirMensagem(d.mensagem, 20); });
        Edit3->setFocus();
        m_estado.v_erro = true;
        return;
    case DecisaoProduto::SemCandidatosOutra:
        Label13->setText(QStringLiteral("-"));
        break;
    case DecisaoProduto::Encontrado:
        produtoEncontrado(*d.produto);
        break;
    }
    // 8
    btnOp->setVisible(m_estado.vFormaMovimentacao == QLatin1String("L"));
    if (Edit6->isEnabled() && Edit6->isVisible())
        Edit6->setFocus();
    // 9
    ultimoPasso();
}

// Shows the product, loads its tares and minimum weights, then fills the tares: a positive tare
// from the product wins, else the company tare when tara_fixa is set, else the field keeps its
// value. All of this is skipped while the industrial container panel is shown. F1 is enabled and
// possibly clicked only in scale or manual mode.
void TF_PesagemDesossaDetalhe::produtoEncontrado(const ProdutoCandidato& p)
{
    Label13->setText(p.descricao);
    m_estado.vFormaMovimentacao = p.forma_movimentacao;
    const TarasProduto taras = carregarTarasProduto(p.codigo_produto);
    m_tarasProduto = taras;
    m_estado.PesoMedioProduto = taras.peso_bruto;
    // The minimum is derived from the product's gross weight and the per-thousand limit parameter;
    // the scale's minimum starts equal to it.
    m_estado.PesoMinimo = pesoMinimo(taras.peso_bruto, m_parametros.limite_peso_minimo_mil);
    m_estado.PesoMinimoBalanca = m_estado.PesoMinimo;
    if (pnlRecipienteIndustrial->isHidden()) {
        if (NumEdit1->isVisible() || !NumEdit1->isHidden()) {
            if (p.tara_carretilha > 0)
                definirTaraCarretilha(p.tara_carretilha);
            else if (m_estado.tara_fixa)
                definirTaraCarretilha(m_tarasEmpresa.tara_carretilha);
        }
        m_estado.vTaraCarretilha = taraCarretilha();
        m_estado.vTaraBalancim = p.tara_balancim;
        if (chkBalancim->isChecked())
            chkBalancimClick();
        if (!edtTaraGancheira->isHidden()) {
            if (p.tara_gancheira > 0)
                definirTaraGancheira(p.tara_gancheira);
            else if (m_estado.tara_fixa)
                definirTaraGancheira(m_tarasEmpresa.tara_gancheira);
        }
    }
    atualizarRotulosTara();
    // The weight field takes the text currently shown in Label22.
    Edit2->setText(Label22->text());
    const int modo = formaEntrada();
    if (m_estado.id_parametro_lote > 0 && (modo == feBalanca || modo == feManual))
        SpeedButton10->setEnabled(true);
    if ((modo == feBalanca || modo == feManual) && f1LeAbrir())
        SpeedButton10Click();
}

// A decision with executar false changes nothing. When both F1 flags are set, disabling runs last
// and wins. An error is shown, and the lot description is still written.
void TF_PesagemDesossaDetalhe::Edit4Exit()
{
    const DecisaoLote d = decidirLote(Edit4->text().trimmed(), m_estado.versaoControleEstoque,
                                      m_estado.utiliza_rendimento, formaEntrada(), m_ctx.linha.CODIGO_EMPRESA, m_ctx.ordem);
    if (!d.executar)
        return;
    m_estado.id_parametro_lote = d.id_parametro_lote;
    if (d.habilitarF1)
        SpeedButton10->setEnabled(true);
    if (d.desabilitarF1)
        SpeedButton10->setEnabled(false);
    if (!d.erro.isEmpty())
        executarModal([&] { QMessageBox::critical(this, tr("Erro"), d.erro); });
    Label16->setText(d.descricao);
}

// Nothing happens without the search dialog, with the button disabled or with an empty command. A
// chosen "0" is written to the field but does not run the product exit.
void TF_PesagemDesossaDetalhe::SpeedButton1Click()
{
    if (!F_PesquisaGlobal5 || !SpeedButton1->isEnabled())
        return;
    FiltroProdutos filtro;
    atualizarFiltroProdutos(filtro);
    const ComandoSql c = sqlBuscaProduto(filtro, true);
    if (c.vazio())
        return;
    QVariant escolhido;
    executarModal([&] { F_PesquisaGlobal5->Open(c.texto, c.parametros, 1, escolhido); });
    if (escolhido.isNull())
        return;
    Edit3->setText(escolhido.toString());
    if (Edit3->text().trimmed() != QLatin1String("0"))
        Edit3Exit();
}

// The focus moves to the lot field even when the search cannot open. The species is taken from the
// species combo's current row, and the family is sent only when rendimento is 1.
void TF_PesagemDesossaDetalhe::SpeedButton12Click()
{
    Edit4->setFocus();
    if (!F_PesquisaGlobal5 || !SpeedButton12->isEnabled())
        return;
    QVariant especie;
    if (Q_Especie.ativo() && DBLookupComboBox1->currentIndex() >= 0) {
        const int c = Q_Especie.indiceCampo(QStringLiteral("ID_ESPECIE_GADO"));
        if (c >= 0)
            especie = Q_Especie.valor(DBLookupComboBox1->currentIndex(), c);
    }
    const QList<QPair<QString, QVariant>> parametros = {
        {QStringLiteral("codigo_empresa"), m_ctx.linha.CODIGO_EMPRESA},
        {QStringLiteral("usuario"), usuarioAtual()},
        {QStringLiteral("id_especie_gado"), especie},
        {QStringLiteral("id_familia"), m_estado.utiliza_rendimento == 1 ? m_ctx.ordem.ID_FAMILIA : QVariant()},
    };
    QVariant escolhido;
    executarModal([&] { F_PesquisaGlobal5->Open(sql::pesquisaLote().join(QLatin1Char('\n')), parametros, 1, escolhido); });
    if (escolhido.isNull())
        return;
    Edit4->setText(escolhido.toString());
    Edit4Exit();
}

// ---------------------------------------------------------------------------
// Totals, number, clearing

void TF_PesagemDesossaDetalhe::AtualizaGrids()
{
    FiltroTotais f;
    f.idTabelaPcp = m_ctx.ordem.ID_TABELA_PCP;
    const QString principal = m_ctx.ordem.CODIGO_PRODUTO.toString();
    f.codigoProduto = Edit3->text().trimmed().isEmpty() ? principal : Edit3->text().trimmed();
    f.codigoProdutoPrincipal = principal;
    f.tipoLinha = m_ctx.ordem.ORIGEM;
    f.dataProducao = m_ctx.dataProducao;
    const TotaisPesagem t = carregarTotais(f);
    if (m_ctx.definirTabelaParada)
        m_ctx.definirTabelaParada(m_ctx.ordem.ID_TABELA_PCP);
    aplicarTotais(t);
    abrirPrincipal();
    txtOrdemProducao->setText(textoId(m_ctx.ordem.ID_TABELA_PCP));
}

// Fills the three total panels from one result. The product panel is always shown, and the OP and
// day panels and the product quantity row follow paineisTotais. Weight units are fixed to KG
// except for the product panel.
void TF_PesagemDesossaDetalhe::aplicarTotais(const TotaisPesagem& t)
{
    m_totais = t;
    auto preencher = [](PainelTotal& p, const BlocoTotal& b) {
        const TextosBloco x = textosBloco(b);
        p.lblQtdRegistrada->setText(x.quantidadeRegistrada);
        p.lblPesoRegistrado->setText(x.pesoRegistrado);
        p.lblQtdProduzir->setText(x.quantidadeProduzir);
        p.lblPesoProduzir->setText(x.pesoProduzir);
        p.lblQtdRestante->setText(x.quantidadeRestante);
        p.lblPesoRestante->setText(x.pesoRestante);
    };
    preencher(pnlTotalProduto, t.produto);
    preencher(pnlTotalOP, t.op);
    preencher(pnlTotalDIA, t.dia);
    const PaineisTotais v = paineisTotais(m_ctx.ordem.ORIGEM, t);
    pnlTotalProduto.painel->show();
    pnlTotalOP.painel->setVisible(v.op);
    pnlTotalDIA.painel->setVisible(v.dia);
    for (QWidget* w : pnlTotalProduto.linhaQuantidade)
        w->setVisible(v.quantidadeProduto);
    pnlTotalProduto.lblUnidadeQtd->setText(tr("Qtd."));
    pnlTotalProduto.lblUnidadePeso->setText(v.unidadeProduto);
    pnlTotalOP.lblUnidadeQtd->setText(t.op.unidade);
    pnlTotalOP.lblUnidadePeso->setText(QStringLiteral("KG"));
    pnlTotalDIA.lblUnidadeQtd->setText(t.dia.unidade);
    pnlTotalDIA.lblUnidadePeso->setText(QStringLiteral("KG"));
    m_textoRestantes = t.textoRestantes();
}

// The next carcass number is read for the current order and shown in Edit1.
void TF_PesagemDesossaDetalhe::AtualizaNumeroCarcaca()
{
    m_estado.numero_carcaca = proximoNumeroCarcaca(m_ctx.ordem.ID_ORDEM_PRODUCAO);
    Edit1->setText(QString::number(m_estado.numero_carcaca));
}

// Clears the shown weights; the rules may close capture and may reset weight and quantity. The
// grid is reopened here only when m_gradeReabreDepois is not set.
void TF_PesagemDesossaDetalhe::LimpaDados()
{
    Label8->setText(QStringLiteral("0.0"));
    Label22->setText(QStringLiteral("0.0"));
    const RegrasLimpeza r = regrasLimpaDados(formaEntrada(), m_ctx.ordem.OPERACAO, m_estado.vFormaMovimentacao,
                                             m_estado.versaoControleEstoque);
    if (r.fecharCaptura) {
        // The next label must be read first.
        m_leitura.setNovaPesagem(false);
        m_estado.PermiteGravar = false;
        m_leitura.setPesando(false);
    }
    // After a recording the totals reopen the grid right after this.
    if (!m_gradeReabreDepois)
        abrirPrincipal();
    Edit1->setText(QString::number(m_estado.numero_carcaca));
    if (r.zerarPesoEQuantidade) {
        Edit2->setText(QStringLiteral("0"));
        nEdtQtdManual->setValue(1);
    }
    // The classes a read carcass filled in belong to its weighing: the next
    // raw material starts from the operator's.
    selecionarClassificacaoAtual();
    // The read label's pallet goes with the read label.
    m_estado.id_pallet_desmontar = 0;
}

// Each class combo goes back to its query's current row, which only the operator's choices move.
// When that row is invalid and the combo has no selection, it falls back to the first row.
void TF_PesagemDesossaDetalhe::selecionarClassificacaoAtual()
{
    const std::pair<QComboBox*, const db::DataSet*> classes[] = {
        {DBLookupComboBox1, &Q_Especie}, {DBLookupComboBox2, &Q_SiglaTipificacao}, {DBLookupComboBox3, &Q_QualidadeCarcaca}};
    for (const auto& [combo, ds] : classes) {
        const int linha = ds->ativo() ? ds->recNo() : -1;
        if (linha >= 0 && linha < combo->count())
            combo->setCurrentIndex(linha);
        else if (combo->currentIndex() < 0 && combo->count() > 0)
            combo->setCurrentIndex(0);
    }
}

bool TF_PesagemDesossaDetalhe::verifica_habilitado_ue()
{
    return pesagem::verifica_habilitado_ue(kConexao, m_ctx.linha.CODIGO_EMPRESA);
}

// 0 plays the Ok sound; any other value plays the error sound.
void TF_PesagemDesossaDetalhe::TocarSom(int tipo)
{
    try {
        tocarSom(tipo == 0 ? ServicoSom::Som::Ok : ServicoSom::Som::Erro);
    } catch (...) {
        // A sound that cannot play must not stop the weighing.
    }
}

// ---------------------------------------------------------------------------
// Tool bar and stop

void TF_PesagemDesossaDetalhe::B_CarregarGRFClick()
{
    // IN-clause slot 99 is cleared and then refilled with the layouts found, before the
    // graphic-package hook runs.
    const QList<double> layouts = layoutsPacoteGrafico(m_estado.FpLayout, m_ctx.ordem.ID_ORDEM_PRODUCAO,
                                                       m_ctx.linha.id_layout_etq_entrada_desossa);
    limparClausulaIn(99);
    for (double l : layouts)
        inserirClausulaIn(99, l);
    if (ganchos.pacotesGrf)
        ganchos.pacotesGrf(*this);
}

void TF_PesagemDesossaDetalhe::b_pararClick()
{
    // Ignored while the button or the stop panel is hidden.
    if (b_parar->isHidden() || pnlParar->isHidden())
        return;
    if (!f1LeAbrir())
        SpeedButton10Click();
    // The stop is started modally for the current order's PCP table, when the context supplies a
    // callback.
    if (m_ctx.iniciarParada)
        executarModal([&] { m_ctx.iniciarParada(m_ctx.ordem.ID_TABELA_PCP); });
}

// ---------------------------------------------------------------------------
// Keys

bool TF_PesagemDesossaDetalhe::FormKeyPress(QKeyEvent* tecla, QWidget* foco)
{
    // Function keys are tried first; any key they do not take goes to the base handler.
    if (teclaFuncao(tecla, foco))
        return true;
    return TCF_PesagemDesossaDetalhe::FormKeyPress(tecla, foco);
}

// Gives true when it handled the key. Only Shift, Ctrl and Alt count as modifiers, so keypad or
// meta flags do not change the match. Ctrl+F2 and Ctrl+F3 focus the lot or product field, or click
// their buttons when the field cannot take the focus. Ctrl+Shift+E asks for a code only in the
// reader modes.
bool TF_PesagemDesossaDetalhe::teclaFuncao(QKeyEvent* tecla, QWidget* foco)
{
    // An order whose raw-material lot is closed takes no key.
    if (m_ctx.ordem.SITUACAO == QLatin1String("A"))
        return false;
    const Qt::KeyboardModifiers mod = tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int k = tecla->key();
    const bool sem = mod == Qt::NoModifier;
    const bool ctrl = mod == Qt::ControlModifier;
    const bool alt = mod == Qt::AltModifier;
    auto clicar = [](QAbstractButton* b) {
        b->click(); // nothing when disabled
        return true;
    };
    if (ctrl && k == Qt::Key_F2) {
        if (Edit4->isEnabled() && Edit4->isVisible()) {
            Edit4->setFocus();
            return true;
        }
        return clicar(SpeedButton9);
    }
    if (ctrl && k == Qt::Key_F3) {
        if (Edit3->isEnabled() && Edit3->isVisible()) {
            Edit3->setFocus();
            return true;
        }
        return clicar(SpeedButton8);
    }
    if (mod == (Qt::ControlModifier | Qt::ShiftModifier) && k == Qt::Key_E) {
        const int modo = formaEntrada();
        if (modo != feLeitor && modo != feLeitorBalanca)
            return false;
        QString codigo;
        executarModal([&] {
            codigo = QInputDialog::getText(this, tr("Entrada da Desossa - Código de Barras"), tr("Código de Barras:"));
        });
        if (!codigo.trimmed().isEmpty() && ganchos.lerEtiqueta)
            ganchos.lerEtiqueta(*this, codigo.trimmed());
        return true;
    }
    if (alt && k == Qt::Key_F10)
        return clicar(btnEstornarEtiquetas);
    if (alt && k == Qt::Key_F12) {
        b_pararClick();
        return true;
    }
    if (!sem)
        return false;
    switch (k) {
    case Qt::Key_F1: return clicar(SpeedButton10);
    case Qt::Key_F2: return clicar(SpeedButton9);
    case Qt::Key_F3:
        if (foco == Edit3) {
            if (SpeedButton1->isEnabled())
                SpeedButton1Click();
            return true;
        }
        if (foco == Edit4) {
            if (SpeedButton12->isEnabled())
                SpeedButton12Click();
            return true;
        }
        // The group picker, when the order's product moves by lot.
        if (foco == Edit6 && btnOp->isVisible())
            return clicar(btnOp);
        return clicar(SpeedButton8);
    case Qt::Key_F4: return clicar(SpeedButton7);
    case Qt::Key_F5:
        // QAbstractButton::click emits clicked synchronously, so the flag is true exactly while
        // the F5 press's handlers run.
        m_origemTecla = true;
        B_Confirma->click();
        m_origemTecla = false;
        return true;
    case Qt::Key_F6: return clicar(SpeedButton6);
    case Qt::Key_F7: return clicar(SpeedButton5);
    case Qt::Key_F8: return clicar(SpeedButton4);
    case Qt::Key_F9: return clicar(SpeedButton2);
    case Qt::Key_F10: return clicar(SpeedButton11);
    case Qt::Key_F11: return clicar(SpeedButton13);
    // CheckBox2 is clicked directly, with no enabled check before it.
    case Qt::Key_F12: CheckBox2->click(); return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Closing

void TF_PesagemDesossaDetalhe::closeEvent(QCloseEvent* e)
{
    // Frame interpretation stops before the base class handles the close.
    m_leitura.setPesando(false);
    TCF_PesagemDesossaDetalhe::closeEvent(e);
}

void TF_PesagemDesossaDetalhe::done(int resultado)
{
    // Asking to close stops the interpretation of frames first; the fields
    // the window takes the focus from are not "left" by the operator.
    m_leitura.setPesando(false);
    m_fechando = true;
    TCF_PesagemDesossaDetalhe::done(resultado);
    // When the window is still visible the close was refused and the screen keeps working;
    // otherwise the reader is closed.
    if (isVisible())
        m_fechando = false; // the close was refused
    else
        fecharLeitor();
}

} // namespace vorta
