-- Labels of the demo plant: template layouts for the three printer
-- resolutions (layout 10; layout 11 adds a name kept as UTF-16 hexadecimal,
-- <<UNICODE ...>>), the old layout 1 (registers and fields; the production
-- lines print it after a weighing), box numbering, second-copy reasons, the
-- employees with their rights (SUPERVISOR may authorise second copies) and
-- a few boxes in stock to print labels for.

UPDATE vorta_fis.empresa SET sif = '4507' WHERE codigo_empresa = 1;
UPDATE vorta_fis.empresa SET sif = '2911' WHERE codigo_empresa = 2;

INSERT INTO vorta_ven.layout_exp
  (id_layout_exp, descricao, novo_layout, ativo, tipo, sql,
   layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi) VALUES
 (10, 'Caixa desossa (ZPL)', 1, 1, 'E', $sql$SELECT L.NUMERO_CAIXA, L.NUMERO_CAIXA AS CODIGO_BARRA, P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO,
       PL.NUMERO_LOTE, L.DATA_PRODUCAO, L.DATA_VALIDADE,
       replace(to_char(L.PESO, 'FM99999990.000'), '.', ',') AS PESO_LIQUIDO,
       replace(to_char(coalesce(L.TARA_TOTAL, 0), 'FM99999990.000'), '.', ',') AS TARA_TOTAL,
       replace(to_char(L.PESO + coalesce(L.TARA_TOTAL, 0), 'FM99999990.000'), '.', ',') AS PESO_BRUTO,
       CASE WHEN L.SEGUNDA_VIA = 1 THEN '2ª VIA' ELSE '' END AS SEGUNDA_VIA,
       E.RAZAO_SOCIAL, E.SIF
  FROM vorta_pcp.LOTE_ENTRADA L
  JOIN vorta_ven.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN vorta_pcp.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO
  JOIN vorta_fis.EMPRESA E ON E.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
  LEFT JOIN vorta_pcp.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE
 WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA$sql$,
  $zpl$^XA
^PW812^LL609
^FO30,30^A0N,36,36^FD<<RAZAO_SOCIAL>>^FS
^FO30,75^A0N,28,28^FDSIF <<SIF>>^FS
^FO560,30^A0N,44,44^FD<<SEGUNDA_VIA>>^FS
^FO30,125^A0N,48,48^FD<<CODIGO_PRODUTO>> - <<DESCRICAO_PRODUTO>>^FS
^FO30,190^A0N,30,30^FDLote: <<NUMERO_LOTE>>^FS
^FO30,230^A0N,30,30^FDProdução: <<DATA_PRODUCAO>>   Validade: <<DATA_VALIDADE>>^FS
^FO30,280^A0N,40,40^FDPeso líquido: <<PESO_LIQUIDO>> kg^FS
^FO30,330^A0N,30,30^FDPeso bruto: <<PESO_BRUTO>> kg   Tara: <<TARA_TOTAL>> kg^FS
^FO30,390^BY3^BCN,120,Y,N,N^FD<<CODIGO_BARRA>>^FS
^XZ$zpl$,
  $zpl$^XA
^PW1218^LL913
^FO45,45^A0N,54,54^FD<<RAZAO_SOCIAL>>^FS
^FO45,112^A0N,42,42^FDSIF <<SIF>>^FS
^FO840,45^A0N,66,66^FD<<SEGUNDA_VIA>>^FS
^FO45,188^A0N,72,72^FD<<CODIGO_PRODUTO>> - <<DESCRICAO_PRODUTO>>^FS
^FO45,285^A0N,45,45^FDLote: <<NUMERO_LOTE>>^FS
^FO45,345^A0N,45,45^FDProdução: <<DATA_PRODUCAO>>   Validade: <<DATA_VALIDADE>>^FS
^FO45,420^A0N,60,60^FDPeso líquido: <<PESO_LIQUIDO>> kg^FS
^FO45,495^A0N,45,45^FDPeso bruto: <<PESO_BRUTO>> kg   Tara: <<TARA_TOTAL>> kg^FS
^FO45,585^BY4^BCN,180,Y,N,N^FD<<CODIGO_BARRA>>^FS
^XZ$zpl$,
  $zpl$^XA
^PW2436^LL1827
^FO90,90^A0N,108,108^FD<<RAZAO_SOCIAL>>^FS
^FO90,225^A0N,84,84^FDSIF <<SIF>>^FS
^FO1680,90^A0N,132,132^FD<<SEGUNDA_VIA>>^FS
^FO90,375^A0N,144,144^FD<<CODIGO_PRODUTO>> - <<DESCRICAO_PRODUTO>>^FS
^FO90,570^A0N,90,90^FDLote: <<NUMERO_LOTE>>^FS
^FO90,690^A0N,90,90^FDProdução: <<DATA_PRODUCAO>>   Validade: <<DATA_VALIDADE>>^FS
^FO90,840^A0N,120,120^FDPeso líquido: <<PESO_LIQUIDO>> kg^FS
^FO90,990^A0N,90,90^FDPeso bruto: <<PESO_BRUTO>> kg   Tara: <<TARA_TOTAL>> kg^FS
^FO90,1170^BY9^BCN,360,Y,N,N^FD<<CODIGO_BARRA>>^FS
^XZ$zpl$),
 (11, 'Caixa exportação (ZPL, nome em Unicode)', 1, 1, 'E', $sql$SELECT L.NUMERO_CAIXA, L.NUMERO_CAIXA AS CODIGO_BARRA, P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO,
       PL.NUMERO_LOTE, L.DATA_PRODUCAO, L.DATA_VALIDADE,
       replace(to_char(L.PESO, 'FM99999990.000'), '.', ',') AS PESO_LIQUIDO,
       replace(to_char(coalesce(L.TARA_TOTAL, 0), 'FM99999990.000'), '.', ',') AS TARA_TOTAL,
       replace(to_char(L.PESO + coalesce(L.TARA_TOTAL, 0), 'FM99999990.000'), '.', ',') AS PESO_BRUTO,
       CASE WHEN L.SEGUNDA_VIA = 1 THEN '2ª VIA' ELSE '' END AS SEGUNDA_VIA,
       E.RAZAO_SOCIAL, E.SIF,
       '43006F007800E3006F0020006D006F006C0065002000132020006500780070006F00720074006100E700E3006F00' AS NOME_EXPORTACAO
  FROM vorta_pcp.LOTE_ENTRADA L
  JOIN vorta_ven.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN vorta_pcp.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO
  JOIN vorta_fis.EMPRESA E ON E.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
  LEFT JOIN vorta_pcp.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE
 WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA$sql$,
  $zpl$^XA
^PW812^LL609
^FO30,30^A0N,36,36^FD<<RAZAO_SOCIAL>>^FS
^FO30,75^A0N,28,28^FDSIF <<SIF>>^FS
^FO560,30^A0N,44,44^FD<<SEGUNDA_VIA>>^FS
^FO30,125^A0N,48,48^FD<<CODIGO_PRODUTO>> - <<DESCRICAO_PRODUTO>>^FS
^FO30,190^A0N,30,30^FDLote: <<NUMERO_LOTE>>^FS
^FO30,230^A0N,30,30^FDProdução: <<DATA_PRODUCAO>>   Validade: <<DATA_VALIDADE>>^FS
^FO30,280^A0N,40,40^FDPeso líquido: <<PESO_LIQUIDO>> kg^FS
^FO30,330^A0N,30,30^FDPeso bruto: <<PESO_BRUTO>> kg   Tara: <<TARA_TOTAL>> kg^FS
^FO30,390^BY3^BCN,120,Y,N,N^FD<<CODIGO_BARRA>>^FS
^FO30,540^A0N,30,30^FD<<UNICODE NOME_EXPORTACAO>>^FS
^XZ$zpl$,
  $zpl$^XA
^PW1218^LL913
^FO45,45^A0N,54,54^FD<<RAZAO_SOCIAL>>^FS
^FO45,112^A0N,42,42^FDSIF <<SIF>>^FS
^FO840,45^A0N,66,66^FD<<SEGUNDA_VIA>>^FS
^FO45,188^A0N,72,72^FD<<CODIGO_PRODUTO>> - <<DESCRICAO_PRODUTO>>^FS
^FO45,285^A0N,45,45^FDLote: <<NUMERO_LOTE>>^FS
^FO45,345^A0N,45,45^FDProdução: <<DATA_PRODUCAO>>   Validade: <<DATA_VALIDADE>>^FS
^FO45,420^A0N,60,60^FDPeso líquido: <<PESO_LIQUIDO>> kg^FS
^FO45,495^A0N,45,45^FDPeso bruto: <<PESO_BRUTO>> kg   Tara: <<TARA_TOTAL>> kg^FS
^FO45,585^BY4^BCN,180,Y,N,N^FD<<CODIGO_BARRA>>^FS
^FO45,810^A0N,45,45^FD<<UNICODE NOME_EXPORTACAO>>^FS
^XZ$zpl$,
  NULL);

