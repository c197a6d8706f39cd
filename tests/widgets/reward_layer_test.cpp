// The reward chain: merged entries, one display per reward with its count and gem marks,
// the collect button leading through the chain, message 54 once when it ends or is torn
// down, the decomposition title, the share button's conditions and the touch it takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "tests/support/MessageLog.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {
namespace {

// Opens reward displays through the screen hub, as popups of the main game, and works them by
// tapping the real collect button. The share hook and the tutorial layer are shared by all
// displays, so TearDown resets both.
class RewardTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        pictures.set("common_guangquan.png", {200, 200});
        pictures.set("common_btn_shouqianniu.png", {100, 40});
        // The hub is fetched only after the main game state is entered. If it were null, the fatal
        // assertion would keep the test body from running.
        root->setGameState(GameLayer::kStateMainGame);
        hub = ScreenUI::existing();
        ASSERT_NE(hub, nullptr);
    }
    void TearDown() override {
        // Both settings may point at objects owned by a test body that has already ended, so they
        // are cleared before the base class tears the rest down.
        KTRewardLayer::setShareHook({});
        TutorialManager::shared()->setTutLayer(nullptr);
        CardTest::TearDown();
    }
    // Finds displays of derived types as well, which is how a KTDecomSuss turns up here.
    std::vector<KTRewardLayer*> shown() const { return onRoot<KTRewardLayer>(); }
    void open(std::vector<KTReward> list) {
        // The list goes over as a raw pointer to a new vector, and no test here deletes it.
        hub->addGameLayerChild(KTRewardLayer::createWithRewards(new std::vector<KTReward>(std::move(list))));
    }
    void collect() {
        // A chain has one display open at a time. This assertion leaves only collect, not the
        // calling test, when it fails.
        ASSERT_EQ(shown().size(), 1u);
        tapNode(shown()[0]->collectButton);
        // The next display of the chain is looked for only after a frame has passed.
        stepFrames(1);
    }
    // The front entry is the one on display; the rest of the list waits for the collect button.
    static KTReward shownReward(KTRewardLayer* d) { return d->getRewards().front(); }
    static std::string textNextTo(engine::Sprite* background) {
        // Gives an empty text when there is no background or it has no child, so a missing count
        // fails the comparison instead of crashing.
        return background && background->getChildrenCount() ? textOf(background->getChildren()[0]) : "";
    }

    ScreenUI* hub = nullptr;
};

TEST_F(RewardTest, EqualThingsMergeWhereTheyFirstCame) {
    open({{4, 47100, 2, 0}, {2, 10101, 1, 0}, {4, 47100, 3, 0}, {4, 47100, 1, 5}, {2, 10101, 1, 0}});
    ASSERT_EQ(shown().size(), 1u);
    // The first and third entries add up to 2 + 3 = 5 in first place, and the two 10101 entries to
    // 2 in second place. The fourth entry differs in its last field, 5 against 0, so it stays
    // apart.
    EXPECT_EQ(shown()[0]->getRewards(), (std::vector<KTReward>{{4, 47100, 5, 0}, {2, 10101, 2, 0}, {4, 47100, 1, 5}}));
}

TEST_F(RewardTest, ChainOfThreeShowsEachAndClosesOnce) {
    MessageLog log({kt::msg::kRewardChainClosed});
    open({{4, 47100, 1, 0}, {2, 10101, 1, 0}, {9, 43205, 1, 0}});
    const std::vector<int> order[] = {{4, 47100}, {2, 10101}, {9, 43205}};
    for (const auto& expected : order) {
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shownReward(shown()[0]).type, expected[0]);
        EXPECT_EQ(shownReward(shown()[0]).id, expected[1]);
        auto* icon = dynamic_cast<PageOfCard*>(shown()[0]->card->getChildByTag(UIFactory::kCardIconTag));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->shownTypeId, expected[1]);
        // The bottom tabs stay locked and the closing message stays unsent while any link of the
        // chain is open; both change only after the third collect.
        EXPECT_FALSE(hub->getBarMenu()->isEnabled());
        EXPECT_TRUE(log.ids.empty());
        collect();
    }
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(hub->isClearOnGamelayer());
    EXPECT_TRUE(hub->getBarMenu()->isEnabled());
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kRewardChainClosed});
    // Frees what is still waiting in the pool, so that a display's destruction would show up here
    // if it sent the message a second time.
    engine::AutoreleasePool::drain();
    EXPECT_EQ(log.ids.size(), 1u);
}

