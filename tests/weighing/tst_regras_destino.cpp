// Destination requirements of a carcass and the order rules.
//
// The decision alone, as one table over a carcass that passes every
// requirement with one fact changed per row: exemptions, the fixed order of
// the steps (only the first failure speaks), chronology ranges, pH for
// companies enabled for the European Union and by traceability model,
// maturation, Chile classes, origin pairs, disqualified lots and anomalies,
// with each message's text, font size and sound.
//
// Then the same check through the statements on a small plant of slaughter
// records, destinations, sales orders, chamber readings, anomalies,
// quarterings and a traced reception: the narrowest combined ranges, the
// internal-market fallback of the origin pairs, the carcass found through a
// label's quartering, the reception branches, the active flag of the chosen
// label layout, the active tendal table and the order's entry mode.

#include "BancoTeste.h"
#include "Database.h"
#include "RegrasDestino.h"

#include <QTest>
#include <QTranslator>

using namespace vorta;
using namespace vorta::pesagem;
using vorta::teste::BancoTeste;

// Checks the carcass-destination decision in two ways. decisao feeds validarExigenciasDestino
// hand-built EntradaDestino and DadosDestino values from a table of rows, each a copy of one
// passing base with a fact changed. It compares the step that failed, the message and its font
// size, dialog, sound and regraGancheira flags. The other slots build a small plant once in
// initTestCase, then call verificarDestino and the loaders against it, reading extra facts back
// through valor. Slots run in declaration order, so the two that write to the shared database,
// palletsENumeros and rotinas, come after every slot that reads those rows; the metatype
// declarations let QFETCH carry the custom types.
Q_DECLARE_METATYPE(vorta::pesagem::EntradaDestino)
Q_DECLARE_METATYPE(vorta::pesagem::DadosDestino)
Q_DECLARE_METATYPE(vorta::pesagem::EtapaDestino)

namespace {

// Fixed day used both as the order's slaughter date and as the base record's. The expected
// messages print it as dd/MM/yyyy, so changing it means changing those strings too.
const QDate diaAbate(2026, 3, 10);

// An order of the European Union destination, a carcass of UE origin aged
// 20 to 30 months, matured 30 hours at pH 5.90, with no anomaly: it passes.
EntradaDestino entradaBase()
{
    // Side "1", which ladoDestino maps to A. The ages 20 to 30 lie inside the 12 to 30 of
    // dadosBase. habilitadoUE switches on the EU pH ranges, the origin-pair check and the anomaly
    // check for any destination.
    EntradaDestino e;
    e.id_ordem_producao = 101;
    e.banda = QStringLiteral("1");
    e.id_registro_abate = 1001;
    e.id_carcaca_pesagem = 501;
    e.minimoMesesCronologia = 20;
    e.maximoMesesCronologia = 30;
    e.habilitadoUE = true;
    // Not "R", so the order is not exempt as a reprocess.
    e.operacaoOrdem = QStringLiteral("N");
    e.dataAbateOrdem = diaAbate;
    return e;
}

DadosDestino dadosBase()
{
    // Every requirement flag is on, so each step runs. The limits mirror the UE row of the test
    // database, with pH kept in hundredths: 540 to 580 plain, 540 to 600 matured, 24 hours of
    // maturation, chronology 12 to 30 and traceability model 3.
    DadosDestino d;
    ExigenciasDestino& x = d.exigencias;
    x.data_abate = 1;
    x.ph = 1;
    x.tempo_maturacao = 1;
    x.qtde_tempo_maturacao = 24;
    x.classificado_abate = 1;
    x.modelo_rastreabilidade = 3;
    x.exigencia_cronologia = 1;
    x.mes_minimo_cronologia = 12;
    x.mes_maximo_cronologia = 30;
    x.minimo_ph = 540;
    x.maximo_ph = 580;
    x.minimo_ph_maturado = 540;
    x.maximo_ph_maturado = 600;
    d.id_registro_abate = 1001;
    d.id_carcaca_pesagem = 501;
    RegistroAbateDestino r;
    r.id_registro_abate = 1001;
    r.id_carcaca_pesagem = 501;
    r.id_lote_abate = 1;
    r.data_abate = diaAbate;
    // The missing-pH message prints this sequence as "Sequência: 37".
    r.sequencia_abate = 37;
    r.id_destino_procedencia = 2;
    // The Chile rows read the class of the side being weighed: V on side A, X on side B.
    r.classificacao_chile_a = QStringLiteral("V");
    r.classificacao_chile_b = QStringLiteral("X");
    r.resultado_classificacao = QStringLiteral("EX");
    d.registro = r;
    // One pair letting a UE-origin carcass into the UE destination; its id_destino_procedencia
    // equals the record's 2.
    ParProcedencia p;
    p.sigla_procedencia = QStringLiteral("UE");
    p.descricao_procedencia = QStringLiteral("União Europeia");
    p.sigla_destino = QStringLiteral("UE");
    p.descricao_destino = QStringLiteral("União Europeia");
    p.permitir = 1;
    p.id_destino_procedencia = 2;
    p.id_destino_abate = 2;
    d.pares << p;
    LeituraPH l;
    l.camara = QStringLiteral("C01 - Maturação");
    l.horas = 30;
    l.maturacao = 1;
    // 590 is above the plain maximum 580 but within the matured 600, and 30 hours exceed the 24
    // required. The base passes only because this reading is matured.
    l.valor_ph = 590;
    l.resultado_classificacao = QStringLiteral("EX");
    d.leituras << l;
    return d;
}

} // namespace

// One BancoTeste and one connection serve every slot. Qt runs the private slots in declaration
// order, so the database changes made by earlier slots are visible to later ones.
class TstRegrasDestino : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> m_banco;
    // Opened after the plant is inserted; rotinas runs its failing transaction on it.
    std::unique_ptr<db::Conexao> m_conexao;

    // Reads a single value through the admin connection. The checks here take an invalid QVariant
    // to mean that no row was found.
    QVariant valor(const QString& sql) const { return m_banco->adminValor(sql); }

    // The label row the screen would hold for a stock label.
    std::optional<EtiquetaDestino> etiqueta(qint64 id) const
    {
        // 0 stands for "no label", as the noBanco rows use it.
        if (id == 0)
            return std::nullopt;
        EtiquetaDestino l;
        l.id_lote_entrada = id;
        l.numero_caixa = valor(QStringLiteral("SELECT numero_caixa FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = %1")
                                   .arg(id))
                             .toString();
        // Each flag is true only if its SELECT 1 found a row: the label was made by a planning
        // item, made by a reception item, or quartered. These three facts decide the label
        // exemptions in the decision.
        l.temItemTabelaPcp = valor(QStringLiteral("SELECT 1 FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = %1 "
                                                  "AND id_item_tabela_pcp IS NOT NULL")
                                       .arg(id))
                                 .isValid();
        l.temItemRecepcao = valor(QStringLiteral("SELECT 1 FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = %1 "
                                                 "AND id_item_recepcao_produto IS NOT NULL")
                                      .arg(id))
                                .isValid();
        l.temQuarteio =
            valor(QStringLiteral("SELECT 1 FROM vorta_pcp.quarteio WHERE id_lote_entrada = %1").arg(id)).isValid();
        return l;
    }

