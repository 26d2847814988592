/*
 * Checks box labels and traceability piece labels read on the deboning weighing screen against the
 * stock database, and moves an accepted label into the screen state. Each check builds a
 * RecusaLeitura or an EtiquetaAceita, with the text, font size, sounds and kind of clearing the
 * screen applies. etiquetaCaixa runs the box-label checks in a fixed order and stops at the first
 * refusal. validarEtiquetaCaixa and revalidarEtiqueta are its reading and revalidation entry
 * points. lerEtiquetaCaixaOuPeca routes a code to the box or the traceability reading. The
 * loaders, the two state helpers and the supporting checks (order lookup, slaughter date,
 * procedence, raw material) are called from here and from the screen, each against the connection
 * name it is given.
 */
#include "ValidacaoEtiqueta.h"

#include "RegrasDestino.h"

#include "Query.h"

#include <QCoreApplication>

namespace vorta::pesagem {

namespace {

// These free functions have no QObject of their own, so their texts are translated under the fixed
// context "ValidacaoEtiqueta".
QString tr(const char* s) { return QCoreApplication::translate("ValidacaoEtiqueta", s); }

// Line break and double quote used to assemble the messages: operator-facing values are wrapped in
// quotes, and a second sentence goes on its own line.
const QChar quebra = QLatin1Char('\n');
const QChar aspas = QLatin1Char('"');

// An invalid date formats as an empty string, so a message about a missing date shows nothing
// where the date would be, e.g. "vencida ()".
QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Reads a column of the query's current row by its name; the columns are passed as the lowercase
// aliases of the statements in this file.
qint64 inteiro(db::Query& q, const char* coluna) { return q.fieldByName(QString::fromLatin1(coluna)).asInteger(); }
QString texto(db::Query& q, const char* coluna) { return q.fieldByName(QString::fromLatin1(coluna)).asString(); }
QDate dataDe(db::Query& q, const char* coluna)
{
    // A null column gives an invalid QDate, so callers can test isValid() for "no date" and do not
    // depend on what asDate returns for null.
    const db::Campo c = q.fieldByName(QString::fromLatin1(coluna));
    return c.isNull() ? QDate() : c.asDate();
}

// A message-form refusal. The form plays the error sound when shown; the
// screen's own error sound comes on top unless the step leaves it out.
RecusaLeitura mensagem(QString t, int fonte, LimpezaRecusa limpeza = LimpezaRecusa::Rejeicao, bool tocarSom = true)
{
    RecusaLeitura r;
    r.texto = std::move(t);
    r.tamanhoFonte = fonte;
    r.limpeza = limpeza;
    // Worked example: the default Rejeicao with tocarSom gives 1 + 1 = 2 sounds; Manipulador
    // always gives 1; tocarSom false gives 1. The rack reading plays the screen's error sound on
    // top of the form only when sons > 1.
    r.sons = 1 + ((tocarSom && limpeza != LimpezaRecusa::Manipulador) ? 1 : 0);
    // Only the short clearing leaves v_erro unset; every other clearing marks the reading as an
    // error.
    r.vErro = limpeza != LimpezaRecusa::Curta;
    return r;
}

// A ResultadoLeitura carries exactly one of the two: recusado fills the refusal and leaves the
// label empty, aceito does the reverse, so ok() tells which to dereference.
ResultadoLeitura recusado(RecusaLeitura r) { return ResultadoLeitura{std::nullopt, std::move(r)}; }
ResultadoLeitura aceito(EtiquetaAceita a) { return ResultadoLeitura{std::move(a), std::nullopt}; }

// With reclassification on, a product the operator typed wins over the label's product.
// Whitespace-only input counts as nothing typed, but typed text is returned untrimmed, e.g. " 123"
// stays " 123" while "  " falls back to the label's code.
QString manterProduto(const FatosLeitura& f, const QString& produtoEtiqueta)
{
    if (f.reclassificaProduto && !f.produtoInformado.trimmed().isEmpty())
        return f.produtoInformado;
    return produtoEtiqueta;
}

// Both reader modes count as a reading; the manual modes do not.
bool modoLeitura(int modo) { return modo == ModoLeitor || modo == ModoLeitorBalanca; }

// ---- statements ---------------------------------------------------------------

// The stock label as read: the newest live row of the number in a stock
// room of the company; cancelled, shipped and reserved rows are not stock.
// By the box number (the newest live row), or by one row's id.
QStringList sqlEtiqueta(bool porId = false)
{
    // Both forms join the stockroom on the company, so a label in another company's stockroom is
    // never found. Weight comes in grams rounded, e.g. 12.3456 kg gives 12346. Quantity is 1
    // unless the product counts shipped quantity. The filter leaves only expedido = 0, so the
    // ordering effectively picks the highest id: the newest live row.
    QStringList s{
        QStringLiteral("SELECT l.id_lote_entrada, l.numero_caixa, l.sequencial_produto,"),
        QStringLiteral("       CAST(ROUND(coalesce(l.peso, 0) * 1000) AS bigint) AS peso_g,"),
        QStringLiteral("       CASE WHEN p.apuracao_quantidade_expedida = 1 THEN coalesce(l.quantidade, 1) ELSE 1 END AS quantidade,"),
        QStringLiteral("       l.codigo_almoxarifado, l.id_endereco_almoxarifado, l.especie_movimento,"),
        QStringLiteral("       coalesce(l.liberado, 0) AS liberado, l.id_rastreio_origem, l.codigo_sif, l.data_validade,"),
        QStringLiteral("       l.data_abate, coalesce(l.bloqueado, 0) AS bloqueado,"),
        QStringLiteral("       CASE WHEN l.id_item_tabela_pcp IS NULL THEN 0 ELSE 1 END AS tem_item_tabela,"),
        QStringLiteral("       CASE WHEN l.id_item_recepcao_produto IS NULL THEN 0 ELSE 1 END AS tem_item_recepcao,"),
        QStringLiteral("       irp.id_recepcao_produto, l.id_gancheira, pa.id_pallet,"),
        QStringLiteral("       coalesce(pa.desmontar_automatico, 0) AS desmontar_automatico, q.id_quarteio,"),
        QStringLiteral("       p.apuracao_quantidade_expedida, p.tipo_classificacao, p.codigo_produto,"),
        QStringLiteral("       p.descricao AS desc_produto, p.forma_movimentacao, p.movimentacao_producao,"),
        QStringLiteral("       CASE WHEN irp.sequencial_produto_origem IS NULL THEN 0 ELSE 1 END AS produto_composto"),
        QStringLiteral("  FROM vorta_pcp.lote_entrada l"),
        QStringLiteral("  JOIN vorta_ven.produto p ON p.sequencial_produto = l.sequencial_produto"),
        QStringLiteral("  JOIN vorta_mat.almoxarifado a ON a.codigo_almoxarifado = l.codigo_almoxarifado"),
        QStringLiteral("                               AND a.codigo_empresa = :codigo_empresa"),
        QStringLiteral("  LEFT JOIN vorta_ven.item_recepcao_produto irp ON irp.id_item_recepcao_produto = l.id_item_recepcao_produto"),
        QStringLiteral("  LEFT JOIN vorta_pcp.quarteio q ON q.id_lote_entrada = l.id_lote_entrada"),
        QStringLiteral("  LEFT JOIN vorta_pcp.pallet pa ON pa.id_pallet = l.id_pallet"),
        porId ? QStringLiteral(" WHERE l.id_lote_entrada = :id_lote_entrada")
              : QStringLiteral(" WHERE l.numero_caixa = :numero_caixa"),
        QStringLiteral("   AND coalesce(l.cancelado, 0) = 0 AND l.expedido = 0 AND l.id_item_pedido_lote IS NULL"),
        QStringLiteral(" ORDER BY l.expedido, l.id_lote_entrada DESC"),
        QStringLiteral(" LIMIT 1"),
    };
    return s;
}

// Binds each (name, value) pair by name, so every name given must be a parameter of the statement.
// Returns true when the statement yields at least one row; the row's content is never read.
bool existe(const QString& conexao, const QStringList& sql,
            const QList<QPair<QString, QVariant>>& valores)
{
    db::Query q(conexao);
    q.setSql(sql);
    for (const auto& [nome, valor] : valores)
        q.paramByName(nome).setValue(valor);
    q.open();
    return !q.isEmpty();
}

QDate dataServidor(const QString& conexao)
{
    // The database server's date, not the workstation clock, so expiry is judged by the same day
    // on every terminal.
    db::Query q(conexao);
    q.setSql(QStringLiteral("SELECT vorta.sysdate()::date AS hoje"));
    q.open();
    return dataDe(q, "hoje");
}

QString sifDaOrdem(const FatosLeitura& f, const QString& conexao)
{
    // With no order selected (id 0), or no row for the order and line table pair, the SIF is empty
    // and the SIF check is skipped.
    if (f.idOrdemProducao == 0)
        return {};
    db::Query q(conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT lmp.sif AS codigo_sif"),
        QStringLiteral("  FROM vorta_pcp.ordem_producao lmp"),
        QStringLiteral("  JOIN vorta_pcp.tabela_pcp op ON op.id_tabela_pcp = lmp.id_tabela_pcp"),
        QStringLiteral(" WHERE lmp.id_ordem_producao = :id_ordem_producao AND op.id_tabela_pcp = :id_tabela_pcp"),
    });
    q.paramByName(QStringLiteral("id_ordem_producao")).setAsInteger(f.idOrdemProducao);
    q.paramByName(QStringLiteral("id_tabela_pcp")).setAsInteger(f.idTabelaPcpLinha);
    q.open();
    return q.isEmpty() ? QString() : texto(q, "codigo_sif").trimmed();
}

// A label of another inspection service than the order's raw-material lot
// (box labels and R codes alike).
std::optional<RecusaLeitura> recusaSifDaOrdem(const FatosLeitura& f, const std::optional<EtiquetaEstoque>& e,
                                             const QString& conexao)
{
    // Skipped when either side has no SIF or both match after trimming, e.g. order "1234" and
    // label " 1234 " pass. Skipped too when no label was found, which 8.9 refuses later.
    const QString sifOrdem = sifDaOrdem(f, conexao);
    if (sifOrdem.isEmpty() || !e || e->codigoSif.trimmed().isEmpty() || e->codigoSif.trimmed() == sifOrdem)
        return std::nullopt;
    RecusaLeitura r = mensagem(tr("Não é permitido gravar o SIF %1!").arg(e->codigoSif.trimmed()) + quebra
                                   + tr("O lote de Matéria-Prima %1, da Ordem de Produção %2 pertence ao SIF %3!")
                                         .arg(f.idOrdemProducao)
                                         .arg(f.idTabelaPcpLinha)
                                         .arg(sifOrdem),
                               25, LimpezaRecusa::Sinalizadores);
    // Also raises the USB reader's error flag on the screen, besides the message.
    r.erroUSB = true;
    return r;
}

// The blocking history's message, newest block first; none without history.
std::optional<QString> mensagemBloqueio(qint64 idLoteEntrada, bool pallet, const QString& conexao)
{
    // Only the newest block entry is used (data DESC, LIMIT 1). A pallet reading takes that
    // entry's pallet column, any other reading its plain one.
    db::Query q(conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT mensagem_erro, mensagem_erro_pallet"),
        QStringLiteral("  FROM vorta_pcp.v_hist_bloqueio_lote_entrada"),
        QStringLiteral(" WHERE id_lote_entrada = :id_lote_entrada"),
        QStringLiteral(" ORDER BY data DESC"),
        QStringLiteral(" LIMIT 1"),
    });
    q.paramByName(QStringLiteral("id_lote_entrada")).setAsInteger(idLoteEntrada);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // The column's text is returned as it is, so a history row always replaces the fixed text,
    // whatever its message holds.
    return texto(q, pallet ? "mensagem_erro_pallet" : "mensagem_erro");
}

