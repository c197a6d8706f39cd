// The coalition model's readers of the defence positions and of coalition battles: the
// target list, the scores, the positions of a target, the fight stamina, a position's
// attack and the pushed result.
#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkSoldiers.h"
#include "Classes/UI/ScreenUI/Coalition/CoalitionWire.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace {

using kt::coalition::readIds;
using kt::coalition::readRecords;
using kt::json::intAt;
using Key = Json::StaticString;

void post(int id) { TMMessageManager::shared()->postMessage(id); }

// A document that is null or of another type is replaced by an empty object, since JsonCpp cannot
// set a key on an array or a plain value. An existing object is kept as it is.
Json::Value& objectOf(Json::Value& doc) {
    if (!doc.isObject()) doc = Json::Value(Json::objectValue);
    return doc;
}

// Marker, id, name, level, the hero count (a defender, a target's holder).
constexpr unsigned kHolderBytes = 5 * 4;
// Least size of a score entry, counted as above at 4 bytes a field: marker, factionId, factionSid
// and score.
constexpr unsigned kScoreBytes = 4 * 4;
// The same for a held position: marker, pos and holdName.
constexpr unsigned kHoldBytes = 3 * 4;

// A position taken without a fight: the reply ends there.
constexpr int kWonWithoutFight = 100;

bool readDefenceList(TMInputStream* s, Json::Value& out) {
    // The reads follow the order of the fields in the reply; moving one would shift every value
    // after it.
    Json::Value list = readRecords(s, kHolderBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("id")] = in->readInt();
        e[Key("name")] = in->readString();
        e[Key("level")] = in->readInt();
        e[Key("heros")] = readIds(in);
    });
    // The list is built aside and moved into place only after this test, so a reply cut short
    // leaves the previous defenders untouched.
    if (s->isOverrun()) return false;
    out = std::move(list);
    return true;
}

void pushScreen(engine::Layer* screen) {
    // Uses the hub only if there is one and does not make it; without a hub the screen is not
    // added.
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(screen);
}

}  // namespace

bool ReturnCoalitionData::returnUnionDefListData(TMInputStream* s) { return readDefenceList(s, defenceList); }

// The reply to a changed position brings the whole list again, so it is read and replaced exactly
// like the first one.
bool ReturnCoalitionData::returnUnionSetDefPosData(TMInputStream* s) { return readDefenceList(s, defenceList); }

bool ReturnCoalitionData::returnStartFightData(TMInputStream* s) {
    Json::Value targets = getUnionList(s);
    if (s->isOverrun()) return false;
    // Scores belong to the previous targets, so they start empty with the new list. Both documents
    // are in place before the screen is created.
    scoreList = Json::Value(Json::arrayValue);
    attackTargets = std::move(targets);
    post(kt::msg::kCoalitionBattleListOpening);
    pushScreen(KTCoalitionAtkLayer::create());
    return true;
}

bool ReturnCoalitionData::returnl8Data(TMInputStream* s) {
    Json::Value scores = readRecords(s, kScoreBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("factionId")] = in->readInt();
        e[Key("factionSid")] = in->readString();
        e[Key("score")] = in->readInt();
    });
    if (s->isOverrun()) return false;
    if (!scoreList.isArray()) scoreList = Json::Value(Json::arrayValue);
    // One entry per coalition and server: a newer score replaces the older, so the list
    // stays as long as the target list however many pushes come.
    for (Json::Value& score : scores) {
        // The id alone is not enough, as two servers may use the same one. If the list holds (7,
        // "a", 10), a push of (7, "a", 25) replaces it, while (7, "b", 5) is appended.
        auto same = std::find_if(scoreList.begin(), scoreList.end(), [&](const Json::Value& e) {
            return intAt(e, "factionId") == intAt(score, "factionId") &&
                   kt::json::stringAt(e, "factionSid") == kt::json::stringAt(score, "factionSid");
        });
        if (same != scoreList.end()) {
            *same = std::move(score);
        } else {
            scoreList.append(std::move(score));
        }
    }
    post(kt::msg::kCoalitionBattleScoresAdded);
    return true;
}

