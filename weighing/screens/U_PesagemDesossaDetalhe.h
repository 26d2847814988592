#pragma once
// The weighing screen of one order: the raw material entering the deboning
// production is weighed here, one loading of the scale at a time. The
// production-entry screen hands it a ContextoPesagem (copies of its rows and
// the callbacks back into it) and shows it modally.
//
// The behaviour is split in two sources of this class: start-up, order,
// product, lot, totals, keys and closing (U_PesagemDesossaDetalhe.cpp), and
// the scale, the weight display and the tares
// (U_PesagemDesossaDetalhe_Captura.cpp). The rules that need no widget live
// in the weighing core (EstadoPesagem, InicioPesagem, TotaisPesagem,
// LeituraPeso, ConexoesBalanca, TarasPesagem) and are tested alone.
//
// Recording a weighing and the label, pallet, destination, return and
// reversal features come with their own screens and services: here they are
// the seams below, each a replaceable function with a default that says it
// is not available yet and records nothing.

#include "AlimentacaoPallet.h"
#include "C_PesagemDesossaDetalhe.h"
#include "ConexoesBalanca.h"
#include "ContextoPesagem.h"
#include "EstadoPesagem.h"
#include "FilaQuadros.h"
#include "GravacaoPesagem.h"
#include "InicioPesagem.h"
#include "LeituraLote.h"
#include "LeituraPeso.h"
#include "Rotinas.h"
#include "TotaisPesagem.h"
#include "U_PesagemDesossaLeituraEtiqueta.h"
#include "ValidacaoEtiqueta.h"
#include "VerificacoesConfirmacao.h"

#include "Database.h"
#include "ModeloDataSet.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QKeyEvent;
class QTimer;

namespace vorta {

class PacoteDados;
class PortaSerial;

class TF_PesagemDesossaDetalhe : public TCF_PesagemDesossaDetalhe {
    Q_OBJECT
public:
    // A screen without an order (the translation and gallery checks); it
    // runs no start-up.
    explicit TF_PesagemDesossaDetalhe(QWidget* parent = nullptr);
    TF_PesagemDesossaDetalhe(pesagem::ContextoPesagem contexto, QWidget* parent = nullptr);
    ~TF_PesagemDesossaDetalhe() override;

    // ---- seams -----------------------------------------------------------

    // Where a press of the confirmation came from.
    enum class OrigemConfirmacao {
        Botao,       // B_Confirma clicked
        Tecla,       // F5
        Automatica,  // a stable new weight with "&Pesagem Automática"
        Prix,        // the Prix framer after the scale answered its request
        Manual,      // leaving Edit2 with "Pesagem Manual"
        Quantidade,  // leaving the manual quantity field
        Etiqueta,    // a label accepted while reading a hook rack
    };
    // The one entry of every confirmation. It never runs inside another one
    // or inside the start-up or a frame (a press that comes meanwhile is
    // dropped: the scale presses again on its next stable frame).
    void confirmar(OrigemConfirmacao origem);
    // What a confirmation does; the default records nothing and says so in
    // the message strip. Replaced by the recording service (and by tests).
    std::function<void(TF_PesagemDesossaDetalhe& tela, OrigemConfirmacao origem)> acaoConfirmar;
    // The default: records nothing and says so in the message strip.
    static void confirmacaoIndisponivel(TF_PesagemDesossaDetalhe& tela, OrigemConfirmacao origem);

