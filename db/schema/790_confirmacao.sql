-- What the confirmation's product check reads about receptions: the
-- materials and products each reception brought in. Written so that it
-- loads beside the tables the recording ground creates (IF NOT EXISTS).
CREATE TABLE IF NOT EXISTS vorta_ven.item_recepcao_material (
  id_item_recepcao_material numeric(12) PRIMARY KEY,
  id_recepcao_produto       numeric(12) NOT NULL,
  codigo_material           numeric(10) REFERENCES vorta_mat.material
);
CREATE INDEX IF NOT EXISTS item_recepcao_material_recepcao_ix
  ON vorta_ven.item_recepcao_material (id_recepcao_produto, codigo_material);

CREATE TABLE IF NOT EXISTS vorta_ven.item_recepcao_produto (
  id_item_recepcao_produto numeric(12) PRIMARY KEY,
  id_recepcao_produto      numeric(12) NOT NULL,
  sequencial_produto       numeric(10) REFERENCES vorta_ven.produto
);
CREATE INDEX IF NOT EXISTS item_recepcao_produto_recepcao_ix
  ON vorta_ven.item_recepcao_produto (id_recepcao_produto, sequencial_produto);

-- 'X' when weighings of products under automatic quartering create their
-- quartering and stock label.
ALTER TABLE vorta.config_vorta ADD COLUMN IF NOT EXISTS gerar_estoque_abate varchar(1);
