/*
 * Builds the meal window and keeps its button in step with the server data. A one-second timer
 * calls _updateBtnStatus(), which rebuilds the button only when the availability has changed. A
 * tap sends the request or opens a notice, depending on the state shown. The success message is
 * observed only between onEnter() and onExit(), and brings a notice and an immediate check of the
 * button.
 */
#include "Classes/UI/ScreenUI/Events/KTLaMianPopup.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;

KTLaMianPopup* KTLaMianPopup::create() {
    auto* p = new KTLaMianPopup();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

std::string KTLaMianPopup::nextWindowText() {
    const int i = KTStatic::shared()->getNextLaMianRange();
    // Each row holds a start and an end, each a list whose first number is used: a row [[12, 0],
    // [14, 0]] would put 12 and 14 into the tip.
    const Json::Value& w = element(KTStatic::shared()->getConfigJson("specialRecovery"), i);
    return TMStringFromFormat(KTStatic::shared()->getTipByID(50278),
                              {std::to_string(kt::json::toInt(element(element(w, 0), 0))),
                               std::to_string(kt::json::toInt(element(element(w, 1), 0)))});
}

bool KTLaMianPopup::init() {
    if (!KTPopup::init(0)) return false;
    use("TP/LM.plist");
    const engine::Size win = engine::Director::shared()->getWinSize();
    auto* left = engine::Sprite::createWithSpriteFrameName("lm_huawen1.png");
    left->setPosition(win.width / 2 - 15, win.height / 2 + 120);
    addChild(left, 1);
    auto* right = engine::Sprite::createWithSpriteFrameName("lm_huawen2.png");
    right->setPosition(win.width / 2 + 15, win.height / 2 - 100);
    addChild(right, 1);
    auto* glow = engine::Sprite::createWithSpriteFrameName("common_effectBg.png");
    glow->setScale(1.7f);
    // The panel's top edge is its centre plus half its height: a centre at 160 and a height of 200
    // give 260, so the glow sits at 240. Without a panel the screen's top edge stands in.
    const float panelTop = panel ? panel->getPositionY() + panel->getContentSize().height / 2 : win.height;
    glow->setPosition(win.width / 2, panelTop - 20);
    // Ten degrees every 0.2 s make a full turn in 7.2 s.
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, 10)));
    addChild(glow, -1);
    // Called directly because the timer's first tick is a second away and the window would open
    // without its button.
    _updateBtnStatus();
    schedule(engine::selector(&KTLaMianPopup::_updateBtnStatus), 1.0f);
    _drawCloseBtn();
    if (closeBtn) closeBtn->setName("close");
    return true;
}

void KTLaMianPopup::onEnter() {
    KTPopup::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kNoodleEaten, this, &KTLaMianPopup::onEatLamianSuccess);
}

void KTLaMianPopup::onExit() {
    // The same message, object and method as in onEnter(), so that exactly that registration ends.
    TMMessageManager::shared()->unregisterObserver(kt::msg::kNoodleEaten, this, &KTLaMianPopup::onEatLamianSuccess);
    KTPopup::onExit();
}

void KTLaMianPopup::_updateBtnStatus(float) {
    const bool available = ReturnBaseData::instance()->isCanEatLaMian();
    // shownAvailable starts as false, so it proves nothing until a button exists; the null check
    // forces the first build.
    if (eatButton && available == shownAvailable) return;
    shownAvailable = available;
    // The old invite or hours label is a child of the button and goes with it.
    if (eatButton) eatButton->removeFromParentAndCleanup(true);
    const engine::Size win = engine::Director::shared()->getWinSize();
    eatButton = TMButton::buttonWithSpriteFrameName("lm_shijiadiwen.png", getTouchPriority(), this,
                                                    engine::selector(&KTLaMianPopup::onClickEat), 0.9f);
    eatButton->setName("eat");
    eatButton->setPosition(win.width / 2, win.height / 2);
    addChild(eatButton, 2);
    const engine::Size bs = eatButton->getContentSize();
    if (available) {
        auto* invite = engine::Sprite::createWithSpriteFrameName("lm_dianjichimiananniu.png");
        invite->setName("invite");
        invite->setPosition(bs.width / 2, bs.height / 2);
        eatButton->addChild(invite, 2);
        eatButton->runAction(UIFactory::createHeartBeatAnimationAction());
        return;
    }
    engine::LabelTTF* hours = BoFont::createStroke(nextWindowText().c_str(), "FZYHJW.ttf", 12,
                                                   engine::Color3B(255, 255, 255), 1, engine::Color3B(47, 17, 3));
    hours->setName("hours");
    hours->setPosition(bs.width / 2, bs.height / 2);
    eatButton->addChild(hours, 2);
}

void KTLaMianPopup::onClickEat(engine::Object*) {
    // The tap follows what the button shows, not a fresh look at the data, which may have changed
    // since the last tick.
    if (shownAvailable) {
        KTServerProtocol::sendProtocol_eatLamian();
        return;
    }
    MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(50277).c_str(), 0);
}

void KTLaMianPopup::onEatLamianSuccess(engine::Object*) {
    MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(50276).c_str(), 0);
    // Saves waiting for the next tick; if the availability is unchanged, the button stays as it
    // is.
    _updateBtnStatus();
}
