/*
 * Pins down the behaviour of Node: child order, tag lookup, coordinate conversion, timers and
 * actions across entering and leaving, cascading properties, and removal while the tree is in use.
 * Most tests build a small tree and compare it directly. The lifetime tests use ProbeNode, which
 * writes its events to a shared journal, or local Node subclasses that record their own hooks.
 * References matter throughout: nodes from create lose the pool's reference when it is drained, so
 * a test retains whatever it reads after removal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Engine.h"
#include "tests/engine/probes.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using kt::test::journal;
using kt::test::ProbeNode;

class NodeTest : public kt::test::EngineTest {};

// Reads the list through getChildren, so the tags come back in visiting order, not in the order of
// adding.
static std::vector<int> tagsOf(const Node* n) {
    std::vector<int> tags;
    for (Node* c : n->getChildren()) tags.push_back(c->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    RefPtr<Node> root = Node::create();
    root->addChild(Node::create(), 1, 10);
    root->addChild(Node::create(), 0, 20);
    root->addChild(Node::create(), 1, 30);
    root->addChild(Node::create(), -1, 40);
    root->addChild(Node::create(), 0, 50);
    // Lowest z first, equals by arrival: -1 has 40, 0 has 20 then 50, and 1 has 10 then 30.
    EXPECT_EQ(tagsOf(root), (std::vector<int>{40, 20, 50, 10, 30}));
    // A reorder counts as a new arrival among its equals.
    root->reorderChild(root->getChildByTag(20), 0);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{40, 50, 20, 10, 30}));
    // Setting z on the child itself must re-sort the parent's list just as reorderChild does: tag
    // 40 goes from first to last.
    root->getChildByTag(40)->setZOrder(5);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{50, 20, 10, 30, 40}));
}

TEST_F(NodeTest, ChildrenStayOrderedWhenReadBetweenAdditions) {
    RefPtr<Node> root = Node::create();
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<int> tags;
    };
    // z and tag are captured by value because the returned function runs later, after this call
    // has ended; root is captured by reference and outlives the table.
    auto add = [&](int z, int tag) { return [=, &root] { root->addChild(Node::create(), z, tag); }; };
    // The steps build on each other, so a row's expected tags hold only after all rows above it.
    // Together they cover appending in order, inserting below the last child, and the same after a
    // removal or a reorder.
    const Step steps[] = {
        {"first", add(0, 1), {1}},
        {"same z", add(0, 2), {1, 2}},
        {"higher z", add(2, 3), {1, 2, 3}},
        {"lower z than the last", add(1, 4), {1, 2, 4, 3}},
        {"the last z again", add(2, 5), {1, 2, 4, 3, 5}},
        {"a removal", [&] { root->removeChildByTag(4, true); }, {1, 2, 3, 5}},
        {"below the last after a removal", add(0, 6), {1, 2, 6, 3, 5}},
        {"a reorder to the top", [&] { root->reorderChild(root->getChildByTag(1), 5); }, {2, 6, 3, 5, 1}},
        {"the reordered z again", add(5, 7), {2, 6, 3, 5, 1, 7}},
        {"below zero", add(-1, 8), {8, 2, 6, 3, 5, 1, 7}},
    };
    for (const Step& s : steps) {
        // Reading the list after every change is the point here: each addition meets a list that
        // has just been put in order, not one with several changes pending.
        s.change();
        EXPECT_EQ(tagsOf(root), s.tags) << s.what;
    }
}

TEST_F(NodeTest, DefaultsOfTagsAnchorsAndFlags) {
    RefPtr<Node> n = Node::create();
    EXPECT_EQ(n->getTag(), -1);
    EXPECT_EQ(n->getTutorialTag(), -1);
    EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(n->isIgnoreAnchorPointForPosition());
    RefPtr<Scene> s = Scene::create();
    // A scene has its anchor in the centre but ignores it for placing, so its corner still sits at
    // its position.
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(s->isIgnoreAnchorPointForPosition());
}

// Despite its name, getChildByTagRecursively compares the tutorial tag, while getChildByTag
// compares the plain one.
TEST_F(NodeTest, TutorialTagLookupIsDepthFirstCheckingEachChildBeforeItsSubtree) {
    RefPtr<Node> root = Node::create();
    auto* a = Node::create();
    auto* a1 = Node::create();
    auto* b = Node::create();
    a1->setTutorialTag(7);
    b->setTutorialTag(7);
    a->addChild(a1);
    root->addChild(a);
    root->addChild(b);
    EXPECT_EQ(root->getChildByTagRecursively(7), a1);  // a's subtree comes before b
    a->setTutorialTag(7);
    EXPECT_EQ(root->getChildByTagRecursively(7), a);  // the child itself before its subtree
    EXPECT_EQ(root->getChildByTagRecursively(99), nullptr);
    EXPECT_EQ(root->getChildByTag(7), nullptr);  // plain tags are apart
}

// One row places a child in a parent and names a local point with the world point it must land on.
// Both nodes have uniform scale, and rotation is in degrees.
struct ConversionCase {
    const char* name;
    Vec2 parentPos;
    float parentScale;
    float parentRotation;
    Vec2 childPos;
    Vec2 childAnchor;
    Size childSize;
    float childScale;
    float childRotation;
    Vec2 local;
    Vec2 expectedWorld;
};

inline void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class ConversionTest : public NodeTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionTest, WorldAndNodeSpaceAreInverse) {
    const ConversionCase& c = GetParam();
    RefPtr<Node> parent = Node::create();
    parent->setPosition(c.parentPos);
    parent->setScale(c.parentScale);
    parent->setRotation(c.parentRotation);
    auto* child = Node::create();
    child->setContentSize(c.childSize);
    child->setAnchorPoint(c.childAnchor);
    child->setPosition(c.childPos);
    child->setScale(c.childScale);
    child->setRotation(c.childRotation);
    parent->addChild(child);
    // The child's transform applies first, then the parent's. In the row "all together" the anchor
    // is at (2, 2), so local (4, 2) becomes (10 + 2 x 0.5, 0) = (11, 0). The parent doubles it to
    // (22, 0), turns it clockwise to (0, -22) and adds (50, 50), giving (50, 28).
    Vec2 world = child->convertToWorldSpace(c.local);
    EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-3) << c.name;
    EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-3) << c.name;
    // Converting back starts from the computed world point, not the expected one, so it checks the
    // inverse on its own.
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
    EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConversionTest,
    ::testing::Values(
        ConversionCase{"plain offset", {10, 20}, 1, 0, {5, 5}, {0, 0}, {100, 50}, 1, 0, {1, 2}, {16, 27}},
        ConversionCase{"anchor centre", {0, 0}, 1, 0, {50, 50}, {0.5f, 0.5f}, {100, 40}, 1, 0, {0, 0}, {0, 30}},
        ConversionCase{"scaled parent", {100, 0}, 2, 0, {10, 10}, {0, 0}, {10, 10}, 1, 0, {1, 1}, {122, 22}},
        ConversionCase{
            "child scale about its anchor", {0, 0}, 1, 0, {50, 50}, {0.5f, 0.5f}, {20, 20}, 3, 0, {20, 20}, {80, 80}},
        // Rotation is clockwise: +90 turns the local x axis onto world -y.
        ConversionCase{"rotated child", {0, 0}, 1, 0, {0, 0}, {0, 0}, {10, 10}, 1, 90, {10, 0}, {0, -10}},
        ConversionCase{
            "rotated parent, nested", {100, 100}, 1, 180, {10, 0}, {0, 0}, {10, 10}, 1, 0, {0, 0}, {90, 100}},
        ConversionCase{"all together", {50, 50}, 2, 90, {10, 0}, {0.5f, 0.5f}, {4, 4}, 0.5f, 0, {4, 2}, {50, 28}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so spaces and commas are
        // replaced. The cast to unsigned char is needed because isalnum is undefined for negative
        // values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(NodeTest, IgnoredAnchorPlacesTheCornerAtThePosition) {
    RefPtr<Node> n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(10, 10);
    // The anchor lies at (50, 25) in the node, so the corner is at 10 - 50 = -40 and 10 - 25 =
    // -15.
    EXPECT_EQ(n->boundingBox(), Rect(-40, -15, 100, 50));
    n->ignoreAnchorPointForPosition(true);
    EXPECT_EQ(n->boundingBox(), Rect(10, 10, 100, 50));
}

TEST_F(NodeTest, BoundingBoxOfARotatedNodeEnclosesIt) {
    RefPtr<Node> n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setRotation(90);
    // A clockwise quarter turn about the corner takes (100, 0) to (0, -100) and (0, 50) to (50,
    // 0). The box therefore spans 0 to 50 across and -100 to 0 up, with width and height swapped.
    Rect bb = n->boundingBox();
    EXPECT_NEAR(bb.origin.x, 0, 1e-3);
    EXPECT_NEAR(bb.origin.y, -100, 1e-3);
    EXPECT_NEAR(bb.size.width, 50, 1e-3);
    EXPECT_NEAR(bb.size.height, 100, 1e-3);
}

TEST_F(NodeTest, NodeRemovingItselfInItsOwnTimerStaysAliveUntilTheCallReturns) {
    auto* n = ProbeNode::create("self");
    scene()->addChild(n);
    // Interval 0 ticks once per frame, so the journal later shows ticks=2: one from the first
    // frame and one from the frame of the removal.
    n->schedule(selector(&ProbeNode::tick), 0.f);
    stepFrames(1);  // the pool's reference goes at the end of the first frame
    n->removeSelfOnTick = true;
    journal().clear();
    stepFrames(1);
    // Removal with clean-up stops its timer, so it ticks once and is then freed.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"tick self", "exit self", "after remove self ticks=2", "freed self"}));
    // Further frames would expose a timer entry still pointing at the freed node.
    stepFrames(2);
}

TEST_F(NodeTest, NodeRemovedByItsOwnActionCallbackIsSafe) {
    auto* n = ProbeNode::create("act");
    scene()->addChild(n);
    // The delay of 0.05 s is three frames. Two visits come first. In the third frame the callback
    // and the removal run before drawing, so there is no third visit.
    n->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create(n, selector(&ProbeNode::called)),
                                   RemoveSelf::create(), CallFunc::create(n, selector(&ProbeNode::called))}));
    journal().clear();
    stepFrames(5);
    // The last call is never made: removal with clean-up stopped the sequence.
    EXPECT_EQ(journal(), (std::vector<std::string>{"visit act", "visit act", "called act", "exit act", "freed act"}));
}

TEST_F(NodeTest, RemovalByTheParentGoesThroughTheChildsOwnHook) {
    // Counts calls to the virtual removal method and then lets the base class do the work. A
    // parent that unlinked children directly would bypass such overrides.
    struct Hooked : Node {
        int* count;
        void removeFromParentAndCleanup(bool c) override {
            ++*count;
            Node::removeFromParentAndCleanup(c);
        }
    };
    int count = 0;
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < 3; ++i) {
        auto* h = new Hooked();
        h->count = &count;
        h->setTag(i);
        root->addChild(h);
        // Leaves the parent as the only holder of the child, so the removal below also frees it.
        h->release();
    }
    // Three ways to remove, one child each: by pointer, by tag, and by clearing what is left.
    root->removeChild(root->getChildByTag(0));
    root->removeChildByTag(1);
    root->removeAllChildren();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

// Clearing a parent tells each child it leaves in visiting order, and what a leaving child
// reads of its parent is still the list in visiting order, itself and those after it.
TEST_F(NodeTest, ClearingTellsEachChildInOrderWhatIsLeft) {
    // Notes the parent's child list as seen from inside onExit. The list is read before the base
    // call, while the node still has its parent.
    struct Reader : Node {
        std::vector<std::vector<int>>* seen;
        void onExit() override {
            seen->push_back(tagsOf(getParent()));
            Node::onExit();
        }
    };
    std::vector<std::vector<int>> seen;
    Node* root = Node::create();
    // The list sits under the running scene, so the children enter it and then exit when the list
    // is cleared.
    scene()->addChild(root);
    for (int tag : {3, 1, 2, 0}) {
        auto* r = new Reader();
        r->seen = &seen;
        root->addChild(r, tag == 0 ? -1 : tag, tag);  // z out of arrival order: sorted on visit
        r->release();
    }
    EXPECT_EQ(tagsOf(root), (std::vector<int>{0, 1, 2, 3}));
    root->removeAllChildren();
    // Each child still finds itself at the front of the list, and those that left before it are
    // already gone.
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0, 1, 2, 3}, {1, 2, 3}, {2, 3}, {3}}));
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // The parent takes children again in order after it was cleared.
    for (int tag : {5, 4}) root->addChild(Node::create(), tag, tag);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{4, 5}));
}

TEST_F(NodeTest, TimersAndActionsOfANodeWaitUntilItEntersAndPauseWhenItLeaves) {
    auto* n = ProbeNode::create("late");
    // The node spends its first frames without a parent and is taken out several times later, so
    // the test holds its own reference until the end.
    n->retain();
    n->schedule(selector(&ProbeNode::tick), 0.f);
    n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    stepFrames(10);
    EXPECT_EQ(n->ticks, 0);
    EXPECT_EQ(n->getPositionX(), 0.f);
    scene()->addChild(n);
    stepFrames(30);
    EXPECT_EQ(n->ticks, 30);
    // 60 units in 1 s is one unit per frame. Thirty frames give 30, so the ten frames before
    // entering did not count.
    EXPECT_NEAR(n->getPositionX(), 30.f, 0.01f);
    n->removeFromParentAndCleanup(false);  // exit without clean-up: paused, kept
    stepFrames(30);
    EXPECT_EQ(n->ticks, 30);
    scene()->addChild(n);
    stepFrames(30);
    EXPECT_EQ(n->ticks, 60);
    // The action resumes where it paused: 30 units from before the exit plus 30 after it, with
    // nothing added for the frames spent outside.
    EXPECT_NEAR(n->getPositionX(), 60.f, 0.01f);
    n->removeFromParentAndCleanup(true);  // clean-up cancels for good
    // Entering again does not revive anything: the tick count stays at 60 after clean-up.
    scene()->addChild(n);
    stepFrames(5);
    EXPECT_EQ(n->ticks, 60);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->removeFromParent();
    n->release();
}

// Work handed to the scheduler and the action manager directly, not through the node's own
// calls, is paused, resumed and cancelled with the node all the same; a node given none
// enters, leaves and is cleaned up as before.
TEST_F(NodeTest, WorkGivenStraightToTheSchedulerFollowsTheNode) {
    Scheduler* timers = Director::shared()->getScheduler();
    ActionManager* actions = Director::shared()->getActionManager();
    // Says which kinds of work a row hands over. Single kinds come first, so that a node holding
    // just a timer, an update or an action is covered separately before all three together.
    struct Case {
        const char* name;
        bool timer, update, action;
    };
    for (const Case& c : {Case{"timer", true, false, false}, Case{"update", false, true, false},
                          Case{"action", false, false, true}, Case{"all", true, true, true}}) {
        SCOPED_TRACE(c.name);
        auto* n = ProbeNode::create(c.name);
        n->retain();
        scene()->addChild(n);
        // The last argument false adds the work unpaused, which fits a node that is already in the
        // scene.
        if (c.timer) timers->schedule(selector(&ProbeNode::tick), n, 0.f, false);
        if (c.update) timers->scheduleUpdate(n, 0, false);
        if (c.action) actions->addAction(MoveBy::create(1.f, Vec2(60, 0)), n, false);
        stepFrames(30);
        const int ticks = n->ticks, updates = n->updates;
        const float x = n->getPositionX();
        // Comparing with the flag checks both directions: work that was given runs, and work that
        // was not given stays at zero.
        EXPECT_EQ(ticks > 0, c.timer);
        EXPECT_EQ(updates > 0, c.update);
        EXPECT_EQ(x > 0, c.action);
        n->removeFromParentAndCleanup(false);  // left: paused
        stepFrames(10);
        // Exact equality, also for the position, because nothing may touch the node while it is
        // outside.
        EXPECT_EQ(n->ticks, ticks);
        EXPECT_EQ(n->updates, updates);
        EXPECT_EQ(n->getPositionX(), x);
        scene()->addChild(n);  // back: resumed
        stepFrames(10);
        EXPECT_EQ(n->ticks > ticks, c.timer);
        EXPECT_EQ(n->updates > updates, c.update);
        EXPECT_EQ(n->getPositionX() > x, c.action);
        n->removeFromParentAndCleanup(true);  // cleaned up: cancelled
        EXPECT_FALSE(timers->isScheduled(selector(&ProbeNode::tick), n));
        EXPECT_FALSE(timers->hasUpdate(n));
        EXPECT_EQ(actions->numberOfRunningActionsInTarget(n), 0u);
        // The remaining reference is the test's own retain. A higher count would mean that the
        // scene, the scheduler or the action manager still holds the node.
        EXPECT_EQ(n->retainCount(), 1u) << "nothing holds it after clean-up";
        n->release();
    }
    // A node that never had any: in, out and cleaned up, nothing is scheduled for it.
    auto* idle = ProbeNode::create("idle");
    idle->retain();
    scene()->addChild(idle);
    stepFrames(2);
    idle->removeFromParentAndCleanup(true);
    EXPECT_EQ(idle->ticks + idle->updates, 0);
    EXPECT_EQ(idle->retainCount(), 1u);
    idle->release();
}

TEST_F(NodeTest, EnteringOutsideTheSceneStartsTimers) {
    // An object that lives outside the scene may enter by itself to run its timers.
    auto* n = ProbeNode::create("record");
    n->retain();
    // Called by hand because no parent will do it. It makes the node count as running, so the
    // timer set afterwards starts at once.
    n->onEnter();
    n->schedule(selector(&ProbeNode::tick), 1.f);
    stepSeconds(3.0);
    EXPECT_EQ(n->ticks, 3);
    // Having entered by hand, the node must also leave and clean up by hand before the last
    // reference goes.
    n->onExit();
    n->cleanup();
    n->release();
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereAsked) {
    RefPtr<Node> parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // The shown opacity is the product of both: 128 x 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(100, 255, 0));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 255, 0));
    // Cascading affects only the displayed colour; the child's own colour stays white and would
    // show again without the cascade.
    EXPECT_EQ(child->getColor(), Color3B::white());
}

TEST_F(NodeTest, GreyFlagCanCoverASubtree) {
    RefPtr<Node> parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    parent->setGrayScale(true);
    EXPECT_FALSE(child->isGrayScale());
    // The second argument carries the flag down to the children; without it only the node itself
    // changes.
    parent->setGrayScale(true, true);
    EXPECT_TRUE(child->isGrayScale());
}

TEST_F(NodeTest, HiddenAncestorHidesTheSubtree) {
    RefPtr<Node> root = Node::create();
    auto* mid = Node::create();
    auto* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(leaf->isVisibleInTree());
    mid->setVisible(false);
    EXPECT_FALSE(leaf->isVisibleInTree());
    // isVisible reports only the node's own flag, so the two queries differ below a hidden
    // ancestor.
    EXPECT_TRUE(leaf->isVisible());
}

TEST_F(NodeTest, DumpListsTheSubtree) {
    RefPtr<Node> root = Node::create();
    auto* c = Node::create();
    c->setTag(5);
    c->setName("panel");
    c->setVisible(false);
    root->addChild(c);
    std::string d = root->dump();
    // The root has the default tag and no name, and its line mentions neither. The child line is
    // indented by two spaces and ends with the hidden mark.
    EXPECT_NE(d.find("Node pos=(0, 0) size=0x0\n"), std::string::npos) << d;
    EXPECT_NE(d.find("  Node tag=5 name=panel pos=(0, 0) size=0x0 hidden"), std::string::npos) << d;
}

// A long list cleared while its children change it as they leave: a sibling further on taken
// away and freed, a newcomer added, the list read, the parent's own owner letting it go. Each
// child that was there leaves once, in order, and is freed once; a newcomer stays.
TEST_F(NodeTest, ClearingALongListThatItsChildrenChange) {
    // Records its leaving in cleanup and its end in the destructor. cleanup is used because the
    // parent here never enters a scene. The tag is noted before onLeave runs, so anything the
    // action removes is listed after the child that removed it.
    struct Kid : Node {
        std::vector<int>* exits;
        std::vector<int>* freed;
        std::function<void(Kid*)> onLeave;
        void cleanup() override {
            exits->push_back(getTag());
            if (onLeave) {
                // The action is moved to a local first, so what runs is not held in a member of a
                // node whose surroundings it is changing.
                auto leave = std::move(onLeave);
                leave(this);
            }
            Node::cleanup();
        }
        ~Kid() override { freed->push_back(getTag()); }
    };
    static constexpr int kCount = 300;
    static constexpr int kActor = 70;  // past the first few, as a long list's row would be
    struct Case {
        const char* name;
        // Gets the leaving child, its parent and the parent's owner; it runs from inside the
        // parent's removeAllChildren. A null function means that nobody interferes.
        std::function<void(Kid*, Node* parent, Node* owner)> act;
        std::vector<int> taken;  // removed by the actor, not by the clearing
        int staying;             // children left after the clearing
    };
    const Case cases[] = {
        {"nothing", nullptr, {}, 0},
        {"a sibling further on freed",
         [](Kid*, Node* parent, Node*) { parent->removeChildByTag(250, true); },
         {250},
         0},
        {"the next sibling freed", [](Kid*, Node* parent, Node*) { parent->removeChildByTag(71, true); }, {71}, 0},
        {"a newcomer", [](Kid*, Node* parent, Node*) { parent->addChild(Node::create(), 0, 1000); }, {}, 1},
        {"the list read", [](Kid*, Node* parent, Node*) { EXPECT_EQ(tagsOf(parent).front(), kActor); }, {}, 0},
        {"the parent let go by its owner",
         [](Kid*, Node* parent, Node*) { parent->removeFromParentAndCleanup(false); },
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before owner and so destroyed after it: each Kid destructor writes to these
        // lists, and they must outlive every child.
        std::vector<int> exits, freed;
        RefPtr<Node> owner = Node::create();
        auto* parent = new Node();
        owner->addChild(parent);
        parent->release();  // from here only the owner holds it
        for (int i = 0; i < kCount; ++i) {
            auto* k = new Kid();
            k->exits = &exits;
            k->freed = &freed;
            // Only child 70 acts. By then 70 siblings have left and 229 are still to come, so the
            // list changes in the middle of the clearing.
            if (i == kActor && c.act)
                k->onLeave = [&c, parent, &owner](Kid* self) { c.act(self, parent, owner.get()); };
            parent->addChild(k, 0, i);
            k->release();
        }
        // The literal is wrapped in a string so that the text is compared, not two pointers.
        const bool ownerKeepsIt = c.name != std::string("the parent let go by its owner");
        // In the last case child 70 takes the parent from its owner during this call, dropping the
        // only reference the test had set up. The clearing must still finish for all the remaining
        // children.
        parent->removeAllChildren();
        std::vector<int> all;
        for (int i = 0; i < kCount; ++i) all.push_back(i);
        std::vector<int> leftInOrder;
        for (int i : all)
            if (std::find(c.taken.begin(), c.taken.end(), i) == c.taken.end()) leftInOrder.push_back(i);
        // The actor takes a sibling away while it leaves itself: that one's exit comes inside.
        std::vector<int> expectedExits = leftInOrder;
        // With 250 taken, the expected order is 69, 70, 250, 71 and so on, and 250 does not appear
        // a second time at its old place.
        for (int t : c.taken)
            expectedExits.insert(std::find(expectedExits.begin(), expectedExits.end(), kActor) + 1, t);
        EXPECT_EQ(exits, expectedExits);
        // The order of freeing is left open, so the list is sorted. Equality with 0 to 299 then
        // shows that no child was missed and none freed twice.
        std::vector<int> sortedFreed = freed;
        std::sort(sortedFreed.begin(), sortedFreed.end());
        EXPECT_EQ(sortedFreed, all) << "each child freed once";
        // Once the owner has let go, the parent may already be freed, so the other branch looks
        // only at the owner.
        if (ownerKeepsIt) {
            EXPECT_EQ(parent->getChildrenCount(), static_cast<size_t>(c.staying));
            if (c.staying) EXPECT_EQ(parent->getChildren().front()->getTag(), 1000);
            owner->removeAllChildren();
        } else {
            EXPECT_EQ(owner->getChildrenCount(), 0u);
        }
        // No frame is stepped here, so the pool is emptied by hand. That releases the references
        // left by create before the next case begins.
        engine::AutoreleasePool::drain();
    }
}
