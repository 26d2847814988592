-- Demo plant, production entry: a working day (2026-01-15, moved to today by
-- vorta.demo_ajustar_datas()) of a beef deboning plant with two units.
--
-- Company 1 records production per line only and uses stop control; its
-- default line "Desossa Traseiro" has planning tables in every state the
-- order list distinguishes. Company 2 records production per place and
-- assigns orders to stations. The demo station is BALANCA-DEMO.

INSERT INTO vorta.usuario_empresa (usuario, codigo_empresa) VALUES
 ('OPERADOR', 1), ('OPERADOR', 2), ('MARIA', 1), ('SUPERVISOR', 1), ('SUPERVISOR', 2);

INSERT INTO vorta_mat.tipo_movimentacao (tipo_movimento, descricao, especie_relacionada) VALUES
 ('ERD', 'Entrada retorno desossa', 'ER'),
 ('SPD', 'Saída para produção desossa', 'SP');

INSERT INTO vorta_pcp.parametros (id_parametros, codigo_empresa, controla_producao_terminal, reclas_produtos_entr_desossa,
                                  localiza_materia_prima_desossa, utiliza_controle_paradas, tempo_ocioso_ctrl_paradas,
                                  producao_por_local) VALUES
 (1, 1, 0, 0, 1, 1, 10, 0),
 (2, 2, 1, 0, 0, 1, 5, 1);

INSERT INTO vorta_pcp.local_producao (id_local_producao, codigo_empresa, descricao) VALUES
 (1, 2, 'Sala de Cortes A'),
 (2, 2, 'Sala de Cortes B');
INSERT INTO vorta_pcp.local_producao_usuario (id_local_producao_usuario, id_parametros, id_local_producao, usuario) VALUES
 (1, 2, 1, 'OPERADOR'),
 (2, 2, 2, 'SUPERVISOR');

INSERT INTO vorta_pcp.turno (id_turno, codigo_empresa, descricao, hora_inicio, hora_fim) VALUES
 (1, 1, 'Turno A', '05:00', '14:00'),
 (2, 1, 'Turno B', '14:00', '23:00');

INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa,
  codigo_almoxarifado_producao, id_endereco_almoxarifado, forma_entrada_padrao, codigo_fabrica,
  utiliza_retorno_materia_prima, tp_mov_entrada_retorno_des, possui_etapas_producao, localiza_op_said_prod_codbarra,
  id_layout_etq_entrada_desossa, gera_materia_prima_produto, exibir_qntd_prog_ent_prod, permitir_subst_mp_ent_prod,
  bloqueia_materia_prima_vencida, visualiza_op_turno) VALUES
 (101, 1, 'Desossa Traseiro',         'D', 1, 10, 1001, 'B', 1, 1, 'ERD', 0, 0, 1, 1, 1, 0, 1, 0),
 (102, 1, 'Desossa Dianteiro',        'D', 1, 10, 1002, 'L', 1, 0, NULL,  1, 0, 1, 0, 1, 0, 1, 1),
 (103, 1, 'Miúdos',                   'M', 1, 11, NULL, 'M', 1, 0, NULL,  0, 0, NULL, 1, 0, 0, 0, 0),
 (104, 1, 'Triparia',                 'T', 1, 11, NULL, 'B', 1, 0, NULL,  0, 0, NULL, 0, 0, 0, 0, 0),
 (105, 1, 'Industrializados',         'I', 1, 12, NULL, 'B', 1, 0, NULL,  0, 1, 2, 1, 1, 1, 0, 0),
 (106, 1, 'Desossa Suínos (parada)',  'D', 0, 10, NULL, 'B', 1, 0, NULL,  0, 0, NULL, 0, 0, 0, 0, 0),
 (107, 1, 'Expedição',                'E', 1, 13, NULL, 'B', 1, 0, NULL,  0, 0, NULL, 0, 0, 0, 0, 0),
 (201, 2, 'Desossa Serra',            'D', 1, 20, NULL, 'B', 2, 0, NULL,  0, 0, 1, 1, 1, 0, 0, 0),
 (202, 2, 'Industrializados Serra',   'I', 1, 21, NULL, 'B', 2, 0, NULL,  0, 0, NULL, 0, 1, 0, 0, 0);

