// The body-art inheritance's target picker built over 600 owned cards (the filter with its
// Full test, the star-total groups and the cells), against a picker of the same family over
// the same cards without any filter, in the same run (goal: at most 1.3 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/CardPairSelect.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr int kHeroes = 20;
constexpr int kCards = 600;

// Heroes of 4 and 5 stars; 600 cards of them at level 60, star steps 0 to 2 and some
// body-art experience, none at its cap, so both pickers list every card.
void useDataSet() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet data("inherit");
        Json::Value heroes(Json::objectValue);
        for (int i = 0; i < kHeroes; ++i) {
            Json::Value& h = heroes[std::to_string(10100 + i)];
            h["name"] = "Hero " + std::to_string(i);
            h["star"] = 4 + i % 2;
            h["toughMax"] = 8;
        }
        Json::Value rows(Json::arrayValue);
        for (int i = 0; i < 10; ++i) {
            Json::Value row;
            row["exp"] = 100 * (i + 1);
            row["tough"] = 10 * (i + 1);
            rows.append(row);
        }
        data.writeJson("static/hero.json", heroes);
        data.writeJson("static/bodyskill.json", rows);
        data.write("static/config.json", R"({"inherit": {"trainstar": 4, "bodyrate": 50},
            "bodySkill": {"starStepBodySkillMax": [6, 7, 9]},
            "rebirth": {"rebirthStarStepBodySkillMax": [9, 10]}})");
        return data;
    }();
    kt::bench::useStaticData(set);
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 60;
    for (int i = 0; i < kCards; ++i) {
        Json::Value c;
        c["card_id"] = 1 + i;
        c["card_index"] = 10100 + i % kHeroes;
        c["card_level"] = 60;
        c["starStep"] = i % 3;
        c["renewal_times"] = i % 7 == 0 ? 1 : 0;
        c["toughExp"] = 10 * (i % 50);
        d["cardListJson"][std::to_string(1 + i)] = c;
    }
    ReturnTrainingData::shared()->inheritSourceId = 100000;  // no card: every card may be a target
    ReturnTrainingData::shared()->inheritTargetId = 0;
}

// A member of the family that lists every owned card.
class EveryCardPicker;
class EveryCardCell : public PagedCardCell {
public:
    bool initCell(int group, EveryCardPicker* picker);
};
class EveryCardPicker : public CardPickerOf<EveryCardPicker, EveryCardCell> {
public:
    bool init() override { return TMLayer::init(); }
    void initScreen() {
        startScreen();
        for (const Json::Value& c : ReturnBaseData::instance()->readBaseDataJson()["cardListJson"])
            eligibleCards.append(c);
        cardGroups = kt::grid::groupByStarTotal(eligibleCards, 2, "card_index");
        groupCount = static_cast<int>(cardGroups.size());
        buildFrame("renwuxuanze.png", 50881, [this] { addCells(); });
    }
    void handOver(int) override {}
};
bool EveryCardCell::initCell(int group, EveryCardPicker* picker) {
    return picker->initCellOf(this, CardPairSelectCell::style(), group);
}

void BM_InheritTargetPickerOver600Cards(benchmark::State& state) {
    useDataSet();
    GameLayer::instance()->winSize = engine::Size(320, 480);
    size_t listed = 0, baseline = 0;
    kt::bench::compareWithBaseline(
        state, 1.3,
        [&] {
            engine::RefPtr<BodyArtInheritSelect> picker(BodyArtInheritSelect::create());
            picker->initScreen(1);
            listed = picker->eligibleCards.size();
            picker = nullptr;
            engine::AutoreleasePool::drain();
        },
        [&] {
            engine::RefPtr<EveryCardPicker> picker(engine::createAutoreleased<EveryCardPicker>());
            picker->initScreen();
            baseline = picker->eligibleCards.size();
            picker = nullptr;
            engine::AutoreleasePool::drain();
        });
    if (listed != baseline) state.SkipWithError("the two pickers list different cards");
}
BENCHMARK(BM_InheritTargetPickerOver600Cards)->UseManualTime();

}  // namespace
