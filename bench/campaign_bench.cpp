// The story campaign's mission list and the recruiting house's continuous result.
// - A 10-mission phase shown by the mission screen, which looks every value up in a
//   2,000-phase table and the progress as it goes and draws the list, against the same
//   work by bare engine calls: the bar's faces given their frames, its highlight made, and
//   the list's nodes, read once from the screen's own list, made again.
// - A 300-card continuous result, grouped into its rows, against the nodes it shows made
//   again by bare engine calls; once with lean card records, once with whole ones.
// The counter "ratio" is subject time / baseline time (goal: at most 1.5).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ContiniousRecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnHRData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/MyScrollView.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "bench/support/NodeRecipe.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr int kPhases = 2000;
constexpr int kMissions = 10;
constexpr int kShownPhase = 1500;  // chapter 150
constexpr int kCards = 300;

const kt::bench::DataSet& campaignData() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet s("campaign");
        Json::Value tasks(Json::objectValue);
        for (int p = 0; p < kPhases; ++p) {
            Json::Value phase(Json::objectValue);
            phase["chapterId"] = 1 + p / 10;
            phase["phaseName"] = "Phase " + std::to_string(p);
            phase["type"] = p % 2;
            for (int m = 0; m < kMissions; ++m) {
                phase["base"].append(3);
                phase["base"].append(2);
                phase["base"].append("A mission of the phase");
                Json::Value reward(Json::arrayValue);
                reward.append(0);
                reward.append(10 + m);
                reward.append(20 + m);
                phase["base"].append(reward);
            }
            phase["boss"] = Json::Value(Json::arrayValue);
            tasks[std::to_string(10000 + p)] = phase;
        }
        Json::Value heroes(Json::objectValue);
        for (int i = 0; i < 40; ++i) {
            Json::Value h(Json::objectValue);
            h["name"] = "Hero " + std::to_string(i);
            h["star"] = 1 + i % 5;
            heroes[std::to_string(10100 + i)] = h;
        }
        s.writeJson("static/task.json", tasks);
        s.writeJson("static/hightask.json", tasks);
        s.writeJson("static/hero.json", heroes);
        return s;
    }();
    return set;
}

void useDataSet() {
    kt::bench::useStaticData(campaignData());
    GameLayer::instance();
    ReturnBaseData::resetForTests();
}

// The phase buttons' faces (tag 100 under the bar) and the highlights the screen shows.
void collectBar(engine::Node* n, std::vector<engine::Sprite*>& faces, std::vector<engine::Node*>& lit) {
    for (engine::Node* c : n->getChildren()) {
        if (dynamic_cast<BoFlash*>(c)) {
            lit.push_back(n);
            continue;
        }
        if (auto* face = dynamic_cast<engine::Sprite*>(c); face && c->getTag() == 100) faces.push_back(face);
        collectBar(c, faces, lit);
    }
}

