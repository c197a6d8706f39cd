// Arbitrary bytes as the protected store's file: reading an entry never fails hard, and a
// value stored over a damaged file reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/platform/TMCredentialStore.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    kt::fuzz::writeFile("credentials.json", kt::fuzz::text(data, size));
    TMCredentialStore* store = TMCredentialStore::shared();
    (void)store->get("LELHWVQQKVYAXGNM");
    if (store->set("entry", "value") && store->get("entry") != "value") std::abort();
    kt::fuzz::endInput();
    return 0;
}
