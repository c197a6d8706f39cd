// The scrolling list through the touch dispatcher and stepped frames: limits, drags,
// glides, settling on the grid and the page index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Sprite.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchHelpers.h"

namespace {

using engine::Vec2;

// Keeps what the view reports: the page index each time the list has settled, and a count of the
// moves made by a drag. An empty pages list therefore means that no settling took place.
class Recorder : public MyScrollViewDelegate {
public:
    void scrollViewDidScroll(MyScrollView* view) override { pages.push_back(view->currentPage); }
    void scrollViewDidMove(MyScrollView*) override { ++moves; }
    std::vector<int> pages;
    int moves = 0;
};

// Places views in the scene with one shared recorder as their delegate, and keeps them in a list
// for removal at the end.
class ScrollView : public kt::test::EngineTest {
protected:
    // The view's bottom left at (0, 100) in the world.
    MyScrollView* place(MyScrollView* view) {
        view->setPosition(0, 100);
        scene()->addChild(view);
        view->delegate = &recorder;
        views.push_back(view);
        return view;
    }
    void TearDown() override {
        // The views hold a pointer to the recorder, a member of the fixture, so they leave the
        // scene while it still exists.
        for (MyScrollView* v : views) v->removeFromParent();
        EngineTest::TearDown();
    }
    // Ten items of 35 in a view 175 high.
    MyScrollView* vertical() {
        // The content is 10 x 35 = 350 long, so the offset runs from 0 to 350 - 175 = 175.
        MyScrollView* v = MyScrollView::create({160, 175}, nullptr);
        v->scrollAxis = MyScrollView::kAxisVertical;
        v->layoutSign = 1;
        v->itemExtent = 35;
        v->itemTotal = 10;
        return place(v);
    }
    // Three pages of the view's width, laid out to the left.
    MyScrollView* pages() {
        MyScrollView* v = MyScrollView::create({320, 200}, nullptr);
        v->scrollAxis = MyScrollView::kAxisHorizontal;
        // The sign turns the offsets negative: three pages of 320 in a view of 320 scroll from 0
        // to -640.
        v->layoutSign = -1;
        v->itemExtent = 320;
        v->itemTotal = 3;
        return place(v);
    }
    // Steps until the glide and the settling move are over.
    void settle() {
        // Waits a fixed number of frames instead of asking isGliding, because the settling move
        // goes on after the glide has ended.
        for (int i = 0; i < 300; ++i) stepFrames(1);
    }
    Recorder recorder;
    std::vector<MyScrollView*> views;
};

// ---- limits ------------------------------------------------------------------------------------

struct LimitCase {
    int sign;
    int axis;
    Vec2 max;
    Vec2 min;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << "sign " << c.sign << " axis " << c.axis; }

class ScrollLimits : public ScrollView, public ::testing::WithParamInterface<LimitCase> {};

// Content length 350 (10 x 35) in a view of 160 x 175.
TEST_P(ScrollLimits, FollowTheLayoutSignAndTheAxis) {
    // The view is never put in the scene; limits and offsets need only its size and these fields.
    const LimitCase& c = GetParam();
    MyScrollView* v = MyScrollView::create({160, 175}, nullptr);
    v->layoutSign = c.sign;
    v->scrollAxis = c.axis;
    v->itemExtent = 35;
    v->itemTotal = 10;
    // On the scrolling axis the limit is content minus view: 350 - 160 = 190 across or 350 - 175 =
    // 175 upwards. An axis without content gives 0 minus the view size, -160 or -175. Sign -1
    // mirrors all this into the minimum, and a sign other than 1 or -1 gives zero limits.
    EXPECT_EQ(v->maxContainerOffset(), c.max);
    EXPECT_EQ(v->minContainerOffset(), c.min);

    // Plain offset changes are clamped only when the view may not bounce; the axis that does
    // not scroll stays at its limit.
    v->bounceable = false;
    v->setContentOffset({1000, -1000}, false);
    // The lower limit is applied last and wins where the maximum lies below the minimum. For sign
    // 1, axis 1, x becomes min(1000, 190) = 190, while y becomes max(0, -1000) = 0, not -175.
    EXPECT_EQ(v->getContentOffset(),
              Vec2(std::max(c.min.x, std::min(1000.f, c.max.x)), std::max(c.min.y, std::min(-1000.f, c.max.y))));
    v->bounceable = true;
    v->setContentOffset({1000, -1000}, false);
    EXPECT_EQ(v->getContentOffset(), Vec2(1000, -1000));
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollLimits,
                         ::testing::Values(LimitCase{1, 1, {190, -175}, {0, 0}}, LimitCase{1, 2, {-160, 175}, {0, 0}},
                                           LimitCase{1, 3, {-160, -175}, {0, 0}}, LimitCase{-1, 1, {0, 0}, {-190, 175}},
                                           LimitCase{-1, 2, {0, 0}, {160, -175}}, LimitCase{-1, 3, {0, 0}, {160, 175}},
                                           LimitCase{0, 2, {0, 0}, {0, 0}}, LimitCase{7, 1, {0, 0}, {0, 0}}));

TEST_F(ScrollView, BounceLimitsLieOneContentLengthBeyondTheEndsOnTheScrollingAxis) {
    MyScrollView* v = vertical();
    v->resetInset();
    // The upper limit is the scroll limit plus one content length, 175 + 350 = 525, and the lower
    // one is 0 - 350. The other axis gets no room at all.
    EXPECT_EQ(v->upperBounce, Vec2(0, 525));
    EXPECT_EQ(v->lowerBounce, Vec2(0, -350));
    v->scrollAxis = MyScrollView::kAxisHorizontal;
    // The bounce limits are stored values, so they have to be worked out again after the axis
    // changes; across, the upper one is 190 + 350 = 540.
    v->resetInset();
    EXPECT_EQ(v->upperBounce, Vec2(540, 0));
    EXPECT_EQ(v->lowerBounce, Vec2(-350, 0));
}

// ---- content --------------------------------------------------------------------------------

TEST_F(ScrollView, ChildrenGoIntoTheContainerPlacedByTheirCorner) {
    MyScrollView* v = vertical();
    engine::Sprite* item = engine::Sprite::create();
    item->setContentSize({100, 35});
    item->setAnchorPoint({0.5f, 0.5f});
    v->addChild(item, 2, 77);
    EXPECT_EQ(item->getParent(), v->getContainer());
    // The view overrides the anchor that was set above, so an item's position always means its
    // bottom left corner.
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(item->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(v->getContainer()->getChildByTag(77), item);

    v->removeAllChildren();
    EXPECT_EQ(v->getContainer()->getChildrenCount(), 0u);
    // Only the items go: the container is itself a child of the view and has to survive, or later
    // items would have no place to go.
    EXPECT_EQ(v->getContainer()->getParent(), v);
    EXPECT_EQ(v->getRect(), engine::Rect(0, 100, 160, 175));
}

// ---- drags, glides and settling ---------------------------------------------------------------

TEST_F(ScrollView, AFlingGlidesWithFrictionAndSnapsToAnItem) {
    MyScrollView* v = vertical();
    // Five moves of 10 points: the container follows to 50, the last move is the velocity.
    kt::test::drag({80, 200}, {80, 250}, 5);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 50));
    EXPECT_EQ(recorder.moves, 5);
    EXPECT_TRUE(v->isGliding());
    stepFrames(1);
    // The first glide step adds the full last move, 50 + 10, and only then is the velocity cut by
    // the friction of 0.8, from 10 to 8.
    EXPECT_FLOAT_EQ(v->getContentOffset().y, 60);
    EXPECT_FLOAT_EQ(v->velocity.y, 8);
    settle();
    // The glide stops near 95.7; 95 lies 25 past 70, so the grid takes it on to 105.
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 105));
    // The page is told once, after the snap: the whole part of 105 + 87.5 is 192, and 192 / 35
    // gives 5.
    EXPECT_EQ(recorder.pages, std::vector<int>({5}));
    EXPECT_TRUE(v->isTouchEnabled());
}

