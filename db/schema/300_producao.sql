-- Production entry: companies' production parameters, lines and their users,
-- production steps, planning tables with their items and hours history,
-- production orders, weighings and their log, production places, order
-- terminals and production stops.

-- Which companies a database user may work for (read by
-- vorta.permissao_empresa).
CREATE TABLE vorta.usuario_empresa (
  usuario        varchar(30) NOT NULL,
  codigo_empresa numeric(5)  NOT NULL REFERENCES vorta_fis.empresa,
  PRIMARY KEY (usuario, codigo_empresa)
);

-- Movement types of the stock module.
CREATE TABLE vorta_mat.tipo_movimentacao (
  tipo_movimento      varchar(10) PRIMARY KEY,
  descricao           varchar(100) NOT NULL,
  especie_relacionada varchar(10)
);

-- Production parameters, one row per company.
CREATE TABLE vorta_pcp.parametros (
  id_parametros                  numeric(10) PRIMARY KEY,
  codigo_empresa                 numeric(5)  NOT NULL UNIQUE REFERENCES vorta_fis.empresa,
  controla_producao_terminal     numeric(1)  NOT NULL DEFAULT 0,
  reclas_produtos_entr_desossa   numeric(1)  DEFAULT 0,
  localiza_materia_prima_desossa numeric(1)  DEFAULT 0,
  utiliza_controle_paradas       numeric(1)  DEFAULT 0,
  tempo_ocioso_ctrl_paradas      numeric(5),          -- minutes
  producao_por_local             numeric(1)  DEFAULT 0
);

-- Production places and the place each user works at, per company.
CREATE TABLE vorta_pcp.local_producao (
  id_local_producao integer     PRIMARY KEY,
  codigo_empresa    numeric(5)  NOT NULL REFERENCES vorta_fis.empresa,
  descricao         varchar(100) NOT NULL
);
CREATE TABLE vorta_pcp.local_producao_usuario (
  id_local_producao_usuario numeric(10) PRIMARY KEY,
  id_parametros             numeric(10) NOT NULL REFERENCES vorta_pcp.parametros,
  id_local_producao         integer     NOT NULL REFERENCES vorta_pcp.local_producao,
  usuario                   varchar(30) NOT NULL,
  UNIQUE (id_parametros, usuario)
);

-- Work shifts; a planning table may belong to one.
CREATE TABLE vorta_pcp.turno (
  id_turno       numeric(10) PRIMARY KEY,
  codigo_empresa numeric(5)  NOT NULL REFERENCES vorta_fis.empresa,
  descricao      varchar(60) NOT NULL,
  hora_inicio    time        NOT NULL,
  hora_fim       time        NOT NULL
);

-- Production lines. TIPO_PROCESSO: 'D' deboning, 'T' tripe room,
-- 'I' processed products, 'M' offal; other types belong to other modules.
CREATE TABLE vorta_pcp.linha_producao (
  id_linha_producao              numeric(10)  PRIMARY KEY,
  codigo_empresa                 numeric(5)   NOT NULL REFERENCES vorta_fis.empresa,
  descricao                      varchar(100) NOT NULL,
  tipo_processo                  varchar(1)   NOT NULL,
  ativa                          numeric(1)   NOT NULL DEFAULT 1,
  codigo_almoxarifado_producao   numeric(10),
  id_endereco_almoxarifado       numeric(10),
  forma_entrada_padrao           varchar(1),
  codigo_fabrica                 numeric(10),
  utiliza_retorno_materia_prima  numeric(1)   DEFAULT 0,
  tp_mov_entrada_retorno_des     varchar(10)  REFERENCES vorta_mat.tipo_movimentacao,
  possui_etapas_producao         numeric(1)   DEFAULT 0,
  localiza_op_said_prod_codbarra numeric(1)   DEFAULT 0,
  id_layout_etq_entrada_desossa  numeric(10)  REFERENCES vorta_ven.layout_exp,
  gera_materia_prima_produto     numeric(1)   DEFAULT 0,
  exibir_qntd_prog_ent_prod      numeric(1)   DEFAULT 0,
  permitir_subst_mp_ent_prod     numeric(1)   DEFAULT 0,
  bloqueia_materia_prima_vencida numeric(1)   DEFAULT 0,
  -- 1: planning tables of another shift than the current one are not shown
  visualiza_op_turno             numeric(1)   DEFAULT 0
);
CREATE INDEX linha_producao_empresa_ix ON vorta_pcp.linha_producao (codigo_empresa, tipo_processo);

