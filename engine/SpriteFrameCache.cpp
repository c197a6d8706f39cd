#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/PictureSizes.h"
#include "engine/TextureCache.h"

namespace engine {

// ---- SpriteFrame ------------------------------------------------------------------------------
SpriteFrame::~SpriteFrame() = default;

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2(), rect.size);
}

// The frame comes back autoreleased, so a caller that keeps it must retain it. The missing flag is
// taken from the texture here; callers that know better set it afterwards.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* f = new SpriteFrame();
    f->setTexture(texture);
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    if (texture) f->missing_ = texture->isMissing();
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::createWithImage(const std::string& file) {
    Texture2D* t = TextureCache::shared()->addImage(file);
    const Size s = t->getContentSize();
    SpriteFrame* f = create(t, Rect(0, 0, s.width, s.height));
    f->name_ = file;
    return f;
}

void SpriteFrame::setTexture(Texture2D* t) { texture_ = t; }

// Undoes the division by the scale factor made when a sheet is loaded: at scale 2 a picture 64
// pixels wide is a rectangle of 32 points and comes out as 64 again.
Rect SpriteFrame::getRectInPixels() const {
    const float k = Director::shared()->getContentScaleFactor();
    return {rect_.origin.x * k, rect_.origin.y * k, rect_.size.width * k, rect_.size.height * k};
}

SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* f = create(texture_, rect_, rotated_, offset_, originalSize_);
    f->name_ = name_;
    f->sheet_ = sheet_;
    // Copied after create(), which has just derived the flag from the texture: a sheet's frame is
    // marked present even when its texture is missing.
    f->missing_ = missing_;
    return f;
}

// ---- SpriteFrameCache -------------------------------------------------------------------------
SpriteFrameCache* SpriteFrameCache::shared() {
    static SpriteFrameCache* c = new SpriteFrameCache();
    return c;
}

