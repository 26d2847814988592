/*
 * Production-entry weighing screen. The operator picks a line, a process and a day, and the
 * matching orders are listed in a grouped grid. The selected order can open the weighing detail
 * dialog, be closed with a supervisor release, or have its production entry deactivated.
 * B_LocalizaClick is the one refresh that every filter control calls; it checks the date and
 * rebuilds the parameters, order filters and scale settings. The screen owns a
 * TF_ControleParadaProducao, keeps it told of the line and planning table, and starts it after
 * showing when stop control is on.
 */
#include "U_PesagemDesossa.h"

#include "Aplicacao.h"
#include "U_PesagemDesossaImpressao.h"
#include "Eventos.h"
#include "GradeOrdens.h"
#include "RegrasEntradaProducao.h"
#include "RegrasParadaProducao.h"
#include "U_ControleParadaProducao.h"
#include "U_LoginLiberacaoPesagemDesossa.h"
#include "U_PesagemDesossaDetalhe.h"
#include "U_VORTA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace vorta {

// Set at the end of the constructor and cleared by the destructor only while it still points at
// this screen.
TF_PesagemDesossa* F_PesagemDesossa = nullptr;

using entrada::ModeloOrdens;

namespace {

// Ids are held as doubles and shown as whole numbers; for example 1234.0 becomes 1234.
QString textoId(double id) { return QString::number(qint64(id)); }

} // namespace

TF_PesagemDesossa::TF_PesagemDesossa(QWidget* parent) : TCF_PesagemDesossa(parent)
{
    Q_Linha.setSql(entrada::sqlLinhas());
    Q_LinhaPadrao.setSql(entrada::sqlLinhaPadrao());
    Q_Parametros.setSql(entrada::sqlParametros());
    Q_Processo.setSql(entrada::sqlProcessos());
    Q_Parametro_Balanca.setSql(entrada::sqlParametroBalanca());
    Q_PesagemDesossa.setSql(entrada::sqlOrdens());

    // The combo boxes read Q_Linha and Q_Processo through these models, which refer to the
    // queries, so the queries must outlive them.
    m_modeloLinhas = std::make_unique<db::ModeloDataSet>(&Q_Linha);
    DBLookupComboBox2->setModel(m_modeloLinhas.get());
    m_modeloProcessos = std::make_unique<db::ModeloDataSet>(&Q_Processo);
    cmbProcessos->setModel(m_modeloProcessos.get());

    m_modeloOrdens = new ModeloOrdens(&Q_PesagemDesossa, this);
    cxGrid1->setModel(m_modeloOrdens);
    cxGrid1Bandas = new entrada::CabecalhoBandas(cxGrid1, this);
    cxGrid1Rodape = new entrada::RodapeSomas(cxGrid1, m_modeloOrdens, this);
    // The band header goes above the grid and the sums footer below it, each inserted relative to
    // the grid's place in the root layout.
    m_raiz->insertWidget(m_raiz->indexOf(cxGrid1), cxGrid1Bandas);
    m_raiz->insertWidget(m_raiz->indexOf(cxGrid1) + 1, cxGrid1Rodape);
    cxGrid1->setColumnHidden(ModeloOrdens::ColSituacao, true);
    cxGrid1->setColumnHidden(ModeloOrdens::ColQuebra, true);
    // Gives one width per model column, in column order.
    const int larguras[ModeloOrdens::NumColunas] = {60, 170, 200, 70, 240, 90, 90, 50, 80, 90, 90, 40, 90, 120};
    for (int c = 0; c < ModeloOrdens::NumColunas; ++c)
        cxGrid1->setColumnWidth(c, larguras[c]);

    // There is nothing to start or print until a refresh finds orders.
    btnIniciar->setEnabled(false);
    b_imprime->setEnabled(false);
    // The box starts on a day other than today, so FormShow sets today under a signal blocker and
    // refreshes exactly once.
    AdrockDateTimeEdit1->setMinimumDate(QDate(1900, 1, 1));
    AdrockDateTimeEdit1->setDate(QDate(1900, 1, 1));

    // The stop control lives exactly as long as this screen.
    m_controleParada = new TF_ControleParadaProducao(this);
    // The global is cleared again by the stop form's own destructor.
    F_ControleParadaProducao = m_controleParada;

    // The default supervisor check runs a release login dialog modally and returns its Conected
    // flag. B_EncerraClick only calls whatever function is stored here.
    liberacaoSupervisor = [](QWidget* dono) {
        // Released with the dialog, also when the check fails.
        std::unique_ptr<TF_LoginLiberacaoPesagemDesossa> login(new TF_LoginLiberacaoPesagemDesossa(dono));
        // The global points at the dialog only while it runs, and Limpar clears it on every way
        // out.
        F_LoginLiberacaoPesagemDesossa = login.get();
        struct Limpar {
            ~Limpar() { F_LoginLiberacaoPesagemDesossa = nullptr; }
        } limpar;
        login->exec();
        return login->Conected;
    };

    // Connects a button's click to a member function run through executarProtegido.
    auto ligar = [this](QAbstractButton* b, void (TF_PesagemDesossa::*m)()) {
        connect(b, &QAbstractButton::clicked, this, [this, m] { executarProtegido(this, [this, m] { (this->*m)(); }); });
    };
    // Iniciar and Detalhe both open the weighing detail.
    ligar(btnIniciar, &TF_PesagemDesossa::b_detalheClick);
    ligar(b_detalhe, &TF_PesagemDesossa::b_detalheClick);
    ligar(B_Encerra, &TF_PesagemDesossa::B_EncerraClick);
    ligar(B_EncerrarOP, &TF_PesagemDesossa::B_EncerrarOPClick);
    ligar(btnParar, &TF_PesagemDesossa::btnPararClick);
    ligar(b_imprime, &TF_PesagemDesossa::b_imprimeClick);

    // Changing the index moves Q_Linha's cursor and reconfigures the processes. A choice made by
    // the user (activated) also refreshes the list.
    connect(DBLookupComboBox2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int i) { executarProtegido(this, [this, i] { selecionarLinha(i); }); });
    connect(DBLookupComboBox2, qOverload<int>(&QComboBox::activated), this,
            [this](int) { executarProtegido(this, [this] { B_LocalizaClick(); }); });
    // Only moves the process cursor; the list is refreshed on activated.
    connect(cmbProcessos, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        if (i >= 0 && Q_Processo.ativo() && i < Q_Processo.recordCount())
            Q_Processo.moverPara(i);
    });
    connect(cmbProcessos, qOverload<int>(&QComboBox::activated), this,
            [this](int) { executarProtegido(this, [this] { B_LocalizaClick(); }); });
    // The date travels when it is complete (Enter, leaving the box, the
    // arrows, the calendar): a refresh at each typed section would take the
    // focus away with the rest of the date still to type.
    AdrockDateTimeEdit1->setKeyboardTracking(false);
    // Before FormShow has begun, date changes do not refresh, because m_mostrado is still false.
    connect(AdrockDateTimeEdit1, &QDateEdit::dateChanged, this, [this] {
        if (m_mostrado)
            executarProtegido(this, [this] { B_LocalizaClick(); });
    });
    // Leaving the date box checks the date, unless a refresh is what moved the focus.
    connect(AdrockDateTimeEdit1, &QDateEdit::editingFinished, this,
            [this] { executarProtegido(this, [this] { AdrockDateTimeEdit1Exit(); }); });
    for (QCheckBox* c : {chkProgramada, chkIniciado, chkEncerrada})
        connect(c, &QCheckBox::clicked, this, [this] { executarProtegido(this, [this] { B_LocalizaClick(); }); });
    // Keeps the dataset cursor on the grid's current row.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { executarProtegido(this, [this] { linhaDaGradeMudou(); }); });
    // A double-click on a group row (linhaDataSet < 0) does nothing; on an order it opens the
    // detail.
    connect(cxGrid1, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        if (m_modeloOrdens->linhaDataSet(i) >= 0)
            executarProtegido(this, [this] { b_detalheClick(); });
    });
    F_PesagemDesossa = this;
}

