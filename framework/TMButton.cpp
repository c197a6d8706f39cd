/*
 * Builds the tappable widgets: a plain touch area, a button with press feedback and a click, a
 * two-state switch, and a sprite that swaps frames or plays animations on touch. The static makers
 * construct a widget, run its init, attach pictures and hand the result through finish(). A touch
 * that begins inside sets pressed_, and its end reports a tap to the target's selector if pressed_
 * still holds and the finger is still inside. The button wraps these steps with its squash and
 * sound, while the animated sprite has its own touch handling and may delay the selector until an
 * animation has played.
 */
#include "framework/TMButton.h"

#include <cmath>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "framework/TMSound.h"

namespace {

// Compared per axis and per move event, not with the distance from where the touch began. A step
// of (1.5, 1.5) keeps the tap and one of (2.5, 0) drops it, while a slow drag made of 1-point
// steps never drops it.
constexpr float kTapSlop = 2.f;      // points per move event before a tap is dropped
constexpr uint8_t kAlphaDrawn = 64;  // alpha above which a pixel takes touches

// Last step of the makers. After autorelease the caller holds no reference of its own, so the
// widget has to be added to a parent or retained to outlive the current pool. The template keeps
// the concrete type for the maker's return value.
template <class W>
W* finish(W* widget, void* userData) {
    widget->setUserData(userData);
    widget->autorelease();
    return widget;
}

}  // namespace

// ---- TMTouchableSpriteSimple -----------------------------------------------------------------

TMTouchableSpriteSimple::TMTouchableSpriteSimple() = default;

TMTouchableSpriteSimple::~TMTouchableSpriteSimple() { freeHitMask(); }

TMTouchableSpriteSimple* TMTouchableSpriteSimple::touchableLayerWithSize(const engine::Size& size, int priority,
                                                                         engine::Object* target,
                                                                         engine::SelCallFuncO selector,
                                                                         void* userData) {
    auto* w = new TMTouchableSpriteSimple();
    w->initWithSize(size, priority, target, selector);
    return finish(w, userData);
}

// The touch area comes from the picture. setInternalImg has to follow initWithSize, because the
// init sets image_ to null and would forget a picture attached earlier.
TMTouchableSpriteSimple* TMTouchableSpriteSimple::touchableLayerWithSpriteName(const std::string& file, int priority,
                                                                               engine::Object* target,
                                                                               engine::SelCallFuncO selector,
                                                                               void* userData) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    auto* w = new TMTouchableSpriteSimple();
    w->initWithSize(sprite->getContentSize(), priority, target, selector);
    sprite->setTag(kImageTag);
    w->setInternalImg(sprite);
    return finish(w, userData);
}

TMTouchableSpriteSimple* TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
    const std::string& frame, int priority, engine::Object* target, engine::SelCallFuncO selector, void* userData) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    auto* w = new TMTouchableSpriteSimple();
    w->initWithSize(sprite->getContentSize(), priority, target, selector);
    sprite->setTag(kImageTag);
    w->setInternalImg(sprite);
    return finish(w, userData);
}

// Puts the widget into its starting state: not pressed, no picture, no hit mask. Anything that
// depends on the picture, such as setIsAlphaTouch, therefore belongs after this call.
bool TMTouchableSpriteSimple::initWithSize(const engine::Size& size, int priority, engine::Object* target,
                                           engine::SelCallFuncO selector) {
    if (!TMLayer::init()) return false;
    setContentSize(size);
    setTouchPriority(priority);
    target_ = target;
    selector_ = selector;
    setTouchEnabled(true);
    // Makes the position refer to the anchor point instead of the lower left corner, so the anchor
    // set by TMButton takes effect.
    ignoreAnchorPointForPosition(false);
    pressed_ = false;
    image_ = nullptr;
    freeHitMask();
    // Not swallowing: a tap on a touchable sprite still reaches the handlers behind it.
    return true;
}

void TMTouchableSpriteSimple::cancel() { pressed_ = false; }

bool TMTouchableSpriteSimple::isShownInTree() const { return isVisibleInTree(); }

// Returning false gives the touch up, so its later events do not arrive here. Checking visibility
// through the whole tree keeps a widget under a hidden parent from being pressed.
bool TMTouchableSpriteSimple::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (!isShownInTree() || !isTouchInside(touch)) return false;
    pressed_ = true;
    return true;
}

