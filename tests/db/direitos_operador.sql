-- What the operators' role VORTA_USER may do in the database, table by
-- table. Every table and view of our schemas is listed: a new one fails the
-- first test until it is added here with the rights it is meant to have
-- (db/grants.sql says why each write is there).
BEGIN;
SELECT plan(117);

-- Runs a statement as an operator.
CREATE FUNCTION pg_temp.como_operador(sql text) RETURNS void
LANGUAGE plpgsql SET role = 'VORTA_USER' AS $$ BEGIN EXECUTE sql; END $$;

SELECT set_eq(
  $$SELECT n.nspname || '.' || c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE (n.nspname LIKE 'vorta%' OR n.nspname LIKE 'pkg\_%') AND c.relkind IN ('r', 'v', 'm', 'p', 'f')$$,
  ARRAY['vorta.all_users',
        'vorta.clausula_in',
        'vorta.clausula_in_sessao',
        'vorta.config_vorta',
        'vorta.erro_conhecido',
        'vorta.relogio_servidor',
        'vorta.usuario_empresa',
        'vorta.vorta_session',
        'vorta.vorta_session_dados',
        'vorta_fis.empresa',
        'vorta_fis.inconsistencia_contabil_pendente',
        'vorta_fis.inconsistencia_contabilizacao',
        'vorta_mat.almoxarifado',
        'vorta_mat.camara',
        'vorta_mat.endereco_almoxarifado',
        'vorta_mat.material',
        'vorta_mat.tipo_movimentacao',
        'vorta_pcp.arquivos_grf',
        'vorta_pcp.arquivos_grf_impressao',
        'vorta_pcp.balanca',
        'vorta_pcp.categoria_parada',
        'vorta_pcp.categoria_parada_motivo',
        'vorta_pcp.controle_parada_producao',
        'vorta_pcp.familia',
        'vorta_pcp.familia_lote',
        'vorta_pcp.familia_materia_prima',
        'vorta_pcp.ficha_tecnica',
        'vorta_pcp.ficha_tecnica_item',
        'vorta_pcp.ficha_tecnica_item_sub',
        'vorta_pcp.gancheira',
        'vorta_pcp.historico_bloqueio_lote_entrada',
        'vorta_pcp.historico_horas_tabela_pcp',
        'vorta_pcp.item_parametro_codigo_barras',
        'vorta_pcp.item_tabela_pcp',
        'vorta_pcp.linha_producao',
        'vorta_pcp.linha_producao_processo',
        'vorta_pcp.local_producao',
        'vorta_pcp.local_producao_usuario',
        'vorta_pcp.lote_entrada',
        'vorta_pcp.motivo_segunda_via',
        'vorta_pcp.ordem_producao',
        'vorta_pcp.ordem_producao_lote',
        'vorta_pcp.ordem_producao_procedencia',
        'vorta_pcp.ordem_producao_terminal',
        'vorta_pcp.pacote_grf',
        'vorta_pcp.pallet',
        'vorta_pcp.parametro_balanca',
        'vorta_pcp.parametro_balanca_item',
        'vorta_pcp.parametro_codigo_barras',
        'vorta_pcp.parametro_lote',
        'vorta_pcp.parametro_lote_especie',
        'vorta_pcp.parametro_lote_usuario',
        'vorta_pcp.parametro_numero_etiqueta',
        'vorta_pcp.parametros',
        'vorta_pcp.procedencia',
        'vorta_pcp.processo',
        'vorta_pcp.quarteio',
        'vorta_pcp.recepcao_item_rastreado',
        'vorta_pcp.recipiente_industrial',
        'vorta_pcp.regra_quarteio_automatico',
        'vorta_pcp.segunda_via',
        'vorta_pcp.tabela_pcp',
        'vorta_pcp.turno',
        'vorta_pcp.usuario_linha_producao',
        'vorta_pcp.v_hist_bloqueio_lote_entrada',
        'vorta_pec.anomalia',
        'vorta_pec.destino_abate',
        'vorta_pec.destino_abate_motivo',
        'vorta_pec.destino_abate_procedencia',
        'vorta_pec.dia',
        'vorta_pec.entrada_desossa_retorno',
        'vorta_pec.especie_gado',
        'vorta_pec.historico_abertura_camara',
        'vorta_pec.historico_abertura_camara_item',
        'vorta_pec.historico_anomalia',
        'vorta_pec.idade',
        'vorta_pec.lote_abate',
        'vorta_pec.lote_abate_desclassificado',
        'vorta_pec.parametros',
        'vorta_pec.pesagem_desossa',
        'vorta_pec.pesagem_desossa_capote',
        'vorta_pec.pesagem_desossa_log',
        'vorta_pec.pesagem_desossa_saida_auto',
        'vorta_pec.qualidade_carcaca',
        'vorta_pec.registro_abate',
        'vorta_pec.tipificacao_gado',
        'vorta_rh.funcionario',
        'vorta_ven.composicao',
        'vorta_ven.composicao_rastreabilidade',
        'vorta_ven.conta_corrente_produto',
        'vorta_ven.embalagem',
        'vorta_ven.item_pedido_lote',
        'vorta_ven.item_recepcao_material',
        'vorta_ven.item_recepcao_produto',
        'vorta_ven.layout_exp',
        'vorta_ven.layout_exp_campo',
        'vorta_ven.layout_exp_grf',
        'vorta_ven.layout_exp_registro',
        'vorta_ven.linha',
        'vorta_ven.ordem_venda',
        'vorta_ven.parametros',
        'vorta_ven.produto',
        'vorta_ven.recepcao_produto'],
  'the tables and views of our schemas are the ones this test knows');