INSERT INTO vorta_pcp.usuario_linha_producao (id_linha_producao, usuario)
SELECT l.id_linha_producao, u.usuario
  FROM vorta_pcp.linha_producao l
 CROSS JOIN (VALUES ('OPERADOR'), ('SUPERVISOR')) u (usuario);
INSERT INTO vorta_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES (101, 'MARIA'), (105, 'MARIA');

INSERT INTO vorta_pcp.processo (id_processo, descricao) VALUES
 (1, 'Desossa'), (2, 'Refile'), (3, 'Embalagem');
INSERT INTO vorta_pcp.linha_producao_processo (id_linha_producao_processo, id_linha_producao, id_processo, sequencia,
                                               pesagem_entrada, pesagem_saida, agrupar, imprimir_etiqueta) VALUES
 (1, 102, 1, 1, 'A', 'M', 0, 1),
 (2, 102, 2, 2, 'M', 'M', 1, 0),
 (3, 102, 3, 3, 'A', 'A', 0, 1);

INSERT INTO vorta_pcp.procedencia (id_procedencia, descricao) VALUES
 (1, 'Abate próprio'), (2, 'Fazenda Boa Vista'), (3, 'Frigorífico Parceiro Sul');
INSERT INTO vorta_pcp.familia (id_familia, descricao) VALUES
 (1, 'Traseiro'), (2, 'Dianteiro'), (3, 'Miúdos'), (4, 'Embutidos'), (5, 'Defumados'), (6, 'Triparia');
INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, forma_movimentacao, codigo_unidade_medida) VALUES
 (1,  '1001', 'Traseiro bovino com osso',       'P', 'KG'),
 (2,  '1002', 'Dianteiro bovino com osso',      'P', 'KG'),
 (3,  '1010', 'Ponta de agulha',                'P', 'KG'),
 (4,  '2001', 'Fígado bovino',                  'P', 'KG'),
 (5,  '2002', 'Coração bovino',                 'U', 'UN'),
 (6,  '3001', 'Bucho bovino',                   'P', 'KG'),
 (7,  '4001', 'Linguiça toscana',               'P', 'KG'),
 (8,  '4002', 'Salsicha hot dog',               'C', 'CX'),
 (9,  '4003', 'Bacon manta',                    'P', 'KG'),
 (10, '103',  'Quarto traseiro resfriado',      'U', 'UN'),
 (11, 'A-77', 'Retalho especial',               'P', 'KG');
INSERT INTO vorta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao) VALUES
 (1, 1, 'L2026-01', 'Lote padrão'),
 (2, 1, 'L2026-UE', 'Lote exportação União Europeia'),
 (3, 2, 'LS2026-01', 'Lote padrão Serra');
INSERT INTO vorta_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, data_abate) VALUES
 (1, 1, 'AB-0114', DATE '2026-01-14'),
 (2, 2, 'AB-S-0114', DATE '2026-01-14');

