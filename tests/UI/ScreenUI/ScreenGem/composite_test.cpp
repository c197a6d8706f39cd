// The gem workshop screen: opening and tabs, the batch count and its hold on the stepped
// clock, the maximum and the button states, the gem displays and the result preview, the
// composite, fuse and split actions with their checks and alerts, and the fragment strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemExchangeItemView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/ScreenGem/GemTestKit.h"

namespace kt::test {
namespace {

// Adds the moves of a player at the workshop to the gem fixture. The tests read the screen's own
// members and the shared model side by side, because a tap changes the model first of all and the
// labels and buttons have to follow it.
class GemCompositeTest : public GemTest {
protected:
    // A gemId of 0 opens with empty slots. The view is fetched anew after two frames, so a test
    // that opens the screen again must take the returned pointer and drop the old one.
    KTGemCompositeView* open(int gemId = 0) {
        gems()->openCompositeView(gemId);
        stepFrames(2);
        return gems()->compositeView();
    }
    // Two free gems of the id in both composite slots, as the picker fills them.
    void fillComposite(int first, int second) {
        // selectGem takes only the gem; compositeSlot has to say beforehand which of the two slots
        // receives it.
        model().compositeSlot = 0;
        gems()->selectGem(first);
        model().compositeSlot = 1;
        gems()->selectGem(second);
    }
    // True only when the button is both grey and closed to touches. A null button or one with a
    // single sign gives false, so EXPECT_FALSE(grey(b)) proves less than that b works.
    static bool grey(const TMButton* b) { return b && b->isGrayScale() && !b->isTouchEnabled(); }
    void press(engine::Sprite* sprite) {
        // A sprite's position is given in its parent's space, so the parent does the conversion,
        // not the sprite.
        tap(sprite->getParent()->convertToWorldSpace(sprite->getPosition()));
        stepFrames(1);
    }
    static auto sentCodes(const SentFrames& sent, const std::string& code) {
        // The element type is taken from the frames themselves. The matches are copied, so they
        // stay valid after the log is cleared.
        std::vector<std::decay_t<decltype(sent.frames()[0])>> out;
        for (const auto& f : sent.frames())
            if (f.code == code) out.push_back(f);
        return out;
    }
};

TEST_F(GemCompositeTest, OpensOnTheGemItWasGivenOrEmptyFromTheMenu) {
    addGem(1, 43101);
    KTGemCompositeView* v = open(1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(topScreen<KTGemCompositeView>(), v);
    EXPECT_EQ(model().mode, 0);
    // The slots hold gem ids, here 1, and 0 means empty; the gem's index 43101 appears only in the
    // record and in requests for a kind of gem.
    EXPECT_EQ(model().compositeGems[0], 1);
    EXPECT_TRUE(v->slotViews[0]->isSet());
    EXPECT_FALSE(v->slotViews[1]->isSet());
    // A tab switch starts empty.
    v->fuseTwoBtnDown();
    v->compositeBtnDown();
    EXPECT_EQ(model().compositeGems[0], 0);
    EXPECT_FALSE(v->slotViews[0]->isSet());
    v = open(0);
    EXPECT_FALSE(v->slotViews[0]->isSet());
    EXPECT_TRUE(v->luckyStoneIcon->isVisible());
    EXPECT_FALSE(v->fuseItemIcon->isVisible());

    gems()->openFuseView();
    stepFrames(2);
    v = gems()->compositeView();
    // The mode numbers used throughout are 0 for composite, 1 for fuse two, 2 for fuse three and 3
    // for split.
    EXPECT_EQ(model().mode, 1);
    EXPECT_NE(findByName(v->tabLayer, "reset"), nullptr) << "the fuse-two tab";
    EXPECT_TRUE(v->fuseItemIcon->isVisible());
}

// Amounts below 100000 are written in full. From there on the thousands are cut, not rounded:
// 1234567 gives 1234K although 1235K would be nearer.
TEST_F(GemCompositeTest, MoneyFormat) {
    EXPECT_EQ(KTGemCompositeView::moneyFormat(99999), "99999");
    EXPECT_EQ(KTGemCompositeView::moneyFormat(100000), "100K");
    EXPECT_EQ(KTGemCompositeView::moneyFormat(1234567), "1234K");
    EXPECT_EQ(KTGemCompositeView::moneyFormat(0), "0");
}

// The maximum comes from the free gems of the chosen kinds, not only from the gems lying in the
// slots. The tabs share getMax, which picks its rule by the model's mode.
TEST_F(GemCompositeTest, TheMaximumOfEachTab) {
    for (int i = 1; i <= 5; ++i) addGem(i, 43101);
    for (int i = 11; i <= 3 + 10; ++i) addGem(i, 43201);
    addGem(20, 43301);
    addGem(21, 43301);
    addGem(30, 43402);
    addGem(31, 43402);
    addGem(32, 43402, 70, 0);  // set: not free
    KTGemCompositeView* v = open();
    // With empty slots the answer is 1, not 0, so the count has a valid value before anything is
    // chosen.
    EXPECT_EQ(v->getMax(), 1) << "incomplete";
    fillComposite(1, 2);
    EXPECT_EQ(v->getMax(), 2) << "five free gems make two composites";
    // Taken from the record with no refresh of the screen: getMax counts again when it is called.
    doc()["gemListJson"].removeMember("5");
    EXPECT_EQ(v->getMax(), 2) << "four make two too";

    // Only the model changes here, the composite tab stays on show; getMax needs the mode and the
    // ids and no widgets.
    model().mode = 1;
    model().fuseTwoGems[0] = 1;
    model().fuseTwoGems[1] = 11;
    // Four gems of 43101 are left against three of 43201, and a fuse takes one of each.
    EXPECT_EQ(v->getMax(), 3) << "the smaller free count";
    model().mode = 2;
    model().fuseThreeGems[0] = 1;
    model().fuseThreeGems[1] = 11;
    model().fuseThreeGems[2] = 20;
    // The free counts are now 4, 3 and 2, so the two gems of 43301 set the limit.
    EXPECT_EQ(v->getMax(), 2) << "the smallest";
    model().mode = 3;
    model().splitGemId = 30;
    // Three gems of 43402 exist, but gem 32 sits in piece 70 and does not count.
    EXPECT_EQ(v->getMax(), 2);
}

TEST_F(GemCompositeTest, AMaximumOfZeroGreysMaxAndTheAction) {
    addGem(1, 43101);
    addGem(2, 43101);
    addGem(3, 43101);
    KTGemCompositeView* v = open();
    fillComposite(1, 2);
    EXPECT_FALSE(grey(v->actionButton));
    // Both slots hold gems, but only one of them is still free.
    doc()["gemListJson"]["2"]["gem_pos"] = 0;
    // Only gem_pos changes while gem_itemid stays -1, so the position alone is enough to make a
    // gem count as set. One free gem is left, and one halved is 0.
    doc()["gemListJson"]["3"]["gem_pos"] = 0;
    // Writing the record does not reach the buttons; updateCost works their states out again.
    v->updateCost();
    EXPECT_EQ(v->getMax(), 0);
    EXPECT_TRUE(grey(v->actionButton));
    EXPECT_TRUE(grey(v->maxButton));
    SentFrames sent;
    // Called directly, past the grey button, so the handler's own guard is tested and not just the
    // missing touch.
    v->maxBtnDown();
    EXPECT_EQ(model().batchCount, 1) << "MAX never sets a count of 0";
    tapNode(v->actionButton);
    stepFrames(1);
    EXPECT_TRUE(sent.frames().empty());
}

TEST_F(GemCompositeTest, PlusAndMinusTapsAndHoldOnTheSteppedClock) {
    for (int i = 1; i <= 6; ++i) addGem(i, 43101);
    KTGemCompositeView* v = open();
    fillComposite(1, 2);
    // Six free gems at two a composite.
    ASSERT_EQ(v->getMax(), 3);
    ASSERT_TRUE(v->countEnabled);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        press(v->plusSprite);
        seen.push_back(model().batchCount);
    }
    // The third tap finds the count at its maximum of 3 and leaves it there.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(textOf(v->countLabel), "3");
    // The steps leave the result as it was made: the gem, its level, no ring of an empty one.
    const int result = v->resultGemIndex;
    ASSERT_NE(findByName(v->resultNode, "gem"), nullptr);
    EXPECT_NE(findByName(v->resultNode, "level"), nullptr);
    EXPECT_EQ(v->resultGemIndex, result);
    for (int i = 0; i < 3; ++i) press(v->minusSprite);
    EXPECT_EQ(model().batchCount, 1) << "minus at 1 stays";

    // Held: nothing before 0.6 s, then one step a frame up to the maximum.
    const engine::Vec2 plus = v->plusSprite->getParent()->convertToWorldSpace(v->plusSprite->getPosition());
    // The two waits add up to 0.65 s, just past the delay, so the first proves that nothing
    // happens early and the second that the repeat has begun.
    touchDown(plus);
    stepSeconds(0.5);
    EXPECT_EQ(model().batchCount, 1);
    stepSeconds(0.15);
    stepFrames(1);
    EXPECT_GE(model().batchCount, 2);
    // More frames than steps remain, which shows that the repeat also stops at the maximum.
    stepFrames(5);
    EXPECT_EQ(model().batchCount, 3);
    touchUp(plus);
    stepFrames(1);
    EXPECT_EQ(model().batchCount, 3) << "a release after holding is no extra tap";

    // Moving off the plus stops the repeat (twenty gems: a maximum of 10).
    for (int i = 7; i <= 20; ++i) addGem(i, 43101);
    // With the earlier six gems the count would already stand at its limit of 3, and a stop after
    // the move would prove nothing.
    model().batchCount = 1;
    touchDown(plus);
    stepSeconds(0.7);
    const int reached = model().batchCount;
    touchMove(plus + engine::Vec2(200, 0));
    stepFrames(5);
    EXPECT_EQ(model().batchCount, reached);
    // Letting go outside the button must not count as a tap either.
    touchUp(plus + engine::Vec2(200, 0));
    stepFrames(1);
    EXPECT_EQ(model().batchCount, reached);
}

// The screen is never told about the changed gems, so the right counts appear only if each plus
// works the maximum out from the record as it stands. A maximum remembered from the opening would
// let the count run on to 10.
TEST_F(GemCompositeTest, TheCountFollowsGemsTakenOrBroughtBetweenSteps) {
    for (int i = 1; i <= 20; ++i) addGem(i, 43101);
    KTGemCompositeView* v = open();
    fillComposite(1, 2);
    ASSERT_EQ(v->getMax(), 10);
    std::vector<int> seen;
    auto tapPlus = [&](int times) {
        for (int i = 0; i < times; ++i) {
            press(v->plusSprite);
            seen.push_back(model().batchCount);
        }
    };
    // The gems are changed through the record's editEntry instead of doc(), so the count is tested
    // against changes made to single entries.
    ReturnBaseData* record = ReturnBaseData::instance();
    tapPlus(1);
    // A reply sets twelve of the gems into a piece, entry by entry: eight free, four at most.
    for (int i = 9; i <= 20; ++i) record->baseDataJson.editEntry("gemListJson", std::to_string(i))["gem_pos"] = 0;
    tapPlus(4);
    // Another brings four free ones: six at most.
    for (int i = 21; i <= 24; ++i) {
        // Ids 21 to 24 are new, so the entry starts without the fields the count relies on and
        // they are filled in here.
        Json::Value& g = record->baseDataJson.editEntry("gemListJson", std::to_string(i));
        g["gem_id"] = i;
        g["gem_index"] = 43101;
        g["gem_level"] = 1;
        g["gem_itemid"] = -1;
        g["gem_pos"] = -1;
    }
    tapPlus(3);
    // The first tap gives 2. With a maximum of 4 the next four give 3, 4, 4, 4, and with a maximum
    // of 6 the last three give 5, 6, 6.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 4, 4, 5, 6, 6}));
    EXPECT_EQ(v->getMax(), 6);
}

// Stones are laid for a certain batch, three a composite at most, so a new count drops them to 0
// and the probability falls back with them.
TEST_F(GemCompositeTest, ACountChangeTakesEveryStoneBack) {
    for (int i = 1; i <= 6; ++i) addGem(i, 43101);
    addBagItem(900, KTGemModel::kLuckyStone, 9);
    KTGemCompositeView* v = open();
    fillComposite(1, 2);
    tapNode(v->luckyStonePlusButton);
    stepFrames(1);
    EXPECT_EQ(model().luckyStoneCount, 1);
    // One stone adds 10 to the bare 35.
    EXPECT_EQ(model().probability, 45);
    press(v->plusSprite);
    EXPECT_EQ(model().batchCount, 2);
    EXPECT_EQ(model().luckyStoneCount, 0);
    EXPECT_EQ(model().probability, 35);
    // Two composites at 100 silver each.
    EXPECT_EQ(textOf(v->silverCostLabel), "200");
}

TEST_F(GemCompositeTest, ButtonStates) {
    for (int i = 1; i <= 6; ++i) addGem(i, 43101);
    addBagItem(900, KTGemModel::kLuckyStone, 20);
    KTGemCompositeView* v = open();
    // One slot empty: every button of the tab grey, only the ring in the preview.
    model().compositeSlot = 0;
    gems()->selectGem(1);
    for (TMButton* b :
         {v->actionButton, v->goldCompositeButton, v->maxButton, v->luckyStonePlusButton, v->luckyStoneMinusButton})
        EXPECT_TRUE(grey(b));
    // The ring is drawn even with no result, so an empty preview still has one child.
    ASSERT_EQ(v->resultNode->getChildren().size(), 1u);
    EXPECT_EQ(v->resultNode->getChildren()[0]->getName(), "ring");

    model().compositeSlot = 1;
    gems()->selectGem(2);
    EXPECT_FALSE(grey(v->actionButton));
    EXPECT_FALSE(grey(v->luckyStonePlusButton));
    // Nothing to take back yet, as the stone count is 0.
    EXPECT_TRUE(grey(v->luckyStoneMinusButton));
    // Three stones a composite at most: with a batch of 2 the plus greys at 6.
    model().batchCount = 2;
    // One call lays a stone for each composite of the batch, so three calls at a batch of 2 give
    // 6.
    for (int i = 0; i < 3; ++i) gems()->addLuckyStone();
    EXPECT_EQ(model().luckyStoneCount, 6);
    EXPECT_TRUE(grey(v->luckyStonePlusButton));
    EXPECT_FALSE(grey(v->luckyStoneMinusButton));
    // No stones are laid now, so only the full probability can be what greys the plus.
    model().luckyStoneCount = 0;
    model().probability = 100;
    v->updateButtonState();
    EXPECT_TRUE(grey(v->luckyStonePlusButton)) << "a certain composite takes no stones";
}

// The split tab has no silver or probability label, and both pointers are null there. updateCost
// serves all tabs, so it has to pass over them.
TEST_F(GemCompositeTest, TheSplitRefreshShowsGoldTimesCountOnly) {
    addGem(30, 43402);
    addGem(31, 43402);
    KTGemCompositeView* v = open();
    v->splitBtnDown();
    gems()->selectGem_split(30);
    model().batchCount = 2;
    v->updateCost();
    // Two splits at 20 gold each.
    EXPECT_EQ(textOf(v->goldCostLabel), "40");
    EXPECT_EQ(v->silverCostLabel, nullptr);
    EXPECT_EQ(v->probabilityLabel, nullptr);
}

TEST_F(GemCompositeTest, SlotBadgesAndTheCompositePreview) {
    addGem(1, 43203);  // atk 30, def 20
    addGem(2, 43203);
    KTGemCompositeView* v = open();
    fillComposite(1, 2);
    KTGemSlotView* slot = v->slotViews[0];
    const float h = slot->getContentSize().height;
    std::vector<float> ys;
    for (engine::Node* c : slot->getChildren())
        if (c->getName() == "valueBadge") ys.push_back(c->getPositionY());
    // The slot's origin is its middle, so -h / 2 is its lower edge. The first value hangs 7 below
    // it and the second 14 further down, one badge for each value the gem has.
    EXPECT_EQ(ys, (std::vector<float>{-h / 2 - 7, -h / 2 - 21}));
    // Two gems of a kind give the same kind one level up: 43203 becomes 43204.
    EXPECT_EQ(v->resultGemIndex, 43204);
    EXPECT_NE(findByName(v->resultNode, "gem"), nullptr);

    // At the highest level: no preview, the previous result kept.
    addGem(3, 43109);
    addGem(4, 43109);
    // The slots are written directly, so the preview has to be asked for by hand.
    model().compositeGems[0] = 3;
    model().compositeGems[1] = 4;
    v->showCompleteGem(false);
    // An old resultGemIndex therefore does not prove that there is a result; the empty preview
    // does.
    EXPECT_EQ(v->resultGemIndex, 43204);
    EXPECT_TRUE(v->resultNode->getChildren().empty());
}

TEST_F(GemCompositeTest, FusePreviewsAndRequests) {
    addGem(1, 43102);
    addGem(2, 43202);
    addGem(3, 43203);
    addGem(4, 43103);
    addGem(5, 43302);
    addBagItem(901, KTGemModel::kFusionItem, 5);
    doc()["silver"] = 90000;
    KTGemCompositeView* v = open();
    v->fuseTwoBtnDown();
    // Unlike selectGem, the fuse selections are handed their slot, 0 or 1, as an argument.
    gems()->selectGem_fuseTwo(1, 0);
    gems()->selectGem_fuseTwo(2, 1);
    EXPECT_EQ(v->resultGemIndex, 43402);
    SentFrames sent;
    tapNode(v->actionButton);
    stepFrames(1);
    ASSERT_EQ(sentCodes(sent, "oe").size(), 1u);
    // The request names the gem to be made, 43402, and the batch; the two gems in the slots are
    // not sent.
    EXPECT_EQ(sentCodes(sent, "oe")[0].payload, Wire().i32(kUserId).i32(43402).i32(1).bytes);

    // Red and blue of level 3 make colour 3 of level 3.
    gems()->selectGem_fuseTwo(4, 0);
    gems()->selectGem_fuseTwo(3, 1);
    EXPECT_EQ(v->resultGemIndex, 43403);

    // Fusion items for the whole batch: cost 3 (43402's), batch 2 needs 6 of the 5.
    gems()->selectGem_fuseTwo(1, 0);
    gems()->selectGem_fuseTwo(2, 1);
    // Two items a fuse times a batch of 3 makes 6, one more than the bag holds.
    model().fuseItemCost = 2;
    model().batchCount = 3;
    sent.clear();
    v->onFuseTwoBtnDown();
    stepFrames(1);
    MyAlertView* alert = openAlert("fuseTwo");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getMessages(), std::vector<std::string>{"Not enough Fusion Dust"});
    pressAlert(alert, false);
    EXPECT_TRUE(sent.frames().empty()) << "cancel changes nothing";
    // Exactly the 6 needed is enough.
    doc()["propsListJson"]["901"]["props_count"] = 6;
    v->onFuseTwoBtnDown();
    EXPECT_EQ(sentCodes(sent, "oe").size(), 1u);
    // No reply comes in this test, so the wait started by the request is closed by hand before the
    // next tap.
    WaitForNetwork::closeAllNetwork();

