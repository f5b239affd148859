# Sourced by the build scripts: compiles through ccache where it is installed. Paths below the
# checkout are hashed relative to it, so several checkouts of the tree share one cache.
CCACHE_LAUNCHER=""
if command -v ccache >/dev/null 2>&1; then
  CCACHE_LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