-- Planning tables. States on the planning day:
--   1001 started, running ('A')            -> "Iniciada" / "Ativa"
--   1002 started, stopped then re-entered  -> "Iniciada" / "Ativa"  (sales orders)
--   1003 programmed, never started         -> "Programada" / "Programada"
--   1004 started, then stopped ('S')       -> "Programada" / "Desativada"
--   1005 finished                          -> "Finalizada"
INSERT INTO vorta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, descricao, id_familia,
                                  operacao, origem, lote_abate_etiqueta, prioridade, situacao, data_encerramento, id_turno) VALUES
 (1001, 1, 101, DATE '2026-01-15', 'Traseiro mercado interno',     1, 'N', 'PCP', 'AB-0114', 1, 'I', NULL, NULL),
 (1002, 1, 101, DATE '2026-01-15', 'Traseiro exportação UE',       1, 'N', 'PCP', 'AB-0114', 2, 'I', NULL, NULL),
 (1003, 1, 101, DATE '2026-01-15', 'Traseiro programação tarde',   1, 'N', 'PCP', NULL,      3, 'P', NULL, NULL),
 (1004, 1, 101, DATE '2026-01-15', 'Traseiro lote 2 (suspenso)',   1, 'N', 'PCP', 'AB-0114', 4, 'I', NULL, NULL),
 (1005, 1, 101, DATE '2026-01-15', 'Traseiro madrugada',           1, 'N', 'PCP', 'AB-0114', 5, 'F', TIMESTAMP '2026-01-15 05:40', NULL),
 (1006, 1, 101, DATE '2026-01-14', 'Traseiro mercado interno',     1, 'N', 'PCP', NULL,      1, 'F', TIMESTAMP '2026-01-14 17:10', NULL),
 (1101, 1, 102, DATE '2026-01-15', 'Dianteiro turno A',            2, 'N', 'PCP', NULL,      1, 'I', NULL, 1),
 (1102, 1, 102, DATE '2026-01-15', 'Dianteiro turno B',            2, 'N', 'PCP', NULL,      2, 'I', NULL, 2),
 (1103, 1, 102, DATE '2026-01-15', 'Dianteiro geral',              2, 'N', 'PCP', NULL,      3, 'I', NULL, NULL),
 (1201, 1, 103, DATE '2026-01-15', 'Miúdos reprocesso',            3, 'R', 'PCP', NULL,      1, 'I', NULL, NULL),
 (1202, 1, 103, DATE '2026-01-15', 'Miúdos complementar',          3, 'C', 'PCP', NULL,      2, 'I', NULL, NULL),
 (1203, 1, 103, DATE '2026-01-15', 'Miúdos produção normal',       3, 'N', 'PCP', NULL,      3, 'I', NULL, NULL),
 (1301, 1, 104, DATE '2026-01-15', 'Triparia reprocesso',          6, 'R', 'PCP', NULL,      1, 'I', NULL, NULL),
 (1302, 1, 104, DATE '2026-01-15', 'Triparia complementar',        6, 'C', 'PCP', NULL,      2, 'I', NULL, NULL),
 (1401, 1, 105, DATE '2026-01-15', 'Linguiça toscana - lote 2',    4, 'N', 'PCP', NULL,      1, 'P', NULL, NULL),
 (1402, 1, 105, DATE '2026-01-15', 'Linguiça toscana - lote 1',    4, 'N', 'PCP', NULL,      2, 'I', NULL, NULL),
 (1403, 1, 105, DATE '2026-01-15', 'Salsicha hot dog',             4, 'N', 'PCP', NULL,      3, 'I', NULL, NULL),
 (1404, 1, 105, DATE '2026-01-15', 'Bacon manta',                  5, 'N', 'PCP', NULL,      4, 'I', NULL, NULL),
 (1405, 1, 105, DATE '2026-01-15', 'Bacon fatiado (sem apontamento)', 5, 'N', 'PCP', NULL,   5, 'I', NULL, NULL),
 (2001, 2, 201, DATE '2026-01-15', 'Desossa Serra mercado interno', 1, 'N', 'PCP', 'AB-S-0114', 1, 'I', NULL, NULL),
 (2101, 2, 202, DATE '2026-01-15', 'Linguiça Serra',               4, 'N', 'PCP', NULL,      1, 'I', NULL, NULL);

