#!/usr/bin/env bash
# Configures and builds the project.  usage: scripts/build.sh [BUILD_DIR] [extra cmake args...]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DIR=${1:-$ROOT/build}
shift || true
cmake -S "$ROOT" -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=${VORTA_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$DIR" -j"$(nproc)"
