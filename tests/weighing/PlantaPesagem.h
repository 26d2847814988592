#pragma once
// A small plant for the weighing model tests. Company 1, today's tables:
//   10 (line 1, substitutes allowed, family 1 "Traseiro", origin PCP):
//      101 product 100 (1000 KG, three weighings), 102 product 200 (10 UN,
//      two weighings; gross weight 0), 103 product 300 (200 KG),
//      104 product 200 (50 KG: a KG line of a product without gross weight)
//   20 (line 2, no substitutes, origin I): 201 product 100 (500 KG, one weighing)
//   30 (line 2, origin P): 301 product 300 (100 KG)
//   40 (line 1): 401 without product; 402 of yesterday (another date)
// Products: 400 is a one-component composition of 300, 500 one of 300 and
// 100 (two components); 700 is made by technical sheet 1, whose item of
// material 100 may be replaced by 600 (family 1) or 800 (no family); 900 is
// of family 1 but in no order.
// Station EST-1: two serial scales, two items on one network scale, and a
// second network scale.

#include "BancoTeste.h"
#include "GravacaoPesagem.h"

#include <QString>

namespace vorta::teste {

inline QString sqlPlantaPesagem()
{
    return QStringLiteral(R"SQL(
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Teste');
INSERT INTO vorta_rh.funcionario (id_funcionario, nome, username) VALUES (1, 'Operador', 'OPERADOR'),
  (2, 'Outro com nome parecido', 'OPERADORX');
INSERT INTO vorta_pcp.parametros (id_parametros, codigo_empresa, limite_peso_minimo, limite_peso_maximo,
  pecas_maxima_gancheira, tara_fixa_desossa, tara_carretilha, tara_gancheira, exige_produto_materia_prima_op,
  utiliza_controle_producao)
VALUES (1, 1, 80, 120, 6, 1, 3.3, 1.25, 1, 1);
INSERT INTO vorta_pec.parametros (codigo_empresa, habilitado_ue) VALUES (1, 1);
INSERT INTO vorta_pcp.procedencia (id_procedencia, descricao) VALUES (1, 'Abate próprio');
INSERT INTO vorta_pcp.familia (id_familia, descricao) VALUES (1, 'Traseiro'), (2, 'Dianteiro');
INSERT INTO vorta_mat.material (codigo_material, descricao) VALUES
 (1, 'Traseiro'), (2, 'Dianteiro'), (3, 'Ponta'), (4, 'Retalho'), (5, 'Mistura'), (6, 'Traseiro substituto'),
 (7, 'Produto final'), (8, 'Substituto de fora'), (9, 'Traseiro sem ordem');
INSERT INTO vorta_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 1), (1, 3), (1, 6), (1, 9), (2, 2);
INSERT INTO vorta_pcp.ficha_tecnica (id_ficha_tecnica, descricao) VALUES (1, 'Produto final');
INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, peso_bruto,
  tara_carretilha, tara_gancheira, tara_balancim, forma_movimentacao, id_ficha_tecnica) VALUES
 (1, '100', 'Traseiro', 1, 95, 3.3, 1.2, 0, 'P', NULL),
 (2, '200', 'Dianteiro', 2, 0, 0, 0, 0, 'P', NULL),
 (3, '300', 'Ponta', 3, 25, 0, 0.8, 2.15, 'P', NULL),
 (4, '400', 'Retalho', 4, 22, 0, 0, 0, 'P', NULL),
 (5, '500', 'Mistura', 5, 30, 0, 0, 0, 'P', NULL),
 (6, '600', 'Traseiro substituto', 6, 90, 0, 0, 0, 'P', NULL),
 (7, '700', 'Produto final', 7, 10, 0, 0, 0, 'P', 1),
 (8, '800', 'Substituto de fora', 8, 90, 0, 0, 0, 'P', NULL),
 (9, '900', 'Traseiro sem ordem', 9, 95, 0, 0, 0, 'P', NULL);
INSERT INTO vorta_ven.composicao (sequencial_produto, sequencial_produto_filho) VALUES (4, 3), (5, 3), (5, 1);
INSERT INTO vorta_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, codigo_material, alteracao_producao)
VALUES (1, 1, 1, 1);
INSERT INTO vorta_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item, codigo_material) VALUES (1, 6), (1, 8);
INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, permitir_subst_mp_ent_prod)
VALUES (1, 1, 'Desossa', 'D', 1), (2, 1, 'Industrializados', 'I', 0);
INSERT INTO vorta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, descricao,
  id_familia, operacao, origem, situacao) VALUES
 (10, 1, 1, vorta.sysdate()::date, 'Traseiro', 1, 'N', 'PCP', 'I'),
 (20, 1, 2, vorta.sysdate()::date, 'Industrial', NULL, 'N', 'I', 'I'),
 (30, 1, 2, vorta.sysdate()::date, 'Programa do dia', NULL, 'N', 'P', 'I'),
 (40, 1, 1, vorta.sysdate()::date, 'Sem produto', 1, 'N', 'PCP', 'I');
