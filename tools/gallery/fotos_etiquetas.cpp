// Shots of the demo's labels as printed: each template layout of the demo
// data (db/demo/390_etiquetas.sql) filled with a sample box and drawn by the
// ZPL renderer at 203 and 300 dpi ("labels/etiqueta_<id>_<dpi>dpi"). The
// layouts are read from the demo file itself, so a layout added there gets
// its shots without a change here.

#include "Galeria.h"

#include "RenderizadorZPL.h"
#include "U_EtiquetaZPL.h"
#include "VisualizadorEtiqueta.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include <cstdio>

using namespace vorta;
using vorta::galeria::Registro;

namespace {

struct LayoutDemo {
    int id = 0;
    QStringList zpl;   // per resolution code: 203, 300, 600 dpi (empty = none)
};

// The rows of `INSERT INTO vorta_ven.layout_exp`: "(ID, 'description', ..."
// followed by the dollar-quoted SQL and the three ZPL columns.
QList<LayoutDemo> layoutsDemo()
{
    QFile f(QStringLiteral(VORTA_DEMO_ETIQUETAS));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString sql = QString::fromUtf8(f.readAll());
    static const QRegularExpression linha(QStringLiteral("\\n \\((\\d+), '"));
    static const QRegularExpression coluna(QStringLiteral("\\$zpl\\$(.*?)\\$zpl\\$|NULL\\)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QList<LayoutDemo> r;
    const QList<QRegularExpressionMatch> inicios = [&] {
        QList<QRegularExpressionMatch> m;
        for (auto it = linha.globalMatch(sql); it.hasNext();)
            m << it.next();
        return m;
    }();
    for (qsizetype i = 0; i < inicios.size(); ++i) {
        const qsizetype de = inicios[i].capturedEnd();
        const qsizetype ate = i + 1 < inicios.size() ? inicios[i + 1].capturedStart() : sql.size();
        LayoutDemo l{inicios[i].captured(1).toInt(), {}};
        for (auto it = coluna.globalMatch(sql.mid(de, ate - de)); it.hasNext() && l.zpl.size() < 3;)
            l.zpl << it.next().captured(1);
        if (!l.zpl.isEmpty())
            r << l;
    }
    return r;
}

// A box of the demo plant, as the layouts' query would return it.
QList<ColunaEtiqueta> caixaExemplo()
{
    const auto c = [](const char* n, const QVariant& v) { return ColunaEtiqueta{QString::fromLatin1(n), v}; };
    return {c("NUMERO_CAIXA", QStringLiteral("0450700001234")),
            c("CODIGO_BARRA", QStringLiteral("0450700001234")),
            c("CODIGO_PRODUTO", QStringLiteral("1001")),
            c("DESCRICAO_PRODUTO", QStringLiteral("Contrafilé resfriado")),
            c("NUMERO_LOTE", QStringLiteral("L2026-350")),
            c("DATA_PRODUCAO", QDate(2026, 12, 16)),
            c("DATA_VALIDADE", QDate(2027, 1, 30)),
            c("PESO_LIQUIDO", QStringLiteral("18,450")),
            c("TARA_TOTAL", QStringLiteral("0,700")),
            c("PESO_BRUTO", QStringLiteral("19,150")),
            c("SEGUNDA_VIA", QStringLiteral("2ª VIA")),
            c("RAZAO_SOCIAL", QStringLiteral("Frigorífico Demonstração Ltda")),
            c("SIF", QStringLiteral("4507")),
            c("NOME_EXPORTACAO",
              QStringLiteral("43006F007800E3006F0020006D006F006C0065002000132020006500780070006F00720074006100E700E3006F00"))};
}

QWidget* fotoEtiqueta(const QString& zpl, int pontosPorMm)
{
    const EtiquetaPreenchida e = ModeloEtiqueta(zpl).preencher(caixaExemplo());
    const zpl::ResultadoRenderizacao r =
        zpl::renderizar(bytesEtiquetaModelo(e.texto, true), zpl::OpcoesRenderizacao{pontosPorMm, 0, 0});
    for (const QString& a : r.avisos)
        std::fprintf(stderr, "etiqueta: %s\n", qPrintable(a));
    if (r.etiquetas.isEmpty() || !r.desconhecidos.isEmpty())
        return nullptr;   // a shot that hides part of the label is a failure
    auto* l = new QLabel;
    l->setWindowFlags(Qt::FramelessWindowHint);
    l->setContentsMargins(0, 0, 0, 0);
    l->setPixmap(QPixmap::fromImage(r.etiquetas.first().imagem));
    l->resize(r.etiquetas.first().imagem.size());
    return l;
}

[[maybe_unused]] const bool registrados = [] {
    static const struct {
        int codigo;
        int pontosPorMm;
        const char* dpi;
    } resolucoes[] = {{0, 8, "203"}, {1, 12, "300"}};
    for (const LayoutDemo& l : layoutsDemo())
        for (const auto& res : resolucoes)
            if (res.codigo < l.zpl.size() && !l.zpl[res.codigo].trimmed().isEmpty()) {
                const QString zpl = l.zpl[res.codigo];
                const int dpmm = res.pontosPorMm;
                Registro(QStringLiteral("labels/etiqueta_%1_%2dpi").arg(l.id).arg(QLatin1String(res.dpi)),
                                       [zpl, dpmm] { return fotoEtiqueta(zpl, dpmm); });
            }
    // The second-copy dialog's label viewer, on layout 10.
    for (const LayoutDemo& l : layoutsDemo())
        if (l.id == 10 && !l.zpl.isEmpty()) {
            const QString zpl = l.zpl.first();
            Registro(QStringLiteral("labels/TF_VisualizarEtiqueta"), [zpl] {
                const EtiquetaPreenchida e = ModeloEtiqueta(zpl).preencher(caixaExemplo());
                return new TF_VisualizarEtiqueta(bytesEtiquetaModelo(e.texto, true), 8);
            });
        }
    return true;
}();

} // namespace
