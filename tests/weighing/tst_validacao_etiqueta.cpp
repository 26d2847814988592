// Reading a label against the database: one table of fixture labels, each
// breaking one check of the box/piece path, the box label, the traceability
// label or the order look-up, read through the entry the screen calls. Every
// row checks the operator's text, its font size, the error sounds heard and
// the clean-up, and that nothing was written. A few rows are the same fault
// with its switch off, which must be accepted.
//
// Then the data an accepted box label and an accepted traceability label
// hand to the screen.

#include "BancoTeste.h"
#include "PlantaPesagem.h"
#include "Query.h"
#include "ValidacaoEtiqueta.h"

#include <QTest>

using namespace vorta;
using namespace vorta::pesagem;
using vorta::teste::BancoTeste;

// Registers the two types with Qt's meta-type system so QTest::addColumn and QFETCH can carry them
// as data-table cells; without it the fatos and limpeza columns would not compile.
Q_DECLARE_METATYPE(vorta::pesagem::FatosLeitura)
Q_DECLARE_METATYPE(vorta::pesagem::LimpezaRecusa)

namespace {

// Stock rooms of company 1 (production, quality control) and of company 2;
// a six-digit box layout; box 100001 (id 11): product 100, 20 kg, one
// piece, valid ten days, in production; a second raw-material table 50 of
// product 100 on the same line; both tables started.
const char* const kBase = R"SQL(
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Outra empresa');
INSERT INTO vorta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, devolucao) VALUES
 (1, 1, 'Produção', 0), (2, 1, 'Qualidade', 1), (3, 2, 'Produção da outra', 0);
INSERT INTO vorta_ven.parametros (codigo_empresa, almoxarifado_devolucao) VALUES (1, 2);
INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) VALUES (1, 'Caixa', 6);
INSERT INTO vorta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras,
  coluna_relacionada, posicao, qtd_digitos) VALUES (1, 1, 'NUMERO_CAIXA', 1, 6);
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, codigo_almoxarifado,
  id_endereco_almoxarifado, quantidade, data_validade)
VALUES (11, '100001', 1, 20, 1, NULL, 1, vorta.sysdate()::date + 10);
INSERT INTO vorta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, descricao,
  id_familia, operacao, origem, situacao) VALUES (50, 1, 1, vorta.sysdate()::date, 'Segundo', 1, 'N', 'PCP', 'I');
INSERT INTO vorta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, data,
  sequencial_produto, quantidade, codigo_unidade_medida) VALUES (501, 50, 1, 1, vorta.sysdate()::date, 1, 100, 'KG');
INSERT INTO vorta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_hora_inicio) VALUES
 (10, 'A', vorta.sysdate() - interval '1 hour'), (50, 'A', vorta.sysdate() - interval '1 hour');
INSERT INTO vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, data_abate, id_especie)
VALUES (1234567890123, 501, vorta.sysdate()::date, 1);
)SQL";

// Everything a read could write to.
const char* const kImpressao = R"SQL(
SELECT md5(coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.lote_entrada t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pec.pesagem_desossa t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.quarteio t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pcp.pallet t), '')
        || coalesce((SELECT string_agg(t::text, '|' ORDER BY t::text) FROM vorta_pec.registro_abate t), ''))
)SQL";

// Caixa: the box/piece path of a code; EtiquetaCaixa: the box label step
// alone, as racks and pallets run it for each box.
// Procedencia: the origin check of box 100001 as a new code starts
// (carcass 0, the label's own row); DataAbate: the slaughter date of box
// 100001 before a confirmation.
// Revalidacao: the confirm-time re-validation of a pallet's box.
enum Entrada { Caixa, EtiquetaCaixa, Rastreabilidade, LocalizarOrdem, Procedencia, DataAbate, Revalidacao };

// Mode Leitor, stock version 1, the raw-material line 101 (table 10,
// product 100) selected with product 100 typed.
FatosLeitura fatos(int modo = ModoLeitor)
{
    // Every field below is a default that the rows change one at a time through com, so each row
    // differs from this baseline only in the fact it is testing.
    FatosLeitura f;
    f.codigoEmpresa = 1;
    f.idLinhaProducao = 1;
    f.versaoControleEstoque = 1;
    // Six is one below the seven pieces that the "too many pieces" row puts on box 11.
    f.pecasMaximaGancheira = 6;
    f.idTabelaPcp = 10;
    f.operacao = QStringLiteral("N");
    // The fixtures date their rows with vorta.sysdate(), so the rows that compare dates rely on
    // the database and this process agreeing on today.
    f.dataOrdem = QDate::currentDate();
    // The "other SIF" text reports 101 as the raw-material lot and 10 as the order, matching these
    // two fields.
    f.idOrdemProducao = 101;
    f.idTabelaPcpLinha = 10;
    f.codigoProdutoLinha = QStringLiteral("100");
    // The typed product matches box 11's product 100; the "other product" rows move the box to
    // sequence 3 to break this match.
    f.produtoInformado = QStringLiteral("100");
    f.modoEntrada = modo;
    return f;
}

// Copies the default facts for the given mode, lets the lambda change one or two fields, and
// returns the copy by value. This keeps each data row to a single line of adjustments.
template <typename F>
FatosLeitura com(F ajuste, int modo = ModoLeitor)
{
    FatosLeitura f = fatos(modo);
    ajuste(f);
    return f;
}

