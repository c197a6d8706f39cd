#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"

#include <string>

#include "framework/TMStream.h"

namespace {

using Key = Json::StaticString;

constexpr int kNoClimb = -1;

}  // namespace

void ReturnHardTrainingData::restore(const Standing& s) {
    currentMode = s.currentMode;
    hardTrainingMode = s.hardTrainingMode;
    hardTrainingMyRank = s.hardTrainingMyRank;
}

Json::Value ReturnHardTrainingData::hardTrainingBaseData(TMInputStream* s, const char* code) {
    Json::Value base(Json::objectValue);
    s->readInt();
    currentMode = s->readInt();
    base[Key("current_mode")] = currentMode;
    for (const char* key : {"challenged", "best_atk", "best_def", "sweepAtk", "sweepDef"}) base[key] = s->readInt();
    const std::string command = code ? code : "";
    // A "cf" block (the sweep's is read as one) carries no ranking.
    if (command != "cf") {
        hardTrainingMode = s->readInt();
        hardTrainingMyRank = s->readInt();
        base[Key("hardTrainingMode")] = hardTrainingMode;
        base[Key("hardTrainingMyRank")] = hardTrainingMyRank;
    }
    base[Key("commandID")] = command;
    return base;
}

Json::Value ReturnHardTrainingData::hardTrainingCurrData(TMInputStream* s) {
    if (currentMode == kNoClimb) {
        s->readInt();
        return Json::Value();
    }
    Json::Value current(Json::objectValue);
    s->readInt();
    current[Key("mode")] = s->readInt();
    current[Key("step")] = s->readInt();
    current[Key("hero_limit")] = s->readInt();
    const unsigned int groups = s->readCount(12);
    Json::Value& group = current[Key("group")];
    group = Json::Value(Json::arrayValue);
    for (unsigned int i = 0; i < groups && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value entry(Json::objectValue);
        entry[Key("index")] = s->readInt();
        entry[Key("inNum")] = s->readInt();
        group.append(entry);
    }
    for (const char* key :
         {"leader_killed", "buff_need_buying", "buff_bought", "used_stars", "total_stars", "is_all_stars"}) {
        current[key] = s->readInt();
    }
    // Exactly six bonuses and five offers, whatever the count before them says.
    s->readInt();
    const char* six[] = {"0", "1", "2", "3", "4", "5"};
    for (const char* k : six) current[Key("buff_got")][k] = s->readInt();
    s->readInt();
    for (int k = 0; k < 5; ++k) current[Key("buff_on_sale")][six[k]] = s->readInt();
    current[Key("last_day_best")] = s->readInt();
    return current;
}

Json::Value ReturnHardTrainingData::readThreeBattleStars(TMInputStream* s) {
    Json::Value stars(Json::arrayValue);
    const unsigned int n = s->readCount(12);
    for (unsigned int i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value entry(Json::objectValue);
        entry[Key("level")] = s->readInt();
        entry[Key("star")] = s->readInt();
        stars.append(entry);
    }
    return stars;
}

void ReturnHardTrainingData::initThreeBattleStarJson(TMInputStream* s) { threeBattleStars = readThreeBattleStars(s); }
