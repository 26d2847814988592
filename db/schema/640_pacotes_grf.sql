-- Graphic packages for label printers: ready-made printer files (logos,
-- seals as graphic downloads) grouped in packages, the packages each export
-- layout needs, and the log of every file a station sent to its printer.
-- Packages, files and links are kept by the office; operators read them and
-- add log rows (db/grants.sql).

CREATE TABLE vorta_pcp.pacote_grf (
  id_pacote_grf  numeric(10)  PRIMARY KEY,
  descricao      varchar(100) NOT NULL
);

-- ARQUIVO is sent to the printer exactly as stored.
CREATE TABLE vorta_pcp.arquivos_grf (
  id_arquivos_grf  numeric(10)  PRIMARY KEY,
  id_pacote_grf    numeric(10)  NOT NULL REFERENCES vorta_pcp.pacote_grf ON DELETE CASCADE,
  nome_arquivo     varchar(100) NOT NULL,
  arquivo          text         NOT NULL,
  UNIQUE (id_pacote_grf, nome_arquivo)
);

-- A layout names each package once; one package serves many layouts.
CREATE TABLE vorta_ven.layout_exp_grf (
  id_layout_exp  numeric(10) NOT NULL REFERENCES vorta_ven.layout_exp ON DELETE CASCADE,
  id_pacote_grf  numeric(10) NOT NULL REFERENCES vorta_pcp.pacote_grf ON DELETE CASCADE,
  PRIMARY KEY (id_layout_exp, id_pacote_grf)
);
CREATE INDEX layout_exp_grf_pacote_ix ON vorta_ven.layout_exp_grf (id_pacote_grf);

-- The package's description and the file's name are copied, so the log
-- still tells what went out after the office changed or removed the file.
CREATE TABLE vorta_pcp.arquivos_grf_impressao (
  id_arquivos_grf_impressao  numeric(10)  PRIMARY KEY DEFAULT nextval('vorta_pcp.sq_arquivos_grf_impressao'),
  id_arquivos_grf            numeric(10)  REFERENCES vorta_pcp.arquivos_grf ON DELETE SET NULL,
  descricao_pacote           varchar(100),
  nome_arquivo               varchar(100) NOT NULL,
  data_impressao             timestamp    NOT NULL,
  usuario_impressao          varchar(128) NOT NULL,
  estacao_trabalho           varchar(100),
  porta_impressao            varchar(255) NOT NULL
);
CREATE INDEX arquivos_grf_impressao_arquivo_ix ON vorta_pcp.arquivos_grf_impressao (id_arquivos_grf);
