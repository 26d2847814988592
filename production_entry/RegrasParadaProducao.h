#pragma once
// Production stops without widgets: which input counts as activity, the idle
// interval, the chronometer text, the statements of the stop records and the
// processes a logoff ends.

#include "Database.h"

#include <QDateTime>
#include <QEvent>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QObject;

namespace vorta::parada {

// Which program uses the stop control; it decides how the active order is
// searched and is recorded as the stop's origin.
enum class TPrograma { EntradaProducao = 0, SaidaProducao = 1 };

// The event a screen posts to tell the stop control that the operator is at
// work (the weighing screen posts it after each confirmation).
inline constexpr QEvent::Type EventoAtividade = QEvent::Type(QEvent::User + 1);
// Posts EventoAtividade to the object.
void postarAtividade(QObject* alvo);

enum class TipoEntrada {
    Tecla,
    BotaoEsquerdo,
    BotaoDireito,
    OutroBotao,
    SelecaoMenu,
    Atividade,
    Temporizador,
    MovimentoMouse,
    Outro,
};

class RegrasOciosidade {
public:
    static TipoEntrada classificar(QObject* receptor, QEvent* evento);
    // Key presses, left and right button presses, menu selections and the
    // activity event keep the terminal working; nothing else does.
    static bool contaComoAtividade(TipoEntrada tipo);
    // Idle interval in milliseconds from the parameter in minutes; 30
    // seconds when the parameter is missing, zero or negative.
    static int intervaloMs(const QVariant& minutos);
    // An idle stop starts when the last activity was: one interval ago.
    static QDateTime inicioParadaOciosa(const QDateTime& servidor, int intervaloMs);
    // "hh:mm:ss" of the time since the start (hours keep counting past 24).
    static QString cronometro(const QDateTime& inicio, const QDateTime& agora);
};

// Statements of the stop control.
QStringList sqlControleParada();          // open stops of :ESTACAO_TRABALHO
db::UpdateSql updateControleParada();     // insert / modify of a stop row
QStringList sqlCategorias();
QStringList sqlMotivos();                 // :id_categoria_parada
QStringList sqlTempoOcioso();             // :CODIGO_EMPRESA
QStringList sqlAliasEstacao();            // :ESTACAO, :CODIGO_EMPRESA
QStringList sqlOPAtivaEntradaProducao();  // :NOME_TERMINAL, :ID_LINHA_PRODUCAO, :ID_TABELA_PCP
QStringList sqlOPAtivaSaidaProducao();    // same parameters

// Processes of the given user that run the given executable file: the same
// device and inode as it (a path such as "/proc/self/exe" names the calling
// process's own, also after the file was replaced on disk).
QList<qint64> processosParaEncerrar(const QString& executavel, uint uid,
                                    const QString& raizProc = QStringLiteral("/proc"));

// Ends one process; `proprio` is true for the calling process itself.
using AcaoEncerrar = std::function<void(qint64 pid, bool proprio)>;
// Asks the other processes to end, then ends the calling process with exit
// code 0.
AcaoEncerrar acaoEncerrarPadrao();

} // namespace vorta::parada