INSERT INTO vorta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_hora_inicio, data_fim, motivo, usuario) VALUES
 (1001, 'A', TIMESTAMP '2026-01-15 06:00', NULL,                          'Início da produção', 'SUPERVISOR'),
 (1002, 'A', TIMESTAMP '2026-01-15 06:05', TIMESTAMP '2026-01-15 08:30', 'Início da produção', 'SUPERVISOR'),
 (1002, 'S', TIMESTAMP '2026-01-15 08:30', TIMESTAMP '2026-01-15 09:00', 'Falta de caixas', 'SUPERVISOR'),
 (1002, 'E', TIMESTAMP '2026-01-15 09:00', NULL,                          'Reinício da entrada', 'SUPERVISOR'),
 (1004, 'A', TIMESTAMP '2026-01-15 06:10', TIMESTAMP '2026-01-15 07:45', 'Início da produção', 'SUPERVISOR'),
 (1004, 'S', TIMESTAMP '2026-01-15 07:45', NULL,                          'Produção Finalizada', 'SUPERVISOR'),
 (1005, 'A', TIMESTAMP '2026-01-15 01:00', TIMESTAMP '2026-01-15 05:40', 'Início da produção', 'SUPERVISOR'),
 (1005, 'S', TIMESTAMP '2026-01-15 05:40', NULL,                          'Produção Finalizada', 'SUPERVISOR'),
 (1101, 'A', TIMESTAMP '2026-01-15 05:00', NULL, 'Início da produção', 'SUPERVISOR'),
 (1102, 'A', TIMESTAMP '2026-01-15 14:00', NULL, 'Início da produção', 'SUPERVISOR'),
 (1103, 'A', TIMESTAMP '2026-01-15 05:00', NULL, 'Início da produção', 'SUPERVISOR'),
 (1201, 'A', TIMESTAMP '2026-01-15 06:00', NULL, 'Início da produção', 'SUPERVISOR'),
 (1202, 'A', TIMESTAMP '2026-01-15 06:00', NULL, 'Início da produção', 'SUPERVISOR'),
 (1203, 'A', TIMESTAMP '2026-01-15 06:00', NULL, 'Início da produção', 'SUPERVISOR'),
 (1301, 'A', TIMESTAMP '2026-01-15 06:00', NULL, 'Início da produção', 'SUPERVISOR'),
 (1302, 'A', TIMESTAMP '2026-01-15 06:00', NULL, 'Início da produção', 'SUPERVISOR'),
 (1402, 'A', TIMESTAMP '2026-01-15 06:30', NULL, 'Início da produção', 'SUPERVISOR'),
 (1403, 'A', TIMESTAMP '2026-01-15 06:30', TIMESTAMP '2026-01-15 10:00', 'Início da produção', 'SUPERVISOR'),
 (1403, 'S', TIMESTAMP '2026-01-15 10:00', TIMESTAMP '2026-01-15 10:20', 'Troca de tripa', 'SUPERVISOR'),
 (1403, 'E', TIMESTAMP '2026-01-15 10:20', NULL, 'Reinício da entrada', 'SUPERVISOR'),
 (1404, 'A', TIMESTAMP '2026-01-15 06:30', TIMESTAMP '2026-01-15 09:15', 'Início da produção', 'SUPERVISOR'),
 (1404, 'S', TIMESTAMP '2026-01-15 09:15', NULL, 'Produção Finalizada', 'SUPERVISOR'),
 (2001, 'A', TIMESTAMP '2026-01-15 06:00', NULL, 'Início da produção', 'SUPERVISOR'),
 (2101, 'A', TIMESTAMP '2026-01-15 06:00', NULL, 'Início da produção', 'SUPERVISOR');

-- Items; those with a sales order are made to order (exports).
INSERT INTO vorta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade, id_pedido, id_item_pedido, id_idioma) VALUES
 (1, 1001, 3, 2500, NULL, NULL, NULL),
 (2, 1002, 3, 1800, 50231, 502311, 2),
 (3, 1002, 1, 900, 50231, 502312, 2),
 (4, 1003, 3, 1200, NULL, NULL, NULL),
 (5, 1402, 7, 3000, 50300, 503001, 1),
 (6, 1403, 8, 400, NULL, NULL, NULL);

