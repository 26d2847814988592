// Shots of the form framework: base forms, record form, search, messages,
// login dialogs and the numeric edit, with sample content.

#include "Galeria.h"

#include "C_Consult_Form5.h"
#include "C_DetailGrid5.h"
#include "C_Filter5.h"
#include "C_Login.h"
#include "C_PesquisaGlobal5.h"
#include "DBControles.h"
#include "NumEdit.h"
#include "U_ImpressaoEtiquetasMensagem.h"
#include "U_LoginLiberacaoPesagemDesossa.h"
#include "U_Mensagem.h"
#include "U_MensagemPadrao.h"
#include "U_MensagensPesagemDesossa.h"
#include "U_VerificaSenha.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vorta;
using vorta::galeria::Registro;

namespace {

// Products of a deboning room, as the search and list screens show them.
db::ClientDataSet* produtos(QObject* dono)
{
    // The data set gets dono as its owner, so each caller passes the form that displays it, and
    // the rows go away with that form.
    auto* ds = new db::ClientDataSet(dono);
    ds->adicionarCampo(QStringLiteral("Código"), db::TipoCampo::Integer);
    ds->adicionarCampo(QStringLiteral("Descrição"), db::TipoCampo::String);
    ds->adicionarCampo(QStringLiteral("Peso Médio"), db::TipoCampo::Float);
    ds->adicionarCampo(QStringLiteral("Produção"), db::TipoCampo::Date);
    // All four fields are added before criar. The display format of field 2 is set only after
    // criar, and rows are appended only after that.
    ds->criar();
    // Field 2 is "Peso Médio". The format keeps three decimals with grouping, so 1.38 is shown as
    // 1.380, using the locale's separators.
    ds->definicao(2).formato = QStringLiteral("#,##0.000");
    // Sample rows. dia is only the day of the month written to field 3, and the year and month are
    // fixed.
    const struct {
        int codigo;
        const char* descricao;
        double peso;
        int dia;
    } linhas[] = {{10231, "COSTELA JANELA", 9.85, 5},     {10232, "COSTELA MINGA", 6.4, 5},
                  {10240, "ACÉM SEM OSSO", 12.125, 6},   {10251, "PALETA COM OSSO", 18.3, 6},
                  {10262, "PEÇA DE PATINHO", 4.92, 7},    {10270, "CONTRA FILÉ", 5.75, 7},
                  {10288, "FRALDINHA", 1.455, 8},         {10290, "PICANHA", 1.38, 8}};
    // For each row, append opens a record, the fields are filled by position in the order they
    // were added, and post stores the record.
    for (const auto& l : linhas) {
        ds->append();
        ds->field(0).setValue(l.codigo);
        ds->field(1).setValue(QString::fromUtf8(l.descricao));
        ds->field(2).setValue(l.peso);
        ds->field(3).setValue(QDate(2026, 3, l.dia));
        ds->post();
    }
    // first leaves the cursor on code 10231, so bound editors and grids open on that row, and
    // RegistroExemplo reads its weight, 9.85, from here.
    ds->first();
    return ds;
}

// Installs a QFormLayout on pai, so pai must not already have a layout. It returns pai itself, and
// every caller here ignores the result.
QWidget* campos(QWidget* pai)
{
    auto* f = new QFormLayout(pai);
    f->setContentsMargins(16, 16, 16, 16);
    f->setSpacing(12);
    auto* linha = new QComboBox(pai);
    linha->addItem(QStringLiteral("DESOSSA 1 - DIANTEIRO"));
    f->addRow(QStringLiteral("Linha"), linha);
    auto* op = new QLineEdit(QStringLiteral("4512"), pai);
    f->addRow(QStringLiteral("Ordem"), op);
    auto* peso = new TNumEdit(pai);
    // Three decimals with the value 1234.5 shows the sample weight as 1234.500, in the edit's own
    // formatting.
    peso->setDecimals(3);
    peso->setValue(1234.5);
    f->addRow(QStringLiteral("Peso"), peso);
    return pai;
}

// The lambda only builds the widget. The gallery then shows it, grabs it and deletes it, and the
// resize here sets the size of the shot.
static Registro globalForm("framework/TF_Global_Form5", [] {
    auto* f = new TF_Global_Form5;
    f->resize(640, 300);
    return f;
});

static Registro singleForm("framework/TF_Single_Form5", [] {
    auto* f = new TF_Single_Form5;
    f->setWindowTitle(QStringLiteral("Parada de Produção"));
    // The sample fields go into Panel_Cliente, the form's client area, and not onto the form
    // itself.
    campos(f->Panel_Cliente);
    f->resize(640, 320);
    return f;
});

static Registro consultForm("framework/TF_Consult_Form5", [] {
    auto* f = new TF_Consult_Form5;
    f->setWindowTitle(QStringLiteral("Produtos da Ordem"));
    auto* v = new QVBoxLayout(f->Panel_Cliente);
    auto* grade = new TDBGrid(f->Panel_Cliente);
    // The data set is owned by f, so it lives exactly as long as the grid that shows it.
    grade->setDataSet(produtos(f));
    grade->horizontalHeader()->setStretchLastSection(true);
    // Columns are fitted only after the data set is bound, so the widths follow the rows. The last
    // column then stretches to fill the rest.
    grade->resizeColumnsToContents();
    v->addWidget(grade);
    f->resize(820, 460);
    return f;
});

static Registro filter5("framework/TFilter5", [] {
    auto* f = new TFilter5;
    f->setWindowTitle(QStringLiteral("Filtro"));
    campos(f->Panel_Cliente);
    f->resize(520, 300);
    return f;
});

// The user and password edits are filled in the builder, before the form is shown.
static Registro loginBase("framework/TCF_Login", [] {
    auto* f = new TCF_Login;
    f->setWindowTitle(QStringLiteral("Login"));
    f->Edit1->setText(QStringLiteral("OPERADOR"));
    f->Edit2->setText(QStringLiteral("segredo"));
    return f;
});

// The second lambda runs after the form has been shown and its events processed. The edits
// therefore hold this text when the grab is taken, whatever showing the form did to them.
static Registro liberacao(
    "framework/TF_LoginLiberacaoPesagemDesossa", [] { return new TF_LoginLiberacaoPesagemDesossa; },
    [](QWidget* w) {
        auto* f = static_cast<TF_LoginLiberacaoPesagemDesossa*>(w);
        f->Edit1->setText(QStringLiteral("SUPERVISOR"));
        f->Edit2->setText(QStringLiteral("segredo"));
    });

static Registro verificaSenha(
    "framework/TF_VerificaSenha", [] { return new TF_VerificaSenha; },
    [](QWidget* w) {
        auto* f = static_cast<TF_VerificaSenha*>(w);
        f->Usuario->setText(QStringLiteral("OPERADOR"));
        f->Senha->setText(QStringLiteral("segredo"));
    });

// The search panel gets one name per field of the data set, in field order, which gives the four
// column names of produtos.
static Registro pesquisa("framework/TF_PesquisaGlobal5", [] {
    auto* f = new TF_PesquisaGlobal5;
    db::ClientDataSet* ds = produtos(f);
    f->DBGrid1->setDataSet(ds);
    f->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    f->DBGrid1->resizeColumnsToContents();
    QStringList nomes;
    for (int i = 0; i < ds->quantidadeCampos(); ++i)
        nomes << ds->definicao(i).nome;
    // Besides the mode, configurarPainel takes the field names and two counts. The search word is
    // set only after this call.
    f->configurarPainel(pgWordSearch, nomes, 3, 2);
    f->Word_Search->setText(QStringLiteral("COSTELA"));
    return f;
});

// The same grid with a one-page panel and no field names.
static Registro pesquisaLista("framework/TF_PesquisaGlobal5_lista", [] {
    auto* f = new TF_PesquisaGlobal5;
    f->DBGrid1->setDataSet(produtos(f));
    f->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    f->DBGrid1->resizeColumnsToContents();
    f->configurarPainel(pgSingle, {}, 1, 1);
    return f;
});

// A record screen as the weighing screen builds on it.
struct RegistroExemplo : TF_DetailGrid5 {
    // Owned by this object and created in the constructor before any editor binds to it.
    db::ClientDataSet* ds;
    RegistroExemplo()
    {
        setWindowTitle(QStringLiteral("Produto"));
        ds = produtos(this);
        auto* v = new QVBoxLayout(Panel_Cliente);
        auto* f = new QFormLayout;
        f->setSpacing(12);
        auto* codigo = new TDBEdit(Panel_Cliente);
        // Bound by field name, so the edit shows the current row of ds.
        codigo->setDataSource(ds, QStringLiteral("Código"));
        auto* descricao = new TDBEdit(Panel_Cliente);
        descricao->setDataSource(ds, QStringLiteral("Descrição"));
        auto* peso = new TNumEdit(Panel_Cliente);
        peso->setDecimals(3);
        // The weight edit is given no data set. It gets a single value read from the current row,
        // which is 9.85 right after produtos leaves the cursor on the first row.
        peso->setValue(ds->field(2).asFloat());
        f->addRow(QStringLiteral("Código"), codigo);
        f->addRow(QStringLiteral("Descrição"), descricao);
        f->addRow(QStringLiteral("Peso Médio"), peso);
        v->addLayout(f);
        auto* grade = new TDBGrid(Panel_Cliente);
        grade->setDataSet(ds);
        grade->horizontalHeader()->setStretchLastSection(true);
        grade->resizeColumnsToContents();
        // The grid is handed to the TF_DetailGrid5 base through usarGrade before it is added to
        // the layout.
        usarGrade(grade);
        // With a stretch factor of 1 the grid takes all the extra height, while the form rows keep
        // their natural height.
        v->addWidget(grade, 1);
        resize(760, 520);
    }
};

static Registro detailGrid("framework/TF_DetailGrid5", [] { return new RegistroExemplo; });

static Registro mensagemPadrao("framework/TF_MensagemPadrao", [] {
    auto* f = new TF_MensagemPadrao;
    f->lblMsg->setText(QStringLiteral("Atenção! A Ordem de Produção 4512 Linha: DESOSSA 1 não está ativa no "
                                      "Controle de Produção!"));
    visual::definirTamanhoFonte(f->lblMsg, 24);
    // Hiding both answer buttons leaves a plain notice.
    f->btnSim->hide();
    f->btnNao->hide();
    return f;
});

static Registro mensagemLinhas("framework/TF_Mensagem_linhas", [] {
    auto* f = new TF_Mensagem;
    // With Panel1 hidden, the two-line text shows in lblPnlMsg; the \n splits it.
    f->Panel1->hide();
    f->lblPnlMsg->setText(QStringLiteral("Etiqueta já lida nesta ordem!\nLeia a etiqueta da próxima caixa."));
    visual::definirTamanhoFonte(f->lblPnlMsg, 27);
    return f;
});

static Registro mensagemUnica("framework/TF_Mensagem_pergunta", [] {
    auto* f = new TF_Mensagem;
    // The question variant keeps Panel1 and puts the text in its caption.
    f->Panel1->setCaption(QStringLiteral("Peso fora da faixa do produto. Confirma a pesagem?"));
    visual::definirTamanhoFonte(f->Panel1, 20);
    return f;
});

static Registro impressaoEtiquetas("framework/TF_ImpressaoEtiquetasMensagem", [] {
    auto* f = new TF_ImpressaoEtiquetasMensagem;
    f->Panel1->setCaption(QStringLiteral("Etiqueta não encontrada para a caixa 000123. Deseja imprimir a segunda via?"));
    f->SpeedButton1->hide();
    return f;
});

static Registro avisoPeso("framework/TF_MensagensPesagemDesossa", [] {
    auto* f = new TF_MensagensPesagemDesossa;
    f->Label1->setText(QStringLiteral("Peso Inválido !!! 31,50 acima do peso máximo 30,00"));
    visual::definirTamanhoFonte(f->Label1, 20);
    f->resize(760, 320);
    return f;
});

// A plain widget that shows TNumEdit in six configurations, with the last one kept in foco so
// focus can be given to it after the widget is shown.
struct PainelNumeros : QWidget {
    PainelNumeros()
    {
        setWindowTitle(QStringLiteral("TNumEdit"));
        auto* f = new QFormLayout(this);
        f->setContentsMargins(16, 16, 16, 16);
        f->setSpacing(12);
        visual::aplicarFonteFormulario(this);
        // [&] captures the layout f by reference. This is only valid while the constructor runs,
        // which is the only place numero is called. Decimals and separator are set before the
        // value.
        auto numero = [&](const QString& rotulo, double v, int decimais, bool separador) {
            auto* e = new TNumEdit(this);
            e->setDecimals(decimais);
            e->setShowSeparator(separador);
            e->setValue(v);
            e->setMinimumWidth(220);
            f->addRow(rotulo, e);
            return e;
        };
        numero(QStringLiteral("Tara (3 decimais)"), 1234.5, 3, true);
        // With 0 decimals and the separator on, 15000 shows as a grouped whole number.
        numero(QStringLiteral("Peças (sem decimais)"), 15000, 0, true);
        // With 2 decimals and no separator, 1234567.25 shows with no grouping.
        numero(QStringLiteral("Sem separador"), 1234567.25, 2, false);
        numero(QStringLiteral("Negativo"), -42.1, 2, true);
        auto* desabilitado = numero(QStringLiteral("Desabilitado"), 99.9, 2, true);
        desabilitado->setEnabled(false);
        foco = numero(QStringLiteral("Com o foco"), 12.5, 2, true);
        resize(460, 320);
    }
    // Points at the last edit, which is a child of this widget. It is set in the constructor and
    // used only by the after-show step.
    TNumEdit* foco;
};

static Registro numEdit(
    "framework/TNumEdit", [] { return new PainelNumeros; },
    [](QWidget* w) {
        // The window is activated before setFocus, so the focus, and how the edit looks with it,
        // are there when the grab is taken.
        w->activateWindow();
        static_cast<PainelNumeros*>(w)->foco->setFocus();
    });

} // namespace

