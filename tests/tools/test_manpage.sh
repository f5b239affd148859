#!/usr/bin/env bash
# The manual page of kavendro-db describes every command and option its --help names.
#   test_manpage.sh KAVENDRO_DB MANPAGE
set -uo pipefail
TOOL=$1 PAGE=$2
help=$("$TOOL" --help) || { echo "FAIL: $TOOL --help"; exit 1; }
failures=0
# Commands: the help's lines "  name ARGUMENTS"; options: every --word.
commands=$(sed -n 's/^  \([a-z][a-z-]*\)\( .*\)\?$/\1/p' <<<"$help" | sort -u)
options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
[ -n "$commands" ] || { echo "FAIL: no commands found in --help"; exit 1; }
for c in $commands; do
  if grep -q "^\.B[IR]\? $c\b" "$PAGE"; then echo "PASS command $c"; else echo "FAIL: $PAGE does not describe the command $c"; failures=$((failures + 1)); fi
done
for o in $options; do
  escaped=${o//-/\\\\-}
  if grep -q -- "$escaped" "$PAGE"; then echo "PASS option $o"; else echo "FAIL: $PAGE does not describe the option $o"; failures=$((failures + 1)); fi
done
exit $failures