    // The reset rebuilds the tab empty and keeps it.
    tapNode(findByName(v->tabLayer, "reset"));
    stepFrames(1);
    EXPECT_EQ(model().mode, 1);
    EXPECT_EQ(model().fuseTwoGems[0], 0);
    EXPECT_EQ(model().batchCount, 1);
    // The slot picture has to be empty as well as the model, since the tab is built again.
    EXPECT_FALSE(v->slotViews[0]->isSet());

    // Fuse three of level 2 asks for the prism gem of level 2.
    v->fuseThreeBtnDown();
    gems()->selectGem_fuseThree(1, 0);
    gems()->selectGem_fuseThree(2, 1);
    EXPECT_TRUE(grey(v->actionButton)) << "two of three slots";
    gems()->selectGem_fuseThree(5, 2);
    // The three basic gems 43102, 43202 and 43302 together give 43702.
    EXPECT_EQ(v->resultGemIndex, 43702);
}

// The star rating of the gems decides whether an alert stands between the tap and the request. The
// silver and the gold button share the code "od" and differ in its last field.
TEST_F(GemCompositeTest, CompositeAsksFirstAboveThreeStars) {
    for (int i = 1; i <= 4; ++i) addGem(i, 43103);    // 3 stars
    for (int i = 11; i <= 14; ++i) addGem(i, 43104);  // 4 stars
    addBagItem(900, KTGemModel::kLuckyStone, 20);
    KTGemCompositeView* v = open();
    fillComposite(1, 2);
    SentFrames sent;
    tapNode(v->actionButton);
    stepFrames(1);
    ASSERT_EQ(sentCodes(sent, "od").size(), 1u) << "3 stars: at once";
    // After the user id come the gem to be made, the batch, the stones and the gold flag, here 1,
    // 0 and 0 for a single composite paid in silver.
    EXPECT_EQ(sentCodes(sent, "od")[0].payload, Wire().i32(kUserId).i32(43104).i32(1).i32(0).i32(0).bytes);
    WaitForNetwork::closeAllNetwork();

    fillComposite(11, 12);
    // Level 4 lies past the fixture's composite table: its prices are given here.
    model().silverCost = 400;
    model().goldCost = 15;
    v->updateCost();
    sent.clear();
    tapNode(v->actionButton);
    stepFrames(1);
    EXPECT_TRUE(sent.frames().empty());
    // pressAlert also proves that the alert opened, because it fails on the null openAlert gives
    // otherwise.
    pressAlert(openAlert("composite"), false);
    EXPECT_TRUE(sent.frames().empty()) << "cancel sends nothing";
    // Batch 2, 6 stones: 3 a composite; gold, confirmed.
    model().batchCount = 2;
    // Batch 2 has to be set before the stones, since each call lays as many stones as the batch
    // has composites.
    for (int i = 0; i < 3; ++i) gems()->addLuckyStone();
    ASSERT_EQ(model().luckyStoneCount, 6);
    model().goldCost = 15;  // the stones worked the prices out again from the table
    v->updateCost();
    tapNode(v->goldCompositeButton);
    stepFrames(1);
    pressAlert(openAlert("composite"), true);
    ASSERT_EQ(sentCodes(sent, "od").size(), 1u);
    // The 6 stones go out as 3, the number for one composite and not for the whole batch.
    EXPECT_EQ(sentCodes(sent, "od")[0].payload, Wire().i32(kUserId).i32(43105).i32(2).i32(3).i32(1).bytes);
}

TEST_F(GemCompositeTest, TooFewStonesOfferTheShop) {
    for (int i = 1; i <= 6; ++i) addGem(i, 43101);
    addBagItem(900, KTGemModel::kLuckyStone, 3);
    KTGemCompositeView* v = open();
    fillComposite(1, 2);
    model().batchCount = 2;
    // At a batch of 2 a single call lays two stones; a second would need four, one more than the
    // three owned.
    gems()->addLuckyStone();
    ASSERT_EQ(model().luckyStoneCount, 2);
    SentFrames sent;
    v->onAddButtonDown();
    stepFrames(1);
    MyAlertView* alert = openAlert("title");
    ASSERT_NE(alert, nullptr) << "3 owned < 2 + 2";
    pressAlert(alert, true);
    ASSERT_EQ(sent.frames().size(), 1u);
    // Confirming sends one request and lays no stone.
    EXPECT_EQ(sent.frames()[0].code, "xl");
    doc()["propsListJson"]["900"]["props_count"] = 4;
    v->onAddButtonDown();
    // Four owned is exactly 2 + 2, so the same press now goes through.
    EXPECT_EQ(model().luckyStoneCount, 4);
}

TEST_F(GemCompositeTest, ShortMoneyOpensTheNotEnoughPopupAndSendsNothing) {
    addGem(30, 43402);
    addGem(31, 43402);
    addGem(32, 43402);
    doc()["gold"] = 59;
    KTGemCompositeView* v = open();
    v->splitBtnDown();
    gems()->selectGem_split(30);
    // The price is fixed by hand, so the sum below rests on 20 gold and not on the table.
    model().goldCost = 20;
    v->maxBtnDown();
    EXPECT_EQ(model().batchCount, 3);
    SentFrames sent;
    v->onSplitBtnClick();
    // The whole batch is checked against the purse, not a single split, which 59 gold would cover.
    EXPECT_TRUE(sent.frames().empty()) << "3 x 20 gold asked, 59 owned";
    EXPECT_NE(NotEnoughLayer::existing(), nullptr);
    // Exactly the price is enough.
    doc()["gold"] = 60;
    v->onSplitBtnClick();
    ASSERT_EQ(sent.frames().size(), 1u);
    // A split names the kind, 43402, and a count, so the gem id 30 from the slot does not appear.
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(43402).i32(3).bytes);
}

