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
# first). Use release builds.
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
for round in $(seq 1 "$rounds"); do
    run after "$game" gpu
    [ -n "$before" ] && run before "$before" gpu
done
round=1 run after "$game" software
exit $status
