#pragma once
// TF_PesagemDesossaRetorno ("Pesagem Retorno de Matéria-Prima"): raw
// material that entered the order and was not used up is weighed back. The
// operator reads the label of the consumed unit, puts the remainder on the
// scale and confirms; the return is recorded in one transaction
// (GravacaoRetorno: the read label locked, the returned total capped
// exactly under the lock, a new stock label with its box number) and its
// label is queued on the label worker only once the return committed. The
// screen also lists the order's returns, reverses one (Ctrl+F2) and asks
// for a second copy of a returned label (F10).
//
// The screen weighs on its own scale connection and reads on its own
// reader: whoever opens it closes its own devices first (the weighing
// screen's hook does). It never includes the weighing screen: what it needs
// of it comes in a ContextoRetorno.

#include "C_Form5.h"
#include "CapturaRetorno.h"
#include "ConsultasRetorno.h"
#include "ContextoPesagem.h"
#include "EstornoPesagem.h"
#include "Rotinas.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace vorta {

class AvisosEtiquetaProducao;
class LeitorCodigos;
class PacoteDados;
class PortaSerial;
class TF_QuarteioImpressora;
class TF_PesagemDesossaRetornoEstorno;

namespace pesagem {
class ConexoesBalanca;
class FilaQuadros;
} // namespace pesagem

// What the return screen takes from the screen that opens it.
struct ContextoRetorno {
    QString conexao = QStringLiteral("Data_Base");
    pesagem::ContextoPesagem pesagem;          // line, order, station, order cursor
    TParametrizacaoPeriferico parametroPeriferico; // the opener's selected scale and reader
    qint64 taraGramas = 0;                     // the opener's tare
    // The return labels print to the weighing screen's printer word.
    QString portaImpressoraPesagem;
};

