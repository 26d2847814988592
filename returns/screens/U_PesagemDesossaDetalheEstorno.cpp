/*
 * The reversal lookup dialog. A code from the serial reader, or one typed in manual mode, always
 * passes through the reader's entregar, so both paths are cleaned and handled one at a time before
 * processarCodigo. processarCodigo classifies the code and fills the ten detail labels from a
 * found box or traceability label, or from the totals of a hook rack. OK is enabled only after
 * such a lookup succeeds. OK copies the found label into m_resultado, or checks a rack and stores
 * its key. done clears the result on every ending other than OK.
 */
#include "U_PesagemDesossaDetalheEstorno.h"

#include "Eventos.h"
#include "LeitorCodigos.h"
#include "PacoteDados.h"
#include "PortaSerial.h"
#include "TarasPesagem.h"
#include "U_Mensagem.h"
#include "U_VORTA.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

using namespace pesagem;

namespace {

// Gives each value label a minimum width, so the details column keeps its size while its values
// are empty.
QLabel* rotuloValor(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setMinimumWidth(120);
    return l;
}

} // namespace

TF_PesagemDesossaDetalheEstorno::TF_PesagemDesossaDetalheEstorno(ContextoEstorno ctx, QString estacao,
                                                                 QWidget* parent)
    : TF_EstornoEtiqueta(QStringLiteral("chkLeitor"), QStringLiteral("chkManual"), QStringLiteral("ComPort3"),
                         QStringLiteral("ComDataPacket1"), parent),
      m_ctx(std::move(ctx)), m_estacao(std::move(estacao))
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalheEstorno"));
    // Public aliases for the base's radio buttons, under the names the rest of this dialog and its
    // callers use.
    chkLeitor = m_formaLeitor;
    chkManual = m_formaManual;

    // The port-settings button is added to the base toolbar only if the toolbar has a layout.
    // showEvent later hides it unless the station's reader is serial.
    SpeedButton3 = new QToolButton(ToolBar1);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    if (auto* barra = ToolBar1->layout())
        barra->addWidget(SpeedButton3);
    ligar(SpeedButton3, &QToolButton::clicked, this, [this] { configurarPorta(); });

    auto* linha = new QHBoxLayout;
    m_lblEtiqueta = new QLabel(Panel_Cliente);
    edtEtiqueta = new QLineEdit(Panel_Cliente);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    linha->addWidget(m_lblEtiqueta);
    linha->addWidget(edtEtiqueta, 1);
    corpo()->addLayout(linha);

    Label4 = rotuloValor(Panel_Cliente, "Label4");
    Label18 = rotuloValor(Panel_Cliente, "Label18");
    Label6 = rotuloValor(Panel_Cliente, "Label6");
    Label8 = rotuloValor(Panel_Cliente, "Label8");
    Label10 = rotuloValor(Panel_Cliente, "Label10");
    Label14 = rotuloValor(Panel_Cliente, "Label14");
    Label15 = rotuloValor(Panel_Cliente, "Label15");
    Label16 = rotuloValor(Panel_Cliente, "Label16");
    Label20 = rotuloValor(Panel_Cliente, "Label20");
    Label22 = rotuloValor(Panel_Cliente, "Label22");
    montarDetalhes({Label4, Label18, Label6, Label8, Label10, Label14, Label15, Label16, Label20, Label22});

    ComPort3 = m_leitor->porta();
    ComDataPacket1 = m_leitor->pacote();
    // Each cleaned code arrives here. The previous label's details and the edit are cleared first,
    // so a code that is not found leaves nothing OK could confirm. DadosEntrada holds the code
    // only while it is being processed.
    m_leitor->aoLer = [this](const QString& codigo) {
        limparDetalhes();
        DadosEntrada = codigo;
        processarCodigo(DadosEntrada);
        DadosEntrada.clear();
    };

    // Both radio handlers run through executarProtegido, so an exception thrown while switching
    // mode reaches the dialog's handler instead of leaving the signal.
    connect(chkLeitor, &QRadioButton::clicked, this, [this] { executarProtegido(this, [this] { modoLeitor(); }); });
    connect(chkManual, &QRadioButton::clicked, this, [this] { executarProtegido(this, [this] { modoManual(); }); });
    connect(edtEtiqueta, &QLineEdit::editingFinished, this, [this] {
        // Leaving the edit in manual mode with a text processes it; the
        // handler empties the edit, so a second signal finds nothing.
        if (!chkManual->isChecked() || m_leitor->ocupado())
            return;
        // The text is copied before delivery, because limparDetalhes empties the edit (with its
        // signals blocked) before the code is processed.
        const QString texto = edtEtiqueta->text();
        if (!texto.trimmed().isEmpty())
            executarProtegido(this, [&] { ComDataPacket1Packet(texto); });
    });

    // Captions are set first, then the details are cleared. OK starts disabled until a label or
    // rack is found.
    traduzir();
    limparDetalhes();
    SpeedButton2->setEnabled(false);
}

