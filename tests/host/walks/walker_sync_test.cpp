// The walker in game time against the embedded services: answers held back in real time
// take no game time, a service slower than the settle limit names the step that waited,
// and a step's bound counts stepped frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "framework/TMButton.h"
#include "framework/TMHttp.h"
#include "framework/TMStream.h"
#include "framework/TMTCPSocket.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/chaos/Mutator.h"
#include "host/services/walks/Walk.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestGameServer.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::walks::Walker;
using kt::walks::WalkFailure;

// Turns the raw bytes the socket delivers into whole game frames and notes the code and payload of
// each. The two vectors grow together, so codes[i] and payloads[i] belong to the same frame, in
// order of arrival; the tests index payloads on that footing.
class CodeCollector : public TMTCPSocketDelegate {
public:
    void onConnected() override {}
    void onDisconnected() override {}
    // A chunk need not end where a frame ends. The reader keeps an unfinished tail for the next
    // call, and the loop takes out every frame the chunk completes, since one chunk can complete
    // several. Items of another kind than Frame are read past, so they do not upset the counts.
    void onReceiveData(TMInputStream* data) override {
        reader.feed(data->data().data(), data->data().size());
        GameStreamReader::Item item;
        while (reader.next(item))
            if (item.kind == GameStreamReader::Kind::Frame) {
                codes.push_back(item.frame.code);
                payloads.push_back(item.frame.payload);
            }
    }
    void onReconnect() override {}

    GameStreamReader reader;
    std::vector<std::string> codes;
    std::vector<Bytes> payloads;
};

// Receives one HTTP answer. A status of 0 stands for "nothing yet", which is what the waiting step
// polls; the object must outlive the request, because the callback writes into it.
class HttpAnswer : public engine::Object {
public:
    void onAnswer(TMHttpStatus s, const char* body, unsigned long length, void*) {
        status = s;
        // The length is passed on, so the copy does not depend on a terminator at the end of the
        // body.
        text.assign(body, length);
    }
    int status = 0;
    std::string text;
};

// Notes the frame of each press.
class PressLog : public engine::Object {
public:
    // Stores the walker's frame count at the moment of the press. The walker pointer starts out
    // null and is read without a check, so it has to be set before the first tap.
    void pressed(engine::Object*) { frames.push_back(walker->framesRun()); }
    const Walker* walker = nullptr;
    std::vector<uint64_t> frames;
};

// Starts the embedded services and connects the shared client socket to them. The connection is
// open when a test begins, but the handshake may still be under way, so tests that send requests
// first wait for getIsHandShaked().
class WalkerSyncTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(services.start({}));
        services.game().setSegmentPause(std::chrono::milliseconds(0));
        // A code with a bare answer, status 0 and no fields, for the tests that care about timing
        // and not about content.
        services.game().onCode("zz", [](const GameFrame&) { return std::vector<Bytes>{encodeReply("zz", 0)}; });
        socket = TMTCPSocket::shared();
        // Counts the socket's pause between two sends on the engine's clock.
        // TheClientsSendPauseIsGameTime measures that pause in frames and depends on this line.
        socket->setSendPauseOnEngineClock(true);
        socket->start(&collector);
        ASSERT_TRUE(socket->connectTo(services.gameHost().c_str(), services.gamePort()));
    }
    void TearDown() override {
        // The socket is a shared object that outlives the fixture and holds a pointer to the
        // collector, so it is stopped here, while the collector and the services still exist.
        socket->stop();
        services.stop();
        EngineTest::TearDown();
    }

    // Sends a request with an empty payload. It returns without waiting; the answer shows up in
    // the collector during later frames.
    void ask(const std::string& code) {
        const Bytes frame = encodeGameFrame(code, {});
        socket->sendBytes(frame.data(), frame.size());
    }
    // Counts answers since the test began, not since the last request, so waiting for a second
    // answer means waiting for 2.
    size_t answers(const std::string& code) const {
        return static_cast<size_t>(std::count(collector.codes.begin(), collector.codes.end(), code));
    }

    kt::services::EmbeddedServices services;
    CodeCollector collector;
    TMTCPSocket* socket = nullptr;
};

