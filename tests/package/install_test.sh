#!/usr/bin/env bash
# Installs the Debian package on this machine as a player would, checks what
# it laid out, starts the installed game headless and by its menu entry's
# Exec line (on SDL's dummy video and audio drivers), then removes it again
# and checks that nothing is left behind.
#
#   bash tests/package/install_test.sh build/package/emberkin_VERSION_ARCH.deb
set -euo pipefail
deb=${1:?usage: install_test.sh PACKAGE.deb}
[ -f "$deb" ] || { echo "install_test: no package \"$deb\"" >&2; exit 2; }
deb=$(realpath "$deb")
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
work=$(mktemp -d)
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

files=(/usr/bin/emberkin /usr/share/emberkin/media/Library.xml
  /usr/share/applications/emberkin.desktop /usr/share/metainfo/com.solvane.emberkin.metainfo.xml
  /usr/share/man/man6/emberkin.6.gz)
sizes=(16 32 48 64 128 256 512)
for s in "${sizes[@]}"; do files+=("/usr/share/icons/hicolor/${s}x${s}/apps/emberkin.png"); done

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
  { tail -20 "$work/apt.log" >&2; fail "apt-get install failed"; }
for f in "${files[@]}"; do [ -f "$f" ] || fail "the package did not install $f"; done
for s in "${sizes[@]}"; do
  file "/usr/share/icons/hicolor/${s}x${s}/apps/emberkin.png" | grep -q "PNG image data, $s x $s," ||
    fail "the ${s}x${s} icon is not a $s x $s PNG"
done
desktop-file-validate /usr/share/applications/emberkin.desktop
appstreamcli validate --no-net /usr/share/metainfo/com.solvane.emberkin.metainfo.xml >/dev/null
zcat /usr/share/man/man6/emberkin.6.gz | grep -q '^\.TH EMBERKIN 6' || fail "the man page has no title"

# The installed game, with its installed media, to the welcome screen.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$work/home" XDG_DATA_HOME="$work/home/data"
mkdir -p "$HOME"
(cd / && emberkin --headless --exit-after-welcome --trace "$work/headless.jsonl")
grep -q '"ev":"welcome"' "$work/headless.jsonl" || fail "the installed game did not draw its welcome screen"

# The menu entry's Exec line, unquoted as a desktop would: the value's doubled
# backslashes first, then the quoting, which follows the shell's double quotes.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/emberkin.desktop)
[ -n "$exec_line" ] || fail "the desktop entry has no Exec line"
value=${exec_line//\\\\/\\}
eval "set -- $value"
[[ "$1" = /* ]] || fail "Exec does not start the game by its absolute path: $exec_line"
# The trace is written out when the game ends: SIGTERM ends it as a desktop
# session's end would, after it has had the time to load its welcome screen.
(cd / && exec env PATH=/nonexistent "$@" --trace "$work/window.jsonl") &
game_pid=$!
sleep 10
kill -0 "$game_pid" 2>/dev/null || fail "the game started by the desktop entry stopped early"
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game started by the desktop entry ended with status $status"
grep -q '"ev":"loading","on":false' "$work/window.jsonl" ||
  fail "the game started by the desktop entry did not load its welcome screen"

DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq --purge emberkin >"$work/apt.log" 2>&1 ||
  { tail -20 "$work/apt.log" >&2; fail "apt-get remove failed"; }
dpkg-query -W -f='${Status}' emberkin 2>/dev/null | grep -q "install ok installed" &&
  fail "emberkin is still installed"
for f in "${files[@]}"; do [ ! -e "$f" ] || fail "$f is left after removing the package"; done
[ ! -e /usr/share/emberkin ] || fail "/usr/share/emberkin is left after removing the package"
echo "install_test: installed, started headless and from the desktop entry, removed"
