#include "ServicoSom.h"

#include "Configuracao.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QUrl>

#ifdef VORTA_COM_MULTIMEDIA
#include <QSoundEffect>
#endif

namespace vorta {

namespace {

void tocarNoAltoFalante(const ServicoSom::Toque& t)
{
#ifdef VORTA_COM_MULTIMEDIA
    if (!t.bipe() && qApp) {
        // One effect per file, kept by the application object so that a
        // sound still playing is not cut off by the end of this call.
        static QHash<QString, QPointer<QSoundEffect>> efeitos;
        QPointer<QSoundEffect>& e = efeitos[t.arquivo];
        if (!e) {
            e = new QSoundEffect(qApp);
            e->setSource(QUrl::fromLocalFile(t.arquivo));
        }
        e->play();
        return;
    }
#endif
    if (t.bipe())
        QApplication::beep();
}

} // namespace

ServicoSom& ServicoSom::instancia()
{
    static ServicoSom s;
    return s;
}

QString ServicoSom::arquivo(Som som)
{
    const QString pasta = pastaDadosEstacao();
    if (som == Som::Ok)
        return configuracao(QStringLiteral("som/ok"), QDir(pasta).filePath(QStringLiteral("ok.wav"))).toString();
    return configuracao(QStringLiteral("som/erro"), QDir(pasta).filePath(QStringLiteral("Erro.wav"))).toString();
}

void ServicoSom::tocar(Som som) { tocarArquivo(arquivo(som)); }

void ServicoSom::tocarArquivo(const QString& arquivo)
{
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile())
        emitir(Toque{arquivo});
    else
        emitir(Toque{});
}

void ServicoSom::bipe() { emitir(Toque{}); }

void ServicoSom::setSaida(Saida saida) { m_saida = std::move(saida); }

void ServicoSom::emitir(const Toque& t)
{
    try {
        if (m_saida)
            m_saida(t);
        else
            tocarNoAltoFalante(t);
    } catch (...) {
        // A sound that cannot be played is not worth stopping the operator.
    }
}

} // namespace vorta
