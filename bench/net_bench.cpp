// Frames put together from socket-sized chunks and dispatched per second, for small and
// 64 KiB replies, against a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/net/KTFrame.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "framework/TMStream.h"
#include "framework/TMTCPSocket.h"

namespace {

int64_t gDispatched = 0;

void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::setLogToStderr(false);
    static KTQuietNetShell shell;
    KTNetShell::install(&shell);
    ReturnCommandData::installRoutes();
    ReturnCommandData::replaceBranch("hp", [](const KTReply&) { ++gDispatched; });
}

// The server's byte stream of `frames` replies "hp" whose payloads are `payloadBytes`
// long, cut into chunks as the socket's read thread delivers them.
struct Traffic {
    std::vector<std::vector<unsigned char>> chunks;
    int64_t frames = 0;
    int64_t bytes = 0;
};

Traffic makeTraffic(unsigned int payloadBytes, int64_t frames) {
    std::vector<unsigned char> payload(payloadBytes, 0x5A);
    std::memset(payload.data(), 0, std::min<size_t>(4, payload.size()));  // status 0
    TMOutputStream out;
    for (int64_t i = 0; i < frames; ++i) {
        kt::frame::encode(&out, "hp", payload.data(), payloadBytes, 0, 0);
    }
    Traffic t;
    t.frames = frames;
    t.bytes = out.getLength();
    for (size_t at = 0; at < out.data().size(); at += TMTCPSocket::kChunkSize) {
        const size_t n = std::min<size_t>(TMTCPSocket::kChunkSize, out.data().size() - at);
        t.chunks.emplace_back(out.data().begin() + static_cast<long>(at),
                              out.data().begin() + static_cast<long>(at + n));
    }
    return t;
}

void decodeAndDispatch(benchmark::State& state, unsigned int payloadBytes, int64_t frames) {
    setUpOnce();
    const Traffic traffic = makeTraffic(payloadBytes, frames);
    std::vector<engine::RefPtr<TMInputStream>> chunks;
    for (const auto& c : traffic.chunks) chunks.emplace_back(TMInputStream::createWithData(c));
    engine::AutoreleasePool::drain();
    KTServer* server = KTServer::shared();
    server->resetFrameReader();
    gDispatched = 0;
    for (auto _ : state) {
        for (auto& chunk : chunks) {
            chunk->seek(0);
            server->onReceiveData(chunk.get());
        }
    }
    if (gDispatched != traffic.frames * static_cast<int64_t>(state.iterations())) {
        state.SkipWithError("not every frame was dispatched");
    }
    state.SetItemsProcessed(traffic.frames * static_cast<int64_t>(state.iterations()));
    state.SetBytesProcessed(traffic.bytes * static_cast<int64_t>(state.iterations()));
}

void plainCopy(benchmark::State& state, unsigned int payloadBytes, int64_t frames) {
    const Traffic traffic = makeTraffic(payloadBytes, frames);
    std::vector<unsigned char> into(static_cast<size_t>(traffic.bytes));
    for (auto _ : state) {
        size_t at = 0;
        for (const auto& c : traffic.chunks) {
            std::memcpy(into.data() + at, c.data(), c.size());
            at += c.size();
        }
        benchmark::DoNotOptimize(into.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(traffic.frames * static_cast<int64_t>(state.iterations()));
    state.SetBytesProcessed(traffic.bytes * static_cast<int64_t>(state.iterations()));
}

constexpr unsigned int kSmall = 24;         // a status and a few fields
constexpr unsigned int kLarge = 64 * 1024;  // a login-sized reply

void BM_DecodeDispatch_Small(benchmark::State& s) { decodeAndDispatch(s, kSmall, 2000); }
void BM_PlainCopy_Small(benchmark::State& s) { plainCopy(s, kSmall, 2000); }
void BM_DecodeDispatch_64KiB(benchmark::State& s) { decodeAndDispatch(s, kLarge, 16); }
void BM_PlainCopy_64KiB(benchmark::State& s) { plainCopy(s, kLarge, 16); }

BENCHMARK(BM_DecodeDispatch_Small);
BENCHMARK(BM_PlainCopy_Small);
BENCHMARK(BM_DecodeDispatch_64KiB);
BENCHMARK(BM_PlainCopy_64KiB);

}  // namespace
