/*
 * Error dialog and the accounting-inconsistency list it can open. instalarTratadorErro routes each
 * uncaught exception to the global F_Erro, which reads the text from Erro::mensagem() or what(). A
 * text containing the accounting marker goes to tratarContabilidade. There the inconsistencies are
 * recorded, listed when any exist, and then cleared. Any other text is reworded through a database
 * lookup and shown modally; if the lookup fails, the technical text is shown instead. The popup
 * menu copies both texts. The list window shows the rows in a grid and prints them as an HTML
 * document, either to the default printer or to a PDF file.
 */
#include "U_Erro.h"

#include "Aplicacao.h"
#include "Configuracao.h"
#include "DBControles.h"
#include "Database.h"
#include "Eventos.h"
#include "U_VORTA.h"
#include "Visual.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

// Read at each error by the installed handler; while null, errors are only logged as warnings.
TF_Erro* F_Erro = nullptr;

namespace {

// A message containing this text anywhere, not only as a prefix, takes the accounting path in
// Translate.
const QString kContabil = QStringLiteral("CTB_ONLINE");

// An Erro gives its own mensagem(); any other std::exception gives what(), decoded as UTF-8.
QString textoDoErro(const std::exception& e)
{
    if (auto* erro = dynamic_cast<const Erro*>(&e))
        return erro->mensagem();
    return QString::fromUtf8(e.what());
}

// Rethrows the stored exception so the std::exception overload can be reused; anything not derived
// from std::exception gives a fixed text.
QString textoDoErro(std::exception_ptr p)
{
    try {
        std::rethrow_exception(p);
    } catch (const std::exception& e) {
        return textoDoErro(e);
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Vertical gradient from a light top to a darker bottom, framed by a 3-pixel navy border; fillRect
// covers the whole pixmap, so no pixel is left uninitialised.
QPixmap fundo(const QSize& tamanho)
{
    QPixmap p(tamanho);
    QPainter g(&p);
    QLinearGradient gr(0, 0, 0, tamanho.height());
    gr.setColorAt(0, QColor(236, 241, 250));
    gr.setColorAt(1, QColor(200, 212, 235));
    g.fillRect(p.rect(), gr);
    g.setPen(QPen(visual::kAzulMarinho, 3));
    g.drawRect(p.rect().adjusted(1, 1, -2, -2));
    return p;
}

} // namespace

// ---------------------------------------------------------------------------

QString textoInformacoesTecnicas(const QString& mensagemExibida, const QString& mensagemTecnica)
{
    // For "a" and "b" the result is five lines: the first header, a, an empty line, the second
    // header, b.
    return QStringList{QStringLiteral("****** Mensagem Exibida ******"), mensagemExibida, QString(),
                       QStringLiteral("****** Mensagem Técnica ******"), mensagemTecnica}
        .join(QLatin1Char('\n'));
}

// Returns the input unchanged when the query yields no row or a null MENSAGEM; prepararMensagem
// catches anything this throws.
QString mensagemErroBanco(const QString& texto)
{
    // The wording is asked for while an error is on its way, possibly inside
    // a transaction: a failure here must cost only this lookup.
    QString mensagem = texto;
    // The lambda captures mensagem by reference, so a wording found inside it is what this
    // function returns.
    db::emPontoDeSalvamento(db::Conexao::porNome(QString::fromLatin1(db::kDataBase)), [&] {
        db::Query q;
        q.setSql(QStringLiteral("select pkg_erro.mensagem_erro(:1) MENSAGEM"));
        // The parameter name "1" matches the ":1" placeholder in the SQL.
        q.paramByName(QStringLiteral("1")).setAsString(texto);
        q.open();
        if (!q.isEmpty() && !q.fieldByName(QStringLiteral("MENSAGEM")).isNull())
            mensagem = q.fieldByName(QStringLiteral("MENSAGEM")).asString();
    });
    return mensagem;
}

// F_Erro is checked when each error arrives, not at install time, so the dialog may be created
// after the handler is installed.
void instalarTratadorErro()
{
    // The origin object is passed on, but Translate ignores it.
    instalarTratadorExcecao([](QObject* origem, const std::exception& erro) {
        if (F_Erro)
            F_Erro->Translate(origem, erro);
        else
            qWarning().noquote() << "vorta: unhandled error:" << textoDoErro(erro);
    });
}

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The plant's dialog is 479 x 208; a quarter larger reads from further.
    setFixedSize(600, 260);

    // Image1 carries the painted background over the whole dialog; lower() below keeps it behind
    // the other children.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(56, 56));

    // A transparent base and a viewport without fill let the gradient show behind the text, which
    // stays mouse-selectable but never takes focus.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Memo1->setFont(visual::fonteNegrito(14));
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Text, visual::kAzulMarinho);
    p.setColor(QPalette::Base, Qt::transparent);
    Memo1->setPalette(p);
    Memo1->viewport()->setAutoFillBackground(false);

    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setFont(visual::fonteNegrito(16));
    QPalette pb = SpeedButton1->palette();
    pb.setColor(QPalette::ButtonText, visual::kAzulMarinho);
    SpeedButton1->setPalette(pb);
    // The OK button and Fechar1 both end the dialog with Accepted.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = new QAction(this);
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = new QAction(this);
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Fechar1 is also added to the dialog itself, so Return and Enter close the window without the
    // menu being open.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu1->addAction(Copiarinformaestcnicas1);
    PopupMenu1->addAction(Fechar1);
    addAction(Fechar1);
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { copiarInformacoesTecnicas(); });
    connect(Fechar1, &QAction::triggered, this, [this] { done(QDialog::Accepted); });
    // The memo and the dialog each open the same PopupMenu1, each mapping the click from its own
    // coordinates to global ones.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    Image1->lower();
    traduzir();
    // The size is fixed, so this single call lays out the children; a null event skips the
    // base-class call.
    resizeEvent(nullptr);
}

