/*
 * Reads text bitmap fonts and works out the lines and sizes of two kinds of label. LabelBMFont
 * takes its font from a process-wide cache keyed by file name and breaks text by that font's
 * advances, or by a fallback metric when there is no font; LabelAtlas multiplies its byte count by
 * a fixed cell size. Setters that affect layout store their value and then call relayout, which
 * sets the content size again. Font and cell measures are in pixels and are divided by
 * contentScale on their way to node sizes.
 */
#include "engine/LabelBMFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextMetrics.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

float contentScale() {
    // Callers divide by this, so a zero or negative factor is replaced by 1.
    const float k = Director::shared()->getContentScaleFactor();
    return k > 0 ? k : 1.f;
}

// "key=value key2="quoted value"" -> pairs.
std::map<std::string, std::string> readPairs(const std::string& line) {
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        // A word without "=" is dropped: "bold size=20" yields only size.
        if (i >= line.size() || line[i] != '=') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            continue;
        }
        std::string key = line.substr(keyStart, i - keyStart);
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line as its value.
            if (end == std::string::npos) end = line.size();
            value = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(start, i - start);
        }
        // When a key repeats on one line, the last value wins.
        out[key] = value;
    }
    return out;
}

float number(const std::map<std::string, std::string>& m, const char* key, float def = 0) {
    auto it = m.find(key);
    if (it == m.end()) return def;
    char* end = nullptr;
    double d = std::strtod(it->second.c_str(), &end);
    // Falls back to def when no number starts the value, or when it is infinite, not a number or
    // beyond a million in magnitude. Text after the number is ignored, so "12px" reads as 12.
    if (end == it->second.c_str() || !std::isfinite(d) || std::fabs(d) > 1e6) return def;
    return static_cast<float>(d);
}

// Lives for the process, as the other caches do.
std::map<std::string, BMFontConfiguration*>& fontCache() {
    static auto* c = new std::map<std::string, BMFontConfiguration*>();
    return *c;
}

}  // namespace

// ---- BMFontConfiguration ----------------------------------------------------------------------
BMFontConfiguration* BMFontConfiguration::parse(const std::string& text) {
    // The caller receives the reference made here; configurationFor leaves it with the cache until
    // purgeCache releases it.
    auto* cfg = new BMFontConfiguration();
    bool sawCommon = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t sp = line.find_first_of(" \t");
        // On a line without blanks sp is npos, so the whole line becomes the tag and readPairs
        // gets an empty string.
        const std::string tag = line.substr(0, sp);
        const auto pairs = readPairs(sp == std::string::npos ? std::string() : line.substr(sp + 1));
        if (tag == "info") {
            // A negative size is kept as its magnitude: -32 gives 32.
            cfg->fontSize_ = std::fabs(number(pairs, "size"));
        } else if (tag == "common") {
            sawCommon = true;
            cfg->lineHeight_ = std::max(0.f, number(pairs, "lineHeight"));
            cfg->base_ = number(pairs, "base");
        } else if (tag == "page") {
            auto it = pairs.find("file");
            // Only the first page's file name is kept.
            if (it != pairs.end() && cfg->atlasName_.empty()) cfg->atlasName_ = it->second;
        } else if (tag == "char") {
            const float id = number(pairs, "id", -1);
            // A missing or unreadable id becomes -1 and the line is skipped. The upper bound is
            // the last Unicode code point and keeps the cast below in range.
            if (id < 0 || id > 0x10FFFF) continue;
            Glyph g;
            g.xAdvance = number(pairs, "xadvance");
            g.xOffset = number(pairs, "xoffset");
            g.yOffset = number(pairs, "yoffset");
            g.width = number(pairs, "width");
            g.height = number(pairs, "height");
            cfg->glyphs_[static_cast<char32_t>(id)] = g;
        } else if (tag == "kerning") {
            const float a = number(pairs, "first", -1), b = number(pairs, "second", -1);
            if (a < 0 || b < 0 || a > 0x10FFFF || b > 0x10FFFF) continue;
            cfg->kerning_[{static_cast<char32_t>(a), static_cast<char32_t>(b)}] = number(pairs, "amount");
        }
    }
    // The "common" line is what marks the text as a font; without it everything gathered so far is
    // thrown away.
    if (!sawCommon) {
        cfg->release();
        return nullptr;
    }
    return cfg;
}

