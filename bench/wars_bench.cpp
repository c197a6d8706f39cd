// The wars hub's rival list: a "cl" reply of 20 rivals read by the rank-battle model and
// the hub's rival view rebuilt from it, against bare stream reads of the same bytes and the
// same view (its top and its 20 rows) made again by bare engine calls from what the screen
// showed, in the same run (goal: at most 1.3).
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "bench/BenchRatio.h"
#include "bench/support/NodeRecipe.h"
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
    // What the rivals view shows, read once from the screen's own view, made again by bare
    // engine calls (the screen's own cells made nothing of it).
    {
        engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(bytes));
        fights->returnKeltoFightData(s.get(), 0);
        wars->buttDown(KeltoWarsLayer::kRivals);
        engine::AutoreleasePool::drain();
    }
    const kt::bench::NodeRecipe view(wars->viewRoot);
    engine::RefPtr<engine::Node> direct(engine::Node::create());
    engine::Node* copy = nullptr;
    kt::bench::compareWithBaseline(
        state, 1.3,
        [&] {
            engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(bytes));
            fights->returnKeltoFightData(s.get(), 0);
            wars->buttDown(KeltoWarsLayer::kRivals);
            engine::AutoreleasePool::drain();
        },
        [&] {
            // The same bytes read bare, then the view made again from its recipe.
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
            if (copy) copy->removeFromParentAndCleanup(true);
            copy = view.makeUnder(direct.get());
            engine::AutoreleasePool::drain();
        });
    state.counters["nodes"] = static_cast<double>(view.nodes());
    benchmark::DoNotOptimize(wars->list);
}
BENCHMARK(BM_ClOfTwentyRivalsAgainstDirectRows)->UseManualTime();

}  // namespace
