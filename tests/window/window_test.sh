#!/usr/bin/env bash
# The game in a real X window: Xvfb is the screen, xdotool the player's mouse,
# and every check reads pixels of screenshots taken from the X server, never
# from the game. The walk: welcome screen, Play, stage 1 on the island map, the
# comic (taps, then Next), level 1 in the level list, the tutorial's Close, the
# 32 eggs, the summary.
#
#   window_test.sh EMBERKIN [OUTPUT_DIR]
#
# EMBERKIN_WINDOW_ARGS adds options to the game's command line (the loading
# benchmark passes --frame-times).
# Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or ImageMagick).
# Every wait is bounded, so the test can never hang; on a failure the last
# screenshot and the game's output are kept in OUTPUT_DIR.
set -uo pipefail

game=${1:?usage: window_test.sh EMBERKIN [OUTPUT_DIR]}
out=${2:-$PWD/window-test}
width=1280 height=720

for tool in Xvfb xdotool convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
if command -v import >/dev/null 2>&1; then
    grabber=import
elif command -v xwd >/dev/null 2>&1; then
    grabber=xwd
else
    echo "SKIP: neither import nor xwd is installed"
    exit 77
fi
if [ ! -x "$game" ]; then
    echo "FAIL: $game is not an executable"
    exit 1
fi

rm -rf "$out"
mkdir -p "$out/store"
xvfb_pid="" game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$out/screen.rgb" ] && convert -size ${width}x${height} -depth 8 "rgb:$out/screen.rgb" \
        "$out/failed.png" 2>/dev/null && echo "  last screenshot: $out/failed.png"
    echo "  game output: $out/game.log"
    exit 1
}

