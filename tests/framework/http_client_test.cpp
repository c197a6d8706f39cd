// The HTTP client against the loopback HTTP server: statuses, queue order and one callback
// per frame, lifetimes of callback targets, cancelling, clear and stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/TMAsync.h"
#include "framework/TMHttp.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/WaitUntil.h"

namespace kt::test {
namespace {

using std::chrono::milliseconds;

// One callback as it was heard. The body is copied because the pointer is only used during the
// call.
struct Answer {
    TMHttpStatus status;
    std::string body;
    unsigned long length;
    // Whether a zero byte follows the counted bytes, so that the body can also be read as a C
    // string.
    bool terminated;
    void* userData;
    // The engine's frame count at delivery, used to show that answers come on successive frames.
    uint64_t frame;
};

// A callback target that notes what it heard and whether it has been destroyed.
class Receiver : public engine::Object {
public:
    // Both pointers are borrowed: the log and the flag must outlive the receiver, since the flag
    // is written in its destructor.
    explicit Receiver(std::vector<Answer>* log, bool* destroyed = nullptr) : log_(log), destroyed_(destroyed) {}
    ~Receiver() override {
        if (destroyed_) *destroyed_ = true;
    }
    // Reads body[length], one byte past the counted ones, and so relies on the client ending even
    // an empty body with a zero. The log has no lock: the tests ask for this callback on the main
    // thread, where it runs inside stepFrames.
    void onDone(TMHttpStatus status, const char* body, unsigned long length, void* userData) {
        log_->push_back({status, std::string(body, length), length, body[length] == '\0', userData,
                         engine::Director::shared()->getTotalFrames()});
    }
    void onProgress(engine::Object* record) {
        // The cast is unchecked and relies on the client sending TMHttpProgress records to this
        // selector. The numbers are copied, so the record need not be kept.
        auto* p = static_cast<TMHttpProgress*>(record);
        progress.push_back({p->received, p->expected});
    }
    std::vector<std::pair<int, int>> progress;

private:
    std::vector<Answer>* log_;
    bool* destroyed_;
};

// Runs the shared client against a fresh local server for each test. Answers to the default
// receiver gather in one list, in the order of delivery.
class HttpTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // start gives the port, so a value above 0 means that the server is listening.
        ASSERT_GT(server.start(), 0);
        http = TMHttp::shared();
        http->start();
        receiver = new Receiver(&answers);
    }
    // The client stops first, which ends its transfers and returns the references it holds on
    // receivers before the server and the engine go. The receiver's own reference is dropped only
    // after that.
    void TearDown() override {
        http->stop();
        server.stop();
        receiver->release();
        EngineTest::TearDown();
    }

    // A null body makes this a GET. Without a target of its own, the request reports to the
    // fixture's receiver.
    uint64_t get(const std::string& path, bool queued = false, unsigned int timeout = 30, Receiver* to = nullptr,
                 void* userData = nullptr) {
        return http->http(server.url(path).c_str(), nullptr, to ? to : receiver, &Receiver::onDone, userData, queued,
                          false, timeout);
    }
    // Any non-null body makes the request a POST.
    uint64_t post(const std::string& path, const std::string& body, bool queued = false) {
        return http->http(server.url(path).c_str(), body.c_str(), receiver, &Receiver::onDone, nullptr, queued, false,
                          30);
    }
    // Steps a frame on each round, because answers are delivered by the frame loop. Tests that
    // need finished but undelivered answers call pumpUntil without a step instead.
    bool pump(const std::function<bool()>& done, int ms = 5000) {
        return pumpUntil(done, milliseconds(ms), [this] { stepFrames(1); });
    }
    // Keeps frames going for a fixed time, to show that nothing more arrives. The helper is called
    // by its full name because this method hides it.
    void pumpFor(int ms) {
        kt::test::pumpFor(milliseconds(ms), [this] { stepFrames(1); });
    }

    LoopbackHttpServer server;
    TMHttp* http = nullptr;
    std::vector<Answer> answers;
    Receiver* receiver = nullptr;
};

// ---- statuses ----------------------------------------------------------------------------------

