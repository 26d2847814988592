# Sourced by scripts/demo.sh: starts the simulated scales (TCP 4001, the demo
# station's scale; TCP 4003, the Prix of station BALANCA-PRIX) and barcode
# reader (a pseudo-terminal whose path goes into the demo station's row), all
# ended with the demo.
"$BUILD/bin/vorta-scale-sim" --tcp 4001 --protocolo fixa --intervalo 200 --repetir \
  --roteiro "$ROOT/tools/scale_sim/roteiro_demo.txt" >"$RUNDIR/balanca.out" 2>&1 &
# The Prix of station BALANCA-PRIX answers its read command (ENQ) with the
# weight the same load script has on it at that moment.
"$BUILD/bin/vorta-scale-sim" --tcp 4003 --protocolo prix --repetir \
  --roteiro "$ROOT/tools/scale_sim/roteiro_demo.txt" >"$RUNDIR/balanca-prix.out" 2>&1 &
mkfifo "$RUNDIR/leitor.fifo"
"$BUILD/bin/vorta-reader-sim" --inicio '\x02' --fim '\r' <"$RUNDIR/leitor.fifo" >"$RUNDIR/leitor.out" 2>&1 &
exec 7>"$RUNDIR/leitor.fifo"
for _ in $(seq 50); do [[ -s "$RUNDIR/leitor.out" ]] && break; sleep 0.1; done
LEITOR=$(head -n1 "$RUNDIR/leitor.out")
# The trimming order 10003 of "Desossa Traseiro" comes from the cutting
# room, not from slaughter: without a slaughter date it opens in the line's
# own entry mode, "Balança", and shows the simulated scale's live weight.
psql -X -q -U vorta_admin -d vorta_demo -v porta="$LEITOR" <<'SQL'
UPDATE vorta_pcp.parametro_balanca SET porta_leitor = :'porta' WHERE estacao = 'BALANCA-DEMO' AND codigo_empresa = 1;
UPDATE vorta_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao = 10003;
SQL
echo "Simulated scales on 127.0.0.1:4001 and (Prix) 127.0.0.1:4003; barcode reader on $LEITOR"
echo "Read a label with: scripts/demo-ler.sh CODE   (or: echo CODE > $RUNDIR/leitor.fifo)"
# scripts/demo-ler.sh finds the running demo's reader through this file; the
# fifo goes away with the demo's run folder.
printf '%s\n' "$RUNDIR/leitor.fifo" >"$BUILD/demo-leitor"

# The virtual label printer (TCP, any free port). The demo's installation
# settings map the printer words PRN and TSPRN to it; every label it receives
# is kept as a numbered .zpl file in $ETIQUETAS after the demo ends.
if demo_impressora_virtual; then
  if [[ -z "${VORTA_CONFIG:-}" ]]; then
    export VORTA_CONFIG="$RUNDIR/vorta.ini"
    if [[ -f "$BUILD/bin/vorta.ini" ]]; then cp "$BUILD/bin/vorta.ini" "$VORTA_CONFIG"; fi
  fi
  cat >>"$VORTA_CONFIG" <<INI
[impressoras]
PRN=tcp:$IMPRESSORA
TSPRN=tcp:$IMPRESSORA
INI
  echo "Virtual label printer on $IMPRESSORA (printer words PRN and TSPRN); printed labels are saved in $ETIQUETAS"
fi
