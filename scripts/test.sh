#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UBSan, warnings as
# errors, into build/test, then runs every test (what CI runs).
#
#   bash scripts/test.sh            every test
#   bash scripts/test.sh --quick    all but the long ones (ctest label "soak")
#
# Builds and tests run CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set, one a
# core otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
filter=()
case "${1:-}" in
  "") ;;
  --quick) filter=(-LE soak) ;;
  *)
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
bash scripts/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEMBERKIN_SANITIZE=ON \
  -DEMBERKIN_STRICT_ASSETS=ON -DEMBERKIN_WERROR=ON -DEMBERKIN_BENCH=OFF >/dev/null
cmake --build build/test -j "$jobs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build/test --output-on-failure -j "$jobs" "${filter[@]}"
