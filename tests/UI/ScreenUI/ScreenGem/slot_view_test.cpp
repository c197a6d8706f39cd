// The gem slot view: its pictures for each colour, a gem set and replaced, the lock and
// the empty-for-thing covers, and taps through the touch dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "engine/Sprite.h"
#include "framework/platform/TMResource.h"
#include "tests/UI/ScreenUI/ScreenGem/GemTestKit.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

// Records the slots that report a tap, as the callback target of the slot views under test. The
// fixture's place() puts a slot on the root with this target, and looks() turns its child sprites
// into picture and depth strings that can be compared. Most tests change a slot through its own
// methods and then compare pictures or child counts, while the tap tests read the recorded list. A
// slot must leave the root before the recorder goes, which the tear-down sees to.
struct Taps : engine::Object {
    std::vector<KTGemSlotView*> slots;
    // A sender that is no slot is recorded as null, so it still counts as a tap but fails the
    // comparison with the slot.
    void on(engine::Object* sender) { slots.push_back(dynamic_cast<KTGemSlotView*>(sender)); }
};

class GemSlotViewTest : public GemTest {
protected:
    KTGemSlotView* place(int color) {
        KTGemSlotView* slot = KTGemSlotView::create();
        slot->initSlot(color);
        slot->setPosition(200, 200);
        slot->setCallback(taps.get(), engine::selector(&Taps::on));
        root->addChild(slot, 50);
        // Runs one frame, which the marker test counts as the first of its fade.
        stepFrames(1);
        return slot;
    }
    // The pictures of the slot's direct children with their depth, in drawing order.
    static std::vector<std::string> looks(KTGemSlotView* slot) {
        std::vector<std::string> out;
        for (engine::Node* c : slot->getChildren()) {
            // Children that are no sprites, such as labels, and sprites without a picture name are
            // left out, so the list can be shorter than the child list.
            if (auto* s = dynamic_cast<engine::Sprite*>(c); s && !s->getPictureName().empty())
                out.push_back(s->getPictureName() + "@" + std::to_string(c->getZOrder()));
        }
        return out;
    }
    void TearDown() override {
        for (KTGemSlotView* s : onRoot<KTGemSlotView>()) s->removeFromParent();
        GemTest::TearDown();
    }
    engine::RefPtr<Taps> taps = engine::adopt(new Taps());
};

