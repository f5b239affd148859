#!/usr/bin/env bash
# Builds Kavendro, lays out build/runtime (a demo database on the first run) and starts it there.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
. tools/buildenv.sh
cmake -S . -B build -G Ninja $CCACHE_LAUNCHER -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel
RT=build/runtime
if [ ! -e "$RT/Daten/KOV.dbc" ]; then
  echo "Lege die Demo-Datenbank an: $RT/Daten/KOV.dbc"
  mkdir -p "$RT/Daten"
  "$RT/kavendro-db" demo "$RT/Daten" --employees 60 --years 3
fi
cd "$RT"
exec ./kavendro "$@"
