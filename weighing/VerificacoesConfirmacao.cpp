/*
 * Decides, at confirm time, whether a weighing is recorded, and runs the statements that decision
 * needs. verificarConfirmacao walks the refusals in a fixed order and returns the first one, built
 * by recusa; when none fails it works out the weight, pieces and weight range and passes the
 * decision through portao, which picks between recording and preparing the next weighing. The
 * database is reached only through the ConsultasConfirmacao callbacks, so the decision needs no
 * connection, and a missing callback skips its check. The product checks split into a loader
 * (carregarRecepcaoOrdem, produtoNaFamilia) and a pure decider (decidirProdutoRecepcao,
 * decidirProdutoFamilia), which the validar* wrappers join. aposLiberacao resumes a weight-range
 * refusal once a release is granted.
 */
#include "VerificacoesConfirmacao.h"

#include "EstadoPesagem.h"
#include "GravacaoPesagem.h"
#include "InicioPesagem.h"
#include "TotaisPesagem.h"

#include "Database.h"

namespace vorta::pesagem {

namespace {

// Translates in the "vorta::pesagem" context, so the messages below are looked up under that
// context.
QString tr(const char* s) { return QCoreApplication::translate("vorta::pesagem", s); }
// The source literals carry accented letters such as "NÚMERO", so they are read as UTF-8.
QString L(const char* s) { return QString::fromUtf8(s); }

// Truncates toward zero through the qint64 conversion: 15.0 gives "15" and 12.9 gives "12". It
// shows ids held as doubles without a decimal part.
QString inteiro(double v) { return QString::number(qint64(v)); }

// The first refusal: the message, the flags and where the confirmation goes.
DecisaoConfirmacao recusa(Verificacao v, FormaMensagem forma, const QString& texto, int fonte, bool som)
{
    // Every refusal ends the confirmation and sets v_erro; callers add the reader, rack and
    // clean-up flags after it returns.
    DecisaoConfirmacao d;
    d.seguimento = Seguimento::Final;
    d.verificacao = v;
    d.forma = forma;
    // Message text, font size and whether the screen plays its error sound.
    d.mensagem = {texto, fonte, som};
    d.v_erro = true;
    return d;
}

} // namespace

// ---- shared rules ------------------------------------------------------------

bool regraLeitor(const FatosConfirmacao& f)
{
    // The reader flag rule: manual label reading on, a reader mode, and a reader type of "L" after
    // trimming and upper-casing, so " l " counts too. Most refusals copy it into erroUSB.
    return f.leituraManualEtiqueta && (f.modo == ModoLeitor || f.modo == ModoLeitorBalanca)
           && f.tipoLeitor.trimmed().toUpper() == QLatin1String("L");
}

qint64 pesoAGravar(const FatosConfirmacao& f)
{
    // Modes Manual and Leitor, and a manual weighing, take the typed weight; the other modes take
    // the scale's.
    if (f.modo == ModoManual || f.modo == ModoLeitor || f.pesagemManual)
        return f.pesoDigitado;
    return f.pesoBalanca;
}

int pecasConfirmacao(const FatosConfirmacao& f)
{
    // A marked rack counts at least one piece, so a count of 0 or below still weighs as one.
    if (f.gancheiraMarcada)
        return qMax(1, f.pecasGancheira);
    if (f.modo == ModoManual && f.painelQuantidadeVisivel) {
        // The manual quantity is kept in thousandths and the fraction is dropped: 2500 gives 2
        // pieces, 999 gives 0 and falls back to 1. The result is capped at one million.
        const qint64 inteiras = f.quantidadeManualMil / 1000;
        return inteiras > 0 ? int(qMin<qint64>(inteiras, 1000000)) : 1;
    }
    return 1;
}

// The lower bound is exactly pesoMinimo for the gross weight; the upper bound adds the same
// computation, taken with the upper limit, onto the gross weight.
qint64 pesoMinimoFaixa(qint64 pesoBruto, qint64 limiteMinimoMil) { return pesoMinimo(pesoBruto, limiteMinimoMil); }

qint64 pesoMaximoFaixa(qint64 pesoBruto, qint64 limiteMaximoMil)
{
    return pesoBruto + pesoMinimo(pesoBruto, limiteMaximoMil);
}

QString formatarPesoFaixa(qint64 gramas) { return formatarPeso(gramas); }

// Grams as kilograms with trailing zeros dropped, worked on the absolute value: 1500 gives "1.5",
// 3000 gives "3" and -250 gives "-0.25". Padding the remainder to three digits first keeps 2050 as
// "2.05" rather than "2.5".
QString kgCurto(qint64 gramas)
{
    const qint64 a = gramas < 0 ? -gramas : gramas;
    QString t = QString::number(a / 1000);
    if (a % 1000) {
        QString frac = QString::number(a % 1000).rightJustified(3, QLatin1Char('0'));
        while (frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
        t += QLatin1Char('.') + frac;
    }
    return gramas < 0 ? QLatin1Char('-') + t : t;
}

QString textoIncidente(qint64 idPesagem, qint64 numero, qint64 pesoGramas)
{
    // Example: (12, 7, 1500) gives " ID_PESAGEM: 12 NÚMERO: 7 PESO: 1.5 ". It is cut to the
    // message size so it fits the log description.
    return (L(" ID_PESAGEM: ") + QString::number(idPesagem) + L(" NÚMERO: ") + QString::number(numero)
            + L(" PESO: ") + kgCurto(pesoGramas) + L(" "))
        .left(EstadoPesagem::kTamanhoMensagem);
}

// ---- the checks ----------------------------------------------------------------

namespace {

// The gate: a weight the scale has not yet offered (or a manual weighing),
// a weight allowed by the range, a valid lot and a piece of more than 0 g.
DecisaoConfirmacao portao(DecisaoConfirmacao d, const FatosConfirmacao& f, bool permiteGravar, bool valido)
{
    // Records only when the scale offered a new weight or the weighing is manual, the range allows
    // it, the lot is valid and the piece weighs more than 0 g; any failure prepares the next
    // weighing instead.
    if ((!f.novaPesagem && !f.pesagemManual) || !permiteGravar || !valido || d.pesoPeca <= 0) {
        // Nothing is recorded: the next weighing is prepared, without the
        // success sound, which belongs to a recording.
        d.seguimento = Seguimento::ProximaPesagem;
        // A range refusal keeps its FaixaPeso mark; only a decision that names no check yet is
        // marked Portao.
        if (d.verificacao == Verificacao::Nenhuma)
            d.verificacao = Verificacao::Portao;
        return d;
    }
    d.seguimento = Seguimento::Gravar;
    return d;
}

} // namespace

// The first failing check returns, so their order decides which message the operator sees. A
// missing callback skips its check (reception, family, table situation, destination, lots) or
// counts as 0 (gross weight, weighing id).
DecisaoConfirmacao verificarConfirmacao(const FatosConfirmacao& f, const ConsultasConfirmacao& c)
{
    const bool leitor = regraLeitor(f);
    const bool gancheira = f.lendo_gancheira;
    const bool modoLeitura = f.modo == ModoLeitor || f.modo == ModoLeitorBalanca;

    // The product checks look a code up: without one there is nothing to
    // look up, and the missing product is what the operator must hear.
    const bool temProduto = !f.codigoProduto.trimmed().isEmpty();
    // Product received for the order's reception.
    if (temProduto && c.produtoRecepcao) {
        // The reception refusal plays no screen sound and marks the last code as confirmed. Unlike
        // the family refusal, it does not set the reader flag.
        if (const auto m = c.produtoRecepcao()) {
            DecisaoConfirmacao d = recusa(Verificacao::ProdutoRecepcao, FormaMensagem::Mensagem, m->texto,
                                          m->tamanhoFonte, false);
            d.ultimoCodigoConfirmado = true;
            return d;
        }
    }
    // Product of the order's family.
    if (temProduto && c.produtoFamilia) {
        if (const auto m = c.produtoFamilia()) {
            DecisaoConfirmacao d = recusa(Verificacao::ProdutoFamilia, FormaMensagem::Mensagem, m->texto,
                                          m->tamanhoFonte, true);
            d.erroUSB = leitor;
            return d;
        }
    }
    // Concluded production table.
    if (f.temTabelaPcp && c.situacaoTabelaPcp && c.situacaoTabelaPcp().trimmed() == QLatin1String("C")) {
        // A table situation of "C" after trimming means the order is concluded; this refusal also
        // flags the rack label while a rack is being read.
        DecisaoConfirmacao d = recusa(Verificacao::OrdemConcluida, FormaMensagem::Mensagem,
                                      tr("Operação não Permitida! Ordem de Produção já conclúida! "), 27, true);
        d.erroUSB = leitor;
        d.erroEtqGancheira = gancheira;
        return d;
    }
    // A label must be read first.
    const bool leitorSemFoco = !f.etiquetaAceitaFoco && f.leitor_usb;
    // A label is demanded only while the label panel is visible and the code is blank, and not
    // while the USB reader is on and the label field has not taken focus.
    if (!leitorSemFoco && f.codigoEtiqueta.trimmed().isEmpty() && f.painelEtiquetaVisivel) {
        DecisaoConfirmacao d = recusa(
            Verificacao::EtiquetaObrigatoria, FormaMensagem::Mensagem,
            tr("Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! "), 27, true);
        d.erroUSB = leitor;
        d.erroEtqGancheira = gancheira;
        return d;
    }
    // A tendal pallet being read confirms itself.
    if (f.vLendoPalletTendal) {
        // A tendal pallet skips every later check (product, mode, pieces, lot, range) and takes
        // only the weight to the pallet step.
        DecisaoConfirmacao d;
        d.seguimento = Seguimento::PalletTendal;
        d.pesoGravar = pesoAGravar(f);
        return d;
    }
    // Leitor e Balança needs a traceability label, a composed product, a lot-grouped pallet or
    // cold-shrink use (flag nonzero); with none of these it refuses.
    if (f.modo == ModoLeitorBalanca && !f.LeuEtiquetaRastreabilidade && !f.LeuProdutoCompostoBalanca
        && !f.vLendoPalletAgrupadoPorLote && f.utilizaQuebraFrioDesossa == 0) {
        DecisaoConfirmacao d = recusa(
            Verificacao::RastreabilidadeObrigatoria, FormaMensagem::Mensagem,
            tr("É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!"),
            27, true);
        d.erroUSB = leitor;
        return d;
    }
    if (f.LeuProdutoCompostoBalanca && f.modo != ModoLeitorBalanca) {
        DecisaoConfirmacao d = recusa(Verificacao::CompostoForaDoModo, FormaMensagem::Mensagem,
                                      tr("É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta "
                                         "de terceiro com produto composto!"),
                                      27, true);
        d.erroUSB = leitor;
        d.erroEtqGancheira = gancheira;
        return d;
    }
    // The product checks above were skipped for a blank product; here the blank product is itself
    // the refusal.
    if (f.codigoProduto.trimmed().isEmpty()) {
        DecisaoConfirmacao d = recusa(Verificacao::ProdutoVazio, FormaMensagem::Mensagem,
                                      tr("É necessário informar o produto!"), 27, true);
        d.erroUSB = leitor;
        return d;
    }
    if (!f.confirmaHabilitado) {
        // A disabled confirm button refuses silently, with no message and no sound, yet still sets
        // v_erro and marks the last code as confirmed.
        DecisaoConfirmacao d = recusa(Verificacao::ConfirmaDesabilitado, FormaMensagem::Nenhuma, QString(), 0, false);
        d.ultimoCodigoConfirmado = true;
        return d;
    }
    // The modes form a range from ModoBalanca to ModoLeitorBalanca; any value outside it, such as
    // no mode chosen, gets the modal form at size 20.
    if (f.modo < ModoBalanca || f.modo > ModoLeitorBalanca)
        return recusa(Verificacao::SemModo, FormaMensagem::FormularioModal,
                      tr("Informe a \"Forma de Entrada\" para continuar !"), 20, true);
    if (modoLeitura && c.destino) {
        // Blank text means no form at all; otherwise m->formulario picks the modal form over the
        // message form, and the callback decides the font and sound.
        if (const auto m = c.destino()) {
            // The destination checks show their own message and sound.
            DecisaoConfirmacao d = recusa(Verificacao::Destino,
                                          m->texto.isEmpty()  ? FormaMensagem::Nenhuma
                                          : m->formulario     ? FormaMensagem::FormularioModal
                                                              : FormaMensagem::Mensagem,
                                          m->texto, m->tamanhoFonte, m->som);
            // The reader flag rule goes with every refusal of the destination.
            d.erroUSB = leitor;
            return d;
        }
    }

    // Weight and pieces.
    DecisaoConfirmacao d;
    d.pesoGravar = pesoAGravar(f);
    d.pecas = pecasConfirmacao(f);
    // For origins other than "I", the remaining quantity in thousandths must cover the pieces:
    // 1500 left with 2 pieces (2000) is exhausted, while 2000 left is not. For origin "I", the
    // count of remaining units must stay above zero.
    const bool esgotada = (f.qtdeRestanteProdutoMil < qint64(d.pecas) * 1000 && f.origemOrdem != QLatin1String("I"))
                          || (f.restantes <= 0 && f.origemOrdem == QLatin1String("I"));
    // Exhaustion refuses only when the order demands raw material (flag 1) or stock control is
    // version 2. It stops the weighing and always sets erroUSB, whatever the reader rule says;
    // with a rack it also flags the rack label and clears it.
    if (esgotada && (f.exigeProdutoMateriaPrimaOp == 1 || f.versaoControleEstoque == 2)) {
        DecisaoConfirmacao r = recusa(Verificacao::PecasEsgotadas, FormaMensagem::Mensagem,
                                      tr("Operação não Permitida! Quantidade de peças esgotada! "), 27, false);
        r.pesoGravar = d.pesoGravar;
        r.pecas = d.pecas;
        if (gancheira) {
            r.erroEtqGancheira = true;
            r.limparEtiqueta = true;
        }
        r.pararPesagem = true;
        r.erroUSB = true;
        return r;
    }
    if (f.vLendoPalletAgrupadoPorLote) {
        // A lot-grouped pallet leaves before the piece weight, lot, range and gate, carrying only
        // the weight and pieces.
        d.seguimento = Seguimento::PalletAgrupado;
        return d;
    }
    // The gate refuses when this piece weight is 0 or less.
    d.pesoPeca = pesoPorPeca(d.pesoGravar, d.pecas);
    bool valido = true;

    // Lot, with yield control (not for tendal lines).
    if (f.utiliza_rendimento == 1 && f.origemOrdem != QLatin1String("T")) {
        // Lot refusals use the weight dialog, press F1, focus the lot field and carry the weights.
        // Their incident text uses weighing id 0.
        auto recusaLote = [&](Verificacao v, const QString& texto, int fonte) {
            DecisaoConfirmacao r = recusa(v, FormaMensagem::DialogoPeso, texto, fonte, true);
            r.pesoGravar = d.pesoGravar;
            r.pecas = d.pecas;
            r.pesoPeca = d.pesoPeca;
            r.pressionarF1 = true;
            r.foco = FocoConfirmacao::Lote;
            // No weighing id has been taken yet.
            r.textoIncidente = textoIncidente(0, f.numero_carcaca, d.pesoPeca);
            r.erroUSB = leitor;
            r.erroEtqGancheira = gancheira;
            return r;
        };
        // A blank or all-space lot is refused at size 20.
        if (f.numeroLote.trimmed().isEmpty())
            return recusaLote(Verificacao::LoteVazio, tr("É necessário informar o Lote!!!"), 20);
        // A count of 0 or fewer allowed lot parameters refuses; without the callback the lot is
        // not checked.
        if (c.lotesPermitidos && c.lotesPermitidos() <= 0)
            return recusaLote(Verificacao::LoteNaoPermitido,
                              tr("Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar "
                                 "Cadastro de Lote!!!"),
                              12);
    }

    // Weight range.
    const qint64 bruto = c.pesoBrutoProduto ? c.pesoBrutoProduto() : 0;
    // With no gross-weight callback, the gross weight is 0 and the range comes from 0.
    d.pesoMinimo = pesoMinimoFaixa(bruto, f.limitePesoMinimoMil);
    d.pesoMaximo = pesoMaximoFaixa(bruto, f.limitePesoMaximoMil);
    // No range applies in Manual or Leitor mode, or on a marked rack with more than one piece.
    const bool semFaixa = f.modo == ModoManual || f.modo == ModoLeitor || (f.gancheiraMarcada && d.pecas > 1);
    if (!semFaixa && (d.pesoPeca < d.pesoMinimo || d.pesoPeca > d.pesoMaximo)) {
        // The out-of-range refusal takes a fresh weighing id so the incident can name it. A
        // sequence value taken this way is not returned, even when nothing is recorded.
        d.idPesagem = c.proximoIdPesagem ? c.proximoIdPesagem() : 0;
        d.verificacao = Verificacao::FaixaPeso;
        d.forma = FormaMensagem::DialogoPeso;
        // Above the maximum names the maximum; any other out-of-range piece names the minimum.
        const QString texto = d.pesoPeca > d.pesoMaximo
                                  ? tr("Peso Inválido !!! ") + formatarPesoFaixa(d.pesoPeca)
                                        + tr(" acima do peso máximo ") + formatarPesoFaixa(d.pesoMaximo)
                                  : tr("Peso Inválido !!! ") + formatarPesoFaixa(d.pesoPeca)
                                        + tr(" abaixo do peso mínimo ") + formatarPesoFaixa(d.pesoMinimo);
        d.mensagem = {texto, 16, true};
        // The "PESO INVÁLIDO -" prefix makes the text longer than the plain incident, so it is cut
        // to the message size again.
        d.textoIncidente =
            (L("PESO INVÁLIDO -") + textoIncidente(d.idPesagem, f.numero_carcaca, d.pesoPeca))
                .left(EstadoPesagem::kTamanhoMensagem);
        d.pressionarF1 = true;
        d.v_erro = true;
        d.erroUSB = leitor;
        // The release button is hidden here, so the dialog ends cancelled;
        // a granted release goes on through aposLiberacao().
        d.liberavel = true;
        // With recording not allowed, the gate yields ProximaPesagem and keeps FaixaPeso, unless
        // aposLiberacao later resumes it.
        return portao(d, f, false, valido);
    }
    return portao(d, f, true, valido);
}

// Only a decision marked liberavel resumes; any other is returned untouched. The refusal marks are
// cleared and the gate runs again with the range allowed, so the weighing is recorded when a new
// weight exists and the piece weighs more than 0 g. A second call changes nothing, because
// liberavel is then false.
DecisaoConfirmacao aposLiberacao(DecisaoConfirmacao d, const FatosConfirmacao& f)
{
    if (!d.liberavel)
        return d;
    d.liberavel = false;
    d.verificacao = Verificacao::Nenhuma;
    d.forma = FormaMensagem::Nenhuma;
    d.v_erro = false;
    return portao(d, f, true, true);
}

// ---- product checks ------------------------------------------------------------

RecepcaoOrdem carregarRecepcaoOrdem(const QString& codigoProduto, double idOrdemProducao, double idTabelaPcp,
                                    const QString& conexao)
{
    // Two steps: the receptions of the order's raw-material line, then whether the product's
    // material or product appears in any of them.
    RecepcaoOrdem r;
    db::Query q(conexao);
    q.setSql(QStringList{
        L("SELECT /*PESAGEMDESOSSADETALHE*/ OP.ID_RECEPCAO_PRODUTO"),
        L("  FROM VORTA_PCP.ORDEM_PRODUCAO OP"),
        L("  JOIN VORTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP"),
        L(" WHERE OP.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
        L("   AND OP.ID_TABELA_PCP = :ID_TABELA_PCP"),
        L("   AND OP.ID_RECEPCAO_PRODUTO IS NOT NULL"),
        L(" ORDER BY OP.ID_RECEPCAO_PRODUTO"),
    });
    q.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsFloat(idOrdemProducao);
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(idTabelaPcp);
    q.open();
    // Collects the non-null reception ids in ascending order.
    for (q.first(); !q.eof(); q.next())
        r.recepcoes.append(q.field(0).asInteger());
    // With no reception, the product check is not run, and decidirProdutoRecepcao lets it pass.
    if (r.recepcoes.isEmpty())
        return r;

    // The receptions travel as one bound array, never as text in the statement.
    QStringList ids;
    for (qint64 id : r.recepcoes)
        ids.append(QString::number(id));
    db::Query p(conexao);
    p.setSql(QStringList{
        L("SELECT /*PESAGEMDESOSSADETALHE*/ 1"),
        L("  FROM VORTA_VEN.PRODUTO P"),
        L(" WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)"),
        L("   AND (EXISTS (SELECT 1 FROM VORTA_VEN.ITEM_RECEPCAO_MATERIAL IRM"),
        L("                 WHERE IRM.ID_RECEPCAO_PRODUTO = ANY (CAST(:RECEPCOES AS numeric[]))"),
        L("                   AND IRM.CODIGO_MATERIAL = P.CODIGO_MATERIAL)"),
        L("        OR EXISTS (SELECT 1 FROM VORTA_VEN.ITEM_RECEPCAO_PRODUTO IRP"),
        L("                    WHERE IRP.ID_RECEPCAO_PRODUTO = ANY (CAST(:RECEPCOES AS numeric[]))"),
        L("                      AND IRP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO))"),
    });
    p.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigoProduto.trimmed());
    // Receptions 3 and 7 bind "{3,7}", which the statement casts to numeric[] and matches with
    // ANY, by material code or by product sequential.
    p.paramByName(QStringLiteral("RECEPCOES")).setAsString(QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}'));
    p.open();
    // Any row at all means the product was received.
    r.produtoRecebido = !p.isEmpty();
    return r;
}

std::optional<MensagemVerificacao> decidirProdutoRecepcao(const RecepcaoOrdem& r, double idOrdemProducao,
                                                         double idTabelaPcp)
{
    // Passes when the line has no reception or the product was received.
    if (r.recepcoes.isEmpty() || r.produtoRecebido)
        return std::nullopt;
    QStringList lista;
    for (qint64 id : r.recepcoes)
        lista.append(QString::number(id));
    const QString texto = tr("Produto não permitido!") + QLatin1Char('\n')
                          + tr("O lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] "
                               "e este produto não foi recepcionado!")
                                .arg(inteiro(idOrdemProducao), inteiro(idTabelaPcp), lista.join(QStringLiteral(", ")));
    return MensagemVerificacao{texto, 18, true};
}

bool validarProdutoRecepcao(const QString& codigoProduto, double idOrdemProducao, double idTabelaPcp,
                            MensagemVerificacao* recusa, const QString& conexao)
{
    // Returns true when the product passes; the refusal is copied out only when the pointer is not
    // null.
    const auto m = decidirProdutoRecepcao(carregarRecepcaoOrdem(codigoProduto, idOrdemProducao, idTabelaPcp, conexao),
                                          idOrdemProducao, idTabelaPcp);
    if (m && recusa)
        *recusa = *m;
    return !m;
}

bool familiaAplica(const FamiliaOrdem& f)
{
    // The family check applies only under stock control version 1, with a family id present, and
    // with either yield control on or an order that does not demand leftovers.
    if (f.versaoControleEstoque != 1)
        return false;
    // Without a family there is nothing to check the product against.
    if (f.idFamilia.isNull())
        return false;
    return f.utiliza_rendimento == 1 || f.ordemExigeSobra != 1;
}

bool produtoNaFamilia(const QString& codigoProduto, const QVariant& idFamilia, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(QStringList{
        L("SELECT /*PESAGEMDESOSSADETALHE*/ 1"),
        L("  FROM VORTA_VEN.PRODUTO P"),
        L(" WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)"),
        L("   AND EXISTS (SELECT 1 FROM VORTA_PCP.FAMILIA_MATERIA_PRIMA FMP"),
        L("                WHERE FMP.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        L("                  AND FMP.ID_FAMILIA = CAST(:ID_FAMILIA AS numeric))"),
    });
    q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigoProduto.trimmed());
    // The family id is bound as a double taken from the variant.
    q.paramByName(QStringLiteral("ID_FAMILIA")).setAsFloat(idFamilia.toDouble());
    q.open();
    return !q.isEmpty();
}

std::optional<MensagemVerificacao> decidirProdutoFamilia(const FamiliaOrdem& f, const QString& codigoProduto,
                                                        bool naFamilia)
{
    // Gives no message when the family check does not apply or the product belongs to the family.
    if (!familiaAplica(f) || naFamilia)
        return std::nullopt;
    return MensagemVerificacao{tr("O Produto %1 não pertence à Família %2").arg(codigoProduto.trimmed(), f.descFamilia),
                               27, true};
}

bool validarProdutoFamilia(const QString& codigoProduto, const FamiliaOrdem& f, MensagemVerificacao* recusa,
                           const QString& conexao)
{
    // Avoids the query entirely when the family check does not apply.
    if (!familiaAplica(f))
        return true;
    const auto m = decidirProdutoFamilia(f, codigoProduto, produtoNaFamilia(codigoProduto, f.idFamilia, conexao));
    if (m && recusa)
        *recusa = *m;
    return !m;
}

// ---- statements ------------------------------------------------------------------

QString situacaoTabelaPcp(double idTabelaPcp, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(QStringList{
        L("SELECT /*PESAGEMDESOSSADETALHE*/ SITUACAO FROM VORTA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = :ID_TABELA_PCP"),
    });
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(idTabelaPcp);
    q.open();
    // Gives an empty string when no table row exists, which never matches "C".
    return q.isEmpty() ? QString() : q.field(0).asString();
}

// Counts the company's lot parameters that the user may use for the species. The user is matched
// with LIKE, so wildcards in the name act as patterns. An id of 0 admits any parameter, and a NULL
// family drops the family filter.
int lotesPermitidos(const FiltroLote& f, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(QStringList{
        L("SELECT /*PESAGEMDESOSSADETALHE*/ COUNT(*)"),
        L("  FROM VORTA_PCP.PARAMETRO_LOTE PL"),
        L(" WHERE PL.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"),
        L("   AND EXISTS (SELECT 1 FROM VORTA_PCP.PARAMETRO_LOTE_USUARIO U"),
        L("                WHERE U.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE AND U.USUARIO LIKE CAST(:USUARIO AS varchar))"),
        L("   AND EXISTS (SELECT 1 FROM VORTA_PCP.PARAMETRO_LOTE_ESPECIE E"),
        L("                WHERE E.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"),
        L("                  AND E.ID_ESPECIE_GADO = CAST(:ID_ESPECIE_GADO AS numeric))"),
        L("   AND (CAST(:ID_PARAMETRO_LOTE AS numeric) = 0 OR PL.ID_PARAMETRO_LOTE = CAST(:ID_PARAMETRO_LOTE AS numeric))"),
        L("   AND (CAST(:ID_FAMILIA AS numeric) IS NULL"),
        L("        OR EXISTS (SELECT 1 FROM VORTA_PCP.FAMILIA_LOTE FL"),
        L("                    WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"),
        L("                      AND FL.ID_FAMILIA = CAST(:ID_FAMILIA AS numeric)))"),
    });
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(f.codigoEmpresa);
    q.paramByName(QStringLiteral("USUARIO")).setAsString(f.usuario);
    // Species and family are bound as variants; the statement's IS NULL branch is what lets a NULL
    // family through.
    q.paramByName(QStringLiteral("ID_ESPECIE_GADO")).setValue(f.idEspecie);
    q.paramByName(QStringLiteral("ID_PARAMETRO_LOTE")).setAsFloat(f.idParametroLote);
    q.paramByName(QStringLiteral("ID_FAMILIA")).setValue(f.idFamilia);
    q.open();
    // COUNT always yields one row, so the first field is read without an empty check.
    return int(q.field(0).asInteger());
}

qint64 pesoBrutoProduto(const QString& codigoProduto, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::pesoBruto());
    q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigoProduto.trimmed());
    q.open();
    // An unknown product gives 0, and the range is then computed from 0.
    return q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("PESO_BRUTO_G")).asInteger();
}

