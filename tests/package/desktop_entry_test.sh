#!/usr/bin/env bash
# The menu entry is written at install time with the installed executable's
# path in Exec: for each prefix, the line written, that the entry validates,
# and that a desktop's unquoting of it gives back the path.
#
#   bash tests/package/desktop_entry_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=${1:?usage: desktop_entry_test.sh SOURCE_DIR WORK_DIR}
work=${2:?usage: desktop_entry_test.sh SOURCE_DIR WORK_DIR}
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate is missing"; exit 77; }
rm -rf "$work"
mkdir -p "$work"

# prefix | the Exec line expected
cases=(
  '/usr|Exec=/usr/bin/emberkin'
  '/opt/emberkin|Exec=/opt/emberkin/bin/emberkin'
  '/opt/my games|Exec="/opt/my games/bin/emberkin"'
  '/opt/a$b|Exec="/opt/a\\$b/bin/emberkin"'
  '/opt/say "hi"|Exec="/opt/say \\"hi\\"/bin/emberkin"'
  '/opt/100%|Exec=/opt/100%%/bin/emberkin'
  '/opt/x/../emberkin|Exec=/opt/emberkin/bin/emberkin'
)
failures=0
n=0
for c in "${cases[@]}"; do
  prefix=${c%%|*}
  want=${c#*|}
  n=$((n + 1))
  dest="$work/$n"
  DESTDIR="$dest" cmake -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DEMBERKIN_DESKTOP_TEMPLATE="$src/packaging/emberkin.desktop.in" \
    -DEMBERKIN_DESKTOP_STAGING="$work/staging-$n" \
    -P "$src/packaging/InstallDesktopEntry.cmake" >/dev/null
  entry=$(realpath -m "$dest/$prefix/share/applications/emberkin.desktop")
  got=$(grep '^Exec=' "$entry" || true)
  if [ "$got" != "$want" ]; then
    echo "prefix \"$prefix\": got $got, want $want"
    failures=$((failures + 1))
    continue
  fi
  if ! desktop-file-validate "$entry"; then
    echo "prefix \"$prefix\": the entry does not validate"
    failures=$((failures + 1))
    continue
  fi
  value=${got#Exec=}
  value=${value//%%/%}
  value=${value//\\\\/\\}
  eval "set -- $value"
  path=$(realpath -m "$prefix/bin/emberkin")
  if [ $# -ne 1 ] || [ "$1" != "$path" ]; then
    echo "prefix \"$prefix\": Exec unquotes to \"$*\", not \"$path\""
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || { echo "$failures of $n prefixes failed"; exit 1; }
echo "$n prefixes written, validated and read back"
