#pragma once
// "Selecionar Pacotes GRF": the graphic packages, with those the caller's
// layouts use (IN-list 99) preselected, and the layouts on a second tab.
// "&Porta" chooses the port word (the port dialog and its PORT.INI),
// "&Arquivos" lists the files of the checked packages in "Selecionar
// Arquivos" and sends them from there; "&Sair" clears list 99 and closes.
// The marks stay on the screen and are never written to the database.

#include "C_Form5.h"
#include "PacotesGRF.h"

class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vorta {

class TrabalhadorEtiquetas;

class TF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF(QWidget* parent = nullptr);

    enum Coluna { ColSelecionado, ColCodigo, ColDescricao, NumColunas };

    TrabalhadorEtiquetas* trabalhador = nullptr; // handed to the file screen

    QTabWidget* PageControl1 = nullptr;
    QTableView* gridPacotes = nullptr;
    QStandardItemModel* Q_Grf = nullptr;
    QTableView* gridLayouts = nullptr;
    QStandardItemModel* Q_Layout = nullptr;
    QPushButton* btnSelecionarTodos = nullptr;
    QPushButton* btnDesmarcarTodos = nullptr;
    QPushButton* btnInverterSelecao = nullptr;
    QToolButton* btnConfirmar = nullptr; // "&Arquivos"
    QToolButton* btnPorta = nullptr;

    // Reads packages, layouts and the preselection (done on first show).
    void abrir();
    // Shows these rows instead (no database).
    void carregar(const QList<grf::Pacote>& pacotes, const QList<grf::Layout>& layouts);

    QList<qint64> pacotesSelecionados() const;

    enum class Selecao { Todos, Nenhum, Inverter };
    void selecionar(Selecao s);
    void btnPortaClick();
    void btnConfirmarClick();
    void B_SairClick() override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void traduzir();
    bool m_carregado = false;
};

// The entry of the weighing screen's "Carregar GRF": after the caller filled
// IN-list 99 with its layouts, shows the package screen modally, owned by
// `dono`, and frees it.
void abrirPacotesGRF(QWidget* dono, TrabalhadorEtiquetas* trabalhador = nullptr);

} // namespace vorta
