// The readers of every battle reply: the fields around the record, what the reply changes
// in the player record, the replay copy and the start of the playback.
//
// A reply is read whole before anything is applied: when it runs past the end of its
// payload (or holds a negative string length) nothing is played and nothing changes.
#include <string>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTraining.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTRewardBlock.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/Log.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

using Key = Json::StaticString;

// The common reply leaves the day's challenge count and the player's totals alone in this mode and
// in kPositionMode. A replayed cross fight switches the game to this mode, a live one to
// kContestMode.
constexpr int kMessageReplayMode = 15;
constexpr int kContestMode = 102;
constexpr int kPositionMode = 103;
// The wars hub's rank-battle page, whose fights count as the day's challenges.
constexpr int kChallengePage = 1;

int battleMode() { return GameLayer::instance()->battleMode; }

// Fewest bytes of one drop item (its skipped int).
constexpr unsigned int kDropItemBytes = 4;

// The ints of a list behind its count, or nothing for a count of 0 or less.
Json::Value readIntList(TMInputStream* s) {
    Json::Value list(Json::arrayValue);
    const unsigned int n = s->readCount(4);
    // The loop needs no overrun test, because readCount has already capped n by the bytes left, at
    // 4 bytes an int.
    for (unsigned int i = 0; i < n; ++i) list.append(s->readInt());
    return list;
}

// One drop item of the given kind; a type-8 drop whose total is 0 becomes type 0.
void readDropItem(TMInputStream* s, Json::Value& drop, unsigned int i, int kind) {
    s->readInt();
    // This creates a null slot at i. The cases fill it, and one that is still null at the end
    // becomes an empty object, so an entry of an unlisted kind is still counted in the list.
    Json::Value& item = drop[Key("items")][i];
    switch (kind) {
    case 1:
        item[Key("id")] = s->readInt();
        item[Key("index")] = s->readInt();
        item[Key("style")] = s->readInt();
        break;
    case 2: {
        item[Key("id")] = s->readInt();
        item[Key("index")] = s->readInt();
        item[Key("num")] = s->readInt();
        // The int is a flag that says whether a slot list follows. At 0 there is no list in the
        // stream, not even its count, so calling readIntList regardless would eat the next entry's
        // bytes.
        if (s->readInt() != 0) item[Key("slots")] = readIntList(s);
        break;
    }
    case 3:
        item[Key("type")] = s->readInt();
        item[Key("num")] = s->readInt();
        break;
    case 4:
        item[Key("index")] = s->readInt();
        item[Key("split_id")] = s->readInt();
        item[Key("num")] = s->readInt();
        break;
    case 5: item[Key("num")] = s->readInt(); break;
    case 8: {
        drop[Key("petIndex")] = s->readInt();
        const unsigned int c = s->readCount(4);
        // This kind writes its numbers from index 0 of the items, not at i. For the first entry
        // with c = 3, items 0 to 2 each get a "num"; with c = 0 its own slot stays null and is
        // turned into an empty object below.
        for (unsigned int k = 0; k < c; ++k) drop[Key("items")][k][Key("num")] = s->readInt();
        drop[Key("total")] = s->readInt();
        drop[Key("is_split_revenge")] = s->readInt();
        if (kt::json::intAt(drop, "total") == 0) drop[Key("type")] = 0;
        break;
    }
    default: break;
    }
    if (item.isNull()) drop[Key("items")][i] = Json::Value(Json::objectValue);
}

// The result block of the common reply, and the two values it hands on.
struct ResultBlock {
    int lootedToday = 0;
    int lastRecoveryTime = 0;
};

ResultBlock readResultBlock(TMInputStream* s, Json::Value& battle) {
    ResultBlock block;
    ReturnWarsProcessData::readResultAndDrop(s, battle, block.lootedToday);
    // The shared reader stops after the drop, so this last int is read here. It must follow that
    // call, as the stream is read strictly in order.
    block.lastRecoveryTime = s->readInt();
    return block;
}

}  // namespace

