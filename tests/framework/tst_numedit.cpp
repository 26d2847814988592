// The numeric edit through the real widget and the keyboard: the typing
// rules as a table of key sequences and the texts they leave, the display
// while unfocused, and the range check that keeps the focus.

#include "ApoioTeste.h"
#include "NumEdit.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

using namespace vorta;
using namespace vorta::teste;

namespace {

// A window with the numeric edit and a plain field to leave it for.
struct Janela {
    // Owns the numeric edit, the plain field and their layout as children, so each Janela tears
    // all of them down when it goes out of scope.
    QWidget janela;
    TNumEdit* num;
    QLineEdit* outro;
    Janela()
    {
        auto* v = new QVBoxLayout(&janela);
        // The numeric edit is created before the plain field, so it comes first in the default tab
        // order; the tests rely on Tab moving from it to outro.
        num = new TNumEdit(&janela);
        num->setObjectName(QStringLiteral("EditNum"));
        outro = new QLineEdit(&janela);
        v->addWidget(num);
        v->addWidget(outro);
    }
};

// "{BS}", "{HOME}", "{END}", "{LEFT}", "{RIGHT}" are keys; anything else is
// typed as it stands.
void digitarTeclas(QWidget* w, const QString& sequencia)
{
    static const QMap<QString, Qt::Key> especiais{{QStringLiteral("BS"), Qt::Key_Backspace},
                                                  {QStringLiteral("HOME"), Qt::Key_Home},
                                                  {QStringLiteral("END"), Qt::Key_End},
                                                  {QStringLiteral("LEFT"), Qt::Key_Left},
                                                  {QStringLiteral("RIGHT"), Qt::Key_Right}};
    for (int i = 0; i < sequencia.size(); ++i) {
        if (sequencia[i] == QLatin1Char('{')) {
            // The text between the braces names the key; for "{LEFT}7" at i = 0, fim is 5, mid(1,
            // 4) gives "LEFT", and the loop resumes at index 6, the '7'.
            const int fim = int(sequencia.indexOf(QLatin1Char('}'), i));
            QTest::keyClick(w, especiais.value(sequencia.mid(i + 1, fim - i - 1)));
            i = fim;
            continue;
        }
        // Each other character, whether a digit, a letter, a space, ',', '.' or '-', goes to the
        // widget as a single key click.
        QTest::keyClick(w, sequencia[i].toLatin1());
    }
}

} // namespace

class TstNumEdit : public QObject {
    Q_OBJECT
private slots:
    // Brazilian Portuguese makes the comma the decimal separator and the dot the thousands
    // separator, which every expected text below assumes.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void digitacao_data()
    {
        QTest::addColumn<int>("decimais");
        QTest::addColumn<double>("inicial");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("texto");
        // Number of beeps recorded while the keys are typed, one for each refused key.
        QTest::addColumn<int>("bipes");

        // Entering the field selects it all, so the first key replaces it.
        QTest::newRow("vírgula decimal") << 2 << 0.0 << "12,5" << "12,5" << 0;
        QTest::newRow("ponto vale vírgula") << 2 << 0.0 << "3.25" << "3,25" << 0;
        QTest::newRow("sem decimais recusa o separador") << 0 << 0.0 << "12,5" << "125" << 1;
        QTest::newRow("terceira decimal no fim recusada") << 2 << 0.0 << "1,257" << "1,25" << 1;
        QTest::newRow("decimal no meio toma o lugar da última") << 2 << 0.0 << "1,25{LEFT}7" << "1,27" << 0;
        QTest::newRow("segundo separador só move o cursor") << 2 << 0.0 << "12,3{HOME},9" << "12,93" << 0;
        // Trace: "12345" with the cursor after the '1'; the comma keeps only two digits after it,
        // so "45" is dropped and "1,23" remains.
        QTest::newRow("separador corta o que sobra") << 2 << 0.0 << "12345{HOME}{RIGHT}," << "1,23" << 0;
        QTest::newRow("menos no zero não muda nada") << 2 << 0.0 << "{END}-" << "0,00" << 0;
        QTest::newRow("menos no positivo") << 2 << 3.0 << "{END}-" << "-3,00" << 0;
        QTest::newRow("menos no negativo") << 2 << -3.0 << "{END}-" << "3,00" << 0;
        // HOME clears the selection and RIGHT puts the cursor after the '3'; the sign is prefixed
        // and the cursor stays after the '3', so the '9' gives "-39,00".
        QTest::newRow("menos mantém o cursor junto dos dígitos") << 2 << 3.0 << "{HOME}{RIGHT}-9" << "-39,00" << 0;
        QTest::newRow("menos com tudo selecionado substitui") << 2 << 5.0 << "-2" << "-2" << 0;
        QTest::newRow("dígito antes do sinal recusado") << 2 << -3.0 << "{HOME}5" << "-3,00" << 1;
        // 'a' and the space are each refused with a beep, so the count is 2.
        QTest::newRow("letras e espaço recusados") << 2 << 0.0 << "1a 2" << "12" << 2;
        QTest::newRow("backspace apaga") << 2 << 0.0 << "12,34{BS}" << "12,3" << 0;
        QTest::newRow("backspace com decimais completas") << 2 << 0.0 << "1,25{LEFT}{BS}" << "1,5" << 0;
    }

