// The lucky wheel, the card recycle and the cells culture, each from the launcher's activity
// menu. The wheel's button opens the wheel ("ah"); one shot ("af") spins the highlight to the
// cell of its reward; ten shots open their result grid; the details button opens the rank
// popup ("ag") and its lucky tab ("ao"). The recycle's button opens its first level ("ac");
// the Archer the ten shots won is handed in for a guess ("ae") and its result popup taken.
// The cells culture's button opens its tasks ("ap") and the silver task is fed ("aq"). At the
// end of the run, topped up to VIP 3 and then 6, the recycle's higher levels open one by one
// and their buttons show each level's own offers ("ac" 1, 2), resets ("ad") and clock.
// Every amount is checked against what the embedded answers give (answers/LuckyEvents.cpp).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Events/BigWheelRank.h"
#include "Classes/UI/ScreenUI/Events/CCKReward.h"
#include "Classes/UI/ScreenUI/Events/CCKRewardItem.h"
#include "Classes/UI/ScreenUI/Events/CellsCultureLayer.h"
#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"
#include "Classes/UI/ScreenUI/Events/ReturnCCKData.h"
#include "Classes/UI/ScreenUI/Events/ScreenBigWheel.h"
#include "Classes/UI/ScreenUI/Events/ScreenCCK.h"
#include "Classes/UI/ScreenUI/Events/ScreenGunKingTenShotResult.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/ActivitySteps.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

ReturnBaseData* record() { return ReturnBaseData::instance(); }
std::string shown(engine::Node* in, const char* name) { return Walker::textOf(Walker::byName(in, name)); }
// What the lucky events' answers gave last (answers/LuckyEvents.cpp).
const Json::Value& served(Walker& w) { return w.world().features["luckyevents"]; }

// The record's silver and gold against the server's.
void expectRecord(Walker& w, const std::string& when) {
    w.expect("silver " + when, record()->getSilver(), w.world().player.silver);
    w.expect("gold " + when, record()->getGold(), w.world().player.gold);
}

// Opens the launcher's activity menu and taps the button with that picture.
void press(Walker& w, const char* image) {
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton("zjm_huodong.png"));
    w.until("the activity menu", [menu] { return menu->isActivityMenuOpen(); });
    TMButton* button = menu->getButton(image);
    if (!button) w.fail(kExitStepMissed, std::string("the menu button ") + image);
    w.tap(button);
}

int countNamed(engine::Node* root, const std::string& prefix) {
    int n = 0;
    for (int i = 0;; ++i) {
        if (!Walker::byName(root, prefix + std::to_string(i))) return n;
        ++n;
    }
}

// The wheel's state the screen draws from against the entry answer as built.
void expectEntryKept(Walker& w) {
    Built entry = w.built("ah");
    const Json::Value& kept = ReturnBigWheelData::shared()->intoWheelJson;
    for (const char* key : {"start", "end", "played", "pool_gold", "highestRewardIdx"})
        w.expect(std::string("the wheel's ") + key + " kept", kt::json::intAt(kept, key), entry.i32());
}

// A shot's state and wins the screen draws from against the shot answer as built.
void expectShotKept(Walker& w, const std::string& when) {
    Built shot = w.built("af");
    ReturnBigWheelData* wheel = ReturnBigWheelData::shared();
    const Json::Value& state = wheel->intoWheelJson;
    const Json::Value& result = wheel->startDataJson;
    w.expect("the shot state kept " + when, kt::json::intAt(state, "shot_state"), shot.i32());
    w.expect("the best-prize flag kept " + when, kt::json::intAt(result, "is_best"), shot.i32());
    w.expect("the best prize kept " + when, kt::json::intAt(result, "best_reward"), shot.i32());
    w.expect("the pool kept " + when, kt::json::intAt(state, "pool_gold"), shot.i32());
    w.expect("the shots played kept " + when, kt::json::intAt(state, "played"), shot.i32());
    shot.skip(1);
    for (const char* list : {"reward_silver", "reward_gold"}) {
        const Json::Value& values = kt::json::member(result, list);
        const int n = shot.i32();
        w.expect(std::string(list) + "'s wins kept " + when, kt::json::size(values), n);
        for (int i = 0; i < n && shot.ok(); ++i)
            w.expect(std::string(list) + " win " + std::to_string(i + 1) + " kept " + when,
                     kt::json::toInt(kt::json::element(values, i)), shot.i32());
        shot.skip(1);
    }
    if (!shot.ok()) w.fail(kExitStepMissed, "the embedded answers built no whole shot");
}

// Whether the client's record holds the hero card of that id (the card list is keyed by id).
bool holdsCard(int id) {
    return !kt::json::member(kt::json::member(record()->readBaseDataJson(), "cardListJson"), std::to_string(id))
                .isNull();
}

