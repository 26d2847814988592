// The weighing screen's scale, weight display and tares. The decisions are
// the capture core's (LeituraPeso, FilaQuadros, ConexoesBalanca,
// TarasPesagem); this file reads the controls, hands them over and applies
// what comes back.

#include "U_PesagemDesossaDetalhe.h"

#include "ConexoesBalanca.h"
#include "ConsultasPesagem.h"
#include "Eventos.h"
#include "FilaQuadros.h"
#include "NumEdit.h"
#include "PacoteDados.h"
#include "PortaSerial.h"
#include "Rotinas.h"
#include "U_ConfiguracaoPortaLeitor.h"
#include "U_Mensagem.h"
#include "U_VORTA.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <chrono>

namespace vorta {

using namespace pesagem;

namespace {

// Wires the weighing screen's scale, label reader and tare controls, then turns scale frames,
// reader codes and tare edits into what the screen shows. Frames travel from ConexoesBalanca into
// FilaQuadros, which hands each ready frame and its age to interpretarQuadro. That method
// snapshots the controls into FatosTela, lets m_leitura interpret the frame and applies the
// returned ResultadoQuadro to the labels, buttons and confirmation. Reader codes come through
// PacoteDados into leituraRecebida, which keeps only the newest one in m_leituraPendente while the
// screen is busy. Tares are read from the edits in grams and summed by taraTotal for the tare and
// net labels. iniciarCaptura creates the queue, connections and reader objects that most other
// methods use.
qint64 gramas(const QLineEdit* e) { return gramasDeTexto(e->text()).value_or(0); }

// The edit holds kilograms and the callers pass grams: 3300 g becomes 3.3.
void definirGramas(TNumEdit* e, qint64 g) { e->setValue(double(g) / 1000.0); }

// Any value the switch does not return for, Vermelho included, falls through to the screen's red.
TCF_PesagemDesossaDetalhe::CorPeso corTela(CorPeso c)
{
    switch (c) {
    case CorPeso::Verde: return TCF_PesagemDesossaDetalhe::CorPeso::Verde;
    case CorPeso::Amarelo: return TCF_PesagemDesossaDetalhe::CorPeso::Amarelo;
    case CorPeso::Vermelho: break;
    }
    return TCF_PesagemDesossaDetalhe::CorPeso::Vermelho;
}

} // namespace

// ---------------------------------------------------------------------------
// Devices: creation and release

void TF_PesagemDesossaDetalhe::iniciarCaptura()
{
    // All four objects are parented to the screen, so Qt deletes them with it.
    m_fila = new FilaQuadros(this);
    m_conexoes = new ConexoesBalanca(this);
    ComPortLeitor = new PortaSerial(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    DataPacketLeitor = new PacoteDados(this);
    DataPacketLeitor->setObjectName(QStringLiteral("DataPacketLeitor"));

    // Frames never reach the screen straight from the connections. The queue sits in between and
    // later reports each frame with its age in ms, which interpretarQuadro uses to date it.
    connect(m_conexoes, &ConexoesBalanca::quadro, m_fila, &FilaQuadros::receber);
    connect(m_fila, &FilaQuadros::quadroPronto, this, [this](const QString& quadro, qint64 idade) {
        executarProtegido(this, [&] { interpretarQuadro(quadro, idade); });
    });
    connect(m_conexoes, &ConexoesBalanca::estadoMudou, this, [this](ConexoesBalanca::Estado e) {
        executarProtegido(this, [&] { estadoBalancaMudou(e); });
    });
    // The text is captured by value because the queued lambda runs after the signal's argument is
    // gone.
    connect(m_conexoes, &ConexoesBalanca::aviso, this, [this](const QString& texto) {
        // Never inside the device event: after it, as its own step.
        QMetaObject::invokeMethod(
            this, [this, texto] { executarModal([&] { QMessageBox::warning(this, tr("Aviso"), texto); }); },
            Qt::QueuedConnection);
    });
    // Codes are not wrapped here; leituraRecebida applies its own gates and wraps the hook call
    // itself.
    connect(DataPacketLeitor, &PacoteDados::pacote, this, [this](const QString& codigo) { leituraRecebida(codigo); });

    // This connection is the only thing ligarLeitura relies on to run b_LigaOn or b_LigaOff.
    // ChkPesagemManualClick blocks it and calls those handlers directly.
    connect(b_Liga, &QCheckBox::toggled, this, [this](bool ligado) {
        executarProtegido(this, [&] {
            if (ligado)
                b_LigaOn();
            else
                b_LigaOff();
        });
    });
    // idClicked and activated are emitted only on user action. Code that sets the mode or the
    // scale by hand therefore calls the handler itself, as aplicarModo does with cmbBalancaClick.
    connect(grupoFormaEntrada, &QButtonGroup::idClicked, this,
            [this](int) { executarProtegido(this, [&] { cxRadioGroup1Click(); }); });
    connect(cmbBalanca, qOverload<int>(&QComboBox::activated), this,
            [this](int) { executarProtegido(this, [&] { cmbBalancaClick(); }); });
    ligar(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    ligar(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(true); });
    ligar(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(true); });
    ligar(cbGancheira, &QCheckBox::clicked, this, [this] { cbGancheiraClick(); });
    ligar(chkBalancim, &QCheckBox::clicked, this, [this] { chkBalancimClick(); });
    ligar(ChkPesagemManual, &QCheckBox::clicked, this, [this] { ChkPesagemManualClick(); });
    ligar(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    // Each editingFinished handler is skipped once m_fechando is set. A field losing focus while
    // the screen closes then runs no validation or confirmation.
    ligar(NumEdit1, &QLineEdit::editingFinished, this, [this] {
        if (!m_fechando)
            NumEdit1Exit();
    });
    ligar(edtTaraGancheira, &QLineEdit::editingFinished, this, [this] {
        if (!m_fechando)
            edtTaraGancheiraExit();
    });
    ligar(Edit2, &QLineEdit::editingFinished, this, [this] {
        if (!m_fechando)
            Edit2Exit();
    });
    ligar(nEdtQtdManual, &QLineEdit::editingFinished, this, [this] {
        if (!m_fechando)
            nEdtQtdManualExit();
    });
    ligar(edtVaras, &QLineEdit::editingFinished, this, [this] {
        if (!m_fechando)
            setTaraRecipiente();
    });
    connect(cmbRecipienteIndustrial, qOverload<int>(&QComboBox::activated), this,
            [this](int) { executarProtegido(this, [&] { setTaraRecipiente(); }); });
    // Leaving the label field (Enter from a keyboard reader, or the focus
    // moving on after typing) reads what it holds.
    ligar(Edit6, &QLineEdit::editingFinished, this, [this] {
        if (!m_fechando)
            Edit6Exit();
    });
    // The display starts in the same state fecharPesagem leaves it in: red net weight and the
    // closed F1 legend.
    corLiquido(CorPeso::Vermelho);
    legendaF1(true);
}

void TF_PesagemDesossaDetalhe::encerrarDispositivos()
{
    // The reading goes off before the devices close. The queue is emptied after the connections
    // close, so no frame received before closing is left to be handed over.
    m_leitura.setPesando(false);
    if (m_conexoes)
        m_conexoes->fecharTodas();
    if (m_fila)
        m_fila->limpar();
    fecharLeitor();
}

void TF_PesagemDesossaDetalhe::encerrarCaptura()
{
    encerrarDispositivos();
    // With the packet detached, no code can be parsed from the reader after the screen ends its
    // capture.
    if (DataPacketLeitor)
        DataPacketLeitor->setPorta(nullptr);
}

void TF_PesagemDesossaDetalhe::fecharLeitor()
{
    // Only a serial reader ("S") has a port here, and it is closed only when it is connected.
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && ComPortLeitor && ComPortLeitor->conectado())
        fecharPorta(ComPortLeitor);
}

bool TF_PesagemDesossaDetalhe::fecharLeitorSerial()
{
    // The return value says whether a port was actually open, so a caller reopens with
    // reabrirLeitorSerial only what it closed.
    const bool aberto = parametroPeriferico.TipoLeitor == QLatin1String("S") && ComPortLeitor && ComPortLeitor->conectado();
    fecharLeitor();
    return aberto;
}

void TF_PesagemDesossaDetalhe::reabrirLeitorSerial()
{
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && ComPortLeitor && !ComPortLeitor->conectado())
        abrirPortaLeitor(ComPortLeitor, DataPacketLeitor, parametroPeriferico);
}