class TF_PesagemDesossaRetorno : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PesagemDesossaRetorno(ContextoRetorno contexto, QWidget* parent = nullptr);
    ~TF_PesagemDesossaRetorno() override;

    enum class Origem { Botao, Tecla, Balanca };

    // ---- controls, named as the plant's screen names them -------------------
    QToolButton* btnAbrirPesagem = nullptr;    // "F1-&Abrir Pesagem" / "F1-E&ncerrar Pesagem"
    QToolButton* btnEstorno = nullptr;         // "Ctrl+F2-&E&storno"
    QToolButton* btnSegundaViaGarrao = nullptr; // "F10-2ª Via"
    QToolButton* btnImpressora = nullptr;      // the return printer dialog
    QGroupBox* gbPesagem = nullptr;            // "Pesagem"
    QLabel* txtPesoBruto = nullptr;
    QLabel* txtTara = nullptr;
    QLabel* txtPesoLiquido = nullptr;
    QLabel* lblPesoBruto = nullptr;            // "Peso Bruto"
    QLabel* lblTaraDisplay = nullptr;          // "Tara"
    QLabel* lblPesoLiquido = nullptr;          // "Líquido"
    QLabel* lblPesagemDesativada = nullptr;    // "Pesagem Desativada"
    QLabel* lblAguardandoPesagem = nullptr;    // "Aguardando Pesagem..."
    QLabel* lblPecas = nullptr;                // "Peças"
    QSpinBox* edtPecas = nullptr;
    QCheckBox* chkPesagemAuto = nullptr;       // "Pesagem Automática"
    QLineEdit* edtTara = nullptr;              // "Tara <F8>:"
    QToolButton* btnConfirma = nullptr;        // "<F5> - &Confirma"
    QLabel* LedConfirma = nullptr;
    QGroupBox* gbEtiqueta = nullptr;           // "Etiqueta"
    QLineEdit* edtProduto = nullptr;           // "Produto:"
    QToolButton* btnProduto = nullptr;
    QLabel* lblDescricaoProduto = nullptr;
    QCheckBox* chkManual = nullptr;            // "<F6>Etiqueta:"
    QLineEdit* edtManualID = nullptr;
    QToolButton* btnEtiqueta = nullptr;
    QLabel* lblDataProducao = nullptr;
    QLabel* lblDataValidade = nullptr;
    QLabel* lblPesoEtiqueta = nullptr;
    QLabel* lblMensagem = nullptr;
    QTableWidget* grdRetornos = nullptr;       // "Pesagem Retorno Produção"
    TF_QuarteioImpressora* F_QuarteioImpressora = nullptr;

    // ---- state ---------------------------------------------------------------
    const ContextoRetorno& contexto() const { return m_ctx; }
    TParametrizacaoPeriferico parametroPeriferico;
    QString CodBarra;
    bool erro = false;
    bool erro_codigo_barras = false;
    bool Estorno = false;        // a return reversal runs: nothing is recorded
    bool erroLeituraRetorno = false;
    bool Pesando() const { return m_captura.pesando(); }
    bool Nova_Pesagem() const { return m_captura.novaPesagem(); }
    bool pesagemAberta() const { return m_aberta; }
    // The accepted label, if any.
    const std::optional<retorno::EtiquetaRetorno>& etiquetaLida() const { return m_etiqueta; }
    // The order's returns as the grid shows them, newest first.
    const QList<pesagem::RetornoOrdem>& retornos() const { return m_retornos; }
    pesagem::ConexoesBalanca* conexoesBalanca() const { return m_conexoes; }
    LeitorCodigos* leitor() const { return m_leitor; }
    PortaSerial* ComPortLeitor = nullptr;
    PacoteDados* DataPacketLeitor = nullptr;
    // The return printer dialog's word (stored in PORTIMPRESSORA.INI).
    QString portaImpressoraRetorno() const;

    // ---- operations ------------------------------------------------------------
    void btnAbrirPesagemClick();
    void chkManualClick();
    // One code from the reader, or the code field left.
    void pacoteLeitor(const QString& codigo);
    void edtManualIDExit();
    void carregarEtiquetaRetorno(const QString& codigo);
    void edtProdutoExit();
    void btnProdutoClick();
    void btnEtiquetaClick();
    // A frame as the scale sent it.
    void interpretarQuadro(const QString& quadro);
    // The confirmation (btnConfirma, F5, the scale).
    void btnConfirmaClick(Origem origem = Origem::Botao);
    void btnEstornoClick();
    void btnSegundaViaGarraoClick();
    void reiniciarPesagemRetorno();
    void Atualiza_Grids();

    // Replaceable for tests: the return reversal dialog as it is opened, and
    // the second-copy request (default TF_Impressao2Via::solicitar).
    std::function<void(TF_PesagemDesossaRetornoEstorno& dialogo)> abrirEstorno;
    std::function<bool(QWidget* dono, double idLoteEntrada, const QString& porta)> solicitarSegundaVia;

signals:
    // A return committed (its label job queued after the commit).
    void retornoGravado(double idEntradaDesossaRetorno, const QString& numeroCaixa);

protected:
    bool FormKeyPress(QKeyEvent* tecla, QWidget* foco) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void criar();
    void traduzir();
    void iniciar();
    void estadoFechado();
    void estadoConfirmacao();
    void mostrarEtiqueta();
    void mensagem16(const QString& texto);
    void mensagemPadrao(const QString& texto, int tamanhoFonte);
    void aviso(const QString& texto);
    QVariant pesquisar(const retorno::ConsultaBusca& consulta);
    void somOk();
    qint64 taraGramas() const;
    void fecharDispositivosDialogo(bool& estavaAberta);
    void reabrirDispositivosDialogo(bool estavaAberta);
    void encerrar();

    ContextoRetorno m_ctx;
    retorno::CapturaRetorno m_captura;
    retorno::LinhaRetorno m_linha;
    std::optional<retorno::EtiquetaRetorno> m_etiqueta;
    QList<pesagem::RetornoOrdem> m_retornos;
    pesagem::ConexoesBalanca* m_conexoes = nullptr;
    pesagem::FilaQuadros* m_fila = nullptr;
    LeitorCodigos* m_leitor = nullptr;
    std::shared_ptr<AvisosEtiquetaProducao> m_avisos;
    QString m_nomeTerminal;
    bool m_iniciado = false;
    bool m_encerrado = false;
    bool m_aberta = false;
    bool m_confirmando = false;
    bool m_dialogo = false;
    bool m_lendo = false;     // a code or product is being looked up
    QList<QLabel*> m_rotulos;
};

} // namespace vorta