-- Old layout: the production-entry label of the lines, two registers.
UPDATE vorta_ven.layout_exp
   SET novo_layout = 0, ativo = 1, tipo = 'E',
       sql = $sql$SELECT OP.ID_ORDEM_PRODUCAO, OP.SITUACAO, CAST(vorta.sysdate() AS date) AS DATA
  FROM vorta_pcp.ORDEM_PRODUCAO OP
 WHERE OP.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO$sql$
 WHERE id_layout_exp = 1;
INSERT INTO vorta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) VALUES
 (1, 1, 1, 1),
 (2, 1, 2, 0);
INSERT INTO vorta_ven.layout_exp_campo
  (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo, nome, elimina_espaco_vazio) VALUES
 (1, 1, 1, 'C', NULL, 8, 'ORDEM', 'Rótulo', 0),
 (2, 1, 2, 'V', '99999990', 10, 'ID_ORDEM_PRODUCAO', 'Ordem', 0),
 (3, 2, 1, 'C', NULL, NULL, 'Entrada em ', 'Rótulo data', 0),
 (4, 2, 2, 'V', 'DD/MM/YYYY', NULL, 'DATA', 'Data', 1);

INSERT INTO vorta_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, imprime_empresa, qtd_digitos) VALUES
 (1, '00000000', 0, 3),
 (2, '00000000', 1, 3);

