#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; each figure is printed beside its floor.
#   ./bench.sh [--employees N] [--years Y] [--pg] [benchmark options]
# The demo they run on (10,000 employees over 10 years unless given) is made once per size into
# build-bench/benchdata*; with --pg into a PostgreSQL server started for the run, whose cluster
# is kept in build-bench/pgdata so that the demo is made only once there too.
set -euo pipefail
cd "$(dirname "$0")"
employees=10000 years=10 pg=
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --employees) employees=$2; shift 2 ;;
    --years) years=$2; shift 2 ;;
    --pg) pg=1; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
tools/deps.sh
. tools/buildenv.sh
cmake -S . -B build-bench -G Ninja $CCACHE_LAUNCHER -DCMAKE_BUILD_TYPE=Release -DKAVENDRO_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench --parallel
export KAVENDRO_BENCH_EMPLOYEES=$employees KAVENDRO_BENCH_YEARS=$years
if [ -n "$pg" ]; then
  . tools/pgserver.sh
  db="kavendro_bench_${employees}x${years}"
  pg_start build-bench/pgdata "$db"
  # A demo that was not finished is made again from an empty database.
  if [ ! -s "build-bench/benchdata$([ "$employees.$years" = 10000.10 ] || echo "-${employees}x${years}")-pg/KOV.dbc" ]; then
    as_pg "$PGBIN/dropdb" -h 127.0.0.1 -p "$PGPORT" -U kavendro --if-exists "$db"
    as_pg "$PGBIN/createdb" -h 127.0.0.1 -p "$PGPORT" -U kavendro "$db"
  fi
  export KAVENDRO_BENCH_PG=$KAVENDRO_PG_URL
fi
# Five repetitions each, reported by their median, unless other benchmark options are given.
[ ${#args[@]} -gt 0 ] || args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
for b in build-bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "${args[@]}"
done
