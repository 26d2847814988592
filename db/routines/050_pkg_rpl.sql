-- Replication mode flag that triggers read while the program moves rows.
CREATE FUNCTION pkg_rpl.enable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT set_config('pkg_rpl.replication_mode', '1', false); $$;
CREATE FUNCTION pkg_rpl.disable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT set_config('pkg_rpl.replication_mode', '0', false); $$;