private slots:
    void initTestCase()
    {
        // Order 101 reaches destination UE through table 10's item on sales order 100, and order
        // 301 reaches UE and Chile through table 30's two items. Order 201's item has no sales
        // order and table 40 has no item, so orders 201 and 401 reach no destination at all.
        m_banco = std::make_unique<BancoTeste>();
        // D is the orders' slaughter date: yesterday on the server.
        m_banco->admin(QStringLiteral(R"SQL(
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Teste'), (2, 'Outra');
INSERT INTO vorta_pcp.procedencia (id_procedencia, descricao) VALUES (1, 'Abate próprio');
INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES
 (1, '100', 'Traseiro'), (2, 'A-77', 'Retalho especial');
INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) VALUES
 (1, 1, 'Desossa', 'D'), (2, 2, 'Desossa outra', 'D'), (3, 1, 'Tendal', 'D');
INSERT INTO vorta_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (5, 'Destino ativo', 1), (9, 'Destino inativo', 0);
INSERT INTO vorta_pec.destino_abate
  (id_destino_abate, sigla, descricao, mercado_interno, tipo_destino, data_abate, ph, tempo_maturacao,
   quantidade_tempo, classificado_abate, imprime_etiqueta, layout_etiqueta, modelo_rastreabilidade,
   exigencia_cronologia, mes_minino_cronologia, mes_maximo_cronologia, minimo_ph, limite_ph,
   minimo_ph_maturado, limite_ph_maturado) VALUES
 (1, 'MI', 'Mercado Interno', 1, 'D', 0, 0, 0, NULL, 0, 0, NULL, 'N', 0, NULL, NULL, NULL, NULL, NULL, NULL),
 (2, 'UE', 'União Europeia',  0, 'E', 1, 1, 1, 24,   1, 1, 5,    'S', 1, 12, 30, 5.40, 5.80, 5.40, 6.00),
 (3, 'CL', 'Chile',           0, 'E', 0, 1, 0, NULL, 0, 0, 9,    'B', 1, 18, 36, 5.50, 5.90, 5.50, 5.95);
INSERT INTO vorta_pec.destino_abate_procedencia
  (id_destino_abate, id_destino_procedencia, permitir, exige_classificacao_chile, classificacoes_permitidas) VALUES
 (1, 1, 1, 0, NULL), (1, 2, 1, 0, NULL),
 (2, 2, 1, 0, NULL), (2, 1, 0, 0, NULL),
 (3, 2, 1, 1, 'V;U');
INSERT INTO vorta_pec.anomalia (id_anomalia, descricao) VALUES (1, 'Contusão grave'), (2, 'Abscesso'), (3, 'Hematoma');
INSERT INTO vorta_pec.destino_abate_motivo
  (id_destino_abate_motivo, id_destino_abate, id_anomalia, motivo_desclassificacao, desclassifica) VALUES
 (1, 2, 1, 'Contusão grave', 1),
 (2, 1, 2, 'Abscesso', 1),
 (3, 2, 3, 'Hematoma', 0);
INSERT INTO vorta_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate) VALUES (100, 1, 2), (101, 1, 3);
INSERT INTO vorta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, descricao, origem) VALUES
 (10, 1, 1, vorta.sysdate()::date, 'Exportação UE', 'PCP'),
 (20, 1, 1, vorta.sysdate()::date, 'Mercado interno', 'PCP'),
 (30, 1, 1, vorta.sysdate()::date, 'UE e Chile', 'PCP'),
 (40, 1, 1, vorta.sysdate()::date, 'Sem itens', 'PCP'),
 (50, 1, 3, vorta.sysdate()::date, 'Tendal antigo', 'T'),
 (51, 1, 3, vorta.sysdate()::date, 'Tendal', 'T'),
 (52, 1, 3, vorta.sysdate()::date, 'Tendal encerrado', 'T'),
 (53, 2, 2, vorta.sysdate()::date, 'Tendal de outra empresa', 'T');
INSERT INTO vorta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_hora_inicio, data_fim) VALUES
 (50, 'A', vorta.sysdate() - interval '3 hour', NULL),
 (51, 'A', vorta.sysdate() - interval '2 hour', NULL),
 (52, 'A', vorta.sysdate() - interval '5 hour', vorta.sysdate() - interval '1 hour'),
 (53, 'A', vorta.sysdate() - interval '1 hour', NULL);
INSERT INTO vorta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade, id_ordem_venda) VALUES
 (1, 10, 1, 100, 100),
 (2, 20, 1, 100, NULL),
 (3, 30, 1, 100, 100), (4, 30, 1, 100, 101);
INSERT INTO vorta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, data, data_abate,
  sequencial_produto, ignora_leitura_etiqueta, ignora_pesagem_conferencia) VALUES
 (101, 10, 1, 1, vorta.sysdate()::date, vorta.sysdate()::date - 1, 1, 0, 0),
 (102, 10, 1, 1, vorta.sysdate()::date, vorta.sysdate()::date - 1, 2, 0, 1),
 (201, 20, 1, 1, vorta.sysdate()::date, vorta.sysdate()::date - 1, 1, 1, 0),
 (301, 30, 1, 1, vorta.sysdate()::date, vorta.sysdate()::date - 1, 1, 0, 0),
 (401, 40, 1, 1, vorta.sysdate()::date, vorta.sysdate()::date - 1, 1, 0, 0);

INSERT INTO vorta_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, data_abate, sequencia, id_destino_abate) VALUES
 (1, 1, 'AB-1', vorta.sysdate()::date - 1, 11, 2),
 (2, 1, 'AB-2', vorta.sysdate()::date - 1, 12, 2),
 (3, 1, 'AB-3', vorta.sysdate()::date - 1, 13, NULL);
INSERT INTO vorta_pec.lote_abate_desclassificado (id_lote_abate, id_destino_abate) VALUES (2, 2);
INSERT INTO vorta_pec.dia (id_dia, numero_dia) VALUES (1, 7);
INSERT INTO vorta_pec.idade (id_idade, descricao, meses_inicio, meses_fim) VALUES (1, '20 a 30', 20, 30), (2, '24 a 40', 24, 40);
-- Carcasses: 1001 passes UE on side A (side B is of internal-market origin);
-- 1002 too old; 1003 bruised on both sides; 1004 never read in a chamber;
-- 1005 of a lot disqualified for UE; 1006 slaughtered the day before;
-- 1007 23 h 59 min in the chamber, 1008 exactly 24 h; 1009 only reached
-- through a quartered received box; 1010 of Chilean origin; 1011 with an
-- abscess on side B; 1012 of Chile class V on side A and X on side B.
INSERT INTO vorta_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, sequencia_abate, data_abate,
  id_dia, numero_brinco, id_idade, procedencia_final, procedencia_final_b, classificacao_chile_a, classificacao_chile_b,
  resultado_classificacao) VALUES
 (1001, 1, 501, 1, vorta.sysdate()::date - 1, 1, NULL, 1, 2, 1, 'V', 'X', 'EX'),
 (1002, 1, 502, 2, vorta.sysdate()::date - 1, 1, NULL, 2, 2, 2, 'V', 'V', 'EX'),
 (1003, 1, 503, 3, vorta.sysdate()::date - 1, 1, NULL, 1, 2, 2, 'V', 'V', 'EX'),
 (1004, 1, 504, 4, vorta.sysdate()::date - 1, 1, NULL, 1, 2, 2, 'V', 'V', 'EX'),
 (1005, 2, 505, 5, vorta.sysdate()::date - 1, 1, NULL, 1, 2, 2, 'V', 'V', 'EX'),
 (1006, 1, 506, 6, vorta.sysdate()::date - 2, 1, NULL, 1, 2, 2, 'V', 'V', 'EX'),
 (1007, 1, 507, 7, vorta.sysdate()::date - 1, 1, NULL, 1, 2, 2, 'V', 'V', 'EX'),
 (1008, 1, 508, 8, vorta.sysdate()::date - 1, NULL, 'BR-8', 1, 2, 2, 'V', 'V', 'EX'),
 (1009, 3, NULL, 9, vorta.sysdate()::date - 1, 1, NULL, 1, NULL, NULL, 'V', 'V', 'EX'),
 (1010, 1, 510, 10, vorta.sysdate()::date - 1, 1, NULL, 1, 3, 3, 'V', 'V', 'EX'),
 (1011, 1, 511, 11, vorta.sysdate()::date - 1, 1, NULL, 1, 2, 2, 'V', 'V', 'EX'),
 (1012, 1, 512, 12, vorta.sysdate()::date - 1, 1, NULL, 1, 2, 2, 'V', 'X', 'EX');
INSERT INTO vorta_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, id_anomalia, banda) VALUES
 (1, 1003, 1, 'AB'), (2, 1003, 3, 'AB'), (3, 1011, 2, 'B');
INSERT INTO vorta_mat.camara (id_camara, numero_camara, descricao) VALUES (1, 'C01', 'Maturação'), (2, 'C02', 'Resfriamento');
-- Chamber openings: H1 30 h matured; H2 23 h 59 min; H3 exactly 24 h; H4 an
-- older opening of a resfriamento chamber (not matured).
INSERT INTO vorta_pec.historico_abertura_camara
  (id_historico_abertura_camara, id_camara, data_fechamento_camara, data_abertura_camara, maturacao) VALUES
 (1, 1, vorta.sysdate()::date - 2 + time '06:00', vorta.sysdate()::date - 1 + time '12:00', 1),
 (2, 1, vorta.sysdate()::date - 2 + time '06:00', vorta.sysdate()::date - 1 + time '05:59', 1),
 (3, 1, vorta.sysdate()::date - 2 + time '06:00', vorta.sysdate()::date - 1 + time '06:00', 1),
 (4, 2, vorta.sysdate()::date - 3 + time '06:00', vorta.sysdate()::date - 3 + time '08:00', 0);
INSERT INTO vorta_pec.historico_abertura_camara_item
  (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, resultado_classificacao, valor_ph) VALUES
 (1, 1, 1001, 'EX', 5.90), (2, 1, 1002, 'EX', 5.60), (3, 1, 1003, 'EX', 5.60), (5, 1, 1005, 'EX', 5.60),
 (6, 1, 1006, 'EX', 5.60), (7, 2, 1007, 'EX', 5.60), (8, 3, 1008, 'EX', 5.60), (9, 4, 1008, 'EX', 5.60),
 (10, 1, 1010, 'EX', 5.60), (11, 1, 1011, 'EX', 5.60), (12, 1, 1012, 'EX', 5.60);

