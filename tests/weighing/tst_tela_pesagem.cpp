// The weighing screen through its widgets on the demo plant (private
// cluster, offscreen): the function keys, the entry-mode change, the tares,
// the start-up refusal of an order production entry does not offer, and the
// simulated scales driving the real screen to one confirmation per loading.
// The confirmation is replaced to count its calls and read Peso_Gravar.

#include "ApoioDispositivos.h"
#include "Aplicacao.h"
#include "ConexoesBalanca.h"
#include "BancoTeste.h"
#include "DialogoTeste.h"
#include "NumEdit.h"
#include "ServicoSom.h"
#include "TarasPesagem.h"
#include "TelaDemo.h"
#include "U_Mensagem.h"
#include "U_PesagemDesossa.h"
#include "U_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace vorta;
using namespace vorta::pesagem;
using namespace vorta::teste;

namespace {

// The demo's order 10001 (line "Desossa Traseiro", table 1001, product
// 1001) as preparoDemo() leaves it: no slaughter date, so the line's default
// mode ("Balança") holds; unless a test points it at a simulator, no port
// opened. Production stops are controlled.
const char* kPreparo = R"SQL(
UPDATE vorta_pcp.parametros SET utiliza_controle_paradas = 1 WHERE codigo_empresa = 1;
)SQL";

// The demo station weighing on its serial Toledo item (port COM21, mapped
// to the simulator's pseudo-terminal by the test).
const char* kToledoSerial = R"SQL(
UPDATE vorta_pcp.parametro_balanca SET terminal_sem_porta_serial = 0, inicio_string = 2, fim_string = 13,
  caracter_estab = '0', posicoes_estab = 3, posicoes_peso = 5, tamanho_string = 6, numero_decimais = 3
 WHERE estacao = 'BALANCA-DEMO' AND codigo_empresa = 1;
UPDATE vorta_pcp.parametro_balanca_item SET padrao = 0 WHERE id_parametro_balanca_item = 1;
UPDATE vorta_pcp.parametro_balanca_item SET padrao = 1, porta = 'COM21' WHERE id_parametro_balanca_item = 2;
)SQL";

// Counts and records what the screen hands to the hooks and callbacks that Tela and contextoDe
// replace. The lambdas hold it by reference, so it must outlive the screen. Tela declares it
// before tela, so it is destroyed after the screen.
struct Chamadas {
    int confirmacoes = 0;
    // Appended together with taras in acaoConfirmar, so index i of both lists belongs to the same
    // confirmation. The scale tests compare pesos.at(i) with the gross grams minus taras.at(i).
    QList<qint64> pesos;      // Peso_Gravar at each confirmation
    QList<qint64> taras;      // total tare at each confirmation
    // Counts every call to the wrapped localizarOrdem, including the ones the wrapper refuses, so
    // outraOrdem's ">= 1" holds on both of its rows.
    int localizar = 0;
    int paradas = 0;
    int estornosUltima = 0;
    int estornosEtiquetas = 0;
    // Codes the lerEtiqueta hook received, in the order the screen passed them.
    QStringList etiquetas;
    // Order id that the wrapper in contextoDe answers with nullopt before production entry's
    // lookup is reached. outraOrdem sets it to 10002 for its refused row; the comparison is exact
    // equality on doubles.
    double naoListada = 0; // an order production entry does not list
};

// The context production entry hands over, with the line's return and
// label settings and stop control on, the calls the screen makes counted.
ContextoPesagem contextoDe(const BancoTeste& banco, double idOrdem, Chamadas& c)
{
    // Starts from the shared test context for the order and then overrides only the line and
    // parameter fields the screen tests depend on.
    ContextoPesagem ctx = teste::contextoDe(banco, idOrdem);
    // No order looked up by the product's barcode and no entry label,
    // whatever the demo line says.
    ctx.linha.localiza_op_said_prod_codbarra = 0;
    // Raw-material return on for the line, whatever the demo database holds.
    ctx.linha.UTILIZA_RETORNO_MATERIA_PRIMA = 1;
    // Layout 1 is the value carregarGrf expects to find among the rows it reads under key 99.
    ctx.linha.id_layout_etq_entrada_desossa = 1;
    // Stop control on in the handed-over parameters, matching kPreparo's update, so Alt+F12
    // reaches iniciarParada.
    ctx.parametros.UTILIZA_CONTROLE_PARADAS = 1;
    // The original callback is copied into the capture before ctx.localizarOrdem is reassigned.
    // Without that copy the new lambda would call itself. Each call is counted first, refused or
    // not.
    ctx.localizarOrdem = [&c, localizar = ctx.localizarOrdem](double id) -> std::optional<OrdemContexto> {
        ++c.localizar;
        // A refused id never reaches production entry's lookup, which is how outraOrdem's refused
        // row leaves the order where it was.
        if (id == c.naoListada)
            return std::nullopt;
        return localizar(id);
    };
    // Only counts. No stop is recorded, so teclas can check that Alt+F12 gives exactly one call.
    ctx.iniciarParada = [&c](double) { ++c.paradas; };
    return ctx;
}

// One screen of order 10001 on a fresh demo database.
struct Tela {
    // extra is SQL run after preparoDemo() and kPreparo, so it can change any demo row before the
    // screen reads it. With mostrar false the screen is built but not shown, which lets the
    // start-up tests clear the guard or install a handler before start-up runs.
    explicit Tela(const QString& extra = QString(), double ordem = 10001, bool mostrar = true)
        : banco({QStringLiteral("demo")})
    {
        // preparoDemo() and kPreparo run as one admin batch on the fresh "demo" database.
        banco.admin(preparoDemo() + QString::fromUtf8(kPreparo));
        // An empty extra runs nothing more.
        if (!extra.isEmpty())
            banco.admin(extra);
        // The test connection is kept for the screen's whole life. The destructor frees it only
        // after the screen is gone, because tela is declared after it.
        conexao = banco.conectar();
        // chamadas already exists here because members are built in declaration order, and
        // chamadas comes before tela.
        tela = std::make_unique<TF_PesagemDesossaDetalhe>(contextoDe(banco, ordem, chamadas));
        // Replaces the real confirmation, so no weighing is written. It keeps the net weight and
        // the total tare as they are at the moment of each call.
        tela->acaoConfirmar = [this](TF_PesagemDesossaDetalhe& t, TF_PesagemDesossaDetalhe::OrigemConfirmacao) {
            ++chamadas.confirmacoes;
            chamadas.pesos << t.Peso_Gravar();
            chamadas.taras << taraTotal(t.taras());
        };
        // The reversal and label hooks only count or collect. F10, Alt+F10 and label readings then
        // open no dialog and change no rows.
        tela->ganchos.estornarUltima = [this](TF_PesagemDesossaDetalhe&) { ++chamadas.estornosUltima; };
        tela->ganchos.estornarEtiquetas = [this](TF_PesagemDesossaDetalhe&) { ++chamadas.estornosEtiquetas; };
        tela->ganchos.lerEtiqueta = [this](TF_PesagemDesossaDetalhe&, const QString& c) { chamadas.etiquetas << c; };
        if (mostrar)
            mostrarTela();
    }
    // Destroys the screen first, then drops any dialog answers a test queued and left unused, so
    // they cannot reach the next test.
    ~Tela()
    {
        tela.reset();
        limparDialogos();
    }
    // Activating the window makes key clicks without a target reach it. The 30 ms wait lets the
    // queued start-up events run before the test goes on.
    void mostrarTela()
    {
        tela->show();
        QApplication::setActiveWindow(tela.get());
        QTest::qWait(30);
    }
    // Sends the key to the widget that has focus, as a real key press would. When nothing has
    // focus it goes to the screen itself. The 5 ms wait lets the handler run.
    void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : tela.get();
        QTest::keyClick(alvo, Qt::Key(k), m);
        QTest::qWait(5);
    }
    // Clicks the radio button so the screen's own mode-change handling runs, including its station
    // checks and refusals.
    void modo(int m)
    {
        tela->rbFormaEntrada[m]->click();
        QTest::qWait(5);
    }
    // setText does not emit editingFinished in Qt, so it is emitted by hand to run the screen's
    // handler for the field, such as the product lookup.
    void digitar(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->setText(texto);
        emit e->editingFinished();
    }

    // Built in the constructor's init list before anything else. It is destroyed after the screen
    // because it is declared first.
    BancoTeste banco;
    std::unique_ptr<db::Conexao> conexao;
    Chamadas chamadas;
    std::unique_ptr<TF_PesagemDesossaDetalhe> tela;
};

} // namespace

