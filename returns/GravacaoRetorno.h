#pragma once
// Recording a return of raw material (the return screen's confirmation),
// widget-free: the read label's remainder, weighed again, becomes a new
// stock label linked to the read one in vorta_pec.entrada_desossa_retorno.
//
// One transaction that the call owns (refused while another one is open on
// the connection): the read label is locked and checked again to have its
// weighing in the order and to be consumed; the returned total is summed
// again under that lock and compared in exact decimals with the weighed
// weight, so two stations returning 60 % each cannot both succeed; a box
// number that cannot be made aborts the return instead of writing a label
// no stock row will match. What must follow the return (its label job)
// runs only after the commit.
//
// Weights are integer grams.

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace vorta::retorno {

struct PedidoRetorno {
    QString conexao = QStringLiteral("Data_Base");
    double idOrdemProducao = 0;     // the order open on production entry
    QString codigoLido;             // the read label's box number
    // The screen's product field, when the caller has one: empty is
    // refused after the code and before the weight.
    std::optional<QString> codigoProduto;
    // The net weight is taken here, from the scale's last gross and the
    // tare in force at the confirmation.
    qint64 pesoBrutoGramas = 0;
    qint64 taraGramas = 0;
    qint64 pecas = 1;
    // The line (Q_Linha): its company, stock movement and stock room.
    double codigoEmpresa = 0;
    double idLinhaProducao = 0;
    QString tipoMovimento;          // tp_mov_entrada_retorno_des
    QString especieMovimento;       // especie_relacionada
    double codigoAlmoxarifado = 0;  // CODIGO_ALMOXARIFADO_PRODUCAO
    double idEnderecoAlmoxarifado = 0;
    QString nomeTerminal;
    // The new label's box number, drawn inside the transaction on the
    // connection given; empty = none could be made. Default: the company's
    // box-number format (proximoNumeroCaixa).
    std::function<QString(const QString& conexao)> gerarNumeroCaixa;
    int tempoEsperaBloqueioMs = 3000;
};

enum class DesfechoRetorno { Gravado, Recusado };

struct ResultadoRetorno {
    DesfechoRetorno desfecho = DesfechoRetorno::Recusado;
    QString mensagem;               // the refusal, or the success line of the screen
    int tamanhoFonte = 16;
    double idEntradaDesossaRetorno = 0;
    double idLoteEntradaRetorno = 0;
    QString numeroCaixa;
    qint64 pesoLiquidoGramas = 0;
    bool gravado() const { return desfecho == DesfechoRetorno::Gravado; }
};

// Records the return. aposGravar runs once the return is committed (and
// never when it was not), with the result: the place for the label job.
ResultadoRetorno gravarRetorno(const PedidoRetorno& pedido,
                               const std::function<void(const ResultadoRetorno&)>& aposGravar = {});

} // namespace vorta::retorno
