// The country war, after the coalition walks and the mail walk (whose notes its message
// adds to): in the coalition hub's details, the member list's vice master has the squad
// viewed ("ct") and a message left ("fm"). The hub's wars button opens the battle
// entrance, whose country-war button asks for the nation map ("5a") and opens it in the
// national phase. The map is dragged to its edges, the own nation's resources are
// collected ("5j"), the rules popup read, and the ally's alliance broken ("5o") and
// proposed again ("5l"); the own nation's detail ("5b") leads to its defence list ("5f"),
// where the player sets the first position's defender ("5g") and, in the normal war's
// mode ("5p"), its first position's defender ("5q", "5r"), whose squad its row's view
// button visits ("en"); another nation's detail declares war on it ("5c"), whose
// strongholds ("5d") open the attack screen, and one is fought ("5e", battle mode 600) to
// the battle result; the nation under attack's battle is watched ("5k"); giving up the attack ("5h") closes every
// country-war screen (293) and ends the national phase. The map opened again is in the normal phase: the nation under
// attack's detail joins its attack on another nation's side ("5s"), a position is fought
// ("5t"), the own nation is given up ("5i"), and the map counts the phase out (293), back
// on the battle entrance. Last, the master hands the duty over, reads the members' notice
// board and leaves the coalition.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionBattleEntranceLayer.h"
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionMainInterfaceLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryAtkSoldiers.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryDefLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryDescription.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryVisitBattleLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryWarKit.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryWarMapLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/KTKitShell.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/answers/BossClock.h"
#include "host/services/answers/CoalitionWorld.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VisitSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr int kOwnNation = 900003;
constexpr int kDeclared = 900001;
constexpr int kUnderAttack = 900004;
constexpr int kAlly = 900005;
constexpr int kStrongholds = 6;
constexpr int kPositions = 5;

std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }
std::string nationName(int id) {
    return kt::json::stringAt(kt::json::member(KTStatic::shared()->table(KTTable::WarBetweenNations), id),
                              "nationName");
}
const Json::Value& warState(Walker& w) { return w.world().features["countrywar"]; }
const Json::Value& nationState(Walker& w, int id) { return warState(w)["nations"][id - 900001]; }
const Json::Value& ownCoalition(Walker& w) { return w.world().features["coalition"]["own"]; }
// The phase line as the server's phase and its end say it is now. The map counts down
// from the second its answer gave, so it may trail the server's clock by less than one
// tick: the second before the server's is taken when that is what the line shows.
std::string phaseLineOnServer(Walker& w, const std::string& shown) {
    const Json::Value& state = w.world().features["countrywar"];
    const int left = std::max(state["phaseEnds"].asInt() - kt::services::bossServerNow(), 0);
    const std::string phase = tip(state["phase"].asInt() == 1 ? 51127 : 51126);
    const std::string trailing = phase + TMStringFromSecondsClockStyle(static_cast<unsigned>(left + 1));
    return shown == trailing ? trailing : phase + TMStringFromSecondsClockStyle(static_cast<unsigned>(left));
}
std::string holderText(const Json::Value& n) {
    return n["name"].asString().empty() ? tip(51080) : "[" + n["server"].asString() + "]" + n["name"].asString();
}

engine::Size window() { return KTKitShell::current()->winSize(); }

// A countdown label of the map's right after it opened: its first tick, at once, took a
// second off what the answer gave; none below one second.
std::string openingCountdown(const std::string& before, int seconds) {
    return seconds >= 1 ? before + kt::countrywar::clock(seconds - 1) : "none";
}
std::string shownOrNone(const engine::Node* label) {
    for (const engine::Node* n = label; n; n = n->getParent())
        if (!n->isVisible()) return "none";
    return label ? Walker::textOf(label) : "none";
}

const engine::Node* inRow(engine::Node* row, const std::string& name) {
    return row ? Walker::byName(row, name) : nullptr;
}
// What a row's label shows, "none" for a row or label that is not there.
std::string shownIn(engine::Node* row, const std::string& name) { return shownOrNone(inRow(row, name)); }

// The faces a row shows against the hero ids of its answer (none for an id 0).
void expectFaces(Walker& w, engine::Node* row, const std::vector<int>& heroes, const std::string& what) {
    for (size_t j = 0; j <= heroes.size(); ++j) {
        auto* face = dynamic_cast<PageOfCard*>(row ? Walker::byName(row, "face" + std::to_string(j)) : nullptr);
        w.expect(what + "hero " + std::to_string(j + 1), face ? face->shownTypeId : 0,
                 j < heroes.size() ? heroes[j] : 0);
    }
}

std::vector<int> heroIds(Built& b) {
    std::vector<int> ids(static_cast<size_t>(std::max(b.i32(), 0)));
    for (int& id : ids) id = b.i32();
    return ids;
}