// Each test builds its own Tela, and so its own demo database. Members of the class hold only the
// isolated environment and the guard that closes boxes left open.
class TstTelaPesagem : public QObject {
    Q_OBJECT
    AmbienteIsolado m_ambiente;
    // Closes message boxes the screen shows without a queued answer. tomar() hands back their
    // texts and empties its list.
    GuardaDialogos m_guarda;

private slots:
    // Closes any box a test left open, so the next test starts with none.
    void cleanup() { encerrarCaixas(m_guarda); }

    void teclas_data();
    void teclas();
    void nadaComLoteEncerrado();
    void trocaDeModo_data();
    void trocaDeModo();
    void verificacaoDaEstacaoReverte();
    void tarasNegativas_data();
    void tarasNegativas();
    void tarasFixas();
    void balancimSemProduto();
    void recipienteEVaras();
    void f8IgualAoAviso();
    void ordemAusenteFecha();
    void inicioUmaVezPorAbertura();
    void erroDeBancoNoInicioFecha();
    void outraOrdem_data();
    void outraOrdem();
    void confirmacaoPadraoNaoGrava();
    void carregarGrf();
    void contextoDaEntradaProducao();
    void balancaTcpUmaConfirmacaoPorCarga();
    void toledoSerialUmaConfirmacaoPorCarga();
    void mergulhoECaixaLeve();
    void taraMeioDigitada();
    void pesoDigitado();
    void prixRespondeAoComando();
    void arquivoDeEntrega_data();
    void arquivoDeEntrega();
    void quedaDaBalancaSemCaixa();
    void portaImpressoraDaEstacao_data();
    void portaImpressoraDaEstacao();
};

// ---------------------------------------------------------------------------
// Keys

void TstTelaPesagem::teclas_data()
{
    // The modifiers column is an int so the Qt flags fit QTest's data table. efeito names the
    // check teclas makes, and "foco:" followed by a name means focus must land on the widget with
    // that objectName.
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<QString>("efeito");
    QTest::newRow("F1 opens the weighing") << int(Qt::Key_F1) << 0 << "aberta";
    QTest::newRow("F2 focuses the product") << int(Qt::Key_F2) << 0 << "foco:Edit3";
    QTest::newRow("F3 focuses the species") << int(Qt::Key_F3) << 0 << "foco:DBLookupComboBox1";
    QTest::newRow("F4 focuses the typification") << int(Qt::Key_F4) << 0 << "foco:DBLookupComboBox2";
    QTest::newRow("F5 presses the confirmation") << int(Qt::Key_F5) << 0 << "confirma";
    QTest::newRow("F6 focuses the quality") << int(Qt::Key_F6) << 0 << "foco:DBLookupComboBox3";
    QTest::newRow("F7 focuses the weight") << int(Qt::Key_F7) << 0 << "foco:Edit2";
    QTest::newRow("F8 switches the hook rack") << int(Qt::Key_F8) << 0 << "gancheira";
    QTest::newRow("F9 focuses the trolley tare") << int(Qt::Key_F9) << 0 << "foco:NumEdit1";
    QTest::newRow("F10 reverses the last weighing") << int(Qt::Key_F10) << 0 << "estornoUltima";
    QTest::newRow("Alt+F10 reverses labels") << int(Qt::Key_F10) << int(Qt::AltModifier) << "estornoEtiquetas";
    QTest::newRow("F12 switches manual label entry") << int(Qt::Key_F12) << 0 << "etiquetaManual";
    QTest::newRow("Alt+F12 starts a stop") << int(Qt::Key_F12) << int(Qt::AltModifier) << "parada";
    // Ctrl+F3 must land where F2 does, not where F3 does.
    QTest::newRow("Ctrl+F3 focuses the product") << int(Qt::Key_F3) << int(Qt::ControlModifier) << "foco:Edit3";
    // "nada" rows must leave focus in Edit2 and reach no hook and no confirmation.
    QTest::newRow("Shift+F5 is no key of the screen") << int(Qt::Key_F5) << int(Qt::ShiftModifier) << "nada";
    QTest::newRow("Ctrl+F10 is no key of the screen") << int(Qt::Key_F10) << int(Qt::ControlModifier) << "nada";
}

