// The embedded game server's answers over a real loopback socket: the client's own server
// object and socket talk to a game server that answers every code as kt-client's embedded
// server does, from `world`. A test kit holds one, connects once its resources are in place
// and disconnects in its TearDown.
#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include "Classes/net/KTServer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMTCPSocket.h"
#include "host/services/Answers.h"
#include "tests/support/TestGameServer.h"
#include "tests/support/WaitUntil.h"

namespace kt::test {

class AnswersLoopback {
public:
    // `step` runs one frame of the test's engine; every wait runs it.
    explicit AnswersLoopback(std::function<void()> step) : step_(std::move(step)) {}
    ~AnswersLoopback() { disconnect(); }
    AnswersLoopback(const AnswersLoopback&) = delete;
    AnswersLoopback& operator=(const AnswersLoopback&) = delete;

    // Serves the answers and connects; true once the handshake is done. With `dropQueued`
    // the server challenges first, as the real one does: the socket then drops what earlier
    // tests of the program queued with no connection, ahead of this test's requests.
    [[nodiscard]] bool connect(bool dropQueued = true) {
        kt::services::addAllAnswers(table);
        for (const auto& [code, answer] : table.answers()) {
            const kt::services::Answer a = answer;
            gameServer.onCode(code, [this, a](const GameFrame& request) { return a(request, world); });
        }
        if (dropQueued) gameServer.setChallenges({{1, 2, 3, 4}});
        if (gameServer.start() <= 0) return false;
        server = KTServer::shared();
        server->stopHeartBeat();
        socket = TMTCPSocket::shared();
        socket->setSendPause(0);
        socket->start(server);
        TMMessageManager::shared()->registerObserver(kt::msg::kHandshakeDone, &handshake_, &HandshakeSeen::on);
        observing_ = true;
        server->connect(TestGameServer::kHost, gameServer.port());
        return pump([this] { return handshake_.count > 0; });
    }

    void disconnect() {
        if (!observing_) return;
        observing_ = false;
        TMMessageManager::shared()->unregisterObserver(kt::msg::kHandshakeDone, &handshake_, &HandshakeSeen::on);
        socket->stop();
        gameServer.stop();
    }

    // Frames until `done` holds, for at most five seconds of real time.
    bool pump(const std::function<bool()>& done) { return pumpUntil(done, std::chrono::milliseconds(5000), step_); }

    kt::services::AnswerTable table;
    kt::services::World world;
    TestGameServer gameServer;
    KTServer* server = nullptr;
    TMTCPSocket* socket = nullptr;

private:
    class HandshakeSeen : public engine::Object {
    public:
        void on(engine::Object*) { ++count; }
        int count = 0;
    };

    std::function<void()> step_;
    HandshakeSeen handshake_;
    bool observing_ = false;
};

}  // namespace kt::test
