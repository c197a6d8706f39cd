// The squad screens against the nodes and work they consist of, in the same run:
// - message 84 on the squad screen (5 slots, 500 owned cards), against making the head
//   strip, the pages and the selected page directly plus one power recomputation (goal: at
//   most 1.5 times);
// - the hero picker over 600 cards, against sorting the cards on the same keys, read once a
//   card, and making the faces of the first pages (goal: at most 2 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenVillage/SquadHeadList.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "bench/support/KeyedSort.h"
#include "bench/support/NodeRecipe.h"
#include "engine/Engine.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace {

constexpr int kHeroes = 20;

const kt::bench::DataSet& squadData() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet s("squad");
        s.writeJson("static/hero.json", kt::bench::bondedHeroes(kHeroes));
        Json::Value items(Json::objectValue);
        items["40101"]["name"] = "Spear";
        items["40101"]["type"] = 0;
        items["40101"]["star"] = 3;
        s.writeJson("static/item.json", items);
        s.write("static/user.json", R"([{"heroSlots": 5}, {"heroSlots": 5}])");
        s.write("static/config.json", R"({"train": {"levellimt": 1}, "skill": {"levelLimit": [1, 20]}})");
        return s;
    }();
    return set;
}

void useDataSet(int cards, bool placeFive) {
    kt::bench::useStaticData(squadData());
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 2;
    d["current_hero_group"] = 0;
    for (int i = 0; i < cards; ++i) {
        Json::Value c;
        c["card_id"] = 1 + i;
        c["card_index"] = 10100 + i % kHeroes;
        c["card_level"] = 10;
        c["starStep"] = i % 3;
        for (int g = 0; g <= 5; ++g) c["card_pos" + std::to_string(g)] = 0;
        if (placeFive && i < 5) c["card_pos0"] = i + 1;
        d["cardListJson"][std::to_string(1 + i)] = c;
    }
    for (int i = 0; i < 5 && placeFive; ++i) {
        Json::Value p;
        p["props_id"] = 900 + i;
        p["props_type"] = 0;
        p["props_index"] = 40101;
        p["props_level"] = 1;
        for (int g = 0; g <= 5; ++g) p["props_pos" + std::to_string(g)] = g == 0 ? i + 1 : 0;
        d["propsListJson"][std::to_string(900 + i)] = p;
    }
}

void BM_Message84On5SlotsAnd500Cards(benchmark::State& state) {
    useDataSet(500, true);
    GameLayer::instance()->winSize = engine::Size(320, 480);
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    SquadLayer* squad = SquadLayer::instance();
    squad->initSquadLayer(0);
    scene->addChild(squad);
    // What message 84 draws again: the head strip, the pages and the selected page, each
    // made again by bare engine calls, plus the one power recomputation.
    const kt::bench::NodeRecipe strip(squad->headList);
    const kt::bench::NodeRecipe pages(squad->pages);
    const kt::bench::NodeRecipe page(squad->pageNode);
    // The baseline's nodes enter and leave the stage as the screen's do.
    engine::RefPtr<engine::Node> scratch(engine::Node::create());
    scene->addChild(scratch.get());
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            TMMessageManager::shared()->postMessage(kt::msg::kSquadChanged);
            engine::AutoreleasePool::drain();
        },
        [&] {
            strip.makeUnder(scratch.get());
            pages.makeUnder(scratch.get());
            page.makeUnder(scratch.get());
            ReturnBaseData::instance()->calculateAttackAndDefense();
            scratch->removeAllChildrenWithCleanup(true);
            engine::AutoreleasePool::drain();
        });
    squad->removeFromParent();
    scratch->removeFromParent();
    engine::AutoreleasePool::drain();
}
BENCHMARK(BM_Message84On5SlotsAnd500Cards)->UseManualTime();

void BM_PickerOver600Cards(benchmark::State& state) {
    useDataSet(600, false);
    GameLayer::instance()->winSize = engine::Size(320, 480);
    const ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& cards = record->readBaseDataJson()["cardListJson"];
    std::vector<const Json::Value*> all;
    for (const Json::Value& c : cards) all.push_back(&c);
    engine::RefPtr<engine::Node> scratch(engine::Node::create());
    kt::bench::compareWithBaseline(
        state, 2.0,
        [&] {
            engine::RefPtr<ScreenEquip> picker(ScreenEquip::create());
            picker->initScreenEquip(2, 0, 0, 0, nullptr, 0, 0, false, 0);
            picker.reset();
            engine::AutoreleasePool::drain();
        },
        [&] {
            // The same order: star sum high to low, then index high to low, then id.
            // Each card's keys read once.
            const auto order = kt::bench::sortedOnKeys(all.size(), [&](size_t i) {
                const Json::Value& c = *all[i];
                const int index = c["card_index"].asInt();
                return std::make_tuple(
                    -(KTStatic::shared()->getCardJsonByInt(2, index, "star") + c["starStep"].asInt()), -index,
                    c["card_id"].asInt());
            });
            // The first page of each group: twelve faces a group, as many groups as sums.
            int sum = 1 << 30, onPage = 0;
            for (const auto& [key, i] : order) {
                const int s = std::get<0>(key);
                if (s != sum) {
                    sum = s;
                    onPage = 0;
                }
                if (onPage++ < EquipCell::kPerPage)
                    scratch->addChild(PageOfCard::create(2, 2, *all[i], true, 0, false, 0, -2, true, true, -1, 0));
            }
            scratch->removeAllChildrenWithCleanup(true);
            engine::AutoreleasePool::drain();
        });
}
BENCHMARK(BM_PickerOver600Cards)->UseManualTime();

}  // namespace