void ReturnWarsProcessData::readResultAndDrop(TMInputStream* s, Json::Value& battle, int& lootedToday, DropKind rule) {
    s->readInt();
    Json::Value& result = battle[Key("result")];
    // The list is in wire order, and each key takes the next int. Moving a key would file values
    // under the wrong names without any error, since all of them are plain ints.
    for (const char* key : {"is_can_fight", "exp", "level", "new_exp", "rank", "credit", "total_credit", "silver",
                            "total_silver", "total_gold"}) {
        result[key] = s->readInt();
    }
    // This value goes out through the reference and not into the tree, so the caller decides
    // whether to apply it once the whole reply has been checked.
    lootedToday = s->readInt();
    result[Key("pet_index")] = s->readInt();
    result[Key("pet_split_index")] = s->readInt();
    s->readInt();
    Json::Value& drop = battle[Key("drop")];
    const int kind = s->readInt();
    drop[Key("type")] = kind;
    const unsigned int n = s->readCount(kDropItemBytes);
    for (unsigned int i = 0; i < n && !s->isOverrun(); ++i) {
        // Take a type-8 drop of two entries whose first totals 0. With kAtThatMoment the second is
        // read as type 0 and uses up only its leading int; with kAsRead it is read as type 8
        // again, with pet, list and totals. The rule therefore changes how many bytes are
        // consumed, not just the labels.
        readDropItem(s, drop, i, rule == DropKind::kAsRead ? kind : kt::json::intAt(drop, "type"));
    }
}

namespace {

// The wars hub's refresh after a won fight, when it is on screen.
void refreshRaidHub() {
    if (KeltoWarsLayer* hub = KeltoWarsLayer::shown()) hub->afterWonFight();
}

}  // namespace

// ---- the common battle reply -------------------------------------------------------------

bool ReturnWarsProcessData::returnWarsProcessDataSuccess(TMInputStream* s) {
    startBattle();
    battleJson[Key("user_energy")] = s->readInt();
    battleJson[Key("user_stamina")] = s->readInt();
    battleJson[Key("user_is_win")] = s->readInt();
    readRecord(s);
    const int mode = battleMode();
    ResultBlock block;
    // In position mode the reply ends with the record, so reading a result block would overrun and
    // drop a good battle. The result of readRecord needs no test of its own, as the check below
    // covers the record and this block together.
    if (mode != kPositionMode) block = readResultBlock(s, battleJson);
    if (s->isOverrun()) return abandon();

    ReturnBaseData* player = ReturnBaseData::instance();
    if (mode != kPositionMode) {
        player->setTodaySilver(block.lootedToday);
        ReturnUpdateSplitsData::shared()->set_lastRecoveryTime(block.lastRecoveryTime);
    }
    // This comes before the squad checks, so a win against an empty defence refreshes the hub too,
    // although no battle is played.
    if (isLastFightWin()) refreshRaidHub();
    // The record reader creates no list for a count of 0, so an empty squad shows as a missing
    // member. Neither toast branch opens the player or renews the replay copy, but the player's
    // totals below are still updated. When both squads are empty, the defender's toast is the one
    // shown.
    if (kt::json::size(kt::json::member(battleJson, "defender_status")) == 0) {
        MyMessageNotice::openMessageNotice("防方无阵容,不战而胜!", 0);
    } else if (kt::json::size(kt::json::member(battleJson, "attacker_status")) == 0) {
        MyMessageNotice::openMessageNotice("攻方无阵容", 0);
    } else {
        keepAndPlay();
    }
    if (mode == kMessageReplayMode || mode == kPositionMode) return true;
    if (KeltoWarsLayer* hub = KeltoWarsLayer::existing(); hub && hub->page == kChallengePage) {
        player->setTodayChallenged(player->getTodayChallenged() + 1);
    }
    const Json::Value& result = kt::json::member(battleJson, "result");
    playerUpdateJson = Json::Value(Json::objectValue);
    playerUpdateJson["level"] = kt::json::intAt(result, "level");
    // The player record takes the result's "new_exp" and its "total_" values. The result also
    // holds "exp", "credit" and "silver", which are different fields and must not be used here.
    playerUpdateJson["exp"] = kt::json::intAt(result, "new_exp");
    playerUpdateJson["energy"] = kt::json::intAt(battleJson, "user_energy");
    playerUpdateJson["stamina"] = kt::json::intAt(battleJson, "user_stamina");
    playerUpdateJson["credit"] = kt::json::intAt(result, "total_credit");
    playerUpdateJson["silver"] = kt::json::intAt(result, "total_silver");
    playerUpdateJson["rank"] = kt::json::intAt(result, "rank");
    playerUpdateJson["gold"] = kt::json::intAt(result, "total_gold");
    player->updatePlayer(playerUpdateJson, true);
    return true;
}