TEST_F(GemCompositeTest, SplitShowsItsPiecesAndASuccessEmptiesTheTab) {
    addGem(30, 43702);
    addGem(31, 43502);  // "y" 12.5
    KTGemCompositeView* v = open();
    v->splitBtnDown();
    gems()->selectGem_split(30);
    int filled = 0;
    for (engine::Node* f : v->splitResultFrames) filled += findByName(f, "gem") ? 1 : 0;
    // A frame counts as filled when it holds a node named "gem"; the prism gem fills three of
    // them.
    EXPECT_EQ(filled, 3);
    gems()->selectGem_split(31);
    filled = 0;
    for (engine::Node* f : v->splitResultFrames) filled += findByName(f, "gem") ? 1 : 0;
    EXPECT_EQ(filled, 2) << "a two-colour gem";
    EXPECT_NE(findByText(v->splitSlotNode, "12"), nullptr) << "whole values in the split slot";
    EXPECT_EQ(findByText(v->splitSlotNode, "12.5"), nullptr);
    // The half is dropped only in the split slot; the badge maker itself still writes 12.5.
    EXPECT_NE(findByText(KTGemCompositeView::getValueSprite(3, 12.5f), "12.5"), nullptr);

    // The reply opens with the gold left, 400, names the split gem 31 and then brings two new
    // gems, 43202 and 43302, matching the two colours shown before.
    reply("of", 0, Wire().i32(400).i32(1).i32(31).i32(2).i32(0).i32(40).i32(43202).i32(0).i32(41).i32(43302));
    EXPECT_EQ(model().splitGemId, 0);
    EXPECT_EQ(model().batchCount, 1);
    EXPECT_EQ(textOf(v->goldCostLabel), "0");
    EXPECT_TRUE(grey(v->splitButton));
    // The record no longer holds gem 31, so a picture left in the slot would offer a gem that is
    // gone.
    EXPECT_EQ(findByName(v->splitSlotNode, "gem"), nullptr);
    EXPECT_EQ(textOf(v->goldLabel), "400");
}

