/*
 * Runs the weighing screen's start-up reads into plain records and holds the rules that turn those
 * records into modes, field states and product and lot decisions. Each loader opens its own
 * db::Query on the connection name it is given, binds parameters by name and copies columns
 * through the helpers below, which read null numbers as 0. Functions without a connection
 * parameter touch no database and return value structs only, so the screen applies them in its own
 * order. A typical path: filtroOrdens feeds carregarOrdens; the chosen row and configuration feed
 * filtroProdutos and carregarCandidatos; decidirProduto checks a typed code against that list.
 */
#include "InicioPesagem.h"

#include "Database.h"

#include <QCoreApplication>

namespace vorta::pesagem {

namespace {

// Looks every message up under the fixed context "vorta::pesagem", whatever namespace the caller
// is in.
QString tr(const char* s) { return QCoreApplication::translate("vorta::pesagem", s); }

// Whole numbers of the database's numeric keys, as the messages show them.
QString inteiro(double v) { return QString::number(qint64(v)); }

// Null gives 0; other values go through asFloat and are truncated toward zero, so 2.9 becomes 2
// and -2.9 becomes -2.
int inteiroDe(db::Query& q, const char* coluna)
{
    const db::Campo c = q.fieldByName(QString::fromLatin1(coluna));
    return c.isNull() ? 0 : int(c.asFloat());
}

// Reads grams from the raw variant as a 64-bit integer, with null giving 0, so weights never pass
// through int.
qint64 gramasDe(db::Query& q, const char* coluna)
{
    const db::Campo c = q.fieldByName(QString::fromLatin1(coluna));
    return c.isNull() ? 0 : c.value().toLongLong();
}

QString textoDe(db::Query& q, const char* coluna)
{
    return q.fieldByName(QString::fromLatin1(coluna)).asString();
}

// True both for an invalid QVariant and for a valid one holding null, so a missing column and a
// database NULL are treated alike.
bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

} // namespace

ConfiguracaoPesagem carregarConfiguracao(double codigoEmpresa, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::configuracao());
    q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
    q.open();
    ConfiguracaoPesagem c;
    c.versaoControleEstoque = inteiroDe(q, "VERSAO_CONTROLE_ESTOQUE");
    c.utiliza_rendimento = inteiroDe(q, "UTILIZA_RENDIMENTO");
    c.exigeMateriaPrimaOP = inteiroDe(q, "EXIGE_PRODUTO_MATERIA_PRIMA_OP");
    c.utiliza_controle_producao = inteiroDe(q, "UTILIZA_CONTROLE_PRODUCAO");
    const db::Campo etq = q.fieldByName(QStringLiteral("IMPRIMIR_ETQ_QUARTEIO"));
    // A null print flag counts as on: null gives true, 0 gives false, any other number gives true.
    c.ProcessoEtiqueta = etq.isNull() || etq.asFloat() != 0;
    c.arquivo_balanca = textoDe(q, "ARQUIVO_BALANCA_DESOSSA");
    return c;
}

ParametrosProducao carregarParametros(double codigoEmpresa, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::parametros());
    q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
    q.open();
    ParametrosProducao p;
    // With no parameter row, encontrado stays false and every limit stays at 0, so callers check
    // encontrado before using them.
    if (q.isEmpty())
        return p;
    p.encontrado = true;
    p.hora_inicio_dia = textoDe(q, "HORA_INICIO_DIA");
    p.hora_atual = textoDe(q, "HORA_ATUAL");
    p.limite_peso_minimo_mil = gramasDe(q, "LIMITE_PESO_MINIMO_MIL");
    p.limite_peso_maximo_mil = gramasDe(q, "LIMITE_PESO_MAXIMO_MIL");
    // Kept as the raw variant so that limitesGancheira can tell an unset value from a number.
    p.pecas_maxima_gancheira = q.fieldByName(QStringLiteral("PECAS_MAXIMA_GANCHEIRA")).value();
    p.tipo_mov_quarteio_entrada = textoDe(q, "TIPO_MOV_QUARTEIO_ENTRADA");
    p.especie_relacionada_quarteio = textoDe(q, "ESPECIE_RELACIONADA_QUARTEIO");
    p.utiliza_quebra_frio_desossa = inteiroDe(q, "UTILIZA_QUEBRA_FRIO_DESOSSA");
    p.data_abate_mercado_destino = inteiroDe(q, "DATA_ABATE_MERCADO_DESTINO");
    p.exige_produto_materia_prima_op = inteiroDe(q, "EXIGE_PRODUTO_MATERIA_PRIMA_OP");
    return p;
}

