/*
 * Implements the shared search dialog. Open puts the caller's statement, wrapped by
 * sql::sqlPesquisa, into the dialog's one query, binds its parameters and opens it. It then fills
 * the search panel from the field names and runs exec; a guard closes the query on every way out.
 * While the dialog is up, B_LocalizaClick rewrites the query's SQL with a filter whose text is
 * bound as PESQUISA, and CliqueTitulo rewrites it with an ordering; both reopen the query the grid
 * shows. m_painelEmUso, set by configurarPainel, decides whether searching is allowed and where
 * focus lands.
 */
#include "C_PesquisaGlobal5.h"

#include "ColunasServidor.h"
#include "DBControles.h"
#include "Database.h"
#include "Eventos.h"
#include "SqlDinamico.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

// Starts as null; nothing here assigns it.
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

// Compares without regard to case, so "rowid" and "RowId" both match.
bool ehRowid(const QString& nome) { return nome.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0; }

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(900, 620);

    B_OK = visual::botaoBarra(barra(), QStringLiteral("B_OK"), style(), QStyle::SP_DialogOkButton);
    B_Cancela = visual::botaoBarra(barra(), QStringLiteral("B_Cancela"), style(), QStyle::SP_DialogCancelButton);
    visual::adicionarDivisor(barra(), QStringLiteral("ToolButton1"));
    B_Localiza = visual::botaoBarra(barra(), QStringLiteral("B_Localiza"), style(), QStyle::SP_FileDialogContentsView);
    // Starts disabled; the textChanged handler enables it only while the search text is not empty.
    B_Localiza->setEnabled(false);
    ligar(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    ligar(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    ligar(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });

    auto* v = new QVBoxLayout(Panel_Cliente);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(8);

    Panel1 = new QFrame(Panel_Cliente);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(Panel1);
    g->setSpacing(8);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumHeight(44);
    visual::definirTamanhoFonte(Word_Search, 16);
    g->addWidget(Word_Search, 0, 0, 1, 3);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    for (QComboBox* c : {ComboBox1, ComboBox2}) {
        c->setMinimumHeight(40);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    ComboBox2->addItems(sql::operadoresPesquisa());
    g->addWidget(ComboBox1, 1, 0);
    g->addWidget(ComboBox2, 1, 1);
    auto* caixa = new QHBoxLayout;
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    for (QRadioButton* r : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) {
        r->setMinimumHeight(40);
        caixa->addWidget(r);
    }
    caixa->addStretch(1);
    g->addLayout(caixa, 1, 2);
    g->setColumnStretch(2, 1);
    v->addWidget(Panel1);

    // Created as a child of the dialog on db::kDataBase; every Open, filter and sort reuses this
    // one query.
    Query = new db::Query(QString::fromLatin1(db::kDataBase), this);
    Query->setObjectName(QStringLiteral("Query"));
    // Hidden before the grid's model reads the fields.
    connect(Query, &db::DataSet::aberto, this, [this] {
        // Runs on every opening, including the reopenings done by filtering and sorting, so ROWID
        // is hidden in each of them.
        for (int i = 0; i < Query->quantidadeCampos(); ++i)
            if (ehRowid(Query->definicao(i).nome))
                Query->definicao(i).visivel = false;
    });
    DBGrid1 = new TDBGrid(Panel_Cliente);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setDataSet(Query);
    v->addWidget(DBGrid1, 1);
    // The header passes a visual section index; CliqueTitulo maps it back to a field.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { executarProtegido(this, [&] { CliqueTitulo(coluna); }); });
    // A double-click accepts the row the same way OK does.
    ligar(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { B_OKClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Localizar1 = new QAction(this);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_F3));
    // Window-wide, but configurarPainel disables it when the panel is not in use.
    Localizar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Localizar1);
    OK1 = new QAction(this);
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Widget short-cut: Enter accepts only while the grid has focus, because the search text uses
    // Enter to search.
    OK1->setShortcutContext(Qt::WidgetShortcut);
    DBGrid1->addAction(OK1);
    Cancela1 = new QAction(this);
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Only while the grid has focus; elsewhere Esc reaches the dialog's reject, which also ends
    // with Cancel.
    Cancela1->setShortcutContext(Qt::WidgetShortcut);
    DBGrid1->addAction(Cancela1);
    for (QAction* a : {Localizar1, OK1, Cancela1})
        PopupMenu1->addAction(a);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar2 = new QAction(this);
    Localizar2->setObjectName(QStringLiteral("Localizar2"));
    Localizar2->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Enter in the search text searches instead of accepting the dialog.
    Localizar2->setShortcutContext(Qt::WidgetShortcut);
    Word_Search->addAction(Localizar2);
    PopupMenu2->addAction(Localizar2);
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });

    ligar(Localizar1, &QAction::triggered, this, [this] { B_LocalizaClick(); });
    ligar(Localizar2, &QAction::triggered, this, [this] { B_LocalizaClick(); });
    ligar(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    ligar(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    // B_LocalizaClick tests this enabled state, so F3 or Enter with an empty text does nothing.
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& t) { B_Localiza->setEnabled(!t.isEmpty()); });

    setTabOrder(Word_Search, ComboBox1);
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, RadioMaiuscula);
    setTabOrder(RadioMaiuscula, DBGrid1);
    traduzir();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

