// The base layer of every screen, popup and framework widget. Over the engine layer it
// adds: its own touch priority and swallow flag for registration, an optional touch
// rectangle, claiming a touch away from every other holder, loading scene files with the
// layer as owner, and sprite sheets and frame animations given back when it goes.
#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Types.h"

class TMLayer : public engine::Layer {
public:
    TMLayer();
    ~TMLayer() override;
    static TMLayer* create();
    bool init() override;

    // The base layer never claims a touch.
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

    // A targeted handler with the priority and swallow flag stored at this moment.
    void registerWithTouchDispatcher() override;
    // Stored only: a registered layer keeps its old priority until it registers again.
    void setTouchPriority(int priority) override;
    int getTouchPriority() const override;

    virtual bool getIsSwallowTouch() const;
    virtual void setIsSwallowTouch(bool swallow);
    // World coordinates; the all-zero rectangle means no condition.
    virtual engine::Rect getConditionalTouchRect() const;
    virtual void setConditionalTouchRect(const engine::Rect& rect);
    // An empty callback, a do-nothing target for buttons.
    virtual void doNothing(engine::Object* sender);

    // Takes one use of a sprite sheet, given back when the layer is destroyed.
    void use(const std::string& plist);
    // Takes one use that is never given back (the common sheets).
    void useForever(const std::string& plist);
    // Builds and caches a frame animation, removed from the cache when the layer goes.
    void useAnimation(const char* frameNameFormat, int first, int last, float delay, const char* name,
                      bool pingPong, bool fromFrameCache);

    // Inside the conditional rectangle (when set) and inside the local rectangle of
    // content size x scale.
    virtual bool isTouchInside(engine::Touch* touch);
    // Makes this layer the only holder of the touch: every other holder is cancelled.
    void claimTouch(engine::Touch* touch);
    // This layer stops holding the touch.
    void unclaimTouch(engine::Touch* touch);

    // Adds an outline of the layer's bounds (a debugging aid).
    void setDebugDraw();

    const std::vector<std::string>& getUsedSheets() const { return usedSheets_; }
    const std::vector<std::string>& getCachedAnimations() const { return cachedAnimations_; }

    const char* typeName() const override { return "TMLayer"; }

private:
    engine::Rect conditionalTouchRect_;
    std::vector<std::string> usedSheets_;
    std::vector<std::string> cachedAnimations_;
};
