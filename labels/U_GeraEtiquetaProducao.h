#pragma once
// The production label job: one or more labels for a box, printed from the
// box's template layouts on the label worker's own connection.
//
// - Numbering: the first label keeps the box number it was given; every
//   further label (and a first one given none) draws a new number from
//   vorta_pcp.sq_numero_caixa in the company's format. A box "isento" (any
//   case) keeps its number on every label.
// - Per label the main layout prints and, when it printed, the secondary
//   one (an id below 1 means none). A label that did not print is the
//   operator's error and is cancelled at most once, with the reason of its
//   first failure ("02-" no data, "03-" layout error, "04-Falha na
//   impressão", "05-" no box number).
// - Nothing is reported as printed unless the printer took it: a layout
//   query without rows, a resolution outside 1-3, a placeholder no column
//   fills, an empty box number or a failed send are each a failure.
// - A second copy marks the box and records who authorised it, why and
//   where, in one transaction with the print: it commits only when the
//   label was sent, so a failed print leaves the box exactly as it was. Only
//   a box still in stock (not shipped, not cancelled, not tied to an order
//   item) gets one.
// - Nothing here touches a widget. Progress and messages go through
//   NotificacoesEtiqueta (called on the worker thread); the queued entry
//   turns them into signals of an AvisosEtiquetaProducao that lives on the
//   user-interface thread, so a screen connected to it is reached queued and
//   never once it was closed.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace vorta {

namespace db {
class Conexao;
}
class TrabalhadorEtiquetas;

// The label job record: values only, copied into the job.
struct TEtiqueta {
    int qtdEtiquetas = 1;            // 0 or less counts as 1
    bool imprimeTesteira = true;     // print at all
    QString numeroCaixa;             // "ISENTO": a box without number, never renumbered
    QString portaImpressora;         // printer word (see SaidaImpressora.h)
    QString nomeTerminal;            // station (second-copy record, MAQUINA)
    double idLayoutImpressao = 0;
    double idLayoutImpressaoSecundaria = 0;
    QString sqlFixaImpressao;        // replaces the layouts' query when not blank
    QString resolucao;               // blank: the station's setting

    // Second copy.
    bool seta2ViaImpressa = false;
    QVariant idMotivoSegundaVia;
    QString usuarioAutorizacao;      // who authorised it (upper case)

    // Cancellation of a label that did not print: the stock label made for
    // it goes (with the reason in pkg_lote_entrada), and a reprocessing
    // gives the previous lot back.
    bool geraLoteEntrada = false;
    QVariant idLoteEntradaGerado;
    int reprocessamento = 0;
    QVariant idLoteAnteriorRep;

    // Values for the layouts' queries (bound only where a query names them).
    QVariant idLoteEntrada;
    QVariant idIdioma;
    QDateTime dataImpressa;
    QDateTime dataProducao;
    QDateTime dataValidade;
    std::optional<qint64> pesoLiquidoGramas;
    std::optional<qint64> pesoBrutoGramas;
    std::optional<qint64> taraCaixaGramas;
    std::optional<qint64> taraEmbalagemGramas;
    QVariant numeroLote;
    int qtdPC = 0;
    QString codigoProduto;
    QVariant sequencialProduto;
    double idLinhaProducao = 0;
    QVariant codigoEmpresa;
    QVariant codigoCliente;
    QString codigoFabricaCodBar;
    QString codigoProdutoSimilar;
    QVariant sequencialProdutoSimilar;
    QVariant idCarcacaPesagem;
    QString cracha;
    QVariant dataAbate;
    QVariant idPallet;
    QVariant idGancheira;
    int banda = 0;
    QString rastreabilidade;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;
    // Extra parameters by name, bound as text.
    QList<QPair<QString, QString>> parametrosAdicionais;
};

struct ResultadoEtiqueta {
    QString numeroCaixa;
    bool impressa = false;
    QString mensagem;                // the operator's message when not printed
    QString motivoCancelamento;      // "04-Falha na impressão", ... ; empty when printed
};

