// Arbitrary bytes, cut into arbitrary chunks, through the server connection's frame reader
// and the reply dispatcher, as the socket would deliver them.
//
// Input: the first byte seeds the chunk sizes (1 to 64 bytes, now and then all that is
// left); the rest is the byte stream from the server. Codes without a feature branch get
// one that reads like a reply parser (counts, ints and strings until the stream runs dry),
// and the three controllers read an int and a string. A quiet shell stands in for the
// root layer, so frame errors and lost logins cost nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

void readLikeAParser(const KTReply& reply) {
    TMInputStream* s = reply.stream;
    const unsigned int n = s->readCount(8);
    for (unsigned int i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        s->readUTF();
    }
    while (s->getRemain() > 0 && !s->isOverrun()) s->readChar();
}

bool setUp() {
    engine::setLogToStderr(false);
    static KTQuietNetShell shell;
    KTNetShell::install(&shell);
    ReturnCommandData::installRoutes();
    for (const KTRouteCode& route : ReturnCommandData::routeOrder()) {
        if (!ReturnCommandData::hasBranch(route.code)) ReturnCommandData::registerBranch(route.code, readLikeAParser);
    }
    const auto reader = [](const char*, int, TMInputStream* s) {
        s->readInt();
        s->readString();
    };
    ReturnCommandData::setReplyReader(KTReplyController::WorldBoss, reader);
    ReturnCommandData::setReplyReader(KTReplyController::Gems, reader);
    ReturnCommandData::setReplyReader(KTReplyController::Contest, reader);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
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
