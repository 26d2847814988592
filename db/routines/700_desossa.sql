-- Stand-ins for the plant's routines that the recording, the label reading
-- and the undoing of deboning weighings call. Each says what it does in rows
-- a test can see; none commits. Packages are schemas (010_schemas.sql); the
-- plant's "vorta_pcp.pkg_quarteio.x" is pkg_quarteio.x here.

CREATE SCHEMA IF NOT EXISTS pkg_quarteio;
CREATE SCHEMA IF NOT EXISTS pkg_regra_quarteio_automatico;
CREATE SCHEMA IF NOT EXISTS pkg_pesagem_desossa;
CREATE SCHEMA IF NOT EXISTS pkg_pallet;
CREATE SCHEMA IF NOT EXISTS pkg_item_recepcao_produto;
CREATE SCHEMA IF NOT EXISTS pkg_item_pedido_lote;

-- ---------------------------------------------------------------------------
-- Time helpers of the plant's database.

-- The span from b to a.
CREATE FUNCTION vorta.diferenca_data_hora(p_a timestamp, p_b timestamp) RETURNS interval
LANGUAGE sql IMMUTABLE AS $$
  SELECT p_a - p_b;
$$;

-- Hours in a span, with their fraction (2 h 30 min is 2.5); callers take
-- whole hours with trunc().
CREATE FUNCTION vorta.horas(p_intervalo interval) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT extract(epoch FROM p_intervalo) / 3600;
$$;

-- ---------------------------------------------------------------------------
-- Stock movements.

-- Writes one row of vorta_ven.conta_corrente_produto and returns its key:
-- DATA_MOVIMENTO p_data, ESPECIE_MOVIMENTO, ID_LOTE_ENTRADA, QUANTIDADE
-- p_peso (kg), SEQUENCIAL_PRODUTO, TIPO_MOVIMENTO, HISTORICO p_numero_caixa,
-- CODIGO_EMPRESA, ID_PARAMETRO_LOTE, QUANTIDADE2 p_quantidade (pieces),
-- ID_LINHA_PRODUCAO, CODIGO_ALMOXARIFADO, OPERACAO p_operacao ('E' into
-- stock, 'S' out of stock), USUARIO the session's user.
-- The argument list is the plant's: the three values after the box number,
-- the two after the stock room and the last one are taken and not kept.
-- p_id_pesagem_desossa, an extra last argument (null when left out), is the
-- weighing that writes the movement: its reversal finds the movement by it.
-- A weighing id not recorded yet is allowed until the end of the
-- transaction (the reference is checked at commit).
CREATE FUNCTION pkg_lote_entrada.incluir_conta_corrente(
    p_data                timestamp,
    p_especie_movimento   varchar,
    p_id_lote_entrada     numeric,
    p_peso                numeric,
    p_sequencial_produto  numeric,
    p_tipo_movimento      varchar,
    p_numero_caixa        varchar,
    p_valor_1             numeric,
    p_valor_2             numeric,
    p_valor_3             numeric,
    p_codigo_empresa      numeric,
    p_id_parametro_lote   numeric,
    p_quantidade          numeric,
    p_id_linha_producao   numeric,
    p_codigo_almoxarifado numeric,
    p_valor_4             numeric,
    p_valor_5             numeric,
    p_operacao            varchar,
    p_complemento         varchar,
    p_id_pesagem_desossa  numeric DEFAULT NULL)
RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
  v_sq numeric;
