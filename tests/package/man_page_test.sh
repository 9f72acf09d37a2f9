#!/usr/bin/env bash
# Every option the game's --help lists is described in its man page.
#
#   bash tests/package/man_page_test.sh EMBERKIN MAN_PAGE
set -euo pipefail
game=${1:?usage: man_page_test.sh EMBERKIN MAN_PAGE}
page=${2:?usage: man_page_test.sh EMBERKIN MAN_PAGE}
options=$(SDL_VIDEODRIVER=dummy "$game" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || { echo "--help lists no options"; exit 1; }
missing=0
for o in $options; do
  # troff writes a minus as \-
  grep -qF -- "${o//-/\\-}" "$page" || { echo "the man page does not describe $o"; missing=$((missing + 1)); }
done
[ "$missing" -eq 0 ] || exit 1
echo "$(wc -w <<<"$options") options described"
