// The trial tower, by the PvE hub's entry ("cp"; the story's first boss brought the player
// up to its level); the door page opens with today's climbs; the attack mode starts a
// climb ("cc"); at VIP 1 the climb is swept ("cz") to the attack sweep stage; the first
// group of the next stage is fought ("cx") to its result; back on the tower the due bonus
// is chosen ("cf"); the three-stage jump ("cy") shows its stages' stars on the result; the
// leaderboard ("cr") lists the first group's players, and the first one's squad button
// shows that player's squad ("ct").
#include <string>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/KTTaskChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTraining.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTrainingLeaderboard.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTrainingReadMe.h"
#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/PictureSizes.h"
#include "engine/Sprite.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/RowSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VisitSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

KeltoWarsResultLayer* openResult() {
    KeltoWarsResultLayer* result = KeltoWarsResultLayer::existing();
    return result && result->getParent() ? result : nullptr;
}

std::string shown(engine::Node* screen, const char* name) { return Walker::textOf(Walker::byName(screen, name)); }

// The sprites showing that picture under root.
int countPictures(engine::Node* root, const std::string& picture) {
    int n = 0;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(root); sprite && sprite->getPictureName() == picture) ++n;
    for (engine::Node* child : root->getChildren()) n += countPictures(child, picture);
    return n;
}

int step() {
    return kt::json::intAt(kt::json::member(ReturnHardTrainingData::shared()->hardTraining, "current"), "step");
}

// The tower's standing the client took from an answer of `code`, against it as the server
// built it; `b` is read up to the standing's first int. The block's spare ints are passed over
// as the client passes them.
void expectStandingAsBuilt(Walker& w, const std::string& code, Built& b) {
    const Json::Value& held = ReturnHardTrainingData::shared()->hardTraining;
    const Json::Value& base = kt::json::member(held, "base");
    b.skip(1);
    const int mode = b.i32();
    w.expect("the tower's mode (\"" + code + "\")", kt::json::intAt(base, "current_mode"), mode);
    for (const char* key : {"challenged", "best_atk", "best_def", "sweepAtk", "sweepDef"})
        w.expect(std::string("the tower's ") + key, kt::json::intAt(base, key), b.i32());
    if (code != "cf" && code != "cz") {
        for (const char* key : {"hardTrainingMode", "hardTrainingMyRank"})
            w.expect(std::string("the tower's ") + key, kt::json::intAt(base, key), b.i32());
    }
    if (mode == -1) return;
    const Json::Value& climb = kt::json::member(held, "current");
    b.skip(1);
    for (const char* key : {"mode", "step", "hero_limit"})
        w.expect(std::string("the climb's ") + key, kt::json::intAt(climb, key), b.i32());
    expectRowsAsBuilt(w, "the climb's groups", kt::json::member(climb, "group"), b, 1, {{"index"}, {"inNum"}});
    for (const char* key :
         {"leader_killed", "buff_need_buying", "buff_bought", "used_stars", "total_stars", "is_all_stars"})
        w.expect(std::string("the climb's ") + key, kt::json::intAt(climb, key), b.i32());
    b.skip(1);
    for (int k = 0; k < 6; ++k)
        w.expect("the climb's bonus " + std::to_string(k),
                 kt::json::intAt(kt::json::member(climb, "buff_got"), std::to_string(k).c_str()), b.i32());
    b.skip(1);
    for (int k = 0; k < 5; ++k)
        w.expect("the climb's bonus on sale " + std::to_string(k),
                 kt::json::intAt(kt::json::member(climb, "buff_on_sale"), std::to_string(k).c_str()), b.i32());
    w.expect("the climb's best of yesterday", kt::json::intAt(climb, "last_day_best"), b.i32());
}

void expectStandingAsBuilt(Walker& w, const std::string& code) {
    Built b = w.built(code);
    expectStandingAsBuilt(w, code, b);
}