void TstTelaPesagem::teclas()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(QString, efeito);
    // Version 1 with a product typed: F5 reaches the confirmation only in
    // manual mode, where B_Confirma is enabled.
    Tela t(QStringLiteral("UPDATE vorta_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1"));
    // Start-up must have finished before keys are sent, or they would hit a half-built screen.
    QVERIFY(t.tela->iniciada());
    // F5 reaches acaoConfirmar only when B_Confirma is enabled, which needs manual mode and a
    // typed weight.
    if (efeito == QLatin1String("confirma")) {
        t.modo(feManual);
        t.tela->Edit2->setText(QStringLiteral("12,5"));
    }
    // Edit2 gets focus first: t.tecla sends the key there, and the "nada" rows check that focus is
    // still there afterwards.
    t.tela->Edit2->setFocus();
    // Both toggles are read before the key, so each row compares with the opposite of the state it
    // started from.
    const bool gancheiraAntes = t.tela->cbGancheira->isChecked();
    const bool etiquetaAntes = t.tela->CheckBox2->isChecked();
    t.tecla(tecla, Qt::KeyboardModifiers(modificadores));
    QWidget* foco = QApplication::focusWidget();
    // mid(5) drops the five characters of "foco:", leaving the expected objectName.
    if (efeito.startsWith(QLatin1String("foco:")))
        QCOMPARE(foco ? foco->objectName() : QString(), efeito.mid(5));
    else if (efeito == QLatin1String("aberta")) {
        // F1 opens the weighing, so f1LeAbrir turns false: the next F1 would not open it again.
        QVERIFY(t.tela->Pesando());
        QVERIFY(!t.tela->f1LeAbrir());
    } else if (efeito == QLatin1String("confirma"))
        QCOMPARE(t.chamadas.confirmacoes, 1);
    else if (efeito == QLatin1String("gancheira"))
        QCOMPARE(t.tela->cbGancheira->isChecked(), !gancheiraAntes);
    else if (efeito == QLatin1String("estornoUltima"))
        QCOMPARE(t.chamadas.estornosUltima, t.tela->SpeedButton11->isEnabled() ? 1 : 0);
    else if (efeito == QLatin1String("estornoEtiquetas"))
        QCOMPARE(t.chamadas.estornosEtiquetas, 1);
    else if (efeito == QLatin1String("etiquetaManual"))
        QCOMPARE(t.tela->CheckBox2->isChecked(), !etiquetaAntes);
    else if (efeito == QLatin1String("parada"))
        QCOMPARE(t.chamadas.paradas, 1);
    // Only the F5 row may reach the confirmation.
    if (efeito != QLatin1String("confirma"))
        QCOMPARE(t.chamadas.confirmacoes, 0);
    if (efeito == QLatin1String("nada")) {
        // Compares pointers, so focus must be on Edit2 itself and not on a child of it.
        QCOMPARE(foco, static_cast<QWidget*>(t.tela->Edit2));
        QCOMPARE(t.chamadas.paradas + t.chamadas.estornosUltima + t.chamadas.estornosEtiquetas, 0);
    }
}

void TstTelaPesagem::nadaComLoteEncerrado()
{
    // With the order's situation set to 'A', every function key below must do nothing.
    Tela t(QStringLiteral("UPDATE vorta_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 10001"));
    t.tela->Edit2->setFocus();
    // Each key goes to Edit2. The checks below then show that focus stayed there and no state
    // changed.
    for (int k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F5, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F12})
        t.tecla(k);
    t.tecla(Qt::Key_F12, Qt::AltModifier);
    t.tecla(Qt::Key_F10, Qt::AltModifier);
    // None of the focus keys F2, F3 or F9 moved focus.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.tela->Edit2));
    QVERIFY(!t.tela->Pesando());
    // F8 did not tick the hook rack.
    QVERIFY(!t.tela->cbGancheira->isChecked());
    // The sum is zero only if no confirmation, stop or reversal was reached.
    QCOMPARE(t.chamadas.confirmacoes + t.chamadas.paradas + t.chamadas.estornosUltima + t.chamadas.estornosEtiquetas, 0);
}

// ---------------------------------------------------------------------------
// Entry mode

void TstTelaPesagem::trocaDeModo_data()
{
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("para");
    // The names follow the mode values 0 to 3, because the row index is passed straight to modo()
    // and to rbFormaEntrada.
    const char* nomes[] = {"Balança", "Manual", "Leitor", "Leitor e Balança"};
    // 4 x 4 pairs minus the 4 where de equals para gives 12 rows.
    for (int de = 0; de < 4; ++de)
        for (int para = 0; para < 4; ++para)
            if (de != para)
                QTest::newRow(qPrintable(QStringLiteral("%1 -> %2").arg(QLatin1String(nomes[de]), QLatin1String(nomes[para]))))
                    << de << para;
}

void TstTelaPesagem::trocaDeModo()
{
    QFETCH(int, de);
    QFETCH(int, para);
    // The employee may weigh manually, so Manual can be chosen as either end of the change.
    Tela t(QStringLiteral("UPDATE vorta_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1"));
    t.modo(de);
    // The click must have taken effect before the weighing is opened.
    QCOMPARE(t.tela->formaEntrada(), de);
    // Open the weighing where the mode has one; the change must close it
    // whatever state F1 is in.
    if (t.tela->SpeedButton10->isEnabled() && t.tela->f1LeAbrir())
        t.tela->SpeedButton10->click();
    // In Balança the click above must have opened the weighing.
    if (de == feBalanca)
        QVERIFY(t.tela->Pesando());
    t.modo(para);
    QCOMPARE(t.tela->formaEntrada(), para);
    // Whatever the starting mode, the change leaves the weighing closed, F1 ready to open it again
    // and the reading switched off.
    QVERIFY(!t.tela->Pesando());
    QVERIFY(t.tela->f1LeAbrir());
    QVERIFY(!t.tela->b_Liga->isChecked());
    // The label panel shows only in the two reader modes. The manual quantity panel and B_Confirma
    // belong to Manual alone.
    QCOMPARE(t.tela->Panel_Etiqueta->isVisible(), para == feLeitor || para == feLeitorBalanca);
    QCOMPARE(t.tela->pnlQtdManual->isVisible(), para == feManual);
    QCOMPARE(t.tela->B_Confirma->isEnabled(), para == feManual);
    // Changing mode never confirms a weighing.
    QCOMPARE(t.chamadas.confirmacoes, 0);
}

void TstTelaPesagem::verificacaoDaEstacaoReverte()
{
    // A serial reader without its port: "Leitor" cannot be used here.
    Tela t(QStringLiteral("UPDATE vorta_pcp.parametro_balanca SET tipo_leitor = 'S', porta_leitor = NULL WHERE estacao = 'BALANCA-DEMO'"));
    // The weighing is opened first, so the refused change can be seen closing it.
    t.tela->SpeedButton10->click();
    QVERIFY(t.tela->Pesando());
    QString texto;
    // The next box shown is answered, and its text kept in texto.
    responderDialogo(capturarTexto(&texto));
    t.modo(feLeitor);
    QVERIFY2(texto.contains(QStringLiteral("Terminal: BALANCA-DEMO. É necessário configurar a porta do Leitor em Parâmetros de Produção!!")),
             qPrintable(texto));
    // The refused change puts Balança back both as the current mode and as the remembered previous
    // one.
    QCOMPARE(t.tela->formaEntrada(), int(feBalanca));
    QCOMPARE(t.tela->estado().indexFormaEntradaAntigo, int(feBalanca));
    // Even refused, the change closes the weighing and leaves F1 ready to open it.
    QVERIFY(!t.tela->Pesando());
    QVERIFY(t.tela->f1LeAbrir());
}

// ---------------------------------------------------------------------------
// Tares

void TstTelaPesagem::tarasNegativas_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("mensagem");
    // campo is an objectName looked up with findChild. mensagem is the text the refusal must show.
    QTest::newRow("trolley") << "NumEdit1" << mensagemTaraCarretilhaNegativa();
    QTest::newRow("hook rack") << "edtTaraGancheira" << mensagemTaraGancheiraNegativa();
}

