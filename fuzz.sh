#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-fuzz and runs each for a bounded time, starting from its
# corpus in tests/fuzz/corpus/<target>. What the fuzzer finds lands in build-fuzz/findings/<target>.
#   ./fuzz.sh                 every target, FUZZ_SECONDS (default 60) each
#   ./fuzz.sh settings dates  only these
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
tools/deps.sh clang-15 libclang-common-15-dev   # libFuzzer and the sanitizers
SECONDS_EACH=${FUZZ_SECONDS:-60}
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(settings dates reportdefinition catalogue)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-15 \
  -DKAVENDRO_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz --parallel --target "${TARGETS[@]/#/fuzz_}"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_LOGGING_RULES="*.warning=false"
status=0
for t in "${TARGETS[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  echo "== $t: $SECONDS_EACH s"
  if ! "build-fuzz/tests/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=4096 \
       -artifact_prefix="build-fuzz/findings/$t/" "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t" \
       2>"build-fuzz/$t.log"; then
    status=1
    echo "   Fund: siehe build-fuzz/$t.log und build-fuzz/findings/$t/"
  fi
  grep -E "^(#[0-9]+ +DONE|Done [0-9]+ runs)" "build-fuzz/$t.log" | tail -n 1 || true
done
exit $status