// Once a large step has cleared pressed_, moving back does not set it again; only a new touch can
// produce a tap.
void TMTouchableSpriteSimple::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 step = touch->getLocation() - touch->getPreviousLocation();
    if (std::fabs(step.x) > kTapSlop || std::fabs(step.y) > kTapSlop) pressed_ = false;
}

// The tap is decided first and pressed_ cleared before fire(), so the selector already finds the
// widget at rest and may change it freely.
void TMTouchableSpriteSimple::ccTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    const bool tap = pressed_ && isTouchInside(touch);
    pressed_ = false;
    if (tap) fire();
}

void TMTouchableSpriteSimple::ccTouchCancelled(engine::Touch*, engine::TouchEvent*) { cancel(); }

// The widget passes itself as the argument, which lets one handler serve several widgets and read
// the user data from the sender. Without a target or a selector the widget just takes touches and
// reports nothing.
void TMTouchableSpriteSimple::fire() {
    if (target_ && selector_) engine::invokeRetained(target_, selector_, this);
}

// The picture's size replaces the one given to the init, and with anchor and position at (0, 0)
// the picture covers the content area exactly. A null sprite changes nothing.
void TMTouchableSpriteSimple::setInternalImg(engine::Sprite* sprite) {
    if (!sprite) return;
    addChild(sprite);
    image_ = sprite;
    setContentSize(sprite->getContentSize());
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(engine::Vec2(0, 0));
}

// The rows and their count are reset together, because isTouchInside limits its row index by
// maskRows_ and then indexes hitMask_ with it.
void TMTouchableSpriteSimple::freeHitMask() {
    hitMask_.clear();
    maskRows_ = 0;
}

// Takes a snapshot of what visit() draws at this moment and keeps one flag per pixel. Call it
// after the picture and size are set, and again when they change, since the mask does not follow
// later changes. Turning it off keeps the mask but isTouchInside stops using it.
void TMTouchableSpriteSimple::setIsAlphaTouch(bool on) {
    alphaTouch_ = on;
    if (!on) return;
    freeHitMask();
    const engine::Size size = getContentSize();
    engine::RenderTexture* rt =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    // With no render texture the mask stays empty, and isTouchInside falls back to the layer's own
    // test.
    if (!rt) return;
    rt->begin();
    visit();
    rt->end();
    const engine::RenderTexture::PixelImage image = rt->readPixels();
    for (int y = 0; y < image.height; ++y) {
        std::vector<uint8_t> row(static_cast<size_t>(image.width));
        // Stores 1 for pixels that take touches and 0 for the rest: alpha 65 gives 1, alpha 64
        // gives 0.
        for (int x = 0; x < image.width; ++x) row[static_cast<size_t>(x)] = image.pixelAt(x, y).a > kAlphaDrawn;
        hitMask_.push_back(std::move(row));
    }
    maskRows_ = image.height;
}

// Without a usable mask the layer's own test decides. Otherwise the point must pass three checks
// in turn: the conditional rectangle in world coordinates, the content area in local coordinates,
// and the mask pixel under it.
bool TMTouchableSpriteSimple::isTouchInside(engine::Touch* touch) {
    if (!alphaTouch_ || hitMask_.empty()) return TMLayer::isTouchInside(touch);
    if (!touch) return false;
    const engine::Vec2 world = engine::Director::shared()->convertToGL(touch->getLocationInView());
    const engine::Rect condition = getConditionalTouchRect();
    // A default-constructed rectangle means that no limit is set; comparing with it first keeps
    // such a widget from refusing every touch.
    if (!(condition == engine::Rect()) && !condition.containsPoint(world)) return false;
    const engine::Vec2 local = convertToNodeSpace(world);
    const engine::Size size = getContentSize();
    // The left and bottom edges belong to the widget, the right and top edges do not. This also
    // rejects every point when the width or height is zero, so the divisions below never divide by
    // zero.
    if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height) return false;
    // Mask rows run from the top of the picture, local y from its bottom.
    const auto& firstRow = hitMask_.front();
    // Scales the point to the mask's own resolution, which may differ from the content size
    // because that was cut to whole pixels. For a 100 by 50 widget with a mask of the same size,
    // local (25, 40) gives column 25 and row (50 - 40) / 50 * 50 = 10.
    int col = static_cast<int>(local.x / size.width * static_cast<float>(firstRow.size()));
    int row = static_cast<int>((size.height - local.y) / size.height * static_cast<float>(maskRows_));
    // Needed for the bottom edge: local y = 0 in a mask of 50 rows gives row 50, one past the end,
    // and is moved to row 49.
    if (row >= maskRows_) row = maskRows_ - 1;
    if (col >= static_cast<int>(firstRow.size())) col = static_cast<int>(firstRow.size()) - 1;
    // A mask whose rows are empty reaches this line with column -1, from the limit above, and
    // takes no touch.
    if (row < 0 || col < 0) return false;
    return hitMask_[static_cast<size_t>(row)][static_cast<size_t>(col)] != 0;
}

