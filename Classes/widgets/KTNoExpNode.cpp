/*
 * Shows a countdown that is driven entirely by updateStatus, which reads the time left afresh from
 * ReturnBaseData on every call. init, the one-second timer and the message observer all end up
 * there, so no remaining time is stored here, and running_ only records whether the timer is
 * scheduled.
 */
#include "Classes/widgets/KTNoExpNode.h"

#include <string>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTKitShell.h"
#include "Classes/widgets/MyAlertView.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

KTNoExpNode* KTNoExpNode::create() {
    auto* node = new KTNoExpNode();
    node->init();
    node->autorelease();
    return node;
}

KTNoExpNode::~KTNoExpNode() = default;

bool KTNoExpNode::init() {
    running_ = false;
    button_ = TMButton::buttonWithSpriteName("noExpMask.png", 0, this,
                                             engine::selector(&KTNoExpNode::cancelNoExpBtnDown), 0.9f);
    button_->setAnchorPoint(engine::Vec2(0, 0));
    addChild(button_);
    label_ = engine::LabelBMFont::create("", "buld_huangsezi.fnt");
    label_->setScale(0.6f);
    const engine::Size s = button_->getContentSize();
    label_->setPosition(s.width / 2, s.height / 2);
    button_->addChild(label_);
    // Comes last because updateStatus writes to label_, which was created with an empty text.
    updateStatus();
    return true;
}

void KTNoExpNode::onEnter() {
    engine::Node::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kNoExpTimeChanged, this, &KTNoExpNode::onEndTime);
}

void KTNoExpNode::onExit() {
    // Pairs with the registration in onEnter, so the node receives the message only while it is on
    // stage.
    TMMessageManager::shared()->unregisterObserver(kt::msg::kNoExpTimeChanged, this, &KTNoExpNode::onEndTime);
    engine::Node::onExit();
}

void KTNoExpNode::updateStatus() {
    const int left = ReturnBaseData::instance()->getNoExpRewardTimeLeft();
    if (left < 1) {
        setVisible(false);
        unscheduleAllSelectors();
        running_ = false;
        return;
    }
    // Later calls, including those from the timer itself, skip this block and only refresh the
    // text. Without the flag each tick would schedule the timer again.
    if (!running_) {
        setVisible(true);
        schedule(engine::selector(&KTNoExpNode::tick), 1.f);
        running_ = true;
    }
    label_->setString(TMStringFromSecondsClockStyle(static_cast<unsigned>(left)));
}

void KTNoExpNode::cancelNoExpBtnDown(engine::Object*) {
    // The price is read from the config at each press and only put into the question; nothing is
    // charged here.
    const int cost = kt::json::intAt(KTStatic::shared()->getConfigJson("task"), "regentcost");
    const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(50983), {std::to_string(cost)});
    MyAlertView::openMyAlertView("cancelNoExpState", text.c_str(), KTKitShell::current()->hubAlertDelegate(), "sure",
                                 "cancel");
}
