/*
 * Plans the game's local alarms in one pass: daily reminders for 30 days, three for a player who
 * stays away, and the ends of running timers. Each is a text from the static tips and a delay in
 * seconds counted from the server's time. The delays go through getTheRightTime, which moves those
 * that would ring in the coming night to the morning, and then to TMNotification.
 */
#include "Classes/UI/Login/KTNotificationManager.h"

#include <json/json.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMNotification.h"

namespace {

std::string tip(int id, const std::vector<std::string>& fill = {}) {
    return TMStringFromFormat(KTStatic::shared()->getTipByID(id), fill);
}

// Seconds from `now` to the local moment `days` days on at hour:minute (seconds kept).
double delayTo(time_t now, int days, int hour, int minute) {
    // Works on calendar fields and lets mktime carry the overflow: day 31 plus 2 runs into the
    // next month. The -1 makes it work out summer time for the target day. At 21:00:30, day 0 at
    // 20:00 gives -3600 and day 1 gives 82800.
    std::tm t{};
    localtime_r(&now, &t);
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_mday += days;
    t.tm_isdst = -1;
    return std::difftime(std::mktime(&t), now);
}

// "name" of row 0 of a static record.
std::string staticName(const Json::Value& rows) {
    return rows.isArray() && !rows.empty() ? kt::json::toString(kt::json::member(rows[0], "name")) : std::string();
}

}  // namespace

KTNotificationManager* KTNotificationManager::shared() {
    // The lambda runs on the first call only, so init is done once, before anyone gets the
    // pointer. The object is not deleted.
    static KTNotificationManager* instance = [] {
        auto* m = new KTNotificationManager();
        m->init();
        return m;
    }();
    return instance;
}

// Moves a delay that ends after midnight and before 8 into the hour from 8 on, keeping the
// minutes. At 22.5 a delay of 18000 ends at 27.5, so 8 - 3 = 5 hours are added and it rings at
// 8:30. Ending at 10 the next day it stays as it is, and so does a delay of 25 hours or more.
double KTNotificationManager::getTheRightTime(double seconds, double hourOfDay) {
    if (seconds == 0) return 0;
    const long long whole = static_cast<long long>(seconds);
    const long long h = whole / 3600;
    const long long m = (whole % 3600) / 60;
    const double target = hourOfDay + static_cast<double>(h) + static_cast<double>(m) / 60.0;
    if (target > 24 && h <= 24 && target - 24 < 8) return seconds + (8 - std::floor(target - 24)) * 3600;
    return seconds;
}

void KTNotificationManager::scheduleAllNotification() {
    TMNotification* alarms = TMNotification::shared();
    ReturnBaseData* record = ReturnBaseData::instance();
    const time_t now = static_cast<time_t>(record->getCurrentServerTime());
    std::tm local{};
    localtime_r(&now, &local);
    // The hour as a fraction, 22:30 being 22.5, taken once so that the whole batch is measured
    // from the same moment.
    const double hourOfDay = local.tm_hour + local.tm_min / 60.0;
    auto schedule = [&](const std::string& text, double delay) {
        alarms->scheduleNotification(text, getTheRightTime(delay, hourOfDay));
    };

    // The player's switch holds for every alarm of the batch.
    if (!engine::UserDefault::shared()->getBoolForKey("is_notification_on", true)) return;
    const Json::Value& recovery = KTStatic::shared()->getConfigJson("specialRecovery");
    for (int d = 0; d < 30; ++d) {
        if (!recovery.isArray()) break;
        for (const Json::Value& entry : recovery) {
            if (!entry.isArray() || entry.empty() || !entry[0].isArray() || entry[0].size() < 2) continue;
            if (!entry[0][0].isInt() || !entry[0][1].isInt()) continue;
            // The first element of an entry holds hour and minute; entries of another shape were
            // skipped above.
            const double delay = delayTo(now, d, entry[0][0].asInt(), entry[0][1].asInt());
            // Drops a time that has already passed today; later days give positive delays.
            if (delay > 0) schedule(tip(50393), delay);
        }
    }
    for (int d = 0; d < 30; ++d) {
        const double delay = delayTo(now, d, 20, 0);
        if (delay > 0) schedule(tip(50373), delay);
    }
    const std::string name = record->getPlayerName();
    // Twelve hours, one day and seven days from now. The first two may still be moved to the
    // morning; the last is too long for that.
    schedule(tip(50386, {name}), 43200);
    schedule(tip(50387), 86400);
    schedule(tip(50388, {name}), 604800);

    if (const int energy = record->getEnergyToFullCountDown(); energy > 0) schedule(tip(50389, {name}), energy);
    if (const int stamina = record->getStamniaToFullCountDown(); stamina > 0) schedule(tip(50390, {name}), stamina);

    // Lookups through a const reference give null for a missing key and add nothing to the record.
    const Json::Value& doc = static_cast<const ReturnBaseData*>(record)->getBaseDataJson();
    // The building whose timer ends first; a later one replaces it only when strictly sooner.
    int soonest = 0, soonestIndex = 0;
    bool battle = false;
    const Json::Value& buildings = doc["buildListJson"];
    const int buildingCount = kt::json::intAt(doc, "buildListNum");
    // Bounded by the stated number and by the array's real size, whichever is smaller.
    for (int i = 0; buildings.isArray() && i < buildingCount && i < static_cast<int>(buildings.size()); ++i) {
        const Json::Value& b = buildings[i];
        const int index = kt::json::intAt(b, "build_index");
        const int id = kt::json::intAt(b, "build_id");
        int seconds = 0;
        if (KTStatic::buildTypeIsBiz(index)) seconds = record->getCountDownSecondsForBizBuildIncome(id);
        else if (KTStatic::buildTypeIsBattle(index))
            seconds = record->getCountDownSecondsForBizBuildEffectOrBattleEffect(id);
        else continue;
        // A soonest of 0 means none found yet. Of 600, 300 and 300 seconds the second building is
        // kept.
        if (seconds > 0 && (soonest == 0 || seconds < soonest)) {
            soonest = seconds;
            soonestIndex = index;
            battle = KTStatic::buildTypeIsBattle(index);
        }
    }
    if (soonest > 0)
        schedule(tip(battle ? 50391 : 50392, {name, staticName(KTStatic::shared()->getBuildingJson(soonestIndex))}),
                 soonest);

    // The pet whose split countdown ends first.
    int petSeconds = INT_MAX, petIndex = 0;
    const Json::Value& pets = doc["monsterListJson"];
    // The stated number only decides whether to look; the loop then goes through the whole array.
    if (kt::json::intAt(doc, "monsterListNum") > 0 && pets.isArray()) {
        for (const Json::Value& pet : pets) {
            const int index = kt::json::intAt(pet, "monster_index");
            const int seconds = ReturnUpdateSplitsData::shared()->getCountDownSecondsToZeroBySplits(index);
            if (seconds > 0 && seconds < petSeconds) {
                petSeconds = seconds;
                petIndex = index;
            }
        }
    }
    engine::log("time is %d", petSeconds);
    // INT_MAX is still there when no pet has a running countdown, and then there is no alarm.
    if (petSeconds != INT_MAX) {
        const int tipId = MonsterLayer::isMonsterCanUpgrade(petIndex) ? 50403 : 50402;
        schedule(tip(tipId, {name, staticName(KTStatic::shared()->getPetJson(petIndex))}), petSeconds);
    }
}
