/*
 * Runs the dialog that reverses a recorded return. The constructor adds the option pair, the code
 * field with its search button and the detail labels to the base body, and routes each click
 * through executarProtegido. On first show, the station's reader type picks the input mode and the
 * reader is opened. Every way of choosing a return (newest, read code, typed code, search) goes
 * through carregarRetornos, and mostrar then shows m_selecionado, enabling OK only while a return
 * is selected. OK re-selects by the field's code, calls estornarRetorno, reports the result,
 * closes the reader and hands over to the base; m_executando blocks reentry while it runs.
 */
#include "U_PesagemDesossaRetornoEstorno.h"

#include "Eventos.h"
#include "LeitorCodigos.h"
#include "PacoteDados.h"
#include "PortaSerial.h"
#include "TarasPesagem.h"
#include "U_ImpressaoEtiquetasMensagem.h"
#include "U_Mensagem.h"
#include "Visual.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

using namespace pesagem;

TF_PesagemDesossaRetornoEstorno::TF_PesagemDesossaRetornoEstorno(ContextoEstorno ctx, TParametrizacaoPeriferico parametro,
                                                                 QWidget* parent)
    : TF_EstornoEtiqueta(QStringLiteral("rdbEntradaLeitor"), QStringLiteral("rdbEntradaManual"), QStringLiteral("ComPort"),
                         QStringLiteral("ComDataPacket"), parent),
      m_ctx(std::move(ctx)), m_parametro(std::move(parametro))
{
    setObjectName(QStringLiteral("F_PesagemDesossaRetornoEstorno"));
    // The base creates the two input-mode buttons under the object names passed above; they are
    // exposed here under the screen's own names.
    rdbEntradaLeitor = m_formaLeitor;
    rdbEntradaManual = m_formaManual;
    auto* v = corpo();

    // The two options are a group of their own, apart from the input mode.
    auto* opcoes = new QWidget(Panel_Cliente);
    auto* o = new QHBoxLayout(opcoes);
    o->setContentsMargins(0, 0, 0, 0);
    rdbUltimaPesagem = new QRadioButton(opcoes);
    rdbUltimaPesagem->setObjectName(QStringLiteral("rdbUltimaPesagem"));
    rdbEtiqueta = new QRadioButton(opcoes);
    rdbEtiqueta->setObjectName(QStringLiteral("rdbEtiqueta"));
    o->addWidget(rdbUltimaPesagem);
    o->addWidget(rdbEtiqueta);
    v->addWidget(opcoes);

    auto* linha = new QHBoxLayout;
    edtEtiqueta = new QLineEdit(Panel_Cliente);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    btnPesquisar = new QToolButton(Panel_Cliente);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setText(QStringLiteral("..."));
    btnPesquisar->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(edtEtiqueta, 1);
    linha->addWidget(btnPesquisar);
    v->addLayout(linha);

    lblProduto = new QLabel(Panel_Cliente);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    lblDataProducao = new QLabel(Panel_Cliente);
    lblDataProducao->setObjectName(QStringLiteral("lblDataProducao"));
    lblDataValidade = new QLabel(Panel_Cliente);
    lblDataValidade->setObjectName(QStringLiteral("lblDataValidade"));
    lblPecas = new QLabel(Panel_Cliente);
    lblPecas->setObjectName(QStringLiteral("lblPecas"));
    lblPeso = new QLabel(Panel_Cliente);
    lblPeso->setObjectName(QStringLiteral("lblPeso"));
    montarDetalhes({lblProduto, lblDataProducao, lblDataValidade, lblPecas, lblPeso});

    // The dialog's port and packet are the reader's own, and every code the reader delivers comes
    // back through aoLer to lerCodigo.
    ComPort = m_leitor->porta();
    ComDataPacket = m_leitor->pacote();
    m_leitor->aoLer = [this](const QString& codigo) { lerCodigo(codigo); };
    connect(rdbEntradaLeitor, &QRadioButton::clicked, this,
            [this] { executarProtegido(this, [this] { rdbEntradaLeitorClick(); }); });
    connect(rdbEntradaManual, &QRadioButton::clicked, this,
            [this] { executarProtegido(this, [this] { rdbEntradaManualClick(); }); });
    connect(rdbUltimaPesagem, &QRadioButton::clicked, this,
            [this] { executarProtegido(this, [this] { rdbUltimaPesagemClick(); }); });
    connect(rdbEtiqueta, &QRadioButton::clicked, this, [this] { executarProtegido(this, [this] { rdbEtiquetaClick(); }); });
    // The lookup is skipped while the field is read-only, when lerCodigo or carregarRetornos fill
    // it themselves, and while OK runs, so focus changes during OK do not reload the selection.
    connect(edtEtiqueta, &QLineEdit::editingFinished, this, [this] {
        if (!edtEtiqueta->isReadOnly() && !m_executando)
            executarProtegido(this, [this] { edtEtiquetaExit(); });
    });
    // The button is enabled only in manual label mode (rdbEtiquetaClick), and it runs the same
    // lookup as leaving the field.
    connect(btnPesquisar, &QToolButton::clicked, this, [this] { executarProtegido(this, [this] { edtEtiquetaExit(); }); });
    traduzir();
    // With nothing selected yet, this blanks the labels and disables OK.
    mostrar();
}

