/*
 * Builds the map buttons, runs frame and lock container once in init, then keeps only their
 * changing parts current through refreshUI. One index from 0 to 2 ties the screen together: it
 * picks the kMaps entry, the element of practiceTaskData, the button and the currentType that
 * openMap stores for the next screen. Two bus messages, observed from onEnter to onExit, lead
 * through redrawSoon back to refreshUI. The model is only read here, apart from currentType.
 */
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskChoiceWay.h"

#include <string>

#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeRedraw.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskDetailPopup.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskSelect.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskShop.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;

namespace {

// The word is the middle of a button's frame names, so "shigulin" with frame 1 gives
// xl_shigulin1.png. The pause is the rest in seconds between two passes of the animation, and the
// notice is the frame shown beside the lock.
struct MapLook {
    const char* word;
    float pause;
    const char* notice;
};
constexpr MapLook kMaps[3] = {{"miaomushan", 1.f, "xl_147kaiqi.png"},
                              {"longdidong", 2.f, "xl_257kaiqi.png"},
                              {"shigulin", 3.f, "xl_367kaiqi.png"}};
// Heights of the run counts as fractions of the runs frame, top map first: in a frame 200 high
// they sit at 156, 105 and 53.
constexpr float kRunsAt[3] = {0.78f, 0.525f, 0.265f};

ReturnPracticeTaskData* model() { return ReturnPracticeTaskData::shared(); }
// A map without an entry reads closed with no runs.
const Json::Value& mapEntry(int i) { return element(model()->practiceTaskData, i); }

// Without a hub the screen is attached to nothing and is left to the autorelease pool.
void push(engine::Layer* screen) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(screen);
}

}  // namespace

void PracticeTaskChoiceWay::open() {
    if (PracticeTaskChoiceWay* screen = create()) push(screen);
}