TF_Erro::~TF_Erro() = default;

// With the fixed 600 x 260 size, Memo1 becomes 496 x 164 at (88,16) and the button 150 x 56 at
// (430,188).
void TF_Erro::resizeEvent(QResizeEvent* e)
{
    if (e)
        QDialog::resizeEvent(e);
    const QRect r = rect();
    Image1->setGeometry(r);
    Image1->setPixmap(fundo(r.size()));
    Image2->setGeometry(18, 18, 56, 56);
    Memo1->setGeometry(88, 16, r.width() - 104, r.height() - 96);
    SpeedButton1->setGeometry(r.width() - 170, r.height() - 72, 150, 56);
}

// This is the wording actually shown: the database text, or the technical text when the lookup
// gave nothing.
QString TF_Erro::mensagemExibida() const { return Memo1->toPlainText(); }

void TF_Erro::prepararMensagem(const QString& mensagemTecnica)
{
    // The technical text is stored before the lookup, so copying works even when the lookup
    // throws.
    sMensagemTecnica = mensagemTecnica;
    QString texto;
    try {
        texto = mensagemErroBanco(mensagemTecnica);
    } catch (...) {
        // No wording without the database (the connection may be what
        // failed): the technical text is all there is, and it is shown.
        texto = mensagemTecnica;
    }
    Memo1->setPlainText(texto);
}

void TF_Erro::copiarInformacoesTecnicas()
{
    QGuiApplication::clipboard()->setText(textoInformacoesTecnicas(mensagemExibida(), sMensagemTecnica));
}

// An error raised while this dialog is visible opens a fresh, invisible instance; that instance
// takes the normal path and blocks here until it closes.
void TF_Erro::mostrar(const QString& mensagem)
{
    if (isVisible()) {
        // An error while this one is on the screen gets a dialog of its own.
        TF_Erro outro;
        outro.mostrar(mensagem);
        return;
    }
    prepararMensagem(mensagem);
    SpeedButton1->setFocus();
    exec();
}

void TF_Erro::Translate(QObject*, const std::exception& E)
{
    const QString mensagem = textoDoErro(E);
    if (mensagem.contains(kContabil))
        tratarContabilidade(mensagem);
    else
        mostrar(mensagem);
}