TEST_F(GemCompositeTest, AfterACompositeTheTabStartsAgain) {
    for (int i = 1; i <= 4; ++i) addGem(i, 43101);
    KTGemCompositeView* v = open();
    fillComposite(1, 2);
    // Raises the count to 2, so the 1 expected below must come from the restart and not from a
    // count that never moved.
    press(v->plusSprite);
    // The first field is the silver left, which the label shows at the end, and the last is the
    // new gem's index, 43102.
    reply("od", 0, Wire().i32(8000).i32(480).i32(0).i32(0).i32(2).i32(1).i32(2).i32(1).i32(0).i32(50).i32(43102));
    EXPECT_FALSE(v->slotViews[0]->isSet());
    EXPECT_FALSE(v->slotViews[1]->isSet());
    EXPECT_EQ(textOf(v->countLabel), "1");
    EXPECT_EQ(textOf(v->silverCostLabel), "0");
    EXPECT_TRUE(grey(v->actionButton));
    EXPECT_EQ(textOf(v->silverLabel), "8000");
}

TEST_F(GemCompositeTest, AShopPurchaseRefreshesStockAndPrices) {
    KTGemCompositeView* v = open();
    // Added after the screen has opened, so the stock label learns of the 7 stones only through
    // the message.
    addBagItem(900, KTGemModel::kLuckyStone, 7);
    TMMessageManager::shared()->postMessage(kt::msg::kShopGoodBought);
    stepFrames(1);
    EXPECT_EQ(textOf(v->luckyStoneStockLabel), "7");
    doc()["gold"] = 123456;
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    stepFrames(1);
    // 123456 is past the limit for full figures and is cut to thousands.
    EXPECT_EQ(textOf(v->goldLabel), "123K");
}

