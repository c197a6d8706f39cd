// The socket against the test game server: delivery per frame, the send pause, reconnects,
// stale tasks of old connections, and shutting down without deadlock.
#include <dirent.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "framework/TMAsync.h"
#include "tests/framework/tcp_fixture.h"

namespace kt::test {
namespace {

int openFileCount() {
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d)) ++n;
        ::closedir(d);
    }
    return n;
}

// Aborts the process when a test body hangs, so a deadlock fails loudly and soon.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock<std::mutex> lock(mu_);
              if (!cv_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "watchdog: test still running after %lld s\n",
                               static_cast<long long>(limit.count()));
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mu_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

private:
    std::mutex mu_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

TEST_F(TcpTest, ChunksReachTheDelegateOnePerFrameInOrder) {
    socket->setSendPause(0.01);
    ASSERT_TRUE(handshake());
    const Bytes first = encodeReply("aa", 0, Wire().i32(1).bytes);
    const Bytes second = encodeReply("bb", 0, Wire().str("two").bytes);
    server.sendRaw(Wire().raw(first).raw(second).bytes, {first.size()});
    ASSERT_TRUE(server.flush());
    ASSERT_TRUE(pumpUntil([&] { return socket->pendingReceiveCount() == 2; }, std::chrono::seconds(2)));

    stepFrames(1);
    ASSERT_EQ(delegate.chunks.size(), 1u);
    EXPECT_EQ(delegate.chunks[0], first);
    stepFrames(1);
    ASSERT_EQ(delegate.chunks.size(), 2u);
    EXPECT_EQ(delegate.chunks[1], second);
}

TEST_F(TcpTest, TwoSendsLeaveAtLeastTheDefaultPauseApart) {
    // Counted on the engine clock, so only the frames stepped here move it.
    EXPECT_DOUBLE_EQ(socket->getSendPause(), 0.4);
    socket->setSendPauseOnEngineClock(true);
    server.setSegmentPause(std::chrono::milliseconds(0));
    ASSERT_TRUE(connect());
    ASSERT_TRUE(pumpUntil([&] { return socket->getIsHandShaked(); }, kThreadBound, [this] { stepFrames(1, 0.f); }));
    // The writer parks in the answer's pause; stepping past it leaves the writer free.
    ASSERT_TRUE(pumpUntil([&] { return !socket->traffic().sending; }, kThreadBound));
    stepSeconds(0.5);
    send(encodeGameFrame("a1", Wire().i32(1).bytes));
    send(encodeGameFrame("a2", Wire().i32(2).bytes));
    ASSERT_TRUE(server.waitForFrames(1, kThreadBound));
    // With a2 queued, a writer that is not sending waits for its pause to end.
    ASSERT_TRUE(pumpUntil([&] { return !socket->traffic().sending; }, kThreadBound));
    stepFrames(38, 0.01f);
    EXPECT_FALSE(socket->traffic().sending) << "0.38 s after a1, a2 still waits";
    EXPECT_EQ(socket->pendingSendCount(), 1u);
    stepFrames(4, 0.01f);
    ASSERT_TRUE(server.waitForFrames(2, kThreadBound));
    const auto frames = server.frames();
    EXPECT_EQ(frames[0].code, "a1");
    EXPECT_EQ(frames[1].code, "a2");
}

TEST_F(TcpTest, APeerThatGoesAwayGetsThreeAttemptsEachAfterOnReconnectThenOneDisconnect) {
    socket->setSendPause(0.01);
    ASSERT_TRUE(handshake());
    server.stopListening();
    server.dropConnection();
    ASSERT_TRUE(pump([&] { return delegate.count("disconnected") > 0; }, 5000));
    pumpFor(200);
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"connected", "reconnect", "reconnect", "reconnect", "disconnected"}));
    EXPECT_EQ(socket->getRetryTimes(), 3);
    EXPECT_FALSE(socket->getIsConnected());
    EXPECT_FALSE(socket->getIsNeedReconnect());
    EXPECT_FALSE(socket->getIsHandShaked());
}