CREATE TABLE vorta_pcp.usuario_linha_producao (
  id_linha_producao numeric(10) NOT NULL REFERENCES vorta_pcp.linha_producao,
  usuario           varchar(30) NOT NULL,
  PRIMARY KEY (id_linha_producao, usuario)
);
CREATE INDEX usuario_linha_producao_usuario_ix ON vorta_pcp.usuario_linha_producao (usuario);

-- Production steps and the steps of each line.
CREATE TABLE vorta_pcp.processo (
  id_processo numeric(10)  PRIMARY KEY,
  descricao   varchar(100) NOT NULL
);
CREATE TABLE vorta_pcp.linha_producao_processo (
  id_linha_producao_processo numeric(10) PRIMARY KEY,
  id_linha_producao          numeric(10) NOT NULL REFERENCES vorta_pcp.linha_producao,
  id_processo                numeric(10) NOT NULL REFERENCES vorta_pcp.processo,
  sequencia                  numeric(5)  NOT NULL,
  pesagem_entrada            varchar(1),  -- 'A' automatic, otherwise manual
  pesagem_saida              varchar(1),
  agrupar                    numeric(1)  DEFAULT 0,
  imprimir_etiqueta          numeric(1)  DEFAULT 0,
  UNIQUE (id_linha_producao, id_processo)
);

-- Origins of raw material, families, products, lot parameters, slaughter lots.
CREATE TABLE vorta_pcp.procedencia (
  id_procedencia numeric(10)  PRIMARY KEY,
  descricao      varchar(100) NOT NULL
);
CREATE TABLE vorta_pcp.familia (
  id_familia numeric(10)  PRIMARY KEY,
  descricao  varchar(100) NOT NULL
);
CREATE TABLE vorta_ven.produto (
  sequencial_produto  numeric(10)  PRIMARY KEY,
  codigo_produto      varchar(20)  NOT NULL,
  descricao           varchar(120) NOT NULL,
  forma_movimentacao  varchar(1),
  codigo_unidade_medida varchar(6)
);
CREATE UNIQUE INDEX produto_codigo_ix ON vorta_ven.produto (codigo_produto);
CREATE TABLE vorta_pcp.parametro_lote (
  id_parametro_lote numeric(10)  PRIMARY KEY,
  codigo_empresa    numeric(5)   REFERENCES vorta_fis.empresa,
  numero_lote       varchar(20)  NOT NULL,
  descricao         varchar(100)
);
CREATE TABLE vorta_pec.lote_abate (
  id_lote_abate  numeric(10) PRIMARY KEY,
  codigo_empresa numeric(5)  REFERENCES vorta_fis.empresa,
  numero_lote    varchar(20) NOT NULL,
  data_abate     date
);

-- Planning tables ("OP" on screen). SITUACAO: 'P' programmed, 'I' started by
-- production control, 'A' active (companies without production control),
-- 'C' concluded, 'F' finished. OPERACAO: 'N' normal production, 'R'
-- reprocessing (the weighing screen exempts it from the raw-material and
-- destination checks), 'C' complementary production; tripe-room lines list
-- only 'R' tables, offal lines 'R' and 'C'.
CREATE TABLE vorta_pcp.tabela_pcp (
  id_tabela_pcp       numeric(10)  PRIMARY KEY,
  codigo_empresa      numeric(5)   NOT NULL REFERENCES vorta_fis.empresa,
  id_linha_producao   numeric(10)  NOT NULL REFERENCES vorta_pcp.linha_producao,
  data_programacao    date         NOT NULL,
  descricao           varchar(100) NOT NULL,
  id_familia          numeric(10)  REFERENCES vorta_pcp.familia,
  operacao            varchar(1)   NOT NULL DEFAULT 'N',
  origem              varchar(10),
  lote_abate_etiqueta varchar(30),
  prioridade          numeric(5)   NOT NULL DEFAULT 0,
  situacao            varchar(1)   NOT NULL DEFAULT 'P' CHECK (situacao IN ('P', 'I', 'A', 'C', 'F')),
  data_encerramento   timestamp,
  id_turno            numeric(10)  REFERENCES vorta_pcp.turno
);
CREATE INDEX tabela_pcp_linha_data_ix ON vorta_pcp.tabela_pcp (id_linha_producao, data_programacao);

