// One second of the coalition shop with 60 entries shown (the one-second tick that brings
// every entry button's face and text up to date, a third of the entries counting a
// cooldown down, the clock held inside the cooldown) against setting the same 60 labels'
// texts directly, in the same run (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/Coalition/Shop/KTCoalitionShopLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kEntries = 60;
constexpr int kNow = 1000000;

const kt::bench::DataSet& dataSet() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet data("coalitionshop");
        Json::Value shop(Json::arrayValue), items(Json::objectValue), tips(Json::objectValue);
        for (int i = 0; i < kEntries; ++i) {
            Json::Value e(Json::objectValue);
            e["itemid"] = 47151 + i;
            e["cost"] = 10 + i;
            e["reqLevel"] = i % 3 == 2 ? 5 : 1;  // a third locked
            e["cd"] = 7200;
            shop.append(e);
            Json::Value item(Json::objectValue);
            item["name"] = "Item " + std::to_string(i);
            item["description"] = "A coalition good";
            items[std::to_string(47151 + i)] = item;
        }
        tips["51398"] = "Level %d";
        tips["51397"] = "Personal resources";
        tips["51396"] = "Coalition level";
        data.writeJson("static/unionshop.json", shop);
        data.writeJson("static/item.json", items);
        data.writeJson("static/tip.json", tips);
        return data;
    }();
    return set;
}

void setNow(int seconds) {
    ReturnBaseData* r = ReturnBaseData::instance();
    r->set_serverSeconds(seconds);
    r->set_serverSecondsRecordTime(static_cast<int>(engine::Clock::uptimeSeconds()));
}

void BM_ShopTickOf60EntriesAgainstSettingTheLabels(benchmark::State& state) {
    kt::bench::useStaticData(dataSet());
    ReturnCoalitionData* m = ReturnCoalitionData::shared();
    m->coalitionInfo["factionLv"] = 2;
    m->selfInfo["personalRes"] = 40;
    m->shopTimes = Json::Value(Json::arrayValue);
    for (int i = 0; i < kEntries; ++i) m->shopTimes.append(i % 3 == 0 ? kNow - 10 : 0);  // a third cooling
    int now = kNow;
    setNow(now);
    auto shop = engine::adopt(new KTCoalitionShopLayer());
    shop->init();
    std::vector<engine::LabelTTF*> labels;
    for (const auto& b : shop->buttons) labels.push_back(b.text);
    // The clock moves one second before each side's turn, outside the timing: the two share
    // the labels, and each must find them a second behind, as a tick does.
    auto nextSecond = [&] {
        // Held inside the two-hour cooldown, where a player waiting on it is: a second a turn,
        // back to its start after an hour.
        now = kNow + (now - kNow + 1) % 3600;
        setNow(now);
    };
    kt::bench::compareWithBaselineSwitched(
        state, 1.5,
        [&] {
            shop->updateCellButtons(1);
            engine::AutoreleasePool::drain();
        },
        [&] {
            for (int i = 0; i < kEntries; ++i) {
                const int left = kNow - 10 + 7200 - now;
                labels[static_cast<size_t>(i)]->setString(i % 3 == 0 ? TMStringFromSecondsClockStyle(left)
                                                                     : (i % 3 == 2 ? "Level 5" : ""));
            }
            engine::AutoreleasePool::drain();
        },
        nextSecond, nextSecond);
    benchmark::DoNotOptimize(shop->buttons.size());
}
BENCHMARK(BM_ShopTickOf60EntriesAgainstSettingTheLabels)->UseManualTime();

}  // namespace