TF_PesagemDesossa::~TF_PesagemDesossa()
{
    // Deleted here, before the members and the base class are torn down. Guarded copies of the
    // pointer, such as the one in FormShow's queued call, see null afterwards.
    delete m_controleParada;
    m_controleParada = nullptr;
    if (F_PesagemDesossa == this)
        F_PesagemDesossa = nullptr;
}

void TF_PesagemDesossa::changeEvent(QEvent* e)
{
    TCF_PesagemDesossa::changeEvent(e);
    // The legend depends on the rendimento setting, which FormShow reads, so nothing is translated
    // here before the first show.
    if (e->type() == QEvent::LanguageChange && m_mostrado)
        traduzirLegenda();
}

void TF_PesagemDesossa::showEvent(QShowEvent* e)
{
    TCF_PesagemDesossa::showEvent(e);
    // FormShow runs only on the first show; later shows keep the filters as they are.
    if (m_mostrado)
        return;
    // Set before FormShow runs, so handlers that test m_mostrado already act during it.
    m_mostrado = true;
    executarProtegido(this, [this] { FormShow(); });
}

// ---------------------------------------------------------------------------

void TF_PesagemDesossa::FormShow()
{
    // The upper-cased terminal name is used for the order filter and the scale lookup. The stop
    // form keeps its own trimmed name.
    NomeTerminal = nomeTerminal().toUpper();

    Q_Linha.close();
    const QVariant versao = valorConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"));
    // A missing configuration value is passed to the query as 0.
    if (versao.isNull())
        Q_Linha.paramByName(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).setAsFloat(0);
    else
        Q_Linha.paramByName(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).setAsFloat(versao.toDouble());
    Q_Linha.open();
    // Shows the DESCRICAO column, or column 0 when colunaDoCampo finds no such column (negative
    // result).
    DBLookupComboBox2->setModelColumn(qMax(0, m_modeloLinhas->colunaDoCampo(QStringLiteral("DESCRICAO"))));

    Q_LinhaPadrao.close();
    Q_LinhaPadrao.paramByName(QStringLiteral("codigo_empresa")).setValue(codigoEmpresa());
    Q_LinhaPadrao.open();
    // Holds the row index of the default line in Q_Linha, or -1. If several rows carry the id, the
    // last one wins.
    int linhaPadrao = -1;
    if (!Q_LinhaPadrao.isEmpty()) {
        const QVariant id = Q_LinhaPadrao.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value();
        for (int i = 0; i < Q_Linha.recordCount(); ++i)
            if (Q_Linha.valor(i, Q_Linha.indiceCampo(QStringLiteral("ID_LINHA_PRODUCAO"))).toDouble() == id.toDouble())
                linhaPadrao = i;
    }
    // With no default, selecionarLinha(-1) is called directly, so the process setup runs even if
    // the index did not change.
    DBLookupComboBox2->setCurrentIndex(linhaPadrao);
    if (linhaPadrao < 0)
        selecionarLinha(-1);

    configuraProcessos();

    // Production by place is checked once, at first show, with the company of the chosen line. A
    // place of -1 later blocks both refresh and weighing.
    UsandoLocalProducao = verificaProducaoPorLocal();
    LocalProducao = UsandoLocalProducao ? buscaLocalProducaoUsuario() : 0;

    // Setting the day refreshes the list for the first time. A refused
    // refresh has told the operator why; the screen's set-up goes on.
    const QDate hoje = QDate::currentDate();
    // An Abortar from the first refresh is swallowed, since its message has already been shown.
    try {
        if (AdrockDateTimeEdit1->date() == hoje)
            B_LocalizaClick();
        else {
            // Blocked so that setDate does not refresh a second time through dateChanged.
            const QSignalBlocker bloqueio(AdrockDateTimeEdit1);
            AdrockDateTimeEdit1->setDate(hoje);
            B_LocalizaClick();
        }
    } catch (const Abortar&) {
    }

    v_utiliza_rendimento = valorConfiguracao(QStringLiteral("utiliza_rendimento"));
    aplicarRendimento();

    // Q_Parametros is opened by the refresh above. If that refresh stopped before opening it, stop
    // control stays off.
    const bool paradas = Q_Parametros.ativo() && !Q_Parametros.isEmpty()
                         && Q_Parametros.fieldByName(QStringLiteral("UTILIZA_CONTROLE_PARADAS")).asInteger() == 1;
    pnlParar->setVisible(paradas);

    ordenarBarra({pnlIniciar, pnlParar, divisor1, B_Sair, divisor2, B_Localiza, b_imprime});

    // The operator starts at the line box (unless a refused date holds the
    // focus): a key pressed at once must not reach "Iniciar", which comes
    // first among the focusable controls.
    if (focusWidget() != AdrockDateTimeEdit1)
        DBLookupComboBox2->setFocus(Qt::OtherFocusReason);

    if (paradas) {
        const double padrao =
            Q_LinhaPadrao.isEmpty() ? 0 : Q_LinhaPadrao.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asFloat();
        // The stop form may show at once (a stop left open): after this
        // screen has finished showing.
        QPointer<TF_ControleParadaProducao> controle = m_controleParada;
        // The zero-delay queue lets gerenciarParada block in exec() on a reopened stop only after
        // showEvent has returned. The QPointer skips the call if the stop form is gone.
        QTimer::singleShot(0, this, [this, controle, padrao] {
            if (controle)
                executarProtegido(this, [&] { controle->gerenciarParada(TPrograma::EntradaProducao, padrao); });
        });
    }
}