// The nations the map took from its answer ("5a") against that answer as built: each one's
// holder, attack, alliance and defence countdown, then the war's target and phase, the
// collection's and the effect's countdowns and the phase line, as the map shows them right
// after it opened.
void expectMapTaken(Walker& w, CountryWarMapLayer* shown) {
    ReturnCountryWarData* war = ReturnCountryWarData::shared();
    Built map = w.built("5a");
    const int n = map.i32();
    w.expect("the nations the map took", kt::json::size(war->mapBaseJson), n);
    for (int i = 0; i < n && i < kt::json::size(war->mapBaseJson); ++i) {
        const Json::Value& e = kt::json::element(war->mapBaseJson, i);
        map.skip(1);
        const std::string nation = map.str();
        const std::string what = "nation " + nation + "'s ";
        w.expect("the nation " + std::to_string(i + 1) + " on the map", kt::json::stringAt(e, "countryId"), nation);
        w.expect(what + "server", kt::json::stringAt(e, "severId"), map.str());
        w.expect(what + "coalition", kt::json::intAt(e, "coalitionId"), map.i32());
        w.expect(what + "coalition's name", kt::json::stringAt(e, "coalitionName"), map.str());
        w.expect(what + "attack", kt::json::intAt(e, "isAtk"), map.i32());
        const int defence = map.i32();
        engine::Node* countdown = Walker::byName(shown, "defence" + nation);
        w.expect(what + "defence countdown", shownOrNone(countdown ? Walker::byName(countdown, "time") : nullptr),
                 openingCountdown(tip(51085), defence));
        w.expect(what + "alliance", kt::json::intAt(e, "isMyFriend"), map.i32());
    }
    const std::string target = map.str();
    w.expect("the war's target", war->warTargetCountryId, target.empty() ? 0 : std::stoi(target));
    const int collect = map.i32();
    // The collect countdown shows beside the collect button of a holder's officer; without
    // it the client keeps the seconds as read.
    if (engine::Node* label = Walker::byName(shown, "collectTime")) {
        w.expect("the collect countdown on the map", shownOrNone(label), openingCountdown("", collect));
    } else {
        w.expect("the collect countdown taken", war->collectSecondsLeft, collect);
    }
    map.skip(1);
    const int effect = map.i32();
    const int effectSeconds = map.i32();
    std::string effectLine = "none";
    if (effect > 0 && effectSeconds >= 1) {
        const Json::Value r = ReturnCountryWarData::getCountryDatafromItemIndex(effect);
        const Json::Value& values = kt::json::member(r, "itemEffectValue");
        const int second = kt::json::toInt(kt::json::element(values, 1));
        effectLine = openingCountdown(
            TMStringFromFormat(kt::json::stringAt(r, "itemEffectDes"),
                               {std::to_string(second != 0 ? second : kt::json::toInt(kt::json::element(values, 0)))}),
            effectSeconds);
    }
    w.expect("the effect line", shownOrNone(Walker::byName(shown, "effectLine")), effectLine);
    map.skip(1);
    const int phase = map.i32();
    w.expect("the war's phase", war->warPhase, phase);
    w.expectShows(shown->phaseLine, "the phase line as the map opened",
                  tip(phase == 1 ? 51127 : 51126) + kt::countrywar::clock(map.i32()));
}

// The hub's wars button, then the entrance's country-war button.
CountryWarMapLayer* openMap(Walker& w) {
    KTCoalitionBattleEntranceLayer* entrance = nullptr;
    w.until("the battle entrance", [&] { return (entrance = onTop<KTCoalitionBattleEntranceLayer>()) != nullptr; });
    w.frames(2);
    w.tap(w.need("the country-war button", [entrance] { return Walker::byName(entrance, "countryWar"); }));
    CountryWarMapLayer* map = nullptr;
    w.until("the country-war map (\"5a\")", [&] { return idle() && (map = onTop<CountryWarMapLayer>()) != nullptr; });
    w.frames(2);
    expectMapTaken(w, map);
    for (int id = 900001; id <= 900007; ++id)
        w.expectShows(Walker::byName(map, "holder" + std::to_string(id)), "the holder of " + nationName(id),
                      holderText(nationState(w, id)));
    return map;
}

// The map's edges against the window's after a drag far in one direction and the slide.
void dragToEdge(Walker& w, CountryWarMapLayer* map, engine::Vec2 by, const std::string& edge) {
    const engine::Size win = window();
    const engine::Vec2 from(win.width / 2, win.height / 2);
    w.drag(from, from + by, true);
    w.frames(20);
    const engine::Vec2 c = map->picture->getPosition();
    const engine::Size s = map->picture->getContentSize();
    const float left = c.x - s.width / 2, right = win.width - (c.x + s.width / 2);
    const float bottom = c.y - s.height / 2, top = win.height - (c.y + s.height / 2);
    const float gap = edge == "left" ? left : edge == "right" ? right : edge == "bottom" ? bottom : top;
    w.expect("the map past the window's " + edge + " edge", static_cast<int64_t>(std::lround(gap)), -5);
    w.say("dragged to its " + edge + " edge, the map slides back to overlap it by 5 points");
}

// Drags the map until the nation's button stands well inside the window, then taps it and
// waits for its detail ("5b").
CountryDescription* openDetail(Walker& w, CountryWarMapLayer* map, int nation) {
    const engine::Size win = window();
    engine::Node* button = Walker::byName(map, "nation" + std::to_string(nation));
    if (!button) w.fail(kExitStepMissed, "the nation " + std::to_string(nation) + " on the map");
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 at = button->convertToWorldSpace(
            engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        const bool inside = at.x > 60 && at.x < win.width - 60 && at.y > 110 && at.y < win.height - 110;
        if (inside) break;
        const engine::Vec2 centre(win.width / 2, win.height / 2);
        w.drag(centre, centre + (centre - at), true);
        w.frames(20);
    }
    const uint64_t details = w.repliesRead("5b");
    w.tap(button);
    // The detail the client took opens as it is read; one it refused opens nothing.
    w.untilRead("the detail's answer (\"5b\")", "5b", details);
    w.expect("the screen the detail opens", onPopups<CountryDescription>() ? "the nation's detail" : "none",
             w.built("5b").status() == 0 ? "the nation's detail" : "none");
    CountryDescription* detail = nullptr;
    w.until("the detail of " + std::to_string(nation) + " (\"5b\")",
            [&] { return idle() && (detail = onPopups<CountryDescription>()) != nullptr; });
    w.frames(30);
    const Json::Value& n = nationState(w, nation);
    const bool held = n["coalition"].asInt() != 0 && !n["server"].asString().empty() && !n["name"].asString().empty();
    w.expectShows(detail->holderLabel, "the holder of " + nationName(nation),
                  tip(51076) + (held ? "[" + n["server"].asString() + "]" + n["name"].asString() : tip(51089)));
    // The holder's resources less the safe part, as the detail's answer gave them; the rest of
    // it (the holder, the coalitions engaged) is what the detail's buttons go by.
    Built answer = w.built("5b");
    const Json::Value& taken = ReturnCountryWarData::shared()->countryJson;
    const std::string of = "the detail of " + nationName(nation) + ": ";
    w.expect(of + "the holder's server", kt::json::stringAt(taken, "severId"), answer.str());
    w.expect(of + "the holder", kt::json::intAt(taken, "coalitionId"), answer.i32());
    w.expect(of + "the holder's name", kt::json::stringAt(taken, "coalitionName"), answer.str());
    const int resources = answer.i32();
    const int safe = answer.i32();
    w.expectShows(detail->resourceLabel, "the resources of " + nationName(nation),
                  tip(51077) + (held ? std::to_string(resources - safe) : tip(51089)));
    const Json::Value& engaged = ReturnCountryWarData::shared()->countryCoalitionJson;
    const int engagedCount = answer.i32();
    w.expect(of + "the coalitions engaged", kt::json::size(engaged), engagedCount);
    for (int i = 0; i < engagedCount && i < kt::json::size(engaged); ++i) {
        answer.skip(1);
        const Json::Value& e = kt::json::element(engaged, i);
        w.expect(of + "engaged " + std::to_string(i + 1) + "'s server", kt::json::stringAt(e, "severId"), answer.str());
        w.expect(of + "engaged " + std::to_string(i + 1), kt::json::intAt(e, "coalitionId"), answer.i32());
    }
    return detail;
}