struct StatusCase {
    const char* name;
    const char* path;  // null: a port where nothing listens
    bool queued;
    // In seconds: a limit of 1 runs out against an answer that takes 4000 ms.
    unsigned int timeout;
    TMHttpStatus status;
    const char* body;  // null: not checked
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// HttpTest is not a parameterized fixture, so the parameter comes in through the interface class.
class HttpStatuses : public HttpTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpStatuses, AreReported) {
    const StatusCase& c = GetParam();
    std::string url;
    if (c.path) {
        url = server.url(c.path);
    } else {
        // Starting and stopping a second server yields a port that was just given up, so the
        // connection is refused at once instead of timing out.
        LoopbackHttpServer gone;
        const int port = gone.start();
        gone.stop();
        url = "http://127.0.0.1:" + std::to_string(port) + "/ok";
    }
    // Its address goes through the client as user data and has to come back unchanged. It lives on
    // this stack frame, so the answer is awaited here.
    int tag = 7;
    http->http(url.c_str(), nullptr, receiver, engine::selector(&Receiver::onDone), &tag, c.queued, false, c.timeout);
    ASSERT_TRUE(pump([&] { return !answers.empty(); }));
    EXPECT_EQ(answers[0].status, c.status);
    // The body is compared only where the table gives one; for failures its text is left open.
    if (c.body) {
        EXPECT_EQ(answers[0].body, c.body);
    }
    EXPECT_EQ(answers[0].length, answers[0].body.size());
    EXPECT_TRUE(answers[0].terminated);
    EXPECT_EQ(answers[0].userData, &tag);
    EXPECT_EQ(http->pendingRequestCount(), 0u);
}

// A 404 counts as a failure although the transfer itself worked, while an empty body with a good
// status is a success. The redirect case has to end with the body of /ok. Several cases run both
// queued and unqueued, since the two take different ways through the client.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpStatuses,
    ::testing::Values(StatusCase{"Ok", "/ok", false, 30, TMHttpStatusSuccess, "hello"},
                      StatusCase{"OkQueued", "/ok", true, 30, TMHttpStatusSuccess, "hello"},
                      StatusCase{"EmptyBody", "/empty", false, 30, TMHttpStatusSuccess, ""},
                      StatusCase{"NotFoundIsAFailure", "/missing", false, 30, TMHttpStatusFailure, nullptr},
                      StatusCase{"NotFoundQueued", "/missing", true, 30, TMHttpStatusFailure, nullptr},
                      StatusCase{"TimeOut", "/slow?ms=4000", false, 1, TMHttpStatusTimeout, nullptr},
                      StatusCase{"TimeOutQueued", "/slow?ms=4000", true, 1, TMHttpStatusTimeout, nullptr},
                      StatusCase{"RedirectIsFollowed", "/redirect", false, 30, TMHttpStatusSuccess, "hello"},
                      StatusCase{"RefusedIsAFailure", nullptr, false, 30, TMHttpStatusFailure, nullptr}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// The body goes out exactly as given: %20 arrives as %20, so escaping is up to the caller.
TEST_F(HttpTest, APostSendsItsBodyAsForm) {
    post("/echo", "a=1&b=x%20y");
    ASSERT_TRUE(pump([&] { return !answers.empty(); }));
    EXPECT_EQ(answers[0].status, TMHttpStatusSuccess);
    EXPECT_EQ(answers[0].body, "a=1&b=x%20y");
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
}

TEST_F(HttpTest, EscapedValuesSurviveTheTrip) {
    const std::string value = "a b&c=d/\xC3\xA9+%";
    // Escaping works byte by byte, so the two-byte é becomes %C3%A9. A space turns into %20, not a
    // plus, and a real plus into %2B. Left bare, the & would end the parameter early.
    EXPECT_EQ(TMHttp::escape(value), "a%20b%26c%3Dd%2F%C3%A9%2B%25");
    EXPECT_EQ(TMHttp::escape("Az09-_.~"), "Az09-_.~");
    get("/query?name=" + TMHttp::escape(value));
    ASSERT_TRUE(pump([&] { return !answers.empty(); }));
    // The server answers with the decoded query, so the value has gone through escape and back.
    EXPECT_EQ(answers[0].body, "name=" + value);
}

// ---- queue order and frames ------------------------------------------------------------------------

TEST_F(HttpTest, QueuedRequestsRunInOrderAndDeliverOnePerFrame) {
    // The POST goes first, so that the GET after it would show any body or method left on the
    // shared handle.
    post("/method", "x=1", true);
    get("/method", true);
    get("/ok", true);
    // No frame is stepped here, so the three answers pile up undelivered and the loop below can
    // count them out one by one.
    ASSERT_TRUE(pumpUntil([&] { return http->finishedCount() == 3; }, milliseconds(5000)));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].body, "");
    EXPECT_EQ(requests[2].path, "/ok");

    // Each step hands on exactly one waiting answer: after frame 2 the list holds two, though all
    // three were ready before the first.
    for (size_t frame = 1; frame <= 3; ++frame) {
        stepFrames(1);
        ASSERT_EQ(answers.size(), frame);
    }
    EXPECT_EQ(answers[0].body, "POST:x=1");
    EXPECT_EQ(answers[1].body, "GET");  // the shared handle kept nothing of the POST
    EXPECT_EQ(answers[2].body, "hello");
    EXPECT_EQ(answers[1].frame, answers[0].frame + 1);
    EXPECT_EQ(answers[2].frame, answers[1].frame + 1);
}

