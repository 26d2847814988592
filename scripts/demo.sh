#!/usr/bin/env bash
# Runs the product on the embedded demo database: installs what is missing,
# builds, starts the private PostgreSQL cluster with the demo plant (dates set
# to today), starts the simulated scale and barcode reader, and opens the
# production-entry screen through the host stand-in as the demo operator.
#
# Needs a display. Without one: xvfb-run -a scripts/demo.sh
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${VORTA_BUILD_DIR:-$ROOT/build}

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != offscreen ]]; then
  echo "No display found. Run the demo on a virtual display, for example:" >&2
  echo "  xvfb-run -a -s '-screen 0 1366x768x24' $0" >&2
  echo "(xvfb-run comes with the package xvfb, which scripts/setup.sh installs)" >&2
  exit 2
fi

"$ROOT/scripts/setup.sh"
"$ROOT/scripts/build.sh" "$BUILD" -DVORTA_BENCHMARKS=OFF

CLUSTER=${VORTA_PGDIR:-$ROOT/.pgcluster}
eval "$("$ROOT/db/cluster.sh" start "$CLUSTER")"
echo "Loading the demo plant into database vorta_demo..."
"$ROOT/db/load.sh" demo
if psql -X -q -U vorta_admin -d vorta_demo -tAc "select 1 from pg_proc where proname = 'demo_ajustar_datas'" | grep -q 1; then
  psql -X -q -U vorta_admin -d vorta_demo -c "select vorta.demo_ajustar_datas()" >/dev/null
fi

. "$ROOT/scripts/demo-comum.sh"
demo_sessao_operador

# Station devices of the demo terminal.
export ClientName=${VORTA_ESTACAO:-BALANCA-DEMO}
if [[ -f "$ROOT/scripts/demo-devices.sh" ]]; then
  . "$ROOT/scripts/demo-devices.sh"
fi

echo "Opening Entrada Produção as $USUARIO..."
"$BUILD/bin/vorta-host" --conninfo "host=$PGHOST port=$PGPORT dbname=vorta_demo user=$USUARIO" "$@"
