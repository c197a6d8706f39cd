/*
 * Builds the list of places one member can be moved to and carries the choice through. init draws
 * only the frame and caption; initWithArg must follow, since it stores the member's id and creates
 * the list that MakeContent fills. While filling, rowCount ties together a row's position, its
 * entry in cells and its button's tag, so a press leads back from tag to cell. The cell is kept in
 * chosenCell through the optional alert and the request until onAppointSuccess applies it to the
 * model and rebuilds the rows.
 */
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionAppointLayer.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Coalition/Manage/RowList.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kRowFrame = "setSquadBar2.png";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }
KTStatic* data() { return KTStatic::shared(); }

// The duty names of the slot rows: master 51249 down to vice captain 51246.
std::string dutyName(int duty) {
    return duty >= kDutyViceCaptain && duty <= kDutyMaster ? data()->getTipByID(51244 + duty) : std::string();
}

engine::LabelTTF* label(const std::string& text, float size, const char* name) {
    engine::LabelTTF* l = BoFont::create(text.c_str(), kFont, size, kBlack);
    l->setName(name);
    l->setAnchorPoint(engine::Vec2(0, 0.5f));
    return l;
}

}  // namespace

KTCoalitionAppointLayer* KTCoalitionAppointLayer::create() {
    auto* layer = new KTCoalitionAppointLayer();
    // The layer joins the autorelease pool only after init succeeds, so a failed one is still
    // owned here and has to be deleted by hand.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KTCoalitionAppointLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/CoalitionManger.plist");
    _drawBg(BG_STYLE_3);
    _drawCurtain(false);
    _drawCloseBtn();
    const Frame f = frame();
    const float top = f.notice.y > 0 ? f.notice.y : f.h;
    closeBtn->setPosition(f.w - closeBtn->getContentSize().width * 0.6f, top - closeBtn->getContentSize().height / 2);

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("lj_renyuantiaozhengIcon.png");
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(0, top - 15);
    addChild(icon, 3);
    engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName("lj_junneichengyuan.png");
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setPosition(icon->getContentSize().width, icon->getPositionY());
    addChild(caption, 3);
    const Json::Value& info = model()->coalitionInfo;
    const int limit =
        intAt(element(data()->table(KTTable::Union), kt::clamped::row(intAt(info, "factionLv"))), "memberLimit");
    const std::string count = std::to_string(intAt(info, "factionMemberCnt")) + "/" + std::to_string(limit);
    engine::LabelTTF* countLabel = BoFont::createStroke(count.c_str(), kFont, 15, kWhite, 1, kBlack);
    countLabel->setName("count");
    countLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    countLabel->setPosition(caption->getPositionX() + caption->getContentSize().width, caption->getPositionY());
    addChild(countLabel, 3);
    return true;
}

void KTCoalitionAppointLayer::initWithArg(int appointee) {
    appointeeId = appointee;
    const Frame f = frame();
    const float bottom = f.bottom.y + f.bottomH;
    // The 30 keeps the list clear of the caption line, which init centres 15 below the same edge.
    const float top = (f.notice.y > 0 ? f.notice.y : f.h) - 30;
    const float height = std::max(top - bottom, static_cast<float>(kRowHeight));
    list = makeRowList(engine::Size(f.w, height), kRowHeight, getTouchPriority(), "slots");
    list->setPosition(0, bottom);
    addChild(list);
    // rowX and topRowY have to be set before MakeContent, because rowPicture places each row by
    // them. For a list 400 high the first row's lower edge lies at 400 - 110 = 290.
    rowX = (f.w - engine::Sprite::sizeOfFrame(kRowFrame).width) * 0.5f;
    topRowY = height - kRowHeight;
    MakeContent();
}

void KTCoalitionAppointLayer::onEnter() {
    KTLayer::onEnter();
    // Paired with onExit, which must name the same message and method; a reply that comes after
    // the layer has left the stage does not reach it.
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionAppointed, this,
                                                 &KTCoalitionAppointLayer::onAppointSuccess);
}

void KTCoalitionAppointLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionAppointed, this,
                                                   &KTCoalitionAppointLayer::onAppointSuccess);
    KTLayer::onExit();
}

