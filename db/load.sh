#!/usr/bin/env bash
# Loads the database stand-in into the private cluster (db/cluster.sh).
#
#   db/load.sh template   (re)create the database "vorta_modelo": schemas,
#                         tables, routines and reference rows, no plant data
#   db/load.sh demo       (re)create "vorta_demo" from the template, with the
#                         demo plant's data and users (db/demo/usuarios.conf)
#   db/load.sh roles      create or update the roles only
#
# Needs PGHOST/PGPORT of the cluster (eval "$(db/cluster.sh env)").
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ADMIN=${VORTA_PGADMIN:-vorta_admin}
PSQL=(psql -X -q -v ON_ERROR_STOP=1 -U "$ADMIN")

roles() {
  "${PSQL[@]}" -d postgres <<'SQL'
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'VORTA_USER') THEN
    CREATE ROLE "VORTA_USER" NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'VORTA_SUPERVISOR') THEN
    CREATE ROLE "VORTA_SUPERVISOR" NOLOGIN;
  END IF;
END $$;
SQL
  local file=${VORTA_DEMO_USERS:-$HERE/demo/usuarios.conf}
  while read -r nome senha papel _; do
    [[ -z "${nome:-}" || "$nome" == \#* ]] && continue
    # Values travel as psql variables, quoted by psql itself.
    "${PSQL[@]}" -d postgres -v nome="$nome" -v senha="$senha" -v papel="$papel" <<'SQL'
SELECT format('CREATE ROLE %I LOGIN', :'nome')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'nome') \gexec
SELECT format('ALTER ROLE %I LOGIN PASSWORD %L', :'nome', :'senha') \gexec
SELECT format('GRANT "VORTA_USER" TO %I', :'nome') \gexec
SELECT format('GRANT "VORTA_SUPERVISOR" TO %I', :'nome') WHERE :'papel' = 'supervisor' \gexec
SQL
  done <"$file"
}

recreate() {
  local db=$1 template=${2:-template0}
  "${PSQL[@]}" -d postgres -v db="$db" -v tpl="$template" <<'SQL'
UPDATE pg_database SET datistemplate = false WHERE datname = :'db';
SELECT format('DROP DATABASE IF EXISTS %I WITH (FORCE)', :'db') \gexec
SELECT format('CREATE DATABASE %I TEMPLATE %I', :'db', :'tpl') \gexec
SQL
}

run_dir() {
  local db=$1; shift
  local f
  for dir in "$@"; do
    for f in "$dir"/*.sql; do
      [[ -e "$f" ]] || continue
      "${PSQL[@]}" -d "$db" -f "$f" >/dev/null || { echo "failed loading $f" >&2; exit 1; }
    done
  done
}

template() {
  roles
  recreate vorta_modelo
  run_dir vorta_modelo "$HERE/schema" "$HERE/routines"
  "${PSQL[@]}" -d vorta_modelo -f "$HERE/grants.sql" >/dev/null
  "${PSQL[@]}" -d postgres -c "UPDATE pg_database SET datistemplate = true WHERE datname = 'vorta_modelo'" >/dev/null
}

demo() {
  template
  recreate vorta_demo vorta_modelo
  run_dir vorta_demo "$HERE/demo"
  "${PSQL[@]}" -d vorta_demo -f "$HERE/grants.sql" >/dev/null
}

case "${1:-}" in
  template) template ;;
  demo) demo ;;
  roles) roles ;;
  *) echo "usage: $0 template|demo|roles" >&2; exit 2 ;;
esac
