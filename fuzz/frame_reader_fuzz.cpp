// Arbitrary bytes, cut into arbitrary chunks, through the server connection's frame reader
// and the reply dispatcher, as the socket would deliver them.
//
// Input: the first byte seeds the chunk sizes (1 to 64 bytes, now and then all that is
// left); the rest is the byte stream from the server. Codes without a feature branch get
// the reading branch of fuzz/FuzzReplies.h, behind its quiet shell.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/net/KTServer.h"
#include "engine/Object.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpReplies();
    (void)ready;
    if (size == 0) return 0;
    KTServer* server = KTServer::shared();
    server->resetFrameReader();

    uint32_t seed = data[0];
    const uint8_t* p = data + 1;
    size_t left = size - 1;
    while (left > 0) {
        seed = seed * 1103515245u + 12345u;
        size_t n = 1 + ((seed >> 16) % 64);
        if (((seed >> 8) & 7) == 0) n = left;
        n = std::min(n, left);
        engine::RefPtr<TMInputStream> chunk(TMInputStream::createWithData(p, static_cast<unsigned int>(n)));
        server->onReceiveData(chunk.get());
        p += n;
        left -= n;
    }
    // Routes put popups (reward displays) on the root layer; one input's must not pile up
    // into the next.
    if (GameLayer* root = GameLayer::existing()) root->removeAllChildren();
    engine::AutoreleasePool::drain();
    return 0;
}
