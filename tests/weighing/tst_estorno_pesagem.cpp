// Undoing weighings and returns on the small plant: every reversal case
// goes weigh → reverse → weigh again and must leave the database as it was
// before the weighing (weighings and totals per place, the labels' stock
// state, the stock balance of every label), with the label accepted again
// and its number reused; refusals and repeated or concurrent reversals
// change nothing more than one reversal would. Racks go whole or not at all.
// The reversal dialog returns a confirmation only from its own OK.
//
// Weighings are written here with plain SQL shaped like the recording's:
// one row per piece, the label consumed, the exit movement of each piece
// pointing back at its weighing and linked from it, and for composed
// products the exit of the composed label.

#include "BancoTeste.h"
#include "Database.h"
#include "DialogoTeste.h"
#include "EstornoPesagem.h"
#include "GravacaoPesagem.h"
#include "PlantaPesagem.h"
#include "ServicoSom.h"
#include "U_PesagemDesossaDetalheEstorno.h"
#include "U_PesagemDesossaRetornoEstorno.h"
#include "ValidacaoEtiqueta.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <libpq-fe.h>
#include <QToolButton>

#include <thread>

using namespace vorta;
using namespace vorta::pesagem;
using vorta::teste::BancoTeste;

namespace {

// Labels of the reversal cases (box number = "CX" + id), the quartered
// pieces (R codes of carcasses 1..4), two racks, a return, and the layouts
// the dialog reads codes with. Product 300 is quartered automatically.
QString sqlEstorno()
{
    // The script builds on the plant seed, which init runs first. Both sequences start at 1000, so
    // ids drawn with nextval never meet the explicit ids inserted here; the first weighing of a
    // fresh database gets id 1001. Lots 1 to 3 are cancelled. Stock version 1 matches contexto()
    // and FatosLeitura. The UPDATE gives the labels of received items CX12, CX17 and CX19 the
    // EC/TC movement and puts them in stock. Layout 1 reads 4 characters from position 3, so
    // "99CX107777" yields "CX10". Layouts 2 and 3 take the whole code. The codigos rows match
    // campo_chave to the code's length.
    return QStringLiteral(R"SQL(
SELECT setval('vorta_pcp.sq_lote_entrada', 1000);
SELECT setval('vorta_pec.sq_pesagem_desossa', 1000);
UPDATE vorta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada IN (1, 2, 3);
UPDATE vorta.config_vorta SET gerar_estoque_abate = 'X', versao_controle_estoque = 1;
INSERT INTO vorta_pcp.regra_quarteio_automatico (sequencial_produto, quarteio_automatico) VALUES (3, 1);
INSERT INTO vorta_pec.registro_abate (id_registro_abate, a1, b1) VALUES (1, 1, 0), (2, 1, 0), (3, 1, 0), (4, 1, 0);
INSERT INTO vorta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, tipo_recepcao) VALUES (1, 1, 'R');
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,
  especie_movimento, tipo_movimento, cancelado, desossa) VALUES
 (10, 'CX10', 1, 20, 1, 'EP', 'TM', 0, 0),
 (11, 'CX11', 1, 30, 3, 'EP', 'TM', 0, 0),
 (13, 'CX13', 3, 12.5, 1, 'EQ', 'TQ', 0, 1),
 (14, 'CX14', 3, 12.5, 1, 'EQ', 'TQ', 0, 1),
 (15, 'CX15', 3, 12.5, 1, 'EQ', 'TQ', 0, 1),
 (16, 'CX16', 3, 12.5, 1, 'EQ', 'TQ', 0, 1),
 (18, 'CX18', 1, 15, 1, 'EP', 'TM', 0, 0);
INSERT INTO vorta_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto,
  sequencial_produto_origem, numero_caixa, peso, quantidade) VALUES
 (1, 1, 1, 3, 'CX12', 25, 1), (2, 1, 1, 3, 'CX17', 25, 1), (3, 1, 1, 3, 'CX19', 25, 1);
UPDATE vorta_pcp.lote_entrada SET especie_movimento = 'EC', tipo_movimento = 'TC', cancelado = 0
 WHERE numero_caixa IN ('CX12', 'CX17', 'CX19');
INSERT INTO vorta_pcp.quarteio (id_quarteio, sequencial_produto, data_movimentacao, peso, tipo_peca,
  id_registro_abate, banda, origem, id_lote_entrada) VALUES
 (1, 3, vorta.sysdate(), 12.5, 1, 1, 1, 'D', 13),
 (2, 3, vorta.sysdate(), 12.5, 1, 2, 1, 'H', 14),
 (3, 3, vorta.sysdate(), 12.5, 1, 3, 1, 'A', 15),
 (4, 3, vorta.sysdate(), 12.5, 1, 4, 1, 'P', 16);
INSERT INTO vorta_pcp.gancheira (id_gancheira, sequencial_produto, usuario_criacao) VALUES (500, 1, 'OPERADOR'),
 (501, 1, 'OPERADOR');
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,
  tara_total, cancelado, id_gancheira) VALUES
 (20, 'CX20', 1, 10, 1, 0.5, 0, 500), (21, 'CX21', 1, 11, 1, 0.5, 0, 500), (22, 'CX22', 1, 12, 1, 0.5, 0, 500),
 (23, 'CX23', 1, 10, 1, 0, 0, 501), (24, 'CX24', 1, 10, 1, 0, 0, 501);
INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (1, 10), (2, 16);
INSERT INTO vorta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras,
  coluna_relacionada, posicao, qtd_digitos) VALUES (1, 1, 'NUMERO_CAIXA', 3, 4), (2, 2, 'NUMERO_CAIXA', 1, 16);
INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (3, 8);
INSERT INTO vorta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras,
  coluna_relacionada, posicao, qtd_digitos) VALUES (3, 3, 'NUMERO_CAIXA', 1, 8);
)SQL");
}

// Looks up the lot id by box number, read as a double; callers cast it to qint64 before putting it
// into SQL text.
double idLote(BancoTeste& b, const QString& caixa)
{
    return b.adminValor(QStringLiteral("SELECT id_lote_entrada FROM vorta_pcp.lote_entrada WHERE numero_caixa = '%1'")
                            .arg(caixa))
        .toDouble();
}

// How a weighing is written.
struct Pesagem {
    // When empty, pesar writes SQL NULL for both the lot and etiqueta_rastreabilidade, so the
    // weighing has no label.
    QString caixa;          // empty: no label
    // One pesagem_desossa row and one exit movement are written per piece, but the label is
    // cancelled only once, after the loop.
    int pecas = 1;
    // Written verbatim into forma_entrada; the rows here use L, A and B.
    QString forma = QStringLiteral("L");
    QString codigo;         // etiqueta_rastreabilidade; empty = the box number
    // With 1 or 2, an extra 'EC' movement for the box is written before the first piece; only 1
    // passes that piece's weighing id as the last argument.
    int composto = 0;       // 1: the composed label's exit points back; 2: plant's exit without it
    // Goes through nullif, so 0 is stored as NULL; the same holds for banda and local.
    double registro = 0;
    int banda = 0;
    // 0 leaves id_local_producao NULL, which is the place identificarUltimaPesagem(0, ...) looks
    // at in the F10 tests.
    int local = 0;
    // 101 is the order contexto() reverses in, so weighings written with the default are visible
    // to it.
    double ordem = 101;
};

