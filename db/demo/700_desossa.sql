-- Destinations and carcasses of the demo plant, for the screens that record,
-- read and undo weighings:
--   destinations  MI internal market (no requirements), UE European Union
--                 (same slaughter date, pH 5.40-5.80 / matured 5.40-6.00,
--                 24 h maturation, no disqualifying anomaly, 0 to 30 months),
--                 CL Chile (Chile class "V" or "U" for UE carcasses)
--   sales orders  50231 to UE (planning table 1002, order 10004),
--                 50300 to MI (planning table 1402); tables without a sales
--                 order (1001, order 10001) serve the internal market
--   carcasses of slaughter lot AB-0114, all of UE origin, 12 to 30 months,
--   in the maturing chamber C01 for 38 hours:
--     1001  pH 5.60 "EX"           R0000000001001A1 .. B3 pass for UE
--     1002  pH 6.20 "NE"           refused for UE by its pH
--     1003  pH 5.70, bruise on A   side A refused for UE (anomaly), B passes
-- The demo was loaded on its planning day moved to today; dates here are
-- relative to that day, and follow it when the demo moves it again.

INSERT INTO vorta_pec.destino_abate
  (id_destino_abate, sigla, descricao, mercado_interno, tipo_destino, data_abate, ph, tempo_maturacao,
   quantidade_tempo, classificado_abate, imprime_etiqueta, layout_etiqueta, modelo_rastreabilidade,
   exigencia_cronologia, mes_minino_cronologia, mes_maximo_cronologia, minimo_ph, limite_ph,
   minimo_ph_maturado, limite_ph_maturado) VALUES
 (1, 'MI', 'Mercado Interno', 1, 'D', 0, 0, 0, NULL, 0, 0, NULL, 'N', 0, NULL, NULL, NULL, NULL, NULL, NULL),
 (2, 'UE', 'União Europeia',  0, 'E', 1, 1, 1, 24,   1, 0, NULL, 'S', 1, 0, 30, 5.40, 5.80, 5.40, 6.00),
 (3, 'CL', 'Chile',           0, 'E', 0, 0, 0, NULL, 0, 0, NULL, 'B', 0, NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO vorta_pec.destino_abate_procedencia
  (id_destino_abate, id_destino_procedencia, permitir, exige_classificacao_chile, classificacoes_permitidas) VALUES
 (1, 1, 1, 0, NULL),
 (1, 2, 1, 0, NULL),
 (2, 2, 1, 0, NULL),
 (2, 1, 0, 0, NULL),
 (3, 2, 1, 1, 'V;U');

INSERT INTO vorta_pec.anomalia (id_anomalia, descricao) VALUES (1, 'Contusão grave'), (2, 'Abscesso');
INSERT INTO vorta_pec.destino_abate_motivo
  (id_destino_abate_motivo, id_destino_abate, id_anomalia, motivo_desclassificacao, desclassifica) VALUES
 (1, 2, 1, 'Contusão grave', 1),
 (2, 2, 2, 'Abscesso', 0);

INSERT INTO vorta_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate, data_emissao) VALUES
 (50231, 1, 2, (SELECT dia - 10 FROM vorta.demo_dia_planejamento)),
 (50300, 1, 1, (SELECT dia - 5 FROM vorta.demo_dia_planejamento));
UPDATE vorta_pcp.item_tabela_pcp SET id_ordem_venda = id_pedido WHERE id_pedido IN (50231, 50300);

UPDATE vorta_pec.lote_abate SET sequencia = 114, id_destino_abate = 2 WHERE id_lote_abate = 1;
UPDATE vorta_pec.lote_abate SET sequencia = 114, id_destino_abate = 1 WHERE id_lote_abate = 2;

INSERT INTO vorta_pec.dia (id_dia, numero_dia) VALUES (1, 14);
INSERT INTO vorta_pec.idade (id_idade, descricao, meses_inicio, meses_fim) VALUES
 (1, '12 a 30 meses', 12, 30),
 (2, '30 a 48 meses', 30, 48);

INSERT INTO vorta_pec.registro_abate
  (id_registro_abate, id_lote_abate, id_carcaca_pesagem, sequencia_abate, data_abate, id_dia, id_idade,
   id_especie, id_tipificacao, id_qualidade, id_endereco_almoxarifado, procedencia_final, procedencia_final_b,
   classificacao_chile_a, classificacao_chile_b, resultado_classificacao)
SELECT r.id, 1, r.carcaca, r.seq, l.data_abate, 1, 1, 1, 2, 1, 1001, 2, 2, 'V', 'V', r.resultado
  FROM vorta_pec.lote_abate l,
       (VALUES (1001, 5001, 1, 'EX'), (1002, 5002, 2, 'NE'), (1003, 5003, 3, 'EX')) r (id, carcaca, seq, resultado)
 WHERE l.id_lote_abate = 1;

INSERT INTO vorta_mat.camara (id_camara, numero_camara, descricao) VALUES
 (1, 'C01', 'Câmara de maturação 1'),
 (2, 'C02', 'Câmara de resfriamento 2');
INSERT INTO vorta_pec.historico_abertura_camara
  (id_historico_abertura_camara, id_camara, data_fechamento_camara, data_abertura_camara, maturacao)
SELECT 1, 1, (dia - 1) + time '18:00', dia + time '08:00', 1 FROM vorta.demo_dia_planejamento;
INSERT INTO vorta_pec.historico_abertura_camara_item
  (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, resultado_classificacao, valor_ph) VALUES
 (1, 1, 1001, 'EX', 5.60),
 (2, 1, 1002, 'NE', 6.20),
 (3, 1, 1003, 'EX', 5.70);

INSERT INTO vorta_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, id_anomalia, banda, data)
SELECT 1, 1003, 1, 'A', (dia - 1) + time '10:15' FROM vorta.demo_dia_planejamento;

-- The slaughter floor's dates follow the demo's planning day (the lot's own
-- date is moved with the production data).
CREATE FUNCTION vorta.demo_mover_abate() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  d integer := NEW.dia - OLD.dia;
  i interval := make_interval(days => NEW.dia - OLD.dia);
BEGIN
  UPDATE vorta_pec.registro_abate SET data_abate = data_abate + d;
  UPDATE vorta_pec.historico_abertura_camara
     SET data_fechamento_camara = data_fechamento_camara + i, data_abertura_camara = data_abertura_camara + i;
  UPDATE vorta_pec.historico_anomalia SET data = data + i;
  UPDATE vorta_ven.ordem_venda SET data_emissao = data_emissao + d;
  UPDATE vorta_pcp.quarteio SET data_movimentacao = data_movimentacao + i, data_estorno = data_estorno + i;
  RETURN NULL;
END;
$$;
CREATE TRIGGER demo_mover_abate
  AFTER UPDATE OF dia ON vorta.demo_dia_planejamento
  FOR EACH ROW WHEN (NEW.dia <> OLD.dia) EXECUTE FUNCTION vorta.demo_mover_abate();
