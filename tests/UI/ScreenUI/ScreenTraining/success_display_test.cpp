// The growth success display and the skill-activation popup: titles, the exp bar from the
// experience table, the pop-in that keeps touches off, hiding under the recruiting and
// shop screens, one close per touch and who hears of it; the popup's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/HoneShowLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/SkillActiveLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenSkillIntroduce.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Layer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

// A screen layer under the display that counts the touches reaching it (registered before
// the display, so at the same priority the display is asked first).
class TouchCounter : public engine::Layer {
public:
    // Autoreleased, so only the parent keeps the layer alive: the test adds it to the root at once
    // and reads began before removing it.
    static TouchCounter* create() {
        auto* l = new TouchCounter();
        l->init();
        l->setTouchPriority(0);
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    // Returning true claims the touch, as a real screen would. A touch that the display takes
    // first does not get here and leaves began unchanged.
    bool ccTouchBegan(engine::Touch*, engine::TouchEvent*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Opens the display straight from records built in the test, without the screens that normally
// lead to it. Records from card() go with kind 2, those from piece() with the other kinds.
class SuccessDisplayTest : public TrainingTest {
protected:
    const char* resourceRoot() const override { return "potential"; }

    // Steps one frame, enough for the face to be made while the pop-in is still running. The
    // returned pointer is not owned, so a test that reads the display after closing it holds a
    // RefPtr. With no owner the close message carries 0.
    HoneShowLayer* open(int kind, const Json::Value& record, int type, engine::Object* owner = nullptr) {
        HoneShowLayer* display = HoneShowLayer::create();
        display->initHoneShowLayer(kind, record, type, owner);
        hub->addGameLayerChild(display);
        stepFrames(1);
        return display;
    }
    // The level and exp of a piece sit under props_ keys, so this record cannot stand in for a
    // card's, whose exp is under card_exp.
    static Json::Value piece(int index, int level, int exp) {
        Json::Value p;
        p["props_id"] = 5;
        p["props_index"] = index;
        p["props_level"] = level;
        p["props_exp"] = exp;
        return p;
    }
    // Near the left edge at half height, away from okButton: a tap here can close the display only
    // through the layer's own touch handling.
    engine::Vec2 dimArea() const { return engine::Vec2(8, win().height * 0.5f); }
};

// For kind 2 an unknown type such as 7 falls back to the title of type 0. Kind 33 has both piece
// titles, the one kind 0 shows for type 1 and the one kind 1 shows for type 2.
TEST_F(SuccessDisplayTest, TitleByKindAndType) {
    struct Case {
        int kind, type;
        const char* title;
    };
    const Case cases[] = {
        {2, 0, "successTitle.png"},     {2, 1, "jinhuachenggong.png"},   {2, 2, "jinjiechenggong.png"},
        {0, 0, "successTitle.png"},     {0, 1, "zhuzaochenggong.png"},   {1, 2, "duanzaochenggong.png"},
        {33, 1, "zhuzaochenggong.png"}, {33, 2, "duanzaochenggong.png"}, {2, 7, "successTitle.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.type));
        HoneShowLayer* display = open(c.kind, c.kind == 2 ? card(1, 20101, 3) : piece(40101, 3, 0), c.type);
        EXPECT_EQ(display->title->getPictureName(), c.title);
        display->closeHoneShow();
    }
    // Asked of the static method directly, with no display opened. EXPECT_STREQ tells null from
    // "", so a kind without a title must still return a real, empty string.
    EXPECT_STREQ(HoneShowLayer::titleFor(4, 1), "");
}

// The maximum comes from the row of the record's level and the column of its star: level 10 with
// star 4 gives 10 x 1000 + 4 x 10 = 10040, and the weapon at level 2 with star 3 gives 2030.
TEST_F(SuccessDisplayTest, ExpBarTakesRowLevelColumnStar) {
    struct Case {
        const char* name;
        int kind, index, level, exp, maximum;
    };
    // The fixture's row L, column S holds L x 1000 + S x 10.
    const Case cases[] = {
        {"card level 10, star 4", 2, 20101, 10, 1234, 10040},
        {"card level 1, star 3", 2, 20102, 1, 7, 1030},
        {"weapon level 2, star 3", 0, 40101, 2, 15, 2030},
        {"level 0: no row, an empty bar", 2, 20101, 0, 50, 0},
        {"past the table", 2, 20101, 13, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value r = c.kind == 2 ? card(1, c.index, c.level) : piece(c.index, c.level, c.exp);
        // card() takes no exp, so it is set here. On a piece this only adds a key holding the same
        // number as props_exp.
        r["card_exp"] = c.exp;
        HoneShowLayer* display = open(c.kind, r, 0);
        EXPECT_EQ(display->expBar->getProgressMax(), c.maximum);
        // Without a table row the bar stays at 0 of 0, even though the record itself holds 50 exp.
        EXPECT_EQ(display->expBar->getProgress(), c.maximum == 0 ? 0 : c.exp);
        display->closeHoneShow();
    }
    // The label is checked apart from the bar: it prints the same two numbers as exp/maximum.
    Json::Value r = card(1, 20101, 10);
    r["card_exp"] = 1234;
    HoneShowLayer* display = open(2, r, 0);
    EXPECT_EQ(textOf(findByText(display, "1234/10040")), "1234/10040");
}

// The face is made in the frame after the one that opened the display, which starts at
// scale 0 and pops in from there; the exp bar then stands under the face.
TEST_F(SuccessDisplayTest, TheFaceComesAFrameLaterWithTheBarUnderIt) {
    struct Case {
        const char* name;
        int kind;
        Json::Value record;
    };
    const Case cases[] = {{"card", 2, card(1, 20101, 3)}, {"weapon", 0, piece(40101, 2, 15)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built by hand because open() steps a frame, and the state before the face exists would
        // be missed.
        HoneShowLayer* display = HoneShowLayer::create();
        display->initHoneShowLayer(c.kind, c.record, 0);
        hub->addGameLayerChild(display);
        EXPECT_EQ(display->face, nullptr);
        EXPECT_EQ(findByName(display, "face"), nullptr);
        EXPECT_FLOAT_EQ(display->getScale(), 0);
        stepFrames(1);
        ASSERT_NE(display->face, nullptr);
        EXPECT_NE(findByName(display, "face"), nullptr);
        const float faceH = display->face->getContentSize().height;
        // With a height of 0 the next check would compare against the face's centre instead of its
        // lower edge.
        ASSERT_GT(faceH, 0);
        // Smaller y is lower. For a face 200 high centred at y 300, the background has to stand
        // below 200, and the bar below the background's own position.
        EXPECT_LT(display->expBg->getPositionY(), display->face->getPositionY() - faceH * 0.5f);
        EXPECT_LT(display->expBar->getPositionY(), display->expBg->getPositionY());
        EXPECT_FLOAT_EQ(display->expBg->getPositionX(), display->face->getPositionX());
        // One face, however many frames follow.
        const size_t children = display->getChildrenCount();
        stepFrames(2);
        EXPECT_EQ(display->getChildrenCount(), children);
        display->closeHoneShow();
    }
}

// Two taps beside the button fall inside the pop-in, one right after opening and one 0.2 seconds
// later, and both must be ignored. The OK button does not wait for the pop-in and closes the
// display during it.
TEST_F(SuccessDisplayTest, PopInKeepsTouchesOffButOkWorks) {
    MessageLog log({kt::msg::kSuccessDisplayClosed});
    HoneShowLayer* display = open(2, card(1, 20101, 3), 0);
    tap(dimArea());
    stepSeconds(0.2);
    tap(dimArea());
    EXPECT_TRUE(display->getParent());
    EXPECT_TRUE(log.ids.empty());
    tapNode(display->okButton);
    // Exactly one entry: the ignored taps reported nothing, and OK reported the close once.
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSuccessDisplayClosed});
    EXPECT_TRUE(onRoot<HoneShowLayer>().empty());
    // After the pop-in any touch closes it, once.
    HoneShowLayer* second = open(2, card(1, 20101, 3), 0);
    stepSeconds(0.6);
    EXPECT_TRUE(second->isTouchEnabled());
    tap(dimArea());
    // The first tap has already closed the display, so this one must not add a third entry to the
    // log.
    tap(dimArea());
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kSuccessDisplayClosed, kt::msg::kSuccessDisplayClosed}));
    EXPECT_TRUE(onRoot<HoneShowLayer>().empty());
}

// Once the pop-in is over, both the button and the layer around it react to touches. A tap on OK
// must still end in one message and one popup fewer, not in a close by each of them.
TEST_F(SuccessDisplayTest, OneTouchOnOkClosesOnce) {
    MessageLog log({kt::msg::kSuccessDisplayClosed});
    HoneShowLayer* display = open(2, card(1, 20101, 3), 0);
    stepSeconds(0.6);
    // Counted while the display is open, so the number includes it and must drop by exactly one.
    const size_t popups = hub->getPopupStack()->count();
    tapNode(display->okButton);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSuccessDisplayClosed});
    EXPECT_EQ(hub->getPopupStack()->count(), popups - 1);
    // A second close of a display still held does nothing.
    engine::RefPtr<HoneShowLayer> held = open(2, card(1, 20101, 3), 0);
    held->closeHoneShow();
    held->closeHoneShow();
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kSuccessDisplayClosed, kt::msg::kSuccessDisplayClosed}));
}

