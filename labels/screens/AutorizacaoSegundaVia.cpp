/*
 * Checks a second-copy request against the database. autorizarSegundaVia proves the password by
 * opening and then dropping a separate login session, and reads the employee's permission flag
 * over the reference connection. validarMotivoSegundaVia turns the typed reason into a code that
 * vorta_pcp.motivo_segunda_via must hold. Both raise Erro carrying the operator's message.
 */
#include "AutorizacaoSegundaVia.h"

#include "ConexaoLogin.h"
#include "Database.h"

#include <QCoreApplication>

namespace vorta {

namespace {

QString tr(const char* texto)
{
    return QCoreApplication::translate("vorta::AutorizacaoSegundaVia", texto);
}

} // namespace

QString autorizarSegundaVia(const db::Conexao& referencia, const QString& usuario, const QString& senha)
{
    // The name is trimmed and upper-cased before both the login and the lookup, so " abc " and
    // "ABC" are the same user.
    const QString nome = usuario.trimmed().toUpper();
    ConexaoLogin login;
    if (nome.isEmpty() || !login.conectar(referencia, nome, senha))
        throw Erro(tr("Usuário ou senha inválidos."));
    // Only whether the login succeeded matters; the session ends here.
    login.desconectar();

    db::Query q(referencia.nomeBanco());
    q.setSql(QStringLiteral("select f.permite_impressao_2_via from vorta_rh.funcionario f "
                            "where upper(f.username) = :usuario"));
    q.paramByName(QStringLiteral("usuario")).setAsString(nome);
    q.open();
    // A missing employee row or any flag other than exactly "1" refuses.
    if (q.eof() || q.field(0).asString() != QLatin1String("1"))
        throw Erro(tr("O usuário %1 não tem permissão para autorizar a impressão da 2ª Via!").arg(nome));
    return nome;
}

int validarMotivoSegundaVia(const QString& nomeBanco, const QString& texto, QString* descricao)
{
    if (descricao)
        descricao->clear();
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return 0;
    bool ok = false;
    const int codigo = t.toInt(&ok);
    // Text like "12x" or "-3" gets the same message as an unknown code.
    if (!ok || codigo <= 0)
        throw Erro(tr("Motivo Impressão 2ª Via não Localizado!"));
    db::Query q(nomeBanco);
    q.setSql(QStringLiteral("select descricao from vorta_pcp.motivo_segunda_via where id_motivo_segunda_via = :id"));
    q.paramByName(QStringLiteral("id")).setAsInteger(codigo);
    q.open();
    if (q.eof())
        throw Erro(tr("Motivo Impressão 2ª Via não Localizado!"));
    if (descricao)
        *descricao = q.field(0).asString();
    return codigo;
}

} // namespace vorta
