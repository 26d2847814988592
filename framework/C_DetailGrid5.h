#pragma once
// TF_DetailGrid5: the base of record-editing screens. Edits the current row
// of a query handed to it (new, alter, delete, look), saves through cached
// updates inside a transaction, asks before losing changes, and turns itself
// read-only when the database says the user may not update.

#include "ResultadoModal.h"
#include "Visual.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QTableView;
class QToolButton;

namespace vorta {

namespace db {
class Query;
}
class PreVisualizacaoTeclado;

// The state of one control before the read-only switch. Entry 0 of the list
// is the form itself and keeps its show handler.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    QAbstractItemView::EditTriggers gatilhosEdicao;
    std::function<void()> OnShow;
};
// As many entries as the form has controls to save: it grows, it never
// overflows.
using TSavedObjects = std::vector<TSavedObject>;

class TF_DetailGrid5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QWidget* Panel_Cliente = nullptr;
    QToolButton* B_Novo = nullptr;
    QToolButton* B_Grava = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* N2 = nullptr; // separator
    QAction* Sair1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;

    db::Query* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    // Runs after the cached changes are applied and before the commit: 0
    // after saving, 1 after deleting.
    std::function<void(int)> OnCommit;
    bool NO_Update = false;
    bool SaveObjectsNow = false;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    // The form's show handler (focuses FirstTabField); the read-only switch
    // takes it away.
    std::function<void()> OnShow;

    // Record operations. The query must use cached updates (raises
    // otherwise, before anything is shown or changed).
    void NovoRegistro(db::Query* query);
    void AlteraRegistro(db::Query* query);
    void ExcluiRegistro(db::Query* query, bool perguntar, int& resposta);
    void ConsultaRegistro(db::Query* query);

    // Building blocks.
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();

    // Handlers.
    void FormShow();
    void FormActivate();
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();
    void CliqueTitulo(QTableView* grade, int coluna);

    // Gives a descendant's grid the titles that sort and the menu with
    // "&Adiciona" (Insert), "&Modifica" (Enter) and "&Exclui" (Ctrl+Del).
    void usarGrade(QTableView* grade);

    void done(int resultado) override;
    void reject() override;

    // Reads the rights of the session: true when it may not update.
    static bool lerDireitoNaoAtualizar(const QString& nomeBanco);

protected:
    // Asks IDS_1 before unsaved changes are lost; false keeps the form open.
    virtual bool FormClose();
    virtual bool FormKeyPress(QKeyEvent* tecla, QWidget* foco);
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    const visual::BarraFerramentas& barra() const { return m_barra; }

private:
    void traduzir();
    void lerDireitos();
    void desfazerSomenteLeitura();
    void mostrarModal();
    void usarTabela(db::Query* query);
    void cancelarLinhaPendente();
    visual::BarraFerramentas m_barra;
    PreVisualizacaoTeclado* m_teclado = nullptr;
    bool m_primeiroShow = true;
};

} // namespace vorta