// The clock text of the seconds from the client's server time to `end`, as countdowns show it.
std::string clockTo(int end) {
    const int left = record()->getCountDownSeconds(end);
    return TMStringFromSecondsClockStyle(static_cast<unsigned int>(std::max(0, left)));
}

// The amounts a shot answer won, as the answers built them: silver and gold wins and the
// things' counts, each as the result grid writes a count above one.
std::string wonCounts(Walker& w) {
    Built shot = w.built("af");
    shot.skip(6);
    std::vector<std::string> counts;
    const auto keep = [&counts](int n) {
        if (n > 1) counts.push_back(ScreenBigWheel::countText(n));
    };
    for (int list = 0; list < 2; ++list) {
        const int n = shot.i32();
        for (int i = 0; i < n && shot.ok(); ++i) keep(shot.i32());
        shot.skip(1);  // the total
    }
    const int cards = shot.i32();
    shot.skip(4 * std::max(0, cards));
    const int items = shot.i32();
    for (int i = 0; i < items && shot.ok(); ++i) {
        shot.skip(3);
        keep(shot.i32());
        shot.skip(1);
    }
    if (!shot.ok()) w.fail(kExitStepMissed, "the embedded answers built no whole shot");
    std::sort(counts.begin(), counts.end());
    std::string out;
    for (const std::string& c : counts) out += c + " ";
    return out;
}

// The count labels of the result grid's rewards, sorted like wonCounts.
std::string shownCounts(engine::Node* result) {
    std::vector<std::string> counts;
    for (int i = 0;; ++i) {
        engine::Node* cell = Walker::byName(result, "reward" + std::to_string(i));
        if (!cell) break;
        if (engine::Node* count = Walker::byName(cell, "count")) counts.push_back(Walker::textOf(count));
    }
    std::sort(counts.begin(), counts.end());
    std::string out;
    for (const std::string& c : counts) out += c + " ";
    return out;
}

