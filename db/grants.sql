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
-- Deboning ground kept by other departments: destination markets and their
-- requirements, origins and disqualifying motives, disqualified lots, sales
-- orders, the slaughter floor's days, ages, anomalies and chamber readings,
-- receptions and their traced pieces, packaging, product lines, traceability
-- compositions, the automatic-quartering rule, the origins and lots an order
-- accepts and the blocking history. The weighing screens read them; a
-- destination requirement an operator could relax would let a carcass pass
-- that the market refuses. (Slaughter records stay writable: the automatic
-- quartering marks their pieces.)
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON
  vorta_pec.destino_abate, vorta_pec.destino_abate_procedencia, vorta_pec.destino_abate_motivo,
  vorta_pec.anomalia, vorta_pec.lote_abate_desclassificado, vorta_ven.ordem_venda,
  vorta_pec.dia, vorta_pec.idade, vorta_pec.historico_anomalia,
  vorta_mat.camara, vorta_pec.historico_abertura_camara, vorta_pec.historico_abertura_camara_item,
  vorta_ven.recepcao_produto, vorta_ven.item_recepcao_material, vorta_pcp.recepcao_item_rastreado,
  vorta_ven.embalagem, vorta_ven.linha, vorta_ven.composicao_rastreabilidade,
  vorta_pcp.regra_quarteio_automatico, vorta_pcp.ordem_producao_procedencia,
  vorta_pcp.ordem_producao_lote, vorta_pcp.historico_bloqueio_lote_entrada
  FROM "VORTA_USER";
