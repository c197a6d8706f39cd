// The chat window's rebuild after a chat push (message 146) over a channel of 100 lines,
// against building the same 100 rich-text labels straight into a plain container, in the
// same run (goal: at most 1.3).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Chat/KTChatLayer.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "bench/BenchRatio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "framework/TMComplexLabel.h"

namespace {

constexpr int kLines = 100;
constexpr const char* kOther = "{@1|GREEN|Bold|12}{@2|BLUE|Bold|12}:{@3|BLACK|Bold|12}";

void BM_ChatWindowRebuildAgainstDirectLabels(benchmark::State& state) {
    engine::Director* director = engine::Director::shared();
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
    engine::Scene* scene = director->getRunningScene();
    ReturnChatData* chat = ReturnChatData::shared();
    chat->init();
    Json::Value& server = chat->channel(ReturnChatData::kServer);
    std::vector<std::vector<std::string>> args;
    for (int i = 0; i < kLines; ++i) {
        Json::Value line(Json::arrayValue);
        const std::string name = "Player" + std::to_string(i % 7);
        const std::string text = "line " + std::to_string(i) + " of the server channel, long enough to wrap once";
        for (const Json::Value& v : {Json::Value("s1"), Json::Value("【S1】"), Json::Value(100 + i), Json::Value(name),
                                     Json::Value(text), Json::Value("S1")})
            line.append(v);
        server.append(line);
        args.push_back({"", name, text});
    }
    KTChatLayer* window = KTChatLayer::create();
    scene->addChild(window);
    const float width = 0.85f * window->panel->getContentSize().width;
    engine::RefPtr<engine::Node> plain(engine::Node::create());
    scene->addChild(plain.get());
    // The rebuilt nodes are autoreleased, as in a frame; the pool is drained between turns.
    const auto drain = [] { engine::AutoreleasePool::drain(); };
    kt::bench::compareWithBaselineSwitched(
        state, 1.3, [&] { window->updateMessage(); },
        [&] {
            plain->removeAllChildrenWithCleanup(true);
            float y = 0;
            for (int i = kLines - 1; i >= 0; --i) {
                TMComplexLabel* l = TMComplexLabel::labelTTFWithText(kOther, "FZYHJW.ttf", 12, width,
                                                                     engine::Color3B(0, 0, 0), "normal", 0, args[i]);
                l->setPosition(0, y);
                plain->addChild(l);
                y += static_cast<float>(l->getHeight()) + KTChatLayer::kLineGap;
            }
        },
        drain, drain);
    benchmark::DoNotOptimize(window->getTotalHeight());
    window->removeFromParentAndCleanup(true);
    plain->removeFromParentAndCleanup(true);
    chat->init();
    drain();
}
BENCHMARK(BM_ChatWindowRebuildAgainstDirectLabels)->UseManualTime();

}  // namespace
