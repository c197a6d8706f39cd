/*
 * Builds the allocation screen and keeps its sums. init lays out the panels and has makeCell fill
 * dutyRows and boxes for each duty; the edit box callbacks then change dutyRows, and updateLeftRes
 * works out leftRes from totalRes and those rows. totalRes is read once in init and stays fixed,
 * so totalRes minus leftRes is the amount handed out, and equal values mean that nothing is.
 * Confirming passes through an alert to sendProtocol_lm, and kCoalitionResourcesAllocated brings
 * the result back to allocatedResOK.
 */
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionAllocateResLayer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Classes/UI/ScreenUI/Coalition/Manage/AllocationEntry.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/RowList.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/NineSliceSprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::intAt;
using kt::json::stringAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kGreen(0, 255, 0);

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }
KTStatic* data() { return KTStatic::shared(); }

// Guards dutyRows against a tag that is no duty. The edit callbacks turn a null box into 0, which
// is refused here as well.
bool isDuty(int duty) { return duty >= kDutyMember && duty <= kDutyMaster; }

// Master 51254 down to member 51258.
std::string dutyName(int duty) { return isDuty(duty) ? data()->getTipByID(51259 - duty) : std::string(); }

// Sums are kept in 64 bits and narrowed only here, so a result outside int stops at the nearest
// limit instead of wrapping: 3000000000 becomes 2147483647.
int clampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

KTCoalitionAllocateResLayer* KTCoalitionAllocateResLayer::create() {
    auto* layer = new KTCoalitionAllocateResLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KTCoalitionAllocateResLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/MW.plist");
    _drawBg(BG_STYLE_3);
    _drawCloseBtn();
    totalRes = leftRes = intAt(model()->coalitionInfo, "factionTotalRes");
    // Index 0 stays null so that a duty number is its own index; makeCell replaces entries 1 to 5
    // with objects.
    for (int duty = 0; duty <= kDutyMaster; ++duty) dutyRows[duty] = Json::Value();

    const Frame f = frame();
    const float noticeY = f.notice.y > 0 ? f.notice.y : f.h;
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("MW_topbg.png");
    top->setPosition(f.w / 2, f.h - 20);
    addChild(top);
    totalPanel = engine::Sprite::createWithSpriteFrameName("lj_junneiziyuanzongshu.png");
    totalPanel->setName("totalPanel");
    totalPanel->setAnchorPoint(engine::Vec2(0.5f, 1));
    totalPanel->setPosition(f.w / 2, noticeY);
    addChild(totalPanel, 2);

    engine::Sprite* lowerBar = engine::Sprite::createWithSpriteFrameName("publicDownUI.png");
    lowerBar->setAnchorPoint(engine::Vec2(0.5f, 0));
    lowerBar->setPosition(f.w / 2, f.bottom.y + f.bottomH);
    addChild(lowerBar, 2);
    const engine::Size bar = lowerBar->getContentSize();
    engine::Sprite* squadBar = engine::Sprite::createWithSpriteFrameName("squadDownUI.png");
    squadBar->setPosition(bar.width / 2, bar.height / 2);
    lowerBar->addChild(squadBar);
    engine::LabelTTF* leftCaption = BoFont::create("Resources Left:", kFont, kFontSize, kWhite);
    leftCaption->setAnchorPoint(engine::Vec2(0, 0.5f));
    leftCaption->setPosition(bar.width * 0.05f, bar.height * 0.65f);
    lowerBar->addChild(leftCaption, 1);
    leftLabel = BoFont::create("0", kFont, kFontSize, kGreen);
    leftLabel->setName("left");
    leftLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    leftLabel->setPosition(leftCaption->getPositionX() + leftCaption->getContentSize().width,
                           leftCaption->getPositionY());
    lowerBar->addChild(leftLabel, 1);
    // Needs totalPanel and leftLabel to exist, as it fills both.
    makeTotalRes();
    confirmButton =
        TMButton::buttonWithSpriteFrameName("lj_querenfafanganniu.png", getTouchPriority(), this,
                                            engine::selector(&KTCoalitionAllocateResLayer::allocateSureDown), 0.9f);
    confirmButton->setName("confirm");
    confirmButton->setPosition(bar.width * 0.8f, leftCaption->getPositionY());
    lowerBar->addChild(confirmButton, 1);
    updateBtnStatus();

    const float listBottom = lowerBar->getPositionY() + bar.height - 4;
    const float listTop = totalPanel->getPositionY() - totalPanel->getContentSize().height;
    const float height = std::max(listTop - listBottom, static_cast<float>(kRowHeight));
    list = makeRowList(engine::Size(f.w, height), kRowHeight, getTouchPriority(), "duties");
    list->itemTotal = 5;
    list->setPosition(0, listBottom);
    addChild(list);
    const float rowH = engine::Sprite::sizeOfFrame("lj_wenzidi.png").height;
    // Cells are anchored at their lower left corner, so the first one's top edge lies 0.2 of its
    // height below the list's top. With a list 400 high and a picture 50 high the rows start at
    // 340, 265, 190 and so on.
    float y = height - rowH * 1.2f;
    for (int duty = kDutyMaster; duty >= kDutyMember; --duty) {
        engine::Node* row = makeCell(duty);
        row->setPosition(f.w * 0.12f, y);
        list->addChild(row);
        y -= kRowHeight;
    }
    return true;
}

