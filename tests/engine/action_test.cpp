/*
 * Runs actions on nodes under a hand-stepped frame clock and checks the values, call order and
 * lifetimes they leave behind. The fixture lends one node in the running scene; a table of timing
 * cases samples one property of it as a one-second action proceeds, and a second table checks
 * easing curves as plain functions, with no node at all. The other tests build sequences, repeats
 * and callbacks, and read the outcome from the node, from local node types or from the shared
 * journal. The journal also holds entries from set-up and drawing, so tests that compare it clear
 * it first and filter it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "tests/engine/probes.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using kt::test::journal;
using kt::test::ProbeNode;

class ActionTest : public kt::test::EngineTest {
protected:
    // Creates the node on first use, so a test that builds its own targets gets no extra child in
    // the scene. Later calls return the same node.
    Node* node() {
        if (!node_) {
            node_ = Node::create();
            node_->setContentSize(Size(10, 10));
            scene()->addChild(node_);
        }
        return node_;
    }
    // Not owned here: the scene holds the node once it is added, so the pointer is good as long as
    // the node stays a child.
    Node* node_ = nullptr;
};

// One action, the state it begins from and the property to sample. The action comes from a factory
// because it has to be created inside a running test, while the table is built before the engine
// is set up for it.
struct TimingCase {
    const char* name;
    // May be null; the node then starts as created, at position 0 with scale 1 and opacity 255.
    std::function<void(Node*)> prepare;
    std::function<Action*()> make;
    std::function<float(Node*)> read;
    float atStart;   // after the first frame of 0.1 s
    float atMiddle;  // after 0.5 s
    float atEnd;     // after 1.0 s, and still after 1.5 s
};

// gtest finds this overload through the argument's namespace and prints the case name on a failure
// instead of the raw bytes of the struct.
inline void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface is used rather than TestWithParam, which would bring in a second
// testing::Test base beside the fixture's.
class TimingTest : public ActionTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TimingTest, ValueAtStartMiddleAndEnd) {
    const TimingCase& c = GetParam();
    Node* n = node();
    if (c.prepare) c.prepare(n);
    n->runAction(c.make());
    stepFrames(1, 0.1f);
    // Opacity and colour channels are whole numbers, so with this tolerance their cases must hold
    // the rounded value: FadeIn after 0.1 s is 25.5 and the table says 26.
    EXPECT_NEAR(c.read(n), c.atStart, 0.02f) << "start";
    stepFrames(4, 0.1f);
    EXPECT_NEAR(c.read(n), c.atMiddle, 0.02f) << "middle";
    stepFrames(5, 0.1f);
    EXPECT_NEAR(c.read(n), c.atEnd, 0.02f) << "end";
    // Ten steps of 0.1f must be enough to finish a one-second action, and it is removed in that
    // same frame.
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    // Half a second more shows that a finished action no longer writes to the node.
    stepFrames(5, 0.1f);
    EXPECT_NEAR(c.read(n), c.atEnd, 0.02f) << "after";
}

static float posX(Node* n) { return n->getPositionX(); }
static float posY(Node* n) { return n->getPositionY(); }

// Progress is linear unless the action bends it. The jump is a parabola, 4 * height * t * (1 - t),
// so 0.1 s gives 14.4 and the middle gives the full 40. RotateTo from 350 to 10 goes 20 degrees
// forward and reads 352, 360 and 370, without wrapping back to 10. EaseOut at rate 3 takes t to
// the power 1/3: 0.1 becomes 0.464 and 0.5 becomes 0.794. Repeat covers 10 units each 0.25 s, so
// 0.1 s is 4 units and 0.5 s is two rounds, 20 units.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TimingTest,
    ::testing::Values(
        TimingCase{"MoveTo", [](Node* n) { n->setPosition(100, 0); }, [] { return MoveTo::create(1, Vec2(200, 0)); },
                   posX, 110, 150, 200},
        TimingCase{"MoveBy", [](Node* n) { n->setPosition(100, 0); }, [] { return MoveBy::create(1, Vec2(-50, 0)); },
                   posX, 95, 75, 50},
        TimingCase{"JumpBy height", nullptr, [] { return JumpBy::create(1, Vec2(0, 0), 40, 1); }, posY,
                   40 * 4 * 0.1f * 0.9f, 40, 0},
        TimingCase{"JumpTo x", nullptr, [] { return JumpTo::create(1, Vec2(100, 0), 40, 2); }, posX, 10, 50, 100},
        TimingCase{"ScaleTo", nullptr, [] { return ScaleTo::create(1, 3); }, [](Node* n) { return n->getScaleX(); },
                   1.2f, 2, 3},
        TimingCase{"ScaleTo two axes", nullptr, [] { return ScaleTo::create(1, 1.4f, 0.1f); },
                   [](Node* n) { return n->getScaleY(); }, 0.91f, 0.55f, 0.1f},
        TimingCase{"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 2); },
                   [](Node* n) { return n->getScale(); }, 2.2f, 3, 4},
        TimingCase{"RotateBy", nullptr, [] { return RotateBy::create(1, 360); },
                   [](Node* n) { return n->getRotation(); }, 36, 180, 360},
        TimingCase{"RotateTo the short way", [](Node* n) { n->setRotation(350); },
                   [] { return RotateTo::create(1, 10); }, [](Node* n) { return n->getRotation(); }, 352, 360, 370},
        TimingCase{"RotateTo -180", nullptr, [] { return RotateTo::create(1, -180); },
                   [](Node* n) { return n->getRotation(); }, -18, -90, -180},
        TimingCase{"FadeTo", [](Node* n) { n->setOpacity(0); }, [] { return FadeTo::create(1, 150); },
                   [](Node* n) { return float(n->getOpacity()); }, 15, 75, 150},
        TimingCase{"FadeIn from any opacity", [](Node* n) { n->setOpacity(200); }, [] { return FadeIn::create(1); },
                   [](Node* n) { return float(n->getOpacity()); }, 26, 128, 255},
        TimingCase{"FadeOut", nullptr, [] { return FadeOut::create(1); },
                   [](Node* n) { return float(n->getOpacity()); }, 230, 128, 0},
        TimingCase{"TintTo", nullptr, [] { return TintTo::create(1, 100, 100, 100); },
                   [](Node* n) { return float(n->getColor().r); }, 240, 178, 100},
        TimingCase{"TintBy", nullptr, [] { return TintBy::create(1, -100, 0, 0); },
                   [](Node* n) { return float(n->getColor().r); }, 245, 205, 155},
        TimingCase{"Blink restores visibility", nullptr, [] { return Blink::create(1, 2); },
                   [](Node* n) { return float(n->isVisible()); }, 0, 0, 1},
        TimingCase{"DelayTime changes nothing", nullptr, [] { return DelayTime::create(1); }, posX, 0, 0, 0},
        TimingCase{"EaseOut rate 3", nullptr, [] { return EaseOut(MoveTo::create(1, Vec2(100, 0)), 3); }, posX, 46.4f,
                   79.37f, 100},
        TimingCase{"Speed doubles", nullptr, [] { return Speed::create(MoveBy::create(2, Vec2(100, 0)), 2); }, posX, 10,
                   50, 100},
        TimingCase{"Spawn lasts as long as its longest", nullptr,
                   [] { return Spawn::create({MoveBy::create(0.5f, Vec2(100, 0)), DelayTime::create(1)}); }, posX, 20,
                   100, 100},
        TimingCase{"Repeat four times", nullptr, [] { return Repeat::create(MoveBy::create(0.25f, Vec2(10, 0)), 4); },
                   posX, 4, 20, 40}),
    [](const auto& info) {
        // gtest accepts letters, digits and underscores in a test name, so "JumpBy height" turns
        // into JumpBy_height. Two case names must still differ after this, because duplicate names
        // are refused.
        std::string n = info.param.name;
        // The cast to unsigned char is needed because isalnum is undefined for negative values
        // other than EOF.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Instant steps take no time of their own: each runs in the frame in which the step before it
// ends. With frames of 0.1 s the first callback falls in frame 1, the node callback and the hide
// in frame 3, the show and the last callback in frame 5.
TEST_F(ActionTest, SequenceRunsStepsAndCallbacksInOrderAtTheirTimes) {
    auto* p = ProbeNode::create("p");
    scene()->addChild(p);
    p->runAction(
        Sequence::create({CallFunc::create(p, selector(&ProbeNode::called)), MoveBy::create(0.3f, Vec2(30, 0)),
                          CallFuncN::create(p, selector(&ProbeNode::calledWithNode)), Hide::create(),
                          DelayTime::create(0.2f), Show::create(), CallFunc::create(p, selector(&ProbeNode::called))}));
    // Clearing here loses no callback: the first one runs with the first frame, not inside
    // runAction.
    journal().clear();
    // Keeps just the callback entries, since a probe writes its visits to the same journal. rfind
    // with position 0 works as a prefix test.
    auto callsSoFar = [] {
        std::vector<std::string> c;
        for (auto& l : journal())
            if (l.rfind("call", 0) == 0) c.push_back(l);
        return c;
    };
    stepFrames(1, 0.1f);
    EXPECT_EQ(callsSoFar(), (std::vector<std::string>{"called p"}));
    // The callback in front uses up none of the frame, so the move gets the whole 0.1 s: a third
    // of 30 is 10.
    EXPECT_NEAR(p->getPositionX(), 10, 1e-3);
    stepFrames(2, 0.1f);  // 0.3 s: the move ends, the node callback and the hide run
    EXPECT_EQ(callsSoFar(), (std::vector<std::string>{"called p", "calledN p self"}));
    EXPECT_FALSE(p->isVisible());
    // 0.4 s: halfway through the delay, so the show is not due yet.
    stepFrames(1, 0.1f);
    EXPECT_FALSE(p->isVisible());
    stepFrames(1, 0.1f);  // 0.5 s
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(callsSoFar(), (std::vector<std::string>{"called p", "calledN p self", "called p"}));
    // Frames after the end must not run a callback again.
    stepFrames(3, 0.1f);
    EXPECT_EQ(callsSoFar().size(), 3u);
}

TEST_F(ActionTest, InstantStepsAtTheStartRunInTheFirstFrame) {
    Node* n = node();
    // The pop-in: hide, scale to 0 at once, show, then grow.
    n->runAction(Sequence::create({Hide::create(), ScaleTo::create(0, 0), Show::create(), ScaleTo::create(0.2f, 1.0f),
                                   ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.0f)}));
    // Three instant steps and half of the 0.2 s growth fit into this one frame. If a zero-length
    // step cost a frame, the node would still be hidden or at scale 0.
    stepFrames(1, 0.1f);
    EXPECT_TRUE(n->isVisible());
    EXPECT_NEAR(n->getScale(), 0.5f, 1e-3);
    // 0.3 s in all: the growth to 1 ended at 0.2 s and the one to 1.1 has just finished.
    stepFrames(2, 0.1f);
    EXPECT_NEAR(n->getScale(), 1.1f, 1e-3);
    stepFrames(1, 0.1f);
    EXPECT_NEAR(n->getScale(), 1.0f, 1e-3);
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRound) {
    Node* n = node();
    n->runAction(RepeatForever::create(RotateBy::create(1.f, 360)));
    stepFrames(1, 0.75f);
    EXPECT_NEAR(n->getRotation(), 270, 1e-3);
    // The turn needs just 0.25 s of this frame; the other 0.5 s must go to the next round. Without
    // that carry the angle would stop at 360.
    stepFrames(1, 0.75f);  // 1.5 s: one turn done, half of the next
    EXPECT_NEAR(n->getRotation(), 360 + 180, 1e-3);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatCallsItsCallbackOncePerRound) {
    auto* p = ProbeNode::create("r");
    scene()->addChild(p);
    p->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.2f), CallFunc::create(p, selector(&ProbeNode::called))}), 3));
    journal().clear();
    // Three rounds of 0.2 s are over at 0.6 s, and these frames cover 2 s, so a fourth call would
    // show up.
    stepFrames(20, 0.1f);
    int calls = 0;
    for (auto& l : journal()) calls += l == "called r";
    EXPECT_EQ(calls, 3);
}

// The callback removes the very sequence that is calling it, along with the move beside it. The
// next step must not run, although it is instant and would be due in the same frame.
TEST_F(ActionTest, StoppingAllActionsInsideACallbackEndsTheSequenceThere) {
    struct Stopper : Node {
        int after = 0;
        void stopAll() { stopAllActions(); }
        void later() { ++after; }
    };
    auto* s = new Stopper();
    scene()->addChild(s);
    // addChild took its own reference, so this gives up the one from new and leaves the node to
    // the scene. Released before addChild, it would be freed.
    s->release();
    s->runAction(Sequence::create(
        {CallFunc::create(s, selector(&Stopper::stopAll)), CallFunc::create(s, selector(&Stopper::later))}));
    s->runAction(MoveBy::create(1, Vec2(10, 0)));
    stepFrames(3, 0.1f);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

// Arms a one-second delay, cancels it at half time and arms another under the same tag. The first
// would have moved the node to 5, 5 half a second later, so a node still at the origin 0.9 s after
// rearming proves that it is gone.
TEST_F(ActionTest, TaggedActionCanBeStoppedAndRearmed) {
    Node* n = node();
    auto* a = Sequence::create({DelayTime::create(1), Place::create(Vec2(5, 5))});
    a->setTag(100042);
    n->runAction(a);
    EXPECT_EQ(n->getActionByTag(100042), a);
    stepFrames(5, 0.1f);
    n->stopActionByTag(100042);
    auto* b = Sequence::create({DelayTime::create(1), Place::create(Vec2(7, 7))});
    b->setTag(100042);
    n->runAction(b);
    stepFrames(9, 0.1f);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    // The tenth frame completes the second delay, and the instant placing runs with it.
    stepFrames(1, 0.1f);
    EXPECT_EQ(n->getPosition(), Vec2(7, 7));
}

// An action added while the frame's actions are being stepped gets none of that frame's time. The
// move lasts one frame, so taking part at once would already have put x at 10.
TEST_F(ActionTest, ActionRunFromACallbackStartsTheNextFrame) {
    struct Chain : Node {
        void start() { runAction(MoveBy::create(0.1f, Vec2(10, 0))); }
    };
    auto* c = new Chain();
    scene()->addChild(c);
    c->release();
    c->runAction(CallFunc::create(c, selector(&Chain::start)));
    stepFrames(1, 0.1f);
    EXPECT_EQ(c->getPositionX(), 0);
    stepFrames(1, 0.1f);
    EXPECT_NEAR(c->getPositionX(), 10, 1e-3);
}

TEST_F(ActionTest, CallbackTargetAndObjectAreHeldByTheAction) {
    journal().clear();
    struct Receiver : Object {
        std::string got;
        // The cast holds because the test passes a String as the callback's object.
        void take(Object* o) { got = static_cast<String*>(o)->str(); }
    };
    RefPtr<Receiver> r(new Receiver());
    // The RefPtr has its own reference, so this drops the one from new and leaves a count of 1,
    // the figure the test must come back to.
    r->release();
    // The action runs on the fixture's node but calls r, so the action alone has to keep r and the
    // string until then.
    node()->runAction(CallFuncO::create(r, selector(&Receiver::take), String::create("payload")));
    stepFrames(2);  // the string's pool reference is gone by the time it runs
    EXPECT_EQ(r->got, "payload");
    EXPECT_EQ(r->retainCount(), 1u);
}

// param is the rate or the period of the curve, and curves that take neither get 0. t is progress
// from 0 to 1.
struct EaseCase {
    ActionEase::Curve curve;
    float param;
    float t;
    float expected;
};

// The curve prints as its number, because an enum class has no stream output of its own.
inline void PrintTo(const EaseCase& c, std::ostream* os) { *os << int(c.curve) << "@" << c.t; }

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, CurveValues) {
    const auto& c = GetParam();
    EXPECT_NEAR(ActionEase::apply(c.curve, c.param, c.t), c.expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{ActionEase::Curve::In, 2, 0.5f, 0.25f},
                                           EaseCase{ActionEase::Curve::Out, 2, 0.25f, 0.5f},
                                           EaseCase{ActionEase::Curve::InOut, 2, 0.25f, 0.125f},
                                           EaseCase{ActionEase::Curve::SineOut, 0, 0.5f, 0.7071f},
                                           EaseCase{ActionEase::Curve::BounceOut, 0, 1 / 2.75f, 1.0f},
                                           EaseCase{ActionEase::Curve::BounceOut, 0, 0.1f, 0.0756f},
                                           EaseCase{ActionEase::Curve::ElasticOut, 0.3f, 0.075f, 1.0f},
                                           EaseCase{ActionEase::Curve::BackOut, 0, 1.0f, 1.0f},
                                           EaseCase{ActionEase::Curve::ElasticOut, 0.3f, 0.0f, 0.0f},
                                           EaseCase{ActionEase::Curve::ExponentialOut, 0, 0.5f, 0.96875f}));

TEST_F(ActionTest, AFinishedTargetIsLetGoAndTheOthersKeepTheirTurn) {
    struct Caller : Node {
        std::string name;
        std::vector<std::string>* heard = nullptr;
        void call() { heard->push_back(name); }
    };
    std::vector<std::string> heard;
    // Leaves the scene as the node's one owner, so its reference count is 1 whenever no action
    // holds it.
    auto make = [&](const char* name) {
        auto* c = new Caller();
        c->name = name;
        c->heard = &heard;
        scene()->addChild(c);
        c->release();
        return c;
    };
    // Each delay counts from the step before it: {0.1, 0.3} calls at 0.1 s and at 0.4 s.
    auto calls = [](Caller* c, std::initializer_list<float> delays) {
        std::vector<FiniteTimeAction*> steps;
        for (float d : delays) {
            steps.push_back(DelayTime::create(d));
            steps.push_back(CallFunc::create(c, selector(&Caller::call)));
        }
        return Sequence::create(steps);
    };
    // Actions an earlier test left on nodes of its scene stay in the one manager.
    const size_t runningBefore = Director::shared()->getActionManager()->totalRunningActions();
    Caller* a = make("a");
    Caller* b = make("b");
    Caller* c = make("c");
    a->runAction(calls(a, {0.1f, 0.3f}));
    b->runAction(calls(b, {0.1f}));
    c->runAction(calls(c, {0.1f, 0.3f}));
    EXPECT_GT(b->retainCount(), 1u) << "held while it runs";
    stepFrames(1, 0.15f);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(b->retainCount(), 1u) << "let go once its action ended";
    // 0.3 s: a and c have 0.1 s of their second delay left, so both are still running when b
    // starts again.
    stepFrames(1, 0.15f);
    // A target that starts again comes after those still running.
    b->runAction(calls(b, {0.1f}));
    heard.clear();
    // a and c reach 0.45 s, past their call at 0.4 s, and b is 0.15 s into its new 0.1 s delay.
    // All three call in one frame, so the list shows the order in which targets get their turn.
    stepFrames(1, 0.15f);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(Director::shared()->getActionManager()->totalRunningActions(), runningBefore);
}
