#pragma once
// What the host stand-in hands over, apart from its main so that tests hold
// it to its two promises: the connection string it takes from the command
// line (visible in the process list) carries no password, and the
// hand-over rows it writes for the plug-in carry none either.
// Plain C++ and libpq, like the stand-in.

#include <string>

struct pg_conn;

namespace vorta::anfitriao {

// Empty when the connection string may be used, else why not: a password in
// any form libpq reads one (password=..., sslpassword=..., a URI's
// user:secret@ or ?password=), or a string libpq cannot parse. The reason
// never repeats the string.
std::string recusaConninfo(const std::string& conninfo);

// Replaces the session's "*BDE*" hand-over rows by the connection's
// parameters (server, port, database, user), the language and the company,
// in one transaction. Empty on success, else the server's message. The
// connection's password is never among them.
std::string entregarSessao(pg_conn* conexao, const std::string& idioma, const std::string& empresa);

} // namespace vorta::anfitriao