void walkWheel(Walker& w) {
    w.until("the home screen", [] { return idle() && atHome(); });
    press(w, "zjm_bigWheelButt.png");
    ScreenBigWheel* wheel = nullptr;
    w.until("the lucky wheel", [&] { return idle() && (wheel = onTop<ScreenBigWheel>()) != nullptr; });
    w.expectShows(Walker::byName(wheel, "pool"), "the wheel's pool", std::to_string(served(w)["pool"].asInt()));
    expectEntryKept(w);
    Built entry = w.built("ah");
    entry.skip(1);
    const int end = entry.i32();
    w.expectSoon(
        "the wheel's countdown", [&] { return shown(wheel, "countdown"); }, [&] { return clockTo(end); });
    w.say("the launcher opens the lucky wheel (\"ah\"): pool " + shown(wheel, "pool"));

    int gold = record()->getGold();
    int silver = record()->getSilver();
    const size_t oneShot = requestsRead(w, "af");
    const int playedBefore = served(w)["played"].asInt();
    w.tap(wheel->oneShotButton);
    w.until("the shot's answer", [&] { return idle() && requestsRead(w, "af") > oneShot; });
    // The wheel spins once the server has played the shot.
    w.expect("the wheel spinning", wheel->isSpinning() ? 1 : 0, served(w)["played"].asInt() > playedBefore ? 1 : 0);
    w.until("the spin", [&] { return wheel->isSpinning(); });
    w.until(
        "the spin's end", [&] { return idle() && !wheel->isSpinning(); }, 30);
    w.expect("the price of a shot", wheel->pricePerShot, served(w)["shot"]["price"].asInt());
    w.expect("the silver one shot won", record()->getSilver() - silver, served(w)["shot"]["silver"].asInt());
    expectRecord(w, "after one shot");
    expectShotKept(w, "after one shot");
    w.expectShows(Walker::byName(wheel, "pool"), "the pool after one shot", std::to_string(served(w)["pool"].asInt()));
    w.say("one shot (\"af\", " + shown(wheel, "price") + "): silver " + std::to_string(silver) + " -> " +
          std::to_string(record()->getSilver()) + ", gold " + std::to_string(gold) + " -> " +
          std::to_string(record()->getGold()) + ", pool " + shown(wheel, "pool"));

    gold = record()->getGold();
    silver = record()->getSilver();
    const size_t shots = requestsRead(w, "af");
    const int played = served(w)["played"].asInt();
    const Json::Value bagBefore = kt::json::member(record()->readBaseDataJson(), "propsListJson");
    w.tap(wheel->tenShotButton);
    w.until("the ten shots' answer", [&] { return idle() && requestsRead(w, "af") > shots; });
    {
        // A thing new to the bag is filed under the id the answer gave it; one the bag had
        // only stacks onto what was there.
        Built won = w.built("af");
        won.skip(6);
        for (int money = 0; money < 2; ++money) won.skip(won.i32() + 1);
        // Each won card under its id, of the kind and style the answer gave it.
        const Json::Value& cards = kt::json::member(record()->readBaseDataJson(), "cardListJson");
        for (int i = 0, n = won.i32(); i < n && won.ok(); ++i) {
            won.skip(1);
            const int id = won.i32(), index = won.i32(), style = won.i32();
            const Json::Value& card = kt::json::member(cards, std::to_string(id));
            const std::string which = "the won card " + std::to_string(id) + "'s ";
            w.expect(which + "kind", kt::json::intAt(card, "card_index"), index);
            w.expect(which + "style", kt::json::intAt(card, "card_style"), style);
        }
        const Json::Value& bag = kt::json::member(record()->readBaseDataJson(), "propsListJson");
        for (int i = 0, n = won.i32(); i < n && won.ok(); ++i) {
            won.skip(1);
            const int id = won.i32(), index = won.i32();
            won.skip(2);
            bool had = false;
            for (const Json::Value& entry : bagBefore) had = had || kt::json::intAt(entry, "props_index") == index;
            w.expect("the won thing " + std::to_string(index) + " filed under its id",
                     kt::json::member(bag, std::to_string(id)).isNull() ? 0 : 1, had ? 0 : 1);
        }
    }
    // The result shows once the server has played the shots.
    w.expect("the ten-shot result shown", onPopups<ScreenGunKingTenShotResult>() != nullptr ? 1 : 0,
             served(w)["played"].asInt() > played ? 1 : 0);
    ScreenGunKingTenShotResult* result = nullptr;
    w.until("the ten-shot result",
            [&] { return idle() && (result = onPopups<ScreenGunKingTenShotResult>()) != nullptr; });
    const Json::Value& ticker = ReturnBigWheelData::shared()->pushLines;
    w.until("the rival's win on the ticker", [&] {
        const Json::Value& last = kt::json::element(ticker, kt::json::size(ticker) - 1);
        return kt::json::toString(kt::json::element(last, 0)).find(served(w)["rival"].asString()) != std::string::npos;
    });
    const Json::Value shot = served(w)["shot"];
    w.expect("the ten-shot rewards", countNamed(result, "reward"), shot["rewards"].asInt());
    w.expect("the ten-shot rewards' counts", shownCounts(result), wonCounts(w));
    w.expect("the ten shots' silver", record()->getSilver() - silver, shot["silver"].asInt());
    w.expect("the ten shots' gold", gold - record()->getGold(), shot["price"].asInt() - shot["gold"].asInt());
    expectRecord(w, "after ten shots");
    expectShotKept(w, "after ten shots");
    {
        // The card the ten shots won, under the id the server gave it.
        const Json::Value& archers = served(w)["archers"];
        const int won = archers.empty() ? 0 : archers[archers.size() - 1].asInt();
        w.expect("the won card " + std::to_string(won) + " held", holdsCard(won) ? 1 : 0, 1);
    }
    w.say("ten shots show " + std::to_string(countNamed(result, "reward")) + " rewards: silver " +
          std::to_string(silver) + " -> " + std::to_string(record()->getSilver()) + ", gold " + std::to_string(gold) +
          " -> " + std::to_string(record()->getGold()) + "; the ticker tells the rival's win");
    w.tap(Walker::byName(result, "close"));
    w.until("the result closed", [] { return onPopups<ScreenGunKingTenShotResult>() == nullptr; });

    w.tap(wheel->detailsButton);
    BigWheelRank* rank = nullptr;
    w.until("the rank popup", [&] {
        return idle() && (rank = onPopups<BigWheelRank>()) != nullptr && Walker::byName(rank, "row1") != nullptr;
    });
    {
        Built ranking = w.built("ag");
        const int rows = ranking.i32();
        w.expect("the rank rows", countNamed(rank, "row"), rows);
        const Json::Value& kept = ReturnBigWheelData::shared()->rankDataJson;
        for (int k = 0; k < rows && ranking.ok(); ++k) {
            ranking.skip(1);
            // The player a row names, as the ranking keeps it.
            w.expect("rank row " + std::to_string(k + 1) + "'s player kept",
                     kt::json::intAt(kt::json::element(kept, k), "player_id"), ranking.i32());
            const std::string server = ranking.str();
            ranking.str();
            ranking.skip(1);
            w.expectShows(Walker::byName(Walker::byName(rank, "row" + std::to_string(k)), "server"),
                          "rank row " + std::to_string(k + 1) + "'s server", server);
        }
        Built entry = w.built("ah");
        entry.skip(4);
        auto* prize = dynamic_cast<PageOfCard*>(Walker::byName(rank, "prizeFace"));
        w.expect("the wheel's first prize", prize ? prize->shownTypeId : 0, entry.i32());
    }
    for (int k = 0; k < 2; ++k) {
        const Json::Value row = served(w)["rank"][k];
        engine::Node* line = Walker::byName(rank, "row" + std::to_string(k));
        w.expect("rank row " + std::to_string(k + 1), Walker::textOf(line),
                 "#" + std::to_string(k + 1) + "  " + row["name"].asString());
        w.expectShows(Walker::byName(line, "value"), "rank row " + std::to_string(k + 1) + "'s score",
                      std::to_string(row["score"].asInt()));
    }
    w.expectIn("the shots played", shown(rank, "shots"), std::to_string(served(w)["played"].asInt()));
    w.say("the rank popup (\"ag\"): " + shown(rank, "row0") + ", " + shown(rank, "row1") + "; " + shown(rank, "shots"));
    const size_t luckyLists = requestsRead(w, "ao");
    w.tap(Walker::byName(rank, "luckyTab"));
    w.until("the lucky list's answer", [&] { return idle() && requestsRead(w, "ao") > luckyLists; });
    {
        Built luckyList = w.built("ao");
        w.expect("the lucky rows kept", kt::json::size(ReturnBigWheelData::shared()->luckyDataJson), luckyList.i32());
    }
    w.frames(2);
    const Json::Value lucky = served(w)["lucky"][0];
    engine::Node* first = Walker::byName(rank, "row0");
    w.expect("the lucky row", Walker::textOf(first),
             std::to_string(lucky["month"].asInt()) + "/" + std::to_string(lucky["day"].asInt()) + "   " +
                 lucky["name"].asString());
    w.expectShows(Walker::byName(first, "value"), "the lucky row's gold", std::to_string(lucky["gold"].asInt()));
    {
        Built luckyList = w.built("ao");
        luckyList.skip(2);
        w.expectShows(Walker::byName(first, "server"), "the lucky row's server", luckyList.str());
    }
    w.say("its lucky tab (\"ao\"): " + shown(rank, "row0") + " won " + shown(first, "value"));
    w.tapAt(engine::Vec2(5, 5));
    w.until("the rank popup closed", [] { return onPopups<BigWheelRank>() == nullptr; });
    w.tap(wheel->closeBtn);
    w.until("the home screen", [] { return idle() && atHome(); });
    w.say("back on the home screen");
}