void TF_PesagemDesossaRetornoEstorno::traduzir()
{
    traduzirComum(tr("Estorno Pesagem"), {tr("Produto:"), tr("Data Produção:"), tr("Data Validade:"),
                                          tr("Peças Etiqueta:"), tr("Peso Etiqueta:")});
    rdbUltimaPesagem->setText(tr("<F2> Última Pesagem"));
    rdbEtiqueta->setText(tr("<F3> Etiqueta"));
}

void TF_PesagemDesossaRetornoEstorno::showEvent(QShowEvent* e)
{
    TFilter5::showEvent(e);
    // The setup runs only on the first show; later shows keep the mode the operator chose.
    if (m_iniciado)
        return;
    m_iniciado = true;
    executarProtegido(this, [this] {
        // A reader type of "L" disables reader input and starts in manual mode; any other value
        // starts with the reader. The reader is opened only after the mode is set.
        if (m_parametro.TipoLeitor != QLatin1String("L")) {
            rdbEntradaLeitor->setEnabled(true);
            rdbEntradaLeitor->setChecked(true);
            rdbEntradaLeitor->setFocus();
            rdbEntradaLeitorClick();
        } else {
            rdbEntradaLeitor->setEnabled(false);
            rdbEntradaManual->setChecked(true);
            rdbEntradaManual->setFocus();
            rdbEntradaManualClick();
        }
        m_leitor->abrir(m_parametro);
    });
}

