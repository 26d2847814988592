// Recording a return on the small plant: the returned total of a read label
// never passes its weighed weight, compared exactly (the boundary, one gram
// over, 0.1 + 0.2 against 0.3) and with two stations at once; refusals
// write nothing; the label job runs only when a second connection already
// sees the committed return; return → return reversal gives the database
// back.

#include "BancoTeste.h"
#include "Database.h"
#include "EstornoPesagem.h"
#include "ConsultasRetorno.h"
#include "GravacaoRetorno.h"
#include "LeitorCodigos.h"
#include "PlantaPesagem.h"

#include <QTest>
#include <QWidget>
#include <libpq-fe.h>

#include <thread>

using namespace vorta;
using namespace vorta::retorno;
using vorta::teste::BancoTeste;

// Registers QList<qint64> as a metatype so it can be used as a QTest data column and read with
// QFETCH.
Q_DECLARE_METATYPE(QList<qint64>)

namespace {

// CX10 (20 kg) weighed in order 101 with the weight of the row; CX11 still
// in stock; order 102 has no weighing of CX10.
void prepararEtiqueta(BancoTeste& b, qint64 pesadoGramas)
{
    // Cancels lots 1 to 3. CX10 is stored as cancelled and is weighed in order 101 as weighing
    // 1000. CX11 is inserted cancelled, weighed, and then set back to 0, so it counts as in stock.
    // The weight is given in grams and divided as a numeric, so 10000 becomes exactly 10.000.
    // setval makes new lot ids start at 5001.
    b.admin(QStringLiteral(R"SQL(
UPDATE vorta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada IN (1, 2, 3);
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, cancelado,
  data_producao, data_validade) VALUES
 (10, 'CX10', 1, 20, 1, 1, DATE '2026-12-01', DATE '2027-01-01'), (11, 'CX11', 1, 20, 1, 0, NULL, NULL);
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
  data_movimento, forma_entrada, id_lote_entrada) VALUES
 (1000, 101, 8, %1::numeric / 1000, 1, vorta.sysdate(), 'L', 10),
 (1001, 101, 9, 5, 1, vorta.sysdate(), 'L', 11);
UPDATE vorta_pcp.lote_entrada SET cancelado = 0 WHERE id_lote_entrada = 11;
SELECT setval('vorta_pcp.sq_lote_entrada', 5000);
)SQL")
                .arg(pesadoGramas));
}

void retornoAnterior(BancoTeste& b, int n, qint64 gramas)
{
    // Records an earlier return of label 10 in order 101, together with its own lot 'ANT<900+n>'.
    // For example, n = 0 with 100 grams gives lot 900 and peso_retorno 0.100.
    b.admin(QStringLiteral("INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,"
                           " cancelado) VALUES (%1, 'ANT%1', 1, %2::numeric / 1000, 0);"
                           "INSERT INTO vorta_pec.entrada_desossa_retorno (id_ordem_producao, id_lote_entrada_lido,"
                           " peso_retorno, qtde_pecas_retorno, id_lote_entrada_retorno) VALUES (101, 10, %2::numeric / 1000,"
                           " 1, %1)")
                .arg(900 + n)
                .arg(gramas));
}

// A request that succeeds by default: CX10 in order 101, one piece, and a box number generator
// that always returns "RET0001" so the new lot can be found by that number. Each test sets its own
// weights.
PedidoRetorno pedido(const QString& conexao = QStringLiteral("Data_Base"))
{
    PedidoRetorno p;
    p.conexao = conexao;
    p.idOrdemProducao = 101;
    p.codigoLido = QStringLiteral("CX10");
    p.pecas = 1;
    p.codigoEmpresa = 1;
    p.idLinhaProducao = 1;
    p.tipoMovimento = QStringLiteral("TR");
    p.especieMovimento = QStringLiteral("ER");
    p.nomeTerminal = QStringLiteral("EST-1");
    p.gerarNumeroCaixa = [](const QString&) { return QStringLiteral("RET0001"); };
    return p;
}

// Returns one text snapshot of every lot (box, weight, cancelled, shipped, sorted by box) followed
// by every return (label read, weight). Comparing snapshots detects any write to these two tables.
// Sequences are not included.
QString retrato(BancoTeste& b)
{
    return b
        .adminValor(QStringLiteral(
            "SELECT concat_ws(E'\\n',"
            " (SELECT string_agg(format('%s %s %s %s', numero_caixa, peso, cancelado, expedido), E'\\n'"
            "   ORDER BY numero_caixa) FROM vorta_pcp.lote_entrada),"
            " (SELECT string_agg(format('%s %s', id_lote_entrada_lido, peso_retorno), E'\\n' ORDER BY 1)"
            "   FROM vorta_pec.entrada_desossa_retorno))"))
        .toString();
}

} // namespace