void TF_PesquisaGlobal5::configurarPainel(pgStyle estilo, const QStringList& campos, int operadorPadrao, int colunaPadrao)
{
    // Any style other than pgWordSearch hides the panel, its button and F3, and keeps the combos
    // as they were.
    const bool busca = estilo == pgWordSearch;
    B_Localiza->setVisible(busca);
    Panel1->setVisible(busca);
    Localizar1->setVisible(busca);
    Localizar1->setEnabled(busca);
    m_painelEmUso = busca;
    if (!busca)
        return;
    ComboBox1->clear();
    ComboBox1->addItems(campos);
    // colunaPadrao is 1-based and clamped: with 5 fields, 3 gives index 2, 9 gives 4 and 0 gives
    // 0.
    ComboBox1->setCurrentIndex(qBound(0, colunaPadrao - 1, int(ComboBox1->count()) - 1));
    // Only the first ROWID entry is removed; the break stops the loop, because the indices shift
    // after a removal.
    for (int i = 0; i < ComboBox1->count(); ++i)
        if (ehRowid(ComboBox1->itemText(i))) {
            ComboBox1->removeItem(i);
            break;
        }
    // Same 1-based clamping for the operator: 1 gives index 0 and a value past the list gives the
    // last entry.
    ComboBox2->setCurrentIndex(qBound(0, operadorPadrao - 1, int(ComboBox2->count()) - 1));
}

void TF_PesquisaGlobal5::Open(const QString& comando, int colunaResultado, QVariant& resultado,
                              const QString& colunaOrdem, pgStyle estilo, int operadorPadrao, int colunaPadrao)
{
    // Delegates with an empty parameter list.
    Open(comando, {}, colunaResultado, resultado, colunaOrdem, estilo, operadorPadrao, colunaPadrao);
}

