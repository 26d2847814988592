// The base forms and the message dialogs through their widgets and the
// keyboard: Enter walking fields and grid columns, Esc through the exit
// button, the message dialogs' faces, keys, results and sounds.

#include "ApoioTeste.h"
#include "C_DetailGrid5.h"
#include "C_Filter5.h"
#include "C_PesquisaGlobal5.h"
#include "C_Form5.h"
#include "DBControles.h"
#include "DialogoTeste.h"
#include "Painel.h"
#include "ServicoSom.h"
#include "SqlDinamico.h"
#include "U_ImpressaoEtiquetasMensagem.h"
#include "U_Mensagem.h"
#include "U_MensagemPadrao.h"
#include "U_Datamodule_Library.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vorta;
using namespace vorta::teste;

namespace {

// Three fields, a memo and a grid of three columns and two rows.
template <class Base>
struct Formulario : Base {
    // Created in this order, which Qt also uses as the focus chain: Enter on e1 goes to e2, and on
    // e3 wraps to e1 when there is no memo or grid.
    QLineEdit* e1;
    QLineEdit* e2;
    QLineEdit* e3;
    // memo and grade stay null unless comMemoEGrade is set; tests that need them only look when
    // completo is true.
    QPlainTextEdit* memo = nullptr;
    TDBGrid* grade = nullptr;
    // Feeds the grid: three string columns and two rows.
    db::ClientDataSet dados;
    // Counted by FormSingle::B_SairClick on each call. sairRedefinido makes that override skip the
    // base, so the form stays open.
    int saidas = 0;
    bool sairRedefinido = false;

    explicit Formulario(bool comMemoEGrade)
    {
        // The layout goes on Panel_Cliente, the base forms' client area, so the fields sit inside
        // the form's own frame.
        auto* v = new QVBoxLayout(this->Panel_Cliente);
        e1 = new QLineEdit(this->Panel_Cliente);
        e1->setObjectName(QStringLiteral("e1"));
        e2 = new QLineEdit(this->Panel_Cliente);
        e2->setObjectName(QStringLiteral("e2"));
        e3 = new QLineEdit(this->Panel_Cliente);
        e3->setObjectName(QStringLiteral("e3"));
        for (QWidget* w : {static_cast<QWidget*>(e1), static_cast<QWidget*>(e2), static_cast<QWidget*>(e3)})
            v->addWidget(w);
        if (comMemoEGrade) {
            memo = new QPlainTextEdit(this->Panel_Cliente);
            memo->setObjectName(QStringLiteral("memo"));
            v->addWidget(memo);
            // The fields are declared before criar, and criar comes before any append.
            dados.adicionarCampo(QStringLiteral("A"), db::TipoCampo::String);
            dados.adicionarCampo(QStringLiteral("B"), db::TipoCampo::String);
            dados.adicionarCampo(QStringLiteral("C"), db::TipoCampo::String);
            dados.criar();
            // Two rows with only column A filled ("a0", "a1"), so the grid is 2×3 and index (1,2)
            // is its last cell.
            for (int i = 0; i < 2; ++i) {
                dados.append();
                dados.field(0).setValue(QStringLiteral("a%1").arg(i));
                dados.post();
            }
            grade = new TDBGrid(this->Panel_Cliente);
            grade->setObjectName(QStringLiteral("grade"));
            grade->setDataSet(&dados);
            v->addWidget(grade);
        }
    }
};

struct FormSingle : Formulario<TF_Single_Form5> {
    using Formulario::Formulario;
    // Counts each exit request. With sairRedefinido set it stops there, as an override that does
    // not close the form.
    void B_SairClick() override
    {
        ++saidas;
        if (!sairRedefinido)
            TF_Single_Form5::B_SairClick();
    }
};
using FormFiltro = Formulario<TFilter5>;

// Returns an empty name when nothing has focus.
QString nomeFoco(QWidget* janela)
{
    QWidget* f = janela->focusWidget();
    return f ? f->objectName() : QString();
}

QWidget* porNome(QWidget* janela, const QString& nome) { return janela->findChild<QWidget*>(nome); }

// A failing QVERIFY returns only from this helper, but the failure is still recorded against the
// running test.
void clicar(QWidget* dialogo, const QString& nomeBotao)
{
    auto* b = dialogo->findChild<QAbstractButton*>(nomeBotao);
    QVERIFY2(b, qPrintable(nomeBotao));
    b->click();
}

} // namespace