PracticeTaskChoiceWay* PracticeTaskChoiceWay::create() {
    auto* layer = new PracticeTaskChoiceWay();
    // A failed init is deleted directly, which is right only because autorelease has not been
    // called yet.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// refreshUI has to come last: its three steps use mapButtons, runsFrame, lockContainer and
// layoutScale without checking them.
bool PracticeTaskChoiceWay::init() {
    if (!KTLayer::init()) return false;
    use("TP/PracticeTaskChoiceWay.plist");
    _drawBg(BG_STYLE_1);
    const engine::Size win = GameLayer::instance()->winSize;
    const float w = win.width, h = win.height;
    const int priority = getTouchPriority();

    engine::Sprite* curtainPicture = engine::Sprite::createWithName("smeltCurtain.png");
    const float ch = curtainPicture->getContentSize().height;
    curtainPicture->setPosition(w / 2, h - ch / 2 - 22);
    addChild(curtainPicture);
    const float cy = curtainPicture->getPositionY();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("xl_xianlianfuben.png");
    title->setPosition(w / 2, cy + 10);
    addChild(title);
    TMButton* rules = TMButton::buttonWithSpriteFrameName(
        "ss_shuoming.png", 0, this, engine::selector(&PracticeTaskChoiceWay::shuomingCallBack), 0.9f);
    rules->setName("rules");
    rules->setPosition(rules->getContentSize().width / 2 + 15, cy);
    addChild(rules);

    // Squashes the map column in height only: a proportion of 1.5 gives 0.8, one of 1.78 gives 1.
    // It is kept in a member because setLock must work out the same button heights later.
    layoutScale = GameLayer::instance()->getScreenProportion() < 1.7f ? 0.8f : 1.f;
    const float s = layoutScale;
    using Handler = void (PracticeTaskChoiceWay::*)(engine::Object*);
    // Same order as kMaps, since each handler passes its own fixed index to openMap.
    const Handler handlers[] = {&PracticeTaskChoiceWay::miaomushanBtnDown, &PracticeTaskChoiceWay::longdidongBtnDown,
                                &PracticeTaskChoiceWay::shigulinBtnDown};
    const float gaps[] = {0, 27, 10};
    float top = cy - ch / 2 + 2 * s;
    for (int i = 0; i < 3; ++i) {
        TMButton* b = TMButton::buttonWithSpriteFrameName(TMFormat("xl_%s1.png", kMaps[i].word), priority, this,
                                                          engine::selector(handlers[i]), 0.9f);
        b->setName(TMFormat("map%d", i));
        // Anchored at the upper left corner, so top is the button's upper edge.
        b->setAnchorPoint(engine::Vec2(0, 1));
        b->setScaleY(s);
        // Moves down by the scaled height of the button above, then back up by the gap, so
        // neighbours overlap. With a scale of 1 and a height of 200, the second button starts 173
        // below the first and covers its last 27.
        if (i > 0) top = top - mapButtons[i - 1]->getContentSize().height * s + gaps[i] * s;
        b->setPosition(0, top);
        addChild(b);
        mapButtons[i] = b;
    }
    runsFrame = engine::Sprite::createWithSpriteFrameName("xl_fubenkuang.png");
    runsFrame->setName("runs");
    runsFrame->setAnchorPoint(engine::Vec2(0, 1));
    runsFrame->setPosition(0, cy - ch / 2 + 9);
    runsFrame->setScaleY(s);
    // Layer 1 keeps the counts above the map buttons and below the locks, which are on layer 2.
    addChild(runsFrame, 1);
    engine::Sprite* plate = engine::Sprite::createWithName("piliangjujuediban.png");
    plate->setPosition(w / 2, 0.08f * h);
    addChild(plate, 2);
    // With any other value no button is made and shopButton stays null.
    if (kt::json::stringAt(GameLayer::instance()->onlineConfig, "xianshushangdian") == "on") {
        shopButton = TMButton::buttonWithSpriteFrameName("xl_xiandiananniu.png", priority, this,
                                                         engine::selector(&PracticeTaskChoiceWay::shopBtnDown), 0.9f);
        shopButton->setName("shop");
        shopButton->setPosition(w / 2, plate->getPositionY() + 20);
        addChild(shopButton, 2);
    }
    _drawCloseBtn();
    // A node of its own lets setLock clear every lock and notice at once without touching the rest
    // of the screen. It stays at the origin, so its children can use the layer's coordinates.
    lockContainer = engine::Node::create();
    lockContainer->setName("locks");
    addChild(lockContainer, 2);
    refreshUI();
    return true;
}

void PracticeTaskChoiceWay::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kPracticeFought, this, &PracticeTaskChoiceWay::redrawSoon);
    bus->registerObserver(kt::msg::kPracticeSwept, this, &PracticeTaskChoiceWay::redrawSoon);
}

// Must mirror the pairs registered in onEnter, so that the bus does not call a screen that has
// left the stage.
void PracticeTaskChoiceWay::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kPracticeFought, this, &PracticeTaskChoiceWay::redrawSoon);
    bus->unregisterObserver(kt::msg::kPracticeSwept, this, &PracticeTaskChoiceWay::redrawSoon);
    KTLayer::onExit();
}

void PracticeTaskChoiceWay::redrawSoon(engine::Object*) {
    kt::practice::redrawNextFrame(this, &PracticeTaskChoiceWay::redrawMaps);
}

void PracticeTaskChoiceWay::redrawMaps() { refreshUI(); }

// Can be run any number of times, because each step first removes what it set up before: running
// actions, count labels, locks.
void PracticeTaskChoiceWay::refreshUI(engine::Object*) {
    setBtnStatus();
    setTimes();
    setLock();
}

