// Shots of production entry (the order list of a deboning line and of a
// processed-products line, grouped by planning table; the production stop
// form), the production report's choices, and the printer port dialogs,
// with sample content.

#include "Galeria.h"

#include "GradeOrdens.h"
#include "U_ControleParadaProducao.h"
#include "U_PesagemDesossa.h"
#include "U_PesagemDesossaImpressao.h"
#include "U_PesagemQuarteioImpressora.h"
#include "U_PortaImpressao.h"
#include "U_QuarteioImpressora.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTimer>
#include <QTreeView>

using namespace vorta;
using vorta::galeria::Registro;

namespace {

// One sample order row; its twelve fields fill the first twelve columns of the dataset built by
// ordens, in the same order. tabela also feeds the DESC_QUEBRA text.
struct Ordem {
    int tabela;
    const char* descricaoTabela;
    const char* procedencia;
    const char* codigo;
    const char* produto;
    double quantidade;
    double pesadas;
    const char* unidade;
    const char* placa;
    const char* situacao;
    const char* situacaoTabela;
    const char* situacaoOp;
};

// Builds an in-memory dataset of orders with the same column names as the order list. It is
// parented to dono, so it is freed with the widget the shot grabs.
db::ClientDataSet* ordens(QObject* dono, std::initializer_list<Ordem> linhas)
{
    auto* ds = new db::ClientDataSet(dono);
    // The order of this array fixes the column indices that field(n) uses below, so a column added
    // or moved here must be matched in the loop.
    const std::pair<const char*, db::TipoCampo> campos[] = {
        {"ID_TABELA_PCP", db::TipoCampo::Float},        {"DESCRICAO_TABELA_PCP", db::TipoCampo::String},
        {"DESCRICAO_LOCAL", db::TipoCampo::String},     {"CODIGO_PRODUTO", db::TipoCampo::String},
        {"DESCRICAO_PRODUTO", db::TipoCampo::String},   {"QUANTIDADE", db::TipoCampo::Float},
        {"PESADAS", db::TipoCampo::Float},              {"CODIGO_UNIDADE_MEDIDA", db::TipoCampo::String},
        {"PLACA", db::TipoCampo::String},               {"SITUACAO", db::TipoCampo::String},
        {"SITUACAO_TABELA_PCP", db::TipoCampo::String}, {"SITUACAO_OP", db::TipoCampo::String},
        {"DATA_ABATE", db::TipoCampo::Date},            {"DESC_QUEBRA", db::TipoCampo::String},
    };
    for (const auto& [nome, tipo] : campos)
        ds->adicionarCampo(QString::fromLatin1(nome), tipo);
    // All columns must be added before criar; rows can only be appended after it.
    ds->criar();
    for (const Ordem& o : linhas) {
        ds->append();
        // ID_TABELA_PCP is a Float column, so the integer table number goes in as a double.
        ds->field(0).setValue(double(o.tabela));
        ds->field(1).setValue(QString::fromUtf8(o.descricaoTabela));
        ds->field(2).setValue(QString::fromUtf8(o.procedencia));
        ds->field(3).setValue(QString::fromUtf8(o.codigo));
        ds->field(4).setValue(QString::fromUtf8(o.produto));
        ds->field(5).setValue(o.quantidade);
        ds->field(6).setValue(o.pesadas);
        // Unit, plate and situation are plain codes read as Latin-1. The descriptions are read as
        // UTF-8 because the samples carry accented text.
        ds->field(7).setValue(QString::fromLatin1(o.unidade));
        ds->field(8).setValue(QString::fromLatin1(o.placa));
        ds->field(9).setValue(QString::fromLatin1(o.situacao));
        ds->field(10).setValue(QString::fromUtf8(o.situacaoTabela));
        ds->field(11).setValue(QString::fromUtf8(o.situacaoOp));
        // Every sample row gets the same DATA_ABATE; no row carries a date of its own.
        ds->field(12).setValue(QDate(2026, 1, 14));
        // DESC_QUEBRA joins the table number and its description, so every row of one table
        // carries the same text. For example, {1002, "Traseiro exportação UE", ...} gives "1002 -
        // Traseiro exportação UE".
        ds->field(13).setValue(QStringLiteral("%1 - %2").arg(o.tabela).arg(QString::fromUtf8(o.descricaoTabela)));
        ds->post();
    }
    return ds;
}

// The screen as FormShow leaves it for a line, with sample orders instead
// of the database's.
void mostrarLinha(QWidget* w, const QString& linha, const QString& tipo, db::ClientDataSet* amostra,
                  const QString& observacao)
{
    // Only the two line registrations call this, and both build a TF_PesagemDesossa, so the
    // static_cast holds.
    auto* tela = static_cast<TF_PesagemDesossa*>(w);
    // The one-entry line list is parented to the screen and freed with it.
    auto* linhas = new QStringListModel({linha}, tela);
    {
        // Blocking signals lets the sample line and date go in without the screen's handlers for
        // these widgets running.
        const QSignalBlocker b(tela->DBLookupComboBox2);
        tela->DBLookupComboBox2->setModel(linhas);
        tela->DBLookupComboBox2->setModelColumn(0);
        tela->DBLookupComboBox2->setCurrentIndex(0);
    }
    {
        const QSignalBlocker b(tela->AdrockDateTimeEdit1);
        tela->AdrockDateTimeEdit1->setDate(QDate(2026, 1, 15));
    }
    // The situation filter panel is shown only for the processed-products type "I"; the deboning
    // shot hides it.
    tela->pnlFiltraSituacao->setVisible(tipo == QLatin1String("I"));
    // A company that does not assign orders to stations.
    tela->lblTerminal->hide();
    tela->txtTerminal->hide();
    // The sample dataset goes into the model before aplicarLeiauteOrdens, so the layout for the
    // line type is applied to these rows.
    tela->modeloOrdens()->setDataSet(amostra);
    tela->aplicarLeiauteOrdens(tipo);
    // As the screen opens: yield control off.
    tela->v_utiliza_rendimento = 0;
    tela->aplicarRendimento();
    // This comes after aplicarLeiauteOrdens and aplicarRendimento, so it has the last say on the
    // unit column: shown.
    tela->cxGrid1->setColumnHidden(entrada::ModeloOrdens::ColUnidade, false);
    tela->cxGrid1->setCurrentIndex(tela->modeloOrdens()->indiceDaLinha(1));
    tela->btnIniciar->setEnabled(true);
    tela->DBMemo1->setPlainText(observacao);
}

} // namespace

