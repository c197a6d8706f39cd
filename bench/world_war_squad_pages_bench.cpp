// The world-war squad editor's rebuild against its first build, in the same run: a rebuild
// (messages 84 and 85, a revive) of the editor showing 17 heroes that did not change,
// against building the editor once for 17 heroes whose big-picture sheets nobody holds, so
// that each of its pages loads its sheet (goal: at most 1.2 times). The rebuild takes every
// sheet again before the old pages give theirs back, so it loads none.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPSquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"

namespace {

constexpr int kSlots = 17;
// Two sets of 17 heroes, each with its own big-picture sheet.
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

// The attack squad of heroes 10100.. (set 0) or 10117.. (set 1): each side shows its own,
// so the first build's sheets are not the ones the rebuilt editor holds.
Json::Value cardSet(int set) {
    Json::Value cards(Json::objectValue);
    for (int i = 0; i < kSlots; ++i) {
        Json::Value c;
        c["card_id"] = 1 + i;
        c["card_index"] = 10100 + set * kSlots + i;
        c["card_level"] = 10;
        c["card_pos2"] = i + 1;
        c["card_pos3"] = 0;
        cards[std::to_string(1 + i)] = c;
    }
    return cards;
}

void useCards(int set) { ReturnBaseData::instance()->baseDataJson.edit()["cardListJson"] = cardSet(set); }

void useDataSet() {
    kt::bench::useStaticData(pagesData());
    GameLayer::instance()->winSize = engine::Size(320, 480);
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 30;
    d["current_hero_group"] = 0;
    useCards(0);
    ReturnWorldWarPVPData::shared()->clearForLogin();
}

void BM_WorldWarSquadRebuild(benchmark::State& state) {
    useDataSet();
    auto editor = engine::adopt(new WorldWarPVPSquadLayer());
    editor->init();
    editor->initSquadLayer(0);
    engine::RefPtr<WorldWarPVPSquadLayer> firstBuild;
    kt::bench::compareWithBaselineSwitched(
        state, 1.2,
        [&] {
            editor->updateSquad();
            engine::AutoreleasePool::drain();
        },
        [&] {
            firstBuild = engine::adopt(new WorldWarPVPSquadLayer());
            firstBuild->init();
            firstBuild->initSquadLayer(0);
            engine::AutoreleasePool::drain();
        },
        [&] {
            // The first build goes with its sheets before the rebuilt editor's turn.
            firstBuild = nullptr;
            engine::AutoreleasePool::drain();
            useCards(0);
        },
        [&] { useCards(1); });
}
BENCHMARK(BM_WorldWarSquadRebuild)->UseManualTime();

}  // namespace
