#!/bin/sh
# Builds the libFuzzer targets with clang under the sanitizers and runs each over its seed
# corpus (fuzz/corpus/<name>/, and fuzz/<name>.dict when there is one) within one time
# budget: FUZZ_TOTAL_SECONDS (default 420, so CI stays well inside its limit) for the whole
# run, each target getting an even share of what is left when it starts (so the start-up and
# exit of the ones before it come out of the budget), or FUZZ_SECONDS each when that is set.
# A crash, a leak, an input that runs longer than FUZZ_INPUT_TIMEOUT seconds (default 25)
# fails the run.
# The game keeps state between inputs (models, the root layer), so leaks are checked once at
# exit rather than after every input that grew that state.
set -eu
cd "$(dirname "$0")/.."
ls fuzz/*_fuzz.cpp >/dev/null 2>&1 || exit 0
count=$(ls fuzz/*_fuzz.cpp | wc -l)
total="${FUZZ_TOTAL_SECONDS:-420}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKT_SANITIZE=ON -DKT_BUILD_FUZZ=ON -DKT_BUILD_TESTS=OFF -DKT_BUILD_BENCH=OFF
for src in fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  cmake --build build-fuzz --target "$name"
done
echo "fuzzing $count targets"
start=$(date +%s)
left_targets=$count
for src in fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  short="${name%_fuzz}"
  corpus="fuzz/corpus/$short"
  work="build-fuzz/corpus-$short"
  mkdir -p "$work"
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  dict=""
  [ -f "fuzz/$short.dict" ] && dict="-dict=fuzz/$short.dict"
  if [ -n "${FUZZ_SECONDS:-}" ]; then
    seconds=$FUZZ_SECONDS
  else
    seconds=$(((total - ($(date +%s) - start)) / left_targets))
  fi
  [ "$seconds" -ge 1 ] || seconds=1
  left_targets=$((left_targets - 1))
  echo "fuzzing $name for ${seconds}s"
  # shellcheck disable=SC2086
  ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "build-fuzz/fuzz/$name" -max_total_time="$seconds" -timeout="${FUZZ_INPUT_TIMEOUT:-25}" \
    -print_final_stats=1 -artifact_prefix=build-fuzz/ -detect_leaks=0 $dict "$work"
done
echo "fuzzed $count targets in $(($(date +%s) - start))s"
