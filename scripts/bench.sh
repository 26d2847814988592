#!/usr/bin/env bash
# Runs the benchmarks (Google Benchmark programs, not tests) against a private
# cluster.  usage: scripts/bench.sh [BUILD_DIR [ARGUMENTS...]]; the
# arguments after the build folder go to every benchmark.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-$ROOT/build-bench}
if [[ $# -gt 0 ]]; then shift; fi
"$ROOT/scripts/setup.sh"
VORTA_BUILD_TYPE=Release "$ROOT/scripts/build.sh" "$BUILD" -DVORTA_BENCHMARKS=ON
ENVFILE="$BUILD/benchcluster.env"
"$ROOT/db/cluster.sh" start "$BUILD/benchcluster" >"$ENVFILE"
. "$ENVFILE"
"$ROOT/db/load.sh" template
export VORTA_TEST_CLUSTER_ENV="$ENVFILE" VORTA_SOURCE_DIR="$ROOT" QT_QPA_PLATFORM=offscreen
trap '"$ROOT/db/cluster.sh" stop "$BUILD/benchcluster"' EXIT
for b in $(find "$BUILD" -type f -executable -name 'bench_*' | sort); do
  echo "== $(basename "$b")"
  "$b" "$@"
done
