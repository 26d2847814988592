#include "DialogoTeste.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <deque>

namespace vorta::teste {

namespace {

struct Pendente {
    AcaoDialogo acao;
    QPointer<QWidget> ignorar; // the modal widget active when registered
};

std::deque<Pendente>& fila()
{
    static std::deque<Pendente> f;
    return f;
}

QTimer* g_timer = nullptr;
// Handlers taken from the queue whose answer has not run yet: still
// pending, so a guard that closes unexpected boxes leaves their box alone.
int g_emCurso = 0;

void verificar()
{
    if (fila().empty())
        return;
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == fila().front().ignorar || !w->isVisible())
        return;
    AcaoDialogo acao = std::move(fila().front().acao);
    fila().pop_front();
    // Later handlers must wait for a dialog other than this one.
    for (auto& p : fila())
        p.ignorar = w;
    // Run the answer outside this timer's slot: an answer that opens another
    // dialog would otherwise block the timer, and that dialog could never be
    // answered.
    QPointer<QWidget> alvo = w;
    ++g_emCurso;
    QTimer::singleShot(0, qApp, [acao = std::move(acao), alvo] {
        --g_emCurso;
        if (alvo)
            acao(alvo);
    });
}

void garantirTimer()
{
    if (g_timer)
        return;
    g_timer = new QTimer(qApp);
    g_timer->setInterval(10);
    QObject::connect(g_timer, &QTimer::timeout, &verificar);
    g_timer->start();
}

QString semAtalho(QString s)
{
    s.remove(QLatin1Char('&'));
    return s;
}

} // namespace

void responderDialogo(AcaoDialogo acao)
{
    garantirTimer();
    fila().push_back({std::move(acao), QApplication::activeModalWidget()});
}

int dialogosPendentes() { return int(fila().size()) + g_emCurso; }
void limparDialogos() { fila().clear(); }

AcaoDialogo clicarBotao(const QString& texto)
{
    return [texto](QWidget* w) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (b->objectName() == texto || semAtalho(b->text()) == semAtalho(texto)) {
                b->click();
                return;
            }
        }
        qWarning("DialogoTeste: no button '%s' in the dialog", qPrintable(texto));
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
    };
}

AcaoDialogo aceitar()
{
    return [](QWidget* w) {
        if (auto* m = qobject_cast<QMessageBox*>(w)) {
            if (QAbstractButton* b = m->defaultButton() ? static_cast<QAbstractButton*>(m->defaultButton()) : nullptr) {
                b->click();
                return;
            }
            if (!m->buttons().isEmpty()) {
                m->buttons().first()->click();
                return;
            }
        }
        if (auto* d = qobject_cast<QDialog*>(w))
            d->accept();
        else
            w->close();
    };
}

AcaoDialogo rejeitar()
{
    return [](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    };
}

QString textoVisivel(QWidget* w)
{
    QStringList partes;
    if (!w->windowTitle().isEmpty())
        partes << w->windowTitle();
    if (auto* m = qobject_cast<QMessageBox*>(w))
        partes << m->text();
    for (QLabel* l : w->findChildren<QLabel*>())
        if (!l->text().isEmpty() && !partes.contains(l->text()))
            partes << l->text();
    return partes.join(QLatin1Char('\n'));
}

AcaoDialogo capturarTexto(QString* destino, AcaoDialogo depois)
{
    return [destino, depois](QWidget* w) {
        *destino = textoVisivel(w);
        if (depois)
            depois(w);
    };
}

} // namespace vorta::teste