void KTCoalitionAllocateResLayer::onEnter() {
    KTLayer::onEnter();
    // The reply is heard only while the layer is on stage. onExit must name the same message and
    // method, or the observer would stay registered for a layer that may be gone.
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionResourcesAllocated, this,
                                                 &KTCoalitionAllocateResLayer::allocatedResOK);
}

void KTCoalitionAllocateResLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionResourcesAllocated, this,
                                                   &KTCoalitionAllocateResLayer::allocatedResOK);
    KTLayer::onExit();
}

// Reads the count makeCell stored when the screen was built, not the model, so limits, sums and
// the sent rows agree even if the coalition's numbers change meanwhile.
int KTCoalitionAllocateResLayer::memberCnt(int duty) const {
    return intAt(kt::json::element(dutyRows, duty), "memberCnt");
}

int KTCoalitionAllocateResLayer::allocatedRes(int duty) const {
    return intAt(kt::json::element(dutyRows, duty), "allocatedRes");
}

// Besides building the row this resets the duty's record to amount 0 and stores its box, so it
// must run for a duty before that duty can be edited.
engine::Node* KTCoalitionAllocateResLayer::makeCell(int duty) {
    const Json::Value& info = model()->coalitionInfo;
    int count = 0;
    switch (duty) {
    case kDutyMaster: count = 1; break;
    case kDutyViceMaster: count = stringAt(info, "factionViceMaster").empty() ? 0 : 1; break;
    case kDutyCaptain: count = intAt(info, "factionCaptainCnt"); break;
    case kDutyViceCaptain: count = intAt(info, "factionViceCaptainCnt"); break;
    default: count = model()->getCivilianCnt(); break;
    }
    Json::Value row(Json::objectValue);
    row["memberCnt"] = count;
    row["allocatedRes"] = 0;
    dutyRows[duty] = row;

    engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName("lj_wenzidi.png");
    cell->setName("duty" + std::to_string(duty));
    cell->setAnchorPoint(engine::Vec2(0, 0));
    const engine::Size s = cell->getContentSize();
    if (duty < kDutyMaster) {
        const std::string text = data()->getTipByID(51259) + "\xEF\xBC\x9A" + std::to_string(count);
        engine::LabelTTF* members = BoFont::createStroke(text.c_str(), kFont, 12, kWhite, 1, kBlack);
        members->setName("members");
        members->setAnchorPoint(engine::Vec2(0, 1));
        members->setPosition(0, s.height);
        cell->addChild(members);
    }
    engine::LabelTTF* name = BoFont::create(dutyName(duty).c_str(), kFont, 15, kWhite);
    name->setName("name");
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(s.width * 0.1f, s.height / 2);
    cell->addChild(name);

    engine::NineSliceSprite* back = engine::NineSliceSprite::createWithSpriteFrameName("lj_shuzishurukuang.png");
    const engine::Size backSize = back->getContentSize();
    engine::EditBox* box = engine::EditBox::create(engine::Size(backSize.width * 1.2f, backSize.height), back);
    box->setName("box");
    box->setTag(duty);
    box->setInputMode(engine::EditBoxInputMode::Numeric);
    box->setFont(kFont, 12);
    box->setPlaceHolder("0");
    box->setDelegate(this);
    box->setPosition(s.width * 0.7f, s.height / 2);
    // A duty without members can receive nothing, so its box takes no input; allocationEntry would
    // also turn an entry for it into an empty one.
    if (count < 1) {
        box->setEnabled(false);
        back->setGrayScale(true);
    } else {
        box->setTouchPriority(getTouchPriority());
    }
    cell->addChild(box);
    boxes[duty] = box;
    return cell;
}

