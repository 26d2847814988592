/*
 * Drives the package selection screen. On the first show it reads the packages, checks the ones
 * the used layouts need, and fills two read-only grids. After that, the check boxes in the first
 * column are the only state the user changes. "&Arquivos" reads the port word from PORT.INI, turns
 * the checked package ids into a file list, and hands the port, the files and the label worker to
 * the modal send screen. "&Porta" only opens the port dialog. The selection lives in the model
 * items and is read back by pacotesSelecionados, so carregar must run before confirming.
 */
#include "U_ImpressaoEtiquetaInternaGRF.h"

#include "Aplicacao.h"
#include "Erros.h"
#include "Eventos.h"
#include "U_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "U_PortaImpressao.h"
#include "U_VORTA.h"
#include "Visual.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace vorta {

namespace {

// Shared setup for both grids: whole-row single selection, with the cell text not editable. Check
// boxes still toggle, because checking is not an edit. The last column stretches to fill the
// width.
QTableView* novaGrade(QWidget* pai, const QString& nome, QStandardItemModel* modelo)
{
    auto* g = new QTableView(pai);
    g->setObjectName(nome);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    btnConfirmar = visual::botaoBarra(barra(), QStringLiteral("btnConfirmar"), style(), QStyle::SP_FileDialogDetailedView);
    btnPorta = visual::botaoBarra(barra(), QStringLiteral("btnPorta"), style(), QStyle::SP_DriveNetIcon);
    // "&Arquivos", "&Porta", then "&Sair".
    barra().botoes->removeWidget(B_Sair);
    barra().botoes->insertWidget(barra().botoes->indexOf(btnPorta) + 1, B_Sair);

    auto* layout = new QVBoxLayout(Panel_Cliente);
    PageControl1 = new QTabWidget(Panel_Cliente);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    auto* abaPacotes = new QWidget(PageControl1);
    abaPacotes->setObjectName(QStringLiteral("tsPacotes"));
    auto* lp = new QVBoxLayout(abaPacotes);
    // Columns follow the Coluna enum, so NumColunas is the column count. The model is parented to
    // the form and lives as long as the screen.
    Q_Grf = new QStandardItemModel(0, NumColunas, this);
    gridPacotes = novaGrade(abaPacotes, QStringLiteral("gridPacotes"), Q_Grf);
    lp->addWidget(gridPacotes, 1);
    auto* botoes = new QHBoxLayout;
    btnSelecionarTodos = new QPushButton(abaPacotes);
    btnSelecionarTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    btnDesmarcarTodos = new QPushButton(abaPacotes);
    btnDesmarcarTodos->setObjectName(QStringLiteral("btnDesmarcarTodos"));
    btnInverterSelecao = new QPushButton(abaPacotes);
    btnInverterSelecao->setObjectName(QStringLiteral("btnInverterSelecao"));
    botoes->addWidget(btnSelecionarTodos);
    botoes->addWidget(btnDesmarcarTodos);
    botoes->addWidget(btnInverterSelecao);
    botoes->addStretch(1);
    lp->addLayout(botoes);
    PageControl1->addTab(abaPacotes, QString());

    auto* abaLayouts = new QWidget(PageControl1);
    abaLayouts->setObjectName(QStringLiteral("tsLayouts"));
    auto* ll = new QVBoxLayout(abaLayouts);
    // Two columns hold the layout code and description. They are reference data only, and nothing
    // reads these rows back.
    Q_Layout = new QStandardItemModel(0, 2, this);
    gridLayouts = novaGrade(abaLayouts, QStringLiteral("gridLayouts"), Q_Layout);
    ll->addWidget(gridLayouts);
    PageControl1->addTab(abaLayouts, QString());
    resize(720, 460);

    ligar(btnConfirmar, &QToolButton::clicked, this, [this] { btnConfirmarClick(); });
    ligar(btnPorta, &QToolButton::clicked, this, [this] { btnPortaClick(); });
    ligar(btnSelecionarTodos, &QPushButton::clicked, this, [this] { selecionar(Selecao::Todos); });
    ligar(btnDesmarcarTodos, &QPushButton::clicked, this, [this] { selecionar(Selecao::Nenhum); });
    ligar(btnInverterSelecao, &QPushButton::clicked, this, [this] { selecionar(Selecao::Inverter); });
    traduzir();
    // Stays disabled until carregar has put rows in the grid; confirming earlier would read an
    // empty selection.
    btnConfirmar->setEnabled(false);
}

void TF_ImpressaoEtiquetaInternaGRF::abrir()
{
    QList<grf::Pacote> pacotes = grf::lerPacotes();
    // The preselection is applied to the in-memory list before carregar. The grid therefore starts
    // with those boxes checked, and the user can still uncheck them.
    grf::preselecionar(pacotes, grf::pacotesDosLayouts());
    carregar(pacotes, grf::lerLayoutsUtilizados());
}

void TF_ImpressaoEtiquetaInternaGRF::carregar(const QList<grf::Pacote>& pacotes, const QList<grf::Layout>& layouts)
{
    // Set first so that a later showEvent does not reload and wipe the user's marks. This includes
    // the case where a caller used carregar directly instead of abrir.
    m_carregado = true;
    // Clearing the rows makes carregar repeatable: a second call replaces the rows instead of
    // appending to them.
    Q_Grf->setRowCount(0);
    for (const grf::Pacote& p : pacotes) {
        auto* sel = new QStandardItem;
        sel->setCheckable(true);
        sel->setEditable(false);
        sel->setCheckState(p.selecionado ? Qt::Checked : Qt::Unchecked);
        auto* codigo = new QStandardItem(QString::number(p.id));
        // The id is also stored in UserRole, so pacotesSelecionados reads the number directly
        // instead of parsing the displayed text.
        codigo->setData(p.id, Qt::UserRole);
        Q_Grf->appendRow({sel, codigo, new QStandardItem(p.descricao)});
    }
    Q_Layout->setRowCount(0);
    for (const grf::Layout& l : layouts)
        Q_Layout->appendRow({new QStandardItem(QString::number(l.id)), new QStandardItem(l.descricao)});
    gridPacotes->resizeColumnsToContents();
    gridLayouts->resizeColumnsToContents();
    // Makes the first package current. With no rows, index(0, …) is invalid and no row becomes
    // current.
    gridPacotes->setCurrentIndex(Q_Grf->index(0, ColCodigo));
    PageControl1->setCurrentIndex(0);
    // Zero packages leave "&Arquivos" disabled; one or more enable it.
    btnConfirmar->setEnabled(Q_Grf->rowCount() > 0);
}

QList<qint64> TF_ImpressaoEtiquetaInternaGRF::pacotesSelecionados() const
{
    // Ids come back in grid order, one per checked row. With nothing checked the list is empty,
    // and btnConfirmarClick then finds no files.
    QList<qint64> r;
    for (int i = 0; i < Q_Grf->rowCount(); ++i)
        if (Q_Grf->item(i, ColSelecionado)->checkState() == Qt::Checked)
            r << Q_Grf->item(i, ColCodigo)->data(Qt::UserRole).toLongLong();
    return r;
}

void TF_ImpressaoEtiquetaInternaGRF::selecionar(Selecao s)
{
    for (int i = 0; i < Q_Grf->rowCount(); ++i) {
        QStandardItem* it = Q_Grf->item(i, ColSelecionado);
        // Inverter flips each row on its own. For example, rows checked, unchecked, checked become
        // unchecked, checked, unchecked.
        const bool marcado = s == Selecao::Todos ? true
                           : s == Selecao::Nenhum ? false
                           : it->checkState() != Qt::Checked;
        it->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
}

void TF_ImpressaoEtiquetaInternaGRF::btnPortaClick()
{
    // The dialog's result is not read here. The port is read again from PORT.INI on every confirm,
    // so a change made in this dialog applies to the next "&Arquivos".
    TF_PortaImpressao f(this);
    f.exec();
}

void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick()
{
    QString porta;
    try {
        // An Erro while reading the port stops the confirmation before any file is read, and the
        // user sees that error's own message.
        porta = grf::portaDoArquivo(arquivoPastaDados(QStringLiteral("PORT.INI")));
    } catch (const Erro& e) {
        QMessageBox::critical(this, tr("Erro"), e.mensagem());
        return;
    }
    // Packages without files add nothing to this list, so checked packages that have no files
    // still end in the warning below.
    const QList<grf::Arquivo> arquivos = grf::lerArquivos(pacotesSelecionados());
    if (arquivos.isEmpty()) {
        QMessageBox::warning(this, tr("Atenção"), tr("É Necessário selecionar ao menos um pacote com arquivo!"));
        return;
    }
    // The send screen is a local owned by this call, and exec blocks until it closes. That screen
    // ignores "&Sair" and reject while files are still pending.
    TF_ImpressaoEtiquetaInternaGRF_Enviar f(this);
    f.sPorta = porta;
    // A null worker is passed on unchanged, and the send screen then uses the process's label
    // worker.
    f.trabalhador = trabalhador;
    f.carregar(arquivos);
    f.exec();
}

void TF_ImpressaoEtiquetaInternaGRF::B_SairClick()
{
    // Empties the layout IN-list grf::kListaLayouts before the base class closes the form.
    limparClausulaIn(grf::kListaLayouts);
    TF_Single_Form5::B_SairClick();
}

void TF_ImpressaoEtiquetaInternaGRF::showEvent(QShowEvent* e)
{
    TF_Single_Form5::showEvent(e);
    // Loading on the first show, not in the constructor, lets a caller fill the grids with
    // carregar beforehand. That sets m_carregado and skips the database read.
    if (!m_carregado)
        abrir();
}

void TF_ImpressaoEtiquetaInternaGRF::changeEvent(QEvent* e)
{
    TF_Single_Form5::changeEvent(e);
    // Re-runs traduzir so the texts, tab titles and headers follow the new translation.
    if (e->type() == QEvent::LanguageChange)
        traduzir();
}

void TF_ImpressaoEtiquetaInternaGRF::traduzir()
{
    setWindowTitle(tr("Selecionar Pacotes GRF"));
    btnConfirmar->setText(tr("&Arquivos"));
    btnConfirmar->setToolTip(tr("Envia .GRF para a Impressora"));
    btnPorta->setText(tr("&Porta"));
    btnPorta->setToolTip(tr("Porta Impressora"));
    btnSelecionarTodos->setText(tr("Selecionar Todos"));
    btnDesmarcarTodos->setText(tr("Desmarcar Todos"));
    btnInverterSelecao->setText(tr("Inverter Seleção"));
    PageControl1->setTabText(0, tr("Pacotes"));
    PageControl1->setTabText(1, tr("Layouts Utilizados"));
    // The first header is empty because that column only holds the check boxes.
    Q_Grf->setHorizontalHeaderLabels({QString(), tr("Código Pacote"), tr("Descrição Pacote")});
    Q_Layout->setHorizontalHeaderLabels({tr("Código Layout"), tr("Descrição Layout")});
}

void abrirPacotesGRF(QWidget* dono, TrabalhadorEtiquetas* trabalhador)
{
    // The unique_ptr frees the dialog once exec returns, even though it is also parented to dono.
    auto f = std::make_unique<TF_ImpressaoEtiquetaInternaGRF>(dono);
    f->trabalhador = trabalhador;
    f->exec();
}

} // namespace vorta
