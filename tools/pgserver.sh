# Sourced by test.sh and bench.sh: starts a PostgreSQL server on a free loopback port and stops it
# when the calling script ends. pg_start DIR DB keeps the cluster in DIR (made when missing, so a
# later run finds its data again); without DIR it lives in a temporary directory removed at the
# end. Exports KAVENDRO_PG_URL for database DB (made when missing).
PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
# A free loopback port: several developers may run the tests at once on one machine.
pg_port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
pg_stop() {
  # A kept cluster is shut down cleanly; a temporary one needs no checkpoint.
  as_pg "$PGBIN/pg_ctl" -D "$PGDIR/data" -m "$([ -n "${PG_KEEP:-}" ] && echo fast || echo immediate)" stop \
    >/dev/null 2>&1 || true
  [ -n "${PG_KEEP:-}" ] || rm -rf "$PGDIR"
}
pg_start() {
  local db=${2:-kavendro_test}
  if [ -n "${1:-}" ]; then PGDIR=$1; PG_KEEP=1; mkdir -p "$PGDIR"; else PGDIR=$(mktemp -d /tmp/kavendro-pg.XXXXXX); PG_KEEP=; fi
  PGDIR=$(cd "$PGDIR" && pwd)
  trap pg_stop EXIT
  [ "$(id -u)" -eq 0 ] && chown -R postgres "$PGDIR"
  [ -f "$PGDIR/data/PG_VERSION" ] ||
    as_pg "$PGBIN/initdb" -D "$PGDIR/data" -A trust -U kavendro -E UTF8 --locale=C.UTF-8 >/dev/null
  # Another server may take the port found free before ours binds it: then the next one.
  local p
  for p in ${KAVENDRO_PG_PORT:-$(seq 55432 55531)}; do
    pg_port_free "$p" || continue
    PGPORT=$p
    as_pg "$PGBIN/pg_ctl" -D "$PGDIR/data" -l "$PGDIR/log" -w \
      -o "-c listen_addresses=127.0.0.1 -p $PGPORT -k $PGDIR -c fsync=off -c max_connections=200" start >/dev/null &&
      break
    PGPORT=
  done
  [ -n "${PGPORT:-}" ] || { echo "PostgreSQL startet nicht:" >&2; tail -n 5 "$PGDIR/log" >&2; return 1; }
  as_pg "$PGBIN/psql" -h 127.0.0.1 -p "$PGPORT" -U kavendro -d postgres -tAc \
    "SELECT 1 FROM pg_database WHERE datname = '$db'" | grep -q 1 ||
    as_pg "$PGBIN/createdb" -h 127.0.0.1 -p "$PGPORT" -U kavendro "$db"
  export KAVENDRO_PG_URL="postgresql://kavendro@127.0.0.1:$PGPORT/$db"
}
