#!/bin/sh
# A walk acts as a player does: it sends no request itself and calls no screen's button
# handler or selection (taps reach them through the touch dispatcher); it pushes no screen
# and clears no screen stack by call (screens open and close by their own buttons) and writes
# nothing into the client's state: not its record, not a screen's or a model's fields, not a
# singleton's state, and through no hook made for tests (the embedded answers give the player
# what a walk needs). Given a directory, it passes when none of its sources does any of these;
# given "self", it shows that each is caught.
set -u
scan() {
  # (The bridge's stand-in takes callbacks a walk posts for the channel: "postCallback".)
  grep -rnP 'KTServerProtocol|sendProtocol_|[A-Za-z](ButtDown|BtnDown|ButtonDown|Clicked|CallBack)\(|(?<!pos)[A-Za-z]Callback\(' \
    "$1" --include='*.cpp' --include='*.h'
  grep -rnE 'closeScreenChildrens|removeAllGameLayerChildren' "$1" --include='*.cpp' --include='*.h'
  grep -rnE '(ReturnBaseData::instance\(\)|record\(\)|player\(\)|record)->set[A-Za-z_]*\(' "$1" --include='*.cpp' \
    --include='*.h'
  # The record's JSON: its [] adds what is missing, a writable reference lets a walk change it.
  grep -rnE 'getBaseDataJson\(\) *\[|(^|[^A-Za-z_ ]) *Json::Value *& *[A-Za-z_]+ *= *[^;]*getBaseDataJson' "$1" --include='*.cpp' \
    --include='*.h'
  # Hooks made for tests, and a screen's selection called instead of a tap.
  grep -rnE '[A-Za-z]ForTests\(|->(select|choose|pick)[A-Z][A-Za-z]*\([^)]' "$1" --include='*.cpp' --include='*.h'
  # A screen pushed by its constructor, a field written through a pointer, a singleton's state
  # changed by call.
  grep -rnE '::create[A-Za-z]*\(|addScreenUiChild|addGameLayerChild' "$1" --include='*.cpp' --include='*.h'
  grep -rnE -e '->[A-Za-z_][A-Za-z_0-9]*(\[[^]]*\])* *([-+*/|&]?=[^=]|\+\+|--)' "$1" --include='*.cpp' --include='*.h'
  grep -rnE '(shared|instance|existing|current)\(\)->(set[A-Z][A-Za-z_]*|start|currentStateDone|setTutEnd|postMessage|clear[A-Za-z]*|reset[A-Za-z]*|update[A-Z][A-Za-z]*|add[A-Z][A-Za-z]*|remove[A-Z][A-Za-z]*|push[A-Z][A-Za-z]*|open[A-Z][A-Za-z]*|close[A-Z][A-Za-z]*)\(' \
    "$1" --include='*.cpp' --include='*.h'
  # A writable reference to a singleton's state.
  grep -rnE '(^|[^A-Za-z_ ]) *(Json::Value|auto) *& *[A-Za-z_]+ *= *[^;]*(shared|instance|existing|current)\(\)' "$1" \
    --include='*.cpp' --include='*.h'
}
if [ "$1" = self ]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  printf 'void f(Layer* l) { l->closeButtDown(nullptr); }\n' >"$dir/fault-a.cpp"
  printf 'void g() { KTServerProtocol::sendProtocol_1a(); }\n' >"$dir/fault-b.cpp"
  printf 'void h() { ScreenUI::shared()->closeScreenChildrens(); }\n' >"$dir/fault-c.cpp"
  printf 'void i() { GameLayer::instance()->removeAllGameLayerChildren(); }\n' >"$dir/fault-d.cpp"
  printf 'void j() { ReturnBaseData::instance()->setEnergy(40); }\n' >"$dir/fault-e.cpp"
  printf 'void k(ReturnBaseData* record) { record->setGold(5); }\n' >"$dir/fault-f.cpp"
  printf 'void l() { ReturnBaseData::instance()->getBaseDataJson()["cardListJson"]["7003"] = 1; }\n' >"$dir/fault-g.cpp"
  printf 'void m() { Json::Value& cards = r->getBaseDataJson()["cardListJson"]; cards.clear(); }\n' >"$dir/fault-h.cpp"
  printf 'void n() { Json::Value& all = ReturnBaseData::instance()->getBaseDataJson(); all.clear(); }\n' >"$dir/fault-i.cpp"
  printf 'void o(TutorialManager* tutorial) { tutorial->setTutStateForTests(42); }\n' >"$dir/fault-j.cpp"
  printf 'void p(TrainingLayer* screen) { screen->selectKeltoCard(7001); }\n' >"$dir/fault-k.cpp"
  printf 'void q(ScreenUI* hub) { hub->pushLayer(KTDecomposeLayer::create()); }\n' >"$dir/fault-l.cpp"
  printf 'void r(BagLayer* bag) { bag->lastItemId = 9550; }\n' >"$dir/fault-m.cpp"
  printf 'void s(TrainingLayer* screen) { screen->remainingPoints += 5; }\n' >"$dir/fault-n.cpp"
  printf 'void t() { TutorialManager::shared()->setStateDone(42); }\n' >"$dir/fault-o.cpp"
  printf 'void u() { TMMessageManager::shared()->postMessage(60); }\n' >"$dir/fault-p.cpp"
  printf 'void v() { ReturnPracticeData::shared()->updateTaskList(list); }\n' >"$dir/fault-q.cpp"
  printf 'void w() { Json::Value& doc = ReturnShopData::shared()->vipShopInfo; doc.clear(); }\n' >"$dir/fault-u.cpp"
  printf 'void w2() { auto& model = ReturnTaskData::shared()->missionReward; model = 1; }\n' >"$dir/fault-v.cpp"
  # What a walk may do: read the record and the screens, tap, ask the bridge's stand-in.
  printf 'void w3() { const Json::Value& offers = ReturnShopData::shared()->vipShopInfo; (void)offers; }\n' >"$dir/ok-w.cpp"
  printf 'void x(Walker& w, BagLayer* bag) { w.tap(bag->useButton); int n = bag->itemRows.size(); (void)n; }\n' >"$dir/ok-r.cpp"
  printf 'void y() { host::JavaSide::shared()->postCallback("UserLogOut", ""); }\n' >"$dir/ok-s.cpp"
  printf 'bool z() { return gems()->selectView() == nullptr && a->b == c; }\n' >"$dir/ok-t.cpp"
  found=$(scan "$dir" | cut -d: -f1 | sort -u)
  planted=$(ls "$dir"/fault-*.cpp | sort)
  [ "$found" = "$planted" ] || {
    scan "$dir" >&2
    echo "the scan misses a handler call, a send, a push, a stack clearing, a test hook or a state write," >&2
    echo "or takes what a walk may do for one" >&2
    exit 1
  }
  exit 0
fi
hits=$(scan "$1")
if [ -n "$hits" ]; then
  echo "walks that send a request, call a handler, push or clear screens or write the client's state instead of tapping:" >&2
  echo "$hits" >&2
  exit 1
fi
