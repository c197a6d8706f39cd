// A 20-phase fight played frame by frame from its first cloud to the result screen (pet
// casts with lasting buffs, both heroes' skills, a copied skill, the style badge, the duel,
// after-battle skills, equipment skills and falls), against stepping as many frames over
// the same board opened from the same record with nothing scheduled on it, in the same
// run. Both include opening and closing the board. The counter "ratio" is playback time /
// still-board time (goal: at most 3); "frames" is the length of the fight and "step_kinds"
// the kinds of step it took (24: every one).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <set>
#include <string>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/TMStream.h"
#include "host/services/BattleRecord.h"

namespace {

using kt::services::BattlePhase;
using kt::services::BattleRecordSpec;

constexpr float kDt = 1.f / 60;
constexpr int kFrameCap = 60 * 60 * 10;

// Skill ids of the battle fixture set.
constexpr int kPetWard = 30105;
constexpr int kPetHush = 30103;
constexpr int kStrike = 31001;
constexpr int kCopy = 31002;
constexpr int kDim = 32010;
constexpr int kGear = 33001;
constexpr int kBomb = 33096;

BattleRecordSpec busyFight() {
    BattleRecordSpec r = kt::services::quietBattle(20, 6);
    // Styles 4 and 5 meet with a badge.
    for (auto& c : r.attackers) c.style = 4;
    for (auto& c : r.defenders) c.style = 5;
    for (int i = 0; i < 20; ++i) {
        BattlePhase& p = r.phases[i];
        p.afterStyle = {560, 300};
        switch (i % 4) {
        case 0:
            p.petSkill = {kPetWard, kPetHush};
            p.petEffects.attacker = {20, 10};
            p.petEffects.defender = {10, 20};
            p.heroSkill = {kStrike, kStrike};
            p.heroEffects.attacker = {0, -40};
            p.heroEffects.defender = {0, -30};
            p.result = {1, 1};
            break;
        case 1:
            p.heroSkill = {kStrike, kCopy};
            p.heroEffects.attacker = {0, -100};
            p.heroEffects.defender = {10, -40};
            p.afterBattle = {kDim, 0};
            p.heroEffects2.attacker = {30, 0};
            p.heroEffects2.defender = {0, 0};
            p.result = {1, 0};
            p.equipSkill = {kBomb, 0};
            p.equipEffects.attacker = {0, -50};
            break;
        case 2:
            p.afterBattle = {0, kDim};
            p.heroEffects2.attacker = {0, 0};
            p.heroEffects2.defender = {20, 0};
            p.result = {0, 1};
            p.equipSkill = {0, kGear};
            p.equipEffects.defender = {0, -20};
            break;
        default: p.result = {1, 0}; break;
        }
    }
    return r;
}

class Board {
public:
    Board() {
        kt::bench::useFiles(kt::bench::DataSet::fixture("battle"));
        KTReadFile::shared()->setOnlineConfig(Json::Value());
        KTReadFile::shared()->useSavedLanguageNumber();
        kt::bench::freshStaticData();
        engine::Director* director = engine::Director::shared();
        if (!director->getRunningScene()) director->runWithScene(GameLayer::scene());
        root_ = GameLayer::instance();
        if (root_->getParent() != director->getRunningScene()) director->getRunningScene()->addChild(root_);
        root_->setGameState(GameLayer::kStateMainGame);
        director->runFrame(kDt);
        const kt::services::Bytes bytes = kt::services::recordBytes(busyFight());
        engine::RefPtr<TMInputStream> in(TMInputStream::createWithData(bytes));
        ReturnWarsProcessData* store = ReturnWarsProcessData::shared();
        store->battleJson = Json::Value(Json::objectValue);
        whole_ = store->readRecord(in.get());
        record_ = store->battleJson;
    }
    ~Board() { root_->setGameState(GameLayer::kStateLogin); }

    bool readable() const { return whole_; }
    // The kinds of step the last play took.
    std::set<std::string> stepKinds;

    void open() {
        root_->battleMode = 1;
        ReturnWarsProcessData* store = ReturnWarsProcessData::shared();
        store->isReplay = false;
        store->battleJson = record_;
        store->warsReplayMeta = record_;
        store->playWars();
    }
    // Plays to the result screen and closes both; the frames it took.
    int play() {
        open();
        int frames = 0;
        while (frames < kFrameCap && !resultShown()) {
            engine::Director::shared()->runFrame(kDt);
            ++frames;
        }
        if (KeltoWarsProcessLayer* p = KeltoWarsProcessLayer::existing())
            stepKinds = std::set<std::string>(p->stepTrace.begin(), p->stepTrace.end());
        if (KeltoWarsResultLayer* r = KeltoWarsResultLayer::existing()) r->removeFromParentAndCleanup(true);
        close();
        return frames;
    }
    // Opens the same board, stops everything on it and steps `frames` frames.
    void stand(int frames) {
        open();
        if (KeltoWarsProcessLayer* p = KeltoWarsProcessLayer::existing()) still(p);
        for (int i = 0; i < frames; ++i) engine::Director::shared()->runFrame(kDt);
        close();
    }

private:
    static bool resultShown() {
        KeltoWarsResultLayer* r = KeltoWarsResultLayer::existing();
        return r && r->getParent();
    }
    static void still(engine::Node* n) {
        n->stopAllActions();
        n->unscheduleAllSelectors();
        for (engine::Node* c : n->getChildren()) still(c);
    }
    void close() {
        if (KeltoWarsProcessLayer* p = KeltoWarsProcessLayer::existing()) p->closeWarsButtDown();
        root_->isWarsPlaying = false;
        for (int i = 0; i < 2; ++i) engine::Director::shared()->runFrame(kDt);
    }

    GameLayer* root_ = nullptr;
    Json::Value record_;
    bool whole_ = false;
};

void BM_PlayingAFightAgainstAStillBoard(benchmark::State& state) {
    Board board;
    if (!board.readable()) {
        state.SkipWithError("the record did not read");
        return;
    }
    int frames = 0;
    kt::bench::compareWithBaseline(
        state, 3.0, [&] { frames = board.play(); }, [&] { board.stand(frames > 0 ? frames : 1); });
    state.counters["frames"] = frames;
    state.counters["step_kinds"] = static_cast<double>(board.stepKinds.size());

    if (frames >= kFrameCap) state.SkipWithError("the fight never reached its result screen");
}
BENCHMARK(BM_PlayingAFightAgainstAStillBoard)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
