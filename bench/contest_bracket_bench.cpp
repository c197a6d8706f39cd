// The contest bracket rebuilt on message 112: the open bracket's six columns and their 63
// entry buttons made again from the model, against making the same 63 buttons (frame,
// name, side and bet marks, the champion plate) directly, in the same run (goal: at most
// 1.3).
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/UI/ScreenUI/Arenas/Contest/KtCsArenaLayer.h"
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "bench/BenchRatio.h"
#include "engine/Engine.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"
#include "host/services/ContestSeason.h"
#include "host/services/Wire.h"

namespace {

namespace season = kt::services::contest;
using kt::services::Bytes;
using kt::services::Wire;

// A finished season: every round known, every column tappable.
Bytes eoAnswer() {
    Wire w;
    w.i32(season::kRounds);
    // Each round is preceded by its own entry count, since the stream has no separators: one value
    // too many or too few here shifts everything read after it.
    for (int r = 0; r < season::kRounds; ++r) {
        const auto round = season::bracketRound(r, "Ashoak");
        w.i32(static_cast<int32_t>(round.size()));
        for (const auto& e : round) {
            // The hero count goes out before the ids, so an entry without heroes is a 0 followed
            // directly by the next entry.
            w.i32(0).str(e.id).str(e.name).str(e.server).i32(0).i32(e.side).i32(static_cast<int32_t>(e.heroes.size()));
            for (int32_t h : e.heroes) w.i32(h);
        }
    }
    w.i32(13).i32(0);
    return w.bytes;
}

// The direct buttons' target: a tap does nothing.
struct Sink : engine::Object {
    void tap(engine::Object*) {}
};

void BM_BracketRebuiltOnMessage112AgainstDirectButtons(benchmark::State& state) {
    GameLayer::instance();
    KTCsController* cs = KTCsController::shared();
    const Bytes bytes = eoAnswer();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(bytes));
    // The model must be filled before the layer is built and before its rounds are copied below.
    cs->getModel()->initArena(s.get());
    auto arena = engine::adopt(new KtCsArenaLayer(cs, cs->getModel()));
    arena->init();
    // No scene holds the layer, so it is entered by hand; the onExit at the end is its pair.
    arena->onEnter();
    // Copied once outside the timing, so the direct side pays for reading the document but not for
    // copying it.
    const Json::Value rounds = cs->getModel()->arena;
    engine::RefPtr<engine::Node> direct(engine::Node::create());
    // On stage like the bracket, so its buttons join the touch dispatcher as the bracket's do.
    direct->onEnter();
    auto sink = engine::adopt(new Sink());
    kt::bench::compareWithBaseline(
        state, 1.3,
        [&] {
            // The drain belongs to the timed work on both sides, so neither leaves its
            // autoreleased objects for the other to free.
            TMMessageManager::shared()->postMessage(kt::msg::kContestBracketRead);
            engine::AutoreleasePool::drain();
        },
        [&] {
            // Each turn first drops the columns of the turn before, so it pays for one teardown
            // and one build, and the tree doesn't grow from turn to turn.
            direct->removeAllChildrenWithCleanup(true);
            // Six rounds halve from 32 entries to 1: 32 + 16 + 8 + 4 + 2 + 1 = 63.
            for (int r = 0; r < season::kRounds; ++r) {
                const Json::Value& list = kt::json::member(rounds, r);
                engine::Node* column = engine::Node::create();
                direct->addChild(column);
                for (const Json::Value& e : list) {
                    const std::string text = TMFormat("[%s]%s", kt::json::stringAt(e, "sever_name").c_str(),
                                                      kt::json::stringAt(e, "player_name").c_str());
                    // The last round is the champion's: a plain plate with the name, without a tap
                    // target or marks, so 62 of the 63 entries become real buttons.
                    if (r == season::kRounds - 1) {
                        engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("kfz_gunjun.png");
                        plate->addChild(engine::LabelTTF::create(text, "FZYHJW.ttf", 10));
                        column->addChild(plate);
                        continue;
                    }
                    TMButton* b = TMButton::buttonWithSpriteFrameName("kfz_leitaikuang.png", 0, sink.get(),
                                                                      engine::selector(&Sink::tap), 0.9f);
                    b->addChild(engine::LabelTTF::create(text, "FZYHJW.ttf", 10));
                    // Any nonzero player_state takes the first mark and 0 the second, so each
                    // button carries exactly one of them.
                    b->addChild(engine::Sprite::createWithSpriteFrameName(
                        kt::json::intAt(e, "player_state") != 0 ? "kfz_gong.png" : "kfz_fang.png"));
                    b->addChild(engine::Sprite::createWithSpriteFrameName("kfz_jingcai.png"));
                    column->addChild(b);
                }
            }
            engine::AutoreleasePool::drain();
        });
    benchmark::DoNotOptimize(arena->columns.size());
    arena->onExit();
    direct->onExit();
}
BENCHMARK(BM_BracketRebuiltOnMessage112AgainstDirectButtons)->UseManualTime();

}  // namespace
