#!/bin/sh
# The layer check passes this repository and fails a framework file that includes the game.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/tools/check-layers.sh"
work="$(mktemp -d "$root/build-layer-check.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/framework" "$work/host/client"
printf '#include "engine/Node.h"\n' > "$work/framework/good.cpp"
printf '#include "Classes/UI/Login/GameLayer.h"\n' > "$work/host/client/main.cpp"
"$root/tools/check-layers.sh" "$work"
printf '#include "Classes/widgets/BoFont.h"\n' > "$work/framework/bad.cpp"
if "$root/tools/check-layers.sh" "$work" 2>/dev/null; then
  echo "a framework file including the game passed the layer check" >&2
  exit 1
fi
