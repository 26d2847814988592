/*
 * Writes the connection's host, port, database and user, plus a language and a default company, as
 * six rows of vorta.vorta_session inside one transaction, and separately checks a connection
 * string for passwords. executar runs one statement with text parameters and reduces its result to
 * an error text, empty on success. confirmar commits and also treats a COMMIT that reports a
 * rollback as a failure. entregarSessao deletes the old rows with the "*BDE*" prefix, inserts the
 * new ones in order, and rolls back at the first error so that a partial set is never committed.
 */
#include "EntregaSessao.h"

#include <libpq-fe.h>

#include <cstring>
#include <utility>
#include <vector>

namespace vorta::anfitriao {

namespace {

// Runs one statement; empty on success, else the server's message.
std::string executar(PGconn* c, const char* sql, const std::vector<const char*>& params = {})
{
    // Every parameter goes as text: no type OIDs, lengths or formats are given, and the result is
    // asked for in text format (0).
    PGresult* r = PQexecParams(c, sql, int(params.size()), nullptr, params.data(), nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(r);
    std::string erro;
    // A statement that returns rows counts as a success, just like a plain command.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        erro = PQresultErrorMessage(r);
    PQclear(r);
    return erro;
}

// A transaction that failed answers COMMIT with the tag ROLLBACK, no error.
std::string confirmar(PGconn* c)
{
    PGresult* r = PQexec(c, "COMMIT");
    std::string erro;
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        erro = PQresultErrorMessage(r);
    else if (std::strcmp(PQcmdStatus(r), "COMMIT") != 0)
        erro = "the hand-over rows were not committed\n";
    PQclear(r);
    return erro;
}

// Maps a null from the PQhost/PQport/PQdb/PQuser family to an empty string, since building a
// std::string from a null pointer is undefined.
std::string texto(const char* s) { return s ? s : ""; }

} // namespace

std::string recusaConninfo(const std::string& conninfo)
{
    // An empty string is not parsed and is never refused.
    if (conninfo.empty())
        return {};
    char* erro = nullptr;
    PQconninfoOption* opcoes = PQconninfoParse(conninfo.c_str(), &erro);
    if (!opcoes) {
        // libpq's own message may quote the string, password and all.
        PQfreemem(erro);
        return "--conninfo is not a valid connection string";
    }
    std::string motivo;
    // The option array ends at the entry whose keyword is null. Only options that actually carry a
    // value are refused, so "password" with no value is let through.
    for (const PQconninfoOption* o = opcoes; o->keyword; ++o)
        if (o->val && (std::strcmp(o->keyword, "password") == 0 || std::strcmp(o->keyword, "sslpassword") == 0))
            motivo = "give the password through PGPASSWORD or the password file, not on the command line";
    PQconninfoFree(opcoes);
    return motivo;
}

std::string entregarSessao(PGconn* c, const std::string& idioma, const std::string& empresa)
{
    const std::pair<const char*, std::string> parametros[] = {
        {"*BDE*SERVER NAME", texto(PQhost(c))}, {"*BDE*PORT", texto(PQport(c))},
        {"*BDE*DATABASE NAME", texto(PQdb(c))}, {"*BDE*USER NAME", texto(PQuser(c))},
        {"*BDE*LANGUAGE", idioma},              {"*BDE*DEFAULT COMPANY", empresa},
    };
    std::string erro = executar(c, "BEGIN");
    // A failed BEGIN returns before any row is touched, and no ROLLBACK is sent.
    if (!erro.empty())
        return erro;
    erro = executar(c, "delete from vorta.vorta_session where name like '*BDE*%'");
    // The error from the delete is checked at the top of the first loop pass, so a failed delete
    // stops the loop before any insert runs.
    int ordem = 0;
    for (const auto& [nome, valor] : parametros) {
        if (!erro.empty())
            break;
        // n_value holds the row's position, 1 to 6, in the order of parametros.
        const std::string n = std::to_string(++ordem);
        erro = executar(c, "insert into vorta.vorta_session (name, c_value, n_value) values ($1, $2, $3)",
                        {nome, valor.c_str(), n.c_str()});
    }
    if (erro.empty())
        return confirmar(c);
    // The result of the ROLLBACK is ignored, and the first error is what the caller gets.
    executar(c, "ROLLBACK");
    return erro;
}

} // namespace vorta::anfitriao
