// The hook-rack label dialog: its rules alone (numbering, the summary, OK
// with labels missing, the length of a code) and the dialog itself on the
// offscreen platform — on top and not modal, rows and summary, F12 and the
// manual code that the weighing screen accepts or refuses, the keyboard
// reader that forces manual input, and every way out but OK and Cancela
// refused.

#include "DialogoTeste.h"
#include "Erros.h"
#include "ResultadoModal.h"
#include "ServicoSom.h"
#include "U_PesagemDesossaLeituraEtiqueta.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vorta;
using pesagem::EtiquetaGancheira;
using pesagem::LeituraGancheira;

namespace {

EtiquetaGancheira etiqueta(const QString& codigo, qint64 registroAbate = 500, int banda = 1)
{
    EtiquetaGancheira e;
    e.codbarEtiqueta = codigo;
    e.idRegistroAbate = registroAbate;
    e.banda = banda;
    return e;
}

const QString kFaltam = QStringLiteral("Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!\n"
                                       "Cancele a operação ou complete a leitura!");
const QString kSoOkOuCancela = QStringLiteral(
    "Você deve confirmar no botão \"OK\" ou cancelar o processo no botão \"Cancela\" para sair desse tela!");

} // namespace

class TstLeituraEtiqueta : public QObject {
    Q_OBJECT

    // The dialog as the weighing screen sets it up; its message boxes are
    // answered and their texts kept.
    struct Montagem {
        TF_PesagemDesossaLeituraEtiqueta dlg;
        QStringList lidos;          // codes handed to the weighing screen
        QStringList mensagens;      // message boxes shown
        bool aceitar = true;        // the screen accepts the next code
        bool teclado = false;       // keyboard reader in entry mode 2 or 3
        bool manual = false;        // the screen's CheckBox2

        Montagem()
        {
            dlg.tela.lerCodigoBarraAcumulado = [this](const QString& codigo) {
                lidos << codigo;
                if (aceitar)
                    dlg.adicionarEtiqueta(etiqueta(codigo));
            };
            dlg.tela.leitorTeclado = [this] { return teclado; };
            dlg.tela.leituraManual = [this] { return manual; };
            dlg.tela.executarModal = [this](const std::function<void()>& f) {
                mensagens << QString();
                teste::responderDialogo(teste::capturarTexto(&mensagens.last()));
                f();
            };
        }
        void mostrar()
        {
            dlg.show();
            dlg.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
        }
        QStringList linhasGrade() const
        {
            QStringList r;
            const QAbstractItemModel* m = dlg.gridEtiquetas->model();
            for (int i = 0; i < m->rowCount(); ++i)
                r << m->index(i, 0).data().toString() + QLatin1Char(' ') + m->index(i, 1).data().toString();
            return r;
        }
        QStringList resumo() const
        {
            return {dlg.lblGancheira->text(), dlg.lblLidas->text(), dlg.lblRestantes->text()};
        }
    };

private slots:
    void initTestCase()
    {
        ServicoSom::instancia().setSaida([](const ServicoSom::Toque&) {});
    }
    void cleanup()
    {
        QCOMPARE(teste::dialogosPendentes(), 0);
        teste::limparDialogos();
    }

    // ---- rules --------------------------------------------------------
    void resumo_data();
    void resumo();
    void numeracaoEPecas();
    void codigoMaiorQueAColuna();
    void recusaOk_data();
    void recusaOk();

    // ---- dialog -------------------------------------------------------
    void janelaNaoModalPorCima();
    void linhasEResumo();
    void okComEtiquetasFaltandoFicaAberto();
    void cancelaFecha();
    void outroFechamentoRecusado();
    void f12AlternaManual();
    void codigoDigitado_data();
    void codigoDigitado();
    void leitorTecladoForcaManual();
};

// ---------------------------------------------------------------------------

void TstLeituraEtiqueta::resumo_data()
{
    QTest::addColumn<int>("pecas");
    QTest::addColumn<int>("lidas");
    QTest::addColumn<QStringList>("textos");
    QTest::newRow("novo") << 0 << 0 << QStringList{"000", "000", "000"};
    QTest::newRow("lendo") << 3 << 1 << QStringList{"003", "001", "002"};
    QTest::newRow("completo") << 12 << 12 << QStringList{"012", "012", "000"};
    QTest::newRow("uma a mais") << 2 << 3 << QStringList{"002", "003", "-001"};
    QTest::newRow("quatro dígitos") << 1000 << 0 << QStringList{"1000", "000", "1000"};
}