class TstGravacaoRetorno : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<db::Conexao> m_conexao;

private slots:
    // Each test function gets a new database with the small-plant fixture and its own connection.
    void init()
    {
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(teste::sqlPlantaPesagem());
        m_conexao = m_banco->conectar();
    }
    void cleanup()
    {
        // The connection is released before the BancoTeste that opened it.
        m_conexao.reset();
        m_banco.reset();
    }

    void limite_data()
    {
        QTest::addColumn<qint64>("pesado");
        QTest::addColumn<QList<qint64>>("anteriores");
        QTest::addColumn<qint64>("bruto");
        QTest::addColumn<qint64>("tara");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<double>("ordem");
        QTest::addColumn<bool>("semCaixa");
        // An empty message means the row must be recorded. Weights are in grams: 10500 - 500 =
        // 10000, exactly the weighed weight, so it is accepted. 10501 - 500 = 10001 is one gram
        // over, so it is refused.
        QTest::addColumn<QString>("mensagem"); // empty: recorded
        const QList<qint64> nenhum;
        const QString invalida = QStringLiteral("\rEtiqueta inválida, ou não Efetuada a Entrada na Desossa!");
        QTest::newRow("exatamente o pesado") << qint64(10000) << nenhum << qint64(10500) << qint64(500) << "CX10" << 101.0
                                             << false << QString();
        QTest::newRow("um grama a mais")
            << qint64(10000) << nenhum << qint64(10501) << qint64(500) << "CX10" << 101.0 << false
            << QStringLiteral("Atenção! O Peso da Etiqueta Lida: 10.000 é Menor que o Peso de Retorno: 10.001 ! ");
        // Earlier return 100 plus the new 200 equals the weighed 300 exactly. Integer grams avoid
        // the binary error of 0.1 + 0.2 in doubles.
        QTest::newRow("0.1 + 0.2 contra 0.3") << qint64(300) << QList<qint64>{100} << qint64(200) << qint64(0) << "CX10"
                                              << 101.0 << false << QString();
        // 100 + 200 + 1 = 301 grams is more than 300, so the return is refused, and the message
        // shows both values with three decimals.
        QTest::newRow("0.1 + 0.2 + 0.001 contra 0.3")
            << qint64(300) << QList<qint64>{100, 200} << qint64(1) << qint64(0) << "CX10" << 101.0 << false
            << QStringLiteral("Atenção! O Peso da Etiqueta Lida: 0.300 é Menor que o Peso de Retorno: 0.301 ! ");
        QTest::newRow("tara negativa") << qint64(10000) << nenhum << qint64(5000) << qint64(-1250) << "CX10" << 101.0
                                       << false << QStringLiteral("Valor Tara (-1.25) não pode ser menor que zero!");
        // 500 - 500 = 0 grams net, which must be refused.
        QTest::newRow("peso zerado") << qint64(10000) << nenhum << qint64(500) << qint64(500) << "CX10" << 101.0 << false
                                     << QStringLiteral("Peso Zerado(0)!\rPeso Inválido!!");
        QTest::newRow("sem número de caixa")
            << qint64(10000) << nenhum << qint64(2000) << qint64(0) << "CX10" << 101.0 << true
            << QStringLiteral("Não foi possível gerar o número da caixa do retorno. Retorno não gravado.");
        // CX11 is in stock, order 102 never weighed CX10, and CX99 does not exist. All three get
        // the same invalid-label message.
        QTest::newRow("etiqueta em estoque") << qint64(10000) << nenhum << qint64(2000) << qint64(0) << "CX11" << 101.0
                                             << false << invalida;
        QTest::newRow("etiqueta de outra ordem") << qint64(10000) << nenhum << qint64(2000) << qint64(0) << "CX10"
                                                 << 102.0 << false << invalida;
        QTest::newRow("código desconhecido") << qint64(10000) << nenhum << qint64(2000) << qint64(0) << "CX99" << 101.0
                                             << false << invalida;
    }
    void limite()
    {
        QFETCH(qint64, pesado);
        QFETCH(QList<qint64>, anteriores);
        QFETCH(qint64, bruto);
        QFETCH(qint64, tara);
        QFETCH(QString, codigo);
        QFETCH(double, ordem);
        QFETCH(bool, semCaixa);
        QFETCH(QString, mensagem);
        prepararEtiqueta(*m_banco, pesado);
        for (int i = 0; i < anteriores.size(); ++i)
            retornoAnterior(*m_banco, i, anteriores[i]);
        // The snapshot is taken after seeding, so a refusal can be checked to have written
        // nothing.
        const QString antes = retrato(*m_banco);
        PedidoRetorno p = pedido();
        p.pesoBrutoGramas = bruto;
        p.taraGramas = tara;
        p.codigoLido = codigo;
        p.idOrdemProducao = ordem;
        if (semCaixa)
            p.gerarNumeroCaixa = [](const QString&) { return QString(); };
        int trabalhos = 0;
        // The callback counts label jobs. Exactly one must run on success and none on a refusal.
        const ResultadoRetorno r = gravarRetorno(p, [&](const ResultadoRetorno&) { ++trabalhos; });
        if (mensagem.isEmpty()) {
            QVERIFY(r.gravado());
            QCOMPARE(r.pesoLiquidoGramas, bruto - tara);
            QCOMPARE(trabalhos, 1);
            // The new lot must store the net weight in grams, one piece, not cancelled, and the
            // data_validade copied from CX10 (2027-01-01).
            QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT CAST(ROUND(peso * 1000) AS bigint) || ' ' || quantidade"
                                                        " || ' ' || cancelado || ' ' || data_validade"
                                                        " FROM vorta_pcp.lote_entrada WHERE numero_caixa = 'RET0001'"))
                         .toString(),
                     QStringLiteral("%1 1 0 2027-01-01").arg(bruto - tara));
        } else {
            QVERIFY(!r.gravado());
            QCOMPARE(r.mensagem, mensagem);
            QCOMPARE(trabalhos, 0);
            QCOMPARE(retrato(*m_banco), antes);
        }
    }

    // Two stations returning 60 % each of the same label: one is recorded.
    void estacoesConcorrentes()
    {
        // A raw libpq session opens a transaction and holds a FOR UPDATE lock on lot 10, so both
        // station threads block on that row.
        prepararEtiqueta(*m_banco, 10000);
        auto a = m_banco->conectar(QStringLiteral("EstacaoA"));
        auto b = m_banco->conectar(QStringLiteral("EstacaoB"));
        PGconn* trava = m_banco->conectarLibpq();
        PQclear(PQexec(trava, "BEGIN"));
        PQclear(PQexec(trava, "SELECT 1 FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = 10 FOR UPDATE"));
        ResultadoRetorno ra, rb;
        auto gravar = [](const QString& conexao, const QString& caixa) {
            PedidoRetorno p = pedido(conexao);
            p.pesoBrutoGramas = 6000;
            p.gerarNumeroCaixa = [caixa](const QString&) { return caixa; };
            return gravarRetorno(p);
        };
        std::thread ta([&] { ra = gravar(QStringLiteral("EstacaoA"), QStringLiteral("RETA")); });
        std::thread tb([&] { rb = gravar(QStringLiteral("EstacaoB"), QStringLiteral("RETB")); });
        // Waits up to 2500 ms until two sessions in this database are waiting on a lock. Both
        // stations are then queued before the COMMIT releases them.
        QTRY_COMPARE_WITH_TIMEOUT(
            m_banco->adminValor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
                                               " AND datname = current_database()"))
                .toInt(),
            2, 2500);
        PQclear(PQexec(trava, "COMMIT"));
        ta.join();
        tb.join();
        PQfinish(trava);
        // 6000 + 6000 grams is more than the 10000 weighed, so only one return may be recorded.
        // The other is refused with the label's 10.000 in its message, and the stored total is a
        // single 6.000.
        QCOMPARE(int(ra.gravado()) + int(rb.gravado()), 1);
        QVERIFY((ra.gravado() ? rb : ra).mensagem.startsWith(QStringLiteral("Atenção! O Peso da Etiqueta Lida: 10.000")));
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT sum(peso_retorno) FROM vorta_pec.entrada_desossa_retorno"))
                     .toString(),
                 QStringLiteral("6.000"));
    }

    // The label job starts when another session already sees the return.
    void trabalhoAposConfirmar()
    {
        prepararEtiqueta(*m_banco, 10000);
        // -1 tells "callback never ran" apart from "return not visible" (0).
        int visto = -1;
        PedidoRetorno p = pedido();
        p.pesoBrutoGramas = 2500;
        // The count runs on the admin connection, a separate session, so it sees the row only if
        // the return was already committed when the callback ran.
        const ResultadoRetorno r = gravarRetorno(p, [&](const ResultadoRetorno& feito) {
            visto = m_banco
                        ->adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.entrada_desossa_retorno"
                                                    " WHERE id_entrada_desossa_retorno = %1")
                                         .arg(qint64(feito.idEntradaDesossaRetorno)))
                        .toInt();
        });
        QVERIFY(r.gravado());
        QCOMPARE(visto, 1);
        // A net of 2500 grams is shown as "2.50" in the success message.
        QCOMPARE(r.mensagem, QStringLiteral("Etiqueta : CX10. Peso Liquido: 2.50, Gravada com Sucesso"));
    }

    // A code as the reader or the keyboard hands it to the return screens:
    // cleaned as the weighing screen cleans codes, so a NUL never cuts the
    // bound box number short (CX1 is a box weighed in the order too) and
    // the reader's control characters never make a box unknown.
    void codigoLido_data()
    {
        QTest::addColumn<QString>("lido");
        QTest::addColumn<QString>("entregue"); // what the reader hands the screen
        QTest::addColumn<QString>("caixa");    // the label read; empty: none
        const QChar nul(0);
        // A NUL inside the code is dropped, not treated as the end, so "CX1" NUL "0" reads as CX10
        // and not as the weighed box CX1.
        QTest::newRow("NUL inside the code") << (QStringLiteral("CX1") + nul + QStringLiteral("0")) << "CX10" << "CX10";
        // The cleaned code is "CX105", which matches no label, so no box is expected.
        QTest::newRow("NUL before a tail") << (QStringLiteral("CX10") + nul + QStringLiteral("5")) << "CX105" << "";
        // The STX, leading space and CR LF of the reader's framing are stripped.
        QTest::newRow("reader's framing") << (QChar(2) + QStringLiteral(" CX10\r\n")) << "CX10" << "CX10";
        QTest::newRow("plain") << " CX10 " << "CX10" << "CX10";
    }
    void codigoLido()
    {
        QFETCH(QString, lido);
        QFETCH(QString, entregue);
        QFETCH(QString, caixa);
        prepararEtiqueta(*m_banco, 20000);
        m_banco->admin(QStringLiteral("INSERT INTO vorta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao,"
                                      " data_hora_inicio) VALUES (10, 'A', vorta.sysdate() - interval '1 hour')"));

        // dono is the parent widget the reader needs. entregar feeds a raw read, and aoLer
        // collects what would reach the screen.
        QWidget dono;
        LeitorCodigos leitor(&dono, QStringLiteral("ComPort1"), QStringLiteral("ComDataPacket1"));
        QStringList lidos;
        leitor.aoLer = [&](const QString& c) { lidos << c; };
        leitor.entregar(lido);
        QCOMPARE(lidos, QStringList{entregue});

        // The lookup receives the raw, uncleaned code, so it must clean the code itself to find
        // the same label as the screen.
        const LeituraRetorno r = lerEtiquetaRetorno(QStringLiteral("Data_Base"), lido, 101);
        QCOMPARE(r.etiqueta ? r.etiqueta->numeroCaixa : QString(), caixa);
        // The typed-code rule starts from the same cleaned code.
        QCOMPARE(normalizarCodigoRetorno(QStringLiteral("Data_Base"), lido),
                 normalizarCodigoRetorno(QStringLiteral("Data_Base"), entregue));
    }

    // Return → return reversal gives the database back (sequences aside).
    void retornoEEstorno()
    {
        // Records a 3000-gram return, checks that the snapshot changed, reverses the return for
        // company 1 and order 101, and then expects the snapshot taken before the return.
        prepararEtiqueta(*m_banco, 10000);
        const QString antes = retrato(*m_banco);
        PedidoRetorno p = pedido();
        p.pesoBrutoGramas = 3000;
        const ResultadoRetorno r = gravarRetorno(p);
        QVERIFY(r.gravado());
        QVERIFY(retrato(*m_banco) != antes);
        pesagem::ContextoEstorno ctx;
        ctx.codigoEmpresa = 1;
        ctx.idOrdemProducao = 101;
        const pesagem::ResultadoEstorno e = pesagem::estornarRetorno(r.idEntradaDesossaRetorno, ctx);
        QVERIFY(e.estornado());
        QCOMPARE(e.mensagem, pesagem::mensagens::retornoEstornado());
        QCOMPARE(retrato(*m_banco), antes);
    }
};

// QTEST_MAIN supplies main() and the application object. The moc include is needed for the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TstGravacaoRetorno)
#include "tst_gravacao_retorno.moc"
