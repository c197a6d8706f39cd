// Arbitrary bytes as the resource store's version file and as its file list, compared
// with small shipped and cached lists. Every name the reader hands on must be one the
// cache may store, and the sizes must add up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMData.h"
#include "framework/platform/TMResourceLists.h"

namespace {

engine::RefPtr<TMData> tree(const char* text) {
    engine::RefPtr<TMData> t(tm_json_load(text));
    if (t) t->release();
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    static const engine::RefPtr<TMData> internal = tree(R"({"a.png": ["s1", 3], "dir/b.json": ["s2", 9]})");
    static const engine::RefPtr<TMData> cache = tree(R"({"version": 4, "a.png": ["s3", 3]})");
    const char* text = reinterpret_cast<const char*>(data);
    (void)kt::resource::readVersion(text, size);
    const kt::resource::Changes changes = kt::resource::findChanges(text, size, internal, cache);
    if (changes.ok) {
        int64_t total = 0;
        for (const std::string& name : changes.names) {
            if (!kt::resource::isSafeName(name)) std::abort();
            const TMData* member = changes.members->get(name);
            if (!member) std::abort();
            total += kt::resource::listedSize(member);
        }
        if (total != changes.totalBytes) std::abort();
    }
    engine::AutoreleasePool::drain();
    return 0;
}