// Expiry and blocking of a label (the box label step's and the box/piece
// step's), with the pallet texts while a pallet is read.
std::optional<RecusaLeitura> validadeEBloqueio(const EtiquetaEstoque& e, const FatosLeitura& f, bool textoPallet,
                                               LimpezaRecusa limpeza, const QString& conexao)
{
    // Expiry is tested before blocking, so a label both expired and blocked shows only the expiry.
    // The comparison is strict: a label whose validity is today still passes, one that expired
    // yesterday is refused.
    if (f.bloqueiaMateriaPrimaVencida && e.dataValidade.isValid() && dataServidor(conexao) > e.dataValidade) {
        const QString t = textoPallet
            ? tr("Operação não permitida! Produto com data validade vencida (%1) dentro deste Pallet! Verifique!")
            : tr("Operação não permitida! Produto com data validade vencida (%1)! Verifique!");
        return mensagem(t.arg(data(e.dataValidade)), 20, limpeza);
    }
    // A blocked label without block history gets the fixed text, which names a pallet whatever is
    // being read.
    if (e.bloqueado) {
        const std::optional<QString> h = mensagemBloqueio(e.idLoteEntrada, textoPallet, conexao);
        return mensagem(h ? *h
                          : tr("Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio "
                               "Produção dentro deste Pallet! Verifique!"),
                        20, limpeza);
    }
    return std::nullopt;
}

// Inner joins throughout: a label with no reception item, or whose item has no tracked reception,
// gives an empty type.
QString tipoRecepcao(qint64 idLoteEntrada, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT re.tipo_recepcao"),
        QStringLiteral("  FROM vorta_pcp.lote_entrada e"),
        QStringLiteral("  JOIN vorta_ven.item_recepcao_produto i ON i.id_item_recepcao_produto = e.id_item_recepcao_produto"),
        QStringLiteral("  JOIN vorta_pcp.recepcao_item_rastreado r ON r.id_item_recepcao_produto = i.id_item_recepcao_produto"),
        QStringLiteral("  JOIN vorta_ven.recepcao_produto re ON re.id_recepcao_produto = i.id_recepcao_produto"),
        QStringLiteral(" WHERE e.id_lote_entrada = :p_id_lote_entrada"),
        QStringLiteral(" LIMIT 1"),
    });
    q.paramByName(QStringLiteral("p_id_lote_entrada")).setAsInteger(idLoteEntrada);
    q.open();
    return q.isEmpty() ? QString() : texto(q, "tipo_recepcao");
}

bool quarteioAutomatico(const QString& codigoProduto, const QString& conexao)
{
    // With no product code, or with the config row's gerar_estoque_abate not 'X' (the cross join
    // then yields no row), automatic quartering counts as off.
    if (codigoProduto.isEmpty())
        return false;
    db::Query q(conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT pkg_regra_quarteio_automatico.produto_quarteio_automatico(p.sequencial_produto) AS qa"),
        QStringLiteral("  FROM vorta_ven.produto p, vorta.config_vorta c"),
        QStringLiteral(" WHERE p.codigo_produto = :codigo_produto AND c.gerar_estoque_abate = 'X'"),
    });
    q.paramByName(QStringLiteral("codigo_produto")).setAsString(codigoProduto);
    q.open();
    return !q.isEmpty() && inteiro(q, "qa") == 1;
}

// The message of a destination refusal, with the sounds it plays.
RecusaLeitura recusaDestino(const ResultadoDestino& d)
{
    // Carriage returns become line breaks for the message form. Sounds: a non-dialog refusal
    // counts 1 and the error sound adds 1, e.g. non-dialog with error sound gives 2, dialog
    // without it gives 0.
    RecusaLeitura r;
    r.texto = d.mensagem;
    r.texto.replace(QLatin1Char('\r'), quebra);
    r.tamanhoFonte = d.tamanhoFonte;
    r.sons = (d.dialogo ? 0 : 1) + (d.somErro ? 1 : 0);
    r.limpeza = LimpezaRecusa::Sinalizadores;
    return r;
}

// ---- the box label ----------------------------------------------------------

enum class Passo { Leitura, Revalidacao };

