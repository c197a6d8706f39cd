// KTServer over a real socket against the test game server on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMTCPSocket.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NetHarness.h"
#include "tests/support/RootLayer.h"
#include "tests/support/TestGameServer.h"
#include "tests/support/WaitUntil.h"

namespace {

using kt::test::Bytes;
using kt::test::Dispatched;
using kt::test::TestGameServer;
using kt::test::Wire;

class Counter : public engine::Object {
public:
    void onMessage(engine::Object*) { ++count; }
    int count = 0;
};

size_t toastCount() {
    size_t n = 0;
    for (engine::Node* child : GameLayer::instance()->getChildren())
        n += dynamic_cast<MyMessageNotice*>(child) != nullptr;
    return n;
}

class Loopback : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kt::test::dropRootLayer();
        ASSERT_GT(gameServer.start(), 0);
        engine::Director::shared()->runWithScene(GameLayer::scene());
        root = GameLayer::instance();
        root->setUserID(4242);
        // The markers these tests write unasked are codes an earlier test may have sent.
        kt::test::restartServer();
        server = KTServer::shared();
        socket = TMTCPSocket::shared();
        socket->setSendPause(0);
        socket->start(server);
        TMMessageManager::shared()->registerObserver(kt::msg::kHandshakeDone, &handshakes, &Counter::onMessage);
    }
    void TearDown() override {
        TMMessageManager::shared()->unregisterObserver(kt::msg::kHandshakeDone, &handshakes, &Counter::onMessage);
        socket->stop();
        gameServer.stop();
        EngineTest::TearDown();
    }
    bool pump(const std::function<bool()>& done, int ms = 4000) {
        return kt::test::pumpUntil(done, std::chrono::milliseconds(ms), [this] { stepFrames(1); });
    }
    // A few more frames, for anything that would still arrive.
    void pumpForFrames(int ms = 150) {
        kt::test::pumpFor(std::chrono::milliseconds(ms), [this] { stepFrames(1); });
    }
    // Replies of the code in the log.
    static size_t repliesOf(const kt::test::DispatchLog& log, const std::string& code) {
        size_t n = 0;
        for (const Dispatched& d : log.replies) n += d.code == code;
        return n;
    }
    // Frames come in order: once the nth marker "fl" is read, everything before it was too.
    bool readUpToMarker(const kt::test::DispatchLog& log, size_t markers) {
        gameServer.sendRaw(kt::test::encodeReply("fl", 0));
        return pump([&] { return repliesOf(log, "fl") == markers; });
    }
    // Every request of the code is answered by its reply written twice.
    void answerTwice(const std::string& code) {
        gameServer.onCode(code, [code](const kt::test::GameFrame&) {
            return std::vector<Bytes>{kt::test::encodeReply(code, 0), kt::test::encodeReply(code, 0)};
        });
    }
    bool connectAndHandshake() {
        const int before = handshakes.count;
        server->connect(TestGameServer::kHost, gameServer.port());
        return pump([&] { return handshakes.count > before; });
    }

    TestGameServer gameServer;
    GameLayer* root = nullptr;
    KTServer* server = nullptr;
    TMTCPSocket* socket = nullptr;
    Counter handshakes;
};

