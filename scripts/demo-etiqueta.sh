#!/usr/bin/env bash
# Prints a label of the demo plant to the virtual label printer, through the
# same label path the plug-in uses, and shows the .zpl file it saved.
#
#   scripts/demo-etiqueta.sh [LAYOUT [ID_LOTE_ENTRADA [RESOLUTION]]]
#
# Defaults: layout 10 (template, 203/300/600 dpi), box 900001, the demo
# station's resolution. Layout 11 holds an accented name kept as UTF-16
# hexadecimal (<<UNICODE ...>>); boxes 900001-900003 are in stock. Needs no
# display. Uses the demo cluster (started and loaded when needed) and the
# build in build/ (built when missing).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${VORTA_BUILD_DIR:-$ROOT/build}
LAYOUT=${1:-10}
LOTE=${2:-900001}
RESOLUCAO=${3:-}

if [[ ! -x "$BUILD/bin/vorta-etiqueta" || ! -x "$BUILD/bin/vorta-printer-sim" ]]; then
  "$ROOT/scripts/build.sh" "$BUILD" -DVORTA_BENCHMARKS=OFF
fi

CLUSTER=${VORTA_PGDIR:-$ROOT/.pgcluster}
eval "$("$ROOT/db/cluster.sh" start "$CLUSTER")"
if ! psql -X -q -U vorta_admin -d postgres -tAc "select 1 from pg_database where datname = 'vorta_demo'" | grep -q 1; then
  echo "Loading the demo plant into database vorta_demo..."
  "$ROOT/db/load.sh" demo
fi

. "$ROOT/scripts/demo-comum.sh"
demo_sessao_operador
export ClientName=BALANCA-DEMO

demo_impressora_virtual || exit 1
export VORTA_CONFIG="$RUNDIR/vorta.ini"
cat >"$VORTA_CONFIG" <<INI
[impressoras]
PRN=tcp:$IMPRESSORA
INI

ANTES=$(grep -c '^etiqueta ' "$RUNDIR/impressora.out" || true)
ARGS=(--conninfo "host=$PGHOST port=$PGPORT dbname=vorta_demo user=$USUARIO" --layout "$LAYOUT"
      --porta PRN --parametro "ID_LOTE_ENTRADA=$LOTE")
[[ -n "$RESOLUCAO" ]] && ARGS+=(--resolucao "$RESOLUCAO")
"$BUILD/bin/vorta-etiqueta" "${ARGS[@]}"
for _ in $(seq 50); do
  (( $(grep -c '^etiqueta ' "$RUNDIR/impressora.out" || true) > ANTES )) && break
  sleep 0.1
done
ARQUIVO=$(sed -n 's/^etiqueta [0-9]* //p' "$RUNDIR/impressora.out" | tail -n1)
if [[ -z "$ARQUIVO" ]]; then
  echo "The virtual printer saved no label." >&2
  exit 1
fi
echo "Label saved in $ARQUIVO:"
cat "$ARQUIVO"
