/*
 * Keeps a table of picture sizes by name and remembers which missing pictures were already logged.
 * loadFile filters JSON entries and passes them through set, so both ways in share its checks and
 * raise version_. reportMissing works on separate records, which clearing the sizes does not
 * touch.
 */
#include "engine/PictureSizes.h"

#include <json/json.h>

#include <cmath>
#include <limits>

#include "engine/FileUtils.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

namespace engine {

PictureSizes* PictureSizes::shared() {
    // Allocated once and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static PictureSizes* s = new PictureSizes();
    return s;
}

void PictureSizes::set(const std::string& name, Size points) {
    // The negated comparisons reject NaN as well as negative sides. Zero is accepted, and a
    // rejected size leaves any earlier entry in place.
    if (!(points.width >= 0) || !(points.height >= 0) || !std::isfinite(points.width) || !std::isfinite(points.height))
        return;
    sizes_[name] = points;
    ++version_;
}

void PictureSizes::remove(const std::string& name) {
    sizes_.erase(name);
    // Raised even when the name was not in the table.
    ++version_;
}
void PictureSizes::clear() {
    sizes_.clear();
    ++version_;
}

std::optional<Size> PictureSizes::find(std::string_view name) const {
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
        // A side no float holds is no size (jsoncpp's asFloat would not say so).
        const double width = v[0].asDouble(), height = v[1].asDouble();
        const double most = std::numeric_limits<float>::max();
        // Compared as doubles before narrowing: 1e39 exceeds the largest float, about 3.4e38, and
        // is skipped. Negative sides pass here and are refused by set.
        if (!(std::fabs(width) <= most && std::fabs(height) <= most)) continue;
        set(name, Size(static_cast<float>(width), static_cast<float>(height)));
    }
    // True even if every entry was skipped; entries already in the table stay unless the file
    // names them again.
    return true;
}

bool PictureSizes::reportMissing(const char* kind, const std::string& name) {
    // Layout asks again for the same missing name every time it runs: a name reported
    // before is found without building anything.
    const char* k = kind ? kind : "";
    auto byKind = reported_.find(std::string_view(k));
    if (byKind != reported_.end() && byKind->second.count(name)) return false;
    // This set is not split by kind: a name missing under two kinds is logged twice but listed
    // once.
    missing_.insert(name);
    if (byKind == reported_.end()) byKind = reported_.emplace(k, std::set<std::string, std::less<>>()).first;
    byKind->second.insert(name);
    log("missing %s: %s", k, name.c_str());
    return true;
}

}  // namespace engine
