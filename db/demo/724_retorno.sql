-- Returns of raw material on the demo plant: a box of "Retalho especial"
-- (A-77) that entered the trimming order 10003 (planning table 1001) and
-- was not used up. Its box number 00072401 is read (or typed) on the return
-- screen; what comes back gets a new stock label, printed to the virtual
-- printer from the template layout 12, which reads the box alone (a return
-- label has no production line of its own).

INSERT INTO vorta_ven.layout_exp
  (id_layout_exp, descricao, novo_layout, ativo, tipo, sql, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi)
VALUES
 (12, 'Retorno de matéria-prima (ZPL)', 1, 1, 'E', $sql$SELECT L.NUMERO_CAIXA, L.NUMERO_CAIXA AS CODIGO_BARRA, P.CODIGO_PRODUTO,
       P.DESCRICAO AS DESCRICAO_PRODUTO, L.DATA_PRODUCAO, L.DATA_VALIDADE,
       replace(to_char(L.PESO, 'FM99999990.000'), '.', ',') AS PESO_LIQUIDO,
       CASE WHEN L.SEGUNDA_VIA = 1 THEN '2ª VIA' ELSE '' END AS SEGUNDA_VIA
  FROM vorta_pcp.LOTE_ENTRADA L
  JOIN vorta_ven.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
 WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA$sql$,
  $zpl$^XA
^PW812^LL609
^FO30,30^A0N,40,40^FDRETORNO DE MATÉRIA-PRIMA^FS
^FO560,90^A0N,44,44^FD<<SEGUNDA_VIA>>^FS
^FO30,100^A0N,44,44^FD<<CODIGO_PRODUTO>> - <<DESCRICAO_PRODUTO>>^FS
^FO30,170^A0N,30,30^FDProdução: <<DATA_PRODUCAO>>   Validade: <<DATA_VALIDADE>>^FS
^FO30,220^A0N,40,40^FDPeso líquido: <<PESO_LIQUIDO>> kg^FS
^FO30,300^BY3^BCN,120,Y,N,N^FD<<CODIGO_BARRA>>^FS
^XZ$zpl$,
  $zpl$^XA
^PW1218^LL913
^FO45,45^A0N,60,60^FDRETORNO DE MATÉRIA-PRIMA^FS
^FO840,135^A0N,66,66^FD<<SEGUNDA_VIA>>^FS
^FO45,150^A0N,66,66^FD<<CODIGO_PRODUTO>> - <<DESCRICAO_PRODUTO>>^FS
^FO45,255^A0N,45,45^FDProdução: <<DATA_PRODUCAO>>   Validade: <<DATA_VALIDADE>>^FS
^FO45,330^A0N,60,60^FDPeso líquido: <<PESO_LIQUIDO>> kg^FS
^FO45,450^BY4^BCN,180,Y,N,N^FD<<CODIGO_BARRA>>^FS
^XZ$zpl$,
  $zpl$^XA
^PW2436^LL1827
^FO90,90^A0N,120,120^FDRETORNO DE MATÉRIA-PRIMA^FS
^FO1680,270^A0N,132,132^FD<<SEGUNDA_VIA>>^FS
^FO90,300^A0N,132,132^FD<<CODIGO_PRODUTO>> - <<DESCRICAO_PRODUTO>>^FS
^FO90,510^A0N,90,90^FDProdução: <<DATA_PRODUCAO>>   Validade: <<DATA_VALIDADE>>^FS
^FO90,660^A0N,120,120^FDPeso líquido: <<PESO_LIQUIDO>> kg^FS
^FO90,900^BY8^BCN,360,Y,N,N^FD<<CODIGO_BARRA>>^FS
^XZ$zpl$);

UPDATE vorta_mat.material SET id_layout_exp = 12 WHERE codigo_material = 11;
UPDATE vorta_ven.produto SET imprimir_etiqueta_producao = 1 WHERE codigo_produto = 'A-77';

-- The weighed box: consumed by its weighing in order 10003.
INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, cancelado,
  data_producao, data_validade, tara_total)
SELECT 72401, '00072401', 11, 24.500, 1, 1, dia - 1, dia + 29, 0.650 FROM vorta.demo_dia_planejamento;
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto,
  data_movimento, forma_entrada, id_lote_entrada, etiqueta_rastreabilidade, usuario, nome_terminal)
SELECT nextval('vorta_pec.sq_pesagem_desossa'), 10003,
       (SELECT coalesce(max(numero), 0) + 1 FROM vorta_pec.pesagem_desossa WHERE id_ordem_producao = 10003),
       24.500, 11, dia + time '07:40', 'L', 72401, '00072401',
       'OPERADOR', 'BALANCA-DEMO'
  FROM vorta.demo_dia_planejamento;
