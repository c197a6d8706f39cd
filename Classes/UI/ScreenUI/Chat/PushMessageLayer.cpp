/*
 * Keeps a chain of scrolling labels going in which the line on screen itself asks for the next.
 * The marquee picks a text from the queued broadcasts or the base loop, opens a moving child for
 * it and waits until that child calls followUp. When there is no text left the chain stops, and
 * serverPushMessage can start it again.
 */
#include "Classes/UI/ScreenUI/Chat/PushMessageLayer.h"

#include <tinyxml.h>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"

namespace {

PushMessageLayer* gMarquee = nullptr;

constexpr const char* kFont = "FZYHJW.ttf";

float screenWidth() { return GameLayer::instance()->winSize.width; }

// The notice bar's middle, or just under the top edge before the hub has one.
float barY() {
    ScreenUI* hub = ScreenUI::existing();
    if (hub && hub->getNoticeBarBg()) return hub->getNoticeBarBg()->getPositionY();
    return GameLayer::instance()->winSize.height - 15.f;
}

TiXmlElement* group(const char* name) {
    TiXmlDocument* doc = KTStatic::shared()->getPushMessageDocument();
    TiXmlElement* root = doc ? doc->RootElement() : nullptr;
    if (!root) return nullptr;
    // The named group may be the document's root itself or a direct child of it; deeper levels are
    // not searched.
    if (root->ValueStr() == name) return root;
    return root->FirstChildElement(name);
}

}  // namespace

PushMessageLayer::~PushMessageLayer() {
    // The check keeps a marquee that dies late from clearing the pointer to its successor.
    if (gMarquee == this) gMarquee = nullptr;
}

PushMessageLayer* PushMessageLayer::instance() {
    // The pointer holds no reference of its own: the marquee lives on only if a parent takes it
    // before the autorelease pool drains.
    if (!gMarquee) gMarquee = engine::createAutoreleased<PushMessageLayer>();
    return gMarquee;
}

PushMessageLayer* PushMessageLayer::existing() { return gMarquee; }

void PushMessageLayer::open() {
    if (gMarquee && gMarquee->getParent()) gMarquee->removeFromParentAndCleanup(true);
    ScreenUI* hub = ScreenUI::existing();
    // By now the old marquee is off its parent, so without a hub none is on show.
    if (!hub || !hub->getTopLayer()) return;
    PushMessageLayer* marquee = instance();
    hub->getTopLayer()->addChild(marquee);
    marquee->initPushMessageLayer();
}

Json::Value PushMessageLayer::getRadioJson(int which) {
    Json::Value out(Json::arrayValue);
    TiXmlElement* g = group(which == 0 ? "typeBaseInfos" : "typePushInfos");
    for (TiXmlElement* e = g ? g->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        const char* desc = e->Attribute("desc");
        out.append(desc ? desc : "");
    }
    return out;
}

void PushMessageLayer::initPushMessageLayer() {
    pushQueue_ = Json::Value(Json::arrayValue);
    baseLines_ = getRadioJson(0);
    pushTemplates_ = getRadioJson(1);
    baseIndex_ = -1;
    pushIndex_ = -1;
    moveBaseStr();
}

void PushMessageLayer::serverPushMessage(const char* line, int type) {
    const std::string text = line ? line : "";
    if (type == 0) {
        baseLines_ = Json::Value(Json::arrayValue);
        baseLines_.append(text);
    } else if (static_cast<int>(pushQueue_.size()) < kPushQueueLimit) {
        // Lines already shown still count towards the limit, because the queue is emptied only at
        // the end of a pass. Further lines are dropped.
        pushQueue_.append(text);
    }
    // With no base lines the loop stood still; a broadcast starts it again.
    if (!chainRunning_ && getParent()) moveBaseStr();
}

void PushMessageLayer::moveBaseStr() {
    chainRunning_ = false;
    if (!pushQueue_.empty()) {
        pushIndex_ = -1;
        movePushStr();
        return;
    }
    const int n = static_cast<int>(baseLines_.size());
    if (n == 0) return;
    // Also copes with a list that shrank: at index 3 with one line left, 4 >= 1 wraps to 0.
    baseIndex_ = baseIndex_ + 1 >= n ? 0 : baseIndex_ + 1;
    chainRunning_ = true;
    MessageMoveLayer::openMessageMove(kt::json::toString(baseLines_[baseIndex_]).c_str(), false);
}

void PushMessageLayer::movePushStr() {
    chainRunning_ = false;
    const int n = static_cast<int>(pushQueue_.size());
    // With one queued line the index goes from -1 to 0 and the line is shown; the next call finds
    // 0 == 0, empties the queue and returns to the base loop. The size is read afresh each time,
    // so lines queued during a pass join it.
    if (pushIndex_ == n - 1) {
        pushIndex_ = -1;
        pushQueue_ = Json::Value(Json::arrayValue);
    } else {
        ++pushIndex_;
    }
    if (pushQueue_.empty()) {
        baseIndex_ = -1;
        moveBaseStr();
        return;
    }
    chainRunning_ = true;
    MessageMoveLayer::openMessageMove(kt::json::toString(pushQueue_[pushIndex_]).c_str(), true);
}

void PushMessageLayer::followUp(bool push) {
    if (push) movePushStr();
    else moveBaseStr();
}

MessageMoveLayer* MessageMoveLayer::openMessageMove(const char* text, bool pushFollowUp) {
    auto* line = engine::createAutoreleased<MessageMoveLayer>();
    line->initMessageMove(text, pushFollowUp);
    PushMessageLayer::instance()->addChild(line);
    return line;
}

void MessageMoveLayer::initMessageMove(const char* text, bool pushFollowUp) {
    label_ = engine::LabelTTF::create(text ? text : "", kFont, 12);
    label_->setColor(engine::Color3B(0, 0, 0));
    label_->setAnchorPoint(engine::Vec2(0, 0.5f));
    label_->setPosition(screenWidth(), barY());
    addChild(label_);
    pushFollowUp_ = pushFollowUp;
    followUpPending_ = true;
    schedule(engine::selector(&MessageMoveLayer::strMoveLogic));
}

void MessageMoveLayer::strMoveLogic(float) {
    label_->setPositionX(label_->getPositionX() - 1.f);
    const float x = label_->getPositionX();
    const float w = label_->getContentSize().width;
    // The left anchor makes x + w the right end. On a screen 480 wide, a 100 wide label triggers
    // at x = 140 and leaves below -100. The flag limits this to one call per line.
    if (followUpPending_ && x <= screenWidth() / 2 - w) {
        followUpPending_ = false;
        if (auto* marquee = dynamic_cast<PushMessageLayer*>(getParent())) marquee->followUp(pushFollowUp_);
    }
    // Kept last, since removal may destroy this object.
    if (x < -w) removeMessageMove();
}

void MessageMoveLayer::removeMessageMove() {
    unschedule(engine::selector(&MessageMoveLayer::strMoveLogic));
    removeFromParentAndCleanup(true);
}
