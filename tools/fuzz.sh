#!/bin/sh
# Builds the libFuzzer targets with clang under the sanitizers and runs each for a
# bounded time (FUZZ_SECONDS, default 60) over its seed corpus. A crash fails the run.
# The game keeps state between inputs (models, the root layer), so leaks are checked once at
# exit rather than after every input that grew that state.
set -eu
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
ls fuzz/*_fuzz.cpp >/dev/null 2>&1 || exit 0
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKT_SANITIZE=ON -DKT_BUILD_FUZZ=ON -DKT_BUILD_TESTS=OFF -DKT_BUILD_BENCH=OFF
for src in fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  cmake --build build-fuzz --target "$name"
done
for src in fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  corpus="fuzz/corpus/${name%_fuzz}"
  work="build-fuzz/corpus-${name%_fuzz}"
  mkdir -p "$work"
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  dict="fuzz/${name%_fuzz}.dict"
  dict_arg=""
  [ -f "$dict" ] && dict_arg="-dict=$dict"
  echo "fuzzing $name for ${seconds}s"
  ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "build-fuzz/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=build-fuzz/ \
    -detect_leaks=0 $dict_arg "$work"
done
