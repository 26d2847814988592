#pragma once
// TCF_PesagemDesossaDetalhe: the controls and layout of the weighing screen,
// no behaviour. The names are the screen's own (other screens, the tests and
// the gallery find controls by them); TF_PesagemDesossaDetalhe adds the
// behaviour.

#include "C_DetailGrid5.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTimer;
class QToolButton;

namespace vorta {

class TDBGrid;
class TNumEdit;

// One of the three totals panels ("Produto", "O.P.", "Dia").
struct PainelTotal {
    QFrame* painel = nullptr;
    QLabel* titulo = nullptr;
    QLabel* lblQtdRegistrada = nullptr;
    QLabel* lblPesoRegistrado = nullptr;
    QLabel* lblQtdProduzir = nullptr;
    QLabel* lblPesoProduzir = nullptr;
    QLabel* lblQtdRestante = nullptr;
    QLabel* lblPesoRestante = nullptr;
    // Captions of the unit column (the quantity row and the weight row).
    QLabel* lblUnidadeQtd = nullptr;
    QLabel* lblUnidadePeso = nullptr;
    // The quantity row (hidden for lines counted by product only).
    QList<QWidget*> linhaQuantidade;
};

// The entry modes of the "Forma Entrada" group, in the group's order.
enum FormaEntrada : int { feBalanca = 0, feManual = 1, feLeitor = 2, feLeitorBalanca = 3 };

class TCF_PesagemDesossaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_PesagemDesossaDetalhe(QWidget* parent = nullptr);
    ~TCF_PesagemDesossaDetalhe() override;

    // Order and station.
    QLabel* lblOrdemProducao = nullptr;
    QComboBox* cmbOrdemProducao = nullptr;
    QLineEdit* txtOrdemProducao = nullptr;
    QLabel* lblTerminal = nullptr;
    QLineEdit* txtTerminal = nullptr;

    // Entry mode.
    QLabel* Label24 = nullptr;
    QGroupBox* cxRadioGroup1 = nullptr;
    QButtonGroup* grupoFormaEntrada = nullptr;
    QRadioButton* rbFormaEntrada[4] = {};
    QLabel* lblBalanca = nullptr;
    QComboBox* cmbBalanca = nullptr;

    // Product, lot, classification, address.
    QLabel* lblProduto = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label13 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* lblLote = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLabel* Label16 = nullptr;
    QToolButton* SpeedButton12 = nullptr;
    QFrame* pnlDadosEspecie = nullptr;
    QLabel* lblEspecie = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;
    QLabel* lblTipificacao = nullptr;
    QComboBox* DBLookupComboBox2 = nullptr;
    QLabel* lblQualidade = nullptr;
    QComboBox* DBLookupComboBox3 = nullptr;
    QFrame* Panel_Enderecamento = nullptr;
    QLabel* lblEnderecamento = nullptr;
    QComboBox* DBLookupComboBox4 = nullptr;

    // Number, weight, quantity.
    QLabel* lblNumero = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* lblPeso = nullptr;
    QLineEdit* Edit2 = nullptr;
    QFrame* pnlQtdManual = nullptr;
    QLabel* lblQtdManual = nullptr;
    TNumEdit* nEdtQtdManual = nullptr;

    // Weight display.
    QFrame* Panel9 = nullptr;
    QLabel* lblBruto = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* lblTara = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* lblLiquido = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* lblAguardandoPesagem = nullptr;
    QToolButton* B_Confirma = nullptr;
    // The scale-reading switch: shown only with a hand-off file, never
    // operated by hand.
    QCheckBox* b_Liga = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* ChkPesagemManual = nullptr;

    // Tares.
    QFrame* Panel3 = nullptr;
    QFrame* pnlTaraGancheira = nullptr;
    QLabel* Label25 = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    QLabel* lblTaraGancho = nullptr;
    TNumEdit* edtTaraGancheira = nullptr;
    QCheckBox* cbGancheira = nullptr;
    QSpinBox* SpinGancheira = nullptr;
    QCheckBox* chkBalancim = nullptr;
    TNumEdit* edtTaraBalancim = nullptr;
    QFrame* pnlRecipienteIndustrial = nullptr;
    QLabel* lblRecipiente = nullptr;
    QComboBox* cmbRecipienteIndustrial = nullptr;
    QLabel* lblVaras = nullptr;
    TNumEdit* edtVaras = nullptr;
    QLabel* lblTaraCarrinho = nullptr;
    QLabel* lblTaraVara = nullptr;
    QLabel* lblTaraTotalRecipiente = nullptr;

    // Label reading.
    QGroupBox* Panel_Etiqueta = nullptr;
    QLineEdit* Edit6 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QToolButton* btnOp = nullptr;

    // Weighings and totals.
    TDBGrid* DBGrid1 = nullptr;
    PainelTotal pnlTotalProduto;
    PainelTotal pnlTotalOP;
    PainelTotal pnlTotalDIA;
    QFrame* pnlMensagem = nullptr;
    QLabel* lblTituloMensagem = nullptr;
    QLabel* lblMensagem = nullptr;
    QLabel* Label28 = nullptr;
    QTimer* Timer1 = nullptr;

    // Tool bar.
    QToolButton* B_ConfLeitor = nullptr;
    QToolButton* b_Impressora = nullptr;
    QToolButton* btnRetornarMateriaPrima = nullptr;
    QToolButton* B_CarregarGRF = nullptr;

    // Function bar.
    QWidget* ToolBar2 = nullptr;
    QToolButton* SpeedButton10 = nullptr; // F1
    QToolButton* SpeedButton9 = nullptr;  // F2
    QToolButton* SpeedButton8 = nullptr;  // F3
    QToolButton* SpeedButton7 = nullptr;  // F4
    QToolButton* SpeedButton6 = nullptr;  // F6
    QToolButton* SpeedButton5 = nullptr;  // F7
    QToolButton* SpeedButton4 = nullptr;  // F8
    QToolButton* SpeedButton2 = nullptr;  // F9
    QToolButton* SpeedButton11 = nullptr; // F10
    QToolButton* btnEstornarEtiquetas = nullptr; // Alt+F10
    QToolButton* SpeedButton13 = nullptr; // F11
    QFrame* pnlParar = nullptr;
    QToolButton* b_parar = nullptr;       // Alt+F12

    // The entry mode selected in the group (-1 when none).
    int formaEntrada() const;
    void setFormaEntrada(int indice);

    // Colours of the net weight: green stable, yellow moving, red low or
    // negative.
    enum class CorPeso { Verde, Amarelo, Vermelho };
    void corLiquido(CorPeso cor);
    CorPeso corLiquidoAtual() const { return m_corLiquido; }
    // F1's caption and colour: open ("F1-&Abrir", green) or close
    // ("F1-E&ncerrar", red).
    void legendaF1(bool abrir);
    bool f1LeAbrir() const { return m_f1Abrir; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void montarCabecalho(QWidget* pai, QVBoxLayout* raiz);
    void montarPeso(QWidget* pai, QHBoxLayout* linha);
    void montarTaras(QWidget* pai, QHBoxLayout* linha);
    void montarTotais(QWidget* pai, QVBoxLayout* raiz);
    void montarBarraFuncoes(QWidget* pai, QVBoxLayout* raiz);
    void traduzirLayout();
    CorPeso m_corLiquido = CorPeso::Vermelho;
    bool m_f1Abrir = true;
};

} // namespace vorta
