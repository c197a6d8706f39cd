#!/bin/sh
# The format check passes a formatted source and fails a badly formatted one.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d "$root/build-format-check.XXXXXX")"
trap 'rm -rf "$work"' EXIT
printf 'int f(int a) { return a + 1; }\n' > "$work/good.cpp"
printf 'int   f( int a ){\nreturn a+1 ;}\n' > "$work/bad.cpp"
"$root/tools/check-format.sh" "$work/good.cpp"
if "$root/tools/check-format.sh" "$work/bad.cpp" 2>/dev/null; then
  echo "a badly formatted file passed the format check" >&2
  exit 1
fi
