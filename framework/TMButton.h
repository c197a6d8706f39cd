// The framework's tappable widgets: a tappable area or picture, the push button that
// squashes its picture and clicks, a two-picture switch, and an animated tappable sprite.
//
// A callback is a target (not retained) with a member function taking one engine object;
// the widget passes itself. Every factory takes optional trailing user data, stored as the
// widget node's user data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "framework/TMLayer.h"

namespace engine {
class Animation;
class FiniteTimeAction;
class Action;
}  // namespace engine

class TMTouchableSpriteSimple : public TMLayer {
public:
    static constexpr int kImageTag = 101;

    TMTouchableSpriteSimple();
    ~TMTouchableSpriteSimple() override;

    // A tappable area without picture.
    static TMTouchableSpriteSimple* touchableLayerWithSize(const engine::Size& size, int priority,
                                                           engine::Object* target, engine::SelCallFuncO selector,
                                                           void* userData = nullptr);
    // A picture (anchor (0, 0), tag 101) sized widget.
    static TMTouchableSpriteSimple* touchableLayerWithSpriteName(const std::string& file, int priority,
                                                                 engine::Object* target, engine::SelCallFuncO selector,
                                                                 void* userData = nullptr);
    static TMTouchableSpriteSimple* touchableLayerWithSpriteFrameName(const std::string& frame, int priority,
                                                                      engine::Object* target,
                                                                      engine::SelCallFuncO selector,
                                                                      void* userData = nullptr);

    virtual bool initWithSize(const engine::Size& size, int priority, engine::Object* target,
                              engine::SelCallFuncO selector);
    // Forgets a press in progress.
    virtual void cancel();
    bool isTouchInside(engine::Touch* touch) override;

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

    // Adds the sprite as a child at anchor (0, 0), (0, 0) and takes its size; an earlier
    // image stays a child.
    void setInternalImg(engine::Sprite* sprite);
    engine::Sprite* getInternalImg() const { return image_; }
    // With alpha touch on, only the drawn pixels (alpha above 64) take touches.
    void setIsAlphaTouch(bool on);
    bool getIsAlphaTouch() const { return alphaTouch_; }
    // Shows the selected status node (true) or the normal one (false), when both exist.
    void setStatus(bool selected);

    bool isPressed() const { return pressed_; }
    engine::Object* getTarget() const { return target_; }
    engine::SelCallFuncO getSelector() const { return selector_; }

    const char* typeName() const override { return "TMTouchableSpriteSimple"; }

protected:
    // The callback with this widget, when a target and a selector are set.
    void fire();
    // True when this widget and every ancestor are visible.
    bool isShownInTree() const;
    void freeHitMask();

    engine::Object* target_ = nullptr;
    engine::SelCallFuncO selector_ = nullptr;
    std::vector<std::vector<uint8_t>> hitMask_;  // rows from the top; 1 where drawn
    int maskRows_ = 0;
    bool alphaTouch_ = false;
    bool pressed_ = false;
    engine::Sprite* image_ = nullptr;
    engine::Node* normalStatus_ = nullptr;
    engine::Node* selectedStatus_ = nullptr;
};

class TMButton : public TMTouchableSpriteSimple {
public:
    static constexpr const char* kClickSound = "sound/otherSound/os_1.mp3";

    static TMButton* buttonWithSize(const engine::Size& size, int priority, engine::Object* target,
                                    engine::SelCallFuncO selector, float pressScale, void* userData = nullptr);
    static TMButton* buttonWithSpriteFrameName(const std::string& frame, int priority, engine::Object* target,
                                               engine::SelCallFuncO selector, float pressScale,
                                               void* userData = nullptr);
    static TMButton* buttonWithSpriteName(const std::string& file, int priority, engine::Object* target,
                                          engine::SelCallFuncO selector, float pressScale, void* userData = nullptr);
    // The background is the image; the icon is centred on it, as its child.
    static TMButton* buttonWith2SpriteFrameName(const std::string& background, const std::string& icon, int priority,
                                                engine::Object* target, engine::SelCallFuncO selector, float pressScale,
                                                void* userData = nullptr);
    static TMButton* buttonWith2SpriteName(const std::string& background, const std::string& icon, int priority,
                                           engine::Object* target, engine::SelCallFuncO selector, float pressScale,
                                           void* userData = nullptr);
    // A two-status button: the normal and the selected picture, each with its caption.
    static TMButton* buttonWithStatus(const std::string& normal, const std::string& selected,
                                      const std::string& normalCaption, const std::string& selectedCaption,
                                      int priority, engine::Object* target, engine::SelCallFuncO selector,
                                      bool captionCentred, void* userData = nullptr);

