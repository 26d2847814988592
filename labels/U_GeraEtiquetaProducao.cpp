/*
 * Prints the production labels of one box record and undoes the record's side effects when a label
 * fails. `gerarEtiquetasProducao` loops over the requested labels. For each one it draws a box
 * number when needed, prints the main layout and then the optional secondary one, and turns each
 * `FalhaEtiqueta` into a per-label result plus a cancellation with the failure's code.
 * `imprimirLayout` sends a layout with NOVO_LAYOUT = 1 through the template printer and any other
 * layout to `imprimirLayoutAntigo`; both bind the parameters that `Parametros` builds from the
 * record. Second copies mark and record the box inside the same transaction as the print. Queued
 * jobs report through the signals of `AvisosEtiquetaProducao`.
 */
#include "U_GeraEtiquetaProducao.h"

#include "Database.h"
#include "ImpressaoEtiqueta.h"
#include "LayoutAntigo.h"
#include "U_VORTA.h"
#include "SaidaImpressora.h"
#include "TrabalhadorEtiquetas.h"

#include <QCoreApplication>
#include <QSet>

namespace vorta {

namespace {

QString tr(const char* texto)
{
    // All strings of these free functions share one translation context, so translators see them
    // grouped under it.
    return QCoreApplication::translate("vorta::GeraEtiquetaProducao", texto);
}

// A box number equal to this, after trimming and ignoring case, is never replaced by a drawn
// number, even for the second and later labels.
const QString kIsento = QStringLiteral("ISENTO");

// Why a label did not print. fimJob: the job can't go on (a layout that is
// not there, a second copy refused) and the remaining labels are not tried.
struct FalhaEtiqueta {
    // A non-empty code makes the loop call `cancelarEtiqueta` with it as the reason; second-copy
    // refusals leave it empty, so nothing is undone for them.
    QString codigo;     // "02-", "03-", "04-Falha na impressão", ...
    QString mensagem;
    // Handed on as the font size argument of `notificar.mensagem`.
    int tamanhoFonte = 20;
    bool fimJob = false;
};

// Formats a gram count as kilograms with three decimals, the sign kept apart from the digits; e.g.
// -1500 gives "-1.500", 250 gives "0.250", and no value gives an empty string.
QString textoGramas(const std::optional<qint64>& g)
{
    if (!g)
        return QString();
    const qint64 v = *g < 0 ? -*g : *g;
    return QStringLiteral("%1%2.%3").arg(*g < 0 ? QStringLiteral("-") : QString()).arg(v / 1000).arg(v % 1000, 3, 10,
                                                                                                      QLatin1Char('0'));
}

QVariant valorOuNulo(const QString& s)
{
    // An empty text becomes a null QVariant, so an absent weight binds as SQL null rather than as
    // an empty string.
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// The parameters of the layouts' queries the record knows, as Part of the
// plant's label routine: weights as exact decimal text, so the server reads
// them as numeric and never as a rounded binary fraction.
class Parametros {
public:
    // Holds a reference to the record, so a Parametros must not outlive the TEtiqueta it was built
    // from.
    Parametros(const TEtiqueta& e, const QString& nomeBanco) : m_e(e), m_banco(nomeBanco) {}

    // Parses `sql` only to learn which parameter names it uses (upper-cased); the fixed list is
    // added whatever the query asks for. The additional parameters come last, and GetParam returns
    // the first match ignoring case, so an additional parameter named like a fixed one never
    // replaces it.
    TParametrosEtiquetaList para(const QString& sql)
    {
        db::Query q(m_banco);
        q.setSql(sql);
        QSet<QString> nomes;
        for (int i = 0; i < q.quantidadeParametros(); ++i)
            nomes.insert(q.parametro(i).nome().toUpper());

        TParametrosEtiquetaList l;
        auto add = [&l](const char* nome, const QVariant& v, QMetaType::Type t) {
            l.Add({QString::fromLatin1(nome), v, t});
        };
        const auto D = QMetaType::Double;
        const auto S = QMetaType::QString;
        const auto T = QMetaType::QDateTime;
        add("ID_LOTE_ENTRADA", m_e.idLoteEntrada, D);
        add("NUMERO_CAIXA", m_e.numeroCaixa, S);
        add("ID_IDIOMA", m_e.idIdioma, D);
        add("DATA_IMPRESSA", m_e.dataImpressa, T);
        add("DATA_PRODUCAO", m_e.dataProducao, T);
        // DATA is the same production date under a second name, and PESO below repeats
        // PESO_LIQUIDO, so layouts written with either name get the same value.
        add("DATA", m_e.dataProducao, T);
        add("PESO", valorOuNulo(textoGramas(m_e.pesoLiquidoGramas)), S);
        add("NUMERO_LOTE", m_e.numeroLote, D);
        add("DATA_VALIDADE", m_e.dataValidade, T);
        add("QUANTIDADE", m_e.qtdPC, D);
        add("CODIGO_PRODUTO", m_e.codigoProduto, S);
        add("TARA_CAIXA", valorOuNulo(textoGramas(m_e.taraCaixaGramas)), S);
        add("TARA_EMBALAGEM", valorOuNulo(textoGramas(m_e.taraEmbalagemGramas)), S);
        add("PESO_BRUTO", valorOuNulo(textoGramas(m_e.pesoBrutoGramas)), S);
        add("PESO_LIQUIDO", valorOuNulo(textoGramas(m_e.pesoLiquidoGramas)), S);
        add("SEQUENCIAL_PRODUTO", m_e.sequencialProduto, D);
        add("CLIENTE", m_e.codigoCliente, D);
        add("CODIGO_FABRICA", m_e.codigoFabricaCodBar, S);
        add("PRODUTO_SIMILAR", m_e.codigoProdutoSimilar, S);
        add("SEQUENCIAL_PRODUTO_SIMILAR", m_e.sequencialProdutoSimilar, D);
        add("ID_CARCACA_PESAGEM", m_e.idCarcacaPesagem, D);
        add("CRACHA", m_e.cracha, S);
        add("DATA_ABATE", m_e.dataAbate, T);
        add("ID_PALLET", m_e.idPallet, D);
        add("ID_GANCHEIRA", m_e.idGancheira, D);
        add("BANDA", m_e.banda, QMetaType::Int);
        add("RASTREABILIDADE", m_e.rastreabilidade, S);
        add("ID_TABELA_PCP", m_e.idTabelaPcp, D);
        add("ID_ITEM_TABELA_PCP", m_e.idItemTabelaPcp, D);
        // Looked up only for a query that asks for them.
        if (nomes.contains(QStringLiteral("CODIGO_EMPRESA")) || nomes.contains(QStringLiteral("EMPRESA"))) {
            // Each entry calls `empresa()`, so with a production line set the line is read twice.
            add("CODIGO_EMPRESA", empresa(), D);
            add("EMPRESA", empresa(), D);
        }
        if (nomes.contains(QStringLiteral("EMPRESA_CONECTADA")))
            add("EMPRESA_CONECTADA", valor(QStringLiteral("select pkg_vorta.get_empresa()"), {}), D);
        // A station with no matching scale row yields a null value; `toString()` turns it into an
        // empty string, not a null.
        if (nomes.contains(QStringLiteral("MAQUINA")))
            add("MAQUINA",
                valor(QStringLiteral("select ID_PARAMETRO_BALANCA from vorta_pcp.PARAMETRO_BALANCA "
                                     "where upper(ESTACAO) = upper(:ESTACAO)"),
                      m_e.nomeTerminal)
                    .toString(),
                S);
        for (const auto& [nome, texto] : m_e.parametrosAdicionais)
            l.Add({nome, texto, S});
        return l;
    }

private:
    // Binds the station only when the query declares ESTACAO; returns the first column of the
    // first row, or a null QVariant when there is no row.
    QVariant valor(const QString& sql, const QVariant& estacao)
    {
        db::Query q(m_banco);
        q.setSql(sql);
        if (auto* p = q.procurarParametro(QStringLiteral("ESTACAO")))
            p->setAsString(estacao.toString());
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }
    QVariant empresa()
    {
        // The production line's company wins when the line exists and its company is not null;
        // otherwise, or with no line (id 0), the record's own company code is used.
        if (m_e.idLinhaProducao != 0) {
            db::Query q(m_banco);
            q.setSql(QStringLiteral(
                "select lp.codigo_empresa from vorta_pcp.linha_producao lp where lp.id_linha_producao = :id"));
            q.paramByName(QStringLiteral("id")).setAsFloat(m_e.idLinhaProducao);
            q.open();
            if (!q.eof() && !q.field(0).isNull())
                return q.field(0).value();
        }
        return m_e.codigoEmpresa;
    }

    const TEtiqueta& m_e;
    QString m_banco;
};

// The "no rows" message: the parameters the query was given.
QString mensagemSemLinhas(double idLayout, const QString& sql, const TParametrosEtiquetaList& parametros,
                          const QString& nomeBanco)
{
    // Parses the query again, so the message lists its parameters in query order with the values
    // that would have been bound; a parameter the list lacks shows an empty value. Each entry ends
    // with '\r'.
    db::Query q(nomeBanco);
    q.setSql(sql);
    QString texto = tr("Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: ")
                        .arg(db::formatarFloat(idLayout));
    const int n = q.quantidadeParametros();
    for (int i = 0; i < n; ++i) {
        const QString& nome = q.parametro(i).nome();
        const TParametrosEtiqueta* p = parametros.GetParam(nome);
        texto += nome + QStringLiteral(" = ") + (p ? valorComoTexto(p->valor) : QString()) + QLatin1Char('\r');
    }
    return texto + tr("Total parametros: %1").arg(n);
}

// An old layout: its registers and fields rendered over its data query into
// one text, sent as Windows-1252 (a Unicode layout as UTF-8).
void imprimirLayoutAntigo(const TEtiqueta& e, double idLayout, db::Query& layout, const QString& nomeBanco)
{
    const QString id = db::formatarFloat(idLayout);
    // An inactive layout ends the whole job (fimJob), since every further label would fail the
    // same way.
    if (layout.fieldByName(QStringLiteral("ATIVO")).asString() == QLatin1String("0")) {
        const QString m = tr("O Layout Informado(%1) encontra-se inativo! Por favor, verifique!").arg(id);
        throw FalhaEtiqueta{QStringLiteral("03-") + m, m, 20, true};
    }
    const QString descricao = layout.fieldByName(QStringLiteral("DESCRICAO")).asString();
    // A fixed print query on the record overrides the layout's own SQL; both are trimmed, so blank
    // text counts as none.
    const QString sqlDados = e.sqlFixaImpressao.trimmed().isEmpty()
                                 ? layout.fieldByName(QStringLiteral("SQL")).asString().trimmed()
                                 : e.sqlFixaImpressao.trimmed();
    // Chooses the error text below: before the data query opens, the bare error; after it, the
    // error wrapped with the layout's id and description in a smaller font.
    bool dadosAbertos = false;
    QString texto;
    bool unicode = false;
    TParametrosEtiquetaList parametros;
    try {
        if (sqlDados.isEmpty())
            throw Erro(tr("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.").arg(id));
        parametros = Parametros(e, nomeBanco).para(sqlDados);
        db::Query dados(nomeBanco);
        dados.setSql(sqlDados);
        vincularParametrosEtiqueta(dados, parametros, idLayout);
        abrirConsultaLayout(dados, nomeBanco);
        dadosAbertos = true;
        // Server-side names and types of the data columns; `consultaLayoutAntigo` needs them to
        // build the render query.
        QList<ColunaDados> colunas;
        for (int c = 0; c < dados.quantidadeCampos(); ++c)
            colunas << ColunaDados{dados.definicao(c).nomeServidor, dados.definicao(c).tipo};

        db::Query f(nomeBanco);
        // Fields come ordered by register and then by field order within it, which is the order
        // the text is assembled in.
        f.setSql(QStringList{
            QStringLiteral("SELECT /*PRG #8214*/ r.ordem ordem_registro, l.ID_LAYOUT_EXP_CAMPO, l.ID_LAYOUT_EXP_REGISTRO,"),
            QStringLiteral("       l.ORDEM, l.TIPO, l.FORMATO, l.TAMANHO, l.CONTEUDO, l.NOME, l.ELIMINA_ESPACO_VAZIO, r.FIXO"),
            QStringLiteral("  FROM vorta_ven.LAYOUT_EXP_CAMPO l, vorta_ven.layout_exp_registro r"),
            QStringLiteral(" WHERE l.id_layout_exp_registro = r.id_layout_exp_registro AND r.id_layout_exp = :id_layout_exp"),
            QStringLiteral(" ORDER BY r.ordem, l.ordem"),
        });
        f.paramByName(QStringLiteral("id_layout_exp")).setAsFloat(idLayout);
        f.open();
        QList<CampoLayoutAntigo> campos;
        for (f.first(); !f.eof(); f.next()) {
            CampoLayoutAntigo c;
            c.ordemRegistro = f.fieldByName(QStringLiteral("ORDEM_REGISTRO")).value().toInt();
            c.fixo = f.fieldByName(QStringLiteral("FIXO")).asString() == QLatin1String("1");
            c.tipo = f.fieldByName(QStringLiteral("TIPO")).asString();
            c.formato = f.fieldByName(QStringLiteral("FORMATO")).asString();
            // A null TAMANHO leaves the field's size at its default rather than forcing 0.
            if (!f.fieldByName(QStringLiteral("TAMANHO")).isNull())
                c.tamanho = f.fieldByName(QStringLiteral("TAMANHO")).value().toInt();
            c.conteudo = f.fieldByName(QStringLiteral("CONTEUDO")).asString();
            c.eliminaEspaco = f.fieldByName(QStringLiteral("ELIMINA_ESPACO_VAZIO")).asString() == QLatin1String("1");
            // A single field of type "U" makes the whole label Unicode, which changes how it is
            // sent further down.
            unicode = unicode || c.tipo.trimmed().compare(QLatin1String("U"), Qt::CaseInsensitive) == 0;
            campos << c;
        }

        db::Query render(nomeBanco);
        // The render query wraps the data query, so it gets the same parameters bound again.
        render.setSql(consultaLayoutAntigo(campos, colunas, sqlDados));
        vincularParametrosEtiqueta(render, parametros, idLayout);
        abrirConsultaLayout(render, nomeBanco);
        // No rows is code 02 without fimJob: this label fails and the remaining labels are still
        // tried.
        if (render.eof()) {
            const QString m = mensagemSemLinhas(idLayout, sqlDados, parametros, nomeBanco);
            throw FalhaEtiqueta{QStringLiteral("02-") + m, m};
        }
        QStringList nomes;
        for (int c = 0; c < render.quantidadeCampos(); ++c)
            nomes << render.definicao(c).nomeServidor;
        QList<QVariantList> linhas;
        // Rows are copied column by column in the order of `nomes`, which `textoLayoutAntigo`
        // relies on to pair values with names.
        for (render.first(); !render.eof(); render.next()) {
            QVariantList v;
            for (int c = 0; c < nomes.size(); ++c)
                v << render.field(c).value();
            linhas << v;
        }
        texto = textoLayoutAntigo(nomes, linhas, unicode);
        if (texto.trimmed().isEmpty())
            // Rows that render to nothing would be a label reported printed
            // that never left.
            throw Erro(tr("O Layout Informado(%1) não gerou nenhum texto para a impressora!").arg(id));
    } catch (const FalhaEtiqueta&) {
        throw;
    } catch (const std::exception& x) {
        const QString erro = QString::fromUtf8(x.what());
        const QString m = dadosAbertos ? tr("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !") + QLatin1Char('\r')
                                             + id + QStringLiteral(" - ") + descricao + QStringLiteral("!\r\r") + erro
                                       : erro;
        throw FalhaEtiqueta{QStringLiteral("03-") + m, m, 9};
    }
    try {
        // A Unicode layout goes through the general sender in UTF-8; the rest goes through the
        // old-layout sender in Windows-1252. Only an `Erro` here is reported as code 04.
        if (unicode)
            enviarImpressora(texto, e.portaImpressora, true);
        else
            enviarImpressoraLayoutAntigo(texto, e.portaImpressora);
    } catch (const Erro& x) {
        throw FalhaEtiqueta{QStringLiteral("04-Falha na impressão"), x.mensagem()};
    }
    // Usage is recorded only after a successful send and never for layout id 0.
    if (idLayout != 0)
        registrarUsoLayout(nomeBanco, idLayout);
}

// Prints one layout of the label; raises FalhaEtiqueta. A secondary
// layout below 1 is none.
void imprimirLayout(const TEtiqueta& e, double idLayout, bool secundario, const QString& nomeBanco)
{
    // A secondary layout below 1 means none and is skipped silently; a primary layout is always
    // looked up, so id 0 fails with the "not found" message and ends the job.
    if (secundario && idLayout < 1)
        return;
    const QString id = db::formatarFloat(idLayout);
    db::Query l(nomeBanco);
    l.setSql(QStringList{
        QStringLiteral("SELECT L.ID_LAYOUT_EXP, L.DESCRICAO, L.SQL, L.ATIVO, coalesce(L.NOVO_LAYOUT, 0) AS NOVO_LAYOUT"),
        QStringLiteral("  FROM vorta_ven.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT"),
    });
    l.paramByName(QStringLiteral("ID_LAYOUT")).setAsFloat(idLayout);
    l.open();
    if (l.eof()) {
        const QString m = tr("Verifique a existência do Layout Informado(%1)!").arg(id);
        throw FalhaEtiqueta{QStringLiteral("03-") + m, m, 20, true};
    }
    // Anything other than "1", including the coalesced 0 for null, is an old layout.
    if (l.fieldByName(QStringLiteral("NOVO_LAYOUT")).asString() != QLatin1String("1")) {
        imprimirLayoutAntigo(e, idLayout, l, nomeBanco);
        return;
    }
    // A fixed print query replaces the layout's SQL here and is also passed to the template
    // printer, so both see the same query.
    const QString sql = e.sqlFixaImpressao.trimmed().isEmpty() ? l.fieldByName(QStringLiteral("SQL")).asString()
                                                                : e.sqlFixaImpressao;
    TParametrosEtiquetaList parametros;
    try {
        // Only `Erro` is turned into a 03 failure; other exceptions reach the caller's
        // std::exception handler.
        parametros = Parametros(e, nomeBanco).para(sql);
    } catch (const Erro& x) {
        throw FalhaEtiqueta{QStringLiteral("03-") + x.mensagem(), x.mensagem()};
    }
    int n = 0;
    try {
        // Returns the number of labels printed; 0 means the query returned no rows.
        n = imprimirEtiquetasModelo({parametros, e.portaImpressora, e.sqlFixaImpressao, e.resolucao, idLayout, nomeBanco});
    } catch (const ErroImpressora& x) {
        throw FalhaEtiqueta{QStringLiteral("04-Falha na impressão"), x.mensagem()};
    } catch (const Erro& x) {
        // Layout, resolution, parameter or placeholder: nothing was sent.
        throw FalhaEtiqueta{QStringLiteral("03-") + x.mensagem(), x.mensagem()};
    }
    // Zero labels is reported as code 02 with the parameters the query received, using the same
    // SQL choice as above.
    if (n == 0) {
        const QString m = mensagemSemLinhas(idLayout, sql, parametros, nomeBanco);
        throw FalhaEtiqueta{QStringLiteral("02-") + m, m};
    }
}

// Sets the box's second-copy flag, which the layouts print ("2ª VIA");
// returns the rows marked.
int marcarCaixaSegundaVia(const QVariant& idLoteEntrada, const QString& nomeBanco)
{
    // Returns the affected row count; `marcarSegundaVia` requires exactly 1, and 0 means the box
    // is missing, shipped, cancelled or already on an order item.
    db::Query u(nomeBanco);
    // Keyed by the box's own row: a box number may appear on more than one
    // row, and only a box still in stock gets a second copy.
    u.setSql(QStringList{
        QStringLiteral("update vorta_pcp.lote_entrada set segunda_via = 1"),
        QStringLiteral(" where id_lote_entrada = :id_lote_entrada and expedido = 0"),
        QStringLiteral("   and coalesce(cancelado, 0) = 0 and id_item_pedido_lote is null"),
    });
    u.paramByName(QStringLiteral("id_lote_entrada")).setValue(idLoteEntrada);
    // The type is set after the value so the id binds as a number whatever QVariant type it
    // arrived in.
    u.paramByName(QStringLiteral("id_lote_entrada")).setTipo(db::TipoCampo::Float);
    u.execSql();
    return int(u.rowsAffected());
}

// Runs `corpo` and undoes whatever it wrote, in the running transaction
// (through a savepoint) or in one of its own.
template <class F>
auto semGravar(const QString& nomeBanco, F&& corpo)
{
    // Whatever `corpo` writes is always rolled back, also on success. Inside a running transaction
    // only back to a savepoint, so the caller's earlier work survives; otherwise in a transaction
    // of its own that is rolled back. The result is returned after the rollback, so `corpo` must
    // not commit.
    db::Conexao& c = db::Conexao::porNome(nomeBanco);
    if (c.emTransacao()) {
        const db::Conexao::PontoDeSalvamento ponto = c.criarPontoDeSalvamento();
        try {
            auto r = corpo();
            c.voltarAoPontoDeSalvamento(ponto);
            return r;
        } catch (...) {
            c.voltarAoPontoDeSalvamento(ponto);
            throw;
        }
    }
    c.iniciarTransacao();
    try {
        auto r = corpo();
        c.desfazerAposErro();
        return r;
    } catch (...) {
        c.desfazerAposErro();
        throw;
    }
}

// Marks the box for its second copy and records it; the caller's
// transaction holds both until the label was sent.
void marcarSegundaVia(const TEtiqueta& e, const QString& nomeBanco)
{
    bool ok = false;
    // The reason is read as text and parsed, so a null, blank, non-numeric or non-positive reason
    // is refused before anything is written.
    const double motivo = e.idMotivoSegundaVia.toString().trimmed().toDouble(&ok);
    if (!ok || motivo <= 0) {
        const QString m = tr("Motivo Impressão 2ª Via não Localizado!");
        // An empty code means no cancellation, and fimJob stops the job; this runs inside the
        // print transaction, so the throw rolls it back.
        throw FalhaEtiqueta{QString(), m, 20, true};
    }
    if (marcarCaixaSegundaVia(e.idLoteEntrada, nomeBanco) != 1) {
        const QString m = tr("Número de Etiqueta inexistente ou já expedida!") + QLatin1Char('\n')
                          + tr("Caso a etiqueta for expedida, utilize a reimpressão.");
        throw FalhaEtiqueta{QString(), m, 20, true};
    }
    db::Query i(nomeBanco);
    // Inserting from a select on the reason table writes no row for an unknown reason, which the
    // row count check below turns into a refusal.
    i.setSql(QStringList{
        QStringLiteral("insert into vorta_pcp.segunda_via"),
        QStringLiteral("  (id_lote_entrada, id_motivo_segunda_via, estacao, usuario_autorizacao)"),
        QStringLiteral("select :id_lote_entrada, m.id_motivo_segunda_via, :estacao, :usuario"),
        QStringLiteral("  from vorta_pcp.motivo_segunda_via m where m.id_motivo_segunda_via = :motivo"),
    });
    i.paramByName(QStringLiteral("id_lote_entrada")).setValue(e.idLoteEntrada);
    i.paramByName(QStringLiteral("id_lote_entrada")).setTipo(db::TipoCampo::Float);
    i.paramByName(QStringLiteral("estacao")).setAsString(e.nomeTerminal);
    // An empty authorizing user is stored as null.
    i.paramByName(QStringLiteral("usuario")).setValue(valorOuNulo(e.usuarioAutorizacao));
    i.paramByName(QStringLiteral("usuario")).setTipo(db::TipoCampo::String);
    i.paramByName(QStringLiteral("motivo")).setAsFloat(motivo);
    i.execSql();
    if (i.rowsAffected() != 1)
        throw FalhaEtiqueta{QString(), tr("Motivo Impressão 2ª Via não Localizado!"), 20, true};
}

// Undoes what was made for a label that did not print, once, with its
// reason. Reports (never raises) what it could not undo.
void cancelarEtiqueta(const TEtiqueta& e, const QString& motivo, const QString& nomeBanco,
                      const NotificacoesEtiqueta& notificar)
{
    // There is something to undo only when this record generated a box row, or when it reprocessed
    // an earlier box; otherwise it returns without touching the database.
    const bool apagar = e.geraLoteEntrada && !e.idLoteEntradaGerado.isNull();
    const bool reprocesso = e.reprocessamento == 1 && !e.idLoteAnteriorRep.isNull();
    if (!apagar && !reprocesso)
        return;
    try {
        // Both undo steps run in one transaction, so either both take effect or neither does.
        db::emTransacao(db::Conexao::porNome(nomeBanco), [&] {
            if (apagar) {
                // Local settings end with the transaction, also when it fails.
                db::Query v(nomeBanco);
                // The third argument `true` makes both settings local to this transaction; they
                // are set before the delete so it runs with them, and the flag is reset to '0'
                // right after.
                v.setSql(QStringLiteral("select set_config('pkg_lote_entrada.v_cancelando_impressao', '1', true), "
                                        "set_config('pkg_lote_entrada.v_motivo_nao_impressao', :motivo, true)"));
                v.paramByName(QStringLiteral("motivo")).setAsString(motivo);
                v.open();
                db::Query d(nomeBanco);
                d.setSql(QStringLiteral("delete from vorta_pcp.lote_entrada where id_lote_entrada = :id"));
                d.paramByName(QStringLiteral("id")).setValue(e.idLoteEntradaGerado);
                d.paramByName(QStringLiteral("id")).setTipo(db::TipoCampo::Float);
                d.execSql();
                db::Query f(nomeBanco);
                f.setSql(QStringLiteral("select set_config('pkg_lote_entrada.v_cancelando_impressao', '0', true)"));
                f.open();
            }
            if (reprocesso) {
                // A reprocess that did not print restores the earlier box by clearing its
                // reprocess and cancel flags.
                db::Query r(nomeBanco);
                r.setSql(QStringLiteral("update vorta_pcp.lote_entrada set reprocessamento = 0, cancelado = 0 "
                                        "where id_lote_entrada = :id"));
                r.paramByName(QStringLiteral("id")).setValue(e.idLoteAnteriorRep);
                r.paramByName(QStringLiteral("id")).setTipo(db::TipoCampo::Float);
                r.execSql();
            }
        });
    } catch (const std::exception& x) {
        // A failed undo is logged and shown; it is never raised, so the label loop continues.
        const QString m = tr("A etiqueta da caixa %1 não foi impressa e não pôde ser cancelada (%2): %3")
                              .arg(e.numeroCaixa, motivo, QString::fromUtf8(x.what()));
        qWarning("%s", qPrintable(m));
        if (notificar.mensagem)
            notificar.mensagem(m, 12, true);
    }
}

} // namespace

bool ResultadoEtiquetaProducao::impressas() const
{
    // True only with no job error and every label printed; an empty list with no job error also
    // counts as printed.
    if (!erroJob.isEmpty())
        return false;
    for (const ResultadoEtiqueta& r : etiquetas)
        if (!r.impressa)
            return false;
    return true;
}

QString ResultadoEtiquetaProducao::primeiroErro() const
{
    // The first failed label's non-empty message, else the job error, which may itself be empty.
    for (const ResultadoEtiqueta& r : etiquetas)
        if (!r.impressa && !r.mensagem.isEmpty())
            return r.mensagem;
    return erroJob;
}

QStringList ResultadoEtiquetaProducao::caixas() const
{
    QStringList c;
    for (const ResultadoEtiqueta& r : etiquetas)
        c << r.numeroCaixa;
    return c;
}

QString formatarNumeroCaixa(qint64 numero, const QString& formato)
{
    // A format made only of '0' and '#' is kept; any other character clears it, and an empty or
    // cleared format falls back to eight zeros.
    QString f = formato.trimmed();
    for (const QChar c : f)
        if (c != u'0' && c != u'#')
            f.clear();
    if (f.isEmpty())
        f = QStringLiteral("00000000");
    // Only zeros set the minimum width, and a longer number is never cut; e.g. "00##0" gives width
    // 3, so 7 becomes "007" and 12345 stays "12345".
    const int minimo = int(f.count(u'0'));
    return QStringLiteral("%1").arg(numero, minimo, 10, QLatin1Char('0'));
}

QString proximoNumeroCaixa(const QString& nomeBanco, double idLinhaProducao, const QVariant& codigoEmpresa)
{
    try {
        // The line's company replaces the given one only when the line row has a non-null company;
        // the plant code comes only from the line.
        QVariant empresa = codigoEmpresa;
        QVariant fabrica;
        if (idLinhaProducao != 0) {
            db::Query lp(nomeBanco);
            lp.setSql(QStringLiteral("select lp.codigo_empresa, lp.codigo_fabrica from vorta_pcp.linha_producao lp "
                                     "where lp.id_linha_producao = :id_linha_producao"));
            lp.paramByName(QStringLiteral("id_linha_producao")).setAsFloat(idLinhaProducao);
            lp.open();
            if (!lp.eof()) {
                if (!lp.field(0).isNull())
                    empresa = lp.field(0).value();
                fabrica = lp.field(1).value();
            }
        }
        QString formato;
        bool imprimeEmpresa = false;
        // Without a company, or without a parameter row for it, the format stays empty
        // (eight-digit default) and no plant code is appended.
        if (!empresa.isNull()) {
            db::Query p(nomeBanco);
            p.setSql(QStringList{
                QStringLiteral("select p.formato_numero_caixa, p.imprime_empresa"),
                QStringLiteral("  from vorta_pcp.parametro_numero_etiqueta p, vorta_fis.empresa e"),
                QStringLiteral(" where p.codigo_empresa = e.codigo_empresa and e.codigo_empresa = :codigo_empresa"),
            });
            p.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
            p.paramByName(QStringLiteral("codigo_empresa")).setTipo(db::TipoCampo::Float);
            p.open();
            if (!p.eof()) {
                formato = p.field(0).asString();
                imprimeEmpresa = p.field(1).asString() == QLatin1String("1");
            }
        }
        db::Query s(nomeBanco);
        // The sequence value is drawn before the plant check, so a number is consumed even when an
        // empty result is returned below.
        s.setSql(QStringLiteral("select nextval('vorta_pcp.sq_numero_caixa')"));
        s.open();
        QString numero = formatarNumeroCaixa(s.field(0).value().toLongLong(), formato);
        if (imprimeEmpresa) {
            // A box of a line without plant code gets no number rather than
            // a number another plant may also print.
            if (fabrica.isNull())
                return QString();
            // The plant code is appended zero-padded to three digits; e.g. number 1234 with the
            // default format and plant 7 gives "00001234007".
            numero += QStringLiteral("%1").arg(fabrica.toLongLong(), 3, 10, QLatin1Char('0'));
        }
        return numero;
    } catch (const std::exception& x) {
        qWarning("Box number could not be drawn: %s", x.what());
        return QString();
    }
}

ResultadoEtiquetaProducao gerarEtiquetasProducao(TEtiqueta e, const QString& nomeBanco,
                                                 const NotificacoesEtiqueta& notificar)
{
    ResultadoEtiquetaProducao r;
    // Zero or a negative count still prints one label.
    const int total = e.qtdEtiquetas > 0 ? e.qtdEtiquetas : 1;
    const bool isento = e.numeroCaixa.trimmed().toUpper() == kIsento;
    if (notificar.progresso)
        notificar.progresso(0, total);

    for (int i = 0; i < total; ++i) {
        // The first label keeps the record's number unless it is blank; every later label draws a
        // new number into `e`, which is a copy, so the caller's record is untouched.
        if (!isento && (i > 0 || e.numeroCaixa.trimmed().isEmpty()))
            e.numeroCaixa = proximoNumeroCaixa(nomeBanco, e.idLinhaProducao, e.codigoEmpresa);
        ResultadoEtiqueta le;
        le.numeroCaixa = e.numeroCaixa;
        std::optional<FalhaEtiqueta> falha;

        // An empty number, drawn or given, fails with code 05, which also triggers the
        // cancellation.
        if (e.numeroCaixa.trimmed().isEmpty()) {
            const QString m = tr("Não foi possível obter o número da caixa: a etiqueta não foi impressa.");
            falha = FalhaEtiqueta{QStringLiteral("05-") + m, m};
        } else if (!e.imprimeTesteira) {
            // With the label print switched off the box is still counted as printed, so the job
            // reports success.
            le.impressa = true;   // nothing asked to print
        } else {
            try {
                const auto imprimir = [&] {
                    imprimirLayout(e, e.idLayoutImpressao, false, nomeBanco);
                    imprimirLayout(e, e.idLayoutImpressaoSecundaria, true, nomeBanco);
                };
                // The box is marked first, so the layouts see the second-copy flag; any failure
                // rolls back the mark and the record along with the print.
                if (e.seta2ViaImpressa) {
                    // Mark, record and print together: a failed print rolls
                    // the mark and the record back with it.
                    db::emTransacao(db::Conexao::porNome(nomeBanco), [&] {
                        marcarSegundaVia(e, nomeBanco);
                        imprimir();
                    });
                } else {
                    imprimir();
                }
                le.impressa = true;
            } catch (const FalhaEtiqueta& f) {
                falha = f;
            } catch (const std::exception& x) {
                // The commit, or a statement outside the layouts.
                const QString m = QString::fromUtf8(x.what());
                falha = FalhaEtiqueta{QStringLiteral("03-") + m, m};
            }
        }

        if (falha) {
            le.mensagem = falha->mensagem;
            le.motivoCancelamento = falha->codigo;
            if (notificar.mensagem)
                notificar.mensagem(falha->mensagem, falha->tamanhoFonte, true);
            // Cancels only for failures with a code; second-copy refusals carry none and leave the
            // box as it is.
            if (!falha->codigo.isEmpty())
                cancelarEtiqueta(e, falha->codigo, nomeBanco, notificar);
        }
        r.etiquetas << le;
        if (notificar.progresso)
            notificar.progresso(i + 1, total);
        // The result of the failing label is recorded and progress reported before the loop stops.
        if (falha && falha->fimJob) {
            r.erroJob = falha->mensagem;
            break;
        }
    }
    return r;
}

std::shared_ptr<AvisosEtiquetaProducao> AvisosEtiquetaProducao::criar()
{
    // Deleted on its own thread even when the worker lets go last.
    return std::shared_ptr<AvisosEtiquetaProducao>(new AvisosEtiquetaProducao, [](AvisosEtiquetaProducao* a) {
        a->deleteLater();
    });
}

namespace {

NotificacoesEtiqueta notificacoesPara(AvisosEtiquetaProducao* a)
{
    NotificacoesEtiqueta n;
    // With no notice object the functions stay empty, and every caller checks them before calling.
    if (!a)
        return n;
    // Emitted on the worker, delivered queued to the receivers on the
    // user-interface thread.
    n.progresso = [a](int feitas, int total) {
        // Before anything prints (feitas 0) the caption reads "1 of total"; after that it counts
        // the printed labels.
        emit a->progresso(feitas, total,
                          feitas == 0 ? tr("Etiquetas : 1 de %1").arg(total)
                                      : tr("Etiquetas Impressas: %1 de %2").arg(feitas).arg(total));
    };
    // The lambdas capture a raw pointer; the job's captured shared_ptr keeps the object alive
    // while they can run.
    n.mensagem = [a](const QString& texto, int fonte, bool som) { emit a->mensagem(texto, fonte, som); };
    return n;
}

void concluir(const ResultadoEtiquetaProducao& r, AvisosEtiquetaProducao* a)
{
    // Completion is always emitted before the throw, so the screen hears of the outcome even when
    // the job fails.
    if (a)
        emit a->concluido(r.impressas(), r.primeiroErro(), r.caixas());
    // The worker reports and logs a job that did not print everything.
    if (!r.impressas())
        throw Erro(r.primeiroErro());
}

} // namespace

ResultadoEtiquetaProducao imprimirSegundaVia(const PedidoSegundaVia& pedido, const QString& nomeBanco,
                                             const NotificacoesEtiqueta& notificar)
{
    ResultadoEtiquetaProducao r;
    // A refusal only sets the job error and shows it: nothing is printed or cancelled, and the
    // returned result has no labels.
    const auto recusar = [&](const QString& m) {
        r.erroJob = m;
        if (notificar.mensagem)
            notificar.mensagem(m, 20, true);
        return r;
    };
    bool numero = false;
    const double motivo = pedido.motivo.trimmed().toDouble(&numero);
    if (!numero || motivo <= 0)
        return recusar(tr("Motivo Impressão 2ª Via não Localizado!"));
    db::Query q(nomeBanco);
    q.setSql(QStringList{
        QStringLiteral("select l.numero_caixa, l.id_layout_exp, l.id_idioma, l.id_linha_producao"),
        QStringLiteral("  from vorta_pcp.lote_entrada l where l.id_lote_entrada = :id_lote_entrada"),
    });
    q.paramByName(QStringLiteral("id_lote_entrada")).setAsFloat(pedido.idLoteEntrada);
    q.open();
    // No box row means the number does not exist; the message is the same one `marcarSegundaVia`
    // uses.
    if (q.eof())
        return recusar(tr("Número de Etiqueta inexistente ou já expedida!") + QLatin1Char('\n')
                       + tr("Caso a etiqueta for expedida, utilize a reimpressão."));
    // The record carries only what the copy needs; with `seta2ViaImpressa` set, the loop marks and
    // records the copy in the print transaction.
    TEtiqueta e;
    e.qtdEtiquetas = 1;
    e.seta2ViaImpressa = true;
    e.idMotivoSegundaVia = motivo;
    e.usuarioAutorizacao = pedido.usuarioAutorizacao;
    e.idLoteEntrada = pedido.idLoteEntrada;
    e.numeroCaixa = q.fieldByName(QStringLiteral("NUMERO_CAIXA")).asString();
    e.idLayoutImpressao = q.fieldByName(QStringLiteral("ID_LAYOUT_EXP")).value().toDouble();
    e.idIdioma = q.fieldByName(QStringLiteral("ID_IDIOMA")).value();
    e.idLinhaProducao = q.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value().toDouble();
    e.portaImpressora = pedido.porta;
    e.nomeTerminal = pedido.estacao;
    e.resolucao = pedido.resolucao;
    // Refused here because `gerarEtiquetasProducao` draws a new number for a blank one, which
    // would print a new box rather than a copy.
    if (e.numeroCaixa.trimmed().isEmpty())
        // A box without number would draw a new one: not a copy.
        return recusar(tr("A caixa não tem número de etiqueta: a 2ª via não pode ser impressa."));
    return gerarEtiquetasProducao(std::move(e), nomeBanco, notificar);
}

EtiquetaCaixa etiquetaDaCaixa(double idLoteEntrada, const QString& nomeBanco, const QString& resolucao)
{
    db::Query q(nomeBanco);
    q.setSql(QStringList{
        QStringLiteral("select l.numero_caixa, l.id_layout_exp, l.id_idioma, l.id_linha_producao,"),
        QStringLiteral("       x.id_layout_exp as layout_encontrado, x.sql, coalesce(x.novo_layout, 0) as novo_layout"),
        QStringLiteral("  from vorta_pcp.lote_entrada l"),
        QStringLiteral("  left join vorta_ven.layout_exp x on x.id_layout_exp = l.id_layout_exp"),
        QStringLiteral(" where l.id_lote_entrada = :id_lote_entrada"),
    });
    q.paramByName(QStringLiteral("id_lote_entrada")).setAsFloat(idLoteEntrada);
    q.open();
    // No box gives an empty result; a missing or old-style layout raises instead.
    if (q.eof())
        return {};
    // The record the second copy's job builds, so the query sees the same
    // parameters.
    TEtiqueta e;
    e.qtdEtiquetas = 1;
    e.seta2ViaImpressa = true;
    e.idLoteEntrada = idLoteEntrada;
    e.numeroCaixa = q.fieldByName(QStringLiteral("NUMERO_CAIXA")).asString();
    e.idLayoutImpressao = q.fieldByName(QStringLiteral("ID_LAYOUT_EXP")).value().toDouble();
    e.idIdioma = q.fieldByName(QStringLiteral("ID_IDIOMA")).value();
    e.idLinhaProducao = q.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value().toDouble();
    const QString id = db::formatarFloat(e.idLayoutImpressao);
    if (q.fieldByName(QStringLiteral("LAYOUT_ENCONTRADO")).isNull())
        throw Erro(tr("Verifique a existência do Layout Informado(%1)!").arg(id));
    if (q.fieldByName(QStringLiteral("NOVO_LAYOUT")).asString() != QLatin1String("1"))
        throw Erro(tr("O Layout (%1) da caixa não é um layout ZPL: não há imagem da etiqueta.").arg(id));
    // The layout's own SQL is used here; no fixed print query is applied for this preview.
    const QString sql = q.fieldByName(QStringLiteral("SQL")).asString();
    // The copy prints with the box marked, so the layout shows "2ª VIA"; the
    // look marks it too, and the mark is undone before anything is shown.
    // A box another session is writing is not waited for.
    const EtiquetasMontadas m = semGravar(nomeBanco, [&] {
        db::Query espera(nomeBanco);
        espera.setSql(QStringLiteral("select set_config('lock_timeout', '2000', true)"));
        espera.open();
        try {
            marcarCaixaSegundaVia(idLoteEntrada, nomeBanco);
        } catch (const ErroBanco& x) {
            if (x.sqlState() == QLatin1String("55P03"))
                throw Erro(tr("A caixa está sendo alterada em outra estação; tente visualizar de novo."));
            throw;
        }
        const TParametrosEtiquetaList parametros = Parametros(e, nomeBanco).para(sql);
        // An empty printer port and an empty fixed query: the labels are only built, never sent.
        return montarEtiquetasModelo({parametros, QString(), QString(), resolucao, e.idLayoutImpressao, nomeBanco});
    });
    return EtiquetaCaixa{m.etiquetas, m.resolucao};
}

void enfileirarEtiquetaProducao(TrabalhadorEtiquetas& trabalhador, db::Conexao& transacao, TEtiqueta etiqueta,
                                std::shared_ptr<AvisosEtiquetaProducao> avisos)
{
    TrabalhoEtiqueta t;
    // A record without a number is captioned "(nova)", and each extra label adds another "(nova)"
    // box to the caption list, since their numbers are drawn only when the job runs.
    const QString caixa = etiqueta.numeroCaixa.trimmed().isEmpty() ? tr("(nova)") : etiqueta.numeroCaixa;
    t.descricao = tr("Etiqueta da caixa %1").arg(caixa);
    t.caixas = QStringList{caixa};
    for (int i = 1; i < etiqueta.qtdEtiquetas; ++i)
        t.caixas << tr("(nova)");
    // The record is moved into the job; the job runs later on the worker with the database name
    // the worker gives it.
    t.executar = [etiqueta = std::move(etiqueta), avisos](const QString& nomeBanco) {
        concluir(gerarEtiquetasProducao(etiqueta, nomeBanco, notificacoesPara(avisos.get())), avisos.get());
    };
    // The job is queued against the caller's connection, not run here.
    trabalhador.enfileirarAposConfirmar(transacao, std::move(t));
}

void enfileirarSegundaVia(TrabalhadorEtiquetas& trabalhador, PedidoSegundaVia pedido,
                          std::shared_ptr<AvisosEtiquetaProducao> avisos)
{
    TrabalhoEtiqueta t;
    t.descricao = tr("2ª via da etiqueta (lote de entrada %1)").arg(db::formatarFloat(pedido.idLoteEntrada));
    t.executar = [pedido = std::move(pedido), avisos](const QString& nomeBanco) {
        concluir(imprimirSegundaVia(pedido, nomeBanco, notificacoesPara(avisos.get())), avisos.get());
    };
    // When the worker refuses the job, completion is emitted at once with a failure so the waiting
    // screen is not left without an answer.
    if (!trabalhador.enfileirar(std::move(t)) && avisos)
        emit avisos->concluido(false, tr("A impressão de etiquetas foi encerrada: a 2ª via não foi impressa."), {});
}

} // namespace vorta