// Binds no parameters, so the statement alone picks the operator's row. An empty result leaves all
// four flags at 0, which derivarModoEntrada reads as denied.
PermissoesOperador carregarPermissoes(const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::funcionario());
    q.open();
    PermissoesOperador p;
    if (q.isEmpty())
        return p;
    p.encontrado = true;
    p.PERMITE_PESAGEM_DESOSSA_MANUAL = inteiroDe(q, "PERMITE_PESAGEM_DESOSSA_MANUAL");
    p.PERMITIR_PESAGEM_DESOSSA_AUT = inteiroDe(q, "PERMITIR_PESAGEM_DESOSSA_AUT");
    p.PESAGEM_DESOSSA_MANUAL = inteiroDe(q, "PESAGEM_DESOSSA_MANUAL");
    p.PESAGEM_DESOSSA_LEITOR = inteiroDe(q, "PESAGEM_DESOSSA_LEITOR");
    return p;
}

TarasEmpresa carregarTarasEmpresa(double codigoEmpresa, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::tarasEmpresa());
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    q.open();
    TarasEmpresa t;
    if (q.isEmpty())
        return t;
    t.encontrado = true;
    // Only the value 1 turns fixed tares on. Null reads as 0, and any other number also leaves
    // them off.
    t.tara_fixa = inteiroDe(q, "TARA_FIXA_DESOSSA") == 1;
    t.tara_carretilha = gramasDe(q, "TARA_CARRETILHA_G");
    t.tara_gancheira = gramasDe(q, "TARA_GANCHEIRA_G");
    return t;
}

TarasProduto carregarTarasProduto(const QString& codigoProduto, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::tarasProduto());
    // The code is trimmed before binding, so surrounding spaces from the screen field are not
    // sent.
    q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigoProduto.trimmed());
    q.open();
    TarasProduto t;
    if (q.isEmpty())
        return t;
    t.encontrado = true;
    t.tara_carretilha = gramasDe(q, "TARA_CARRETILHA_G");
    t.tara_gancheira = gramasDe(q, "TARA_GANCHEIRA_G");
    t.tara_balancim = gramasDe(q, "TARA_BALANCIM_G");
    t.tara_vara = gramasDe(q, "TARA_VARA_G");
    t.peso_bruto = gramasDe(q, "PESO_BRUTO_G");
    t.utiliza_recipiente_industrial = inteiroDe(q, "UTILIZA_RECIPIENTE_INDUSTRIAL");
    return t;
}

// Copies one ItemBalanca per result row, in the order the statement returns them. An empty result
// gives an empty list.
QList<ItemBalanca> carregarBalancas(double codigoEmpresa, const QString& estacao, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::balanca());
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    q.paramByName(QStringLiteral("NOME_ESTACAO")).setAsString(estacao);
    q.open();
    QList<ItemBalanca> itens;
    for (q.first(); !q.eof(); q.next()) {
        ItemBalanca i;
        i.DESCRICAO_BALANCA = textoDe(q, "DESCRICAO_BALANCA");
        i.ID_BALANCA = q.fieldByName(QStringLiteral("ID_BALANCA")).asFloat();
        i.ID_PARAMETRO_BALANCA_ITEM = q.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).asFloat();
        i.PORTA = textoDe(q, "PORTA");
        i.chavePorta = textoDe(q, "CHAVE_PORTA");
        i.COMUNICACAO = textoDe(q, "COMUNICACAO");
        i.ID_PARAMETRO_BALANCA = q.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA")).asFloat();
        i.PADRAO = inteiroDe(q, "PADRAO");
        i.INDICE = inteiroDe(q, "INDICE");
        itens << i;
    }
    return itens;
}

