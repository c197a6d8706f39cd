// A fight from the main game, as a player starts one: the fight tab opens the wars hub's
// door, the rank-battle entry lists its rivals ("cl"), a row's challenge opens the fight
// preview and its challenge sends the fight ("cb", mode 1). The embedded server answers with
// a scripted record whose phases hold pet, hero, after-battle and equipment skills; what the
// client took from the answer is checked as soon as it read it, then the battle player plays
// every step to the result screen, the walk picks a drop box and leaves by the return button.
// A second rival's fight is watched again through the replay button and left the same way;
// the hub's back button and the village tab lead home.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoOpponentCells.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Director.h"
#include "engine/PictureSizes.h"
#include "engine/Scheduler.h"
#include "framework/TMButton.h"
#include "framework/TMStream.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/RivalSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr int kFightTab = 3;
constexpr int kRankEntry = 0;

KeltoWarsProcessLayer* openPlayer() {
    KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::existing();
    return player && player->getParent() ? player : nullptr;
}

KeltoWarsResultLayer* openResult() {
    KeltoWarsResultLayer* result = KeltoWarsResultLayer::existing();
    return result && result->getParent() ? result : nullptr;
}

std::string speed() { return std::to_string(engine::Director::shared()->getScheduler()->getTimeScale()).substr(0, 3); }

// What the client took from the fight's answer, once it read it (it had read `fightsRead`
// "cb" replies before): the energy, stamina and win before the record, the record, the
// result and the drop, against the answer as built.
void expectAnsweredFight(Walker& w, uint64_t fightsRead) {
    w.untilRead("the fight's answer (\"cb\")", "cb", fightsRead);
    Built built = w.built("cb");
    const Json::Value& held = ReturnWarsProcessData::shared()->battleJson;
    for (const char* key : {"user_energy", "user_stamina", "user_is_win"})
        w.expect(std::string("the fight's ") + key, kt::json::intAt(held, key), built.i32());
    expectFightAsBuilt(w, built, "the fight");
    expectResultAsBuilt(w);
}