void expectLevelAsBuilt(Walker& w, ScreenCCK* screen, const char* code, int level);
int expectLevelsOpen(Walker& w, ScreenCCK* screen);

void walkRecycle(Walker& w) {
    press(w, "zjm_huishou.png");
    ScreenCCK* screen = nullptr;
    w.until("the card recycle", [&] { return idle() && (screen = onTop<ScreenCCK>()) != nullptr; });
    w.frames(2);
    if (screen->rows.empty()) w.fail(kExitStepMissed, "the card recycle's offers");
    expectLevelAsBuilt(w, screen, "ac", 0);
    readRules(w, screen, "the card recycle", CCKFilePopup::kRuleCount);
    // A free reset ("ad") draws the offers again.
    {
        const size_t resets = requestsRead(w, "ad");
        w.tap(screen->freeResetButton);
        w.until("the reset (\"ad\")", [&] { return idle() && requestsRead(w, "ad") > resets; });
        w.frames(2);
        expectLevelAsBuilt(w, screen, "ad", 0);
        const int made = ReturnCCKData::shared()->resetCount;
        w.expect("the resets made, as the server holds them", made, served(w)["resets"].asInt());
        w.say("a free reset (\"ad\"): " + std::to_string(made) + " reset(s) made, " +
              std::to_string(screen->rows.size()) + " rows again");
    }
    // The higher levels open by the VIP level the server holds; a locked one asks for nothing.
    {
        const int locked = expectLevelsOpen(w, screen);
        if (locked > 0) {
            const size_t asked = requestsRead(w, "ac");
            w.tap(screen->levelButtons[locked]);
            w.frames(30);
            w.drain(60);
            w.expect("the requests a locked level's button sends", static_cast<int64_t>(requestsRead(w, "ac") - asked),
                     0);
        }
        w.say("at VIP " + std::to_string(record()->getvip_level()) + ": " +
              (locked > 0 ? "from level " + std::to_string(locked + 1) + " locked" : std::string("every level open")) +
              "; a locked level's button asks for nothing");
    }
    CCKRewardItem* first = screen->rows[0];
    w.say("the card recycle (\"ac\") offers " + std::to_string(screen->rows.size()) + " rows; the first asks " +
          shown(first, "askedName") + " " + shown(first, "owned") + " for " + shown(first, "baseAmount"));
    w.tap(first->getCard());
    w.until("the guess buttons", [&] { return screen->oddButton->isTouchEnabled(); });
    const int silver = record()->getSilver();
    w.tap(screen->oddButton);
    CCKReward* reward = nullptr;
    w.until("the guess's result", [&] { return idle() && (reward = onPopups<CCKReward>()) != nullptr; });
    const Json::Value guess = served(w)["guess"];
    w.expect("the face thrown", ReturnCCKData::shared()->resultFace, guess["face"].asInt());
    {
        Built answer = w.built("ae");
        w.expect("the guess's outcome kept", ReturnCCKData::shared()->winFlag, answer.i32());
        answer.skip(1);
        w.expect("the kind handed in kept", ReturnCCKData::shared()->handedInKind, answer.i32());
    }
    w.expect("the silver the guess gave", record()->getSilver() - silver, guess["silver"].asInt());
    w.expectShows(Walker::byName(reward, "get_silver"), "the guess's silver shown",
                  std::to_string(guess["silver"].asInt()));
    {
        Built answer = w.built("ae");
        answer.skip(3);
        answer.skip(std::max(0, answer.i32()));  // the cards handed in
        answer.skip(3);                          // a passed-over int, the silver won and held
        w.expectShows(Walker::byName(reward, "get_gold"), "the guess's gold shown", std::to_string(answer.i32()));
    }
    w.expect("the Archer handed in still held", holdsCard(guess["card"].asInt()) ? 1 : 0, 0);
    expectRecord(w, "after the guess");
    w.say("the Archer handed in on odd (\"ae\"): face " + std::to_string(ReturnCCKData::shared()->resultFace) + ", \"" +
          shown(reward, "sentence") + "\", silver +" + shown(reward, "get_silver"));
    w.until("the result popup shown", [&] { return reward->numberOfRunningActions() == 0; });
    w.tap(reward->receiveButton);
    w.until("the result taken", [&] { return onPopups<CCKReward>() == nullptr && !screen->busy; });
    backToVillage(w);
    w.say("back on the home screen");
}