// Binds the same company and station as carregarBalancas and copies one PortaBalanca per row, in
// result order.
QList<PortaBalanca> carregarPortasBalanca(double codigoEmpresa, const QString& estacao, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::portasBalanca());
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    q.paramByName(QStringLiteral("NOME_ESTACAO")).setAsString(estacao);
    q.open();
    QList<PortaBalanca> portas;
    for (q.first(); !q.eof(); q.next()) {
        PortaBalanca p;
        p.INDICE = inteiroDe(q, "INDICE");
        p.chavePorta = textoDe(q, "CHAVE_PORTA");
        p.ID_PARAMETRO_BALANCA_ITEM = q.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).asFloat();
        p.COMUNICACAO = textoDe(q, "COMUNICACAO");
        portas << p;
    }
    return portas;
}

// The first column is taken as the current number. An empty result or a null gives 1; otherwise
// one is added, so 41 becomes 42. The double is cast to qint64, which drops any fraction.
qint64 proximoNumeroCarcaca(double idOrdemProducao, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::numeroPesagem());
    q.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsFloat(idOrdemProducao);
    q.open();
    if (q.isEmpty() || q.field(0).isNull())
        return 1;
    return qint64(q.field(0).asFloat()) + 1;
}

FiltroOrdens filtroOrdens(const ContextoPesagem& c)
{
    FiltroOrdens f;
    f.idLinhaProducao = c.linha.ID_LINHA_PRODUCAO;
    f.dataDesossa = c.dataProducao;
    // The process narrows the list only when the line flag is 1. For example,
    // POSSUI_ETAPAS_PRODUCAO 0 with ID_PROCESSO 7 still binds 0.
    f.idProcesso = c.linha.POSSUI_ETAPAS_PRODUCAO == 1 ? c.ID_PROCESSO : 0;
    f.terminal = c.NomeTerminal;
    f.controlaProducaoTerminal = c.parametros.CONTROLA_PRODUCAO_TERMINAL;
    return f;
}

// Binds the date as a date and the terminal flag as an integer. SEQUENCIAL_PRODUTO stays a
// QVariant, so a null survives into the row.
QList<OrdemLista> carregarOrdens(const FiltroOrdens& f, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::ordemProducao());
    q.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(f.idLinhaProducao);
    q.paramByName(QStringLiteral("DATA_DESOSSA")).setAsDate(f.dataDesossa);
    q.paramByName(QStringLiteral("ID_PROCESSO")).setAsFloat(f.idProcesso);
    q.paramByName(QStringLiteral("TERMINAL")).setAsString(f.terminal);
    q.paramByName(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).setAsInteger(f.controlaProducaoTerminal);
    q.open();
    QList<OrdemLista> ordens;
    for (q.first(); !q.eof(); q.next()) {
        OrdemLista o;
        o.ID_ORDEM_PRODUCAO = q.fieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).asFloat();
        o.ID_TABELA_PCP = q.fieldByName(QStringLiteral("ID_TABELA_PCP")).asFloat();
        o.SEQUENCIAL_PRODUTO = q.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value();
        o.CODIGO_PRODUTO = textoDe(q, "CODIGO_PRODUTO");
        o.DESCRICAO_OP = textoDe(q, "DESCRICAO_OP");
        o.FORMA_MOVIMENTACAO = textoDe(q, "FORMA_MOVIMENTACAO");
        o.SITUACAO = textoDe(q, "SITUACAO");
        ordens << o;
    }
    return ordens;
}

