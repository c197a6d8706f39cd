// The training hub through its scene graph: which entrances are covered and live for a
// level and the online switches, what pressing each does (the level's toast or its screen
// on the stack), the slot not yet open, and the arrows and drags of the strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/TrainingEntranceLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingMagicLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/platform/TMResource.h"
#include "tests/UI/ScreenUI/ScreenTraining/CardGrowthTestKit.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

using E = TrainingEntranceLayer::Entrance;

// Fixture for the training hub. Each test sets a player level and the online switches, puts a
// fresh hub screen on the screen stack through open(), drives it with taps and drags, and then
// reads the covers, the toasts, the strip's position or the type name of the top screen.
class TrainingHubTest : public CardGrowthTest {
protected:
    void SetUp() override {
        CardGrowthTest::SetUp();
        // Every gated entrance gets an opening level of its own, from 20 to 50 in steps of five.
        // An entrance that read another one's key would then fail at its boundary: at level 22
        // synthesis (20) must be open while evolution (25) is still covered.
        mergeTables({{"config", json(R"({"train": {"randomTypeLevelLimit": 20}, "starStepLimtLevel": 25,
                                         "skillStep": {"openlevel": 30}, "eightdoor": {"openlevel": 35},
                                         "snakehome": {"openlevel": 40}, "potentialActivation": {"openlevel": 45},
                                         "rebirth": {"openlevel": 50}})")},
                     {"tip", json(R"({"50115": "Opens at level @1", "50949": "Coming soon"})")}});
        pictures.set(TrainingEntranceLayer::kFrame, {150, 400});
        pictures.set("smeltCurtain.png", {320, 60});
        pictures.set("jiantou.png", {30, 40});
        pictures.set("Potential_Training.png", {100, 100});
    }
    // The level and the switches are written before create(), so the screen is built from them.
    // Without a second argument the online configuration is JSON null, which means no switch is
    // set. Two frames run before the screen is returned.
    TrainingEntranceLayer* open(int level, const Json::Value& online = Json::Value()) {
        doc()["level"] = level;
        root->onlineConfig = online;
        TrainingEntranceLayer* screen = TrainingEntranceLayer::create();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    // A missing stack, an empty one or a top entry that is not a node gives an empty string, so a
    // failed expectation prints a name instead of dereferencing null.
    std::string topName() {
        engine::Array* stack = hub->getScreenStack();
        auto* top = stack && stack->count() ? dynamic_cast<engine::Node*>(stack->lastObject()) : nullptr;
        return top ? top->typeName() : "";
    }
    // The container's x is 0 at the left end and falls below zero as the strip moves on to later
    // entrances.
    static float stripX(TrainingEntranceLayer* s) { return s->scrollView->getContainer()->getPositionX(); }
    // The left arrow comes first, so (false, true) means the strip stands at its left end.
    static std::pair<bool, bool> arrows(TrainingEntranceLayer* s) {
        return {s->leftArrow->isVisible(), s->rightArrow->isVisible()};
    }
};

TEST_F(TrainingHubTest, EachEntranceFollowsItsOwnLevelAndSwitch) {
    struct Case {
        const char* name;
        E entrance;
        int level;
        const char* online;  // JSON of the online configuration
        // Two separate states: an entrance whose level is not reached is covered but still takes
        // the press, to show its toast, while one switched off is covered and dead.
        bool covered, live;
        std::string outcome;  // the toast, or the screen on top; empty: nothing
    };
    // Most gated entrances are tried one level short and exactly at their level, which pins the
    // comparison as "at least". The switched-off rows use a level that would otherwise be enough,
    // so only the switch can close them; another value, or another entrance's switch, must leave
    // the entrance open.
    const std::vector<Case> cases = {
        {"synthesis one short", E::Synthesis, 19, "{}", true, true, "Opens at level 20"},
        {"synthesis at its level", E::Synthesis, 20, "{}", false, true, "CombineLayer"},
        {"training at level 1", E::Training, 1, "{}", false, true, "TrainingLayer"},
        {"evolution between the two levels", E::Evolution, 22, "{}", true, true, "Opens at level 25"},
        {"synthesis between the two levels", E::Synthesis, 22, "{}", false, true, "CombineLayer"},
        {"evolution at its level", E::Evolution, 25, "{}", false, true, "EvolutionLayer"},
        {"body art at level 1", E::BodyArt, 1, "{}", false, true, "BodyArtLayer"},
        {"body art switched off", E::BodyArt, 99, R"({"tishuxiulian": "off"})", true, false, ""},
        {"sage art one short", E::SageArt, 29, "{}", true, true, "Opens at level 30"},
        {"sage art at its level", E::SageArt, 30, "{}", false, true, "TrainingMagicLayer"},
        {"eight gates switched off", E::Gates, 99, R"({"bamendunjia": "off"})", true, false, ""},
        {"eight gates, another switch value", E::Gates, 35, R"({"bamendunjia": "on"})", false, true,
         "KTEightInnerGatesLayer"},
        {"eight gates, a switch of another entrance", E::Gates, 35, R"({"tishuxiulian": "off"})", false, true,
         "KTEightInnerGatesLayer"},
        {"cell one short", E::Cell, 39, "{}", true, true, "Opens at level 40"},
        {"cell at its level", E::Cell, 40, "{}", false, true, "CellStrengthLayer"},
        {"potential at its level", E::Potential, 45, "{}", false, true, "PotentialActivation"},
        {"potential switched off", E::Potential, 45, R"({"qianlijihuo": "off"})", true, false, ""},
        {"rebirth one short", E::Renewal, 49, "{}", true, true, "Opens at level 50"},
        {"rebirth at its level", E::Renewal, 50, "{}", false, true, "RenewalLayer"},
        {"rebirth switched off", E::Renewal, 50, R"({"chongsheng": "off"})", true, false, ""},
        {"the slot not yet open", E::Slot, 99, "{}", true, true, "Coming soon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value other than zero is planted first; otherwise the check for 0 after opening sage
        // art would pass even if nothing reset it.
        ReturnTrainingData::shared()->magicCardId = 9;
        TrainingEntranceLayer* screen = open(c.level, json(c.online));
        EXPECT_EQ(screen->covers[c.entrance] != nullptr, c.covered);
        TMButton* button = screen->buttons[c.entrance];
        // A null button ends the whole test here, before it is dereferenced, and the remaining
        // cases do not run.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isTouchEnabled(), c.live);
        // The later frames lie beyond the right edge until the strip moves.
        if (c.entrance >= E::Cell)
            screen->scrollView->setContentOffset(screen->scrollView->minContainerOffset(), false);
        // The tap is sent to dead buttons too, which is how the rows with an empty outcome show
        // that nothing happens.
        tapNode(button);
        stepFrames(2);
        const std::vector<std::string> shown = takeToasts();
        // The outcome text selects the check: rfind with position 0 matches only a prefix, so
        // "Opens at level 20" is a toast, whereas "CombineLayer" falls through to the name of the
        // screen on top.
        if (c.outcome.rfind("Opens", 0) == 0 || c.outcome == "Coming soon") {
            EXPECT_EQ(shown, std::vector<std::string>{c.outcome});
            EXPECT_EQ(topName(), "TrainingEntranceLayer");
        } else if (c.outcome.empty()) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(topName(), "TrainingEntranceLayer");
        } else {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(topName(), c.outcome);
        }
        if (c.entrance == E::SageArt && c.outcome == "TrainingMagicLayer") {
            EXPECT_EQ(ReturnTrainingData::shared()->magicCardId, 0) << "opens with no card chosen";
        }
        // All cases share one fixture, so the opened screen and the hub are both cleared here;
        // left on the stack, they would carry over into the next case.
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(TrainingHubTest, AMissingLevelOpensAtEveryLevelAndALevelReachedLaterPasses) {
    Json::Value config = readJson(fixturePath("training/localization_EN/static/config.json"));
    merge(config, readJson(fixturePath("cardgrowth/config.json")));
    // Removed after the merge, so the key is gone whichever of the two files supplied it. The
    // complete table is then installed in place of the one from SetUp, which does hold an
    // eightdoor level.
    config.removeMember("eightdoor");
    config["snakehome"]["openlevel"] = 40;
    Json::Value tip = readJson(fixturePath("training/localization_EN/static/tip.json"));
    tip["50115"] = "Opens at level @1";
    installStatic({{"config", config}, {"tip", tip}});
    TrainingEntranceLayer* screen = open(1);
    // At level 1 the gates have no level to wait for and get no cover, while the cell entrance
    // still needs 40.
    EXPECT_EQ(screen->covers[E::Gates], nullptr);
    EXPECT_NE(screen->covers[E::Cell], nullptr);
    // Reached while the hub is open: the press passes, the cover stays.
    doc()["level"] = 40;
    screen->scrollView->setContentOffset(screen->scrollView->minContainerOffset(), false);
    tapNode(screen->buttons[E::Cell]);
    stepFrames(2);
    EXPECT_EQ(topName(), "CellStrengthLayer");
    EXPECT_NE(screen->covers[E::Cell], nullptr);
}

TEST_F(TrainingHubTest, ArrowsShowWhereTheStripCanGo) {
    TrainingEntranceLayer* screen = open(99);
    EXPECT_EQ(arrows(screen), std::make_pair(false, true));
    // The tap goes to the named button inside the arrow node, not to the arrow itself.
    tapNode(findByName(screen->rightArrow, "rightArrowButton"));
    stepSeconds(0.7);
    // One press moves the strip two steps, which here is its whole range: the right arrow
    // disappears and the left one takes its place. The 0.7 seconds let the movement finish before
    // the exact comparison.
    EXPECT_FLOAT_EQ(stripX(screen), -2 * screen->stepLength);
    EXPECT_EQ(arrows(screen), std::make_pair(true, false));
    tapNode(findByName(screen->leftArrow, "leftArrowButton"));
    stepSeconds(0.7);
    EXPECT_FLOAT_EQ(stripX(screen), 0);
    EXPECT_EQ(arrows(screen), std::make_pair(false, true));
    // A hand drag that comes to rest between the ends.
    const engine::Vec2 mid(160, screen->scrollView->getViewSize().height / 2 + 150);
    // Sixty units to the left in six moves, short enough to stop before the right end; the two
    // seconds after it let the strip settle.
    drag(mid, mid - engine::Vec2(60, 0), 6);
    stepSeconds(2);
    EXPECT_LT(stripX(screen), 0);
    EXPECT_GT(stripX(screen), -2 * screen->stepLength);
    EXPECT_EQ(arrows(screen), std::make_pair(true, true));
}

TEST_F(TrainingHubTest, ADragStartingOnAnEntranceScrollsAndOpensNothing) {
    TrainingEntranceLayer* screen = open(99);
    // The drag starts in the middle of a live entrance, where a plain tap would open the training
    // screen. The strip has to take the gesture over: it moves by more than half of the 100 units
    // dragged, and the hub stays on top.
    const engine::Vec2 from = worldCenter(screen->buttons[E::Training]);
    drag(from, from - engine::Vec2(100, 0), 8);
    stepSeconds(2);
    EXPECT_LT(stripX(screen), -50);
    EXPECT_EQ(topName(), "TrainingEntranceLayer");
}

TEST_F(TrainingHubTest, TheHubTakesItsSheetsAndGivesThemBack) {
    TMResource* r = TMResource::shared();
    // Counts are compared with this starting value, not with zero, since something else may
    // already hold the sheet.
    const int before = r->getUseCount("TP/Training.plist");
    {
        // The reference keeps the screen alive through onClose(), and the inner scope drops it
        // before the count is read again.
        engine::RefPtr<TrainingEntranceLayer> screen(open(1));
        EXPECT_EQ(r->getUseCount("TP/Training.plist"), before + 1);
        screen->onClose();
        stepFrames(2);
    }
    EXPECT_EQ(r->getUseCount("TP/Training.plist"), before);
    // The hub is opened anew for each tag, after the sheets were given back, so the lookups also
    // show that it can be built again.
    for (int tag : {TrainingEntranceLayer::kSynthesisTag, TrainingEntranceLayer::kTrainingTag,
                    TrainingEntranceLayer::kEvolutionTag}) {
        TrainingEntranceLayer* hubScreen = open(1);
        EXPECT_NE(hubScreen->getChildByTagRecursively(tag), nullptr) << tag;
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

}  // namespace
}  // namespace kt::test