void TstTelaPesagem::tarasNegativas()
{
    QFETCH(QString, campo);
    QFETCH(QString, mensagem);
    Tela t;
    // Both tare fields are TNumEdit, so the cast fails only if the name is absent.
    auto* e = t.tela->findChild<TNumEdit*>(campo);
    QVERIFY(e);
    // Shown by hand, since the hook-rack field is not necessarily visible on a fresh screen.
    e->show();
    // Label19 shows the total tare. Its text before the refusal is what it must show after.
    const QString tara = t.tela->Label19->text();
    QString texto;
    responderDialogo(capturarTexto(&texto));
    // setValue does not finish the edit, so editingFinished is emitted by hand to run the screen's
    // check.
    e->setValue(-1.5);
    emit e->editingFinished();
    QVERIFY2(texto.contains(mensagem), qPrintable(texto));
    // The refusal leaves the screen's error flag set.
    QVERIFY(t.tela->estado().v_erro);
    // The refused tare is not subtracted.
    QCOMPARE(t.tela->Label19->text(), tara);
}

void TstTelaPesagem::tarasFixas()
{
    Tela t(QStringLiteral("UPDATE vorta_pcp.parametros SET tara_fixa_desossa = 1, tara_carretilha = 3.5, tara_gancheira = 1.0 "
                          "WHERE codigo_empresa = 1"));
    // tara_fixa_desossa = 1 in the update above sets the screen's fixed-tare state.
    QVERIFY(t.tela->estado().tara_fixa);
    // 3.5 kg from the parameters shows as 3500 grams in the trolley field.
    QCOMPARE(gramasDeTexto(t.tela->NumEdit1->text()), std::optional<qint64>(3500));
    // With fixed tares both fields are locked.
    QVERIFY(!t.tela->NumEdit1->isEnabled());
    QVERIFY(!t.tela->edtTaraGancheira->isEnabled());
    QString texto;
    responderDialogo(capturarTexto(&texto));
    // Clicking SpeedButton2 only shows that the trolley tare was fixed in the parameters.
    t.tela->SpeedButton2->click();
    QVERIFY(texto.contains(QStringLiteral("A tara da Carretilha foi fixada nos parâmetros com o valor atual!")));
}

void TstTelaPesagem::balancimSemProduto()
{
    Tela t;
    // With the product cleared, the balancim cannot be switched on.
    t.tela->Edit3->clear();
    QString texto;
    responderDialogo(capturarTexto(&texto));
    // The click is refused with the product message, and the checks below show it undid everything
    // it might have set.
    t.tela->chkBalancim->click();
    QVERIFY(texto.contains(QStringLiteral("É Necessário informar o produto!")));
    QVERIFY(!t.tela->chkBalancim->isChecked());
    // value_or(-1) makes an unreadable field fail the comparison instead of passing as zero.
    QCOMPARE(gramasDeTexto(t.tela->edtTaraBalancim->text()).value_or(-1), 0);
    QVERIFY(t.tela->edtTaraBalancim->isHidden());
    // The balancim tare is zero in the tares the confirmation would read, not only in the hidden
    // field.
    QCOMPARE(t.tela->taras().balancim, 0);
}

void TstTelaPesagem::recipienteEVaras()
{
    // The liver (2001) is weighed in an industrial container on rods of
    // 0.450 kg.
    Tela t(QStringLiteral("UPDATE vorta_pcp.ordem_producao SET sequencial_produto = 4 WHERE id_ordem_producao = 10001"));
    // Typing product 2001 makes the screen show the container panel and hide the hook-rack panel.
    t.digitar(t.tela->Edit3, QStringLiteral("2001"));
    QVERIFY(t.tela->pnlRecipienteIndustrial->isVisible());
    QVERIFY(t.tela->pnlTaraGancheira->isHidden());
    // Looked up by its text, so the check does not depend on the container's position in the
    // combo.
    const int tina = t.tela->cmbRecipienteIndustrial->findText(QStringLiteral("Tina inox"));
    QVERIFY(tina >= 0);
    t.tela->cmbRecipienteIndustrial->setCurrentIndex(tina);
    // setCurrentIndex does not emit activated in Qt, so the signal is sent by hand to run the
    // screen's handler.
    emit t.tela->cmbRecipienteIndustrial->activated(tina);
    // Four rods, each 0.450 kg as the comment above states.
    t.tela->edtVaras->setValue(4);
    emit t.tela->edtVaras->editingFinished();
    // 6.000 + 4 x 0.450; a container replaces trolley and hook rack.
    QCOMPARE(t.tela->estado().vTaraTotalRecipiente, 7800);
    // The container replaces the trolley, so its tare is zero and the total is the container's
    // alone.
    QCOMPARE(t.tela->taras().carretilha, 0);
    QCOMPARE(taraTotal(t.tela->taras()), 7800);
    // Label19 shows the total tare as a negative with three decimals. The container label shows it
    // without the sign.
    QCOMPARE(t.tela->Label19->text(), QStringLiteral("-7.800"));
    QCOMPARE(t.tela->lblTaraTotalRecipiente->text(), QStringLiteral("7.800"));
}

void TstTelaPesagem::f8IgualAoAviso()
{
    // Product 1001 has a hook-rack tare of 1.200 kg and a trolley of 3.300:
    // the box F8 checks must keep what F8 announced.
    Tela t;
    // The product is typed first, so F8 takes the product's hook-rack tare.
    t.digitar(t.tela->Edit3, QStringLiteral("1001"));
    // Unticks first if the product already ticked it, so the captured click always goes from off
    // to on.
    if (t.tela->cbGancheira->isChecked())
        t.tela->SpeedButton4->click();
    QVERIFY(!t.tela->cbGancheira->isChecked());
    QString texto;
    responderDialogo(capturarTexto(&texto));
    // SpeedButton4 is what F8 presses, so this click stands for the key.
    t.tela->SpeedButton4->click();
    QVERIFY(t.tela->cbGancheira->isChecked());
    QVERIFY2(texto.contains(QStringLiteral("A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!")),
             qPrintable(texto));
    // 1200 g hook rack plus 3300 g trolley gives 4500 g, shown as -4.500.
    QCOMPARE(t.tela->taras().gancheira, 1200);
    QCOMPARE(t.tela->taras().carretilha, 3300);
    QCOMPARE(t.tela->Label19->text(), QStringLiteral("-4.500"));
}

// ---------------------------------------------------------------------------
// Start-up

void TstTelaPesagem::ordemAusenteFecha()
{
    // An order of another line: production entry lists it, this screen's
    // order statement does not.
    Tela t(QString(), 11001, false);
    // The result is discarded, so the second call returns only the boxes shown during start-up.
    m_guarda.tomar();
    t.mostrarTela();
    // Waits up to 3 s for start-up to refuse the order and close the screen.
    QVERIFY(esperarAte([&] { return !t.tela->isVisible(); }, 3000));
    // The refusal is the one box shown (closed by the guard).
    const QStringList vistos = m_guarda.tomar();
    // Exactly one box: the refusal, with no further error after it.
    QCOMPARE(vistos.size(), 1);
    QVERIFY2(vistos.first().contains(QStringLiteral("1101")), qPrintable(vistos.first()));
    // Closed by the refusal, so the dialog was not accepted.
    QVERIFY(t.tela->result() != QDialog::Accepted);
    QVERIFY(!t.tela->Pesando());
    // The scale connections were closed as the screen closed.
    QCOMPARE(t.tela->conexoesBalanca()->estado(), ConexoesBalanca::Estado::Fechada);
    QCOMPARE(t.chamadas.confirmacoes, 0);
}

