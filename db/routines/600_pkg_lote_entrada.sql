-- Package variables of vorta_pcp.pkg_lote_entrada. Statements that cancel
-- an unprinted label or mark a box shipped or cancelled set them around the
-- statement in the same block, so triggers on the stock labels can tell why
-- a row changes:
--   pkg_lote_entrada.v_cancelando_impressao        1 while an unprinted label is deleted
--   pkg_lote_entrada.v_motivo_nao_impressao        its reason ("04-Falha na impressão")
--   pkg_lote_entrada.v_setando_expedido_cancelado  1 while shipped/cancelled flags are set
-- Set them with set_config(name, value, true) inside the transaction, so a
-- failed statement can't leave them set for the session's next one.
CREATE SCHEMA IF NOT EXISTS pkg_lote_entrada;

CREATE FUNCTION pkg_lote_entrada.v_cancelando_impressao() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('pkg_lote_entrada.v_cancelando_impressao', true), '')::integer, 0);
$$;
CREATE FUNCTION pkg_lote_entrada.v_motivo_nao_impressao() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('pkg_lote_entrada.v_motivo_nao_impressao', true), '');
$$;
CREATE FUNCTION pkg_lote_entrada.v_setando_expedido_cancelado() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('pkg_lote_entrada.v_setando_expedido_cancelado', true), '')::integer, 0);
$$;