// Mixes three sources: table and sequence come from the order-list row, the family from the
// context's order, and the flags from cfg. The caller supplies the substitute flag, for example
// from permitirSubstituicao.
FiltroProdutos filtroProdutos(const ContextoPesagem& c, const OrdemLista& atual, const ConfiguracaoPesagem& cfg,
                              int permitirSubstMpEntProd)
{
    FiltroProdutos f;
    f.idTabelaPcp = atual.ID_TABELA_PCP;
    f.sequencialProduto = atual.SEQUENCIAL_PRODUTO;
    f.idFamilia = c.ordem.ID_FAMILIA;
    f.versaoControleEstoque = cfg.versaoControleEstoque;
    f.utilizaRendimento = cfg.utiliza_rendimento;
    f.exigeMateriaPrimaOP = cfg.exigeMateriaPrimaOP;
    f.reclasProdutosEntrDesossa = c.parametros.RECLAS_PRODUTOS_ENTR_DESOSSA;
    f.permitirSubstMpEntProd = permitirSubstMpEntProd;
    return f;
}

int permitirSubstituicao(double idLinhaProducao, const QString& conexao)
{
    db::Query q(conexao);
    q.setSql(sql::permitirSubstituicao());
    q.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(idLinhaProducao);
    q.open();
    // An empty result or a null first column gives 0; a number is truncated to int.
    return q.isEmpty() || q.field(0).isNull() ? 0 : int(q.field(0).asFloat());
}

// Returns the first order whose table id equals idTabelaPcp exactly and whose trimmed code
// matches. Later matches are ignored.
std::optional<OrdemLista> ordemDoProduto(const QList<OrdemLista>& ordens, double idTabelaPcp, const QString& codigo)
{
    const QString c = codigo.trimmed();
    for (const OrdemLista& o : ordens)
        if (o.ID_TABELA_PCP == idTabelaPcp && o.CODIGO_PRODUTO.trimmed() == c)
            return o;
    return std::nullopt;
}

QList<double> layoutsPacoteGrafico(double fpLayout, double idOrdemProducao, const QVariant& layoutLinha,
                                   const QString& conexao)
{
    QList<double> l;
    if (fpLayout != 0)
        l << fpLayout;
    db::Query q(conexao);
    q.setSql(sql::etiquetasMaterial());
    q.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsFloat(idOrdemProducao);
    q.open();
    for (q.first(); !q.eof(); q.next())
        l << q.field(0).asFloat();
    if (!nulo(layoutLinha))
        l << layoutLinha.toDouble();
    return l;
}

int modoEntradaPadrao(const QString& formaEntradaPadrao, bool temDataAbate, int atual)
{
    // Case and padding are ignored, so " m " matches "M".
    const QString f = formaEntradaPadrao.trimmed().toUpper();
    // An unknown code keeps atual, but the slaughter-date check below still applies to it.
    int modo = atual;
    if (f.isEmpty() || f == QLatin1String("B"))
        modo = temDataAbate ? ModoLeitor : ModoBalanca;
    else if (f == QLatin1String("M"))
        modo = temDataAbate ? ModoLeitor : ModoManual;
    else if (f == QLatin1String("L"))
        modo = ModoLeitor;
    else if (f == QLatin1String("A"))
        modo = ModoLeitorBalanca;
    // An order with a slaughter date is always entered by label.
    if (temDataAbate && (modo == ModoBalanca || modo == ModoManual))
        modo = ModoLeitor;
    // Trace: "X" with atual ModoBalanca and a slaughter date ends as ModoLeitor through that
    // check, while "A" gives ModoLeitorBalanca whatever the date.
    return modo;
}