// Writes one weighing the way the recording does; returns the first id.
double pesar(BancoTeste& b, const Pesagem& p)
{
    // The lot id is resolved before the DO block is built; with no box the literal NULL makes
    // v_lote NULL and the final UPDATE matches nothing.
    const QString lote = p.caixa.isEmpty() ? QStringLiteral("NULL") : QString::number(qint64(idLote(b, p.caixa)));
    // The label code is quoted only when there is a box and falls back to the box number, as the
    // etiqueta_rastreabilidade column expects.
    const QString codigo = p.caixa.isEmpty() ? QStringLiteral("NULL")
                                              : QStringLiteral("'%1'").arg(p.codigo.isEmpty() ? p.caixa : p.codigo);
    // Placeholders follow the .arg order below: %1 lot, %2 pieces, %3 form, %4 code, %5 composed,
    // %6 carcass, %7 box, %8 side, %9 order, %10 place. Each piece takes numero = max + 1 within
    // the order, so three pieces on an empty order get 1, 2 and 3. Each piece also gets a 10 kg
    // 'EP' exit carrying its weighing id, and that exit's id is written back into
    // sq_conta_corrente_saida. Both links must exist for the reversal to find the movement.
    b.admin(QStringLiteral(R"SQL(
DO $$
DECLARE
  v_id numeric; v_primeiro numeric; v_numero numeric; v_sq numeric; v_lote numeric := %1;
BEGIN
  FOR i IN 1..%2 LOOP
    v_id := nextval('vorta_pec.sq_pesagem_desossa');
    IF i = 1 THEN v_primeiro := v_id; END IF;
    IF i = 1 AND %5 = 1 THEN
      PERFORM pkg_lote_entrada.incluir_conta_corrente(vorta.sysdate(), 'EC', v_lote, 25, 1, 'TC', '%7', 0, 0, 0,
        1, NULL, 1, NULL, NULL, 0, 0, 'S', NULL, v_id);
    ELSIF i = 1 AND %5 = 2 THEN
      PERFORM pkg_lote_entrada.incluir_conta_corrente(vorta.sysdate(), 'EC', v_lote, 25, 1, 'TC', '%7', 0, 0, 0,
        1, NULL, 1, NULL, NULL, 0, 0, 'S', NULL);
    END IF;
    SELECT coalesce(max(numero), 0) + 1 INTO v_numero FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = %9;
    INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
      data_movimento, forma_entrada, id_lote_entrada, etiqueta_rastreabilidade, id_registro_abate, banda,
      id_local_producao, usuario)
    VALUES (v_id, %9, v_numero, 10, 1, vorta.sysdate(), '%3', v_lote, %4, nullif(%6, 0), nullif(%8, 0),
      nullif(%10, 0), 'OPERADOR');
    v_sq := pkg_lote_entrada.incluir_conta_corrente(vorta.sysdate(), 'EP', v_lote, 10, 1, 'TM', '%7', 0, 0, 0,
      1, NULL, 1, NULL, NULL, 0, 0, 'S', NULL, v_id);
    UPDATE vorta_pec.pesagem_desossa SET sq_conta_corrente_saida = v_sq WHERE id_pesagem_desossa = v_id;
  END LOOP;
  UPDATE vorta_pcp.lote_entrada SET cancelado = 1, data_cancelamento = vorta.sysdate()::date,
    usuario_cancelamento = 'OPERADOR' WHERE id_lote_entrada = v_lote;
  PERFORM set_config('teste.primeiro', v_primeiro::text, false);
END $$;
)SQL")
                .arg(lote)
                .arg(p.pecas)
                .arg(p.forma)
                .arg(codigo)
                .arg(p.composto)
                .arg(qint64(p.registro))
                .arg(p.caixa)
                .arg(p.banda)
                .arg(qint64(p.ordem))
                .arg(p.local));
    // This assumes the call's ids are the newest and consecutive. With 3 pieces and ids
    // 1001..1003, max 1003 - 3 + 1 gives 1001. It holds only while no other session draws from the
    // sequence in between.
    return b.adminValor(QStringLiteral("SELECT max(id_pesagem_desossa) - %1 + 1 FROM vorta_pec.pesagem_desossa")
                            .arg(p.pecas))
        .toDouble();
}

// What a reversal must give back: weighings and totals per order and place,
// every label's stock state and stock balance, the returns.
QString retrato(BancoTeste& b)
{
    // Three sections are joined by newlines. The first gives, per order and place, the count,
    // summed weight and highest number. The second gives every label's cancel flag, date, user and
    // balance, counting +1 per 'E' movement and -1 per other. The third is the number of returns.
    // A label with one entry and one exit shows saldo=0. concat_ws drops a section that is NULL,
    // as the first is when no weighings exist.
    return b
        .adminValor(QStringLiteral(R"SQL(
SELECT concat_ws(E'\n',
  (SELECT string_agg(format('%s/%s: %s pesagens, %s kg, último %s', id_ordem_producao, coalesce(id_local_producao, 0),
                            n, soma, ultimo), E'\n' ORDER BY id_ordem_producao, coalesce(id_local_producao, 0))
     FROM (SELECT id_ordem_producao, id_local_producao, count(*) n, sum(peso) soma, max(numero) ultimo
             FROM vorta_pec.pesagem_desossa GROUP BY 1, 2) t),
  (SELECT string_agg(format('%s: cancelado=%s %s %s saldo=%s', l.numero_caixa, l.cancelado, l.data_cancelamento,
                            l.usuario_cancelamento,
                            (SELECT coalesce(sum(CASE WHEN c.operacao = 'E' THEN 1 ELSE -1 END), 0)
                               FROM vorta_ven.conta_corrente_produto c WHERE c.id_lote_entrada = l.id_lote_entrada)),
                     E'\n' ORDER BY l.numero_caixa)
     FROM vorta_pcp.lote_entrada l),
  (SELECT format('retornos: %s', count(*)) FROM vorta_pec.entrada_desossa_retorno))
)SQL"))
        .toString();
}

// A snapshot without the line of one box.
QString semCaixa(const QString& retrato, const QString& caixa)
{
    // The colon in the prefix keeps "CX1" from also removing "CX10:" or "CX13:"; only the exact
    // box's line goes.
    QStringList linhas = retrato.split(QLatin1Char('\n'));
    linhas.removeIf([&](const QString& l) { return l.startsWith(caixa + QLatin1Char(':')); });
    return linhas.join(QLatin1Char('\n'));
}

// At every point: a label a weighing points at is consumed, and a label in
// stock has no weighing.
int violacoesEstoque(BancoTeste& b)
{
    // Counts weighings whose label has cancelado 0 or NULL. Weighings without a label fall out of
    // the inner join, so the "sem etiqueta" row cannot fail this check.
    return b
        .adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa pd JOIN vorta_pcp.lote_entrada l"
                                   " ON l.id_lote_entrada = pd.id_lote_entrada WHERE coalesce(l.cancelado, 0) = 0"))
        .toInt();
}

// Company 1, order 101 and stock version 1 mirror the script and Pesagem's defaults; the threaded
// tests pass their own connection names.
ContextoEstorno contexto(const QString& conexao = QStringLiteral("Data_Base"))
{
    ContextoEstorno c;
    c.conexao = conexao;
    c.codigoEmpresa = 1;
    c.idOrdemProducao = 101;
    c.versaoControleEstoque = 1;
    return c;
}

// The record as the reversal dialog fills it, confirmed.
TEtiqueta registroDe(const Pesagem& p, double idPesagem)
{
    // Looks up the record as the dialog would. A code starting with R is looked up as a
    // traceability code, and any other box as a box number. With no box there is no lookup, and
    // the record carries only the weighing id.
    TEtiqueta e;
    const std::optional<TEtiqueta> achada =
        p.caixa.isEmpty() ? std::nullopt
        : p.codigo.startsWith(QLatin1Char('R'))
            ? localizarEtiqueta(CodigoEstorno::Tipo::Rastreabilidade, p.codigo, contexto())
            : localizarEtiqueta(CodigoEstorno::Tipo::Caixa, p.caixa, contexto());
    // Without a match the record is built from the weighing id alone, which is how the unlabelled
    // row reaches the reversal.
    if (achada)
        e = *achada;
    else
        e.idPesagemDesossa = idPesagem;
    // estornarEtiquetas returns NaoConfirmado when this flag is false, as semConfirmacaoNadaMuda
    // checks.
    e.ConfimadoEstorno = true;
    return e;
}

} // namespace

// Each test function gets its own database, built by init and dropped by cleanup; only the codigos
// rows share one.
class TstEstornoPesagem : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    // Opened on the test database in init; the "transacao" row opens a transaction on it, and it
    // is released before the database in every teardown.
    std::unique_ptr<db::Conexao> m_conexao;

    // Counts sounds sent to ServicoSom's output; dialogoGancheira resets it and expects exactly
    // one beep for a refused rack.
    int m_toques = 0;