TEST_F(Loopback, HandshakeThenARequestFramedAndItsReplyDispatched) {
    gameServer.setChallenges({{{1, 2, 3, 4}}});
    gameServer.replyTo("fl", 0, Wire().i32(3).str("friends").bytes);
    std::vector<Dispatched> got;
    kt::test::ScopedBranch fl("fl", [&](const KTReply& r) {
        got.push_back({r.code, r.status, kt::test::unreadBytes(r.stream)});
        ReturnCommandData::closeWait("fl");
    });
    server->setToken(777);

    ASSERT_TRUE(connectAndHandshake());
    EXPECT_EQ(gameServer.answerCount(), 1u);
    EXPECT_EQ(gameServer.wrongAnswerCount(), 0u);

    KTServerProtocol::sendProtocol_fl();
    EXPECT_TRUE(WaitForNetwork::existing() && WaitForNetwork::existing()->isPending("fl"));
    ASSERT_TRUE(pump([&] { return !got.empty(); }));

    const auto frames = gameServer.framesOf("fl");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].version, server->clientVersion());
    EXPECT_EQ(frames[0].token, 777);
    EXPECT_EQ(frames[0].payload, Wire().i32(4242).bytes);
    EXPECT_TRUE(gameServer.protocolErrors().empty());
    EXPECT_EQ(got, (std::vector<Dispatched>{{"fl", 0, Wire().i32(3).str("friends").bytes}}));
    EXPECT_EQ(WaitForNetwork::existing(), nullptr);
    EXPECT_EQ(toastCount(), 0u);
}

TEST_F(Loopback, ServerGoneMidFrameEndsInTheDisconnectAlert) {
    kt::test::DispatchLog log({"fl"});
    ASSERT_TRUE(connectAndHandshake());
    server->stopHeartBeat();
    server->startHeartBeat();
    const Bytes frame = kt::test::encodeReply("fl", 0, Wire().i32(1).i32(2).bytes);
    gameServer.stopListening();
    gameServer.sendRaw(Bytes(frame.begin(), frame.begin() + 20));
    gameServer.dropConnection();
    // Three reconnect attempts are refused, then the socket disconnects.
    ASSERT_TRUE(pump([&] { return !socket->getIsConnected(); }));
    EXPECT_NE(root->getDisconnectAlert(), nullptr);
    EXPECT_TRUE(log.replies.empty());
    EXPECT_EQ(toastCount(), 0u);
    EXPECT_FALSE(server->isHeartBeatOn());
    EXPECT_TRUE(server->frameReader().expectsHeader());
}

// In the game a reconnected connection is never logged in again: the first reply on it is
// what shows the server answers, and gives the next loss its three attempts afresh.
TEST_F(Loopback, AReplyOnAReconnectedConnectionGivesTheNextLossItsAttemptsAfresh) {
    gameServer.replyTo("fl", 0);
    kt::test::ScopedBranch fl("fl", [](const KTReply&) { ReturnCommandData::closeWait("fl"); });
    ASSERT_TRUE(connectAndHandshake());
    for (int loss = 1; loss <= 4; ++loss) {
        SCOPED_TRACE(loss);
        const int before = handshakes.count;
        gameServer.dropConnection();
        ASSERT_TRUE(pump([&] { return handshakes.count > before; }));
        EXPECT_EQ(socket->getRetryTimes(), 1);
        KTServerProtocol::sendProtocol_fl();
        ASSERT_TRUE(pump([&] { return socket->getRetryTimes() == 0; }));
    }
    EXPECT_TRUE(socket->getIsConnected());
    EXPECT_EQ(root->getDisconnectAlert(), nullptr);
}

TEST_F(Loopback, CutFrameIsNotContinuedByTheReconnectedConnection) {
    kt::test::DispatchLog log({"fl"});
    ASSERT_TRUE(connectAndHandshake());
    server->stopHeartBeat();
    server->startHeartBeat();
    const Bytes frame = kt::test::encodeReply("fl", 0, Wire().i32(1).i32(2).bytes);
    gameServer.sendRaw(Bytes(frame.begin(), frame.begin() + 20));
    gameServer.dropConnection();
    // The socket reconnects at once and handshakes again; the heartbeat goes out first.
    ASSERT_TRUE(pump([&] { return handshakes.count == 2; }));
    ASSERT_TRUE(pump([&] { return !gameServer.framesOf("hb").empty(); }));
    EXPECT_EQ(gameServer.framesOf("hb").front().connection, 2);
    gameServer.sendRaw(frame);
    ASSERT_TRUE(pump([&] { return !log.replies.empty(); }));
    pumpForFrames();
    EXPECT_EQ(log.replies, (std::vector<Dispatched>{{"fl", 0, Wire().i32(1).i32(2).bytes}}));
    EXPECT_EQ(toastCount(), 0u) << "no frame error";
    EXPECT_EQ(root->getDisconnectAlert(), nullptr);
}