    // The other Parts' entries. Each default says in the message strip that
    // the feature is not available yet.
    struct Ganchos {
        // A read or typed label code (label reading).
        std::function<void(TF_PesagemDesossaDetalhe&, const QString& codigo)> lerEtiqueta;
        // The group picker of pallets (btnOp).
        std::function<void(TF_PesagemDesossaDetalhe&)> pallets;
        // The destination requirements of the order; returns its label
        // layout (FpLayout), 0 when none.
        std::function<double(TF_PesagemDesossaDetalhe&)> regrasDestino;
        // The dialog that collects the labels of a hook rack.
        std::function<void(TF_PesagemDesossaDetalhe&)> leituraEtiquetas;
        // Return of raw material (btnRetornarMateriaPrima).
        std::function<void(TF_PesagemDesossaDetalhe&)> retornarMateriaPrima;
        // Label reversal (btnEstornarEtiquetas, Alt+F10).
        std::function<void(TF_PesagemDesossaDetalhe&)> estornarEtiquetas;
        // Reversal of the last weighing (SpeedButton11, F10).
        std::function<void(TF_PesagemDesossaDetalhe&)> estornarUltima;
        // The graphic-package dialog, after list 99 was filled.
        std::function<void(TF_PesagemDesossaDetalhe&)> pacotesGrf;
        // The quartering printer choice (b_Impressora).
        std::function<void(TF_PesagemDesossaDetalhe&)> impressora;
        // The serial reader's port set-up dialog: true when accepted.
        std::function<bool(TF_PesagemDesossaDetalhe&, QObject* porta)> configurarPortaLeitor;
    };
    Ganchos ganchos;

    // ---- confirmation (U_PesagemDesossaDetalhe_Confirmacao.cpp) -----------

    // The confirmation itself (the default acaoConfirmar): the checks in
    // their order, the recording unit, then the next weighing. Messages
    // are shown only through executarModal and never with a transaction
    // open; the success sound plays only for a committed weighing.
    static void confirmacaoGravacao(TF_PesagemDesossaDetalhe& tela, OrigemConfirmacao origem);
    // The recording unit and the look-up of a weighing whose commit was
    // lost; tests replace them.
    std::function<pesagem::ResultadoGravacao(const pesagem::PedidoGravacao&)> gravacao;
    std::function<pesagem::ResultadoGravacao(const QString& conexao, qint64 primeiroId, const QList<qint64>& ids)>
        resolucaoIncerta;
    // The labels a recording renders and sends (destination, entry); empty
    // for none. Filled by the label feature.
    std::function<pesagem::PedidoEtiquetas(TF_PesagemDesossaDetalhe&)> etiquetasGravacao;
    // The pallet features take over a confirmation while a pallet is read:
    // the code in Edit6 and the weight to record (grams).
    std::function<void(TF_PesagemDesossaDetalhe&, const QString& codigo, qint64 peso)> palletTendal;
    std::function<void(TF_PesagemDesossaDetalhe&, const QString& codigo, qint64 peso)> palletAgrupado;

    // The carcass destination requirements and the label's slaughter date
    // of modes 2 and 3: the refusal (already shown or to show), or nothing.
    std::function<std::optional<pesagem::MensagemVerificacao>(TF_PesagemDesossaDetalhe&)> verificarDestino;
    // Frees the hook-rack label dialog at the end of a recording.
    std::function<void(TF_PesagemDesossaDetalhe&)> fecharLeituraEtiquetas;

    // The defaults of the two seams above: the destination requirements of
    // the order for the read carcass, and the destination and entry labels
    // (rendered inside the recording's transaction, sent after its commit).
    static std::optional<pesagem::MensagemVerificacao> destinoPadrao(TF_PesagemDesossaDetalhe& tela);
    static pesagem::PedidoEtiquetas etiquetasPadrao(TF_PesagemDesossaDetalhe& tela);

    // One weighing log row for the current incident (Mensagem).
    void GravaLog();
    // Refreshes the totals and marks the order produced once per opening
    // when nothing remains.
    void TestaNumeracaoPecas();
    // A weighing whose COMMIT never answered: its first id, 0 when none.
    // While one is pending no confirmation starts.
    qint64 pesagemIncerta() const { return m_pesagemIncerta; }
    // Looks the pending weighing up; true when its fate is now known.
    bool resolverPesagemIncerta();
    // The last recording's outcome.
    const pesagem::ResultadoGravacao& ultimaGravacao() const { return m_ultimaGravacao; }

    // ---- label reading (U_PesagemDesossaDetalhe_Leitura.cpp) ----------------