struct ResultadoEtiquetaProducao {
    QList<ResultadoEtiqueta> etiquetas;
    QString erroJob;                 // the job ended early (layout missing, second copy refused)

    bool impressas() const;          // every label printed and the job ran to its end
    QString primeiroErro() const;
    QStringList caixas() const;
};

// Called on the worker thread.
struct NotificacoesEtiqueta {
    std::function<void(int feitas, int total)> progresso;
    std::function<void(const QString& texto, int tamanhoFonte, bool somErro)> mensagem;
};

// Runs the job on `nomeBanco` (the worker's connection), synchronously.
// Raises nothing for a label that failed: its result says so.
ResultadoEtiquetaProducao gerarEtiquetasProducao(TEtiqueta etiqueta, const QString& nomeBanco,
                                                 const NotificacoesEtiqueta& notificar = {});

// A second copy of a box in stock.
struct PedidoSegundaVia {
    double idLoteEntrada = 0;
    QString motivo;                  // reason code as typed
    QString usuarioAutorizacao;      // who authorised it
    QString porta;                   // printer word
    QString estacao;                 // the station (nomeTerminal)
    QString resolucao;               // blank: the station's setting
};

// Reads the box (its number, layout and language) on `nomeBanco` and runs
// the job as a second copy: one label, the box keeps its number, marked and
// recorded only if the label was sent.
ResultadoEtiquetaProducao imprimirSegundaVia(const PedidoSegundaVia& pedido, const QString& nomeBanco,
                                             const NotificacoesEtiqueta& notificar = {});

// A box's main label as a second copy prints it, for the operator to look at
// before asking for one: the bytes from the box's template layout with the
// copy's parameters, nothing sent, nothing written. No label for a box not
// found; raises vorta::Erro with the operator's message when the layout is
// missing, not a template layout (an old layout prints no ZPL) or unusable.
struct EtiquetaCaixa {
    QList<QByteArray> etiquetas;
    QString resolucao;   // "1" 203 dpi, "2" 300 dpi, "3" 600 dpi
};
EtiquetaCaixa etiquetaDaCaixa(double idLoteEntrada, const QString& nomeBanco, const QString& resolucao = {});

// The next box number on `nomeBanco` in the format of the line's company
// (parametro_numero_etiqueta: formato_numero_caixa, "00000000" when blank;
// imprime_empresa = 1 appends the line's plant code as "000"). Empty when
// it can't be made.
QString proximoNumeroCaixa(const QString& nomeBanco, double idLinhaProducao, const QVariant& codigoEmpresa);

// N formatted with a digit format ("00000000": at least that many digits);
// a format with anything but 0 and # is taken as "00000000".
QString formatarNumeroCaixa(qint64 numero, const QString& formato);

// Progress and messages of queued jobs, on the user-interface thread.
class AvisosEtiquetaProducao : public QObject {
    Q_OBJECT
public:
    // Made on the user-interface thread; the job keeps it alive and it is
    // deleted there (deleteLater) when the last holder lets go.
    static std::shared_ptr<AvisosEtiquetaProducao> criar();

signals:
    void progresso(int feitas, int total, const QString& texto);
    void mensagem(const QString& texto, int tamanhoFonte, bool somErro);
    // The job ended: every label printed (ok) or the first error.
    void concluido(bool ok, const QString& erro, const QStringList& caixas);

private:
    AvisosEtiquetaProducao() = default;
};

// The entry for callers that have just written a box: the job is queued on
// `trabalhador` once the running transaction of `transacao` committed (at
// once when none runs) and dropped when it rolls back. A job that did not
// print every label fails on the worker with its first message.
void enfileirarEtiquetaProducao(TrabalhadorEtiquetas& trabalhador, db::Conexao& transacao, TEtiqueta etiqueta,
                                std::shared_ptr<AvisosEtiquetaProducao> avisos = {});

// The same for a second copy: queued at once on the worker.
void enfileirarSegundaVia(TrabalhadorEtiquetas& trabalhador, PedidoSegundaVia pedido,
                          std::shared_ptr<AvisosEtiquetaProducao> avisos = {});

} // namespace vorta
