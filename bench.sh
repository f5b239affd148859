#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; each figure is printed beside its floor.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
. tools/buildenv.sh
cmake -S . -B build-bench -G Ninja $CCACHE_LAUNCHER -DCMAKE_BUILD_TYPE=Release -DKAVENDRO_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench --parallel
# Five repetitions each, reported by their median, unless other benchmark options are given.
[ $# -gt 0 ] || set -- --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
for b in build-bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