void TstLeituraEtiqueta::resumo()
{
    QFETCH(int, pecas);
    QFETCH(int, lidas);
    QFETCH(QStringList, textos);
    LeituraGancheira l;
    l.setQtdRegistros(pecas);
    for (int i = 0; i < lidas; ++i)
        l.adicionar(etiqueta(QStringLiteral("R%1").arg(i)));
    const pesagem::ResumoGancheira r = l.resumo();
    QCOMPARE((QStringList{r.gancheira, r.lidas, r.restantes}), textos);
}

void TstLeituraEtiqueta::numeracaoEPecas()
{
    LeituraGancheira l;
    EtiquetaGancheira comId = etiqueta(QStringLiteral("R2"), 502, 2);
    comId.idEtiqueta = 40;  // the dialog numbers, not the caller
    QCOMPARE(l.adicionar(etiqueta(QStringLiteral("R1"), 501, 1)), 1);
    QCOMPARE(l.adicionar(comId), 2);
    QCOMPARE(l.adicionar(etiqueta(QStringLiteral("R3"), 503, 1)), 3);
    QCOMPARE(l.lidas(), 3);

    // The recording finds piece i by its number on a copy of the rows.
    const QList<EtiquetaGancheira> copia = l.etiquetas();
    for (int i = 1; i <= 3; ++i) {
        const EtiquetaGancheira* e = pesagem::etiquetaDaPeca(copia, i);
        QVERIFY(e);
        QCOMPARE(e->idEtiqueta, i);
        QCOMPARE(e->codbarEtiqueta, QStringLiteral("R%1").arg(i));
        QCOMPARE(*e->idRegistroAbate, qint64(500 + i));
    }
    QCOMPARE(*pesagem::etiquetaDaPeca(copia, 2)->banda, 2);
    QVERIFY(!pesagem::etiquetaDaPeca(copia, 0));
    QVERIFY(!pesagem::etiquetaDaPeca(copia, 4));
    QVERIFY(!pesagem::etiquetaDaPeca({}, 1));
}

void TstLeituraEtiqueta::codigoMaiorQueAColuna()
{
    LeituraGancheira l;
    const QString quarenta(pesagem::kTamanhoCodbarEtiqueta, QLatin1Char('9'));
    QCOMPARE(l.adicionar(etiqueta(quarenta)), 1);
    // Never cut short: a cut code would be a different label.
    QVERIFY_THROWS_EXCEPTION(Erro, l.adicionar(etiqueta(quarenta + QLatin1Char('1'))));
    QCOMPARE(l.lidas(), 1);
    QCOMPARE(l.etiquetas().first().codbarEtiqueta, quarenta);
}

void TstLeituraEtiqueta::recusaOk_data()
{
    QTest::addColumn<int>("pecas");
    QTest::addColumn<int>("lidas");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("faltam") << 3 << 2 << kFaltam.arg(2).arg(3);
    QTest::newRow("nenhuma lida") << 2 << 0 << kFaltam.arg(0).arg(2);
    QTest::newRow("completo") << 3 << 3 << QString();
    QTest::newRow("sem peças") << 0 << 0 << QString();
}

void TstLeituraEtiqueta::recusaOk()
{
    QFETCH(int, pecas);
    QFETCH(int, lidas);
    QFETCH(QString, mensagem);
    LeituraGancheira l;
    l.setQtdRegistros(pecas);
    for (int i = 0; i < lidas; ++i)
        l.adicionar(etiqueta(QStringLiteral("R%1").arg(i)));
    QCOMPARE(l.recusaOk().value_or(QString()), mensagem);
}

// ---------------------------------------------------------------------------

