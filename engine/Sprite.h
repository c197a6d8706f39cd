// Sprites: a node showing a rectangle of a texture, from an image file, a sheet frame, a
// frame object or a texture; or an empty sprite (no texture) of a given size.
//
// A picture that cannot be found gives a sprite of the 32 x 32 placeholder, marked
// missing, never a null sprite; the picture size table (PictureSizes) supplies sizes for
// names that have no file.
#pragma once

#include <string>
#include <string_view>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite();
    ~Sprite() override;

    // Empty: no texture, size 0 x 0.
    static Sprite* create();
    // Empty, of the given size (an invisible holder or touch area).
    static Sprite* createEmpty(const Size& size);
    static Sprite* create(const std::string& imageFile);
    static Sprite* create(const std::string& imageFile, const Rect& rect);
    // A view: screens name their frames with literals, and a literal needs no string made.
    static Sprite* createWithSpriteFrameName(std::string_view frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    // A frame of the frame cache when one has the name, otherwise the image file.
    static Sprite* createWithName(const std::string& name);
    // The size the sprite made by create(imageFile), createWithSpriteFrameName(frameName) or
    // createWithName(name) would have, found without making one (a layout that only measures
    // a picture). A missing picture is reported as making the sprite would.
    static Size sizeOfImage(const std::string& imageFile);
    static Size sizeOfFrame(const std::string& frameName);
    static Size sizeOfName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // ---- picture --------------------------------------------------------------------
    virtual void setDisplayFrame(SpriteFrame* frame);
    // Looks the name up in the frame cache (placeholder when absent).
    void setDisplayFrameWithName(const std::string& frameName);
    // The frame being shown (made from the texture rectangle when none was set).
    SpriteFrame* displayFrame();
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    // The part of the texture shown, in points. The content size becomes the untrimmed
    // size (the rectangle's size when none is given).
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return textureRect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Centre of the trimmed picture relative to the centre of the untrimmed one.
    const Vec2& getOffsetPosition() const { return offset_; }

    // What the sprite shows, for dumps and tests: the frame name or the image file.
    const std::string& getPictureName() const { return pictureName_; }
    bool isFromFrame() const { return fromFrame_; }
    bool isMissing() const { return missing_; }

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Shortcuts to the texture's sampling settings.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // Colour and opacity are virtual (in Node) so tinting subclasses can hook them.
    void setColor(const Color3B& c) override { Node::setColor(c); }
    void setOpacity(uint8_t o) override { Node::setOpacity(o); }

    const char* typeName() const override { return "Sprite"; }
    std::string describe() const override;

protected:
    void describePicture(std::string& out) const;

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect textureRect_;
    bool rectRotated_ = false;
    Vec2 offset_;
    std::string pictureName_;
    bool fromFrame_ = false;
    bool missing_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_;
};

// Instant actions that flip a sprite (nothing happens on other nodes).
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flip);
    FlipX* clone() const override;
    FlipX* reverse() const override;
    void update(float t) override;

private:
    bool flip_ = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flip);
    FlipY* clone() const override;
    FlipY* reverse() const override;
    void update(float t) override;

private:
    bool flip_ = false;
};

// Draws many sprites of one texture; headless it is a node that holds the texture and
// takes any child.
class SpriteBatchNode : public Node {
public:
    ~SpriteBatchNode() override;
    static SpriteBatchNode* create(const std::string& imageFile, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);
    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    const char* typeName() const override { return "SpriteBatchNode"; }

private:
    RefPtr<Texture2D> texture_;
    BlendFunc blend_;
};

}  // namespace engine
