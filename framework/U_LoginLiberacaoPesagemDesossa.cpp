#include "U_LoginLiberacaoPesagemDesossa.h"

#include "Configuracao.h"
#include "Eventos.h"
#include "U_VORTA.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace vorta {

TF_LoginLiberacaoPesagemDesossa* F_LoginLiberacaoPesagemDesossa = nullptr;

qint64 codigoUsuario(const QString& usuario)
{
    db::Query q;
    q.setSql(QStringList{QStringLiteral("SELECT /*LIBERACAO*/ USER_ID FROM vorta.all_users"),
                         QStringLiteral(" WHERE USERNAME = :USERNAME")});
    q.paramByName(QStringLiteral("USERNAME")).setAsString(usuario);
    q.open();
    if (q.isEmpty())
        return 0;
    return q.fieldByName(QStringLiteral("USER_ID")).asInteger();
}

QString papelLiberacao()
{
    const QString padrao = QStringLiteral("VORTA_SUPERVISOR");
    const QString papel = configuracao(QStringLiteral("liberacao/papel"), padrao).toString().trimmed();
    return papel.isEmpty() ? padrao : papel;
}

bool podeLiberar(const QString& usuario)
{
    // Names that are no role (a typo, a setting naming a role the server
    // lacks) simply match nothing: no release, and no error either.
    db::Query q;
    q.setSql(QStringList{QStringLiteral("SELECT /*LIBERACAO*/ count(*) AS MEMBRO"),
                         QStringLiteral("  FROM pg_roles u, pg_roles p"),
                         QStringLiteral(" WHERE u.rolname = :USUARIO AND p.rolname = :PAPEL"),
                         QStringLiteral("   AND pg_has_role(u.oid, p.oid, 'MEMBER')")});
    q.paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
    q.paramByName(QStringLiteral("PAPEL")).setAsString(papelLiberacao());
    q.open();
    return q.fieldByName(QStringLiteral("MEMBRO")).asInteger() > 0;
}

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(QWidget* parent) : TCF_Login(parent)
{
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    traduzirLiberacao();
}

void TF_LoginLiberacaoPesagemDesossa::showEvent(QShowEvent* e)
{
    TCF_Login::showEvent(e);
    Edit2->clear();
    Edit2->setFocus(Qt::OtherFocusReason);
    executarProtegido(this, [this] { Edit1->setText(usuarioAtual()); });
}

bool TF_LoginLiberacaoPesagemDesossa::FormKeyPress(QKeyEvent* tecla, QWidget*)
{
    if (teclaEnter(tecla)) {
        SpeedButton2Click();
        return true;
    }
    if (teclaEsc(tecla)) {
        SpeedButton1Click();
        return true;
    }
    return false;
}

void TF_LoginLiberacaoPesagemDesossa::SpeedButton2Click()
{
    Database_Login.desconectar();
    // Users are upper case, as the plant writes them.
    const QString usuario = Edit1->text().trimmed().toUpper();
    QString senha = Edit2->text();
    Edit2->clear();
    // Only a member of the release role may release; whether the password
    // is right is the server's login to say. Asking membership first sends
    // no password of somebody who could not release anyway (the operator's
    // own, pre-filled name being the usual case).
    const db::Conexao* referencia = db::Conexao::procurar(QString::fromLatin1(db::kDataBase));
    const bool ok = referencia && !usuario.isEmpty() && !senha.isEmpty() && podeLiberar(usuario)
        && Database_Login.conectar(*referencia, usuario, senha);
    senha.fill(QLatin1Char(' '));
    senha.clear();
    if (ok) {
        // Looked up before anything is set, so that a failed lookup leaves
        // no half-granted release behind.
        const qint64 codigo = codigoUsuario(usuario);
        Username = usuario;
        UserCode = codigo;
        Conected = true;
        done(mrOk);
    } else {
        Conected = false;
        done(mrCancel);
    }
}

void TF_LoginLiberacaoPesagemDesossa::SpeedButton1Click()
{
    Database_Login.desconectar();
    Edit2->clear();
    done(mrCancel);
}

void TF_LoginLiberacaoPesagemDesossa::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzirLiberacao();
    TCF_Login::changeEvent(e);
}

void TF_LoginLiberacaoPesagemDesossa::traduzirLiberacao() { setWindowTitle(tr("Login para Liberação")); }

} // namespace vorta