ModoEntradaInicial derivarModoEntrada(const QString& formaEntradaPadrao, bool temDataAbate,
                                      const PermissoesOperador& p, bool prix, int atual)
{
    ModoEntradaInicial r;
    r.modo = modoEntradaPadrao(formaEntradaPadrao, temDataAbate, atual);
    // Manual needs both operator flags at 1. Either flag at 0, or a missing operator row, turns it
    // off.
    r.manualHabilitado = p.PERMITE_PESAGEM_DESOSSA_MANUAL == 1 && p.PESAGEM_DESOSSA_MANUAL == 1;
    // Only ModoManual is moved, to ModoBalanca. modoEntradaPadrao never returns ModoManual when
    // there is a slaughter date, so a dated order is never sent to the scale here.
    if (!r.manualHabilitado && r.modo == ModoManual)
        r.modo = ModoBalanca;
    r.automaticaVisivel = p.PERMITIR_PESAGEM_DESOSSA_AUT == 1 && !prix;
    return r;
}

namespace {
// The product is free when the trimmed operation is "R", the trimmed movement form is "S", or
// reclassification is 1.
bool produtoLivre(const QString& operacao, const QString& formaMovimentacao, int reclasProdutos)
{
    return operacao.trimmed() == QLatin1String("R") || formaMovimentacao.trimmed() == QLatin1String("S")
           || reclasProdutos == 1;
}
} // namespace

RegrasProduto regrasProdutoInicio(int versaoControleEstoque, const QString& operacao,
                                  const QString& formaMovimentacao, int reclasProdutos)
{
    RegrasProduto r;
    // Version 2 hides the mode group and locks the lot regardless of the other inputs. Product
    // editing and both automatic-box flags follow produtoLivre together.
    if (versaoControleEstoque == 2) {
        r.grupoModoVisivel = false;
        r.loteSomenteLeitura = true;
        r.alterarProduto = true;
        r.produtoEditavel = produtoLivre(operacao, formaMovimentacao, reclasProdutos);
        r.habilitarAutomatica = r.produtoEditavel;
        r.desmarcarAutomatica = r.produtoEditavel;
    } else if (reclasProdutos == 1) {
        r.alterarProduto = true;
        r.produtoEditavel = true;
        r.desmarcarAutomatica = true;
    }
    return r;
}

RegrasTrocaOrdem regrasTrocaOrdem(int versaoControleEstoque, const QString& operacao,
                                  const QString& formaMovimentacao, int reclasProdutos)
{
    RegrasTrocaOrdem r;
    // Version 2 always applies produtoEditavel. A free product stays editable; otherwise the
    // product is cleared and locked and the label panel shows.
    if (versaoControleEstoque == 2) {
        r.alterarProduto = true;
        if (produtoLivre(operacao, formaMovimentacao, reclasProdutos)) {
            r.produtoEditavel = true;
            r.desmarcarAutomatica = true;
        } else {
            // The product then comes from the label.
            r.limparProduto = true;
            r.produtoEditavel = false;
            r.mostrarPanelEtiqueta = true;
        }
    } else if (versaoControleEstoque == 1) {
        r.limparProduto = true;
    }
    return r;
}

VisibilidadePaineis visibilidadePaineis(const LinhaContexto& l, const OrdemContexto& o, const ParametrosContexto& p)
{
    VisibilidadePaineis v;
    v.retornarMateriaPrima = l.UTILIZA_RETORNO_MATERIA_PRIMA == 1;
    v.parar = p.UTILIZA_CONTROLE_PARADAS == 1;
    // Any trimmed ORIGEM other than "I", empty included, shows the species panel.
    v.dadosEspecie = o.ORIGEM.trimmed() != QLatin1String("I");
    return v;
}

