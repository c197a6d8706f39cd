// The trial tower's leaderboards: a "cr" reply of six lists of 300 rows read by the model
// and the open tab drawn, against bare stream reads of the same bytes and the same row
// nodes made directly, in the same run (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTrainingLeaderboard.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "bench/BenchRatio.h"
#include "engine/Engine.h"
#include "engine/LabelBMFont.h"
#include "framework/TMButton.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"
#include "host/services/Wire.h"

namespace {

using kt::services::Bytes;
using kt::services::Wire;

constexpr int kLists = 6;
constexpr int kRows = 300;
constexpr const char* kFont = "FZYHJW.ttf";

// The reply holds the list count, then for each list its row count and its rows: an int, an id, a
// name and four more ints. The baseline's bare reads follow this same order, so a field added here
// has to be read there too.
Bytes crAnswer() {
    Wire w;
    w.i32(kLists);
    for (int l = 0; l < kLists; ++l) {
        w.i32(kRows);
        for (int i = 0; i < kRows; ++i) {
            w.ints({0, 10000 + i});
            w.str("Climber " + std::to_string(i));
            // Level, stairs, stars and times, as the baseline names them; row 25 carries 45, 37,
            // 37 and 2.
            w.ints({40 + i % 20, 12 + i % 30, 30 + i % 9, 1 + i % 4});
        }
    }
    return w.bytes;
}

void BM_CrOfSixListsOf300RowsAgainstBareReads(benchmark::State& state) {
    GameLayer::instance();
    ReturnHardTrainingData* model = ReturnHardTrainingData::shared();
    model->hardTrainingMode = 0;
    engine::RefPtr<ScreenHardTrainingLeaderboard> board(ScreenHardTrainingLeaderboard::create());
    // Built once, outside both timed bodies; each run opens its own stream over these bytes.
    const Bytes bytes = crAnswer();
    engine::RefPtr<engine::Node> direct(engine::Node::create());
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(bytes));
            model->returnHardTraningRankData(s.get());
            board->_drawTab();
            engine::AutoreleasePool::drain();
        },
        [&] {
            engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(bytes));
            // Drops the rows of the run before, so the tree stays at 300 cells however many
            // iterations run.
            direct->removeAllChildrenWithCleanup(true);
            const int lists = s->readInt();
            for (int l = 0; l < lists; ++l) {
                const int n = s->readInt();
                for (int i = 0; i < n; ++i) {
                    // The row's first int goes unused, but without this read every later field
                    // would shift.
                    s->readInt();
                    const int id = s->readInt();
                    const std::string name = s->readString();
                    // Separate declarators are evaluated left to right, which keeps the reads in
                    // wire order; as arguments of one call their order would be unspecified.
                    const int level = s->readInt(), stairs = s->readInt(), stars = s->readInt(), times = s->readInt();
                    // A name's length varies, so rows of the other lists are still read in full:
                    // 1,800 rows read, 300 made into cells.
                    if (l != 0) continue;
                    engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName("sl_paimingdiwen.png");
                    cell->addChild(engine::LabelBMFont::create(std::to_string(i + 1), "buld_huangsezi.fnt"));
                    cell->addChild(engine::LabelTTF::create(name, kFont, 10));
                    cell->addChild(engine::LabelBMFont::create(TMFormat("Lv%i", level), "buld_huangsezi.fnt"));
                    cell->addChild(engine::LabelTTF::create(TMFormat("Stage:%i", stairs), kFont, 10));
                    cell->addChild(engine::LabelTTF::create(TMFormat("Stars:%i", stars), kFont, 10));
                    cell->addChild(engine::LabelTTF::create(TMFormat("Climbs %i", times), kFont, 10));
                    TMButton* squad =
                        TMButton::buttonWithSpriteFrameName("sl_zhenronganniu.png", 0, nullptr, nullptr, 0.9f);
                    squad->setTag(id);
                    cell->addChild(squad);
                    direct->addChild(cell);
                }
            }
            engine::AutoreleasePool::drain();
        });
    benchmark::DoNotOptimize(board->listView->itemTotal);
}
// The reported time is the one set through SetIterationTime, not the library's own clock around
// the loop.
BENCHMARK(BM_CrOfSixListsOf300RowsAgainstBareReads)->UseManualTime();

}  // namespace