-- Labels: 7001 an old cancelled box quartered from 1006 and 7002 the box in
-- stock with the same number, quartered from 1001; 7003 a box never
-- quartered; 7004 a box produced by a planning table.
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, cancelado, id_item_tabela_pcp) VALUES
 (7001, 'CX-DUP', 1, 20, 1, NULL), (7002, 'CX-DUP', 1, 20, 0, NULL),
 (7003, 'CX-SOLTA', 1, 20, 0, NULL), (7004, 'CX-PROD', 1, 20, 0, 1);
INSERT INTO vorta_pcp.quarteio (id_quarteio, data_movimentacao, id_registro_abate, banda, tipo_peca, origem, id_lote_entrada) VALUES
 (99, vorta.sysdate(), 1006, 1, 1, 'D', 7001),
 (50, vorta.sysdate(), 1001, 1, 1, 'D', 7002);
-- A traced reception of UE destination: its item's label (made by the
-- database) was quartered from 1009, matured 48 h at pH 5.70.
INSERT INTO vorta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, tipo_recepcao, id_destino_abate) VALUES (900, 1, 'R', 2);
INSERT INTO vorta_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, numero_caixa, peso)
VALUES (9001, 900, 1, 'RECEB-1', 30);
INSERT INTO vorta_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_item_recepcao_produto, id_registro_abate,
  maturacao_sanitaria, valor_ph) VALUES (1, 9001, 1009, 48, 5.70);
