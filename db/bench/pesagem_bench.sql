-- Benchmark volume for the weighing screen, loaded on top of the demo plant
-- (db/demo): 2,000,000 weighings in all. The deboning line "Desossa
-- Traseiro" (101) gets 400 days of history (1,998 finished planning tables
-- of 5 orders, 200 weighings each: 1,998,000 weighings over the demo's
-- products), and today's order 10001 (traseiro, table 1001) 2,000 weighings
-- of the day, the one the weighing screen is opened on.
--
-- Load it into a database made from the template after the demo, then run
-- VACUUM ANALYZE (outside a transaction) so the planner sees the volumes.

INSERT INTO vorta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, descricao,
                                  id_familia, operacao, origem, prioridade, situacao, data_encerramento)
SELECT 700000 + g, 1, 101, vorta.sysdate()::date - (1 + (g - 1) / 5), 'Histórico ' || g, 1, 'N',
       CASE WHEN g % 5 = 0 THEN 'P' ELSE 'PCP' END, g % 10, 'F',
       vorta.sysdate() - (1 + (g - 1) / 5) * interval '1 day'
  FROM generate_series(1, 1998) g;

-- Five raw-material lines per table over the line's products.
INSERT INTO vorta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, data,
                                      sequencial_produto, quantidade, codigo_unidade_medida, situacao)
SELECT 7000000 + g, 700000 + 1 + (g - 1) / 5, 1, 1, vorta.sysdate()::date - (1 + (g - 1) / 25),
       (ARRAY[1, 10, 11, 3, 1])[1 + g % 5], 4000, CASE WHEN g % 5 = 1 THEN 'UN' ELSE 'KG' END, 'A'
  FROM generate_series(1, 9990) g;

-- The history leaves the classification columns empty: it is read for sums
-- and numbers only.
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
                                       usuario, data_movimento, nome_terminal, forma_entrada)
SELECT 60000000 + (o.id_ordem_producao - 7000001) * 200 + n, o.id_ordem_producao, n, 80 + (n % 37) * 0.5,
       o.sequencial_produto, 'OPERADOR', o.data + time '05:00' + n * interval '2 minutes', 'BALANCA-DEMO', 'B'
  FROM vorta_pcp.ordem_producao o, generate_series(1, 200) n
 WHERE o.id_ordem_producao BETWEEN 7000001 AND 7009990;

INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
                                       usuario, data_movimento, nome_terminal, forma_entrada, id_especie_gado,
                                       id_tipificacao_gado, id_qualidade_carcaca, id_parametro_lote)
SELECT 62000000 + n, 10001, 1000 + n, 80 + (n % 37) * 0.5, 1, 'OPERADOR',
       vorta.sysdate()::date + time '05:00' + n * interval '15 seconds', 'BALANCA-DEMO', 'B', 1, 1 + n % 3, 1, 1
  FROM generate_series(1, 2000) n;

SELECT setval('vorta_pec.sq_pesagem_desossa', (SELECT max(id_pesagem_desossa) FROM vorta_pec.pesagem_desossa)::bigint);