    // The packet handler: one read code (serial reader, label field, typed
    // code, the hook-rack dialog) processed to its end. The reader is
    // paused meanwhile: a packet that arrives before it returns is dropped.
    void DataPacketLeitorPacket(const QString& texto);
    // The hook-rack label dialog's entry: the same as a read code.
    void LerCodigoBarraAcumulado(const QString& codigo);
    // The dispatch of the code in CodBarra by its kind and the entry mode.
    void processarCodigoBarras();
    // Leaving the label field (manual or keyboard reader).
    void Edit6Exit();
    // A code is being processed (the reader is paused).
    bool processandoCodigo() const { return m_processandoCodigo; }
    // What the label checks know of the screen now.
    pesagem::FatosLeitura fatosLeitura() const;
    // The hook-rack label dialog while traceability labels are collected
    // for one rack (null when none is open).
    TF_PesagemDesossaLeituraEtiqueta* leituraEtiquetas() const { return m_leituraEtiquetas; }
    // Creates (when needed) and shows that dialog: ganchos.leituraEtiquetas.
    void abrirLeituraEtiquetas();
    // Frees it: after a recording (fecharLeituraEtiquetas) and after Cancel.
    void liberarLeituraEtiquetas();
    // The confirmation hands the dialog's rows to the recording unit when
    // the rack was read label by label.
    void preencherGancheiraPorEtiqueta(pesagem::PedidoGravacao& pedido) const;

private:
    class PausaLeitor;
    void aplicarEtiquetaAceita(const pesagem::EtiquetaAceita& a);
    void aplicarRecusaLeitura(const pesagem::RecusaLeitura& r);
    // The packet handler's own checks before the dispatch.
    enum class Preparo { Seguir, Parar, Abortar };
    Preparo prepararCodigo(const QString& codigo);
    // Steps of one code inside the pause; false after a silent abort.
    bool lerCodigo(const QString& texto);
    void selecionarLinhaMateriaPrima(const pesagem::LinhaMateriaPrima& linha);
    bool acumularEtiquetaGancheira(const pesagem::EtiquetaAceita& a);
    void abrirPesagemLida();
    bool m_processandoCodigo = false;
    bool m_abortarCodigo = false;   // a refusal ended the code silently
    QPointer<TF_PesagemDesossaLeituraEtiqueta> m_leituraEtiquetas;
public:

    // ---- racks and pallets read label by label
    //      (U_PesagemDesossaDetalhe_LeituraLote.cpp) ---------------------------

    // The reading hands the rack and pallet codes over here; each runs to
    // its end (committed or rolled back) before it returns.
    void lerGancheira(const QString& codigo);   // G, mode Leitor
    void lerPallet(const QString& codigo);      // P: a tendal pallet, else label by label

    // A rack or pallet read in one transaction. While one runs no modal box
    // opens (a transaction is open): the first refusal is kept and the
    // reading marked failed, so the owner rolls back and then shows it.
    class LoteEmCurso {
    public:
        explicit LoteEmCurso(TF_PesagemDesossaDetalhe& tela);
        ~LoteEmCurso();
        LoteEmCurso(const LoteEmCurso&) = delete;
        LoteEmCurso& operator=(const LoteEmCurso&) = delete;
        // Something refused or failed since the reading started.
        bool falhou() const;
        // Marks the reading failed (an unrecorded box, an exception).
        void marcarFalha();
    private:
        TF_PesagemDesossaDetalhe& m_tela;
    };
    bool loteEmCurso() const { return m_loteEmCurso; }
    // Shows a refusal box (runs `caixa` through executarModal); while a rack
    // or pallet is read it keeps the first one instead and marks the
    // reading failed.
    void mostrarRecusa(std::function<void()> caixa);
    // After the owner's rollback: shows the refusal kept meanwhile, if any.
    void mostrarRecusaAdiada();
    // What a box recorded inside a rack or pallet asks for once the whole
    // rack or pallet is committed (the notes of missing layouts, a label
    // that did not print); dropped when it rolls back.
    void aposConfirmarLote(std::function<void()> acao);
    // One box of a rack or pallet, inside the reading's transaction: its
    // label read as a box label and, when accepted, confirmed.
    pesagem::DesfechoCaixa lerCaixaDoLote(const pesagem::CaixaLote& caixa, bool pallet);
    // Runs a listed rack or pallet (LeituraLote) and shows its outcome once
    // the transaction is over.
    void executarLote(pesagem::PedidoLote pedido);

