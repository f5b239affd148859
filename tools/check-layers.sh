#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer above its own (or, for the
# administration tool, anything above domain), or when code other than the clock asks the system
# for today's date instead of today(). Run by ctest as "layers".
set -euo pipefail
cd "$(dirname "$0")/../src"
layers=(store domain output widgets forms app)
rank() { local i; for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done; echo -1; }
status=0
for dir in "${layers[@]}" tools; do
  if [ "$dir" = tools ]; then own=$(rank domain); else own=$(rank "$dir"); fi
  while IFS=: read -r file _ inc; do
    target=${inc#*\"}; target=${target%%/*}
    r=$(rank "$target")
    if [ "$r" -gt "$own" ]; then
      echo "$file includes $target/ (above $dir)"; status=1
    fi
  done < <(grep -rn '^#include "[a-z]*/' "$dir" || true)
done
# "Today" comes from domain/clock.h everywhere, so tests can fix the day.
while IFS= read -r hit; do
  echo "$hit: today's date not from today() (domain/clock.h)"; status=1
done < <(cd .. && grep -rn 'QDate::currentDate()' src tests bench --include='*.cpp' --include='*.h' | grep -v '^src/domain/clock\.cpp:' || true)
exit $status