TEST_F(GemCompositeTest, AnItemUsedRefreshesTheGoldItselfNotOnlyThroughTheMoneyMessage) {
    KTGemCompositeView* v = open();
    // A small amount, far from the one in the reply, so a label that was not refreshed cannot pass
    // by chance.
    doc()["gold"] = 10;
    // Deaf to the money message: what refreshes the gold now is the item use itself.
    TMMessageManager::shared()->unregisterObserver(kt::msg::kPlayerValuesChanged, v,
                                                   &KTGemCompositeView::onMoneyChanged);
    // The item and count, energy, stamina, the day's recovery items, silver, gold, the
    // recovery time, four empty lists and the no-experience time.
    reply("ie", 0,
          Wire().i32(0).i32(0).i32(5).i32(6).i32(0).i32(0).i32(700).i32(654321).i32(0).i32(0).i32(0).i32(0).i32(0).i32(
              0));
    // The record is checked before the labels, which separates a reply that was not taken in from
    // a screen that did not follow.
    EXPECT_EQ(doc()["gold"].asInt(), 654321);
    EXPECT_EQ(textOf(v->goldLabel), "654K");
    EXPECT_EQ(textOf(v->silverLabel), "700");
}

TEST_F(GemCompositeTest, AMissingGemRecordShowsNoBadgeAndSendsNothing) {
    addGem(1, 43108);  // no record in the static data
    addGem(2, 43108);
    KTGemCompositeView* v = open();
    fillComposite(1, 2);
    int badges = 0;
    for (engine::Node* c : v->slotViews[0]->getChildren()) badges += c->getName() == "valueBadge" ? 1 : 0;
    EXPECT_EQ(badges, 0);
    // A price of 0 must not read as free: both slots are filled and the player has silver, yet the
    // action stays closed.
    EXPECT_EQ(model().silverCost, 0) << "a level outside the table costs nothing and";
    EXPECT_TRUE(grey(v->actionButton)) << "leaves the action grey";
    SentFrames sent;
    // The handlers are called directly as well, so a missing record is refused by them and not
    // only by the grey button.
    v->onCompositeButtonDown();
    v->onGoldCompositeButtonDown();
    tapNode(v->actionButton);
    stepFrames(1);
    EXPECT_TRUE(sent.frames().empty());
}