BMFontConfiguration* BMFontConfiguration::configurationFor(const std::string& fntFile) {
    auto& cache = fontCache();
    auto it = cache.find(fntFile);
    // A stored null is returned as well, so a file that failed is not read again until purgeCache
    // empties the map.
    if (it != cache.end()) return it->second;
    BMFontConfiguration* cfg = nullptr;
    if (auto bytes = FileUtils::shared()->getFileData(fntFile)) cfg = parse(*bytes);
    if (!cfg && !fntFile.empty())
        log("bitmap font %s: cannot be read, measuring with the default metric", fntFile.c_str());
    cache[fntFile] = cfg;  // a failure is remembered too, so it is reported once
    return cfg;
}

void BMFontConfiguration::purgeCache() {
    // The map is emptied before anything is released, so it never holds a pointer to a
    // configuration already let go. Labels keep their own reference in config_ and go on measuring
    // with the old font until setFntFile is called again.
    auto all = std::move(fontCache());
    fontCache().clear();
    for (auto& [name, cfg] : all)
        if (cfg) cfg->release();
}

const BMFontConfiguration::Glyph* BMFontConfiguration::glyph(char32_t cp) const {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BMFontConfiguration::kerning(char32_t first, char32_t second) const {
    auto it = kerning_.find({first, second});
    return it == kerning_.end() ? 0.f : it->second;
}

// ---- LabelBMFont ------------------------------------------------------------------------------
LabelBMFont::LabelBMFont() {
    anchor_ = Vec2(0.5f, 0.5f);
    cascadeColor_ = true;
    cascadeOpacity_ = true;
}

LabelBMFont* LabelBMFont::create() { return createAutoreleased<LabelBMFont>(); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    return create(text, fntFile, 0, TextHAlignment::Left, Vec2());
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset) {
    auto* l = new LabelBMFont();
    l->initWithString(text, fntFile, width, alignment, imageOffset);
    l->autorelease();
    return l;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset) {
    text_ = text;
    // Negative widths become 0, which means no wrapping.
    width_ = std::max(0.f, width);
    alignment_ = alignment;
    imageOffset_ = imageOffset;
    // Must come last: it runs relayout, which reads the text and width set above.
    setFntFile(fntFile);
    return true;
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    BMFontConfiguration* cfg = fntFile.empty() ? nullptr : BMFontConfiguration::configurationFor(fntFile);
    config_ = cfg;
    relayout();
}

void LabelBMFont::setString(const std::string& text) {
    text_ = text;
    relayout();
}

void LabelBMFont::setWidth(float width) {
    width_ = std::max(0.f, width);
    relayout();
}

void LabelBMFont::setAlignment(TextHAlignment a) {
    alignment_ = a;
    relayout();
}

void LabelBMFont::setLineBreakWithoutSpace(bool on) {
    breakWithoutSpace_ = on;
    relayout();
}

float LabelBMFont::getLineHeight() const {
    if (config_) return config_->getLineHeight() / contentScale();
    return textLineHeight(kFallbackFontSize);
}

float LabelBMFont::advanceOf(std::string_view character) const {
    if (!config_) return measureTextWidth(character, kFallbackFontSize);
    const auto* g = config_->glyph(decodeUtf8(character));
    // The font's advance is in pixels: an xadvance of 30 at a content scale of 2 gives 15 points.
    return g ? g->xAdvance / contentScale() : 0.f;
}

void LabelBMFont::relayout() {
    GlyphAdvance advance = [this](std::string_view ch) { return advanceOf(ch); };
    // Breaks are chosen from the advances alone; the kerning below adjusts the widths of lines
    // already broken and never moves a break.
    lines_ = breakTextLines(text_, width_, advance, breakWithoutSpace_);
    if (config_) {
        // Kerning between neighbours within a line.
        const float k = contentScale();
        for (auto& line : lines_) {
            // Zero means no left neighbour, so the first character of a line gets no kerning and
            // pairs never span a break.
            char32_t prev = 0;
            for (size_t i = 0; i < line.text.size();) {
                size_t len =
                    std::min<size_t>(static_cast<size_t>(utf8SequenceLength(static_cast<unsigned char>(line.text[i]))),
                                     line.text.size() - i);
                const char32_t cp = decodeUtf8(std::string_view(line.text).substr(i, len));
                // An amount of -4 at a content scale of 2 narrows the line by 2 points.
                if (prev) line.width += config_->kerning(prev, cp) / k;
                prev = cp;
                i += len;
            }
        }
    }
    float w = 0;
    for (const auto& l : lines_) w = std::max(w, l.width);
    // As wide as the widest line and one line height per line: three lines of a 40-pixel font at a
    // content scale of 2 are 60 points high.
    setContentSize(Size(w, getLineHeight() * static_cast<float>(lines_.size())));
}

std::string LabelBMFont::describe() const {
    std::string s = describeBase();
    s += " text=\"" + text_ + "\" fnt=" + fntFile_;
    if (!config_) s += " (no font file)";
    return s;
}

// ---- LabelAtlas -------------------------------------------------------------------------------
LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                               unsigned itemHeight, unsigned startCharMap) {
    auto* l = new LabelAtlas();
    l->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap);
    l->autorelease();
    return l;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                                unsigned itemHeight, unsigned startCharMap) {
    anchor_ = Vec2(0, 0);
    // anchor_ was assigned directly, so the change has to be announced here.
    geometryChanged();
    cascadeColor_ = true;
    cascadeOpacity_ = true;
    charMapFile_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startCharMap;
    Texture2D* t = TextureCache::shared()->addImage(charMapFile);
    // Stays 0 unless the picture came from a file and both cell sizes are non-zero, which also
    // keeps the divisions from dividing by zero. Partial cells are dropped: a 100 by 40 picture
    // with 16 by 20 cells holds 6 * 2 = 12.
    itemsInPicture_ = 0;
    if (t->getSource() == Texture2D::Source::File && itemWidth > 0 && itemHeight > 0)
        itemsInPicture_ = (t->getPixelsWide() / itemWidth) * (t->getPixelsHigh() / itemHeight);
    text_ = text;
    relayout();
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    relayout();
}

size_t LabelAtlas::unmappedCount() const {
    // With no known cell count nothing can be called unmapped, so the answer is 0.
    if (itemsInPicture_ == 0) return 0;
    size_t n = 0;
    // Works on bytes, so a multi-byte UTF-8 character is tested once per byte. With a start of 48
    // ('0') and 10 cells, '9' is offset 9 and mapped, while ':' is offset 10 and counted.
    for (unsigned char c : text_)
        if (c < startChar_ || c - startChar_ >= itemsInPicture_) ++n;
    return n;
}

void LabelAtlas::relayout() {
    const float k = contentScale();
    // One row with a cell per byte, mapped or not: "125" with 16 by 20 cells at a content scale of
    // 2 is 24 by 10 points. Empty text has no height either.
    setContentSize(Size(static_cast<float>(text_.size()) * static_cast<float>(itemWidth_) / k,
                        text_.empty() ? 0.f : static_cast<float>(itemHeight_) / k));
}

std::string LabelAtlas::describe() const { return describeBase() + " text=\"" + text_ + "\" atlas=" + charMapFile_; }

}  // namespace engine
