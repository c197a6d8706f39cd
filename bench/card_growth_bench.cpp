// The cell-strengthening screen's repeated work against what it consists of, in the same
// run, over a cell table of 200 levels:
// - one step of a held count (the prediction, four cells' levels and effects, the labels)
//   against the five level lookups and the same labels' texts set directly on labels of
//   its own (goal: at most 2 times);
// - MAX over a stack of 10,000 items against the level lookups a search of that many
//   needs and the display of the count found, the same way (goal: at most 2 times).
// Both sides count the stack chosen: 60 experience and 400 silver an item.
// - the hero tab drawn again over 300 free cards of three star groups (the material list
//   read and grouped, each group's first page of faces, the buttons) against the same cards
//   read and ordered by plain means and the same tree made again by bare engine calls, the
//   faces by their widget (goal: at most 1.5 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>
#include <tuple>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthPopups.h"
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
#include "engine/Log.h"

namespace {

constexpr int kRows = 200;
constexpr int kHero = 9001;
constexpr int kStack = 500;
constexpr int kStackIndex = 47010;
constexpr int kExpAnItem = 60;
constexpr int kSilverAnItem = 400;

// The growth fixtures with the card-growth configuration and items, and a cell table of
// kRows levels.
void useTables() {
    static const kt::bench::DataSet overrides = [] {
        kt::bench::DataSet data("card-growth");
        const std::string fixtures = std::string(KT_SOURCE_DIR) + "/tests/fixtures/";
        Json::Value config = kt::bench::readJson(fixtures + "training/localization_EN/static/config.json");
        const Json::Value extra = kt::bench::readJson(fixtures + "cardgrowth/config.json");
        for (const std::string& k : extra.getMemberNames()) config[k] = extra[k];
        data.writeJson("static/config.json", config);
        // The stack's item (three stars) is among the card-growth items.
        Json::Value items = kt::bench::readJson(fixtures + "training/localization_EN/static/item.json");
        const Json::Value growthItems = kt::bench::readJson(fixtures + "cardgrowth/item.json");
        for (const std::string& k : growthItems.getMemberNames()) items[k] = growthItems[k];
        data.writeJson("static/item.json", items);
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
    stack["props_id"] = kStack;
    stack["props_index"] = kStackIndex;  // 3 stars: 60 experience an item
    stack["props_type"] = 4;
    stack["props_count"] = 10000;
    d["propsListJson"][std::to_string(kStack)] = stack;
}

// The screen on the item tab with the hero, the attack cell and the stack chosen.
engine::RefPtr<CellStrengthLayer> openScreen() {
    engine::RefPtr<CellStrengthLayer> screen(CellStrengthLayer::create());
    engine::RefPtr<engine::Integer> id(engine::Integer::create(kHero));
    screen->onKeltoSelected(id.get());
    screen->selectCell(1);
    screen->openTab(4);
    for (PageOfCard* face : screen->itemFaces) {
        if (face->getTag() == kStack) screen->onItemClick(face);
    }
    engine::AutoreleasePool::drain();
    return screen;
}

// The screen's labels as labels of the baseline's own, with the texts they show.
struct OwnLabels {
    explicit OwnLabels(const CellStrengthLayer& screen) {
        auto copy = [](const engine::LabelTTF* l) {
            return engine::RefPtr<engine::LabelTTF>(
                engine::LabelTTF::create(l->getString(), l->getFontName(), l->getFontSize()));
        };
        level = copy(screen.levelLabel);
        cost = copy(screen.costLabel);
        count = copy(screen.countLabel);
        for (int k = 0; k < CellStrengthLayer::kCells; ++k) {
            locked.push_back(screen.isCellLocked(k + 1));
            effects.push_back(copy(screen.effectLabels[k]));
            levels.push_back(copy(dynamic_cast<engine::LabelTTF*>(screen.levelGroups[k]->getChildByTag(10))));
        }
    }
    // The count's labels and each open cell's level and effect, read the plain way; the
    // level the count brings.
    int show(const ReturnBaseData* record, const Json::Value& card, int n) {
        const int top = record->getCardSnakeLevelByType(kHero, 1, card, kExpAnItem * n);
        level->setString("Lv" + std::to_string(top));
        count->setString(std::to_string(n));
        for (int j = 1; j <= CellStrengthLayer::kCells; ++j) {
            if (locked[static_cast<size_t>(j - 1)]) continue;
            const int l = record->getCardSnakeLevelByType(kHero, j, card, 0);
            effects[static_cast<size_t>(j - 1)]->setString(CellStrengthEffectLayer::effectText(l, j));
            levels[static_cast<size_t>(j - 1)]->setString(std::to_string(l));
        }
        cost->setString(std::to_string(kSilverAnItem * n));
        return top;
    }
    engine::RefPtr<engine::LabelTTF> level, cost, count;
    std::vector<engine::RefPtr<engine::LabelTTF>> effects, levels;
    std::vector<bool> locked;
};

void BM_CellHoldStepOf200Rows(benchmark::State& state) {
    useTables();
    engine::RefPtr<CellStrengthLayer> screen = openScreen();
    const ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value card = record->getCardJson(2, kHero);
    OwnLabels own(*screen);
    int ownCount = 1;
    bool ownTop = false;
    kt::bench::compareWithBaseline(
        state, 2.0,
        [&] {
            // Each step counts one more; once at the top, the next starts again at one.
            screen->plusHeld = true;
            if (screen->topLevelReached) screen->itemCount = 1;
            screen->itemSelectContinue(0);
            // The captions a step makes go at the end of its frame.
            engine::AutoreleasePool::drain();
        },
        [&] {
            ownCount = ownTop ? 1 : ownCount + 1;
            ownTop = own.show(record, card, ownCount) >= kRows;
        },
        20);
    screen->plusHeld = false;
    engine::AutoreleasePool::drain();
}
BENCHMARK(BM_CellHoldStepOf200Rows)->UseManualTime();

void BM_CellMaxOver10000Items(benchmark::State& state) {
    useTables();
    engine::RefPtr<CellStrengthLayer> screen = openScreen();
    const ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value card = record->getCardJson(2, kHero);
    OwnLabels own(*screen);
    kt::bench::compareWithBaseline(
        state, 2.0,
        [&] {
            screen->onItemSelectMax();
            engine::AutoreleasePool::drain();
        },
        [&] {
            // The first count of the 10,000 that reaches the top, searched; then shown.
            auto reaches = [&](int n) {
                return record->getCardSnakeLevelByType(kHero, 1, card, kExpAnItem * n) >= kRows;
            };
            int lo = 1, hi = 10000;
            if (reaches(hi)) {
                while (lo < hi) {
                    const int mid = lo + (hi - lo) / 2;
                    if (reaches(mid)) {
                        hi = mid;
                    } else {
                        lo = mid + 1;
                    }
                }
            }
            own.show(record, card, lo);
        },
        5);
    state.counters["count"] = screen->itemCount;
    engine::AutoreleasePool::drain();
}
BENCHMARK(BM_CellMaxOver10000Items)->UseManualTime();

size_t facesUnder(const engine::Node* node) {
    size_t n = dynamic_cast<const PageOfCard*>(node) != nullptr;
    for (const engine::Node* c : node->getChildren()) n += facesUnder(c);
    return n;
}

void BM_CellHeroTabOver300Cards(benchmark::State& state) {
    useTables();
    {
        // Free cards of three, four and six stars, a hundred each.
        Json::Value& cards = ReturnBaseData::instance()->baseDataJson.edit()["cardListJson"];
        const int heroes[] = {10102, 10101, 10104};
        for (int i = 0; i < 300; ++i) {
            Json::Value c;
            c["card_id"] = 20000 + i;
            c["card_index"] = heroes[i % 3];
            c["card_level"] = 1 + i % 60;
            c["starStep"] = 0;
            for (int g = 0; g <= 5; ++g) c["card_pos" + std::to_string(g)] = 0;
            cards[std::to_string(20000 + i)] = c;
        }
    }
    engine::RefPtr<CellStrengthLayer> screen = openScreen();
    screen->openTab(2);
    engine::AutoreleasePool::drain();
    // What the tab shows, read once: its buttons, and its list but for the faces, which the
    // bare side makes by their widget.
    const kt::bench::NodeRecipe buttons(screen->buttonLayer);
    kt::bench::NodeRecipe list;
    list.read(screen->scrollView, [](const engine::Node* n) { return dynamic_cast<const PageOfCard*>(n) != nullptr; });
    const size_t shown = facesUnder(screen->scrollView);
    KTStatic* statics = KTStatic::shared();
    const Json::Value& cards = ReturnBaseData::instance()->readBaseDataJson()["cardListJson"];
    std::vector<std::string> posKeys;
    for (int g = 0; g <= 5; ++g) posKeys.push_back("card_pos" + std::to_string(g));
    struct Row {
        const Json::Value* card;
        int star, index, id;
    };
    std::vector<Row> rows;
    engine::RefPtr<engine::Node> scratch(engine::Node::create());
    size_t made = 0;
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            screen->openTab(2);
            engine::AutoreleasePool::drain();
        },
        [&] {
            rows.clear();
            for (const Json::Value& c : cards) {
                bool placed = false;
                for (const std::string& k : posKeys) placed = placed || c[k].asInt() != 0;
                const int id = c["card_id"].asInt();
                if (placed || id == kHero) continue;
                const int index = c["card_index"].asInt();
                const int star = statics->getCardJsonByInt(2, index, "star") + c["starStep"].asInt();
                rows.push_back({&c, std::max(star, 1), index, id});
            }
            const auto order = kt::bench::sortedOnKeys(
                rows.size(), [&](size_t i) { return std::make_tuple(rows[i].star, rows[i].index, rows[i].id); });
            buttons.makeUnder(scratch.get());
            engine::Node* madeList = list.makeUnder(scratch.get());
            int star = -1, onPage = 0;
            made = 0;
            for (const auto& [key, i] : order) {
                if (std::get<0>(key) != star) {
                    star = std::get<0>(key);
                    onPage = 0;
                }
                if (onPage++ >= StrengthCell::kFaces) continue;
                madeList->addChild(PageOfCard::create(2, 2, *rows[i].card, false, 0, false, 0, -2, true, false, -1, 0));
                ++made;
            }
            scratch->removeAllChildrenWithCleanup(true);
            engine::AutoreleasePool::drain();
        });
    if (made != shown) state.SkipWithError("the two sides show different faces");
    state.counters["faces"] = static_cast<double>(made);
    state.counters["nodes"] = static_cast<double>(list.nodes() + buttons.nodes());
}
BENCHMARK(BM_CellHeroTabOver300Cards)->UseManualTime();

}  // namespace
