/*
 * Taps and drags over a menu of two items and checks which item is activated and whether the touch
 * goes on to what lies behind. The fixture puts a claiming backdrop one step after the menu in
 * touch priority, so the backdrop's counter tells how many touches the menu declined. Activations
 * arrive at a target object that lists the tags of the items in order. Two tables cover the finger
 * paths and the ways a menu can be barred from touches; single tests cover callbacks, colours,
 * labels, toggles and the text dump.
 */
#include "engine/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PictureSizeTable.h"
#include "tests/support/TouchHelpers.h"

namespace {

using engine::Vec2;
using kt::test::touchDown;
using kt::test::touchMove;
using kt::test::touchUp;

// Target of the item callbacks. It records the sender's tag, so one list shows both which items
// fired and in what order.
class Screen : public engine::Object {
public:
    void onItem(engine::Object* sender) { pressed.push_back(static_cast<engine::Node*>(sender)->getTag()); }
    void onItemTouch(engine::Object* sender, engine::Touch* t) {
        pressed.push_back(static_cast<engine::Node*>(sender)->getTag());
        // A missing touch is stored as (-1, -1), which no test touches, so it can't be mistaken
        // for a real location.
        lastTouch = t ? t->getLocation() : Vec2(-1, -1);
    }
    // Takes the menu off its parent while the menu is still handling the touch that led here. The
    // entry -99 is not the tag of an item, so it shows that this handler ran and not onItem.
    void closeMenu(engine::Object* sender) {
        pressed.push_back(-99);
        if (auto* n = static_cast<engine::Node*>(sender)->getParent()) n->removeFromParent();
    }
    std::vector<int> pressed;
    Vec2 lastTouch;
};

// Claims everything behind the menu.
class Backdrop : public engine::Layer {
public:
    static Backdrop* create() {
        auto* l = new Backdrop();
        l->init();
        l->autorelease();
        return l;
    }
    bool ccTouchBegan(engine::Touch*, engine::TouchEvent*) override {
        // Counts the touches that began here, which are those the menu in front did not swallow.
        ++touches;
        return true;
    }
    int touches = 0;
};

// Two 40 x 20 items side by side: item 1 covers x 0..40, item 2 x 60..100, y 0..20.
class MenuTest : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Made with new and not autoreleased, so the fixture owns it and TearDown releases it.
        screen = new Screen();
        // Picture sizes have to be known before the items are created, since an item takes its
        // size from its picture.
        sizes.set("btn.png", {40, 20});
        sizes.set("btn_on.png", {40, 20});
        item1 = engine::MenuItemImage::createWithSpriteFrameNames("btn.png", "btn_on.png", "", screen,
                                                                  engine::selector(&Screen::onItem));
        item1->setTag(1);
        // With the anchor in the lower left corner the position is the corner of the touch area,
        // so the coordinates in the tests can be read off directly.
        item1->setAnchorPoint({0, 0});
        item1->setPosition({0, 0});
        item2 = engine::MenuItemImage::createWithSpriteFrameNames("btn.png", "btn_on.png", "", screen,
                                                                  engine::selector(&Screen::onItem));
        item2->setTag(2);
        item2->setAnchorPoint({0, 0});
        item2->setPosition({60, 0});
        menu = engine::Menu::create({item1, item2});
        menu->setPosition({0, 0});
        backdrop = Backdrop::create();
        backdrop->setTouchEnabled(true);
        // Lower numbers are asked first. With -127 the backdrop comes right after the menu's
        // default of -128 and hears a touch when the menu declines it.
        backdrop->setTouchPriority(-127);
        scene()->addChild(backdrop);
        scene()->addChild(menu);
    }
    void TearDown() override {
        // Goes before the base TearDown, so the target is given back while the engine is still up.
        screen->release();
        EngineTest::TearDown();
    }
    kt::test::ScopedPictureSizes sizes;
    Screen* screen = nullptr;
    engine::MenuItemImage* item1 = nullptr;
    engine::MenuItemImage* item2 = nullptr;
    engine::Menu* menu = nullptr;
    Backdrop* backdrop = nullptr;
};

