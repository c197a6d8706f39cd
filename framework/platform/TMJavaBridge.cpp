#include "framework/platform/TMJavaBridge.h"

#include <mutex>

#include "host/JavaSide.h"

const char* const kTMJavaBridgeClass = "org/ktclient/NativeInterface";
const char* const kTMJavaBridgeMethod = "NativeInvoke";

namespace {
std::mutex gNameLock;
std::string& platformName() {
    static std::string name = "AndroidQX";
    return name;
}
}  // namespace

void cpSetPlatformName(const std::string& name) {
    std::lock_guard<std::mutex> g(gNameLock);
    platformName() = name;
}

std::string cpGetPlatformName() {
    std::lock_guard<std::mutex> g(gNameLock);
    return platformName();
}

std::string cpCallJava(const std::string& classPath, const std::string& methodName, const std::string& command,
                       const std::string& argument) {
    // The Java side has exactly one static entry; anything else is not found.
    if (classPath != kTMJavaBridgeClass || methodName != kTMJavaBridgeMethod) return {};
    return host::JavaSide::shared()->invoke(command, argument, cpGetPlatformName());
}

std::string cpCallJavaSimple(const std::string& command, const std::string& argument) {
    return cpCallJava(kTMJavaBridgeClass, kTMJavaBridgeMethod, command, argument);
}
