/*
 * Pins down the reference counting rules of the engine's objects, mostly by reading a journal that
 * tracked objects write to when they are destroyed. An autoreleased object leaves its last
 * reference with a pool that is drained at the end of a frame, so the tests either step frames or
 * drain by hand and then compare the journal. The rest covers containers, strings, self-release
 * inside a callback and selector equality.
 */
#include "engine/Object.h"

#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"
#include "tests/engine/probes.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using kt::test::journal;
using kt::test::Tracked;

class ObjectTest : public kt::test::EngineTest {};

TEST_F(ObjectTest, AutoreleasedObjectLivesThroughItsFrameAndIsFreedAtTheEnd) {
    // The journal is one static list for the whole process, so entries left by earlier tests must
    // go before an exact comparison.
    journal().clear();
    auto* t = new Tracked("a");
    // Hands the reference from new to the pool without adding one, which is why the count still
    // reads 1.
    t->autorelease();
    EXPECT_EQ(t->retainCount(), 1u);
    EXPECT_TRUE(journal().empty());
    stepFrames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"freed a"}));
}

TEST_F(ObjectTest, RetainedObjectSurvivesTheDrainUntilReleased) {
    journal().clear();
    auto* t = new Tracked("kept");
    t->autorelease();
    // Count 2: the drain takes one, and the release below takes the last and destroys the object
    // at once.
    t->retain();
    stepFrames(2);
    EXPECT_TRUE(journal().empty());
    t->release();
    EXPECT_EQ(journal(), (std::vector<std::string>{"freed kept"}));
}

TEST_F(ObjectTest, ObjectsAutoreleasedDuringTheDrainAreDrainedToo) {
    struct Chain : Object {
        ~Chain() override {
            // Runs while the pool is draining, so this object joins a pool that is being emptied.
            // The single drain must go on until nothing is pending.
            auto* next = new Tracked("second");
            next->autorelease();
        }
    };
    journal().clear();
    (new Chain())->autorelease();
    AutoreleasePool::drain();
    EXPECT_EQ(journal(), (std::vector<std::string>{"freed second"}));
    EXPECT_EQ(AutoreleasePool::pendingCount(), 0u);
}

// A frame's objects find the room the frames before them needed; the room of one burst is
// given back after ordinary frames, not held for the rest of the run.
TEST_F(ObjectTest, ThePoolKeepsAFramesRoomButNotABurstsForGood) {
    auto frame = [](int objects) {
        for (int i = 0; i < objects; ++i) (new Object())->autorelease();
        AutoreleasePool::drain();
    };
    frame(5000);
    EXPECT_GE(autoreleaseRoomKept(), 5000u);
    frame(200000);
    // The kept room must shrink from the 200000 burst to below 50000, yet still fit one ordinary
    // frame of 100.
    for (int i = 0; i < 2000; ++i) frame(100);
    EXPECT_GE(autoreleaseRoomKept(), 100u);
    EXPECT_LT(autoreleaseRoomKept(), 200000u / 4);
}

TEST_F(ObjectTest, ArrayHoldsAReferenceOnEachElement) {
    journal().clear();
    RefPtr<Array> arr = Array::create();
    auto* a = new Tracked("x");
    arr->addObject(a);
    a->release();  // the array's reference is the last one
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(arr->indexOfObject(a), 0u);
    arr->removeObjectAtIndex(5);  // out of range: nothing happens
    arr->removeObject(a);
    EXPECT_EQ(journal(), (std::vector<std::string>{"freed x"}));
    EXPECT_EQ(arr->objectAtIndex(0), nullptr);
}

TEST_F(ObjectTest, DictionaryKeepsInsertionOrderAndReplacesInPlace) {
    RefPtr<Dictionary> d = Dictionary::create();
    d->setObject(String::create("1"), "b");
    d->setObject(String::create("2"), "a");
    // Setting "b" again swaps its value but keeps its first place, so the keys stay b, a.
    d->setObject(String::create("3"), "b");
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(d->get<String>("b")->str(), "3");
    EXPECT_EQ(d->objectForKey("missing"), nullptr);
    d->removeObjectForKey("b");
    EXPECT_EQ(d->count(), 1u);
}

TEST_F(ObjectTest, StringFormatAndValues) {
    String* s = String::createWithFormat("%d-%s", 42, "x");
    EXPECT_EQ(s->str(), "42-x");
    EXPECT_EQ(s->compare("42-x"), 0);
    EXPECT_EQ(String::create("17")->intValue(), 17);
    EXPECT_FALSE(String::create("0")->boolValue());
    EXPECT_TRUE(String::create("abc")->isEqual(String::create("abc")));
    EXPECT_FALSE(String::create("abc")->isEqual(Integer::create(1)));
}

TEST_F(ObjectTest, TargetReleasingItselfInsideItsCallbackIsFreedAfterTheCall) {
    struct SelfRelease : Object {
        bool* alive;
        ~SelfRelease() override { *alive = false; }
        void fire() {
            // Drops the reference from new. The one taken by invokeRetained keeps the count at 1
            // until the call returns.
            release();
            // Still here: invokeRetained holds a reference until we return.
            touched = *alive;
        }
        bool touched = false;
    };
    bool alive = true;
    auto* o = new SelfRelease();
    o->alive = &alive;
    invokeRetained(o, selector(&SelfRelease::fire));
    EXPECT_FALSE(alive);
}

TEST_F(ObjectTest, SelectorsOfTheSameMethodCompareEqual) {
    struct A : Object {
        virtual void f() {}
        void g() {}
    };
    struct B : A {
        void f() override {}
    };
    EXPECT_EQ(selector(&A::f), selector(&A::f));
    EXPECT_NE(selector(&A::f), selector(&A::g));
    // g is inherited, so &B::g is already a pointer to a member of A.
    EXPECT_EQ(selector(&B::g), selector(&A::g));
}
