// The launcher's one-second tick (the activity total over the 150 level rows, the bag's
// box keys, the scratch cards, the noodle meal and the monthly rewards, then the badges)
// against summing the same rows and counts in a plain loop over the same data, in the same
// run. The player is at level 120 with a bag of 300 kinds of item. The counter "ratio" is
// tick time / loop time (goal: at most 1.5).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"

namespace {

constexpr int kLevel = 120;
constexpr int kItemKinds = 300;
constexpr int kKeys[] = {47108, 47109, 47110};

void setUpPlayer() {
    kt::bench::useFiles(kt::bench::DataSet::fixture("hub"));
    KTReadFile::shared()->setOnlineConfig(Json::Value());
    KTReadFile::shared()->useSavedLanguageNumber();
    kt::bench::freshStaticData();
    engine::Director* director = engine::Director::shared();
    if (!director->getRunningScene()) director->runWithScene(GameLayer::scene());

    ReturnBaseData* r = ReturnBaseData::instance();
    r->setLevel(kLevel);
    r->setGGKTodayTimes(1);
    Json::Value& record = r->getBaseDataJson();
    record["canEatLaMian"] = 1;
    Json::Value bag(Json::objectValue);
    for (int i = 0; i < kItemKinds; ++i) {
        Json::Value& e = bag[std::to_string(i)];
        // The keys come last: every key count walks the whole bag.
        e["props_index"] = i < kItemKinds - 3 ? 40000 + i : kKeys[i - (kItemKinds - 3)];
        e["props_count"] = 2;
    }
    record["propsListJson"] = bag;
    // Every other level gift still to take.
    std::string gifts;
    for (int level = 1; level <= 150; ++level) gifts += level % 20 == 0 ? '1' : '0';
    r->set_userLevelupRewardStatus(engine::String::create(gifts));
    Json::Value& month = ReturnMonthRachargeData::shared()->rewardsJson;
    month["rdays"] = 5;
    month["receives"].append(1);
}

// The same total, read straight from the same JSON in one pass each.
int plainTotal() {
    const ReturnBaseData* r = ReturnBaseData::instance();
    const Json::Value& record = r->getBaseDataJson();
    const int level = record["level"].asInt();
    int sum = 0;
    const Json::Value& rows = KTStatic::shared()->table(KTTable::User);
    const std::string& gifts = r->get_userLevelupRewardStatus()->str();
    for (Json::ArrayIndex i = 0; i < rows.size() && i < 150; ++i) {
        if (static_cast<int>(i) + 1 <= level && rows[i].isMember("levelReward") && i < gifts.size() && gifts[i] == '0')
            ++sum;
    }
    for (const Json::Value& e : record["propsListJson"]) {
        const int index = e["props_index"].asInt();
        if (index == kKeys[0] || index == kKeys[1] || index == kKeys[2]) sum += e["props_count"].asInt();
    }
    sum += std::max(0, KTStatic::shared()->getConfigData("freeGuagua") - record["guaguaka_today_times"].asInt());
    sum += record["canEatLaMian"].asInt() == 1 ? 1 : 0;
    const Json::Value& month = ReturnMonthRachargeData::shared()->rewardsJson;
    sum += month["rdays"].asInt() - static_cast<int>(month["receives"].size());
    return sum;
}

void BM_LauncherTickAgainstPlainSum(benchmark::State& state) {
    setUpPlayer();
    VillageMenu* launcher = VillageMenu::shared();
    if (VillageMenu::activityTotal() != plainTotal()) {
        state.SkipWithError("the tick and the plain sum disagree");
        return;
    }
    int total = 0;
    kt::bench::compareWithBaseline(
        state, 1.5, [&] { launcher->updateLamianCnt(1.f); }, [&] { total += plainTotal(); }, 20);
    benchmark::DoNotOptimize(total);
    state.counters["total"] = VillageMenu::activityTotal();
}
BENCHMARK(BM_LauncherTickAgainstPlainSum)->UseManualTime();

}  // namespace