void TstLeituraEtiqueta::janelaNaoModalPorCima()
{
    Montagem m;
    TF_PesagemDesossaLeituraEtiqueta& d = m.dlg;
    QCOMPARE(d.windowTitle(), QStringLiteral("Etiquetas Lidas"));
    QVERIFY(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!d.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QCOMPARE(d.cbCodBarManual->text(), QStringLiteral("F12 - Manual "));
    QCOMPARE(d.gridEtiquetas->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ordem"));
    QCOMPARE(d.gridEtiquetas->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código de Barras"));
    QCOMPARE(d.gridEtiquetas->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!d.edtCodBarManual->isEnabled());

    m.mostrar();
    QVERIFY(!d.isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(d.resultadoModal(), int(mrNone));
    // Alive between reads: hidden and shown again, still the same rows.
    d.adicionarEtiqueta(etiqueta(QStringLiteral("R1")));
    d.hide();
    d.show();
    QCOMPARE(d.quantidadeLidas(), 1);
    QCOMPARE(d.resultadoModal(), int(mrNone));
}

void TstLeituraEtiqueta::linhasEResumo()
{
    Montagem m;
    TF_PesagemDesossaLeituraEtiqueta& d = m.dlg;
    m.mostrar();
    d.setQtdRegistros(3);
    d.AtualizaResumoEtiquetas();
    QCOMPARE(m.resumo(), (QStringList{"003", "000", "003"}));
    QCOMPARE(d.adicionarEtiqueta(etiqueta(QStringLiteral("R0001"), 501)), 1);
    QCOMPARE(d.adicionarEtiqueta(etiqueta(QStringLiteral("R0002"), 502, 2)), 2);
    QCOMPARE(m.resumo(), (QStringList{"003", "002", "001"}));
    QCOMPARE(m.linhasGrade(), (QStringList{"1 R0001", "2 R0002"}));
    const QList<EtiquetaGancheira> rows = d.etiquetas();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1].idEtiqueta, 2);
    QCOMPARE(*rows[1].idRegistroAbate, qint64(502));
    QCOMPARE(*rows[1].banda, 2);
    // A code that does not fit is refused and adds nothing.
    QVERIFY_THROWS_EXCEPTION(Erro, d.adicionarEtiqueta(etiqueta(QString(41, QLatin1Char('7')))));
    QCOMPARE(m.linhasGrade().size(), 2);
    QCOMPARE(m.resumo(), (QStringList{"003", "002", "001"}));
}

void TstLeituraEtiqueta::okComEtiquetasFaltandoFicaAberto()
{
    Montagem m;
    TF_PesagemDesossaLeituraEtiqueta& d = m.dlg;
    m.mostrar();
    d.setQtdRegistros(3);
    d.adicionarEtiqueta(etiqueta(QStringLiteral("R1")));
    d.adicionarEtiqueta(etiqueta(QStringLiteral("R2")));
    d.SpeedButton2->click();
    QCOMPARE(m.mensagens.size(), 1);
    QVERIFY2(m.mensagens.first().contains(kFaltam.arg(2).arg(3)), qPrintable(m.mensagens.first()));
    QVERIFY(d.isVisible());
    QCOMPARE(d.resultadoModal(), int(mrNone));

    // The last code typed but not yet read counts: OK reads it first.
    d.cbCodBarManual->click();
    QTest::keyClicks(d.edtCodBarManual, QStringLiteral("R3"));
    d.SpeedButton2->click();
    QCOMPARE(m.lidos, QStringList{QStringLiteral("R3")});
    QCOMPARE(m.mensagens.size(), 1);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.resultadoModal(), int(mrOk));
    QCOMPARE(d.quantidadeLidas(), 3);
}

void TstLeituraEtiqueta::cancelaFecha()
{
    Montagem m;
    TF_PesagemDesossaLeituraEtiqueta& d = m.dlg;
    m.mostrar();
    d.setQtdRegistros(3);
    d.adicionarEtiqueta(etiqueta(QStringLiteral("R1")));
    // A code typed and not yet read is dropped with the rack.
    d.cbCodBarManual->click();
    QTest::keyClicks(d.edtCodBarManual, QStringLiteral("R2"));
    d.SpeedButton1->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.resultadoModal(), int(mrCancel));
    QVERIFY(m.mensagens.isEmpty());
    QVERIFY(m.lidos.isEmpty());
    QCOMPARE(d.quantidadeLidas(), 1);
}

void TstLeituraEtiqueta::outroFechamentoRecusado()
{
    Montagem m;
    TF_PesagemDesossaLeituraEtiqueta& d = m.dlg;
    m.mostrar();
    d.setQtdRegistros(1);
    d.adicionarEtiqueta(etiqueta(QStringLiteral("R1")));

    // The window's close command (Alt+F4, the window manager).
    QVERIFY(!d.close());
    QVERIFY(d.isVisible());
    QCOMPARE(d.resultadoModal(), int(mrNone));
    QCOMPARE(m.mensagens.size(), 1);
    QVERIFY2(m.mensagens.first().contains(kSoOkOuCancela), qPrintable(m.mensagens.first()));

    // Esc is no way out and shows nothing.
    QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
    QVERIFY(d.isVisible());
    QCOMPARE(d.resultadoModal(), int(mrNone));
    QCOMPARE(m.mensagens.size(), 1);

    // OK still closes it; once closed, hiding it again is no refusal.
    d.SpeedButton2->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.resultadoModal(), int(mrOk));
    QCOMPARE(m.mensagens.size(), 1);
}

