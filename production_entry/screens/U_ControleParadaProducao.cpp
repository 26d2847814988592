/*
 * Records production stops for one terminal and shows a frameless modal form that keeps the
 * operator there until a stop reason is chosen. A host screen calls gerenciarParada once. It reads
 * the idle interval, reopens any stop already stored for this terminal, and installs an
 * application-wide event filter plus a hook on the event dispatcher. Activity stops TimerOcioso,
 * an idle event loop restarts it, and its timeout records an idle stop. registraParada appends the
 * stop to the cached Q_ControleParadaProducao, writes it and shows the form, and FormCloseQuery
 * writes the end time and reason. GradeRotulos supplies the category and reason panels whose
 * clicks drive the selection.
 */
#include "U_ControleParadaProducao.h"

#include "Aplicacao.h"
#include "Eventos.h"
#include "U_VORTA.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <unistd.h>

namespace vorta {

// Set by the production-entry screen after it creates the form, and cleared by the destructor only
// while it still points at this instance.
TF_ControleParadaProducao* F_ControleParadaProducao = nullptr;

namespace {

const QColor kVermelhoEscuro(128, 0, 0);

} // namespace

// ---------------------------------------------------------------------------

GradeRotulos::GradeRotulos(const QString& prefixo, int colunas, QWidget* parent)
    : QScrollArea(parent), m_prefixo(prefixo), m_colunas(colunas)
{
    // The content widget is sized to the viewport, so the grid takes the visible width and scrolls
    // only when the panels need more height.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    m_conteudo = new QWidget;
    m_grade = new QGridLayout(m_conteudo);
    m_grade->setSpacing(8);
    // Rows stack from the top instead of spreading over the visible height when there are few
    // panels.
    m_grade->setAlignment(Qt::AlignTop);
    setWidget(m_conteudo);
}

QString GradeRotulos::estiloNormal()
{
    // 13553407: pale pink box, bold dark-red text.
    return QStringLiteral("QLabel { background-color: #FFCECE; color: #800000; font-weight: bold; "
                          "border: 1px solid #800000; padding: 4px; }");
}

QString GradeRotulos::estiloSelecionado()
{
    return QStringLiteral("QLabel { background-color: #FFFF00; color: #800000; font-weight: bold; "
                          "border: 1px solid #800000; padding: 4px; }");
}

QString GradeRotulos::estiloClique()
{
    return QStringLiteral("QLabel { background-color: #ABABAB; color: #800000; font-weight: bold; "
                          "border: 1px solid #800000; padding: 4px; }");
}

// The old labels are children of m_conteudo and are deleted by hand before the new ones are
// created. Emitting recarregada at the end lets the form forget a choice whose panel no longer
// exists.
void GradeRotulos::carregar(const std::vector<std::pair<double, QString>>& itens)
{
    for (auto& [id, r] : m_rotulos)
        delete r;
    m_rotulos.clear();
    int i = 0;
    for (const auto& [id, texto] : itens) {
        auto* r = new QLabel(texto, m_conteudo);
        // The object name is the prefix plus the id cut to an integer. For example, id 12.0 with
        // the prefix lblMotivo gives lblMotivo12.
        r->setObjectName(m_prefixo + QString::number(qint64(id)));
        r->setWordWrap(true);
        r->setAlignment(Qt::AlignCenter);
        r->setStyleSheet(estiloNormal());
        r->setMinimumHeight(60);
        // QLabel has no click signal, so the grid filters each label's events itself.
        r->installEventFilter(this);
        // Panels fill row by row. With 3 columns the fifth item (i = 4) goes to row 4 / 3 = 1,
        // column 4 % 3 = 1.
        m_grade->addWidget(r, i / m_colunas, i % m_colunas);
        m_rotulos.emplace_back(id, r);
        ++i;
    }
    emit recarregada();
}

// Searches the panels in order for an exact id match and returns nullptr when none matches. With
// duplicate ids, the first panel is returned.
QLabel* GradeRotulos::rotulo(double id) const
{
    for (const auto& [i, r] : m_rotulos)
        if (i == id)
            return r;
    return nullptr;
}

// Returns the panels in load order, for callers that restyle every panel except the one clicked.
QList<QLabel*> GradeRotulos::rotulos() const
{
    QList<QLabel*> l;
    for (const auto& [i, r] : m_rotulos)
        l << r;
    return l;
}

// A mouse release on one of this grid's own panels becomes clicado(id, label) and is consumed.
// Other events and other objects go on to the base filter.
bool GradeRotulos::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        for (const auto& [id, r] : m_rotulos) {
            if (r == o) {
                emit clicado(id, r);
                return true;
            }
        }
    }
    return QScrollArea::eventFilter(o, e);
}

