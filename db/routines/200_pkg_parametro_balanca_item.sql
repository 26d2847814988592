-- pkg_parametro_balanca_item: scale items of the stations.
CREATE SCHEMA IF NOT EXISTS pkg_parametro_balanca_item;

-- Stores the serial port a station found its scale on. The station tables
-- are the administrator's, so this one column is set with the owner's
-- rights; the fixed search path keeps a caller's objects out of it.
CREATE FUNCTION pkg_parametro_balanca_item.setar_porta_serial_balanca(
  p_id_parametro_balanca_item numeric, p_porta varchar) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog AS $$
  UPDATE vorta_pcp.parametro_balanca_item
     SET porta = p_porta
   WHERE id_parametro_balanca_item = p_id_parametro_balanca_item;
$$;
REVOKE ALL ON FUNCTION pkg_parametro_balanca_item.setar_porta_serial_balanca(numeric, varchar) FROM PUBLIC;