// Every position of the defence list against the defenders the server keeps for that war
// ("defenders" or "normalDefenders"): the member's name and level, or "Empty".
void expectDefenceRows(Walker& w, CountryDefLayer* def, const char* kept, const std::string& when) {
    const Json::Value& members = ownCoalition(w)["members"];
    for (int pos = 0;; ++pos) {
        engine::Node* row = Walker::byName(def->list, "row" + std::to_string(pos));
        if (!row) break;
        const Json::Value* member = nullptr;
        for (const Json::Value& d : warState(w)[kept]) {
            if (d["pos"].asInt() != pos) continue;
            for (const Json::Value& m : members)
                if (m["id"].asInt() == d["id"].asInt()) member = &m;
        }
        const std::string what = when + ": position " + std::to_string(pos + 1) + "'s defender";
        w.expectShows(Walker::byName(row, "name"), what, member ? (*member)["name"].asString() : "Empty");
        engine::Node* level = Walker::byName(row, "level");
        w.expect(what + "'s level", level ? Walker::textOf(level) : std::string(),
                 member ? "Lv: " + std::to_string((*member)["level"].asInt()) : std::string());
    }
}

// The national war's candidates against the coalition's members on the server, in its
// order: the name among the row's words, the level and a face for each hero.
void expectCandidates(Walker& w, CountrySetDefPosLayer* choose, const std::string& when) {
    const Json::Value& members = ownCoalition(w)["members"];
    w.expect(when + ": the candidates", kt::json::size(choose->candidates), static_cast<int64_t>(members.size()));
    for (Json::ArrayIndex i = 0; i < members.size(); ++i) {
        const Json::Value& m = members[i];
        engine::Node* row = Walker::byName(choose->list, "candidate" + std::to_string(i));
        if (!row) w.fail(kExitStepMissed, when + ": candidate " + std::to_string(i + 1));
        const std::string what = when + ": candidate " + std::to_string(i + 1) + "'s ";
        // Its duty in brackets, its name, then the position it defends on the server.
        int pos = -1;
        for (const Json::Value& d : warState(w)["defenders"])
            if (d["id"].asInt() == m["id"].asInt()) pos = d["pos"].asInt();
        const int duty = m["duty"].asInt();
        w.expectShows(Walker::byName(row, "text"), what + "line",
                      "\xEF\xBC\x88" + (duty >= 1 && duty <= 5 ? tip(51244 + duty) : std::string()) + "\xEF\xBC\x89" +
                          m["name"].asString() + " " + kt::countrywar::positionText(pos));
        w.expectShows(Walker::byName(row, "level"), what + "level", std::to_string(m["level"].asInt()));
        // Its confirm button names the member to the request it sends.
        engine::Node* confirmButton = Walker::byName(row, "confirm");
        w.expect(what + "id", confirmButton ? confirmButton->getTag() : 0, m["id"].asInt());
        const Json::ArrayIndex heroes = m["heros"].size();
        for (Json::ArrayIndex h = 0; h <= heroes; ++h) {
            auto* face = dynamic_cast<PageOfCard*>(Walker::byName(row, "face" + std::to_string(h)));
            w.expect(what + "hero " + std::to_string(h + 1), face ? face->shownTypeId : 0,
                     h < heroes ? m["heros"][h].asInt() : 0);
        }
    }
}

// The normal war's defence rows against its list ("5p") as built: each defended position's
// member, the nation it defends for and its level; the rest "Empty".
void expectNormalDefenceRows(Walker& w, CountryDefLayer* def, const std::string& when) {
    Built list = w.built("5p");
    const int n = list.i32();
    w.expect(when + ": the defenders taken", kt::json::size(ReturnCountryWarData::shared()->normalWarDefJson), n);
    for (int i = 0; i < n; ++i) {
        list.skip(1);
        const int pos = list.i32();
        const int nation = list.i32();
        list.str();  // the server, which only the row's view button sends
        const int id = list.i32();
        const std::string name = list.str();
        const int level = list.i32();
        engine::Node* row = Walker::byName(def->list, "row" + std::to_string(pos));
        const std::string what = when + ": position " + std::to_string(pos + 1) + "'s defender";
        w.expect(what, shownIn(row, "name"), id != 0 ? name : "Empty");
        if (id != 0)
            w.expect(what + "'s nation", shownIn(row, "nation"),
                     ReturnCountryWarData::getCountryNameOneFontWithId(nation));
        w.expect(what + "'s level", shownOrNone(inRow(row, "level")),
                 level != 0 ? "Lv: " + std::to_string(level) : std::string("none"));
    }
}