private slots:
    // The sound output is replaced once for the whole run, so every Toque only increments the
    // counter instead of playing.
    void initTestCase()
    {
        ServicoSom::instancia().setSaida([this](const ServicoSom::Toque&) { ++m_toques; });
    }
    void cleanupTestCase()
    {
        // The connection is released before the database it points into, matching the order in
        // cleanup.
        m_conexao.reset();
        m_banco.reset();
    }

    // Functions that only read share one database across their rows.
    static bool soLeitura() { return QTest::currentTestFunction() == QByteArrayLiteral("codigos"); }

    void init()
    {
        // Later codigos rows keep the database the first row built, since they only read.
        if (m_banco && soLeitura())
            return;
        // The plant seed must run before sqlEstorno, whose statements update rows the seed writes,
        // such as config_vorta and lots 1 to 3.
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(teste::sqlPlantaPesagem());
        m_banco->admin(sqlEstorno());
        m_conexao = m_banco->conectar();
    }
    void cleanup()
    {
        // Skipping the teardown lets the next codigos row reuse the database; the last one is
        // replaced by the next init or dropped in cleanupTestCase.
        if (soLeitura())
            return;
        m_conexao.reset();
        m_banco.reset();
        // Clears any dialog answers a test queued but never used, so the next function's dialogs
        // start clean.
        teste::limparDialogos();
    }

    // weigh → reverse → weigh again over every reversal case.
    void pesarEstornarPesarDeNovo_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<int>("pecas");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("composto");
        QTest::addColumn<double>("registro");
        // The values are "", "saida_auto", "ja", "reconsumida", "retorno" and "transacao", each
        // handled by a branch in the test.
        QTest::addColumn<QString>("preparo");     // what happens between weighing and reversal
        QTest::addColumn<int>("desfecho");        // DesfechoEstorno
        QTest::addColumn<QString>("mensagem");
        // 1 means the label's quartering must end reversed, 0 means it must stay open, and -1
        // skips the quartering checks.
        QTest::addColumn<int>("quarteioEstornado"); // -1: no quartering
        // Only "composto, saída da planta sem ligação" expects 1: the EC movement written without
        // a weighing id must survive the reversal.
        QTest::addColumn<int>("movimentosEntrada"); // 'E' rows of the label after the reversal

        // The outcomes are stored as ints because QTest data columns hold them that way; the test
        // compares int(r.desfecho).
        const int feito = int(DesfechoEstorno::Estornado);
        const int recusado = int(DesfechoEstorno::Recusado);
        const int ja = int(DesfechoEstorno::JaEstornado);
        const QString semMsg;
        QTest::newRow("caixa simples") << "CX10" << 1 << "L" << "" << 0 << 0.0 << "" << feito << semMsg << -1 << 0;
        QTest::newRow("etiqueta de várias peças, Leitor")
            << "CX11" << 3 << "L" << "" << 0 << 0.0 << "" << feito << semMsg << -1 << 0;
        QTest::newRow("etiqueta de várias peças, Leitor/Balança")
            << "CX11" << 3 << "A" << "" << 0 << 0.0 << "" << feito << semMsg << -1 << 0;
        QTest::newRow("composto, saída ligada à pesagem")
            << "CX12" << 1 << "L" << "" << 1 << 0.0 << "" << feito << semMsg << -1 << 0;
        // Composed mode 2 writes the EC movement without a link. The test also puts the box back
        // in stock before the snapshot.
        QTest::newRow("composto, saída da planta sem ligação")
            << "CX12" << 1 << "L" << "" << 2 << 0.0 << "" << feito << semMsg << -1 << 1;
        // The codigo starts with R, so registroDe finds the record by traceability code instead of
        // by box.
        QTest::newRow("composto lido por R não volta ao estoque pelo composto")
            << "CX17" << 1 << "A" << "R000000000000121" << 1 << 0.0 << "" << feito << semMsg << -1 << 0;
        // With no box there is no label, no stock line changes, and the only thing reversed is the
        // weighing itself.
        QTest::newRow("sem etiqueta") << "" << 1 << "B" << "" << 0 << 0.0 << "" << feito << semMsg << -1 << 0;
        // Carcasses 1 to 4 are quartered with origins D, H, A and P. Only origin D is expected to
        // end with its quartering reversed.
        QTest::newRow("quarteio automático origem D")
            << "CX13" << 1 << "A" << "R000000000000111" << 0 << 1.0 << "" << feito << semMsg << 1 << 0;
        QTest::newRow("quarteio automático origem H")
            << "CX14" << 1 << "A" << "R000000000000211" << 0 << 2.0 << "" << feito << semMsg << 0 << 0;
        QTest::newRow("quarteio automático origem A")
            << "CX15" << 1 << "A" << "R000000000000311" << 0 << 3.0 << "" << feito << semMsg << 0 << 0;
        QTest::newRow("quarteio automático origem P")
            << "CX16" << 1 << "A" << "R000000000000411" << 0 << 4.0 << "" << feito << semMsg << 0 << 0;
        // The carcass is expected to come from the weighing's registro, 1 here, so the D
        // quartering is still reversed.
        QTest::newRow("quarteio com código sem carcaça legível usa a da pesagem")
            << "CX13" << 1 << "A" << "R00000000000X1A1" << 0 << 1.0 << "" << feito << semMsg << 1 << 0;
        QTest::newRow("com saída automática de grupo")
            << "CX10" << 1 << "L" << "" << 0 << 0.0 << "saida_auto" << feito << semMsg << -1 << 0;
        QTest::newRow("já estornada") << "CX10" << 1 << "L" << "" << 0 << 0.0 << "ja" << ja
                                      << mensagens::jaEstornada() << -1 << 0;
        QTest::newRow("reconsumida entre a leitura e o estorno")
            << "CX10" << 1 << "L" << "" << 0 << 0.0 << "reconsumida" << ja << mensagens::jaEstornada() << -1 << 0;
        // The return here is recorded against label 10, so this row works only with CX10.
        QTest::newRow("com retorno") << "CX10" << 1 << "L" << "" << 0 << 0.0 << "retorno" << recusado
                                     << mensagens::existeRetorno() << -1 << 0;
        // The reversal must refuse while the test's connection holds an open transaction.
        QTest::newRow("transação aberta na conexão")
            << "CX10" << 1 << "L" << "" << 0 << 0.0 << "transacao" << recusado << mensagens::transacaoAberta() << -1
            << 0;
    }
    void pesarEstornarPesarDeNovo()
    {
        QFETCH(QString, caixa);
        QFETCH(int, pecas);
        QFETCH(QString, forma);
        QFETCH(QString, codigo);
        QFETCH(int, composto);
        QFETCH(double, registro);
        QFETCH(QString, preparo);
        QFETCH(int, desfecho);
        QFETCH(QString, mensagem);
        QFETCH(int, quarteioEstornado);
        QFETCH(int, movimentosEntrada);
        BancoTeste& b = *m_banco;

        Pesagem p;
        p.caixa = caixa;
        p.pecas = pecas;
        p.forma = forma;
        p.codigo = codigo;
        p.composto = composto;
        p.registro = registro;
        // Side 1 goes with any carcass, matching the banda of every quartering in the script.
        p.banda = registro != 0 ? 1 : 0;
        // A plant exit without a link was there before the weighing.
        if (composto == 2)
            b.admin(QStringLiteral("UPDATE vorta_pcp.lote_entrada SET cancelado = 0 WHERE numero_caixa = '%1'").arg(caixa));
        // The snapshot is taken before weighing, since a successful reversal must return the
        // database exactly to it.
        const QString antes = retrato(b);
        // This is the number the next weighing of order 101 would get. On an empty order it is 1:
        // the first weighing takes 1, the reversal removes it, and weighing again must take 1.
        const double proximoAntes =
            b.adminValor(QStringLiteral("SELECT coalesce(max(numero), 0) + 1 FROM vorta_pec.pesagem_desossa"
                                        " WHERE id_ordem_producao = 101"))
                .toDouble();
        // The stock rule is checked right after weighing as well as after the reversal and the
        // second weighing.
        const double idPesagem = pesar(b, p);
        QCOMPARE(violacoesEstoque(b), 0);
        // For multi-piece labels the record must point at the first piece's id, the one pesar
        // returns.
        const TEtiqueta registroEstorno = registroDe(p, idPesagem);
        QCOMPARE(registroEstorno.idPesagemDesossa, idPesagem);

        QString esperado = antes;
        // The first reversal happens here, so the one below finds the weighing gone and the
        // database already back at antes.
        if (preparo == QLatin1String("ja")) {
            QVERIFY(estornarEtiquetas(registroEstorno, contexto()).estornado());
        } else if (preparo == QLatin1String("reconsumida")) {
            QVERIFY(estornarEtiquetas(registroEstorno, contexto()).estornado());
            pesar(b, p);
            esperado = retrato(b);
        } else if (preparo == QLatin1String("retorno")) {
            // Adds a return label 90 read from label 10 on order 101. The refusal must keep both
            // the weighing and the return.
            b.admin(QStringLiteral(
                "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, cancelado)"
                " VALUES (90, 'RET90', 1, 2, 0);"
                "INSERT INTO vorta_pec.entrada_desossa_retorno (id_ordem_producao, id_lote_entrada_lido, peso_retorno,"
                " qtde_pecas_retorno, id_lote_entrada_retorno) VALUES (101, 10, 2, 1, 90)"));
            esperado = retrato(b);
        } else if (preparo == QLatin1String("saida_auto")) {
            // Links the weighing to label 10 in the automatic-exit table, which retrato does not
            // show. The reversal must still succeed and restore antes.
            b.admin(QStringLiteral("INSERT INTO vorta_pec.pesagem_desossa_saida_auto (id_pesagem_desossa, id_lote_entrada)"
                                   " VALUES (%1, 10)")
                        .arg(qint64(idPesagem)));
        } else if (preparo == QLatin1String("transacao")) {
            // Taken before the transaction opens, so the expected state is the weighed one and the
            // refused reversal must leave it.
            esperado = retrato(b);
            m_conexao->iniciarTransacao();
        }
        const ResultadoEstorno r = estornarEtiquetas(registroEstorno, contexto());
        if (preparo == QLatin1String("transacao"))
            m_conexao->desfazerAposErro();

        QCOMPARE(int(r.desfecho), desfecho);
        QCOMPARE(r.mensagem, mensagem);
        if (quarteioEstornado == 1) {
            // A reversed quartering's own label stays out of stock: back in
            // stock it would be a second box of a piece that, read again,
            // is quartered anew.
            QCOMPARE(b.adminValor(QStringLiteral("SELECT cancelado FROM vorta_pcp.lote_entrada WHERE numero_caixa = '%1'")
                                      .arg(caixa))
                         .toInt(),
                     1);
            // The box's own line is left out here because its cancel flag stays 1, while antes had
            // it in stock.
            QCOMPARE(semCaixa(retrato(b), caixa), semCaixa(esperado, caixa));
        } else {
            // Every other outcome must give back the expected snapshot exactly, line for line.
            QCOMPARE(retrato(b), esperado);
        }
        QCOMPARE(violacoesEstoque(b), 0);
        // Refused and already-reversed rows end here, because the checks below describe a reversal
        // that happened.
        if (desfecho != int(DesfechoEstorno::Estornado))
            return;
        // One reversed id per piece is expected, for example three for CX11.
        QCOMPARE(r.pesagensEstornadas.size(), pecas);
        if (!caixa.isEmpty()) {
            // Counts only the label's 'E' movements; the row's movimentosEntrada says how many
            // must remain.
            QCOMPARE(b.adminValor(QStringLiteral("SELECT count(*) FROM vorta_ven.conta_corrente_produto c"
                                                 " JOIN vorta_pcp.lote_entrada l USING (id_lote_entrada)"
                                                 " WHERE l.numero_caixa = '%1' AND c.operacao = 'E'")
                                      .arg(caixa))
                         .toInt(),
                     movimentosEntrada);
        }
        if (quarteioEstornado >= 0) {
            // Product 300 is the one with automatic quartering in the script, and the result must
            // name it.
            QCOMPARE(r.produtoQuarteioAutomatico, QStringLiteral("300"));
            QCOMPARE(b.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pcp.quarteio q"
                                                 " JOIN vorta_pcp.lote_entrada l USING (id_lote_entrada)"
                                                 " WHERE l.numero_caixa = '%1' AND q.data_estorno IS NOT NULL")
                                      .arg(caixa))
                         .toInt(),
                     quarteioEstornado);
        }
        // Weigh again: the label is accepted and the number reused.
        pesar(b, p);
        QCOMPARE(violacoesEstoque(b), 0);
        // The new weighing is the only one of order 101 with an id above the reversed one, so its
        // number must equal proximoAntes.
        QCOMPARE(b.adminValor(QStringLiteral("SELECT min(numero) FROM vorta_pec.pesagem_desossa"
                                             " WHERE id_ordem_producao = 101 AND id_pesagem_desossa > %1")
                                  .arg(qint64(idPesagem)))
                     .toDouble(),
                 proximoAntes);
    }

    // Carcass 7, side A: the hindquarter (piece 1) and the forequarter
    // (piece 3) each read by its traceability code and quartered by a
    // recording of its own. Reversing the hindquarter's weighing reverses its
    // quartering alone: its piece flag is cleared and its own label leaves
    // stock, while the forequarter's quartering, flag, label and weighing
    // stay exactly as they were. The hindquarter then reads again through
    // the reading checks and is quartered anew; the forequarter still reads
    // as already read.
    void estornoDoQuarteioGravado()
    {
        // Each recording runs through gravarPesagem, so the quartering rows, flags and label
        // movements come from the recording rather than from the SQL helper.
        BancoTeste& b = *m_banco;
        // The quartering sequence moves to 100, so quarterings recorded here take ids above those
        // of the script's rows.
        b.admin(QStringLiteral("INSERT INTO vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem) VALUES (7, 9007);"
                               "SELECT setval('vorta_pcp.sq_quarteio', 100)"));
        const QString traseiro = QStringLiteral("R000000000000711");
        const QString dianteiro = QStringLiteral("R000000000000713");
        // Both pieces are recorded with the same carcass, carcass weighing and side and differ
        // only in code and piece type; the two numbers go to teste::pedidoPonta unexplained.
        auto pedido = [](const QString& codigo, int tipoPeca) {
            PedidoGravacao p = teste::pedidoPonta(12500, 1);
            p.codBarra = codigo;
            p.etiquetaRastreabilidade = codigo;
            p.idRegistroAbate = 7;
            p.idCarcacaPesagem = 9007;
            p.banda = 1;
            p.tipoPeca = tipoPeca;
            p.produtoQuarteioAutomatico = true;
            p.formaMovimentacao = QStringLiteral("P");
            p.idLinhaProducao = 1;
            return p;
        };
        // The reading facts use order 103, not 101, so these weighings do not mix with
        // contexto()'s default order; the reversal below sets ctx to 103 to match.
        FatosLeitura f;
        f.codigoEmpresa = 1;
        f.idLinhaProducao = 1;
        f.versaoControleEstoque = 1;
        f.idTabelaPcp = 10;
        f.operacao = QStringLiteral("N");
        f.dataOrdem = QDate::currentDate();
        f.idOrdemProducao = 103;
        f.idTabelaPcpLinha = 10;
        f.codigoProdutoLinha = QStringLiteral("300");
        f.produtoInformado = QStringLiteral("300");
        f.modoEntrada = ModoLeitorBalanca;
        f.processoEtiqueta = true;
        // Reads a code through the same checks a station uses before recording; ok() is false when
        // the reading is refused.
        auto ler = [&](const QString& codigo) { return validarEtiquetaRastreabilidade(codigo, f, QStringLiteral("Data_Base")); };
        // The side's flags, every quartering of the carcass with its own
        // label's stock state, and the carcass's weighings.
        auto estado = [&] {
            // The expectations below show each quartering setting a1 or a3 to 1 and the
            // hindquarter's reversal setting a1 back to 0. Quarterings are listed by id, so a new
            // one appears at the end.
            return b
                .adminValor(QStringLiteral(R"SQL(
SELECT concat_ws(E'\n',
  (SELECT format('a1=%s a3=%s', a1, a3) FROM vorta_pec.registro_abate WHERE id_registro_abate = 7),
  (SELECT string_agg(format('peça %s: %s, etiqueta %s', q.tipo_peca,
                            CASE WHEN q.data_estorno IS NULL THEN 'aberto' ELSE 'estornado' END,
                            CASE WHEN l.cancelado = 1 THEN 'fora do estoque' ELSE 'em estoque' END),
                     E'\n' ORDER BY q.id_quarteio)
     FROM vorta_pcp.quarteio q JOIN vorta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada
    WHERE q.id_registro_abate = 7),
  (SELECT 'pesagens: ' || string_agg(etiqueta_rastreabilidade, ' ' ORDER BY id_pesagem_desossa)
     FROM vorta_pec.pesagem_desossa WHERE id_registro_abate = 7))
)SQL"))
                .toString();
        };
        // Every column of what belongs to the forequarter.
        auto dianteiroInteiro = [&] {
            // Whole rows are rendered as text, so a change to any column of the forequarter's
            // flag, quartering, label or weighings changes the string.
            return b
                .adminValor(QStringLiteral(R"SQL(
SELECT concat_ws(E'\n', (SELECT a3::text FROM vorta_pec.registro_abate WHERE id_registro_abate = 7), q::text, l::text,
                 (SELECT string_agg(pd::text, E'\n') FROM vorta_pec.pesagem_desossa pd
                   WHERE pd.etiqueta_rastreabilidade = '%1'))
  FROM vorta_pcp.quarteio q JOIN vorta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada
 WHERE q.id_registro_abate = 7 AND q.tipo_peca = 3
)SQL").arg(dianteiro))
                .toString();
        };

        // The hindquarter is read and recorded before the forequarter, which fixes the order in
        // which both appear in estado().
        for (const auto& [codigo, peca] : {std::pair{traseiro, 1}, std::pair{dianteiro, 3}}) {
            const ResultadoLeitura lida = ler(codigo);
            // The refusal text is added to the failure message when a reading is turned down.
            QVERIFY2(lida.ok(), qPrintable(codigo + QLatin1Char(' ') + (lida.recusa ? lida.recusa->texto : QString())));
            const ResultadoGravacao g = gravarPesagem(pedido(codigo, peca));
            QVERIFY2(g.gravada(), qPrintable(g.mensagem));
        }
        // Both quarterings are open, both quartered labels are out of stock, and both weighings
        // exist.
        QCOMPARE(estado(), QStringLiteral("a1=1 a3=1\n"
                                          "peça 1: aberto, etiqueta fora do estoque\n"
                                          "peça 3: aberto, etiqueta fora do estoque\n"
                                          "pesagens: %1 %2").arg(traseiro, dianteiro));
        // While its weighing stands, the hindquarter cannot be read again.
        QVERIFY(!ler(traseiro).ok());
        QCOMPARE(violacoesEstoque(b), 0);
        // Captured before the reversal, so any change to the forequarter shows up as a mismatch.
        const QString dianteiroAntes = dianteiroInteiro();

        ContextoEstorno ctx = contexto();
        ctx.idOrdemProducao = 103;
        // The lookup is by traceability code within order 103, where the weighings were recorded.
        std::optional<TEtiqueta> e = localizarEtiqueta(CodigoEstorno::Tipo::Rastreabilidade, traseiro, ctx);
        QVERIFY(e);
        // Without the confirmation flag the reversal would return NaoConfirmado.
        e->ConfimadoEstorno = true;
        const ResultadoEstorno r = estornarEtiquetas(*e, ctx);
        QVERIFY2(r.estornado(), qPrintable(r.mensagem));
        QCOMPARE(r.produtoQuarteioAutomatico, QStringLiteral("300"));
        // After the reversal, the hindquarter's quartering is marked reversed, its label stays out
        // of stock and its weighing is gone. Only a1 drops to 0.
        QCOMPARE(estado(), QStringLiteral("a1=0 a3=1\n"
                                          "peça 1: estornado, etiqueta fora do estoque\n"
                                          "peça 3: aberto, etiqueta fora do estoque\n"
                                          "pesagens: %1").arg(dianteiro));
        QCOMPARE(dianteiroInteiro(), dianteiroAntes);
        QCOMPARE(violacoesEstoque(b), 0);

        // Read again: the hindquarter passes the checks and is quartered
        // anew; the forequarter is still one already read.
        const ResultadoLeitura denovo = ler(traseiro);
        // When the reading is refused, the failure message shows the refusal text.
        QVERIFY2(denovo.ok(), denovo.recusa ? qPrintable(denovo.recusa->texto) : "");
        const ResultadoLeitura irmao = ler(dianteiro);
        QVERIFY(!irmao.ok());
        // The forequarter keeps being refused with the text for an already-read label.
        QCOMPARE(irmao.recusa->texto, QStringLiteral("A Etiqueta já foi lida!"));
        // Recording the hindquarter again creates a new quartering row, alongside the reversed
        // one.
        const ResultadoGravacao g = gravarPesagem(pedido(traseiro, 1));
        QVERIFY2(g.gravada(), qPrintable(g.mensagem));
        // The new weighing has the highest id, so the hindquarter's code now comes after the
        // forequarter's.
        QCOMPARE(estado(), QStringLiteral("a1=1 a3=1\n"
                                          "peça 1: estornado, etiqueta fora do estoque\n"
                                          "peça 3: aberto, etiqueta fora do estoque\n"
                                          "peça 1: aberto, etiqueta fora do estoque\n"
                                          "pesagens: %1 %2").arg(dianteiro, traseiro));
        QCOMPARE(dianteiroInteiro(), dianteiroAntes);
        QCOMPARE(violacoesEstoque(b), 0);
    }

    // An unconfirmed record reverses nothing.
    void semConfirmacaoNadaMuda()
    {
        Pesagem p;
        p.caixa = QStringLiteral("CX10");
        const double id = pesar(*m_banco, p);
        // The state is taken after weighing, since an unconfirmed record must change nothing at
        // all.
        const QString depois = retrato(*m_banco);
        TEtiqueta e = registroDe(p, id);
        e.ConfimadoEstorno = false;
        // The flag is cleared on a record that would otherwise be a valid reversal of CX10.
        QCOMPARE(int(estornarEtiquetas(e, contexto()).desfecho), int(DesfechoEstorno::NaoConfirmado));
        QCOMPARE(retrato(*m_banco), depois);
    }

    // The same confirmed reversal from two stations at once has the effect
    // of one: both wait on the order's lock, one reverses, the other finds
    // the weighing gone.
    void mesmoEstornoConcorrente()
    {
        // Two pieces of CX11 are used, so the single reversal must remove both rows.
        Pesagem p;
        p.caixa = QStringLiteral("CX11");
        p.pecas = 2;
        const QString antes = retrato(*m_banco);
        const double id = pesar(*m_banco, p);
        const TEtiqueta e = registroDe(p, id);
        QCOMPARE(e.idPesagemDesossa, id);
        // The named connections are held only so the threads can find them through contexto's
        // name; a and bx are not used directly.
        auto a = m_banco->conectar(QStringLiteral("EstacaoA"));
        auto bx = m_banco->conectar(QStringLiteral("EstacaoB"));
        // A raw libpq session takes the row lock on order 101 inside an open transaction, so both
        // reversals block on it.
        PGconn* trava = m_banco->conectarLibpq();
        PQclear(PQexec(trava, "BEGIN"));
        PQclear(PQexec(trava, "SELECT 1 FROM vorta_pcp.ordem_producao WHERE id_ordem_producao = 101 FOR UPDATE"));
        ResultadoEstorno ra, rb;
        // Each thread writes its own result, and the variables are read only after join.
        std::thread ta([&] { ra = estornarEtiquetas(e, contexto(QStringLiteral("EstacaoA"))); });
        std::thread tb([&] { rb = estornarEtiquetas(e, contexto(QStringLiteral("EstacaoB"))); });
        // Waits up to 2500 ms until two sessions of this database wait on a lock. Both reversals
        // are then queued before the lock is released, instead of one finishing before the other
        // starts.
        QTRY_COMPARE_WITH_TIMEOUT(
            m_banco->adminValor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
                                               " AND datname = current_database()"))
                .toInt(),
            2, 2500);
        // The commit releases the order lock, and the two reversals then run one after the other.
        PQclear(PQexec(trava, "COMMIT"));
        ta.join();
        tb.join();
        PQfinish(trava);
        // Exactly one thread must report the reversal.
        QCOMPARE(int(ra.estornado()) + int(rb.estornado()), 1);
        const ResultadoEstorno& outro = ra.estornado() ? rb : ra;
        QCOMPARE(int(outro.desfecho), int(DesfechoEstorno::JaEstornado));
        // The state before weighing shows the pair had the effect of a single reversal.
        QCOMPARE(retrato(*m_banco), antes);
    }

    // A rack changes all its labels or none.
    void gancheiraTudoOuNada_data()
    {
        QTest::addColumn<QString>("gancheira");
        QTest::addColumn<QStringList>("pesadas");
        QTest::addColumn<bool>("comRetorno");
        QTest::addColumn<int>("desfecho");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("todas pesadas") << "500" << QStringList{"CX20", "CX21", "CX22"} << false
                                       << int(DesfechoEstorno::Estornado) << QString();
        // Rack 501 holds CX23 and CX24, and only CX23 is weighed, so the whole rack is refused.
        QTest::newRow("uma sem pesagem na ordem") << "501" << QStringList{"CX23"} << false
                                                  << int(DesfechoEstorno::Recusado)
                                                  << mensagens::etiquetaGancheiraNaoEncontrada();
        // The return is recorded against label 22, CX22, so one label of rack 500 blocks the rest.
        QTest::newRow("uma com retorno") << "500" << QStringList{"CX20", "CX21", "CX22"} << true
                                         << int(DesfechoEstorno::Recusado) << mensagens::existeRetorno();
        // A rack key that is not a number is refused with the generic not-found message.
        QTest::newRow("código de gancheira inválido") << "ABC" << QStringList{"CX20"} << false
                                                      << int(DesfechoEstorno::Recusado)
                                                      << mensagens::etiquetaNaoEncontrada();
    }
    void gancheiraTudoOuNada()
    {
        QFETCH(QString, gancheira);
        QFETCH(QStringList, pesadas);
        QFETCH(bool, comRetorno);
        QFETCH(int, desfecho);
        QFETCH(QString, mensagem);
        const QString antes = retrato(*m_banco);
        for (const QString& c : pesadas) {
            Pesagem p;
            p.caixa = c;
            pesar(*m_banco, p);
        }
        // Adds return label 91, read from label 22 on order 101, after the weighings.
        if (comRetorno)
            m_banco->admin(QStringLiteral(
                "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, cancelado)"
                " VALUES (91, 'RET91', 1, 2, 0);"
                "INSERT INTO vorta_pec.entrada_desossa_retorno (id_ordem_producao, id_lote_entrada_lido, peso_retorno,"
                " qtde_pecas_retorno, id_lote_entrada_retorno) VALUES (101, 22, 2, 1, 91)"));
        // A refusal must leave this state, which includes the weighings and any return.
        const QString depoisDePesar = retrato(*m_banco);
        const ResultadoEstorno r = estornarGancheira(gancheira, contexto());
        QCOMPARE(int(r.desfecho), desfecho);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(violacoesEstoque(*m_banco), 0);
        if (r.estornado()) {
            // The reversed boxes are listed in the same order as they were weighed.
            QCOMPARE(r.caixasEstornadas, pesadas);
            QCOMPARE(retrato(*m_banco), antes);
        } else {
            QCOMPARE(retrato(*m_banco), depoisDePesar);
        }
    }

    // F10: identified before the question, executed under the lock.
    void ultimaPesagem()
    {
        BancoTeste& b = *m_banco;
        Pesagem p;
        p.caixa = QStringLiteral("CX10");
        const QString antes = retrato(b);
        const double id = pesar(b, p);
        // Place 0 is the one every Pesagem here is written to, since local stays 0 and is stored
        // as NULL.
        const UltimaPesagem u = identificarUltimaPesagem(0, contexto());
        QVERIFY(u.encontrada);
        QCOMPARE(u.idPesagemDesossa, id);
        QCOMPARE(u.numeroCaixa, QStringLiteral("CX10"));
        // Another station weighs in between: it is not the one reversed.
        Pesagem outra;
        outra.caixa = QStringLiteral("CX18");
        // CX18 is weighed after the question is answered, so it is the newest weighing when the
        // reversal runs.
        const double idOutra = pesar(b, outra);
        const QString comOutra = retrato(b);
        // The reversal follows the identified weighing in u, not whichever one is newest at the
        // time it runs.
        const ResultadoEstorno r = estornarUltimaPesagem(u, contexto());
        QVERIFY(r.estornado());
        QCOMPARE(r.pesagensEstornadas, QList<double>{id});
        QVERIFY(b.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa WHERE id_pesagem_desossa = %1")
                                 .arg(qint64(idOutra)))
                    .toInt()
                == 1);
        // The consumed label is found by the weighing's own label and goes
        // back into stock.
        QCOMPARE(b.adminValor(QStringLiteral("SELECT cancelado FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = 10"))
                     .toInt(),
                 0);
        // The snapshot differs because CX10's weighing is gone and its label is back in stock.
        QVERIFY(retrato(b) != comOutra);
        // The same question answered twice reverses it once.
        const ResultadoEstorno deNovo = estornarUltimaPesagem(u, contexto());
        QCOMPARE(int(deNovo.desfecho), int(DesfechoEstorno::JaEstornado));
        // Reversing the other one too gives back the start.
        const UltimaPesagem u2 = identificarUltimaPesagem(0, contexto());
        QCOMPARE(u2.idPesagemDesossa, idOutra);
        QVERIFY(estornarUltimaPesagem(u2, contexto()).estornado());
        QCOMPARE(retrato(b), antes);
        // Nothing left of the place: nothing found, nothing done.
        const UltimaPesagem vazio = identificarUltimaPesagem(7, contexto());
        QVERIFY(!vazio.encontrada);
        // An answer that found nothing reverses nothing and is reported as not confirmed.
        QCOMPARE(int(estornarUltimaPesagem(vazio, contexto()).desfecho), int(DesfechoEstorno::NaoConfirmado));
    }

    // F10 on a weighing whose label hangs on a rack reverses the whole rack.
    void ultimaPesagemDeGancheira()
    {
        // The three labels of rack 500 are weighed one by one, and CX22 is weighed last.
        const QString antes = retrato(*m_banco);
        for (const QString& c : {QStringLiteral("CX20"), QStringLiteral("CX21"), QStringLiteral("CX22")}) {
            Pesagem p;
            p.caixa = c;
            pesar(*m_banco, p);
        }
        const UltimaPesagem u = identificarUltimaPesagem(0, contexto());
        // The last weighing's label hangs on rack 500, so the identification carries the rack.
        QCOMPARE(u.idGancheira, QStringLiteral("500"));
        const ResultadoEstorno r = estornarUltimaPesagem(u, contexto());
        QVERIFY(r.estornado());
        // Three ids come back, one per label on the rack.
        QCOMPARE(r.pesagensEstornadas.size(), 3);
        QCOMPARE(retrato(*m_banco), antes);
    }

    // Codes the reversal dialog reads.
    void codigos_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("chave");
        QTest::newRow("gancheira") << "G500" << int(CodigoEstorno::Tipo::Gancheira) << "500";
        QTest::newRow("G sozinho") << "G" << int(CodigoEstorno::Tipo::Invalido) << "";
        QTest::newRow("G com letras") << "GABC" << int(CodigoEstorno::Tipo::Invalido) << "";
        // No layout exists for nine characters, so the code is ignored rather than refused.
        QTest::newRow("caixa de nove sem layout") << "99CX10777" << int(CodigoEstorno::Tipo::Ignorado) << "";
        // Layout 3 takes the whole 8-character code as the box number.
        QTest::newRow("caixa de oito, layout de oito dígitos") << "00000095" << int(CodigoEstorno::Tipo::Caixa) << "00000095";
        // Layout 1 reads 4 characters from position 3 of the 10-character code, which gives
        // "CX10".
        QTest::newRow("caixa de 10") << "99CX107777" << int(CodigoEstorno::Tipo::Caixa) << "CX10";
        QTest::newRow("R com layout") << "R000000000000111" << int(CodigoEstorno::Tipo::Rastreabilidade)
                                      << "R000000000000111";
        QTest::newRow("R com carcaça não numérica") << "R00000000000X1A1" << int(CodigoEstorno::Tipo::Rastreabilidade)
                                                    << "R00000000000X1A1";
        // No layout exists for four characters, so even a real box number typed bare is ignored.
        QTest::newRow("sem layout do tamanho") << "CX10" << int(CodigoEstorno::Tipo::Ignorado) << "";
        // Blanks only are ignored.
        QTest::newRow("vazio") << "   " << int(CodigoEstorno::Tipo::Ignorado) << "";
    }
    void codigos()
    {
        QFETCH(QString, codigo);
        QFETCH(int, tipo);
        QFETCH(QString, chave);
        // The codigos rows share one database that holds no weighings.
        const CodigoEstorno c = classificarCodigoEstorno(codigo, contexto());
        QCOMPARE(int(c.tipo), tipo);
        QCOMPARE(c.chave, chave);
        // No code reaches the server as a conversion error.
        if (c.tipo == CodigoEstorno::Tipo::Rastreabilidade || c.tipo == CodigoEstorno::Tipo::Caixa)
            QVERIFY(!localizarEtiqueta(c.tipo, c.chave, contexto()));
        // Rack 500 is the only rack key among the rows; it exists in the script, so it is the one
        // allowed to be found.
        if (c.tipo == CodigoEstorno::Tipo::Gancheira)
            QVERIFY(!localizarGancheira(c.chave, contexto()) || c.chave == QLatin1String("500"));
    }

    // Return → its reversal, once; shipped or consumed return labels stay.
    void estornoRetorno_data()
    {
        QTest::addColumn<QString>("estado"); // of the return label before the reversal
        QTest::addColumn<int>("desfecho");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("em estoque") << "" << int(DesfechoEstorno::Estornado) << mensagens::retornoEstornado();
        QTest::newRow("expedida") << "expedido" << int(DesfechoEstorno::Recusado) << mensagens::retornoExpedido();
        QTest::newRow("cancelada") << "cancelado" << int(DesfechoEstorno::Recusado) << mensagens::retornoCancelado();
        QTest::newRow("pesada de novo") << "pesada" << int(DesfechoEstorno::Recusado) << mensagens::retornoCancelado();
    }
    void estornoRetorno()
    {
        QFETCH(QString, estado);
        QFETCH(int, desfecho);
        QFETCH(QString, mensagem);
        BancoTeste& b = *m_banco;
        Pesagem p;
        p.caixa = QStringLiteral("CX10");
        // A weighing of CX10 exists before the return, as the return is read from label 10.
        pesar(b, p);
        // Taken before the return exists, so a successful reversal must delete both the return and
        // its label.
        const QString antes = retrato(b);
        // Return 7 has a 2.5 kg label with id 92.
        b.admin(QStringLiteral(
            "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, cancelado)"
            " VALUES (92, 'RET92', 1, 2.5, 0);"
            "INSERT INTO vorta_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_ordem_producao,"
            " id_lote_entrada_lido, peso_retorno, qtde_pecas_retorno, id_lote_entrada_retorno)"
            " VALUES (7, 101, 10, 2.5, 1, 92)"));
        // Only one state is applied per row; the "" row leaves label 92 in stock.
        if (estado == QLatin1String("expedido"))
            b.admin(QStringLiteral("UPDATE vorta_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 92"));
        else if (estado == QLatin1String("cancelado"))
            b.admin(QStringLiteral("UPDATE vorta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 92"));
        else if (estado == QLatin1String("pesada")) {
            // pesar cancels the label it weighs, so the row expects the same message as a
            // cancelled label.
            Pesagem deNovo;
            deNovo.caixa = QStringLiteral("RET92");
            pesar(b, deNovo);
        }
        const QList<RetornoOrdem> lista = carregarRetornos(101, contexto());
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.first().numeroCaixa, QStringLiteral("RET92"));
        // The weight is given as an integer 1000 times the stored value: 2.5 becomes 2500.
        QCOMPARE(lista.first().pesoRetorno, qint64(2500));
        const QString depois = retrato(b);
        ContextoEstorno ctx = contexto();
        // The reversal is asked under company 2, so the check below can tell whether the switch
        // outlived it.
        ctx.codigoEmpresa = 2;
        const ResultadoEstorno r = estornarRetorno(7, ctx);
        QCOMPARE(int(r.desfecho), desfecho);
        QCOMPARE(r.mensagem, mensagem);
        // The company switch ended with the transaction.
        db::Query q;
        q.setSql(QStringLiteral("SELECT pkg_vorta.get_empresa() AS E"));
        q.open();
        // The default connection must report company 1 again once the reversal's transaction is
        // over.
        QCOMPARE(q.fieldByName(QStringLiteral("E")).asInteger(), qint64(1));
        if (r.estornado()) {
            QCOMPARE(retrato(b), antes);
            // A second reversal of return 7 finds it gone.
            QCOMPARE(int(estornarRetorno(7, ctx).desfecho), int(DesfechoEstorno::JaEstornado));
        } else {
            QCOMPARE(retrato(b), depois);
        }
    }

    // Two stations reversing the same return: one success message, one
    // return and one label deleted.
    void estornoRetornoConcorrente()
    {
        BancoTeste& b = *m_banco;
        Pesagem p;
        p.caixa = QStringLiteral("CX10");
        pesar(b, p);
        const QString antes = retrato(b);
        // Return 8 of label 93 is added after the snapshot, so one reversal brings the state back
        // to antes.
        b.admin(QStringLiteral(
            "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, cancelado)"
            " VALUES (93, 'RET93', 1, 2.5, 0);"
            "INSERT INTO vorta_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_ordem_producao,"
            " id_lote_entrada_lido, peso_retorno, qtde_pecas_retorno, id_lote_entrada_retorno)"
            " VALUES (8, 101, 10, 2.5, 1, 93)"));
        auto a = b.conectar(QStringLiteral("EstacaoA"));
        auto bx = b.conectar(QStringLiteral("EstacaoB"));
        // The lock is held on return 8's row, so both stations block on the same return.
        PGconn* trava = b.conectarLibpq();
        PQclear(PQexec(trava, "BEGIN"));
        PQclear(PQexec(trava, "SELECT 1 FROM vorta_pec.entrada_desossa_retorno WHERE id_entrada_desossa_retorno = 8"
                              " FOR UPDATE"));
        ResultadoEstorno ra, rb;
        std::thread ta([&] { ra = estornarRetorno(8, contexto(QStringLiteral("EstacaoA"))); });
        std::thread tb([&] { rb = estornarRetorno(8, contexto(QStringLiteral("EstacaoB"))); });
        // Waits until both reversals are waiting on the lock before releasing it.
        QTRY_COMPARE_WITH_TIMEOUT(
            b.adminValor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
                                        " AND datname = current_database()"))
                .toInt(),
            2, 2500);
        PQclear(PQexec(trava, "COMMIT"));
        ta.join();
        tb.join();
        PQfinish(trava);
        // Exactly one station reverses; the other reports JaEstornado.
        QCOMPARE(int(ra.estornado()) + int(rb.estornado()), 1);
        QCOMPARE(int((ra.estornado() ? rb : ra).desfecho), int(DesfechoEstorno::JaEstornado));
        QCOMPARE(retrato(b), antes);
    }

    // The dialog confirms only on its own OK: after a reversal that was
    // refused, a dialog closed without OK reverses nothing (it never holds
    // the earlier label).
    void dialogoFechadoSemOkNadaEstorna()
    {
        BancoTeste& b = *m_banco;
        Pesagem p;
        p.caixa = QStringLiteral("CX10");
        pesar(b, p);
        // The return read from label 10 makes the first confirmed reversal refuse.
        b.admin(QStringLiteral(
            "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, cancelado)"
            " VALUES (94, 'RET94', 1, 2, 0);"
            "INSERT INTO vorta_pec.entrada_desossa_retorno (id_ordem_producao, id_lote_entrada_lido, peso_retorno,"
            " qtde_pecas_retorno, id_lote_entrada_retorno) VALUES (101, 10, 2, 1, 94)"));
        const QString comRetorno = retrato(b);

        // Each call builds a new dialog, so the second one cannot inherit the first one's record.
        auto dialogo = [&](bool ok) {
            TF_PesagemDesossaDetalheEstorno d(contexto(), QStringLiteral("EST-1"));
            d.carregarEstacao = false;
            d.parametroPeriferico.TipoLeitor = QStringLiteral("L");
            // The answer runs once the dialog is shown; exec() returns after it accepts or
            // rejects.
            teste::responderDialogo([&](QWidget* w) {
                QCOMPARE(w, static_cast<QWidget*>(&d));
                // "99CX107777" matches layout 1 and resolves to CX10.
                d.edtEtiqueta->setText(QStringLiteral("99CX107777"));
                // The text is fed through the reader path, as a scanned packet would be.
                d.ComDataPacket1Packet(d.edtEtiqueta->text());
                // The OK button is enabled only after a label has been found.
                QVERIFY(d.SpeedButton2->isEnabled());
                if (ok)
                    d.SpeedButton2Click();
                else
                    d.reject();
            });
            d.exec();
            return d.resultado();
        };
        // The dialog confirms on OK even though the reversal itself will be refused.
        const ResultadoDialogoEstorno primeiro = dialogo(true);
        QVERIFY(primeiro.confirmado);
        const ResultadoEstorno recusado = estornarEtiquetas(primeiro.etiqueta, contexto());
        QCOMPARE(recusado.mensagem, mensagens::existeRetorno());
        // The return is reversed; the operator opens the dialog again and
        // leaves it without OK.
        b.admin(QStringLiteral("DELETE FROM vorta_pec.entrada_desossa_retorno; DELETE FROM vorta_pcp.lote_entrada"
                               " WHERE id_lote_entrada = 94"));
        const QString semRetorno = retrato(b);
        // The snapshot must differ, which proves the return and its label are gone.
        QVERIFY(semRetorno != comRetorno);
        const ResultadoDialogoEstorno segundo = dialogo(false);
        QVERIFY(!segundo.confirmado);
        // The rejected dialog's record is unconfirmed, so the reversal changes nothing even though
        // nothing blocks it now.
        QCOMPARE(int(estornarEtiquetas(segundo.etiqueta, contexto()).desfecho), int(DesfechoEstorno::NaoConfirmado));
        QCOMPARE(retrato(b), semRetorno);
        // Both dialogs used their queued answers.
        QCOMPARE(teste::dialogosPendentes(), 0);
    }

    // A rack read in the dialog is reversed at OK, whole; a rack with a label
    // missing from the order keeps the dialog open with the rack's message.
    void dialogoGancheira()
    {
        BancoTeste& b = *m_banco;
        Pesagem p;
        p.caixa = QStringLiteral("CX23");
        pesar(b, p);
        // Only CX23 of rack 501 is weighed, so the rack must be refused.
        const QString depois = retrato(b);
        TF_PesagemDesossaDetalheEstorno d(contexto(), QStringLiteral("EST-1"));
        d.carregarEstacao = false;
        d.parametroPeriferico.TipoLeitor = QStringLiteral("L");
        QString mensagem;
        m_toques = 0;
        teste::responderDialogo([&](QWidget*) {
            // "G500"-style codes are racks; the key is the number after G.
            d.ComDataPacket1Packet(QStringLiteral("G501"));
            QVERIFY(d.SpeedButton2->isEnabled());
            QCOMPARE(d.etiquetaGancheira(), QStringLiteral("501"));
            // The nested answer captures the text of the message box the refused OK opens.
            teste::responderDialogo(teste::capturarTexto(&mensagem));
            d.SpeedButton2Click();
            // A refused rack keeps the dialog open.
            QVERIFY(d.isVisible());
            d.reject();
        });
        d.exec();
        QVERIFY(mensagem.contains(mensagens::etiquetaGancheiraNaoEncontrada()));
        // The refusal plays exactly one sound.
        QCOMPARE(m_toques, 1);
        QVERIFY(!d.resultado().confirmado);
        QVERIFY(d.resultado().gancheira.isEmpty());
        QCOMPARE(retrato(b), depois);

        // A rack whose labels are all weighed in the order closes the dialog
        // with the rack to reverse; the dialog itself changed nothing.
        pesar(b, [] { Pesagem x; x.caixa = QStringLiteral("CX24"); return x; }());
        const QString pesadas = retrato(b);
        TF_PesagemDesossaDetalheEstorno d2(contexto(), QStringLiteral("EST-1"));
        d2.carregarEstacao = false;
        d2.parametroPeriferico.TipoLeitor = QStringLiteral("L");
        teste::responderDialogo([&](QWidget*) {
            d2.ComDataPacket1Packet(QStringLiteral("G501"));
            // Here OK closes the dialog, and the rack is reversed later by estornarGancheira.
            d2.SpeedButton2Click();
        });
        d2.exec();
        // The rack's result carries its key, but the confirmation flag used for single labels
        // stays false.
        QCOMPARE(d2.resultado().gancheira, QStringLiteral("501"));
        QVERIFY(!d2.resultado().confirmado);
        QCOMPARE(retrato(b), pesadas);
        QVERIFY(estornarGancheira(d2.resultado().gancheira, contexto()).estornado());
        QCOMPARE(violacoesEstoque(b), 0);
        // Both CX23 and CX24 go back to stock.
        QCOMPARE(b.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pcp.lote_entrada WHERE id_gancheira = 501"
                                             " AND cancelado = 0"))
                     .toInt(),
                 2);
    }

    // Codes typed shorter than 16 characters on the return screens.
    void normalizacaoCodigoDigitado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<qint64>("digitosLayout");
        QTest::addColumn<QString>("esperado");
        // The samples are padded with zeros after the letter until they are 16 long. For example,
        // "123" gets R and twelve zeros.
        QTest::newRow("três dígitos sem layout") << "123" << qint64(0) << "R000000000000123";
        QTest::newRow("começa com R") << "R123" << qint64(0) << "R000000000000123";
        QTest::newRow("começa com A") << "A1B" << qint64(0) << "A00000000000001B";
        // A code as long as the layout's digit count stays unchanged. With a different count it is
        // padded like any short code.
        QTest::newRow("layout do tamanho com os mesmos dígitos") << "00000093" << qint64(8) << "00000093";
        QTest::newRow("layout do tamanho com outros dígitos") << "00000093" << qint64(4) << "R000000000000093";
        // A lone "R" becomes R followed by fifteen zeros.
        QTest::newRow("um caractere R") << "R" << qint64(0) << "R000000000000000";
        QTest::newRow("dezesseis") << "1234567890123456" << qint64(0) << "1234567890123456";
        // Codes of 16 or more characters, and the empty string, pass through as they are.
        QTest::newRow("mais de dezesseis") << "12345678901234567" << qint64(0) << "12345678901234567";
        QTest::newRow("vazio") << "" << qint64(0) << "";
    }
    void normalizacaoCodigoDigitado()
    {
        QFETCH(QString, codigo);
        QFETCH(qint64, digitosLayout);
        QFETCH(QString, esperado);
        const QString n = normalizarCodigoDigitado(codigo, digitosLayout);
        QCOMPARE(n, esperado);
        // Every result is either 16 characters long or the input unchanged.
        QVERIFY(n.size() == 16 || n == codigo);
    }

    // The return-reversal dialog: F5 at once reverses the newest return; a
    // typed label selects an older one; a code of no return confirms nothing.
    void dialogoEstornoRetorno()
    {
        BancoTeste& b = *m_banco;
        Pesagem p;
        p.caixa = QStringLiteral("CX10");
        pesar(b, p);
        // Two returns read from label 10 are added: 11 with label 95, then 12 with label 96.
        // Return 12 is the newer.
        b.admin(QStringLiteral(
            "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,"
            " cancelado) VALUES (95, '00000095', 1, 2, 1, 0), (96, '00000096', 1, 3, 1, 0);"
            "INSERT INTO vorta_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_ordem_producao,"
            " id_lote_entrada_lido, peso_retorno, qtde_pecas_retorno, id_lote_entrada_retorno)"
            " VALUES (11, 101, 10, 2, 1, 95), (12, 101, 10, 3, 1, 96)"));
        // Manual reading mode is used; the checks below expect the manual option selected and the
        // reader option disabled.
        TParametrizacaoPeriferico manual;
        manual.TipoLeitor = QStringLiteral("L");
        // Lists the remaining return ids in ascending order, joined by commas.
        auto restantes = [&] {
            return b.adminValor(QStringLiteral("SELECT string_agg(id_entrada_desossa_retorno::text, ',' ORDER BY 1)"
                                               " FROM vorta_pec.entrada_desossa_retorno"))
                .toString();
        };

        QString mensagem;
        int atualizacoes = 0;
        {
            TF_PesagemDesossaRetornoEstorno d(contexto(), manual);
            // The counter shows the after-reversal callback runs once per reversal.
            d.aposEstorno = [&] { ++atualizacoes; };
            teste::responderDialogo([&](QWidget*) {
                QVERIFY(d.rdbEntradaManual->isChecked());
                QVERIFY(!d.rdbEntradaLeitor->isEnabled());
                // The newest return's label, that of 96, is filled in when the dialog opens.
                QCOMPARE(d.edtEtiqueta->text(), QStringLiteral("00000096"));
                teste::responderDialogo(teste::capturarTexto(&mensagem));
                // F5 is sent to the focused widget, or to the dialog when none has focus.
                QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_F5);
            });
            d.exec();
            // The flag is read before the dialog goes out of scope.
            QVERIFY(d.estornou());
        }
        QVERIFY(mensagem.contains(mensagens::retornoEstornado()));
        QCOMPARE(atualizacoes, 1);
        QCOMPARE(restantes(), QStringLiteral("11"));
        // Reversing return 12 also deletes its label 96.
        QCOMPARE(b.adminValor(QStringLiteral("SELECT count(*) FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = 96"))
                     .toInt(),
                 0);

        // A code of no return of the order: nothing selected, OK does nothing.
        {
            TF_PesagemDesossaRetornoEstorno d(contexto(), manual);
            teste::responderDialogo([&](QWidget*) {
                // F3 switches to selecting by label, which disables OK until a return is selected.
                QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_F3);
                QVERIFY(d.rdbEtiqueta->isChecked());
                QVERIFY(!d.SpeedButton2->isEnabled());
                d.edtEtiqueta->setText(QStringLiteral("00000099"));
                // The lookup runs when the edit field is left, not as the text changes.
                d.edtEtiquetaExit();
                QVERIFY(!d.selecionado());
                QVERIFY(!d.SpeedButton2->isEnabled());
                // OK with nothing selected leaves the dialog open and does nothing.
                d.SpeedButton2Click();
                QVERIFY(d.isVisible());
                d.edtEtiqueta->setText(QStringLiteral("00000095"));
                d.edtEtiquetaExit();
                QVERIFY(d.selecionado());
                // Label 95 belongs to return 11.
                QCOMPARE(d.selecionado()->idEntradaDesossaRetorno, 11.0);
                // The dialog is left through SpeedButton1, and the check below shows that reverses
                // nothing.
                d.SpeedButton1Click();
            });
            d.exec();
            QVERIFY(!d.estornou());
        }
        QCOMPARE(restantes(), QStringLiteral("11"));
        QCOMPARE(teste::dialogosPendentes(), 0);
    }
};

// Runs every private slot in order. With widgets linked, QTEST_MAIN creates the QApplication the
// dialogs need.
QTEST_MAIN(TstEstornoPesagem)
#include "tst_estorno_pesagem.moc"
