/*
 * Holds the widget-free rules of the production stop control. It sorts incoming Qt events into
 * input kinds and decides which of them keep the terminal working. It turns the idle parameter in
 * minutes into a timer interval, moves an idle stop's start back by one interval and formats the
 * elapsed-time text. It also returns the SQL of the stop records, categories, reasons, idle
 * parameter, station alias and active-order lookups as lists of lines. Finally, it finds the same
 * user's processes that run a given executable, so that a caller can end them through an
 * AcaoEncerrar.
 */
#include "RegrasParadaProducao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace vorta::parada {

namespace {
// Every SQL line below is built from UTF-8 text through this helper, so each statement is a
// QStringList with one entry per source line.
QString L(const char* s) { return QString::fromUtf8(s); }
} // namespace

void postarAtividade(QObject* alvo)
{
    // A null target is ignored; otherwise the event is queued, so the receiver handles it on a
    // later pass of its event loop rather than inside this call, and Qt takes ownership of the
    // heap-allocated event.
    if (alvo)
        QCoreApplication::postEvent(alvo, new QEvent(EventoAtividade));
}

TipoEntrada RegrasOciosidade::classificar(QObject* receptor, QEvent* evento)
{
    // Only the event type is examined, plus the button or the menu item under the cursor for mouse
    // events, so the same event always gives the same kind.
    switch (evento->type()) {
    case QEvent::KeyPress: return TipoEntrada::Tecla;
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() == Qt::LeftButton)
            return TipoEntrada::BotaoEsquerdo;
        if (m->button() == Qt::RightButton)
            return TipoEntrada::BotaoDireito;
        // Middle and extra buttons land here, and contaComoAtividade does not count them.
        return TipoEntrada::OutroBotao;
    }
    case QEvent::MouseMove: {
        // Moving over an open menu onto another item selects that item.
        if (auto* menu = qobject_cast<QMenu*>(receptor)) {
            const auto* m = static_cast<QMouseEvent*>(evento);
            // actionAt takes the cursor in the menu's own coordinates; a point over no item gives
            // null and falls through to plain movement.
            QAction* a = menu->actionAt(m->position().toPoint());
            // Hovering the item that is already active, or a separator, stays plain movement, so
            // resting the mouse over an open menu is not a fresh selection.
            if (a && a != menu->activeAction() && !a->isSeparator())
                return TipoEntrada::SelecaoMenu;
        }
        return TipoEntrada::MovimentoMouse;
    }
    case QEvent::Timer: return TipoEntrada::Temporizador;
    default: break;
    }
    // EventoAtividade is tested after the switch; the default branch only breaks out so that this
    // test is reached.
    if (evento->type() == EventoAtividade)
        return TipoEntrada::Atividade;
    // Paint, focus, release and any other event not matched above end up as Outro.
    return TipoEntrada::Outro;
}

bool RegrasOciosidade::contaComoAtividade(TipoEntrada tipo)
{
    switch (tipo) {
    case TipoEntrada::Tecla:
    case TipoEntrada::BotaoEsquerdo:
    case TipoEntrada::BotaoDireito:
    case TipoEntrada::SelecaoMenu:
    case TipoEntrada::Atividade: return true;
    // Temporizador, MovimentoMouse, OutroBotao and Outro fall here, so firing timers and a
    // wandering pointer never reset the idle count.
    default: return false;
    }
}

int RegrasOciosidade::intervaloMs(const QVariant& minutos)
{
    bool ok = false;
    // A null parameter skips conversion and leaves ok false, so it gets the same 30-second default
    // as text that is not a number; "abc" gives ok false, "0" gives m 0, and both return 30000.
    // Fractions are allowed: 2.5 minutes gives 150000 ms, while 100000 minutes (6e9 ms) is clamped
    // to 2147483647.
    const double m = minutos.isNull() ? 0 : minutos.toDouble(&ok);
    if (!ok || m <= 0)
        return 30000;
    // The timer's range ends a little after 24 days.
    return int(qMin(m * 60000.0, 2147483647.0));
}

