/*
 * Makes sprites from image files, sheet frames and textures, and tracks what each one shows. The
 * static factories pass an initialiser to makeSprite or build on one another; the initialisers
 * meet in initWithTexture, and setDisplayFrame is applied on top for frames. displayFrame compares
 * the current texture, rectangle and rotation with the last frame set to decide whether that frame
 * still holds. The picture name is a label that the factories taking a name write last, so it is
 * the name asked for.
 */
#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/PictureSizes.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() = default;

namespace {
// The initialiser's result is not checked, so the sprite is returned even if an init method were
// to report false. The caller must retain the sprite to keep it beyond the autorelease.
template <class F>
Sprite* makeSprite(F&& initialise) {
    auto* s = new Sprite();
    initialise(s);
    s->autorelease();
    return s;
}
}  // namespace

Sprite* Sprite::create() {
    return makeSprite([](Sprite* s) { s->init(); });
}

Sprite* Sprite::createEmpty(const Size& size) {
    return makeSprite([&](Sprite* s) {
        s->init();
        // init has just set the size to 0 x 0, so the wanted size has to follow it.
        s->setTextureRect(Rect(0, 0, size.width, size.height));
    });
}

Sprite* Sprite::create(const std::string& imageFile) {
    return makeSprite([&](Sprite* s) {
        Texture2D* t = TextureCache::shared()->addImage(imageFile);
        const Size size = t->getContentSize();
        s->initWithTexture(t, Rect(0, 0, size.width, size.height), false);
        // Must come after initWithTexture, which stores the texture's own name.
        s->pictureName_ = imageFile;
    });
}

Sprite* Sprite::create(const std::string& imageFile, const Rect& rect) {
    return makeSprite([&](Sprite* s) {
        s->initWithTexture(TextureCache::shared()->addImage(imageFile), rect, false);
        s->pictureName_ = imageFile;
    });
}

Sprite* Sprite::createWithSpriteFrameName(std::string_view frameName) {
    return makeSprite([&](Sprite* s) {
        s->initWithSpriteFrame(SpriteFrameCache::shared()->spriteFrameByName(frameName));
        s->pictureName_ = frameName;
    });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite* s) {
        // initWithSpriteFrame would quietly turn a null frame into an empty sprite; here it is
        // logged and a placeholder is shown instead.
        if (!frame) {
            logAssert(false, "sprite made from a null frame");
            frame = SpriteFrameCache::makePlaceholderFrame("");
        }
        s->initWithSpriteFrame(frame);
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite([&](Sprite* s) {
        Rect r;
        if (texture) r.size = texture->getContentSize();
        s->initWithTexture(texture, r, false);
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return makeSprite([&](Sprite* s) { s->initWithTexture(texture, rect, rotated); });
}

// A sheet frame wins over an image file of the same name. With neither, the sprite shows a
// placeholder but still carries the requested name, written over the one taken from the frame.
Sprite* Sprite::createWithName(const std::string& name) {
    auto* frames = SpriteFrameCache::shared();
    if (SpriteFrame* f = frames->findSpriteFrame(name)) {
        Sprite* s = createWithSpriteFrame(f);
        s->pictureName_ = name;
        return s;
    }
    if (TextureCache::shared()->canProvide(name)) return create(name);
    Sprite* s = createWithSpriteFrame(frames->placeholderFor(name, "picture"));
    s->pictureName_ = name;
    return s;
}

Size Sprite::sizeOfImage(const std::string& imageFile) {
    return TextureCache::shared()->addImage(imageFile)->getContentSize();
}

Size Sprite::sizeOfFrame(const std::string& frameName) {
    auto* frames = SpriteFrameCache::shared();
    // The original size, not the trimmed rectangle, because setDisplayFrame makes that the content
    // size.
    if (SpriteFrame* f = frames->findSpriteFrame(frameName)) return f->getOriginalSize();
    auto* sizes = PictureSizes::shared();
    // The size table is asked next, and only a name unknown to both is reported.
    if (auto s = sizes->find(frameName)) return *s;
    sizes->reportMissing("sprite frame", frameName);
    return Size(PictureSizes::kPlaceholderSide, PictureSizes::kPlaceholderSide);
}

Size Sprite::sizeOfName(const std::string& name) {
    if (SpriteFrame* f = SpriteFrameCache::shared()->findSpriteFrame(name)) return f->getOriginalSize();
    if (TextureCache::shared()->canProvide(name)) return sizeOfImage(name);
    PictureSizes::shared()->reportMissing("picture", name);
    return Size(PictureSizes::kPlaceholderSide, PictureSizes::kPlaceholderSide);
}

bool Sprite::init() { return initWithTexture(nullptr, Rect(), false); }

// Clears fromFrame_ and uses the rectangle's size as content size, so a frame's own data must be
// applied afterwards. Without a texture the earlier picture name stays and missing_ becomes false.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    missing_ = texture && texture->isMissing();
    if (texture) pictureName_ = texture->getName();
    fromFrame_ = false;
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return init();
    // The order matters. For a 40 x 30 cut from a 64 x 64 picture, initWithTexture sets the
    // content size to 40 x 30 and setDisplayFrame then corrects it to 64 x 64; swapped, the
    // trimmed size would remain.
    initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
    setDisplayFrame(frame);
    return true;
}

// Rectangle and content size are not touched, so switching to a texture of another size needs a
// setTextureRect call too.
void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    textureRect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
}

