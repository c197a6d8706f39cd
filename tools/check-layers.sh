#!/bin/sh
# Fails when a lower layer includes a header of a layer above it. The layers, lowest
# first: engine, host, framework (with its platform layer), then the game's own layers in
# Classes/: data, net, widgets, UI. A layer may include its own headers and those of every
# layer below it. host/client is the program on top of everything and may include any
# layer; so are the embedded services it runs (host/services), which share the handshake
# rule with the game.
# With no argument it checks this repository; otherwise the tree at the path given.
set -eu
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
status=0
# check <directory> <the include prefixes it may use, lowest first>
check() {
  dir=$1
  shift
  [ -d "$dir" ] || return 0
  allowed=$(printf '%s|' "$@")
  bad=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[A-Za-z]+/' --include='*.cpp' --include='*.h' \
          --exclude-dir=client --exclude-dir=services "$dir" |
        grep -vE "#[[:space:]]*include[[:space:]]*\"(${allowed%|})/" || true)
  if [ -n "$bad" ]; then
    echo "$dir may include only $*:" >&2
    echo "$bad" >&2
    status=1
  fi
}
check engine engine
check host engine host
check framework engine host framework
check Classes/data engine host framework Classes/data
check Classes/net engine host framework Classes/data Classes/net
check Classes/widgets engine host framework Classes/data Classes/net Classes/widgets
check Classes/UI engine host framework Classes/data Classes/net Classes/widgets Classes/UI
exit $status