// A statement of the start-up fails half-way: the error goes to the
// application's handler and the screen closes with its ports closed.
void TstTelaPesagem::erroDeBancoNoInicioFecha()
{
    // The table rename makes a statement of the start-up fail. The screen is built unshown, so the
    // handler is in place before start-up runs.
    Tela t(QStringLiteral("ALTER TABLE vorta_pec.qualidade_carcaca RENAME TO qualidade_carcaca_fora"), 10001, false);
    QStringList erros;
    // The handler collects the text of every exception that reaches the application's handler.
    instalarTratadorExcecao([&](QObject*, const std::exception& e) { erros << QString::fromUtf8(e.what()); });
    t.mostrarTela();
    QVERIFY(esperarAte([&] { return !t.tela->isVisible(); }, 3000));
    // Removed before any check, so a failing check cannot leave the handler writing to the local
    // list after it is gone.
    instalarTratadorExcecao(nullptr);
    // Exactly one error: start-up stopped at the first failing statement.
    QCOMPARE(erros.size(), 1);
    QVERIFY2(erros.first().contains(QStringLiteral("qualidade_carcaca")), qPrintable(erros.first()));
    QVERIFY(!t.tela->Pesando());
    QCOMPARE(t.tela->conexoesBalanca()->estado(), ConexoesBalanca::Estado::Fechada);
    // Nothing started may take a weighing afterwards.
    t.tela->SpeedButton10->click();
    QVERIFY(!t.tela->Pesando());
}

// Choosing another order in the combo: production entry's cursor follows;
// an order it does not list is refused and the combo goes back.
void TstTelaPesagem::outraOrdem_data()
{
    // The listed row must move both the combo and the screen's order. The other must refuse and
    // restore both.
    QTest::addColumn<bool>("listada");
    QTest::newRow("listed by production entry") << true;
    QTest::newRow("not listed: the choice goes back") << false;
}

void TstTelaPesagem::outraOrdem()
{
    QFETCH(bool, listada);
    Tela t;
    const int atual = t.tela->cmbOrdemProducao->currentIndex();
    // The combo's data is the order id as a double, so the lookup uses 10002.0.
    const int outra = t.tela->cmbOrdemProducao->findData(10002.0);
    QVERIFY(atual >= 0 && outra >= 0 && outra != atual);
    // Makes the wrapper in contextoDe refuse 10002 without asking production entry.
    if (!listada)
        t.chamadas.naoListada = 10002;
    t.tela->cmbOrdemProducao->setCurrentIndex(outra);
    // activated is emitted by hand, since setCurrentIndex alone does not run the screen's order
    // change.
    emit t.tela->cmbOrdemProducao->activated(outra);
    // Lets the queued refusal box appear before the guard is read.
    QTest::qWait(20);
    if (!listada) {
        // The refusal is the only box. Its text must contain the code the test checks.
        const QStringList vistos = m_guarda.tomar();
        QCOMPARE(vistos.size(), 1);
        QVERIFY2(vistos.first().contains(QStringLiteral("1001")), qPrintable(vistos.first()));
    }
    // The combo goes back to the old index on a refusal.
    QCOMPARE(t.tela->cmbOrdemProducao->currentIndex(), listada ? outra : atual);
    // The screen's context follows the combo: 10002 when listed, 10001 when refused.
    QCOMPARE(t.tela->contexto().ordem.ID_ORDEM_PRODUCAO, listada ? 10002.0 : 10001.0);
    // The screen asked production entry in both rows.
    QVERIFY(t.chamadas.localizar >= 1);
}

void TstTelaPesagem::inicioUmaVezPorAbertura()
{
    Tela t;
    // The spy is attached after Tela has shown the screen, so it counts only emissions caused by
    // the minimise and restore below.
    QSignalSpy prontas(t.tela.get(), &TF_PesagemDesossaDetalhe::pronta);
    t.tela->SpeedButton10->click();
    QVERIFY(t.tela->Pesando());
    // Minimised and restored: Qt shows the window again.
    t.tela->showMinimized();
    QTest::qWait(20);
    t.tela->showNormal();
    QTest::qWait(20);
    // Zero emissions: the show after restore did not restart the screen.
    QCOMPARE(prontas.count(), 0);
    QVERIFY(t.tela->Pesando());
}

void TstTelaPesagem::confirmacaoPadraoNaoGrava()
{
    Tela t(QStringLiteral("UPDATE vorta_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1"));
    // The stock confirmation replaces the test's counting one, so its message and its silence can
    // be checked.
    t.tela->acaoConfirmar = &TF_PesagemDesossaDetalhe::confirmacaoIndisponivel;
    QList<ServicoSom::Toque> sons;
    // Every tone the sound service would play is collected in sons.
    ServicoSom::instancia().setSaida([&](const ServicoSom::Toque& s) { sons << s; });
    // The row count before the click, so any insert by the stock confirmation would show.
    const int antes = t.banco.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa")).toInt();
    t.modo(feManual);
    t.tela->Edit2->setText(QStringLiteral("12.500"));
    t.tela->B_Confirma->click();
    // The output is cleared before the checks, so the service never keeps calling a lambda that
    // holds the local list after it is gone.
    ServicoSom::instancia().setSaida({});
    // The click shows the unavailable message in the panel, plays no tone and writes no weighing.
    QVERIFY(t.tela->pnlMensagem->isVisible());
    QCOMPARE(t.tela->lblMensagem->text(), QStringLiteral("Gravação de pesagem ainda não disponível"));
    QVERIFY(sons.isEmpty());
    QCOMPARE(t.banco.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa")).toInt(), antes);
}

void TstTelaPesagem::carregarGrf()
{
    Tela t;
    int chamadas = 0;
    QVariantList lista;
    // Replaces the hook B_CarregarGRF calls. It reads the rows stored under key 99 at the moment
    // the screen calls it.
    t.tela->ganchos.pacotesGrf = [&](TF_PesagemDesossaDetalhe&) {
        ++chamadas;
        // A query on the "Data_Base" connection the hook runs on.
        db::Query q(QStringLiteral("Data_Base"));
        q.setSql({QStringLiteral("SELECT numero FROM vorta.clausula_in WHERE chave = 99 ORDER BY numero")});
        q.open();
        // Walks every row and keeps the numero column's values.
        for (q.first(); !q.eof(); q.next())
            lista << q.field(0).value();
    };
    t.tela->B_CarregarGRF->click();
    // One click calls the hook exactly once.
    QCOMPARE(chamadas, 1);
    // No destination layout until the destination rules exist; the line's
    // entry label layout 1.
    QVERIFY(lista.contains(QVariant(1)) || lista.contains(QVariant(1.0)) || lista.contains(QVariant(qint64(1))));
}

// Production entry hands over its current rows and the ways back.
void TstTelaPesagem::contextoDaEntradaProducao()
{
    // A separate demo database with only kPreparo applied. It leaves the demo rows as they are,
    // without preparoDemo().
    BancoTeste banco({QStringLiteral("demo")});
    banco.admin(QString::fromUtf8(kPreparo));
    auto conexao = banco.conectar();
    TF_PesagemDesossa entrada;
    entrada.show();
    QTest::qWait(30);
    // The line is chosen by its text. activated is emitted by hand so production entry reloads its
    // orders for that line.
    const int linha = entrada.DBLookupComboBox2->findText(QStringLiteral("Desossa Traseiro"));
    QVERIFY(linha >= 0);
    entrada.DBLookupComboBox2->setCurrentIndex(linha);
    emit entrada.DBLookupComboBox2->activated(linha);
    QTest::qWait(20);
    // Moves production entry's order cursor to 10002, so contextoPesagem() hands over that order's
    // row.
    QVERIFY(entrada.Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 10002));
    const ContextoPesagem c = entrada.contextoPesagem();
    // The context carries the line, the order and its table as production entry holds them, with
    // the line's default entry mode "B".
    QCOMPARE(c.linha.ID_LINHA_PRODUCAO, 101.0);
    QCOMPARE(c.ordem.ID_ORDEM_PRODUCAO, 10002.0);
    QCOMPARE(c.ordem.ID_TABELA_PCP, 1001.0);
    QCOMPARE(c.linha.forma_entrada_padrao, QStringLiteral("B"));
    // The order cursor moves through the callback; an order it does not
    // list leaves it where it was.
    const auto outra = c.localizarOrdem(10001);
    QVERIFY(outra);
    QCOMPARE(outra->ID_ORDEM_PRODUCAO, 10001.0);
    QCOMPARE(entrada.Q_PesagemDesossa.fieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).asFloat(), 10001.0);
    // An order the query does not hold gives nullopt and leaves the cursor on 10001.
    QVERIFY(!c.localizarOrdem(99999));
    QCOMPARE(entrada.Q_PesagemDesossa.fieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).asFloat(), 10001.0);
}

