// The bosses' list replies, read and listed, each against bare stream reads of the same
// bytes and the same labels made directly, in the same run (goal: at most 1.5):
//   - a world boss "ak" answer of 500 leaderboard rows: the HP and the board read by the
//     model, then the fight screen's list rebuilt;
//   - a coalition boss "vb" with 200 coalitions: the state and the live ranking read by the
//     model, then the fight screen's ranking rebuilt.
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/KTCoalitionBossLayerActive.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossModel.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "bench/BenchRatio.h"
#include "engine/Engine.h"
#include "framework/TMStream.h"
#include "host/services/Wire.h"

namespace {

using kt::services::Bytes;
using kt::services::Wire;

constexpr int kBoardRows = 500;
constexpr int kCoalitions = 200;
constexpr const char* kFont = "FZYHJW.ttf";

// Each call starts a stream at the first byte, so no rewind is needed. Subject and baseline both
// make one per pass, which puts that cost on both sides of the ratio.
engine::RefPtr<TMInputStream> streamOf(const Bytes& bytes) {
    return engine::RefPtr<TMInputStream>(TMInputStream::createWithData(bytes));
}

Bytes akAnswer() {
    Wire w;
    // The second number counts values, not rows: 500 rows of a name and a damage are announced as
    // 1000, and the baseline halves it again.
    w.i32(4000000).i32(kBoardRows * 2);
    for (int i = 0; i < kBoardRows; ++i) w.str("Player " + std::to_string(i)).i32(1000000 + i);
    return w.bytes;
}

void BM_AkAnswerOf500RowsAgainstBareReads(benchmark::State& state) {
    GameLayer::instance();
    KTBossController* controller = KTBossController::shared();
    KTBossModel* model = controller->model();
    auto fight = engine::adopt(new KTBossLayerActive());
    fight->init(controller, model);
    const Bytes bytes = akAnswer();
    engine::RefPtr<engine::Node> direct(engine::Node::create());
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            auto s = streamOf(bytes);
            // Both calls read from the same stream, so the order matters: the HP comes first, and
            // the board starts where that read stops.
            model->updateMonsterValue(s.get());
            model->updateLeaderBoard(s.get());
            fight->updateLeaderBoard();
            // Draining inside the timed body releases the round's autoreleased objects within that
            // round, so they neither pile up nor go uncounted. The baseline does the same.
            engine::AutoreleasePool::drain();
        },
        [&] {
            auto s = streamOf(bytes);
            benchmark::DoNotOptimize(s->readInt());
            const int n = s->readInt() / 2;
            // The labels of the last round go first, so the node holds one board at a time and the
            // removal is timed too.
            direct->removeAllChildrenWithCleanup(true);
            for (int i = 0; i < n; ++i) {
                const std::string name = s->readString();
                const int damage = s->readInt();
                // Two labels a row, such as "1.Player 0" and the damage text: 1000 labels for the
                // 500 rows.
                direct->addChild(engine::LabelTTF::create(std::to_string(i + 1) + "." + name, kFont, 12));
                // Formats with the boss layer's own hpText, so the baseline pays for turning the
                // damage into text as well.
                direct->addChild(engine::LabelTTF::create(KTBossLayer::hpText(damage), kFont, 12));
            }
            engine::AutoreleasePool::drain();
        });
    benchmark::DoNotOptimize(fight->leaderList->getChildrenCount());
}
BENCHMARK(BM_AkAnswerOf500RowsAgainstBareReads)->UseManualTime();

Bytes vbAnswer() {
    Wire w;
    // Nine numbers of state come before the coalition count. The baseline skips exactly nine, so a
    // number added here needs its loop changed too.
    w.ints({20001, 1, 0, 1000000, 5000000, 40, 0, 3, 10}).i32(kCoalitions);
    for (int i = 0; i < kCoalitions; ++i)
        w.i32(7).str("S" + std::to_string(i)).str("Coalition " + std::to_string(i)).i32(i);
    return w.bytes;
}

void BM_VbWith200CoalitionsAgainstBareReads(benchmark::State& state) {
    GameLayer::instance();
    ReturnCoalitionBossData* model = ReturnCoalitionBossData::shared();
    const Bytes bytes = vbAnswer();
    model->requestOrigin = 2;  // posts nothing: the list is rebuilt below
    {
        // One answer is read before the fight screen is created, so the model already holds the
        // state and the 200 coalitions by then. This pass is not timed.
        auto s = streamOf(bytes);
        model->returnBossBaseData(s.get());
    }
    engine::RefPtr<KTCoalitionBossLayerActive> fight(KTCoalitionBossLayerActive::create());
    engine::RefPtr<engine::Node> direct(engine::Node::create());
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            // The model has to read the answer before the list is rebuilt, so that the ranking is
            // drawn from this round's data.
            auto s = streamOf(bytes);
            model->returnBossBaseData(s.get());
            fight->updateLeaderBoard();
            engine::AutoreleasePool::drain();
        },
        [&] {
            auto s = streamOf(bytes);
            for (int k = 0; k < 9; ++k) benchmark::DoNotOptimize(s->readInt());
            const int n = s->readInt();
            direct->removeAllChildrenWithCleanup(true);
            for (int i = 0; i < n; ++i) {
                // The first number of each coalition, 7 in this answer, is read only to reach the
                // strings behind it; the baseline shows it nowhere.
                s->readInt();
                const std::string server = s->readString();
                const std::string name = s->readString();
                const int hurt = s->readInt();
                engine::Node* row = engine::Node::create();
                // Six labels a coalition, 1200 for all 200. The first row reads "1.", "S", "S0",
                // "Coalition 0", "shanghai" and "0".
                for (const std::string& text : {std::to_string(i + 1) + ".", std::string("S"), server, name,
                                                std::string("shanghai"), std::to_string(hurt)})
                    row->addChild(engine::LabelTTF::create(text, kFont, 12));
                // Each coalition's labels hang under a node of their own, so the baseline also
                // makes 200 row nodes, unlike the flat list of the world boss.
                direct->addChild(row);
            }
            engine::AutoreleasePool::drain();
        });
    benchmark::DoNotOptimize(fight->rankList->itemTotal);
}
BENCHMARK(BM_VbWith200CoalitionsAgainstBareReads)->UseManualTime();

}  // namespace