void TF_PesagemDesossaDetalheEstorno::traduzir()
{
    traduzirComum(tr("Informe o Número da Etiqueta...."),
                  {tr("Produto:"), tr("Lote:"), tr("Data Produção:"), tr("Quantidade:"), tr("Nº Série:"),
                   tr("Peso Bruto:"), tr("Tara:"), tr("Peso Líquido:"), tr("Usuário:"), tr("Etiqueta:")});
    SpeedButton3->setText(tr("<F8> Configurar"));
    m_lblEtiqueta->setText(tr("Etiqueta"));
}

void TF_PesagemDesossaDetalheEstorno::showEvent(QShowEvent* e)
{
    TFilter5::showEvent(e);
    // m_iniciado limits the set-up to the first showing, so showing the dialog again neither
    // rereads the station nor reopens the reader.
    if (m_iniciado)
        return;
    m_iniciado = true;
    // Every showing starts unconfirmed: only this dialog's OK confirms.
    m_resultado = ResultadoDialogoEstorno{};
    executarProtegido(this, [this] {
        // With carregarEstacao false, the record assigned to parametroPeriferico beforehand is
        // used unchanged.
        if (carregarEstacao)
            parametroPeriferico = carregarParametrizacaoPeriferico(int(m_ctx.codigoEmpresa), m_estacao);
        const bool serial = parametroPeriferico.TipoLeitor == QLatin1String("S");
        SpeedButton3->setVisible(serial);
        // The reversal reader's codes end with CR LF, whatever the
        // station's stop text says.
        if (serial)
            m_leitor->abrir(parametroPeriferico, QStringLiteral("\r\n"));
        limparDetalhes();
        // modoLeitor runs in every case. For a station without a serial reader, the reader radio
        // is then disabled, and manual mode takes over with the focus on the edit.
        modoLeitor();
        if (!serial) {
            chkLeitor->setEnabled(false);
            chkManual->setChecked(true);
            modoManual();
            edtEtiqueta->setFocus();
        } else {
            chkLeitor->setChecked(true);
            chkLeitor->setFocus();
        }
        // OK is disabled again after the mode switches have cleared the details, because nothing
        // has been found yet.
        SpeedButton2->setEnabled(false);
    });
}

void TF_PesagemDesossaDetalheEstorno::modoLeitor()
{
    // In reader mode the edit only displays codes: it is read-only and has the button colour. The
    // editingFinished handler also refuses to act unless chkManual is checked.
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(QStringLiteral("background-color: palette(button);"));
    destacarForma(chkLeitor);
    limparDetalhes();
}

void TF_PesagemDesossaDetalheEstorno::modoManual()
{
    edtEtiqueta->setReadOnly(false);
    edtEtiqueta->setStyleSheet(QStringLiteral("background-color: white;"));
    destacarForma(chkManual);
    limparDetalhes();
}

