#!/usr/bin/env bash
# Retakes the README's screenshots with the headless driver: menus from a
# fresh record, one level of each stage from a record with stages 1 to 3
# open, each shot reduced to 640 x 360.
#
#   bash docs/screenshots/take.sh [build/release/emberkin]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../../build/release/emberkin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

run() {  # run STORE SCRIPT-TEXT
    printf '%s\n' "$2" >"$work/script.txt"
    "$game" --headless --seed 3 --store "$1" --script "$work/script.txt"
}

# Menus, and level 1 of stage 1 to its summary, as a new player sees them.
mkdir -p "$work/fresh"
# Taps on the egg grid's centres, column by column: some, then the rest.
eggs() {
    local i
    for i in $(seq "$1" "$2"); do
        printf 'tap %d %d\nframes 4\n' $((100 * (i / 4) + 297)) $((120 * (i % 4) + 233))
    done
}
run "$work/fresh" "wait 3000
shot $work/welcome.png
tap Button_Play_0001
wait 2000
shot $work/island-map.png
tap Icon_Level_01
wait 9000
shot $work/comic.png
tap Button_Next_0001
wait 2500
shot $work/level-list.png
tap Icon_S01L01
wait 1500
shot $work/tutorial.png
tap Button_Close_0001
wait 1000
$(eggs 0 9)
frames 6
shot $work/stage1-level1.png
$(eggs 10 31)
wait 3000
shot $work/summary.png"

# A record with the first three stages open and their comics seen.
mkdir -p "$work/open"
row='[0, 0, 0, 0, 0, 0, 0, 0, 0, 0]' locked='[9, 9, 9, 9, 9, 9, 9, 9, 9, 9]'
cat >"$work/open/Solvane-Emberkin-Android.json" <<JSON
{"myBestScores": [$row, $row, $row, $row, $row],
 "myComicReaded": [1, 1, 1, 0, 0],
 "myFlameReward": [$row, $row, $row, $locked, $locked, [10]]}
JSON
level() {  # level STAGE LEVEL SCRIPT-AFTER-START
    run "$work/open" "wait 3000
tap Button_Play_0001
wait 2000
tap Icon_Level_0$1
wait 2500
tap Icon_S0$1L0$2
wait 1500
tap Button_Close_0001
wait 1000
$3
shot $work/stage$1-level$2.png"
}
level 2 1 "tap 640 600
frames 20
tap 640 600
frames 20
tap 640 600
wait 1000"
level 3 3 "down 640 360
wait 1200
up 640 360
frames 1"

for f in welcome island-map comic level-list stage1-level1 stage2-level1 stage3-level3 summary; do
    convert "$work/$f.png" -resize 640x360 -strip "PNG8:$here/$f.png"
done
ls -l "$here"/*.png