// Sets a real delay of 0.2 s against a count of stepped frames: the walker must spend the delay
// standing still, not stepping. The last argument of until() is the bound in seconds of game time.
TEST_F(WalkerSyncTest, AnswersHeldBackInRealTimeTakeNoGameTime) {
    Walker w(&services, clock.get());
    w.until(
        "the handshake", [this] { return socket->getIsHandShaked(); }, 1);
    services.game().setAnswerDelay(std::chrono::milliseconds(200));
    const uint64_t before = w.framesRun();
    ask("zz");
    w.until(
        "the answer", [this] { return answers("zz") == 1; }, 1);
    // The frame after the request waits for the answer; the next takes it in.
    EXPECT_LE(w.framesRun() - before, 2u);
    // A little under the 0.2 s delay, to leave room for timer rounding. The cost runs from the
    // walker's creation, so the handshake's wait is in it too, and only a lower bound makes sense.
    EXPECT_GT(w.cost().settleSeconds, 0.19);

    // An HTTP answer in flight is waited for the same way.
    TMHttp* http = TMHttp::shared();
    // The HTTP client is shared within the process, so an earlier test may have left it running.
    if (!http->getIsRunning()) http->start();
    HttpAnswer answer;
    const uint64_t atHttp = w.framesRun();
    http->http(services.web().url("/slow?ms=200").c_str(), nullptr, &answer, &HttpAnswer::onAnswer, nullptr, false,
               false, 5);
    w.until(
        "the HTTP answer", [&] { return answer.status != 0; }, 1);
    EXPECT_EQ(answer.status, TMHttpStatusSuccess);
    EXPECT_EQ(answer.text, "slow");
    EXPECT_LE(w.framesRun() - atHttp, 2u);
}

TEST_F(WalkerSyncTest, FramesWithNothingInFlightCountNoSettleTime) {
    Walker w(&services, clock.get());
    w.until(
        "the handshake", [this] { return socket->getIsHandShaked(); }, 1);
    // Draining before resetCost() lets what the handshake left in flight settle first. Otherwise
    // its waiting time could fall into the 30 frames measured next.
    w.drain(10);
    w.resetCost();
    w.frames(30);
    EXPECT_EQ(w.cost().frames, 30u);
    // Exactly zero, not nearly: a frame with nothing to wait for must not add even the few
    // microseconds that looking at the services takes.
    EXPECT_EQ(w.cost().settleSeconds, 0.0);
    // A frame that does wait still counts its wait.
    services.game().setAnswerDelay(std::chrono::milliseconds(100));
    ask("zz");
    w.until(
        "the answer", [this] { return answers("zz") == 1; }, 1);
    EXPECT_GT(w.cost().settleSeconds, 0.09);
    // The count of a code's requests, as the walks read it.
    ask("zz");
    w.until(
        "the second answer", [this] { return answers("zz") == 2; }, 1);
    EXPECT_EQ(services.game().frameCountOf("zz"), services.game().framesOf("zz").size());
    EXPECT_EQ(services.game().frameCountOf("zz"), 2u);
    // Codes are matched whole, so "z" does not pick up the two "zz" requests.
    EXPECT_EQ(services.game().frameCountOf("z"), 0u);
    services.game().clearRecords();
    EXPECT_EQ(services.game().frameCountOf("zz"), 0u);
}

TEST_F(WalkerSyncTest, AServiceSlowerThanTheSettleLimitNamesTheStepThatWaited) {
    // The third argument is the settle limit in real seconds. At 0.05 s it is far shorter than the
    // 0.4 s delay set below, but the handshake has to fit within it, which is why the delay is set
    // afterwards.
    Walker w(&services, clock.get(), 0.05);
    w.until(
        "the handshake", [this] { return socket->getIsHandShaked(); }, 1);
    services.game().setAnswerDelay(std::chrono::milliseconds(400));
    ask("zz");
    try {
        w.until(
            "the slow answer", [this] { return answers("zz") == 1; }, 1);
        // Reached only if until() returns normally, that is, if the answer came in despite the
        // limit.
        FAIL() << "the walker did not give up on the services";
    } catch (const WalkFailure& failure) {
        EXPECT_EQ(failure.code, kt::walks::kExitStepMissed);
        // The exit code is the same as for a missed game-time bound, so the text has to tell the
        // two apart: it gives the limit, who still owes an answer, and the step that was waiting.
        EXPECT_EQ(failure.what,
                  "the services were still busy after 0.05 s of real time (the game server owes 1 answer(s)) while "
                  "waiting for the slow answer");
    }
}

TEST_F(WalkerSyncTest, AStepsBoundCountsSteppedFramesOfGameTime) {
    // No handshake is waited for here, so the walker's frame count starts at 0 and the 30 frames
    // checked below all belong to the one step.
    Walker w(&services, clock.get());
    const double uptime = clock->uptime();
    const int64_t wall = clock->wallMillis();
    try {
        w.until(
            "what never comes", [] { return false; }, 0.5);
        FAIL() << "the bound was not reached";
    } catch (const WalkFailure& failure) {
        EXPECT_EQ(failure.code, kt::walks::kExitStepMissed);
        EXPECT_EQ(failure.what, "waited 0.5 s of game time (30 frames) for what never comes");
    }
    EXPECT_EQ(w.framesRun(), 30u);
    // At 60 frames a second, 0.5 s is 30 steps. Adding them up can leave a rounding error in the
    // last digits, which EXPECT_DOUBLE_EQ allows for; the wall clock counts whole milliseconds and
    // must match exactly.
    EXPECT_DOUBLE_EQ(clock->uptime(), uptime + 0.5);
    EXPECT_EQ(clock->wallMillis(), wall + 500);
}

