/*
 * Builds and runs the success display of a growth operation. initHoneShowLayer lays out all but
 * the face and starts the pop-in, addFace adds the face a frame later and moves the exp bar
 * beneath it, and openTouch ends the pop-in. Three flags, for popped in, hidden and closed, decide
 * together whether the layer takes touches. Both the OK button and a touch on the layer end in
 * closeHoneShow, which acts once and reports to the opener.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/HoneShowLayer.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"

namespace {

using kt::json::intAt;

struct Keys {
    const char* index;
    const char* level;
    const char* exp;
};

// Any kind other than 2 gets the props keys, including kinds that titleFor does not know.
Keys keysOf(int kind) {
    if (kind == 2) return {"card_index", "card_level", "card_exp"};
    return {"props_index", "props_level", "props_exp"};
}

bool isEquipment(int kind) { return kind == 0 || kind == 1 || kind == 33; }

}  // namespace

HoneShowLayer* HoneShowLayer::create() {
    auto* layer = new HoneShowLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

HoneShowLayer::~HoneShowLayer() = default;

const char* HoneShowLayer::titleFor(int thingKind, int type) {
    if (thingKind != 2 && !isEquipment(thingKind)) return "";
    switch (type) {
    case 1: return thingKind == 2 ? "jinhuachenggong.png" : "zhuzaochenggong.png";
    case 2: return thingKind == 2 ? "jinjiechenggong.png" : "duanzaochenggong.png";
    default: return "successTitle.png";
    }
}

void HoneShowLayer::initHoneShowLayer(int thingKind, const Json::Value& thing, int type, engine::Object* owner) {
    kind = thingKind;
    // The record is copied because addFace reads it in a later frame, when the caller's value may
    // be gone.
    record = thing;
    value = type;
    owner_ = owner;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    // Touch stays off until openTouch, the last step of the sequence below, so a tap left over
    // from the previous screen cannot close the display while it grows.
    setTouchEnabled(false);

    // The timed steps last 0.3 + 0.1 + 0.1 = 0.5 seconds, with a slight overshoot to 1.1 before
    // settling at full size.
    runAction(engine::Sequence::create({engine::Hide::create(), engine::ScaleTo::create(0, 0), engine::Show::create(),
                                        engine::ScaleTo::create(0.3f, 1.0f), engine::ScaleTo::create(0.1f, 1.1f),
                                        engine::ScaleTo::create(0.1f, 1.0f),
                                        engine::CallFunc::create(this, engine::selector(&HoneShowLayer::openTouch))}));

    const engine::Size win = GameLayer::instance()->winSize;
    backdrop = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    backdrop->setOpacity(0);
    addChild(backdrop);
    // The delay equals the length of the pop-in, so the dimming starts once the layer, which
    // scales the backdrop with it, has reached full size. A change to one time needs the same
    // change to the other.
    backdrop->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::FadeTo::create(0.1f, 150)}));

    panel = engine::Sprite::create("middleSizeRect.png");
    panel->setPosition(win.width * 0.5f, win.height * 0.5f);
    panel->setTutorialTag(kPanelTutorialTag);
    addChild(panel);
    const engine::Size ps = panel->getContentSize();

    engine::Sprite* glow = engine::Sprite::create("zd_shenglixiaoguo.png");
    glow->setPosition(panel->getPositionX(), panel->getPositionY() + ps.height * 0.5f);
    addChild(glow);
    BoFlash* win1 = BoFlash::create("win");
    win1->setPosition(glow->getPositionX(), glow->getPositionY() - 140);
    win1->playTo("play");
    win1->setName("win");
    addChild(win1);
    BoFlash* win2 = BoFlash::create("win_2");
    win2->setPosition(glow->getPositionX(), glow->getPositionY() - glow->getContentSize().height);
    win2->playTo("play");
    win2->setName("win_2");
    addChild(win2);

    title = engine::Sprite::create(titleFor(kind, type));
    title->setPosition(glow->getPosition());
    title->setName("title");
    addChild(title);

    const Keys keys = keysOf(kind);
    const int level = intAt(record, keys.level);
    const int exp = intAt(record, keys.exp);
    // The star is looked up in the static table by the thing's index; level and exp come from the
    // record itself.
    const int star = KTStatic::shared()->getCardJsonByInt(kind, intAt(record, keys.index), "star");

    expBg = engine::Sprite::create("publicExpBg.png");
    addChild(expBg);
    // A level past the table (or level 0) has no row: the bar stays empty.
    const int maximum = KTStatic::shared()->getCurrStarOfCardExp(kind, level, star, 0);
    expBar = TMProgressBar::progressBarWithBgAndSize(engine::Sprite::create("expBarBg2.png"),
                                                     engine::Sprite::create("expBar.png"), engine::Sprite::create(),
                                                     kTMProgressBarStyleValue, "FZYHJW.ttf", 10, maximum);
    expBar->setProgressLabelColor(engine::Color3B(255, 255, 255));
    // The bar takes an unsigned value, so a negative exp is raised to 0 first; -1 would otherwise
    // turn into 4294967295.
    expBar->setProgress(static_cast<unsigned int>(exp < 0 ? 0 : exp));
    addChild(expBar);
    // There is no face yet, so height 0 puts the bar at the panel's centre until addFace places it
    // again.
    placeUnderFace(0);
    // The face costs more than the rest of the display together and nobody sees it before
    // the pop-in has begun (the display starts at scale 0): it is made a frame later, out of
    // the frame that brought the answer.
    setScale(0);
    scheduleOnce(engine::selector(&HoneShowLayer::addFace), 0);

    okButton = TMButton::buttonWithSpriteName("publicSureButt.png", 0, this,
                                              engine::selector(&HoneShowLayer::closeHoneShow), 0.9f);
    // The button stands 35 above the panel's lower edge: for a panel 400 high that is 165 below
    // its centre.
    okButton->setPosition(panel->getPositionX(), panel->getPositionY() - ps.height * 0.5f + 35);
    okButton->setName("ok");
    addChild(okButton);
}

// Runs once from the schedule set in initHoneShowLayer and leaves an existing face alone. If no
// face can be made, the display goes on without one and the bar keeps its place at the panel's
// centre.
void HoneShowLayer::addFace(float) {
    if (face) return;
    const int index = intAt(record, keysOf(kind).index);
    face = PageOfCard::create(kind, 0, record, true, index, false, 0, -2, true, false, -1, 0);
    if (!face) return;
    const float faceH = face->getContentSize().height;
    face->setPosition(panel->getPositionX(), panel->getPositionY() + faceH * 0.2f);
    face->setName("face");
    addChild(face, 1);
    placeUnderFace(faceH);
}

void HoneShowLayer::placeUnderFace(float faceH) {
    // This has to match the position addFace gives the face. With a face 200 high, the face is 40
    // above the panel's centre and the bar's background 116 below that, at -76.
    const engine::Vec2 facePos(panel->getPositionX(), panel->getPositionY() + faceH * 0.2f);
    expBg->setPosition(facePos.x, facePos.y - faceH * 0.58f);
    expBar->setPosition(expBg->getPositionX(), expBg->getPositionY() - expBg->getContentSize().height * 0.1f);
}

void HoneShowLayer::openTouch() {
    // The end of the pop-in is noted even while the display is hidden, so that hideMe can turn
    // touch on when it comes back.
    poppedIn_ = true;
    if (!hidden_ && !closed_) setTouchEnabled(true);
}

void HoneShowLayer::hideMe(bool hide) {
    hidden_ = hide;
    // Only the position changes, so the pop-in runs on while the display is away. Hidden at 0.2
    // seconds and back at 0.3, it still waits for openTouch; back after 2 seconds, it takes
    // touches at once. The return goes to x 0, so the display has to stand there when shown.
    setPosition(hide ? kHiddenX : 0, getPositionY());
    // Off screen it takes no touch; back, only once its pop-in has ended.
    setTouchEnabled(!hide && poppedIn_ && !closed_);
}

void HoneShowLayer::recruitingLayerShown(engine::Object*) { hideMe(true); }
void HoneShowLayer::recruitingLayerExited(engine::Object*) { hideMe(false); }

void HoneShowLayer::closeHoneShow(engine::Object*) {
    // The OK button and the layer's own touch can both arrive here; the flag keeps a second call
    // from ending another tutorial step or posting the message twice.
    if (closed_) return;
    closed_ = true;
    // Detaching may drop the last reference to the layer, and the steps after it still need the
    // layer and its opener. The local references keep both alive until the message has been
    // delivered.
    engine::RefPtr<HoneShowLayer> keep(this);
    engine::RefPtr<engine::Object> owner = owner_;
    owner_ = nullptr;
    setTouchEnabled(false);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeGameLayerChild(this);
    if (getParent()) removeFromParentAndCleanup(true);
    // The layer is already detached at this point, so the tutorial and the message's observers act
    // on a scene without the display.
    TutorialManager::shared()->currentStateDone();
    TMMessageManager::shared()->postMessage(kt::msg::kSuccessDisplayClosed, owner.get());
}

// The recruiting and shop messages share one pair of handlers. Each registration here needs its
// match in onExit, or the message manager would go on calling a layer that has left the scene.
void HoneShowLayer::onEnter() {
    engine::Layer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kRecruitingEntered, this, &HoneShowLayer::recruitingLayerShown);
    bus->registerObserver(kt::msg::kRecruitingLeft, this, &HoneShowLayer::recruitingLayerExited);
    bus->registerObserver(kt::msg::kShopEntered, this, &HoneShowLayer::recruitingLayerShown);
    bus->registerObserver(kt::msg::kShopLeft, this, &HoneShowLayer::recruitingLayerExited);
    engine::log("[SCREEN] HoneShowLayer kind %d type %d", kind, value);
}

void HoneShowLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kRecruitingEntered, this, &HoneShowLayer::recruitingLayerShown);
    bus->unregisterObserver(kt::msg::kRecruitingLeft, this, &HoneShowLayer::recruitingLayerExited);
    bus->unregisterObserver(kt::msg::kShopEntered, this, &HoneShowLayer::recruitingLayerShown);
    bus->unregisterObserver(kt::msg::kShopLeft, this, &HoneShowLayer::recruitingLayerExited);
    engine::Layer::onExit();
}

bool HoneShowLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) {
    // Closing happens when the touch begins, not when it ends. The layer may be destroyed by the
    // time the call returns, so no member may be used after it.
    closeHoneShow();
    return true;
}
