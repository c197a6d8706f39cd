// The world-war squad editor's rebuild against the pages it is made of, in the same run:
// a rebuild (messages 84 and 85, a revive) of the editor with 17 heroes that did not change,
// against building those 17 pages once, each taking its hero's big-picture sheet (goal: at
// most 1.2 times). The rebuild takes every sheet again before the old pages give theirs
// back, so it loads none.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPSquadLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"

namespace {

constexpr int kSlots = 17;
// Attack squad heroes 10100..10116, defence squad heroes 10117..10133: the baseline's pages
// (the defence squad) take sheets the editor (the attack squad) does not hold.
constexpr int kHeroes = 2 * kSlots;

std::string sheetOf(int hero) {
    std::string frames;
    for (int f = 0; f < 40; ++f)
        frames += "<key>" + std::to_string(hero) + (f == 0 ? "" : "_" + std::to_string(f)) +
                  "_big.png</key><dict><key>frame</key><string>{{0,0},{180,240}}</string><key>offset</key>"
                  "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{180,240}</string>"
                  "</dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict></dict></plist>";
}

const kt::bench::DataSet& pagesData() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet s("worldwarpages");
        s.writeJson("static/hero.json", kt::bench::bondedHeroes(kHeroes));
        s.write("static/config.json",
                R"({"skill": {"levelLimit": [1, 20]}, "train": {"levellimt": 1}, "pet": {"extraSlots": 0}})");
        for (int i = 0; i < kHeroes; ++i) {
            const std::string frame = std::to_string(10100 + i) + "_big.png";
            s.write("TP/" + frame + ".plist", sheetOf(10100 + i));
        }
        return s;
    }();
    return set;
}

void useDataSet() {
    kt::bench::useStaticData(pagesData());
    GameLayer::instance()->winSize = engine::Size(320, 480);
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 30;
    d["current_hero_group"] = 0;
    for (int i = 0; i < kHeroes; ++i) {
        Json::Value c;
        c["card_id"] = 1 + i;
        c["card_index"] = 10100 + i;
        c["card_level"] = 10;
        c["card_pos2"] = i < kSlots ? i + 1 : 0;
        c["card_pos3"] = i < kSlots ? 0 : i - kSlots + 1;
        d["cardListJson"][std::to_string(1 + i)] = c;
    }
    ReturnWorldWarPVPData::shared()->clearForLogin();
}

void BM_WorldWarSquadRebuild(benchmark::State& state) {
    useDataSet();
    auto editor = engine::adopt(new WorldWarPVPSquadLayer());
    editor->init();
    editor->initSquadLayer(0);
    engine::RefPtr<MyScrollView> view(MyScrollView::create(editor->pageView->getViewSize(), nullptr));
    kt::bench::compareWithBaseline(
        state, 1.2,
        [&] {
            editor->updateSquad();
            engine::AutoreleasePool::drain();
        },
        [&] {
            ReturnBaseData::instance()->initSquadJson();
            std::vector<engine::RefPtr<WorldWarPVPSquadCell>> pages;
            for (int i = 0; i < kSlots; ++i) {
                auto cell = engine::adopt(new WorldWarPVPSquadCell());
                cell->initHead(i, nullptr, ReturnWorldWarPVPData::kDefenceGroup);
                view->addChild(cell.get());
                pages.push_back(cell);
            }
            view->removeAllChildrenWithCleanup(true);
            pages.clear();
            engine::AutoreleasePool::drain();
        });
}
BENCHMARK(BM_WorldWarSquadRebuild)->UseManualTime();

}  // namespace