// The box-label checks, each returning at its first failure, so their order decides which message
// the operator sees. Revalidacao skips the rack (8.2), tracking (8.5), expiry/block (8.11) and
// reception (8.12) checks, does not adjust the pieces and asks for no action afterwards. A
// non-zero idLoteEntrada pins the row instead of looking up the newest one by number.
ResultadoLeitura etiquetaCaixa(const QString& codigo, const FatosLeitura& f, Passo passo, const QString& conexao,
                               qint64 idLoteEntrada = 0)
{
    const bool leitura = passo == Passo::Leitura;
    // The cleaned code is used throughout, for extraction and for the piece type alike.
    const QString codigoLimpo = limparCodigo(codigo);

    // 8.1 / 8.3: one extraction; nothing is looked up by a code that does
    // not decode.
    const Resultado<QString> numero = numeroCaixaDoCodigo(codigoLimpo, f.codigoEmpresa, conexao);
    // A code whose box number does not extract is refused before any stock lookup, with its own
    // fixed text rather than the extractor's.
    if (!numero)
        return recusado(mensagem(tr("Código de Barras Inválido!"), 24));
    // The piece type depends on the code and on the entry mode, and goes into the accepted label
    // unchanged unless a traceability reading overrides it.
    const int tipoPeca = tipoPecaEtiquetaCaixa(codigoLimpo, f.modoEntrada);

    // A rack or pallet run holds its listed row locked: that row is the one
    // checked and recorded, not the newest row another label shares the
    // number with.
    const std::optional<EtiquetaEstoque> e = idLoteEntrada != 0
        ? carregarEtiquetaPorId(idLoteEntrada, f.codigoEmpresa, conexao)
        : carregarEtiqueta(*numero, f.codigoEmpresa, conexao);

    // 8.2: the rack of this very row, not of any row sharing the number.
    if (leitura && !f.lendoGancheira && e && e->idGancheira != 0)
        return recusado(mensagem(tr("Operação não permitida.") + quebra
                                     + tr(" A Etiqueta lida pertence à Gancheira %1 !").arg(e->idGancheira),
                                 24));
    // 8.4
    if (e && e->especieMovimento == QLatin1String("DEV") && e->liberado == 0)
        return recusado(mensagem(tr("Operação não permitida! Esta etiqueta é de origem ") + aspas + tr("Devolução")
                                     + aspas
                                     + tr(" e a mesma encontra-se em aberto! É necessário concluir a Devolução para "
                                          "efetuar a saida desta etiqueta!"),
                                 20, LimpezaRecusa::Manipulador));
    // 8.5
    if (leitura && e && f.idOrdemProducao != 0 && f.idRecepcaoItemRastreado != 0
        && f.idRecepcaoItemRastreado != e->idRastreioOrigem)
        return recusado(mensagem(tr("Operação não permitida! Rastreio da Ordem de Produção esta divergente do "
                                    "rastreio da etiqueta Lida ( %1 ) !")
                                     .arg(e->idRastreioOrigem),
                                 20, LimpezaRecusa::Manipulador));
    // 8.6
    if (f.utilizaQuebraFrio && f.modoEntrada == ModoLeitor && e && e->idQuarteio != 0 && f.versaoControleEstoque == 1)
        return recusado(mensagem(tr("Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!"), 18));
    // 8.7
    if (auto r = recusaSifDaOrdem(f, e, conexao))
        return recusado(*r);
    // 8.9
    if (!e)
        return recusado(mensagem(tr("Etiqueta Inexistente!"), 24));
    // 8.10
    if (existe(conexao,
               {QStringLiteral("SELECT 1 FROM vorta_pec.pesagem_desossa WHERE id_lote_entrada = :id_lote_entrada LIMIT 1")},
               {{QStringLiteral("id_lote_entrada"), e->idLoteEntrada}}))
        return recusado(mensagem(tr("Etiqueta já lida na Desossa!"), 24));
    // 8.11
    if (leitura) {
        // In the reading step only. While a pallet is read the pallet wording is used; the
        // clearing is the ordinary rejection.
        if (auto r = validadeEBloqueio(*e, f, f.lendoPallet, LimpezaRecusa::Rejeicao, conexao))
            return recusado(*r);
    }
    // 8.12
    if (leitura && f.idRecepcaoProduto != 0 && e->idRecepcaoProduto != f.idRecepcaoProduto) {
        // Applies only when the line was opened for a reception. Example: line reception 55 and
        // label reception 0 gives the second text; label 40 gives the first, with 40 and 55.
        const QString t = e->idRecepcaoProduto != 0
            ? tr("Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima Informada está com à ( %2) ")
                  .arg(e->idRecepcaoProduto)
                  .arg(f.idRecepcaoProduto)
            : tr("Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( %1) ")
                  .arg(f.idRecepcaoProduto);
        // Reception refusals use a small font (12), unlike the 20 or 24 of most box-label
        // refusals.
        return recusado(mensagem(t, 12));
    }

    // From here the label has passed the checks that need only its stock row; the fields below are
    // copied from that row.
    EtiquetaAceita a;
    a.codBarra = *numero;
    a.tipoPeca = tipoPeca;
    a.apuracaoQuantidadeExpedida = e->apuracaoQuantidadeExpedida;
    a.tipoClassificacao = e->tipoClassificacao;
    a.produtoComposto = e->produtoComposto;
    a.idLoteEntrada = e->idLoteEntrada;
    a.idEnderecoAlmoxarifado = e->idEnderecoAlmoxarifado;
    // The product follows manterProduto: the typed product under reclassification, else the
    // label's own.
    a.produto = manterProduto(f, e->codigoProduto);
    a.descricaoProduto = e->descricaoProduto;
    // Piece adjustment only when reading; the screen then sets the rack spin box from pecas,
    // clamped to its range.
    a.ajustaPecas = leitura;
    a.pecas = e->quantidade;
    // The pallet to dismantle is only set when the label's pallet is marked for automatic
    // dismantling; otherwise it stays at its default.
    if (e->desmontarAutomatico)
        a.desmontarPallet = e->idPallet;
    // Revalidation asks for nothing afterwards. Reader-and-scale mode opens the weighing so the
    // scale gives the weight. Every other reading mode confirms straight away with the label's
    // weight.
    const AcaoAposLeitura acao = !leitura ? AcaoAposLeitura::Nenhuma
        : f.modoEntrada == ModoLeitorBalanca ? AcaoAposLeitura::AbrirPesagem
                                             : AcaoAposLeitura::Confirmar;
    // In reader-and-scale mode the label's weight is left out, since the scale will weigh the
    // piece.
    if (f.modoEntrada != ModoLeitorBalanca)
        a.pesoGramas = e->pesoGramas;

    // 8.13
    if (f.operacao == QLatin1String("R") || f.vFormaMovimentacao == QLatin1String("S")
        || (e->temItemTabelaPcp && e->temItemRecepcao)) {
        // 8.13: with operation "R", forma "S", or a row tied to both a PCP item and a reception
        // item, the label is accepted here. The carcass, weight, raw-material, piece-count,
        // product and slaughter checks below never run for it.
        a.direta = true;
        a.acao = acao;
        return aceito(a);
    }

    // 8.14: the carcass of the row just read, by its id.
    {
        // Left joins keep the row even with no quartering or lot parameter, the coalesces turning
        // those into zeros. The order prefers a quartering with no reversal date, then the newest.
        // The query is empty only if the stock row itself is gone.
        db::Query q(conexao);
        q.setSql(QStringList{
            QStringLiteral("SELECT l.id_lote_entrada, coalesce(q.id_carcaca_pesagem, 0) AS id_carcaca_pesagem,"),
            QStringLiteral("       coalesce(q.banda, 0) AS banda, coalesce(p.sobra_producao, 0) AS sobra_producao"),
            QStringLiteral("  FROM vorta_pcp.lote_entrada l"),
            QStringLiteral("  LEFT JOIN vorta_pcp.quarteio q ON q.id_lote_entrada = l.id_lote_entrada"),
            QStringLiteral("  LEFT JOIN vorta_pcp.parametro_lote p ON p.id_parametro_lote = l.id_parametro_lote"),
            QStringLiteral(" WHERE l.id_lote_entrada = :id_lote_entrada"),
            QStringLiteral(" ORDER BY q.data_estorno NULLS FIRST, q.id_quarteio DESC"),
            QStringLiteral(" LIMIT 1"),
        });
        q.paramByName(QStringLiteral("id_lote_entrada")).setAsInteger(e->idLoteEntrada);
        q.open();
        if (q.isEmpty())
            return recusado(mensagem(tr("A Etiqueta lida não foi localizada no sistema!"), 24));
        // Carcass, side and production-leftover flag of the row; all zero for a label that was
        // never quartered.
        a.idCarcacaPesagem = inteiro(q, "id_carcaca_pesagem");
        a.banda = int(inteiro(q, "banda"));
        a.sobraProducao = int(inteiro(q, "sobra_producao"));
    }
    // 8.15: flags only, the message's own sound.
    if (e->pesoGramas <= 0) {
        // 8.15: a label of zero or negative weight is refused with only the flags cleared and
        // without the screen's extra sound (tocarSom false, so sons is 1).
        RecusaLeitura r = mensagem(tr("Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!"), 20,
                                   LimpezaRecusa::Sinalizadores, false);
        return recusado(r);
    }
    // 8.16
    if (f.versaoControleEstoque == 2) {
        // Stock control version 2 only: the product must be raw material of an active order of the
        // line and date, and its leftover kind must match the order's.
        if (!materiaPrimaDeOrdemAtiva(a.produto, f, conexao)) {
            RecusaLeitura r = mensagem(tr("Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP "
                                          "Ativas! Verifique!"),
                                       20);
            // Sends focus back to the product field so the operator can correct the product.
            r.focoProduto = true;
            return recusado(r);
        }
        // The two leftover checks cover both mismatches. Example: the order demands leftover and
        // the label's flag is 0, giving the first message; the order does not demand it and the
        // flag is 1, giving the second.
        const bool exige = ordemExigeSobra(a.produto, f, conexao);
        const QString mp = e->codigoProduto + e->descricaoProduto;
        if (exige && a.sobraProducao != 1)
            return recusado(mensagem(tr("Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2 precisa "
                                        "ser do tipo sobra de produção!")
                                         .arg(f.idTabelaPcp)
                                         .arg(mp),
                                     20));
        // Both texts name the order by idTabelaPcp and the raw material by code and description
        // joined as they are.
        if (!exige && a.sobraProducao == 1)
            return recusado(mensagem(tr("Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 "
                                        "foi indicado que a Materia-Prima %2 deve ser de produção normal!")
                                         .arg(f.idTabelaPcp)
                                         .arg(mp),
                                     20));
    }
    // 8.17
    if (f.pecasMaximaGancheira && e->quantidade > *f.pecasMaximaGancheira)
        return recusado(mensagem(tr("Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a "
                                    "Quantidade Máxima Configurada nos Parâmetros da Produção."),
                                 20));
    // 8.18
    if (a.produto.trimmed().isEmpty()) {
        // An empty product is refused with a plain information box, only the flags cleared, and
        // the focus on the product field.
        RecusaLeitura r;
        r.texto = tr("É necessário informar o produto!");
        r.face = FaceRecusa::Informacao;
        r.limpeza = LimpezaRecusa::Sinalizadores;
        r.focoProduto = true;
        return recusado(r);
    }
    // 8.19
    a.tipoRecepcao = tipoRecepcao(e->idLoteEntrada, conexao);
    // A reception of type "R" has no carcass, so the id is set to 1 only to enter 8.20. The
    // registry is then looked up by the row alone (carcass 0), and the id is set back to 0
    // afterwards.
    const bool recepcaoR = a.tipoRecepcao == QLatin1String("R");
    if (recepcaoR)
        a.idCarcacaPesagem = 1;
    // 8.20
    if (a.idCarcacaPesagem != 0) {
        // The side goes as a letter: banda 2 gives "B", any other value gives "A".
        const std::optional<RegistroAbateDestino> reg = carregarRegistroAbate(
            recepcaoR ? 0 : a.idCarcacaPesagem, std::optional<qint64>(e->idLoteEntrada),
            a.banda == 2 ? QStringLiteral("B") : QStringLiteral("A"), conexao);
        // Species, typing, quality, registry and age range come from the slaughter registry when
        // one is found. Without one they keep their defaults and the label is still accepted.
        if (reg) {
            a.idEspecie = reg->id_especie;
            a.idTipificacao = reg->id_tipificacao;
            a.idQualidade = reg->id_qualidade;
            a.idRegistroAbate = reg->id_registro_abate;
            a.minimoMesesCronologia = reg->idade_minima;
            a.maximoMesesCronologia = reg->idade_maxima;
            // Different slaughter dates refuse only when both dates are valid and the order
            // demands the same date (exigeMesmaDataAbate).
            if (f.dataAbateOrdem.isValid() && reg->data_abate.isValid() && reg->data_abate != f.dataAbateOrdem
                && exigeMesmaDataAbate(f, conexao))
                return recusado(mensagem(
                    tr("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!").arg(data(reg->data_abate)),
                    15));
        }
        if (recepcaoR)
            a.idCarcacaPesagem = 0;
    }
    // 8.21
    a.acao = acao;
    // 8.21: accepted, with the action chosen above, after every check of the reading or
    // revalidation step.
    return aceito(a);
}

} // namespace

