// The weighing screen's statements on a small plant: which products each
// configuration admits, the totals blocks by line type, the scale list and
// its port positions, the order list, the lot look-ups and the one-column
// parameter read.

#include "BancoTeste.h"
#include "ConsultasPesagem.h"
#include "Database.h"
#include "InicioPesagem.h"
#include "PlantaPesagem.h"
#include "TotaisPesagem.h"
#include "U_VORTA.h"

#include <QTest>

#include <stdexcept>

using namespace vorta;
using namespace vorta::pesagem;
using vorta::teste::BancoTeste;

// Makes QList<int> usable as a data column type, which especies_data needs for its expected
// species ids.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Collects the product codes and sorts them, so the comparisons ignore the order in which the
// query returns its rows; an empty candidate list gives an empty QStringList, as the "4" rows
// expect.
QStringList codigos(const QList<ProdutoCandidato>& l)
{
    QStringList c;
    for (const auto& p : l)
        c << p.codigo_produto;
    c.sort();
    return c;
}

} // namespace

// Every slot runs on the one database that initTestCase builds from sqlPlantaPesagem. Changes made
// by a slot outlast it: especies rewrites config_vorta, and codigoDeBarras inserts rows. A new
// slot that depends on that data must allow for them.
class TstConsultasPesagem : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    // Kept open for the whole test case; calls that name no connection, such as
    // carregarCandidatos(f) or carregarOrdens(f), run while it is open.
    std::unique_ptr<db::Conexao> m_conexao;

    // The order context that lote passes to decidirLote: order 101 on table 10, family 1.
    // DESC_FAMILIA is the name the refusal quotes in "Este Lote não pertence à Família Traseiro!".
    OrdemContexto ordemTabela10()
    {
        OrdemContexto o;
        o.ID_ORDEM_PRODUCAO = 101;
        o.ID_TABELA_PCP = 10;
        o.ID_FAMILIA = 1.0;
        o.DESC_FAMILIA = QStringLiteral("Traseiro");
        return o;
    }

