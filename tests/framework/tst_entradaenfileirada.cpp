// Input queued while one action puts up a dialog or a form, or waits for a
// scale's socket, must not reach the screen underneath meanwhile: an F5
// typed ahead there would start a second weighing inside the first. The key
// goes through the window system's queue, as a real one does, and is queued
// before the step starts.

#include "ApoioTeste.h"
#include "C_Form5.h"
#include "ClienteSocket.h"
#include "Rotinas.h"
#include "U_Mensagem.h"
#include "U_MensagemPadrao.h"

#include <qpa/qwindowsysteminterface.h>

#include <QDialog>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTest>

using namespace vorta;
using namespace vorta::teste;

namespace {

// The screen underneath: every F5 it gets would start an action.
struct TelaDeBaixo : QWidget {
    int acoes = 0;
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_F5)
            ++acoes;
        QWidget::keyPressEvent(e);
    }
};

enum Passo { ProcessarEventos, ExibirMensagem, ExibirMensagemPadrao, CriarFormulario, VerificarSocket };

// An F5 pressed and released on the window, waiting in the window system's
// queue until the event loop takes it.
void enfileirarF5(QWidget* w)
{
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            w->windowHandle(), t, Qt::Key_F5, Qt::NoModifier);
}

} // namespace

class TstEntradaEnfileirada : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        const int pendentes = dialogosPendentes();
        limparDialogos();
        QCOMPARE(pendentes, 0);
    }

    void teclaNaFilaNaoEntraNaTelaDeBaixo_data()
    {
        QTest::addColumn<int>("passo");
        QTest::addColumn<int>("acoesDurante"); // when the step returns
        QTest::addColumn<int>("acoesDepois");  // once the loop has run again
        // The premise: a plain event loop pass delivers the queued key.
        QTest::newRow("controle: laço de eventos comum") << int(ProcessarEventos) << 1 << 1;
        // A modal dialog blocks the screen behind it: the key never gets there.
        QTest::newRow("exibirMensagem") << int(ExibirMensagem) << 0 << 0;
        QTest::newRow("exibirMensagemPadrao") << int(ExibirMensagemPadrao) << 0 << 0;
        // A form being built is not modal: the key waits, and comes right
        // after (not only with the next input).
        QTest::newRow("criar um TF_Single_Form5") << int(CriarFormulario) << 0 << 1;
        QTest::newRow("verificarConexaoSocket") << int(VerificarSocket) << 0 << 1;
    }

    void teclaNaFilaNaoEntraNaTelaDeBaixo()
    {
        QFETCH(int, passo);
        QFETCH(int, acoesDurante);
        QFETCH(int, acoesDepois);
        TelaDeBaixo tela;
        tela.setFocusPolicy(Qt::StrongFocus);
        QVERIFY(ativar(&tela));
        tela.setFocus();
        QTRY_VERIFY(tela.hasFocus());

        QTcpServer balanca;
        ClienteSocket socket;
        if (passo == VerificarSocket) {
            QVERIFY(balanca.listen(QHostAddress::LocalHost, 0));
            socket.setHost(QStringLiteral("127.0.0.1"));
            socket.setPorta(balanca.serverPort());
            socket.ativar();
        }
        int acoesComODialogo = -1;
        auto fecharDialogo = [&](QWidget* w) {
            acoesComODialogo = tela.acoes;
            auto* dialogo = qobject_cast<QDialog*>(w);
            QVERIFY(dialogo);
            dialogo->done(QDialog::Accepted);
        };

        enfileirarF5(&tela);
        switch (passo) {
        case ProcessarEventos:
            QCoreApplication::processEvents();
            break;
        case ExibirMensagem:
            responder(fecharDialogo);
            exibirMensagem(QStringLiteral("Etiqueta já utilizada"), 20);
            break;
        case ExibirMensagemPadrao:
            responder(fecharDialogo);
            exibirMensagemPadrao(QStringLiteral("Etiqueta já utilizada"), 20, false);
            break;
        case CriarFormulario: {
            TF_Single_Form5 formulario;
            break;
        }
        case VerificarSocket:
            QVERIFY(verificarConexaoSocket(&socket));
            break;
        }
        if (acoesComODialogo >= 0)
            QCOMPARE(acoesComODialogo, 0);
        QCOMPARE(tela.acoes, acoesDurante);
        QCoreApplication::processEvents();
        QCOMPARE(tela.acoes, acoesDepois);
    }
};

QTEST_MAIN(TstEntradaEnfileirada)
#include "tst_entradaenfileirada.moc"
