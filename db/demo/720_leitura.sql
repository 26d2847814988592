-- Labels to read on the demo plant: a box label of every kind the weighing
-- screen reads, and a few it refuses for a clear reason. All belong to
-- company 1 and the line "Desossa Traseiro" (101); open the order of the
-- special trimming A-77 (order 10003 of planning table 1001) and read them
-- into the simulated reader (scripts/demo-ler.sh CODE). The installation runs
-- stock control version 1 (710_confirmacao.sql) and finds the order of a
-- label's product by itself (LOCALIZA_MATERIA_PRIMA_DESOSSA = 1).
--
-- Code                 What it is                                  Mode              What happens
-- -------------------  ------------------------------------------  ----------------  ------------------------------------------
-- 00072001             box A-77, 22.350 kg (8-digit layout)        Leitor            recorded with its own weight
-- 00072002             box A-77, 24.100 kg                         Leitor            recorded with its own weight
-- 000100072003         box A-77, 19.800 kg in the 12-character     Leitor e Balança  the weighing opens; the confirmation asks
--                      layout (plant code 0001 + box number)                         for a traceability label: company 1 has
--                                                                                    UTILIZA_QUEBRA_FRIO_DESOSSA = 0 (at 1 the
--                                                                                    scale's weight is recorded on the box)
-- R0000000001001A1     carcass 1001, side A, hindquarter: its      Leitor            its quartered box (A-77, 23.200 kg) is
--                      quartering's box                                              recorded
-- R0000000001001A2     carcass 1001, side A, piece 2               Leitor e Balança  the weighing opens on its quartered box
-- R0000000001001B1     carcass 1001, side B, hindquarter           Leitor            recorded (24.900 kg)
-- R0000000001003B1     carcass 1003, side B (the sound side)       Leitor            recorded (22.600 kg)
-- G7201                hook rack of three A-77 boxes               Leitor            three weighings, one transaction
--                      (00072021..23: 20.500, 21.000, 23.400 kg)
-- P7202                pallet of three A-77 boxes                  Leitor            read label by label: three weighings, one
--                      (00072031..33: 18.900, 22.200, 25.600 kg)                     transaction; the pallet is dismantled
--                                                                                    (in Leitor e Balança a pallet of tendal
--                                                                                    cuts is weighed whole, as P7203)
-- P7203                tendal pallet: three A-77 boxes (A-77 is    Leitor e Balança  loaded whole; weigh it (check "Pesagem
--                      cut on the tendal; 00072041..43: 19, 20,                      Manual", type 59 in "Peso", F5): shares
--                      21 kg)                                                        18.683, 19.667, 20.650, one weighing per
--                                                                                    box, pallet dismantled. The demo scale's
--                                                                                    own 18.8 kg gives shares below A-77's
--                                                                                    17.6 kg minimum: the weight dialog
--                                                                                    refuses and nothing is written
-- OP00000100100001001  group of planning table 1001, product 1001  Leitor e Balança  loaded (47 kg); weigh 25 kg: the 12 and
--                      (00072051..53: 12, 15, 20 kg, oldest first)                   15 kg boxes become a 25 kg label (weighed)
--                                                                                    and a 2 kg one; 20 kg takes the 20 kg box
-- RP00000720100001001  group of physical reception 7201, product   Leitor e Balança  loaded (34 kg); weigh less than that. A
--                      1001 (00072061, 00072062: 16, 18 kg)                          reception selects no order: read it on
--                                                                                    the order of 1001 (10001), whose raw
--                                                                                    material it is
-- 00072011             box A-77 consumed by a weighing             any               "Etiqueta já lida na Desossa!"
-- 00072012             box A-77 expired two days ago               Leitor            "... Produto com data validade vencida
--                                                                                    (date)! Verifique!" (the line blocks it)
-- 00072013             box A-77 blocked by Qualidade               Leitor            the blocking history: "... bloqueado pelo
--                                                                                    Setor: 4-Qualidade! Pelo motivo:
--                                                                                    12-Suspeita de contaminação! Verifique!"
-- 000100072014         box of "Ponta de agulha" 1010 in the        Leitor            "Etiqueta não pertence ao produto
--                      12-character layout                                           selecionado! ..." (no reclassification;
--                                                                                    read as 00072014, the code that is the
--                                                                                    box number itself, the screen takes the
--                                                                                    label's product instead)
-- 00072021             a box of rack G7201 read alone (before      Leitor            "... pertence à Gancheira 7201 !"
--                      the rack)
-- G7201                the rack outside mode Leitor                Leitor e Balança  "É Necessário informar a Forma de Entrada
--                                                                                    Leitor para a leitura de Etiqueta de
--                                                                                    Gancheira!"
-- OP00000100100001001  a group outside mode Leitor e Balança       Leitor            "É Necessário informar a Forma de Entrada
--                                                                                    Leitor e Balança para a leitura de
--                                                                                    Produtos Agrupados por Lote!"
--
-- Box numbers are 8 digits (the 8-character layout reads the whole code);
-- the quartered pieces' boxes carry their traceability code as their number
-- (the 16-character layout reads it whole). Dates are relative to the demo's
-- planning day, already moved to today when this file loads; the stock
-- labels' production and expiry dates follow it when the demo moves it again.
-- tests/weighing/tst_demo_leitura.cpp reads every code of this table through
-- the label checks, so the table and the data cannot drift apart.

-- Barcode layouts: a box number alone, and a traceability code used whole as
-- the box number of a quartered piece (the 12-character layout with the plant
-- code comes with 400_pesagem.sql).
INSERT INTO vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) VALUES
 (2, 'Número da caixa', 8),
 (3, 'Peça quarteada (rastreabilidade)', 16);
INSERT INTO vorta_pcp.item_parametro_codigo_barras
  (id_item_parametro_codigo_barras, id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos) VALUES
 (3, 2, 'NUMERO_CAIXA', 1, 8),
 (4, 3, 'NUMERO_CAIXA', 1, 16);

-- Product lines: the special trimming is cut on the tendal (a pallet of it
-- is weighed whole in Leitor e Balança), the hindquarter comes boxed. The
-- order accepts only its own raw material (EXIGE_PRODUTO_MATERIA_PRIMA_OP),
-- so the pallets are of A-77.
INSERT INTO vorta_ven.linha (sequencial_linha, descricao, origem) VALUES
 (1, 'Cortes do tendal', 'T'),
 (2, 'Carcaças e quartos', 'N');
UPDATE vorta_ven.produto SET sequencial_linha = 1 WHERE sequencial_produto = 11;
UPDATE vorta_ven.produto SET sequencial_linha = 2 WHERE sequencial_produto = 1;

-- A hook rack and two pallets.
INSERT INTO vorta_pcp.gancheira (id_gancheira, sequencial_produto, data_criacao, usuario_criacao)
SELECT 7201, 11, dia - 1 + time '16:40', 'OPERADOR' FROM vorta.demo_dia_planejamento;
INSERT INTO vorta_pcp.pallet (id_pallet, codigo_empresa, desmontar_automatico, data_montagem)
SELECT p.id, 1, 0, d.dia - 1 + time '17:00'
  FROM vorta.demo_dia_planejamento d, (VALUES (7202), (7203)) p (id);

-- The stock labels, all in "Câmara de desossa" (Rua C - Cortes).
INSERT INTO vorta_pcp.lote_entrada
  (id_lote_entrada, numero_caixa, sequencial_produto, peso, tara_total, quantidade, data_producao, data_validade,
   nome_terminal, id_linha_producao, id_parametro_lote, codigo_almoxarifado, id_endereco_almoxarifado,
   usuario_criacao, id_layout_exp, id_gancheira, id_pallet, id_tabela_pcp, bloqueado)
SELECT v.id, v.numero, v.produto, v.peso, 0.650, 1, d.dia - v.produzido, d.dia - v.produzido + v.validade,
       'BALANCA-DEMO', 101, 1, 10, 1003, 'OPERADOR', 10, v.gancheira, v.pallet, v.tabela, v.bloqueado
  FROM vorta.demo_dia_planejamento d,
       (VALUES
        -- boxes read one by one
        (720001, '00072001', 11, 22.350, 1, 90, NULL::numeric, NULL::numeric, NULL::numeric, 0),
        (720002, '00072002', 11, 24.100, 1, 90, NULL, NULL, NULL, 0),
        (720003, '00072003', 11, 19.800, 1, 90, NULL, NULL, NULL, 0),
        -- refused: weighed, expired, blocked, another product
        (720011, '00072011', 11, 21.800, 2, 90, NULL, NULL, NULL, 0),
        (720012, '00072012', 11, 20.700, 32, 30, NULL, NULL, NULL, 0),
        (720013, '00072013', 11, 23.050, 1, 90, NULL, NULL, NULL, 1),
        (720014, '00072014', 3, 24.300, 1, 90, NULL, NULL, NULL, 0),
        -- the hook rack
        (720021, '00072021', 11, 20.500, 1, 90, 7201, NULL, NULL, 0),
        (720022, '00072022', 11, 21.000, 1, 90, 7201, NULL, NULL, 0),
        (720023, '00072023', 11, 23.400, 1, 90, 7201, NULL, NULL, 0),
        -- the ordinary pallet
        (720031, '00072031', 11, 18.900, 1, 90, NULL, 7202, NULL, 0),
        (720032, '00072032', 11, 22.200, 1, 90, NULL, 7202, NULL, 0),
        (720033, '00072033', 11, 25.600, 1, 90, NULL, 7202, NULL, 0),
        -- the tendal pallet
        (720041, '00072041', 11, 19.000, 1, 90, NULL, 7203, NULL, 0),
        (720042, '00072042', 11, 20.000, 1, 90, NULL, 7203, NULL, 0),
        (720043, '00072043', 11, 21.000, 1, 90, NULL, 7203, NULL, 0),
        -- the production-table group, oldest first
        (720051, '00072051', 1, 12.000, 3, 90, NULL, NULL, 1001, 0),
        (720052, '00072052', 1, 15.000, 2, 90, NULL, NULL, 1001, 0),
        (720053, '00072053', 1, 20.000, 1, 90, NULL, NULL, 1001, 0),
        -- the quartered pieces' boxes, numbered by their traceability code
        (720071, 'R0000000001001A1', 11, 23.200, 1, 20, NULL, NULL, NULL, 0),
        (720072, 'R0000000001001A2', 11, 21.400, 1, 20, NULL, NULL, NULL, 0),
        (720073, 'R0000000001001B1', 11, 24.900, 1, 20, NULL, NULL, NULL, 0),
        (720074, 'R0000000001003B1', 11, 22.600, 1, 20, NULL, NULL, NULL, 0))
       v (id, numero, produto, peso, produzido, validade, gancheira, pallet, tabela, bloqueado);

-- Quartering of the demo carcasses (700_desossa.sql): the pieces whose boxes
-- are above, cut yesterday on this line.
INSERT INTO vorta_pcp.quarteio
  (id_quarteio, codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto, id_carcaca_pesagem,
   data_movimentacao, peso, usuario_criacao, id_linha_producao, forma_pesagem, tipo_peca, id_registro_abate,
   banda, origem, nome_terminal, id_lote_entrada)
SELECT v.id, 10, 1003, 11, v.carcaca, d.dia - 1 + time '15:00' + v.id % 10 * interval '2 minutes', v.peso,
       'OPERADOR', 101, 'Q', v.peca, v.registro, v.banda, 'H', 'BALANCA-DEMO', v.lote
  FROM vorta.demo_dia_planejamento d,
       (VALUES (7201, 5001, 1001, 1, 1, 23.200, 720071),
               (7202, 5001, 1001, 1, 2, 21.400, 720072),
               (7203, 5001, 1001, 2, 1, 24.900, 720073),
               (7204, 5003, 1003, 2, 1, 22.600, 720074))
       v (id, carcaca, registro, banda, peca, peso, lote);

-- The box consumed yesterday: one of the closed order's weighings took it.
UPDATE vorta_pec.pesagem_desossa SET id_lote_entrada = 720011
 WHERE id_pesagem_desossa = (SELECT min(id_pesagem_desossa) FROM vorta_pec.pesagem_desossa
                              WHERE id_ordem_producao = 10009);

-- Why box 00072013 is blocked.
INSERT INTO vorta_pcp.historico_bloqueio_lote_entrada
  (id_historico_bloqueio, id_lote_entrada, codigo_setor, nome_setor, codigo_motivo, nome_motivo, data)
SELECT 7201, 720013, 4, 'Qualidade', 12, 'Suspeita de contaminação', dia - 1 + time '11:20'
  FROM vorta.demo_dia_planejamento;

-- The physical reception of two boxes of the hindquarter: the database
-- makes their stock labels from the items.
INSERT INTO vorta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, tipo_recepcao, data_recepcao)
SELECT 7201, 1, 'E', dia - 1 FROM vorta.demo_dia_planejamento;
INSERT INTO vorta_ven.item_recepcao_produto
  (id_recepcao_produto, sequencial_produto, numero_caixa, peso, peso_bruto, quantidade, data_producao,
   data_validade, codigo_almoxarifado, usuario)
SELECT 7201, 1, v.numero, v.peso, v.peso + 0.650, 1, d.dia - 2, d.dia + 60, 10, 'OPERADOR'
  FROM vorta.demo_dia_planejamento d, (VALUES ('00072061', 16.000), ('00072062', 18.000)) v (numero, peso);
