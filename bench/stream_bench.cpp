// The byte streams carry every request and reply; the bus fans each parsed reply out.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace {

// A reply shaped like an entry list: a count, then per entry four ints and a name.
std::vector<unsigned char> makeReply(int entries) {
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
    for (auto _ : state) {
        TMOutputStream out;
        for (int i = 0; i < 64; ++i) out.writeInt(i);
        out.writeUTF("request text");
        benchmark::DoNotOptimize(out.getLength());
    }
}
BENCHMARK(BM_WriteRequest);

void BM_ReadReply(benchmark::State& state) {
    const auto bytes = makeReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TMInputStream in;
        in.initWithData(bytes.data(), static_cast<unsigned>(bytes.size()));
        unsigned n = in.readCount(20);
        long long sum = 0;
        for (unsigned i = 0; i < n; ++i) {
            sum += in.readInt() + in.readInt() + in.readInt() + in.readInt();
            sum += static_cast<long long>(in.readString().size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadReply)->Arg(10)->Arg(500);

class Observer : public engine::Object {
public:
    void on(engine::Object*) { ++calls; }
    long calls = 0;
};

void BM_PostToObservers(benchmark::State& state) {
    std::vector<Observer> observers(static_cast<size_t>(state.range(0)));
    auto* bus = TMMessageManager::shared();
    for (auto& o : observers) bus->registerObserver(6, &o, &Observer::on);
    for (auto _ : state) bus->postMessage(6);
    for (auto& o : observers) bus->unregisterObserver(6, &o, &Observer::on);
}
BENCHMARK(BM_PostToObservers)->Arg(1)->Arg(50);

}  // namespace
