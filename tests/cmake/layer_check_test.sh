#!/usr/bin/env bash
# The layers' include check (cmake/LayerCheck.cmake) stops at an include that
# runs the wrong way, naming its file and line, and lets the right way pass.
#
#   bash tests/cmake/layer_check_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=$1 work=$2
rm -rf "$work"
mkdir -p "$work/src/data"
layers="engine;platform;data;assets;framework;screens;gameplay;app"
check() {  # check LIST STAMP: runs the check of the data layer
    cmake -DLAYER=data "-DSEES=engine;data" "-DLAYERS=$layers" -DFILES="$1" -DSTAMP="$2" \
        -P "$src/cmake/LayerCheck.cmake"
}

printf '#include <vector>\n#include "engine/Clock.h"\n#include "data/Other.h"\n#include "Near.inc"\n' \
    >"$work/src/data/Good.cpp"
echo "$work/src/data/Good.cpp" >"$work/good.files"
check "$work/good.files" "$work/good.checked"
[ -f "$work/good.checked" ] || { echo "FAIL: allowed includes were refused"; exit 1; }

printf '#include "engine/Clock.h"\n\n// one up\n#include "app/GameClass.h"\n' >"$work/src/data/Bad.cpp"
echo "$work/src/data/Bad.cpp" >"$work/bad.files"
if check "$work/bad.files" "$work/bad.checked" 2>"$work/bad.err"; then
    echo "FAIL: an include of a higher layer passed"
    exit 1
fi
[ ! -f "$work/bad.checked" ] || { echo "FAIL: the refused layer was stamped as checked"; exit 1; }
want="$work/src/data/Bad.cpp:4: error: \"app/GameClass.h\" is in the app layer, which the data layer does not see (it sees engine, data)"
grep -qxF "$want" "$work/bad.err" || { echo "FAIL: expected the line"; echo "$want"; cat "$work/bad.err"; exit 1; }
echo "ok"