// ---------------------------------------------------------------------------
// Scales end to end

void TstTelaPesagem::balancaTcpUmaConfirmacaoPorCarga()
{
    // The script loads two boxes, 12.345 and 20.5, with an unloading between them and a long
    // unloading at the end. The box that wobbles stays on between its loading and its unloading.
    SimuladorAtivo simulador(QStringLiteral(VORTA_SCALE_SIM), {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--intervalo"), QStringLiteral("20"),
                                     QStringLiteral("--carga"), QStringLiteral("pausa 4000"),
                                     QStringLiteral("--carga"), QStringLiteral("carga 12.345 300 1500"),
                                     // The box wobbles on the scale: still the same loading.
                                     QStringLiteral("--carga"), QStringLiteral("carga 12.345 0 800 oscilando"),
                                     QStringLiteral("--carga"), QStringLiteral("carga 12.345 0 800"),
                                     QStringLiteral("--carga"), QStringLiteral("descarga 300 800"),
                                     QStringLiteral("--carga"), QStringLiteral("carga 20.5 300 1500"),
                                     QStringLiteral("--carga"), QStringLiteral("descarga 300 60000")});
    // The simulator reports a local TCP address, which sqlBalancaDaEstacao() writes into the
    // station's scale settings.
    QVERIFY2(simulador.endereco.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(simulador.endereco));
    Tela t(simulador.sqlBalancaDaEstacao());
    // Waits for the scale connection before opening the weighing.
    QVERIFY(esperarAte([&] { return t.tela->conexoesBalanca()->conectada(); }, 3000));
    t.tela->SpeedButton10->click();
    QVERIFY(t.tela->Pesando());
    // Up to 15 s for the two loadings to be confirmed.
    QVERIFY(esperarAte([&] { return t.chamadas.confirmacoes >= 2; }, 15000));
    // The extra 500 ms gives a third, unwanted confirmation time to appear before the count is
    // checked.
    QTest::qWait(500);
    simulador.parar();
    QCOMPARE(t.chamadas.confirmacoes, 2);
    // The recorded net is the gross in grams minus the tare at that confirmation. For example,
    // 12345 g less a 3300 g tare gives 9045 g.
    QCOMPARE(t.chamadas.pesos.at(0), 12345 - t.chamadas.taras.at(0));
    QCOMPARE(t.chamadas.pesos.at(1), 20500 - t.chamadas.taras.at(1));
}

void TstTelaPesagem::toledoSerialUmaConfirmacaoPorCarga()
{
    SimuladorAtivo simulador(QStringLiteral(VORTA_SCALE_SIM), {QStringLiteral("--protocolo"), QStringLiteral("toledo"), QStringLiteral("--intervalo"),
                                     QStringLiteral("20"), QStringLiteral("--carga"), QStringLiteral("pausa 4000"),
                                     QStringLiteral("--carga"), QStringLiteral("carga 30.25 300 1500"),
                                     QStringLiteral("--carga"), QStringLiteral("descarga 300 800"),
                                     QStringLiteral("--carga"), QStringLiteral("carga 30.25 300 1500"),
                                     QStringLiteral("--carga"), QStringLiteral("descarga 300 60000")});
    // The serial simulator reports a path, not a host and port.
    QVERIFY2(simulador.endereco.startsWith(QLatin1Char('/')), qPrintable(simulador.endereco));
    // COM21 is mapped to the simulator's path before Tela is built, so the port in kToledoSerial
    // opens the simulator.
    m_ambiente.mapearPortas({{QStringLiteral("COM21"), simulador.endereco}});
    Tela t(QString::fromUtf8(kToledoSerial));
    QVERIFY(esperarAte([&] { return t.tela->conexoesBalanca()->conectada(); }, 3000));
    t.tela->SpeedButton10->click();
    QVERIFY(t.tela->Pesando());
    // The same weight twice in a row: the scale unloaded in between, so
    // both loadings record, each once.
    QVERIFY(esperarAte([&] { return t.chamadas.confirmacoes >= 2; }, 15000));
    QTest::qWait(500);
    simulador.parar();
    QCOMPARE(t.chamadas.confirmacoes, 2);
    // Both loadings are 30.25 kg, so each net is 30250 g minus that confirmation's tare.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(t.chamadas.pesos.at(i), 30250 - t.chamadas.taras.at(i));
}