TEST_F(WalkerSyncTest, TheClientsSendPauseIsGameTime) {
    Walker w(&services, clock.get());
    w.until(
        "the handshake", [this] { return socket->getIsHandShaked(); }, 1);
    // Two requests in a row: the second leaves after the first one's pause.
    ask("zz");
    // Queued at once, but held by the socket until the pause after the first message has run out.
    ask("zz");
    w.until(
        "the first answer", [this] { return answers("zz") == 1; }, 1);
    const uint64_t first = w.framesRun();
    w.until(
        "the second answer", [this] { return answers("zz") == 2; }, 1);
    // 0.4 s of game time apart, to within the frame that finds each message written.
    const uint64_t apart = w.framesRun() - first;
    // 0.4 s at 60 frames a second is 24 frames; the upper bound leaves two more for noticing the
    // write.
    EXPECT_GE(apart, 24u);
    EXPECT_LE(apart, 26u);
}

TEST_F(WalkerSyncTest, AMutatedAnswerReachesTheClientWhileTheServerKeepsWhatItBuilt) {
    services.game().onCode("zm", [](const GameFrame&) {
        return std::vector<Bytes>{encodeReply("zm", 0, Wire().i32(41).str("Ann").bytes)};
    });
    // The second request of the walk "shop", its second field.
    kt::services::Mutator mutator(kt::services::Mutator::Plan{"shop", 2, 2});
    mutator.setFeature("login");
    // The feature names the walk that requests are counted under. It is set before the first
    // request, so the two "zm" requests are numbers 1 and 2 of "shop", and the plan hits the
    // second.
    mutator.setFeature("shop");
    services.game().setTamper(&mutator);
    Walker w(&services, clock.get());
    w.until(
        "the handshake", [this] { return socket->getIsHandShaked(); }, 1);
    ask("zm");
    ask("zm");
    w.until(
        "both answers", [this] { return answers("zm") == 2; }, 2);
    // The server holds a pointer to a local object. It is cleared before the first ASSERT, which
    // could leave the function early and destroy the mutator.
    services.game().setTamper(nullptr);
    ASSERT_EQ(collector.payloads.size(), 2u);
    // Payloads begin with the status, which is not counted as a field: 41 is field 1 and "Ann" is
    // field 2, the one the plan changes.
    EXPECT_EQ(collector.payloads[0], Wire().i32(0).i32(41).str("Ann").bytes);
    EXPECT_EQ(collector.payloads[1], Wire().i32(0).i32(41).str("Annx").bytes);
    // Reads the answer as the server built it, before the change, so the text is still "Ann"
    // although the client received "Annx".
    kt::walks::Built built = w.built("zm");
    EXPECT_EQ(built.status(), 0);
    EXPECT_EQ(built.i32(), 41);
    EXPECT_EQ(built.str(), "Ann");
    EXPECT_TRUE(built.ok());
    // Reading past the last field yields 0 and turns ok() false. That is why ok() is checked as
    // true before this extra read.
    EXPECT_EQ(built.i32(), 0);
    EXPECT_FALSE(built.ok());
    EXPECT_TRUE(w.built("no").empty());
    ASSERT_TRUE(mutator.made().has_value());
    EXPECT_EQ(kt::services::Mutator::describe(*mutator.made()),
              "walk shop, request 2 \"zm\", field 2 (text), \"Ann\" -> \"Annx\"");
}

