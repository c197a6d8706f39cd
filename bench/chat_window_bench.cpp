// The chat window after a chat push (message 146) that adds one line to a channel of 100,
// the oldest letting go, against building that one rich-text label straight into a plain
// container of 100 labels, moving the others up and dropping the oldest, in the same run
// (goal: at most 1.3). "rebuild_us" is the window built again over the whole channel, what
// every push cost before.
//
// The window opened over 20 lines of the longest a line may be (the bound, letters and
// three-byte characters), against the same 20 texts laid out as engine labels wrapped at the
// same width, which measure without the bridge, in the same run. "frames" is the window's
// time in frames of 1/60 s (goal: under 1); measured a character at a time through the
// bridge, it took tens of milliseconds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Chat/KTChatLayer.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "bench/BenchRatio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/LabelTTF.h"
#include "engine/PictureSizes.h"
#include "engine/Scene.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMTextBound.h"
#include "host/JavaSide.h"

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
    if (window->shownLines().size() != static_cast<size_t>(kLines) ||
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

std::string longestText() {
    const std::string piece = "chat \xe4\xb8\x80\xe4\xba\x8c line ";
    std::string text;
    while (text.size() + piece.size() <= kt::text::kMaxShownBytes) text += piece;
    text.append(kt::text::kMaxShownBytes - text.size(), 'x');
    return text;
}

void BM_ChatWindowOfTheLongestLinesAgainstEngineLabels(benchmark::State& state) {
    constexpr int kWindowLines = 20;
    engine::Director* director = engine::Director::shared();
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
    engine::Scene* scene = director->getRunningScene();
    // The window's panel as the shipped picture is, so the lines wrap at the game's width.
    engine::PictureSizes::shared()->set("lj_wenzikuangdi.png", engine::Size(300, 380));
    ReturnChatData* chat = ReturnChatData::shared();
    chat->init();
    KTChatLayer* window = KTChatLayer::create();
    scene->addChild(window);
    chat->talkNumbers = kWindowLines;
    const std::string text = longestText();
    Json::Value& server = chat->channel(ReturnChatData::kServer);
    for (int i = 0; i < kWindowLines; ++i) {
        Json::Value line(Json::arrayValue);
        for (const Json::Value& v : {Json::Value("s1"), Json::Value("【S1】"), Json::Value(100 + i),
                                     Json::Value("Player" + std::to_string(i)), Json::Value(text), Json::Value("S1")})
            line.append(v);
        server.append(line);
    }
    const float width = 0.85f * window->panel->getContentSize().width;
    engine::RefPtr<engine::Node> plain(engine::Node::create());
    scene->addChild(plain.get());
    const auto drain = [] { engine::AutoreleasePool::drain(); };
    kt::bench::compareWithBaselineSwitched(
        state, 0, [&] { window->cellChatBox(); },
        [&] {
            plain->removeAllChildrenWithCleanup(true);
            float y = 0;
            for (int i = 0; i < kWindowLines; ++i) {
                engine::LabelTTF* l =
                    engine::LabelTTF::create("Player" + std::to_string(i) + ":" + text, "FZYHJW.ttf", 12,
                                             engine::Size(width, 0), engine::TextHAlignment::Left);
                l->setPosition(0, y);
                y += l->getContentSize().height + KTChatLayer::kLineGap;
                plain->addChild(l);
            }
        },
        drain, drain);
    if (window->shownLines().size() != static_cast<size_t>(kWindowLines))
        state.SkipWithError("the window does not show the channel's lines");
    host::JavaSide::shared()->clearCalls();
    window->cellChatBox();
    state.counters["measures"] = static_cast<double>(host::JavaSide::shared()->countOf("MeasureStringWidth"));
    drain();
    double seconds = 0;
    for (int i = 0; i < 10; ++i) {
        auto open = [&] { window->cellChatBox(); };
        seconds += kt::bench::timed(open, 1);
        drain();
    }
    state.counters["frames"] = seconds / 10 * 60;
    window->removeFromParentAndCleanup(true);
    plain->removeFromParentAndCleanup(true);
    chat->init();
    drain();
    engine::PictureSizes::shared()->remove("lj_wenzikuangdi.png");
}
BENCHMARK(BM_ChatWindowOfTheLongestLinesAgainstEngineLabels)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
