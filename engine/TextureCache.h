// Textures by file name. A file found through the file utilities is keyed by its full
// path, so a newer copy in the cache directory is a different texture; a name that has no
// file is keyed by the name itself.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* shared();

    // Never null: the file's texture; without a file, a texture sized from the picture
    // size table; without either, the 32 x 32 placeholder marked missing (logged once).
    // A stand-in follows later changes to its name's size-table entry.
    Texture2D* addImage(const std::string& file);
    // The cached texture for the name, or null.
    Texture2D* textureForKey(const std::string& file) const;
    // True when the name is an image file on disk or has an entry in the size table.
    bool canProvide(const std::string& file) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& file);
    // Drops every texture nothing but the cache holds.
    void removeUnusedTextures();
    // The same once, at the start of the next frame, however often it is asked before: a
    // screen's tear-down lets many layers go at once, and one walk over the cache serves them.
    void removeUnusedTexturesNextFrame();
    void removeAllTextures();
    // After a GL context loss: every texture is read again (sizes from the files).
    void reloadAllTextures();

    size_t textureCount() const { return textures_.size(); }
    std::vector<std::string> keys() const;

private:
    // A texture and, for one made without a file, the size table's version it was checked
    // against last: a size given or taken after it was made replaces it on the next ask.
    struct Slot {
        Texture2D* texture = nullptr;  // the cache's reference
        uint64_t sizesVersion = 0;
    };

    TextureCache() = default;
    std::string keyFor(const std::string& file, bool* onDisk, std::string* path) const;
    static Slot makeTexture(const std::string& file, bool onDisk, const std::string& path);
    static bool standInOutOfDate(const std::string& file, Slot& slot);

    std::map<std::string, Slot> textures_;
    bool sweepAsked_ = false;
};

}  // namespace engine
