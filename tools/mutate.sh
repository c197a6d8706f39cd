#!/bin/sh
# Mutation runs of the default walk: tools/mutate.sh [COUNT] [FIRST_SEED] runs kt-client
# --mutate with COUNT seeds from FIRST_SEED (default 500 from 1), several at once, and prints
# the score: caught (exit 21 or 22), derailed (another failure) and missed (exit 0), each with
# its share, then the missed and derailed ones by walk and code. The same table goes to
# mutate.json (MUTATE_JSON names another file). tools/mutate.sh --ci runs the 20 fixed seeds
# a check runs and fails on a missed mutation. tools/mutate.sh --sweep [WALK...] instead
# changes every field a plan can name, one run each: a survey run (--mutate-survey) lists
# them for every answer of those walks (default: every walk after the login road), and each
# run walks up to its plan's walk.
# KT_CLIENT names the client (default build-release/host/client/kt-client, built when absent);
# MUTATE_JOBS how many run at once (default: half the processors).
set -eu
cd "$(dirname "$0")/.."
ci=0
sweep=0
if [ "${1:-}" = --ci ]; then
  ci=1
  shift
elif [ "${1:-}" = --sweep ]; then
  sweep=1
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

# One run: its last "mutate:" line, the exit code in it.
verdict='grep "^mutate: \(caught\|derailed\|missed\|nothing\)" "$1" | tail -n 1 | sed "s|^|$2	|"'
if [ "$sweep" = 1 ]; then
  label=plan
  # WALK:N "CODE" K,K,... -> one WALK:N:K a line, numbered.
  [ $# = 0 ] || set -- $(printf -- '--walk %s ' "$@")
  "$client" --quiet --mutate-survey "$@" >"$out/survey.log" 2>&1 || {
    tail -n 5 "$out/survey.log"
    echo "the survey run failed"
    exit 1
  }
  walks=" $(echo "$*" | sed 's/--walk //g') "
  grep '^mutate: open ' "$out/survey.log" | awk -v walks="$walks" '{
    split($3, w, ":")
    if (walks != "  " && index(walks, " " w[1] " ") == 0) next
    n = split($5, k, ",")
    for (i = 1; i <= n; i++) print ++r, $3 ":" k[i], w[1]
  }' >"$out/plans"
  xargs -P "$jobs" -L 1 sh -c \
    'l="$2/$3.log"; "$1" --quiet --walk "$5" --mutate-plan "$4" >"$l" 2>&1; set -- "$l" "$4" "$2/$3"; '"$verdict"' >"$3.verdict"' \
    sh "$client" "$out" <"$out/plans"
else
  label=seed
  seq "$first" $((first + count - 1)) | xargs -P "$jobs" -I{} sh -c \
    'l="$3/$2.log"; "$1" --quiet --mutate "$2" >"$l" 2>&1; set -- "$l" "$2" "$3/$2"; '"$verdict"' >"$3.verdict"' \
    sh "$client" {} "$out"
fi

# number<TAB>seed or plan<TAB>verdict line
for f in "$out"/*.verdict; do
  n=$(basename "$f" .verdict)
  line=$(cat "$f")
  [ -n "$line" ] || line="$n	mutate: derailed (exit ?): no verdict line"
  printf '%s\t%s\n' "$n" "$line"
done | sort -n | cut -f 2- | awk -F '\t' -v json="$json" -v ci="$ci" -v label="$label" '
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
  printf "of %d %s(s)\n", total, label
  if (nrows > 0) {
    print ""
    printf "%-9s %-16s %-6s %5s  %s\n", "verdict", "walk", "code", "runs", "first " label
    for (k in by) {
      split(k, p, "\t")
      printf "%-9s %-16s %-6s %5d  %s\n", p[1], p[2], p[3], by[k], example[k] | "sort"
    }
    close("sort")
  }
  printf "{\n  \"%ss\": %d,\n", label, total > json
  for (i = 1; i <= 4; i++) printf "  \"%s\": %d,\n", order[i], n[order[i]] + 0 > json
  printf "  \"runs\": [" > json
  for (r = 1; r <= nrows; r++) {
    split(rows[r], p, "\t")
    printf "%s\n    {\"%s\": \"%s\", \"verdict\": \"%s\", \"exit\": \"%s\", \"walk\": \"%s\", \"code\": \"%s\", \"line\": \"%s\"}", (r > 1 ? "," : ""), label, p[1], p[2], p[3], esc(p[4]), esc(p[5]), esc(p[6]) > json
  }
  printf "\n  ]\n}\n" > json
  if (ci == 1 && n["missed"] > 0) exit 1
}'
