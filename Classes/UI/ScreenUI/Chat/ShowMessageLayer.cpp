/*
 * Runs the chat banner as a chain of timed actions in which each step starts the next: the strip
 * slides in, the line scrolls, the strip slides out, and moveEnd drops the shown entry and tries
 * again. The busy_ flag keeps a newly queued line from starting a second chain. The model owns the
 * queue and this layer draws from a copy, so the model's first entry has to stay in place until
 * moveEnd removes it.
 */
#include "Classes/UI/ScreenUI/Chat/ShowMessageLayer.h"

#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr float kFontSize = 14.f;

float screenWidth() { return GameLayer::instance()->winSize.width; }

std::string textAt(const Json::Value& line, int i) {
    const Json::Value& v = kt::json::element(line, i);
    return v.isString() ? v.asString() : std::string();
}

}  // namespace

ShowMessageLayer* ShowMessageLayer::create() { return engine::createAutoreleased<ShowMessageLayer>(); }

bool ShowMessageLayer::init() {
    if (!engine::Layer::init()) return false;
    busy_ = false;
    ScreenUI* hub = ScreenUI::existing();
    // Without a hub or its bar the height counts as 0, which puts the strip 20 points above the
    // bottom edge.
    const float barH = hub && hub->getBarBg() ? hub->getBarBg()->getContentSize().height : 0.f;
    stripY_ = barH + 20.f;
    bg_ = engine::Sprite::createWithName("heikuang.png");
    // The anchor is the middle of the left edge, so x = screen width parks the strip just outside
    // on the right, and x = minus its own width just outside on the left.
    bg_->setAnchorPoint(engine::Vec2(0, 0.5f));
    bg_->setPosition(screenWidth(), stripY_);
    addChild(bg_);
    return true;
}

void ShowMessageLayer::onEnter() {
    engine::Layer::onEnter();
    // Registered on enter and removed on exit with the same arguments, so the two stay paired
    // however often the layer enters and leaves.
    TMMessageManager::shared()->registerObserver(kt::msg::kChatBannerQueued, this, &ShowMessageLayer::onQueued);
}

void ShowMessageLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kChatBannerQueued, this, &ShowMessageLayer::onQueued);
    engine::Layer::onExit();
}

void ShowMessageLayer::bgMove() {
    // The copy is renewed before the busy check, so lines that arrive during a cycle are in it
    // too.
    queue_ = ReturnChatData::shared()->bannerQueue;
    if (!queue_.isArray() || queue_.empty()) {
        busy_ = false;
        return;
    }
    if (busy_) return;
    busy_ = true;
    const float W = screenWidth();
    bg_->stopAllActions();
    bg_->setPosition(W, stripY_);
    // The target x centres the strip: with a screen of 480 and a strip of 300 it is 240 - 150 =
    // 90.
    bg_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSlideSeconds, engine::Vec2(W / 2 - bg_->getContentSize().width / 2, stripY_)),
         engine::CallFunc::create(this, engine::selector(&ShowMessageLayer::labelMove))}));
}

void ShowMessageLayer::labelMove() {
    const float W = screenWidth();
    engine::Node* line = cellLabel(0);
    const float w = line->getContentSize().width;
    line->setAnchorPoint(engine::Vec2(0, 0.5f));
    line->setPosition(W, stripY_);
    addChild(line);
    // The time is the line's width plus the screen's, divided by the speed: 160 + 480 at 80 gives
    // 8 seconds. The path runs 20 points further, so the line is fully off the left edge when the
    // callback comes.
    line->runAction(
        engine::Sequence::create({engine::MoveTo::create((w + W) / kLineSpeed, engine::Vec2(-w - 20, stripY_)),
                                  engine::CallFuncN::create(this, engine::selector(&ShowMessageLayer::bgMove2))}));
}

void ShowMessageLayer::bgMove2(engine::Node* line) {
    if (line) line->removeFromParentAndCleanup(true);
    bg_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSlideSeconds, engine::Vec2(-bg_->getContentSize().width, stripY_)),
         engine::CallFunc::create(this, engine::selector(&ShowMessageLayer::moveEnd))}));
}

void ShowMessageLayer::moveEnd() {
    // The entry goes before bgMove copies the queue, or the same line would run again. busy_ must
    // also be false by then, or bgMove would return without starting the next cycle.
    ReturnChatData::shared()->clearShowMessageDataTop();
    busy_ = false;
    bgMove();
}

engine::Node* ShowMessageLayer::cellLabel(int index) {
    const Json::Value& record = kt::json::element(queue_, index);
    // Element 1 of a system line is the marker token, not text for players, so the tag stays
    // empty.
    const std::string tag = ReturnChatData::isSystemLine(record) ? std::string() : textAt(record, 1);
    auto* first = engine::LabelTTF::create(tag, kFont, kFontSize);
    first->setColor(engine::Color3B(215, 117, 1));
    auto* sender = engine::LabelTTF::create(textAt(record, 3) + ":", kFont, kFontSize);
    sender->setColor(engine::Color3B(0, 255, 0));
    auto* text = engine::LabelTTF::create(textAt(record, 4), kFont, kFontSize);
    text->setColor(engine::Color3B(255, 255, 255));
    const engine::Size a = first->getContentSize(), b = sender->getContentSize(), c = text->getContentSize();
    sender->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Sender and text are children of the tag label and are placed in its coordinates. With widths
    // 40, 30 and 100 the sender starts at 42 and the text at 74.
    sender->setPosition(a.width + 2, a.height / 2);
    text->setAnchorPoint(engine::Vec2(0, 0.5f));
    text->setPosition(a.width + 2 + b.width + 2, a.height / 2);
    first->addChild(sender);
    first->addChild(text);
    // The tag label is widened to span the whole row, 174 in that example, because labelMove takes
    // the scroll distance and time from this width.
    first->setContentSize(engine::Size(a.width + b.width + c.width + 4, a.height));
    return first;
}
