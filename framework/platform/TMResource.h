// The resource service, two jobs in one shared instance (main thread):
//
// Hot update. The login screen asks whether the resource store holds newer files than the
// device (the version file, then the file list, compared by stamp with the lists the
// application ships and the cache has downloaded); with the player's consent it downloads
// exactly the changed files into the cache directory, which the engine searches before the
// application's own files. The cache list records each file as it is written and the new
// version only after the last one, so an interrupted update resumes at the next check.
// Every file is written to a temporary name and renamed; a listed name that could leave
// the cache directory fails the check, and a body not of its listed size fails the update.
// One writer thread syncs the files and the cache list to the disk in the order they are
// handed to it, so the list never names a file not on the disk yet; a file counts as
// downloaded (and its progress is told) once it is written, the completion comes once the
// list is, and the run's exit waits for what was handed.
//
// Sprite sheets. Screens take the sheets they need and give them back; a sheet's frames
// are loaded on the first use and removed on the last give-back.
//
// Codes reach the callbacks as integers: check 1 (changes; the second value is their total
// size), 0 (nothing to do), -2 (the version file or the list was not fetched or is not
// usable); completion 2 (done and saved), -2 (a download or a write failed), -1 (the cache
// directory is unavailable). Every callback runs on a later frame, never inside the call
// that started it; targets are held until their last callback.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/TMHttp.h"

class TMData;

// One taken sprite sheet.
struct TMResourceItem {
    int count = 0;     // at least 1 while the item exists
    std::string name;  // as given by its first taker
};

using SEL_ResourceCheck = void (engine::Object::*)(intptr_t code, intptr_t totalBytes);
using SEL_ResourceProgress = void (engine::Object::*)(intptr_t downloadedBytes, intptr_t totalBytes);
using SEL_ResourceDone = void (engine::Object::*)(intptr_t code);

class TMResource : public engine::Object {
public:
    // The instance, created and initialised on first use; never destroyed.
    static TMResource* shared();

    ~TMResource() override;
    // Loads the lists; false when the cache directory is unavailable (downloads then
    // report -1, and the next one tries the directory again).
    virtual bool init();

    // The cache directory joined with the name.
    std::string getCacheFilePath(const std::string& name) const;
    const std::string& getCacheDir() const { return cacheDir_; }
    bool isCacheDirReady() const { return cacheDirReady_; }

    // The store's address, ending with "/"; the files' names are appended to it. Empty:
    // there is no store, and a check answers (0, 0) without asking anything.
    std::string baseAddress;
    // The device's resource version ("version" of the cache list, else 0).
    int getLocalVersion() const { return localVersion_; }
    int getRemoteVersion() const { return remoteVersion_; }
    // Files the last check found changed, in list order.
    const std::vector<std::string>& getUpdateList() const { return updateList_; }

    // Starts a check; the callback later gets (code, total bytes). A new check drops
    // whatever the last one or its download still had in flight.
    void checkUpdate(engine::Object* target, SEL_ResourceCheck callback);
    template <class T>
    void checkUpdate(T* target, void (T::*callback)(intptr_t, intptr_t)) {
        checkUpdate(static_cast<engine::Object*>(target), engine::selector(callback));
    }
    // Downloads what the last check found, one file after another: progress after every
    // written file, then the save, then the completion, each on its own frame. With
    // nothing to download it requests nothing and calls nothing.
    void startUpdate(engine::Object* target, SEL_ResourceProgress progress, SEL_ResourceDone done);
    template <class T>
    void startUpdate(T* target, void (T::*progress)(intptr_t, intptr_t), void (T::*done)(intptr_t)) {
        startUpdate(static_cast<engine::Object*>(target), engine::selector(progress), engine::selector(done));
    }

    // Takes one use of a sheet (".plist"); the first use loads its frames.
    void useResource(const std::string& plist);
    // Gives one use back; the last one removes the sheet's frames. A name that was never
    // taken is ignored.
    void unuseResource(const std::string& plist);
    // 0 when the sheet is not taken.
    int getUseCount(const std::string& plist) const;

    // ---- steps, named as the system names them ----------------------------------------
    // Makes the writable directory exist and puts it first in the file search paths.
    bool _initCacheDir();
    void _onCheckResourceListVersion(TMHttpStatus status, const char* body, unsigned long length, void* userData);
    void _onCheckResourceList(TMHttpStatus status, const char* body, unsigned long length, void* userData);
    void _onUpdateSingleResource(TMHttpStatus status, const char* body, unsigned long length, void* userData);
    // Hands the cache list to the writer, unless what it would write is on disk already
    // from this run or waits to be written.
    void _saveUpdate();
    // Waits until every file and list handed to the writer is on the disk.
    void waitForWrites();
    // The same, for at most `limit`; true when nothing is left to write.
    bool waitForWritesFor(std::chrono::steady_clock::duration limit);
    // Files and lists handed to the writer and not written yet; any thread, and no instance
    // is made for it.
    static size_t writesInHand();

private:
    TMResource() = default;
    bool request(const std::string& name, SEL_HttpResponse handler, void* userData, unsigned int timeout,
                 TMHttpBody body = TMHttpBody::Answer);
    void answerCheck(intptr_t code, intptr_t totalBytes);
    void failUpdate();
    void queueCompletion(intptr_t code);
    void setCacheVersion(int version);
    class Writer;
    Writer& writer();
    // A downloaded file's write came back.
    void fileWritten(uint64_t job, bool ok);
    // Saves the cache list once the files handed before are back, then completes.
    void finishAfterWrites(intptr_t code);
    void saveThenComplete(uint64_t round);
    void tellCompletion(uint64_t round);

    std::string cacheDir_;
    bool cacheDirReady_ = false;

    engine::RefPtr<TMData> internalList_;  // null when the application ships none
    engine::RefPtr<TMData> cacheList_;     // an object
    // The cache list's file and text as last written by this run; empty until then.
    std::string savedPath_;
    std::string savedText_;
    // The members of the files the last list changed; null until a list was read.
    engine::RefPtr<TMData> remoteList_;
    int64_t downloadedBytes_ = 0;
    int64_t totalBytes_ = 0;
    int localVersion_ = 0;
    int remoteVersion_ = 0;
    size_t downloadedCount_ = 0;
    std::vector<std::string> updateList_;
    bool updateFailed_ = false;
    // Files handed to the writer and not yet back, by job: what the cache list records of
    // each once it is on the disk.
    struct PendingFile {
        uint64_t round = 0;
        std::string name;
        engine::RefPtr<TMData> member;
        int64_t length = 0;
    };
    std::map<uint64_t, PendingFile> pendingFiles_;
    uint64_t nextJob_ = 0;
    // Each download counts its own files; a later one's start leaves the earlier's uncounted.
    uint64_t round_ = 0;
    std::unique_ptr<Writer> writer_;
    // Completions by round, each told once what it follows is on the disk.
    struct Completion {
        engine::RefPtr<engine::Object> target;
        SEL_ResourceDone done = nullptr;
        intptr_t code = 0;
    };
    std::map<uint64_t, Completion> completions_;

    engine::RefPtr<engine::Object> checkTarget_;
    SEL_ResourceCheck checkCallback_ = nullptr;
    engine::RefPtr<engine::Object> updateTarget_;
    SEL_ResourceProgress progressCallback_ = nullptr;
    SEL_ResourceDone doneCallback_ = nullptr;

    std::map<std::string, TMResourceItem> sheetUses_;
};
