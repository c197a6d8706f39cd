// The game service's server list ("servers.lst") as a download hands it over: read into the
// list, the remembered or first server chosen. Every server kept is one the login screen
// can show and connect to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/platform/TMServerManager.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    TMServerManager* servers = TMServerManager::shared();
    const std::string body = kt::fuzz::text(data, size);
    servers->_onUpdateServerList(TMHttpStatusSuccess, body.c_str(), static_cast<unsigned long>(body.size()), nullptr);
    for (const auto& item : servers->serverList) {
        if (item->port < 0 || item->port > 65535) std::abort();
        if (item->status < TMServerStatusNormal || item->status > TMServerStatusOpenBeta) std::abort();
    }
    if (!servers->serverList.empty() && !servers->selectedServer) std::abort();
    servers->serverList.clear();
    servers->selectServer(nullptr);
    kt::fuzz::endInput();
    return 0;
}
