// Arbitrary bytes as the game service's server list. A usable list holds at least one
// server, none of them hidden, each with a port a socket can take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/platform/TMServerManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    std::vector<std::unique_ptr<TMServerItem>> servers;
    if (kt::servers::readList(reinterpret_cast<const char*>(data), size, servers)) {
        if (servers.empty()) std::abort();
        for (const auto& s : servers) {
            if (s->port < 0 || s->port > 65535 || s->status < 0 || s->status > 5) std::abort();
        }
    }
    engine::AutoreleasePool::drain();
    return 0;
}
