// One row of the cells-culture window.
#include <algorithm>
#include <cstdint>

#include "Classes/UI/ScreenUI/Events/CellsCultureLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::intAt;
using kt::json::member;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kSlotPicture = "xbpy_peiyanganniu.png";
constexpr int kTipAsked = 50603;
constexpr int kTipNoHandInsLeft = 50609;
constexpr int kTipTooFew = 50610;
constexpr int kSilverThing = 49108;
constexpr int kGoldThing = 49113;
// Stars are pictures drawn from a number in the data: a bounded row.
constexpr int kMostStars = 10;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kBlack(0, 0, 0);
const float kJointX[CellsCultureCell::kSlots] = {0.2f, 0.4f, 0.6f, 0.8f};
const float kSlotX[CellsCultureCell::kSlots] = {0.1f, 0.3f, 0.5f, 0.91f};

ReturnBaseData* record() { return ReturnBaseData::instance(); }

// Adds up in 64 bits, as two amounts of 2000000000 already pass the largest int; the clamped
// helper brings the sum back to int.
int sumOf(const Json::Value& amounts) {
    int64_t sum = 0;
    for (const Json::Value& a : amounts) sum += intAt(a, "num");
    return kt::clamped::toInt(sum);
}

// Pieces that share one picture.
int sharedPicture(int p) { return p == 47099 || p == 47141 || (p >= 47116 && p <= 47116 + 8) ? 47116 : p; }

}  // namespace