bool ReturnCoalitionData::returnljData(TMInputStream* s) {
    Json::Value positions(Json::objectValue);
    positions[Key("targets")] = readRecords(s, kHolderBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("uid")] = in->readInt();
        e[Key("uName")] = in->readString();
        e[Key("level")] = in->readInt();
        e[Key("heros")] = readIds(in);
    });
    positions[Key("hold")] = readRecords(s, kHoldBytes, [](Json::Value& e, TMInputStream* in) {
        e[Key("pos")] = in->readInt();
        e[Key("holdName")] = in->readString();
    });
    positions[Key("times")] = s->readInt();
    if (s->isOverrun()) return false;
    // The target list (and an older position screen) closes before the new one opens.
    post(kt::msg::kCoalitionBattleListOpening);
    // Stored after the closing message and before the new screen is created, so the new screen
    // starts with the new positions.
    positionInfo = std::move(positions);
    pushScreen(KTCoalitionAtkSoldiers::create());
    return true;
}

bool ReturnCoalitionData::returnUpdateInfo(TMInputStream* s) {
    const int recovered = s->readInt();
    if (s->isOverrun()) return false;
    Json::Value& info = objectOf(coalitionInfo);
    info["factionStatminaRecoverTime"] = recovered;
    // The reply brings only the recovery time, so the one stamina spent is taken off locally: 5
    // becomes 4.
    info["factionStatminaCnt"] = kt::clamped::sub(intAt(info, "factionStatminaCnt"), 1);
    post(kt::msg::kCoalitionStaminaChanged);
    return true;
}

bool ReturnCoalitionData::returnFightTimes(TMInputStream* s) {
    const int stamina = s->readInt();
    if (s->isOverrun()) return false;
    // The reply carries no gold: the price is the configuration's.
    ReturnBaseData* player = ReturnBaseData::instance();
    const int cost = intAt(KTStatic::shared()->getConfigJson("union"), "fightcoldcost");
    Json::Value gold(Json::objectValue);
    // Never below 0: 30 gold at a cost of 50 leaves 0. The object carries gold alone.
    gold["gold"] = std::max(kt::clamped::sub(player->getGold(), cost), 0);
    player->updatePlayer(gold, false);
    KTStatic::statisticsGold("联军刷新战斗次数", 1, cost);
    // Here the stamina is the reply's own value and replaces the old count, unlike the local
    // subtraction in returnUpdateInfo.
    objectOf(coalitionInfo)["factionStatminaCnt"] = stamina;
    post(kt::msg::kCoalitionStaminaChanged);
    return true;
}

bool ReturnCoalitionData::returnAttackPos(TMInputStream* s) {
    const int outcome = s->readInt();
    const int position = s->readInt();
    if (outcome != kWonWithoutFight) {
        // Two ints nothing reads, then the common battle reply from "user_energy".
        s->readInt();
        s->readInt();
    }
    if (s->isOverrun()) return false;
    // The stream is handed on at the point where the common battle reply begins, after the leading
    // ints are known to be complete. Outcome, position and reward are set only if that reader
    // succeeds, so a failed reply pays nothing.
    if (outcome != kWonWithoutFight && !ReturnWarsProcessData::shared()->returnWarsProcessDataSuccess(s)) return false;
    set_isSuccessAtk(outcome);
    set_winThePos(position);
    const Json::Value& rewards = kt::json::member(KTStatic::shared()->getConfigJson("union"), "fightreward");
    // Row 0 is the reward for a win, row 1 for a loss, and the first number of the row is paid.
    // With rows [50] and [10], outcome 100 or any other non-zero value adds 50 to personalRes, and
    // 0 adds 10.
    const int reward = kt::json::toInt(kt::json::element(kt::json::element(rewards, outcome != 0 ? 0 : 1), 0));
    objectOf(selfInfo)["personalRes"] = kt::clamped::add(intAt(selfInfo, "personalRes"), reward);
    // Posted last, so listeners find the outcome, the position and the reward already stored.
    if (outcome != 0) post(kt::msg::kCoalitionPositionWon);
    return true;
}

bool ReturnCoalitionData::getCoalitionBattleResult(TMInputStream* s) {
    Json::Value result(Json::objectValue);
    result[Key("result")] = s->readInt();
    result[Key("score")] = s->readInt();
    if (s->isOverrun()) return false;
    // Only stored: no message is posted and no screen opened from here.
    battleResult = std::move(result);
    return true;
}