// Follows one display through being hidden and shown again during the pop-in, hidden after it,
// shown and closed, once for each pair of messages. The counter below tells who got each tap.
TEST_F(SuccessDisplayTest, HiddenUnderRecruitingAndShopTakesNoTouch) {
    struct Case {
        int shown, left;
    };
    for (const Case& c : {Case{kt::msg::kRecruitingEntered, kt::msg::kRecruitingLeft},
                          Case{kt::msg::kShopEntered, kt::msg::kShopLeft}}) {
        SCOPED_TRACE(c.shown);
        MessageLog log({kt::msg::kSuccessDisplayClosed});
        TouchCounter* below = TouchCounter::create();
        root->addChild(below);
        // Held, because its position is read again after the tap that closes it.
        engine::RefPtr<HoneShowLayer> display = open(2, card(1, 20101, 3), 0);
        // Hidden during the pop-in and back before it ends: touch stays off until it does.
        TMMessageManager::shared()->postMessage(c.shown);
        EXPECT_FLOAT_EQ(display->getPositionX(), HoneShowLayer::kHiddenX);
        TMMessageManager::shared()->postMessage(c.left);
        EXPECT_FLOAT_EQ(display->getPositionX(), 0);
        // Coming back on screen must not switch touch on early; only the end of the pop-in does
        // that.
        EXPECT_FALSE(display->isTouchEnabled());
        stepSeconds(0.6);
        EXPECT_TRUE(display->isTouchEnabled());
        // Off screen: the tap reaches the screen above it, the display stays.
        TMMessageManager::shared()->postMessage(c.shown);
        tap(dimArea());
        EXPECT_EQ(below->began, 1);
        EXPECT_TRUE(log.ids.empty());
        TMMessageManager::shared()->postMessage(c.left);
        tap(dimArea());
        // Still 1: the display is back at x 0, takes this tap itself and closes, so the layer
        // below does not count it.
        EXPECT_EQ(below->began, 1);
        EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSuccessDisplayClosed});
        // Gone: the messages no longer move it.
        TMMessageManager::shared()->postMessage(c.shown);
        // The position stays 0 instead of going to kHiddenX, which shows that a closed display no
        // longer reacts to the message.
        EXPECT_FLOAT_EQ(display->getPositionX(), 0);
        // Otherwise this round's counter would still be on the root and compete for touches with
        // the one of the next round.
        below->removeFromParent();
    }
}

