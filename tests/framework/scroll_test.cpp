/*
 * Feeds touches and clock steps by hand into scroll layers, paging layers and clipping nodes, and
 * reads back container positions, marks, callbacks and recorded GL calls. Release speed is
 * distance over clock time, so each gesture advances the clock before it ends: a long wait makes a
 * drag, a short one a swipe. Views are placed with their bottom left at world (0, 100), which is
 * why touch points and local positions differ by 100 in y. The paging tests build on the same
 * fixture as the scrolling tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/PictureSizes.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "framework/TMButton.h"
#include "framework/TMClippingNode.h"
#include "framework/TMPagingLayer.h"
#include "framework/TMScrollLayer.h"
#include "framework/platform/TMResource.h"
#include "tests/support/EngineTest.h"

namespace {

class Receiver : public engine::Object {
public:
    void onTap(engine::Object* sender) { taps.push_back(sender); }
    void onPage(int page) { pages.push_back(page); }
    std::vector<engine::Object*> taps;
    std::vector<int> pages;
};

class Scrolling : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioEngine::shared()->reset();
        // The layers take their geometry from these picture sizes: the bar's width of 4 puts it at
        // x 316 in a view 320 wide.
        engine::PictureSizes::shared()->set("bar.png", {4, 30});
        engine::PictureSizes::shared()->set("hbar.png", {30, 4});
        engine::PictureSizes::shared()->set("btn.png", {100, 40});
        receiver.reset(new Receiver());
        receiver->release();
    }
    engine::TouchDispatcher* touches() { return engine::Director::shared()->getTouchDispatcher(); }
    // The view's bottom left at (0, 100) in the world.
    template <class L>
    L* place(L* layer) {
        layer->setAnchorPoint({0, 0});
        layer->setPosition(0, 100);
        scene()->addChild(layer);
        return layer;
    }
    // The container's y is that of its top edge. It starts at 300, the top of the view, and grows
    // as the content is dragged up.
    TMScrollLayer* vertical(float contentHeight) {
        auto* l = TMScrollLayer::verticalScrollLayerWithSize({320, 300}, 0, engine::Sprite::create("bar.png"), false);
        l->getContainer()->setContentSize({320, contentHeight});
        return place(l);
    }
    // A slow drag: far too slow to count as a swipe.
    void slowDrag(engine::Vec2 from, engine::Vec2 to) {
        // The wait comes between the last move and the release. Even a drag of 1000 points then
        // counts as 200 a second, below the 400 that is shown further down not to glide.
        touches()->injectBegan(1, from);
        touches()->injectMoved(1, to);
        clock->advance(5.0);
        touches()->injectEnded(1, to);
    }
    engine::RefPtr<Receiver> receiver;
};

struct LimitCase {
    const char* name;
    bool horizontal;
    // Read only by the horizontal cases; the vertical rows carry a value that has no effect.
    bool leftAligned;
    float content;
    float drag;  // along the axis
    // The two limits of the container's coordinate along the axis, and the coordinate expected
    // after the drag.
    float lowest, highest, after;
};
// Lets the test framework print a failing case by its name instead of its raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class ScrollLimits : public Scrolling, public ::testing::WithParamInterface<LimitCase> {};

// Vertical content 500 high in a view of 300 moves between 300 and 500, so a drag of 120 ends at
// 420 and one of 1000 is cut to 500. Left aligned content 1000 wide moves between 320 - 1000 =
// -680 and 0. Right aligned content 800 wide is placed by its right edge, between 320 and 800.
// Content shorter than the view has equal limits and cannot move.
TEST_P(ScrollLimits, DragIsClampedToTheLimitsOfTheCase) {
    const LimitCase& c = GetParam();
    TMScrollLayer* l = c.horizontal ? TMScrollLayer::horizontalScrollLayerWithSize(
                                          {320, 300}, 0, engine::Sprite::create("hbar.png"), c.leftAligned, false)
                                    : TMScrollLayer::verticalScrollLayerWithSize(
                                          {320, 300}, 0, engine::Sprite::create("bar.png"), false);
    l->getContainer()->setContentSize(c.horizontal ? engine::Size(c.content, 300) : engine::Size(320, c.content));
    place(l);
    EXPECT_FLOAT_EQ(l->lowestPosition(), c.lowest);
    EXPECT_FLOAT_EQ(l->highestPosition(), c.highest);
    const engine::Vec2 from(160, 250);
    // The drag starts inside the view but may end far outside it; the layer keeps following a
    // touch that began on it.
    slowDrag(from, from + (c.horizontal ? engine::Vec2(c.drag, 0) : engine::Vec2(0, c.drag)));
    stepFrames(2);
    const engine::Vec2 p = l->getContainer()->getPosition();
    EXPECT_FLOAT_EQ(c.horizontal ? p.x : p.y, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollLimits,
                         ::testing::Values(LimitCase{"vertical_500_in_300_up", false, true, 500, 1000, 300, 500, 500},
                                           LimitCase{"vertical_500_in_300_down", false, true, 500, -1000, 300, 500,
                                                     300},
                                           LimitCase{"vertical_500_in_300_part", false, true, 500, 120, 300, 500, 420},
                                           LimitCase{"vertical_short_content", false, true, 100, 80, 300, 300, 300},
                                           LimitCase{"left_narrow_cannot_move", true, true, 200, -100, 0, 0, 0},
                                           LimitCase{"left_narrow_cannot_move_right", true, true, 200, 100, 0, 0, 0},
                                           LimitCase{"left_wide_to_the_end", true, true, 1000, -1000, -680, 0, -680},
                                           LimitCase{"left_wide_not_past_start", true, true, 1000, 100, -680, 0, 0},
                                           LimitCase{"right_wide_to_the_start", true, false, 800, 1000, 320, 800, 800},
                                           LimitCase{"right_wide_not_past_end", true, false, 800, -100, 320, 800, 320}),
                         [](const auto& info) { return std::string(info.param.name); });

// The glide is a twentieth of the release speed: 1000 points a second give 50, so the content goes
// from 300 to 400 under the finger and on to 450. The second drag starts from there and adds its
// own 40 only.
TEST_F(Scrolling, FastReleaseGlidesAndSlowReleaseDoesNot) {
    TMScrollLayer* l = vertical(1000);
    // 100 points in 100 ms: 1000 points a second, a glide of 50.
    touches()->injectBegan(1, {160, 150});
    clock->advance(0.1);
    touches()->injectMoved(1, {160, 250});
    touches()->injectEnded(1, {160, 250});
    EXPECT_FLOAT_EQ(l->getContainer()->getPositionY(), 400.f);
    // Longer than the glide of half a second, so the position read next is the resting one.
    stepSeconds(0.7);
    EXPECT_FLOAT_EQ(l->getContainer()->getPositionY(), 450.f);

    // 40 points in 100 ms: 400 points a second, no glide.
    touches()->injectBegan(2, {160, 150});
    clock->advance(0.1);
    touches()->injectMoved(2, {160, 190});
    touches()->injectEnded(2, {160, 190});
    stepSeconds(0.7);
    EXPECT_FLOAT_EQ(l->getContainer()->getPositionY(), 490.f);
}

TEST_F(Scrolling, GlideStopsAtTheLimit) {
    TMScrollLayer* l = vertical(1000);  // highest 1000
    touches()->injectBegan(1, {160, 110});
    touches()->injectMoved(1, {160, 390});
    // 280 points in 5 seconds are 56 a second, so this drag only brings the content near its limit
    // without a glide.
    clock->advance(5.0);
    touches()->injectEnded(1, {160, 390});  // slow: rests at 580
    touches()->injectBegan(2, {160, 110});
    clock->advance(0.1);
    touches()->injectMoved(2, {160, 500});  // 580 + 390 = 970
    touches()->injectEnded(2, {160, 500});  // 3900 points a second: a glide of 195, cut to 30
    stepSeconds(0.7);
    EXPECT_FLOAT_EQ(l->getContainer()->getPositionY(), 1000.f);
}

TEST_F(Scrolling, ANewTouchStopsAGlide) {
    TMScrollLayer* l = vertical(1000);
    touches()->injectBegan(1, {160, 150});
    clock->advance(0.1);
    touches()->injectMoved(1, {160, 250});
    touches()->injectEnded(1, {160, 250});
    stepFrames(6);  // 0.1 s into the 0.5 s glide
    touches()->injectBegan(2, {160, 200});
    // A value strictly between 400 and 450 proves that the glide had begun and had not finished
    // when the second touch came down. That touch never moves, so any later change could only come
    // from a glide still running.
    const float held = l->getContainer()->getPositionY();
    EXPECT_GT(held, 400.f);
    EXPECT_LT(held, 450.f);
    stepSeconds(0.7);
    EXPECT_FLOAT_EQ(l->getContainer()->getPositionY(), held);
}

// Puts a button into scrolled content so that both want the same touch. The button holds it while
// the finger has moved no more than twenty points; beyond that the layer claims it and the button
// has to let go.
class ScrollOverButton : public Scrolling {
protected:
    void SetUp() override {
        Scrolling::SetUp();
        layer = vertical(1000);
        // Local (160, 950) of content hanging from the top: world (160, 350).
        button = TMButton::buttonWithSpriteName("btn.png", 0, receiver.get(), engine::selector(&Receiver::onTap), 0.8f);
        button->setIsSwallowTouch(false);  // buttons in scrolled content let the touch go on
        button->setPosition(160, 950);
        layer->getContainer()->addChild(button);
    }
    // Small steps, so the tap survives the per-event rule until the claim.
    void creep(float to) {
        // The first move goes to 352, since the touch began at 350. creep(14) makes seven moves
        // and ends at 364; the small margin keeps the last step in should the sum be rounded.
        for (float y = 352; y <= 350 + to + 0.01f; y += 2) touches()->injectMoved(1, {160, y});
    }
    TMScrollLayer* layer = nullptr;
    TMButton* button = nullptr;
};

TEST_F(ScrollOverButton, WithinTwentyPointsTheButtonStillHoldsTheTouch) {
    touches()->injectBegan(1, {160, 350});
    creep(14);
    // The content follows the finger from the first point, 300 + 14, although the layer has not
    // claimed the touch yet.
    EXPECT_FLOAT_EQ(layer->getContainer()->getPositionY(), 314.f);
    EXPECT_FLOAT_EQ(button->getInternalImg()->getScaleY(), 0.8f);
    clock->advance(5.0);
    touches()->injectEnded(1, {160, 364});
    EXPECT_EQ(receiver->taps.size(), 1u);  // it moved with the content: still inside
}

TEST_F(ScrollOverButton, PastTwentyPointsTheClaimCancelsTheButton) {
    touches()->injectBegan(1, {160, 350});
    creep(22);
    EXPECT_FLOAT_EQ(layer->getContainer()->getPositionY(), 322.f);
    // The button is back at full size before the finger lifts, so the claim itself cancels it and
    // not the release.
    EXPECT_FLOAT_EQ(button->getInternalImg()->getScaleY(), 1.f);
    clock->advance(5.0);
    touches()->injectEnded(1, {160, 372});
    EXPECT_TRUE(receiver->taps.empty());
    EXPECT_TRUE(engine::AudioEngine::shared()->callsOf("playEffect").empty());
}

// The view covers world y 100 to 400, so the first drag begins below it. The second begins inside,
// and only the hidden state keeps it from moving the content.
TEST_F(Scrolling, TouchBeganOutsideIsIgnoredAndAHiddenLayerTakesNothing) {
    TMScrollLayer* l = vertical(1000);
    slowDrag({160, 50}, {160, 90});  // below the view
    EXPECT_FLOAT_EQ(l->getContainer()->getPositionY(), 300.f);
    l->setVisible(false);
    slowDrag({160, 150}, {160, 190});
    EXPECT_FLOAT_EQ(l->getContainer()->getPositionY(), 300.f);
}

TEST_F(Scrolling, BarFollowsTheContentAndIsSizedToTheShareShown) {
    TMScrollLayer* l = vertical(600);
    engine::Sprite* bar = l->getScrollBar();
    // Anchored at its top left corner, the bar starts at the top of the view and moves down as the
    // content moves up.
    EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(bar->getPosition(), engine::Vec2(316, 300));
    // No frame has run since the content height was set, so the sizing is asked for directly.
    l->calculateScrollBar();
    EXPECT_FLOAT_EQ(bar->getContentSize().height, 150.f);  // 300 x 300 / 600
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 4.f);
    EXPECT_EQ(bar->getTexture()->getTexParameters().wrapS, engine::TextureWrap::Repeat);
    // The content can move from 300 to 600, so 450 is half of its way. The bar has 300 - 150 = 150
    // points of travel and goes down by 75, to 225.
    slowDrag({160, 150}, {160, 300});  // p = 450, halfway
    EXPECT_FLOAT_EQ(bar->getPositionY(), 300 - 0.5f * (300 - 150));
}

// Both limits are 300 here, so the range that the bar's share is taken from is zero; the bar must
// stay at the top.
TEST_F(Scrolling, ContentThatCannotMoveKeepsTheBarAtTheStart) {
    TMScrollLayer* l = vertical(100);
    slowDrag({160, 150}, {160, 200});
    EXPECT_FLOAT_EQ(l->getScrollBar()->getPositionY(), 300.f);
}

// ---- paging ------------------------------------------------------------------------------

class Paging : public Scrolling {
protected:
    // Returns the pager without adding it to the scene, so a test can act on it before it enters.
    // A null off frame means no marks. The callback is set after the pages are pushed, so the
    // receiver hears nothing of the pushes.
    TMPagingLayer* pager(unsigned pages, const char* off = nullptr, const char* on = nullptr) {
        auto* p = TMPagingLayer::pagingLayerWithSize({320, 200}, 0, off, on, 10, 60);
        for (unsigned i = 0; i < pages; ++i) {
            auto* page = engine::Node::create();
            page->setContentSize({320, 200});
            p->pushPage(page);
        }
        p->setCallback(receiver.get(), engine::selector(&Receiver::onPage));
        return p;
    }
    float containerX(TMPagingLayer* p) { return p->getContainer()->getPositionX(); }
};

TEST_F(Paging, PagesLieOneViewWideInARow) {
    TMPagingLayer* p = pager(3);
    EXPECT_EQ(p->getPageCount(), 3u);
    EXPECT_EQ(p->getCurrentPage(), 0);
    EXPECT_EQ(p->getContainer()->getContentSize(), engine::Size(960, 200));
    EXPECT_EQ(p->getContainer()->getChildren()[2]->getPosition(), engine::Vec2(640, 0));
    EXPECT_EQ(p->_getPagePosition(2), engine::Vec2(640, 0));
    // Without any page there is no current one, which is reported as -1 and not as 0.
    EXPECT_EQ(TMPagingLayer::pagingLayerWithSize({320, 200}, 0, nullptr, nullptr, 0, 0)->getCurrentPage(), -1);
}

// Pages are 320 wide, so the turning points lie at -160 and -480: -170 goes on to page 1 while
// -150 falls back to page 0, and -500 reaches page 2 while -470 stays at page 1. At -900 the
// nearest place would be a fourth page, so the last one is kept.
struct SnapCase {
    const char* name;
    float dragTo;  // container x at the slow release
    int page;
};
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

class PagingSnap : public Paging, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(PagingSnap, SlowReleaseSnapsToTheNearestPage) {
    TMPagingLayer* p = place(pager(3));
    stepFrames(1);
    // Entering the scene reports the current page. That call is dropped so that the single one
    // expected below comes from the release.
    receiver->pages.clear();
    slowDrag({300, 200}, {300 + GetParam().dragTo, 200});
    // Page and callback change at once on release; the container needs the time stepped below to
    // arrive.
    EXPECT_EQ(p->getCurrentPage(), GetParam().page);
    ASSERT_EQ(receiver->pages.size(), 1u);
    EXPECT_EQ(receiver->pages[0], GetParam().page);
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(containerX(p), -320.f * static_cast<float>(GetParam().page));
}

INSTANTIATE_TEST_SUITE_P(Cases, PagingSnap,
                         ::testing::Values(SnapCase{"minus170_to_page1", -170, 1},
                                           SnapCase{"minus150_back_to_page0", -150, 0},
                                           SnapCase{"minus500_to_page2", -500, 2},
                                           SnapCase{"minus470_to_page1", -470, 1},
                                           SnapCase{"past_the_end_stays_on_last", -900, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The swipes cover 40 or 50 points, far less than the half page a slow release needs, so it is
// their speed that turns the page. Swiping left on the last page has to leave the page number as
// it is.
TEST_F(Paging, FastSwipeTurnsOnePageAndNotPastTheEnds) {
    TMPagingLayer* p = place(pager(2));
    stepFrames(1);
    // Left at 1000 points a second: next page.
    touches()->injectBegan(1, {200, 200});
    clock->advance(0.05);
    touches()->injectMoved(1, {150, 200});
    touches()->injectEnded(1, {150, 200});
    EXPECT_EQ(p->getCurrentPage(), 1);
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(containerX(p), -320.f);
    // Again left: there is no page 2; nothing moves.
    touches()->injectBegan(2, {200, 200});
    clock->advance(0.05);
    touches()->injectMoved(2, {160, 200});
    touches()->injectEnded(2, {160, 200});
    EXPECT_EQ(p->getCurrentPage(), 1);
    // Right: back to page 0.
    touches()->injectBegan(3, {100, 200});
    clock->advance(0.05);
    touches()->injectMoved(3, {150, 200});
    touches()->injectEnded(3, {150, 200});
    EXPECT_EQ(p->getCurrentPage(), 0);
}

TEST_F(Paging, MarksShowTheCurrentPageAndATapMovesThere) {
    // The mark pictures are frames of this sheet, so it has to be loaded before the pager makes
    // its marks.
    TMResource::shared()->useResource("TP/widgets.plist");
    TMPagingLayer* p = place(pager(3, "mark_off.png", "mark_on.png"));
    ASSERT_EQ(p->getMarks().size(), 3u);
    ASSERT_NE(p->getMarksContainer(), nullptr);
    EXPECT_EQ(p->getMarksContainer()->getPosition(), engine::Vec2(160 - 30, 60));
    // Marks stand 20 apart, so three take 60 and their row starts 30 left of the view's middle at
    // 160.
    EXPECT_EQ(p->getMarks()[2]->getPosition(), engine::Vec2(40, 0));
    EXPECT_TRUE(p->getMarks()[0]->getState());
    EXPECT_FALSE(p->getMarks()[1]->getState());
    EXPECT_EQ(receiver->pages, std::vector<int>{0});  // entering shows the current page again

    // Mark 2 is centred at world (0 + 130 + 40, 100 + 60).
    touches()->injectBegan(1, {170, 160});
    touches()->injectEnded(1, {170, 160});
    EXPECT_EQ(p->getCurrentPage(), 2);
    EXPECT_TRUE(p->getMarks()[2]->getState());
    EXPECT_FALSE(p->getMarks()[0]->getState());
    // The tap goes straight from page 0 to page 2 with one call; page 1 in between is not
    // reported.
    EXPECT_EQ(receiver->pages, (std::vector<int>{0, 2}));
}

// One page gives nothing to choose between, and then not even the container for the marks is made.
TEST_F(Paging, ASinglePageOrNoOffFrameDrawsNoMarks) {
    TMPagingLayer* one = place(pager(1, "mark_off.png", "mark_on.png"));
    EXPECT_TRUE(one->getMarks().empty());
    EXPECT_EQ(one->getMarksContainer(), nullptr);
    TMPagingLayer* unmarked = place(pager(3));
    EXPECT_TRUE(unmarked->getMarks().empty());
}

TEST_F(Paging, MoveBeforeEnteringChangesThePageOnlyAndBadIndexesAreIgnored) {
    TMPagingLayer* p = pager(3, "mark_off.png", "mark_on.png");
    // The pager has no parent yet, so only the page number changes. Three pages allow 0 to 2; both
    // 3 and -1 are dropped without being cut to the nearest page.
    p->moveToPage(2);
    EXPECT_EQ(p->getCurrentPage(), 2);
    p->moveToPage(3);
    p->moveToPage(-1);
    EXPECT_EQ(p->getCurrentPage(), 2);
    place(p);
    // The marks take up the page chosen before entering and do not start from page 0.
    EXPECT_TRUE(p->getMarks()[2]->getState());
}

// ---- clipping ------------------------------------------------------------------------------

TEST_F(Scrolling, ClippingRectFollowsPositionAndScaleAndNestedClipsRestoreTheOuterOne) {
    TMClippingNode* outer = TMClippingNode::createWithSize({200, 100});
    outer->setAnchorPoint({0, 0});
    outer->setPosition(10, 20);
    EXPECT_EQ(outer->getClippingRect(), engine::Rect(10, 20, 200, 100));
    // With the anchor at the bottom left corner, scaling widens the rectangle to 400 and leaves
    // its origin in place.
    outer->setScaleX(2);
    EXPECT_EQ(outer->getClippingRect(), engine::Rect(10, 20, 400, 100));
    outer->setScaleX(1);
    TMClippingNode* inner = TMClippingNode::createWithSize({50, 50});
    inner->setAnchorPoint({0, 0});
    inner->setPosition(5, 5);
    outer->addChild(inner);
    scene()->addChild(outer);

    engine::GLView* view = engine::Director::shared()->getOpenGLView();
    view->clearGLCalls();
    stepFrames(1);
    std::vector<std::string> calls;
    std::vector<engine::Rect> rects;
    for (const auto& c : view->glCalls()) {
        // Keeps only scissor and matrix calls. Names and rectangles are stored side by side, so an
        // index into one list fits the other.
        if (c.what.rfind("scissor", 0) == 0 || c.what.find("Matrix") != std::string::npos) {
            calls.push_back(c.what);
            rects.push_back(c.rect);
        }
    }
    // The inner clip ends by setting the outer rectangle again, not by turning the scissor off,
    // since what the outer node draws afterwards must still be clipped. Only the outer clip turns
    // it off.
    EXPECT_EQ(calls, (std::vector<std::string>{"pushMatrix", "scissor on", "scissor", "pushMatrix", "scissor on",
                                               "scissor", "scissor", "popMatrix", "scissor off", "popMatrix"}));
    // Guards the fixed indexes below: 2 is the outer clip, 5 the inner one at 10 + 5 and 20 + 5,
    // and 6 the outer one restored.
    ASSERT_EQ(rects.size(), 10u);
    EXPECT_EQ(rects[2], engine::Rect(10, 20, 200, 100));
    EXPECT_EQ(rects[5], engine::Rect(15, 25, 50, 50));
    EXPECT_EQ(rects[6], engine::Rect(10, 20, 200, 100));
    EXPECT_FALSE(view->isScissorEnabled());
}

// The rectangle is kept between frames while nothing moves; whatever moves an ancestor
// (or hands the clip to another) is seen by the next frame's scissor.
TEST_F(Scrolling, TheClipFollowsItsAncestorsFromFrameToFrame) {
    engine::Node* holder = engine::Node::create();
    engine::Node* parent = engine::Node::create();
    engine::Node* elsewhere = engine::Node::create();
    elsewhere->setPosition(300, 0);
    TMClippingNode* clip = TMClippingNode::createWithSize({40, 30});
    clip->setAnchorPoint({0, 0});
    clip->setPosition(5, 5);
    scene()->addChild(holder);
    scene()->addChild(elsewhere);
    holder->addChild(parent);
    parent->addChild(clip);
    struct Row {
        const char* label = "";
        // A lambda without captures turns into a plain function pointer, so the nodes are passed
        // as arguments.
        void (*move)(engine::Node* holder, engine::Node* parent, engine::Node* elsewhere,
                     TMClippingNode* clip) = nullptr;
        engine::Rect scissor{};
    };
    // The rows build on each other and must keep their order. The parent at (10, 20) puts the clip
    // at (15, 25); doubling the grandparent makes that (30, 50) with the size still 40 by 30. The
    // new parent at x 300 has neither offset nor scale, which gives (305, 5). The still rows check
    // that a kept rectangle stays right.
    const Row rows[] = {
        {.label = "still",
         .move = [](engine::Node*, engine::Node*, engine::Node*, TMClippingNode*) {},
         .scissor = {5, 5, 40, 30}},
        {.label = "the parent moved",
         .move = [](engine::Node*, engine::Node* p, engine::Node*, TMClippingNode*) { p->setPosition(10, 20); },
         .scissor = {15, 25, 40, 30}},
        {.label = "the grandparent scaled",
         .move =
             [](engine::Node* h, engine::Node*, engine::Node*, TMClippingNode*) {
                 h->setAnchorPoint({0, 0});
                 h->setScale(2);
             },
         .scissor = {30, 50, 40, 30}},
        {.label = "still again",
         .move = [](engine::Node*, engine::Node*, engine::Node*, TMClippingNode*) {},
         .scissor = {30, 50, 40, 30}},
        {.label = "handed to another parent",
         .move =
             [](engine::Node*, engine::Node* p, engine::Node* e, TMClippingNode* c) {
                 // Removing the clip drops its parent's reference, so it is held until the new
                 // parent has taken it.
                 c->retain();
                 p->removeChild(c, false);
                 e->addChild(c);
                 c->release();
             },
         .scissor = {305, 5, 40, 30}},
    };
    engine::GLView* view = engine::Director::shared()->getOpenGLView();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        row.move(holder, parent, elsewhere, clip);
        view->clearGLCalls();
        stepFrames(1);
        std::vector<engine::Rect> scissors;
        for (const auto& c : view->glCalls()) {
            // The exact match leaves out the calls that switch the scissor on and off, so one clip
            // gives one entry a frame.
            if (c.what == "scissor") scissors.push_back(c.rect);
        }
        ASSERT_EQ(scissors.size(), 1u);
        EXPECT_EQ(scissors[0], row.scissor);
    }
}

}  // namespace

namespace {

// Takes the pager away in the middle of a drag. The frames after it let pending releases and
// actions run, and the touch then ends with its target gone. From the removal on the pointer may
// dangle, so only the dispatcher's handler count is checked.
TEST_F(Paging, RemovedPagerWithMarksIsFreedCleanly) {
    TMResource::shared()->useResource("TP/widgets.plist");
    TMPagingLayer* p = place(pager(3, "mark_off.png", "mark_on.png"));
    touches()->injectBegan(1, {200, 200});
    touches()->injectMoved(1, {100, 200});
    p->removeFromParent();
    stepFrames(20);
    touches()->injectEnded(1, {100, 200});
    EXPECT_EQ(engine::Director::shared()->getTouchDispatcher()->targetedHandlerCount(), 0u);
}

}  // namespace
