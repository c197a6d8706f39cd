// Frames put together from socket-sized chunks and dispatched, for small replies against a
// bare reader of the same frames and for 64 KiB replies against a plain copy of the bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Classes/net/KTFrame.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/ReturnCommandData.h"
#include "bench/BenchRatio.h"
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
// long, cut into chunks as the socket's read thread delivers them. The subject and the
// baselines read the same chunks, so neither gains from where its source bytes lie.
struct Traffic {
    std::vector<engine::RefPtr<TMInputStream>> chunks;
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
        t.chunks.emplace_back(engine::adopt(new TMInputStream()));
        t.chunks.back()->initWithData(out.getBytes() + at, static_cast<unsigned int>(n));
    }
    return t;
}

// A plain copy of the traffic's bytes, chunk by chunk, into one buffer.
class PlainCopy {
public:
    // One frame's room, used again for every frame, as the reader's frame buffer is.
    explicit PlainCopy(const Traffic& t)
        : traffic_(t), into_(static_cast<size_t>(t.bytes / std::max<int64_t>(t.frames, 1))) {}
    void operator()() {
        size_t at = 0;
        for (const auto& c : traffic_.chunks) {
            const unsigned char* p = c->getBytes();
            size_t n = c->getLength();
            while (n > 0) {
                const size_t k = std::min(n, into_.size() - at);
                std::memcpy(into_.data() + at, p, k);
                at = at + k == into_.size() ? 0 : at + k;
                p += k;
                n -= k;
            }
        }
        benchmark::DoNotOptimize(into_.data());
        benchmark::ClobberMemory();
    }

private:
    const Traffic& traffic_;
    std::vector<unsigned char> into_;
};

// The least a frame reader can do: collect the header and the body over chunks, check the
// markers, look the code up in a hash table and hand the payload on as a view.
class BareReader {
public:
    explicit BareReader(const Traffic& t) : traffic_(t) {
        for (const char* code : {"er", "hb", "uk", "ul", "ua", "hp", "up", "ip", "hm", "im"})
            handlers_.emplace(code, [](std::string_view payload, int64_t& n) { n += payload.empty() ? 0 : 1; });
    }
    void operator()() {
        for (const auto& c : traffic_.chunks) take(c->getBytes(), c->getLength());
    }
    int64_t handled = 0;

private:
    static uint32_t be32(const unsigned char* p) {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    }
    void take(const unsigned char* p, size_t n) {
        while (n > 0) {
            if (remaining_ == 0) {
                const size_t h = std::min(n, sizeof header_ - headerBytes_);
                std::memcpy(header_ + headerBytes_, p, h);
                headerBytes_ += h;
                p += h;
                n -= h;
                if (headerBytes_ < sizeof header_) return;
                headerBytes_ = 0;
                if (std::memcmp(header_, "Start", 5) != 0) return;
                remaining_ = be32(header_ + 5) + 3;
                body_.clear();
                body_.reserve(remaining_);
            }
            const size_t b = std::min<size_t>(n, remaining_);
            body_.insert(body_.end(), p, p + b);
            p += b;
            n -= b;
            remaining_ -= static_cast<uint32_t>(b);
            if (remaining_ == 0) frame();
        }
    }
    void frame() {
        const unsigned char* f = body_.data();
        const uint32_t c = be32(f + 12);
        const std::string_view code(reinterpret_cast<const char*>(f + 16), c);
        const uint32_t len = be32(f + 16 + c);
        const unsigned char* payload = f + 20 + c;
        if (20 + c + len + 3 != body_.size() || std::memcmp(payload + len, "End", 3) != 0) return;
        auto it = handlers_.find(code);
        if (it != handlers_.end()) it->second(std::string_view(reinterpret_cast<const char*>(payload), len), handled);
    }

    const Traffic& traffic_;
    std::unordered_map<std::string_view, void (*)(std::string_view, int64_t&)> handlers_;
    unsigned char header_[9] = {};
    size_t headerBytes_ = 0;
    uint32_t remaining_ = 0;
    std::vector<unsigned char> body_;
};

template <class Baseline>
void decodeAndDispatch(benchmark::State& state, unsigned int payloadBytes, int64_t frames, double goal) {
    setUpOnce();
    const Traffic traffic = makeTraffic(payloadBytes, frames);
    KTServer* server = KTServer::shared();
    server->resetFrameReader();
    gDispatched = 0;
    Baseline baseline(traffic);
    kt::bench::compareWithBaseline(
        state, goal,
        [&] {
            for (const auto& chunk : traffic.chunks) {
                chunk->seek(0);
                server->onReceiveData(chunk.get());
            }
        },
        baseline);
    if (gDispatched != traffic.frames * static_cast<int64_t>(state.iterations())) {
        state.SkipWithError("not every frame was dispatched");
    }
    state.SetItemsProcessed(traffic.frames * static_cast<int64_t>(state.iterations()));
    state.SetBytesProcessed(traffic.bytes * static_cast<int64_t>(state.iterations()));
}

constexpr unsigned int kSmall = 24;         // a status and a few fields
constexpr unsigned int kLarge = 64 * 1024;  // a login-sized reply

// Small replies against the bare reader, 64 KiB replies against copying their bytes.
void BM_DecodeDispatch_Small(benchmark::State& s) { decodeAndDispatch<BareReader>(s, kSmall, 2000, 2.0); }
void BM_DecodeDispatch_64KiB(benchmark::State& s) { decodeAndDispatch<PlainCopy>(s, kLarge, 16, 1.2); }

BENCHMARK(BM_DecodeDispatch_Small)->UseManualTime();
BENCHMARK(BM_DecodeDispatch_64KiB)->UseManualTime();

}  // namespace
