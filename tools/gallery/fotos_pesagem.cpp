// Shots of the weighing screen in each entry mode, with a live weight: the
// weight comes from a scale frame as the simulator sends it, interpreted by
// the screen's own capture, and the weighings and totals are sample rows.

#include "Galeria.h"

#include "DBControles.h"
#include "ModeloDataSet.h"
#include "NumEdit.h"
#include "SimProtocolos.h"
#include "U_PesagemDesossaDetalhe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringListModel>
#include <QToolButton>

using namespace vorta;
using vorta::galeria::Registro;

namespace {

// Nine fields, filled by position, with five rows from number 14 down to number 10. Only rows that
// come from a reader carry a traceability tag.
db::ClientDataSet* pesagens(QObject* dono)
{
    auto* ds = new db::ClientDataSet(dono);
    const std::pair<const char*, db::TipoCampo> campos[] = {
        {"DESCRICAO_PRODUTO", db::TipoCampo::String}, {"ESPECIE", db::TipoCampo::String},
        {"NUMERO", db::TipoCampo::Float},             {"PESO", db::TipoCampo::Float},
        {"TIPIFICACAO", db::TipoCampo::String},       {"QUALIDADE", db::TipoCampo::String},
        {"DESCRICAO_LOTE", db::TipoCampo::String},    {"ENTRADA", db::TipoCampo::String},
        {"ETIQUETA_RASTREABILIDADE", db::TipoCampo::String},
    };
    for (const auto& [nome, tipo] : campos)
        ds->adicionarCampo(QString::fromLatin1(nome), tipo);
    ds->criar();
    const struct {
        int numero;
        double peso;
        const char* entrada;
        const char* etiqueta;
    } linhas[] = {{14, 101.35, "Balança", ""}, {13, 96.40, "Balança", ""}, {12, 99.85, "Leitor/Bal", "R000123456"},
                  {11, 104.10, "Leitor", "R000123455"}, {10, 97.25, "Manual", ""}};
    for (const auto& l : linhas) {
        ds->append();
        ds->field(0).setValue(QStringLiteral("Traseiro bovino com osso"));
        ds->field(1).setValue(QStringLiteral("Bovino"));
        ds->field(2).setValue(double(l.numero));
        ds->field(3).setValue(l.peso);
        ds->field(4).setValue(QStringLiteral("Macho castrado"));
        ds->field(5).setValue(QStringLiteral("Normal"));
        ds->field(6).setValue(QStringLiteral("Lote padrão"));
        ds->field(7).setValue(QString::fromUtf8(l.entrada));
        // Tags are Latin-1 text, and an empty tag gives an empty string.
        ds->field(8).setValue(QString::fromLatin1(l.etiqueta));
        ds->post();
    }
    const QStringList titulos = {TF_PesagemDesossaDetalhe::tr("Produto"), TF_PesagemDesossaDetalhe::tr("Espécie"),
                                 TF_PesagemDesossaDetalhe::tr("Número"), TF_PesagemDesossaDetalhe::tr("Peso"),
                                 TF_PesagemDesossaDetalhe::tr("Tipificação"), TF_PesagemDesossaDetalhe::tr("Qualidade"),
                                 TF_PesagemDesossaDetalhe::tr("Lote"), TF_PesagemDesossaDetalhe::tr("Entrada"),
                                 TF_PesagemDesossaDetalhe::tr("Etiqueta Rastreabilidade")};
    // QStringList::value returns an empty string past the end, so a field with no matching title
    // gets a blank label instead of an out-of-range access.
    for (int i = 0; i < ds->quantidadeCampos(); ++i)
        ds->definicao(i).rotulo = titulos.value(i);
    // Format 0000 pads the number, so 14 shows as 0014. The weight format keeps three decimals
    // with grouping, so 101.35 shows as 101.350.
    ds->definicao(2).formato = QStringLiteral("0000");
    ds->definicao(3).formato = QStringLiteral("##,###,##0.000");
    return ds;
}

// Replaces the combo's model with a one-item list owned by the combo, then selects that item. This
// works on any combo, whatever model it had before.
void combo(QComboBox* c, const QString& texto)
{
    c->setModel(new QStringListModel({texto}, c));
    c->setCurrentIndex(0);
}

// The texts are shown as given and are not formatted. The weight unit is always KG, and the
// quantity unit comes from the caller.
void totais(PainelTotal& p, const char* qReg, const char* pReg, const char* qProd, const char* pProd,
            const char* qRest, const char* pRest, const char* unidade)
{
    p.lblQtdRegistrada->setText(QLatin1String(qReg));
    p.lblPesoRegistrado->setText(QLatin1String(pReg));
    p.lblQtdProduzir->setText(QLatin1String(qProd));
    p.lblPesoProduzir->setText(QLatin1String(pProd));
    p.lblQtdRestante->setText(QLatin1String(qRest));
    p.lblPesoRestante->setText(QLatin1String(pRest));
    p.lblUnidadeQtd->setText(QLatin1String(unidade));
    p.lblUnidadePeso->setText(QStringLiteral("KG"));
}

// The screen of order 10001 as the start-up leaves it in the entry mode,
// then the scale's frames of a 104.5 kg quarter on a 3.3 kg trolley.
void preparar(QWidget* w, int modo)
{
    auto* t = static_cast<TF_PesagemDesossaDetalhe*>(w);
    combo(t->cmbOrdemProducao, QStringLiteral("OP: 1001 -  Produto: 1001 - Traseiro bovino com osso"));
    t->txtOrdemProducao->setText(QStringLiteral("1001"));
    t->lblTerminal->hide();
    t->txtTerminal->hide();
    combo(t->cmbBalanca, QStringLiteral("Balança de rede (simulador)"));
    combo(t->DBLookupComboBox1, QStringLiteral("Bovino"));
    combo(t->DBLookupComboBox2, QStringLiteral("Macho castrado"));
    combo(t->DBLookupComboBox3, QStringLiteral("Normal"));
    combo(t->DBLookupComboBox4, QStringLiteral("Rua A - Traseiros"));
    t->Edit3->setText(QStringLiteral("1001"));
    t->Label13->setText(QStringLiteral("Traseiro bovino com osso"));
    t->Edit4->setText(QStringLiteral("L2026-01"));
    t->Label16->setText(QStringLiteral("Lote padrão"));
    t->Edit1->setText(QStringLiteral("15"));
    t->NumEdit1->setValue(3.3);
    // The model wraps a data set owned by t, so both go away with the screen.
    t->DBGrid1->setModel(new db::ModeloDataSet(pesagens(t), t));
    t->DBGrid1->resizeColumnsToContents();
    // The remaining values agree with registered versus planned: 126 − 14 = 112 and 12,000.00 −
    // 1,406.25 = 10,593.75. For the order, 140 − 20 = 120 and 12,740.00 − 1,989.30 = 10,750.70.
    totais(t->pnlTotalProduto, "0014", "1,406.25", "0126", "12,000.00", "0112", "10,593.75", "Qtd.");
    totais(t->pnlTotalOP, "0020", "1,989.30", "0140", "12,740.00", "0120", "10,750.70", "PC");
    t->pnlTotalDIA.painel->hide();
    t->pnlMensagem->hide();
    t->pnlParar->show();

    // The tare labels are refreshed before the entry mode is set.
    t->atualizarRotulosTara();
    const bool balanca = modo == feBalanca || modo == feLeitorBalanca;
    // feLeitorBalanca sets both flags and feManual sets neither. Each of the other two modes sets
    // exactly one.
    const bool leitor = modo == feLeitor || modo == feLeitorBalanca;
    t->setFormaEntrada(modo);
    t->cmbBalanca->setVisible(balanca);
    t->lblBalanca->setVisible(balanca);
    t->Panel3->setVisible(balanca);
    t->Panel9->setVisible(balanca);
    t->Panel_Etiqueta->setVisible(leitor);
    // The addressing panel appears only in the scale mode and the manual mode.
    t->Panel_Enderecamento->setVisible(modo == feBalanca || modo == feManual);
    t->pnlQtdManual->setVisible(modo == feManual);
    t->Edit2->setReadOnly(modo != feManual);
    // The weight can be typed only in manual mode, and SpeedButton10 is enabled only in scale-only
    // mode.
    t->SpeedButton10->setEnabled(modo == feBalanca);
    if (leitor) {
        t->Edit6->setEnabled(true);
        t->Edit6->setText(QStringLiteral("R000123457"));
    }
    // Manual mode returns here with a weight already typed and confirmation enabled. Reader-only
    // mode returns next with 0, so only the two modes that use the scale reach the capture.
    if (modo == feManual) {
        t->Edit2->setText(QStringLiteral("98.750"));
        t->B_Confirma->setEnabled(true);
        return;
    }
    if (!balanca) {
        t->Edit2->setText(QStringLiteral("0"));
        return;
    }
    // The weighing is open and the scale sends its frames.
    pesagem::ConfiguracaoCaptura cfg;
    // These settings describe the frame that the capture will parse. The numbers are taken exactly
    // as written.
    cfg.balanca = QStringLiteral("SIMULADOR");
    cfg.rotinaGenerica = true;
    cfg.caracterInicio = 2;
    cfg.caracterFim = 3;
    cfg.posicoesEstab = 2;
    cfg.posicoesPeso = 3;
    cfg.tamanhoString = 6;
    cfg.caracterEstab = QStringLiteral("E");
    cfg.numeroDecimais = 3;
    cfg.quantidadeVerificacaoPeso = 3;
    // The capture is configured before weighing is switched on, and both happen before any frame
    // arrives.
    t->leitura().configurar(cfg);
    t->leitura().setPesando(true);
    t->legendaF1(false);
    t->b_Liga->setChecked(true);
    const sim::Layout layout = sim::layoutPadrao(sim::Protocolo::Fixa);
    // Four identical frames of 104.5, each flagged as stable, are sent. That is one more than
    // quantidadeVerificacaoPeso, and they go through the screen's own interpretarQuadro.
    for (int i = 0; i < 4; ++i)
        t->interpretarQuadro(QString::fromLatin1(sim::quadroFixo(layout, sim::Leitura{104.5, true, 0, 0})));
}

// The builder only creates the screen; all the preparation happens after it is shown. modo is
// captured by value so each shot keeps its own mode. The size is applied before the screen is
// shown.
Registro registrar(const char* nome, int modo)
{
    return Registro(QString::fromLatin1(nome), [] { return new TF_PesagemDesossaDetalhe; },
                    [modo](QWidget* w) { preparar(w, modo); }, QSize(1280, 860));
}

} // namespace

// One shot per entry mode, all on the same screen and the same sample data.
static Registro balanca = registrar("weighing/TF_PesagemDesossaDetalhe_balanca", feBalanca);
static Registro manual = registrar("weighing/TF_PesagemDesossaDetalhe_manual", feManual);
static Registro leitor = registrar("weighing/TF_PesagemDesossaDetalhe_leitor", feLeitor);
static Registro leitorBalanca = registrar("weighing/TF_PesagemDesossaDetalhe_leitor_balanca", feLeitorBalanca);