-- Hours history of a planning table: each row opens a period in a state,
-- closed by the next row. 'A' started by production control, 'E' production
-- entry (re)activated, 'S' stopped.
CREATE SEQUENCE vorta_pcp.sq_historico_horas_tabela_pcp;
CREATE TABLE vorta_pcp.historico_horas_tabela_pcp (
  id_historico_horas_tabela_pcp numeric(12) PRIMARY KEY
                                DEFAULT nextval('vorta_pcp.sq_historico_horas_tabela_pcp'),
  id_tabela_pcp     numeric(10) NOT NULL REFERENCES vorta_pcp.tabela_pcp,
  situacao          varchar(1)  NOT NULL CHECK (situacao IN ('A', 'E', 'S')),
  data_hora_inicio  timestamp   NOT NULL,
  data_fim          timestamp,
  motivo            varchar(200),
  usuario           varchar(30)
);
CREATE INDEX historico_horas_tabela_pcp_ix
  ON vorta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_hora_inicio, id_historico_horas_tabela_pcp);

-- Items of a planning table; an item with a sales order is made to order.
CREATE TABLE vorta_pcp.item_tabela_pcp (
  id_item_tabela_pcp numeric(12) PRIMARY KEY,
  id_tabela_pcp      numeric(10) NOT NULL REFERENCES vorta_pcp.tabela_pcp,
  sequencial_produto numeric(10) REFERENCES vorta_ven.produto,
  quantidade         numeric(14,3),
  id_pedido          numeric(10),
  id_item_pedido     numeric(12),
  id_idioma          numeric(5)
);
CREATE INDEX item_tabela_pcp_tabela_ix ON vorta_pcp.item_tabela_pcp (id_tabela_pcp);

-- Production orders: one raw-material line of a planning table.
-- SITUACAO: 'P' open, 'A' closed.
CREATE TABLE vorta_pcp.ordem_producao (
  id_ordem_producao         numeric(10)   PRIMARY KEY,
  id_tabela_pcp             numeric(10)   NOT NULL REFERENCES vorta_pcp.tabela_pcp,
  codigo_empresa            numeric(5)    NOT NULL REFERENCES vorta_fis.empresa,
  id_procedencia            numeric(10)   NOT NULL REFERENCES vorta_pcp.procedencia,
  data                      date          NOT NULL,
  data_abate                date,
  sequencial_produto        numeric(10)   REFERENCES vorta_ven.produto,
  quantidade                numeric(14,3),
  codigo_unidade_medida     varchar(6),
  situacao                  varchar(1)    NOT NULL DEFAULT 'P',
  placa                     varchar(10),
  observacao_ordem_producao varchar(2000),
  id_processo               numeric(10)   REFERENCES vorta_pcp.processo,
  id_parametro_lote         numeric(10)   REFERENCES vorta_pcp.parametro_lote,
  id_lote_abate             numeric(10)   REFERENCES vorta_pec.lote_abate,
  numero_certificado        varchar(30)
);
CREATE INDEX ordem_producao_tabela_ix ON vorta_pcp.ordem_producao (id_tabela_pcp);

-- Station scale settings (vorta_pcp.parametro_balanca and its items) come
-- from the device configuration tables, loaded before this file.

-- Orders assigned to stations, for companies that control production per
-- terminal.
CREATE TABLE vorta_pcp.ordem_producao_terminal (
  id_ordem_producao_terminal numeric(12) PRIMARY KEY,
  id_ordem_producao          numeric(10) NOT NULL REFERENCES vorta_pcp.ordem_producao,
  id_parametro_balanca       numeric(10) NOT NULL REFERENCES vorta_pcp.parametro_balanca,
  UNIQUE (id_ordem_producao, id_parametro_balanca)
);

-- Stock labels. The weighing screens own most of this table; the
-- production-stop control of the output program reads who made labels where.
CREATE TABLE vorta_pcp.lote_entrada (
  id_lote_entrada    numeric(12) PRIMARY KEY,
  numero_caixa       varchar(40),
  sequencial_produto numeric(10),
  peso               numeric(12,3),
  data_producao      date,
  nome_terminal      varchar(60),
  id_linha_producao  numeric(10),
  id_tabela_pcp      numeric(10),
  cancelado          numeric(1) DEFAULT 0
);
CREATE INDEX lote_entrada_terminal_ix ON vorta_pcp.lote_entrada (nome_terminal, data_producao);