// The normal war's candidates against their list ("5q") as built, every row: the nation
// and duty, the name and the position the member defends on the server, the level and the
// heroes.
void expectNormalCandidates(Walker& w, CountrySetDefPosLayer* choose, const std::string& when) {
    Built list = w.built("5q");
    const int n = list.i32();
    w.expect(when + ": the candidates", kt::json::size(choose->candidates), n);
    for (int i = 0; i < n; ++i) {
        engine::Node* row = Walker::byName(choose->list, "candidate" + std::to_string(i));
        const std::string what = when + ": candidate " + std::to_string(i + 1) + "'s ";
        list.skip(1);
        const int nation = list.i32();
        const std::string server = list.str();
        const int id = list.i32();
        const std::string name = list.str();
        const int level = list.i32();
        const std::vector<int> heroes = heroIds(list);
        const int duty = list.i32();
        int pos = -1;
        if (server == kt::services::coalition::kOwnServer)
            for (const Json::Value& d : warState(w)["normalDefenders"])
                if (d["id"].asInt() == id) pos = d["pos"].asInt();
        w.expect(what + "line", shownIn(row, "text"),
                 ReturnCountryWarData::getCountryNameOneFontWithId(nation) + "\xEF\xBC\x88" +
                     (duty >= 1 && duty <= 5 ? tip(51244 + duty) : std::string()) + "\xEF\xBC\x89" + name + " " +
                     kt::countrywar::positionText(pos));
        w.expect(what + "level", shownIn(row, "level"), std::to_string(level));
        expectFaces(w, row, heroes, what);
    }
}

// The normal war's defence: the mode's button lists its positions ("5p"); a position's
// change button lists the coalition's members ("5q") and the first is set there ("5r").
void setNormalDefender(Walker& w, CountryDefLayer* def) {
    w.tap(def->normalBtn);
    w.until("the normal war's defence (\"5p\")", [def] { return idle() && def->mode == 1 && def->list; });
    w.frames(2);
    expectDefenceRows(w, def, "normalDefenders", "the normal war's defence");
    w.expect("the normal war's defenders taken", kt::json::size(ReturnCountryWarData::shared()->normalWarDefJson),
             static_cast<int64_t>(warState(w)["normalDefenders"].size()));
    expectNormalDefenceRows(w, def, "the normal war's defence");
    w.tap(Walker::byName(Walker::byName(def->list, "row0"), "change"));
    CountrySetDefPosLayer* choose = nullptr;
    w.until("the normal war's candidates (\"5q\")",
            [&] { return idle() && (choose = onTop<CountrySetDefPosLayer>()) != nullptr; });
    w.frames(2);
    const Json::Value& members = ownCoalition(w)["members"];
    w.expect("the normal war's candidates", kt::json::size(choose->candidates), static_cast<int64_t>(members.size()));
    expectNormalCandidates(w, choose, "the normal war's candidates");
    engine::Node* first = Walker::byName(choose->list, "candidate0");
    // The first candidate's confirm names it to the server ("5r"): the server keeps the
    // coalition's first member there, or refuses a member it does not know.
    const uint64_t settings = w.repliesRead("5r");
    w.tap(Walker::byName(first, "confirm"));
    w.untilRead("the normal war's defender's answer (\"5r\")", "5r", settings);
    const Json::Value& kept = warState(w)["normalDefenders"];
    w.expect("the normal war's defenders on the server", static_cast<int64_t>(kept.size()), 1);
    w.expect("the normal war's defender", kept[0]["id"].asInt(), members[0]["id"].asInt());
    w.until("the normal war's defender set (\"5r\", \"5p\")",
            [&] { return idle() && !onTop<CountrySetDefPosLayer>(); });
    w.frames(2);
    expectDefenceRows(w, def, "normalDefenders", "the normal war's defence after the choice");
    expectNormalDefenceRows(w, def, "the normal war's defence after the choice");
    w.expect("the normal war's defenders taken after the choice",
             kt::json::size(ReturnCountryWarData::shared()->normalWarDefJson), static_cast<int64_t>(kept.size()));
    // The position's view button visits the squad of the defender its row holds ("en").
    const uint64_t visits = w.repliesRead("en");
    w.tap(Walker::byName(Walker::byName(def->list, "row0"), "view"));
    w.untilRead("the normal war's defender's squad's answer (\"en\")", "en", visits);
    expectVisitedSquad(w, "en", kept[0]["id"].asInt(), "the normal war's defender's squad");
    w.say("the normal war's defence (\"5p\"): position 1 set (\"5q\", \"5r\") to " +
          Walker::textOf(Walker::byName(Walker::byName(def->list, "row0"), "name")));
    w.tap(def->nationalBtn);
    w.until("the national war's defence again (\"5f\")", [def] { return idle() && def->mode == 0 && def->list; });
    w.frames(2);
    expectDefenceRows(w, def, "defenders", "the national war's defence again");
    // Its candidates are that answer's members.
    w.tap(Walker::byName(Walker::byName(def->list, "row0"), "change"));
    w.until("the national war's candidates again",
            [&] { return (choose = onTop<CountrySetDefPosLayer>()) != nullptr; });
    w.frames(2);
    expectCandidates(w, choose, "the national war's candidates again");
    w.tap(choose->closeBtn);
    w.until("the defence list again", [def] { return onTop<CountryDefLayer>() == def; });
}

bool battleOpen() {
    KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::existing();
    KeltoWarsResultLayer* result = KeltoWarsResultLayer::existing();
    return (player && player->getParent()) || (result && result->getParent());
}

std::string attackClock(int seconds) {
    return seconds - 1 > 0 ? tip(51392) + ":  " + kt::countrywar::clock(seconds - 1) : tip(51392) + ": --:--:--";
}

