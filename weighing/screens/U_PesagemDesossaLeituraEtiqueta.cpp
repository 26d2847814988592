/*
 * Builds and runs the dialog that collects the labels of one rack: a manual code field with its
 * F12 box, a two-column grid of accepted labels and three large-digit counters. A typed code is
 * read when the field loses the focus: the event filter sends it to the screen's
 * lerCodigoBarraAcumulado callback. Acceptance is seen as a new row, added through
 * adicionarEtiqueta to m_leitura, the grid and the counters. OK reads a pending code first and
 * then asks m_leitura whether closing is refused. m_lendo keeps a read from starting inside
 * another one or while the focus is being removed.
 */
#include "U_PesagemDesossaLeituraEtiqueta.h"

#include "Eventos.h"
#include "U_Mensagem.h"
#include "Visual.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vorta {

namespace {

// One counter of the summary; "000" stays shown only until AtualizaResumoEtiquetas writes the real
// values.
QLabel* digitosGrandes(QWidget* pai, const QString& nome)
{
    auto* l = new QLabel(QStringLiteral("000"), pai);
    l->setObjectName(nome);
    l->setFont(visual::fonteNegrito(36));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Upper case as typed, as the plant's edit with CharCase upper.
class ValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place and always accepts, so no character is refused, only its case is
    // changed.
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

} // namespace

TF_PesagemDesossaLeituraEtiqueta::TF_PesagemDesossaLeituraEtiqueta(QWidget* parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaLeituraEtiqueta"));
    // On top of the weighing screen and every other window, no border icons
    // (no close box: OK and Cancela are the ways out), not modal.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    setResult(mrNone);

    auto* cliente = new QVBoxLayout(Panel_Cliente);

    auto* manual = new QHBoxLayout;
    cbCodBarManual = new QCheckBox(Panel_Cliente);
    cbCodBarManual->setObjectName(QStringLiteral("cbCodBarManual"));
    m_rotuloManual = new QLabel(Panel_Cliente);
    edtCodBarManual = new QLineEdit(Panel_Cliente);
    edtCodBarManual->setObjectName(QStringLiteral("edtCodBarManual"));
    edtCodBarManual->setValidator(new ValidadorMaiusculas(edtCodBarManual));
    edtCodBarManual->setEnabled(false);
    // The field's focus-out is what triggers its read (see eventFilter).
    edtCodBarManual->installEventFilter(this);
    m_rotuloManual->setBuddy(edtCodBarManual);
    manual->addWidget(cbCodBarManual);
    manual->addWidget(m_rotuloManual);
    manual->addWidget(edtCodBarManual, 1);
    cliente->addLayout(manual);

    // Two columns, the label's number and its code; rows are added only by adicionarEtiqueta.
    m_modelo = new QStandardItemModel(0, 2, this);
    gridEtiquetas = new QTableView(Panel_Cliente);
    gridEtiquetas->setObjectName(QStringLiteral("gridEtiquetas"));
    gridEtiquetas->setModel(m_modelo);
    gridEtiquetas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridEtiquetas->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridEtiquetas->setSelectionMode(QAbstractItemView::SingleSelection);
    gridEtiquetas->verticalHeader()->hide();
    gridEtiquetas->horizontalHeader()->setStretchLastSection(true);
    cliente->addWidget(gridEtiquetas, 1);

    auto* resumo = new QGridLayout;
    m_tituloGancheira = new QLabel(Panel_Cliente);
    m_tituloLidas = new QLabel(Panel_Cliente);
    m_tituloRestantes = new QLabel(Panel_Cliente);
    lblGancheira = digitosGrandes(Panel_Cliente, QStringLiteral("lblGancheira"));
    lblLidas = digitosGrandes(Panel_Cliente, QStringLiteral("lblLidas"));
    lblRestantes = digitosGrandes(Panel_Cliente, QStringLiteral("lblRestantes"));
    // Titles go in row 0 and the big digits in row 1 beneath them, one column per counter.
    int coluna = 0;
    for (QLabel* t : {m_tituloGancheira, m_tituloLidas, m_tituloRestantes}) {
        t->setAlignment(Qt::AlignCenter);
        t->setFont(visual::fonteNegrito(12));
        resumo->addWidget(t, 0, coluna++);
    }
    coluna = 0;
    for (QLabel* d : {lblGancheira, lblLidas, lblRestantes})
        resumo->addWidget(d, 1, coluna++);
    cliente->addLayout(resumo);

    ligar(cbCodBarManual, &QCheckBox::clicked, this, [this] { cbCodBarManualClick(); });

    resize(520, 460);
    // Last, because traduzir and the summary need the model and every label already created.
    traduzir();
    AtualizaResumoEtiquetas();
}

TF_PesagemDesossaLeituraEtiqueta::~TF_PesagemDesossaLeituraEtiqueta()
{
    edtCodBarManual->removeEventFilter(this);
}

bool TF_PesagemDesossaLeituraEtiqueta::leitorForcado() const
{
    // An unset callback counts as false rather than being called.
    return tela.leituraManual && tela.leitorTeclado && tela.leituraManual() && tela.leitorTeclado();
}

void TF_PesagemDesossaLeituraEtiqueta::showEvent(QShowEvent* e)
{
    TFilter5::showEvent(e);
    // Open again: no result until OK or Cancela.
    setResult(mrNone);
    // Centred on the dialog's own screen, or on the primary one while it has none.
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    // A keyboard reader types into the manual field: manual input is on and
    // can't be switched off.
    if (leitorForcado()) {
        cbCodBarManual->setChecked(true);
        // Called by hand because setChecked does not emit clicked: this enables the field and
        // gives it the focus.
        cbCodBarManualClick();
        cbCodBarManual->setEnabled(false);
    } else {
        cbCodBarManual->setEnabled(true);
    }
}

void TF_PesagemDesossaLeituraEtiqueta::cbCodBarManualClick()
{
    const bool marcado = cbCodBarManual->isChecked();
    // Cleared before it loses the focus: switching manual input off does
    // not read a half-typed code.
    if (!marcado)
        edtCodBarManual->clear();
    edtCodBarManual->setEnabled(marcado);
    if (marcado)
        edtCodBarManual->setFocus();
}

void TF_PesagemDesossaLeituraEtiqueta::edtCodBarManualExit()
{
    const QString codigo = edtCodBarManual->text().trimmed();
    // Nothing is read for an empty code, during a read already running, or without the screen's
    // callback.
    if (codigo.isEmpty() || m_lendo || !tela.lerCodigoBarraAcumulado)
        return;
    m_lendo = true;
    // Resets m_lendo on every way out, also when the callback throws.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_lendo};
    // The callback returns nothing, so acceptance is judged by the read count: an accepted code
    // passes through adicionarEtiqueta and raises lidas by one.
    const int antes = m_leitura.lidas();
    tela.lerCodigoBarraAcumulado(codigo);
    // Not accepted: the code stays for the operator to correct.
    if (m_leitura.lidas() == antes)
        return;
    edtCodBarManual->clear();
    // The focus goes back to the field only for a keyboard reader, which types the next code
    // there.
    if (edtCodBarManual->isEnabled() && cbCodBarManual->isChecked() && tela.leitorTeclado && tela.leitorTeclado())
        edtCodBarManual->setFocus();
}

int TF_PesagemDesossaLeituraEtiqueta::adicionarEtiqueta(const pesagem::EtiquetaGancheira& etiqueta)
{
    const int id = m_leitura.adicionar(etiqueta);
    // The row shows the code as stored by m_leitura, not the argument as passed.
    const pesagem::EtiquetaGancheira& e = m_leitura.etiquetas().constLast();
    auto* ordem = new QStandardItem(QString::number(id));
    ordem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_modelo->appendRow({ordem, new QStandardItem(e.codbarEtiqueta)});
    gridEtiquetas->scrollToBottom();
    AtualizaResumoEtiquetas();
    return id;
}

void TF_PesagemDesossaLeituraEtiqueta::AtualizaResumoEtiquetas()
{
    // The three counters arrive as ready-made text from m_leitura.
    const pesagem::ResumoGancheira r = m_leitura.resumo();
    lblGancheira->setText(r.gancheira);
    lblLidas->setText(r.lidas);
    lblRestantes->setText(r.restantes);
}

void TF_PesagemDesossaLeituraEtiqueta::mostrarMensagem(const QString& texto, int tamanhoFonte)
{
    const std::function<void()> mostrar = [&] { exibirMensagem(texto, tamanhoFonte); };
    if (tela.executarModal)
        tela.executarModal(mostrar);
    else
        mostrar();
}

void TF_PesagemDesossaLeituraEtiqueta::SpeedButton2Click()
{
    // A code typed and not yet left is read first, as leaving the field for
    // the button would; leaving it then reads nothing again.
    if (focusWidget() == edtCodBarManual)
        edtCodBarManualExit();
    // Raised while the focus is removed, so the focus-out this causes does not read the field
    // again.
    m_lendo = true;
    removerFoco();
    m_lendo = false;
    // A text here means the labels read so far do not allow OK; the dialog stays open with its
    // result still mrNone.
    if (const std::optional<QString> recusa = m_leitura.recusaOk()) {
        mostrarMensagem(*recusa, 20);
        return;
    }
    TFilter5::SpeedButton2Click();
}

void TF_PesagemDesossaLeituraEtiqueta::SpeedButton1Click()
{
    // Emptied first, so the focus-out caused by closing finds no code and reads nothing.
    edtCodBarManual->clear();
    TFilter5::SpeedButton1Click();
}

void TF_PesagemDesossaLeituraEtiqueta::reject()
{
    // Esc, the window's close command, Alt+F4: only OK or Cancela close it.
    if (result() == mrNone) {
        mostrarMensagem(pesagem::LeituraGancheira::mensagemFechamentoRecusado(), 20);
        return;
    }
    TFilter5::reject();
}

bool TF_PesagemDesossaLeituraEtiqueta::FormKeyPress(QKeyEvent* tecla, QWidget* foco)
{
    // Esc is no way out either; it does nothing here.
    if (teclaEsc(tecla))
        return true;
    // Only a bare F12; with any modifier the key goes on to TFilter5.
    if (tecla->key() == Qt::Key_F12 && tecla->modifiers() == Qt::NoModifier) {
        // F12 is the box's own shortcut: not while manual input is forced.
        if (cbCodBarManual->isEnabled()) {
            cbCodBarManual->setChecked(!cbCodBarManual->isChecked());
            executarProtegido(this, [this] { cbCodBarManualClick(); });
        }
        return true;
    }
    return TFilter5::FormKeyPress(tecla, foco);
}

bool TF_PesagemDesossaLeituraEtiqueta::eventFilter(QObject* objeto, QEvent* evento)
{
    // Every focus-out of the field triggers a read; the event still goes on to TFilter5, whose
    // answer is returned.
    if (objeto == edtCodBarManual && evento->type() == QEvent::FocusOut)
        executarProtegido(this, [this] { edtCodBarManualExit(); });
    return TFilter5::eventFilter(objeto, evento);
}

void TF_PesagemDesossaLeituraEtiqueta::changeEvent(QEvent* e)
{
    // Texts are set again before the base class sees the change.
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    TFilter5::changeEvent(e);
}

void TF_PesagemDesossaLeituraEtiqueta::traduzir()
{
    setWindowTitle(tr("Etiquetas Lidas"));
    cbCodBarManual->setText(tr("F12 - Manual "));
    m_rotuloManual->setText(tr("Etiqueta Manual"));
    // The header labels live on the model, so each translation sets them again.
    m_modelo->setHorizontalHeaderLabels({tr("Ordem"), tr("Código de Barras")});
    m_tituloGancheira->setText(tr("Gancheira"));
    m_tituloLidas->setText(tr("Lidas"));
    m_tituloRestantes->setText(tr("Restantes"));
}

} // namespace vorta
