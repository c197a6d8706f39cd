/*
 * Drives a small launcher node with one button and two labels at the same spot, at most one of
 * them visible at a time. updateStatus decides whether the node shows and whether its one-second
 * timer runs, and updateCountDown picks the label on each tick. Both read ReturnBaseData afresh,
 * so the node keeps no copy of the time; counting_ only mirrors whether the timer is scheduled.
 */
#include "Classes/UI/ScreenUI/DailyRewards/OnlineReward/KTOnlineRewardBtn.h"

#include "Classes/UI/ScreenUI/DailyRewards/OnlineReward/KTOnlineRewardLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {
const engine::Color3B kYellow(255, 255, 0);
}  // namespace

KTOnlineRewardBtn* KTOnlineRewardBtn::create() { return engine::createAutoreleased<KTOnlineRewardBtn>(); }

KTOnlineRewardBtn::~KTOnlineRewardBtn() = default;

bool KTOnlineRewardBtn::init() {
    if (!engine::Node::init()) return false;
    counting_ = false;
    button_ = TMButton::buttonWithSpriteFrameName("zaixianlignjiang.png", 0, this,
                                                  engine::selector(&KTOnlineRewardBtn::rewardBtnClicked), 0.9f);
    addChild(button_);
    const engine::Size s = button_->getContentSize();
    const engine::Vec2 at(s.width / 2, 0.15f * s.height);
    countDown_ = engine::LabelTTF::create("", "FZYHJW.ttf", 10);
    countDown_->setColor(kYellow);
    countDown_->setPosition(at);
    countDown_->setVisible(false);
    button_->addChild(countDown_);
    obtain_ = engine::LabelTTF::create("obtain", "FZYHJW.ttf", 12);
    obtain_->setColor(kYellow);
    obtain_->setPosition(at);
    obtain_->setVisible(false);
    button_->addChild(obtain_);
    setContentSize(s);
    // Comes last because it can go on to updateCountDown, which needs both labels to exist.
    updateStatus();
    return true;
}

void KTOnlineRewardBtn::onEnter() {
    engine::Node::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kOnlineRewardChanged, this, &KTOnlineRewardBtn::updateStatus);
}

void KTOnlineRewardBtn::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kOnlineRewardChanged, this,
                                                   &KTOnlineRewardBtn::updateStatus);
    engine::Node::onExit();
}

void KTOnlineRewardBtn::updateStatus(engine::Object*) {
    if (ReturnBaseData::instance()->isOnLineRewardFinish()) {
        setVisible(false);
        unscheduleAllSelectors();
        counting_ = false;
        return;
    }
    setVisible(true);
    updateCountDown();
    // A repeated change message refreshes the label above but must not schedule the tick a second
    // time.
    if (counting_) return;
    schedule(engine::selector(&KTOnlineRewardBtn::updateCountDown), 1.f);
    counting_ = true;
}

void KTOnlineRewardBtn::updateCountDown(float) {
    const int left = ReturnBaseData::instance()->getOnlineRewradTimeLeft();
    // Zero still counts as waiting: 0 shows the clock at zero, and -1 switches to the obtain
    // label. The unsigned cast below therefore never sees a negative number.
    const bool due = left < 0;
    countDown_->setVisible(!due);
    obtain_->setVisible(due);
    if (!due) countDown_->setString(TMStringFromSecondsClockStyle(static_cast<unsigned int>(left)));
}

void KTOnlineRewardBtn::rewardBtnClicked(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(KTOnlineRewardLayer::create());
}
