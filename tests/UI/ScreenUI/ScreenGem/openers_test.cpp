// Opening the composite screen: the level gate, the selection it resets, one screen held
// at a time, a screen closed by its own means dropped; and the choices sent to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "tests/UI/ScreenUI/ScreenGem/GemTestKit.h"

namespace kt::test {
namespace {

class GemOpenersTest : public GemTest {};

TEST_F(GemOpenersTest, BelowTheLevelLimitNothingOpens) {
    doc()["level"] = 11;
    gems()->openCompositeView(0);
    gems()->openFuseView();
    stepFrames(2);
    EXPECT_EQ(gems()->compositeView(), nullptr);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Reach level 12 first", "Reach level 12 first"}));
}

TEST_F(GemOpenersTest, OpeningWithAGemResetsTheSelection) {
    KTGemModel& m = model();
    m.compositeGems[1] = 9;
    m.probability = 40;
    m.goldCost = m.silverCost = m.luckyStoneCount = 3;
    m.mode = 2;
    gems()->openCompositeView(4);
    stepFrames(2);
    EXPECT_EQ(m.compositeGems[0], 4);
    EXPECT_EQ(m.compositeGems[1], 0);
    EXPECT_EQ(m.probability + m.goldCost + m.silverCost + m.luckyStoneCount + m.mode, 0);
    KTGemCompositeView* first = gems()->compositeView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(topScreen<KTGemCompositeView>(), first);

    // The fuse screen only switches the tab, and replaces the screen held.
    m.luckyStoneCount = 2;
    gems()->openFuseView();
    stepFrames(2);
    EXPECT_EQ(m.mode, 1);
    EXPECT_EQ(m.luckyStoneCount, 2);
    EXPECT_NE(gems()->compositeView(), first);
    EXPECT_EQ(hub->getScreenStack()->count(), 1u);

    // Closed by its own means, it is forgotten.
    hub->removeScreenUIChild(gems()->compositeView());
    EXPECT_EQ(gems()->compositeView(), nullptr);
}

TEST_F(GemOpenersTest, ChoicesReachTheCompositeScreen) {
    addGem(1, 43101);
    addGem(2, 43101);
    addGem(3, 43201);
    addGem(4, 43301);
    addGem(5, 43102);
    addGem(6, 43202);
    // Without the screen the choices change nothing.
    gems()->selectGem_fuseTwo(3, 0);
    gems()->selectGem_split(5);
    EXPECT_EQ(model().fuseTwoGems[0], 0);
    EXPECT_EQ(model().splitGemId, 0);

    gems()->openCompositeView(1);
    stepFrames(2);
    KTGemCompositeView* view = gems()->compositeView();
    ASSERT_NE(view, nullptr);
    model().compositeSlot = 1;
    model().batchCount = 1;
    gems()->selectGem(2);
    EXPECT_EQ(model().silverCost, 100);
    gems()->addLuckyStone();
    EXPECT_EQ(model().luckyStoneCount, 1);
    EXPECT_EQ(model().probability, 45);
    gems()->reduceLuckyStone();
    EXPECT_EQ(model().luckyStoneCount, 0);

    // Fuse two: blue and red make violet of the same level; its mix cost is the cost.
    gems()->selectGem_fuseTwo(6, 0);
    gems()->selectGem_fuseTwo(5, 1);
    EXPECT_EQ(model().fuseItemCost, 3);
    EXPECT_EQ(model().silverCost, 450);
    gems()->selectGem_split(5);
    EXPECT_EQ(model().goldCost, 8);
    EXPECT_EQ(model().batchCount, 1);
    gems()->updateGold();
    EXPECT_EQ(view->calls, (std::vector<std::string>{"updateSlot", "updateCost", "updateCost", "updateCost",
                                                     "updateFuseTwoSlot", "updateCost", "updateFuseTwoSlot",
                                                     "updateCost", "updateSplitSlot", "updateCost", "updateGold"}));
}

TEST_F(GemOpenersTest, QuickUnloadOfAnEmptyPieceSendsNothing) {
    addPiece(70, {0, 1});
    addGem(5, 43101, 71, 0);
    model().updateEquipGems(70);
    SentFrames sent;
    gems()->quickUnloadBtnDown();
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_EQ(toasts(), std::vector<std::string>{"No gem set in this piece"});
}

}  // namespace
}  // namespace kt::test
