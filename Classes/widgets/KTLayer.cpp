/*
 * Gives a screen or popup its touch handling, its way of closing and a stock of shared
 * backgrounds. The drawing methods take the window size and the places of the hub's bars from
 * frame() and add their sprites as children. They remove nothing drawn earlier, so calling one
 * twice stacks a second set. Draw order comes from the z-order and, within one z-order, from the
 * order of adding.
 */
#include "Classes/widgets/KTLayer.h"

#include "Classes/widgets/KTKitShell.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "framework/TMSound.h"

KTLayer::KTLayer() = default;
KTLayer::~KTLayer() = default;

bool KTLayer::init() {
    if (!TMLayer::init()) return false;
    curtain = nullptr;
    popupBg = nullptr;
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    return true;
}

// Claims every touch, so with the swallowing set in init() a touch does not go on to receivers
// after this one.
bool KTLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }

// The shell takes the layer off the hub's stacks; only when it reports false does the layer leave
// its parent by itself. Either way the layer may be destroyed on return, so a caller that still
// needs it must hold a reference, as closeFromButton() does.
void KTLayer::onClose() {
    TMSound::shared()->playEffect(kCloseSound);
    if (!KTKitShell::current()->removeScreen(this) && getParent()) {
        removeFromParentAndCleanup(true);
    }
}

void KTLayer::closeFromButton(engine::Object*) {
    const engine::RefPtr<KTLayer> self(this);  // the call may close it
    onClose();
}

void KTLayer::scrollViewDidScroll(MyScrollView*) {}

// Without a bar, its place falls back to the middle of the window's top or bottom edge and its
// height keeps the default of Frame, so the layouts also work with no hub.
KTLayer::Frame KTLayer::frame() const {
    Frame f;
    KTKitShell* shell = KTKitShell::current();
    const engine::Size win = shell->winSize();
    f.w = win.width;
    f.h = win.height;
    f.notice = engine::Vec2(win.width / 2, win.height);
    f.bottom = engine::Vec2(win.width / 2, 0);
    if (engine::Sprite* n = shell->noticeBar()) {
        f.notice = n->getPosition();
        f.noticeH = n->getContentSize().height;
    }
    if (engine::Sprite* b = shell->bottomBar()) {
        f.bottom = b->getPosition();
        f.bottomH = b->getContentSize().height;
    }
    return f;
}

void KTLayer::_drawBg(BG_STYLE style) {
    const Frame f = frame();
    topBar = engine::Sprite::create(style == BG_STYLE_1 ? "publicUpUI_2.png" : "publicUpUI.png");
    const float topH = topBar->getContentSize().height;
    topBar->setPosition(f.w / 2, f.h - topH / 2);
    auto* lower = engine::Sprite::create("squadDownUI.png");
    const float lowerH = lower->getContentSize().height;
    lower->setPosition(f.notice.x, lowerH / 2);
    auto* colour = engine::LayerColor::create(engine::Color4B(253, 247, 231, 255), f.w, f.h);
    // The lower edge of the top bar: in a window 960 high with a bar of 100, the bar's centre is
    // at 910 and this is 860.
    const float topEdge = topBar->getPositionY() - topH / 2;
    auto* effect1 = engine::Sprite::create("publicEffect01.png");
    effect1->setPosition(f.notice.x, topEdge);
    auto* effect2 = engine::Sprite::create("publicEffect02.png");
    effect2->setPosition(f.notice.x, lower->getPositionY() + lowerH / 2);
    auto* effect3 = engine::Sprite::create("publicEffect03.png");
    const float barLowerEdge = f.bottom.y - f.bottomH / 2;
    // Halfway between the two edges, raised by a tenth of the sprite's height: edges at 860 and 0
    // and a height of 400 give 430 + 40 = 470.
    effect3->setPosition(f.notice.x, (topEdge + barLowerEdge) / 2 + 0.1f * effect3->getContentSize().height);
    // The opaque colour must be added first, as everything here shares z-order 0 and it would
    // cover whatever came before it.
    addChild(colour, 0);
    addChild(effect1, 0);
    addChild(effect2, 0);
    addChild(effect3, 0);
    addChild(lower, 0);
    addChild(topBar, 0);
    // Style 3 keeps the bar's place for the layout but does not show it.
    if (style == BG_STYLE_3) topBar->setVisible(false);
}