    // ---- pallet feeding (U_PesagemDesossaDetalhe_Pallet.cpp) ---------------

    // A P code in mode Leitor e Balança whose boxes are all of tendal origin:
    // loaded for one weighing of the whole pallet. False otherwise (the
    // pallet is then read label by label), or when it was refused (v_erro).
    bool alimentarPalletTendal(const QString& codigo);
    // An OP / RP code in mode Leitor e Balança: the group loaded for
    // weighing; false when refused.
    bool alimentarPalletAgrupadoPorLote(const QString& codigo);
    // The confirmations that replace a single weighing while a tendal or
    // grouped pallet is loaded (the defaults of palletTendal and
    // palletAgrupado); pesoGramas is Peso_Gravar.
    void confirmarPalletTendal(const QString& texto, qint64 pesoGramas);
    void confirmarPalletAgrupadoPorLote(const QString& texto, qint64 pesoGramas);
    // The group picker (btnOp, F3 in the label field while btnOp shows).
    void btnOpClick();
    // The pallet loaded for weighing (tendal or grouped), empty when none.
    const pesagem::PalletTendal& palletTendalCarregado() const { return m_palletTendal; }
    const pesagem::PalletAgrupado& palletAgrupadoCarregado() const { return m_palletAgrupado; }
    // The last pallet confirm's outcome.
    const pesagem::ResultadoPallet& ultimoPallet() const { return m_ultimoPallet; }

private:
    // One box of a pallet recorded inside the confirm's transaction: the
    // screen state of the box, the per-box checks of the confirmation, the
    // recording unit joining the transaction. Shows nothing.
    pesagem::DesfechoCaixaPallet gravarCaixaPallet(const pesagem::CaixaAGravar& caixa);
    pesagem::FatosLeitura fatosLeituraPallet() const;
    pesagem::ConsultaOrdemPallet consultaOrdemPallet(qint64 sequencialProduto) const;
    void selecionarLinhaPallet(const std::optional<pesagem::LinhaMateriaPrima>& linha);
    void recusarPallet(const QString& texto, int tamanhoFonte);
    void abrirPesagemPallet();
    void mostrarResultadoPallet(const pesagem::ResultadoPallet& r);
    pesagem::PalletTendal m_palletTendal;
    pesagem::PalletAgrupado m_palletAgrupado;
    pesagem::ResultadoPallet m_ultimoPallet;

public:

    // Shows a text in the message strip under the grid (no dialog).
    void mensagemLeitura(const QString& texto);

    // ---- state -------------------------------------------------------------

