// Applying a delta of base values to the record, and the VIP level the table gives.
#include <cstdint>
#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

// A key missing from `delta` leaves its stored value alone, while a key present with 0 is written
// as 0. A caller may therefore pass only what changed, as returnEatLamian does with energy and
// stamina.
void ReturnBaseData::updatePlayer(const Json::Value& delta, bool delayed) {
    TMMessageManager* bus = TMMessageManager::shared();
    auto present = [&delta](const char* key) { return kt::json::has(delta, key); };
    auto value = [&delta](const char* key) { return kt::json::intAt(delta, key); };

    if (present("gold")) setGold(value("gold"));
    if (present("silver")) setSilver(value("silver"));
    if (present("level")) {
        // Read before setLevel below, or the new level would be compared with itself and no rise
        // would show.
        int stored = getLevel();
        int level = value("level");
        // The first fill of an empty record is no level rise.
        if (level > stored && stored > 0) bus->postDelayMessage(kt::msg::kLevelUp);
        setLevel(level);
    }
    if (present("vip_level")) {
        // Taken while the record still holds the recharge total from before this delta, since
        // rmb_recharged is written further down. Written first, that total could already lift the
        // table's level to `vip`, and the rise would not be posted.
        int fromTable = getVipLevel();
        int vip = value("vip_level");
        setvip_level(vip);
        if (fromTable < vip) bus->postMessage(kt::msg::kVipLevelRose);
        bus->postMessage(kt::msg::kPlayerValuesChanged);
    }
    if (present("rmb_recharged")) setrmb_recharged(value("rmb_recharged"));
    if (present("score")) setscore(value("score"));
    if (present("score_rank")) setscore_rank(value("score_rank"));
    if (present("exp")) setExp(value("exp"));
    if (present("credit")) setCredit(value("credit"));
    if (present("energy")) setEnergy(value("energy"));
    if (present("stamina")) setStamina(value("stamina"));
    if (present("bodySkillTrainTimes")) set_bodySkillTrainTimes(value("bodySkillTrainTimes"));
    if (present("bodySkillVipTrainTimes")) set_bodySkillVipTrainTimes(value("bodySkillVipTrainTimes"));
    for (const char* key : {"energy_recovery_item_used_today", "stamina_recovery_item_used_today"}) {
        if (present(key)) baseDataJson[key] = value(key);
    }
    if (present("rank")) setRank(value("rank"));
    if (present("silver_looted_today")) setTodaySilver(value("silver_looted_today"));

    // `delayed` governs this last message only: a level rise is posted delayed and a VIP rise at
    // once, whatever its value.
    if (delayed) bus->postDelayMessage(kt::msg::kPlayerValuesChanged);
    else bus->postMessage(kt::msg::kPlayerValuesChanged);
}

namespace {

struct VipRow {
    int rmb;
    int freeLevel;
};

// The VIP table's two thresholds, read once for each load of the static tables (main thread
// only): the power rule asks for the level once for each gate it counts.
const std::vector<VipRow>& vipRows() {
    static std::vector<VipRow> rows;
    static uint64_t stamp = 0;
    KTStatic* st = KTStatic::shared();
    // An empty `rows` forces a read even when the load stamp equals the initial 0, and tries again
    // on later calls while the table gives no rows.
    if (stamp != st->loadStamp() || rows.empty()) {
        stamp = st->loadStamp();
        const Json::Value& table = st->table(KTTable::Vip);
        rows.clear();
        for (int i = 0; i < kt::json::size(table) && table.isArray(); ++i) {
            const Json::Value& row = kt::json::element(table, i);
            rows.push_back({kt::json::intAt(row, "rmb"), kt::json::intAt(row, "freeLevel")});
        }
    }
    return rows;
}

}  // namespace

// The last row that matches wins, so the thresholds need not ascend. With rows (rmb, freeLevel) of
// (10, 0), (50, 20) and (100, 0), a total of 60 at level 5 meets the first two and gives 2.
int ReturnBaseData::getVipLevel() const {
    const int recharged = getrmb_recharged();
    const int level = getLevel();
    const std::vector<VipRow>& rows = vipRows();
    int result = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const VipRow& row = rows[i];
        // Either threshold is enough. A total of 0 meets no rmb threshold, even one of 0, and a
        // freeLevel of 0 closes the way by level.
        if ((recharged >= row.rmb && recharged != 0) || (level >= row.freeLevel && row.freeLevel != 0))
            result = static_cast<int>(i) + 1;
    }
    return result;
}
