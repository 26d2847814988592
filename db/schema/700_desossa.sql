-- Deboning ground of what follows a weight: recording, label reading and
-- undoing. Slaughter records with their pieces, lots, days and age classes;
-- destination markets with their requirements, origins, disqualifying
-- motives and disqualified lots; chilling chambers with their openings and
-- pH readings; anomalies of a carcass; sales orders served by planning-table
-- items; product receptions and their items; packaging; quartering; stock
-- movements; hook racks and pallets; returns of raw material; the
-- automatic-quartering rule and the capote record of a weighing; and the
-- columns, keys and indexes the statements of those screens need on the
-- tables of earlier files.
--
-- Foreign keys name every reference a statement follows, so that a delete in
-- the wrong order (a weighing before its stock movements, a stock label
-- before the weighing or the return that points at it) fails instead of
-- leaving an orphan.

-- ---------------------------------------------------------------------------
-- Configuration read by the weighing screen.

-- 'X': stock is generated at slaughter, so products may be quartered
-- automatically (the automatic-quartering look-up runs only then).
ALTER TABLE vorta.config_vorta ADD COLUMN IF NOT EXISTS gerar_estoque_abate varchar(1);

-- Production lines: 1 checks a carcass's origin market against the origins
-- an order allows.
ALTER TABLE vorta_pcp.linha_producao
  ADD COLUMN IF NOT EXISTS ativar_validacao_procedencia numeric(1) NOT NULL DEFAULT 0;

-- Families: which piece of a carcass the family's raw materials come from
-- (1 hindquarter, 2 "PA", 3 forequarter; 9 counts as 2).
ALTER TABLE vorta_pcp.familia
  ADD COLUMN IF NOT EXISTS referencia_rastreabilidade numeric(1);

-- Lots: 1 marks a lot of production leftovers.
ALTER TABLE vorta_pcp.parametro_lote
  ADD COLUMN IF NOT EXISTS sobra_producao numeric(1) NOT NULL DEFAULT 0;

-- Packaging with its own weight.
CREATE TABLE vorta_ven.embalagem (
  id_embalagem numeric(10)   PRIMARY KEY,
  descricao    varchar(100)  NOT NULL,
  peso         numeric(12,3) NOT NULL DEFAULT 0 CHECK (peso >= 0)
);

-- Product lines of the sales module; ORIGEM 'T' marks tendal products.
CREATE TABLE vorta_ven.linha (
  sequencial_linha numeric(10)  PRIMARY KEY,
  descricao        varchar(100) NOT NULL,
  origem           varchar(1)
);

