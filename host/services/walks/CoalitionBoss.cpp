// The coalition boss, after the coalition walk: the union tab opens the hub of the
// coalition the player founded, whose boss button asks for the boss ("vb") and
// the fight screen opens; the attack ("vc") plays its fight, after which the player is down
// and the attack button turns into a paid revive ("vd"), which fights again at once; the
// event's end asks for the
// final ranking ("va"), which takes the fight screen off and opens the ranking screen; its
// countdown closes it, and the launcher's home tab goes back to the main game.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/KTCoalitionBossLayerActive.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/KTCoalitionBossRankLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionMainInterfaceLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

// The gold and the money of the top-up screen's third pack.
constexpr int kPackGold = 680;
constexpr int kPackMoney = 30;

bool battlePlaying() {
    KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::existing();
    return player && player->getParent();
}

// Short of gold: the top-up question's "sure" opens the top-up screen; a pack is bought
// and, as the channel's confirmation would make it, the server credits its gold and pushes
// "rs"; the top-up screen's close button goes back to the fight screen.
void topUp(Walker& w) {
    MyAlertView* ask = waitQuestion(w, "title1");
    w.say("short of the revive's gold: " + ask->getMessages().front());
    w.tap(ask->getConfirmButton());
    KTRechargeLayer* screen = nullptr;
    w.until("the top-up screen", [&screen] { return (screen = KTRechargeLayer::existing()) && screen->isRunning(); });
    buyThroughChannel(w, screen->sceneRoot->getChildByTag(2));
    if (!w.services()) w.fail(kExitStepMissed, "the credit comes from the embedded game server");
    ReturnBaseData* record = ReturnBaseData::instance();
    const int gold = (w.services()->world().player.gold += kPackGold);
    w.services()->game().pushReply(
        "rs", 0,
        recordPush({{7, record->getrmb_recharged() + kPackMoney}, {11, gold}, {54, record->getRechargeTimes() + 1}}));
    w.until("the credit", [gold] { return idle() && ReturnBaseData::instance()->getGold() == gold; });
    w.say("pack 3 bought through the channel: \"rs\" credits gold " + std::to_string(gold));
    w.tap(w.need("the top-up screen's close button", [screen] { return closeButtonOf(screen); }));
    w.until("the fight screen again", [] { return onTop<KTCoalitionBossLayerActive>() != nullptr; });
}

// The boss's value, the player's damage and the live ranking's rows against the last "vb"
// the server built: its nine ints, then the coalitions (a skipped int, the server, the
// coalition, the damage).
void expectBossShown(Walker& w, KTCoalitionBossLayerActive* fight, const std::string& when) {
    Built vb = w.built("vb");
    vb.skip(4);
    const int value = vb.i32();
    const int damage = vb.i32();
    vb.skip(1);
    const int inspires = vb.i32();
    const int bonus = vb.i32();
    w.expectShows(fight->inspireValueLabel, when + ": the bonus",
                  TMSafeFormat(KTStatic::shared()->getTipByID(51304), {bonus}));
    w.expectShows(fight->inspireCountLabel, when + ": the inspires left",
                  TMSafeFormat(KTStatic::shared()->getTipByID(51305), {inspires}));
    w.expectShows(fight->bossValueLabel, when + ": the boss's value",
                  KTCoalitionBossLayerActive::getFormatValue(value));
    w.expectShows(fight->ownDamageLabel, when + ": the own damage", KTCoalitionBossLayerActive::getFormatValue(damage));
    const int rows = vb.i32();
    w.expect(when + ": the ranking's rows", static_cast<int64_t>(fight->rankList->getContainer()->getChildren().size()),
             rows);
    const std::string serverWord = KTStatic::shared()->getTipByID(51306);
    for (int i = 0; i < rows; ++i) {
        vb.skip(1);
        const std::string server = vb.str();
        const std::string name = vb.str();
        const int hurt = vb.i32();
        engine::Node* row = Walker::byName(fight->rankList, "row" + std::to_string(i));
        if (!row) w.fail(kExitStepMissed, when + ": ranking row " + std::to_string(i + 1));
        std::string shown;
        for (engine::Node* part : row->getChildren()) {
            const std::string text = Walker::textOf(part);
            if (!text.empty()) shown += (shown.empty() ? "" : " ") + text;
        }
        w.expect(when + ": ranking row " + std::to_string(i + 1), shown,
                 std::to_string(i + 1) + ". " + serverWord + " " + server + " " + name + " " + std::to_string(hurt));
    }
}

