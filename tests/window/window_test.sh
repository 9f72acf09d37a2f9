#!/usr/bin/env bash
# The game in a real X window: Xvfb is the screen, xdotool the player's mouse,
# and every check reads pixels of screenshots taken from the X server, never
# from the game. The walk: welcome screen, Play, stage 1 on the island map, the
# comic (taps, then Next), level 1 in the level list, the tutorial's Close, the
# 32 eggs, the summary. Then the desktop's side of the window: the trace
# written while the game runs, F11 and Alt+Enter, the minimum size, and the
# window's size, place and full-screen state kept for the next run, which
# opens where the file says and, without a sound device, says so in one line.
#
#   window_test.sh EMBERKIN [OUTPUT_DIR]
#
# EMBERKIN_WINDOW_ARGS adds options to the game's command line (the loading
# benchmark passes --frame-times); EMBERKIN_WINDOW_SCREEN is the X screen's
# size (default 1600x900, larger than the window); EMBERKIN_WINDOW_SIZE=WxH
# resizes the window to that at the start (from the corner of the screen);
# EMBERKIN_WINDOW_WALK_ONLY=1 stops after the walk.
# Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or ImageMagick).
# Every wait is bounded, so the test can never hang; on a failure the last
# screenshot and the game's output are kept in OUTPUT_DIR.
set -uo pipefail

game=${1:?usage: window_test.sh EMBERKIN [OUTPUT_DIR]}
out=${2:-$PWD/window-test}
screen=${EMBERKIN_WINDOW_SCREEN:-1600x900}
width=${screen%x*} height=${screen#*x}
walk_only=${EMBERKIN_WINDOW_WALK_ONLY:-0}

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

# The window's place and size into win_x, win_y, win_w, win_h.
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
}

find_window() {
    wid=""
    for _ in $(seq 1 150); do
        wid=$(xdotool search --onlyvisible --name '^Emberkin$' 2>/dev/null | head -n 1)
        [ -n "$wid" ] && break
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before it opened its window"
        sleep 0.2
    done
    [ -n "$wid" ] || fail "no window titled Emberkin after 30 s"
    geometry
    echo "window $wid at ${win_x},${win_y} size ${win_w}x${win_h} on $DISPLAY"
}
find_window
if [ -n "${EMBERKIN_WINDOW_SIZE:-}" ]; then
    xdotool windowmove --sync "$wid" 0 0 windowsize --sync "$wid" "${EMBERKIN_WINDOW_SIZE%x*}" \
        "${EMBERKIN_WINDOW_SIZE#*x}"
    geometry
    echo "window resized to ${win_w}x${win_h} at ${win_x},${win_y}"
fi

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

# Comic, on stage 1's first visit: its cream page, in the margin that no
# panel covers (on a slow machine the panels, and the taps repeated while
# waiting, may already have filled the middle when a screenshot comes).
tap_until 600 225 comic 60 "30 500 254 244 209"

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

# stop_game: SIGTERM is SDL's quit request: the game closes its window and
# ends cleanly.
stop_game() {
    kill -TERM "$game_pid"
    local code=0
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
}

if [ "$walk_only" = 1 ]; then
    stop_game
    grep -q '"ev":"save","ok":true' "$out/trace.jsonl" || fail "the progress was not saved"
    echo "PASS"
    exit 0
fi

# The trace is written as things happen: the summary and the sounds of the
# walk are there while the game still runs.
grep -q '"ev":"summary".*"complete":true' "$out/trace.jsonl" ||
    fail "the summary is not in the trace while the game runs"
grep -q '"ev":"sound","name":"' "$out/trace.jsonl" || fail "no sound in the window's trace"

first_x=$win_x first_y=$win_y first_w=$win_w first_h=$win_h
if command -v xprop >/dev/null 2>&1; then
    xprop -id "$wid" WM_NORMAL_HINTS | grep -q "minimum size: 640 by 360" ||
        fail "the window asks for no minimum size of 640 x 360: $(xprop -id "$wid" WM_NORMAL_HINTS)"
    echo "ok: minimum size"
fi

# key KEYS: a key press into the game's window. Without a window manager
# the X window keeps its place when the game goes full screen, so what the
# keys did is read from the state the game keeps for the next run.
key() {
    xdotool windowfocus --sync "$wid" 2>/dev/null
    xdotool key "$1"
    sleep 0.5
}
key F11
stop_game

# The game's own account agrees: the level was completed and saved.
grep -q '"ev":"summary".*"complete":true' "$out/trace.jsonl" || fail "no completed summary in the trace"
grep -q '"ev":"save","ok":true' "$out/trace.jsonl" || fail "the progress was not saved"
[ -n "$(ls -A "$out/store")" ] || fail "nothing was written to the store folder"

# placement_is X Y W H FULLSCREEN: the window's state kept beside the progress.
placement="$out/store/window.txt"
placement_is() {
    local want
    want=$(printf 'x %s\ny %s\nwidth %s\nheight %s\nfullscreen %s' "$@")
    [ "$(cat "$placement" 2>/dev/null)" = "$want" ] ||
        fail "window.txt holds [$(cat "$placement" 2>/dev/null)], not [$want]"
}
# F11 made it full screen; the size and place are the window's before that.
placement_is "$first_x" "$first_y" "$first_w" "$first_h" 1
echo "ok: F11, state kept"

# So the next run opens full screen (which only a window manager would show
# on the X screen), and Alt+Enter brings the window back.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    timeout -s KILL 600 "$game" --store "$out/store" --trace "$out/trace2.jsonl" \
    >"$out/game2.log" 2>&1 &
game_pid=$!
find_window
deadline=$((SECONDS + 90))
until grep -q '"ev":"loading","on":false' "$out/trace2.jsonl" 2>/dev/null; do
    kill -0 "$game_pid" 2>/dev/null || fail "the second run ended before its welcome screen"
    [ $SECONDS -ge $deadline ] && fail "the second run showed no welcome screen in 90 s"
    sleep 0.2
done
key alt+Return
stop_game
placement_is "$first_x" "$first_y" "$first_w" "$first_h" 0
echo "ok: Alt+Enter, state kept"

# The next run opens where the file says. Its sound goes to a device that does
# not exist: one line says so, and nothing of the sound system's own noise.
printf 'x 40\ny 30\nwidth 800\nheight 450\nfullscreen 0\n' >"$placement"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=alsa AUDIODEV=emberkin-no-such-device \
    ASAN_OPTIONS=detect_leaks=0 timeout -s KILL 600 "$game" --store "$out/store" \
    >"$out/game3.log" 2>&1 &
game_pid=$!
find_window
[ "$win_x $win_y $win_w $win_h" = "40 30 800 450" ] ||
    fail "the third run's window is at $win_x $win_y $win_w $win_h, not 40 30 800 450"
expect welcome_small 90 "${welcome[@]}"
stop_game
[ "$(cat "$out/game3.log")" = "emberkin: no sound device, playing silently" ] ||
    fail "without a sound device the game printed: $(head -c 2000 "$out/game3.log")"
echo "ok: no sound device"
echo "PASS"
