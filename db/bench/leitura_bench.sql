-- Benchmark volume for reading labels and feeding pallets, loaded after
-- pesagem_bench.sql (the 2,000,000 weighings): 5,000,000 stock labels and
-- 200,000 quarterings.
--
-- Labels 10000001..15000000 (box numbers "1" + 7 digits, 8 characters, read
-- as 12-character codes with the plant code in front) in company 1's
-- deboning stock room, over the demo's products; the first 1,000,000 on
-- 20,000 pallets of 50. 500,000 of the history weighings point at a label,
-- and 200,000 labels were made by a quartering.
-- The pallet and group the bench feeds:
--   pallet 990001: 50 unweighed boxes of product 1001 (made a tendal product
--     here), 18-22 kg, weighed whole; pallet 990002 the same, read label by
--     label;
--   the same two kinds at 10 boxes (tendal 990005, label by label 990003)
--     and at 2 boxes (990006, 990004), so that the statements a pallet
--     sends per box can be told from the ones it sends once: the 2-box
--     pallets run first and prepare the statements of their path;
--   table 1001 (today's order 10001), product 1001: a group of 2,000 boxes
--     of 10 kg over 40 pallets (990101..990140), by production date.
--
-- Load it into a database made from the template after the demo and
-- pesagem_bench.sql, then run VACUUM ANALYZE.

INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa, desmontar_automatico, data_montagem)
SELECT 900000 + g, 1, 0, vorta.sysdate() - interval '2 days' FROM generate_series(1, 20000) g;

INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, data_producao,
                                    data_validade, codigo_almoxarifado, id_pallet, cancelado, expedido)
SELECT 10000000 + g, CAST(10000000 + g AS text), (ARRAY[1, 10, 11, 3, 1])[1 + g % 5], 15 + (g % 20) * 0.25, 1,
       vorta.sysdate()::date - (g % 30), vorta.sysdate()::date + 30, 10,
       CASE WHEN g <= 1000000 THEN 900000 + 1 + (g - 1) / 50 END, 0, 0
  FROM generate_series(1, 5000000) g;

UPDATE vorta_pec.pesagem_desossa SET id_lote_entrada = 10000000 + (id_pesagem_desossa - 60000000) + 1000000
 WHERE id_pesagem_desossa BETWEEN 60000001 AND 60500000;

INSERT INTO vorta_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, data_movimentacao, peso,
                                id_linha_producao, forma_pesagem, tipo_peca, origem, id_lote_entrada)
SELECT 5000000 + g, 10, 1, vorta.sysdate() - (g % 300) * interval '1 day', 20, 101, 'B', 1 + g % 3, 'A',
       10000000 + 2000000 + g
  FROM generate_series(1, 200000) g;

-- The tendal pallet.
INSERT INTO vorta_ven.linha (sequencial_linha, descricao, origem) VALUES (990, 'Tendal (bench)', 'T');
UPDATE vorta_ven.produto SET sequencial_linha = 990, forma_movimentacao = 'L' WHERE sequencial_produto = 1;
INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa) VALUES (990001, 1);
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, data_producao,
                                    data_validade, codigo_almoxarifado, id_pallet, cancelado, expedido)
SELECT 16000000 + g, CAST(16000000 + g AS text), 1, 18 + (g % 5), 1, vorta.sysdate()::date - 1,
       vorta.sysdate()::date + 30, 10, 990001, 0, 0
  FROM generate_series(1, 50) g;

-- An ordinary pallet of 50 boxes of product 1001, read label by label.
INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa) VALUES (990002, 1);
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, data_producao,
                                    data_validade, codigo_almoxarifado, id_pallet, cancelado, expedido)
SELECT 16000100 + g, CAST(16000100 + g AS text), 1, 18 + (g % 5), 1, vorta.sysdate()::date - 1,
       vorta.sysdate()::date + 30, 10, 990002, 0, 0
  FROM generate_series(1, 50) g;

-- The smaller pallets of both kinds, the same boxes as above.
INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa) VALUES (990003, 1), (990004, 1), (990005, 1), (990006, 1);
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, data_producao,
                                    data_validade, codigo_almoxarifado, id_pallet, cancelado, expedido)
SELECT 16000000 + p.base + g, CAST(16000000 + p.base + g AS text), 1, 18 + (g % 5), 1, vorta.sysdate()::date - 1,
       vorta.sysdate()::date + 30, 10, p.id_pallet, 0, 0
  FROM (VALUES (990003, 200, 10), (990004, 300, 2), (990005, 400, 10), (990006, 500, 2)) AS p (id_pallet, base, caixas)
  CROSS JOIN LATERAL generate_series(1, p.caixas) g;

-- The group of table 1001.
INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa)
SELECT 990100 + g, 1 FROM generate_series(1, 40) g;
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, data_producao,
                                    data_validade, codigo_almoxarifado, id_pallet, id_tabela_pcp, cancelado, expedido)
SELECT 17000000 + g, CAST(17000000 + g AS text), 1, 10, 1, vorta.sysdate()::date - 40 + (g - 1) / 50,
       vorta.sysdate()::date + 30, 10, 990100 + 1 + (g - 1) / 50, 1001, 0, 0
  FROM generate_series(1, 2000) g;

-- The group is the bench's 2,000 boxes alone: the demo's own boxes of table
-- 1001 leave it.
UPDATE vorta_pcp.lote_entrada SET id_tabela_pcp = NULL WHERE id_tabela_pcp = 1001 AND id_lote_entrada < 10000000;

-- Box numbers of 8 characters are read as they are (the pallet confirms
-- re-validate each box by its number), unless the demo already has that
-- layout (only one layout per code length); the generators continue past
-- the bench's labels.
INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave)
SELECT 990, 'Caixa (número)', 8
 WHERE NOT EXISTS (SELECT 1 FROM vorta_pcp.parametro_codigo_barras WHERE campo_chave = 8);
INSERT INTO vorta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras,
  coluna_relacionada, posicao, qtd_digitos)
SELECT 990, 990, 'NUMERO_CAIXA', 1, 8
 WHERE EXISTS (SELECT 1 FROM vorta_pcp.parametro_codigo_barras WHERE id_parametro_codigo_barras = 990);
SELECT setval('vorta_pcp.sq_lote_entrada', 20000000);
SELECT setval('vorta_pcp.sq_numero_caixa', 20000000);