// The fight screen asks for the boss again every few seconds ("vb", without the wait) and
// redraws from it only when the boss's value moved: each answer the client took is compared,
// field by field, with that answer as built, in the frame it was taken. A fault under chaos
// may drop an answer the server built, so the watch is then off.
class BossWatch {
public:
    explicit BossWatch(Walker& w)
        : w_(w), taken_(w.repliesRead("vb")), inspired_(w.repliesRead("ve")), revived_(w.repliesRead("vd")) {}
    // Called once a frame, in the waits of the fight screen.
    void frame() {
        if (w_.chaos()) return;
        const uint64_t taken = w_.repliesRead("vb");
        // An inspire's answer overwrites the inspires and the bonus the client took from the
        // boss's answer before it, a revive's the time down: until a later boss's answer,
        // those are not compared, the rest still is. Taken in the same frame, either may
        // have come first.
        const uint64_t inspired = w_.repliesRead("ve"), revived = w_.repliesRead("vd");
        const bool moved = inspired != inspired_ || revived != revived_;
        if (taken != taken_ && !moved) moverKeys_.clear();
        if (inspired != inspired_) moverKeys_.insert(moverKeys_.end(), {"spiring_times", "spiring_value"});
        if (revived != revived_) moverKeys_.push_back("revive_time");
        inspired_ = inspired;
        revived_ = revived;
        if (taken == taken_) return;
        taken_ = taken;
        // A later boss's answer already asked for is the one built last: its turn comes.
        if (requestsRead(w_, "vb") != taken) return;
        expectTaken("the boss's state (\"vb\" " + std::to_string(taken) + ")");
    }
    void expectTaken(const std::string& when) {
        ReturnCoalitionBossData* boss = ReturnCoalitionBossData::shared();
        Built vb = w_.built("vb");
        static const char* const kKeys[] = {"boss_index", "boss_type",   "begin_time",    "end_time",     "boss_value",
                                            "mine_hurt",  "revive_time", "spiring_times", "spiring_value"};
        for (const char* key : kKeys) {
            const int32_t built = vb.i32();
            if (!movedByLater(key)) w_.expect(when + ": " + key, kt::json::intAt(boss->bossState, key), built);
        }
        const int rows = vb.i32();
        const int ranked = static_cast<int>(boss->liveRanking.size());
        w_.expect(when + ": the coalitions ranked", ranked, rows);
        for (int i = 0; i < rows && i < ranked; ++i) {
            const CoalitionBossRank& e = boss->liveRanking[static_cast<size_t>(i)];
            const std::string what = when + ": coalition " + std::to_string(i + 1) + "'s ";
            vb.skip(1);
            w_.expect(what + "server", e.server, vb.str());
            w_.expect(what + "name", e.coalition, vb.str());
            w_.expect(what + "damage", e.hurt, vb.i32());
        }
    }

private:
    bool movedByLater(const std::string& key) const {
        return std::find(moverKeys_.begin(), moverKeys_.end(), key) != moverKeys_.end();
    }

    Walker& w_;
    // The replies the client has taken.
    uint64_t taken_;
    uint64_t inspired_;
    uint64_t revived_;
    // The keys an inspire's or a revive's answer overwrote since the boss's answer taken last.
    std::vector<std::string> moverKeys_;
};

