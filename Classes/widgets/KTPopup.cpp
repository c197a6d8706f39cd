/*
 * Holds the life of a popup from frame to removal. init builds the dimming layer and the frame for
 * the type, onEnter runs the pop-in, and onShowComplete sets isShown at its end. Taps and the
 * close button lead to the virtual onClose, so a subclass changes closing by overriding that one
 * method.
 */
#include "Classes/widgets/KTPopup.h"

#include "Classes/widgets/KTKitShell.h"
#include "engine/Actions.h"
#include "framework/TMSound.h"

KTPopup::KTPopup() = default;
KTPopup::~KTPopup() = default;

TMTouchableSpriteSimple* KTPopup::makePanel(const char* frame) {
    auto* p = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName(frame, getTouchPriority(), this,
                                                                         engine::selector(&KTPopup::clickBg));
    p->setIsSwallowTouch(true);
    return p;
}

bool KTPopup::init(int type) {
    if (!TMLayer::init()) return false;
    type_ = type;
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    isShown = false;
    const engine::Size win = KTKitShell::current()->winSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);

    dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height);
    dimLayer->setOpacity(0);
    // The dimming starts clear, waits 0.2 seconds and then fades to opacity 150 in 0.1.
    dimLayer->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dimLayer, 0);

    switch (type) {
    case 0: panel = makePanel("bg_yellow.png"); break;
    case 1:
        use("TP/EveryDayRewardImg.plist");
        panelPicture = engine::Sprite::createWithSpriteFrameName("lxdl_di.png");
        break;
    case 2: {
        auto* dark = engine::Sprite::createWithSpriteFrameName("bg_dark.png");
        dark->setPosition(centre);
        addChild(dark, 0);
        panel = makePanel("bg_yellow.png");
        break;
    }
    case 3: panelPicture = engine::Sprite::create("zd_shenglineirongdi.png"); break;
    case 4:
        use("TP/ChatImg.plist");
        panel = makePanel("lj_wenzikuangdi.png");
        break;
    // Both panel and panelPicture stay null here, so code that uses them must check first.
    default: break;  // the subclass draws its own content
    }
    if (panel) {
        panel->setPosition(centre);
        addChild(panel, 0);
    }
    if (panelPicture) {
        panelPicture->setPosition(centre);
        addChild(panelPicture, 0);
    }
    // init ends unmuted, so a subclass that wants a silent close has to call setIsMute(true) after
    // it.
    setIsMute(false);
    return true;
}

bool KTPopup::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }

void KTPopup::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    const engine::RefPtr<KTPopup> self(this);  // the call may close it
    onClose();
}

void KTPopup::onClose() {
    if (!getIsMute()) TMSound::shared()->playEffect(kCloseSound);
    // A popup that the hub's stack did not remove, for instance one added straight to a parent, is
    // taken off its parent instead.
    if (!KTKitShell::current()->removePopup(this) && getParent()) {
        removeFromParentAndCleanup(true);
    }
}

void KTPopup::onClickBg() {}

void KTPopup::clickBg(engine::Object*) {
    const engine::RefPtr<KTPopup> self(this);  // the call may close it
    onClickBg();
}

void KTPopup::closeFromButton(engine::Object*) {
    const engine::RefPtr<KTPopup> self(this);  // the call may close it
    onClose();
}

void KTPopup::onEnter() {
    TMLayer::onEnter();
    // Entering again while a pop-in still runs replaces it, so two scale sequences never run side
    // by side.
    stopActionByTag(kPopInTag);
    auto* popIn = engine::Sequence::create(
        {engine::Hide::create(), engine::ScaleTo::create(0.f, 0.f), engine::Show::create(),
         engine::ScaleTo::create(0.2f, 1.f), engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.f),
         engine::CallFunc::create(this, engine::selector(&KTPopup::onShowComplete))});
    popIn->setTag(kPopInTag);
    runAction(popIn);
}

void KTPopup::onShowComplete() { isShown = true; }

void KTPopup::_drawCloseBtn() {
    // Types 1 and 3 have only a picture and other types no frame at all, so they get no button.
    if (!panel) return;
    closeBtn =
        TMButton::buttonWithSpriteName("backButt.png", 0, this, engine::selector(&KTPopup::closeFromButton), 0.9f);
    const engine::Size p = panel->getContentSize();
    const engine::Size b = closeBtn->getContentSize();
    // Panel and button are both children of the popup and share its coordinates. With a panel 400
    // wide and a button 50 wide, the button's centre lies 200 - 45 = 155 right of the panel's
    // centre.
    closeBtn->setPosition(panel->getPositionX() + p.width / 2 - 0.9f * b.width,
                          panel->getPositionY() + p.height / 2 - 0.9f * b.height);
    // The button itself is muted because onClose plays the close sound.
    closeBtn->setIsMute(true);
    addChild(closeBtn, 0);
}
