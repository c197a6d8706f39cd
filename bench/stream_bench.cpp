// The byte streams carry every request and reply; the bus fans each parsed reply out. Each
// against the least code doing the same: bytes appended to a vector, big-endian reads in
// place, and the observers' handlers called directly.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/Object.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace {

// A reply shaped like an entry list: a count, then per entry four ints and a name.
std::vector<unsigned char> makeReply(int entries) {
    // Four ints, a four-byte name length and a 17-byte name make 37 bytes an entry, so ten entries
    // give 4 + 370 = 374 bytes. Both readers in BM_ReadReply walk exactly this order, so a field
    // added here must be added to each of them.
    TMOutputStream out;
    out.writeInt(entries);
    for (int i = 0; i < entries; ++i) {
        out.writeInt(i);
        out.writeInt(i * 7);
        out.writeInt(-i);
        out.writeInt(1000 + i);
        out.writeUTF("\xE6\x98\x8E\xE6\x97\xA5 entry name");
    }
    return out.data();
}

void BM_WriteRequest(benchmark::State& state) {
    kt::bench::compareWithBaseline(
        state, 0,
        [] {
            TMOutputStream out;
            for (int i = 0; i < 64; ++i) out.writeInt(i);
            out.writeUTF("request text");
            // Handing the length to the benchmark library keeps the compiler from dropping writes
            // whose result is otherwise unused.
            benchmark::DoNotOptimize(out.getLength());
        },
        [] {
            std::vector<unsigned char> out;
            for (int i = 0; i < 64; ++i) {
                const auto u = static_cast<uint32_t>(i);
                // Highest byte first: 63 becomes 00 00 00 3F.
                const unsigned char b[4] = {static_cast<unsigned char>(u >> 24), static_cast<unsigned char>(u >> 16),
                                            static_cast<unsigned char>(u >> 8), static_cast<unsigned char>(u)};
                out.insert(out.end(), b, b + 4);
            }
            // The length prefix is spelled out by hand: 0x0c is 12, the bytes in "request text".
            // It starts with zero bytes, so the size has to come from sizeof, less the closing
            // null: 16 bytes.
            const char text[] = "\0\0\0\x0crequest text";
            out.insert(out.end(), text, text + sizeof text - 1);
            benchmark::DoNotOptimize(out.size());
        },
        64);
}
BENCHMARK(BM_WriteRequest)->UseManualTime();

// Each byte is widened to unsigned before the shift, since a byte of 0x80 or more shifted by 24
// would overflow an int. Nothing is checked here: the caller must have four readable bytes at p.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void BM_ReadReply(benchmark::State& state) {
    const auto bytes = makeReply(static_cast<int>(state.range(0)));
    kt::bench::compareWithBaseline(
        state, 0,
        [&] {
            TMInputStream in;
            in.initWithData(bytes.data(), static_cast<unsigned>(bytes.size()));
            // 20 is the size of an entry with an empty name, four ints and the name's length, the
            // same figure the baseline tests for.
            unsigned n = in.readCount(20);
            long long sum = 0;
            for (unsigned i = 0; i < n; ++i) {
                // C++ leaves the order of these four calls open, which a plain sum does not
                // notice.
                sum += in.readInt() + in.readInt() + in.readInt() + in.readInt();
                sum += static_cast<long long>(in.readString().size());
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            // The same bytes copied, then read in place with the bounds checked.
            std::vector<unsigned char> in(bytes);
            const unsigned char* p = in.data();
            const unsigned char* end = p + in.size();
            long long sum = 0;
            unsigned n = be32(p);
            p += 4;
            // Twenty bytes left cover the four ints and the length read below; the name is checked
            // separately once its length is known.
            for (unsigned i = 0; i < n && end - p >= 20; ++i) {
                sum += static_cast<int>(be32(p)) + static_cast<int>(be32(p + 4)) + static_cast<int>(be32(p + 8)) +
                       static_cast<int>(be32(p + 12));
                const uint32_t len = be32(p + 16);
                p += 20;
                // Comparing the remaining size with len avoids forming a pointer past the end of
                // the buffer.
                if (static_cast<size_t>(end - p) < len) break;
                std::string name(reinterpret_cast<const char*>(p), len);
                sum += static_cast<long long>(name.size());
                p += len;
            }
            benchmark::DoNotOptimize(sum);
        });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadReply)->Arg(10)->Arg(500)->UseManualTime();

class Observer : public engine::Object {
public:
    void on(engine::Object*) { ++calls; }
    long calls = 0;
};

void BM_PostToObservers(benchmark::State& state) {
    // Sized once and never grown, because the bus is given the elements' addresses and a
    // reallocation would leave them dangling.
    std::vector<Observer> observers(static_cast<size_t>(state.range(0)));
    auto* bus = TMMessageManager::shared();
    for (auto& o : observers) bus->registerObserver(kt::msg::kPlayerValuesChanged, &o, &Observer::on);
    kt::bench::compareWithBaseline(
        state, 0, [&] { bus->postMessage(kt::msg::kPlayerValuesChanged); },
        [&] {
            // The handlers called in turn through their member pointers.
            void (Observer::*handler)(engine::Object*) = &Observer::on;
            // Hides the pointer's value from the compiler, so the calls below stay indirect
            // instead of being inlined.
            benchmark::DoNotOptimize(handler);
            for (auto& o : observers) (o.*handler)(nullptr);
        },
        64);
    // The bus is shared and outlives this vector, so every registration is taken back before the
    // observers are destroyed and the next run posts.
    for (auto& o : observers) bus->unregisterObserver(kt::msg::kPlayerValuesChanged, &o, &Observer::on);
}
BENCHMARK(BM_PostToObservers)->Arg(1)->Arg(50)->UseManualTime();

}  // namespace
