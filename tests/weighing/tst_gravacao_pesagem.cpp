// The recording unit: the piece split, the refusals that write nothing,
// atomicity (a failure injected at each statement of the unit, and the
// backend killed at COMMIT), the labels sent only after the commit, and two
// stations recording at the same time.

#include "BancoTeste.h"
#include "Database.h"
#include "GravacaoPesagem.h"
#include "Configuracao.h"
#include "PlantaPesagem.h"

#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <barrier>
#include <memory>
#include <numeric>
#include <thread>

using namespace vorta;
using namespace vorta::pesagem;
using vorta::teste::BancoTeste;

// Tests gravarPesagem, which turns one weighing request into database rows, against a private
// database seeded once in initTestCase with the weighing plant plus sqlGravacao. The tests also
// cover the pure helpers it relies on: the piece split, the box number and the movement date. Most
// database cases compare the retrato text taken before and after a call, so a refusal or a
// rolled-back failure must leave every counted table exactly as it was. Failures are injected
// through the session setting that falharEm writes and the triggers in sqlGravacao read, and init
// clears it before each case. Several cases keep the rows they record, so later cases use other
// carcasses, labels and pallets, and read order numbers relative to the current maximum.
Q_DECLARE_METATYPE(QList<qint64>)

namespace {

// The plant of the weighing model tests plus what the recording touches:
// a warehouse and address for the line, automatic quartering of product
// 300 (with packaging), capote records for products 100 and 300, carcasses,
// a composed-product label (100), a box label (200), and two quartered
// carcass sides in stock (labels 301, 302) for a rack read label by label.
QString sqlGravacao()
{
    // Each trigger passes its own stage name to falhar, and falhar fails only when the session
    // setting equals that name. For composto it fails on the update that sets cancelado without a
    // cancel date, for consumo on one that sets data_cancelamento, and for tara when tara_total
    // changes. pesagem1 fails when no weighing of the current transaction exists yet (the first
    // piece), pesagem2 when one already does (the second piece on). Stages without a branch fail
    // on any row. The setval calls make new ids start above the seeded rows.
    return QStringLiteral(R"SQL(
INSERT INTO vorta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (10, 1, 'Produção');
INSERT INTO vorta_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao)
VALUES (1001, 10, 'Rua A'), (1002, 10, 'Rua B');
UPDATE vorta_pcp.linha_producao SET codigo_almoxarifado_producao = 10, id_endereco_almoxarifado = 1001;
INSERT INTO vorta_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, imprime_empresa)
VALUES (1, '000000', 1);
INSERT INTO vorta_ven.embalagem (id_embalagem, descricao, peso) VALUES (1, 'Caixa', 0.6);
UPDATE vorta_ven.produto SET capote = 1 WHERE sequencial_produto IN (1, 3);
UPDATE vorta_ven.produto SET embalagem_individual = 0.1, embalagem_coletiva = 0.4, id_embalagem = 1,
       dias_validade = 30 WHERE sequencial_produto = 3;
INSERT INTO vorta_pcp.regra_quarteio_automatico (sequencial_produto, quarteio_automatico) VALUES (3, 1);
INSERT INTO vorta_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, data_abate)
VALUES (1, 1, 'LA-1', vorta.sysdate()::date - 1);
INSERT INTO vorta_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, id_especie)
SELECT 5000 + g, 1, 9000 + g, 1 FROM generate_series(1, 9) g;
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,
  tipo_movimento, especie_movimento, codigo_almoxarifado, id_linha_producao) VALUES
 (100, 'CMP100', 5, 20, 1, 'SPD', 'E', 10, 1),
 (200, 'CX200', 1, 30, 1, 'SPD', 'E', 10, 1),
 (301, 'Q301', 1, 40, 1, 'SPD', 'E', 10, 1),
 (302, 'Q302', 1, 40, 1, 'SPD', 'E', 10, 1);
INSERT INTO vorta_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, data_movimentacao, peso,
  tipo_peca, id_registro_abate, banda, origem, id_lote_entrada) VALUES
 (1, 10, 1, vorta.sysdate(), 40, 1, 5002, 1, 'D', 301),
 (2, 10, 1, vorta.sysdate(), 40, 1, 5003, 2, 'D', 302);
-- Layouts: the destination (5) prints the carcass's lot and day, the line's
-- entry label (7) the order; 7 fails on demand, 8 declares no parameter.
UPDATE vorta_ven.layout_exp SET ativo = 1, sql = 'SELECT :LOTE AS lote, :DIA AS dia, :DATA_PRODUCAO AS dp, :DATA_ABATE AS da'
 WHERE id_layout_exp = 5;
UPDATE vorta_ven.layout_exp SET ativo = 1,
       sql = 'SELECT o.id_ordem_producao FROM vorta_pcp.ordem_producao o WHERE o.id_ordem_producao = :ID_ORDEM_PRODUCAO'
             ' AND 1 / CASE WHEN current_setting(''vorta_teste.falhar_em'', true) = ''layout'' THEN 0 ELSE 1 END = 1'
 WHERE id_layout_exp = 7;
INSERT INTO vorta_ven.layout_exp (id_layout_exp, descricao, ativo, sql) VALUES (8, 'Sem parâmetro', 1, 'SELECT 1 AS x');
INSERT INTO vorta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo)
VALUES (51, 5, 1, 0), (71, 7, 1, 0), (81, 8, 1, 0);
INSERT INTO vorta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, conteudo)
VALUES (511, 51, 1, 'V', NULL, 'lote'), (512, 51, 2, 'K', NULL, '/'), (513, 51, 3, 'V', NULL, 'dia'),
       (711, 71, 1, 'K', NULL, 'OP '), (712, 71, 2, 'V', '99990', 'id_ordem_producao'),
       (811, 81, 1, 'V', '0', 'x');
SELECT setval('vorta_pcp.sq_lote_entrada', 1000);
SELECT setval('vorta_pcp.sq_quarteio', 100);
SELECT setval('vorta_pec.sq_pesagem_desossa', 1000);

-- Failures on demand: the statement named by the session setting
-- vorta_teste.falhar_em fails.
CREATE SCHEMA vorta_teste;
GRANT USAGE ON SCHEMA vorta_teste TO "VORTA_USER";
CREATE FUNCTION vorta_teste.falhar() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  etapa text := coalesce(current_setting('vorta_teste.falhar_em', true), '');
  falha boolean := false;
BEGIN
  IF etapa <> TG_ARGV[0] THEN
    RETURN NEW;
  END IF;
  IF etapa = 'composto' THEN
    falha := NEW.cancelado = 1 AND OLD.cancelado = 0 AND NEW.data_cancelamento IS NULL;
  ELSIF etapa = 'consumo' THEN
    falha := NEW.data_cancelamento IS NOT NULL;
  ELSIF etapa = 'tara' THEN
    falha := NEW.tara_total IS DISTINCT FROM OLD.tara_total;
  ELSIF etapa = 'pesagem1' THEN
    falha := NOT EXISTS (SELECT 1 FROM vorta_pec.pesagem_desossa p WHERE p.xmin = pg_current_xact_id()::xid);
  ELSIF etapa = 'pesagem2' THEN
    falha := EXISTS (SELECT 1 FROM vorta_pec.pesagem_desossa p WHERE p.xmin = pg_current_xact_id()::xid);
  ELSE
    falha := true;
  END IF;
  IF falha THEN
    RAISE EXCEPTION 'falha de teste em %', etapa;
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER t_composto BEFORE UPDATE ON vorta_pcp.lote_entrada FOR EACH ROW EXECUTE FUNCTION vorta_teste.falhar('composto');
CREATE TRIGGER t_consumo BEFORE UPDATE ON vorta_pcp.lote_entrada FOR EACH ROW EXECUTE FUNCTION vorta_teste.falhar('consumo');
CREATE TRIGGER t_tara BEFORE UPDATE ON vorta_pcp.lote_entrada FOR EACH ROW EXECUTE FUNCTION vorta_teste.falhar('tara');
CREATE TRIGGER t_etiqueta BEFORE INSERT ON vorta_pcp.lote_entrada FOR EACH ROW EXECUTE FUNCTION vorta_teste.falhar('etiqueta_nova');
CREATE TRIGGER t_conta BEFORE INSERT ON vorta_ven.conta_corrente_produto FOR EACH ROW EXECUTE FUNCTION vorta_teste.falhar('conta_corrente');
CREATE TRIGGER t_quarteio BEFORE INSERT ON vorta_pcp.quarteio FOR EACH ROW EXECUTE FUNCTION vorta_teste.falhar('quarteio');
CREATE TRIGGER t_vinculo BEFORE UPDATE ON vorta_pcp.quarteio FOR EACH ROW EXECUTE FUNCTION vorta_teste.falhar('vinculo');
CREATE TRIGGER t_pesagem1 BEFORE INSERT ON vorta_pec.pesagem_desossa FOR EACH ROW EXECUTE FUNCTION vorta_teste.falhar('pesagem1');
CREATE TRIGGER t_pesagem2 BEFORE INSERT ON vorta_pec.pesagem_desossa FOR EACH ROW EXECUTE FUNCTION vorta_teste.falhar('pesagem2');
CREATE TRIGGER t_capote BEFORE INSERT ON vorta_pec.pesagem_desossa_capote FOR EACH ROW EXECUTE FUNCTION vorta_teste.falhar('capote');

-- The backend dies while it commits: a deferred trigger that ends its own
-- session (as the administrator, who may).
CREATE FUNCTION vorta_teste.matar() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$
BEGIN
  IF coalesce(current_setting('vorta_teste.falhar_em', true), '') = 'commit' THEN
    PERFORM pg_terminate_backend(pg_backend_pid());
    PERFORM pg_sleep(5);
  END IF;
  RETURN NULL;
END $$;
CREATE CONSTRAINT TRIGGER t_commit AFTER INSERT ON vorta_pec.pesagem_desossa
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION vorta_teste.matar();
)SQL");
}

