-- pkg_vorta: the company the session works for, and the record-rights flags
-- that the record form reads. Package variables live in session settings.

CREATE FUNCTION pkg_vorta.set_empresa(p_empresa numeric) RETURNS void
LANGUAGE sql AS $$
  SELECT set_config('pkg_vorta.empresa', p_empresa::text, false);
$$;

CREATE FUNCTION pkg_vorta.get_empresa() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('pkg_vorta.empresa', true), '')::numeric::integer;
$$;

-- 1 forbids the operation on record screens for this session.
CREATE FUNCTION pkg_vorta.get_no_insert() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('pkg_vorta.no_insert', true), '')::integer, 0);
$$;
CREATE FUNCTION pkg_vorta.get_no_update() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('pkg_vorta.no_update', true), '')::integer, 0);
$$;
CREATE FUNCTION pkg_vorta.get_no_delete() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('pkg_vorta.no_delete', true), '')::integer, 0);
$$;

-- Session formats: dates typed as dd/mm/yyyy are read day first.
CREATE FUNCTION vorta.set_nls_parameters() RETURNS void
LANGUAGE sql AS $$
  SELECT set_config('datestyle', 'ISO, DMY', false);
$$;