    const pesagem::ContextoPesagem& contexto() const { return m_ctx; }
    pesagem::EstadoPesagem& estado() { return m_estado; }
    const pesagem::ConfiguracaoPesagem& configuracao() const { return m_config; }
    const pesagem::PermissoesOperador& permissoes() const { return m_permissoes; }
    const QList<pesagem::ItemBalanca>& balancas() const { return m_balancas; }
    bool iniciada() const { return m_iniciada; }
    // The capture state (Pesando, Nova_Pesagem, Peso_Gravar, ...).
    const pesagem::LeituraPeso& leitura() const { return m_leitura; }
    pesagem::LeituraPeso& leitura() { return m_leitura; }
    qint64 Peso_Gravar() const { return m_leitura.pesoGravar(); }
    bool Pesando() const { return m_leitura.pesando(); }
    bool Nova_Pesagem() const { return m_leitura.novaPesagem(); }
    // The one total tare over the tare fields (grams).
    pesagem::Taras taras() const;
    // The tares frames are read with: a tare field being typed in counts
    // with what it held when the operator entered it, so an automatic press
    // never takes a half-typed tare.
    pesagem::Taras tarasDosQuadros() const;
    // The label printer's port word (the "Impressora" dialog's choice): the
    // first word at start-up, then the station's PORTIMPRESSORA.INI entry
    // for this screen. The layout labels print to it.
    const QString& portaImpressora() const { return m_portaImpressora; }
    void definirPortaImpressora(const QString& porta) { m_portaImpressora = porta; }
    // How long the start-up took, from show to ready (ms).
    qint64 tempoInicioMs() const { return m_msInicio; }
    // "RESTANTES" of the last totals.
    const QString& textoRestantes() const { return m_textoRestantes; }
    // The station record of the selected scale.
    TParametrizacaoPeriferico parametroPeriferico;
    pesagem::ConexoesBalanca* conexoesBalanca() const { return m_conexoes; }
    pesagem::FilaQuadros* filaQuadros() const { return m_fila; }
    // The serial barcode reader and its framer.
    PortaSerial* ComPortLeitor = nullptr;
    PacoteDados* DataPacketLeitor = nullptr;
    // The serial reader around a dialog that reads codes on its own port
    // (the reversal dialog): fecharLeitorSerial closes it and says whether
    // it was open; reabrirLeitorSerial opens it again.
    bool fecharLeitorSerial();
    void reabrirLeitorSerial();
    // The scale around a screen that weighs on its own connections (the
    // return screen): fecharBalanca closes every scale connection of this
    // screen, drops the pending frame and says whether the scale was open
    // (or connecting); reabrirBalanca opens the selected
    // scale again (a station without a serial port opens none), and the
    // next weight needs two new stable readings.
    bool fecharBalanca();
    void reabrirBalanca();
    // While the label reading dialog of a hook rack is up (the rack box
    // must not change then); set by that dialog's hook.
    void setLeituraEtiquetasAberta(bool v) { m_leituraEtiquetasAberta = v; }

    db::Query Q_Principal;
    db::Query Q_Especie;
    db::Query Q_SiglaTipificacao;
    db::Query Q_QualidadeCarcaca;
    db::Query Q_Enderecamento;
    db::Query Q_RecipienteIndustrial;

    // ---- Part operations -------------------------------------------------

    void AtualizaGrids();
    void AtualizaNumeroCarcaca();
    void LimpaDados();
    void Edit3Exit();
    void Edit4Exit();
    void cmbOrdemProducaoClick(int indice);
    void TocarSom(int tipo);
    bool verifica_habilitado_ue();

    // Buttons of the tool bar and function bar.
    void B_ConfirmaClick();
    void B_ConfLeitorClick();
    void B_CarregarGRFClick();
    void b_pararClick();
    void SpeedButton1Click();
    void SpeedButton12Click();
    // F2, F3, F4, F6, F11: scale reading off, F1 back to "F1-&Abrir", then
    // the focus.
    void desligarLeitura();

    // The function keys; true when the key was taken.
    bool teclaFuncao(QKeyEvent* tecla, QWidget* foco);

    // Capture and tares (U_PesagemDesossaDetalhe_Captura.cpp).
    void cmbBalancaClick();
    void cxRadioGroup1Click();
    void SpeedButton10Click();   // F1
    void SpeedButton4Click(bool doBotaoOuTecla); // F8
    void SpeedButton2Click(bool doBotaoOuTecla); // F9
    void cbGancheiraClick();
    void chkBalancimClick();
    void ChkPesagemManualClick();
    void CheckBox2Click();
    void NumEdit1Exit();
    void edtTaraGancheiraExit();
    void Edit2Exit();
    void nEdtQtdManualExit();
    void b_LigaOn();
    void b_LigaOff();
    void prosseguirAposLeitura();
    void habilitaPaineisTara(const QString& codigoProduto);
    void setTaraRecipiente();
    void sugerirRecipiente();
    void carregarTaraFixa();
    void atualizarRotulosTara();
    // A frame as the scale sent it (what the connection's signal carries).
    void interpretarQuadro(const QString& quadro, qint64 idadeMs = 0);

