#include "framework/platform/TMResource.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "framework/TMData.h"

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
    sheetUses_.clear();
    cacheDirReady_ = _initCacheDir();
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