INSERT INTO vorta_pcp.quarteio (id_quarteio, data_movimentacao, id_registro_abate, banda, tipo_peca, origem, id_lote_entrada)
SELECT 60, vorta.sysdate(), 1009, 1, 1, 'D', id_lote_entrada FROM vorta_pcp.lote_entrada WHERE id_item_recepcao_produto = 9001;
)SQL"));
        // Taken only after the inserts, once the plant is complete.
        m_conexao = m_banco->conectar();
    }
    void cleanupTestCase()
    {
        // The connection is released before the database it points to.
        m_conexao.reset();
        m_banco.reset();
    }

    // ---- the decision alone -------------------------------------------------

    void decisao_data()
    {
        // A row expects the step that should fail, or Nenhuma, and the presentation the result
        // must carry: font size, whether a dialog and an error sound are asked for, and the
        // regraGancheira flag.
        QTest::addColumn<EntradaDestino>("entrada");
        QTest::addColumn<DadosDestino>("dados");
        QTest::addColumn<EtapaDestino>("etapa");
        QTest::addColumn<int>("fonte");
        QTest::addColumn<bool>("dialogo");
        QTest::addColumn<bool>("som");
        QTest::addColumn<bool>("gancheira");
        QTest::addColumn<QString>("mensagem"); // whole text; empty when it passes

        // The lines of every expected message are joined with a carriage return.
        const QString cr = QStringLiteral("\r");
        // A passing result carries no message, font size 0 and no flag.
        auto passa = [](const char* nome, const EntradaDestino& e, const DadosDestino& d) {
            QTest::newRow(nome) << e << d << EtapaDestino::Nenhuma << 0 << false << false << false << QString();
        };
        // regraGancheira defaults to false; among these rows only the refusal for missing origin
        // pairs sets it.
        auto recusa = [](const char* nome, const EntradaDestino& e, const DadosDestino& d, EtapaDestino etapa,
                         int fonte, bool dialogo, bool som, const QString& msg, bool gancheira = false) {
            QTest::newRow(nome) << e << d << etapa << fonte << dialogo << som << gancheira << msg;
        };

        const EntradaDestino e0 = entradaBase();
        const DadosDestino d0 = dadosBase();
        passa("tudo-atendido", e0, d0);

        // A carcass that fails every step, to show that only the first
        // speaks; exemptions let it through without a word.
        DadosDestino pior = d0;
        // The lot is disqualified and there are no pairs. The record is a day older than the
        // order, there are no readings and a UE motive is present, so every step from Lote to
        // Desclassificacao would fail.
        pior.loteDesclassificado = QStringLiteral("UE");
        pior.pares.clear();
        pior.registro->data_abate = diaAbate.addDays(-1);
        pior.leituras.clear();
        pior.motivos << MotivoDesclassificacao{QStringLiteral("Contusão"), QStringLiteral("UE")};
        EntradaDestino velha = e0;
        // Ages 20 to 40 go past the maximum 30, so chronology fails as well.
        velha.maximoMesesCronologia = 40;
        {
            EntradaDestino e = velha;
            // A reprocess order, movement form "S", a produced box that was never quartered and a
            // received box are each let through silently, however bad the carcass.
            e.operacaoOrdem = QStringLiteral("R");
            passa("isento-reprocesso", e, pior);
            e = velha;
            e.vFormaMovimentacao = QStringLiteral("S");
            passa("isento-movimentacao-S", e, pior);
            e = velha;
            // Made by planning item, no reception item, not quartered: exempt.
            e.etiqueta = EtiquetaDestino{7004, QStringLiteral("CX-PROD"), true, false, false};
            passa("isento-caixa-produzida", e, pior);
            // Made by a reception item: exempt as well.
            e.etiqueta = EtiquetaDestino{7005, QStringLiteral("CX-REC"), false, true, false};
            passa("isento-caixa-recebida", e, pior);
        }
        {
            // Not exempt: a box number of a traceability code, or a box with
            // a quartering row, is checked like a carcass.
            EntradaDestino e = e0;
            // This box number is not exempt even though a planning item made it. The first failing
            // step, the disqualified lot, speaks.
            e.etiqueta = EtiquetaDestino{7006, QStringLiteral("R0000000001001A1"), true, false, false};
            DadosDestino d = d0;
            d.loteDesclassificado = QStringLiteral("UE");
            recusa("caixa-R-nao-isenta", e, d, EtapaDestino::Lote, 18, false, false,
                   QStringLiteral("Operação não permitida!") + cr
                       + QStringLiteral("Esta carcaça pertence a um lote desclassificado para o Mercado de Destino UE!"));
            // A quartering row removes the exemption of a produced box.
            e.etiqueta = EtiquetaDestino{7007, QStringLiteral("CX-9"), true, false, true};
            recusa("caixa-quarteada-nao-isenta", e, d, EtapaDestino::Lote, 18, false, false,
                   QStringLiteral("Operação não permitida!") + cr
                       + QStringLiteral("Esta carcaça pertence a um lote desclassificado para o Mercado de Destino UE!"));
        }
        {
            DadosDestino d = pior;
            // No record on either side stops at the carcass step, the only step with font 16.
            d.id_registro_abate = 0;
            EntradaDestino e = velha;
            e.id_registro_abate = 0;
            recusa("ordem-1-carcaca", e, d, EtapaDestino::Carcaca, 16, true, true,
                   QStringLiteral("A etiqueta lida não foi gerada pela pesagem de Quarteio!") + cr
                       + QStringLiteral("Não é possível obter dados necessários para validação de exigências do destino "
                                        "informado nos Itens da Ordem de Venda desta O.P. !")
                       + cr + QStringLiteral("Esta etiqueta não pode ser lida nesta O.P.!"));
            // With a record present, the disqualified lot is the first failure.
            recusa("ordem-2-lote", velha, pior, EtapaDestino::Lote, 18, false, false,
                   QStringLiteral("Operação não permitida!") + cr
                       + QStringLiteral("Esta carcaça pertence a um lote desclassificado para o Mercado de Destino UE!"));
            // Without the lot, the missing pairs fail next; this is the case that sets
            // regraGancheira.
            d = pior;
            d.loteDesclassificado.clear();
            recusa("ordem-3-procedencia", velha, d, EtapaDestino::Procedencia, 18, false, false,
                   QStringLiteral("Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta "
                                  "Ordem de Produção.")
                       + cr
                       + QStringLiteral("Acesse o cadastro de \"Destino Abate\" e informe as procedências permitidas!!!"),
                   true);
            // Pairs restored, so the day-old record fails the date step.
            d.pares = d0.pares;
            // Formatted as the message formats the carcass's date.
            const QString ontem = diaAbate.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
            recusa("ordem-4-data-abate", velha, d, EtapaDestino::DataAbate, 20, false, true,
                   QStringLiteral("A data de abate da ordem de produção (10/03/2026) não é a mesma do abate da carcaça (")
                       + ontem + QStringLiteral("). ") + cr
                       + QStringLiteral("E o destino informado na Ordem de Venda exige que essas datas sejam iguais.!"));
            // Dates now equal, so the empty reading list fails at pH with the record's date and
            // sequence.
            d.registro->data_abate = diaAbate;
            recusa("ordem-5-ph", velha, d, EtapaDestino::PH, 22, false, true,
                   QStringLiteral("PH não informado para esta Carcaça!") + cr + QStringLiteral("Data Abate: 10/03/2026")
                       + cr + QStringLiteral("Sequência: 37"));
            d.leituras = d0.leituras;
            // 23 hours is below the 24 required.
            d.leituras.first().horas = 23;
            recusa("ordem-6-maturacao", velha, d, EtapaDestino::Maturacao, 20, false, true,
                   QStringLiteral("A quantidade de tempo de maturação - 24 hora(s) -  é maior que o intervalo entre o "
                                  "fechamento e a abertura da câmara (C01 - Maturação) - 23 hora(s) -. ")
                       + cr + QStringLiteral("E o destino informado na Ordem de Venda exige que seja maior ou igual.!!"));
            d.leituras = d0.leituras;
            // Motives are listed in order, joined by " , ". The message names CL, the destination
            // of the last motive.
            d.motivos << MotivoDesclassificacao{QStringLiteral("Abscesso"), QStringLiteral("CL")};
            recusa("ordem-7-desclassificacao", velha, d, EtapaDestino::Desclassificacao, 18, false, false,
                   QStringLiteral("Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino CL")
                       + cr + QStringLiteral("Motivo(s) :Contusão , Abscesso"));
            d.motivos.clear();
            // Only velha's 20 to 40 remains wrong.
            recusa("ordem-8-cronologia", velha, d, EtapaDestino::Cronologia, 18, true, true,
                   QStringLiteral("Esta carcaça possui uma cronologia(20 - 40) não válida para o Destino da Ordem de "
                                  "Venda que prevê Cronologia de \"12 à 30\". ")
                       + cr + QStringLiteral("O destino informado na Ordem de Venda exige que a Cronologia seja válida!!"));
        }
        {
            // No requirement flag: the carcass is not needed; the lot, the
            // origin and, with the EU, the anomalies still count.
            DadosDestino d = d0;
            // A default-built ExigenciasDestino has every flag off, so the decision needs no
            // record and no reading.
            d.exigencias = ExigenciasDestino{};
            d.id_registro_abate = 0;
            d.registro.reset();
            d.leituras.clear();
            EntradaDestino e = e0;
            e.id_registro_abate = 0;
            passa("sem-exigencias-sem-carcaca", e, d);
            // The record comes back because the lot check runs even without requirements.
            d.loteDesclassificado = QStringLiteral("UE");
            d.registro = d0.registro;
            recusa("sem-exigencias-lote", e, d, EtapaDestino::Lote, 18, false, false,
                   QStringLiteral("Operação não permitida!") + cr
                       + QStringLiteral("Esta carcaça pertence a um lote desclassificado para o Mercado de Destino UE!"));
            d.loteDesclassificado.clear();
            // A motive of any destination refuses while habilitadoUE is on.
            d.motivos << MotivoDesclassificacao{QStringLiteral("Abscesso"), QStringLiteral("MI")};
            recusa("sem-exigencias-anomalia-UE", e, d, EtapaDestino::Desclassificacao, 18, false, false,
                   QStringLiteral("Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino MI")
                       + cr + QStringLiteral("Motivo(s) :Abscesso"));
            e.habilitadoUE = false;
            // With habilitadoUE off, the same motive no longer counts.
            passa("sem-exigencias-anomalia-fora-UE", e, d);
        }
        {
            // Origin pairs.
            DadosDestino d = d0;
            d.pares.clear();
            EntradaDestino e = e0;
            e.habilitadoUE = false;
            // No pairs are needed when the order is not EU-enabled.
            passa("sem-par-fora-UE", e, d);
            d.registro.reset();
            d.exigencias.data_abate = 0; // no record: no date to compare
            // With EU on but no record and no pairs, the check still passes, because without a
            // record there is no origin to check.
            passa("sem-registro-sem-origem", e0, d);
            d = d0;
            // permitir 0 refuses an MI-origin carcass for UE. The message quotes both acronyms and
            // descriptions.
            d.pares.first().permitir = 0;
            d.pares.first().sigla_procedencia = QStringLiteral("MI");
            d.pares.first().descricao_procedencia = QStringLiteral("Mercado Interno");
            recusa("par-nao-permite", e0, d, EtapaDestino::Procedencia, 18, false, false,
                   QStringLiteral("O Mercado Destino \"UE\" - União Europeia da O.V. não permite carcaças habilitada "
                                  "para \"MI\" - Mercado Interno"));
            // The same refused pair passes once habilitadoUE is off.
            passa("par-nao-permite-fora-UE", e, d);
            d = d0;
            // A second, Chile pair that demands a class, with the carcass's class marked as not
            // allowed. The message shows only its description.
            ParProcedencia chile = d0.pares.first();
            chile.sigla_destino = QStringLiteral("CL");
            chile.descricao_destino = QStringLiteral("Chile");
            chile.exige_classificacao_chile = 1;
            chile.classificacaoChilePermitida = false;
            d.pares << chile;
            EntradaDestino ladoB = e0;
            ladoB.banda = QStringLiteral("B");
            // Side B reads classificacao_chile_b, "X".
            recusa("chile-lado-B", ladoB, d, EtapaDestino::Procedencia, 18, false, false,
                   QStringLiteral("O Mercado Destino \"Chile\" da O.V. não permite a Classificação Chile \"X\""));
            ladoB.banda = QStringLiteral("1");
            // Side "1" is A and reads "V".
            recusa("chile-lado-A", ladoB, d, EtapaDestino::Procedencia, 18, false, false,
                   QStringLiteral("O Mercado Destino \"Chile\" da O.V. não permite a Classificação Chile \"V\""));
            d.pares.last().classificacaoChilePermitida = true;
            // Once the class is allowed, the pairs accept the carcass.
            passa("chile-permitida", e0, d);
        }
        {
            // Slaughter date.
            EntradaDestino e = e0;
            // An order with no slaughter date gets its own message, whatever the carcass's date.
            e.dataAbateOrdem = QDate();
            recusa("ordem-sem-data-abate", e, d0, EtapaDestino::DataAbate, 20, false, true,
                   QStringLiteral("Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de "
                                  "Produção na Aba \"Lote Matéria-Prima\"."));
            DadosDestino d = d0;
            // A carcass with no date prints empty parentheses in the mismatch message.
            d.registro->data_abate = QDate();
            recusa("carcaca-sem-data-abate", e0, d, EtapaDestino::DataAbate, 20, false, true,
                   QStringLiteral("A data de abate da ordem de produção (10/03/2026) não é a mesma do abate da "
                                  "carcaça (). ")
                       + cr + QStringLiteral("E o destino informado na Ordem de Venda exige que essas datas sejam iguais.!"));
            d = d0;
            d.exigencias.data_abate = 0;
            d.registro->data_abate = diaAbate.addDays(-5);
            // With the flag off, five days apart still passes.
            passa("data-abate-nao-exigida", e0, d);
        }
        {
            // pH with the EU: matured limits for a matured first reading,
            // plain limits otherwise, both ends included, every reading.
            auto comPH = [&](std::initializer_list<std::optional<qint64>> valores, int maturacao) {
                // One reading per value, each copied from the base reading. tempo_maturacao is
                // switched off so the maturation step cannot fail instead.
                DadosDestino d = d0;
                d.leituras.clear();
                for (const auto& v : valores) {
                    LeituraPH l = d0.leituras.first();
                    l.valor_ph = v;
                    l.maturacao = maturacao;
                    d.leituras << l;
                }
                d.exigencias.tempo_maturacao = 0;
                return d;
            };
            auto fora = [&](const QString& ph, const QString& minimo, const QString& maximo) {
                // The pH is printed without trailing zeros: 601 gives 6.01, 600 gives 6, 540 gives
                // 5.4, 590 gives 5.9.
                return QStringLiteral("Esta carcaça não está classificada por PH!") + cr + QStringLiteral("PH Carcaça = ")
                       + ph + cr + QStringLiteral("PH Mercado Destino = ") + minimo + QStringLiteral(" a ") + maximo;
            };
            // 600 equals the matured maximum and passes; 601 is one hundredth over and fails.
            passa("ph-UE-maturada-limite-superior", e0, comPH({600}, 1));
            recusa("ph-UE-maturada-acima", e0, comPH({601}, 1), EtapaDestino::PH, 22, false, true,
                   fora(QStringLiteral("6.01"), QStringLiteral("5.4"), QStringLiteral("6")));
            passa("ph-UE-nao-maturada-limite-inferior", e0, comPH({540}, 0));
            // An unmatured 590 is measured against the plain 540 to 580.
            recusa("ph-UE-nao-maturada-acima", e0, comPH({590}, 0), EtapaDestino::PH, 22, false, true,
                   fora(QStringLiteral("5.9"), QStringLiteral("5.4"), QStringLiteral("5.8")));
            recusa("ph-UE-abaixo", e0, comPH({539}, 0), EtapaDestino::PH, 22, false, true,
                   fora(QStringLiteral("5.39"), QStringLiteral("5.4"), QStringLiteral("5.8")));
            // The first reading passes, but the second, 620, fails and is the one the message
            // names.
            recusa("ph-UE-segunda-leitura-fora", e0, comPH({560, 620}, 1), EtapaDestino::PH, 22, false, true,
                   fora(QStringLiteral("6.2"), QStringLiteral("5.4"), QStringLiteral("6")));
            // A reading with no value fails and prints an empty pH.
            recusa("ph-UE-leitura-sem-valor", e0, comPH({std::nullopt}, 1), EtapaDestino::PH, 22, false, true,
                   fora(QString(), QStringLiteral("5.4"), QStringLiteral("6")));
            // Without the EU: the classification of the first reading by
            // traceability model.
            const QString soEX = QStringLiteral("Esta carcaça não está classificada como \"EX\" - Exportável na "
                                                "Digitação de PH. ")
                                 + cr
                                 + QStringLiteral("E o destino informado na Ordem de Venda exige que o PH seja "
                                                  "verificado.!!");
            const QString exOuNR = QStringLiteral("Esta carcaça não está classificada como \"EX\" ou \"NR\" - "
                                                  "Exportável ou Não Exportável na Digitação de PH. ")
                                   + cr
                                   + QStringLiteral("E o destino informado na Ordem de Venda exige que o PH seja "
                                                    "verificado.!!");
            EntradaDestino e = e0;
            e.habilitadoUE = false;
            // recusa 1 expects the EX-only text and 2 the EX-or-NR text. Model 3 refuses NR and
            // model 2 refuses NE with EX-only, and model 2 accepts EX. Model 1 refuses NE with
            // EX-or-NR and accepts NR. Model 0 accepts anything. These refusals use font 20 with a
            // dialog, unlike the EU range at 22.
            struct Modelo { const char* nome; int modelo; const char* resultado; int recusa; };
            for (const Modelo& m : {Modelo{"modelo-S-NR", 3, "NR", 1}, Modelo{"modelo-B-NE", 2, "NE", 1},
                                    Modelo{"modelo-B-EX", 2, "EX", 0}, Modelo{"modelo-N-NE", 1, "NE", 2},
                                    Modelo{"modelo-N-NR", 1, "NR", 0}, Modelo{"modelo-sem-NE", 0, "NE", 0}}) {
                DadosDestino d = comPH({700}, 1); // out of the EU range: not looked at here
                // The row names pair models 3, 2 and 1 with S, B and N; the exigencias slot loads
                // 'S' as 3.
                d.exigencias.modelo_rastreabilidade = m.modelo;
                d.leituras.first().resultado_classificacao = QString::fromLatin1(m.resultado);
                if (m.recusa == 0)
                    passa(m.nome, e, d);
                else
                    recusa(m.nome, e, d, EtapaDestino::PH, 20, true, true, m.recusa == 1 ? soEX : exOuNR);
            }
        }
        {
            // Maturation on the first reading.
            DadosDestino d = d0;
            // pH is off, so only maturation is judged on the first reading.
            d.exigencias.ph = 0;
            d.leituras.first().horas = 24;
            // 24 equals the required 24: "greater or equal" passes.
            passa("maturacao-exata", e0, d);
            // With no hours, the message counts 0 hours.
            d.leituras.first().horas.reset();
            recusa("maturacao-camara-fechada", e0, d, EtapaDestino::Maturacao, 20, false, true,
                   QStringLiteral("A quantidade de tempo de maturação - 24 hora(s) -  é maior que o intervalo entre o "
                                  "fechamento e a abertura da câmara (C01 - Maturação) - 0 hora(s) -. ")
                       + cr + QStringLiteral("E o destino informado na Ordem de Venda exige que seja maior ou igual.!!"));
            d.leituras.first().maturacao = 0;
            d.leituras.first().horas = 99;
            // An unmatured chamber is refused whatever its hours, with its own text at font 22.
            recusa("maturacao-camara-nao-maturada", e0, d, EtapaDestino::Maturacao, 22, false, true,
                   QStringLiteral("A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação "
                                  "de PH!!"));
            d.exigencias.tempo_maturacao = 0;
            d.leituras.clear();
            d.exigencias.ph = 0;
            // With both flags off, no reading is needed.
            passa("sem-ph-nem-maturacao-sem-leitura", e0, d);
            d.exigencias.tempo_maturacao = 1;
            // Maturation alone still needs a reading; its absence fails at the pH step.
            recusa("so-maturacao-sem-leitura", e0, d, EtapaDestino::PH, 22, false, true,
                   QStringLiteral("PH não informado para esta Carcaça!") + cr + QStringLiteral("Data Abate: 10/03/2026")
                       + cr + QStringLiteral("Sequência: 37"));
        }
        {
            // Chronology: the carcass's range inside the destinations'.
            auto idade = [&](qint64 minimo, qint64 maximo, qint64 destinoMin, qint64 destinoMax) {
                // Returns a base pair with the carcass ages and the destination range replaced.
                DadosDestino d = d0;
                d.exigencias.mes_minimo_cronologia = destinoMin;
                d.exigencias.mes_maximo_cronologia = destinoMax;
                EntradaDestino e = e0;
                e.minimoMesesCronologia = minimo;
                e.maximoMesesCronologia = maximo;
                return std::pair{e, d};
            };
            auto [e1, d1] = idade(20, 30, 12, 30);
            passa("cronologia-20-30-em-12-30", e1, d1);
            auto [e2, d2] = idade(20, 30, 24, 30);
            // 20 is below the destination's minimum 24, so the range is not inside.
            recusa("cronologia-20-30-em-24-30", e2, d2, EtapaDestino::Cronologia, 18, true, true,
                   QStringLiteral("Esta carcaça possui uma cronologia(20 - 30) não válida para o Destino da Ordem de "
                                  "Venda que prevê Cronologia de \"24 à 30\". ")
                       + cr + QStringLiteral("O destino informado na Ordem de Venda exige que a Cronologia seja válida!!"));
            auto [e3, d3] = idade(20, 30, 18, 30);
            // 20 to 30 inside 18 to 30: passes.
            passa("cronologia-combinada-18-30", e3, d3);
            auto [e4, d4] = idade(18, 31, 18, 30);
            // 31 is above the maximum 30.
            recusa("cronologia-acima-do-maximo", e4, d4, EtapaDestino::Cronologia, 18, true, true,
                   QStringLiteral("Esta carcaça possui uma cronologia(18 - 31) não válida para o Destino da Ordem de "
                                  "Venda que prevê Cronologia de \"18 à 30\". ")
                       + cr + QStringLiteral("O destino informado na Ordem de Venda exige que a Cronologia seja válida!!"));
            d4.exigencias.exigencia_cronologia = 0;
            // With exigencia_cronologia off, the same ages pass.
            passa("cronologia-nao-exigida", e4, d4);
        }
    }

    void decisao()
    {
        QFETCH(EntradaDestino, entrada);
        QFETCH(DadosDestino, dados);
        QFETCH(EtapaDestino, etapa);
        QFETCH(int, fonte);
        QFETCH(bool, dialogo);
        QFETCH(bool, som);
        QFETCH(bool, gancheira);
        QFETCH(QString, mensagem);

        const ResultadoDestino r = validarExigenciasDestino(entrada, dados);
        QCOMPARE(r.etapa, etapa);
        // aprovado must be true exactly when no step failed.
        QCOMPARE(r.aprovado, etapa == EtapaDestino::Nenhuma);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.tamanhoFonte, fonte);
        QCOMPARE(r.dialogo, dialogo);
        QCOMPARE(r.somErro, som);
        QCOMPARE(r.regraGancheira, gancheira);
    }

    void lado_data()
    {
        // "1" and "2" map to A and B, letters are kept, and any other text, empty included, comes
        // back unchanged.
        QTest::addColumn<QString>("banda");
        QTest::addColumn<QString>("lado");
        QTest::newRow("1") << "1" << "A";
        QTest::newRow("2") << "2" << "B";
        QTest::newRow("A") << "A" << "A";
        QTest::newRow("B") << "B" << "B";
        QTest::newRow("outro") << "0" << "0";
        QTest::newRow("vazio") << "" << "";
    }
    void lado()
    {
        QFETCH(QString, banda);
        QFETCH(QString, lado);
        QCOMPARE(ladoDestino(banda), lado);
    }

    // ---- through the statements ------------------------------------------

    void noBanco_data()
    {
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<qint64>("registro");
        QTest::addColumn<qint64>("carcaca");
        QTest::addColumn<QString>("banda");
        QTest::addColumn<bool>("ue");
        QTest::addColumn<qint64>("etiqueta"); // stock label id, 0 without; -1 the reception's
        QTest::addColumn<EtapaDestino>("etapa");
        QTest::addColumn<QString>("trecho");  // part of the message
        // The record id the check ended up with, 0 when it found none.
        QTest::addColumn<qint64>("registroFinal");

        auto linha = [](const char* nome, qint64 ordem, qint64 registro, qint64 carcaca, const char* banda, bool ue,
                        qint64 etiqueta, EtapaDestino etapa, const char* trecho, qint64 registroFinal) {
            QTest::newRow(nome) << ordem << registro << carcaca << QString::fromLatin1(banda) << ue << etiqueta << etapa
                                << QString::fromUtf8(trecho) << registroFinal;
        };
        using E = EtapaDestino;
        // 1001 side A has origin 2, pair (2,2) allows it, and its matured 30 h reading at 5.90
        // lies within 5.40 to 6.00.
        linha("UE-passa", 101, 1001, 501, "1", true, 0, E::Nenhuma, "", 1001);
        // Side "2" becomes B, whose procedencia_final_b is 1. Pair (2,1) has permitir 0.
        linha("UE-lado-B-origem-MI", 101, 1001, 501, "2", true, 0, E::Procedencia,
              "O Mercado Destino \"UE\" - União Europeia da O.V. não permite carcaças habilitada para \"MI\"", 1001);
        // Without EU the refused pair is not looked at.
        linha("UE-lado-B-fora-UE", 101, 1001, 501, "B", false, 0, E::Nenhuma, "", 1001);
        // 1002's idade row is 24 to 40, beyond the maximum 30.
        linha("UE-velha", 101, 1002, 502, "1", true, 0, E::Cronologia, "cronologia(24 - 40)", 1002);
        // Both anomalies of 1003 are on band AB. Only Contusão grave is listed, because Hematoma's
        // motive row has desclassifica 0.
        linha("UE-anomalia-ambos-lados", 101, 1003, 503, "2", true, 0, E::Desclassificacao,
              "Destino UE\rMotivo(s) :Contusão grave", 1003);
        // 1004 has no chamber item at all.
        linha("UE-sem-leitura", 101, 1004, 504, "1", true, 0, E::PH, "PH não informado", 1004);
        // Lot 2 is in lote_abate_desclassificado for destination 2.
        linha("UE-lote-desclassificado", 101, 1005, 505, "1", true, 0, E::Lote, "Mercado de Destino UE!", 1005);
        // Slaughtered two days back, while the order's date is yesterday.
        linha("UE-abatida-antes", 101, 1006, 506, "1", true, 0, E::DataAbate, "não é a mesma do abate", 1006);
        // The chamber closed at 06:00 and opened at 05:59 the next day: 23 h 59 min, counted as 23
        // whole hours.
        linha("UE-23h59", 101, 1007, 507, "1", true, 0, E::Maturacao, "- 23 hora(s) -", 1007);
        // The newest closing, exactly 24 h, is read first, so the older unmatured opening does not
        // decide.
        linha("UE-24h-exatas", 101, 1008, 508, "1", true, 0, E::Nenhuma, "", 1008);
        // The carcass through the quartering of the box in stock, not of an
        // older cancelled box with the same number.
        linha("UE-carcaca-pelo-quarteio", 101, 0, 0, "1", true, 7002, E::Nenhuma, "", 1001);
        // 7003 has no quartering, planning item or reception item, so no carcass is found.
        linha("UE-caixa-sem-quarteio", 101, 0, 0, "1", true, 7003, E::Carcaca, "não foi gerada pela pesagem", 0);
        // 7004 came from planning item 1, so it is exempt and no record is looked up.
        linha("UE-caixa-produzida-isenta", 101, 0, 0, "1", true, 7004, E::Nenhuma, "", 0);
        // Received piece: origin from the reception, pH and maturation from
        // the traced item.
        linha("UE-recepcao-rastreada", 101, 0, 0, "1", true, -1, E::Nenhuma, "", 1009);
        // Stock production: the internal market's pairs and motives.
        linha("MI-origem-UE", 201, 1001, 501, "1", true, 0, E::Nenhuma, "", 1001);
        // Order 201 falls back to MI, whose pairs cover origins 1 and 2 only. 1010's origin 3 has
        // no pair.
        linha("MI-origem-Chile-sem-par", 201, 1010, 510, "1", true, 0, E::Procedencia,
              "Não está parametrizado as procedências", 1010);
        // Without EU a missing pair does not refuse.
        linha("MI-origem-Chile-fora-UE", 201, 1010, 510, "1", false, 0, E::Nenhuma, "", 1010);
        // The abscess motive belongs to MI with desclassifica 1, and 1011's history puts it on
        // band B.
        linha("MI-abscesso-lado-B", 201, 1011, 511, "2", true, 0, E::Desclassificacao,
              "Destino MI\rMotivo(s) :Abscesso", 1011);
        // Side A carries no anomaly.
        linha("MI-abscesso-lado-A", 201, 1011, 511, "1", true, 0, E::Nenhuma, "", 1011);
        // 1003's Contusão grave motive exists only for UE, so MI ignores it.
        linha("MI-contusao-so-UE", 201, 1003, 503, "1", true, 0, E::Nenhuma, "", 1003);
        // UE and Chile: ranges combined to 18-30 and pH 5.50-5.95 matured;
        // Chile wants class V or U of UE carcasses.
        linha("UE-CL-passa", 301, 1001, 501, "1", true, 0, E::Nenhuma, "", 1001);
        // 1012's side B class X is not in Chile's 'V;U'.
        linha("UE-CL-classe-X", 301, 1012, 512, "2", true, 0, E::Procedencia,
              "não permite a Classificação Chile \"X\"", 1012);
        // Side A is class V, which Chile allows.
        linha("UE-CL-classe-V", 301, 1012, 512, "1", true, 0, E::Nenhuma, "", 1012);
        // The combined maximum is 30, taken from UE's 30 below Chile's 36.
        linha("UE-CL-24-40", 301, 1002, 502, "1", true, 0, E::Cronologia, "Cronologia de \"18 à 30\"", 1002);
        // A table without items has no destinations, so no accepted origin.
        linha("sem-itens", 401, 1001, 501, "1", true, 0, E::Procedencia, "Não está parametrizado", 1001);
    }

    void noBanco()
    {
        QFETCH(qint64, ordem);
        QFETCH(qint64, registro);
        QFETCH(qint64, carcaca);
        QFETCH(QString, banda);
        QFETCH(bool, ue);
        QFETCH(qint64, etiqueta);
        QFETCH(EtapaDestino, etapa);
        QFETCH(QString, trecho);
        QFETCH(qint64, registroFinal);

        EntradaDestino e;
        e.id_ordem_producao = ordem;
        e.banda = banda;
        e.id_registro_abate = registro;
        e.id_carcaca_pesagem = carcaca;
        e.habilitadoUE = ue;
        e.operacaoOrdem = QStringLiteral("N");
        // The order's slaughter date is read back as ISO text and parsed.
        e.dataAbateOrdem = QDate::fromString(
            valor(QStringLiteral("SELECT data_abate FROM vorta_pcp.ordem_producao WHERE id_ordem_producao = %1").arg(ordem))
                .toString(),
            Qt::ISODate);
        // -1 looks up the label the database made for reception item 9001.
        const qint64 id = etiqueta == -1
            ? valor(QStringLiteral("SELECT id_lote_entrada FROM vorta_pcp.lote_entrada WHERE id_item_recepcao_produto = 9001"))
                  .toLongLong()
            : etiqueta;
        e.etiqueta = this->etiqueta(id);
        if (registro != 0) {
            // Ages come from the record's idade row as "min,max" and are split on the comma.
            const QString idades = valor(QStringLiteral("SELECT i.meses_inicio || ',' || i.meses_fim FROM "
                                                        "vorta_pec.registro_abate r JOIN vorta_pec.idade i ON "
                                                        "i.id_idade = r.id_idade WHERE r.id_registro_abate = %1")
                                             .arg(registro))
                                       .toString();
            e.minimoMesesCronologia = idades.section(QLatin1Char(','), 0, 0).toLongLong();
            e.maximoMesesCronologia = idades.section(QLatin1Char(','), 1, 1).toLongLong();
        } else {
            e.minimoMesesCronologia = 20; // the age the reading takes from the traced piece's record
            e.maximoMesesCronologia = 30;
        }

        // "Data_Base" is the connection name the shown db calls also use.
        const ResultadoDestino r = verificarDestino(QStringLiteral("Data_Base"), e);
        QCOMPARE(r.etapa, etapa);
        // An empty trecho is contained in any message, so passing rows check only the step.
        QVERIFY2(r.mensagem.contains(trecho), qPrintable(r.mensagem));
        QCOMPARE(r.id_registro_abate, registroFinal);
    }

    // The requirement row: flags, the narrowest combined ranges, the layout
    // and its own active flag, the null replacements without destinations.
    void exigencias()
    {
        // Order 101 reaches only UE, so UE's flags, layout 5 with its active flag and 24 hours
        // load unchanged.
        const ExigenciasDestino ue = carregarExigenciasDestino(101);
        QCOMPARE(ue.data_abate, 1);
        QCOMPARE(ue.imprime_etiqueta, 1);
        QCOMPARE(ue.layout, std::optional<qint64>(5));
        QCOMPARE(ue.ativo, 1);
        QCOMPARE(ue.qtde_tempo_maturacao, qint64(24));
        QCOMPARE(ue.modelo_rastreabilidade, 3);
        // ordem_exportacao is 1 for order 101 with one export-type destination, 2 for order 301
        // with two, and 0 for order 201 with none.
        QCOMPARE(ue.ordem_exportacao, qint64(1));

        const ExigenciasDestino ambos = carregarExigenciasDestino(301);
        // Narrowest combination: the minimum is the larger 18 of 12 and 18, the maximum the
        // smaller 30 of 30 and 36.
        QCOMPARE(ambos.mes_minimo_cronologia, qint64(18));
        QCOMPARE(ambos.mes_maximo_cronologia, qint64(30));
        // pH 5.50 is the larger minimum; 5.80 is the smaller of 5.80 and 5.90. Matured, 5.95 is
        // the smaller of 6.00 and 5.95.
        QCOMPARE(ambos.minimo_ph, qint64(550));
        QCOMPARE(ambos.maximo_ph, qint64(580));
        QCOMPARE(ambos.minimo_ph_maturado, qint64(550));
        QCOMPARE(ambos.maximo_ph_maturado, qint64(595));
        QCOMPARE(ambos.ordem_exportacao, qint64(2));
        // The chosen layout is the highest id (9, inactive): its own flag
        // counts, not the active flag of the other destination's layout.
        QCOMPARE(ambos.layout, std::optional<qint64>(9));
        QCOMPARE(ambos.ativo, 0);

        const ExigenciasDestino nenhum = carregarExigenciasDestino(201);
        // With no destination nothing demands a carcass, and the date and count get their null
        // replacements.
        QCOMPARE(nenhum.exigeCarcaca(), false);
        QCOMPARE(nenhum.layout, std::optional<qint64>());
        QCOMPARE(nenhum.ativo, 0);
        QCOMPARE(nenhum.data_abate_op, QDate(1900, 1, 1));
        QCOMPARE(nenhum.ordem_exportacao, qint64(0));
    }

    // The carcass record's label columns and the origin by side and source.
    void registroAbate()
    {
        // Found by carcass 501. Origin 2 is procedencia_final for side A; the day, ages, lot
        // number and lot sequence come from the dia, idade and lote_abate rows.
        const auto a = carregarRegistroAbate(501, std::nullopt, QStringLiteral("A"));
        QVERIFY(a);
        QCOMPARE(a->id_registro_abate, qint64(1001));
        QCOMPARE(a->id_destino_procedencia, std::optional<qint64>(2));
        QCOMPARE(a->lote_etiqueta, QStringLiteral(" 0001"));
        QCOMPARE(a->dia, QStringLiteral("7"));
        QCOMPARE(a->idade_minima, qint64(20));
        QCOMPARE(a->idade_maxima, qint64(30));
        QCOMPARE(a->numero_lote, QStringLiteral("AB-1"));
        QCOMPARE(a->sequencia, std::optional<qint64>(11));
        // Side B takes procedencia_final_b, 1.
        QCOMPARE(carregarRegistroAbate(501, std::nullopt, QStringLiteral("B"))->id_destino_procedencia,
                 std::optional<qint64>(1));
        // An empty side reads as A.
        QCOMPARE(carregarRegistroAbate(501, std::nullopt, QString())->id_destino_procedencia,
                 std::optional<qint64>(2));
        // No day: the ear tag.
        QCOMPARE(carregarRegistroAbate(508, std::nullopt, QStringLiteral("A"))->dia, QStringLiteral("BR-8"));
        // Through the quartering of a received box: the reception's destination.
        const qint64 recebida =
            valor(QStringLiteral("SELECT id_lote_entrada FROM vorta_pcp.lote_entrada WHERE id_item_recepcao_produto = 9001"))
                .toLongLong();
        // With no carcass id, the label's quartering 60 leads to 1009. Its lot has no destination,
        // so the origin is reception 900's destination 2.
        const auto r = carregarRegistroAbate(0, recebida, QStringLiteral("A"));
        QVERIFY(r);
        QCOMPARE(r->id_registro_abate, qint64(1009));
        QCOMPARE(r->id_destino_procedencia, std::optional<qint64>(2));
        // No carcass and no label find nothing, and neither does an unknown carcass with an
        // unquartered label.
        QVERIFY(!carregarRegistroAbate(0, std::nullopt, QStringLiteral("A")));
        QVERIFY(!carregarRegistroAbate(999, 7003, QStringLiteral("A")));
    }

    // Chamber readings, newest closing first, then the traced reception.
    void leiturasPH()
    {
        // Openings 3 and 4 both hold 1008. Opening 3 closed two days back and opening 4 three days
        // back, so opening 3 comes first.
        const QList<LeituraPH> l = carregarLeiturasPH(1008);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].horas, std::optional<qint64>(24));
        QCOMPARE(l[0].maturacao, 1);
        // The chamber text is its number, " - " and its description.
        QCOMPARE(l[0].camara, QStringLiteral("C01 - Maturação"));
        QCOMPARE(l[0].valor_ph, std::optional<qint64>(560));
        QCOMPARE(l[1].maturacao, 0);
        // 1009 has no chamber item. Its single reading comes from the traced reception item: 48
        // hours, matured, pH 5.70 as 570, and no chamber name.
        const QList<LeituraPH> r = carregarLeiturasPH(1009);
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].horas, std::optional<qint64>(48));
        QCOMPARE(r[0].maturacao, 1);
        QCOMPARE(r[0].valor_ph, std::optional<qint64>(570));
        QVERIFY(r[0].camara.isEmpty());
        QVERIFY(carregarLeiturasPH(1004).isEmpty());
    }

    void loteDesclassificado()
    {
        // Lot 2 is disqualified for destination 2, which order 101 reaches.
        QCOMPARE(loteDesclassificadoDestino(2, 101), QStringLiteral("UE"));
        QCOMPARE(loteDesclassificadoDestino(2, 201), QString()); // not for the internal market
        // Lot 1 is disqualified for nothing.
        QCOMPARE(loteDesclassificadoDestino(1, 101), QString());
    }

    // The highest active tendal table of the company; ended periods and
    // other companies do not count.
    void ordemTendal()
    {
        const ResultadoOrdemTendal r = existeOrdemTendalAtiva(1);
        QVERIFY(r.existe);
        QCOMPARE(r.id_tabela_pcp_tendal, qint64(51));
        QVERIFY(r.mensagem.isEmpty());
        // Company 3 has no table, so the result carries the message with the company number, font
        // 27 and sound.
        const ResultadoOrdemTendal s = existeOrdemTendalAtiva(3);
        QVERIFY(!s.existe);
        QCOMPARE(s.id_tabela_pcp_tendal, qint64(0));
        QCOMPARE(s.mensagem, QStringLiteral("Não é possível iniciar/estornar a pesagem! \rNão existe Ordem de Produção "
                                            "Tendal ativa  para a empresa 3 !"));
        QCOMPARE(s.tamanhoFonte, 27);
        QVERIFY(s.somErro);
    }

    void traducao()
    {
        QTranslator es;
        QVERIFY(es.load(QStringLiteral(":/i18n/destino_es.qm")));
        // The translator is installed only around the call. The message is translated while it is
        // built, so removing it afterwards does not change r.
        QCoreApplication::installTranslator(&es);
        const ResultadoOrdemTendal r = existeOrdemTendalAtiva(3);
        QCoreApplication::removeTranslator(&es);
        QCOMPARE(r.mensagem, QStringLiteral("¡No es posible iniciar/revertir el pesaje! \rNo existe Orden de Producción "
                                            "Tendal activa  para la empresa 3 !"));
    }

    // The order's flags for the product; codes that are not numbers too.
    void flagsFormaEntrada()
    {
        // The non-numeric code A-77 matches product 2, whose order 102 on table 10 ignores the
        // check weighing.
        FlagsFormaEntrada f = carregarFlagsFormaEntrada(10, QStringLiteral("A-77"));
        QCOMPARE(f.ignora_pesagem_conferencia, 1);
        QCOMPARE(f.ignora_leitura_etiqueta, 0);
        // Product 100 on table 20 is order 201, which ignores label reading.
        f = carregarFlagsFormaEntrada(20, QStringLiteral("100"));
        QCOMPARE(f.ignora_leitura_etiqueta, 1);
        // No matching order gives both flags 0.
        f = carregarFlagsFormaEntrada(10, QStringLiteral("999"));
        QCOMPARE(f.ignora_pesagem_conferencia, 0);
        QCOMPARE(f.ignora_leitura_etiqueta, 0);
    }

    void formaEntrada_data()
    {
        QTest::addColumn<int>("ignoraLeitura");
        QTest::addColumn<int>("ignoraPesagem");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<bool>("prix");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("botao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("automatica");
        using A = AcaoPesagemAutomatica;
        // Both steps active: mode 3 with the reader button and the waiting message; prix does not
        // change this case.
        QTest::newRow("leitor-balanca") << 0 << 0 << "P" << false << 3 << true << "Aguardando Pesagem" << int(A::Habilitar);
        QTest::newRow("leitor-balanca-prix") << 0 << 0 << "P" << true << 3 << true << "Aguardando Pesagem" << int(A::Habilitar);
        // Weighing ignored: mode 2. prix turns the automatic action from MarcarEDesabilitar into
        // Nada.
        QTest::newRow("leitor") << 0 << 1 << "P" << false << 2 << true << "" << int(A::MarcarEDesabilitar);
        QTest::newRow("leitor-prix") << 0 << 1 << "P" << true << 2 << true << "" << int(A::Nada);
        // Reading ignored: mode 0 without the button. Movement "S" behaves the same even with both
        // flags 0.
        QTest::newRow("ignora-leitura") << 1 << 0 << "P" << false << 0 << false << "" << int(A::HabilitarEMarcar);
        QTest::newRow("ignora-leitura-prix") << 1 << 1 << "P" << true << 0 << false << "" << int(A::Nada);
        QTest::newRow("movimentacao-S") << 0 << 0 << "S" << false << 0 << false << "" << int(A::HabilitarEMarcar);
    }
    void formaEntrada()
    {
        QFETCH(int, ignoraLeitura);
        QFETCH(int, ignoraPesagem);
        QFETCH(QString, forma);
        QFETCH(bool, prix);
        QFETCH(int, modo);
        QFETCH(bool, botao);
        QFETCH(QString, mensagem);
        QFETCH(int, automatica);
        // The braces take ignoraPesagem before ignoraLeitura, the reverse of the column order.
        const FormaEntradaOrdem f = decidirFormaEntradaOrdem(FlagsFormaEntrada{ignoraPesagem, ignoraLeitura}, forma, prix);
        QCOMPARE(f.modo, modo);
        QCOMPARE(f.mostrarBotaoLeitor, botao);
        QCOMPARE(f.lblMensagem, mensagem);
        QCOMPARE(int(f.pesagemAutomatica), automatica);
    }

    // Pallets and box numbers: dismantling empties the pallet once and keeps
    // its first date; new box numbers follow the company's format and the
    // line's plant code; the reception item made its own label.
    void palletsENumeros()
    {
        m_banco->admin(QStringLiteral(R"SQL(
INSERT INTO vorta_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, imprime_empresa) VALUES (1, '000000', 1);
UPDATE vorta_pcp.linha_producao SET codigo_fabrica = 7 WHERE id_linha_producao = 1;
INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa) VALUES (1, 1);
UPDATE vorta_pcp.lote_entrada SET id_pallet = 1 WHERE id_lote_entrada IN (7003, 7004);
SELECT setval('vorta_pcp.sq_numero_caixa', 41);
)SQL"));
        db::executarBloco(QStringLiteral("Data_Base"), {{QStringLiteral("SELECT pkg_pallet.desmontar_pallet(1, 1)")}});
        // Dismantling leaves no label on the pallet.
        QVERIFY(!valor(QStringLiteral("SELECT 1 FROM vorta_pcp.lote_entrada WHERE id_pallet = 1")).isValid());
        const QString quando =
            valor(QStringLiteral("SELECT data_desmontagem FROM vorta_pcp.pallet WHERE id_pallet = 1")).toString();
        QVERIFY(!quando.isEmpty());
        // moverRelogio(60) runs before the second dismantling, so a rewritten date would differ
        // from the first.
        m_banco->moverRelogio(60);
        db::executarBloco(QStringLiteral("Data_Base"), {{QStringLiteral("SELECT pkg_pallet.desmontar_pallet(1, 1)")}});
        QCOMPARE(valor(QStringLiteral("SELECT data_desmontagem FROM vorta_pcp.pallet WHERE id_pallet = 1")).toString(), quando);
        // Pallet 2 does not exist, so the call raises ErroBanco.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, db::executarBloco(QStringLiteral("Data_Base"),
            {{QStringLiteral("SELECT pkg_pallet.desmontar_pallet(2, 1)")}}));

        // 42 under the six-digit format gives 000042, followed by the plant code 7 as 007.
        QCOMPARE(valor(QStringLiteral("SELECT pkg_lote_entrada.gera_numero_caixa(1)")).toString(), QStringLiteral("000042007"));
        // The reception numbering takes the next value, 43, with no plant code.
        QCOMPARE(valor(QStringLiteral("SELECT pkg_item_recepcao_produto.gera_numero_caixa(1)")).toString(),
                 QStringLiteral("000043"));
        // The label made for reception item 9001 kept the item's box number and its weight with
        // three decimals.
        QCOMPARE(valor(QStringLiteral("SELECT numero_caixa || '/' || peso FROM vorta_pcp.lote_entrada "
                                      "WHERE id_item_recepcao_produto = 9001"))
                     .toString(),
                 QStringLiteral("RECEB-1/30.000"));
    }

    // What the stand-ins leave in the rows: a movement with its weighing,
    // checked at commit; the piece flag set and cleared by the quartering
    // routines; the capote record.
    void rotinas()
    {
        // Product 1 gets capote and packaging weights. Weighing 1 belongs to order 101, quartering
        // 70 is record 1004's side 2, and quartering 71 has no record.
        m_banco->admin(QStringLiteral(R"SQL(
UPDATE vorta_ven.produto SET capote = 1, embalagem_individual = 0.150, embalagem_coletiva = 0.800 WHERE sequencial_produto = 1;
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto, data_movimento)
VALUES (1, 101, 1, 20.5, 1, vorta.sysdate());
INSERT INTO vorta_pcp.quarteio (id_quarteio, data_movimentacao, id_registro_abate, banda, tipo_peca, origem) VALUES
 (70, vorta.sysdate(), 1004, 2, 3, 'D'), (71, vorta.sysdate(), NULL, NULL, NULL, 'D');
)SQL"));
        // A quartering without a slaughter record (mode "Balança") marks
        // nothing; one of another side is refused.
        db::executarBloco(QStringLiteral("Data_Base"),
                          {{QStringLiteral("SELECT pkg_quarteio.gerar_quarteio_automatico(NULL, NULL, 71, 1)")}});
        // Quartering 70 is side 2, so asking for side 1 is refused.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, db::executarBloco(QStringLiteral("Data_Base"),
            {{QStringLiteral("SELECT pkg_quarteio.gerar_quarteio_automatico(1004, 1, 70, 1)")}}));
        // Three calls in one block: the matching quartering, the capote record of weighing 1 and a
        // movement for box CX-SOLTA.
        db::executarBloco(QStringLiteral("Data_Base"),
                          {{QStringLiteral("SELECT pkg_quarteio.gerar_quarteio_automatico(1004, 2, 70, 1)")},
                           {QStringLiteral("SELECT pkg_pesagem_desossa.inserir_registro_capote(1)")},
                           {QStringLiteral("SELECT pkg_lote_entrada.incluir_conta_corrente(vorta.sysdate(), 'SPD', 7003, "
                                           "20.5, 1, 'SAI', 'CX-SOLTA', 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 'S', NULL, 1)")}});
        // The matching quartering set record 1004's b3 flag.
        QCOMPARE(valor(QStringLiteral("SELECT b3 FROM vorta_pec.registro_abate WHERE id_registro_abate = 1004")).toInt(), 1);
        QCOMPARE(valor(QStringLiteral("SELECT peso FROM vorta_pec.pesagem_desossa_capote WHERE id_pesagem_desossa = 1"))
                     .toString(),
                 QStringLiteral("20.500"));
        // The movement row is tied to weighing 1: operation S, quantity 20.500, history CX-SOLTA.
        QCOMPARE(valor(QStringLiteral("SELECT operacao || quantidade || historico FROM vorta_ven.conta_corrente_produto "
                                      "WHERE id_pesagem_desossa = 1"))
                     .toString(),
                 QStringLiteral("S20.500CX-SOLTA"));
        // 1.250 equals three times the individual packaging 0.150 plus the collective 0.800.
        QCOMPARE(valor(QStringLiteral("SELECT vorta_ven.peso_bruto_produto(1, 0, 3, 1)")).toString(),
                 QStringLiteral("1.250"));

        db::executarBloco(QStringLiteral("Data_Base"),
                          {{QStringLiteral("SELECT pkg_quarteio.estornar_quarteio_automatico(1004, 2, 70)")}});
        // The reversal clears b3 again.
        QCOMPARE(valor(QStringLiteral("SELECT b3 FROM vorta_pec.registro_abate WHERE id_registro_abate = 1004")).toInt(), 0);
        // Stamps who reversed quartering 70 and when; "t" is PostgreSQL's boolean text for true.
        QCOMPARE(valor(QStringLiteral("SELECT usuario_estorno IS NOT NULL AND data_estorno IS NOT NULL "
                                      "FROM vorta_pcp.quarteio WHERE id_quarteio = 70"))
                     .toString(),
                 QStringLiteral("t"));

        // A weighing deleted before its movement fails when its transaction
        // ends, and leaves both rows.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, db::emTransacao(*m_conexao, [] {
            db::Query q;
            q.setSql(QStringLiteral("DELETE FROM vorta_pec.pesagem_desossa WHERE id_pesagem_desossa = 1"));
            q.execSql();
        }));
        // The failed transaction left weighing 1 in place.
        QVERIFY(valor(QStringLiteral("SELECT 1 FROM vorta_pec.pesagem_desossa WHERE id_pesagem_desossa = 1")).isValid());
    }
};

QTEST_MAIN(TstRegrasDestino)
#include "tst_regras_destino.moc"
