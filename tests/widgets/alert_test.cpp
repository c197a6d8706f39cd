/*
 * Opens MyAlertView in several forms over a live root layer and checks which buttons appear,
 * where, with which picture, and what a press reports. A table of layouts feeds two parameterized
 * tests, one for the look and one for the presses; the single tests after it cover paging, touches
 * outside, the self-close, a freed delegate, the hub's menu and the blinking eyes. Reports arrive
 * in the fixture's watcher. Closing and leaving the root layer are separate steps: isClosed() is
 * checked right after a press, while two frames are stepped before the alert is expected to be
 * gone from the root's children.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "engine/AudioEngine.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/KitTest.h"

namespace {

using kt::test::RootLayerTest;

// Records every report of a pressed button.
struct AlertWatcher : engine::Object, MyAlertViewDelegate {
    // Filled in step with pressed: index i of both lists belongs to the same report.
    std::vector<std::string> tags;
    std::vector<int> pressed;
    void AlertViewButtDown(MyAlertView* a) override {
        tags.push_back(a->alertTag);
        pressed.push_back(a->pressedTag);
    }
};

class AlertTest : public RootLayerTest {
protected:
    void SetUp() override {
        // The base fixture comes first; the sizes have to be in place before a test opens an
        // alert, because the expected positions are worked out from them.
        RootLayerTest::SetUp();
        // The layout below: the character 120 x 200 at (60, 160); the panel 180 x 100 with
        // its left edge at 54 and its middle at 140, so cx = 144, y1 = 110, y3 = 120.
        pictures.set("alert_girl.png", {120, 200});
        pictures.set("littleSizeRect.png", {180, 100});
        pictures.set("alert_sure.png", {60, 30});
        pictures.set("alert_cancel.png", {60, 30});
        pictures.set("alert_later.png", {60, 30});
        pictures.set("emptyButt.png", {70, 30});
        pictures.set("common_gold.png", {16, 16});
        pictures.set("common_silver.png", {16, 16});
    }
    // Looks at the root layer's direct children, which is where an alert puts itself; the list is
    // built anew on each call.
    std::vector<MyAlertView*> alerts() { return onRoot<MyAlertView>(); }
    AlertWatcher watcher;
};

// One button expected to be visible. The which number also indexes the four-entry list in the
// layout test, so it must stay within 0 to 3. It is not the reported number: the third button is
// which 3 but has tag 2.
struct ShownButton {
    int which;  // 0 confirm, 1 cancel, 2 labelled, 3 third
    engine::Vec2 at;
    const char* picture;
    int tag;
};

// The arguments of one opening and the buttons it must show. Null and empty names are separate
// inputs, and a non-null third selects the three-name overload in open().
struct LayoutCase {
    const char* name;
    const char* first;
    const char* second;
    const char* third;
    int amountKind;
    bool priceForm;  // the one-button form with an amount kind
    std::vector<ShownButton> shown;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Numbers other than 0, 1 and 2 give the third button. Callers use the result without a null
// check, so the alert must have all four buttons even when a form hides them.
MyMenuItemSprite* buttonOf(MyAlertView* a, int which) {
    switch (which) {
    case 0: return a->getConfirmButton();
    case 1: return a->getCancelButton();
    case 2: return a->getLabelledButton();
    default: return a->getThirdButton();
    }
}

// Gives an empty string when the normal image is null or no sprite, so a wrong image fails as a
// text mismatch and not as a crash.
std::string pictureOf(MyMenuItemSprite* b) {
    auto* s = dynamic_cast<engine::Sprite*>(b->getNormalImage());
    return s ? s->getPictureName() : "";
}

class AlertLayoutTest : public AlertTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // The price form is tested first because it is told apart by its flag, not by its names: the
    // Price row has a null second and third name, just like SureOnly.
    MyAlertView* open() {
        const LayoutCase& c = GetParam();
        if (c.priceForm) return MyAlertView::openMyAlertView("t", "text", &watcher, c.first, c.amountKind, c.third);
        if (c.third) {
            return MyAlertView::openMyAlertView("t", std::vector<std::string>{"text"}, &watcher, c.first, c.second,
                                                c.third);
        }
        return MyAlertView::openMyAlertView("t", "text", &watcher, c.first, c.second);
    }
};

TEST_P(AlertLayoutTest, NamesDecideTheButtonsAndTheirPlaces) {
    const LayoutCase& c = GetParam();
    MyAlertView* a = open();
    ASSERT_EQ(a->getParent(), root);
    EXPECT_EQ(a->getZOrder(), 10);
    // Marks the buttons the row lists; the loop at the end demands that the unmarked ones are
    // hidden. ThreeNames marks 0, 1 and 3, so the labelled button 2 must not show.
    std::vector<bool> visible(4, false);
    for (const ShownButton& s : c.shown) {
        MyMenuItemSprite* b = buttonOf(a, s.which);
        visible[static_cast<size_t>(s.which)] = true;
        EXPECT_TRUE(b->isVisible()) << s.which;
        EXPECT_TRUE(b->getPosition().fuzzyEquals(s.at)) << s.which << " at " << engine::toString(b->getPosition());
        EXPECT_EQ(pictureOf(b), s.picture) << s.which;
        EXPECT_EQ(b->getTag(), s.tag);
    }
    for (int i = 0; i < 4; ++i) {
        if (!visible[static_cast<size_t>(i)]) {
            EXPECT_FALSE(buttonOf(a, i)->isVisible()) << i;
        }
    }
}

TEST_P(AlertLayoutTest, PressingAButtonClosesAndReportsItsTag) {
    const LayoutCase& c = GetParam();
    // Each listed button gets an alert of its own, since a press closes it. A row without buttons
    // passes with no press.
    for (const ShownButton& s : c.shown) {
        watcher.pressed.clear();
        MyAlertView* a = open();
        kt::test::tapNode(buttonOf(a, s.which));
        ASSERT_EQ(watcher.pressed.size(), 1u) << s.which;
        EXPECT_EQ(watcher.pressed[0], s.tag);
        EXPECT_EQ(watcher.tags[0], "t");
        // The raw pointer is read before the frames run, because the alert leaves the root layer
        // during them.
        EXPECT_TRUE(a->isClosed());
        stepFrames(2);
        EXPECT_TRUE(alerts().empty());
    }
}

// With panel middle 144, a pair sits at 114 and 180, which is 30 to the left and 36 to the right,
// while three buttons sit 75 apart at 69, 144 and 219. A lone button takes the middle whichever
// argument named it. The tag follows the name and not the place: in CancelSure the left button
// reports 1. The same name given twice shows no button.
const std::vector<LayoutCase> kLayouts = {
    {"SureCancel",
     "sure",
     "cancel",
     nullptr,
     0,
     false,
     {{0, {114, 110}, "alert_sure.png", 0}, {1, {180, 110}, "alert_cancel.png", 1}}},
    {"SureLater",
     "sure",
     "later",
     nullptr,
     0,
     false,
     {{0, {114, 110}, "alert_sure.png", 0}, {1, {180, 110}, "alert_later.png", 1}}},
    // The names choose the places, not the pictures.
    {"CancelSure",
     "cancel",
     "sure",
     nullptr,
     0,
     false,
     {{1, {114, 110}, "alert_cancel.png", 1}, {0, {180, 110}, "alert_sure.png", 0}}},
    {"EmptyNames", "", "", nullptr, 0, false, {}},
    {"SureSure", "sure", "sure", nullptr, 0, false, {}},
    {"SureOnly", "sure", nullptr, nullptr, 0, false, {{0, {144, 110}, "alert_sure.png", 0}}},
    {"CancelOnly", "cancel", nullptr, nullptr, 0, false, {{1, {144, 110}, "alert_cancel.png", 1}}},
    {"SecondSureOnly", nullptr, "sure", nullptr, 0, false, {{0, {144, 110}, "alert_sure.png", 0}}},
    {"SecondCancelOnly", nullptr, "cancel", nullptr, 0, false, {{1, {144, 110}, "alert_cancel.png", 1}}},
    {"NoNames", nullptr, nullptr, nullptr, 0, false, {}},
    {"Price", "50", nullptr, nullptr, 1, true, {{2, {144, 110}, "emptyButt.png", 0}}},
    {"ThreeNames",
     "keep",
     "drop",
     "later on",
     0,
     false,
     {{0, {69, 120}, "emptyButt.png", 0}, {1, {144, 120}, "emptyButt.png", 1}, {3, {219, 120}, "emptyButt.png", 2}}},
};

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, AlertLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

TEST_F(AlertTest, AlertLooksAsDrawn) {
    MyAlertView* a = MyAlertView::openMyAlertView("t", "Hello there", &watcher, "sure", "cancel");
    EXPECT_EQ(a->getDimLayer()->getOpacity(), 150);
    EXPECT_EQ(a->getDimLayer()->getContentSize(), root->winSize);
    EXPECT_EQ(a->getGirl()->getPosition(), engine::Vec2(60, 160));
    EXPECT_EQ(a->getGirl()->getZOrder(), 1);
    // That is (51.6, 132), fractions of the character's 120 x 200 picture.
    EXPECT_TRUE(a->getOpenEye()->getPosition().fuzzyEquals({120 * 0.43f, 200 * 0.66f}));
    EXPECT_EQ(a->getPanel()->getPosition(), engine::Vec2(54, 140));
    engine::LabelTTF* text = a->getTextLabel();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello there");
    EXPECT_FLOAT_EQ(text->getFontSize(), 14.4f);
    // The text box is 0.7 of the panel's 180 in width and as high as the panel.
    EXPECT_EQ(text->getContentSize(), engine::Size(126, 100));
    EXPECT_EQ(text->getHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(text->getColor(), engine::Color3B::black());
    EXPECT_TRUE(text->getPosition().fuzzyEquals({54 + 180 * 0.58f, 140 + 15}));
    // One page is already on show, so the index has moved past it; pressedTag stays at -1 until a
    // button is pressed.
    EXPECT_EQ(a->pageIndex, 1);
    EXPECT_EQ(a->pressedTag, -1);
}

TEST_F(AlertTest, PriceButtonCarriesItsLabelAndCoin) {
    MyAlertView* a = MyAlertView::openMyAlertView("buy", "Buy it?", &watcher, "50", 1, nullptr);
    engine::Node* label = kt::test::findByText(a, "50");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), a);
    // The label's size depends on the font, so the expected places are derived from it and not
    // written as numbers.
    const float lh = label->getContentSize().height;
    EXPECT_TRUE(label->getPosition().fuzzyEquals({144, 110 + lh * 0.1f}));
    engine::Node* coin = kt::test::findByPicture(a, "common_silver.png");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getAnchorPoint(), engine::Vec2(0, 0.5f));
    // The coin is 16 wide and anchored at its left edge, so its right edge touches the label. For
    // a label 20 wide it starts at 144 - 10 - 16 = 118 and ends at 134.
    EXPECT_TRUE(coin->getPosition().fuzzyEquals({144 - label->getContentSize().width / 2 - 16, label->getPositionY()}));
    // A touch beside the button closes the alert and tells nobody.
    kt::test::tap({300, 400});
    EXPECT_TRUE(a->isClosed());
    stepFrames(2);
    EXPECT_TRUE(watcher.pressed.empty());
    EXPECT_TRUE(alerts().empty());

    // Kind 0 draws gold, kind 1 above drew silver, and kind 4 draws no coin. Each search starts at
    // its own alert, so the gold one still being open does not disturb the last checks.
    MyAlertView* gold = MyAlertView::openMyAlertView("buy", "x", &watcher, "9", 0, nullptr);
    EXPECT_NE(kt::test::findByPicture(gold, "common_gold.png"), nullptr);
    MyAlertView* none = MyAlertView::openMyAlertView("buy", "x", &watcher, "9", 4, nullptr);
    EXPECT_EQ(kt::test::findByPicture(none, "common_gold.png"), nullptr);
    EXPECT_EQ(kt::test::findByPicture(none, "common_silver.png"), nullptr);
}

TEST_F(AlertTest, ThreeButtonAlertClosesQuietlyOnATouchOutside) {
    MyAlertView* a =
        MyAlertView::openMyAlertView("t", std::vector<std::string>{"x"}, &watcher, "keep", "drop", "later on");
    EXPECT_NE(kt::test::findByText(a->getContentLayer(), "later on"), nullptr);
    kt::test::tap({300, 400});
    stepFrames(2);
    EXPECT_TRUE(watcher.pressed.empty());
    EXPECT_TRUE(alerts().empty());
}

// Unlike the price and three-button forms, this one must be answered: the touch neither closes it
// nor reports anything.
TEST_F(AlertTest, TwoButtonAlertIgnoresATouchOutside) {
    MyAlertView* a = MyAlertView::openMyAlertView("t", "x", &watcher, "sure", "cancel");
    kt::test::tap({300, 400});
    stepFrames(2);
    EXPECT_FALSE(a->isClosed());
    EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(AlertTest, PagesAdvanceWithEachPressAndOnlyTheLastReports) {
    // The audio engine is shared, so its record is emptied for the count at the end to cover just
    // these three presses.
    engine::AudioEngine::shared()->clearCalls();
    MyAlertView* a = MyAlertView::openMyAlertView("pages", std::vector<std::string>{"one", "two", "three"}, &watcher,
                                                  "sure", nullptr, nullptr);
    EXPECT_EQ(a->getTextLabel()->getString(), "one");
    // The same alert stays open and swaps its text; a report is due only when no page is left to
    // show.
    kt::test::tapNode(a->getConfirmButton());
    EXPECT_EQ(a->getTextLabel()->getString(), "two");
    kt::test::tapNode(a->getConfirmButton());
    EXPECT_EQ(a->getTextLabel()->getString(), "three");
    EXPECT_TRUE(watcher.pressed.empty());
    kt::test::tapNode(a->getConfirmButton());
    ASSERT_EQ(watcher.pressed.size(), 1u);
    EXPECT_EQ(watcher.pressed[0], 0);
    // Each press clicked.
    int clicks = 0;
    for (const auto& call : engine::AudioEngine::shared()->calls()) clicks += call.file == "sound/otherSound/os_1.mp3";
    EXPECT_EQ(clicks, 3);
}

TEST_F(AlertTest, EmptyPageListShowsNoTextAndTheFirstPressReports) {
    MyAlertView* a = MyAlertView::openMyAlertView("e", std::vector<std::string>{}, &watcher, "sure", nullptr, nullptr);
    EXPECT_EQ(a->getTextLabel(), nullptr);
    kt::test::tapNode(a->getConfirmButton());
    EXPECT_EQ(watcher.pressed.size(), 1u);
}

TEST_F(AlertTest, AlertWithoutButtonsClosesItselfAfterEightSeconds) {
    // Held by reference, because the alert is still examined after it has closed itself.
    engine::RefPtr<MyAlertView> a = MyAlertView::openMyAlertView("quiet", "x", &watcher, "", "");
    stepSeconds(7.9);
    EXPECT_FALSE(a->isClosed());
    stepSeconds(0.2);
    EXPECT_TRUE(a->isClosed());
    // Closing has already hidden the dimming and dropped the content, before the frames that take
    // the alert off the root layer.
    EXPECT_FALSE(a->getDimLayer()->isVisible());
    EXPECT_EQ(a->getContentLayer(), nullptr);  // panel, text and buttons are gone
    stepFrames(2);
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(watcher.pressed.empty());
}

TEST_F(AlertTest, AlertWithoutButtonsClosesOnTheFirstTouch) {
    // With a null delegate there is nobody to tell, and closing has to work all the same.
    MyAlertView::openMyAlertView("quiet", "x", nullptr, nullptr, nullptr);
    stepFrames(1);
    kt::test::tap({10, 10});
    stepFrames(2);
    EXPECT_TRUE(alerts().empty());
    stepSeconds(9);  // the self-close finds nothing left to do
}

TEST_F(AlertTest, AlertTakesTouchesBeforeTheScreensUnderIt) {
    // A screen-like layer at priority 0 under the alert never sees the touch.
    struct Screen : TMLayer {
        int touches = 0;
        bool ccTouchBegan(engine::Touch*, engine::TouchEvent*) override {
            ++touches;
            return true;
        }
    };
    auto* screen = new Screen();
    screen->init();
    screen->setTouchEnabled(true);
    screen->setIsSwallowTouch(true);
    root->addChild(screen);
    // The root layer holds its own reference after addChild, so the one from new is given back
    // here; doing it earlier would free the layer.
    screen->release();
    MyAlertView::openMyAlertView("t", "x", &watcher, "sure", "cancel");
    // This point is outside the buttons, where a two-button alert stays open; it must still keep
    // the touch from the layer below.
    kt::test::tap({300, 400});
    EXPECT_EQ(screen->touches, 0);
}

TEST_F(AlertTest, DelegateThatWentAwayIsNotCalled) {
    auto* gone = new AlertWatcher();
    MyAlertView* a = MyAlertView::openMyAlertView("t", "x", gone, "sure", nullptr);
    // This drops the last reference: the alert does not keep its delegate alive, and its pointer
    // must read null afterwards.
    gone->release();
    EXPECT_EQ(a->getDelegate(), nullptr);
    kt::test::tapNode(a->getConfirmButton());  // no call reaches the freed delegate
    EXPECT_TRUE(a->isClosed());
    // The press is still recorded on the alert even though nobody hears of it.
    EXPECT_EQ(a->pressedTag, 0);
}

TEST_F(AlertTest, OpeningOverTheHubSwitchesItsTabMenuOffUntilNoPopupIsLeft) {
    root->setGameState(GameLayer::kStateMainGame);
    ScreenUI* hub = ScreenUI::existing();
    ASSERT_NE(hub, nullptr);
    engine::Menu* menu = hub->getBarMenu();
    ASSERT_NE(menu, nullptr);
    MyAlertView* a = MyAlertView::openMyAlertView("t", "x", &watcher, "sure", nullptr);
    EXPECT_FALSE(menu->isEnabled());
    kt::test::tapNode(a->getConfirmButton());
    EXPECT_TRUE(menu->isEnabled());

    auto* popup = engine::Layer::create();
    // The popup is added before the second alert opens, so closing that alert leaves something
    // open over the hub.
    hub->addGameLayerChild(popup);
    MyAlertView* b = MyAlertView::openMyAlertView("t", "x", &watcher, "sure", nullptr);
    kt::test::tapNode(b->getConfirmButton());
    EXPECT_FALSE(menu->isEnabled());  // a popup is still open
    hub->removeGameLayerChild(popup);
    EXPECT_TRUE(menu->isEnabled());
}

TEST_F(AlertTest, EyesBlinkOnTheSeededRandomCycle) {
    // Replaces the fixture's seed before the alert opens, so the blink times repeat from run to
    // run.
    engine::Random::seed(99);
    MyAlertView* a = MyAlertView::openMyAlertView("t", "x", &watcher, "sure", nullptr);
    // Each open spell lasts r / 10 s (r below 35) and is followed by a closed spell of
    // 0.1 s; over 10 s the eyes close at least twice and never stay open over 3.4 s.
    int closedSpells = 0;
    bool wasClosed = false;
    double openFor = 0, longestOpen = 0;
    for (int i = 0; i < 600; ++i) {
        stepFrames(1);
        const bool closed = a->getClosedEye()->isVisible();
        EXPECT_NE(closed, a->getOpenEye()->isVisible());
        // Counts the change from open to closed, not closed frames, as a spell of 0.1 s spans
        // about six of them. Two spells are certain within the 600 frames: at worst the second
        // starts after 3.4 + 0.1 + 3.4 = 6.9 s.
        if (closed && !wasClosed) ++closedSpells;
        openFor = closed ? 0 : openFor + 1.0 / 60;
        longestOpen = std::max(longestOpen, openFor);
        wasClosed = closed;
    }
    EXPECT_GE(closedSpells, 2);
    // Two frames of slack, because spells are measured in whole frames.
    EXPECT_LE(longestOpen, 3.4 + 2.0 / 60);
}

}  // namespace
