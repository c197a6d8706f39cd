/*
 * Keeps the battle being played and its replay copy, starts the playback and answers questions
 * about the result. A reader calls startBattle, fills battleJson and ends in keepAndPlay or
 * abandon. The queries read battleJson as it stands, so they describe the battle last loaded.
 * Playing a team series loads one of its entries into battleJson first.
 */
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTLaterFrees.h"
#include "Classes/widgets/MyMessageNotice.h"

namespace {

// Trial-tower fights report their win under their own key.
constexpr int kTrialTowerMode = 100;

}  // namespace

bool ReturnWarsProcessData::init() {
    if (!engine::Layer::init()) return false;
    clearForLogin();
    return true;
}

void ReturnWarsProcessData::clearForLogin() {
    kt::frees::moveOut(playerUpdateJson, battleJson, warsReplayMeta, deadUserJson, teamBattles);
    isReplay = false;
    teamPlayableCount = 0;
    teamBattleIndex = 0;
    teamBattleCount = 0;
    teamBattles = Json::Value(Json::arrayValue);
}

void ReturnWarsProcessData::startBattle() { battleJson = Json::Value(Json::objectValue); }

void ReturnWarsProcessData::keepAndPlay() {
    warsReplayMeta = battleJson;
    playWars();
}

bool ReturnWarsProcessData::abandon() {
    // The replay copy is left alone here. The result is always false, so that a reader can end
    // with "return abandon()".
    battleJson = Json::Value(Json::objectValue);
    MyMessageNotice::openMessageNotice(kCutRecordText, 0);
    return false;
}

bool ReturnWarsProcessData::carriesRecord(const Json::Value& battle) { return kt::json::has(battle, "user_data"); }

// ---- playing ---------------------------------------------------------------------------

void ReturnWarsProcessData::playWars() {
    KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::instance();
    // A player that already has a parent is not added again, though keepAndPlay has replaced the
    // replay copy by then.
    if (!player || player->getParent()) return;
    ScreenUI::instance()->addGameLayerChild(player);
}

Json::Value ReturnWarsProcessData::getPlayableTeamBattles() const {
    Json::Value out(Json::arrayValue);
    for (const Json::Value& battle : teamBattles) {
        if (carriesRecord(battle)) out.append(battle);
    }
    return out;
}

void ReturnWarsProcessData::playTeamWars() {
    // The index counts the battles that carry a record; the others are only reported.
    int playable = 0;
    for (const Json::Value& battle : teamBattles) {
        if (!carriesRecord(battle)) continue;
        // With teamBattleIndex 1 and a series of no record, record, record, the second entry
        // counts as 0 and is passed over, and the third counts as 1 and is played. An index past
        // the last playable entry plays nothing.
        if (playable++ != teamBattleIndex) continue;
        battleJson = battle;
        keepAndPlay();
        return;
    }
}

// ---- result queries ----------------------------------------------------------------------

bool ReturnWarsProcessData::isLastFightWin() const {
    // The two keys are also tested differently: under the tower mode any value but 0 is a win,
    // elsewhere only 1 is.
    if (GameLayer::instance()->battleMode == kTrialTowerMode) return kt::json::intAt(battleJson, "isWin") != 0;
    return kt::json::intAt(battleJson, "user_is_win") == 1;
}

bool ReturnWarsProcessData::isCanFightAgain() const {
    return kt::json::intAt(kt::json::member(battleJson, "result"), "is_can_fight") != 0;
}

bool ReturnWarsProcessData::isHaveRewards() const {
    const Json::Value& items = kt::json::member(battleJson, "items");
    return kt::json::size(kt::json::member(items, "heros")) > 0 || kt::json::size(kt::json::member(items, "props")) > 0;
}

Json::Value ReturnWarsProcessData::getRewardCards() const {
    Json::Value out(Json::arrayValue);
    const Json::Value& items = kt::json::member(battleJson, "items");
    // Heroes come before props, each in reply order; a missing list is passed over.
    for (const char* key : {"heros", "props"}) {
        const Json::Value& list = kt::json::member(items, key);
        if (!list.isArray()) continue;
        for (const Json::Value& entry : list) out.append(entry);
    }
    return out;
}