void TF_PesagemDesossaDetalheEstorno::limparDetalhes()
{
    // Text values are blanked and the three weights show 0.0. The edit is cleared with its signals
    // blocked, then the previous blocking state is restored, so a caller that had blocked them
    // keeps them blocked.
    for (QLabel* l : {Label4, Label18, Label6, Label8, Label10, Label20, Label22})
        l->clear();
    for (QLabel* l : {Label14, Label15, Label16})
        l->setText(QStringLiteral("0.0"));
    const bool bloqueado = edtEtiqueta->signalsBlocked();
    edtEtiqueta->blockSignals(true);
    edtEtiqueta->clear();
    edtEtiqueta->blockSignals(bloqueado);
    // Dropping both the found label and the rack key stops OK from confirming details that are no
    // longer shown.
    m_encontrada.reset();
    m_etiquetaGancheira.clear();
}

void TF_PesagemDesossaDetalheEstorno::recusar(const QString& texto)
{
    // The message form plays the error sound as it shows.
    exibirMensagem(texto, 27);
}

void TF_PesagemDesossaDetalheEstorno::ComDataPacket1Packet(const QString& texto)
{
    // One code at a time: a code that arrives while one is processed (or
    // while its message is up) is dropped, as the reader's buffers are.
    m_leitor->entregar(texto);
}

void TF_PesagemDesossaDetalheEstorno::processarCodigo(const QString& codigo)
{
    if (codigo.isEmpty())
        return;
    // OK is disabled before the lookup, so an ignored or refused code leaves it disabled.
    SpeedButton2->setEnabled(false);
    // The classification uses the code and the context. An Ignorado code returns silently and
    // leaves the details cleared by the reader callback.
    const CodigoEstorno c = classificarCodigoEstorno(codigo, m_ctx);
    switch (c.tipo) {
    case CodigoEstorno::Tipo::Ignorado:
        return;
    case CodigoEstorno::Tipo::Invalido:
        recusar(mensagens::etiquetaNaoEncontrada());
        return;
    // A rack shows totals over its labels. It has no lot or serial number, and the read code
    // itself is shown as the label. Only the rack key is kept; m_encontrada stays empty.
    case CodigoEstorno::Tipo::Gancheira: {
        const std::optional<TotaisGancheira> t = localizarGancheira(c.chave, m_ctx);
        if (!t) {
            recusar(mensagens::etiquetaNaoEncontrada());
            return;
        }
        Label4->setText(t->codigoProduto + QStringLiteral(" - ") + t->descricao);
        Label18->clear();
        Label6->setText(t->dataCriacao.toString(QStringLiteral("dd/MM/yyyy")));
        // The quantity is zero-padded to four digits; for example, 7 shows as 0007.
        Label8->setText(QStringLiteral("%1").arg(t->quantidade, 4, 10, QLatin1Char('0')));
        Label10->clear();
        Label14->setText(textoKg(t->pesoBruto));
        Label15->setText(textoKg(t->taraTotal));
        Label16->setText(textoKg(t->pesoLiquido));
        Label20->setText(usuarioAtual());
        Label22->setText(codigo);
        m_etiquetaGancheira = c.chave;
        SpeedButton2->setEnabled(true);
        return;
    }
    // A box label that belongs to a rack is refused with that rack's message, so it can be
    // reversed only together with the whole rack. Any other box label falls through and is looked
    // up the way a traceability label is.
    case CodigoEstorno::Tipo::Caixa:
        if (const std::optional<QString> g = gancheiraDaCaixa(c.chave, m_ctx)) {
            recusar(mensagens::etiquetaNaGancheira(*g));
            return;
        }
        [[fallthrough]];
    case CodigoEstorno::Tipo::Rastreabilidade: {
        const std::optional<TEtiqueta> e = localizarEtiqueta(c.tipo, c.chave, m_ctx);
        if (!e) {
            recusar(mensagens::etiquetaNaoEncontrada());
            return;
        }
        m_encontrada = e;
        Label4->setText(e->codigoProduto + QStringLiteral(" - ") + e->descricaoProduto);
        Label18->setText(e->numeroLote);
        Label6->setText(e->dataProducao.toString(QStringLiteral("dd/MM/yyyy")));
        // The quantity is converted to a whole number before the same four-digit padding.
        Label8->setText(QStringLiteral("%1").arg(qint64(e->quantidade), 4, 10, QLatin1Char('0')));
        Label10->setText(e->numeroCaixa);
        Label14->setText(textoKg(e->pesoBruto));
        Label15->setText(textoKg(e->taraTotal));
        Label16->setText(textoKg(e->peso));
        Label20->setText(usuarioAtual());
        Label22->setText(e->CodigoBarras);
        SpeedButton2->setEnabled(true);
        return;
    }
    }
}

