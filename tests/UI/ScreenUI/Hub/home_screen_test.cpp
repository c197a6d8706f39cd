/*
 * Enters the main game and checks how the home screen is built, left and built again, and how it
 * answers taps, drags, messages and configuration. enterMainGame() delivers a whole hub at once,
 * and two tests use that as the model for a build spread over frames. Leaving through tab 1
 * destroys the home screen within a frame, and tab 0 makes a new one that gains its map and top
 * bar over the next frames. Until isWhole() is true the map may not exist, so tests step frames
 * before they use it. The launcher is shared and moves from one home screen to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Chat/PushMessageLayer.h"
#include "Classes/UI/ScreenUI/Chat/ShowMessageLayer.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "engine/ParticleSystem.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/Hub/StripTestKit.h"

namespace {

using kt::test::HomeScreenTest;

TEST_F(HomeScreenTest, EachReturnBuildsANewHomeScreenAroundTheSameLauncher) {
    ScreenUI* hub = enterMainGame();
    VillageMenu* launcher = VillageMenu::shared();
    ASSERT_EQ(launcher->getParent(), home()->getLauncherHolder());
    // The tags mark the first home screen and map. A new object may get the address of a freed
    // one, so comparing pointers would not prove that it is new, but it does not carry the tag.
    home()->setTag(777);
    home()->getMap()->setTag(777);
    kt::test::tapNode(hub->getTabItem(1));
    stepFrames(1);
    EXPECT_EQ(VillageLayer::existing(), nullptr);  // gone with its map and strip
    kt::test::tapNode(hub->getTabItem(0));
    VillageLayer* second = home();
    ASSERT_NE(second, nullptr);
    // The limit of 8 frames makes a build that never finishes fail at the next assertion instead
    // of looping for ever.
    for (int frame = 0; frame < 8 && !second->isWhole(); ++frame) stepFrames(1);
    ASSERT_TRUE(second->isWhole());
    EXPECT_NE(second->getTag(), 777);
    EXPECT_EQ(VillageMenu::shared(), launcher);
    EXPECT_EQ(launcher->getParent(), second->getLauncherHolder());
    EXPECT_NE(second->getMap()->getTag(), 777);
    EXPECT_TRUE(second->getMap()->isRunning());
    // The launcher holder lies under the top bar, both at z-order 1 over the map.
    EXPECT_EQ(second->getMap()->getZOrder(), 0);
    EXPECT_EQ(second->getLauncherHolder()->getZOrder(), 1);
}

TEST_F(HomeScreenTest, TheMainGameBuiltOverFramesComesOnTheStageWholeAndNoTapReachesItBefore) {
    // A summary of a finished hub, compared as a whole with one built at once. The defaulted
    // comparison covers each member, so a field added here is compared too.
    struct Shape {
        size_t hubChildren, homeChildren, builds;
        bool mapRunning, launcherHeld;
        std::string main;
        int tab;
        bool operator==(const Shape&) const = default;
    };
    auto shape = [this] {
        ScreenUI* hub = ScreenUI::existing();
        VillageLayer* h = home();
        // Before the hub, the home screen and its map exist, the result is an all-zero shape,
        // which cannot equal that of a finished hub.
        if (!hub || !h || !h->getMap()) return Shape{};
        return Shape{hub->getChildrenCount(),
                     h->getChildrenCount(),
                     h->getMap()->getBuilds().size(),
                     h->getMap()->isRunning(),
                     VillageMenu::shared()->getParent() == h->getLauncherHolder(),
                     mainName(hub),
                     hub->getSelectedTab()};
    };
    ScreenUI* atOnce = enterMainGame();
    const Shape whole = shape();
    ASSERT_TRUE(whole.mapRunning);
    // Where the squad tab stands once the hub is up.
    const engine::Rect squadTab = kt::test::worldRect(atOnce->getTabItem(1));

    // The parts of the hub that are built: its bars, the home screen, its map, its attributes,
    // its head strip.
    auto partsBuilt = [this] {
        ScreenUI* hub = ScreenUI::existing();
        VillageLayer* h = home();
        if (!hub || !hub->getBarMenu()) return 0;
        if (!h) return 1;
        return 2 + int(h->getMap() != nullptr) + int(h->getAttribute(0) != nullptr) +
               int(!h->getSquadHeadList()->getCells().empty());
    };
    root->setGameStateBuiltNextFrame(GameLayer::kStateMainGame);
    int frames = 0;
    for (int built = 0; root->isBuildPending() && frames < 8; ++frames) {
        EXPECT_TRUE(onRoot<ScreenUI>().empty()) << "on the stage before it is whole, frame " << frames;
        // A tap that got through would open the squad screen, and the shape compared at the end
        // would then name another main screen.
        kt::test::tap({squadTab.getMidX(), squadTab.getMidY()});
        stepFrames(1);
        WaitForNetwork::closeAllNetwork();
        // A part a frame, none of them left out.
        EXPECT_LE(partsBuilt(), built + 1) << "frame " << frames;
        // Remembered so that the next frame may add at most one to it.
        built = partsBuilt();
    }
    EXPECT_FALSE(root->isBuildPending());
    EXPECT_GT(frames, 1);  // spread, not all in one frame
    // The loop also ends when its frame limit is reached, so the full count is checked on its own.
    EXPECT_EQ(partsBuilt(), 5);
    ASSERT_EQ(onRoot<ScreenUI>().size(), 1u);
    // The taps made while it was built opened nothing: the home screen is shown, as built at once.
    EXPECT_TRUE(shape() == whole) << mainName(ScreenUI::existing());
    EXPECT_EQ(topName(ScreenUI::existing()), "none");
}

TEST_F(HomeScreenTest, AReturnBringsTheMapAndTheTopBarAPartAFrameAndNoTapReachesTheGameBefore) {
    // What a returning home screen has so far. count() runs from 0 to 3 and takes the attributes
    // as one part, while the comparison looks at their exact number and the rest as well.
    struct Parts {
        bool map = false;
        int attributes = 0;
        size_t cells = 0, children = 0;
        std::string serverTime;
        bool mapRunning = false, stripRunning = false;
        bool operator==(const Parts&) const = default;
        int count() const { return int(map) + int(attributes > 0) + int(cells > 0); }
    };
    auto parts = [this] {
        Parts p;
        VillageLayer* h = home();
        p.map = h->getMap() != nullptr;
        p.mapRunning = p.map && h->getMap()->isRunning();
        // Adds one for each of the kinds 0 to 7 that has an attribute, so a complete bar gives 8.
        for (int kind = 0; kind < 8; ++kind) p.attributes += h->getAttribute(kind) != nullptr;
        p.cells = h->getSquadHeadList()->getCells().size();
        p.children = h->getTopBarBg()->getParent()->getChildrenCount();
        // The word "none" keeps a label that is not there apart from one with an empty text.
        p.serverTime = h->getServerTimeLabel() ? h->getServerTimeLabel()->getString() : "none";
        p.stripRunning = h->getSquadHeadList()->isRunning();
        return p;
    };
    ScreenUI* hub = enterMainGame();
    const Parts atOnce = parts();
    ASSERT_EQ(atOnce.count(), 3);
    ASSERT_EQ(atOnce.attributes, 8);
    kt::test::tapNode(hub->getTabItem(1));
    stepFrames(1);
    ASSERT_EQ(VillageLayer::existing(), nullptr);

    kt::test::tapNode(hub->getTabItem(0));
    ASSERT_NE(home(), nullptr);
    // The launcher is there at once; the map and the top bar come after, no tap gets in before.
    EXPECT_EQ(VillageMenu::shared()->getParent(), home()->getLauncherHolder());
    EXPECT_EQ(parts().count(), 0);
    int frames = 0;
    for (int shown = 0; !home()->isWhole() && frames < 8; ++frames) {
        SCOPED_TRACE(frames);
        // Three taps are tried in each frame: a tab that would change the main screen, the profile
        // button that would put a sheet on top, and the middle of the window, where the village
        // lies.
        kt::test::tapNode(hub->getTabItem(1));
        kt::test::tapNode(home()->getProfileButton());
        kt::test::tap({win().width / 2, win().height / 2});
        EXPECT_EQ(mainName(hub), "VillageLayer");
        EXPECT_EQ(topName(hub), "none");
        stepFrames(1);
        // A part a frame at most, the map first.
        const Parts now = parts();
        // Progress may pause for a frame but not add two parts in one.
        EXPECT_LE(now.count(), shown + 1);
        if (now.count() > 0) EXPECT_TRUE(now.map);
        shown = now.count();
    }
    // Three parts at no more than one a frame need at least three frames.
    EXPECT_GT(frames, 2);  // spread over frames, not all in one
    ASSERT_TRUE(home()->isWhole());
    EXPECT_TRUE(parts() == atOnce) << parts().attributes << " attributes, " << parts().cells << " heads";
    // Whole, it takes taps again.
    kt::test::tapNode(hub->getTabItem(1));
    stepFrames(1);
    EXPECT_EQ(VillageLayer::existing(), nullptr);
}

TEST_F(HomeScreenTest, TheServerTimeFollowsMessage307OnlyWhileShown) {
    ScreenUI* hub = enterMainGame();
    // The reference keeps the first home screen alive after the tab change, so its label can still
    // be read at the end.
    engine::RefPtr<VillageLayer> first(home());
    ReturnBaseData::instance()->getBaseDataJson()["serverTimeLabel"] = "08:15";
    TMMessageManager::shared()->postMessage(kt::msg::kServerTimeChanged);
    EXPECT_EQ(first->getServerTimeLabel()->getString(), "ST:08:15");
    kt::test::tapNode(hub->getTabItem(1));
    ReturnBaseData::instance()->getBaseDataJson()["serverTimeLabel"] = "09:00";
    // No frame is stepped after the tab tap, so the screen must have stopped listening as soon as
    // it was replaced. Its label keeps 08:15 although the object still exists.
    TMMessageManager::shared()->postMessage(kt::msg::kServerTimeChanged);
    EXPECT_EQ(first->getServerTimeLabel()->getString(), "ST:08:15");
}

// The button reaches over the full width, from the position of attribute 5 up to half a notice
// bar's height below the window's top. The tap 5 above its lower edge shows that the attributes
// there do not take the touch themselves.
TEST_F(HomeScreenTest, TheProfileButtonCoversTheAttributesAndOpensTheDetailSheet) {
    ScreenUI* hub = enterMainGame();
    const engine::Rect r = kt::test::worldRect(home()->getProfileButton());
    const float noticeHalf = hub->getNoticeBarBg()->getContentSize().height / 2;
    EXPECT_FLOAT_EQ(r.getMinX(), 0);
    EXPECT_FLOAT_EQ(r.size.width, win().width);
    EXPECT_FLOAT_EQ(r.getMinY(), home()->getAttribute(5)->getPositionY());
    EXPECT_FLOAT_EQ(r.getMaxY(), win().height - noticeHalf);
    kt::test::tap({20, r.getMinY() + 5});
    EXPECT_EQ(topName(hub), "MyDetailLayer");
}

TEST_F(HomeScreenTest, DragsAboveTheTopBarLeaveTheVillageWhereItIs) {
    enterMainGame();
    VillageMap* map = home()->getMap();
    // The bar's position is its centre, so half its height is taken off to get the lower edge. Y
    // grows upwards: + 10 lies on the bar and - 100 on the village.
    const float barBottom = home()->getTopBarBg()->getPositionY() - home()->getTopBarBg()->getContentSize().height / 2;
    const float x0 = map->getParallaxNode()->getPositionX();
    kt::test::drag({250, barBottom + 10}, {150, barBottom + 10});
    // Thirty frames give a movement that starts late or glides on time to show.
    stepFrames(30);
    EXPECT_EQ(map->getParallaxNode()->getPositionX(), x0);
    // The same drag lower down must move the map, which proves that the first one had no effect
    // because of where it was made.
    kt::test::drag({250, barBottom - 100}, {150, barBottom - 100});
    EXPECT_LT(map->getParallaxNode()->getPositionX(), x0);
}

struct SnowCase {
    const char* label;
    Json::Value value;  // null: absent
    bool snow;
};
void PrintTo(const SnowCase& c, std::ostream* os) { *os << c.label; }

class HomeSnowTable : public HomeScreenTest, public ::testing::WithParamInterface<SnowCase> {};

TEST_P(HomeSnowTable, FallsOnlyWhenTheConfigurationSaysTrue) {
    const SnowCase& c = GetParam();
    // Starts from an empty object and is set before the main game is entered, because the snow is
    // decided while the home screen is built. A null value is not stored, which leaves the key
    // absent.
    root->onlineConfig = Json::Value(Json::objectValue);
    if (!c.value.isNull()) root->onlineConfig["isSnowy"] = c.value;
    enterMainGame();
    engine::Node* snow = home()->getSnow();
    ASSERT_EQ(snow != nullptr, c.snow);
    if (!snow) return;
    EXPECT_EQ(snow->getZOrder(), 10);
    auto* flakes = dynamic_cast<engine::ParticleSystem*>(snow->getChildByTag(1));
    ASSERT_NE(flakes, nullptr);
    // The emitter is turned upside down at the middle of the window's top edge.
    EXPECT_EQ(flakes->getRotation(), 180);
    EXPECT_EQ(flakes->getPosition(), engine::Vec2(win().width / 2, win().height));
}

// "TRUE" gives no snow, so the case of the letters matters, while a JSON boolean counts the same
// as the text "true".
INSTANTIATE_TEST_SUITE_P(Snow, HomeSnowTable,
                         ::testing::Values(SnowCase{"absent", Json::Value(), false},
                                           SnowCase{"false", Json::Value("false"), false},
                                           SnowCase{"upper_case", Json::Value("TRUE"), false},
                                           SnowCase{"a_boolean_reads_as_true", Json::Value(true), true},
                                           SnowCase{"true", Json::Value("true"), true}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- the hub's marquee, chat banner and tutorial resumption --------------------------------------

TEST_F(HomeScreenTest, TheHubCarriesOneMarqueeOnItsTopLayerAndTheChatBanner) {
    ScreenUI* hub = enterMainGame();
    PushMessageLayer* marquee = PushMessageLayer::existing();
    ASSERT_NE(marquee, nullptr);
    EXPECT_EQ(marquee->getParent(), hub->getTopLayer());
    // Drawn under the notice bar, which is added after it.
    const auto& top = hub->getTopLayer()->getChildren();
    // Children with the same z-order are drawn in list order, so the earlier one lies underneath.
    EXPECT_LT(std::find(top.begin(), top.end(), marquee), std::find(top.begin(), top.end(), hub->getNoticeBarBg()));
    auto banners = kt::test::findAll<ShowMessageLayer>(hub);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->getParent(), hub);
    EXPECT_EQ(banners[0]->getZOrder(), 1);
    // Opening it again replaces the one on the hub.
    PushMessageLayer::open();
    EXPECT_EQ(kt::test::findAll<PushMessageLayer>(hub).size(), 1u);
    // Leaving for the login screen must take the marquee along; one frame is allowed for that.
    root->setGameState(GameLayer::kStateLogin);
    stepFrames(1);
    EXPECT_EQ(PushMessageLayer::existing(), nullptr);
}

// A tutorial step and the screens expected after entering the hub: the main one and the one on top
// of it, "none" if there is none.
struct ResumeCase {
    const char* label;
    int step;
    std::string main;
    std::string top;
};
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.label; }

class HubResumeTable : public HomeScreenTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(HubResumeTable, EnteringTheHubResumesTheTutorialsScreen) {
    const ResumeCase& c = GetParam();
    setLevel(30);
    // The gem controller is shared, so whatever an earlier test left in it is dropped before the
    // arm_gem case relies on it.
    KTGemController::shared()->resetForTests();
    // The step has to be set before the hub is entered, because entering is what picks the screen
    // to resume.
    TutorialManager::shared()->setTutStateForTests(c.step);
    ScreenUI* hub = enterMainGame();
    EXPECT_EQ(mainName(hub), c.main);
    EXPECT_EQ(topName(hub), c.top);
    // The tutorial manager outlives the test, so the case's step is replaced, or the next test to
    // enter the hub would resume it too.
    TutorialManager::shared()->setTutStateForTests(999);
}

// Steps 5 and 104 keep the village and put a screen on top, while 66 and 64 replace the main
// screen and leave the top empty. Step 30 has no screen to resume and stays on the plain home
// screen.
INSTANTIATE_TEST_SUITE_P(Resume, HubResumeTable,
                         ::testing::Values(ResumeCase{"recruiting", 5, "VillageLayer", "RecruitingLayer"},
                                           ResumeCase{"arm_pet", 66, "MonsterLayer", "none"},
                                           ResumeCase{"combine_pet", 64, "MonsterLayer", "none"},
                                           ResumeCase{"arm_gem", 104, "VillageLayer", "KTGemMenuView"},
                                           ResumeCase{"elsewhere", 30, "VillageLayer", "none"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
