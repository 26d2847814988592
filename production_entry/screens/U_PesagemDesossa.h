#pragma once
// The production-entry screen: the orders of a line and date, with what has
// been weighed against each. From here the operator opens the weighing
// screen of an order, closes an order by hand, deactivates a planning
// table's production entry or stops the line. The weighing screen reads the
// selected line, order, parameters, terminal and place from here.

#include "C_PesagemDesossa.h"
#include "ContextoPesagem.h"
#include "Database.h"
#include "ModeloDataSet.h"

#include <QVariant>

#include <functional>
#include <memory>

namespace vorta {

namespace entrada {
class ModeloOrdens;
}
class TF_ControleParadaProducao;
class TF_PesagemDesossaDetalhe;

class TF_PesagemDesossa : public TCF_PesagemDesossa {
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget* parent = nullptr);
    ~TF_PesagemDesossa() override;

    // Session state read by the weighing screen and the report.
    QString NomeTerminal;
    QString AliasTerminal;
    bool UsandoLocalProducao = false;
    int LocalProducao = 0;
    bool parametro_balanca = false;
    double numero_decimais = 2;
    QVariant v_utiliza_rendimento;

    db::Query Q_Linha;
    db::Query Q_LinhaPadrao;
    db::Query Q_Parametros;
    db::Query Q_Processo;
    db::Query Q_Parametro_Balanca;
    db::Query Q_PesagemDesossa;

    entrada::ModeloOrdens* modeloOrdens() const { return m_modeloOrdens; }

    // Supervisor release for the manual close: true when granted. Tests and
    // the form framework may replace it.
    std::function<bool(QWidget* dono)> liberacaoSupervisor;
    // Opens the production-entry report of the selected order.
    std::function<void(QWidget* dono)> abrirRelatorio;
    // Runs on the weighing screen after it was created and before it is
    // shown (the plug-in connects the later weighing services here; tests
    // replace its seams).
    std::function<void(TF_PesagemDesossaDetalhe* tela)> aoAbrirPesagem;

    // What the weighing screen takes from here: copies of the current
    // line, order, parameters and process rows, and the ways back.
    pesagem::ContextoPesagem contextoPesagem();
    pesagem::OrdemContexto ordemContexto();

    // Handlers.
    void FormShow();
    void B_LocalizaClick() override;
    void b_detalheClick();
    void B_EncerraClick();
    void B_EncerrarOPClick();
    void btnPararClick();
    void b_imprimeClick();
    void AdrockDateTimeEdit1Exit();

    bool verificaProducaoPorLocal();
    int buscaLocalProducaoUsuario();
    void configuraProcessos();

    // The line chosen in the line box (false when none is).
    bool linhaSelecionada() const;
    double idLinhaSelecionada() const;
    // The order on the grid's current row (false when the list is empty).
    bool ordemSelecionada() const;

    // Lays the grid out for a line of the given process type: grouping,
    // the columns shown and the "Finalizar" button.
    void aplicarLeiauteOrdens(const QString& tipoProcesso);
    // Applies v_utiliza_rendimento: manual close, state column, legend.
    void aplicarRendimento();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Q_LinhaAfterScroll();
    void Q_PesagemDesossaAfterOpen();
    void Q_PesagemDesossaAfterScroll();
    void Q_Parametro_BalancaAfterOpen();
    void verificarData();
    void erroLocalProducao();
    void selecionarLinha(int linha);
    void linhaDaGradeMudou();
    void verificaSituacaoOP(double idTabela, const QString& situacaoLinha);
    void desativaEntradaProducao(double idTabela);
    void traduzirLegenda();

    std::unique_ptr<db::ModeloDataSet> m_modeloLinhas;
    std::unique_ptr<db::ModeloDataSet> m_modeloProcessos;
    entrada::ModeloOrdens* m_modeloOrdens = nullptr;
    TF_ControleParadaProducao* m_controleParada = nullptr;
    bool m_mostrado = false;
    bool m_atualizando = false;
};

// The most recently created production-entry screen.
extern TF_PesagemDesossa* F_PesagemDesossa;

} // namespace vorta
