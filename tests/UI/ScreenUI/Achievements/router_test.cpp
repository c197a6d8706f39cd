// The go-to router: each of its 22 targets against the hub and the real screens it opens
// (the screen stack's top, the hub's main screen, the popup stack's top, the requests sent
// and the village's message), the level gates, the body-art switch, and a cell's go button
// reaching it with the window closed first.
#include <gtest/gtest.h>

#include "Classes/UI/Openers/AchievementRouter.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementLayer.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Achievements/AchievementsTestKit.h"

namespace kt::test {
namespace {

// One row of the table: what must be true after goTo(value). "none" stands for an empty stack, and
// a campaignMode of -1 means the mode isn't checked.
struct Target {
    int value;
    std::string pushed;  // top of the screen stack after
    std::string main;    // the hub's main screen after ("" = unchanged)
    std::string popup;   // top of the popup stack after
    // The exact request codes in the order sent; an empty list demands that nothing was sent.
    std::vector<std::string> sent;
    int campaignMode = -1;
};
// googletest finds this function by its name and prints the target's value in failure messages
// instead of the struct's raw bytes.
void PrintTo(const Target& t, std::ostream* os) { *os << t.value; }

class RouterTable : public AchievementsTest, public ::testing::WithParamInterface<Target> {};

TEST_P(RouterTable, OpensItsTarget) {
    const Target& t = GetParam();
    // Read before the jump, because rows with an empty main are compared with the screen that was
    // there.
    const std::string mainBefore = mainName(hub);
    MessageLog village({kt::msg::kDailyTaskGoesToVillage});
    sent.clear();
    ASSERT_TRUE(kt::achievements::goTo(t.value));
    // Two frames give screens that open or animate on a later frame time to reach their stacks.
    stepFrames(2);
    EXPECT_EQ(topName(hub), t.pushed);
    EXPECT_EQ(mainName(hub), t.main.empty() ? mainBefore : t.main);
    EXPECT_EQ(popupName(hub), t.popup);
    EXPECT_EQ(sent.codes(), t.sent);
    // Target 11 leaves both stacks and the main screen as they are; its one visible effect is this
    // message, which no other target may post.
    EXPECT_EQ(village.ids.size(), t.value == 11 ? 1u : 0u);
    if (t.campaignMode >= 0) EXPECT_EQ(ReturnBaseData::instance()->heroTaskMode, t.campaignMode);
}

// The generated tests are named after the target's value, so a failing row can be told from its
// test name. Targets 1 and 2 open the same screen and differ in the campaign mode, 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    Targets, RouterTable,
    ::testing::Values(Target{1, "none", "KTTaskChapterLayer", "none", {}, 0},
                      Target{2, "none", "KTTaskChapterLayer", "none", {}, 1},
                      Target{3, "none", "MonsterLayer", "none", {}}, Target{4, "none", "", "none", {"fl"}},
                      Target{5, "none", "", "none", {"ai"}}, Target{6, "none", "", "GGKPopup", {}},
                      Target{7, "none", "", "KTLaMianPopup", {}}, Target{8, "KTBoxLayer", "", "none", {}},
                      Target{9, "RecruitingLayer", "", "none", {}}, Target{10, "BagLayer", "", "none", {}},
                      Target{11, "none", "", "none", {}}, Target{12, "none", "KeltoWarsLayer", "none", {}},
                      Target{13, "TrainingLayer", "", "none", {}}, Target{14, "BodyArtLayer", "", "none", {}},
                      Target{15, "none", "KTTaskChoiceWay", "none", {"cp"}}, Target{16, "CombineLayer", "", "none", {}},
                      Target{17, "EvolutionLayer", "", "none", {}}, Target{18, "BagLayer", "", "none", {}},
                      Target{19, "BagLayer", "", "none", {}}, Target{20, "none", "", "none", {"ze"}},
                      Target{21, "KTGemCompositeView", "", "none", {}},
                      Target{22, "none", "KTTaskChoiceWay", "none", {"3a"}}),
    [](const auto& info) { return std::to_string(info.param.value); });

using Router = AchievementsTest;

TEST_F(Router, TheTableHoldsEachTargetOnceInValueOrder) {
    const auto& targets = kt::achievements::goToTargets();
    ASSERT_EQ(targets.size(), 22u);
    // Index i must hold value i + 1, so a gap, a duplicate or a swapped pair fails here. The
    // values 0 and 23 lie just outside the range and are refused.
    for (size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i].value, static_cast<int>(i) + 1);
    EXPECT_FALSE(kt::achievements::goTo(0));
    EXPECT_FALSE(kt::achievements::goTo(23));
}

TEST_F(Router, GatedTargetsToastTheLevelTheyNeed) {
    // Level 10 is below the four gates, the lowest of which is 15. A refused jump opens no screen,
    // sends no request and shows a toast with the level.
    setLevel(10);
    const std::pair<int, int> gates[] = {{15, 25}, {16, 15}, {17, 18}, {22, 28}};
    for (const auto& [value, level] : gates) {
        sent.clear();
        kt::achievements::goTo(value);
        EXPECT_EQ(topName(hub), "none") << value;
        EXPECT_TRUE(sent.codes().empty()) << value;
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(toasts().back(), "Pets open at level " + std::to_string(level)) << value;
    }
}

// The online switch blocks target 14 on its own; the table above opens the same target without it.
TEST_F(Router, BodyArtSwitchedOffOnlineIsNotOpenYet) {
    online("tishuxiulian", "off");
    kt::achievements::goTo(14);
    EXPECT_EQ(topName(hub), "none");
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "Not Open Yet");
}

TEST_F(Router, ACellsGoButtonClosesTheWindowThenOpensItsTarget) {
    VillageMenu::shared()->achievementDown();
    stepFrames(2);
    auto* w = AchievementLayer::openWindow();
    ASSERT_NE(w, nullptr);
    // The window builds its cells from this reply, so the search for a cell has to come after it.
    dispatchReply("wa", 0, waReply({}, 0, {}));
    AchievementCell* noodles = nullptr;
    // Picks the cell by task id, not by position, so the order of the cells doesn't matter.
    for (AchievementCell* c : w->cells) noodles = c->taskId == 6 ? c : noodles;
    ASSERT_NE(noodles, nullptr);
    tapNode(noodles->goButton);
    stepFrames(2);
    EXPECT_EQ(AchievementLayer::openWindow(), nullptr);
    EXPECT_EQ(topName(hub), "none");
    // Task 6 leads to the popup of target 7: the task id and the go-to value are separate numbers.
    EXPECT_EQ(popupName(hub), "KTLaMianPopup");
}

}  // namespace
}  // namespace kt::test
