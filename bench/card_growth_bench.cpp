// The cell-strengthening screen's repeated work against what it consists of, in the same
// run, over a cell table of 200 levels:
// - one step of a held count (the prediction, four cells' levels and effects, the labels)
//   against the five level lookups and the labels set directly (goal: at most 2 times);
// - MAX over a stack of 10,000 items against the 15 level lookups a search of that many
//   needs (goal: at most 2 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthPopups.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr int kRows = 200;
constexpr int kHero = 9001;

// The growth fixtures with the card-growth tables, and a cell table of kRows levels.
void useTables() {
    static const kt::bench::DataSet overrides = [] {
        kt::bench::DataSet data("card-growth");
        const std::string fixtures = std::string(KT_SOURCE_DIR) + "/tests/fixtures/";
        Json::Value config = kt::bench::readJson(fixtures + "training/localization_EN/static/config.json");
        const Json::Value extra = kt::bench::readJson(fixtures + "cardgrowth/config.json");
        for (const std::string& k : extra.getMemberNames()) config[k] = extra[k];
        data.writeJson("static/config.json", config);
        Json::Value rows(Json::arrayValue);
        for (int i = 0; i < kRows; ++i) {
            Json::Value r;
            r["exp"] = 100 * (i + 1);
            r["atk"] = i;
            r["def"] = i;
            r["body"] = i;
            r["skilly"] = 0.5 * i;
            rows.append(r);
        }
        data.writeJson("static/snakehome.json", rows);
        return data;
    }();
    kt::bench::useStaticDataOver(kt::bench::DataSet::fixture("training"), overrides);
    GameLayer::instance()->winSize = engine::Size(320, 480);
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["silver"] = 1 << 30;
    Json::Value hero;
    hero["card_id"] = kHero;
    hero["card_index"] = 10104;
    hero["snake_atk"] = 5000;
    d["cardListJson"][std::to_string(kHero)] = hero;
    Json::Value stack;
    stack["props_id"] = 500;
    stack["props_index"] = 47010;  // 3 stars: 60 experience an item
    stack["props_type"] = 4;
    stack["props_count"] = 10000;
    d["propsListJson"]["500"] = stack;
}

// The screen on the item tab with the hero, the attack cell and the stack chosen.
engine::RefPtr<CellStrengthLayer> openScreen() {
    engine::RefPtr<CellStrengthLayer> screen(CellStrengthLayer::create());
    engine::RefPtr<engine::Integer> id(engine::Integer::create(kHero));
    screen->onKeltoSelected(id.get());
    screen->selectCell(1);
    screen->openTab(4);
    engine::AutoreleasePool::drain();
    return screen;
}

void BM_CellHoldStepOf200Rows(benchmark::State& state) {
    useTables();
    engine::RefPtr<CellStrengthLayer> screen = openScreen();
    const ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value card = record->getCardJson(2, kHero);
    int sink = 0;
    kt::bench::compareWithBaseline(
        state, 2.0,
        [&] {
            screen->plusHeld = true;
            if (screen->itemCount >= 9000) screen->itemCount = 1;
            screen->itemSelectContinue(0);
            // The captions a step makes go at the end of its frame.
            engine::AutoreleasePool::drain();
        },
        [&] {
            // The prediction's lookup, then each cell's level, effect and labels.
            sink += record->getCardSnakeLevelByType(kHero, 1, card, 60 * screen->itemCount);
            screen->levelLabel->setString("Lv" + std::to_string(sink & 7));
            for (int j = 1; j <= 4; ++j) {
                const int level = record->getCardSnakeLevelByType(kHero, j, card, 0);
                screen->effectLabels[j - 1]->setString(CellStrengthEffectLayer::effectText(level, j));
                if (auto* lv = dynamic_cast<engine::LabelTTF*>(screen->levelGroups[j - 1]->getChildByTag(10)))
                    lv->setString(std::to_string(level));
            }
            screen->costLabel->setString(std::to_string(sink));
            screen->countLabel->setString(std::to_string(sink));
        },
        20);
    benchmark::DoNotOptimize(sink);
    screen->plusHeld = false;
    engine::AutoreleasePool::drain();
}
BENCHMARK(BM_CellHoldStepOf200Rows)->UseManualTime();

void BM_CellMaxOver10000Items(benchmark::State& state) {
    useTables();
    engine::RefPtr<CellStrengthLayer> screen = openScreen();
    const ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value card = record->getCardJson(2, kHero);
    int sink = 0;
    kt::bench::compareWithBaseline(
        state, 2.0,
        [&] {
            screen->onItemSelectMax();
            engine::AutoreleasePool::drain();
        },
        [&] {
            // A search over 10,000 counts: about 15 level lookups.
            int lo = 1, hi = 10000;
            for (int i = 0; i < 15; ++i) {
                const int mid = lo + (hi - lo) / 2;
                if (record->getCardSnakeLevelByType(kHero, 1, card, 60 * mid) >= kRows) {
                    hi = mid;
                } else {
                    lo = mid + 1;
                }
            }
            sink += lo;
        },
        5);
    benchmark::DoNotOptimize(sink);
    engine::AutoreleasePool::drain();
}
BENCHMARK(BM_CellMaxOver10000Items)->UseManualTime();

}  // namespace
