// A fight from the main game: the challenge goes out as the raid preview sends it ("cb",
// mode 1, a rival's id), the embedded server answers with a scripted record, the battle
// player opens on the popup stack and plays every phase, and the result screen opens on
// it. The preview and the result screen's exits are stand-ins in this build: the walk
// sends the challenge itself and closes the two screens as the result screen's close-all
// will.
#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr int kRaidRankMode = 1;
constexpr int kRival = 9001;

KeltoWarsProcessLayer* openPlayer() {
    KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::existing();
    return player && player->getParent() ? player : nullptr;
}

void walkBattle(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the fight starts in the main game");
    KeltoWarsProcessLayer::sendCommand(false, kRaidRankMode, kRival, 0, 0, -1);
    w.say("challenge rival " + std::to_string(kRival) + " (\"cb\", mode 1)");

    KeltoWarsProcessLayer* player = nullptr;
    w.until("the battle player", [&] { return (player = openPlayer()) != nullptr; });
    const Json::Value& record = ReturnWarsProcessData::shared()->battleJson;
    const int phases = kt::json::size(kt::json::member(record, "process"));
    w.say("the battle player opens: " + kt::json::stringAt(kt::json::member(record, "user_data"), "attack_name") +
          " against " + kt::json::stringAt(kt::json::member(record, "user_data"), "defend_name") + ", " +
          std::to_string(phases) + " phases");

    int shown = -1;
    w.until(
        "the result screen",
        [&] {
            KeltoWarsProcessLayer* now = openPlayer();
            if (now && now->phaseIndex != shown && now->phaseIndex < phases) {
                shown = now->phaseIndex;
                w.say("phase " + std::to_string(shown + 1) + " of " + std::to_string(phases));
            }
            KeltoWarsResultLayer* result = KeltoWarsResultLayer::existing();
            return result && result->getParent();
        },
        120);
    w.say(std::string("the result screen opens: ") +
          (ReturnWarsProcessData::shared()->isLastFightWin() ? "won" : "lost"));

    ScreenUI* hub = ScreenUI::instance();
    hub->removeGameLayerChild(KeltoWarsResultLayer::existing());
    if (KeltoWarsProcessLayer* p = openPlayer()) p->closeWarsButtDown();
    w.until("the main game again", [hub] { return hub->isClearOnGamelayer() && !openPlayer(); });
    w.say("back in the main game (time scale " +
          std::to_string(engine::Director::shared()->getScheduler()->getTimeScale()).substr(0, 3) + ")");
}

}  // namespace

void addBattleWalk(WalkTable& table) { table.add("battle", walkBattle); }

}  // namespace kt::walks
