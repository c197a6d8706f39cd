// The shared() creation protocol of reply models and screen singletons.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "framework/KTShared.h"
#include "tests/support/EngineTest.h"

namespace {

// A plain model whose init reaches itself through shared().
class PlainModel : public KTShared<PlainModel> {
public:
    virtual bool init() {
        // Counted before shared() is called again, so a second run of init on this object would
        // show as 2.
        ++inits;
        selfFromInit = PlainModel::shared();
        return false;  // the result is ignored
    }
    Json::Value first;
    Json::Value second;
    std::string label;
    std::vector<int> ids;
    PlainModel* selfFromInit = nullptr;
    int inits = 0;
};

// A model that is an engine object.
class ObjectModel : public engine::Object, public KTShared<ObjectModel> {
public:
    bool init() {
        // existing() only looks and never creates, so null here would mean that init ran before
        // the instance was stored.
        seenByInit = existing();
        return true;
    }
    ObjectModel* seenByInit = nullptr;
};

// A screen singleton: shown while a parent holds it.
class ScreenSingleton : public engine::Node, public KTSharedScreen<ScreenSingleton> {
public:
    ScreenSingleton() { ++constructed; }
    ~ScreenSingleton() override { ++destroyed; }
    bool init() override {
        // The static count goes up with each instance and the member keeps its value at creation.
        // This tells a new screen from an old one even if both get the same address.
        ++generation;
        myGeneration = generation;
        return engine::Node::init();
    }
    int myGeneration = 0;
    static inline int generation = 0;
    static inline int constructed = 0;
    static inline int destroyed = 0;
};

TEST(SharedModel, IsCreatedOnceWithEmptyMembersAndInitSeesTheSameInstance) {
    // Holds only while nothing in the process has asked for this model before, as it then lives on
    // between tests.
    EXPECT_EQ(PlainModel::existing(), nullptr);
    PlainModel* a = PlainModel::shared();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(PlainModel::shared(), a);
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(a->selfFromInit, a) << "init made a second instance";
    EXPECT_TRUE(a->first.isNull());
    EXPECT_TRUE(a->second.isNull());
    EXPECT_TRUE(a->label.empty());
    EXPECT_TRUE(a->ids.empty());
}

TEST(SharedModel, EngineObjectModelIsStoredBeforeInitAndNotAutoreleased) {
    ObjectModel* m = ObjectModel::shared();
    EXPECT_EQ(m->seenByInit, m);
    // Had the model been autoreleased, draining the pool would take its only reference; a count of
    // 1 afterwards shows that it was not.
    engine::AutoreleasePool::drain();
    EXPECT_EQ(m->retainCount(), 1u);
    EXPECT_EQ(ObjectModel::shared(), m);
}

class SharedScreen : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counters are static and outlive each test, so they start again from zero here.
        ScreenSingleton::generation = ScreenSingleton::constructed = ScreenSingleton::destroyed = 0;
    }
};

TEST_F(SharedScreen, LivesWhileItsParentHoldsItAndComesBackFresh) {
    ScreenSingleton* first = ScreenSingleton::shared();
    EXPECT_EQ(ScreenSingleton::shared(), first);
    // The parent has to take the screen before a frame ends, or the pool would drop its only
    // reference.
    scene()->addChild(first);
    stepFrames(2);  // the pool is drained: the parent's reference keeps it
    EXPECT_EQ(ScreenSingleton::existing(), first);
    EXPECT_EQ(first->myGeneration, 1);

    first->removeFromParentAndCleanup(true);
    EXPECT_EQ(ScreenSingleton::destroyed, 1);
    // The destroyed screen must also clear the shared pointer, or the next shared() would hand out
    // a dead object.
    EXPECT_EQ(ScreenSingleton::existing(), nullptr);

    ScreenSingleton* second = ScreenSingleton::shared();
    EXPECT_EQ(second->myGeneration, 2);
    EXPECT_EQ(ScreenSingleton::constructed, 2);
}

TEST_F(SharedScreen, NotAddedToAParentItGoesAtTheEndOfTheFrame) {
    // Nobody keeps the result, so the reference in the autorelease pool is the only one and goes
    // with the next frame.
    ScreenSingleton::shared();
    stepFrames(1);
    EXPECT_EQ(ScreenSingleton::existing(), nullptr);
    EXPECT_EQ(ScreenSingleton::destroyed, 1);
}

}  // namespace
