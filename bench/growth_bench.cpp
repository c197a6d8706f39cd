// The growth screens against the work they consist of, in the same run:
// - the decomposition summary over 300 chosen cards, against a plain loop of the same
//   lookups (goal: at most 1.5 times);
// - the evolution list of 600 cards, against sorting the cards on the same keys, read once
//   a card, and making the faces of the first pages (goal: at most 2 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/DecomposeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/PageOfCard.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "bench/support/KeyedSort.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

using kt::json::intAt;

// Cards take these indices in turn, so a record of 300 holds 75 of each and one of 600 holds 150.
const int kHeroes[] = {10101, 10103, 10104, 10105};

// Starts from a reset record and fills it with cards whose ids run from 1 to the given count
// without gaps; the summary benchmark relies on that when it picks ids 1 to 300.
void useRecord(int cards) {
    kt::bench::useStaticData(kt::bench::DataSet::fixture("training"));
    GameLayer::instance()->winSize = engine::Size(320, 480);
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 10;
    d["silver"] = 1 << 30;
    d["current_hero_group"] = 0;
    for (int i = 0; i < cards; ++i) {
        Json::Value c;
        c["card_id"] = 1 + i;
        c["card_index"] = kHeroes[i % 4];
        c["card_level"] = 60;
        c["card_style"] = i % 3;
        // Style and star step both follow i % 3 while the hero follows i % 4, so every 12 cards in
        // a row hold each pair of hero and step once.
        c["starStep"] = i % 3;
        for (int g = 0; g <= 5; ++g) c["card_pos" + std::to_string(g)] = 0;
        // The key is the card's own id as text: the card made at i = 0 has id 1 and lies under
        // "1".
        d["cardListJson"][std::to_string(1 + i)] = c;
    }
}

void BM_DecompositionSummaryOf300Cards(benchmark::State& state) {
    useRecord(300);
    DecomposeLayer* screen = DecomposeLayer::instance();
    // Holds a reference to the end of the function, so the screen outlives its removal and the
    // pool drain below.
    engine::RefPtr<DecomposeLayer> keep(screen);
    ReturnTrainingData* model = ReturnTrainingData::shared();
    std::set<int> all;
    for (int i = 1; i <= 300; ++i) all.insert(i);
    const ReturnBaseData* record = ReturnBaseData::instance();
    KTStatic* statics = KTStatic::shared();
    int sink = 0;
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            // The ids are set again on every run, so each starts from the same 300; copying the
            // set counts on the screen's side.
            model->chosenIds = all;
            screen->getNeedJson();
        },
        [&] {
            // The same lookups, summed, with the two labels' texts made.
            int64_t cost = 0;
            float low = 0, high = 0;
            const Json::Value& split = statics->getConfigJson("splithero");
            for (int id : all) {
                const Json::Value& card = record->getCardJson(2, id);
                const Json::Value& hero = statics->getHeroJson(intAt(card, "card_index"));
                // The factor is the same for every card, yet it is read inside the loop so that
                // this side pays for the lookup 300 times.
                const float k = static_cast<float>(kt::json::toDouble(kt::json::element(split, 0)));
                cost += intAt(hero, "splitCost");
                const Json::Value& drop = kt::json::member(hero, "splitDrop");
                // The running sum is cut to a whole number after each card, not once at the end:
                // with a factor of 0.5 and a drop of 3 on two cards it goes 0, 1, 2, where a
                // single cut would give 3.
                low = static_cast<float>(static_cast<int>(kt::json::toInt(kt::json::element(drop, 1)) * k + low));
                high = static_cast<float>(static_cast<int>(kt::json::toInt(kt::json::element(drop, 2)) * k + high));
                sink += KTStatic::getStyleType(intAt(card, "card_style"));
            }
            const std::string a = statics->getTipByID(50495) + std::to_string(cost);
            const std::string b = statics->getTipByID(50510) + std::to_string(low) + std::to_string(high);
            // The lengths tie both texts to the sink, which is handed to DoNotOptimize after the
            // runs, so the compiler cannot drop this work.
            sink += static_cast<int>(a.size() + b.size());
        });
    benchmark::DoNotOptimize(sink);
    screen->removeFromParent();
    engine::AutoreleasePool::drain();
}
BENCHMARK(BM_DecompositionSummaryOf300Cards)->UseManualTime();

void BM_EvolutionListOf600Cards(benchmark::State& state) {
    useRecord(600);
    EvolutionLayer* screen = EvolutionLayer::createWithHeroId(0);
    engine::RefPtr<EvolutionLayer> keep(screen);
    const Json::Value& cards = ReturnBaseData::instance()->readBaseDataJson()["cardListJson"];
    std::vector<const Json::Value*> all;
    // These pointers lead into the record itself, so its card list must not be changed while the
    // runs go on.
    for (const Json::Value& c : cards) all.push_back(&c);
    engine::RefPtr<engine::Node> scratch(engine::Node::create());
    KTStatic* statics = KTStatic::shared();
    kt::bench::compareWithBaseline(
        state, 2.0,
        [&] {
            screen->updateScrollView();
            // Both sides drain the pool within their own run, so released nodes do not pile up
            // from one run to the next.
            engine::AutoreleasePool::drain();
        },
        [&] {
            const auto order = kt::bench::sortedOnKeys(all.size(), [&](size_t i) {
                const Json::Value& c = *all[i];
                const int index = c["card_index"].asInt();
                // Negated keys put high values first: a card of star 5 at step 2 gets -7 and comes
                // before one at step 0 with -5. Equal cards fall back to the lower id.
                return std::make_tuple(-(statics->getCardJsonByInt(2, index, "star") + c["starStep"].asInt()), -index,
                                       c["card_id"].asInt());
            });
            // No negated star total can equal this start value, so the first card always opens a
            // group.
            int sum = 1 << 30, onPage = 0;
            for (const auto& [key, i] : order) {
                const int s = std::get<0>(key);
                if (s != sum) {
                    sum = s;
                    onPage = 0;
                }
                // The count is compared before it grows, so exactly the first kPerPage cards of a
                // group get a face; later ones are only counted.
                if (onPage++ < EvolutionLayer::kPerPage)
                    scratch->addChild(PageOfCard::create(2, 2, *all[i], false, 0, false, 0, -2, true, false, -1, 0));
            }
            // Empties the scratch node, so the next run does not add to this one's faces.
            scratch->removeAllChildrenWithCleanup(true);
            engine::AutoreleasePool::drain();
        });
    screen->removeFromParent();
    engine::AutoreleasePool::drain();
}
BENCHMARK(BM_EvolutionListOf600Cards)->UseManualTime();

}  // namespace
