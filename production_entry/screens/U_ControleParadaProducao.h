#pragma once
// Production stop control: records every interruption of production at a
// terminal (started by the operator, by idleness or left open from before)
// on a full-screen form that is left only with a stop reason.

#include "Database.h"
#include "RegrasParadaProducao.h"

#include "C_Form5.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QTimer;

namespace vorta {

using parada::TPrograma;

// A grid of clickable text panels (stop categories or reasons).
class GradeRotulos : public QScrollArea {
    Q_OBJECT
public:
    GradeRotulos(const QString& prefixo, int colunas, QWidget* parent = nullptr);
    // Rebuilds the panels; every panel returns to its plain colour.
    void carregar(const std::vector<std::pair<double, QString>>& itens);
    QLabel* rotulo(double id) const;
    QList<QLabel*> rotulos() const;
    static QString estiloNormal();
    static QString estiloSelecionado();
    static QString estiloClique();

signals:
    void clicado(double id, QLabel* rotulo);
    void recarregada();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString m_prefixo;
    int m_colunas;
    QWidget* m_conteudo;
    QGridLayout* m_grade;
    std::vector<std::pair<double, QLabel*>> m_rotulos;
};

class TF_ControleParadaProducao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ControleParadaProducao(QWidget* parent = nullptr);
    ~TF_ControleParadaProducao() override;

    TPrograma programaAtivo = TPrograma::EntradaProducao;
    QString nomeTerminal;
    double vIdLinhaProducaoAtiva = 0;
    double vIdTabelaPCP = 0;
    QDateTime dataInicial;
    double vUltimaCategoriaParadaSelecionada = 0;
    double vUltimoMotivoParadaSelecioado = 0;

    db::Query Q_ControleParadaProducao;
    db::UpdateSql UPD_ControleParadaProducao;
    db::Query Q_CategoriaParada;
    db::Query Q_CategoriaParadaMotivo;
    db::Query Q_Parametros;
    db::Query Q_PesquisaOPAtivaEntradaProducao;
    db::Query Q_PesquisaOPAtivaSaidaProducao;

    QTimer* TimerOcioso = nullptr;
    QTimer* cronoTimer = nullptr;

    QPushButton* B_Logoff = nullptr;
    QLabel* lblTitulo = nullptr;
    QLabel* lblParadoDesde = nullptr;
    QLabel* lblDataHoraInicio = nullptr;
    QLabel* lblCronometro = nullptr;
    GradeRotulos* grdCategoriaParada = nullptr;
    GradeRotulos* grdMotivoParada = nullptr;
    QLabel* lblLinhaProducao = nullptr;
    QLabel* lblEstacaoTrabalho = nullptr;
    QLabel* lblOperador = nullptr;

    // Ends one process at logoff; tests replace it.
    parada::AcaoEncerrar acaoEncerrar = parada::acaoEncerrarPadrao();

    // Called by the screens that use the stop control.
    void gerenciarParada(TPrograma programa, double linhaProducaoDefault);
    void atualizaLinhaProducao(double novaLinha);
    void setIdTabelaPCP(double idTabelaPCP);
    void ativaParadaProducao();

    // The idle timer's handler.
    void TimerOciosoTimer();
    void B_LogoffClick();
    // Ends every process of this user that runs the given executable file.
    void finalizaAplicacao(const QString& executavel);
    bool ganchosInstalados() const { return m_ganchos; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Leaving the form: only with a category and a reason chosen.
    bool FormCloseQuery() override;
    void changeEvent(QEvent* e) override;

private:
    void Q_ParametrosAfterOpen();
    void abrirControleParada();
    void registraParadaEntrada(bool manual);
    void registraParadaSaida(bool manual);
    void registraParada(db::Query& pesquisa, bool manual);
    void aplicarControleParada();
    void mostrarParada();
    void verificaAtividade(QObject* receptor, QEvent* e);
    void ativaTimerOcioso();
    void instalarGanchos();
    void removerGanchos();
    void cronoTimerTimer();
    void ociosoProtegido();
    void abrirMotivos(double idCategoria);
    void categoriaClicada(double id, QLabel* rotulo);
    void motivoClicado(double id, QLabel* rotulo);
    void efeitoBotoes(QWidget* botao);
    void mostrarDadosParada();
    void traduzir();

    QLabel* m_titulosRodape[3] = {};
    bool m_ganchos = false;
    double m_categoriaAtual = 0;
    QMetaObject::Connection m_ocioso;
    // Server time when the stop was shown and the local time since then.
    QDateTime m_servidorAoMostrar;
    QElapsedTimer m_desdeMostrar;
    bool m_noOcioso = false;
    bool m_erroOciosoMostrado = false;
};

// The stop control of the production-entry screen while it exists.
extern TF_ControleParadaProducao* F_ControleParadaProducao;

} // namespace vorta
