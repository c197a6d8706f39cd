// Opening the gem screens: the level gate, the selection it resets, one screen held at a
// time, a screen closed by its own means dropped; and the choices sent to each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemInlayView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemRecastView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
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
    engine::RefPtr<KTGemCompositeView> first(gems()->compositeView());  // held, so a new one cannot reuse its address
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(topScreen<KTGemCompositeView>(), first.get());

    // The fuse screen only switches the tab (whose build starts empty), and replaces the
    // screen held.
    m.luckyStoneCount = 2;
    gems()->openFuseView();
    stepFrames(2);
    EXPECT_EQ(m.mode, 1);
    EXPECT_EQ(m.luckyStoneCount, 0);
    EXPECT_NE(gems()->compositeView(), first.get());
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
    // The screen drew each choice: the fuse gems stand in the tab's slots, the money is current.
    EXPECT_TRUE(view->slotViews[0]->isSet());
    EXPECT_TRUE(view->slotViews[1]->isSet());
    EXPECT_EQ(textOf(view->goldLabel), "500");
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

TEST_F(GemOpenersTest, InlayChoicesSendTheActionTheSlotNeeds) {
    addPiece(70, {0, 1});
    addPiece(71, {2});
    addGem(7, 43101, 70, 0);
    addGem(8, 43102);
    addGem(9, 43201);
    // Without the inlay screen a choice sends nothing.
    SentFrames sent;
    gems()->selectGem(8);
    EXPECT_TRUE(sent.frames().empty());

    gems()->openInlayView(70);
    stepFrames(2);
    KTGemInlayView* inlay = gems()->inlayView();
    ASSERT_NE(inlay, nullptr);
    EXPECT_EQ(model().equipId, 70);
    gems()->selectEquip(70);
    model().slotIndex = 0;
    gems()->selectGem(8);  // slot 0 holds gem 7: replace
    model().slotIndex = 1;
    gems()->selectGem(9);  // slot 1 is empty: set
    ASSERT_EQ(sent.frames().size(), 2u);
    EXPECT_EQ(sent.frames()[0].code, "oi");
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(70).i32(0).i32(0).i32(8).bytes);
    EXPECT_EQ(sent.frames()[1].payload, Wire().i32(kUserId).i32(70).i32(1).i32(1).i32(9).bytes);
    reply("oi", 0);
    reply("oi", 0);
    EXPECT_EQ(placeOf(7), std::make_pair(-1, -1));
    EXPECT_EQ(placeOf(8), std::make_pair(70, 0));
    EXPECT_EQ(placeOf(9), std::make_pair(70, 1));
    // Each reply redrew the slots: both hold their new gems.
    EXPECT_EQ(inlay->slotViews[0]->getGemPicture() != nullptr, true);
    EXPECT_EQ(inlay->slotViews[1]->getGemPicture() != nullptr, true);
    EXPECT_EQ(inlay->slotViews[2]->getColor(), -1);

    // With the composite screen held too, a choice serves the composite.
    gems()->openCompositeView(0);
    stepFrames(2);
    sent.clear();
    gems()->selectGem(8);
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_EQ(model().compositeGems[0], 8);
    // A piece chosen goes to the inlay screen before the recast screen.
    gems()->openRecastView();
    stepFrames(2);
    gems()->selectEquip(71);
    EXPECT_FALSE(gems()->recastView()->slotViews[0]->isVisible());
    EXPECT_EQ(model().slotColors[0], 2);
}

TEST_F(GemOpenersTest, RecastScreenTakesItsPieceAndItsReply) {
    addPiece(70, {0, 1, 2});
    gems()->openRecastView();
    stepFrames(2);
    KTGemRecastView* recast = gems()->recastView();
    ASSERT_NE(recast, nullptr);
    gems()->selectEquip(70);
    EXPECT_EQ(std::vector<int>(model().slotColors, model().slotColors + 4), (std::vector<int>{0, 1, 2, -1}));
    gems()->sendRequestRecast(70, {0, 1, 0}, 3);
    reply("or", 0, Wire().i32(480).i32(3).i32(2).i32(1).i32(0));
    EXPECT_EQ(std::vector<int>(model().slotColors, model().slotColors + 4), (std::vector<int>{2, 1, 0, -1}));
    EXPECT_TRUE(recast->slotViews[2]->isVisible());
    EXPECT_EQ(recast->slotViews[2]->getColor(), 2);
    EXPECT_EQ(recast->state, KTGemRecastView::kReady);
}

}  // namespace
}  // namespace kt::test