void KTCoalitionAppointLayer::MakeContent() {
    if (!list) return;
    // Fetched again on each rebuild, since a successful move changes the member's duty and
    // position.
    appointee = model()->getMemberDataWithId(appointeeId);
    // Rows, cells and counter are cleared together: a leftover in one would make a button's tag
    // point at the wrong cell.
    list->removeAllChildrenWithCleanup(true);
    cells = Json::Value(Json::arrayValue);
    rowCount = 0;
    ownDuty = model()->selfDuty();
    for (int duty = kDutyMaster; duty >= kDutyViceCaptain; --duty) {
        const Json::Value& slots = element(model()->memberSlots, duty);
        // Duties above the player's own are skipped, so a player of duty 3 gets slot rows for 3
        // and 2 only.
        if (!slots.isArray() || duty > ownDuty) continue;
        for (Json::ArrayIndex j = 0; j < slots.size(); ++j) {
            Json::Value cell(Json::objectValue);
            cell["cellDuty"] = duty;
            cell["cellPos"] = static_cast<int>(j);
            // The entry goes in before makeCell runs, because makeCell raises rowCount at its end
            // and the index would otherwise be one too high.
            cells[static_cast<Json::ArrayIndex>(rowCount)] = cell;
            list->addChild(makeCell(slots[j]));
        }
    }
    if (intAt(appointee, "memberDuty") != kDutyMember) {
        Json::Value cell(Json::objectValue);
        cell["cellDuty"] = kDutyMember;
        // This row stands for no slot in memberSlots, so its position is simply 0.
        cell["cellPos"] = 0;
        cells[static_cast<Json::ArrayIndex>(rowCount)] = cell;
        list->addChild(makeCivilianCell());
    }
    list->itemTotal = rowCount;
}

// Uses rowCount as the index of the row being built and leaves it unchanged; the caller raises it
// when its row is complete. With topRowY at 290 the third row (index 2) lies at 290 - 220 = 70.
engine::Sprite* KTCoalitionAppointLayer::rowPicture() {
    engine::Sprite* row = engine::Sprite::createWithSpriteFrameName(kRowFrame);
    row->setName("row" + std::to_string(rowCount));
    row->setAnchorPoint(engine::Vec2(0, 0));
    row->setPosition(rowX, topRowY - static_cast<float>(kRowHeight * rowCount));
    return row;
}

void KTCoalitionAppointLayer::addButton(engine::Node* row) {
    const engine::Size s = row->getContentSize();
    TMButton* button =
        TMButton::buttonWithSpriteFrameName("lj_renzhianniu.png", getTouchPriority(), this,
                                            engine::selector(&KTCoalitionAppointLayer::appointBtnDown), 0.9f);
    button->setName("appoint");
    // appointBtnDown uses the tag as an index into cells, so this must run before rowCount is
    // raised.
    button->setTag(rowCount);
    button->setPosition(s.width * 0.8f, s.height / 2);
    row->addChild(button);
}

engine::Node* KTCoalitionAppointLayer::makeCell(const Json::Value& slot) {
    engine::Sprite* row = rowPicture();
    const engine::Size s = row->getContentSize();
    engine::LabelTTF* caption =
        label("\xEF\xBC\x88" + dutyName(intAt(slot, "memberDuty")) + "\xEF\xBC\x89", kFontSize, "duty");
    caption->setPosition(s.width * 0.05f, s.height * 0.8f);
    row->addChild(caption);
    // A memberId of 0 marks a vacant slot.
    if (intAt(slot, "memberId") != 0) {
        engine::LabelTTF* name = label(stringAt(slot, "memberName"), kFontSize, "name");
        name->setPosition(caption->getPositionX() + caption->getContentSize().width, caption->getPositionY());
        row->addChild(name);
        engine::Sprite* lv = engine::Sprite::createWithSpriteFrameName("lj_lv.png");
        lv->setAnchorPoint(engine::Vec2(0, 0.5f));
        lv->setPosition(caption->getPositionX(), s.height * 0.23f);
        row->addChild(lv);
        engine::LabelTTF* level = label(std::to_string(intAt(slot, "memberLv")), 12, "level");
        level->setPosition(lv->getPositionX() + lv->getContentSize().width, lv->getPositionY());
        row->addChild(level);
        engine::LabelTTF* value =
            label("Contributed Resources: " + std::to_string(intAt(slot, "memberValue")), 12, "value");
        value->setPosition(s.width * 0.25f, lv->getPositionY());
        row->addChild(value);
    } else {
        engine::Sprite* vacant = engine::Sprite::createWithSpriteFrameName("lj_dairenming.png");
        vacant->setName("vacant");
        vacant->setPosition(s.width * 0.45f, s.height / 2);
        row->addChild(vacant);
    }
    // Duty and position together identify a slot; duty alone would also match others who hold the
    // same duty. The place already held gets a mark instead of a button, so it cannot be chosen,
    // and an appointee that is not found matches no slot.
    const bool inOffice = appointee.isObject() && intAt(slot, "memberDuty") == intAt(appointee, "memberDuty") &&
                          intAt(slot, "memberPosIndex") == intAt(appointee, "memberPosIndex");
    if (inOffice) {
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("lj_renzhizhong.png");
        mark->setName("inOffice");
        mark->setPosition(s.width * 0.8f, s.height / 2);
        row->addChild(mark);
    } else {
        addButton(row);
    }
    ++rowCount;
    return row;
}

