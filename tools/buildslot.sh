#!/bin/sh
# Compiler and linker launcher: runs the command once it holds one of a fixed number of slots
# shared by every build on this machine (lock files in $KAVENDRO_SLOT_DIR). Each build's own job
# limit cannot see the others; several checkouts building at once on a machine without swap would
# otherwise start more compilers together than the memory holds.
dir=${KAVENDRO_SLOT_DIR:-/tmp/kavendro-build-slots-$(id -u)}
n=${KAVENDRO_SLOTS:-}
if [ -z "$n" ]; then
  mem_kb=$(awk '/^MemTotal:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  n=$(( ${mem_kb:-0} / (900 * 1024) ))
  cores=$(nproc 2>/dev/null || echo 2)
  [ "$n" -gt "$cores" ] && n=$cores
  [ "$n" -lt 1 ] && n=1
fi
# A launcher inside a slot already (a nested launcher) runs its command at once.
[ -n "${KAVENDRO_IN_SLOT:-}" ] && exec "$@"
export KAVENDRO_IN_SLOT=1
command -v flock >/dev/null 2>&1 || exec "$@"
mkdir -p "$dir" 2>/dev/null || exec "$@"
# Exit code 75 means "slot busy"; start at a slot chosen by the process number so that waiting
# launchers spread over the slots.
start=$(( $$ % n ))
while :; do
  i=0
  while [ $i -lt "$n" ]; do
    slot=$(( (start + i) % n ))
    flock -n -E 75 "$dir/$slot" "$@"
    rc=$?
    [ $rc -ne 75 ] && exit $rc
    i=$((i + 1))
  done
  sleep 0.2
done
