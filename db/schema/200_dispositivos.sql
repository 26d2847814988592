-- Station devices: scale models, the station row (one per terminal and
-- company) with its reader, pH, classification and printer settings, and one
-- row per scale of the station. A scale setting of an item overrides the
-- station's when it is not null.

CREATE TABLE vorta_pcp.balanca (
  id_balanca                  numeric(10) PRIMARY KEY,
  nome_modelo_balanca         varchar(60) NOT NULL,
  descricao_balanca           varchar(100),
  -- 'G' = parameterised frame routine; anything else = fixed per-model routine
  rotina                      varchar(1),
  -- 1 = the scale sends a weighing-sequence number with each weight
  forma_envio_peso            numeric(2),
  posicao_inicio_seq_pesagem  numeric(4),
  tamanho_seq_pesagem         numeric(4)
);

CREATE TABLE vorta_pcp.parametro_balanca (
  id_parametro_balanca            numeric(10) PRIMARY KEY,
  codigo_empresa                  numeric(5) NOT NULL,
  estacao                         varchar(60) NOT NULL,
  nome_alias                      varchar(60),
  balanca                         varchar(60),
  -- scale settings, station-wide defaults
  armazena_buffer                 numeric(1),
  porta                           varchar(200),
  sleep                           numeric(6),
  caracter_estab                  varchar(5),
  caracter_zerada                 varchar(5),
  mascara_string_peso             varchar(60),
  utiliza_estabilizacao_balanca   numeric(1),
  utiliza_estabilizacao_balancao  numeric(1),
  tamanho_string                  numeric(4),
  numero_decimais                 numeric(2),
  inicio_string                   numeric(5),
  fim_string                      numeric(5),
  posicoes_peso                   numeric(4),
  posicoes_estab                  numeric(4),
  quantidade_verificacao_peso     numeric(4),
  variacao_verificacao_peso       numeric(12,3),
  bits_segundos                   numeric(7),
  bits_dados                      numeric(2),
  bits_parada                     numeric(3,1),
  paridade                        varchar(20),
  controle_fluxo                  varchar(20),
  intervalo_peso                  numeric(6),
  -- barcode reader
  porta_leitor                    varchar(200),
  tipo_leitor                     varchar(1),
  string_inicio_leitor            varchar(20),
  string_fim_leitor               varchar(20),
  bits_segundos_leitor            numeric(7),
  bits_dados_leitor               numeric(2),
  bits_parada_leitor              numeric(3,1),
  paridade_leitor                 varchar(20),
  controle_fluxo_leitor           varchar(20),
  enviar_feedback_leitor_serial   numeric(1),
  -- second reader
  ativa_leitor_2                  numeric(1),
  porta_leitor_2                  varchar(200),
  tipo_leitor_2                   varchar(1),
  string_inicio_leitor_2          varchar(20),
  string_fim_leitor_2             varchar(20),
  bits_segundos_leitor_2          numeric(7),
  bits_dados_leitor_2             numeric(2),
  bits_parada_leitor_2            numeric(3,1),
  paridade_leitor_2               varchar(20),
  controle_fluxo_leitor_2         varchar(20),
  env_feedback_leitor_serial_2    numeric(1),
  -- pH reader
  utiliza_leitor_ph               numeric(1),
  porta_leitor_ph                 varchar(200),
  tipo_leitor_ph                  varchar(1),
  bits_segundos_leitor_ph         numeric(7),
  bits_dados_leitor_ph            numeric(2),
  bits_parada_leitor_ph           numeric(3,1),
  paridade_leitor_ph              varchar(20),
  controle_fluxo_leitor_ph        varchar(20),
  string_inicio_leitor_ph         varchar(20),
  string_fim_leitor_ph            varchar(20),
  tamanho_medicao_ph              numeric(4),
  posicao_inicio_medicao_ph       numeric(4),
  numero_decimais_medicao_ph      numeric(2),
  -- carcass classification instrument
  equip_clas_utiliza              numeric(1),
  equip_clas_confirmacao_auto     numeric(1),
  equip_clas_carc_ini_str         varchar(20),
  equip_clas_carc_fim_str         varchar(20),
  equip_clas_porta                varchar(200),
  equip_clas_bits_segundos        numeric(7),
  equip_clas_bits_dados           numeric(2),
  equip_clas_bits_parada          numeric(3,1),
  equip_clas_paridade             varchar(20),
  equip_clas_controle_fluxo       varchar(20),
  equip_clas_inicio_toucinho      numeric(4),
  equip_clas_tamanho_toucinho     numeric(4),
  equip_clas_inicio_lombo         numeric(4),
  equip_clas_tamanho_lombo        numeric(4),
  equip_clas_inicio_pcm           numeric(4),
  equip_clas_tamanho_pcm          numeric(4),
  -- printers and station flags
  usa_spool_impressao_etiqueta    numeric(1),
  porta_impressora_1              varchar(200),
  porta_impressora_2              varchar(200),
  resolucao_impressora_zebra      varchar(1),
  terminal_sem_porta_serial       numeric(1),
  utiliza_rfid                    numeric(1),
  trocar_prod_balanca_zerada      numeric(1),
  terminal_dif                    numeric(1),
  CONSTRAINT parametro_balanca_estacao_uk UNIQUE (codigo_empresa, estacao)
);
CREATE INDEX parametro_balanca_estacao_upper_ix ON vorta_pcp.parametro_balanca (upper(estacao), codigo_empresa);

CREATE TABLE vorta_pcp.parametro_balanca_item (
  id_parametro_balanca_item       numeric(10) PRIMARY KEY,
  id_parametro_balanca            numeric(10) NOT NULL
    REFERENCES vorta_pcp.parametro_balanca (id_parametro_balanca) ON DELETE CASCADE,
  id_balanca                      numeric(10) REFERENCES vorta_pcp.balanca (id_balanca),
  -- 1 (or null) = the station's default scale
  padrao                          numeric(1),
  -- 'S' = serial port, 'I' = TCP/IP
  comunicacao                     varchar(1),
  ip                              varchar(100),
  ip_porta                        numeric(5),
  detectar_porta_serial           numeric(1),
  comando_leitura_balanca         numeric(3),
  protocolo_captura_peso          numeric(2),
  tamanho_buffer                  numeric(4),
  forma_envio_peso                numeric(2),
  posicao_inicio_seq_pesagem      numeric(4),
  tamanho_seq_pesagem             numeric(4),
  -- scale settings overriding the station's
  armazena_buffer                 numeric(1),
  porta                           varchar(200),
  sleep                           numeric(6),
  caracter_estab                  varchar(5),
  caracter_zerada                 varchar(5),
  mascara_string_peso             varchar(60),
  utiliza_estabilizacao_balanca   numeric(1),
  tamanho_string                  numeric(4),
  numero_decimais                 numeric(2),
  inicio_string                   numeric(5),
  fim_string                      numeric(5),
  posicoes_peso                   numeric(4),
  posicoes_estab                  numeric(4),
  quantidade_verificacao_peso     numeric(4),
  variacao_verificacao_peso       numeric(12,3),
  bits_segundos                   numeric(7),
  bits_dados                      numeric(2),
  bits_parada                     numeric(3,1),
  paridade                        varchar(20),
  controle_fluxo                  varchar(20),
  intervalo_peso                  numeric(6)
);
CREATE INDEX parametro_balanca_item_estacao_ix ON vorta_pcp.parametro_balanca_item (id_parametro_balanca, porta);
CREATE INDEX parametro_balanca_item_balanca_ix ON vorta_pcp.parametro_balanca_item (id_balanca);