// What a recording leaves behind, as one comparable text.
QString retrato(const BancoTeste& b)
{
    // Read through the administrator's session, so it sees only committed work. pecas_abate sums
    // the piece flags of every carcass, so marking flag A1 on one side also changes the text.
    return b
        .adminValor(QStringLiteral(
            "SELECT concat_ws(' ',"
            " 'pesagens', (SELECT count(*) FROM vorta_pec.pesagem_desossa),"
            " 'quarteios', (SELECT count(*) FROM vorta_pcp.quarteio),"
            " 'vinculados', (SELECT count(*) FROM vorta_pcp.quarteio WHERE id_lote_entrada IS NOT NULL),"
            " 'etiquetas', (SELECT count(*) FROM vorta_pcp.lote_entrada),"
            " 'canceladas', (SELECT count(*) FROM vorta_pcp.lote_entrada WHERE cancelado = 1),"
            " 'taras', (SELECT coalesce(sum(tara_total), 0) FROM vorta_pcp.lote_entrada),"
            " 'movimentos', (SELECT count(*) FROM vorta_ven.conta_corrente_produto),"
            " 'capotes', (SELECT count(*) FROM vorta_pec.pesagem_desossa_capote),"
            " 'pecas_abate', (SELECT sum(a1 + a2 + a3 + b1 + b2 + b3) FROM vorta_pec.registro_abate))"))
        .toString();
}

// Labels that reached the "printer" of a test.
struct Impressora {
    // Every label that enviar accepted, in the order it was sent.
    QList<EtiquetaRenderizada> recebidas;
    // When true, enviar throws the printer error instead of keeping the label, as a printer that
    // refuses would.
    bool falhar = false;
};

// Both labels through the export layouts; the carcass record's lot and day
// filled in the transaction; the "printer" keeps what it got.
PedidoEtiquetas etiquetasDeTeste(std::shared_ptr<Impressora> impressora)
{
    // The destination label uses layout 5, which prints lote/dia, and the entry label uses layout
    // 7, which prints the order. Both go to the printer port named TESTE, which initTestCase
    // configures.
    PedidoEtiquetas e;
    PedidoEtiquetaDestino d;
    d.idLayout = 5;
    d.porta = QStringLiteral("TESTE");
    e.layoutDestino = d;
    // Runs on the unit's own connection, so the count includes the transaction's uncommitted
    // weighings. gravaEEnviaDepoisDoCommit later recounts from outside the transaction to check
    // that the label shows the same number. The count is zero-padded to four digits, and the day
    // is a fixed text.
    e.carcacaDestino = [](const QString& conexao, PedidoEtiquetaDestino& destino) {
        db::Query q(conexao);
        q.setSql(QStringLiteral("SELECT to_char(count(*), 'FM0000') AS lote FROM vorta_pec.pesagem_desossa"));
        q.open();
        destino.lote = q.fieldByName(QStringLiteral("LOTE")).asString();
        destino.dia = QStringLiteral("17");
    };
    PedidoEtiquetaEntrada en;
    en.idLayout = 7;
    en.etiquetaAtiva = true;
    en.descricaoEtiqueta = QStringLiteral("Linha");
    // Layout 7 selects this order back, so the entry label's bytes carry 103. The same layout
    // fails with a division by zero when the stage is layout.
    en.idOrdemProducao = 103;
    en.porta = QStringLiteral("TESTE");
    e.layoutEntrada = en;
    // The lambda holds the shared printer by value, so it stays alive in every copy of the request
    // and in reenviarEtiqueta, and the test can still see what arrived.
    e.enviar = [impressora](const EtiquetaRenderizada& et) {
        if (impressora->falhar)
            throw Erro(QStringLiteral("Impressora TESTE sem comunicação"));
        impressora->recebidas << et;
    };
    return e;
}

// Two pieces of product 300 on a carcass side read in mode Leitor/Balança
// with a composed-product label: composed cancel and movement, automatic
// quartering with its new label, link and piece flag, weighings, the
// consumption of label 100 and the capote rows.
PedidoGravacao pedidoQuarteio(const QString& conexao = QStringLiteral("Data_Base"))
{
    // The base request comes from pedidoPonta, and gravaEEnviaDepoisDoCommit expects it to record
    // as two 5000 g pieces on order 103. The remaining fields turn it into a quartering reading.
    PedidoGravacao p = teste::pedidoPonta(10000, 2);
    p.conexao = conexao;
    // The displayed total tare is stored on each quartering row as -1.200 kg.
    p.taraTotalExibida = -1200;
    // Label 100 is the seeded composed-product box CMP100. These read fields match that row, and
    // the recording cancels it and posts one movement per weighing.
    p.idLoteEntrada = 100;
    LoteEntradaLido le;
    le.idLoteEntrada = 100;
    le.especieMovimento = QStringLiteral("E");
    le.numeroCaixa = QStringLiteral("CMP100");
    le.tipoMovimento = QStringLiteral("SPD");
    le.pesoGramas = 20000;
    le.quantidade = 1;
    le.idLinhaProducao = 1;
    le.codigoAlmoxarifado = 10;
    p.loteEntrada = le;
    p.leuProdutoComposto = true;
    p.codBarra = QStringLiteral("RA5001-1");
    p.etiquetaRastreabilidade = QStringLiteral("RA5001-1");
    // Carcass 5001, side 1: a recording sets its flag a1. Case 11 of recusas and
    // gravaEEnviaDepoisDoCommit also rely on this side.
    p.idRegistroAbate = 5001;
    p.banda = 1;
    p.tipoPeca = 1;
    p.idCarcacaPesagem = 9001;
    // Product 300 has a regra_quarteio_automatico row, so each piece gets its own quartering row
    // and a new label numbered with format 000000.
    p.produtoQuarteioAutomatico = true;
    p.formaMovimentacao = QStringLiteral("P");
    p.idLinhaProducao = 1;
    p.codigoAlmoxarifadoProducao = 10;
    p.idEnderecoAlmoxarifadoLinha = 1001;
    p.tipoMovQuarteioEntrada = QStringLiteral("SPD");
    p.especieRelacionadaQuarteio = QStringLiteral("E");
    return p;
}

// A hook rack of two pieces of product 100 read label by label: each piece
// its carcass side's quartered label (301, 302), whose tare it updates and
// which it consumes.
// Product 100 on order 101 at station EST-1, in the given entry mode.
PedidoGravacao pedidoProduto100(int modo, const QString& conexao = QStringLiteral("Data_Base"))
{
    // Reader mode records entry form L, and every other mode records A. Tests that need another
    // form set it themselves.
    PedidoGravacao p;
    p.conexao = conexao;
    p.idOrdemProducao = 101;
    p.codigoEmpresa = 1;
    p.codigoProduto = QStringLiteral("100");
    p.sequencialProduto = 1;
    p.modo = modo;
    p.formaEntrada = modo == ModoLeitor ? QStringLiteral("L") : QStringLiteral("A");
    p.usuario = QStringLiteral("OPERADOR");
    p.nomeTerminal = QStringLiteral("EST-1");
    return p;
}

// The rack holds 80001 g in two pieces with a 2500 g rack tare. gancheiraPorEtiqueta expects
// pieces of 40000 g and 40001 g, since 40000.5 rounds to the even 40000 and the last piece takes
// the rest. It also expects 1.250 kg of tare on each piece.
PedidoGravacao pedidoGancheira(const QString& conexao = QStringLiteral("Data_Base"))
{
    PedidoGravacao p = pedidoProduto100(ModoLeitorBalanca, conexao);
    p.pesoGramas = 80001;
    p.pecas = 2;
    p.taraGancheira = 2500;
    p.tipoPeca = 1;
    p.gancheiraPorEtiqueta = true;
    EtiquetaGancheira a;
    a.idEtiqueta = 2; // the dialog's rows need not come in piece order
    a.sequencialProduto = 1;
    a.idOrdemProducao = 101;
    a.idEspecie = 1;
    // Piece 2 is carcass 5003, side 2, whose quartered stock label is 302. Row b below is piece 1,
    // on 5002 side 1 with label 301.
    a.codbarEtiqueta = QStringLiteral("RA5003-2");
    a.idRegistroAbate = 5003;
    a.banda = 2;
    EtiquetaGancheira b = a;
    b.idEtiqueta = 1;
    b.codbarEtiqueta = QStringLiteral("RA5002-1");
    b.idRegistroAbate = 5002;
    b.banda = 1;
    p.linhasGancheira = {a, b};
    return p;
}

// A box of pallet idPallet (DESMONTAR_AUTOMATICO = 1) read alone in mode
// Leitor: the pallet holds this box and another one. Each call makes its
// own pallet, so the cases never share one.
PedidoGravacao pedidoCaixaDePallet(BancoTeste& banco, qint64 idPallet)
{
    // Pallet p gets boxes p*10+1 and p*10+2. For pallet 610 these are labels 6101 and 6102, with
    // codes PLT6101 and PLT6102, each holding 30 kg.
    banco.admin(QStringLiteral(
        "INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa, desmontar_automatico) VALUES (%1, 1, 1);"
        "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,"
        "  codigo_almoxarifado, id_pallet)"
        " SELECT %1 * 10 + g, 'PLT' || (%1 * 10 + g), 1, 30, 1, 10, %1 FROM generate_series(1, 2) g")
                    .arg(idPallet));
    PedidoGravacao p = pedidoProduto100(ModoLeitor);
    p.pesoGramas = 30000;
    // The request reads the pallet's first box, and idPalletDesmontar asks the weighing to
    // dismantle the pallet in its own transaction.
    p.idLoteEntrada = idPallet * 10 + 1;
    p.codBarra = QStringLiteral("PLT%1").arg(p.idLoteEntrada);
    p.etiquetaRastreabilidade = p.codBarra;
    p.idPalletDesmontar = idPallet;
    return p;
}

// The pallet as a comparable text: whether it is dismantled, by whom, and
// how many labels still point at it.
QString estadoPallet(const BancoTeste& banco, qint64 idPallet)
{
    // An untouched pallet reads montado/-/2. A dismantled one reads desmontado/OPERADOR/0, because
    // dismantling also detaches its labels.
    return banco
        .adminValor(QStringLiteral("SELECT concat_ws('/', CASE WHEN data_desmontagem IS NULL THEN 'montado' ELSE"
                                   " 'desmontado' END, coalesce(usuario_desmontagem, '-'),"
                                   " (SELECT count(*) FROM vorta_pcp.lote_entrada l WHERE l.id_pallet = p.id_pallet))"
                                   " FROM vorta_pcp.pallet p WHERE id_pallet = %1")
                        .arg(idPallet))
        .toString();
}

// is_local = false keeps the setting for the whole session rather than only the current
// transaction. The name defaults to the test's main connection, so the setting reaches the session
// gravarPesagem uses. An empty stage matches no trigger argument and turns every failure off.
void falharEm(const QString& etapa, const QString& conexao = QStringLiteral("Data_Base"))
{
    db::Query q(conexao);
    q.setSql(QStringLiteral("SELECT set_config('vorta_teste.falhar_em', :etapa, false)"));
    q.paramByName(QStringLiteral("etapa")).setAsString(etapa);
    q.open();
}

} // namespace

