#!/bin/sh
# Fails on a model class named Return*Data in Classes/ that registers no clear for the login
# state (a registerLoginClear("<class>", ...) line) and is not listed in
# tools/login-clears.free: a new model cannot be forgotten when the next account logs in.
# With no argument it checks this repository; otherwise the tree at the path given (whose
# tools/login-clears.free is read when it has one).
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
root="${1:-$(cd "$here/.." && pwd)}"
free="$root/tools/login-clears.free"
[ -f "$free" ] || free="$here/login-clears.free"
cd "$root"
models=$(grep -rhoE '^[[:space:]]*(class|struct)[[:space:]]+Return[A-Za-z0-9_]*Data([[:space:]]|:|\{|$)' \
           --include='*.h' --include='*.cpp' Classes |
         sed -E 's/^[[:space:]]*(class|struct)[[:space:]]+//; s/[^A-Za-z0-9_].*$//' | sort -u)
registered=$(grep -rhoE 'registerLoginClear\("Return[A-Za-z0-9_]*Data"' --include='*.cpp' --include='*.h' Classes |
             sed -E 's/.*\("//; s/"$//' | sort -u)
status=0
for m in $models; do
  if printf '%s\n' "$registered" | grep -qx "$m"; then continue; fi
  if grep -v '^#' "$free" | grep -qx "$m"; then continue; fi
  echo "$m registers no login clear (registerLoginClear in Classes/UI/AllLoginClears.cpp) and is not in tools/login-clears.free" >&2
  status=1
done
exit $status
