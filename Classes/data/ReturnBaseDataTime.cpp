// The server's clock as the record keeps it: the last pushed server time plus the device
// up-time elapsed since it arrived. Energy and stamina regenerate against it, and the
// countdowns, level-table limits, building income and online-reward timers read it.
//
// Times are whole seconds in 32-bit arithmetic, wrapping as the server's own values do;
// sums that could leave the range are worked out wide first.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/KTWireCount.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::intAt;

namespace {

// The recovery interval in whole seconds, from the configuration's milliseconds.
int intervalSeconds(const char* intervalKey) {
    // The division drops part seconds: 1500 becomes 1, and anything from 0 to 999 becomes 0.
    // Callers therefore test the result before dividing by it.
    return intAt(KTStatic::shared()->getConfigJson("user"), intervalKey) / 1000;
}

int intervalMillis(const char* intervalKey) { return intAt(KTStatic::shared()->getConfigJson("user"), intervalKey); }

}  // namespace

int ReturnBaseData::getCurrentServerTime() const {
    // If the server sent 1000 at up-time 50 and the up-time is now 80, the result is 1000 + 80 -
    // 50 = 1030.
    return wrap32(static_cast<int64_t>(get_serverSeconds()) + TMGetSystemUpTime() - get_serverSecondsRecordTime());
}

// The result turns negative once serverTime has passed; it isn't held at 0.
int ReturnBaseData::getCountDownSeconds(int serverTime) const {
    return wrap32(static_cast<int64_t>(serverTime) - getCurrentServerTime());
}

// ---- regeneration ----------------------------------------------------------------------

void ReturnBaseData::regenerate(float) {
    // The points owed are worked out from the stored recovery times, so the float argument isn't
    // used.
    regenerateEnergy();
    regenerateStamina();
}

void ReturnBaseData::regenerateEnergy() {
    regenerateOne("energy", &ReturnBaseData::setEnergy, "energy_last_recovery_time", "energyRecoveryInterval",
                  getCurrentLevelMaxEnergy());
}

void ReturnBaseData::regenerateStamina() {
    regenerateOne("stamina", &ReturnBaseData::setStamina, "stamina_last_recovery_time", "staminaRecoveryInterval",
                  getCurrentLevelMaxStamina());
}

void ReturnBaseData::regenerateOne(const char* pointsKey, void (ReturnBaseData::*setPoints)(int), const char* lastKey,
                                   const char* intervalKey, int maximum) {
    const int points = recordInt(pointsKey);
    if (points >= maximum) return;
    // An interval under one second would divide by zero: nothing regenerates.
    const int interval = intervalSeconds(intervalKey);
    if (interval <= 0) return;
    const int now = getCurrentServerTime();
    const int64_t elapsed = static_cast<int64_t>(now) - recordInt(lastKey);
    // Only whole intervals count: 700 seconds at an interval of 300 give 2 points. Less than one
    // interval, or a stored time ahead of the server clock, returns below without moving the
    // stored time, so a partial wait goes on counting.
    const int64_t n = elapsed / interval;
    if (n < 1) return;
    // The cap is applied in 64 bits before narrowing, so a very long absence can't overflow the
    // int. With 9 points, a maximum of 10 and n = 2, the value is 10.
    const int value = static_cast<int>(std::min<int64_t>(maximum, points + n));
    (this->*setPoints)(value);
    baseDataJson[lastKey] = now;
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
}

int ReturnBaseData::secondsToNextPoint(const char* pointsKey, const char* lastKey, const char* intervalKey,
                                       int maximum) const {
    if (recordInt(pointsKey) == maximum) return 0;
    const int interval = intervalSeconds(intervalKey);
    if (interval <= 0) return 0;
    const int64_t elapsed = static_cast<int64_t>(getCurrentServerTime()) - recordInt(lastKey);
    // With an interval of 300 and 700 seconds elapsed, 300 - 700 % 300 leaves 200. An exact
    // multiple gives a full interval, not 0, and a stored time 50 seconds ahead of the clock gives
    // 350.
    return kt::clamped::toInt(interval - elapsed % interval);
}

int ReturnBaseData::secondsToFull(const char* pointsKey, const char* lastKey, const char* intervalKey,
                                  int maximum) const {
    if (recordInt(pointsKey) == maximum) return 0;
    if (intervalSeconds(intervalKey) <= 0) return 0;
    const int64_t next = secondsToNextPoint(pointsKey, lastKey, intervalKey, maximum);
    // The point now being waited for is already in next, hence the - 1: 7 points of 10 leave 2
    // further intervals. The product stays in milliseconds until the end, so two intervals of 1500
    // add 3 seconds, not 2.
    const int64_t rest = (static_cast<int64_t>(maximum) - recordInt(pointsKey) - 1) * intervalMillis(intervalKey);
    return kt::clamped::toInt(next + rest / 1000);
}

int ReturnBaseData::getCountDownSecondsToNextEnergyRecovery() const {
    return secondsToNextPoint("energy", "energy_last_recovery_time", "energyRecoveryInterval",
                              getCurrentLevelMaxEnergy());
}

int ReturnBaseData::getCountDownSecondsToNextStaminaRecovery() const {
    return secondsToNextPoint("stamina", "stamina_last_recovery_time", "staminaRecoveryInterval",
                              getCurrentLevelMaxStamina());
}

int ReturnBaseData::getEnergyToFullCountDown() const {
    return secondsToFull("energy", "energy_last_recovery_time", "energyRecoveryInterval", getCurrentLevelMaxEnergy());
}