// Runs the cases in declaration order over one database. The later cases depend on the rows and
// sequence values that the earlier ones leave behind.
class TstGravacaoPesagem : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    // The session that requests with the default connection name reach. Its emTransacao tells
    // whether the unit left a transaction open. commitMorto replaces it after its backend dies.
    std::unique_ptr<db::Conexao> m_conexao;
    // Holds the configuration file. It must outlive VORTA_CONFIG, which points into it.
    QTemporaryDir m_pasta;

private slots:
    // ---- on the private cluster -------------------------------------------

    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        // Set before arquivoConfiguracao is read, so the printer entry goes to the temporary file
        // and not to a real configuration.
        qputenv("VORTA_CONFIG", m_pasta.filePath(QStringLiteral("vorta.ini")).toLocal8Bit());
        // Gives the port TESTE named by the label requests a configured printer entry.
        QSettings(arquivoConfiguracao(), QSettings::IniFormat)
            .setValue(QStringLiteral("impressoras/TESTE"), QStringLiteral("tcp:127.0.0.1:9"));
        m_banco = std::make_unique<BancoTeste>();
        // The plant comes first, because sqlGravacao updates its lines, products, layouts and
        // carcass rows.
        m_banco->admin(teste::sqlPlantaPesagem());
        m_banco->admin(sqlGravacao());
        m_conexao = m_banco->conectar();
    }
    void cleanupTestCase()
    {
        // The connection closes before the database that owns it is torn down.
        m_conexao.reset();
        m_banco.reset();
        qunsetenv("VORTA_CONFIG");
    }
    void init()
    {
        // Clears any stage left set by a failed case on the main session. The guard covers the
        // case where initTestCase has not created a connection.
        if (m_conexao)
            falharEm(QString());
    }

    // Refusals before anything is written: the text, its size and sound,
    // and the plant exactly as it was.
    void recusas_data()
    {
        // caso selects how the request is changed, texto is the expected message (empty means
        // nothing recorded and no message), fonte is the font size the screen should use, and
        // somErro says whether the error sound plays.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("fonte");
        QTest::addColumn<bool>("somErro");
        // 5 g in 7 pieces gives W = 1 g, but six pieces of 1 g already exceed 5 g, so the last
        // piece would weigh -1 g and the request is refused.
        QTest::newRow("0.005 kg em 7 peças") << 1 << "O peso de 0.005 kg não pode ser dividido em 7 peças: a última peça ficaria sem peso." << 20 << true;
        // 1 g over 2 pieces gives W = 0.5, which rounds to 0. No piece can be made, so nothing is
        // recorded and there is no message, size or sound.
        QTest::newRow("0.001 kg em 2 peças: nada") << 2 << "" << 0 << false;
        QTest::newRow("tara gancheira negativa") << 3 << "Valor da tara gancheira não pode ser menor que zero!" << 20 << true;
        QTest::newRow("tara carretilha negativa") << 4 << "Valor da tara carretilha não pode ser menor que zero!" << 20 << true;
        QTest::newRow("gancheira com uma etiqueta a menos") << 5 << "A gancheira tem 2 peças, mas a leitura tem 1 etiquetas. Leia as etiquetas da gancheira novamente." << 20 << true;
        QTest::newRow("gancheira com a mesma peça duas vezes") << 6 << "A gancheira tem 2 peças, mas a leitura tem 2 etiquetas. Leia as etiquetas da gancheira novamente." << 20 << true;
        QTest::newRow("código maior que a coluna") << 7 << "A etiqueta lida tem 41 caracteres; o máximo é 40. Verifique a etiqueta." << 20 << true;
        QTest::newRow("lote não permitido para a espécie da etiqueta") << 8 << "Lote Informado não permitido para o usuário ou Espécie de Gado código 2. Checar Cadastro de permissões do Lote e Espécies de Gado!!!" << 20 << true;
        QTest::newRow("produto fora da família da ordem") << 9 << "Produto não permitido porque não pertence à Família Dianteiro!" << 12 << true;
        QTest::newRow("peça fora da família do traseiro") << 10 << "O produto 200 - Dianteiro não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!" << 14 << true;
        QTest::newRow("etiqueta expedida") << 11 << "Esta etiqueta ja foi expedida no sistema!!" << 20 << true;
        QTest::newRow("tara do produto negativa") << 12 << "Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva!" << 20 << true;
        // Under the locks, after the first piece could have been written.
        QTest::newRow("caixa já consumida") << 13 << "Etiqueta já lida na Desossa!" << 24 << true;
        // Piece 2 of a three-piece rack carries a code that an earlier weighing already holds. The
        // refusal comes after piece 1 may have been written, so piece 1 must roll back too.
        QTest::newRow("etiqueta da peça 2 de 3 já pesada") << 14 << "Etiqueta já Lida!" << 30 << true;
        // No label 250 exists, so reading it fails under the lock as a row changed by another
        // terminal.
        QTest::newRow("etiqueta apagada por outro terminal") << 15 << "O registro foi alterado por outro terminal." << 20 << true;
    }
    void recusas()
    {
        QFETCH(int, caso);
        QFETCH(QString, texto);
        QFETCH(int, fonte);
        QFETCH(bool, somErro);
        // Cases 1, 2, 4, 7, 11 and 12 change quartering data, so they start from pedidoQuarteio.
        // All the others start from the rack.
        PedidoGravacao p = caso == 1 || caso == 2 || caso == 4 || caso == 7 || caso == 11 || caso == 12
                               ? pedidoQuarteio()
                               : pedidoGancheira();
        auto impressora = std::make_shared<Impressora>();
        p.etiquetas = etiquetasDeTeste(impressora);
        // Statement that removes what the case seeded. It runs after the second snapshot, so the
        // next data row starts from the plant as seeded.
        QString desfazer;
        switch (caso) {
        case 1: p.pesoGramas = 5; p.pecas = 7; break;
        case 2: p.pesoGramas = 1; p.pecas = 2; break;
        case 3: p.taraGancheira = -1; break;
        case 4: p.taraCarretilha = -3300; break;
        case 5: p.linhasGancheira.removeLast(); break;
        case 6: p.linhasGancheira[0].idEtiqueta = 1; break;
        // 41 characters against a 40-character column, refused before any statement runs.
        case 7: p.etiquetaRastreabilidade = QString(41, QLatin1Char('7')); break;
        case 8:
            p.utilizaRendimento = true;
            p.idParametroLote = 1;
            // Only piece 1's row changes to species 2, so the lot permission check must run on
            // every rack row and not only the first.
            p.linhasGancheira[1].idEspecie = 2;
            break;
        case 9:
            p.gancheiraPorEtiqueta = false;
            p.pecas = 1;
            p.modo = ModoManual;
            p.utilizaRendimento = true;
            p.idParametroLote = 1;
            // Order family 2 (Dianteiro) against product 100 gives a refusal that also asks for
            // the weight dialog and F1. The check below expects the incident text to carry the
            // reserved first id, number 8 and the rack's 80.001 kg.
            p.idFamiliaOrdem = 2;
            p.descFamilia = QStringLiteral("Dianteiro");
            p.numeroCarcaca = 8;
            break;
        case 10:
            p.gancheiraPorEtiqueta = false;
            p.pecas = 1;
            p.codigoProduto = QStringLiteral("200");
            p.descricaoProduto = QStringLiteral("Dianteiro");
            p.sequencialProduto = 2;
            p.utilizaRendimento = true;
            // Every family gets a traceability reference, so product 200 is checked against the
            // rear family and refused.
            m_banco->admin(QStringLiteral("UPDATE vorta_pcp.familia SET referencia_rastreabilidade = id_familia"));
            desfazer = QStringLiteral("UPDATE vorta_pcp.familia SET referencia_rastreabilidade = NULL");
            break;
        case 11:
            // Seeds shipped label 401 as the stock label of carcass 5001, side 1, which is the
            // side pedidoQuarteio reads. The composed label is dropped below, so the shipped check
            // meets label 401.
            m_banco->admin(QStringLiteral(
                "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,"
                " codigo_almoxarifado, expedido) VALUES (401, 'EXP401', 3, 40, 10, 1);"
                "INSERT INTO vorta_pcp.quarteio (id_quarteio, sequencial_produto, data_movimentacao, tipo_peca,"
                " id_registro_abate, banda, origem, id_lote_entrada) VALUES (11, 3, vorta.sysdate(), 1, 5001, 1, 'D', 401)"));
            desfazer = QStringLiteral("DELETE FROM vorta_pcp.quarteio WHERE id_quarteio = 11;"
                                      "DELETE FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = 401");
            p.loteEntrada.reset();
            p.idLoteEntrada = 0;
            p.leuProdutoComposto = false;
            break;
        case 12:
            // A negative individual packaging gives product 300 a negative tare.
            m_banco->admin(QStringLiteral("UPDATE vorta_ven.produto SET embalagem_individual = -1 WHERE sequencial_produto = 3"));
            desfazer = QStringLiteral("UPDATE vorta_ven.produto SET embalagem_individual = 0.1 WHERE sequencial_produto = 3");
            break;
        case 13:
            p.gancheiraPorEtiqueta = false;
            p.pecas = 1;
            p.modo = ModoLeitor;
            p.formaEntrada = QStringLiteral("L");
            p.idLoteEntrada = 200;
            p.etiquetaRastreabilidade = QStringLiteral("CX200");
            // A cancelled label counts as already consumed, so this box is refused under its lock.
            m_banco->admin(QStringLiteral("UPDATE vorta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 200"));
            desfazer = QStringLiteral("UPDATE vorta_pcp.lote_entrada SET cancelado = 0 WHERE id_lote_entrada = 200");
            break;
        case 14: {
            // The third piece copies piece 2's row with id 3 on carcass 5004. Piece 2 (row id 2,
            // first in the list) then gets the code of weighing 900, seeded below on order 101.
            p.pecas = 3;
            p.pesoGramas = 120000;
            EtiquetaGancheira c = p.linhasGancheira[0];
            c.idEtiqueta = 3;
            c.codbarEtiqueta = QStringLiteral("RA5004-1");
            c.idRegistroAbate = 5004;
            p.linhasGancheira << c;
            p.linhasGancheira[0].codbarEtiqueta = QStringLiteral("RA-PESADA"); // piece 2
            m_banco->admin(QStringLiteral(
                "INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
                " data_movimento, etiqueta_rastreabilidade) VALUES (900, 101, 50, 1, vorta.sysdate(), 'RA-PESADA')"));
            desfazer = QStringLiteral("DELETE FROM vorta_pec.pesagem_desossa WHERE id_pesagem_desossa = 900");
            break;
        }
        case 15:
            p.gancheiraPorEtiqueta = false;
            p.pecas = 1;
            p.modo = ModoLeitor;
            p.formaEntrada = QStringLiteral("L");
            p.idLoteEntrada = 250; // read, then deleted by another station
            p.etiquetaRastreabilidade = QStringLiteral("CX250");
            break;
        }
        // The snapshot is taken after the case's seed, so only what gravarPesagem writes can make
        // the texts differ.
        const QString antes = retrato(*m_banco);
        const ResultadoGravacao r = gravarPesagem(p);
        const QString depois = retrato(*m_banco);
        if (!desfazer.isEmpty())
            m_banco->admin(desfazer);
        // An empty expected text means the unit stopped quietly with NadaGravado. Any text means a
        // Recusada.
        QCOMPARE(r.desfecho, texto.isEmpty() ? DesfechoGravacao::NadaGravado : DesfechoGravacao::Recusada);
        QCOMPARE(r.mensagem, texto);
        QCOMPARE(r.tamanhoFonte, fonte);
        QCOMPARE(r.somErro, somErro);
        QVERIFY(r.idsPesagem.isEmpty());
        QCOMPARE(depois, antes);
        QVERIFY(impressora->recebidas.isEmpty());
        // Only the family refusal opens the weight dialog, presses F1 and builds incident text.
        // The text uses the id reserved for the first piece.
        if (caso == 9) {
            QVERIFY(r.dialogoPeso);
            QVERIFY(r.pressionarF1);
            QCOMPARE(r.textoIncidente, QStringLiteral(" ID_PESAGEM: %1 NÚMERO: 8 PESO: 80.001 ").arg(r.primeiroId));
        }
    }

    // Whatever goes wrong comes back in the result; nothing is thrown at
    // the screen.
    void semConexao()
    {
        // The connection name does not exist. The unit must report this as an Erro with a message,
        // and any exception that escapes fails the case.
        PedidoGravacao p = pedidoQuarteio(QStringLiteral("Conexao_Inexistente"));
        ResultadoGravacao r;
        try {
            r = gravarPesagem(p);
        } catch (...) {
            QFAIL("gravarPesagem threw");
        }
        QCOMPARE(r.desfecho, DesfechoGravacao::Erro);
        QVERIFY(!r.mensagem.isEmpty());
    }

    // A failure at each statement of the unit rolls everything back: no new
    // row, no label consumed, no tare changed, nothing sent.
    void atomicidade_data()
    {
        // Each stage names a trigger argument from sqlGravacao or one of the layout failures.
        // gancheira selects the rack request, since only a rack updates a stock label's tare.
        QTest::addColumn<QString>("etapa");
        QTest::addColumn<bool>("gancheira");
        QTest::newRow("cancelamento do composto") << "composto" << false;
        QTest::newRow("movimento do composto") << "conta_corrente" << false;
        QTest::newRow("quarteio") << "quarteio" << false;
        QTest::newRow("etiqueta nova") << "etiqueta_nova" << false;
        QTest::newRow("vínculo do quarteio") << "vinculo" << false;
        QTest::newRow("tara da gancheira") << "tara" << true;
        QTest::newRow("pesagem da peça 1") << "pesagem1" << false;
        QTest::newRow("consumo da etiqueta") << "consumo" << false;
        QTest::newRow("capote") << "capote" << false;
        QTest::newRow("pesagem da peça 2") << "pesagem2" << false;
        QTest::newRow("pesagem da peça 2 da gancheira") << "pesagem2" << true;
        QTest::newRow("consulta do layout") << "layout" << false;
        QTest::newRow("parâmetro não declarado do layout") << "parametro" << false;
    }
    void atomicidade()
    {
        QFETCH(QString, etapa);
        QFETCH(bool, gancheira);
        PedidoGravacao p = gancheira ? pedidoGancheira() : pedidoQuarteio();
        auto impressora = std::make_shared<Impressora>();
        p.etiquetas = etiquetasDeTeste(impressora);
        const QString antes = retrato(*m_banco);
        // No trigger is named parametro. Here the failure comes from entry layout 8, whose SQL
        // declares no parameter. A failing render must therefore happen inside the transaction and
        // undo everything.
        if (etapa == QLatin1String("parametro"))
            p.etiquetas.layoutEntrada->idLayout = 8;
        // The stage is set on the main session just before the call and cleared right after, so
        // the retry below and the clean-up records run without failures.
        falharEm(etapa);
        const ResultadoGravacao r = gravarPesagem(p);
        falharEm(QString());
        if (etapa == QLatin1String("parametro"))
            p.etiquetas.layoutEntrada->idLayout = 7;
        QCOMPARE(r.desfecho, DesfechoGravacao::Erro);
        QVERIFY2(r.somErro, qPrintable(r.mensagem));
        QVERIFY(r.idsPesagem.isEmpty());
        QCOMPARE(retrato(*m_banco), antes);
        QVERIFY(impressora->recebidas.isEmpty());
        // After a failure the unit must not leave the shared session inside a transaction.
        QVERIFY(!m_conexao->emTransacao());
        // The session goes on: the same weighing records now.
        const ResultadoGravacao ok = gravarPesagem(p);
        // The retry records and sends both labels. That shows the failure left the session and the
        // request usable.
        QVERIFY2(ok.gravada(), qPrintable(ok.mensagem));
        QCOMPARE(impressora->recebidas.size(), 2);
        // Removes the retry's rows. Rows above the seeded ids, where the sequences were set,
        // belong to it, and rows that point at others go first. Seeded labels, tares and carcass
        // flags are then reset, and the comparison below proves the plant is back to its earlier
        // state.
        m_banco->admin(QStringLiteral(
            "DELETE FROM vorta_pec.pesagem_desossa_capote; DELETE FROM vorta_ven.conta_corrente_produto;"
            "UPDATE vorta_pcp.quarteio SET id_lote_entrada = NULL WHERE id_quarteio > 100;"
            "DELETE FROM vorta_pec.pesagem_desossa WHERE id_pesagem_desossa > 1000;"
            "DELETE FROM vorta_pcp.quarteio WHERE id_quarteio > 100;"
            "DELETE FROM vorta_pcp.lote_entrada WHERE id_lote_entrada > 1000;"
            "UPDATE vorta_pcp.lote_entrada SET cancelado = 0, data_cancelamento = NULL, usuario_cancelamento = NULL,"
            "  tara_total = NULL WHERE id_lote_entrada < 1000;"
            "UPDATE vorta_pec.registro_abate SET a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0"));
        QCOMPARE(retrato(*m_banco), antes);
    }

    // The quartering request recorded: every row it brings, and the labels
    // sent after the commit (another session already sees the weighing).
    void gravaEEnviaDepoisDoCommit()
    {
        PedidoGravacao p = pedidoQuarteio();
        auto impressora = std::make_shared<Impressora>();
        p.etiquetas = etiquetasDeTeste(impressora);
        QStringList vistasAoEnviar;
        const auto enviar = p.etiquetas.enviar;
        BancoTeste* banco = m_banco.get();
        // Each send first counts order 103's weighings through the administrator's session. Seeing
        // 2 there proves the commit finished before the label went out.
        p.etiquetas.enviar = [&, enviar, banco](const EtiquetaRenderizada& e) {
            vistasAoEnviar << banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa"
                                                               " WHERE id_ordem_producao = 103")).toString();
            enviar(e);
        };
        const ResultadoGravacao r = gravarPesagem(p);
        QVERIFY2(r.gravada(), qPrintable(r.mensagem));
        // 10000 g over 2 pieces gives 5000 g each, numbered 1 and 2 as the first weighings of
        // order 103.
        QCOMPARE(r.pesosGramas, (QList<qint64>{5000, 5000}));
        QCOMPARE(r.numeros, (QList<qint64>{1, 2}));
        QCOMPARE(r.primeiroId, r.idsPesagem.first());
        QCOMPARE(vistasAoEnviar, (QStringList{"2", "2"}));
        QCOMPARE(impressora->recebidas.size(), 2);
        // The destination label describes the carcass as read in the
        // transaction (the weighings already counted), then the entry label.
        const QByteArray lote = m_banco->adminValor(QStringLiteral("SELECT to_char(count(*), 'FM0000')"
                                                                    " FROM vorta_pec.pesagem_desossa")).toString().toLatin1();
        // The destination label is lote/dia through layout 5. The entry label follows in second
        // place.
        QCOMPARE(impressora->recebidas[0].bytes, lote + "/17\r\n");
        QCOMPARE(impressora->recebidas[1].bytes, QByteArrayLiteral("OP    103\r\n"));
        // Both labels went out, so there is no note to show.
        QVERIFY(r.avisoEtiqueta.isEmpty());
        // The two new weighing ids, for the IN lists of the checks below.
        const QString ids = QStringLiteral("%1, %2").arg(r.idsPesagem[0]).arg(r.idsPesagem[1]);
        // The weighing rows.
        QCOMPARE(m_banco->adminValor(QStringLiteral(
                     "SELECT string_agg(concat_ws('/', numero, peso, id_lote_entrada, etiqueta_rastreabilidade, banda,"
                     " id_registro_abate, forma_entrada, id_endereco_almoxarifado, usuario), ' ' ORDER BY numero)"
                     " FROM vorta_pec.pesagem_desossa WHERE id_pesagem_desossa IN (%1)").arg(ids)).toString(),
                 QStringLiteral("1/5.000/100/RA5001-1/1/5001/A/1001/OPERADOR 2/5.000/100/RA5001-1/1/5001/A/1001/OPERADOR"));
        // Quartering rows with their own new labels, linked, flag A1 set.
        QCOMPARE(m_banco->adminValor(QStringLiteral(
                     "SELECT string_agg(concat_ws('/', q.peso, q.tara, q.forma_pesagem, q.origem, l.peso, l.quarteio,"
                     " l.origem, l.tara_total, l.tara_embalagem, l.tara_caixa, l.data_validade - l.data_producao,"
                     " length(l.numero_caixa), right(l.numero_caixa, 3)), ' ')"
                     " FROM vorta_pcp.quarteio q JOIN vorta_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada"
                     " WHERE q.id_registro_abate = 5001")).toString(),
                 QStringLiteral("5.000/-1.200/Q/D/5.000/1/QA/0.500/0.600/0.600/30/9/001 "
                                "5.000/-1.200/Q/D/5.000/1/QA/0.500/0.600/0.600/30/9/001"));
        // Carcass 5001, side 1, piece type 1 sets flag a1 on the slaughter record.
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT a1 FROM vorta_pec.registro_abate WHERE id_registro_abate = 5001")).toInt(), 1);
        // The composed product's movements point at their weighings.
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta_ven.conta_corrente_produto"
                                                    " WHERE id_pesagem_desossa IN (%1) AND id_lote_entrada = 100").arg(ids)).toInt(), 2);
        // The composed label is cancelled by the request's user, with a cancel date.
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT concat_ws('/', cancelado, usuario_cancelamento,"
                                                    " data_cancelamento IS NOT NULL) FROM vorta_pcp.lote_entrada"
                                                    " WHERE id_lote_entrada = 100")).toString(),
                 QStringLiteral("1/OPERADOR/t"));
        // Product 300 is a capote product, so each weighing gets one capote row.
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa_capote"
                                                    " WHERE id_pesagem_desossa IN (%1)").arg(ids)).toInt(), 2);
        // The settings of the consumption ended with the transaction.
        db::Query s;
        // Read on the main session after the commit. If the consumption's settings had leaked past
        // the transaction, rpl would read 1 or the expedido/cancelado flag would be nonzero.
        s.setSql(QStringLiteral("SELECT coalesce(current_setting('pkg_rpl.replication_mode', true), '') AS rpl,"
                                " pkg_lote_entrada.v_setando_expedido_cancelado() AS v"));
        s.open();
        QVERIFY(s.fieldByName(QStringLiteral("RPL")).asString() != QLatin1String("1"));
        QCOMPARE(s.fieldByName(QStringLiteral("V")).asInteger(), qint64(0));
        // A commit whose answer was lost finds the same weighing.
        const ResultadoGravacao achada = resolverResultadoIncerto(db::nomeDataBase(), r.primeiroId, r.idsPesagem);
        // Given the first id and all ids, the resolver finds the committed rows and returns the
        // same outcome, numbers and weights.
        QCOMPARE(achada.desfecho, DesfechoGravacao::Gravada);
        QCOMPARE(achada.idsPesagem, r.idsPesagem);
        QCOMPARE(achada.numeros, r.numeros);
        QCOMPARE(achada.pesosGramas, r.pesosGramas);
    }

    // A rack read label by label: piece i is row ID_ETIQUETA = i whatever
    // the rows' order, with its own carcass side, label and tare share.
    void gancheiraPorEtiqueta()
    {
        // The rack continues order 101 after the earlier weighings there, so it takes numbers 8
        // and 9.
        const ResultadoGravacao r = gravarPesagem(pedidoGancheira());
        QVERIFY2(r.gravada(), qPrintable(r.mensagem));
        QCOMPARE(r.numeros, (QList<qint64>{8, 9}));
        QCOMPARE(r.pesosGramas, (QList<qint64>{40000, 40001}));
        // Piece 1 is row id 1 (second in the list), on carcass 5002 side 1 with stock label 301.
        // Each piece carries half of the 2500 g rack tare.
        QCOMPARE(m_banco->adminValor(QStringLiteral(
                     "SELECT string_agg(concat_ws('/', numero, id_lote_entrada, etiqueta_rastreabilidade, banda,"
                     " id_registro_abate, tara_gancheira), ' ' ORDER BY numero)"
                     " FROM vorta_pec.pesagem_desossa WHERE id_pesagem_desossa IN (%1, %2)")
                                         .arg(r.idsPesagem[0]).arg(r.idsPesagem[1])).toString(),
                 QStringLiteral("8/301/RA5002-1/1/5002/1.250 9/302/RA5003-2/2/5003/1.250"));
        // Both quartered labels are consumed and given the piece's tare share.
        QCOMPARE(m_banco->adminValor(QStringLiteral(
                     "SELECT string_agg(concat_ws('/', id_lote_entrada, cancelado, tara_total), ' ' ORDER BY 1)"
                     " FROM vorta_pcp.lote_entrada WHERE id_lote_entrada IN (301, 302)")).toString(),
                 QStringLiteral("301/1/1.250 302/1/1.250"));
    }

    // A label the printer refuses after the commit: the weighing is kept,
    // the note says so, and the bytes are there for a reprint. A missing
    // layout is a note, and the other label still goes out.
    void etiquetaDepoisDoCommit()
    {
        PedidoGravacao p = pedidoQuarteio();
        // A fresh carcass with no composed label, so this recording is independent of the one in
        // gravaEEnviaDepoisDoCommit.
        p.idRegistroAbate = 5005;
        p.idCarcacaPesagem = 9005;
        p.leuProdutoComposto = false;
        p.loteEntrada.reset();
        p.idLoteEntrada = 0;
        p.etiquetaRastreabilidade = QStringLiteral("RA5005-1");
        auto impressora = std::make_shared<Impressora>();
        // The printer refuses every label, but the commit has already happened.
        impressora->falhar = true;
        p.etiquetas = etiquetasDeTeste(impressora);
        const ResultadoGravacao r = gravarPesagem(p);
        QVERIFY2(r.gravada(), qPrintable(r.mensagem));
        // The refusal is reported as a note beside a recorded weighing and not as an error
        // message, which stays empty.
        QCOMPARE(r.avisoEtiqueta, QStringLiteral("Pesagem gravada — etiqueta NÃO impressa"));
        QCOMPARE(r.etiquetas.size(), 2);
        QVERIFY(!r.etiquetas[0].enviada);
        QCOMPARE(r.etiquetas[0].erro, QStringLiteral("Impressora TESTE sem comunicação"));
        QVERIFY(r.mensagem.isEmpty());
        impressora->falhar = false;
        // The rendered bytes are kept in the result, so the entry label is printed again later
        // without a new recording.
        reenviarEtiqueta(r.etiquetas[1].etiqueta, p.etiquetas.enviar);
        QCOMPARE(impressora->recebidas.size(), 1);
        QCOMPARE(impressora->recebidas[0].bytes, QByteArrayLiteral("OP    103\r\n"));

        // Another carcass and code, so the second recording is not refused as already read.
        p.idRegistroAbate = 5006;
        p.etiquetaRastreabilidade = QStringLiteral("RA5006-1");
        // Without an entry layout only the destination label is rendered and sent. The missing
        // layout becomes a note.
        p.etiquetas.layoutEntrada->idLayout.reset();
        const ResultadoGravacao n = gravarPesagem(p);
        QVERIFY2(n.gravada(), qPrintable(n.mensagem));
        QCOMPARE(n.notas, QStringList{"É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!"});
        QCOMPARE(n.etiquetas.size(), 1);
        QVERIFY(n.etiquetas[0].enviada);
        QVERIFY(n.avisoEtiqueta.isEmpty());
    }

    // Inside a rack or pallet reading's transaction: a failing weighing
    // marks the owner's transaction, so the owner commits nothing of it;
    // labels wait for the owner's commit.
    void transacaoDoDono()
    {
        // The snapshot is taken before the owner's transaction. Its rollback must remove both the
        // weighing that succeeded and the one that failed.
        const QString antes = retrato(*m_banco);
        auto impressora = std::make_shared<Impressora>();
        QList<EnvioEtiqueta> enviadas;
        PedidoGravacao p = pedidoQuarteio();
        p.idRegistroAbate = 5007;
        p.etiquetaRastreabilidade = QStringLiteral("RA5007-1");
        p.leuProdutoComposto = false;
        p.loteEntrada.reset();
        p.idLoteEntrada = 0;
        // As owner, the unit joins the transaction already open on the main session instead of
        // opening its own.
        p.transacaoDoDono = true;
        p.etiquetas = etiquetasDeTeste(impressora);
        // Receives the send results after the labels go out. Here it must stay empty until a
        // commit succeeds.
        p.etiquetas.aposEnvio = [&](const QList<EnvioEtiqueta>& e) { enviadas << e; };
        bool dono = false;
        try {
            db::emTransacao(*m_conexao, [&] {
                const ResultadoGravacao a = gravarPesagem(p);
                // Inside the owner's transaction the weighing is recorded, but its labels wait for
                // the owner's commit.
                QVERIFY(a.gravada());
                QVERIFY(impressora->recebidas.isEmpty());
                PedidoGravacao b = p;
                b.idRegistroAbate = 5008;
                b.etiquetaRastreabilidade = QStringLiteral("RA5008-1");
                // The second weighing fails at its capote insert. It must leave the owner's
                // transaction aborted, not quietly undone.
                falharEm(QStringLiteral("capote"));
                const ResultadoGravacao e = gravarPesagem(b);
                QCOMPARE(e.desfecho, DesfechoGravacao::Erro);
                // The owner goes on as if nothing happened; its commit must fail.
            });
        } catch (const ErroBanco& e) {
            dono = true;
            // 25P02 is PostgreSQL's state for a command in an aborted transaction, raised here by
            // the owner's commit.
            QCOMPARE(e.sqlState(), QStringLiteral("25P02"));
        }
        falharEm(QString());
        QVERIFY(dono);
        QCOMPARE(retrato(*m_banco), antes);
        QVERIFY(impressora->recebidas.isEmpty());
        QVERIFY(enviadas.isEmpty());

        // A clean owner transaction: nothing is sent inside it, and both labels plus the aposEnvio
        // call come after it commits.
        db::emTransacao(*m_conexao, [&] {
            QVERIFY(gravarPesagem(p).gravada());
            QVERIFY(impressora->recebidas.isEmpty());
        });
        QCOMPARE(impressora->recebidas.size(), 2);
        QCOMPARE(enviadas.size(), 2);
    }

    // Only the owner of an open transaction joins it: a weighing asked for
    // inside somebody else's transaction (which then commits), or as an
    // owner with none open, is refused and leaves nothing behind.
    void transacaoSemDono_data()
    {
        // aberta opens a transaction the request does not own, and dono claims one that is not
        // open. Each mismatch must be refused.
        QTest::addColumn<bool>("aberta");
        QTest::addColumn<bool>("dono");
        QTest::addColumn<QString>("texto");
        QTest::newRow("transação de outro") << true << false
                                            << "Já existe uma transação em andamento nesta conexão; a pesagem não foi gravada.";
        QTest::newRow("dono sem transação") << false << true
                                            << "A leitura da gancheira ou do pallet não tem transação aberta; a pesagem não foi gravada.";
    }
    void transacaoSemDono()
    {
        QFETCH(bool, aberta);
        QFETCH(bool, dono);
        QFETCH(QString, texto);
        PedidoGravacao p = pedidoProduto100(ModoManual);
        p.pesoGramas = 12345;
        p.transacaoDoDono = dono;
        const QString antes = retrato(*m_banco);
        ResultadoGravacao r;
        if (aberta)
            db::emTransacao(*m_conexao, [&] { r = gravarPesagem(p); });
        else
            r = gravarPesagem(p);
        QCOMPARE(r.desfecho, DesfechoGravacao::Recusada);
        QCOMPARE(r.mensagem, texto);
        QVERIFY(r.idsPesagem.isEmpty());
        QCOMPARE(retrato(*m_banco), antes);
        // Neither mismatch leaves the session in a transaction.
        QVERIFY(!m_conexao->emTransacao());
    }

    // The backend dies during COMMIT: the outcome is unknown, nothing was
    // sent, and after reconnecting the first pre-allocated id tells.
    void commitMorto()
    {
        const QString antes = retrato(*m_banco);
        PedidoGravacao p = pedidoQuarteio();
        p.idRegistroAbate = 5009;
        p.etiquetaRastreabilidade = QStringLiteral("RA5009-1");
        p.leuProdutoComposto = false; // label 100 went with an earlier weighing
        p.loteEntrada.reset();
        p.idLoteEntrada = 0;
        auto impressora = std::make_shared<Impressora>();
        p.etiquetas = etiquetasDeTeste(impressora);
        // The deferred trigger on pesagem_desossa ends the backend during COMMIT, after every
        // statement succeeded.
        falharEm(QStringLiteral("commit"));
        const ResultadoGravacao r = gravarPesagem(p);
        // The server never answered the commit, so the unit cannot know the outcome and reports
        // Incerta.
        QVERIFY2(r.desfecho == DesfechoGravacao::Incerta, qPrintable(r.mensagem));
        // The ids were reserved before the transaction, so they are known even though the commit's
        // outcome is not.
        QCOMPARE(r.idsPesagem.size(), 2);
        QCOMPARE(r.primeiroId, r.idsPesagem.first());
        QVERIFY(impressora->recebidas.isEmpty());
        QVERIFY(!m_conexao->emTransacao());

        // The old session's backend is gone, so the main connection is rebuilt before the resolver
        // looks.
        m_conexao.reset();
        m_conexao = m_banco->conectar();
        const ResultadoGravacao resolvido = resolverResultadoIncerto(db::nomeDataBase(), r.primeiroId, r.idsPesagem);
        // The terminated backend rolled the transaction back, so the resolver finds none of the
        // reserved ids and reports NadaGravado.
        QCOMPARE(resolvido.desfecho, DesfechoGravacao::NadaGravado);
        QVERIFY(resolvido.idsPesagem.isEmpty());
        QCOMPARE(retrato(*m_banco), antes);
    }

    // Two stations at the same moment, ~50 rounds each case.
    void concorrencia_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("mesma ordem: n+1 e n+2") << 1;
        QTest::newRow("mesma caixa: uma pesagem e uma recusa") << 2;
        QTest::newRow("caixa de 3 peças: 3 linhas") << 3;
    }
    void concorrencia()
    {
        QFETCH(int, caso);
        // The number of rounds run for each data row.
        constexpr int kRodadas = 50;
        // Two more sessions, one per station, so both recordings really run in parallel backends.
        auto c1 = m_banco->conectar(QStringLiteral("Estacao1"));
        auto c2 = m_banco->conectar(QStringLiteral("Estacao2"));
        // The same box read at two lines weighs into two orders: only the
        // label's own lock keeps it from being consumed twice.
        auto pedido = [caso](const QString& conexao, int rodada) {
            PedidoGravacao p;
            p.conexao = conexao;
            // With caso 2 and rodada 7, both stations read label 20007 (CXC20007): station 1 into
            // order 201, station 2 into order 101. In caso 1 both stations weigh into order 201
            // with no label.
            p.idOrdemProducao = caso != 1 && conexao == QLatin1String("Estacao2") ? 101 : 201;
            p.codigoEmpresa = 1;
            p.codigoProduto = QStringLiteral("100");
            p.sequencialProduto = 1;
            p.usuario = QStringLiteral("OPERADOR");
            p.nomeTerminal = conexao;
            p.pesoGramas = 30000;
            // Each station waits up to 10 s for the other's locks, so the loser is refused rather
            // than timing out.
            p.tempoEsperaBloqueioMs = 10000;
            if (caso == 1) {
                p.modo = ModoBalanca;
                p.formaEntrada = QStringLiteral("B");
            } else {
                p.modo = ModoLeitor;
                p.formaEntrada = QStringLiteral("L");
                p.idLoteEntrada = 10000 * caso + rodada;
                p.etiquetaRastreabilidade = QStringLiteral("CXC%1").arg(p.idLoteEntrada);
                // In caso 3 the box becomes three weighings. Only one station may create all
                // three.
                p.pecas = caso == 3 ? 3 : 1;
            }
            return p;
        };
        // Seeds labels 10000*caso through 10000*caso + kRodadas, which covers every round.
        if (caso != 1)
            m_banco->admin(QStringLiteral("INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa,"
                                          " sequencial_produto, peso, codigo_almoxarifado)"
                                          " SELECT %1 + g, 'CXC' || (%1 + g), 1, 30, 10 FROM generate_series(0, %2) g")
                               .arg(10000 * caso)
                               .arg(kRodadas));
        for (int rodada = 0; rodada < kRodadas; ++rodada) {
            // Each order's highest number before the round. Whichever station wins, its numbers
            // must follow on from it.
            const qint64 maximo = m_banco->adminValor(QStringLiteral(
                "SELECT coalesce(max(numero), 0) FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = 201")).toLongLong();
            const qint64 maximo2 = m_banco->adminValor(QStringLiteral(
                "SELECT coalesce(max(numero), 0) FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = 101")).toLongLong();
            // Both threads build their request and then start gravarPesagem together.
            std::barrier largada(2);
            ResultadoGravacao r1, r2;
            std::thread t1([&] {
                const PedidoGravacao p = pedido(QStringLiteral("Estacao1"), rodada);
                largada.arrive_and_wait();
                r1 = gravarPesagem(p);
            });
            std::thread t2([&] {
                const PedidoGravacao p = pedido(QStringLiteral("Estacao2"), rodada);
                largada.arrive_and_wait();
                r2 = gravarPesagem(p);
            });
            t1.join();
            t2.join();
            // Sorted, so the check does not depend on which thread got which number.
            QList<qint64> numeros = r1.numeros + r2.numeros;
            std::sort(numeros.begin(), numeros.end());
            if (caso == 1) {
                QVERIFY2(r1.gravada() && r2.gravada(), qPrintable(r1.mensagem + r2.mensagem));
                // On one order the two stations must get the two numbers after the maximum,
                // without a gap or a repeat.
                QCOMPARE(numeros, (QList<qint64>{maximo + 1, maximo + 2}));
            } else {
                // The same label must be consumed by exactly one station. The message names the
                // round if not.
                QVERIFY2(r1.gravada() != r2.gravada(), qPrintable(QStringLiteral("rodada %1: %2 | %3")
                                                                      .arg(rodada).arg(r1.mensagem, r2.mensagem)));
                const ResultadoGravacao& recusada = r1.gravada() ? r2 : r1;
                QCOMPARE(recusada.desfecho, DesfechoGravacao::Recusada);
                QCOMPARE(recusada.mensagem, QStringLiteral("Etiqueta já lida na Desossa!"));
                QList<qint64> esperados;
                // The winner's order gains consecutive numbers. For example, if station 2 wins in
                // caso 3 with order 101 at 12, the numbers are 13, 14 and 15.
                for (int i = 1; i <= (caso == 3 ? 3 : 1); ++i)
                    esperados << (r1.gravada() ? maximo : maximo2) + i;
                QCOMPARE(numeros, esperados);
                // The label carries exactly its own pieces, never a second station's.
                QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa"
                                                            " WHERE id_lote_entrada = %1")
                                                 .arg(10000 * caso + rodada)).toInt(),
                         caso == 3 ? 3 : 1);
            }
        }
        // Adds, per order, rows minus distinct numbers. Any repeated number in 101 or 201 makes
        // the sum positive.
        QCOMPARE(m_banco->adminValor(QStringLiteral(
                     "SELECT coalesce(sum(n - d), 0) FROM (SELECT count(*) AS n, count(DISTINCT numero) AS d"
                     "  FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao IN (101, 201)"
                     " GROUP BY id_ordem_producao) x")).toInt(),
                 0);
    }

    // The read label's pallet is dismantled by the weighing that consumes
    // the label, in its transaction: committed together, and nothing of it
    // left when the weighing is refused or fails after the dismantle.
    void desmontagemAutomatica_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("desfecho");
        QTest::addColumn<QString>("texto");
        // An empty text always matches, since contains is used below.
        QTest::newRow("gravada: desmontado no mesmo commit") << "gravada" << int(DesfechoGravacao::Gravada) << "";
        // The box went with another station's weighing after it was read:
        // refused under the label's lock, after the dismantle ran.
        QTest::newRow("recusada sob a trava da etiqueta")
            << "consumida" << int(DesfechoGravacao::Recusada) << "Etiqueta já lida na Desossa!";
        QTest::newRow("falha depois da desmontagem (capote)")
            << "capote" << int(DesfechoGravacao::Erro) << "falha de teste em capote";
        // No weighing without the dismantle its label asks for.
        QTest::newRow("pallet que não existe mais") << "inexistente" << int(DesfechoGravacao::Erro) << "Pallet 9 não encontrado";
    }
    void desmontagemAutomatica()
    {
        QFETCH(QString, caso);
        QFETCH(int, desfecho);
        QFETCH(QString, texto);
        // Each data row takes the next pallet, 610 to 613, so rows never share one and none
        // reaches the 620 of desmontagemNoDono.
        static qint64 proximo = 610;
        const qint64 pallet = proximo++;
        PedidoGravacao p = pedidoCaixaDePallet(*m_banco, pallet);
        // Cancelling the box after it was read makes the refusal happen under the label's lock,
        // after the dismantle has run.
        if (caso == QLatin1String("consumida"))
            m_banco->admin(QStringLiteral("UPDATE vorta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = %1")
                               .arg(p.idLoteEntrada));
        if (caso == QLatin1String("capote"))
            falharEm(caso);
        if (caso == QLatin1String("inexistente"))
            p.idPalletDesmontar = 9;
        // Taken after the pallet and its boxes are seeded, so only the weighing's own effects
        // count.
        const QString antes = retrato(*m_banco);

        const ResultadoGravacao r = gravarPesagem(p);
        falharEm(QString());

        QCOMPARE(int(r.desfecho), desfecho);
        // contains lets the raised exception's text sit inside the database's wording of the
        // error.
        QVERIFY2(r.mensagem.contains(texto), qPrintable(r.mensagem));
        QVERIFY(!m_conexao->emTransacao());
        if (r.gravada()) {
            QCOMPARE(estadoPallet(*m_banco, pallet), QStringLiteral("desmontado/OPERADOR/0"));
            // One transaction wrote the weighing, consumed the label and
            // dismantled the pallet.
            QCOMPARE(m_banco->adminValor(QStringLiteral(
                         "SELECT count(DISTINCT x) FROM ("
                         " SELECT xmin::text AS x FROM vorta_pec.pesagem_desossa WHERE id_pesagem_desossa = %1"
                         " UNION ALL SELECT xmin::text FROM vorta_pcp.pallet WHERE id_pallet = %2"
                         " UNION ALL SELECT xmin::text FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = %3) t")
                                             .arg(r.idsPesagem.value(0)).arg(pallet).arg(p.idLoteEntrada)).toInt(),
                     1);
            QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT cancelado FROM vorta_pcp.lote_entrada"
                                                        " WHERE id_lote_entrada = %1").arg(p.idLoteEntrada)).toInt(), 1);
        } else {
            // A refusal or failure after the dismantle undoes it: the pallet stays assembled with
            // both boxes.
            QCOMPARE(retrato(*m_banco), antes);
            QCOMPARE(estadoPallet(*m_banco, pallet), QStringLiteral("montado/-/2"));
        }
    }

    // Inside a rack or pallet reading's transaction the dismantle is the
    // owner's too: its rollback leaves the pallet assembled, and a second
    // box of the same pallet dismantles nothing twice.
    void desmontagemNoDono()
    {
        PedidoGravacao a = pedidoCaixaDePallet(*m_banco, 620);
        // Owner mode: the dismantle runs in the test's transaction and commits or rolls back with
        // it.
        a.transacaoDoDono = true;
        // b copies a, so it names the same pallet 620 but reads its second box 6202.
        PedidoGravacao b = a;
        b.idLoteEntrada = 6202;
        b.codBarra = b.etiquetaRastreabilidade = QStringLiteral("PLT6202");
        const QString antes = retrato(*m_banco);

        // Thrown from the body to make emTransacao roll the owner's transaction back.
        struct Desfaz {};
        try {
            db::emTransacao(*m_conexao, [&] {
                const ResultadoGravacao r = gravarPesagem(a);
                QVERIFY2(r.gravada(), qPrintable(r.mensagem));
                // Done in the owner's transaction, seen by it alone.
                db::Query q;
                q.setSql(QStringLiteral("SELECT count(*) AS n FROM vorta_pcp.pallet WHERE id_pallet = 620"
                                        " AND data_desmontagem IS NOT NULL"));
                q.open();
                QCOMPARE(q.fieldByName(QStringLiteral("N")).asInteger(), qint64(1));
                // The administrator's session still sees the pallet assembled, so the dismantle is
                // not committed yet.
                QCOMPARE(estadoPallet(*m_banco, 620), QStringLiteral("montado/-/2"));
                throw Desfaz{};
            });
            // Reached only if the throw did not propagate out of emTransacao.
            QFAIL("the owner's transaction was not rolled back");
        } catch (const Desfaz&) {
        }
        QCOMPARE(retrato(*m_banco), antes);
        QCOMPARE(estadoPallet(*m_banco, 620), QStringLiteral("montado/-/2"));

        // Both boxes of the pallet, each read while it was still assembled.
        db::emTransacao(*m_conexao, [&] {
            const ResultadoGravacao r1 = gravarPesagem(a);
            QVERIFY2(r1.gravada(), qPrintable(r1.mensagem));
            const ResultadoGravacao r2 = gravarPesagem(b);
            QVERIFY2(r2.gravada(), qPrintable(r2.mensagem));
        });
        QCOMPARE(estadoPallet(*m_banco, 620), QStringLiteral("desmontado/OPERADOR/0"));
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT count(*) FROM vorta_pec.pesagem_desossa"
                                                    " WHERE id_lote_entrada IN (6201, 6202)")).toInt(), 2);
    }

    // ---- pure parts -------------------------------------------------------

    void pecas_data()
    {
        // total in grams, n pieces, w the per-piece weight rounded half to even, and the expected
        // plan. An empty plan means nothing can be recorded.
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("n");
        QTest::addColumn<qint64>("w");
        QTest::addColumn<QList<qint64>>("esperadas");
        // 10000 / 3 is 3333.33, so W = 3333. The last piece takes 10000 - 2 * 3333 = 3334.
        QTest::newRow("10.000 / 3") << qint64(10000) << 3 << qint64(3333) << QList<qint64>{3333, 3333, 3334};
        QTest::newRow("uma peça") << qint64(10000) << 1 << qint64(10000) << QList<qint64>{10000};
        // 12.5 g rounds to the even 12; the last piece takes the rest.
        QTest::newRow("0.025 / 2") << qint64(25) << 2 << qint64(12) << QList<qint64>{12, 13};
        // 7.5 g rounds to the even 8, and the last piece takes 15 - 8 = 7.
        QTest::newRow("0.015 / 2 (meio para o par acima)") << qint64(15) << 2 << qint64(8) << QList<qint64>{8, 7};
        // 1.5 g rounds to the even 2, and the last piece takes 3 - 2 = 1.
        QTest::newRow("0.003 / 2") << qint64(3) << 2 << qint64(2) << QList<qint64>{2, 1};
        // 2.5 g rounds to 2. Three pieces of 2 g leave 4 g for the last.
        QTest::newRow("0.010 / 4") << qint64(10) << 4 << qint64(2) << QList<qint64>{2, 2, 2, 4};
        // W = 1 g but six such pieces are more than 5 g: the last would be −1 g.
        QTest::newRow("0.005 / 7 recusado") << qint64(5) << 7 << qint64(1) << QList<qint64>{};
        // W = 0.5 rounds to 0, so no piece has weight.
        QTest::newRow("0.001 / 2 nada") << qint64(1) << 2 << qint64(0) << QList<qint64>{};
        QTest::newRow("zero") << qint64(0) << 1 << qint64(0) << QList<qint64>{};
        // Zero pieces give W = 0 and no plan, as do a zero or negative total.
        QTest::newRow("sem peças") << qint64(1000) << 0 << qint64(0) << QList<qint64>{};
        QTest::newRow("negativo") << qint64(-1000) << 1 << qint64(0) << QList<qint64>{};
    }
    void pecas()
    {
        QFETCH(qint64, total);
        QFETCH(int, n);
        QFETCH(qint64, w);
        QFETCH(QList<qint64>, esperadas);
        QCOMPARE(pesoPorPeca(total, n), w);
        const QList<qint64> pecas = planejarPecas(total, n);
        QCOMPARE(pecas, esperadas);
        if (!pecas.isEmpty())
            QCOMPARE(std::accumulate(pecas.cbegin(), pecas.cend(), qint64(0)), total);
        for (qint64 p : pecas)
            QVERIFY(p > 0);
    }

    void numeroCaixa_data()
    {
        QTest::addColumn<qint64>("v");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("imprimeEmpresa");
        QTest::addColumn<qint64>("linha");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem formato") << qint64(42) << QString() << false << qint64(7) << "00000042";
        QTest::newRow("sem formato, com a linha") << qint64(42) << QString() << true << qint64(7) << "00000042007";
        QTest::newRow("formato") << qint64(42) << "000000" << false << qint64(7) << "000042";
        QTest::newRow("formato, com a linha") << qint64(42) << "000000" << true << qint64(12) << "000042012";
        // A value wider than the format is printed whole, not cut.
        QTest::newRow("maior que o formato") << qint64(1234567) << "0000" << false << qint64(1) << "1234567";
    }
    void numeroCaixa()
    {
        QFETCH(qint64, v);
        QFETCH(QString, formato);
        QFETCH(bool, imprimeEmpresa);
        QFETCH(qint64, linha);
        QFETCH(QString, esperado);
        QCOMPARE(numeroCaixaQuarteio(v, formato, imprimeEmpresa, linha), esperado);
    }

    // The unit's messages reach a Spanish station through the core
    // library's catalogue.
    void traducao()
    {
        QTranslator es;
        // The Spanish catalogue comes from the resource compiled into the test.
        QVERIFY(es.load(QStringLiteral(":/i18n/gravacao_es.qm")));
        QCoreApplication::installTranslator(&es);
        // Only the weight and piece count are set. The split refusal comes before any connection
        // is used, so no database is needed.
        PedidoGravacao p;
        p.pesoGramas = 5;
        p.pecas = 7;
        const ResultadoGravacao r = gravarPesagem(p);
        const QString emUso = textos::registroEmUso();
        const QString naoImpressa = textos::etiquetaNaoImpressa();
        // The texts are captured first, and the translator is removed before the comparisons so
        // later cases see the Portuguese texts.
        QCoreApplication::removeTranslator(&es);
        QCOMPARE(r.mensagem, QStringLiteral("El peso de 0.005 kg no puede dividirse en 7 piezas: la última pieza quedaría sin peso."));
        QCOMPARE(emUso, QStringLiteral("El registro está en uso por otro terminal. Intente nuevamente."));
        QCOMPARE(naoImpressa, QStringLiteral("Pesaje grabado — etiqueta NO impresa"));
    }

    void dataDoMovimento_data()
    {
        QTest::addColumn<QString>("agora");
        QTest::addColumn<QString>("inicioDia");
        QTest::addColumn<bool>("rendimento");
        QTest::addColumn<QString>("esperado");
        // With yield control on, a moment before the day's start belongs to the previous day: one
        // day earlier, with the same time.
        QTest::newRow("antes do início do dia") << "2026-12-17 04:59:30" << "05:00" << true << "2026-12-16 04:59:30";
        // Exactly at the start time the day has already begun, so the moment is kept.
        QTest::newRow("no início do dia") << "2026-12-17 05:00:00" << "05:00" << true << "2026-12-17 05:00:00";
        // Without yield control the start time is ignored.
        QTest::newRow("sem controle de rendimento") << "2026-12-17 04:59:30" << "05:00" << false
                                                    << "2026-12-17 04:59:30";
        // With no start time configured the moment is kept.
        QTest::newRow("sem hora de início") << "2026-12-17 00:10:00" << "" << true << "2026-12-17 00:10:00";
        // At 01:00 with a 06:00 start on the first of a month, the previous day is the last day of
        // the month before.
        QTest::newRow("virada do mês") << "2027-03-01 01:00:00" << "06:00" << true << "2027-02-28 01:00:00";
    }
    void dataDoMovimento()
    {
        QFETCH(QString, agora);
        QFETCH(QString, inicioDia);
        QFETCH(bool, rendimento);
        QFETCH(QString, esperado);
        const QString f = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        QCOMPARE(dataMovimento(QDateTime::fromString(agora, f), inicioDia, rendimento).toString(f), esperado);
    }

    // A rack read label by label while the screen holds the label read last
    // (another piece's): a piece whose side has no quartering in stock takes
    // its own row's label or none, one stock label is never consumed by two
    // pieces, and the shipped check looks at the piece's own label.
    void gancheiraEtiquetaPropria_data()
    {
        QTest::addColumn<qint64>("idTela");       // the screen's id_lote_entrada
        QTest::addColumn<qint64>("idProprio");    // piece 2's own label
        QTest::addColumn<qint64>("registro");     // piece 2's carcass, side 2 unless 5005
        QTest::addColumn<QString>("pesagens");    // ETIQUETA_RASTREABILIDADE/ID_LOTE_ENTRADA by piece
        QTest::addColumn<QString>("consumidas");
        QTest::addColumn<QString>("recusa");
        // The screen holds piece 1's label 311, and piece 2's side has no stock quartering and no
        // own label. Piece 2 is recorded without a label, and only 311 is consumed.
        QTest::newRow("peça sem etiqueta, tela com a da outra peça")
            << qint64(311) << qint64(0) << qint64(5006) << "RG5004-1/311 RG5006-2/" << "311" << "";
        // Piece 2 carries its own box 312, so each piece consumes its own label.
        QTest::newRow("peça com a sua etiqueta, tela com a da outra")
            << qint64(311) << qint64(312) << qint64(5006) << "RG5004-1/311 RG5006-2/312" << "311 312" << "";
        // Both pieces would consume label 311, so the rack is refused before anything is written.
        QTest::newRow("a mesma etiqueta em duas peças")
            << qint64(0) << qint64(311) << qint64(5006) << "" << ""
            << "A etiqueta de estoque 311 seria consumida por mais de uma peça da gancheira. "
               "Leia as etiquetas da gancheira novamente.";
        // Piece 2 sits on side 5005/1, whose stock label 313 is shipped, so the rack is refused
        // even though the screen shows 311.
        QTest::newRow("lado da peça expedido, tela com outra etiqueta")
            << qint64(311) << qint64(0) << qint64(5005) << "" << "" << "Esta etiqueta ja foi expedida no sistema!!";
    }
    void gancheiraEtiquetaPropria()
    {
        QFETCH(qint64, idTela);
        QFETCH(qint64, idProprio);
        QFETCH(qint64, registro);
        QFETCH(QString, pesagens);
        QFETCH(QString, consumidas);
        QFETCH(QString, recusa);
        // 311: the quartered side 5004/A in stock; 312: a box with no
        // quartering; 313: the shipped label of side 5005/A.
        const QString limpar = QStringLiteral(
            "DELETE FROM vorta_pec.pesagem_desossa_capote WHERE id_pesagem_desossa IN"
            " (SELECT id_pesagem_desossa FROM vorta_pec.pesagem_desossa WHERE etiqueta_rastreabilidade LIKE 'RG%');"
            "DELETE FROM vorta_pec.pesagem_desossa WHERE etiqueta_rastreabilidade LIKE 'RG%';"
            "DELETE FROM vorta_pcp.quarteio WHERE id_quarteio IN (31, 33);"
            "DELETE FROM vorta_pcp.lote_entrada WHERE id_lote_entrada IN (311, 312, 313)");
        // The clean-up runs before seeding and again through the scope guard, so a failed
        // comparison still leaves no RG weighings or labels 311 to 313 behind.
        m_banco->admin(limpar);
        const auto depois = qScopeGuard([&] { m_banco->admin(limpar); });
        m_banco->admin(QStringLiteral(
            "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,"
            "  tipo_movimento, especie_movimento, codigo_almoxarifado, id_linha_producao, expedido) VALUES"
            " (311, 'Q311', 1, 40, 1, 'SPD', 'E', 10, 1, 0), (312, 'CX312', 1, 40, 1, 'SPD', 'E', 10, 1, 0),"
            " (313, 'Q313', 1, 40, 1, 'SPD', 'E', 10, 1, 1);"
            "INSERT INTO vorta_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, data_movimentacao,"
            "  peso, tipo_peca, id_registro_abate, banda, origem, id_lote_entrada) VALUES"
            " (31, 10, 1, vorta.sysdate(), 40, 1, 5004, 1, 'D', 311), (33, 10, 1, vorta.sysdate(), 40, 1, 5005, 1, 'D', 313)"));

        PedidoGravacao p = pedidoGancheira();
        // The screen's label, the one read last. With 0 the request carries no read label.
        p.idLoteEntrada = idTela;
        if (idTela != 0) {
            LoteEntradaLido le;
            le.idLoteEntrada = idTela;
            le.numeroCaixa = QStringLiteral("Q%1").arg(idTela);
            p.loteEntrada = le;
        }
        // Row id 1 is piece 1, on carcass 5004 side 1, whose stock label is 311.
        EtiquetaGancheira& um = p.linhasGancheira[1];
        um.codbarEtiqueta = QStringLiteral("RG5004-1");
        um.idRegistroAbate = 5004;
        um.banda = 1;
        um.idLoteEntrada = 311;
        // Row id 2 is piece 2. Its carcass and own label come from the data row, and its side is 1
        // only on the shipped carcass 5005.
        EtiquetaGancheira& dois = p.linhasGancheira[0];
        dois.codbarEtiqueta = QStringLiteral("RG%1-2").arg(registro);
        dois.idRegistroAbate = registro;
        dois.banda = registro == 5005 ? 1 : 2;
        dois.idLoteEntrada = idProprio;

        const QString antes = retrato(*m_banco);
        const ResultadoGravacao r = gravarPesagem(p);
        if (!recusa.isEmpty()) {
            QCOMPARE(r.desfecho, DesfechoGravacao::Recusada);
            QCOMPARE(r.mensagem, recusa);
            // A refusal leaves the plant unchanged, including labels 311 to 313.
            QCOMPARE(retrato(*m_banco), antes);
            return;
        }
        QVERIFY2(r.gravada(), qPrintable(r.mensagem));
        // concat prints a NULL id as empty, so a piece without a label reads as its code followed
        // by a bare slash.
        QCOMPARE(m_banco->adminValor(QStringLiteral(
                     "SELECT string_agg(concat(etiqueta_rastreabilidade, '/', id_lote_entrada), ' ' ORDER BY numero)"
                     " FROM vorta_pec.pesagem_desossa WHERE etiqueta_rastreabilidade LIKE 'RG%'")).toString(),
                 pesagens);
        QCOMPARE(m_banco->adminValor(QStringLiteral(
                     "SELECT string_agg(id_lote_entrada::text, ' ' ORDER BY id_lote_entrada) FROM vorta_pcp.lote_entrada"
                     " WHERE id_lote_entrada IN (311, 312, 313) AND cancelado = 1")).toString(),
                 consumidas);
    }

    // One piece, two spellings of its traceability code (the side as a
    // letter or a digit): the second reading is refused whichever came
    // first, also over a row stored in the letter spelling before, and the
    // code is stored with the side as a digit.
    void duasGrafias_data()
    {
        QTest::addColumn<QString>("primeira");
        QTest::addColumn<bool>("antiga");   // the first row as stored before, written directly
        QTest::addColumn<QString>("segunda");
        QTest::addColumn<QString>("guardada");
        // The two spellings differ only in the side character, A against 1 or B against 2. The
        // code is stored with the digit whichever spelling was read.
        QTest::newRow("letra, depois dígito") << "R0000000007001A1" << false << "R000000000700111" << "R000000000700111";
        QTest::newRow("dígito, depois letra") << "R000000000700223" << false << "R0000000007002B3" << "R000000000700223";
        // A row written directly in the letter spelling stays as written, and the digit reading
        // must still match it.
        QTest::newRow("linha antiga com letra") << "R0000000007003A2" << true << "R000000000700312" << "R0000000007003A2";
    }
    void duasGrafias()
    {
        QFETCH(QString, primeira);
        QFETCH(bool, antiga);
        QFETCH(QString, segunda);
        QFETCH(QString, guardada);
        PedidoGravacao p = pedidoProduto100(ModoLeitor);
        p.pesoGramas = 20000;
        p.etiquetaRastreabilidade = primeira;
        qint64 id = 0;
        if (antiga) {
            // Weighing 921, number 900 on order 101, inserted directly so its code keeps the
            // letter.
            id = 921;
            m_banco->admin(QStringLiteral(
                "INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
                " data_movimento, etiqueta_rastreabilidade) VALUES (%1, 101, 900, 1, vorta.sysdate(), '%2')")
                               .arg(id)
                               .arg(primeira));
        } else {
            const ResultadoGravacao r = gravarPesagem(p);
            QVERIFY2(r.gravada(), qPrintable(r.mensagem));
            id = r.idsPesagem.first();
        }
        QCOMPARE(m_banco->adminValor(QStringLiteral("SELECT etiqueta_rastreabilidade FROM vorta_pec.pesagem_desossa"
                                                    " WHERE id_pesagem_desossa = %1").arg(id)).toString(),
                 guardada);
        p.etiquetaRastreabilidade = segunda;
        // The snapshot is taken after the first row exists, so the refused second reading must add
        // nothing to it.
        const QString antes = retrato(*m_banco);
        const ResultadoGravacao r = gravarPesagem(p);
        QCOMPARE(r.desfecho, DesfechoGravacao::Recusada);
        QCOMPARE(r.mensagem, QStringLiteral("Etiqueta já Lida!"));
        QCOMPARE(retrato(*m_banco), antes);
    }
};

// Builds main with a QCoreApplication and no GUI, which gives traducao an application to install
// its translator on.
QTEST_GUILESS_MAIN(TstGravacaoPesagem)
#include "tst_gravacao_pesagem.moc"