// Each panel gets a fifth of the viewport height less five spacings, never below 60. A 400-pixel
// viewport with spacing 8 gives (400 - 40) / 5 = 72. A 300-pixel one gives 52, so 60 is used and
// the grid scrolls.
void GradeRotulos::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    // Five rows of panels fill the visible height.
    const int altura = qMax(60, (viewport()->height() - 5 * m_grade->spacing()) / 5);
    for (const auto& [id, r] : m_rotulos)
        r->setFixedHeight(altura);
}

// ---------------------------------------------------------------------------

TF_ControleParadaProducao::TF_ControleParadaProducao(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ControleParadaProducao"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setModal(true);

    // Changes to stops are held in the cache and reach the database only through
    // aplicarControleParada, using the update object set next.
    Q_ControleParadaProducao.setSql(parada::sqlControleParada());
    Q_ControleParadaProducao.setCachedUpdates(true);
    UPD_ControleParadaProducao = parada::updateControleParada();
    Q_ControleParadaProducao.setUpdateObject(&UPD_ControleParadaProducao);
    Q_CategoriaParada.setSql(parada::sqlCategorias());
    Q_CategoriaParadaMotivo.setSql(parada::sqlMotivos());
    Q_Parametros.setSql(parada::sqlTempoOcioso());
    Q_PesquisaOPAtivaEntradaProducao.setSql(parada::sqlOPAtivaEntradaProducao());
    Q_PesquisaOPAtivaSaidaProducao.setSql(parada::sqlOPAtivaSaidaProducao());

    TimerOcioso = new QTimer(this);
    TimerOcioso->setObjectName(QStringLiteral("TimerOcioso"));
    // The timer repeats, but its handler stops it first, so each idle period yields at most one
    // stop. Its interval is set later from the parameters.
    TimerOcioso->setSingleShot(false);
    // Timeouts go through ociosoProtegido, which limits how many error dialogs an outage can
    // raise.
    connect(TimerOcioso, &QTimer::timeout, this, [this] { ociosoProtegido(); });
    cronoTimer = new QTimer(this);
    cronoTimer->setObjectName(QStringLiteral("cronoTimer"));
    // Ticks every second while the stop form runs, to refresh the chronometer.
    cronoTimer->setInterval(1000);
    connect(cronoTimer, &QTimer::timeout, this, [this] { cronoTimerTimer(); });

    // The form has no tool bar across the top: its buttons stand in a
    // vertical bar at the left, "Sair" among them as "Voltar".
    Panel_ToolBar->hide();
    auto* raiz = new QHBoxLayout(Panel_Cliente);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Vertical tool bar at the left.
    auto* barra = new QFrame(Panel_Cliente);
    barra->setObjectName(QStringLiteral("pnlToolBar"));
    barra->setAutoFillBackground(true);
    barra->setStyleSheet(QStringLiteral("QFrame#pnlToolBar { background-color: #800000; }"
                                        "QPushButton, QToolButton { color: white; font-weight: bold; "
                                        "background: transparent; border: 1px solid #FFCECE; padding: 12px; }"));
    barra->setFixedWidth(110);
    auto* lb = new QVBoxLayout(barra);
    // The base form's exit button moves into the side bar; traduzir gives it its text.
    B_Sair->setParent(barra);
    B_Logoff = new QPushButton(barra);
    B_Logoff->setObjectName(QStringLiteral("B_Logoff"));
    B_Logoff->setAutoDefault(false);
    lb->addWidget(B_Sair);
    lb->addStretch();
    lb->addWidget(B_Logoff);
    raiz->addWidget(barra);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(16, 16, 16, 16);
    lblTitulo = new QLabel(Panel_Cliente);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setStyleSheet(QStringLiteral("font-size: 26pt; font-weight: bold; color: #800000;"));
    corpo->addWidget(lblTitulo, 0, Qt::AlignHCenter);
    auto* linhaTempo = new QHBoxLayout;
    lblParadoDesde = new QLabel(this);
    lblParadoDesde->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    lblDataHoraInicio = new QLabel(this);
    lblDataHoraInicio->setObjectName(QStringLiteral("lblDataHoraInicio"));
    lblDataHoraInicio->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    lblCronometro = new QLabel(QStringLiteral("00:00:00"), this);
    lblCronometro->setObjectName(QStringLiteral("lblCronometro"));
    lblCronometro->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: bold; color: #FFFF00; "
                                                "background-color: #800000; padding: 4px 16px;"));
    linhaTempo->setSpacing(12);
    linhaTempo->addWidget(lblParadoDesde);
    linhaTempo->addWidget(lblDataHoraInicio);
    linhaTempo->addStretch();
    linhaTempo->addWidget(lblCronometro);
    corpo->addLayout(linhaTempo);

    auto* grades = new QHBoxLayout;
    // One category column sits beside three reason columns, stretched 1 to 3, so a reason panel is
    // about as wide as a category panel.
    grdCategoriaParada = new GradeRotulos(QStringLiteral("lblCategoria"), 1, this);
    grdCategoriaParada->setObjectName(QStringLiteral("grdCategoriaParada"));
    grdMotivoParada = new GradeRotulos(QStringLiteral("lblMotivo"), 3, this);
    grdMotivoParada->setObjectName(QStringLiteral("grdMotivoParada"));
    grades->addWidget(grdCategoriaParada, 1);
    grades->addWidget(grdMotivoParada, 3);
    corpo->addLayout(grades, 1);

    auto* rodape = new QGridLayout;
    // The int argument is ignored. The three footer titles are alike, and traduzir gives each its
    // text.
    auto titulo = [this](int) {
        auto* l = new QLabel(this);
        l->setStyleSheet(QStringLiteral("font-weight: bold; color: #800000;"));
        return l;
    };
    m_titulosRodape[0] = titulo(0);
    m_titulosRodape[1] = titulo(1);
    m_titulosRodape[2] = titulo(2);
    lblLinhaProducao = new QLabel(this);
    lblLinhaProducao->setObjectName(QStringLiteral("lblLinhaProducao"));
    lblEstacaoTrabalho = new QLabel(this);
    lblEstacaoTrabalho->setObjectName(QStringLiteral("lblEstacaoTrabalho"));
    lblOperador = new QLabel(this);
    lblOperador->setObjectName(QStringLiteral("lblOperador"));
    rodape->addWidget(m_titulosRodape[0], 0, 0);
    rodape->addWidget(m_titulosRodape[1], 0, 1);
    rodape->addWidget(m_titulosRodape[2], 0, 2);
    rodape->addWidget(lblLinhaProducao, 1, 0);
    rodape->addWidget(lblEstacaoTrabalho, 1, 1);
    rodape->addWidget(lblOperador, 1, 2);
    corpo->addLayout(rodape);
    raiz->addLayout(corpo, 1);

    connect(B_Logoff, &QPushButton::clicked, this, [this] { executarProtegido(this, [this] { B_LogoffClick(); }); });
    connect(grdCategoriaParada, &GradeRotulos::clicado, this,
            [this](double id, QLabel* r) { executarProtegido(this, [&] { categoriaClicada(id, r); }); });
    connect(grdMotivoParada, &GradeRotulos::clicado, this,
            [this](double id, QLabel* r) { executarProtegido(this, [&] { motivoClicado(id, r); }); });
    // New panels are painted plain: whatever was chosen there is forgotten.
    connect(grdCategoriaParada, &GradeRotulos::recarregada, this, [this] { vUltimaCategoriaParadaSelecionada = 0; });
    connect(grdMotivoParada, &GradeRotulos::recarregada, this, [this] { vUltimoMotivoParadaSelecioado = 0; });

    resize(1024, 700);
    // Texts are set here and set again on every language change, through changeEvent.
    traduzir();
}