-- Product columns the recording and the reading use. EMBALAGEM_INDIVIDUAL and
-- EMBALAGEM_COLETIVA are the weights (kg) of a piece's and a box's packaging;
-- CAPOTE = 1 writes a capote record for each weighing of the product;
-- IMPRIMIR_ETIQUETA_PRODUCAO = 1 prints the label of a return.
ALTER TABLE vorta_ven.produto
  ADD COLUMN IF NOT EXISTS tipo_classificacao         varchar(10),
  ADD COLUMN IF NOT EXISTS utiliza_gancheira          numeric(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS embalagem_individual       numeric(12,3),
  ADD COLUMN IF NOT EXISTS embalagem_coletiva         numeric(12,3),
  ADD COLUMN IF NOT EXISTS id_embalagem               numeric(10) REFERENCES vorta_ven.embalagem,
  ADD COLUMN IF NOT EXISTS dias_validade              numeric(5),
  ADD COLUMN IF NOT EXISTS movimentacao_producao      varchar(1),
  ADD COLUMN IF NOT EXISTS sequencial_linha           numeric(10) REFERENCES vorta_ven.linha,
  ADD COLUMN IF NOT EXISTS capote                     numeric(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS imprimir_etiqueta_producao numeric(1) NOT NULL DEFAULT 0;
CREATE INDEX produto_embalagem_ix ON vorta_ven.produto (id_embalagem);
CREATE INDEX produto_linha_ix ON vorta_ven.produto (sequencial_linha);

-- Traceability compositions: the products whose pieces make up a product
-- (read when a traceability label is checked for pieces already read).
CREATE TABLE vorta_ven.composicao_rastreabilidade (
  sequencial_produto       numeric(10) NOT NULL REFERENCES vorta_ven.produto,
  sequencial_produto_filho numeric(10) NOT NULL REFERENCES vorta_ven.produto,
  PRIMARY KEY (sequencial_produto, sequencial_produto_filho)
);
CREATE INDEX composicao_rastreabilidade_filho_ix
  ON vorta_ven.composicao_rastreabilidade (sequencial_produto_filho);

-- Products quartered automatically when weighed (read through
-- pkg_regra_quarteio_automatico.produto_quarteio_automatico).
CREATE TABLE vorta_pcp.regra_quarteio_automatico (
  sequencial_produto  numeric(10) PRIMARY KEY REFERENCES vorta_ven.produto,
  quarteio_automatico numeric(1)  NOT NULL DEFAULT 1 CHECK (quarteio_automatico IN (0, 1))
);

-- ---------------------------------------------------------------------------
-- Destination markets and their requirements.

-- A destination market. TIPO_DESTINO 'D' with MERCADO_INTERNO = 1 is the
-- internal market, which serves planning-table items without a sales order.
-- Requirement flags (1 = required): DATA_ABATE (carcass slaughtered on the
-- order's date), PH, TEMPO_MATURACAO (QUANTIDADE_TEMPO hours in a matured
-- chamber), CLASSIFICADO_ABATE (no disqualifying anomaly),
-- EXIGENCIA_CRONOLOGIA (age from MES_MININO_CRONOLOGIA to
-- MES_MAXIMO_CRONOLOGIA months; the plant's column name is spelt "minino").
-- pH limits: MINIMO_PH..LIMITE_PH, and MINIMO_PH_MATURADO..LIMITE_PH_MATURADO
-- for matured carcasses. MODELO_RASTREABILIDADE: 'S', 'B' or 'N'.
-- IMPRIME_ETIQUETA = 1 prints LAYOUT_ETIQUETA after each weighing.
CREATE TABLE vorta_pec.destino_abate (
  id_destino_abate       numeric(10)  PRIMARY KEY,
  sigla                  varchar(10)  NOT NULL,
  descricao              varchar(100) NOT NULL,
  mercado_interno        numeric(1)   NOT NULL DEFAULT 0 CHECK (mercado_interno IN (0, 1)),
  tipo_destino           varchar(1),
  data_abate             numeric(1)   DEFAULT 0,
  ph                     numeric(1)   DEFAULT 0,
  tempo_maturacao        numeric(1)   DEFAULT 0,
  quantidade_tempo       numeric(6),
  classificado_abate     numeric(1)   DEFAULT 0,
  imprime_etiqueta       numeric(1)   DEFAULT 0,
  layout_etiqueta        numeric(10)  REFERENCES vorta_ven.layout_exp,
  modelo_rastreabilidade varchar(1)   CHECK (modelo_rastreabilidade IN ('S', 'B', 'N')),
  exigencia_cronologia   numeric(1)   DEFAULT 0,
  mes_minino_cronologia  numeric(3),
  mes_maximo_cronologia  numeric(3),
  minimo_ph              numeric(4,2),
  limite_ph              numeric(4,2),
  minimo_ph_maturado     numeric(4,2),
  limite_ph_maturado     numeric(4,2)
);
CREATE INDEX destino_abate_interno_ix ON vorta_pec.destino_abate (mercado_interno, tipo_destino);
CREATE INDEX destino_abate_layout_ix ON vorta_pec.destino_abate (layout_etiqueta);

-- Origins a destination accepts: one row per (destination, origin market).
-- PERMITIR = 0 refuses carcasses of that origin for companies enabled for
-- the European Union; EXIGE_CLASSIFICACAO_CHILE = 1 requires the carcass's
-- Chile classification to be one of CLASSIFICACOES_PERMITIDAS (";"-separated).
CREATE TABLE vorta_pec.destino_abate_procedencia (
  id_destino_abate          numeric(10) NOT NULL REFERENCES vorta_pec.destino_abate,
  id_destino_procedencia    numeric(10) NOT NULL REFERENCES vorta_pec.destino_abate,
  permitir                  numeric(1)  NOT NULL DEFAULT 1 CHECK (permitir IN (0, 1)),
  exige_classificacao_chile numeric(1)  NOT NULL DEFAULT 0 CHECK (exige_classificacao_chile IN (0, 1)),
  classificacoes_permitidas varchar(200),
  PRIMARY KEY (id_destino_abate, id_destino_procedencia)
);
CREATE INDEX destino_abate_procedencia_proc_ix
  ON vorta_pec.destino_abate_procedencia (id_destino_procedencia, id_destino_abate);

-- Slaughter anomalies, and the ones that disqualify a carcass for a
-- destination (DESCLASSIFICA = 1).
CREATE TABLE vorta_pec.anomalia (
  id_anomalia numeric(10)  PRIMARY KEY,
  descricao   varchar(100) NOT NULL
);
CREATE TABLE vorta_pec.destino_abate_motivo (
  id_destino_abate_motivo numeric(10)  PRIMARY KEY,
  id_destino_abate        numeric(10)  NOT NULL REFERENCES vorta_pec.destino_abate,
  id_anomalia             numeric(10)  NOT NULL REFERENCES vorta_pec.anomalia,
  motivo_desclassificacao varchar(200) NOT NULL,
  desclassifica           numeric(1)   NOT NULL DEFAULT 1 CHECK (desclassifica IN (0, 1)),
  UNIQUE (id_destino_abate, id_anomalia)
);
CREATE INDEX destino_abate_motivo_anomalia_ix ON vorta_pec.destino_abate_motivo (id_anomalia);

-- Sales orders and the destination market each one is sold to.
CREATE TABLE vorta_ven.ordem_venda (
  id_ordem_venda   numeric(12) PRIMARY KEY,
  codigo_empresa   numeric(5)  NOT NULL REFERENCES vorta_fis.empresa,
  id_destino_abate numeric(10) REFERENCES vorta_pec.destino_abate,
  data_emissao     date
);
CREATE INDEX ordem_venda_destino_ix ON vorta_ven.ordem_venda (id_destino_abate);

-- The sales order a planning-table item is made for (null: stock production,
-- served by the internal market).
ALTER TABLE vorta_pcp.item_tabela_pcp
  ADD COLUMN IF NOT EXISTS id_ordem_venda numeric(12) REFERENCES vorta_ven.ordem_venda;
CREATE INDEX item_tabela_pcp_ordem_venda_ix ON vorta_pcp.item_tabela_pcp (id_ordem_venda);

-- ---------------------------------------------------------------------------
-- Slaughter: lots, days, age classes, records and their pieces.

-- Slaughter days and age classes (months).
CREATE TABLE vorta_pec.dia (
  id_dia     numeric(10) PRIMARY KEY,
  numero_dia numeric(5)  NOT NULL
);
CREATE TABLE vorta_pec.idade (
  id_idade    numeric(10)  PRIMARY KEY,
  descricao   varchar(100) NOT NULL,
  meses_inicio numeric(3)  NOT NULL,
  meses_fim    numeric(3)  NOT NULL,
  CHECK (meses_inicio <= meses_fim)
);

-- Slaughter lots: the sequence printed on labels and the destination the
-- whole lot was slaughtered for.
ALTER TABLE vorta_pec.lote_abate
  ADD COLUMN IF NOT EXISTS sequencia        numeric(10),
  ADD COLUMN IF NOT EXISTS id_destino_abate numeric(10) REFERENCES vorta_pec.destino_abate;

-- Slaughter lots disqualified for a destination (read through
-- vorta_pec.desclassifica_destino_abate).
CREATE TABLE vorta_pec.lote_abate_desclassificado (
  id_lote_abate    numeric(10) NOT NULL REFERENCES vorta_pec.lote_abate,
  id_destino_abate numeric(10) NOT NULL REFERENCES vorta_pec.destino_abate,
  PRIMARY KEY (id_lote_abate, id_destino_abate)
);
CREATE INDEX lote_abate_desclassificado_destino_ix
  ON vorta_pec.lote_abate_desclassificado (id_destino_abate);

-- One slaughtered animal. ID_CARCACA_PESAGEM is its carcass weighing on the
-- slaughter floor. PROCEDENCIA_FINAL and PROCEDENCIA_FINAL_B are the origin
-- markets of side A and side B; CLASSIFICACAO_CHILE_A/_B their Chile
-- classes; RESULTADO_CLASSIFICACAO the pH classification ("EX", "NR",
-- "NE"). A1..A3 and B1..B3 are 1 once the piece of that side (A, B) and
-- origin (1 hindquarter, 2 "PA", 3 forequarter) was quartered or read.
CREATE TABLE vorta_pec.registro_abate (
  id_registro_abate        numeric(13)  PRIMARY KEY,
  id_lote_abate            numeric(10)  REFERENCES vorta_pec.lote_abate,
  id_carcaca_pesagem       numeric(12),
  sequencia_abate          numeric(6),
  data_abate               date,
  id_dia                   numeric(10)  REFERENCES vorta_pec.dia,
  numero_brinco            varchar(30),
  id_idade                 numeric(10)  REFERENCES vorta_pec.idade,
  id_especie               numeric(10)  REFERENCES vorta_pec.especie_gado,
  id_tipificacao           numeric(10)  REFERENCES vorta_pec.tipificacao_gado,
  id_qualidade             numeric(10)  REFERENCES vorta_pec.qualidade_carcaca,
  id_endereco_almoxarifado numeric(10)  REFERENCES vorta_mat.endereco_almoxarifado,
  procedencia_final        numeric(10)  REFERENCES vorta_pec.destino_abate,
  procedencia_final_b      numeric(10)  REFERENCES vorta_pec.destino_abate,
  classificacao_chile_a    varchar(10),
  classificacao_chile_b    varchar(10),
  resultado_classificacao  varchar(2),
  a1 numeric(1) NOT NULL DEFAULT 0 CHECK (a1 IN (0, 1)),
  a2 numeric(1) NOT NULL DEFAULT 0 CHECK (a2 IN (0, 1)),
  a3 numeric(1) NOT NULL DEFAULT 0 CHECK (a3 IN (0, 1)),
  b1 numeric(1) NOT NULL DEFAULT 0 CHECK (b1 IN (0, 1)),
  b2 numeric(1) NOT NULL DEFAULT 0 CHECK (b2 IN (0, 1)),
  b3 numeric(1) NOT NULL DEFAULT 0 CHECK (b3 IN (0, 1))
);
CREATE INDEX registro_abate_carcaca_ix ON vorta_pec.registro_abate (id_carcaca_pesagem);
CREATE INDEX registro_abate_lote_ix ON vorta_pec.registro_abate (id_lote_abate);

-- Anomalies found on a carcass, for one side ("A", "B") or both ("AB").
CREATE TABLE vorta_pec.historico_anomalia (
  id_historico_anomalia numeric(12) PRIMARY KEY,
  id_registro_abate     numeric(13) NOT NULL REFERENCES vorta_pec.registro_abate,
  id_anomalia           numeric(10) NOT NULL REFERENCES vorta_pec.anomalia,
  banda                 varchar(2)  NOT NULL CHECK (banda IN ('A', 'B', 'AB')),
  data                  timestamp
);
CREATE INDEX historico_anomalia_registro_ix ON vorta_pec.historico_anomalia (id_registro_abate, banda);
CREATE INDEX historico_anomalia_anomalia_ix ON vorta_pec.historico_anomalia (id_anomalia);

-- Chilling chambers, their openings (MATURACAO = 1: a maturing chamber) and
-- the pH read on each carcass of an opening.
CREATE TABLE vorta_mat.camara (
  id_camara      numeric(10)  PRIMARY KEY,
  numero_camara  varchar(10)  NOT NULL,
  descricao      varchar(100) NOT NULL
);
CREATE TABLE vorta_pec.historico_abertura_camara (
  id_historico_abertura_camara numeric(12) PRIMARY KEY,
  id_camara                    numeric(10) NOT NULL REFERENCES vorta_mat.camara,
  data_fechamento_camara       timestamp   NOT NULL,
  data_abertura_camara         timestamp,
  maturacao                    numeric(1)  NOT NULL DEFAULT 0 CHECK (maturacao IN (0, 1))
);
CREATE INDEX historico_abertura_camara_camara_ix ON vorta_pec.historico_abertura_camara (id_camara);
CREATE TABLE vorta_pec.historico_abertura_camara_item (
  id_historico_abertura_camara_item numeric(12)  PRIMARY KEY,
  id_historico_abertura_camara      numeric(12)  NOT NULL REFERENCES vorta_pec.historico_abertura_camara,
  id_registro_abate                 numeric(13)  NOT NULL REFERENCES vorta_pec.registro_abate,
  resultado_classificacao           varchar(2),
  valor_ph                          numeric(4,2)
);
CREATE INDEX historico_abertura_camara_item_registro_ix
  ON vorta_pec.historico_abertura_camara_item (id_registro_abate);
CREATE INDEX historico_abertura_camara_item_abertura_ix
  ON vorta_pec.historico_abertura_camara_item (id_historico_abertura_camara);

-- ---------------------------------------------------------------------------
-- Orders: the origins and slaughter lots a raw-material line accepts.

-- SIF: the inspection service the order's raw material must come from;
-- SOBRA = 1: the raw material must be a production leftover;
-- IGNORA_PESAGEM_CONFERENCIA = 1: the label alone is the entry (mode "Leitor").
ALTER TABLE vorta_pcp.ordem_producao
  ADD COLUMN IF NOT EXISTS sif                        varchar(10),
  ADD COLUMN IF NOT EXISTS sobra                      numeric(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ignora_pesagem_conferencia numeric(1) NOT NULL DEFAULT 0;

CREATE TABLE vorta_pcp.ordem_producao_procedencia (
  id_ordem_producao numeric(10) NOT NULL REFERENCES vorta_pcp.ordem_producao,
  id_destino_abate  numeric(10) NOT NULL REFERENCES vorta_pec.destino_abate,
  PRIMARY KEY (id_ordem_producao, id_destino_abate)
);
CREATE INDEX ordem_producao_procedencia_destino_ix
  ON vorta_pcp.ordem_producao_procedencia (id_destino_abate);

CREATE TABLE vorta_pcp.ordem_producao_lote (
  id_ordem_producao numeric(10) NOT NULL REFERENCES vorta_pcp.ordem_producao,
  id_lote_abate     numeric(10) NOT NULL REFERENCES vorta_pec.lote_abate,
  PRIMARY KEY (id_ordem_producao, id_lote_abate)
);
CREATE INDEX ordem_producao_lote_lote_ix ON vorta_pcp.ordem_producao_lote (id_lote_abate);

-- ---------------------------------------------------------------------------
-- Product receptions.

-- TIPO_RECEPCAO: 'R' traced carcasses, 'E', 'C', 'X' export, others.
CREATE TABLE vorta_ven.recepcao_produto (
  id_recepcao_produto numeric(12) PRIMARY KEY,
  codigo_empresa      numeric(5)  NOT NULL REFERENCES vorta_fis.empresa,
  tipo_recepcao       varchar(1),
  id_destino_abate    numeric(10) REFERENCES vorta_pec.destino_abate,
  data_recepcao       date
);

-- Received products. SEQUENCIAL_PRODUTO_ORIGEM: the product it was made of
-- (a composed product). The database creates the stock label of each new
-- item (trigger in db/routines/700_desossa.sql).
CREATE TABLE vorta_ven.item_recepcao_produto (
  id_item_recepcao_produto  numeric(12)   PRIMARY KEY
                            DEFAULT nextval('vorta_ven.sq_item_recepcao_produto'),
  id_recepcao_produto       numeric(12)   NOT NULL REFERENCES vorta_ven.recepcao_produto,
  sequencial_produto        numeric(10)   NOT NULL REFERENCES vorta_ven.produto,
  sequencial_produto_origem numeric(10)   REFERENCES vorta_ven.produto,
  numero_caixa              varchar(40),
  peso                      numeric(12,3),
  peso_bruto                numeric(12,3),
  quantidade                numeric(10),
  data_producao             date,
  data_validade             date,
  codigo_almoxarifado       numeric(10)   REFERENCES vorta_mat.almoxarifado,
  usuario                   varchar(30)
);
CREATE INDEX item_recepcao_produto_recepcao_ix
  ON vorta_ven.item_recepcao_produto (id_recepcao_produto, sequencial_produto);
CREATE INDEX item_recepcao_produto_produto_ix ON vorta_ven.item_recepcao_produto (sequencial_produto);

-- Received materials.
CREATE TABLE vorta_ven.item_recepcao_material (
  id_item_recepcao_material numeric(12) PRIMARY KEY,
  id_recepcao_produto       numeric(12) NOT NULL REFERENCES vorta_ven.recepcao_produto,
  codigo_material           numeric(10) NOT NULL REFERENCES vorta_mat.material,
  quantidade                numeric(14,3)
);
CREATE INDEX item_recepcao_material_recepcao_ix
  ON vorta_ven.item_recepcao_material (id_recepcao_produto, codigo_material);

-- Traced carcass pieces of a reception: the slaughter record a received
-- item was cut from, with its sanitary maturation (hours) and pH.
CREATE TABLE vorta_pcp.recepcao_item_rastreado (
  id_recepcao_item_rastreado numeric(12)  PRIMARY KEY,
  id_item_recepcao_produto   numeric(12)  NOT NULL REFERENCES vorta_ven.item_recepcao_produto ON DELETE CASCADE,
  id_registro_abate          numeric(13)  REFERENCES vorta_pec.registro_abate,
  maturacao_sanitaria        numeric(6),
  valor_ph                   numeric(4,2)
);
CREATE INDEX recepcao_item_rastreado_item_ix ON vorta_pcp.recepcao_item_rastreado (id_item_recepcao_produto);
CREATE INDEX recepcao_item_rastreado_registro_ix ON vorta_pcp.recepcao_item_rastreado (id_registro_abate);

-- Sales-order lots: a stock label set aside for a sales-order item.
CREATE TABLE vorta_ven.item_pedido_lote (
  id_item_pedido_lote numeric(12) PRIMARY KEY,
  id_item_pedido      numeric(12) NOT NULL,
  id_lote_entrada     numeric(12) NOT NULL REFERENCES vorta_pcp.lote_entrada
);
CREATE INDEX item_pedido_lote_lote_ix ON vorta_ven.item_pedido_lote (id_lote_entrada);
CREATE INDEX item_pedido_lote_item_ix ON vorta_ven.item_pedido_lote (id_item_pedido);

-- ---------------------------------------------------------------------------
-- Hook racks and pallets.

CREATE TABLE vorta_pcp.gancheira (
  id_gancheira        numeric(12) PRIMARY KEY,
  sequencial_produto  numeric(10) REFERENCES vorta_ven.produto,
  data_criacao        timestamp   NOT NULL DEFAULT localtimestamp,
  usuario_criacao     varchar(30),
  data_desmontagem    timestamp,
  usuario_desmontagem varchar(30)
);
CREATE INDEX gancheira_produto_ix ON vorta_pcp.gancheira (sequencial_produto);

-- DESMONTAR_AUTOMATICO = 1: reading one of its labels dismantles the pallet.
CREATE TABLE vorta_pcp.pallet (
  id_pallet            numeric(12) PRIMARY KEY,
  codigo_empresa       numeric(5)  REFERENCES vorta_fis.empresa,
  desmontar_automatico numeric(1)  NOT NULL DEFAULT 0 CHECK (desmontar_automatico IN (0, 1)),
  data_montagem        timestamp,
  data_desmontagem     timestamp,
  usuario_desmontagem  varchar(30)
);

-- ---------------------------------------------------------------------------
-- Stock labels: the columns the label reading returns, and what they point at.
-- PROCEDENCIA: the origin market of a received box (overrides the carcass's).
-- ID_RASTREIO_ORIGEM: the traced reception piece the box came from.
ALTER TABLE vorta_pcp.lote_entrada
  ADD COLUMN IF NOT EXISTS exclui_estoque               numeric(1),
  ADD COLUMN IF NOT EXISTS estorno                      numeric(1),
  ADD COLUMN IF NOT EXISTS id_pallet                    numeric(12) REFERENCES vorta_pcp.pallet,
  ADD COLUMN IF NOT EXISTS id_gancheira                 numeric(12) REFERENCES vorta_pcp.gancheira,
  ADD COLUMN IF NOT EXISTS id_camara                    numeric(10) REFERENCES vorta_mat.camara,
  ADD COLUMN IF NOT EXISTS bloqueado                    numeric(1),
  ADD COLUMN IF NOT EXISTS data_abate                   date,
  ADD COLUMN IF NOT EXISTS data_congelamento            date,
  ADD COLUMN IF NOT EXISTS sexo                         varchar(1),
  ADD COLUMN IF NOT EXISTS tipo_documento               varchar(10),
  ADD COLUMN IF NOT EXISTS numero_documento             varchar(30),
  ADD COLUMN IF NOT EXISTS id_local_producao            integer REFERENCES vorta_pcp.local_producao,
  ADD COLUMN IF NOT EXISTS data_montagem_pallet         timestamp,
  ADD COLUMN IF NOT EXISTS data_cancelamento            date,
  ADD COLUMN IF NOT EXISTS usuario_cancelamento         varchar(30),
  ADD COLUMN IF NOT EXISTS id_requisicao_produto_item   numeric(12),
  ADD COLUMN IF NOT EXISTS usuario_conferencia_pallet   varchar(30),
  ADD COLUMN IF NOT EXISTS data_conferencia_pallet      timestamp,
  ADD COLUMN IF NOT EXISTS id_motivo_estorno            numeric(10),
  ADD COLUMN IF NOT EXISTS id_ordem_venda               numeric(12) REFERENCES vorta_ven.ordem_venda,
  ADD COLUMN IF NOT EXISTS id_item_lote_devolucao       numeric(12),
  ADD COLUMN IF NOT EXISTS corte_menor                  numeric(1),
  ADD COLUMN IF NOT EXISTS item_pedido_lote_armazenagem numeric(12),
  ADD COLUMN IF NOT EXISTS expedicao                    numeric(1),
  ADD COLUMN IF NOT EXISTS quarteio_sem_corte_menor     numeric(1),
  ADD COLUMN IF NOT EXISTS id_rastreio_origem           numeric(12) REFERENCES vorta_pcp.recepcao_item_rastreado,
  ADD COLUMN IF NOT EXISTS procedencia                  numeric(10) REFERENCES vorta_pec.destino_abate;
-- A received box belongs to its reception item: deleting the item (a
-- reception group split) deletes its label, unless a weighing or a return
-- still points at the label.
ALTER TABLE vorta_pcp.lote_entrada
  ADD CONSTRAINT lote_entrada_item_recepcao_fk
    FOREIGN KEY (id_item_recepcao_produto) REFERENCES vorta_ven.item_recepcao_produto ON DELETE CASCADE;
CREATE INDEX lote_entrada_pallet_ix ON vorta_pcp.lote_entrada (id_pallet);
CREATE INDEX lote_entrada_gancheira_ix ON vorta_pcp.lote_entrada (id_gancheira);
CREATE INDEX lote_entrada_item_recepcao_ix ON vorta_pcp.lote_entrada (id_item_recepcao_produto);
CREATE INDEX lote_entrada_tabela_pcp_ix ON vorta_pcp.lote_entrada (id_tabela_pcp, sequencial_produto);
CREATE INDEX lote_entrada_rastreio_ix ON vorta_pcp.lote_entrada (id_rastreio_origem);

-- Why a label is blocked: one row per block, by the sector that blocked it.
CREATE TABLE vorta_pcp.historico_bloqueio_lote_entrada (
  id_historico_bloqueio numeric(12)  PRIMARY KEY,
  id_lote_entrada       numeric(12)  NOT NULL REFERENCES vorta_pcp.lote_entrada,
  codigo_setor          numeric(10)  NOT NULL,
  nome_setor            varchar(100) NOT NULL,
  codigo_motivo         numeric(10)  NOT NULL,
  nome_motivo           varchar(100) NOT NULL,
  data                  timestamp    NOT NULL DEFAULT localtimestamp
);
CREATE INDEX historico_bloqueio_lote_entrada_ix
  ON vorta_pcp.historico_bloqueio_lote_entrada (id_lote_entrada, data);

-- The blocking history with the messages the weighing screen shows.
CREATE VIEW vorta_pcp.v_hist_bloqueio_lote_entrada AS
  SELECT h.id_lote_entrada, h.data, h.codigo_setor, h.nome_setor, h.codigo_motivo, h.nome_motivo,
         'Operação não permitida! Esse produto foi bloqueado pelo Setor: ' || h.codigo_setor || '-'
           || h.nome_setor || '! Pelo motivo: ' || h.codigo_motivo || '-' || h.nome_motivo
           || '! Verifique!' AS mensagem_erro,
         'Operação não permitida! Existem etiquetas bloqueadas pelo Setor: ' || h.codigo_setor || '-'
           || h.nome_setor || '! Pelo motivo: ' || h.codigo_motivo || '-' || h.nome_motivo
           || ' dentro deste Pallet! Verifique!' AS mensagem_erro_pallet
    FROM vorta_pcp.historico_bloqueio_lote_entrada h;

-- ---------------------------------------------------------------------------
-- Quartering: one row per carcass piece cut into stock. ORIGEM 'D' deboning
-- (automatic quartering of a weighing); 'H', 'A', 'P' come from other
-- programs. FORMA_PESAGEM 'Q' quartering. A reversed row has DATA_ESTORNO
-- and USUARIO_ESTORNO.
CREATE TABLE vorta_pcp.quarteio (
  id_quarteio              numeric(12)   PRIMARY KEY,
  codigo_almoxarifado      numeric(10)   REFERENCES vorta_mat.almoxarifado,
  id_endereco_almoxarifado numeric(10)   REFERENCES vorta_mat.endereco_almoxarifado,
  sequencial_produto       numeric(10)   REFERENCES vorta_ven.produto,
  id_carcaca_pesagem       numeric(12),
  data_movimentacao        timestamp     NOT NULL,
  peso                     numeric(12,3),
  -- The total tare as the screen shows it, with its minus sign.
  tara                     numeric(12,3),
  usuario_criacao          varchar(30),
  id_linha_producao        numeric(10)   REFERENCES vorta_pcp.linha_producao,
  forma_pesagem            varchar(1),
  tipo_peca                numeric(1),
  id_registro_abate        numeric(13)   REFERENCES vorta_pec.registro_abate,
  banda                    numeric(1)    CHECK (banda IN (1, 2)),
  origem                   varchar(1),
  nome_terminal            varchar(60),
  id_tabela_pcp            numeric(10)   REFERENCES vorta_pcp.tabela_pcp,
  id_lote_entrada          numeric(12)   REFERENCES vorta_pcp.lote_entrada,
  data_estorno             timestamp,
  usuario_estorno          varchar(30)
);
CREATE INDEX quarteio_registro_ix ON vorta_pcp.quarteio (id_registro_abate, banda, tipo_peca);
CREATE INDEX quarteio_lote_entrada_ix ON vorta_pcp.quarteio (id_lote_entrada);

-- ---------------------------------------------------------------------------
-- Stock movements (written by pkg_lote_entrada.incluir_conta_corrente).
-- OPERACAO 'E' into stock, 'S' out of stock. QUANTIDADE is the weight (kg),
-- QUANTIDADE2 the pieces, HISTORICO the box number. ID_PESAGEM_DESOSSA: the
-- weighing that wrote the movement, so that its reversal finds it.
CREATE TABLE vorta_ven.conta_corrente_produto (
  sq_conta_corrente_produto numeric(14)   PRIMARY KEY
                            DEFAULT nextval('vorta_ven.sq_conta_corrente_produto'),
  codigo_empresa            numeric(5)    NOT NULL REFERENCES vorta_fis.empresa,
  data_movimento            timestamp     NOT NULL,
  operacao                  varchar(1)    NOT NULL CHECK (operacao IN ('E', 'S')),
  especie_movimento         varchar(10),
  tipo_movimento            varchar(10),
  id_lote_entrada           numeric(12)   REFERENCES vorta_pcp.lote_entrada,
  sequencial_produto        numeric(10)   REFERENCES vorta_ven.produto,
  quantidade                numeric(14,3) NOT NULL,
  quantidade2               numeric(10),
  historico                 varchar(100),
  id_parametro_lote         numeric(10)   REFERENCES vorta_pcp.parametro_lote,
  id_linha_producao         numeric(10)   REFERENCES vorta_pcp.linha_producao,
  codigo_almoxarifado       numeric(10)   REFERENCES vorta_mat.almoxarifado,
  usuario                   varchar(30),
  id_pesagem_desossa        numeric(12)
);
CREATE INDEX conta_corrente_produto_lote_ix ON vorta_ven.conta_corrente_produto (id_lote_entrada);
CREATE INDEX conta_corrente_produto_pesagem_ix ON vorta_ven.conta_corrente_produto (id_pesagem_desossa);

-- ---------------------------------------------------------------------------
-- Weighing rows: the stock movements they are linked to, the slaughter
-- record they point at, and the look-ups of the recording, the reading and
-- the undoing.
ALTER TABLE vorta_pec.pesagem_desossa
  ADD COLUMN IF NOT EXISTS sq_conta_corrente_entrada numeric(14),
  ADD COLUMN IF NOT EXISTS sq_conta_corrente_saida   numeric(14);
ALTER TABLE vorta_pec.pesagem_desossa
  ADD CONSTRAINT pesagem_desossa_registro_abate_fk
    FOREIGN KEY (id_registro_abate) REFERENCES vorta_pec.registro_abate,
  ADD CONSTRAINT pesagem_desossa_cc_entrada_fk
    FOREIGN KEY (sq_conta_corrente_entrada) REFERENCES vorta_ven.conta_corrente_produto,
  ADD CONSTRAINT pesagem_desossa_cc_saida_fk
    FOREIGN KEY (sq_conta_corrente_saida) REFERENCES vorta_ven.conta_corrente_produto;
-- The movement of a composed product is written before the weighing row it
-- belongs to (the recording's order of statements), so its reference to the
-- weighing is checked at commit: a weighing deleted before its movements
-- still fails, at the end of that transaction.
ALTER TABLE vorta_ven.conta_corrente_produto
  ADD CONSTRAINT conta_corrente_produto_pesagem_fk
    FOREIGN KEY (id_pesagem_desossa) REFERENCES vorta_pec.pesagem_desossa
    DEFERRABLE INITIALLY DEFERRED;
-- A traceability label weighed in an order (already-weighed check, reversal
-- by code).
CREATE INDEX pesagem_desossa_ordem_etiqueta_ix
  ON vorta_pec.pesagem_desossa (id_ordem_producao, etiqueta_rastreabilidade);
CREATE INDEX pesagem_desossa_registro_abate_ix ON vorta_pec.pesagem_desossa (id_registro_abate);
CREATE INDEX pesagem_desossa_cc_entrada_ix ON vorta_pec.pesagem_desossa (sq_conta_corrente_entrada);
CREATE INDEX pesagem_desossa_cc_saida_ix ON vorta_pec.pesagem_desossa (sq_conta_corrente_saida);

-- Capote record of a weighing (written by
-- pkg_pesagem_desossa.inserir_registro_capote for products with CAPOTE = 1);
-- it goes with its weighing.
CREATE TABLE vorta_pec.pesagem_desossa_capote (
  id_pesagem_desossa numeric(12)   PRIMARY KEY
                     REFERENCES vorta_pec.pesagem_desossa ON DELETE CASCADE,
  sequencial_produto numeric(10)   REFERENCES vorta_ven.produto,
  peso               numeric(12,3) NOT NULL,
  data               timestamp     NOT NULL
);

-- Automatic-exit links: a weighing that consumed a stock label of a
-- production-table group (re-pointed to the new labels by a group split).
CREATE TABLE vorta_pec.pesagem_desossa_saida_auto (
  id_pesagem_desossa_saida_auto numeric(12) PRIMARY KEY
                                DEFAULT nextval('vorta_pec.sq_pesagem_desossa_saida_auto'),
  id_pesagem_desossa            numeric(12) NOT NULL REFERENCES vorta_pec.pesagem_desossa,
  id_lote_entrada               numeric(12) NOT NULL REFERENCES vorta_pcp.lote_entrada
);
CREATE INDEX pesagem_desossa_saida_auto_lote_ix ON vorta_pec.pesagem_desossa_saida_auto (id_lote_entrada);
CREATE INDEX pesagem_desossa_saida_auto_pesagem_ix ON vorta_pec.pesagem_desossa_saida_auto (id_pesagem_desossa);

-- ---------------------------------------------------------------------------
-- Returns of raw material: the label read (consumed by a weighing of the
-- order), the weight and pieces that came back and the new stock label made
-- for them.
CREATE TABLE vorta_pec.entrada_desossa_retorno (
  id_entrada_desossa_retorno numeric(12)   PRIMARY KEY
                             DEFAULT nextval('vorta_pec.sq_entrada_desossa_retorno'),
  id_ordem_producao          numeric(10)   NOT NULL REFERENCES vorta_pcp.ordem_producao,
  id_lote_entrada_lido       numeric(12)   NOT NULL REFERENCES vorta_pcp.lote_entrada,
  peso_retorno               numeric(12,3) NOT NULL CHECK (peso_retorno > 0),
  qtde_pecas_retorno         numeric(10),
  id_lote_entrada_retorno    numeric(12)   NOT NULL UNIQUE REFERENCES vorta_pcp.lote_entrada,
  id_item_recepcao_produto   numeric(12)   REFERENCES vorta_ven.item_recepcao_produto
);
CREATE INDEX entrada_desossa_retorno_lido_ix ON vorta_pec.entrada_desossa_retorno (id_lote_entrada_lido);
CREATE INDEX entrada_desossa_retorno_ordem_ix
  ON vorta_pec.entrada_desossa_retorno (id_ordem_producao, id_entrada_desossa_retorno);
CREATE INDEX entrada_desossa_retorno_item_ix ON vorta_pec.entrada_desossa_retorno (id_item_recepcao_produto);
