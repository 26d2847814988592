-- Export layouts (label layouts); later parts add their registers and fields.
CREATE TABLE vorta_ven.layout_exp (
  id_layout_exp     numeric(10) PRIMARY KEY,
  descricao         varchar(100) NOT NULL,
  data_utilizacao   timestamp
);
