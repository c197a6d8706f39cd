// The stand-in for the Android application's Java side. It answers the library's bridge
// calls from settings (with defaults), records every call, and delivers callbacks into
// the library on the main thread between frames.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct BridgeCall {
    std::string command;
    std::string argument;
    std::string platform;
};

class JavaSide {
public:
    static JavaSide* shared();

    // Settings: a JSON object (see README "Bridge settings"); unknown keys are ignored.
    bool loadSettingsFile(const std::string& path);
    bool loadSettingsText(const std::string& json);

    void setDeviceId(const std::string& v);
    void setPackageName(const std::string& v);
    void setVersionName(const std::string& v);
    void setUsingWifi(bool on);
    // A fixed answer for a command (all arguments) or for one (command, argument) pair.
    void setAnswer(const std::string& command, const std::string& answer);
    void setAnswer(const std::string& command, const std::string& argument, const std::string& answer);
    // When the library sends `command`, the Java side later calls back with these pairs.
    void setReaction(const std::string& command, std::vector<std::pair<std::string, std::string>> callbacks);

    // The bridge call: the answer text (empty when there is none). Any thread.
    std::string invoke(const std::string& command, const std::string& argument, const std::string& platform);

    std::vector<BridgeCall> calls() const;
    std::vector<BridgeCall> callsOf(const std::string& command) const;
    // Calls of the command since the last clearCalls, however many the record kept.
    uint64_t countOf(const std::string& command) const;
    void clearCalls();

    // The library's entry that receives (command, argument) from the Java side.
    using NativeCallback = std::function<void(const std::string&, const std::string&)>;
    void setNativeCallback(NativeCallback cb);
    // Queues a callback; it reaches the library at the next delivery. Any thread.
    void postCallback(const std::string& command, const std::string& argument);
    // Runs on the main thread between frames: hands every queued callback to the library.
    void deliverPending();
    size_t pendingCount() const;

private:
    JavaSide();
    std::string answerFor(const std::string& command, const std::string& argument);

    mutable std::mutex mu_;
    std::string deviceId_ = "0123456789abcdef";
    std::string packageName_ = "org.ktclient.game";
    std::string versionName_ = "1.2.3";
    bool wifi_ = true;
    std::map<std::string, std::string> answers_;
    std::map<std::pair<std::string, std::string>, std::string> argAnswers_;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> reactions_;
    std::vector<BridgeCall> calls_;
    std::map<std::string, uint64_t> counts_;
    std::deque<std::pair<std::string, std::string>> pending_;
    NativeCallback native_;
};

}  // namespace host