// Shows exactly one of the two pictures. Both must be set, as buttonWithStatus does; on other
// widgets the call has no effect.
void TMTouchableSpriteSimple::setStatus(bool selected) {
    if (!normalStatus_ || !selectedStatus_) return;
    selectedStatus_->setVisible(selected);
    normalStatus_->setVisible(!selected);
}

// ---- TMButton ------------------------------------------------------------------------------------

bool TMButton::initWithSize(const engine::Size& size, int priority, engine::Object* target,
                            engine::SelCallFuncO selector, float pressScale) {
    // The base init runs first because the settings below replace some of its choices, such as
    // letting touches through.
    if (!TMTouchableSpriteSimple::initWithSize(size, priority, target, selector)) return false;
    pressScale_ = pressScale;
    // Positions now name the button's centre: a 100 by 40 button placed at (200, 100) covers x
    // from 150 to 250 and y from 80 to 120.
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    image_ = nullptr;
    mute_ = false;
    // A button keeps the touches it takes from the handlers behind it.
    setIsSwallowTouch(true);
    return true;
}

TMButton* TMButton::buttonWithSize(const engine::Size& size, int priority, engine::Object* target,
                                   engine::SelCallFuncO selector, float pressScale, void* userData) {
    auto* b = new TMButton();
    b->initWithSize(size, priority, target, selector, pressScale);
    return finish(b, userData);
}

// The single-picture and the background-with-icon makers all end here. Going through
// setInternalImg sets image_, and only that picture is squashed on a press; a button from
// buttonWithSize starts without one.
TMButton* TMButton::withImage(engine::Sprite* image, int priority, engine::Object* target,
                              engine::SelCallFuncO selector, float pressScale, void* userData) {
    auto* b = new TMButton();
    b->initWithSize(image->getContentSize(), priority, target, selector, pressScale);
    b->setInternalImg(image);
    return finish(b, userData);
}

TMButton* TMButton::buttonWithSpriteFrameName(const std::string& frame, int priority, engine::Object* target,
                                              engine::SelCallFuncO selector, float pressScale, void* userData) {
    return withImage(engine::Sprite::createWithSpriteFrameName(frame), priority, target, selector, pressScale,
                     userData);
}

TMButton* TMButton::buttonWithSpriteName(const std::string& file, int priority, engine::Object* target,
                                         engine::SelCallFuncO selector, float pressScale, void* userData) {
    return withImage(engine::Sprite::create(file), priority, target, selector, pressScale, userData);
}

namespace {
// The icon becomes a child of the background, so it is squashed along with it on a press. Its
// position counts from the background's lower left corner: on an 80 by 40 background it sits at
// (40, 20). The button later takes its size from the background alone, so an icon that sticks out
// does not widen the touch area.
engine::Sprite* withIcon(engine::Sprite* background, engine::Sprite* icon) {
    const engine::Size bg = background->getContentSize();
    icon->setPosition(engine::Vec2(bg.width * 0.5f, bg.height * 0.5f));
    background->addChild(icon);
    return background;
}
}  // namespace

TMButton* TMButton::buttonWith2SpriteFrameName(const std::string& background, const std::string& icon, int priority,
                                               engine::Object* target, engine::SelCallFuncO selector, float pressScale,
                                               void* userData) {
    engine::Sprite* bg = withIcon(engine::Sprite::createWithSpriteFrameName(background),
                                  engine::Sprite::createWithSpriteFrameName(icon));
    return withImage(bg, priority, target, selector, pressScale, userData);
}