TF_ControleParadaProducao::~TF_ControleParadaProducao()
{
    // The application filter and the dispatcher connection both point at this object, so they are
    // removed before it is destroyed.
    removerGanchos();
    if (F_ControleParadaProducao == this)
        F_ControleParadaProducao = nullptr;
}

void TF_ControleParadaProducao::changeEvent(QEvent* e)
{
    TF_Single_Form5::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        traduzir();
}

void TF_ControleParadaProducao::traduzir()
{
    setWindowTitle(tr("Controle Parada Produção"));
    B_Sair->setText(tr("&Voltar"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    B_Logoff->setText(tr("&Logoff"));
    B_Logoff->setToolTip(tr("Logoff na aplicação"));
    lblTitulo->setText(tr("Estação de Trabalho Parada"));
    lblParadoDesde->setText(tr("Parado desde"));
    m_titulosRodape[0]->setText(tr("Linha de Produção"));
    m_titulosRodape[1]->setText(tr("Estação de Trabalho"));
    m_titulosRodape[2]->setText(tr("Operador"));
}

// ---------------------------------------------------------------------------
// Start and hooks

void TF_ControleParadaProducao::gerenciarParada(TPrograma programa, double linhaProducaoDefault)
{
    // The trimmed terminal name is the key for the stop rows, the active-order lookups and the
    // stored stop.
    nomeTerminal = vorta::nomeTerminal().trimmed();
    programaAtivo = programa;
    vIdLinhaProducaoAtiva = linhaProducaoDefault;

    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(codigoEmpresa());
    Q_Parametros.open();
    // Called by hand right after open, so the idle interval follows the fresh parameter row. An
    // empty value is passed when the company has no row.
    Q_ParametrosAfterOpen();

    // This terminal's stop rows are loaded before the hooks start, so an idle stop finds the
    // dataset open.
    abrirControleParada();
    // Calling gerenciarParada again does not stack hooks, because instalarGanchos returns when
    // they are already installed.
    instalarGanchos();

    if (!Q_ControleParadaProducao.isEmpty()) {
        // A stop left open (logoff, crash, power loss) is shown again.
        Q_ControleParadaProducao.first();
        // The stop is reassigned to the operator now logged in and written at once. The second
        // edit() leaves the row ready for the end time and reason.
        Q_ControleParadaProducao.edit();
        Q_ControleParadaProducao.fieldByName(QStringLiteral("OPERADOR")).setValue(usuarioAtual());
        aplicarControleParada();
        Q_ControleParadaProducao.edit();
        // Both choices start empty, so the form cannot be left until the current operator picks a
        // category and a reason.
        vUltimaCategoriaParadaSelecionada = 0;
        vUltimoMotivoParadaSelecioado = 0;
        // The chronometer counts from the stop's stored start, not from the moment it was
        // reopened.
        dataInicial = Q_ControleParadaProducao.fieldByName(QStringLiteral("DATA_HORA_INICIO")).asDateTime();
        mostrarParada();
    }
}

void TF_ControleParadaProducao::Q_ParametrosAfterOpen()
{
    const QVariant minutos = Q_Parametros.isEmpty()
                                 ? QVariant()
                                 : Q_Parametros.fieldByName(QStringLiteral("TEMPO_OCIOSO_CTRL_PARADAS")).value();
    // How minutes become milliseconds, and what an empty value gives, is left to
    // RegrasOciosidade::intervaloMs.
    TimerOcioso->setInterval(parada::RegrasOciosidade::intervaloMs(minutos));
}

void TF_ControleParadaProducao::abrirControleParada()
{
    Q_ControleParadaProducao.close();
    Q_ControleParadaProducao.paramByName(QStringLiteral("ESTACAO_TRABALHO")).setAsString(nomeTerminal);
    Q_ControleParadaProducao.open();
}

void TF_ControleParadaProducao::instalarGanchos()
{
    // A second call leaves a single filter and a single connection in place.
    if (m_ganchos)
        return;
    // While installed, every event sent to any object in the application passes through
    // eventFilter first.
    qApp->installEventFilter(this);
    // aboutToBlock is emitted whenever the event loop runs out of work and is about to wait, which
    // is when the idle count (re)starts.
    if (auto* d = QAbstractEventDispatcher::instance())
        m_ocioso = connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { ativaTimerOcioso(); });
    m_ganchos = true;
}

void TF_ControleParadaProducao::removerGanchos()
{
    if (!m_ganchos)
        return;
    // qApp can already be null when the form is destroyed during application shutdown.
    if (qApp)
        qApp->removeEventFilter(this);
    disconnect(m_ocioso);
    m_ganchos = false;
}

// Only watches: it never consumes an event itself and always hands it on to the base filter.
bool TF_ControleParadaProducao::eventFilter(QObject* o, QEvent* e)
{
    if (m_ganchos)
        verificaAtividade(o, e);
    return TF_Single_Form5::eventFilter(o, e);
}

void TF_ControleParadaProducao::verificaAtividade(QObject* receptor, QEvent* e)
{
    // An event that RegrasOciosidade counts as activity stops the timer, and the next aboutToBlock
    // starts a full interval again. Idle time is therefore measured from the last activity.
    if (parada::RegrasOciosidade::contaComoAtividade(parada::RegrasOciosidade::classificar(receptor, e)))
        TimerOcioso->stop();
}

void TF_ControleParadaProducao::ativaTimerOcioso()
{
    // Starting a stopped timer counts a whole interval anew; a running one
    // keeps counting.
    if (!TimerOcioso->isActive())
        TimerOcioso->start();
}

// Stopping the timer makes a line change count as activity; the next idle loop starts a fresh
// interval.
void TF_ControleParadaProducao::atualizaLinhaProducao(double novaLinha)
{
    vIdLinhaProducaoAtiva = novaLinha;
    TimerOcioso->stop();
}

// The planning table is only stored here; registraParada passes it to the active-order lookup.
void TF_ControleParadaProducao::setIdTabelaPCP(double idTabelaPCP) { vIdTabelaPCP = idTabelaPCP; }

// ---------------------------------------------------------------------------
// Starting a stop

void TF_ControleParadaProducao::ociosoProtegido()
{
    // The idle timer keeps firing while an error dialog waits in its own
    // event loop, at a terminal nobody may be watching: an outage shows one
    // error, and the next one only after the database has answered again.
    if (m_noOcioso)
        return;
    // The guard is set before the handler runs, and the scoped Fim clears it on every way out,
    // including the early return inside the catch.
    m_noOcioso = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_noOcioso};
    try {
        TimerOciosoTimer();
        m_erroOciosoMostrado = false;
    } catch (const Abortar&) {
        m_erroOciosoMostrado = false;
    } catch (...) {
        // Further failures in the same outage are dropped silently until one run succeeds again.
        if (m_erroOciosoMostrado)
            return;
        m_erroOciosoMostrado = true;
        tratarExcecao(this, std::current_exception());
    }
}