// ---- loaders ------------------------------------------------------------------

namespace {

// Declared ahead so that both loaders can share it; its body follows them in the same unnamed
// namespace.
std::optional<EtiquetaEstoque> etiquetaDe(db::Query& q);

} // namespace

// The newest live row with this box number in the company's stockrooms; nullopt when there is
// none.
std::optional<EtiquetaEstoque> carregarEtiqueta(const QString& numeroCaixa, qint64 codigoEmpresa,
                                                const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sqlEtiqueta());
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(codigoEmpresa);
    q.paramByName(QStringLiteral("numero_caixa")).setAsString(numeroCaixa);
    q.open();
    return etiquetaDe(q);
}

// By id, but still filtered by company and by the live conditions, so a row that was cancelled,
// shipped or reserved since it was listed loads as nullopt.
std::optional<EtiquetaEstoque> carregarEtiquetaPorId(qint64 idLoteEntrada, qint64 codigoEmpresa,
                                                     const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sqlEtiqueta(true));
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(codigoEmpresa);
    q.paramByName(QStringLiteral("id_lote_entrada")).setAsInteger(idLoteEntrada);
    q.open();
    return etiquetaDe(q);
}

namespace {

std::optional<EtiquetaEstoque> etiquetaDe(db::Query& q)
{
    // Maps the current row. The flag columns count as true only when they read exactly 1.
    if (q.isEmpty())
        return std::nullopt;
    EtiquetaEstoque e;
    e.idLoteEntrada = inteiro(q, "id_lote_entrada");
    e.numeroCaixa = texto(q, "numero_caixa");
    e.sequencialProduto = inteiro(q, "sequencial_produto");
    e.codigoProduto = texto(q, "codigo_produto");
    e.descricaoProduto = texto(q, "desc_produto");
    e.pesoGramas = inteiro(q, "peso_g");
    e.quantidade = inteiro(q, "quantidade");
    e.codigoAlmoxarifado = inteiro(q, "codigo_almoxarifado");
    e.idEnderecoAlmoxarifado = inteiro(q, "id_endereco_almoxarifado");
    e.especieMovimento = texto(q, "especie_movimento");
    e.liberado = int(inteiro(q, "liberado"));
    e.idRastreioOrigem = inteiro(q, "id_rastreio_origem");
    e.codigoSif = texto(q, "codigo_sif");
    e.dataValidade = dataDe(q, "data_validade");
    e.dataAbate = dataDe(q, "data_abate");
    e.bloqueado = inteiro(q, "bloqueado") == 1;
    e.temItemTabelaPcp = inteiro(q, "tem_item_tabela") == 1;
    e.temItemRecepcao = inteiro(q, "tem_item_recepcao") == 1;
    e.idRecepcaoProduto = inteiro(q, "id_recepcao_produto");
    e.idGancheira = inteiro(q, "id_gancheira");
    e.idPallet = inteiro(q, "id_pallet");
    e.desmontarAutomatico = inteiro(q, "desmontar_automatico") == 1;
    e.idQuarteio = inteiro(q, "id_quarteio");
    e.apuracaoQuantidadeExpedida = int(inteiro(q, "apuracao_quantidade_expedida"));
    e.tipoClassificacao = texto(q, "tipo_classificacao");
    e.produtoComposto = inteiro(q, "produto_composto") == 1;
    e.formaMovimentacao = texto(q, "forma_movimentacao");
    e.movimentacaoProducao = texto(q, "movimentacao_producao");
    return e;
}

} // namespace

// The layout is keyed by the code's length. Example: a code of 20 characters looks up the header
// whose campo_chave is 20. With no header the layout comes back default-built.
LayoutCodigoBarras carregarLayoutCodigoBarras(qint64 comprimento, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT p.campo_chave, i.coluna_relacionada, i.posicao, i.qtd_digitos"),
        QStringLiteral("  FROM vorta_pcp.parametro_codigo_barras p"),
        QStringLiteral("  LEFT JOIN vorta_pcp.item_parametro_codigo_barras i"),
        QStringLiteral("         ON i.id_parametro_codigo_barras = p.id_parametro_codigo_barras"),
        QStringLiteral(" WHERE p.campo_chave = :campo_chave"),
    });
    q.paramByName(QStringLiteral("campo_chave")).setAsInteger(comprimento);
    q.open();
    LayoutCodigoBarras l;
    // The left join gives one row per item, or one row with null item columns for a header without
    // items. Only NUMERO_CAIXA and CODIGO_FABRICA are kept, after trimming and uppercasing; a
    // repeated column keeps its last row.
    for (q.first(); !q.eof(); q.next()) {
        l.campoChave = inteiro(q, "campo_chave");
        const QString coluna = texto(q, "coluna_relacionada").trimmed().toUpper();
        const ItemLayoutCodigoBarras item{inteiro(q, "posicao"), inteiro(q, "qtd_digitos")};
        if (coluna == QLatin1String("NUMERO_CAIXA"))
            l.numeroCaixa = item;
        else if (coluna == QLatin1String("CODIGO_FABRICA"))
            l.codigoFabrica = item;
    }
    return l;
}

bool imprimeEmpresa(qint64 codigoEmpresa, const QString& conexao)
{
    // True when the company's label-number parameters are marked to print the company; the
    // extractor gets this as a flag.
    return existe(conexao,
                  {QStringLiteral("SELECT 1 FROM vorta_pcp.parametro_numero_etiqueta"),
                   QStringLiteral(" WHERE codigo_empresa = :codigo_empresa AND imprime_empresa = 1")},
                  {{QStringLiteral("codigo_empresa"), codigoEmpresa}});
}

Resultado<QString> numeroCaixaDoCodigo(const QString& codigo, qint64 codigoEmpresa, const QString& conexao)
{
    // Cleaning comes first, so surrounding noise does not change the length that selects the
    // layout. An empty code is refused as Vazio without a query.
    const QString limpo = limparCodigo(codigo);
    if (limpo.isEmpty())
        return Resultado<QString>::recusado(recusaCodigoInvalido(MotivoRecusa::Vazio));
    return extrairNumeroCaixa(limpo, carregarLayoutCodigoBarras(limpo.size(), conexao),
                              imprimeEmpresa(codigoEmpresa, conexao));
}

// ---- the screen state ----------------------------------------------------------

void reiniciarEtiquetaLida(EstadoPesagem& s)
{
    // Clears what the previous label left: ids, side, age range and the pallet to dismantle.
    // CodBarra, tipo_peca and sobraProducao are not touched; aplicarEtiquetaAceita overwrites them
    // on acceptance.
    s.id_lote_entrada = 0;
    s.id_endereco_almoxarifado = 0;
    s.id_carcaca_pesagem = 0;
    s.id_registro_abate = 0;
    s.banda = 0;
    s.minimoMesesCronologia = 0;
    s.maximoMesesCronologia = 0;
    s.id_pallet_desmontar = 0;
    s.vLendoPallet = false;
}