BEGIN
  IF p_operacao IS NULL OR upper(p_operacao) NOT IN ('E', 'S') THEN
    RAISE EXCEPTION 'Operação de estoque inválida: %', coalesce(p_operacao, '(nula)');
  END IF;
  INSERT INTO vorta_ven.conta_corrente_produto
         (codigo_empresa, data_movimento, operacao, especie_movimento, tipo_movimento, id_lote_entrada,
          sequencial_produto, quantidade, quantidade2, historico, id_parametro_lote, id_linha_producao,
          codigo_almoxarifado, usuario, id_pesagem_desossa)
  VALUES (p_codigo_empresa, p_data, upper(p_operacao), p_especie_movimento, p_tipo_movimento,
          nullif(p_id_lote_entrada, 0), nullif(p_sequencial_produto, 0), p_peso, p_quantidade,
          p_numero_caixa, nullif(p_id_parametro_lote, 0), nullif(p_id_linha_producao, 0),
          nullif(p_codigo_almoxarifado, 0), session_user, nullif(p_id_pesagem_desossa, 0))
  RETURNING sq_conta_corrente_produto INTO v_sq;
  RETURN v_sq;
END;
$$;

-- Box numbers of new stock labels: the next value of
-- vorta_pcp.sq_numero_caixa formatted as the company's box-number setting
-- says (formato_numero_caixa, else eight digits), followed by the line's
-- plant code in three digits when imprime_empresa = 1.
CREATE FUNCTION pkg_lote_entrada.formatar_numero_caixa(p_valor numeric, p_codigo_empresa numeric,
                                                       p_codigo_fabrica numeric)
RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT trim(to_char(p_valor, coalesce(nullif(trim(pn.formato_numero_caixa), ''), '00000000')))
         || CASE WHEN coalesce(pn.imprime_empresa, 0) = 1
                 THEN trim(to_char(coalesce(p_codigo_fabrica, 0), '000')) ELSE '' END
    FROM (SELECT 1) x
    LEFT JOIN vorta_pcp.parametro_numero_etiqueta pn ON pn.codigo_empresa = p_codigo_empresa;
$$;

-- A new box number for a label of the production line.
CREATE FUNCTION pkg_lote_entrada.gera_numero_caixa(p_id_linha_producao numeric) RETURNS varchar
LANGUAGE plpgsql AS $$
DECLARE
  v_empresa numeric;
  v_fabrica numeric;
BEGIN
  SELECT codigo_empresa, codigo_fabrica INTO v_empresa, v_fabrica
    FROM vorta_pcp.linha_producao WHERE id_linha_producao = p_id_linha_producao;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Linha de produção % não encontrada', p_id_linha_producao;
  END IF;
  RETURN pkg_lote_entrada.formatar_numero_caixa(nextval('vorta_pcp.sq_numero_caixa'), v_empresa, v_fabrica);
END;
$$;

-- A new box number for a reception item of the company (no plant code).
CREATE FUNCTION pkg_item_recepcao_produto.gera_numero_caixa(p_codigo_empresa numeric) RETURNS varchar
LANGUAGE sql AS $$
  SELECT trim(to_char(nextval('vorta_pcp.sq_numero_caixa'),
                      coalesce((SELECT nullif(trim(formato_numero_caixa), '')
                                  FROM vorta_pcp.parametro_numero_etiqueta
                                 WHERE codigo_empresa = p_codigo_empresa), '00000000')));
$$;

-- The database makes the stock label of each new reception item: a row of
-- vorta_pcp.lote_entrada with the item's id, box number (a new one when the
-- item has none, written back to the item), product, weight, pieces, dates
-- and stock room, in stock.
CREATE FUNCTION pkg_item_recepcao_produto.gerar_lote_entrada() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_empresa numeric;
  v_numero  varchar;
BEGIN
  SELECT codigo_empresa INTO v_empresa FROM vorta_ven.recepcao_produto
   WHERE id_recepcao_produto = NEW.id_recepcao_produto;
  v_numero := coalesce(NEW.numero_caixa, pkg_item_recepcao_produto.gera_numero_caixa(v_empresa));
  IF NEW.numero_caixa IS NULL THEN
    UPDATE vorta_ven.item_recepcao_produto SET numero_caixa = v_numero
     WHERE id_item_recepcao_produto = NEW.id_item_recepcao_produto;
  END IF;
  INSERT INTO vorta_pcp.lote_entrada
         (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, data_producao, data_validade,
          codigo_almoxarifado, id_item_recepcao_produto, usuario_criacao, data_etiqueta, cancelado, expedido)
  VALUES (nextval('vorta_pcp.sq_lote_entrada'), v_numero, NEW.sequencial_produto, NEW.peso,
          coalesce(NEW.quantidade, 1), NEW.data_producao, NEW.data_validade, NEW.codigo_almoxarifado,
          NEW.id_item_recepcao_produto, coalesce(NEW.usuario, session_user), vorta.sysdate(), 0, 0);
  RETURN NULL;
