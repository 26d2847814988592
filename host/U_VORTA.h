#pragma once
// Session functions: company, user, terminal, server time, configuration
// values, sequence values, IN-clause lists and SQL marker replacement. They
// keep no state; each runs its own query on the named connection.

#include "Database.h"

#include <QImage>
#include <QString>
#include <QVariant>

class QWidget;

namespace vorta {

QString nomeEmpresa(double codigo);
QImage logotipoEmpresa();
QString usuarioAtual();
QVariant buscarValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                     const QVariant& valorChave, const QString& condicao = QString());
QVariant valorConfiguracao(const QString& coluna);
QVariant codigoEmpresa();
QDateTime dataHoraServidor();
double proximoValorSequencia(const QString& sequencia);
void limparClausulaIn(int chave);
void inserirClausulaIn(int chave, const QVariant& valor);
void registrarUsoLayout(const QString& nomeBanco, double idLayout);
QString lerParametrosSessao();
QString nomeTerminal();
// UTF-16 little-endian text from hexadecimal digit pairs, up to the first
// pair that is not hexadecimal; raises vorta::Erro on a control character.
QString hexParaTexto(const QByteArray& hex);
QString substituirTexto(const QString& texto, const QString& procurado, const QString& substituto);
void substituirNoSql(db::Query& query, const QString& marcador, const QString& substituto);
void habilitarControles(QWidget* container, bool habilitar);
bool registroAlterado(const db::DataSet* dataset);

// The terminal-name rule, given the environment value and the computer name.
QString escolherNomeTerminal(const QString& clientName, const QString& nomeComputador);

// True when the server's clock is more than three hours away from the local
// one (exactly three hours is still accepted).
bool relogioServidorDivergente(const QDateTime& servidor, const QDateTime& local);

} // namespace vorta
