// The coalition boss, after the coalition walk: the union tab opens the hub of the
// coalition the player founded, whose boss button asks for the boss ("vb") and
// the fight screen opens; the attack ("vc") plays its fight; the event's end asks for the
// final ranking ("va"), which takes the fight screen off and opens the ranking screen; its
// countdown closes it, and the launcher's home tab goes back to the main game.
#include <string>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/KTCoalitionBossLayerActive.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/KTCoalitionBossRankLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionMainInterfaceLayer.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr int kUnionTab = 5;

bool battlePlaying() {
    KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::existing();
    return player && player->getParent();
}

void walkCoalitionBoss(Walker& w) {
    ScreenUI* hub = ScreenUI::existing();
    backToVillage(w);
    w.tap(hub->getTabItem(kUnionTab));
    KTCoalitionMainInterfaceLayer* hall = nullptr;
    w.until("the coalition hub", [&] {
        hall = dynamic_cast<KTCoalitionMainInterfaceLayer*>(hub->getMainScreen());
        return idle() && hall && hall->isRunning();
    });
    w.frames(2);
    w.say("the union tab opens the hub of the coalition the player founded, with its boss button");
    w.tap(hall->bossButton);
    KTCoalitionBossLayerActive* fight = nullptr;
    w.until("the fight screen", [&] { return (fight = onTop<KTCoalitionBossLayerActive>()) != nullptr; });
    ReturnCoalitionBossData* boss = ReturnCoalitionBossData::shared();
    w.say("\"vb\" opens the fight screen: boss " + Walker::textOf(fight->bossValueLabel) + ", " +
          std::to_string(boss->liveRanking.size()) + " coalitions ranked");
    // A silver inspire ("ve") first, at the price the client's data gives.
    const Json::Value& state = w.world().features["coalitionboss"];
    const int price = ReturnCoalitionBossData::shared()->silverInspirePrice;
    const int silverBefore = w.world().player.silver;
    w.tap(w.need("the silver inspire", [fight] { return Walker::byName(fight, "inspireSilver"); }));
    w.until("the inspire (\"ve\")", [&] { return idle() && state["inspires"].asInt() == 2; });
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
    w.tap(fight->fightButton);
    w.until("the boss fight", battlePlaying);
    w.say("the attack (\"vc\") plays its fight");
    w.until(
        "the fight to end", [] { return !battlePlaying(); }, 120);
    KTCoalitionBossRankLayer* ranking = nullptr;
    w.until(
        "the final ranking", [&] { return (ranking = onTop<KTCoalitionBossRankLayer>()) != nullptr; }, countdown + 20);
    w.say("the event is over: \"va\" takes the fight screen off and the ranking shows " +
          std::to_string(ranking->rowCount) + " rows, " + (ranking->killed ? "killed" : "not killed") +
          ", last hit by " + kt::json::stringAt(boss->finalRanking[boss->finalRanking.size() - 1], "union_name"));
    w.until(
        "the ranking to close", [] { return onTop<KTCoalitionBossRankLayer>() == nullptr; }, 10);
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
