// The gem screens against the work they consist of, in the same run:
// - the picker's updateUI over 300 owned gems (the list, the star groups, their sort and the
//   cells with the faces of their first pages and the names under them), against sorting the
//   gems on the same keys, read once a gem, and making the faces of the first pages and their
//   outlined names directly (goal: at most 2 times);
// - holding plus on the fuse tab for 60 frames with 300 owned gems (each step: costs,
//   buttons, preview), against the same 60 steps by bare means: the free gems of the two
//   kinds counted by a walk of the list before the hold (the record does not change while
//   the button is held), then each step's count and cost labels given their texts (goal:
//   at most 2 times);
// - one step of that hold with 3,000 owned gems against the same step with 300: the free
//   gems are counted once per change of the record, so a step does not grow with the gems
//   (goal: at most 1.2 times); both sides step after the same sweep of memory and the same
//   bytes copied (each side's list, then the other's), as a hold comes frames after the
//   reply, so the copy of the bigger list is not charged to the step.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCell.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSelect.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/PageOfCard.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr int kGems = 300;

const kt::bench::DataSet& gemData() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet s("gem");
        Json::Value gems(Json::objectValue);
        for (int colour = 0; colour < 7; ++colour) {
            for (int level = 1; level <= 6; ++level) {
                Json::Value g;
                g["name"] = "Gem " + std::to_string(colour) + "-" + std::to_string(level);
                g["imgpath"] = std::to_string(43100 + 100 * colour + level);
                g["star"] = level;
                g["level"] = level;
                g["atk"] = 10 * level;
                g["mixCost"].append(1);
                g["mixCost"].append(100);
                gems[std::to_string(43100 + 100 * colour + level)] = g;
            }
        }
        s.writeJson("static/gem.json", gems);
        s.write("static/config.json", R"({"gem": {"gemLevelMax": 9, "levelLimit": 1}})");
        return s;
    }();
    return set;
}

int gemIndexOf(int i) { return 43100 + 100 * (i % 7) + 1 + (i / 7) % 6; }

void useDataSet() {
    kt::bench::useStaticData(gemData());
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 20;
    for (int i = 0; i < kGems; ++i) {
        Json::Value g;
        g["gem_id"] = 1 + i;
        g["gem_index"] = gemIndexOf(i);
        g["gem_level"] = 1;
        g["gem_itemid"] = -1;
        g["gem_pos"] = -1;
        d["gemListJson"][std::to_string(1 + i)] = g;
    }
}

void BM_GemPickerOver300Gems(benchmark::State& state) {
    useDataSet();
    GameLayer::instance()->winSize = engine::Size(320, 480);
    const Json::Value& list = ReturnBaseData::instance()->readBaseDataJson()["gemListJson"];
    std::vector<const Json::Value*> all;
    for (const Json::Value& g : list) all.push_back(&g);
    engine::RefPtr<KTGemSelect> picker = engine::adopt(new KTGemSelect());
    picker->init(nullptr, KTGemSelect::kGemKind, 0, 0);
    engine::RefPtr<engine::Node> scratch(engine::Node::create());
    kt::bench::compareWithBaseline(
        state, 2.0,
        [&] {
            picker->updateUI();
            engine::AutoreleasePool::drain();
        },
        [&] {
            // The same order: star high to low, then level high to low, then static id.
            // Each gem's keys are read once, then the keyed list is sorted.
            KTStatic* statics = KTStatic::shared();
            std::vector<std::tuple<int, int, int, size_t>> order;
            order.reserve(all.size());
            for (size_t i = 0; i < all.size(); ++i) {
                const int index = (*all[i])["gem_index"].asInt();
                order.emplace_back(-statics->getCardJsonByInt(9, index, "star"),
                                   -statics->getCardJsonByInt(9, index, "level"), index, i);
            }
            std::sort(order.begin(), order.end());
            int star = 1 << 30, onPage = 0;
            for (const auto& [s, level, index, i] : order) {
                if (s != star) {
                    star = s;
                    onPage = 0;
                }
                if (onPage++ < KTGemCell::kPerPage) {
                    scratch->addChild(PageOfCard::create(9, 2, *all[i], false, 0, false, 0, -2, true, false, -1, 0));
                    engine::LabelTTF* name =
                        engine::LabelTTF::create(statics->getCardJsonByString(9, index, "name"), "FZYHJW.ttf", 12);
                    name->enableStroke(engine::Color3B(0, 0, 0), 1);
                    scratch->addChild(name);
                }
            }
            scratch->removeAllChildrenWithCleanup(true);
            engine::AutoreleasePool::drain();
        });
}
BENCHMARK(BM_GemPickerOver300Gems)->UseManualTime();

