/*
 * Builds a message box from a dimming layer, an animated girl, a text panel, a confirm button and
 * a close cross. A caller makes the box with create, then fills it with initWithMessage, which
 * draws the girl first because the panel is placed from her size and position. Her blinking runs
 * as an action on the box that reschedules itself. Both buttons end in closeAndPost and differ
 * only in the message they post.
 */
#include "Classes/UI/Shell/HaveCloseBtnMyAlertView.h"

#include <random>

#include "Classes/UI/Shell/GameLayer.h"
#include "engine/Actions.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace {
constexpr int kBlinkTag = 9101;
}  // namespace

HaveCloseBtnMyAlertView* HaveCloseBtnMyAlertView::create() {
    auto* box = new HaveCloseBtnMyAlertView();
    if (!box->init()) {
        delete box;
        return nullptr;
    }
    // The caller holds no reference of its own, so the box must be added to a parent or retained
    // to outlive the autorelease pool.
    box->autorelease();
    return box;
}

void HaveCloseBtnMyAlertView::initWithMessage(const char* text) {
    const engine::Size win = GameLayer::instance()->winSize;
    dim_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    addChild(dim_);
    dim_->runAction(engine::FadeTo::create(0.1f, 150));

    drawGirl();
    const engine::Size g = girl_->getContentSize();

    panel_ = engine::Sprite::create("littleSizeRect.png");
    const engine::Size p = panel_->getContentSize();
    panel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    panel_->setPosition(g.width * 0.45f, girl_->getPositionY() - p.height * 0.2f);
    addChild(panel_);

    // A null text gives an empty label. The label is a child of the box, not of the panel, so its
    // position adds the panel's own.
    label_ = engine::LabelTTF::create(text ? text : "", "FZYHJW.ttf", 14.4f, engine::Size(p.width * 0.7f, p.height),
                                      engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label_->setColor(engine::Color3B(0, 0, 0));
    label_->setPosition(panel_->getPositionX() + p.width * 0.58f, panel_->getPositionY() + p.height * 0.15f);
    addChild(label_);

    confirm_ = TMButton::buttonWithSpriteName("alert_sure.png", 0, this,
                                              engine::selector(&HaveCloseBtnMyAlertView::okBtnDown), 0.9f);
    confirm_->setPosition(p.width * 0.5f, p.height * 0.2f);
    confirm_->setScale(1.2f);
    panel_->addChild(confirm_);

    engine::Sprite* cross = engine::Sprite::create("backButt.png");
    cross->setPosition(p.width * 0.9f, p.height * 0.9f);
    cross->setScale(0.8f);
    panel_->addChild(cross);
    // The cross is only a picture; this button without a sprite lies over it and takes the press.
    close_ = TMButton::buttonWithSize(cross->getContentSize() * 0.8f, 0, this,
                                      engine::selector(&HaveCloseBtnMyAlertView::closeBtnDown), 0.9f);
    close_->setPosition(cross->getPosition());
    close_->setScale(0.8f);
    panel_->addChild(close_);
}

void HaveCloseBtnMyAlertView::drawGirl() {
    girl_ = engine::Sprite::createWithSpriteFrameName("alert_girl.png");
    const engine::Size g = girl_->getContentSize();
    girl_->setPosition(g.width * 0.5f, g.height * 0.8f);
    // Order 1 keeps her in front of the panel, which is added later and starts at 45% of her
    // width.
    addChild(girl_, 1);
    girl_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(1.f, 0.975f, 1.f), engine::ScaleTo::create(1.f, 1.f)})));
    openEyes_ = engine::Sprite::createWithSpriteFrameName("alert_openEye.png");
    closedEyes_ = engine::Sprite::createWithSpriteFrameName("alert_closeEye.png");
    for (engine::Sprite* eyes : {openEyes_, closedEyes_}) {
        eyes->setPosition(g.width * 0.43f, g.height * 0.66f);
        girl_->addChild(eyes, 1);
    }
    blinkEyeAi();
}

void HaveCloseBtnMyAlertView::blinkEyeAi() {
    float next = 0.1f;
    // Non-zero means the open phase has just ended, so the eyes shut for 0.1 seconds and the zero
    // left behind selects the open phase next.
    if (blinkCountdown_ != 0) {
        openEyes_->setVisible(false);
        closedEyes_->setVisible(true);
        blinkCountdown_ = 0;
    } else {
        std::random_device source;
        // Tenths of a second from 0 to 34: a draw of 27 keeps the eyes open for 2.7 seconds. A
        // draw of 0 skips the blink and draws again after no delay.
        blinkCountdown_ = static_cast<int>(static_cast<uint32_t>(source()) % 35u);
        openEyes_->setVisible(true);
        closedEyes_->setVisible(false);
        next = static_cast<float>(blinkCountdown_) / 10.f;
    }
    // Removes the previous cycle, so one blink timer at most carries this tag.
    stopActionByTag(kBlinkTag);
    auto* cycle = engine::Sequence::create(
        {engine::DelayTime::create(next),
         engine::CallFunc::create(this, engine::selector(&HaveCloseBtnMyAlertView::blinkEyeAi))});
    cycle->setTag(kBlinkTag);
    runAction(cycle);
}

void HaveCloseBtnMyAlertView::okBtnDown(engine::Object*) { closeAndPost(kt::msg::kBindingOfferConfirmed); }

void HaveCloseBtnMyAlertView::closeBtnDown(engine::Object*) { closeAndPost(kt::msg::kBindingOfferClosed); }

void HaveCloseBtnMyAlertView::closeAndPost(int message) {
    // Gone (and its actions stopped) before the observers run; alive until this returns.
    engine::RefPtr<HaveCloseBtnMyAlertView> self(this);
    // A box without a parent skips the removal but still posts its message.
    if (getParent()) removeFromParentAndCleanup(true);
    TMMessageManager::shared()->postMessage(message);
}
