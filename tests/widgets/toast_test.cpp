/*
 * Opens toasts on the root layer, steps simulated time and checks what each toast shows and when
 * it leaves its parent. The times in the checks count from the moment of opening, plus the delay
 * where one is given. The layout checks rest on the background picture size that the fixture sets
 * before a toast is opened. The later tests cover text handling, stacking order, touch and the cap
 * on how many toasts stay up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/TouchDispatcher.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/KitTest.h"

namespace {

class ToastTest : public kt::test::RootLayerTest {
protected:
    void SetUp() override {
        RootLayerTest::SetUp();
        // The numbers below come from this size: the label sits at its middle, (100, 20), and the
        // rise of two heights is 80.
        pictures.set("messageBg.png", {200, 40});
    }
};

TEST_F(ToastTest, TimelinePopsRisesFadesAndGoesAfterTwoSeconds) {
    // The RefPtr keeps the notice alive after the root has let go of it, so getParent() can still
    // be asked at the end.
    engine::RefPtr<MyMessageNotice> n = MyMessageNotice::openMessageNotice("Saved", 0);
    EXPECT_EQ(n->getParent(), root);
    EXPECT_EQ(n->getZOrder(), 100);
    engine::Sprite* bg = n->getBackground();
    engine::LabelTTF* text = n->getTextLabel();
    const engine::Vec2 centre(root->winSize.width / 2, root->winSize.height / 2);
    EXPECT_EQ(bg->getPosition(), centre);
    EXPECT_EQ(text->getString(), "Saved");
    EXPECT_EQ(text->getParent(), bg);
    EXPECT_EQ(text->getPosition(), engine::Vec2(100, 20));
    EXPECT_TRUE(text->isStrokeEnabled());
    EXPECT_FLOAT_EQ(text->getFontSize(), 12.f);

    // Checked in the middle of each phase: pop 0-0.2 s, rest to 0.7, rise to 1.0, rest to
    // 1.5, fade (text 0.3 s, background 0.5 s), removal at 2.0.
    double t = 0;
    // Takes a time since opening and steps only the difference: until(0.45) after until(0.1) runs
    // 0.35 s. Calls must therefore go forward in time.
    auto until = [&](double when) {
        stepSeconds(when - t);
        t = when;
    };
    until(0.1);
    EXPECT_TRUE(bg->isVisible());
    EXPECT_NEAR(bg->getScale(), 1.3f, 0.05f);
    until(0.45);
    EXPECT_FLOAT_EQ(bg->getScale(), 1.0f);
    EXPECT_EQ(bg->getPosition(), centre);
    until(0.85);
    EXPECT_GT(bg->getPositionY(), centre.y + 40);  // eased out: past half way at half time
    until(1.2);
    EXPECT_TRUE(bg->getPosition().fuzzyEquals(centre + engine::Vec2(0, 80), 0.01f));  // two heights up
    EXPECT_EQ(bg->getOpacity(), 255);
    until(1.9);
    // At 1.9 the text fade, 1.5 + 0.3 = 1.8, is over, while the background has 0.1 s of its fade
    // left and is partly opaque.
    EXPECT_EQ(text->getOpacity(), 0);
    EXPECT_GT(bg->getOpacity(), 0);
    EXPECT_LT(bg->getOpacity(), 255);
    EXPECT_EQ(n->getParent(), root);
    until(2.05);
    EXPECT_EQ(n->getParent(), nullptr);
}

TEST_F(ToastTest, DelayKeepsItHiddenThenRunsTheSameTimeline) {
    engine::RefPtr<MyMessageNotice> n = MyMessageNotice::openMessageNotice("Later", 1.5f);
    // The two samples stand on either side of the 1.5 s delay, at 1.45 and 1.55. The next two do
    // the same for the removal at 1.5 + 2.0 = 3.5, at 3.45 and 3.6.
    stepSeconds(1.45);
    EXPECT_FALSE(n->getBackground()->isVisible());
    stepSeconds(0.1);
    EXPECT_TRUE(n->getBackground()->isVisible());
    stepSeconds(1.9);
    EXPECT_EQ(n->getParent(), root);
    stepSeconds(0.15);
    EXPECT_EQ(n->getParent(), nullptr);
}

TEST_F(ToastTest, LongTextWrapsInNinetyPercentOfTheWindowFromTheTop) {
    // There is no space in this text, so getting more than one line means the label also breaks
    // inside a word.
    const std::string longText(200, 'x');
    MyMessageNotice* n = MyMessageNotice::openMessageNotice(longText.c_str(), 0);
    engine::LabelTTF* text = n->getTextLabel();
    EXPECT_FLOAT_EQ(text->getContentSize().width, root->winSize.width * 0.9f);
    EXPECT_GT(text->getLines().size(), 1u);
    EXPECT_EQ(text->getVerticalAlignment(), engine::TextVAlignment::Top);
    EXPECT_EQ(text->getHorizontalAlignment(), engine::TextHAlignment::Center);
}

TEST_F(ToastTest, ConversionsInTheTextAreShownAsWritten) {
    // If the text were used as a printf format, %s would read an argument that was not passed and
    // %n would write through one.
    MyMessageNotice* n = MyMessageNotice::openMessageNotice("100%s %n done", 0);
    EXPECT_EQ(n->getTextLabel()->getString(), "100%s %n done");
    // A null text is accepted and gives an empty label.
    EXPECT_EQ(MyMessageNotice::openMessageNotice(nullptr, 0)->getTextLabel()->getString(), "");
}

TEST_F(ToastTest, ToastsLieAboveAlertsAndTheWaitOverlayAndTakeNoTouch) {
    MyAlertView::openMyAlertView("t", "x", nullptr, "sure", nullptr);
    WaitForNetwork::addWaitForNetWork(0.2f, "ua");
    MyMessageNotice* first = MyMessageNotice::openMessageNotice("one", 0);
    MyMessageNotice* second = MyMessageNotice::openMessageNotice("two", 0);
    const auto& kids = root->getChildren();
    // Guards the index below: with fewer than two children the unsigned size() - 2 would wrap
    // round.
    ASSERT_GE(kids.size(), 4u);
    EXPECT_EQ(kids[kids.size() - 2], first);
    EXPECT_EQ(kids.back(), second);  // the later over the earlier, at the same place
    EXPECT_EQ(first->getBackground()->getPosition(), second->getBackground()->getPosition());
    auto* touches = engine::Director::shared()->getTouchDispatcher();
    EXPECT_FALSE(touches->isRegistered(static_cast<engine::TargetedTouchDelegate*>(first)));
    EXPECT_FALSE(first->isTouchEnabled());
}

TEST_F(ToastTest, ToastsWithNoFrameToEndThemKeepOnlyTheNewestOnTheRoot) {
    // Forty toasts and not one frame: as replies that toast arrive when no frame runs.
    for (int i = 0; i < 40; ++i) MyMessageNotice::openMessageNotice(("toast " + std::to_string(i)).c_str(), 0);
    std::vector<std::string> shown;
    // Children are visited in the root's order, so the comparison checks the order of the toasts
    // as well as which ones are left. Other kinds of child fail the cast and are passed over.
    for (engine::Node* child : root->getChildren())
        if (auto* n = dynamic_cast<MyMessageNotice*>(child)) shown.push_back(n->getTextLabel()->getString());
    std::vector<std::string> newest;
    for (int i = 40 - static_cast<int>(MyMessageNotice::kMostShown); i < 40; ++i)
        newest.push_back("toast " + std::to_string(i));
    EXPECT_EQ(shown, newest);
    // The ones kept run their course and go.
    stepSeconds(2.1);
    for (engine::Node* child : root->getChildren()) EXPECT_EQ(dynamic_cast<MyMessageNotice*>(child), nullptr);
}

}  // namespace