// ---- the other fights --------------------------------------------------------------------

bool ReturnWarsProcessData::returnWarsProcessBossData(TMInputStream* s) {
    startBattle();
    readRecord(s);
    const int first = s->readInt();
    const int second = s->readInt();
    if (s->isOverrun()) return abandon();
    // Both ints stand behind the record, so the boss controller gets them only after the overrun
    // check, and before the player opens.
    KTBossController::shared()->startBattle(first, second);
    keepAndPlay();
    return true;
}

bool ReturnWarsProcessData::returnWarsProcessUnionBossData(TMInputStream* s) {
    startBattle();
    if (!readRecord(s)) return abandon();
    keepAndPlay();
    return true;
}

bool ReturnWarsProcessData::returnWarsProcessCrossData(TMInputStream* s, bool replay, bool sameSide) {
    startBattle();
    // Energy and stamina stand before the record but are held in locals, so that a cut record
    // leaves the player's values as they were.
    const int energy = s->readInt();
    const int stamina = s->readInt();
    int win = s->readInt();
    battleJson[Key("user_energy")] = energy;
    battleJson[Key("user_stamina")] = stamina;
    if (!readRecord(s)) return abandon();
    // Anything behind the record belongs to the contest controller.
    s->seek(s->getLength());
    // A replay is an old fight: its energy and stamina are not the player's now.
    if (!replay) {
        Json::Value values(Json::objectValue);
        values["energy"] = energy;
        values["stamina"] = stamina;
        ReturnBaseData::instance()->updatePlayer(values, false);
    }
    if (replay) {
        // The mode is set before playback starts because isLastFightWin picks its key by it.
        // Neither 15 nor 102 is the tower's 100, so the win is looked up under "user_is_win",
        // which is written below.
        GameLayer::instance()->battleMode = kMessageReplayMode;
        // Seen from the other side, the win is the other player's.
        if (!sameSide) win = kt::clamped::sub(1, win);
    } else {
        GameLayer::instance()->battleMode = kContestMode;
    }
    battleJson[Key("user_is_win")] = win;
    keepAndPlay();
    return true;
}

bool ReturnWarsProcessData::returnWarsNucleareWarData(TMInputStream* s) {
    startBattle();
    // Written before the record to follow the wire order. It survives because readRecord adds to
    // the tree and does not clear it.
    battleJson[Key("user_is_win")] = s->readInt();
    if (!readRecord(s)) return abandon();
    keepAndPlay();
    return true;
}

// Both replies have the same layout, so a change to the shared reader changes this fight as well.
bool ReturnWarsProcessData::returnWarsWorldWarPVPData(TMInputStream* s) { return returnWarsNucleareWarData(s); }

bool ReturnWarsProcessData::returnWarsProcessCountryData(int win, TMInputStream* s) {
    startBattle();
    // The stream holds only the record here; the win comes from the caller.
    battleJson[Key("user_is_win")] = win;
    if (!readRecord(s)) return abandon();
    keepAndPlay();
    return true;
}

bool ReturnWarsProcessData::returnWarsPracticeTaskData(TMInputStream* s, bool rewardFollows) {
    startBattle();
    const int energy = s->readInt();
    const int win = s->readInt();
    battleJson[Key("user_is_win")] = win;
    if (!readRecord(s)) return abandon();
    // This test has to stay ahead of updatePlayer: a record that is whole but followed by a cut
    // reward must not change the player's energy.
    if (rewardFollows && !KTRewardBlock::areWhole(s, 1, true)) {
        KTRewardBlock::markCut(s);
        return abandon();
    }
    engine::log("warsProcessMeta_Practice is win == %i", win);
    Json::Value values(Json::objectValue);
    values["energy"] = energy;
    ReturnBaseData::instance()->updatePlayer(values, false);
    battleJson[Key("user_energy")] = energy;
    keepAndPlay();
    return true;
}

// ---- the trial tower -----------------------------------------------------------------------