    void digitacao()
    {
        QFETCH(int, decimais);
        QFETCH(double, inicial);
        QFETCH(QString, teclas);
        QFETCH(QString, texto);
        QFETCH(int, bipes);
        // A fresh window for each row, so no row's text, decimals or focus carries into the next.
        Janela j;
        j.num->setDecimals(decimais);
        j.num->setValue(inicial);
        QVERIFY(ativar(&j.janela));
        // Focus is moved away first because setFocus on an already focused widget sends no
        // focus-in, and the select-all on entry would never happen.
        j.outro->setFocus();
        // Created just before the focus and typing, so those are what the beep count in bipes
        // covers.
        GravadorSons sons;
        j.num->setFocus(Qt::TabFocusReason);
        QVERIFY(j.num->hasFocus());
        QCOMPARE(j.num->selectedText(), j.num->text());
        digitarTeclas(j.num, teclas);
        QCOMPARE(j.num->text(), texto);
        QCOMPARE(sons.bipes(), bipes);
    }

    void exibicaoSemFoco_data()
    {
        QTest::addColumn<int>("decimais");
        QTest::addColumn<bool>("separador");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("exibido");
        QTest::addColumn<double>("valor");
        QTest::newRow("decimais completadas") << 2 << true << "12,5" << "12,50" << 12.5;
        QTest::newRow("milhares") << 2 << true << "1234567,5" << "1.234.567,50" << 1234567.5;
        QTest::newRow("sem separador de milhares") << 2 << false << "1234567,5" << "1234567,50" << 1234567.5;
        QTest::newRow("três decimais") << 3 << true << "-7,1" << "-7,100" << -7.1;
        QTest::newRow("zero decimais") << 0 << true << "15000" << "15.000" << 15000.0;
    }

    void exibicaoSemFoco()
    {
        QFETCH(int, decimais);
        QFETCH(bool, separador);
        QFETCH(QString, teclas);
        QFETCH(QString, exibido);
        QFETCH(double, valor);
        Janela j;
        j.num->setDecimals(decimais);
        j.num->setShowSeparator(separador);
        QVERIFY(ativar(&j.janela));
        j.num->setFocus(Qt::TabFocusReason);
        digitarTeclas(j.num, teclas);
        // Leaving the field is what makes the edit parse the text into Value() and switch to the
        // formatted display.
        QTest::keyClick(j.num, Qt::Key_Tab);
        QVERIFY(j.outro->hasFocus());
        QCOMPARE(j.num->Value(), valor);
        QCOMPARE(j.num->textoExibicao(), exibido);
        // Coming back shows the plain fixed-point text, all selected.
        j.num->setFocus(Qt::TabFocusReason);
        // Removing the group dots from the fetched copy gives the editing text, for example
        // "1.234.567,50" becomes "1234567,50" and "15.000" becomes "15000".
        QCOMPARE(j.num->text(), exibido.remove(QLatin1Char('.')));
        QCOMPARE(j.num->selectedText(), j.num->text());
    }

    void intervalo_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<bool>("comTratador");
        QTest::addColumn<bool>("saiu");
        QTest::addColumn<int>("bipes");
        QTest::addColumn<int>("avisos");
        // Range is 1 to 10; rows with a handler expect it called instead of a beep when the value
        // is out of range, and a value equal to the minimum passes.
        QTest::newRow("dentro") << "10" << false << true << 0 << 0;
        QTest::newRow("no limite de baixo") << "1" << true << true << 0 << 0;
        QTest::newRow("acima, bipa") << "11" << false << false << 1 << 0;
        QTest::newRow("abaixo, avisa") << "0,5" << true << false << 0 << 1;
    }

    void intervalo()
    {
        QFETCH(QString, teclas);
        QFETCH(bool, comTratador);
        QFETCH(bool, saiu);
        QFETCH(int, bipes);
        QFETCH(int, avisos);
        Janela j;
        j.num->setMinValue(1);
        j.num->setMaxValue(10);
        int chamadas = 0;
        if (comTratador)
            j.num->OnOutOfRange = [&](TNumEdit* e) {
                QCOMPARE(e, j.num);
                ++chamadas;
            };
        QVERIFY(ativar(&j.janela));
        j.num->setFocus(Qt::TabFocusReason);
        digitarTeclas(j.num, teclas);
        // Created after the typing, so only the sounds of the range check on Tab are counted.
        GravadorSons sons;
        QTest::keyClick(j.num, Qt::Key_Tab);
        if (saiu) {
            // Gives a deferred refocus time to happen before checking that the focus really stayed
            // on the plain field.
            QTest::qWait(20);
            QVERIFY(j.outro->hasFocus());
        } else {
            // Focus may come back to the edit only after the Tab is processed, hence the retrying
            // check; the text must then be fully selected again.
            QTRY_VERIFY(j.num->hasFocus());
            QCOMPARE(j.num->selectedText(), j.num->text());
        }
        QCOMPARE(sons.bipes(), bipes);
        QCOMPARE(chamadas, avisos);
    }
};

QTEST_MAIN(TstNumEdit)
#include "tst_numedit.moc"
