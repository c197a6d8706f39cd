#!/bin/sh
# Fails when a lower layer includes a header of a layer above it. The layers, lowest
# first: engine, host, framework (with its platform layer), then the game's own layers in
# Classes/: data, net, widgets, UI. A layer may include its own headers and those of every
# layer below it. host/client is the program on top of everything and may include any
# layer; so are the embedded services it runs (host/services), which share the handshake
# rule with the game.
# Inside UI: the shell (UI/Shell: the root layer, the hub's stacks and bars, the tutorial,
# the alerts and the notice board) lies below the features (UI/Login, UI/ScreenUI), which
# may include each other; the tables above them (UI/*.cpp, UI/Openers: the routers and the
# openers) may include everything, and nothing below includes them but two headers of
# declarations: the reply branches' installers (UI/AllRoutes.h) and the seams' makers
# (UI/GameSeams.h, which the features' seam files define).
# With no argument it checks this repository; otherwise the tree at the path given.
set -eu
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
status=0
# check <directory> <what it may include, lowest first: directories, or single headers (*.h)>
check() {
  dir=$1
  shift
  [ -d "$dir" ] || return 0
  allowed=$(for a in "$@"; do
              case $a in
              *.h) printf '%s"|' "$a" | sed 's/\./\\./g' ;;
              *) printf '%s/|' "$a" ;;
              esac
            done)
  bad=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[A-Za-z]+/' --include='*.cpp' --include='*.h' \
          --exclude-dir=client --exclude-dir=services "$dir" |
        grep -vE "#[[:space:]]*include[[:space:]]*\"(${allowed%|})" || true)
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
below_ui="engine host framework Classes/data Classes/net Classes/widgets"
# shellcheck disable=SC2086
check Classes/UI/Shell $below_ui Classes/UI/Shell Classes/UI/AllRoutes.h
for feature in Classes/UI/Login Classes/UI/ScreenUI; do
  # shellcheck disable=SC2086
  check "$feature" $below_ui Classes/UI/Shell Classes/UI/Login Classes/UI/ScreenUI Classes/UI/AllRoutes.h \
    Classes/UI/GameSeams.h
done
exit $status
