// Shots of the error dialog and the accounting inconsistency list.

#include "Galeria.h"

#include "DBControles.h"
#include "U_Erro.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>

using namespace vorta;
using vorta::galeria::Registro;

namespace {

// Three sample rows for one company and one date, with the six fields in the order that rotular
// labels them.
db::ClientDataSet* inconsistencias(QObject* dono)
{
    auto* ds = new db::ClientDataSet(dono);
    ds->adicionarCampo(QStringLiteral("CODIGO_EMPRESA"), db::TipoCampo::Float);
    ds->adicionarCampo(QStringLiteral("DATA"), db::TipoCampo::Date);
    ds->adicionarCampo(QStringLiteral("CHAVE"), db::TipoCampo::String);
    ds->adicionarCampo(QStringLiteral("ESPECIE"), db::TipoCampo::String);
    ds->adicionarCampo(QStringLiteral("DOCUMENTO"), db::TipoCampo::String);
    ds->adicionarCampo(QStringLiteral("DESCRICAO"), db::TipoCampo::String);
    ds->criar();
    const struct {
        const char* chave;
        const char* especie;
        const char* documento;
        const char* descricao;
    } linhas[] = {{"NF-004512", "NFE", "004512", "Conta contábil do produto 10231 sem centro de custo"},
                  {"NF-004513", "NFE", "004513", "Histórico padrão 17 inexistente para a operação"},
                  {"RP-000981", "REC", "000981", "Lançamento sem contrapartida no razão"}};
    for (const auto& l : linhas) {
        ds->append();
        // Field 0 is a Float, so the company code is stored as 1.0 in every row.
        ds->field(0).setValue(1.0);
        ds->field(1).setValue(QDate(2026, 3, 12));
        ds->field(2).setValue(QString::fromUtf8(l.chave));
        ds->field(3).setValue(QString::fromUtf8(l.especie));
        ds->field(4).setValue(QString::fromUtf8(l.documento));
        ds->field(5).setValue(QString::fromUtf8(l.descricao));
        ds->post();
    }
    ds->first();
    return ds;
}

// Labels the first six fields by position, so the titles must stay in the same order as the fields
// of inconsistencias. They are translated in the context of the
// TF_ProcessarContabilizacaoInconsistencia class, so they follow the active language.
void rotular(db::DataSet* ds)
{
    const char* titulos[] = {"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"};
    for (int i = 0; i < 6; ++i)
        ds->definicao(i).rotulo = TF_ProcessarContabilizacaoInconsistencia::tr(titulos[i]);
}

static Registro erro(
    "host_erro/TF_Erro", [] { return new TF_Erro; },
    [](QWidget* w) {
        auto* f = static_cast<TF_Erro*>(w);
        // The technical text goes in sMensagemTecnica and the text for the operator goes in Memo1.
        // Both are set after the dialog is shown.
        f->sMensagemTecnica = QStringLiteral("ERROR:  duplicate key value violates unique constraint \"pk_pesagem\"");
        f->Memo1->setPlainText(QStringLiteral("Registro já existe. Verifique os dados digitados."));
    });

static Registro erroSemBanco(
    "host_erro/TF_Erro_sem_banco", [] { return new TF_Erro; },
    [](QWidget* w) {
        // Without the database the technical text is what the operator reads.
        static_cast<TF_Erro*>(w)->prepararMensagem(
            QStringLiteral("server closed the connection unexpectedly\n\tThis probably means the server terminated "
                           "abnormally before or while processing the request."));
    });

static Registro lista("host_erro/TF_ProcessarContabilizacaoInconsistencia", [] {
    auto* f = new TF_ProcessarContabilizacaoInconsistencia;
    db::ClientDataSet* ds = inconsistencias(f);
    // The labels are set before the grid is bound, so the headers show the titles rather than the
    // field names.
    rotular(ds);
    f->DBGrid1->setDataSet(ds);
    f->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    f->DBGrid1->resizeColumnsToContents();
    return f;
});

// The printed report, drawn as the printer gets it.
struct Relatorio : QLabel {
    // Draws the document that the form builds for printing into an image and shows it as this
    // label's pixmap.
    Relatorio()
    {
        // A form on the stack that is used only to produce the document and is destroyed when the
        // constructor ends. The data set is owned by the label.
        TF_ProcessarContabilizacaoInconsistencia f;
        f.sEmpresaContabil = QStringLiteral("FRIGORÍFICO MODELO LTDA");
        f.sPeriodoContabil = QStringLiteral("12/03/2026 a 12/03/2026");
        db::ClientDataSet* ds = inconsistencias(this);
        std::unique_ptr<QTextDocument> doc = f.Relatorio(*ds);
        doc->setTextWidth(760);
        // The text is 760 wide, with a 20 margin on each side, giving an 800-wide image. The
        // height is the document height plus 40; for example, a 600-high document gives an 800×640
        // image.
        QImage img(QSize(800, int(doc->size().height()) + 40), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.translate(20, 20);
        doc->drawContents(&p);
        // The painter is ended before the image is turned into a pixmap.
        p.end();
        setPixmap(QPixmap::fromImage(img));
        // Because the label is frameless, the gallery's grab adds no title bar to the printed
        // page.
        setWindowFlag(Qt::FramelessWindowHint);
        setFixedSize(img.size());
    }
};

static Registro relatorio("host_erro/Relatorio_inconsistencias", [] { return new Relatorio; });

} // namespace