// Deboning line shot at 1200x560. Its sample spans tables 1001, 1002, 1003 and 1005, with started,
// scheduled and finished tables, so grouping and situations all appear.
static Registro linhaDesossa(
    "production_entry/TF_PesagemDesossa_linha_D", [] { return new TF_PesagemDesossa; },
    [](QWidget* w) {
        // The dataset is parented to the screen w, so it lives as long as the shot's widget.
        auto* amostra = ordens(w, {
            {1001, "Traseiro mercado interno", "Fazenda Boa Vista", "103", "Quarto traseiro resfriado", 240, 6, "UN", "QKR2B07", "P", "Iniciada", "Ativa"},
            {1001, "Traseiro mercado interno", "Abate próprio", "1001", "Traseiro bovino com osso", 12000, 809.35, "KG", "MTV4F21", "P", "Iniciada", "Ativa"},
            {1001, "Traseiro mercado interno", "Abate próprio", "A-77", "Retalho especial", 500, 0, "KG", "", "P", "Iniciada", "Ativa"},
            {1002, "Traseiro exportação UE", "Frigorífico Parceiro Sul", "103", "Quarto traseiro resfriado", 100, 4, "UN", "IUO8C44", "A", "Iniciada", "Ativa"},
            {1002, "Traseiro exportação UE", "Abate próprio", "1001", "Traseiro bovino com osso", 8000, 296.2, "KG", "MTV4F21", "P", "Iniciada", "Ativa"},
            {1003, "Traseiro programação tarde", "Abate próprio", "1001", "Traseiro bovino com osso", 5000, 0, "KG", "", "P", "Programada", "Programada"},
            {1005, "Traseiro madrugada", "Abate próprio", "103", "Quarto traseiro resfriado", 60, 5, "UN", "MTV4F21", "A", "Finalizada", "Desativada"},
        });
        mostrarLinha(w, QStringLiteral("Desossa Traseiro"), QStringLiteral("D"), amostra,
                     QStringLiteral("Priorizar as carcaças do lote AB-0114."));
    },
    QSize(1200, 560));

