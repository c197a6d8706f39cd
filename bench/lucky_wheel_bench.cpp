// One spin of a 24-cell lucky wheel on the stepped scheduler: from cell 0 to cell 12, 84
// steps at the spin's slow, fast, slow pace, frame by frame until the last step, against
// the same frames of the scheduler with the highlight moved by hand in the frames the spin
// stepped in, each step popping the newly lit cell as the spin does, in the same run (goal:
// at most 1.5).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"
#include "Classes/UI/ScreenUI/Events/ScreenBigWheel.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "framework/TMStream.h"
#include "host/services/Wire.h"

namespace {

using kt::services::Bytes;
using kt::services::Wire;

constexpr int kCells = 24;
constexpr int kTarget = 12;
constexpr float kFrame = 1.f / 60;
constexpr int kPop = 1;

// The wheel of 24 cells, silver 1000 to 24000, round a 7 x 7 square.
const kt::bench::DataSet& overrides() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet s("lucky-wheel");
        Json::Value config(Json::objectValue);
        Json::Value& wheel = config["bigWheel"];
        wheel["everyTimesPrice"] = 20;
        wheel["pushSilver"] = 1000000;
        Json::Value cells(Json::arrayValue);
        for (int k = 0; k < kCells; ++k) {
            Json::Value cell(Json::arrayValue);
            cell.append(49108);
            cell.append(1000 * (k + 1));
            cells.append(cell);
        }
        wheel["bigWheelShowReward"] = cells;
        s.writeJson("static/config.json", config);
        Json::Value places(Json::arrayValue);
        auto place = [&](int c, int r) {
            Json::Value p(Json::arrayValue);
            p.append(c);
            p.append(r);
            places.append(p);
        };
        for (int c = 0; c < 6; ++c) place(c, 6);
        for (int r = 6; r > 0; --r) place(6, r);
        for (int c = 6; c > 0; --c) place(c, 0);
        for (int r = 0; r < 6; ++r) place(0, r);
        Json::Value base(Json::objectValue);
        base["bigWheelCell"] = places;
        s.writeJson("metafile/gamebase.json", base);
        return s;
    }();
    return set;
}

// A one-shot result of the target cell's silver.
Bytes shot() {
    Wire w;
    w.ints({0, 0, 0, 7000, 1, 0});
    w.ints({1, 1000 * (kTarget + 1)});
    w.i32(50000);
    w.ints({0, 980, 0, 0, 0});
    return w.bytes;
}

void BM_SpinOf24CellsAgainstMovingOneHighlight(benchmark::State& state) {
    kt::bench::useStaticDataOver(kt::bench::DataSet::fixture("luckyevents"), overrides());
    GameLayer::instance();
    engine::Director* director = engine::Director::shared();
    engine::Scheduler* scheduler = director->getScheduler();
    ReturnBigWheelData* model = ReturnBigWheelData::shared();
    model->intoWheelJson["end"] = 1 << 30;
    engine::RefPtr<ScreenBigWheel> screen(ScreenBigWheel::create());
    director->getRunningScene()->addChild(screen.get());
    const Bytes bytes = shot();
    int frames = 0;
    int steps = 0;
    // The frame each step of the last spin came in.
    std::vector<int> stepFrames;
    engine::RefPtr<engine::LabelTTF> pool(engine::LabelTTF::create("", "FZYHJW.ttf", 14));
    auto stopSpin = [&] {
        screen->unschedule(engine::selector(&ScreenBigWheel::wheelRunning));
        screen->stopAllActions();
        for (PageOfCard* cell : screen->cells) cell->stopAllActions();
        model->set_wheelIndex(0);
    };
    kt::bench::compareWithBaselineSwitched(
        state, 1.5,
        [&] {
            screen->startReceiveOk();
            frames = 0;
            stepFrames.clear();
            while (screen->stepsDone < screen->stepsToRun) {
                const int before = screen->stepsDone;
                scheduler->update(kFrame);
                for (int k = before; k < screen->stepsDone; ++k) stepFrames.push_back(frames);
                ++frames;
            }
            steps = screen->stepsDone;
        },
        [&] {
            int at = 0;
            size_t k = 0;
            for (int f = 0; f < frames; ++f) {
                scheduler->update(kFrame);
                for (; k < stepFrames.size() && stepFrames[k] == f; ++k) {
                    PageOfCard* from = screen->cells[static_cast<size_t>(at)];
                    at = at + 1 == kCells ? 0 : at + 1;
                    PageOfCard* to = screen->cells[static_cast<size_t>(at)];
                    if (from->selectionFrame) from->selectionFrame->setVisible(false);
                    if (to->selectionFrame) to->selectionFrame->setVisible(true);
                    to->stopActionByTag(kPop);
                    engine::Action* pop = engine::Sequence::create(
                        {engine::ScaleTo::create(0, 1.2f), engine::ScaleTo::create(0.3f, 1.0f)});
                    pop->setTag(kPop);
                    to->runAction(pop);
                }
            }
            // The spin's end: the pool's figure shown again, the reward's flight put off.
            pool->setString(std::to_string(model->intoWheelJson["pool_gold"].asInt()));
            screen->runAction(engine::DelayTime::create(0.3f));
        },
        [&] {
            stopSpin();
            engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(bytes));
            model->returnStartButtData(s.get());
        },
        [&] { stopSpin(); });
    state.counters["steps"] = steps;
    state.counters["frames"] = frames;
    screen->removeFromParentAndCleanup(true);
}
BENCHMARK(BM_SpinOf24CellsAgainstMovingOneHighlight)->UseManualTime();

}  // namespace
