// The gem workshop: its entries with their tutorial tags, the level locks of the forge
// and the equipment skills, the locked place, and the screens each entry opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemInlayView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemMenuView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemRecastView.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "tests/UI/ScreenUI/ScreenGem/GemTestKit.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

// Opens the gem workshop at a chosen player level, presses its entries by node name and looks at
// what ends up on the hub's screen stack. An entry either adds a screen on top of the menu or
// leaves the stack alone and shows a toast. The level is written to the player data before the
// menu is opened, because the lock planks are expected to match it. Tests that open several
// screens close each one first, so the menu is on top again for the next press.
class GemMenuTest : public GemTest {
protected:
    KTGemMenuView* open(int level) {
        doc()["level"] = level;
        gems()->openMenuView();
        stepFrames(3);
        return gems()->menuView();
    }
    // The function returns void because a fatal gtest assertion needs that. If the entry is
    // missing, only this helper is left and the calling test carries on.
    void press(KTGemMenuView* menu, const char* entry) {
        engine::Node* button = findByName(menu, entry);
        ASSERT_NE(button, nullptr) << entry;
        tapNode(button);
        stepFrames(3);
    }
    // Removes the last screen of the stack, whichever type it has, and does nothing to an empty
    // stack.
    void closeTop() {
        engine::Array* stack = hub->getScreenStack();
        if (stack->count() > 0) hub->removeScreenUIChild(dynamic_cast<engine::Layer*>(stack->lastObject()));
        stepFrames(2);
    }
    // The placeholder makes a missing toast show up as a readable mismatch and avoids calling
    // back() on an empty vector.
    std::string lastToast() const {
        const auto shown = toasts();
        return shown.empty() ? "<none>" : shown.back();
    }
};

TEST_F(GemMenuTest, EntriesCarryTheirTutorialTags) {
    KTGemMenuView* menu = open(40);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(topScreen<KTGemMenuView>(), menu);
    for (int tag :
         {KTGemMenuView::kCompositeTutorialTag, KTGemMenuView::kInlayTutorialTag, KTGemMenuView::kSkillTutorialTag}) {
        EXPECT_NE(findByTutorialTag(menu, tag), nullptr) << tag;
    }
    // At both levels no plank covers the forge or the skills; the sixth place is locked.
    EXPECT_EQ(findByName(menu, "forgeLock"), nullptr);
    EXPECT_EQ(findByName(menu, "skillLock"), nullptr);
    press(menu, "locked");
    EXPECT_EQ(lastToast(), "Not open yet");
}

TEST_F(GemMenuTest, LevelLocksOfForgeAndSkills) {
    // Level 20 passes the gem limit of 12 but is below both 25 for the forge and 30 for the
    // skills, so both planks show.
    KTGemMenuView* menu = open(20);
    EXPECT_NE(findByName(menu, "forgeLock"), nullptr);
    EXPECT_NE(findByName(menu, "skillLock"), nullptr);
    // The menu itself is already on the stack, so the count is compared with this value and not
    // with zero.
    const size_t before = hub->getScreenStack()->count();
    press(menu, "forge");
    EXPECT_EQ(lastToast(), "Reach level 25 first");
    press(menu, "skill");
    EXPECT_EQ(lastToast(), "Equipment skills at level 30");
    EXPECT_EQ(hub->getScreenStack()->count(), before) << "nothing opened";
}

TEST_F(GemMenuTest, OpenEntriesOpenTheirScreens) {
    KTGemMenuView* menu = open(40);
    press(menu, "forge");
    EquipEvolutionLayer* forge = topScreen<EquipEvolutionLayer>();
    ASSERT_NE(forge, nullptr);
    EXPECT_EQ(forge->selectedId, 0) << "opened for no piece";
    closeTop();
    // A leftover piece id is planted so that the 0 read after the press proves the entry cleared
    // it. The inlay and recast steps below do the same with the model's piece.
    ReturnEquipSkillData::shared()->currentItemId = 70;
    press(menu, "skill");
    EquipSkillLayer* skill = topScreen<EquipSkillLayer>();
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(ReturnEquipSkillData::shared()->currentItemId, 0) << "opened for no piece";
    closeTop();

    model().equipId = 70;
    press(menu, "inlay");
    ASSERT_NE(gems()->inlayView(), nullptr);
    EXPECT_EQ(topScreen<KTGemInlayView>(), gems()->inlayView());
    EXPECT_EQ(model().equipId, 0);
    closeTop();
    EXPECT_EQ(gems()->inlayView(), nullptr) << "closed by the stack, it is forgotten";

    model().equipId = 70;
    press(menu, "recast");
    ASSERT_NE(gems()->recastView(), nullptr);
    EXPECT_EQ(model().equipId, 0);
    closeTop();

    press(menu, "composite");
    EXPECT_NE(gems()->compositeView(), nullptr);
}

TEST_F(GemMenuTest, CompositeBelowTheGemLimitShowsTheControllersTip) {
    // The menu opens even at level 11; the limit of 12 is applied when an entry asks the
    // controller for its screen, hence one toast per press.
    KTGemMenuView* menu = open(11);
    press(menu, "composite");
    press(menu, "inlay");
    EXPECT_EQ(gems()->compositeView(), nullptr);
    EXPECT_EQ(gems()->inlayView(), nullptr);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Reach level 12 first", "Reach level 12 first"}));
}

TEST_F(GemMenuTest, BackClosesTheMenuAndTheControllerForgetsIt) {
    KTGemMenuView* menu = open(40);
    press(menu, "back");
    EXPECT_EQ(gems()->menuView(), nullptr);
    EXPECT_EQ(hub->getScreenStack()->count(), 0u);
}

}  // namespace
}  // namespace kt::test
