-- The date a layout was last used. Operators may not write the layouts
-- (their query runs in every station's session), so this one column is set
-- with the owner's rights; the fixed search path keeps a caller's objects
-- out of it.
CREATE FUNCTION pkg_layout_exp.setar_data_utilizacao(p_id_layout_exp numeric) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog AS $$
  UPDATE vorta_ven.layout_exp
     SET data_utilizacao = vorta.sysdate()
   WHERE id_layout_exp = p_id_layout_exp;
$$;
REVOKE ALL ON FUNCTION pkg_layout_exp.setar_data_utilizacao(numeric) FROM PUBLIC;

-- A number of an old layout's field as text with "," as the decimal and "."
-- as the group separator, as the plant's formats expect from D and G. A
-- format without D or G prints as written (its "." and "," are literal).
CREATE FUNCTION pkg_layout_exp.to_char_nls(p_valor numeric, p_formato text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_formato ~ '[DdGg]'
              THEN translate(to_char(p_valor, translate(p_formato, 'DdGg', '..,,')), '.,', ',.')
              ELSE to_char(p_valor, p_formato) END;
$$;