TEST_F(ScrollView, WithoutSnappingTheGlideStopsWhereItEnds) {
    MyScrollView* v = vertical();
    v->noSnap = true;
    kt::test::drag({80, 200}, {80, 250}, 5);
    settle();
    EXPECT_NEAR(v->getContentOffset().y, 95.705f, 0.001f);  // 50, then steps of 10, 8, 6.4 ... while above 1
    EXPECT_EQ(recorder.pages, std::vector<int>({5}));       // 95.7 + 87.5 -> 183 / 35
}

TEST_F(ScrollView, PageIndexAtOffset70IsTheItemInTheMiddle) {
    MyScrollView* v = vertical();
    v->setContentOffset({0, 70}, false);
    // Settles at once, without animation. 70 is two whole items, so the grid leaves it alone.
    v->relocateContainer(false);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 70));
    EXPECT_EQ(v->currentPage, 4);  // whole part of 70 + 87.5 is 157; 157 / 35 = 4
    EXPECT_EQ(recorder.pages, std::vector<int>({4}));
}

TEST_F(ScrollView, HorizontalPagesSettleOnAWholePageAndTellThePage) {
    MyScrollView* v = pages();
    kt::test::drag({300, 150}, {100, 150}, 4);
    EXPECT_EQ(v->getContentOffset(), Vec2(-200, 0));
    settle();
    // The last move of 50 carries the glide to about -445. That is 125 past the second page's
    // place at -320, less than half a page, so it settles back there.
    EXPECT_EQ(v->getContentOffset(), Vec2(-320, 0));
    EXPECT_EQ(recorder.pages, std::vector<int>({1}));
}

