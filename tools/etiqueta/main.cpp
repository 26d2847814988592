// vorta-etiqueta: prints a template layout from the database through the
// label path the plug-in uses, on a connection of its own; for the demo
// (a label to the virtual printer) and for trying a layout at a station.
//
//   vorta-etiqueta --conninfo "host=... dbname=... user=..." --layout N
//                  [--porta PRN] [--resolucao 1|2|3] [--empresa N]
//                  [--parametro NOME=VALOR]...
//
// The connection string must not hold a password (it would show in the
// process list): libpq reads it from PGPASSFILE or ~/.pgpass. Parameters
// travel as text; the layout's query casts where it needs another type.

#include "Database.h"
#include "EntregaSessao.h"
#include "ImpressaoEtiqueta.h"
#include "SaidaImpressora.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int uso()
{
    std::fputs("usage: vorta-etiqueta --conninfo STRING --layout N [--porta WORD] [--resolucao 1|2|3]\n"
               "                      [--empresa N] [--parametro NAME=VALUE]...\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString conninfo;
    QString porta = QStringLiteral("PRN");
    QString resolucao;
    double layout = 0;
    double empresa = 1;
    vorta::TParametrosEtiquetaList parametros;

    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (i + 1 >= args.size())
            return uso();
        const QString v = args[++i];
        bool ok = true;
        if (a == QLatin1String("--conninfo"))
            conninfo = v;
        else if (a == QLatin1String("--porta"))
            porta = v;
        else if (a == QLatin1String("--resolucao"))
            resolucao = v;
        else if (a == QLatin1String("--layout"))
            layout = v.toDouble(&ok);
        else if (a == QLatin1String("--empresa"))
            empresa = v.toDouble(&ok);
        else if (a == QLatin1String("--parametro") && v.indexOf(u'=') > 0)
            parametros.Add({v.left(v.indexOf(u'=')), v.mid(v.indexOf(u'=') + 1), QMetaType::QString});
        else
            return uso();
        if (!ok)
            return uso();
    }
    if (conninfo.isEmpty() || layout <= 0)
        return uso();
    if (const std::string recusa = vorta::anfitriao::recusaConninfo(conninfo.toStdString()); !recusa.empty()) {
        std::fprintf(stderr, "vorta-etiqueta: %s\n", recusa.c_str());
        return 2;
    }

    const QString nome = QStringLiteral("Etiqueta");
    try {
        vorta::db::Conexao con(nome);
        // The plug-in's session set-up: the application role, the formats
        // and the company.
        con.aposConectar = [empresa](vorta::db::Conexao& c) {
            c.executarDireto("SET ROLE \"VORTA_USER\"");
            c.executarDireto("select vorta.set_nls_parameters()");
            vorta::db::Query q(c.nomeBanco());
            q.setSql(QStringLiteral("select pkg_vorta.set_empresa(:empresa)"));
            q.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
            q.open();
        };
        con.abrir(conninfo);
        const int n = vorta::imprimirEtiquetasModelo({parametros, porta, QString(), resolucao, layout, nome});
        if (n == 0) {
            // The layout's query found nothing: no label is not a success.
            std::fprintf(stderr, "vorta-etiqueta: o Layout Etiqueta (%s) não retornou nenhuma linha; nada foi impresso\n",
                         qPrintable(vorta::db::formatarFloat(layout)));
            return 1;
        }
        std::printf("%d etiqueta(s) enviada(s) a %s\n", n, qPrintable(porta));
        return 0;
    } catch (const vorta::ErroImpressora& e) {
        std::fprintf(stderr, "vorta-etiqueta: %s (%s)\n", e.what(), qPrintable(e.detalhe()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorta-etiqueta: %s\n", e.what());
    }
    return 1;
}
