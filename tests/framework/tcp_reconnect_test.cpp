// Lost connections and the requests around them: a server that accepts and drops gets three
// attempts after 1, 2 and 4 s, then the disconnection; attempts never hold the frame loop;
// requests of an ended session never reach the next connection, nor hold its handshake up.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/Log.h"
#include "tests/framework/tcp_fixture.h"

namespace kt::test {
namespace {

// A loopback listener on a port of the system's choice.
class Listener {
public:
    explicit Listener(int backlog = 8) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, backlog);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~Listener() { ::close(fd_); }
    int fd() const { return fd_; }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Accepts every connection and closes it at once, after "handshakeok" when asked to.
class DroppingServer {
public:
    explicit DroppingServer(bool handshakeFirst) : handshakeFirst_(handshakeFirst) {
        thread_ = std::thread([this] { run(); });
    }
    ~DroppingServer() {
        stop_ = true;
        thread_.join();
    }
    int port() const { return listener_.port(); }
    int accepted() const { return accepted_.load(); }

private:
    void run() {
        while (!stop_) {
            pollfd p{listener_.fd(), POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listener_.fd(), nullptr, nullptr);
            if (fd < 0) continue;
            ++accepted_;
            if (handshakeFirst_) ::send(fd, "handshakeok", 11, MSG_NOSIGNAL);
            ::close(fd);
        }
    }

