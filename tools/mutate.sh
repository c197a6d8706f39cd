#!/bin/sh
# Mutation runs of the default walk: tools/mutate.sh [COUNT] [FIRST_SEED] runs kt-client
# --mutate with COUNT seeds from FIRST_SEED (default 500 from 1), several at once, and prints
# the score: caught (exit 21 or 22), derailed (another failure) and missed (exit 0), each with
# its share, then the missed and derailed ones by walk and code. The same table goes to
# mutate.json (MUTATE_JSON names another file). tools/mutate.sh --ci runs the 20 fixed seeds
# a check runs and fails on a missed mutation.
# KT_CLIENT names the client (default build-release/host/client/kt-client, built when absent);
# MUTATE_JOBS how many run at once (default: half the processors).
set -eu
cd "$(dirname "$0")/.."
ci=0
if [ "${1:-}" = --ci ]; then
  ci=1
  shift
fi
count=${1:-500}
first=${2:-1}
if [ "$ci" = 1 ]; then
  count=20
  first=1
fi
client=${KT_CLIENT:-build-release/host/client/kt-client}
if [ ! -x "$client" ]; then
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT_BUILD_TESTS=OFF -DKT_BUILD_BENCH=OFF
  cmake --build build-release --target kt-client
fi
jobs=${MUTATE_JOBS:-$(($(nproc) / 2))}
[ "$jobs" -ge 1 ] || jobs=1
json=${MUTATE_JSON:-mutate.json}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One seed: its last "mutate:" line, the exit code in it.
seq "$first" $((first + count - 1)) | xargs -P "$jobs" -I{} sh -c \
  '"$1" --quiet --mutate "$2" >"$3/$2.log" 2>&1; grep "^mutate: \(caught\|derailed\|missed\|nothing\)" "$3/$2.log" | tail -n 1 >"$3/$2.verdict"' \
  sh "$client" {} "$out"

# seed<TAB>verdict<TAB>exit<TAB>walk<TAB>code<TAB>line
for f in "$out"/*.verdict; do
  seed=$(basename "$f" .verdict)
  line=$(cat "$f")
  [ -n "$line" ] || line="mutate: derailed (exit ?): no verdict line"
  printf '%s\t%s\n' "$seed" "$line"
done | sort -n | awk -F '\t' -v json="$json" -v ci="$ci" '
function esc(s) { gsub(/\\/, "\\\\", s); gsub(/"/, "\\\"", s); return s }
{
  seed = $1; line = $2
  verdict = line; sub(/^mutate: /, "", verdict); sub(/ .*/, "", verdict)
  if (verdict == "nothing") verdict = "unchanged"
  code = line; sub(/^[^(]*\(exit /, "", code); sub(/\).*/, "", code)
  walk = ""; reply = ""
  if (match(line, /walk [^,]*,/)) walk = substr(line, RSTART + 5, RLENGTH - 6)
  if (match(line, /request [0-9]+ "[^"]*"/)) { reply = substr(line, RSTART, RLENGTH); sub(/^request [0-9]+ "/, "", reply); sub(/"$/, "", reply) }
  n[verdict]++; total++
  if (verdict == "missed" || verdict == "derailed") {
    key = verdict "\t" walk "\t" reply
    by[key]++
    if (!(key in example)) example[key] = seed
    rows[++nrows] = seed "\t" verdict "\t" code "\t" walk "\t" reply "\t" line
  }
}
END {
  if (total == 0) { print "no runs"; exit 1 }
  split("caught derailed missed unchanged", order, " ")
  for (i = 1; i <= 4; i++) {
    v = order[i]
    printf "%-9s %4d  %5.1f %%\n", v, n[v] + 0, 100.0 * n[v] / total
  }
  printf "of %d seed(s)\n", total
  if (nrows > 0) {
    print ""
    printf "%-9s %-16s %-6s %5s  %s\n", "verdict", "walk", "code", "runs", "first seed"
    for (k in by) {
      split(k, p, "\t")
      printf "%-9s %-16s %-6s %5d  %s\n", p[1], p[2], p[3], by[k], example[k] | "sort"
    }
    close("sort")
  }
  printf "{\n  \"seeds\": %d,\n", total > json
  for (i = 1; i <= 4; i++) printf "  \"%s\": %d,\n", order[i], n[order[i]] + 0 > json
  printf "  \"runs\": [" > json
  for (r = 1; r <= nrows; r++) {
    split(rows[r], p, "\t")
    printf "%s\n    {\"seed\": %s, \"verdict\": \"%s\", \"exit\": \"%s\", \"walk\": \"%s\", \"code\": \"%s\", \"line\": \"%s\"}", (r > 1 ? "," : ""), p[1], p[2], p[3], esc(p[4]), esc(p[5]), esc(p[6]) > json
  }
  printf "\n  ]\n}\n" > json
  if (ci == 1 && n["missed"] > 0) exit 1
}'