void aplicarEtiquetaAceita(EstadoPesagem& s, const EtiquetaAceita& a)
{
    // The screen keeps its ids as double, so each id is converted on the way in.
    s.CodBarra = a.codBarra;
    s.id_lote_entrada = double(a.idLoteEntrada);
    s.id_endereco_almoxarifado = double(a.idEnderecoAlmoxarifado);
    s.id_carcaca_pesagem = double(a.idCarcacaPesagem);
    s.id_registro_abate = double(a.idRegistroAbate);
    s.banda = a.banda;
    s.sobraProducao = a.sobraProducao;
    s.minimoMesesCronologia = double(a.minimoMesesCronologia);
    s.maximoMesesCronologia = double(a.maximoMesesCronologia);
    s.tipo_peca = quint8(a.tipoPeca);
    s.v_apuracao_quantidade_expedida = a.apuracaoQuantidadeExpedida;
    s.v_tipo_classificacao = a.tipoClassificacao;
    s.LeuProdutoCompostoBalanca = a.produtoComposto;
    s.id_pallet_desmontar = a.desmontarPallet;
    // The traceability flag is only ever raised here, never lowered; clearing it is left to the
    // screen.
    if (a.rastreabilidade)
        s.LeuEtiquetaRastreabilidade = true;
    // An accepted label clears the error left by any earlier refusal.
    s.v_erro = false;
}

// ---- the readings -------------------------------------------------------------

ResultadoLeitura validarEtiquetaCaixa(const QString& codigo, const FatosLeitura& fatos, const QString& conexao,
                                      qint64 idLoteEntrada)
{
    // The reading step. A rack or pallet run passes the listed row's id so that very row is
    // checked; other callers pass 0 and get the newest row with the number.
    return etiquetaCaixa(codigo, fatos, Passo::Leitura, conexao, idLoteEntrada);
}

ResultadoLeitura revalidarEtiqueta(const QString& codigo, const FatosLeitura& fatos, const QString& conexao)
{
    // The revalidation step, always by box number.
    return etiquetaCaixa(codigo, fatos, Passo::Revalidacao, conexao);
}

ResultadoLeitura lerEtiquetaCaixaOuPeca(const QString& codigo, const FatosLeitura& f, const QString& conexao)
{
    // Extraction runs once here. A code with no box number leaves e empty and moves on, so the
    // step it routes to gives the refusal.
    const QString limpo = limparCodigo(codigo);
    // The one extraction; a code with no box number finds no label here and
    // is refused by its own step below.
    std::optional<EtiquetaEstoque> e;
    if (const Resultado<QString> numero = numeroCaixaDoCodigo(limpo, f.codigoEmpresa, conexao))
        e = carregarEtiqueta(*numero, f.codigoEmpresa, conexao);
    // With automatic quartering for the line's product, a code with no stock label may still go
    // on, and the later product check is skipped.
    const bool qa = quarteioAutomatico(f.codigoProdutoLinha, conexao);

    // No stock label refuses at once only in the reader modes and without automatic quartering;
    // manual entry still goes on to routing.
    if (!e && modoLeitura(f.modoEntrada) && !qa)
        return recusado(mensagem(tr("Etiqueta não localizada no estoque!"), 27, LimpezaRecusa::Curta));
    if (e) {
        // Expiry and blocking with the short clearing and the non-pallet wording.
        if (auto r = validadeEBloqueio(*e, f, false, LimpezaRecusa::Curta, conexao))
            return recusado(*r);
        db::Query q(conexao);
        q.setSql(QStringList{
            QStringLiteral("SELECT t.almoxarifado_devolucao, al.descricao, coalesce(al.devolucao, 0) AS devolucao"),
            QStringLiteral("  FROM vorta_ven.parametros t"),
            QStringLiteral("  LEFT JOIN vorta_mat.almoxarifado al ON al.codigo_almoxarifado = t.almoxarifado_devolucao"),
            QStringLiteral(" WHERE t.codigo_empresa = :codigo_empresa"),
        });
        q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(f.codigoEmpresa);
        q.open();
        if (!q.isEmpty()) {
            const qint64 devolucao = inteiro(q, "almoxarifado_devolucao");
            // A return stockroom of 0 means none is configured, so nothing is refused. Otherwise a
            // label sitting in it is refused while that stockroom is marked as a return stockroom.
            if (devolucao != 0 && e->codigoAlmoxarifado == devolucao && inteiro(q, "devolucao") == 1)
                return recusado(mensagem(tr("Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: ")
                                             + aspas + texto(q, "descricao") + aspas + QLatin1Char('.') + quebra
                                             + tr(" É Necessário Finalizar o Controle de Qualidade para Transferir "
                                                  "esta Etiqueta para o Almoxarifado de Produção!"),
                                         18, LimpezaRecusa::Curta));
        }
    }

    // Refuses a label whose product differs from the given one, unless no label was found or
    // reclassification is on. It marks the error and aborts the code even though its clearing is
    // the short one.
    const auto outroProduto = [&](const QString& produtoInformado) -> std::optional<RecusaLeitura> {
        if (!e || e->codigoProduto == produtoInformado || f.reclassificaProduto)
            return std::nullopt;
        RecusaLeitura r = mensagem(tr("Etiqueta não pertence ao produto selecionado! Etiqueta do produto %1 - %2")
                                       .arg(e->codigoProduto, e->descricaoProduto),
                                   18, LimpezaRecusa::Curta);
        r.vErro = true;
        r.abortar = true;
        return r;
    };

    // Version 1 checks the typed product against the label before routing. Other versions first
    // fill the product from the label (under manterProduto) so the routed step has one, and check
    // the accepted product afterwards.
    FatosLeitura g = f;
    if (f.versaoControleEstoque == 1) {
        if (auto r = outroProduto(f.produtoInformado))
            return recusado(*r);
    } else if (e) {
        g.produtoInformado = manterProduto(f, e->codigoProduto);
    }
    // The route depends on the cleaned code, the entry mode, the stock version and the order's
    // operation.
    const EtapaLeitura etapa = rotearCodigo(limpo, f.modoEntrada, f.versaoControleEstoque, f.operacao);
    if (etapa == EtapaLeitura::RastreabilidadeInvalida)
        return recusado(mensagem(tr("Etiqueta Inválida!"), 16, LimpezaRecusa::Curta));
    // The traceability step gets the copy with the product filled in, as does the box step.
    ResultadoLeitura x = etapa == EtapaLeitura::EtiquetaRastreabilidade ? validarEtiquetaRastreabilidade(limpo, g, conexao)
                                                                          : validarEtiquetaCaixa(limpo, g, conexao);
    // The product check after acceptance runs only outside version 1 and without automatic
    // quartering.
    if (x.ok() && f.versaoControleEstoque != 1 && !qa) {
        if (auto r = outroProduto(x.aceita->produto))
            return recusado(*r);
    }
    return x;
}