void TF_PesagemDesossaDetalheEstorno::SpeedButton2Click()
{
    // Confirmation needs the details of a found label or rack on show.
    if (!SpeedButton2->isEnabled() || m_leitor->ocupado())
        return;
    // The reader is closed before the result is written, so no delivered code can change the
    // details while the dialog ends.
    fecharLeitor();
    // An empty rack key means a box or traceability label is on show. Without m_encontrada there
    // is nothing to confirm, and the dialog stays open.
    if (m_etiquetaGancheira.isEmpty()) {
        if (!m_encontrada)
            return;
        m_resultado.confirmado = true;
        m_resultado.etiqueta = *m_encontrada;
        // The copy handed back carries its own confirmation flag, which is set only here.
        m_resultado.etiqueta.ConfimadoEstorno = true;
        TFilter5::SpeedButton2Click();
        return;
    }
    // A rack: checked here (the dialog stays open on a refusal) and reversed
    // by the screen once no dialog is open, every label or none.
    const QString recusa = verificarGancheira(m_etiquetaGancheira, m_ctx);
    if (!recusa.isEmpty()) {
        recusar(recusa);
        return;
    }
    // For a rack only the key is returned and confirmado stays false. The screen tells a rack from
    // a label by whether gancheira is non-empty.
    m_resultado.gancheira = m_etiquetaGancheira;
    TFilter5::SpeedButton2Click();
}

void TF_PesagemDesossaDetalheEstorno::SpeedButton1Click()
{
    fecharLeitor();
    // Cleared here and again in done, so Cancel leaves the result unconfirmed whichever path
    // closes the dialog.
    m_resultado.confirmado = false;
    m_resultado.gancheira.clear();
    TFilter5::SpeedButton1Click();
}

void TF_PesagemDesossaDetalheEstorno::done(int r)
{
    // Any way out but OK leaves nothing confirmed.
    if (r != mrOk) {
        m_resultado.confirmado = false;
        m_resultado.gancheira.clear();
    }
    TF_EstornoEtiqueta::done(r);
}

void TF_PesagemDesossaDetalheEstorno::closeEvent(QCloseEvent* e)
{
    // A window close also releases the reader. fecharLeitor acts only while the port is connected,
    // so this repeats harmlessly after done.
    fecharLeitor();
    TFilter5::closeEvent(e);
}

bool TF_PesagemDesossaDetalheEstorno::FormKeyPress(QKeyEvent* tecla, QWidget* foco)
{
    // Only keys without modifiers are handled here: F5 and F4 act as OK and Cancel, F8 opens the
    // port settings and F9 is taken. Every other key goes to the base form.
    if (tecla->modifiers() == Qt::NoModifier) {
        switch (tecla->key()) {
        case Qt::Key_F5:
            if (SpeedButton2->isEnabled())
                SpeedButton2Click();
            return true;
        case Qt::Key_F4:
            SpeedButton1Click();
            return true;
        case Qt::Key_F8:
            // The port settings, as the button says; confirming is OK's alone.
            if (SpeedButton3->isVisible())
                configurarPorta();
            return true;
        case Qt::Key_F9:
            // F9 is consumed with no action, so the base form never receives it.
            return true;
        default:
            break;
        }
    }
    return TFilter5::FormKeyPress(tecla, foco);
}

void TF_PesagemDesossaDetalheEstorno::configurarPorta()
{
    // When no settings function was handed in, both the button and F8 do nothing.
    if (configurarPortaLeitor)
        configurarPortaLeitor(this, ComPort3);
}

} // namespace vorta
