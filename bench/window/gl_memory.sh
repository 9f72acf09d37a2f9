#!/usr/bin/env bash
# Peak resident memory of the window walk of tests/window (Xvfb) with the GL
# renderer (Mesa's llvmpipe here), per build, alternated A B A B so that both
# meet the same machine; the software renderer's figure of the first build
# alongside. The peak is the game process's own (wait4's ru_maxrss), taken by
# a wrapper that hands the walk's SIGTERM on to the game.
#
#   gl_memory.sh EMBERKIN [BEFORE_EMBERKIN] [ROUNDS] [OUTPUT_DIR]
#
# Prints one line per run: build, renderer, peak in MiB. A build older than
# the --renderer option is run as it is (it took the accelerated renderer
# first). Each round also runs the floor, emberkin_gl_floor (beside EMBERKIN
# in bench/, or EMBERKIN_GL_FLOOR): a window of the same size with the same
# renderer drawing one picture, whose peak is what the GL driver, SDL and the
# window system hold by themselves, and once the same with the software
# renderer; the last two lines give the game's share with each renderer (its
# peak less the floor's, medians of the rounds). Use release builds.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:?usage: gl_memory.sh EMBERKIN [BEFORE_EMBERKIN] [ROUNDS] [OUTPUT_DIR]}
before=${2:-}
rounds=${3:-2}
out=${4:-$(mktemp -d)}
mkdir -p "$out"

# wrap BUILD PEAK_FILE: an executable that runs BUILD and writes its peak.
wrap() {
    cat >"$2.sh" <<WRAP
#!/usr/bin/env bash
exec python3 -c '
import os, signal, subprocess, sys
child = subprocess.Popen(sys.argv[2:])
for s in (signal.SIGTERM, signal.SIGINT):
    signal.signal(s, lambda n, f: child.send_signal(n))
while True:
    try:
        _, status, usage = os.wait4(child.pid, 0)
        break
    except InterruptedError:
        continue
open(sys.argv[1], "w").write("%.1f\n" % (usage.ru_maxrss / 1024))
sys.exit(os.waitstatus_to_exitcode(status) & 255)
' "$2" "$1" "\$@"
WRAP
    chmod +x "$2.sh"
}

status=0
run() {  # TAG BUILD RENDERER
    local run="$out/$1-$3-$round"
    wrap "$2" "$run.peak"
    # A build older than --renderer takes the accelerated renderer first.
    local args="--renderer $3"
    "$2" --help 2>&1 | grep -q -- --renderer || args=""
    EMBERKIN_WINDOW_ARGS="$args" EMBERKIN_WINDOW_WALK_ONLY=1 \
        bash "$here/../../tests/window/window_test.sh" "$run.peak.sh" "$run" >"$run.log" 2>&1
    local code=$?
    if [ $code -ne 0 ] || [ ! -s "$run.peak" ]; then
        echo "$1 $3: the window walk did not pass (exit $code, see $run.log)"
        [ "$1" = after ] && status=1
        return
    fi
    printf "%-6s %-8s peak %s MiB\n" "$1" "$3" "$(cat "$run.peak")"
}
floor_bin=${EMBERKIN_GL_FLOOR:-$(dirname "$game")/bench/emberkin_gl_floor}
floor() {  # RENDERER
    local run="$out/floor-$1-$round"
    if [ ! -x "$floor_bin" ]; then
        echo "floor: $floor_bin is not built"
        return
    fi
    wrap "$floor_bin" "$run.peak"
    local mode=""
    [ "$1" = software ] && mode=software
    # The window's own size, on a screen the size the walk uses.
    if ! xvfb-run -a -s "-screen 0 1600x900x24 -nolisten tcp" "$run.peak.sh" 600 $mode \
        >"$run.log" 2>&1 || [ ! -s "$run.peak" ]; then
        echo "floor $1: did not run (see $run.log)"
        return
    fi
    printf "%-6s %-8s peak %s MiB\n" floor "$1" "$(cat "$run.peak")"
}
median() { sort -n | awk '{ a[NR] = $1 } END { if (NR) print a[int((NR + 1) / 2)] }'; }
for round in $(seq 1 "$rounds"); do
    floor gpu
    run after "$game" gpu
    [ -n "$before" ] && run before "$before" gpu
done
round=1
floor software
run after "$game" software
# The game's share: its peak less the floor's with the same renderer.
share() {  # RENDERER
    local f g
    f=$(cat "$out"/floor-$1-*.peak 2>/dev/null | median)
    g=$(cat "$out"/after-$1-*.peak 2>/dev/null | median)
    [ -n "$f" ] && [ -n "$g" ] &&
        awk -v r="$1" -v f="$f" -v g="$g" 'BEGIN {
            printf "%-8s floor %6.1f MiB  game %6.1f MiB  game less floor %6.1f MiB\n", r, f, g, g - f }'
}
share gpu
share software
exit $status
