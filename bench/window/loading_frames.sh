#!/usr/bin/env bash
# The longest frames in a real window (Xvfb) while textures load: the window
# walk of tests/window (welcome set, comic, stage set, level 1, summary) with
# each frame's duration recorded, once with the pictures decoded on the game
# thread alone and once on worker threads, side by side.
#
#   loading_frames.sh EMBERKIN [WORKERS] [OUTPUT_DIR]
#
# Loading frames are those from a "loading" true in the trace until 100 ms
# after its "loading" false (the scene's first drawing included). Prints, per
# run: frames drawn, longest loading frame, longest frame of the walk, 99th
# percentile of all frames, all in ms. Use a release build.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/loads.sh"
game=${1:?usage: loading_frames.sh EMBERKIN [WORKERS] [OUTPUT_DIR]}
workers=${2:-4}
out=${3:-$(mktemp -d)}
mkdir -p "$out"

summarise() {  # FRAMES TRACE (the yardstick lines, "#...", left out)
    local p99
    p99=$(grep -v '^#' "$1" | sort -g -k2,2 | awk '{d[NR] = $2} END {i = int(NR * 0.99); if (i < 1) i = 1; print d[i]}')
    loads "$2" >"$1.loads"
    awk -v p99="$p99" '
        FILENAME == ARGV[1] { n++; from[n] = $1; to[n] = $2; next }
        /^#/ { next }
        {
            frames++
            if ($2 > worst) worst = $2
            for (i = 1; i <= n; i++)
                if ($1 >= from[i] && $1 <= to[i] && $2 > worstLoading) worstLoading = $2
        }
        END {
            printf "frames %d  loads %d  longest loading frame %.1f ms  longest frame %.1f ms  p99 %.1f ms\n",
                frames, n, worstLoading, worst, p99
        }' "$1.loads" "$1"
}

for threads in 0 "$workers"; do
    run="$out/threads-$threads"
    EMBERKIN_WINDOW_WALK_ONLY=1 EMBERKIN_WINDOW_ARGS="--decode-threads $threads --frame-times $run.frames" \
        bash "$here/../../tests/window/window_test.sh" "$game" "$run" >"$run.log" 2>&1
    code=$?
    if [ $code -ne 0 ]; then
        echo "decode threads $threads: the window walk did not pass (exit $code, see $run.log)"
        exit 1
    fi
    printf "decode threads %-2s " "$threads"
    summarise "$run.frames" "$run/trace.jsonl"
done
