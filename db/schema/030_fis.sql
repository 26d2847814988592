CREATE TABLE vorta_fis.empresa (
  codigo_empresa numeric(5) PRIMARY KEY,
  razao_social   varchar(100) NOT NULL,
  logotipo       bytea
);

-- Online accounting check: inconsistencies found for the current session.
CREATE TABLE vorta_fis.inconsistencia_contabilizacao (
  codigo_empresa numeric(5),
  data           date,
  chave          varchar(100),
  especie        varchar(30),
  documento      varchar(60),
  descricao_erro varchar(4000)
);
