#!/bin/sh
# Builds the libFuzzer targets with clang under the sanitizers and runs each over its seed
# corpus (fuzz/corpus/<name>/) with its dictionaries, as fuzz/targets.list gives them, within
# one time budget: FUZZ_TOTAL_SECONDS (default 420, so CI stays well inside its limit) for the
# whole run, each target getting its share (fuzz/targets.list) of what is left when it starts
# (the start-up and exit of every target come out of the budget), or FUZZ_SECONDS each when
# that is set. A target without its line there, or a dictionary that is missing,
# fails the run before anything is built; with --check the script stops after that check.
# A crash, a leak, an input that runs longer than FUZZ_INPUT_TIMEOUT seconds (default 25)
# fails the run.
# The game keeps state between inputs (models, the root layer), so leaks are checked once at
# exit rather than after every input that grew that state.
set -eu
cd "$(dirname "$0")/.."
ls fuzz/*_fuzz.cpp >/dev/null 2>&1 || exit 0
list=fuzz/targets.list
entries=$(grep -v '^[[:space:]]*#' "$list" | grep -v '^[[:space:]]*$')
status=0
for src in fuzz/*_fuzz.cpp; do
  short=$(basename "$src" _fuzz.cpp)
  printf '%s\n' "$entries" | awk -v t="$short" '$1 == t { found = 1 } END { exit !found }' ||
    { echo "fuzz: $short has no line in $list" >&2; status=1; }
done
# The dictionaries of a target, one path a line (fuzz/dicts/ first, then fuzz/).
dictionaries() {
  printf '%s\n' "$1" | tr '+' '\n' | while read -r d; do
    if [ -f "fuzz/dicts/$d.dict" ]; then echo "fuzz/dicts/$d.dict"
    elif [ -f "fuzz/$d.dict" ]; then echo "fuzz/$d.dict"
    else echo "fuzz: no dictionary $d" >&2; echo "missing"; fi
  done
}
names=""
shares=0
count=0
while read -r short dicts share; do
  [ -f "fuzz/${short}_fuzz.cpp" ] || { echo "fuzz: $list names $short, which has no source" >&2; status=1; continue; }
  dictionaries "$dicts" | grep -qx missing && status=1
  names="$names ${short}_fuzz"
  shares=$((shares + share))
  count=$((count + 1))
done <<EOF_LIST
$entries
EOF_LIST
[ "$status" -eq 0 ] || exit 1
[ "${1:-}" = "--check" ] && exit 0
total="${FUZZ_TOTAL_SECONDS:-420}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKT_SANITIZE=ON -DKT_BUILD_FUZZ=ON -DKT_BUILD_TESTS=OFF -DKT_BUILD_BENCH=OFF
# shellcheck disable=SC2086
cmake --build build-fuzz --target $names
echo "fuzzing $count targets"
mkdir -p build-fuzz/dicts
start=$(date +%s)
left_shares=$shares
left_targets=$count
while read -r short dicts share; do
  name="${short}_fuzz"
  corpus="fuzz/corpus/$short"
  work="build-fuzz/corpus-$short"
  mkdir -p "$work"
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  dict="build-fuzz/dicts/$short.dict"
  # shellcheck disable=SC2046
  cat $(dictionaries "$dicts") > "$dict"
  if [ -n "${FUZZ_SECONDS:-}" ]; then
    seconds=$FUZZ_SECONDS
  else
    # What is left, less the start-up and exit of every target still to run (about 1.5 s
    # each), so the last ones get their share too.
    left=$((total * 10 - ($(date +%s) - start) * 10 - left_targets * 15))
    seconds=$((left * share / left_shares / 10))
  fi
  [ "$seconds" -ge 1 ] || seconds=1
  left_shares=$((left_shares - share))
  left_targets=$((left_targets - 1))
  echo "fuzzing $name for ${seconds}s with $(echo "$dicts" | tr '+' ' ')"
  ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "build-fuzz/fuzz/$name" -max_total_time="$seconds" -timeout="${FUZZ_INPUT_TIMEOUT:-25}" \
    -print_final_stats=1 -artifact_prefix=build-fuzz/ -detect_leaks=0 -dict="$dict" "$work"
done <<EOF_LIST
$entries
EOF_LIST
echo "fuzzed $count targets in $(($(date +%s) - start))s"