TEST_F(Loopback, AFrameWhoseBytesTrickleIsAFrameErrorOnceItsWholeTimeIsOut) {
    kt::test::DispatchLog log({"fl"});
    ASSERT_TRUE(connectAndHandshake());
    server->stopHeartBeat();
    Wire body;
    for (int i = 0; i < 40; ++i) body.i32(i);
    const Bytes frame = kt::test::encodeReply("fl", 0, body.bytes);
    engine::LogCapture lines;
    // How far the frame has come: header bytes, then the body's bytes past them.
    const auto progress = [&] {
        const KTFrameReader& r = server->frameReader();
        return r.expectsHeader() ? int64_t{r.pendingHeaderBytes()} : int64_t{1000000} - int64_t{r.remaining()};
    };
    // The header's first six bytes at once, as the stall cases send them, then one byte every
    // 5 s, half the no-progress limit: only the frame's whole time ends it.
    size_t sent = 0;
    double waited = 0;
    while (sent < frame.size() && socket->getIsConnected()) {
        const int64_t before = progress();
        const size_t n = sent == 0 ? 6 : 1;
        gameServer.sendRaw(Bytes(frame.begin() + static_cast<long>(sent), frame.begin() + static_cast<long>(sent + n)));
        sent += n;
        ASSERT_TRUE(pump([&] { return progress() > before; })) << "byte " << sent << " progress " << progress();
        stepSeconds(5);
        waited += 5;
        if (waited > 2 * KTServer::kWholeFrameSeconds) break;
    }
    EXPECT_LT(sent, frame.size()) << "ended before the frame came whole";
    EXPECT_GE(waited, KTServer::kWholeFrameSeconds);
    EXPECT_LE(waited, KTServer::kWholeFrameSeconds + 5);
    EXPECT_TRUE(
        lines.contains("KTServer: frame error (the frame not whole 60 s after its first byte), back to the "
                       "login screen"));
    EXPECT_EQ(root->getGameState(), GameLayer::kStateLogin);
    EXPECT_TRUE(log.replies.empty());
}

struct StallCase {
    const char* name;
    Bytes begun;        // the start of a frame, and then nothing more
    const char* toast;  // the frame error's
};
void PrintTo(const StallCase& c, std::ostream* os) { *os << c.name; }

Bytes frameStart(size_t n) {
    const Bytes frame = kt::test::encodeReply("fl", 0, Wire().i32(1).i32(2).bytes);
    return Bytes(frame.begin(), frame.begin() + static_cast<long>(n));
}

class FrameStall : public Loopback, public ::testing::WithParamInterface<StallCase> {};

TEST_P(FrameStall, AFrameWithoutProgressForTheConnectTimeOutIsAFrameError) {
    kt::test::DispatchLog log({"fl"});
    ASSERT_TRUE(connectAndHandshake());
    gameServer.sendRaw(GetParam().begun);
    ASSERT_TRUE(
        pump([&] { return !server->frameReader().expectsHeader() || server->frameReader().pendingHeaderBytes() > 0; }));
    engine::LogCapture lines;
    // Just inside the limit the frame is still awaited.
    stepSeconds(socket->getConnectTimeout() - 0.5);
    EXPECT_TRUE(socket->getIsConnected());
    EXPECT_EQ(toastCount(), 0u);

    stepSeconds(1);
    EXPECT_TRUE(lines.contains("KTServer: frame error (no byte of the frame for 10 s), back to the login screen"));
    EXPECT_EQ(root->getGameState(), GameLayer::kStateLogin);
    ASSERT_EQ(toastCount(), 1u);
    EXPECT_FALSE(socket->getIsConnected());
    EXPECT_TRUE(server->frameReader().expectsHeader());
    EXPECT_TRUE(log.replies.empty());
    bool toasted = false;
    for (engine::Node* child : GameLayer::instance()->getChildren())
        if (auto* n = dynamic_cast<MyMessageNotice*>(child))
            toasted = n->getTextLabel()->getString() == GetParam().toast;
    EXPECT_TRUE(toasted);
}

