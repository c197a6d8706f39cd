/*
 * Turns the two seven-day replies into JSON values and answers questions about the day states.
 * Each reply is parsed into a local value that is moved into its member at the end, so a failed
 * read leaves the previous state standing. Both queries walk the stored days and answer 0 while no
 * day list is held.
 */
#include "Classes/data/ReturnSevenDaysData.h"

#include <utility>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTLaterFrees.h"
#include "Classes/data/KTRewardBlock.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

bool ReturnSevenDaysData::init() { return true; }

void ReturnSevenDaysData::clearDaysData() { kt::frees::moveOut(sevenDaysJson, rewardJson); }

bool ReturnSevenDaysData::returnDaCommandData(TMInputStream* s) {
    if (!s) return false;
    Json::Value state(Json::objectValue);
    state["disPlay"] = s->readInt();
    const unsigned int n = s->readCount(4);
    Json::Value days(Json::arrayValue);
    for (unsigned int i = 0; i < n; ++i) days.append(s->readInt());
    if (s->isOverrun()) return false;
    state["days"] = std::move(days);
    sevenDaysJson = std::move(state);
    TMPrintJson("daJson", sevenDaysJson);
    return true;
}

bool ReturnSevenDaysData::returnDbCommandData(TMInputStream* s) {
    if (!s) return false;
    // The lists are checked whole before the record takes any of them.
    if (!KTRewardBlock::areWhole(s, 1, false, false)) {
        KTRewardBlock::markCut(s);
        return false;
    }
    ReturnBaseData* record = ReturnBaseData::instance();
    Json::Value claim(Json::objectValue);
    // Both calls read from the same stream, so the heroes must be taken before the items.
    claim["reward_hero"] = record->appendKeltoData(s);
    claim["reward_item"] = record->appendItemData(s);
    rewardJson = std::move(claim);
    TMPrintJson("dbJson", rewardJson);
    return true;
}

int ReturnSevenDaysData::getHaveDays() const {
    const Json::Value& days = kt::json::member(sevenDaysJson, "days");
    if (!days.isArray()) return 0;
    int n = 0;
    for (const Json::Value& day : days) {
        if (kt::json::toInt(day) == 1) ++n;
    }
    return n;
}

int ReturnSevenDaysData::getCurrGetIndex() const {
    const Json::Value& days = kt::json::member(sevenDaysJson, "days");
    if (!days.isArray()) return 0;
    // Days 0, 1, 1, 2 give index 1 here and 2 from getHaveDays.
    for (Json::ArrayIndex i = 0; i < days.size(); ++i) {
        if (kt::json::toInt(days[i]) == 1) return static_cast<int>(i);
    }
    // A claimable day 0 gives 0 too; getHaveDays tells the two cases apart.
    return 0;
}