void TF_PesagemDesossa::aplicarRendimento()
{
    // The rendimento setting counts as on only when it equals 1. Then B_Encerra is hidden and the
    // planning-table status column is shown.
    const bool rendimento = !v_utiliza_rendimento.isNull() && v_utiliza_rendimento.toDouble() == 1;
    B_Encerra->setVisible(!rendimento);
    cxGrid1->setColumnHidden(ModeloOrdens::ColSituacaoTabela, !rendimento);
    m_modeloOrdens->setUtilizaRendimento(v_utiliza_rendimento);
    traduzirLegenda();
}

void TF_PesagemDesossa::traduzirLegenda()
{
    const bool rendimento = !v_utiliza_rendimento.isNull() && v_utiliza_rendimento.toDouble() == 1;
    lblLegendaProgramada->setText(rendimento ? tr("Programado") : tr("Pendente"));
    lblLegendaIniciada->setText(tr("Iniciada"));
    lblLegendaIniciada->setVisible(rendimento);
}

// True only when the combo index falls inside Q_Linha's rows. The combo index, not the dataset
// cursor, decides which line is chosen.
bool TF_PesagemDesossa::linhaSelecionada() const
{
    const int i = DBLookupComboBox2->currentIndex();
    return i >= 0 && Q_Linha.ativo() && i < Q_Linha.recordCount();
}

