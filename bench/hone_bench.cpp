// The strengthen screen's two hot paths, each against the work it consists of in the same
// run. The re-open after a success over 600 owned cards (candidates, star-class groups and
// the first page of every group) against sorting the cards on the same keys, read once a
// card, and making those faces (goal: at most 2 times). Select-all of a page of 12 level-1
// materials with 100 already chosen (twelve recomputations, then the page dropped again)
// against the same by plain means: the chosen things in a list, their exp read once, the
// sums and the level from plain tables after each choice, the two texts set (goal: at most
// 1.5 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/PageOfCard.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "bench/support/KeyedSort.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr int kHeroes = 20;
constexpr int kCards = 600;
constexpr int kLevels = 100;
constexpr int kChosen = 100;

// Heroes of stars 1 to 5 with their feeding exp, an exp table of 100 levels, the feeding
// costs, and 600 cards at star steps 0 to 2 and level 90; card 1 (five stars, level 1) is
// the target.
void useDataSet() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet data("hone");
        Json::Value heroes(Json::objectValue);
        for (int i = 0; i < kHeroes; ++i) {
            Json::Value& h = heroes[std::to_string(10100 + i)];
            h["name"] = "Hero " + std::to_string(i);
            h["star"] = 1 + i % 5;
            h["exp"] = 10 * (1 + i % 5);
        }
        Json::Value exp(Json::arrayValue);
        for (int l = 0; l < kLevels; ++l) {
            Json::Value row(Json::arrayValue);
            for (int s = 0; s < 6; ++s) row.append(1000000 + l);
            exp.append(row);
        }
        // The texts the selection shows, so that each choice changes what is shown.
        Json::Value tips(Json::objectValue);
        tips["51277"] = "%d picked, %d exp";
        tips["51278"] = "%d picked, %d exp, level %d";
        data.writeJson("static/hero.json", heroes);
        data.writeJson("static/exp.json", exp);
        data.writeJson("static/tip.json", tips);
        data.write(
            "static/config.json",
            R"({"cardlevel": {"upgrade_cost": [1, 2, 3, 4, 5, 6], "cardexp_cost": [0.1, 0.2, 0.3, 0.4, 0.5, 0.6]}})");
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
        c["card_index"] = i == 0 ? 10104 : 10100 + i % kHeroes;
        c["card_level"] = i == 0 ? 1 : 90;
        c["card_exp"] = i;
        c["starStep"] = i % 3;
        for (int g = 0; g <= 5; ++g) c["card_pos" + std::to_string(g)] = 0;
        d["cardListJson"][std::to_string(1 + i)] = c;
    }
}

const Json::Value& target() { return ReturnBaseData::instance()->getCardJson(2, 1); }

void BM_HoneReopenOver600Cards(benchmark::State& state) {
    useDataSet();
    GameLayer::instance()->winSize = engine::Size(320, 480);
    const Json::Value& cards = ReturnBaseData::instance()->getBaseDataJson()["cardListJson"];
    std::vector<const Json::Value*> all;
    for (const Json::Value& c : cards) {
        if (c["card_id"].asInt() != 1) all.push_back(&c);
    }
    engine::RefPtr<engine::Node> scratch(engine::Node::create());
    kt::bench::compareWithBaseline(
        state, 2.0,
        [&] {
            engine::RefPtr<ScreenHone> screen(ScreenHone::instance());
            screen->initScreenHone(2, target(), true, 0);
            screen->backDown();
            screen = nullptr;
            engine::AutoreleasePool::drain();
        },
        [&] {
            // The grid's order: star class low to high, then index high to low, then id, each
            // card's keys read once.
            const auto order = kt::bench::sortedOnKeys(all.size(), [&](size_t i) {
                const Json::Value& c = *all[i];
                const int index = c["card_index"].asInt();
                return std::make_tuple(KTStatic::shared()->getCardJsonByInt(2, index, "star") + c["starStep"].asInt(),
                                       -index, c["card_id"].asInt());
            });
            // Twelve faces for the first page of every group.
            int klass = -1, onPage = 0;
            for (const auto& [key, i] : order) {
                if (const int k = std::get<0>(key); k != klass) {
                    klass = k;
                    onPage = 0;
                }
                if (onPage++ < 12)
                    scratch->addChild(PageOfCard::create(2, 2, *all[i], false, 0, false, 0, -2, true, false, -1, 0));
            }
            scratch->removeAllChildrenWithCleanup(true);
            engine::AutoreleasePool::drain();
        });
}
BENCHMARK(BM_HoneReopenOver600Cards)->UseManualTime();