// The strongholds the attack screen took from the last list ("5d") as built, each row's
// defender, level, heroes and taker, and the attack's countdown as the list's reading left it
// (`clockNow`: checked only right after the read, before the screen's next tick).
void expectStrongholdsShown(Walker& w, CountryAtkSoldiers* atk, const std::string& when, bool clockNow) {
    Built list = w.built("5d");
    const int n = list.i32();
    w.expect(when + ": the strongholds taken", kt::json::size(ReturnCountryWarData::shared()->atkSoldiersJson), n);
    w.expect(when + ": the strongholds listed", static_cast<int64_t>(atk->rows.size()), n);
    for (int i = 0; i < n; ++i) {
        engine::Node* row = i < static_cast<int>(atk->rows.size()) ? atk->rows[static_cast<size_t>(i)] : nullptr;
        const std::string what = when + ": stronghold " + std::to_string(i + 1) + "'s ";
        list.skip(1);
        w.expect(what + "defender", shownIn(row, "name"), list.str());
        w.expect(what + "level", shownIn(row, "level"), "LV: " + std::to_string(list.i32()));
        expectFaces(w, row, heroIds(list), what);
    }
    const int names = list.i32();
    for (int i = 0; i < names; ++i) {
        const std::string taker = list.str();
        if (i < static_cast<int>(atk->rows.size()))
            w.expect(when + ": the taker of stronghold " + std::to_string(i + 1),
                     shownIn(atk->rows[static_cast<size_t>(i)], "taker"), taker.empty() ? "none" : taker);
    }
    const int seconds = list.i32();
    if (clockNow) w.expectShows(atk->timeLabel, when + ": the attack's countdown", attackClock(seconds));
}

// The positions of the helped attack ("5s") as built: who holds which and for which nation,
// and each position's defender, nation, level and heroes.
void expectPositionsShown(Walker& w, CountryAtkSoldiers* atk, const std::string& when, bool clockNow) {
    ReturnCountryWarData* war = ReturnCountryWarData::shared();
    Built list = w.built("5s");
    const int seconds = list.i32();
    if (clockNow) w.expectShows(atk->timeLabel, when + ": the attack's countdown", attackClock(seconds));
    auto row = [&](int pos) -> engine::Node* {
        return pos >= 0 && pos < static_cast<int>(atk->rows.size()) ? atk->rows[static_cast<size_t>(pos)] : nullptr;
    };
    const int held = list.i32();
    w.expect(when + ": the positions held taken", kt::json::size(war->normalAtkOccupyJson), held);
    for (int i = 0; i < held; ++i) {
        list.skip(1);
        const int pos = list.i32();
        const int side = list.i32();
        const std::string what = when + ": position " + std::to_string(pos + 1) + "'s taker";
        w.expect(what, shownIn(row(pos), "taker"), list.str());
        w.expect(what + "'s nation", shownIn(row(pos), "takerNation"),
                 ReturnCountryWarData::getCountryNameOneFontWithId(side));
    }
    const int n = list.i32();
    w.expect(when + ": the positions' defenders taken", kt::json::size(war->normalAtkSoldiersJson), n);
    for (int i = 0; i < n; ++i) {
        list.skip(1);
        const int pos = list.i32();
        engine::Node* r = row(pos);
        const std::string what = when + ": position " + std::to_string(pos + 1) + "'s ";
        w.expect(what + "nation", shownIn(r, "nation"), ReturnCountryWarData::getCountryNameOneFontWithId(list.i32()));
        w.expect(what + "defender", shownIn(r, "name"), list.str());
        w.expect(what + "level", shownIn(r, "level"), "LV: " + std::to_string(list.i32()));
        expectFaces(w, r, heroIds(list), what);
    }
}

// Taps a position's fight button; the fight the player plays and the personal resources
// the win pays, against the fight's answer as built; the list asked again as it is read;
// then the fight to its result (mode 600) and back.
void fightPlace(Walker& w, CountryAtkSoldiers* atk, int place, const std::string& code, const std::string& side) {
    const std::string listCode = code == "5e" ? "5d" : "5s";
    const uint64_t fights = w.repliesRead(code);
    const uint64_t lists = w.repliesRead(listCode);
    w.tap(Walker::byName(atk->rows[static_cast<size_t>(place)], "fight"));
    const std::string what = "the fight at place " + std::to_string(place + 1);
    expectAnsweredFightAsBuilt(w, code, fights, 1, what);
    Built fought = w.built(code);
    if (fought.i32() == 1) {
        skipRecord(w, fought);
        w.expect(what + ": the personal resources",
                 kt::json::intAt(ReturnCoalitionData::shared()->selfInfo, "personalRes"), fought.i32());
    }
    w.untilRead("the list asked again (\"" + listCode + "\")", listCode, lists);
    if (code == "5e") {
        expectStrongholdsShown(w, atk, "the list asked again", true);
    } else {
        expectPositionsShown(w, atk, "the list asked again", true);
    }
    KeltoWarsResultLayer* result = nullptr;
    w.until(
        "the fight's result (\"" + code + "\")",
        [&] {
            result = KeltoWarsResultLayer::existing();
            return result && result->getParent();
        },
        120);
    w.expect("the battle mode of the fight", GameLayer::instance()->battleMode, CountryAtkSoldiers::kBattleMode);
    const bool won = ReturnWarsProcessData::shared()->isLastFightWin();
    w.say("place " + std::to_string(place + 1) + " fought (\"" + code + "\") on " + side +
          "'s side: the result screen (mode 600) " + (won ? "shows it won" : "shows it lost"));
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    w.until("the attack screen again", [] { return idle() && !battleOpen() && onTop<CountryAtkSoldiers>(); });
    w.frames(2);
}

// Held out of more than half of the places.
void expectProgress(Walker& w, CountryAtkSoldiers* atk, const Json::Value& attack, int places) {
    const int held = static_cast<int>(attack["held"].size());
    w.expectShows(atk->progressLabel, "the attack's progress",
                  tip(51325) + ": " + std::to_string(held) + "/" + std::to_string(places / 2 + 1));
}