// The inconsistencies are recorded first; if that fails, only the plain message is shown and
// nothing is cleared. A failure of the list is kept rather than thrown, so the clearing still
// runs. A failure of the clearing is only logged. The plain message is shown afterwards only if
// the list failed. When the list succeeds, or has no rows, the message itself is not shown.
void TF_Erro::tratarContabilidade(const QString& mensagem)
{
    try {
        db::Query grava;
        grava.setSql(QStringList{QStringLiteral("SELECT"),
                                 QStringLiteral("  pkg_inconsistencia_contabil.grava_inconsistencia()")});
        grava.open();
    } catch (...) {
        // Without the inconsistencies the operator still learns of the error.
        mostrar(mensagem);
        return;
    }
    std::exception_ptr falha;
    try {
        auto lista = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
        lista->lerCabecalho();
        // Closing and reopening re-runs the query, so it reads the rows just recorded.
        lista->Q_Inconsistencia->close();
        lista->Q_Inconsistencia->open();
        if (!lista->Q_Inconsistencia->isEmpty())
            lista->exec();
    } catch (...) {
        falha = std::current_exception();
    }
    try {
        // Runs zera_inconsistencia() and deletes the table's rows, as one block on the
        // db::kDataBase connection.
        db::executarBloco(QString::fromLatin1(db::kDataBase),
                          {QStringList{QStringLiteral("SELECT"),
                                       QStringLiteral("  pkg_inconsistencia_contabil.zera_inconsistencia()")},
                           QStringList{QStringLiteral("  DELETE FROM vorta_fis.inconsistencia_contabilizacao")}});
    } catch (const std::exception& e) {
        qWarning().noquote() << "vorta: clearing the accounting inconsistencies failed:" << textoDoErro(e);
    }
    if (falha) {
        qWarning().noquote() << "vorta: the accounting inconsistency list failed:" << textoDoErro(falha);
        mostrar(mensagem);
    }
}

// Re-applies the translated texts when the application language changes, before base handling.
void TF_Erro::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    QDialog::changeEvent(e);
}

void TF_Erro::traduzir()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