TEST_F(HttpTest, AnUnqueuedRequestCanOvertakeAQueuedOne) {
    get("/slow?ms=600", true);
    get("/ok", false);
    // The queued request started first but takes 600 ms. The other does not wait for the queue, so
    // its answer is first in the list.
    ASSERT_TRUE(pump([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[0].body, "hello");
    EXPECT_EQ(answers[1].body, "slow");
}

TEST_F(HttpTest, ClearDropsOnlyTheRequestsBehindTheRunningOne) {
    get("/slow?ms=400", true);
    get("/ok", true);
    get("/empty", true);
    // Waits until the first request is in transfer. Cleared any earlier, it might still be in the
    // queue and be dropped with the others.
    ASSERT_TRUE(pumpUntil([&] { return server.slowInFlight() == 1; }, milliseconds(3000)));
    http->clear();
    ASSERT_TRUE(pump([&] { return !answers.empty(); }));
    // Leaves time for the dropped requests to show up if they were still alive.
    pumpFor(300);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].body, "slow");
    // The server saw a single request, so the cleared ones were never sent.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(http->pendingRequestCount(), 0u);
}

// ---- lifetimes and cancelling ------------------------------------------------------------------------

TEST_F(HttpTest, ATargetIsKeptAliveUntilItsCallback) {
    // Declared before the target, whose destructor writes to it.
    bool destroyed = false;
    auto* target = new Receiver(&answers, &destroyed);
    get("/slow?ms=200", false, 30, target);
    target->release();  // the screen lets go; the pending request still holds it
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(pump([&] { return !answers.empty(); }));
    EXPECT_EQ(answers[0].body, "slow");
    // The client gives up its reference once the callback has run, and that was the last one.
    EXPECT_TRUE(destroyed);
}

// Where the request stands when its target goes.
enum class Stage { Queued, Running, Finished };

