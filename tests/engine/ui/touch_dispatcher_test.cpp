/*
 * Checks who hears a touch, in what order, and what happens when handlers come, go or claim
 * touches while one is being delivered. Recorders registered with the shared dispatcher write each
 * callback into one journal, and tests inject touches and compare the journal with an expected
 * list. Hooks on a recorder let a test change the dispatcher in the middle of a callback. A
 * targeted handler joins a touch by returning true from its began callback; later phases go only
 * to those that did, and a claimer that swallows hides the touch from everyone after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Touch;
using engine::TouchEvent;
using engine::Vec2;

// One list for all recorders, so their relative order shows. It outlives each test, and recorders
// freed in TearDown still write to it, which is why SetUp clears it.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

engine::TouchDispatcher* dispatcher() { return engine::Director::shared()->getTouchDispatcher(); }

// A handler that writes what it hears into the journal.
class Recorder : public engine::Object, public engine::TargetedTouchDelegate {
public:
    explicit Recorder(std::string name, bool claims = true) : name_(std::move(name)), claims_(claims) {}
    ~Recorder() override { journal().push_back("freed " + name_); }

    bool ccTouchBegan(Touch* t, TouchEvent* e) override {
        // Each callback logs before it runs its hook, so the journal keeps the right order even
        // when the hook causes further entries.
        journal().push_back(name_ + " began");
        if (onBegan) onBegan(t);
        return claims_;
    }
    void ccTouchMoved(Touch* t, TouchEvent* e) override {
        journal().push_back(name_ + " moved");
        if (onMoved) onMoved(t);
    }
    void ccTouchEnded(Touch* t, TouchEvent* e) override {
        journal().push_back(name_ + " ended");
        if (onEnded) onEnded(t);
    }
    void ccTouchCancelled(Touch* t, TouchEvent* e) override {
        // The null event is the only mark that tells a cancel sent by claimExclusively from one
        // sent by the dispatcher.
        journal().push_back(name_ + (e ? " cancelled" : " cancelled(no event)"));
    }

    // Optional hooks, run inside the callback. They are stored in the recorder itself, so the
    // recorder must stay alive until the hook has returned.
    std::function<void(Touch*)> onBegan, onMoved, onEnded;

private:
    std::string name_;
    bool claims_;
};

// What a framework layer does to take a touch for itself: every other holder is told the
// touch is cancelled (with no event) and loses it.
void claimExclusively(engine::TargetedTouchDelegate* self, Touch* touch) {
    for (auto& h : dispatcher()->targetedHandlers()) {
        if (h->getDelegate() == self) {
            // Adding its own claim covers a layer that had not claimed the touch at its beginning.
            // If it already holds the touch, the claim must not count twice.
            h->claimedTouches().add(touch);
        } else if (h->claimedTouches().contains(touch)) {
            h->getDelegate()->ccTouchCancelled(touch, nullptr);
            // Taking the touch out of the set is what keeps later moves and the end from this
            // handler; the cancel callback alone would not.
            h->claimedTouches().remove(touch);
        }
    }
}

class TouchDispatch : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal().clear();
    }
    void TearDown() override {
        // The dispatcher lets go of the recorders before the test drops its own references.
        dispatcher()->removeAllDelegates();
        recorders_.clear();
        EngineTest::TearDown();
    }
    Recorder* add(const std::string& name, int priority, bool swallows, bool claims = true) {
        auto* r = new Recorder(name, claims);
        recorders_.emplace_back(r);
        // The RefPtr holds its own reference, so the one from new is given back here. After that
        // recorders_ is the test's only hold on the recorder, and clearing it can free the object.
        r->release();
        dispatcher()->addTargetedDelegate(r, priority, swallows);
        return r;
    }
    void tap(Vec2 at, int id = 1) {
        dispatcher()->injectBegan(id, at);
        dispatcher()->injectEnded(id, at);
    }
    std::vector<engine::RefPtr<Recorder>> recorders_;
};

// ---- the ordering table ------------------------------------------------------------------------
struct HandlerSpec {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
};
struct OrderCase {
    const char* title;
    std::vector<HandlerSpec> handlers;  // in registration order
    std::vector<std::string> expected;  // one tap: began and ended
};
// Lets a failure message name the case by its title instead of dumping its bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.title; }

class TouchDispatchOrder : public TouchDispatch, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TouchDispatchOrder, OneTap) {
    // Handlers are added in table order, which matters because among equal priorities the newest
    // is asked first.
    for (const auto& h : GetParam().handlers) add(h.name, h.priority, h.swallows, h.claims);
    tap({100, 100});
    EXPECT_EQ(journal(), GetParam().expected);
}

// Lower priority numbers are asked first. In the last case the menu at -128 is asked first but
// does not claim, so its swallowing has no effect and the alert at -10 is asked. The alert claims
// and swallows, so the screen at 0 hears nothing, and the end goes to the alert alone. The titles
// also become test names, so they may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, TouchDispatchOrder,
    ::testing::Values(OrderCase{"AscendingPriority",
                                {{"A", 0, false, true}, {"B", -1, false, true}, {"C", 1, false, true}},
                                {"B began", "A began", "C began", "B ended", "A ended", "C ended"}},
                      OrderCase{"EqualPrioritiesNewestFirst",
                                {{"A", 0, false, true}, {"B", 0, false, true}, {"C", 0, false, true}},
                                {"C began", "B began", "A began", "C ended", "B ended", "A ended"}},
                      OrderCase{"SwallowingClaimerHidesTheTouch",
                                {{"A", 0, true, true}, {"B", 1, false, true}},
                                {"A began", "A ended"}},
                      OrderCase{"EndsOnlyToClaimers",
                                {{"A", 0, false, false}, {"B", 1, false, true}},
                                {"A began", "B began", "B ended"}},
                      OrderCase{"SwallowingWithoutClaimLetsItThrough",
                                {{"A", 0, true, false}, {"B", 1, false, true}},
                                {"A began", "B began", "B ended"}},
                      OrderCase{"SwallowInTheMiddle",
                                {{"C", 5, false, true}, {"B", 0, true, true}, {"A", -5, false, true}},
                                {"A began", "B began", "A ended", "B ended"}},
                      OrderCase{"MenuAboveAlertAboveScreen",
                                {{"screen", 0, true, true}, {"alert", -10, true, true}, {"menu", -128, true, false}},
                                {"menu began", "alert began", "alert ended"}}),
    [](const auto& info) { return std::string(info.param.title); });

// ---- claims and changes during a dispatch ---------------------------------------------------
TEST_F(TouchDispatch, MovesReachOnlyClaimersAndStopAtASwallowingOne) {
    add("low", 10, false, true);
    add("skip", 0, false, false);
    // Registered last but asked first because of its -1. It claims and swallows, so the other two
    // do not even hear the beginning.
    add("grab", -1, true, true);
    dispatcher()->injectBegan(1, {5, 5});
    dispatcher()->injectMoved(1, {6, 6});
    dispatcher()->injectEnded(1, {6, 6});
    EXPECT_EQ(journal(), (std::vector<std::string>{"grab began", "grab moved", "grab ended"}));
}

// Both handlers have priority 0, so the one registered last is asked first. The flag therefore
// sets the reverse of the asking order.
struct ClaimCase {
    const char* title;
    bool scrollRegisteredFirst;
    std::vector<std::string> expected;
};
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.title; }
class ClaimDuringMove : public TouchDispatch, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimDuringMove, CancelsTheOtherHolderAndNoEndReachesIt) {
    Recorder* scroll = nullptr;
    if (GetParam().scrollRegisteredFirst) {
        scroll = add("scroll", 0, false, true);
        add("button", 0, false, true);
    } else {
        add("button", 0, false, true);
        scroll = add("scroll", 0, false, true);
    }
    // The layer takes the touch for itself on its first move, as a scrolling view does once a
    // finger starts to drag.
    scroll->onMoved = [scroll](Touch* t) { claimExclusively(scroll, t); };
    dispatcher()->injectBegan(1, {50, 50});
    dispatcher()->injectMoved(1, {80, 50});
    dispatcher()->injectEnded(1, {90, 50});
    EXPECT_EQ(journal(), GetParam().expected);
    // The end clears the claim, including the one that claimExclusively added again during the
    // move.
    EXPECT_EQ(dispatcher()->findTargetedHandler(scroll)->claimedTouches().size(), 0u);
}

// When the button is asked first, it gets its move before the layer cancels it. When the layer is
// asked first, the button has lost the touch before its turn comes, so "button moved" is absent.
INSTANTIATE_TEST_SUITE_P(Orders, ClaimDuringMove,
                         ::testing::Values(ClaimCase{"ButtonAskedFirst",
                                                     true,
                                                     {"button began", "scroll began", "button moved", "scroll moved",
                                                      "button cancelled(no event)", "scroll ended"}},
                                           ClaimCase{"ScrollAskedFirst",
                                                     false,
                                                     {"scroll began", "button began", "scroll moved",
                                                      "button cancelled(no event)", "scroll ended"}}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(TouchDispatch, HandlerAddedDuringADispatchSeesOnlyTheNextTouch) {
    Recorder* a = add("A", 0, false, true);
    a->onBegan = [this](Touch*) {
        // At -50 and swallowing, the new handler would take the touch from A if it counted at
        // once. The first tap still ends at A; the second goes to the new handler alone. The size
        // check keeps the hook from adding more than one.
        if (recorders_.size() == 1) add("late", -50, true, true);
    };
    tap({10, 10}, 1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A began", "A ended"}));
    journal().clear();
    tap({10, 10}, 2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"late began", "late ended"}));
}

TEST_F(TouchDispatch, HandlerRemovedDuringADispatchIsAskedNothingMore) {
    Recorder* first = add("first", -1, false, true);
    Recorder* second = add("second", 0, false, true);
    // The second handler is due next in this same pass, so the removal has to take effect before
    // its turn.
    first->onBegan = [second](Touch*) { dispatcher()->removeDelegate(second); };
    EXPECT_TRUE(dispatcher()->isRegistered(second));
    tap({10, 10});
    EXPECT_EQ(journal(), (std::vector<std::string>{"first began", "first ended"}));
    EXPECT_FALSE(dispatcher()->isRegistered(second));
    EXPECT_EQ(dispatcher()->targetedHandlerCount(), 1u);
}

TEST_F(TouchDispatch, OffThenOnInsideADispatchLeavesItRegistered) {
    Recorder* a = add("A", 0, false, true);
    a->onEnded = [a](Touch*) {
        dispatcher()->removeDelegate(a);
        dispatcher()->addTargetedDelegate(a, 0, false);
        // The answer is already right inside the callback, and the count of 1 after the tap shows
        // that the handler was neither lost nor entered twice.
        EXPECT_TRUE(dispatcher()->isRegistered(a));
    };
    tap({1, 1});
    EXPECT_TRUE(dispatcher()->isRegistered(a));
    EXPECT_EQ(dispatcher()->targetedHandlerCount(), 1u);
}

TEST_F(TouchDispatch, DelegateAddedAndFreedInsideADispatchIsNeverRegistered) {
    Recorder* a = add("A", 0, false, true);
    a->onEnded = [](Touch*) {
        // A screen built and replaced by one tap: it registers, leaves and is freed.
        auto* brief = new Recorder("brief");
        dispatcher()->addTargetedDelegate(brief, -5, true);
        dispatcher()->removeDelegate(brief);
        // This drops the test's reference while the dispatch is still running. An addition still
        // waiting at that point must have been cancelled by the removal, or the dispatcher would
        // later register a handler that had left.
        brief->release();
    };
    tap({1, 1});
    EXPECT_EQ(dispatcher()->targetedHandlerCount(), 1u);
    journal().clear();
    tap({1, 1});
    // Entries are counted because the journal also holds "freed brief" lines. The hook runs again
    // on this second tap, so another short-lived handler is made here too.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "brief began"), 0);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "A began"), 1);
}

TEST_F(TouchDispatch, DelegateStaysAliveUntilItsCallbackReturns) {
    Recorder* a = add("A", 0, false, true);
    a->onEnded = [this, a](Touch*) {
        dispatcher()->removeDelegate(a);
        // Neither the test nor the registration keeps the recorder now, yet its hook is still
        // running. "freed A" after "callback returns" shows that the dispatcher holds it until
        // then. The pointer a must not be used after the tap.
        recorders_.clear();  // the test's own reference goes too
        journal().push_back("callback returns");
    };
    tap({1, 1});
    EXPECT_EQ(journal(), (std::vector<std::string>{"A began", "A ended", "callback returns", "freed A"}));
}

TEST_F(TouchDispatch, CancelReachesClaimersWithAnEventAndEmptiesTheSets) {
    Recorder* a = add("A", 0, false, true);
    add("B", 1, false, false);
    dispatcher()->injectBegan(7, {3, 3});
    EXPECT_EQ(dispatcher()->findTargetedHandler(a)->claimedTouches().size(), 1u);
    dispatcher()->injectCancelled(7);
    // B heard the beginning but did not claim, so it is not told of the cancel.
    EXPECT_EQ(journal(), (std::vector<std::string>{"A began", "B began", "A cancelled"}));
    EXPECT_TRUE(dispatcher()->findTargetedHandler(a)->claimedTouches().empty());
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
}

TEST_F(TouchDispatch, BeginForAFingerStillDownCancelsTheOldTouch) {
    add("A", 0, false, true);
    dispatcher()->injectBegan(1, {3, 3});
    dispatcher()->injectBegan(1, {4, 4});
    // A finger id stands for one touch at a time. The second beginning without an end first
    // cancels the old touch, leaving one active instead of two.
    EXPECT_EQ(journal(), (std::vector<std::string>{"A began", "A cancelled", "A began"}));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 1u);
}

TEST_F(TouchDispatch, TouchesOfTwoFingersAreTrackedApart) {
    Recorder* a = add("A", 0, false, true);
    std::vector<int> ended;
    a->onEnded = [&](Touch* t) { ended.push_back(t->getId()); };
    dispatcher()->injectBegan(1, {10, 10});
    dispatcher()->injectBegan(2, {20, 20});
    EXPECT_EQ(dispatcher()->findTargetedHandler(a)->claimedTouches().size(), 2u);
    dispatcher()->injectEnded(2, {20, 20});
    dispatcher()->injectEnded(1, {10, 10});
    // The fingers are lifted in the opposite order to their landing, so the ids show that each end
    // is matched to its own touch.
    EXPECT_EQ(ended, (std::vector<int>{2, 1}));
    dispatcher()->injectEnded(3, {0, 0});  // unknown id: ignored
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(TouchDispatch, TouchCarriesViewAndWorldLocationsAndThePreviousOne) {
    Recorder* a = add("A", 0, false, true);
    Vec2 start, prev, now, delta, viewNow;
    // The hook overwrites these values on each move, so after two moves they describe the second.
    a->onMoved = [&](Touch* t) {
        start = t->getStartLocation();
        prev = t->getPreviousLocation();
        now = t->getLocation();
        delta = t->getDelta();
        viewNow = t->getLocationInView();
    };
    const float h = engine::Director::shared()->getWinSize().height;
    dispatcher()->handleTouchesBegin({{1, Vec2(10, 20)}});
    dispatcher()->handleTouchesMove({{1, Vec2(13, 20)}});
    dispatcher()->handleTouchesMove({{1, Vec2(16, 25)}});
    // View y grows downwards and world y upwards, so world y is the height minus view y. The last
    // move goes from view (13, 20) to (16, 25), which in world terms is 3 to the right and 5 down,
    // hence the delta (3, -5).
    EXPECT_EQ(start, Vec2(10, h - 20));
    EXPECT_EQ(prev, Vec2(13, h - 20));
    EXPECT_EQ(now, Vec2(16, h - 25));
    EXPECT_EQ(delta, Vec2(3, -5));
    EXPECT_EQ(viewNow, Vec2(16, 25));
}

class StandardRecorder : public engine::Object, public engine::StandardTouchDelegate {
public:
    // Adds the number of touches delivered rather than the number of calls, as one call can carry
    // several.
    void ccTouchesBegan(const std::vector<Touch*>& t, TouchEvent*) override { began += static_cast<int>(t.size()); }
    void ccTouchesEnded(const std::vector<Touch*>& t, TouchEvent*) override { ended += static_cast<int>(t.size()); }
    int began = 0, ended = 0;
};

TEST_F(TouchDispatch, StandardHandlersGetWhatNoTargetedHandlerSwallowed) {
    engine::RefPtr<StandardRecorder> all(new StandardRecorder());
    all->release();
    dispatcher()->addStandardDelegate(all.get(), 0);
    // The gate swallows without claiming, so the first tap passes on to the standard handler. The
    // wall that replaces it does both, and the counts stay at 1.
    Recorder* gate = add("gate", 0, true, false);
    tap({1, 1}, 1);
    EXPECT_EQ(all->began, 1);
    EXPECT_EQ(all->ended, 1);
    gate->onBegan = nullptr;
    dispatcher()->removeDelegate(gate);
    add("wall", 0, true, true);
    tap({1, 1}, 2);
    EXPECT_EQ(all->began, 1);
    EXPECT_EQ(all->ended, 1);
    // The recorder belongs to a local RefPtr that ends with this test, before TearDown clears the
    // dispatcher, so it is taken out here.
    dispatcher()->removeDelegate(all.get());
}

TEST_F(TouchDispatch, SwitchedOffDispatchCancelsTouchesInProgressAndDropsNewOnes) {
    add("A", 0, false, true);
    dispatcher()->injectBegan(1, {1, 1});
    dispatcher()->setDispatchEvents(false);
    tap({1, 1}, 2);
    dispatcher()->setDispatchEvents(true);
    // Switching off cancels finger 1 at once. The tap of finger 2 is dropped, not saved up, so
    // nothing arrives when dispatch is switched on again.
    EXPECT_EQ(journal(), (std::vector<std::string>{"A began", "A cancelled"}));
}

}  // namespace
