#!/bin/sh
# kt-client under --chaos: kt_client_chaos_test.sh CLIENT CODE FAULTS LINE... -- OPTION...
# runs the client with the options, and expects exit CODE, at least FAULTS faults injected
# (counted from the "chaos: fault" lines), every LINE among the output, and no sanitizer
# report. On a failure the whole output is shown, so the seed's run can be read.
set -u
client=$1
want_code=$2
want_faults=$3
shift 3
lines=$(mktemp)
out=$(mktemp)
trap 'rm -f "$lines" "$out"' EXIT
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  printf '%s\n' "$1" >>"$lines"
  shift
done
[ $# -gt 0 ] && shift
"$client" --quiet "$@" >"$out" 2>&1
code=$?
faults=$(grep -c '^chaos: fault ' "$out")
problem=""
[ "$code" = "$want_code" ] || problem="exit $code, expected $want_code"
[ "$faults" -ge "$want_faults" ] || problem="$problem; $faults fault(s) injected, expected at least $want_faults"
while IFS= read -r want; do
  grep -qF -- "$want" "$out" || problem="$problem; no line with: $want"
done <"$lines"
if grep -qE 'ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:' "$out"; then
  problem="$problem; a sanitizer report"
fi
if [ -n "$problem" ]; then
  echo "kt-client $*: $problem" >&2
  cat "$out" >&2
  exit 1
fi
exit 0