# Xvfb picks a free display itself and writes its number once it listens.
timeout -s KILL 900 Xvfb -displayfd 3 -screen 0 ${width}x${height}x24 -nolisten tcp -noreset \
    3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 1 100); do
    display=$(tr -dc '0-9' <"$out/display" 2>/dev/null)
    [ -n "$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.2
done
[ -n "$display" ] || fail "Xvfb did not start (see $out/xvfb.log)"
export DISPLAY=":$display"

# A sanitized build reports leaks of the X and GL libraries at exit; the
# headless tests already watch the game's own memory.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    timeout -s KILL 600 "$game" --store "$out/store" --trace "$out/trace.jsonl" \
    ${EMBERKIN_WINDOW_ARGS:-} >"$out/game.log" 2>&1 &
game_pid=$!

wid=""
for _ in $(seq 1 150); do
    wid=$(xdotool search --onlyvisible --name '^Emberkin$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before it opened its window"
    sleep 0.2
done
[ -n "$wid" ] || fail "no window titled Emberkin after 30 s"
eval "$(xdotool getwindowgeometry --shell "$wid")"
win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
echo "window $wid at ${win_x},${win_y} size ${win_w}x${win_h} on $DISPLAY"

# One screenshot of the whole X screen as raw RGB bytes.
grab() {
    if [ "$grabber" = import ]; then
        import -silent -window root -depth 8 "rgb:$out/screen.rgb" 2>/dev/null
    else
        xwd -root -silent | convert xwd:- -depth 8 "rgb:$out/screen.rgb" 2>/dev/null
    fi
}

# Design-space point (1280 x 720) to screen pixel.
screen_x() { echo $((win_x + $1 * win_w / 1280)); }
screen_y() { echo $((win_y + $1 * win_h / 720)); }

# pixel X Y: "R G B" of the last screenshot at a design-space point.
pixel() {
    local sx sy
    sx=$(screen_x "$1") sy=$(screen_y "$2")
    od -An -tu1 -j $(((sy * width + sx) * 3)) -N3 "$out/screen.rgb" | xargs
}

tolerance=48
# near "R G B" R G B: within the tolerance on every channel.
near() {
    local -a got=($1)
    [ ${#got[@]} -eq 3 ] || return 1
    local i want=("$2" "$3" "$4")
    for i in 0 1 2; do
        local d=$((got[i] - want[i]))
        [ ${d#-} -le $tolerance ] || return 1
    done
}

# matches "X Y R G B" ...: takes a screenshot; true when every point shows its
# colour. The last comparison is left in $report.
report=""
matches() {
    local probe got all=1
    local -a p
    report=""
    grab || return 1
    for probe in "$@"; do
        read -r -a p <<<"$probe"
        got=$(pixel "${p[0]}" "${p[1]}")
        report+=" (${p[0]},${p[1]})=[$got] want [${p[2]} ${p[3]} ${p[4]}];"
        near "$got" "${p[2]}" "${p[3]}" "${p[4]}" || all=0
    done
    [ $all -eq 1 ]
}

# expect NAME SECONDS "X Y R G B" ...: polls screenshots until every point shows
# its colour, or fails after SECONDS.
expect() {
    local name=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    while :; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $name"
        if matches "$@"; then
            echo "ok: $name"
            cp "$out/screen.rgb" "$out/$name.rgb"
            return 0
        fi
        [ $SECONDS -ge $deadline ] && fail "$name not shown after ${seconds}s:$report"
        sleep 0.2
    done
}

# tap X Y: the left button pressed and released at a design-space point.
tap() {
    xdotool mousemove --sync "$(screen_x "$1")" "$(screen_y "$2")" mousedown 1
    sleep 0.05
    xdotool mouseup 1
}

# tap_until X Y NAME SECONDS "X Y R G B" ...: taps, and taps again every
# $retap seconds while the screen it leads to has not come (a screen may still
# be sliding its buttons in and ignore the first tap), at most SECONDS in all.
retap=4
tap_until() {
    local x=$1 y=$2 name=$3 seconds=$4
    shift 4
    local deadline=$((SECONDS + seconds)) again=0
    while :; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $name"
        if [ $SECONDS -ge $again ]; then
            tap "$x" "$y"
            again=$((SECONDS + retap))
            sleep 0.3
        fi
        if matches "$@"; then
            echo "ok: $name"
            cp "$out/screen.rgb" "$out/$name.rgb"
            return 0
        fi
        [ $SECONDS -ge $deadline ] && fail "$name not shown after ${seconds}s:$report"
        sleep 0.2
    done
}

# Welcome screen: sky, the Play button slid into place, the mountain.
welcome=("1200 40 102 187 254" "130 330 97 197 68" "640 300 136 120 167")
expect welcome 90 "${welcome[@]}"

# Island map: the Back button's white arrow and its blue rim.
tap_until 185 330 stage_map 60 "75 615 255 255 255" "1205 615 50 128 210"

# Comic, on stage 1's first visit: its cream page.
tap_until 600 225 comic 60 "640 400 254 244 209"

# A tap shows the next panel at once; the panels also come by themselves.
# Tap until the Next button is there.
next_button=("1205 615 255 255 255" "955 555 46 28 18")
tap_until 640 360 comic_next 60 "${next_button[@]}"

# Level list: level 1 open, level 2 locked.
tap_until 1205 615 level_list 60 "475 165 111 180 73" "600 225 130 135 145"

# Tutorial overlay: its Close button.
tap_until 475 165 tutorial 60 "955 555 255 255 255"

# Play field ready: the Restart button has come in. A second tap on Close
# would land on an egg, so it comes late, only if the first was lost.
retap=15 tap_until 955 555 field 30 "1205 615 246 154 43"
for c in 0 1 2 3 4 5 6 7; do
    for r in 0 1 2 3; do
        # Centre of the egg (70 x 88 at scale 1.2) whose corner is on the grid.
        tap $((100 * c + 255 + 42)) $((120 * r + 180 + 53))
        sleep 0.08
    done
done

# Summary: its cream panel.
summary=("640 300 233 219 189" "500 380 231 218 188")
expect summary 60 "${summary[@]}"

# The two pictures are real: neither is black where it is checked, and they
# differ from each other at every point checked.
cp "$out/welcome.rgb" "$out/screen.rgb"
declare -A seen
for probe in "${welcome[@]}" "${summary[@]}"; do
    set -- $probe
    seen["$1 $2"]=$(pixel "$1" "$2")
done
cp "$out/summary.rgb" "$out/screen.rgb"
for probe in "${welcome[@]}" "${summary[@]}"; do
    set -- $probe
    w=${seen["$1 $2"]} s=$(pixel "$1" "$2")
    near "$w" 0 0 0 && fail "the welcome screen is black at ($1,$2)"
    near "$s" 0 0 0 && fail "the summary is black at ($1,$2)"
    [ "$w" = "$s" ] && fail "the welcome screen and the summary are alike at ($1,$2): $w"
done
for name in welcome summary; do
    convert -size ${width}x${height} -depth 8 "rgb:$out/$name.rgb" "$out/$name.png" 2>/dev/null
done

# SIGTERM is SDL's quit request: the game closes its window and ends cleanly.
kill -TERM "$game_pid"
code=0
for _ in $(seq 1 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    fail "the game did not end within 10 s of SIGTERM"
fi
wait "$game_pid"
code=$?
game_pid=""
[ $code -eq 0 ] || fail "the game ended with exit code $code"

# The game's own account agrees: the level was completed and saved.
grep -q '"ev":"summary".*"complete":true' "$out/trace.jsonl" || fail "no completed summary in the trace"
grep -q '"ev":"save","ok":true' "$out/trace.jsonl" || fail "the progress was not saved"
[ -n "$(ls -A "$out/store")" ] || fail "nothing was written to the store folder"
echo "PASS"