int ReturnBaseData::getStamniaToFullCountDown() const {
    return secondsToFull("stamina", "stamina_last_recovery_time", "staminaRecoveryInterval",
                         getCurrentLevelMaxStamina());
}

// ---- level tables and income -----------------------------------------------------------

int ReturnBaseData::getCurrentLevelMaxEnergy() const {
    // The limit is looked up on each call, so after a level change regeneration and both energy
    // countdowns use the new maximum at once.
    return intAt(KTStatic::shared()->getLevelJson(kt::clamped::row(getLevel())), "maxEnergy");
}

int ReturnBaseData::getCurrentLevelMaxStamina() const {
    return intAt(KTStatic::shared()->getLevelJson(kt::clamped::row(getLevel())), "maxStamina");
}

int ReturnBaseData::getCurrentLevelMaxExp() const {
    return intAt(KTStatic::shared()->getLevelJson(kt::clamped::row(getLevel())), "exp");
}

int ReturnBaseData::getCurrentLevelMaxHeroSlots() const {
    return intAt(KTStatic::shared()->getLevelJson(kt::clamped::row(getLevel())), "heroSlots");
}

int ReturnBaseData::getMaxBuildIncomeIn24Hours() const {
    const Json::Value& list = kt::json::member(baseDataJson, "buildListJson");
    // The stored count is limited by the list's real size, and a count of 0 or below skips the
    // loop and gives 0.
    const int count = std::min(recordInt("buildListNum"), kt::json::size(list));
    int64_t total = 0;
    for (int i = 0; i < count; ++i) {
        const Json::Value& building = kt::json::element(list, i);
        const int index = intAt(building, "build_index");
        if (!KTStatic::buildTypeIsBiz(index)) continue;
        const Json::Value& row = kt::json::element(KTStatic::shared()->getBuildingJson(index),
                                                   kt::clamped::row(intAt(building, "build_level")));
        const Json::Value& effect = kt::json::member(row, "effect");
        // effect holds the period in milliseconds at 0 and the income per period at 1. A period of
        // 28800000 is 8 hours, so 3 a day; only whole periods count, so 5 hours gives 4 and more
        // than 24 hours gives 0.
        const int income = kt::json::toInt(kt::json::element(effect, 1));
        const int hours = kt::json::toInt(kt::json::element(effect, 0)) / 3600000;
        // A period under one hour counts as 24 periods a day.
        const int perDay = hours != 0 ? 24 / hours : 24;
        total += static_cast<int64_t>(income) * perDay;
    }
    return kt::clamped::toInt(total);
}

// ---- online reward and no-exp period ----------------------------------------------------

void ReturnBaseData::storeOnlineData(int counted, int index, int upTime) {
    // The order in the pair is fixed, counted at 0 and index at 1, because the readers below fetch
    // them by position. This stores without telling listeners; updateOnlineData adds the message.
    onlineRewardPair = Json::Value(Json::arrayValue);
    onlineRewardPair.append(counted);
    onlineRewardPair.append(index);
    set_OnlineRewardDataUpdateTime(upTime);
}

void ReturnBaseData::updateOnlineData(int counted, int index, int upTime) {
    storeOnlineData(counted, index, upTime);
    TMMessageManager::shared()->postMessage(kt::msg::kOnlineRewardChanged);
}

int ReturnBaseData::getOnlineRewradTimeLeft() const {
    const int index = kt::json::toInt(kt::json::element(onlineRewardPair, 1));
    const int counted = kt::json::toInt(kt::json::element(onlineRewardPair, 0));
    const Json::Value& entry = kt::json::element(KTStatic::shared()->getConfigJson("onlinereward"), index);
    const int required = kt::json::toInt(kt::json::element(entry, 0));
    // Runs on device up-time, not server time. With 300 required, 120 already counted, data stored
    // at up-time 1000 and an up-time of 1050 now, 1000 + 300 - 1050 - 120 leaves 130. The value
    // falls below 0 once the reward is overdue.
    return wrap32(static_cast<int64_t>(get_OnlineRewardDataUpdateTime()) + required - TMGetSystemUpTime() - counted);
}

Json::Value ReturnBaseData::getOnlineRewads() const {
    const int index = kt::json::toInt(kt::json::element(onlineRewardPair, 1));
    return kt::json::element(kt::json::element(KTStatic::shared()->getConfigJson("onlinereward"), index), 1);
}

bool ReturnBaseData::isOnLineRewardFinish() const {
    // The cast to unsigned lets one comparison cover both ends: -1 becomes 4294967295 and counts
    // as finished, like an index equal to the table's size. An empty table is finished at any
    // index.
    const auto index = static_cast<unsigned int>(kt::json::toInt(kt::json::element(onlineRewardPair, 1)));
    const Json::Value& rewards = KTStatic::shared()->getConfigJson("onlinereward");
    return index >= static_cast<unsigned int>(kt::json::size(rewards));
}

void ReturnBaseData::updateNoExpTimeData(int endTime) {
    noExpEndTime = endTime;
    TMMessageManager::shared()->postMessage(kt::msg::kNoExpTimeChanged);
}

// noExpEndTime is a moment on the server's clock, not a length of time, so the remainder is worked
// out on each call and is negative after the end.
int ReturnBaseData::getNoExpRewardTimeLeft() const { return getCountDownSeconds(noExpEndTime); }