// Down after the fight: the revive button stands in the attack's place; its price is the
// client's, asked on the alert's button, and the server takes it; the fight starts again.
void revive(Walker& w, BossWatch& watch) {
    const Json::Value& state = w.world().features["coalitionboss"];
    KTCoalitionBossLayerActive* fight = nullptr;
    w.until("the revive button", [&fight, &watch] {
        watch.frame();
        fight = onTop<KTCoalitionBossLayerActive>();
        return fight && fight->reviveButton->isVisible() && !fight->fightButton->isVisible();
    });
    w.tap(fight->reviveButton);
    if (ReturnBaseData::instance()->getGold() < ReturnCoalitionBossData::shared()->revivePrice) {
        topUp(w);
        w.tap(fight->reviveButton);
    }
    const int gold = w.world().player.gold;
    MyAlertView* ask = waitQuestion(w, "");
    const std::string price = labelledCaption(ask);
    w.expect("the revive's price", price, std::to_string(ReturnCoalitionBossData::shared()->revivePrice));
    w.tap(ask->getLabelledButton());
    w.until("the revive (\"vd\")", [&] {
        watch.frame();
        return state["revives"].asInt() == 1;
    });
    expectPlayedFightAsBuilt(w, "vc", 0, "the fight after the revive (\"vc\")");
    w.expect("the gold the revive took", gold - w.world().player.gold, ReturnCoalitionBossData::shared()->revivePrice);
    w.expect("the gold after the revive", ReturnBaseData::instance()->getGold(), w.world().player.gold);
    w.say("down after the fight, the revive button asks " + price +
          " gold: \"vd\" revives and the attack (\"vc\") plays again");
    w.until(
        "the second fight to end",
        [&] {
            watch.frame();
            return !battlePlaying();
        },
        120);
}

// The final ranking's rows against its answer as built: each coalition ranked with its
// server, name and damage, the participation row, then, when the boss was killed, the last
// hit's row.
void expectFinalRanking(Walker& w, KTCoalitionBossRankLayer* ranking) {
    Built va = w.built("va");
    const int ranked = va.i32();
    const auto row = [&](int i, bool withDamage, const std::string& what) {
        va.skip(1);
        const std::string server = va.str();
        const std::string name = va.str();
        const int damage = va.i32();
        engine::Node* cell = Walker::byName(ranking, "cell" + std::to_string(i));
        if (!cell) w.fail(kExitStepMissed, what);
        w.expectShows(Walker::byName(cell, "server"), what + "'s server", server);
        w.expectShows(Walker::byName(cell, "coalition"), what + "'s coalition", name);
        if (withDamage) w.expectShows(Walker::byName(cell, "damage"), what + "'s damage", std::to_string(damage));
        return server;
    };
    for (int i = 0; i < ranked && i < ranking->rowCount; ++i)
        row(i, true, "the final ranking's row " + std::to_string(i + 1));
    // The last hit's entry names no server when the boss lived.
    Built last = va;
    last.skip(1);
    const bool killed = !last.str().empty();
    w.expect("the final ranking's rows", ranking->rowCount, ranked + 1 + (killed ? 1 : 0));
    if (killed) row(ranked + 1, false, "the last hit's row");
    else va.skip(4);
    // The rewards: the first three places', the participation's and the last hit's.
    va.skip(1);
    std::vector<std::string> rewards;
    for (int i = 0; i < 5; ++i) rewards.push_back(va.str());
    const auto rewardOf = [&](int i, int reward) {
        engine::Node* cell = Walker::byName(ranking, "cell" + std::to_string(i));
        if (!cell) return;
        w.expectShows(Walker::byName(cell, "reward"), "the final ranking's row " + std::to_string(i + 1) + "'s reward",
                      reward >= 0 ? rewards[static_cast<size_t>(reward)] : std::string());
    };
    for (int i = 0; i < ranked && i < ranking->rowCount; ++i) rewardOf(i, i < 3 ? i : -1);
    rewardOf(ranked, 3);
    if (killed) rewardOf(ranked + 1, 4);
    // The ranking closes at the end its answer gives.
    w.expect("the final ranking's end", ReturnCoalitionBossData::shared()->rankingEndTime, va.i32());
}

