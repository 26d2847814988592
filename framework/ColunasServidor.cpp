#include "ColunasServidor.h"

#include <libpq-fe.h>

namespace vorta {

QStringList colunasServidor(const db::Query& query)
{
    db::Conexao* c = db::Conexao::procurar(query.nomeBanco());
    if (!c || !c->handle())
        return {};
    PGconn* conn = c->handle();
    if (PQtransactionStatus(conn) == PQTRANS_INERROR)
        return {};
    const db::SqlTraduzido t = db::traduzirParametros(query.textoSql());
    // The unnamed statement: the layer's own statements are all named.
    PGresult* r = PQprepare(conn, "", t.texto.constData(), 0, nullptr);
    const bool preparou = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    if (!preparou)
        return {};
    r = PQdescribePrepared(conn, "");
    QStringList nomes;
    if (PQresultStatus(r) == PGRES_COMMAND_OK)
        for (int i = 0; i < PQnfields(r); ++i)
            nomes << QString::fromUtf8(PQfname(r, i));
    PQclear(r);
    return nomes;
}

QString colunaServidor(const db::DataSet& dataset, int campo, const QStringList& descritas)
{
    const QString nome = dataset.definicao(campo).nome;
    if (descritas.size() == dataset.quantidadeCampos() && campo < descritas.size()
        && db::nomeColunaServidor(descritas[campo].toUtf8().constData()) == nome)
        return descritas[campo];
    for (QChar ch : nome)
        if (ch.isLower())
            return nome;
    return nome.toLower();
}

} // namespace vorta
