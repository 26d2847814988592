-- The operator's wording for an error text: the known error whose pattern
-- occurs in the text (longest pattern first), or the text itself.
CREATE FUNCTION pkg_erro.mensagem_erro(p_texto text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce(
    (SELECT e.mensagem
       FROM vorta.erro_conhecido e
      WHERE p_texto IS NOT NULL
        AND strpos(p_texto, e.padrao) > 0
      ORDER BY length(e.padrao) DESC, e.id_erro_conhecido
      LIMIT 1),
    p_texto);
$$;
