#pragma once
// Who may ask for a second copy, and the reason they give. Widget-free; the
// dialog (U_Impressao2Via) and the demo command use it.
//
// The person types a user and a password; the server's own login decides
// whether the password is right (a separate session, never kept), and the
// employee record (vorta_rh.funcionario.permite_impressao_2_via = 1) whether
// that user may authorise second copies. The password goes nowhere else.

#include <QString>

namespace vorta {

namespace db {
class Conexao;
}

// The authorising user as the database knows it (upper case). Raises Erro
// with the operator's message when the login is refused or the user lacks
// the right. The right is read over `referencia`.
QString autorizarSegundaVia(const db::Conexao& referencia, const QString& usuario, const QString& senha);

// The reason code as typed: 0 for none (blank or "0"); raises Erro
// "Motivo Impressão 2ª Via não Localizado!" for text that is not a number
// or a code vorta_pcp.motivo_segunda_via does not have. `descricao` gets its
// description.
int validarMotivoSegundaVia(const QString& nomeBanco, const QString& texto, QString* descricao = nullptr);

} // namespace vorta
