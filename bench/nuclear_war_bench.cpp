// A frame of the nuclear-war campaign with 30 comments in flight and one arriving (message
// 272: the outlined label, its flight and the frame that moves them all), against 30 plain
// labels moved by the same actions and one more made plainly, in the same run. The oldest
// of each side leaves after its frame, so both keep 30 in flight. The counter "ratio" is
// the comments' time over the plain labels' (goal: at most 1.3).
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarChoiceWay.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace {

constexpr int kInFlight = 30;
constexpr float kFrame = 1.f / 60;

std::string commentText(int i) { return "Comment " + std::to_string(i) + " from another player"; }

// Plain labels on the same flight as a comment: across the screen, then gone.
class PlainFlights : public engine::Node {
public:
    static PlainFlights* create() {
        auto* n = new PlainFlights();
        n->autorelease();
        return n;
    }
    void launch(int i, float screenWidth) {
        engine::LabelTTF* label = engine::LabelTTF::create(commentText(i), "FZYHJW.ttf", 20);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        const float y = 120.f + static_cast<float>(i % 10) * 20.f;
        const float width = label->getContentSize().width;
        label->setPosition(screenWidth + 5, y);
        label->runAction(
            engine::Sequence::create({engine::MoveTo::create((screenWidth + width) / 100.f, engine::Vec2(-width, y)),
                                      engine::CallFuncN::create(this, engine::selector(&PlainFlights::landed))}));
        addChild(label, NuclearWarChoiceWay::kCommentZ);
    }
    void landed(engine::Node* label) { label->removeFromParentAndCleanup(true); }
};

// Only one side moves while the other is timed: the idle side is hidden and its flights held.
void setActive(engine::Node* container, bool active) {
    container->setVisible(active);
    for (engine::Node* label : container->getChildren()) {
        if (active) label->resumeSchedulerAndActions();
        else label->pauseSchedulerAndActions();
    }
}

void BM_CommentsInFlightAgainstPlainLabels(benchmark::State& state) {
    kt::bench::useStaticData(kt::bench::DataSet::fixture("nuclear"));
    auto* director = engine::Director::shared();
    GameLayer* root = GameLayer::instance();
    if (!root->getParent()) director->getRunningScene()->addChild(root);
    root->winSize = engine::Size(320, 480);
    root->setGameState(GameLayer::kStateMainGame);
    ReturnBaseData::resetForTests();
    engine::Random::seed(7);
    ReturnChatData* chat = ReturnChatData::shared();
    // No filler comments: only those the run sends fly.
    chat->barrageOn = false;
    chat->clearBarrageAllData();
    NuclearWarChoiceWay* screen = NuclearWarChoiceWay::open();
    director->runFrame(kFrame);
    screen->oneScreen = kInFlight + 1;
    engine::Node* comments = screen->commentContainer;
    PlainFlights* plain = PlainFlights::create();
    screen->addChild(plain, NuclearWarChoiceWay::kCommentZ);
    const float width = root->winSize.width;
    for (int i = 0; i < kInFlight; ++i) {
        chat->addMsgForBarrageDataWitnStr(commentText(i).c_str());
        plain->launch(i, width);
    }
    int comment = kInFlight, label = kInFlight;
    director->runFrame(kFrame);
    kt::bench::compareWithBaselineSwitched(
        state, 1.3,
        [&] {
            chat->addMsgForBarrageDataWitnStr(commentText(comment++).c_str());
            director->runFrame(kFrame);
            screen->moveEnd(comments->getChildren().front());
        },
        [&] {
            plain->launch(label++, width);
            director->runFrame(kFrame);
            plain->landed(plain->getChildren().front());
        },
        [&] {
            setActive(plain, false);
            setActive(comments, true);
        },
        [&] {
            setActive(comments, false);
            setActive(plain, true);
        });
    if (comments->getChildrenCount() != kInFlight || plain->getChildrenCount() != kInFlight)
        state.SkipWithError("the flights did not stay at 30");
    screen->clearAll();
    if (ScreenUI* hub = ScreenUI::existing()) hub->closeScreenChildrens();
    director->runFrame(kFrame);
}
BENCHMARK(BM_CommentsInFlightAgainstPlainLabels)->UseManualTime();

}  // namespace
