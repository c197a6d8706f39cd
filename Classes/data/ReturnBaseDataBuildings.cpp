// Building countdowns, the delayed actions the record runs for them, a battle building's
// current bonus and the count limit of a building kind.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/KTWireCount.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Actions.h"
#include "engine/Log.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

const Json::Value& firstRow(int index) { return element(KTStatic::shared()->getBuildingJson(index), 0); }

int firstRowEffect(int index, int k) { return kt::json::toInt(element(member(firstRow(index), "effect"), k)); }

// The percentage of a battle mode; 0 for a mode outside 1-4.
int modePercent(int mode) {
    switch (mode) {
    case 1: return 50;
    case 2: return 100;
    case 3: return 125;
    case 4: return 150;
    default: return 0;
    }
}

// When a building's effect (or battle mode) and its income next run out, by the server clock.
int effectEnd(const Json::Value& entry) {
    return wrap32(static_cast<int64_t>(intAt(entry, "build_last_item_time_or_mode_limit")) +
                  firstRowEffect(intAt(entry, "build_index"), 2) / 1000);
}

int incomeEnd(const Json::Value& entry) {
    return wrap32(static_cast<int64_t>(intAt(entry, "build_last_tax_time_or_mode")) +
                  firstRowEffect(intAt(entry, "build_index"), 0) / 1000);
}

int secondsFrom(int now, int serverTime) { return wrap32(static_cast<int64_t>(serverTime) - now); }

int countedBuildings(const Json::Value& record) {
    const Json::Value& list = member(record, "buildListJson");
    if (!list.isArray()) return 0;
    return std::clamp(intAt(record, "buildListNum"), 0, static_cast<int>(list.size()));
}

}  // namespace

// ---- countdowns ---------------------------------------------------------------------------

int ReturnBaseData::getCountDownSecondsForBizBuildEffectOrBattleEffect(int buildingId) const {
    return secondsUntil(effectEnd(getBuildingValueByID(buildingId)));
}

int ReturnBaseData::getCountDownSecondsForBizBuildIncome(int buildingId) const {
    return secondsUntil(incomeEnd(getBuildingValueByID(buildingId)));
}

// ---- timers --------------------------------------------------------------------------------

void ReturnBaseData::armBuildingTimer(int tag, int seconds, engine::SelCallFuncO handler, int buildingId) {
    engine::Node* tagged = engine::Node::create();
    tagged->setTag(buildingId);
    stopActionByTag(tag);
    engine::Action* action = engine::Sequence::create(
        {engine::DelayTime::create(static_cast<float>(seconds)), engine::CallFuncO::create(this, handler, tagged)});
    action->setTag(tag);
    runAction(action);
}

void ReturnBaseData::calculateBuildingCDTime() {
    const int n = countedBuildings(baseDataJson);
    // One clock for the whole pass: reading it is a call to the platform.
    const int now = getCurrentServerTime();
    // The first building of each id over the whole list, as getBuildingValueByID finds it.
    std::unordered_map<int, const Json::Value*> firstOfId;
    const Json::Value& all = member(baseDataJson, "buildListJson");
    for (const Json::Value& b : all) {
        if (all.isArray() && kt::json::has(b, "build_id")) firstOfId.emplace(intAt(b, "build_id"), &b);
    }
    for (int i = 0; i < n; ++i) {
        const Json::Value& b = element(member(baseDataJson, "buildListJson"), i);
        const int id = intAt(b, "build_id");
        const int index = intAt(b, "build_index");
        // The countdowns are of the first building with this id, as the id look-ups find it.
        auto found = firstOfId.find(id);
        const Json::Value& first = found == firstOfId.end() ? kt::json::null() : *found->second;
        // Every battle building whose mode can run out gets its recalculation, 92210 included.
        if (KTStatic::buildTypeIsBattle(index)) {
            int c = secondsFrom(now, effectEnd(first));
            engine::log("calculateBuildingCDTime %d countDown %i", index, c);
            if (c > 0)
                armBuildingTimer(kt::clamped::add(id, kBattleModeTimerTag), c,
                                 engine::selector(&ReturnBaseData::onBattleModeTimer), id);
        } else if (KTStatic::buildTypeIsBiz(index)) {
            int c = secondsFrom(now, incomeEnd(first));
            engine::log("calculateBuildingCDTime income %d countDown %i", index, c);
            if (c > 0)
                armBuildingTimer(kt::clamped::add(id, kIncomeTimerTag), c,
                                 engine::selector(&ReturnBaseData::onBizBuildTimer), id);
            c = secondsFrom(now, effectEnd(first));
            engine::log("calculateBuildingCDTime item %d countDown %i", index, c);
            if (c > 0)
                armBuildingTimer(kt::clamped::add(id, kItemTimerTag), c,
                                 engine::selector(&ReturnBaseData::onBizBuildTimer), id);
        }
    }
}

void ReturnBaseData::onBattleModeTimer(engine::Object* tagged) {
    calculateAttackAndDefense();
    // The delay and the server clock tick apart; a mode not yet over by the clock is
    // looked at again when it is.
    int id = static_cast<engine::Node*>(tagged)->getTag();
    int c = getCountDownSecondsForBizBuildEffectOrBattleEffect(id);
    if (c > 0 && KTStatic::buildTypeIsBattle(intAt(getBuildingValueByID(id), "build_index")))
        armBuildingTimer(kt::clamped::add(id, kBattleModeTimerTag), c,
                         engine::selector(&ReturnBaseData::onBattleModeTimer), id);
}

void ReturnBaseData::onBizBuildTimer(engine::Object* tagged) {
    refreshBizBuildState(static_cast<engine::Node*>(tagged));
}

// ---- bonuses and limits ----------------------------------------------------------------------

float ReturnBaseData::buildBuffOf(const Json::Value& entry) const {
    if (!entry.isObject()) return 0.f;
    const Json::Value& row = element(KTStatic::shared()->getBuildingJson(intAt(entry, "build_index")),
                                     kt::clamped::row(intAt(entry, "build_level")));
    const Json::Value& effect = member(row, "effect");
    int v = 0;
    for (int k = 0; k < 4 && v == 0; ++k) v = kt::json::toInt(element(effect, k));
    int p = modePercent(intAt(entry, "build_last_tax_time_or_mode"));
    if (secondsUntil(intAt(entry, "build_last_item_time_or_mode_limit")) <= 0) return 0.f;
    return std::fabs(static_cast<float>(p) * static_cast<float>(v) / 100.f);
}

float ReturnBaseData::calculateBuildBuff(int buildingId) const { return buildBuffOf(getBuildingValueByID(buildingId)); }

float ReturnBaseData::calculateBuildBuffByIndex(int index) const {
    const int n = countedBuildings(baseDataJson);
    float sum = 0.f;
    for (int i = 0; i < n; ++i) {
        const Json::Value& b = element(member(baseDataJson, "buildListJson"), i);
        if (intAt(b, "build_index") == index) sum += buildBuffOf(b);
    }
    return sum;
}

int ReturnBaseData::getCurrentBuildingCount() { return instance()->recordInt("buildListNum"); }

bool ReturnBaseData::userReachBuildMaxLimit(int index) const {
    int limit = kt::json::toInt(element(member(firstRow(index), "count"), 0));
    const int n = countedBuildings(baseDataJson);
    int owned = 0;
    for (int i = 0; i < n; ++i) {
        if (intAt(element(member(baseDataJson, "buildListJson"), i), "build_index") == index) ++owned;
    }
    return owned >= limit;
}
