// Arbitrary bytes as the protected store's file: reading an entry never fails hard, and a
// value stored over a damaged file reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/platform/TMCredentialStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        engine::setLogToStderr(false);
        char pattern[] = "/tmp/credential_store_fuzz.XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        engine::FileUtils::shared()->setWritablePath(made);
        return std::string(made);
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!engine::FileUtils::writeFileAtomic(dir + "/credentials.json", bytes)) return 0;
    TMCredentialStore* store = TMCredentialStore::shared();
    (void)store->get("LELHWVQQKVYAXGNM");
    if (store->set("entry", "value") && store->get("entry") != "value") std::abort();
    engine::AutoreleasePool::drain();
    return 0;
}