ResultadoLeitura validarEtiquetaRastreabilidade(const QString& codigo, const FatosLeitura& f, const QString& conexao)
{
    const QString limpo = limparCodigo(codigo);
    const bool leitor = modoLeitura(f.modoEntrada);
    // In the reader modes a piece code must be exactly 16 characters; anything else is refused
    // before decoding.
    if (leitor && limpo.size() != 16) {
        RecusaLeitura r = mensagem(tr("Etiqueta inválida!"), 27);
        return recusado(r);
    }
    // Decoded before the mode check, but its outcome is only looked at after it.
    const Resultado<CodigoRastreabilidade> c = decodificarRastreabilidade(limpo);

    // Since manual mode is never reader-and-scale, manual entry is always refused here. With the
    // label process on, only reader-and-scale passes. A plain reader reading goes to the
    // quartering branch below.
    if (f.processoEtiqueta || !leitor) {
        if (f.modoEntrada != ModoLeitorBalanca)
            return recusado(mensagem(tr("Operação não permitida!") + quebra
                                         + tr("Para ler etiqueta da Rastreabilidade é necessário informar a forma "
                                              "entrada ")
                                         + aspas + tr("Leitor e Balança") + aspas + QLatin1Char('!'),
                                     20));
    }
    // The decoder's own text and font are shown. The screen's extra sound is left out when the
    // code was empty or of the wrong shape (sons 1), and kept for other decode failures (sons 2).
    if (!c) {
        // A code that does not decode stops here, with the decoder's text:
        // nothing is looked up by a half-read record or side.
        const bool tamanho = c.recusa.motivo == MotivoRecusa::Formato || c.recusa.motivo == MotivoRecusa::Vazio;
        return recusado(mensagem(c.recusa.texto, c.recusa.tamanhoFonte, LimpezaRecusa::Rejeicao, !tamanho));
    }
    // 5.3: SIF of the label carrying this code, in either spelling.
    std::optional<EtiquetaEstoque> e = carregarEtiqueta(c->normalizado, f.codigoEmpresa, conexao);
    // The label may be stored under either spelling of the side; the second is tried only when the
    // first finds nothing.
    if (!e)
        e = carregarEtiqueta(c->comLetra, f.codigoEmpresa, conexao);
    // The SIF check runs in both branches, before the quartering lookup and before the piece
    // checks.
    if (auto r = recusaSifDaOrdem(f, e, conexao))
        return recusado(*r);

    // Plain reader reading: the piece's quartering gives the box number, and that box label is
    // checked instead of the piece.
    if (!(f.processoEtiqueta || !leitor)) {
        // 5.5: the quartering of the piece gives the box label to check.
        db::Query q(conexao);
        // Two ways in: the quartering of the registry, piece type and side, or a quartering of the
        // box number itself with no piece type. Either way only non-reversed quarterings and live
        // rows count, and only the first row is used.
        q.setSql(QStringList{
            QStringLiteral("SELECT s.numero_caixa AS codbarra, s.id_lote_entrada"),
            QStringLiteral("  FROM vorta_pcp.quarteio q"),
            QStringLiteral("  JOIN vorta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada"),
            QStringLiteral("  JOIN vorta_pcp.lote_entrada s ON s.numero_caixa = l.numero_caixa"),
            QStringLiteral("       AND s.expedido = 0 AND coalesce(s.cancelado, 0) = 0"),
            QStringLiteral(" WHERE q.data_estorno IS NULL AND q.id_registro_abate = :id_registro_abate"),
            QStringLiteral("   AND q.tipo_peca = :tipo_peca AND q.banda = :banda"),
            QStringLiteral("UNION ALL"),
            QStringLiteral("SELECT s.numero_caixa, s.id_lote_entrada"),
            QStringLiteral("  FROM vorta_pcp.quarteio q"),
            QStringLiteral("  JOIN vorta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada"),
            QStringLiteral("  JOIN vorta_pcp.lote_entrada s ON s.numero_caixa = l.numero_caixa"),
            QStringLiteral("       AND s.expedido = 0 AND coalesce(s.cancelado, 0) = 0"),
            QStringLiteral(" WHERE q.data_estorno IS NULL AND l.numero_caixa = :numero_caixa AND q.tipo_peca IS NULL"),
        });
        q.paramByName(QStringLiteral("id_registro_abate")).setAsInteger(c->idRegistroAbate);
        q.paramByName(QStringLiteral("tipo_peca")).setAsInteger(c->tipoPeca);
        q.paramByName(QStringLiteral("banda")).setAsInteger(c->banda);
        // The box-number branch matches the cleaned piece code itself against the stock number.
        q.paramByName(QStringLiteral("numero_caixa")).setAsString(limpo);
        q.open();
        if (q.isEmpty())
            return recusado(mensagem(tr("Operação não permitida!") + quebra
                                         + tr("Não foi gerado Quarteio para esta Etiqueta!"),
                                     20));
        // The box label is checked in the reading step, by number. When accepted it is marked as
        // traceability and carries the piece code's type in place of the box's.
        ResultadoLeitura x = validarEtiquetaCaixa(texto(q, "codbarra"), f, conexao);
        if (x.ok()) {
            x.aceita->rastreabilidade = true;
            x.aceita->tipoPeca = c->tipoPeca;
        }
        return x;
    }

    // 5.4.4: pieces already read, by the fixed flag columns only.
    const auto pecaLida = [&](int origem) {
        // The flag column comes from campoFlagPeca, never from the code, and is joined into the
        // statement; without a column for that side and origin, the piece counts as not read.
        const std::optional<QString> campo = campoFlagPeca(c->banda, origem);
        if (!campo)
            return false;
        return existe(conexao,
                      {QStringLiteral("SELECT 1 FROM vorta_pec.registro_abate r"),
                       QStringLiteral(" WHERE r.id_registro_abate = :id_registro_abate AND r.") + *campo
                           + QStringLiteral(" = 1")},
                      {{QStringLiteral("id_registro_abate"), c->idRegistroAbate}});
    };
    // The piece's own type is checked first. If the operator gave a product, each other reference
    // type of the families in that product's traceability composition is tried, stopping at the
    // first one already read.
    bool lida = pecaLida(c->tipoPeca);
    if (!lida && !f.produtoInformado.isEmpty()) {
        db::Query q(conexao);
        q.setSql(QStringList{
            QStringLiteral("SELECT DISTINCT f.referencia_rastreabilidade"),
            QStringLiteral("  FROM vorta_ven.produto pai"),
            QStringLiteral("  JOIN vorta_ven.composicao_rastreabilidade cr ON cr.sequencial_produto = pai.sequencial_produto"),
            QStringLiteral("  JOIN vorta_ven.produto filho ON filho.sequencial_produto = cr.sequencial_produto_filho"),
            QStringLiteral("  JOIN vorta_pcp.familia_materia_prima fm ON fm.codigo_material = filho.codigo_material"),
            QStringLiteral("  JOIN vorta_pcp.familia f ON f.id_familia = fm.id_familia"),
            QStringLiteral(" WHERE pai.codigo_produto = :codigo_produto"),
            QStringLiteral("   AND f.referencia_rastreabilidade IS NOT NULL AND f.referencia_rastreabilidade <> :referencia"),
        });
        q.paramByName(QStringLiteral("codigo_produto")).setAsString(f.produtoInformado);
        q.paramByName(QStringLiteral("referencia")).setAsInteger(c->tipoPeca);
        q.open();
        // The loop ends as soon as one reference is found read, so later ones are not queried.
        for (q.first(); !q.eof() && !lida; q.next())
            lida = pecaLida(int(inteiro(q, "referencia_rastreabilidade")));
    }
    // Refused if the piece itself or an equivalent piece of the composition was already flagged as
    // read on the registry.
    if (lida)
        return recusado(mensagem(tr("A Etiqueta já foi lida!"), 23));

    // 5.4.6: weighed under either spelling of the side.
    if (existe(conexao,
               {QStringLiteral("SELECT 1 FROM vorta_pec.pesagem_desossa"),
                QStringLiteral(" WHERE id_ordem_producao = :id_ordem_producao"),
                QStringLiteral("   AND etiqueta_rastreabilidade IN (:digito, :letra) LIMIT 1")},
               {{QStringLiteral("id_ordem_producao"), f.idOrdemProducao},
                {QStringLiteral("digito"), c->normalizado},
                {QStringLiteral("letra"), c->comLetra}}))
        return recusado(mensagem(tr("Etiqueta já Lida!"), 30));

    // 5.4.7
    db::Query r(conexao);
    // The slaughter registry of the piece, with its age range from the age table (zeros when there
    // is no age).
    r.setSql(QStringList{
        QStringLiteral("SELECT coalesce(r.id_carcaca_pesagem, 0) AS id_carcaca_pesagem, r.id_endereco_almoxarifado,"),
        QStringLiteral("       r.data_abate, r.id_especie, r.id_tipificacao, r.id_qualidade,"),
        QStringLiteral("       coalesce(i.meses_inicio, 0) AS idade_minima, coalesce(i.meses_fim, 0) AS idade_maxima"),
        QStringLiteral("  FROM vorta_pec.registro_abate r"),
        QStringLiteral("  LEFT JOIN vorta_pec.idade i ON i.id_idade = r.id_idade"),
        QStringLiteral(" WHERE r.id_registro_abate = :id_registro_abate"),
    });
    r.paramByName(QStringLiteral("id_registro_abate")).setAsInteger(c->idRegistroAbate);
    r.open();
    // A code that decodes to an unknown registry is refused with the registry id in the text.
    if (r.isEmpty())
        return recusado(mensagem(tr("Registro Abate (%1) não encontrado!").arg(c->idRegistroAbate), 20));

    // The accepted piece keeps the normalized spelling, the decoded registry, side and type, and
    // the product the operator gave; pieces are never adjusted for it.
    EtiquetaAceita a;
    a.codBarra = c->normalizado;
    a.rastreabilidade = true;
    a.idRegistroAbate = c->idRegistroAbate;
    a.banda = c->banda;
    a.tipoPeca = c->tipoPeca;
    a.idEnderecoAlmoxarifado = inteiro(r, "id_endereco_almoxarifado");
    a.minimoMesesCronologia = inteiro(r, "idade_minima");
    a.maximoMesesCronologia = inteiro(r, "idade_maxima");
    a.idEspecie = inteiro(r, "id_especie");
    a.idTipificacao = inteiro(r, "id_tipificacao");
    a.idQualidade = inteiro(r, "id_qualidade");
    a.produto = f.produtoInformado;
    a.ajustaPecas = false;
    if (e)
        a.idLoteEntrada = e->idLoteEntrada;

    // 5.4.8 / 5.4.9
    a.tipoRecepcao = e ? tipoRecepcao(e->idLoteEntrada, conexao) : QString();
    // No reception type found, or no stock label, gives "X".
    if (a.tipoRecepcao.isEmpty())
        a.tipoRecepcao = QStringLiteral("X");
    a.idCarcacaPesagem = inteiro(r, "id_carcaca_pesagem");
    // Receptions of type "R", "E" or "C" need no carcass weighing, so a zero carcass becomes 1 and
    // the piece passes. Example: carcass 0 and type "E" gives 1; carcass 0 and type "X" is refused
    // below.
    if (a.idCarcacaPesagem == 0
        && (a.tipoRecepcao == QLatin1String("R") || a.tipoRecepcao == QLatin1String("E")
            || a.tipoRecepcao == QLatin1String("C")))
        a.idCarcacaPesagem = 1;
    if (a.idCarcacaPesagem == 0)
        return recusado(mensagem(tr("Não foi encontrada a pesagem da carcaça para esta etiqueta lida!"), 20));

    // 5.4.10
    const QDate dataAbate = dataDe(r, "data_abate");
    // Only when the order has a slaughter date. An invalid registry date differs from any valid
    // order date, so a registry without a date is refused too.
    if (f.dataAbateOrdem.isValid() && dataAbate != f.dataAbateOrdem)
        return recusado(mensagem(tr("Operação não permitida!") + quebra + tr("Esta etiqueta pertence ao abate de ")
                                     + aspas + data(dataAbate) + aspas
                                     + tr(", diferente da data de abate informada no lote ") + aspas
                                     + data(f.dataAbateOrdem) + aspas + QLatin1Char('!'),
                                 20));

    // 5.4.11
    EntradaDestino d;
    // The side goes to the destination rules as its number in text, e.g. 2 as "2".
    d.id_ordem_producao = f.idOrdemProducao;
    d.banda = QString::number(c->banda);
    d.id_registro_abate = c->idRegistroAbate;
    d.id_carcaca_pesagem = a.idCarcacaPesagem;
    d.minimoMesesCronologia = a.minimoMesesCronologia;
    d.maximoMesesCronologia = a.maximoMesesCronologia;
    d.operacaoOrdem = f.operacao;
    d.vFormaMovimentacao = f.vFormaMovimentacao;
    d.dataAbateOrdem = f.dataAbateOrdem;
    // A refused destination shows the rules' own message, font and sounds, with only the flags
    // cleared.
    const ResultadoDestino destino = verificarDestino(conexao, d);
    if (!destino.aprovado)
        return recusado(recusaDestino(destino));

    // 5.4.12
    if (f.produtoInformado.trimmed().isEmpty()) {
        // Checked last, so a piece with no product still goes through every registry and
        // destination check first.
        RecusaLeitura x;
        x.texto = tr("É necessário informar o produto!");
        x.face = FaceRecusa::Informacao;
        x.limpeza = LimpezaRecusa::Sinalizadores;
        return recusado(x);
    }
    // An accepted piece always opens the weighing.
    a.acao = AcaoAposLeitura::AbrirPesagem;
    return aceito(a);
}

