/*
 * Builds the boning-weighing report's parameters, loads the report and sends it to a preview or to
 * print. The order, company and date come from the `ordemSelecionada` callback when it is set,
 * otherwise from the current row of the production-entry screen's query. The analytic/synthetic
 * choice and the quality-break checkbox are added on top. `B_ImprimeClick` runs the same handler
 * as preview, which tells the two apart with `botaoEmExecucao()`. Every visible text is set in
 * `traduzir`, both at construction and on each language change.
 */
#include "U_PesagemDesossaImpressao.h"

#include "Erros.h"
#include "ImpressaoRelatorio.h"
#include "U_PesagemDesossa.h"
#include "U_VORTA.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorta {

TF_PesagemDesossaImpressao::TF_PesagemDesossaImpressao(QWidget* parent) : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaImpressao"));
    RadioGroup1 = new QGroupBox(Panel_Cliente);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RB_Analitico = new QRadioButton(RadioGroup1);
    RB_Sintetico = new QRadioButton(RadioGroup1);
    // Analytic is the default report type; `parametros()` reads only `RB_Analitico`, so synthetic
    // is simply "not analytic".
    RB_Analitico->setChecked(true);
    auto* lr = new QVBoxLayout(RadioGroup1);
    lr->addWidget(RB_Analitico);
    lr->addWidget(RB_Sintetico);
    ckBoxQuebra = new QCheckBox(Panel_Cliente);
    ckBoxQuebra->setObjectName(QStringLiteral("ckBoxQuebra"));
    // The carcass-quality break starts switched on.
    ckBoxQuebra->setChecked(true);
    auto* l = new QVBoxLayout(Panel_Cliente);
    l->addWidget(RadioGroup1);
    l->addWidget(ckBoxQuebra);
    l->addStretch(1);
    visual::aplicarFonteFormulario(this);
    // Must run after every widget above exists, since `traduzir` sets text on each of them.
    traduzir();
}

entrada::ParametrosRelatorioDesossa TF_PesagemDesossaImpressao::parametros() const
{
    entrada::ParametrosRelatorioDesossa p;
    // The callback wins over the production-entry screen. If neither yields an order, `p` keeps
    // its default order fields but still carries the two choices below.
    if (ordemSelecionada) {
        p = ordemSelecionada();
    } else if (F_PesagemDesossa && F_PesagemDesossa->ordemSelecionada()) {
        db::Query& q = F_PesagemDesossa->Q_PesagemDesossa;
        p.codigoEmpresa = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
        p.ordemProducao = q.fieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).asFloat();
        p.dataDesossa = F_PesagemDesossa->AdrockDateTimeEdit1->date();
    }
    p.analitico = RB_Analitico->isChecked();
    p.quebraQualidade = ckBoxQuebra->isChecked();
    return p;
}

void TF_PesagemDesossaImpressao::B_VisualizaClick()
{
    // One handler serves both buttons; printing is chosen only when the button being run is
    // `B_Imprime`.
    const bool imprimir = botaoEmExecucao() == B_Imprime;
    auto relatorio = std::make_shared<entrada::RelatorioPesagemDesossa>(parametros());
    if (!relatorio->carregar()) {
        QMessageBox::information(this, windowTitle(), tr("Não há nada a ser impresso!!!"));
        abortar();
    }
    // The logo is the company's; a station that can't read it prints
    // without one.
    try {
        relatorio->logotipo = logotipoEmpresa();
    } catch (const std::exception&) {
        relatorio->logotipo = QImage();
    }
    // The print time is the server's clock, not the station's.
    relatorio->momentoImpressao = dataHoraServidor();
    const QString nome = QStringLiteral("PesagemDesossa");
    if (imprimir) {
        const DestinoImpressao d = imprimirRelatorio(this, relatorio->montar(), nome);
        // `ultimoDestino` changes only on a successful print, so a cancelled print keeps the
        // previous destination.
        if (d.impresso)
            ultimoDestino = d.destino;
        // A station without a printer gets a file: say where it went.
        if (d.impresso && d.pdf)
            QMessageBox::information(this, tr("Relatório"), tr("Relatório gravado em %1").arg(d.destino));
        return;
    }
    // The lambda holds the `shared_ptr`, keeping the loaded report alive as long as the preview
    // keeps the callable; each call rebuilds the document with `montar()`.
    Preview([relatorio] { return relatorio->montar(); }, nome);
}

void TF_PesagemDesossaImpressao::changeEvent(QEvent* e)
{
    // Re-translates before the base class sees the event.
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    TF_Print_Form5::changeEvent(e);
}

void TF_PesagemDesossaImpressao::traduzir()
{
    setWindowTitle(tr("Impressão Pesagens Desossa"));
    RadioGroup1->setTitle(tr("Tipo de Impressão do Relatório"));
    RB_Analitico->setText(tr("&Analítico"));
    RB_Sintetico->setText(tr("&Sintético (Resumo)"));
    ckBoxQuebra->setText(tr("Fazer Quebra Pela Qualidade da Carcaça"));
}

} // namespace vorta
