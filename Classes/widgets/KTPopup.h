// The base of the game's popups on the hub's popup stack: a dimming layer, one of five
// ready-made frames centred on the window (type 0-4; any other type draws no frame), a
// pop-in when it enters, and the tap rules: a tap on a tappable frame (types 0, 2, 4)
// calls onClickBg; every other touch that reaches the popup closes it when it ends.
#pragma once

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

class KTPopup : public TMLayer {
public:
    static constexpr const char* kCloseSound = "sound/otherSound/os_2.mp3";

    KTPopup();
    ~KTPopup() override;

    using TMLayer::init;
    virtual bool init(int type);
    // Plays the close sound unless muted, then leaves the hub's popup stack.
    virtual void onClose();
    virtual void onClickBg();
    virtual bool getIsMute() const { return isMute_; }
    virtual void setIsMute(bool mute) { isMute_ = mute; }

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onEnter() override;
    void onShowComplete();
    // The close button inside the top right corner of the tappable frame.
    void _drawCloseBtn();

    engine::LayerColor* dimLayer = nullptr;
    TMTouchableSpriteSimple* panel = nullptr;
    engine::Sprite* panelPicture = nullptr;
    TMButton* closeBtn = nullptr;
    bool isShown = false;

    int getType() const { return type_; }

    const char* typeName() const override { return "KTPopup"; }

private:
    void clickBg(engine::Object* sender);
    void closeFromButton(engine::Object* sender);
    TMTouchableSpriteSimple* makePanel(const char* frame);

    bool isMute_ = false;
    int type_ = -1;
    static constexpr int kPopInTag = 0x4b50;
};