SELECT table_privs_are('vorta', 'all_users', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta', 'clausula_in', 'VORTA_USER', ARRAY['SELECT', 'INSERT', 'DELETE']);
SELECT table_privs_are('vorta', 'clausula_in_sessao', 'VORTA_USER', ARRAY[]::text[]);
SELECT table_privs_are('vorta', 'config_vorta', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta', 'erro_conhecido', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta', 'relogio_servidor', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta', 'usuario_empresa', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta', 'vorta_session', 'VORTA_USER', ARRAY['SELECT', 'INSERT', 'DELETE']);
SELECT table_privs_are('vorta', 'vorta_session_dados', 'VORTA_USER', ARRAY[]::text[]);
SELECT table_privs_are('vorta_fis', 'empresa', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_fis', 'inconsistencia_contabil_pendente', 'VORTA_USER', ARRAY['SELECT', 'DELETE']);
SELECT table_privs_are('vorta_fis', 'inconsistencia_contabilizacao', 'VORTA_USER', ARRAY['SELECT', 'INSERT', 'DELETE']);
SELECT table_privs_are('vorta_mat', 'almoxarifado', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_mat', 'camara', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_mat', 'endereco_almoxarifado', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_mat', 'material', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_mat', 'tipo_movimentacao', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'arquivos_grf', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'arquivos_grf_impressao', 'VORTA_USER', ARRAY['SELECT', 'INSERT']);
SELECT table_privs_are('vorta_pcp', 'balanca', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'categoria_parada', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'categoria_parada_motivo', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'controle_parada_producao', 'VORTA_USER', ARRAY['SELECT', 'INSERT', 'UPDATE']);
SELECT table_privs_are('vorta_pcp', 'familia', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'familia_lote', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'familia_materia_prima', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'ficha_tecnica', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'ficha_tecnica_item', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'ficha_tecnica_item_sub', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'gancheira', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'historico_bloqueio_lote_entrada', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'historico_horas_tabela_pcp', 'VORTA_USER', ARRAY['SELECT', 'INSERT', 'UPDATE']);
SELECT table_privs_are('vorta_pcp', 'item_parametro_codigo_barras', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'item_tabela_pcp', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'linha_producao', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'linha_producao_processo', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'local_producao', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'local_producao_usuario', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'lote_entrada', 'VORTA_USER', ARRAY['SELECT', 'INSERT', 'UPDATE', 'DELETE']);
SELECT table_privs_are('vorta_pcp', 'motivo_segunda_via', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'ordem_producao', 'VORTA_USER', ARRAY['SELECT', 'UPDATE']);
SELECT table_privs_are('vorta_pcp', 'ordem_producao_lote', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'ordem_producao_procedencia', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'ordem_producao_terminal', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'pacote_grf', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'pallet', 'VORTA_USER', ARRAY['SELECT', 'UPDATE']);
SELECT table_privs_are('vorta_pcp', 'parametro_balanca', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'parametro_balanca_item', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'parametro_codigo_barras', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'parametro_lote', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'parametro_lote_especie', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'parametro_lote_usuario', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'parametro_numero_etiqueta', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'parametros', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'procedencia', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'processo', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'quarteio', 'VORTA_USER', ARRAY['SELECT', 'INSERT', 'UPDATE']);
SELECT table_privs_are('vorta_pcp', 'recepcao_item_rastreado', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'recipiente_industrial', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'regra_quarteio_automatico', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'segunda_via', 'VORTA_USER', ARRAY['SELECT', 'INSERT']);
SELECT table_privs_are('vorta_pcp', 'tabela_pcp', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'turno', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'usuario_linha_producao', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pcp', 'v_hist_bloqueio_lote_entrada', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'anomalia', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'destino_abate', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'destino_abate_motivo', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'destino_abate_procedencia', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'dia', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'entrada_desossa_retorno', 'VORTA_USER', ARRAY['SELECT', 'INSERT', 'DELETE']);
SELECT table_privs_are('vorta_pec', 'especie_gado', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'historico_abertura_camara', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'historico_abertura_camara_item', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'historico_anomalia', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'idade', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'lote_abate', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'lote_abate_desclassificado', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'parametros', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'pesagem_desossa', 'VORTA_USER', ARRAY['SELECT', 'INSERT', 'UPDATE', 'DELETE']);
SELECT table_privs_are('vorta_pec', 'pesagem_desossa_capote', 'VORTA_USER', ARRAY['SELECT', 'INSERT']);
SELECT table_privs_are('vorta_pec', 'pesagem_desossa_log', 'VORTA_USER', ARRAY['SELECT', 'INSERT']);
SELECT table_privs_are('vorta_pec', 'pesagem_desossa_saida_auto', 'VORTA_USER', ARRAY['SELECT', 'INSERT', 'DELETE']);
SELECT table_privs_are('vorta_pec', 'qualidade_carcaca', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_pec', 'registro_abate', 'VORTA_USER', ARRAY['SELECT', 'UPDATE']);
SELECT table_privs_are('vorta_pec', 'tipificacao_gado', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_rh', 'funcionario', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_ven', 'composicao', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_ven', 'composicao_rastreabilidade', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_ven', 'conta_corrente_produto', 'VORTA_USER', ARRAY['SELECT', 'INSERT', 'DELETE']);
SELECT table_privs_are('vorta_ven', 'embalagem', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_ven', 'item_pedido_lote', 'VORTA_USER', ARRAY['SELECT', 'DELETE']);
SELECT table_privs_are('vorta_ven', 'item_recepcao_material', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_ven', 'item_recepcao_produto', 'VORTA_USER', ARRAY['SELECT', 'INSERT', 'UPDATE', 'DELETE']);
SELECT table_privs_are('vorta_ven', 'layout_exp', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_ven', 'layout_exp_campo', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_ven', 'layout_exp_grf', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_ven', 'layout_exp_registro', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_ven', 'linha', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_ven', 'ordem_venda', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_ven', 'parametros', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_ven', 'produto', 'VORTA_USER', ARRAY['SELECT']);
SELECT table_privs_are('vorta_ven', 'recepcao_produto', 'VORTA_USER', ARRAY['SELECT']);

-- Rows that are only locked: the right to update reaches their key alone.
SELECT set_eq(
  $$SELECT c.relname || '.' || a.attname FROM pg_attribute a
      JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE (n.nspname LIKE 'vorta%' OR n.nspname LIKE 'pkg\_%') AND a.attnum > 0 AND NOT a.attisdropped
       AND (has_column_privilege('VORTA_USER', c.oid, a.attnum, 'UPDATE')
            AND NOT has_table_privilege('VORTA_USER', c.oid, 'UPDATE')
            OR has_column_privilege('VORTA_USER', c.oid, a.attnum, 'INSERT')
            AND NOT has_table_privilege('VORTA_USER', c.oid, 'INSERT'))$$,
  ARRAY['gancheira.id_gancheira', 'tabela_pcp.id_tabela_pcp', 'entrada_desossa_retorno.id_entrada_desossa_retorno'],
  'column rights: only the keys of the rows that are locked');
SELECT lives_ok($$SELECT pg_temp.como_operador('SELECT 1 FROM vorta_pcp.gancheira FOR UPDATE')$$,
                'operators lock racks');
SELECT lives_ok($$SELECT pg_temp.como_operador('SELECT 1 FROM vorta_pcp.tabela_pcp FOR UPDATE')$$,
                'operators lock an order''s schedule');
SELECT throws_ok($$SELECT pg_temp.como_operador('UPDATE vorta_pcp.tabela_pcp SET descricao = descricao')$$,
                 '42501', NULL, 'operators change no value of a schedule');

-- Sequences give values, and are never moved.
SELECT is_empty(
  $$SELECT c.oid::regclass::text FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE (n.nspname LIKE 'vorta%' OR n.nspname LIKE 'pkg\_%') AND c.relkind = 'S'
       AND (has_sequence_privilege('VORTA_USER', c.oid, 'UPDATE') OR NOT has_sequence_privilege('VORTA_USER', c.oid, 'USAGE'))$$,
  'every sequence: nextval, no setval');

-- The layouts and the stations are the administrator's; the label path's
-- one write and the scale's port go through routines with the owner's
-- rights and a fixed search path.
INSERT INTO vorta_ven.layout_exp (id_layout_exp, descricao) VALUES (1, 'Caixa');
SELECT throws_ok($$SELECT pg_temp.como_operador('UPDATE vorta_ven.layout_exp SET descricao = ''x''')$$,
                 '42501', NULL, 'operators do not rewrite a layout');
SELECT throws_ok($$SELECT pg_temp.como_operador('INSERT INTO vorta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao) VALUES (1, 1, ''X'')')$$,
                 '42501', NULL, 'operators do not add a station');
SELECT lives_ok($$SELECT pg_temp.como_operador('SELECT pkg_layout_exp.setar_data_utilizacao(1)')$$,
                'operators record a layout''s use');
SELECT isnt((SELECT data_utilizacao FROM vorta_ven.layout_exp WHERE id_layout_exp = 1), NULL, 'the use is recorded');
SELECT is_definer('pkg_layout_exp', 'setar_data_utilizacao', ARRAY['numeric']);
SELECT is_definer('pkg_parametro_balanca_item', 'setar_porta_serial_balanca', ARRAY['numeric', 'character varying']);
SELECT is_empty(
  $$SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
     WHERE (n.nspname LIKE 'vorta%' OR n.nspname LIKE 'pkg\_%') AND p.prosecdef
       AND NOT coalesce(p.proconfig @> ARRAY['search_path=pg_catalog'], false)$$,
  'every routine with its owner''s rights has a fixed search path');
SELECT is_empty(
  $$SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
     WHERE (n.nspname LIKE 'vorta%' OR n.nspname LIKE 'pkg\_%') AND p.prosecdef
       AND (p.proacl IS NULL OR EXISTS (SELECT 1 FROM aclexplode(p.proacl) a WHERE a.grantee = 0))$$,
  'no routine with its owner''s rights is open to every role');

SELECT * FROM finish();
ROLLBACK;
