-- Online accounting check. The real check lives in the accounting module;
-- here the inconsistencies come from a staging table that accounting jobs (or
-- a test) fill, so that the error dialog's accounting path can be exercised.
CREATE TABLE vorta_fis.inconsistencia_contabil_pendente (LIKE vorta_fis.inconsistencia_contabilizacao);

CREATE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void
LANGUAGE sql AS $$
  INSERT INTO vorta_fis.inconsistencia_contabilizacao
  SELECT * FROM vorta_fis.inconsistencia_contabil_pendente;
$$;

CREATE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
LANGUAGE sql AS $$
  DELETE FROM vorta_fis.inconsistencia_contabil_pendente;
$$;
