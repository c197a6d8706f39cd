/*
 * Checks the message bus when observers register, unregister, post or flush from inside their own
 * calls. Probes append their name to a log string and may then run a scripted reaction, so the
 * order of calls can be read from the log. In the table, each case builds its probes, posts
 * through the single shared bus and returns the log for comparison with the expected text. The bus
 * outlives the cases, so probes unregister on destruction; an observer that stayed behind would be
 * called by a later case through a dead pointer. The last test covers an observer whose owner
 * releases it during its call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Object.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace {

// An observer that writes its name (and the posted object's tag, when given) to a shared
// log and then runs a scripted reaction.
class Probe : public engine::Object {
public:
    Probe(std::string name, std::string* log) : name_(std::move(name)), log_(log) {}
    // The bus outlives the case: a probe leaves it with its case, whatever it registered
    // (a case registers a handler at most twice).
    ~Probe() override {
        // A case that registers a probe for another id must add it here, or the registration stays
        // behind on the shared bus. Unregistering a pair that is not registered changes nothing,
        // so the loop can go through all the combinations.
        for (int id : {kt::msg::kSigninFailed, kt::msg::kBuildingUpgradeReplied, kt::msg::kMergedRoleSignIn,
                       kt::msg::kPlayerValuesChanged, kt::msg::kLevelUp}) {
            for (int times = 0; times < 2; ++times) {
                TMMessageManager::shared()->unregisterObserver(id, this, engine::selector(&Probe::onMessage));
                TMMessageManager::shared()->unregisterObserver(id, this, engine::selector(&Probe::other));
            }
        }
    }
    // The name goes into the log before the reaction runs, so calls made from inside a reaction
    // show up after the probe that caused them. A posted object must be an engine::Integer,
    // because the cast is not checked.
    void onMessage(engine::Object* obj) {
        *log_ += name_;
        if (obj) *log_ += "(" + std::to_string(static_cast<engine::Integer*>(obj)->getValue()) + ")";
        *log_ += " ";
        // Kept as the last step: the reaction may give up the owner's reference to this probe.
        if (react) react();
    }
    // A second handler on the same target, marked in the log by an apostrophe, to tell the two
    // selectors apart.
    void other(engine::Object*) { *log_ += name_ + "' "; }
    std::function<void()> react;

private:
    std::string name_;
    std::string* log_;
};

const auto kOn = engine::selector(&Probe::onMessage);
TMMessageManager* bus() { return TMMessageManager::shared(); }

// Each case builds its own observers, posts, and returns the log; "|" separates posts.
struct BusCase {
    // The function runs in the test body, so building the table at program start registers and
    // posts nothing.
    const char* name;
    std::function<std::string()> run;
    std::string expected;
};
void PrintTo(const BusCase& c, std::ostream* os) { *os << c.name; }

class MessageBusReentrancy : public ::testing::TestWithParam<BusCase> {};

TEST_P(MessageBusReentrancy, CallsAsDeferred) { EXPECT_EQ(GetParam().run(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Table, MessageBusReentrancy,
    ::testing::Values(BusCase{"NoObserversDoesNothing",
                              [] {
                                  // No case registers for this id, and the post must simply
                                  // return.
                                  bus()->postMessage(kt::msg::kCardRecycleLeft);
                                  return std::string("done");
                              },
                              "done"},
                      BusCase{"InRegistrationOrderWithObject",
                              [] {
                                  std::string log;
                                  // The log is declared before the probes that hold its address,
                                  // so it outlives them.
                                  Probe a("A", &log), b("B", &log);
                                  bus()->registerObserver(kt::msg::kSigninFailed, &a, kOn);
                                  bus()->registerObserver(kt::msg::kSigninFailed, &b, kOn);
                                  // The same target under a second id and with another handler.
                                  // The post of that id calls only this handler and passes no
                                  // object, hence "A' " without a number.
                                  bus()->registerObserver(kt::msg::kBuildingUpgradeReplied, &a,
                                                          engine::selector(&Probe::other));
                                  // The posted object lives on the stack. That works because its
                                  // owner's reference is never released, so a balanced retain and
                                  // release cannot bring the count to zero.
                                  engine::Integer seven(7);
                                  bus()->postMessage(kt::msg::kSigninFailed, &seven);
                                  log += "| ";
                                  bus()->postMessage(kt::msg::kBuildingUpgradeReplied);
                                  return log;
                              },
                              "A(7) B(7) | A' "},
                      BusCase{"SelfUnregisterSkipsNestedAndLaterPosts",
                              [] {
                                  std::string log;
                                  Probe a("A", &log), b("B", &log);
                                  int depth = 0;
                                  // A logs itself, unregisters and posts again from inside the
                                  // call. The nested post reaches only B, then the outer post goes
                                  // on to B, which gives "A B B". The later post gives a single B,
                                  // and one observer is left.
                                  a.react = [&] {
                                      bus()->unregisterObserver(kt::msg::kSigninFailed, &a, kOn);
                                      // The depth check lets one nested post through, so a bus
                                      // that still called A would fail the comparison instead of
                                      // recursing without end.
                                      if (depth++ == 0) bus()->postMessage(kt::msg::kSigninFailed);  // nested: only B
                                  };
                                  bus()->registerObserver(kt::msg::kSigninFailed, &a, kOn);
                                  bus()->registerObserver(kt::msg::kSigninFailed, &b, kOn);
                                  bus()->postMessage(kt::msg::kSigninFailed);
                                  log += "| ";
                                  bus()->postMessage(kt::msg::kSigninFailed);
                                  log += "| " + std::to_string(bus()->observerCount(kt::msg::kSigninFailed));
                                  return log;
                              },
                              "A B B | B | 1"},
                      BusCase{"UnregisterOfALaterObserver",
                              [] {
                                  std::string log;
                                  Probe a("A", &log), b("B", &log), c("C", &log);
                                  // B is removed while its turn in the running post is still to
                                  // come, so it must be skipped at once, and C behind it must
                                  // still get its call.
                                  a.react = [&] { bus()->unregisterObserver(kt::msg::kSigninFailed, &b, kOn); };
                                  bus()->registerObserver(kt::msg::kSigninFailed, &a, kOn);
                                  bus()->registerObserver(kt::msg::kSigninFailed, &b, kOn);
                                  bus()->registerObserver(kt::msg::kSigninFailed, &c, kOn);
                                  bus()->postMessage(kt::msg::kSigninFailed);
                                  log += "| ";
                                  // The reaction has done its work; clearing it makes the second
                                  // post a plain check that A and C remain.
                                  a.react = nullptr;
                                  bus()->postMessage(kt::msg::kSigninFailed);
                                  return log;
                              },
                              "A C | A C "},
                      BusCase{"UnregisterOfAnEarlierObserverLeavesThisPost",
                              [] {
                                  std::string log;
                                  Probe a("A", &log), b("B", &log);
                                  // A has already had its call when B removes it, so the current
                                  // post still reads "A B" and the removal shows in the next one.
                                  // There B unregisters A a second time, which has no effect.
                                  b.react = [&] { bus()->unregisterObserver(kt::msg::kSigninFailed, &a, kOn); };
                                  bus()->registerObserver(kt::msg::kSigninFailed, &a, kOn);
                                  bus()->registerObserver(kt::msg::kSigninFailed, &b, kOn);
                                  bus()->postMessage(kt::msg::kSigninFailed);
                                  log += "| ";
                                  bus()->postMessage(kt::msg::kSigninFailed);
                                  return log;
                              },
                              "A B | B "},
                      BusCase{"RegisterDuringPostWaitsForTheOutermostEnd",
                              [] {
                                  std::string log;
                                  Probe a("A", &log), c("C", &log);
                                  bool once = true;
                                  // The outer post calls A, which registers C and posts again. The
                                  // nested post calls A alone, and C is not called when the outer
                                  // post continues either, so the log reads "A A". C joins from
                                  // the next separate post on.
                                  a.react = [&] {
                                      // Without this guard the nested call would register C again
                                      // and post without end.
                                      if (!once) return;
                                      once = false;
                                      bus()->registerObserver(kt::msg::kSigninFailed, &c, kOn);
                                      bus()->postMessage(kt::msg::kSigninFailed);  // nested: C not yet
                                  };
                                  bus()->registerObserver(kt::msg::kSigninFailed, &a, kOn);
                                  bus()->postMessage(kt::msg::kSigninFailed);
                                  log += "| ";
                                  bus()->postMessage(kt::msg::kSigninFailed);
                                  return log;
                              },
                              "A A | A C "},
                      BusCase{"DoubleRegistrationCallsTwiceUntilOneUnregister",
                              [] {
                                  std::string log;
                                  Probe a("A", &log);
                                  // Equal registrations are not merged: two entries mean two calls
                                  // per post, and one unregister takes away one of them.
                                  bus()->registerObserver(kt::msg::kSigninFailed, &a, kOn);
                                  bus()->registerObserver(kt::msg::kSigninFailed, &a, kOn);
                                  bus()->postMessage(kt::msg::kSigninFailed);
                                  log += "| ";
                                  bus()->unregisterObserver(kt::msg::kSigninFailed, &a, kOn);
                                  bus()->postMessage(kt::msg::kSigninFailed);
                                  return log;
                              },
                              "A A | A "},
                      BusCase{"UnregisterAndRegisterAgainDuringOnePostLeavesOne",
                              [] {
                                  std::string log;
                                  Probe a("A", &log);
                                  bool once = true;
                                  // The old entry goes and a new one waits for the end of the
                                  // post, so A is called once in this post and once in each of the
                                  // next two. The final count of 1 shows that the removal did not
                                  // take the new entry with it and that no second one was left.
                                  a.react = [&] {
                                      if (!once) return;
                                      once = false;
                                      bus()->unregisterObserver(kt::msg::kSigninFailed, &a, kOn);
                                      bus()->registerObserver(kt::msg::kSigninFailed, &a, kOn);
                                  };
                                  bus()->registerObserver(kt::msg::kSigninFailed, &a, kOn);
                                  bus()->postMessage(kt::msg::kSigninFailed);
                                  log += "| ";
                                  bus()->postMessage(kt::msg::kSigninFailed);
                                  log += "| ";
                                  bus()->postMessage(kt::msg::kSigninFailed);
                                  log += "| " + std::to_string(bus()->observerCount(kt::msg::kSigninFailed));
                                  return log;
                              },
                              "A | A | A | 1"},
                      BusCase{"DelayedFlushPostsWhatIsStoredDuringTheFlush",
                              [] {
                                  std::string log;
                                  Probe six("6", &log), other("34", &log);
                                  // The reaction stores a new message while the flush is running.
                                  // The same flush must go on to post it, so "34" follows "6(1)"
                                  // and nothing is left in the store.
                                  six.react = [&] { bus()->postDelayMessage(kt::msg::kLevelUp); };
                                  bus()->registerObserver(kt::msg::kPlayerValuesChanged, &six, kOn);
                                  bus()->registerObserver(kt::msg::kLevelUp, &other, kOn);
                                  // Must stay alive until the flush, since the stored message
                                  // hands the object to the observer only then.
                                  engine::Integer one(1);
                                  bus()->postDelayMessage(kt::msg::kPlayerValuesChanged, &one);
                                  // The bool is written as a number: 1 while the message is stored
                                  // and, in the next case, 0 after its removal.
                                  log += std::to_string(bus()->isMessageDelayed(kt::msg::kPlayerValuesChanged)) + " ";
                                  bus()->flushDelayedMessage();
                                  log += "| " + std::to_string(bus()->delayedCount());
                                  return log;
                              },
                              "1 6(1) 34 | 0"},
                      BusCase{"RemoveDelayedTakesAdjacentDuplicates",
                              [] {
                                  std::string log;
                                  Probe six("6", &log), other("34", &log);
                                  bus()->registerObserver(kt::msg::kPlayerValuesChanged, &six, kOn);
                                  bus()->registerObserver(kt::msg::kLevelUp, &other, kOn);
                                  // The two equal messages are stored side by side, between two of
                                  // the other id. A removal that stepped over the entry following
                                  // an erased one would leave the second behind, and the log would
                                  // contain "34". Only the outer two are posted, hence "6 6".
                                  bus()->postDelayMessage(kt::msg::kPlayerValuesChanged);
                                  bus()->postDelayMessage(kt::msg::kLevelUp);
                                  bus()->postDelayMessage(kt::msg::kLevelUp);
                                  bus()->postDelayMessage(kt::msg::kPlayerValuesChanged);
                                  bus()->removeDelayedMessage(kt::msg::kLevelUp);
                                  log += std::to_string(bus()->isMessageDelayed(kt::msg::kLevelUp)) + " ";
                                  bus()->flushDelayedMessage();
                                  return log;
                              },
                              "0 6 6 "},
                      BusCase{"NestedFlushPostsNothingTwice",
                              [] {
                                  std::string log;
                                  Probe six("6", &log), other("34", &log);
                                  // The first message flushes again from inside its own delivery.
                                  // It must already count as taken by then, or it would be posted
                                  // again and recurse. Whichever of the two flushes delivers the
                                  // second message, it may appear only once.
                                  six.react = [&] { bus()->flushDelayedMessage(); };
                                  bus()->registerObserver(kt::msg::kPlayerValuesChanged, &six, kOn);
                                  bus()->registerObserver(kt::msg::kLevelUp, &other, kOn);
                                  bus()->postDelayMessage(kt::msg::kPlayerValuesChanged);
                                  bus()->postDelayMessage(kt::msg::kLevelUp);
                                  bus()->flushDelayedMessage();
                                  return log;
                              },
                              "6 34 "}),
    [](const ::testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

// The bus has to hold a reference of its own during the call. The reaction is a member of the
// probe, so destroying the probe at the release would also destroy the function still running, and
// the line that logs "after" would execute in freed memory.
TEST(MessageBus, ObserverReleasedInsideItsCallStaysAliveUntilItReturns) {
    std::string log;
    // On the heap, because the reaction gives back the reference that new created; a probe on the
    // stack could not be released this way.
    auto* p = new Probe("P", &log);
    p->react = [&] {
        // Unregistered before the release, so that the registration does not outlive the owner's
        // reference. The destructor tries the same again later, which is harmless.
        bus()->unregisterObserver(kt::msg::kMergedRoleSignIn, p, kOn);
        p->release();  // the last reference of the owner
        log += "after ";
    };
    bus()->registerObserver(kt::msg::kMergedRoleSignIn, p, kOn);
    bus()->postMessage(kt::msg::kMergedRoleSignIn);  // the sanitizer reports any use after the release
    EXPECT_EQ(log, "P after ");
}

}  // namespace
