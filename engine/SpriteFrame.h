// A rectangle of a texture shown by a sprite: the picture of one sheet entry or a whole
// image. Rectangles and sizes are in points.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Texture2D.h"
#include "engine/Types.h"

namespace engine {

class SpriteFrame : public Object {
public:
    ~SpriteFrame() override;
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    // rect: where the (trimmed) picture lies in the texture; rotated: stored turned by 90
    // degrees; offset: centre of the trimmed picture from the centre of the untrimmed one;
    // originalSize: the untrimmed size, which sprites take as their size.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    // The whole image file as one frame.
    static SpriteFrame* createWithImage(const std::string& file);

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* t);
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& r) { rect_ = r; }
    Rect getRectInPixels() const;
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    // The name it has in the frame cache (or the image file), for dumps.
    const std::string& getName() const { return name_; }
    void setName(const std::string& n) { name_ = n; }
    // The sheet it came from; empty for frames made in code.
    const std::string& getSheet() const { return sheet_; }
    void setSheet(const std::string& s) { sheet_ = s; }
    // A stand-in for a frame or image that could not be found.
    bool isMissing() const { return missing_; }
    void setMissing(bool m) { missing_ = m; }

    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
    std::string sheet_;
    bool missing_ = false;
};

}  // namespace engine