namespace {

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// "ui/a.plist" gives "ui/a.png"; a name without the ending just gets ".png" added, so "ui/a" gives
// the same.
std::string defaultTextureFor(const std::string& plist) {
    const std::string ext = ".plist";
    if (plist.size() > ext.size() && plist.compare(plist.size() - ext.size(), ext.size(), ext) == 0)
        return plist.substr(0, plist.size() - ext.size()) + ".png";
    return plist + ".png";
}

bool sane(float v) { return std::isfinite(v) && std::fabs(v) < 1e7f; }
bool saneSize(const Size& s) { return sane(s.width) && sane(s.height) && s.width >= 0 && s.height >= 0; }

struct ParsedFrame {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    std::vector<std::string> aliases;
};

// Reads one entry of the frames dictionary; false when it has no usable rectangle.
bool readFrame(const PlistValue& d, int format, ParsedFrame& out) {
    if (!d.isDict()) return false;
    // Without a stated format each entry is judged by its own keys. A stated one is taken at its
    // word: 0 reads the plain numbers, 3 the textureRect keys, and every other value the frame
    // keys.
    if (format < 0) {
        if (d.has("textureRect")) format = 3;
        else if (d.has("frame")) format = 2;
        else if (d.has("x")) format = 0;
        else return false;
    }
    if (format == 0) {
        out.rect =
            Rect(d.get("x").asFloat(), d.get("y").asFloat(), d.get("width").asFloat(), d.get("height").asFloat());
        out.offset = Vec2(d.get("offsetX").asFloat(), d.get("offsetY").asFloat());
        // Some exporters wrote negative original sizes.
        out.original = Size(std::fabs(d.get("originalWidth").asFloat(out.rect.size.width)),
                            std::fabs(d.get("originalHeight").asFloat(out.rect.size.height)));
    } else if (format == 3) {
        if (!parsePlistRect(d.get("textureRect").asString(), out.rect)) return false;
        parsePlistPoint(d.get("spriteOffset").asString(), out.offset);
        // The rectangle's own size is the default for an untrimmed picture. The results of the
        // point and size parses are ignored, so only an unreadable rectangle rejects the entry at
        // this stage.
        out.original = out.rect.size;
        parsePlistSize(d.get("spriteSourceSize").asString(), out.original);
        out.rotated = d.get("textureRotated").asBool();
        for (const auto& a : d.get("aliases").items())
            if (a.isString() && !a.asString().empty()) out.aliases.push_back(a.asString());
    } else {
        if (!parsePlistRect(d.get("frame").asString(), out.rect)) return false;
        parsePlistPoint(d.get("offset").asString(), out.offset);
        out.original = out.rect.size;
        parsePlistSize(d.get("sourceSize").asString(), out.original);
        out.rotated = d.get("rotated").asBool();
    }
    return sane(out.rect.origin.x) && sane(out.rect.origin.y) && saneSize(out.rect.size) && saneSize(out.original) &&
           sane(out.offset.x) && sane(out.offset.y);
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSheetLoaded(plist)) return true;
    std::string error;
    auto sheet = PropertyList::load(plist, &error);
    if (!sheet) {
        log("sprite sheet %s: %s", plist.c_str(), error.c_str());
        return false;
    }
    std::string texture;
    const PlistValue& meta = sheet->get("metadata");
    std::string named = meta.get("textureFileName").asString();
    if (named.empty()) named = meta.get("realTextureFileName").asString();
    // A bare name is looked for beside the sheet, a name with a slash is used unchanged: for
    // "ui/a.plist", "b.png" becomes "ui/b.png" while "hd/b.png" stays as it is.
    if (!named.empty()) texture = named.find('/') == std::string::npos ? directoryOf(plist) + named : named;
    else texture = defaultTextureFor(plist);
    return addSpriteFramesWithContents(*sheet, plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (isSheetLoaded(plist)) return true;
    std::string error;
    auto sheet = PropertyList::load(plist, &error);
    if (!sheet) {
        log("sprite sheet %s: %s", plist.c_str(), error.c_str());
        return false;
    }
    return addSpriteFramesWithContents(*sheet, plist, textureFile);
}

// Does not ask whether the sheet is loaded, so a repeated call builds its frames anew and replaces
// the cached ones.
bool SpriteFrameCache::addSpriteFramesWithContents(const PlistValue& sheet, const std::string& plist,
                                                   const std::string& textureFile) {
    const PlistValue& frames = sheet.get("frames");
    if (!frames.isDict()) {
        log("sprite sheet %s: no frames dictionary", plist.c_str());
        return false;
    }
    const int format = sheet.get("metadata").has("format") ? sheet.get("metadata").get("format").asInt(-1) : -1;
    Texture2D* texture = TextureCache::shared()->addImage(textureFile);
    // A scale of zero or less counts as 1, which keeps the divisions below finite.
    const float k = Director::shared()->getContentScaleFactor() > 0 ? Director::shared()->getContentScaleFactor() : 1.f;
    for (const auto& [name, entry] : frames.entries()) {
        ParsedFrame p;
        if (name.empty() || !readFrame(entry, format, p)) {
            log("sprite sheet %s: frame %s unreadable, skipped", plist.c_str(), name.c_str());
            continue;
        }
        // At scale 2 a picture of 100 by 60 pixels becomes 50 by 30 points. Offset and original
        // size are divided likewise, so the trimming stays in proportion.
        const Rect rect(p.rect.origin.x / k, p.rect.origin.y / k, p.rect.size.width / k, p.rect.size.height / k);
        SpriteFrame* f = SpriteFrame::create(texture, rect, p.rotated, p.offset * (1.f / k),
                                             Size(p.original.width / k, p.original.height / k));
        // The frame itself is there even when the sheet's image is not.
        f->setMissing(false);
        f->setName(name);
        f->setSheet(plist);
        replaceFrame(name, f);
        // An alias is a further key for the same frame object, with a retain of its own. getName()
        // still gives the main name.
        for (const auto& alias : p.aliases) replaceFrame(alias, f);
    }
    // Recorded even if some entries were skipped. A sheet without a frames dictionary has returned
    // before this and may be tried again.
    loadedSheets_.insert(plist);
    return true;
}

void SpriteFrameCache::replaceFrame(const std::string& name, SpriteFrame* frame) {
    // Retaining before the release below matters when the same frame is stored again under its
    // name: the other order could destroy it while it is being stored.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        SpriteFrame* old = it->second;
        it->second = frame;
        old->release();
    } else {
        frames_[name] = frame;
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    if (frame->getName().empty()) frame->setName(name);
    replaceFrame(name, frame);
}

// Goes by the sheet noted in each frame, not by name, so a name since taken over by another sheet
// stays cached. The releases come last because plist may refer to the string inside one of these
// frames.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::vector<SpriteFrame*> gone;
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second->getSheet() == plist) {
            gone.push_back(it->second);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    loadedSheets_.erase(plist);
    for (SpriteFrame* f : gone) f->release();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    SpriteFrame* f = it->second;
    frames_.erase(it);
    f->release();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<SpriteFrame*> gone;
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second->isSingleReference()) {
            gone.push_back(it->second);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    for (SpriteFrame* f : gone) f->release();
}

void SpriteFrameCache::removeSpriteFrames() {
    // The map is emptied before anything is released, so whatever a frame's destruction sets off
    // finds an empty cache. The clear() is there because the contents of a moved-from map are
    // unspecified.
    auto all = std::move(frames_);
    frames_.clear();
    placeholders_.clear();
    loadedSheets_.clear();
    for (auto& [name, f] : all) f->release();
}

