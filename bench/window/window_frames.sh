#!/usr/bin/env bash
# What a frame costs in a real window (Xvfb) at 1280 x 720 and 1920 x 1080,
# in full-window copies: the walk of tests/window with each frame timed by
# --frame-times, whose "# copy" lines are the yardstick timed by the same
# process in the same window (one opaque copy of a picture the size of the
# window onto it), when the window takes its size and then between frames
# all along the walk: a copy timed in a loop of its own finds the picture and
# the window in the cache and costs half of one amid the frames. Frames of loads (from a "loading" true in the trace to
# 100 ms after its "loading" false) are left out: their time is uploads, not
# drawing.
#
#   window_frames.sh EMBERKIN [BEFORE_EMBERKIN] [OUTPUT_DIR]
#
# Per size and build: frames, then median / 99th percentile / largest of the
# whole pass (events, update, drawing, present), of drawing and present
# together, and of the present alone, each in copies of wall time; then
# drawing and present together and the present alone in the game thread's
# processor time against the copy's ("cpu"), which a loaded machine stretches
# far less (the present's share in the X server is not in it). BEFORE_EMBERKIN (an
# older build, whose frame times have only the whole pass) runs in turn with
# the same walk and, when it timed the copy only in a loop of its own, is
# measured with the yardstick of the run before it.
# EMBERKIN_RENDERER passes --renderer to EMBERKIN; EMBERKIN_WINDOW_SIZES
# replaces the sizes (e.g. "3840x2160"). Use release builds.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/loads.sh"
game=${1:?usage: window_frames.sh EMBERKIN [BEFORE_EMBERKIN] [OUTPUT_DIR]}
before=${2:-}
out=${3:-$(mktemp -d)}
mkdir -p "$out"

# stats FRAMES TRACE COPY_MS COPY_CPU_MS: the figures of one run.
stats() {
    loads "$2" >"$1.loads"
    awk -v copy="$3" -v copycpu="${4:-0}" '
        FILENAME == ARGV[1] { n++; from[n] = $1; to[n] = $2; next }
        /^#/ { next }
        {
            for (i = 1; i <= n; i++) if ($1 >= from[i] && $1 <= to[i]) next
            k++; pass[k] = $2
            if (NF >= 4) { draw[k] = $3 + $4; present[k] = $4; full = 1 }
            if (NF >= 6) { cdraw[k] = $5 + $6; cpresent[k] = $6; cpu = 1 }
        }
        function sort(a, m,    i, j, x) {
            for (i = 2; i <= m; i++) { x = a[i]; for (j = i - 1; j >= 1 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
        }
        function show(name, a, unit,    p) {
            sort(a, k)
            p = int(k * 0.99); if (p < 1) p = 1
            printf "  %s %.2f / %.2f / %.2f", name, a[int((k + 1) / 2)] / unit, a[p] / unit, a[k] / unit
        }
        END {
            printf "frames %d", k
            show("pass", pass, copy)
            if (full) { show("draw+present", draw, copy); show("present", present, copy) }
            if (cpu && copycpu > 0) { show("cpu draw+present", cdraw, copycpu); show("cpu present", cpresent, copycpu) }
            printf "\n"
        }' "$1.loads" "$1"
}

copy_ms="" copy_cpu="" status=0
for size in ${EMBERKIN_WINDOW_SIZES:-1280x720 1920x1080}; do
    for build in "$game" $before; do
        tag=$( [ "$build" = "$game" ] && echo after || echo before )
        run="$out/$tag-$size"
        args="--frame-times $run.frames"
        [ "$build" = "$game" ] && [ -n "${EMBERKIN_RENDERER:-}" ] && args+=" --renderer $EMBERKIN_RENDERER"
        EMBERKIN_WINDOW_ARGS="$args" EMBERKIN_WINDOW_SCREEN=$size EMBERKIN_WINDOW_SIZE=$size \
            EMBERKIN_WINDOW_WALK_ONLY=1 \
            bash "$here/../../tests/window/window_test.sh" "$build" "$run" >"$run.log" 2>&1
        code=$?
        if [ $code -ne 0 ]; then
            echo "$tag $size: the window walk did not pass (exit $code, see $run.log)"
            [ "$tag" = after ] && status=1
            continue
        fi
        # The game times the yardstick when its window takes a size and then
        # every tenth frame: the median of all at this size, wall and
        # processor time apart. An older build timed it only in a loop of its
        # own (one line per size): it is measured with the yardstick of the
        # run before it, where there is one.
        line=$(awk -v w="${size%x*}" -v h="${size#*x}" '
            $1 == "#" && $2 == "copy" && $3 == w && $4 == h { n++; ms[n] = $5; cpu[n] = $6 }
            function median(a,    i, j, x) {
                for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j >= 1 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
                return a[int((n + 1) / 2)]
            }
            END { if (n > 1 || (n && !keep)) printf "%.3f %.3f\n", median(ms), median(cpu) }' \
            keep="${copy_ms:+1}" "$run.frames")
        [ -n "$line" ] && read -r copy_ms copy_cpu <<<"$line"
        if [ -z "$copy_ms" ]; then
            echo "$tag $size: no yardstick for this size"
            continue
        fi
        printf "%-6s %-9s copy %.3f ms  " "$tag" "$size" "$copy_ms"
        stats "$run.frames" "$run/trace.jsonl" "$copy_ms" "${copy_cpu:-0}"
    done
    copy_ms="" copy_cpu=""
done
exit $status