void BM_HoneSelectAllOf12With100Chosen(benchmark::State& state) {
    useDataSet();
    // Materials of level 1, so that 112 of them stay below the top level: at the top the
    // screen refuses the page and would recompute nothing.
    for (Json::Value& c : ReturnBaseData::instance()->baseDataJson.edit()["cardListJson"])
        if (c["card_id"].asInt() != 1) c["card_level"] = 1;
    GameLayer::instance()->winSize = engine::Size(320, 480);
    engine::RefPtr<ScreenHone> screen(ScreenHone::instance());
    screen->initScreenHone(2, target(), false, 0);
    // The last cell's page takes the select-all; the first 100 things of the others are chosen.
    HoneCell* cell = screen->cells.back().get();
    std::vector<int> chosen;
    for (size_t g = 0; g < screen->groups.size(); ++g) {
        for (const Json::Value& c : screen->groups[g]) {
            if (static_cast<int>(chosen.size()) == kChosen || g == screen->groups.size() - 1) break;
            chosen.push_back(c["card_id"].asInt());
        }
    }
    for (int id : chosen) screen->collectionId(0, id);
    screen->getNeedJson();
    // The baseline's values, read once as the screen reads each thing once: per thing its
    // id, index and the exp it brings (banked exp times its star's factor, plus its base);
    // per level the exp the target's star needs to pass it.
    struct Thing {
        int id, index;
        float banked, base;
    };
    std::vector<std::vector<long long>> cumulative(6, std::vector<long long>(kLevels + 1, 0));
    for (int s = 0; s < 6; ++s)
        for (int l = 0; l < kLevels; ++l)
            cumulative[s][l + 1] = cumulative[s][l] + KTStatic::shared()->getCurrStarOfCardExp(2, l + 1, s + 1, 0);
    const float factors[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    auto thingOf = [&](int id) {
        const Json::Value& c = ReturnBaseData::instance()->getCardJson(2, id);
        const int index = c["card_index"].asInt();
        const int star = KTStatic::shared()->getCardJsonByInt(2, index, "star");
        const long long banked = c["card_exp"].asInt() + cumulative[star - 1][c["card_level"].asInt() - 1];
        return Thing{id, index, static_cast<float>(banked) * factors[star - 1],
                     static_cast<float>(KTStatic::shared()->getCardJsonByInt(2, index, "exp"))};
    };
    std::vector<Thing> base;
    for (int id : chosen) base.push_back(thingOf(id));
    std::vector<Thing> page;
    for (int i = 0; i < 12 && i < cell->size(); ++i) page.push_back(thingOf(cell->records[i]["card_id"].asInt()));
    const int targetStar = KTStatic::shared()->getCardJsonByInt(2, target()["card_index"].asInt(), "star");
    std::vector<long long> need(kLevels + 1, 0);
    for (int l = 1; l <= kLevels; ++l) need[l] = KTStatic::shared()->getCurrStarOfCardExp(2, l, targetStar, 0);
    const int targetLevel = target()["card_level"].asInt();
    const long long targetExp = target()["card_exp"].asInt();
    engine::RefPtr<engine::LabelTTF> info(
        engine::LabelTTF::create("", "FZYHJW.ttf", 12, engine::Size(220, 0), engine::TextHAlignment::Left));
    engine::RefPtr<engine::LabelTTF> costText(engine::LabelTTF::create("0", "FZYHJW.ttf", 12));
    if (screen->atMaximum || !cell->allMark || cell->size() < 12) {
        state.SkipWithError("the page cannot be chosen whole");
    } else {
        kt::bench::compareWithBaseline(
            state, 1.5,
            [&] {
                cell->allChoiceDown();  // on: twelve recomputations
                cell->allChoiceDown();  // off: one
            },
            [&] {
                // The chosen ids and indices in plain lists, each kept once; the sums over the
                // chosen things, the level they bring and the two texts, after each choice.
                std::vector<const Thing*> things;
                std::vector<int> indices;
                for (const Thing& t : base) things.push_back(&t);
                auto redraw = [&] {
                    float sum = 0;
                    int cost = 0;
                    for (const Thing* t : things) {
                        sum = static_cast<float>(sum + t->banked + t->base);
                        cost += 5;
                    }
                    long long e = targetExp + static_cast<long long>(sum);
                    int level = targetLevel;
                    while (level < kLevels && e >= need[level]) e -= need[level++];
                    info->setString(std::to_string(things.size()) + " picked, " +
                                    std::to_string(static_cast<long long>(sum)) + " exp, level " +
                                    std::to_string(level));
                    costText->setString(std::to_string(cost));
                };
                auto addOnce = [](auto& list, auto v) {
                    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
                };
                for (const Thing& t : page) {
                    addOnce(things, &t);
                    redraw();
                    addOnce(indices, t.index);
                }
                for (const Thing& t : page) {
                    things.erase(std::find(things.begin(), things.end(), &t));
                    if (auto at = std::find(indices.begin(), indices.end(), t.index); at != indices.end())
                        indices.erase(at);
                }
                redraw();
                benchmark::DoNotOptimize(things.data());
            });
    }
    screen->backDown();
    screen = nullptr;
    engine::AutoreleasePool::drain();
}
BENCHMARK(BM_HoneSelectAllOf12With100Chosen)->UseManualTime();

}  // namespace