// The message's object is the opener's address as an integer, or 0 when the display was opened
// without one. Listeners use it to tell their own display from another's.
TEST_F(SuccessDisplayTest, CloseNamesItsOpener) {
    MessageLog log({kt::msg::kSuccessDisplayClosed});
    engine::RefPtr<engine::Layer> owner = engine::Layer::create();
    open(2, card(1, 20101, 3), 0, owner.get())->closeHoneShow();
    open(2, card(1, 20101, 3), 0)->closeHoneShow();
    EXPECT_EQ(log.objects, (std::vector<intptr_t>{reinterpret_cast<intptr_t>(owner.get()), 0}));
}

TEST_F(SuccessDisplayTest, EvolutionFollowsOnlyItsOwnDisplay) {
    addCard(card(1, 20101));
    EvolutionLayer* evolution = EvolutionLayer::createWithHeroId(1);
    hub->addScreenUiChild(evolution);
    stepFrames(2);
    // Set by hand, as if an evolution had just brought a new skill. Whether the popup opens then
    // depends only on whose display closes.
    evolution->newSkillId = 7001;
    evolution->newSkillCardId = 1;
    // Another screen's display: no popup.
    open(2, card(1, 20101, 3), 0)->closeHoneShow();
    // The same one-frame wait as in the positive case below, so a popup that opens a frame after
    // the close would be caught here too.
    stepFrames(1);
    EXPECT_TRUE(onRoot<SkillActiveLayer>().empty());
    open(2, card(1, 20101, 3), 0, evolution)->closeHoneShow();
    stepFrames(1);
    ASSERT_EQ(onRoot<SkillActiveLayer>().size(), 1u);
    EXPECT_EQ(onRoot<SkillActiveLayer>()[0]->skillId, 7001);
}

