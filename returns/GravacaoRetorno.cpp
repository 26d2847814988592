/*
 * Records one return of boned raw material as a new box. It first checks the confirmation's own
 * values, then opens a single transaction on the named connection. Inside it, the read label row
 * is locked, the weighed and already-returned grams are compared with the new net weight, a box
 * number is produced, and a new `LOTE_ENTRADA` row plus its `ENTRADA_DESOSSA_RETORNO` link row are
 * inserted. Every refusal comes back as a `ResultadoRetorno` with a message. Lock timeouts and
 * deadlocks become a retry message, while any other database error propagates. The `aposGravar`
 * callback is handed to `db::aposConfirmar` together with a copy of the result.
 */
#include "GravacaoRetorno.h"

#include "Database.h"
#include "TarasPesagem.h"
#include "U_GeraEtiquetaProducao.h"

#include <QCoreApplication>

namespace vorta::retorno {

namespace {

QString tr(const char* s) { return QCoreApplication::translate("vorta::retorno", s); }
QString L(const char* s) { return QString::fromUtf8(s); }
QString idTexto(double id) { return QString::number(qint64(id)); }

// Kilograms with two decimals from grams, half away from zero, with the
// thousands separator when asked ("###,###,##0.00" / "0.00").
QString kgDuasCasas(qint64 gramas, bool milhares)
{
    const bool negativo = gramas < 0;
    const qint64 abs = negativo ? -gramas : gramas;
    const qint64 centesimos = (abs + 5) / 10;
    QString inteiros = QString::number(centesimos / 100);
    if (milhares)
        for (qsizetype i = inteiros.size() - 3; i > 0; i -= 3)
            inteiros.insert(i, QLatin1Char(','));
    const QString texto = inteiros + QLatin1Char('.') + QStringLiteral("%1").arg(centesimos % 100, 2, 10, QLatin1Char('0'));
    return negativo && centesimos != 0 ? QLatin1Char('-') + texto : texto;
}

// Thrown from inside the transaction callback to leave it before any further statement runs;
// caught after the transaction and returned as is.
struct Recusa {
    ResultadoRetorno resultado;
};

// Builds a refusal: the default outcome and ids, with only the message and font size set.
ResultadoRetorno recusa(const QString& texto, int fonte = 16)
{
    ResultadoRetorno r;
    r.mensagem = texto;
    r.tamanhoFonte = fonte;
    return r;
}

qint64 inteiroDe(db::Query& q, const char* coluna)
{
    const db::Campo c = q.fieldByName(QString::fromLatin1(coluna));
    // A NULL column reads as 0 grams, so a read label with no returns yet sums to 0.
    return c.isNull() ? 0 : c.value().toLongLong();
}

} // namespace

ResultadoRetorno gravarRetorno(const PedidoRetorno& p, const std::function<void(const ResultadoRetorno&)>& aposGravar)
{
    // The checks of the weight come first, on the values of this
    // confirmation.
    if (p.taraGramas < 0)
        return recusa(tr("Valor Tara (%1) não pode ser menor que zero!").arg(kgDuasCasas(p.taraGramas, true)));
    if (p.codigoLido.trimmed().isEmpty())
        return recusa(tr("É necessário informar o Código de Barras!"));
    // The product code is checked only when the request carries one; an absent optional means the
    // screen has no product field.
    if (p.codigoProduto && p.codigoProduto->trimmed().isEmpty())
        return recusa(tr("É necessário informar o Código do Produto!"));
    const qint64 liquido = p.pesoBrutoGramas - p.taraGramas;
    // Net weight is gross minus tare, e.g. 500 g gross with a 500 g tare is 0 and is refused.
    if (liquido <= 0)
        return recusa(tr("Peso Zerado(0)!") + QLatin1Char('\r') + tr("Peso Inválido!!"));

    db::Conexao& c = db::Conexao::porNome(p.conexao);
    // A connection already inside a transaction is refused rather than nesting a second one in it.
    if (c.emTransacao())
        return recusa(tr("Retorno não gravado: outra operação está gravando nesta estação. Tente novamente."));
    ResultadoRetorno resultado;
    try {
        db::emTransacao(c, [&] {
            db::Query espera(p.conexao);
            // The third `set_config` argument makes `lock_timeout` local to this transaction, e.g.
            // 3000 binds as "3000ms". The `FOR UPDATE` below waits no longer than that.
            espera.setSql(L("SELECT set_config('lock_timeout', :ESPERA, true)"));
            espera.paramByName(QStringLiteral("ESPERA")).setAsString(QString::number(p.tempoEsperaBloqueioMs) + QLatin1String("ms"));
            espera.execSql();

            // The read label, locked: every return of it goes through here.
            db::Query lido(p.conexao);
            // `FOR UPDATE OF L` locks the newest label with this box number that was weighed in
            // the order. Two stations returning the same label therefore run the balance check
            // below one at a time. The code here is only trimmed, not cleaned.
            lido.setSql({
                L("SELECT /*RETORNO*/ L.ID_LOTE_ENTRADA, L.CANCELADO, L.SEQUENCIAL_PRODUTO, L.DATA_PRODUCAO, L.DATA_VALIDADE,"),
                L("       L.TIPO_EMBALAGEM, L.DATA_IMPRESSA, L.CODIGO_SIF, L.ORIGEM, L.ID_ITEM_RECEPCAO_PRODUTO"),
                L("  FROM VORTA_PCP.LOTE_ENTRADA L"),
                L(" WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA"),
                L("   AND EXISTS (SELECT 1 FROM VORTA_PEC.PESAGEM_DESOSSA PD"),
                L("                WHERE PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA"),
                L("                  AND PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)"),
                L(" ORDER BY L.ID_LOTE_ENTRADA DESC LIMIT 1"),
                L("   FOR UPDATE OF L"),
            });
            lido.paramByName(QStringLiteral("NUMERO_CAIXA")).setAsString(p.codigoLido.trimmed());
            lido.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsString(idTexto(p.idOrdemProducao));
            lido.open();
            // Refuses both a missing row and a `CANCELADO` other than 1 (NULL reads as 0).
            if (lido.isEmpty() || inteiroDe(lido, "CANCELADO") != 1)
                throw Recusa{recusa(QLatin1Char('\r') + tr("Etiqueta inválida, ou não Efetuada a Entrada na Desossa!"))};
            const QString idLido = lido.fieldByName(QStringLiteral("ID_LOTE_ENTRADA")).asString();

            // Weighed and already returned, summed under the lock, in grams
            // computed by the server from the exact decimals.
            db::Query saldo(p.conexao);
            saldo.setSql({
                L("SELECT /*RETORNO*/ CAST(ROUND(SUM(PD.PESO) * 1000) AS bigint) AS PESADO_G, MAX(O.ID_TABELA_PCP) AS ID_TABELA_PCP,"),
                L("       (SELECT CAST(ROUND(COALESCE(SUM(R.PESO_RETORNO), 0) * 1000) AS bigint)"),
                L("          FROM VORTA_PEC.ENTRADA_DESOSSA_RETORNO R"),
                L("         WHERE R.ID_LOTE_ENTRADA_LIDO = :ID_LOTE_ENTRADA) AS RETORNADO_G"),
                L("  FROM VORTA_PEC.PESAGEM_DESOSSA PD"),
                L("  JOIN VORTA_PCP.ORDEM_PRODUCAO O ON O.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO"),
                L(" WHERE PD.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA AND PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
            });
            saldo.paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setAsString(idLido);
            saldo.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsString(idTexto(p.idOrdemProducao));
            saldo.open();
            // Both sums are rounded to grams on the server. `MAX` picks one production table for
            // the new box from the order's weighings.
            const qint64 pesado = inteiroDe(saldo, "PESADO_G");
            const qint64 total = inteiroDe(saldo, "RETORNADO_G") + liquido;
            // Exactly the weighed weight is accepted; one gram more is not.
            if (total > pesado)
                throw Recusa{recusa(tr("Atenção! O Peso da Etiqueta Lida: %1 é Menor que o Peso de Retorno: %2 ! ")
                                        .arg(pesagem::textoKg(pesado), pesagem::textoKg(total)))};

            // A caller-supplied generator replaces `proximoNumeroCaixa`; both run inside this
            // transaction on the same connection.
            const QString caixa = p.gerarNumeroCaixa ? p.gerarNumeroCaixa(p.conexao)
                                                     : proximoNumeroCaixa(p.conexao, p.idLinhaProducao, p.codigoEmpresa);
            if (caixa.trimmed().isEmpty())
                throw Recusa{recusa(tr("Não foi possível gerar o número da caixa do retorno. Retorno não gravado."))};

            db::Query novo(p.conexao);
            // Copies dates, product, packaging, SIF code, origin and reception item from the read
            // label. The net weight and tare are bound as grams and divided by 1000 on the server.
            // `nullif` turns the 0 "none" values of the warehouse, address and table into NULL.
            // The new box starts with `CANCELADO` 0, `PRODUCAO` 1, `QUARTEIO` 1 and `DESOSSA` 1.
            novo.setSql({
                L("INSERT /*RETORNO*/ INTO VORTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_PRODUCAO,"),
                L("  SEQUENCIAL_PRODUTO, PESO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, DATA_VALIDADE, QUANTIDADE, TIPO_EMBALAGEM,"),
                L("  TARA_TOTAL, REIMPRESSAO, PRODUCAO, REPROCESSAMENTO, TARA_EMBALAGEM, TARA_CAIXA, DATA_IMPRESSA, CODIGO_SIF,"),
                L("  CODIGO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO, QUARTEIO, DESOSSA, ORIGEM, DATA_ETIQUETA, NOME_TERMINAL,"),
                L("  ID_TABELA_PCP, ID_ITEM_RECEPCAO_PRODUTO, CANCELADO, ID_LAYOUT_EXP)"),
                L("SELECT nextval('vorta_pcp.sq_lote_entrada'), :NUMERO_CAIXA, L.DATA_PRODUCAO, L.SEQUENCIAL_PRODUTO,"),
                L("       CAST(:LIQUIDO_G AS numeric) / 1000, :TIPO_MOVIMENTO, :ESPECIE_MOVIMENTO, date_trunc('day', L.DATA_VALIDADE),"),
                L("       :PECAS, L.TIPO_EMBALAGEM, CAST(:TARA_G AS numeric) / 1000, 0, 1, 0, 0, 0, L.DATA_IMPRESSA, L.CODIGO_SIF,"),
                L("       nullif(CAST(:CODIGO_ALMOXARIFADO AS numeric), 0), nullif(CAST(:ID_ENDERECO AS numeric), 0), 1, 1,"),
                L("       L.ORIGEM, vorta.sysdate(), :NOME_TERMINAL, nullif(CAST(:ID_TABELA_PCP AS numeric), 0),"),
                L("       L.ID_ITEM_RECEPCAO_PRODUTO, 0,"),
                // The box keeps the layout its label prints with, so a
                // second copy of it finds one.
                L("       (SELECT M.ID_LAYOUT_EXP FROM VORTA_VEN.PRODUTO P"),
                L("          JOIN VORTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
                L("         WHERE P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO)"),
                L("  FROM VORTA_PCP.LOTE_ENTRADA L WHERE L.ID_LOTE_ENTRADA = :ID_LIDO"),
                L("RETURNING ID_LOTE_ENTRADA"),
            });
            novo.paramByName(QStringLiteral("NUMERO_CAIXA")).setAsString(caixa);
            novo.paramByName(QStringLiteral("LIQUIDO_G")).setAsString(QString::number(liquido));
            novo.paramByName(QStringLiteral("TIPO_MOVIMENTO")).setAsString(p.tipoMovimento);
            novo.paramByName(QStringLiteral("ESPECIE_MOVIMENTO")).setAsString(p.especieMovimento);
            novo.paramByName(QStringLiteral("PECAS")).setAsString(QString::number(p.pecas));
            novo.paramByName(QStringLiteral("TARA_G")).setAsString(QString::number(p.taraGramas));
            novo.paramByName(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsString(idTexto(p.codigoAlmoxarifado));
            novo.paramByName(QStringLiteral("ID_ENDERECO")).setAsString(idTexto(p.idEnderecoAlmoxarifado));
            novo.paramByName(QStringLiteral("NOME_TERMINAL")).setAsString(p.nomeTerminal);
            // The table id comes from the balance query, not from the request.
            novo.paramByName(QStringLiteral("ID_TABELA_PCP")).setAsString(saldo.fieldByName(QStringLiteral("ID_TABELA_PCP")).asString());
            novo.paramByName(QStringLiteral("ID_LIDO")).setAsString(idLido);
            // `open()` rather than `execSql()`, so the `RETURNING` id can be read back.
            novo.open();
            const QString idNovo = novo.fieldByName(QStringLiteral("ID_LOTE_ENTRADA")).asString();

            db::Query linha(p.conexao);
            // Links the read label to the new box with the same net weight and piece count, so the
            // label's next balance check counts this return.
            linha.setSql({
                L("INSERT /*RETORNO*/ INTO VORTA_PEC.ENTRADA_DESOSSA_RETORNO (ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA_LIDO,"),
                L("  PESO_RETORNO, QTDE_PECAS_RETORNO, ID_LOTE_ENTRADA_RETORNO, ID_ITEM_RECEPCAO_PRODUTO)"),
                L("SELECT :ID_ORDEM_PRODUCAO, L.ID_LOTE_ENTRADA, CAST(:LIQUIDO_G AS numeric) / 1000, :PECAS, :ID_NOVO,"),
                L("       L.ID_ITEM_RECEPCAO_PRODUTO"),
                L("  FROM VORTA_PCP.LOTE_ENTRADA L WHERE L.ID_LOTE_ENTRADA = :ID_LIDO"),
                L("RETURNING ID_ENTRADA_DESOSSA_RETORNO"),
            });
            linha.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsString(idTexto(p.idOrdemProducao));
            linha.paramByName(QStringLiteral("LIQUIDO_G")).setAsString(QString::number(liquido));
            linha.paramByName(QStringLiteral("PECAS")).setAsString(QString::number(p.pecas));
            linha.paramByName(QStringLiteral("ID_NOVO")).setAsString(idNovo);
            linha.paramByName(QStringLiteral("ID_LIDO")).setAsString(idLido);
            linha.open();

            // The result is filled only at the end, so a refusal or error leaves it at its
            // defaults.
            resultado.desfecho = DesfechoRetorno::Gravado;
            resultado.idEntradaDesossaRetorno = linha.fieldByName(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO")).asFloat();
            resultado.idLoteEntradaRetorno = idNovo.toDouble();
            resultado.numeroCaixa = caixa;
            resultado.pesoLiquidoGramas = liquido;
            resultado.mensagem = tr("Etiqueta : %1. Peso Liquido: %2, Gravada com Sucesso")
                                     .arg(p.codigoLido.trimmed(), kgDuasCasas(liquido, false));
            if (aposGravar) {
                // Captured by value so the callback gets the values of this return even after the
                // function has returned.
                const ResultadoRetorno copia = resultado;
                db::aposConfirmar(c, [aposGravar, copia] { aposGravar(copia); });
            }
        });
    } catch (const Recusa& r) {
        return r.resultado;
    } catch (const ErroBanco& e) {
        // PostgreSQL's `lock_not_available` (`55P03`, raised by the `lock_timeout` above) and
        // `deadlock_detected` (`40P01`) mean another terminal holds the row.
        if (e.sqlState() == QLatin1String("55P03") || e.sqlState() == QLatin1String("40P01"))
            return recusa(tr("O registro está em uso por outro terminal. Tente novamente."));
        throw;
    }
    // Reached only when the transaction callback finished without throwing.
    return resultado;
}

} // namespace vorta::retorno