struct CancelCase {
    const char* name;
    Stage stage;
    // Waiting in the queue is possible only for a queued request, so that stage goes with true.
    bool queued;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class HttpCancel : public HttpTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(HttpCancel, ARequestWhoseTargetIsGoneCallsNothing) {
    const CancelCase& c = GetParam();
    bool destroyed = false;
    // A separate list, so a stray call to the cancelled target cannot be mistaken for an answer to
    // the other requests.
    std::vector<Answer> heard;
    auto* screen = new Receiver(&heard, &destroyed);
    if (c.stage == Stage::Queued) get("/slow?ms=300", true);  // keeps the worker busy
    get(c.stage == Stage::Finished ? "/ok" : "/slow?ms=300", c.queued, 30, screen);
    get("/ok", c.queued);  // someone else's request goes on
    if (c.stage == Stage::Running) {
        // One slow transfer in flight is the screen's own, since the blocking request is made only
        // for the Queued stage.
        ASSERT_TRUE(pumpUntil([&] { return server.slowInFlight() == 1; }, milliseconds(3000)));
    }
    if (c.stage == Stage::Finished) {
        // Both requests finish while no frame runs, so the screen's answer is ready but not handed
        // on when it is cancelled.
        ASSERT_TRUE(pumpUntil([&] { return http->finishedCount() == 2; }, milliseconds(3000)));
    }

    // Returns how many requests were dropped: just the screen's one, as the others belong to the
    // fixture's receiver.
    EXPECT_EQ(http->cancelRequestsForTarget(screen), 1u);
    screen->release();
    EXPECT_TRUE(destroyed);  // its references came back at once

    // In the Queued stage the blocking request and the later /ok both answer, which makes 2.
    // Otherwise only /ok does.
    ASSERT_TRUE(pump([&] { return answers.size() == (c.stage == Stage::Queued ? 2u : 1u); }));
    // Longer than the 300 ms of the slow answer, so a late callback would have time to arrive.
    pumpFor(500);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(http->pendingRequestCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Http, HttpCancel,
                         ::testing::Values(CancelCase{"WaitingInTheQueue", Stage::Queued, true},
                                           CancelCase{"Transferring", Stage::Running, false},
                                           CancelCase{"TransferringQueued", Stage::Running, true},
                                           CancelCase{"FinishedNotDelivered", Stage::Finished, false}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST_F(HttpTest, StopDuringTransfersIsClean) {
    bool destroyedA = false;
    bool destroyedB = false;
    auto* a = new Receiver(&answers, &destroyedA);
    // Target of two requests, one running and one still queued, so it is destroyed only when both
    // have let go.
    auto* b = new Receiver(&answers, &destroyedB);
    get("/slow?ms=5000", false, 30, a);
    get("/slow?ms=5000", true, 30, b);
    get("/ok", true, 30, b);
    a->release();
    b->release();
    // Two transfers run side by side, one outside the queue and one at its head, while the third
    // request waits behind.
    ASSERT_TRUE(pumpUntil([&] { return server.slowInFlight() == 2; }, milliseconds(3000)));

    const auto before = std::chrono::steady_clock::now();
    http->stop();
    // The server would take 5 s to answer, so a stop within 2 s must break the transfers off
    // rather than wait for them.
    EXPECT_LT(std::chrono::steady_clock::now() - before, milliseconds(2000));
    EXPECT_EQ(http->pendingRequestCount(), 0u);
    EXPECT_TRUE(destroyedA);
    EXPECT_TRUE(destroyedB);
    // Frames after the stop must not bring callbacks, as the targets are already gone.
    stepFrames(5);
    EXPECT_TRUE(answers.empty());

    // A new start brings a fresh shared handle.
    http->start();
    get("/ok", true);
    ASSERT_TRUE(pump([&] { return !answers.empty(); }));
    EXPECT_EQ(answers[0].body, "hello");
}

// Varies where the stop falls. The slow request is queued on even rounds, and 0, 1 or 2 frames are
// stepped before the stop: round 4 has it queued with one frame.
TEST_F(HttpTest, StopAndStartInALoopNeverHang) {
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        get("/slow?ms=2000", i % 2 == 0);
        get("/ok", true);
        stepFrames(i % 3);
        http->stop();
        http->start();
    }
    // Rounds with frames may have delivered some answers. They are dropped so that the last check
    // sees only the new request.
    answers.clear();
    get("/ok", true);
    ASSERT_TRUE(pump([&] { return !answers.empty(); }));
    EXPECT_EQ(answers.back().body, "hello");
}

// Stopped, the client leaves the frame loop once it has handed on what had already come;
// an answer that comes while it is stopped waits for the next start.
TEST_F(HttpTest, StopLeavesTheFrameLoopAndStartJoinsItAgain) {
    // Finds the client by type name among the children of TMAsync, whose nodes are stepped with
    // each frame; 1 means joined, 0 means gone.
    auto clientsOnTheLoop = [] {
        const auto& nodes = TMAsync::shared()->getChildren();
        return std::count_if(nodes.begin(), nodes.end(),
                             [](engine::Node* n) { return std::string(n->typeName()) == "TMHttp"; });
    };
    EXPECT_EQ(clientsOnTheLoop(), 1);

    get("/ok");
    // The answer is finished but not delivered, so the stop below meets one still waiting.
    ASSERT_TRUE(pumpUntil([&] { return http->finishedCount() == 1; }, milliseconds(5000)));
    http->stop();
    stepFrames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].body, "hello");
    // The step before delivered the waiting answer; the client has left the loop by the end of
    // this one.
    stepFrames(1);
    EXPECT_EQ(clientsOnTheLoop(), 0);

    get("/ok");
    // A stopped client still carries out an unqueued request, but with no place on the loop
    // nothing hands its answer on, however many frames pass.
    ASSERT_TRUE(pumpUntil([&] { return http->finishedCount() == 1; }, milliseconds(5000)));
    stepFrames(5);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(clientsOnTheLoop(), 0);

    http->start();
    // Joining takes effect inside start, before any frame; the waiting answer then comes with the
    // next one.
    EXPECT_EQ(clientsOnTheLoop(), 1);
    stepFrames(1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].body, "hello");
    http->stop();
    // With nothing left to deliver, the client leaves during stop itself, unlike the first stop
    // above.
    EXPECT_EQ(clientsOnTheLoop(), 0);
}

