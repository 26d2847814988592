-- Routines of production entry: company permission, the state of planning
-- tables and their hours, and the shift rule of the order list.

CREATE SCHEMA IF NOT EXISTS pkg_historico_horas_tabela_pcp;
CREATE SCHEMA IF NOT EXISTS pkg_linha_producao;

-- 1 when the session's user may work for the company, else 0.
CREATE FUNCTION vorta.permissao_empresa(p_codigo_empresa numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1
                             FROM vorta.usuario_empresa ue
                            WHERE ue.usuario = session_user
                              AND ue.codigo_empresa = p_codigo_empresa)
              THEN 1 ELSE 0 END;
$$;

-- State of a planning table as production control sees it, in one row:
-- SITUACAO_TABELA_PCP "Programada", "Iniciada" or "Finalizada", and
-- SITUACAO_HISTORICO, the letter of the table's latest hours period ('A', 'E'
-- running, 'S' stopped; null without history). No row for an unknown table.
-- A plain SQL table function: a statement that reads many tables joins it
-- LATERAL and the planner folds it into its own plan, with no call per row.
CREATE FUNCTION pkg_historico_horas_tabela_pcp.situacoes(p_id_tabela_pcp numeric)
RETURNS TABLE (situacao_tabela_pcp varchar, situacao_historico varchar)
LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN t.data_encerramento IS NOT NULL OR t.situacao = 'F' THEN 'Finalizada'
           WHEN t.situacao = 'I' THEN 'Iniciada'
           ELSE 'Programada'
         END::varchar,
         (SELECT h.situacao
            FROM vorta_pcp.historico_horas_tabela_pcp h
           WHERE h.id_tabela_pcp = t.id_tabela_pcp
           ORDER BY h.data_hora_inicio DESC, h.id_historico_horas_tabela_pcp DESC
           LIMIT 1)::varchar
    FROM vorta_pcp.tabela_pcp t
   WHERE t.id_tabela_pcp = p_id_tabela_pcp;
$$;

-- The table's state alone; null for an unknown table.
CREATE FUNCTION pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(p_id_tabela_pcp numeric)
RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT s.situacao_tabela_pcp FROM pkg_historico_horas_tabela_pcp.situacoes(p_id_tabela_pcp) s;
$$;

-- The letter of the latest hours period alone.
CREATE FUNCTION pkg_historico_horas_tabela_pcp.situacao_historico(p_id_tabela_pcp numeric)
RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT s.situacao_historico FROM pkg_historico_horas_tabela_pcp.situacoes(p_id_tabela_pcp) s;
$$;

-- Starts or stops the hours of a planning table: a running table stops
-- (period 'S' with the reason); a stopped or never started one runs again
-- in the state p_tipo ('E' production entry, 'A' production control).
CREATE FUNCTION pkg_historico_horas_tabela_pcp.ativa_desativa(p_id_tabela_pcp numeric, p_motivo varchar,
                                                              p_tipo varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_atual varchar := pkg_historico_horas_tabela_pcp.situacao_historico(p_id_tabela_pcp);
  v_agora timestamp := vorta.sysdate();
  v_nova  varchar;
BEGIN
  PERFORM 1 FROM vorta_pcp.tabela_pcp WHERE id_tabela_pcp = p_id_tabela_pcp FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Tabela PCP % não encontrada', p_id_tabela_pcp;
  END IF;
  IF v_atual IN ('A', 'E') THEN
    v_nova := 'S';
  ELSIF upper(p_tipo) IN ('A', 'E') THEN
    v_nova := upper(p_tipo);
  ELSE
    RAISE EXCEPTION 'Tipo de ativação inválido: %', p_tipo;
  END IF;
  UPDATE vorta_pcp.historico_horas_tabela_pcp
     SET data_fim = v_agora
   WHERE id_tabela_pcp = p_id_tabela_pcp
     AND data_fim IS NULL;
  INSERT INTO vorta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_hora_inicio, motivo, usuario)
  VALUES (p_id_tabela_pcp, v_nova, v_agora, p_motivo, session_user);
END;
$$;

-- 1 when the planning table is shown on the line now: the line does not
-- separate shifts, the table has no shift, or the server's time falls in the
-- table's shift (a shift may run past midnight). 0 otherwise; no row for an
-- unknown table. p_origem names the program asking ('M' raw-material entry);
-- every program follows the same rule. The table form is for statements that
-- filter many tables (joined LATERAL, it becomes part of their plan).
CREATE FUNCTION pkg_linha_producao.visualiza_op_turno(p_id_tabela_pcp numeric, p_id_linha_producao numeric,
                                                      p_origem varchar)
RETURNS TABLE (visualiza integer)
LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN coalesce(l.visualiza_op_turno, 0) <> 1 OR t.id_turno IS NULL THEN 1
           WHEN tu.hora_inicio <= tu.hora_fim
                THEN CASE WHEN vorta.sysdate()::time >= tu.hora_inicio AND vorta.sysdate()::time < tu.hora_fim
                          THEN 1 ELSE 0 END
           ELSE CASE WHEN vorta.sysdate()::time >= tu.hora_inicio OR vorta.sysdate()::time < tu.hora_fim
                     THEN 1 ELSE 0 END
         END
    FROM vorta_pcp.tabela_pcp t
    LEFT JOIN vorta_pcp.linha_producao l ON l.id_linha_producao = coalesce(p_id_linha_producao, t.id_linha_producao)
    LEFT JOIN vorta_pcp.turno tu ON tu.id_turno = t.id_turno
   WHERE t.id_tabela_pcp = p_id_tabela_pcp;
$$;

-- The same rule for one table; null for an unknown table.
CREATE FUNCTION pkg_linha_producao.visualizaOpTurno(p_id_tabela_pcp numeric, p_id_linha_producao numeric,
                                                    p_origem varchar)
RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT v.visualiza FROM pkg_linha_producao.visualiza_op_turno(p_id_tabela_pcp, p_id_linha_producao, p_origem) v;
$$;
