-- Run last. Operators work through the role VORTA_USER: they read every
-- table and view of our schemas, call every routine and draw sequence
-- values, and write only where a screen or the label worker writes (the
-- grants below, table by table and kind by kind). A new table is read-only
-- to them until a line here says otherwise; tests/db/direitos_operador.sql
-- lists what each table allows and fails on a table it does not know.
-- Safe to run again on a database that has its grants already.
DO $$
DECLARE s text;
BEGIN
  FOR s IN SELECT nspname FROM pg_namespace
            WHERE nspname LIKE 'vorta%' OR nspname LIKE 'pkg\_%'
  LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO "VORTA_USER"', s);
    EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER ON ALL TABLES IN SCHEMA %I FROM "VORTA_USER"', s);
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO "VORTA_USER"', s);
    -- nextval, never setval: a sequence moved back would hand out box and
    -- weighing numbers twice.
    EXECUTE format('REVOKE UPDATE ON ALL SEQUENCES IN SCHEMA %I FROM "VORTA_USER"', s);
    EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO "VORTA_USER"', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO "VORTA_USER"', s);
  END LOOP;
END $$;

-- Session work rows are reached through the views vorta.clausula_in and
-- vorta.vorta_session, which show each session only its own rows: IN lists
-- and the host's hand-over are cleared and filled, never changed in place.
REVOKE ALL ON vorta.clausula_in_sessao, vorta.vorta_session_dados FROM "VORTA_USER";
GRANT INSERT, DELETE ON vorta.clausula_in, vorta.vorta_session TO "VORTA_USER";

-- The error dialog's accounting check fills and clears its inconsistencies.
GRANT INSERT, DELETE ON vorta_fis.inconsistencia_contabilizacao TO "VORTA_USER";
GRANT DELETE ON vorta_fis.inconsistencia_contabil_pendente TO "VORTA_USER";

-- Production entry: line stops, an order's hours started and stopped and
-- the order closed (with its log row).
GRANT INSERT, UPDATE ON vorta_pcp.controle_parada_producao TO "VORTA_USER";
GRANT INSERT, UPDATE ON vorta_pcp.historico_horas_tabela_pcp TO "VORTA_USER";
GRANT UPDATE ON vorta_pcp.ordem_producao TO "VORTA_USER";
GRANT INSERT ON vorta_pec.pesagem_desossa_log TO "VORTA_USER";

-- Weighing, reversal, pallets and returns: the weighings and what they
-- consume and create (stock labels, quarterings and their marks on the
-- slaughter record, stock movements, reception items, pallet links and
-- dismantling, the automatic output links, returns). Weighing cuts are
-- removed only with their weighing (a cascade), never on their own.
GRANT INSERT, UPDATE, DELETE ON vorta_pec.pesagem_desossa TO "VORTA_USER";
GRANT INSERT ON vorta_pec.pesagem_desossa_capote TO "VORTA_USER";
GRANT INSERT, DELETE ON vorta_pec.pesagem_desossa_saida_auto TO "VORTA_USER";
GRANT INSERT, UPDATE, DELETE ON vorta_pcp.lote_entrada TO "VORTA_USER";
GRANT INSERT, UPDATE ON vorta_pcp.quarteio TO "VORTA_USER";
GRANT UPDATE ON vorta_pec.registro_abate TO "VORTA_USER";
GRANT INSERT, DELETE ON vorta_ven.conta_corrente_produto TO "VORTA_USER";
GRANT INSERT, UPDATE, DELETE ON vorta_ven.item_recepcao_produto TO "VORTA_USER";
GRANT DELETE ON vorta_ven.item_pedido_lote TO "VORTA_USER";
GRANT UPDATE ON vorta_pcp.pallet TO "VORTA_USER";
GRANT INSERT, DELETE ON vorta_pec.entrada_desossa_retorno TO "VORTA_USER";

-- Rows that are only locked (SELECT … FOR UPDATE, which the server allows
-- to whoever may update some column): racks being read, an order's
-- schedule while its hours change, a return being reversed. The right
-- covers the key alone, which the foreign keys that point at it keep
-- from changing; no other value of these rows is the operators'.
GRANT UPDATE (id_gancheira) ON vorta_pcp.gancheira TO "VORTA_USER";
GRANT UPDATE (id_tabela_pcp) ON vorta_pcp.tabela_pcp TO "VORTA_USER";
GRANT UPDATE (id_entrada_desossa_retorno) ON vorta_pec.entrada_desossa_retorno TO "VORTA_USER";

-- Labels: second copies record what was printed again, why and on whose
-- authority, and the graphic-package send log what went to which printer,
-- from where and by whom; rows are added (a failed print rolls its row
-- back), never changed.
GRANT INSERT ON vorta_pcp.segunda_via TO "VORTA_USER";
GRANT INSERT ON vorta_pcp.arquivos_grf_impressao TO "VORTA_USER";

-- Everything else is read-only to operators, among it: the server clock;
-- the employees' rights, the users' companies and lines (nobody grants
-- himself a right); the station tables (vorta_pcp.parametro_balanca and its
-- items; the port a station found its scale on is stored through
-- pkg_parametro_balanca_item.setar_porta_serial_balanca); the label layouts
-- (vorta_ven.layout_exp with its registers and fields, whose query runs in
-- every station's session; their date of use is set through
-- pkg_layout_exp.setar_data_utilizacao), box numbering, second-copy
-- reasons, graphic packages and their files; the weighing screen's
-- configuration (company parameters, products, materials, lots and their
-- releases, classifications, addresses, containers, barcode layouts,
-- technical sheets); and the ground kept by other departments (destination
-- markets and their requirements, the slaughter floor, receptions, sales
-- orders, packaging, production orders' origins and lots, lines, shifts,
-- processes, stop categories).
