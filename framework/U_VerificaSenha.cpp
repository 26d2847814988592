/*
 * Shows a login dialog with user and password fields and checks them by logging in to the server:
 * the OK action drops the dialog's own login connection and reconnects with the typed name and
 * password, using the connection registered under Query1's database name as the reference. A
 * success sets Conectou and closes the dialog with mrOk; a refusal shows an error and selects the
 * password for another try. Conectou is cleared on every show and on cancel, so the caller reads
 * only the latest attempt's outcome.
 */
#include "U_VerificaSenha.h"

#include "C_Login.h"
#include "Database.h"
#include "Eventos.h"
#include "U_VORTA.h"

#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace vorta {

TF_VerificaSenha* F_VerificaSenha = nullptr;

TF_VerificaSenha::TF_VerificaSenha(QWidget* parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);

    auto* v = new QVBoxLayout(Panel_Cliente);
    v->setContentsMargins(24, 18, 24, 18);
    v->setSpacing(14);
    Label1 = new QLabel(Panel_Cliente);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(visual::fonteNegrito(14));
    v->addWidget(Label1);
    auto* f = new QFormLayout;
    f->setSpacing(12);
    Label2 = new QLabel(Panel_Cliente);
    Label2->setObjectName(QStringLiteral("Label2"));
    Usuario = new QLineEdit(Panel_Cliente);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Label3 = new QLabel(Panel_Cliente);
    Label3->setObjectName(QStringLiteral("Label3"));
    Senha = new QLineEdit(Panel_Cliente);
    Senha->setObjectName(QStringLiteral("Senha"));
    configurarCampoSenha(Senha);
    // Both fields get at least 280 by 44 pixels and 16-point text.
    for (QLineEdit* e : {Usuario, Senha}) {
        e->setMinimumHeight(44);
        e->setMinimumWidth(280);
        visual::definirTamanhoFonte(e, 16);
    }
    f->addRow(Label2, Usuario);
    f->addRow(Label3, Senha);
    v->addLayout(f);
    v->addStretch(1);
    setTabOrder(Usuario, Senha);
    // The filter is what lets eventFilter see the user field losing focus and rewrite it in upper
    // case.
    Usuario->installEventFilter(this);

    // Query1 supplies the database name used to find the reference connection and is opened before
    // each check.
    Query1 = new db::Query(QString::fromLatin1(db::kDataBase), this);
    Query1->setSql(QStringLiteral("SELECT /*PRG #4760*/ 'X' AS DUMMY"));
    // Called here as well as on a language change, so the labels have their text before the first
    // show.
    traduzirVerifica();
}

TF_VerificaSenha::~TF_VerificaSenha() = default;

void TF_VerificaSenha::showEvent(QShowEvent* e)
{
    TFilter5::showEvent(e);
    // Cleared on each show so that an earlier success cannot count for this check.
    Conectou = false;
    executarProtegido(this, [this] { Usuario->setText(usuarioAtual()); });
    // The user field is filled in already, so the focus goes straight to the password, but only
    // when that field takes input.
    if (Senha->isEnabled())
        Senha->setFocus(Qt::OtherFocusReason);
}

bool TF_VerificaSenha::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving the user field writes the name as the plant spells users.
    if (objeto == Usuario && evento->type() == QEvent::FocusOut)
        Usuario->setText(Usuario->text().toUpper());
    return TFilter5::eventFilter(objeto, evento);
}

bool TF_VerificaSenha::FormKeyPress(QKeyEvent* tecla, QWidget* foco)
{
    const bool enter = teclaEnter(tecla);
    const bool esc = teclaEsc(tecla);
    if (!enter && !esc)
        return false;
    // Enter in the user field only moves on to the password, so an empty password is never checked
    // by accident.
    if (foco == Usuario && enter) {
        Senha->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (foco == Usuario || foco == Senha) {
        SpeedButton2Click();
        return true;
    }
    return TFilter5::FormKeyPress(tecla, foco);
}

void TF_VerificaSenha::SpeedButton2Click()
{
    removerFoco();
    Query1->open(); // makes sure the session is there
    Query1->close();
    // The dialog's own login is dropped first, so a refused attempt leaves no earlier login
    // connected.
    Database_Login.desconectar();
    const db::Conexao* referencia = db::Conexao::procurar(Query1->nomeBanco());
    // An unknown database name gives no reference connection and is treated like a refused
    // password.
    const bool ok = referencia && Database_Login.conectar(*referencia, Usuario->text(), Senha->text());
    if (ok) {
        Conectou = true;
        // Conectou is set before done() so a caller reading it after the dialog closes sees the
        // success.
        done(mrOk);
        return;
    }
    Conectou = false;
    QMessageBox::critical(this, windowTitle(), tr("Senha e usuário não combinam !"));
    Senha->setFocus(Qt::OtherFocusReason);
    // With the whole password selected, the next keystroke replaces the refused one.
    Senha->selectAll();
}

void TF_VerificaSenha::SpeedButton1Click()
{
    Conectou = false;
    TFilter5::SpeedButton1Click();
}

void TF_VerificaSenha::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzirVerifica();
    TFilter5::changeEvent(e);
}

void TF_VerificaSenha::traduzirVerifica()
{
    setWindowTitle(tr("Login"));
    Label1->setText(tr("Digite o nome do usuário e a senha"));
    Label2->setText(tr("Usuário"));
    Label3->setText(tr("Senha"));
}

} // namespace vorta
