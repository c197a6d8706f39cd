// A rich-text label over one long chat line: 1 KiB, 64 KiB and 1 MiB of text laid out and
// built through TMComplexLabel, against the 1 KiB line built as many times as it takes to
// make the same bytes, in the same run (goal: at most 1.2, that is linear). The counter
// "memory_ratio" is the same for the bytes the laid-out runs hold: a long run cut off in
// place once kept its whole rest in every line.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/Object.h"
#include "framework/TMComplexLabel.h"

namespace {

constexpr size_t kKiB = 1024;
constexpr const char* kTemplate = "{@1|BLUE|Bold|12}:{@2|BLACK|Bold|12}";

// Letters, spaces and three-byte characters, as a chat line mixes them.
std::string lineOf(size_t bytes) {
    const std::string piece = "chat line \xe4\xb8\x80\xe4\xba\x8c ";
    std::string out;
    while (out.size() + piece.size() <= bytes) out += piece;
    out.append(bytes - out.size(), 'x');
    return out;
}

void build(const std::string& text) {
    TMComplexLabel* label = TMComplexLabel::labelTTFWithText(kTemplate, "FZYHJW.ttf", 12, 204, engine::Color3B(0, 0, 0),
                                                             "normal", 0, {"Bo", text});
    benchmark::DoNotOptimize(label->getHeight());
}

size_t heldBytes(const std::string& text) {
    std::vector<ComplexLabelComponent> runs =
        TMComplexLabel::parseMarkup(kTemplate, "FZYHJW.ttf", 12, engine::Color3B(0, 0, 0), "normal", {"Bo", text});
    TMComplexLabel::layOut(runs, 204);
    size_t held = runs.capacity() * sizeof(ComplexLabelComponent);
    for (const ComplexLabelComponent& c : runs) held += c.text.capacity() + c.font.capacity() + c.style.capacity();
    return held;
}

void BM_ComplexLabelLongLineAgainstOneKiBLines(benchmark::State& state) {
    const auto bytes = static_cast<size_t>(state.range(0));
    const std::string line = lineOf(bytes);
    const std::string unit = lineOf(kKiB);
    const size_t times = bytes / kKiB;
    const auto drain = [] { engine::AutoreleasePool::drain(); };
    kt::bench::compareWithBaselineSwitched(
        state, 1.2, [&] { build(line); },
        [&] {
            for (size_t i = 0; i < times; ++i) build(unit);
        },
        drain, drain);
    drain();
    state.counters["memory_ratio"] =
        static_cast<double>(heldBytes(line)) / static_cast<double>(times * heldBytes(unit));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ComplexLabelLongLineAgainstOneKiBLines)
    ->Arg(1 << 10)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
