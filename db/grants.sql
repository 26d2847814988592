-- Run last: every object above is reachable through the role VORTA_USER,
-- except as stated at the end.
DO $$
DECLARE s text;
BEGIN
  FOR s IN SELECT nspname FROM pg_namespace
            WHERE nspname LIKE 'vorta%' OR nspname LIKE 'pkg\_%'
  LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO "VORTA_USER"', s);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO "VORTA_USER"', s);
    EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO "VORTA_USER"', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO "VORTA_USER"', s);
  END LOOP;
END $$;

-- Exceptions to the rule above.
-- The server clock is the same for every terminal: operators read it, only
-- the administrator moves it.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON vorta.relogio_servidor FROM "VORTA_USER";
-- Session work rows are reached through the views vorta.clausula_in and
-- vorta.vorta_session, which show each session only its own rows.
REVOKE ALL ON vorta.clausula_in_sessao, vorta.vorta_session_dados FROM "VORTA_USER";
-- Employees' rights are the personnel department's: operators read them,
-- and nobody grants himself manual weighing or second copies.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON vorta_rh.funcionario FROM "VORTA_USER";
-- Second copies record what was printed again, why and on whose authority:
-- rows are added (a failed print rolls its row back), never changed.
REVOKE UPDATE, DELETE, TRUNCATE ON vorta_pcp.segunda_via FROM "VORTA_USER";
-- The weighing screen's configuration is kept by the office: operators read
-- the company parameters, products, materials, lots and their releases,
-- classifications, addresses, containers and barcode layouts, and change none
-- of them (a lot released to oneself, a lighter tare or a wider weight range
-- would pass the weighing checks).
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON
  vorta_pcp.parametros, vorta_ven.parametros, vorta_pec.parametros,
  vorta_ven.produto, vorta_ven.composicao, vorta_mat.material, vorta_pcp.familia_materia_prima,
  vorta_pcp.parametro_lote, vorta_pcp.parametro_lote_usuario, vorta_pcp.parametro_lote_especie,
  vorta_pcp.familia_lote,
  vorta_pec.especie_gado, vorta_pec.tipificacao_gado, vorta_pec.qualidade_carcaca,
  vorta_mat.almoxarifado, vorta_mat.endereco_almoxarifado, vorta_pcp.recipiente_industrial,
  vorta_pcp.parametro_codigo_barras, vorta_pcp.item_parametro_codigo_barras,
  vorta_pcp.ficha_tecnica, vorta_pcp.ficha_tecnica_item, vorta_pcp.ficha_tecnica_item_sub
  FROM "VORTA_USER";
-- Graphic packages are the office's: operators read packages, files and the
-- layouts' links, and only add rows to the send log (what went to which
-- printer, from where and by whom is never changed).
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON
  vorta_pcp.pacote_grf, vorta_pcp.arquivos_grf, vorta_ven.layout_exp_grf
  FROM "VORTA_USER";
REVOKE UPDATE, DELETE, TRUNCATE ON vorta_pcp.arquivos_grf_impressao FROM "VORTA_USER";