// ---- supporting checks ----------------------------------------------------------

ResultadoOrdem localizarOrdemMateriaPrima(qint64 sequencialProduto, const FatosLeitura& f, const QString& conexao)
{
    ResultadoOrdem x;
    // Without raw-material location turned on nothing is looked up: no line and no refusal.
    if (!f.localizaMateriaPrima)
        return x;
    db::Query q(conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT o.id_ordem_producao, t.id_tabela_pcp, t.descricao AS desc_tabela, p.codigo_produto,"),
        QStringLiteral("       p.descricao AS desc_produto"),
        QStringLiteral("  FROM vorta_pcp.ordem_producao o"),
        QStringLiteral("  JOIN vorta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp"),
        QStringLiteral("  JOIN vorta_ven.produto p ON p.sequencial_produto = o.sequencial_produto"),
        QStringLiteral("  CROSS JOIN LATERAL pkg_historico_horas_tabela_pcp.situacoes(t.id_tabela_pcp) s"),
        QStringLiteral(" WHERE t.id_linha_producao = :id_linha_producao AND o.data = :data"),
        QStringLiteral("   AND o.sequencial_produto = :sequencial_produto"),
        QStringLiteral("   AND s.situacao_tabela_pcp = 'Iniciada' AND s.situacao_historico IN ('A', 'E')"),
        QStringLiteral(" ORDER BY o.id_ordem_producao"),
    });
    q.paramByName(QStringLiteral("id_linha_producao")).setAsInteger(f.idLinhaProducao);
    q.paramByName(QStringLiteral("data")).setAsDate(f.dataOrdem);
    q.paramByName(QStringLiteral("sequencial_produto")).setAsInteger(sequencialProduto);
    q.open();
    QStringList linhas;
    for (q.first(); !q.eof(); q.next()) {
        // Only the first order found is kept as the line, but every order found is listed for the
        // message.
        if (!x.linha)
            x.linha = LinhaMateriaPrima{inteiro(q, "id_ordem_producao"), inteiro(q, "id_tabela_pcp"),
                                        texto(q, "codigo_produto")};
        linhas << tr("O.P: %1 - %2, Matéria-Prima: %3")
                      .arg(texto(q, "id_tabela_pcp"), texto(q, "desc_tabela"), texto(q, "desc_produto"));
    }
    // Two or more active orders give no line; the refusal that lists them is left out while the
    // USB reader is in error. A single order is dropped as well while a pallet is being validated.
    // Example: one order while validating gives an empty result with no refusal.
    if (linhas.size() >= 2) {
        x.linha.reset();
        if (!f.erroUSB)
            x.recusa = mensagem(tr("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima ")
                                    + linhas.join(QStringLiteral(",") + quebra),
                                20, LimpezaRecusa::Manipulador);
    } else if (f.validandoPallet) {
        x.linha.reset();
    }
    return x;
}

bool exigeMesmaDataAbate(const FatosLeitura& f, const QString& conexao)
{
    // A missing parameter row, or the parameter not set to 1, makes the same slaughter date always
    // required.
    db::Query p(conexao);
    p.setSql(QStringLiteral("SELECT coalesce(data_abate_mercado_destino, 0) AS d FROM vorta_pcp.parametros "
                            "WHERE codigo_empresa = :codigo_empresa"));
    p.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(f.codigoEmpresa);
    p.open();
    if (p.isEmpty() || inteiro(p, "d") != 1)
        return true;
    db::Query q(conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT max(coalesce(d.data_abate, 0)) AS flag, count(*) AS n"),
        QStringLiteral("  FROM vorta_pcp.ordem_producao o"),
        QStringLiteral("  JOIN vorta_pcp.item_tabela_pcp it ON it.id_tabela_pcp = o.id_tabela_pcp"),
        QStringLiteral("  JOIN vorta_ven.ordem_venda ov ON ov.id_ordem_venda = it.id_ordem_venda"),
        QStringLiteral("  JOIN vorta_pec.destino_abate d ON d.id_destino_abate = ov.id_destino_abate"),
        QStringLiteral(" WHERE o.id_ordem_producao = :id_ordem_producao"),
    });
    q.paramByName(QStringLiteral("id_ordem_producao")).setAsInteger(f.idOrdemProducao);
    q.open();
    // count(*) always returns one row, so n can be read. Any destination of the order's sales
    // orders with its flag set makes it required (max over them).
    if (inteiro(q, "n") > 0)
        return inteiro(q, "flag") == 1;
    // With no destination for the order, the first internal-market destination of type 'D'
    // decides; with none of those either, the date is required.
    db::Query m(conexao);
    m.setSql(QStringLiteral("SELECT coalesce(data_abate, 0) AS flag FROM vorta_pec.destino_abate "
                            "WHERE mercado_interno = 1 AND tipo_destino = 'D' LIMIT 1"));
    m.open();
    return m.isEmpty() || inteiro(m, "flag") == 1;
}