TMButton* TMButton::buttonWith2SpriteName(const std::string& background, const std::string& icon, int priority,
                                          engine::Object* target, engine::SelCallFuncO selector, float pressScale,
                                          void* userData) {
    engine::Sprite* bg = withIcon(engine::Sprite::create(background), engine::Sprite::create(icon));
    return withImage(bg, priority, target, selector, pressScale, userData);
}

// Stacks two pictures on one centre and shows one at a time; setStatus switches between them. The
// normal picture alone decides the button's size and so its touch area.
TMButton* TMButton::buttonWithStatus(const std::string& normal, const std::string& selected,
                                     const std::string& normalCaption, const std::string& selectedCaption, int priority,
                                     engine::Object* target, engine::SelCallFuncO selector, bool captionCentred,
                                     void* userData) {
    engine::Sprite* normalSprite = engine::Sprite::createWithSpriteFrameName(normal);
    engine::Sprite* selectedSprite = engine::Sprite::createWithSpriteFrameName(selected);
    // Enlarges only the drawing. If both pictures are 100 wide, the selected one is drawn 110 wide
    // and reaches 5 points past the touch area on each side.
    selectedSprite->setScale(1.1f);
    TMButton* b = buttonWithSize(normalSprite->getContentSize(), priority, target, selector, 0.9f, userData);
    const engine::Size size = b->getContentSize();
    const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    normalSprite->setPosition(centre);
    selectedSprite->setPosition(centre);
    b->addChild(normalSprite);
    b->addChild(selectedSprite);
    // An empty name means no caption. The caption is a child of its picture, so it appears and
    // disappears with it. On a 200 by 60 picture it sits at (100, 33) when centred and at (80, 33)
    // otherwise.
    if (!normalCaption.empty()) {
        engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName(normalCaption);
        const engine::Size s = normalSprite->getContentSize();
        caption->setPosition(engine::Vec2(s.width * (captionCentred ? 0.5f : 0.4f), s.height * 0.55f));
        normalSprite->addChild(caption);
    }
    // As a child of the selected picture, this caption is also enlarged by its 1.1 scale.
    if (!selectedCaption.empty()) {
        engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName(selectedCaption);
        const engine::Size s = selectedSprite->getContentSize();
        caption->setPosition(engine::Vec2(s.width * 0.4f, s.height * 0.55f));
        selectedSprite->addChild(caption);
    }
    // setStatus does nothing until both pointers are set, so they are stored only after the
    // pictures have joined the button, which then starts out in the normal state.
    b->normalStatus_ = normalSprite;
    b->selectedStatus_ = selectedSprite;
    selectedSprite->setVisible(false);
    return b;
}

bool TMButton::ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) {
    // The base decides whether the touch is taken; a refused touch must not squash the picture,
    // since no end event would come to restore it.
    const bool taken = TMTouchableSpriteSimple::ccTouchBegan(touch, event);
    // Anchored at (0, 0), the picture squashes toward its bottom edge.
    if (taken && image_) image_->setScaleY(pressScale_);
    return taken;
}

void TMButton::ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) {
    // Every touch the button took clicks, whether or not it counts as a tap.
    if (!mute_) TMSound::shared()->playEffect(kClickSound, false);
    // Restored before the base call, so the selector runs with the picture at full height. The
    // value is always 1, not an earlier one, so a vertical scale given to the picture from outside
    // does not survive a press.
    if (image_) image_->setScaleY(1.f);
    TMTouchableSpriteSimple::ccTouchEnded(touch, event);
}

// A cancelled touch brings the picture back but plays no click and calls no selector.
void TMButton::ccTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) {
    if (image_) image_->setScaleY(1.f);
    TMTouchableSpriteSimple::ccTouchCancelled(touch, event);
}

// ---- TMTouchableSpriteWithSwitch ---------------------------------------------------------------

TMTouchableSpriteWithSwitch::~TMTouchableSpriteWithSwitch() = default;

// The touch area is the size passed in; the two frames do not influence it.
TMTouchableSpriteWithSwitch* TMTouchableSpriteWithSwitch::switchSpriteWithFrameName(
    const engine::Size& size, int priority, const std::string& onFrame, const std::string& offFrame,
    engine::Object* target, engine::SelCallFuncO selector, void* userData) {
    auto* s = new TMTouchableSpriteWithSwitch();
    s->initWithFrameName(size, priority, onFrame, offFrame, target, selector);
    return finish(s, userData);
}

