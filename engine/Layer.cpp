/*
 * Keeps a layer's touch and key handlers in the dispatchers in step with whether the layer is
 * running. The enabling setters record a flag and touch the dispatcher only if the flag changed
 * and the layer is running; otherwise onEnter() reads the flag later. LayerColor adds a chosen
 * size and splits its colour into the node's colour and opacity.
 */
#include "engine/Layer.h"

#include <sstream>

#include "engine/Director.h"

namespace engine {

namespace {
TouchDispatcher* touches() { return Director::shared()->getTouchDispatcher(); }
KeypadDispatcher* keypad() { return Director::shared()->getKeypadDispatcher(); }
}  // namespace

// The size is set here as well as in init(), so a layer that is only constructed already has the
// window's size.
Layer::Layer() {
    ignoreAnchor_ = true;
    anchor_ = Vec2(0.5f, 0.5f);
    contentSize_ = Director::shared()->getWinSize();
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setContentSize(Director::shared()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool on) {
    // Without this return, switching on twice while running would register the layer twice.
    if (touchEnabled_ == on) return;
    touchEnabled_ = on;
    if (!isRunning()) return;
    if (on) registerWithTouchDispatcher();
    else unregisterFromTouchDispatcher();
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    // A running layer moves to the other kind of handler at once.
    if (touchEnabled_ && isRunning()) {
        // Removal comes first so that the layer never holds both kinds of handler. It works
        // although touchMode_ has already changed, because both kinds are removed whatever the
        // mode.
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::registerWithTouchDispatcher() {
    if (touchMode_ == TouchMode::AllAtOnce) touches()->addStandardDelegate(this, touchPriority_);
    else touches()->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterFromTouchDispatcher() {
    // The layer is a delegate of both kinds, so the casts pick which overload is called.
    touches()->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    touches()->removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

// Asks the dispatcher and not touchEnabled_, which can be on while the layer is not running.
bool Layer::isRegisteredForTouches() const {
    return touches()->isRegistered(static_cast<const TargetedTouchDelegate*>(this)) ||
           touches()->isRegistered(static_cast<const StandardTouchDelegate*>(this));
}

void Layer::setKeypadEnabled(bool on) {
    if (keypadEnabled_ == on) return;
    keypadEnabled_ = on;
    if (!isRunning()) return;
    if (on) keypad()->addDelegate(this);
    else keypad()->removeDelegate(this);
}

void Layer::onEnter() {
    // Before the children: their handlers register later and so come first among equals.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) keypad()->addDelegate(this);
    Node::onEnter();
}

// The flags keep their values, so a layer that enters again registers again.
void Layer::onExit() {
    if (touchEnabled_) unregisterFromTouchDispatcher();
    if (keypadEnabled_) keypad()->removeDelegate(this);
    Node::onExit();
}

std::string Layer::describe() const {
    std::string s = describeBase();
    if (touchEnabled_) s += " touch=" + std::to_string(touchPriority_) + (swallowsTouches_ ? "/swallow" : "");
    return s;
}

// ---- LayerColor -------------------------------------------------------------------------------
LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    l->initWithColor(color);
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    l->initWithColor(color, width, height);
    l->autorelease();
    return l;
}

// Goes through the virtual sized version, so a subclass that overrides that one also handles this
// call.
bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::shared()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Must come before setContentSize(), since it sets the window's size.
    Layer::init();
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::changeWidth(float w) { setContentSize(Size(w, contentSize_.height)); }
void LayerColor::changeHeight(float h) { setContentSize(Size(contentSize_.width, h)); }
void LayerColor::changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

std::string LayerColor::describe() const {
    std::ostringstream out;
    // The int casts make the channels print as numbers; a byte-sized value would be streamed as a
    // character.
    out << Layer::describe() << " rgba=(" << int(realColor_.r) << "," << int(realColor_.g) << "," << int(realColor_.b)
        << "," << int(realOpacity_) << ")";
    return out.str();
}

}  // namespace engine
