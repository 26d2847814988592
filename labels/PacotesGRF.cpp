/*
 * Lists GRF packages and their files, marks the packages the current layouts use, reads the
 * printer port from a file, and sends one stored file to the printer, logging the print.
 * lerLayoutsUtilizados and pacotesDosLayouts read layout ids stored under kListaLayouts in
 * VORTA.CLAUSULA_IN. lerArquivos stores the chosen package ids under kListaPacotes and reads them
 * back through the same table. The listing functions use the default connection, while
 * arquivosDoPacote and enviarArquivo run on the connection the caller names.
 */
#include "PacotesGRF.h"

#include "Database.h"
#include "Erros.h"
#include "SaidaImpressora.h"
#include "U_VORTA.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>

namespace vorta::grf {

namespace {

QString tr(const char* texto) { return QCoreApplication::translate("vorta::grf", texto); }

} // namespace

// Every package, ordered by id, and none of them selected yet.
QList<Pacote> lerPacotes()
{
    db::Query q;
    q.setSql(QStringLiteral("SELECT /*PACOTESGRF*/ P.ID_PACOTE_GRF, P.DESCRICAO FROM vorta_pcp.PACOTE_GRF P ORDER BY P.ID_PACOTE_GRF"));
    q.open();
    QList<Pacote> r;
    for (q.first(); !q.eof(); q.next())
        r.append({q.fieldByName(QStringLiteral("ID_PACOTE_GRF")).asInteger(),
                  q.fieldByName(QStringLiteral("DESCRICAO")).asString(), false});
    return r;
}

QList<Layout> lerLayoutsUtilizados()
{
    db::Query q;
    q.setSql(QStringLiteral("SELECT /*PACOTESGRF*/ L.ID_LAYOUT_EXP, L.DESCRICAO FROM vorta_ven.LAYOUT_EXP L "
                            "WHERE L.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM VORTA.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE) "
                            "ORDER BY L.ID_LAYOUT_EXP"));
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(kListaLayouts);
    q.open();
    QList<Layout> r;
    for (q.first(); !q.eof(); q.next())
        r.append({q.fieldByName(QStringLiteral("ID_LAYOUT_EXP")).asInteger(),
                  q.fieldByName(QStringLiteral("DESCRICAO")).asString()});
    return r;
}

// One id per layout-package link, so a package that two layouts share appears twice.
QList<qint64> pacotesDosLayouts()
{
    db::Query q;
    q.setSql(QStringLiteral("SELECT /*PACOTESGRF*/ G.ID_PACOTE_GRF FROM vorta_ven.LAYOUT_EXP_GRF G "
                            "WHERE G.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM VORTA.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE) "
                            "ORDER BY G.ID_PACOTE_GRF"));
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(kListaLayouts);
    q.open();
    QList<qint64> r;
    for (q.first(); !q.eof(); q.next())
        r.append(q.fieldByName(QStringLiteral("ID_PACOTE_GRF")).asInteger());
    return r;
}

// Only sets the flag and never clears it. For example, with usados {3, 3, 5}, packages 3 and 5 are
// marked and the rest keep their current flag.
void preselecionar(QList<Pacote>& pacotes, const QList<qint64>& usados)
{
    // A walk of both sorted lists in step loses its place at the first
    // package two layouts share; membership does not.
    const QSet<qint64> conjunto(usados.begin(), usados.end());
    for (Pacote& p : pacotes)
        if (conjunto.contains(p.id))
            p.selecionado = true;
}

// The ids are stored under kListaPacotes before the query that reads them. Each id is stored as a
// double.
QList<Arquivo> lerArquivos(const QList<qint64>& pacotes)
{
    limparClausulaIn(kListaPacotes);
    for (qint64 id : pacotes)
        inserirClausulaIn(kListaPacotes, QVariant(double(id)));
    db::Query q;
    q.setSql(QStringLiteral("SELECT /*PACOTESGRF*/ G.ID_ARQUIVOS_GRF, G.NOME_ARQUIVO, P.DESCRICAO AS DESCRICAO_PACOTE "
                            "FROM vorta_pcp.ARQUIVOS_GRF G JOIN vorta_pcp.PACOTE_GRF P ON P.ID_PACOTE_GRF = G.ID_PACOTE_GRF "
                            "WHERE P.ID_PACOTE_GRF IN (SELECT C.NUMERO FROM VORTA.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE) "
                            "ORDER BY P.ID_PACOTE_GRF, G.ID_ARQUIVOS_GRF"));
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(kListaPacotes);
    q.open();
    QList<Arquivo> r;
    for (q.first(); !q.eof(); q.next())
        r.append({q.fieldByName(QStringLiteral("ID_ARQUIVOS_GRF")).asInteger(),
                  q.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString(),
                  q.fieldByName(QStringLiteral("DESCRICAO_PACOTE")).asString()});
    return r;
}

// The same listing for a single package on a named connection, with no stored id list involved.
QList<Arquivo> arquivosDoPacote(const QString& nomeBanco, qint64 idPacote)
{
    db::Query q(nomeBanco);
    q.setSql(QStringLiteral("SELECT /*PACOTESGRF*/ G.ID_ARQUIVOS_GRF, G.NOME_ARQUIVO, P.DESCRICAO AS DESCRICAO_PACOTE "
                            "FROM vorta_pcp.ARQUIVOS_GRF G JOIN vorta_pcp.PACOTE_GRF P ON P.ID_PACOTE_GRF = G.ID_PACOTE_GRF "
                            "WHERE P.ID_PACOTE_GRF = :ID_PACOTE_GRF ORDER BY G.ID_ARQUIVOS_GRF"));
    q.paramByName(QStringLiteral("ID_PACOTE_GRF")).setAsInteger(idPacote);
    q.open();
    QList<Arquivo> r;
    for (q.first(); !q.eof(); q.next())
        r.append({q.fieldByName(QStringLiteral("ID_ARQUIVOS_GRF")).asInteger(),
                  q.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString(),
                  q.fieldByName(QStringLiteral("DESCRICAO_PACOTE")).asString()});
    return r;
}

// Only the first line is read, with its line ending removed. For example, "[PORTA] LPT1\r\n"
// becomes "[PORTA] LPT1" and gives the port "LPT1". A missing file gets the same message as an
// empty port.
QString portaDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.exists())
        throw Erro(tr("A porta de impressão não foi selecionada!"));
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(tr("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()));
    QString linha = QString::fromUtf8(f.readLine());
    while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
        linha.chop(1);
    // The weighing printer dialog keeps a keyed INI file of the same name:
    // read from the eighth character, its section header would be taken for
    // a port and every file "sent" into nowhere.
    if (!linha.startsWith(QLatin1String("[PORTA]")))
        throw Erro(tr("O arquivo %1 não contém a porta de impressão. Selecione a porta novamente.").arg(caminho));
    // Seven is the length of "[PORTA]".
    const QString porta = linha.mid(7).trimmed();
    if (porta.isEmpty())
        throw Erro(tr("A porta de impressão não foi selecionada!"));
    return porta;
}

// Refuses "GENERIC" in any case, even with blanks around it.
bool portaRecusada(const QString& porta)
{
    return porta.trimmed().compare(QLatin1String("GENERIC"), Qt::CaseInsensitive) == 0;
}

QString mensagemPortaInvalida(const QString& porta) { return tr("Porta inválida! (%1)").arg(porta); }

// The file is sent before the print is logged, so a failed send logs nothing. The log insert
// copies the names from the current rows, and if no row matches it raises Erro even though the
// bytes were already sent.
void enviarArquivo(const QString& nomeBanco, qint64 idArquivo, const QString& porta, const QString& estacao)
{
    if (portaRecusada(porta))
        throw Erro(mensagemPortaInvalida(porta));
    db::Query q(nomeBanco);
    q.setSql(QStringLiteral("SELECT /*PACOTESGRF*/ ARQUIVO FROM vorta_pcp.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF"));
    q.paramByName(QStringLiteral("ID_ARQUIVOS_GRF")).setAsInteger(idArquivo);
    q.open();
    if (q.isEmpty())
        throw Erro(tr("O arquivo GRF %1 não existe mais").arg(idArquivo));
    // The stored content is read as text and encoded as UTF-8 before sending.
    const QByteArray bytes = q.fieldByName(QStringLiteral("ARQUIVO")).asString().toUtf8();
    if (bytes.isEmpty())
        throw Erro(tr("O arquivo GRF %1 está vazio").arg(idArquivo));
    enviarBytesImpressora(porta, bytes);

    db::Conexao& c = db::Conexao::porNome(nomeBanco);
    db::emTransacao(c, [&] {
        db::Query i(nomeBanco);
        i.setSql(QStringLiteral(
            "INSERT /*PACOTESGRF*/ INTO vorta_pcp.arquivos_grf_impressao "
            "(id_arquivos_grf_impressao, id_arquivos_grf, descricao_pacote, nome_arquivo, data_impressao, "
            " usuario_impressao, estacao_trabalho, porta_impressao) "
            "SELECT nextval('vorta_pcp.sq_arquivos_grf_impressao'), G.ID_ARQUIVOS_GRF, P.DESCRICAO, G.NOME_ARQUIVO, "
            "       vorta.sysdate(), trim(session_user), :ESTACAO, :PORTA "
            "  FROM vorta_pcp.ARQUIVOS_GRF G JOIN vorta_pcp.PACOTE_GRF P ON P.ID_PACOTE_GRF = G.ID_PACOTE_GRF "
            " WHERE G.ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF"));
        i.paramByName(QStringLiteral("ESTACAO")).setAsString(estacao);
        i.paramByName(QStringLiteral("PORTA")).setAsString(porta);
        i.paramByName(QStringLiteral("ID_ARQUIVOS_GRF")).setAsInteger(idArquivo);
        i.execSql();
        // The INSERT ... SELECT adds exactly one row only while the file and its package still
        // exist.
        if (i.rowsAffected() != 1)
            throw Erro(tr("O arquivo GRF %1 não existe mais").arg(idArquivo));
    });
}

} // namespace vorta::grf