// Product 1001 (95 kg gross, minimum 76 kg) on a serial Toledo with
// "Pesagem Automática" on: a box pressed down by a hand for 0.3 s is still
// one loading; a box under the minimum is offered once (the confirmation's
// weight range refuses it), and only once while it stays.
void TstTelaPesagem::mergulhoECaixaLeve()
{
    SimuladorAtivo simulador(QStringLiteral(VORTA_SCALE_SIM),
                             {QStringLiteral("--protocolo"), QStringLiteral("toledo"), QStringLiteral("--intervalo"),
                              QStringLiteral("50"), QStringLiteral("--carga"), QStringLiteral("pausa 4000"),
                              QStringLiteral("--carga"), QStringLiteral("carga 100 300 1000"),
                              QStringLiteral("--carga"), QStringLiteral("mergulho 60 300"),
                              QStringLiteral("--carga"), QStringLiteral("pausa 1200"),
                              QStringLiteral("--carga"), QStringLiteral("descarga 300 800"),
                              QStringLiteral("--carga"), QStringLiteral("carga 70 300 3000"),
                              QStringLiteral("--carga"), QStringLiteral("descarga 300 60000")});
    QVERIFY2(simulador.endereco.startsWith(QLatin1Char('/')), qPrintable(simulador.endereco));
    m_ambiente.mapearPortas({{QStringLiteral("COM21"), simulador.endereco}});
    Tela t(QString::fromUtf8(kToledoSerial));
    QVERIFY(esperarAte([&] { return t.tela->conexoesBalanca()->conectada(); }, 3000));
    // Typing product 1001 loads its minimum weight for the scale.
    t.digitar(t.tela->Edit3, QStringLiteral("1001"));
    // The minimum in grams: 76000 g is 76 kg.
    QCOMPARE(t.tela->estado().PesoMinimoBalanca, qint64(76000));
    t.tela->SpeedButton10->setFocus();
    // The button toggles, so it is clicked only when the weighing is not open or not reading.
    // Clicking an open one would close it.
    if (!t.tela->Pesando() || !t.tela->b_Liga->isChecked())
        t.tela->SpeedButton10->click();
    QVERIFY(t.tela->Pesando() && t.tela->b_Liga->isChecked());
    QVERIFY(esperarAte([&] { return t.chamadas.confirmacoes >= 2; }, 15000));
    // 1.5 s more so a second offer of the light box, while it stays on the scale, would be
    // counted.
    QTest::qWait(1500);
    simulador.parar();
    // Nothing changes the tare between the two boxes, so the first tare serves both.
    const qint64 tara = t.chamadas.taras.at(0);
    // Exactly two confirmations, and the dip adds none: 100000 g gross for the pressed box and
    // 70000 g for the light one, each less the tare.
    QCOMPARE(t.chamadas.pesos, (QList<qint64>{100000 - tara, 70000 - tara}));
}

// While the operator types a new trolley tare, the scale presses the box
// with the tare the field held when it was entered, never a half-typed one.
void TstTelaPesagem::taraMeioDigitada()
{
    SimuladorAtivo simulador(QStringLiteral(VORTA_SCALE_SIM),
                             {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--intervalo"), QStringLiteral("20"),
                              QStringLiteral("--carga"), QStringLiteral("pausa 6000"),
                              QStringLiteral("--carga"), QStringLiteral("carga 50 300 60000")});
    Tela t(simulador.sqlBalancaDaEstacao());
    QVERIFY(esperarAte([&] { return t.tela->conexoesBalanca()->conectada(); }, 3000));
    t.tela->SpeedButton10->click();
    QVERIFY(t.tela->Pesando());
    // The default trolley tare, 3300 g, in force before any typing.
    const qint64 tara = taraTotal(t.tela->taras());
    QCOMPARE(tara, qint64(3300));
    t.tela->NumEdit1->setFocus();
    QVERIFY(t.tela->NumEdit1->hasFocus());
    // Selecting all and typing "1" leaves the field holding an unfinished value when the box
    // lands.
    t.tela->NumEdit1->selectAll();
    QTest::keyClicks(t.tela->NumEdit1, QStringLiteral("1"));
    QVERIFY(esperarAte([&] { return t.chamadas.confirmacoes >= 1; }, 12000));
    simulador.parar();
    // The net uses the 3300 g tare from before the edit, not the half-typed one.
    QCOMPARE(t.chamadas.pesos.at(0), 50000 - tara);
}

// Manual weighing: F7 selects what the weight field shows, so typing
// replaces it; a weight that says nothing gets a message on F5; after a
// recording the weight stays for the next box, selected.
void TstTelaPesagem::pesoDigitado()
{
    Tela t;
    // Mode 1 is Manual, where the weight field can be typed into.
    t.modo(1);
    QVERIFY(!t.tela->Edit2->isReadOnly());
    t.tela->Edit2->setText(QStringLiteral("-3.300"));
    t.tela->SpeedButton10->setFocus();
    t.tecla(Qt::Key_F7);
    // QTRY because the focus and selection F7 sets can arrive through queued events.
    QTRY_VERIFY(t.tela->Edit2->hasFocus());
    QTRY_COMPARE(t.tela->Edit2->selectedText(), QStringLiteral("-3.300"));
    // Typing over the selection replaces "-3.300" entirely.
    QTest::keyClicks(t.tela->Edit2, QStringLiteral("20,5"));
    QCOMPARE(t.tela->Edit2->text(), QStringLiteral("20,5"));
    // Letters, a second sign or a second separator are no weight.
    QTest::keyClicks(t.tela->Edit2, QStringLiteral("A-x.,"));
    QCOMPARE(t.tela->Edit2->text(), QStringLiteral("20,5"));

    // Zero, a negative weight and an empty field each give "Peso inválido" and no confirmation.
    for (const QString& nada : {QStringLiteral("0"), QStringLiteral("-3.300"), QString()}) {
        t.tela->Edit2->setText(nada);
        QString visto;
        responderDialogo(capturarTexto(&visto));
        const int antes = t.chamadas.confirmacoes;
        // Enabled by hand, so the click reaches the screen's own weight check whatever the
        // button's state.
        t.tela->B_Confirma->setEnabled(true);
        t.tela->B_Confirma->click();
        // Waits until the queued answer has closed the box.
        QTRY_COMPARE(dialogosPendentes(), 0);
        QVERIFY2(visto.contains(QStringLiteral("Peso inválido")), qPrintable(nada + QLatin1Char('|') + visto));
        QCOMPARE(t.chamadas.confirmacoes, antes);
    }
    // A comma is accepted as the decimal separator: "20,5" is 20500 g.
    t.tela->Edit2->setText(QStringLiteral("20,5"));
    t.tela->B_Confirma->setEnabled(true);
    t.tela->B_Confirma->click();
    // Only this valid weight reaches the confirmation, so the count is 1 after the three refusals.
    QCOMPARE(t.chamadas.confirmacoes, 1);
    QCOMPARE(t.chamadas.pesos.last(), qint64(20500));
}

void TstTelaPesagem::prixRespondeAoComando()
{
    SimuladorAtivo simulador(QStringLiteral(VORTA_SCALE_SIM), {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--protocolo"),
                                     QStringLiteral("prix"), QStringLiteral("--carga"), QStringLiteral("carga 4.5 0 60000")});
    QVERIFY2(simulador.endereco.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(simulador.endereco));
    // The Prix answer carries its weight from the second character on.
    Tela t(QStringLiteral("UPDATE vorta_pcp.parametro_balanca SET terminal_sem_porta_serial = 0, posicoes_peso = 2, posicoes_estab = 0"
                          " WHERE estacao = 'BALANCA-DEMO';"
                          "UPDATE vorta_pcp.parametro_balanca_item SET padrao = 0 WHERE id_parametro_balanca_item = 1;"
                          "UPDATE vorta_pcp.parametro_balanca_item SET padrao = 1, ip_porta = %1 WHERE id_parametro_balanca_item = 3")
               .arg(simulador.porta()));
    QVERIFY(esperarAte([&] { return t.tela->conexoesBalanca()->conectada(); }, 3000));
    // CheckBox1 is hidden for this scale.
    QVERIFY(t.tela->CheckBox1->isHidden());
    t.tela->SpeedButton10->click();
    QVERIFY(t.tela->Pesando());
    // Silent until asked; F5 asks, the answer is what is recorded.
    QTest::qWait(300);
    // No confirmation while the scale has not been asked for a weight.
    QCOMPARE(t.chamadas.confirmacoes, 0);
    t.tela->Edit2->setFocus();
    // F5 from the weight field sends the request. The answer is what gets confirmed.
    t.tecla(Qt::Key_F5);
    QVERIFY(esperarAte([&] { return t.chamadas.confirmacoes >= 1; }, 3000));
    QTest::qWait(300);
    simulador.parar();
    // One request gives one confirmation: 4500 g less the tare.
    QCOMPARE(t.chamadas.confirmacoes, 1);
    QCOMPARE(t.chamadas.pesos.at(0), 4500 - t.chamadas.taras.at(0));
}