void BM_MissionListAgainstItsNodes(benchmark::State& state) {
    useDataSet();
    const int phase = 10000 + kShownPhase;
    ReturnTaskData* task = ReturnTaskData::shared();
    task->phaseList = Json::Value(Json::arrayValue);
    Json::Value entry(Json::objectValue);
    entry["phase_id"] = phase;
    entry["is_completed"] = 0;
    entry["step"] = 4;
    entry["times"] = 1;
    entry["free_challenges"] = 1;
    task->phaseList.append(entry);
    engine::RefPtr<KTTaskLayer> screen(KTTaskLayer::createWithChapter(1 + kShownPhase / 10));
    screen->showPhase(phase);
    // What the screen shows, read once: the list without its highlight, the bar's faces and
    // the buttons that hold a highlight.
    kt::bench::NodeRecipe list;
    list.read(screen->missionList(), [](const engine::Node* n) { return dynamic_cast<const BoFlash*>(n) != nullptr; });
    std::vector<engine::Sprite*> faces;
    std::vector<engine::Node*> barLit, listLit;
    collectBar(screen->phaseBar(), faces, barLit);
    std::vector<engine::Sprite*> none;
    collectBar(screen->missionList(), none, listLit);
    std::vector<std::string> faceFrames;
    for (engine::Sprite* f : faces) faceFrames.push_back(f->getPictureName());
    if (barLit.size() != 1 || faces.empty()) {
        state.SkipWithError("the bar shows no faces or no highlight");
        return;
    }
    engine::Node* listParent = screen->missionList()->getParent();
    engine::Node* copy = nullptr;
    BoFlash* barFlash = nullptr;
    kt::bench::compareWithBaseline(
        state, 1.5, [&] { screen->showPhase(phase); },
        [&] {
            if (barFlash) barFlash->removeFromParentAndCleanup(true);
            for (size_t i = 0; i < faces.size(); ++i) faces[i]->setDisplayFrameWithName(faceFrames[i]);
            barFlash = BoFlash::create("skill_button");
            barFlash->playTo("play");
            barLit[0]->addChild(barFlash, 5);
            if (copy) copy->removeFromParentAndCleanup(true);
            copy = list.makeUnder(listParent);
            if (!listLit.empty()) {
                BoFlash* listFlash = BoFlash::create("skill_button");
                listFlash->playTo("play");
                copy->addChild(listFlash, 5);
            }
        });
    state.counters["nodes"] = static_cast<double>(list.nodes());
    benchmark::DoNotOptimize(screen->getShownPhase());
    engine::AutoreleasePool::drain();
}
BENCHMARK(BM_MissionListAgainstItsNodes)->UseManualTime();

// The list as the recruiting house opens it, over the reply model's cards, against what it
// shows (its rows, the faces of their first pages and the rest of the layer) read once from
// the list itself and made again by bare engine calls.
void compareListWithFaces(benchmark::State& state, const Json::Value& cards) {
    ReturnHRData::shared()->setDrawnCards(cards);
    const std::shared_ptr<const ReturnHRData::Draw> results = ReturnHRData::shared()->sharedDraw();
    kt::bench::NodeRecipe shown;
    size_t faces = 0;
    {
        engine::RefPtr<ContiniousRecruitingLayer> probe(ContiniousRecruitingLayer::create());
        probe->initLayer(results, 0);
        shown.read(probe.get());
        for (const auto& cell : probe->getkeltoCells()) faces += std::min<size_t>(cell->group().size(), 6);
    }
    engine::AutoreleasePool::drain();
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            {
                engine::RefPtr<ContiniousRecruitingLayer> list(ContiniousRecruitingLayer::create());
                list->initLayer(results, 0);
            }
            engine::AutoreleasePool::drain();
        },
        [&] {
            {
                engine::RefPtr<engine::Node> holder(engine::Node::create());
                shown.makeUnder(holder.get());
            }
            engine::AutoreleasePool::drain();
        });
    state.counters["faces"] = static_cast<double>(faces);
    state.counters["nodes"] = static_cast<double>(shown.nodes());
}

// Cards of 40 heroes of one to five stars, every other one a star step up.
void BM_ContinuousListAgainstFaces(benchmark::State& state) {
    useDataSet();
    Json::Value cards(Json::arrayValue);
    for (int i = 0; i < kCards; ++i) {
        Json::Value c(Json::objectValue);
        c["card_id"] = 1 + i;
        c["card_index"] = 10100 + i % 40;
        c["starStep"] = i % 2;
        cards.append(c);
    }
    compareListWithFaces(state, cards);
}
BENCHMARK(BM_ContinuousListAgainstFaces)->UseManualTime();

// The same draw with each card whole, as the reply's reader adds it to the player record.
void BM_ContinuousListOfRecordedCardsAgainstFaces(benchmark::State& state) {
    useDataSet();
    Json::Value cards(Json::arrayValue);
    for (int i = 0; i < kCards; ++i) {
        Json::Value c = ReturnBaseData::instance()->appendCardData(2, 10100 + i % 40, 1 + i, 1, 0);
        c["starStep"] = i % 2;
        cards.append(c);
    }
    compareListWithFaces(state, cards);
}
BENCHMARK(BM_ContinuousListOfRecordedCardsAgainstFaces)->UseManualTime();

}  // namespace
