#!/usr/bin/env bash
# Builds Kavendro and runs every test through ctest; starts a throwaway PostgreSQL on loopback
# for the store tests and stops it afterwards.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
. tools/buildenv.sh
cmake -S . -B build -G Ninja $CCACHE_LAUNCHER -DCMAKE_BUILD_TYPE=Debug -DKAVENDRO_WERROR=ON >/dev/null
# Every package the configure step read from must be on the dependency list (fresh machines, CI).
tools/depscheck.sh build
cmake --build build --parallel

PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
PGDIR=$(mktemp -d /tmp/kavendro-pg.XXXXXX)
# A free loopback port: several developers may run the tests at once on one machine.
port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
PGPORT=${KAVENDRO_PG_PORT:-}
if [ -z "$PGPORT" ]; then
  for p in $(seq 55432 55531); do port_free "$p" && { PGPORT=$p; break; }; done
fi
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
stop_pg() { as_pg "$PGBIN/pg_ctl" -D "$PGDIR/data" -m immediate stop >/dev/null 2>&1 || true; rm -rf "$PGDIR"; }
trap stop_pg EXIT
[ "$(id -u)" -eq 0 ] && chown postgres "$PGDIR"
as_pg "$PGBIN/initdb" -D "$PGDIR/data" -A trust -U kavendro -E UTF8 --locale=C.UTF-8 >/dev/null
as_pg "$PGBIN/pg_ctl" -D "$PGDIR/data" -l "$PGDIR/log" -w \
  -o "-c listen_addresses=127.0.0.1 -p $PGPORT -k $PGDIR -c fsync=off -c max_connections=200" start >/dev/null
as_pg "$PGBIN/createdb" -h 127.0.0.1 -p "$PGPORT" -U kavendro kavendro_test
export KAVENDRO_TEST_PG="postgresql://kavendro@127.0.0.1:$PGPORT/kavendro_test"

cd build
ctest --output-on-failure -j "$(nproc)" "$@"