// ---- progress and callbacks on the worker -----------------------------------------------------------

TEST_F(HttpTest, ProgressNoticesReachTheMainThread) {
    const std::string big(300000, 'x');
    server.setRoute("big", 200, big);
    http->http(server.url("/custom/big").c_str(), nullptr, receiver, engine::selector(&Receiver::onDone), nullptr,
               false, false, 30, receiver, engine::selector(&Receiver::onProgress));
    // Progress notices travel as separate TMAsync tasks, so the answer alone does not mean they
    // have all run.
    ASSERT_TRUE(pump([&] { return !answers.empty() && TMAsync::pendingTaskCount() == 0; }));
    EXPECT_EQ(answers[0].length, big.size());
    ASSERT_FALSE(receiver->progress.empty());
    // Checks only the range of each received count, from 1 to 300000; how many notices come
    // depends on how the data arrives.
    for (const auto& [received, expected] : receiver->progress) {
        EXPECT_GT(received, 0);
        EXPECT_LE(received, static_cast<int>(big.size()));
    }
}

// Written on the worker and read by the test thread, hence the atomics.
class ThreadNoter : public engine::Object {
public:
    void onDone(TMHttpStatus status, const char*, unsigned long, void*) {
        thread = std::this_thread::get_id();
        // Stored after the thread id, so a reader that sees the status also sees the id.
        heard = status;
    }
    std::atomic<std::thread::id> thread{};
    // 0 means not heard yet, so the wait relies on the reported status being something else.
    std::atomic<int> heard{0};
};

TEST_F(HttpTest, ACallbackAskedForOnTheWorkerRunsThere) {
    ThreadNoter noter;
    http->http(server.url("/ok").c_str(), nullptr, &noter, engine::selector(&ThreadNoter::onDone), nullptr, true, true,
               30);
    // Also waits for the pending count to reach 0, because the noter lives on the stack and the
    // client must be done with it before the test returns.
    ASSERT_TRUE(pump([&] { return noter.heard.load() != 0 && http->pendingRequestCount() == 0; }));
    EXPECT_EQ(noter.heard.load(), TMHttpStatusSuccess);
    EXPECT_NE(noter.thread.load(), std::this_thread::get_id());
}

// ---- the body cap -------------------------------------------------------------------------------

struct CapCase {
    const char* name;
    const char* path;
    size_t cap;
    TMHttpStatus status;
    size_t length;  // of the body handed on
};
void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class HttpBodyCap : public HttpTest, public ::testing::WithParamInterface<CapCase> {
protected:
    // The client is shared by all tests, so a cap left changed would reach the later ones.
    void TearDown() override {
        http->setMaxBodyBytes(TMHttpBody::Answer, TMHttp::kAnswerMaxBodyBytes);
        HttpTest::TearDown();
    }
};