// Returns 0 when no line is chosen. Otherwise it reads the row at the combo index, whatever the
// cursor.
double TF_PesagemDesossa::idLinhaSelecionada() const
{
    if (!linhaSelecionada())
        return 0;
    return Q_Linha.valor(DBLookupComboBox2->currentIndex(), Q_Linha.indiceCampo(QStringLiteral("ID_LINHA_PRODUCAO")))
        .toDouble();
}

bool TF_PesagemDesossa::ordemSelecionada() const
{
    return Q_PesagemDesossa.ativo() && !Q_PesagemDesossa.isEmpty() && Q_PesagemDesossa.recNo() >= 0;
}

// An index out of range leaves the cursor where it is, but the follow-up still runs.
void TF_PesagemDesossa::selecionarLinha(int linha)
{
    if (linha >= 0 && Q_Linha.ativo() && linha < Q_Linha.recordCount())
        Q_Linha.moverPara(linha);
    Q_LinhaAfterScroll();
}

void TF_PesagemDesossa::Q_LinhaAfterScroll()
{
    // Ignored until FormShow, which sets up the processes itself.
    if (!m_mostrado)
        return;
    configuraProcessos();
    // The stop form follows the line only while stop control is visible, and the update also
    // restarts its idle count.
    if (!pnlParar->isHidden() && m_controleParada)
        m_controleParada->atualizaLinhaProducao(idLinhaSelecionada());
}

void TF_PesagemDesossa::configuraProcessos()
{
    auto campoLinha = [this](const char* nome) -> QVariant {
        if (!linhaSelecionada())
            return QVariant();
        return Q_Linha.fieldByName(QString::fromLatin1(nome)).value();
    };
    // The flag passed to disporFiltros follows POSSUI_ETAPAS_PRODUCAO. The line's processes are
    // loaded, and the first one chosen, only when that flag is 1.
    if (campoLinha("POSSUI_ETAPAS_PRODUCAO").toDouble() != 1) {
        disporFiltros(false);
    } else {
        disporFiltros(true);
        Q_Processo.close();
        Q_Processo.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(idLinhaSelecionada());
        Q_Processo.open();
        cmbProcessos->setModelColumn(qMax(0, m_modeloProcessos->colunaDoCampo(QStringLiteral("DESCRICAO_PROCESSO"))));
        cmbProcessos->setCurrentIndex(Q_Processo.isEmpty() ? -1 : 0);
        if (!Q_Processo.isEmpty())
            Q_Processo.first();
    }
    // With no line chosen, campoLinha returns null, so the unit column and the situation filter
    // are both hidden.
    cxGrid1->setColumnHidden(ModeloOrdens::ColUnidade, campoLinha("GERA_MATERIA_PRIMA_PRODUTO").toDouble() != 1);
    pnlFiltraSituacao->setVisible(campoLinha("TIPO_PROCESSO").toString() == QLatin1String("I"));
}

bool TF_PesagemDesossa::verificaProducaoPorLocal()
{
    // A lookup that fails counts as places not being used.
    try {
        db::Query q;
        q.setSql(entrada::sqlProducaoPorLocal());
        q.paramByName(QStringLiteral("codigo_empresa"))
            .setValue(linhaSelecionada() ? Q_Linha.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value() : QVariant());
        q.open();
        return !q.isEmpty() && q.fieldByName(QStringLiteral("PRODUCAO_POR_LOCAL")).asInteger() == 1;
    } catch (...) {
        return false;
    }
}

// Returns -1 when there is no row, the place is null or the lookup fails; otherwise it returns the
// user's place id.
int TF_PesagemDesossa::buscaLocalProducaoUsuario()
{
    try {
        db::Query q;
        q.setSql(entrada::sqlLocalProducaoUsuario());
        q.paramByName(QStringLiteral("codigo_empresa"))
            .setValue(linhaSelecionada() ? Q_Linha.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value() : QVariant());
        q.paramByName(QStringLiteral("usuario")).setAsString(usuarioAtual());
        q.open();
        if (q.isEmpty() || q.fieldByName(QStringLiteral("ID_LOCAL_PRODUCAO")).isNull())
            return -1;
        return int(q.fieldByName(QStringLiteral("ID_LOCAL_PRODUCAO")).asInteger());
    } catch (...) {
        return -1;
    }
}

// ---------------------------------------------------------------------------
// Refresh

void TF_PesagemDesossa::verificarData()
{
    // A date later than the server's time is rejected: the error is shown, focus goes back to the
    // date box, and abortar() ends the calling action.
    if (entrada::dataPosteriorAoServidor(AdrockDateTimeEdit1->date(), dataHoraServidor())) {
        QMessageBox::critical(this, tr("Erro"), tr("Data ordem não pode ser maior que a atual !"));
        AdrockDateTimeEdit1->setFocus();
        abortar();
    }
}

void TF_PesagemDesossa::AdrockDateTimeEdit1Exit()
{
    // Leaving the box because a refresh took the focus away: the refresh
    // checks the date itself.
    if (m_atualizando || !m_mostrado)
        return;
    verificarData();
}