// The preview with a short banded report: a header, one group with its
// footer, stretching weight lists and the page footer.
#include "U_Preview.h"
#include "Relatorio.h"

static Registro preview(
    "framework/TF_Preview",
    [] {
        auto* f = new vorta::TF_Preview;
        // anexar receives a builder that returns the report made by rel::montar from the
        // definition d.
        f->anexar([] {
            namespace rel = vorta::relatorio;
            rel::Definicao d;
            // Rows 0 and 1 share a product and row 2 has another. Since g.chave returns the
            // product of each row, the group key changes once, giving two groups.
            const QStringList produtos{QStringLiteral("1001 - Traseiro bovino com osso"),
                                       QStringLiteral("1001 - Traseiro bovino com osso"),
                                       QStringLiteral("1002 - Dianteiro bovino com osso")};
            d.linhas = int(produtos.size());
            // A 34-high header holds the title and a rule at y 30 that runs across the full width
            // of 539.
            d.cabecalhoPagina = [](rel::Banda& b, int) {
                b.altura = 34;
                b.texto(QRectF(0, 4, 539, 20), QStringLiteral("Resumo de Pesagem para Desossa - Analítico"),
                        rel::fonte(13, true));
                b.linha(0, 30, 539);
            };
            rel::Grupo g;
            // The group lambdas capture produtos by value, so they stay valid after the builder
            // lambda returns.
            g.chave = [produtos](int l) { return produtos[l]; };
            g.cabecalho = [produtos](rel::Banda& b, int l) {
                b.altura = 16;
                b.texto(QRectF(0, 2, 400, 13), QStringLiteral("Produto: ") + produtos[l], rel::fonte(9, true));
            };
            g.rodape = [](rel::Banda& b, int) {
                b.altura = 18;
                b.texto(QRectF(0, 2, 200, 13), QStringLiteral("Total do Produto: "), rel::fonte(9, true));
            };
            d.grupos = {g};
            d.detalhe = [](rel::Banda& b, int l) {
                QString pesos;
                // Row l gets 24 + 9·l weights, so 24, 33 and 42. Each weight is 95 + (7i mod
                // 13)·0.85; for example, i = 2 gives 14 mod 13 = 1, so 95.850. The values range
                // from 95.000 to 105.200.
                for (int i = 0; i < 24 + l * 9; ++i)
                    pesos += QStringLiteral(" %1 -").arg(95.0 + (i * 7 % 13) * 0.85, 0, 'f', 3);
                // The band height is small and the memo's rectangle has zero height, so the size
                // of the weight list is left to the memo's text.
                b.altura = 4;
                b.memo(QRectF(30, 1, 509, 0), pesos, rel::fonte(8));
            };
            d.rodapePagina = [](rel::Banda& b, int p, int n) {
                b.altura = 18;
                b.linha(0, 1, 539);
                b.texto(QRectF(0, 4, 200, 12), QStringLiteral("Vorta - Sistemas Corporativos"), rel::fonte(8));
                // The page text is right-aligned in a box from x 379 to 539, which ends at the
                // same width as the rules.
                b.texto(QRectF(379, 4, 160, 12), QStringLiteral("página %1 de %2").arg(p).arg(n), rel::fonte(8),
                        Qt::AlignRight | Qt::AlignVCenter);
            };
            return rel::montar(d);
        });
        return f;
    },
    {}, QSize(1024, 700));