// ---- the recycle's higher levels --------------------------------------------------------------

// The pack the top-ups tap, and what the channel's confirmation credits for it.
constexpr int kPackTag = 2;
constexpr int kPackGold = 680;

// The top-up screen's pack, ordered through the channel; the credit the channel confirmed
// comes pushed ("rs"): the money topped up so far, which the VIP table makes VIP `vip`.
void topUpToVip(Walker& w, int vip, int toppedUp) {
    backToVillage(w);
    VillageMenu* menu = VillageMenu::shared();
    TMButton* button = menu->getButton("chongzhiButt.png");
    if (!button) button = menu->getButton("shouchongButt.png");
    if (!button) w.fail(kExitStepMissed, "the home screen's top-up button");
    w.tap(button);
    KTRechargeLayer* screen = nullptr;
    w.until("the top-up screen", [&screen] { return (screen = KTRechargeLayer::existing()) && screen->isRunning(); });
    buyThroughChannel(w, screen->sceneRoot->getChildByTag(kPackTag));
    if (!w.services()) w.fail(kExitStepMissed, "the credit comes from the embedded game server");
    const int gold = w.world().player.gold + kPackGold;
    const int times = record()->getRechargeTimes();
    w.services()->pushGrant("rs", recordPush({{6, vip}, {7, toppedUp}, {11, gold}, {54, times + 1}}),
                            [gold](kt::services::World& world) { world.player.gold = gold; });
    w.until("the credit", [times] { return idle() && record()->getRechargeTimes() != times; });
    w.until("the ladder's answer", [&w] { return idle() && w.quiet(); });
    expectLadderAsBuilt(w);
    expectInvitationsAsBuilt(w);
    w.expect("the VIP level after the top-up", record()->getvip_level(),
             kt::json::intAt(w.world().features["record"], "6"));
    expectRecord(w, "after the top-up");
    w.say("a top-up (\"rs\") makes the player VIP " + std::to_string(record()->getvip_level()) + ", " +
          std::to_string(record()->getrmb_recharged()) + " topped up");
    backToVillage(w);
    w.until("the main game again", [] { return !KTRechargeLayer::existing(); });
}