void walkCoalitionBoss(Walker& w) {
    ScreenUI* hub = ScreenUI::existing();
    KTCoalitionMainInterfaceLayer* hall = openHub(w);
    expectRecordShown(w, hall);
    w.say("the union tab opens the hub of the coalition the player founded, with its boss button");
    w.tap(hall->bossButton);
    KTCoalitionBossLayerActive* fight = nullptr;
    w.until("the fight screen", [&] { return (fight = onTop<KTCoalitionBossLayerActive>()) != nullptr; });
    ReturnCoalitionBossData* boss = ReturnCoalitionBossData::shared();
    expectBossShown(w, fight, "the fight screen");
    BossWatch watch(w);
    watch.expectTaken("the fight screen's boss (\"vb\")");
    w.say("\"vb\" opens the fight screen: boss " + Walker::textOf(fight->bossValueLabel) + ", " +
          std::to_string(boss->liveRanking.size()) + " coalitions ranked");
    // A silver inspire ("ve") first, at the price the client's data gives.
    const Json::Value& state = w.world().features["coalitionboss"];
    const int price = ReturnCoalitionBossData::shared()->silverInspirePrice;
    const int silverBefore = w.world().player.silver;
    const uint64_t inspires = w.repliesRead("ve");
    w.tap(w.need("the silver inspire", [fight] { return Walker::byName(fight, "inspireSilver"); }));
    w.until("the inspire's answer (\"ve\")", [&] {
        watch.frame();
        return w.repliesRead("ve") > inspires;
    });
    w.expect("the gold after the inspire", ReturnBaseData::instance()->getGold(), w.world().player.gold);
    w.until("the inspire (\"ve\")", [&] {
        watch.frame();
        return idle() && state["inspires"].asInt() == 2;
    });
    w.expect("the silver the inspire took", silverBefore - w.world().player.silver, price);
    w.expect("the silver after the inspire", ReturnBaseData::instance()->getSilver(), w.world().player.silver);
    w.expectShows(fight->inspireValueLabel, "the coalition boss's bonus",
                  TMSafeFormat(KTStatic::shared()->getTipByID(51304), {state["bonus"].asInt()}));
    w.expectShows(fight->inspireCountLabel, "the inspires left",
                  TMSafeFormat(KTStatic::shared()->getTipByID(51305), {state["inspires"].asInt()}));
    w.say("a silver inspire (\"ve\") for " + std::to_string(price) + ": " + Walker::textOf(fight->inspireValueLabel) +
          ", " + Walker::textOf(fight->inspireCountLabel));
    // The player waits out the event's countdown as the fight screen shows it; read before
    // the fight, since the event's end may take the screen off while the fight plays.
    const double countdown = static_cast<double>(fight->eventSeconds);
    const int hitsBefore = fight->hits;
    w.tap(fight->fightButton);
    expectPlayedFightAsBuilt(w, "vc", 0, "the boss fight (\"vc\")");
    w.say("the attack (\"vc\") plays its fight");
    w.until(
        "the fight to end",
        [&] {
            watch.frame();
            return !battlePlaying();
        },
        120);
    w.until("the boss's state after the fight (\"vb\")", [&] {
        watch.frame();
        return fight->hits > hitsBefore;
    });
    expectBossShown(w, fight, "after the fight");
    revive(w, watch);
    KTCoalitionBossRankLayer* ranking = nullptr;
    w.until(
        "the final ranking",
        [&] {
            if (onTop<KTCoalitionBossLayerActive>()) watch.frame();
            return (ranking = onTop<KTCoalitionBossRankLayer>()) != nullptr;
        },
        countdown + 20);
    expectFinalRanking(w, ranking);
    w.say("the event is over: \"va\" takes the fight screen off and the ranking shows " +
          std::to_string(ranking->rowCount) + " rows, " + (ranking->killed ? "killed" : "not killed") +
          ", last hit by " + kt::json::stringAt(boss->finalRanking[boss->finalRanking.size() - 1], "union_name"));
    // It closes when the client's clock reaches the ranking's end: a reply held or a reconnect
    // may have left that clock behind the server's, so the wait is the countdown's and more.
    const int64_t untilEnd = boss->rankingEndTime - ReturnBaseData::instance()->getCurrentServerTime();
    w.until(
        "the ranking to close", [] { return onTop<KTCoalitionBossRankLayer>() == nullptr; },
        10 + static_cast<double>(std::clamp<int64_t>(untilEnd, 0, 3600)));
    w.say("its countdown closes it: back in the hall");
    w.tap(hub->getTabItem(0));
    w.until("the main game", [hub] {
        return hub->getScreenStack()->count() == 0 && hub->getMainScreen() != nullptr &&
               dynamic_cast<KTCoalitionMainInterfaceLayer*>(hub->getMainScreen()) == nullptr;
    });
    w.say("the home tab goes back to the main game");
}

}  // namespace

void addCoalitionBossWalk(WalkTable& table) {
    table.addOnce("coalitionboss", walkCoalitionBoss, "the event it sees end stays over");
}

}  // namespace kt::walks
