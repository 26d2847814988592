// The demo plant's labels (db/demo/720_leitura.sql) read through the label
// checks, on the demo as the demo command leaves it: every code of the
// file's table gives the outcome the table promises to the operator, so the
// demo tour's walk-through (docs/DEMO.md) cannot silently stop working when the checks or the
// demo data change.
//
// The screen's facts (company parameters, the line's flags, the order of
// the special trimming) are read from the demo database itself, not written
// here, for the same reason.

#include "AlimentacaoPallet.h"
#include "AritmeticaPallet.h"
#include "BancoTeste.h"
#include "CodigosBarras.h"
#include "LeituraLote.h"
#include "Query.h"
#include "ValidacaoEtiqueta.h"

#include <QTest>

using namespace vorta;
using namespace vorta::pesagem;
using vorta::teste::BancoTeste;

// Registers the enum with Qt's metatype system so that QTest::addColumn<EtapaLeitura> and QFETCH
// can carry the expected dispatch step through the data table's QVariant cells.
Q_DECLARE_METATYPE(vorta::pesagem::EtapaLeitura)

namespace {

// The connection name handed to every reading, loading and planning call below.
const QString kConexao = QStringLiteral("Data_Base");
// The family of the demo's planning table 1001 ("Traseiro").
constexpr qint64 kFamiliaDaOrdem = 1;

// Everything a read could write to.
const char* const kImpressao = R"SQL(
SELECT md5(coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.lote_entrada t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pec.pesagem_desossa t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.quarteio t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.pallet t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.gancheira t), ''))
)SQL";

// How an entry of the table is read.
enum Leitura {
    Avulsa,       // one code through the box/piece path
    NaGancheira,  // each label of the rack the code names, as the rack loop reads them
    NoPallet,     // each box of the pallet, label by label
    Tendal,       // a tendal pallet: loaded whole, each box re-validated at confirm
    Grupo,        // an OP/RP group: its boxes in order, each re-validated at confirm
};

} // namespace

// One test case for the whole demo database. It is built once in initTestCase, and every data row
// runs against the same database, which the fingerprint check keeps unchanged from row to row.
class TstDemoLeitura : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> m_banco;
    // Opened after the demo adjustments and held until cleanupTestCase.
    std::unique_ptr<db::Conexao> m_conexao;
    // The screen's facts, read from the demo once in initTestCase. Each row copies them through
    // fatos() instead of editing them, so flags one row sets, such as lendoGancheira, never leak
    // into the next row.
    FatosLeitura m_fatos;

    // Runs a scalar query as admin and reads the result as an integer. A NULL result reads as 0,
    // which is why the parameter flags below either coalesce in SQL or compare against 1.
    qint64 inteiro(const QString& sql) const { return m_banco->adminValor(sql).toLongLong(); }

    // What the weighing screen knows on the demo's order 10003 (planning
    // table 1001, line "Desossa Traseiro") with product A-77 selected.
    FatosLeitura fatos(int modo) const
    {
        // Copy of the shared facts with only the entry mode changed.
        FatosLeitura f = m_fatos;
        f.modoEntrada = modo;
        return f;
    }

    // The expected label weight in grams for an entry, e.g. a peso of 19.5 becomes 19500 after
    // scaling by 1000 and rounding.
    qint64 pesoGramas(qint64 idLoteEntrada) const
    {
        // Rounding in SQL before the cast keeps a fractional peso from being truncated one gram
        // short.
        return inteiro(QStringLiteral("SELECT CAST(ROUND(peso * 1000) AS bigint) FROM vorta_pcp.lote_entrada"
                                      " WHERE id_lote_entrada = %1")
                           .arg(idLoteEntrada));
    }

    // Works for both CaixaLote and CaixaPallet, which each expose idLoteEntrada. List order is
    // kept, so comparing against the expected list also checks the order in which the labels are
    // read.
    template <typename Caixa>
    static QList<qint64> idsDe(const QList<Caixa>& caixas)
    {
        QList<qint64> ids;
        for (const Caixa& c : caixas)
            ids << c.idLoteEntrada;
        return ids;
    }

    // The refusal text, or an empty string when the read was accepted; used only to make failure
    // messages readable.
    static QString recusaDe(const ResultadoLeitura& r) { return r.recusa ? r.recusa->texto : QString(); }

