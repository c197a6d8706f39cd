// The lucky wheel, the card recycle and the cells culture, each from the launcher's activity
// menu. The wheel's button opens the wheel ("ah"); one shot ("af") spins the highlight to the
// cell of its reward; ten shots open their result grid; the details button opens the rank
// popup ("ag") and its lucky tab ("ao"). The recycle's button opens its first level ("ac");
// the Archer the ten shots won is handed in for a guess ("ae") and its result popup taken.
// The cells culture's button opens its tasks ("ap") and the silver task is fed ("aq").
// Every amount is checked against what the embedded answers give (answers/LuckyEvents.cpp).
#include <cstdlib>
#include <string>

#include "Classes/UI/ScreenUI/Events/BigWheelRank.h"
#include "Classes/UI/ScreenUI/Events/CCKReward.h"
#include "Classes/UI/ScreenUI/Events/CCKRewardItem.h"
#include "Classes/UI/ScreenUI/Events/CellsCultureLayer.h"
#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"
#include "Classes/UI/ScreenUI/Events/ReturnCCKData.h"
#include "Classes/UI/ScreenUI/Events/ScreenBigWheel.h"
#include "Classes/UI/ScreenUI/Events/ScreenCCK.h"
#include "Classes/UI/ScreenUI/Events/ScreenGunKingTenShotResult.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

// The answers' rules.
constexpr int kShotPrice = 20;
constexpr int kOneShotSilver = 5000;
constexpr int kTenShotSilver = 3000 + 5000;
constexpr int kTenShotGold = 50;
constexpr int kTenShotRewards = 5;  // two silver wins, one gold, the Archer, the shards
// The rival's win after each shot, and the Archer and the shards of the ten shots.
constexpr int kTickerLines = 4;
constexpr int kRightGuessSilver = 1000;
constexpr int kCultureSilver = 300;
constexpr int kSpiritOre = 47201;

ReturnBaseData* record() { return ReturnBaseData::instance(); }
std::string shown(engine::Node* in, const char* name) { return Walker::textOf(Walker::byName(in, name)); }

