#pragma once
// The weighing screen's own state: what one opening of the screen knows
// besides its widgets. Weights are integer grams; ids are the database's
// numeric keys (whole numbers, exact in a double).
//
// The capture state lives with the capture core (LeituraPeso.h), which is
// the only code that changes it: `Pesando`, `Nova_Pesagem`,
// `v_validar_nova_pesagem`, `contador`, `nPeso1`..`nPeso3`, `Peso_Gravar` and
// the frame being interpreted (`Linha`). The station record
// (`parametroPeriferico`), the frame parser (`objBalanca`) and the scale
// connections (`FListaDeBalanca`) are objects the screen owns through
// ConexoesBalanca.h; the label to reverse (`Etiqueta`) belongs to the
// reversal Parts.

#include <QString>
#include <QtGlobal>

namespace vorta::pesagem {

// Entry modes, in the order of the radio group.
enum ModoEntrada : int { ModoBalanca = 0, ModoManual = 1, ModoLeitor = 2, ModoLeitorBalanca = 3 };

struct EstadoPesagem {
    // Next weighing number of the order (highest NUMERO + 1, or 1).
    qint64 numero_carcaca = 1;

    // Tares, grams.
    qint64 tara_carretilha_produto = 0; // trolley tare when the product was chosen (recorded)
    qint64 tara_gancheira_produto = 0;  // hook-rack tare when the product was chosen (recorded)
    qint64 vTaraCarretilha = 0;
    qint64 vTaraBalancim = 0;
    qint64 vtaraVara = 0;
    qint64 vTaraTotalVara = 0;
    qint64 vTaraTotalRecipiente = 0;

    // Product weights, grams: the product's gross weight and the minimum
    // derived from it with the company's percentage.
    qint64 PesoMedioProduto = 0;
    qint64 PesoMinimo = 0;
    qint64 PesoMinimoBalanca = 0;

    // Product code for which the order's lot was last copied; empty = none.
    // Kept as text: product codes need not be numbers ("A-77").
    QString codigoProdutoOld;
    double id_parametro_lote = 0; // 0 = no lot

    // The raw material identified by the last read label.
    double id_lote_entrada = 0;
    double id_item_recepcao_produto = 0;
    double id_carcaca_pesagem = 0;
    double id_registro_abate = 0;
    double id_endereco_almoxarifado = 0;
    double banda = 0;
    double sobraProducao = 0;
    double minimoMesesCronologia = 0;
    double maximoMesesCronologia = 0;
    quint8 tipo_peca = 0;
    // The read label's pallet when the pallet is dismantled automatically
    // (DESMONTAR_AUTOMATICO = 1); 0 = none. The recording unit dismantles it
    // inside the weighing's transaction. A new label replaces it and every
    // reset of the read label clears it, so no weighing dismantles the
    // pallet of a label it does not consume.
    qint64 id_pallet_desmontar = 0;

    double id_tabela_pcp_tendal = 0;
    double FpLayout = 0;

    bool PermiteGravar = false;
    bool tara_fixa = false;
    bool verifica_forma_entrada = false;
    bool v_erro = false;
    bool erroUSB = false;
    bool leitor_usb = false;
    bool lendo_gancheira = false;
    bool erroEtqGancheira = false;
    bool lendo_pallet = false;
    bool vLendoPallet = false;
    bool vLendoPalletTendal = false;
    bool vLendoPalletAgrupadoPorLote = false;
    bool ValidandoPallet = false;
    bool LeuEtiquetaRastreabilidade = false;
    bool LeuProdutoCompostoBalanca = false;
    bool AtualizouOrdem = false;
    bool alterandoGancheira = false;
    bool ProcessoEtiqueta = false;
    bool Cancelou = false;
    bool habilitadoUE = false;

    int utiliza_rendimento = 0;
    int versaoControleEstoque = 0;
    int exigeMateriaPrimaOP = 0;
    int utiliza_controle_producao = 0; // 0 when the company has none
    int indexFormaEntradaAntigo = -1;
    int v_apuracao_quantidade_expedida = 0;
    QString v_tipo_classificacao = QStringLiteral("CSO");

    QString CodBarra;
    QString Usuario_conectado;
    QString nomeTerminal;
    QString vFormaMovimentacao;
    QString TempSQL;
    QString vUltimoCodigoBarraConfirmado;
    QString arquivo_balanca;
    QString PastaTemp;

    // Text of the last weight incident, at most kTamanhoMensagem characters.
    const QString& Mensagem() const { return m_mensagem; }
    void definirMensagem(const QString& texto);
    static constexpr int kTamanhoMensagem = 250;

    // What every showing of the screen resets before it loads anything
    // (the first steps of the start-up): no tare, no pallet being read, the
    // lot not yet copied, classification defaults, the entry mode not being
    // changed, the order not yet marked as produced.
    void reiniciarAbertura();

private:
    QString m_mensagem;
};

} // namespace vorta::pesagem