// Formats today shifted by dias as dd/MM/yyyy, the form the refusal texts embed. For example,
// hoje(-1) is yesterday, which matches the fixtures' vorta.sysdate()::date - 1.
QString hoje(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Each test function, and each data row of recusas, gets a fresh database from novoBanco that
// cleanup throws away, so no row sees another row's fixture.
class TstValidacaoEtiqueta : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> m_banco;
    // Declared after m_banco so that destruction also drops it first; every reset below follows
    // the same order, and the connection never outlives the database it was opened on.
    std::unique_ptr<db::Conexao> m_conexao;

    // Layers the data in a fixed order: the plant schema, then kBase, then the row's own SQL.
    // Because the row's SQL runs last, it can UPDATE the kBase rows. An empty fixture is skipped.
    void novoBanco(const QString& fixture)
    {
        // Closes the old connection before the old database is replaced by the assignment on the
        // next line.
        m_conexao.reset();
        m_banco = std::make_unique<BancoTeste>();
        m_banco->admin(teste::sqlPlantaPesagem());
        m_banco->admin(QString::fromUtf8(kBase));
        if (!fixture.isEmpty())
            m_banco->admin(fixture);
        // The connection is opened only once all the data is in place.
        m_conexao = m_banco->conectar();
    }

private slots:
    // QTest calls this after every test function and after every data row, so each row starts from
    // an empty slate.
    void cleanup()
    {
        m_conexao.reset();
        m_banco.reset();
    }

    // One row per scenario. When texto is empty, recusas checks only that nothing was refused, so
    // the font, sounds, clean-up and vErro values of an accepted row are placeholders.
    void recusas_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<FatosLeitura>("fatos");
        QTest::addColumn<QString>("texto"); // empty: accepted
        QTest::addColumn<int>("fonte");
        QTest::addColumn<int>("sons");
        QTest::addColumn<LimpezaRecusa>("limpeza");
        QTest::addColumn<bool>("vErro");

        // The same missing box gets a different answer by mode. In reader mode it gets
        // naoLocalizada at font 27 with Curta and vErro false. In scale or manual mode it gets
        // inexistente at font 24 with Rejeicao and vErro true.
        const QString naoLocalizada = QStringLiteral("Etiqueta não localizada no estoque!");
        const QString inexistente = QStringLiteral("Etiqueta Inexistente!");
        // Short local aliases for the LimpezaRecusa enumerators, so each row fits on a few lines.
        const auto R = LimpezaRecusa::Rejeicao;
        const auto C = LimpezaRecusa::Curta;
        const auto M = LimpezaRecusa::Manipulador;
        const auto S = LimpezaRecusa::Sinalizadores;
        // Empty expected text, marking a row that must be accepted.
        const QString nada;

        // The first two rows are the same cancelled box. Only modoEntrada changes, and that alone
        // switches the text, font, clean-up and vErro.
        QTest::newRow("cancelled, reader mode")
            << int(Caixa) << "100001" << "UPDATE vorta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 11"
            << fatos() << naoLocalizada << 27 << 2 << C << false;
        QTest::newRow("cancelled, scale mode")
            << int(Caixa) << "100001" << "UPDATE vorta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 11"
            << fatos(ModoBalanca) << inexistente << 24 << 2 << R << true;
        QTest::newRow("shipped")
            << int(Caixa) << "100001" << "UPDATE vorta_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 11"
            << fatos() << naoLocalizada << 27 << 2 << C << false;
        // Manual mode answers a reserved box the same way scale mode answers a cancelled one.
        QTest::newRow("reserved for a sales order")
            << int(Caixa) << "100001"
            << "UPDATE vorta_pcp.lote_entrada SET id_item_pedido_lote = 5 WHERE id_lote_entrada = 11"
            << fatos(ModoManual) << inexistente << 24 << 2 << R << true;
        // Stock room 3 belongs to company 2, while the facts read for company 1.
        QTest::newRow("other company's stock room")
            << int(Caixa) << "100001"
            << "UPDATE vorta_pcp.lote_entrada SET codigo_almoxarifado = 3 WHERE id_lote_entrada = 11"
            << fatos(ModoBalanca) << inexistente << 24 << 2 << R << true;
        // A cancelled row that shares the number of the live one says
        // nothing about it: neither its rack nor its carcass.
        QTest::newRow("cancelled twin on a rack")
            << int(Caixa) << "100001"
            << "INSERT INTO vorta_pcp.gancheira (id_gancheira) VALUES (7);"
               "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,"
               " codigo_almoxarifado, cancelado, id_gancheira) VALUES (9, '100001', 1, 20, 1, 1, 7)"
            << fatos() << nada << 0 << 0 << R << false;
        // The weighing row points at box 11 and is inserted before the snapshot, so the closing
        // print comparison still holds.
        QTest::newRow("already weighed")
            << int(Caixa) << "100001"
            << "INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
               " sequencial_produto, data_movimento, id_lote_entrada) VALUES (10, 101, 9, 20, 1, vorta.sysdate(), 11)"
            << fatos() << "Etiqueta já lida na Desossa!" << 24 << 2 << R << true;
        // Sets box 11's validity to yesterday; three rows reuse this fixture with different
        // switches.
        const QString vencida = "UPDATE vorta_pcp.lote_entrada SET data_validade = vorta.sysdate()::date - 1"
                                " WHERE id_lote_entrada = 11";
        // The date in the text is yesterday, the validity the fixture set.
        QTest::newRow("expired, line blocks")
            << int(Caixa) << "100001" << vencida << com([](FatosLeitura& f) { f.bloqueiaMateriaPrimaVencida = true; })
            << QStringLiteral("Operação não permitida! Produto com data validade vencida (%1)! Verifique!").arg(hoje(-1))
            << 20 << 2 << C << false;
        // The same expired box with bloqueiaMateriaPrimaVencida left false is accepted.
        QTest::newRow("expired, line does not block") << int(Caixa) << "100001" << vencida << fatos() << nada << 0
                                                      << 0 << R << false;
        // The box-label step alone, reading a pallet in scale mode. The text gains "dentro deste
        // Pallet" and the row takes Rejeicao and vErro true, where the reader-mode Caixa row takes
        // Curta and false.
        QTest::newRow("expired, box label step in a pallet")
            << int(EtiquetaCaixa) << "100001" << vencida << com([](FatosLeitura& f) {
                   f.bloqueiaMateriaPrimaVencida = true;
                   f.lendoPallet = true;
               }, ModoBalanca)
            << QStringLiteral("Operação não permitida! Produto com data validade vencida (%1) dentro deste Pallet! "
                              "Verifique!")
                   .arg(hoje(-1))
            << 20 << 2 << R << true;
        // There are two history rows, one yesterday and one today. The text names sector 3 and
        // reason 4, so the newest entry is the one reported.
        QTest::newRow("blocked with history")
            << int(Caixa) << "100001"
            << "UPDATE vorta_pcp.lote_entrada SET bloqueado = 1 WHERE id_lote_entrada = 11;"
               "INSERT INTO vorta_pcp.historico_bloqueio_lote_entrada (id_historico_bloqueio, id_lote_entrada,"
               " codigo_setor, nome_setor, codigo_motivo, nome_motivo, data) VALUES"
               " (1, 11, 2, 'Expedição', 3, 'Avaria', vorta.sysdate() - interval '1 day'),"
               " (2, 11, 3, 'Qualidade', 4, 'Contaminação', vorta.sysdate())"
            << fatos()
            << "Operação não permitida! Esse produto foi bloqueado pelo Setor: 3-Qualidade! Pelo motivo: "
               "4-Contaminação! Verifique!"
            << 20 << 2 << C << false;
        // With the block flag set but no history rows, the generic blocking text is expected.
        QTest::newRow("blocked without history")
            << int(Caixa) << "100001" << "UPDATE vorta_pcp.lote_entrada SET bloqueado = 1 WHERE id_lote_entrada = 11"
            << fatos()
            << "Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste "
               "Pallet! Verifique!"
            << 20 << 2 << C << false;
        // Stock room 2 is flagged devolucao and is company 1's almoxarifado_devolucao in
        // vorta_ven.parametros; the text quotes its descricao, "Qualidade".
        QTest::newRow("quality-control stock room")
            << int(Caixa) << "100001"
            << "UPDATE vorta_pcp.lote_entrada SET codigo_almoxarifado = 2 WHERE id_lote_entrada = 11" << fatos()
            << "Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"Qualidade\".\n É Necessário "
               "Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!"
            << 18 << 2 << C << false;
        // A DEV movement that is not yet released. This is one of the rows with a single sound and
        // the Manipulador clean-up.
        QTest::newRow("open devolution")
            << int(Caixa) << "100001"
            << "UPDATE vorta_pcp.lote_entrada SET especie_movimento = 'DEV', liberado = 0 WHERE id_lote_entrada = 11"
            << fatos()
            << "Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se em aberto! É "
               "necessário concluir a Devolução para efetuar a saida desta etiqueta!"
            << 20 << 1 << M << true;
        // Creates rack 7 and hangs box 11 on it; three rows reuse this fixture.
        const QString naGancheira = "INSERT INTO vorta_pcp.gancheira (id_gancheira) VALUES (7);"
                                    "UPDATE vorta_pcp.lote_entrada SET id_gancheira = 7 WHERE id_lote_entrada = 11";
        // The text names the rack the box hangs on, 7.
        QTest::newRow("on a rack") << int(Caixa) << "100001" << naGancheira << fatos()
                                   << "Operação não permitida.\n A Etiqueta lida pertence à Gancheira 7 !" << 24 << 2
                                   << R << true;
        // The same rack, while the rack itself is being read: lendoGancheira makes the box
        // acceptable.
        QTest::newRow("on the rack being read")
            << int(Caixa) << "100001" << naGancheira << com([](FatosLeitura& f) { f.lendoGancheira = true; }) << nada
            << 0 << 0 << R << false;
        // The order carries SIF 1234 and the box carries SIF 999; the text quotes both and the
        // Sinalizadores clean-up is expected.
        QTest::newRow("other SIF")
            << int(Caixa) << "100001"
            << "UPDATE vorta_pcp.ordem_producao SET sif = '1234' WHERE id_ordem_producao = 101;"
               "UPDATE vorta_pcp.lote_entrada SET codigo_sif = '999' WHERE id_lote_entrada = 11"
            << fatos()
            << "Não é permitido gravar o SIF 999!\nO lote de Matéria-Prima 101, da Ordem de Produção 10 pertence ao "
               "SIF 1234!"
            << 25 << 2 << S << true;
        // Moves box 11 to product sequence 3; the expected text names that product as 300 - Ponta.
        const QString outroProduto = "UPDATE vorta_pcp.lote_entrada SET sequencial_produto = 3 WHERE id_lote_entrada = 11";
        // With reclassification off, the product mismatch is refused at font 18.
        QTest::newRow("other product, no reclassification")
            << int(Caixa) << "100001" << outroProduto << fatos()
            << "Etiqueta não pertence ao produto selecionado! Etiqueta do produto 300 - Ponta" << 18 << 2 << C << true;
        // The same mismatch with reclassificaProduto on is accepted.
        QTest::newRow("other product, reclassification")
            << int(Caixa) << "100001" << outroProduto << com([](FatosLeitura& f) { f.reclassificaProduto = true; })
            << nada << 0 << 0 << R << false;
        // The facts name reception 77 while the box has none. The expected text keeps its trailing
        // space and uses font 12.
        QTest::newRow("other reception")
            << int(Caixa) << "100001" << QString() << com([](FatosLeitura& f) { f.idRecepcaoProduto = 77; })
            << "Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( 77) " << 12
            << 2 << R << true;
        // Zero itself is refused, since the check is "less than or equal to zero"; one sound is
        // expected.
        QTest::newRow("weight 0")
            << int(Caixa) << "100001" << "UPDATE vorta_pcp.lote_entrada SET peso = 0 WHERE id_lote_entrada = 11"
            << fatos() << "Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!" << 20 << 1 << S
            << true;
        // The product's apuracao_quantidade_expedida is set to 1 in the same fixture that gives
        // the box seven pieces.
        QTest::newRow("too many pieces")
            << int(Caixa) << "100001"
            << "UPDATE vorta_ven.produto SET apuracao_quantidade_expedida = 1 WHERE sequencial_produto = 1;"
               "UPDATE vorta_pcp.lote_entrada SET quantidade = 7 WHERE id_lote_entrada = 11"
            << fatos()
            << "Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima "
               "Configurada nos Parâmetros da Produção."
            << 20 << 2 << R << true;
        // Five digits against the six-digit box layout, so no layout matches the code.
        QTest::newRow("code of no layout, scale mode")
            << int(Caixa) << "10000" << QString() << fatos(ModoBalanca) << "Código de Barras Inválido!" << 24 << 2
            << R << true;
        QTest::newRow("two active orders")
            << int(LocalizarOrdem) << "100001" << QString()
            << com([](FatosLeitura& f) { f.localizaMateriaPrima = true; })
            << "Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima O.P: 10 - Traseiro, "
               "Matéria-Prima: Traseiro,\nO.P: 50 - Segundo, Matéria-Prima: Traseiro"
            << 20 << 1 << M << true;

        // The confirm-time re-validation leaves out the rack, expiry,
        // blocking and reception checks, and keeps the others.
        QTest::newRow("confirm time: on a rack") << int(Revalidacao) << "100001" << naGancheira << fatos() << nada
                                                 << 0 << 0 << R << false;
        // An expired box with blocking switched on still passes at confirm time.
        QTest::newRow("confirm time: expired")
            << int(Revalidacao) << "100001" << vencida
            << com([](FatosLeitura& f) { f.bloqueiaMateriaPrimaVencida = true; }) << nada << 0 << 0 << R << false;
        // The reception mismatch that is refused at read time passes at confirm time.
        QTest::newRow("confirm time: other reception")
            << int(Revalidacao) << "100001" << QString() << com([](FatosLeitura& f) { f.idRecepcaoProduto = 77; })
            << nada << 0 << 0 << R << false;
        // A weighing recorded after the read is still caught at confirm time, with the same text
        // as at read time.
        QTest::newRow("confirm time: weighed meanwhile")
            << int(Revalidacao) << "100001"
            << "INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
               " sequencial_produto, data_movimento, id_lote_entrada) VALUES (10, 101, 9, 20, 1, vorta.sysdate(), 11)"
            << fatos() << "Etiqueta já lida na Desossa!" << 24 << 2 << R << true;
        // At confirm time a shipped box gets inexistente with Rejeicao and vErro true, even though
        // the facts are reader mode, unlike the read-time "shipped" row.
        QTest::newRow("confirm time: shipped meanwhile")
            << int(Revalidacao) << "100001" << "UPDATE vorta_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 11"
            << fatos() << inexistente << 24 << 2 << R << true;

        // Origins: the carcass of box 100001 through its quartering, of
        // origin UE; the order allows CH, nothing, or UE.
        const QString quarteada =
            "INSERT INTO vorta_pec.destino_abate (id_destino_abate, sigla, descricao) VALUES"
            " (1, 'UE ', 'União Europeia'), (2, 'CH', 'China');"
            "UPDATE vorta_pec.registro_abate SET procedencia_final = 1 WHERE id_registro_abate = 1234567890123;"
            "INSERT INTO vorta_pcp.quarteio (id_quarteio, data_movimentacao, id_registro_abate, banda, tipo_peca,"
            " id_lote_entrada, id_carcaca_pesagem) VALUES (1, vorta.sysdate(), 1234567890123, 1, 1, 11, 501);";
        // The origin check runs only with ativarValidacaoProcedencia on; the last origin row
        // leaves it off.
        const FatosLeitura valida = com([](FatosLeitura& f) { f.ativarValidacaoProcedencia = true; });
        // %1 is filled either with the allowed acronyms or with the "none allowed" sentence. The
        // stored acronym is 'UE ' with a trailing space, yet the text shows "UE".
        const QString erroProcedencia = "Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"UE\" e "
                                        "não está permitida para esta Ordem de Produção! Procedências permitidas: (%1)!";
        // The order allows only origin 2, CH, so the box's UE is refused and CH is listed.
        QTest::newRow("origin not allowed")
            << int(Procedencia) << "100001"
            << quarteada + "INSERT INTO vorta_pcp.ordem_producao_procedencia VALUES (101, 2)" << valida
            << erroProcedencia.arg("CH") << 0 << 0 << S << false;
        // With no rows in ordem_producao_procedencia, the list part is replaced by the "none
        // allowed" sentence.
        QTest::newRow("origin, order allows none")
            << int(Procedencia) << "100001" << quarteada << valida
            << erroProcedencia.arg(
                   "Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.")
            << 0 << 0 << S << false;
        // Allowing origin 1 (UE) accepts the box.
        QTest::newRow("origin allowed")
            << int(Procedencia) << "100001"
            << quarteada + "INSERT INTO vorta_pcp.ordem_producao_procedencia VALUES (101, 1)" << valida << nada
            << 0 << 0 << S << false;
        // Default facts leave the switch off, so the same not-allowed origin passes.
        QTest::newRow("origin, line does not validate")
            << int(Procedencia) << "100001" << quarteada << fatos() << nada << 0 << 0 << S << false;

        // Slaughter date of the box against the order's (today).
        const QString abateOntem = "UPDATE vorta_pcp.lote_entrada SET data_abate = vorta.sysdate()::date - 1"
                                   " WHERE id_lote_entrada = 11;";
        // The order's slaughter date is today, one day after the box's date set by abateOntem.
        const FatosLeitura abateHoje = com([](FatosLeitura& f) { f.dataAbateOrdem = QDate::currentDate(); });
        // The text quotes the box's date, yesterday, at font 15.
        QTest::newRow("slaughter date differs")
            << int(DataAbate) << "100001" << abateOntem << abateHoje
            << QStringLiteral("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!").arg(hoje(-1))
            << 15 << 2 << R << true;
        // The same one-day gap is accepted once the quartering rows of quarteada are added.
        QTest::newRow("slaughter date of a quartered piece")
            << int(DataAbate) << "100001" << abateOntem + quarteada << abateHoje << nada << 0 << 0 << R << false;
        // With data_abate_mercado_destino on and a destination whose data_abate is 0, the gap is
        // accepted.
        QTest::newRow("slaughter date, market does not demand it")
            << int(DataAbate) << "100001"
            << abateOntem
                   + "UPDATE vorta_pcp.parametros SET data_abate_mercado_destino = 1;"
                     "INSERT INTO vorta_pec.destino_abate (id_destino_abate, sigla, descricao, mercado_interno,"
                     " tipo_destino, data_abate) VALUES (3, 'MI', 'Mercado interno', 1, 'D', 0)"
            << abateHoje << nada << 0 << 0 << R << false;

        // Traceability labels, read with the label process in mode Leitor e Balança.
        const auto processo = [](FatosLeitura& f) { f.processoEtiqueta = true; };
        // The traceability baseline: the label process in mode Leitor e Balança.
        const FatosLeitura r3 = com(processo, ModoLeitorBalanca);
        // A weighing in order 101 stored under the traceability code given as %1.
        const QString pesadaComo = "INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao,"
                                   " numero, peso, sequencial_produto, data_movimento, etiqueta_rastreabilidade)"
                                   " VALUES (10, 101, 9, 20, 1, vorta.sysdate(), '%1')";
        // Side A and digit 1 name the same side, so a weighing stored under the letter blocks a
        // read with the digit.
        QTest::newRow("R weighed under the letter, read with the digit")
            << int(Rastreabilidade) << "R123456789012311" << pesadaComo.arg("R1234567890123A1") << r3
            << "Etiqueta já Lida!" << 30 << 2 << R << true;
        // The reverse spelling is caught too.
        QTest::newRow("R weighed under the digit, read with the letter")
            << int(Rastreabilidade) << "R1234567890123A1" << pesadaComo.arg("R123456789012311") << r3
            << "Etiqueta já Lida!" << 30 << 2 << R << true;
        // The replace moves the weighing to order 102, and the same label then reads as new for
        // order 101.
        QTest::newRow("R weighed in another order")
            << int(Rastreabilidade) << "R1234567890123A1"
            << pesadaComo.arg("R123456789012311").replace(", 101, 9", ", 102, 9") << r3 << nada << 0 << 0 << R
            << false;
        // Column b2 marks side B, piece 2 of the record as read, so reading B2 is refused.
        QTest::newRow("R piece already read")
            << int(Rastreabilidade) << "R1234567890123B2"
            << "UPDATE vorta_pec.registro_abate SET b2 = 1 WHERE id_registro_abate = 1234567890123" << r3
            << "A Etiqueta já foi lida!" << 23 << 2 << R << true;
        // Flags for other pieces (a2, b1) do not block B2.
        QTest::newRow("R other piece of the carcass read")
            << int(Rastreabilidade) << "R1234567890123B2"
            << "UPDATE vorta_pec.registro_abate SET a2 = 1, b1 = 1 WHERE id_registro_abate = 1234567890123" << r3
            << nada << 0 << 0 << R << false;
        // The record is taken from the characters between R and the side letter, here
        // 1234567890999, which the fixture does not hold.
        QTest::newRow("R unknown record")
            << int(Rastreabilidade) << "R1234567890999A1" << QString() << r3
            << "Registro Abate (1234567890999) não encontrado!" << 20 << 2 << R << true;
        // The record exists, but it has no carcass weighing.
        QTest::newRow("R without carcass weighing")
            << int(Rastreabilidade) << "R1234567890123A1"
            << "UPDATE vorta_pec.registro_abate SET id_carcaca_pesagem = NULL" << r3
            << "Não foi encontrada a pesagem da carcaça para esta etiqueta lida!" << 20 << 2 << R << true;
        // Only sides A and B, or 1 and 2, appear in the accepted rows; C is refused and quoted.
        QTest::newRow("R bad side")
            << int(Rastreabilidade) << "R1234567890123C1" << QString() << r3
            << "Código de Barras com Banda (C) Inválida!" << 23 << 2 << R << true;
        // The X inside the record part makes it non-numeric; the text quotes all thirteen
        // characters.
        QTest::newRow("R record not digits")
            << int(Rastreabilidade) << "R12345678901X3A1" << QString() << r3 << "Registro Abate(12345678901X3) Inválido!"
            << 20 << 2 << R << true;
        // A code too short to hold a record is refused at font 27.
        QTest::newRow("R short in a reader mode")
            << int(Rastreabilidade) << "R12" << QString() << r3 << "Etiqueta inválida!" << 27 << 2 << R << true;
        // The label process in plain mode Leitor is refused, and the text asks for Leitor e
        // Balança.
        QTest::newRow("R in mode Leitor with the label process")
            << int(Rastreabilidade) << "R1234567890123A1" << QString() << com(processo)
            << "Operação não permitida!\nPara ler etiqueta da Rastreabilidade é necessário informar a forma entrada "
               "\"Leitor e Balança\"!"
            << 20 << 2 << R << true;
        // The record's date is today and the lot's is yesterday; the text quotes the record's date
        // first, then the lot's.
        QTest::newRow("R of another slaughter day")
            << int(Rastreabilidade) << "R1234567890123A1" << QString()
            << com([](FatosLeitura& f) {
                   f.processoEtiqueta = true;
                   f.dataAbateOrdem = QDate::currentDate().addDays(-1);
               }, ModoLeitorBalanca)
            << QStringLiteral("Operação não permitida!\nEsta etiqueta pertence ao abate de \"%1\", diferente da data "
                              "de abate informada no lote \"%2\"!")
                   .arg(hoje(0), hoje(-1))
            << 20 << 2 << R << true;
        // Default facts (mode Leitor, no label process) need a quartering for the piece, and kBase
        // has none.
        QTest::newRow("R piece without quartering, mode Leitor")
            << int(Rastreabilidade) << "R1234567890123A1" << QString() << fatos()
            << "Operação não permitida!\nNão foi gerado Quarteio para esta Etiqueta!" << 20 << 2 << R << true;
    }

    // Builds the row's database, takes a print of the writable tables, calls the chosen entry,
    // checks the refusal or acceptance, and then checks that the print is unchanged.
    void recusas()
    {
        QFETCH(int, entrada);
        QFETCH(QString, codigo);
        QFETCH(QString, fixture);
        QFETCH(FatosLeitura, fatos);
        QFETCH(QString, texto);
        QFETCH(int, fonte);
        QFETCH(int, sons);
        QFETCH(LimpezaRecusa, limpeza);
        QFETCH(bool, vErro);

        novoBanco(fixture);
        const QString conexao = QStringLiteral("Data_Base");
        // The print is taken after the fixture runs, so rows that insert weighings or quarterings
        // compare against their own starting state.
        const QString antes = m_banco->adminValor(QString::fromUtf8(kImpressao)).toString();

        std::optional<RecusaLeitura> recusa;
        // Three entries return only an optional refusal; the others return a ResultadoLeitura,
        // which is unwrapped in the final branch.
        if (entrada == Procedencia) {
            // Carcass 0 and lot 11 are the arguments for a new code starting on box 100001.
            recusa = verificarProcedenciaEtiqueta(0, qint64(11), fatos, conexao);
        } else if (entrada == DataAbate) {
            recusa = validarDataAbateEtiqueta(codigo, fatos, conexao);
        } else if (entrada == LocalizarOrdem) {
            // An accepted look-up must also yield the order line it found.
            const ResultadoOrdem r = localizarOrdemMateriaPrima(1, fatos, conexao);
            recusa = r.recusa;
            if (!recusa)
                QVERIFY(r.linha.has_value());
        } else {
            const ResultadoLeitura r = entrada == Caixa        ? lerEtiquetaCaixaOuPeca(codigo, fatos, conexao)
                : entrada == EtiquetaCaixa                     ? validarEtiquetaCaixa(codigo, fatos, conexao)
                : entrada == Revalidacao                       ? revalidarEtiqueta(codigo, fatos, conexao)
                                                               : validarEtiquetaRastreabilidade(codigo, fatos, conexao);
            // ok() must agree with the absence of a refusal in every row.
            QCOMPARE(r.ok(), !r.recusa.has_value());
            recusa = r.recusa;
        }

        if (texto.isEmpty()) {
            // On failure, prints the unexpected refusal text.
            QVERIFY2(!recusa, qPrintable(recusa ? recusa->texto : QString()));
        } else {
            QVERIFY(recusa.has_value());
            QCOMPARE(recusa->texto, texto);
            QCOMPARE(recusa->tamanhoFonte, fonte);
            QCOMPARE(recusa->sons, sons);
            QCOMPARE(recusa->limpeza, limpeza);
            QCOMPARE(recusa->vErro, vErro);
        }
        // An equal print shows that the read wrote nothing to the five tables in kImpressao.
        QCOMPARE(m_banco->adminValor(QString::fromUtf8(kImpressao)).toString(), antes);
    }

    // An accepted box label: the row's ids, product, weight in grams and
    // pieces; the pallet it dismantles is only reported.
    void caixaAceita()
    {
        // Box 11 is placed on auto-dismantling pallet 4 at address 8, with 18.765 kg and three
        // pieces. A second live row, id 5, of the same number weighs 99.
        novoBanco(QStringLiteral(
            "INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa, desmontar_automatico) VALUES (4, 1, 1);"
            "UPDATE vorta_ven.produto SET apuracao_quantidade_expedida = 1, tipo_classificacao = 'CSO'"
            " WHERE sequencial_produto = 1;"
            "INSERT INTO vorta_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao)"
            " VALUES (8, 1, 'Rua 1');"
            "UPDATE vorta_pcp.lote_entrada SET peso = 18.765, quantidade = 3, id_pallet = 4,"
            " id_endereco_almoxarifado = 8 WHERE id_lote_entrada = 11;"
            // an older live row of the same number: the newest is current
            "INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,"
            " codigo_almoxarifado) VALUES (5, '100001', 1, 99, 1)"));
        // Snapshot taken after the fixture, for the write check at the end of the first read.
        const QString antes = m_banco->adminValor(QString::fromUtf8(kImpressao)).toString();

        const ResultadoLeitura r = lerEtiquetaCaixaOuPeca(QStringLiteral("100001"), fatos(), QStringLiteral("Data_Base"));
        QVERIFY2(r.ok(), qPrintable(r.recusa ? r.recusa->texto : QString()));
        const EtiquetaAceita& a = *r.aceita;
        QCOMPARE(a.codBarra, QStringLiteral("100001"));
        // Id 11 is returned, not the older row 5, so the 99 kg weight is never used.
        QCOMPARE(a.idLoteEntrada, qint64(11));
        QCOMPARE(a.idEnderecoAlmoxarifado, qint64(8));
        QCOMPARE(a.produto, QStringLiteral("100"));
        QCOMPARE(a.descricaoProduto, QStringLiteral("Traseiro"));
        // 18.765 kg becomes 18765 grams.
        QCOMPARE(a.pesoGramas, std::optional<qint64>(18765));
        QCOMPARE(a.pecas, qint64(3));
        QCOMPARE(a.apuracaoQuantidadeExpedida, 1);
        QCOMPARE(a.tipoClassificacao, QStringLiteral("CSO"));
        // The pallet is reported by its id, 4; the print check below shows it was not changed.
        QCOMPARE(a.desmontarPallet, qint64(4));
        // In reader mode the label carries its own weight, so the screen goes straight to
        // confirmation.
        QCOMPARE(a.acao, AcaoAposLeitura::Confirmar);
        QCOMPARE(m_banco->adminValor(QString::fromUtf8(kImpressao)).toString(), antes);

        // Leitor e Balança: the scale gives the weight; the weighing opens.
        const ResultadoLeitura b = lerEtiquetaCaixaOuPeca(QStringLiteral("100001"), fatos(ModoLeitorBalanca),
                                                          QStringLiteral("Data_Base"));
        QVERIFY(b.ok());
        // No weight comes from the label, since the scale supplies it.
        QVERIFY(!b.aceita->pesoGramas);
        QCOMPARE(b.aceita->acao, AcaoAposLeitura::AbrirPesagem);

        // At confirm time nothing is pressed and the pieces are left alone.
        const ResultadoLeitura v = revalidarEtiqueta(QStringLiteral("100001"), fatos(), QStringLiteral("Data_Base"));
        QVERIFY(v.ok());
        // The re-validation asks for no follow-up action and leaves the piece count alone.
        QCOMPARE(v.aceita->acao, AcaoAposLeitura::Nenhuma);
        QVERIFY(!v.aceita->ajustaPecas);

        // A NUL from the reader is dropped, never cutting the bound number.
        const ResultadoLeitura c = lerEtiquetaCaixaOuPeca(QStringLiteral("1000") + QChar(0) + QStringLiteral("01"),
                                                          fatos(), QStringLiteral("Data_Base"));
        // "1000", NUL, "01" still reads as 100001. Id 11 shows that the NUL was dropped rather
        // than ending the number at "1000".
        QVERIFY(c.ok());
        QCOMPARE(c.aceita->idLoteEntrada, qint64(11));
    }

    // An accepted traceability label: the carcass's record, side, piece and
    // classification, the code kept with its side as a digit.
    void rastreabilidadeAceita()
    {
        // Gives the record an age band of 24 to 36 months and clears its tipificacao.
        novoBanco(QStringLiteral(
            "INSERT INTO vorta_pec.idade (id_idade, descricao, meses_inicio, meses_fim) VALUES (1, '24-36', 24, 36);"
            "UPDATE vorta_pec.registro_abate SET id_idade = 1, id_tipificacao = NULL WHERE id_registro_abate = 1234567890123"));
        FatosLeitura f = fatos(ModoLeitorBalanca);
        f.processoEtiqueta = true;
        const ResultadoLeitura r = validarEtiquetaRastreabilidade(QStringLiteral("R1234567890123B3"), f,
                                                                  QStringLiteral("Data_Base"));
        QVERIFY2(r.ok(), qPrintable(r.recusa ? r.recusa->texto : QString()));
        const EtiquetaAceita& a = *r.aceita;
        // B3 is stored as "R123456789012323": the side letter B becomes the digit 2.
        QCOMPARE(a.codBarra, QStringLiteral("R123456789012323"));
        QVERIFY(a.rastreabilidade);
        QCOMPARE(a.idRegistroAbate, qint64(1234567890123));
        // Side B maps to 2.
        QCOMPARE(a.banda, 2);
        // The piece comes from the final digit, 3.
        QCOMPARE(a.tipoPeca, 3);
        // The carcass comes from registro_abate's id_carcaca_pesagem, 501.
        QCOMPARE(a.idCarcacaPesagem, qint64(501));
        QCOMPARE(a.idEspecie, std::optional<qint64>(1));
        // Both bounds come from the age band the fixture set.
        QCOMPARE(a.minimoMesesCronologia, qint64(24));
        QCOMPARE(a.maximoMesesCronologia, qint64(36));
        QCOMPARE(a.tipoRecepcao, QStringLiteral("X"));
        QCOMPARE(a.produto, QStringLiteral("100"));
        // Leitor e Balança opens a weighing, as with a box read in that mode.
        QCOMPARE(a.acao, AcaoAposLeitura::AbrirPesagem);

        // In mode Leitor the piece is its quartering's box label.
        m_banco->admin(QStringLiteral(
            "INSERT INTO vorta_pcp.quarteio (id_quarteio, data_movimentacao, id_registro_abate, banda, tipo_peca,"
            " id_lote_entrada, id_carcaca_pesagem) VALUES (1, vorta.sysdate(), 1234567890123, 2, 3, 11, 501)"));
        // Default facts are mode Leitor without the label process; the quartering just inserted
        // gives side 2, piece 3, box 11.
        const ResultadoLeitura q = validarEtiquetaRastreabilidade(QStringLiteral("R1234567890123B3"), fatos(),
                                                                  QStringLiteral("Data_Base"));
        QVERIFY2(q.ok(), qPrintable(q.recusa ? q.recusa->texto : QString()));
        // The code handed on is the box's number, not the traceability code.
        QCOMPARE(q.aceita->codBarra, QStringLiteral("100001"));
        QCOMPARE(q.aceita->idLoteEntrada, qint64(11));
        QCOMPARE(q.aceita->idCarcacaPesagem, qint64(501));
        QCOMPARE(q.aceita->banda, 2);
        QCOMPARE(q.aceita->tipoPeca, 3);
        // The box's 20 kg becomes 20000 grams.
        QCOMPARE(q.aceita->pesoGramas, std::optional<qint64>(20000));
        QCOMPARE(q.aceita->acao, AcaoAposLeitura::Confirmar);

        // Into the screen state: a new code first clears the last label's
        // ids, so nothing of it survives a refusal of the next.
        EstadoPesagem s;
        // The screen state holds its ids as doubles, hence the 11.0-style comparisons.
        aplicarEtiquetaAceita(s, *q.aceita);
        QCOMPARE(s.id_lote_entrada, 11.0);
        QCOMPARE(s.id_carcaca_pesagem, 501.0);
        QCOMPARE(s.banda, 2.0);
        QCOMPARE(int(s.tipo_peca), 3);
        QCOMPARE(s.CodBarra, QStringLiteral("100001"));
        QVERIFY(s.LeuEtiquetaRastreabilidade);
        // The reset zeroes the ids, side and record, so a refused next read cannot leave this
        // label's ids in place.
        reiniciarEtiquetaLida(s);
        QCOMPARE(s.id_lote_entrada, 0.0);
        QCOMPARE(s.id_carcaca_pesagem, 0.0);
        QCOMPARE(s.id_registro_abate, 0.0);
        QCOMPARE(s.banda, 0.0);
    }
};

// QTEST_MAIN supplies main and runs every private slot. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TstValidacaoEtiqueta)
#include "tst_validacao_etiqueta.moc"