// A tower fight's answer ("cx", "cy") as the client took it: the stars, the silver and gold,
// the standing after it and, for the jump, each stage's stars.
void expectTowerFightAsBuilt(Walker& w, const std::string& code) {
    Built b = w.built(code);
    const Json::Value& fight = ReturnWarsProcessData::shared()->battleJson;
    for (const char* key : {"isWin", "star_get", "is_full_star"})
        w.expect("the tower fight's " + std::string(key) + " (\"" + code + "\")", kt::json::intAt(fight, key), b.i32());
    // The jump's record is not played: the player holds it as it came.
    if (code == "cy") expectFightAsBuilt(w, b, "the jump's record");
    skipRecord(w, b);
    b.skip(1);
    const Json::Value& items = kt::json::member(fight, "items");
    for (const char* key : {"get_silver", "silver", "get_gold", "gold"})
        w.expect("the tower fight's " + std::string(key), kt::json::intAt(items, key), b.i32());
    for (const char* key : {"heros", "props"})
        w.expect("the tower fight's " + std::string(key), kt::json::size(kt::json::member(items, key)), b.i32());
    expectStandingAsBuilt(w, code, b);
    if (code != "cy") return;
    expectRowsAsBuilt(w, "the jump's stages", ReturnHardTrainingData::shared()->threeBattleStars, b, 1,
                      {{"level"}, {"star"}});
}

// The open tab's rows against its group's list in the last "cr" as built: each player's
// name, level, stage, stars and climbs, and the squad button that asks for that player.
void expectLeaderboardAsBuilt(Walker& w, ScreenHardTrainingLeaderboard* board) {
    Built cr = w.built("cr");
    const std::string group = "group " + std::to_string(board->openTab + 1);
    const int lists = cr.i32();
    int rows = 0;
    for (int l = 0; l < lists && cr.ok(); ++l) {
        const int n = cr.i32();
        if (l == board->openTab) {
            rows = n;
            break;
        }
        for (int i = 0; i < n && cr.ok(); ++i) {
            cr.skip(2);
            cr.str();
            cr.skip(4);
        }
    }
    w.expect(group + "'s players", board->listView->itemTotal, rows);
    for (int i = 0; i < rows && cr.ok(); ++i) {
        cr.skip(1);
        const int id = cr.i32();
        const std::string name = cr.str();
        const int level = cr.i32(), stage = cr.i32(), stars = cr.i32(), climbs = cr.i32();
        engine::Node* row = Walker::byName(board->listView, "row" + std::to_string(i));
        const std::string what = group + "'s row " + std::to_string(i + 1);
        if (!row) w.fail(kExitStepMissed, what);
        w.expectShows(Walker::byName(row, "name"), what + "'s name", name);
        w.expectShows(Walker::byName(row, "level"), what + "'s level", TMFormat("Lv%i", level));
        w.expectShows(Walker::byName(row, "stage"), what + "'s stage",
                      TMFormat("%s:%i", KTStatic::shared()->getTipByID(51347).c_str(), stage));
        w.expectShows(Walker::byName(row, "stars"), what + "'s stars",
                      TMFormat("%s:%i", KTStatic::shared()->getTipByID(51348).c_str(), stars));
        w.expectShows(Walker::byName(row, "climbs"), what + "'s climbs",
                      TMSafeFormat(KTStatic::shared()->getTipByID(51349), {climbs}));
        engine::Node* squad = Walker::byName(row, "squad");
        w.expect(what + "'s squad button", squad ? squad->getTag() : 0, id);
    }
}