void TF_ControleParadaProducao::TimerOciosoTimer()
{
    // Stopped first, so the repeating timer cannot fire again while a stop is being recorded or
    // shown.
    TimerOcioso->stop();
    // While the stop form is already on screen, idle time does not start another stop.
    if (isVisible())
        return;
    // The terminal has been idle for a whole interval: the stop began then.
    dataInicial = parada::RegrasOciosidade::inicioParadaOciosa(dataHoraServidor(), TimerOcioso->interval());
    // Idle stops pass manual = false, so when there is no active order they end without the
    // warning a manual stop shows.
    if (programaAtivo == TPrograma::EntradaProducao)
        registraParadaEntrada(false);
    else
        registraParadaSaida(false);
}

// A manual stop starts at the server time of the request, and a missing active order is reported
// to the operator.
void TF_ControleParadaProducao::ativaParadaProducao()
{
    dataInicial = dataHoraServidor();
    if (programaAtivo == TPrograma::EntradaProducao)
        registraParadaEntrada(true);
    else
        registraParadaSaida(true);
}

void TF_ControleParadaProducao::registraParadaEntrada(bool manual)
{
    // Both wrappers check the program again, so each acts only for its own program and the other
    // call does nothing.
    if (programaAtivo == TPrograma::EntradaProducao)
        registraParada(Q_PesquisaOPAtivaEntradaProducao, manual);
}