void TF_PesagemDesossa::erroLocalProducao()
{
    QMessageBox::critical(this, tr("Erro"),
                          tr("Nenhum \"Local de Produção\" cadastrado para o usuário %1.\n"
                             " Informe o Local de Produção nos Parâmetros para continuar !")
                              .arg(usuarioAtual()));
}

// Steps in order: the base search with m_atualizando set, the date check, the place check, the
// parameters, then the order filters and open, then the scale parameters. A failed place check
// leaves the order list closed.
void TF_PesagemDesossa::B_LocalizaClick()
{
    {
        // A pending edit is finished before the search.
        m_atualizando = true;
        // Fim clears m_atualizando on any exit, so AdrockDateTimeEdit1Exit stays quiet only during
        // the base search.
        struct Fim {
            bool& f;
            ~Fim() { f = false; }
        } fim{m_atualizando};
        TF_Consult_Form5::B_LocalizaClick();
    }
    verificarData();

    Q_PesagemDesossa.close();

    if (UsandoLocalProducao && LocalProducao == -1) {
        erroLocalProducao();
        abortar();
    }

    const QVariant empresa = linhaSelecionada() ? Q_Linha.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value() : QVariant();
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
    Q_Parametros.open();
    const QVariant controla = Q_Parametros.isEmpty()
                                  ? QVariant()
                                  : Q_Parametros.fieldByName(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).value();
    // A null or 0 value means no per-terminal control, and the terminal alias fields are shown
    // only with it.
    const bool porTerminal = !controla.isNull() && controla.toDouble() != 0;
    lblTerminal->setVisible(porTerminal);
    txtTerminal->setVisible(porTerminal);

    entrada::FiltroOrdens f;
    if (linhaSelecionada())
        f.idLinha = idLinhaSelecionada();
    f.data = AdrockDateTimeEdit1->date();
    f.idLocalProducao = LocalProducao;
    f.terminal = NomeTerminal;
    f.controlaProducaoTerminal = controla;
    // The process filter applies only while the combo is visible with a process chosen; otherwise
    // it is 0.
    f.idProcesso = (!cmbProcessos->isHidden() && Q_Processo.ativo() && !Q_Processo.isEmpty()
                    && cmbProcessos->currentIndex() >= 0)
                       ? Q_Processo.valor(cmbProcessos->currentIndex(), Q_Processo.indiceCampo(QStringLiteral("ID_PROCESSO")))
                             .toDouble()
                       : 0;
    f.filtraSituacao = !pnlFiltraSituacao->isHidden();
    f.programada = chkProgramada->isChecked();
    f.ativa = chkIniciado->isChecked();
    f.desativada = chkEncerrada->isChecked();
    entrada::vincularOrdens(Q_PesagemDesossa, f);
    Q_PesagemDesossa.open();
    Q_PesagemDesossaAfterOpen();
    btnIniciar->setEnabled(!Q_PesagemDesossa.isEmpty());

    parametro_balanca = false;
    Q_Parametro_Balanca.close();
    // The company is set as an integer and then cleared when no line is chosen, so the query gets
    // a null rather than 0.
    db::Parametro& empresaBalanca = Q_Parametro_Balanca.paramByName(QStringLiteral("CODIGO_EMPRESA"));
    empresaBalanca.setAsInteger(empresa.isNull() ? 0 : empresa.toLongLong());
    if (empresa.isNull())
        empresaBalanca.clear();
    Q_Parametro_Balanca.paramByName(QStringLiteral("ESTACAO")).setAsString(NomeTerminal);
    Q_Parametro_Balanca.open();
    Q_Parametro_BalancaAfterOpen();
    if (!Q_Parametro_Balanca.isEmpty()) {
        parametro_balanca = true;
        const db::Campo dec = Q_Parametro_Balanca.fieldByName(QStringLiteral("NUMERO_DECIMAIS"));
        // Decimals default to 2 when there is no scale row or its value is null.
        numero_decimais = dec.isNull() ? 2 : dec.asFloat();
    } else {
        numero_decimais = 2;
    }

    const bool programada = linhaSelecionada()
                            && Q_Linha.fieldByName(QStringLiteral("EXIBIR_QNTD_PROG_ENT_PROD")).asInteger() == 1;
    cxGrid1->setColumnHidden(ModeloOrdens::ColProgramada, !programada);
}

void TF_PesagemDesossa::Q_PesagemDesossaAfterOpen()
{
    // The grid layout follows the line's process type, and an empty type is used when no line is
    // chosen.
    aplicarLeiauteOrdens(linhaSelecionada() ? Q_Linha.fieldByName(QStringLiteral("TIPO_PROCESSO")).asString() : QString());
    // The first order becomes the current one.
    const QModelIndex primeiro = m_modeloOrdens->indiceDaLinha(0);
    if (primeiro.isValid()) {
        cxGrid1->setCurrentIndex(primeiro);
        Q_PesagemDesossa.moverPara(0);
    }
    // Runs even with no orders, so printing is disabled and the observation cleared.
    Q_PesagemDesossaAfterScroll();
}

