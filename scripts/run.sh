#!/usr/bin/env bash
# Builds the release game into build/release and starts it. Extra arguments go
# to the game; --build-only builds without starting it. The build uses
# CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set, every core otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
start=1
if [ "${1:-}" = "--build-only" ]; then
  start=0
  shift
fi
bash scripts/deps.sh --runtime-only
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DEMBERKIN_TESTS=OFF -DEMBERKIN_BENCH=OFF >/dev/null
cmake --build build/release --target emberkin
[ "$start" -eq 1 ] || exit 0
exec ./build/release/emberkin "$@"
