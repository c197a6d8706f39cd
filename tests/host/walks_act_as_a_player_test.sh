#!/bin/sh
# A walk acts as a player does: it sends no request itself and calls no screen's button
# handler (taps reach them through the touch dispatcher); it clears no screen stack by call
# (screens close by their own buttons) and writes nothing into the client's record (the
# embedded answers give the player what a walk needs). Given a directory, it passes when
# none of its sources does any of these; given "self", it shows that each is caught.
set -u
scan() {
  grep -rnE 'KTServerProtocol|sendProtocol_|[A-Za-z](ButtDown|BtnDown|ButtonDown|Clicked|CallBack|Callback)\(' \
    "$1" --include='*.cpp' --include='*.h'
  grep -rnE 'closeScreenChildrens|removeAllGameLayerChildren' "$1" --include='*.cpp' --include='*.h'
  grep -rnE '(ReturnBaseData::instance\(\)|record\(\)|player\(\)|record)->set[A-Za-z_]*\(' "$1" --include='*.cpp' \
    --include='*.h'
  # The record's JSON: its [] adds what is missing, a writable reference lets a walk change it.
  grep -rnE 'getBaseDataJson\(\) *\[|(^|[^A-Za-z_ ]) *Json::Value *& *[A-Za-z_]+ *= *[^;]*getBaseDataJson' "$1" --include='*.cpp' \
    --include='*.h'
}
if [ "$1" = self ]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  printf 'void f(Layer* l) { l->closeButtDown(nullptr); }\n' >"$dir/a.cpp"
  printf 'void g() { KTServerProtocol::sendProtocol_1a(); }\n' >"$dir/b.cpp"
  printf 'void h() { ScreenUI::shared()->closeScreenChildrens(); }\n' >"$dir/c.cpp"
  printf 'void i() { GameLayer::instance()->removeAllGameLayerChildren(); }\n' >"$dir/d.cpp"
  printf 'void j() { ReturnBaseData::instance()->setEnergy(40); }\n' >"$dir/e.cpp"
  printf 'void k(ReturnBaseData* record) { record->setGold(5); }\n' >"$dir/f.cpp"
  printf 'void l() { ReturnBaseData::instance()->getBaseDataJson()["cardListJson"]["7003"] = 1; }\n' >"$dir/g.cpp"
  printf 'void m() { Json::Value& cards = r->getBaseDataJson()["cardListJson"]; cards.clear(); }\n' >"$dir/h.cpp"
  printf 'void n() { Json::Value& all = ReturnBaseData::instance()->getBaseDataJson(); all.clear(); }\n' >"$dir/i.cpp"
  [ "$(scan "$dir" | wc -l)" -eq 9 ] || {
    echo "the scan misses a handler call, a send, a stack clearing or a record write" >&2
    exit 1
  }
  exit 0
fi
hits=$(scan "$1")
if [ -n "$hits" ]; then
  echo "walks that send a request, call a handler, clear a screen stack or write the record instead of tapping:" >&2
  echo "$hits" >&2
  exit 1
fi