TEST_P(HttpBodyCap, ALargerBodyIsAFailedRequestWithNoBody) {
    const CapCase& c = GetParam();
    // The route has 5000 bytes, so the caps of 4999 and 5000 fall on either side of the limit.
    server.setRoute("big", 200, std::string(5000, 'b'));
    http->setMaxBodyBytes(TMHttpBody::Answer, c.cap);
    // Set up before the request, so that the line logged on failure is caught.
    engine::LogCapture log;
    get(c.path);
    ASSERT_TRUE(pump([&] { return !answers.empty(); }));
    EXPECT_EQ(answers[0].status, c.status);
    EXPECT_EQ(answers[0].length, c.length);
    // The log line has to appear for a failed case and be absent for a successful one; both
    // directions are checked.
    EXPECT_EQ(log.contains("TMHttp: an answer over " + std::to_string(c.cap) + " bytes, the request failed"),
              c.status == TMHttpStatusFailure);
}

// The cap itself is still allowed: 5000 bytes pass at 5000 and fail at 4999. The chunked answers
// state no length, so their size shows only as the bytes come in; 9000 goes over 8192, and 8192
// fits exactly.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpBodyCap,
    ::testing::Values(CapCase{"StatedLengthOver", "/custom/big", 4999, TMHttpStatusFailure, 0},
                      CapCase{"StatedLengthAtTheCap", "/custom/big", 5000, TMHttpStatusSuccess, 5000},
                      CapCase{"ChunkedOver", "/chunked?bytes=9000", 8192, TMHttpStatusFailure, 0},
                      CapCase{"ChunkedAtTheCap", "/chunked?bytes=8192", 8192, TMHttpStatusSuccess, 8192}),
    [](const ::testing::TestParamInfo<CapCase>& i) { return std::string(i.param.name); });

// Reads the defaults from the shared client, which works because the cap tests put the answer cap
// back when they end.
TEST_F(HttpTest, AnswersAreCappedAt4MiBAndDownloadsAt64MiBUnlessSet) {
    EXPECT_EQ(http->getMaxBodyBytes(TMHttpBody::Answer), 4u * 1024u * 1024u);
    EXPECT_EQ(http->getMaxBodyBytes(TMHttpBody::Download), 64u * 1024u * 1024u);
}

struct KindCase {
    const char* name;
    TMHttpBody kind;
    size_t bytes;  // sent in chunks, with no stated length
    TMHttpStatus status;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// Uses the default caps and changes none, so nothing has to be restored.
class HttpBodyKinds : public HttpTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(HttpBodyKinds, EachKindHasItsOwnCap) {
    const KindCase& c = GetParam();
    engine::LogCapture log;
    // The two null arguments stand for no progress target, and the body kind comes last. Both
    // limits, 60 s for the request and 30 s for the wait below, are longer than elsewhere because
    // the bodies are large.
    http->http(server.url("/chunked?bytes=" + std::to_string(c.bytes)).c_str(), nullptr, receiver,
               engine::selector(&Receiver::onDone), nullptr, false, false, 60, nullptr, nullptr, c.kind);
    ASSERT_TRUE(pump([&] { return !answers.empty(); }, 30000));
    EXPECT_EQ(answers[0].status, c.status);
    // A failed request hands on no bytes at all, even though up to the cap may have arrived.
    EXPECT_EQ(answers[0].length, c.status == TMHttpStatusSuccess ? c.bytes : 0u);
    // Asked from the client rather than written out, so the expected log line follows the cap of
    // the kind under test.
    const size_t cap = http->getMaxBodyBytes(c.kind);
    EXPECT_EQ(log.contains("TMHttp: an answer over " + std::to_string(cap) + " bytes, the request failed"),
              c.status == TMHttpStatusFailure);
}

// The answer cap is 4194304 bytes. The download of 5242880 is over that but well under its own cap
// of 67108864, so it passes; an answer of exactly 4194304 passes too.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpBodyKinds,
    ::testing::Values(
        // A configuration answer of 100 MB ends at the answer cap, not after all of it.
        KindCase{"AChunked100MBAnswerFailsAtTheAnswerCap", TMHttpBody::Answer, 100u * 1000u * 1000u,
                 TMHttpStatusFailure},
        KindCase{"ADownloadTakesABodyPastTheAnswerCap", TMHttpBody::Download, 5u * 1024u * 1024u, TMHttpStatusSuccess},
        KindCase{"AnAnswerAtTheAnswerCap", TMHttpBody::Answer, 4u * 1024u * 1024u, TMHttpStatusSuccess}),
    [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace kt::test
