#pragma once
// Helpers of the framework tests: the sounds that played, the log lines
// written, the errors that reached the application-wide handler, station
// settings in a temporary INI file, and windows made active offscreen.

#include "Aplicacao.h"
#include "DialogoTeste.h"
#include "Erros.h"
#include "ServicoSom.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QWidget>

namespace vorta::teste {

// Every sound that reached the output while it lives.
struct GravadorSons {
    QList<ServicoSom::Toque> toques;
    GravadorSons()
    {
        ServicoSom::instancia().setSaida([this](const ServicoSom::Toque& t) { toques << t; });
    }
    ~GravadorSons() { ServicoSom::instancia().setSaida({}); }
    int bipes() const
    {
        int n = 0;
        for (const auto& t : toques)
            n += t.bipe() ? 1 : 0;
        return n;
    }
};

// Every error text that reached the application-wide handler.
struct GravadorErros {
    QStringList erros;
    GravadorErros()
    {
        instalarTratadorExcecao([this](QObject*, const std::exception& e) {
            auto* erro = dynamic_cast<const Erro*>(&e);
            erros << (erro ? erro->mensagem() : QString::fromUtf8(e.what()));
        });
    }
    ~GravadorErros() { instalarTratadorExcecao({}); }
};

// Every qDebug/qInfo/qWarning/qCritical line while it lives.
struct CapturaLog {
    static QStringList& linhas()
    {
        static QStringList l;
        return l;
    }
    QtMessageHandler anterior;
    CapturaLog()
    {
        linhas().clear();
        anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { linhas() << m; });
    }
    ~CapturaLog() { qInstallMessageHandler(anterior); }
};

// Installation settings in a temporary INI file ($VORTA_CONFIG).
struct ConfiguracaoTeste {
    QTemporaryDir pasta;
    QByteArray anterior;
    explicit ConfiguracaoTeste(const QMap<QString, QString>& valores)
    {
        anterior = qgetenv("VORTA_CONFIG");
        const QString arquivo = pasta.filePath(QStringLiteral("vorta.ini"));
        {
            QSettings s(arquivo, QSettings::IniFormat);
            for (auto it = valores.begin(); it != valores.end(); ++it)
                s.setValue(it.key(), it.value());
        }
        qputenv("VORTA_CONFIG", arquivo.toLocal8Bit());
    }
    ~ConfiguracaoTeste()
    {
        if (anterior.isEmpty())
            qunsetenv("VORTA_CONFIG");
        else
            qputenv("VORTA_CONFIG", anterior);
    }
    QString caminho(const QString& nome) const { return pasta.filePath(nome); }
};

// Shows a window and waits until it is the active one (offscreen too).
inline bool ativar(QWidget* w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Types a text key by key, accented letters too.
inline void digitar(QWidget* w, const QString& texto)
{
    for (QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// The widget keys go to: the focused one of the active window.
inline QWidget* foco(QWidget* janela)
{
    QWidget* f = janela->focusWidget();
    return f ? f : janela;
}

// Hides every modal window, innermost first, whatever their own close
// rules say: a failed check inside a dialog must not leave it waiting.
inline void fecharModais()
{
    for (int i = 0; i < 10; ++i) {
        QWidget* m = QApplication::activeModalWidget();
        if (!m)
            return;
        m->hide();
    }
}

// Answers the next modal dialog; when a check inside the answer fails, every
// modal dialog is closed so that the test ends instead of waiting.
inline void responder(AcaoDialogo acao)
{
    responderDialogo([acao](QWidget* w) {
        // Short-cuts of a window work only while it is the active one.
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the dialog %s never became active", qPrintable(w->objectName()));
        acao(w);
        if (QTest::currentTestFailed())
            fecharModais();
    });
}

} // namespace vorta::teste
