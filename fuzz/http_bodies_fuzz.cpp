// An HTTP body as the transfer hands it over in pieces, collected within the request's cap,
// then, as a resource update's download, checked against the store's list and handed to the
// cache's writer.
//
// Input: the first byte sets the cap (up to 64 KiB), the second seeds the piece sizes, the
// third picks the listed file the download is for and whether the transfer succeeded; the
// rest is the body. The list names two files, the first listed at the body's own size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/TMAsync.h"
#include "framework/TMHttp.h"
#include "framework/platform/TMResource.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    const size_t cap = static_cast<size_t>(kt::fuzz::takeByte(data, size)) * 256;
    uint32_t seed = kt::fuzz::takeByte(data, size);
    const uint8_t pick = kt::fuzz::takeByte(data, size);

    TMHttpReqItem item;
    item.maxBody = cap;
    const char* body = reinterpret_cast<const char*>(data);
    size_t at = 0;
    bool taken = true;
    while (at < size && taken) {
        seed = seed * 1103515245u + 12345u;
        const size_t n = std::min<size_t>(1 + ((seed >> 16) % 4096), size - at);
        taken = TMHttp::collectBody(item, body + at, n);
        at += n;
    }
    if (item.response.size() > cap) std::abort();
    if (taken != (size <= cap) || item.tooLarge == taken) std::abort();
    if (taken && item.response != std::string(body, size)) std::abort();

    // The download of a listed file: written whole or not at all.
    kt::fuzz::removeFile("resource_cache.lst");
    TMResource* store = TMResource::shared();
    store->init();
    const std::string list =
        R"({"fuzz/a.bin": ["s", )" + std::to_string(item.response.size()) + R"(], "b.txt": ["t", 3]})";
    store->_onCheckResourceList(TMHttpStatusSuccess, list.c_str(), list.size(), nullptr);
    void* index = reinterpret_cast<void*>(static_cast<intptr_t>(pick % 3));
    const TMHttpStatus status = pick & 4 ? TMHttpStatusFailure : TMHttpStatusSuccess;
    store->_onUpdateSingleResource(status, item.response.c_str(), item.response.size(), index);
    for (int i = 0; i < 16 && TMAsync::pendingTaskCount() > 0; ++i) TMAsync::shared()->visit();
    // The next input starts from the disk this one left.
    store->waitForWrites();
    kt::fuzz::endInput();
    return 0;
}