RegrasLote regrasLote(int utilizaRendimento, const OrdemContexto& o)
{
    RegrasLote r;
    // The lot field and the focus both follow utilizaRendimento equal to 1.
    r.habilitado = utilizaRendimento == 1;
    r.focoNoLote = r.habilitado;
    const QString numero = o.NUMERO_LOTE.trimmed();
    // A lot number of "0" counts as no lot, like an empty one. When a lot is copied, its texts are
    // copied untrimmed.
    if (!numero.isEmpty() && numero != QLatin1String("0")) {
        r.copiarLoteDaOrdem = true;
        r.numero = o.NUMERO_LOTE;
        r.descricao = o.DESCRICAO_LOTE;
        r.id_parametro_lote = nulo(o.ID_PARAMETRO_LOTE) ? 0 : o.ID_PARAMETRO_LOTE.toDouble();
    }
    return r;
}

LimitesGancheira limitesGancheira(const QVariant& pecasMaximaGancheira)
{
    LimitesGancheira l;
    if (nulo(pecasMaximaGancheira))
        return l;
    bool ok = false;
    // ok is false for a value that does not convert, and such a value keeps the default 1..12.
    const double v = pecasMaximaGancheira.toDouble(&ok);
    // A rack holds at least one piece: an empty, zero or negative parameter
    // keeps the form's own limits instead of a range nothing fits in.
    if (ok && v >= 1)
        l.maximo = int(v);
    // A fraction is truncated, so 3.7 gives a maximum of 3. The minimum and the starting value
    // stay 1.
    return l;
}

QString textoOrdemIndisponivel(double idTabelaPcp)
{
    // The table id is printed through inteiro, so 1234.0 shows as 1234.
    return tr("A OP %1 não está na lista de ordens desta linha, data e terminal! Verifique!").arg(inteiro(idTabelaPcp));
}

// Membership is tested on ID_ORDEM_PRODUCAO only; idTabelaPcp only fills the message. An empty
// list always gives the refusal.
std::optional<QString> verificarOrdem(const QList<OrdemLista>& ordens, double idOrdemProducao, double idTabelaPcp)
{
    for (const OrdemLista& o : ordens)
        if (o.ID_ORDEM_PRODUCAO == idOrdemProducao)
            return std::nullopt;
    return textoOrdemIndisponivel(idTabelaPcp);
}

RegrasLimpeza regrasLimpaDados(int modo, const QString& operacao, const QString& vFormaMovimentacao,
                               int versaoControleEstoque)
{
    RegrasLimpeza r;
    // Capture closes only in the two reader modes, and only when the operation is not "R" and the
    // movement form is not "S". ModoBalanca and ModoManual never close it.
    r.fecharCaptura = (modo == ModoLeitor || modo == ModoLeitorBalanca) && operacao.trimmed() != QLatin1String("R")
                      && vFormaMovimentacao.trimmed() != QLatin1String("S");
    // Every version except 1 zeroes the fields, including 0 and 2.
    r.zerarPesoEQuantidade = versaoControleEstoque != 1;
    return r;
}

std::optional<QString> recusaAbrirPesagem(bool verificaFormaEntrada, int utilizaControleProducao,
                                          const QString& situacaoOrdem)
{
    // All three conditions must hold for a refusal: the entry form is checked, production control
    // is not 1, and the situation trims to "A".
    if (verificaFormaEntrada && utilizaControleProducao != 1 && situacaoOrdem.trimmed() == QLatin1String("A"))
        return tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ");
    return std::nullopt;
}

// Uses the same "A" test as recusaAbrirPesagem, without its other two conditions.
bool teclasAtivas(const QString& situacaoOrdem) { return situacaoOrdem.trimmed() != QLatin1String("A"); }