    using TMTouchableSpriteSimple::initWithSize;
    virtual bool initWithSize(const engine::Size& size, int priority, engine::Object* target,
                              engine::SelCallFuncO selector, float pressScale);

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

    void setIsMute(bool mute) { mute_ = mute; }
    bool getIsMute() const { return mute_; }
    float getPressScale() const { return pressScale_; }

    const char* typeName() const override { return "TMButton"; }

private:
    static TMButton* withImage(engine::Sprite* image, int priority, engine::Object* target,
                               engine::SelCallFuncO selector, float pressScale, void* userData);

    float pressScale_ = 1.f;
    bool mute_ = false;
};

class TMTouchableSpriteWithSwitch : public TMTouchableSpriteSimple {
public:
    ~TMTouchableSpriteWithSwitch() override;
    // Shows the off picture until switched.
    static TMTouchableSpriteWithSwitch* switchSpriteWithFrameName(const engine::Size& size, int priority,
                                                                  const std::string& onFrame,
                                                                  const std::string& offFrame, engine::Object* target,
                                                                  engine::SelCallFuncO selector,
                                                                  void* userData = nullptr);
    virtual bool initWithFrameName(const engine::Size& size, int priority, const std::string& onFrame,
                                   const std::string& offFrame, engine::Object* target, engine::SelCallFuncO selector);

    // A tap only calls the callback; the picture changes only through these.
    void switchTo(bool on);
    void switchOn() { switchTo(true); }
    void switchOff() { switchTo(false); }
    bool getState() const { return state_; }
    engine::Sprite* getOnSprite() const { return onSprite_; }
    engine::Sprite* getOffSprite() const { return offSprite_; }

    const char* typeName() const override { return "TMTouchableSpriteWithSwitch"; }

private:
    engine::RefPtr<engine::SpriteFrame> onFrame_;
    engine::RefPtr<engine::SpriteFrame> offFrame_;
    engine::Sprite* onSprite_ = nullptr;
    engine::Sprite* offSprite_ = nullptr;
    bool state_ = false;
};

class TMTouchableSpriteWithAnimation : public TMLayer {
public:
    TMTouchableSpriteWithAnimation();
    ~TMTouchableSpriteWithAnimation() override;

    // Loops the normal animation; a tap plays the touch animation, then the callback.
    static TMTouchableSpriteWithAnimation* spriteWithAnimation(const engine::Size& size, int priority,
                                                               engine::Animation* normal, engine::Animation* touch,
                                                               engine::Object* target, engine::SelCallFuncO selector,
                                                               void* userData = nullptr);
    // Swaps two frames of the frame cache while pressed.
    static TMTouchableSpriteWithAnimation* spriteWithFrameName(const engine::Size& size, int priority,
                                                               const std::string& normalFrame,
                                                               const std::string& pressedFrame, engine::Object* target,
                                                               engine::SelCallFuncO selector, void* userData = nullptr);
    // The same with two whole image files.
    static TMTouchableSpriteWithAnimation* create(const engine::Size& size, int priority, const std::string& normalFile,
                                                  const std::string& pressedFile, engine::Object* target,
                                                  engine::SelCallFuncO selector, void* userData = nullptr);

    bool initWithAnimation(const engine::Size& size, int priority, engine::Animation* normal, engine::Animation* touch,
                           engine::Object* target, engine::SelCallFuncO selector);
    bool initWithFrameName(const engine::Size& size, int priority, const std::string& normalFrame,
                           const std::string& pressedFrame, engine::Object* target, engine::SelCallFuncO selector);
    bool initWithFile(const engine::Size& size, int priority, const std::string& normalFile,
                      const std::string& pressedFile, engine::Object* target, engine::SelCallFuncO selector);

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void playTouchAnim();
    void playNormalAnim();

    engine::Sprite* getInnerSprite() const { return sprite_; }
    bool isPressed() const { return pressed_; }

    const char* typeName() const override { return "TMTouchableSpriteWithAnimation"; }

private:
    void start(const engine::Size& size, int priority, engine::Object* target, engine::SelCallFuncO selector);
    void setFrames(engine::SpriteFrame* normal, engine::SpriteFrame* pressed);
    void fire();

    engine::RefPtr<engine::Action> normalAction_;
    engine::RefPtr<engine::FiniteTimeAction> touchAction_;
    engine::Object* target_ = nullptr;
    engine::SelCallFuncO selector_ = nullptr;
    engine::Sprite* sprite_ = nullptr;
    engine::RefPtr<engine::SpriteFrame> normalFrame_;
    engine::RefPtr<engine::SpriteFrame> pressedFrame_;
    bool pressed_ = false;
};
