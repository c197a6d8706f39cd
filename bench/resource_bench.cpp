// The resource check of a 10,000-file list against shipped and cached lists of that size
// (read the downloaded list, then compare every member's stamp), against the same check the
// plain way: the members' names and stamps found by a plain scan of the text, each stamp
// looked up in the cached list, else the shipped one, and the changed members kept as
// trees. Same iterations; the goal is a ratio of at most 1.5.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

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

// The same check on this list's own layout ("name":["stamp",size], no escapes): each member's
// name and stamp found by a plain scan of the text, looked up in the cached list, else the
// shipped one; a changed member's value made into a tree and kept by its name, as the check
// keeps it.
size_t plainCheck(const std::string& text) {
    const std::string_view t(text);
    engine::RefPtr<TMData> kept = engine::adopt(new TMDict());
    size_t changed = 0;
    for (size_t at = t.find('"'); at != std::string_view::npos;) {
        const size_t nameEnd = t.find('"', at + 1);
        const std::string name(t.substr(at + 1, nameEnd - at - 1));
        const size_t valueAt = t.find('[', nameEnd);
        const size_t stampEnd = t.find('"', valueAt + 2);
        const size_t valueEnd = t.find(']', stampEnd) + 1;
        const std::string_view stamp = t.substr(valueAt + 2, stampEnd - valueAt - 2);
        const TMData* local = stampIn(lists().cache, name);
        if (!local) local = stampIn(lists().internal, name);
        if (!local || local->string() != stamp) {
            auto value = engine::adopt(tm_json_load(text.c_str() + valueAt, valueEnd - valueAt));
            kept->set(name, value.get());
            ++changed;
        }
        at = t.find('"', valueEnd);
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