engine::Node* KTCoalitionAppointLayer::makeCivilianCell() {
    engine::Sprite* row = rowPicture();
    const engine::Size s = row->getContentSize();
    engine::LabelTTF* caption = label("\xEF\xBC\x88\xE6\x88\x90\xE5\x91\x98\xEF\xBC\x89", kFontSize, "duty");
    caption->setPosition(s.width * 0.05f, s.height * 0.7f);
    row->addChild(caption);
    engine::LabelTTF* line =
        label("\xE4\xBA\xBA\xE5\xA4\x9A\xE5\x8A\x9B\xE9\x87\x8F\xE5\xA4\xA7\xE5\x91\xA6~", 20, "motto");
    line->setPosition(s.width * 0.2f, s.height / 2);
    row->addChild(line);
    // No check for a place already held is needed, since MakeContent adds this row only for
    // someone who is not a plain member.
    addButton(row);
    ++rowCount;
    return row;
}

void KTCoalitionAppointLayer::appointBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const Json::Value& cell = element(cells, node->getTag());
    if (!cell.isObject()) return;
    // Kept as a copy, because the alert, the request and the reply all come back to it after this
    // call has ended.
    chosenCell = cell;
    if (intAt(chosenCell, "cellDuty") != ownDuty) {
        sendAdjustReq();
        return;
    }
    MyAlertView::openMyAlertView("50566", data()->getTipByID(50566).c_str(), this, "sure", "cancel");
}

void KTCoalitionAppointLayer::AlertViewButtDown(MyAlertView* alert) {
    if (alert && alert->alertTag == "50566" && alert->pressedTag == 0) sendAdjustReq();
}

void KTCoalitionAppointLayer::sendAdjustReq() {
    // The request counts duties from the top, the reverse of the model: master 5 becomes 0, vice
    // captain 2 becomes 3 and plain member 1 becomes 4. The position goes out zero-based, as in
    // memberSlots.
    KTServerProtocol::sendProtocol_ld(appointeeId, kDutyMaster - intAt(chosenCell, "cellDuty"),
                                      intAt(chosenCell, "cellPos"));
}

// Ignores a reply when no row of this screen has been pressed. The model is adjusted first, as the
// player's own record and the new rows are both read from it.
void KTCoalitionAppointLayer::onAppointSuccess(engine::Object*) {
    if (!chosenCell.isObject()) return;
    model()->adjustStaff(chosenCell, appointee);
    // Giving away the own duty moves the player into the appointee's old slot; the rights
    // the screens check follow it at once.
    const Json::Value own = model()->getMemberDataWithId(GameLayer::instance()->getUserID());
    if (own.isObject() && model()->selfInfo.isObject()) model()->selfInfo["selfDuty"] = intAt(own, "memberDuty");
    // Has to be worked out before MakeContent, which overwrites ownDuty. If a master (5) hands the
    // office to a vice captain (2), ownDuty becomes 2 in the rebuild and a later comparison with
    // cellDuty 5 would fail, leaving the screen open.
    const bool gaveOwnDuty = intAt(chosenCell, "cellDuty") == ownDuty;
    MakeContent();
    TMMessageManager::shared()->postMessage(kt::msg::kCoalitionChanged, nullptr);
    if (gaveOwnDuty) onClose();
}
