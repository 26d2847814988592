-- A third station, BALANCA-PRIX ("Mesa de desossa 3"), whose one scale is a
-- Prix answering its read command on 127.0.0.1:4003 (scripts/demo.sh starts
-- "vorta-scale-sim --protocolo prix" there). A station record holds one
-- frame layout for all its scales, and a Prix answer (STX, six digits, ETX)
-- has no stability character: the weight starts at the second character.
-- Everything else as the keyboard station: a keyboard reader, network
-- scales, the same company.
CREATE TEMPORARY TABLE estacao_prix AS
SELECT * FROM vorta_pcp.parametro_balanca WHERE id_parametro_balanca = 4;
UPDATE estacao_prix
   SET id_parametro_balanca = 5, estacao = 'BALANCA-PRIX', nome_alias = 'Mesa de desossa 3 (balança Prix)',
       posicoes_peso = 2, posicoes_estab = 0;
INSERT INTO vorta_pcp.parametro_balanca SELECT * FROM estacao_prix;
DROP TABLE estacao_prix;

INSERT INTO vorta_pcp.parametro_balanca_item
  (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao, ip, ip_porta,
   detectar_porta_serial, comando_leitura_balanca, protocolo_captura_peso, tamanho_buffer)
VALUES (5, 5, 5, 1, 'I', '127.0.0.1', 4003, 0, 5, 1, 0);