bool ReturnWarsProcessData::returnBloodBattleData(TMInputStream* s) {
    ReturnHardTrainingData* tower = ReturnHardTrainingData::shared();
    // The mission is the stage fought: the tower's step before this reply moves it.
    const std::string mission =
        TMFormat("究极试炼%d关", kt::json::intAt(kt::json::member(tower->hardTraining, "current"), "step"));
    startBattle();
    warsReplayMeta = Json::Value(Json::objectValue);
    battleJson[Key("isWin")] = s->readInt();
    battleJson[Key("star_get")] = s->readInt();
    battleJson[Key("is_full_star")] = s->readInt();
    readRecord(s);
    const int marker = s->readInt();
    Json::Value& items = battleJson[Key("items")];
    for (const char* key : {"get_silver", "silver", "get_gold", "gold"}) items[key] = s->readInt();
    // The copy is taken before heroes and props are added to items, so updatePlayer later receives
    // only the four silver and gold values.
    Json::Value totals = items;
    // An entry takes 16 bytes: the skipped int and three fields. A prop below takes at least 20,
    // for its slot flag as well; with 40 bytes left, no more than two props are accepted.
    const unsigned int heroes = s->readCount(16);
    for (unsigned int i = 0; i < heroes && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value& hero = items[Key("heros")][i];
        hero[Key("hero_id")] = s->readInt();
        hero[Key("hero_index")] = s->readInt();
        hero[Key("hero_style")] = s->readInt();
    }
    const unsigned int props = s->readCount(20);
    for (unsigned int i = 0; i < props && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value& prop = items[Key("props")][i];
        prop[Key("props_id")] = s->readInt();
        prop[Key("props_index")] = s->readInt();
        prop[Key("props_count")] = s->readInt();
        if (s->readInt() != 0) prop[Key("slots")] = readIntList(s);
    }
    // The marker was read ahead of the items but decides here whether one more int follows the
    // props: 6 means none, 7 means one. The int is dropped, yet it must be consumed or the tower's
    // blocks below would start four bytes early.
    if (marker > 6) s->readInt();

    // The tower's blocks come next; the tower keeps its state until the reply is whole.
    const ReturnHardTrainingData::Standing before = tower->standing();
    Json::Value document(Json::objectValue);
    document["base"] = tower->hardTrainingBaseData(s, "cx");
    document["current"] = tower->hardTrainingCurrData(s);
    Json::Value stars;
    if (tower->threeBattle) stars = tower->readThreeBattleStars(s);
    if (s->isOverrun()) {
        tower->restore(before);
        warsReplayMeta = Json::Value();
        return abandon();
    }

    // isLastFightWin looks at "isWin", the key this reader fills, only while the battle mode is
    // 100, so that mode must be set before this reply is read.
    if (isLastFightWin()) {
        KTStatic::missionOnCompleted(mission.c_str());
    } else {
        KTStatic::missionOnFailed(mission.c_str(), "能力不足");
    }
    KTStatic::statisticsGold("血战战斗", static_cast<float>(kt::json::intAt(totals, "gold")), 1);
    ReturnBaseData::instance()->updatePlayer(totals, false);
    tower->setHardTraining(document);
    if (tower->threeBattle) tower->threeBattleStars = stars;
    // The replay copy is made here and not through keepAndPlay, so that it is kept whether the
    // fight is played or skipped.
    warsReplayMeta = battleJson;

    ScreenHardTraining* screen = ScreenHardTraining::existing();
    const bool markShown = screen && screen->skipMark && screen->skipMark->isVisible();
    if (markShown || tower->skipPlayback) {
        // The flag works for one fight only, while the visible mark skips every fight for as long
        // as it is shown.
        tower->skipPlayback = false;
        KeltoWarsResultLayer* result = KeltoWarsResultLayer::instance();
        if (result && !result->getParent()) {
            result->initKeltoWarsResultLayer(GameLayer::instance()->battleMode);
            ScreenUI::instance()->addGameLayerChild(result);
        }
    } else {
        playWars();
    }
    return true;
}

// ---- the team arena ----------------------------------------------------------------------------

bool ReturnWarsProcessData::returnWarsProcessTeamData(TMInputStream* s) {
    startBattle();
    const int kind = s->readInt();
    battleJson[Key("user_is_win")] = s->readInt();
    // Kinds below 2 were decided without a fight: reported, never played.
    if (kind >= 2) {
        readRecord(s);
    } else {
        // Counted down from the value it had before the series: starting at 5, two battles of this
        // sort leave 3.
        --teamPlayableCount;
    }
    if (!teamBattles.isArray()) teamBattles = Json::Value(Json::arrayValue);
    // The entry is a copy, so the next call's startBattle does not touch it. A battle without a
    // fight has no "user_data", because the tree was emptied first, and carriesRecord later passes
    // over it.
    teamBattles.append(battleJson);
    return !s->isOverrun();
}
