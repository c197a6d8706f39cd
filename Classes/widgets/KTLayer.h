// The base of the game's full-screen feature layers. A screen claims and swallows every
// touch that reaches it at its priority (the screens and the village under it see
// nothing), closes with a sound by leaving the hub's screen stack (onClose, which the
// back button calls), and draws its backgrounds from the ready-made pieces below.
//
// Layout references: the root layer's window size, the hub's notice bar at the top and
// its bottom bar; the pieces are meant for screens of the main game, where both exist.
// Before the hub exists (the login road) a layer that closes only leaves its parent, and
// the bars are taken at the window's top and bottom edges with no height.
#pragma once

#include "Classes/widgets/MyScrollViewDelegate.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

enum BG_STYLE {
    BG_STYLE_1 = 1,  // top bar "publicUpUI_2.png"
    BG_STYLE_2 = 2,  // top bar "publicUpUI.png"
    BG_STYLE_3 = 3,  // as 2, with the top bar hidden
};

class KTLayer : public TMLayer, public MyScrollViewDelegate {
public:
    static constexpr const char* kCloseSound = "sound/otherSound/os_2.mp3";

    KTLayer();
    ~KTLayer() override;
    bool init() override;

    virtual void onClose();
    void scrollViewDidScroll(MyScrollView* view) override;
    virtual void _drawBg(BG_STYLE style);
    virtual void _drawRedBg(bool withStage);
    virtual void _drawGrayBg();
    virtual void _drawPopupBg();
    virtual void _drawCurtain(bool withCloth);
    virtual void _drawDownDescBg();
    virtual void _drawCloseBtn();

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    const char* typeName() const override { return "KTLayer"; }

    // Children made by the drawing operations (null until then).
    engine::Sprite* curtainTop = nullptr;
    engine::Sprite* downDescBg = nullptr;
    engine::Sprite* curtain = nullptr;
    engine::Sprite* topBar = nullptr;
    engine::Sprite* popupBg = nullptr;
    engine::Sprite* stage = nullptr;
    TMButton* closeBtn = nullptr;

protected:
    // The window and the hub's two bars: position and height (zero without a hub).
    struct Frame {
        float w = 0, h = 0;
        engine::Vec2 notice;
        float noticeH = 0;
        engine::Vec2 bottom;
        float bottomH = 0;
    };
    Frame frame() const;
    void closeFromButton(engine::Object* sender);
};