    // Runs a modal dialog of the screen: scale frames and reader codes that
    // come meanwhile wait (only the newest), so no device event runs
    // inside the dialog's event loop.
    template <class F>
    void executarModal(F&& f)
    {
        ++m_modal;
        struct Fim {
            TF_PesagemDesossaDetalhe* t;
            ~Fim()
            {
                --t->m_modal;
                t->agendarLeituraPendente();
            }
        } fim{this};
        pesagem::GuardaPesagem guarda(*m_fila);
        f();
    }

signals:
    // The start-up finished and the screen is ready for weighings.
    void pronta();
    // A frame's weight is on the display (idadeMs: how long it waited).
    void quadroExibido(qint64 idadeMs);

protected:
    bool FormKeyPress(QKeyEvent* tecla, QWidget* foco) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int resultado) override;

private:
    QString m_portaImpressora;
    void criar();
    void ligarControles();
    void ganchosPadrao();
    void indisponivel(const QString& texto);

    // Start-up, its 28 steps in order. Runs once per opening.
    void iniciar();
    void passosIniciais();
    void abrirOrdens();
    void aplicarRegrasProduto();
    void abrirPrincipal();
    void configurarGrade();
    void selecionarOrdemNaCombo(double idOrdem);
    std::optional<pesagem::OrdemLista> ordemDaLista(double idOrdem) const;
    void definirProdutoEditavel(bool editavel);
    void aplicarTotais(const pesagem::TotaisPesagem& t);
    void atualizarFiltroProdutos(pesagem::FiltroProdutos& f) const;

    void produtoEncontrado(const pesagem::ProdutoCandidato& p);
    void tituloColunaEtiqueta();
    void selecionarPorChave(QComboBox* combo, db::DataSet& ds, const QString& campo, const QVariant& valor);
    // Espécie, tipificação and qualidade back to the current rows of their
    // queries: what the operator chose (or the first rows), never the
    // classes a label's carcass filled in.
    void selecionarClassificacaoAtual();
    static QString textoId(double id);

    // Capture (U_PesagemDesossaDetalhe_Captura.cpp).
    void iniciarCaptura();
    void encerrarCaptura();
    void encerrarDispositivos();
    void fecharLeitor();
    void iniciarBalancas();
    void ajustarComboBalanca();
    void abrirBalancaSelecionada();
    void estadoBalancaMudou(pesagem::ConexoesBalanca::Estado e);
    pesagem::FatosTela fatos() const;
    void aplicarResultado(const pesagem::ResultadoQuadro& r);
    void aplicarPermissaoConfirmar();
    bool aplicarModoEntrada();
    void aplicarModo(int modo);
    void fecharPesagem();
    void ligarLeitura(bool ligado);
    void iniciarTaras();
    qint64 taraCarretilha() const;
    qint64 taraGancheira() const;
    void definirTaraCarretilha(qint64 gramas);
    void definirTaraGancheira(qint64 gramas);
    double nEdtVaras() const;
    void leituraRecebida(const QString& codigo);
    void entregarLeituraPendente();
    void guardarLeituraDuranteCodigo(const QString& codigo);
    void drenarLeitor(bool descartar);
    void agendarLeituraPendente()
    {
        if (!m_leituraPendente.isEmpty())
            QMetaObject::invokeMethod(this, [this] { entregarLeituraPendente(); }, Qt::QueuedConnection);
    }

    // Confirmation (U_PesagemDesossaDetalhe_Confirmacao.cpp).
    void executarConfirmacao(OrigemConfirmacao origem);
    pesagem::FatosConfirmacao fatosConfirmacao() const;
    pesagem::ConsultasConfirmacao consultasConfirmacao();
    void mostrarMensagemConfirmacao(pesagem::FormaMensagem forma, const pesagem::MensagemVerificacao& m);
    bool mostrarDialogoPeso(const pesagem::MensagemVerificacao& m);
    void aplicarRecusa(const pesagem::DecisaoConfirmacao& d);
    pesagem::PedidoGravacao pedidoGravacao(const pesagem::DecisaoConfirmacao& d);
    void aposGravacao(const pesagem::ResultadoGravacao& r);
    // "Pesagem gravada — etiqueta NÃO impressa" with the reprint offer.
    void avisarEtiquetasNaoImpressas(const pesagem::ResultadoGravacao& r);
    void fimGravacao();
    void proximaPesagem(bool gravou);
    void passoFinal();
    void esperarPrix(bool mostrarAguardando, bool pesando);
    void avisarPesagemIncerta();
    qint64 codigoRecipiente() const;

