// What the targets that feed the server connection share: a quiet shell in place of the
// root layer (frame errors and lost logins cost nothing), and a branch for every routed
// code that has none, reading like a reply parser (counts, ints and strings until the
// stream runs dry); the three controllers read an int and a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Classes/net/KTNetShell.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace kt::fuzz {

inline void readLikeAParser(const KTReply& reply) {
    TMInputStream* s = reply.stream;
    const unsigned int n = s->readCount(8);
    for (unsigned int i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        s->readUTF();
    }
    while (s->getRemain() > 0 && !s->isOverrun()) s->readChar();
}

inline bool setUpReplies() {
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

// The code a reply is read as: the input's first two bytes when they spell one of `codes`
// (both are skipped), else the one its first byte picks (that byte skipped). size >= 1.
template <size_t N>
const char* pickCode(const char* const (&codes)[N], const uint8_t* data, size_t size, size_t& skip) {
    if (size >= 2) {
        for (const char* code : codes) {
            if (std::memcmp(code, data, 2) == 0) {
                skip = 2;
                return code;
            }
        }
    }
    skip = 1;
    return codes[data[0] % N];
}

// A reply code with its model's reader of the reply after its status; null for codes read
// only through the dispatcher.
struct ReaderCode {
    const char* code;
    bool (*read)(TMInputStream*);
};

// One input as a reply: its first byte picks the code, its second (even) hands the payload
// to the code's reader alone or (odd, or no reader) to the dispatcher; the rest is the
// payload. `reset` runs first. A reply the reader refuses must leave `take()` as it was.
// False for an input too short to be one.
template <size_t N, class Reset, class Take>
bool readOrDispatch(const ReaderCode (&codes)[N], const uint8_t* data, size_t size, Reset reset, Take take) {
    if (size < 2) return false;
    const ReaderCode& code = codes[data[0] % N];
    reset();
    const auto before = take();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 2, static_cast<unsigned>(size - 2)));
    if (data[1] % 2 == 0 && code.read) {
        if (!code.read(s.get()) && !(take() == before)) std::abort();
    } else {
        ReturnCommandData::returnCommandData(s.get(), code.code);
    }
    return true;
}

}  // namespace kt::fuzz