// The level the last answer of `code` told, against the screen: the gold, the resets and the
// reset offered, the rows and their offers, and the countdown to the level's next refresh.
void expectLevelAsBuilt(Walker& w, ScreenCCK* screen, const char* code, int level) {
    Built state = w.built(code);
    if (state.status() != 0) w.fail(kExitStepMissed, std::string("the recycle's level (\"") + code + "\")");
    const std::string which = "level " + std::to_string(level + 1) + "'s ";
    const Json::Value& rules = KTStatic::shared()->getConfigJson("cardCallBack");
    w.expect(which + "level shown", screen->level, kt::json::intAt(served(w), "level"));
    w.expect(which + "gold", record()->getGold(), state.i32());
    const int resets = state.i32();
    w.expect(which + "resets kept", ReturnCCKData::shared()->resetCount, resets);
    w.expect(which + "free reset offered", screen->freeResetButton->isVisible() ? 1 : 0,
             resets < kt::json::intAt(rules, "freeTimes") ? 1 : 0);
    std::vector<int> offers(static_cast<size_t>(std::clamp(state.i32(), 0, 64)));
    for (int& o : offers) o = state.i32();
    const int rowsShown = std::min(static_cast<int>(offers.size()),
                                   kt::json::toInt(kt::json::element(kt::json::member(rules, "teamNumber"), level)));
    w.expect(which + "offers shown", static_cast<int64_t>(screen->rows.size()), rowsShown);
    for (size_t i = 0; i < screen->rows.size() && i < offers.size(); ++i)
        w.expect(which + "offer " + std::to_string(i + 1), screen->rows[i]->getOfferId(), offers[i]);
    // The offers past the rows the level shows are kept too.
    const Json::Value& kept = ReturnCCKData::shared()->offerList;
    w.expect(which + "offers kept", kt::json::size(kept), static_cast<int>(offers.size()));
    for (size_t i = screen->rows.size(); i < offers.size(); ++i)
        w.expect(which + "offer " + std::to_string(i + 1) + " kept",
                 kt::json::toInt(kt::json::element(kept, static_cast<int>(i))), offers[i]);
    const int refreshed = state.i32();
    // The countdown is read a second at a time; the refresh time it runs from, exactly.
    w.expect(which + "last refresh", ReturnCCKData::shared()->refreshTime, refreshed);
    const int lifetime = kt::json::toInt(kt::json::element(kt::json::member(rules, "refurbishTime"), level)) / 1000;
    // A countdown that runs out while it is read asks the level again: it then runs from the
    // refresh time of the newest answer the server built.
    const auto due = [&w, code, lifetime] {
        Built newest = w.built(code);
        newest.skip(2);
        newest.skip(std::clamp(newest.i32(), 0, 64));
        return newest.i32() + lifetime;
    };
    w.expectSoon(
        which + "next refresh", [&] { return Walker::textOf(screen->timerLabel); }, [&] { return clockTo(due()); });
}

// Which of the higher levels the VIP level the server holds opens: their buttons and labels
// against it. The first locked level, 0 when none is.
int expectLevelsOpen(Walker& w, ScreenCCK* screen) {
    const int vip = kt::json::intAt(w.world().features["record"], "6");
    const Json::Value& needs =
        kt::json::member(KTStatic::shared()->getConfigJson("cardCallBack"), "cardCallBackVipLevel");
    int locked = 0;
    for (int l = 1; l < ScreenCCK::kLevels; ++l) {
        const bool open = vip >= kt::json::toInt(kt::json::element(needs, l));
        const std::string which = "the recycle's level " + std::to_string(l + 1);
        w.expect(which + " open at VIP " + std::to_string(vip), screen->levelButtons[l]->isTouchEnabled() ? 1 : 0,
                 open ? 1 : 0);
        w.expect(which + "'s VIP label at VIP " + std::to_string(vip), screen->levelLabels[l]->isVisible() ? 1 : 0,
                 open ? 0 : 1);
        if (!open && locked == 0) locked = l;
    }
    return locked;
}

// A level button asks for its level ("ac") and the rows follow.
void switchLevel(Walker& w, ScreenCCK* screen, int level) {
    const size_t asked = requestsRead(w, "ac");
    w.tap(screen->levelButtons[level]);
    w.until("level " + std::to_string(level + 1) + " (\"ac\")",
            [&] { return idle() && requestsRead(w, "ac") > asked; });
    w.frames(2);
    expectLevelAsBuilt(w, screen, "ac", level);
    w.say("its level " + std::to_string(level + 1) + " button (\"ac\" " + std::to_string(level) + ") shows " +
          std::to_string(screen->rows.size()) + " rows, the first asking " +
          (screen->rows.empty() ? std::string() : shown(screen->rows[0], "askedName")));
}