void TF_PesagemDesossaDetalhe::leituraRecebida(const QString& codigo)
{
    // A code that comes while the screen is busy (a code being processed
    // and its message, another dialog, a confirmation, a frame) is the
    // operator's next label: it waits for that to end, the newest one
    // only, and is read then. Inside a running rack or pallet the reading
    // owns the reader: a code is refused with the error sound.
    if (m_leitorPausado)
        return;
    // While a code runs, or while drenarLeitor empties the port, guardarLeituraDuranteCodigo
    // decides whether the code is kept or refused.
    if (m_processandoCodigo || m_drenandoLeitor) {
        guardarLeituraDuranteCodigo(codigo);
        return;
    }
    // A later code overwrites an earlier one, so only the newest waits for
    // entregarLeituraPendente.
    if (m_modal > 0 || m_confirmando || m_iniciando || (m_fila && m_fila->ocupado())) {
        m_leituraPendente = codigo;
        return;
    }
    // When no lerEtiqueta hook is set, the code is dropped.
    if (ganchos.lerEtiqueta)
        executarProtegido(this, [&] { ganchos.lerEtiqueta(*this, codigo); });
}

void TF_PesagemDesossaDetalhe::guardarLeituraDuranteCodigo(const QString& codigo)
{
    // A code arriving during a rack or pallet run, or during a discarding drain, is refused with
    // the error sound and never stored.
    if (m_loteEmCurso || m_descartarDrenados) {
        TocarSom(1);
        return;
    }
    m_leituraPendente = codigo;
}

void TF_PesagemDesossaDetalhe::drenarLeitor(bool descartar)
{
    // The serial reader is not read while its own code runs (the port's
    // read event is the one running): what it sent meanwhile waits in the
    // port and is read now, the newest complete code kept, or every one
    // refused with the error sound after a rack or pallet run.
    if (m_fechando || m_processandoCodigo)
        return;
    // These flags make every code that entregarDisponivel delivers synchronously go through
    // guardarLeituraDuranteCodigo. With descartar set each code is refused; otherwise each one
    // overwrites m_leituraPendente, so the last complete one remains.
    m_drenandoLeitor = true;
    m_descartarDrenados = descartar;
    // The guard's destructor clears both flags on every exit, including an exception thrown from
    // the port's delivery.
    const struct Fim {
        TF_PesagemDesossaDetalhe* t;
        ~Fim()
        {
            t->m_drenandoLeitor = false;
            t->m_descartarDrenados = false;
        }
    } fim{this};
    if (ComPortLeitor && ComPortLeitor->conectado())
        ComPortLeitor->entregarDisponivel();
    // After a discarding drain nothing is scheduled, so the refused codes lead to no reading.
    if (!descartar)
        agendarLeituraPendente();
}

void TF_PesagemDesossaDetalhe::entregarLeituraPendente()
{
    // While a dialog is open the code stays stored and waits for a later call.
    if (m_leituraPendente.isEmpty() || m_modal > 0)
        return;
    // The slot is emptied before delivery. If leituraRecebida finds the screen busy again and
    // stores the code, it is neither lost nor delivered twice.
    const QString codigo = std::exchange(m_leituraPendente, QString());
    leituraRecebida(codigo);
}