    Listener listener_;
    bool handshakeFirst_;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

// Notes the engine time of every socket event.
class TimedDelegate : public RecordingDelegate {
public:
    void onConnected() override { note("connected"); }
    void onDisconnected() override { note("disconnected"); }
    void onReconnect() override { note("reconnect"); }
    std::vector<double> timesOf(const std::string& e) const {
        std::vector<double> out;
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == e) out.push_back(times[i]);
        return out;
    }
    std::vector<double> times;

private:
    void note(const char* e) {
        events.push_back(e);
        times.push_back(engine::Clock::uptimeSeconds());
    }
};

// The socket's events with their engine times.
class Reconnects : public TcpTest {
protected:
    void SetUp() override {
        TcpTest::SetUp();
        socket->setDelegate(&timed);
    }
    void TearDown() override {
        socket->disconnect();
        socket->setDelegate(&delegate);
        TcpTest::TearDown();
    }
    TimedDelegate timed;
};

struct DropCase {
    const char* name;
    bool handshakeFirst;  // the server says "handshakeok" before it drops
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class AcceptAndDrop : public Reconnects, public ::testing::WithParamInterface<DropCase> {};

TEST_P(AcceptAndDrop, ThreeAttemptsAfter1_2And4SecondsThenOneDisconnect) {
    DroppingServer dropper(GetParam().handshakeFirst);
    const double start = clock->uptime();
    ASSERT_TRUE(socket->connectTo(TestGameServer::kHost, dropper.port()));
    ASSERT_TRUE(pump([&] { return timed.count("disconnected") > 0; }, 10000));
    pumpFor(100);

    EXPECT_EQ(dropper.accepted(), 4) << "the first connection and three attempts";
    EXPECT_EQ(timed.count("reconnect"), 3u);
    EXPECT_EQ(timed.count("disconnected"), 1u);
    EXPECT_FALSE(socket->getIsConnected());
    EXPECT_FALSE(socket->isReconnecting());
    // Each wait runs from the loss before it, which comes a few frames after the connect.
    const std::vector<double> at = timed.timesOf("reconnect");
    ASSERT_EQ(at.size(), 3u);
    const double waits[] = {at[0] - start, at[1] - at[0], at[2] - at[1]};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(waits[i], TMTCPSocket::kReconnectDelays[i]) << "attempt " << i + 1;
        EXPECT_LT(waits[i], TMTCPSocket::kReconnectDelays[i] + 1.0) << "attempt " << i + 1;
    }
    // Nothing more comes later.
    stepSeconds(10);
    EXPECT_EQ(dropper.accepted(), 4);
}

INSTANTIATE_TEST_SUITE_P(Tcp, AcceptAndDrop,
                         ::testing::Values(DropCase{"BeforeTheHandshake", false}, DropCase{"AfterTheHandshake", true}),
                         [](const ::testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

TEST_F(Reconnects, TheLoginsAnswerGivesTheNextLossItsAttemptsAfresh) {
    socket->setSendPause(0.01);
    ASSERT_TRUE(handshake());
    for (int loss = 1; loss <= 4; ++loss) {
        SCOPED_TRACE(loss);
        const int before = server.connectionCount();
        server.dropConnection();
        ASSERT_TRUE(pump([&] { return server.connectionCount() == before + 1 && socket->getIsHandShaked(); }));
        EXPECT_EQ(socket->getRetryTimes(), 1);
        // As the login reply does when the server answers.
        socket->sessionAccepted();
    }
    EXPECT_TRUE(socket->getIsConnected());
    EXPECT_EQ(timed.count("disconnected"), 0u);
}

TEST_F(Reconnects, AnAttemptThatNeverConnectsLeavesTheFramesRunningAndTimesOut) {
    // A listener whose queue is full takes no more connections: a connect to it stays
    // under way until it is given up.
    Listener full(0);
    std::vector<int> queued;
    for (int i = 0; i < 4; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(full.port()));
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        queued.push_back(fd);
    }
    struct CloseAll {
        std::vector<int>& fds;
        ~CloseAll() {
            for (int fd : fds) ::close(fd);
        }
    } closeAll{queued};
    // The first connection goes to the test server; its address is then the full one's.
    socket->setSendPause(0.01);
    ASSERT_TRUE(handshake());
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    ASSERT_EQ(::getaddrinfo(TestGameServer::kHost, std::to_string(full.port()).c_str(), &hints, &result), 0);
    socket->setServerAddr(result);
    ::freeaddrinfo(result);
    engine::LogCapture log;
    server.dropConnection();
    ASSERT_TRUE(pump([&] { return socket->isReconnecting(); }));

    // Seventeen seconds of frames and three attempts of up to 10 s each pass in far less
    // real time than one blocking connect would take.
    const auto realStart = std::chrono::steady_clock::now();
    stepSeconds(1 + 10 + 2 + 10 + 4 + 10 + 1);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(5));
    EXPECT_EQ(timed.count("reconnect"), 3u);
    EXPECT_EQ(timed.count("disconnected"), 1u);
    EXPECT_TRUE(log.contains("TMTCPSocket: reconnect attempt 3 failed"));
    EXPECT_FALSE(socket->getIsConnected());
}

// ---- requests around a session ----------------------------------------------------------------

TEST_F(TcpTest, RequestsQueuedWithoutAConnectionNeitherReachTheNextNorHoldItsHandshake) {
    // The default pause: 25 requests let go one per pause would take 10 s.
    ASSERT_DOUBLE_EQ(socket->getSendPause(), 0.4);
    server.setHandshake(TestGameServer::Handshake::Manual);
    for (int i = 0; i < 25; ++i) send(encodeGameFrame("fl", Wire().i32(i).bytes));
    engine::LogCapture log;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(log.contains("TMTCPSocket: 25 requests of an ended session dropped"));
    // Requests sent on the new connection before its handshake: the answer goes ahead.
    for (int i = 0; i < 25; ++i) send(encodeGameFrame("fl", Wire().i32(100 + i).bytes));
    server.sendRaw(TestGameServer::challengeBytes({1, 2, 3, 4}));
    ASSERT_TRUE(pump([&] { return server.answerCount() == 1; }, 2000));
    server.sendRaw(TestGameServer::handshakeOkBytes());
    ASSERT_TRUE(pump([&] { return socket->getIsHandShaked(); }, 2000));
    EXPECT_EQ(server.wrongAnswerCount(), 0u);

    pumpFor(600);  // the answer's pause is over
    send(encodeGameFrame("hb", Wire().i32(1).bytes));
    ASSERT_TRUE(server.waitForFrames(1, std::chrono::seconds(2)));
    pumpFor(100);
    const auto frames = server.frames();
    ASSERT_EQ(frames.size(), 1u) << "only what was sent after the handshake";
    EXPECT_EQ(frames[0].code, "hb");
}

TEST_F(TcpTest, ARequestSentBeforeTheHandshakeStaysUnsentThoughTheWriterReachesItAfter) {
    // The writer is held after the answer until the engine clock ends its pause, so it comes to
    // the early request only once the handshake is done.
    socket->setSendPauseOnEngineClock(true);
    socket->setSendPause(1000);
    socket->setConnectTimeout(1000);
    server.setHandshake(TestGameServer::Handshake::Manual);
    ASSERT_TRUE(connect());
    server.sendRaw(TestGameServer::challengeBytes({1, 2, 3, 4}));
    ASSERT_TRUE(pump([&] { return server.answerCount() == 1; }));
    send(encodeGameFrame("fl", Wire().i32(7).bytes));
    server.sendRaw(TestGameServer::handshakeOkBytes());
    ASSERT_TRUE(pump([&] { return socket->getIsHandShaked(); }));
    send(encodeGameFrame("hb", Wire().i32(8).bytes));
    stepFrames(2, 1001.f);
    ASSERT_TRUE(server.waitForFrames(1, std::chrono::seconds(2)));
    pumpFor(100);
    const auto frames = server.frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, "hb");
}

TEST_F(TcpTest, ARequestSentWhileTheConnectionIsLostIsNotSentOnTheNextOne) {
    socket->setSendPause(0.01);
    ASSERT_TRUE(handshake());
    server.dropConnection();
    ASSERT_TRUE(pump([&] { return socket->isReconnecting(); }));
    send(encodeGameFrame("fl", Wire().i32(7).bytes));
    ASSERT_TRUE(pump([&] { return server.connectionCount() == 2 && socket->getIsHandShaked(); }));
    send(encodeGameFrame("hb", Wire().i32(8).bytes));
    ASSERT_TRUE(server.waitForFrames(1, std::chrono::seconds(2)));
    pumpFor(100);
    const auto frames = server.frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, "hb");
    EXPECT_EQ(frames[0].connection, 2);
}

}  // namespace
}  // namespace kt::test