// Null keeps the present picture. A frame named a.png on a texture named a.png leaves fromFrame_
// false and is described as file=a.png, while hero_01 on that texture gives frame=hero_01.
void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    setTexture(frame->getTexture());
    offset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    pictureName_ = frame->getName();
    // A whole-image frame carries the image's name.
    fromFrame_ =
        !(frame->getTexture() && !frame->getName().empty() && frame->getName() == frame->getTexture()->getName());
    missing_ = frame->isMissing();
}

void Sprite::setDisplayFrameWithName(const std::string& frameName) {
    setDisplayFrame(SpriteFrameCache::shared()->spriteFrameByName(frameName));
    pictureName_ = frameName;
}

SpriteFrame* Sprite::displayFrame() {
    // setTexture or setTextureRect may have changed the picture since the frame was set, so it is
    // returned only while it still matches. Otherwise each call makes a new frame, which is not
    // stored in frame_.
    if (frame_ && isFrameDisplayed(frame_)) return frame_;
    SpriteFrame* f = SpriteFrame::create(texture_, textureRect_, rectRotated_, offset_, contentSize_);
    f->setName(pictureName_);
    f->setMissing(missing_);
    return f;
}

// Offset, original size and name are not compared, so frames that differ only in those count as
// the same.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame) return false;
    return frame->getTexture() == texture_ && frame->getRect() == textureRect_ && frame->isRotated() == rectRotated_;
}

void Sprite::setAntiAliasTexParameters() {
    if (texture_) texture_->setAntiAliasTexParameters();
}

void Sprite::setAliasTexParameters() {
    if (texture_) texture_->setAliasTexParameters();
}

// Each part starts with a space so it can follow other text, as in " frame=hero missing flipX".
void Sprite::describePicture(std::string& out) const {
    if (!pictureName_.empty()) out += (fromFrame_ ? " frame=" : " file=") + pictureName_;
    if (missing_) out += " missing";
    if (flipX_) out += " flipX";
    if (flipY_) out += " flipY";
}

std::string Sprite::describe() const {
    std::string s = describeBase();
    describePicture(s);
    return s;
}

// ---- flip actions -----------------------------------------------------------------------------
FlipX* FlipX::create(bool flip) {
    auto* a = new FlipX();
    a->flip_ = flip;
    a->autorelease();
    return a;
}
FlipX* FlipX::clone() const { return create(flip_); }
// The reverse sets the opposite fixed value rather than restoring the earlier one: reversing
// create(true) gives an unflipped sprite even if it was flipped before.
FlipX* FlipX::reverse() const { return create(!flip_); }
void FlipX::update(float) {
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlipX(flip_);
}

FlipY* FlipY::create(bool flip) {
    auto* a = new FlipY();
    a->flip_ = flip;
    a->autorelease();
    return a;
}
FlipY* FlipY::clone() const { return create(flip_); }
FlipY* FlipY::reverse() const { return create(!flip_); }
void FlipY::update(float) {
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlipY(flip_);
}

// ---- SpriteBatchNode --------------------------------------------------------------------------
SpriteBatchNode::~SpriteBatchNode() = default;

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, unsigned capacity) {
    return createWithTexture(TextureCache::shared()->addImage(imageFile), capacity);
}

// The capacity has no effect here, as nothing is allocated ahead for children.
SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned) {
    auto* b = new SpriteBatchNode();
    b->texture_ = texture;
    b->autorelease();
    return b;
}

}  // namespace engine
