-- The demo plant's dates follow the calendar: its data is written for one
-- planning day, and vorta.demo_ajustar_datas() moves every date of the
-- production-entry demo data so that this planning day becomes the server's
-- today. The demo command calls it at each start; loading the demo calls it
-- once at the end (399_producao_hoje.sql).

CREATE TABLE IF NOT EXISTS vorta.demo_dia_planejamento (
  id  integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  dia date    NOT NULL
);
INSERT INTO vorta.demo_dia_planejamento (dia) VALUES (DATE '2026-01-15') ON CONFLICT (id) DO NOTHING;

-- Returns the number of days the data moved (0 when it was already today).
CREATE OR REPLACE FUNCTION vorta.demo_ajustar_datas() RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  d integer;
  i interval;
BEGIN
  SELECT vorta.sysdate()::date - dia INTO d FROM vorta.demo_dia_planejamento WHERE id = 1 FOR UPDATE;
  IF d IS NULL OR d = 0 THEN
    RETURN 0;
  END IF;
  i := make_interval(days => d);
  UPDATE vorta_pcp.tabela_pcp
     SET data_programacao = data_programacao + d, data_encerramento = data_encerramento + i;
  UPDATE vorta_pcp.ordem_producao SET data = data + d, data_abate = data_abate + d;
  UPDATE vorta_pcp.historico_horas_tabela_pcp
     SET data_hora_inicio = data_hora_inicio + i, data_fim = data_fim + i;
  UPDATE vorta_pec.lote_abate SET data_abate = data_abate + d;
  UPDATE vorta_pec.pesagem_desossa SET data_movimento = data_movimento + i;
  UPDATE vorta_pec.pesagem_desossa_log SET data = data + i;
  UPDATE vorta_pcp.controle_parada_producao
     SET data_hora_inicio = data_hora_inicio + i, data_hora_final = data_hora_final + i;
  UPDATE vorta_pcp.lote_entrada SET data_producao = data_producao + d, data_validade = data_validade + d;
  UPDATE vorta.demo_dia_planejamento SET dia = dia + d WHERE id = 1;
  RETURN d;
END;
$$;
