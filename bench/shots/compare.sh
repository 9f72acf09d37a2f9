#!/usr/bin/env bash
# Compares two folders of screenshots taken by
# `emberkin_playthrough --shots DIR` (two builds, same deterministic run)
# picture by picture: prints every pair that differs with its count of
# differing pixels and the largest channel difference, and exits non-zero
# when any differs or is missing. Needs ImageMagick.
#
#   bash bench/shots/compare.sh BEFORE_DIR AFTER_DIR [DIFF_DIR]
set -euo pipefail
before=$1 after=$2 diffs=${3:-}
[ -n "$diffs" ] && mkdir -p "$diffs"
status=0 same=0 total=0
for a in "$before"/*.png; do
    name=$(basename "$a")
    b="$after/$name"
    total=$((total + 1))
    if [ ! -f "$b" ]; then
        echo "missing: $name"
        status=1
        continue
    fi
    out=null:
    [ -n "$diffs" ] && out="$diffs/$name"
    pixels=$(compare -metric AE "$a" "$b" "$out" 2>&1 >/dev/null || true)
    if [ "$pixels" = "0" ]; then
        same=$((same + 1))
        [ -n "$diffs" ] && rm -f "$out"
    else
        peak=$(compare -metric PAE "$a" "$b" null: 2>&1 >/dev/null || true)
        echo "differs: $name: $pixels pixels, largest difference $peak"
        status=1
    fi
done
echo "$same of $total pictures identical"
exit $status