void BM_FuseHoldOver300Gems(benchmark::State& state) {
    useDataSet();
    GameLayer::instance()->winSize = engine::Size(320, 480);
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["gemListJson"] = Json::Value(Json::objectValue);
    for (int i = 0; i < kGems; ++i) {
        Json::Value g;
        g["gem_id"] = 1 + i;
        g["gem_index"] = i % 2 == 0 ? 43101 : 43201;
        g["gem_level"] = 1;
        g["gem_itemid"] = -1;
        g["gem_pos"] = -1;
        d["gemListJson"][std::to_string(1 + i)] = g;
    }
    d["silver"] = 1000000;
    KTGemController* controller = KTGemController::shared();
    controller->resetForTests();
    KTGemModel* model = controller->getModel();
    model->mode = 1;
    engine::RefPtr<KTGemCompositeView> screen = engine::adopt(new KTGemCompositeView());
    screen->init(controller, model);
    model->fuseTwoGems[0] = 1;
    model->fuseTwoGems[1] = 2;
    model->silverCost = 100;
    model->fuseItemCost = 1;
    screen->updateCost();
    // The free gems of the two kinds, counted by a walk of the list when the gems came: the
    // record does not change while the button is held.
    int free[2] = {0, 0};
    for (const Json::Value& g : ReturnBaseData::instance()->readBaseDataJson()["gemListJson"]) {
        if (g["gem_pos"].asInt() != -1) continue;
        free[0] += g["gem_index"].asInt() == 43101;
        free[1] += g["gem_index"].asInt() == 43201;
    }
    const int most = std::min(free[0], free[1]);
    engine::RefPtr<engine::LabelTTF> labels[3] = {engine::LabelTTF::create("", "FZYHJW.ttf", 14),
                                                  engine::LabelTTF::create("", "FZYHJW.ttf", 14),
                                                  engine::LabelTTF::create("", "FZYHJW.ttf", 14)};
    kt::bench::compareWithBaseline(
        state, 2.0,
        [&] {
            model->batchCount = 1;
            for (int i = 0; i < 60; ++i) screen->_plusCountDown(0);
            engine::AutoreleasePool::drain();
        },
        [&] {
            for (int i = 0; i < 60; ++i) {
                const int count = std::min(i + 2, most);
                labels[0]->setString(std::to_string(count));
                labels[1]->setString(std::to_string(100 * count));
                labels[2]->setString(std::to_string(count));
            }
            engine::AutoreleasePool::drain();
        });
    screen.reset();
    engine::AutoreleasePool::drain();
}
BENCHMARK(BM_FuseHoldOver300Gems)->UseManualTime();

Json::Value freeGems(int n) {
    Json::Value gems(Json::objectValue);
    for (int i = 0; i < n; ++i) {
        Json::Value g;
        g["gem_id"] = 1 + i;
        g["gem_index"] = i % 2 == 0 ? 43101 : 43201;
        g["gem_level"] = 1;
        g["gem_itemid"] = -1;
        g["gem_pos"] = -1;
        gems[std::to_string(1 + i)] = g;
    }
    return gems;
}

