#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UBSan, warnings as
# errors, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEMBERKIN_SANITIZE=ON \
  -DEMBERKIN_STRICT_ASSETS=ON -DEMBERKIN_WERROR=ON -DEMBERKIN_BENCH=OFF >/dev/null
cmake --build build/test
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build/test --output-on-failure -j"$(nproc)"
