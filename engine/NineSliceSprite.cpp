/*
 * Holds a frame, its cap insets and a content size that starts as the picture's original size. The
 * factories that take a picture all end in createWithSpriteFrame, which stores the insets and then
 * lets setSpriteFrame derive size and name. The edge setters measure against that original size,
 * so they need the frame set first.
 */
#include "engine/NineSliceSprite.h"

#include <algorithm>

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

NineSliceSprite::NineSliceSprite() {
    anchor_ = Vec2(0.5f, 0.5f);
    cascadeColor_ = true;
    cascadeOpacity_ = true;
}

NineSliceSprite* NineSliceSprite::create() { return createAutoreleased<NineSliceSprite>(); }

NineSliceSprite* NineSliceSprite::create(const std::string& imageFile) {
    return createWithSpriteFrame(SpriteFrame::createWithImage(imageFile));
}

NineSliceSprite* NineSliceSprite::create(const std::string& imageFile, const Rect& rect, const Rect& capInsets) {
    Texture2D* t = TextureCache::shared()->addImage(imageFile);
    SpriteFrame* f = SpriteFrame::create(t, rect);
    // Named before the sprite is built, because setSpriteFrame copies the name and compares it
    // with the texture's.
    f->setName(imageFile);
    return createWithSpriteFrame(f, capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrameName(frameName, Rect());
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    NineSliceSprite* s = createWithSpriteFrame(SpriteFrameCache::shared()->spriteFrameByName(frameName), capInsets);
    // Set again here because setSpriteFrame returns early on a null frame and would leave the
    // requested name out of describe().
    s->pictureName_ = frameName;
    s->fromFrame_ = true;
    return s;
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* s = new NineSliceSprite();
    s->initWithSpriteFrame(frame, capInsets);
    s->autorelease();
    return s;
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    capInsets_ = capInsets;
    setSpriteFrame(frame);
    return true;
}

void NineSliceSprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // A null frame leaves the previous size and name in place.
    if (!frame) return;
    originalSize_ = frame->getOriginalSize();
    pictureName_ = frame->getName();
    // A frame that bears its texture's name counts as a whole image file.
    fromFrame_ = !(frame->getTexture() && frame->getName() == frame->getTexture()->getName());
    // Discards any preferred size set earlier, so a custom size must follow the frame.
    setContentSize(originalSize_);
}

void NineSliceSprite::setPreferredSize(const Size& s) { setContentSize(s); }

void NineSliceSprite::setContentSize(const Size& s) {
    Node::setContentSize(Size(std::max(0.f, s.width), std::max(0.f, s.height)));
}

Rect NineSliceSprite::effectiveCapInsets() const {
    // One positive component is enough to use the stored insets; otherwise a 90x60 picture gives
    // (30, 20, 30, 20).
    if (capInsets_.size.width > 0 || capInsets_.size.height > 0 || capInsets_.origin.x > 0 || capInsets_.origin.y > 0)
        return capInsets_;
    const float w = originalSize_.width, h = originalSize_.height;
    return {w / 3, h / 3, w / 3, h / 3};
}

// The inset setters describe the caps by their distance from each edge.
void NineSliceSprite::setInsetLeft(float v) {
    // Starting from the effective insets keeps the right cap: at width 90 with default thirds, v =
    // 10 gives x 10 and width 90 - 10 - 30 = 50. Caps that overlap leave a centre of width 0.
    Rect r = effectiveCapInsets();
    const float right = originalSize_.width - r.getMaxX();
    capInsets_ = Rect(v, r.origin.y, std::max(0.f, originalSize_.width - v - right), r.size.height);
}

void NineSliceSprite::setInsetRight(float v) {
    Rect r = effectiveCapInsets();
    capInsets_ = Rect(r.origin.x, r.origin.y, std::max(0.f, originalSize_.width - r.origin.x - v), r.size.height);
}

void NineSliceSprite::setInsetBottom(float v) {
    Rect r = effectiveCapInsets();
    // The top cap is measured before the origin moves, so it keeps its height.
    const float top = originalSize_.height - r.getMaxY();
    capInsets_ = Rect(r.origin.x, v, r.size.width, std::max(0.f, originalSize_.height - v - top));
}

void NineSliceSprite::setInsetTop(float v) {
    Rect r = effectiveCapInsets();
    capInsets_ = Rect(r.origin.x, r.origin.y, r.size.width, std::max(0.f, originalSize_.height - r.origin.y - v));
}

std::string NineSliceSprite::describe() const {
    std::string s = describeBase();
    if (!pictureName_.empty()) s += (fromFrame_ ? " frame=" : " file=") + pictureName_;
    if (isMissing()) s += " missing";
    return s;
}

}  // namespace engine
