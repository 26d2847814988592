// vorta-etiqueta: prints a template layout from the database through the
// label path the plug-in uses, on a connection of its own; for the demo
// (a label to the virtual printer) and for trying a layout at a station.
//
//   vorta-etiqueta --conninfo "host=... dbname=... user=..." --layout N
//                  [--porta PRN] [--resolucao 1|2|3] [--empresa N]
//                  [--parametro NOME=VALOR]...
//   vorta-etiqueta --conninfo "..." --pacote-grf N [--porta PRN] [--estacao NOME]
//   vorta-etiqueta --conninfo "..." --segunda-via ID_LOTE_ENTRADA --motivo N
//                  --autorizador USUARIO [--porta PRN] [--resolucao 1|2|3]
//                  [--estacao NOME] [--empresa N]
//
// A graphic package goes file by file as the package screen sends it: each
// file unchanged to the port, then logged with the station and the user;
// a file that fails is reported and the others still go.
//
// The second copy runs as the plug-in runs it: the authorising user's
// password is checked by the server's own login and the user needs the
// second-copy right; the box is marked, the copy recorded and the label
// printed in one transaction that commits only when the printer took the
// label. The authorising password is read from the first line of standard
// input (never from the command line).
//
// The connection string must not hold a password (it would show in the
// process list): libpq reads it from PGPASSFILE or ~/.pgpass. Parameters
// travel as text; the layout's query casts where it needs another type.

#include "Database.h"
#include "EntregaSessao.h"
#include "AutorizacaoSegundaVia.h"
#include "ImpressaoEtiqueta.h"
#include "PacotesGRF.h"
#include "SaidaImpressora.h"
#include "U_GeraEtiquetaProducao.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

int uso()
{
    std::fputs("usage: vorta-etiqueta --conninfo STRING --layout N [--porta WORD] [--resolucao 1|2|3]\n"
               "                      [--empresa N] [--parametro NAME=VALUE]...\n"
               "       vorta-etiqueta --conninfo STRING --pacote-grf N [--porta WORD] [--estacao NAME]\n",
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
    double segundaVia = 0;
    qint64 pacoteGrf = 0;
    QString motivo;
    QString autorizador;
    QString estacao = QString::fromLocal8Bit(qgetenv("ClientName"));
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
        else if (a == QLatin1String("--segunda-via"))
            segundaVia = v.toDouble(&ok);
        else if (a == QLatin1String("--pacote-grf"))
            pacoteGrf = v.toLongLong(&ok);
        else if (a == QLatin1String("--motivo"))
            motivo = v;
        else if (a == QLatin1String("--autorizador"))
            autorizador = v;
        else if (a == QLatin1String("--estacao"))
            estacao = v;
        else if (a == QLatin1String("--empresa"))
            empresa = v.toDouble(&ok);
        else if (a == QLatin1String("--parametro") && v.indexOf(u'=') > 0)
            parametros.Add({v.left(v.indexOf(u'=')), v.mid(v.indexOf(u'=') + 1), QMetaType::QString});
        else
            return uso();
        if (!ok)
            return uso();
    }
    if (conninfo.isEmpty() || int(layout > 0) + int(segundaVia > 0) + int(pacoteGrf > 0) != 1)
        return uso();
    if (segundaVia > 0 && (motivo.isEmpty() || autorizador.isEmpty()))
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
        if (pacoteGrf > 0) {
            const QList<vorta::grf::Arquivo> arquivos = vorta::grf::arquivosDoPacote(nome, pacoteGrf);
            if (arquivos.isEmpty()) {
                std::fprintf(stderr, "vorta-etiqueta: o pacote GRF %lld não tem arquivos; nada foi enviado\n", pacoteGrf);
                return 1;
            }
            int falhas = 0;
            for (const vorta::grf::Arquivo& a : arquivos) {
                try {
                    vorta::grf::enviarArquivo(nome, a.id, porta, estacao);
                    std::printf("SUCESSO: Arquivo %s OK!\n", qPrintable(a.nome));
                } catch (const std::exception& e) {
                    ++falhas;
                    std::printf("FALHA: %s. Arquivo %s\n", e.what(), qPrintable(a.nome));
                }
            }
            return falhas == 0 ? 0 : 1;
        }
        if (segundaVia > 0) {
            std::string senha;
            std::getline(std::cin, senha);
            const QString quem = vorta::autorizarSegundaVia(con, autorizador, QString::fromStdString(senha));
            std::fill(senha.begin(), senha.end(), '\0');
            vorta::PedidoSegundaVia p;
            p.idLoteEntrada = segundaVia;
            p.motivo = motivo;
            p.usuarioAutorizacao = quem;
            p.porta = porta;
            p.estacao = estacao;
            p.resolucao = resolucao;
            const vorta::ResultadoEtiquetaProducao r = vorta::imprimirSegundaVia(p, nome);
            if (!r.impressas()) {
                std::fprintf(stderr, "vorta-etiqueta: %s\n", qPrintable(r.primeiroErro()));
                return 1;
            }
            std::printf("2ª via da caixa %s enviada a %s (autorizada por %s)\n", qPrintable(r.caixas().join(u',')),
                        qPrintable(porta), qPrintable(quem));
            return 0;
        }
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