END;
$$;
CREATE TRIGGER item_recepcao_produto_lote_entrada
  AFTER INSERT ON vorta_ven.item_recepcao_produto
  FOR EACH ROW EXECUTE FUNCTION pkg_item_recepcao_produto.gerar_lote_entrada();

-- Recomputes a sales-order item after its lots changed. The sales module is
-- not part of this database; the stand-in only checks that the item exists
-- among the lots or was just emptied, and does nothing else.
CREATE FUNCTION pkg_item_pedido_lote.atualiza_item_pedido(p_id_item_pedido numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF p_id_item_pedido IS NULL THEN
    RAISE EXCEPTION 'Item de pedido não informado';
  END IF;
END;
$$;

-- ---------------------------------------------------------------------------
-- Quartering.

-- The slaughter record's piece flag of a side (1 or 2; 'A' or 'B') and an
-- origin (1..3): 'a1'..'b3', or null when either is outside its range.
CREATE FUNCTION pkg_quarteio.flag_peca(p_banda text, p_tipo_peca numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN upper(trim(p_banda)) IN ('1', 'A') THEN 'a'
              WHEN upper(trim(p_banda)) IN ('2', 'B') THEN 'b' END
         || CASE WHEN p_tipo_peca IN (1, 2, 3) THEN p_tipo_peca::integer::text END;
$$;

-- Completes the automatic quartering of a weighing: the quartering row
-- p_id_quarteio must exist and belong to the record and side given (the
-- product is the plant's argument and not checked); the record's piece flag
-- of that side and of the row's piece type (A1..B3) becomes 1. A weighing
-- without a slaughter record (mode "Balança"), or whose side or piece type
-- names no piece, has no flag to mark: nothing changes. Raises when the row
-- is missing or belongs to another record or side.
CREATE FUNCTION pkg_quarteio.gerar_quarteio_automatico(p_id_registro_abate numeric, p_banda numeric,
                                                        p_id_quarteio numeric, p_sequencial_produto numeric)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  q    vorta_pcp.quarteio%ROWTYPE;
  flag text;
BEGIN
  SELECT * INTO q FROM vorta_pcp.quarteio WHERE id_quarteio = p_id_quarteio;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Quarteio % não encontrado', p_id_quarteio;
  END IF;
  IF q.id_registro_abate IS DISTINCT FROM p_id_registro_abate OR q.banda IS DISTINCT FROM p_banda THEN
    RAISE EXCEPTION 'Quarteio % não pertence ao registro de abate % banda %',
                    p_id_quarteio, p_id_registro_abate, p_banda;
  END IF;
  flag := pkg_quarteio.flag_peca(p_banda::text, q.tipo_peca);
  IF p_id_registro_abate IS NULL OR flag IS NULL THEN
    RETURN;
  END IF;
  -- The column name comes from the whitelist of flag_peca, never from input.
  EXECUTE format('UPDATE vorta_pec.registro_abate SET %I = 1 WHERE id_registro_abate = $1', flag)
    USING p_id_registro_abate;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Registro de abate % não encontrado', p_id_registro_abate;
  END IF;
END;
$$;

-- Reverses the automatic quartering of one weighing: the deboning
-- quartering row p_id_quarteio, when it belongs to the record and side given
-- (a record or side the weighing did not have is null), gets DATA_ESTORNO =
-- server time and USUARIO_ESTORNO = the session's user (a row already marked
-- keeps its marks), the record's piece flag of that row's piece type goes
-- back to 0, and the row's own 'QA' label leaves stock: a reversed
-- quartering's label stands for no box anyone may weigh, and the piece read
-- again is quartered anew. Only the row named is touched, never a sibling
-- piece of the same side; quarterings of other programs (ORIGEM 'H', 'A',
-- 'P') are left as they are. Returns 1 when the row was reversed, else 0.
CREATE FUNCTION pkg_quarteio.estornar_quarteio_automatico(p_id_registro_abate numeric, p_banda numeric,
                                                           p_id_quarteio numeric)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  q    record;
  flag text;
BEGIN
  SELECT id_quarteio, tipo_peca, data_estorno, origem, id_lote_entrada INTO q
    FROM vorta_pcp.quarteio
   WHERE id_quarteio = p_id_quarteio
     AND id_registro_abate IS NOT DISTINCT FROM p_id_registro_abate
     AND banda IS NOT DISTINCT FROM p_banda
     FOR UPDATE;
  IF NOT FOUND OR coalesce(q.origem, ' ') IN ('H', 'A', 'P') THEN
    RETURN 0;
  END IF;
  IF q.data_estorno IS NULL THEN
    UPDATE vorta_pcp.quarteio SET data_estorno = vorta.sysdate(), usuario_estorno = session_user
     WHERE id_quarteio = q.id_quarteio;
  END IF;
  flag := pkg_quarteio.flag_peca(p_banda::text, q.tipo_peca);
  IF p_id_registro_abate IS NOT NULL AND flag IS NOT NULL THEN
    -- The column name comes from the whitelist of flag_peca, never from input.
    EXECUTE format('UPDATE vorta_pec.registro_abate SET %I = 0 WHERE id_registro_abate = $1', flag)
      USING p_id_registro_abate;
  END IF;
  IF q.id_lote_entrada IS NOT NULL THEN
    UPDATE vorta_pcp.lote_entrada
       SET cancelado = 1, data_cancelamento = vorta.sysdate()::date, usuario_cancelamento = session_user
     WHERE id_lote_entrada = q.id_lote_entrada AND coalesce(cancelado, 0) = 0;
  END IF;
  RETURN 1;
END;
$$;

-- 1 when the product is quartered automatically (its rule row says so),
-- else 0.
CREATE FUNCTION pkg_regra_quarteio_automatico.produto_quarteio_automatico(p_sequencial_produto numeric)
RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT r.quarteio_automatico::integer
                     FROM vorta_pcp.regra_quarteio_automatico r
                    WHERE r.sequencial_produto = p_sequencial_produto), 0);