void walkTower(Walker& w) {
    backToVillage(w);
    for (const char* panel : {"zd_shenglineirongdi.png", "zd_shibaineirongdi.png"})
        engine::PictureSizes::shared()->set(panel, engine::Size(280, 260));
    // And the tower its backgrounds' height, so the rules button below them stands clear of
    // the top bar.
    for (const char* background : {"sl_diwen.png", "sl_diwen1.png"})
        engine::PictureSizes::shared()->set(background, engine::Size(320, 260));
    KTTaskChoiceWay* way = openPveHub(w);
    w.expect("the player's level against the tower's entry level",
             w.world().player.level >= KTTaskChoiceWay::towerOpenLevel(), true);
    const uint64_t standings = w.repliesRead("cp");
    w.tap(way->towerButton);
    w.say("the task tab's PvE hub: its tower entry (level " + std::to_string(KTTaskChoiceWay::towerOpenLevel()) +
          ") sends \"cp\"");
    // The standing as the client read it, before the screen it opens: one it refused opens none.
    w.untilRead("the tower's standing (\"cp\")", "cp", standings);
    expectStandingAsBuilt(w, "cp");
    ScreenHardTraining* screen = nullptr;
    w.until("the tower", [&] { return idle() && (screen = onTop<ScreenHardTraining>()) != nullptr; });
    w.say("\"cp\" opens the door page: " + shown(screen, "challenges") + ", " + shown(screen, "ranking"));

    // Each standing is checked as the client read it, before the page it leads to.
    const uint64_t climbs = w.repliesRead("cc");
    w.tap(Walker::byName(screen, "attack"));
    w.untilRead("the climb's answer (\"cc\")", "cc", climbs);
    expectStandingAsBuilt(w, "cc");
    w.until("the stage page", [&] { return idle() && screen->page == ScreenHardTraining::kStagePage; });
    w.say("\"cc\" starts an attack climb: " + shown(screen, "stage"));
    readRules(w, screen, "the tower", ScreenHardTrainingReadMe::kRuleCount);

    // The top-up walk's money topped up makes the player VIP 1, who may sweep and jump.
    w.expect("the money topped up", ReturnBaseData::instance()->getrmb_recharged() > 0, true);
    const uint64_t sweeps = w.repliesRead("cz");
    w.tap(Walker::byName(screen, "sweep"));
    w.untilRead("the sweep's answer (\"cz\")", "cz", sweeps);
    expectStandingAsBuilt(w, "cz");
    w.until("the swept climb", [&] { return idle() && step() != 0 && screen->page == ScreenHardTraining::kStagePage; });
    w.say("\"cz\" sweeps the climb to " + shown(screen, "stage"));

    // The fight's answer as the client read it, before the battle it plays: one it refused plays none.
    const uint64_t fights = w.repliesRead("cx");
    w.tap(Walker::byName(Walker::byName(screen, "group0"), "fight"));
    w.untilRead("the tower fight's answer (\"cx\")", "cx", fights);
    expectTowerFightAsBuilt(w, "cx");
    expectPlayedFightAsBuilt(w, "cx", 3, "the tower fight");
    w.until(
        "the result screen", [] { return openResult() != nullptr; }, 120);
    expectTowerFightAsBuilt(w, "cx");
    w.say("\"cx\" plays group 1 in mode 100 to its result: stage " + std::to_string(step() + 1) + " next");
    KeltoWarsResultLayer* result = openResult();
    if (engine::Node* box = result->resultPanel ? result->resultPanel->getChildByTag(1) : nullptr) {
        w.tap(box);
        w.until("the drop", [result] { return result->rewardDrawn; });
    }
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    w.until("the bonus choice", [&] { return !openResult() && screen->page == ScreenHardTraining::kBuffPage; });
    w.frames(2);
    w.say("back on the tower a bonus is due: " + shown(screen, "stars") + " stars, the first costs " +
          shown(screen, "cost0"));
    w.tap(screen->optionButtons[0]);
    w.until("the bonus's answer (\"cf\")", [] {
        return idle() && kt::json::stringAt(kt::json::member(ReturnHardTrainingData::shared()->hardTraining, "base"),
                                            "commandID") == "cf";
    });
    expectStandingAsBuilt(w, "cf");
    w.until("the climb again", [&] { return idle() && screen->page == ScreenHardTraining::kStagePage; });
    w.say("\"cf\" takes the bonus: " + shown(screen, "stage") + ", attack " + shown(screen, "bonus0"));

    const int before = step();
    const uint64_t jumps = w.repliesRead("cy");
    w.tap(Walker::byName(screen, "jump"));
    w.untilRead("the jump's answer (\"cy\")", "cy", jumps);
    expectTowerFightAsBuilt(w, "cy");
    w.until("the jump's result", [] { return openResult() != nullptr; });
    result = openResult();
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    expectTowerFightAsBuilt(w, "cy");
    w.say("\"cy\" jumps " + std::to_string(step() - before) + " stages without playing them: " +
          std::to_string(countPictures(result, "sl_shenglihuode2.png")) + " stage line(s)");
    w.tap(result->returnItem);
    w.until("the climb after the jump",
            [&] { return !openResult() && idle() && screen->page == ScreenHardTraining::kStagePage; });
    w.frames(2);
    w.say("back on the climb: " + shown(screen, "stage"));

    w.tap(Walker::byName(screen, "back"));
    const uint64_t boards = w.repliesRead("cr");
    w.tap(Walker::byName(screen, "leaderboard"));
    w.untilRead("the leaderboards' answer (\"cr\")", "cr", boards);
    ScreenHardTrainingLeaderboard* board = nullptr;
    w.until("the leaderboard",
            [&] { return idle() && (board = onTop<ScreenHardTrainingLeaderboard>()) != nullptr && board->listView; });
    // Each group's tab lists its players as the answer built them; the tab open at first last.
    const int openAtFirst = board->openTab;
    for (size_t tab = 0; tab <= board->tabButtons.size(); ++tab) {
        const int at = tab < board->tabButtons.size() ? static_cast<int>(tab) : openAtFirst;
        if (at < 0 || at >= static_cast<int>(board->tabButtons.size())) break;
        w.tap(board->tabButtons[static_cast<size_t>(at)]);
        w.until("group " + std::to_string(at + 1) + "'s tab", [&] { return board->openTab == at; });
        expectLeaderboardAsBuilt(w, board);
    }
    if (board->listView->itemTotal < 1) w.fail(kExitStepMissed, "a player on the leaderboard");
    engine::Node* first = Walker::byName(board->listView, "row0");
    w.say("\"cr\" lists group " + std::to_string(board->openTab + 1) + ": " +
          std::to_string(board->listView->itemTotal) + " player(s), first " + shown(first, "name") + " " +
          shown(first, "stage"));

    // The row's squad button shows that player's squad ("ct").
    const int viewed = Walker::byName(first, "squad")->getTag();
    const uint64_t squads = w.repliesRead("ct");
    w.tap(Walker::byName(first, "squad"));
    w.untilRead("the player's squad's answer (\"ct\")", "ct", squads);
    w.until("the client to take the squad in", [] { return idle(); });
    // A squad the server sent opens the view at once.
    w.expect("the squad view open after its answer (\"ct\")", ChoiceSquadLayer::existing() != nullptr, true);
    w.frames(30);  // the opening animation
    ChoiceSquadLayer* view = ChoiceSquadLayer::existing();
    const std::string name = kt::json::stringAt(ReturnChoiceSquadData::shared()->getChoiceSquadJson(), "name");
    Built squad = w.built("ct");
    squad.skip(2);  // the player's id and level
    w.expect("the viewed player's name", name, squad.str());
    w.expect("the viewed squad's heroes", view->memberCount(), 2);
    w.say("the squad button of player " + std::to_string(viewed) + " (\"ct\"): " + name + "'s squad, " +
          std::to_string(view->memberCount()) + " heroes, " + view->shownName + " with " + view->equipNames[0] +
          ", attack " + view->attackLabel->getString());
    expectVisitedSquad(w, "ct", viewed, "the player's squad");
    w.say("a tap beside closes it");
    w.tap(board->closeBtn);
    w.until("the tower again", [&] { return onTop<ScreenHardTraining>() == screen; });
    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

void addTrialTowerWalk(WalkTable& table) {
    table.addOnce("tower", walkTower,
                  "its climb ends at a stage past 0, where the sweep it walks is refused, and the climb goes on "
                  "from there");
}

}  // namespace kt::walks