TEST_F(WalkerSyncTest, ASurveyNamesEveryFieldAPlanCanChangeAndChangesNone) {
    services.game().onCode("zm", [](const GameFrame&) {
        return std::vector<Bytes>{encodeReply("zm", 0, Wire().i32(41).str("Ann").bytes)};
    });
    // "uv" field 1 is in the skip table: no plan names it.
    services.game().onCode(
        "uv", [](const GameFrame&) { return std::vector<Bytes>{encodeReply("uv", 0, Wire().i32(7).i32(8).bytes)}; });
    kt::services::Mutator mutator(kt::services::Mutator::Survey{});
    mutator.setFeature("login");
    services.game().setTamper(&mutator);
    Walker w(&services, clock.get());
    w.until(
        "the handshake", [this] { return socket->getIsHandShaked(); }, 1);
    ask("zm");
    w.until(
        "the login road's answer", [this] { return answers("zm") == 1; }, 2);
    // Changed only after the first "zm" has been answered, so that request counts for "login". The
    // next one is then number 1 of "shop", and the survey lines below list the shop requests
    // alone.
    mutator.setFeature("shop");
    ask("zm");
    ask("uv");
    w.until(
        "both answers", [this] { return answers("zm") == 2 && answers("uv") == 1; }, 2);
    services.game().setTamper(nullptr);
    ASSERT_EQ(collector.payloads.size(), 3u);
    EXPECT_EQ(collector.payloads[1], Wire().i32(0).i32(41).str("Ann").bytes);
    EXPECT_EQ(collector.payloads[2], Wire().i32(0).i32(7).i32(8).bytes);
    EXPECT_FALSE(mutator.made().has_value());
    // A line gives the walk, the request's number in it, the code and the open fields. For "uv"
    // field 1 is skipped, which leaves 2.
    EXPECT_EQ(mutator.takeLines(),
              (std::vector<std::string>{"mutate: open shop:1 \"zm\" 1,2", "mutate: open shop:2 \"uv\" 2"}));
}

TEST_F(WalkerSyncTest, AHandshakeTheServerHoldsBackIsWaitedFor) {
    // SetUp has already connected without a hold. The client is stopped and connected anew so that
    // the hold applies to this handshake.
    socket->stop();
    // The server's thread pauses between the accept and its first handshake write.
    services.game().setHandshakeHold(std::chrono::milliseconds(200));
    socket->start(&collector);
    ASSERT_TRUE(socket->connectTo(services.gameHost().c_str(), services.gamePort()));
    Walker w(&services, clock.get());
    // A few frames of game time: the held write takes real time only.
    w.until(
        "the handshake", [this] { return socket->getIsHandShaked(); }, 0.1);
    // Less than the 0.2 s hold, since part of it can pass before the walker begins to wait. The
    // game-time bound above is just 6 frames.
    EXPECT_GT(w.cost().settleSeconds, 0.15);
}

TEST_F(WalkerSyncTest, AReplyLargerThanTheReceiveQueueIsTakenInOverFrames) {
    // At ten KiB a frame, 3 MiB take about 308 frames, or a little over 5 s of game time, well
    // inside the bound of 20 s below.
    constexpr size_t kBig = 3 * 1024 * 1024;
    services.game().onCode(
        "zb", [](const GameFrame&) { return std::vector<Bytes>{encodeReply("zb", 0, Bytes(kBig, 0x5a))}; });
    Walker w(&services, clock.get(), 1);
    w.until(
        "the handshake", [this] { return socket->getIsHandShaked(); }, 1);
    ask("zb");
    // Ten KiB a frame: the queue's megabyte is refilled while the server is still writing.
    w.until(
        "the large answer", [this] { return answers("zb") == 1; }, 20);
    // Nothing may be left over in the reader: the large frame was put together from its chunks and
    // consumed whole.
    EXPECT_EQ(collector.reader.buffered(), 0u);
}

TEST_F(WalkerSyncTest, APlayersTapsComeAFrameApartOnAScreenAtRest) {
    Walker w(&services, clock.get());
    PressLog log;
    log.walker = &w;
    engine::Layer* screen = engine::Layer::create();
    scene()->addChild(screen);
    TMButton* button = TMButton::buttonWithSize(engine::Size(80, 40), 0, &log, engine::selector(&PressLog::pressed), 1);
    button->setPosition(100, 100);
    screen->addChild(button);

    // Two taps in a row land in the next two frames.
    w.tap(button);
    w.tap(button);
    ASSERT_EQ(log.frames.size(), 2u);
    EXPECT_EQ(log.frames[1], log.frames[0] + 1);

    // A screen popping in is waited for, an endless animation is not.
    const uint64_t start = w.framesRun();
    // The screen drops to scale 0 and takes 0.5 s, or 30 frames, to grow back. The next tap must
    // wait that long, hence the window of 30 to 33 frames.
    screen->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.f, 0.f), engine::ScaleTo::create(0.5f, 1.f)}));
    // Runs without end but keeps the button at scale 1. A walker that waited for every action to
    // finish would be stuck here until its bound ran out.
    button->runAction(engine::RepeatForever::create(engine::ScaleTo::create(0.2f, 1.f)));
    w.tap(button);
    ASSERT_EQ(log.frames.size(), 3u);
    EXPECT_GE(log.frames[2] - start, 30u);
    EXPECT_LE(log.frames[2] - start, 33u);
    EXPECT_EQ(screen->getScaleX(), 1.f);
    // The button keeps a pointer to the local log, and the scene outlives this function, so the
    // screen is taken out before the log is destroyed.
    screen->removeFromParentAndCleanup(true);
}

}  // namespace
}  // namespace kt::test
