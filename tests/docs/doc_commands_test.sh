#!/usr/bin/env bash
# Every command that the README, CONTRIBUTING.md and docs/*.md give in a
# code block (indented by four spaces) is run by CI: .ci/run holds it as a
# line, or as a "# doc: COMMAND" comment above the form CI runs it in. The
# README's commands come in .ci/run in the order a reader meets them, so
# each is known to work after the ones before it. The web build's commands
# are left out of that order: CI runs them last, in build folders of their
# own.
#
#   bash tests/docs/doc_commands_test.sh SOURCE_DIR
set -euo pipefail
src=${1:?usage: doc_commands_test.sh SOURCE_DIR}
ci=$src/.ci/run

# The code-block lines of a Markdown file, outside ``` fences (examples), without a
# trailing comment set off by two spaces.
commands() {
  awk '/^ *```/ { fenced = !fenced; next }
       !fenced && /^    +[^ -]/ { sub(/^ +/, ""); sub(/  +# .*$/, ""); print }' "$1"
}
# The first line of .ci/run from line FROM on that runs COMMAND, as itself or
# under "# doc:" (with or without its comment); else the first before FROM;
# 0 when there is none.
ci_line() {
  COMMAND=$1 FROM=$2 awk '
    { line = $0; sub(/  +# .*$/, "", line) }
    line == ENVIRON["COMMAND"] || line == "# doc: " ENVIRON["COMMAND"] {
      if (NR >= ENVIRON["FROM"] + 0) { print NR; found = 1; exit }
      if (!before) before = NR
    }
    END { if (!found) print before + 0 }' "$ci"
}

failures=0
checked=0
for doc in "$src/README.md" "$src/CONTRIBUTING.md" "$src"/docs/*.md; do
  [ -f "$doc" ] || continue
  last=0
  last_command=""
  while IFS= read -r command; do
    checked=$((checked + 1))
    line=$(ci_line "$command" "$last")
    name=${doc#"$src"/}
    if [ "$line" -eq 0 ]; then
      echo "$name: CI does not run: $command"
      failures=$((failures + 1))
      continue
    fi
    [ "$name" = README.md ] || continue
    case "$command" in bash\ scripts/web.sh*) continue ;; esac
    if [ "$line" -lt "$last" ]; then
      echo "$name: CI runs \"$command\" (line $line) before \"$last_command\" (line $last), which the README gives first"
      failures=$((failures + 1))
    fi
    # A command given twice is run where the README first gives it.
    if [ "$line" -gt "$last" ]; then
      last=$line
      last_command=$command
    fi
  done < <(commands "$doc")
done
[ "$checked" -gt 0 ] || { echo "no commands found in the documents"; exit 1; }
[ "$failures" -eq 0 ] || { echo "$failures of $checked documented commands are not run as documented"; exit 1; }
echo "$checked documented commands, all run by .ci/run"