void TF_PesagemDesossa::aplicarLeiauteOrdens(const QString& tipo)
{
    cxGrid1->setColumnHidden(ModeloOrdens::ColDataAbate, tipo != QLatin1String("D"));
    cxGrid1->setColumnHidden(ModeloOrdens::ColPlaca, tipo != QLatin1String("D"));
    const bool industrial = tipo == QLatin1String("I");
    m_modeloOrdens->setAgrupado(industrial);
    m_modeloOrdens->recarregar();
    cxGrid1->setColumnHidden(ModeloOrdens::ColOP, industrial);
    cxGrid1->setColumnHidden(ModeloOrdens::ColDescricaoOP, industrial);
    cxGrid1->setColumnHidden(ModeloOrdens::ColSituacaoOP, !industrial);
    cxGrid1->setColumnHidden(ModeloOrdens::ColSituacaoTabela, industrial);
    B_EncerrarOP->setVisible(industrial);
    if (industrial)
        cxGrid1->expandAll();
    cxGrid1Bandas->update();
    cxGrid1Rodape->update();
}

void TF_PesagemDesossa::linhaDaGradeMudou()
{
    const QModelIndex atual = cxGrid1->currentIndex();
    const int linha = m_modeloOrdens->linhaDataSet(atual);
    if (linha < 0) {
        // A planning table's group row: its first order becomes the current
        // one, so that what the actions act on is what the grid shows
        // selected.
        const QModelIndex primeira = atual.isValid() ? m_modeloOrdens->index(0, 0, atual.siblingAtColumn(0))
                                                     : QModelIndex();
        if (primeira.isValid() && m_modeloOrdens->linhaDataSet(primeira) >= 0) {
            cxGrid1->expand(atual.siblingAtColumn(0));
            // After the click or key that chose the group row has finished
            // selecting it.
            const QPersistentModelIndex alvo(primeira);
            QMetaObject::invokeMethod(
                this,
                [this, alvo] {
                    if (alvo.isValid())
                        cxGrid1->setCurrentIndex(alvo);
                },
                Qt::QueuedConnection);
        }
        return;
    }
    if (!Q_PesagemDesossa.ativo())
        return;
    // The grid row maps to a dataset row, so the cursor follows the grid before the dependent
    // controls update.
    Q_PesagemDesossa.moverPara(linha);
    Q_PesagemDesossaAfterScroll();
}

void TF_PesagemDesossa::Q_PesagemDesossaAfterScroll()
{
    if (!ordemSelecionada()) {
        b_imprime->setEnabled(false);
        DBMemo1->clear();
        return;
    }
    // Printing is enabled only for orders in situation A.
    b_imprime->setEnabled(Q_PesagemDesossa.fieldByName(QStringLiteral("SITUACAO")).asString() == QLatin1String("A"));
    DBMemo1->setPlainText(Q_PesagemDesossa.fieldByName(QStringLiteral("OBSERVACAO_ORDEM_PRODUCAO")).asString());
}

void TF_PesagemDesossa::Q_Parametro_BalancaAfterOpen()
{
    AliasTerminal = Q_Parametro_Balanca.isEmpty() ? QString()
                                                  : Q_Parametro_Balanca.fieldByName(QStringLiteral("NOME_ALIAS")).asString();
    // The alias is shown only while the terminal field is visible.
    if (!txtTerminal->isHidden())
        txtTerminal->setText(AliasTerminal);
}

// ---------------------------------------------------------------------------
// Actions on the selected order

pesagem::OrdemContexto TF_PesagemDesossa::ordemContexto()
{
    pesagem::OrdemContexto o;
    // With no order selected, a default-constructed context is returned.
    if (!ordemSelecionada())
        return o;
    auto campo = [this](const char* nome) { return Q_PesagemDesossa.fieldByName(QLatin1String(nome)); };
    o.ID_ORDEM_PRODUCAO = campo("ID_ORDEM_PRODUCAO").asFloat();
    o.ID_TABELA_PCP = campo("ID_TABELA_PCP").asFloat();
    o.SITUACAO = campo("SITUACAO").asString();
    o.SITUACAO_TABELA_PCP = campo("SITUACAO_TABELA_PCP").asString();
    o.SITUACAO_HISTORICO = campo("SITUACAO_HISTORICO").asString();
    // A null slaughter date becomes an invalid QDate.
    o.Data_Abate = campo("DATA_ABATE").isNull() ? QDate() : campo("DATA_ABATE").asDate();
    o.ORIGEM = campo("ORIGEM").asString();
    o.OPERACAO = campo("OPERACAO").asString();
    o.FORMA_MOVIMENTACAO = campo("FORMA_MOVIMENTACAO").asString();
    o.ID_FAMILIA = campo("ID_FAMILIA").value();
    o.DESC_FAMILIA = campo("DESC_FAMILIA").asString();
    o.NUMERO_LOTE = campo("NUMERO_LOTE").asString();
    o.DESCRICAO_LOTE = campo("DESCRICAO_LOTE").asString();
    o.ID_PARAMETRO_LOTE = campo("ID_PARAMETRO_LOTE").value();
    o.CODIGO_PRODUTO = campo("CODIGO_PRODUTO").value();
    return o;
}

