/*
 * Answers bridge calls from a table of configured answers and built-in defaults, and plays back
 * callbacks. A call through invoke is recorded and counted, queues the callbacks configured for
 * its command, and returns its answer at once; the callbacks wait in a queue until deliverPending
 * hands them to the registered entry. One mutex guards the settings, the record and the queue, so
 * calls may come from any thread. It is released before callbacks run, since these may call the
 * bridge again.
 */
#include "host/JavaSide.h"

#include <json/json.h>

#include <cmath>
#include <cstdio>

#include "engine/CallRecord.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/JsonParse.h"
#include "engine/TextMetrics.h"

namespace host {

namespace {
// Empty fields are kept: "a######b" split at "###" gives "a", "" and "b", and an empty text gives
// one empty field. The separator must not be empty, or start would never advance.
std::vector<std::string> splitFields(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t p = s.find(sep, start);
        if (p == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, p - start));
        start = p + sep.size();
    }
}
}  // namespace

JavaSide* JavaSide::shared() {
    // Created on first use and never deleted, so it stays usable while other statics are destroyed
    // at exit.
    static JavaSide* j = new JavaSide();
    return j;
}

JavaSide::JavaSide() = default;

bool JavaSide::loadSettingsFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return loadSettingsText(text);
}

// Merges into the present settings: a key that is missing or of the wrong type leaves its value as
// it was. False means that the text was not a JSON object, and then nothing has changed.
bool JavaSide::loadSettingsText(const std::string& json) {
    Json::Value root;
    if (!engine::parseJson(json, root) || !root.isObject()) return false;
    // Taken only after parsing, so bridge calls on other threads do not wait for it.
    std::lock_guard<std::mutex> lock(mu_);
    auto str = [&](const char* key, std::string& out) {
        if (root[key].isString()) out = root[key].asString();
    };
    str("device_id", deviceId_);
    str("package_name", packageName_);
    str("version_name", versionName_);
    if (root["wifi"].isBool()) wifi_ = root["wifi"].asBool();
    const Json::Value& answers = root["answers"];
    if (answers.isObject())
        for (const auto& k : answers.getMemberNames())
            if (answers[k].isString()) answers_[k] = answers[k].asString();
    const Json::Value& reactions = root["reactions"];
    if (reactions.isObject()) {
        for (const auto& k : reactions.getMemberNames()) {
            std::vector<std::pair<std::string, std::string>> list;
            // An entry that is not a pair of strings is skipped and the rest are kept in order.
            for (const auto& item : reactions[k])
                if (item.isArray() && item.size() == 2 && item[0].isString() && item[1].isString())
                    list.emplace_back(item[0].asString(), item[1].asString());
            // Replaces the command's earlier list, even when no valid pair was found.
            reactions_[k] = std::move(list);
        }
    }
    return true;
}

void JavaSide::setDeviceId(const std::string& v) {
    std::lock_guard<std::mutex> l(mu_);
    deviceId_ = v;
}
void JavaSide::setPackageName(const std::string& v) {
    std::lock_guard<std::mutex> l(mu_);
    packageName_ = v;
}
void JavaSide::setVersionName(const std::string& v) {
    std::lock_guard<std::mutex> l(mu_);
    versionName_ = v;
}
void JavaSide::setUsingWifi(bool on) {
    std::lock_guard<std::mutex> l(mu_);
    wifi_ = on;
}
void JavaSide::setAnswer(const std::string& c, const std::string& a) {
    std::lock_guard<std::mutex> l(mu_);
    answers_[c] = a;
}
void JavaSide::setAnswer(const std::string& c, const std::string& arg, const std::string& a) {
    std::lock_guard<std::mutex> l(mu_);
    argAnswers_[{c, arg}] = a;
}
void JavaSide::setReaction(const std::string& c, std::vector<std::pair<std::string, std::string>> cbs) {
    std::lock_guard<std::mutex> l(mu_);
    reactions_[c] = std::move(cbs);
}