ResultadoOrdem validarLoteAbateOrdem(qint64 sequencialProduto, qint64 idRegistroAbate, const FatosLeitura& f,
                                     const QString& conexao)
{
    ResultadoOrdem x;
    // Skipped when slaughter-lot checking is off, or when the same date is not required.
    if (!f.loteAbateEtiqueta || !exigeMesmaDataAbate(f, conexao))
        return x;
    db::Query r(conexao);
    r.setSql(QStringList{
        QStringLiteral("SELECT r.data_abate, r.id_lote_abate, la.numero_lote, la.sequencia"),
        QStringLiteral("  FROM vorta_pec.registro_abate r"),
        QStringLiteral("  LEFT JOIN vorta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate"),
        QStringLiteral(" WHERE r.id_registro_abate = :id_registro_abate"),
    });
    r.paramByName(QStringLiteral("id_registro_abate")).setAsInteger(idRegistroAbate);
    r.open();
    // A registry that is not found gives an empty result, neither line nor refusal.
    if (r.isEmpty())
        return x;
    const QDate dataAbate = dataDe(r, "data_abate");
    // A date mismatch is refused before the lot is looked up.
    if (f.dataAbateOrdem.isValid() && dataAbate != f.dataAbateOrdem) {
        x.recusa = mensagem(tr("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!").arg(data(dataAbate)),
                            15);
        return x;
    }
    db::Query q(conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT o.id_ordem_producao, o.id_tabela_pcp, p.codigo_produto"),
        QStringLiteral("  FROM vorta_pcp.ordem_producao o"),
        QStringLiteral("  JOIN vorta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp"),
        QStringLiteral("  JOIN vorta_ven.produto p ON p.sequencial_produto = o.sequencial_produto"),
        QStringLiteral("  JOIN vorta_pcp.ordem_producao_lote ol ON ol.id_ordem_producao = o.id_ordem_producao"),
        QStringLiteral(" WHERE t.id_linha_producao = :id_linha_producao AND o.data = :data"),
        QStringLiteral("   AND o.sequencial_produto = :sequencial_produto AND ol.id_lote_abate = :id_lote_abate"),
        QStringLiteral("   AND (CAST(:controla_terminal AS numeric) = 0"),
        QStringLiteral("        OR EXISTS (SELECT 1"),
        QStringLiteral("                     FROM vorta_pcp.ordem_producao_terminal opt"),
        QStringLiteral("                     JOIN vorta_pcp.parametro_balanca pb ON pb.id_parametro_balanca = opt.id_parametro_balanca"),
        QStringLiteral("                    WHERE opt.id_ordem_producao = o.id_ordem_producao"),
        QStringLiteral("                      AND pb.estacao = :terminal))"),
        QStringLiteral(" ORDER BY o.id_ordem_producao LIMIT 1"),
    });
    // With terminal control off the cast parameter is 0 and every terminal matches; with it on,
    // the order must be bound to a scale whose station is this terminal's name.
    q.paramByName(QStringLiteral("id_linha_producao")).setAsInteger(f.idLinhaProducao);
    q.paramByName(QStringLiteral("data")).setAsDate(f.dataOrdem);
    q.paramByName(QStringLiteral("sequencial_produto")).setAsInteger(sequencialProduto);
    q.paramByName(QStringLiteral("id_lote_abate")).setAsInteger(inteiro(r, "id_lote_abate"));
    q.paramByName(QStringLiteral("controla_terminal")).setAsInteger(f.controlaProducaoTerminal ? 1 : 0);
    q.paramByName(QStringLiteral("terminal")).setAsString(f.nomeTerminal);
    q.open();
    // Found: the order becomes the line, except while a pallet is being validated. Not found:
    // refused only in stock version 2 and while the USB reader is not in error.
    if (!q.isEmpty()) {
        if (!f.validandoPallet)
            x.linha = LinhaMateriaPrima{inteiro(q, "id_ordem_producao"), inteiro(q, "id_tabela_pcp"),
                                        texto(q, "codigo_produto")};
    } else if (f.versaoControleEstoque == 2 && !f.erroUSB) {
        x.recusa = mensagem(tr("O Lote (%1) Sequência ( %2 ) deste Produto não está cadastrado na Matéria-Prima da OP "
                               "%3! Verifique!")
                                .arg(texto(r, "numero_lote"), texto(r, "sequencia"))
                                .arg(f.idTabelaPcpLinha),
                            20, LimpezaRecusa::Manipulador);
    }
    return x;
}

std::optional<RecusaLeitura> verificarProcedenciaEtiqueta(qint64 idCarcacaPesagem, std::optional<qint64> idLoteEntrada,
                                                          const FatosLeitura& f, const QString& conexao)
{
    // Skipped when the line does not validate procedence.
    if (!f.ativarValidacaoProcedencia)
        return std::nullopt;
    const std::optional<RegistroAbateDestino> reg = carregarRegistroAbate(idCarcacaPesagem, idLoteEntrada, QString(), conexao);
    // A registry without a procedence destination passes.
    if (!reg || !reg->id_destino_procedencia)
        return std::nullopt;
    // Passes when the label's procedence is among the destinations allowed for the order.
    if (existe(conexao,
               {QStringLiteral("SELECT 1 FROM vorta_pcp.ordem_producao_procedencia"),
                QStringLiteral(" WHERE id_destino_abate = :id_destino_abate AND id_ordem_producao = :id_ordem_producao")},
               {{QStringLiteral("id_destino_abate"), *reg->id_destino_procedencia},
                {QStringLiteral("id_ordem_producao"), f.idOrdemProducao}}))
        return std::nullopt;
    db::Query s(conexao);
    s.setSql(QStringLiteral("SELECT trim(sigla) AS sigla FROM vorta_pec.destino_abate WHERE id_destino_abate = :id"));
    s.paramByName(QStringLiteral("id")).setAsInteger(*reg->id_destino_procedencia);
    s.open();
    // The label's procedence sigla for the text; empty if the destination row is gone.
    const QString sigla = s.isEmpty() ? QString() : texto(s, "sigla");
    db::Query p(conexao);
    p.setSql(QStringList{
        QStringLiteral("SELECT string_agg(trim(d.sigla), ',' ORDER BY d.sigla) AS siglas"),
        QStringLiteral("  FROM vorta_pcp.ordem_producao_procedencia op"),
        QStringLiteral("  JOIN vorta_pec.destino_abate d ON d.id_destino_abate = op.id_destino_abate"),
        QStringLiteral(" WHERE op.id_ordem_producao = :id_ordem_producao"),
    });
    p.paramByName(QStringLiteral("id_ordem_producao")).setAsInteger(f.idOrdemProducao);
    p.open();
    // The allowed siglas, sorted and comma-joined; when the list comes back empty, a fixed text
    // takes its place inside the parentheses.
    QString permitidas = texto(p, "siglas");
    if (permitidas.isEmpty())
        permitidas = tr("Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.");
    RecusaLeitura r;
    r.texto = tr("Não é possível fazer a Entrada dessa MP, a procedência da mesma é ") + aspas + sigla + aspas
        + tr(" e não está permitida para esta Ordem de Produção! ") + tr("Procedências permitidas: (") + permitidas
        + QStringLiteral(")!");
    // Shown as an error dialog with only the flags cleared; abortar stops the code without setting
    // the error.
    r.face = FaceRecusa::ErroDialogo;
    r.limpeza = LimpezaRecusa::Sinalizadores;
    r.vErro = false; // a silent abort of the code, after the error box
    r.abortar = true;
    return r;
}

std::optional<RecusaLeitura> validarDataAbateEtiqueta(const QString& numeroCaixa, const FatosLeitura& f,
                                                      const QString& conexao)
{
    // Without an order slaughter date there is nothing to compare.
    if (!f.dataAbateOrdem.isValid())
        return std::nullopt;
    const std::optional<EtiquetaEstoque> e = carregarEtiqueta(numeroCaixa, f.codigoEmpresa, conexao);
    // A missing label, a label without a date, or an equal date all pass.
    if (!e || !e->dataAbate.isValid() || e->dataAbate == f.dataAbateOrdem)
        return std::nullopt;
    // A quartered piece carries its carcass's date, checked by the carcass.
    if (existe(conexao,
               {QStringLiteral("SELECT 1 FROM vorta_pcp.quarteio q"),
                QStringLiteral(" WHERE q.id_lote_entrada = :id_lote_entrada AND q.id_registro_abate IS NOT NULL")},
               {{QStringLiteral("id_lote_entrada"), e->idLoteEntrada}}))
        return std::nullopt;
    // The parameter and destination lookups run only after a real mismatch has been found.
    if (!exigeMesmaDataAbate(f, conexao))
        return std::nullopt;
    return mensagem(tr("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!").arg(data(e->dataAbate)), 15);
}

bool materiaPrimaDeOrdemAtiva(const QString& codigoProduto, const FatosLeitura& f, const QString& conexao)
{
    // An order counts when its table is active ('A') for the line and date with this product. With
    // production control off the situation test is skipped; with it on the table must be started
    // and its history in 'A' or 'E'.
    return existe(conexao,
                  {QStringLiteral("SELECT 1"),
                   QStringLiteral("  FROM vorta_pcp.ordem_producao o"),
                   QStringLiteral("  JOIN vorta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp"),
                   QStringLiteral("  JOIN vorta_ven.produto p ON p.sequencial_produto = o.sequencial_produto"),
                   QStringLiteral("  CROSS JOIN LATERAL pkg_historico_horas_tabela_pcp.situacoes(t.id_tabela_pcp) s"),
                   QStringLiteral(" WHERE t.id_linha_producao = :id_linha_producao AND o.data = :data"),
                   QStringLiteral("   AND t.situacao = 'A' AND p.codigo_produto = :codigo_produto"),
                   QStringLiteral("   AND (CAST(:controle AS numeric) = 0 OR (s.situacao_tabela_pcp = 'Iniciada'"),
                   QStringLiteral("                          AND s.situacao_historico IN ('A', 'E')))"),
                   QStringLiteral(" LIMIT 1")},
                  {{QStringLiteral("id_linha_producao"), f.idLinhaProducao},
                   {QStringLiteral("data"), f.dataOrdem},
                   {QStringLiteral("codigo_produto"), codigoProduto},
                   {QStringLiteral("controle"), f.utilizaControleProducao ? 1 : 0}});
}

bool ordemExigeSobra(const QString& codigoProduto, const FatosLeitura& f, const QString& conexao)
{
    // Looked up by the line's table (idTabelaPcp), so any order of that table with this product
    // and the leftover flag set makes leftover required.
    return existe(conexao,
                  {QStringLiteral("SELECT 1 FROM vorta_pcp.ordem_producao o"),
                   QStringLiteral("  JOIN vorta_ven.produto p ON p.sequencial_produto = o.sequencial_produto"),
                   QStringLiteral(" WHERE o.id_tabela_pcp = :id_tabela_pcp AND p.codigo_produto = :codigo_produto"),
                   QStringLiteral("   AND o.sobra = 1 LIMIT 1")},
                  {{QStringLiteral("id_tabela_pcp"), f.idTabelaPcp}, {QStringLiteral("codigo_produto"), codigoProduto}});
}

} // namespace vorta::pesagem