// Each way is tried with one of three rewards collected, so the chain is cut in the middle with
// entries still waiting.
TEST_F(RewardTest, ChainTornDownEarlyStillClosesOnce) {
    struct Way {
        const char* label;
        std::function<void()> tearDown;
    } ways[] = {
        {"popups cleared", [this] { hub->removeAllGameLayerChildren(); }},
        {"a tab closes everything", [this] { hub->closeScreenChildrens(); }},
        {"back to the login screen", [this] { root->setGameState(GameLayer::kStateLogin); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.label);
        // The third way leaves the main game, so each round enters it again and fetches the hub
        // anew instead of trusting the old pointer.
        root->setGameState(GameLayer::kStateMainGame);
        hub = ScreenUI::existing();
        // A new log for each round counts only the message of that round's chain.
        MessageLog log({kt::msg::kRewardChainClosed});
        open({{4, 47100, 1, 0}, {4, 47101, 1, 0}, {4, 47102, 1, 0}});
        collect();
        w.tearDown();
        stepFrames(1);
        engine::AutoreleasePool::drain();
        EXPECT_TRUE(shown().empty());
        EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kRewardChainClosed});
    }
}

TEST_F(RewardTest, CountShowsFromTwo) {
    open({{4, 47100, 1, 0}});
    EXPECT_EQ(shown()[0]->countBackground, nullptr);
    EXPECT_EQ(findByText(shown()[0], "x1"), nullptr);
    // Clears the first display, so that shown()[0] below is the new one.
    hub->removeAllGameLayerChildren();
    open({{4, 47100, 2, 0}});
    ASSERT_NE(shown()[0]->countBackground, nullptr);
    EXPECT_EQ(textNextTo(shown()[0]->countBackground), "x2");
    // Halo 200 wide: 160 + 70 + 5.
    EXPECT_TRUE(near(shown()[0]->countBackground->getPosition(), engine::Vec2(235, win().height / 2)));
}

TEST_F(RewardTest, GemsShowTheirLevelAndTheHighestMark) {
    open({{9, 43205, 1, 0}});
    KTRewardLayer* d = shown()[0];
    ASSERT_NE(d->gemLevelIcon, nullptr);
    EXPECT_EQ(d->gemLevelIcon->getParent(), d->card);
    // The level shown matches the last two digits of the id: 43205 shows 5 and 43212 shows 12. Of
    // the two, only 12 carries the highest mark.
    EXPECT_NE(findByText(d->card, "5"), nullptr);
    EXPECT_EQ(d->gemMaxMark, nullptr);
    // The display behind d goes away here, so the checks below ask shown() again.
    hub->removeAllGameLayerChildren();
    open({{9, 43212, 1, 0}});
    ASSERT_NE(shown()[0]->gemMaxMark, nullptr);
    EXPECT_EQ(shown()[0]->gemMaxMark->getPictureName(), "baoshizuidaxian.png");
    EXPECT_NE(findByText(shown()[0]->card, "12"), nullptr);
}

TEST_F(RewardTest, DecompositionTitleOnlyOnTheFirstDisplay) {
    hub->addGameLayerChild(
        KTDecomSuss::createWithRewards(new std::vector<KTReward>{{2, 10101, 1, 0}, {0, 40101, 1, 0}}));
    ASSERT_NE(dynamic_cast<KTDecomSuss*>(shown()[0]), nullptr);
    EXPECT_EQ(shown()[0]->title->getPictureName(), "spsj_fenjiechenggong.png");
    EXPECT_EQ(shown()[0]->title->getZOrder(), 5);
    collect();
    // The second reward opens as a plain KTRewardLayer with the usual title, although the chain
    // began as a KTDecomSuss.
    EXPECT_EQ(dynamic_cast<KTDecomSuss*>(shown()[0]), nullptr);
    EXPECT_EQ(shown()[0]->title->getPictureName(), "common_lbl_yunqizhenhao.png");
}