INSERT INTO vorta_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES
 (1, 'Etiqueta danificada'),
 (2, 'Etiqueta ilegível'),
 (3, 'Etiqueta extraviada'),
 (4, 'Troca de embalagem');

INSERT INTO vorta_rh.funcionario
  (id_funcionario, nome, username, permite_pesagem_desossa_manual, permitir_pesagem_desossa_aut,
   pesagem_desossa_manual, pesagem_desossa_leitor, permite_impressao_2_via) VALUES
 (1, 'Operador da desossa', 'OPERADOR',   1, 1, 1, 1, 0),
 (2, 'Maria Aparecida',     'MARIA',      1, 0, 1, 0, 0),
 (3, 'Supervisor da sala',  'SUPERVISOR', 1, 1, 1, 1, 1);

-- Boxes in stock (900001-900003) and one already shipped (900004).
INSERT INTO vorta_pcp.lote_entrada
  (id_lote_entrada, numero_caixa, sequencial_produto, peso, tara_total, data_producao, data_validade,
   nome_terminal, id_linha_producao, id_parametro_lote, quantidade, usuario_criacao, id_layout_exp, expedido) VALUES
 (900001, '00012001', 3, 18.450, 0.650, DATE '2026-01-15', DATE '2026-04-15', 'BALANCA-DEMO', 101, 1, 1, 'OPERADOR', 10, 0),
 (900002, '00012002', 1, 24.125, 0.650, DATE '2026-01-15', DATE '2026-04-15', 'BALANCA-DEMO', 101, 2, 1, 'OPERADOR', 11, 0),
 (900003, '00012003', 9, 12.500, 0.400, DATE '2026-01-15', DATE '2026-03-16', 'BALANCA-DEMO', 101, 1, 1, 'MARIA',    10, 0),
 (900004, '00011990', 3, 19.000, 0.650, DATE '2026-01-14', DATE '2026-04-14', 'BALANCA-DEMO', 101, 1, 1, 'OPERADOR', 10, 1);
