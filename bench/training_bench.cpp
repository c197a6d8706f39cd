// The potential-training screen built over 600 owned cards (the card shown, its star-total
// groups and the first page of every group), against the work it consists of in the same
// run: sorting the cards on the same keys, read once a card, and making the faces of the
// first pages (goal: at most 2 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/PageOfCard.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr int kHeroes = 20;
constexpr int kCards = 600;

// Heroes of stars 1 to 5 with base values and a free rate; 600 cards of them at star steps
// 0 to 2, the first in the first squad slot.
void useDataSet() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet data("training");
        Json::Value heroes(Json::objectValue);
        for (int i = 0; i < kHeroes; ++i) {
            Json::Value& h = heroes[std::to_string(10100 + i)];
            h["name"] = "Hero " + std::to_string(i);
            h["star"] = 1 + i % 5;
            h["atk"] = 100 + i;
            h["def"] = 80 + i;
            h["atkGrowth"] = 5;
            h["defGrowth"] = 5;
            h["freeRate"] = 0.5;
        }
        data.writeJson("static/hero.json", heroes);
        data.write("static/config.json", R"({"train": {"levellimt": 1, "luckyMaxValue": 100}})");
        return data;
    }();
    kt::bench::useStaticData(set);
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 20;
    d["current_hero_group"] = 0;
    for (int i = 0; i < kCards; ++i) {
        Json::Value c;
        c["card_id"] = 1 + i;
        c["card_index"] = 10100 + i % kHeroes;
        c["card_level"] = 10;
        c["starStep"] = i % 3;
        for (int g = 0; g <= 5; ++g) c["card_pos" + std::to_string(g)] = g == 0 && i == 0 ? 1 : 0;
        d["cardListJson"][std::to_string(1 + i)] = c;
    }
}

void BM_TrainingScreenOver600Cards(benchmark::State& state) {
    useDataSet();
    GameLayer::instance()->winSize = engine::Size(320, 480);
    const Json::Value& cards = ReturnBaseData::instance()->readBaseDataJson()["cardListJson"];
    std::vector<const Json::Value*> all;
    for (const Json::Value& c : cards) all.push_back(&c);
    engine::RefPtr<engine::Node> scratch(engine::Node::create());
    kt::bench::compareWithBaseline(
        state, 2.0,
        [&] {
            TrainingLayer::instance()->initTrainingLayer();
            engine::AutoreleasePool::drain();
        },
        [&] {
            // The list's order: star total high to low, then index high to low, then id.
            // Each card's keys are read once, then the keyed list is sorted.
            std::vector<std::tuple<int, int, int, size_t>> order;
            order.reserve(all.size());
            for (size_t i = 0; i < all.size(); ++i) {
                const Json::Value& c = *all[i];
                const int index = c["card_index"].asInt();
                order.emplace_back(-(KTStatic::shared()->getCardJsonByInt(2, index, "star") + c["starStep"].asInt()),
                                   -index, c["card_id"].asInt(), i);
            }
            std::sort(order.begin(), order.end());
            // Eight faces for the first page of every group, and the card shown.
            int total = 1 << 30, onPage = 0;
            for (const auto& [t, index, id, i] : order) {
                if (t != total) {
                    total = t;
                    onPage = 0;
                }
                if (onPage++ < TrainingCell::style().facesPerPage)
                    scratch->addChild(PageOfCard::create(2, 2, *all[i], false, 0, false, 0, -2, true, false, -1, 0));
            }
            scratch->addChild(PageOfCard::create(2, 1, *all[0], false, 0, false, 0, -2, true, false, -1, 0));
            scratch->removeAllChildrenWithCleanup(true);
            engine::AutoreleasePool::drain();
        });
}
BENCHMARK(BM_TrainingScreenOver600Cards)->UseManualTime();

}  // namespace