// The count rises whether or not the load succeeds, so each call is to be matched by one
// unuseSheet. Two calls return 1 and 2 with a single load; two give-backs return 1 and 0, the
// second removing the frames.
int SpriteFrameCache::useSheet(const std::string& plist) {
    int& n = sheetUses_[plist];
    if (n == 0) addSpriteFramesWithFile(plist);
    return ++n;
}

int SpriteFrameCache::unuseSheet(const std::string& plist) {
    auto it = sheetUses_.find(plist);
    if (it == sheetUses_.end() || it->second <= 0) return 0;
    const int left = --it->second;
    if (left == 0) {
        sheetUses_.erase(it);
        removeSpriteFramesFromFile(plist);
    }
    return left;
}

int SpriteFrameCache::sheetUseCount(const std::string& plist) const {
    auto it = sheetUses_.find(plist);
    return it == sheetUses_.end() ? 0 : it->second;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(std::string_view name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

SpriteFrame* SpriteFrameCache::makeSizedFrame(const std::string& name, const Size& points) {
    Texture2D* t = Texture2D::createStandIn("", points, Texture2D::Source::SizeTable);
    SpriteFrame* f = SpriteFrame::create(t, Rect(0, 0, points.width, points.height));
    f->setName(name);
    return f;
}

SpriteFrame* SpriteFrameCache::makePlaceholderFrame(const std::string& name) {
    const float side = PictureSizes::kPlaceholderSide;
    // Every placeholder is the same blank square, so one texture serves them all; one a name
    // kept a texture alive for each missing picture a run ever asked for.
    static Texture2D* blank = nullptr;
    static float blankScale = 0;
    const float scale = Director::shared()->getContentScaleFactor();
    if (!blank || blankScale != scale) {
        // Gives up only this function's reference; placeholder frames made earlier hold the old
        // texture themselves.
        if (blank) blank->release();
        blank = Texture2D::createStandIn("", Size(side, side), Texture2D::Source::Placeholder);
        blank->retain();
        blankScale = scale;
    }
    SpriteFrame* f = SpriteFrame::create(blank, Rect(0, 0, side, side));
    f->setName(name);
    f->setMissing(true);
    return f;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(std::string_view name) {
    if (SpriteFrame* f = findSpriteFrame(name)) return f;
    auto* sizes = PictureSizes::shared();
    // A name found missing before, with the size table unchanged since, is missing still:
    // one lookup where there were two.
    auto known = placeholders_.find(name);
    if (known != placeholders_.end() && known->second.absentFromSizes == sizes->version())
        return reported(known->second, name, "sprite frame");
    if (auto s = sizes->find(name)) return makeSizedFrame(std::string(name), *s);
    // Reusing the iterator is sound because nothing has been inserted since the lookup. Noting the
    // version lets later calls skip the size table until it changes.
    Placeholder& p = known != placeholders_.end() ? known->second : placeholderEntry(name);
    p.absentFromSizes = sizes->version();
    return reported(p, name, "sprite frame");
}

// Looks neither in the cached frames nor in the size table; a caller that wants those has to try
// them first.
SpriteFrame* SpriteFrameCache::placeholderFor(std::string_view name, const char* kind) {
    return reported(placeholderEntry(name), name, kind);
}

SpriteFrameCache::Placeholder& SpriteFrameCache::placeholderEntry(std::string_view name) {
    auto it = placeholders_.find(name);
    if (it == placeholders_.end()) {
        std::string owned(name);
        SpriteFrame* frame = makePlaceholderFrame(owned);
        it = placeholders_.emplace(std::move(owned), Placeholder{frame}).first;
    }
    return it->second;
}

// Each kind is reported once for a name until missingEpoch() changes: asking twice as "picture"
// and once as "sprite frame" makes two reports. The entry keeps its reference to the returned
// frame.
SpriteFrame* SpriteFrameCache::reported(Placeholder& p, std::string_view name, const char* kind) {
    auto* sizes = PictureSizes::shared();
    if (p.missingEpoch != sizes->missingEpoch()) {
        p.missingEpoch = sizes->missingEpoch();
        p.reportedAs.clear();
    }
    const std::string_view k(kind ? kind : "");
    if (std::find(p.reportedAs.begin(), p.reportedAs.end(), k) == p.reportedAs.end()) {
        sizes->reportMissing(kind, std::string(name));
        p.reportedAs.emplace_back(k);
    }
    return p.frame.get();
}

std::vector<std::string> SpriteFrameCache::framesOfSheet(const std::string& plist) const {
    std::vector<std::string> out;
    for (auto& [name, f] : frames_)
        if (f->getSheet() == plist) out.push_back(name);
    return out;
}

}  // namespace engine
