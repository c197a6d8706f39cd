/*
 * Draws the coalition's member list from the shared ReturnCoalitionData model, together with the
 * popup of actions on one member. The list is built at init and again on every change message
 * heard while the layer is on stage. A row's button carries the member id as its tag, and that tag
 * is how a tap finds its member. The id then passes to the popup, which looks the record up and
 * works out the player's rights before it makes its buttons. Leaving and expelling go to the
 * server from the answer to an alert, not from the button itself.
 */
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionManageLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionAppointLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/RowList.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/Friends/KTSocialLeaveMessagePopup.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Director.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }
KTStatic* data() { return KTStatic::shared(); }
int userId() { return GameLayer::instance()->getUserID(); }

// Duty 1..5 to its title's tip.
std::string dutyTitle(int duty) { return duty >= 1 && duty <= 5 ? data()->getTipByID(51244 + duty) : std::string(); }

}  // namespace

KTCoalitionManageLayer* KTCoalitionManageLayer::create() {
    auto* layer = new KTCoalitionManageLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KTCoalitionManageLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/CoalitionManger.plist");
    _drawBg(BG_STYLE_3);
    _drawCurtain(false);
    _drawCloseBtn();
    const Frame f = frame();
    // The list reaches from the top of the frame's bottom part up to notice.y, or to the full
    // height when notice.y is not positive. It is at least one row high, which keeps topRowY from
    // going below 0.
    const float bottom = f.bottom.y + f.bottomH;
    const float top = f.notice.y > 0 ? f.notice.y : f.h;
    const float height = std::max(top - bottom, static_cast<float>(kRowHeight));
    scroll = makeRowList(engine::Size(f.w, height), kRowHeight, getTouchPriority(), "members");
    scroll->setPosition(0, bottom);
    addChild(scroll);
    // This sprite is never added to a parent; it is here to measure the row picture. A picture 600
    // wide in a frame of 640 gives a rowX of 20.
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName("setSquadBar2.png");
    rowX = (f.w - probe->getContentSize().width) * 0.5f;
    topRowY = height - kRowHeight;
    // The rows read scroll, rowX and topRowY, so this call has to come after all three are set.
    MakeContent();
    return true;
}

void KTCoalitionManageLayer::onEnter() {
    KTLayer::onEnter();
    // MakeContent is itself the observer, hence its Object parameter, which it ignores. onExit
    // must name the same message, target and handler to undo this.
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionChanged, this,
                                                 &KTCoalitionManageLayer::MakeContent);
}

void KTCoalitionManageLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionChanged, this,
                                                   &KTCoalitionManageLayer::MakeContent);
    KTLayer::onExit();
}

// Throws away the title and the rows and makes them anew, so no row has to be matched with its
// earlier state when members join, leave or change duty.
void KTCoalitionManageLayer::MakeContent(engine::Object*) {
    const Json::Value& info = model()->coalitionInfo;
    const Frame f = frame();
    // There is no title yet on the call from init. Later the old one must go before the pointer is
    // overwritten below, or two titles would lie on top of each other.
    if (title) title->removeFromParentAndCleanup(true);
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("lj_junneichengyuan.png");
    picture->setName("title");
    picture->setAnchorPoint(engine::Vec2(0, 0.5f));
    picture->setPosition(0, (f.notice.y > 0 ? f.notice.y : f.h) - 15);
    // The limit belongs to the coalition's level, so a level-up changes this label even when the
    // member count stays the same: 12/30 may become 12/35.
    const int limit =
        intAt(element(data()->table(KTTable::Union), kt::clamped::row(intAt(info, "factionLv"))), "memberLimit");
    const std::string count = std::to_string(intAt(info, "factionMemberCnt")) + "/" + std::to_string(limit);
    engine::LabelTTF* countLabel = BoFont::createStroke(count.c_str(), kFont, 15, kWhite, 1, kBlack);
    countLabel->setName("count");
    countLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    countLabel->setPosition(picture->getContentSize().width, picture->getContentSize().height / 2);
    picture->addChild(countLabel);
    addChild(picture, 3);
    title = picture;

    scroll->removeAllChildrenWithCleanup(true);
    scroll->itemTotal = std::max(intAt(info, "factionMemberCnt"), 0);
    // Counting starts at 1 because place 0 is kept for the player's own row, at whatever point of
    // the walk below it turns up.
    nextRow = 1;
    // The walk goes down one duty value at a time, which is what sorts the list. A duty whose
    // entry is not an array is passed over.
    for (int duty = kDutyMaster; duty >= kDutyMember; --duty) {
        const Json::Value& slots = element(model()->memberSlots, duty);
        if (!slots.isArray()) continue;
        for (const Json::Value& slot : slots) {
            // Vacant slots are dropped before makeCell, so they do not advance nextRow and the
            // rows below close up without a gap.
            if (intAt(slot, "memberId") != 0) scroll->addChild(makeCell(slot));
        }
    }
}