-- Orders. Units: 'KG' shows the weighed kilograms, others the pieces weighed.
INSERT INTO vorta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, data, data_abate,
  sequencial_produto, quantidade, codigo_unidade_medida, situacao, placa, observacao_ordem_producao, id_processo,
  id_parametro_lote, id_lote_abate, numero_certificado) VALUES
 (10001, 1001, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 1,  12000, 'KG', 'P', 'MTV4F21', 'Priorizar as carcaças do lote AB-0114.', NULL, 1, 1, 'GTA 118822'),
 (10002, 1001, 1, 2, DATE '2026-01-15', DATE '2026-01-14', 10, 240,   'UN', 'P', 'QKR2B07', NULL, NULL, 1, 1, 'GTA 118901'),
 (10003, 1001, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 11, 500,   'KG', 'P', NULL,      'Retalho para a linha de industrializados.', NULL, 1, NULL, NULL),
 (10004, 1002, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 1,  8000,  'KG', 'P', 'MTV4F21', 'Exportação UE: conferir a habilitação das carcaças.', NULL, 2, 1, 'GTA 118822'),
 (10005, 1002, 1, 3, DATE '2026-01-15', DATE '2026-01-13', 10, 100,   'UN', 'A', 'IUO8C44', NULL, NULL, 2, NULL, 'GTA 117410'),
 (10006, 1003, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 1,  5000,  'KG', 'P', NULL,      NULL, NULL, 1, 1, NULL),
 (10007, 1004, 1, 2, DATE '2026-01-15', DATE '2026-01-14', 1,  3000,  'KG', 'P', 'QKR2B07', NULL, NULL, 1, 1, NULL),
 (10008, 1005, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 10, 60,    'UN', 'A', 'MTV4F21', NULL, NULL, 1, 1, NULL),
 (10009, 1006, 1, 1, DATE '2026-01-14', DATE '2026-01-13', 1,  9000,  'KG', 'A', 'MTV4F21', NULL, NULL, 1, NULL, NULL),
 (11001, 1101, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 2,  6000,  'KG', 'P', NULL, NULL, 1, 1, NULL, NULL),
 (11002, 1101, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 2,  6000,  'KG', 'P', NULL, NULL, 2, 1, NULL, NULL),
 (11003, 1102, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 2,  4000,  'KG', 'P', NULL, NULL, 1, 1, NULL, NULL),
 (11004, 1103, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 2,  3000,  'KG', 'P', NULL, NULL, 3, 1, NULL, NULL),
 (11005, 1103, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 2,  1000,  'KG', 'P', NULL, NULL, NULL, 1, NULL, NULL),
 (12001, 1201, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 4,  800,   'KG', 'P', NULL, NULL, NULL, 1, NULL, NULL),
 (12002, 1202, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 5,  300,   'UN', 'P', NULL, NULL, NULL, 1, NULL, NULL),
 (12003, 1203, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 4,  200,   'KG', 'P', NULL, NULL, NULL, 1, NULL, NULL),
 (13001, 1301, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 6,  900,   'KG', 'P', NULL, NULL, NULL, 1, NULL, NULL),
 (13002, 1302, 1, 1, DATE '2026-01-15', DATE '2026-01-14', 6,  150,   'KG', 'P', NULL, NULL, NULL, 1, NULL, NULL),
 (14001, 1401, 1, 1, DATE '2026-01-15', NULL, 7, 2000, 'KG', 'P', NULL, NULL, NULL, 1, NULL, NULL),
 (14002, 1401, 1, 1, DATE '2026-01-15', NULL, 9, 500,  'KG', 'P', NULL, NULL, NULL, 1, NULL, NULL),
 (14003, 1402, 1, 1, DATE '2026-01-15', NULL, 7, 3000, 'KG', 'P', NULL, 'Pedido 50300: embalagem a vácuo.', NULL, 2, NULL, NULL),
 (14004, 1402, 1, 1, DATE '2026-01-15', NULL, 3, 600,  'KG', 'P', NULL, NULL, NULL, 2, NULL, NULL),
 (14005, 1403, 1, 1, DATE '2026-01-15', NULL, 8, 400,  'CX', 'P', NULL, NULL, NULL, 1, NULL, NULL),
 (14006, 1404, 1, 1, DATE '2026-01-15', NULL, 9, 700,  'KG', 'A', NULL, NULL, NULL, 1, NULL, NULL),
 (14007, 1405, 1, 1, DATE '2026-01-15', NULL, 9, 300,  'KG', 'P', NULL, NULL, NULL, 1, NULL, NULL),
 (20001, 2001, 2, 1, DATE '2026-01-15', DATE '2026-01-14', 1, 7000, 'KG', 'P', 'SRA1234', NULL, NULL, 3, 2, NULL),
 (20002, 2001, 2, 1, DATE '2026-01-15', DATE '2026-01-14', 2, 5000, 'KG', 'P', 'SRA1234', NULL, NULL, 3, 2, NULL),
 (20003, 2001, 2, 2, DATE '2026-01-15', DATE '2026-01-14', 10, 80,  'UN', 'P', 'SRB9876', NULL, NULL, 3, 2, NULL),
 (20004, 2001, 2, 2, DATE '2026-01-15', DATE '2026-01-14', 3, 900,  'KG', 'P', NULL,      NULL, NULL, 3, 2, NULL),
 (21001, 2101, 2, 1, DATE '2026-01-15', NULL, 7, 1500, 'KG', 'P', NULL, NULL, NULL, 3, NULL, NULL);