CellsCultureCell* CellsCultureCell::create() {
    auto* c = new CellsCultureCell();
    if (!c->init()) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

CellsCultureCell::~CellsCultureCell() = default;

// Names the small picture of a thing by its item type. For heroes and several item types a "pid"
// other than 0 replaces the thing's own id, and item ids then go through sharedPicture: a pid of
// 47120 gives "47116_small.png". Gems carry their picture's name in the data, and types not listed
// use the plain id.
std::string CellsCultureCell::pictureOf(int id) {
    KTStatic* statics = KTStatic::shared();
    switch (ReturnBaseData::getItemType(id)) {
    case 0:
    case 1:
    case 4:
    case 33: {
        const int pid = kt::json::textToInt(member(statics->getItemJson(id), "pid"));
        return TMFormat("%d_small.png", sharedPicture(pid != 0 ? pid : id));
    }
    case 2: {
        const int pid = kt::json::textToInt(member(statics->getHeroJson(id), "pid"));
        return TMFormat("%d_small.png", pid != 0 ? pid : id);
    }
    case 9: return kt::json::stringAt(statics->getGemJson(id), "imgpath") + "_small.png";
    default: return TMFormat("%d_small.png", id);
    }
}

// Counts what is free to be given away: heroes not attending, gems not inlaid, props not used. The
// labels and the check in doBtnclick both ask here, so a green count and a passed check mean the
// same.
int CellsCultureCell::ownedOf(int id) {
    switch (ReturnBaseData::getItemType(id)) {
    case 2: return record()->getNotAttendHeroCardCount(id);
    case 9: return record()->getNotInlayGemCount(id);
    default: return record()->getNotUsePropsCount(id);
    }
}

// Builds the parts that do not depend on a task, with placeholders in the slots and empty texts;
// setIndex fills them in later.
bool CellsCultureCell::init() {
    if (!engine::Layer::init()) return false;
    auto* background = engine::Sprite::create("sl_diwenxiaomoji.png");
    const engine::Size b = background->getContentSize();
    // An empty node of the background's size carries the row, so the shares of b used below are
    // positions inside it.
    rowNode = engine::Sprite::createEmpty(b);
    rowNode->setName("row");
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    rowNode->addChild(background, 0);
    addChild(rowNode);
    const float W = GameLayer::instance()->winSize.width, H = GameLayer::instance()->winSize.height;
    // Has to be set before the first fillSlot, which gives it to the buttons it makes. It holds
    // until the owner calls setBtnTouchRect.
    touchRect_ = engine::Rect(0, 0, W, H - 200);
    for (int k = 0; k < kSlots; ++k) {
        // fillSlot reads this position, so it is stored first.
        slotPositions[k] = engine::Vec2(kSlotX[k] * b.width, 0.5f * b.height);
        const float scale = k < kRewardSlot ? 0.8f : 1.0f;
        fillSlot(k, "", scale);
        BoFlash* joint = BoFlash::create("xbpy_gang");
        joint->playTo("play");
        joint->setPosition(kJointX[k] * b.width, 0.5f * b.height);
        rowNode->addChild(joint, 1);
        BoFlash* frame = BoFlash::create("xbpy_kuang");
        frame->playTo("play");
        frame->setPosition(slotPositions[k]);
        frame->setScale(scale);
        rowNode->addChild(frame, 1);
    }
    for (int k = 0; k < kRewardSlot; ++k) {
        ownedLabels[k] = engine::LabelTTF::create("", kFont, 12.5f);
        ownedLabels[k]->setName("owned" + std::to_string(k));
        // The owned count ends and the needed count begins at the same x, so the two labels join
        // under the slot as one text such as "3/5".
        ownedLabels[k]->setAnchorPoint({1, 0.5f});
        neededLabels[k] = engine::LabelTTF::create("", kFont, 12.5f);
        neededLabels[k]->setName("needed" + std::to_string(k));
        neededLabels[k]->setAnchorPoint({0, 0.5f});
        for (engine::LabelTTF* l : {ownedLabels[k], neededLabels[k]}) {
            l->setColor(kWhite);
            l->setPosition(slotPositions[k].x, slotPositions[k].y - 35);
            rowNode->addChild(l, 1);
        }
    }
    cultureButton = TMButton::buttonWithSpriteFrameName(kSlotPicture, 0, this,
                                                        engine::selector(&CellsCultureCell::doBtnclick), 0.9f);
    cultureButton->setName("culture");
    cultureButton->setPosition(0.7f * b.width, 0.5f * b.height);
    cultureButton->setConditionalTouchRect(touchRect_);
    // The touch is passed on, so a drag that starts on the button can still reach whatever lies
    // behind it.
    cultureButton->setIsSwallowTouch(false);
    rowNode->addChild(cultureButton, 2);
    countdownLabel = engine::LabelTTF::create("00:00:00", kFont, 12.5f);
    countdownLabel->setName("countdown");
    countdownLabel->setColor(kWhite);
    countdownLabel->setPosition(0.7f * b.width, 0.5f * b.height - 20);
    rowNode->addChild(countdownLabel, 2);
    timesLeft = UIFactory::createDotNumber(0);
    timesLeft->setName("timesLeft");
    timesLeft->setPosition(0.74f * b.width, 0.5f * b.height + 20);
    rowNode->addChild(timesLeft, 2);
    auto* plate = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
    plate->setPosition(0.91f * b.width, 0.04f * b.height);
    plate->setScale(0.9f);
    rowNode->addChild(plate, 1);
    rewardName = engine::LabelTTF::create("", kFont, 13);
    rewardName->setName("rewardName");
    rewardName->setColor(kWhite);
    rewardName->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(rewardName);
    auto* corner = engine::Sprite::create("common_jiaobiao.png");
    corner->setPosition(0.965f * b.width, 0.8f * b.height);
    rowNode->addChild(corner, 1);
    return true;
}

// The slot's button: the placeholder (no picture) or the thing's picture.
void CellsCultureCell::fillSlot(int k, const std::string& picture, float scale) {
    // The old button goes before the new one is made, so a slot holds one button at most and can
    // be refilled at will.
    if (slotButtons[k]) slotButtons[k]->removeFromParentAndCleanup(true);
    TMButton* b = nullptr;
    if (picture.empty()) {
        b = TMButton::buttonWith2SpriteName(kSlotPicture, kSlotPicture, 0, this,
                                            engine::selector(&CellsCultureCell::ItemBtnClick), 1.0f);
    } else if (k == kRewardSlot) {
        b = TMButton::buttonWithSpriteFrameName(picture, 0, this, engine::selector(&CellsCultureCell::ItemBtnClick),
                                                1.0f);
    } else {
        b = TMButton::buttonWith2SpriteFrameName(picture, picture, 0, this,
                                                 engine::selector(&CellsCultureCell::ItemBtnClick), 1.0f);
    }
    b->setName("slot" + std::to_string(k));
    // ItemBtnClick tells the slots apart by this tag.
    b->setTag(k);
    b->setPosition(slotPositions[k]);
    b->setScale(scale);
    // A new button takes the remembered area, so refilling a slot does not undo an earlier
    // setBtnTouchRect.
    b->setConditionalTouchRect(touchRect_);
    b->setIsSwallowTouch(false);
    rowNode->addChild(b, 0);
    slotButtons[k] = b;
}

// Stores the area for buttons made later and hands it to those that exist. The culture button is
// used without a test, so init must have run.
void CellsCultureCell::setBtnTouchRect(const engine::Rect& rect) {
    touchRect_ = rect;
    cultureButton->setConditionalTouchRect(rect);
    for (TMButton* b : slotButtons) {
        if (b) b->setConditionalTouchRect(rect);
    }
}

// Binds a fresh cell to task i of the player's list and fills in what init left open. The stars
// and the award count are added to the row without taking earlier ones away, so it should run once
// for a cell.
void CellsCultureCell::setIndex(int i, CellsCultureLayer* window) {
    cultureButton->setTag(i);
    window_ = window;
    index = i;
    task = kt::json::element(record()->cellsCultureList, i);
    // Positions in the list shift when a task is removed, so tick and doBtnclick find the task
    // again by this id rather than by index.
    indexId = kt::json::stringAt(task, "indexId");
    endTime = intAt(task, "endTime");
    KTStatic* statics = KTStatic::shared();
    secondsLeft = record()->getCountDownSeconds(endTime);
    // The cast needs a value of at least 0: -1 as unsigned would show more than four billion
    // seconds.
    countdownLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned int>(std::max(0, secondsLeft))));
    // A task that has already ended is not removed here; the first tick does that a second later.
    schedule(engine::selector(&CellsCultureCell::tick), 1.0f);

    const engine::Size b = rowNode->getContentSize();
    const int award = intAt(task, "awardId");
    const int awardKind = statics->getCardTypeByTypeID(award);
    rewardName->setString(statics->getCardJsonByString(awardKind, award, "name"));
    const int stars = std::clamp(statics->getCardJsonByInt(awardKind, award, "star"), 0, kMostStars);
    for (int j = 0; j < stars; ++j) {
        auto* star = engine::Sprite::create("squadHeadStar.png");
        const float s = 0.8f * star->getContentSize().width;
        // Centres the row of stars on the reward slot: with three stars of width s the centres lie
        // at -s, 0 and +s from 0.91 of the width.
        star->setPosition(0.91f * b.width - stars * s / 2 + s / 2 + static_cast<float>(j) * s, 0.2f * b.height);
        rowNode->addChild(star, 1);
    }
    // Both numbers come from the data, so the difference is taken with the clamped helper. Zero or
    // less is shown in red, and doBtnclick then refuses the click.
    const int left = kt::clamped::sub(intAt(task, "maxTimes"), intAt(task, "curTimes"));
    timesLeft->setString(std::to_string(left));
    timesLeft->setLabelColor(left > 0 ? kBlack : kRed);

    // The asked things fill the slots in order: items and cards, then gold, then silver.
    int k = 0;
    int j = 0;
    for (const Json::Value& asked : member(task, "item")) {
        // Asked things beyond the slots are not drawn, but doBtnclick still checks them.
        if (k >= kRewardSlot) break;
        const int id = intAt(asked, "index");
        const int num = intAt(asked, "num");
        const int owned = ownedOf(id);
        neededLabels[k]->setString(TMFormat("/%d", num));
        neededLabels[k]->setVisible(true);
        ownedLabels[k]->setString(TMFormat("%d", owned));
        ownedLabels[k]->setColor(owned < num ? kRed : kGreen);
        const std::string name = statics->getCardJsonByString(statics->getCardTypeByTypeID(id), id, "name");
        // ItemBtnClick shows this sentence when the slot is tapped.
        slotTexts[k] = TMStringFromFormat(statics->getTipByID(kTipAsked), {std::to_string(num), name});
        for (engine::LabelTTF* l : {ownedLabels[k], neededLabels[k]})
            l->setPosition(slotPositions[k].x, slotPositions[k].y - 30);
        fillSlot(k, pictureOf(id), 0.68f);
        const int n =
            std::clamp(statics->getCardJsonByInt(statics->getCardTypeByTypeID(id), id, "star"), 0, kMostStars);
        for (int t = 0; t < n; ++t) {
            auto* star = engine::Sprite::create("squadHeadStar.png");
            star->setScale(0.8f);
            const float d = 0.64f * star->getContentSize().width;
            // The middle of slot j as in kSlotX, less half the row of stars: with two stars of
            // width d the centres lie at -d/2 and +d/2.
            star->setPosition(
                0.1f * b.width + 0.2f * b.width * static_cast<float>(j) - n * d / 2 + d / 2 + static_cast<float>(t) * d,
                0.23f * b.height);
            rowNode->addChild(star, 1);
        }
        ++k;
        ++j;
    }
    // The list name in the task, the thing that lends its picture, the player's balance and the
    // word shown. The words differ from the keys: the player reads "Diamonds" for "gold" and
    // "Gold" for "silver".
    const struct {
        const char* list;
        int thing;
        int have;
        const char* word;
    } money[] = {{"gold", kGoldThing, record()->getGold(), "Diamonds"},
                 {"silver", kSilverThing, record()->getSilver(), "Gold"}};
    for (const auto& m : money) {
        for (const Json::Value& amount : member(task, m.list)) {
            if (k >= kRewardSlot) break;
            const int num = intAt(amount, "num");
            ownedLabels[k]->setString(TMFormat("%d", num));
            ownedLabels[k]->setColor(m.have < num ? kRed : kGreen);
            // A money slot shows just the amount asked, so the label is centred and its partner
            // hidden; the colour alone tells whether the balance covers it.
            ownedLabels[k]->setAnchorPoint({0.5f, 0.5f});
            ownedLabels[k]->setPosition(slotPositions[k].x, slotPositions[k].y - 30);
            neededLabels[k]->setVisible(false);
            slotTexts[k] = TMStringFromFormat(statics->getTipByID(kTipAsked), {std::to_string(num), m.word});
            fillSlot(k, TMFormat("%d_small.png", m.thing), 0.68f);
            ++k;
        }
    }

    engine::LabelTTF* count =
        BoFont::createStroke(TMFormat("%d", intAt(task, "awardNum")).c_str(), kFont, 10, kWhite, 1, kBlack);
    count->setName("awardNum");
    count->setPosition(0.968f * b.width, 0.8f * b.height);
    rowNode->addChild(count, 1);
    // The reward slot lies behind the asked ones and is filled apart from them, so the limit on k
    // does not touch it.
    fillSlot(kRewardSlot, pictureOf(award), 0.85f);
}