void expect(Walker& w, const std::string& what, long long got, long long want) {
    if (got != want)
        w.fail(kExitStepMissed, what + ": shown " + std::to_string(got) + ", the server gave " + std::to_string(want));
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

void walkWheel(Walker& w) {
    w.until("the home screen", [] { return idle() && atHome(); });
    press(w, "zjm_bigWheelButt.png");
    ScreenBigWheel* wheel = nullptr;
    w.until("the lucky wheel", [&] { return idle() && (wheel = onTop<ScreenBigWheel>()) != nullptr; });
    w.say("the launcher opens the lucky wheel (\"ah\", from level " + std::to_string(ReturnBigWheelData::levelLimit()) +
          "): " + std::to_string(wheel->cellCount()) + " cells, pool " + shown(wheel, "pool") + ", " +
          shown(wheel, "price"));
    expect(w, "the price of a shot", wheel->pricePerShot, kShotPrice);

    int gold = record()->getGold();
    int silver = record()->getSilver();
    w.tap(wheel->oneShotButton);
    w.until("the spin", [&] { return wheel->isSpinning(); });
    const int steps = wheel->stepsToRun;
    w.until(
        "the spin's end", [&] { return idle() && !wheel->isSpinning(); }, 30);
    const int stop = ReturnBigWheelData::shared()->get_wheelIndex();
    expect(w, "the stop cell", stop, 0);
    expect(w, "the silver won", record()->getSilver() - silver, kOneShotSilver);
    expect(w, "the gold paid", gold - record()->getGold(), kShotPrice);
    w.say("one shot (\"af\") spins " + std::to_string(steps) + " steps to cell " + std::to_string(stop + 1) + " (" +
          shown(wheel, "count0") + "): silver " + std::to_string(silver) + " -> " +
          std::to_string(record()->getSilver()) + ", gold " + std::to_string(gold) + " -> " +
          std::to_string(record()->getGold()));

    gold = record()->getGold();
    silver = record()->getSilver();
    w.tap(wheel->tenShotButton);
    ScreenGunKingTenShotResult* result = nullptr;
    w.until("the ten-shot result",
            [&] { return idle() && (result = onPopups<ScreenGunKingTenShotResult>()) != nullptr; });
    w.until("the rival's second win",
            [] { return kt::json::size(ReturnBigWheelData::shared()->pushLines) >= kTickerLines; });
    expect(w, "the ticker's lines", kt::json::size(ReturnBigWheelData::shared()->pushLines), kTickerLines);
    expect(w, "the ten-shot rewards", countNamed(result, "reward"), kTenShotRewards);
    expect(w, "the ten shots' silver", record()->getSilver() - silver, kTenShotSilver);
    expect(w, "the ten shots' gold", gold - record()->getGold(), 10 * kShotPrice - kTenShotGold);
    w.say("ten shots show " + std::to_string(countNamed(result, "reward")) + " rewards: silver " +
          std::to_string(silver) + " -> " + std::to_string(record()->getSilver()) + ", gold " + std::to_string(gold) +
          " -> " + std::to_string(record()->getGold()) + ", ticker " +
          std::to_string(kt::json::size(ReturnBigWheelData::shared()->pushLines)) + " line(s)");
    w.tap(Walker::byName(result, "close"));
    w.until("the result closed", [] { return onPopups<ScreenGunKingTenShotResult>() == nullptr; });

    w.tap(wheel->detailsButton);
    BigWheelRank* rank = nullptr;
    w.until("the rank popup", [&] {
        return idle() && (rank = onPopups<BigWheelRank>()) != nullptr && Walker::byName(rank, "row1") != nullptr;
    });
    w.say("the rank popup (\"ag\"): " + shown(rank, "row0") + ", " + shown(rank, "row1") + "; " + shown(rank, "shots"));
    w.tap(Walker::byName(rank, "luckyTab"));
    w.until("the lucky list",
            [&] { return idle() && kt::json::size(ReturnBigWheelData::shared()->luckyDataJson) > 0; });
    w.frames(2);
    w.say("its lucky tab (\"ao\"): " + shown(rank, "row0") + " won " + shown(Walker::byName(rank, "row0"), "value"));
    w.tapAt(engine::Vec2(5, 5));
    w.until("the rank popup closed", [] { return onPopups<BigWheelRank>() == nullptr; });
    w.tap(wheel->closeBtn);
    w.until("the home screen", [] { return idle() && atHome(); });
    w.say("back on the home screen");
}

void walkRecycle(Walker& w) {
    press(w, "zjm_huishou.png");
    ScreenCCK* screen = nullptr;
    w.until("the card recycle", [&] { return idle() && (screen = onTop<ScreenCCK>()) != nullptr; });
    w.frames(2);
    if (screen->rows.empty()) w.fail(kExitStepMissed, "the card recycle's offers");
    CCKRewardItem* first = screen->rows[0];
    w.say("the card recycle (\"ac\") offers " + std::to_string(screen->rows.size()) + " rows; the first asks " +
          shown(first, "askedName") + " " + shown(first, "owned") + " for " + shown(first, "baseAmount"));
    w.tap(first->getCard());
    w.until("the guess buttons", [&] { return screen->oddButton->isTouchEnabled(); });
    const int silver = record()->getSilver();
    const int cards = kt::json::size(kt::json::member(record()->readBaseDataJson(), "cardListJson"));
    w.tap(screen->oddButton);
    CCKReward* reward = nullptr;
    w.until("the guess's result", [&] { return idle() && (reward = onPopups<CCKReward>()) != nullptr; });
    expect(w, "the silver a right guess gives", record()->getSilver() - silver, kRightGuessSilver);
    expect(w, "the cards left", kt::json::size(kt::json::member(record()->readBaseDataJson(), "cardListJson")),
           cards - 1);
    w.say("the Archer handed in on odd (\"ae\"): face " + std::to_string(ReturnCCKData::shared()->resultFace) + ", \"" +
          shown(reward, "sentence") + "\", silver +" + shown(reward, "get_silver"));
    w.until("the result popup shown", [&] { return reward->numberOfRunningActions() == 0; });
    w.tap(reward->receiveButton);
    w.until("the result taken", [&] { return onPopups<CCKReward>() == nullptr && !screen->busy; });
    backToVillage(w);
    w.say("back on the home screen");
}

void walkCulture(Walker& w) {
    press(w, "zjm_peiyang.png");
    CellsCultureLayer* window = nullptr;
    w.until("the cells culture", [&] {
        return idle() && (window = onTop<CellsCultureLayer>()) != nullptr && Walker::byName(window, "task0");
    });
    auto* row = dynamic_cast<CellsCultureCell*>(Walker::byName(window, "task0"));
    if (!row) w.fail(kExitStepMissed, "the first task's row");
    const std::string left = Walker::textOf(row->timesLeft->getNumberLabel());
    expect(w, "the silver the first task asks", std::atoi(shown(row, "owned0").c_str()), kCultureSilver);
    w.say("the cells culture (\"ap\") lists " + std::to_string(countNamed(window, "task")) + " tasks; the first asks " +
          shown(row, "owned0") + " silver for " + shown(row, "rewardName") + " x" + shown(row, "awardNum") + ", " +
          left + " hand-ins left");
    const int silver = record()->getSilver();
    const int ore = record()->getNotUsePropsCount(kSpiritOre);
    w.tap(Walker::byName(row, "culture"));
    w.until("the hand-in", [&] { return idle() && record()->getSilver() != silver; });
    expect(w, "the silver fed", silver - record()->getSilver(), kCultureSilver);
    expect(w, "the Spirit Ore gained", record()->getNotUsePropsCount(kSpiritOre) - ore, 1);
    w.frames(2);
    auto* again = dynamic_cast<CellsCultureCell*>(Walker::byName(window, "task0"));
    const std::string now = again ? Walker::textOf(again->timesLeft->getNumberLabel()) : "";
    expect(w, "the hand-ins left", std::atoi(now.c_str()), std::atoi(left.c_str()) - 1);
    w.say("\"aq\" feeds it: silver " + std::to_string(silver) + " -> " + std::to_string(record()->getSilver()) +
          ", Spirit Ore " + std::to_string(ore) + " -> " + std::to_string(record()->getNotUsePropsCount(kSpiritOre)) +
          ", " + now + " hand-ins left");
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

void addLuckyEventsWalk(WalkTable& table) {
    table.addOnce("events", walkEvents, "the card recycle hands in the Archer the ten shots won, once");
}

}  // namespace kt::walks
