// The wars hub's rival list: a "cl" reply of 20 rivals read by the rank-battle model and
// the hub's rival view rebuilt from it, against bare stream reads of the same bytes and the
// same 20 rows made directly, in the same run (goal: at most 1.3).
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/UI/ScreenUI/Raids/KeltoOpponentCells.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "bench/BenchRatio.h"
#include "engine/Engine.h"
#include "framework/TMStream.h"
#include "host/services/RaidsReplies.h"

namespace {

namespace raids = kt::services::raids;
using kt::services::Bytes;

constexpr int kRivals = 20;

Bytes clAnswer() {
    std::vector<raids::Opponent> rivals;
    for (int i = 0; i < kRivals; ++i) {
        raids::Opponent o;
        o.id = 9000 + i;
        o.name = "Rival " + std::to_string(i);
        o.level = 20 + i;
        o.rank = 30 + i;
        o.silver = 2000 + 100 * i;
        o.heroes = {10101, 10102, 10103};
        rivals.push_back(o);
    }
    return raids::listReply(0, rivals);
}

void BM_ClOfTwentyRivalsAgainstDirectRows(benchmark::State& state) {
    GameLayer::instance();
    ReturnKeltoFightData* fights = ReturnKeltoFightData::instance();
    KeltoWarsLayer* wars = KeltoWarsLayer::instance();
    engine::RefPtr<KeltoWarsLayer> keep(wars);
    wars->fightListIndex = 0;
    wars->page = KeltoWarsLayer::kRankPage;
    wars->initKeltoWarsLayer(KeltoWarsLayer::kRankPage);
    const Bytes bytes = clAnswer();
    engine::RefPtr<engine::Node> direct(engine::Node::create());
    kt::bench::compareWithBaseline(
        state, 1.3,
        [&] {
            engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(bytes));
            fights->returnKeltoFightData(s.get(), 0);
            wars->buttDown(KeltoWarsLayer::kRivals);
            engine::AutoreleasePool::drain();
        },
        [&] {
            // The same bytes read bare, then the rows made from the model the subject filled.
            engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(bytes));
            s->readInt();
            const int n = s->readInt();
            for (int i = 0; i < n; ++i) {
                s->readInt();
                s->readInt();
                (void)s->readString();
                for (int k = 0; k < 4; ++k) s->readInt();
                const int heroes = s->readInt();
                for (int k = 0; k < heroes; ++k) s->readInt();
                s->readInt();
            }
            direct->removeAllChildrenWithCleanup(true);
            for (int i = 0; i < n; ++i) direct->addChild(KeltoFightCell::create(i));
            engine::AutoreleasePool::drain();
        });
    benchmark::DoNotOptimize(wars->list);
}
BENCHMARK(BM_ClOfTwentyRivalsAgainstDirectRows)->UseManualTime();

}  // namespace
