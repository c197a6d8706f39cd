// The resource check of a 10,000-file list against shipped and cached lists of that size
// (read the downloaded list, then compare every member's stamp), against the same check the
// plain way: the list parsed into a data tree by the game's own parser, then each member's
// stamp looked up in the cached list, else the shipped one. Same iterations; the goal is a
// ratio of at most 1.5.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchRatio.h"
#include "engine/Log.h"
#include "framework/TMData.h"
#include "framework/platform/TMResourceLists.h"

namespace {

constexpr int kFiles = 10000;

// A list of `kFiles` members; every `changeEvery`-th stamp carries `mark`.
std::string makeList(const char* mark, int changeEvery) {
    std::string text = "{";
    for (int i = 0; i < kFiles; ++i) {
        if (i) text += ",";
        const std::string stamp = (changeEvery && i % changeEvery == 0) ? mark : "0123456789abcdef";
        text += "\"res/dir" + std::to_string(i % 50) + "/file" + std::to_string(i) + ".png\":[\"" + stamp + "\"," +
                std::to_string(1000 + i) + "]";
    }
    return text + "}";
}

struct Lists {
    std::string remote = makeList("remote-stamp", 10);
    engine::RefPtr<TMData> internal;
    engine::RefPtr<TMData> cache;
    Lists() {
        engine::setLogToStderr(false);
        const std::string shipped = makeList("shipped-stamp", 7);
        const std::string cached = makeList("cached-stamp", 13);
        internal = tm_json_load(shipped.c_str(), shipped.size());
        internal->release();
        cache = tm_json_load(cached.c_str(), cached.size());
        cache->release();
    }
};

const Lists& lists() {
    static Lists l;
    return l;
}

size_t check(const std::string& text) {
    return kt::resource::findChanges(text.c_str(), text.size(), lists().internal, lists().cache).names.size();
}

const TMData* stampIn(const TMData* list, const std::string& name) {
    const TMData* member = list ? list->get(name) : nullptr;
    return member ? member->at(0) : nullptr;
}

size_t plainCheck(const std::string& text) {
    engine::RefPtr<TMData> remote = engine::adopt(tm_json_load(text.c_str(), text.size()));
    size_t changed = 0;
    for (const std::string& name : remote->keys()) {
        const TMData* local = stampIn(lists().cache, name);
        if (!local) local = stampIn(lists().internal, name);
        const TMData* stamp = stampIn(remote, name);
        if (!local || !stamp || local->string() != stamp->string()) ++changed;
    }
    return changed;
}

void BM_ResourceCheck_10000Files(benchmark::State& state) {
    const std::string& text = lists().remote;
    size_t found = 0;
    size_t plain = 0;
    kt::bench::compareWithBaseline(
        state, 1.5, [&] { found = check(text); }, [&] { plain = plainCheck(text); });
    if (found != plain) state.SkipWithError("the check and the plain check differ");
    state.counters["changed"] = static_cast<double>(found);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ResourceCheck_10000Files)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
