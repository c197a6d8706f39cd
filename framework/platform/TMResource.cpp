#include "framework/platform/TMResource.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "framework/TMAsync.h"
#include "framework/TMData.h"
#include "framework/platform/TMResourceLists.h"

namespace {

constexpr const char* kVersionFile = "resource_remote.ver";
constexpr const char* kListFile = "resource_remote.lst";
constexpr const char* kInternalList = "resource_internal.lst";
constexpr const char* kCacheList = "resource_cache.lst";
// The request buffer of the store's addresses.
constexpr size_t kMaxAddress = 255;

// Jobs handed to the writer and not yet done; any thread reads it.
std::atomic<size_t> gWritesInHand{0};

}  // namespace

// Writes what it is handed, oldest first, each through a synced temporary file; then hands
// the result back to the main loop. A job holds values only: nothing is shared after.
class TMResource::Writer {
public:
    using Back = std::function<void(bool ok)>;

    Writer() : thread_([this] { run(); }) {}

    // An empty path writes nothing: `back` runs once everything handed before is written.
    void hand(std::string path, std::string bytes, Back back) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(Job{std::move(path), std::move(bytes), std::move(back)});
            gWritesInHand.fetch_add(1, std::memory_order_acq_rel);
        }
        wake_.notify_one();
    }
    void settle() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }
    bool settleFor(std::chrono::steady_clock::duration limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        return idle_.wait_for(lock, limit, [this] { return jobs_.empty() && !busy_; });
    }

private:
    struct Job {
        std::string path;
        std::string bytes;
        Back back;
    };
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !jobs_.empty(); });
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            const bool ok = job.path.empty() || engine::FileUtils::writeFileAtomic(job.path, job.bytes);
            if (job.back) TMAsync::RunInMainLoopOnce([back = std::move(job.back), ok] { back(ok); });
            lock.lock();
            busy_ = false;
            gWritesInHand.fetch_sub(1, std::memory_order_acq_rel);
            if (jobs_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    // Last: the thread starts once the rest is made.
    std::thread thread_;
};

TMResource::Writer& TMResource::writer() {
    if (!writer_) {
        writer_ = std::make_unique<Writer>();
        // Made before the wait below is registered, the queue the writer answers through
        // outlives that wait at the run's end.
        TMAsync::pendingTaskCount();
        // A run that ends right after a download still leaves what was handed on the disk.
        std::atexit([] { TMResource::shared()->waitForWrites(); });
    }
    return *writer_;
}

size_t TMResource::writesInHand() { return gWritesInHand.load(std::memory_order_acquire); }

void TMResource::waitForWrites() {
    if (writer_) writer_->settle();
}

bool TMResource::waitForWritesFor(std::chrono::steady_clock::duration limit) {
    return !writer_ || writer_->settleFor(limit);
}

TMResource* TMResource::shared() {
    static TMResource* instance = [] {
        auto* r = new TMResource();
        r->init();
        return r;
    }();
    return instance;
}

TMResource::~TMResource() = default;

bool TMResource::init() {
    // What an earlier start handed is on the disk before its lists are read again.
    waitForWrites();
    pendingFiles_.clear();
    completions_.clear();
    ++round_;
    sheetUses_.clear();
    cacheDirReady_ = _initCacheDir();
    // Made with the service rather than on a download's frame: making a thread is dear.
    if (cacheDirReady_) writer();
    remoteList_.reset();
    internalList_ = engine::adopt(tm_json_load_from_file(kInternalList));
    const std::string cachePath = getCacheFilePath(kCacheList);
    cacheList_.reset();
    savedPath_.clear();
    savedText_.clear();
    if (cacheDirReady_ && engine::FileUtils::shared()->isFileExist(cachePath))
        cacheList_ = engine::adopt(tm_json_load_from_file(cachePath));
    if (!cacheList_ || !cacheList_->isObject()) cacheList_ = TMDict::create();
    const TMData* version = cacheList_->get("version");
    localVersion_ = version && version->isNumber() ? version->intValue() : 0;
    remoteVersion_ = 0;
    downloadedBytes_ = totalBytes_ = 0;
    downloadedCount_ = 0;
    updateList_.clear();
    baseAddress.clear();
    return cacheDirReady_;
}

bool TMResource::_initCacheDir() {
    auto* files = engine::FileUtils::shared();
    cacheDir_ = files->getWritablePath();
    if (cacheDir_.empty()) return false;
    if (!TMPathExists(cacheDir_) && !TMPathCreate(cacheDir_)) {
        engine::log("cache directory unavailable: %s", cacheDir_.c_str());
        return false;
    }
    // The resource root stays behind it, so a downloaded file wins over the shipped one.
    files->setSearchPaths({cacheDir_});
    return true;
}