bool TF_PesagemDesossaDetalhe::eventFilter(QObject* objeto, QEvent* evento)
{
    // Whatever the weight field shows (the negative tare, the last typed
    // weight) is replaced by what the operator types next, never appended
    // to. Selected after the focus event, or a mouse click would undo it.
    if (objeto == Edit2 && evento->type() == QEvent::FocusIn && !Edit2->isReadOnly())
        QMetaObject::invokeMethod(Edit2, &QLineEdit::selectAll, Qt::QueuedConnection);
    // Each tare field's value is recorded when it takes focus and dropped when it loses it.
    // Meanwhile tarasDosQuadros gives frames the value in force on entry, not the half-typed one.
    const std::pair<QLineEdit*, std::optional<qint64>*> tarasEmEdicao[] = {
        {NumEdit1, &m_taraCarretilhaAoEntrar}, {edtTaraGancheira, &m_taraGancheiraAoEntrar}};
    for (const auto& [campo, aoEntrar] : tarasEmEdicao) {
        if (objeto != campo)
            continue;
        if (evento->type() == QEvent::FocusIn)
            *aoEntrar = gramas(campo);
        else if (evento->type() == QEvent::FocusOut)
            aoEntrar->reset();
    }
    // Entering the product field switches the scale reading off: a stable
    // weight must not be taken while the operator types another product.
    if (objeto == Edit3 && evento->type() == QEvent::FocusIn && m_iniciada && !m_iniciando && !m_fechando)
        executarProtegido(this, [&] { ligarLeitura(false); });
    // The event is never consumed here; the base class filter still sees it.
    return TCF_PesagemDesossaDetalhe::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------
// Scales

void TF_PesagemDesossaDetalhe::iniciarBalancas()
{
    const int codEmpresa = int(m_ctx.linha.CODIGO_EMPRESA);
    m_balancas = carregarBalancas(codEmpresa, m_ctx.NomeTerminal);
    {
        // The blocker keeps the refill from emitting the combo's signals. The index ends at 0, or
        // at -1 when there is no scale.
        QSignalBlocker b(cmbBalanca);
        cmbBalanca->clear();
        for (const ItemBalanca& i : m_balancas)
            cmbBalanca->addItem(i.DESCRICAO_BALANCA, i.ID_PARAMETRO_BALANCA_ITEM);
        cmbBalanca->setCurrentIndex(m_balancas.isEmpty() ? -1 : 0);
    }
    ajustarComboBalanca();
    // These are the first scale's parameters, or id 0 when the list is empty.
    parametroPeriferico = carregarParametrizacaoPeriferico(
        codEmpresa, m_ctx.NomeTerminal, m_balancas.isEmpty() ? 0 : int(m_balancas.first().ID_PARAMETRO_BALANCA_ITEM));
    // The capture configuration is set before the queue's wait time because that wait time is read
    // from it.
    m_leitura.configurar(ConfiguracaoCaptura::doRegistro(parametroPeriferico));
    m_fila->setTempoEspera(m_leitura.configuracao().tempoEspera);
    // The serial reader opens only on a terminal that has a serial port.
    if (parametroPeriferico.TerminalSemPortaSerial == 0 && parametroPeriferico.TipoLeitor == QLatin1String("S"))
        abrirPortaLeitor(ComPortLeitor, DataPacketLeitor, parametroPeriferico);
    // A non-empty return is a warning about building the scale list, shown in its own modal box.
    const QString aviso = m_conexoes->criarListaBalancas(codEmpresa, m_ctx.NomeTerminal);
    if (!aviso.isEmpty())
        executarModal([&] { QMessageBox::warning(this, tr("Aviso"), aviso); });
}

void TF_PesagemDesossaDetalhe::ajustarComboBalanca()
{
    const int modo = formaEntrada();
    const bool mostrar = modo != feManual && modo != feLeitor;
    cmbBalanca->setVisible(mostrar);
    lblBalanca->setVisible(mostrar);
    if (!mostrar)
        return;
    const bool unica = m_balancas.size() == 1;
    cmbBalanca->setEnabled(!unica);
}

void TF_PesagemDesossaDetalhe::cmbBalancaClick()
{
    const int i = cmbBalanca->currentIndex();
    // An index of -1 (empty list) or one past the list does nothing.
    if (i < 0 || i >= m_balancas.size())
        return;
    // The queue is emptied first, so no frame from the previous scale is interpreted under the new
    // scale's configuration.
    m_fila->limpar();
    parametroPeriferico = carregarParametrizacaoPeriferico(int(m_ctx.linha.CODIGO_EMPRESA), m_ctx.NomeTerminal,
                                                           int(m_balancas[i].ID_PARAMETRO_BALANCA_ITEM));
    // On a terminal without a serial port the new parameters are kept, but the configuration is
    // not changed and nothing is opened.
    if (parametroPeriferico.TerminalSemPortaSerial != 0)
        return;
    // The frame layout is the selected scale's, for both routines.
    m_leitura.configurar(ConfiguracaoCaptura::doRegistro(parametroPeriferico));
    m_fila->setTempoEspera(m_leitura.configuracao().tempoEspera);
    abrirBalancaSelecionada();
    // A Prix scale answers only when asked (see B_ConfirmaClick), so automatic weighing is
    // unchecked and hidden. Other scales show it checked only with the automatic permission;
    // otherwise CheckBox1 is left as it was.
    if (parametroPeriferico.protocoloBalancaPrix == 1) {
        lblAguardandoPesagem->show();
        CheckBox1->setChecked(false);
        CheckBox1->hide();
    } else {
        if (m_permissoes.PERMITIR_PESAGEM_DESOSSA_AUT == 1) {
            CheckBox1->show();
            CheckBox1->setChecked(true);
        }
        lblAguardandoPesagem->hide();
    }
}

void TF_PesagemDesossaDetalhe::abrirBalancaSelecionada()
{
    // The lost-communication flag is cleared before opening. Each warning then gets its own modal
    // box, in order.
    m_semComunicacao = false;
    const ConexoesBalanca::Abertura a = m_conexoes->abrirBalancaSelecionada(parametroPeriferico);
    for (const QString& aviso : a.avisos)
        executarModal([&] { QMessageBox::warning(this, tr("Aviso"), aviso); });
}

void TF_PesagemDesossaDetalhe::estadoBalancaMudou(ConexoesBalanca::Estado e)
{
    // Only SemComunicacao acts here; every other state change leaves the screen as it is.
    if (e != ConexoesBalanca::Estado::SemComunicacao)
        return;
    // Nothing shown before the loss may be recorded after it, and no box
    // stops the line: the display says so until the scale is selected
    // again or the entry mode changes.
    m_semComunicacao = true;
    // The core discards its stable reading and the queue drops waiting frames. Both labels then
    // show the loss, and the confirm permission is recomputed from that state.
    m_leitura.semComunicacao();
    m_fila->limpar();
    Label8->setText(textoSemComunicacao());
    Label22->setText(textoSemComunicacao());
    corLiquido(TCF_PesagemDesossaDetalhe::CorPeso::Vermelho);
    aplicarPermissaoConfirmar();
}

FatosTela TF_PesagemDesossaDetalhe::fatos() const
{
    // The capture core sees the screen only through this snapshot. Its tares come from
    // tarasDosQuadros, so a tare being typed counts only once its field loses focus.
    FatosTela f;
    f.taras = tarasDosQuadros();
    f.pesoMinimoBalanca = m_estado.PesoMinimoBalanca;
    f.automatica = CheckBox1->isChecked();
    f.pesagemManual = ChkPesagemManual->isChecked();
    f.leituraManualEtiqueta = CheckBox2->isChecked();
    f.modo = formaEntrada();
    f.tipoLeitor = parametroPeriferico.TipoLeitor;
    f.ligado = b_Liga->isChecked();
    f.versaoControleEstoque = m_estado.versaoControleEstoque;
    f.mensagemVisivel = pnlMensagem->isVisible();
    // pesoUltimaPesagem stays unset when the query is closed or empty, has no PESO_G field, or
    // holds null in the first row.
    if (Q_Principal.ativo() && !Q_Principal.isEmpty()) {
        const int c = Q_Principal.indiceCampo(QStringLiteral("PESO_G"));
        if (c >= 0 && !Q_Principal.valor(0, c).isNull())
            f.pesoUltimaPesagem = Q_Principal.valor(0, c).toLongLong();
    }
    return f;
}

void TF_PesagemDesossaDetalhe::interpretarQuadro(const QString& quadro, qint64 idadeMs)
{
    // Frames reach the screen only through connections the start-up opens
    // (under its guard); none is interpreted while it runs.
    if (m_iniciando)
        return;
    // Clearing the flag alone does not repaint the labels that show the loss; the result applied
    // below does that.
    if (m_semComunicacao) {
        // Frames again: the connection is back.
        m_semComunicacao = false;
    }
    FatosTela f = fatos();
    // The frame's own arrival, not this moment: a frame that waited behind
    // a slow confirmation keeps its place in time.
    f.instanteMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count()
                   - idadeMs;
    const ResultadoQuadro r = m_leitura.interpretar(quadro, f);
    // An ignored frame changes nothing, not even m_ultimaIdadeMs, and quadroExibido is not
    // emitted.
    if (r.ignorado)
        return;
    aplicarResultado(r);
    m_ultimaIdadeMs = idadeMs;
    emit quadroExibido(idadeMs);
    // The result is applied before confirming, so the labels already show the weight being
    // confirmed. The origin is Prix when the configuration says so.
    if (r.pressionarConfirma)
        confirmar(m_leitura.configuracao().prix ? OrigemConfirmacao::Prix : OrigemConfirmacao::Automatica);
}

void TF_PesagemDesossaDetalhe::aplicarResultado(const ResultadoQuadro& r)
{
    // Every part of the result is optional, and only the parts that are set change the screen.
    if (r.exibir) {
        m_bruto = r.bruto;
        Label8->setText(r.textoBruto);
        Label22->setText(r.textoLiquido);
        corLiquido(corTela(r.cor));
        // Painted now, not when the event loop gets to it: the operator
        // sees the weight of this frame, not of a later one.
        if (Panel9->isVisible()) {
            Label8->repaint();
            Label22->repaint();
        }
    }
    if (r.textoEdit2)
        Edit2->setText(*r.textoEdit2);
    if (r.confirmaHabilitado)
        B_Confirma->setEnabled(*r.confirmaHabilitado);
    if (r.somErro)
        TocarSom(1);
    // A stable weight turns manual reading on for a keyboard reader
    // (leitor_usb), never off: switching it off empties the label field, and
    // in mode Leitor e Balança that field holds the label read for this very
    // weighing, which its confirmation requires.
    if (r.checkBox2.value_or(false)) {
        CheckBox2->setChecked(true);
        CheckBox2Click();
    }
    // The error box is queued with a copy of its text. It opens after this frame's handling
    // returns, which includes any confirmation that interpretarQuadro starts.
    if (!r.erro.isEmpty()) {
        const QString texto = r.erro;
        QMetaObject::invokeMethod(
            this, [this, texto] { executarModal([&] { QMessageBox::critical(this, tr("Erro"), texto); }); },
            Qt::QueuedConnection);
    }
}

void TF_PesagemDesossaDetalhe::aplicarPermissaoConfirmar()
{
    // While a Prix scale has its 3 s before the next request the button
    // stays off, whatever happens meanwhile (a lost scale, a mode change).
    const bool esperandoPrix = m_esperaPrix && m_esperaPrix->isActive();
    // m_esperaPrix may be null; no timer means no wait.
    B_Confirma->setEnabled(!esperandoPrix && m_leitura.permissaoConfirmar(ChkPesagemManual->isChecked()));
}

// ---------------------------------------------------------------------------
// Entry mode

void TF_PesagemDesossaDetalhe::cxRadioGroup1Click()
{
    const int novo = formaEntrada();
    // Clicking the mode already in force does nothing.
    if (novo == m_modoAplicado)
        return;
    // The mode in force is remembered so a refused change can be rolled back.
    m_estado.indexFormaEntradaAntigo = m_modoAplicado;
    // With a negative earlier mode there is nothing to return to, and the group keeps the new
    // choice.
    if (!aplicarModoEntrada() && m_estado.indexFormaEntradaAntigo >= 0) {
        // The station cannot work in the new mode: the group shows the
        // mode that is still in force.
        QSignalBlocker b(grupoFormaEntrada);
        setFormaEntrada(m_estado.indexFormaEntradaAntigo);
        ajustarComboBalanca();
    }
}

bool TF_PesagemDesossaDetalhe::aplicarModoEntrada()
{
    const int modo = formaEntrada();
    const QString estacao = m_ctx.NomeTerminal;
    bool ok = true;
    // A mode change ends the lost-communication display, as the comment in estadoBalancaMudou
    // says.
    m_semComunicacao = false;

    // 1
    ajustarComboBalanca();
    // isVisibleTo checks visibility relative to the screen, so the selected scale is reloaded and
    // reopened even before the screen is shown.
    if (cmbBalanca->isVisibleTo(this))
        cmbBalancaClick();

    // 2
    if (m_permissoes.PERMITE_PESAGEM_DESOSSA_MANUAL == 1) {
        // The manual-weighing check is offered only in Leitor e Balança, with reader permission
        // and versaoControleEstoque 1. With reader permission 1 and another version it is left as
        // it was.
        if (modo == feLeitorBalanca) {
            if (m_permissoes.PESAGEM_DESOSSA_LEITOR == 1 && m_estado.versaoControleEstoque == 1)
                ChkPesagemManual->show();
            else if (m_permissoes.PESAGEM_DESOSSA_LEITOR == 0) {
                ChkPesagemManual->hide();
                ChkPesagemManual->setChecked(false);
            }
        } else if (modo == feBalanca || modo == feLeitor) {
            ChkPesagemManual->hide();
            ChkPesagemManual->setChecked(false);
        }
    }

    // 3: the station must be able to work in the mode.
    const bool balancaNoModo = modo == feBalanca || modo == feLeitorBalanca;
    QString erro;
    // The checks run in order and the first failure names the message. A serial scale needs a port
    // unless the terminal has no serial port, an IP scale needs an IP, and the reader modes need a
    // reader port unless TipoLeitor is "L". So feLeitor with "L" and an empty port passes.
    if (balancaNoModo && parametroPeriferico.balancaComunicacao == QLatin1String("S")
        && parametroPeriferico.PortaComunicacao.trimmed().isEmpty() && parametroPeriferico.TerminalSemPortaSerial == 0)
        erro = tr("Terminal: %1. É necessário configurar a porta da Balança em Parâmetros de Produção!!").arg(estacao);
    else if (balancaNoModo && parametroPeriferico.balancaComunicacao == QLatin1String("I")
             && parametroPeriferico.balancaIP.trimmed().isEmpty())
        erro = tr("Terminal: %1. É necessário configurar o IP da Balança em Parâmetros de Produção!!").arg(estacao);
    else if ((modo == feLeitor || modo == feLeitorBalanca) && parametroPeriferico.PortaComunicacaoLeitor.trimmed().isEmpty()
             && parametroPeriferico.TipoLeitor != QLatin1String("L"))
        erro = tr("Terminal: %1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!").arg(estacao);
    // On error the mode's controls are not applied and m_modoAplicado keeps the old mode, which
    // cxRadioGroup1Click then restores in the group.
    if (!erro.isEmpty()) {
        executarModal([&] { QMessageBox::critical(this, tr("Erro"), erro); });
        ok = false;
    } else {
        aplicarModo(modo);
        m_modoAplicado = modo;
    }

    // A mode change always leaves the weighing closed, whether F1 can be
    // pressed or not.
    fecharPesagem();
    // Only a manual mode that was accepted opens the typed weight and the confirm button here.
    if (modo == feManual && ok) {
        Edit2->setReadOnly(false);
        B_Confirma->setEnabled(true);
    }

    // 6
    habilitaPaineisTara(Edit3->text().trimmed());
    sugerirRecipiente();
    setTaraRecipiente();
    return ok;
}

void TF_PesagemDesossaDetalhe::aplicarModo(int modo)
{
    const bool manualPermitido = m_permissoes.PERMITE_PESAGEM_DESOSSA_MANUAL == 1;
    // The label panel and manual label entry are reset on every call; the steps below show them
    // again for the modes that use them.
    Panel_Etiqueta->hide();
    CheckBox2->setChecked(false);
    m_estado.verifica_forma_entrada = modo != feManual;
    // The quantity panel appears only in manual mode with manual permission.
    pnlQtdManual->setVisible(modo == feManual && manualPermitido);
    const bool balancaNoModo = modo == feBalanca || modo == feLeitorBalanca;
    Panel3->setVisible(balancaNoModo);
    cbGancheira->setEnabled(balancaNoModo);
    // The rack check is cleared whenever the mode has no scale.
    if (!balancaNoModo)
        cbGancheira->setChecked(false);

    // This branch covers every mode except feLeitor.
    if (modo != feLeitor) {
        Panel_Enderecamento->setVisible(modo == feBalanca || modo == feManual);
        if (modo != feLeitorBalanca) {
            // In Balança and Manual the reader is paused and closed, and leituraRecebida's first
            // check drops any code.
            m_leitorPausado = true;
            fecharLeitor();
        } else if (parametroPeriferico.TipoLeitor == QLatin1String("S") && !ComPortLeitor->conectado()) {
            // Mode 3 starts from a label as mode 2 does: coming from a mode
            // that closed the serial reader, it would never read one.
            abrirPortaLeitor(ComPortLeitor, DataPacketLeitor, parametroPeriferico);
        }
        // With a hand-off file the switch is offered. Without one the switch is hidden and the
        // first scale is selected and opened.
        if (balancaNoModo) {
            if (!m_estado.arquivo_balanca.isEmpty())
                b_Liga->show();
            else {
                b_Liga->hide();
                // The index is set silently and the handler is called by hand, since activated is
                // not emitted for code changes.
                if (!m_balancas.isEmpty() && cmbBalanca->currentIndex() != 0) {
                    QSignalBlocker b(cmbBalanca);
                    cmbBalanca->setCurrentIndex(0);
                    cmbBalancaClick();
                } else if (!m_balancas.isEmpty() && !cmbBalanca->isVisibleTo(this)) {
                    cmbBalancaClick();
                }
            }
            m_leitura.setPesando(false);
        }
        if (modo == feLeitorBalanca)
            Panel_Etiqueta->show();
        else
            btnOp->hide();
        // For a movement form of "L" the product comes from the order and is processed as if
        // typed.
        if (m_ctx.ordem.FORMA_MOVIMENTACAO == QLatin1String("L")) {
            Edit3->setText(m_ctx.ordem.CODIGO_PRODUTO.toString());
            Edit3Exit();
            btnOp->show();
        }
        // F1 is enabled only in Balança; the manual branch below enables it as well.
        SpeedButton10->setEnabled(modo == feBalanca);
        if (modo == feManual) {
            Panel9->hide();
            SpeedButton10->setEnabled(true);
            cbGancheira->setChecked(false);
        } else {
            Panel9->show();
            Edit2->setReadOnly(true);
            aplicarPermissaoConfirmar();
        }
        // Tares can be typed only in scale modes and only when the company has not fixed them.
        const bool tarasEditaveis = balancaNoModo && !m_estado.tara_fixa;
        Label25->setEnabled(tarasEditaveis);
        NumEdit1->setEnabled(tarasEditaveis);
        edtTaraGancheira->setEnabled(tarasEditaveis);
    } else {
        Panel_Enderecamento->hide();
        Panel_Etiqueta->show();
        CheckBox1->setEnabled(false);
        SpeedButton10->setEnabled(false);
        m_leitura.setPesando(false);
        Edit2->setReadOnly(true);
        Panel9->hide();
        ligarLeitura(false);
        b_Liga->setEnabled(false);
        if (parametroPeriferico.TipoLeitor == QLatin1String("S") && !ComPortLeitor->conectado())
            abrirPortaLeitor(ComPortLeitor, DataPacketLeitor, parametroPeriferico);
        m_leitorPausado = false;
    }
    // Leitor e Balança is unpaused after the branch, whatever the reader's port state.
    if (modo == feLeitorBalanca)
        m_leitorPausado = false;
    // With a keyboard reader ("L") in the reader modes, manual label entry is forced on and its
    // check is hidden, so it cannot be turned off.
    if ((modo == feLeitor || modo == feLeitorBalanca) && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        CheckBox2->setChecked(true);
        CheckBox2->hide();
        Panel_Etiqueta->show();
        CheckBox2Click();
    } else {
        CheckBox2->show();
    }
    // Manual mode may always confirm; every other mode asks the capture core.
    if (modo == feManual)
        B_Confirma->setEnabled(true);
    else
        aplicarPermissaoConfirmar();
}

// ---------------------------------------------------------------------------
// Opening and closing the weighing (F1), the switch

void TF_PesagemDesossaDetalhe::SpeedButton10Click()
{
    // Callers other than the button also reach this method, so a disabled F1 does nothing.
    if (!SpeedButton10->isEnabled())
        return;
    const int modo = formaEntrada();
    // Once the raw-material lot is closed ("A") and production control is not in use, every
    // control except B_Sair is disabled.
    if (m_estado.verifica_forma_entrada && m_estado.utiliza_controle_producao != 1
        && m_ctx.ordem.SITUACAO == QLatin1String("A")) {
        executarModal([&] {
            QMessageBox::warning(this, tr("Aviso"), tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        });
        habilitarControles(this, false);
        B_Sair->setEnabled(true);
        return;
    }
    // f1LeAbrir decides whether this press opens the weighing. Opening happens only in scale
    // modes; any other case closes it.
    if (f1LeAbrir() && (modo == feBalanca || modo == feLeitorBalanca)) {
        ligarLeitura(true);
        legendaF1(false);
        m_leitura.setPesando(true);
        return;
    }
    fecharPesagem();
}

void TF_PesagemDesossaDetalhe::fecharPesagem()
{
    const int modo = formaEntrada();
    ligarLeitura(false);
    legendaF1(true);
    m_leitura.setPesando(false);
    // The rack is available in scale modes, and in manual mode only with manual permission.
    const bool gancheira = modo == feBalanca || modo == feLeitorBalanca
                        || (modo == feManual && m_permissoes.PERMITE_PESAGEM_DESOSSA_MANUAL == 1);
    cbGancheira->setEnabled(gancheira);
    SpinGancheira->setEnabled(gancheira && cbGancheira->isChecked());
    // Manual weighing takes a typed weight: Edit2 becomes writable, confirm is enabled and F1 is
    // disabled. Focus is set only while the screen is visible.
    if (modo == feManual || ChkPesagemManual->isChecked()) {
        Edit2->setReadOnly(false);
        B_Confirma->setEnabled(true);
        SpeedButton10->setEnabled(false);
        if (isVisible())
            Edit2->setFocus();
        // setChecked does not emit clicked, so the rack handler is run by hand to remove the rack
        // tare.
        if (cbGancheira->isChecked()) {
            cbGancheira->setChecked(false);
            cbGancheiraClick();
        }
    }
}

void TF_PesagemDesossaDetalhe::ligarLeitura(bool ligado)
{
    // Setting the same state would not emit toggled anyway, so no handler runs.
    if (b_Liga->isChecked() == ligado) {
        return;
    }
    b_Liga->setChecked(ligado); // the toggled handler runs b_LigaOn / b_LigaOff
}

void TF_PesagemDesossaDetalhe::desligarLeitura()
{
    ligarLeitura(false);
    legendaF1(true);
}

void TF_PesagemDesossaDetalhe::b_LigaOn()
{
    // Without a hand-off file, turning the switch on changes nothing here. With one, the core's
    // stability is reset so a weight seen before the switch went on does not count.
    if (!m_estado.arquivo_balanca.isEmpty()) {
        m_leitura.resetarEstabilidade();
        Edit2->setFocus();
        aplicarPermissaoConfirmar();
        // Only a plain file is the scale's hand-off: a link or a folder of
        // that name is somebody else's and stays.
        const QFileInfo arquivo(m_estado.arquivo_balanca);
        if (arquivo.exists() && !arquivo.isSymLink() && arquivo.isFile())
            QFile::remove(arquivo.absoluteFilePath());
    }
}

void TF_PesagemDesossaDetalhe::b_LigaOff()
{
    // The gross weight is zeroed, so later tare-label updates compute the net from 0.
    const ResultadoQuadro r = m_leitura.desligar(fatos());
    m_bruto = 0;
    aplicarResultado(r);
    // When the core gives nothing to show, the display resets. For example, a 3300 g trolley and
    // no other tare leave gross at 0 and show minus the 3300 g tare as both the typed weight and
    // the net.
    if (!r.exibir) {
        const qint64 t = taraTotal(taras());
        Edit2->setText(QStringLiteral("-") + textoKg(t));
        Label8->setText(textoKg(0));
        Label22->setText(textoKg(-t));
        corLiquido(TCF_PesagemDesossaDetalhe::CorPeso::Vermelho);
    }
    // Confirmation is recomputed after any result, since the reading is now off.
    aplicarPermissaoConfirmar();
}

// ---------------------------------------------------------------------------
// Confirm button, manual weighing, after a label

void TF_PesagemDesossaDetalhe::B_ConfirmaClick()
{
    // The Prix path is skipped for manual weighing and in manual mode, which record a typed
    // weight.
    if (parametroPeriferico.protocoloBalancaPrix == 1 && !ChkPesagemManual->isChecked() && formaEntrada() != feManual) {
        // A Prix scale is asked for its weight; its answer is what records.
        const LeituraPeso::PedidoPrix p = m_leitura.pedirPesoPrix(m_conexoes->conectada());
        // A message means no request is sent, and the waiting label stays as it was.
        if (!p.mensagem.isEmpty()) {
            executarModal([&] { exibirMensagem(p.mensagem, 27); });
            return;
        }
        // The request byte is optional; the waiting label is shown either way.
        if (p.byte)
            m_conexoes->escrever(QByteArray(1, *p.byte));
        lblAguardandoPesagem->show();
        return;
    }
    // A typed weight is parsed to grams. Unreadable text, zero or a negative value is refused with
    // sound and message, and the field is selected for retyping.
    if (!Edit2->isReadOnly()) {
        const std::optional<qint64> digitado = gramasDeTexto(Edit2->text());
        if (!digitado || *digitado <= 0) {
            // A typed weight that says nothing must say so, not vanish.
            TocarSom(1);
            executarModal([&] { exibirMensagem(tr("Peso inválido: digite o peso em kg, maior que zero."), 20); });
            Edit2->setFocus();
            Edit2->selectAll();
            return;
        }
        m_leitura.setPesoGravar(*digitado);
    }
    // m_origemTecla tells a key-driven press from a button click.
    confirmar(m_origemTecla ? OrigemConfirmacao::Tecla : OrigemConfirmacao::Botao);
}

void TF_PesagemDesossaDetalhe::ChkPesagemManualClick()
{
    // Without reader permission the check has no effect.
    if (m_permissoes.PESAGEM_DESOSSA_LEITOR != 1)
        return;
    // Checking turns the reading off by calling b_LigaOff directly. The switch is then unchecked
    // silently, so the toggled handler does not run b_LigaOff a second time. Unchecking mirrors
    // this with b_LigaOn.
    if (ChkPesagemManual->isChecked()) {
        Edit2->setReadOnly(false);
        B_Confirma->setEnabled(true);
        b_LigaOff();
        Panel9->hide();
        {
            QSignalBlocker b(b_Liga);
            b_Liga->setChecked(false);
        }
        m_leitura.setPesando(false);
    } else {
        Edit2->setReadOnly(true);
        {
            QSignalBlocker b(b_Liga);
            b_Liga->setChecked(true);
        }
        B_Confirma->setEnabled(false);
        b_LigaOn();
        Panel9->show();
        m_leitura.setPesando(true);
    }
}

void TF_PesagemDesossaDetalhe::Edit2Exit()
{
    // Only a writable weight under manual weighing is confirmed on leaving the field.
    if (!ChkPesagemManual->isChecked() || Edit2->isReadOnly())
        return;
    const qint64 peso = gramas(Edit2);
    // Unlike B_ConfirmaClick, an empty or non-positive weight is ignored here without a message.
    if (peso <= 0)
        return;
    m_leitura.setPesoGravar(peso);
    confirmar(OrigemConfirmacao::Manual);
    // When confirmar left PermiteGravar false, the field shows the tare label's text in place of
    // the rejected weight.
    if (!m_estado.PermiteGravar)
        Edit2->setText(Label19->text());
    // With a keyboard reader, the label field is enabled and focused for the next code.
    if (m_leitura.leitorUsb()) {
        Edit6->setEnabled(true);
        Edit6->setFocus();
    }
    // The manual check is still checked, so this call reapplies the checked branch of
    // ChkPesagemManualClick.
    if (m_permissoes.PESAGEM_DESOSSA_LEITOR == 1 && ChkPesagemManual->isChecked())
        ChkPesagemManualClick();
}

void TF_PesagemDesossaDetalhe::nEdtQtdManualExit()
{
    if (formaEntrada() != feManual)
        return;
    // Both a positive weight and a positive quantity send the screen through the button, so
    // B_ConfirmaClick's own checks still apply.
    if (gramas(Edit2) > 0 && nEdtQtdManual->Value() > 0)
        B_Confirma->click();
}

void TF_PesagemDesossaDetalhe::CheckBox2Click()
{
    // Manual label entry: the label field takes typed (or keyboard-reader)
    // codes while checked.
    Edit6->setEnabled(CheckBox2->isChecked());
    // Focus goes to the label field only when it is visible; unchecking also empties it.
    if (CheckBox2->isChecked() && Edit6->isVisible())
        Edit6->setFocus();
    else if (!CheckBox2->isChecked())
        Edit6->clear();
}

void TF_PesagemDesossaDetalhe::prosseguirAposLeitura()
{
    // Version 2 of stock control shows the message panel after a label.
    if (m_estado.versaoControleEstoque == 2)
        pnlMensagem->show();
    const int modo = formaEntrada();
    // In Leitor e Balança with scale weighing, the product is reread and F1 is enabled and
    // pressed. The weighing opens only if f1LeAbrir allows it.
    if (modo == feLeitorBalanca && !ChkPesagemManual->isChecked()) {
        Edit3Exit();
        SpeedButton10->setEnabled(true);
        legendaF1(true);
        SpeedButton10Click();
    } else if (modo == feLeitorBalanca) {
        Edit2->setFocus();
        m_leitura.setNovaPesagem(true);
    } else if (m_estado.lendo_gancheira) {
        B_Confirma->setEnabled(true);
        confirmar(OrigemConfirmacao::Etiqueta);
    }
}

// ---------------------------------------------------------------------------
// Tares

Taras TF_PesagemDesossaDetalhe::taras() const
{
    // Unreadable edits count as 0 g, because gramas returns 0 when the text cannot be parsed.
    Taras t;
    t.carretilha = gramas(NumEdit1);
    t.gancheira = gramas(edtTaraGancheira);
    t.recipienteEVaras = m_estado.vTaraTotalRecipiente;
    t.balancim = gramas(edtTaraBalancim);
    return t;
}

Taras TF_PesagemDesossaDetalhe::tarasDosQuadros() const
{
    // While a tare field has focus, the value it held on entry replaces the live one.
    Taras t = taras();
    if (m_taraCarretilhaAoEntrar)
        t.carretilha = *m_taraCarretilhaAoEntrar;
    if (m_taraGancheiraAoEntrar)
        t.gancheira = *m_taraGancheiraAoEntrar;
    return t;
}

// These read the fields live, ignoring any value recorded on entry.
qint64 TF_PesagemDesossaDetalhe::taraCarretilha() const { return gramas(NumEdit1); }
qint64 TF_PesagemDesossaDetalhe::taraGancheira() const { return gramas(edtTaraGancheira); }
// A tare the screen itself sets is in force at once, focus or not.
void TF_PesagemDesossaDetalhe::definirTaraCarretilha(qint64 g)
{
    definirGramas(NumEdit1, g);
    // The entry value exists only while the field has focus; otherwise it stays empty.
    if (m_taraCarretilhaAoEntrar)
        m_taraCarretilhaAoEntrar = g;
}

void TF_PesagemDesossaDetalhe::definirTaraGancheira(qint64 g)
{
    definirGramas(edtTaraGancheira, g);
    if (m_taraGancheiraAoEntrar)
        m_taraGancheiraAoEntrar = g;
}

void TF_PesagemDesossaDetalhe::atualizarRotulosTara()
{
    const qint64 t = taraTotal(taras());
    Label19->setText(QStringLiteral("-") + textoKg(t));
    // While communication is lost the net label keeps its message. Otherwise a gross of 25000 g
    // with a 3300 g tare shows textoKg(21700).
    if (!m_semComunicacao)
        Label22->setText(textoKg(m_bruto - t));
}

void TF_PesagemDesossaDetalhe::iniciarTaras()
{
    // With the container panel shown, the container supplies the tare and these defaults are not
    // set.
    if (pnlRecipienteIndustrial->isHidden()) {
        // The plant's default trolley until the product or the company says
        // otherwise.
        definirTaraCarretilha(3300);
        definirTaraGancheira(0);
        m_estado.tara_carretilha_produto = taraCarretilha();
        m_estado.tara_gancheira_produto = taraGancheira();
    }
    // The company's fixed tares, if any, override the defaults before the labels are drawn.
    carregarTaraFixa();
    m_bruto = 0;
    // The net label starts at minus the total tare because the gross weight starts at 0.
    Label8->setText(QStringLiteral("0.0"));
    const qint64 t = taraTotal(taras());
    Label19->setText(QStringLiteral("-") + textoKg(t));
    Label22->setText(QStringLiteral("-") + textoKg(t));
}

void TF_PesagemDesossaDetalhe::carregarTaraFixa()
{
    // Under a container the product's trolley and rack tares count as zero, and the company's
    // fixed tares are not loaded.
    if (!pnlRecipienteIndustrial->isHidden()) {
        m_estado.tara_carretilha_produto = 0;
        m_estado.tara_gancheira_produto = 0;
        return;
    }
    m_estado.tara_fixa = false;
    m_tarasEmpresa = carregarTarasEmpresa(m_ctx.linha.CODIGO_EMPRESA);
    // A company without tare parameters leaves both fields editable. One with fixed tares sets
    // them and locks the fields.
    if (m_tarasEmpresa.encontrado) {
        if (m_tarasEmpresa.tara_fixa) {
            definirTaraCarretilha(m_tarasEmpresa.tara_carretilha);
            definirTaraGancheira(m_tarasEmpresa.tara_gancheira);
        }
        m_estado.tara_fixa = m_tarasEmpresa.tara_fixa;
        NumEdit1->setEnabled(!m_estado.tara_fixa);
        edtTaraGancheira->setEnabled(!m_estado.tara_fixa);
    } else {
        NumEdit1->setEnabled(true);
        edtTaraGancheira->setEnabled(true);
    }
    // The product tares record what is in force after the company's rule has been applied.
    m_estado.tara_carretilha_produto = taraCarretilha();
    m_estado.tara_gancheira_produto = taraGancheira();
}

void TF_PesagemDesossaDetalhe::NumEdit1Exit()
{
    // A refused tare shows its message, returns focus if the field is enabled and sets v_erro. The
    // labels keep their previous values.
    if (!taraAceita(taraCarretilha())) {
        executarModal([&] { exibirMensagem(mensagemTaraCarretilhaNegativa(), 20); });
        if (NumEdit1->isEnabled())
            NumEdit1->setFocus();
        m_estado.v_erro = true;
        return;
    }
    // After a valid trolley tare, focus moves on to the product field.
    if (DBLookupComboBox1->isEnabled() && isVisible())
        Edit3->setFocus();
    atualizarRotulosTara();
}

void TF_PesagemDesossaDetalhe::edtTaraGancheiraExit()
{
    if (!taraAceita(taraGancheira())) {
        executarModal([&] { exibirMensagem(mensagemTaraGancheiraNegativa(), 20); });
        if (edtTaraGancheira->isEnabled())
            edtTaraGancheira->setFocus();
        m_estado.v_erro = true;
        return;
    }
    // The labels and Edit2 are updated only without a container. Edit2 gets the net in the
    // four-decimal format, the same text as the net label.
    if (pnlRecipienteIndustrial->isHidden()) {
        const qint64 t = taraTotal(taras());
        Label19->setText(QStringLiteral("-") + textoKg(t));
        const QString liquido = textoKg(m_bruto - t, FormatoKg::Quatro);
        if (!m_semComunicacao)
            Label22->setText(liquido);
        Edit2->setText(liquido);
    }
}

void TF_PesagemDesossaDetalhe::cbGancheiraClick()
{
    // The flag stops re-entry from calls made inside this handler. The guard clears it on every
    // exit.
    if (m_estado.alterandoGancheira)
        return;
    m_estado.alterandoGancheira = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_estado.alterandoGancheira};
    const bool marcado = cbGancheira->isChecked();
    // During traceability label reading the check is put back. setChecked does not emit clicked,
    // so this does not re-enter.
    if (m_leituraEtiquetasAberta) {
        executarModal([&] {
            exibirMensagem(tr("Está iniciado a leitura de Etiquetas da Rastreabilidade!") + QLatin1Char('\n')
                               + tr("Termine esse processo para poder alterar a gancheira!"),
                           25);
        });
        cbGancheira->setChecked(!marcado);
        return;
    }
    lblTaraGancho->setVisible(marcado);
    edtTaraGancheira->setVisible(marcado);
    // The rack's own tare (the product's, or the company's fixed one) —
    // never the trolley's.
    definirTaraGancheira(taraGancheiraDoCheckbox(marcado, m_taraGancheiraProduto, m_estado.tara_fixa,
                                                 m_tarasEmpresa.tara_gancheira, taraGancheira()));
    SpinGancheira->setEnabled(marcado);
    // Unchecking sets the rack count back to 1.
    if (!marcado)
        SpinGancheira->setValue(1);
    atualizarRotulosTara();
}

void TF_PesagemDesossaDetalhe::SpeedButton4Click(bool doBotaoOuTecla)
{
    // The reading is switched off before any tare changes, so no frame is weighed with a
    // half-changed tare.
    desligarLeitura();
    // The button toggles the rack. Checking it looks up the product's tares; an empty product or
    // one not found gives no product rack tare.
    if (cbGancheira->isChecked()) {
        cbGancheira->setChecked(false);
    } else {
        if (Panel3->isVisible() && SpinGancheira->isEnabled())
            SpinGancheira->setFocus();
        lblTaraGancho->hide();
        cbGancheira->setChecked(true);
        const QString codigo = Edit3->text().trimmed();
        const TarasProduto produto = codigo.isEmpty() ? TarasProduto{} : carregarTarasProduto(codigo);
        // nullopt tells the decision and cbGancheiraClick that the product has no rack tare of its
        // own.
        m_taraGancheiraProduto =
            produto.encontrado ? std::optional<qint64>(produto.tara_gancheira) : std::nullopt;
        m_decisaoGancheira = decidirTaraGancheiraF8(m_taraGancheiraProduto, m_estado.tara_fixa, doBotaoOuTecla,
                                                    m_tarasEmpresa.tara_gancheira);
        definirTaraGancheira(m_decisaoGancheira.tara);
        const QString aviso = m_decisaoGancheira.mensagem();
        if (!aviso.isEmpty())
            executarModal([&] { QMessageBox::information(this, tr("Informação"), aviso); });
        // The balance-beam tare shown comes from the product's record, or from the default
        // TarasProduto when there is no product code.
        definirGramas(edtTaraBalancim, produto.tara_balancim);
    }
    // Both directions finish through the rack handler and the rack-tare exit, so the labels and
    // Edit2 always follow.
    cbGancheiraClick();
    edtTaraGancheiraExit();
}

void TF_PesagemDesossaDetalhe::SpeedButton2Click(bool doBotaoOuTecla)
{
    desligarLeitura();
    // With a container, F2 goes to the container choice. With a fixed tare pressed by button or
    // key, it only informs. Otherwise it goes to the trolley tare.
    if (!pnlRecipienteIndustrial->isHidden()) {
        cmbRecipienteIndustrial->setFocus();
    } else if (m_estado.tara_fixa && doBotaoOuTecla) {
        executarModal([&] {
            QMessageBox::information(this, tr("Informação"), tr("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"));
        });
    } else {
        NumEdit1->setFocus();
    }
}

void TF_PesagemDesossaDetalhe::chkBalancimClick()
{
    bool marcado = chkBalancim->isChecked();
    // The balance beam needs a product and a registered tare above zero; failing either, the check
    // is undone with a message.
    if (marcado) {
        edtTaraBalancim->show();
        if (Edit3->text().trimmed().isEmpty()) {
            executarModal([&] { exibirMensagem(tr("É Necessário informar o produto!"), 18); });
            marcado = false;
        } else if (m_estado.vTaraBalancim <= 0) {
            executarModal([&] { exibirMensagem(tr("Produto não possui tara balancim cadastrada!"), 18); });
            marcado = false;
        } else {
            definirGramas(edtTaraBalancim, m_estado.vTaraBalancim);
        }
        if (!marcado)
            chkBalancim->setChecked(false);
    }
    // An unchecked beam has 0 g in its hidden field, so taras() and the labels leave it out.
    if (!marcado) {
        definirGramas(edtTaraBalancim, 0);
        edtTaraBalancim->hide();
    }
    atualizarRotulosTara();
}

void TF_PesagemDesossaDetalhe::habilitaPaineisTara(const QString& codigoProduto)
{
    // An empty product or "0" is not looked up and uses the default TarasProduto.
    const TarasProduto p = codigoProduto.isEmpty() || codigoProduto == QLatin1String("0")
                               ? TarasProduto{}
                               : carregarTarasProduto(codigoProduto);
    // A container is used only when the product requires one and the mode is not feLeitor.
    // Otherwise the rack panel returns and the per-rod tare is 0.
    if (p.utiliza_recipiente_industrial != 1 || formaEntrada() == feLeitor) {
        pnlRecipienteIndustrial->hide();
        pnlTaraGancheira->show();
        m_estado.vtaraVara = 0;
        return;
    }
    pnlTaraGancheira->hide();
    pnlRecipienteIndustrial->show();
    // The container list is reloaded before it becomes the combo's model.
    Q_RecipienteIndustrial.close();
    Q_RecipienteIndustrial.open();
    cmbRecipienteIndustrial->setModel(m_modeloRecipiente.get());
    // The combo shows the DESCRICAO column, or column 0 when that field is missing.
    cmbRecipienteIndustrial->setModelColumn(qMax(0, m_modeloRecipiente->colunaDoCampo(QStringLiteral("DESCRICAO"))));
    m_estado.vtaraVara = p.tara_vara;
    setTaraRecipiente();
}

void TF_PesagemDesossaDetalhe::setTaraRecipiente()
{
    const bool ativo = Q_RecipienteIndustrial.ativo() && !pnlRecipienteIndustrial->isHidden();
    std::optional<qint64> peso;
    const int linha = cmbRecipienteIndustrial->currentIndex();
    // A weight is taken only from an open list and a valid row whose PESO_G is not null; otherwise
    // it stays empty for calcularTaraRecipiente.
    if (ativo && linha >= 0 && linha < Q_RecipienteIndustrial.recordCount()) {
        const int c = Q_RecipienteIndustrial.indiceCampo(QStringLiteral("PESO_G"));
        if (c >= 0 && !Q_RecipienteIndustrial.valor(linha, c).isNull())
            peso = Q_RecipienteIndustrial.valor(linha, c).toLongLong();
    }
    const TaraRecipiente r = calcularTaraRecipiente(ativo, peso, int(nEdtVaras()), m_estado.vtaraVara);
    m_estado.vTaraTotalRecipiente = r.total;
    m_estado.vTaraTotalVara = r.varas;
    // When the calculation says so, the trolley and rack tares are zeroed so the container alone
    // counts.
    if (r.zerarCarretilhaEGancheira) {
        definirTaraCarretilha(0);
        definirTaraGancheira(0);
    }
    edtVaras->setValue(r.quantidadeVaras);
    lblTaraCarrinho->setText(textoKg(r.recipiente));
    lblTaraVara->setText(textoKg(r.varas));
    // The total label adds container and rods: 12000 g plus 1500 g shows textoKg(13500).
    lblTaraTotalRecipiente->setText(textoKg(r.recipiente + r.varas));
    atualizarRotulosTara();
}

double TF_PesagemDesossaDetalhe::nEdtVaras() const { return edtVaras->Value(); }

void TF_PesagemDesossaDetalhe::sugerirRecipiente()
{
    // A suggestion applies only while the container panel is shown and its list is open.
    if (pnlRecipienteIndustrial->isHidden() || !Q_RecipienteIndustrial.ativo())
        return;
    db::Query q(QStringLiteral("Data_Base"));
    q.setSql(sql::sugestaoRecipiente());
    q.paramByName(QStringLiteral("id_linha_producao")).setValue(m_ctx.linha.ID_LINHA_PRODUCAO);
    q.paramByName(QStringLiteral("codigo_produto")).setValue(Edit3->text().trimmed());
    q.open();
    // Without a suggestion the first container is chosen, or none when the list is empty.
    if (q.isEmpty() || q.fieldByName(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")).isNull()) {
        cmbRecipienteIndustrial->setCurrentIndex(Q_RecipienteIndustrial.isEmpty() ? -1 : 0);
        return;
    }
    // The rod count is set before the container is looked up.
    edtVaras->setValue(double(q.fieldByName(QStringLiteral("QTDE_VARA")).asInteger()));
    const QVariant id = q.fieldByName(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")).value();
    const int c = Q_RecipienteIndustrial.indiceCampo(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"));
    // Ids are compared as text. An id not in the list leaves the current selection.
    for (int i = 0; c >= 0 && i < Q_RecipienteIndustrial.recordCount(); ++i)
        if (Q_RecipienteIndustrial.valor(i, c).toString() == id.toString()) {
            cmbRecipienteIndustrial->setCurrentIndex(i);
            return;
        }
}

// ---------------------------------------------------------------------------
// Reader set-up

void TF_PesagemDesossaDetalhe::B_ConfLeitorClick()
{
    // Only a serial reader has a port to configure here.
    if (parametroPeriferico.TipoLeitor != QLatin1String("S"))
        return;
    // The port is closed while its dialog is open.
    if (ComPortLeitor->conectado())
        ComPortLeitor->fechar();
    bool aceito = false;
    executarModal([&] {
        aceito = ganchos.configurarPortaLeitor ? ganchos.configurarPortaLeitor(*this, ComPortLeitor)
                                               : TF_ConfiguracaoPortaLeitor::configurar(this, ComPortLeitor);
    });
    // Settings are saved only when the dialog is accepted. The port is reopened either way, and
    // its buffers are cleared only when it opens.
    if (aceito)
        gravarConfiguracaoPorta(ComPortLeitor, QString(), QString::fromLatin1(kArquivoConfiguracaoPorta));
    if (ComPortLeitor->abrir())
        ComPortLeitor->limparBuffers();
    // The packet is reattached and emptied, so no partial code from before the set-up joins the
    // next one.
    DataPacketLeitor->setPorta(ComPortLeitor);
    DataPacketLeitor->limpar();
}

bool TF_PesagemDesossaDetalhe::fecharBalanca()
{
    // The return value tells whether any connection was open, so the caller can reopen with
    // reabrirBalanca only in that case.
    const bool aberta = m_conexoes && m_conexoes->estado() != ConexoesBalanca::Estado::Fechada;
    if (m_conexoes)
        m_conexoes->fecharTodas();
    if (m_fila)
        m_fila->limpar();
    return aberta;
}

void TF_PesagemDesossaDetalhe::reabrirBalanca()
{
    // Reopening needs the connections, a finished start-up and a terminal with a serial port.
    if (!m_conexoes || !m_iniciada || parametroPeriferico.TerminalSemPortaSerial != 0)
        return;
    // What the scale showed before it was handed over counts for nothing.
    m_leitura.resetarEstabilidade();
    abrirBalancaSelecionada();
}

} // namespace vorta
