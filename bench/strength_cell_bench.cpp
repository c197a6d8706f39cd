// A material cell's select-all against what it consists of, in the same run: with 200
// materials already chosen, select-all on a page of 12 (a mark, the two lists and the
// screen's recomputation per material, so that it can stop at the top level) against the
// screen's 12 recomputations alone (goal: at most 1.2 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/StrengthCell.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr int kRows = 200;
constexpr int kHero = 9001;
constexpr int kChosen = 200;
constexpr int kGems = kChosen + StrengthCell::kFaces;

// The growth fixtures with the card-growth configuration, a cell table of kRows levels (far more than the gems reach),
// a six-star hero and kGems free one-star gems.
void useTables() {
    static const kt::bench::DataSet overrides = [] {
        kt::bench::DataSet data("strength-cell");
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
    d["cardListJson"][std::to_string(kHero)] = hero;
    for (int i = 0; i < kGems; ++i) {
        Json::Value g;
        g["gem_id"] = 1000 + i;
        g["gem_index"] = 43050;
        g["gem_pos"] = -1;
        d["gemListJson"][std::to_string(1000 + i)] = g;
    }
}

void BM_SelectAllOf12With200Chosen(benchmark::State& state) {
    useTables();
    engine::RefPtr<CellStrengthLayer> screen(CellStrengthLayer::create());
    engine::RefPtr<engine::Integer> id(engine::Integer::create(kHero));
    screen->onKeltoSelected(id.get());
    screen->selectCell(1);
    screen->openTab(9);
    engine::AutoreleasePool::drain();
    if (screen->cells.size() != 1) {
        state.SkipWithError("the gems make no single cell");
        return;
    }
    StrengthCell* cell = screen->cells[0].get();
    // The materials past the first page, chosen.
    for (int i = StrengthCell::kFaces; i < cell->size(); ++i) {
        screen->collectionId(0, cell->records[i]["gem_id"].asInt());
        screen->collectionIndex(0, cell->records[i]["gem_index"].asInt());
    }
    screen->getNeedJson();
    // Back to the 200 before each side's turn.
    auto off = [&] {
        if (cell->selectAllMark->isVisible()) cell->allChoiceDown();
        engine::AutoreleasePool::drain();
    };
    kt::bench::compareWithBaselineSwitched(
        state, 1.2, [&] { cell->allChoiceDown(); },
        [&] {
            for (int i = 0; i < StrengthCell::kFaces; ++i) screen->getNeedJson();
        },
        off, off);
    off();
    if (screen->selectedIds.size() != static_cast<Json::ArrayIndex>(kChosen)) state.SkipWithError("the page stayed");
}
BENCHMARK(BM_SelectAllOf12With200Chosen)->UseManualTime();

}  // namespace
