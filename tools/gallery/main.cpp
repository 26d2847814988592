// vorta-gallery: renders every registered shot into a PNG file.
//
//   vorta-gallery [--list] [--only TEXT] [--language N] [DIR]
//
// DIR defaults to ./gallery; --language 2 (Spanish) or 3 (English) renders
// the translated screens; --only keeps the shots whose name contains TEXT.

#include "Galeria.h"

#include "Aplicacao.h"
#include "ServicoSom.h"
#include "U_Datamodule_Library.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace vorta::galeria {

std::vector<Foto>& fotos()
{
    static std::vector<Foto> f;
    return f;
}

} // namespace vorta::galeria

namespace {

// The widget as the operator sees it: a window with a frame gets a title
// bar with its caption, since the offscreen grab has none.
QImage comTitulo(QWidget* w)
{
    const QPixmap conteudo = w->grab();
    if (!w->isWindow() || (w->windowFlags() & Qt::FramelessWindowHint))
        return conteudo.toImage();
    const int barra = 30;
    QImage img(conteudo.width(), conteudo.height() + barra, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 128));
    QPainter p(&img);
    QFont f = w->font();
    f.setBold(true);
    f.setPointSize(11);
    p.setFont(f);
    p.setPen(Qt::white);
    // Quotes show blanks at the ends of a caption ("Pesquisa ").
    p.drawText(QRect(10, 0, img.width() - 20, barra), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("\u201C%1\u201D").arg(w->windowTitle()));
    p.drawPixmap(0, barra, conteudo);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vorta::AplicacaoVorta app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QString pasta = QStringLiteral("gallery"), filtro;
    bool listar = false;
    int idioma = 1;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--list"))
            listar = true;
        else if (a == QLatin1String("--only") && i + 1 < args.size())
            filtro = args[++i];
        else if (a == QLatin1String("--language") && i + 1 < args.size())
            idioma = args[++i].toInt();
        else if (a.startsWith(QLatin1Char('-'))) {
            std::fprintf(stderr, "usage: vorta-gallery [--list] [--only TEXT] [--language N] [DIR]\n");
            return 2;
        } else
            pasta = a;
    }

    auto& fotos = vorta::galeria::fotos();
    std::sort(fotos.begin(), fotos.end(), [](const auto& a, const auto& b) { return a.nome < b.nome; });
    if (listar) {
        for (const auto& f : fotos)
            std::printf("%s\n", qPrintable(f.nome));
        return 0;
    }

    // Nothing plays and no database answers: show handlers that ask for it
    // just leave their fields as the shot filled them.
    vorta::ServicoSom::instancia().setSaida([](const vorta::ServicoSom::Toque&) {});
    vorta::instalarTratadorExcecao([](QObject*, const std::exception&) {});
    vorta::DespachanteIdiomas idiomas;
    idiomas.setIdiomaAtivo(idioma);

    int feitas = 0, falhas = 0;
    for (const auto& f : fotos) {
        if (!filtro.isEmpty() && !f.nome.contains(filtro))
            continue;
        const QString arquivo = QDir(pasta).filePath(f.nome + QStringLiteral(".png"));
        QDir().mkpath(QFileInfo(arquivo).path());
        QWidget* w = nullptr;
        try {
            w = f.construir();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(f.nome), e.what());
        }
        if (!w) {
            ++falhas;
            continue;
        }
        if (f.tamanho.isValid())
            w->resize(f.tamanho);
        w->show();
        QApplication::processEvents();
        if (f.depoisDeMostrar)
            f.depoisDeMostrar(w);
        QApplication::processEvents();
        if (comTitulo(w).save(arquivo)) {
            ++feitas;
            std::printf("%s\n", qPrintable(arquivo));
        } else {
            ++falhas;
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(arquivo));
        }
        w->hide();
        delete w;
    }
    std::printf("%d shots in %s\n", feitas, qPrintable(QDir(pasta).absolutePath()));
    return falhas ? 1 : 0;
}
