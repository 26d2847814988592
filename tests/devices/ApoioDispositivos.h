#pragma once
// Helpers of the device tests: waiting on the event loop, answering (and
// catching unexpected) warning boxes, and a private settings file and
// temporary folder per test program, and starting and stopping a simulator.

#include "DialogoTeste.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <utility>

namespace vorta::teste {

// Starts a simulator program and returns the first line it prints (where to
// reach it), or nothing when it did not start.
inline QString iniciarSimulador(QProcess& p, const QString& programa, const QStringList& argumentos)
{
    p.start(programa, argumentos);
    if (!p.waitForStarted() || !p.waitForReadyRead(5000))
        return QString();
    return QString::fromLocal8Bit(p.readLine()).trimmed();
}

inline void pararSimulador(QProcess& p)
{
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished();
    }
}

inline bool esperarAte(const std::function<bool()>& condicao, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// Runs the action answering the warning boxes it shows with OK; returns
// their texts (empty list: none was shown).
inline QStringList avisosDe(const std::function<void()>& acao, int esperados = 1)
{
    auto textos = std::make_shared<QStringList>();
    for (int i = 0; i < esperados + 1; ++i)
        responderDialogo([textos](QWidget* w) {
            textos->append(textoVisivel(w));
            aceitar()(w);
        });
    acao();
    limparDialogos();
    return *textos;
}

// The visible text of a warning box: its title, then its message.
inline QString textoAviso(const QString& mensagem)
{
    return QStringLiteral(".:: Advertência ::.\n") + mensagem;
}

// Closes any modal box nobody is waiting for (a test must never hang on
// one) and keeps its text, so the test can fail on it.
class GuardaDialogos {
public:
    GuardaDialogos()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || dialogosPendentes() > 0 || !w->isVisible())
                return;
            m_inesperados << textoVisivel(w);
            rejeitar()(w);
        });
        m_timer.start(100);
    }
    // Texts of the boxes closed since the last call.
    QStringList tomar() { return std::exchange(m_inesperados, {}); }

private:
    QTimer m_timer;
    QStringList m_inesperados;
};

// Points the installation settings and the temporary folder of this test
// program at a private folder.
class AmbienteIsolado {
public:
    AmbienteIsolado()
    {
        qputenv("VORTA_CONFIG", arquivoConfiguracao().toLocal8Bit());
        qputenv("TMPDIR", m_dir.path().toLocal8Bit());
    }
    QString arquivoConfiguracao() const { return m_dir.filePath(QStringLiteral("vorta.ini")); }
    QString pasta() const { return m_dir.path(); }
    // Maps station port names to device paths ("portas/COMn").
    void mapearPortas(const QMap<QString, QString>& mapa) const
    {
        QSettings s(arquivoConfiguracao(), QSettings::IniFormat);
        s.remove(QStringLiteral("portas"));
        for (auto it = mapa.begin(); it != mapa.end(); ++it)
            s.setValue(QStringLiteral("portas/") + it.key(), it.value());
        s.sync();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace vorta::teste