pesagem::ContextoPesagem TF_PesagemDesossa::contextoPesagem()
{
    pesagem::ContextoPesagem c;
    if (linhaSelecionada()) {
        auto campo = [this](const char* nome) { return Q_Linha.fieldByName(QLatin1String(nome)); };
        c.linha.ID_LINHA_PRODUCAO = campo("ID_LINHA_PRODUCAO").asFloat();
        c.linha.CODIGO_EMPRESA = campo("CODIGO_EMPRESA").asFloat();
        c.linha.POSSUI_ETAPAS_PRODUCAO = int(campo("POSSUI_ETAPAS_PRODUCAO").asInteger());
        c.linha.forma_entrada_padrao = campo("FORMA_ENTRADA_PADRAO").asString();
        c.linha.id_endereco_almoxarifado = campo("ID_ENDERECO_ALMOXARIFADO").value();
        c.linha.CODIGO_ALMOXARIFADO_PRODUCAO = campo("CODIGO_ALMOXARIFADO_PRODUCAO").value();
        c.linha.UTILIZA_RETORNO_MATERIA_PRIMA = int(campo("UTILIZA_RETORNO_MATERIA_PRIMA").asInteger());
        c.linha.id_layout_etq_entrada_desossa = campo("ID_LAYOUT_ETQ_ENTRADA_DESOSSA").value();
        c.linha.localiza_op_said_prod_codbarra = int(campo("LOCALIZA_OP_SAID_PROD_CODBARRA").asInteger());
    }
    c.ordem = ordemContexto();
    if (Q_Parametros.ativo() && !Q_Parametros.isEmpty()) {
        c.parametros.CONTROLA_PRODUCAO_TERMINAL =
            int(Q_Parametros.fieldByName(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).asInteger());
        c.parametros.RECLAS_PRODUTOS_ENTR_DESOSSA =
            int(Q_Parametros.fieldByName(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")).asInteger());
        c.parametros.UTILIZA_CONTROLE_PARADAS =
            int(Q_Parametros.fieldByName(QStringLiteral("UTILIZA_CONTROLE_PARADAS")).asInteger());
    }
    if (Q_Processo.ativo() && !Q_Processo.isEmpty() && Q_Processo.recNo() >= 0)
        c.ID_PROCESSO = Q_Processo.fieldByName(QStringLiteral("ID_PROCESSO")).asFloat();
    c.dataProducao = AdrockDateTimeEdit1->date();
    c.NomeTerminal = NomeTerminal;
    c.AliasTerminal = AliasTerminal;
    c.LocalProducao = LocalProducao;
    c.UsandoLocalProducao = UsandoLocalProducao;
    c.parametro_balanca = parametro_balanca;
    c.numero_decimais = numero_decimais;

    // The ways back into this screen. They hold a guarded pointer: the
    // weighing screen never outlives this one, but a callback must not be
    // the thing that finds out.
    QPointer<TF_PesagemDesossa> eu(this);
    // Moves to the order with that id and updates the grid without firing its selection signal. On
    // a miss, the previous cursor is restored and nullopt returned.
    c.localizarOrdem = [eu](double idOrdem) -> std::optional<pesagem::OrdemContexto> {
        if (!eu || !eu->Q_PesagemDesossa.ativo())
            return std::nullopt;
        const int antes = eu->Q_PesagemDesossa.recNo();
        if (!eu->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdem)) {
            if (antes >= 0)
                eu->Q_PesagemDesossa.moverPara(antes);
            return std::nullopt;
        }
        const QModelIndex indice = eu->m_modeloOrdens->indiceDaLinha(eu->Q_PesagemDesossa.recNo());
        if (indice.isValid()) {
            // Blocked so that linhaDaGradeMudou does not run; AfterScroll is called directly
            // instead.
            QSignalBlocker b(eu->cxGrid1->selectionModel());
            eu->cxGrid1->setCurrentIndex(indice);
        }
        eu->Q_PesagemDesossaAfterScroll();
        return eu->ordemContexto();
    };
    c.definirTabelaParada = [eu](double idTabela) {
        if (eu && eu->m_controleParada)
            eu->m_controleParada->setIdTabelaPCP(idTabela);
    };
    // The weighing dialog can start a stop for its planning table through the stop form owned by
    // this screen.
    c.iniciarParada = [eu](double idTabela) {
        if (!eu || !eu->m_controleParada)
            return;
        eu->m_controleParada->setIdTabelaPCP(idTabela);
        eu->m_controleParada->ativaParadaProducao();
    };
    c.registrarAtividade = [eu] {
        if (eu)
            parada::postarAtividade(eu);
    };
    return c;
}

// Opens the weighing detail modally for a started order. The dialog is deleted and the list
// refreshed on both normal and error exits, and the error is then rethrown.
void TF_PesagemDesossa::b_detalheClick()
{
    // Guarded, so liberar is harmless when the dialog was never created.
    QPointer<TF_PesagemDesossaDetalhe> tela;
    auto liberar = [&] {
        delete tela.data();
        F_PesagemDesossaDetalhe = nullptr;
    };
    try {
        const QString situacao = ordemSelecionada()
                                     ? Q_PesagemDesossa.fieldByName(QStringLiteral("SITUACAO_TABELA_PCP")).asString()
                                     : QString();
        // Only orders whose planning table is Iniciada may be weighed; any other ends with
        // abortar.
        if (situacao != QLatin1String("Iniciada")) {
            QMessageBox::warning(this, tr("Aviso"),
                                 tr("Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da "
                                    "Produção. "),
                                 QMessageBox::Ok);
            abortar();
        }
        if (UsandoLocalProducao && LocalProducao == -1) {
            erroLocalProducao();
            abortar();
        }
        // No parent is given: liberar decides when the dialog is deleted.
        F_PesagemDesossaDetalhe = new TF_PesagemDesossaDetalhe(contextoPesagem(), nullptr);
        tela = F_PesagemDesossaDetalhe;
        // An optional hook receives the dialog before it runs.
        if (aoAbrirPesagem)
            aoAbrirPesagem(tela);
        tela->exec();
    } catch (...) {
        liberar();
        // The list is refreshed whatever happened; the first error is the
        // one reported.
        try {
            B_LocalizaClick();
        } catch (...) {
        }
        throw;
    }
    liberar();
    B_LocalizaClick();
}

void TF_PesagemDesossa::B_EncerraClick()
{
    if (!ordemSelecionada())
        return;
    // The situation and id are read before the supervisor dialog, which runs its own event loop.
    const QString situacao = Q_PesagemDesossa.fieldByName(QStringLiteral("SITUACAO")).asString();
    const double idOrdem = Q_PesagemDesossa.fieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).asFloat();
    // With no check function, or a refused release, the action ends silently.
    if (!liberacaoSupervisor || !liberacaoSupervisor(this))
        return;
    // The row's state as listed decides; the list is not refreshed here.
    if (!entrada::encerrarOrdemManual(idOrdem, situacao, usuarioAtual(), QDateTime::currentDateTime()))
        QMessageBox::information(this, tr("Informação"), tr("Ordem Já Encerrada ou Finalizada Automaticamente!"));
}