INSTANTIATE_TEST_SUITE_P(Net, FrameStall,
                         ::testing::Values(StallCase{"AHeaderCutShort", frameStart(6), KTServer::kBadStartText},
                                           StallCase{"ABodyCutShort", frameStart(20), KTServer::kBadEndText},
                                           StallCase{"AHeadOf16MiBAndNoBody",
                                                     Wire().raw(kt::test::toBytes("Start")).i32(16 * 1024 * 1024).bytes,
                                                     KTServer::kBadEndText}),
                         [](const ::testing::TestParamInfo<StallCase>& i) { return std::string(i.param.name); });

TEST_F(Loopback, AFrameThatKeepsComingSlowlyIsNotCutOff) {
    kt::test::DispatchLog log({"fl"});
    ASSERT_TRUE(connectAndHandshake());
    const Bytes frame = kt::test::encodeReply("fl", 0, Wire().i32(1).i32(2).bytes);
    const KTFrameReader& reader = server->frameReader();
    // The bytes of the frame the reader has taken so far.
    const auto taken = [&]() -> size_t {
        if (reader.expectsHeader()) return log.replies.empty() ? reader.pendingHeaderBytes() : frame.size();
        return 9 + (frame.size() - 9) - reader.remaining();
    };
    // A piece every 9 s: each one is progress.
    const size_t ends[] = {6, 9, 20, 40, frame.size()};
    size_t from = 0;
    for (size_t to : ends) {
        SCOPED_TRACE(to);
        gameServer.sendRaw(Bytes(frame.begin() + static_cast<long>(from), frame.begin() + static_cast<long>(to)));
        ASSERT_TRUE(pump([&] { return taken() == to; }));
        if (to < frame.size()) stepSeconds(9);
        from = to;
    }
    EXPECT_EQ(log.replies, (std::vector<Dispatched>{{"fl", 0, Wire().i32(1).i32(2).bytes}}));
    EXPECT_EQ(toastCount(), 0u);
    EXPECT_TRUE(socket->getIsConnected());
}

TEST_F(Loopback, LoginLostClosesTheConnectionWithoutAlertAndDropsTheRestOfTheChunk) {
    std::vector<Dispatched> got;
    kt::test::ScopedBranch hp("hp", [&](const KTReply& r) { got.push_back({r.code, r.status, {}}); });
    kt::test::ScopedBranch fl("fl", [&](const KTReply& r) { got.push_back({r.code, r.status, {}}); });
    ASSERT_TRUE(connectAndHandshake());
    root->setGameState(GameLayer::kStateNone);
    Bytes both = kt::test::encodeReply("hp", 4);
    const Bytes next = kt::test::encodeReply("fl", 0);
    both.insert(both.end(), next.begin(), next.end());
    gameServer.sendRaw(both);
    ASSERT_TRUE(pump([&] { return !socket->getIsConnected(); }));
    pumpForFrames();
    EXPECT_EQ(got, (std::vector<Dispatched>{{"hp", 4, {}}}));
    EXPECT_EQ(root->getGameState(), GameLayer::kStateLogin);
    EXPECT_EQ(root->getDisconnectAlert(), nullptr);
    EXPECT_EQ(root->get_isShowDisAlert(), 1) << "only that one disconnection was silent";
    ASSERT_TRUE(gameServer.waitForClientCloses(1, std::chrono::milliseconds(2000)));
}

