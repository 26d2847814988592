-- What the weighing screen reads on the demo plant: company parameters and
-- fixed tares, products with their weights, tares and materials, lots and
-- whom they are released to, classifications, warehouses and addresses,
-- containers, a barcode layout, the market flags, and the stations' scales
-- and readers. No dated rows: the demo day has already been moved to today
-- (399_producao_hoje.sql).
--
-- Stations of company 1:
--   BALANCA-DEMO     serial barcode reader ("S"); scales: the network
--                    simulator (default, "vorta-scale-sim --tcp 4001"), a
--                    Toledo on a serial port and a Prix answering its read
--                    command on "vorta-scale-sim --tcp 4003"
--   BALANCA-TECLADO  keyboard reader ("L", types into the label field); one
--                    network scale on port 4002
-- Operators: OPERADOR may weigh manually, automatically and by reader;
-- MARIA only manually (no automatic weighing, no reader entry).
--
-- Stock control: the installation runs version 2 (the product comes from the
-- order or the label). Version 1 (product and lot typed, yield control by
-- family) is one statement away, as the administrator:
--   UPDATE vorta.config_vorta SET versao_controle_estoque = 1, utiliza_rendimento = 1;

UPDATE vorta_pcp.parametros
   SET hora_inicio_dia = '05:00', limite_peso_minimo = 80, limite_peso_maximo = 120,
       pecas_maxima_gancheira = 6, tipo_mov_quarteio_entrada = 'SPD', utiliza_quebra_frio_desossa = 0,
       data_abate_mercado_destino = 1, exige_produto_materia_prima_op = 1, utiliza_controle_producao = 1,
       tara_fixa_desossa = 0, tara_carretilha = 3.3, tara_gancheira = 1.2
 WHERE codigo_empresa = 1;
-- Company 2 fixes its tares: the company's trolley and hook-rack tares
-- replace the products'.
UPDATE vorta_pcp.parametros
   SET hora_inicio_dia = '06:00', limite_peso_minimo = 70, limite_peso_maximo = 130,
       pecas_maxima_gancheira = NULL, utiliza_quebra_frio_desossa = 1, data_abate_mercado_destino = 0,
       exige_produto_materia_prima_op = 0, utiliza_controle_producao = 0,
       tara_fixa_desossa = 1, tara_carretilha = 3.5, tara_gancheira = 1.0
 WHERE codigo_empresa = 2;

UPDATE vorta.config_vorta SET imprimir_etq_quarteio = 0;

INSERT INTO vorta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, devolucao) VALUES
 (10, 1, 'Câmara de desossa', 0),
 (11, 1, 'Câmara de miúdos e triparia', 0),
 (12, 1, 'Industrializados', 0),
 (13, 1, 'Expedição', 0),
 (14, 1, 'Devoluções', 1),
 (20, 2, 'Câmara Serra', 0),
 (21, 2, 'Devoluções Serra', 1);
INSERT INTO vorta_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao, busca) VALUES
 (1001, 10, 'Rua A - Traseiros',  'A01'),
 (1002, 10, 'Rua B - Dianteiros', 'B01'),
 (1003, 10, 'Rua C - Cortes',     'C01'),
 (1101, 11, 'Prateleira miúdos',  'M01'),
 (2001, 20, 'Rua única Serra',    'S01');
INSERT INTO vorta_ven.parametros (codigo_empresa, almoxarifado_devolucao) VALUES (1, 14), (2, 21);
INSERT INTO vorta_pec.parametros (codigo_empresa, habilitado_ue) VALUES (1, 1), (2, 0);

INSERT INTO vorta_mat.material (codigo_material, descricao, codigo_almoxarifado, id_layout_exp) VALUES
 (1,  'Traseiro bovino com osso',  10, NULL),
 (2,  'Dianteiro bovino com osso', 10, NULL),
 (3,  'Ponta de agulha',           10, 10),
 (4,  'Fígado bovino',             11, NULL),
 (5,  'Coração bovino',            11, NULL),
 (6,  'Bucho bovino',              11, NULL),
 (7,  'Linguiça toscana',          12, 11),
 (8,  'Salsicha hot dog',          12, NULL),
 (9,  'Bacon manta',               12, NULL),
 (10, 'Quarto traseiro resfriado', 10, NULL),
 (11, 'Retalho especial',          10, NULL);