void PracticeTaskChoiceWay::setBtnStatus() {
    for (int i = 0; i < 3; ++i) {
        TMButton* b = mapButtons[i];
        // The animation swaps frames on the button's inner picture if it has one, otherwise on the
        // button itself.
        engine::Node* picture = b->getInternalImg() ? static_cast<engine::Node*>(b->getInternalImg()) : b;
        // Without this each refresh would stack another endless animation on the picture, and a
        // map that has closed would keep moving.
        picture->stopAllActions();
        // Only the value 1 opens a map. Any other value greys the button and stops its touches,
        // while the lock in setLock depends on the value 0.
        if (intAt(mapEntry(i), "isopen") == 1) {
            engine::Animation* animation = engine::Animation::create();
            // Runs forward and back through three frames. Five steps of 0.25 seconds take 1.25,
            // and with the map's pause the cycles last 2.25, 3.25 and 4.25 seconds, so the buttons
            // do not move in step.
            for (int k : {0, 1, 2, 1, 0}) animation->addSpriteFrameWithName(TMFormat("xl_%s%i.png", kMaps[i].word, k));
            animation->setDelayPerUnit(0.25f);
            picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::Animate::create(animation), engine::DelayTime::create(kMaps[i].pause)})));
            b->setGrayScale(false, true);
            b->setTouchEnabled(true);
        } else {
            b->setGrayScale(true, true);
            b->setTouchEnabled(false);
        }
    }
}

void PracticeTaskChoiceWay::setTimes() {
    // The frame's children are just the labels made below, so all of them can go before the new
    // counts are added.
    runsFrame->removeAllChildrenWithCleanup(true);
    const engine::Size fs = runsFrame->getContentSize();
    for (int i = 0; i < 3; ++i) {
        const Json::Value& m = mapEntry(i);
        engine::LabelTTF* label = engine::LabelTTF::create(
            TMFormat("%i/%i", intAt(m, "currenttimes"), intAt(m, "totaltimes")), "FZYHJW.ttf", 15);
        label->setName(TMFormat("runs%d", i));
        // Uses the unscaled size, since children are placed in the frame's own space and the
        // frame's vertical scale is applied to them afterwards.
        label->setPosition(0.92f * fs.width, fs.height * kRunsAt[i]);
        runsFrame->addChild(label);
    }
}

void PracticeTaskChoiceWay::setLock() {
    lockContainer->removeAllChildrenWithCleanup(true);
    const float w = GameLayer::instance()->winSize.width;
    const float s = layoutScale;
    for (int i = 0; i < 3; ++i) {
        // Only a map the server calls closed (0) shows its lock.
        if (intAt(mapEntry(i), "isopen") != 0) continue;
        TMButton* b = mapButtons[i];
        // The button hangs from its upper edge, so half its scaled height leads down to its
        // middle, and 10 scaled units go back up. With an edge at 500, a height of 200 and a scale
        // of 0.8 this gives 500 - 80 + 8 = 428.
        const float y = b->getPositionY() - 0.5f * b->getContentSize().height * s + 10 * s;
        engine::Sprite* lock = engine::Sprite::createWithName("squadLockIcon.png");
        lock->setName(TMFormat("lock%d", i));
        lock->setPosition(0.27f * w, y);
        lockContainer->addChild(lock, 2);
        engine::Sprite* notice = engine::Sprite::createWithSpriteFrameName(kMaps[i].notice);
        notice->setName(TMFormat("notice%d", i));
        notice->setPosition(0.55f * w, y);
        lockContainer->addChild(notice, 2);
    }
}

void PracticeTaskChoiceWay::openMap(int type) {
    // Must be set before the next screen is created, because PracticeTaskSelect reads it during
    // its init to choose the scene, texts and run.
    model()->currentType = type;
    if (PracticeTaskSelect* select = PracticeTaskSelect::create()) push(select);
}

void PracticeTaskChoiceWay::shopBtnDown(engine::Object*) {
    if (PracticeTaskShop* shop = PracticeTaskShop::create()) push(shop);
}

// The rules go through addGameLayerChild, unlike the map and shop screens, which push adds with
// addScreenUiChild.
void PracticeTaskChoiceWay::shuomingCallBack(engine::Object*) {
    PracticeTaskDetailPopup* rules = PracticeTaskDetailPopup::create();
    ScreenUI* hub = ScreenUI::existing();
    if (rules && hub) hub->addGameLayerChild(rules);
}
