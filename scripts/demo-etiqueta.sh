#!/usr/bin/env bash
# Prints a label of the demo plant to the virtual label printer, through the
# same label path the plug-in uses, and shows the .zpl file it saved.
#
#   scripts/demo-etiqueta.sh [LAYOUT [ID_LOTE_ENTRADA [RESOLUTION]]]
#   scripts/demo-etiqueta.sh segunda-via [ID_LOTE_ENTRADA [REASON]]
#   scripts/demo-etiqueta.sh pacote-grf [PACKAGE]
#
# Defaults: layout 10 (template, 203/300/600 dpi), box 900001, the demo
# station's resolution. Layout 11 holds an accented name kept as UTF-16
# hexadecimal (<<UNICODE ...>>); boxes 900001-900003 are in stock. Needs no
# display. "segunda-via" prints a second copy of a demo box (default 900001,
# reason 1) as the operator, authorised by SUPERVISOR (password from
# db/demo/usuarios.conf, handed over on standard input): the box is marked,
# the copy recorded and the label says "2ª VIA". A shipped box (900004) is
# refused. "pacote-grf" sends the files of a graphic package (default 1, the
# plant's logo) to the printer as the package screen does, each logged in
# vorta_pcp.arquivos_grf_impressao, and shows the bytes the printer got.
# Uses the demo cluster (started and loaded when needed) and the
# build in build/ (built when missing).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${VORTA_BUILD_DIR:-$ROOT/build}
SEGUNDA_VIA=
PACOTE_GRF=
if [[ "${1:-}" == pacote-grf ]]; then
  PACOTE_GRF=${2:-1}
elif [[ "${1:-}" == segunda-via ]]; then
  SEGUNDA_VIA=1
  LOTE=${2:-900001}
  MOTIVO=${3:-1}
  RESOLUCAO=
else
  LAYOUT=${1:-10}
  LOTE=${2:-900001}
  RESOLUCAO=${3:-}
fi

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

if [[ -n "$PACOTE_GRF" ]]; then
  BRUTO="$ETIQUETAS/recebido.bin"
  ANTES_BYTES=$(stat -c %s "$BRUTO" 2>/dev/null || echo 0)
  "$BUILD/bin/vorta-etiqueta" --conninfo "host=$PGHOST port=$PGPORT dbname=vorta_demo user=$USUARIO" \
    --pacote-grf "$PACOTE_GRF" --porta PRN --estacao "$ClientName"
  for _ in $(seq 50); do
    (( $(stat -c %s "$BRUTO" 2>/dev/null || echo 0) > ANTES_BYTES )) && break
    sleep 0.1
  done
  echo "Bytes the printer received:"
  tail -c +"$((ANTES_BYTES + 1))" "$BRUTO"
  echo
  exit 0
fi

ANTES=$(grep -c '^etiqueta ' "$RUNDIR/impressora.out" || true)
if [[ -n "$SEGUNDA_VIA" ]]; then
  read -r AUTORIZADOR SENHA_AUTORIZADOR _ < <(grep -v '^#' "$ROOT/db/demo/usuarios.conf" | awk 'NF && $1=="SUPERVISOR"')
  printf '%s\n' "$SENHA_AUTORIZADOR" | "$BUILD/bin/vorta-etiqueta" \
    --conninfo "host=$PGHOST port=$PGPORT dbname=vorta_demo user=$USUARIO" \
    --segunda-via "$LOTE" --motivo "$MOTIVO" --autorizador "$AUTORIZADOR" --porta PRN
  unset SENHA_AUTORIZADOR
else
  ARGS=(--conninfo "host=$PGHOST port=$PGPORT dbname=vorta_demo user=$USUARIO" --layout "$LAYOUT"
        --porta PRN --parametro "ID_LOTE_ENTRADA=$LOTE")
  [[ -n "$RESOLUCAO" ]] && ARGS+=(--resolucao "$RESOLUCAO")
  "$BUILD/bin/vorta-etiqueta" "${ARGS[@]}"
fi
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
