// The resource service: the cache directory that the engine searches before the
// application's own files, and counted use of sprite sheets (a sheet's frames are loaded
// on the first use and removed on the last give-back). One shared instance, main thread.
#pragma once

#include <map>
#include <string>

#include "engine/Object.h"

// One taken sprite sheet.
struct TMResourceItem {
    int count = 0;     // at least 1 while the item exists
    std::string name;  // as given by its first taker
};

class TMResource : public engine::Object {
public:
    // The instance, created and initialised on first use; never destroyed.
    static TMResource* shared();

    ~TMResource() override;
    // False when the cache directory is unavailable.
    virtual bool init();

    // The cache directory joined with the name.
    std::string getCacheFilePath(const std::string& name) const;
    const std::string& getCacheDir() const { return cacheDir_; }
    // False when init could not make the cache directory.
    bool isCacheDirReady() const { return cacheDirReady_; }

    // Takes one use of a sheet (".plist"); the first use loads its frames.
    void useResource(const std::string& plist);
    // Gives one use back; the last one removes the sheet's frames. A name that was never
    // taken is ignored.
    void unuseResource(const std::string& plist);
    // 0 when the sheet is not taken.
    int getUseCount(const std::string& plist) const;

    // Makes the writable directory exist and puts it first in the file search paths.
    bool _initCacheDir();

private:
    TMResource() = default;

    std::string cacheDir_;
    bool cacheDirReady_ = false;
    std::map<std::string, TMResourceItem> sheetUses_;
};