class TstFormularios : public QObject {
    Q_OBJECT
private slots:
    // Unlike the other suites, the pending count is not compared, so an unused response here does
    // not fail the test.
    void cleanup() { limparDialogos(); }

    // filtro picks TFilter5, a dialog, over TF_Single_Form5, and completo adds the memo and grid.
    // In the single form Enter in the memo inserts a newline and stays there. In the dialog the
    // memo passes focus on to the grid and its text stays empty.
    void enterNosCampos_data()
    {
        QTest::addColumn<bool>("filtro");
        QTest::addColumn<bool>("completo");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("textoMemo");
        QTest::newRow("próximo campo") << false << true << "e1"
                                       << "e2"
                                       << "";
        QTest::newRow("último campo volta ao primeiro") << false << false << "e3"
                                                        << "e1"
                                                        << "";
        QTest::newRow("memo ganha a linha nova") << false << true << "memo"
                                                 << "memo"
                                                 << "\n";
        QTest::newRow("diálogo: próximo campo") << true << true << "e2"
                                                << "e3"
                                                << "";
        QTest::newRow("diálogo: memo também passa adiante") << true << true << "memo"
                                                            << "grade"
                                                            << "";
    }

    void enterNosCampos()
    {
        QFETCH(bool, filtro);
        QFETCH(bool, completo);
        QFETCH(QString, de);
        QFETCH(QString, para);
        QFETCH(QString, textoMemo);
        std::unique_ptr<QDialog> f;
        if (filtro)
            f = std::make_unique<FormFiltro>(completo);
        else
            f = std::make_unique<FormSingle>(completo);
        QVERIFY(ativar(f.get()));
        // OtherFocusReason places focus directly without a key, so the Return below is the only
        // key the form handles.
        porNome(f.get(), de)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(foco(f.get()), Qt::Key_Return);
        QCOMPARE(nomeFoco(f.get()), para);
        if (completo)
            QCOMPARE(f->findChild<QPlainTextEdit*>()->toPlainText(), textoMemo);
        QVERIFY(f->isVisible()); // Enter never closes a form
    }

    void enterNaGradeAndaColuna_data()
    {
        QTest::addColumn<bool>("filtro");
        QTest::newRow("formulário") << false;
        QTest::newRow("diálogo") << true;
    }

    // In both bases Return moves (1,1) to (1,2), and keypad Enter from the last column wraps to
    // (1,0) on the same row. Focus stays in the grid.
    void enterNaGradeAndaColuna()
    {
        QFETCH(bool, filtro);
        std::unique_ptr<QDialog> f;
        if (filtro)
            f = std::make_unique<FormFiltro>(true);
        else
            f = std::make_unique<FormSingle>(true);
        auto* grade = f->findChild<TDBGrid*>();
        QVERIFY(ativar(f.get()));
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(1, 1));
        QTest::keyClick(grade, Qt::Key_Return);
        QCOMPARE(grade->currentIndex(), grade->model()->index(1, 2));
        QTest::keyClick(grade, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(grade->currentIndex(), grade->model()->index(1, 0));
        QVERIFY(grade->hasFocus());
        QVERIFY(f->isVisible());
    }

    // With no focus widget the key goes to the dialog itself; it must neither move focus nor close
    // the dialog.
    void enterSemFocoNoDialogoNadaFaz()
    {
        FormFiltro f(false);
        QVERIFY(ativar(&f));
        if (QWidget* w = f.focusWidget())
            w->clearFocus();
        QVERIFY(!f.focusWidget());
        QTest::keyClick(&f, Qt::Key_Return);
        QVERIFY(!f.focusWidget());
        QVERIFY(f.isVisible());
    }

    void escUsaOBotaoSair_data()
    {
        QTest::addColumn<bool>("redefinido");
        QTest::newRow("sair normal fecha") << false;
        QTest::newRow("sair redefinido manda") << true;
    }

    // Esc has to go through B_SairClick exactly once. The base closes with mrCancel, while the
    // redefined one leaves the form visible.
    void escUsaOBotaoSair()
    {
        QFETCH(bool, redefinido);
        FormSingle f(false);
        f.sairRedefinido = redefinido;
        QVERIFY(ativar(&f));
        f.e2->setFocus();
        QTest::keyClick(f.e2, Qt::Key_Escape);
        QCOMPARE(f.saidas, 1);
        QCOMPARE(f.isVisible(), redefinido);
        if (!redefinido)
            QCOMPARE(f.result(), int(mrCancel));
    }