void TF_PesagemDesossaRetornoEstorno::mostrar()
{
    const bool tem = m_selecionado.has_value();
    lblProduto->setText(tem ? m_selecionado->descricaoProduto : QString());
    lblDataProducao->setText(tem ? m_selecionado->dataProducao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    lblDataValidade->setText(tem ? m_selecionado->dataValidade.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    // Pieces use the English locale, so 1234 shows as "1,234".
    lblPecas->setText(tem ? QLocale(QLocale::English).toString(m_selecionado->qtdePecasRetorno) : QString());
    lblPeso->setText(tem ? textoKg(m_selecionado->pesoRetorno, FormatoKg::Milhares) : QString());
    // OK is usable only while a return is selected.
    SpeedButton2->setEnabled(tem);
}

QString TF_PesagemDesossaRetornoEstorno::carregarRetornos(const QString& codigo)
{
    // Resetting first means an unmatched code leaves nothing selected: the labels go blank, OK is
    // disabled and an empty string is returned, without any message.
    m_selecionado.reset();
    const QList<RetornoOrdem> retornos = pesagem::carregarRetornos(m_ctx.idOrdemProducao, m_ctx);
    // The not-found box appears only when the order has no returns at all.
    if (retornos.isEmpty()) {
        mostrar();
        mensagemNaoEncontrado(mensagens::retornoSemRetornos());
        return QString();
    }
    if (codigo.isEmpty()) {
        m_selecionado = retornos.first();
    } else {
        // With duplicate box numbers, the first match, the newest, wins. Example: boxes
        // "0012","0011" and code "0011" select the second and return "0011"; code "0099" selects
        // none.
        for (const RetornoOrdem& r : retornos)
            if (r.numeroCaixa == codigo) {
                m_selecionado = r;
                break;
            }
    }
    mostrar();
    return m_selecionado ? m_selecionado->numeroCaixa : QString();
}

void TF_PesagemDesossaRetornoEstorno::rdbEntradaLeitorClick()
{
    edtEtiqueta->clear();
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(QStringLiteral("background-color: white;"));
    destacarForma(rdbEntradaLeitor);
    // OK is disabled here, but the rdbUltimaPesagemClick call below re-enables it through mostrar
    // if the order has a return.
    SpeedButton2->setEnabled(false);
    // In reader mode the option pair stays disabled, and the newest return stays proposed until a
    // read replaces it.
    rdbUltimaPesagem->setEnabled(false);
    rdbEtiqueta->setEnabled(false);
    // The newest return is proposed until a label is read.
    rdbUltimaPesagemClick();
}

void TF_PesagemDesossaRetornoEstorno::rdbEntradaManualClick()
{
    edtEtiqueta->setReadOnly(false);
    destacarForma(rdbEntradaManual);
    SpeedButton2->setEnabled(false);
    rdbUltimaPesagem->setEnabled(true);
    rdbEtiqueta->setEnabled(true);
    // Manual mode always starts on the newest return.
    rdbUltimaPesagem->setChecked(true);
    rdbUltimaPesagemClick();
}

void TF_PesagemDesossaRetornoEstorno::rdbUltimaPesagemClick()
{
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(QStringLiteral("background-color: palette(button);"));
    btnPesquisar->setEnabled(false);
    // The field shows the newest return's box number, or is emptied when the order has none.
    edtEtiqueta->setText(carregarRetornos());
}

void TF_PesagemDesossaRetornoEstorno::rdbEtiquetaClick()
{
    edtEtiqueta->clear();
    m_selecionado.reset();
    mostrar();
    // In reader mode the field stays read-only and grey, waiting for a read. Only manual mode lets
    // the operator type and search.
    const bool manual = rdbEntradaManual->isChecked();
    edtEtiqueta->setReadOnly(!manual);
    edtEtiqueta->setStyleSheet(manual ? QStringLiteral("background-color: white;")
                                      : QStringLiteral("background-color: palette(button);"));
    btnPesquisar->setEnabled(manual);
    edtEtiqueta->setFocus();
}

void TF_PesagemDesossaRetornoEstorno::pacoteLeitor(const QString& texto) { m_leitor->entregar(texto); }

void TF_PesagemDesossaRetornoEstorno::lerCodigo(const QString& codigo)
{
    // Reads arriving while OK runs are dropped.
    if (m_executando)
        return;
    edtEtiqueta->setText(codigo);
    // The lookup is called directly because the field may be read-only, which would stop the
    // editingFinished path.
    edtEtiquetaExit();
    focusNextChild();
}

void TF_PesagemDesossaRetornoEstorno::edtEtiquetaExit()
{
    QString codigo = edtEtiqueta->text().trimmed();
    if (codigo.isEmpty())
        return;
    // Only manually typed codes shorter than 16 characters are normalized against the connection,
    // and the field shows the result. Read codes and longer codes are used as they are.
    if (rdbEntradaManual->isChecked() && codigo.size() < 16) {
        codigo = normalizarCodigoManual(m_ctx.conexao, codigo);
        edtEtiqueta->setText(codigo);
    }
    carregarRetornos(codigo);
}

void TF_PesagemDesossaRetornoEstorno::SpeedButton2Click()
{
    // F5 reaches this method directly, so a disabled OK and a second press during a run are both
    // ignored here.
    if (m_executando || !SpeedButton2->isEnabled())
        return;
    // m_executando is restored on every way out, exceptions included.
    const QScopedValueRollback<bool> executando(m_executando, true);
    const QString codigo = edtEtiqueta->text().trimmed();
    if (codigo.isEmpty()) {
        mensagem(mensagens::retornoEtiquetaNaoInformada());
    } else if (!carregarRetornos(codigo).isEmpty() && m_selecionado) {
        // Checked again inside the transaction, under the locks.
        const ResultadoEstorno r = estornarRetorno(m_selecionado->idEntradaDesossaRetorno, m_ctx);
        // m_estornou and aposEstorno follow only a committed reversal. A failure with an empty
        // message shows nothing.
        if (r.estornado()) {
            m_estornou = true;
            mensagem(r.mensagem);
            if (aposEstorno)
                aposEstorno();
        } else if (!r.mensagem.isEmpty()) {
            mensagem(r.mensagem);
        }
    }
    // Whatever the outcome, the reader is closed before the base OK handling runs.
    fecharLeitor();
    TFilter5::SpeedButton2Click();
}

void TF_PesagemDesossaRetornoEstorno::SpeedButton1Click()
{
    fecharLeitor();
    TFilter5::SpeedButton1Click();
}

bool TF_PesagemDesossaRetornoEstorno::FormKeyPress(QKeyEvent* tecla, QWidget* foco)
{
    // The keys are handled only without modifiers. F2 and F3 are consumed even when their option
    // is disabled, so the base never sees them.
    if (tecla->modifiers() == Qt::NoModifier) {
        switch (tecla->key()) {
        case Qt::Key_F2:
            if (rdbUltimaPesagem->isEnabled()) {
                rdbUltimaPesagem->setChecked(true);
                rdbUltimaPesagemClick();
            }
            return true;
        case Qt::Key_F3:
            if (rdbEtiqueta->isEnabled()) {
                rdbEtiqueta->setChecked(true);
                rdbEtiquetaClick();
            }
            return true;
        case Qt::Key_F5:
            SpeedButton2Click();
            return true;
        case Qt::Key_F4:
            SpeedButton1Click();
            return true;
        default:
            break;
        }
    }
    return TFilter5::FormKeyPress(tecla, foco);
}

void TF_PesagemDesossaRetornoEstorno::mensagem(const QString& texto)
{
    TF_Mensagem m(this);
    m.Panel1->setCaption(texto);
    // The one-button box uses a font size of 20. The not-found box below keeps its dialog's own
    // size.
    visual::definirTamanhoFonte(m.Panel1, 20);
    m.SpeedButton2->hide();
    m.SpeedButton3->hide();
    m.SpeedButton1->show();
    m.exec();
}

void TF_PesagemDesossaRetornoEstorno::mensagemNaoEncontrado(const QString& texto)
{
    TF_ImpressaoEtiquetasMensagem m(this);
    m.Panel1->setCaption(texto);
    m.SpeedButton2->hide();
    m.SpeedButton3->hide();
    m.SpeedButton1->show();
    m.exec();
}

} // namespace vorta
