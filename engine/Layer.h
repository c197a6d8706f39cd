// Layers: nodes that can take touches and the device keys, and the solid colour layer.
//
// A layer is as large as the window, anchored in its middle, with its anchor ignored for
// positioning; it can be made without a running scene (some models are layers).
//
// Touch: with touch on, the layer registers (registerWithTouchDispatcher, which
// subclasses override) when it enters, or at once when it is already running, using the
// priority and swallow flag stored at that moment; it registers in its own onEnter before
// its children enter, so their handlers come later and are asked first among equal
// priorities. setTouchPriority only stores. Exit, or touch off, unregisters.
#pragma once

#include "engine/KeypadDispatcher.h"
#include "engine/Node.h"
#include "engine/TouchDispatcher.h"

namespace engine {

enum class TouchMode {
    OneByOne,   // a targeted handler: ccTouchBegan/Moved/Ended/Cancelled
    AllAtOnce,  // a standard handler: ccTouchesBegan/...
};

class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    Layer();
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Stored; used the next time the layer registers.
    virtual void setTouchPriority(int priority) { touchPriority_ = priority; }
    virtual int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool on) { swallowsTouches_ = on; }
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }

    // Default: a targeted handler with the stored priority and swallow flag (one-by-one
    // mode), or a standard handler with the stored priority.
    virtual void registerWithTouchDispatcher();
    // Removes whatever this layer registered.
    void unregisterFromTouchDispatcher();
    bool isRegisteredForTouches() const;

    virtual void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Kept for callers that switch it; the headless build has no accelerometer.
    virtual void setAccelerometerEnabled(bool on) { accelerometerEnabled_ = on; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    void onEnter() override;
    void onExit() override;

    const char* typeName() const override { return "Layer"; }
    std::string describe() const override;

protected:
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool accelerometerEnabled_ = false;
    TouchMode touchMode_ = TouchMode::OneByOne;
};

// A solid rectangle of one colour and opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool init() override { return initWithColor(Color4B(0, 0, 0, 0)); }

    Color4B getColor4B() const { return {realColor_.r, realColor_.g, realColor_.b, realOpacity_}; }
    void changeWidth(float w);
    void changeHeight(float h);
    void changeWidthAndHeight(float w, float h);

    const char* typeName() const override { return "LayerColor"; }
    std::string describe() const override;
};

}  // namespace engine