// ---- the skill-activation popup -----------------------------------------------------------

class SkillPopupTest : public SuccessDisplayTest {
protected:
    // Half a second passes before the popup is handed back, so the taps that follow do not fall
    // right on its opening.
    SkillActiveLayer* openPopup(int skill, int cardId) {
        SkillActiveLayer* popup = SkillActiveLayer::create(skill, cardId);
        hub->addGameLayerChild(popup);
        stepSeconds(0.5);
        return popup;
    }
    // Looks only at the top of the screen stack: null when the stack is empty or when another
    // screen covers the skill screen.
    ScreenSkillIntroduce* topSkillScreen() {
        engine::Array* stack = hub->getScreenStack();
        return stack->count() ? dynamic_cast<ScreenSkillIntroduce*>(stack->lastObject()) : nullptr;
    }
};

TEST_F(SkillPopupTest, ShowsTheSkillTwiceWithTheAnimationOnTheRight) {
    SkillActiveLayer* popup = openPopup(7001, 1);
    for (const char* side : {"Left", "Right"}) {
        SCOPED_TRACE(side);
        auto* icon = dynamic_cast<engine::Sprite*>(findByName(popup, std::string("icon") + side));
        auto* badge = dynamic_cast<engine::Sprite*>(findByName(popup, std::string("badge") + side));
        ASSERT_TRUE(icon && badge);
        EXPECT_EQ(icon->getPictureName(), "buff_3.png");
        EXPECT_EQ(badge->getPictureName(), "skillMark_2.png");
        EXPECT_EQ(textOf(findByName(popup, std::string("name") + side)), "Fire");
    }
    engine::Node* glow = findByName(popup, "jnjh");
    ASSERT_NE(glow, nullptr);
    // Only the right icon has the animation, and the two must share one position.
    EXPECT_EQ(glow->getPosition(), findByName(popup, "iconRight")->getPosition());
    EXPECT_EQ(textOf(findByName(popup, "tip")), "The skill is now active");
}

// Unlike the success display, this popup ignores taps elsewhere: two opposite corners and its own
// left icon leave it open. Cancel closes it without leading to the skill screen.
TEST_F(SkillPopupTest, OnlyItsButtonsCloseIt) {
    SkillActiveLayer* popup = openPopup(7001, 1);
    for (const engine::Vec2& p : {engine::Vec2(5, 5), worldCenter(findByName(popup, "iconLeft")),
                                  engine::Vec2(win().width - 5, win().height - 5)})
        tap(p);
    EXPECT_EQ(onRoot<SkillActiveLayer>().size(), 1u);
    tapNode(popup->cancelButton);
    stepFrames(1);
    EXPECT_TRUE(onRoot<SkillActiveLayer>().empty());
    EXPECT_EQ(topSkillScreen(), nullptr);
}

TEST_F(SkillPopupTest, OkReplacesTheEvolutionScreenByTheSkillScreen) {
    addCard(card(1, 20101));
    for (bool withEvolution : {true, false}) {
        SCOPED_TRACE(withEvolution);
        // The first round leaves the skill screen on the stack. Without clearing it, the second
        // round would start with a screen on top that satisfies the last checks by itself.
        hub->closeScreenChildrens();
        stepFrames(2);
        if (withEvolution) {
            hub->addScreenUiChild(EvolutionLayer::createWithHeroId(1));
            stepFrames(2);
        }
        const unsigned before = hub->getScreenStack()->count();
        SkillActiveLayer* popup = openPopup(7001, 1);
        tapNode(popup->okButton);
        stepFrames(2);
        EXPECT_TRUE(onRoot<SkillActiveLayer>().empty());
        // With the evolution screen open, one screen goes and one comes, so the count stays the
        // same. Without it the skill screen is simply added, for example from 0 to 1.
        EXPECT_EQ(hub->getScreenStack()->count(), withEvolution ? before : before + 1);
        ASSERT_NE(topSkillScreen(), nullptr);
        // existing() may give null or a layer already taken off its parent; either counts as gone.
        EXPECT_EQ(EvolutionLayer::existing() && EvolutionLayer::existing()->getParent(), false);
    }
}

}  // namespace
}  // namespace kt::test