// Called again after a successful allocation, so the old label is removed first or the two would
// overlap. It reads the model and leaves totalRes and leftRes alone; the label for what is left
// shows the whole total, but never below 0.
void KTCoalitionAllocateResLayer::makeTotalRes() {
    totalPanel->removeAllChildrenWithCleanup(true);
    const int total = intAt(model()->coalitionInfo, "factionTotalRes");
    engine::LabelTTF* shown = BoFont::createStroke(std::to_string(total).c_str(), kFont, kFontSize, kGreen, 1, kBlack);
    shown->setName("total");
    const engine::Size s = totalPanel->getContentSize();
    shown->setPosition(s.width * 0.72f, s.height / 2);
    totalPanel->addChild(shown);
    leftLabel->setString(std::to_string(std::max(total, 0)));
}

// Starts from totalRes each time instead of adjusting leftRes, so repeated edits cannot add up
// errors. A total of 1000 with 200 for the master and 30 for each of 10 members leaves 1000 - 200
// - 300 = 500.
void KTCoalitionAllocateResLayer::updateLeftRes() {
    int64_t left = totalRes;
    for (int duty = kDutyMaster; duty >= kDutyMember; --duty)
        left -= static_cast<int64_t>(memberCnt(duty)) * allocatedRes(duty);
    leftRes = clampToInt(left);
    leftLabel->setString(std::to_string(std::max(leftRes, 0)));
}

void KTCoalitionAllocateResLayer::updateBtnStatus() { confirmButton->setGrayScale(leftRes == totalRes, true); }

void KTCoalitionAllocateResLayer::editBoxEditingDidBegin(engine::EditBox* box) {
    const int duty = box ? box->getTag() : 0;
    if (!isDuty(duty)) return;
    // The row's own amount counts as left while it is edited.
    dutyRows[duty]["allocatedRes"] = 0;
    // With 1000 in total and only 10 members at 30 each, opening their box lifts the amount left
    // from 700 to 1000, so a new entry may reach 100 each and not just 70.
    updateLeftRes();
}

// An entry counts only once editBoxReturn takes it over, so ending the edit or changing the text
// does nothing.
void KTCoalitionAllocateResLayer::editBoxEditingDidEnd(engine::EditBox*) {}

void KTCoalitionAllocateResLayer::editBoxTextChanged(engine::EditBox*, const std::string&) {}

void KTCoalitionAllocateResLayer::editBoxReturn(engine::EditBox* box) {
    const int duty = box ? box->getTag() : 0;
    if (!isDuty(duty)) return;
    // leftRes must still be the value without this row's cost. For 4 members and 103 left, typing
    // 30 would cost 120, so the box shows 25 and updateLeftRes then arrives at 3.
    const AllocationEntry entry = allocationEntry(box->getText(), memberCnt(duty), leftRes);
    box->setText(entry.text);
    dutyRows[duty]["allocatedRes"] = entry.amount;
    updateLeftRes();
    updateBtnStatus();
}

void KTCoalitionAllocateResLayer::allocateSureDown(engine::Object*) {
    if (leftRes == totalRes) {
        ReturnCommandData::toastTip(50620);
        return;
    }
    const std::string text =
        TMStringFromFormat(data()->getTipByID(50585), {std::to_string(clampToInt(int64_t{totalRes} - leftRes))});
    MyAlertView::openMyAlertView("50585", text.c_str(), this, "sure", "cancel");
}

// Both alerts of this screen report here and are told apart by their tag. The question sends only
// on button 0; the notice of success closes the screen whichever button ends it.
void KTCoalitionAllocateResLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert) return;
    if (alert->alertTag == "50585" && alert->pressedTag == 0) {
        KTServerProtocol::sendProtocol_lm(dutyRows);
    } else if (alert->alertTag == "50586") {
        onClose();
    }
}

// The handed-out sum comes from totalRes and leftRes, which no step here changes. makeTotalRes
// must follow calculateResLeft because it reads factionTotalRes anew, and kCoalitionChanged is
// posted last so that its receivers find the model updated.
void KTCoalitionAllocateResLayer::allocatedResOK(engine::Object*) {
    model()->calculateResLeft(clampToInt(int64_t{totalRes} - leftRes));
    model()->updatePersonalResourceWithDelta(allocatedRes(model()->selfDuty()));
    makeTotalRes();
    MyAlertView::openMyAlertView("50586", data()->getTipByID(50586).c_str(), this, "sure", nullptr);
    TMMessageManager::shared()->postMessage(kt::msg::kCoalitionChanged, nullptr);
}