TEST_F(RewardTest, ShareButtonOnlyForRareThingsOutsideTheTutorial) {
    engine::RefPtr<engine::Object> manager(new engine::Object());
    // Drops the reference that came with new, which leaves the RefPtr as the only owner.
    manager->release();
    struct Row {
        const char* label;
        bool on;
        bool tutorial;
        KTReward reward;
        bool button;
    } rows[] = {
        {"sharing off", false, false, {2, 10108, 1, 0}, false},
        {"star 6 hero", true, false, {2, 10108, 1, 0}, true},
        {"star 6 hero in the tutorial", true, true, {2, 10108, 1, 0}, false},
        {"star 3 hero", true, false, {2, 10106, 1, 0}, false},
        {"star 4 gem", true, false, {9, 43212, 1, 0}, true},
        {"item", true, false, {4, 47101, 1, 0}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        const bool on = r.on;
        // The hook holds a function that tells whether sharing is on, then the target and the
        // selector for the button. The lambda copies the flag.
        KTRewardLayer::setShareHook({[on] { return on; }, manager.get(), nullptr});
        engine::RefPtr<engine::Node> tutorialLayer(engine::Node::create());
        if (r.tutorial) {
            root->addChild(tutorialLayer.get());
            TutorialManager::shared()->setTutLayer(tutorialLayer.get());
        }
        open({r.reward});
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0]->shareButton != nullptr, r.button);
        if (shown()[0]->shareButton) {
            EXPECT_EQ(shown()[0]->shareButton->getTarget(), manager.get());
            EXPECT_EQ(shown()[0]->shareButton->getTouchPriority(), -1);
        }
        hub->removeAllGameLayerChildren();
        // The manager must forget the layer before the layer is taken out and freed at the end of
        // the round.
        TutorialManager::shared()->setTutLayer(nullptr);
        tutorialLayer->removeFromParent();
    }
}

TEST_F(RewardTest, TakesEveryTouchAndSoundsOnOpening) {
    int pressedUnder = 0;
    struct Under : engine::Object {
        int* pressed;
        void on(engine::Object*) { ++*pressed; }
    };
    engine::RefPtr<Under> under(new Under());
    under->release();
    under->pressed = &pressedUnder;
    // A button under the display, large enough to lie beneath both tap points, counts the touches
    // that get through.
    TMButton* below = TMButton::buttonWithSize({320, 480}, 0, under.get(), engine::selector(&Under::on), 1.f);
    below->setPosition(160, 240);
    root->addChild(below);
    // Forgets sounds played during setup, so that only the opening is counted.
    engine::AudioEngine::shared()->clearCalls();
    open({{4, 47100, 1, 0}});
    int sounds = 0;
    for (const auto& c : engine::AudioEngine::shared()->calls()) sounds += c.file == KTRewardLayer::kOpenSound;
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(shown()[0]->collectButton->getTutorialTag(), KTRewardLayer::kCollectTutorialTag);
    // Away from the bottom tabs and the collect button.
    tap({40, 300});
    tap({300, 200});
    EXPECT_EQ(pressedUnder, 0);
    EXPECT_EQ(shown().size(), 1u);
    collect();
    tap({40, 300});
    // The same tap now reaches the button, which proves that the zero above came from the display
    // and not from a tap that missed.
    EXPECT_EQ(pressedUnder, 1);
}

TEST_F(RewardTest, NoDisplayForAnEmptyList) {
    MessageLog log({kt::msg::kRewardChainClosed});
    EXPECT_EQ(KTRewardLayer::createWithRewards(new std::vector<KTReward>()), nullptr);
    EXPECT_EQ(KTRewardLayer::createWithRewards(nullptr), nullptr);
    // No chain was started, so none may be reported as closed.
    EXPECT_TRUE(log.ids.empty());
}

}  // namespace
}  // namespace kt::test