TEST_F(Loopback, FourthChallengeDisconnectsAndStopsTheHeartbeat) {
    gameServer.setHandshake(TestGameServer::Handshake::Refuse);
    server->stopHeartBeat();
    server->startHeartBeat();
    server->connect(TestGameServer::kHost, gameServer.port());
    ASSERT_TRUE(pump([&] { return root->getDisconnectAlert() != nullptr; }));
    EXPECT_EQ(gameServer.answerCount(), 3u);
    EXPECT_FALSE(server->isHeartBeatOn());
    EXPECT_FALSE(socket->getIsConnected());
    EXPECT_EQ(handshakes.count, 0);
}

TEST_F(Loopback, RefusedConnectShowsTheDisconnectAlert) {
    const int port = gameServer.port();
    gameServer.stop();
    server->connect(TestGameServer::kHost, port);
    EXPECT_NE(root->getDisconnectAlert(), nullptr);
    EXPECT_FALSE(server->isHeartBeatOn());
}

// Logged in, a connection lost with a reply owed (a request waiting, a frame begun) is not
// taken up again: the server may have applied what the reply carried, so the lost-connection
// alert leads to a new login. Nothing owed, or on the login screen, the socket reconnects.
struct LossCase {
    const char* name;
    bool loggedIn;
    bool requestWaits;  // "fl" sent, never answered
    size_t frameBegun;  // bytes of a frame received before the loss
    bool newLogin;      // the alert, no reconnect
};
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class ConnectionLoss : public Loopback, public ::testing::WithParamInterface<LossCase> {};

TEST_P(ConnectionLoss, WithAReplyOwedLeadsToANewLogin) {
    const LossCase& c = GetParam();
    kt::test::DispatchLog log({"fl"});
    ASSERT_TRUE(connectAndHandshake());
    if (c.loggedIn) root->setGameState(GameLayer::kStateCreateRole);
    if (c.requestWaits) KTServerProtocol::sendProtocol_fl();
    if (c.requestWaits) ASSERT_TRUE(pump([&] { return !gameServer.framesOf("fl").empty(); }));
    if (c.frameBegun > 0) {
        gameServer.sendRaw(frameStart(c.frameBegun));
        ASSERT_TRUE(pump(
            [&] { return !server->frameReader().expectsHeader() || server->frameReader().pendingHeaderBytes() > 0; }));
    }
    engine::LogCapture lines;
    gameServer.dropConnection();
    if (c.newLogin) {
        ASSERT_TRUE(pump([&] { return root->getDisconnectAlert() != nullptr; }));
        pumpForFrames();
        EXPECT_TRUE(lines.contains("KTServer: connection lost with a reply owed, the game logs in again"));
        EXPECT_FALSE(socket->getIsConnected());
        EXPECT_EQ(handshakes.count, 1) << "no reconnect";
        EXPECT_EQ(WaitForNetwork::existing(), nullptr);
        EXPECT_EQ(root->get_isShowDisAlert(), 1);
    } else {
        ASSERT_TRUE(pump([&] { return handshakes.count == 2; }));
        EXPECT_TRUE(socket->getIsConnected());
        EXPECT_EQ(root->getDisconnectAlert(), nullptr);
    }
    EXPECT_TRUE(log.replies.empty());
}

INSTANTIATE_TEST_SUITE_P(Net, ConnectionLoss,
                         ::testing::Values(LossCase{"ARequestWaitsInTheGame", true, true, 0, true},
                                           LossCase{"AFrameBegunInTheGame", true, false, 20, true},
                                           LossCase{"AHeaderBegunInTheGame", true, false, 6, true},
                                           LossCase{"NothingOwedInTheGame", true, false, 0, false},
                                           LossCase{"ARequestWaitsAtTheLoginScreen", false, true, 0, false}),
                         [](const ::testing::TestParamInfo<LossCase>& i) { return std::string(i.param.name); });