$$;

-- ---------------------------------------------------------------------------
-- Weighings.

-- Writes the capote record of a weighing whose product has CAPOTE = 1: one
-- row of vorta_pec.pesagem_desossa_capote with the weighing's product,
-- weight and time. Other products write nothing. Raises when the weighing
-- does not exist.
CREATE FUNCTION pkg_pesagem_desossa.inserir_registro_capote(p_id_pesagem_desossa numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_produto numeric;
  v_peso    numeric;
  v_data    timestamp;
  v_capote  numeric;
BEGIN
  SELECT pd.sequencial_produto, pd.peso, pd.data_movimento, coalesce(p.capote, 0)
    INTO v_produto, v_peso, v_data, v_capote
    FROM vorta_pec.pesagem_desossa pd
    LEFT JOIN vorta_ven.produto p ON p.sequencial_produto = pd.sequencial_produto
   WHERE pd.id_pesagem_desossa = p_id_pesagem_desossa;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Pesagem % não encontrada', p_id_pesagem_desossa;
  END IF;
  IF v_capote = 1 THEN
    INSERT INTO vorta_pec.pesagem_desossa_capote (id_pesagem_desossa, sequencial_produto, peso, data)
    VALUES (p_id_pesagem_desossa, v_produto, v_peso, v_data);
  END IF;
END;
$$;

-- Total packaging tare (kg) of a product for p_qtd_pc pieces in p_qtd_cx
-- boxes: EMBALAGEM_INDIVIDUAL per piece plus EMBALAGEM_COLETIVA per box
-- (nulls as 0). The second argument is the plant's and unused. Null for an
-- unknown product.
CREATE FUNCTION vorta_ven.peso_bruto_produto(p_sequencial_produto numeric, p_tipo numeric,
                                             p_qtd_pc numeric, p_qtd_cx numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(p.embalagem_individual, 0) * coalesce(p_qtd_pc, 0)
       + coalesce(p.embalagem_coletiva, 0) * coalesce(p_qtd_cx, 0)
    FROM vorta_ven.produto p
   WHERE p.sequencial_produto = p_sequencial_produto;
$$;

-- ---------------------------------------------------------------------------
-- Destinations.

-- The SIGLA of the first destination (lowest id) of the order's destinations
-- for which the slaughter lot is disqualified, or null. The order's
-- destinations: those of the sales orders of its planning table's items,
-- and the internal market (MERCADO_INTERNO = 1, TIPO_DESTINO 'D') when an
-- item has no sales order.
CREATE FUNCTION vorta_pec.desclassifica_destino_abate(p_id_lote_abate numeric, p_id_ordem_producao numeric)
RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT d.sigla
    FROM vorta_pec.lote_abate_desclassificado ld
    JOIN vorta_pec.destino_abate d ON d.id_destino_abate = ld.id_destino_abate
   WHERE ld.id_lote_abate = p_id_lote_abate
     AND d.id_destino_abate IN (
           SELECT ov.id_destino_abate
             FROM vorta_pcp.ordem_producao o
             JOIN vorta_pcp.item_tabela_pcp i ON i.id_tabela_pcp = o.id_tabela_pcp
             JOIN vorta_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda
            WHERE o.id_ordem_producao = p_id_ordem_producao
           UNION
           SELECT di.id_destino_abate
             FROM vorta_pec.destino_abate di
            WHERE di.mercado_interno = 1 AND di.tipo_destino = 'D'
              AND EXISTS (SELECT 1
                            FROM vorta_pcp.ordem_producao o
                            JOIN vorta_pcp.item_tabela_pcp i ON i.id_tabela_pcp = o.id_tabela_pcp
                           WHERE o.id_ordem_producao = p_id_ordem_producao
                             AND i.id_ordem_venda IS NULL))
   ORDER BY d.id_destino_abate
   LIMIT 1;
$$;

-- ---------------------------------------------------------------------------
-- Pallets.

-- Dismantles a pallet: its labels leave it (ID_PALLET emptied) and the
-- pallet gets DATA_DESMONTAGEM = server time and USUARIO_DESMONTAGEM = the
-- session's user. p_tipo is the plant's (1: by production) and only
-- checked to be given. A pallet already dismantled is left as it is; an
-- unknown one raises.
CREATE FUNCTION pkg_pallet.desmontar_pallet(p_id_pallet numeric, p_tipo numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_desmontagem timestamp;
BEGIN
  IF p_tipo IS NULL THEN
    RAISE EXCEPTION 'Tipo de desmontagem não informado';
  END IF;
  SELECT data_desmontagem INTO v_desmontagem
    FROM vorta_pcp.pallet WHERE id_pallet = p_id_pallet FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Pallet % não encontrado', p_id_pallet;
  END IF;
  UPDATE vorta_pcp.lote_entrada SET id_pallet = NULL WHERE id_pallet = p_id_pallet;
  IF v_desmontagem IS NULL THEN
    UPDATE vorta_pcp.pallet SET data_desmontagem = vorta.sysdate(), usuario_desmontagem = session_user
     WHERE id_pallet = p_id_pallet;
  END IF;
END;
$$;