std::string TMResource::getCacheFilePath(const std::string& name) const { return TMPathJoin(cacheDir_, name); }

// ---- the check ----------------------------------------------------------------------------------

bool TMResource::request(const std::string& name, SEL_HttpResponse handler, void* userData, unsigned int timeout,
                         TMHttpBody body) {
    const std::string address = baseAddress + name;
    if (address.size() > kMaxAddress) return false;
    // Queued: the store's files come one after another on the one worker.
    TMHttp::shared()->http(address.c_str(), nullptr, this, handler, userData, true, false, timeout, nullptr, nullptr,
                           body);
    return true;
}

void TMResource::checkUpdate(engine::Object* target, SEL_ResourceCheck callback) {
    TMHttp::shared()->cancelRequestsForTarget(this);
    checkTarget_ = target;
    checkCallback_ = callback;
    totalBytes_ = downloadedBytes_ = 0;
    downloadedCount_ = 0;
    updateList_.clear();
    intptr_t code = 0;
    if (!baseAddress.empty()) {
        if (request(kVersionFile, engine::selector(&TMResource::_onCheckResourceListVersion), nullptr, 300)) return;
        code = -2;
    }
    // No store to ask (or no address for it): answered on the next frame.
    TMAsync::shared();
    TMAsync::RunInMainLoopOnce([code] { TMResource::shared()->answerCheck(code, 0); });
}

void TMResource::answerCheck(intptr_t code, intptr_t totalBytes) {
    engine::RefPtr<engine::Object> target = std::move(checkTarget_);
    if (target && checkCallback_) engine::invokeRetained(target.get(), checkCallback_, code, totalBytes);
}

void TMResource::_onCheckResourceListVersion(TMHttpStatus status, const char* body, unsigned long length, void*) {
    if (status != TMHttpStatusSuccess) {
        answerCheck(-2, 0);
        return;
    }
    remoteVersion_ = kt::resource::readVersion(body, length);
    if (remoteVersion_ <= localVersion_) {
        answerCheck(0, 0);
        return;
    }
    // The list names every file of the store: it may be far larger than an answer.
    if (!request(kListFile, engine::selector(&TMResource::_onCheckResourceList), nullptr, 30, TMHttpBody::Download))
        answerCheck(-2, 0);
}

void TMResource::_onCheckResourceList(TMHttpStatus status, const char* body, unsigned long length, void*) {
    if (status != TMHttpStatusSuccess) {
        answerCheck(-2, 0);
        return;
    }
    kt::resource::Changes changes = kt::resource::findChanges(body, length, internalList_, cacheList_);
    remoteList_ = changes.members;
    if (!changes.ok) {
        engine::log("resource list unusable");
        answerCheck(-2, 0);
        return;
    }
    updateList_ = std::move(changes.names);
    totalBytes_ = changes.totalBytes;
    // Decided by the count: files listed with size 0 are downloaded too.
    if (!updateList_.empty()) {
        answerCheck(1, static_cast<intptr_t>(totalBytes_));
        return;
    }
    setCacheVersion(remoteVersion_);
    TMAsync::RunInMainLoopOnce([] { TMResource::shared()->_saveUpdate(); });
    answerCheck(0, 0);
}

// ---- the download -------------------------------------------------------------------------------

void TMResource::startUpdate(engine::Object* target, SEL_ResourceProgress progress, SEL_ResourceDone done) {
    if (updateList_.empty()) return;
    updateTarget_ = target;
    progressCallback_ = progress;
    doneCallback_ = done;
    downloadedBytes_ = 0;
    downloadedCount_ = 0;
    updateFailed_ = false;
    ++round_;
    // The directory may have come back since the start.
    if (!cacheDirReady_) cacheDirReady_ = _initCacheDir();
    if (!cacheDirReady_) {
        queueCompletion(-1);
        return;
    }
    for (size_t i = 0; i < updateList_.size(); ++i) {
        void* index = reinterpret_cast<void*>(static_cast<intptr_t>(i));
        if (!request(updateList_[i], engine::selector(&TMResource::_onUpdateSingleResource), index, 300,
                     TMHttpBody::Download)) {
            failUpdate();
            return;
        }
    }
}

void TMResource::_onUpdateSingleResource(TMHttpStatus status, const char* body, unsigned long length, void* userData) {
    const size_t index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    if (updateFailed_ || index >= updateList_.size() || !remoteList_) return;
    const std::string& name = updateList_[index];
    const TMData* member = remoteList_->get(name);
    if (status != TMHttpStatusSuccess || !member ||
        length != static_cast<unsigned long>(kt::resource::listedSize(member))) {
        engine::log("resource not fetched whole: %s", name.c_str());
        failUpdate();
        return;
    }
    const std::string path = getCacheFilePath(name);
    if ((!body && length > 0) || (!TMPathExists(path) && !TMPathCreate(TMGetDirectoryFromPath(path)))) {
        failUpdate();
        return;
    }
    auto copy = engine::adopt(new TMData());
    *copy = *member;
    const uint64_t job = ++nextJob_;
    pendingFiles_[job] = PendingFile{round_, name, copy, static_cast<int64_t>(length)};
    writer().hand(path, length ? std::string(body, length) : std::string(),
                  [job](bool ok) { TMResource::shared()->fileWritten(job, ok); });
}

