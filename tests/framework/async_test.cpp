/*
 * Queues closures and member calls on TMAsync and checks in which frame they run. Tasks come from
 * worker threads or from the test's own thread, wait in one shared queue, and stepFrames then runs
 * them at one task per frame. Nodes registered for every frame are visited after that frame's
 * task. The queue outlives a test, so every test here steps enough frames to empty it before it
 * ends.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "framework/TMAsync.h"
#include "tests/support/EngineTest.h"

namespace {

// Writes to a log and a flag that it doesn't own, so both must outlive the last reference to it,
// including a reference held by a pending task.
class Recorder : public engine::Object {
public:
    explicit Recorder(std::vector<std::string>* log, bool* destroyed = nullptr) : log_(log), destroyed_(destroyed) {}
    ~Recorder() override {
        // Set from the destructor, so a test can tell when the last reference went without
        // touching the freed object.
        if (destroyed_) *destroyed_ = true;
    }
    // The argument must be an engine::String or null, because the static_cast checks nothing at
    // run time.
    void note(engine::Object* arg) { log_->push_back(arg ? static_cast<engine::String*>(arg)->str() : "null"); }

private:
    std::vector<std::string>* log_;
    bool* destroyed_;
};

class VisitProbe : public engine::Node {
public:
    VisitProbe(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    // Doesn't call the base visit, so one visit by the parent adds exactly one entry to the log.
    void visit() override { log_->push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class TaskQueue : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        async = TMAsync::shared();
    }
    TMAsync* async = nullptr;
};

TEST_F(TaskQueue, InstallsItselfAsTheNotificationNode) {
    EXPECT_EQ(engine::Director::shared()->getNotificationNode(), async);
    EXPECT_TRUE(TMAsync::isMainThread());
}

TEST_F(TaskQueue, OneTaskPerFrameInOrderAcrossTwoThreads) {
    // Two threads queue in the same frame; the first finishes queueing before the second.
    std::vector<std::string> log;
    std::mutex logLock;
    // Joining inside the helper makes the first thread finish before the second starts, which
    // fixes the queueing order. The task copies who, since the string passed in is gone by the
    // time stepFrames runs the task.
    auto queueFrom = [&](const std::string& who) {
        std::thread t([&, who] {
            TMAsync::RunInMainLoopOnce([&log, &logLock, who] {
                std::lock_guard<std::mutex> g(logLock);
                log.push_back(who);
            });
        });
        t.join();
    };
    queueFrom("first");
    queueFrom("second");
    stepFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    stepFrames(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TaskQueue, ConcurrentProducersKeepTheirOwnOrderOnePerFrame) {
    constexpr int kEach = 40;
    std::vector<std::pair<int, int>> ran;  // main thread only
    auto producer = [&](int who) {
        // The closures only append when stepFrames runs them, after both joins, so ran needs no
        // lock. who and i are copied because the loop moves on before any task runs.
        for (int i = 0; i < kEach; ++i) TMAsync::RunInMainLoopOnce([&ran, who, i] { ran.emplace_back(who, i); });
    };
    std::thread a(producer, 0), b(producer, 1);
    a.join();
    b.join();
    EXPECT_EQ(TMAsync::pendingTaskCount(), size_t(2 * kEach));
    for (int f = 1; f <= 2 * kEach; ++f) {
        stepFrames(1);
        ASSERT_EQ(ran.size(), size_t(f)) << "frame " << f;
    }
    // How the two producers interleave is left open; only each one's own order is checked.
    // next[who] is the index expected next, so (0,0), (1,0), (0,1) passes while (0,1) before (0,0)
    // fails.
    int next[2] = {0, 0};
    for (auto [who, i] : ran) EXPECT_EQ(i, next[who]++);
}

TEST_F(TaskQueue, ATaskQueuedByATaskRunsNextFrame) {
    std::vector<std::string> log;
    TMAsync::RunInMainLoopOnce([&] {
        log.push_back("outer");
        // Queued while the outer task is still running, yet it must wait: one frame never runs two
        // tasks, even when the second arrives during the first.
        TMAsync::RunInMainLoopOnce([&] { log.push_back("inner"); });
    });
    stepFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"outer"});
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TaskQueue, TargetCallGetsUserDataAndNullArgument) {
    std::vector<std::string> log;
    auto* r = new Recorder(&log);
    auto* text = engine::String::create("payload");
    text->retain();
    TMAsync::RunInMainLoopOnce(r, &Recorder::note, text);
    TMAsync::RunInMainLoopOnce(r, &Recorder::note, nullptr);
    stepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"payload", "null"}));
    text->release();
    r->release();
}

TEST_F(TaskQueue, TargetStaysAliveWhileItsTaskIsPending) {
    std::vector<std::string> log;
    bool destroyed = false;
    auto* r = new Recorder(&log, &destroyed);
    TMAsync::RunInMainLoopOnce(r, &Recorder::note, nullptr);
    // From here the pending task holds the only reference, which is why destroyed must stay false
    // until the frame has run.
    r->release();  // the owner lets go before the task ran
    EXPECT_FALSE(destroyed);
    stepFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"null"});
    EXPECT_TRUE(destroyed);  // released after its call
}

TEST_F(TaskQueue, TaskThenChildrenInJoiningOrderEveryFrame) {
    std::vector<std::string> log;
    auto* http = new VisitProbe("http", &log);
    auto* socket = new VisitProbe("socket", &log);
    async->RunInMainLoopEveryFrame(http);
    async->RunInMainLoopEveryFrame(socket);
    // Drops the reference from new, leaving the probes to the queue node until removeFromParent
    // takes them off.
    http->release();
    socket->release();
    TMAsync::RunInMainLoopOnce([&] { log.push_back("task"); });
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"task", "http", "socket"}));
    log.clear();
    stepFrames(1);  // empty queue: the children are still visited
    EXPECT_EQ(log, (std::vector<std::string>{"http", "socket"}));
    // The queue outlives the test; its probes write into this test's log.
    http->removeFromParent();
    socket->removeFromParent();
}

}  // namespace
