// What a hostile server cannot do to the socket: fill the client's memory with a flood, or
// hold a connection open with a handshake that never finishes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "engine/Log.h"
#include "tests/framework/tcp_fixture.h"

namespace kt::test {
namespace {

// A server that says "handshakeok" and then writes `total` bytes as fast as the client
// takes them, on a thread of its own. Each block begins as a frame does, so none of it is
// taken for stray bytes after the handshake.
class FloodServer {
public:
    explicit FloodServer(size_t total) : total_(total) {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listenFd_, 1);
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~FloodServer() {
        stop_ = true;
        thread_.join();
        ::close(listenFd_);
    }
    int port() const { return port_; }
    size_t sent() const { return sent_.load(); }

private:
    // Waits for the socket to be ready, giving up when told to stop.
    bool ready(int fd, short events) {
        while (!stop_) {
            pollfd p{fd, events, 0};
            const int r = ::poll(&p, 1, 20);
            if (r > 0) return (p.revents & (POLLERR | POLLHUP)) == 0 || (events & POLLIN);
            if (r < 0 && errno != EINTR) return false;
        }
        return false;
    }
    void run() {
        if (!ready(listenFd_, POLLIN)) return;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) return;
        const std::string ok = "handshakeok";
        ::send(fd, ok.data(), ok.size(), MSG_NOSIGNAL);
        std::vector<unsigned char> block(64 * 1024, 'f');
        std::memcpy(block.data(), "Start", 5);
        while (sent_ < total_ && ready(fd, POLLOUT)) {
            const size_t n = std::min(block.size(), total_ - sent_);
            const ssize_t w = ::send(fd, block.data(), n, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (w < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (w <= 0) break;
            sent_ += static_cast<size_t>(w);
        }
        ::close(fd);
    }

    size_t total_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> sent_{0};
    std::thread thread_;
};

class CountingDelegate : public TMTCPSocketDelegate {
public:
    void onConnected() override {}
    void onDisconnected() override { ++disconnects; }
    void onReceiveData(TMInputStream* data) override { received += static_cast<size_t>(data->getLength()); }
    void onReconnect() override {}
    size_t received = 0;
    int disconnects = 0;
};

TEST_F(TcpTest, AFloodOf200MBNeverQueuesMoreThanTheLimit) {
    constexpr size_t kTotal = 200u * 1024u * 1024u;
    const size_t limit = socket->getReceiveQueueLimit();
    ASSERT_EQ(limit, 1024u * 1024u);
    FloodServer flood(kTotal);
    CountingDelegate counter;
    socket->setDelegate(&counter);
    struct OnExit {
        std::function<void()> run;
        ~OnExit() { run(); }
    } restore{[this] {
        socket->disconnect();
        socket->setDelegate(&delegate);
    }};
    ASSERT_TRUE(socket->connectTo(TestGameServer::kHost, flood.port()));
    ASSERT_TRUE(pump([&] { return socket->getIsHandShaked(); }));

    // Nothing taken out: the read thread fills the queue to within a chunk of the limit and
    // waits. (The handshake's last frame may have taken a chunk out just after the thread began
    // to wait, so the wait alone does not yet mean the queue is full.)
    ASSERT_TRUE(pumpUntil(
        [&] { return socket->isReceiveWaiting() && socket->pendingReceiveBytes() > limit - TMTCPSocket::kChunkSize; },
        std::chrono::seconds(20)))
        << socket->pendingReceiveBytes() << " bytes queued";
    EXPECT_LE(socket->pendingReceiveBytes(), limit);
    EXPECT_LT(flood.sent(), kTotal);

    // One chunk a frame until everything is through; the queue never holds more.
    size_t most = 0;
    ASSERT_TRUE(pumpUntil([&] { return counter.received == kTotal; }, std::chrono::seconds(240),
                          [&] {
                              for (int i = 0; i < 64; ++i) {
                                  most = std::max(most, socket->pendingReceiveBytes());
                                  socket->visit();
                              }
                          },
                          std::chrono::milliseconds(0)))
        << counter.received << " of " << kTotal;
    EXPECT_LE(most, limit);
}

// ---- the handshake's time limit -------------------------------------------------------------

struct SilentCase {
    const char* name;
    std::function<Bytes()> script;  // what the server says, and then nothing more
};
void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class HandshakeTimeLimit : public TcpTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(HandshakeTimeLimit, EndsTheConnectionAsAFailedConnect) {
    server.setHandshake(TestGameServer::Handshake::Manual);
    socket->setSendPause(0.01);
    engine::LogCapture log;
    ASSERT_TRUE(connect());
    const double connectedAt = clock->uptime();
    const Bytes said = GetParam().script();
    if (!said.empty()) server.sendRaw(said);
    ASSERT_TRUE(server.flush());
    pump([&] { return server.answerCount() >= (said.size() >= 20 ? 1u : 0u); });
    // Just inside the limit the connection stands, answered challenges or not.
    stepSeconds(connectedAt + socket->getConnectTimeout() - 0.5 - clock->uptime());
    EXPECT_TRUE(socket->getIsConnected());
    EXPECT_EQ(delegate.count("disconnected"), 0u);

    stepSeconds(1.0);
    EXPECT_FALSE(socket->getIsConnected());
    EXPECT_FALSE(socket->getIsHandShaked());
    EXPECT_EQ(delegate.events, std::vector<std::string>{"disconnected"});
    EXPECT_TRUE(log.contains("TMTCPSocket: handshake not done within 10 s, the connection ends"));
    EXPECT_TRUE(server.waitForClientCloses(1, std::chrono::seconds(2)));
}

INSTANTIATE_TEST_SUITE_P(Tcp, HandshakeTimeLimit,
                         ::testing::Values(SilentCase{"Silent", [] { return Bytes(); }},
                                           SilentCase{"Garbage", [] { return toBytes("no handshake at all"); }},
                                           SilentCase{"AChallengeAndNoOk",
                                                      [] {
                                                          return TestGameServer::challengeBytes({1, 2, 3, 4});
                                                      }}),
                         [](const ::testing::TestParamInfo<SilentCase>& i) { return std::string(i.param.name); });

TEST_F(TcpTest, AHandshakeDoneInTimeIsNotEndedLater) {
    ASSERT_TRUE(handshake());
    stepSeconds(socket->getConnectTimeout() + 1);
    EXPECT_TRUE(socket->getIsConnected());
    EXPECT_EQ(delegate.events, std::vector<std::string>{"connected"});
}

TEST_F(TcpTest, TheHandshakeLimitFollowsTheConnectTimeOut) {
    socket->setConnectTimeout(2);
    server.setHandshake(TestGameServer::Handshake::Manual);
    ASSERT_TRUE(connect());
    stepSeconds(1.9);
    EXPECT_TRUE(socket->getIsConnected());
    stepSeconds(0.2);
    EXPECT_FALSE(socket->getIsConnected());
    socket->setConnectTimeout(10);
}

}  // namespace
}  // namespace kt::test
