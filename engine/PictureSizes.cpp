#include "engine/PictureSizes.h"

#include <json/json.h>

#include <cmath>

#include "engine/FileUtils.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

namespace engine {

PictureSizes* PictureSizes::shared() {
    static PictureSizes* s = new PictureSizes();
    return s;
}

void PictureSizes::set(const std::string& name, Size points) {
    if (!(points.width >= 0) || !(points.height >= 0) || !std::isfinite(points.width) || !std::isfinite(points.height))
        return;
    sizes_[name] = points;
}

void PictureSizes::remove(const std::string& name) { sizes_.erase(name); }
void PictureSizes::clear() { sizes_.clear(); }

std::optional<Size> PictureSizes::find(const std::string& name) const {
    auto it = sizes_.find(name);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
}

bool PictureSizes::loadFile(const std::string& path) {
    auto bytes = FileUtils::shared()->getFileData(path);
    if (!bytes) return false;
    Json::Value root;
    if (!parseJson(*bytes, root) || !root.isObject()) {
        log("picture sizes %s: not a JSON object", path.c_str());
        return false;
    }
    for (const auto& name : root.getMemberNames()) {
        const Json::Value& v = root[name];
        if (!v.isArray() || v.size() != 2 || !v[0].isNumeric() || !v[1].isNumeric()) continue;
        set(name, Size(v[0].asFloat(), v[1].asFloat()));
    }
    return true;
}

bool PictureSizes::reportMissing(const char* kind, const std::string& name) {
    missing_.insert(name);
    if (!reported_.insert(std::string(kind) + ":" + name).second) return false;
    log("missing %s: %s", kind, name.c_str());
    return true;
}

}  // namespace engine