    pesagem::TotaisPesagem m_totais;        // the totals last shown
    bool m_novaNaConfirmacao = false;       // the press came with a new weight
    qint64 m_pesagemIncerta = 0;
    QList<qint64> m_idsIncertos;            // every id that weighing had taken
    pesagem::ResultadoGravacao m_ultimaGravacao;
    QTimer* m_esperaPrix = nullptr;
    bool m_gradeReabreDepois = false;       // LimpaDados leaves the grid to the totals

    pesagem::ContextoPesagem m_ctx;
    bool m_temContexto = false;
    pesagem::EstadoPesagem m_estado;
    pesagem::ConfiguracaoPesagem m_config;
    pesagem::ParametrosProducao m_parametros;
    pesagem::PermissoesOperador m_permissoes;
    QList<pesagem::ItemBalanca> m_balancas;
    QList<pesagem::OrdemLista> m_ordens;
    std::unique_ptr<db::ModeloDataSet> m_modeloPrincipal;
    std::unique_ptr<db::ModeloDataSet> m_modeloEspecie;
    std::unique_ptr<db::ModeloDataSet> m_modeloTipificacao;
    std::unique_ptr<db::ModeloDataSet> m_modeloQualidade;
    std::unique_ptr<db::ModeloDataSet> m_modeloEnderecamento;
    std::unique_ptr<db::ModeloDataSet> m_modeloRecipiente;
    bool m_iniciada = false;     // the start-up ran (once per opening)
    bool m_iniciando = false;
    bool m_confirmando = false;
    bool m_fechando = false;
    int m_indiceOrdemCombo = -1;
    int m_modoAplicado = -1;
    int m_permitirSubstituicao = 0; // the line's PERMITIR_SUBST_MP_ENT_PROD
    bool m_origemTecla = false;
    qint64 m_msInicio = 0;
    QString m_textoRestantes;

    pesagem::LeituraPeso m_leitura;
    pesagem::FilaQuadros* m_fila = nullptr;
    pesagem::ConexoesBalanca* m_conexoes = nullptr;
    pesagem::TarasEmpresa m_tarasEmpresa;
    pesagem::TarasProduto m_tarasProduto;
    pesagem::DecisaoTaraGancheira m_decisaoGancheira;
    std::optional<qint64> m_taraGancheiraProduto; // the product's, as F8 read it
    qint64 m_bruto = 0;          // gross weight on the display, grams
    std::optional<qint64> m_taraCarretilhaAoEntrar; // NumEdit1 while it has the focus
    std::optional<qint64> m_taraGancheiraAoEntrar;  // edtTaraGancheira while it has the focus
    qint64 m_ultimaIdadeMs = 0;
    bool m_semComunicacao = false;
    bool m_leitorPausado = false;
    bool m_drenandoLeitor = false;    // reading what the serial reader sent during a code
    bool m_descartarDrenados = false; // ... after a rack or pallet run: refused
    bool m_loteNoCodigo = false;      // a rack or pallet run took place in the running code
    bool m_leituraEtiquetasAberta = false;
    int m_modal = 0;
    QString m_leituraPendente;
    // A rack or pallet is being read in its own transaction (LoteEmCurso).
    bool m_loteEmCurso = false;
    bool m_falhaLote = false;
    std::function<void()> m_recusaAdiada;
    std::vector<std::function<void()>> m_aposConfirmarLote;
    bool m_confirmacaoDoLote = false;   // the run itself presses B_Confirma
};

extern TF_PesagemDesossaDetalhe* F_PesagemDesossaDetalhe;

} // namespace vorta
