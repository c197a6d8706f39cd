// A won position on the attacking-positions screen of 10 positions with three hero faces
// each: the screen marks the won cell in place (its stamp, holder and progress) against the
// floor of that, the won cell's stamp shown and the two texts (the holder's name, the count
// of positions held out of those needed) set on nodes already at hand, in the same run
// (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkSoldiers.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"

namespace {

constexpr int kPositions = 10;

const kt::bench::DataSet& dataSet() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet data("coalitionpositions");
        Json::Value heroes(Json::objectValue), tips(Json::objectValue);
        for (int i = 0; i < 3; ++i) {
            Json::Value h(Json::objectValue);
            h["name"] = "Hero " + std::to_string(i);
            h["star"] = 1 + i;
            heroes[std::to_string(10101 + i)] = h;
        }
        tips["51325"] = "Position";
        tips["51392"] = "Time left";
        data.writeJson("static/hero.json", heroes);
        data.writeJson("static/tip.json", tips);
        return data;
    }();
    return set;
}

void BM_WonPositionMarkedAgainstSettingItsStamp(benchmark::State& state) {
    kt::bench::useStaticData(dataSet());
    // The first screen brings the root layer up, which clears the models as a login does.
    engine::adopt(new KTCoalitionAtkSoldiers())->init();
    ReturnCoalitionData* m = ReturnCoalitionData::shared();
    m->positionInfo = Json::Value(Json::objectValue);
    for (int i = 0; i < kPositions; ++i) {
        Json::Value d(Json::objectValue);
        d["uid"] = 6100 + i;
        d["uName"] = "Guard " + std::to_string(i);
        d["level"] = 20 + i;
        for (int h = 0; h < 3; ++h) d["heros"].append(10101 + h);
        m->positionInfo["targets"].append(d);
    }
    m->positionInfo["hold"] = Json::Value(Json::arrayValue);
    m->positionInfo["times"] = 3600;
    auto screen = engine::adopt(new KTCoalitionAtkSoldiers());
    screen->init();
    bool marked = !screen->cells.empty() && screen->progressLabel;
    for (engine::Node* cell : screen->cells)
        marked = marked && cell->getChildByTag(KTCoalitionAtkSoldiers::kStampTag) &&
                 dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(KTCoalitionAtkSoldiers::kHolderTag));
    if (!marked) {
        state.SkipWithError("the screen shows no positions");
        return;
    }
    // The count's words, read once: a plain screen keeps them.
    const std::string counted = KTStatic::shared()->getTipByID(51325) + ": ";
    const std::string needed = "/" + std::to_string(screen->positionsNeeded());
    int won = 0;
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            m->set_winThePos(won++ % kPositions);
            screen->attackWinReturn();
            engine::AutoreleasePool::drain();
        },
        [&, at = 0]() mutable {
            // The floor: the won cell's stamp shown, its holder's name set and the count
            // given its text, each node already at hand.
            engine::Node* cell = screen->cells[static_cast<size_t>(at++) % screen->cells.size()];
            cell->getChildByTag(KTCoalitionAtkSoldiers::kStampTag)->setVisible(true);
            auto* holder = static_cast<engine::LabelTTF*>(cell->getChildByTag(KTCoalitionAtkSoldiers::kHolderTag));
            holder->setString(ReturnBaseData::instance()->getPlayerName());
            holder->setVisible(true);
            screen->progressLabel->setString(counted + std::to_string(at) + needed);
            engine::AutoreleasePool::drain();
        });
    benchmark::DoNotOptimize(screen->wonCount);
}
BENCHMARK(BM_WonPositionMarkedAgainstSettingItsStamp)->UseManualTime();

}  // namespace