// Called with the lock held.
std::string JavaSide::answerFor(const std::string& command, const std::string& argument) {
    // The most specific answer wins: first the (command, argument) pair, then the command alone,
    // then the defaults below. A command-wide answer for "GetSystemInfo" therefore hides the
    // device id, package and version for every argument that has no pair of its own.
    auto aa = argAnswers_.find({command, argument});
    if (aa != argAnswers_.end()) return aa->second;
    auto a = answers_.find(command);
    if (a != answers_.end()) return a->second;

    if (command == "GetSystemInfo") {
        if (argument == "device_id") return deviceId_;
        if (argument == "package_name") return packageName_;
        if (argument == "version_name") return versionName_;
        return "";
    }
    if (command == "IsUsingWifi") return wifi_ ? "1" : "0";
    if (command == "GetSystemBootTime") {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(engine::Clock::uptimeSeconds()));
        return buf;
    }
    if (command == "MeasureStringWidth") {
        // The first field is the text and the third its size; the second is not used.
        // "Hello###x###24" measures "Hello" at size 24, and with fewer than three fields the size
        // is 0.
        auto f = splitFields(argument, "###");
        float size = f.size() >= 3 ? static_cast<float>(std::atof(f[2].c_str())) : 0.f;
        float w = engine::measureTextWidth(f.empty() ? "" : f[0], size);
        // The bridge carries text, so the width is rounded to a whole number: 61.5 becomes "62".
        return std::to_string(std::lround(w));
    }
    if (command == "MKDir") return engine::FileUtils::createDirectory(argument) ? "true" : "false";
    if (command == "PlatformGetLoginState") return "0";
    return "";
}

std::string JavaSide::invoke(const std::string& command, const std::string& argument, const std::string& platform) {
    // Held until the answer is made. The mutex is not recursive, so answerFor must not call a
    // public method of this class.
    std::lock_guard<std::mutex> lock(mu_);
    engine::appendBoundedReserved(calls_, BridgeCall{command, argument, platform});
    ++counts_[command];
    auto r = reactions_.find(command);
    // Reactions are only queued here, so the caller has its answer before a callback on this
    // thread can arrive.
    if (r != reactions_.end())
        for (auto& cb : r->second) pending_.push_back(cb);
    return answerFor(command, argument);
}

// Returns a copy, which the caller can walk while other threads go on adding calls.
std::vector<BridgeCall> JavaSide::calls() const {
    std::lock_guard<std::mutex> lock(mu_);
    return calls_;
}

std::vector<BridgeCall> JavaSide::callsOf(const std::string& command) const {
    std::lock_guard<std::mutex> lock(mu_);
    std::vector<BridgeCall> out;
    for (auto& c : calls_)
        if (c.command == command) out.push_back(c);
    return out;
}

uint64_t JavaSide::countOf(const std::string& command) const {
    std::lock_guard<std::mutex> lock(mu_);
    const auto it = counts_.find(command);
    return it == counts_.end() ? 0 : it->second;
}

void JavaSide::clearCalls() {
    std::lock_guard<std::mutex> lock(mu_);
    // Record and counts are cleared under one lock, so no call can fall between the two.
    calls_.clear();
    counts_.clear();
}

void JavaSide::setNativeCallback(NativeCallback cb) {
    std::lock_guard<std::mutex> lock(mu_);
    native_ = std::move(cb);
}

void JavaSide::postCallback(const std::string& command, const std::string& argument) {
    std::lock_guard<std::mutex> lock(mu_);
    pending_.emplace_back(command, argument);
}

void JavaSide::deliverPending() {
    std::unique_lock<std::mutex> lock(mu_);
    // Most frames have nothing to deliver: they make no batch and copy no callback.
    if (!native_ || pending_.empty()) return;  // kept until the library has registered its entry
    std::deque<std::pair<std::string, std::string>> batch;
    // The swap empties the queue in one move. A callback posted during delivery lands in the new
    // queue and waits for the next delivery, so callbacks that trigger each other cannot hold up a
    // frame for ever.
    batch.swap(pending_);
    // Copied because native_ may be replaced by setNativeCallback once the lock is released.
    NativeCallback cb = native_;
    lock.unlock();
    // Callbacks run without the lock: they may call the bridge again.
    for (auto& [c, a] : batch) cb(c, a);
}

size_t JavaSide::pendingCount() const {
    std::lock_guard<std::mutex> lock(mu_);
    return pending_.size();
}

}  // namespace host
