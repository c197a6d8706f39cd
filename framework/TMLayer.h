// The base layer of every screen, popup and framework widget. Over the engine layer it
// adds: its own touch priority and swallow flag for registration, an optional touch
// rectangle, claiming a touch away from every other holder, loading scene files with the
// layer as owner, and sprite sheets and frame animations given back when it goes.
#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/SceneFileReader.h"
#include "engine/Types.h"

class TMLayer : public engine::Layer,
                public engine::SceneMemberAssigner,
                public engine::SceneSelectorResolver,
                public engine::SceneNodeLoadedListener {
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

    // Scene-file reader callbacks: the base accepts every member without keeping it and
    // resolves no selector; screens override them to bind what their files name.
    bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
    engine::SelMenuHandler resolveMenuItemSelector(engine::Object* target, const char* selectorName) override;
    engine::SelCallFuncN resolveCallFuncSelector(engine::Object* target, const char* selectorName) override;
    engine::SelControlHandler resolveControlSelector(engine::Object* target, const char* selectorName) override;
    void onNodeLoaded(engine::Node* node, engine::SceneFileReader* reader) override;

    // Takes one use of a sprite sheet, given back when the layer is destroyed.
    void use(const std::string& plist);
    // Takes one use that is never given back (the common sheets).
    void useForever(const std::string& plist);
    // Builds and caches a frame animation, removed from the cache when the layer goes.
    void useAnimation(const char* frameNameFormat, int first, int last, float delay, const char* name, bool pingPong,
                      bool fromFrameCache);

    // Inside the conditional rectangle (when set) and inside the local rectangle of
    // content size x scale.
    virtual bool isTouchInside(engine::Touch* touch);
    // Makes this layer the only holder of the touch: every other holder is cancelled.
    void claimTouch(engine::Touch* touch);
    // This layer stops holding the touch.
    void unclaimTouch(engine::Touch* touch);

    // Reads a scene file with this layer as owner, at the design resolution; null when the
    // file cannot be read.
    engine::Node* ccbReadNode(const char* path);
    // The same, when the file's root is a layer; null otherwise.
    engine::Layer* ccbReadLayer(const char* path);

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
