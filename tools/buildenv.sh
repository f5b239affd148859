# Sourced by the build scripts. Compiles through ccache where it is installed (paths below the
# checkout are hashed relative to it, so several checkouts of the tree share one cache), and runs
# no more compilers and linkers at once than the memory holds: a Qt translation unit takes up to
# about 700 MB, and a machine without swap that runs out of memory grinds to a halt. The limit
# is machine-wide (tools/buildslot.sh), so builds in several checkouts at once share it.
_slot="$PWD/tools/buildslot.sh"
CCACHE_LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=$_slot -DCMAKE_CXX_LINKER_LAUNCHER=$_slot"
if command -v ccache >/dev/null 2>&1; then
  CCACHE_LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=$_slot;ccache -DCMAKE_CXX_LINKER_LAUNCHER=$_slot"
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
unset _slot
if [ -z "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ]; then
  _avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  _jobs=$(( ${_avail_kb:-0} / (700 * 1024) ))
  _cores=$(nproc 2>/dev/null || echo 2)
  [ "$_jobs" -gt "$_cores" ] && _jobs=$_cores
  [ "$_jobs" -lt 1 ] && _jobs=1
  export CMAKE_BUILD_PARALLEL_LEVEL=$_jobs
  unset _avail_kb _jobs _cores
fi