// Makes and places one row but leaves adding it to the caller. It advances nextRow for other
// members, so the order of calls is the order on screen.
engine::Node* KTCoalitionManageLayer::makeCell(const Json::Value& slot) {
    const int id = intAt(slot, "memberId");
    const bool own = id == userId();
    engine::Sprite* row = engine::Sprite::createWithSpriteFrameName("setSquadBar2.png");
    row->setName(own ? "ownRow" : "row" + std::to_string(nextRow));
    row->setAnchorPoint(engine::Vec2(0, 0));
    if (own) {
        row->setPosition(rowX, topRowY);
    } else {
        // With topRowY at 590 the first other member lies at 480 and the second at 370. The
        // counter moves on after the name and position are set, so "row1" is the row directly
        // below the player's own.
        row->setPosition(rowX, topRowY - static_cast<float>(kRowHeight * nextRow));
        ++nextRow;
    }
    const engine::Size s = row->getContentSize();
    TMButton* button =
        TMButton::buttonWithSpriteFrameName(own ? "lj_tuijun.png" : "lj_caozuo.png", getTouchPriority(), this,
                                            engine::selector(&KTCoalitionManageLayer::opBtnDown), 0.9f);
    button->setName(own ? "leave" : "operate");
    // The tag is the one thing opBtnDown has to tell the rows apart, as both kinds of button share
    // that handler.
    button->setTag(id);
    button->setPosition(s.width * 0.8f, s.height / 2);
    row->addChild(button);
    // A duty outside 1 to 5 has an empty title; the member's name still follows it.
    const std::string name =
        "\xEF\xBC\x88" + dutyTitle(intAt(slot, "memberDuty")) + "\xEF\xBC\x89" + stringAt(slot, "memberName");
    engine::LabelTTF* nameLabel = BoFont::create(name.c_str(), kFont, 12, kBlack);
    nameLabel->setName("name");
    nameLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    nameLabel->setPosition(s.width * 0.1f, s.height * 0.8f);
    row->addChild(nameLabel);
    engine::Sprite* lv = engine::Sprite::createWithSpriteFrameName("lj_lv.png");
    lv->setAnchorPoint(engine::Vec2(0, 0.5f));
    lv->setPosition(s.width * 0.1f, s.height * 0.23f);
    row->addChild(lv);
    engine::LabelTTF* level = BoFont::create(std::to_string(intAt(slot, "memberLv")).c_str(), kFont, 12, kBlack);
    level->setName("level");
    level->setAnchorPoint(engine::Vec2(0, 0.5f));
    level->setPosition(lv->getPositionX() + lv->getContentSize().width, lv->getPositionY());
    row->addChild(level);
    const std::string value = "Contributed Resources: " + std::to_string(intAt(slot, "memberValue"));
    engine::LabelTTF* valueLabel = BoFont::create(value.c_str(), kFont, 12, kBlack);
    valueLabel->setName("value");
    valueLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    valueLabel->setPosition(s.width * 0.29f, s.height * 0.23f);
    row->addChild(valueLabel);
    return row;
}

// Compares the tag with the player's id to choose between leaving and the popup. For leaving, the
// alert gets this layer as its delegate, and the request waits for AlertViewButtDown.
void KTCoalitionManageLayer::opBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int id = node->getTag();
    if (id == userId()) {
        if (model()->selfDuty() == kDutyMaster) {
            ReturnCommandData::toastTip(50568);
        } else {
            MyAlertView::openMyAlertView("50569", data()->getTipByID(50569).c_str(), this, "sure", "cancel");
        }
        return;
    }
    // create() gives a popup with no member and no action buttons; initWithArg supplies both and
    // so must run before it is shown.
    KTCoaltionOpratePop* popup = KTCoaltionOpratePop::create();
    popup->initWithArg(id);
    ScreenUI::instance()->addGameLayerChild(popup);
}

void KTCoalitionManageLayer::AlertViewButtDown(MyAlertView* alert) {
    // Sends the leave request for pressedTag 0 on the alert opened by opBtnDown. A null alert,
    // another alert tag or another button does nothing.
    if (alert && alert->alertTag == "50569" && alert->pressedTag == 0) KTServerProtocol::sendProtocol_ly();
}

