#!/usr/bin/env bash
# Runs every test from a fresh checkout: installs the Debian packages, builds,
# runs the test suite (which starts its own private PostgreSQL cluster), then
# builds and runs it again under AddressSanitizer + UndefinedBehaviorSanitizer.
#
#   scripts/test.sh            everything
#   scripts/test.sh --quick    skip the sanitizer build
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUICK=0
[[ "${1:-}" == "--quick" ]] && QUICK=1

"$ROOT/scripts/setup.sh"

run_suite() {
  local dir=$1 ctest_extra=$2; shift 2
  echo "== build $dir"
  "$ROOT/scripts/build.sh" "$dir" -DVORTA_BENCHMARKS=ON "$@"
  echo "== test $dir"
  # shellcheck disable=SC2086
  (cd "$dir" && ctest -j2 --output-on-failure --timeout 600 $ctest_extra)
}

run_suite "$ROOT/build" ""
if ((QUICK == 0)); then
  # The tests labelled "lento" (whole-shift runs, package installs) drive
  # programs as a plant would, over minutes; they run once, in the build above.
  run_suite "$ROOT/build-asan" "-LE lento" -DVORTA_SANITIZE=ON -DVORTA_BENCHMARKS=OFF
fi