// The free gems of one index counted by walking the list, as each step did before.
int walkedFreeCount(const Json::Value& gems, int index) {
    int n = 0;
    for (const Json::Value& g : gems) n += g["gem_index"].asInt() == index && g["gem_pos"].asInt() == -1;
    return n;
}

void BM_FuseHoldStepWith3000Gems(benchmark::State& state) {
    useDataSet();
    GameLayer::instance()->winSize = engine::Size(320, 480);
    ReturnBaseData* record = ReturnBaseData::instance();
    record->baseDataJson["silver"] = 1000000;
    const Json::Value many = freeGems(3000);
    const Json::Value few = freeGems(300);
    KTGemController* controller = KTGemController::shared();
    controller->resetForTests();
    KTGemModel* model = controller->getModel();
    model->mode = 1;
    engine::RefPtr<KTGemCompositeView> screen = engine::adopt(new KTGemCompositeView());
    screen->init(controller, model);
    model->fuseTwoGems[0] = 1;
    model->fuseTwoGems[1] = 2;
    model->silverCost = 100;
    model->fuseItemCost = 1;
    screen->updateCost();
    // The reply that brings the gems is a change of the record, after which the screen's
    // refresh finds the most it can take: the count made then is not part of a step.
    std::vector<char> evict(8 << 20);  // more than the caches below the last level hold
    // The other list copied and walked after each side's own: both sides then move the
    // same bytes between two steps (300 gems and 3,000), so the last cache level holds as
    // much of the step's data for one as for the other.
    auto balance = [&](const Json::Value& other) {
        const Json::Value copy = other;
        benchmark::DoNotOptimize(walkedFreeCount(copy, 43101));
    };
    auto bring = [&](const Json::Value& gems, const Json::Value& other) {
        record->baseDataJson["gemListJson"] = gems;
        screen->getMax();
        model->batchCount = 1;
        balance(other);
        // Frames are drawn between a reply and the hold: the step starts from caches the copy
        // of 3,000 gems did not empty more than that of 300.
        for (size_t i = 0; i < evict.size(); i += 64) evict[i] = static_cast<char>(evict[i] + 1);
        benchmark::DoNotOptimize(evict.data());
    };
    auto step = [&] {
        screen->_plusCountDown(0);
        engine::AutoreleasePool::drain();
    };
    kt::bench::compareWithBaselineSwitched(
        state, 1.2, step, step, [&] { bring(many, few); }, [&] { bring(few, many); }, 20);
    // A step is half a microsecond: one preemption in a window outweighs thousands of steps
    // on a busy machine, so the median window's ratio stands beside the summed one.
    {
        std::vector<double> manySteps, fewSteps;
        for (int i = 0; i < 201; ++i) {
            bring(many, few);
            manySteps.push_back(kt::bench::timed(step, 20));
            bring(few, many);
            fewSteps.push_back(kt::bench::timed(step, 20));
        }
        std::nth_element(manySteps.begin(), manySteps.begin() + 100, manySteps.end());
        std::nth_element(fewSteps.begin(), fewSteps.begin() + 100, fewSteps.end());
        state.counters["median_ratio"] = manySteps[100] / fewSteps[100];
    }
    double walked = 0;
    auto walk = [&] { benchmark::DoNotOptimize(walkedFreeCount(many, 43101) + walkedFreeCount(many, 43201)); };
    for (int i = 0; i < 20; ++i) walked += kt::bench::timed(walk, 1);
    state.counters["walked_step_us"] = walked * 1e6 / 20;
    state.counters["most"] = std::min(record->getNotInlayGemCount(43101), record->getNotInlayGemCount(43201));
    screen.reset();
    engine::AutoreleasePool::drain();
}
// A fixed count: bringing the gems before each turn, outside the timing, costs far more
// than the step timed, so a run to a minimum time would take minutes.
BENCHMARK(BM_FuseHoldStepWith3000Gems)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