private slots:
    // Loads the plant before connecting, so the connection sees the finished schema and rows.
    void initTestCase()
    {
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(teste::sqlPlantaPesagem());
        m_conexao = m_banco->conectar();
    }
    // Releases the connection first, then the BancoTeste it was opened on.
    void cleanupTestCase()
    {
        m_conexao.reset();
        m_banco.reset();
    }

    // The four selection cases, each with its optional selects.
    void candidatos_data()
    {
        // The first five columns feed, in order, versaoControleEstoque, utilizaRendimento,
        // exigeMateriaPrimaOP, reclasProdutosEntrDesossa and permitirSubstMpEntProd. comFamilia
        // decides whether idFamilia is 1.0 or a null QVariant.
        QTest::addColumn<int>("versao");
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<int>("exige");
        QTest::addColumn<int>("reclas");
        QTest::addColumn<int>("substitutos");
        QTest::addColumn<bool>("comFamilia");
        QTest::addColumn<bool>("temLista");
        QTest::addColumn<QStringList>("esperados");
        // 1: version 2 takes the table's products, plus the one-component
        // compositions of them (500 has two components).
        QTest::newRow("1 versão 2") << 2 << 1 << 1 << 0 << 1 << true << true
                                    << QStringList{"100", "200", "300"};
        // The only changes from the row above are yield, requirement and substitutes off and
        // reclassification on; that adds 400 to the list.
        QTest::newRow("1 versão 2 com reclassificação")
            << 2 << 0 << 0 << 1 << 0 << true << true << QStringList{"100", "200", "300", "400"};
        // 2: yield control with a family: the family's products...
        QTest::newRow("2 família") << 1 << 1 << 0 << 0 << 1 << true << true
                                   << QStringList{"100", "300", "600", "900"};
        // ...restricted to the order's raw material, with compositions and
        // every substitute of the table's technical sheets.
        QTest::newRow("2 família, matéria-prima, composições e substitutos")
            << 1 << 1 << 1 << 1 << 1 << true << true << QStringList{"100", "400", "600", "800"};
        // 3: the order's raw material, substitutes of its family only.
        QTest::newRow("3 matéria-prima e substitutos da família")
            << 1 << 0 << 1 << 0 << 1 << true << true << QStringList{"100", "600"};
        // Same flags as the row above but with a null idFamilia: no family means no family
        // substitutes, so only the raw material 100 remains.
        QTest::newRow("3 sem família: sem substitutos") << 1 << 0 << 1 << 0 << 1 << false << true
                                                         << QStringList{"100"};
        // Yield is on but there is no family, so case 2 cannot apply; with reclassification on and
        // substitutes off, the result is 100 plus 400.
        QTest::newRow("3 rendimento sem família cai no caso 3")
            << 1 << 1 << 1 << 1 << 0 << false << true << QStringList{"100", "400"};
        // 4: no candidate list at all.
        QTest::newRow("4 versão 1 sem exigência") << 1 << 0 << 0 << 1 << 1 << true << false << QStringList{};
        // Version 3 is neither 1 nor 2, so no list is produced even with every flag set.
        QTest::newRow("4 outra versão") << 3 << 0 << 1 << 1 << 1 << true << false << QStringList{};
    }
    // Checks both carregarCandidatos and the search form's statement against the same expected
    // codes.
    void candidatos()
    {
        QFETCH(int, versao);
        QFETCH(int, rendimento);
        QFETCH(int, exige);
        QFETCH(int, reclas);
        QFETCH(int, substitutos);
        QFETCH(bool, comFamilia);
        QFETCH(bool, temLista);
        QFETCH(QStringList, esperados);
        FiltroProdutos f;
        f.idTabelaPcp = 10;
        f.sequencialProduto = 1.0;
        f.idFamilia = comFamilia ? QVariant(1.0) : QVariant();
        f.versaoControleEstoque = versao;
        f.utilizaRendimento = rendimento;
        f.exigeMateriaPrimaOP = exige;
        f.reclasProdutosEntrDesossa = reclas;
        f.permitirSubstMpEntProd = substitutos;
        // Starts the flag at the opposite of the expected value, so the comparison passes only if
        // carregarCandidatos actually wrote it.
        bool lista = !temLista;
        const auto c = carregarCandidatos(f, &lista);
        QCOMPARE(lista, temLista);
        QCOMPARE(codigos(c), esperados);

        // The search form lists the same products under its two titles.
        const ComandoSql busca = sqlBuscaProduto(f, true);
        // The search command is empty exactly when there is no candidate list, which is why the
        // query is run only otherwise.
        QCOMPARE(busca.vazio(), !temLista);
        if (!busca.vazio()) {
            db::Query q;
            prepararComando(q, busca);
            q.open();
            QStringList vistos;
            for (q.first(); !q.eof(); q.next())
                vistos << q.fieldByName(QStringLiteral("Código")).asString();
            vistos.sort();
            QCOMPARE(vistos, esperados);
            // The form's result has exactly two columns, one of them "Código".
            QCOMPARE(q.quantidadeCampos(), 2);
        }
    }

    // With only table 10 and version 2 set, product 300's tares come back in grams: 800 for the
    // hook rack and 2150 for the other tare.
    void tarasDoCandidatoEmGramas()
    {
        FiltroProdutos f;
        f.idTabelaPcp = 10;
        f.versaoControleEstoque = 2;
        const auto c = carregarCandidatos(f);
        // Looks for product 300 by code, since the order of the list is not fixed.
        const auto it = std::find_if(c.begin(), c.end(), [](const auto& p) { return p.codigo_produto == "300"; });
        QVERIFY(it != c.end());
        QCOMPARE(it->tara_gancheira, qint64(800));
        QCOMPARE(it->tara_balancim, qint64(2150));
        QCOMPARE(it->descricao, QStringLiteral("Ponta"));
    }

    // AtualizaGrids' three blocks by line type; absent blocks are zeros.
    void totais_data()
    {
        QTest::addColumn<double>("tabela");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("principal");
        QTest::addColumn<QString>("tipo");
        // product: qty reg, weight reg g, qty to produce (thousandths), weight to produce g, unit
        QTest::addColumn<QList<qint64>>("prod");
        // The product block's unit; it is empty when the product has no line, as in "produto
        // ausente".
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QList<qint64>>("op");
        QTest::addColumn<QList<qint64>>("dia");
        QTest::addColumn<qint64>("restantes");
        // Substitutes allowed on line 1: the product block follows the
        // order's product. O.P.: 1000/95 + 10 + 200/25 + 50/1 (a KG line of
        // a product whose gross weight is 0 counts it as 1) pieces.
        QTest::newRow("linha comum") << 10.0 << "999" << "100" << "PCP"
                                     << QList<qint64>{3, 300875, 10526, 1000000} << "KG"
                                     << QList<qint64>{5, 460875, 78526, 1250000}
                                     << QList<qint64>{0, 0, 4000, 100000} << qint64(699125);
        // The figures are identical to "linha comum": type P changes only which panels are shown,
        // which paineis checks.
        QTest::newRow("linha P") << 10.0 << "999" << "100" << "P"
                                 << QList<qint64>{3, 300875, 10526, 1000000} << "KG"
                                 << QList<qint64>{5, 460875, 78526, 1250000}
                                 << QList<qint64>{0, 0, 4000, 100000} << qint64(699125);
        // Line type I: product only, its plain quantity, no O.P. or day.
        QTest::newRow("linha I") << 20.0 << "100" << "100" << "I"
                                 << QList<qint64>{1, 480500, 0, 500000} << "KG"
                                 << QList<qint64>{0, 0, 0, 0} << QList<qint64>{0, 0, 0, 0} << qint64(19500);
        // No line of the product: the product block is absent.
        QTest::newRow("produto ausente") << 20.0 << "300" << "300" << "PCP"
                                         << QList<qint64>{0, 0, 0, 0} << ""
                                         << QList<qint64>{0, 0, 0, 0}
                                         << QList<qint64>{0, 0, 4000, 100000} << qint64(0);
    }
    // In the expected values, restantes equals weight to produce minus weight registered in the
    // product block: 1000000 - 300875 = 699125, and 500000 - 480500 = 19500 on line I. With no
    // product block it is 0.
    void totais()
    {
        QFETCH(double, tabela);
        QFETCH(QString, produto);
        QFETCH(QString, principal);
        QFETCH(QString, tipo);
        QFETCH(QList<qint64>, prod);
        QFETCH(QString, unidade);
        QFETCH(QList<qint64>, op);
        QFETCH(QList<qint64>, dia);
        QFETCH(qint64, restantes);
        FiltroTotais f;
        f.idTabelaPcp = tabela;
        f.codigoProduto = produto;
        f.codigoProdutoPrincipal = principal;
        f.tipoLinha = tipo;
        f.dataProducao = dataHoraServidor().date();
        const TotaisPesagem t = carregarTotais(f);
        // Flattens a block in the same order as the data columns: quantity registered, weight
        // registered, quantity to produce in thousandths, weight to produce.
        auto lista = [](const BlocoTotal& b) {
            return QList<qint64>{b.quantidadeRegistrada, b.pesoRegistrado, b.quantidadeProduzirMil, b.pesoProduzir};
        };
        QCOMPARE(lista(t.produto), prod);
        QCOMPARE(t.produto.unidade, unidade);
        QCOMPARE(lista(t.op), op);
        QCOMPARE(lista(t.dia), dia);
        QCOMPARE(t.restantes, restantes);
    }

    // The product typed, or the order's when the field is empty.
    void filtroDosTotais()
    {
        // A product field holding only spaces counts as empty, so the order's product 100 is used.
        const QDate hoje = dataHoraServidor().date();
        QCOMPARE(filtroTotais(10, QStringLiteral("  "), QStringLiteral("100"), QStringLiteral("PCP"), hoje).codigoProduto,
                 QStringLiteral("100"));
        const FiltroTotais f = filtroTotais(20, QStringLiteral("300"), QStringLiteral("100"), QStringLiteral("I"), hoje);
        QCOMPARE(f.codigoProduto, QStringLiteral("300"));
        QCOMPARE(f.codigoProdutoPrincipal, QStringLiteral("100"));
        QCOMPARE(carregarTotais(f).produto.quantidadeRegistrada, qint64(0)); // line 2: the typed product counts
    }

    // The candidate filter from the context, the selected order and the
    // line's substitute flag read from the database.
    void filtroDosCandidatos()
    {
        ContextoPesagem c;
        c.ordem.ID_FAMILIA = 1.0;
        c.parametros.RECLAS_PRODUTOS_ENTR_DESOSSA = 1;
        OrdemLista atual;
        atual.ID_TABELA_PCP = 10;
        atual.SEQUENCIAL_PRODUTO = 1.0;
        ConfiguracaoPesagem cfg;
        cfg.versaoControleEstoque = 1;
        cfg.utiliza_rendimento = 1;
        cfg.exigeMateriaPrimaOP = 1;
        QCOMPARE(permitirSubstituicao(1), 1);
        QCOMPARE(permitirSubstituicao(2), 0);
        const FiltroProdutos f = filtroProdutos(c, atual, cfg, permitirSubstituicao(1));
        QCOMPARE(codigos(carregarCandidatos(f)), (QStringList{"100", "400", "600", "800"}));
    }

    void paineis_data()
    {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<bool>("op");
        QTest::addColumn<bool>("dia");
        QTest::addColumn<bool>("quantidade");
        QTest::addColumn<QString>("unidade");
        QTest::newRow("I") << "I" << false << false << false << "CX";
        QTest::newRow("P") << "P" << true << true << true << "KG";
        QTest::newRow("outra") << "PCP" << true << false << true << "KG";
        QTest::newRow("vazia") << "" << true << false << true << "KG";
    }
    // The totals carry the unit CX, so the expected unit shows whether paineisTotais kept it or
    // replaced it with KG.
    void paineis()
    {
        QFETCH(QString, origem);
        TotaisPesagem t;
        t.produto.unidade = QStringLiteral("CX");
        const PaineisTotais p = paineisTotais(origem, t);
        QTEST(p.op, "op");
        QTEST(p.dia, "dia");
        QTEST(p.quantidadeProduto, "quantidade");
        QTEST(p.unidadeProduto, "unidade");
    }

    // Both formats take grams. The quantity rounds to whole units, half away from zero, with at
    // least four digits: 10500 gives 10.5, which rounds to 0011, and -12345 gives -0012. The
    // weight rounds to hundredths: 5 g is 0.005, which becomes 0.01. Only the weight gets
    // thousands separators: 1234567890 gives 1,234,567.89 against 1234568.
    void formatos_data()
    {
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("peso");
        QTest::newRow("zero") << qint64(0) << "0000" << "0.00";
        QTest::newRow("meio arredonda para cima") << qint64(10500) << "0011" << "10.50";
        QTest::newRow("abaixo do meio") << qint64(10499) << "0010" << "10.50";
        QTest::newRow("grama") << qint64(5) << "0000" << "0.01";
        QTest::newRow("milhares") << qint64(1234567890) << "1234568" << "1,234,567.89";
        QTest::newRow("negativo") << qint64(-12345) << "-0012" << "-12.35";
    }
    void formatos()
    {
        QFETCH(qint64, valor);
        QTEST(formatarQuantidade(valor), "quantidade");
        QTEST(formatarPeso(valor), "peso");
    }

    // Every scale item names the connection of its own port, also when two
    // items share a network scale and serial ports sort before it.
    void balancasEPortas()
    {
        const auto itens = carregarBalancas(1, QStringLiteral("EST-1"));
        const auto portas = carregarPortasBalanca(1, QStringLiteral("EST-1"));
        QCOMPARE(itens.size(), 5);
        QCOMPARE(itens.first().ID_PARAMETRO_BALANCA_ITEM, 12.0); // the default first
        QCOMPARE(portas.size(), 4);
        QStringList chaves;
        // Each port's INDICE equals its position, so an item's INDICE can index portas directly.
        for (int i = 0; i < portas.size(); ++i) {
            QCOMPARE(portas[i].INDICE, i);
            chaves << portas[i].chavePorta;
        }
        QCOMPARE(chaves, (QStringList{"/dev/ttyS0", "/dev/ttyS1", "127.0.0.1:4001", "127.0.0.1:4002"}));
        QCOMPARE(portas[2].ID_PARAMETRO_BALANCA_ITEM, 12.0);
        QCOMPARE(portas[2].COMUNICACAO, QStringLiteral("I"));
        // Each item's INDICE must reach a port with the same key and communication type. An index
        // counted over the items instead would point past the shared port and miss the serial
        // ports sorted ahead of it.
        for (const ItemBalanca& i : itens) {
            QVERIFY2(i.INDICE >= 0 && i.INDICE < portas.size(), qPrintable(i.chavePorta));
            QCOMPARE(portas[i.INDICE].chavePorta, i.chavePorta);
            QCOMPARE(portas[i.INDICE].COMUNICACAO, i.COMUNICACAO);
        }
        // A station with no scale parameters gets an empty list.
        QVERIFY(carregarBalancas(1, QStringLiteral("SEM-ESTACAO")).isEmpty());
    }

    // The order the screen is opened on must be one its own list offers.
    void ordemNaLista_data()
    {
        // Order 401 has no product but is still offered. Orders of another date (402) or another
        // line (201) are not.
        QTest::addColumn<double>("ordem");
        QTest::addColumn<double>("tabela");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("ordem da linha e data") << 101.0 << 10.0 << true;
        QTest::newRow("ordem sem produto") << 401.0 << 40.0 << true;
        QTest::newRow("ordem de outra data") << 402.0 << 40.0 << false;
        QTest::newRow("ordem de outra linha") << 201.0 << 20.0 << false;
    }
    // A nullopt from verificarOrdem means the order is accepted. A refusal quotes the table as a
    // whole number: 40 or 20, not 40.0.
    void ordemNaLista()
    {
        QFETCH(double, ordem);
        QFETCH(double, tabela);
        QFETCH(bool, aceita);
        FiltroOrdens f;
        f.idLinhaProducao = 1;
        f.dataDesossa = dataHoraServidor().date();
        f.terminal = QStringLiteral("EST-1");
        const auto ordens = carregarOrdens(f);
        QVERIFY(!ordens.isEmpty());
        const auto recusa = verificarOrdem(ordens, ordem, tabela);
        QCOMPARE(!recusa.has_value(), aceita);
        if (recusa)
            QVERIFY(recusa->contains(QString::number(qint64(tabela))));
    }

    // With a product, the description reads "OP: <table> -  Produto: <code> - <family>", with two
    // spaces after the first dash. Without one, it reads "OP: <table> - Sem produto".
    void descricaoDaOrdem()
    {
        FiltroOrdens f;
        f.idLinhaProducao = 1;
        f.dataDesossa = dataHoraServidor().date();
        const auto ordens = carregarOrdens(f);
        QStringList d;
        for (const auto& o : ordens)
            d << o.DESCRICAO_OP;
        QVERIFY(d.contains(QStringLiteral("OP: 10 -  Produto: 100 - Traseiro")));
        QVERIFY(d.contains(QStringLiteral("OP: 40 - Sem produto")));
        // A company that assigns orders to terminals shows none to a station without them.
        f.controlaProducaoTerminal = 1;
        // Order 10 is only assigned to terminals when controlaProducaoTerminal is 1; EST-1 has
        // none, so the list is empty.
        f.terminal = QStringLiteral("EST-1");
        QVERIFY(carregarOrdens(f).isEmpty());
    }

    // Version 2: the product typed chooses the table's raw-material line.
    void ordemDoProdutoNaTabela()
    {
        // The typed code " 300", with its leading space, still finds order 103 on table 10. A code
        // not on the table (900), or a table with no such line (40), gives an empty optional.
        FiltroOrdens f;
        f.idLinhaProducao = 1;
        f.dataDesossa = dataHoraServidor().date();
        const auto ordens = carregarOrdens(f);
        QCOMPARE(ordemDoProduto(ordens, 10, QStringLiteral(" 300")).value().ID_ORDEM_PRODUCAO, 103.0);
        QVERIFY(!ordemDoProduto(ordens, 10, QStringLiteral("900")));
        QVERIFY(!ordemDoProduto(ordens, 40, QStringLiteral("300")));
    }

    // Species released to the user through a lot, by family when yield is
    // controlled (not for lines of origin T).
    void especies_data()
    {
        // "rendimento" is written into config_vorta.utiliza_rendimento. Rows differ only by that
        // flag, the user and the line origin. A user with no lot gets no species.
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QList<int>>("esperadas");
        QTest::newRow("sem rendimento") << 0 << "OPERADOR" << "PCP" << QList<int>{1, 2, 3};
        QTest::newRow("rendimento pela família") << 1 << "OPERADOR" << "PCP" << QList<int>{1};
        QTest::newRow("rendimento, linha T") << 1 << "OPERADOR" << "T" << QList<int>{1, 2, 3};
        QTest::newRow("outro usuário") << 0 << "MARIA" << "PCP" << QList<int>{2, 3};
        QTest::newRow("usuário sem lote") << 0 << "NINGUEM" << "PCP" << QList<int>{};
    }
    // The flag is set back to 0 before QTEST, which returns from the slot on a mismatch, so later
    // slots always find it at 0.
    void especies()
    {
        QFETCH(int, rendimento);
        QFETCH(QString, usuario);
        QFETCH(QString, origem);
        m_banco->admin(QStringLiteral("UPDATE vorta.config_vorta SET utiliza_rendimento = %1").arg(rendimento));
        db::Query q;
        q.setSql(sql::especie());
        q.paramByName(QStringLiteral("usuario")).setAsString(usuario);
        q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(1);
        q.paramByName(QStringLiteral("familia")).setAsFloat(1);
        q.paramByName(QStringLiteral("ORIGEM")).setAsString(origem);
        q.open();
        QList<int> ids;
        for (q.first(); !q.eof(); q.next())
            ids << int(q.field(0).asFloat());
        m_banco->admin(QStringLiteral("UPDATE vorta.config_vorta SET utiliza_rendimento = 0"));
        QTEST(ids, "esperadas");
    }

    // The first argument, the order and an optional third value give the listed layouts. A zero
    // first argument with a null third one gives none.
    void pacoteGrafico()
    {
        QCOMPARE(layoutsPacoteGrafico(5, 101, QVariant(7.0)), (QList<double>{5, 6, 7}));
        QCOMPARE(layoutsPacoteGrafico(0, 102, QVariant()), QList<double>{});
    }

    // Order 101's newest piece is number 7 (see grade), so the next is 8. Order 103 has no pieces,
    // so it starts at 1.
    void numeroCarcaca()
    {
        QCOMPARE(proximoNumeroCarcaca(101), qint64(8));
        QCOMPARE(proximoNumeroCarcaca(103), qint64(1));
    }

    // The grid statement for order 101 at local 0 returns 3 rows, newest first. PESO_G is in
    // grams, and a null entry mode reads as "Balança".
    void grade()
    {
        db::Query q;
        q.setSql(sql::principal());
        q.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setAsFloat(101);
        q.paramByName(QStringLiteral("ID_LOCAL_PRODUCAO")).setAsInteger(0);
        q.open();
        QCOMPARE(q.recordCount(), 3);
        QCOMPARE(q.fieldByName(QStringLiteral("NUMERO")).asFloat(), 7.0); // newest first
        QCOMPARE(q.fieldByName(QStringLiteral("PESO_G")).value().toLongLong(), qint64(101125));
        QCOMPARE(q.fieldByName(QStringLiteral("ENTRADA")).asString(), QStringLiteral("Balança")); // null counts as B
    }

    // Edit4Exit, with and without yield control by family.
    void lote_data()
    {
        // "modo" 2 is the only value that keeps F1 off for an accepted lot. "id" 0.0 means no lot
        // was taken: the wrong family, or an unknown number that raises no error.
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("versao");
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("executa");
        QTest::addColumn<double>("id");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("habilitaF1");
        QTest::addColumn<QString>("erro");
        QTest::newRow("lote da família") << "L1" << 1 << 1 << 0 << true << 1.0 << "Lote da família" << true << "";
        QTest::newRow("lote da família em modo leitor") << "L1" << 1 << 1 << 2 << true << 1.0 << "Lote da família"
                                                         << false << "";
        QTest::newRow("lote de outra família")
            << "L2" << 1 << 1 << 0 << true << 0.0 << "Lote de outra família" << false
            << "Este Lote não pertence à Família Traseiro!";
        // Without yield control the family is not checked, so L2 is accepted with its own id 2.
        QTest::newRow("sem rendimento") << "L2" << 1 << 0 << 0 << true << 2.0 << "Lote de outra família" << false << "";
        QTest::newRow("lote inexistente") << "LX" << 1 << 0 << 0 << true << 0.0 << "" << false << "";
        // Version 2, or a number that is only spaces, does not run the look-up at all.
        QTest::newRow("versão 2 não consulta") << "L1" << 2 << 1 << 0 << false << 0.0 << "" << false << "";
        QTest::newRow("vazio") << "  " << 1 << 1 << 0 << false << 0.0 << "" << false << "";
    }
    void lote()
    {
        QFETCH(QString, numero);
        QFETCH(int, versao);
        QFETCH(int, rendimento);
        QFETCH(int, modo);
        const DecisaoLote d = decidirLote(numero, versao, rendimento, modo, 1, ordemTabela10());
        QTEST(d.executar, "executa");
        QTEST(d.id_parametro_lote, "id");
        QTEST(d.descricao, "descricao");
        QTEST(d.habilitarF1, "habilitaF1");
        QTEST(d.erro, "erro");
        // F1 is disabled exactly when the decision carries an error text.
        QCOMPARE(d.desabilitarF1, !d.erro.isEmpty());
    }

    // Company 1 has PECAS_MAXIMA_GANCHEIRA 6. Company 2's tara_carretilha reads 0. A column name
    // carrying SQL text throws std::invalid_argument, and colunaParametroProducao rejects
    // id_parametros.
    void parametroDaProducao()
    {
        QCOMPARE(valorParametroProducao(QStringLiteral("Data_Base"), 1, QStringLiteral("PECAS_MAXIMA_GANCHEIRA")), 6.0);
        QCOMPARE(valorParametroProducao(QStringLiteral("Data_Base"), 2, QStringLiteral("tara_carretilha")), 0.0);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 valorParametroProducao(QStringLiteral("Data_Base"), 1,
                                                        QStringLiteral("codigo_empresa) FROM vorta.config_vorta --")));
        QVERIFY(!colunaParametroProducao(QStringLiteral("id_parametros")));
        QVERIFY(verifica_habilitado_ue(QStringLiteral("Data_Base"), 1));
        QVERIFY(!verifica_habilitado_ue(QStringLiteral("Data_Base"), 2));
    }

    // The demo plant loads with the weighing ground and gives the screen a
    // consistent station and its technical-sheet substitute.
    void plantaDemonstracao()
    {
        // A separate demo database reached through the named connection "Demo". Every call below
        // passes that name, so none of them touch the shared plant.
        BancoTeste demo({QStringLiteral("demo")});
        const QString nome = QStringLiteral("Demo");
        auto con = demo.conectar(nome);
        const auto itens = carregarBalancas(1, QStringLiteral("BALANCA-DEMO"), nome);
        const auto portas = carregarPortasBalanca(1, QStringLiteral("BALANCA-DEMO"), nome);
        // At least three items, with both serial ("S") and network ("I") communication, each
        // indexing its own port.
        QVERIFY(itens.size() >= 3);
        QStringList comunicacoes;
        for (const ItemBalanca& i : itens) {
            QVERIFY(i.INDICE >= 0 && i.INDICE < portas.size());
            QCOMPARE(portas[i.INDICE].chavePorta, i.chavePorta);
            comunicacoes << i.COMUNICACAO;
        }
        QVERIFY(comunicacoes.contains(QStringLiteral("S")) && comunicacoes.contains(QStringLiteral("I")));
        // Case 2 flags on demo table 1402, product sequence 3, family 4: the technical sheet's
        // substitute A-77 is the only candidate.
        FiltroProdutos f;
        f.idTabelaPcp = 1402;
        f.sequencialProduto = 3.0;
        f.idFamilia = 4.0;
        f.versaoControleEstoque = 1;
        f.utilizaRendimento = 1;
        f.exigeMateriaPrimaOP = 1;
        f.permitirSubstMpEntProd = 1;
        QCOMPARE(codigos(carregarCandidatos(f, nullptr, nome)), QStringList{QStringLiteral("A-77")});
        const PermissoesOperador p = carregarPermissoes(nome);
        QVERIFY(p.encontrado);
        QCOMPARE(p.PESAGEM_DESOSSA_LEITOR, 1);
    }

    // Adds two barcode items under key 12 in the shared database; they stay for any slot that runs
    // after this one.
    void codigoDeBarras()
    {
        m_banco->admin(QStringLiteral(
            "INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (1, 12);"
            "INSERT INTO vorta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras,"
            " id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos)"
            " VALUES (1, 1, 'CODIGO_FABRICA', 1, 4), (2, 1, 'NUMERO_CAIXA', 5, 8)"));
        auto itens = [](const QString& coluna) {
            db::Query q;
            q.setSql(sql::parametroCodigoBarras());
            q.paramByName(QStringLiteral("CAMPO_CHAVE")).setAsInteger(12);
            q.paramByName(QStringLiteral("COLUNA_RELACIONADA")).setAsString(coluna);
            q.open();
            return q.recordCount();
        };
        // An empty column returns every item of the key. The lowercase "numero_caixa" still
        // matches NUMERO_CAIXA, and PESO matches none.
        QCOMPARE(itens(QString()), 2);
        QCOMPARE(itens(QStringLiteral("numero_caixa")), 1);
        QCOMPARE(itens(QStringLiteral("PESO")), 0);
    }
};

// Runs the tests without a GUI application, since no widget is created here.
QTEST_GUILESS_MAIN(TstConsultasPesagem)
#include "tst_consultas_pesagem.moc"