void TMResource::fileWritten(uint64_t job, bool ok) {
    auto it = pendingFiles_.find(job);
    if (it == pendingFiles_.end()) return;
    PendingFile file = std::move(it->second);
    pendingFiles_.erase(it);
    if (!ok) {
        engine::log("resource not written: %s", file.name.c_str());
        if (file.round == round_ && !updateFailed_) failUpdate();
        return;
    }
    // On the disk as listed, whichever download it came with.
    cacheList_->set(file.name, file.member);
    if (file.round != round_ || updateFailed_) return;

    downloadedBytes_ += file.length;
    ++downloadedCount_;
    engine::RefPtr<engine::Object> target = updateTarget_;
    if (target && progressCallback_)
        engine::invokeRetained(target.get(), progressCallback_, static_cast<intptr_t>(downloadedBytes_),
                               static_cast<intptr_t>(totalBytes_));
    if (downloadedCount_ < updateList_.size()) return;
    // The version goes in only with the last file, so an interrupted update resumes.
    setCacheVersion(remoteVersion_);
    finishAfterWrites(2);
}

void TMResource::failUpdate() {
    updateFailed_ = true;
    // Only this service's requests: others waiting in the client's queue stay.
    TMHttp::shared()->cancelRequestsForTarget(this);
    finishAfterWrites(-2);
}

void TMResource::finishAfterWrites(intptr_t code) {
    const uint64_t round = round_;
    completions_[round] = Completion{std::move(updateTarget_), doneCallback_, code};
    // The files already handed come back first, so the list saved then names them.
    writer().hand(std::string(), std::string(), [round](bool) { TMResource::shared()->saveThenComplete(round); });
}

void TMResource::saveThenComplete(uint64_t round) {
    _saveUpdate();
    writer().hand(std::string(), std::string(), [round](bool) { TMResource::shared()->tellCompletion(round); });
}

void TMResource::tellCompletion(uint64_t round) {
    auto it = completions_.find(round);
    if (it == completions_.end()) return;
    Completion c = std::move(it->second);
    completions_.erase(it);
    if (c.target && c.done) engine::invokeRetained(c.target.get(), c.done, c.code);
}

void TMResource::queueCompletion(intptr_t code) {
    engine::RefPtr<engine::Object> target = std::move(updateTarget_);
    const SEL_ResourceDone done = doneCallback_;
    TMAsync::shared();
    TMAsync::RunInMainLoopOnce([target, done, code] {
        if (target && done) engine::invokeRetained(target.get(), done, code);
    });
}

void TMResource::setCacheVersion(int version) { cacheList_->set("version", TMData::createNumber(version)); }

void TMResource::_saveUpdate() {
    downloadedBytes_ = 0;
    std::string text = tm_json_dump(cacheList_);
    std::string path = getCacheFilePath(kCacheList);
    // A later login's check that changes nothing would write the same bytes again, and a
    // synced write is dear even off the frame.
    if (path == savedPath_ && text == savedText_) return;
    savedPath_ = path;
    savedText_ = text;
    writer().hand(std::move(path), std::move(text), [](bool ok) {
        if (ok) return;
        engine::log("resource cache list not saved");
        // Written again by the next save, whatever it holds.
        TMResource* r = TMResource::shared();
        r->savedPath_.clear();
        r->savedText_.clear();
    });
}

// ---- sprite sheets ------------------------------------------------------------------------------

void TMResource::useResource(const std::string& plist) {
    auto it = sheetUses_.find(plist);
    if (it == sheetUses_.end()) {
        sheetUses_.emplace(plist, TMResourceItem{1, plist});
        engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(plist);
        engine::log("add plist: %s", plist.c_str());
        return;
    }
    ++it->second.count;
    engine::log("retain plist: %s", plist.c_str());
}

void TMResource::unuseResource(const std::string& plist) {
    auto it = sheetUses_.find(plist);
    if (it == sheetUses_.end()) return;
    if (--it->second.count > 0) return;
    sheetUses_.erase(it);
    engine::SpriteFrameCache::shared()->removeSpriteFramesFromFile(plist);
    engine::log("remove plist : %s", plist.c_str());
}

int TMResource::getUseCount(const std::string& plist) const {
    auto it = sheetUses_.find(plist);
    return it == sheetUses_.end() ? 0 : it->second.count;
}