struct Path {
    const char* title;
    std::vector<std::pair<char, Vec2>> steps;  // 'd'own, 'm'ove, 'u'p
    // Tags of the items expected to fire, in order; empty when the path must activate nothing.
    std::vector<int> activated;
    // Touches expected to reach the backdrop: 0 when the menu claimed the press, 1 when it let it
    // pass.
    int backdropTouches;
};
// Lets the test framework print the title of a failing case in place of the raw bytes of the
// struct.
void PrintTo(const Path& p, std::ostream* os) { *os << p.title; }

class MenuPaths : public MenuTest, public ::testing::WithParamInterface<Path> {};

TEST_P(MenuPaths, PressAndActivation) {
    for (const auto& [kind, at] : GetParam().steps) {
        if (kind == 'd') touchDown(at);
        else if (kind == 'm') touchMove(at);
        else touchUp(at);
    }
    EXPECT_EQ(screen->pressed, GetParam().activated);
    EXPECT_EQ(backdrop->touches, GetParam().backdropTouches);
    // Whatever the path, no item may stay highlighted once the finger is up.
    EXPECT_FALSE(item1->isSelected());
    EXPECT_FALSE(item2->isSelected());
}

// The item hit by the press is fixed for the whole touch. Item 1 covers x 0..40 with its edges
// included, so (40, 20) still fires. Letting go at x 50, in the gap, fires nothing, and coming
// back to x 20 before the release fires again. A release at x 70 lies on item 2, yet item 2 never
// got the press and stays silent. A press at x 50 hits no item, so the backdrop takes the touch
// and a later move onto item 1 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuPaths,
    ::testing::Values(Path{"TapInside", {{'d', {10, 10}}, {'u', {12, 10}}}, {1}, 0},
                      Path{"EdgeCountsAsInside", {{'d', {40, 20}}, {'u', {40, 20}}}, {1}, 0},
                      Path{"ReleasedOutside", {{'d', {10, 10}}, {'m', {50, 10}}, {'u', {50, 10}}}, {}, 0},
                      Path{
                          "OffAndBackOn", {{'d', {10, 10}}, {'m', {50, 10}}, {'m', {20, 10}}, {'u', {20, 10}}}, {1}, 0},
                      Path{"ReleasedOnAnotherItem", {{'d', {10, 10}}, {'m', {70, 10}}, {'u', {70, 10}}}, {}, 0},
                      Path{"BeganBetweenItemsGoesBehind", {{'d', {50, 10}}, {'m', {10, 10}}, {'u', {10, 10}}}, {}, 1}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(MenuTest, PressShowsTheSelectedPictureUntilRelease) {
    touchDown({10, 10});
    EXPECT_TRUE(item1->isSelected());
    EXPECT_EQ(static_cast<engine::Sprite*>(item1->getShownImage())->getPictureName(), "btn_on.png");
    EXPECT_NE(item1->describe().find("selected"), std::string::npos);
    // Moving off the item ends the highlight at once, before the finger is lifted.
    touchMove({50, 10});
    EXPECT_FALSE(item1->isSelected());
    touchUp({50, 10});
    EXPECT_EQ(static_cast<engine::Sprite*>(item1->getShownImage())->getPictureName(), "btn.png");
}

TEST_F(MenuTest, DefaultsToPriorityMinus128AndSwallows) {
    auto* h = engine::Director::shared()->getTouchDispatcher()->findTargetedHandler(
        static_cast<engine::TargetedTouchDelegate*>(menu));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getPriority(), engine::Menu::kDefaultTouchPriority);
    // The literal pins the value of the constant as well; the backdrop's -127 relies on it.
    EXPECT_EQ(h->getPriority(), -128);
    EXPECT_TRUE(h->isSwallowingTouches());
}