// ---- the fragment strip --------------------------------------------------------------------

class GemExchangeTest : public GemCompositeTest {
protected:
    // Takes pairs of gem index and price. The tests call it before open(), so the offers are in
    // the model when the screen builds its strip.
    void offers(std::vector<std::pair<int, int>> rows) {
        KTGemModel::ExchangeList list;
        for (const auto& [index, price] : rows) {
            auto e = engine::adopt(new ExchangeGem());
            e->gemIndex = index;
            e->price = price;
            list.push_back(e);
        }
        model().setExchangeItems(list);
    }
    // Needs both signs, colour and touch, so a false answer means that at least one of them is
    // off.
    static bool live(const KTGemExchangeItemView* o) {
        return !o->button->isGrayScale() && o->button->isTouchEnabled();
    }
};

TEST_F(GemExchangeTest, OffersStandInARowAndTheirButtonsFollowTheFragments) {
    offers({{43101, 5}, {43201, 10}, {43301, 20}, {43102, 30}, {43202, 40}, {43302, 50}, {43103, 60}, {43203, 70}});
    // One below the sixth price: offers up to 40 can be paid, those from 50 cannot.
    doc()["gemFragmenst"] = 49;
    KTGemCompositeView* v = open();
    ASSERT_EQ(v->exchangeItemViews.size(), 8u);
    // The offers are 78 apart starting at 35, so the eighth stands at 581.
    for (size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(v->exchangeItemViews[i]->getPositionX(), 35 + 78.f * i);
    KTGemExchangeItemView* cheap = v->exchangeItemViews[0].get();
    EXPECT_TRUE(live(cheap));
    EXPECT_FALSE(live(v->exchangeItemViews[7].get()));
    EXPECT_EQ(textOf(cheap->priceLabel), "5 fragments");
    EXPECT_FALSE(v->tenfoldTick->isVisible());

    tapNode(findByName(v, "tenfold"));
    stepFrames(1);
    EXPECT_EQ(model().tenfoldExchange, 1);
    EXPECT_TRUE(v->tenfoldTick->isVisible());
    // The toggle multiplies the price on show as well as the price checked, so the 49 fragments
    // that paid for one no longer pay for ten.
    EXPECT_EQ(textOf(cheap->priceLabel), "50 fragments");
    EXPECT_FALSE(live(cheap)) << "49 fragments buy no ten at 5";
    tapNode(findByName(v, "tenfold"));
    stepFrames(1);
    EXPECT_EQ(model().tenfoldExchange, 0);
    EXPECT_FALSE(v->tenfoldTick->isVisible());
    EXPECT_EQ(textOf(cheap->priceLabel), "5 fragments");
    // Back at a single exchange the same offer must come alive again without any change in the
    // fragments.
    EXPECT_TRUE(live(cheap));
}

TEST_F(GemExchangeTest, ExchangesCheckTheFragmentsAndShowWhatTheyAskedFor) {
    offers({{43101, 10}});
    // Enough for one at 10 but not for ten, which cost 100.
    doc()["gemFragmenst"] = 95;
    KTGemCompositeView* v = open();
    KTGemExchangeItemView* offer = v->exchangeItemViews[0].get();
    SentFrames sent;
    v->exchangeItem(offer);
    ASSERT_EQ(sent.frames().size(), 1u);
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(43101).i32(1).bytes);
    WaitForNetwork::closeAllNetwork();
    // Switches to ten at a time; the refusal that follows is told by a toast and no request
    // leaves.
    v->shilianjiaBtnDown();
    sent.clear();
    v->exchangeItem(offer);
    EXPECT_TRUE(sent.frames().empty());
    // Comparing the whole list also proves that the earlier, successful exchange showed no toast
    // that is still up.
    EXPECT_EQ(toasts(), std::vector<std::string>{"Not enough fragments for that"});

    // Ten bought: the display shows ten of the gem, the offer turns grey at 5 left.
    doc()["gemFragmenst"] = 105;
    v->exchangeItem(offer);
    ASSERT_EQ(sent.frames().size(), 1u);
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(43101).i32(10).bytes);
    v->shilianjiaBtnDown();  // the toggle moved before the reply: the display keeps ten
    Wire body;
    // The fragments left come first, 5 of the 105, and after the second field follow ten pairs of
    // gem id and index.
    body.i32(5).i32(20);
    for (int i = 0; i < 10; ++i) body.i32(100 + i).i32(43101);
    reply("ob", 0, body);
    EXPECT_EQ(textOf(v->fragmentLabel), "5");
    // The toggle is off again by now, so even one gem at 10 is more than the 5 fragments left.
    EXPECT_FALSE(live(offer));
    std::vector<KTRewardLayer*> shown;
    for (engine::Object* o : *hub->getPopupStack())
        if (auto* r = dynamic_cast<KTRewardLayer*>(o)) shown.push_back(r);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0]->getRewards().size(), 1u);
    // The ten equal gems are gathered into one reward with a count of 10, not listed one by one.
    EXPECT_EQ(shown[0]->getRewards()[0].count, 10);
    EXPECT_EQ(shown[0]->getRewards()[0].id, 43101);
}

TEST_F(GemExchangeTest, TooManyCardsOfferTheBag) {
    offers({{43101, 10}});
    // Enough fragments for one exchange, so only the full bag can stop it.
    doc()["gemFragmenst"] = 95;
    KTGemCompositeView* v = open();
    // Pieces are added until the static data itself reports too many, so the limit is not repeated
    // here. The cap of 60 ends the loop if that never happens, and the ASSERT below then fails the
    // test.
    for (int i = 0; i < 60 && !KTStatic::shared()->tooManyCards(); ++i) addPiece(80 + i, {0});
    ASSERT_TRUE(KTStatic::shared()->tooManyCards());
    SentFrames sent;
    v->exchangeItem(v->exchangeItemViews[0].get());
    MyAlertView* alert = openAlert("toomanycards");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getMessages(), std::vector<std::string>{"Too many cards. Make room in the bag first."});
    EXPECT_TRUE(sent.frames().empty());
    pressAlert(alert, true);
    BagLayer* bag = topScreen<BagLayer>();
    ASSERT_NE(bag, nullptr);
    // The bag has to open on its gem tab, not just on any tab.
    EXPECT_EQ(bag->currentTab, BagLayer::kTabGems);
}

}  // namespace
}  // namespace kt::test