void KTLayer::_drawRedBg(bool withStage) {
    const Frame f = frame();
    auto* red = engine::Sprite::createWithSpriteFrameName("xslb_bg.png");
    red->setAnchorPoint(engine::Vec2(0.5f, 0));
    red->setPosition(f.w / 2, 1);
    addChild(red, 0);
    auto* lower = engine::Sprite::create("squadDownUI.png");
    lower->setPosition(f.notice.x, lower->getContentSize().height / 2);
    addChild(lower, 0);
    if (!withStage) return;
    auto* stageBoard = engine::Sprite::create("cj_mubutai.png");
    stageBoard->setAnchorPoint(engine::Vec2(0.5f, 1));
    // With a window of 960 and a notice bar of 40, the board's top is at 905 and the curtain's at
    // 920, so the curtain, at z-order 3, hangs over the board's upper edge.
    stageBoard->setPosition(f.w / 2, f.h - f.noticeH - 15);
    addChild(stageBoard, 0);
    curtainTop = engine::Sprite::create("cj_mubu.png");
    curtainTop->setAnchorPoint(engine::Vec2(0.5f, 1));
    curtainTop->setPosition(f.w / 2, f.h - f.noticeH);
    addChild(curtainTop, 3);
}

void KTLayer::_drawGrayBg() {
    const Frame f = frame();
    auto* grey = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    grey->setAnchorPoint(engine::Vec2(0.5f, 0));
    grey->setPosition(f.w / 2, 1);
    addChild(grey, 0);
    auto* lower = engine::Sprite::create("squadDownUI.png");
    lower->setPosition(f.notice.x, lower->getContentSize().height / 2);
    addChild(lower, 0);
    stage = engine::Sprite::createWithSpriteFrameName("vip_mubutai.png");
    stage->setAnchorPoint(engine::Vec2(0.5f, 1));
    stage->setPosition(f.w / 2, f.h - f.noticeH - 15);
    addChild(stage, 0);
    curtainTop = engine::Sprite::createWithSpriteFrameName("vip_mubu.png");
    curtainTop->setAnchorPoint(engine::Vec2(0.5f, 1));
    curtainTop->setPosition(f.w / 2, f.h - f.noticeH);
    // At z-order 0, unlike the curtain of _drawRedBg(), so content added later at 0 is drawn over
    // it.
    addChild(curtainTop, 0);
}

void KTLayer::_drawPopupBg() {
    const Frame f = frame();
    auto* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), f.w, f.h);
    // Overrides the full alpha given above: the shade starts invisible, waits 0.2 s and reaches
    // 150 of 255 at 0.3 s.
    dark->setOpacity(0);
    dark->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dark, 0);
    popupBg = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    popupBg->setPosition(f.w / 2, f.h / 2);
    addChild(popupBg, 0);
}

void KTLayer::_drawCurtain(bool withCloth) {
    const Frame f = frame();
    curtain = engine::Sprite::create("smeltCurtain.png");
    const float ch = curtain->getContentSize().height;
    // Hangs the curtain from the notice bar's lower edge: a bar centred at 940 and 40 high ends at
    // 920, so a curtain 100 high is centred at 870.
    curtain->setPosition(f.notice.x, f.notice.y - f.noticeH / 2 - ch / 2);
    addChild(curtain, 3);
    if (!withCloth) return;
    auto* cloth = engine::Sprite::create("menlian.png");
    // The cloth reaches 15 up behind the curtain, whose higher z-order hides the overlap.
    cloth->setPosition(f.notice.x, curtain->getPositionY() - ch / 2 - cloth->getContentSize().height / 2 + 15);
    addChild(cloth, 2);
}

void KTLayer::_drawDownDescBg() {
    const Frame f = frame();
    downDescBg = engine::Sprite::create("publicDownUI.png");
    downDescBg->setPosition(f.notice.x, downDescBg->getContentSize().height / 2);
    addChild(downDescBg, 2);
    auto* lower = engine::Sprite::create("squadDownUI.png");
    lower->setPosition(downDescBg->getPositionX(), lower->getContentSize().height / 2);
    addChild(lower, 2);
}

void KTLayer::_drawCloseBtn() {
    const Frame f = frame();
    // The button gets the layer's touch priority as it stands now, so set that before this call.
    closeBtn = TMButton::buttonWithSpriteName("backButt.png", getTouchPriority(), this,
                                              engine::selector(&KTLayer::closeFromButton), 0.9f);
    const engine::Size s = closeBtn->getContentSize();
    // In a window of 640 by 960, a button of 80 by 60 is centred at (592, 902): 8 from the right
    // edge and 28 below the top.
    closeBtn->setPosition(f.w - 0.6f * s.width, (f.h - 28) - s.height / 2);
    addChild(closeBtn, 4);
}
