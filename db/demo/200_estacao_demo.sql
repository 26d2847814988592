-- Demo station: the terminal the demo command runs as (ClientName
-- BALANCA-DEMO), company 1, with a network scale served by
-- "vorta-scale-sim --tcp 4001" (fixed-position frames: STX, stability
-- character E/O, six digits of weight with three decimals, ETX) and a serial
-- barcode reader served by "vorta-reader-sim" (codes between STX and CR).
--
-- The reader's pseudo-terminal is created when the demo starts: the demo
-- script writes its path into vorta_pcp.parametro_balanca.porta_leitor of
-- this row (estacao 'BALANCA-DEMO', codigo_empresa 1). 'COM2' stands there
-- until then.

INSERT INTO vorta_pcp.balanca
  (id_balanca, nome_modelo_balanca, descricao_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem, tamanho_seq_pesagem)
VALUES
  (1, 'SIMULADOR', 'Balança de rede (simulador)', 'G', 0, NULL, NULL),
  (2, 'TOLEDO', 'Toledo saída contínua', 'F', 0, NULL, NULL),
  (3, 'LIDER', 'Líder', 'F', 0, NULL, NULL),
  (4, 'DIGITRON', 'Digitron', 'F', 0, NULL, NULL);

INSERT INTO vorta_pcp.parametro_balanca
  (id_parametro_balanca, codigo_empresa, estacao, nome_alias, balanca,
   armazena_buffer, porta, sleep, caracter_estab, caracter_zerada,
   utiliza_estabilizacao_balanca, utiliza_estabilizacao_balancao,
   tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab,
   quantidade_verificacao_peso, variacao_verificacao_peso,
   bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo, intervalo_peso,
   porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor,
   bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor,
   enviar_feedback_leitor_serial, ativa_leitor_2, utiliza_leitor_ph, equip_clas_utiliza,
   usa_spool_impressao_etiqueta, resolucao_impressora_zebra, terminal_sem_porta_serial, utiliza_rfid,
   trocar_prod_balanca_zerada, terminal_dif)
VALUES
  (1, 1, 'BALANCA-DEMO', 'Mesa de desossa 1 (demo)', 'SIMULADOR',
   0, NULL, 0, 'E', 'O',
   1, 1,
   6, 3, 2, 3, 3, 2,
   3, 0,
   9600, 8, 1, 'NENHUM', 'NENHUM', 0,
   'COM2', 'S', chr(2), chr(13),
   9600, 8, 1, 'NENHUM', 'NENHUM',
   0, 0, 0, 0,
   0, '1', 0, 0,
   0, 0);

INSERT INTO vorta_pcp.parametro_balanca_item
  (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao, ip, ip_porta,
   detectar_porta_serial, comando_leitura_balanca, protocolo_captura_peso, tamanho_buffer)
VALUES
  (1, 1, 1, 1, 'I', '127.0.0.1', 4001, 0, NULL, 0, 0);
