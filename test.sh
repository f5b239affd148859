#!/usr/bin/env bash
# Builds Kavendro and runs every test through ctest; starts a throwaway PostgreSQL on loopback
# for the store tests and stops it afterwards.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
. tools/buildenv.sh
cmake -S . -B build -G Ninja $CCACHE_LAUNCHER -DCMAKE_BUILD_TYPE=Debug -DKAVENDRO_WERROR=ON -DKAVENDRO_BENCH=ON >/dev/null
# Every package the configure step read from must be on the dependency list (fresh machines, CI).
tools/depscheck.sh build
cmake --build build --parallel

. tools/pgserver.sh
pg_start
export KAVENDRO_TEST_PG="$KAVENDRO_PG_URL"

cd build
ctest --output-on-failure -j "$(nproc)" "$@"