// Both sprites stay attached for the widget's whole life and overlap at its lower left corner;
// switching changes only which one is visible. The switch starts off, so a caller with a saved
// state calls switchTo afterwards.
bool TMTouchableSpriteWithSwitch::initWithFrameName(const engine::Size& size, int priority, const std::string& onFrame,
                                                    const std::string& offFrame, engine::Object* target,
                                                    engine::SelCallFuncO selector) {
    if (!TMTouchableSpriteSimple::initWithSize(size, priority, target, selector)) return false;
    auto* frames = engine::SpriteFrameCache::shared();
    onFrame_ = frames->spriteFrameByName(onFrame);
    offFrame_ = frames->spriteFrameByName(offFrame);
    onSprite_ = engine::Sprite::createWithSpriteFrame(onFrame_);
    offSprite_ = engine::Sprite::createWithSpriteFrame(offFrame_);
    onSprite_->setAnchorPoint(engine::Vec2(0, 0));
    offSprite_->setAnchorPoint(engine::Vec2(0, 0));
    state_ = false;
    addChild(onSprite_);
    addChild(offSprite_);
    offSprite_->setVisible(true);
    onSprite_->setVisible(false);
    return true;
}

// Changes the state and the picture without calling the selector, so a tap handler can call it
// without triggering itself again. The null checks let it be called before the init, which then
// sets the state back to off.
void TMTouchableSpriteWithSwitch::switchTo(bool on) {
    state_ = on;
    if (onSprite_) onSprite_->setVisible(on);
    if (offSprite_) offSprite_->setVisible(!on);
}

// ---- TMTouchableSpriteWithAnimation ------------------------------------------------------------

TMTouchableSpriteWithAnimation::TMTouchableSpriteWithAnimation() {
    // Made in the constructor because each init draws through sprite_ without checking it.
    sprite_ = engine::Sprite::create();
    sprite_->setAnchorPoint(engine::Vec2(0, 0));
    sprite_->setPosition(engine::Vec2(0, 0));
    addChild(sprite_);
}

// The running actions may hold callbacks to this widget. Stopping them first keeps the sprite from
// calling a destroyed object if something else still holds it.
TMTouchableSpriteWithAnimation::~TMTouchableSpriteWithAnimation() {
    if (sprite_) {
        sprite_->stopAllActions();
        sprite_->removeFromParent();
    }
}

TMTouchableSpriteWithAnimation* TMTouchableSpriteWithAnimation::spriteWithAnimation(
    const engine::Size& size, int priority, engine::Animation* normal, engine::Animation* touch, engine::Object* target,
    engine::SelCallFuncO selector, void* userData) {
    auto* w = new TMTouchableSpriteWithAnimation();
    w->initWithAnimation(size, priority, normal, touch, target, selector);
    return finish(w, userData);
}

TMTouchableSpriteWithAnimation* TMTouchableSpriteWithAnimation::spriteWithFrameName(
    const engine::Size& size, int priority, const std::string& normalFrame, const std::string& pressedFrame,
    engine::Object* target, engine::SelCallFuncO selector, void* userData) {
    auto* w = new TMTouchableSpriteWithAnimation();
    w->initWithFrameName(size, priority, normalFrame, pressedFrame, target, selector);
    return finish(w, userData);
}

TMTouchableSpriteWithAnimation* TMTouchableSpriteWithAnimation::create(const engine::Size& size, int priority,
                                                                       const std::string& normalFile,
                                                                       const std::string& pressedFile,
                                                                       engine::Object* target,
                                                                       engine::SelCallFuncO selector, void* userData) {
    auto* w = new TMTouchableSpriteWithAnimation();
    w->initWithFile(size, priority, normalFile, pressedFile, target, selector);
    return finish(w, userData);
}

// The part common to the three inits. It sets no frame and no action; what the caller sets next
// decides how ccTouchEnded reacts to a tap.
void TMTouchableSpriteWithAnimation::start(const engine::Size& size, int priority, engine::Object* target,
                                           engine::SelCallFuncO selector) {
    TMLayer::init();
    setTouchPriority(priority);
    target_ = target;
    selector_ = selector;
    setTouchEnabled(true);
    setContentSize(size);
}