TEST_F(TcpTest, AReconnectThatSucceedsHandshakesAgain) {
    socket->setSendPause(0.01);
    // The waits step frames faster than real time: a handshake the loaded machine is slow to
    // finish must not run out on the engine clock and add a loss of its own.
    socket->setConnectTimeout(1e6);
    server.setChallenges({{3, 1, 4, 1}});
    ASSERT_TRUE(connect());
    ASSERT_TRUE(pump([&] { return socket->getIsHandShaked(); }, kThreadBoundMs));
    server.dropConnection();
    ASSERT_TRUE(pump([&] { return delegate.count("connected") == 2; }, kThreadBoundMs));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"connected", "reconnect", "connected"}));
    EXPECT_EQ(server.connectionCount(), 2);
    EXPECT_EQ(server.answerCount(), 2u);
    EXPECT_EQ(server.wrongAnswerCount(), 0u);
    EXPECT_EQ(handshakeDone.count, 2);
    // The attempt counts until the server answers the connection's login.
    EXPECT_EQ(socket->getRetryTimes(), 1);
    socket->sessionAccepted();
    EXPECT_EQ(socket->getRetryTimes(), 0);

    send(encodeGameFrame("hb", Wire().i32(5).bytes));
    ASSERT_TRUE(server.waitForFrames(1, kThreadBound));
    EXPECT_EQ(server.frames()[0].connection, 2);
}

TEST_F(TcpTest, AStaleReconnectTaskLeavesTheNewerConnectionAlone) {
    socket->setSendPause(0.01);
    ASSERT_TRUE(handshake());
    server.dropConnection();
    // The read thread queues its reconnect; no frame runs it yet.
    ASSERT_TRUE(pumpUntil([] { return TMAsync::pendingTaskCount() >= 1; }, std::chrono::seconds(2)));
    socket->disconnect();
    ASSERT_TRUE(connect());
    ASSERT_TRUE(pump([&] { return socket->getIsHandShaked(); }));
    pumpFor(200);

    EXPECT_EQ(delegate.events, (std::vector<std::string>{"connected", "disconnected", "connected"}));
    EXPECT_EQ(server.connectionCount(), 2);
    EXPECT_TRUE(socket->getIsConnected());
    EXPECT_EQ(TMAsync::pendingTaskCount(), 0u);
}

TEST_F(TcpTest, DisconnectWhenNotConnectedCallsNothing) {
    socket->disconnect();
    stepFrames(2);
    EXPECT_TRUE(delegate.events.empty());
}

TEST_F(TcpTest, FailedConnectsCloseTheirSockets) {
    TestGameServer gone;
    const int port = gone.start();
    ASSERT_GT(port, 0);
    gone.stop();
    const int before = openFileCount();
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(socket->connectTo(TestGameServer::kHost, port));
    EXPECT_EQ(openFileCount(), before);
    EXPECT_FALSE(socket->getIsConnected());
    EXPECT_TRUE(delegate.events.empty());
}

TEST_F(TcpTest, ConnectBeforeStartFails) {
    socket->stop();
    EXPECT_FALSE(connect());
    socket->start(&delegate);
    EXPECT_TRUE(connect());
}

TEST_F(TcpTest, StopAndDisconnectNeverDeadlock) {
    // Far above what the loop takes even on a loaded machine; only a deadlock reaches it.
    Watchdog watchdog(std::chrono::seconds(240));
    // The waits below step frames; a handshake the engine clock gave up on would end the
    // connection a case meant to stop.
    socket->setConnectTimeout(1e6);
    const auto handshaked = [&] { return pump([&] { return socket->getIsHandShaked(); }, kThreadBoundMs); };
    const int filesBefore = openFileCount();
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(connect());
        switch (i % 5) {
        case 0:  // threads just started
            socket->disconnect();
            break;
        case 1:  // the writer sits in its pause with more to send
            ASSERT_TRUE(handshaked());
            for (int k = 0; k < 5; ++k) send(encodeGameFrame("hb", Wire().i32(k).bytes));
            stepFrames(1);
            socket->disconnect();
            break;
        case 2:  // the peer goes while we stop
            server.dropConnection();
            stepFrames(i % 3);
            socket->stop();
            socket->start(&delegate);
            break;
        case 3:  // the reader is blocked in its receive
            ASSERT_TRUE(handshaked());
            socket->stop();
            socket->start(&delegate);
            break;
        case 4:  // a reconnect is under way when we disconnect
            ASSERT_TRUE(handshaked());
            server.dropConnection();
            pump([&] { return delegate.count("reconnect") > 0; }, 1000);
            socket->disconnect();
            break;
        }
        stepFrames(2);
    }
    socket->stop();
    stepFrames(3);
    ASSERT_TRUE(pumpUntil([&] { return !server.hasConnection(); }, kThreadBound));
    EXPECT_FALSE(socket->getIsConnected());
    EXPECT_EQ(socket->pendingSendCount(), 0u);
    // A connection the server takes in after the client let go of it is closed by the server
    // soon after: the count comes back unless a socket leaks.
    EXPECT_TRUE(pumpUntil([&] { return openFileCount() == filesBefore; }, kThreadBound))
        << openFileCount() << " files open, " << filesBefore << " before";
}

}  // namespace
}  // namespace kt::test
