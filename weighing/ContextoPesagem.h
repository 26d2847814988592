#pragma once
// What the weighing screen takes from the production-entry screen that opens
// it. The production-entry screen fills it from its own datasets and hands it
// over, so the weighing library never includes production entry: the rows
// are copies, and the only ways back are the callbacks below.

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace vorta::pesagem {

// The current row of the production-entry line list.
struct LinhaContexto {
    double ID_LINHA_PRODUCAO = 0;
    double CODIGO_EMPRESA = 0;
    int POSSUI_ETAPAS_PRODUCAO = 0;
    QString forma_entrada_padrao;                 // B, M, L, A or empty
    QVariant id_endereco_almoxarifado;            // null when the line has none
    QVariant CODIGO_ALMOXARIFADO_PRODUCAO;
    int UTILIZA_RETORNO_MATERIA_PRIMA = 0;
    QVariant id_layout_etq_entrada_desossa;
    int localiza_op_said_prod_codbarra = 0;
};

// The current row of the production-entry order list.
struct OrdemContexto {
    double ID_ORDEM_PRODUCAO = 0;
    double ID_TABELA_PCP = 0;
    QString SITUACAO;             // of the raw-material line: 'A' = its lot is closed
    QString SITUACAO_TABELA_PCP;  // "Iniciada", ...
    QString SITUACAO_HISTORICO;
    QDate Data_Abate;             // null when the order has no slaughter date
    QString ORIGEM;               // line type: I, T, P, ...
    QString OPERACAO;             // 'R' = reprocessing
    QString FORMA_MOVIMENTACAO;
    QVariant ID_FAMILIA;
    QString DESC_FAMILIA;
    QString NUMERO_LOTE;
    QString DESCRICAO_LOTE;
    QVariant ID_PARAMETRO_LOTE;
    QVariant CODIGO_PRODUTO;
};

// The company's production parameters the screen reads from production entry.
struct ParametrosContexto {
    int CONTROLA_PRODUCAO_TERMINAL = 0;
    int RECLAS_PRODUTOS_ENTR_DESOSSA = 0;
    int UTILIZA_CONTROLE_PARADAS = 0;
};

struct ContextoPesagem {
    LinhaContexto linha;
    OrdemContexto ordem;
    ParametrosContexto parametros;
    double ID_PROCESSO = 0;       // of the process row; used when the line has production steps
    QDate dataProducao;
    QString NomeTerminal;         // station name, upper case
    QString AliasTerminal;
    int LocalProducao = 0;
    bool UsandoLocalProducao = false;
    bool parametro_balanca = false; // the station has a scale row
    double numero_decimais = 2;     // implied decimals of the fixed frame routine

    // Moves the production-entry order cursor to the raw-material line and
    // returns the row now current; nullopt when production entry does not
    // list it (the cursor then stays where it was).
    std::function<std::optional<OrdemContexto>(double idOrdemProducao)> localizarOrdem;
    // Tells the production-stop control which planning table is selected.
    std::function<void(double idTabelaPcp)> definirTabelaParada;
    // Starts a production stop for the planning table (the stop control's own dialog).
    std::function<void(double idTabelaPcp)> iniciarParada;
    // Reports operator activity to the stop control's inactivity watch.
    std::function<void()> registrarAtividade;
};

} // namespace vorta::pesagem
