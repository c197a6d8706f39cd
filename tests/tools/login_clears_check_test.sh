#!/bin/sh
# The login-clear check passes this repository, fails a tree with a model that registers no
# clear, and passes it again once the model registers one or is listed as keeping no
# account's data.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/tools/check-login-clears.sh"
work="$(mktemp -d "$root/build-clears-check.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Classes/UI/Feature" "$work/tools"
printf '# none\nReturnStaticData\n' > "$work/tools/login-clears.free"
printf 'class ReturnStaticData {};\nclass ReturnPurseData;\n' > "$work/Classes/UI/Feature/Static.h"
"$root/tools/check-login-clears.sh" "$work"
printf 'class ReturnPurseData : public Base {\n};\n' > "$work/Classes/UI/Feature/ReturnPurseData.h"
if "$root/tools/check-login-clears.sh" "$work" 2>/dev/null; then
  echo "a model with no login clear passed the check" >&2
  exit 1
fi
printf 'registerLoginClear("ReturnPurseData", [] {});\n' > "$work/Classes/UI/Feature/Clears.cpp"
"$root/tools/check-login-clears.sh" "$work"
rm "$work/Classes/UI/Feature/Clears.cpp"
printf 'ReturnPurseData\n' >> "$work/tools/login-clears.free"
"$root/tools/check-login-clears.sh" "$work"
