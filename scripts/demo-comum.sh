# Pieces shared by the demo scripts; sourced, with ROOT, BUILD and the
# cluster's PGHOST/PGPORT already set.

# The demo operator's session: USUARIO, a private RUNDIR removed on exit
# (with every background job), and PGPASSFILE. The password goes to a private
# password file, never to a command line.
demo_sessao_operador() {
  local senha
  read -r USUARIO senha _ < <(grep -v '^#' "$ROOT/db/demo/usuarios.conf" | awk 'NF && $3=="operador"' | head -n1)
  RUNDIR=$(mktemp -d)
  trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$RUNDIR"' EXIT
  umask 077
  printf '%s:%s:%s:%s:%s\n' "$PGHOST" "$PGPORT" vorta_demo "$USUARIO" "${senha//:/\\:}" >"$RUNDIR/pgpass"
  export PGPASSFILE="$RUNDIR/pgpass"
}

# The virtual label printer on a free TCP port: sets IMPRESSORA (HOST:PORT)
# and ETIQUETAS (the folder its .zpl files go to); returns 1, saying why,
# when it does not start.
demo_impressora_virtual() {
  ETIQUETAS=${VORTA_DEMO_ETIQUETAS:-$BUILD/etiquetas-demo}
  "$BUILD/bin/vorta-printer-sim" --tcp 0 --pasta "$ETIQUETAS" </dev/null >"$RUNDIR/impressora.out" 2>&1 &
  for _ in $(seq 50); do grep -q '^pronto' "$RUNDIR/impressora.out" 2>/dev/null && break; sleep 0.1; done
  IMPRESSORA=$(sed -n 's/^tcp //p' "$RUNDIR/impressora.out")
  if [[ -z "$IMPRESSORA" ]]; then
    echo "The virtual label printer did not start:" >&2
    cat "$RUNDIR/impressora.out" >&2
    return 1
  fi
}
