/*
 * Implements the record-editing dialog base. The constructor builds the tool bar (Novo, Grava,
 * Sair), a form menu whose shortcuts work anywhere in the window, and a grid menu (Adiciona,
 * Modifica, Exclui). Every public record operation first checks the query through usarTabela.
 * NovoRegistro, AlteraRegistro and ConsultaRegistro then run the dialog modally, while
 * ExcluiRegistro deletes without showing it. Saves and deletes run post or apagar, then
 * applyUpdates and OnCommit inside emTransacao, and commitUpdates afterwards. When NO_Update is
 * true, AlteraRegistro arms SaveObjectsNow, so the next show or activation makes FormActivate
 * record and disable the controls; desfazerSomenteLeitura puts them back.
 */
#include "C_DetailGrid5.h"

#include "DBControles.h"
#include "Database.h"
#include "Eventos.h"
#include "NavegacaoTeclado.h"
#include "U_VORTA.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

namespace {

QAction* acao(QWidget* dono, const QString& nome, const QKeySequence& atalho)
{
    auto* a = new QAction(dono);
    a->setObjectName(nome);
    a->setShortcut(atalho);
    return a;
}

// True for the action a QMenu uses to stand for itself, which findChildren also returns;
// FormActivate skips it so the menus are not disabled.
bool acaoDeMenu(const QAction* a)
{
    auto* m = qobject_cast<QMenu*>(a->parent());
    return m && m->menuAction() == a;
}

// A null dataset counts as not editing; only the edit and insert states count.
bool editando(const db::DataSet* ds)
{
    return ds && (ds->estado() == db::EstadoDataSet::Editando || ds->estado() == db::EstadoDataSet::Inserindo);
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : QDialog(parent)
{
    visual::aplicarFonteFormulario(this);
    m_barra = visual::criarBarraFerramentas(this);
    Panel_ToolBar = m_barra.Panel_ToolBar;
    Panel_TopToolBar = m_barra.Panel_TopToolBar;
    ToolBar1 = m_barra.ToolBar1;
    Bevel_Panel = m_barra.Bevel_Panel;
    Panel_Cliente = visual::montarBarraECliente(this, m_barra);

    B_Novo = visual::botaoBarra(m_barra, QStringLiteral("B_Novo"), style(), QStyle::SP_FileIcon);
    B_Grava = visual::botaoBarra(m_barra, QStringLiteral("B_Grava"), style(), QStyle::SP_DialogSaveButton);
    visual::adicionarDivisor(m_barra, QStringLiteral("ToolButton1"));
    B_Sair = visual::botaoBarra(m_barra, QStringLiteral("B_Sair"), style(), QStyle::SP_DialogCloseButton);
    ligar(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    ligar(B_Grava, &QToolButton::clicked, this, [this] { B_GravaClick(); });
    ligar(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = acao(this, QStringLiteral("Novo1"), QKeySequence(Qt::Key_Insert));
    Grava1 = acao(this, QStringLiteral("Grava1"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N2 = new QAction(this);
    N2->setObjectName(QStringLiteral("N2"));
    N2->setSeparator(true);
    Sair1 = acao(this, QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape));
    // Adding each action to the dialog as well makes its shortcut work while the menu is closed,
    // and WindowShortcut lets it fire from any child control.
    for (QAction* a : {Novo1, Grava1, N2, Sair1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        PopupMenu1->addAction(a);
        addAction(a);
    }
    ligar(Novo1, &QAction::triggered, this, [this] { Novo1Click(); });
    ligar(Grava1, &QAction::triggered, this, [this] { Grava1Click(); });
    ligar(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = acao(this, QStringLiteral("Adiciona1"), QKeySequence(Qt::Key_Insert));
    Modifica1 = acao(this, QStringLiteral("Modifica1"), QKeySequence(Qt::Key_Return));
    Exclui1 = acao(this, QStringLiteral("Exclui1"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // These actions are not added to the form itself; usarGrade adds them to each grid, so Return
    // and Ctrl+Del act only while focus is inside a grid.
    for (QAction* a : {Adiciona1, Modifica1, Exclui1}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        PopupMenu2->addAction(a);
    }

    // FormCreate
    OnCommit = [](int) {};
    OnShow = [this] { FormShow(); };
    // Each key event, with the widget that has focus, goes to FormKeyPress; a true result swallows
    // the key.
    m_teclado = new PreVisualizacaoTeclado(this, [this](QKeyEvent* e, QWidget* foco) { return FormKeyPress(e, foco); });
    traduzir();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

// ---------------------------------------------------------------------------
// Rights and the read-only switch

bool TF_DetailGrid5::lerDireitoNaoAtualizar(const QString& nomeBanco)
{
    // All three rights are selected, but only NO_UPDATE is read. coalesce turns a null right into
    // 0, and only exactly 1 means the session may not update.
    db::Query q(nomeBanco);
    q.setSql(QStringList{QStringLiteral("SELECT coalesce(pkg_vorta.get_no_insert(), 0) NO_INSERT,"),
                         QStringLiteral("       coalesce(pkg_vorta.get_no_update(), 0) NO_UPDATE,"),
                         QStringLiteral("       coalesce(pkg_vorta.get_no_delete(), 0) NO_DELETE")});
    q.open();
    return q.fieldByName(QStringLiteral("NO_UPDATE")).asInteger() == 1;
}

void TF_DetailGrid5::lerDireitos()
{
    // Without a main table, the rights are read from the default database.
    NO_Update = lerDireitoNaoAtualizar(MainTable ? MainTable->nomeBanco() : QString::fromLatin1(db::kDataBase));
}

namespace {

void restaurarEstados(TSavedObjects& salvos)
{
    // Starts at 1 because entry 0 is the form itself: the caller restores its OnShow, not an
    // enabled state. Entries whose object has been destroyed hold a null QPointer and are skipped.
    for (size_t i = 1; i < salvos.size(); ++i) {
        QObject* o = salvos[i].SavedObject;
        if (!o)
            continue; // gone since the switch
        // The view test must come before the plain widget test, since a grid is also a QWidget and
        // was saved with edit triggers, not with Enabled.
        if (auto* a = qobject_cast<QAction*>(o))
            a->setEnabled(salvos[i].Enabled);
        else if (auto* g = qobject_cast<QAbstractItemView*>(o))
            g->setEditTriggers(salvos[i].gatilhosEdicao);
        else if (auto* w = qobject_cast<QWidget*>(o))
            w->setEnabled(salvos[i].Enabled);
    }
}

} // namespace

void TF_DetailGrid5::desfazerSomenteLeitura()
{
    // Safe when nothing was saved: the list is then only cleared.
    if (!SavedObjects.empty()) {
        OnShow = SavedObjects.front().OnShow;
        restaurarEstados(SavedObjects);
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormActivate()
{
    // Runs on every show and activation, but does its work only once per arming, because the flag
    // is reset at the end.
    if (!SaveObjectsNow)
        return;
    // A switch still in force is undone first: the states saved must be the
    // ones from before any switch, or the next new record would "restore"
    // disabled buttons.
    if (!SavedObjects.empty()) {
        restaurarEstados(SavedObjects);
        SavedObjects.clear();
    }
    // Entry 0 carries the form's show handler. Clearing OnShow keeps showEvent from focusing
    // FirstTabField while the form is read-only.
    TSavedObject formulario;
    formulario.SavedObject = this;
    formulario.SavedClass = QString::fromLatin1(metaObject()->className());
    formulario.OnShow = OnShow;
    SavedObjects.push_back(std::move(formulario));
    OnShow = nullptr;

    const QList<QObject*> componentes = findChildren<QObject*>();
    for (QObject* o : componentes) {
        TSavedObject s;
        s.SavedObject = o;
        s.SavedClass = QString::fromLatin1(o->metaObject()->className());
        // Only exact QToolButton instances are disabled, not subclasses. B_Sair stays enabled so
        // the operator can still leave.
        if (o->metaObject() == &QToolButton::staticMetaObject) {
            if (o == B_Sair)
                continue;
            auto* b = static_cast<QToolButton*>(o);
            s.Enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            // Sair1 stays enabled so Escape still closes the form.
            if (a == Sair1 || a->isSeparator() || acaoDeMenu(a))
                continue;
            s.Enabled = a->isEnabled();
            a->setEnabled(false);
        } else if (auto* g = qobject_cast<QTableView*>(o)) {
            // ReadOnly records that the grid already had no edit triggers before the switch.
            s.gatilhosEdicao = g->editTriggers();
            s.ReadOnly = s.gatilhosEdicao == QAbstractItemView::NoEditTriggers;
            g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else {
            // Any other object is left untouched and is not recorded.
            continue;
        }
        SavedObjects.push_back(std::move(s));
    }
    // Counts entry 0 too, so it is one more than the number of controls changed.
    SavedObjectsCount = int(SavedObjects.size());
    SaveObjectsNow = false;
}

// ---------------------------------------------------------------------------
// Record operations

void TF_DetailGrid5::cancelarLinhaPendente()
{
    // After the modal dialog returns, a row still being inserted or edited is cancelled, so the
    // caller's query does not stay mid-edit.
    if (editando(MainTable))
        MainTable->cancel();
}

void TF_DetailGrid5::mostrarModal() { exec(); }

void TF_DetailGrid5::usarTabela(db::Query* query)
{
    // Without cached updates a delete drops the row from the dataset
    // before anything reaches the server, and the close question has no
    // pending changes to ask about: the operation would report success
    // for work that was never done.
    if (!query)
        throw Erro(QStringLiteral("Record form: no query to edit"));
    // Both checks throw before MainTable is replaced, so a failed call leaves the previous table
    // in place.
    if (!query->cachedUpdates())
        throw Erro(QStringLiteral("Record form: the query must use cached updates"));
    MainTable = query;
}

void TF_DetailGrid5::NovoRegistro(db::Query* query)
{
    usarTabela(query);
    lerDireitos();
    // Undoes a read-only switch left by an earlier AlteraRegistro, so a new record starts from the
    // saved control states.
    desfazerSomenteLeitura();
    Novo();
    mostrarModal();
    cancelarLinhaPendente();
}

void TF_DetailGrid5::AlteraRegistro(db::Query* query)
{
    usarTabela(query);
    lerDireitos();
    // If an earlier switch took OnShow and was never undone, the handler is put back. Otherwise
    // the next FormActivate would store a null handler in entry 0.
    if (!OnShow && !SavedObjects.empty())
        OnShow = SavedObjects.front().OnShow;
    // The switch itself happens at the first show or activation, in FormActivate.
    SaveObjectsNow = NO_Update;
    Altera();
    mostrarModal();
    cancelarLinhaPendente();
}

void TF_DetailGrid5::ExcluiRegistro(db::Query* query, bool perguntar, int& resposta)
{
    usarTabela(query);
    // Without the question, the caller's resposta decides; any value but mrYes returns with
    // nothing deleted.
    if (perguntar)
        resposta = QMessageBox::question(this, tr("Confirmação"), tr("Deseja excluir registro?"),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                == QMessageBox::Yes
            ? mrYes
            : mrNo;
    if (resposta != mrYes)
        return;
    try {
        db::emTransacao(MainTable->conexao(), [this] {
            MainTable->apagar();
            MainTable->applyUpdates();
            if (OnCommit)
                OnCommit(1);
        });
    } catch (...) {
        // On any failure the cached changes are cancelled and the error is rethrown; commitUpdates
        // runs only when emTransacao returns normally.
        Cancela();
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::ConsultaRegistro(db::Query* query)
{
    usarTabela(query);
    // Saving and inserting are turned off while the record is only viewed. Devolver's destructor
    // restores the earlier states even when exec throws.
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    for (QToolButton* b : {B_Grava, B_Novo})
        b->setEnabled(false);
    for (QAction* a : {Grava1, Novo1})
        a->setEnabled(false);
    struct Devolver {
        TF_DetailGrid5* f;
        bool grava, novo, grava1, novo1;
        ~Devolver()
        {
            f->B_Grava->setEnabled(grava);
            f->B_Novo->setEnabled(novo);
            f->Grava1->setEnabled(grava1);
            f->Novo1->setEnabled(novo1);
        }
    } devolver{this, grava, novo, grava1, novo1};
    mostrarModal();
}

void TF_DetailGrid5::Novo()
{
    if (MainTable)
        MainTable->insert();
}

void TF_DetailGrid5::Altera()
{
    if (MainTable)
        MainTable->edit();
}

void TF_DetailGrid5::Grava()
{
    if (!MainTable)
        return;
    // As a post does: every bound field hands over what it holds.
    for (TDBEdit* e : findChildren<TDBEdit*>())
        if (e->dataSource() == MainTable)
            e->atualizarRegistro();
    try {
        db::emTransacao(MainTable->conexao(), [this] {
            MainTable->post();
            MainTable->applyUpdates();
            if (OnCommit)
                OnCommit(0);
        });
    } catch (...) {
        // Back in edit with the operator's values, to be corrected.
        try {
            // A failure of Altera is swallowed so that the original save error is the one that
            // reaches the caller.
            Altera();
        } catch (...) {
        }
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::Cancela()
{
    if (MainTable)
        MainTable->cancelUpdates();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    // The QPointer becomes null if the widget is destroyed while its entry is written, so the
    // later steps do not touch a deleted widget.
    QPointer<QWidget> w = focusWidget();
    if (!w)
        return;
    std::exception_ptr erro;
    try {
        // A bound field writes its pending entry here, so that its error
        // reaches the caller.
        if (auto* e = qobject_cast<TDBEdit*>(w.data()))
            e->atualizarRegistro();
    } catch (...) {
        erro = std::current_exception();
    }
    // Focus is cleared only when the entry was written, then given back if the control can still
    // take it. After an error, the operator stays on the field to correct it.
    if (!erro && w)
        w->clearFocus();
    if (w && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
        w->setFocus(Qt::OtherFocusReason);
    // The error is rethrown only after focus has been handled.
    if (erro)
        std::rethrow_exception(erro);
}

// ---------------------------------------------------------------------------
// Handlers

void TF_DetailGrid5::FormShow()
{
    // isVisibleTo(this) holds while the dialog is still being shown, when isVisible would not.
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisibleTo(this)
        && (FirstTabField->focusPolicy() & Qt::TabFocus))
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    executarProtegido(this, [this] {
        // Only on the first show: if a descendant did not set FirstTabField, the control focused
        // at that moment becomes it.
        if (m_primeiroShow) {
            m_primeiroShow = false;
            // The control active at creation: the one a descendant focused.
            if (!FirstTabField)
                FirstTabField = focusWidget();
        }
        // OnShow runs before FormActivate, so on the first show of a read-only form the first
        // field still gets focus before the switch clears the handler.
        if (OnShow)
            OnShow();
        FormActivate();
    });
}

bool TF_DetailGrid5::event(QEvent* e)
{
    // Activation is handled before the base class processes the event.
    if (e->type() == QEvent::WindowActivate)
        executarProtegido(this, [this] { FormActivate(); });
    return QDialog::event(e);
}

bool TF_DetailGrid5::FormClose()
{
    // A read-only form or one without a table closes without any question.
    if (!MainTable || NO_Update)
        return true;
    // The pending entry is written first so that registroAlterado sees it. An error from it leaves
    // done's fechar false, so the form stays open.
    if (editando(MainTable))
        ExecutaOnExit();
    if (MainTable->cachedUpdates() && (MainTable->atualizacoesPendentes() || registroAlterado(MainTable))) {
        const auto r = QMessageBox::question(this, tr("Confirmação"), tr("Dados alterados. Deseja gravar o registro?"),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                             QMessageBox::Cancel);
        // Cancel is the default and also the answer when the box is dismissed; either keeps the
        // form open. If Grava throws, the form also stays open.
        if (r == QMessageBox::Yes)
            Grava();
        else if (r == QMessageBox::No)
            Cancela();
        else
            return false;
    }
    return true;
}

void TF_DetailGrid5::done(int resultado)
{
    bool fechar = false;
    // fechar stays false when FormClose throws, so an error keeps the dialog open.
    executarProtegido(this, [&] { fechar = FormClose(); });
    if (!fechar)
        return;
    QDialog::done(resultado);
}

// QDialog's close handling calls reject, so B_Sair, B_Grava's close() and the window's close
// button all pass through FormClose.
void TF_DetailGrid5::reject() { done(mrCancel); }

bool TF_DetailGrid5::FormKeyPress(QKeyEvent* tecla, QWidget* foco)
{
    // Keys other than Enter return false and go on to the focused control.
    if (!teclaEnter(tecla))
        return false;
    return tratarEnter(this, foco, RegraEnter::Formulario);
}

void TF_DetailGrid5::B_NovoClick()
{
    // Order matters: the pending entry is written, the record saved, and only then a new row
    // inserted and the first field focused. A failed save inserts nothing.
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow)
        OnShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    // Reached only when Grava did not throw.
    close();
}

void TF_DetailGrid5::B_SairClick() { close(); }

// Clicking the button means a disabled button, as in ConsultaRegistro, also blocks its menu
// action.
void TF_DetailGrid5::Novo1Click() { B_Novo->click(); }
void TF_DetailGrid5::Grava1Click() { B_Grava->click(); }
void TF_DetailGrid5::Sair1Click() { B_Sair->click(); }

void TF_DetailGrid5::CliqueTitulo(QTableView* grade, int coluna) { ordenarGradePorTitulo(grade, coluna); }

void TF_DetailGrid5::usarGrade(QTableView* grade)
{
    grade->horizontalHeader()->setSectionsClickable(true);
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, grade](int coluna) { executarProtegido(this, [&] { CliqueTitulo(grade, coluna); }); });
    // Added to the grid so their widget-with-children shortcuts fire while focus is inside it.
    for (QAction* a : {Adiciona1, Modifica1, Exclui1})
        grade->addAction(a);
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grade, &QWidget::customContextMenuRequested, this,
            [this, grade](const QPoint& p) { PopupMenu2->popup(grade->viewport()->mapToGlobal(p)); });
    // Lets eventFilter settle the Insert key, which both Novo1 and Adiciona1 use.
    grade->installEventFilter(this);
}

bool TF_DetailGrid5::eventFilter(QObject* objeto, QEvent* evento)
{
    // Insert on a grid of the form is the grid's "&Adiciona", not the form's
    // "&Novo".
    if (qobject_cast<QTableView*>(objeto) && (evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress)) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Keypad Insert counts too; any other modifier leaves the key to the default handling.
        if (k->key() == Qt::Key_Insert && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (evento->type() == QEvent::ShortcutOverride) {
                // Accepting the ShortcutOverride stops Insert from being taken as a shortcut, so
                // the following KeyPress reaches this filter and triggers Adiciona1 instead of
                // Novo1.
                evento->accept();
                return true;
            }
            Adiciona1->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TF_DetailGrid5::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    QDialog::changeEvent(e);
}

void TF_DetailGrid5::traduzir()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

} // namespace vorta