TEST_F(ScrollView, DraggedPastTheEndItStopsAtOnceAndSpringsBack) {
    MyScrollView* v = vertical();
    kt::test::drag({80, 260}, {80, 160}, 4);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -100));
    stepFrames(1);
    // Outside the scroll limits the friction is 0.001: the glide ends in its first step.
    EXPECT_FALSE(v->isGliding());
    EXPECT_NEAR(v->velocity.y, -0.025f, 0.001f);
    EXPECT_FALSE(v->isTouchEnabled());  // springing back
    // A little more than the settling time, so that the last frame of the move is surely included.
    stepSeconds(MyScrollView::kSettleSeconds + 0.02);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    EXPECT_TRUE(v->isTouchEnabled());
    EXPECT_EQ(recorder.pages, std::vector<int>({2}));  // (0 + 87.5) / 35

    // A drag far past the end is held at one content length by the first glide step.
    kt::test::drag({80, 270}, {80, 110}, 1);
    kt::test::drag({80, 270}, {80, 110}, 1);
    kt::test::drag({80, 270}, {80, 110}, 1);
    stepFrames(1);
    EXPECT_GE(v->getContentOffset().y, -350);
}

TEST_F(ScrollView, LeavingTheViewEndsTheDragThereUnlessDraggingOutsideIsAllowed) {
    MyScrollView* v = vertical();
    kt::test::touchDown({80, 200});
    kt::test::touchMove({80, 240});
    kt::test::touchMove({80, 300});                  // above the view's top at 275
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 100));  // the leaving move still counts
    EXPECT_FALSE(v->touching);
    EXPECT_TRUE(v->isGliding());
    kt::test::touchMove({80, 340});
    // The touch is still down but no longer drags, and no frame has passed for the glide to move
    // the list.
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 100));
    kt::test::touchUp({80, 340});

    MyScrollView* w = vertical();
    // Stands right of the first view, which ends at x = 160, so the second touch cannot land on
    // both.
    w->setPosition(170, 100);
    w->dragOutside = true;
    kt::test::touchDown({250, 200}, 2);
    kt::test::touchMove({250, 240}, 2);
    kt::test::touchMove({250, 300}, 2);
    kt::test::touchMove({250, 320}, 2);
    // All three moves count, 40 + 60 + 20, although the last two end above the view.
    EXPECT_EQ(w->getContentOffset(), Vec2(0, 120));
    EXPECT_TRUE(w->touching);
    kt::test::touchUp({250, 320}, 2);
}