// temLista may be null. When it is given, it records whether the statement was non-empty before
// any query runs, so an empty statement can be told from an empty result.
QList<ProdutoCandidato> carregarCandidatos(const FiltroProdutos& f, bool* temLista, const QString& conexao)
{
    const ComandoSql c = sqlBuscaProduto(f, false);
    if (temLista)
        *temLista = !c.vazio();
    QList<ProdutoCandidato> lista;
    if (c.vazio())
        return lista;
    db::Query q(conexao);
    prepararComando(q, c);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        ProdutoCandidato p;
        p.codigo_produto = textoDe(q, "CODIGO_PRODUTO");
        p.descricao = textoDe(q, "DESCRICAO");
        p.forma_movimentacao = textoDe(q, "FORMA_MOVIMENTACAO");
        p.sequencial_produto = q.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat();
        p.tara_carretilha = gramasDe(q, "TARA_CARRETILHA_G");
        p.tara_gancheira = gramasDe(q, "TARA_GANCHEIRA_G");
        p.tara_balancim = gramasDe(q, "TARA_BALANCIM_G");
        p.apuracao_quantidade_expedida = inteiroDe(q, "APURACAO_QUANTIDADE_EXPEDIDA");
        lista << p;
    }
    return lista;
}

// Checks run in this order: an empty or "0" code returns Nada with codigoProdutoOld unchanged;
// then the lot copy; then the candidate list; then the version rules.
DecisaoProduto decidirProduto(const QString& codigo, const QList<ProdutoCandidato>& candidatos, bool temLista,
                              int versaoControleEstoque, bool erroUSB, const QString& codigoProdutoOld,
                              const OrdemContexto& ordem)
{
    DecisaoProduto d;
    d.codigoProdutoOld = codigoProdutoOld;
    const QString cod = codigo.trimmed();
    if (cod.isEmpty() || cod == QLatin1String("0"))
        return d;

    // The order's lot is copied once per product change, so a lot the
    // operator typed for this product is kept while it stays.
    if (cod != codigoProdutoOld && !ordem.NUMERO_LOTE.trimmed().isEmpty()) {
        // codigoProdutoOld advances only together with the copy, so with a blank order lot it
        // keeps the value passed in. Unlike regrasLote, a lot of "0" still triggers the copy here.
        d.copiarLote = true;
        d.codigoProdutoOld = cod;
    }

    // Messages name the order by its table id, truncated by inteiro.
    const QString op = inteiro(ordem.ID_TABELA_PCP);
    // A list that exists but is empty falls through to the version rules below, as if there were
    // no list.
    if (temLista && !candidatos.isEmpty()) {
        for (const ProdutoCandidato& p : candidatos)
            if (p.codigo_produto.trimmed() == cod) {
                d.tipo = DecisaoProduto::Encontrado;
                d.produto = p;
                return d;
            }
        // The code is refused while candidates exist, so all four clean-up flags are set.
        d.tipo = DecisaoProduto::NaoCandidato;
        d.mensagem = tr("O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!").arg(cod, op);
        d.parar = true;
        d.limpar = true;
        d.v_erro = true;
        d.novaPesagem = true;
        return d;
    }

    // Every path without candidates disables F1, whatever the version.
    d.desabilitarF1 = true;
    if (versaoControleEstoque == 2) {
        d.tipo = DecisaoProduto::SemCandidatosV2;
        // With erroUSB the type is still SemCandidatosV2, but no message, stop or clean-up is
        // asked for.
        if (!erroUSB) {
            d.mensagem = tr("Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!").arg(op);
            d.parar = true;
            d.limpar = true;
            d.v_erro = true;
        }
    } else if (versaoControleEstoque == 1) {
        d.tipo = DecisaoProduto::SemCandidatosV1;
        d.mensagem = tr("Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!")
                         .arg(ordem.DESC_FAMILIA);
        // Version 1 stops and flags the error but does not ask for the clean-up.
        d.parar = true;
        d.v_erro = true;
    } else {
        d.tipo = DecisaoProduto::SemCandidatosOutra;
    }
    return d;
}

