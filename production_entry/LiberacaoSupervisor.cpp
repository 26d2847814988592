/*
 * Shows a small login dialog for a supervisor release and checks the typed name and password by
 * opening a trial connection to the same server and database as the running session. OK, or Enter
 * in the password field, runs confirmar, which stores the outcome in Conected and, only on
 * success, stores the trimmed name in Username before closing with accept or reject. Each time the
 * dialog is shown, the name is filled from usuarioAtual and focus moves to the password. Labels
 * are set by traduzir at construction and again on every language change.
 */
#include "LiberacaoSupervisor.h"

#include "Database.h"
#include "U_VORTA.h"

#include <libpq-fe.h>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace vorta::entrada {

// Returns false without trying to connect when the session connection is missing or down, or when
// the name is blank after trimming. Otherwise the result is whether libpq reports CONNECTION_OK
// for the trial connection.
bool credenciaisValidas(const QString& usuario, const QString& senha)
{
    db::Conexao* base = db::Conexao::procurar(QString::fromLatin1(db::kDataBase));
    if (!base || !base->conectado() || usuario.trimmed().isEmpty())
        return false;
    // Same server and database as the session, with the typed credentials
    // only; each value travels as its own keyword, never inside a string.
    PGconn* h = base->handle();
    const QByteArray host = PQhost(h) ? QByteArray(PQhost(h)) : QByteArray();
    const QByteArray port = PQport(h) ? QByteArray(PQport(h)) : QByteArray();
    const QByteArray banco = PQdb(h) ? QByteArray(PQdb(h)) : QByteArray();
    const QByteArray u = usuario.trimmed().toUtf8();
    const QByteArray s = senha.toUtf8();
    // Both arrays end in nullptr, as PQconnectdbParams requires. The connect_timeout of 10 seconds
    // bounds how long an unreachable server stalls the dialog. Passing expand_dbname as 0 keeps
    // the database name from being read as a connection string.
    std::vector<const char*> chaves{"host", "port", "dbname", "user", "password", "connect_timeout", nullptr};
    std::vector<const char*> valores{host.constData(), port.constData(), banco.constData(), u.constData(),
                                     s.constData(), "10", nullptr};
    PGconn* c = PQconnectdbParams(chaves.data(), valores.data(), 0);
    const bool ok = c && PQstatus(c) == CONNECTION_OK;
    PQfinish(c);
    return ok;
}

DialogoLiberacao::DialogoLiberacao(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    SpeedButton2 = new QPushButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    barra->addWidget(SpeedButton2);
    barra->addWidget(SpeedButton1);
    barra->addStretch();
    layout->addLayout(barra);
    lblTexto = new QLabel(this);
    layout->addWidget(lblTexto);
    auto* grade = new QGridLayout;
    m_lblUsuario = new QLabel(this);
    m_lblSenha = new QLabel(this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    // Letters typed in the password become lower case.
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString minusculo = t.toLower();
        if (minusculo != t) {
            const int pos = Edit2->cursorPosition();
            Edit2->setText(minusculo);
            Edit2->setCursorPosition(pos);
        }
    });
    grade->addWidget(m_lblUsuario, 0, 0);
    grade->addWidget(Edit1, 0, 1);
    grade->addWidget(m_lblSenha, 1, 0);
    grade->addWidget(Edit2, 1, 1);
    layout->addLayout(grade);
    connect(SpeedButton2, &QPushButton::clicked, this, &DialogoLiberacao::confirmar);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edit2, &QLineEdit::returnPressed, this, &DialogoLiberacao::confirmar);
    SpeedButton2->setAutoDefault(false);
    SpeedButton1->setAutoDefault(false);
    traduzir();
}

void DialogoLiberacao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    try {
        // If usuarioAtual throws, the name field keeps its previous text and the dialog still
        // opens with focus on the password.
        Edit1->setText(usuarioAtual());
    } catch (...) {
    }
    Edit2->setFocus();
}

void DialogoLiberacao::confirmar()
{
    // A refused release shows nothing; the caller treats it as refused.
    Conected = credenciaisValidas(Edit1->text(), Edit2->text());
    // Username is non-empty exactly when Conected is true, because a blank name never validates.
    Username = Conected ? Edit1->text().trimmed() : QString();
    if (Conected)
        accept();
    else
        reject();
}

void DialogoLiberacao::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    QDialog::changeEvent(e);
}

void DialogoLiberacao::traduzir()
{
    setWindowTitle(tr("Login para Liberação"));
    lblTexto->setText(tr("Digite o nome e a Senha do Usuário"));
    m_lblUsuario->setText(tr("Usuário"));
    m_lblSenha->setText(tr("Senha"));
    SpeedButton2->setText(tr("&OK"));
    SpeedButton1->setText(tr("&Cancela"));
}

} // namespace vorta::entrada
