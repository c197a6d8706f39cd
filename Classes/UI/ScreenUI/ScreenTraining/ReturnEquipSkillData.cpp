/*
 * Works out equipment skill levels from the "itemtrain" configuration and applies the four skill
 * replies to the player's record. The experience functions all go through getSkillLevelWithExp and
 * the bounds-checked threshold(), so a level and its bar agree on the same table. An unseal result
 * stays in washResult and touches only gold and the bag; the other replies write to the piece
 * itself, found by the id they carry.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthReplies.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::json::toInt;

const Json::Value& train() { return KTStatic::shared()->getConfigJson("itemtrain"); }

// Threshold i of "needexp", when the configuration has it.
bool threshold(int i, int* out) {
    const Json::Value& needed = member(train(), "needexp");
    if (i < 0 || i >= kt::json::size(needed)) return false;
    *out = toInt(element(needed, i));
    return true;
}

// The owned piece of equipment with this id, or none (a stack of items carries no skill).
Json::Value* ownedPiece(int id) {
    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& piece = member(member(record->readBaseDataJson(), "propsListJson"), id);
    if (!piece.isObject()) return nullptr;
    const int type = intAt(piece, "props_type");
    if (type != 0 && type != 1 && type != 33) return nullptr;
    return &record->baseDataJson.editEntry("propsListJson", kt::json::key(id));
}

}  // namespace

// With thresholds 0, 100 and 300 and "maxlevel" 3, exp 150 meets the first two and gives level 2;
// exp 300 gives level 3, since equality meets a threshold.
int ReturnEquipSkillData::getSkillLevelWithExp(int exp) {
    const int levels = intAt(train(), "maxlevel");
    int reached = 0;
    for (int i = 0; i < levels; ++i) {
        int t = 0;
        if (!threshold(i, &t)) break;  // a short "needexp" counts what it has
        if (exp >= t) ++reached;
    }
    return reached < 1 ? 1 : reached;
}

// Level L opens at threshold L - 1, and L is at least 1, so the index is never negative. With
// thresholds 0, 100 and 300, exp 150 is level 2 and gives 150 - 100 = 50.
int ReturnEquipSkillData::getCurrentExp(int exp) {
    int low = 0;
    if (!threshold(getSkillLevelWithExp(exp) - 1, &low)) return 0;
    return static_cast<int>(kt::clamped::toInt(static_cast<int64_t>(exp) - low));
}

// For the same exp 150 the span is 300 - 100 = 200, so the bar stands at 50 of 200. At level 3
// there is no fourth threshold and the result is 0.
int ReturnEquipSkillData::getTotalExp(int exp) {
    const int level = getSkillLevelWithExp(exp);
    int low = 0, high = 0;
    if (!threshold(level - 1, &low) || !threshold(level, &high)) return 0;
    return static_cast<int>(kt::clamped::toInt(static_cast<int64_t>(high) - low));
}

int ReturnEquipSkillData::getWashCost(int index) {
    const Json::Value& costs = member(train(), "changecost");
    if (index < 0 || index >= kt::json::size(costs)) return 0;
    return toInt(element(costs, index));
}

// Levels count from 1: level 3 with first id 500 gives 502. The sum is made in 64 bits so that it
// is clamped rather than overflowing.
int ReturnEquipSkillData::getSkillIdxWithLevel(int level, int firstSkillId) {
    return static_cast<int>(kt::clamped::toInt(static_cast<int64_t>(level) + firstSkillId - 1));
}

bool ReturnEquipSkillData::returnWashSuccess(TMInputStream* s) {
    if (!kt::growth::hasInts(s, 6)) return false;
    washResult = Json::Value(Json::objectValue);
    Json::Value gold(Json::objectValue);
    gold["gold"] = s->readInt();
    ReturnBaseData::instance()->updatePlayer(gold, false);
    // The keys stand in the order the ints arrive, after the gold.
    for (const char* key : {"itemIndex", "itemNum", "eqipId", "equipSkillIndex", "equipSkillExp"})
        washResult[key] = s->readInt();
    // A bag count is never below 0, whatever the bytes say.
    ReturnBaseData::instance()->setItemCount(intAt(washResult, "itemIndex"), std::max(0, intAt(washResult, "itemNum")));
    return true;
}

bool ReturnEquipSkillData::returnChangeSuccess(TMInputStream* s) {
    if (!kt::growth::hasInts(s, 4)) return false;
    const int id = s->readInt();
    const int skill = s->readInt();
    const int rolled = s->readInt();
    const int exp = s->readInt();
    if (Json::Value* piece = ownedPiece(id)) {
        (*piece)["props_skillIdx"] = skill;
        (*piece)["props_tmpSkillIdx"] = rolled;
        (*piece)["props_skillExp"] = exp;
    }
    return true;
}

bool ReturnEquipSkillData::returnCancelSuccess(TMInputStream* s) {
    if (!kt::growth::hasInts(s, 1)) return false;
    if (Json::Value* piece = ownedPiece(s->readInt())) (*piece)["props_tmpSkillIdx"] = 0;
    return true;
}

bool ReturnEquipSkillData::returnLevelUpSuccess(TMInputStream* s) {
    if (!kt::growth::hasInts(s, 3)) return false;
    const int id = s->readInt();
    const int exp = s->readInt();
    const int count = s->readInt();
    Json::Value* piece = ownedPiece(id);
    // Without the piece the bag count is left alone too.
    if (!piece) return true;
    (*piece)["props_skillExp"] = exp;
    ReturnBaseData::instance()->setItemCount(kCultivationItem, std::max(0, count));
    return true;
}