INSERT INTO vorta_pcp.familia_materia_prima (id_familia, codigo_material) VALUES
 (1, 1), (1, 3), (1, 10), (1, 11), (2, 2), (3, 4), (3, 5), (6, 6), (4, 7), (4, 8), (5, 9);

-- Weights and tares in kg. The quarter weighs with a trolley and a hook
-- rack, the liver in an industrial container hung on rods, the chilled
-- quarter under a balance beam.
UPDATE vorta_ven.produto p
   SET codigo_material = p.sequencial_produto,
       peso_bruto = v.bruto, tara_carretilha = v.carretilha, tara_gancheira = v.gancheira,
       tara_balancim = v.balancim, tara_vara = v.vara, utiliza_recipiente_industrial = v.recipiente,
       apuracao_quantidade_expedida = v.apuracao
  FROM (VALUES (1,  95.000, 3.300, 1.200, 0.000, NULL::numeric, 0, 0),
               (2,  85.000, 3.300, 1.200, 0.000, NULL,          0, 0),
               (3,  25.000, 0.000, 0.800, 0.000, NULL,          0, 0),
               (4,   5.500, 0.000, 0.000, 0.000, 0.450,         1, 0),
               (5,   1.800, 0.000, 0.000, 0.000, NULL,          0, 1),
               (6,   8.000, 0.000, 0.000, 0.000, 0.450,         1, 0),
               (7,  20.000, 0.000, 0.000, 0.000, NULL,          0, 0),
               (8,  12.000, 0.000, 0.000, 0.000, NULL,          0, 1),
               (9,  18.000, 0.000, 0.000, 0.000, NULL,          0, 0),
               (10, 48.000, 3.300, 0.000, 2.150, NULL,          0, 1),
               (11, 22.000, 0.000, 0.800, 0.000, NULL,          0, 0))
       v (seq, bruto, carretilha, gancheira, balancim, vara, recipiente, apuracao)
 WHERE p.sequencial_produto = v.seq;
-- The special trimming stands for the blade tip it is made of.
INSERT INTO vorta_ven.composicao (sequencial_produto, sequencial_produto_filho) VALUES (11, 3);

INSERT INTO vorta_pec.especie_gado (id_especie_gado, descricao) VALUES
 (1, 'Bovino'), (2, 'Bubalino');
INSERT INTO vorta_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto, sigla) VALUES
 (1, 'Macho inteiro', 0, 'M'), (2, 'Macho castrado', 0, 'C'), (3, 'Fêmea', 2.5, 'F');
INSERT INTO vorta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES
 (1, 'Normal'), (2, 'Contusão leve'), (3, 'Condenada parcial');

UPDATE vorta_pcp.parametro_lote SET origem = 'PCP', operacao = 'N';
INSERT INTO vorta_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES
 (1, 'OPERADOR'), (1, 'MARIA'), (1, 'SUPERVISOR'),
 (2, 'OPERADOR'), (2, 'SUPERVISOR'),
 (3, 'OPERADOR'), (3, 'SUPERVISOR');
INSERT INTO vorta_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado) VALUES
 (1, 1), (1, 2), (2, 1), (3, 1);
INSERT INTO vorta_pcp.familia_lote (id_familia, id_parametro_lote) VALUES
 (1, 1), (2, 1), (3, 1), (6, 1), (4, 1), (5, 1), (1, 2), (1, 3), (4, 3);

INSERT INTO vorta_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso) VALUES
 (1, 'CX-PLAST', 'Caixa plástica 60 L', 1.800),
 (2, 'TINA-INOX', 'Tina inox', 6.000),
 (3, 'CARRO-INOX', 'Carro inox com varas', 12.500);