void TF_ControleParadaProducao::registraParadaSaida(bool manual)
{
    if (programaAtivo == TPrograma::SaidaProducao)
        registraParada(Q_PesquisaOPAtivaSaidaProducao, manual);
}

// Looks up the active production order for this terminal, line and planning table. Only when one
// is found is a stop row appended, filled, written in a transaction and shown. On failure the
// cache is discarded and a warning shown, while Abortar is passed on untouched.
void TF_ControleParadaProducao::registraParada(db::Query& pesquisa, bool manual)
{
    pesquisa.close();
    pesquisa.paramByName(QStringLiteral("NOME_TERMINAL")).setAsString(nomeTerminal);
    pesquisa.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(vIdLinhaProducaoAtiva);
    pesquisa.paramByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(vIdTabelaPCP);
    pesquisa.open();
    if (pesquisa.isEmpty()) {
        if (manual)
            QMessageBox::warning(parentWidget(), tr("Aviso"), tr("ATENÇÃO! Não existe Ordem de Produção Ativa."));
        return;
    }
    try {
        // The stop dataset may have been closed since gerenciarParada, so it is reopened before
        // appending.
        if (!Q_ControleParadaProducao.ativo())
            abrirControleParada();
        Q_ControleParadaProducao.append();
        auto campo = [this](const char* nome) { return Q_ControleParadaProducao.fieldByName(QString::fromLatin1(nome)); };
        // The key comes from a database sequence before the insert is applied.
        campo("ID_CONTROLE_PARADA_PRODUCAO").setValue(proximoValorSequencia(QStringLiteral("VORTA_PCP.SQ_CONTROLE_PARADA_PRODUCAO")));
        campo("DATA_HORA_INICIO").setValue(dataInicial);
        campo("ESTACAO_TRABALHO").setValue(nomeTerminal);
        campo("OPERADOR").setValue(usuarioAtual());
        // ORIGEM_PARADA records which program raised the stop: 1 for the output program, 0 for the
        // entry program.
        campo("ORIGEM_PARADA").setValue(programaAtivo == TPrograma::SaidaProducao ? 1.0 : 0.0);
        {
            // A throwaway query reads the terminal's display name. An unknown terminal stores a
            // null description.
            db::Query alias;
            alias.setSql(parada::sqlAliasEstacao());
            alias.paramByName(QStringLiteral("ESTACAO")).setAsString(nomeTerminal);
            alias.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(codigoEmpresa());
            alias.open();
            campo("DESCRICAO_ESTACAO_TRABALHO").setValue(alias.isEmpty() ? QVariant() : alias.field(0).value());
        }
        // The order, the line and its description are copied from the active order found, not from
        // the values passed to the lookup.
        campo("ID_TABELA_PCP").setValue(pesquisa.fieldByName(QStringLiteral("ID_TABELA_PCP")).value());
        campo("ID_LINHA_PRODUCAO").setValue(pesquisa.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value());
        campo("DESCRICAO_LINHA_PRODUCAO").setValue(pesquisa.fieldByName(QStringLiteral("DESCRICAO_LINHA_PRODUCAO")).value());
        // The row is written before the form opens, so the stop is already stored if the form is
        // never closed normally. edit() then reopens the row for the end time and reason.
        aplicarControleParada();
        Q_ControleParadaProducao.edit();
    } catch (const Abortar&) {
        throw;
    } catch (...) {
        // Nothing of the failed stop stays waiting in the cache.
        Q_ControleParadaProducao.cancelUpdates();
        QMessageBox::warning(parentWidget(), tr("Aviso"), tr("Erro na inserção da Parada!"));
        return;
    }
    vUltimaCategoriaParadaSelecionada = 0;
    vUltimoMotivoParadaSelecioado = 0;
    mostrarParada();
}

