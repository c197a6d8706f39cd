// The walker in game time against the embedded services: answers held back in real time
// take no game time, a service slower than the settle limit names the step that waited,
// and a step's bound counts stepped frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "framework/TMHttp.h"
#include "framework/TMStream.h"
#include "framework/TMTCPSocket.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/Walk.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestGameServer.h"

namespace kt::test {
namespace {

using kt::walks::Walker;
using kt::walks::WalkFailure;

class CodeCollector : public TMTCPSocketDelegate {
public:
    void onConnected() override {}
    void onDisconnected() override {}
    void onReceiveData(TMInputStream* data) override {
        reader.feed(data->data().data(), data->data().size());
        GameStreamReader::Item item;
        while (reader.next(item))
            if (item.kind == GameStreamReader::Kind::Frame) codes.push_back(item.frame.code);
    }
    void onReconnect() override {}

    GameStreamReader reader;
    std::vector<std::string> codes;
};

class HttpAnswer : public engine::Object {
public:
    void onAnswer(TMHttpStatus s, const char* body, unsigned long length, void*) {
        status = s;
        text.assign(body, length);
    }
    int status = 0;
    std::string text;
};

class WalkerSyncTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(services.start({}));
        services.game().setSegmentPause(std::chrono::milliseconds(0));
        services.game().onCode("zz", [](const GameFrame&) { return std::vector<Bytes>{encodeReply("zz", 0)}; });
        socket = TMTCPSocket::shared();
        socket->setSendPauseOnEngineClock(true);
        socket->start(&collector);
        ASSERT_TRUE(socket->connectTo(services.gameHost().c_str(), services.gamePort()));
    }
    void TearDown() override {
        socket->stop();
        services.stop();
        EngineTest::TearDown();
    }

    void ask(const std::string& code) {
        const Bytes frame = encodeGameFrame(code, {});
        socket->sendBytes(frame.data(), frame.size());
    }
    size_t answers(const std::string& code) const {
        return static_cast<size_t>(std::count(collector.codes.begin(), collector.codes.end(), code));
    }

    kt::services::EmbeddedServices services;
    CodeCollector collector;
    TMTCPSocket* socket = nullptr;
};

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
    EXPECT_GT(w.cost().settleSeconds, 0.19);

    // An HTTP answer in flight is waited for the same way.
    TMHttp* http = TMHttp::shared();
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

TEST_F(WalkerSyncTest, AServiceSlowerThanTheSettleLimitNamesTheStepThatWaited) {
    Walker w(&services, clock.get(), 0.05);
    w.until(
        "the handshake", [this] { return socket->getIsHandShaked(); }, 1);
    services.game().setAnswerDelay(std::chrono::milliseconds(400));
    ask("zz");
    try {
        w.until(
            "the slow answer", [this] { return answers("zz") == 1; }, 1);
        FAIL() << "the walker did not give up on the services";
    } catch (const WalkFailure& failure) {
        EXPECT_EQ(failure.code, kt::walks::kExitStepMissed);
        EXPECT_EQ(failure.what,
                  "the services were still busy after 0.05 s of real time (the game server owes 1 answer(s)) while "
                  "waiting for the slow answer");
    }
}

TEST_F(WalkerSyncTest, AStepsBoundCountsSteppedFramesOfGameTime) {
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
    EXPECT_DOUBLE_EQ(clock->uptime(), uptime + 0.5);
    EXPECT_EQ(clock->wallMillis(), wall + 500);
}

TEST_F(WalkerSyncTest, TheClientsSendPauseIsGameTime) {
    Walker w(&services, clock.get());
    w.until(
        "the handshake", [this] { return socket->getIsHandShaked(); }, 1);
    // Two requests in a row: the second leaves after the first one's pause.
    ask("zz");
    ask("zz");
    w.until(
        "the first answer", [this] { return answers("zz") == 1; }, 1);
    const uint64_t first = w.framesRun();
    w.until(
        "the second answer", [this] { return answers("zz") == 2; }, 1);
    // 0.4 s of game time apart, to within the frame that finds each message written.
    const uint64_t apart = w.framesRun() - first;
    EXPECT_GE(apart, 24u);
    EXPECT_LE(apart, 26u);
}

}  // namespace
}  // namespace kt::test
