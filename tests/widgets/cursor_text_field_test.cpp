// The text field with a caret bar: its caret, the tap that opens and closes the keyboard,
// its own copy of the text, and touches it hears without taking them.
#include <gtest/gtest.h>

#include <string>

#include "Classes/widgets/CursorTextField.h"
#include "engine/IMEDispatcher.h"
#include "engine/Layer.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/KitTest.h"

namespace {

using engine::Vec2;
using kt::test::KitTest;

// Takes every touch after the field has heard it (priority 0, swallowing).
struct Catcher : engine::Layer {
    int began = 0;
    // Returning true claims the touch. With swallowing switched on, as the last test does, a
    // claimed touch goes no further than this layer.
    bool ccTouchBegan(engine::Touch*, engine::TouchEvent*) override {
        ++began;
        return true;
    }
};

class CursorTextFieldTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        field = CursorTextField::textFieldWithPlaceHolder("Your words", "FZYHJW.ttf", 12.7f);
        field->setPosition(160, 300);
        scene()->addChild(field);
    }
    // The keyboard is closed while the field is still in the scene, because the dispatcher is
    // shared between tests. The field is a raw pointer used here without a null check, so a test
    // must leave it alive; being detached is allowed for.
    void TearDown() override {
        field->closeIME();
        if (field->getParent()) field->removeFromParent();
        KitTest::TearDown();
    }
    engine::IMEDispatcher* ime() { return engine::IMEDispatcher::shared(); }
    // The field's position is in its parent's space, so the parent does the conversion, and the
    // field must have one when this is called.
    Vec2 centre() const { return field->getParent()->convertToWorldSpace(field->getPosition()); }
    CursorTextField* field = nullptr;
};

TEST_F(CursorTextFieldTest, TheCaretIsAWhiteBarAtTheLeftMiddleThatBlinks) {
    engine::Sprite* caret = field->getCaret();
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->getParent(), field);
    // The fixture's font size is 12.7, so the expected height is 12, not 13.
    EXPECT_EQ(caret->getContentSize(), engine::Size(4, 12)) << "as high as the font size's whole part";
    EXPECT_EQ(caret->getPosition(), Vec2(0, field->getContentSize().height * 0.5f));
    EXPECT_EQ(field->getPlaceHolder(), "Your words");
    EXPECT_TRUE(field->getOwnText().empty());
    // Opacity is sampled twice in one blink: below 128 at 0.2 s, then above it at 0.45 s in total.
    // Changing the blink's timing means choosing these moments again.
    stepSeconds(0.2);
    EXPECT_LT(caret->getOpacity(), 128) << "fading out";
    stepSeconds(0.25);
    EXPECT_GT(caret->getOpacity(), 128) << "and back in";
}

TEST_F(CursorTextFieldTest, AStillTapInsideOpensTheKeyboardAndOneOutsideClosesIt) {
    struct Case {
        const char* label = "";
        Vec2 from, to;
        bool attachedAfter = false;
    };
    const Vec2 in = centre();
    const Vec2 out(20, 40);
    // The rows share one field and run in order, each starting from the state the last one left.
    // The keyboard goes open, open, still open, closed, still closed, so the third row expects
    // true only because the second left it open. Reordering rows changes the expected values.
    const Case cases[] = {
        {"a still tap inside opens", in, in, true},
        {"a move under one point is still a tap", in, in + Vec2(0.9f, -0.9f), true},
        {"a move of 1.5 points is a drag: nothing changes", out, out + Vec2(1.5f, 0), true},
        {"a still tap outside closes", out, out, false},
        {"a drag inside opens nothing", in, in + Vec2(0, 1.5f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        kt::test::touchDown(c.from);
        kt::test::touchMove(c.to);
        kt::test::touchUp(c.to);
        EXPECT_EQ(field->isAttachedWithIME(), c.attachedAfter);
        EXPECT_EQ(field->getCaret()->isVisible(), c.attachedAfter);
    }
    // The last row began at the centre, so (-1, -1) can only be there if the start point was reset
    // after that touch.
    EXPECT_EQ(field->getTouchBeginPoint(), Vec2(-1, -1)) << "the last drag forgot its start";
}

TEST_F(CursorTextFieldTest, ItKeepsItsOwnTextAndTheCaretFollowsIt) {
    kt::test::tap(centre());
    ASSERT_TRUE(field->isAttachedWithIME());
    ime()->typeText("AB");
    EXPECT_EQ(field->getOwnText(), "AB");
    EXPECT_EQ(field->getString(), "AB");
    EXPECT_FLOAT_EQ(field->getCaret()->getPositionX(), field->getContentSize().width);
    ime()->pressReturn();  // a line feed is text like any other: the keyboard stays
    EXPECT_EQ(field->getOwnText(), "AB\n");
    EXPECT_TRUE(field->isAttachedWithIME());
    // Two deletes take the line feed and then the B, so "AB\n" becomes "A". If the engine's string
    // were cut twice per delete, it would end up empty while the field's own text still read "A".
    ime()->pressDelete(2);
    EXPECT_EQ(field->getOwnText(), "A");
    EXPECT_EQ(field->getString(), "A") << "the engine's copy deleted with it, once";
    EXPECT_FLOAT_EQ(field->getCaret()->getPositionX(), field->getContentSize().width);
    ime()->pressDelete();
    EXPECT_TRUE(field->getOwnText().empty());
    EXPECT_TRUE(field->getString().empty());
    EXPECT_FLOAT_EQ(field->getCaret()->getPositionX(), 0) << "back at the start";
    // Attached again with text, the caret goes to its end.
    ime()->typeText("xyz");
    field->closeIME();
    // The caret is moved away on purpose. Otherwise it could still stand where typing left it, and
    // the check would pass even if opening did nothing to it.
    field->getCaret()->setPositionX(0);
    field->openIME();
    EXPECT_FLOAT_EQ(field->getCaret()->getPositionX(), field->getContentSize().width);
}

TEST_F(CursorTextFieldTest, ItHearsTouchesWithoutTakingThemAndStopsWhenItLeaves) {
    auto* catcher = new Catcher();
    catcher->init();
    catcher->autorelease();
    catcher->setTouchMode(engine::TouchMode::OneByOne);
    catcher->setSwallowsTouches(true);
    catcher->setTouchEnabled(true);
    scene()->addChild(catcher);
    kt::test::tap(centre());
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_EQ(catcher->began, 1) << "the touch went on to the layer after it";
    EXPECT_TRUE(engine::Director::shared()->getTouchDispatcher()->isRegistered(
        static_cast<engine::TargetedTouchDelegate*>(field)));
    // Leaving the scene drops the parent's hold on the field, so this reference keeps it alive for
    // the query below and for adding it back. By the time the reference goes out of scope, the
    // scene holds the field again for TearDown.
    engine::RefPtr<CursorTextField> kept(field);
    field->removeFromParent();
    EXPECT_FALSE(engine::Director::shared()->getTouchDispatcher()->isRegistered(
        static_cast<engine::TargetedTouchDelegate*>(field)));
    catcher->removeFromParent();
    scene()->addChild(field);  // for the fixture's end
}

}  // namespace