void TF_ControleParadaProducao::aplicarControleParada()
{
    // Applies the cached changes inside a transaction on the dataset's own connection, then clears
    // them from the cache. If applying throws, commitUpdates is not reached and the changes stay
    // cached.
    db::emTransacao(Q_ControleParadaProducao.conexao(), [this] { Q_ControleParadaProducao.applyUpdates(); });
    Q_ControleParadaProducao.commitUpdates();
}

void TF_ControleParadaProducao::mostrarParada()
{
    mostrarDadosParada();
    setWindowState(windowState() | Qt::WindowMaximized);
    // Blocks in the form's modal loop until it is closed.
    exec();
}

void TF_ControleParadaProducao::mostrarDadosParada()
{
    auto texto = [this](const char* nome) {
        return Q_ControleParadaProducao.fieldByName(QString::fromLatin1(nome)).asString();
    };
    lblDataHoraInicio->setText(dataInicial.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    lblLinhaProducao->setText(texto("DESCRICAO_LINHA_PRODUCAO"));
    lblEstacaoTrabalho->setText(texto("DESCRICAO_ESTACAO_TRABALHO"));
    lblOperador->setText(texto("OPERADOR"));
    // The server's time is read once; the chronometer counts on from it with
    // the local monotonic clock, so a database outage during a long stop
    // costs nothing each second.
    m_servidorAoMostrar = dataHoraServidor();
    m_desdeMostrar.start();
    // One tick right away, so the chronometer is correct before cronoTimer's first second passes.
    cronoTimerTimer();
}

// ---------------------------------------------------------------------------
// The stop form

void TF_ControleParadaProducao::showEvent(QShowEvent* e)
{
    TF_Single_Form5::showEvent(e);
    // Categories are reloaded on every show and the first category's reasons are listed, with
    // nothing chosen. With no categories, reasons are requested for id 0.
    executarProtegido(this, [this] {
        Q_CategoriaParada.close();
        Q_CategoriaParada.open();
        std::vector<std::pair<double, QString>> itens;
        for (Q_CategoriaParada.first(); !Q_CategoriaParada.eof(); Q_CategoriaParada.next())
            itens.emplace_back(Q_CategoriaParada.fieldByName(QStringLiteral("ID_CATEGORIA_PARADA")).asFloat(),
                               Q_CategoriaParada.fieldByName(QStringLiteral("DESCRICAO")).asString());
        // carregar emits recarregada, which clears the chosen category.
        grdCategoriaParada->carregar(itens);
        Q_CategoriaParada.first();
        // m_categoriaAtual is zeroed here and abrirMotivos then sets it to the first category, so
        // a click on that category does not reload the reasons.
        m_categoriaAtual = 0;
        abrirMotivos(itens.empty() ? 0 : itens.front().first);
        cronoTimer->start();
    });
}

// Makes idCategoria the current category and refills the reasons grid. Refilling clears the chosen
// reason through recarregada.
void TF_ControleParadaProducao::abrirMotivos(double idCategoria)
{
    m_categoriaAtual = idCategoria;
    Q_CategoriaParadaMotivo.close();
    Q_CategoriaParadaMotivo.paramByName(QStringLiteral("id_categoria_parada")).setAsFloat(idCategoria);
    Q_CategoriaParadaMotivo.open();
    std::vector<std::pair<double, QString>> itens;
    for (Q_CategoriaParadaMotivo.first(); !Q_CategoriaParadaMotivo.eof(); Q_CategoriaParadaMotivo.next())
        itens.emplace_back(Q_CategoriaParadaMotivo.fieldByName(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO")).asFloat(),
                           Q_CategoriaParadaMotivo.fieldByName(QStringLiteral("DESCRICAO")).asString());
    grdMotivoParada->carregar(itens);
}

void TF_ControleParadaProducao::categoriaClicada(double id, QLabel* rotulo)
{
    // Moving to another category shows its reasons; the reason chosen
    // before is forgotten with them.
    if (id != m_categoriaAtual) {
        // Keeps Q_CategoriaParada's cursor on the clicked category.
        Q_CategoriaParada.locate(QStringLiteral("ID_CATEGORIA_PARADA"), id);
        abrirMotivos(id);
    }
    // Every other panel goes back to plain, so only one category stays highlighted. Clicking the
    // category already shown keeps its reasons and the reason already chosen.
    for (QLabel* r : grdCategoriaParada->rotulos())
        if (r != rotulo)
            r->setStyleSheet(GradeRotulos::estiloNormal());
    efeitoBotoes(rotulo);
    vUltimaCategoriaParadaSelecionada = id;
}

void TF_ControleParadaProducao::motivoClicado(double id, QLabel* rotulo)
{
    // Only one reason panel stays highlighted. Choosing a reason does not check that a category
    // was chosen; FormCloseQuery checks both.
    for (QLabel* r : grdMotivoParada->rotulos())
        if (r != rotulo)
            r->setStyleSheet(GradeRotulos::estiloNormal());
    efeitoBotoes(rotulo);
    vUltimoMotivoParadaSelecioado = id;
}

void TF_ControleParadaProducao::efeitoBotoes(QWidget* botao)
{
    // A short flash in the workspace colour, then the chosen panel turns
    // yellow. The flash is timed, so the screen keeps answering meanwhile.
    auto* rotulo = qobject_cast<QLabel*>(botao);
    // Only labels get the click effect; any other widget is ignored.
    if (!rotulo)
        return;
    rotulo->setStyleSheet(GradeRotulos::estiloClique());
    // A reload within the 120 ms can destroy the label, and the guarded pointer then turns the
    // delayed restyle into a no-op.
    QPointer<QLabel> alvo = rotulo;
    QTimer::singleShot(120, this, [alvo] {
        if (alvo)
            alvo->setStyleSheet(GradeRotulos::estiloSelecionado());
    });
}

// The current time is the server time at display plus the local milliseconds since then. For
// example, shown at server time 10:00:00 and 90 s later, with the stop started at 09:58:30,
// cronometro receives 09:58:30 and 10:01:30.
void TF_ControleParadaProducao::cronoTimerTimer()
{
    // Before any stop has been shown there is no reference time, so nothing is drawn.
    if (!m_desdeMostrar.isValid())
        return;
    lblCronometro->setText(
        parada::RegrasOciosidade::cronometro(dataInicial, m_servidorAoMostrar.addMSecs(m_desdeMostrar.elapsed())));
}

bool TF_ControleParadaProducao::FormCloseQuery()
{
    // A zero id means not chosen, so both ids must be non-zero.
    if (vUltimaCategoriaParadaSelecionada == 0 || vUltimoMotivoParadaSelecioado == 0) {
        QMessageBox::warning(this, tr("Aviso"), tr("ATENÇÃO! É obrigatório informar o motivo da parada!"));
        return false;
    }
    try {
        // A pending edit is written first, so the final values go onto a row that is already
        // stored.
        const auto estado = Q_ControleParadaProducao.estado();
        if (estado == db::EstadoDataSet::Editando || estado == db::EstadoDataSet::Inserindo)
            aplicarControleParada();
        Q_ControleParadaProducao.edit();
        // The end time comes from the server clock, like the start time.
        Q_ControleParadaProducao.fieldByName(QStringLiteral("DATA_HORA_FINAL")).setValue(dataHoraServidor());
        Q_ControleParadaProducao.fieldByName(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO"))
            .setValue(vUltimoMotivoParadaSelecioado);
        // A second transaction writes the end time and the reason together.
        aplicarControleParada();
        cronoTimer->stop();
    } catch (...) {
        Q_ControleParadaProducao.cancelUpdates();
        cronoTimer->stop();
        QMessageBox::critical(this, tr("Erro"), tr("Erro ao gravar o motivo da parada!"));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Logoff

void TF_ControleParadaProducao::B_LogoffClick()
{
    // A pending edit of the stop is written before the question, so it is stored even if the
    // logoff then ends every process.
    const auto estado = Q_ControleParadaProducao.estado();
    if (estado == db::EstadoDataSet::Editando || estado == db::EstadoDataSet::Inserindo)
        aplicarControleParada();
    if (QMessageBox::warning(this, tr("Aviso"), tr("Confirma o Logoff da Aplicação?"), QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // /proc/self/exe is the Linux link to the running executable, so every process of this user
    // running the same file is targeted.
    finalizaAplicacao(QStringLiteral("/proc/self/exe"));
}

void TF_ControleParadaProducao::finalizaAplicacao(const QString& executavel)
{
    const qint64 proprio = qint64(::getpid());
    // Finding the processes for this user and executable is left to processosParaEncerrar.
    const QList<qint64> pids = parada::processosParaEncerrar(executavel, uint(::getuid()));
    // The calling process goes last, so that every other one is asked first.
    bool incluiProprio = false;
    for (qint64 pid : pids) {
        if (pid == proprio)
            incluiProprio = true;
        else
            acaoEncerrar(pid, false);
    }
    if (incluiProprio)
        acaoEncerrar(proprio, true);
}

} // namespace vorta