// ---------------------------------------------------------------------------

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
{
    // Builds a print button in the toolbar, a query over the inconsistency table ordered by date
    // and species, and a grid bound to that query.
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    resize(1000, 560);
    B_Imprime = visual::botaoBarra(barra(), QStringLiteral("B_Imprime"), style(), QStyle::SP_DialogSaveButton);
    ligar(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    Q_Inconsistencia = new db::Query(QString::fromLatin1(db::kDataBase), this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setSql(QStringList{
        QStringLiteral("SELECT i.*, substr(i.descricao_erro, 1, 250) DESCRICAO"),
        QStringLiteral("  FROM vorta_fis.inconsistencia_contabilizacao i"),
        QStringLiteral(" ORDER BY i.data, i.especie")});
    // Labels are re-applied on each open, since traduzirLista only reaches the field definitions
    // the dataset holds at that moment.
    connect(Q_Inconsistencia, &db::DataSet::aberto, this, [this] { traduzirLista(); });

    auto* v = new QVBoxLayout(Panel_Cliente);
    v->setContentsMargins(8, 8, 8, 8);
    DBGrid1 = new TDBGrid(Panel_Cliente);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(Q_Inconsistencia);
    v->addWidget(DBGrid1);
    traduzirLista();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::lerCabecalho()
{
    // The company code is converted to a number to look up the name; the period is the server's
    // current date, written twice as "dd/MM/yyyy a dd/MM/yyyy".
    sEmpresaContabil = nomeEmpresa(codigoEmpresa().toDouble());
    const QString hoje = dataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

QString TF_ProcessarContabilizacaoInconsistencia::arquivoPdf()
{
    // The configured path comes first; otherwise InconsistenciasContabeis.pdf in the station data
    // folder is used.
    return configuracao(QStringLiteral("relatorios/pdfInconsistenciasContabeis"),
                        QDir(pastaDadosEstacao()).filePath(QStringLiteral("InconsistenciasContabeis.pdf")))
        .toString();
}

// Six fixed columns, each formatted with the field's own format and HTML-escaped; a column missing
// from the dataset gives empty cells. The walk from the first record moves the cursor, so the
// previous record is restored when recNo was non-negative.
std::unique_ptr<QTextDocument> TF_ProcessarContabilizacaoInconsistencia::Relatorio(db::DataSet& dados) const
{
    struct Coluna {
        QString campo;
        QString titulo;
    };
    const QList<Coluna> colunas{{QStringLiteral("CODIGO_EMPRESA"), tr("Empresa")}, {QStringLiteral("DATA"), tr("Data")},
                                {QStringLiteral("CHAVE"), tr("Chave")},          {QStringLiteral("ESPECIE"), tr("Espécie")},
                                {QStringLiteral("DOCUMENTO"), tr("Documento")},  {QStringLiteral("DESCRICAO"), tr("Descrição")}};
    QString html = QStringLiteral("<html><body style=\"font-family: sans-serif; font-size: 9pt\">");
    html += QStringLiteral("<h2>%1</h2>").arg(tr("Inconsistências Contábeis").toHtmlEscaped());
    html += QStringLiteral("<p><b>%1</b><br>%2</p>").arg(sEmpresaContabil.toHtmlEscaped(), sPeriodoContabil.toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    for (const Coluna& c : colunas)
        html += QStringLiteral("<th align=\"left\">%1</th>").arg(c.titulo.toHtmlEscaped());
    html += QStringLiteral("</tr>");
    const int linha = dados.recNo();
    for (dados.first(); !dados.eof(); dados.next()) {
        html += QStringLiteral("<tr>");
        for (const Coluna& c : colunas) {
            const int i = dados.indiceCampo(c.campo);
            const QString texto = i < 0 ? QString()
                                        : db::ModeloDataSet::formatar(dados.field(i).value(), dados.definicao(i).formato);
            html += QStringLiteral("<td>%1</td>").arg(texto.toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    if (linha >= 0)
        dados.moverPara(linha);
    html += QStringLiteral("</table></body></html>");
    auto doc = std::make_unique<QTextDocument>();
    doc->setHtml(html);
    return doc;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // With no default printer the report goes to the PDF path. Printing is checked afterwards, and
    // on error an Erro is thrown naming the file or the printer.
    CursorOcupado ocupado;
    QPrinter impressora(QPrinter::HighResolution);
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull()) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivoPdf());
    } else {
        impressora.setPrinterName(padrao.printerName());
    }
    impressora.setDocName(tr("Inconsistências Contábeis"));
    std::unique_ptr<QTextDocument> doc = Relatorio(*Q_Inconsistencia);
    doc->print(&impressora);
    if (!impressora.isValid() || impressora.printerState() == QPrinter::Error)
        throw Erro(tr("Não foi possível imprimir o relatório em %1").arg(
            padrao.isNull() ? impressora.outputFileName() : padrao.printerName()));
}

void TF_ProcessarContabilizacaoInconsistencia::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzirLista();
    TF_Single_Form5::changeEvent(e);
}

void TF_ProcessarContabilizacaoInconsistencia::traduzirLista()
{
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    const QList<QPair<QString, QString>> titulos{
        {QStringLiteral("CODIGO_EMPRESA"), tr("Empresa")}, {QStringLiteral("DATA"), tr("Data")},
        {QStringLiteral("CHAVE"), tr("Chave")},           {QStringLiteral("ESPECIE"), tr("Espécie")},
        {QStringLiteral("DOCUMENTO"), tr("Documento")},   {QStringLiteral("DESCRICAO"), tr("Descrição")}};
    // Every field is hidden, and only the six known names, matched case-insensitively, are shown
    // with their translated labels.
    for (int i = 0; i < Q_Inconsistencia->quantidadeCampos(); ++i) {
        db::DefinicaoCampo& d = Q_Inconsistencia->definicao(i);
        d.visivel = false;
        for (const auto& t : titulos)
            if (d.nome.compare(t.first, Qt::CaseInsensitive) == 0) {
                d.rotulo = t.second;
                d.visivel = true;
            }
    }
    // Repaints the header so that changed labels appear at once.
    if (DBGrid1)
        DBGrid1->horizontalHeader()->viewport()->update();
}

} // namespace vorta
