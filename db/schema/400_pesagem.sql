-- Weighing screen ground: the company parameters and fixed tares it reads,
-- product weights and tares, materials and families, lots with the users,
-- species and families they are released to, cattle species, typification
-- and carcass quality, warehouses and storage addresses, industrial
-- containers, barcode layouts, the market flags of the livestock module,
-- stock-label columns of the recording, and the keys and indexes of the
-- weighing rows.

-- Company production parameters of the weighing screen. LIMITE_PESO_MINIMO
-- and LIMITE_PESO_MAXIMO are percentages of the product's gross weight;
-- HORA_INICIO_DIA is "HH24:MI". TARA_FIXA_DESOSSA = 1: the company's trolley
-- and hook-rack tares replace the products' own.
ALTER TABLE vorta_pcp.parametros
  ADD COLUMN IF NOT EXISTS hora_inicio_dia                varchar(5),
  ADD COLUMN IF NOT EXISTS limite_peso_minimo             numeric(7,3),
  ADD COLUMN IF NOT EXISTS limite_peso_maximo             numeric(7,3),
  ADD COLUMN IF NOT EXISTS pecas_maxima_gancheira         numeric(3),
  ADD COLUMN IF NOT EXISTS tipo_mov_quarteio_entrada      varchar(10) REFERENCES vorta_mat.tipo_movimentacao,
  ADD COLUMN IF NOT EXISTS utiliza_quebra_frio_desossa    numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data_abate_mercado_destino     numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS exige_produto_materia_prima_op numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_controle_producao      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tara_fixa_desossa              numeric(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tara_carretilha                numeric(12,3),
  ADD COLUMN IF NOT EXISTS tara_gancheira                 numeric(12,3);
ALTER TABLE vorta_pcp.parametros
  ADD CONSTRAINT parametros_hora_inicio_dia_ck
    CHECK (hora_inicio_dia ~ '^([01][0-9]|2[0-3]):[0-5][0-9]$'),
  ADD CONSTRAINT parametros_limites_peso_ck
    CHECK (limite_peso_minimo >= 0 AND limite_peso_maximo >= 0),
  ADD CONSTRAINT parametros_tara_fixa_desossa_ck CHECK (tara_fixa_desossa IN (0, 1)),
  ADD CONSTRAINT parametros_taras_ck CHECK (tara_carretilha >= 0 AND tara_gancheira >= 0);

-- Installation-wide: NULL or non-zero prints quartering labels.
ALTER TABLE vorta.config_vorta ADD COLUMN IF NOT EXISTS imprimir_etq_quarteio numeric(1);

-- Warehouses and their storage addresses (listed in BUSCA order).
-- DEVOLUCAO = 1: a warehouse that takes returned goods.
CREATE TABLE vorta_mat.almoxarifado (
  codigo_almoxarifado numeric(10)  PRIMARY KEY,
  codigo_empresa      numeric(5)   REFERENCES vorta_fis.empresa,
  descricao           varchar(100) NOT NULL,
  devolucao           numeric(1)   NOT NULL DEFAULT 0 CHECK (devolucao IN (0, 1))
);
CREATE TABLE vorta_mat.endereco_almoxarifado (
  id_endereco_almoxarifado numeric(10)  PRIMARY KEY,
  codigo_almoxarifado      numeric(10)  NOT NULL REFERENCES vorta_mat.almoxarifado,
  descricao                varchar(100) NOT NULL,
  busca                    varchar(40)
);
CREATE INDEX endereco_almoxarifado_busca_ix
  ON vorta_mat.endereco_almoxarifado (codigo_almoxarifado, busca);

-- Sales parameters: the warehouse returned goods go to.
CREATE TABLE vorta_ven.parametros (
  codigo_empresa         numeric(5)  PRIMARY KEY REFERENCES vorta_fis.empresa,
  almoxarifado_devolucao numeric(10) REFERENCES vorta_mat.almoxarifado
);

-- Livestock parameters. HABILITADO_UE = 1: the company may sell to the
-- European Union.
CREATE TABLE vorta_pec.parametros (
  codigo_empresa numeric(5) PRIMARY KEY REFERENCES vorta_fis.empresa,
  habilitado_ue  numeric(1) NOT NULL DEFAULT 0 CHECK (habilitado_ue IN (0, 1))
);

-- Materials (the stock item behind a product) and the raw materials of a
-- family, for yield control by family.
CREATE TABLE vorta_mat.material (
  codigo_material     numeric(10)  PRIMARY KEY,
  descricao           varchar(120) NOT NULL,
  codigo_almoxarifado numeric(10)  REFERENCES vorta_mat.almoxarifado,
  id_layout_exp       numeric(10)  REFERENCES vorta_ven.layout_exp
);
CREATE TABLE vorta_pcp.familia_materia_prima (
  id_familia      numeric(10) NOT NULL REFERENCES vorta_pcp.familia,
  codigo_material numeric(10) NOT NULL REFERENCES vorta_mat.material,
  PRIMARY KEY (id_familia, codigo_material)
);
CREATE INDEX familia_materia_prima_material_ix ON vorta_pcp.familia_materia_prima (codigo_material);

-- Product weights and tares, in kg. PESO_BRUTO is the product's mean gross
-- weight; UTILIZA_RECIPIENTE_INDUSTRIAL = 1 weighs it in an industrial
-- container hung on rods of TARA_VARA each. ROMANEIO_COMPOSICAO = 0: a
-- composition that stands for its component on the weighing screen.
ALTER TABLE vorta_ven.produto
  ADD COLUMN IF NOT EXISTS codigo_material               numeric(10) REFERENCES vorta_mat.material,
  ADD COLUMN IF NOT EXISTS peso_bruto                    numeric(12,3),
  ADD COLUMN IF NOT EXISTS tara_carretilha               numeric(12,3),
  ADD COLUMN IF NOT EXISTS tara_gancheira                numeric(12,3),
  ADD COLUMN IF NOT EXISTS tara_balancim                 numeric(12,3),
  ADD COLUMN IF NOT EXISTS tara_vara                     numeric(12,3),
  ADD COLUMN IF NOT EXISTS utiliza_recipiente_industrial numeric(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS apuracao_quantidade_expedida  numeric(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS romaneio_composicao           numeric(1) NOT NULL DEFAULT 0;
ALTER TABLE vorta_ven.produto
  ADD CONSTRAINT produto_peso_bruto_ck CHECK (peso_bruto >= 0),
  ADD CONSTRAINT produto_taras_ck
    CHECK (tara_carretilha >= 0 AND tara_gancheira >= 0 AND tara_balancim >= 0 AND tara_vara >= 0),
  ADD CONSTRAINT produto_utiliza_recipiente_ck CHECK (utiliza_recipiente_industrial IN (0, 1));
CREATE INDEX produto_material_ix ON vorta_ven.produto (codigo_material);

-- Compositions: a product made of child products.
CREATE TABLE vorta_ven.composicao (
  sequencial_produto       numeric(10) NOT NULL REFERENCES vorta_ven.produto,
  sequencial_produto_filho numeric(10) NOT NULL REFERENCES vorta_ven.produto,
  PRIMARY KEY (sequencial_produto, sequencial_produto_filho)
);
CREATE INDEX composicao_filho_ix ON vorta_ven.composicao (sequencial_produto_filho);

-- Raw-material lines: what the order list gives the weighing screen.
ALTER TABLE vorta_pcp.ordem_producao
  ADD COLUMN IF NOT EXISTS ignora_leitura_etiqueta    numeric(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_recepcao_produto        numeric(12),
  ADD COLUMN IF NOT EXISTS id_recepcao_item_rastreado numeric(12);
-- The product candidates and totals look up the lines of a table by product.
CREATE INDEX ordem_producao_tabela_produto_ix ON vorta_pcp.ordem_producao (id_tabela_pcp, sequencial_produto);

-- Cattle species, typifications (with their discount) and carcass qualities.
CREATE TABLE vorta_pec.especie_gado (
  id_especie_gado numeric(10)  PRIMARY KEY,
  descricao       varchar(100) NOT NULL
);
CREATE TABLE vorta_pec.tipificacao_gado (
  id_tipificacao_gado numeric(10)  PRIMARY KEY,
  descricao           varchar(100) NOT NULL,
  desconto            numeric(7,3),
  sigla               varchar(10)
);
CREATE TABLE vorta_pec.qualidade_carcaca (
  id_qualidade_carcaca numeric(10)  PRIMARY KEY,
  descricao            varchar(100) NOT NULL
);

-- Lots: origin and operation, the users and species a lot is released to,
-- and the families it serves.
ALTER TABLE vorta_pcp.parametro_lote
  ADD COLUMN IF NOT EXISTS origem   varchar(10),
  ADD COLUMN IF NOT EXISTS operacao varchar(1);
CREATE UNIQUE INDEX parametro_lote_numero_ix ON vorta_pcp.parametro_lote (codigo_empresa, numero_lote);
CREATE TABLE vorta_pcp.parametro_lote_usuario (
  id_parametro_lote numeric(10) NOT NULL REFERENCES vorta_pcp.parametro_lote ON DELETE CASCADE,
  usuario           varchar(30) NOT NULL,
  PRIMARY KEY (id_parametro_lote, usuario)
);
CREATE TABLE vorta_pcp.parametro_lote_especie (
  id_parametro_lote numeric(10) NOT NULL REFERENCES vorta_pcp.parametro_lote ON DELETE CASCADE,
  id_especie_gado   numeric(10) NOT NULL REFERENCES vorta_pec.especie_gado,
  PRIMARY KEY (id_parametro_lote, id_especie_gado)
);
CREATE INDEX parametro_lote_especie_especie_ix ON vorta_pcp.parametro_lote_especie (id_especie_gado);
CREATE TABLE vorta_pcp.familia_lote (
  id_familia        numeric(10) NOT NULL REFERENCES vorta_pcp.familia,
  id_parametro_lote numeric(10) NOT NULL REFERENCES vorta_pcp.parametro_lote ON DELETE CASCADE,
  PRIMARY KEY (id_familia, id_parametro_lote)
);
CREATE INDEX familia_lote_lote_ix ON vorta_pcp.familia_lote (id_parametro_lote);

-- Industrial containers: a tare of its own plus the rods it hangs on.
CREATE TABLE vorta_pcp.recipiente_industrial (
  id_recipiente_industrial numeric(10)   PRIMARY KEY,
  codigo                   varchar(20)   NOT NULL UNIQUE,
  descricao                varchar(100)  NOT NULL,
  peso                     numeric(12,3) NOT NULL CHECK (peso >= 0)
);

-- Barcode layouts: one per barcode length (CAMPO_CHAVE); each item says
-- where a data item (COLUNA_RELACIONADA, e.g. NUMERO_CAIXA, CODIGO_FABRICA)
-- sits in the code, 1-based.
CREATE TABLE vorta_pcp.parametro_codigo_barras (
  id_parametro_codigo_barras numeric(10)  PRIMARY KEY,
  descricao                  varchar(100),
  campo_chave                numeric(5)   NOT NULL UNIQUE CHECK (campo_chave > 0)
);
CREATE TABLE vorta_pcp.item_parametro_codigo_barras (
  id_item_parametro_codigo_barras numeric(10) PRIMARY KEY,
  id_parametro_codigo_barras      numeric(10) NOT NULL
    REFERENCES vorta_pcp.parametro_codigo_barras ON DELETE CASCADE,
  coluna_relacionada              varchar(60) NOT NULL,
  posicao                         numeric(5)  NOT NULL CHECK (posicao >= 1),
  qtd_digitos                     numeric(5)  NOT NULL CHECK (qtd_digitos >= 1),
  UNIQUE (id_parametro_codigo_barras, coluna_relacionada)
);

-- Stock-label columns the recording and the label reading use: the stock
-- movement, packaging, where the box is stored, how it was made (QUARTEIO,
-- DESOSSA, PRODUCAO, ORIGEM) and the reception item it came with.
ALTER TABLE vorta_pcp.lote_entrada
  ADD COLUMN IF NOT EXISTS tipo_movimento           varchar(10),
  ADD COLUMN IF NOT EXISTS especie_movimento        varchar(10),
  ADD COLUMN IF NOT EXISTS tipo_embalagem           numeric(10),
  ADD COLUMN IF NOT EXISTS reimpressao              numeric(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS producao                 numeric(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data_impressa            date,
  ADD COLUMN IF NOT EXISTS codigo_sif               varchar(10),
  ADD COLUMN IF NOT EXISTS codigo_almoxarifado      numeric(10) REFERENCES vorta_mat.almoxarifado,
  ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado numeric(10) REFERENCES vorta_mat.endereco_almoxarifado,
  ADD COLUMN IF NOT EXISTS quarteio                 numeric(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desossa                  numeric(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS origem                   varchar(5),
  ADD COLUMN IF NOT EXISTS data_etiqueta            timestamp,
  ADD COLUMN IF NOT EXISTS liberado                 numeric(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_item_recepcao_produto numeric(12);

-- Weighing rows: what their classification, container, label and address
-- columns point at, and the look-ups of the weighing screen: the next number
-- of an order, and today's newest weighing of a product (container
-- suggestion, day totals).
ALTER TABLE vorta_pec.pesagem_desossa
  ADD CONSTRAINT pesagem_desossa_especie_fk
    FOREIGN KEY (id_especie_gado) REFERENCES vorta_pec.especie_gado,
  ADD CONSTRAINT pesagem_desossa_tipificacao_fk
    FOREIGN KEY (id_tipificacao_gado) REFERENCES vorta_pec.tipificacao_gado,
  ADD CONSTRAINT pesagem_desossa_qualidade_fk
    FOREIGN KEY (id_qualidade_carcaca) REFERENCES vorta_pec.qualidade_carcaca,
  ADD CONSTRAINT pesagem_desossa_recipiente_fk
    FOREIGN KEY (id_recipiente_industrial) REFERENCES vorta_pcp.recipiente_industrial,
  ADD CONSTRAINT pesagem_desossa_lote_entrada_fk
    FOREIGN KEY (id_lote_entrada) REFERENCES vorta_pcp.lote_entrada,
  ADD CONSTRAINT pesagem_desossa_endereco_fk
    FOREIGN KEY (id_endereco_almoxarifado) REFERENCES vorta_mat.endereco_almoxarifado,
  ADD CONSTRAINT pesagem_desossa_taras_ck
    CHECK (tara_gancheira >= 0 AND tara_carretilha >= 0 AND tara_balancim >= 0
           AND peso_recipiente >= 0 AND tara_total_vara >= 0 AND qtde_vara >= 0);
CREATE INDEX pesagem_desossa_ordem_numero_ix ON vorta_pec.pesagem_desossa (id_ordem_producao, numero);
CREATE INDEX pesagem_desossa_produto_data_ix ON vorta_pec.pesagem_desossa (sequencial_produto, data_movimento);
CREATE INDEX pesagem_desossa_lote_entrada_ix ON vorta_pec.pesagem_desossa (id_lote_entrada);

-- Technical sheets: what a product is made of. An item that allows a change
-- in production (ALTERACAO_PRODUCAO = 1) may be replaced by its substitute
-- materials; the weighing screen then accepts a substitute as raw material
-- of an order whose table makes that product.
CREATE TABLE vorta_pcp.ficha_tecnica (
  id_ficha_tecnica numeric(10)  PRIMARY KEY,
  descricao        varchar(100) NOT NULL
);
ALTER TABLE vorta_ven.produto
  ADD COLUMN IF NOT EXISTS id_ficha_tecnica numeric(10) REFERENCES vorta_pcp.ficha_tecnica;
CREATE INDEX produto_ficha_tecnica_ix ON vorta_ven.produto (id_ficha_tecnica);
CREATE TABLE vorta_pcp.ficha_tecnica_item (
  id_ficha_tecnica_item numeric(10) PRIMARY KEY,
  id_ficha_tecnica      numeric(10) NOT NULL REFERENCES vorta_pcp.ficha_tecnica ON DELETE CASCADE,
  codigo_material       numeric(10) NOT NULL REFERENCES vorta_mat.material,
  alteracao_producao    numeric(1)  NOT NULL DEFAULT 0 CHECK (alteracao_producao IN (0, 1))
);
CREATE INDEX ficha_tecnica_item_ficha_ix ON vorta_pcp.ficha_tecnica_item (id_ficha_tecnica);
CREATE INDEX ficha_tecnica_item_material_ix ON vorta_pcp.ficha_tecnica_item (codigo_material);
CREATE TABLE vorta_pcp.ficha_tecnica_item_sub (
  id_ficha_tecnica_item numeric(10) NOT NULL REFERENCES vorta_pcp.ficha_tecnica_item ON DELETE CASCADE,
  codigo_material       numeric(10) NOT NULL REFERENCES vorta_mat.material,
  PRIMARY KEY (id_ficha_tecnica_item, codigo_material)
);
CREATE INDEX ficha_tecnica_item_sub_material_ix ON vorta_pcp.ficha_tecnica_item_sub (codigo_material);

-- The day totals of the weighing screen sum the programme tables (ORIGEM
-- 'P') of one date across lines.
CREATE INDEX tabela_pcp_data_origem_ix ON vorta_pcp.tabela_pcp (data_programacao, origem);
