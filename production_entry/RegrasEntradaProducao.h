#pragma once
// What the production-entry screen asks the database and decides, without
// any widget: the statements of its queries, the binding of the order list's
// filters, the date check, the row colours, the manual close and the
// deactivation of a planning table's production entry.

#include "Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vorta::entrada {

// Lines the user may work on (:VERSAO_CONTROLE_ESTOQUE).
QStringList sqlLinhas();
// The company's first permitted deboning line (:codigo_empresa).
QStringList sqlLinhaPadrao();
// Production parameters of a company (:codigo_empresa).
QStringList sqlParametros();
// Production steps of a line (:ID_LINHA_PRODUCAO).
QStringList sqlProcessos();
// The terminal's scale station through its default item (:CODIGO_EMPRESA, :ESTACAO).
QStringList sqlParametroBalanca();
// Production places in use for a company (:codigo_empresa) and the user's place.
QStringList sqlProducaoPorLocal();
QStringList sqlLocalProducaoUsuario();

// The orders of a line and date with what has been weighed against them.
QStringList sqlOrdens();

// Values of the order list's filters.
struct FiltroOrdens {
    QVariant idLinha;                 // null: no line selected
    QDate data;
    int idLocalProducao = 0;          // 0: production places not in use
    QString terminal;
    QVariant controlaProducaoTerminal; // the company's parameter as read
    double idProcesso = 0;            // 0: every step
    bool filtraSituacao = false;      // the status panel is shown
    bool programada = false;
    bool ativa = true;
    bool desativada = true;
};

// Binds every parameter of sqlOrdens(); status boxes that are not checked
// travel as "X", which no order state equals.
void vincularOrdens(db::Query& q, const FiltroOrdens& f);

// State of one planning table by the rule of the list's SITUACAO_TABELA_PCP
// column (:ID_TABELA_PCP); one column SITUACAO_TABELA_PCP.
QStringList sqlSituacaoTabela();

// Manual close of an order: the log row and the new state.
QStringList sqlEncerramento();
QStringList sqlGravaLogEncerramento();
QString descricaoEncerramentoManual(const QString& situacaoAnterior);

// Deactivates the production entry of a planning table.
QStringList sqlDesativaEntradaProducao();

// True when the chosen day lies after the server's day.
bool dataPosteriorAoServidor(const QDate& escolhida, const QDateTime& servidor);

// Text colour of an unselected row of the order list.
enum class CorTexto { Padrao, Cinza, Preta, Verde };
CorTexto corTextoOrdem(const QString& situacao, const QString& situacaoTabelaPcp, const QVariant& utilizaRendimento);

// Writes the manual close of an order (log row, then state 'A') in one
// transaction. Returns false, writing nothing, when the given state is
// already 'A'.
bool encerrarOrdemManual(double idOrdemProducao, const QString& situacaoAtual, const QString& usuario,
                         const QDateTime& momento);

// The planning table's state now, by the list's rule.
QString situacaoAtualTabela(double idTabelaPcp);

// Stops the production entry of a planning table ("Produção Finalizada").
void desativarEntradaProducao(double idTabelaPcp);

} // namespace vorta::entrada
