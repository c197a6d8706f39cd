// A material cell's select-all against the same work by bare means, in the same run: with
// 200 materials already chosen, select-all on a page of 12 (a mark, the two lists and the
// screen's recomputation per material, so that it can stop at the top level) against, per
// material, its mark shown, its id added to a plain list, the gain and cost summed over
// every chosen one from values read once a material, the level found in the cell table's
// thresholds and the level, bar and cost given their values (goal: at most 1.2 times). The
// baseline's marks, labels and bar are its own, made as the screen makes them: it shares
// none of the screen's nodes.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/StrengthCell.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/TMProgressBar.h"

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
    // What a material brings and costs, read once a material from the tables, as the values
    // a plain screen would keep; the cell table's thresholds in a plain list.
    const Json::Value& snake = KTStatic::shared()->getConfigJson("snakehome");
    struct Worth {
        long long exp, silver;
    };
    auto worthOf = [&](const Json::Value& gem) {
        const int star = KTStatic::shared()->getCardJsonByInt(9, gem["gem_index"].asInt(), "star");
        const double k = snake["expratio"][2].asDouble();
        return Worth{static_cast<long long>(std::floor(snake["starexp"][star - 1].asDouble() * k)),
                     snake["stargold"][star - 1].asInt64()};
    };
    std::vector<int> baseIds, baseIndexes;
    std::vector<Worth> baseWorth;
    for (const Json::Value& index : screen->selectedIndexes) baseIndexes.push_back(index.asInt());
    for (const Json::Value& id : screen->selectedIds) {
        baseIds.push_back(id.asInt());
        baseWorth.push_back(worthOf(ReturnBaseData::instance()->getCardJson(9, id.asInt())));
    }
    std::vector<int> pageIds, pageIndexes;
    std::vector<Worth> pageWorth;
    for (int i = 0; i < StrengthCell::kFaces; ++i) {
        pageIds.push_back(cell->records[i]["gem_id"].asInt());
        pageIndexes.push_back(cell->records[i]["gem_index"].asInt());
        pageWorth.push_back(worthOf(cell->records[i]));
    }
    std::vector<long long> thresholds;
    for (const Json::Value& row : KTStatic::shared()->table(KTTable::Snakehome))
        thresholds.push_back(row["exp"].asInt64());
    // The baseline's own nodes: twelve marks, the level and cost labels, and a bar.
    std::vector<engine::RefPtr<engine::Sprite>> ownMarks;
    for (int i = 0; i < StrengthCell::kFaces; ++i) {
        ownMarks.emplace_back(engine::Sprite::create("publicMark.png"));
        ownMarks.back()->setVisible(false);
    }
    auto ownLabel = [](const engine::LabelTTF* l) {
        return engine::RefPtr<engine::LabelTTF>(
            engine::LabelTTF::create(l->getString(), l->getFontName(), l->getFontSize()));
    };
    const engine::RefPtr<engine::LabelTTF> levelLabel = ownLabel(screen->levelLabel);
    const engine::RefPtr<engine::LabelTTF> costLabel = ownLabel(screen->costLabel);
    const engine::RefPtr<TMProgressBar> bar(TMProgressBar::progressBarWithBgAndSize(
        engine::Sprite::createWithSpriteFrameName("xb_pro1.png"),
        engine::Sprite::createWithSpriteFrameName("xb_pro2.png"), nullptr, kTMProgressBarStyleValue,
        screen->levelLabel->getFontName().c_str(), 10, 0));
    std::vector<int> ids, indexes;
    std::vector<Worth> worth;
    auto plainSelectAll = [&] {
        ids = baseIds;
        indexes = baseIndexes;
        worth = baseWorth;
        for (int i = 0; i < StrengthCell::kFaces; ++i) {
            ownMarks[static_cast<size_t>(i)]->setVisible(true);
            if (std::find(ids.begin(), ids.end(), pageIds[static_cast<size_t>(i)]) == ids.end()) {
                ids.push_back(pageIds[static_cast<size_t>(i)]);
                worth.push_back(pageWorth[static_cast<size_t>(i)]);
            }
            long long gain = 0, silver = 0;
            for (const Worth& w : worth) {
                gain += w.exp;
                silver += w.silver;
            }
            const auto level = std::upper_bound(thresholds.begin(), thresholds.end(), gain) - thresholds.begin();
            const long long floor = level > 0 ? thresholds[static_cast<size_t>(level - 1)] : 0;
            levelLabel->setString("Lv" + std::to_string(level));
            if (static_cast<size_t>(level) < thresholds.size()) {
                bar->setProgressMax(static_cast<unsigned>(thresholds[static_cast<size_t>(level)] - floor));
                bar->setProgress(static_cast<unsigned>(gain - floor));
            }
            costLabel->setString(std::to_string(silver));
            const int index = pageIndexes[static_cast<size_t>(i)];
            if (std::find(indexes.begin(), indexes.end(), index) == indexes.end()) indexes.push_back(index);
        }
    };
    // Back to the 200 before each side's turn.
    auto off = [&] {
        if (cell->selectAllMark->isVisible()) cell->allChoiceDown();
        for (engine::Sprite* mark : cell->faceMarks) mark->setVisible(false);
        for (auto& mark : ownMarks) mark->setVisible(false);
        engine::AutoreleasePool::drain();
    };
    kt::bench::compareWithBaselineSwitched(
        state, 1.2, [&] { cell->allChoiceDown(); }, plainSelectAll, off, off);
    off();
    if (screen->selectedIds.size() != static_cast<Json::ArrayIndex>(kChosen)) state.SkipWithError("the page stayed");
}
BENCHMARK(BM_SelectAllOf12With200Chosen)->UseManualTime();

}  // namespace