void TstLeituraEtiqueta::f12AlternaManual()
{
    Montagem m;
    TF_PesagemDesossaLeituraEtiqueta& d = m.dlg;
    m.mostrar();
    QVERIFY(d.cbCodBarManual->isEnabled());
    QVERIFY(!d.cbCodBarManual->isChecked());

    QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_F12);
    QVERIFY(d.cbCodBarManual->isChecked());
    QVERIFY(d.edtCodBarManual->isEnabled());
    QTRY_VERIFY(d.edtCodBarManual->hasFocus());

    // Typed in upper case; F12 again switches it off and clears it without
    // reading the half-typed code.
    QTest::keyClicks(d.edtCodBarManual, QStringLiteral("r12"));
    QCOMPARE(d.edtCodBarManual->text(), QStringLiteral("R12"));
    QTest::keyClick(d.edtCodBarManual, Qt::Key_F12);
    QVERIFY(!d.cbCodBarManual->isChecked());
    QVERIFY(!d.edtCodBarManual->isEnabled());
    QCOMPARE(d.edtCodBarManual->text(), QString());
    QVERIFY(m.lidos.isEmpty());
    QCOMPARE(d.quantidadeLidas(), 0);
}

void TstLeituraEtiqueta::codigoDigitado_data()
{
    QTest::addColumn<bool>("aceitar");
    QTest::addColumn<bool>("teclado");
    QTest::newRow("aceito") << true << false;
    QTest::newRow("recusado fica no campo") << false << false;
    QTest::newRow("aceito com leitor de teclado volta ao campo") << true << true;
}

void TstLeituraEtiqueta::codigoDigitado()
{
    QFETCH(bool, aceitar);
    QFETCH(bool, teclado);
    Montagem m;
    TF_PesagemDesossaLeituraEtiqueta& d = m.dlg;
    m.aceitar = aceitar;
    m.teclado = teclado;
    m.mostrar();
    d.setQtdRegistros(3);
    d.adicionarEtiqueta(etiqueta(QStringLiteral("R0001")));
    d.cbCodBarManual->click();
    QTRY_VERIFY(d.edtCodBarManual->hasFocus());

    QTest::keyClicks(d.edtCodBarManual, QStringLiteral(" r0002 "));
    // Enter walks to the next field: leaving the field reads the code.
    QTest::keyClick(d.edtCodBarManual, Qt::Key_Return);
    QCOMPARE(m.lidos, QStringList{QStringLiteral("R0002")});
    if (!aceitar) {
        QCOMPARE(d.edtCodBarManual->text(), QStringLiteral(" R0002 "));
        QCOMPARE(m.linhasGrade(), QStringList{QStringLiteral("1 R0001")});
        QCOMPARE(m.resumo(), (QStringList{"003", "001", "002"}));
        return;
    }
    QCOMPARE(d.edtCodBarManual->text(), QString());
    QCOMPARE(m.linhasGrade(), (QStringList{"1 R0001", "2 R0002"}));
    QCOMPARE(m.resumo(), (QStringList{"003", "002", "001"}));
    QCOMPARE(d.edtCodBarManual->hasFocus(), teclado);
}

void TstLeituraEtiqueta::leitorTecladoForcaManual()
{
    Montagem m;
    TF_PesagemDesossaLeituraEtiqueta& d = m.dlg;
    m.teclado = true;
    m.manual = true;
    m.mostrar();
    QVERIFY(d.cbCodBarManual->isChecked());
    QVERIFY(!d.cbCodBarManual->isEnabled());
    QVERIFY(d.edtCodBarManual->isEnabled());
    QTRY_VERIFY(d.edtCodBarManual->hasFocus());
    // F12 can't switch it off.
    QTest::keyClick(d.edtCodBarManual, Qt::Key_F12);
    QVERIFY(d.cbCodBarManual->isChecked());
    QVERIFY(d.edtCodBarManual->isEnabled());

    // The reader types a code and its Enter: read, cleared, and the field
    // keeps the focus for the next one.
    QTest::keyClicks(d.edtCodBarManual, QStringLiteral("R0009"));
    QTest::keyClick(d.edtCodBarManual, Qt::Key_Return);
    QCOMPARE(m.lidos, QStringList{QStringLiteral("R0009")});
    QCOMPARE(d.edtCodBarManual->text(), QString());
    QVERIFY(d.edtCodBarManual->hasFocus());

    // Without the keyboard reader the box is free again when shown.
    d.SpeedButton1->click();
    m.manual = false;
    d.show();
    QVERIFY(d.cbCodBarManual->isEnabled());
}

QTEST_MAIN(TstLeituraEtiqueta)
#include "tst_leitura_etiqueta.moc"