TEST_F(ScrollView, LeavingIsJudgedWhereTheViewStandsOnScreenWhateverItsScale) {
    // The view's corner stays at (0, 100); scaled, it covers 160 x 175 times its scale.
    struct Case {
        const char* label = "";
        float scale = 1;
        Vec2 to;
        bool goesOn = false;
    };
    // At half size the view ends at 100 + 87.5 = 187.5, so 180 is inside and 200 outside. At
    // double size it ends at 450, between 440 and 470. Judged by the unscaled top at 275, the
    // second and third rows would come out wrong.
    const Case cases[] = {
        {"half size, staying inside", 0.5f, {40, 180}, true},
        {"half size, leaving", 0.5f, {40, 200}, false},
        {"double size, staying inside", 2.f, {80, 440}, true},
        {"double size, leaving", 2.f, {80, 470}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MyScrollView* v = vertical();
        v->setScale(c.scale);
        kt::test::touchDown({c.to.x, 110});
        kt::test::touchMove({c.to.x, 140});
        kt::test::touchMove(c.to);
        EXPECT_EQ(v->touching, c.goesOn);
        EXPECT_EQ(v->isGliding(), !c.goesOn);
        kt::test::touchUp(c.to);
        settle();
        // Taken off the list before it is removed, so that TearDown does not touch a view that is
        // gone, and the next round starts without an overlapping one.
        views.pop_back();
        v->removeFromParent();
    }
}

TEST_F(ScrollView, MovesOfOnePointOrLessDoNothing) {
    MyScrollView* v = vertical();
    kt::test::touchDown({80, 200});
    // All three points lie exactly one point away from where the touch began, which does not yet
    // count as a drag.
    kt::test::touchMove({80, 201});
    kt::test::touchMove({81, 200});
    kt::test::touchMove({80, 199});
    kt::test::touchUp({80, 199});
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(recorder.moves, 0);
    EXPECT_FALSE(v->isGliding());
    settle();
    EXPECT_TRUE(recorder.pages.empty());  // no settling without a drag
}

TEST_F(ScrollView, DragsDoNotScrollWhileTheTutorialLayerIsShown) {
    MyScrollView* v = vertical();
    engine::Node* tutorial = engine::Node::create();
    scene()->addChild(tutorial);
    TutorialManager::shared()->setTutLayer(tutorial);
    kt::test::drag({80, 200}, {80, 250}, 5);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(recorder.moves, 0);
    // The manager outlives the test, so a layer left set would stop the drags of later tests.
    TutorialManager::shared()->setTutLayer(nullptr);
}

TEST_F(ScrollView, ATouchDuringTheGlideStopsIt) {
    MyScrollView* v = vertical();
    kt::test::drag({80, 200}, {80, 250}, 5);
    stepFrames(2);
    // Two steps bring the offset to 50 + 10 + 8 = 68, between two items, and the touch must hold
    // it there.
    const Vec2 held = v->getContentOffset();
    kt::test::touchDown({80, 200});
    stepFrames(1);
    EXPECT_FALSE(v->isGliding());
    EXPECT_EQ(v->getContentOffset(), held);
    kt::test::touchUp({80, 200});
    // A touch that stops the glide and lifts without moving starts no settling, so no page is
    // told.
    EXPECT_TRUE(recorder.pages.empty());
}

TEST_F(ScrollView, HiddenViewsTakeNoTouch) {
    MyScrollView* v = vertical();
    v->setVisible(false);
    kt::test::drag({80, 200}, {80, 250}, 5);
    v->setVisible(true);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    // The view is visible again, but this touch begins under its bottom edge at y = 100.
    kt::test::drag({80, 50}, {80, 90}, 4);  // below the view
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
}

// ---- scrolling to an item ---------------------------------------------------------------------

struct CentreCase {
    int sign;
    int index;
    // NAN is not equal even to itself, so the test has to ask for it with isnan.
    float offset;  // the expected offset; NAN: nothing happens
};
void PrintTo(const CentreCase& c, std::ostream* os) { *os << "sign " << c.sign << " index " << c.index; }

class ShowChild : public ScrollView, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(ShowChild, AlignsTheLastItemToTheFarEdgeAndIgnoresIndexesOutside) {
    const CentreCase& c = GetParam();
    MyScrollView* v = vertical();
    v->layoutSign = c.sign;
    // Starts from 12, which is no item's place, so an ignored index can be told from a scroll to
    // 0.
    v->setContentOffset({0, 12}, false);
    v->showChildInCenter(c.index, false);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, std::isnan(c.offset) ? 12.f : c.offset));
    EXPECT_TRUE(recorder.pages.empty());
}

// An item's offset is index x 35 with the layout sign, held at the scroll limit: index 2 gives 70,
// while index 9 would give 315 and stops at 175. With ten items, 10 and -1 are outside.
INSTANTIATE_TEST_SUITE_P(Table, ShowChild,
                         ::testing::Values(CentreCase{1, 0, 0}, CentreCase{1, 2, 70}, CentreCase{1, 9, 175},
                                           CentreCase{-1, 9, -175}, CentreCase{-1, 3, -105}, CentreCase{1, 10, NAN},
                                           CentreCase{1, -1, NAN}));

TEST_F(ScrollView, AnimatedScrollTakesNoTouchUntilItEnds) {
    MyScrollView* v = vertical();
    v->showChildInCenter(9, true);
    // Touches are refused during the animation, so a drag cannot fight the running move.
    EXPECT_FALSE(v->isTouchEnabled());
    stepSeconds(MyScrollView::kSettleSeconds + 0.02);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 175));
    EXPECT_TRUE(v->isTouchEnabled());
}

TEST_F(ScrollView, AnItemSizeOfZeroLeavesThePageAtZero) {
    MyScrollView* v = vertical();
    // Both the page and the grid divide by the item size, so zero has to be caught before either
    // is worked out.
    v->itemExtent = 0;
    v->setContentOffset({0, 0}, false);
    v->relocateContainer(false);
    EXPECT_EQ(v->currentPage, 0);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
}

}  // namespace