// Returns early unless a lot was typed under version 1. With rendimento on, it checks the lot
// against the order's family and then takes only the description from the company lookup. With
// rendimento off, the company lookup supplies both the id and the description.
DecisaoLote decidirLote(const QString& numeroLote, int versaoControleEstoque, int utilizaRendimento, int modo,
                        double codigoEmpresa, const OrdemContexto& ordem, const QString& conexao)
{
    DecisaoLote d;
    const QString numero = numeroLote.trimmed();
    if (numero.isEmpty() || versaoControleEstoque != 1)
        return d;
    d.executar = true;
    // Looks the lot up by company and trimmed number, and by family when asked, then reads the
    // first row; null output pointers skip those fields. Returns false when no row comes back,
    // leaving the outputs untouched.
    auto procurar = [&](const QStringList& texto, bool comFamilia, double* id, QString* descricao) {
        db::Query q(conexao);
        q.setSql(texto);
        q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
        q.paramByName(QStringLiteral("numero_lote")).setAsString(numero);
        if (comFamilia)
            q.paramByName(QStringLiteral("id_familia")).setValue(ordem.ID_FAMILIA);
        q.open();
        if (q.isEmpty())
            return false;
        if (id)
            *id = q.fieldByName(QStringLiteral("ID_PARAMETRO_LOTE")).asFloat();
        if (descricao)
            *descricao = textoDe(q, "DESCRICAO");
        return true;
    };
    if (utilizaRendimento == 1) {
        double id = 0;
        // The family lookup is skipped when the order has no family, and that case is handled like
        // a lot that was not found.
        if (!nulo(ordem.ID_FAMILIA) && procurar(sql::loteDaFamilia(), true, &id, nullptr)) {
            d.id_parametro_lote = id;
            // In the reader modes neither F1 flag is set, so F1 keeps its current state.
            d.habilitarF1 = modo == ModoBalanca || modo == ModoManual;
        } else {
            d.id_parametro_lote = 0;
            d.desabilitarF1 = true;
            d.erro = tr("Este Lote não pertence à Família %1!").arg(ordem.DESC_FAMILIA);
        }
        // The description comes from the company lookup even when the family check failed. Without
        // a row it stays empty.
        procurar(sql::loteDaEmpresa(), false, nullptr, &d.descricao);
    } else {
        double id = 0;
        // Without rendimento there is no family check and no error. An unknown lot leaves id 0 and
        // an empty description.
        procurar(sql::loteDaEmpresa(), false, &id, &d.descricao);
        d.id_parametro_lote = id;
    }
    return d;
}

// Each tare is chosen on its own: a positive product tare wins, then the company tare if
// tara_fixa, else nullopt. For example, product 0 and 800 with tara_fixa and company 1500 and 600
// give 1500 and 800. The tara_fixa argument is used, not empresa.tara_fixa.
TarasProdutoEscolhido tarasProdutoEscolhido(const ProdutoCandidato& p, const TarasEmpresa& empresa, bool tara_fixa)
{
    TarasProdutoEscolhido t;
    if (p.tara_carretilha > 0)
        t.carretilha = p.tara_carretilha;
    else if (tara_fixa)
        t.carretilha = empresa.tara_carretilha;
    if (p.tara_gancheira > 0)
        t.gancheira = p.tara_gancheira;
    else if (tara_fixa)
        t.gancheira = empresa.tara_gancheira;
    // The beam tare is copied as it is, even when it is 0.
    t.balancim = p.tara_balancim;
    return t;
}

// Example: 250000 g at 95000 (95% in thousandths) gives 23750000000 / 100000 = 237500 g. For
// rounding, n = 50050 gives (50050 + 50000) / 100000 = 1, and n = 49999 gives 0.
qint64 pesoMinimo(qint64 pesoBruto, qint64 limitePesoMinimoMil)
{
    // grams × (percent × 1000) / 100000, halves away from zero.
    const qint64 n = pesoBruto * limitePesoMinimoMil;
    const qint64 d = 100000;
    // A negative product is rounded on its magnitude and then negated, so n = -50050 gives -1.
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

} // namespace vorta::pesagem
