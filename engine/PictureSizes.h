// Sizes of pictures the headless build has no file for.
//
// Layout reads the sizes of frames and images everywhere; tests and runs without the
// game's art name them here (in points). A frame or image that is neither loaded nor
// on disk takes its size from this table; only names absent here become the 32 x 32
// placeholder that is marked missing.
//
// File form (JSON): { "name.png": [width, height], ... } — entries of any other shape
// are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/NameHash.h"
#include "engine/Types.h"

namespace engine {

class PictureSizes {
public:
    static PictureSizes* shared();

    void set(const std::string& name, Size points);
    void remove(const std::string& name);
    void clear();
    std::optional<Size> find(std::string_view name) const;
    size_t count() const { return sizes_.size(); }
    // Adds the entries of a JSON file read through the file utilities; false when the
    // file cannot be read or is not an object.
    bool loadFile(const std::string& path);

    // The placeholder size of a picture that cannot be found.
    static constexpr float kPlaceholderSide = 32.f;

    // Logs a missing picture once per kind and name; true the first time.
    bool reportMissing(const char* kind, const std::string& name);
    const std::set<std::string>& missingNames() const { return missing_; }
    void forgetMissing() {
        missing_.clear();
        reported_.clear();
        ++missingEpoch_;
    }
    // Changes each time the missing names are forgotten.
    uint64_t missingEpoch() const { return missingEpoch_; }
    // Changes each time an entry is set or removed.
    uint64_t version() const { return version_; }

private:
    PictureSizes() = default;
    // Asked for every picture a screen builds: hashed, not ordered.
    std::unordered_map<std::string, Size, NameHash, std::equal_to<>> sizes_;
    // Names reported, by kind.
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> reported_;
    std::set<std::string> missing_;
    uint64_t missingEpoch_ = 1;
    uint64_t version_ = 1;
};

}  // namespace engine