-- Stations of the Serra unit: the demo terminal and a second scale. The
-- demo terminal's station of company 1 comes with the device configuration;
-- rows it already has are kept.
INSERT INTO vorta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, nome_alias, numero_decimais)
SELECT v.id, v.empresa, v.estacao, v.alias, v.decimais
  FROM (VALUES (302, 2, 'BALANCA-DEMO', 'Balança Serra 01', 2),
               (303, 2, 'BALANCA-02',   'Balança Serra 02', 2)) v (id, empresa, estacao, alias, decimais)
 WHERE NOT EXISTS (SELECT 1 FROM vorta_pcp.parametro_balanca p
                    WHERE p.estacao = v.estacao AND p.codigo_empresa = v.empresa);

-- Serra orders assigned to stations: 20001 and 20004 to the demo terminal,
-- 20002 to the other scale; 20003 is weighed at place B only.
INSERT INTO vorta_pcp.ordem_producao_terminal (id_ordem_producao_terminal, id_ordem_producao, id_parametro_balanca)
SELECT v.id, v.ordem, p.id_parametro_balanca
  FROM (VALUES (1, 20001, 'BALANCA-DEMO'), (2, 20004, 'BALANCA-DEMO'), (3, 20002, 'BALANCA-02'),
               (4, 20003, 'BALANCA-DEMO')) v (id, ordem, estacao)
  JOIN vorta_pcp.parametro_balanca p ON p.estacao = v.estacao AND p.codigo_empresa = 2;

-- Weighings made so far today (boxes in kg, pieces one per row).
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto, usuario,
                                       data_movimento, id_local_producao, nome_terminal, forma_entrada, tara_gancheira,
                                       tara_carretilha, id_parametro_lote)
SELECT nextval('vorta_pec.sq_pesagem_desossa'), o.id, g.n, o.base + (g.n * 7 % 13) * 0.85, o.produto, o.usuario,
       TIMESTAMP '2026-01-15 06:00' + o.inicio + g.n * interval '3 minutes', o.local, o.terminal, 'B', 0, 0, o.lote
  FROM (VALUES (10001, 1, 96.4, 'OPERADOR', interval '20 minutes', NULL::integer, 'BALANCA-DEMO', 1, 8),
               (10002, 10, 58.2, 'OPERADOR', interval '50 minutes', NULL, 'BALANCA-DEMO', 1, 6),
               (10004, 1, 94.1, 'MARIA', interval '3 hours', NULL, 'BALANCA-02', 2, 3),
               (10005, 10, 61.0, 'MARIA', interval '1 hour', NULL, 'BALANCA-02', 2, 4),
               (10007, 1, 92.7, 'OPERADOR', interval '30 minutes', NULL, 'BALANCA-DEMO', 1, 2),
               (10008, 10, 60.3, 'OPERADOR', interval '-4 hours', NULL, 'BALANCA-DEMO', 1, 5),
               (11004, 2, 88.0, 'OPERADOR', interval '1 hour', NULL, 'BALANCA-DEMO', 1, 4),
               (12001, 4, 6.4, 'OPERADOR', interval '1 hour', NULL, 'BALANCA-DEMO', 1, 5),
               (12002, 5, 2.1, 'OPERADOR', interval '1 hour', NULL, 'BALANCA-DEMO', 1, 7),
               (13001, 6, 12.5, 'OPERADOR', interval '2 hours', NULL, 'BALANCA-DEMO', 1, 3),
               (14003, 7, 24.0, 'OPERADOR', interval '1 hour', NULL, 'BALANCA-DEMO', 2, 6),
               (14005, 8, 12.0, 'OPERADOR', interval '2 hours', NULL, 'BALANCA-DEMO', 1, 4),
               (14006, 9, 18.5, 'OPERADOR', interval '3 hours', NULL, 'BALANCA-DEMO', 1, 3),
               (20001, 1, 95.0, 'OPERADOR', interval '1 hour', 1, 'BALANCA-DEMO', 3, 5),
               (20003, 10, 59.5, 'SUPERVISOR', interval '1 hour', 2, 'BALANCA-02', 3, 3))
       o (id, produto, base, usuario, inicio, local, terminal, lote, quantidade)
 CROSS JOIN LATERAL generate_series(1, o.quantidade) g (n);