// ---- the member actions popup ------------------------------------------------------------

KTCoaltionOpratePop* KTCoaltionOpratePop::create() {
    auto* popup = new KTCoaltionOpratePop();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KTCoaltionOpratePop::init() {
    if (!KTPopup::init(0)) return false;
    _drawCloseBtn();
    if (panel) panel->setScale(0.8f);
    return true;
}

// Takes its own copy of the member's record and fixes canManage for the life of the popup; a list
// rebuilt behind it changes neither.
void KTCoaltionOpratePop::initWithArg(int id) {
    memberId = id;
    member = model()->getMemberDataWithId(id);
    // A duty of 4 may manage a 3 but not another 4, and a 3 may manage nobody, because the right
    // starts above 3.
    canManage = canManageDuty(model()->selfDuty(), intAt(member, "memberDuty"));
    struct Action {
        const char* picture;
        const char* name;
        void (KTCoaltionOpratePop::*handler)(engine::Object*);
        bool needsRight;
    };
    // The order here is the order on screen from the top down. needsRight affects the look alone,
    // so a handler that needs the right must test canManage itself.
    const Action actions[] = {
        {"lj_chakanzhenrong.png", "squad", &KTCoaltionOpratePop::viewSquardBtnDown, false},
        {"lj_liuyan.png", "message", &KTCoaltionOpratePop::leaveMsgBtnDown, false},
        {"lj_renyuantiaozheng.png", "appoint", &KTCoaltionOpratePop::appointBtnDown, true},
        {"lj_quzhuchujun.png", "expel", &KTCoaltionOpratePop::expelBtnDown, true},
    };
    const engine::Size win = engine::Director::shared()->getWinSize();
    const float centreY = panel ? panel->getPositionY() : win.height / 2;
    int i = 0;
    for (const Action& a : actions) {
        TMButton* b =
            TMButton::buttonWithSpriteFrameName(a.picture, getTouchPriority(), this, engine::selector(a.handler), 0.9f);
        b->setName(a.name);
        const float h = b->getContentSize().height;
        // Buttons 40 high get centres at +88, +28, -32 and -92 from centreY, 60 apart.
        b->setPosition(win.width / 2, centreY + h * 2.2f - h * 1.5f * static_cast<float>(i++));
        if (a.needsRight && !canManage) b->setGrayScale(true, true);
        addChild(b, 2);
    }
}

void KTCoaltionOpratePop::viewSquardBtnDown(engine::Object*) {
    KTServerProtocol::sendProtocol_ct("ct", memberId, 0);
    onClose();
}

void KTCoaltionOpratePop::leaveMsgBtnDown(engine::Object*) {
    ScreenUI::instance()->addGameLayerChild(KTSocialLeaveMessagePopup::createWithPlayerID(memberId));
    onClose();
}

// A vice master has rights, though not over this member, and so gets a different tip from players
// of other duties.
void KTCoaltionOpratePop::refuse() {
    ReturnCommandData::toastTip(model()->selfDuty() == kDutyViceMaster ? 50596 : 50559);
}

// The right is tested first, then whether this member is the one get_staffLeaveId names. Both
// refusals leave the popup open; it closes once the appointment screen has been given its member
// and added.
void KTCoaltionOpratePop::appointBtnDown(engine::Object*) {
    if (!canManage) {
        refuse();
    } else if (model()->get_staffLeaveId() == memberId) {
        ReturnCommandData::toastTip(50644);
    } else {
        KTCoalitionAppointLayer* screen = KTCoalitionAppointLayer::create();
        screen->initWithArg(memberId);
        ScreenUI::instance()->addScreenUiChild(screen);
        onClose();
    }
}

void KTCoaltionOpratePop::expelBtnDown(engine::Object*) {
    if (!canManage) {
        refuse();
        return;
    }
    const std::string text = TMStringFromFormat(data()->getTipByID(50560), {stringAt(member, "memberName")});
    // The popup stays open beneath the alert, since it is the delegate and holds the memberId that
    // the answer needs.
    MyAlertView::openMyAlertView("50560", text.c_str(), this, "sure", "cancel");
}

// Expels and closes for pressedTag 0 on the expel alert; after any other answer the popup stays
// open for another choice.
void KTCoaltionOpratePop::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->alertTag != "50560" || alert->pressedTag != 0) return;
    KTServerProtocol::sendProtocol_lr(memberId);
    onClose();
}