// The scale hand-off file is deleted when the reading is switched on, and
// only when it is a plain file.
void TstTelaPesagem::arquivoDeEntrega_data()
{
    // tipo says what sits at the configured path: a plain file, a folder or a symbolic link to
    // another file.
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("apagado");
    QTest::newRow("plain file") << "arquivo" << true;
    QTest::newRow("folder") << "pasta" << false;
    QTest::newRow("link to a file") << "link" << false;
}

void TstTelaPesagem::arquivoDeEntrega()
{
    QFETCH(QString, tipo);
    QFETCH(bool, apagado);
    // The temporary folder and everything created in it are removed when the test ends.
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("balanca.txt"));
    const QString alvo = dir.filePath(QStringLiteral("outro.txt"));
    // True only when the file opens and all 6 bytes are written.
    auto criarArquivo = [](const QString& c) {
        QFile f(c);
        return f.open(QIODevice::WriteOnly) && f.write("12.345") == 6;
    };
    if (tipo == QLatin1String("arquivo"))
        QVERIFY(criarArquivo(caminho));
    else if (tipo == QLatin1String("pasta"))
        QVERIFY(QDir().mkdir(caminho));
    else {
        QVERIFY(criarArquivo(alvo));
        // The link is created at the configured path and points to a separate file.
        QVERIFY(QFile::link(alvo, caminho));
    }
    // The configured path reaches the screen through vorta.config_vorta.
    Tela t(QStringLiteral("UPDATE vorta.config_vorta SET arquivo_balanca_desossa = '%1'").arg(caminho));
    QCOMPARE(t.tela->estado().arquivo_balanca, caminho);
    // A configured file makes b_Liga visible.
    QVERIFY(!t.tela->b_Liga->isHidden());
    // Opening the weighing switches the reading on, which is when the file is handled.
    t.tela->SpeedButton10->click();
    QVERIFY(t.tela->b_Liga->isChecked());
    // Gone means that neither the path nor a link at it remains. exists() follows links, so a link
    // whose target was removed would still show as a link.
    QCOMPARE(!QFileInfo(caminho).exists() && !QFileInfo(caminho).isSymLink(), apagado);
    if (tipo == QLatin1String("link"))
        QVERIFY(QFileInfo::exists(alvo));
}

// A lost network scale shows "sem comunicação" without any box, and what
// was on the display can no longer be recorded.
void TstTelaPesagem::quedaDaBalancaSemCaixa()
{
    SimuladorAtivo simulador(QStringLiteral(VORTA_SCALE_SIM), {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--intervalo"), QStringLiteral("20"),
                                     QStringLiteral("--carga"), QStringLiteral("carga 9.5 0 60000")});
    QVERIFY2(simulador.endereco.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(simulador.endereco));
    Tela t(simulador.sqlBalancaDaEstacao());
    QVERIFY(esperarAte([&] { return t.tela->conexoesBalanca()->conectada(); }, 3000));
    t.tela->SpeedButton10->click();
    // The display first shows the simulator's 9.500 kg.
    QVERIFY(esperarAte([&] { return t.tela->Label8->text() == QLatin1String("9.500"); }, 5000));
    // Stopping the simulator drops the connection.
    simulador.parar();
    // Within 5 s the display shows the no-communication text, with no box shown.
    QVERIFY(esperarAte([&] { return t.tela->Label8->text() == textoSemComunicacao(); }, 5000));
    // A new weighing cannot start, and the net shows in red.
    QVERIFY(!t.tela->Nova_Pesagem());
    QCOMPARE(t.tela->corLiquidoAtual(), TCF_PesagemDesossaDetalhe::CorPeso::Vermelho);
    // 800 ms more without a confirmation of the 9.5 kg that was on the display.
    QTest::qWait(800);
    QCOMPARE(t.chamadas.confirmacoes, 0);
}

QTEST_MAIN(TstTelaPesagem)

// The label printer word at start-up: the dialog's first word, unless the
// station keeps one for this very screen.
void TstTelaPesagem::portaImpressoraDaEstacao_data()
{
    // arquivo is the content of PORTIMPRESSORA.INI in the station's data folder. A null string
    // means no file is written.
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("esperada");
    // With no file, the default word is "PRN".
    QTest::newRow("sem arquivo") << QString() << QStringLiteral("PRN");
    QTest::newRow("desta tela") << QStringLiteral("[F_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=COM2\r\n")
                                << QStringLiteral("COM2");
    // Section and key in lower case still match this screen, and a network path is kept as
    // written.
    QTest::newRow("caixa diferente") << QStringLiteral("[f_pesagemdesossadetalhe]\nportimpressora=\\\\srv\\zebra\n")
                                     << QStringLiteral("\\\\srv\\zebra");
    // A section for another screen is ignored, so the default stands.
    QTest::newRow("so da tela de retorno") << QStringLiteral("[F_PesagemDesossaRetorno]\nPORTIMPRESSORA=LPT1\n")
                                           << QStringLiteral("PRN");
}

void TstTelaPesagem::portaImpressoraDaEstacao()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, esperada);
    QTemporaryDir dados;
    {
        // The settings object lives in its own block so its change is written before the screen
        // reads the configuration.
        QSettings s(m_ambiente.arquivoConfiguracao(), QSettings::IniFormat);
        s.setValue(QStringLiteral("estacao/pastaDados"), dados.path());
    }
    // isNull, not isEmpty, tells the no-file row apart.
    if (!arquivo.isNull()) {
        QFile f(QDir(dados.path()).filePath(QStringLiteral("PORTIMPRESSORA.INI")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The QFile closes when it leaves the if block, so the content is on disk before Tela is
        // built.
        f.write(arquivo.toUtf8());
    }
    {
        // In its own block, so the screen is gone before the data folder setting is removed.
        Tela t;
        QCOMPARE(t.tela->portaImpressora(), esperada);
    }
    // Removes the setting so later tests see no data folder.
    QSettings(m_ambiente.arquivoConfiguracao(), QSettings::IniFormat).remove(QStringLiteral("estacao/pastaDados"));
}

#include "tst_tela_pesagem.moc"
