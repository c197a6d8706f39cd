#include "engine/UserDefault.h"

#include <json/json.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

namespace engine {

// One thread writes the newest copy handed to it; nothing is shared with the frame but the
// slot a copy waits in. It never logs: what failed is told to the frame's thread.
class UserDefault::Writer {
public:
    Writer() : thread_([this] { run(); }) {}

    void hand(std::string path, Values values) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            next_ = Job{std::move(path), std::move(values)};
        }
        wake_.notify_one();
    }
    // The file of the last write when it failed (told once).
    std::optional<std::string> takeFailure() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(failed_, std::nullopt);
    }
    // Waits until no copy waits or is being written.
    void settle() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return !next_ && !busy_; });
    }

private:
    struct Job {
        std::string path;
        Values values;
    };

    static std::string textOf(const Values& values) {
        Json::Value root(Json::objectValue);
        for (const auto& entry : values) {
            Json::Value& slot = root[entry.first];
            std::visit([&slot](auto&& x) { slot = Json::Value(x); }, entry.second);
        }
        Json::StreamWriterBuilder w;
        w["indentation"] = " ";
        return Json::writeString(w, root);
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return next_.has_value(); });
            Job job = std::move(*next_);
            next_.reset();
            busy_ = true;
            lock.unlock();
            const bool ok = FileUtils::writeFileAtomic(job.path, textOf(job.values));
            lock.lock();
            busy_ = false;
            // Each copy holds every setting: a later write that went through mends one that did not.
            if (ok) failed_.reset();
            else failed_ = std::move(job.path);
            if (!next_) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> next_;
    bool busy_ = false;
    std::optional<std::string> failed_;
    // Last: the thread starts once the rest is made.
    std::thread thread_;
};

UserDefault* UserDefault::shared() {
    static UserDefault* u = new UserDefault();
    return u;
}

std::string UserDefault::filePath() const { return FileUtils::shared()->getWritablePath() + "UserDefault.json"; }
std::string UserDefault::damagedFilePath(int n) const {
    return filePath() + ".damaged" + (n > 1 ? "." + std::to_string(n) : std::string());
}

void UserDefault::reload() {
    // What was flushed is what the file is read back as.
    waitForWrites();
    values_.clear();
    loaded_ = false;
    dirty_ = false;
    damaged_.reset();
    keptAs_.clear();
    load();
}

void UserDefault::load() {
    if (loaded_) return;
    loaded_ = true;
    // Made with the first read rather than the first flush: a flush tends to come on a
    // busy frame, and making a thread is dear.
    if (!writer_) {
        writer_ = new Writer();
        // A run that ends right after a flush still leaves it on disk. Nothing is logged
        // then: the log may be gone already.
        std::atexit([] { shared()->writer_->settle(); });
    }
    auto data = FileUtils::shared()->getFileData(filePath());
    if (!data) return;
    Json::Value root;
    if (!parseJson(*data, root) || !root.isObject()) {
        // A damaged file costs the settings of this run, never the run, and is kept for
        // whoever can mend it.
        damaged_ = std::move(*data);
        if (!keepDamaged()) {
            log("UserDefault: unreadable settings file, starting empty; it cannot be kept and is not overwritten");
        } else if (keptAs_.empty()) {
            log("UserDefault: unreadable settings file, starting empty; not kept, %d damaged files are kept already",
                kMaxDamagedCopies);
        } else {
            log("UserDefault: unreadable settings file, starting empty; kept as %s", keptAs_.c_str());
        }
        return;
    }
    for (const std::string& key : root.getMemberNames()) {
        const Json::Value& v = root[key];
        if (v.isBool()) values_[key] = v.asBool();
        else if (v.isInt()) values_[key] = v.asInt();
        else if (v.isDouble()) values_[key] = v.asDouble();
        else if (v.isString()) values_[key] = v.asString();
    }
}

bool UserDefault::keepDamaged() {
    if (!damaged_) return true;
    FileUtils* files = FileUtils::shared();
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string name = damagedFilePath(n);
        if (files->isFileExist(name)) {
            // The same damage twice (a run that could not write in between) is kept once.
            if (files->getFileData(name) != *damaged_) continue;
        } else if (!FileUtils::writeFileAtomic(name, *damaged_)) {
            return false;
        }
        keptAs_ = name;
        damaged_.reset();
        return true;
    }
    keptAs_.clear();
    damaged_.reset();
    return true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) {
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    if (auto* i = std::get_if<int>(&it->second)) return *i != 0;
    return def;
}

int UserDefault::getIntegerForKey(const std::string& key, int def) {
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    // A stored real beyond the int range saturates.
    if (auto* d = std::get_if<double>(&it->second)) {
        if (std::isnan(*d)) return def;
        return static_cast<int>(std::clamp(*d, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    }
    return def;
}

double UserDefault::getDoubleForKey(const std::string& key, double def) {
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return def;
}

float UserDefault::getFloatForKey(const std::string& key, float def) {
    const double d = getDoubleForKey(key, def);
    if (std::isnan(d)) return def;
    const double most = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(d, -most, most));
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) {
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

void UserDefault::store(const std::string& key, Value v) {
    load();
    // The same value again changes nothing to write: screens set a flag on every visit.
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return;
    values_[key] = std::move(v);
    dirty_ = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool v) { store(key, v); }
void UserDefault::setIntegerForKey(const std::string& key, int v) { store(key, v); }
void UserDefault::setFloatForKey(const std::string& key, float v) { setDoubleForKey(key, v); }
void UserDefault::setDoubleForKey(const std::string& key, double v) { store(key, v); }
void UserDefault::setStringForKey(const std::string& key, const std::string& v) { store(key, v); }
void UserDefault::removeKey(const std::string& key) {
    load();
    dirty_ = values_.erase(key) > 0 || dirty_;
}
bool UserDefault::hasKey(const std::string& key) {
    load();
    return values_.count(key) > 0;
}

bool UserDefault::noteFailedWrite() {
    const std::optional<std::string> failed = writer_ ? writer_->takeFailure() : std::nullopt;
    if (!failed) return false;
    log("UserDefault: could not write %s", failed->c_str());
    dirty_ = true;
    return true;
}

bool UserDefault::flush() {
    load();
    const bool failedBefore = noteFailedWrite();
    if (!dirty_) return true;
    if (!keepDamaged()) {
        log("UserDefault: the damaged settings file could not be kept; not writing %s", filePath().c_str());
        return false;
    }
    writer_->hand(filePath(), values_);
    dirty_ = false;
    return !failedBefore;
}

bool UserDefault::waitForWrites() {
    if (!writer_) return true;
    writer_->settle();
    return !noteFailedWrite();
}

}  // namespace engine