INSERT INTO vorta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade)
VALUES (1, 10, 7, 100);
INSERT INTO vorta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, data,
  sequencial_produto, quantidade, codigo_unidade_medida) VALUES
 (101, 10, 1, 1, vorta.sysdate()::date, 1, 1000, 'KG'),
 (102, 10, 1, 1, vorta.sysdate()::date, 2, 10, 'UN'),
 (103, 10, 1, 1, vorta.sysdate()::date, 3, 200, 'KG'),
 (104, 10, 1, 1, vorta.sysdate()::date, 2, 50, 'kg'),
 (201, 20, 1, 1, vorta.sysdate()::date, 1, 500, 'KG'),
 (301, 30, 1, 1, vorta.sysdate()::date, 3, 100, 'KG'),
 (401, 40, 1, 1, vorta.sysdate()::date, NULL, 10, 'KG'),
 (402, 40, 1, 1, vorta.sysdate()::date - 1, NULL, 10, 'KG');
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
  data_movimento) VALUES
 (1, 101, 1, 100.5, 1, vorta.sysdate()),
 (2, 101, 2, 99.25, 1, vorta.sysdate()),
 (3, 101, 7, 101.125, 1, vorta.sysdate()),
 (4, 102, 1, 80, 2, vorta.sysdate()),
 (5, 102, 2, 80, 2, vorta.sysdate()),
 (6, 201, 1, 480.5, 1, vorta.sysdate());
INSERT INTO vorta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao) VALUES
 (1, 1, 'L1', 'Lote da família'), (2, 1, 'L2', 'Lote de outra família');
INSERT INTO vorta_pcp.familia_lote (id_familia, id_parametro_lote) VALUES (1, 1), (2, 2);
INSERT INTO vorta_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'Bovino'), (2, 'Bubalino'), (3, 'Suíno');
INSERT INTO vorta_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES (1, 'OPERADOR'), (2, 'OPERADOR'), (2, 'MARIA');
INSERT INTO vorta_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado) VALUES (1, 1), (2, 2), (2, 3);
INSERT INTO vorta_ven.layout_exp (id_layout_exp, descricao) VALUES (5, 'Destino'), (6, 'Material'), (7, 'Linha');
UPDATE vorta_mat.material SET id_layout_exp = 6 WHERE codigo_material IN (1, 3);
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso) VALUES
 (1, 'CX1', 1, 20), (2, 'CX2', 3, 20), (3, 'CX3', 2, 20);
UPDATE vorta_pec.pesagem_desossa SET id_lote_entrada = id_pesagem_desossa WHERE id_pesagem_desossa <= 3;
INSERT INTO vorta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao) VALUES (1, 1, 'EST-1');
INSERT INTO vorta_pcp.balanca (id_balanca, nome_modelo_balanca, descricao_balanca) VALUES
 (1, 'TOLEDO', 'Toledo'), (2, 'REDE', 'Balança de rede');
INSERT INTO vorta_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao,
  comunicacao, porta, ip, ip_porta) VALUES
 (11, 1, 1, 0, 'S', '/dev/ttyS1', NULL, NULL),
 (12, 1, 2, 1, 'I', NULL, '127.0.0.1', 4001),
 (13, 1, 2, 0, 'I', NULL, '127.0.0.1', 4001),
 (14, 1, 1, 0, 'S', '/dev/ttyS0', NULL, NULL),
 (15, 1, 2, 0, 'I', NULL, '127.0.0.1', 4002);
)SQL");
}

// A weighing of product 300 ("Ponta") on order 103, in mode Leitor e
// Balança at station EST-1 as OPERADOR: what every quartering request of
// the recording tests starts from.
inline pesagem::PedidoGravacao pedidoPonta(qint64 gramas, int pecas)
{
    pesagem::PedidoGravacao p;
    p.idOrdemProducao = 103;
    p.codigoEmpresa = 1;
    p.codigoProduto = QStringLiteral("300");
    p.descricaoProduto = QStringLiteral("Ponta");
    p.sequencialProduto = 3;
    p.modo = pesagem::ModoLeitorBalanca;
    p.formaEntrada = QStringLiteral("A");
    p.usuario = QStringLiteral("OPERADOR");
    p.nomeTerminal = QStringLiteral("EST-1");
    p.pesoGramas = gramas;
    p.pecas = pecas;
    return p;
}

} // namespace vorta::teste
