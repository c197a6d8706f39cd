// Arbitrary bytes from a server, cut into arbitrary chunks, through the handshake decoder as
// the socket hands them over: before "handshakeok" to the decoder, afterwards to the
// delegate, which reads every byte it is given.
//
// Input: the first byte seeds the chunk sizes (1 to 32 bytes, now and then all that is
// left); the rest is the byte stream. Answers are queued on the socket, which is not
// connected; they are dropped with the connection's state at the end of each input.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "framework/TMStream.h"
#include "framework/TMTCPSocket.h"
#include "fuzz/FuzzKit.h"

namespace {

class Reader : public TMTCPSocketDelegate {
public:
    void onConnected() override {}
    void onDisconnected() override {}
    void onReceiveData(TMInputStream* data) override {
        while (data->getRemain() > 0 && !data->isOverrun()) data->readChar();
    }
    void onReconnect() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    static Reader reader;
    TMTCPSocket* socket = TMTCPSocket::shared();
    TMTCPSocketHandShake* handshake = TMTCPSocketHandShake::shared();
    socket->setDelegate(&reader);
    // A refused handshake only counts here; the socket has no connection to close.
    handshake->setFailureHandler([] {});
    handshake->init();
    handshake->resetBuffer();
    socket->setIsHandShaked(false);

    uint32_t seed = kt::fuzz::takeByte(data, size);
    while (size > 0) {
        seed = seed * 1103515245u + 12345u;
        size_t n = 1 + ((seed >> 16) % 32);
        if (((seed >> 8) & 7) == 0) n = size;
        n = std::min(n, size);
        if (socket->getIsHandShaked()) {
            engine::RefPtr<TMInputStream> chunk(TMInputStream::createWithData(data, static_cast<unsigned int>(n)));
            reader.onReceiveData(chunk.get());
        } else {
            handshake->DeCodeHandShakeBuf(data, static_cast<unsigned int>(n));
        }
        data += n;
        size -= n;
    }
    // Empties the queues (the answers) and forgets the handshake.
    socket->setIsConnected(true);
    socket->disconnect();
    kt::fuzz::endInput();
    return 0;
}
