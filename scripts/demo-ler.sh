#!/usr/bin/env bash
# Reads labels into the running demo (scripts/demo.sh): each CODE goes to
# the simulated serial barcode reader of the station BALANCA-DEMO, as if it
# had been scanned.
#
#   scripts/demo-ler.sh CODE [CODE...]
#
# Codes are sent one at a time, VORTA_DEMO_PAUSA seconds apart (default 3):
# the weighing screen drops what the reader sends while it is still busy
# with a code, a rack or a pallet, as a real reader's second scan would be.
# The demo codes and what each shows are listed in db/demo/720_leitura.sql.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${VORTA_BUILD_DIR:-$ROOT/build}
PAUSA=${VORTA_DEMO_PAUSA:-3}

if [[ $# -eq 0 ]]; then
  echo "usage: $0 CODE [CODE...]   (the demo codes are listed in db/demo/720_leitura.sql)" >&2
  exit 2
fi
FIFO=$(head -n1 "$BUILD/demo-leitor" 2>/dev/null || true)
if [[ -z "$FIFO" || ! -p "$FIFO" ]]; then
  echo "No running demo found: start it with scripts/demo.sh (it prints where its reader listens)." >&2
  exit 1
fi
primeiro=1
for codigo in "$@"; do
  # One code is one line of the simulator's input: a line break or another
  # control character would make it two packets, or a different code.
  if [[ "$codigo" =~ [[:cntrl:]] || -z "$codigo" ]]; then
    echo "Not a label code (empty or with control characters): refused." >&2
    exit 2
  fi
  (( primeiro )) || sleep "$PAUSA"
  primeiro=0
  # The fifo blocks a writer while nobody reads it (the simulator gone).
  if ! timeout 5 bash -c 'printf "%s\n" "$1" >"$2"' _ "$codigo" "$FIFO"; then
    echo "The demo's reader did not take the code: is the demo still running?" >&2
    exit 1
  fi
  echo "read: $codigo"
done