// Processed-products line shot. Its rows are mostly in KG, with one CX row and several scheduled
// orders not yet weighed.
static Registro linhaIndustrializados(
    "production_entry/TF_PesagemDesossa_linha_I", [] { return new TF_PesagemDesossa; },
    [](QWidget* w) {
        auto* amostra = ordens(w, {
            {1401, "Linguiça toscana - lote 2", "Abate próprio", "4001", "Linguiça toscana", 2000, 0, "KG", "", "P", "Programada", "Programada"},
            {1401, "Linguiça toscana - lote 2", "Abate próprio", "4003", "Bacon manta", 500, 0, "KG", "", "P", "Programada", "Programada"},
            {1402, "Linguiça toscana - lote 1", "Abate próprio", "1010", "Ponta de agulha", 600, 0, "KG", "", "P", "Iniciada", "Ativa"},
            {1402, "Linguiça toscana - lote 1", "Abate próprio", "4001", "Linguiça toscana", 3000, 144.6, "KG", "", "P", "Iniciada", "Ativa"},
            {1403, "Salsicha hot dog", "Abate próprio", "4002", "Salsicha hot dog", 400, 4, "CX", "", "P", "Iniciada", "Ativa"},
            {1404, "Bacon manta", "Abate próprio", "4003", "Bacon manta", 700, 55.5, "KG", "", "A", "Programada", "Desativada"},
        });
        mostrarLinha(w, QStringLiteral("Industrializados"), QStringLiteral("I"), amostra,
                     QStringLiteral("Pedido 50300: embalagem a vácuo."));
        // The "scheduled" check is ticked after mostrarLinha. Its filter panel is visible only for
        // type "I", as set there.
        static_cast<TF_PesagemDesossa*>(w)->chkProgramada->setChecked(true);
    },
    QSize(1200, 560));

static Registro paradaProducao(
    "production_entry/TF_ControleParadaProducao", [] { return new TF_ControleParadaProducao; },
    [](QWidget* w) {
        auto* f = static_cast<TF_ControleParadaProducao*>(w);
        // Stopping the timer keeps the elapsed-time label at the fixed "00:07:18" set below, so
        // the grab does not change between runs.
        f->cronoTimer->stop();
        // carregar takes (id, text) pairs, listed here by text rather than by id.
        f->grdCategoriaParada->carregar({{2, QStringLiteral("Falta de matéria-prima")},
                                         {5, QStringLiteral("Intervalo")},
                                         {4, QStringLiteral("Limpeza e higienização")},
                                         {1, QStringLiteral("Manutenção")},
                                         {6, QStringLiteral("Outros")}});
        f->grdMotivoParada->carregar({{104, QStringLiteral("Falha no compressor de frio")},
                                      {102, QStringLiteral("Falha na balança")},
                                      {103, QStringLiteral("Falha na esteira")},
                                      {105, QStringLiteral("Falta de energia")},
                                      {101, QStringLiteral("Quebra da serra de fita")}});
        // The category is highlighted by its position in rotulos(), but the reason by its id.
        // Reason 102 is "Falha na balança".
        f->grdCategoriaParada->rotulos().at(3)->setStyleSheet(GradeRotulos::estiloSelecionado());
        f->grdMotivoParada->rotulo(102)->setStyleSheet(GradeRotulos::estiloSelecionado());
        f->lblDataHoraInicio->setText(QStringLiteral("15/01/2026 09:12:40"));
        f->lblCronometro->setText(QStringLiteral("00:07:18"));
        f->lblLinhaProducao->setText(QStringLiteral("Desossa Traseiro"));
        f->lblEstacaoTrabalho->setText(QStringLiteral("Mesa de desossa 1 (demo)"));
        f->lblOperador->setText(QStringLiteral("OPERADOR"));
    },
    QSize(1200, 700));

// "&Imprime" of the order list: the production report's choices.
static Registro pesagemDesossaImpressao(
    "production_entry/TF_PesagemDesossaImpressao", [] { return new TF_PesagemDesossaImpressao; },
    [](QWidget* w) {
        auto* f = static_cast<TF_PesagemDesossaImpressao*>(w);
        // The synthetic report is chosen with the break option ticked, so the shot shows both
        // choices set.
        f->RB_Sintetico->setChecked(true);
        f->ckBoxQuebra->setChecked(true);
    });

// The port dialog is shown with "LPT1" typed into its editable combo box.
static Registro portaImpressao(
    "labels/TF_PortaImpressao", [] { return new TF_PortaImpressao; },
    [](QWidget* w) { static_cast<TF_PortaImpressao*>(w)->ComboBox1->setEditText(QStringLiteral("LPT1")); });

// No after-show step and no size: the dialog is grabbed as constructed, at its own size.
static Registro pesagemQuarteioImpressora("labels/TF_PesagemQuarteioImpressora",
                                          [] { return new TF_PesagemQuarteioImpressora; });

// Like the dialog above, this one is grabbed as constructed, at its own size.
static Registro quarteioImpressora("labels/TF_QuarteioImpressora", [] { return new TF_QuarteioImpressora; });
