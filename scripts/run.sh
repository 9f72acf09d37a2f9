#!/usr/bin/env bash
# Builds the release game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --runtime-only
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DEMBERKIN_TESTS=OFF -DEMBERKIN_BENCH=OFF >/dev/null
cmake --build build/release --target emberkin
exec ./build/release/emberkin "$@"
