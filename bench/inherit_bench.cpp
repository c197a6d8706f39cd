// The body-art inheritance's target picker built over 600 owned cards (the filter with its
// Full test, the star-total groups and the cells), against the same work by bare means, in
// the same run: each card's keys read once into a plain row, the same filter on the rows
// (a cap from the plain cap lists, the body-art experience from a summed table), one sort
// on star total, index and id, the faces of each group's first page made directly, and
// the picker's other nodes, read once from the subject's own tree, made again with bare
// engine calls (goal: at most 1.3 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/CardPairSelect.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/PageOfCard.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "bench/support/KeyedSort.h"
#include "bench/support/NodeRecipe.h"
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

// A config list as plain numbers.
std::vector<int> numbers(const Json::Value& list) {
    std::vector<int> out;
    for (const Json::Value& v : list) out.push_back(v.asInt());
    return out;
}

int orLast(const std::vector<int>& list, int at) {
    if (list.empty()) return 0;
    return list[static_cast<size_t>(std::clamp(at, 0, static_cast<int>(list.size()) - 1))];
}

void BM_InheritTargetPickerOver600Cards(benchmark::State& state) {
    useDataSet();
    GameLayer::instance()->winSize = engine::Size(320, 480);
    KTStatic* statics = KTStatic::shared();
    // What the picker shows, read once: every node but the faces, which the bare side makes.
    kt::bench::NodeRecipe frame;
    size_t shown = 0;
    {
        engine::RefPtr<BodyArtInheritSelect> probe(BodyArtInheritSelect::create());
        probe->initScreen(1);
        frame.read(probe.get(), [&](const engine::Node* n) {
            const bool face = dynamic_cast<const PageOfCard*>(n) != nullptr;
            shown += face;
            return face;
        });
    }
    engine::AutoreleasePool::drain();
    // The tables the filter reads, as plain lists read before the run.
    const int trainStar = statics->getConfigJson("inherit")["trainstar"].asInt();
    const std::vector<int> stepCaps = numbers(statics->getConfigJson("bodySkill")["starStepBodySkillMax"]);
    const std::vector<int> rebirthCaps = numbers(statics->getConfigJson("rebirth")["rebirthStarStepBodySkillMax"]);
    std::vector<long long> bodyExp;
    long long sum = 0;
    for (const Json::Value& row : statics->table(KTTable::Bodyskill)) bodyExp.push_back(sum += row["exp"].asInt64());
    const int other = ReturnTrainingData::shared()->inheritSourceId;
    const Json::Value& cards = ReturnBaseData::instance()->readBaseDataJson()["cardListJson"];
    struct Row {
        const Json::Value* card;
        int total, index, id;
    };
    std::vector<Row> rows;
    engine::RefPtr<engine::Node> scratch(engine::Node::create());
    size_t made = 0, listed = 0, baseline = 0;
    kt::bench::compareWithBaseline(
        state, 1.3,
        [&] {
            engine::RefPtr<BodyArtInheritSelect> picker(BodyArtInheritSelect::create());
            picker->initScreen(1);
            listed = picker->eligibleIds.size();
            picker = nullptr;
            engine::AutoreleasePool::drain();
        },
        [&] {
            rows.clear();
            for (const Json::Value& c : cards) {
                const int index = c["card_index"].asInt();
                const int id = c["card_id"].asInt();
                const int star = statics->getCardJsonByInt(2, index, "star");
                if (star < trainStar || c["card_level"].asInt() < 60 || id == other) continue;
                const int step = c["starStep"].asInt();
                const int renewals = c["renewal_times"].asInt();
                const int cap = renewals >= 1 ? orLast(rebirthCaps, renewals - 1)
                                : step >= 1   ? orLast(stepCaps, step - 1)
                                              : statics->getCardJsonByInt(2, index, "toughMax");
                const long long full =
                    cap >= 1 && !bodyExp.empty() ? bodyExp[std::min<size_t>(cap - 1, bodyExp.size() - 1)] : 0;
                if (c["toughExp"].asInt64() >= full) continue;
                rows.push_back({&c, star + step, index, id});
            }
            const auto order = kt::bench::sortedOnKeys(
                rows.size(), [&](size_t i) { return std::make_tuple(-rows[i].total, rows[i].index, rows[i].id); });
            baseline = rows.size();
            engine::Node* picker = frame.makeUnder(scratch.get());
            int total = 1 << 30, onPage = 0;
            made = 0;
            for (const auto& [key, i] : order) {
                if (std::get<0>(key) != total) {
                    total = std::get<0>(key);
                    onPage = 0;
                }
                if (onPage++ >= 12) continue;
                picker->addChild(PageOfCard::create(2, 2, *rows[i].card, false, 0, false, 0, -2, true, false, -1, 0));
                ++made;
            }
            scratch->removeAllChildrenWithCleanup(true);
            engine::AutoreleasePool::drain();
        });
    if (listed != baseline || made != shown) state.SkipWithError("the two sides list or show different cards");
    state.counters["faces"] = static_cast<double>(made);
    state.counters["nodes"] = static_cast<double>(frame.nodes());
}
BENCHMARK(BM_InheritTargetPickerOver600Cards)->UseManualTime();

}  // namespace
