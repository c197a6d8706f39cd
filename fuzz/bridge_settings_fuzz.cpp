// The Android side's settings file, then the questions the client asks of the bridge.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzKit.h"
#include "host/JavaSide.h"

// Stores the input as a settings file and, if it loads, invokes a few bridge queries whose results
// go unchecked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    // The write truncates, so a shorter input keeps no tail of the previous one.
    const std::string path = kt::fuzz::writeFile("bridge.json", kt::fuzz::text(data, size));
    auto* bridge = host::JavaSide::shared();
    if (bridge->loadSettingsFile(path)) {
        bridge->invoke("GetSystemInfo", "version_name", "AndroidQX");
        bridge->invoke("GetSystemInfo", "device_id", "AndroidQX");
        bridge->invoke("GetSystemInfo", "package_name", "AndroidQX");
        bridge->invoke("IsUsingWifi", "", "AndroidQX");
        bridge->invoke("PlatformGetLoginState", "", "AndroidQX");
        bridge->invoke("MeasureStringWidth", "abc###FZYHJW.ttf###12", "AndroidQX");
    }
    // The bridge is shared between inputs, so its calls are cleared even when loading failed.
    bridge->clearCalls();
    kt::fuzz::endInput();
    return 0;
}
