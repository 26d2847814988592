#!/usr/bin/env bash
# Runs pgTAP files (pg_prove) against a fresh copy of the template database
# "vorta_modelo" on the private test cluster, dropped again afterwards.
#   executar_pgtap.sh CLUSTER_ENV FILE...
set -euo pipefail
. "$1"
shift
if ! command -v pg_prove >/dev/null; then
  echo "pg_prove is missing (Debian packages postgresql-15-pgtap and libtap-parser-sourcehandler-pgtap-perl): run scripts/setup.sh" >&2
  exit 1
fi
PSQL=(psql -X -q -v ON_ERROR_STOP=1 -U vorta_admin)
db="t_pgtap_$$"
"${PSQL[@]}" -d postgres -c "CREATE DATABASE \"$db\" TEMPLATE vorta_modelo"
trap '"${PSQL[@]}" -d postgres -c "DROP DATABASE IF EXISTS \"$db\" WITH (FORCE)" >/dev/null' EXIT
"${PSQL[@]}" -d "$db" -c "CREATE EXTENSION pgtap"
pg_prove --failures -U vorta_admin -d "$db" "$@"