// Topped up to VIP 3, the recycle's second level opens and shows its own offers while the
// third stays locked; topped up to VIP 6 the third opens too, its free reset ("ad") counts
// on that level alone, and the first level's button goes back.
void walkRecycleLevels(Walker& w) {
    struct Step {
        int vip, toppedUp;  // the VIP table's third and sixth levels
    };
    for (const Step& step : {Step{3, 300}, Step{6, 2000}}) {
        topUpToVip(w, step.vip, step.toppedUp);
        press(w, "zjm_huishou.png");
        ScreenCCK* screen = nullptr;
        w.until("the card recycle", [&] { return idle() && (screen = onTop<ScreenCCK>()) != nullptr; });
        w.frames(2);
        expectLevelAsBuilt(w, screen, "ac", 0);
        const int locked = expectLevelsOpen(w, screen);
        w.say("the card recycle at VIP " + std::to_string(record()->getvip_level()) + ": " +
              (locked ? "level " + std::to_string(locked + 1) + " locked" : std::string("every level open")));
        for (int l = 1; l < ScreenCCK::kLevels && l != locked; ++l) switchLevel(w, screen, l);
        if (locked) {
            const size_t asked = requestsRead(w, "ac");
            w.tap(screen->levelButtons[locked]);
            w.frames(30);
            w.drain(60);
            w.expect("the requests a locked level's button sends", static_cast<int64_t>(requestsRead(w, "ac") - asked),
                     0);
        } else {
            const size_t resets = requestsRead(w, "ad");
            w.tap(screen->freeResetButton);
            w.until("the reset (\"ad\")", [&] { return idle() && requestsRead(w, "ad") > resets; });
            w.frames(2);
            expectLevelAsBuilt(w, screen, "ad", screen->level);
            w.say("a free reset there (\"ad\"): " + std::to_string(ReturnCCKData::shared()->resetCount) +
                  " reset(s) made on that level");
            switchLevel(w, screen, 0);
        }
        backToVillage(w);
    }
    w.say("back on the home screen");
}

std::string thingName(int id) {
    KTStatic* statics = KTStatic::shared();
    return statics->getCardJsonByString(statics->getCardTypeByTypeID(id), id, "name");
}

// Every task row against the list as the answers built it: its countdown, reward, hand-ins
// left and what it asks (the things first, then the gold and the silver).
void expectTasks(Walker& w, CellsCultureLayer* window) {
    Built list = w.built("ap");
    const int tasks = list.i32();
    w.expect("the tasks listed", countNamed(window, "task"), tasks);
    for (int i = 0; i < tasks && list.ok(); ++i) {
        list.skip(1);
        list.str();
        const int end = list.i32(), award = list.i32(), awardNum = list.i32(), most = list.i32(), done = list.i32();
        std::vector<int> silver, gold;
        for (std::vector<int>* money : {&silver, &gold}) {
            const int n = list.i32();
            for (int k = 0; k < n && list.ok(); ++k) money->push_back(list.i32());
        }
        std::vector<std::string> asked;
        std::vector<int> thingsAsked;
        const int things = list.i32();
        for (int k = 0; k < things && list.ok(); ++k) {
            list.skip(1);
            thingsAsked.push_back(list.i32());
            asked.push_back("/" + std::to_string(list.i32()));
        }
        for (int g : gold) asked.push_back(std::to_string(g));
        for (int v : silver) asked.push_back(std::to_string(v));
        auto* row = dynamic_cast<CellsCultureCell*>(Walker::byName(window, "task" + std::to_string(i)));
        if (!row) w.fail(kExitStepMissed, "task row " + std::to_string(i + 1));
        const std::string which = "task " + std::to_string(i + 1) + "'s ";
        w.expectSoon(
            which + "countdown", [&] { return Walker::textOf(row->countdownLabel); }, [&] { return clockTo(end); });
        w.expectShows(row->rewardName, which + "reward", thingName(award));
        w.expectShows(Walker::byName(row, "awardNum"), which + "award", std::to_string(awardNum));
        w.expectShows(row->timesLeft->getNumberLabel(), which + "hand-ins left", std::to_string(most - done));
        for (size_t k = 0; k < asked.size() && k < static_cast<size_t>(things); ++k)
            w.expectShows(Walker::byName(row, "needed" + std::to_string(k)), which + "ask " + std::to_string(k + 1),
                          asked[k]);
        for (size_t k = static_cast<size_t>(things); k < asked.size(); ++k)
            w.expectShows(Walker::byName(row, "owned" + std::to_string(k)), which + "ask " + std::to_string(k + 1),
                          asked[k]);
        // Each asked thing's slot names it (its tap tells the player); the slots after the
        // asks stay empty.
        for (size_t k = 0; k < thingsAsked.size() && k < static_cast<size_t>(CellsCultureCell::kRewardSlot); ++k) {
            const std::string name = thingName(thingsAsked[k]);
            const std::string& told = row->slotTexts[k];
            w.expect(which + "ask " + std::to_string(k + 1) + "'s thing",
                     !name.empty() && told.find(name) != std::string::npos ? name : told, name);
        }
        for (size_t k = asked.size(); k < static_cast<size_t>(CellsCultureCell::kRewardSlot); ++k)
            w.expect(which + "slot " + std::to_string(k + 1),
                     Walker::textOf(Walker::byName(row, "owned" + std::to_string(k))), std::string());
    }
}

