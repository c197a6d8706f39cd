#!/bin/sh
# A chaos seed replays: kt_client_chaos_replay_test.sh CLIENT RUNS OPTION... runs the client
# RUNS times with the options one after another, then RUNS times all at once (the machine
# loaded by its own copies), and expects every run to inject the same faults, line for line.
set -u
client=$1
runs=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The faults and where they fell; a reply's size (the login answer carries the start time)
# is not one of them.
faults() {
  grep -E '^chaos: (fault |the held reply|connection [0-9]+ is refused|[0-9]+ fault)' "$1" |
    sed 's/ ([0-9]* bytes)//'
}
i=1
while [ "$i" -le "$runs" ]; do
  "$client" --quiet "$@" >"$dir/alone$i.out" 2>&1
  echo "exit $?" >>"$dir/alone$i.out"
  i=$((i + 1))
done
i=1
while [ "$i" -le "$runs" ]; do
  ("$client" --quiet "$@" >"$dir/loaded$i.out" 2>&1; echo "exit $?" >>"$dir/loaded$i.out") &
  i=$((i + 1))
done
wait
faults "$dir/alone1.out" >"$dir/want"
if [ ! -s "$dir/want" ]; then
  echo "the first run injected no fault" >&2
  cat "$dir/alone1.out" >&2
  exit 1
fi
status=0
for out in "$dir"/alone*.out "$dir"/loaded*.out; do
  faults "$out" >"$dir/got"
  if ! cmp -s "$dir/want" "$dir/got"; then
    echo "$(basename "$out"): other faults than the first run's:" >&2
    diff "$dir/want" "$dir/got" >&2
    echo "its last lines:" >&2
    tail -n 5 "$out" >&2
    status=1
  fi
done
exit $status
