// Stand-in for the plant's ERP: connects to the database, does the session
// set-up that the ERP does, writes the "*BDE*" hand-over rows, loads the
// plug-in and calls its entries. Plain C++ and libpq: it knows nothing of Qt.
//
// Connection: libpq's standard sources only: --conninfo "host=... dbname=..."
// or PGHOST/PGDATABASE/PGUSER, and the password from PGPASSWORD or the
// password file (PGPASSFILE / ~/.pgpass). A password is never accepted on
// the command line and never printed.

#include "EntregaSessao.h"
#include "vorta_pesagem_desossa.h"

#include <libpq-fe.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void uso()
{
    std::fprintf(stderr,
                 "usage: vorta-host [--conninfo STRING] [--library PATH] [--language N] [--company N]\n"
                 "                  [--modeless]\n"
                 "The password comes from PGPASSWORD or the password file (PGPASSFILE).\n");
}

bool executar(PGconn* c, const char* sql, std::vector<const char*> params = {})
{
    PGresult* r = PQexecParams(c, sql, int(params.size()), nullptr, params.data(), nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(r);
    const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "vorta-host: %s", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

std::string pastaDoExecutavel()
{
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    buf[n] = 0;
    std::string s(buf);
    return s.substr(0, s.rfind('/'));
}

template <class F>
F simbolo(void* lib, const char* nome)
{
    void* s = dlsym(lib, nome);
    if (!s) {
        std::fprintf(stderr, "vorta-host: the library has no entry %s\n", nome);
        std::exit(2);
    }
    return reinterpret_cast<F>(s);
}

} // namespace

int main(int argc, char** argv)
{
    std::string conninfo;
    std::string biblioteca = pastaDoExecutavel() + "/libvorta_pesagem_desossa.so";
    std::string idioma = "1";
    std::string empresa = "1";
    bool modal = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto proximo = [&]() -> std::string {
            if (i + 1 >= argc) {
                uso();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--conninfo")
            conninfo = proximo();
        else if (a == "--library")
            biblioteca = proximo();
        else if (a == "--language")
            idioma = proximo();
        else if (a == "--company")
            empresa = proximo();
        else if (a == "--modeless")
            modal = false;
        else if (a == "--help" || a == "-h") {
            uso();
            return 0;
        } else {
            uso();
            return 2;
        }
    }
    // What is on the command line shows in the process list.
    if (const std::string recusa = vorta::anfitriao::recusaConninfo(conninfo); !recusa.empty()) {
        std::fprintf(stderr, "vorta-host: %s\n", recusa.c_str());
        return 2;
    }

    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "vorta-host: cannot connect: %s", PQerrorMessage(conn));
        PQfinish(conn);
        return 1;
    }
    PQsetClientEncoding(conn, "UTF8");

    // The ERP's own session set-up, done before it hands the session over.
    if (!executar(conn, "SET ROLE \"VORTA_USER\"") || !executar(conn, "select vorta.set_nls_parameters()")
        || !executar(conn, "select pkg_vorta.set_empresa($1)", {empresa.c_str()})) {
        PQfinish(conn);
        return 1;
    }

    // Hand-over rows: the connection's parameters, never its password.
    if (const std::string erro = vorta::anfitriao::entregarSessao(conn, idioma, empresa); !erro.empty()) {
        std::fprintf(stderr, "vorta-host: %s", erro.c_str());
        PQfinish(conn);
        return 1;
    }

    void* lib = dlopen(biblioteca.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "vorta-host: cannot load %s: %s\n", biblioteca.c_str(), dlerror());
        PQfinish(conn);
        return 1;
    }
    auto dbSync = simbolo<int (*)(intptr_t, void*, intptr_t)>(lib, "DBSync");
    auto abrir = simbolo<void (*)(intptr_t, bool)>(lib, "Ex_F_PesagemDesossa");
    auto sair = simbolo<void (*)()>(lib, "LibExit");
    auto ultimoErro = simbolo<const char* (*)()>(lib, "LibUltimoErro");
    auto laco = simbolo<int (*)()>(lib, "LibLacoMensagens");

    int rc = 0;
    if (dbSync(0, conn, 0) != 0) {
        std::fprintf(stderr, "vorta-host: DBSync failed: %s\n", ultimoErro());
        rc = 1;
    } else {
        abrir(0, modal);
        if (*ultimoErro()) {
            std::fprintf(stderr, "vorta-host: Ex_F_PesagemDesossa: %s\n", ultimoErro());
            rc = 1;
        }
        if (!modal)
            laco();
    }
    sair();
    dlclose(lib);
    PQfinish(conn);
    return rc;
}