void walkCulture(Walker& w) {
    press(w, "zjm_peiyang.png");
    CellsCultureLayer* window = nullptr;
    w.until("the cells culture", [&] {
        return idle() && (window = onTop<CellsCultureLayer>()) != nullptr && Walker::byName(window, "task0");
    });
    auto* row = dynamic_cast<CellsCultureCell*>(Walker::byName(window, "task0"));
    if (!row) w.fail(kExitStepMissed, "the first task's row");
    const Json::Value task = served(w)["tasks"][0];
    expectTasks(w, window);
    readRules(w, window, "the cells culture", CellsCultureDetailPopup::kRuleCount);
    w.expectShows(Walker::byName(row, "owned0"), "the silver the first task asks",
                  std::to_string(task["silver"].asInt()));
    w.expectShows(Walker::byName(row, "awardNum"), "the first task's award", std::to_string(task["awardNum"].asInt()));
    w.expectShows(row->timesLeft->getNumberLabel(), "the first task's hand-ins left",
                  std::to_string(task["left"].asInt()));
    w.say("the cells culture (\"ap\") lists " + std::to_string(countNamed(window, "task")) + " tasks; the first asks " +
          shown(row, "owned0") + " silver for " + shown(row, "rewardName") + " x" + shown(row, "awardNum") + ", " +
          Walker::textOf(row->timesLeft->getNumberLabel()) + " hand-ins left");
    const int silver = record()->getSilver();
    // The first task's award, as the list the answers built names it.
    // Its key and hand-ins so far too: the tap hands in the task the list named.
    std::string key;
    int done = 0;
    const int award = [&] {
        Built list = w.built("ap");
        list.skip(2);
        key = list.str();
        list.skip(1);
        const int thing = list.i32();
        list.skip(2);
        done = list.i32();
        return thing;
    }();
    const int ore = record()->getNotUsePropsCount(award);
    const size_t handIns = requestsRead(w, "aq");
    const std::vector<std::string> toastsBefore = toasts(w);
    w.tap(Walker::byName(row, "culture"));
    w.until("the hand-in's answer", [&] { return idle() && requestsRead(w, "aq") > handIns; });
    {
        // The bundle after what was taken (no cards, items, counted items or gems): a gain is
        // toasted, a loss is not.
        Built fed = w.built("aq");
        fed.skip(4);
        expectGainToasts(w, fed, toastsBefore, "the hand-in");
    }
    w.expect("the hand-ins of the listed task", served(w)["handIns"][key].asInt(), done + 1);
    w.expect("the silver fed", silver - record()->getSilver(), served(w)["handIn"]["silver"].asInt());
    w.expect("the Spirit Ore gained", record()->getNotUsePropsCount(award) - ore, served(w)["handIn"]["ore"].asInt());
    expectRecord(w, "after the hand-in");
    w.frames(2);
    auto* again = dynamic_cast<CellsCultureCell*>(Walker::byName(window, "task0"));
    if (!again) w.fail(kExitStepMissed, "the first task's row after the hand-in");
    w.expectShows(again->timesLeft->getNumberLabel(), "the hand-ins left",
                  std::to_string(task["max"].asInt() - served(w)["handIns"]["c-1"].asInt()));
    w.say("\"aq\" feeds it: silver " + std::to_string(silver) + " -> " + std::to_string(record()->getSilver()) +
          ", Spirit Ore " + std::to_string(ore) + " -> " + std::to_string(record()->getNotUsePropsCount(award)) + ", " +
          Walker::textOf(again->timesLeft->getNumberLabel()) + " hand-ins left");
    // The hand-in's reward display is collected by its own button.
    collectRewards(w);
    backToVillage(w);
    w.say("back on the home screen");
}

void walkEvents(Walker& w) {
    walkWheel(w);
    walkRecycle(w);
    walkCulture(w);
}

}  // namespace

void expectCultureTasksAsBuilt(Walker& w, CellsCultureLayer* window) { expectTasks(w, window); }

void addLuckyEventsWalk(WalkTable& table) {
    table.addOnce("events", walkEvents, "the card recycle hands in the Archer the ten shots won, once");
}

void addRecycleLevelsWalk(WalkTable& table) {
    table.addOnce("recyclelevels", walkRecycleLevels, "its top-ups are made once");
}

}  // namespace kt::walks