-- Weighings of the deboning entry, one row per piece.
CREATE TABLE vorta_pec.pesagem_desossa (
  id_pesagem_desossa       numeric(12)  PRIMARY KEY,
  id_ordem_producao        numeric(10)  NOT NULL REFERENCES vorta_pcp.ordem_producao,
  numero                   numeric(10),
  peso                     numeric(12,3) NOT NULL,
  sequencial_produto       numeric(10)  REFERENCES vorta_ven.produto,
  usuario                  varchar(30),
  data_movimento           timestamp    NOT NULL,
  id_local_producao        integer      REFERENCES vorta_pcp.local_producao,
  nome_terminal            varchar(60),
  forma_entrada            varchar(1),
  id_lote_entrada          numeric(12),
  id_endereco_almoxarifado numeric(10),
  id_registro_abate        numeric(12),
  etiqueta_rastreabilidade varchar(40),
  banda                    numeric(1),
  tara_gancheira           numeric(12,3),
  tara_carretilha          numeric(12,3),
  tara_gancheira_produto   numeric(12,3),
  tara_carretilha_produto  numeric(12,3),
  tara_balancim            numeric(12,3),
  id_qualidade_carcaca     numeric(10),
  id_tipificacao_gado      numeric(10),
  id_especie_gado          numeric(10),
  id_parametro_lote        numeric(10)  REFERENCES vorta_pcp.parametro_lote,
  id_recipiente_industrial numeric(10),
  peso_recipiente          numeric(12,3),
  qtde_vara                numeric(5),
  tara_total_vara          numeric(12,3)
);
-- The order list sums an order's weighings per place from this index alone.
CREATE INDEX pesagem_desossa_ordem_ix
  ON vorta_pec.pesagem_desossa (id_ordem_producao) INCLUDE (id_local_producao, peso);
CREATE INDEX pesagem_desossa_terminal_ix ON vorta_pec.pesagem_desossa (nome_terminal, data_movimento);

-- Log of weighings released by a supervisor and of manual closes (the
-- latter with ID_PESAGEM_DESOSSA 0).
CREATE TABLE vorta_pec.pesagem_desossa_log (
  id_pesagem_desossa_log numeric(12)   PRIMARY KEY,
  id_pesagem_desossa     numeric(12),
  data                   timestamp     NOT NULL,
  username               varchar(30),
  descricao              varchar(4000),
  liberacao              numeric(1),
  id_ordem_producao      numeric(10)   REFERENCES vorta_pcp.ordem_producao
);
CREATE INDEX pesagem_desossa_log_ordem_ix ON vorta_pec.pesagem_desossa_log (id_ordem_producao);

-- Production stops: categories, their reasons, and one row per stop.
CREATE TABLE vorta_pcp.categoria_parada (
  id_categoria_parada numeric(10)  PRIMARY KEY,
  descricao           varchar(100) NOT NULL
);
CREATE TABLE vorta_pcp.categoria_parada_motivo (
  id_categoria_parada_motivo numeric(10)  PRIMARY KEY,
  id_categoria_parada        numeric(10)  NOT NULL REFERENCES vorta_pcp.categoria_parada,
  descricao                  varchar(100) NOT NULL
);
CREATE INDEX categoria_parada_motivo_cat_ix ON vorta_pcp.categoria_parada_motivo (id_categoria_parada);

-- ORIGEM_PARADA: 0 production entry, 1 production output. An open stop has
-- no DATA_HORA_FINAL.
CREATE TABLE vorta_pcp.controle_parada_producao (
  id_controle_parada_producao numeric(12) PRIMARY KEY,
  id_linha_producao           numeric(10) REFERENCES vorta_pcp.linha_producao,
  id_tabela_pcp               numeric(10) REFERENCES vorta_pcp.tabela_pcp,
  estacao_trabalho            varchar(60) NOT NULL,
  data_hora_inicio            timestamp   NOT NULL,
  operador                    varchar(30),
  origem_parada               numeric(1)  NOT NULL,
  data_hora_final             timestamp,
  id_categoria_parada_motivo  numeric(10) REFERENCES vorta_pcp.categoria_parada_motivo
);
CREATE INDEX controle_parada_producao_aberta_ix
  ON vorta_pcp.controle_parada_producao (estacao_trabalho) WHERE data_hora_final IS NULL;