void walkCountryWar(Walker& w) {
    ReturnCountryWarData* war = ReturnCountryWarData::shared();
    KTCoalitionMainInterfaceLayer* hall = openHub(w);
    expectRecordShown(w, hall);
    viewSquadAndLeaveMessage(w, hall);
    // The member list the details showed holds each duty's members as the coalition on the
    // server has them, none twice.
    const Json::Value& slots = ReturnCoalitionData::shared()->memberSlots;
    for (int duty = kDutyMember; duty <= kDutyMaster; ++duty) {
        int64_t onServer = 0;
        for (const Json::Value& m : ownCoalition(w)["members"]) onServer += m["duty"].asInt() == duty ? 1 : 0;
        w.expect("the member list's members of duty " + std::to_string(duty),
                 kt::json::size(kt::json::element(slots, duty)), onServer);
    }
    w.tap(hall->warsButton);
    CountryWarMapLayer* map = openMap(w);
    const Json::Value& state = warState(w);
    w.say("the battle entrance's country-war button opens the map (\"5a\"): " + Walker::textOf(map->phaseLine));
    w.expectSoon(
        "the phase line", [&] { return Walker::textOf(map->phaseLine); },
        [&] { return phaseLineOnServer(w, Walker::textOf(map->phaseLine)); });
    w.expect("the own nation", war->ownCountryId, kOwnNation);
    w.say("the seven nations show their holders; " + nationName(kOwnNation) + " is the coalition's own");
    const engine::Size win = window();
    dragToEdge(w, map, engine::Vec2(-4 * win.width, 0), "right");
    dragToEdge(w, map, engine::Vec2(4 * win.width, 0), "left");
    dragToEdge(w, map, engine::Vec2(0, -2 * win.height), "top");

    // The own nation's resources collected ("5j"): the coalition's total grows and the
    // collect countdown starts over.
    if (!map->recBtn) w.fail(kExitStepMissed, "the collect button of a holding coalition");
    const int stock = ownCoalition(w)["total"].asInt();
    const size_t said = toasts(w).size();
    const uint64_t collections = w.repliesRead("5j");
    w.tap(map->recBtn);
    // The countdown the client took, as it is read: a label a second off can meet the
    // server's clock later.
    w.untilRead("the collection's answer (\"5j\")", "5j", collections);
    {
        Built collected = w.built("5j");
        collected.skip(2);  // the amount and the total, checked below
        w.expect("the protected resources after the collection",
                 kt::json::intAt(ReturnCoalitionData::shared()->coalitionInfo, "factionProtectRes"), collected.i32());
        w.expect("the collect countdown taken", ReturnCountryWarData::shared()->collectSecondsLeft, collected.i32());
    }
    w.until("the collection (\"5j\")", [&] { return idle() && toasts(w).size() > said; });
    w.expect("the collection's tip", toasts(w).back(),
             TMStringFromFormat(tip(51122), {std::to_string(ownCoalition(w)["total"].asInt() - stock)}));
    w.expect("the coalition's resources after the collection",
             kt::json::intAt(ReturnCoalitionData::shared()->coalitionInfo, "factionTotalRes"),
             ownCoalition(w)["total"].asInt());
    w.expectSoon(
        "the collect countdown", [&] { return Walker::textOf(Walker::byName(map, "collectTime")); },
        [&] {
            const int left = std::max(warState(w)["collectAt"].asInt() - kt::services::bossServerNow(), 0);
            return TMStringFromSecondsClockStyle(static_cast<unsigned>(left));
        });
    w.say("the collect button (\"5j\") brings in " + std::to_string(ownCoalition(w)["total"].asInt() - stock) +
          " resources (" + std::to_string(stock) + " -> " + std::to_string(ownCoalition(w)["total"].asInt()) +
          "); the next collection in " + Walker::textOf(Walker::byName(map, "collectTime")));

    // The rules popup: the rules, then one row for each of the server's nations.
    w.tap(Walker::byName(map, "rules"));
    CountryWarReadMe* rules = nullptr;
    w.until("the rules popup", [&] { return (rules = onPopups<CountryWarReadMe>()) != nullptr; });
    int rows = 0;
    while (Walker::byName(rules, "row" + std::to_string(rows))) ++rows;
    w.expect("the nations in the rules", rows, static_cast<int64_t>(warState(w)["nations"].size()));
    w.say("the rules popup lists the rules and a row for each of the " + std::to_string(rows) + " nations");
    w.frames(30);
    w.tapAt(engine::Vec2(5, 5));
    w.until("the rules popup to close", [] { return onPopups<CountryWarReadMe>() == nullptr; });

    // The ally's alliance broken ("5o", every country-war screen closes), then proposed
    // again ("5l").
    CountryDescription* detail = openDetail(w, map, kAlly);
    w.tap(w.need("the disband button", [detail] { return Walker::byName(detail, "disband"); }));
    confirm(w, "disband");
    w.until("the entrance again (\"5o\")", [] { return idle() && onTop<KTCoalitionBattleEntranceLayer>() != nullptr; });
    w.expect("the alliance on the server", nationState(w, kAlly)["ally"].asInt(), 0);
    w.say("the alliance with " + nationName(kAlly) + " is broken (\"5o\"): every country-war screen closes");
    map = openMap(w);
    w.expect("the alliance the map knows", war->isMyFriendWitnId(kAlly), nationState(w, kAlly)["ally"].asInt() != 0);
    detail = openDetail(w, map, kAlly);
    w.tap(w.need("the group button", [detail] { return Walker::byName(detail, "group"); }));
    const size_t shown = toasts(w).size();
    confirm(w, "group");
    w.until("the proposal's answer (\"5l\")", [&] { return idle() && toasts(w).size() > shown; });
    w.expect("the proposal's tip", toasts(w).back(), tip(51140));
    w.say("an alliance is proposed to " + nationName(kAlly) + " again (\"5l\"): \"" + toasts(w).back() + "\"");

    // The own nation: its defence list and a defender set.
    detail = openDetail(w, map, kOwnNation);
    if (!detail->defenceBtn) w.fail(kExitStepMissed, "the own nation's defence button");
    w.say("the own nation's detail (\"5b\") offers its defence");
    w.tap(detail->defenceBtn);
    CountryDefLayer* def = nullptr;
    w.until("the defence list (\"5f\")",
            [&] { return idle() && (def = onTop<CountryDefLayer>()) != nullptr && def->list != nullptr; });
    w.frames(2);
    expectDefenceRows(w, def, "defenders", "the national war's defence before the choice");
    w.tap(Walker::byName(Walker::byName(def->list, "row0"), "change"));
    CountrySetDefPosLayer* choose = nullptr;
    w.until("the choosing screen", [&] { return (choose = onTop<CountrySetDefPosLayer>()) != nullptr; });
    w.frames(2);
    expectCandidates(w, choose, "the national war's candidates");
    const std::string me = kt::json::stringAt(kt::json::element(choose->candidates, 0), "name");
    w.tap(Walker::byName(Walker::byName(choose->list, "candidate0"), "confirm"));
    w.until("the defender set (\"5g\")", [&] { return idle() && !onTop<CountrySetDefPosLayer>(); });
    w.frames(2);
    const Json::Value& defenders = state["defenders"];
    w.expect("the defenders the server keeps", static_cast<int64_t>(defenders.size()), 1);
    w.expect("the position defended", defenders[0]["pos"].asInt(), 0);
    w.expectShows(Walker::byName(Walker::byName(def->list, "row0"), "name"), "the first position's defender", me);
    w.say("position 1's defender set (\"5g\"): " + me);
    expectDefenceRows(w, def, "defenders", "the national war's defence");
    // Asked again, the choice lists the members as the defender's answer gave them.
    w.tap(Walker::byName(Walker::byName(def->list, "row0"), "change"));
    w.until("the choosing screen again", [&] { return (choose = onTop<CountrySetDefPosLayer>()) != nullptr; });
    w.frames(2);
    expectCandidates(w, choose, "the national war's candidates after the choice");
    w.tap(choose->closeBtn);
    w.until("the defence list again", [def] { return onTop<CountryDefLayer>() == def; });
    // The position's view button shows the squad of the defender the server keeps there.
    const uint64_t squads = w.repliesRead("ct");
    w.tap(Walker::byName(Walker::byName(def->list, "row0"), "view"));
    w.untilRead("the defender's squad's answer (\"ct\")", "ct", squads);
    // A squad the client took opens its view at once; one it refused opens none.
    expectVisitedSquad(w, "ct", defenders[0]["id"].asInt(), "the defender's squad");
    expectSquadViewed(w, defenders[0]["id"].asInt());
    setNormalDefender(w, def);
    w.tap(def->closeBtn);
    w.until("the map again", [] { return onTop<CountryWarMapLayer>() != nullptr; });

    // Another nation: war declared, its strongholds, one fought.
    detail = openDetail(w, map, kDeclared);
    if (!detail->attackBtn) w.fail(kExitStepMissed, "the attack button of " + nationName(kDeclared));
    const int before = ownCoalition(w)["total"].asInt();
    const uint64_t declarations = w.repliesRead("5c");
    uint64_t lists = w.repliesRead("5d");
    w.tap(detail->attackBtn);
    confirm(w, "atkCountry");
    w.untilRead("the declaration's answer (\"5c\")", "5c", declarations);
    {
        Built declared = w.built("5c");
        declared.skip(1);  // the total, checked below against the coalition on the server
        w.expect("the protected resources after the declaration",
                 kt::json::intAt(ReturnCoalitionData::shared()->coalitionInfo, "factionProtectRes"), declared.i32());
    }
    // The strongholds the client took open their screen as they are read; a list it refused
    // opens none.
    w.untilRead("the strongholds' answer (\"5d\")", "5d", lists);
    w.frames(2);
    w.expect("the screen the strongholds open", onTop<CountryAtkSoldiers>() ? "the attack screen" : "none",
             w.built("5d").status() == 0 ? "the attack screen" : "none");
    CountryAtkSoldiers* atk = nullptr;
    w.until("the attack screen (\"5c\", \"5d\")",
            [&] { return idle() && (atk = onTop<CountryAtkSoldiers>()) != nullptr; });
    w.frames(2);
    w.expect("the war target", war->warTargetCountryId, state["target"].asInt());
    w.expect("the declaration's price", before - ownCoalition(w)["total"].asInt(),
             kt::json::intAt(KTStatic::shared()->getConfigJson("WarBetweenNations"), "CombatConsumption"));
    w.expect("the coalition's resources after the declaration",
             kt::json::intAt(ReturnCoalitionData::shared()->coalitionInfo, "factionTotalRes"),
             ownCoalition(w)["total"].asInt());
    expectStrongholdsShown(w, atk, "the declared war's strongholds", true);
    expectProgress(w, atk, state["attacks"][std::to_string(kDeclared)], kStrongholds);
    w.say("war on " + nationName(kDeclared) + " (\"5c\"): its six strongholds (\"5d\"), " +
          Walker::textOf(atk->progressLabel));
    fightPlace(w, atk, 0, "5e", nationName(kOwnNation));
    atk = onTop<CountryAtkSoldiers>();
    expectStrongholdsShown(w, atk, "the list asked again", false);
    expectProgress(w, atk, state["attacks"][std::to_string(kDeclared)], kStrongholds);
    w.expectShows(Walker::byName(atk->rows[0], "taker"), "the taker of stronghold 1",
                  w.world().player.name.empty() ? "Player" : w.world().player.name);
    w.say("the list asked again shows stronghold 1 taken: " + Walker::textOf(atk->progressLabel));
    w.tap(atk->closeBtn);
    w.until("the map again", [] { return onTop<CountryWarMapLayer>() != nullptr; });

    // The nation under attack: its battle watched.
    detail = openDetail(w, map, kUnderAttack);
    w.tap(w.need("the watch button", [detail] { return Walker::byName(detail, "watch"); }));
    CountryVisitBattleLayer* watch = nullptr;
    w.until("the watch list (\"5k\")",
            [&] { return idle() && (watch = onTop<CountryVisitBattleLayer>()) != nullptr && watch->list; });
    w.frames(2);
    {
        // Every coalition fighting there as the watch list's answer gave it: its name and
        // the places it holds of the nation's.
        Built watched = w.built("5k");
        const int n = watched.i32();
        w.expect("the coalitions fighting", kt::json::size(war->visitJson), n);
        for (int i = 0; i < n; ++i) {
            engine::Node* r = Walker::byName(watch->list, "row" + std::to_string(i));
            const std::string what = "the coalition fighting " + std::to_string(i + 1);
            watched.skip(1);
            const std::string server = watched.str();
            w.expect(what, shownIn(r, "coalition"), "[" + server + "]" + watched.str());
            w.expect(what + ": the places it holds", shownIn(r, "held"),
                     std::to_string(watched.i32()) + "/" + std::to_string(kt::countrywar::nationHolds(kUnderAttack)));
        }
    }
    engine::Node* fighting = Walker::byName(watch->list, "row0");
    w.say("watching " + nationName(kUnderAttack) +
          " (\"5k\"): " + Walker::textOf(Walker::byName(fighting, "coalition")) + " holds " +
          Walker::textOf(Walker::byName(fighting, "held")));
    w.tap(watch->closeBtn);
    w.until("the map again", [] { return onTop<CountryWarMapLayer>() != nullptr; });

    // The own attack given up: every country-war screen closes and the national phase ends.
    detail = openDetail(w, map, kDeclared);
    lists = w.repliesRead("5d");
    w.tap(detail->attackBtn);
    w.untilRead("the own attack's strongholds' answer (\"5d\")", "5d", lists);
    w.frames(2);
    w.expect("the screen the own attack's strongholds open", onTop<CountryAtkSoldiers>() ? "the attack screen" : "none",
             w.built("5d").status() == 0 ? "the attack screen" : "none");
    w.until("the own attack's strongholds (\"5d\")",
            [&] { return idle() && (atk = onTop<CountryAtkSoldiers>()) != nullptr; });
    w.frames(2);
    if (!atk->retreatBtn) w.fail(kExitStepMissed, "the retreat button of the own war target");
    expectStrongholdsShown(w, atk, "the own attack's strongholds", true);
    w.tap(atk->retreatBtn);
    confirm(w, "50646");
    w.until("the entrance again (\"5h\", 293)",
            [] { return idle() && onTop<KTCoalitionBattleEntranceLayer>() != nullptr; });
    w.expect("the war target after the retreat", state["target"].asInt(), 0);
    w.expect("the phase after the retreat", state["phase"].asInt(), 2);
    w.say("giving up the war on " + nationName(kDeclared) + " (\"5h\") closes every country-war screen");

    // The normal phase: an attack joined on another nation's side, then the phase's end.
    map = openMap(w);
    w.expectSoon(
        "the phase line", [&] { return Walker::textOf(map->phaseLine); },
        [&] { return phaseLineOnServer(w, Walker::textOf(map->phaseLine)); });
    w.say("the map again, in the normal phase: " + Walker::textOf(map->phaseLine).substr(0, tip(51126).size()));
    detail = openDetail(w, map, kUnderAttack);
    w.tap(detail->attackBtn);
    CountryWarHelpAtkLayer* help = nullptr;
    w.until("the help screen", [&] { return (help = onTop<CountryWarHelpAtkLayer>()) != nullptr; });
    w.frames(2);
    engine::Node* row = Walker::byName(help->list, "row0");
    const std::string side = nationName(900002);
    w.expectShows(Walker::byName(row, "nation"), "the nation the attacker holds",
                  TMStringFromFormat(tip(51156), {side}));
    const uint64_t positions = w.repliesRead("5s");
    w.tap(Walker::byName(row, "help"));
    w.untilRead("the helped attack's positions' answer (\"5s\")", "5s", positions);
    w.frames(2);
    w.expect("the screen the helped attack's positions open",
             onTop<CountryAtkSoldiers>() ? "the attack screen" : "none",
             w.built("5s").status() == 0 ? "the attack screen" : "none");
    w.until("the helped attack's positions (\"5s\")",
            [&] { return idle() && (atk = onTop<CountryAtkSoldiers>()) != nullptr; });
    w.frames(2);
    w.expect("the side the player fights on", war->helpCountryId, 900002);
    w.expect("the positions listed", static_cast<int64_t>(atk->rows.size()), kPositions);
    expectPositionsShown(w, atk, "the helped attack's positions", true);
    w.say("joining " + nationName(kUnderAttack) + "'s attack on " + side +
          "'s side (\"5s\"): " + Walker::textOf(atk->progressLabel));
    fightPlace(w, atk, 0, "5t", side);
    atk = onTop<CountryAtkSoldiers>();
    expectPositionsShown(w, atk, "the positions asked again", false);
    expectProgress(w, atk, state["attacks"][std::to_string(kUnderAttack)], kPositions);
    w.tap(atk->closeBtn);
    w.until("the help screen again", [] { return onTop<CountryWarHelpAtkLayer>() != nullptr; });
    w.tap(help->closeBtn);
    w.until("the map again", [] { return onTop<CountryWarMapLayer>() != nullptr; });

    // The own nation given up ("5i"): every country-war screen closes, and the map asked
    // again shows the nation without a holder and offers no abandon button.
    if (!map->abandonBtn) w.fail(kExitStepMissed, "the abandon button of the nation's holder");
    w.tap(map->abandonBtn);
    confirm(w, "abandonContry");
    w.until("the entrance again (\"5i\")", [] { return idle() && onTop<KTCoalitionBattleEntranceLayer>() != nullptr; });
    w.expect("the own nation's holder on the server", nationState(w, kOwnNation)["coalition"].asInt(), 0);
    map = openMap(w);
    w.expect("the abandon button", map->abandonBtn != nullptr, false);
    w.say(nationName(kOwnNation) + " is given up (\"5i\"): the map shows it " +
          Walker::textOf(Walker::byName(map, "holder" + std::to_string(kOwnNation))));
    const int left = war->phaseSecondsLeft;
    w.until(
        "the phase's end (293)", [] { return idle() && onTop<KTCoalitionBattleEntranceLayer>() != nullptr; }, left + 5);
    w.expect("the phase left", war->phaseSecondsLeft, 0);
    w.say("the normal phase runs out: \"" + tip(51132) + "\", back on the battle entrance");
    handOverThenLeave(w);
}

}  // namespace

void addCountryWarWalk(WalkTable& table) {
    table.addOnce("countrywar", walkCountryWar, "the phase it sees end stays over");
}

}  // namespace kt::walks