// Plays the open player to its result screen, one line a phase, then one line naming the
// kinds of step it played.
KeltoWarsResultLayer* playToResult(Walker& w) {
    KeltoWarsProcessLayer* player = nullptr;
    w.until("the battle player", [&] { return (player = openPlayer()) != nullptr; });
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

KeltoWarsLayer* hubOn(int page) {
    KeltoWarsLayer* wars = KeltoWarsLayer::shown();
    return wars && wars->page == page && idle() ? wars : nullptr;
}

// The rank-battle list once the client read the list it asked for (it had read `lists`), its
// rows as the server listed them.
KeltoWarsLayer* rankList(Walker& w, uint64_t lists, const std::string& what) {
    w.untilRead(what + " (\"cl\")", "cl", lists);
    KeltoWarsLayer* wars = nullptr;
    w.until(what, [&] { return (wars = hubOn(KeltoWarsLayer::kRankPage)) != nullptr && !rivalRows(wars).empty(); });
    expectRows(w, rivalRows(wars), what, "Rank: %i");
    return wars;
}

// The rank-battle entry's list: the one it asks for, or, on a walk again, the rivals the hub
// kept from its last list (checked as they came).
KeltoWarsLayer* openRankList(Walker& w, KeltoWarsLayer* door) {
    const uint64_t lists = w.repliesRead("cl");
    w.tap(door->doorEntries[kRankEntry]);
    KeltoWarsLayer* wars = nullptr;
    w.until("the rank-battle list",
            [&] { return (wars = hubOn(KeltoWarsLayer::kRankPage)) != nullptr && !rivalRows(wars).empty(); });
    if (w.repliesRead("cl") == lists) {
        w.say("the rank-battle entry shows the rivals it kept: " + Walker::textOf(Walker::byName(wars->list, "name")) +
              " first");
        return wars;
    }
    expectRows(w, rivalRows(wars), "the rank rivals", "Rank: %i");
    w.say("the rank-battle entry lists its rivals (\"cl\"): " + builtList(w).front().name + " first");
    return wars;
}

// The row's challenge opens the preview against its rival; the preview's challenge sends the
// fight, whose answer is checked as the client read it; the fight plays to its result.
KeltoWarsResultLayer* challenge(Walker& w, KeltoWarsLayer* wars, size_t row) {
    const std::vector<Listed> rivals = builtList(w);
    const std::vector<KeltoFightCell*> rows = rivalRows(wars);
    if (row >= rows.size() || row >= rivals.size()) w.fail(kExitStepMissed, "a rank rival's row");
    w.tap(rows[row]->challengeButton);
    KeltoWarsPreview* preview = nullptr;
    w.until("the fight preview", [&] {
        preview = KeltoWarsPreview::existing();
        return preview && preview->getParent();
    });
    w.expect("the preview's rival", preview->targetUserId, rivals[row].id);
    const uint64_t fights = w.repliesRead("cb");
    w.tap(Walker::byName(preview, "challenge"));
    w.say("challenge " + rivals[row].name + " from the preview (\"cb\", mode 1)");
    // Past the day's free challenges (a walk again) the preview asks for gold first.
    MyAlertView* paid = nullptr;
    w.until("the fight's answer or the paid challenge's question", [&] {
        paid = openQuestion(w, "title");
        if (paid && paid->getDelegate() != preview) paid = nullptr;
        return paid || w.repliesRead("cb") > fights;
    });
    if (paid) {
        w.say("the free challenges are used: " + paid->getMessages().front() + " (" + labelledCaption(paid) + " gold)");
        w.tap(paid->getConfirmButton());
    }
    expectAnsweredFight(w, fights);
    return playToResult(w);
}

void leaveByReturn(Walker& w, KeltoWarsResultLayer* result) {
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    w.until("the wars hub again", [] { return !openPlayer() && !openResult() && KeltoWarsLayer::shown() != nullptr; });
    w.say("back on the wars hub (time scale " + speed() + ")");
}

void walkBattle(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the fight starts in the main game");
    // The run has no art: the result panels get a size, so the drop boxes lie clear of the
    // comparison toggle below them, as they do on a device.
    for (const char* panel : {"zd_shenglineirongdi.png", "zd_shibaineirongdi.png"})
        engine::PictureSizes::shared()->set(panel, engine::Size(280, 260));
    backToVillage(w);
    w.tap(ScreenUI::instance()->getTabItem(kFightTab));
    KeltoWarsLayer* wars = nullptr;
    w.until("the wars hub's door", [&] { return (wars = hubOn(KeltoWarsLayer::kDoor)) != nullptr; });
    // The door's entries slide in first.
    w.frames(90);
    wars = openRankList(w, wars);
    // The won fight asks for new rivals as its answer comes.
    const uint64_t listsBefore = w.repliesRead("cl");
    KeltoWarsResultLayer* result = challenge(w, wars, rivalRows(wars).size() - 1);

    engine::Node* box = result->resultPanel->getChildByTag(1);
    if (!box) w.fail(kExitStepMissed, "the drop boxes");
    w.tap(box);
    w.until("the drop", [result] { return result->rewardDrawn; });
    const Json::Value& drop = kt::json::member(ReturnWarsProcessData::shared()->battleJson, "drop");
    w.say("took the drop (kind " + std::to_string(kt::json::intAt(drop, "type")) + ")");
    w.until("the falling coins", [result] { return result->coinLayer->getChildrenCount() > 0; });
    w.say("the coins fall: " + std::to_string(result->coinLayer->getChildrenCount()));
    // It slides in from the right edge.
    w.until("the replay button", [result] {
        const engine::Rect r = result->replayItem->worldBoundingBox();
        return result->replayItem->isVisible() && r.getMidX() < engine::Director::shared()->getWinSize().width;
    });
    w.tap(result->replayItem);
    w.say("replay");
    result = playToResult(w);
    leaveByReturn(w, result);
    rankList(w, listsBefore, "the rivals after the win");
    w.until("the hub at rest", [&] { return (wars = hubOn(KeltoWarsLayer::kRankPage)) != nullptr && w.quiet(); });
    w.tap(wars->backButton);
    w.until("the door", [&] { return hubOn(KeltoWarsLayer::kDoor) != nullptr; });
    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

void addBattleWalk(WalkTable& table) { table.add("battle", walkBattle); }

}  // namespace kt::walks
