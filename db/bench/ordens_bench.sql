-- Benchmark plant for the production-entry order list: the line
-- "Linha Benchmark" (9001) of company 1 with 2,000 orders programmed for the
-- server's today (400 planning tables of 5 orders, 20 weighings each) and a
-- year and more of history (2,000 earlier planning tables, 20,000 orders,
-- 98 weighings each): 2,000,000 weighings in all. Each planning table has
-- three items.
--
-- Load it into a database made from the template, then run
-- VACUUM ANALYZE (outside a transaction) so the planner sees the volumes.

INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Benchmark')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO vorta.usuario_empresa (usuario, codigo_empresa) VALUES ('OPERADOR', 1) ON CONFLICT DO NOTHING;
INSERT INTO vorta_pcp.parametros (id_parametros, codigo_empresa, controla_producao_terminal, utiliza_controle_paradas,
                                  producao_por_local)
VALUES (9001, 1, 0, 0, 0) ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa,
                                      gera_materia_prima_produto, exibir_qntd_prog_ent_prod)
VALUES (9001, 1, 'Linha Benchmark', 'D', 1, 1, 1);
INSERT INTO vorta_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES (9001, 'OPERADOR');
INSERT INTO vorta_pcp.procedencia (id_procedencia, descricao) VALUES (9001, 'Procedência benchmark');
INSERT INTO vorta_pcp.familia (id_familia, descricao) VALUES (9001, 'Família benchmark');
INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida)
SELECT 9000 + g, (9000 + g)::text, 'Produto benchmark ' || g, 'KG' FROM generate_series(1, 50) g;

-- Planning tables: today's 900001..900400, earlier ones 910001..912000
-- (five a day over 400 days).
INSERT INTO vorta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, descricao,
                                  id_familia, operacao, prioridade, situacao)
SELECT 900000 + g, 1, 9001, vorta.sysdate()::date, 'OP do dia ' || g, 9001, 'N', g % 10,
       CASE WHEN g % 4 = 0 THEN 'P' ELSE 'I' END
  FROM generate_series(1, 400) g;
INSERT INTO vorta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, descricao,
                                  id_familia, operacao, prioridade, situacao, data_encerramento)
SELECT 910000 + g, 1, 9001, vorta.sysdate()::date - (1 + (g - 1) / 5), 'OP anterior ' || g, 9001, 'N', g % 10, 'F',
       vorta.sysdate() - (1 + (g - 1) / 5) * interval '1 day'
  FROM generate_series(1, 2000) g;
INSERT INTO vorta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_hora_inicio)
SELECT id_tabela_pcp, CASE WHEN id_tabela_pcp % 7 = 0 THEN 'S' ELSE 'A' END, data_programacao + time '06:00'
  FROM vorta_pcp.tabela_pcp WHERE id_linha_producao = 9001 AND situacao <> 'P';
-- Three items per planning table; one table in three made to a sales order.
INSERT INTO vorta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade, id_pedido)
SELECT 9000000 + t.id_tabela_pcp * 3 + i, t.id_tabela_pcp, 9001 + (t.id_tabela_pcp + i) % 50, 1000,
       CASE WHEN t.id_tabela_pcp % 3 = 0 THEN 70000 + t.id_tabela_pcp % 10000 END
  FROM vorta_pcp.tabela_pcp t CROSS JOIN generate_series(0, 2) i
 WHERE t.id_linha_producao = 9001;

-- Orders: today's 9000001..9002000, earlier ones 9100001..9120000.
INSERT INTO vorta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, data,
                                      sequencial_produto, quantidade, codigo_unidade_medida, situacao)
SELECT 9000000 + g, 900000 + 1 + (g - 1) / 5, 1, 9001, vorta.sysdate()::date, 9001 + g % 50, 2000,
       CASE WHEN g % 5 = 0 THEN 'UN' ELSE 'KG' END, 'P'
  FROM generate_series(1, 2000) g;
INSERT INTO vorta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, data,
                                      sequencial_produto, quantidade, codigo_unidade_medida, situacao)
SELECT 9100000 + g, 910000 + 1 + (g - 1) / 10, 1, 9001, vorta.sysdate()::date - (1 + (g - 1) / 50), 9001 + g % 50,
       2000, 'KG', 'A'
  FROM generate_series(1, 20000) g;

-- Weighings: 98 for each earlier order, 20 for each of today's.
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, data_movimento,
                                       nome_terminal, usuario)
SELECT (o - 9100001) * 98 + n, o, n, 20 + (n % 13) * 0.5,
       vorta.sysdate()::date - (1 + (o - 9100001) / 50) + time '06:00' + n * interval '1 minute', 'BENCH', 'OPERADOR'
  FROM generate_series(9100001, 9120000) o, generate_series(1, 98) n;
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, data_movimento,
                                       nome_terminal, usuario)
SELECT 1960000 + (o - 9000001) * 20 + n, o, n, 20 + (n % 13) * 0.5,
       vorta.sysdate()::date + time '06:00' + n * interval '1 minute', 'BENCH', 'OPERADOR'
  FROM generate_series(9000001, 9002000) o, generate_series(1, 20) n;
SELECT setval('vorta_pec.sq_pesagem_desossa', 2000000);
