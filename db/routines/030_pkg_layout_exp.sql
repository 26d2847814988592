CREATE FUNCTION pkg_layout_exp.setar_data_utilizacao(p_id_layout_exp numeric) RETURNS void
LANGUAGE sql AS $$
  UPDATE vorta_ven.layout_exp
     SET data_utilizacao = vorta.sysdate()
   WHERE id_layout_exp = p_id_layout_exp;
$$;
