// Arbitrary bytes from a server through the socket's receive path, cut into arbitrary
// chunks as its read thread queues them: taken one a frame, to the handshake before
// "handshakeok", then past stray bytes to the server connection's frame reader and the
// dispatcher; a frame left cut short is then waited for past the connect time-out.
//
// Input: the first byte seeds the chunk sizes (1 to 48 bytes, now and then all that is
// left); the rest is the byte stream. Answers are queued on the socket, which is not
// connected; they go with the connection's state at the end of each input.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/net/KTServer.h"
#include "engine/Clock.h"
#include "framework/TMTCPSocket.h"
#include "fuzz/FuzzKit.h"
#include "fuzz/FuzzReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine() && kt::fuzz::setUpReplies();
    (void)ready;
    static engine::ManualClock clock;
    TMTCPSocket* socket = TMTCPSocket::shared();
    TMTCPSocketHandShake* handshake = TMTCPSocketHandShake::shared();
    KTServer* server = KTServer::shared();
    socket->setDelegate(server);
    socket->setIsRunning(true);
    handshake->init();
    handshake->resetBuffer();
    socket->setIsHandShaked(false);
    server->resetFrameReader();

    uint32_t seed = kt::fuzz::takeByte(data, size);
    while (size > 0) {
        seed = seed * 1103515245u + 12345u;
        size_t n = 1 + ((seed >> 16) % 48);
        if (((seed >> 8) & 7) == 0) n = size;
        n = std::min(n, size);
        socket->queueReceived(data, n);
        socket->visit();
        clock.advance(1.0 / 60);
        data += n;
        size -= n;
    }
    // Nothing more comes: a frame begun is given up after the time-out.
    clock.advance(socket->getConnectTimeout() + 1);
    socket->visit();
    // Empties the queues (the answers) and forgets the handshake.
    socket->setIsConnected(true);
    socket->disconnect();
    if (GameLayer* root = GameLayer::existing()) root->removeAllChildren();
    kt::fuzz::endInput();
    return 0;
}