// The codes whose replies only answer requests: a reply written twice, or one nobody asked
// for, reaches no branch; each request still gets its one reply.
TEST_F(Loopback, AReplyAnsweringNoRequestInFlightIsDropped) {
    for (const char* code : {"al", "da", "rn", "ml", "yo", "ar", "af"}) {
        SCOPED_TRACE(code);
        kt::test::DispatchLog log({code, "fl"});
        answerTwice(code);
        ASSERT_TRUE(connectAndHandshake());
        server->stopHeartBeat();
        const auto readUpToMarker = [&](size_t markers) { return this->readUpToMarker(log, markers); };
        const auto answers = [&] { return repliesOf(log, code); };
        gameServer.sendRaw(kt::test::encodeReply(code, 0));
        ASSERT_TRUE(readUpToMarker(1));
        EXPECT_EQ(answers(), 0u) << "asked for by nobody";

        const uint64_t readBefore = server->repliesRead(code);
        KTRequest(code).send(false);
        ASSERT_TRUE(pump([&] { return gameServer.framesOf(code).size() == 1; }));
        ASSERT_TRUE(readUpToMarker(2));
        EXPECT_EQ(answers(), 1u) << "written twice, applied once";
        EXPECT_EQ(server->repliesRead(code) - readBefore, 1u) << "written twice, read once";

        KTRequest(code).send(false);
        KTRequest(code).send(false);
        ASSERT_TRUE(pump([&] { return gameServer.framesOf(code).size() == 3; }));
        ASSERT_TRUE(readUpToMarker(3));
        EXPECT_EQ(answers(), 3u) << "two requests, two replies";

        server->disconnect();
        pumpForFrames();
    }
}

// Any other code the client sends is counted out the same way once it has been sent: before,
// a reply of it may be a push and reaches its branch. The codes the server also writes unasked
// reach their branch every time.
TEST_F(Loopback, AReplyOfAnyCodeSentIsCountedOutUnlessTheServerAlsoWritesItUnasked) {
    struct Case {
        const char* code;
        size_t unaskedBefore;  // replies applied of one written before any request
        size_t doubled;        // of a request's reply written twice
        size_t unaskedAfter;   // of one written after the request was answered
    };
    for (const Case& c : {Case{"hz", 1, 1, 0}, Case{"ic", 1, 1, 0}, Case{"hp", 1, 1, 0}, Case{"1h", 1, 1, 0},
                          Case{"lj", 1, 2, 1}, Case{"a3", 1, 2, 1}, Case{"xo", 1, 2, 1}, Case{"l8", 1, 2, 1}}) {
        SCOPED_TRACE(c.code);
        const std::string code = c.code;
        kt::test::DispatchLog log({c.code, "fl"});
        answerTwice(code);
        ASSERT_TRUE(connectAndHandshake());
        server->stopHeartBeat();
        size_t markers = 0;
        const auto readUpToMarker = [&] { return this->readUpToMarker(log, ++markers); };
        const auto answers = [&] { return repliesOf(log, code); };
        // What a step that waits for its answer sees: the replies the branch got, no more.
        const uint64_t readBefore = server->repliesRead(code);
        const auto read = [&] { return static_cast<size_t>(server->repliesRead(code) - readBefore); };
        gameServer.sendRaw(kt::test::encodeReply(code, 0));
        ASSERT_TRUE(readUpToMarker());
        EXPECT_EQ(answers(), c.unaskedBefore) << "before any request";
        EXPECT_EQ(read(), answers()) << "before any request";
        KTRequest(c.code).send(false);
        ASSERT_TRUE(pump([&] { return gameServer.framesOf(code).size() == 1; }));
        ASSERT_TRUE(readUpToMarker());
        EXPECT_EQ(answers(), c.unaskedBefore + c.doubled) << "a reply written twice";
        EXPECT_EQ(read(), answers()) << "a reply written twice";
        gameServer.sendRaw(kt::test::encodeReply(code, 0));
        ASSERT_TRUE(readUpToMarker());
        EXPECT_EQ(answers(), c.unaskedBefore + c.doubled + c.unaskedAfter) << "after the request was answered";
        EXPECT_EQ(read(), answers()) << "after the request was answered";
        server->disconnect();
        pumpForFrames();
    }
}

}  // namespace