bool TMTouchableSpriteWithAnimation::initWithAnimation(const engine::Size& size, int priority,
                                                       engine::Animation* normal, engine::Animation* touch,
                                                       engine::Object* target, engine::SelCallFuncO selector) {
    start(size, priority, target, selector);
    // The normal animation loops, while the touch animation runs once, so that a sequence can go
    // on after it. Both are kept in members because playTouchAnim and playNormalAnim run them
    // again. normalFrame_ stays null here, which marks the widget as animated.
    if (normal) normalAction_ = engine::RepeatForever::create(engine::Animate::create(normal));
    if (touch) touchAction_ = engine::Animate::create(touch);
    if (normalAction_) sprite_->runAction(normalAction_);
    ignoreAnchorPointForPosition(false);
    return true;
}

// Setting normalFrame_ puts the widget into picture mode, where a tap calls the selector at once.
void TMTouchableSpriteWithAnimation::setFrames(engine::SpriteFrame* normal, engine::SpriteFrame* pressed) {
    normalFrame_ = normal;
    pressedFrame_ = pressed;
    sprite_->setDisplayFrame(normalFrame_);
}

bool TMTouchableSpriteWithAnimation::initWithFrameName(const engine::Size& size, int priority,
                                                       const std::string& normalFrame, const std::string& pressedFrame,
                                                       engine::Object* target, engine::SelCallFuncO selector) {
    start(size, priority, target, selector);
    auto* frames = engine::SpriteFrameCache::shared();
    setFrames(frames->spriteFrameByName(normalFrame), frames->spriteFrameByName(pressedFrame));
    return true;
}

bool TMTouchableSpriteWithAnimation::initWithFile(const engine::Size& size, int priority, const std::string& normalFile,
                                                  const std::string& pressedFile, engine::Object* target,
                                                  engine::SelCallFuncO selector) {
    start(size, priority, target, selector);
    auto* textures = engine::TextureCache::shared();
    // Both files are cut to the same rectangle starting at the texture's origin, so the size
    // argument decides how much of each picture is shown as well as the touch area.
    const engine::Rect rect(0, 0, size.width, size.height);
    setFrames(engine::SpriteFrame::create(textures->addImage(normalFile), rect),
              engine::SpriteFrame::create(textures->addImage(pressedFile), rect));
    return true;
}

bool TMTouchableSpriteWithAnimation::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (isTouchInside(touch)) {
        pressed_ = true;
        if (pressedFrame_) sprite_->setDisplayFrame(pressedFrame_);
        return true;
    }
    // A press elsewhere also brings the normal picture back.
    if (normalFrame_) sprite_->setDisplayFrame(normalFrame_);
    return false;
}

// Movement does not drop a tap here: a finger that slides out and comes back before release still
// counts, since only the release position is tested.
void TMTouchableSpriteWithAnimation::ccTouchMoved(engine::Touch*, engine::TouchEvent*) {}

void TMTouchableSpriteWithAnimation::ccTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    // Two ways to answer a tap follow. With frames the selector is called right away; with
    // animations playTouchAnim puts the call into a sequence.
    const bool tap = pressed_ && isTouchInside(touch);
    pressed_ = false;
    if (normalFrame_) {
        // Also after a release outside, so the pressed picture does not stay up.
        sprite_->setDisplayFrame(normalFrame_);
        if (tap) fire();
    } else if (tap && normalAction_) {
        playTouchAnim();
    }
}

void TMTouchableSpriteWithAnimation::fire() {
    if (target_ && selector_) engine::invokeRetained(target_, selector_, this);
}

void TMTouchableSpriteWithAnimation::playTouchAnim() {
    sprite_->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps;
    if (touchAction_) steps.push_back(touchAction_);
    if (target_ && selector_) steps.push_back(engine::CallFuncO::create(target_, selector_, this));
    // Always the last step; without it the sprite would stay on its last touch frame.
    steps.push_back(engine::CallFunc::create(this, engine::selector(&TMTouchableSpriteWithAnimation::playNormalAnim)));
    sprite_->runAction(engine::Sequence::create(steps));
}

// The same action object is started again each time, so everything on the sprite is stopped first
// to keep it from running twice at once.
void TMTouchableSpriteWithAnimation::playNormalAnim() {
    sprite_->stopAllActions();
    if (normalAction_) sprite_->runAction(normalAction_);
}
