// A fight from the main game: the challenge goes out as the raid preview sends it ("cb",
// mode 1, a rival's id), the embedded server answers with a scripted record whose phases
// hold pet, hero, after-battle and equipment skills, the battle player plays every step to
// the result screen, the walk picks a drop box and leaves by the return button. A second
// fight is watched again through the replay button and left the same way. The raid preview
// is a stand-in in this build: the walk sends the challenge itself.
#include <set>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "engine/Director.h"
#include "engine/PictureSizes.h"
#include "engine/Scheduler.h"
#include "framework/TMStream.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr int kRaidRankMode = 1;
constexpr int kRival = 9001;

KeltoWarsProcessLayer* openPlayer() {
    KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::existing();
    return player && player->getParent() ? player : nullptr;
}

KeltoWarsResultLayer* openResult() {
    KeltoWarsResultLayer* result = KeltoWarsResultLayer::existing();
    return result && result->getParent() ? result : nullptr;
}

std::string speed() { return std::to_string(engine::Director::shared()->getScheduler()->getTimeScale()).substr(0, 3); }

// The fight's result, its drop and the energy's last recovery (the energy countdown runs
// from it) the client took from the last "cb", against the answer as built.
void expectResultAsBuilt(Walker& w) {
    Built built = w.built("cb");
    built.skip(3);  // energy, stamina, the win
    skipRecord(w, built);
    const std::vector<uint8_t> bytes = built.rest();
    TMInputStream stream;
    if (!bytes.empty()) stream.initWithData(bytes.data(), static_cast<unsigned>(bytes.size()));
    Json::Value wanted(Json::objectValue);
    int looted = 0;
    ReturnWarsProcessData::readResultAndDrop(&stream, wanted, looted);
    const int recovery = stream.readInt();
    if (bytes.empty() || stream.isOverrun()) w.fail(kExitStepMissed, "the server's fight result does not read");
    const Json::Value& held = ReturnWarsProcessData::shared()->battleJson;
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    for (const std::string& part : wanted.getMemberNames())
        w.expect("the fight's " + part, Json::writeString(compact, held.get(part, Json::Value())),
                 Json::writeString(compact, wanted[part]));
    w.expect("the energy's last recovery", ReturnUpdateSplitsData::shared()->get_lastRecoveryTime(), recovery);
}

// Plays the open player to its result screen, one line a phase, then one line naming the
// kinds of step it played.
// `fresh`: the fight came with the last "cb" answer, whose record it holds.
KeltoWarsResultLayer* playToResult(Walker& w, bool fresh) {
    KeltoWarsProcessLayer* player = nullptr;
    w.until("the battle player", [&] { return (player = openPlayer()) != nullptr; });
    if (fresh) {
        // Energy, stamina and the win come before the record.
        Built built = w.built("cb");
        const Json::Value& held = ReturnWarsProcessData::shared()->battleJson;
        for (const char* key : {"user_energy", "user_stamina", "user_is_win"})
            w.expect(std::string("the fight's ") + key, kt::json::intAt(held, key), built.i32());
        expectFightAsBuilt(w, built, "the fight");
        expectResultAsBuilt(w);
    }
    const Json::Value& record = ReturnWarsProcessData::shared()->battleJson;
    const int phases = kt::json::size(kt::json::member(record, "process"));
    w.say("the battle player opens: " + kt::json::stringAt(kt::json::member(record, "user_data"), "attack_name") +
          " against " + kt::json::stringAt(kt::json::member(record, "user_data"), "defend_name") + ", " +
          std::to_string(phases) + " phases at " + speed() + "x");
    int shown = -1;
    std::set<std::string> kinds;
    w.until(
        "the result screen",
        [&] {
            KeltoWarsProcessLayer* now = openPlayer();
            if (now) {
                for (const std::string& s : now->stepTrace) kinds.insert(s);
                if (now->phaseIndex != shown && now->phaseIndex < phases) {
                    shown = now->phaseIndex;
                    w.say("phase " + std::to_string(shown + 1) + " of " + std::to_string(phases));
                }
            }
            return openResult() != nullptr;
        },
        120);
    std::string line = "steps played:";
    for (const char* k :
         {"petAttackerCast", "petDefenderCast", "attackerSkill", "defenderSkill", "styleBadge", "showKeltoCompete",
          "attackerAfterSkill", "defenderAfterSkill", "attackerEquipSkill", "defenderEquipSkill", "resultOfWars"}) {
        if (kinds.count(k)) line += std::string(" ") + k;
    }
    w.say(line);
    KeltoWarsResultLayer* result = openResult();
    w.say(std::string("the result screen opens: ") +
          (ReturnWarsProcessData::shared()->isLastFightWin() ? "won" : "lost") +
          (result->contrastLayer->isVisible() ? ", on the comparison" : ""));
    return result;
}

void leaveByReturn(Walker& w, KeltoWarsResultLayer* result) {
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    ScreenUI* hub = ScreenUI::instance();
    w.until("the main game again", [hub] { return hub->isClearOnGamelayer() && !openPlayer() && !openResult(); });
    w.say("back in the main game (time scale " + speed() + ")");
}

void walkBattle(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the fight starts in the main game");
    // The run has no art: the result panels get a size, so the drop boxes lie clear of the
    // comparison toggle below them, as they do on a device.
    for (const char* panel : {"zd_shenglineirongdi.png", "zd_shibaineirongdi.png"})
        engine::PictureSizes::shared()->set(panel, engine::Size(280, 260));
    KeltoWarsProcessLayer::sendCommand(false, kRaidRankMode, kRival, 0, 0, -1);
    w.say("challenge rival " + std::to_string(kRival) + " (\"cb\", mode 1)");
    KeltoWarsResultLayer* result = playToResult(w, true);

    engine::Node* box = result->resultPanel->getChildByTag(1);
    if (!box) w.fail(kExitStepMissed, "the drop boxes");
    w.tap(box);
    w.until("the drop", [result] { return result->rewardDrawn; });
    const Json::Value& drop = kt::json::member(ReturnWarsProcessData::shared()->battleJson, "drop");
    w.say("took the drop (kind " + std::to_string(kt::json::intAt(drop, "type")) + ")");
    w.until("the falling coins", [result] { return result->coinLayer->getChildrenCount() > 0; });
    w.say("the coins fall: " + std::to_string(result->coinLayer->getChildrenCount()));
    leaveByReturn(w, result);

    KeltoWarsProcessLayer::sendCommand(false, kRaidRankMode, kRival + 1, 0, 0, -1);
    w.say("challenge rival " + std::to_string(kRival + 1) + " (\"cb\", mode 1)");
    result = playToResult(w, true);
    engine::Node* second = result->resultPanel->getChildByTag(0);
    if (second) w.tap(second);
    // It slides in from the right edge.
    w.until("the replay button", [result] {
        const engine::Rect r = result->replayItem->worldBoundingBox();
        return result->replayItem->isVisible() && r.getMidX() < engine::Director::shared()->getWinSize().width;
    });
    w.tap(result->replayItem);
    w.say("replay");
    result = playToResult(w, false);
    leaveByReturn(w, result);
}

}  // namespace

void addBattleWalk(WalkTable& table) { table.add("battle", walkBattle); }

}  // namespace kt::walks
