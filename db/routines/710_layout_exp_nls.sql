-- Export layouts: the server forms the layouts' field expressions rely on,
-- written as the plant's server behaves.

-- A number as text with "," as the decimal and "." as the group character,
-- standing in for TO_CHAR(x, fmt, 'NLS_NUMERIC_CHARACTERS='',.'''):
-- - D and G (any case) are the decimal and group elements: they print ","
--   and ".".
-- - "." and "," written in the format are the fixed decimal point and group
--   separator: they print as written.
-- - A format with both kinds is refused, as the plant's server refuses it
--   (ORA-01481), instead of printing a number nobody can read.
-- - Text between double quotes is literal and prints as written.
-- A NULL value or format gives NULL.
CREATE OR REPLACE FUNCTION pkg_layout_exp.to_char_nls(p_valor numeric, p_formato text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v_formato text := '';
  v_c       text;
  v_aspas   boolean := false;
  v_nls     boolean := false;
  v_fixo    boolean := false;
BEGIN
  IF p_valor IS NULL OR p_formato IS NULL THEN
    RETURN NULL;
  END IF;
  FOR i IN 1 .. length(p_formato) LOOP
    v_c := substr(p_formato, i, 1);
    IF v_c = '"' THEN
      v_aspas := NOT v_aspas;
      v_formato := v_formato || v_c;
    ELSIF v_aspas THEN
      -- Literal "." and "," are kept out of the swap below.
      v_formato := v_formato || CASE v_c WHEN '.' THEN chr(1) WHEN ',' THEN chr(2) ELSE v_c END;
    ELSIF upper(v_c) = 'D' THEN
      v_nls := true;
      v_formato := v_formato || '.';
    ELSIF upper(v_c) = 'G' THEN
      v_nls := true;
      v_formato := v_formato || ',';
    ELSIF v_c IN ('.', ',') THEN
      v_fixo := true;
      v_formato := v_formato || v_c;
    ELSE
      v_formato := v_formato || v_c;
    END IF;
  END LOOP;
  IF v_nls AND v_fixo THEN
    RAISE EXCEPTION 'Formato numérico inválido: "%" mistura D ou G com "." ou ","', p_formato
      USING ERRCODE = '22023';
  END IF;
  IF NOT v_nls THEN
    RETURN to_char(p_valor, p_formato);
  END IF;
  RETURN translate(to_char(p_valor, v_formato), '.,' || chr(1) || chr(2), ',..,');
END;
$$;

-- RPAD as the plant's server has it: an empty text is NULL there, so it pads
-- to NULL instead of to blanks, and so does a width that is NULL or below 1.
CREATE OR REPLACE FUNCTION pkg_layout_exp.rpad(p_texto text, p_tamanho numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_texto = '' OR p_tamanho < 1 THEN NULL
              ELSE pg_catalog.rpad(p_texto, trunc(p_tamanho)::integer) END;
$$;
