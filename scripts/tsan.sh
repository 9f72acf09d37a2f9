#!/usr/bin/env bash
# Builds the tests whose code runs on several threads (the worker pool, the
# loader that decodes pictures on it) with ThreadSanitizer into build/tsan,
# warnings as errors, and runs them (what CI runs after scripts/test.sh). A
# data race, a lock taken in two orders or a thread left running fails the
# case that shows it, with both stacks in its output.
#
#   bash scripts/tsan.sh
#
# Only those tests and the engine and assets layers are compiled. The media
# compiled into the assets come from build/test when scripts/test.sh made
# that build (brought up to date first), else the media tool draws them here.
# Builds and tests run CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set, one a
# core otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
  sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
bash scripts/deps.sh
embedded=""
if [ -f build/test/CMakeCache.txt ]; then
  cmake --build build/test --target emberkin_media -j "$jobs" >/dev/null
  embedded=$PWD/build/test/generated/EmbeddedMediaData.cpp
fi
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEMBERKIN_TSAN=ON \
  -DEMBERKIN_STRICT_ASSETS=ON -DEMBERKIN_WERROR=ON -DEMBERKIN_BENCH=OFF \
  -DEMBERKIN_EMBEDDED_MEDIA_FROM="$embedded" >/dev/null
cmake --build build/tsan --target emberkin_thread_tests -j "$jobs"
ctest --test-dir build/tsan --output-on-failure --no-tests=error -j "$jobs"
