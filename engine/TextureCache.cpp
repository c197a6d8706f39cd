#include "engine/TextureCache.h"

#include <cstdio>
#include <optional>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PictureSizes.h"

namespace engine {

namespace {

// Pixels of a side given in points: rounded, and no larger than a PNG side may be, so a
// size from a table never overflows the pixel count.
unsigned pixelsOf(float points, float scale) {
    // Working in double keeps large products exact enough for the limit test below. For example,
    // 10.25 points at scale 2 give 20.5 + 0.5 = 21 pixels.
    const double pixels = static_cast<double>(points) * scale + 0.5;
    // Written as a negated test so that NaN also ends here; converting NaN or a negative number of
    // this kind to unsigned would be undefined.
    if (!(pixels >= 0)) return 0;
    return pixels >= 2147483647.0 ? 2147483647u : static_cast<unsigned>(pixels);
}

// Sweeps the cache when it is freed (the director frees it at the next frame's start); a
// moved-from one does nothing.
class SweepWhenFreed {
public:
    SweepWhenFreed() = default;
    // Disarms the source, so however often the object is moved on its way into the director's
    // queue, one destructor does the sweep.
    SweepWhenFreed(SweepWhenFreed&& other) noexcept : armed_(other.armed_) { other.armed_ = false; }
    SweepWhenFreed(const SweepWhenFreed&) = delete;
    SweepWhenFreed& operator=(const SweepWhenFreed&) = delete;
    SweepWhenFreed& operator=(SweepWhenFreed&&) = delete;
    ~SweepWhenFreed() {
        if (armed_) TextureCache::shared()->removeUnusedTextures();
    }

private:
    bool armed_ = true;
};

}  // namespace

// ---- Texture2D --------------------------------------------------------------------------------
Texture2D* Texture2D::createWithPixelSize(unsigned w, unsigned h) {
    auto* t = new Texture2D();
    t->source_ = Source::Data;
    t->setPixelSize(w, h, Director::shared()->getContentScaleFactor());
    // The creation reference goes to the autorelease mechanism, so a caller that wants to keep the
    // texture has to retain it.
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createStandIn(const std::string& name, const Size& points, Source source) {
    auto* t = new Texture2D();
    t->name_ = name;
    t->source_ = source;
    const float k = Director::shared()->getContentScaleFactor();
    t->pixelsWide_ = pixelsOf(points.width, k);
    t->pixelsHigh_ = pixelsOf(points.height, k);
    // Points are stored as given, not worked back from the rounded pixels, so a fractional size
    // stays exact.
    t->pointSize_ = points;
    t->autorelease();
    return t;
}

void Texture2D::setPixelSize(unsigned w, unsigned h, float scale) {
    pixelsWide_ = w;
    pixelsHigh_ = h;
    // Zero, negative and NaN scales all fail this test and count as 1, which keeps the divisions
    // below defined.
    if (!(scale > 0)) scale = 1;
    pointSize_ = Size(float(w) / scale, float(h) / scale);
}

void Texture2D::setAntiAliasTexParameters() { params_.minFilter = params_.magFilter = TextureFilter::Linear; }

void Texture2D::setAliasTexParameters() { params_.minFilter = params_.magFilter = TextureFilter::Nearest; }

bool Texture2D::readPngSize(std::string_view b, unsigned& width, unsigned& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the 8-byte signature, the chunk length and type (4 each), then width and
    // height (4 each).
    if (b.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(b[static_cast<size_t>(i)]) != kSignature[i]) return false;
    if (b.substr(12, 4) != "IHDR") return false;
    // Big-endian read. The casts to unsigned char stop bytes from 0x80 up being sign-extended: 00
    // 00 02 80 gives 640.
    auto be32 = [&](size_t at) {
        return (unsigned(static_cast<unsigned char>(b[at])) << 24) |
               (unsigned(static_cast<unsigned char>(b[at + 1])) << 16) |
               (unsigned(static_cast<unsigned char>(b[at + 2])) << 8) | unsigned(static_cast<unsigned char>(b[at + 3]));
    };
    unsigned w = be32(16), h = be32(20);
    // The format allows 1 .. 2^31-1 in each direction.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
    // The outputs are written only after all checks pass, so a failed call leaves the caller's
    // values alone.
    width = w;
    height = h;
    return true;
}

namespace {

bool readHeader(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[24];
    // A file shorter than 24 bytes still counts as read; readPngSize() then rejects it by its
    // length.
    size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    out.assign(buf, n);
    return true;
}

float contentScale() { return Director::shared()->getContentScaleFactor(); }

}  // namespace

// ---- TextureCache -----------------------------------------------------------------------------
TextureCache* TextureCache::shared() {
    static TextureCache* c = new TextureCache();
    return c;
}

std::string TextureCache::keyFor(const std::string& file, bool* onDisk, std::string* path) const {
    // One lookup: a name that exists resolves to a regular file, never a directory.
    std::optional<std::string> full = FileUtils::shared()->existingPathFor(file);
    if (onDisk) *onDisk = full.has_value();
    // This copy has to come before the return below, which moves the string out of full.
    if (path) *path = full ? *full : std::string();
    // The "?" keeps names without a file apart from real paths: "a.png" becomes "?a.png". If the
    // file turns up later, the name gets a different key and so a new texture.
    return full ? std::move(*full) : "?" + file;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    bool onDisk = false;
    std::string path;
    const std::string key = keyFor(file, &onDisk, &path);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        Slot& slot = it->second;
        if (!standInOutOfDate(file, slot)) return slot.texture;
        // The size table changed this name's entry since the stand-in was made: users that
        // hold the old texture keep it, the next ask gets the size the table gives now.
        Texture2D* old = slot.texture;
        slot = makeTexture(file, onDisk, path);
        // Released only after the slot holds the new texture, so the map never points at a freed
        // one.
        old->release();
        return slot.texture;
    }
    Slot slot = makeTexture(file, onDisk, path);
    textures_.emplace(key, slot);  // the cache's reference
    return slot.texture;
}

// The texture is not autoreleased here: its creation reference passes to the slot and becomes the
// cache's own.
TextureCache::Slot TextureCache::makeTexture(const std::string& file, bool onDisk, const std::string& path) {
    auto* t = new Texture2D();
    t->name_ = file;
    t->path_ = path;
    auto* sizes = PictureSizes::shared();
    // Taken before the lookup, so a later change to the table shows up as a different version and
    // leads to a recheck.
    const uint64_t version = sizes->version();
    unsigned w = 0, h = 0;
    std::string header;
    if (onDisk && readHeader(path, header) && Texture2D::readPngSize(header, w, h)) {
        t->source_ = Texture2D::Source::File;
        t->setPixelSize(w, h, contentScale());
    } else {
        if (onDisk) log("image %s: no PNG header, size unknown", file.c_str());
        // Also reached when the file exists but its header cannot be used; the table entry then
        // supplies the size.
        if (auto s = sizes->find(file)) {
            t->source_ = Texture2D::Source::SizeTable;
            const float k = contentScale();
            t->pixelsWide_ = pixelsOf(s->width, k);
            t->pixelsHigh_ = pixelsOf(s->height, k);
            t->pointSize_ = *s;
        } else {
            t->source_ = Texture2D::Source::Placeholder;
            const float side = PictureSizes::kPlaceholderSide;
            const float k = contentScale();
            t->pixelsWide_ = t->pixelsHigh_ = pixelsOf(side, k);
            t->pointSize_ = Size(side, side);
            sizes->reportMissing("image", file);
        }
    }
    return Slot{t, version};
}

bool TextureCache::standInOutOfDate(const std::string& file, Slot& slot) {
    Texture2D* t = slot.texture;
    if (t->source_ != Texture2D::Source::SizeTable && t->source_ != Texture2D::Source::Placeholder) return false;
    auto* sizes = PictureSizes::shared();
    if (slot.sizesVersion == sizes->version()) return false;
    // Any entry's change moves the version: only this name's entry decides.
    const std::optional<Size> entry = sizes->find(file);
    const bool same = entry ? t->source_ == Texture2D::Source::SizeTable && t->pointSize_ == *entry
                            : t->source_ == Texture2D::Source::Placeholder;
    if (!same) return true;
    // Another name's entry changed. Noting the version lets the next ask stop at the comparison
    // above.
    slot.sizesVersion = sizes->version();
    return false;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const {
    auto it = textures_.find(keyFor(file, nullptr, nullptr));
    return it == textures_.end() ? nullptr : it->second.texture;
}

bool TextureCache::canProvide(const std::string& file) const {
    bool onDisk = false;
    keyFor(file, &onDisk, nullptr);
    return onDisk || PictureSizes::shared()->find(file).has_value();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.texture == texture) {
            // The pointer is saved because erase() invalidates the iterator, and released last,
            // when the map no longer refers to it. A texture that is not cached changes nothing.
            Texture2D* t = it->second.texture;
            textures_.erase(it);
            t->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& file) {
    auto it = textures_.find(keyFor(file, nullptr, nullptr));
    if (it == textures_.end()) return;
    Texture2D* t = it->second.texture;
    textures_.erase(it);
    t->release();
}

void TextureCache::removeUnusedTexturesNextFrame() {
    // The flag is cleared by removeUnusedTextures(), so requests made before the sweep add nothing
    // to the queue.
    if (sweepAsked_) return;
    sweepAsked_ = true;
    Director::shared()->releaseNextFrame(SweepWhenFreed());
}

void TextureCache::removeUnusedTextures() {
    sweepAsked_ = false;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A single reference means the cache's own is the last, so the release below frees the
        // texture.
        if (it->second.texture->isSingleReference()) {
            Texture2D* t = it->second.texture;
            it = textures_.erase(it);
            t->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // The map is emptied before the first release, so a lookup made during the releases finds no
    // texture that is going away.
    auto all = std::move(textures_);
    textures_.clear();
    for (auto& [key, slot] : all) slot.texture->release();
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, slot] : textures_) {
        Texture2D* t = slot.texture;
        ++t->reloads_;
        if (t->source_ != Texture2D::Source::File) continue;
        std::string header;
        unsigned w = 0, h = 0;
        // The texture is updated in place, so its holders see the new size, worked out with the
        // current content scale.
        if (readHeader(t->path_, header) && Texture2D::readPngSize(header, w, h)) t->setPixelSize(w, h, contentScale());
        else log("reload image %s: cannot read it again, keeping its size", t->name_.c_str());
    }
}

std::vector<std::string> TextureCache::keys() const {
    std::vector<std::string> out;
    for (auto& [key, slot] : textures_) out.push_back(key);
    return out;
}

}  // namespace engine
