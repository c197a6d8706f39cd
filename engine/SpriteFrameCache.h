// Sprite frames by name, filled from sprite sheets.
//
// A sheet is a property list whose "frames" dictionary gives each frame in one of the
// usual forms: "frame" "{{x,y},{w,h}}" / "offset" "{x,y}" / "rotated" / "sourceSize"
// "{w,h}"; the older x / y / width / height / offsetX / offsetY / originalWidth /
// originalHeight numbers; or textureRect / spriteOffset / textureRotated /
// spriteSourceSize (with "aliases"). Values in the file are pixels; frames are in points.
// The texture is the "metadata" "textureFileName" next to the sheet, or the sheet's
// name with ".plist" replaced by ".png".
//
// Frames are reference counted: a sprite showing a frame keeps it alive after its sheet
// has been removed from the cache. A name loaded twice keeps the later frame.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/NameHash.h"
#include "engine/PropertyList.h"
#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* shared();

    // Adds every frame of the sheet; a sheet already loaded is left as it is. False when
    // the file cannot be read or holds no frames dictionary.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // The same from a parsed sheet (tests, sheets made in code).
    bool addSpriteFramesWithContents(const PlistValue& sheet, const std::string& plist, const std::string& textureFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Removes the frames that came from this sheet.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    // Drops frames nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    // Counted use of a sheet: the first use loads it, the last give-back removes its
    // frames. Both return the count afterwards.
    int useSheet(const std::string& plist);
    int unuseSheet(const std::string& plist);
    int sheetUseCount(const std::string& plist) const;

    // Never null: the cached frame; else a frame of the picture size table's size; else
    // a 32 x 32 placeholder marked missing (logged once per name). Neither stand-in is
    // among the cached frames, so a sheet loaded later provides the real frame.
    SpriteFrame* spriteFrameByName(std::string_view name);
    // The placeholder of a name nothing provides, reported missing as `kind` ("picture",
    // "sprite frame"). Made once a name and kept apart from the cached frames: screens ask
    // for the same missing pictures on every redraw.
    SpriteFrame* placeholderFor(std::string_view name, const char* kind);
    // Null when the name is not cached.
    SpriteFrame* findSpriteFrame(std::string_view name) const;
    bool hasSpriteFrame(std::string_view name) const { return findSpriteFrame(name) != nullptr; }

    bool isSheetLoaded(const std::string& plist) const { return loadedSheets_.count(plist) > 0; }
    std::vector<std::string> framesOfSheet(const std::string& plist) const;
    size_t frameCount() const { return frames_.size(); }

    // Stand-in frames (not cached).
    static SpriteFrame* makeSizedFrame(const std::string& name, const Size& points);
    static SpriteFrame* makePlaceholderFrame(const std::string& name);

private:
    SpriteFrameCache() = default;
    void replaceFrame(const std::string& name, SpriteFrame* frame);

    struct Placeholder {
        RefPtr<SpriteFrame> frame;
        // The kinds it was reported as since the missing names were last forgotten (one or
        // two: a short list beats a set).
        uint64_t missingEpoch = 0;
        std::vector<std::string> reportedAs{};
        // The size table's version when the name was last found absent there (0: never
        // looked).
        uint64_t absentFromSizes = 0;
    };
    Placeholder& placeholderEntry(std::string_view name);
    SpriteFrame* reported(Placeholder& p, std::string_view name, const char* kind);
    std::map<std::string, SpriteFrame*, std::less<>> frames_;
    // Looked up for every missing picture a screen builds: hashed, not ordered.
    std::unordered_map<std::string, Placeholder, NameHash, std::equal_to<>> placeholders_;
    std::set<std::string> loadedSheets_;
    std::map<std::string, int> sheetUses_;
};

}  // namespace engine