void CellsCultureCell::tick(float) {
    // From the end time each second: time the loop stood still is not lost.
    secondsLeft = record()->getCountDownSeconds(endTime);
    if (secondsLeft > 0) {
        countdownLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned int>(secondsLeft)));
        return;
    }
    countdownLabel->setString(TMStringFromSecondsClockStyle(0));
    // Stops the timer before the list changes, so the end of a task is handled once.
    unschedule(engine::selector(&CellsCultureCell::tick));
    // The position is looked up now. A negative one means the task is already gone from the list,
    // and then there is nothing to remove and no message to send.
    const int at = CellsCultureLayer::taskPosition(indexId);
    if (at < 0) return;
    record()->removeCellsCultureDataForIndex(at);
    TMMessageManager::shared()->postMessage(kt::msg::kCellsCultureExpired);
}

// Checks in the order times left, things, gold, silver; the first that fails ends the click, so
// the player sees one notice and the window is not called.
void CellsCultureCell::doBtnclick(engine::Object*) {
    auto toast = [](int tip) { MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(tip).c_str(), 0); };
    if (kt::clamped::sub(intAt(task, "maxTimes"), intAt(task, "curTimes")) < 1) {
        toast(kTipNoHandInsLeft);
        return;
    }
    for (const Json::Value& asked : member(task, "item")) {
        if (ownedOf(intAt(asked, "index")) < intAt(asked, "num")) {
            toast(kTipTooFew);
            return;
        }
    }
    const Json::Value& gold = member(task, "gold");
    // Money is checked as a sum, because entries that can be paid one by one may be too much
    // together: with a balance of 500 and two entries of 300 both labels are green, but 600 is
    // asked. A false from the notice ends the click.
    if (kt::json::size(gold) > 0 && !NotEnoughLayer::openNotEnougnNotice(3, sumOf(gold))) return;
    const Json::Value& silver = member(task, "silver");
    if (kt::json::size(silver) > 0 && !NotEnoughLayer::openNotEnougnNotice(2, sumOf(silver))) return;
    // The row may be rebuilt by what the window does.
    const engine::RefPtr<CellsCultureCell> self(this);
    // Passes the task's present place in the list, which may differ from the index given to
    // setIndex.
    if (window_) window_->cellsCutureBtnClicked(CellsCultureLayer::taskPosition(indexId));
}

// Answers a tap on any of the row's slots. An asked slot shows its sentence, and one that still
// has its placeholder has none and stays silent. The reward slot opens the handbook view of the
// award, which needs a ScreenUI to hang in.
void CellsCultureCell::ItemBtnClick(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int slot = node->getTag();
    if (slot >= 0 && slot < kRewardSlot) {
        if (!slotTexts[slot].empty()) MyMessageNotice::openMessageNotice(slotTexts[slot].c_str(), 0);
        return;
    }
    ScreenUI* hub = ScreenUI::existing();
    if (slot != kRewardSlot || !hub) return;
    const int award = intAt(task, "awardId");
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(KTStatic::shared()->getCardTypeByTypeID(award), award);
    hub->addScreenUiChild(detail);
}