-- Box labels read as 12 characters: the plant code, then the box number.
INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) VALUES
 (1, 'Etiqueta de caixa interna', 12);
INSERT INTO vorta_pcp.item_parametro_codigo_barras
  (id_item_parametro_codigo_barras, id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos) VALUES
 (1, 1, 'CODIGO_FABRICA', 1, 4),
 (2, 1, 'NUMERO_CAIXA', 5, 8);

-- Scales. The Toledo's serial port is the first of the machine; a Prix
-- answers a read command (ENQ) with one frame.
INSERT INTO vorta_pcp.balanca
  (id_balanca, nome_modelo_balanca, descricao_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem, tamanho_seq_pesagem)
VALUES (5, 'PRIX', 'Prix (leitura por comando)', 'G', 0, NULL, NULL);
INSERT INTO vorta_pcp.parametro_balanca_item
  (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao, ip, ip_porta, porta,
   detectar_porta_serial, comando_leitura_balanca, protocolo_captura_peso, tamanho_buffer)
SELECT v.id, p.id_parametro_balanca, v.balanca, v.padrao, v.com, v.ip, v.ip_porta, v.porta, 0, v.comando, v.prix, 0
  FROM vorta_pcp.parametro_balanca p
  JOIN (VALUES (2, 'BALANCA-DEMO', 2, 0, 'S', NULL, NULL, '/dev/ttyS0', NULL, 0),
               (3, 'BALANCA-DEMO', 5, 0, 'I', '127.0.0.1', 4003, NULL, 5, 1))
       v (id, estacao, balanca, padrao, com, ip, ip_porta, porta, comando, prix)
    ON p.estacao = v.estacao AND p.codigo_empresa = 1;

INSERT INTO vorta_pcp.parametro_balanca
  (id_parametro_balanca, codigo_empresa, estacao, nome_alias, balanca,
   armazena_buffer, porta, sleep, caracter_estab, caracter_zerada,
   utiliza_estabilizacao_balanca, utiliza_estabilizacao_balancao,
   tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab,
   quantidade_verificacao_peso, variacao_verificacao_peso,
   bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo, intervalo_peso,
   porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor,
   enviar_feedback_leitor_serial, ativa_leitor_2, utiliza_leitor_ph, equip_clas_utiliza,
   usa_spool_impressao_etiqueta, resolucao_impressora_zebra, terminal_sem_porta_serial, utiliza_rfid,
   trocar_prod_balanca_zerada, terminal_dif)
VALUES
  (4, 1, 'BALANCA-TECLADO', 'Mesa de desossa 2 (leitor de teclado)', 'SIMULADOR',
   0, NULL, 0, 'E', 'O',
   1, 1,
   6, 3, 2, 3, 3, 2,
   3, 0,
   9600, 8, 1, 'NENHUM', 'NENHUM', 0,
   NULL, 'L', NULL, NULL,
   0, 0, 0, 0,
   0, '1', 0, 0,
   0, 0);
INSERT INTO vorta_pcp.parametro_balanca_item
  (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao, ip, ip_porta,
   detectar_porta_serial, comando_leitura_balanca, protocolo_captura_peso, tamanho_buffer)
VALUES (4, 4, 1, 1, 'I', '127.0.0.1', 4002, 0, NULL, 0, 0);

-- The Tuscan sausage's technical sheet: its blade-tip item may be replaced
-- in production by the special trimming, which the weighing screen then
-- offers as raw material of the sausage tables on lines that allow
-- substitutes (version 1, raw material required by the order).
INSERT INTO vorta_pcp.ficha_tecnica (id_ficha_tecnica, descricao) VALUES (1, 'Linguiça toscana');
UPDATE vorta_ven.produto SET id_ficha_tecnica = 1 WHERE sequencial_produto = 7;
INSERT INTO vorta_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, codigo_material, alteracao_producao)
VALUES (1, 1, 3, 1), (2, 1, 9, 0);
INSERT INTO vorta_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item, codigo_material) VALUES (1, 11);