void TF_PesagemDesossa::B_EncerrarOPClick()
{
    if (!ordemSelecionada())
        return;
    const double idTabela = Q_PesagemDesossa.fieldByName(QStringLiteral("ID_TABELA_PCP")).asFloat();
    const QString situacaoLinha = Q_PesagemDesossa.fieldByName(QStringLiteral("SITUACAO_TABELA_PCP")).asString();
    if (QMessageBox::question(this, tr("Confirmação"),
                              tr("Deseja desativar a Entrada da Produção da O.P. %1 ? ").arg(textoId(idTabela)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // If the status in the database differs from the listed one, the list is refreshed and the
    // action aborted. Only after that is the listed status required to be Iniciada.
    verificaSituacaoOP(idTabela, situacaoLinha);
    if (situacaoLinha != QLatin1String("Iniciada")) {
        QMessageBox::critical(this, tr("Erro"),
                              tr("Atenção! A O. P. %1 não esta iniciada. Por favor, verifique!").arg(textoId(idTabela)));
        return;
    }
    desativaEntradaProducao(idTabela);
}

void TF_PesagemDesossa::verificaSituacaoOP(double idTabela, const QString& situacaoLinha)
{
    if (entrada::situacaoAtualTabela(idTabela) == situacaoLinha)
        return;
    QMessageBox::warning(this, tr("Aviso"), tr("Atenção!"));
    QMessageBox::warning(this, tr("Aviso"),
                         tr("A OP %1 pode ter sido alterada por outro programa e não está com a situação correta! "
                            "Para prosseguir é necessário atualizar a tela.")
                             .arg(textoId(idTabela)));
    B_LocalizaClick();
    abortar();
}

void TF_PesagemDesossa::desativaEntradaProducao(double idTabela)
{
    entrada::desativarEntradaProducao(idTabela);
    // The list is refreshed after deactivation, so the grid shows the new status.
    B_LocalizaClick();
}

void TF_PesagemDesossa::btnPararClick()
{
    if (pnlParar->isHidden() || !m_controleParada)
        return;
    // A manual stop from the toolbar uses the selected order's planning table, or 0 when none is
    // selected.
    m_controleParada->setIdTabelaPCP(
        ordemSelecionada() ? Q_PesagemDesossa.fieldByName(QStringLiteral("ID_TABELA_PCP")).asFloat() : 0);
    m_controleParada->ativaParadaProducao();
}

void TF_PesagemDesossa::b_imprimeClick()
{
    // A report hook set from outside replaces the built-in print dialog.
    if (abrirRelatorio) {
        abrirRelatorio(this);
        return;
    }
    TF_PesagemDesossaImpressao relatorio(this);
    relatorio.exec();
}

} // namespace vorta
