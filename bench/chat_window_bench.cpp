// The chat window after a chat push (message 146) that adds one line to a channel of 100,
// the oldest letting go, against building that one rich-text label straight into a plain
// container of 100 labels, moving the others up and dropping the oldest, in the same run
// (goal: at most 1.3). "rebuild_us" is the window built again over the whole channel, what
// every push cost before.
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

Json::Value serverLine(int i) {
    Json::Value line(Json::arrayValue);
    const std::string name = "Player" + std::to_string(i % 7);
    const std::string text = "line " + std::to_string(i) + " of the server channel, long enough to wrap once";
    for (const Json::Value& v : {Json::Value("s1"), Json::Value("【S1】"), Json::Value(100 + i), Json::Value(name),
                                 Json::Value(text), Json::Value("S1")})
        line.append(v);
    return line;
}

void BM_ChatWindowPushAgainstOneDirectLabel(benchmark::State& state) {
    engine::Director* director = engine::Director::shared();
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
    engine::Scene* scene = director->getRunningScene();
    ReturnChatData* chat = ReturnChatData::shared();
    chat->init();
    KTChatLayer* window = KTChatLayer::create();
    scene->addChild(window);
    // The channel filled once the window (which brings the game up and empties the chat) is
    // made, and shown.
    chat->talkNumbers = kLines;
    Json::Value& server = chat->channel(ReturnChatData::kServer);
    for (int i = 0; i < kLines; ++i) server.append(serverLine(i));
    window->cellChatBox();
    const float width = 0.85f * window->panel->getContentSize().width;
    engine::RefPtr<engine::Node> plain(engine::Node::create());
    scene->addChild(plain.get());
    auto directLabel = [&](int i) {
        const Json::Value line = serverLine(i);
        const std::vector<std::string> args{"", line[3].asString(), line[4].asString()};
        TMComplexLabel* l = TMComplexLabel::labelTTFWithText(kOther, "FZYHJW.ttf", 12, width, engine::Color3B(0, 0, 0),
                                                             "normal", 0, args);
        plain->addChild(l);
        if (plain->getChildrenCount() > static_cast<size_t>(kLines))
            plain->getChildren().front()->removeFromParentAndCleanup(true);
        // Newest at the bottom, each older one above the one after it.
        const auto& labels = plain->getChildren();
        float y = 0;
        for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
            (*it)->setPosition(0, y);
            y += static_cast<float>(static_cast<TMComplexLabel*>(*it)->getHeight()) + KTChatLayer::kLineGap;
        }
    };
    for (int i = 0; i < kLines; ++i) directLabel(i);
    int next = kLines;
    // The built nodes are autoreleased, as in a frame; the pool is drained between turns.
    const auto drain = [] { engine::AutoreleasePool::drain(); };
    kt::bench::compareWithBaselineSwitched(
        state, 1.3,
        [&] {
            server.append(serverLine(next));
            chat->cleanMessageIfTooLong();
            window->updateMessage();
        },
        [&] { directLabel(next++); }, drain, drain);
    if (window->shownLines().size() != static_cast<Json::ArrayIndex>(kLines) ||
        window->getLineNodes()->count() != static_cast<size_t>(kLines))
        state.SkipWithError(("the window shows " + std::to_string(window->shownLines().size()) + " lines in " +
                             std::to_string(window->getLineNodes()->count()) + " nodes, not the channel's " +
                             std::to_string(kLines))
                                .c_str());
    double rebuilt = 0;
    auto rebuild = [&] { window->cellChatBox(); };
    for (int i = 0; i < 20; ++i) {
        rebuilt += kt::bench::timed(rebuild, 1);
        drain();
    }
    state.counters["rebuild_us"] = rebuilt * 1e6 / 20;
    benchmark::DoNotOptimize(window->getTotalHeight());
    window->removeFromParentAndCleanup(true);
    plain->removeFromParentAndCleanup(true);
    chat->init();
    drain();
}
BENCHMARK(BM_ChatWindowPushAgainstOneDirectLabel)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