-- Yesterday's weighings of the closed table.
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto, usuario,
                                       data_movimento, nome_terminal, forma_entrada, tara_gancheira, tara_carretilha)
SELECT nextval('vorta_pec.sq_pesagem_desossa'), 10009, g.n, 90 + g.n % 9, 1, 'OPERADOR',
       TIMESTAMP '2026-01-14 07:00' + g.n * interval '2 minutes', 'BALANCA-DEMO', 'B', 0, 0
  FROM generate_series(1, 40) g (n);

-- The closed order 10005 was closed by hand with a supervisor's release.
INSERT INTO vorta_pec.pesagem_desossa_log (id_pesagem_desossa_log, id_pesagem_desossa, data, username, descricao, liberacao,
                                           id_ordem_producao)
VALUES (nextval('vorta_pec.sq_pesagem_desossa_log'), 0, TIMESTAMP '2026-01-15 10:05', 'MARIA',
        'ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P ', 0, 10005);

-- Stop categories and their reasons.
INSERT INTO vorta_pcp.categoria_parada (id_categoria_parada, descricao) VALUES
 (1, 'Manutenção'), (2, 'Falta de matéria-prima'), (3, 'Qualidade'), (4, 'Limpeza e higienização'),
 (5, 'Intervalo'), (6, 'Outros');
INSERT INTO vorta_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao) VALUES
 (101, 1, 'Quebra da serra de fita'), (102, 1, 'Falha na balança'), (103, 1, 'Falha na esteira'),
 (104, 1, 'Falha no compressor de frio'), (105, 1, 'Falta de energia'),
 (201, 2, 'Atraso do abate'), (202, 2, 'Câmara fria sem carcaças'), (203, 2, 'Falta de caixas'),
 (204, 2, 'Falta de embalagem'),
 (301, 3, 'Temperatura da carne fora do padrão'), (302, 3, 'Inspeção do SIF'), (303, 3, 'Contaminação na mesa'),
 (401, 4, 'Higienização programada'), (402, 4, 'Higienização emergencial'),
 (501, 5, 'Refeição'), (502, 5, 'Ginástica laboral'), (503, 5, 'Troca de turno'),
 (601, 6, 'Reunião de equipe'), (602, 6, 'Treinamento'), (603, 6, 'Outro motivo');

-- Yesterday's stops at the demo terminal, all closed.
INSERT INTO vorta_pcp.controle_parada_producao (id_controle_parada_producao, id_linha_producao, id_tabela_pcp,
  estacao_trabalho, data_hora_inicio, operador, origem_parada, data_hora_final, id_categoria_parada_motivo) VALUES
 (nextval('vorta_pcp.sq_controle_parada_producao'), 101, 1006, 'BALANCA-DEMO', TIMESTAMP '2026-01-14 09:12', 'OPERADOR', 0,
  TIMESTAMP '2026-01-14 09:31', 102),
 (nextval('vorta_pcp.sq_controle_parada_producao'), 101, 1006, 'BALANCA-DEMO', TIMESTAMP '2026-01-14 12:00', 'OPERADOR', 0,
  TIMESTAMP '2026-01-14 13:00', 501);