qint64 proximoIdPesagem(const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(L("SELECT /*PESAGEMDESOSSADETALHE*/ nextval('vorta_pec.sq_pesagem_desossa')"));
    q.open();
    return q.field(0).asInteger();
}

qint64 sequencialProduto(const QString& codigoProduto, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(L("SELECT /*PESAGEMDESOSSADETALHE*/ SEQUENCIAL_PRODUTO FROM VORTA_VEN.PRODUTO "
               "WHERE CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)"));
    q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigoProduto.trimmed());
    q.open();
    // An unknown product or a NULL sequential gives 0, which produtoQuarteioAutomatico reads as
    // no.
    return q.isEmpty() || q.field(0).isNull() ? 0 : q.field(0).asInteger();
}

bool produtoQuarteioAutomatico(const QString& codigoProduto, const QString& conexao)
{
    db::Query c(conexao);
    c.setSql(L("SELECT /*PESAGEMDESOSSADETALHE*/ GERAR_ESTOQUE_ABATE FROM VORTA.CONFIG_VORTA"));
    c.open();
    // Automatic quartering is considered only when the configuration flag is "X" after trimming
    // and upper-casing; no configuration row gives false.
    if (c.isEmpty() || c.field(0).asString().trimmed().toUpper() != QLatin1String("X"))
        return false;
    const qint64 sequencial = sequencialProduto(codigoProduto, conexao);
    if (sequencial == 0)
        return false;
    db::Query q(conexao);
    q.setSql(L("SELECT /*PESAGEMDESOSSADETALHE*/ "
               "vorta_pcp.pkg_regra_quarteio_automatico.produto_quarteio_automatico(CAST(:SEQUENCIAL_PRODUTO AS numeric))"));
    q.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setAsInteger(sequencial);
    q.open();
    // Only a function result of exactly 1 means yes.
    return !q.isEmpty() && q.field(0).asInteger() == 1;
}

