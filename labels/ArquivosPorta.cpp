#include "ArquivosPorta.h"

#include "Configuracao.h"
#include "Erros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vorta {

QStringList palavrasPortaCompletas()
{
    return {QStringLiteral("PRN"),  QStringLiteral("TSPRN"), QStringLiteral("GENERIC"), QStringLiteral("LPT1"),
            QStringLiteral("LPT2"), QStringLiteral("LPT3"),  QStringLiteral("LPT4"),    QStringLiteral("COM1"),
            QStringLiteral("COM2"), QStringLiteral("COM3"),  QStringLiteral("COM4")};
}

QStringList palavrasPortaImpressora()
{
    return {QStringLiteral("PRN"),  QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
            QStringLiteral("LPT3"), QStringLiteral("COM1"),  QStringLiteral("COM2"), QStringLiteral("COM3")};
}

QString arquivoPastaDados(const QString& nome) { return QDir(pastaDadosEstacao()).filePath(nome); }

namespace {

[[noreturn]] void falhaGravacao(const QString& arquivo, const QString& motivo)
{
    throw Erro(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + motivo);
}

// Writes the whole file or nothing: the old file stays until the new one is
// complete.
void gravarArquivo(const QString& arquivo, const QByteArray& conteudo)
{
    // Only a folder no other account can write keeps what is written there.
    verificarPastaDados(QFileInfo(arquivo).absolutePath());
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        falhaGravacao(arquivo, f.errorString());
    // The bytes reach the disk only when flushed, and a failure there does
    // not always stop commit() from replacing the file: check it here.
    if (f.write(conteudo) != conteudo.size() || !f.flush()) {
        const QString motivo = f.errorString();
        f.cancelWriting();
        falhaGravacao(arquivo, motivo);
    }
    if (!f.commit())
        falhaGravacao(arquivo, f.errorString());
}

// Lines of a file; a missing file has none, one that is there and cannot be
// read raises.
QStringList lerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler o arquivo ") + arquivo + QStringLiteral(": ") + f.errorString());
    QString texto = QString::fromUtf8(f.readAll());
    texto.remove(QLatin1Char('\r'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// Section name of a "[name]" line, or a null string for other lines.
QString secaoDaLinha(const QString& linha)
{
    const QString t = linha.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype fim = t.indexOf(QLatin1Char(']'));
    return (fim < 0 ? t.mid(1) : t.mid(1, fim - 1)).trimmed();
}

bool chaveDaLinha(const QString& linha, const QString& chave)
{
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    return igual > 0 && linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0;
}

} // namespace

QString lerChaveIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao)
{
    QStringList linhas;
    try {
        linhas = lerLinhas(arquivo);
    } catch (const Erro&) {
        return padrao; // a reader takes the default, as for a missing file
    }
    bool naSecao = false;
    for (const QString& linha : linhas) {
        const QString s = secaoDaLinha(linha);
        if (!s.isNull()) {
            naSecao = s.compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (naSecao && chaveDaLinha(linha, chave))
            return linha.mid(linha.indexOf(QLatin1Char('=')) + 1).trimmed();
    }
    return padrao;
}

void gravarChaveIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor)
{
    // A line break in a value would start a line of its own: another key, or
    // another section.
    for (const QString& parte : {secao, chave, valor})
        if (parte.contains(QLatin1Char('\n')) || parte.contains(QLatin1Char('\r')) || parte.contains(QChar()))
            falhaGravacao(arquivo, QStringLiteral("quebra de linha no valor"));
    QStringList linhas = lerLinhas(arquivo);
    const QString nova = chave + QLatin1Char('=') + valor;
    int inicio = -1;
    int fim = int(linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        const QString s = secaoDaLinha(linhas[i]);
        if (s.isNull())
            continue;
        if (inicio >= 0) {
            fim = i;
            break;
        }
        if (s.compare(secao, Qt::CaseInsensitive) == 0)
            inicio = i;
    }
    bool gravada = false;
    if (inicio >= 0) {
        for (int i = inicio + 1; i < fim && !gravada; ++i)
            if (chaveDaLinha(linhas[i], chave)) {
                linhas[i] = nova;
                gravada = true;
            }
        if (!gravada) {
            int pos = fim;
            while (pos > inicio + 1 && linhas[pos - 1].trimmed().isEmpty())
                --pos;
            linhas.insert(pos, nova);
        }
    } else {
        linhas << QLatin1Char('[') + secao + QLatin1Char(']') << nova;
    }
    gravarArquivo(arquivo, (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

QString lerPortaImpressora(const QString& nomeFormulario, const QString& padrao)
{
    return lerChaveIni(arquivoPastaDados(QStringLiteral("PORTIMPRESSORA.INI")), nomeFormulario,
                       QStringLiteral("PORTIMPRESSORA"), padrao);
}

void gravarPortaImpressora(const QString& nomeFormulario, const QString& porta)
{
    gravarChaveIni(arquivoPastaDados(QStringLiteral("PORTIMPRESSORA.INI")), nomeFormulario,
                   QStringLiteral("PORTIMPRESSORA"), porta);
}

void gravarLinhaPorta(const QString& porta)
{
    const QString nome = arquivoPastaDados(QStringLiteral("PORT.INI"));
    // The file holds one line: a line break would plant a second one.
    if (porta.contains(QLatin1Char('\n')) || porta.contains(QLatin1Char('\r')))
        falhaGravacao(nome, QStringLiteral("quebra de linha no valor"));
    gravarArquivo(nome, (QStringLiteral("[PORTA] ") + porta).toUtf8());
}

QString portaDaLinha(const QString& primeiraLinha) { return primeiraLinha.mid(7).trimmed(); }

} // namespace vorta
