#!/usr/bin/env bash
# The dependency check on the real build tree: the project's list passes; a list that lacks a
# package the configure step reads from fails and names that package.
#   test_depscheck.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
SRC=$1 BUILD=$2
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
failures=0

# name | package left out of the list ("" = none) | expected exit code
while IFS='|' read -r name dropped expected; do
  if [ -n "$dropped" ]; then grep -v -x "$dropped" "$SRC/tools/deps.list" >"$TMP/list"; else cp "$SRC/tools/deps.list" "$TMP/list"; fi
  "$SRC/tools/depscheck.sh" "$BUILD" "$TMP/list" 2>"$TMP/err"
  rc=$?
  if [ "$rc" -ne "$expected" ]; then
    echo "FAIL $name: exit $rc, expected $expected"; cat "$TMP/err"; failures=$((failures + 1)); continue
  fi
  if [ -n "$dropped" ] && ! grep -q "^Fehlende Pakete .*\b$dropped\b" "$TMP/err"; then
    echo "FAIL $name: $dropped not named"; cat "$TMP/err"; failures=$((failures + 1)); continue
  fi
  echo "PASS $name"
done <<'CASES'
the project's list||0
without the OpenGL development files|libqt6opengl6-dev|1
without the charts|qt6-charts-dev|1
CASES
exit $failures