    void dialogoOkECancela_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<int>("resultado");
        QTest::newRow("OK") << "SpeedButton2" << int(mrOk);
        QTest::newRow("Cancela") << "SpeedButton1" << int(mrCancel);
        QTest::newRow("Esc") << "esc" << int(mrCancel);
    }

    // exec runs the modal loop, and the response types into e1 and then closes. For the buttons
    // editingFinished must fire once, which shows the typed entry was finished before closing; for
    // Esc it is not checked.
    void dialogoOkECancela()
    {
        QFETCH(QString, acao);
        QFETCH(int, resultado);
        FormFiltro f(false);
        // The entry being typed is finished (the field left) before closing.
        int terminadas = 0;
        connect(f.e1, &QLineEdit::editingFinished, [&] { ++terminadas; });
        responder([&](QWidget* w) {
            f.e1->setFocus();
            QTest::keyClicks(f.e1, QStringLiteral("x"));
            if (acao == QLatin1String("esc"))
                QTest::keyClick(foco(w), Qt::Key_Escape);
            else
                QTest::mouseClick(w->findChild<QToolButton*>(acao), Qt::LeftButton);
        });
        QCOMPARE(f.exec(), resultado);
        if (acao != QLatin1String("esc"))
            QCOMPARE(terminadas, 1);
    }

    // -----------------------------------------------------------------------
    // Message dialogs

    void mensagemFacesETeclas_data()
    {
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("faceUnica");
        QTest::addColumn<int>("resultado");
        QTest::newRow("F5 na face única") << "Peso fora da faixa"
                                          << "F5" << true << int(mrOk);
        QTest::newRow("F5 na face de linhas") << "" << "F5" << false << int(mrOk);
        QTest::newRow("legenda só de brancos usa as linhas") << "   " << "btnOkMsg" << false << int(mrOk);
        QTest::newRow("Esc é Não") << "Confirma?"
                                   << "Esc" << true << int(mrCancel);
        QTest::newRow("Sim") << "Confirma?"
                             << "SpeedButton2" << true << int(mrOk);
        QTest::newRow("Não") << "Confirma?"
                             << "SpeedButton3" << true << int(mrCancel);
    }

    // A nonblank caption shows the single face on Panel1. An empty or blank caption shows
    // pnlMsgLinhas instead. F5 gives mrOk on both faces. Esc and SpeedButton3 give mrCancel, and
    // SpeedButton2 gives mrOk. The sound setting points to a missing file, so each show beeps.
    void mensagemFacesETeclas()
    {
        QFETCH(QString, legenda);
        QFETCH(QString, acao);
        QFETCH(bool, faceUnica);
        QFETCH(int, resultado);
        ConfiguracaoTeste cfg({{QStringLiteral("som/erro"), QStringLiteral("/nao/existe/Erro.wav")}});
        GravadorSons sons;
        TF_Mensagem m;
        m.Panel1->setCaption(legenda);
        m.lblPnlMsg->setText(QStringLiteral("linha 1\nlinha 2"));
        bool painelVisivel = false, linhasVisiveis = false;
        responder([&](QWidget* w) {
            // Visibility is read while the dialog is shown; after exec both panels are hidden with
            // it.
            painelVisivel = m.Panel1->isVisible();
            linhasVisiveis = m.pnlMsgLinhas->isVisible();
            if (acao == QLatin1String("F5"))
                QTest::keyClick(foco(w), Qt::Key_F5);
            else if (acao == QLatin1String("Esc"))
                QTest::keyClick(foco(w), Qt::Key_Escape);
            else
                clicar(w, acao);
        });
        QCOMPARE(m.exec(), resultado);
        QCOMPARE(painelVisivel, faceUnica);
        QCOMPARE(linhasVisiveis, !faceUnica);
        // The error sound plays on every show; without its file, a beep.
        QCOMPARE(sons.toques.size(), 1);
        QVERIFY(sons.toques[0].bipe());
    }

    // A four-byte file named Erro.wav in the temporary data folder is enough to be played in place
    // of a beep. The text goes to the lines face at point size 27, F5 closes it, and F_Mensagem is
    // null afterwards.
    void exibirMensagemMostraAsLinhas()
    {
        QTemporaryDir pasta;
        QFile wav(pasta.filePath(QStringLiteral("Erro.wav")));
        QVERIFY(wav.open(QIODevice::WriteOnly));
        wav.write("RIFF");
        wav.close();
        ConfiguracaoTeste cfg({{QStringLiteral("estacao/pastaDados"), pasta.path()}});
        GravadorSons sons;
        QString texto;
        int tamanho = 0;
        bool painel = true;
        responder([&](QWidget* w) {
            QVERIFY(F_Mensagem);
            QCOMPARE(w, static_cast<QWidget*>(F_Mensagem));
            texto = F_Mensagem->lblPnlMsg->text();
            tamanho = F_Mensagem->lblPnlMsg->font().pointSize();
            painel = F_Mensagem->Panel1->isVisible();
            QTest::keyClick(foco(w), Qt::Key_F5);
        });
        exibirMensagem(QStringLiteral("Etiqueta já lida!\nLeia outra."), 27);
        // The response was used, so nothing is left pending.
        QCOMPARE(dialogosPendentes(), 0);
        QCOMPARE(texto, QStringLiteral("Etiqueta já lida!\nLeia outra."));
        QCOMPARE(tamanho, 27);
        QVERIFY(!painel);
        QVERIFY(!F_Mensagem);
        QCOMPARE(sons.toques.size(), 1);
        QCOMPARE(sons.toques[0].arquivo, wav.fileName());
    }

    void mensagemPadrao_data()
    {
        QTest::addColumn<bool>("som");
        QTest::addColumn<bool>("arquivoExiste");
        QTest::addColumn<int>("toques");
        QTest::addColumn<bool>("bipe");
        QTest::newRow("com som e arquivo") << true << true << 1 << false;
        QTest::newRow("com som sem arquivo bipa") << true << false << 1 << true;
        QTest::newRow("sem som") << false << true << 0 << false;
    }

    // som with a file plays that file, som without one beeps, and no som plays nothing. The text
    // is trimmed of spaces, only btnOk is shown, and Return presses it.
    void mensagemPadrao()
    {
        QFETCH(bool, som);
        QFETCH(bool, arquivoExiste);
        QFETCH(int, toques);
        QFETCH(bool, bipe);
        QTemporaryDir pasta;
        if (arquivoExiste) {
            // Opening for writing creates the file, and it closes empty when the block ends; its
            // existence is what the rows depend on.
            QFile wav(pasta.filePath(QStringLiteral("Erro.wav")));
            QVERIFY(wav.open(QIODevice::WriteOnly));
        }
        ConfiguracaoTeste cfg({{QStringLiteral("estacao/pastaDados"), pasta.path()}});
        GravadorSons sons;
        QString texto;
        int tamanho = 0;
        QStringList visiveis;
        responder([&](QWidget* w) {
            auto* f = qobject_cast<TF_MensagemPadrao*>(w);
            QVERIFY(f);
            texto = f->lblMsg->text();
            tamanho = f->lblMsg->font().pointSize();
            for (QPushButton* b : {f->btnSim, f->btnOk, f->btnNao})
                if (b->isVisible())
                    visiveis << b->objectName();
            // Enter presses the default button.
            QTest::keyClick(foco(w), Qt::Key_Return);
        });
        exibirMensagemPadrao(QStringLiteral("  Sem etiqueta para o produto!  "), 24, som);
        QCOMPARE(dialogosPendentes(), 0);
        QCOMPARE(texto, QStringLiteral("Sem etiqueta para o produto!"));
        QCOMPARE(tamanho, 24);
        QCOMPARE(visiveis, QStringList{QStringLiteral("btnOk")});
        QCOMPARE(sons.toques.size(), toques);
        if (toques)
            QCOMPARE(sons.toques[0].bipe(), bipe);
    }

    // m.resultado is kept apart from the modal result of exec. Esc and closing the window some
    // other way both give the same values as Não.
    void impressaoEtiquetasResultado_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("modal");
        QTest::newRow("Sim") << "SpeedButton2" << 6 << int(mrOk);
        QTest::newRow("Não") << "SpeedButton3" << 7 << int(mrCancel);
        QTest::newRow("OK") << "SpeedButton1" << 1 << int(mrOk);
        QTest::newRow("Esc") << "Esc" << 7 << int(mrCancel);
        QTest::newRow("fechada de outro jeito") << "fechar" << 7 << int(mrCancel);
    }

    void impressaoEtiquetasResultado()
    {
        QFETCH(QString, acao);
        QFETCH(int, resultado);
        QFETCH(int, modal);
        GravadorSons sons;
        TF_ImpressaoEtiquetasMensagem m;
        m.Panel1->setCaption(QStringLiteral("Imprimir a etiqueta da caixa?"));
        responder([&](QWidget* w) {
            if (acao == QLatin1String("Esc"))
                QTest::keyClick(foco(w), Qt::Key_Escape);
            else if (acao == QLatin1String("fechar"))
                w->close();
            else
                clicar(w, acao);
        });
        QCOMPARE(m.exec(), modal);
        QCOMPARE(m.resultado, resultado);
        // One sound on each show, whatever closes the dialog.
        QCOMPARE(sons.toques.size(), 1);
    }

    // -----------------------------------------------------------------------
    // Languages

    void trocaDeIdiomaNasTelasAbertas_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QStringList>("botoes");     // B_Novo, B_Sair, Adiciona1, Exclui1
        QTest::addColumn<QStringList>("perguntas");  // the two questions
        QTest::addColumn<QString>("titulo");         // the search dialog
        QTest::addColumn<QString>("operador");       // its third operator
        QTest::newRow("espanhol") << 2 << QStringList{"&Nuevo", "&Salir", "&Añade", "&Borra"}
                                  << QStringList{"Desea borrar el registro?", "Desea gravar el registro?"}
                                  << "Búsqueda " << "Contiene";
        QTest::newRow("inglês") << 3 << QStringList{"&New", "E&xit", "&Adds", "&Delete"}
                                << QStringList{"Do you delete record?", "Do you save record?"} << "Search "
                                << "Contains";
        QTest::newRow("português") << 1 << QStringList{"&Novo", "&Sair", "&Adiciona", "&Exclui"}
                                   << QStringList{"Deseja excluir registro?", "Dados alterados. Deseja gravar o registro?"}
                                   << "Pesquisa " << "Contendo";
    }

    // DespachanteIdiomas switches the active language (1, 2 or 3 in the rows). Screens already
    // open pick up the change through queued events, hence the processEvents before reading.
    // Resetting to 1 at the end leaves the next tests in Portuguese.
    void trocaDeIdiomaNasTelasAbertas()
    {
        QFETCH(int, idioma);
        QFETCH(QStringList, botoes);
        QFETCH(QStringList, perguntas);
        QFETCH(QString, titulo);
        QFETCH(QString, operador);
        TF_DetailGrid5 registro;
        TF_PesquisaGlobal5 pesquisa;
        DespachanteIdiomas despachante;
        despachante.setIdiomaAtivo(idioma);
        QCoreApplication::processEvents();
        QCOMPARE((QStringList{registro.B_Novo->text(), registro.B_Sair->text(), registro.Adiciona1->text(),
                              registro.Exclui1->text()}),
                 botoes);
        // The questions are looked up under TF_DetailGrid5's context, so they follow the language
        // switch like the button texts.
        QCOMPARE((QStringList{QCoreApplication::translate("vorta::TF_DetailGrid5", "Deseja excluir registro?"),
                              QCoreApplication::translate("vorta::TF_DetailGrid5",
                                                          "Dados alterados. Deseja gravar o registro?")}),
                 perguntas);
        // The expected titles keep their trailing space.
        QCOMPARE(pesquisa.windowTitle(), titulo);
        QCOMPARE(pesquisa.ComboBox2->itemText(2), operador);
        despachante.setIdiomaAtivo(1);
    }

    // -----------------------------------------------------------------------
    // SQL rewriting behind the title clicks

    void ordenarPorTituloTrocaAOrdem()
    {
        // The second call replaces the first order instead of adding to it. Its name is quoted
        // with inner quotes doubled: Nome "curto" becomes "Nome ""curto""". The result is the base
        // lines, the WHERE and ORDER BY markers, and a single ORDER BY line.
        const QStringList base{QStringLiteral("SELECT a, b FROM t"), QStringLiteral("WHERE a > :X")};
        QStringList sql = sql::ordenarPorTitulo(base, QStringLiteral("a"));
        sql = sql::ordenarPorTitulo(sql, QStringLiteral("Nome \"curto\""));
        QCOMPARE(sql, QStringList(base) << sql::kMarcadorWhere << sql::kMarcadorOrderBy
                                        << QStringLiteral("ORDER BY \"Nome \"\"curto\"\"\""));
    }
};

QTEST_MAIN(TstFormularios)
#include "tst_formularios.moc"