TEST_F(GemSlotViewTest, EachColourHasItsPictures) {
    struct Case {
        int color;
        std::vector<std::string> looks;
    };
    const std::vector<Case> cases = {
        {-1, {"bs_huixiangqiankuang.png@0"}},
        {0, {"bs_baoshixiangqianhoudedi.png@0", "bs_kong02.png@2", "bs_hongxiangqiankuangdakai.png@3"}},
        {1, {"bs_baoshixiangqianhoudedi.png@0", "bs_kong01.png@2", "bs_lanxiangqiankuangdakai.png@3"}},
        {2, {"bs_baoshixiangqianhoudedi.png@0", "bs_kong03.png@2", "bs_huangxiangqiankuangdakai.png@3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        KTGemSlotView* slot = place(c.color);
        EXPECT_EQ(looks(slot), c.looks);
        // Only a real colour has the tagged base; the -1 slot is a bare frame.
        EXPECT_EQ(findByTutorialTag(slot, KTGemSlotView::kBaseTutorialTag) != nullptr, c.color != -1);
        slot->removeFromParent();
    }
}

TEST_F(GemSlotViewTest, TheMarkerFadesInAndTurns) {
    KTGemSlotView* slot = place(1);
    engine::Sprite* marker = slot->getMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_LT(marker->getOpacity(), 10) << "one frame into its fade";
    stepFrames(60);  // one second
    EXPECT_EQ(marker->getOpacity(), 255);
    // A quarter turn a second is 1.5 degrees a frame. With the frame from place() that makes 61
    // frames or 91.5 degrees here and 181 frames or 271.5 below, both within the tolerance of 3.
    EXPECT_NEAR(marker->getRotation(), 90, 3);
    stepFrames(120);
    EXPECT_NEAR(marker->getRotation(), 270, 3);
}

TEST_F(GemSlotViewTest, ASetGemReplacesTheOpenLookAndAnotherReplacesIt) {
    KTGemSlotView* slot = place(0);
    slot->setImage(43102);
    // Set twice without a reset between, so leftovers of the first gem would show up as extra
    // pictures or a second level text.
    slot->setImage(43103);
    EXPECT_TRUE(slot->isSet());
    EXPECT_EQ(slot->getMarker(), nullptr);
    EXPECT_EQ(looks(slot), (std::vector<std::string>{"bs_baoshixiangqianhoudedi.png@0", "43103_small.png@2",
                                                     "bs_hongxiangqiankuang.png@3", "common_icon_lv.png@4"}));
    ASSERT_NE(slot->getLevelLabel(), nullptr);
    EXPECT_EQ(slot->getLevelLabel()->getString(), "3");
    EXPECT_EQ(findAllByText(slot, "2").size(), 0u) << "the first gem's level is gone";
}

TEST_F(GemSlotViewTest, LocksAndCovers) {
    KTGemSlotView* slot = place(2);
    // The child count of the open slot is the baseline that unlocking and redrawing must return
    // to.
    const size_t open = slot->getChildren().size();
    slot->lock();
    slot->lock();
    EXPECT_TRUE(slot->isLock());
    // Three children for two calls: a second lock adds nothing, or a single unlock would leave
    // parts behind.
    EXPECT_EQ(slot->getChildren().size(), open + 3) << "mask, chain and lock icon once";
    slot->emptyForThing();
    EXPECT_EQ(findByPicture(slot, "bs_xiangqianzi.png"), nullptr) << "a covered slot takes no second cover";
    slot->unlock();
    slot->unlock();
    EXPECT_FALSE(slot->isLock());
    EXPECT_EQ(slot->getChildren().size(), open);
    slot->emptyForThing();
    EXPECT_NE(findByPicture(slot, "bs_xiangqianzi.png"), nullptr);
    // The exclusion works the other way round too: a slot covered by emptyForThing takes no chain.
    slot->lock();
    EXPECT_EQ(findByPicture(slot, "bs_suolian.png"), nullptr);
    // Drawn again, the slot is open and uncovered.
    slot->initSlot(2);
    EXPECT_FALSE(slot->isLock());
    EXPECT_EQ(slot->getChildren().size(), open);
}

TEST_F(GemSlotViewTest, NoSlotIgnoresEverything) {
    KTGemSlotView* slot = place(-1);
    slot->setImage(43101);
    slot->lock();
    slot->emptyForThing();
    EXPECT_FALSE(slot->isSet());
    EXPECT_FALSE(slot->isLock());
    EXPECT_EQ(looks(slot), std::vector<std::string>{"bs_huixiangqiankuang.png@0"});
    tapNode(slot->getFrame());
    // Calls the handler directly as well, so the slot itself must hold back the callback even when
    // no touch is involved.
    slot->onClick(nullptr);
    EXPECT_TRUE(taps->slots.empty());
}

TEST_F(GemSlotViewTest, ATapCallsTheTargetWithTheSlot) {
    KTGemSlotView* slot = place(0);
    tapNode(findByName(slot, "base"));
    ASSERT_EQ(taps->slots.size(), 1u);
    EXPECT_EQ(taps->slots.front(), slot);
}

TEST_F(GemSlotViewTest, TheSheetIsHeldWhileASlotLives) {
    // Compared relative to this count, since other holders may already use the sheet.
    const int before = TMResource::shared()->getUseCount(KTGemSlotView::kSheet);
    {
        engine::RefPtr<KTGemSlotView> slot(KTGemSlotView::create());
        EXPECT_EQ(TMResource::shared()->getUseCount(KTGemSlotView::kSheet), before + 1);
        // Drops the pool's reference while the RefPtr still holds the slot. The end of the block
        // then frees it, and the sheet's count can fall before the last check.
        engine::AutoreleasePool::drain();
    }
    EXPECT_EQ(TMResource::shared()->getUseCount(KTGemSlotView::kSheet), before);
}

}  // namespace
}  // namespace kt::test