QDateTime RegrasOciosidade::inicioParadaOciosa(const QDateTime& servidor, int intervaloMs)
{
    // Example: a server time of 10:05:00 with 300000 ms gives 10:00:00; addMSecs takes a qint64,
    // so the value is widened before it is negated.
    return servidor.addMSecs(-qint64(intervaloMs));
}

QString RegrasOciosidade::cronometro(const QDateTime& inicio, const QDateTime& agora)
{
    // An invalid time on either side shows 00:00:00, and a start later than now is clamped to zero
    // as well.
    qint64 s = inicio.isValid() && agora.isValid() ? inicio.secsTo(agora) : 0;
    if (s < 0)
        s = 0;
    // Example: 90061 seconds gives 25:01:01; each part is padded to at least two digits, and hours
    // past 99 simply take more digits.
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Lists open stops only, oldest first. The station's alias is the greatest NOME_ALIAS among the
// scale parameters for that station in the line's company; it is null when the stop's line is
// missing, because the left join then leaves LP.CODIGO_EMPRESA null.
QStringList sqlControleParada()
{
    return {
        L("SELECT /*CONTROLEPARADAPRODUCAO*/ CPP.ID_CONTROLE_PARADA_PRODUCAO, CPP.ID_LINHA_PRODUCAO, CPP.ID_TABELA_PCP,"),
        L("       CPP.ESTACAO_TRABALHO, CPP.DATA_HORA_INICIO, CPP.OPERADOR, CPP.ORIGEM_PARADA, CPP.DATA_HORA_FINAL,"),
        L("       CPP.ID_CATEGORIA_PARADA_MOTIVO, LP.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO,"),
        L("       (SELECT MAX(PB.NOME_ALIAS) FROM VORTA_PCP.PARAMETRO_BALANCA PB"),
        L("         WHERE PB.ESTACAO = CPP.ESTACAO_TRABALHO AND PB.CODIGO_EMPRESA = LP.CODIGO_EMPRESA)"),
        L("         AS DESCRICAO_ESTACAO_TRABALHO"),
        L("  FROM VORTA_PCP.CONTROLE_PARADA_PRODUCAO CPP"),
        L("  LEFT JOIN VORTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = CPP.ID_LINHA_PRODUCAO"),
        L(" WHERE CPP.ESTACAO_TRABALHO = :ESTACAO_TRABALHO"),
        L("   AND CPP.DATA_HORA_FINAL IS NULL"),
        L(" ORDER BY CPP.DATA_HORA_INICIO, CPP.ID_CONTROLE_PARADA_PRODUCAO"),
    };
}

// The insert leaves DATA_HORA_FINAL and ID_CATEGORIA_PARADA_MOTIVO out, so a new row is open and
// shows up in sqlControleParada; the modify sets them, keyed on :OLD_ID_CONTROLE_PARADA_PRODUCAO.
db::UpdateSql updateControleParada()
{
    db::UpdateSql u;
    u.insertSql = QStringList{
        L("INSERT /*CONTROLEPARADAPRODUCAO*/ INTO VORTA_PCP.CONTROLE_PARADA_PRODUCAO"),
        L("  (ID_CONTROLE_PARADA_PRODUCAO, ID_LINHA_PRODUCAO, ID_TABELA_PCP, ESTACAO_TRABALHO, DATA_HORA_INICIO,"),
        L("   OPERADOR, ORIGEM_PARADA)"),
        L("VALUES (:ID_CONTROLE_PARADA_PRODUCAO, :ID_LINHA_PRODUCAO, :ID_TABELA_PCP, :ESTACAO_TRABALHO,"),
        L("        :DATA_HORA_INICIO, :OPERADOR, :ORIGEM_PARADA)"),
    };
    u.modifySql = QStringList{
        L("UPDATE /*CONTROLEPARADAPRODUCAO*/ VORTA_PCP.CONTROLE_PARADA_PRODUCAO"),
        L("   SET OPERADOR = :OPERADOR,"),
        L("       DATA_HORA_FINAL = :DATA_HORA_FINAL,"),
        L("       ID_CATEGORIA_PARADA_MOTIVO = :ID_CATEGORIA_PARADA_MOTIVO"),
        L(" WHERE ID_CONTROLE_PARADA_PRODUCAO = :OLD_ID_CONTROLE_PARADA_PRODUCAO"),
    };
    return u;
}

QStringList sqlCategorias()
{
    return {
        L("SELECT /*CATEGORIAPARADA*/ ID_CATEGORIA_PARADA, DESCRICAO"),
        L("  FROM VORTA_PCP.CATEGORIA_PARADA"),
        L(" ORDER BY DESCRICAO"),
    };
}

// Every reason row starts with a constant SELECIONADO of 0; the parameter name here is lower case,
// unlike the other statements.
QStringList sqlMotivos()
{
    return {
        L("SELECT /*CATEGORIAPARADAMOTIVO*/ 0 AS SELECIONADO, ID_CATEGORIA_PARADA_MOTIVO, DESCRICAO"),
        L("  FROM VORTA_PCP.CATEGORIA_PARADA_MOTIVO"),
        L(" WHERE ID_CATEGORIA_PARADA = :id_categoria_parada"),
        L(" ORDER BY DESCRICAO"),
    };
}

QStringList sqlTempoOcioso()
{
    return {
        L("SELECT /*PARAMETROSPARADA*/ TEMPO_OCIOSO_CTRL_PARADAS"),
        L("  FROM VORTA_PCP.PARAMETROS"),
        L(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    };
}

// Unlike the subquery in sqlControleParada this is not aggregated, so a station with several scale
// parameters in one company returns several rows.
QStringList sqlAliasEstacao()
{
    return {
        L("SELECT /*ALIASESTACAO*/ NOME_ALIAS"),
        L("  FROM VORTA_PCP.PARAMETRO_BALANCA"),
        L(" WHERE ESTACAO = :ESTACAO"),
        L("   AND CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    };
}

// With :ID_TABELA_PCP at 0, the query takes any open planning table of the line that this terminal
// weighed into on the server's current date, within the range from that date up to the next day.
// With a positive value it takes only that table, and the inner joins still require at least one
// weighing on this terminal. A negative value matches nothing. The most recently moved table comes
// first, and ties go to the higher id.
QStringList sqlOPAtivaEntradaProducao()
{
    return {
        L("SELECT /*OPATIVAENTRADAPRODUCAO*/ TP.CODIGO_EMPRESA, TP.ID_LINHA_PRODUCAO, TP.ID_TABELA_PCP,"),
        L("       LP.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO, MAX(PD.DATA_MOVIMENTO) AS ULTIMO_MOVIMENTO"),
        L("  FROM VORTA_PCP.TABELA_PCP TP"),
        L("  JOIN VORTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO"),
        L("  JOIN VORTA_PCP.ORDEM_PRODUCAO ORDP ON ORDP.ID_TABELA_PCP = TP.ID_TABELA_PCP"),
        L("  JOIN VORTA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO"),
        L(" WHERE TP.DATA_ENCERRAMENTO IS NULL"),
        L("   AND TP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        L("   AND PD.NOME_TERMINAL = :NOME_TERMINAL"),
        L("   AND ((CAST(:ID_TABELA_PCP AS numeric) = 0"),
        L("         AND PD.DATA_MOVIMENTO >= CAST(VORTA.SYSDATE() AS date)"),
        L("         AND PD.DATA_MOVIMENTO < CAST(VORTA.SYSDATE() AS date) + 1)"),
        L("        OR (CAST(:ID_TABELA_PCP AS numeric) > 0 AND TP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS numeric)))"),
        L(" GROUP BY TP.CODIGO_EMPRESA, TP.ID_LINHA_PRODUCAO, TP.ID_TABELA_PCP, LP.DESCRICAO"),
        L(" ORDER BY MAX(PD.DATA_MOVIMENTO) DESC, TP.ID_TABELA_PCP DESC"),
    };
}

// Same shape as the entry lookup but through the input lots: line and terminal are taken from the
// lot, and today's match is an equality with the server date rather than a range.
QStringList sqlOPAtivaSaidaProducao()
{
    return {
        L("SELECT /*OPATIVASAIDAPRODUCAO*/ TP.CODIGO_EMPRESA, TP.ID_LINHA_PRODUCAO, TP.ID_TABELA_PCP,"),
        L("       LP.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO, MAX(L.DATA_PRODUCAO) AS ULTIMO_MOVIMENTO"),
        L("  FROM VORTA_PCP.TABELA_PCP TP"),
        L("  JOIN VORTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO"),
        L("  JOIN VORTA_PCP.LOTE_ENTRADA L ON L.ID_TABELA_PCP = TP.ID_TABELA_PCP"),
        L(" WHERE TP.DATA_ENCERRAMENTO IS NULL"),
        L("   AND L.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        L("   AND L.NOME_TERMINAL = :NOME_TERMINAL"),
        L("   AND ((CAST(:ID_TABELA_PCP AS numeric) = 0 AND L.DATA_PRODUCAO = CAST(VORTA.SYSDATE() AS date))"),
        L("        OR (CAST(:ID_TABELA_PCP AS numeric) > 0 AND TP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS numeric)))"),
        L(" GROUP BY TP.CODIGO_EMPRESA, TP.ID_LINHA_PRODUCAO, TP.ID_TABELA_PCP, LP.DESCRICAO"),
        L(" ORDER BY MAX(L.DATA_PRODUCAO) DESC, TP.ID_TABELA_PCP DESC"),
    };
}

// Scans the numeric entries of raizProc and keeps each pid whose directory belongs to uid and
// whose exe resolves to the same file as executavel. An empty path, or one that cannot be stat'ed,
// gives an empty list; the calling process is included when it matches.
QList<qint64> processosParaEncerrar(const QString& executavel, uint uid, const QString& raizProc)
{
    QList<qint64> r;
    // The file itself decides, not its name: a program of the same name
    // elsewhere on the machine is not ours to end.
    struct stat alvo {};
    // stat follows symbolic links, so a path such as /proc/self/exe resolves to the running
    // binary's device and inode.
    if (executavel.isEmpty() || ::stat(QFile::encodeName(executavel).constData(), &alvo) != 0)
        return r;
    const QDir raiz(raizProc);
    for (const QString& entrada : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = entrada.toLongLong(&ok);
        // Entries such as self fail the number conversion and are skipped.
        if (!ok || pid <= 0)
            continue;
        const QString pasta = raiz.filePath(entrada);
        // Only the processes of the same user are ours to end.
        if (QFileInfo(pasta).ownerId() != uid)
            continue;
        struct stat exe {};
        // Reading another process's exe can fail, for example when it exited meanwhile or access
        // is denied; that entry is skipped and the scan goes on.
        if (::stat(QFile::encodeName(pasta + QStringLiteral("/exe")).constData(), &exe) != 0)
            continue;
        // Device and inode together identify the file, since an inode number alone can repeat
        // across file systems.
        if (exe.st_dev == alvo.st_dev && exe.st_ino == alvo.st_ino)
            r.append(pid);
    }
    return r;
}

AcaoEncerrar acaoEncerrarPadrao()
{
    // For the calling process the action never returns: _exit ends it at once with code 0,
    // skipping atexit handlers and static destructors, so the other pids must be handled before
    // the caller's own.
    return [](qint64 pid, bool proprio) {
        if (proprio)
            ::_exit(0);
        ::kill(pid_t(pid), SIGTERM);
    };
}

} // namespace vorta::parada