struct Blocker {
    const char* title;
    // Applied when the menu is already on stage, so it has to take effect on a registered menu. A
    // plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(engine::Menu*, engine::MenuItem*);
};
void PrintTo(const Blocker& b, std::ostream* os) { *os << b.title; }
class MenuTakesNoTouch : public MenuTest, public ::testing::WithParamInterface<Blocker> {};

// The tap lands inside item 1, which would fire without the blocker. The menu must then decline
// the touch and not merely skip the callback, or the backdrop would count 0.
TEST_P(MenuTakesNoTouch, TheTouchGoesBehind) {
    GetParam().apply(menu, item1);
    kt::test::tap({10, 10});
    EXPECT_TRUE(screen->pressed.empty());
    EXPECT_EQ(backdrop->touches, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuTakesNoTouch,
    ::testing::Values(Blocker{"HiddenMenu", [](engine::Menu* m, engine::MenuItem*) { m->setVisible(false); }},
                      Blocker{"HiddenAncestor",
                              [](engine::Menu* m, engine::MenuItem*) {
                                  engine::Node* holder = engine::Node::create();
                                  // Between leaving the old parent and joining the holder the menu
                                  // belongs to no node. This reference keeps it alive for those
                                  // lines.
                                  engine::RefPtr<engine::Menu> keep(m);
                                  m->getParent()->addChild(holder);
                                  m->removeFromParentAndCleanup(false);
                                  holder->addChild(m);
                                  // The menu itself stays visible. The touch is refused only if
                                  // the check for visibility walks up through the parents.
                                  holder->setVisible(false);
                              }},
                      Blocker{"DisabledMenu", [](engine::Menu* m, engine::MenuItem*) { m->setEnabled(false); }},
                      Blocker{"TouchSwitchedOff",
                              [](engine::Menu* m, engine::MenuItem*) { m->setTouchEnabled(false); }},
                      Blocker{"DisabledItem", [](engine::Menu*, engine::MenuItem* i) { i->setEnabled(false); }},
                      Blocker{"HiddenItem", [](engine::Menu*, engine::MenuItem* i) { i->setVisible(false); }}),
    [](const auto& info) { return std::string(info.param.title); });

// Disabling differs from leaving the dispatcher: the handler stays and declines touches. The first
// tap adds nothing and the second adds 1, so enabling needs no new registration.
TEST_F(MenuTest, DisabledMenuStaysRegisteredAndWorksAgainWhenEnabled) {
    menu->setEnabled(false);
    EXPECT_TRUE(menu->isRegisteredForTouches());
    kt::test::tap({10, 10});
    menu->setEnabled(true);
    kt::test::tap({10, 10});
    EXPECT_EQ(screen->pressed, (std::vector<int>{1}));
}

// A selector set with setTouchTarget also receives the touch. The location is that of the release,
// (71, 6), and not that of the press at (70, 5).
TEST_F(MenuTest, TouchFormPassesTheReleasingTouch) {
    item2->setTouchTarget(screen, engine::selector(&Screen::onItemTouch));
    touchDown({70, 5});
    touchUp({71, 6});
    EXPECT_EQ(screen->pressed, (std::vector<int>{2}));
    EXPECT_EQ(screen->lastTouch, Vec2(71, 6));
}

// The bar covers x 0..320 and y 100..130 and has no target. It still claims the tap at (5, 110),
// so a bare item can shield what lies behind it.
TEST_F(MenuTest, ItemWithoutActionStillTakesTheTouch) {
    engine::MenuItem* bar = engine::MenuItem::create();
    bar->setContentSize({320, 30});
    bar->setAnchorPoint({0, 0});
    bar->setPosition({0, 100});
    menu->addChild(bar);
    kt::test::tap({5, 110});
    EXPECT_EQ(backdrop->touches, 0);
}

TEST_F(MenuTest, HandlerMayRemoveTheMenu) {
    item1->setTarget(screen, engine::selector(&Screen::closeMenu));
    kt::test::tap({10, 10});
    EXPECT_EQ(screen->pressed, (std::vector<int>{-99}));
    EXPECT_EQ(menu->getParent(), nullptr);
    // The menu pointer is not used past this frame, since nothing in the test holds a reference to
    // the removed menu. The backdrop's count of 1 comes from the second tap; the first was
    // swallowed while the menu was there.
    stepFrames(1);
    kt::test::tap({10, 10});
    EXPECT_EQ(backdrop->touches, 1);
}

// Colours are read two levels down, on the pictures inside the items, to show that the menu's
// values travel the whole way. Setting white again has to travel as well, or the pictures would
// keep the grey.
TEST_F(MenuTest, ColourAndOpacityCascadeToItemsAndPictures) {
    menu->setColor({166, 166, 166});
    menu->setOpacity(100);
    EXPECT_EQ(item1->getDisplayedColor(), engine::Color3B(166, 166, 166));
    EXPECT_EQ(item1->getNormalImage()->getDisplayedColor(), engine::Color3B(166, 166, 166));
    EXPECT_EQ(item2->getNormalImage()->getDisplayedOpacity(), 100);
    menu->setColor(engine::Color3B::white());
    EXPECT_EQ(item1->getNormalImage()->getDisplayedColor(), engine::Color3B::white());
}

TEST_F(MenuTest, LabelItemsAndToggles) {
    auto* next = engine::MenuItemLabel::create(engine::LabelTTF::create("Next", "FZYHJW.ttf", 18), screen,
                                               engine::selector(&Screen::onItem));
    next->setTag(5);
    // For the four letters at size 18 the width comes to 4 x 9 = 36 and the height to 18 x 1.2 =
    // 21.6.
    EXPECT_EQ(next->getContentSize(), engine::Size(36, 21.6f));
    next->setAnchorPoint({0, 0});
    next->setPosition({0, 200});
    menu->addChild(next);
    touchDown({5, 205});
    // A pressed label item shows its state by growing to 1.2, and the release brings it back to 1.
    EXPECT_FLOAT_EQ(next->getScale(), 1.2f);
    touchUp({5, 205});
    EXPECT_FLOAT_EQ(next->getScale(), 1.f);
    next->setString("Prev");
    EXPECT_EQ(kt::test::textOf(next), "Prev");
    next->setEnabled(false);
    EXPECT_EQ(next->getLabel()->getColor(), engine::Color3B(126, 126, 126));

    // The two faces carry no target of their own; the toggle around them reports the tap, with its
    // own tag.
    auto* on = engine::MenuItemImage::createWithSpriteFrameNames("btn.png", "", "", nullptr, nullptr);
    auto* off = engine::MenuItemImage::createWithSpriteFrameNames("btn_on.png", "", "", nullptr, nullptr);
    auto* toggle = engine::MenuItemToggle::create(screen, engine::selector(&Screen::onItem), {on, off});
    toggle->setTag(6);
    toggle->setAnchorPoint({0, 0});
    toggle->setPosition({200, 200});
    menu->addChild(toggle);
    // Two faces make the index go 0, 1, 0. Both taps are reported with tag 6, after the 5 from the
    // label item's earlier release.
    kt::test::tap({210, 210});
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    kt::test::tap({210, 210});
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(screen->pressed, (std::vector<int>{5, 6, 6}));
}

TEST_F(MenuTest, DumpShowsPicturesAndStates) {
    item2->setEnabled(false);
    const std::string dump = menu->dump();
    EXPECT_NE(dump.find("Menu"), std::string::npos);
    // The space after the number keeps tags such as 10 or 12 from matching.
    EXPECT_NE(dump.find("tag=1 "), std::string::npos);
    EXPECT_NE(dump.find("normal=btn.png pressed=btn_on.png"), std::string::npos);
    EXPECT_NE(dump.find("disabled"), std::string::npos);
}

}  // namespace