// Inserts one log row under a new id from its own sequence, with LIBERACAO fixed at 1, and returns
// that id.
qint64 gravarLog(const LinhaLog& l, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(QStringList{
        L("INSERT /*PESAGEMDESOSSADETALHE*/ INTO VORTA_PEC.PESAGEM_DESOSSA_LOG"),
        L("  (ID_PESAGEM_DESOSSA_LOG, ID_PESAGEM_DESOSSA, DATA, USERNAME, DESCRICAO, LIBERACAO, ID_ORDEM_PRODUCAO)"),
        L("VALUES (nextval('vorta_pec.sq_pesagem_desossa_log'), CAST(:ID_PESAGEM_DESOSSA AS numeric),"),
        L("        CAST(:DATA AS timestamp), CAST(:USERNAME AS varchar), CAST(:DESCRICAO AS varchar), 1,"),
        L("        CAST(:ID_ORDEM_PRODUCAO AS numeric))"),
        L("RETURNING ID_PESAGEM_DESOSSA_LOG"),
    });
    q.paramByName(QStringLiteral("ID_PESAGEM_DESOSSA")).setValue(l.idPesagem);
    // The workstation's date and time, as the log has always kept it.
    q.paramByName(QStringLiteral("DATA")).setAsDateTime(QDateTime::currentDateTime());
    // The user name is cut to 30 characters and the description to the message size before
    // binding.
    q.paramByName(QStringLiteral("USERNAME")).setAsString(l.usuario.left(30));
    q.paramByName(QStringLiteral("DESCRICAO")).setAsString(l.descricao.left(EstadoPesagem::kTamanhoMensagem));
    q.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsFloat(l.idOrdemProducao);
    q.open();
    return q.field(0).asInteger();
}

// True only when exactly zero remain and the order was not already updated: (0, false) gives true,
// (0, true) and (-1, false) give false.
bool marcarOrdemProduzida(qint64 restantes, bool atualizouOrdem) { return restantes == 0 && !atualizouOrdem; }

void atualizarSituacaoOrdem(double idOrdemProducao, const QString& situacao, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(L("UPDATE /*PESAGEMDESOSSADETALHE*/ VORTA_PCP.ORDEM_PRODUCAO SET SITUACAO = CAST(:SITUACAO AS varchar) "
               "WHERE ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"));
    q.paramByName(QStringLiteral("SITUACAO")).setAsString(situacao);
    // The order id is bound as a float, as in the loaders above.
    q.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsFloat(idOrdemProducao);
    q.execSql();
}

} // namespace vorta::pesagem
