#!/bin/sh
# A walk acts as a player does: it sends no request itself and calls no screen's button
# handler (taps reach them through the touch dispatcher). Given a directory, it passes when
# none of its sources does either; given "self", it shows that such a call is caught.
set -u
scan() {
  grep -rnE 'KTServerProtocol|sendProtocol_|[A-Za-z](ButtDown|BtnDown|ButtonDown|Clicked|CallBack|Callback)\(' \
    "$1" --include='*.cpp' --include='*.h'
}
if [ "$1" = self ]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  printf 'void f(Layer* l) { l->closeButtDown(nullptr); }\n' >"$dir/a.cpp"
  printf 'void g() { KTServerProtocol::sendProtocol_1a(); }\n' >"$dir/b.cpp"
  [ "$(scan "$dir" | wc -l)" -eq 2 ] || { echo "the scan misses a handler call or a send" >&2; exit 1; }
  exit 0
fi
hits=$(scan "$1")
if [ -n "$hits" ]; then
  echo "walks that send a request or call a handler instead of tapping:" >&2
  echo "$hits" >&2
  exit 1
fi
