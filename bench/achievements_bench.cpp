// The daily badge, counted after every achievement reply by the rule the window lists
// tasks, over a table of 60 daily rows and 60 task records, against the same count done
// directly in the same run: one pass that files the records by id, then one pass over the
// rows with the same rules (goal: at most 3 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <unordered_map>

#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/data/KTStatic.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"

namespace {

constexpr int kRows = 60;

void BM_DailyBadgeAgainstOnePassCount(benchmark::State& state) {
    kt::bench::DataSet set("achievements");
    Json::Value rows(Json::arrayValue);
    ReturnAchievementData* model = ReturnAchievementData::shared();
    model->dailyTasks = Json::Value(Json::arrayValue);
    for (int i = 1; i <= kRows; ++i) {
        Json::Value row(Json::objectValue);
        row["id"] = i;
        row["req_level"] = i % 7;
        row["cond"] = 1 + i % 4;
        rows.append(row);
        Json::Value record(Json::objectValue);
        record["id"] = i;
        record["progress"] = i % 5;
        record["receive"] = i % 6 == 0 ? 1 : 0;
        model->dailyTasks.append(record);
    }
    set.writeJson("static/g_task_2.json", rows);
    kt::bench::useStaticData(set);
    const Json::Value& table = KTStatic::shared()->table("g_task_2");
    const int level = 5;
    int counted = 0;
    kt::bench::compareWithBaseline(
        state, 3.0, [&] { counted = model->claimableDailyTasks(level); },
        [&] {
            std::unordered_map<int, const Json::Value*> byId;
            for (const Json::Value& r : model->dailyTasks) byId[r["id"].asInt()] = &r;
            int n = 0;
            for (const Json::Value& row : table) {
                const int id = row["id"].asInt();
                if (id == 19 || level < row["req_level"].asInt()) continue;
                const auto it = byId.find(id);
                const int progress = it == byId.end() ? 0 : (*it->second)["progress"].asInt();
                const int receive = it == byId.end() ? 0 : (*it->second)["receive"].asInt();
                if (receive == 0 && progress >= row["cond"].asInt()) ++n;
            }
            benchmark::DoNotOptimize(n);
        },
        4);
    benchmark::DoNotOptimize(counted);
}
BENCHMARK(BM_DailyBadgeAgainstOnePassCount)->UseManualTime();

}  // namespace