void TF_PesquisaGlobal5::Open(const QString& comando, const QList<QPair<QString, QVariant>>& parametros,
                              int colunaResultado, QVariant& resultado, const QString& colunaOrdem, pgStyle estilo,
                              int operadorPadrao, int colunaPadrao)
{
    // The caller sees null unless the dialog ends with OK on a valid row.
    resultado = QVariant();
    // The query is closed before its SQL is replaced.
    Query->close();
    Query->setSql(sql::sqlPesquisa(comando, colunaOrdem));
    for (const auto& [nome, valor] : parametros)
        Query->paramByName(nome).setValue(valor);
    Query->open();
    // Closes the query on every exit from Open, including an exception raised from exec.
    struct Fechar {
        db::Query* q;
        ~Fechar() { q->close(); }
    } fechar{Query};
    QStringList campos;
    for (int i = 0; i < Query->quantidadeCampos(); ++i)
        campos << Query->definicao(i).nome;
    configurarPainel(estilo, campos, operadorPadrao, colunaPadrao);
    Word_Search->selectAll();
    // Filtering and sorting happen inside this modal loop, through the handlers set up in the
    // constructor.
    const int r = exec();
    // The value is read from the current row; colunaResultado is 1-based, so 2 reads field(1). A
    // column out of range, or no rows after a filter, leaves the result null.
    if (r == mrOk && Query->ativo() && !Query->isEmpty() && colunaResultado >= 1
        && colunaResultado <= Query->quantidadeCampos())
        resultado = Query->field(colunaResultado - 1).value();
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* e)
{
    // Focus is placed after the base has shown the window: on the search text when the panel is in
    // use, otherwise on the grid.
    TF_Global_Form5::showEvent(e);
    if (m_painelEmUso) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    // Does nothing when the panel is hidden, the text is empty (button disabled) or the query is
    // closed.
    if (!m_painelEmUso || !B_Localiza->isEnabled() || !Query->ativo())
        return;
    // Looks the field up by the name shown in the combo; an unknown name gives -1 and is ignored.
    const int campo = Query->indiceCampo(ComboBox1->currentText());
    if (campo < 0)
        return;
    CursorOcupado ocupado;
    // Lower case or identical when their radio is checked; otherwise upper case, the default
    // checked at construction.
    const sql::CaixaPesquisa caixa = RadioMinuscula->isChecked() ? sql::CaixaPesquisa::Minusculas
        : RadioIdentico->isChecked()                              ? sql::CaixaPesquisa::Identico
                                                                  : sql::CaixaPesquisa::Maiusculas;
    // The index is clamped into 0–8 before the cast, so an empty combo (-1) becomes 0.
    const auto operador = sql::OperadorPesquisa(qBound(0, ComboBox2->currentIndex(), 8));
    // The filter names the column as the server spells it, for SQL that quotes column names.
    const sql::FiltroPesquisa f = sql::montarFiltroPesquisa(colunaServidor(*Query, campo),
                                                            Query->definicao(campo).tipo, operador, caixa,
                                                            Word_Search->text());
    Query->setSql(sql::aplicarFiltroPesquisa(Query->sql(), f.linha));
    // The typed text is bound as PESQUISA and never spliced into the SQL.
    Query->paramByName(QStringLiteral("PESQUISA")).setAsString(f.valor);
    Query->open();
    // Exactly one match is accepted at once; with no match the grid is left empty and the dialog
    // stays open.
    if (Query->recordCount() == 1) {
        B_OKClick();
        return;
    }
    if (Query->recordCount() > 1) {
        Query->first();
        // The cursor goes to the searched column in the first row; a missing model or an unknown
        // column falls back to column 0.
        const int col = qMax(0, DBGrid1->modelo() ? DBGrid1->modelo()->colunaDoCampo(Query->definicao(campo).nome) : 0);
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(0, col));
    }
}

// Goes through done, so FormCloseQuery is consulted before the dialog closes.
void TF_PesquisaGlobal5::B_OKClick() { done(mrOk); }

void TF_PesquisaGlobal5::B_CancelaClick() { done(mrCancel); }

void TF_PesquisaGlobal5::CliqueTitulo(int coluna)
{
    if (!Query->ativo() || !DBGrid1->modelo())
        return;
    // Maps the clicked grid column to a field; -1 means no field, and the click is ignored.
    const int campo = DBGrid1->modelo()->campoDaColuna(coluna);
    if (campo < 0)
        return;
    CursorOcupado ocupado;
    // Orders by the server's spelling of the column, then reopens the query.
    Query->setSql(sql::ordenarPesquisa(Query->sql(), colunaServidor(*Query, campo)));
    Query->open();
}

void TF_PesquisaGlobal5::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    TF_Global_Form5::changeEvent(e);
}

void TF_PesquisaGlobal5::traduzir()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Localizar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar2->setText(tr("Localizar"));
    // Only the first three operator entries are retranslated; any further entries keep the texts
    // from sql::operadoresPesquisa.
    const QStringList nomes{tr("Iniciado"), tr("Finalizado"), tr("Contendo")};
    for (int i = 0; i < nomes.size() && i < ComboBox2->count(); ++i)
        ComboBox2->setItemText(i, nomes[i]);
}

} // namespace vorta
