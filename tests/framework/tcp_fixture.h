// Shared fixture of the socket tests: the real socket against the test game server, the
// frame loop stepped while waiting on real time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMTCPSocket.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestGameServer.h"
#include "tests/support/WaitUntil.h"

namespace kt::test {

// Records the socket's events in order; chunks are copied.
class RecordingDelegate : public TMTCPSocketDelegate {
public:
    void onConnected() override { events.push_back("connected"); }
    void onDisconnected() override { events.push_back("disconnected"); }
    void onReceiveData(TMInputStream* data) override {
        events.push_back("data");
        chunks.push_back(data->data());
    }
    void onReconnect() override { events.push_back("reconnect"); }

    size_t count(const std::string& e) const {
        size_t n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
    Bytes received() const {
        Bytes all;
        for (const auto& c : chunks) all.insert(all.end(), c.begin(), c.end());
        return all;
    }

    std::vector<std::string> events;
    std::vector<Bytes> chunks;
};

class MessageCounter : public engine::Object {
public:
    void onMessage(engine::Object*) { ++count; }
    int count = 0;
};

class TcpTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_GT(server.start(), 0);
        socket = TMTCPSocket::shared();
        connectTimeout_ = socket->getConnectTimeout();
        socket->start(&delegate);
        TMMessageManager::shared()->registerObserver(kt::msg::kHandshakeDone, &handshakeDone,
                                                     &MessageCounter::onMessage);
    }
    void TearDown() override {
        TMMessageManager::shared()->unregisterObserver(kt::msg::kHandshakeDone, &handshakeDone,
                                                       &MessageCounter::onMessage);
        socket->stop();
        // Settings back to their defaults, for runs of several tests in one process.
        socket->setSendPause(0.4);
        socket->setSendPauseOnEngineClock(false);
        // Put back whatever a test set, even one that ended at a failed assertion.
        socket->setConnectTimeout(connectTimeout_);
        TMTCPSocketHandShake::shared()->setAnswerRule({});
        TMTCPSocketHandShake::shared()->setFailureHandler({});
        server.stop();
        EngineTest::TearDown();
    }

    // How long a thread of this process may take to do its part on a loaded machine: waits
    // end as soon as it is done, so only a fault ever waits this long.
    static constexpr std::chrono::seconds kThreadBound{30};
    static constexpr int kThreadBoundMs = 30'000;
    double connectTimeout_ = 0;

    bool connect() { return socket->connectTo(TestGameServer::kHost, server.port()); }
    // Steps frames until the condition holds (real time, bounded).
    bool pump(const std::function<bool()>& done, int ms = 3000) {
        return pumpUntil(done, std::chrono::milliseconds(ms), [this] { stepFrames(1); });
    }
    void pumpFor(int ms) {
        kt::test::pumpFor(std::chrono::milliseconds(ms), [this] { stepFrames(1); });
    }
    bool handshake() {
        return connect() && pump([this] { return socket->getIsHandShaked(); });
    }
    void send(const Bytes& bytes) { socket->sendBytes(bytes.data(), bytes.size()); }

    TestGameServer server;
    RecordingDelegate delegate;
    MessageCounter handshakeDone;
    TMTCPSocket* socket = nullptr;
};

}  // namespace kt::test
