#pragma once
// The virtual label printer as a separate process, as the station meets it:
// started with the given arguments, its addresses read from the lines it
// prints, stopped when the test is done.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace vorta::teste {

class Simulador {
public:
    ~Simulador()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.terminate();
            if (!m_p.waitForFinished(3000))
                m_p.kill();
            m_p.waitForFinished(3000);
        }
    }
    bool iniciar(const QStringList& args)
    {
        m_p.setProgram(QStringLiteral(VORTA_PRINTER_SIM));
        m_p.setArguments(args);
        m_p.start();
        if (!m_p.waitForStarted(5000))
            return false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            if (!m_p.canReadLine() && !m_p.waitForReadyRead(200))
                continue;
            while (m_p.canReadLine()) {
                const QString l = QString::fromUtf8(m_p.readLine()).trimmed();
                if (l.startsWith(QLatin1String("tcp ")))
                    tcp = l.mid(4);
                else if (l.startsWith(QLatin1String("pty ")))
                    pty = l.mid(4);
                else if (l.startsWith(QLatin1String("pasta ")))
                    pasta = l.mid(6);
                else if (l == QLatin1String("pronto"))
                    return true;
            }
        }
        return false;
    }
    // Labels saved so far, waiting up to `ms` for `n` of them.
    int esperarEtiquetas(int n, int ms)
    {
        QElapsedTimer t;
        t.start();
        for (;;) {
            const int k = int(QDir(pasta).entryList({QStringLiteral("*.zpl")}, QDir::Files).size());
            if (k >= n || t.elapsed() > ms)
                return k;
            QTest::qWait(50);
        }
    }
    // What it printed on its standard output since the start-up lines.
    QStringList linhas()
    {
        m_p.waitForReadyRead(100);
        QStringList r;
        while (m_p.canReadLine())
            r << QString::fromUtf8(m_p.readLine()).trimmed();
        return r;
    }
    QByteArray recebido(const QString& outra) const { return ler(QDir(outra).filePath(QStringLiteral("recebido.bin"))); }
    QByteArray recebido() const { return ler(QDir(pasta).filePath(QStringLiteral("recebido.bin"))); }
    QByteArray etiqueta(int n) const { return ler(QDir(pasta).filePath(QStringLiteral("%1.zpl").arg(n, 4, 10, QLatin1Char('0')))); }
    static QByteArray ler(const QString& f)
    {
        QFile a(f);
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }

    QString tcp, pty, pasta;

private:
    QProcess m_p;
};

} // namespace vorta::teste