private slots:
    void initTestCase()
    {
        // Builds a test database from the "demo" data set before any row runs.
        m_banco = std::make_unique<BancoTeste>(QStringList{QStringLiteral("demo")});
        // What scripts/demo.sh does to the demo before the screen opens.
        m_banco->admin(QStringLiteral("SELECT vorta.demo_ajustar_datas();"
                                      "UPDATE vorta_pcp.ordem_producao SET data_abate = NULL"
                                      " WHERE id_ordem_producao = 10003"));
        // Connects only after the date adjustment and the data_abate reset, so the connection sees
        // the demo exactly as the screen would.
        m_conexao = m_banco->conectar();

        FatosLeitura& f = m_fatos;
        f.codigoEmpresa = 1;
        f.idLinhaProducao = 101;
        // Only a stored 1 switches this flag on; NULL and any other value leave it off.
        f.bloqueiaMateriaPrimaVencida =
            inteiro(QStringLiteral("SELECT bloqueia_materia_prima_vencida FROM vorta_pcp.linha_producao"
                                   " WHERE id_linha_producao = 101"))
            == 1;
        f.ativarValidacaoProcedencia =
            inteiro(QStringLiteral("SELECT ativar_validacao_procedencia FROM vorta_pcp.linha_producao"
                                   " WHERE id_linha_producao = 101"))
            == 1;
        // The stock-control version also feeds rotearCodigo in each row, so a change in the demo's
        // configuration changes the expected dispatch.
        f.versaoControleEstoque = int(inteiro(QStringLiteral("SELECT versao_controle_estoque FROM vorta.config_vorta")));
        // Unlike its neighbours, any non-zero value counts as on here.
        f.reclassificaProduto = inteiro(QStringLiteral("SELECT coalesce(reclas_produtos_entr_desossa, 0)"
                                                       " FROM vorta_pcp.parametros WHERE codigo_empresa = 1"))
            != 0;
        f.localizaMateriaPrima = inteiro(QStringLiteral("SELECT coalesce(localiza_materia_prima_desossa, 0)"
                                                        " FROM vorta_pcp.parametros WHERE codigo_empresa = 1"))
            == 1;
        f.utilizaQuebraFrio = inteiro(QStringLiteral("SELECT coalesce(utiliza_quebra_frio_desossa, 0)"
                                                     " FROM vorta_pcp.parametros WHERE codigo_empresa = 1"))
            == 1;
        // Read as a QVariant so that a NULL leaves the field at its default, instead of being
        // forced to 0 the way inteiro would force it.
        const QVariant pecas = m_banco->adminValor(
            QStringLiteral("SELECT pecas_maxima_gancheira FROM vorta_pcp.parametros WHERE codigo_empresa = 1"));
        if (!pecas.isNull())
            f.pecasMaximaGancheira = pecas.toLongLong();
        f.utilizaControleProducao = inteiro(QStringLiteral("SELECT coalesce(utiliza_controle_producao, 0)"
                                                           " FROM vorta_pcp.parametros WHERE codigo_empresa = 1"))
            == 1;
        // The screen runs the label process unless the installation turns
        // the quartering label off.
        f.processoEtiqueta =
            inteiro(QStringLiteral("SELECT coalesce(imprimir_etq_quarteio, 1) FROM vorta.config_vorta")) != 0;
        f.nomeTerminal = QStringLiteral("BALANCA-DEMO");
        f.idTabelaPcp = 1001;
        f.operacao = m_banco->adminValor(QStringLiteral("SELECT operacao FROM vorta_pcp.tabela_pcp WHERE id_tabela_pcp = 1001"))
                         .toString();
        // Read back from the order rather than taken from today's date, so the check below proves
        // the demo date adjustment actually ran.
        f.dataOrdem = m_banco->adminValor(QStringLiteral("SELECT data FROM vorta_pcp.ordem_producao"
                                                         " WHERE id_ordem_producao = 10003"))
                          .toDate();
        f.loteAbateEtiqueta = true;
        f.idOrdemProducao = 10003;
        f.idTabelaPcpLinha = 1001;
        f.codigoProdutoLinha = QStringLiteral("A-77");
        f.produtoInformado = QStringLiteral("A-77");
        // Fails the whole case if demo_ajustar_datas did not move order 10003 to today.
        QCOMPARE(f.dataOrdem, QDate::currentDate());
    }

    void cleanupTestCase()
    {
        // Released in reverse order of creation: the connection first, then the test database
        // object that produced it.
        m_conexao.reset();
        m_banco.reset();
    }

    // The demo's order: A-77 is the raw material of one started order only,
    // so a label of it selects order 10003 by itself.
    void ordemDaDemo()
    {
        // Only the label code and the facts are passed; no order is preselected, so a refusal or a
        // different order here means A-77 now belongs to more than one started order.
        const ResultadoOrdem r = localizarOrdemMateriaPrima(11, fatos(ModoLeitor), kConexao);
        QVERIFY2(!r.recusa, qPrintable(r.recusa ? r.recusa->texto : QString()));
        QVERIFY(r.linha.has_value());
        QCOMPARE(r.linha->idOrdemProducao, qint64(10003));
        QCOMPARE(r.linha->codigoProduto, QStringLiteral("A-77"));
    }

    // One row per code of the demo's label table. Each row gives the code, the entry mode, the
    // step rotearCodigo must pick, how the code is then read, the expected entry ids, the refusal
    // text, and its font size. The font size is checked only on refused rows; accepted rows carry
    // 0.
    void codigos_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("modo");
        QTest::addColumn<EtapaLeitura>("etapa");
        QTest::addColumn<int>("leitura");
        QTest::addColumn<QList<qint64>>("etiquetas"); // the labels read, in order
        QTest::addColumn<QString>("recusa");          // empty: accepted
        QTest::addColumn<int>("fonte");

        using L = QList<qint64>;
        // Leitor alone confirms a label's own weight, while Leitor e Balança opens a weighing on
        // the scale, as the Avulsa branch of codigos checks.
        const int LE = ModoLeitor;
        const int LB = ModoLeitorBalanca;
        const auto caixa = EtapaLeitura::EtiquetaCaixa;
        const auto rastreio = EtapaLeitura::EtiquetaRastreabilidade;
        // An empty refusal marks the row as accepted.
        const QString aceita;

        // In these rows the 8-digit box code and the longer layout with the plant code both
        // resolve to entries numbered 720001 upward.
        QTest::newRow("box, 8-digit layout") << "00072001" << LE << caixa << int(Avulsa) << L{720001} << aceita << 0;
        QTest::newRow("second box") << "00072002" << LE << caixa << int(Avulsa) << L{720002} << aceita << 0;
        QTest::newRow("box in the layout with the plant code")
            << "000100072003" << LB << caixa << int(Avulsa) << L{720003} << aceita << 0;
        QTest::newRow("R carcass 1001 A1") << "R0000000001001A1" << LE << rastreio << int(Avulsa) << L{720071} << aceita << 0;
        QTest::newRow("R carcass 1001 A2, scale") << "R0000000001001A2" << LB << rastreio << int(Avulsa) << L{720072}
                                                  << aceita << 0;
        QTest::newRow("R carcass 1001 B1") << "R0000000001001B1" << LE << rastreio << int(Avulsa) << L{720073} << aceita << 0;
        QTest::newRow("R carcass 1003 B1") << "R0000000001003B1" << LE << rastreio << int(Avulsa) << L{720074} << aceita << 0;
        QTest::newRow("hook rack") << "G7201" << LE << EtapaLeitura::Gancheira << int(NaGancheira)
                                   << L{720021, 720022, 720023} << aceita << 0;
        QTest::newRow("ordinary pallet") << "P7202" << LE << EtapaLeitura::Pallet << int(NoPallet)
                                         << L{720031, 720032, 720033} << aceita << 0;
        QTest::newRow("tendal pallet") << "P7203" << LB << EtapaLeitura::Pallet << int(Tendal)
                                       << L{720041, 720042, 720043} << aceita << 0;
        QTest::newRow("production-table group") << "OP00000100100001001" << LB << EtapaLeitura::PalletAgrupado
                                                << int(Grupo) << L{720051, 720052, 720053} << aceita << 0;
        // The reception's labels are made by the database from its items.
        QTest::newRow("reception group") << "RP00000720100001001" << LB << EtapaLeitura::PalletAgrupado << int(Grupo)
                                         << L{} << aceita << 0;

        // The refused rows expect the exact operator text. The font size differs by message, e.g.
        // 24 for an already-weighed label and 20 for the validity and blocking messages.
        QTest::newRow("already weighed") << "00072011" << LE << caixa << int(Avulsa) << L{} << "Etiqueta já lida na Desossa!"
                                         << 24;
        // The date in the message is read from the entry itself, so the row keeps passing after
        // the demo's dates are shifted.
        QTest::newRow("expired")
            << "00072012" << LE << caixa << int(Avulsa) << L{}
            << QStringLiteral("Operação não permitida! Produto com data validade vencida (%1)! Verifique!")
                   .arg(m_banco
                            ->adminValor(QStringLiteral("SELECT to_char(data_validade, 'DD/MM/YYYY')"
                                                        " FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = 720012"))
                            .toString())
            << 20;
        QTest::newRow("blocked with history")
            << "00072013" << LE << caixa << int(Avulsa) << L{}
            << "Operação não permitida! Esse produto foi bloqueado pelo Setor: 4-Qualidade! Pelo motivo: "
               "12-Suspeita de contaminação! Verifique!"
            << 20;
        QTest::newRow("other product") << "000100072014" << LE << caixa << int(Avulsa) << L{}
                                       << "Etiqueta não pertence ao produto selecionado! Etiqueta do produto 1010 - "
                                          "Ponta de agulha"
                                       << 18;
        // Box 720021 also appears in the hook-rack row; read alone, without lendoGancheira set, it
        // is expected to be refused and to name rack 7201.
        QTest::newRow("rack box read alone") << "00072021" << LE << caixa << int(Avulsa) << L{}
                                             << "Operação não permitida.\n A Etiqueta lida pertence à Gancheira 7201 !"
                                             << 24;
        // "-" is only a non-empty placeholder; codigos never compares it, because the dispatch
        // step alone stands for the refusal.
        QTest::newRow("rack outside mode Leitor") << "G7201" << LB << EtapaLeitura::GancheiraForaDoModo << int(Avulsa)
                                                  << L{} << "-" << 0;
        QTest::newRow("group outside mode Leitor e Balança")
            << "OP00000100100001001" << LE << EtapaLeitura::PalletAgrupadoForaDoModo << int(Avulsa) << L{} << "-" << 0;
    }

    void codigos()
    {
        QFETCH(QString, codigo);
        QFETCH(int, modo);
        QFETCH(EtapaLeitura, etapa);
        QFETCH(int, leitura);
        QFETCH(QList<qint64>, etiquetas);
        QFETCH(QString, recusa);
        QFETCH(int, fonte);

        // Taken before any call, so the final comparison covers every read, load and plan that the
        // row makes.
        const QString antes = m_banco->adminValor(QString::fromUtf8(kImpressao)).toString();
        FatosLeitura f = fatos(modo);
        // Every row first checks dispatch; the branch that follows is chosen from the data table's
        // reading kind, not from the returned step.
        QCOMPARE(rotearCodigo(codigo, modo, f.versaoControleEstoque, f.operacao), etapa);

        // Outside-mode steps need no further call; the row ends at the fingerprint check.
        if (etapa == EtapaLeitura::GancheiraForaDoModo || etapa == EtapaLeitura::PalletAgrupadoForaDoModo) {
            // Refused by the dispatch itself with the entry-mode message.
        } else if (leitura == Avulsa) {
            const ResultadoLeitura r = lerEtiquetaCaixaOuPeca(codigo, f, kConexao);
            if (recusa.isEmpty()) {
                QVERIFY2(r.ok(), qPrintable(recusaDe(r)));
                // Safe to dereference because r.ok() has just been verified.
                const EtiquetaAceita& a = *r.aceita;
                QCOMPARE(a.idLoteEntrada, etiquetas.value(0));
                QCOMPARE(a.produto, QStringLiteral("A-77"));
                // In Leitor mode the label carries the weight, e.g. a label of entry 720001 must
                // match pesoGramas(720001) and lie between 17600 and 26400 grams.
                if (modo == ModoLeitor) {
                    // The label's weight is the entry, within the product's range.
                    QCOMPARE(a.pesoGramas, std::optional<qint64>(pesoGramas(a.idLoteEntrada)));
                    QVERIFY(*a.pesoGramas >= 17600 && *a.pesoGramas <= 26400);
                    QCOMPARE(a.acao, AcaoAposLeitura::Confirmar);
                } else {
                    QVERIFY(!a.pesoGramas);
                    QCOMPARE(a.acao, AcaoAposLeitura::AbrirPesagem);
                }
                // A carcass label must keep the code and the band and piece type decoded from it,
                // and resolve the carcass through registro_abate.
                if (etapa == EtapaLeitura::EtiquetaRastreabilidade) {
                    const CodigoRastreabilidade c = *decodificarRastreabilidade(codigo);
                    QVERIFY(a.rastreabilidade);
                    QCOMPARE(a.codBarra, codigo);
                    QCOMPARE(a.banda, c.banda);
                    QCOMPARE(a.tipoPeca, c.tipoPeca);
                    QCOMPARE(a.idCarcacaPesagem,
                             inteiro(QStringLiteral("SELECT id_carcaca_pesagem FROM vorta_pec.registro_abate"
                                                    " WHERE id_registro_abate = %1")
                                         .arg(c.idRegistroAbate)));
                    QCOMPARE(a.idRegistroAbate, c.idRegistroAbate);
                }
            } else {
                QVERIFY(r.recusa.has_value());
                QCOMPARE(r.recusa->texto, recusa);
                QCOMPARE(r.recusa->tamanhoFonte, fonte);
            }
        } else if (leitura == NaGancheira) {
            // The rack is checked as a whole before its labels are loaded. Each label is then
            // validated with lendoGancheira set, and each must confirm at a weight within the
            // range.
            const Resultado<qint64> g = decodificarGancheira(codigo);
            QVERIFY(g.ok());
            const std::optional<RecusaLeitura> estado = verificarGancheira(*g, kConexao);
            QVERIFY2(!estado, qPrintable(estado ? estado->texto : QString()));
            const QList<CaixaLote> caixas = carregarEtiquetasGancheira(*g, kConexao);
            QCOMPARE(idsDe(caixas), etiquetas);
            f.lendoGancheira = true;
            for (const CaixaLote& c : caixas) {
                const ResultadoLeitura r = validarEtiquetaCaixa(c.numeroCaixa, f, kConexao);
                QVERIFY2(r.ok(), qPrintable(recusaDe(r)));
                QCOMPARE(r.aceita->idLoteEntrada, c.idLoteEntrada);
                QCOMPARE(r.aceita->acao, AcaoAposLeitura::Confirmar);
                QVERIFY(*r.aceita->pesoGramas >= 17600 && *r.aceita->pesoGramas <= 26400);
            }
        } else if (leitura == NoPallet || leitura == Tendal) {
            const Resultado<qint64> p = decodificarPallet(codigo);
            QVERIFY(p.ok());
            // Both pallet rows load through the tendal path first with the order's family. That is
            // why the ordinary pallet P7202 must also report tendal().
            const PalletTendal pallet = carregarPalletTendal(*p, kFamiliaDaOrdem, kConexao);
            QCOMPARE(idsDe(pallet.caixas), etiquetas);
            // A-77 is cut on the tendal: weighed whole in Leitor e Balança,
            // label by label in Leitor.
            QVERIFY(pallet.tendal());
            if (leitura == NoPallet) {
                // Mode Leitor: label by label, every box of the order's family.
                const QList<CaixaLote> caixas = carregarPallet(*p, kFamiliaDaOrdem, kConexao);
                QCOMPARE(idsDe(caixas), etiquetas);
                QCOMPARE(produtosForaDaFamilia(caixas), QString());
                // Set on the copied facts only, so validation sees the boxes as read from a
                // pallet.
                f.lendoPallet = true;
                for (const CaixaLote& c : caixas) {
                    const ResultadoLeitura r = validarEtiquetaCaixa(c.numeroCaixa, f, kConexao);
                    QVERIFY2(r.ok(), qPrintable(recusaDe(r)));
                    QCOMPARE(r.aceita->idLoteEntrada, c.idLoteEntrada);
                    QCOMPARE(r.aceita->pesoGramas, std::optional<qint64>(c.pesoGramas));
                    QVERIFY(c.pesoGramas >= 17600 && c.pesoGramas <= 26400);
                    QCOMPARE(r.aceita->produto, QStringLiteral("A-77"));
                }
            } else {
                const std::optional<Recusa> carga = verificarCargaTendal(pallet);
                QVERIFY2(!carga, qPrintable(carga ? carga->texto : QString()));
                // The three boxes' label weights add up to 60 kg.
                QCOMPARE(pallet.pesoTotalGramas, qint64(60000));
                for (const CaixaPallet& c : pallet.caixas) {
                    // Re-validation at confirm: each box must still be accepted after the pallet
                    // was loaded whole.
                    const ResultadoLeitura r = revalidarEtiqueta(c.numeroCaixa, f, kConexao);
                    QVERIFY2(r.ok(), qPrintable(recusaDe(r)));
                    QCOMPARE(r.aceita->idLoteEntrada, c.idLoteEntrada);
                }
                // 59 kg typed, as the demo tour says: the shares add up to it
                // and all lie in A-77's range, so the pallet records; the
                // demo scale's own 18.8 kg puts every share below it.
                const auto foraDaFaixa = [&](qint64 gramas) {
                    // Returns the entries whose share of the typed weight falls outside the
                    // product's range, in the plan's order.
                    const PlanoTendal plano = planejarPalletTendal(pallet, gramas, 1, kConexao);
                    QList<qint64> ids;
                    for (const CotaForaDaFaixa& c : plano.foraDaFaixa)
                        ids << c.idLoteEntrada;
                    return ids;
                };
                const PlanoTendal plano = planejarPalletTendal(pallet, 59000, 1, kConexao);
                QVERIFY(plano.cotas.ok());
                // The shares of 59000 g add up exactly: 18683 + 19667 + 20650 = 59000.
                QCOMPARE(*plano.cotas, (QList<qint64>{18683, 19667, 20650}));
                QCOMPARE(foraDaFaixa(59000), QList<qint64>{});
                // 18835 g spread over three boxes gives each a share near 6.3 kg, so all three
                // entries fall below 17600.
                QCOMPARE(foraDaFaixa(18835), (QList<qint64>{720041, 720042, 720043}));
            }
        } else {
            const Resultado<CodigoGrupo> g = decodificarGrupo(codigo);
            QVERIFY(g.ok());
            // The picker writes the group the same way.
            QCOMPARE(codigoGrupo(g->tipo, g->chave, g->codigoProduto), std::optional<QString>(codigo));
            const PalletAgrupado grupo = carregarPalletAgrupado(*g, 0, 1, kConexao);
            const std::optional<Recusa> carga = verificarCargaAgrupado(grupo);
            QVERIFY2(!carga, qPrintable(carga ? carga->texto : QString()));
            // The reception row lists no ids, so it is only counted: three boxes for an OP group,
            // two for a reception.
            if (!etiquetas.isEmpty())
                QCOMPARE(idsDe(grupo.caixas), etiquetas);
            QCOMPARE(grupo.caixas.size(), g->tipo == TipoGrupo::ProducaoOP ? 3 : 2);
            // Each box is re-validated and must carry the group's own product.
            for (const CaixaPallet& c : grupo.caixas) {
                const ResultadoLeitura r = revalidarEtiqueta(c.numeroCaixa, f, kConexao);
                QVERIFY2(r.ok(), qPrintable(recusaDe(r)));
                QCOMPARE(r.aceita->produto, g->codigoProduto);
            }
            ConsultaOrdemPallet consulta;
            // value(0) yields a default box if the group is empty; the count check above already
            // requires boxes.
            consulta.sequencialProduto = grupo.caixas.value(0).sequencialProduto;
            consulta.dataDesossa = f.dataOrdem;
            consulta.nomeTerminal = f.nomeTerminal;
            const std::optional<LinhaMateriaPrima> linha = ordemPalletAgrupado(*g, consulta, kConexao);
            const QList<CaixaAgrupada> plano = grupo.paraPlano();
            if (g->tipo == TipoGrupo::ProducaoOP) {
                // The table's line of the product takes the weighing; 25 kg
                // consumes the 12 and 15 kg boxes and leaves 2 kg, 20 kg
                // takes the 20 kg box as it is.
                QVERIFY(linha.has_value());
                // The group's planning table points to order 10001, not the screen's 10003.
                QCOMPARE(linha->idOrdemProducao, qint64(10001));
                // 12 + 15 = 27 kg, and 27 − 25 leaves the 2000 g rest; 20 kg matches the third
                // box, at index 2, exactly.
                const Resultado<PlanoConsumo> dividido = planoConsumoPalletAgrupado(plano, 25000, g->tipo);
                QVERIFY(dividido.ok());
                QCOMPARE(dividido->consumidas, qsizetype(2));
                QCOMPARE(dividido->resto, qint64(2000));
                const Resultado<PlanoConsumo> exato = planoConsumoPalletAgrupado(plano, 20000, g->tipo);
                QVERIFY(exato.ok());
                QCOMPARE(exato->caixaExata, std::optional<qsizetype>(2));
            } else {
                // A reception is no planning table: the screen's line stays.
                QVERIFY(!linha.has_value());
                // Both reception boxes together make 34 kg; 30 kg consumes both and leaves 34000 −
                // 30000 = 4000 g.
                QCOMPARE(grupo.pesoTotalGramas, qint64(34000));
                const Resultado<PlanoConsumo> dividido = planoConsumoPalletAgrupado(plano, 30000, g->tipo);
                QVERIFY(dividido.ok());
                QCOMPARE(dividido->consumidas, qsizetype(2));
                QCOMPARE(dividido->resto, qint64(4000));
            }
        }
        // The rows must be readable in any order and repeatedly: no read may change the
        // fingerprinted tables.
        QCOMPARE(m_banco->adminValor(QString::fromUtf8(kImpressao)).toString(), antes);
    }
};

QTEST_MAIN(TstDemoLeitura)
#include "tst_demo_leitura.moc"
