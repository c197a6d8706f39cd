// Bitmap-font labels (".fnt" text files) and atlas labels (fixed-size characters).
//
// When the font file can be read, characters advance by their "xadvance" (plus kerning)
// and lines are the font's "lineHeight" apart, both in pixels of the font's picture and
// so divided by the content scale. A character the font lacks takes no room. Without a
// font file the label measures with the shared metric at kFallbackFontSize.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/LabelTTF.h"
#include "engine/Node.h"
#include "engine/TextLayout.h"

namespace engine {

class BMFontConfiguration : public Object {
public:
    struct Glyph {
        float xAdvance = 0;
        float xOffset = 0;
        float yOffset = 0;
        float width = 0;
        float height = 0;
    };

    // Cached per file; null when the file cannot be read or holds no "common" line.
    static BMFontConfiguration* configurationFor(const std::string& fntFile);
    static void purgeCache();
    // Parses the text form; null when it is not one.
    static BMFontConfiguration* parse(const std::string& text);

    float getLineHeight() const { return lineHeight_; }  // pixels
    float getBase() const { return base_; }
    float getFontSize() const { return fontSize_; }
    const std::string& getAtlasName() const { return atlasName_; }
    const Glyph* glyph(char32_t cp) const;
    float kerning(char32_t first, char32_t second) const;
    size_t glyphCount() const { return glyphs_.size(); }

private:
    float lineHeight_ = 0;
    float base_ = 0;
    float fontSize_ = 0;
    std::string atlasName_;
    std::map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kerning_;
};

class LabelBMFont : public Node, public LabelText {
public:
    static constexpr float kFallbackFontSize = 20.f;

    LabelBMFont();
    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    // width above 0 wraps the text inside it; the image offset is kept for callers.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width,
                               TextHAlignment alignment, const Vec2& imageOffset = Vec2());
    virtual bool initWithString(const std::string& text, const std::string& fntFile, float width,
                                TextHAlignment alignment, const Vec2& imageOffset);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    // True when the font file was read (false: the fallback metric measures).
    bool hasFontFile() const { return config_ != nullptr; }
    void setWidth(float width);
    float getWidth() const { return width_; }
    void setAlignment(TextHAlignment a);
    TextHAlignment getAlignment() const { return alignment_; }
    void setLineBreakWithoutSpace(bool on);

    const std::vector<TextLine>& getLines() const { return lines_; }
    float getLineHeight() const;
    // Advance of one character in points (the fallback metric without a font).
    float advanceOf(std::string_view character) const;

    const char* typeName() const override { return "LabelBMFont"; }
    std::string describe() const override;

private:
    void relayout();

    std::string text_;
    std::string fntFile_;
    RefPtr<BMFontConfiguration> config_;
    float width_ = 0;
    TextHAlignment alignment_ = TextHAlignment::Left;
    Vec2 imageOffset_;
    bool breakWithoutSpace_ = false;
    std::vector<TextLine> lines_;
};

// Characters of one size cut from a picture, starting at a given character.
class LabelAtlas : public Node, public LabelText {
public:
    // Item sizes in pixels of the picture.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                              unsigned itemHeight, unsigned startCharMap);
    virtual bool initWithString(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                                unsigned itemHeight, unsigned startCharMap);
    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    const std::string& getCharMapFile() const { return charMapFile_; }
    // Characters outside the picture's range (they show nothing but keep their place).
    size_t unmappedCount() const;

    const char* typeName() const override { return "LabelAtlas"; }
    std::string describe() const override;

private:
    void relayout();
    std::string text_;
    std::string charMapFile_;
    unsigned itemWidth_ = 0;
    unsigned itemHeight_ = 0;
    unsigned startChar_ = 0;
    unsigned itemsInPicture_ = 0;
};

}  // namespace engine
